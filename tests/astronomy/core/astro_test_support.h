// Small helpers shared by the engine's tests: published instants are Julian Days, the engine
// counts days from 30 December 1899.
#pragma once

namespace astronomy::test {

inline constexpr double kJulianDayOffset = 2415018.5;
inline constexpr double kMinute = 1.0 / 1440.0;
inline constexpr double kArcsecond = 1.0 / 3600.0;

inline double CountOfJD(double jd) { return jd - kJulianDayOffset; }

}  // namespace astronomy::test
