// Angle routines of the engine: degrees and radians, quadrants, normalisation.

#include "astronomy/core/ah_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace astronomy {
namespace {

TEST(AhMath, Normalize360BringsEveryAngleIntoOneTurn)
{
    struct Case {
        long double in, out;
    };
    const Case cases[] = {
        {-30.0L, 330.0L}, {720.0L, 0.0L},   {359.999L, 359.999L}, {0.0L, 0.0L},   {360.0L, 0.0L},
        {180.0L, 180.0L}, {540.0L, 180.0L}, {-720.5L, 359.5L},    {1e6L, 280.0L}, {-1e-30L, 0.0L},
    };
    for (const Case &c : cases) {
        const long double r = Normalize360(c.in);
        EXPECT_NEAR(static_cast<double>(r), static_cast<double>(c.out), 1e-12) << static_cast<double>(c.in);
        EXPECT_GE(r, 0.0L);
        EXPECT_LT(r, 360.0L);
    }
}

TEST(AhMath, ModOneBasedGivesOneToN)
{
    struct Case {
        int a, n, out;
    };
    const Case cases[] = {{0, 12, 12}, {-1, 60, 59},  {13, 12, 1}, {12, 12, 12},
                          {1, 60, 1},  {-61, 60, 59}, {121, 60, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(ModOneBased(c.a, c.n), c.out) << c.a << " mod " << c.n;
}

TEST(AhMath, ArcTan2DegCoversMinus90To270)
{
    struct Case {
        long double y, x, out;
    };
    const Case cases[] = {
        {1, -1, 135}, {-1, -1, 225}, {-1, 1, -45}, {1, 1, 45}, {0, -1, 180}, {1, 0, 90}, {-1, 0, -90},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(ArcTan2Deg(c.y, c.x)), static_cast<double>(c.out), 1e-12)
            << static_cast<double>(c.y) << "," << static_cast<double>(c.x);
}

TEST(AhMath, TrigonometryInDegrees)
{
    EXPECT_NEAR(static_cast<double>(SinDeg(30)), 0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(SinDeg(-330)), 0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(SinDeg(3600030)), 0.5, 1e-15);  // large arguments keep precision
    EXPECT_NEAR(static_cast<double>(CosDeg(60)), 0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(TanDeg(45)), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(ArcSinDeg(0.5L)), 30.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(ArcSinDeg(1.0L)), 90.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(ArcSinDeg(-1.0L)), -90.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(DegreesToRadians(180)), static_cast<double>(Pi), 1e-18);
    EXPECT_NEAR(static_cast<double>(RadiansToDegrees(Pi / 2)), 90.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(TanRad(Pi / 4)), 1.0, 1e-15);
}

}  // namespace
}  // namespace astronomy
