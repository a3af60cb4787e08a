#include "calendar/core/month_grid.h"

#include "base/text_helpers.h"

namespace calendar {

namespace {

// Column (0-based) of a weekday in a grid row.
int ColumnOfWeekday(int weekday, bool weekStartsSunday)
{
    return weekStartsSunday ? (weekday + 1) % 7 : weekday;
}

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
    for (int cell = lastCell + 1; cell <= MonthGridCellCount; ++cell) {
        SetCell(grid[cell], cell - lastCell, nextMonth, nextYear);
        grid[cell].Colour = CellSilver;
    }
    return layout;
}

GridFillResult FillCalendarGrid(CalendarState &state, int year, int month, int day,
                                bool weekStartsSunday, const CivilDate &today,
                                int largeCalendarFont)
{
    MonthGrid &grid = state.CalendarGrid;
    ResetGridColours(grid, weekStartsSunday);
    const MonthLayoutInfo layout = LayMonthIntoGrid(grid, year, month, weekStartsSunday);
    state.GridFirstWeekday = layout.FirstWeekday;
    state.CalMonthDays = layout.DaysInMonth;

    GridFillResult result;
    result.Weeks = layout.Weeks;
    result.SelectedCell = CellOfDay(layout.FirstWeekday, day, weekStartsSunday);

    const bool isToday = today == CivilDate{year, month, day};
    grid[result.SelectedCell].Colour = isToday ? CellNavy : CellWhite;

    // Marker row: the rows that hold days of the month, counted from the row of the 1st. A
    // Sunday-first month that starts on Sunday sits one row lower, which the offset makes up.
    const int firstColumn = ColumnOfWeekday(layout.FirstWeekday, weekStartsSunday);
    const int markerRow = 1 + (firstColumn + day - 1) / 7;
    const int offset = weekStartsSunday && layout.FirstWeekday == 6 ? 20 : 0;
    const int weekday = (layout.FirstWeekday + day - 1) % 7;
    const int column = ColumnOfWeekday(weekday, weekStartsSunday);

    DayMarkers &markers = state.Markers;
    markers.Shape9 = {markerRow * 19 + 97 + offset + largeCalendarFont, column * 32 + 297};
    markers.Shape46 = {markerRow * 20 + offset + 2 + largeCalendarFont, column * 30 + 2};
    if (isToday) {
        markers.Shape10 = markers.Shape9;
        markers.Shape44 = markers.Shape46;
    }
    markers.TodayVisible = today.Year == year && today.Month == month;
    return result;
}

}  // namespace calendar
