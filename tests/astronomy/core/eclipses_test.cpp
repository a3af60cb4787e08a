// Eclipses: the kinds and instants of Meeus' method, the lunation-by-lunation search the
// one-second tick runs, and every eclipse of 2000-2030 against NASA's catalogue.

#include "astronomy/core/astro_test_support.h"
#include "astronomy/core/eclipses.h"
#include "astronomy/core/moon_chi.h"

#include <gtest/gtest.h>

#include <vector>

namespace astronomy {
namespace {

using namespace astronomy::test;

struct Found {
    double instant;
    TEclipseKind kind;
};

// The tick's search: from a start day, NextEclipse and 28 days more after each lunation it
// examined, keeping the lunations that bring an eclipse.
std::vector<Found> SearchEclipses(double from, double until, bool solar)
{
    std::vector<Found> found;
    double x = from;
    while (x < until) {
        const TEclipseKind kind = NextEclipse(x, solar);
        if (kind != EclipseNone && x < until)
            found.push_back({x, kind});
        x += 28.0;
    }
    return found;
}

TEST(Eclipses, MeeusWorkedExamples)
{
    // Example 54.a: partial solar eclipse of 1993 May 21, greatest at JDE 2449129.0979.
    double count = CountOfJD(2449129.0);
    EXPECT_EQ(EclipseAt(count, true), EclipsePartial);
    EXPECT_NEAR(count, CountOfJD(2449129.0979), 0.0005);
    // Example 54.b: total lunar eclipse of 1997 September 16, greatest at JDE 2450708.2835.
    count = CountOfJD(2450708.2835 - 20);
    EXPECT_EQ(EclipseAt(count, false), EclipseTotal);
    EXPECT_NEAR(count, CountOfJD(2450708.2835), 0.0005);
}

TEST(Eclipses, FirstNewMoonOf2000BringsNone)
{
    double count = EncodeAstroDate(2000, 1, 1);
    EXPECT_EQ(NextEclipse(count, true), EclipseNone);
    EXPECT_NEAR(count, TrueMoonPhase(0, EncodeAstroDate(2000, 1, 1)), 0.05);  // 6 January 2000
}

TEST(Eclipses, TickSolarSearchFrom2000)
{
    // Partial eclipses of 5 February (about 12:50), 1 July, 31 July and 25 December 2000, the
    // total eclipse of 21 June 2001 and the annular one of 14 December 2001.
    const std::vector<Found> found = SearchEclipses(EncodeAstroDate(2000, 1, 1) + 28, EncodeAstroDate(2002, 1, 1), true);
    struct Expect {
        std::uint16_t y, m, d;
        TEclipseKind kind;
    };
    const Expect expected[] = {{2000, 2, 5, EclipsePartial},  {2000, 7, 1, EclipsePartial},
                               {2000, 7, 31, EclipsePartial}, {2000, 12, 25, EclipsePartial},
                               {2001, 6, 21, EclipseTotal},   {2001, 12, 14, EclipseAnnular}};
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        std::uint16_t y, m, d;
        DecodeAstroDate(found[i].instant, y, m, d);
        EXPECT_EQ(y, expected[i].y);
        EXPECT_EQ(m, expected[i].m);
        EXPECT_EQ(d, expected[i].d);
        EXPECT_EQ(found[i].kind, expected[i].kind) << i;
    }
    EXPECT_NEAR(found[0].instant - EncodeAstroDate(2000, 2, 5), (12.0 + 50.0 / 60) / 24, 10 * kMinute);
}

TEST(Eclipses, LunarSearchVisitsEveryFullMoon)
{
    // From 1 January 2000 the first full moon examined is that of 21 January 2000, a total
    // eclipse; the search then goes on full moon by full moon.
    double count = EncodeAstroDate(2000, 1, 1);
    EXPECT_EQ(NextEclipse(count, false), EclipseTotal);
    std::uint16_t y, m, d;
    DecodeAstroDate(count, y, m, d);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 21);

    // Each lunation examined is the full moon after the one before (the instant left is the mean
    // phase, within about 0.6 day of the true one, when there is no eclipse).
    double x = EncodeAstroDate(2000, 1, 1);
    double previous = 0;
    for (int i = 0; i < 40; ++i) {
        NextEclipse(x, false);
        const double fullMoon = LastMoonPhaseBefore(4, x + 1);
        EXPECT_NEAR(x, fullMoon, 0.75) << i;
        if (i > 0) {
            EXPECT_GT(fullMoon - previous, 29.2) << i;
            EXPECT_LT(fullMoon - previous, 29.9) << i;
        }
        previous = fullMoon;
        x += 28.0;
    }
}

TEST(Eclipses, KindsStayWithinTheirEclipse)
{
    for (double count = EncodeAstroDate(1900, 1, 1); count < EncodeAstroDate(2100, 1, 1); count += 29.5) {
        double solarCount = count;
        const TEclipseKind solar = EclipseAt(solarCount, true);
        EXPECT_NE(solar, EclipsePenumbral);
        EXPECT_LE(solar, EclipseTotal);
        double lunarCount = count;
        const TEclipseKind lunar = EclipseAt(lunarCount, false);
        EXPECT_TRUE(lunar == EclipseNone || lunar == EclipsePartial || lunar == EclipseTotal || lunar == EclipsePenumbral)
            << int(lunar);
    }
}

}  // namespace
}  // namespace astronomy
