// The settings store: which INI file and key holds each settings variable, the order in which
// the start-up reads them (every read passes the variable's current value as its default, so
// a key that is read twice keeps the first value when the second file lacks it), and
// "Save Settings", which writes every key of its files in a fixed order.
//
// Each file is replaced whole and atomically. A file that cannot be written is reported
// (naming the file) and the others are still written; nothing already on disk is half-lost.
#pragma once

#include "base/file_set.h"

#include "app/core/app_settings.h"
#include "astronomy/core/astronomy_settings.h"
#include "calendar/core/calendar_settings.h"
#include "organiser/core/organiser_settings.h"
#include "print/core/print_settings.h"
#include "utilities/core/utilities_settings.h"
#include "worldtime/core/worldtime_settings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace platform {
class Autostart;
class Registry;
}  // namespace platform

namespace app {

// Every subsystem's settings variables, as the main window holds them.
struct SettingsRefs {
    AppSettings &app;
    calendar::CalendarSettings &calendar;
    std::uint8_t &reform1752;  // calendar::Reform1752
    astronomy::AstronomySettings &astronomy;
    organiser::OrganiserSettings &organiser;
    worldtime::WorldTimeSettings &worldtime;
    print::PrintSettings &print;
    utilities::UtilitiesSettings &utilities;
};

// The program folder and how a Windows-style relative path ("Data\SCHEMES.INI") becomes a file
// path in it. Without a resolver, backslashes become slashes under programDir; the window
// passes platform::Paths::resolve, which also matches letter case.
struct SettingsFolder {
    QString programDir;
    std::function<QString(const QString &)> resolver;

    QString path(const QString &windowsPath) const;
};

// File names, as the factory tree spells them.
inline constexpr char kVl600Ini[] = "VL600.INI";
inline constexpr char kVl2002Ini[] = "VL2002.INI";
inline constexpr char kVl2003Ini[] = "VL2003.INI";
inline constexpr char kVl2004Ini[] = "VL2004.INI";
inline constexpr char kVl2005Ini[] = "VL2005.INI";
inline constexpr char kVl2006Ini[] = "VL2006.INI";
inline constexpr char kVl2003UpIni[] = "VL2003UP.INI";
inline constexpr char kContrastIni[] = "CONTRAST.INI";
inline constexpr char kSchemesIni[] = "Data\\SCHEMES.INI";
inline constexpr char kVlClockIni[] = "VLCLOCK.INI";
inline constexpr char kNewsIni[] = "news2009.ini";
inline constexpr char kBackupStampIni[] = "Windows\\VL2003 BACKUP\\DATA.INI";
// The Help page's line of the last data backup, "Last Backup: " + date + " - " + time, as the
// start-up reads it and a backup writes it.
QString LastBackupLine(const QString &date, const QString &time);

// The [Web] keys of the news file, in the order the start-up reads them.
const QStringList &NewsLinkKeys();

struct LoadResult {
    // No appearance scheme is stored yet ("Font Size: " 12 missing or 0): the start-up
    // creates the first one from the current calendar font ("Save Scheme").
    bool needsFirstAppearanceScheme = false;
    // Settings files that are there but could not be read (no permission, far too large), one
    // reason each naming the file; their settings keep their defaults and the files are left
    // as they are.
    QStringList fileProblems;
    // The paths of those files, in the same order.
    QStringList unreadFiles;
    // Stored values outside their range, which were not taken ("VL600.INI [Settings]
    // Wallpapers By: "): the variable kept its value, or took the factory setting.
    QStringList corrected;
    // Settings files that are there but damaged, by their names as the program gives them, each
    // with the number of its lines that are not settings (cut short, or not text at all).
    QList<QPair<QString, int>> damaged;
    // Settings files that are there but hold no settings at all (empty), by their names as
    // the program gives them ("VL600.INI", "Data\\SCHEMES.INI").
    QStringList empty;
    // The data backup's stamp (kBackupStampIni) is there but gives no date and time of a backup
    // (it cannot be read, is empty, or holds none): why, naming it; the backup's time is then
    // not known. Empty when the stamp was read, or there is none.
    QString backupStampProblem;
    // VL600.INI held a count of starts that was taken. Without one (the file emptied, damaged, or
    // the count out of range) the count is not known: the start is no first start, which the
    // installed file's count 0 tells.
    bool startCountFound = false;
};

// The start-up reads, in order: the backup stamp, the news file, VL2005.INI, VL2004.INI, the
// appearance schemes, VL600.INI [Settings], VL2002.INI, Data\SCHEMES.INI (which overrides
// the location and scheme keys), [Pictures] and [MSINFO], the report layouts, VL2006.INI,
// [Statistics], [Chimes], CONTRAST.INI, VL2003.INI, the scheme names of VL600.INI (which win)
// and VLCLOCK.INI. A missing file or key leaves the variable as it was.
// Also applied here, as the start-up does: a stored start page 9 becomes 0, a stored
// daylight type 1 becomes 0, "Auto-Detect News: " becomes true, the saved map position
// follows the read one, and the backup stamp and support address texts are made.
// Every integer and date is checked against its range: a value outside it is not taken.
LoadResult LoadSettings(const SettingsRefs &s, const SettingsFolder &folder);

// After LoadSettings: every integer setting still outside its range (its key was missing, so
// it kept its start value, as nature pack 0 or report DPI 0) takes its factory setting, so the
// program never works with a value it cannot use. Answers the keys of the settings changed.
QStringList SettleSettings(const SettingsRefs &s);

struct SaveResult {
    QStringList failures;  // "Unable to write to <file>: <reason>", one per file not written
    bool ok() const { return failures.isEmpty(); }
};

// "Save Settings": VL600.INI, VL2002.INI, VL2003.INI, Data\SCHEMES.INI, VL2004.INI,
// VL2005.INI, CONTRAST.INI and VL2006.INI, every key in its fixed order, then the saved map
// position. Keys it does not own (fonts, colours, scheme names, report layouts, ...) stay as
// they are in the files.
SaveResult SaveSettings(const SettingsRefs &s, const SettingsFolder &folder);
// Whether "Save Settings" writes the settings file of that name (as the program gives it).
bool SaveSettingsWrites(const QString &name);

// The autostart choice of "Save Settings": the "Run at Startup" box checked or not, and its
// caption switched to "Run Once at Startup" by a right click.
struct AutostartChoice {
    bool checked = false;
    bool runOnce = false;
};
// Checked: installs the permanent entry, or with the run-once caption only the run-once entry.
// Unchecked: removes the permanent entry and leaves a run-once entry alone.
bool ApplyAutostart(platform::Autostart &autostart, const AutostartChoice &choice, QString *error = nullptr);

// The installation record under HKEY_LOCAL_MACHINE "Software\\Velmiro\\" (first run and
// upgrade): "Path" := the program file, "Product" "2009", "Version" "v1.00", "Build" "1",
// "Date" "1st December 2008". False, with the value named in error, when one is not written.
inline constexpr char kVelmiroRegKey[] = "Software\\Velmiro\\";
bool WriteInstallationRecord(platform::Registry &registry, const QString &programFile, QString *error = nullptr);

// Keys that their handlers write at once, outside "Save Settings".
// All 72 appearance-scheme keys of VL600.INI, records 1 to 12.
SaveResult WriteAppearanceSchemes(const AppSettings &app, const SettingsFolder &folder);
// The 23 report layouts to VL2003.INI [Print Preview] and VL2006.INI [Print Selection], then
// "DPI:".
SaveResult WriteReportLayouts(const print::PrintSettings &print, const SettingsFolder &folder);
// Scheme names 1..SchemeCount, "Scheme Count: " and "Scheme Chosen: " to VL600.INI and
// Data\SCHEMES.INI.
SaveResult WriteEventSchemeList(const organiser::OrganiserSettings &organiser, const SettingsFolder &folder);
// The same keys added to a set of files written together (with a new scheme's file).
void AddEventSchemeList(base::FileSet &set, const organiser::OrganiserSettings &organiser,
                        const SettingsFolder &folder);
// The four location keys of Data\SCHEMES.INI [Location].
SaveResult WriteLocationKeys(const worldtime::WorldTimeSettings &worldtime, const SettingsFolder &folder);
// The same keys added to a set of files written together (with the favourites they locate).
void AddLocationKeys(base::FileSet &set, const worldtime::WorldTimeSettings &worldtime, const SettingsFolder &folder);
// VL600.INI [MSINFO] "MSInfo Path ".
SaveResult WriteMsInfoPath(const utilities::UtilitiesSettings &utilities, const SettingsFolder &folder);
// VL600.INI [Settings] "Times VL Used: ", written at every start; with `schemes`, the 72
// appearance-scheme keys in the same write, so that the file holds both or neither.
SaveResult WriteTimesUsed(int timesUsed, const SettingsFolder &folder, const AppSettings *schemes = nullptr);
// The upgrade markers, when "Stage: " was read true: "Stage: " is cleared, then "Copy Data: "
// of VL2003UP.INI is read and, when set, cleared; copyData tells whether it was set.
SaveResult ClearUpgradeMarkers(const SettingsFolder &folder, bool &copyData);
// Whether "Copy Data: " of VL2003UP.INI is set: the upgrade converts the older data then.
bool UpgradeCopiesData(const SettingsFolder &folder);

}  // namespace app
