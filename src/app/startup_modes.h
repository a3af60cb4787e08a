// The start-up modes: one-shot maintenance starts chosen by an option (or by a held key where
// the desktop reports it) that ask or report and then end the program without showing it.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class TForm1;

namespace platform {
struct Platform;
struct StartOptions;
class Keyboard;
class SeedRest;
struct SeedPieces;
}  // namespace platform

namespace app {

// In the order they are tested: the first asked for acts, no later one.
struct StartupModes {
    bool disableAutostart = false;  // --disable-autostart, or Shift held
    bool diagnosticStart = false;   // --diagnostic-start
    bool factorySettings = false;   // --factory-settings, or Ctrl held
    bool restoreLocations = false;  // --restore-locations
    bool abandon = false;           // --abandon, or Alt held
    // The mode came from a held key rather than its option: its question names the key.
    bool disableAutostartByKey = false;
    bool abandonByKey = false;
};

// The modes from the options and the modifier keys held now. The desktop reports Shift, Ctrl
// and Alt without telling left from right: they stand for left Shift, left Ctrl and Alt.
StartupModes ModesFrom(const platform::StartOptions &options, const platform::Keyboard &keyboard);

// The program entry's steps before the window: the program folder's single instance is
// claimed before anything is written, then the folder is seeded from the factory tree. A later
// start asks the running one to show itself and warns when it does not; a folder that cannot
// be locked or seeded is reported. A restore asked for (modes) while Velmiro runs on the folder
// is refused, saying so. Answers the exit code when the start ends here, else -1.
// With rest, it answers once the seed is begun: *rest lists the factory tree, makes the seed's
// mark and folders and copies the files the window needs meanwhile, then the others (keep it
// until the program ends). Without, every file is copied first.
int ClaimAndSeedProgramFolder(platform::Platform &p, std::unique_ptr<platform::SeedRest> *rest = nullptr,
                              const StartupModes &modes = {});
// A normal start on a program folder the seed left as it was, since it holds files of the
// program's names, that lacks the settings file every program folder holds (a folder of the
// user's own where the program was started): says why the folder was not set up and what to do,
// and answers the exit code 1; else -1. (The factory settings, which set it up, run before.)
int RefuseFolderNotSetUp(platform::Platform &p);

// Waits for the files a start reads before its window, copied by rest (none when null), and
// reports a failed copy as a failed seed is reported. Answers the exit code when the start ends
// here, else -1. Called before the start reads its settings.
int AwaitSeedForWindow(platform::Platform &p, platform::SeedRest *rest);
// The same once the window is made: its tick and every other timer are halted before the
// message, since the tick would otherwise run behind it on a start that has read nothing yet.
int AwaitSeedForWindow(TForm1 &window, platform::SeedRest *rest);

// Where the first run keeps factory copies of a factory file (its path relative to the factory
// tree, '/'-separated): the settings files of the top folder in Backups/INI, the Data folder's
// files in Backups/Data. A first start's seed lays them (ClaimAndSeedProgramFolder).
QStringList FactoryCopyPlaces(const QString &factoryPath);

// Why the copy a restore would put in place of a settings or data file (path, and its bytes as
// read) is no copy to restore, naming it: it is empty, or it is not what such a file holds (a text
// or settings file, ".txt" or ".ini", with a line that is not text; a quotations file, ".dat",
// that is not whole quotations). Empty when it is one. A restore that meets one restores nothing: the user's files
// are never replaced with damage.
QString RestoreCopyProblem(const QString &path, const QByteArray &bytes);

// The first run's day files of the On This Day notes as pieces of the factory's
// Data/OTHISDAY.TXT: a first start's seed lays them (ClaimAndSeedProgramFolder), after the
// window, as the first run would split them.
platform::SeedPieces OnThisDayPieces();

// The warning of a later start while the first is still starting.
QString AlreadyRunningText();

// Runs the first mode asked for and answers true (the program then ends with exit code 0);
// false when none is.
bool RunStartupMode(platform::Platform &p, const StartupModes &modes, const QDate &today);

struct RestoreOutcome {
    QStringList failed;     // what could not be copied or written
    QString keptCopies;     // folder holding the files the restore replaced (factory restore)
    QStringList keptFiles;  // those files, relative to the program folder ('/'-separated)
};

// Fills in the program files missing from the program folder from the installed factory
// tree, then copies the factory copies under Backups\ back over the data files and the
// settings files, each taken from the installed factory tree where that holds it (the copies
// under Backups\ may be damaged; without any there, the factory tree's files are copied).
// Every file it replaces is first kept in "Data Copy\dd_mm_yyyy\" (Data\ and INI\ under it); a
// file that holds the factory copy's bytes already is left as it is.
RestoreOutcome FactoryRestore(platform::Platform &p, const QDate &today);
// Copies the factory location lists back and resets the four location keys of VL600.INI and
// Data\SCHEMES.INI.
RestoreOutcome LocationRestore(platform::Platform &p);

}  // namespace app
