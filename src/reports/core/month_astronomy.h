// What the month reports compute for their astronomy: the month's principal phases dated and
// timed on the local clock, the Sun's and the Moon's line of a day with the Moon's illuminated
// percentage, and a planet's line of a day.
#pragma once

#include "astronomy/lunar_dx/moon_phase_windows.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "reports/core/astronomy_month_page.h"
#include "reports/core/month_reports.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace reports {

// A principal phase in local standard time, as the astronomy library lists a month's phases.
struct StandardPhase {
    int Year = 0, Month = 0, Day = 0;
    int Type = -1;
    int Hour = 0, Minute = 0;
};

// The phases shown in a month's day cells: each candidate (in time order) gets the
// daylight-saving hour of the home place (start and end days of the year, mode) and is dated by
// the clock time that results, so that a phase late in the evening that the summer hour pushes
// past midnight stands on the next day, and a late phase of the month before may open the
// month. At most five; the time texts are "07:05 pm" or "19:05".
MonthPhases MonthPhasesOnTheClock(const std::vector<StandardPhase> &candidates, int month, int year, int dstStart,
                                  int dstEnd, int dstMode, bool use24Hour);

// The shown month's phases on the clock from the astronomy library's lists of that month and of
// the month before (whose last phase may open this month).
MonthPhases MonthPhasesOnTheClock(const astronomy::PhaseSource &source, int month, int year, int dstStart, int dstEnd,
                                  int dstMode, bool use24Hour);

// The Moon's illuminated fraction as a whole percentage, an exact half rounded to the even
// neighbour, right-aligned in three places and followed by "%" ("  0%", " 45%", "100%").
QString IlluminatedPercentText(double fraction);

// The Sun's rise, transit and set in the reports' compact layout on the clock of use24Hour,
// the Moon's short text always on the 24-hour clock, and the Moon's illuminated percentage at
// the day's first moment on the local clock.
AstroDayLine SunMoonDayLine(const astronomy::ObserverPlace &place, std::int32_t &ukDstStartFlag, bool use24Hour,
                            int day, int month, int year);

// The planets as the planet list names them: the planet's number (0 Mercury .. 7 Pluto) by its
// name, whatever the case; none for a name that is no planet.
std::optional<int> PlanetNumberOfName(const QString &name);

// The home place for the planet lines: its own copy of what the planet computation needs.
struct PlanetSite {
    double latitude = 0;       // north positive
    double longitudeWest = 0;  // west positive, as the location tables keep it
    double zone = 0;           // hours east of Greenwich
    // The daylight-saving hours in force at a local standard hour of a date.
    std::function<int(int year, int month, int day, int hour)> dstHours;
};

// An azimuth in whole degrees (an exact half to the even neighbour), with one "0" before it
// below 100: 5.4 gives "05", 95 "095", 250 "250".
QString AzimuthText(double degrees);
// A clock time of a day fraction, seconds dropped: "hh:nn", or "hh:nn am"/"hh:nn pm" on the
// 12-hour clock (13:40 is "01:40 pm", 00:20 "12:20 am").
QString PlanetClockText(double dayFraction, bool use24Hour);

// The planet's line of a date: its azimuth at rise, " R: ", the rise, " T: ", the transit, its
// altitude at the transit, " S: ", the set, and its azimuth at set.
QString PlanetDayText(const PlanetSite &site, int planet, int day, int month, int year, bool use24Hour);

}  // namespace reports
