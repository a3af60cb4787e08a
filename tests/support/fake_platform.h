// A scripted Platform for tests: a temporary program folder copied from the factory tree, an
// in-folder registry, message boxes answered from a script and recorded, a settable clock, and
// sound, shell and network calls recorded instead of performed.
#pragma once

#include "platform/platform.h"
#include "support/program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace testsupport {

// Thrown by the fake exitProcess so a test can see a stop and its exit code.
struct ProcessExit : std::runtime_error {
    explicit ProcessExit(int c) : std::runtime_error("process exit"), code(c) {}
    int code;
};

struct ShownMessage {
    platform::MsgKind kind;
    QString caption;
    QString text;
    int buttons;
    QStringList buttonCaptions;  // of a box with its own button captions
};

struct ShownInput {
    QString caption;
    QString prompt;
    QString startText;
};

class FakeDialogs : public platform::Dialogs {
public:
    // Answers given in order; when none is left, answerFor's answer when it gives one, else
    // the first button of the box is pressed (OK, or Yes).
    std::deque<int> answers;
    std::function<std::optional<int>(const ShownMessage &)> answerFor;
    std::deque<QString> fileAnswers;
    // Input boxes: each answer is typed and confirmed, or, when empty (std::nullopt), the box is
    // cancelled. When none is left the starting text is confirmed.
    std::deque<std::optional<QString>> inputAnswers;
    QVector<ShownMessage> shown;
    QVector<ShownInput> inputs;
    // Runs while a message box is open, before its answer is taken: what the event loop of a
    // modal box would do meanwhile (a test passes time and runs the timers there).
    std::function<void(const ShownMessage &)> whileShown;

    int showMessageBox(platform::MsgKind kind, const QString &caption, const QString &text, int buttons, int) override;
    int messageBoxWithCaptions(platform::MsgKind kind, const QString &text, int buttons, const QStringList &captions,
                               int) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &text) override;
    QString openFileName(const QString &, const QString &, const QString &) override { return nextFile(); }
    QString saveFileName(const QString &, const QString &, const QString &) override { return nextFile(); }
    QString existingDirectory(const QString &, const QString &) override { return nextFile(); }
    bool chooseColour(int &) override { return false; }

private:
    QString nextFile();
};

class FakeKeyboard : public platform::Keyboard {
public:
    bool ctrl = false, shift = false, alt = false;
    bool ctrlDown() const override { return ctrl; }
    bool shiftDown() const override { return shift; }
    bool altDown() const override { return alt; }
};

// The notification area: absent unless a test gives one, as on a headless display. Each icon
// keeps what it was last given.
class FakeTrayIcon : public platform::TrayIcon {
public:
    // live: the list of the icons the program holds, which this icon is on while it lives.
    explicit FakeTrayIcon(std::shared_ptr<QList<FakeTrayIcon *>> live = {}) : live_(std::move(live))
    {
        if (live_)
            live_->append(this);
    }
    ~FakeTrayIcon() override
    {
        if (live_)
            live_->removeAll(this);
    }
    QString tip;
    bool visible = false;
    QStringList messages;  // title + "|" + text of each balloon
    void setIcon(const QIcon &) override {}
    void setToolTip(const QString &t) override { tip = t; }
    void setVisible(bool shown) override { visible = shown; }
    void showMessage(const QString &title, const QString &text, int) override
    {
        messages << title + QLatin1Char('|') + text;
    }

private:
    std::shared_ptr<QList<FakeTrayIcon *>> live_;
};

class FakeTray : public platform::Tray {
public:
    bool present = false;
    int iconsMade = 0;
    // The icons the program holds now, in the order they were made (a user's clicks on an icon
    // go to its onActivated).
    std::shared_ptr<QList<FakeTrayIcon *>> icons = std::make_shared<QList<FakeTrayIcon *>>();
    bool available() const override { return present; }
    std::unique_ptr<platform::TrayIcon> createIcon() override
    {
        ++iconsMade;
        return std::make_unique<FakeTrayIcon>(icons);
    }
};

// Requests the system answers later, as a service on the message bus does: while `late` is
// set their answers wait until the test gives them (answerAll), else they come at once.
class LateAnswers {
public:
    bool late = false;
    int waiting() const { return int(answers_.size()); }
    void answerAll()
    {
        const auto answers = std::exchange(answers_, {});
        for (const auto &a : answers)
            a();
    }

protected:
    void answer(std::function<void()> a)
    {
        if (late)
            answers_.push_back(std::move(a));
        else
            a();
    }

private:
    std::vector<std::function<void()>> answers_;
};

class FakeClock : public platform::Clock, public LateAnswers {
public:
    // The instant the clock reads. A time without a zone is read in the test process's own zone
    // (UTC under CTest).
    QDateTime current{QDate(2009, 3, 1), QTime(12, 0, 0)};
    // The computer's zone the test gives; UTC unless a test chooses another. now() shows
    // `current` in it.
    QTimeZone zone{QByteArrayLiteral("UTC")};
    qint64 monotonic = 0;
    QVector<QDateTime> setRequests;
    bool allowSet = false;
    QDateTime now() const override
    {
        // In the process's own zone the time is handed back as the test gave it.
        static const QTimeZone processZone = QTimeZone::systemTimeZone();
        return zone == processZone ? current.toLocalTime() : current.toTimeZone(zone);
    }
    QDateTime utcNow() const override { return current.toUTC(); }
    // A computer set to the tz zone `zoneId` whose clock reads the universal instant `utc`.
    void setUtc(const QDateTime &utc, const QByteArray &zoneId)
    {
        zone = QTimeZone(zoneId);
        current = utc.toUTC();
    }
    QTimeZone timeZone() const override { return zone; }
    qint64 monotonicMs() const override { return monotonic; }
    void setSystemTime(const QDateTime &utc, platform::RequestDone done) override;
    void advance(qint64 ms)
    {
        current = current.addMSecs(ms);
        monotonic += ms;
    }
};

class FakeSound : public platform::Sound {
public:
    QStringList played;  // path, with " (loop)" appended when looping
    int stops = 0;
    bool play(const QString &path, bool loop) override;
    void stop() override { ++stops; }
};

class FakeShell : public platform::Shell {
public:
    QStringList opened, started;
    bool startWorks = true;  // false: a program asked for does not start
    // Not empty: the desktop fails to open what it is given (which is still recorded in
    // opened), for this reason, with this step.
    QString failWith, failStep;
    void openUrl(const QString &url, Failed failed) override;
    void openPath(const QString &path, Failed failed) override
    {
        opened << path;
        if (!failWith.isEmpty())
            failed(failWith, failStep);
    }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        started << (program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))).trimmed();
        return startWorks;
    }
};

// Downloads are served from a map of URL to bytes (or an error), synchronously.
class FakeNet : public platform::Net {
public:
    QMap<QString, QByteArray> responses;
    QStringList requested;
    bool online = true;
    QString connection = QStringLiteral("LAN");
    void download(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                  std::function<void(const platform::DownloadResult &)> done) override;
    bool connectionType(QString &text) const override
    {
        text = online ? connection : QString();
        return online;
    }
    // A download with progress of an address in `held` waits until the test reports its
    // progress (report: false when the downloader stopped it) and ends it (finishHeld: the
    // response written as download() would).
    QStringList held;
    void downloadWithProgress(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                              Progress progress, std::function<void(const platform::DownloadResult &)> done) override;
    bool isHolding() const { return bool(held_.done); }
    bool report(qint64 received, qint64 total);
    void finishHeld();

private:
    struct Held {
        QUrl url;
        QString localPath;
        qint64 maxBytes = 0;
        Progress progress;
        std::function<void(const platform::DownloadResult &)> done;
    } held_;
};

// Datagram sockets that reach only this machine: a host given as a loopback address gets a real
// socket (a test's server on 127.0.0.1 answers it); any other host, names included, is refused
// without a lookup, so no test reaches the network.
class FakeUdp : public platform::Udp {
public:
    QStringList hosts;  // every host a socket was pointed at, as given
    std::unique_ptr<platform::UdpSocket> createSocket() override;
};

class FakeScreen : public platform::Screen {
public:
    QRect screen{0, 0, 1024, 768};
    // The work area beside the panel; the whole screen unless a test gives one.
    QRect work;
    platform::TaskbarEdge edge = platform::TaskbarEdge::Bottom;
    int depth = 32;
    bool autoHide = false;
    QRect geometry() const override { return screen; }
    QRect availableGeometry() const override { return work.isValid() ? work : screen; }
    int colourDepth() const override { return depth; }
    platform::TaskbarEdge taskbarEdge() const override { return edge; }
    bool taskbarAutoHide() const override { return autoHide; }
};

class FakeSystemInfo : public platform::SystemInfo {
public:
    int versionCode() const override { return 100; }
    QString systemName() const override { return QStringLiteral("Test Linux"); }
    QString architecture() const override { return QStringLiteral("x86_64"); }
    bool is64Bit() const override { return true; }
    QString userName() const override { return QStringLiteral("tester"); }
    QString computerName() const override { return QStringLiteral("testhost"); }
    bool screenSaver = true;
    qint64 memoryBytes = 1536ll * 1024 * 1024;
    qint64 upMs = 0;
    mutable int screenSaverAsked = 0;  // how often the state was asked
    // Set: the questions wait until the test answers them (answerScreenSaver); else each is
    // answered at once.
    bool holdScreenSaverAnswers = false;
    void askScreenSaverEnabled(QObject *context, std::function<void(bool)> told) const override
    {
        ++screenSaverAsked;
        if (holdScreenSaverAnswers)
            screenSaverQuestions_.push_back({context, std::move(told)});
        else
            told(screenSaver);
    }
    // Answers the questions waiting with `screenSaver`, but for those whose context has gone.
    void answerScreenSaver()
    {
        for (auto &[context, told] : std::exchange(screenSaverQuestions_, {}))
            if (context)
                told(screenSaver);
    }
    qsizetype screenSaverQuestionsWaiting() const { return screenSaverQuestions_.size(); }
    qint64 availableMemoryBytes() const override { return memoryBytes; }
    qint64 uptimeMs() const override { return upMs; }

private:
    mutable std::vector<std::pair<QPointer<QObject>, std::function<void(bool)>>> screenSaverQuestions_;
};

// A machine with a scripted memory, volumes, devices, display and locale; screen areas come
// from a picture the test gives (null: a display that cannot be read).
class FakeMachineFacts : public platform::MachineFacts {
public:
    qint64 memory = 4ll * 1024 * 1024 * 1024;
    bool hasVolumeTable = true;
    QList<platform::MountedVolume> volumes{{QStringLiteral("/"), 100ll * 1048576, 50ll * 1048576}};
    bool sound = true, mouse = true;
    QString printer = QStringLiteral("Office_Laser");
    int refresh = 60;
    platform::LocaleFormats locale{QStringLiteral("English"), QStringLiteral("dddd, d MMMM yyyy"),
                                   QStringLiteral("HH:mm"),   QStringLiteral("HH:mm:ss"),
                                   QStringLiteral("£"),       QStringLiteral(",")};
    QString temp = QStringLiteral("/tmp/");
    QImage screenPicture;
    mutable QRect lastGrab;
    QString calculator;
    qint64 totalMemoryBytes() const override { return memory; }
    bool diskVolumes(QList<platform::MountedVolume> &v) const override
    {
        if (hasVolumeTable)
            v = volumes;
        return hasVolumeTable;
    }
    bool hasSoundOutput() const override { return sound; }
    bool hasMouse() const override { return mouse; }
    QString defaultPrinter() const override { return printer; }
    int refreshRate() const override { return refresh; }
    platform::LocaleFormats localeFormats() const override { return locale; }
    QString tempFolder() const override { return temp; }
    QImage grabScreenArea(const QRect &area) const override
    {
        lastGrab = area;
        return screenPicture;
    }
    QString calculatorProgram() const override { return calculator; }
};

class FakeAutostart : public platform::Autostart {
public:
    bool permanent = false, runOnce = false;
    bool hasPermanent() const override { return permanent; }
    bool hasRunOnce() const override { return runOnce; }
    bool installPermanent(QString *) override { return permanent = true; }
    bool installRunOnce(QString *) override { return runOnce = true; }
    bool removePermanent(QString *) override
    {
        permanent = false;
        return true;
    }
    bool removeRunOnce(QString *) override
    {
        runOnce = false;
        return true;
    }
};

// The desktop's folders live in a temporary "home" beside the program folder, a fresh one with
// no folder of the desktop's own yet; its desktop and documents folders are found as the real
// desktop finds them (its .config/user-dirs.dirs, when a test writes one). The trash is a
// folder there; programs, drives, volumes and the screen are what a test gives.
class FakeDesktop : public platform::Desktop, public LateAnswers {
public:
    explicit FakeDesktop(QString home) : home(std::move(home)) {}
    QString home;          // ends in '/'
    QStringList programs;  // names findProgram() finds (as "/usr/bin/" + name), and full paths
    QStringList desktops;  // the names the desktop gives itself; none unless a test gives them
    QStringList trashed;   // paths moved to the trash, in order
    bool trashWorks = true;
    QPoint cursor;
    QVector<platform::PowerAction> powerRequests;
    bool powerAllowed = true;
    int screenSaverStarts = 0;
    int screenSaverRequests = 0;  // starts and holds asked for, answered or not
    bool screenSaverInhibited = false;
    bool screenSaverService = true;  // false: the session has no screen saver to ask
    QStringList drives, ejected;
    bool ejectWorks = true;
    QString cpuName = QStringLiteral("Test CPU @ 2.00GHz"), cpuIdentifier;
    QStringList fonts;  // the system's font folders; none unless a test gives them

    QString userAutostartDir() const override { return home + QStringLiteral(".config/autostart"); }
    QStringList systemAutostartDirs() const override
    {
        return {home + QStringLiteral("etc/xdg/autostart"), home + QStringLiteral("usr/etc/xdg/autostart")};
    }
    QString applicationsDir() const override { return home + QStringLiteral(".local/share/applications"); }
    QString homeDir() const override { return QDir::cleanPath(home); }
    QString desktopDir() const override
    {
        return platform::UserDirFolder(home + QStringLiteral(".config"), homeDir(), "DESKTOP",
                                       QStringLiteral("Desktop"));
    }
    QString documentsDir() const override
    {
        return platform::UserDirFolder(home + QStringLiteral(".config"), homeDir(), "DOCUMENTS",
                                       QStringLiteral("Documents"));
    }
    bool moveToTrash(const QString &path, QString *error) override;
    QString findProgram(const QString &name) const override
    {
        if (!programs.contains(name))
            return QString();
        return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/usr/bin/") + name;
    }
    QStringList currentDesktops() const override { return desktops; }
    // The applications' desktop entries: the user's folder and a system folder in the home;
    // the file-type defaults: the user's mimeapps.list and the system folder's mimeinfo.cache.
    QStringList applicationFolders() const override
    {
        return {applicationsDir(), home + QStringLiteral("usr/share/applications")};
    }
    QStringList mimeAppsFiles() const override
    {
        return {home + QStringLiteral(".config/mimeapps.list"),
                home + QStringLiteral("usr/share/applications/mimeinfo.cache")};
    }
    QPoint cursorPosition() const override { return cursor; }
    void requestPower(platform::PowerAction action, platform::RequestDone done) override;
    void activateScreenSaver(platform::RequestDone done) override
    {
        ++screenSaverRequests;
        answer([this, done = std::move(done)] {
            if (!screenSaverService)
                return noScreenSaver(done);
            ++screenSaverStarts;
            done(true, QString());
        });
    }
    void inhibitScreenSaver(bool inhibit, platform::RequestDone done) override
    {
        ++screenSaverRequests;
        answer([this, inhibit, done = std::move(done)] {
            if (!screenSaverService)
                return noScreenSaver(done);
            screenSaverInhibited = inhibit;
            done(true, QString());
        });
    }
    QStringList opticalDrives() const override { return drives; }
    bool ejectDisc(const QString &device, QString *error) override
    {
        if (!ejectWorks) {
            if (error)
                *error = QStringLiteral("No medium found");
            return false;
        }
        ejected << device;
        return true;
    }
    QString processorName() const override { return cpuName; }
    QStringList fontDirs() const override { return fonts; }
    QString processorIdentifier() const override { return cpuIdentifier; }

private:
    static void noScreenSaver(const platform::RequestDone &done)
    {
        done(false, QStringLiteral("The name org.freedesktop.ScreenSaver was not provided by any .service files"));
    }
};

// The program folder is a temporary folder; the factory tree is the build's, or the one a
// test sets (an empty path: no factory tree installed).
class FakePaths : public platform::Paths {
public:
    // The cache folder lies beside the program folder, in the test's temporary folder.
    FakePaths(QString app, QString cache, QString config = QString());
    QString appDir() const override { return app_; }
    QString factoryDir() const override { return factory_; }
    QString windowsDir() const override { return app_ + QStringLiteral("Windows/"); }
    QString configDir() const override { return config_.isEmpty() ? app_ + QStringLiteral(".config/") : config_; }
    QString cacheDir() const override { return cache_; }
    void setFactoryDir(const QString &dir);
    void setCacheDir(const QString &dir) { cache_ = dir; }

private:
    QString app_, factory_, cache_, config_;
};

// The folder's single instance answers as scripted; a later start's request to show the window
// is simulated with requestShow().
class FakeSingleInstance : public platform::SingleInstance {
public:
    platform::InstanceClaim answer = platform::InstanceClaim::Acquired;
    QString error;              // given with FolderNotWritable
    bool runningShows = false;  // the running instance's answer to askRunningToShow
    int claims = 0, showAsks = 0;
    platform::InstanceClaim claim(QString *e) override
    {
        ++claims;
        if (e)
            *e = error;
        return answer;
    }
    bool askRunningToShow(int) override
    {
        ++showAsks;
        return runningShows;
    }
    bool requestShow() { return onShowRequest && onShowRequest(); }
};

// The whole fake. Owns a temporary program folder, copied from the factory tree when
// copyFactory is set (the default), and keeps typed pointers to its services.
class FakePlatform {
public:
    explicit FakePlatform(bool copyFactory = true);
    // Over a program folder that is there already (a real start's), its registry in configDir as
    // a real start keeps it: nothing is copied into it or written before the window is made.
    FakePlatform(const QString &app, const QString &configDir);

    platform::Platform &get() { return *platform_; }
    // Hands the services over (to a TForm1); the typed pointers below stay valid as long as
    // the receiver lives.
    std::unique_ptr<platform::Platform> take() { return std::move(platform_); }
    // Services made anew over the same program folder, home and registry, as the program's next
    // start finds them (the typed pointers below then name the new ones); for after the window
    // that took the last ones is gone.
    void renew();

    QString appDir() const { return appDir_; }
    // Absolute path of a program-folder file, for writing fixtures.
    QString file(const QString &relative) const { return appDir_ + relative; }
    // A value under the program's machine key (Software\Velmiro\); empty when missing.
    QString machineValue(const QString &name) const
    {
        QString text;
        registry->readString(platform::RegRoot::LocalMachine, QStringLiteral("Software\\Velmiro\\"), name, text);
        return text;
    }
    // The installation record taken away, as a folder that never started has none: its first
    // start writes it.
    void forgetInstallation()
    {
        for (const char *value : {"Path", "Product", "Version", "Build", "Date"})
            registry->deleteValue(platform::RegRoot::LocalMachine, QStringLiteral("Software\\Velmiro\\"),
                                  QLatin1String(value));
    }
    // Sets one; false when the store could not write it.
    bool setMachineValue(const QString &name, const QString &value)
    {
        return registry->writeString(platform::RegRoot::LocalMachine, QStringLiteral("Software\\Velmiro\\"), name,
                                     value) == platform::RegDone;
    }

    FakeDialogs *dialogs = nullptr;
    FakeKeyboard *keyboard = nullptr;
    FakeClock *clock = nullptr;
    FakeSound *sound = nullptr;
    FakeShell *shell = nullptr;
    FakeNet *net = nullptr;
    FakeScreen *screen = nullptr;
    FakeSystemInfo *system = nullptr;
    FakeAutostart *autostart = nullptr;
    FakeDesktop *desktop = nullptr;
    FakeTray *tray = nullptr;
    FakeSingleInstance *instance = nullptr;
    FakeUdp *udp = nullptr;
    FakeMachineFacts *machine = nullptr;
    FakePaths *paths = nullptr;
    platform::Registry *registry = nullptr;

private:
    QTemporaryDir dir_;
    QString appDir_, configDir_;
    std::unique_ptr<platform::Platform> platform_;
    // The program folder of the program under test while the fake lives, as a real start sets
    // it; the one before back first thing at its end.
    std::optional<ProgramFolderScope> programFolder_;
};

}  // namespace testsupport
