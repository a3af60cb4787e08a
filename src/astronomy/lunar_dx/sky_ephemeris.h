// The Sun and the Moon as our astronomy library sees them: positions from the program's own
// engine (astronomy/core), read at sparse nodes and interpolated, so that a year of daily rise and
// set searches costs a few hundred engine positions instead of tens of thousands. The nodes keep
// the engine's accuracy (a few arcseconds) at a fraction of the cost of its full series.
//
// Times are engine day counts (days since 30 December 1899 00:00). The engine's formulas are
// written for dynamical time, so every position is asked for at TT = UT + delta T.
#pragma once

#include "astronomy/core/delta_t.h"

#include <cstdint>

namespace lunar_dx::sky {

// Julian Day = day count + this.
inline constexpr double kJulianDayOffset = 2415018.5;
// Equatorial radius of the Earth, km.
inline constexpr double kEarthRadiusKm = 6378.14;
inline constexpr double kKmPerAU = 149597870.7;
inline constexpr double kKmPerMile = 1.609344;
inline constexpr double kRadian = 3.14159265358979323846 / 180.0;

// Delta T (TT - UT) in seconds at a UT day count: the engine's (astronomy/core/delta_t.h).
using astronomy::DeltaTSeconds;
double TTCount(double utCount);

// Apparent geocentric place of date.
struct Place {
    double rightAscension = 0.0;  // degrees, 0 <= ra < 360
    double declination = 0.0;     // degrees
    double distanceKm = 0.0;
    double longitude = 0.0;  // apparent ecliptic longitude, degrees, 0 <= l < 360
    double latitude = 0.0;   // ecliptic latitude, degrees
};

// True obliquity of the ecliptic and the equation of the equinoxes (nutation in longitude
// times the cosine of the obliquity), degrees, from the engine's nutation. Over a day they change
// by thousandths of an arcsecond, so a day's search computes them once.
struct Nutation {
    double obliquity = 0.0;
    double equationOfEquinoxes = 0.0;
    // Of the obliquity, for the day's many conversions to right ascension and declination.
    double sinObliquity = 0.0;
    double cosObliquity = 1.0;
};
Nutation NutationAt(double ttCount);

// At a TT day count.
Place SunAt(double ttCount);
Place SunAt(double ttCount, const Nutation &nutation);
Place MoonAt(double ttCount);
Place MoonAt(double ttCount, const Nutation &nutation);

// Apparent sidereal time at Greenwich, degrees 0..360, at a UT day count.
double GreenwichSiderealTime(double utCount);
double GreenwichSiderealTime(double utCount, double equationOfEquinoxes);

// The Moon's horizontal parallax, degrees, at a distance in km.
double HorizontalParallax(double distanceKm);

// Altitude and azimuth (from north via east), degrees, of a place of date at a UT instant, for
// an observer at latitude (north positive) and longitude (WEST positive). Geocentric: no
// parallax, no refraction.
struct Horizontal {
    double altitude = 0.0;
    double azimuth = 0.0;
    double hourAngle = 0.0;  // degrees, -180 < H <= 180
};
Horizontal ToHorizontal(const Place &place, double utCount, double latitude, double westLongitude);
// The same from the apparent sidereal time at Greenwich (degrees) of the instant.
Horizontal HorizontalFromSidereal(const Place &place, double greenwichSidereal, double latitude, double westLongitude);

// The direction of a place of date as a unit vector in equatorial coordinates (x toward the
// equinox, z toward the north celestial pole), with its distance. The rise, set and transit
// searches read altitudes and hour angles from it, which spares the arc functions of right
// ascension and declination in every step.
struct Direction {
    double x = 1.0;
    double y = 0.0;
    double z = 0.0;
    double distanceKm = 0.0;
};
Direction SunDirectionAt(double ttCount, const Nutation &nutation);
Direction MoonDirectionAt(double ttCount, const Nutation &nutation);

// An observer as the searches use one: latitude north positive, longitude WEST positive.
struct Observer {
    Observer(double latitude, double westLongitude);
    double sinLatitude = 0.0;
    double cosLatitude = 1.0;
    double westLongitude = 0.0;
};
// Geocentric altitude, degrees, at the instant whose apparent sidereal time at Greenwich is given
// (degrees).
double AltitudeFromSidereal(const Direction &direction, double greenwichSidereal, const Observer &observer);
// Hour angle, degrees, -180 < H <= 180, at the same kind of instant.
double HourAngleFromSidereal(const Direction &direction, double greenwichSidereal, const Observer &observer);

// Moon's illuminated fraction 0..1 and the position angle of its bright limb (degrees from
// north via east), from the two places at one instant (Meeus, chapter 48).
double IlluminatedFraction(const Place &sun, const Place &moon);
double BrightLimbAngle(const Place &sun, const Place &moon);

// Forgets the cached nodes (tests of cold calls, benchmarks).
void ClearCaches();
// Grows with every ClearCaches on this thread: results kept elsewhere from the cached nodes carry
// it, and are forgotten with them.
std::uint64_t CacheGeneration();

}  // namespace lunar_dx::sky
