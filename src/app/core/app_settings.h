// The shell's stored preferences: the settings variables of the main window that belong to
// the shell itself (start-up, options, chime, appearance schemes, pictures, tick and tray).
// Every variable starts at 0, false or empty: the start-up reads each setting with the
// variable's current value as the default.
#pragma once

#include <QString>

namespace app {

// One saved look of the calendar: font and the colours of the two status panels
// (colours as Windows values 0x00BBGGRR).
struct TAppearanceScheme {
    QString FontName;  // at most 255 characters
    int FontSize = 0;  // in record 12: the next save slot
    int TopText = 0;
    int TopBack = 0;
    int BottomText = 0;
    int BottomBack = 0;

    friend bool operator==(const TAppearanceScheme &, const TAppearanceScheme &) = default;
};

struct AppSettings {
    // VL600.INI [Settings]
    bool Use24HourClock = false;
    int NaturePack = 0;
    bool WeekStartsSunday = false;
    int StartPageIndex = 0;
    int SystemClockSetting = 0;  // only passed from the file back to the file
    bool AlwaysOnTop = false;
    bool HideTitleBar = false;
    bool RunAtStartup = false;
    int TimesUsed = 0;
    bool ShowAtStartup = false;
    bool OneClickOpen = false;
    bool AutoCentre = false;

    // VL600.INI [Pictures]
    QString PicturesWallpaperText;  // only passed from the file back to the file
    QString EventsPicturePath;      // the three page pictures: at most 255 characters each
    QString AstronomyPicturePath;
    QString MoonPhasePicturePath;

    // VL600.INI [Chimes]
    int ChimeSound = 0;
    QString ChimeUserPath;  // at most 255 characters

    // VL600.INI [Fonts] and [Colours]: records 1..12 (record 0 unused); record 11 is the
    // current scheme, record 12 the slot record.
    TAppearanceScheme AppearanceSchemes[13];
    int NextSchemeSlot = 0;

    // VL2002.INI [Upgrade]
    bool UpgradePending = false;

    // VL2003.INI [Prefs 2003]
    bool UseEnlargedSundial = false;
    bool AutoDetectNews = false;
    bool NightDayIcon = false;
    int ClockFaceColour = 0;
    int ClockHandsColour = 0;
    bool ClockShowDigits = false;
    bool ClockWhiteText = false;
    bool RealTimeAstronomy = false;

    // VL2004.INI [Labels]
    bool ShowCityLabels = false;  // only passed from the file back to the file

    // VL2005.INI [Image]
    bool UserCalendarImage = false;
    QString UserCalendarImagePath;

    // VL2006.INI [Atomic Clock]
    bool SynchroniseClock = false;

    // CONTRAST.INI [Contrast]
    bool ShowBrightnessControls = false;
    int MoonBrightness = 0;
    int EventsBrightness = 0;
    int AstronomyBrightness = 0;

    // Read-only at start-up: the data backup's stamp and the news file's support address.
    QString LastBackupText;
    QString SupportMailAddress;

    friend bool operator==(const AppSettings &, const AppSettings &) = default;
};

}  // namespace app
