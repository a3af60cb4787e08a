// Engine day counts, Julian Days and civil dates in the Julian and Gregorian calendars.

#include "astronomy/core/moon_chi.h"

#include <cmath>
#include <cstdint>

namespace astronomy {

namespace {

bool IsJulianLeapYear(int y) { return y % 4 == 0; }

bool IsGregorianLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The two calendars differ only in the leap rule and in the century correction of the day count.
long double CivilDateToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day, bool gregorian)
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

    std::int64_t whole = static_cast<std::int64_t>(std::trunc(365.25L * static_cast<long double>(Y + 4716))) +
                         static_cast<std::int64_t>(std::trunc(30.6001L * static_cast<long double>(M + 1))) + day;
    if (gregorian) {
        const std::int64_t A = Y / 100;
        whole += 2 - A + A / 4;
    }
    return static_cast<long double>(whole) - 1524.5L;
}

void JDToCivilDate(long double jd, bool gregorian, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    if (!(jd >= 0.0L))  // also catches NaN
        throw EConvertError("Negative julian dates not supported");
    const std::int64_t Z = static_cast<std::int64_t>(std::trunc(jd + 0.5L));
    std::int64_t B;
    if (gregorian) {
        const std::int64_t alpha = static_cast<std::int64_t>(std::trunc((static_cast<long double>(Z) - 1867216.25L) / 36524.25L));
        B = Z + alpha - static_cast<std::int64_t>(std::trunc(static_cast<long double>(alpha) / 4.0L)) + 1525;
    } else {
        B = Z + 1524;
    }
    const std::int64_t C = static_cast<std::int64_t>(std::trunc((static_cast<long double>(B) - 122.1L) / 365.25L));
    const std::int64_t D = static_cast<std::int64_t>(std::trunc(365.25L * static_cast<long double>(C)));
    const std::int64_t E = static_cast<std::int64_t>(std::trunc(static_cast<long double>(B - D) / 30.6001L));
    day = static_cast<std::uint16_t>(B - D - static_cast<std::int64_t>(std::trunc(30.6001L * static_cast<long double>(E))));
    if (E > 13) {
        month = static_cast<std::uint16_t>(E - 13);
        year = static_cast<std::uint16_t>(C - 4715);
    } else {
        month = static_cast<std::uint16_t>(E - 1);
        year = static_cast<std::uint16_t>(C - 4716);
    }
}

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
    return CivilDateToJD(year, month, day, false);
}

long double GregorianCalendarToJD(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    return CivilDateToJD(year, month, day, true);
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
    JDToCivilDate(jd, false, year, month, day);
}

void JDToGregorianCalendar(long double jd, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    JDToCivilDate(jd, true, year, month, day);
}

void JDToCalendarDate(long double switchJD, long double jd, std::uint16_t &year, std::uint16_t &month,
                      std::uint16_t &day)
{
    JDToCivilDate(jd, !(jd < switchJD), year, month, day);
}

void JDToCalendarDateDefault(long double jd, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    JDToCalendarDate(CalendarSwitchJD, jd, year, month, day);
}

double EncodeAstroDate(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    return JDToDateTime(CalendarDateToJDDefault(year, month, day));
}

void DecodeAstroDate(double count, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    JDToCalendarDateDefault(DateTimeToJD(count), year, month, day);
}

}  // namespace astronomy
