/*
 * Supplies the list texts for an event's rule, describes stored events in words, and checks and
 * stores the event dialog's fields. An item's index in its list is the number kept in the record,
 * so reordering a list would change the meaning of stored events. StoreEventForm does not
 * validate: CheckEventForm must first have returned an empty text for the same values. Months
 * count from 0 in forms and records, but from 1 in the calendar and month-name functions.
 */
#include "organiser/core/event_editing.h"

#include "base/text_helpers.h"
#include "calendar/core/microca3.h"

#include <array>

namespace organiser {

namespace {

const QString kNotApplicable = QStringLiteral("N/A");
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

constexpr int kFirstYear = 1753;
constexpr int kLastYear = 2150;
// A perpetual event keeps this year in its record; only one-off events read it.
constexpr int kPerpetualYear = 2002;

// The position is the code less 33, so the order is fixed: 33 is the first text, 40 Easter Sunday
// itself, 47 the March equinox. An entry left out at the end would be a null pointer.
const std::array<const char *, LastCalculatedCode - FirstCalculatedCode + 1> kCodeDescriptions{
    "47 days before Easter Sunday",
    "46 days before Easter Sunday",
    "21 days before Easter Sunday",
    "7 days before Easter Sunday",
    "3 days before Easter Sunday",
    "2 days before Easter Sunday",
    "1 day before Easter Sunday",
    "First Sunday after the the first full moon on or after the March equinox",
    "1 day after Easter Sunday",
    "39 days after Easter Sunday",
    "49 days after Easter Sunday",
    "50 days after Easter Sunday",
    "56 days after Easter Sunday",
    "60 days after Easter Sunday",
    "March Equinox",
    "June Solstice",
    "September Equinox",
    "December Solstice",
    "Sunday occurring 4 weeks before Christmas Day",
    "First New Moon of the year",
    "15th day of the Jewish month of Nissan",
    "47 days before Easter Sunday",
};

QString ordinal(int n)
{
    const int lastTwo = n % 100;
    const char *suffix = "th";
    // 11, 12 and 13 keep "th" although they end in 1, 2 and 3; 21, 22 and 23 do not.
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString item(const QStringList &items, int index)
{
    // An index of -1, as an empty selection gives, yields an empty text here instead of an invalid
    // access.
    return index >= 0 && index < items.size() ? items[index] : QString();
}

QString notAValidDate(const QString &why) { return QStringLiteral("Not a valid calendar date!\r\r") + why; }

}  // namespace

QStringList DayItemTexts()
{
    // "Last" takes index 0, which puts each ordinal at the index of its own number.
    QStringList items{QStringLiteral("Last")};
    for (int n = 1; n <= 31; ++n)
        items << ordinal(n);
    return items;
}

QStringList WeekdayItemTexts()
{
    QStringList items;
    for (int d = 0; d < 7; ++d)
        items << base::LongDayNameMonFirst(d);
    items << kNotApplicable;
    return items;
}

QStringList MonthItemTexts()
{
    QStringList items;
    for (int m = 1; m <= 12; ++m)
        items << base::LongMonthName(m);
    items << kNotApplicable;
    return items;
}

QString CalculatedCodeDescription(int code)
{
    if (code < FirstCalculatedCode || code > LastCalculatedCode)
        return QString();
    return QLatin1String(kCodeDescriptions[static_cast<std::size_t>(code - FirstCalculatedCode)]);
}

QString EditorCountsLine(int activeCount, int inactiveCount, int row, bool rowActive)
{
    // With no row selected, row is -1 and the line shows "No: 0".
    return QStringLiteral("Events: %1 of %2, Active: %3, No: %4")
               .arg(activeCount + inactiveCount)
               .arg(MaxStoredEvents)
               .arg(activeCount)
               .arg(row + 1) +
           (rowActive ? QStringLiteral(" (On)") : QStringLiteral(" (Off)"));
}

QString EditorRuleLine(const TEventRec &e, const QStringList &dayItems, const QStringList &weekdayItems,
                       const QStringList &monthItems)
{
    // FieldNumber answers 0 for text that is no number, so an unreadable day is shown as "Last", a
    // weekday as Monday and a month as January.
    const int day = FieldNumber(e.Day);
    QString a, b, c;
    // Numbers above 31 are codes. Those without a description, such as 32, still get the fixed
    // words, followed by an empty part.
    if (day > 31) {
        a = QStringLiteral("VL Calculated,");
        b = CalculatedCodeDescription(day);
    } else {
        a = item(dayItems, day);
        const int weekday = FieldNumber(e.Weekday);
        // Day 2, weekday 6 and month 2 read "2nd Sunday in March"; weekday 7 leaves this part
        // empty, and with it the word "in".
        if (weekday >= 0 && weekday <= 6)
            b = item(weekdayItems, weekday) + QStringLiteral(" in");
        const int month = FieldNumber(e.Month);
        if (month >= 0 && month <= 11)
            c = item(monthItems, month);
    }
    return e.Name + QStringLiteral(": ") + a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
}

QString CheckEventForm(const EventFormValues &v, bool newEvent, const TEventTable &table, int count)
{
    if (v.Name.isEmpty())
        return QStringLiteral("You must give your event a name!");
    // "Last" has a meaning only with a weekday. Refusing it without one also means that the
    // month-length check below never meets day 0.
    if (v.Day == 0 && (v.Weekday < 0 || v.Weekday == FixedDateWeekday || v.Month < 0))
        return QStringLiteral("You must select a week day and month for your event!");
    if (v.Day < 0)
        return QStringLiteral("You must select a day number!");
    if (v.Month < 0 || v.Month == NoMonthItem)
        return QStringLiteral("You must select a calendar month!");
    // No weekday occurs more than five times in a month.
    if (v.Weekday != FixedDateWeekday && v.Day >= 6)
        return notAValidDate(QStringLiteral("Select Weekday as N/A or select Date less than 6th!"));
    bool yearOk = true;
    // A perpetual event may leave this text empty; the failed conversion is then ignored.
    const int year = v.YearText.trimmed().toInt(&yearOk);
    if (!v.Perpetual && (!yearOk || year < kFirstYear || year > kLastYear))
        return QStringLiteral("The one-off year must lie between %1 and %2!").arg(kFirstYear).arg(kLastYear);
    if (v.Weekday == FixedDateWeekday || v.Weekday < 0) {
        // The year must have passed its range check before it is used for the month's length.
        // Perpetual dates have no year, so 2001 stands for any common year outside February. A
        // one-off 29 February 2023 fails with 29 against 28, and the message names the year.
        const int month = v.Month + 1;
        // A perpetual 29 February is kept: the year's list places it on the 28th in common years.
        const int longest =
            v.Perpetual ? (month == 2 ? 29 : calendar::DaysInMonth(month, 2001)) : calendar::DaysInMonth(month, year);
        if (v.Day > longest) {
            QString monthName = base::LongMonthName(month);
            if (!v.Perpetual && month == 2)
                monthName += QLatin1Char(' ') + QString::number(year);
            return notAValidDate(QStringLiteral("%1 has only %2 days!").arg(monthName).arg(longest));
        }
    }
    // An edited event is not compared, since it would meet its own name in the table. The match is
    // exact, so "Lunch" and "lunch" are two names.
    if (newEvent && EventNameExists(table, count, v.Name))
        return QStringLiteral("Duplicate event name!");
    return QString();
}

void StoreEventForm(const EventFormValues &v, bool newEvent, TEventRec &target)
{
    target.Name = v.Name.left(MaxFieldLength);
    target.Day = QString::number(v.Day);
    target.Weekday = QString::number(v.Weekday < 0 ? FixedDateWeekday : v.Weekday);
    target.Month = QString::number(v.Month);
    // An empty field, as in a fresh record, becomes "0" when no button is checked, so the stored
    // field is never blank.
    if (v.WeekendMove >= 0 && v.WeekendMove <= 4)
        target.WeekendMove = QString::number(v.WeekendMove);
    else if (target.WeekendMove.isEmpty())
        target.WeekendMove = QStringLiteral("0");
    target.Reserved = QStringLiteral("0");
    if (newEvent)
        target.Active = kFalse;
    // Checked fields hold a day of 0..31, never a code of 33..54, so the stored rule is not a
    // calculated one.
    target.Calculated = kFalse;
    target.Category = QString::number(v.Category);
    target.OneOff = v.Perpetual ? kFalse : kTrue;
    // Trimmed as in the check, so that " 2025 " is stored as the "2025" that was tested.
    target.Year = v.Perpetual ? QString::number(kPerpetualYear) : v.YearText.trimmed();
}

}  // namespace organiser
