/*
 * Turns times and angles of the Sun, worked out by the caller, into the texts of one display line.
 * SplitHours is the shared step that makes hours and minutes out of decimal hours for the
 * countdown and the twilight. SunLineSecondForm then takes finished texts, the azimuth and
 * twilight ones among them, and joins those that the held key asks for. The functions keep no
 * state, so the caller must build the parts before it asks for the whole line.
 */
#include "calendar/core/sun_line.h"

#include "base/text_helpers.h"

#include <cmath>

namespace calendar {

HourMinute SplitHours(double hours)
{
    HourMinute hm;
    // Truncation goes towards zero, so -0.5 gives hour 0 and minute 30, and the sign is lost;
    // callers must test for negative hours themselves.
    hm.Hour = static_cast<int>(std::trunc(hours));
    // nearbyint rounds half to even in the default rounding mode.
    hm.Minute = static_cast<int>(std::nearbyint(std::fabs((hours - hm.Hour) * 60.0)));
    // Rounding can fill the hour: 5.995 leaves 59.7 minutes, which rounds to 60 and becomes 6:00
    // rather than 5:60.
    if (hm.Minute == 60) {
        hm.Minute = 0;
        ++hm.Hour;
    }
    return hm;
}

QString PolarSunText(bool aboveHorizon)
{
    return aboveHorizon ? QStringLiteral("Sun constantly above horizon!")
                        : QStringLiteral("Sun constantly below horizon!");
}

QString SunAzimuthLine(const QString &riseText, double riseAzimuth, const QString &risePoint, const QString &setText,
                       double setAzimuth, const QString &setPoint)
{
    auto azimuth = [](double a, const QString &point) {
        // The field width of 3 pads with blanks on the left, so 87.4 takes as much room as 273.
        return QStringLiteral("%1").arg(static_cast<int>(std::lround(a)), 3) + QChar(0x00B0) + QLatin1Char(' ') + point;
    };
    return QStringLiteral("Rise: ") + riseText + QStringLiteral(" (") + azimuth(riseAzimuth, risePoint) +
           QStringLiteral("), Set: ") + setText + QStringLiteral(" (") + azimuth(setAzimuth, setPoint) +
           QLatin1Char(')');
}

QString SunCountdownLine(double now, double rise, double transit, double set, const QString &riseText,
                         const QString &transitText, const QString &setText)
{
    QString prefix, ending, eventText;
    double difference = 0.0;
    // The tests rely on rise, transit and set being in rising order, as each branch assumes the
    // earlier events are past. A time equal to an event still counts as before it and gives a
    // countdown of zero.
    if (rise >= now) {
        prefix = QStringLiteral("The sun will rise in");
        difference = rise - now;
        eventText = riseText;
    } else if (now <= transit) {
        prefix = QStringLiteral("The sun is at Transit in");
        difference = transit - now;
        eventText = transitText;
    } else if (now <= set) {
        prefix = QStringLiteral("The sun will set in");
        difference = set - now;
        eventText = setText;
    } else {
        prefix = QStringLiteral("The sun set");
        difference = now - set;
        eventText = setText;
    }
    // The prefix doubles as the flag for the past case, so its wording here and in the last branch
    // must be changed together.
    ending = (prefix == QLatin1String("The sun set") ? QStringLiteral("ago ") : QStringLiteral("time ")) +
             QLatin1Char('(') + eventText + QLatin1Char(')');
    // Day fractions become hours first: a difference of 0.3125 is 7.5 hours, shown as "7 hrs 30
    // mins".
    const HourMinute hm = SplitHours(difference * 24.0);
    return prefix + QLatin1Char(' ') + QString::number(hm.Hour) +
           (hm.Hour == 1 ? QStringLiteral(" hr ") : QStringLiteral(" hrs ")) + QString::number(hm.Minute) +
           (hm.Minute == 1 ? QStringLiteral(" min ") : QStringLiteral(" mins ")) + ending;
}

QString TwilightText(double twilightHours, double beginHours, double endHours, bool use24HourClock)
{
    // Exactly zero is the caller's mark for no twilight, so the comparison needs no tolerance.
    if (twilightHours == 0.0)
        return QStringLiteral("Twilight: N/A");
    auto timeText = [use24HourClock](HourMinute hm, bool outside) {
        if (outside)
            return QStringLiteral("N/A");
        int hour = hm.Hour;
        const QString suffix = base::GetAmPmSuffix(use24HourClock, hour);
        const QString hourText = use24HourClock ? base::PadTwoDigits(hour) : QString::number(hour);
        return hourText + QLatin1Char(':') + base::PadTwoDigits(hm.Minute) + suffix;
    };
    const HourMinute begin = SplitHours(beginHours);
    // The end is judged after rounding, unlike the begin: 23.995 hours carries to 24:00 and so
    // shows "N/A".
    const HourMinute end = SplitHours(endHours);
    // Truncation would show a begin less than an hour before midnight as 00:mm of the date.
    return QStringLiteral("Twilight: ") + timeText(begin, beginHours < 0.0) + QStringLiteral(", ") +
           timeText(end, end.Hour > 23);
}

QString SunLineSecondForm(SunLineKey key, const QString &riseText, const QString &transitText, const QString &setText,
                          const QString &azimuthLine, const QString &libraryText, const QString &twilightText)
{
    switch (key) {
    case SunLineKey::Shift:
        return QStringLiteral("Sunrise: ") + riseText + QStringLiteral(", Transit: ") + transitText +
               QStringLiteral(", Sunset: ") + setText;
    case SunLineKey::Ctrl: return azimuthLine;
    case SunLineKey::Alt:
        return QStringLiteral("Rise: ") + riseText + QStringLiteral(", ") + libraryText + QStringLiteral(", Set: ") +
               setText;
    // Leaves the switch for the twilight layout below.
    case SunLineKey::None: break;
    }
    return QStringLiteral("Rise: ") + riseText + QStringLiteral(", Set: ") + setText + QStringLiteral(", ") +
           twilightText;
}

}  // namespace calendar
