/*
 * Lays out month grids for the reports, turns screen colours into print colours and supplies fixed
 * English abbreviations. GenerateCalendar works on a copy of the caller's grid, while
 * PrintCellColour needs just a cell's number and colour. The three name functions share one
 * bounds-checked copy and differ in their table and first index.
 */
#include "print/core/report_grids.h"

#include <algorithm>
#include <array>

namespace print {

void GenerateCalendar(int month, int year, bool weekStartsSunday, calendar::MonthGrid &cells,
                      calendar::GridWeeks &weeks)
{
    // The grid is laid out like the Calendar page's, keeping the caller's month and year texts.
    calendar::MonthGrid laid = cells;
    // The colours are reset before the month is laid, both on the copy.
    calendar::ResetGridColours(laid, weekStartsSunday);
    weeks = calendar::LayMonthIntoGrid(laid, year, month, weekStartsSunday).Weeks;
    for (int k = 1; k <= calendar::MonthGridCellCount; ++k) {
        cells[k].DayText = laid[k].DayText;
        cells[k].Colour = laid[k].Colour;
    }
}

int PrintCellColour(int cell, int colour, bool weekStartsSunday)
{
    // Cells count from 1, so cell 8 gives 1 and cell 14 gives 0.
    const int column = cell % 7;  // 0 for the seventh column
    const bool weekendColumn = weekStartsSunday ? (column == 1 || column == 0) : (column == 6 || column == 0);
    if (weekendColumn && colour != calendar::CellSilver)
        return calendar::CellRed;
    return colour == calendar::CellSilver ? calendar::CellSilver : calendar::CellBlack;
}

namespace {

template <std::size_t N>
void CopyFixed(const std::array<const char *, N> &names, int first, int index, QString &dest, int maxLen)
{
    // With first = 1, month 12 becomes index 11, while month 0 becomes -1 and is refused.
    const int i = index - first;
    if (i < 0 || i >= static_cast<int>(N))
        return;
    // QString::left returns the whole text for a negative length; the clamp makes a negative
    // maxLen give an empty text instead.
    dest = QString::fromLatin1(names[static_cast<std::size_t>(i)]).left(std::max(0, maxLen));
}

}  // namespace

void GetEnglishTwoLetterDayName(int index, QString &dest, int maxLen)
{
    static constexpr std::array<const char *, 7> kNames{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    CopyFixed(kNames, 0, index, dest, maxLen);
}

void GetEnglishShortDayName(int index, QString &dest, int maxLen)
{
    static constexpr std::array<const char *, 7> kNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    CopyFixed(kNames, 0, index, dest, maxLen);
}

void GetEnglishShortMonthName(int month, QString &dest, int maxLen)
{
    static constexpr std::array<const char *, 12> kNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CopyFixed(kNames, 1, month, dest, maxLen);
}

}  // namespace print
