// Command-line options that choose the program folder and the start-up modes, and the
// construction of the real platform from them.
#pragma once

#include "platform/platform.h"

namespace platform {

struct StartOptions {
    QString appDir;                 // --appdir DIR or VELMIRO_APPDIR; empty: the per-user folder
    QString factoryDir;             // --factory DIR or VELMIRO_FACTORY; empty: found beside the program
    bool disableAutostart = false;  // --disable-autostart
    bool diagnosticStart = false;   // --diagnostic-start
    bool factorySettings = false;   // --factory-settings
    bool restoreLocations = false;  // --restore-locations
    bool abandon = false;           // --abandon
    bool startedByRunOnce = false;  // --autostart-once (written into the run-once entry)
    bool verbose = false;           // --verbose: Qt's own warnings reach stderr
    bool syncAutomatic = false;     // -s: the clock synchronisation's automatic mode starts
    bool syncHidden = false;        // -d: the same, with its window kept hidden
    bool help = false;              // --help, -h
    bool version = false;           // --version
    QStringList unknown;            // options we do not know, reported by the caller
    QString invalid;                // an option without the value it needs, reported by the caller
};

// The toolkit's own options (-platform NAME, -style NAME, -reverse ...) are passed over with
// their values, so the arguments may be read before the toolkit has taken them out.
StartOptions parseStartOptions(const QStringList &arguments);

// The answer to --help: a usage line and one line per option.
QString startOptionsHelp();
// The answer to --version.
QString versionText();

// The user's home folder: $HOME, or the password database's entry for the user when HOME is
// unset or empty. Empty when neither names one.
QString userHomeDir();

// True when the folder exists, or may be created: its nearest existing ancestor is not the
// root of the file system and belongs to the user running the program. Otherwise false with a
// reason in error. Keeps a bad HOME or XDG variable from scattering folders over the system.
bool mayCreateFolder(const QString &folder, QString *error);

// Why an existing folder cannot serve as the program folder, in words for the user; empty when
// it can: a file rather than a folder, a folder of the kernel (/proc, /sys ...), a file system
// mounted read-only, a folder the user may not write into.
QString programFolderProblem(const QString &folder);

// The folder the factory tree is installed in, from the options or the program's location.
QString findFactoryDir(const StartOptions &options);

// Builds the real services. Nothing is written yet (the folders are only checked): the caller
// claims the program folder's single instance first and then seeds the folder. error is set
// when the folders cannot be used.
std::unique_ptr<Platform> makeRealPlatform(const StartOptions &options, QString *error);
// makeRealPlatform with its error, when there is one, written to stderr and shown in a message
// box through reportTo (the user started the program from a menu and sees no terminal).
std::unique_ptr<Platform> openRealPlatform(const StartOptions &options, Dialogs &reportTo);
// The real message boxes, for errors met before the platform exists.
std::unique_ptr<Dialogs> makeRealDialogs();

// True when the folder holds any entry that the factory tree's top level holds (names
// compared without regard to case): a program folder, which a seed never writes into.
bool holdsProgramFiles(const QString &factory, const QString &app);

enum class SeedOutcome { Untouched, Seeded, Failed };

// Seeds the program folder (creating it) from the factory tree when it holds no program file
// yet, and finishes a seed that was cut short. A folder that holds program files is left
// alone. The copies reach the disk through one sync of the file system; until then a mark in
// the folder says the seed is incomplete, and the next start copies every factory file again,
// so a seed cut short is never taken as complete. error is set when the answer is Failed.
SeedOutcome seedProgramFolder(const QString &factory, const QString &app, QString *error);

// Copies a folder tree (its empty folders too), never overwriting a file that exists. False
// when any copy failed. The copies are on the disk when it answers true (one sync at the end).
bool copyTreeMissing(const QString &from, const QString &to, QStringList *failed = nullptr);
// Copies a folder tree (its empty folders too); replaceExisting: a file that exists is
// replaced, else it is kept. False when any copy failed; the copies are on the disk when it
// answers true.
bool copyTree(const QString &from, const QString &to, bool replaceExisting, QStringList *failed = nullptr);

// Moves into keepFolder, under the same relative path, whatever stands in `to` where the tree
// `from` has a file but is no plain file (a folder, a named pipe, a loop of links), or where it
// has a folder but is none, so that the tree's own can be copied there. Answers the paths
// moved; what could not be moved goes into failed with the system's reason.
QStringList moveAsideMisplaced(const QString &from, const QString &to, const QString &keepFolder,
                               QStringList *failed = nullptr);

}  // namespace platform
