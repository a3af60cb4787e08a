/*
 * Checks how a month is filled into a grid of 42 cells, six rows of seven numbered from 1, with
 * the end of the month before and the start of the next around it. A day's cell is its number plus
 * the count of leading days, and that count depends on which weekday starts the week. Colours tell
 * the cells apart: silver for other months, red for weekends, black for weekdays, and white or
 * navy for the selected day. The tests fill a ShownMonth through a local helper, then compare
 * single cells with written values or whole grids with Qt's dates.
 */
#include "calendar/core/month_grid.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace calendar {
namespace {

// The tests run in the C locale, whose long month names are the English ones.
QString MonthName(int month) { return QLocale::system().monthName(month, QLocale::LongFormat); }

// The order is day, month, year, the reverse of CivilDate, which matters because both are written
// as bare numbers in braces.
struct ExpectedCell {
    int day, month, year;
    std::int32_t colour;
};

void ExpectCell(const MonthGrid &grid, int index, const ExpectedCell &e)
{
    // Adds the cell number to each failure below, since the helper is called from loops and its
    // own line would not tell which cell was wrong.
    SCOPED_TRACE(testing::Message() << "cell " << index);
    EXPECT_EQ(grid[index].DayText, QString::number(e.day));
    EXPECT_EQ(grid[index].MonthName, MonthName(e.month));
    EXPECT_EQ(grid[index].YearText, QString::number(e.year));
    EXPECT_EQ(grid[index].Colour, e.colour);
}

// Keeps today away from the selected days, so that a selected day is expected in white rather than
// navy. The sweep over the main range does fill June 2001, where the 15th is today but not
// selected and is still expected in black.
const CivilDate kFarToday{2001, 6, 15};

// What the window keeps of a fill: its grid, a print copy, and the month's first weekday and
// length.
struct ShownMonth {
    MonthGrid CalendarGrid, PrintGridCopy;
    int GridFirstWeekday = 0, CalMonthDays = 0;
};

GridFillResult FillCalendarGrid(ShownMonth &state, int year, int month, int day, bool weekStartsSunday,
                                const CivilDate &today)
{
    // The prefix picks the function under test, which shares its name with this helper.
    const GridFillResult r = calendar::FillCalendarGrid(state.CalendarGrid, year, month, day, weekStartsSunday, today);
    state.GridFirstWeekday = r.FirstWeekday;
    state.CalMonthDays = r.DaysInMonth;
    return r;
}

TEST(FillCalendarGrid, February2015WeekStartingMonday)
{
    ShownMonth state;
    const GridFillResult result = FillCalendarGrid(state, 2015, 2, 10, false, kFarToday);
    const MonthGrid &g = state.CalendarGrid;
    // 1 February 2015 is a Sunday, so six January days lead in a Monday-first row: cell 1 is 26
    // January and cell 6 is the 31st. Day d of February is then in cell d + 6, which puts the 10th
    // in cell 16.
    for (int cell = 1; cell <= 6; ++cell)
        ExpectCell(g, cell, {25 + cell, 1, 2015, CellSilver});
    ExpectCell(g, 7, {1, 2, 2015, CellRed});      // Sunday
    ExpectCell(g, 8, {2, 2, 2015, CellBlack});    // Monday
    ExpectCell(g, 13, {7, 2, 2015, CellRed});     // Saturday
    ExpectCell(g, 16, {10, 2, 2015, CellWhite});  // the selected Tuesday
    ExpectCell(g, 34, {28, 2, 2015, CellRed});
    // February ends in cell 28 + 6 = 34, leaving eight cells for March.
    for (int cell = 35; cell <= 42; ++cell)
        ExpectCell(g, cell, {cell - 34, 3, 2015, CellSilver});
    EXPECT_EQ(state.GridFirstWeekday, 6);
    EXPECT_EQ(state.CalMonthDays, 28);
    EXPECT_EQ(result.SelectedCell, 16);
    EXPECT_EQ(result.Weeks.Weeks, (std::array<int, 6>{5, 6, 7, 8, 9, 10}));
}

TEST(FillCalendarGrid, February2015WeekStartingSunday)
{
    ShownMonth state;
    const GridFillResult result = FillCalendarGrid(state, 2015, 2, 28, true, kFarToday);
    const MonthGrid &g = state.CalendarGrid;
    // The 1st would open the first row here, so a full week of January goes before it. The shift
    // becomes 7 and the 28th lands in cell 35.
    for (int cell = 1; cell <= 7; ++cell)
        ExpectCell(g, cell, {24 + cell, 1, 2015, CellSilver});
    ExpectCell(g, 8, {1, 2, 2015, CellRed});  // Sunday, first column
    ExpectCell(g, 9, {2, 2, 2015, CellBlack});
    ExpectCell(g, 14, {7, 2, 2015, CellRed});  // Saturday, last column
    // The 28th is a Saturday, but selection wins over the weekend red.
    ExpectCell(g, 35, {28, 2, 2015, CellWhite});
    for (int cell = 36; cell <= 42; ++cell)
        ExpectCell(g, cell, {cell - 35, 3, 2015, CellSilver});
    EXPECT_EQ(result.SelectedCell, 35);
    EXPECT_EQ(result.Weeks.Weeks, (std::array<int, 6>{5, 6, 7, 8, 9, 10}));
}

TEST(FillCalendarGrid, MonthStartingOnMondayHasNoTail)
{
    // 1 January 2024 is a Monday; the next month's head follows the 31st.
    ShownMonth state;
    // With Monday first, a month that begins on a Monday gets no leading row, unlike one that
    // begins on a Sunday with Sunday first. The cell number equals the day, and 42 - 31 = 11 cells
    // are left for February.
    FillCalendarGrid(state, 2024, 1, 1, false, kFarToday);
    const MonthGrid &g = state.CalendarGrid;
    ExpectCell(g, 1, {1, 1, 2024, CellWhite});
    ExpectCell(g, 31, {31, 1, 2024, CellBlack});
    for (int cell = 32; cell <= 42; ++cell)
        ExpectCell(g, cell, {cell - 31, 2, 2024, CellSilver});
}

TEST(FillCalendarGrid, YearChangesInTailAndHead)
{
    ShownMonth state;
    // 1 January 2025 is a Wednesday: 30 and 31 December 2024 come first.
    FillCalendarGrid(state, 2025, 1, 20, false, kFarToday);
    // The leading days must carry the old year as well as the old month.
    ExpectCell(state.CalendarGrid, 1, {30, 12, 2024, CellSilver});
    ExpectCell(state.CalendarGrid, 2, {31, 12, 2024, CellSilver});
    ExpectCell(state.CalendarGrid, 3, {1, 1, 2025, CellBlack});

    // December 2024 (the 1st a Sunday) ends with January 2025.
    FillCalendarGrid(state, 2024, 12, 1, false, kFarToday);
    // Six November days lead, so 31 December is in cell 37 and the last five cells belong to the
    // new year.
    ExpectCell(state.CalendarGrid, 37, {31, 12, 2024, CellBlack});
    ExpectCell(state.CalendarGrid, 38, {1, 1, 2025, CellSilver});
    ExpectCell(state.CalendarGrid, 42, {5, 1, 2025, CellSilver});
}

// Every cell of every grid of the main range against Qt's date arithmetic: the 42 cells are
// 42 consecutive days, the 1st of the month in the column of its weekday.
TEST(FillCalendarGrid, EveryMonthOfTheMainRangeIsConsecutiveDays)
{
    ShownMonth state;
    for (int year = 1753; year <= 2150; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Alternates the week start, so that each calendar month meets both settings over the
            // years without filling each grid twice.
            const bool sundayFirst = (year + month) % 2 == 0;
            FillCalendarGrid(state, year, month, 1, sundayFirst, kFarToday);
            const QDate first(year, month, 1);
            // Qt numbers Sunday 7. The remainder turns that into column 0 for a Sunday-first week,
            // and subtracting 1 makes Monday column 0 otherwise.
            const int column = sundayFirst ? first.dayOfWeek() % 7 : first.dayOfWeek() - 1;
            // An empty tail becomes a full week only with Sunday first; with Monday first, 0 stays
            // 0.
            const int tail = sundayFirst && column == 0 ? 7 : column;
            const QDate start = first.addDays(-tail);
            for (int cell = 1; cell <= 42; ++cell) {
                const QDate date = start.addDays(cell - 1);
                const MonthGridCell &c = state.CalendarGrid[cell];
                ASSERT_EQ(c.DayText, QString::number(date.day())) << year << "-" << month << " cell " << cell;
                ASSERT_EQ(c.YearText, QString::number(date.year())) << year << "-" << month << " cell " << cell;
                ASSERT_EQ(c.MonthName, MonthName(date.month())) << year << "-" << month << " cell " << cell;
                // Comparing the month number is enough, because 42 days are too few to reach the
                // same month of another year.
                const bool own = date.month() == month;
                const bool weekend = date.dayOfWeek() >= 6;
                // The order of the tests matters. The next month's 1st also has day number 1 and
                // must be ruled out as silver first, and the selected 1st must turn white before
                // the weekend test could make it red.
                const std::int32_t colour = !own              ? CellSilver
                                            : date.day() == 1 ? CellWhite
                                            : weekend         ? CellRed
                                                              : CellBlack;
                ASSERT_EQ(c.Colour, colour) << year << "-" << month << " cell " << cell;
            }
            // The stored weekday counts from Monday whichever day starts the week.
            ASSERT_EQ(state.GridFirstWeekday, first.dayOfWeek() - 1);
            ASSERT_EQ(state.CalMonthDays, first.daysInMonth());
        }
    }
}

TEST(FillCalendarGrid, SelectedWeekendDayTurnsWhiteOrNavy)
{
    ShownMonth state;
    FillCalendarGrid(state, 2015, 2, 7, false, kFarToday);  // Saturday
    EXPECT_EQ(state.CalendarGrid[13].Colour, CellWhite);
    // The same day is now both selected and today, which turns its cell from white to navy.
    FillCalendarGrid(state, 2015, 2, 7, false, CivilDate{2015, 2, 7});
    EXPECT_EQ(state.CalendarGrid[13].Colour, CellNavy);
    // Nothing of an earlier fill stays behind.
    FillCalendarGrid(state, 2015, 2, 8, false, kFarToday);
    // The 7th is in cell 7 + 6 = 13 and goes back to weekend red once the 8th is selected.
    EXPECT_EQ(state.CalendarGrid[13].Colour, CellRed);
    EXPECT_EQ(state.CalendarGrid[14].Colour, CellWhite);
}

TEST(MonthGrid, CopiesWhole)
{
    ShownMonth state;
    FillCalendarGrid(state, 2015, 2, 10, false, kFarToday);
    state.PrintGridCopy = state.CalendarGrid;
    EXPECT_EQ(state.PrintGridCopy, state.CalendarGrid);
    // Changing the source after the copy shows that the two grids share no text: the copy must
    // still read 26, for 26 January.
    state.CalendarGrid[1].DayText = QStringLiteral("x");
    EXPECT_EQ(state.PrintGridCopy[1].DayText, QStringLiteral("26"));
}

TEST(CalWeekday, FromRunTimeDayOfWeek)
{
    // The input counts from Sunday as 1 and the result from Monday as 0. The three expected values
    // fit (d + 5) mod 7: 1 gives 6, 2 gives 0 and 7 gives 5.
    EXPECT_EQ(WeekdayFromDayOfWeek(1), 6);  // Sunday
    EXPECT_EQ(WeekdayFromDayOfWeek(2), 0);  // Monday
    EXPECT_EQ(WeekdayFromDayOfWeek(7), 5);  // Saturday
}

}  // namespace
}  // namespace calendar
