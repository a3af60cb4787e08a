// The month grids the year-type reports lay out for themselves, the print colour of a cell of
// the Calendar page's own grid, and the fixed English day and month abbreviations that some
// report layouts use whatever the locale is.
#pragma once

#include "calendar/core/month_grid.h"

#include <QString>

namespace print {

// Fills DayText and Colour of all 42 cells of month m of year y (MonthName and YearText stay as
// the caller had them) and the six Monday-based week numbers of the rows. The days of the
// months before and after are silver, weekend days red, other days black; a Sunday-first grid
// always shows at least one day of the month before.
void GenerateCalendar(int month, int year, bool weekStartsSunday, calendar::MonthGrid &cells,
                      calendar::GridWeeks &weeks);

// The colour a cell (1..42) of the Calendar page's grid is printed in: the screen marks the
// selected day white and today navy, print shows neither. Weekend columns print red unless the
// cell is silver; silver stays silver; anything else prints black.
int PrintCellColour(int cell, int colour, bool weekStartsSunday);

// Fixed English abbreviations, cut to maxLen; an index out of range leaves dest unchanged.
// 0 = Monday .. 6 = Sunday.
void GetEnglishTwoLetterDayName(int index, QString &dest, int maxLen = 255);
// 0 = Sunday .. 6 = Saturday.
void GetEnglishShortDayName(int index, QString &dest, int maxLen = 255);
// 1 = January .. 12 = December.
void GetEnglishShortMonthName(int month, QString &dest, int maxLen = 255);

}  // namespace print
