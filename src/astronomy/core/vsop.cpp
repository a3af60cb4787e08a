#include "astronomy/core/vsop.h"

#include "astronomy/core/ah_math.h"
#include "astronomy/core/vsop_earth_tables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace astronomy {

long double TVSOP::Tau() const { return (static_cast<long double>(Date) - J2000Day - 0.5L) / 365250.0L; }

namespace {

// Two lanes at once, the width of SSE2, which every x86-64 processor has; the order of every
// operation is fixed by this code, so the sums are the same bits wherever they run.
using Lanes = double __attribute__((vector_size(16)));
using LaneInts = std::int64_t __attribute__((vector_size(16)));
constexpr int kLanes = 2;

// cos(x) in two lanes for |x| < 2^30: x reduced by the nearest multiple of pi/2 (pi/2 in two
// parts of 33 bits, so each product with the multiple is exact and the reduction errs by under
// 1e-14 rad at the series' largest arguments), then the sine and cosine polynomials of fdlibm's
// kernels on |r| <= pi/4, chosen and signed by the quadrant with bit masks (plain SSE2 has no
// 64-bit compare). Within a few ulp of the true cosine.
Lanes CosineLanes(Lanes x)
{
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kPio2Part1 = 1.57079632673412561417e+00;
    constexpr double kPio2Part2 = 6.07710050650619224932e-11;
    // Adding 1.5 * 2^52 rounds to the nearest integer and leaves it in the low mantissa bits.
    constexpr double kShifter = 6755399441055744.0;
    const Lanes shifted = x * kTwoOverPi + kShifter;
    const Lanes q = shifted - kShifter;
    const LaneInts quadrant = (LaneInts)shifted;  // the same bits read as integers: q in the low bits
    const Lanes r = (x - q * kPio2Part1) - q * kPio2Part2;
    const Lanes z = r * r;
    const Lanes sine = r + r * z *
                               (-1.66666666666666324348e-01 +
                                z * (8.33333333332248946124e-03 +
                                     z * (-1.98412698298579493134e-04 +
                                          z * (2.75573137070700676789e-06 +
                                               z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
    const Lanes cosine = 1.0 - 0.5 * z +
                         z * z *
                             (4.16666666666666019037e-02 +
                              z * (-1.38888888888741095749e-03 +
                                   z * (2.48015872894767294178e-05 +
                                        z * (-2.75573143513906633035e-07 +
                                             z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
    // Quadrants 0..3: cos r, -sin r, -cos r, sin r.
    const LaneInts odd = -(quadrant & 1);  // all ones in odd quadrants
    const LaneInts value = ((LaneInts)sine & odd) | ((LaneInts)cosine & ~odd);
    const LaneInts sign = ((quadrant + 1) & 2) << 62;  // the sign bit in quadrants 1 and 2
    return (Lanes)(value ^ sign);
}

// One series in lanes: A, B and C of each term in separate arrays, padded with zero terms to a
// whole number of lane groups.
struct LaneSeries {
    std::vector<Lanes> A, B, C;
};

LaneSeries ToLanes(const VSOPSeries &series)
{
    LaneSeries out;
    for (int i = 0; i < series.count; i += kLanes) {
        Lanes a{}, b{}, c{};
        for (int j = 0; j < kLanes && i + j < series.count; ++j) {
            const VSOPTerm &t = series.terms[i + j];
            a[j] = static_cast<double>(t.A);
            b[j] = static_cast<double>(t.B);
            c[j] = static_cast<double>(t.C);
        }
        out.A.push_back(a);
        out.B.push_back(b);
        out.C.push_back(c);
    }
    return out;
}

double SumInLanes(const LaneSeries &series, double tau)
{
    Lanes sum{};
    for (std::size_t i = 0; i < series.A.size(); ++i)
        sum += series.A[i] * CosineLanes(series.B[i] + series.C[i] * tau);
    return sum[0] + sum[1];
}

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
    const long double T = 10.0L * Tau();
    const long double Lp = L + T * DegreesToRadians(-1.397L - 0.00031L * T);
    const long double k1 = DegreesToRadians(0.09033L / 3600.0L);
    const long double k2 = DegreesToRadians(0.03916L / 3600.0L);
    const long double cosLp = std::cos(Lp);
    const long double sinLp = std::sin(Lp);
    L = L + k2 * (cosLp + sinLp) * std::tan(B) - k1;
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
