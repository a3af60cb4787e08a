/*
 * Turns daylight-saving rules into days of the year and decides from them whether a standard-time
 * reading is moved on by an hour. A rule is resolved for one year into a window, and the window,
 * the mode and a local standard moment then go to the hour adder, which also serves as the
 * in-force test. Windows hold for one year only, so callers must resolve them again when the
 * place's own year changes.
 */
#include "worldtime/core/dst_rules.h"

#include <QDate>

namespace worldtime {

namespace {

// Counts on from the 1st, so a day past the month's end runs into the next month instead of making
// an invalid date: 31 April gives the number of 1 May.
int dayOfYear(int day, int month, int year)
{
    const QDate d(year, month, 1);
    return d.dayOfYear() + day - 1;
}

}  // namespace

WeekdayOccurrences GetWeekdayOccurrences(int weekday, int month, int year)
{
    WeekdayOccurrences o;
    const QDate first(year, month, 1);
    const int g = first.daysInMonth();
    const int h = first.dayOfWeek() - 1;  // weekday of the 1st, 0 = Monday
    // March 2024 starts on a Friday, so h is 4: Sunday (6) gives 6 - 4 + 1 = 3, while Monday (0)
    // gives -3 and needs the 7 added to become 4.
    o.FirstDay = weekday - h + 1;
    if (o.FirstDay <= 0)
        o.FirstDay += 7;
    o.SecondDay = o.FirstDay + 7;
    o.ThirdDay = o.FirstDay + 14;
    o.FourthDay = o.FirstDay + 21;
    // Steps back from the month's last day to the wanted weekday. For Sunday in March 2024, (31 +
    // 4 - 0) % 7 is 0 and the 31st stays; for Monday, 34 % 7 = 6 gives the 25th.
    o.LastDay = g - ((g + h - (weekday + 1) % 7) % 7);
    o.FirstDayOfYear = dayOfYear(o.FirstDay, month, year);
    o.SecondDayOfYear = o.FirstDayOfYear + 7;
    o.ThirdDayOfYear = o.FirstDayOfYear + 14;
    o.FourthDayOfYear = o.FirstDayOfYear + 21;
    o.LastDayOfYear = dayOfYear(o.LastDay, month, year);
    return o;
}

int ResolveDstDay(int dayCode, int weekday, int month, int year)
{
    // Without this test an invalid QDate, whose day of year is 0, would still have day - 1 added
    // and look like a real day.
    if (month < 1 || month > 12)
        return 0;
    if (weekday == FixedDateWeekday)
        return dayCode >= 1 && dayCode <= 31 ? dayOfYear(dayCode, month, year) : 0;
    if (weekday < 0 || weekday > 6)
        return 0;
    const WeekdayOccurrences o = GetWeekdayOccurrences(weekday, month, year);
    switch (dayCode) {
    case 0: return o.LastDayOfYear;
    case 1: return o.FirstDayOfYear;
    case 2: return o.SecondDayOfYear;
    case 3: return o.ThirdDayOfYear;
    default: return o.FourthDayOfYear;
    }
}

DstWindow ResolveDstWindow(const DstRule &rule, int year)
{
    return {ResolveDstDay(rule.StartDay, rule.StartWeekday, rule.StartMonth, year),
            ResolveDstDay(rule.EndDay, rule.EndWeekday, rule.EndMonth, year)};
}

DstWindow LocationDstWindow(const TLocationRec &rec, int year)
{
    return HasDstRule(rec) ? ResolveDstWindow(DstRuleOf(rec), year) : DstWindow{};
}

int DstModeFromChooser(int itemIndex) { return itemIndex == 1 ? DstAutomatic : itemIndex; }

int DstModeFromSetting(int stored) { return stored == DstAlways ? DstAutomatic : stored; }

bool AddDaylightSavingHour(int startDay, int endDay, int mode, int &hour, int &day, int &month, int &year)
{
    bool rolled = false;
    const QDate date(year, month, day);
    const int d = date.isValid() ? date.dayOfYear() : 0;
    bool raise = false;
    if (startDay == 0 || endDay == 0) {
        raise = mode == 1;
    } else if (mode == 1) {
        raise = true;
    } else if (mode == 0) {
        // Both changes fall at 02:00 standard time. With start 90 and end 300, hour 1 of day 90
        // stays but hour 2 becomes 3; on day 300 hour 1 is still raised and hour 2 is not. In the
        // other branch the window spans New Year, so the days outside end..start are raised.
        if (startDay < endDay) {
            if (d == startDay)
                raise = hour >= 2;
            else if (d > startDay && d < endDay)
                raise = true;
            else if (d == endDay)
                raise = hour < 2;
        } else {
            if (d < endDay)
                raise = true;
            else if (d == endDay)
                raise = hour < 2;
            else if (d == startDay)
                raise = hour >= 2;
            else if (d > startDay)
                raise = true;
        }
    }
    if (raise)
        ++hour;
    // Hour 23 on 31 December becomes hour 0 on 1 January of the next year.
    if (hour >= 24) {
        hour = 0;
        rolled = true;
        ++day;
        if (day > QDate(year, month, 1).daysInMonth()) {
            day = 1;
            ++month;
            if (month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return rolled;
}

// Runs the adder on copies and looks for a change, so this answer and the added hour follow the
// same rules.
bool DstInForceAt(const DstWindow &window, int mode, const LocalMoment &at)
{
    int hour = at.hour, day = at.day, month = at.month, year = at.year;
    AddDaylightSavingHour(window.Start, window.End, mode, hour, day, month, year);
    const bool moved = hour != at.hour || day != at.day || month != at.month || year != at.year;
    return moved && mode < DstNone;
}

QDateTime StandardTimeAt(const QDateTime &utc, double zoneHours)
{
    const QDateTime u = utc.toUTC();
    // Rounding keeps a zone such as 5.75 hours at exactly 20700 seconds. The result is a shifted
    // reading labelled UTC, so it must not be compared with real instants.
    return u.addSecs(qRound64(zoneHours * 3600.0));
}

QDateTime PlaceTimeAt(const QDateTime &utc, double zoneHours, bool dstInForce)
{
    return utc.toOffsetFromUtc(int(qRound64(zoneHours * 3600.0)) + (dstInForce ? 3600 : 0));
}

LocalMoment StandardMomentAt(const QDateTime &utc, double zoneHours)
{
    const QDateTime t = StandardTimeAt(utc, zoneHours);
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour()};
}

}  // namespace worldtime
