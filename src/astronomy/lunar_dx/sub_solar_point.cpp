/*
 * Converts a UT day count to the ground point, sharing one nutation value between the Sun's right
 * ascension and the sidereal time.
 */
#include "astronomy/lunar_dx/sub_solar_point.h"

#include "astronomy/lunar_dx/sky_ephemeris.h"

#include <cmath>

namespace lunar_dx {

SubSolarPoint SubSolarPointAt(double utCount)
{
    const double tt = sky::TTCount(utCount);
    const sky::Nutation nutation = sky::NutationAt(tt);
    const sky::Place sun = sky::SunAt(tt, nutation);
    const double gast = sky::GreenwichSiderealTime(utCount, nutation.equationOfEquinoxes);
    // The difference lies between -360 and 360; adding 540 keeps fmod's argument positive.
    // Example: -340 gives 200, then 20 degrees east.
    double lon = std::fmod(sun.rightAscension - gast + 540.0, 360.0);
    if (lon < 0)
        lon += 360.0;
    return {sun.declination, lon - 180.0};
}

}  // namespace lunar_dx
