// Angle routines of the engine: degrees and radians, quadrants, normalisation, and the sines and
// cosines of its hot loops.

#include "astronomy/core/ah_math.h"
#include "astronomy/core/trig_kernels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace astronomy {
namespace {

TEST(AhMath, Normalize360BringsEveryAngleIntoOneTurn)
{
    struct Case {
        long double in, out;
    };
    // -720.5 needs three turns added to reach 359.5, and 1e6 loses 2777 turns to leave 280. The
    // last case is the delicate one: -1e-30 + 360 rounds to exactly 360, which has to come out as
    // 0.
    const Case cases[] = {
        {-30.0L, 330.0L}, {720.0L, 0.0L},   {359.999L, 359.999L}, {0.0L, 0.0L},   {360.0L, 0.0L},
        {180.0L, 180.0L}, {540.0L, 180.0L}, {-720.5L, 359.5L},    {1e6L, 280.0L}, {-1e-30L, 0.0L},
    };
    for (const Case &c : cases) {
        const long double r = Normalize360(c.in);
        EXPECT_NEAR(static_cast<double>(r), static_cast<double>(c.out), 1e-12) << static_cast<double>(c.in);
        // The range is checked without tolerance and in long double. A result of -1e-30 would pass
        // the comparison with 0 above, yet lies outside the half-open range.
        EXPECT_GE(r, 0.0L);
        EXPECT_LT(r, 360.0L);
    }
}

TEST(AhMath, ModOneBasedGivesOneToN)
{
    struct Case {
        int a, n, out;
    };
    // A multiple of n gives n where a plain remainder gives 0, so 0 and 12 both give 12 for n =
    // 12. Negative input needs care because % in C++ keeps the sign of the dividend: -61 % 60 is
    // -1, and the expected result is 59.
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
    // y comes first, as in std::atan2, but the range differs: (-1, -1) gives 225 where atan2 would
    // give -135, while (-1, 1) stays at -45. The jump thus lies on the negative y axis, whose own
    // value is -90. The cases with x = 0 also rule out a plain division y / x.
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
    // The inverse functions return degrees, where a double near 90 has steps of about 1.4e-14, so
    // the tolerance is wider than for the sines.
    EXPECT_NEAR(static_cast<double>(ArcSinDeg(0.5L)), 30.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(ArcSinDeg(1.0L)), 90.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(ArcSinDeg(-1.0L)), -90.0, 1e-12);
    // 1e-18 is far below the step of a double near 3, so this amounts to asking for the same
    // double.
    EXPECT_NEAR(static_cast<double>(DegreesToRadians(180)), static_cast<double>(Pi), 1e-18);
    EXPECT_NEAR(static_cast<double>(RadiansToDegrees(Pi / 2)), 90.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(TanRad(Pi / 4)), 1.0, 1e-15);
}

// The double-precision sines and cosines of the engine's series and searches, in every quarter
// turn, below zero and far from it (whole turns added exactly, beyond 2^40 degrees too), against
// the values known by hand; the single angle, the pair and the functions of ah_math.h alike.
TEST(AhMath, DoublePrecisionSinesAndCosinesInDegreesInEveryQuarterTurn)
{
    const double half = 0.5, root2 = std::sqrt(2.0) / 2.0, root3 = std::sqrt(3.0) / 2.0;
    // The angles are whole numbers below 2^53, the largest about 3.6e15, so each is held exactly
    // and an error can only come from the reduction or the kernel.
    const struct {
        double degrees, sine, cosine;
    } cases[] = {
        {0, 0, 1},
        {30, half, root3},
        {45, root2, root2},
        {90, 1, 0},
        {120, root3, -half},
        {180, 0, -1},
        {225, -root2, -root2},
        {270, -1, 0},
        {300, -root3, half},
        {360, 0, 1},
        {-30, -half, root3},
        {-135, -root2, -root2},
        {-270, 1, 0},
        {360.0 * 1e6 + 150, half, -root3},
        {-360.0 * 123457 - 60, -root3, half},
        {360.0 * 3e8 + 210, -half, -root3},
        {360.0 * 1e13 + 240, -root3, -half},
    };
    // Between two and three steps of a double just below 1, which leaves room for rounding in the
    // last bits and no more.
    constexpr double kTolerance = 3e-16;
    for (const auto &c : cases) {
        const trig::SinCos one = trig::SinCosDegrees(c.degrees);
        EXPECT_NEAR(one.sin, c.sine, kTolerance) << c.degrees;
        EXPECT_NEAR(one.cos, c.cosine, kTolerance) << c.degrees;
        // Exact equality on purpose: the single, named and paired forms must agree to the last
        // bit, so that switching between them changes no result.
        EXPECT_EQ(double_precision::SinDeg(c.degrees), one.sin) << c.degrees;
        EXPECT_EQ(double_precision::CosDeg(c.degrees), one.cos) << c.degrees;
        trig::SinCos first, second;
        // The second angle is the complement, so its sine and cosine are the first's swapped: 30
        // pairs with 60. This catches a pair routine that mixes up its two lanes or applies one
        // angle's quadrant to both.
        trig::SinCosDegrees(c.degrees, 90.0 - c.degrees, first, second);
        EXPECT_EQ(first.sin, one.sin) << c.degrees;
        EXPECT_EQ(first.cos, one.cos) << c.degrees;
        EXPECT_NEAR(second.sin, c.cosine, kTolerance) << c.degrees;
        EXPECT_NEAR(second.cos, c.sine, kTolerance) << c.degrees;
    }
}

}  // namespace
}  // namespace astronomy
