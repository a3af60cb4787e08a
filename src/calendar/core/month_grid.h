// The 42-cell month grid that every month page shows or prints, the calendar's current-date
// state, and the fill of the Calendar page's grid with its colours and the selected day's place.
#pragma once

#include "calendar/core/microca3.h"

#include <QString>

#include <array>
#include <cstdint>

namespace calendar {

// Cell text colours, Windows 0x00BBGGRR values.
inline constexpr std::int32_t CellBlack = 0x000000;
inline constexpr std::int32_t CellRed = 0x0000FF;
inline constexpr std::int32_t CellSilver = 0xC0C0C0;
inline constexpr std::int32_t CellWhite = 0xFFFFFF;
inline constexpr std::int32_t CellNavy = 0x800000;

struct MonthGridCell {
    QString DayText;  // day number, no leading zero
    std::int32_t Colour = 0;
    QString MonthName;  // long name of the month the day belongs to
    QString YearText;   // that month's year
    friend bool operator==(const MonthGridCell &, const MonthGridCell &) = default;
};

inline constexpr int MonthGridCellCount = 42;

// Six rows of seven, row by row; indexed 1..42. Column 1 is Sunday when the week starts on
// Sunday, else Monday. A plain value: copying it copies every cell.
struct MonthGrid {
    std::array<MonthGridCell, MonthGridCellCount> Cells;
    MonthGridCell &operator[](int index) { return Cells[static_cast<std::size_t>(index - 1)]; }
    const MonthGridCell &operator[](int index) const { return Cells[static_cast<std::size_t>(index - 1)]; }
    friend bool operator==(const MonthGrid &, const MonthGrid &) = default;
};

struct CivilDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    friend bool operator==(const CivilDate &, const CivilDate &) = default;
};

// CalWeekday from the run-time's DayOfWeek (1 Sunday .. 7 Saturday).
inline std::uint16_t WeekdayFromDayOfWeek(int dayOfWeek) { return static_cast<std::uint16_t>((dayOfWeek + 5) % 7); }

// First two steps of the fill, which the date-change road runs around the weekday headers:
// every cell black, then the two weekend columns red.
void ResetGridColours(MonthGrid &grid, bool weekStartsSunday);

// Lays a month into a grid: the previous month's tail and the next month's head in silver, the
// month's own days keeping the colours already in the grid. Returns the month's layout; the
// month's day d sits in cell CellOfDay(layout, d, weekStartsSunday).
MonthLayoutInfo LayMonthIntoGrid(MonthGrid &grid, int year, int month, bool weekStartsSunday);
int CellOfDay(int firstWeekday, int day, bool weekStartsSunday);

struct GridFillResult {
    GridWeeks Weeks;
    int SelectedCell = 0;  // 1..42
    int FirstWeekday = 0;  // of the month's 1st, 0 Monday .. 6 Sunday
    int DaysInMonth = 0;
    // Where the day markers stand: the selected day's row among the rows that hold days of the
    // month (1 for the row of the 1st) and its column (0..6, from the week's first day). A
    // Sunday-first month that starts on Sunday is laid out one row lower (MonthStartsLower).
    int DayRow = 0;
    int DayColumn = 0;
    bool MonthStartsLower = false;
    bool SelectedIsToday = false;
    bool TodayInMonth = false;  // today lies in the selected day's month and year
};

// The rest of the fill of the calendar's grid for the selected date (year, month, day): lays
// the month out, colours the selected cell white (navy when it is today) and says where the
// month starts, how long it is and where the day markers stand.
GridFillResult FillCalendarGrid(MonthGrid &grid, int year, int month, int day, bool weekStartsSunday,
                                const CivilDate &today);

}  // namespace calendar
