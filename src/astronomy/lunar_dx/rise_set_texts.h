// The Sun's and the Moon's rise, transit and set as the pages, the tick and the reports show them,
// from our astronomy library's RiseAndSet at the home place; and the 16-point compass names.
#pragma once

#include <QString>

#include <cstdint>

namespace astronomy {

// The place the texts are for: the home place (worldtime::HomeLocation with the daylight-saving
// mode of the settings) or, for the favourites' sun times, a favourite.
struct ObserverPlace {
    double Latitude = 0.0;   // north positive
    double Longitude = 0.0;  // WEST positive
    double TimeZone = 0.0;   // hours added to universal time
    int DstMode = 0;         // 0 by the window, 1 always, 2 never
    int DstStart = 0;        // the window's days of the year, for the year of the date asked for
    int DstEnd = 0;
    bool DstInForceNow = false;
};

// Whether daylight saving is in force on a date (at 12:00) and whether the date is the start or
// the end day; rewrites ukDstStartFlag as the library wants it (1 on the start day at zone 0
// between latitudes 49 and 62, exclusive; 0 on other days in force; untouched otherwise).
struct DayDaylightSaving {
    bool InForce = false;
    bool StartDay = false;
    bool EndDay = false;
};
DayDaylightSaving PrepareDaylightSaving(const ObserverPlace &place, int day, int month, int year,
                                        std::int32_t &ukDstStartFlag);

// The Sun's rise, transit and set on a date. Layout 1: "Sunrise: .., Transit: .., Sunset: ..";
// 2: the three times two blanks apart (reports), "Above"/"Below" without rise and set; 3:
// "Sunrise: .., Sunset: .."; any other: layout 1 with the library's day-length text after the
// transit. hasTimes is only ever cleared (a day without rise or set). The azimuths at rise and
// set come back as whole degrees.
void SunRiseTransitSetText(const ObserverPlace &place, std::int32_t &ukDstStartFlag, bool use24HourClock, int weekday,
                           int day, int month, int year, int layout, bool &hasTimes, QString &text,
                           QString &azimuthAtRise, QString &azimuthAtSet);

// The Moon's rise, set and transit on a date in the order they happen, in three lengths ("R: ",
// "Rise: ", "Moonrise: " ...). transitShown is only ever cleared: when the transit is not shown
// (none that day, or none worth showing).
void MoonRiseTransitSetText(const ObserverPlace &place, std::int32_t &ukDstStartFlag, int weekday, int day, int month,
                            int year, bool use24Hour, QString &shortText, QString &longText, QString &mediumText,
                            std::int32_t &status, bool &transitShown);

// The day the Julian-calendar view changes to the Gregorian calendar: 15 October 1582 or
// 14 September 1752 (the day after 4 October 1582 or 2 September 1752).
enum class CalendarChangeover { October1582, September1752 };

// The Mini-View lines for a day clicked in the Julian-calendar view (month and year of that view):
// the Sun's "Rise: .., Transit: .., Set: .." without daylight saving (or "Sun constantly above
// horizon!" / "... below horizon!") and the Moon's short text. The date is read in the view's
// calendar: Julian up to the given changeover, Gregorian from it on.
void JulianSunAstronomyTexts(const ObserverPlace &place, std::int32_t &ukDstStartFlag, bool use24HourClock, int day,
                             int julianMonth, int julianYear, CalendarChangeover changeover, QString &sunText,
                             QString &moonText);

// "N" from 348.75 degrees up or below 11.25, then "NNE" .. "NNW" in sectors of 22.5 degrees
// that include their lower bound.
QString AzimuthToCompassPoint(double azimuth);

}  // namespace astronomy
