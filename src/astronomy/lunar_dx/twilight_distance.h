// The Sun's distance, the equation of time and the length of twilight from the program's own
// solar elements of epoch 1900; the Sun's and the Moon's distances as the Astronomy page shows
// them.
#pragma once

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/rise_set_texts.h"

#include <QString>

#include <cstdint>

namespace astronomy {

// DistanceType: 0 miles, 1 kilometres, 2 Earth radii, 3 astronomical units.
// TwilightType: 0 civil, 1 nautical, 2 astronomical.

// The Earth's equatorial radius in km: a distance in Earth radii is kilometres / this.
inline constexpr double EarthRadiusKm = 6378.14;
// Miles in a kilometre, as every distance shown in miles has been converted.
inline constexpr double MilesPerKm = 0.6214;

// Julian centuries from 1900 January 0.5 (JD 2415020) and their square and cube.
void SolarCenturies1900(double jd, double &T, double &T2, double &T3);
// Mean obliquity of the ecliptic, degrees.
double SolarObliquity1900(double T, double T2, double T3);
// The Sun's mean longitude L, the Moon's node Omega and the Sun's mean anomaly M, degrees, not
// brought into 0..360.
void SolarMeanElements1900(double T, double T2, double T3, double &L, double &Omega, double &M);

struct SolarElements {
    double T = 0.0, T2 = 0.0, T3 = 0.0;
    double Obliquity = 0.0;
    double MeanLongitude = 0.0;
    double Node = 0.0;
    double MeanAnomaly = 0.0;
};
SolarElements SolarElements1900(double jd);

// The depression of the Sun's centre below the horizon at the begin and end of a TwilightType's
// twilight: 6, 12 or 18 degrees.
double TwilightDepression(int twilightType);

// At a place on a local date (its daylight saving prepared as for the sun texts, which rewrites
// ukDstStartFlag the same way), the twilight of TwilightType in `times`: the morning begin and
// the evening end, each found on its own, in local clock hours of the date. These are the times
// to show: a side without its event, or whose time falls on another date (below 0, or 24 and
// more), shows as not available. The twilight length is the evening one, from sunset to the
// end; on a day whose evening twilight does not end, the morning one; 0 without either or
// without sunrise and sunset, and the text is then left as it was, else "(1h 23m)". The Sun's
// distance in the DistanceType unit and the equation of time in hours at the JD, as below.
void SunTwilightAndDistance(const ObserverPlace &place, std::int32_t &ukDstStartFlag, int day, int month, int year,
                            int distanceType, int twilightType, QString &twilightText, double &distance,
                            double &twilightHours, double &equationOfTime, double jd, lunar_dx::SunTwilight &times);

// The form of the library's contract, from RiseAndSet's status and its reals 9, 4 (hour angle of
// sunrise) and 3 (the Sun's declination), at a latitude and JD: the Sun's distance in the
// DistanceType unit, one twilight length in hours after the rise figures (0 with the Sun always
// up or never reaching the twilight depression; the text is then left as it was, else
// "(1h 23m)"), and the equation of time in hours. `spare` is left as it was; real 9 is not used.
// The one length, from the declination at the transit, is taken both before sunrise and after
// sunset: within a minute of both up to about 40 degrees of latitude, but further from the
// equator the morning and the evening twilight differ, by up to a quarter of an hour at 65
// degrees, and the days without the twilight are not told apart by side.
[[deprecated("one symmetric length: take twilight times from the form with the place")]] void
SunTwilightAndDistance(int status, int distanceType, int twilightType, QString &twilightText, double &distance,
                       double &twilightHours, double &equationOfTime, double &spare, double real9,
                       double hourAngleOfRise, double declination, double latitude, double jd);

// The engine's distances in a DistanceType unit, as the tick converts them: the Sun's from
// astronomical units (149600000 km), the Moon's from kilometres; miles are km x 0.6214.
double SunDistanceInUnit(double astronomicalUnits, int distanceType);
double MoonDistanceInUnit(double kilometres, int distanceType);

// "149,597,870.70 kilometres", "91,402,123.45 miles", "23454.79123456 Earth radii",
// "1.000000000 AU".
QString SunDistanceText(double distance, int distanceType);
// "238,855.12 miles", "60.27123456 Earth radii", "0.0025695553 AU".
QString MoonDistanceText(double distance, int distanceType);

}  // namespace astronomy
