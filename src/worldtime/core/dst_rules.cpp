#include "worldtime/core/dst_rules.h"

#include "app/core/text_helpers.h"

#include <QDate>

namespace worldtime {

namespace {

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
    o.FirstDay = weekday - h + 1;
    if (o.FirstDay <= 0)
        o.FirstDay += 7;
    o.SecondDay = o.FirstDay + 7;
    o.ThirdDay = o.FirstDay + 14;
    o.FourthDay = o.FirstDay + 21;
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
    if (month < 1 || month > 12)
        return 0;
    if (weekday == FixedDateWeekday)
        return dayOfYear(dayCode, month, year);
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

DstWindow ResolveDstWindow(const TDstRule &rule, int year)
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

bool DstInForceAt(const DstWindow &window, int mode, const LocalMoment &at)
{
    int hour = at.hour, day = at.day, month = at.month, year = at.year;
    app::AddDaylightSavingHour(window.Start, window.End, mode, hour, day, month, year);
    const bool moved = hour != at.hour || day != at.day || month != at.month || year != at.year;
    return moved && mode < DstNone;
}

}  // namespace worldtime
