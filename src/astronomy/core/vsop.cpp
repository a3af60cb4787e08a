#include "astronomy/core/vsop.h"

#include "astronomy/core/ah_math.h"
#include "astronomy/core/vsop_earth_tables.h"

#include <cmath>

namespace astronomy {

long double TVSOP::Tau() const { return (static_cast<long double>(Date) - J2000Day - 0.5L) / 365250.0L; }

long double TVSOP::SeriesValue(TermAccessor accessor) const
{
    const long double tau = Tau();
    long double s[6] = {};
    for (int p = 0; p < 6; ++p) {
        VSOPTerm term;
        for (int i = 0;; ++i) {
            (this->*accessor)(i, p, term);
            const long double value = term.A * std::cos(term.B + term.C * tau);
            // The all-zero term past the end of a series is the only one whose value is zero.
            if (value == 0.0L)
                break;
            s[p] += value;
        }
    }
    return (((((s[5] * tau + s[4]) * tau + s[3]) * tau + s[2]) * tau + s[1]) * tau + s[0]) * 1e-8L;
}

long double TVSOP::Longitude() const { return SeriesValue(&TVSOP::LongitudeTerm); }

long double TVSOP::Latitude() const { return SeriesValue(&TVSOP::LatitudeTerm); }

long double TVSOP::Radius() const { return SeriesValue(&TVSOP::RadiusTerm); }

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

void EarthTerm(const vsop_earth::VSOPSeries (&series)[6], int i, int p, VSOPTerm &term)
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
