/*
 * Checks the year arithmetic behind the month view: leap years, weekdays, grid layouts, week
 * numbers, Easter and the feasts tied to it, Advent, Roman years and star signs. Expected values
 * come from short hand-written tables, from Qt's calendars or from fixture files with one year per
 * line. WeekdayOfNewYear is the anchor of most tests: its result, counted from Monday as 0, is
 * passed on to the functions that work out later weekdays. JulianMode and Reform1752 are shared
 * state that changes the leap rule and New Year weekdays, so a test that needs them set holds a
 * ModeBytes object, and the others expect both to be 0.
 */
#include "calendar/core/microca3.h"

#include "support/fixture_files.h"

#include <QCalendar>
#include <QDate>

#include <gtest/gtest.h>

namespace calendar {
namespace {

// Sets the two mode bytes for one test and puts the main calendar's mode back afterwards.
class ModeBytes {
public:
    // The bytes stay set for as long as the object lives, so it must be a named local variable: a
    // temporary would put them back before the next statement.
    ModeBytes(int julianMode, int reform1752)
    {
        JulianMode = static_cast<std::uint8_t>(julianMode);
        Reform1752 = static_cast<std::uint8_t>(reform1752);
    }
    // Runs too when a failed ASSERT returns early, so one failing case cannot leave Julian rules
    // on for later tests. It writes zeros rather than the earlier values, so an inner ModeBytes
    // would also end the mode of an outer one.
    ~ModeBytes()
    {
        JulianMode = 0;
        Reform1752 = 0;
    }
};

// Monday = 0 from Qt's 1 = Monday .. 7 = Sunday.
int Weekday(const QDate &date) { return date.dayOfWeek() - 1; }

TEST(LeapRule, FollowsTheModeBytes)
{
    struct Case {
        int julianMode, reform1752, year;
        bool leap;
    };
    // The year 1700 shows the modes apart. With {1, 0} the Julian rule has ended after 1582, so
    // 1700 is a common year; with {1, 1} it runs through 1752 and 1700 is a leap year. {0, 1}
    // gives a common year again: the second byte has no effect on 1700 unless the first is set.
    const Case cases[] = {
        {0, 0, 1900, false}, {0, 0, 2000, true},  {0, 0, 2024, true},  {0, 0, 2023, false},
        {1, 0, 1500, true},  {1, 0, 1700, false}, {1, 0, 1600, true},  {1, 0, 1582, false},
        {1, 1, 1700, true},  {1, 1, 1500, true},  {1, 1, 1751, false}, {0, 1, 1700, false},
    };
    for (const Case &c : cases) {
        ModeBytes mode(c.julianMode, c.reform1752);
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.julianMode << c.reform1752 << " " << c.year;
        // February's length has to follow the same rule in the same mode, so it is checked while
        // the bytes are still set.
        EXPECT_EQ(DaysInMonth(2, c.year), c.leap ? 29 : 28) << c.year;
    }
}

TEST(WeekdayOfNewYear, AnchorsAndModes)
{
    struct Case {
        int julianMode, reform1752, year, weekday;
    };
    // The changeover shows in {1, 0}: 1582 starts on Monday (0), and with ten days dropped the
    // next New Year comes 355 days later, which is 50 weeks and 5 days, so 1583 starts on Saturday
    // (5). The year 1989 checks counting backwards past Monday: 365 days before Monday 1 January
    // 1990 is a Sunday (6).
    const Case cases[] = {
        {0, 0, 1753, 0}, {0, 0, 1990, 0}, {0, 0, 2000, 5}, {0, 0, 2150, 3}, {0, 0, 1989, 6},
        {1, 1, 1, 5},    {1, 1, 1752, 2}, {1, 0, 1582, 0}, {1, 0, 1583, 5}, {1, 0, 1, 5},
    };
    for (const Case &c : cases) {
        ModeBytes mode(c.julianMode, c.reform1752);
        EXPECT_EQ(WeekdayOfNewYear(c.year), c.weekday) << c.julianMode << c.reform1752 << " " << c.year;
    }
}

// Qt's calendars are the reference: the proleptic Gregorian calendar for the main view and the
// Julian calendar for the Julian view's years before its changeover.
TEST(WeekdaysAndMonthLengths, MatchQtCalendarsOverEveryMode)
{
    const QCalendar julian(QCalendar::System::Julian);
    const QCalendar gregorian(QCalendar::System::Gregorian);
    struct Range {
        int julianMode, reform1752, from, to;
        int lastJulianYear;  // years up to this one follow the Julian calendar
    };
    // The second range covers both sides of its changeover, Julian to 1582 and Gregorian from
    // 1583, while the third is Julian throughout. A lastJulianYear of 0 lies below each year of
    // the first range, which therefore uses the Gregorian calendar alone.
    const Range ranges[] = {
        {0, 0, 1583, 2150, 0},
        {1, 0, 1, 1752, 1582},
        {1, 1, 1, 1752, 1752},
    };
    for (const Range &r : ranges) {
        ModeBytes mode(r.julianMode, r.reform1752);
        for (int year = r.from; year <= r.to; ++year) {
            const QCalendar &cal = year <= r.lastJulianYear ? julian : gregorian;
            const int newYear = WeekdayOfNewYear(year);
            // The New Year weekday is an input to the month starts below, so a wrong one stops the
            // test here instead of showing up as a wrong month.
            ASSERT_EQ(newYear, Weekday(QDate(year, 1, 1, cal))) << year;
            for (int month = 1; month <= 12; ++month) {
                // A QDate holds a day number whatever calendar it was built from, so Weekday is
                // right for a Julian first of the month too.
                const QDate first(year, month, 1, cal);
                ASSERT_EQ(DaysInMonth(month, year), cal.daysInMonth(month, year)) << year << "-" << month;
                ASSERT_EQ(WeekdayOfMonthStart(month, year, newYear), Weekday(first)) << year << "-" << month;
            }
            // The number of 31 December is the length of the year. The changeover years count in
            // full here, 365 days for 1582 and 366 for 1752: the days dropped at the reform are
            // not taken off.
            ASSERT_EQ(DayOfYear(31, 12, year), cal.daysInYear(year)) << year;
        }
    }
}

TEST(DayOfYear, CountsAndDaysLeft)
{
    EXPECT_EQ(DayOfYear(1, 1, 2023), 1);
    // The day comes before the month in the arguments. 1 March 2024 is 31 + 29 + 1 = 61.
    EXPECT_EQ(DayOfYear(1, 3, 2024), 61);
    EXPECT_EQ(DayOfYear(31, 12, 2024), 366);
    // The day asked about is not counted as left, so the last day of a year gives 0 and 1 January
    // gives the length less one.
    EXPECT_EQ(DaysLeftInYear(365, 2023), 0);
    EXPECT_EQ(DaysLeftInYear(366, 2024), 0);
    EXPECT_EQ(DaysLeftInYear(1, 2024), 365);
    EXPECT_EQ(DaysLeftInYear(1, 2023), 364);
}

TEST(DateOfDayOfYear, RoundTripsEveryDayAgainstQt)
{
    // One common year, one ordinary leap year, and two century years that differ: 1900 has no 29
    // February, 2000 has one.
    for (int year : {2023, 2024, 1900, 2000}) {
        const int newYear = WeekdayOfNewYear(year);
        for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
            // The weekday is reckoned from New Year's: day 61 of 2024 is 60 days after a Monday, 8
            // weeks and 4 days, hence Friday (4).
            const DateInYear d = DateOfDayOfYear(date.dayOfYear(), newYear, year);
            ASSERT_EQ(d.Month, date.month()) << date.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(d.Day, date.day());
            ASSERT_EQ(d.Weekday, Weekday(date));
            // Going back through DayOfYear proves the two functions are inverses, not just that
            // each agrees with Qt somewhere.
            ASSERT_EQ(DayOfYear(d.Day, d.Month, year), date.dayOfYear());
        }
    }
}

TEST(MonthLayout, September2024BothWeekStarts)
{
    const MonthLayoutInfo monday = MonthLayout(9, 2024, false);
    EXPECT_EQ(monday.NewYearWeekday, 0);
    EXPECT_EQ(monday.FirstWeekday, 6);
    EXPECT_EQ(monday.DaysInMonth, 30);
    EXPECT_EQ(monday.PrevMonthDays, 31);
    EXPECT_EQ(monday.FirstShownDay, 26);  // six days of August before Sunday the 1st

    const MonthLayoutInfo sunday = MonthLayout(9, 2024, true);
    // With Sunday first, the 1st would fall in the first column and leave no tail, so a full row
    // of seven days goes before it: 31 - 7 + 1 = 25.
    EXPECT_EQ(sunday.FirstShownDay, 25);  // a whole row of August, the month on row 2
    // A Sunday-first grid starts one day before the Monday-first one, so each row keeps the same
    // Monday and with it the same week number.
    EXPECT_EQ(sunday.Weeks, monday.Weeks);
}

TEST(PrevMonthTail, JanuaryLooksAtDecemberOfTheYearBefore)
{
    // 1 January 2025 is a Wednesday (2).
    const PrevMonthTailInfo monday = PrevMonthTail(1, 2025, 2, false);
    EXPECT_EQ(monday.PrevMonthDays, 31);
    // Two days come before a Wednesday in a Monday-first row: 31 - 2 + 1 = 30.
    EXPECT_EQ(monday.FirstShownDay, 30);
    // 1 March 2024 is a Friday: February of a leap year.
    const PrevMonthTailInfo march = PrevMonthTail(3, 2024, 4, true);
    EXPECT_EQ(march.PrevMonthDays, 29);
    // In a Sunday-first row five days come before Friday, so the tail starts at 29 - 5 + 1 = 25.
    EXPECT_EQ(march.FirstShownDay, 25);
}

TEST(GridWeeks, YearBoundaryRows)
{
    struct Case {
        int year, month;
        std::array<int, 6> weeks;
    };
    // An ISO week belongs to the year that holds its Thursday. The row from 28 December 2009 to 3
    // January 2010 has its Thursday on 31 December, so January 2010 opens with week 53.
    const Case cases[] = {
        {2010, 1, {53, 1, 2, 3, 4, 5}},  // first row is the last week of 2009
        {2012, 1, {52, 1, 2, 3, 4, 5}},  // ... of 2011, which had 52 weeks
        {2021, 1, {53, 1, 2, 3, 4, 5}},
        {2024, 12, {48, 49, 50, 51, 52, 1}},  // last row, 30 and 31 December, is week 1
        {2020, 12, {49, 50, 51, 52, 53, 1}},  // last row week 53, then week 1
        {2017, 12, {48, 49, 50, 51, 52, 1}},  // last row ends on Sunday 31 December
        {2015, 2, {5, 6, 7, 8, 9, 10}},
    };
    for (const Case &c : cases) {
        const MonthLayoutInfo layout = MonthLayout(c.month, c.year, false);
        EXPECT_EQ(layout.Weeks.Weeks, c.weeks) << c.year << "-" << c.month;
    }
}

TEST(GridWeeks, EveryRowOf1753To2150MatchesIsoWeeks)
{
    const auto lines = testsupport::FixtureLines("calendar/iso_week_rows.txt");
    // One line for each year from 1753 to 2150. Without this check an empty result would let the
    // loop pass with nothing compared.
    ASSERT_EQ(lines.size(), 398u);
    for (const std::string &line : lines) {
        std::istringstream in(line);
        int year = 0;
        in >> year;
        for (int month = 1; month <= 12; ++month) {
            GridWeeks expected;
            for (int row = 1; row <= 6; ++row)
                in >> expected[row];
            // Each line must supply 12 times 6 numbers after the year; a short one fails here
            // rather than being compared with unread values.
            ASSERT_TRUE(in) << line;
            for (bool sundayFirst : {false, true})
                ASSERT_EQ(MonthLayout(month, year, sundayFirst).Weeks.Weeks, expected.Weeks) << year << "-" << month;
        }
    }
}

TEST(EasterDate, KnownYears)
{
    struct Case {
        int year, day, month;
    };
    // 22 March and 25 April are the earliest and latest dates Easter can take, and 1818, 2285 and
    // 2038 reach them.
    const Case cases[] = {{2000, 23, 4}, {2008, 23, 3}, {2011, 24, 4}, {1818, 22, 3},
                          {2038, 25, 4}, {2024, 31, 3}, {2285, 22, 3}};
    for (const Case &c : cases) {
        const DayMonth easter = EasterDate(c.year);
        EXPECT_EQ(easter.Day, c.day) << c.year;
        EXPECT_EQ(easter.Month, c.month) << c.year;
    }
}

TEST(EasterDate, Every1753To2150YearMatchesTheAnonymousComputus)
{
    const auto lines = testsupport::FixtureLines("calendar/easter.txt");
    ASSERT_EQ(lines.size(), 398u);
    for (const std::string &line : lines) {
        std::istringstream in(line);
        int year = 0, month = 0, day = 0;
        in >> year >> month >> day;
        const DayMonth easter = EasterDate(year);
        ASSERT_EQ(easter.Month, month) << year;
        ASSERT_EQ(easter.Day, day) << year;
    }
}

TEST(EasterDate, GregorianEvenInJulianMode)
{
    ModeBytes mode(1, 1);
    // The same 23 April is expected for 2000 in KnownYears, where both bytes are 0.
    const DayMonth easter = EasterDate(2000);
    EXPECT_EQ(easter.Day, 23);
    EXPECT_EQ(easter.Month, 4);
}

TEST(AdventSunday, ChristmasOnMondayAndOnSunday)
{
    // With Christmas on a Monday the fourth Sunday before it is 24 - 21 = 3 December. In 2022
    // Christmas is itself a Sunday and does not count, which moves Advent back to 27 November.
    const DateInYear y2023 = AdventSunday(WeekdayOfNewYear(2023), 2023);
    EXPECT_EQ(y2023.Month, 12);
    EXPECT_EQ(y2023.Day, 3);
    EXPECT_EQ(y2023.Weekday, 6);
    const DateInYear y2022 = AdventSunday(WeekdayOfNewYear(2022), 2022);
    EXPECT_EQ(y2022.Month, 11);
    EXPECT_EQ(y2022.Day, 27);
    EXPECT_EQ(y2022.Weekday, 6);
}

TEST(AdventSunday, IsTheFourthSundayBeforeChristmasEveryYear)
{
    for (int year = 1753; year <= 2150; ++year) {
        const DateInYear advent = AdventSunday(WeekdayOfNewYear(year), year);
        const QDate date(year, advent.Month, advent.Day);
        const QDate christmas(year, 12, 25);
        // The Sunday that is 22 to 28 days before Christmas.
        ASSERT_EQ(date.dayOfWeek(), 7) << year;
        const qint64 before = date.daysTo(christmas);
        // Seven consecutive distances contain exactly one Sunday, so this and the weekday check
        // together leave a single possible date.
        ASSERT_TRUE(before >= 22 && before <= 28) << year;
    }
}

TEST(MoveableFeasts, OffsetsFromEasterInTableOrder)
{
    for (int year = 1753; year <= 2150; ++year) {
        const DayMonth easter = EasterDate(year);
        const QDate easterDate(year, easter.Month, easter.Day);
        // Easter goes in as a day number, for example 31 March 2024 as 31 + 29 + 31 = 91.
        const MoveableFeastDates feasts =
            MoveableFeasts(DayOfYear(easter.Day, easter.Month, year), year, WeekdayOfNewYear(year));
        for (std::size_t i = 0; i < MoveableFeastCount; ++i) {
            const QDate expected = easterDate.addDays(MoveableFeastOffsets[i]);
            ASSERT_EQ(feasts.Month[i], expected.month()) << year << " entry " << i + 1;
            ASSERT_EQ(feasts.Day[i], expected.day()) << year << " entry " << i + 1;
            ASSERT_EQ(feasts.Weekday[i], Weekday(expected)) << year << " entry " << i + 1;
        }
    }
    // Event codes run in date order of the feasts.
    for (std::size_t i = 0; i < MoveableFeastCount; ++i)
        for (std::size_t j = 0; j < MoveableFeastCount; ++j)
            EXPECT_EQ(MoveableFeastOffsets[i] < MoveableFeastOffsets[j],
                      MoveableFeastEventCodes[i] < MoveableFeastEventCodes[j]);
}

TEST(YearToRoman, Numerals)
{
    EXPECT_EQ(YearToRoman(1752), QStringLiteral("MDCCLII"));
    EXPECT_EQ(YearToRoman(1999), QStringLiteral("MCMXCIX"));
    EXPECT_EQ(YearToRoman(2024), QStringLiteral("MMXXIV"));
    EXPECT_EQ(YearToRoman(3888), QStringLiteral("MMMDCCCLXXXVIII"));
    EXPECT_EQ(YearToRoman(4), QStringLiteral("IV"));
    // Zero and negative years have no numeral and give empty text.
    EXPECT_EQ(YearToRoman(0), QString());
    EXPECT_EQ(YearToRoman(-5), QString());
}

TEST(StarSignOfDay, RangesForCommonAndLeapYears)
{
    struct Case {
        int year, dayOfYear;
        const char *sign;
    };
    // Signs change on fixed dates, so after February the day number moves by one in a leap year:
    // 21 March, the first day of Aries, is day 80 in 2023 and 81 in 2024. Capricorn runs across
    // the year's end and so appears at both ends of the table.
    const Case cases[] = {
        {2023, 1, "Capricorn"},   {2023, 20, "Capricorn"},    {2023, 21, "Aquarius"},   {2023, 79, "Pisces"},
        {2023, 80, "Aries"},      {2024, 80, "Pisces"},       {2024, 81, "Aries"},      {2023, 355, "Sagittarius"},
        {2023, 356, "Capricorn"}, {2024, 356, "Sagittarius"}, {2024, 357, "Capricorn"}, {2024, 366, "Capricorn"},
        {2023, 204, "Cancer"},    {2024, 205, "Cancer"},      {2024, 206, "Leo"},
    };
    for (const Case &c : cases) {
        QString sign;
        StarSignOfDay(c.year, c.dayOfYear, sign);
        EXPECT_EQ(sign, QLatin1String(c.sign)) << c.year << " day " << c.dayOfYear;
    }
}

TEST(StarSignOfDay, CutsToLengthAndKeepsTextOutsideTheYear)
{
    QString sign = QStringLiteral("old");
    // Days 0 and 366 lie outside 2023, and the caller's string must come back untouched, not
    // emptied.
    StarSignOfDay(2023, 366, sign);
    EXPECT_EQ(sign, QStringLiteral("old"));
    StarSignOfDay(2023, 0, sign);
    EXPECT_EQ(sign, QStringLiteral("old"));
    // The last argument limits the length: day 300, 27 October, is Scorpio, cut to four letters.
    StarSignOfDay(2023, 300, sign, 4);
    EXPECT_EQ(sign, QStringLiteral("Scor"));
}

}  // namespace
}  // namespace calendar
