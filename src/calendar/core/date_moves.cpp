/*
 * Steps a date by a day, month or year, and turns an up-down position or a grid cell into a date
 * or day. The functions work on copies and keep no state between calls. Month and year moves
 * settle the month and year first and clamp the day last, so the clamp uses the month actually
 * landed in. Steps that would leave the range are held at its edge.
 */
#include "calendar/core/date_moves.h"

#include <algorithm>

namespace calendar {

int ClampDay(int day, int month, int year) { return std::min(day, DaysInMonth(month, year)); }

CivilDate NextDay(CivilDate d)
{
    if (++d.Day > DaysInMonth(d.Month, d.Year)) {
        d.Day = 1;
        if (++d.Month > 12) {
            d.Month = 1;
            ++d.Year;
        }
    }
    if (d.Year > LastCalendarYear)
        return {LastCalendarYear, 12, 31};
    return d;
}

CivilDate PreviousDay(CivilDate d)
{
    if (--d.Day < 1) {
        if (--d.Month < 1) {
            d.Month = 12;
            --d.Year;
        }
        // Read once month and year have settled: the day before 1 March takes February's length in
        // that year.
        d.Day = DaysInMonth(d.Month, d.Year);
    }
    if (d.Year < FirstCalendarYear)
        return {FirstCalendarYear, 1, 1};
    return d;
}

CivilDate NextMonth(CivilDate d)
{
    if (++d.Month > 12) {
        d.Month = 1;
        if (++d.Year > LastCalendarYear) {
            d.Year = LastCalendarYear;
            d.Month = 12;
        }
    }
    // 31 January becomes 28 or 29 February, and PreviousMonth does not bring the 31st back.
    d.Day = ClampDay(d.Day, d.Month, d.Year);
    return d;
}

CivilDate PreviousMonth(CivilDate d)
{
    if (--d.Month < 1) {
        d.Month = 12;
        if (--d.Year < FirstCalendarYear) {
            d.Year = FirstCalendarYear;
            d.Month = 1;
        }
    }
    d.Day = ClampDay(d.Day, d.Month, d.Year);
    return d;
}

CivilDate NextYear(CivilDate d)
{
    d.Year = std::min(d.Year + 1, LastCalendarYear);
    d.Day = ClampDay(d.Day, d.Month, d.Year);
    return d;
}

CivilDate PreviousYear(CivilDate d)
{
    d.Year = std::max(d.Year - 1, FirstCalendarYear);
    d.Day = ClampDay(d.Day, d.Month, d.Year);
    return d;
}

MonthUpDownMove MonthFromUpDown(int position, CivilDate d)
{
    d.Month = position;
    if (position >= 13) {
        if (d.Year >= LastCalendarYear) {
            d.Month = 12;
        } else {
            d.Month = 1;
            ++d.Year;
        }
    } else if (position <= 0) {
        if (d.Year <= FirstCalendarYear) {
            d.Month = 1;
        } else {
            d.Month = 12;
            --d.Year;
        }
    }
    d.Day = ClampDay(d.Day, d.Month, d.Year);
    // Position 13 in 2000 gives January 2001 and position 1; in 2150 it gives December and
    // position 12.
    return {d, d.Month};
}

int DayOfGridCell(int cell, int gridFirstWeekday, bool weekStartsSunday, int monthDays)
{
    // With gridFirstWeekday 2, day 1 falls in cell 2, or in cell 3 when weeks start on Sunday.
    const int day = cell - gridFirstWeekday + (weekStartsSunday ? 0 : 1);
    if (day <= 0)
        return 0;
    // Cells 0..27 can never pass the 28th; only the last two rows reach into the next month.
    if (cell >= 28 && day > monthDays)
        return 0;
    return day;
}

bool MoonPanelRedrawNeeded(int oldMonth, int oldYear, int month, int year, int sidePanelView)
{
    return (month != oldMonth || year != oldYear) && sidePanelView == 0;
}

}  // namespace calendar
