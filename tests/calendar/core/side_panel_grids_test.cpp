// The mini calendars and the Julian view's grids.
#include "calendar/core/julian_grid.h"
#include "calendar/core/mini_calendar.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <ostream>

namespace calendar {
namespace {

// Builds month grids for awkward months and compares chosen rows with written-out days and
// colours. Each test calls a builder with a month, a year and flags for the week start or the
// calendar change, then hands the grid to ExpectRow with a list of Cell pairs. The months lie at
// year ends, on first days that open the week, and around the days dropped in 1582 and 1752. The
// global JulianMode is the one state the last test sets and reads back.
struct Cell {
    int day;
    std::int32_t colour;
};

// Cells count from 1, seven to a row: row 3 starts at (3 - 1) * 7 + 1 = 15, and row 6 ends at 42.
void ExpectRow(const MonthGrid &grid, int row, std::initializer_list<Cell> cells)
{
    int cell = (row - 1) * 7 + 1;
    for (const Cell &c : cells) {
        SCOPED_TRACE(testing::Message() << "row " << row << " cell " << cell);
        EXPECT_EQ(grid[cell].DayText, QString::number(c.day));
        EXPECT_EQ(grid[cell].Colour, c.colour);
        ++cell;
    }
}

// Silver marks days of the neighbouring months, weekends included; within the month Saturday and
// Sunday are red and the other days black.
constexpr std::int32_t S = CellSilver, R = CellRed, B = CellBlack;

TEST(MiniCalendars, MonthsShownBySidePanelView)
{
    using M = MonthOfYear;
    // View 1 gives the months before and after the selected one; views 0, 2 and 4 give the two
    // that follow. Both must carry the year, and January 1753 reaches back into 1752.
    EXPECT_EQ(MiniCalendarMonths(2, 12, 2009), (std::array<M, 2>{M{1, 2010}, M{2, 2010}}));
    EXPECT_EQ(MiniCalendarMonths(1, 12, 2009), (std::array<M, 2>{M{11, 2009}, M{1, 2010}}));
    EXPECT_EQ(MiniCalendarMonths(1, 1, 1753), (std::array<M, 2>{M{12, 1752}, M{2, 1753}}));
    EXPECT_EQ(MiniCalendarMonths(0, 11, 2150), (std::array<M, 2>{M{12, 2150}, M{1, 2151}}));
    EXPECT_EQ(MiniCalendarMonths(4, 12, 2150), (std::array<M, 2>{M{1, 2151}, M{2, 2151}}));
}

TEST(MiniCalendars, December1752FollowsTheGregorianCalendar)
{
    // 1 December 1752 was a Friday in Britain's new calendar.
    const MiniCalendar m = BuildMiniCalendar(12, 1752, false);
    ExpectRow(m.Grid, 1, {{27, S}, {28, S}, {29, S}, {30, S}, {1, B}, {2, R}, {3, R}});
    // Four leading days and 31 of December fill 35 cells exactly, so the sixth row is wholly
    // January.
    ExpectRow(m.Grid, 6, {{1, S}, {2, S}, {3, S}, {4, S}, {5, S}, {6, S}, {7, S}});
    EXPECT_TRUE(m.Grid[5].MonthName.isEmpty());
    EXPECT_TRUE(m.Grid[5].YearText.isEmpty());
}

TEST(MiniCalendars, SundayFirstMonthStartingOnSundayBeginsOnTheSecondRow)
{
    // February 2015 begins on a Sunday.
    const MiniCalendar m = BuildMiniCalendar(2, 2015, true);
    ExpectRow(m.Grid, 1, {{25, S}, {26, S}, {27, S}, {28, S}, {29, S}, {30, S}, {31, S}});
    ExpectRow(m.Grid, 2, {{1, R}, {2, B}, {3, B}, {4, B}, {5, B}, {6, B}, {7, R}});
}

TEST(MiniCalendars, IsoWeekNumbersCanStartJanuaryWith53Or52)
{
    // 1 January 2010 (a Friday) lies in week 53 of 2009; 1 January 2011 (a Saturday) in week 52.
    EXPECT_EQ(BuildMiniCalendar(1, 2010, false).Weeks.Weeks, (std::array<int, 6>{53, 1, 2, 3, 4, 5}));
    // The index counts rows from 1: row 1 is 27 December to 2 January, and the next row is already
    // week 1.
    EXPECT_EQ(BuildMiniCalendar(1, 2011, false).Weeks[1], 52);
}

TEST(MiniCalendars, HeadersByWeekStartAndLanguage)
{
    // The names go in Monday first for both week starts; the builder moves Sunday to the front.
    // Monday is "Mo" when it leads but "M" in second place.
    const std::array<QString, 7> english{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const MiniHeaders monday = BuildMiniHeaders(false, HeaderLanguage::Other, english);
    EXPECT_EQ(monday.Texts, (std::array<QString, 7>{"Mo", "Tu", "W", "Th", "Fr", "Sa", "Su"}));
    const MiniHeaders sunday = BuildMiniHeaders(true, HeaderLanguage::Other, english);
    EXPECT_EQ(sunday.Texts, (std::array<QString, 7>{"Su", "M", "Tu", "W", "Th", "Fr", "Sa"}));

    const std::array<QString, 7> french{"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};
    ASSERT_EQ(HeaderLanguageOf("French"), HeaderLanguage::ListA);
    const MiniHeaders fr = BuildMiniHeaders(false, HeaderLanguage::ListA, french);
    EXPECT_EQ(fr.Texts[0], "lu ");
    ASSERT_EQ(HeaderLanguageOf("Polish"), HeaderLanguage::ListB);
}

TEST(JulianGrid, September1752WithTheChangeIn1752)
{
    const JulianMonthGrid g = BuildJulianMonthGrid(false, true, 9, 1752);
    // Wednesday the 2nd is followed by Thursday the 14th, so the month has 19 days and ends in
    // cell 20.
    ExpectRow(g.Grid, 1, {{31, S}, {1, B}, {2, B}, {14, B}, {15, B}, {16, R}, {17, R}});
    ExpectRow(g.Grid, 3, {{25, B}, {26, B}, {27, B}, {28, B}, {29, B}, {30, R}, {1, S}});
    GridWeeks weeks;
    ASSERT_TRUE(FixedJulianWeekNumbers(true, 9, 1752, weeks));
    EXPECT_EQ(weeks.Weeks, (std::array<int, 6>{36, 37, 38, 39, 40, 41}));
}

TEST(JulianGrid, October1582WithTheChangeIn1582SundayFirst)
{
    const JulianMonthGrid g = BuildJulianMonthGrid(true, false, 10, 1582);
    ExpectRow(g.Grid, 1, {{30, S}, {1, B}, {2, B}, {3, B}, {4, B}, {15, B}, {16, R}});
    ExpectRow(g.Grid, 4, {{31, R}, {1, S}, {2, S}, {3, S}, {4, S}, {5, S}, {6, S}});
}

TEST(JulianGrid, MonthsAroundTheChange)
{
    // August 1752 runs into the shortened September.
    const JulianMonthGrid aug = BuildJulianMonthGrid(false, true, 8, 1752);
    ExpectRow(aug.Grid, 6, {{31, B}, {1, S}, {2, S}, {14, S}, {15, S}, {16, S}, {17, S}});
    // September 1582 (change in 1582) runs into the shortened October.
    const JulianMonthGrid sep = BuildJulianMonthGrid(false, false, 9, 1582);
    ExpectRow(sep.Grid, 1, {{27, S}, {28, S}, {29, S}, {30, S}, {31, S}, {1, R}, {2, R}});
    ExpectRow(sep.Grid, 6, {{1, S}, {2, S}, {3, S}, {4, S}, {15, S}, {16, S}, {17, S}});
    // December 1582 begins on a Wednesday after 29 and 30 November.
    ExpectRow(BuildJulianMonthGrid(false, false, 12, 1582).Grid, 1,
              {{29, S}, {30, S}, {1, B}, {2, B}, {3, B}, {4, R}, {5, R}});
    // A Sunday-first month that begins on a Sunday: a whole row of the month before.
    const JulianMonthGrid aug1751 = BuildJulianMonthGrid(true, false, 8, 1751);
    // With the change in 1582 this month is Gregorian and starts on a Sunday; with the change in
    // 1752 it would start on a Thursday.
    ExpectRow(aug1751.Grid, 1, {{25, S}, {26, S}, {27, S}, {28, S}, {29, S}, {30, S}, {31, S}});
    EXPECT_EQ(aug1751.Grid[8].DayText, "1");
    EXPECT_EQ(aug1751.Grid[8].Colour, R);
}

TEST(JulianGrid, JulianLeapRuleAndModeRestored)
{
    JulianMode = 0;
    // 1700 is a leap year in the Julian calendar (change in 1752), not in the Gregorian one.
    const JulianMonthGrid feb = BuildJulianMonthGrid(false, true, 2, 1700);
    bool has29 = false;
    // Silver cells are skipped because the first row also holds 29 January, which would pass the
    // check without a leap day.
    for (const MonthGridCell &c : feb.Grid.Cells)
        has29 = has29 || (c.DayText == "29" && c.Colour != S);
    EXPECT_TRUE(has29);
    EXPECT_EQ(JulianMode, 0);
    GridWeeks unchanged;
    // With the change in 1752, October 1582 is an ordinary month, so no fixed week numbers apply.
    EXPECT_FALSE(FixedJulianWeekNumbers(true, 10, 1582, unchanged));
}

}  // namespace
}  // namespace calendar
