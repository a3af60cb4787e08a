// The Calendar page's line about the Sun on the selected date: the polar texts, the countdown
// to the next solar event, the azimuth form, the twilight text and the four layouts that the
// modifier keys choose.
#pragma once

#include <QString>

namespace calendar {

struct HourMinute {
    int Hour = 0;
    int Minute = 0;
};

// Hours split into whole hours (truncated) and minutes (the rest times 60, rounded half to even,
// without sign); 60 minutes carry into the hour.
HourMinute SplitHours(double hours);

QString PolarSunText(bool aboveHorizon);

// "Rise: 06:12 ( 87° E), Set: 18:01 (273° W)": azimuths rounded to whole degrees and right-aligned
// in three characters, with their compass names.
QString SunAzimuthLine(const QString &riseText, double riseAzimuth, const QString &risePoint, const QString &setText,
                       double setAzimuth, const QString &setPoint);

// A clock time as the fraction of a day the countdown takes.
inline double DayFraction(int hour, int minute) { return (hour + minute / 60.0) / 24.0; }

// The countdown to the next of sunrise, transit and sunset, or the time since sunset; all times
// are fractions of a day.
QString SunCountdownLine(double now, double rise, double transit, double set, const QString &riseText,
                         const QString &transitText, const QString &setText);

// "Twilight: 05:41, 21:02": the begin and the end of the twilight in local clock hours of the
// date; a begin before midnight or an end after it shows "N/A". A twilight length of 0 (no
// twilight to show) gives "Twilight: N/A".
QString TwilightText(double twilightHours, double beginHours, double endHours, bool use24HourClock);

enum class SunLineKey { None, Shift, Ctrl, Alt };
// The line a run of the date-change road ends with, by the modifier key held.
QString SunLineSecondForm(SunLineKey key, const QString &riseText, const QString &transitText, const QString &setText,
                          const QString &azimuthLine, const QString &libraryText, const QString &twilightText);

}  // namespace calendar
