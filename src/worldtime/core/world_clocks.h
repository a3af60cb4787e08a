// The world clocks' arithmetic: each favourite's local time and date from the universal time
// with its own zone and daylight-saving window, the difference texts, the
// day, twilight and night state of a favourite with its colours, and the texts and placement
// of the Compare Locations window.
#pragma once

#include "worldtime/core/dst_rules.h"

#include <QDate>
#include <QString>

namespace worldtime {

// One favourite's clock as the world clocks show it.
struct FavouriteClock {
    double LocalHours = 0;  // hours and minutes of the local clock, 0 <= value < 24
    QDate LocalDate;
    int Hour = 0;
    int Minute = 0;
    QString HourText;    // two digits
    QString MinuteText;  // two digits
    bool DstInForce = false;
};

// A place's clock at a universal instant: its standard time by its zone, moved on by an hour
// while its daylight-saving window is in force (from 02:00 standard time on the start day to
// 02:00 standard time on the end day, in the user's mode). Each place's clock thus comes from
// the instant alone, whatever zone the computer is set to and whichever place is home.
FavouriteClock PlaceClockAt(const QDateTime &utc, double zoneHours, const DstWindow &window, int dstMode);

// "Tue 14 Jan": short day name, the day's plain digits and the short month name.
QString FavouriteDateText(const QDate &date);

// The hours and minutes to add to from-hour:from-minute to reach to-hour:to-minute, going
// forward past midnight when needed; 60 rounded minutes carry into the hour.
void GetClockTimeDifference(int fromHour, int fromMinute, int toHour, int toMinute, int &hours, int &minutes);

// The difference of clock A against clock B, each given by its hour and minute texts, year and
// day of the year: "+5 hrs 30 mins" (short) or "+5 hours, 30 mins" (long); equal times read
// "0 hrs 0 mins". Dates a day apart count the other side of midnight.
QString FormatTimeDifference(const QString &hourA, const QString &minuteA, const QString &hourB, const QString &minuteB,
                             int yearA, int yearB, int dayOfYearA, int dayOfYearB, bool shortForm);

// "09:30" with the 24-hour clock, else "9:30 am" (12-hour, lower-case suffix). Hour texts past
// 23 (a favourite beyond a day away) are reduced to the day's clock.
QString FormatHourMinuteText(const QString &hourText, const QString &minuteText, bool use24Hour);

// Whether a favourite is in night, day or twilight at a local clock time, from its day
// fractions of today's sunrise, sunset, twilight begin and twilight end. The twilight begin and
// sunrise already count as the later state; sunset still counts as day and the twilight end as
// evening twilight.
enum DayStateValue { dsNight = 0, dsDay = 1, dsMorningTwilight = 2, dsEveningTwilight = 3 };
int DayStateAt(int hour, int minute, double sunrise, double sunset, double twilightBegin, double twilightEnd);

// The colours (Windows values) of a favourite's background and texts in a state: the home
// place keeps a gray background (a darker gray under its white text of the day) and shows its
// state in its text colour; the others show it in the background.
struct HighlightColours {
    int Panel = 0;
    int Text = 0;
};
HighlightColours DayStateColours(int dayState, bool isHome);

// Unit text after a distance of DistanceType 0..3 (" miles", " km", " Earth radii", " AU");
// empty for another unit.
QString DistanceUnitText(int distanceType);

// The compared place's hour under hour k of the home clock, as two digits: the compared
// place is offsetHours (0..23, possibly more) ahead of the computer clock.
QString CompareHourLabel(int offsetHours, int homeHour);

// Placement of the Compare Locations window beside the main window: on a screen at least
// 1024 pixels wide both stand side by side centred on a band 1024 pixels wide, the compare
// window 30 pixels below the main window's top; on a narrower screen nothing moves.
struct ComparePlacement {
    bool Move = false;
    int MainLeft = 0;
    int CompareLeft = 0;
    int CompareTop = 0;
};
ComparePlacement PlaceCompareWindow(int screenWidth, int mainTop);

}  // namespace worldtime
