// Nutation, the apparent Sun and Moon, the Moon's age and the two distances.

#include "astronomy/core/ah_math.h"
#include "astronomy/core/moon_chi.h"
#include "astronomy/core/moon_chi_tables.h"
#include "astronomy/core/vsop.h"

#include <cmath>
#include <cstdint>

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

void NutationAndObliquity(double count, long double &deltaPsi, long double &epsilon)
{
    const long double T = CenturiesSinceJ2000(count);
    const long double T2 = T * T;
    const long double T3 = T2 * T;
    const long double D = Normalize360(297.85036L + 445267.11148L * T - 0.0019142L * T2 + T3 / 189474.0L);
    const long double M = Normalize360(357.52772L + 35999.05034L * T - 0.0001603L * T2 - T3 / 300000.0L);
    const long double Mp = Normalize360(134.96298L + 477198.867398L * T + 0.0086972L * T2 + T3 / 56250.0L);
    const long double F = Normalize360(93.27191L + 483202.017538L * T - 0.0036825L * T2 + T3 / 327270.0L);
    const long double Om = Normalize360(125.04452L - 1934.136261L * T + 0.0020708L * T2 + T3 / 450000.0L);

    long double psi = 0.0L;
    long double eps = 0.0L;
    for (const NutationTerm &t : kNutation) {
        const long double arg = D * t.D + M * t.M + Mp * t.Mprime + F * t.F + Om * t.Omega;
        psi += (t.psi + 0.1L * t.psiRate * T) * SinDeg(arg);
        eps += (t.eps + 0.1L * t.epsRate * T) * CosDeg(arg);
    }
    deltaPsi = psi * 0.0001L / 3600.0L;
    const long double eps0 = 84381.448L - 46.815L * T - 0.00059L * T2 + 0.001813L * T3;
    epsilon = (eps0 + eps * 0.0001L) / 3600.0L;
}

void EclipticToEquatorial(CelestialPosition &pos, double count)
{
    long double deltaPsi = 0.0L;
    long double epsilon = 0.0L;
    NutationAndObliquity(count, deltaPsi, epsilon);
    pos.longitude = Normalize360(pos.longitude + deltaPsi);
    const long double lambda = pos.longitude;
    const long double beta = pos.latitude;
    pos.rightAscension = ArcTan2Deg(SinDeg(lambda) * CosDeg(epsilon) - TanDeg(beta) * SinDeg(epsilon), CosDeg(lambda));
    pos.declination = ArcSinDeg(SinDeg(beta) * CosDeg(epsilon) + CosDeg(beta) * SinDeg(epsilon) * SinDeg(lambda));
}

CelestialPosition SunPosition(double count)
{
    long double L = 0.0L;
    long double B = 0.0L;
    long double R = 0.0L;
    VSOPEarthPosition(count, L, B, R);

    long double lambda = L + 180.0L;
    long double beta = -B;
    // Second, simplified FK5 step on the geocentric values, as the engine has always done.
    const long double Tp = (DateTimeToJD(count) - 2451545.0L) / 365250.0L * 10.0L;
    const long double lambdaP = lambda + Tp * (-1.397L - 0.00031L * Tp);
    lambda -= 0.09033L / 3600.0L;
    beta += (0.03916L / 3600.0L) * (CosDeg(lambdaP) - SinDeg(lambdaP));
    // Aberration.
    lambda -= (20.4898L / 3600.0L) / R;

    CelestialPosition pos;
    pos.longitude = Normalize360(lambda);
    pos.latitude = beta;
    pos.distance = R * kKmPerAU;
    EclipticToEquatorial(pos, count);
    return pos;
}

CelestialPosition MoonPosition(double count)
{
    const long double T = CenturiesSinceJ2000(count);
    const long double T2 = T * T;
    const long double T3 = T2 * T;
    const long double T4 = T3 * T;
    const long double Lp = 218.3164591L + 481267.88134236L * T - 0.0013268L * T2 + T3 / 538841.0L - T4 / 65194000.0L;
    const long double D = 297.8502042L + 445267.1115168L * T - 0.00163L * T2 + T3 / 545868.0L - T4 / 113065000.0L;
    const long double M = 357.5291092L + 35999.0502909L * T - 0.0001536L * T2 + T3 / 24490000.0L;
    const long double Mp = 134.9634114L + 477198.8676313L * T + 0.008997L * T2 + T3 / 69699.0L - T4 / 14712000.0L;
    const long double F = 93.2720993L + 483202.0175273L * T - 0.0034029L * T2 - T3 / 3526000.0L + T4 / 863310000.0L;
    const long double A1 = 119.75L + 131.849L * T;
    const long double A2 = 53.09L + 479264.29L * T;
    const long double A3 = 313.45L + 481266.484L * T;
    const long double E = 1.0L - 0.002516L * T - 0.0000074L * T2;
    const long double eFactor[3] = {1.0L, E, E * E};

    long double sigmaL = 0.0L;
    long double sigmaR = 0.0L;
    long double sigmaB = 0.0L;
    for (const auto &t : moon_tables::kLongitudeDistance) {
        const long double arg = D * t.D + M * t.M + Mp * t.Mprime + F * t.F;
        const long double e = eFactor[t.M < 0 ? -t.M : t.M];
        sigmaL += t.sigmaL * e * SinDeg(arg);
        sigmaR += t.sigmaR * e * CosDeg(arg);
    }
    for (const auto &t : moon_tables::kLatitude) {
        const long double arg = D * t.D + M * t.M + Mp * t.Mprime + F * t.F;
        sigmaB += t.sigmaB * eFactor[t.M < 0 ? -t.M : t.M] * SinDeg(arg);
    }
    sigmaL += 3958.0L * SinDeg(A1) + 1962.0L * SinDeg(Lp - F) + 318.0L * SinDeg(A2);
    sigmaB += -2235.0L * SinDeg(Lp) + 382.0L * SinDeg(A3) + 175.0L * SinDeg(A1 - F) + 175.0L * SinDeg(A1 + F) +
              127.0L * SinDeg(Lp - Mp) - 115.0L * SinDeg(Lp + Mp);

    CelestialPosition pos;
    pos.longitude = Lp + sigmaL / 1e6L;
    pos.latitude = sigmaB / 1e6L;
    pos.distance = 385000.56L + sigmaR / 1000.0L;
    EclipticToEquatorial(pos, count);
    return pos;
}

long double MoonAgeDays(double count)
{
    const long double elongation = MoonPosition(count).longitude - SunPosition(count).longitude;
    return Normalize360(elongation) / 360.0L * SynodicMonth;
}

long double SunDistanceAU(double count) { return SunPosition(count).distance / kKmPerAU; }

long double MoonDistanceKm(double count) { return MoonPosition(count).distance; }

long double SignedAngleDifference(long double a, long double b)
{
    long double d = std::fmod(a - b, 360.0L);
    if (d > 180.0L)
        d -= 360.0L;
    else if (d <= -180.0L)
        d += 360.0L;
    return d;
}

}  // namespace astronomy
