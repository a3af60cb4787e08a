// The sub-solar point at the equinox and the solstice of 2024, whose instants the US Naval
// Observatory publishes ("Earth's Seasons", 2024: March equinox 20 March 03:06 UT, June
// solstice 20 June 20:51 UT). At the equinox the Sun's apparent longitude and right ascension
// are 0, at the solstice 90 degrees with the declination equal to the obliquity of date
// (23.4361 mean, IAU 2006, plus the nutation of mid-2024, +0.0025); the longitude is then the
// right ascension less the Greenwich sidereal time by Meeus, "Astronomical Algorithms", eq.
// 12.4: 224.6461 and 222.3046 degrees, so 135.354 E and 132.305 W.
#include "astronomy/lunar_dx/sub_solar_point.h"

#include <gtest/gtest.h>

namespace {

// Day counts from 30 December 1899: 20 March 2024 is day 45371, 20 June 2024 day 45463.
constexpr double kMarchEquinox = 45371 + (3 + 6 / 60.0) / 24;
constexpr double kJuneSolstice = 45463 + (20 + 51 / 60.0) / 24;

TEST(SubSolarPoint, AtTheMarchEquinoxStandsOnTheEquator)
{
    const lunar_dx::SubSolarPoint p = lunar_dx::SubSolarPointAt(kMarchEquinox);
    EXPECT_NEAR(p.latitude, 0.0, 0.01);  // half a minute of the published instant: 0.0002 deg
    EXPECT_NEAR(p.longitude, 135.354, 0.02);
}

TEST(SubSolarPoint, AtTheJuneSolsticeStandsOnTheTropic)
{
    const lunar_dx::SubSolarPoint p = lunar_dx::SubSolarPointAt(kJuneSolstice);
    EXPECT_NEAR(p.latitude, 23.4386, 0.005);
    EXPECT_NEAR(p.longitude, -132.305, 0.02);
}

}  // namespace
