// The desktop's folders, trash, screen, session and drives on Linux: the XDG folders, the
// desktop's D-Bus services (session managers, logind, the screen saver; through the
// message-bus module), the kernel's CD-ROM ioctl and /proc.
#include "platform/online_module.h"
#include "platform/real_services.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Answers the program's questions about the Linux desktop and carries out its requests there.
// Folder, program, drive and processor questions are answered at once from the three base folders
// given at construction, the environment, /dev and /proc. Power and screen saver requests go
// through callBus and report through a callback, which may run before the request returns when
// there is no bus. A power request is a list of calls tried in turn by callFirstAnswering. The one
// state that changes after construction is the screen saver cookie, which ties a release to the
// earlier inhibition.
bool guiRunning() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// The wait for a desktop service that answers at once.
constexpr int kServiceTimeoutMs = 10000;

// One D-Bus call; `done` gets its answer from the event loop, or at once when no bus is there.
void callBus(BusKind kind, const char *service, const char *path, const char *interface, const char *method,
             const QVariantList &arguments, int timeoutMs, BusAnswered done)
{
    BusServices *bus = busServices();
    // No bus module and no connection of this kind end the same way: done runs here, before
    // callBus returns. Callers must therefore have their state in order before they call.
    if (!bus || !bus->connected(kind)) {
        BusAnswer none;
        none.error = QStringLiteral("no D-Bus connection");
        done(none);
        return;
    }
    bus->send({kind, QLatin1String(service), QLatin1String(path), QLatin1String(interface), QLatin1String(method),
               arguments, timeoutMs},
              nullptr, std::move(done));
}

// One way of making a request: a call on a bus.
struct PowerStep {
    BusKind bus;
    // Only the pointers are kept, so the strings must outlive the request. The string literals
    // used by requestPower do.
    const char *service, *path, *interface, *method;
    QVariantList arguments;
    int timeoutMs;
};

// Runs the steps in turn until one is answered without an error; the last one's failure is
// the request's.
void callFirstAnswering(std::shared_ptr<std::vector<PowerStep>> steps, std::size_t at, RequestDone done)
{
    // The list must hold at least one step, as the index is not checked. The reference stays valid
    // while the call is under way because the callback holds a share of the list.
    const PowerStep &step = (*steps)[at];
    callBus(step.bus, step.service, step.path, step.interface, step.method, step.arguments, step.timeoutMs,
            [steps, at, done = std::move(done)](const BusAnswer &answer) {
                // With four steps, a failure at index 2 moves on to index 3, and a failure there
                // is reported because 3 + 1 equals the size. The errors of earlier steps are
                // dropped.
                if (answer.ok || at + 1 == steps->size())
                    done(answer.ok, answer.error);
                else
                    callFirstAnswering(steps, at + 1, done);
            });
}

class RealDesktop : public Desktop {
public:
    RealDesktop(QString home, QString configHome, QString dataHome)
        : home_(std::move(home)), configHome_(std::move(configHome)), dataHome_(std::move(dataHome))
    {}

    QString userAutostartDir() const override
    {
        // Without a configuration folder the result is empty; joining anyway would name /autostart
        // at the root of the file system.
        return configHome_.isEmpty() ? QString() : configHome_ + QStringLiteral("/autostart");
    }
    QStringList systemAutostartDirs() const override
    {
        QStringList dirs;
        QString set = qEnvironmentVariable("XDG_CONFIG_DIRS");
        if (set.isEmpty())
            set = QStringLiteral("/etc/xdg");
        // The order of the variable is kept, since the XDG rules put the more important folder
        // first. Relative entries are skipped, as those rules ask. For example, "/etc/xdg/::conf"
        // gives only /etc/xdg/autostart.
        for (const QString &d : set.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (QDir::isAbsolutePath(d))
                dirs << QDir::cleanPath(d) + QStringLiteral("/autostart");
        return dirs;
    }
    QString applicationsDir() const override
    {
        return dataHome_.isEmpty() ? QString() : dataHome_ + QStringLiteral("/applications");
    }
    QString homeDir() const override { return home_; }
    QString desktopDir() const override
    {
        return UserDirFolder(configHome_, home_, "DESKTOP", QStringLiteral("Desktop"));
    }
    QString documentsDir() const override
    {
        return UserDirFolder(configHome_, home_, "DOCUMENTS", QStringLiteral("Documents"));
    }
    bool moveToTrash(const QString &path, QString *error) override
    {
        QFile f(path);
        if (f.moveToTrash())
            return true;
        // The caller may pass null for the error, and on success the text is left as it was.
        if (error)
            *error = f.errorString().isEmpty() ? QStringLiteral("the desktop has no trash for %1").arg(path)
                                               : f.errorString();
        return false;
    }
    QString findProgram(const QString &name) const override { return QStandardPaths::findExecutable(name); }
    QStringList currentDesktops() const override
    {
        // "ubuntu:GNOME" gives the two names in that order; an unset variable gives an empty list.
        return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    QStringList applicationFolders() const override
    {
        // The user's own folder comes first, so a search from the front finds the user's entry
        // before a system one of the same name.
        QStringList folders;
        if (!dataHome_.isEmpty())
            folders << dataHome_ + QStringLiteral("/applications");
        QString set = qEnvironmentVariable("XDG_DATA_DIRS");
        if (set.isEmpty())
            set = QStringLiteral("/usr/local/share:/usr/share");
        // Paths are compared after cleaning, so "/usr/share/:/usr/share" adds one folder, not two.
        for (const QString &d : set.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (QDir::isAbsolutePath(d) && !folders.contains(QDir::cleanPath(d) + QStringLiteral("/applications")))
                folders << QDir::cleanPath(d) + QStringLiteral("/applications");
        return folders;
    }
    QStringList mimeAppsFiles() const override
    {
        // The files are listed in order of precedence, whether or not they exist, so a reader has
        // to expect missing ones.
        QStringList files;
        if (!configHome_.isEmpty())
            files << configHome_ + QStringLiteral("/mimeapps.list");
        QString set = qEnvironmentVariable("XDG_CONFIG_DIRS");
        if (set.isEmpty())
            set = QStringLiteral("/etc/xdg");
        for (const QString &d : set.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (QDir::isAbsolutePath(d))
                files << QDir::cleanPath(d) + QStringLiteral("/mimeapps.list");
        const QStringList folders = applicationFolders();
        // The file name is the outer loop: the mimeapps.list of each folder comes before the first
        // defaults.list, and mimeinfo.cache comes last. With three folders this adds nine paths.
        // Swapping the loops would put a user folder's cache ahead of a system folder's
        // mimeapps.list.
        for (const char *name : {"mimeapps.list", "defaults.list", "mimeinfo.cache"})
            for (const QString &folder : folders)
                files << folder + QLatin1Char('/') + QLatin1String(name);
        return files;
    }
    // QCursor needs a QGuiApplication. Without one the answer is the point (0, 0), which cannot be
    // told from a pointer in that corner.
    QPoint cursorPosition() const override { return guiRunning() ? QCursor::pos() : QPoint(); }
    void requestPower(PowerAction action, RequestDone done) override
    {
        auto steps = std::make_shared<std::vector<PowerStep>>();
        const BusKind session = BusKind::Session;
        // Hibernation skips the session managers, so its list holds the login manager's step
        // alone.
        if (action != PowerAction::Hibernate) {
            const bool off = action == PowerAction::PowerOff;
            // The desktop's session manager asks every program to save its work and lets the
            // user cancel, as a shutdown from the desktop's own menu does.
            steps->push_back({session,
                              "org.gnome.SessionManager",
                              "/org/gnome/SessionManager",
                              "org.gnome.SessionManager",
                              off ? "Shutdown" : "Reboot",
                              {},
                              kServiceTimeoutMs});
            steps->push_back({session,
                              "org.kde.LogoutPrompt",
                              "/LogoutPrompt",
                              "org.kde.LogoutPrompt",
                              off ? "promptShutDown" : "promptReboot",
                              {},
                              kServiceTimeoutMs});
            steps->push_back({session,
                              "org.xfce.SessionManager",
                              "/org/xfce/SessionManager",
                              "org.xfce.Session.Manager",
                              off ? "Shutdown" : "Restart",
                              {true},
                              kServiceTimeoutMs});
        }
        // Without a session manager: the login manager, which honours the programs that hold
        // off a shutdown and may ask the user for permission (for as long as they take); never
        // forced.
        const char *method = action == PowerAction::PowerOff ? "PowerOff"
                             : action == PowerAction::Reboot ? "Reboot"
                                                             : "Hibernate";
        // This step must stay last: placed earlier, it could end the session before a session
        // manager had been asked. It has no time limit, as the user may be answering a permission
        // prompt.
        steps->push_back({BusKind::System,
                          "org.freedesktop.login1",
                          "/org/freedesktop/login1",
                          "org.freedesktop.login1.Manager",
                          method,
                          {true},
                          BusCall::kUntilAnswered});
        // Without a session bus, the first three steps of a shutdown fail at once inside this call
        // and the login manager is asked straight away on the system bus.
        callFirstAnswering(steps, 0, std::move(done));
    }
    void activateScreenSaver(RequestDone done) override
    {
        callBus(BusKind::Session, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                "org.freedesktop.ScreenSaver", "SetActive", {true}, kServiceTimeoutMs,
                [done = std::move(done)](const BusAnswer &answer) { done(answer.ok, answer.error); });
    }
    void inhibitScreenSaver(bool inhibit, RequestDone done) override
    {
        const BusKind bus = BusKind::Session;
        if (!inhibit) {
            // No cookie means there is nothing to release, which counts as success and needs no
            // bus.
            if (!cookie_) {
                done(true, QString());
                return;
            }
            callBus(bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                    "UnInhibit", {cookie_}, kServiceTimeoutMs,
                    [this, cookie = cookie_, done = std::move(done)](const BusAnswer &answer) {
                        // The cookie is forgotten only once the service has confirmed the release,
                        // so a failed one can be tried again. The comparison keeps a late answer
                        // from wiping a different cookie stored in the meantime.
                        if (answer.ok && cookie_ == cookie)
                            cookie_ = 0;
                        done(answer.ok, answer.error);
                    });
            return;
        }
        // An inhibition already held is enough; a second one would replace the cookie needed to
        // release the first.
        if (cookie_) {
            done(true, QString());
            return;
        }
        callBus(bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                "Inhibit", {QStringLiteral("Velmiro"), QStringLiteral("Prevent Screen Saver")}, kServiceTimeoutMs,
                [this, done = std::move(done)](const BusAnswer &answer) {
                    // An answer without arguments yields 0, which reads as no inhibition held.
                    if (answer.ok)
                        cookie_ = answer.arguments.value(0).toUInt();
                    done(answer.ok, answer.error);
                });
    }
    QStringList opticalDrives() const override
    {
        QStringList drives;
        const QDir dev(QStringLiteral("/dev"));
        // Device nodes are listed only with QDir::System. The pattern wants a digit after "sr",
        // and sorting is by name, so sr10 comes before sr2.
        for (const QString &name : dev.entryList({QStringLiteral("sr[0-9]*")}, QDir::System, QDir::Name))  // /dev
            drives << dev.filePath(name);
        return drives;
    }
    bool ejectDisc(const QString &device, QString *error) override
    {
        // O_NONBLOCK lets the drive be opened even with no disc in it or its tray out.
        const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // /dev
        if (fd < 0 || ::ioctl(fd, CDROMEJECT, 0) != 0) {
            // The error text is taken before the close below, which could overwrite errno. It
            // belongs to the open or to the eject, whichever failed, as the eject is not tried
            // without an open device.
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        ::close(fd);
        return true;
    }
    QString processorName() const override { return ParseCpuModelName(procFile("/proc/cpuinfo")); }
    QString processorIdentifier() const override { return ParseCpuIdentifier(procFile("/proc/cpuinfo")); }
    // Debian's fontconfig defaults: the two system trees, $XDG_DATA_HOME/fonts and ~/.fonts.
    QStringList fontDirs() const override
    {
        QStringList dirs{QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts")};
        if (!dataHome_.isEmpty())
            dirs << dataHome_ + QStringLiteral("/fonts");
        // A home of "/" is not taken for a user's folder and adds nothing. A home of "/home/x/"
        // gives /home/x/.fonts.
        if (!home_.isEmpty() && QDir::cleanPath(home_) != QStringLiteral("/"))
            dirs << QDir::cleanPath(home_) + QStringLiteral("/.fonts");
        return dirs;
    }

private:
    // These are kept as given, without cleaning, and each may be empty; methods that join a name
    // onto one check for that first.
    QString home_, configHome_, dataHome_;
    // 0 stands for no inhibition held. Only the answers handled in inhibitScreenSaver change it.
    uint cookie_ = 0;
};

}  // namespace

std::unique_ptr<Desktop> makeRealDesktop(const QString &home, const QString &configHome, const QString &dataHome)
{
    // Construction only stores the three strings. It has to stay that light, because
    // firstStartFontFolders builds a desktop before the application object exists, just to read
    // its font folders.
    return std::make_unique<RealDesktop>(home, configHome, dataHome);
}

}  // namespace platform
