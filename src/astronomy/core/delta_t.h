// Delta T, the difference TT - UT between the dynamical time the engine's formulas are written in
// and universal time.
#pragma once

namespace astronomy {

// Delta T in seconds at a UT day count: the polynomial expressions of Espenak and Meeus (NASA,
// 2006) for -500..2150, the long-term parabola outside. At a TT day count the result differs by
// well under a millisecond, so the same call converts either way.
double DeltaTSeconds(double utCount);

}  // namespace astronomy
