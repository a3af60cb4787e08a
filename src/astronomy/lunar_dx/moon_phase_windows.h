// The principal moon phases as the Moon Phases page's fifteen windows and the Calendar page's
// five-row moon panel show them: a month's list from the library, each phase on the local clock
// of its own date, and the three ways of filling the windows (the shown month and the next two,
// or every full or new moon of a year).
#pragma once

#include "astronomy/lunar_dx/rise_set_texts.h"
#include "worldtime/core/location_record.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace astronomy {

// A month's principal phases as CalcNextMoonPhases gives them (local standard time): slots 1..Count
// in time order, slot 6 the first phase after the month, dated NextDay, NextMonth, NextYear.
// Types 0 New Moon, 1 First Quarter, 2 Full Moon, 3 Last Quarter; unfilled types are -1.
struct MonthPhaseList {
    std::array<std::int32_t, 7> Day{}, Type{}, Hour{}, Minute{};
    std::array<QString, 7> Texts;
    std::int32_t Count = 0, NextDay = 0, NextMonth = 0, NextYear = 0;
};
MonthPhaseList MonthMoonPhases(const ObserverPlace &place, std::int32_t ukDstStartFlag, int month, int year,
                               bool use24Hour);

// Where a month's phases come from: the library at the home place, or a test's list.
using PhaseSource = std::function<MonthPhaseList(int month, int year)>;

// The daylight saving a shown phase gets: the place's rule and mode. The window is resolved for
// the phase's own year, so January's phases of the next year get that year's window.
struct ShownDaylightSaving {
    worldtime::DstRule Rule;
    int Mode = 2;  // 0 by the rule, 1 always, 2 never
};

// A phase's standard-time reading moved onto the local clock: the daylight-saving hour of its
// date, by the window of the phase's own year. A phase late in the evening may so fall on the
// next day; the date is the clock's.
void PhaseOnTheClock(const ShownDaylightSaving &dst, int &hour, int &day, int &month, int &year);

// One phase on the local clock (PhaseOnTheClock).
struct ShownPhase {
    int Type = -1;
    int Day = 0, Month = 0, Year = 0;
    QString Name;     // "New Moon: ", "First Quarter: ", "Full Moon: ", "Last Quarter: "
    QString Weekday;  // the short day name
    QString Time;     // "07:05", or "07:05 pm" without the 24-hour clock
};
ShownPhase ShowPhase(int type, int day, int month, int year, int hour, int minute, const ShownDaylightSaving &dst,
                     bool use24Hour);

// The Calendar page's moon panel: up to five rows of the shown month. Rows past the month's count
// are empty (Type -1, empty texts).
struct MoonPanelRow {
    int Type = -1;
    QString Name, Weekday;
    QString DateLine;  // "07  Sep at  19:54"
};
std::array<MoonPanelRow, 5> MoonPanelRows(const PhaseSource &source, int month, int year,
                                          const ShownDaylightSaving &dst, bool use24Hour);

// One window of the Moon Phases page. An empty window has Type -1, empty texts and the day,
// month and year 0: a click on it selects nothing.
struct PhaseWindow {
    int Type = -1;
    QString Name, Weekday, DateText, TimeText;
    QString PanelLine;  // windows 1 to 5 of the three-month view: the Calendar panel's date line
    int Day = 0, Month = 0, Year = 0;
    bool filled() const { return Day != 0 && Month != 0; }
};
using PhaseWindows = std::array<PhaseWindow, 15>;  // window n at index n - 1

// The shown month in windows 1-5, the next two in 6-10 and 11-15 (after December, January and
// February of the next year): "07  Sep", "2025  at  19:54".
PhaseWindows ThreeMonthWindows(const PhaseSource &source, int month, int year, const ShownDaylightSaving &dst,
                               bool use24Hour);

// Every full moon (fullMoons) or new moon of a year: month m's in window m (months 1-4), m + 1
// (5-8) or m + 2 (9-12), windows 5, 10 and 15 empty. In a month with two, the later one: each
// window is the date it shows. "07 Sep", "2025  at  19:54".
PhaseWindows YearWindows(const PhaseSource &source, int year, bool fullMoons, const ShownDaylightSaving &dst,
                         bool use24Hour);

// The window that shows month m (1..12) of a year's view.
int YearWindowOfMonth(int month);

}  // namespace astronomy
