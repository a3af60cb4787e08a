/*
 * Turns a universal instant, zone hours and daylight-saving rules into the numbers, texts, colours
 * and window positions that the world clocks show. The functions keep no state between calls:
 * PlaceClockAt makes the clock, and its hour and minute texts have the form that the difference
 * and hour-minute formatters parse back. Both difference functions share SplitHours for rounding,
 * and DayFraction puts clock times on the 0 to 1 scale used for comparing them with sunrise and
 * twilight.
 */
#include "worldtime/core/world_clocks.h"

#include "base/text_helpers.h"

#include <cmath>

namespace worldtime {

namespace {

// Hours and whole minutes of a non-negative span in hours; 60 rounded minutes carry.
void SplitHours(double span, int &hours, int &minutes)
{
    hours = int(std::trunc(span));
    // The remainder is rounded, not cut, because a floating-point span can fall just short of a
    // whole minute. A span of 1.9999 gives 1 hour and 59.994 minutes, which rounds to 60 and
    // carries to 2 hours 0 minutes.
    minutes = base::RoundHalfEven((span - hours) * 60);
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
}

double DayFraction(int hour, int minute) { return (hour + minute / 60.0) / 24.0; }

}  // namespace

FavouriteClock PlaceClockAt(const QDateTime &utc, double zoneHours, const DstWindow &window, int dstMode)
{
    FavouriteClock c;
    // The window is tested against standard time, before any shift, so the answer does not depend
    // on the hour it may add.
    c.DstInForce = DstInForceAt(window, dstMode, StandardMomentAt(utc, zoneHours));
    const QDateTime local = PlaceTimeAt(utc, zoneHours, c.DstInForce);
    // Date and time both come from the shifted moment, so a daylight-saving hour that crosses
    // midnight also moves the date.
    c.LocalDate = local.date();
    c.Hour = local.time().hour();
    c.Minute = local.time().minute();
    c.LocalHours = c.Hour + c.Minute / 60.0;
    c.HourText = base::PadTwoDigits(c.Hour);
    c.MinuteText = base::PadTwoDigits(c.Minute);
    return c;
}

QString FavouriteDateText(const QDate &date)
{
    QString day;
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 for the Sunday-first
    // names.
    base::GetShortDayNameSunFirst(date.dayOfWeek() % 7, day);
    return day + QLatin1Char(' ') + QString::number(date.day()) + QLatin1Char(' ') + base::ShortMonthName(date.month());
}

void GetClockTimeDifference(int fromHour, int fromMinute, int toHour, int toMinute, int &hours, int &minutes)
{
    const double from = fromHour + fromMinute / 60.0;
    double to = toHour + toMinute / 60.0;
    // From 22:30 to 01:15 becomes 25.25 - 22.5 = 2.75, or 2 hours 45 minutes. Equal times stay at
    // 0, not 24.
    if (to < from)
        to += 24;
    SplitHours(to - from, hours, minutes);
}

QString FormatTimeDifference(const QString &hourA, const QString &minuteA, const QString &hourB, const QString &minuteB,
                             int yearA, int yearB, int dayOfYearA, int dayOfYearB, bool shortForm)
{
    const double tA = DayFraction(hourA.toInt(), minuteA.toInt());
    const double tB = DayFraction(hourB.toInt(), minuteB.toInt());
    double span = 0;
    QString sign;
    if (yearA == yearB && dayOfYearA == dayOfYearB) {
        if (tA > tB) {
            span = (tA - tB) * 24;
            sign = QStringLiteral("+");
        } else if (tA < tB) {
            span = (tB - tA) * 24;
            sign = QStringLiteral("-");
        }
    } else if (yearA > yearB || (yearA == yearB && dayOfYearA > dayOfYearB)) {
        // Only the order of the dates counts here, so a larger gap is treated as one day. A at
        // 01:00 against B at 23:00 the day before gives (1 - 23/24 + 1/24) * 24 = 2, shown with a
        // plus.
        span = (1 - tB + tA) * 24;
        sign = QStringLiteral("+");
    } else {
        span = (1 - tA + tB) * 24;
        sign = QStringLiteral("-");
    }
    int hours = 0, minutes = 0;
    SplitHours(span, hours, minutes);
    return sign + QString::number(hours) + (shortForm ? QStringLiteral(" hrs ") : QStringLiteral(" hours, ")) +
           QString::number(minutes) + QStringLiteral(" mins");
}

QString FormatHourMinuteText(const QString &hourText, const QString &minuteText, bool use24Hour)
{
    return base::FormatHourMinute(hourText.toInt(), minuteText.toInt(), use24Hour);
}

int DayStateAt(int hour, int minute, double sunrise, double sunset, double twilightBegin, double twilightEnd)
{
    const double t = DayFraction(hour, minute);
    // Night is ruled out first, so the two tests below need only one bound each.
    if (t < twilightBegin || t > twilightEnd)
        return dsNight;
    if (t < sunrise)
        return dsMorningTwilight;
    if (t > sunset)
        return dsEveningTwilight;
    return dsDay;
}

HighlightColours DayStateColours(int dayState, bool isHome)
{
    constexpr int black = 0x000000, white = 0xFFFFFF, navy = 0x800000, maroon = 0x000080;
    // The home's gray: one mid gray lets no text of the four stand 4.5:1 on it (white 3.9:1,
    // maroon 2.8:1), so the home's white text of the day stands on a dark gray (5.7:1) and its
    // black, navy and maroon texts on a light one (9.7:1, 7.4:1, 5.1:1).
    constexpr int darkGray = 0x666666, lightGray = 0xB0B0B0;
    struct Row {
        int panel, text, homePanel, homeText;
    };
    // Rows follow the order of DayStateValue, which indexes them; the colours hold red in the low
    // byte, so 0x800000 is navy.
    static constexpr Row rows[4] = {{black, white, lightGray, black},
                                    {white, black, darkGray, white},
                                    {navy, white, lightGray, navy},
                                    {maroon, white, lightGray, maroon}};
    // A state outside 0 to 3 takes the night row.
    const Row &r = rows[(dayState >= 0 && dayState <= 3) ? dayState : 0];
    return isHome ? HighlightColours{r.homePanel, r.homeText} : HighlightColours{r.panel, r.text};
}

QString DistanceUnitText(int distanceType)
{
    switch (distanceType) {
    case 0: return QStringLiteral(" miles");
    case 1: return QStringLiteral(" km");
    case 2: return QStringLiteral(" Earth radii");
    case 3: return QStringLiteral(" AU");
    default: return QString();
    }
}

QString CompareHourLabel(int offsetHours, int homeHour)
{
    // The remainder of a negative offset is negative in C++, hence the added 24: offset -5 at home
    // hour 10 gives 19 + 10 = 29, then "05".
    return base::PadTwoDigits((((offsetHours % 24) + 24) % 24 + homeHour) % 24);
}

ComparePlacement PlaceCompareWindow(int screenWidth, int mainTop)
{
    ComparePlacement p;
    if (screenWidth < 1024)
        return p;
    // A width of 1280 leaves a band of 128, placing the windows at 148 and 732.
    const int band = (screenWidth - 1024) / 2;
    p.Move = true;
    p.MainLeft = band + 20;
    p.CompareLeft = band + 604;
    p.CompareTop = mainTop + 30;
    return p;
}

}  // namespace worldtime
