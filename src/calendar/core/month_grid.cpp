/*
 * Lays a month out over six rows of seven cells, with the tail of the month before and the head of
 * the month after, and colours the cells. FillCalendarGrid runs the whole sequence: reset the
 * colours, lay the month out, then mark the selected day. CellOfDay ties a day to its cell for
 * both the layout and the selection, so the two cannot drift apart.
 */
#include "calendar/core/month_grid.h"

#include "base/text_helpers.h"

namespace calendar {

namespace {

// Column (0-based) of a weekday in a grid row.
int ColumnOfWeekday(int weekday, bool weekStartsSunday) { return weekStartsSunday ? (weekday + 1) % 7 : weekday; }

// Leaves Colour alone, so the weekend red set earlier survives for the month's own days.
void SetCell(MonthGridCell &cell, int day, int month, int year)
{
    cell.DayText = QString::number(day);
    base::GetLongMonthName(month, cell.MonthName);
    cell.YearText = QString::number(year);
}

}  // namespace

void ResetGridColours(MonthGrid &grid, bool weekStartsSunday)
{
    for (MonthGridCell &cell : grid.Cells)
        cell.Colour = CellBlack;
    // Columns count from 1 here: Sunday is 1 and Saturday 7 in a Sunday-first row, while Saturday
    // is 6 and Sunday 7 in a Monday-first one.
    const int firstWeekendColumn = weekStartsSunday ? 1 : 6;
    const int secondWeekendColumn = 7;
    for (int row = 0; row < 6; ++row) {
        grid[row * 7 + firstWeekendColumn].Colour = CellRed;
        grid[row * 7 + secondWeekendColumn].Colour = CellRed;
    }
}

int CellOfDay(int firstWeekday, int day, bool weekStartsSunday)
{
    // A Sunday-first grid always shows at least one day of the previous month, so a month
    // that starts on Sunday begins on the second row.
    const int tail = weekStartsSunday ? firstWeekday + 1 : firstWeekday;
    // Sunday first, a month starting on Wednesday (2) has a tail of 3, so the 1st is in cell 4;
    // one starting on Sunday (6) has a tail of 7 and begins in cell 8.
    return tail + day;
}

MonthLayoutInfo LayMonthIntoGrid(MonthGrid &grid, int year, int month, bool weekStartsSunday)
{
    const MonthLayoutInfo layout = MonthLayout(month, year, weekStartsSunday);
    const int prevMonth = month == 1 ? 12 : month - 1;
    const int prevYear = month == 1 ? year - 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;

    const int firstCell = CellOfDay(layout.FirstWeekday, 1, weekStartsSunday);
    for (int cell = 1; cell < firstCell; ++cell) {
        SetCell(grid[cell], layout.FirstShownDay + cell - 1, prevMonth, prevYear);
        grid[cell].Colour = CellSilver;
    }
    for (int day = 1; day <= layout.DaysInMonth; ++day)
        SetCell(grid[firstCell + day - 1], day, month, year);
    const int lastCell = firstCell + layout.DaysInMonth - 1;
    // The latest possible last day is cell 38 (start in cell 8, 31 days), so the next month always
    // gets some cells.
    for (int cell = lastCell + 1; cell <= MonthGridCellCount; ++cell) {
        SetCell(grid[cell], cell - lastCell, nextMonth, nextYear);
        grid[cell].Colour = CellSilver;
    }
    return layout;
}

GridFillResult FillCalendarGrid(MonthGrid &grid, int year, int month, int day, bool weekStartsSunday,
                                const CivilDate &today)
{
    ResetGridColours(grid, weekStartsSunday);
    const MonthLayoutInfo layout = LayMonthIntoGrid(grid, year, month, weekStartsSunday);

    GridFillResult result;
    result.Weeks = layout.Weeks;
    result.FirstWeekday = layout.FirstWeekday;
    result.DaysInMonth = layout.DaysInMonth;
    result.SelectedCell = CellOfDay(layout.FirstWeekday, day, weekStartsSunday);

    result.SelectedIsToday = today == CivilDate{year, month, day};
    // Comes last, since the reset would wipe it; it replaces the black or red of that day.
    grid[result.SelectedCell].Colour = result.SelectedIsToday ? CellNavy : CellWhite;

    const int firstColumn = ColumnOfWeekday(layout.FirstWeekday, weekStartsSunday);
    // Counts from the row of the 1st, not from the top of the grid: in a Sunday-first month
    // starting on Sunday, day 1 is in cell 8 but DayRow is 1.
    result.DayRow = 1 + (firstColumn + day - 1) / 7;
    result.MonthStartsLower = weekStartsSunday && layout.FirstWeekday == 6;
    const int weekday = (layout.FirstWeekday + day - 1) % 7;
    result.DayColumn = ColumnOfWeekday(weekday, weekStartsSunday);
    result.TodayInMonth = today.Year == year && today.Month == month;
    return result;
}

}  // namespace calendar
