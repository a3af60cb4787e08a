// The principal perturbations of the planetary method of the astronomy object: what the other
// planets do to a planet's mean longitude, mean anomaly, eccentricity, orbit size, radius
// vector, latitude and longitude. Mercury, Venus and Mars are disturbed through the mean
// anomalies of their neighbours; Jupiter to Neptune through the long-period arguments of the
// great inequalities. Pluto has none.
#pragma once

#include <array>

namespace astronomy {

// Mean anomalies in radians: the Sun's, and each planet's (Mercury 0 .. Pluto 7) after its
// light time.
struct MeanAnomalies {
    long double sun = 0;
    std::array<long double, 8> planet{};
};

// Each zero unless the planet has that term.
struct Perturbations {
    long double meanLongitude = 0;  // radians
    long double meanAnomaly = 0;    // radians
    long double eccentricity = 0;
    long double semiMajorAxis = 0;  // AU
    long double radius = 0;         // AU
    long double latitude = 0;       // heliocentric, radians
    long double longitude = 0;      // heliocentric, DEGREES
};

// Planet `index` (0..7) at T Julian centuries from 1900 January 0.5; `eccentricity` is its
// unperturbed eccentricity of date.
Perturbations PlanetPerturbations(int index, long double T, const MeanAnomalies &m, long double eccentricity);

}  // namespace astronomy
