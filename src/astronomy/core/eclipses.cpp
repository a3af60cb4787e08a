#include "astronomy/core/eclipses.h"

#include "astronomy/core/ah_math.h"
#include "astronomy/core/moon_chi.h"

#include <algorithm>
#include <cmath>

namespace astronomy {

namespace {

// Penumbral and umbral magnitude of a lunar eclipse at an instant, from the engine's own Sun and
// Moon: the Moon's distance from the centre of the Earth's shadow against the shadow's radii,
// enlarged by 1/50 for the atmosphere (Chauvenet's rule, as in NASA's eclipse canons).
void LunarMagnitudes(double count, long double &penumbral, long double &umbral)
{
    const CelestialPosition moon = MoonPosition(count);
    const CelestialPosition sun = SunPosition(count);
    const long double shadowLongitude = sun.longitude + 180.0L;
    const long double shadowLatitude = -sun.latitude;
    const long double cosSeparation =
        SinDeg(moon.latitude) * SinDeg(shadowLatitude) +
        CosDeg(moon.latitude) * CosDeg(shadowLatitude) * CosDeg(moon.longitude - shadowLongitude);
    const long double separation = RadiansToDegrees(std::acos(std::min(1.0L, cosSeparation)));

    const long double sunAU = sun.distance / 149597869.0L;  // the engine's own AU
    const long double moonParallax = ArcSinDeg(6378.14L / moon.distance);
    const long double sunParallax = 8.794L / 3600.0L / sunAU;
    const long double sunSemidiameter = 959.63L / 3600.0L / sunAU;
    const long double moonSemidiameter = 358473400.0L / moon.distance / 3600.0L;
    const long double penumbraRadius = 1.02L * (moonParallax + sunParallax + sunSemidiameter);
    const long double umbraRadius = 1.02L * (moonParallax + sunParallax - sunSemidiameter);
    penumbral = (penumbraRadius - separation + moonSemidiameter) / (2.0L * moonSemidiameter);
    umbral = (umbraRadius - separation + moonSemidiameter) / (2.0L * moonSemidiameter);
}

}  // namespace

TEclipseKind EclipseAt(double &count, bool solar)
{
    const MeanPhaseParams p = MeanMoonPhaseParams(solar ? 0 : 4, count);
    const long double k = p.k;
    const long double T = k / 1236.85L;
    const long double E = p.E;
    const long double M = p.M;
    const long double Mp = p.Mprime;
    const long double F = p.F;
    const long double Om = p.Omega;

    if (std::fabs(SinDeg(F)) > 0.36L) {
        count = JDToDateTime(p.jde);
        return EclipseNone;
    }

    const long double F1 = F - 0.02665L * SinDeg(Om);
    const long double A1 = 299.77L + 0.107408L * k - 0.009173L * T * T;

    long double jde = p.jde;
    if (solar)
        jde += -0.4075L * SinDeg(Mp) + 0.1721L * E * SinDeg(M);
    else
        jde += -0.4065L * SinDeg(Mp) + 0.1727L * E * SinDeg(M);
    jde += 0.0161L * SinDeg(2.0L * Mp) - 0.0097L * SinDeg(2.0L * F1) + 0.0073L * E * SinDeg(Mp - M) -
           0.0050L * E * SinDeg(Mp + M) - 0.0023L * SinDeg(Mp - 2.0L * F1) + 0.0021L * E * SinDeg(2.0L * M) +
           0.0012L * SinDeg(Mp + 2.0L * F1) + 0.0006L * E * SinDeg(2.0L * Mp + M) - 0.0004L * SinDeg(3.0L * Mp) -
           0.0003L * E * SinDeg(M + 2.0L * F1) + 0.0003L * SinDeg(A1) - 0.0002L * E * SinDeg(M - 2.0L * F1) -
           0.0002L * E * SinDeg(2.0L * Mp - M) - 0.0002L * SinDeg(Om);

    const long double P = 0.2070L * E * SinDeg(M) + 0.0024L * E * SinDeg(2.0L * M) - 0.0392L * SinDeg(Mp) +
                          0.0116L * SinDeg(2.0L * Mp) - 0.0073L * E * SinDeg(Mp + M) + 0.0067L * E * SinDeg(Mp - M) +
                          0.0118L * SinDeg(2.0L * F1);
    const long double Q = 5.2207L - 0.0048L * E * CosDeg(M) + 0.0020L * E * CosDeg(2.0L * M) - 0.3299L * CosDeg(Mp) -
                          0.0060L * E * CosDeg(Mp + M) + 0.0041L * E * CosDeg(Mp - M);
    const long double W = std::fabs(CosDeg(F1));
    const long double gamma = (P * CosDeg(F1) + Q * SinDeg(F1)) * (1.0L - 0.0048L * W);
    const long double u = 0.0059L + 0.0046L * E * CosDeg(M) - 0.0182L * CosDeg(Mp) + 0.0004L * CosDeg(2.0L * Mp) -
                          0.0005L * CosDeg(M + Mp);
    const long double absGamma = std::fabs(gamma);

    TEclipseKind kind = EclipseNone;
    if (solar) {
        if (absGamma < 0.9972L) {
            if (u < 0.0L)
                kind = EclipseTotal;
            else if (u > 0.0047L)
                kind = EclipseAnnular;
            else
                kind = u < 0.00464L * std::sqrt(1.0L - gamma * gamma) ? EclipseAnnularTotal : EclipseAnnular;
        } else if (absGamma > 1.5433L + u) {
            kind = EclipseNone;
        } else if (absGamma >= 0.9972L + std::fabs(u)) {
            kind = EclipsePartial;
        } else {
            kind = EclipseNonCentral;
        }
    }
    count = JDToDateTime(jde);
    if (!solar) {
        // The magnitudes from gamma and u, (1.0128 - u - |gamma|) / 0.545 and
        // (1.5573 + u - |gamma|) / 0.545, are only good to about 0.01, too coarse at the limits:
        // they call the total eclipse of 4 April 2015 (umbral magnitude 1.005) partial and miss
        // the faint penumbral ones of 18 August 2016 and 18 July 2027. The shadow measured on the
        // engine's own Sun and Moon at the instant of greatest eclipse decides the kind instead.
        long double penumbral = 0.0L;
        long double umbral = 0.0L;
        LunarMagnitudes(count, penumbral, umbral);
        if (umbral > 1.0L)
            kind = EclipseTotal;
        else if (umbral > 0.0L)
            kind = EclipsePartial;
        else if (penumbral > 0.0L)
            kind = EclipsePenumbral;
    }
    return kind;
}

TEclipseKind NextEclipse(double &count, bool solar)
{
    // For the full moon MeanMoonPhaseParams picks the lunation half a lunation ahead of the count,
    // so 28 days on from one full moon would land on the full moon after next. Stepping from half
    // a lunation before the full moon instead reaches the very next one, as 28 days on from a new
    // moon reaches the next new moon.
    const double lead = solar ? 0.0 : static_cast<double>(SynodicMonth / 2.0L);
    double x = count - 56.0 + lead;
    TEclipseKind kind = EclipseNone;
    do {
        x = x - lead + 28.0;
        kind = EclipseAt(x, solar);
    } while (x < count);
    count = x;
    return kind;
}

}  // namespace astronomy
