// The calendar's stored preferences (the Julian changeover byte lives beside JulianMode in
// microca3.h, where the calendar routines read it).
#pragma once

#include <QDate>

namespace calendar {

struct CalendarSettings {
    // VL600.INI [Statistics]: the day statistics count from today, or from DiffBaseDate.
    bool DiffBaseIsToday = false;
    // Day 0 of the program's day count until a date is read.
    QDate DiffBaseDate{1899, 12, 30};
    // VL2003.INI [Prefs 2003]
    int SidePanelView = 0;
    bool CountdownSolarEvent = false;
    bool ShowQuotations = false;

    friend bool operator==(const CalendarSettings &, const CalendarSettings &) = default;
};

}  // namespace calendar
