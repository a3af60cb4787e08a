// The Sun's distance, the equation of time and the length of twilight from the program's own
// solar elements of epoch 1900; the Sun's and the Moon's distances as the Astronomy page shows
// them.
#pragma once

#include <QString>

namespace astronomy {

// DistanceType: 0 miles, 1 kilometres, 2 Earth radii, 3 astronomical units.
// TwilightType: 0 civil, 1 nautical, 2 astronomical.

// The Earth's equatorial radius in km: a distance in Earth radii is kilometres / this.
inline constexpr double EarthRadiusKm = 6378.14;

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

// From RiseAndSet's status and its reals 9, 4 (hour angle of sunrise) and 3 (the Sun's
// declination), at a latitude and JD: the Sun's distance in the DistanceType unit, the twilight
// length in hours after the rise figures (0 with the Sun always up or never reaching the
// twilight depression; the text is then left as it was, else "(1h 23m)"), and the equation of
// time in hours. `spare` is left as it was; real 9 is not used.
void SunTwilightAndDistance(int status, int distanceType, int twilightType, QString &twilightText, double &distance,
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
