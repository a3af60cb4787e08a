// Our astronomy library: the procedures that the calendar, the tick, the astronomy pages and the
// reports call for rise, transit and set, the Sun's and the Moon's places now, the Moon's
// illuminated fraction and phases, the seasons and the distance between two places. The program
// was written against an outside Windows library with these names, arguments and results; we
// keep them, and compute everything from the program's own Sun and Moon engine
// (astronomy/core) through lunar_dx/sky_ephemeris.h.
//
// Conventions of every procedure: degrees; latitude north positive, longitude WEST positive; a
// zone is the hours added to universal time; clock times are local; a JD is a continuous day
// count (Julian Day). Arguments keep their order; a reference is a result ("var"). Arguments
// that the callers pass but nothing here needs (the weekday, the fixed zeros, the flag passed
// False) are kept so that every call reads as the callers write it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace lunar_dx {

// RiseAndSet's body argument.
inline constexpr int BodyMoon = 0;
inline constexpr int BodySun = 1;
// Hour of an event that does not happen on the day.
inline constexpr std::int32_t NoEventHour = 88;

// RiseAndSet statuses. Sun: 0 rise and set, 1 above the horizon all day, 2 below all day.
// Moon: 0 rise before set; 1 neither rise nor set (`above` tells where it stays); 2 the day's
// set comes before its rise; 3 the transit comes before both; 4 set first and transit first.
// For the Moon the first event of the day is always in the rise pair and the second in the set
// pair, whatever their kinds; the statuses say which is which.
inline constexpr std::int32_t StatusNormal = 0;
inline constexpr std::int32_t StatusNoRiseOrSet = 1;
inline constexpr std::int32_t StatusSunBelow = 2;
inline constexpr std::int32_t StatusMoonSetFirst = 2;
inline constexpr std::int32_t StatusMoonTransitFirst = 3;
inline constexpr std::int32_t StatusMoonSetAndTransitFirst = 4;

// Distances in the unit of the program's DistanceType: 0 miles, 1 kilometres, 2 Earth radii
// (6378.14 km), 3 astronomical units; any other unit gives kilometres.
double KilometresInUnit(double km, int unit);

// JD of a local date; day carries the clock time as its fraction (day + hours / 24). Julian
// calendar before 15 October 1582, Gregorian from then on; days past the month's end run on.
void GregToJul(int month, int year, double &jd, double day);
// The inverse: the date of a JD, day with the time of day as its fraction.
void JulToGreg(double jd, int &month, int &year, double &day);
// Days from date 1 to date 2 (negative when date 2 lies before date 1).
void DateDifference(int day1, int month1, int year1, int day2, int month2, int year2, std::int32_t &days);

// The instant of an equinox or solstice of a year (kind 0 March equinox, 1 June solstice,
// 2 September equinox, 3 December solstice) in local time: zone hours added to universal time,
// one hour more for daylight-saving mode 1 (always in force). The library is not told the
// daylight-saving days, so mode 0 gives standard time.
void FirstEquinox(int year, int kind, int newYearWeekday, double zone, int reserved, bool flag, std::int16_t dstMode,
                  int &day, int &month, int &resultYear, int &hour, int &minute);

// Rise, transit and set of the Sun (body 1: upper limb, 34' of refraction, altitude -0.833
// degrees) or the Moon (body 0: altitude 0.7275 x parallax - 0.5667 degrees, Meeus chapter 15)
// on a local date, in local clock time: the day runs from clock midnight to clock midnight, with
// the daylight-saving hour when dstInForce is set (on the start day the clock changes at 02:00
// standard time, at 01:00 when ukDstStartFlag is 1; on the end day at 01:00 standard time).
//
// Sun: the transit of the day, the rise before it and the set after it; in a high-latitude summer
// the set may fall after midnight and then reads as hour 24 or more (a rise before midnight, as
// a negative hour). Moon: the first rise, set and transit within the day.
// Reals: 1 azimuth at rise, 2 azimuth at set (from north via east; 0 without the event),
// 3 declination at transit, 4 hour angle of rise and set (degrees, from the transit declination),
// 5 altitude at transit (the Moon's seen from the place, no refraction), 6 right ascension at
// transit, 7 horizontal parallax, 8 apparent semidiameter, 9 distance at transit in km (what
// AstroExtras2 converts). Text: the Sun's "(Day Length: 12h 05m)", empty for the Moon.
void RiseAndSet(int body, int weekday, std::int32_t ukDstStartFlag, int day, int month, int year, double latitude,
                double longitude, double zone, int reserved1, std::int16_t dstMode, std::uint8_t dstInForce,
                std::uint8_t dstStartDay, std::uint8_t dstEndDay, int reserved2, std::int32_t &riseHour,
                std::int32_t &riseMinute, std::int32_t &transitHour, std::int32_t &transitMinute, std::int32_t &setHour,
                std::int32_t &setMinute, double &Real1, double &Real2, double &Real3, double &Real4, double &Real5,
                double &Real6, double &Real7, double &Real8, double &Real9, QString &text, std::int32_t &status,
                std::uint8_t &above);

// The Sun's twilight on a local date, on RiseAndSet's day and clock: when the Sun's centre, seen
// from the place without refraction, climbs through `depression` degrees below the horizon before
// the day's transit (morning twilight begins) and sinks through it after the transit (evening
// twilight ends), each searched within half a day of the transit with the Sun's place of that
// moment. 6 civil, 12 nautical, 18 astronomical twilight. In high latitudes the two sides differ,
// and near the nights without that darkness one side may have its event while the other has not.
struct SunTwilight {
    bool begins = false;        // false: the Sun does not get that low before the transit
    bool ends = false;          // false: nor after it
    double begin = 0.0;         // local clock hours of the date: below 0 the evening before,
    double end = 0.0;           // 24 or more after midnight
    double morningHours = 0.0;  // from the begin to RiseAndSet's sunrise (0 without either)
    double eveningHours = 0.0;  // from RiseAndSet's sunset to the end (0 without either)
};
SunTwilight SunTwilightTimes(double depression, std::int32_t ukDstStartFlag, int day, int month, int year,
                             double latitude, double longitude, double zone, std::uint8_t dstInForce,
                             std::uint8_t dstStartDay, std::uint8_t dstEndDay);

// The Sun and the Moon at a local instant: jd is the JD of the local clock time (GregToJul of
// today with the time), zone plus the daylight-saving hour when dstNow is set gives universal
// time. Mode 0 fills the Sun's values, 1 the Moon's, 3 both; the others are left as they were.
// Right ascensions in degrees 0..360; altitudes without refraction (the Moon's seen from the
// place); azimuths from north via east; illuminated percentage 0..100; tilt: the clockwise turn,
// in degrees 0..360, that brings the program's upright Moon picture (lit side right when
// waxing, left when waning) to the Moon as the observer sees it.
void NowTimes(bool dstNow, int mode, double &sunRightAscension, double jd, double latitude, double longitude,
              double zone, double &sunDeclination, double &moonRightAscension, double &moonDeclination,
              double &sunAltitude, double &sunAzimuth, double &moonAltitude, double &moonAzimuth,
              double &moonIlluminated, double &moonTilt);

// The Moon's illuminated fraction 0..1 at a JD (universal time).
void CalcMoonsFraction(double &fraction, double jd);

// The principal phases whose local standard time (zone hours, no daylight saving) falls in a
// month, in time order: slots 1..count (count at most 5), slot 6 the first phase after the
// month with its date in nextDay, nextMonth, nextYear. Types 0 New Moon, 1 First Quarter, 2 Full
// Moon, 3 Last Quarter. Texts "HH:MM", or "HH:MM am"/"HH:MM pm" without the 24-hour clock.
// Slots the month does not fill are left as they were. Index 0 of each array is not used.
void CalcNextMoonPhases(std::int32_t ukDstStartFlag, int month, int year, int newYearWeekday, double zone, bool flag,
                        std::int16_t dstMode, bool use24Hour, std::array<std::int32_t, 7> &day,
                        std::array<std::int32_t, 7> &type, std::array<std::int32_t, 7> &hour,
                        std::array<std::int32_t, 7> &minute, std::int32_t &count, std::int32_t &nextDay,
                        std::int32_t &nextMonth, std::int32_t &nextYear, std::array<QString, 7> &texts);

// Distance along the Earth's surface between two places, on the ellipsoid (Andoyer's formula,
// Meeus chapter 11: equatorial radius 6378.14 km, flattening 1/298.257), in the unit of
// DistanceType passed as a real.
void EarthDistance(double &distance, double latitude1, double longitude1, double latitude2, double longitude2,
                   double unit);

// The Sun's distance from the Earth at a JD (universal time), in a DistanceType unit.
void AstroExtras(int unit, double &result, double jd);
// A distance in km (RiseAndSet's real 9: the Moon's distance) in a DistanceType unit.
void AstroExtras2(int unit, double &result, double kilometres);

}  // namespace lunar_dx
