/*
 * Angle arithmetic in two precisions, long double outside and double in the nested namespace. In
 * both, sines and cosines fold the angle in degrees before any conversion to radians, and the
 * inverse functions return angles in one continuous range. No state is kept, so calls can come in
 * any order.
 */
#include "astronomy/core/ah_math.h"

#include "astronomy/core/trig_kernels.h"

#include <cmath>
#include <cstdint>

namespace astronomy {

long double DegreesToRadians(long double x) { return x / 180.0L * Pi; }

long double RadiansToDegrees(long double x) { return x * 180.0L / Pi; }

long double TanRad(long double x) { return std::sin(x) / std::cos(x); }

long double ArcTan2Rad(long double y, long double x)
{
    // Split off so that y / x is never formed with x = 0; 0 / 0 would be NaN.
    if (x == 0.0L)
        return y > 0.0L ? Pi / 2.0L : (y < 0.0L ? -Pi / 2.0L : 0.0L);
    long double r = std::atan(y / x);
    // The quotient loses the signs of y and x: for y = 1, x = -1 the arctangent is -45 degrees,
    // and the half turn makes it 135.
    if (x < 0.0L)
        r += Pi;
    return r;
}

long double ArcSinRad(long double x)
{
    // Also takes in values that rounding has pushed past 1, for which the square root below would
    // be NaN.
    if (x >= 1.0L)
        return Pi / 2.0L;
    if (x <= -1.0L)
        return -Pi / 2.0L;
    return std::atan(x / std::sqrt(1.0L - x * x));
}

long double SinDeg(long double x) { return std::sin(DegreesToRadians(Normalize360(x))); }

long double CosDeg(long double x) { return std::cos(DegreesToRadians(Normalize360(x))); }

long double TanDeg(long double x) { return TanRad(DegreesToRadians(Normalize360(x))); }

long double ArcTan2Deg(long double y, long double x) { return RadiansToDegrees(ArcTan2Rad(y, x)); }

long double ArcSinDeg(long double x) { return RadiansToDegrees(ArcSinRad(x)); }

long double Normalize360(long double a)
{
    // Nearest whole turn (ties to even, the processor's default), counted in 64-bit integers.
    const std::int64_t turns = std::llrint(a / 360.0L);
    long double r = a - static_cast<long double>(turns * 360);
    // Rounding to the nearest turn leaves about -180..180: 350 counts as one turn, leaves -10 and
    // comes back as 350.
    while (r < 0.0L)
        r += 360.0L;
    // A tiny negative remainder plus 360 rounds to exactly 360; that is a full turn, i.e. 0.
    if (r >= 360.0L)
        r = 0.0L;
    return r;
}

namespace double_precision {

double Normalize360(double a)
{
    // The turns stay a double here, so no integer range limits them.
    double r = a - 360.0 * std::nearbyint(a / 360.0);
    if (r < 0.0)
        r += 360.0;
    // A tiny negative remainder plus 360 rounds to exactly 360; that is a full turn, i.e. 0.
    return r >= 360.0 ? 0.0 : r;
}

double SinDeg(double x) { return trig::SinCosDegrees(x).sin; }

double CosDeg(double x) { return trig::SinCosDegrees(x).cos; }

double ArcTan2Deg(double y, double x)
{
    if (x == 0.0)
        return y > 0.0 ? 90.0 : (y < 0.0 ? -90.0 : 0.0);
    double r = std::atan(y / x) * (180.0 / Pi);
    return x < 0.0 ? r + 180.0 : r;
}

double ArcSinDeg(double x)
{
    if (x >= 1.0)
        return 90.0;
    if (x <= -1.0)
        return -90.0;
    return std::asin(x) * (180.0 / Pi);
}

}  // namespace double_precision

int ModOneBased(int a, int n)
{
    // n must be positive. With n = 12, -3 gives 9 and 24 leaves 0, which becomes 12.
    int r = a % n;
    while (r <= 0)
        r += n;
    return r;
}

}  // namespace astronomy
