// The calendar's date moves as plain arithmetic: a day, a month or a year forward or back, the
// month up-down's wrap positions and the day a grid cell stands for. Every move keeps the date
// inside the main calendar's range, 1 January 1753 to 31 December 2150.
#pragma once

#include "calendar/core/month_grid.h"

namespace calendar {

inline constexpr int FirstCalendarYear = 1753;
inline constexpr int LastCalendarYear = 2150;

// The day held to the length of its month.
int ClampDay(int day, int month, int year);

CivilDate NextDay(CivilDate date);
CivilDate PreviousDay(CivilDate date);
// The month moves keep the day unless the new month is shorter; at the range's ends the month
// stays as it is.
CivilDate NextMonth(CivilDate date);
CivilDate PreviousMonth(CivilDate date);
CivilDate NextYear(CivilDate date);
CivilDate PreviousYear(CivilDate date);

// The month up-down runs 0..13; 0 and 13 step into the neighbouring year. Returns the new date
// (day clamped) and the position the up-down is put back to.
struct MonthUpDownMove {
    CivilDate Date;
    int Position = 0;
};
MonthUpDownMove MonthFromUpDown(int position, CivilDate date);

// The day of the shown month under grid cell 0..41 (row by row), or 0 for a cell that holds a
// day of the previous or the next month.
int DayOfGridCell(int cell, int gridFirstWeekday, bool weekStartsSunday, int monthDays);

// Whether a date change redraws the side panel's moon phases: only when the month or the year
// changed and the side panel shows the moon phases (view 0).
bool MoonPanelRedrawNeeded(int oldMonth, int oldYear, int month, int year, int sidePanelView);

}  // namespace calendar
