/*
 * Turns the year's event table and a selected date into the texts of the day lines.
 * ComposeDayLines drives the work: ScanForNextEvent hands the entries one by one to FindNextEvent,
 * and the entry found decides which texts are built. The scan takes the first entry on or after
 * the date, so SortYearEventsByDate must have ordered the table before. Slot 0 of the table is
 * swap space for the sort and never holds an event here.
 */
#include "organiser/core/day_lines.h"

#include "base/text_helpers.h"
#include "calendar/core/microca3.h"

namespace organiser {

namespace {

// Fillers and one-off events of other years hold no date of this year.
bool holdsNoDate(const TYearEventRec &e) { return e.Name.isEmpty() || e.DayText == QLatin1String(">>"); }

const QString kNoNextEvent = QStringLiteral("Next event - N/A");

template <typename Before>
void bubbleSort(TYearEvents &ye, Before before)
{
    // A swap needs the later entry to be strictly before the earlier one, so equal entries keep
    // their order; sorting in two passes relies on this.
    for (int n = MaxActiveEvents; n >= 2; --n) {
        for (int j = 1; j <= n - 1; ++j) {
            auto &a = ye[static_cast<std::size_t>(j)];
            auto &b = ye[static_cast<std::size_t>(j + 1)];
            if (before(b, a)) {
                ye[0] = a;
                a = b;
                b = ye[0];
            }
        }
    }
}

}  // namespace

void SortYearEventsByDate(TYearEvents &yearEvents)
{
    // The month pass must run first, because the day pass only compares neighbours of one month: 5
    // Mar, 9 Jan, 2 Mar becomes 9 Jan, 5 Mar, 2 Mar and then 9 Jan, 2 Mar, 5 Mar.
    bubbleSort(yearEvents, [](const TYearEventRec &b, const TYearEventRec &a) { return b.Month < a.Month; });
    bubbleSort(yearEvents,
               [](const TYearEventRec &b, const TYearEventRec &a) { return b.Month == a.Month && b.Day < a.Day; });
}

void FindNextEvent(NextEventScan &scan, int day, int month, int index, int calDay, int calMonth)
{
    if (scan.Done)
        return;
    if (!scan.Found) {
        // For 15 March, an entry of 2 April passes by its month, one of 20 March by its day, and
        // one of 10 March fails both tests.
        if (month > calMonth || (month == calMonth && day >= calDay)) {
            scan.Found = true;
            scan.FirstIndex = index;
            scan.Day = day;
            scan.Month = month;
            scan.IsToday = month == calMonth && day == calDay;
        }
        return;
    }
    if (day != scan.Day || month != scan.Month)
        scan.Done = true;
}

NextEventScan ScanForNextEvent(const TYearEvents &yearEvents, int calDay, int calMonth)
{
    NextEventScan scan;
    for (int i = 1; i <= MaxActiveEvents; ++i) {
        const TYearEventRec &e = yearEvents[static_cast<std::size_t>(i)];
        FindNextEvent(scan, e.Day, e.Month, i, calDay, calMonth);
    }
    return scan;
}

QString EntryText(const TYearEventRec &e, int year)
{
    return QStringLiteral("%1: %2, %3 %4, %5").arg(e.Name, e.WeekdayName, e.DayText, e.MonthText).arg(year);
}

QString NextEventText(int days, const QString &entryText)
{
    // The entry text goes in after the day count, so a per cent sign in an event's name is not
    // taken for the count's placeholder.
    return QStringLiteral("Next event in %1%2%3")
        .arg(days)
        .arg(days == 1 ? QStringLiteral(" day >> ") : QStringLiteral(" days >> "), entryText);
}

DayLines ComposeDayLines(const TYearEvents &yearEvents, int year, int month, int day, bool showSaints)
{
    DayLines lines;
    const NextEventScan scan = ScanForNextEvent(yearEvents, day, month);
    // With both flags still false, the caller leaves the displayed texts alone.
    if (!scan.Found)
        return lines;

    const int d = calendar::DayOfYear(day, month, year);
    const int daysInYear = calendar::IsLeapYear(year) ? 366 : 365;
    const QString saint = SaintOfDay(year, month, day);
    const TYearEventRec &first = yearEvents[static_cast<std::size_t>(scan.FirstIndex)];
    auto nextText = [&](const TYearEventRec &e) {
        return NextEventText(calendar::DayOfYear(e.Day, e.Month, year) - d, EntryText(e, year));
    };

    lines.EventLineChanged = true;
    lines.NextEventLineChanged = true;
    lines.SaintLine = QStringLiteral("Saint: ") + saint;
    // A filler carries the date 31 December and can match the selected day, so a date match alone
    // does not prove a real event.
    if (scan.IsToday && !holdsNoDate(first)) {
        lines.EventLine = QStringLiteral("Event - ") + EntryText(first, year);
        if (showSaints)
            lines.EventLine += QStringLiteral("; Saint: ") + saint;
        if (d == daysInYear) {
            QString weekday;
            base::GetShortDayNameSunFirst((calendar::WeekdayOfNewYear(year + 1) + 1) % 7, weekday);
            lines.NextEventLine =
                NextEventText(1, QStringLiteral("New Year's Day: %1, 1 Jan, %2").arg(weekday).arg(year + 1));
        } else if (scan.FirstIndex < MaxActiveEvents &&
                   !holdsNoDate(yearEvents[static_cast<std::size_t>(scan.FirstIndex + 1)])) {
            // A second event of the selected day also counts as the next entry and is shown as 0
            // days away.
            lines.NextEventLine = nextText(yearEvents[static_cast<std::size_t>(scan.FirstIndex + 1)]);
        } else {
            lines.NextEventLine = kNoNextEvent;
        }
        return lines;
    }
    lines.EventLine = showSaints ? QStringLiteral("Event - N/A; Saint: ") + saint : QStringLiteral("Event - N/A");
    lines.NextEventLine = holdsNoDate(first) ? kNoNextEvent : nextText(first);
    return lines;
}

QString SaintOfDay(int year, int month, int day)
{
    int id = calendar::DayOfYear(day, month, year);
    // In a leap year 29 February is day 60 and becomes 59, 1 March goes from 61 to 60, and 31
    // December from 366 to 365.
    if (calendar::IsLeapYear(year) && id > 59)
        --id;
    return SaintText(id);
}

}  // namespace organiser
