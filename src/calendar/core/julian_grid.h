// The Julian view's month grids: any month from January of year 1 to December 1752, counted in
// the Julian calendar until the changeover of 1582 or 1752, with the months around the
// changeover laid out as the true calendar of those weeks.
#pragma once

#include "calendar/core/month_grid.h"

namespace calendar {

struct JulianMonthGrid {
    MonthGrid Grid;  // DayText and Colour
    GridWeeks Weeks;
    int FirstWeekday = 0;  // of the plain layout, also for the changeover months
};

// Raises JulianMode while it lays the month out and puts it back afterwards.
JulianMonthGrid BuildJulianMonthGrid(bool weekStartsSunday, bool reform1752, int month, int year);

// The week numbers the view shows instead of the counted ones around the changeover; false
// for every other month.
bool FixedJulianWeekNumbers(bool reform1752, int month, int year, GridWeeks &weeks);

}  // namespace calendar
