// NowTimes and CalcMoonsFraction: the Sun and the Moon at one instant.

#include "astronomy/lunar_dx/lunar_dx.h"

#include "astronomy/core/ah_math.h"
#include "astronomy/lunar_dx/sky_ephemeris.h"

#include <cmath>

namespace lunar_dx {

namespace {

using sky::kRadian;

double norm360(double a) { return double(astronomy::Normalize360(a)); }

// The turn of the picture: the bright limb's position angle measured from the observer's
// zenith (position angle minus the parallactic angle, Meeus chapters 14 and 48), against the
// picture's lit side, which points right (a quarter turn clockwise from the top) when waxing and
// left when waning.
double pictureTilt(const sky::Place &sun, const sky::Place &moon, const sky::Horizontal &moonSky, double latitude)
{
    const double phi = std::fmax(-89.9999, std::fmin(89.9999, latitude)) * kRadian;
    const double H = moonSky.hourAngle * kRadian;
    const double dec = moon.declination * kRadian;
    const double q = std::atan2(std::sin(H), std::tan(phi) * std::cos(dec) - std::sin(dec) * std::cos(H)) / kRadian;
    const double fromZenith = sky::BrightLimbAngle(sun, moon) - q;
    const bool waxing = norm360(moon.longitude - sun.longitude) < 180.0;
    return norm360((waxing ? 270.0 : 90.0) - fromZenith);
}

}  // namespace

void NowTimes(bool dstNow, int mode, double &sunRightAscension, double jd, double latitude, double longitude,
              double zone, double &sunDeclination, double &moonRightAscension, double &moonDeclination,
              double &sunAltitude, double &sunAzimuth, double &moonAltitude, double &moonAzimuth,
              double &moonIlluminated, double &moonTilt)
{
    const double ut = jd - sky::kJulianDayOffset - (zone + (dstNow ? 1.0 : 0.0)) / 24.0;
    const double tt = sky::TTCount(ut);
    const sky::Nutation nutation = sky::NutationAt(tt);
    const sky::Place sun = sky::SunAt(tt, nutation);
    if (mode == 0 || mode == 3) {
        const sky::Horizontal h = sky::ToHorizontal(sun, ut, latitude, longitude);
        sunRightAscension = sun.rightAscension;
        sunDeclination = sun.declination;
        sunAltitude = h.altitude;
        sunAzimuth = h.azimuth;
    }
    if (mode == 1 || mode == 3) {
        const sky::Place moon = sky::MoonAt(tt, nutation);
        const sky::Horizontal h = sky::ToHorizontal(moon, ut, latitude, longitude);
        const double parallax = sky::HorizontalParallax(moon.distanceKm);
        moonRightAscension = moon.rightAscension;
        moonDeclination = moon.declination;
        // Seen from the place: lower by the parallax in altitude.
        moonAltitude = h.altitude - std::asin(std::sin(parallax * kRadian) * std::cos(h.altitude * kRadian)) / kRadian;
        moonAzimuth = h.azimuth;
        moonIlluminated = 100.0 * sky::IlluminatedFraction(sun, moon);
        moonTilt = pictureTilt(sun, moon, h, latitude);
    }
}

void CalcMoonsFraction(double &fraction, double jd)
{
    const double tt = sky::TTCount(jd - sky::kJulianDayOffset);
    fraction = sky::IlluminatedFraction(sky::SunAt(tt), sky::MoonAt(tt));
}

}  // namespace lunar_dx
