// Small helpers shared by the engine's tests: published instants are Julian Days, the engine
// counts days from 30 December 1899.
#pragma once

#include <chrono>

namespace astronomy::test {

inline constexpr double kJulianDayOffset = 2415018.5;
inline constexpr double kMinute = 1.0 / 1440.0;
inline constexpr double kArcsecond = 1.0 / 3600.0;

inline double CountOfJD(double jd) { return jd - kJulianDayOffset; }

// The day count of a Gregorian date.
inline double CountOfDate(int y, int m, int d)
{
    using namespace std::chrono;
    const sys_days date{year{y} / month{unsigned(m)} / day{unsigned(d)}};
    return double(date.time_since_epoch().count()) + 25569.0;  // 1 January 1970 is day 25569
}

}  // namespace astronomy::test
