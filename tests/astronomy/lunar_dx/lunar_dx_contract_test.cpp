// The library's contract as its callers rely on it: JD arithmetic, statuses and hour 88, the
// daylight-saving hour, the reals, NowTimes' modes and directions, the phase list's slots and
// texts, the seasons' local time and the distance between places.

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/rise_set_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace lunar_dx;
using namespace lunar_dx::test;

// ---- Dates ----------------------------------------------------------------------------------------

TEST(LunarDxDates, GregToJulGivesTheJulianDayWithTheTimeAsItsFraction)
{
    // Meeus, Astronomical Algorithms, examples 7.a and 7.b and the epochs.
    const struct {
        int month, year;
        double day, jd;
    } cases[] = {
        {1, 2000, 1.5, 2451545.0},   {10, 1957, 4.81, 2436116.31}, {1, 333, 27.5, 1842713.0},
        {10, 1582, 15.0, 2299160.5}, {10, 1582, 4.0, 2299159.5},   {12, 1899, 30.0, 2415018.5},
        {13, 2024, 1.0, 2460676.5},  // month 13 is January of the next year
    };
    for (const auto &c : cases) {
        double jd = 0.0;
        GregToJul(c.month, c.year, jd, c.day);
        EXPECT_NEAR(jd, c.jd, 1e-6) << c.year << "-" << c.month << "-" << c.day;
        int month = 0, year = 0;
        double day = 0.0;
        JulToGreg(c.jd, month, year, day);
        if (c.month <= 12) {
            EXPECT_EQ(month, c.month);
            EXPECT_EQ(year, c.year);
            EXPECT_NEAR(day, c.day, 1e-6);
        }
    }
}

TEST(LunarDxDates, DateDifferenceCountsFromTheFirstDateToTheSecond)
{
    std::int32_t days = 0;
    DateDifference(1, 1, 2000, 1, 3, 2000, days);
    EXPECT_EQ(days, 60);
    DateDifference(1, 3, 2000, 1, 1, 2000, days);
    EXPECT_EQ(days, -60);
    DateDifference(4, 10, 1582, 15, 10, 1582, days);  // the Gregorian reform: the next day
    EXPECT_EQ(days, 1);
    DateDifference(31, 12, 2025, 1, 1, 2026, days);
    EXPECT_EQ(days, 1);
}

// ---- Distances ------------------------------------------------------------------------------------

TEST(LunarDxDistances, EarthDistanceOnTheEllipsoidInEveryUnit)
{
    // Meeus, example 11.c: Paris (48 50'11" N, 2 20'14" E) to Washington (38 55'17" N, 77 03'56" W),
    // 6181.63 km.
    const double parisLat = 48 + 50 / 60.0 + 11 / 3600.0, parisLon = -(2 + 20 / 60.0 + 14 / 3600.0);
    const double washLat = 38 + 55 / 60.0 + 17 / 3600.0, washLon = 77 + 3 / 60.0 + 56 / 3600.0;
    double d = 0.0;
    EarthDistance(d, parisLat, parisLon, washLat, washLon, 1.0);
    EXPECT_NEAR(d, 6181.63, 0.05);
    EarthDistance(d, washLat, washLon, parisLat, parisLon, 0.0);
    EXPECT_NEAR(d, 6181.63 / 1.609344, 0.05);
    EarthDistance(d, parisLat, parisLon, washLat, washLon, 2.0);
    EXPECT_NEAR(d, 6181.63 / 6378.14, 1e-5);  // Earth radii of 6378.14 km
    EarthDistance(d, parisLat, parisLon, washLat, washLon, 3.0);
    EXPECT_NEAR(d, 6181.63 / 149597870.7, 0.05 / 149597870.7);

    EarthDistance(d, parisLat, parisLon, parisLat, parisLon, 1.0);
    EXPECT_EQ(d, 0.0);
    EarthDistance(d, 0.0, 0.0, 0.0, 180.0, 1.0);  // antipodes: half the equator
    EXPECT_NEAR(d, 3.14159265 * 6378.14, 0.5);
}

TEST(LunarDxDistances, AstroExtrasConvertKilometresAndTheSunsDistance)
{
    double r = 0.0;
    AstroExtras2(2, r, 384400.0);
    EXPECT_NEAR(r, 384400.0 / 6378.14, 1e-9);
    AstroExtras2(0, r, 1609.344);
    EXPECT_NEAR(r, 1000.0, 1e-9);
    AstroExtras2(1, r, 384400.0);
    EXPECT_EQ(r, 384400.0);
    // Perihelion 2025 (4 January, 0.98333 AU) and aphelion (3 July, 1.01664 AU).
    AstroExtras(3, r, 2460679.5);
    EXPECT_NEAR(r, 0.98333, 0.0001);
    AstroExtras(3, r, 2460859.5);
    EXPECT_NEAR(r, 1.01664, 0.0001);
}

// ---- RiseAndSet -------------------------------------------------------------------------------------

constexpr double kTromsoLat = 69.6492, kTromsoLon = -18.9553, kTromsoZone = 1.0;

TEST(LunarDxRiseAndSet, MidnightSunAndPolarNightHaveStatusAboveAndHour88)
{
    const RiseSetCall summer = CallRiseAndSet(BodySun, QDate(2025, 6, 21), kTromsoLat, kTromsoLon, kTromsoZone);
    EXPECT_EQ(summer.status, StatusNoRiseOrSet);
    EXPECT_EQ(summer.above, 1);
    EXPECT_EQ(summer.riseHour, NoEventHour);
    EXPECT_EQ(summer.setHour, NoEventHour);
    EXPECT_NEAR(summer.transit(), 11 * 60 + 46, 1.0);  // the transit is still given (11:46:01)

    const RiseSetCall winter = CallRiseAndSet(BodySun, QDate(2025, 12, 21), kTromsoLat, kTromsoLon, kTromsoZone);
    EXPECT_EQ(winter.status, StatusSunBelow);
    EXPECT_EQ(winter.above, 0);
    EXPECT_EQ(winter.riseHour, NoEventHour);
    EXPECT_EQ(winter.setHour, NoEventHour);
}

TEST(LunarDxRiseAndSet, SunRealsAtTheEquatorAtTheEquinox)
{
    // 20 March 2025 on the equator at Greenwich: the Sun rises due east and sets due west, its
    // declination is about 0, the hour angle of the horizon 90.833 degrees (cos H = sin -0.833).
    const RiseSetCall c = CallRiseAndSet(BodySun, QDate(2025, 3, 20), 0.0, 0.0, 0.0);
    ASSERT_EQ(c.status, StatusNormal);
    EXPECT_NEAR(c.real[1], 90.0, 0.5);
    EXPECT_NEAR(c.real[2], 270.0, 0.5);
    EXPECT_NEAR(c.real[3], 0.0, 0.3);
    EXPECT_NEAR(c.real[4], 90.833, 0.01);
    EXPECT_NEAR(c.real[5], 90.0, 0.4);       // altitude at transit
    EXPECT_NEAR(c.real[9], 148.9e6, 0.2e6);  // distance, km
    EXPECT_EQ(c.text, QStringLiteral("(Day Length: 12h 07m)"));
}

TEST(LunarDxRiseAndSet, WeekdayIsIgnored)
{
    const QDate date(2025, 8, 14);
    const RiseSetCall a = CallRiseAndSet(BodyMoon, date, 51.5, 0.1, 0.0, {}, 0);
    const RiseSetCall b = CallRiseAndSet(BodyMoon, date, 51.5, 0.1, 0.0, {}, 5);
    EXPECT_EQ(a.rise(), b.rise());
    EXPECT_EQ(a.set(), b.set());
    EXPECT_EQ(a.transit(), b.transit());
    EXPECT_EQ(a.status, b.status);
}

TEST(LunarDxRiseAndSet, DaylightSavingHourIsAddedOnTheDaysInForce)
{
    const int london = PlaceIndex("London");
    const RiseSetReference &ref = LoadRiseSetReference();
    const ReferencePlace &p = ref.places.at(static_cast<std::size_t>(london));
    const ReferenceDay &june = ref.days.at(static_cast<std::size_t>(london * 365 + 171));  // 21 June
    DstFlags summer;
    summer.inForce = 1;
    const RiseSetCall sun = CallRiseAndSet(BodySun, june.date, p.latitude, p.longitude, p.zone, summer);
    EXPECT_NEAR(sun.rise(), june.minutes[SunRise] + 60.0, 1.0);
    EXPECT_NEAR(sun.set(), june.minutes[SunSet] + 60.0, 1.0);

    // The start day: an event between 01:00 and 02:00 standard time is already in summer time
    // where the clocks change at 01:00 (the UK flag), not where they change at 02:00.
    for (const ReferenceDay &d : ref.days) {
        if (d.place != london || !d.has(MoonRise) || d.minutes[MoonRise] < 61.0 || d.minutes[MoonRise] > 119.0)
            continue;
        DstFlags start;
        start.inForce = 1;
        start.startDay = 1;
        start.ukFlag = 1;
        const RiseSetCall uk = CallRiseAndSet(BodyMoon, d.date, p.latitude, p.longitude, p.zone, start);
        start.ukFlag = 0;
        const RiseSetCall other = CallRiseAndSet(BodyMoon, d.date, p.latitude, p.longitude, p.zone, start);
        const auto riseOf = [](const RiseSetCall &c) {
            return c.status == StatusMoonSetFirst || c.status == StatusMoonSetAndTransitFirst ? c.set() : c.rise();
        };
        EXPECT_NEAR(riseOf(uk), d.minutes[MoonRise] + 60.0, 2.0) << d.dayOfYear;
        EXPECT_NEAR(riseOf(other), d.minutes[MoonRise], 2.0) << d.dayOfYear;
        return;
    }
    FAIL() << "no moonrise between 01:00 and 02:00 in the year";
}

TEST(LunarDxRiseAndSet, MoonStatusesAndPairsFollowTheDaysOrderOfEvents)
{
    const struct {
        const char *pattern;
        std::int32_t status;
        Column risePair, setPair;  // ColumnCount: hour 88
    } cases[] = {
        {"RTS", StatusNormal, MoonRise, MoonSet},
        {"RT", StatusNormal, MoonRise, ColumnCount},
        {"SRT", StatusMoonSetFirst, MoonSet, MoonRise},
        {"SR", StatusMoonSetFirst, MoonSet, MoonRise},
        {"TSR", StatusMoonSetAndTransitFirst, MoonSet, MoonRise},
        {"TS", StatusMoonSetAndTransitFirst, MoonSet, ColumnCount},
    };
    for (const auto &c : cases) {
        const ReferenceDay *d = MoonDayInOrder("London", c.pattern);
        ASSERT_NE(d, nullptr) << c.pattern;
        const RiseSetCall r = CallRiseAndSet(BodyMoon, *d);
        EXPECT_EQ(r.status, c.status) << c.pattern;
        EXPECT_EQ(r.rise(), RoundedMinute(d->minutes[c.risePair])) << c.pattern;
        if (c.setPair == ColumnCount)
            EXPECT_EQ(r.setHour, NoEventHour) << c.pattern;
        else
            EXPECT_EQ(r.set(), RoundedMinute(d->minutes[c.setPair])) << c.pattern;
        if (d->has(MoonTransit))
            EXPECT_EQ(r.transit(), RoundedMinute(d->minutes[MoonTransit])) << c.pattern;
        else
            EXPECT_EQ(r.transitHour, NoEventHour) << c.pattern;
        EXPECT_TRUE(r.text.isEmpty());
    }
}

// ---- NowTimes and the fraction ---------------------------------------------------------------------

TEST(LunarDxNowTimes, ModesFillOnlyTheirBody)
{
    const double sentinel = -999.0;
    double jd = 0.0;
    GregToJul(6, 2025, jd, 21.5);
    double v[10];
    std::fill(std::begin(v), std::end(v), sentinel);
    NowTimes(false, 0, v[0], jd, 51.5, 0.0, 0.0, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    EXPECT_NE(v[0], sentinel);
    EXPECT_NE(v[1], sentinel);
    EXPECT_NE(v[4], sentinel);
    EXPECT_NE(v[5], sentinel);
    for (int i : {2, 3, 6, 7, 8, 9})
        EXPECT_EQ(v[i], sentinel) << i;
    std::fill(std::begin(v), std::end(v), sentinel);
    NowTimes(false, 1, v[0], jd, 51.5, 0.0, 0.0, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    for (int i : {0, 1, 4, 5})
        EXPECT_EQ(v[i], sentinel) << i;
    for (int i : {2, 3, 6, 7, 8, 9})
        EXPECT_NE(v[i], sentinel) << i;
}

TEST(LunarDxNowTimes, SunAtTheEquinoxAndAtTheSolsticeTransit)
{
    // March equinox 2025: 20 March 09:01 UT; the JD is of the local clock, here zone 2 with
    // daylight saving, so 12:01.
    double jd = 0.0;
    GregToJul(3, 2025, jd, 20.0 + (12 + 1 / 60.0) / 24.0);
    double ra = 0, dec = 0, mra = 0, mdec = 0, alt = 0, az = 0, malt = 0, maz = 0, ill = 0, tilt = 0;
    NowTimes(true, 0, ra, jd, 0.0, 0.0, 2.0, dec, mra, mdec, alt, az, malt, maz, ill, tilt);
    EXPECT_NEAR(std::remainder(ra, 360.0), 0.0, 0.01);
    EXPECT_NEAR(dec, 0.0, 0.005);

    // London at the June solstice transit: altitude 90 - 51.5074 + 23.436, azimuth 180.
    const int london = PlaceIndex("London");
    const ReferenceDay &june = LoadRiseSetReference().days.at(static_cast<std::size_t>(london * 365 + 171));
    GregToJul(6, 2025, jd, 21.0 + june.minutes[SunTransit] / 1440.0);
    NowTimes(false, 3, ra, jd, 51.5074, 0.1278, 0.0, dec, mra, mdec, alt, az, malt, maz, ill, tilt);
    EXPECT_NEAR(alt, 90.0 - 51.5074 + 23.436, 0.02);
    EXPECT_NEAR(az, 180.0, 0.05);
    EXPECT_GE(mra, 0.0);
    EXPECT_LT(mra, 360.0);
}

TEST(LunarDxNowTimes, WaxingMoonAtTransitIsTurnedUprightInTheNorthAndOverInTheSouth)
{
    // First quarter of 6 January 2025 (23:56 UT): a day later the waxing Moon culminates in the
    // evening. Seen from the north its lit side faces right (the picture's own), from the south
    // left (the picture turned half over).
    const struct {
        const char *place;
        double expectedTilt;
    } cases[] = {{"London", 0.0}, {"Sydney", 180.0}};
    for (const auto &c : cases) {
        const int index = PlaceIndex(c.place);
        const ReferencePlace &p = LoadRiseSetReference().places.at(static_cast<std::size_t>(index));
        const ReferenceDay &d = LoadRiseSetReference().days.at(static_cast<std::size_t>(index * 365 + 7));
        ASSERT_TRUE(d.has(MoonTransit));
        double jd = 0.0;
        GregToJul(d.date.month(), d.date.year(), jd, d.date.day() + d.minutes[MoonTransit] / 1440.0);
        double ra = 0, dec = 0, mra = 0, mdec = 0, alt = 0, az = 0, malt = 0, maz = 0, ill = 0, tilt = -1;
        NowTimes(false, 3, ra, jd, p.latitude, p.longitude, p.zone, dec, mra, mdec, alt, az, malt, maz, ill, tilt);
        ASSERT_GE(tilt, 0.0);
        ASSERT_LT(tilt, 360.0);
        EXPECT_NEAR(std::remainder(tilt - c.expectedTilt, 360.0), 0.0, 35.0) << c.place;
        EXPECT_GT(ill, 55.0);
        EXPECT_LT(ill, 80.0);
        double later = 0.0, now = 0.0;
        CalcMoonsFraction(now, jd - p.zone / 24.0);
        CalcMoonsFraction(later, jd - p.zone / 24.0 + 0.1);
        EXPECT_GT(later, now) << "waxing";
    }
}

// ---- Phases and seasons ---------------------------------------------------------------------------

// The text of a slot as the contract gives it, from the slot's own hour and minute.
QString slotText(int hour, int minute, bool use24Hour)
{
    const QString mm = QString::number(minute).rightJustified(2, QLatin1Char('0'));
    if (use24Hour)
        return QString::number(hour).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + mm;
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(h12).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + mm +
           (hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
}

TEST(LunarDxPhases, SlotsTextsAndTheFirstPhaseAfterTheMonth)
{
    // September 2025 at zone 0 (reference): full moon 7th 18:09, last quarter 14th 10:33, new
    // moon 21st 19:54, first quarter 29th 23:54; then the full moon of 7 October 03:48.
    std::array<std::int32_t, 7> day{}, type{}, hour{}, minute{};
    std::array<QString, 7> texts;
    day[5] = 77;  // a slot the month does not fill keeps its value
    std::int32_t count = 0, nextDay = 0, nextMonth = 0, nextYear = 0;
    for (bool use24Hour : {true, false}) {
        CalcNextMoonPhases(0, 9, 2025, 0, 0.0, false, 0, use24Hour, day, type, hour, minute, count, nextDay, nextMonth,
                           nextYear, texts);
        ASSERT_EQ(count, 4);
        const int expectedDay[] = {7, 14, 21, 29, 7};
        const int expectedType[] = {2, 3, 0, 1, 2};
        for (int i : {1, 2, 3, 4, 6}) {
            EXPECT_EQ(day[i], expectedDay[i == 6 ? 4 : i - 1]) << i;
            EXPECT_EQ(type[i], expectedType[i == 6 ? 4 : i - 1]) << i;
            EXPECT_EQ(texts[i], slotText(hour[i], minute[i], use24Hour)) << i;
        }
        EXPECT_EQ(day[5], 77);
        EXPECT_EQ(nextDay, 7);
        EXPECT_EQ(nextMonth, 10);
        EXPECT_EQ(nextYear, 2025);
        EXPECT_EQ(hour[1], 18);
        EXPECT_EQ(hour[4], 23);  // hours stay on the 24-hour clock
    }
    EXPECT_EQ(texts[1].right(3), QStringLiteral(" pm"));
    EXPECT_EQ(texts[2].right(3), QStringLiteral(" am"));
    EXPECT_EQ(texts[1].size(), 8);

    // December: the next phase lies in January of the next year; at zone 1 the first quarter of
    // 29 September 23:54 UT falls on 30 September, just after midnight.
    CalcNextMoonPhases(0, 12, 2025, 0, 0.0, false, 0, true, day, type, hour, minute, count, nextDay, nextMonth,
                       nextYear, texts);
    EXPECT_EQ(nextDay, 3);
    EXPECT_EQ(nextMonth, 1);
    EXPECT_EQ(nextYear, 2026);
    CalcNextMoonPhases(0, 9, 2025, 0, 1.0, false, 0, true, day, type, hour, minute, count, nextDay, nextMonth, nextYear,
                       texts);
    EXPECT_EQ(day[count], 30);
    EXPECT_EQ(hour[count], 0);
}

TEST(LunarDxSeasons, LocalTimeFollowsTheZoneAndTheAlwaysOnDaylightSaving)
{
    // June solstice 2025: 21 June 02:42 UT.
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    FirstEquinox(2025, 1, 0, 0.0, 0, false, 0, day, month, year, hour, minute);
    EXPECT_EQ(day, 21);
    EXPECT_EQ(month, 6);
    EXPECT_EQ(hour, 2);
    EXPECT_NEAR(minute, 42, 1);
    FirstEquinox(2025, 1, 0, -5.0, 0, false, 0, day, month, year, hour, minute);
    EXPECT_EQ(day, 20);
    EXPECT_EQ(hour, 21);
    FirstEquinox(2025, 1, 0, -5.0, 0, false, 1, day, month, year, hour, minute);
    EXPECT_EQ(hour, 22);
    FirstEquinox(2025, 1, 0, -5.0, 0, false, 2, day, month, year, hour, minute);
    EXPECT_EQ(hour, 21);
}

}  // namespace
