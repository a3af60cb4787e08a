/*
 * Weekday and date arithmetic here rests on two numbers: the year's length under the current mode
 * bytes and the weekday of 1 January, which callers pass down. MonthLayout runs the chain for a
 * grid, from New Year's weekday through the weekday of the 1st and the previous month's tail to
 * the week numbers. The moveable feasts and Advent are worked out as days of the year and turned
 * back into dates. The mode bytes are shared state read at each leap-year test, so they must not
 * change between computing a New Year weekday and using it.
 */
#include "calendar/core/microca3.h"

namespace calendar {

std::uint8_t JulianMode = 0;
std::uint8_t Reform1752 = 0;

namespace {

bool IsGregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
bool IsJulianLeap(int year) { return year % 4 == 0; }

int YearLength(int year) { return IsLeapYear(year) ? 366 : 365; }

// Floor-style modulo for the weekday sums, which stay non-negative in practice.
int Mod7(int value) { return ((value % 7) + 7) % 7; }

}  // namespace

bool IsLeapYear(int year)
{
    if (JulianMode == 0)
        return IsGregorianLeap(year);
    // The two changeovers part at 1700: a common year with the change in 1582, a leap year with
    // the change in 1752.
    if (Reform1752 == 0)
        return year < 1583 ? IsJulianLeap(year) : IsGregorianLeap(year);
    return IsJulianLeap(year);
}

// October 1582 and September 1752 keep their full length here, so day counts run as if no days
// were dropped.
int DaysInMonth(int month, int year)
{
    switch (month) {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

int WeekdayOfNewYear(int year)
{
    // Anchors keep the counting short for the main calendar's range; the Julian modes count
    // from year 1 because there is no changeover before 1583 in their calendar.
    int anchorYear = 1;
    int weekday = 5;  // Saturday
    if (year >= 1990) {
        anchorYear = 1990;
        weekday = 0;
    } else if (year >= 1753) {
        anchorYear = 1753;
        weekday = 0;
    } else if (JulianMode == 0 || (Reform1752 == 0 && year >= 1583)) {
        // The loop below knows only whole years, so a new anchor has to absorb the dropped days.
        // With the change in 1752, years up to 1752 count from year 1 and the 1753 anchor does
        // this instead.
        anchorYear = 1583;
        weekday = 5;
    }
    // 365 days are 52 weeks and 1 day, so 1993 from 1990 is 0 + 1 + 1 + 2 = 4, a Friday.
    for (int y = anchorYear; y < year; ++y)
        weekday = (weekday + (IsLeapYear(y) ? 2 : 1)) % 7;
    return weekday;
}

int WeekdayOfMonthStart(int month, int year, int newYearWeekday)
{
    int weekday = newYearWeekday;
    for (int m = 1; m < month; ++m)
        weekday += DaysInMonth(m, year);
    return Mod7(weekday);
}

int DayOfYear(int day, int month, int year)
{
    int result = day;
    for (int m = 1; m < month; ++m)
        result += DaysInMonth(m, year);
    return result;
}

int DaysLeftInYear(int dayOfYear, int year) { return YearLength(year) - dayOfYear; }

PrevMonthTailInfo PrevMonthTail(int month, int year, int firstWeekday, bool weekStartsSunday)
{
    PrevMonthTailInfo info;
    info.PrevMonthDays = month == 1 ? DaysInMonth(12, year - 1) : DaysInMonth(month - 1, year);
    // With the 1st on a Wednesday (2) after a 31-day month, a Monday-first grid opens on 30 and a
    // Sunday-first one on 29.
    info.FirstShownDay = info.PrevMonthDays - firstWeekday + (weekStartsSunday ? 0 : 1);
    return info;
}

GridWeeks ComputeGridWeeks(int year, int month, int newYearWeekday, int firstWeekday, int daysInMonth)
{
    GridWeeks weeks;
    const int rows = (daysInMonth + firstWeekday + 6) / 7;
    // January's first row belongs to the previous year when 1 January is Friday..Sunday.
    const bool lateNewYear = newYearWeekday > 3;
    const bool firstRowInPrevYear = month == 1 && lateNewYear;

    int first = 1;
    if (firstRowInPrevYear) {
        const int p = WeekdayOfNewYear(year - 1);
        const int length = YearLength(year - 1);
        // January 2021: 2020 began on a Wednesday (p = 2), so (366 - 5) / 7 + 1 = 52 rows follow
        // its first partial one. That one counts too when it holds a Thursday, giving 53.
        first = (length - (7 - p)) / 7 + 1;
        if (p <= 3)
            ++first;
    } else if (month != 1) {
        // The first row's Sunday closes a whole number of weeks since the Monday on or before 1
        // January. February 2021: (38 + 4) / 7 = 6, less 1 because 1 January was a Friday.
        const int firstSunday = DayOfYear(7 - firstWeekday, month, year);
        const int s = firstSunday + newYearWeekday;
        first = (s + 6) / 7;
        if (lateNewYear)
            --first;
    }
    weeks[1] = first;

    int last = first + rows - 1;
    // Only a January opening in week 52 or 53 gets past 53; the subtraction leaves rows - 1, its
    // true last week.
    if (last > 53)
        last -= first;
    const int daysInLastRow = daysInMonth + firstWeekday - 7 * (rows - 1);
    // Three days or fewer put the row's Thursday in the next year, which makes it week 1.
    if (last == 53 && daysInLastRow <= 3)
        last = 1;
    weeks[rows] = last;

    // A first row that is the previous year's last week (52 or 53) is followed by week 1.
    for (int row = 2; row < rows; ++row)
        weeks[row] = firstRowInPrevYear ? row - 1 : first + row - 1;

    // Likewise a December whose last row is the year's last week is followed by week 1.
    const bool lastRowEndsYear = month == 12 && last >= 52;
    for (int row = rows + 1; row <= 6; ++row)
        weeks[row] = lastRowEndsYear ? row - rows : last + row - rows;
    return weeks;
}

MonthLayoutInfo MonthLayout(int month, int year, bool weekStartsSunday)
{
    MonthLayoutInfo info;
    info.NewYearWeekday = WeekdayOfNewYear(year);
    info.FirstWeekday = WeekdayOfMonthStart(month, year, info.NewYearWeekday);
    info.DaysInMonth = DaysInMonth(month, year);
    const PrevMonthTailInfo tail = PrevMonthTail(month, year, info.FirstWeekday, weekStartsSunday);
    info.PrevMonthDays = tail.PrevMonthDays;
    info.FirstShownDay = tail.FirstShownDay;
    info.Weeks = ComputeGridWeeks(year, month, info.NewYearWeekday, info.FirstWeekday, info.DaysInMonth);
    return info;
}

DayMonth EasterDate(int year)
{
    // Knuth, The Art of Computer Programming, 1.3.2 exercise 14.
    const int g = year % 19 + 1;
    const int c = year / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int d = 5 * year / 4 - x - 10;
    int e = (11 * g + 20 + z - x) % 30;
    // The remainder keeps the sign of a negative sum, and the tests below need 0..29.
    if (e < 0)
        e += 30;
    if ((e == 25 && g > 11) || e == 24)
        ++e;
    int n = 44 - e;
    if (n < 21)
        n += 30;
    // Moves strictly past the full moon, a whole week if it is itself a Sunday. For 2024, n = 25
    // and d = 2517 give 31 March.
    n = n + 7 - (d + n) % 7;
    if (n > 31)
        return {n - 31, 4};
    return {n, 3};
}

DateInYear DateOfDayOfYear(int dayOfYear, int newYearWeekday, int year)
{
    DateInYear date;
    int month = 1;
    int rest = dayOfYear;
    // Stopping at December keeps the month valid; a day past the year's end comes out as a
    // December day above 31.
    while (month < 12 && rest > DaysInMonth(month, year)) {
        rest -= DaysInMonth(month, year);
        ++month;
    }
    date.Month = month;
    date.Day = rest;
    date.Weekday = Mod7(WeekdayOfMonthStart(month, year, newYearWeekday) + rest - 1);
    return date;
}

DateInYear AdventSunday(int newYearWeekday, int year)
{
    const int christmasWeekday = (WeekdayOfMonthStart(12, year, newYearWeekday) + 24) % 7;
    // Christmas on a Monday (0) gives 3 December, on a Sunday (6) 27 November.
    const int dayOfYear = DayOfYear(25, 12, year) - 22 - christmasWeekday;
    return DateOfDayOfYear(dayOfYear, newYearWeekday, year);
}

MoveableFeastDates MoveableFeasts(int easterDayOfYear, int year, int newYearWeekday)
{
    MoveableFeastDates feasts;
    for (std::size_t i = 0; i < MoveableFeastOffsets.size(); ++i) {
        const DateInYear date = DateOfDayOfYear(easterDayOfYear + MoveableFeastOffsets[i], newYearWeekday, year);
        feasts.Month[i] = date.Month;
        feasts.Day[i] = date.Day;
        feasts.Weekday[i] = date.Weekday;
    }
    return feasts;
}

QString YearToRoman(int year)
{
    struct Numeral {
        int Value;
        const char *Text;
    };
    // Values must descend, with the subtractive pairs in place, for the greedy loop to turn 1994
    // into MCMXCIV.
    static constexpr Numeral numerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                           {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                           {5, "V"},    {4, "IV"},   {1, "I"}};
    QString text;
    int rest = year;
    for (const Numeral &numeral : numerals) {
        while (rest >= numeral.Value) {
            text += QLatin1String(numeral.Text);
            rest -= numeral.Value;
        }
    }
    return text;
}

void StarSignOfDay(int year, int dayOfYear, QString &dest, int maxLen)
{
    // Last day of each sign in a common year, from Capricorn's January part on; a leap year
    // moves every boundary from Pisces on by one day.
    struct Sign {
        const char *Name;
        int LastDay;
    };
    static constexpr Sign signs[] = {{"Capricorn", 20}, {"Aquarius", 50}, {"Pisces", 79},   {"Aries", 110},
                                     {"Taurus", 141},   {"Gemini", 172},  {"Cancer", 204},  {"Leo", 235},
                                     {"Virgo", 266},    {"Libra", 296},   {"Scorpio", 326}, {"Sagittarius", 355},
                                     {"Capricorn", 365}};
    const int shift = IsLeapYear(year) ? 1 : 0;
    // Without this, zero and negative days would match the first Capricorn entry.
    if (dayOfYear < 1)
        return;
    for (const Sign &sign : signs) {
        const int lastDay = sign.LastDay + (sign.LastDay >= 79 ? shift : 0);
        if (dayOfYear <= lastDay) {
            dest = QString::fromLatin1(sign.Name).left(maxLen);
            return;
        }
    }
}

}  // namespace calendar
