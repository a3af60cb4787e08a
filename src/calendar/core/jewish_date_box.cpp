/*
 * Gathers several views of one date into a single message: the Jewish date by way of a day count,
 * the long date, the Roman year, the day of the year and the star sign.
 */
#include "calendar/core/jewish_date_box.h"

#include "base/text_helpers.h"
#include "calendar/core/lunisolar_calendars.h"

#include <QDate>

namespace calendar {

QString JewishDateBoxText(const CivilDate &date)
{
    // The date must be one that QDate accepts; for others daysTo and dayOfWeek return 0, and the
    // weekday index below would be -1.
    const QDate d(date.Year, date.Month, date.Day);
    // The engine's day count: day 0 is 30 December 1899, at 0:00.
    const double moment = double(QDate(1899, 12, 30).daysTo(d));
    // 1 January 1900 goes in as 2.0; earlier dates than day 0 are negative.
    const JewishDate jewish = DecodeJewishDate(moment);

    // QDate numbers Monday 1 to Sunday 7; the name lookup starts at 0.
    const QString longDate = base::LongDayNameMonFirst(d.dayOfWeek() - 1) + QStringLiteral(", ") +
                             QString::number(date.Day) + QLatin1Char(' ') + base::LongMonthName(date.Month) +
                             QLatin1Char(' ') + QString::number(date.Year);
    const QString jewishLines = QStringLiteral("Day: %1\rMonth: %2\rYear: %3")
                                    .arg(jewish.Day)
                                    .arg(JewishMonthNames[std::size_t(jewish.Month)])
                                    .arg(jewish.Year);
    const int dayOfYear = DayOfYear(date.Day, date.Month, date.Year);
    QString sign;
    StarSignOfDay(date.Year, dayOfYear, sign);
    return QStringLiteral("Christian to Jewish Calendar Conversion.\r\r") + longDate + QStringLiteral("\r\r") +
           jewishLines + QStringLiteral("\r\rRoman Year: ") + YearToRoman(date.Year) +
           QStringLiteral("\r\rDays Gone: %1, Days Left: %2").arg(dayOfYear).arg(DaysLeftInYear(dayOfYear, date.Year)) +
           QStringLiteral("\rStar Sign: ") + sign;
}

}  // namespace calendar
