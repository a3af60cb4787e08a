// Moon phases, the last/next phase searches the Chinese calendar relies on, perigee and apogee,
// perihelion and aphelion.

#include "astronomy/core/moon_chi.h"
#include "astronomy/core/moon_chi_tables.h"

#include "astronomy/core/astro_test_support.h"
#include "support/fixture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace astronomy {
namespace {

using namespace astronomy::test;

TEST(MoonPhases, CorrectionTablesHaveThePublishedTerms)
{
    // Meeus, chapter 49: 25 terms per phase, led by -0.40720 sin M' (new), -0.40614 sin M' (full),
    // -0.62801 sin M' (quarters); chapter 50: 60 perigee terms from -1.6769 sin 2D to
    // -0.0004 sin(D - M), 32 apogee terms from +0.4392 sin 2D to -0.0003 sin(D - M).
    EXPECT_EQ(std::size(moon_tables::kNewMoon), 25u);
    EXPECT_DOUBLE_EQ(static_cast<double>(moon_tables::kNewMoon[0].coefficient), -0.40720);
    EXPECT_DOUBLE_EQ(static_cast<double>(moon_tables::kFullMoon[0].coefficient), -0.40614);
    EXPECT_DOUBLE_EQ(static_cast<double>(moon_tables::kFullMoon[1].coefficient), 0.17302);
    EXPECT_EQ(moon_tables::kFullMoon[1].ePower, 1);  // E sin M
    EXPECT_EQ(moon_tables::kNewMoon[6].ePower, 2);   // E^2 sin 2M
    EXPECT_DOUBLE_EQ(static_cast<double>(moon_tables::kQuarter[0].coefficient), -0.62801);
    EXPECT_DOUBLE_EQ(static_cast<double>(moon_tables::kQuarter[2].coefficient), -0.01183);
    EXPECT_EQ(moon_tables::kPerigee[0].coefficient, -16769);
    EXPECT_EQ(moon_tables::kPerigee[0].D, 2);
    EXPECT_EQ(moon_tables::kPerigee[59].coefficient, -4);
    EXPECT_EQ(moon_tables::kPerigee[59].D, 1);
    EXPECT_EQ(moon_tables::kPerigee[59].M, -1);
    EXPECT_EQ(moon_tables::kApogee[0].coefficient, 4392);
    EXPECT_EQ(moon_tables::kApogee[31].coefficient, -3);
    // The rates sit on 2D - M and M (and 4D - M for the perigee) only.
    int perigeeRates = 0, apogeeRates = 0;
    for (const auto &t : moon_tables::kPerigee)
        perigeeRates += t.rate != 0;
    for (const auto &t : moon_tables::kApogee)
        apogeeRates += t.rate != 0;
    EXPECT_EQ(perigeeRates, 3);
    EXPECT_EQ(apogeeRates, 2);
    // Tables 47.A and 47.B: 60 rows each, led by 6288774 sin M' / -20905355 cos M' and 5128122 sin F.
    EXPECT_EQ(moon_tables::kLongitudeDistance[0].sigmaL, 6288774);
    EXPECT_EQ(moon_tables::kLongitudeDistance[0].sigmaR, -20905355);
    EXPECT_EQ(moon_tables::kLongitudeDistance[59].sigmaR, 8752);
    EXPECT_EQ(moon_tables::kLatitude[0].sigmaB, 5128122);
    EXPECT_EQ(moon_tables::kLatitude[59].sigmaB, 107);
}

TEST(MoonPhases, MeeusWorkedExamples)
{
    // Example 49.a: new moon of 1977 February, JDE 2443192.65118.
    EXPECT_NEAR(TrueMoonPhase(0, CountOfJD(2443192.5)), CountOfJD(2443192.65118), 0.5 * kMinute);
    // Example 49.b: first last quarter of 2044, JDE 2467636.49186 (the count picks its lunation,
    // k = 544, when it lies before the mean phase).
    EXPECT_NEAR(TrueMoonPhase(6, CountOfJD(2467616.0)), CountOfJD(2467636.49186), 0.5 * kMinute);
    // 1 January 2000 picks the new moon of 6 January 2000, about 18:14 (JDE 2451550.26).
    const double newMoon = TrueMoonPhase(0, 36526);
    EXPECT_NEAR(newMoon, CountOfJD(2451550.26), 0.005);
    EXPECT_NEAR(newMoon - 36531.0, (18.0 + 14.0 / 60) / 24.0, 1.5 * kMinute);
}

TEST(MoonPhases, InvalidPhases)
{
    EXPECT_EQ(MoonPhaseInstant(8, 36526), 0.0);
    EXPECT_EQ(MoonPhaseInstant(200, 36526), 0.0);
    const auto message = [](auto &&f) -> std::string {
        try {
            f();
        } catch (const E_OutOfAlgorithmRange &e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([] { TrueMoonPhase(1, 36526); }), "Invalid TMoonPhase");
    EXPECT_EQ(message([] { TrueMoonPhase(8, 36526); }), "Invalid TMoonPhase");
    EXPECT_EQ(message([] { NextMoonPhaseAfter(8, 36526); }), "No TDateTime possible");
    EXPECT_EQ(message([] { LastMoonPhaseBefore(8, 36526); }), "No TDateTime possible");
}

TEST(MoonPhases, OddPhasesAreWhereTheAgeIsThatFractionOfALunation)
{
    for (TMoonPhase phase : {1, 3, 5, 7}) {
        const double t = NextMoonPhaseAfter(phase, 36526);
        EXPECT_GE(t, 36526.0);
        EXPECT_LT(t, 36526.0 + SynodicMonth + 1);
        EXPECT_NEAR(static_cast<double>(MoonAgeDays(t)), phase * 29.530589 / 8, 1e-6) << int(phase);
    }
}

TEST(MoonPhases, SearchesReturnAnInstantExactlyAtTheCount)
{
    // The Chinese calendar asks for the new moons around a day; a count that is itself a new
    // moon's instant is that new moon for both searches.
    for (TMoonPhase phase : {0, 2, 4, 6}) {
        for (double start : {36526.0, 40000.0, 47000.3, 10000.0}) {
            const double t = NextMoonPhaseAfter(phase, start);
            EXPECT_EQ(NextMoonPhaseAfter(phase, t), t) << int(phase) << " " << start;
            EXPECT_EQ(LastMoonPhaseBefore(phase, t), t) << int(phase) << " " << start;
            EXPECT_GT(NextMoonPhaseAfter(phase, t + 1e-6), t);
            EXPECT_LT(LastMoonPhaseBefore(phase, t - 1e-6), t);
        }
    }
}

TEST(MoonPhases, SearchesBracketTheCountWithConsecutiveInstants)
{
    for (TMoonPhase phase : {0, 2, 4, 6}) {
        for (double count = 36526.0; count < 36526.0 + 400; count += 1.3) {
            const double last = LastMoonPhaseBefore(phase, count);
            const double next = NextMoonPhaseAfter(phase, count);
            EXPECT_LE(last, count);
            EXPECT_GE(next, count);
            // One lunation apart (29.27 .. 29.84 days), or the same instant.
            const double gap = next - last;
            EXPECT_TRUE(gap == 0.0 || (gap > 29.2 && gap < 29.9)) << int(phase) << " at " << count << ": " << gap;
        }
    }
}

// Walks the rows of one kind of a (kind, jd_tt, tt, ...) fixture, searching on from each instant
// found, and returns the largest difference in minutes.
template <class Next>
double WalkFixture(const std::vector<std::vector<std::string>> &rows, int kind, Next next, double toleranceMinutes)
{
    double x = EncodeAstroDate(2000, 1, 1);
    double worst = 0;
    int matched = 0;
    for (const auto &row : rows) {
        if (std::stoi(row[0]) != kind)
            continue;
        const double expected = CountOfJD(std::stod(row[1]));
        const double t = next(x);
        EXPECT_NEAR(t, expected, toleranceMinutes * kMinute) << kind << " " << row[2];
        worst = std::max(worst, std::fabs(t - expected));
        x = t + 1.0;
        ++matched;
    }
    EXPECT_GT(matched, 370);
    return worst * 1440;
}

TEST(MoonPhases, NewAndFullMoons2000To2030AgreeWithAnIndependentEphemeris)
{
    // Reference: astronomy-engine (tools/astronomy_reference), instants in Terrestrial Time, the
    // scale the phase formulas are written for. Searching on from each instant must meet every
    // one in turn, each within 2 minutes.
    const auto rows = testsupport::FixtureRows("astronomy/moon_phases_2000_2030.csv");
    ASSERT_EQ(rows.size(), 767u);
    const auto next = [](TMoonPhase phase) { return [phase](double x) { return NextMoonPhaseAfter(phase, x); }; };
    RecordProperty("worst_new_moon_minutes", std::to_string(WalkFixture(rows, 0, next(0), 2)));
    RecordProperty("worst_full_moon_minutes", std::to_string(WalkFixture(rows, 4, next(4), 2)));
}

TEST(Apsides, MeeusExample50a)
{
    // Apogee of 1988 October 7, JDE 2447442.3543.
    EXPECT_NEAR(NextApogee(CountOfJD(2447435.5)), CountOfJD(2447442.3543), 2 * kMinute);
    EXPECT_NEAR(PerigeeApogeeAt(1, CountOfJD(2447442.3543 - 14)), CountOfJD(2447442.3543), 2 * kMinute);
}

TEST(Apsides, PerigeesAndApogees2000To2030AgreeWithAnIndependentEphemeris)
{
    // Reference: astronomy-engine's instants of least and greatest distance (TT). Meeus gives the
    // method's errors as at most about half an hour for the perigee, a few minutes for the apogee.
    const auto rows = testsupport::FixtureRows("astronomy/moon_apsides_2000_2030.csv");
    ASSERT_EQ(rows.size(), 822u);
    RecordProperty("worst_perigee_minutes", std::to_string(WalkFixture(rows, 0, &NextPerigee, 35)));
    RecordProperty("worst_apogee_minutes", std::to_string(WalkFixture(rows, 1, &NextApogee, 6)));
}

TEST(Apsides, NextPassageIsTheFirstAtOrAfterTheCount)
{
    // The 28-day search step is longer than an anomalistic month; every count must still get the
    // very next perigee and apogee.
    for (double count = 36526.0; count < 36526.0 + 2 * 365.25; count += 0.1) {
        const double perigee = NextPerigee(count);
        const double apogee = NextApogee(count);
        EXPECT_GE(perigee, count);
        EXPECT_LT(perigee - count, 30.0) << count;
        EXPECT_GE(apogee, count);
        EXPECT_LT(apogee - count, 30.0) << count;
    }
    // A count exactly at a perigee returns it.
    const double p = NextPerigee(40000.0);
    EXPECT_EQ(NextPerigee(p), p);
}

TEST(Apsides, PerihelionEarlyJanuaryAphelionEarlyJuly)
{
    for (std::uint16_t year = 1990; year <= 2030; ++year) {
        std::uint16_t y, m, d;
        DecodeAstroDate(NextPerihelion(EncodeAstroDate(year, 1, 1)), y, m, d);
        EXPECT_EQ(m, 1) << year;
        EXPECT_LE(d, 5) << year;
        EXPECT_EQ(y, year);
        DecodeAstroDate(NextAphelion(EncodeAstroDate(year, 1, 1)), y, m, d);
        EXPECT_EQ(y, year);
        EXPECT_EQ(m, 7) << year;
        EXPECT_LE(d, 7) << year;
    }
    // From 10 January the next perihelion is the next year's.
    std::uint16_t y, m, d;
    DecodeAstroDate(NextPerihelion(EncodeAstroDate(2024, 1, 10)), y, m, d);
    EXPECT_EQ(y, 2025);
    EXPECT_EQ(m, 1);
}

}  // namespace
}  // namespace astronomy
