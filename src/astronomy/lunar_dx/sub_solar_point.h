// The sub-solar point: the place on the Earth where the Sun stands in the zenith at an instant.
#pragma once

namespace lunar_dx {

struct SubSolarPoint {
    double latitude = 0;   // degrees, north positive: the Sun's apparent declination
    double longitude = 0;  // degrees, EAST positive, -180 <= l < 180
};

// At a UT day count (days since 30 December 1899 00:00): the Sun's apparent right ascension
// less the apparent sidereal time at Greenwich gives the meridian the Sun stands over.
SubSolarPoint SubSolarPointAt(double utCount);

}  // namespace lunar_dx
