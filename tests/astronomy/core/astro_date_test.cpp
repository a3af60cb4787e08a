// Engine day counts, Julian Days and the Julian/Gregorian calendar switch of 15 October 1582.

#include "astronomy/core/moon_chi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace astronomy {
namespace {

// Returns the message so that one comparison checks both that the call raised and what it said.
// Exceptions of another type pass through and fail the test.
template <class F>
std::string ErrorOf(F &&f)
{
    try {
        f();
    } catch (const EConvertError &e) {
        return e.what();
    }
    return "no error";
}

TEST(AstroDate, KnownJulianDays)
{
    // Meeus, Astronomical Algorithms, chapter 7 (examples 7.a, 7.b and the table of 7.c).
    struct Case {
        std::uint16_t y, m, d;
        // The values end in .5 because a calendar date starts at midnight and a Julian Day at
        // noon. Halves are exact in binary, so the comparison below can be exact.
        long double jd;
    };
    const Case cases[] = {
        {2000, 1, 1, 2451544.5L},  {1957, 10, 4, 2436115.5L}, {333, 1, 27, 1842712.5L},   {1987, 1, 27, 2446822.5L},
        {1988, 6, 19, 2447331.5L}, {1900, 1, 1, 2415020.5L},  {1600, 1, 1, 2305447.5L},   {1600, 12, 31, 2305812.5L},
        {837, 4, 10, 2026871.5L},  {1582, 10, 4, 2299159.5L}, {1582, 10, 15, 2299160.5L}, {1899, 12, 30, 2415018.5L},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CalendarDateToJDDefault(c.y, c.m, c.d), c.jd) << c.y << "-" << c.m << "-" << c.d;
        std::uint16_t y = 0, m = 0, d = 0;
        // 0.4 of a day past midnight is still the same date: 2451544.9 is 09:36 on 1 January 2000.
        // The inverse must allow for the half-day offset and not just drop the fraction.
        JDToCalendarDateDefault(c.jd + 0.4L, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(AstroDate, DayCountsAndEpochs)
{
    // The count is in days from 30 December 1899, whose Julian Day is 2415018.5: 36526 + 2415018.5
    // = 2451544.5.
    EXPECT_EQ(EncodeAstroDate(2000, 1, 1), 36526.0);
    EXPECT_EQ(EncodeAstroDate(1999, 1, 1), 36161.0);
    EXPECT_EQ(EncodeAstroDate(1899, 12, 30), 0.0);
    EXPECT_EQ(Epoch2000, EncodeAstroDate(2000, 1, 1));
    EXPECT_EQ(Epoch1999, EncodeAstroDate(1999, 1, 1));
    EXPECT_EQ(DateTimeToJD(36526.0), 2451544.5L);
    EXPECT_EQ(JDToDateTime(2451545.0L), 36526.5);
    // The reform: 4 October 1582 (Julian) is followed by 15 October 1582 (Gregorian).
    EXPECT_EQ(EncodeAstroDate(1582, 10, 15) - EncodeAstroDate(1582, 10, 4), 1.0);
    EXPECT_TRUE(NegativeTimeAsMagnitude);
}

TEST(AstroDate, DecodeInvertsEncodeAcrossBothCalendars)
{
    struct Case {
        std::uint16_t y, m, d;
    };
    // 29 February 1500 exists only in the Julian calendar, so it shows that the early dates use
    // that one. Years 1 and 9999 are the ends of the accepted range, and 29 December 1899 has the
    // count -1.
    const Case cases[] = {{1500, 2, 29}, {1582, 10, 4}, {1582, 10, 15}, {1600, 2, 29},  {1, 1, 1},
                          {1753, 1, 1},  {2000, 2, 29}, {2150, 12, 31}, {9999, 12, 31}, {1899, 12, 29}};
    for (const Case &c : cases) {
        std::uint16_t y = 0, m = 0, d = 0;
        DecodeAstroDate(EncodeAstroDate(c.y, c.m, c.d), y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
    // A Julian Day begins at noon; the day count's midnight is what the date keys on.
    std::uint16_t y = 0, m = 0, d = 0;
    // 2451544.9 is day count 36526.4, so the date is already 1 January although the whole part of
    // the Julian Day changes only at noon.
    JDToGregorianCalendar(2451544.9L, y, m, d);
    EXPECT_EQ(y, 2000);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
    DecodeAstroDate(36526.999, y, m, d);
    EXPECT_EQ(d, 1);
    // The count is rounded down to -2, two days before 30 December. Cutting the fraction off would
    // give -1 and the 29th.
    DecodeAstroDate(-1.5, y, m, d);  // a negative count is still a date: 28 December 1899
    EXPECT_EQ(y, 1899);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 28);
}

TEST(AstroDate, InvalidDatesRaiseConversionErrors)
{
    // 5 and 14 October are the first and last of the ten dates the reform skipped, so both edges
    // of the gap are covered as well as its middle.
    EXPECT_EQ(ErrorOf([] { CalendarDateToJDDefault(1582, 10, 10); }), "Date invalid due to calendar change");
    EXPECT_EQ(ErrorOf([] { CalendarDateToJDDefault(1582, 10, 5); }), "Date invalid due to calendar change");
    EXPECT_EQ(ErrorOf([] { CalendarDateToJDDefault(1582, 10, 14); }), "Date invalid due to calendar change");
    // 1900 divides by 100 but not by 400, so it is a leap year in the Julian calendar and not in
    // the Gregorian; 2000 divides by 400 and is one in both.
    EXPECT_EQ(ErrorOf([] { GregorianCalendarToJD(1900, 2, 29); }), "Invalid day");
    EXPECT_EQ(ErrorOf([] { GregorianCalendarToJD(2000, 2, 29); }), "no error");
    EXPECT_EQ(ErrorOf([] { JulianCalendarToJD(1900, 2, 29); }), "no error");
    EXPECT_EQ(ErrorOf([] { JulianCalendarToJD(1900, 2, 30); }), "Invalid day");
    EXPECT_EQ(ErrorOf([] { JulianCalendarToJD(2001, 4, 31); }), "Invalid day");
    EXPECT_EQ(ErrorOf([] { JulianCalendarToJD(2001, 1, 0); }), "Invalid day");
    EXPECT_EQ(ErrorOf([] { JulianCalendarToJD(0, 1, 1); }), "Invalid year");
    EXPECT_EQ(ErrorOf([] { EncodeAstroDate(10000, 1, 1); }), "Invalid year");
    EXPECT_EQ(ErrorOf([] { JulianCalendarToJD(2000, 15, 1); }), "Invalid month");
    EXPECT_EQ(ErrorOf([] { JulianCalendarToJD(2000, 13, 1); }), "Invalid month");
    EXPECT_EQ(ErrorOf([] { JulianCalendarToJD(2000, 0, 1); }), "Invalid month");

    std::uint16_t y, m, d;
    EXPECT_EQ(ErrorOf([&] { JDToJulianCalendar(-1, y, m, d); }), "Negative julian dates not supported");
    // The sign has to be tested before the half day is added, since -0.01 + 0.5 is already
    // positive.
    EXPECT_EQ(ErrorOf([&] { JDToGregorianCalendar(-0.01L, y, m, d); }), "Negative julian dates not supported");
    // Comparisons with NaN are false, so a plain test for jd < 0 would let it through; it must be
    // refused like a negative day.
    EXPECT_EQ(ErrorOf([&] { JDToCalendarDateDefault(std::numeric_limits<long double>::quiet_NaN(), y, m, d); }),
              "Negative julian dates not supported");
    // The limit applies to the Julian Day and not to the count: -2415019 + 2415018.5 = -0.5.
    EXPECT_EQ(ErrorOf([&] { DecodeAstroDate(-2415019.0, y, m, d); }), "Negative julian dates not supported");
}

TEST(AstroDate, CustomSwitchDay)
{
    // Britain's switch: 2 September 1752 (Julian) was followed by 14 September 1752.
    const long double british = GregorianCalendarToJD(1752, 9, 14);
    // The last argument is the Julian Day of the first Gregorian date, and it decides which
    // calendar a date is read in. 2 September is read as Julian and 14 September as Gregorian,
    // which makes them neighbours.
    EXPECT_EQ(CalendarDateToJD(1752, 9, 2, british) + 1, CalendarDateToJD(1752, 9, 14, british));
    // 3 to 13 September are missing under this switch, although the default switch of 1582 would
    // accept them.
    EXPECT_THROW(CalendarDateToJD(1752, 9, 10, british), EConvertError);
    std::uint16_t y, m, d;
    // The day before the switch must be read in the Julian calendar; in the Gregorian it would be
    // the 13th.
    JDToCalendarDate(british, british - 1, y, m, d);
    EXPECT_EQ(d, 2);
}

}  // namespace
}  // namespace astronomy
