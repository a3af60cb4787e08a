// Eclipses: the kinds and instants of Meeus' method, the lunation-by-lunation search the
// one-second tick runs, and every eclipse of 2000-2030 against NASA's catalogue.

#include "astronomy/core/astro_test_support.h"
#include "astronomy/core/eclipses.h"
#include "astronomy/core/moon_chi.h"
#include "support/fixture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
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
    const std::vector<Found> found =
        SearchEclipses(EncodeAstroDate(2000, 1, 1) + 28, EncodeAstroDate(2002, 1, 1), true);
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

// The kind NASA's catalogue gives, in the engine's codes: for the Sun P partial, A annular,
// H hybrid, T total, a "+" or "-" after A or T a non-central eclipse; for the Moon N penumbral,
// P partial, T total.
TEclipseKind CatalogueKind(const std::string &type, bool solar)
{
    if (!solar)
        return type[0] == 'N' ? EclipsePenumbral : type[0] == 'P' ? EclipsePartial : EclipseTotal;
    if (type[0] == 'P')
        return EclipsePartial;
    if (type.size() > 1 && (type[1] == '+' || type[1] == '-'))
        return EclipseNonCentral;
    return type[0] == 'A' ? EclipseAnnular : type[0] == 'H' ? EclipseAnnularTotal : EclipseTotal;
}

// Day count of a catalogue row: date "yyyy-mm-dd" and time "hh:mm[:ss]".
double CatalogueInstant(const std::string &date, const std::string &time)
{
    const auto field = [](const std::string &s, std::size_t at, std::size_t n) { return std::stoi(s.substr(at, n)); };
    double seconds = field(time, 0, 2) * 3600.0 + field(time, 3, 2) * 60.0;
    if (time.size() >= 8)
        seconds += field(time, 6, 2);
    return EncodeAstroDate(field(date, 0, 4), field(date, 5, 2), field(date, 8, 2)) + seconds / 86400.0;
}

void CheckAgainstCatalogue(const std::string &fixture, std::size_t expectedRows, bool solar)
{
    const auto rows = testsupport::FixtureRows("astronomy/" + fixture);
    ASSERT_EQ(rows.size(), expectedRows);
    const std::vector<Found> found = SearchEclipses(EncodeAstroDate(2000, 1, 1), EncodeAstroDate(2031, 1, 1), solar);
    ASSERT_EQ(found.size(), rows.size());
    double worst = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double expected = CatalogueInstant(rows[i][0], rows[i][1]);
        worst = std::max(worst, std::fabs(found[i].instant - expected));
        // Greatest eclipse within 5 minutes (the method's own accuracy is a few minutes; the
        // lunar catalogue gives UT to the minute, about a minute behind the dynamical scale).
        EXPECT_NEAR(found[i].instant, expected, 5 * kMinute) << rows[i][0];
        std::uint16_t y, m, d;
        DecodeAstroDate(found[i].instant, y, m, d);
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, d);
        EXPECT_EQ(date, rows[i][0]);
        EXPECT_EQ(found[i].kind, CatalogueKind(rows[i][2], solar)) << rows[i][0] << " " << rows[i][2];
    }
    ::testing::Test::RecordProperty("worst_minutes", std::to_string(worst * 1440));
}

TEST(Eclipses, EverySolarEclipse2000To2030AsInNasasCatalogue)
{
    CheckAgainstCatalogue("nasa_solar_eclipses_2000_2030.csv", 70, true);
}

TEST(Eclipses, EveryLunarEclipse2000To2030AsInNasasCatalogue)
{
    CheckAgainstCatalogue("nasa_lunar_eclipses_2000_2030.csv", 72, false);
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
        EXPECT_TRUE(lunar == EclipseNone || lunar == EclipsePartial || lunar == EclipseTotal ||
                    lunar == EclipsePenumbral)
            << int(lunar);
    }
}

}  // namespace
}  // namespace astronomy
