// The stored preferences of events, contacts, quotations and alarm clocks.
#pragma once

#include <QString>
#include <cstdint>

namespace organiser {

// One alarm clock as stored: twelve keys per section.
struct TAlarmClock {
    std::uint16_t Day = 0;
    std::uint16_t Month = 0;
    std::uint16_t Year = 0;
    std::uint16_t Hours = 0;
    std::uint16_t Minutes = 0;
    std::uint16_t Seconds = 0;
    std::uint16_t Sound = 0;
    QString Path;  // at most 255 characters
    QString Note;  // at most 255 characters
    bool AlarmOn = false;
    bool AlarmDate = false;
    bool AlarmTime = false;

    friend bool operator==(const TAlarmClock &, const TAlarmClock &) = default;
};

struct OrganiserSettings {
    // VL600.INI [Settings], overridden by Data\SCHEMES.INI [Location]
    int SchemeCount = 0;   // 1 to 10
    int SchemeChosen = 0;  // 1-based
    // [Events] "Scheme Name: " N of both files; 1-based, element 0 unused.
    QString SchemeNames[11];
    // VL2002.INI [Saints]
    bool ShowSaints = false;
    // VL2003.INI [Prefs 2003]
    bool HideQuoteEditor = false;
    int ContactFilter = 0;  // 0 personal, 1 business, 2 all
    // VL2005.INI [Location]; there is no Outlook to reach here, so the option is not offered and
    // the stored value is only written back as it was read.
    bool OutlookAccess = false;
    // VL2003.INI [Alarm Clock] and VL2004.INI [Alarm Clock 1] .. [Alarm Clock 4]
    TAlarmClock LegacyAlarm;
    TAlarmClock AlarmClocks[5];  // 1..4; element 0 unused

    friend bool operator==(const OrganiserSettings &, const OrganiserSettings &) = default;
};

}  // namespace organiser
