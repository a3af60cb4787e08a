// Trigonometry in degrees and radians for the Sun and Moon engine, in extended precision.
// The calendar's lunisolar lines use SinDeg and ModOneBased too.
#pragma once

namespace astronomy {

// Full extended-precision pi; every angle routine below works from it.
inline constexpr long double Pi = 3.1415926535897932385L;

long double DegreesToRadians(long double x);
long double RadiansToDegrees(long double x);

long double TanRad(long double x);
// arctan(y / x), plus pi when x < 0: -pi/2 .. 3pi/2. x = 0 gives +-pi/2 by the sign of y
// (0 when y is 0 too).
long double ArcTan2Rad(long double y, long double x);
// arctan(x / sqrt(1 - x^2)); |x| = 1 gives +-pi/2.
long double ArcSinRad(long double x);

// The angle is brought into 0..360 first, so large arguments keep their precision.
long double SinDeg(long double x);
long double CosDeg(long double x);
long double TanDeg(long double x);
// -90 .. 270 degrees.
long double ArcTan2Deg(long double y, long double x);
long double ArcSinDeg(long double x);

// 0 <= result < 360.
long double Normalize360(long double a);

// The engine's series in double precision: their own accuracy (arcseconds and above) lies far
// above double's rounding, and double's sines cost a fraction of extended precision's.
namespace double_precision {

inline constexpr double Pi = 3.14159265358979323846;

// 0 <= result < 360.
double Normalize360(double a);
// The angle is reduced in degrees first, exactly, so large arguments keep their precision
// (trig_kernels.h, which also gives both at once).
double SinDeg(double x);
double CosDeg(double x);
// -90 .. 270 degrees, like the extended-precision ArcTan2Deg.
double ArcTan2Deg(double y, double x);
double ArcSinDeg(double x);

}  // namespace double_precision

// a mod n with the sign of a, then n added while not positive: 1..n (60-year cycles, months).
int ModOneBased(int a, int n);

}  // namespace astronomy
