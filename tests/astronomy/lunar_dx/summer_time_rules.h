// The daylight saving the moon phase tests show phases with.
#pragma once

#include "astronomy/lunar_dx/moon_phase_windows.h"

namespace astronomy::testing {

inline const ShownDaylightSaving kNoSummerTime{};

// The British rule: last Sunday of March to last Sunday of October (weekday 6 is Sunday); days
// 89 and 299 in 2025.
inline ShownDaylightSaving britishSummerTime()
{
    ShownDaylightSaving dst;
    dst.Rule = worldtime::DstRule{6, 3, 6, 10, 0, 0};
    dst.Mode = 0;
    return dst;
}

}  // namespace astronomy::testing
