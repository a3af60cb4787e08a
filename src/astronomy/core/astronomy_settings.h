// The astronomy pages' stored preferences.
#pragma once

namespace astronomy {

struct AstronomySettings {
    // VL600.INI [Settings]
    int DistanceUnit = 0;  // 0 miles, 1 kilometres, 2 Earth radii, 3 astronomical units
    int TwilightType = 0;  // 0 civil, 1 nautical, 2 astronomical
    bool DisableSundial = false;
    // VL2004.INI [Zone], [Cursor], [Contrast]
    bool ShowZoneMap = false;
    bool ShowCursorPosition = false;
    // The start-up sets 128 before the settings are read, so a missing key leaves 128.
    int SundialBrightness = 128;

    friend bool operator==(const AstronomySettings &, const AstronomySettings &) = default;
};

}  // namespace astronomy
