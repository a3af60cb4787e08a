/*
 * Counts the weekdays between two dates and formats the result as two lines of text.
 * WeekdayCountsText runs first; its counts then go to DayStatisticsLine, which must get the same
 * difference because it combines the two.
 */
#include "calendar/core/day_statistics.h"

#include <algorithm>
#include <cstdlib>

namespace calendar {

namespace {

QString DateInBrackets(const CivilDate &date)
{
    return QStringLiteral("[%1/%2/%3]").arg(date.Day).arg(date.Month).arg(date.Year);
}

}  // namespace

WeekdayCounts WeekdayCountsText(int difference, int selectedWeekday, const CivilDate &base, const CivilDate &selected)
{
    WeekdayCounts result;
    // The counts need only the length; the sign decides which date the span starts from.
    const int span = std::abs(difference);
    // The span starts at the earlier date; the base's weekday follows from the selected one.
    const int start = difference >= 0 ? ((selectedWeekday - difference) % 7 + 7) % 7 : selectedWeekday;
    // Day k of the span and every seventh day after it share a weekday. A difference of 10 ending
    // on Wednesday (2) starts on Sunday (6): Sunday to Wednesday count 2, the rest 1, 11 in all.
    // Without the span >= k test, weekdays beyond a short span would count 1, as the division
    // rounds towards zero.
    for (int k = 0; k < 7; ++k)
        result.Counts[static_cast<std::size_t>((start + k) % 7)] = span >= k ? (span - k) / 7 + 1 : 0;
    for (int i = 0; i < 5; ++i)
        result.WorkingDays += result.Counts[static_cast<std::size_t>(i)];

    // Narrower labels and separators keep long spans within the label's width.
    static const char *const threeLetter[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const twoLetter[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    const int largest = *std::max_element(result.Counts.begin(), result.Counts.end());
    // The largest count sets the style for all seven entries, so the line stays uniform.
    const char *const *names = largest <= 9 ? threeLetter : twoLetter;
    const QString separator = largest <= 99 ? QStringLiteral(", ") : QStringLiteral(",");
    const QString colon = largest <= 999 ? QStringLiteral(": ") : QStringLiteral(":");

    // The base date is printed first even when it is the later one.
    QString text = DateInBrackets(base) + QLatin1Char(' ');
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            text += separator;
        text += QLatin1String(names[i]) + colon + QString::number(result.Counts[static_cast<std::size_t>(i)]);
    }
    text += QLatin1Char(' ') + DateInBrackets(selected);
    result.Text = text.left(255);
    return result;
}

QString DayStatisticsLine(int difference, const WeekdayCounts &counts, const CivilDate &selected)
{
    const int saturdays = counts.Counts[5];
    const int sundays = counts.Counts[6];
    // A weekend is counted by its Saturday, but a span of just one Saturday counts as none.
    const int weekends = difference == 0 && saturdays == 1 ? 0 : saturdays;

    QString line = QStringLiteral("Days: %1, Weekends: %2, Working Days: %3")
                       .arg(difference)
                       .arg(weekends)
                       .arg(counts.WorkingDays);
    if (saturdays < 998) {
        // Both ends belong to the span, hence the + 1. In the 11-day example, 1 Saturday and 2
        // Sundays leave 8 days, shown as 1 Week, 3 Days: a week here is five working days.
        const int working = std::abs(difference) + 1 - saturdays - sundays;
        const int weeks = working / 5;
        const int days = working % 5;
        line += QStringLiteral(" (%1%2%3%4")
                    .arg(weeks)
                    .arg(weeks == 1 ? QStringLiteral(" Week, ") : QStringLiteral(" Weeks, "))
                    .arg(days)
                    .arg(days == 1 ? QStringLiteral(" Day)") : QStringLiteral(" Days)"));
    }
    const int dayOfYear = DayOfYear(selected.Day, selected.Month, selected.Year);
    line += QStringLiteral(", Day: %1-%2").arg(dayOfYear).arg(DaysLeftInYear(dayOfYear, selected.Year));
    return line;
}

}  // namespace calendar
