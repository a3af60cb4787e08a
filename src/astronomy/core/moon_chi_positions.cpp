// Nutation, the apparent Sun and Moon, the Moon's age and the two distances.

#include "astronomy/core/ah_math.h"
#include "astronomy/core/moon_chi.h"
#include "astronomy/core/moon_chi_tables.h"
#include "astronomy/core/trig_kernels.h"
#include "astronomy/core/vsop.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace astronomy {

namespace {

// Julian centuries from J2000.0 on the count's own scale.
long double CenturiesSinceJ2000(double count) { return (DateTimeToJD(count) - 2451545.0L) / 36525.0L; }

// The largest 31 rows of the IAU 1980 nutation series (Meeus, table 22.A): multipliers of
// D, M, M', F, Omega; sine coefficient of delta-psi and its rate, cosine coefficient of
// delta-epsilon and its rate. Units 0.0001", rates 0.00001" per Julian century.
struct NutationTerm {
    std::int8_t D, M, Mprime, F, Omega;
    std::int32_t psi, psiRate, eps, epsRate;
};

// The first row adds (-17.1996 - 0.01742 T)" times the sine of Omega to delta-psi, and (9.2025 +
// 0.00089 T)" times its cosine to delta-epsilon.
constexpr NutationTerm kNutation[31] = {
    {0, 0, 0, 0, 1, -171996, -1742, 92025, 89},
    {-2, 0, 0, 2, 2, -13187, -16, 5736, -31},
    {0, 0, 0, 2, 2, -2274, -2, 977, -5},
    {0, 0, 0, 0, 2, 2062, 2, -895, 5},
    {0, 1, 0, 0, 0, 1426, -34, 54, -1},
    {0, 0, 1, 0, 0, 712, 1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 12, 224, -6},
    {0, 0, 0, 2, 1, -386, -4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -1},
    {-2, -1, 0, 2, 2, 217, -5, -95, 3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
};

// 1 AU in km as the engine has always used it.
constexpr long double kKmPerAU = 149597869.0L;

}  // namespace

namespace {

// The nutation, the obliquity and every position below are worked in double precision (see
// ah_math.h).
namespace dp = double_precision;

struct Nutation {
    double deltaPsi;  // degrees
    // True obliquity: the delta-epsilon of the series is already in it, so a caller must not add
    // it again.
    double epsilon;   // degrees
};

Nutation NutationAt(double count)
{
    const double T = static_cast<double>(CenturiesSinceJ2000(count));
    const double T2 = T * T;
    const double T3 = T2 * T;
    // The five arguments are brought into one turn before they are multiplied and summed. The
    // multipliers are whole numbers, so the dropped turns change no sine or cosine.
    const double D = dp::Normalize360(297.85036 + 445267.11148 * T - 0.0019142 * T2 + T3 / 189474.0);
    const double M = dp::Normalize360(357.52772 + 35999.05034 * T - 0.0001603 * T2 - T3 / 300000.0);
    const double Mp = dp::Normalize360(134.96298 + 477198.867398 * T + 0.0086972 * T2 + T3 / 56250.0);
    const double F = dp::Normalize360(93.27191 + 483202.017538 * T - 0.0036825 * T2 + T3 / 327270.0);
    const double Om = dp::Normalize360(125.04452 - 1934.136261 * T + 0.0020708 * T2 + T3 / 450000.0);

    double psi = 0.0;
    double eps = 0.0;
    // The angles are asked for two at a time, before either term is added, so the first lambda may
    // depend only on the index. The terms are still added in table order, which keeps the rounding
    // of the sums fixed.
    trig::ForEachSinCosDegrees(
        std::size(kNutation),
        [&](std::size_t i) {
            const NutationTerm &t = kNutation[i];
            return D * t.D + M * t.M + Mp * t.Mprime + F * t.F + Om * t.Omega;
        },
        [&](std::size_t i, const trig::SinCos &arg) {
            const NutationTerm &t = kNutation[i];
            // A rate unit is a tenth of a coefficient unit, hence the 0.1: a rate of -1742 changes
            // the coefficient by -174.2 units per century.
            psi += (t.psi + 0.1 * t.psiRate * T) * arg.sin;
            eps += (t.eps + 0.1 * t.epsRate * T) * arg.cos;
        });
    const double eps0 = 84381.448 - 46.815 * T - 0.00059 * T2 + 0.001813 * T3;
    // From units of 0.0001" to degrees: -171996 is -17.1996", or about -0.00478 degrees. The mean
    // obliquity eps0 is already in arcseconds, so only the series sum takes the 0.0001.
    return {psi * 0.0001 / 3600.0, (eps0 + eps * 0.0001) / 3600.0};
}

}  // namespace

void NutationAndObliquity(double count, long double &deltaPsi, long double &epsilon)
{
    const Nutation n = NutationAt(count);
    deltaPsi = n.deltaPsi;
    epsilon = n.epsilon;
}

// Works in place: it reads the longitude and latitude, replaces the longitude by the one with
// nutation added, and fills in right ascension and declination. Calling it twice on the same
// position would add the nutation twice.
void EclipticToEquatorial(CelestialPosition &pos, double count)
{
    const Nutation n = NutationAt(count);
    const double lambda = dp::Normalize360(static_cast<double>(pos.longitude) + n.deltaPsi);
    const double beta = static_cast<double>(pos.latitude);
    const double sinEps = dp::SinDeg(n.epsilon);
    const double cosEps = dp::CosDeg(n.epsilon);
    const double sinLambda = dp::SinDeg(lambda);
    pos.longitude = lambda;
    // Both arguments are the usual direction components divided by cos(beta), which leaves the
    // quadrant right while the latitude stays inside 90 degrees. std::tan takes radians, unlike
    // the dp helpers, so beta is converted by hand.
    pos.rightAscension =
        dp::ArcTan2Deg(sinLambda * cosEps - std::tan(beta * (dp::Pi / 180.0)) * sinEps, dp::CosDeg(lambda));
    pos.declination = dp::ArcSinDeg(dp::SinDeg(beta) * cosEps + dp::CosDeg(beta) * sinEps * sinLambda);
}

// Turns the Earth's place seen from the Sun into the Sun's place seen from the Earth, then applies
// the FK5 step and aberration. Nutation comes last, inside EclipticToEquatorial.
CelestialPosition SunPosition(double count)
{
    long double helioL = 0.0L;
    long double helioB = 0.0L;
    long double helioR = 0.0L;
    VSOPEarthPosition(count, helioL, helioB, helioR);
    const double R = static_cast<double>(helioR);

    // The opposite direction: half a turn in longitude and the other sign in latitude. The
    // distance is the same both ways.
    double lambda = static_cast<double>(helioL) + 180.0;
    double beta = -static_cast<double>(helioB);
    // Second, simplified FK5 step on the geocentric values, as the engine has always done.
    const double Tp = static_cast<double>((DateTimeToJD(count) - 2451545.0L) / 365250.0L * 10.0L);
    // An auxiliary angle for the latitude correction below only; it does not go into the
    // longitude. Tp is in centuries, since dividing by 365250 and multiplying by 10 is dividing by
    // 36525.
    const double lambdaP = lambda + Tp * (-1.397 - 0.00031 * Tp);
    lambda -= 0.09033 / 3600.0;
    beta += (0.03916 / 3600.0) * (dp::CosDeg(lambdaP) - dp::SinDeg(lambdaP));
    // Aberration.
    lambda -= (20.4898 / 3600.0) / R;

    CelestialPosition pos;
    pos.longitude = dp::Normalize360(lambda);
    pos.latitude = beta;
    pos.distance = R * kKmPerAU;
    EclipticToEquatorial(pos, count);
    return pos;
}

// Sums the periodic terms for longitude, distance and latitude, adds them to the mean values, and
// leaves nutation and the equatorial coordinates to EclipticToEquatorial.
CelestialPosition MoonPosition(double count)
{
    const double T = static_cast<double>(CenturiesSinceJ2000(count));
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    // These angles are not wrapped as in NutationAt: the kernels reduce large arguments
    // themselves, and EclipticToEquatorial wraps the final longitude.
    const double Lp = 218.3164591 + 481267.88134236 * T - 0.0013268 * T2 + T3 / 538841.0 - T4 / 65194000.0;
    const double D = 297.8502042 + 445267.1115168 * T - 0.00163 * T2 + T3 / 545868.0 - T4 / 113065000.0;
    const double M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0;
    const double Mp = 134.9634114 + 477198.8676313 * T + 0.008997 * T2 + T3 / 69699.0 - T4 / 14712000.0;
    const double F = 93.2720993 + 483202.0175273 * T - 0.0034029 * T2 - T3 / 3526000.0 + T4 / 863310000.0;
    const double A1 = 119.75 + 131.849 * T;
    const double A2 = 53.09 + 479264.29 * T;
    const double A3 = 313.45 + 481266.484 * T;
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
    // Indexed by the size of a term's M multiplier, so the tables may hold only multipliers from
    // -2 to 2. A term with M = -2 is scaled by E * E, one with M = 0 not at all.
    const double eFactor[3] = {1.0, E, E * E};

    double sigmaL = 0.0;
    double sigmaR = 0.0;
    double sigmaB = 0.0;
    const auto &lr = moon_tables::kLongitudeDistance;
    trig::ForEachSinCosDegrees(
        std::size(lr), [&](std::size_t i) { return D * lr[i].D + M * lr[i].M + Mp * lr[i].Mprime + F * lr[i].F; },
        [&](std::size_t i, const trig::SinCos &arg) {
            const double e = eFactor[lr[i].M < 0 ? -lr[i].M : lr[i].M];
            // Longitude takes the sine and distance the cosine of the same argument, so one pass
            // over the table serves both.
            sigmaL += lr[i].sigmaL * e * arg.sin;
            sigmaR += lr[i].sigmaR * e * arg.cos;
        });
    const auto &b = moon_tables::kLatitude;
    trig::ForEachSinCosDegrees(
        std::size(b), [&](std::size_t i) { return D * b[i].D + M * b[i].M + Mp * b[i].Mprime + F * b[i].F; },
        [&](std::size_t i, const trig::SinCos &arg) {
            sigmaB += b[i].sigmaB * eFactor[b[i].M < 0 ? -b[i].M : b[i].M] * arg.sin;
        });
    // These extra terms share the table's unit of a millionth of a degree: 3958 is 0.003958
    // degrees.
    sigmaL += 3958.0 * dp::SinDeg(A1) + 1962.0 * dp::SinDeg(Lp - F) + 318.0 * dp::SinDeg(A2);
    sigmaB += -2235.0 * dp::SinDeg(Lp) + 382.0 * dp::SinDeg(A3) + 175.0 * dp::SinDeg(A1 - F) +
              175.0 * dp::SinDeg(A1 + F) + 127.0 * dp::SinDeg(Lp - Mp) - 115.0 * dp::SinDeg(Lp + Mp);

    CelestialPosition pos;
    pos.longitude = Lp + sigmaL / 1e6;
    pos.latitude = sigmaB / 1e6;
    // The distance sum is in thousandths of a kilometre, unlike the two angle sums, which are in
    // millionths of a degree.
    pos.distance = 385000.56 + sigmaR / 1000.0;
    EclipticToEquatorial(pos, count);
    return pos;
}

// The age is the Moon's lead over the Sun in longitude, scaled to the synodic month, not the time
// elapsed since the last new moon. A lead of 180 degrees gives half a month.
long double MoonAgeDays(double count)
{
    // Both longitudes lie within one turn, so the difference may be negative: Moon at 10 and Sun
    // at 350 give -340, which Normalize360 turns into 20. The nutation is the same in both and
    // cancels.
    const long double elongation = MoonPosition(count).longitude - SunPosition(count).longitude;
    return Normalize360(elongation) / 360.0L * SynodicMonth;
}

long double SunDistanceAU(double count) { return SunPosition(count).distance / kKmPerAU; }

long double MoonDistanceKm(double count) { return MoonPosition(count).distance; }

// The result lies above -180 and up to 180 degrees, positive when a is ahead of b.
long double SignedAngleDifference(long double a, long double b)
{
    // fmod keeps the sign of the difference, so both ends need a correction: 350 - 10 = 340
    // becomes -20, and 10 - 350 = -340 becomes 20. Exactly -180 becomes 180.
    long double d = std::fmod(a - b, 360.0L);
    if (d > 180.0L)
        d -= 360.0L;
    else if (d <= -180.0L)
        d += 360.0L;
    return d;
}

}  // namespace astronomy
