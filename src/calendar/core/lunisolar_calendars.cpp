#include "calendar/core/lunisolar_calendars.h"
#include "calendar/core/solar_term_search.h"

#include "astronomy/core/ah_math.h"
#include "astronomy/core/moon_chi.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace calendar {

namespace {

using astronomy::DecodeAstroDate;

double EncodeDate(int year, int month, int day)
{
    return astronomy::EncodeAstroDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                      static_cast<std::uint16_t>(day));
}

int YearOf(double moment)
{
    std::uint16_t year = 0, month = 0, day = 0;
    DecodeAstroDate(moment, year, month, day);
    return year;
}

// Rounding to the nearest integer, ties to even, as the processor does by default.
int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

// The whole day that holds a moment, before day 0 as after it.
int DayHolding(double moment) { return static_cast<int>(std::floor(moment)); }

// Julian Day number of 30 December 1899, day 0 of the ordinary date-time encoding.
constexpr qint64 DateTimeEpochJulianDay = 2415019;

constexpr double LunationDays = 29.530589;

// Every Chinese date asks for the same solar terms many times over (each term outside the
// build-time table costs several full Sun positions), so those are kept per thread. They depend on their
// arguments only, so a kept value is exactly what a new computation would give.
constexpr std::size_t MaxKeptResults = 1 << 16;

template <class Compute>
auto Kept(std::unordered_map<std::int64_t, decltype(std::declval<Compute>()())> &kept, std::int64_t key,
          Compute compute)
{
    if (const auto found = kept.find(key); found != kept.end())
        return found->second;
    const auto value = compute();
    if (kept.size() >= MaxKeptResults)
        kept.clear();
    kept.emplace(key, value);
    return value;
}

}  // namespace

// ---- Calendar values ------------------------------------------------------------------------

double JulianAwareDateTime(double moment)
{
    std::uint16_t year = 0, month = 0, day = 0;
    DecodeAstroDate(moment, year, month, day);
    const QDate date(year, month, day);
    // The ordinary encoding has no 29 February in Julian leap years such as 1500.
    if (!date.isValid())
        throw astronomy::EConvertError("Invalid day");
    const double whole = static_cast<double>(date.toJulianDay() - DateTimeEpochJulianDay);
    const double fraction = moment - std::trunc(moment);
    double value = whole + fraction;
    // Negative date-time values carry the time of day as a positive magnitude.
    const double valueFraction = value - std::trunc(value);
    if (value < 0 && valueFraction != 0)
        value = std::trunc(value) - (1 - std::fabs(valueFraction));
    return value;
}

// ---- Jewish calendar ------------------------------------------------------------------------

const std::array<QString, 14> JewishMonthNames{QString(),
                                               QStringLiteral("Nisan"),
                                               QStringLiteral("Iyar"),
                                               QStringLiteral("Sivan"),
                                               QStringLiteral("Tammuz"),
                                               QStringLiteral("Av"),
                                               QStringLiteral("Elul"),
                                               QStringLiteral("Tishri"),
                                               QStringLiteral("Heshvan"),
                                               QStringLiteral("Kislev"),
                                               QStringLiteral("Tevet"),
                                               QStringLiteral("Shevat"),
                                               QStringLiteral("Adar"),
                                               QStringLiteral("Adar 2")};

namespace {

// Gauss's formula for the date of Passover (15 Nisan), for years from 359.
double GaussPassover(int year)
{
    const int s = year <= 1582 ? 0 : (3 * (year / 100) - 5) / 4;
    const int a = (12 * year + 12) % 19;
    const int b = year % 4;
    const double q = 1.554241796621 * a - 1.904412361576 + 0.25 * b - 0.003177794022 * year + s;
    const double jFloor = std::floor(q);
    const int j = static_cast<int>(jFloor);
    const double r = q - jFloor;
    const int c = ((j + 3 * year + 5 * b + 2 - s) % 7 + 7) % 7;

    int day = j + 22;
    if (c == 2 || c == 4 || c == 6)
        day = j + 23;
    else if (c == 1 && a > 6 && r >= 0.63287037)
        day = j + 24;
    else if (c == 0 && a > 11 && r >= 0.897723765)
        day = j + 23;
    if (day > 31)
        return EncodeDate(year, 4, day - 31);
    return EncodeDate(year, 3, day);
}

}  // namespace

double PassoverDate(int year)
{
    if (year < 359)
        throw astronomy::E_OutOfAlgorithmRange("Out of range of the algorithm");
    // A Hebrew date needs the Passovers of its Christian year and the years on either side, and
    // the days the program decodes come in runs of one year: the last few years are kept.
    struct Kept {
        int year = 0;  // no year below 359 is kept
        double date = 0;
    };
    thread_local std::array<Kept, 4> kept;
    Kept &slot = kept[static_cast<std::size_t>(year & 3)];
    if (slot.year != year)
        slot = {year, GaussPassover(year)};
    return slot.date;
}

int JewishYearType(int jewishYear)
{
    const int length = RoundToInt(PassoverDate(jewishYear - 3760) - PassoverDate(jewishYear - 3761));
    for (std::size_t type = 0; type < JewishYearLengths.size(); ++type)
        if (JewishYearLengths[type] == length)
            return static_cast<int>(type);
    return 0;
}

JewishDate DecodeJewishDate(double moment)
{
    const int year = YearOf(moment);
    // 1 Tishri falls 163 days after 15 Nisan of the same Christian year.
    double start = PassoverDate(year) + 163;
    JewishDate date;
    date.Year = year + 3761;
    if (moment < start) {
        start = PassoverDate(year - 1) + 163;
        date.Year = year + 3760;
    }
    const int type = JewishYearType(date.Year);
    int count = RoundToInt(moment - start + 1);
    int month = 7;
    while (count > JewishMonthLengths[static_cast<std::size_t>(month)][static_cast<std::size_t>(type)]) {
        count -= JewishMonthLengths[static_cast<std::size_t>(month)][static_cast<std::size_t>(type)];
        month = month == 13 ? 1 : month + 1;
    }
    date.Month = month;
    date.Day = count;
    return date;
}

// ---- Chinese calendar -----------------------------------------------------------------------

double SolarTermDate(int year, int term)
{
    // The years the calendar is mostly asked about hold the search's own results, made at build
    // time; other years search here and keep what they found.
    const SolarTermTable &table = GeneratedSolarTerms();
    if (year >= table.FirstYear && year <= table.LastYear && term >= 0 && term < 24)
        return table.Terms[year - table.FirstYear][term];
    thread_local std::unordered_map<std::int64_t, double> kept;
    return Kept(kept, static_cast<std::int64_t>(year) * 24 + term, [=] { return SearchSolarTermDate(year, term); });
}

int MajorTermOfMonth(int month) { return (2 * month + 18) % 24; }

namespace {

// The major terms of the moment's month and of the months after it (step 1) or before it
// (step -1), until one is accepted.
template <class Accept>
double WalkMajorTerms(double moment, int step, Accept accept)
{
    std::uint16_t y = 0, m = 0, d = 0;
    DecodeAstroDate(moment, y, m, d);
    int year = y;
    int month = m;
    for (;;) {
        const double term = SolarTermDate(year, MajorTermOfMonth(month));
        if (accept(term))
            return term;
        month += step;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
    }
}

}  // namespace

double NextMajorTerm(double moment)
{
    return WalkMajorTerms(moment, 1, [=](double term) { return term >= moment; });
}

double PrevMajorTerm(double moment)
{
    return WalkMajorTerms(moment, -1, [=](double term) { return term < moment; });
}

namespace {

// Beijing standard time from 1929 on; before it the local mean time of Beijing (7 h 45 min 40 s).
double BeijingOffset(double moment)
{
    static const double standardTimeFrom = EncodeDate(1929, 1, 1);
    return moment >= standardTimeFrom ? 1.0 / 3.0 : 0.3233796296296296;
}

// The new moon of a lunation: from the build-time table inside its lunations, else worked out.
double NewMoon(int k)
{
    const NewMoonTable &table = GeneratedNewMoons();
    if (k >= table.FirstLunation && k <= table.LastLunation)
        return table.Moments[k - table.FirstLunation];
    return NewMoonOfLunation(k);
}

// The first lunation whose new moon lies at or after a UT moment: a binary search of the table
// when the moment lies inside it, else a step from the nearest lunation.
int FirstLunationAtOrAfter(double moment)
{
    const NewMoonTable &table = GeneratedNewMoons();
    const double *begin = table.Moments;
    const double *end = table.Moments + (table.LastLunation - table.FirstLunation + 1);
    if (moment > *begin && moment <= *(end - 1))
        return table.FirstLunation + static_cast<int>(std::lower_bound(begin, end, moment) - begin);
    int k = LunationNear(moment);
    while (NewMoon(k) < moment)
        ++k;
    while (NewMoon(k - 1) >= moment)
        --k;
    return k;
}

}  // namespace

double UTToBeijingTime(double moment) { return moment + BeijingOffset(moment); }
double BeijingTimeToUT(double moment) { return moment - BeijingOffset(moment); }

int PrevNewMoonDay(int day)
{
    // The last new moon at or before the start of the day: the one before the first after it.
    const double start = BeijingTimeToUT(day);
    const int k = FirstLunationAtOrAfter(start);
    const double atOrAfter = NewMoon(k);
    return DayHolding(UTToBeijingTime(atOrAfter == start ? atOrAfter : NewMoon(k - 1)));
}

int NextNewMoonDay(int day)
{
    return DayHolding(UTToBeijingTime(NewMoon(FirstLunationAtOrAfter(BeijingTimeToUT(day)))));
}

int NextMajorTermDay(int day) { return DayHolding(UTToBeijingTime(NextMajorTerm(BeijingTimeToUT(day)))); }

int PrevMajorTermDay(int day) { return DayHolding(UTToBeijingTime(PrevMajorTerm(BeijingTimeToUT(day)))); }

bool LacksMajorTerm(int monthStart)
{
    // The last major term before the month and the last before the next month are the same.
    return PrevMajorTermDay(monthStart) == PrevMajorTermDay(NextNewMoonDay(monthStart + 2));
}

bool HasEarlierLeapMonth(int monthStart, int month12Start)
{
    if (monthStart > month12Start && HasEarlierLeapMonth(PrevNewMoonDay(monthStart - 1), month12Start))
        return true;
    return LacksMajorTerm(monthStart);
}

namespace {

// Beijing day of the December solstice of a year.
int SolsticeDay(int year) { return NextMajorTermDay(static_cast<int>(EncodeDate(year, 12, 15))); }

// Twelve lunations between the first new moon after one solstice and the last before the next.
bool IsThirteenMonthYear(int month12Start, int nextSolstice)
{
    return RoundToInt((PrevNewMoonDay(nextSolstice + 1) - month12Start) / LunationDays) == 12;
}

}  // namespace

int ChineseNewYearDate(int year)
{
    const int m12 = NextNewMoonDay(SolsticeDay(year - 1) + 1);
    const int m13 = NextNewMoonDay(m12 + 4);
    if (IsThirteenMonthYear(m12, SolsticeDay(year)) && (LacksMajorTerm(m12) || LacksMajorTerm(m13)))
        return NextNewMoonDay(m13 + 1);
    return m13;
}

ChineseDateRec DecodeChineseDate(double moment)
{
    const int year = YearOf(moment);
    const int e = DayHolding(moment);

    // The span from one December solstice to the next that holds the day.
    int s1 = SolsticeDay(year);
    int s2 = 0;
    if (e >= s1) {
        s2 = SolsticeDay(year + 1);
    } else {
        s2 = s1;
        s1 = SolsticeDay(year - 1);
    }

    const int m12 = NextNewMoonDay(s1 + 1);
    const int m = PrevNewMoonDay(e + 1);

    ChineseDateRec rec;
    const bool thirteen = IsThirteenMonthYear(m12, s2);
    rec.ThirteenMonths = thirteen ? 1 : 0;
    int month = RoundToInt((m - m12) / LunationDays);
    const bool leap = thirteen && LacksMajorTerm(m) && !HasEarlierLeapMonth(PrevNewMoonDay(m), m12);
    rec.LeapMonth = leap ? 1 : 0;
    if (thirteen && (leap || HasEarlierLeapMonth(m, m12)))
        --month;
    rec.Month = astronomy::ModOneBased(month, 12);
    rec.Day = static_cast<std::uint32_t>(RoundToInt(e - m + 1));

    // Months 11 and 12 that fall in January or February belong to the previous Chinese year.
    rec.YearNumber = rec.Month <= 10 || e > EncodeDate(year, 7, 1) ? year + 2637 : year + 2636;
    rec.Cycle = (rec.YearNumber - 1) / 60 + 1;
    rec.YearOfCycle = astronomy::ModOneBased(rec.YearNumber, 60);
    rec.YearBranch = static_cast<std::uint8_t>((rec.YearOfCycle - 1) % 12);
    rec.YearStem = static_cast<std::uint8_t>((rec.YearOfCycle - 1) % 10);
    return rec;
}

}  // namespace calendar
