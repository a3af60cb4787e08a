#include "organiser/core/season_starts.h"

#include "astronomy/lunar_dx/lunar_dx.h"

#include <map>
#include <tuple>

namespace organiser {

SeasonClock SeasonStartLocal(SeasonKind kind, int year, int newYearWeekday, double zoneHours, int dstMode)
{
    // The events are placed again at every date change; the search for the instant is the
    // costly part, so the answers of recent years are kept.
    using Key = std::tuple<int, int, int, double, int>;
    static std::map<Key, SeasonClock> recent;
    const Key key{static_cast<int>(kind), year, newYearWeekday, zoneHours, dstMode};
    if (const auto it = recent.find(key); it != recent.end())
        return it->second;

    SeasonClock clock;
    // The library's month and year are not used: the callers know which month each kind falls in.
    int month = 0, resultYear = 0;
    lunar_dx::FirstEquinox(year, static_cast<int>(kind), newYearWeekday, zoneHours, 0, false,
                           static_cast<std::int16_t>(dstMode), clock.Day, month, resultYear, clock.Hour, clock.Minute);
    if (recent.size() >= 64)
        recent.clear();
    recent.emplace(key, clock);
    return clock;
}

}  // namespace organiser
