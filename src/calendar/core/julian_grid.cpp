/*
 * Fills a month grid for the Julian view, including the months around the 1582 or 1752 change,
 * where fixed tables replace the calculated weekdays and week numbers. BuildJulianMonthGrid
 * switches the shared calendar mode for its calculations, puts it back, and then fills the cells
 * from three lists of days. FixedJulianWeekNumbers is a separate lookup that the caller makes for
 * the week numbers.
 */
#include "calendar/core/julian_grid.h"

#include <vector>

namespace calendar {

namespace {

struct ChangeoverMonth {
    bool reform1752;
    int month, year;
    int firstWeekday;  // 0 Monday .. 6 Sunday
};

// The months whose weekdays the Julian count cannot give: those after the change, up to the
// first January that the count meets again, and the month before the change.
constexpr ChangeoverMonth kChangeoverMonths[] = {
    {true, 8, 1752, 5},  {true, 9, 1752, 1},   {true, 10, 1752, 6},  {true, 11, 1752, 2},  {true, 12, 1752, 4},
    {false, 9, 1582, 5}, {false, 10, 1582, 0}, {false, 11, 1582, 0}, {false, 12, 1582, 2}, {false, 1, 1583, 5},
};

// Returns null for an ordinary month, which tells the caller to keep the calculated weekday. The
// reform flag is part of the key, so the 1752 rows do not apply in the 1582 view.
const ChangeoverMonth *findChangeoverMonth(bool reform1752, int month, int year)
{
    for (const ChangeoverMonth &m : kChangeoverMonths)
        if (m.reform1752 == reform1752 && m.month == month && m.year == year)
            return &m;
    return nullptr;
}

// The days a month has in the view's calendar, with the ten or eleven days the change left out.
std::vector<int> daysOfMonth(bool reform1752, int month, int year)
{
    // Holds day numbers, not a plain count: September 1752 reads 1, 2, 14, 15 and so on, and
    // October 1582 passes from 4 to 15.
    std::vector<int> days;
    const bool changeMonth = reform1752 ? (month == 9 && year == 1752) : (month == 10 && year == 1582);
    const int lastBefore = reform1752 ? 2 : 4;
    const int firstAfter = reform1752 ? 14 : 15;
    for (int d = 1; d <= DaysInMonth(month, year); ++d)
        if (!changeMonth || d <= lastBefore || d >= firstAfter)
            days.push_back(d);
    return days;
}

struct FixedWeeks {
    bool reform1752;
    int month, year;
    std::array<int, 6> weeks;
};

// One number for each of the six grid rows, whichever day the week starts on. Numbering passes
// from 51 to 1 here.
constexpr FixedWeeks kFixedWeeks[] = {
    {true, 9, 1752, {36, 37, 38, 39, 40, 41}},   {true, 10, 1752, {38, 39, 40, 41, 42, 43}},
    {true, 11, 1752, {43, 44, 45, 46, 47, 48}},  {true, 12, 1752, {47, 48, 49, 50, 51, 1}},
    {false, 10, 1582, {40, 41, 42, 43, 44, 45}}, {false, 11, 1582, {43, 44, 45, 46, 47, 48}},
    {false, 12, 1582, {47, 48, 49, 50, 51, 1}},  {false, 1, 1583, {51, 1, 2, 3, 4, 5}},
};

}  // namespace

JulianMonthGrid BuildJulianMonthGrid(bool weekStartsSunday, bool reform1752, int month, int year)
{
    // The calendar routines read these two globals, so the layout and all three day lists must be
    // made before they are restored. Anything calculated after that follows the caller's mode.
    const std::uint8_t savedMode = JulianMode;
    const std::uint8_t savedReform = Reform1752;
    JulianMode = 1;
    Reform1752 = reform1752 ? 1 : 0;

    JulianMonthGrid result;
    const MonthLayoutInfo layout = MonthLayout(month, year, weekStartsSunday);
    result.Weeks = layout.Weeks;
    result.FirstWeekday = layout.FirstWeekday;

    const int prevMonth = month == 1 ? 12 : month - 1;
    const int prevYear = month == 1 ? year - 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;
    const std::vector<int> days = daysOfMonth(reform1752, month, year);
    const std::vector<int> before = daysOfMonth(reform1752, prevMonth, prevYear);
    const std::vector<int> after = daysOfMonth(reform1752, nextMonth, nextYear);
    JulianMode = savedMode;
    Reform1752 = savedReform;

    const ChangeoverMonth *fixed = findChangeoverMonth(reform1752, month, year);
    // Only the cells use the table's weekday; result.FirstWeekday keeps the one from MonthLayout.
    const int firstWeekday = fixed ? fixed->firstWeekday : layout.FirstWeekday;

    MonthGrid &grid = result.Grid;
    ResetGridColours(grid, weekStartsSunday);
    // Number of leading cells taken from the previous month. With a Sunday start it is 1 to 7, so
    // a month beginning on Sunday (6) has a full row before it.
    const int tail = weekStartsSunday ? firstWeekday + 1 : firstWeekday;
    int cell = 1;
    for (int i = 0; i < tail; ++i, ++cell) {
        // Counts back from the end of the list: October 1752 with a Monday start has a tail of 6
        // and shows 25 to 30 September.
        grid[cell].DayText = QString::number(before[before.size() - std::size_t(tail - i)]);
        grid[cell].Colour = CellSilver;
    }
    // Cells are numbered from 1, and the same counter runs on through all three loops, so the
    // parts join without gaps.
    for (int d : days)
        grid[cell++].DayText = QString::number(d);
    // The list keeps the change's gap here too: after September 1582 the silver cells read 1 to 4,
    // then 15 onwards.
    for (std::size_t i = 0; cell <= MonthGridCellCount; ++i, ++cell) {
        grid[cell].DayText = QString::number(after[i]);
        grid[cell].Colour = CellSilver;
    }
    return result;
}

// On false, weeks is left untouched, so numbers the caller has already put there stand.
bool FixedJulianWeekNumbers(bool reform1752, int month, int year, GridWeeks &weeks)
{
    for (const FixedWeeks &f : kFixedWeeks)
        if (f.reform1752 == reform1752 && f.month == month && f.year == year) {
            weeks.Weeks = f.weeks;
            return true;
        }
    return false;
}

}  // namespace calendar
