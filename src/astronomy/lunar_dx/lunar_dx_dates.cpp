// Dates, distance units and the distance between two places.

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/sky_ephemeris.h"

#include "astronomy/core/moon_chi.h"

#include <cmath>
#include <cstdint>

namespace lunar_dx {

namespace {

using sky::kRadian;
constexpr double kEarthFlattening = 1.0 / 298.257;

}  // namespace

// Codes 0, 2 and 3 give miles, Earth radii and astronomical units; 1 and unlisted codes leave the
// kilometres unchanged.
double KilometresInUnit(double km, int unit)
{
    switch (unit) {
    case 0: return km / sky::kKmPerMile;
    case 2: return km / sky::kEarthRadiusKm;
    case 3: return km / sky::kKmPerAU;
    default: return km;
    }
}

void GregToJul(int month, int year, double &jd, double day)
{
    // Months outside 1..12 carry into the year, so callers may step a month past December.
    const int m0 = month - 1;
    // Integer division truncates toward zero, so months below 1 need their own branch: month 14
    // becomes February of the next year, month 0 December of the year before.
    year += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    month = ((m0 % 12) + 12) % 12 + 1;
    const auto y = static_cast<std::uint16_t>(year);
    const auto m = static_cast<std::uint16_t>(month);
    const double whole = std::floor(day);
    try {
        // The range test comes before the narrowing cast, so day 0 or 32 is counted from the first
        // of the month instead.
        if (whole >= 1.0 && whole <= 31.0) {
            jd = double(astronomy::CalendarDateToJDDefault(y, m, static_cast<std::uint16_t>(whole))) + (day - whole);
            return;
        }
    } catch (const astronomy::EConvertError &) {
        // A day past the month's end, or one of the ten days the Gregorian reform left out: the
        // days run on from the first of the month.
    }
    // 31 April becomes 1 April plus 30 days, which is 1 May.
    jd = double(astronomy::CalendarDateToJDDefault(y, m, 1)) + (day - 1.0);
}

void JulToGreg(double jd, int &month, int &year, double &day)
{
    std::uint16_t y = 0, m = 0, d = 0;
    astronomy::JDToCalendarDateDefault(jd, y, m, d);
    // Julian days start at noon, so half a day is added to get the fraction since midnight:
    // 2451545.0 gives 0.5, noon on 1 January 2000.
    const double shifted = jd + 0.5;
    month = m;
    year = y;
    day = d + (shifted - std::floor(shifted));
}

void DateDifference(int day1, int month1, int year1, int day2, int month2, int year2, std::int32_t &days)
{
    double jd1 = 0.0;
    double jd2 = 0.0;
    GregToJul(month1, year1, jd1, day1);
    GregToJul(month2, year2, jd2, day2);
    // Negative when the second date is the earlier one.
    days = static_cast<std::int32_t>(std::lround(jd2 - jd1));
}

void EarthDistance(double &distance, double latitude1, double longitude1, double latitude2, double longitude2,
                   double unit)
{
    const double F = (latitude1 + latitude2) / 2.0 * kRadian;
    const double G = (latitude1 - latitude2) / 2.0 * kRadian;
    const double L = (longitude1 - longitude2) / 2.0 * kRadian;
    const double sG = std::sin(G), cG = std::cos(G), sF = std::sin(F), cF = std::cos(F);
    const double sL = std::sin(L), cL = std::cos(L);
    // S and C add up to 1: they are the squared sine and cosine of half the angle between the
    // places. Two points on the equator 90 degrees apart give 0.5 each, omega pi/4 and D a quarter
    // circle.
    const double S = sG * sG * cL * cL + cF * cF * sL * sL;
    const double C = cG * cG * cL * cL + sF * sF * sL * sL;
    double km = 0.0;
    if (S <= 0.0) {
        km = 0.0;  // the same place
    } else if (C <= 1e-15) {
        km = 3.14159265358979323846 * sky::kEarthRadiusKm;  // antipodes: half a great circle
    } else {
        const double omega = std::atan(std::sqrt(S / C));
        const double R = std::sqrt(S * C) / omega;
        const double D = 2.0 * omega * sky::kEarthRadiusKm;
        // H1 and H2 correct the spherical length D for the Earth's flattening. They divide by C
        // and S, which the branches above keep from being zero.
        const double H1 = (3.0 * R - 1.0) / (2.0 * C);
        const double H2 = (3.0 * R + 1.0) / (2.0 * S);
        km = D * (1.0 + kEarthFlattening * H1 * sF * sF * cG * cG - kEarthFlattening * H2 * cF * cF * sG * sG);
    }
    // The unit code arrives as a double and is rounded, not truncated, so 2.9999 still selects 3.
    distance = KilometresInUnit(km, static_cast<int>(std::lround(unit)));
}

void AstroExtras(int unit, double &result, double jd)
{
    const double ut = jd - sky::kJulianDayOffset;
    result = KilometresInUnit(sky::SunAt(sky::TTCount(ut)).distanceKm, unit);
}

void AstroExtras2(int unit, double &result, double kilometres) { result = KilometresInUnit(kilometres, unit); }

}  // namespace lunar_dx
