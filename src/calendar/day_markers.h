// The four day markers and where they stand, in pixels of their pages: Shape9 (selected) and
// Shape10 (today) on the Calendar page, Shape46 (selected) and Shape44 (today) on the Mini-View
// page, placed from the selected day's place in the month grid.
#pragma once

#include "calendar/core/month_grid.h"

namespace calendar {

struct MarkerPlace {
    int Top = 0;
    int Left = 0;
    friend bool operator==(const MarkerPlace &, const MarkerPlace &) = default;
};

// Both today markers share one place and one visibility; they keep their last place while the
// selected day is not today.
struct DayMarkers {
    MarkerPlace Shape9;
    MarkerPlace Shape46;
    MarkerPlace Shape10;
    MarkerPlace Shape44;
    bool TodayVisible = false;
    friend bool operator==(const DayMarkers &, const DayMarkers &) = default;
};

// Calendar page rows are 19 pixels apart from 97 down, columns 32 from 297 across; Mini-View
// rows 20 apart from 2 down, columns 30 from 2 across. A month laid out one row lower moves
// the markers 20 pixels down on both pages; largeCalendarFont (0 or 1) one pixel more.
inline void PlaceDayMarkers(DayMarkers &markers, const GridFillResult &fill, int largeCalendarFont)
{
    const int lower = fill.MonthStartsLower ? 20 : 0;
    markers.Shape9 = {fill.DayRow * 19 + 97 + lower + largeCalendarFont, fill.DayColumn * 32 + 297};
    markers.Shape46 = {fill.DayRow * 20 + lower + 2 + largeCalendarFont, fill.DayColumn * 30 + 2};
    if (fill.SelectedIsToday) {
        markers.Shape10 = markers.Shape9;
        markers.Shape44 = markers.Shape46;
    }
    markers.TodayVisible = fill.TodayInMonth;
}

}  // namespace calendar
