// The stored preferences of the utilities and online services, and what the start-up reads
// of the downloaded news file.
#pragma once

#include <QMap>
#include <QString>

namespace utilities {

struct UtilitiesSettings {
    // VL600.INI [Settings]
    bool HideDesktopIcons = false;
    // VL600.INI [MSINFO]
    QString MsInfoPath;
    // VL2002.INI [Horoscope]: 0 Capricorn .. 11 Sagittarius
    int StarSign = 0;
    // VL2003.INI [Prefs 2003]
    bool FullScreenBrowser = false;
    bool PromptOnRestart = false;
    // VL2006.INI [Auto Backups]
    bool AutomaticBackups = false;
    // news2009.ini: [Web] link addresses by key ("Nasa", "Weather01", "Query", ...), empty
    // when the key is missing, and the newest version on offer from [Latest].
    QMap<QString, QString> NewsLinks;
    QString LatestVersion;
    QString LatestBuild;
    QString LatestDate;

    friend bool operator==(const UtilitiesSettings &, const UtilitiesSettings &) = default;
};

}  // namespace utilities
