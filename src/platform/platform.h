// The operating-system services Velmiro uses, behind one object. No code outside src/platform/
// calls the clock, a dialog box, the registry stand-in, sound, the shell or the network directly:
// it asks the Platform it was given. Tests hand in a scripted fake (tests/support/fake_platform.h).
#pragma once

#include "platform/machine_facts.h"
#include "platform/udp.h"

#include <QDateTime>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimeZone>
#include <QUrl>
#include <functional>
#include <memory>

namespace platform {

// How a request to the system that may take its time ends (a service on the desktop's message
// bus, which may first ask the user for permission): `done` runs once, with whether the system
// did it and, when not, why. The window's thread never waits for it: it may run before the
// request returns or later, from the event loop.
using RequestDone = std::function<void(bool ok, const QString &error)>;

// --- Program folder and Windows-style paths -------------------------------------------------

class Paths {
public:
    virtual ~Paths() = default;
    // The program folder, absolute, ending in '/'. Every Windows-style relative path of the
    // program ("Data\SCHEMES.INI") lives under it.
    virtual QString appDir() const = 0;
    // The installed factory tree the program folder was seeded from (read-only).
    virtual QString factoryDir() const = 0;
    // The stand-in for the Windows folder: appDir() + "Windows/", ending in '/'.
    virtual QString windowsDir() const = 0;
    // The folder for settings that live outside the program folder (registry.ini), ending in '/'.
    virtual QString configDir() const = 0;
    // The folder for what the program can find again from other files ($XDG_CACHE_HOME/velmiro/),
    // ending in '/'; never the program folder. Empty when there is no home to hold it.
    virtual QString cacheDir() const = 0;

    // Resolves a path that may use backslashes and any letter case, relative to appDir() or
    // absolute, to the file system: each existing component is matched without regard to
    // case; components that do not exist yet keep the spelling given. Never escapes appDir()
    // through "..": such a path resolves to an empty string.
    QString resolve(const QString &windowsPath) const;
    // Folder part of resolve(), for callers that create a file.
    static QString resolveUnder(const QString &root, const QString &windowsPath);

    // Many files looked at together, with one reading of each of their folders instead of a
    // look at each file: for each relative path, in order, what resolve() answers when it is a
    // plain file there as written, else an empty string (another case, a link, a folder, no
    // file, a seed still copying into its folder: the caller resolves and tests that one alone).
    QStringList plainFilesAsWritten(const QStringList &windowsPaths) const;
    static QStringList plainFilesAsWrittenUnder(const QString &root, const QStringList &windowsPaths);
};

// --- Registry stand-in ----------------------------------------------------------------------

enum class RegRoot { LocalMachine, CurrentUser };

enum RegStatus { RegDone = 0, RegValueMissing = 1, RegKeyFailed = 2 };

class Registry {
public:
    virtual ~Registry() = default;
    // Reads a string value. Leaves text unchanged unless the answer is RegDone.
    virtual int readString(RegRoot root, const QString &keyPath, const QString &valueName, QString &text) = 0;
    virtual int writeString(RegRoot root, const QString &keyPath, const QString &valueName, const QString &text) = 0;
    // Writes several values of one key, in order: (name, text) pairs. Answers the status of the
    // first write that failed, naming its value in failedValue, or RegDone.
    virtual int writeStrings(RegRoot root, const QString &keyPath, const QList<QPair<QString, QString>> &values,
                             QString *failedValue = nullptr)
    {
        for (const auto &[name, text] : values)
            if (const int status = writeString(root, keyPath, name, text); status != RegDone) {
                if (failedValue)
                    *failedValue = name;
                return status;
            }
        return RegDone;
    }
    // Removes a value; RegValueMissing when there was none.
    virtual int deleteValue(RegRoot root, const QString &keyPath, const QString &valueName) = 0;
    // The file the store keeps its values in; empty for a store kept in no file.
    virtual QString storeFile() const { return QString(); }
    // Why the store read no values from its file when it was made, in words naming the file
    // ("... is missing", "... is empty", "Unable to read ...: Permission denied"); empty when it
    // read some. unread, when given, tells whether the file is there but could not be read (far
    // too large, no permission, no file): such a store never writes the file, and every write
    // fails.
    virtual QString storeProblem(bool *unread = nullptr) const
    {
        if (unread)
            *unread = false;
        return QString();
    }
    // Why the last write that failed did, in words naming the file; empty when none failed or
    // the store cannot tell.
    virtual QString writeProblem() const { return QString(); }
};

// --- Message boxes and standard dialogs -----------------------------------------------------

enum class MsgKind { Information, Warning, Error, Confirmation };

// Buttons, combinable. The answer of messageBox() is one of them.
enum MsgButton {
    BtnOk = 0x1,
    BtnCancel = 0x2,
    BtnYes = 0x4,
    BtnNo = 0x8,
    BtnAbort = 0x10,
    BtnRetry = 0x20,
    BtnIgnore = 0x40,
};

// Every box and dialog opens above the window it is opened from, modal to it, and is kept on
// top while a window of the program is (platform/box_owner.h).
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a modal message box; "\r" in text is a line break. Returns the button pressed
    // (BtnCancel, or BtnNo when there is no Cancel, when the box is closed otherwise).
    // A link in the program folder is named once a run (base::WithoutLinksNamedBefore): a box
    // with OK alone that would only name links named before is not shown (answering BtnOk), and
    // a box that tells more (what the link made fail) tells those links without their step.
    int messageBox(MsgKind kind, const QString &caption, const QString &text, int buttons, int defaultButton = 0);
    // A message box whose buttons, taken in the order of the MsgButton values, carry the given
    // captions instead of their own. No button answers Escape. Returns the button pressed, or 0
    // when the box was closed without one.
    virtual int messageBoxWithCaptions(MsgKind kind, const QString &text, int buttons, const QStringList &captions,
                                       int defaultButton) = 0;
    // An input box with a caption, a prompt and text as its starting text. True, with text
    // replaced by what the user typed, on OK; false, text unchanged, when cancelled.
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &text) = 0;
    // Empty when the user cancelled.
    virtual QString openFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString existingDirectory(const QString &caption, const QString &dir) = 0;
    // Colour as a Windows value 0x00BBGGRR; false when cancelled.
    virtual bool chooseColour(int &windowsColour) = 0;

protected:
    // The box messageBox shows.
    virtual int showMessageBox(MsgKind kind, const QString &caption, const QString &text, int buttons,
                               int defaultButton) = 0;
};

// --- Keyboard state -------------------------------------------------------------------------

class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual bool ctrlDown() const = 0;
    virtual bool shiftDown() const = 0;
    virtual bool altDown() const = 0;
    // The three at one moment, as the start-up keys are read: one question to the display.
    struct Held {
        bool ctrl = false, shift = false, alt = false;
    };
    virtual Held held() const { return {ctrlDown(), shiftDown(), altDown()}; }
};

// --- Clock ----------------------------------------------------------------------------------

class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time now.
    virtual QDateTime now() const = 0;
    // The same moment in universal time: the one reading every place's clock is computed from,
    // whatever zone the computer is set to.
    virtual QDateTime utcNow() const { return now().toUTC(); }
    // The system's time zone, the one now() is read in; its id() is the tz name
    // ("Europe/London").
    virtual QTimeZone timeZone() const = 0;
    // Milliseconds of a steady clock, for time-outs and tick alignment.
    virtual qint64 monotonicMs() const = 0;
    // Sets the system clock to read the given UTC moment now. Not ok, with a reason, when not
    // permitted; a failure is never reported as success. Where the desktop's date and time
    // service sets it, the user may be asked for permission first, for as long as they take;
    // the clock is then moved by the change asked for, so that wait is not lost from it.
    virtual void setSystemTime(const QDateTime &utc, RequestDone done) = 0;
};

// --- Sound ----------------------------------------------------------------------------------

class Sound {
public:
    virtual ~Sound() = default;
    // Plays a WAV file asynchronously, once or looping until stop(); false when it cannot.
    virtual bool play(const QString &path, bool loop = false) = 0;
    virtual void stop() = 0;
};

// --- Shell: links, files and programs -------------------------------------------------------

class Shell {
public:
    virtual ~Shell() = default;
    // Why the desktop could not open what it was given, a phrase for the user ("xdg-open, the
    // desktop's opener, is not installed"), and the step that mends it, whole sentences with the
    // command to run ("Install it: sudo apt install xdg-utils"); the step is empty where the user
    // can do nothing about it. Runs at most once, on the main thread: at once, or when the
    // desktop's opener has ended.
    using Failed = std::function<void(const QString &why, const QString &step)>;
    // Opens a web, mail or telephone link. Only http, https, mailto and tel are opened;
    // anything else fails and opens nothing.
    virtual void openUrl(const QString &url, Failed failed) = 0;
    // Opens a local file or folder with the desktop's default application.
    virtual void openPath(const QString &path, Failed failed) = 0;
    // Starts a program detached, with an argument list (never through a shell).
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;

    static bool isAllowedLink(const QString &url);
};

// --- Network --------------------------------------------------------------------------------

struct DownloadResult {
    bool ok = false;
    QString error;  // empty when ok
};

class Net {
public:
    virtual ~Net() = default;
    // Downloads url to localPath without blocking the window: the file is written to a
    // temporary file beside localPath and renamed only on success. Fails after timeoutMs or
    // beyond maxBytes, and on a redirect to another scheme, host or port. done runs once on the
    // main thread.
    virtual void download(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                          std::function<void(const DownloadResult &)> done) = 0;
    // The bytes received and in all (-1 while the server has not said) as they arrive; answering
    // false stops the download, which then fails.
    using Progress = std::function<bool(qint64 received, qint64 total)>;
    // As download(), reporting its progress (a service that cannot report none).
    virtual void downloadWithProgress(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                                      Progress progress, std::function<void(const DownloadResult &)> done)
    {
        (void)progress;
        download(url, localPath, timeoutMs, maxBytes, std::move(done));
    }
    // Connection state: false when offline; else true with a text naming the connection
    // ("LAN", "Modem", ...).
    virtual bool connectionType(QString &text) const = 0;
};

// --- Screen ---------------------------------------------------------------------------------

// --- Notification area ----------------------------------------------------------------------

// One icon in the desktop's notification area, hidden until shown.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual void setIcon(const QIcon &icon) = 0;
    virtual void setToolTip(const QString &tip) = 0;
    virtual void setVisible(bool shown) = 0;
    // A balloon by the icon, for at most timeoutMs milliseconds.
    virtual void showMessage(const QString &title, const QString &text, int timeoutMs) = 0;
    // Set by the owner: what the user did on the icon, and a click on its balloon.
    std::function<void(QSystemTrayIcon::ActivationReason)> onActivated;
    std::function<void()> onMessageClicked;
};

class Tray {
public:
    virtual ~Tray() = default;
    // Whether the desktop has a notification area now.
    virtual bool available() const = 0;
    virtual std::unique_ptr<TrayIcon> createIcon() = 0;
};

enum class TaskbarEdge { Unknown, Bottom, Top, Left, Right };

class Screen {
public:
    virtual ~Screen() = default;
    virtual QRect geometry() const = 0;  // the primary screen
    virtual QRect availableGeometry() const = 0;
    virtual int colourDepth() const = 0;  // bits per pixel
    // Where the desktop's panel sits, as far as the desktop tells (work area versus screen).
    virtual TaskbarEdge taskbarEdge() const = 0;
    virtual bool taskbarAutoHide() const = 0;
};

// --- System information ---------------------------------------------------------------------

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // The program's Windows version code; on Linux always 100 ("another version").
    virtual int versionCode() const = 0;
    // The running system's real name ("Debian GNU/Linux 12 (bookworm)").
    virtual QString systemName() const = 0;
    // The processor architecture the program runs on ("x86_64", "arm64").
    virtual QString architecture() const = 0;
    virtual bool is64Bit() const = 0;
    virtual QString userName() const = 0;
    virtual QString computerName() const = 0;
    // Whether a screen saver is switched on: the desktop's screen-saver service
    // (org.freedesktop.ScreenSaver on the session bus) is there. False without one, or when the
    // bus cannot say. Asked without waiting: `told` runs with the answer from the event loop once
    // it has come (at once where there is no bus to ask), and not at all when `context` has gone.
    virtual void askScreenSaverEnabled(QObject *context, std::function<void(bool enabled)> told) const = 0;
    // Physical memory available to programs now, in bytes; -1 when the system does not say.
    virtual qint64 availableMemoryBytes() const = 0;
    // Milliseconds since the system started; -1 when the system does not say.
    virtual qint64 uptimeMs() const = 0;
};

// The figures of /proc/meminfo ("MemAvailable:  123456 kB", in bytes) and /proc/uptime (its
// first number, seconds, in milliseconds); -1 for text that does not hold a plausible figure.
qint64 ParseMemAvailableBytes(const QByteArray &meminfo);
qint64 ParseUptimeMs(const QByteArray &uptime);

// --- The desktop: its folders, trash, programs, session and drives ----------------------------

enum class PowerAction { PowerOff, Reboot, Hibernate };

class Desktop {
public:
    virtual ~Desktop() = default;
    // The user's XDG autostart folder ($XDG_CONFIG_HOME/autostart) and the system's, in the
    // order their entries win ($XDG_CONFIG_DIRS, each + "/autostart").
    virtual QString userAutostartDir() const = 0;
    virtual QStringList systemAutostartDirs() const = 0;
    // The user's applications folder ($XDG_DATA_HOME/applications).
    virtual QString applicationsDir() const = 0;
    // The user's home folder.
    virtual QString homeDir() const = 0;
    // The desktop folder and the documents folder, as UserDirFolder() finds them: the one the
    // user has, the usual one the desktop makes when it is missing (which may not be there yet),
    // or the home folder when the user keeps no folder of that kind.
    virtual QString desktopDir() const = 0;
    virtual QString documentsDir() const = 0;
    // Moves a file or folder to the desktop's trash, from where the user can put it back.
    virtual bool moveToTrash(const QString &path, QString *error) = 0;
    // The full path of a program found on the search path by name, or the full path given when
    // a program is there; empty when there is none.
    virtual QString findProgram(const QString &name) const = 0;
    // The names the desktop gives itself, in order ($XDG_CURRENT_DESKTOP: "ubuntu:GNOME" gives
    // "ubuntu", "GNOME"); none when it gives none. What an autostart entry's OnlyShowIn and
    // NotShowIn are matched against.
    virtual QStringList currentDesktops() const = 0;
    // The folders of the installed applications' desktop entries, the user's first
    // ($XDG_DATA_HOME, then each of $XDG_DATA_DIRS, + "/applications"), and the files that name
    // the desktop's application for a file type, the strongest first (mimeapps.list of the
    // user's and the system's configuration folders and of the application folders, then their
    // defaults.list and mimeinfo.cache).
    virtual QStringList applicationFolders() const = 0;
    virtual QStringList mimeAppsFiles() const = 0;
    // The mouse cursor in screen coordinates.
    virtual QPoint cursorPosition() const = 0;
    // Asks the login manager to end the session in the given way. Programs with unsaved work
    // are asked as at a normal shutdown; nothing is forced. Not ok, with a reason, when refused.
    virtual void requestPower(PowerAction action, RequestDone done) = 0;
    // The desktop's screen saver: start it now; hold it off (true) or let it run again (false).
    virtual void activateScreenSaver(RequestDone done) = 0;
    virtual void inhibitScreenSaver(bool inhibit, RequestDone done) = 0;
    // Optical drives (device paths, "/dev/sr0" ...) and opening a drive's tray.
    virtual QStringList opticalDrives() const = 0;
    virtual bool ejectDisc(const QString &device, QString *error) = 0;
    // The processor's name and its family/model line; empty when the system does not say.
    virtual QString processorName() const = 0;
    virtual QString processorIdentifier() const = 0;
    // The folders the desktop's font configuration reads fonts from, each with its subfolders:
    // the system's and the user's.
    virtual QStringList fontDirs() const = 0;
};

// The folder user-dirs.dirs (the file in which xdg-user-dirs keeps the desktop's own folders)
// gives for XDG_<name>_DIR ("DESKTOP", "DOCUMENTS"), clean and absolute; empty when it names
// none. Only the forms the desktop writes and reads are taken: a double-quoted "$HOME/..." or
// "/...", with backslash escapes; a relative path, another variable or an unclosed quote names
// none. Of several lines for one name the last counts.
QString ParseUserDir(const QByteArray &userDirs, const char *name, const QString &home);

// The desktop's own folder of a kind, as the desktop itself has it: the folder
// configHome/user-dirs.dirs names, when it is there; the home folder when the file names the
// home, or a folder that is gone (xdg-user-dirs then points the kind at the home: the user
// removed the folder); home + "/" + usualName when the file names none, there or not (the
// desktop makes it at the next login).
QString UserDirFolder(const QString &configHome, const QString &home, const char *name, const QString &usualName);

// The folder to offer for a file the user keeps: the documents folder when it is there, else
// the home folder.
QString DocumentsOrHome(const Desktop &desktop);

// The processor's "model name" and "vendor_id, family, model, stepping" from the text of
// /proc/cpuinfo; empty for text that holds none.
QString ParseCpuModelName(const QByteArray &cpuinfo);
QString ParseCpuIdentifier(const QByteArray &cpuinfo);

// An Exec line of a desktop entry that starts the program with the arguments exactly as given:
// each argument quoted as the desktop-entry rules ask when it holds anything but plain path
// characters, "%" doubled.
QString DesktopExecLine(const QStringList &programAndArguments);

// --- Autostart ------------------------------------------------------------------------------

class Autostart {
public:
    virtual ~Autostart() = default;
    // A permanent entry starts the program at every login; a run-once entry removes itself
    // after it has started the program once.
    virtual bool hasPermanent() const = 0;
    virtual bool hasRunOnce() const = 0;
    virtual bool installPermanent(QString *error) = 0;
    virtual bool installRunOnce(QString *error) = 0;
    virtual bool removePermanent(QString *error) = 0;
    // Called when a run-once entry has started the program: the entry goes.
    virtual bool removeRunOnce(QString *error) = 0;
};

// --- One running program per program folder -------------------------------------------------

enum class InstanceClaim {
    Acquired,           // this start holds the folder; later starts are answered from now on
    HeldByRunning,      // a live Velmiro on this folder holds it
    FolderNotWritable,  // the lock cannot be created or written: a folder problem, not a rival
};

class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // Takes the folder's lock. A lock left behind by a program that no longer runs on this
    // folder (any content: empty, unreadable, another machine's, a pid now used by something
    // else) is taken over. error names the folder when the answer is FolderNotWritable.
    virtual InstanceClaim claim(QString *error) = 0;
    // From a later start: asks the running instance to show its window. True when it did;
    // false when it did not answer in time or is still starting.
    virtual bool askRunningToShow(int timeoutMs) = 0;

    // Set by the window: answers a later start's request by showing the window (true), or
    // false while the window is still inside its start-up.
    std::function<bool()> onShowRequest;
};

// --- The whole set --------------------------------------------------------------------------

struct Platform {
    std::unique_ptr<Paths> paths;
    std::unique_ptr<Registry> registry;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Net> net;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<SystemInfo> system;
    std::unique_ptr<Autostart> autostart;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<Tray> tray;
    std::unique_ptr<Udp> udp;
    std::unique_ptr<SingleInstance> instance;
    // Memory, volumes, devices, display and locale (platform/machine_facts.h).
    std::unique_ptr<MachineFacts> machine;

    // Ends the process with the given code. The real platform calls exit(); the fake records
    // the code and throws, so a test can watch a stop without losing its process.
    std::function<void(int)> exitProcess;
};

}  // namespace platform
