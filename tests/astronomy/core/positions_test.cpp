// Nutation, the apparent Sun and Moon against Meeus' worked examples, distances, the Moon's age
// and the signed angle difference the calendar's solar-term search relies on.

#include "astronomy/core/moon_chi.h"

#include "astronomy/core/astro_test_support.h"

#include <gtest/gtest.h>

namespace astronomy {
namespace {

using namespace astronomy::test;

TEST(Positions, NutationOfMeeusExample22a)
{
    // 1987 April 10, 0h TD: delta-psi = -3.788", true obliquity 23°26'36.850".
    long double deltaPsi = 0, epsilon = 0;
    // The day count here is 2446895.5 - 2415018.5 = 31877. Both results come back through the
    // reference arguments in degrees, which is why the arcsecond figures below are scaled by
    // kArcsecond.
    NutationAndObliquity(CountOfJD(2446895.5), deltaPsi, epsilon);
    EXPECT_NEAR(static_cast<double>(deltaPsi), -3.788 * kArcsecond, 0.01 * kArcsecond);
    EXPECT_NEAR(static_cast<double>(epsilon), 23.0 + 26.0 / 60 + 36.850 * kArcsecond, 0.01 * kArcsecond);
}

TEST(Positions, SunAtJ2000)
{
    // J2000 is JD 2451545.0, so 2451545.0 - 2415018.5 = 36526.5, noon on 1 January 2000.
    const CelestialPosition sun = SunPosition(36526.5);
    EXPECT_NEAR(static_cast<double>(sun.longitude), 280.37, 0.005);
    EXPECT_NEAR(static_cast<double>(sun.distance), 147.1e6, 0.01e6);
    EXPECT_NEAR(static_cast<double>(SunDistanceAU(36526.5)), 0.98333, 0.000005);
}

TEST(Positions, SunOfMeeusExample25b)
{
    // 1992 October 13.0 TD: apparent longitude 199°54'21.818", right ascension 13h13m30.749s,
    // declination -7°47'01.74" (full VSOP87).
    const CelestialPosition sun = SunPosition(CountOfJD(2448908.5));
    EXPECT_NEAR(static_cast<double>(sun.longitude), 199.0 + 54.0 / 60 + 21.818 * kArcsecond, 1.0 * kArcsecond);
    // Right ascension is held in degrees, not hours: 13h13m30.749s is 13.225208 h, times 15 gives
    // about 198.3781.
    EXPECT_NEAR(static_cast<double>(sun.rightAscension), (13.0 + 13.0 / 60 + 30.749 / 3600) * 15.0, 1.0 * kArcsecond);
    EXPECT_NEAR(static_cast<double>(sun.declination), -(7.0 + 47.0 / 60 + 1.74 * kArcsecond), 1.0 * kArcsecond);
}

TEST(Positions, MoonOfMeeusExample47a)
{
    // 1992 April 12, 0h TD: lambda 133.162655° (133.167265° with nutation), beta -3.229126°,
    // distance 368409.7 km, right ascension 134.688470°, declination 13.768368°.
    const CelestialPosition moon = MoonPosition(CountOfJD(2448724.5));
    // The longitude must include nutation: the 0.00461 degree difference from 133.162655 is far
    // above the tolerance.
    EXPECT_NEAR(static_cast<double>(moon.longitude), 133.167265, 0.00001);
    EXPECT_NEAR(static_cast<double>(moon.latitude), -3.229126, 0.000001);
    EXPECT_NEAR(static_cast<double>(moon.distance), 368409.7, 0.05);
    EXPECT_NEAR(static_cast<double>(moon.rightAscension), 134.688470, 0.00001);
    EXPECT_NEAR(static_cast<double>(moon.declination), 13.768368, 0.00001);
    // Compared without a tolerance, so both functions must give the identical long double.
    EXPECT_EQ(MoonDistanceKm(CountOfJD(2448724.5)), moon.distance);
}

TEST(Positions, MoonDistanceStaysBetweenPerigeeAndApogee)
{
    long double lo = 1e9L, hi = 0;
    for (double count = 36526; count < 36526 + 3 * 365.25; count += 0.25) {
        const long double d = MoonDistanceKm(count);
        lo = d < lo ? d : lo;
        hi = d > hi ? d : hi;
    }
    // Each extreme is bounded on both sides, so the samples must also reach a close perigee and a
    // far apogee; a distance stuck at its mean would fail.
    EXPECT_GT(lo, 356000.0L);
    EXPECT_LT(lo, 358000.0L);
    EXPECT_GT(hi, 405500.0L);
    EXPECT_LT(hi, 407000.0L);
}

TEST(Positions, EquatorialCoordinatesStayInRange)
{
    for (double count = 36526; count < 36526 + 400; count += 3.7) {
        for (const CelestialPosition &p : {SunPosition(count), MoonPosition(count)}) {
            EXPECT_GE(p.longitude, 0.0L);
            EXPECT_LT(p.longitude, 360.0L);
            // Right ascension runs from -90 up to but not including 270, unlike longitude: 300
            // degrees appears as -60, so callers needing 0 to 360 must wrap it.
            EXPECT_GE(p.rightAscension, -90.0L);
            EXPECT_LT(p.rightAscension, 270.0L);
            // The Moon's orbit is tilted about 5.3 degrees at most to the ecliptic, which added to
            // the obliquity of 23.4 gives about 28.7.
            EXPECT_LE(p.declination, 29.0L);
            EXPECT_GE(p.declination, -29.0L);
        }
    }
}

TEST(Positions, SignedAngleDifference)
{
    struct Case {
        long double a, b, d;
    };
    // Results lie above -180 and up to 180 inclusive. An exact half turn is positive whichever way
    // round: 10 - 190 = -180 becomes 180. Whole turns drop out: 725 - 0 becomes 5.
    const Case cases[] = {{10, 350, 20}, {350, 10, -20}, {190, 10, 180}, {10, 190, 180},
                          {0, 0, 0},     {725, 0, 5},    {0, 725, -5},   {-170, 10, 180}};
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(SignedAngleDifference(c.a, c.b)), static_cast<double>(c.d), 1e-12)
            << static_cast<double>(c.a) << " - " << static_cast<double>(c.b);
}

TEST(Positions, MoonAgeAtNewAndFullMoon)
{
    // New moon of 6 January 2000 and full moon of 21 January 2000 (the engine's own instants).
    const double newMoon = TrueMoonPhase(0, 36526);
    const long double ageNew = MoonAgeDays(newMoon);
    // The age wraps at new moon, so a tiny error in the instant can give nearly a full lunation
    // instead of nearly zero; both ends are accepted.
    EXPECT_TRUE(ageNew < 0.1L || ageNew > SynodicMonth - 0.1L) << static_cast<double>(ageNew);
    EXPECT_LT(ageNew, SynodicMonth);
    EXPECT_NEAR(static_cast<double>(MoonAgeDays(TrueMoonPhase(4, 36526))), 14.77, 0.1);
}

}  // namespace
}  // namespace astronomy
