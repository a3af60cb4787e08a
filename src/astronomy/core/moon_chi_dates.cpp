// Engine day counts, Julian Days and civil dates in the Julian and Gregorian calendars.

#include "astronomy/core/moon_chi.h"

#include <cmath>
#include <cstdint>

namespace astronomy {

namespace {

bool IsJulianLeapYear(int y) { return y % 4 == 0; }

bool IsGregorianLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Julian Day Number (the day that begins at noon of Julian Day n - 0.5) of a civil date, by
// Meeus' formula in exact integer arithmetic: the factors 365.25 and 30.6001 as the fractions
// 1461/4 and 306001/10000, whose products with the positive counts here are floored exactly.
std::int64_t CivilDateToDayNumber(std::uint16_t year, std::uint16_t month, std::uint16_t day, bool gregorian)
{
    if (year < 1 || year > 9999)
        throw EConvertError("Invalid year");
    // Months 0, 13 and 14 would pass the check on the shifted month below and mean a month of the
    // year before or after; no caller wants that, so they are refused.
    if (month < 1 || month > 12)
        throw EConvertError("Invalid month");
    std::int64_t Y = year;
    std::int64_t M = month;
    if (M < 3) {
        Y -= 1;
        M += 12;
    }
    int lastDay = 31;
    if (M == 4 || M == 6 || M == 9 || M == 11)
        lastDay = 30;
    else if (M == 14)
        lastDay = (gregorian ? IsGregorianLeapYear(year) : IsJulianLeapYear(year)) ? 29 : 28;
    if (day < 1 || day > lastDay)
        throw EConvertError("Invalid day");

    std::int64_t whole = 1461 * (Y + 4716) / 4 + 306001 * (M + 1) / 10000 + day;
    if (gregorian) {
        const std::int64_t A = Y / 100;
        whole += 2 - A + A / 4;
    }
    return whole - 1524;
}

// The inverse, on a day number of at least 0. Every quotient is truncated towards zero, as Meeus'
// integer parts are taken.
void DayNumberToCivilDate(std::int64_t Z, bool gregorian, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    std::int64_t B;
    if (gregorian) {
        const std::int64_t alpha = (4 * Z - 7468865) / 146097;  // (Z - 1867216.25) / 36524.25
        B = Z + alpha - alpha / 4 + 1525;
    } else {
        B = Z + 1524;
    }
    const std::int64_t C = (20 * B - 2442) / 7305;  // (B - 122.1) / 365.25
    const std::int64_t D = 1461 * C / 4;            // 365.25 C
    const std::int64_t E = 10000 * (B - D) / 306001;
    day = static_cast<std::uint16_t>(B - D - 306001 * E / 10000);
    if (E > 13) {
        month = static_cast<std::uint16_t>(E - 13);
        year = static_cast<std::uint16_t>(C - 4715);
    } else {
        month = static_cast<std::uint16_t>(E - 1);
        year = static_cast<std::uint16_t>(C - 4716);
    }
}

// The day number of a Julian Day (the day that holds it, counted from noon to noon as whole days
// from the preceding midnight); negative Julian Days are an error.
std::int64_t DayNumberOf(long double jd)
{
    if (!(jd >= 0.0L))  // also catches NaN
        throw EConvertError("Negative julian dates not supported");
    return static_cast<std::int64_t>(jd + 0.5L);
}

// Day numbers of 15 October 1582 and of day count 0 (30 December 1899).
constexpr std::int64_t kSwitchDayNumber = 2299161;
constexpr std::int64_t kDayNumberOfCountZero = 2415019;

}  // namespace

bool DetectRtlDateRules()
{
    // Decoding the time of day of -1.9 the way the program's date-time values are decoded: the
    // fraction's magnitude is the time, so -1.9 is 21:36, an hour above 12.
    const double count = -1.9;
    const double timeOfDay = std::fabs(count - std::trunc(count));
    return std::floor(timeOfDay * 24.0) > 12.0;
}

const bool NegativeTimeAsMagnitude = DetectRtlDateRules();

long double DateTimeToJD(double count) { return static_cast<long double>(count) + JulianDayOffset; }

double JDToDateTime(long double jd) { return static_cast<double>(jd - JulianDayOffset); }

long double JulianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    return static_cast<long double>(CivilDateToDayNumber(year, month, day, false)) - 0.5L;
}

long double GregorianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    return static_cast<long double>(CivilDateToDayNumber(year, month, day, true)) - 0.5L;
}

long double CalendarDateToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day, long double switchJD)
{
    const long double julian = JulianCalendarToJD(year, month, day);
    if (julian < switchJD)
        return julian;
    const long double gregorian = GregorianCalendarToJD(year, month, day);
    if (gregorian < switchJD)
        throw EConvertError("Date invalid due to calendar change");
    return gregorian;
}

long double CalendarDateToJDDefault(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    return CalendarDateToJD(year, month, day, CalendarSwitchJD);
}

void JDToJulianCalendar(long double jd, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    DayNumberToCivilDate(DayNumberOf(jd), false, year, month, day);
}

void JDToGregorianCalendar(long double jd, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    DayNumberToCivilDate(DayNumberOf(jd), true, year, month, day);
}

void JDToCalendarDate(long double switchJD, long double jd, std::uint16_t &year, std::uint16_t &month,
                      std::uint16_t &day)
{
    DayNumberToCivilDate(DayNumberOf(jd), !(jd < switchJD), year, month, day);
}

void JDToCalendarDateDefault(long double jd, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    JDToCalendarDate(CalendarSwitchJD, jd, year, month, day);
}

// The same on whole day numbers and day counts, without a Julian Day in between.
double EncodeAstroDate(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    std::int64_t number = CivilDateToDayNumber(year, month, day, false);
    if (number >= kSwitchDayNumber) {
        number = CivilDateToDayNumber(year, month, day, true);
        if (number < kSwitchDayNumber)
            throw EConvertError("Date invalid due to calendar change");
    }
    return static_cast<double>(number - kDayNumberOfCountZero);
}

void DecodeAstroDate(double count, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    // Julian Day count + 2415018.5: its day number is floor(count) + 2415019.
    if (!(count >= -static_cast<double>(JulianDayOffset)))  // also catches NaN
        throw EConvertError("Negative julian dates not supported");
    const std::int64_t number = static_cast<std::int64_t>(std::floor(count)) + kDayNumberOfCountZero;
    DayNumberToCivilDate(number, number >= kSwitchDayNumber, year, month, day);
}

}  // namespace astronomy
