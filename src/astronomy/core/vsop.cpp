#include "astronomy/core/vsop.h"

#include "astronomy/core/ah_math.h"
#include "astronomy/core/trig_kernels.h"
#include "astronomy/core/vsop_earth_tables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace astronomy {

long double TVSOP::Tau() const { return (static_cast<long double>(Date) - J2000Day - 0.5L) / 365250.0L; }

namespace {

// Four terms at once. Every x86-64 processor runs the vector code in two halves of SSE2; one
// with AVX2 runs it whole (SumInLanes below picks it at run time). No fused multiply-add is
// used, and the order of every operation is fixed by this code, so the sums are the same bits
// either way and wherever they run.
constexpr int kLanes = 4;
using Lanes = double __attribute__((vector_size(8 * kLanes)));
using LaneInts = std::int64_t __attribute__((vector_size(8 * kLanes)));

// cos(x) in lanes: x reduced by the nearest multiple of pi (pi in two parts of 33 bits, so each
// product with a multiple below 2^20 is exact: |x| < 3e6, which the series' arguments keep
// within ten millennia either side of 2000; the reduction errs by under 1e-15 rad there), then
// the Taylor polynomial of the cosine to r^22 on |r| <= pi/2 (the next term is below 1e-19),
// negated for odd multiples. Within a few units of 1e-16 of the true cosine: the terms'
// amplitudes are at most 0.034 rad beside the constant one, so the sums err by about 1e-17 rad
// at most for it, eight orders below the theory's own accuracy. Inlined where it is used, so that
// it is compiled for the vector width there (and it takes and gives its lanes by reference: no
// AVX value crosses a call compiled without AVX).
[[gnu::always_inline]] inline void CosineLanes(const Lanes &x, Lanes &out)
{
    constexpr double kOneOverPi = 3.18309886183790691216e-01;
    constexpr double kPiPart1 = 3.14159265346825122833e+00;
    constexpr double kPiPart2 = 1.21542010130123844986e-10;
    const Lanes shifted = x * kOneOverPi + trig::kRoundingShifter;
    const Lanes q = shifted - trig::kRoundingShifter;
    const LaneInts halfTurns = (LaneInts)shifted;  // the same bits read as integers: q in the low bits
    const Lanes r = (x - q * kPiPart1) - q * kPiPart2;
    const Lanes z = r * r;
    // Estrin's scheme: pairs of coefficients, then pairs of pairs, so that the dependent chain
    // is four steps long instead of eleven and the processor overlaps more terms.
    const Lanes z2 = z * z;
    const Lanes z4 = z2 * z2;
    const Lanes p01 = 1.0 + z * -0.5;
    const Lanes p23 = 4.16666666666666643537e-02 + z * -1.38888888888888894189e-03;
    const Lanes p45 = 2.48015873015873015658e-05 + z * -2.75573192239858882758e-07;
    const Lanes p67 = 2.08767569878681001866e-09 + z * -1.14707455977297245073e-11;
    const Lanes p89 = 4.77947733238738525345e-14 + z * -1.56192069685862252711e-16;
    const Lanes p1011 = 4.11031762331216484407e-19 + z * -8.89679139245057407789e-22;
    const Lanes p0123 = p01 + z2 * p23;
    const Lanes p4567 = p45 + z2 * p67;
    const Lanes p891011 = p89 + z2 * p1011;
    const Lanes cosine = p0123 + z4 * (p4567 + z4 * p891011);
    out = (Lanes)((LaneInts)cosine ^ (halfTurns << 63));  // the sign bit for odd multiples
}

// One series in lanes: A, B and C of each term in separate arrays, padded with zero terms to a
// whole number of lane groups.
struct LaneSeries {
    std::vector<double> A, B, C;
};

LaneSeries ToLanes(const VSOPSeries &series)
{
    LaneSeries out;
    const std::size_t padded = (static_cast<std::size_t>(series.count) + kLanes - 1) / kLanes * kLanes;
    out.A.resize(padded);
    out.B.resize(padded);
    out.C.resize(padded);
    for (std::size_t i = 0; i < static_cast<std::size_t>(series.count); ++i) {
        out.A[i] = static_cast<double>(series.terms[i].A);
        out.B[i] = static_cast<double>(series.terms[i].B);
        out.C[i] = static_cast<double>(series.terms[i].C);
    }
    return out;
}

[[gnu::always_inline]] inline double SumInLanesBody(const LaneSeries &series, double tau)
{
    Lanes sum{};
    for (std::size_t i = 0; i < series.A.size(); i += kLanes) {
        Lanes a, b, c, cosine;
        std::memcpy(&a, &series.A[i], sizeof a);
        std::memcpy(&b, &series.B[i], sizeof b);
        std::memcpy(&c, &series.C[i], sizeof c);
        CosineLanes(b + c * tau, cosine);
        sum += a * cosine;
    }
    return (sum[0] + sum[2]) + (sum[1] + sum[3]);
}

double SumInLanesDefault(const LaneSeries &series, double tau) { return SumInLanesBody(series, tau); }

#if defined(__x86_64__)
[[gnu::target("avx2")]] double SumInLanesAvx2(const LaneSeries &series, double tau)
{
    return SumInLanesBody(series, tau);
}

double SumInLanes(const LaneSeries &series, double tau)
{
    // The processor is asked once; asking may come before the run-time library's own
    // constructors have (a Sun position for a static), so its model is read first.
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2 ? SumInLanesAvx2(series, tau) : SumInLanesDefault(series, tau);
}
#else
// Elsewhere the compiler lowers the lanes to what the processor has, in the same order.
double SumInLanes(const LaneSeries &series, double tau) { return SumInLanesDefault(series, tau); }
#endif

// The lane copies of each body's series, made once per series table.
const LaneSeries *LanesOf(const VSOPSeries *series)
{
    static std::mutex guard;
    static std::map<const VSOPSeries *, std::array<LaneSeries, 6>> made;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = made.find(series);
    if (found == made.end()) {
        std::array<LaneSeries, 6> lanes;
        for (int p = 0; p < 6; ++p)
            lanes[static_cast<std::size_t>(p)] = ToLanes(series[p]);
        found = made.emplace(series, std::move(lanes)).first;
    }
    return found->second.data();
}

}  // namespace

long double TVSOP::SeriesValue(VSOPCoordinate coordinate, TermAccessor accessor) const
{
    const double tau = static_cast<double>(Tau());
    double s[6] = {};
    if (const VSOPSeries *arrays = SeriesArrays(coordinate)) {
        const LaneSeries *lanes = LanesOf(arrays);
        for (int p = 0; p < 6; ++p)
            s[p] = SumInLanes(lanes[p], tau);
    } else {
        for (int p = 0; p < 6; ++p) {
            VSOPTerm term;
            for (int i = 0;; ++i) {
                (this->*accessor)(i, p, term);
                // The all-zero term past the end of a series is the only one whose amplitude is zero.
                if (term.A == 0.0L)
                    break;
                s[p] += static_cast<double>(term.A) *
                        std::cos(static_cast<double>(term.B) + static_cast<double>(term.C) * tau);
            }
        }
    }
    return (((((s[5] * tau + s[4]) * tau + s[3]) * tau + s[2]) * tau + s[1]) * tau + s[0]) * 1e-8;
}

long double TVSOP::Longitude() const { return SeriesValue(VSOPCoordinate::Longitude, &TVSOP::LongitudeTerm); }

long double TVSOP::Latitude() const { return SeriesValue(VSOPCoordinate::Latitude, &TVSOP::LatitudeTerm); }

long double TVSOP::Radius() const { return SeriesValue(VSOPCoordinate::Radius, &TVSOP::RadiusTerm); }

void TVSOP::ToFK5(long double &L, long double &B) const
{
    // The corrections are under a tenth of an arcsecond: double carries them to 1e-22 rad, and
    // its sines cost a fraction of extended precision's.
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    const double T = 10.0 * static_cast<double>(Tau());
    const double Lp = static_cast<double>(L) + T * (-1.397 - 0.00031 * T) * kRadiansPerDegree;
    constexpr double k1 = 0.09033 / 3600.0 * kRadiansPerDegree;
    constexpr double k2 = 0.03916 / 3600.0 * kRadiansPerDegree;
    const double cosLp = std::cos(Lp);
    const double sinLp = std::sin(Lp);
    L = L + (k2 * (cosLp + sinLp) * std::tan(static_cast<double>(B)) - k1);
    B = B + k2 * (cosLp - sinLp);
}

namespace {

void EarthTerm(const VSOPSeries (&series)[6], int i, int p, VSOPTerm &term)
{
    term = VSOPTerm{};
    if (p < 0 || p > 5 || i < 0 || i >= series[p].count)
        return;
    term = series[p].terms[i];
}

}  // namespace

void TVSOPEarth::LongitudeTerm(int i, int p, VSOPTerm &term) const { EarthTerm(vsop_earth::kL, i, p, term); }

void TVSOPEarth::LatitudeTerm(int i, int p, VSOPTerm &term) const { EarthTerm(vsop_earth::kB, i, p, term); }

void TVSOPEarth::RadiusTerm(int i, int p, VSOPTerm &term) const { EarthTerm(vsop_earth::kR, i, p, term); }

const VSOPSeries *TVSOPEarth::SeriesArrays(VSOPCoordinate coordinate) const
{
    switch (coordinate) {
    case VSOPCoordinate::Longitude: return vsop_earth::kL;
    case VSOPCoordinate::Latitude: return vsop_earth::kB;
    case VSOPCoordinate::Radius: return vsop_earth::kR;
    }
    return nullptr;
}

void VSOPPositionOf(TVSOP &body, double date, long double &L, long double &B, long double &R)
{
    body.Date = date;
    R = body.Radius();
    L = body.Longitude();
    B = body.Latitude();
    body.ToFK5(L, B);
    L = Normalize360(RadiansToDegrees(L));
    B = RadiansToDegrees(B);
}

void VSOPEarthPosition(double date, long double &L, long double &B, long double &R)
{
    VSOPPosition<TVSOPEarth>(date, L, B, R);
}

}  // namespace astronomy
