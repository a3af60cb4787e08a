// The stored preferences of the Location and Clocks pages, the globes and the desk clock.
#pragma once

#include <cstdint>

namespace worldtime {

struct WorldTimeSettings {
    // VL600.INI [Settings]; the four location keys are overridden by Data\SCHEMES.INI.
    int LocationCode = 0;
    int LocationListIndex = 0;
    std::int16_t HomeDstMode = 0;  // 0 automatic, 2 none; a stored 1 ("Manual") reads as 0
    int MemLocationSlot = 0;
    int MemLocationList = 0;
    // VL2004.INI [Location]
    int HolidayLocation = 0;
    // VL2005.INI [Location]
    bool Globe3D = false;
    bool GlobeZoomLocked = false;
    bool ShowTimeZoneMap = false;
    int LocationMapX = 0;
    int LocationMapY = 0;
    bool ShowDegreesMinutes = false;
    // Where a right click puts the enlarged location map back: the position last read or saved.
    int SavedLocationMapX = 0;
    int SavedLocationMapY = 0;
    // VL2005.INI [Sundial]
    bool Sundial3D = false;
    int GlobeRegion = 0;
    // VLCLOCK.INI [Settings], read at start-up only (the desk clock writes the file).
    bool DeskClockOpened = false;
    int DeskClockSize = 0;

    friend bool operator==(const WorldTimeSettings &, const WorldTimeSettings &) = default;
};

}  // namespace worldtime
