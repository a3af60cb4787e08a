// The real-time astronomy labels' arithmetic and texts: the next perihelion, aphelion, perigee
// and apogee refined on the engine's distances, the next solar and lunar eclipses with their
// count of days, the twilight line, the Moon's age, the right ascension and declination box and
// the small texts of the Astronomy page. Instants here are engine day counts (moon_chi.h); "UT"
// marks universal time, "local" the home clock (zone and daylight saving added).
#pragma once

#include "astronomy/core/eclipses.h"
#include "astronomy/lunar_dx/moon_phase_windows.h"

#include <QDate>
#include <QString>

namespace astronomy {

// ---- Cadences --------------------------------------------------------------------------------

// The Moon picture is drawn again on a full refresh, or at second 0 of every fifth minute.
bool MoonPictureDue(bool fullRefresh, int minute, int second);

// ---- Local clock -----------------------------------------------------------------------------

// A UT instant on the home clock: zone hours added, and one hour more where the daylight-saving
// rule puts that moment (its own year's window) in summer time.
double LocalInstant(double utCount, double zone, const ShownDaylightSaving &dst);
// "Monday, 21 January 2000 at 04:44" (24-hour) or "... at 4:44 am"; the long or short day name.
QString FormatAstroDateTime(double localCount, bool use24Hour, bool shortDayName = false);

// ---- Perihelion, aphelion, perigee, apogee -----------------------------------------------------

enum class Apsis { Perihelion, Aphelion, Perigee, Apogee };

// The body's distance from the Earth's centre in miles at a UT instant: the Sun's for
// perihelion and aphelion, the Moon's for perigee and apogee.
double ApsisDistanceMiles(Apsis kind, double utCount);

// The next passage after a UT instant: the engine's instant refined on the distance, first in
// steps of an hour from 00:00 two days before it, then in steps of a minute from an hour before
// the best hour. Returns a UT instant.
double NextApsisUT(Apsis kind, double utNow);

// "Next Perihelion: Sat, 3 January 2026 at 17:15, Distance: " + distance text.
QString ApsisText(Apsis kind, double localCount, bool use24Hour, const QString &distanceText);

// ---- Eclipses --------------------------------------------------------------------------------

struct ShownEclipse {
    TEclipseKind Kind = EclipseNone;
    double LocalCount = 0.0;  // greatest eclipse on the home clock
    int Days = 0;             // from today (the clock's date) to its date
};

// The first eclipse whose local date is today or later, searched lunation by lunation from
// 1 January 00:00 UT of today's year (so one in the first weeks of the year is found too).
// Solar: any kind; lunar: partial, total or penumbral.
ShownEclipse NextShownEclipse(bool solar, const QDate &today, double zone, const ShownDaylightSaving &dst);

// "Total Lunar Eclipse: Friday, 21 January 2000 at 04:44 (Today)", " (1 day)", " (12 days)".
QString EclipseText(bool solar, const ShownEclipse &eclipse, bool use24Hour);

// ---- Twilight --------------------------------------------------------------------------------

// The Astronomy page's twilight line and the day fractions the tick's night-day state uses: the
// morning twilight's begin and the evening one's end in local clock hours of the day.
struct TwilightLine {
    QString Text;
    bool Changed = false;  // false: no twilight to show; the fractions keep their values
    double Begin = 0.0;    // fraction of the day: 0 when the begin falls before midnight
    double End = 1.0;      // 1.0 when the end falls after it
};
// "Twilight Start: 05:41, Civil Twilight: (0h 38m), Twilight End: 21:02", with "N/A" for a
// begin before midnight or an end after it; "Twilight Start: N/A, Twilight End: N/A" when the
// twilight length is 0.
TwilightLine MakeTwilightLine(int twilightType, const QString &twilightText, double twilightHours, bool begins,
                              double beginHours, bool ends, double endHours, bool use24Hour);

// ---- Small texts -----------------------------------------------------------------------------

// "Age of Moon: 3 days 1 hour 12 mins " (singular for 1).
QString MoonAgeText(int days, int hours, int minutes);
// ", Time Eq: -3 mins 12 secs" from the equation of time in hours.
QString EquationOfTimeText(double hours);
// "Sun's Altitude at Transit: 15.2° (180.0°)" / "Moon's ...".
QString AltitudeAtTransitText(const QString &body, double altitude);
// Right ascension "  6h 12.34m" from degrees; declination "-23° 26.12'" from degrees.
QString RightAscensionText(double degrees);
QString DeclinationText(double degrees);
// "Up" when the later altitude is greater, else "Down".
QString UpOrDown(double altitudeNow, double altitudeLater);
// "Azimuth at rise: 128.4° SE, Azimuth at set: 231.6° SW".
QString AzimuthPairText(const QString &firstLead, double first, const QString &secondLead, double second);

}  // namespace astronomy
