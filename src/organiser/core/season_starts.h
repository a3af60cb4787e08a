// The one place where the events of a year ask the astronomy library for the local time of an
// equinox or a solstice.
#pragma once

namespace organiser {

enum class SeasonKind { MarchEquinox = 0, JuneSolstice = 1, SeptemberEquinox = 2, DecemberSolstice = 3 };

// Day of the month and local clock time of the event (the month and year are known already).
struct SeasonClock {
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
};

using SeasonSource = SeasonClock (*)(SeasonKind kind, int year, int newYearWeekday, double zoneHours, int dstMode);

// The library's answer for the program.
SeasonClock SeasonStartLocal(SeasonKind kind, int year, int newYearWeekday, double zoneHours, int dstMode);

}  // namespace organiser
