// The astronomy object: its wraps and texts, sidereal time, nutation, the coordinate rotations,
// the time conversions on a copy, Kepler's equation, the Sun, the planet elements and rise and
// set with their reports. Reference figures are Meeus's worked examples (Astronomical
// Algorithms, 2nd edition) where he gives one.
#include "astronomy/core/astro_test_support.h"
#include "astronomy/core/u_astronomy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace astronomy;
using astronomy::test::CountOfDate;

constexpr long double kRad = 3.1415926535897932385L / 180;
constexpr double kSecondOfDay = 1.0 / 86400;

TAstronomy At(double dateTime, long double eastLongitude, long double latitude, long double zone = 0, int dst = 0)
{
    TAstronomy a(dateTime);
    a.zone = zone;
    a.daylightSavingHours = dst;
    CoordinatePair place;
    MakeCoordPair(place, eastLongitude, latitude);
    a.SetLocation(place);
    return a;
}

TEST(AstronomyObject, WrapHours24BringsHoursIntoTheDayWithItsCarry)
{
    struct Case {
        long double in, hours;
        int carry;
    };
    for (const Case c :
         {Case{-3, 21, -1}, Case{27, 3, 1}, Case{24, 24, 0}, Case{0, 0, 0}, Case{-27, 21, -1}, Case{49, 1, 1}}) {
        const WrappedHours w = WrapHours24(c.in);
        EXPECT_NEAR(double(w.hours), double(c.hours), 1e-12) << double(c.in);
        EXPECT_EQ(w.carry, c.carry) << double(c.in);
    }
}

TEST(AstronomyObject, WrapsOfDegreesAndRadians)
{
    long double a = 725;
    WrapDegrees360(a);
    EXPECT_NEAR(double(a), 5, 1e-12);
    a = -30;
    WrapDegrees360(a);
    EXPECT_NEAR(double(a), 330, 1e-12);
    // Whole turns go toward zero: a negative angle stays negative.
    EXPECT_NEAR(double(WrapRadians2Pi(7)), 7 - 2 * M_PI, 1e-12);
    EXPECT_NEAR(double(WrapRadians2Pi(-7)), -7 + 2 * M_PI, 1e-12);
}

TEST(AstronomyObject, FormatDegreesMinutesWide)
{
    struct Case {
        long double angle;
        const char *text;
    };
    for (const Case c : {Case{-0.5L, "-  0\u00B0 30\u00B4"}, Case{-12.5L, "-12\u00B0 30\u00B4"},
                         Case{12.9999999L, " 12\u00B0 60\u00B4"}, Case{51.5L, " 51\u00B0 30\u00B4"},
                         Case{0, "  0\u00B0 00\u00B4"}, Case{180.25L, "180\u00B0 15\u00B4"}})
        EXPECT_EQ(FormatDegreesMinutesWide(c.angle), c.text) << double(c.angle);
}

// Meeus, examples 12.a and 12.b: mean sidereal time at Greenwich on 1987 April 10.
TEST(AstronomyObject, GreenwichSiderealTimeOfMeeusExamples)
{
    struct Case {
        double ut;        // hours
        double sidereal;  // hours
    };
    for (const Case c : {Case{0, 13 + 10 / 60.0 + 46.3668 / 3600}, Case{19.35, 8 + 34 / 60.0 + 57.0896 / 3600}}) {
        TAstronomy a = At(CountOfDate(1987, 4, 10), 0, 51.5);
        a.SetUniversalTime(c.ut / 24);
        EXPECT_NEAR(double(a.GreenwichSiderealTime()) * 24, c.sidereal, 0.01 / 3600) << c.ut;
        // The local sidereal time is the Greenwich one plus the east longitude.
        TAstronomy east = At(CountOfDate(1987, 4, 10), 30, 51.5);
        east.SetUniversalTime(c.ut / 24);
        EXPECT_NEAR(std::remainder(double(east.LocalSiderealTime()) * 24 - c.sidereal - 2, 24.0), 0, 0.01 / 3600);
    }
}

TEST(AstronomyObject, LocalTimeCrossingMidnightCarriesTheUniversalDay)
{
    // 01:00 in a zone two hours east is 23:00 of the day before in universal time.
    TAstronomy a = At(CountOfDate(1987, 4, 11), 0, 51.5, 2);
    a.SetLocalTime(1.0 / 24);
    EXPECT_NEAR(double(a.UniversalTime()), 23.0 / 24 - 1, 1e-12);
    TAstronomy b = At(CountOfDate(1987, 4, 10), 0, 51.5);
    b.SetUniversalTime(23.0 / 24);
    EXPECT_NEAR(double(a.GreenwichSiderealTime()), double(b.GreenwichSiderealTime()), 1e-9);
}

// Meeus, example 22.a, 1987 April 10: nutation -3.788" and +9.443", true obliquity
// 23 26' 36.850"; the short series is good to about half an arcsecond.
TEST(AstronomyObject, NutationAndObliquityOfMeeusExample)
{
    TAstronomy a(CountOfDate(1987, 4, 10));
    EXPECT_NEAR(double(a.NutationInLongitude()) * 3600, -3.788, 0.5);
    EXPECT_NEAR(double(a.NutationInObliquity()) * 3600, 9.443, 0.5);
    EXPECT_NEAR(double(a.Obliquity()), 23 + 26 / 60.0 + 36.850 / 3600, 0.5 / 3600);
}

// Meeus, example 13.b: Venus seen from the US Naval Observatory on 1987 April 10 at 19:21 UT,
// azimuth 68.0337 from the south (248.0337 from the north), altitude 15.1249.
TEST(AstronomyObject, EquatorialToHorizonOfMeeusExample)
{
    TAstronomy a = At(CountOfDate(1987, 4, 10), -(77 + 3 / 60.0 + 56 / 3600.0), 38 + 55 / 60.0 + 17 / 3600.0);
    a.SetUniversalTime(19.35 / 24);
    CoordinatePair venus;
    MakeCoordPair(venus, (23 + 9 / 60.0 + 16.641 / 3600) * 15, -(6 + 43 / 60.0 + 11.61 / 3600));
    CoordinatePair horizon;
    a.ConvertCoordinates(csEquatorial, csHorizon, venus, horizon);
    EXPECT_EQ(horizon.system, csHorizon);
    // Meeus uses the apparent sidereal time, 0.24 s away from the mean.
    EXPECT_NEAR(double(horizon.first), 248.0337, 0.005);
    EXPECT_NEAR(double(horizon.second), 15.1249, 0.005);
}

TEST(AstronomyObject, CoordinateChainsCopyAndReturn)
{
    TAstronomy a = At(CountOfDate(2025, 6, 1), 10.75, 59.91, 1, 1);
    a.SetLocalTime(0.9);
    CoordinatePair in;
    MakeCoordPair(in, 123.4, -12.3);
    CoordinatePair out;
    a.ConvertCoordinates(csEquatorial, csEquatorial, in, out);
    EXPECT_EQ(out.first, in.first);
    EXPECT_EQ(out.second, in.second);
    EXPECT_EQ(out.system, csEquatorial);
    for (int other : {csHorizon, csEquatorial, csHourAngle, csGalactic}) {
        CoordinatePair there, back;
        a.ConvertCoordinates(csEcliptic, other, in, there);
        a.ConvertCoordinates(other, csEcliptic, there, back);
        EXPECT_NEAR(double(back.first), 123.4, 1e-5) << other;
        EXPECT_NEAR(double(back.second), -12.3, 1e-5) << other;
        EXPECT_EQ(back.system, csEcliptic);
    }
}

// The galactic north pole of B1950 lies at right ascension 192.25, declination 27.4.
TEST(AstronomyObject, GalacticPole)
{
    TAstronomy a(CountOfDate(2000, 1, 1));
    CoordinatePair pole, galactic;
    MakeCoordPair(pole, 192.25, 27.4);
    a.ConvertCoordinates(csEquatorial, csGalactic, pole, galactic);
    EXPECT_NEAR(double(galactic.second), 90, 0.01);
}

TEST(AstronomyObject, ConvertTimeToSiderealAndBackWithinASecond)
{
    struct Case {
        double eastLongitude, zone;
        int dst;
        double localTime;
    };
    for (const Case c : {Case{0, 0, 0, 0.25}, Case{-74.0, -5, 1, 0.01}, Case{151.2, 10, 0, 0.97},
                         Case{10.75, 1, 1, 0.5}, Case{-157.8, -10, 0, 0.75}}) {
        TAstronomy a = At(CountOfDate(2025, 3, 30), c.eastLongitude, 40, c.zone, c.dst);
        a.SetLocalTime(0.3);
        const TAstronomy before = a;
        const ConvertedTime s = a.ConvertTime(tkLocalCivil, tkLocalSidereal, c.localTime, false);
        const ConvertedTime back = a.ConvertTime(tkLocalSidereal, tkLocalCivil, s.value, false);
        EXPECT_NEAR(double(back.value), c.localTime, kSecondOfDay) << c.eastLongitude;
        EXPECT_EQ(back.text.size(), 8u);
        // The object itself is not changed.
        EXPECT_EQ(a.LocalCivilTime(), before.LocalCivilTime());
        EXPECT_EQ(a.LocalSiderealTime(), before.LocalSiderealTime());
    }
}

TEST(AstronomyObject, ConvertTimeWithTheDate)
{
    // 2 May 2025 23:00 in a zone one hour east is 22:00 universal time of the same day.
    TAstronomy a = At(CountOfDate(2000, 1, 1), 0, 51.5, 1);
    const ConvertedTime u = a.ConvertTime(tkLocalCivil, tkUniversal, CountOfDate(2025, 5, 2) + 23.0 / 24, true);
    EXPECT_NEAR(double(u.value), CountOfDate(2025, 5, 2) + 22.0 / 24, kSecondOfDay);
    EXPECT_EQ(u.text, "02/05/2025 22:00:00");
}

// Meeus, example 30.a: e = 0.1, M = 5 degrees gives E = 5.554589 degrees.
TEST(AstronomyObject, SolveKeplerOfMeeusExample)
{
    const KeplerSolution k = TAstronomy::SolveKepler(5 * kRad, 0.1L);
    EXPECT_NEAR(double(k.eccentricAnomaly / kRad), 5.554589, 1e-4);
    // tan(nu/2) = sqrt((1 + e)/(1 - e)) tan(E/2).
    EXPECT_NEAR(double(std::tan(k.trueAnomaly / 2)), std::sqrt(1.1 / 0.9) * std::tan(5.554589 * M_PI / 360), 1e-6);
}

// Meeus, example 25.b, 1992 October 13.0: the Sun's true geometric longitude 199.907372 (of
// date, VSOP87), radius vector 0.99760775 AU.
TEST(AstronomyObject, SunOfMeeusExample)
{
    TAstronomy a = At(CountOfDate(1992, 10, 13), 0, 0);
    a.SetUniversalTime(0);
    const SunPlace s = a.CalcSun();
    EXPECT_NEAR(double(s.longitude), 199.907372, 0.003);
    EXPECT_NEAR(double(s.distance), 0.99760775, 0.00002);
}

TEST(AstronomyObject, PlutoKeepsItsElementsButItsMeanLongitudeMoves)
{
    TAstronomy a(CountOfDate(1930, 2, 18));
    TAstronomy b(CountOfDate(2030, 2, 18));
    a.SetUniversalTime(0);
    b.SetUniversalTime(0);
    const TPlanetRec p = a.PlanetElements(7), q = b.PlanetElements(7);
    EXPECT_EQ(p.name, "PLUTO");
    EXPECT_EQ(p.perihelion, 224.017L);
    EXPECT_EQ(p.eccentricity, 0.25515L);
    EXPECT_EQ(p.inclination, 17.1329L);
    EXPECT_EQ(p.node, 110.191L);
    EXPECT_EQ(p.perihelion, q.perihelion);
    EXPECT_EQ(p.eccentricity, q.eccentricity);
    EXPECT_EQ(p.inclination, q.inclination);
    EXPECT_EQ(p.node, q.node);
    EXPECT_EQ(p.semiMajorAxis, q.semiMajorAxis);
    // 0.3980332167 revolutions per century of 36525 days.
    const double days = CountOfDate(2030, 2, 18) - CountOfDate(1930, 2, 18);
    const double moved =
        std::remainder(double(q.meanLongitude - p.meanLongitude) - 0.3980332167 * 360 * days / 36525, 360.0);
    EXPECT_NEAR(moved, 0, 1e-6);
    EXPECT_NEAR(double(p.dailyMotion), 0.3980332167 * 0.009856263, 1e-12);
}

TEST(AstronomyObject, RiseSetReportsAndZeros)
{
    struct Case {
        double latitude, declination;
        const char *text;
    };
    for (const Case c : {Case{60, 45, NeverSetsText}, Case{-60, -45, NeverSetsText}, Case{60, -45, NeverRisesText},
                         Case{80, 15, NeverSetsText}}) {
        TAstronomy a = At(CountOfDate(2025, 1, 1), 0, c.latitude);
        CoordinatePair eq;
        MakeCoordPair(eq, 100, c.declination);
        const RiseSetResult r = a.CalcRiseSet(eq, rsMars, 0);
        EXPECT_EQ(r.text, c.text) << c.latitude << " " << c.declination;
        EXPECT_EQ(r.rise, 0);
        EXPECT_EQ(r.transit, 0);
        EXPECT_EQ(r.set, 0);
        EXPECT_EQ(r.azimuthRise, 0);
        EXPECT_EQ(r.azimuthSet, 0);
    }
    // No location set: the cosine of the latitude is 0.
    TAstronomy none(CountOfDate(2025, 1, 1));
    CoordinatePair eq;
    MakeCoordPair(eq, 100, 10);
    EXPECT_EQ(none.CalcRiseSet(eq, rsVenus, 0).text, NoLatitudeText);
    const TPlanetLocRec loc = none.CalcPlanet(1);
    EXPECT_EQ(loc.rise, 0);
    EXPECT_EQ(loc.set, 0);
    EXPECT_EQ(loc.azimuthRise, 0);
    EXPECT_GT(loc.distance, 0.2);  // the place itself is still computed
}

// Neptune stood at declination +12.49 on 21 July 2092 (astronomy-engine): at 85 N it never sets.
TEST(AstronomyObject, CircumpolarPlanetGivesZeroTimes)
{
    TAstronomy a = At(CountOfDate(2092, 7, 21), 0, 85);
    a.SetLocalTime(0);
    const TPlanetLocRec loc = a.CalcPlanet(6);
    EXPECT_NEAR(double(loc.equatorial.second), 12.49, 0.1);
    EXPECT_EQ(a.CalcRiseSet({loc.equatorial.first * 15, loc.equatorial.second, csEquatorial}, rsNeptune, 0).text,
              NeverSetsText);
    for (long double v : {loc.rise, loc.transit, loc.set, loc.azimuthRise, loc.azimuthSet})
        EXPECT_EQ(v, 0);
}

TEST(AstronomyObject, RiseTransitSetStayInTheDayAndTheAzimuthsMirror)
{
    for (double latitude : {-54.8, -33.9, 0.0, 40.7, 59.9})
        for (int p = 0; p < PlanetCount; ++p)
            for (double day : {CountOfDate(1950, 3, 21), CountOfDate(2025, 6, 10), CountOfDate(2080, 8, 1)}) {
                TAstronomy a = At(day, 10, latitude);
                a.SetLocalTime(0);
                const TPlanetLocRec loc = a.CalcPlanet(p);
                for (long double v : {loc.rise, loc.transit, loc.set}) {
                    EXPECT_GE(v, 0);
                    EXPECT_LE(v, 1);
                }
                if (loc.azimuthRise != 0) {
                    EXPECT_NEAR(double(loc.azimuthSet), 360 - double(loc.azimuthRise), 1e-9);
                }
            }
}

TEST(AstronomyObject, SaturnAndUranusSwapTheirRiseSetKinds)
{
    EXPECT_EQ(RiseSetKindOfPlanet(4), rsSaturn);
    EXPECT_EQ(RiseSetKindOfPlanet(5), rsUranus);
    EXPECT_EQ(int(rsSaturn), 5);
    EXPECT_EQ(int(rsUranus), 4);
}

}  // namespace
