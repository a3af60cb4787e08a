// Sine and cosine on a reduced argument, and the sine and cosine of an angle in degrees built on
// them, for the engine's hot loops: the nutation and Moon series and the steps of the rise and
// set searches spend much of their time in sines and cosines, and the library's general
// functions pay there for reducing radians of any size. (VSOP87's terms take their cosines in
// vsop.cpp, with the rounding shifter below.)
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace astronomy::trig {

// The polynomials of fdlibm's __kernel_sin and __kernel_cos (Sun Microsystems, freely
// distributable), for |r| <= pi/4 radians, where they stay within an ulp or two of the true
// values. T is double or a GCC vector of doubles: every operation is written out in a fixed
// order, so the results are the same bits wherever they run.
template <class T>
inline T SineKernel(T r)
{
    const T z = r * r;
    return r + r * z *
                   (-1.66666666666666324348e-01 +
                    z * (8.33333333332248946124e-03 +
                         z * (-1.98412698298579493134e-04 +
                              z * (2.75573137070700676789e-06 +
                                   z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
}

template <class T>
inline T CosineKernel(T r)
{
    const T z = r * r;
    return 1.0 - 0.5 * z +
           z * z *
               (4.16666666666666019037e-02 +
                z * (-1.38888888888741095749e-03 +
                     z * (2.48015872894767294178e-05 +
                          z * (-2.75573143513906633035e-07 +
                               z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
}

// Adding 1.5 * 2^52 to a double below 2^51 in size rounds it to the nearest integer and leaves
// that integer in the low bits of the mantissa (as q + 2^51, so its low bits are q's).
inline constexpr double kRoundingShifter = 6755399441055744.0;

// Two doubles and their bits, for two angles at the cost of one in SSE2.
using DoublePair = double __attribute__((vector_size(16)));
using BitsPair = std::uint64_t __attribute__((vector_size(16)));

// The sine and cosine of x degrees, |x| < 2^40, for T double (Bits std::uint64_t) or DoublePair
// (Bits BitsPair). The angle is reduced in degrees by the nearest multiple of 90, which is exact
// (the multiple and x lie within 45 degrees of each other), so only the one conversion of the
// remainder to radians rounds: within two ulp of the true values, and closer than the sine of x
// converted to radians whole where x is large.
template <class T, class Bits>
inline void SinCosDegrees(T x, T &sine, T &cosine)
{
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    const T shifted = x * (1.0 / 90.0) + kRoundingShifter;
    const T quarterTurns = shifted - kRoundingShifter;
    const T r = (x - 90.0 * quarterTurns) * kRadiansPerDegree;
    const auto s = std::bit_cast<Bits>(SineKernel(r));
    const auto c = std::bit_cast<Bits>(CosineKernel(r));
    // Quarter turns 0..3: (sin, cos) = (s, c), (c, -s), (-s, -c), (-c, s); chosen and signed with
    // bit masks, as a branch on the quarter would be mispredicted half the time.
    const auto q = std::bit_cast<Bits>(shifted);
    const std::uint64_t one = 1, two = 2;
    const Bits odd = 0 - (q & one);  // all ones in odd quarters
    sine = std::bit_cast<T>(((s & ~odd) | (c & odd)) ^ ((q & two) << 62));
    cosine = std::bit_cast<T>(((c & ~odd) | (s & odd)) ^ (((q + one) & two) << 62));
}

struct SinCos {
    double sin = 0.0;
    double cos = 1.0;
};

// An angle of 2^40 degrees or more (or not finite) is first brought into one turn, exactly, by
// fmod: the series and searches never come near it, but the functions take any angle.
inline double WithinReach(double x) { return std::fabs(x) < 0x1p40 ? x : std::fmod(x, 360.0); }

inline SinCos SinCosDegrees(double x)
{
    SinCos r;
    SinCosDegrees<double, std::uint64_t>(WithinReach(x), r.sin, r.cos);
    return r;
}

// Of two angles at once.
inline void SinCosDegrees(double x0, double x1, SinCos &r0, SinCos &r1)
{
    DoublePair s, c;
    SinCosDegrees<DoublePair, BitsPair>(DoublePair{WithinReach(x0), WithinReach(x1)}, s, c);
    r0 = {s[0], c[0]};
    r1 = {s[1], c[1]};
}

// Calls add(i, SinCos) for i = 0 .. n-1, in that order, with the sine and cosine of argument(i)
// degrees, taken two at a time: the terms of a series.
template <class Argument, class Add>
inline void ForEachSinCosDegrees(std::size_t n, Argument &&argument, Add &&add)
{
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        SinCos first, second;
        SinCosDegrees(argument(i), argument(i + 1), first, second);
        add(i, first);
        add(i + 1, second);
    }
    if (i < n)
        add(i, SinCosDegrees(argument(i)));
}

}  // namespace astronomy::trig
