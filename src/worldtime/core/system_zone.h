// The computer's own time zone as the home-zone check compares it.
#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace worldtime {

// The zone's standard offset in hours, east positive, whatever the season: a zone that
// changes its clocks answers its winter offset (Dublin 0, New York -5, Sydney +10), so it
// compares with the home place's zone as the lists write it.
// Callers pass the platform clock's zone and its now.
double GetWindowsTimeZoneHours(const QTimeZone &zone, const QDateTime &at);

}  // namespace worldtime
