// Command-line options that choose the program folder and the start-up modes, and the
// construction of the real platform from them.
#pragma once

#include "base/own_folder.h"
#include "platform/platform.h"

#include <QByteArray>

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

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

// An XDG base folder ($XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_CACHE_HOME): the variable's value
// when it is a full path; else, as the XDG Base Directory rules ask of an unset, empty or
// relative value, home + underHome ("/.local/share" ...). Empty without a home.
QString xdgBaseDir(const char *variable, const char *underHome, const QString &home);

// Takes out of the environment what the XDG Base Directory rules tell programs to ignore: a
// base folder variable that is not a full path, and the relative entries of the folder lists
// (XDG_DATA_DIRS, XDG_CONFIG_DIRS), so that the toolkit's own folders (the trash, the file
// dialogs) and the programs Velmiro starts take the defaults as Velmiro does.
void ignoreRelativeXdgFolders();

// Every change the program makes to its own environment, made once at the top of main before
// any thread runs: the relative XDG folders taken out (ignoreRelativeXdgFolders), HOME from the
// password database when unset or empty (the toolkit's own folders follow it), TZ naming
// /etc/localtime when unset (without it the C library looks at that file again on every
// conversion to local time, several times a second while the window idles), and the toolkit's
// patterns left uncompiled (QT_ENABLE_REGEXP_JIT=0, unless the user set it). The C library's
// getenv on one thread is not safe against a setenv on another, and threads read the
// environment from the start on (the font configuration is read on one while the toolkit
// starts): nothing sets a variable after this.
void settleEnvironment();

// True when the folder exists, or may be created: its nearest existing ancestor is not the
// root of the file system and belongs to the user running the program. Otherwise false with a
// reason in error. Keeps a bad HOME or XDG variable from scattering folders over the system.
bool mayCreateFolder(const QString &folder, QString *error);

// Why an existing folder cannot serve as the program folder, in words for the user, with the
// step that mends it (folderNotWritableStep); empty when it can: a file rather than a folder, a
// folder of the kernel (/proc, /sys ...), a file system mounted read-only, a folder the user may
// not write into.
QString programFolderProblem(const QString &folder);

// The folder the factory tree is installed in, from the options or the program's location
// (exeDir: the folder of the program's file; by default the application's).
QString findFactoryDir(const StartOptions &options, const QString &exeDir = {});

// Before the application object is made: when the program folder the options name holds no
// program files yet (a first start, which will seed it), the factory tree's folder of the
// program's fonts and the folders the system keeps fonts in (as the real desktop names them),
// for a comparison of the two begun at once; both empty otherwise.
struct FirstStartFonts {
    QString factoryFonts;
    QStringList systemDirs;
};
FirstStartFonts firstStartFontFolders(const StartOptions &options);

// Builds the real services. Nothing is written yet (the folders are only checked): the caller
// claims the program folder's single instance first and then seeds the folder. error is set
// when the folders cannot be used.
std::unique_ptr<Platform> makeRealPlatform(const StartOptions &options, QString *error);
// makeRealPlatform with its error, when there is one, written to stderr and shown in a message
// box through reportTo (the user started the program from a menu and sees no terminal).
std::unique_ptr<Platform> openRealPlatform(const StartOptions &options, Dialogs &reportTo);
// The real message boxes, for errors met before the platform exists.
std::unique_ptr<Dialogs> makeRealDialogs();
// The desktop's opener, xdg-open, looked up on the PATH each time it is asked.
std::unique_ptr<Shell> makeRealShell();

// True when the folder holds any entry that the factory tree's top level holds (names
// compared without regard to case): a program folder, which a seed never writes into.
bool holdsProgramFiles(const QString &factory, const QString &app);
// Those entries, by their names in the folder, in the order of their names.
QStringList programFilesIn(const QString &factory, const QString &app);

enum class SeedOutcome { Untouched, Seeded, Failed };

// What the user is told of a program folder that cannot be made or written in: the folder, the
// system's reason for error (errno of the call that failed), and the step that mends it for
// that reason (the folder to make writable, a disk mounted read-only, a file in a folder's
// place, a full disk).
QString folderNotWritableText(const QString &folder, int error);
// The step alone, for a folder that stands (or the nearest part of its path that does): another
// folder with --appdir, the folder made writable where it is the user's own, room freed on a
// full disk. The program folder itself (wholeFolder) is made writable with everything in it, in
// one step: its files are as read-only as the folder when the folder was made so with them.
QString folderNotWritableStep(const QString &folder, int error, bool wholeFolder);

// The factory tree's list of its own files, in its top folder (written by the build): one path
// a line, relative to the tree and '/'-separated; lines that begin with '#' say what it is. A
// seed checks the tree against it, and does not copy it.
inline constexpr char kFactoryFileList[] = ".velmiro-factory-files";
// The paths the list's bytes name, in their order. Comment lines and lines that name no path
// inside the tree (empty, absolute, with an empty, "." or ".." part, longer than any path) are
// passed over.
QStringList parseFactoryFileList(const QByteArray &bytes);
// True when the list of the factory tree at factory names the file at relativePath
// ('/'-separated, any letter case): a file every installation holds. False without a list.
bool factoryListNames(const QString &factory, const QString &relativePath);

// Further copies a seed lays beside the factory tree's own: for a factory file (its path
// relative to the tree, '/'-separated), the paths relative to the program folder that receive
// a copy of it too; none when empty.
using SeedCopies = std::function<QStringList(const QString &relativePath)>;

// Files a seed makes by splitting a factory file, laid as the further copies are: for a
// factory file (its path relative to the tree, '/'-separated), places gives the paths relative
// to the program folder of its pieces, and make the pieces' bytes from the file's, in that
// order. A piece carries the seed's stamp and is checked against its bytes as a copy is.
struct SeedPieces {
    std::function<QStringList(const QString &relativePath)> places;
    std::function<std::vector<QByteArray>(const QString &relativePath, const QByteArray &bytes)> make;
};

// Seeds the program folder (creating it) from the factory tree when it holds no program file
// yet, and finishes a seed that was cut short. A folder that holds program files is left
// alone. Each copy is written under a passing name and then given its own name, so a file
// under its own name was written whole; it carries the seed's time stamp until the seed ends,
// when every copy and folder is forced to the disk. Until then a mark in the folder says the
// seed is incomplete: the next start copies what is missing and copies again each file that
// still carries the stamp but is not the factory's (bytes a power cut lost), so a seed cut
// short is never taken as complete and what the program wrote is kept. error is set when the
// answer is Failed.
SeedOutcome seedProgramFolder(const QString &factory, const QString &app, QString *error,
                              const SeedCopies &alsoCopy = {}, const SeedPieces &pieces = {});

// The copy of the factory files on a thread of its own: at once those a start reads before its
// window shows, the rest once the window has painted (its writing would hold up the start's own:
// one journal for the file system). A reader of a file not copied yet waits for it: Paths::resolve()
// (and so every program path) waits while a seed of that folder is under way, and has the
// files it asks for copied first; before the copy is begun, only those. Ending it stops the
// copy after the files under way; the next start finishes it. Once every file is copied, it
// forces the whole seed to the disk and takes the mark away.
class SeedRest {
public:
    // Begins the copy, when not yet begun.
    void begin();
    SeedRest(const SeedRest &) = delete;
    SeedRest &operator=(const SeedRest &) = delete;
    ~SeedRest();
    // Until every file is copied and on the disk, or the copy failed. False when it failed,
    // with the reason in error.
    bool wait(QString *error = nullptr);
    // Until the file or folder at path (absolute), with everything beneath it, is copied.
    // False at once when path lies outside the folder being seeded.
    bool waitFor(const QString &path);
    // Until the files a start reads before its window are copied. False when their copy failed
    // (the seed is over then), with the reason in error.
    bool waitForWindowFiles(QString *error = nullptr);
    // Has the files at paths (absolute) copied next, after the window's files, even before the
    // copy is begun, without waiting for them: files a start reads before its first paint that
    // no fixed list can name (the day's On This Day file), so that its reader finds them laid.
    // A path that the seed does not lay is passed over.
    void copySoon(const QStringList &paths);
    // How many readers wait for a file now.
    int readersWaiting() const;
    // tell is called once when the copy ends, done or failed (with the reason, as wait gives
    // it), on the copy's own thread; at once when it has ended already. A copy stopped by the
    // end of its SeedRest is left to the next start and tells nothing.
    void whenEnded(std::function<void(bool ok, const QString &error)> tell);

    struct State;  // shared with the thread and the readers that wait

private:
    explicit SeedRest(std::shared_ptr<State> state);
    void startWindowFiles();
    std::shared_ptr<State> state_;
    friend SeedOutcome startSeedForWindow(const QString &, const QString &, QString *, std::unique_ptr<SeedRest> *,
                                          const SeedCopies &, const SeedPieces &);
};

// seedProgramFolder in two parts: the files a start reads before its window's first paint
// (the settings, the Calendar page's data and pictures) are copied before it answers, without
// waiting for the disk; the rest, alsoCopy's copies and the wait for the disk are left to
// *rest, to be begun after the first paint; *rest stays empty when the folder was left alone.
// With rest null, the whole seed is done before it answers.
SeedOutcome seedProgramFolderForWindow(const QString &factory, const QString &app, QString *error,
                                       std::unique_ptr<SeedRest> *rest, const SeedCopies &alsoCopy = {},
                                       const SeedPieces &pieces = {});

// seedProgramFolderForWindow without the wait for the window's files: the seed's thread makes a
// new seed's mark (on the disk before any copy) and folders, then copies the window's files in
// the order a start reads them, while the start goes on (a reader of one waits for it, as for
// the rest). (*rest)->waitForWindowFiles() answers whether all that could be done; the start
// reads no settings before it. What fails before (no factory files, a program folder that
// cannot be made) is answered at once, as is finishing a seed cut short, which repairs its
// copies before it answers. rest must not be null.
SeedOutcome startSeedForWindow(const QString &factory, const QString &app, QString *error,
                               std::unique_ptr<SeedRest> *rest, const SeedCopies &alsoCopy = {},
                               const SeedPieces &pieces = {});

// True when a seed under way in this process lays a file at path (absolute) that it has not
// copied yet, where nothing stands now: a check for the file's presence may take it as there
// without waiting for its copy (a reader of it still waits, through awaitSeeded). False once
// the seed has failed.
bool seedWillLay(const QString &path);

// The factory's file or folder that a seed under way in this process copies to path (absolute)
// while some of it is still to be laid there; empty otherwise, and once the seed has failed. A
// reader that only reads may take the factory's bytes instead of waiting for the copy.
QString seedSourceOf(const QString &path);

// True when a seed under way in this process lays copies in folder (absolute) or beneath it
// (alsoCopy's among them), whether or not they are copied yet.
bool seedCopiesInto(const QString &folder);

// True when the factory file at relativePath ('/'-separated, as in the factory tree) is
// among those a start reads before its window's first paint.
bool neededBeforeWindow(const QString &relativePath);

// Waits while a seed under way has not copied path (absolute) or anything beneath it yet.
// True when it waited. Called by Paths::resolve(); cheap when no seed is under way.
bool awaitSeeded(const QString &path);

// For tests: called before each step of a seed that writes (a copy under its passing name,
// its naming, a mark) with the path the step writes; answering false stops the seed there as
// a killed program would, leaving what it wrote as it stands. An empty hook: none.
void setSeedStepHookForTesting(std::function<bool(const QString &)> hook);

// Why a copy failed: the system's error, and whether it was the source that could not be read
// (else the copy that could not be written).
struct CopyFailure {
    int error = 0;
    bool reading = false;
};

// Moves into keepFolder (beneath `to`), under the same relative path, whatever stands in `to`
// where the tree `from` has a file but is no plain file (a folder, a named pipe, a link) or
// where it has a folder but is none (a link to a folder neither), so that the tree's own can be
// copied there. No link is followed: a link is moved as itself, whatever it leads to.
// Answers the paths moved; what could not be moved goes into failed with the reason.
// With linksAtFiles, a link where the tree has a file is not moved but kept (OwnFolder::keepLinkAs)
// and stays where it is, its path both answered and added to linksAtFiles: the caller replaces
// it with the tree's file, which a kill before that leaves as it was.
QStringList moveAsideMisplaced(const QString &from, const QString &to, const QString &keepFolder,
                               QStringList *failed = nullptr, QStringList *linksAtFiles = nullptr);

}  // namespace platform
