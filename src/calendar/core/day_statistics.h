// The two day-statistics lines under the Calendar page's grid: how often each weekday occurs
// in the span between a base date and the selected date (both ends included), and the signed
// day count with weekends, working days and the day of the year.
#pragma once

#include "calendar/core/month_grid.h"

#include <QString>

#include <array>

namespace calendar {

struct WeekdayCounts {
    std::array<int, 7> Counts{};  // Monday .. Sunday
    int WorkingDays = 0;          // Monday to Friday
    QString Text;                 // the weekday line
};

// difference: selected date minus base date in days. selectedWeekday: 0 Monday .. 6 Sunday.
WeekdayCounts WeekdayCountsText(int difference, int selectedWeekday, const CivilDate &base, const CivilDate &selected);

// The statistics line for the same span, from the counts above. The day-of-year part follows
// the current leap rule.
QString DayStatisticsLine(int difference, const WeekdayCounts &counts, const CivilDate &selected);

}  // namespace calendar
