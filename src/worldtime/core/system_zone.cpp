#include "worldtime/core/system_zone.h"

#include <algorithm>

namespace worldtime {

double GetWindowsTimeZoneHours(const QTimeZone &zone, const QDateTime &at)
{
    int seconds = zone.standardTimeOffset(at);
    if (zone.hasDaylightTime()) {
        // Some zones name their summer offset the standard one and keep a negative saving in
        // winter; the lower of the two seasons is the offset the lists call standard.
        const int year = at.toTimeZone(zone).date().year();
        const int january = zone.offsetFromUtc(QDateTime(QDate(year, 1, 1), QTime(12, 0), Qt::UTC));
        const int july = zone.offsetFromUtc(QDateTime(QDate(year, 7, 1), QTime(12, 0), Qt::UTC));
        if (january != july)
            seconds = std::min(january, july);
    }
    return seconds / 3600.0;
}

}  // namespace worldtime
