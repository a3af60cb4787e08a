// The real services over Qt and the Linux desktop.
#include "base/own_folder.h"
#include "base/steps.h"
#include "base/text_file_io.h"
#include "platform/box_owner.h"
#include "platform/file_chooser.h"
#include "platform/online_module.h"
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "platform/registry_file.h"
#include "platform/title_bar.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

QString withSlash(QString d)
{
    d = QDir(d).absolutePath();
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

class RealPaths : public Paths {
public:
    RealPaths(QString app, QString factory, QString config, QString cache)
        : app_(withSlash(app)), factory_(factory.isEmpty() ? QString() : withSlash(factory)),
          config_(withSlash(config)), cache_(cache.isEmpty() ? QString() : withSlash(cache))
    {}
    QString appDir() const override { return app_; }
    QString factoryDir() const override { return factory_; }
    QString windowsDir() const override { return app_ + QStringLiteral("Windows/"); }
    QString configDir() const override { return config_; }
    QString cacheDir() const override { return cache_; }

private:
    QString app_, factory_, config_, cache_;
};

class RealDialogs : public Dialogs {
    static void prepareBox(QMessageBox &box, MsgKind kind, const QString &title, QString text)
    {
        box.setWindowTitle(title);
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // A box names files and tells words from outside (a feed's title, the system's words): a
        // name holding markup shows as the characters it is, never as a heading or a live link.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (kind) {
        case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
        case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        }
    }

public:
    int showMessageBox(MsgKind kind, const QString &caption, const QString &text, int buttons,
                       int defaultButton) override
    {
        // Unattended (scripts, tests): the box is written to standard error and answered with
        // its first button, OK or Yes, as a user who reads and agrees would.
        if (qEnvironmentVariableIsSet("VELMIRO_UNATTENDED")) {
            static const char *const kinds[] = {"information", "warning", "error", "confirmation"};
            QTextStream(stderr) << "velmiro: message (" << kinds[int(kind)]
                                << "): " << QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
            for (int b : {BtnOk, BtnYes, BtnRetry, BtnAbort, BtnNo, BtnCancel, BtnIgnore})
                if (buttons & b)
                    return b;
            return BtnOk;
        }
        QMessageBox box(BoxOwnerWindow());
        prepareBox(box, kind, caption.isEmpty() ? QStringLiteral("Velmiro") : caption, text);
        struct Map {
            int ours;
            QMessageBox::StandardButton qt;
        };
        static const Map map[] = {
            {BtnOk, QMessageBox::Ok},         {BtnCancel, QMessageBox::Cancel}, {BtnYes, QMessageBox::Yes},
            {BtnNo, QMessageBox::No},         {BtnAbort, QMessageBox::Abort},   {BtnRetry, QMessageBox::Retry},
            {BtnIgnore, QMessageBox::Ignore},
        };
        QMessageBox::StandardButtons qtButtons;
        for (const Map &m : map)
            if (buttons & m.ours)
                qtButtons |= m.qt;
        if (!qtButtons)
            qtButtons = QMessageBox::Ok;
        box.setStandardButtons(qtButtons);
        for (const Map &m : map)
            if (defaultButton == m.ours)
                box.setDefaultButton(m.qt);
        KeepTitleWhole(box.layout(), box.windowTitle());
        const int answer = ExecBox(box);
        for (const Map &m : map)
            if (answer == m.qt)
                return m.ours;
        return (buttons & BtnCancel) ? BtnCancel : (buttons & BtnNo) ? BtnNo : BtnOk;
    }
    int messageBoxWithCaptions(MsgKind kind, const QString &text, int buttons, const QStringList &captions,
                               int defaultButton) override
    {
        static const char *const titles[] = {"Information", "Warning", "Error", "Confirm"};
        if (qEnvironmentVariableIsSet("VELMIRO_UNATTENDED"))
            return messageBox(kind, QString(), text, buttons, defaultButton);
        QMessageBox box(BoxOwnerWindow());
        prepareBox(box, kind, QLatin1String(titles[int(kind)]), text);
        // Action buttons: none of them is the box's escape button, so Escape answers nothing.
        QList<QPair<QAbstractButton *, int>> made;
        qsizetype next = 0;
        for (int b = BtnOk; b <= BtnIgnore; b <<= 1) {
            if (!(buttons & b))
                continue;
            const QString label = next < captions.size() ? captions[next++] : QString::number(b);
            QPushButton *button = box.addButton(label, QMessageBox::ActionRole);
            if (b == defaultButton)
                box.setDefaultButton(button);
            made.append({button, b});
        }
        KeepTitleWhole(box.layout(), box.windowTitle());
        ExecBox(box);
        for (const auto &[button, b] : made)
            if (box.clickedButton() == button)
                return b;
        return 0;
    }
    bool inputQuery(const QString &caption, const QString &prompt, QString &text) override
    {
        if (qEnvironmentVariableIsSet("VELMIRO_UNATTENDED"))
            return true;
        QInputDialog dialog(BoxOwnerWindow());
        dialog.setWindowTitle(caption);
        // The prompt's label takes a text that looks like rich text for rich text: such a text is
        // given as rich text that shows its characters.
        QString shown = QString(prompt).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        dialog.setLabelText(Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown) : shown);
        dialog.setTextValue(text);
        // The box makes its layout when first measured.
        dialog.sizeHint();
        KeepTitleWhole(dialog.layout(), caption);
        if (ExecBox(dialog) != QDialog::Accepted)
            return false;
        text = dialog.textValue();
        return true;
    }
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        return chooseFile(caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        return chooseFile(caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }
    QString existingDirectory(const QString &caption, const QString &dir) override
    {
        return chooseFile(caption, dir, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
    }
    bool chooseColour(int &windowsColour) override
    {
        const QColor start(windowsColour & 0xFF, (windowsColour >> 8) & 0xFF, (windowsColour >> 16) & 0xFF);
        QColorDialog dialog(start, BoxOwnerWindow());
        if (ExecBox(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
            return false;
        const QColor c = dialog.selectedColor();
        windowsColour = c.red() | (c.green() << 8) | (c.blue() << 16);
        return true;
    }

private:
    // The desktop's file chooser (the toolkit's own where it offers none), above the window it
    // is opened from; empty when cancelled.
    static QString chooseFile(const QString &caption, const QString &dir, const QString &filter,
                              QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
    {
        QFileDialog dialog(BoxOwnerWindow(), caption, dir, filter);
        PrepareFileChooser(dialog, accept, mode);
        if (ExecBox(dialog) != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }
};

class RealKeyboard : public Keyboard {
public:
    bool ctrlDown() const override { return mods() & Qt::ControlModifier; }
    bool shiftDown() const override { return mods() & Qt::ShiftModifier; }
    bool altDown() const override { return mods() & Qt::AltModifier; }
    Held held() const override
    {
        const Qt::KeyboardModifiers m = mods();
        return {bool(m & Qt::ControlModifier), bool(m & Qt::ShiftModifier), bool(m & Qt::AltModifier)};
    }

private:
    static Qt::KeyboardModifiers mods()
    {
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::queryKeyboardModifiers()
                                                                             : Qt::NoModifier;
    }
};

class RealClock : public Clock {
public:
    // TZ is set before any thread runs (settleEnvironment).
    RealClock() { timer_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
    QTimeZone timeZone() const override { return QTimeZone::systemTimeZone(); }
    qint64 monotonicMs() const override { return timer_.elapsed(); }
    void setSystemTime(const QDateTime &utc, RequestDone done) override
    {
        const qint64 ms = utc.toMSecsSinceEpoch();
        timespec ts{};
        ts.tv_sec = static_cast<time_t>(ms / 1000);
        ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
        if (clock_settime(CLOCK_REALTIME, &ts) == 0) {
            done(true, QString());
            return;
        }
        const QString direct = QString::fromLocal8Bit(std::strerror(errno));
        // Without the right to set the clock ourselves, ask the desktop's date/time service,
        // which may ask the user for permission: the answer is waited for as long as the user
        // takes to give it, with the window running meanwhile. The service is told the change,
        // not the moment, so the time the user takes is not lost from the clock.
        BusServices *bus = busServices();
        if (!bus || !bus->connected(BusKind::System)) {
            done(false, direct);
            return;
        }
        const QString timedate = QStringLiteral("org.freedesktop.timedate1");
        bus->send({BusKind::System,
                   timedate,
                   QStringLiteral("/org/freedesktop/timedate1"),
                   timedate,
                   QStringLiteral("SetTime"),
                   {QVariant::fromValue(qint64((ms - QDateTime::currentMSecsSinceEpoch()) * 1000)), true, true},
                   BusCall::kUntilAnswered},
                  nullptr, [direct, done = std::move(done)](const BusAnswer &answer) {
                      // A system without the service: the clock's own refusal says why.
                      const bool none =
                          answer.errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
                          answer.errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
                      done(answer.ok, answer.ok ? QString() : none ? direct : answer.error);
                  });
    }

private:
    QElapsedTimer timer_;
};

// Sounds play through a module of their own (sound_module.cpp): Qt Multimedia's audio stack, a
// dozen libraries and a connection to the sound server, loads when the first sound plays
// instead of with the window, which most starts show without a sound.
class RealSound : public Sound {
public:
    ~RealSound() override { release(); }
    bool play(const QString &path, bool loop) override
    {
        // The file is opened as every file is read, and the player is handed the open file: a
        // sound of the program folder is never played through a link someone left there. The
        // file stays open while the sound may play (a loop reads it again).
        const int fd = base::OpenFileForReading(path);
        if (fd < 0)
            return false;
        Sound *player = loaded();
        release();
        playing_ = fd;
        return player && player->play(QStringLiteral("/proc/self/fd/%1").arg(fd), loop);
    }
    void stop() override
    {
        if (player_)
            player_->stop();
        release();
    }

private:
    void release()
    {
        if (playing_ >= 0)
            ::close(std::exchange(playing_, -1));
    }
    int playing_ = -1;
    Sound *loaded()
    {
        if (tried_)
            return player_.get();
        tried_ = true;
        using Make = Sound *(*)();
        if (auto make = reinterpret_cast<Make>(
                findModuleEntry("libvelmiro_sound.so", "velmiro_create_sound", "sounds are off")))
            player_.reset(make());
        return player_.get();
    }

    bool tried_ = false;
    std::unique_ptr<Sound> player_;
};

// Why xdg-open failed, by its exit status (as its manual gives them).
QString openerFailure(int status)
{
    switch (status) {
    case 1: return QStringLiteral("xdg-open did not accept it (exit status 1)");
    case 2: return QStringLiteral("xdg-open found no such file (exit status 2)");
    case 3:
        return QStringLiteral("xdg-open found no program to open it with, no web browser for a web page "
                              "(exit status 3)");
    case 4: return QStringLiteral("the program chosen to open it failed (xdg-open exit status 4)");
    default: return QStringLiteral("xdg-open ended with exit status %1").arg(status);
    }
}

// The program the desktop opens a target with, of its kind: what the user installs when there is
// none, and the command that makes an installed one the desktop's default.
struct OpenedWith {
    QString install;     // "a web browser (on Debian: sudo apt install firefox-esr)"
    QString setDefault;  // "xdg-settings set default-web-browser NAME.desktop"
};

OpenedWith openedWith(const QString &target, bool link)
{
    const QString nameIs = QStringLiteral(", NAME being the program's desktop entry");
    if (!link) {
        const QString type = QMimeDatabase().mimeTypeForFile(target).name();
        return {QStringLiteral("a program for this kind of file (%1)").arg(type),
                QStringLiteral("xdg-mime default NAME.desktop %1").arg(type) + nameIs};
    }
    const QString scheme = QUrl(target).scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return {QStringLiteral("a mail program (on Debian: sudo apt install thunderbird)"),
                QStringLiteral("xdg-mime default NAME.desktop x-scheme-handler/mailto") + nameIs};
    if (scheme == QLatin1String("tel"))
        return {QStringLiteral("a program for telephone links"),
                QStringLiteral("xdg-mime default NAME.desktop x-scheme-handler/tel") + nameIs};
    return {QStringLiteral("a web browser (on Debian: sudo apt install firefox-esr)"),
            QStringLiteral("xdg-settings set default-web-browser NAME.desktop") + nameIs +
                QStringLiteral(" (firefox-esr, chromium ...)")};
}

// What mends a failure of xdg-open by its exit status: a program to open the target with (none
// is there, or the one chosen failed); nothing the user can do for the others.
QString openerStep(int status, const OpenedWith &with)
{
    switch (status) {
    case 3:
        return QStringLiteral("To mend it, install %1, or make an installed one the desktop's default: %2.")
            .arg(with.install, with.setDefault);
    case 4:
        return QStringLiteral("To mend it, make another installed program the desktop's default: %1.")
            .arg(with.setDefault);
    default: return QString();
    }
}

// Hands the target to xdg-open without waiting for it: where no desktop environment is running,
// xdg-open runs the browser or viewer itself until it is closed. Its failure is told when it ends.
void runOpener(const QString &target, bool link, Shell::Failed failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        failed(QStringLiteral("xdg-open, the desktop's opener, is not installed (Debian package xdg-utils)"),
               QStringLiteral("To mend it, install it: sudo apt install xdg-utils"));
        return;
    }
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({target});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    auto told = std::make_shared<bool>(false);
    auto tell = [failed = std::move(failed), told](const QString &why, const QString &step) {
        if (!std::exchange(*told, true))
            failed(why, step);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            tell(QStringLiteral("xdg-open could not be started: ") + process->errorString(), QString());
            process->deleteLater();
        }
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell, with = openedWith(target, link)](int status, QProcess::ExitStatus how) {
                         if (how == QProcess::CrashExit)
                             tell(QStringLiteral("xdg-open stopped before it had opened it"), QString());
                         else if (status != 0)
                             tell(openerFailure(status), openerStep(status, with));
                         process->deleteLater();
                     });
    // A browser the opener runs itself outlives the program: the application lets go of an
    // opener still running as the program ends (its children are killed with it), and its
    // failure is no longer told.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process, [process] {
        QObject::disconnect(process, nullptr, nullptr, nullptr);
        process->setParent(nullptr);
    });
    process->start();
}

class RealShell : public Shell {
public:
    void openUrl(const QString &url, Failed failed) override
    {
        if (!isAllowedLink(url)) {
            failed(QStringLiteral("only web, mail and telephone links are opened"), QString());
            return;
        }
        runOpener(QUrl(url.trimmed()).toString(QUrl::FullyEncoded), true, std::move(failed));
    }
    void openPath(const QString &path, Failed failed) override
    {
        QString target = path;
        if (base::InProgramFolder(path)) {
            QString why;
            target = copyForViewer(path, why);
            if (target.isEmpty()) {
                failed(why, QString());
                return;
            }
        } else if (!base::StampOnDisk(path).exists) {
            failed(QStringLiteral("the file is not there"), QString());
            return;
        }
        runOpener(QFileInfo(target).absoluteFilePath(), false, std::move(failed));
    }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }

private:
    // A file of the program folder goes to the viewer as a copy of its own, under its name in a
    // folder of the run that only this user can write: the viewer opens by name what it is given,
    // later, and by then a link may stand at a name in the program folder. The copy is read
    // through the door: the plain file itself, never what a link leads to, never a named pipe.
    // Empty when it cannot be made, why saying so.
    QString copyForViewer(const QString &path, QString &why)
    {
        QByteArray bytes;
        if (base::ReadWholeFile(path, base::kMaxReplacedFileBytes, bytes, &why) != base::FileRead::Read)
            return QString();
        if (!viewCopies_) {
            // The user's runtime folder where the session has one, else the system's temporary folder;
            // either way a folder made anew under a name nobody can guess, that only the user may enter.
            const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
            viewCopies_ = std::make_unique<QTemporaryDir>(
                (runtime.startsWith('/') ? QFile::decodeName(runtime) : QDir::tempPath()) +
                QStringLiteral("/velmiro-view-XXXXXX"));
        }
        if (!viewCopies_->isValid()) {
            why =
                QStringLiteral("Velmiro could not make a folder for the copy it shows: ") + viewCopies_->errorString();
            viewCopies_.reset();
            return QString();
        }
        const QString copy = viewCopies_->filePath(QFileInfo(path).fileName());
        return base::ReplaceFile(copy, bytes, &why, base::AtTheName::Anything) ? copy : QString();
    }
    std::unique_ptr<QTemporaryDir> viewCopies_;  // removed with the shell
};

class RealScreen : public Screen {
public:
    QRect geometry() const override { return screen() ? screen()->geometry() : QRect(0, 0, 1024, 768); }
    QRect availableGeometry() const override { return screen() ? screen()->availableGeometry() : geometry(); }
    int colourDepth() const override { return screen() ? screen()->depth() : 24; }
    TaskbarEdge taskbarEdge() const override
    {
        const QRect g = geometry(), a = availableGeometry();
        if (a.top() > g.top())
            return TaskbarEdge::Top;
        if (a.bottom() < g.bottom())
            return TaskbarEdge::Bottom;
        if (a.left() > g.left())
            return TaskbarEdge::Left;
        if (a.right() < g.right())
            return TaskbarEdge::Right;
        return TaskbarEdge::Unknown;
    }
    // Desktops do not tell whether their panel hides itself.
    bool taskbarAutoHide() const override { return false; }

private:
    static QScreen *screen()
    {
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                             : nullptr;
    }
};

class RealSystemInfo : public SystemInfo {
public:
    int versionCode() const override { return 100; }
    QString systemName() const override { return QSysInfo::prettyProductName(); }
    QString architecture() const override { return QSysInfo::currentCpuArchitecture(); }
    bool is64Bit() const override { return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64")); }
    QString userName() const override { return qEnvironmentVariable("USER"); }
    QString computerName() const override { return QSysInfo::machineHostName(); }
    void askScreenSaverEnabled(QObject *context, std::function<void(bool)> told) const override
    {
        // The bus itself knows whether the service has an owner.
        const QString daemon = QStringLiteral("org.freedesktop.DBus");
        BusCall hasOwner{BusKind::Session, daemon, QStringLiteral("/org/freedesktop/DBus"), daemon,
                         QStringLiteral("NameHasOwner")};
        hasOwner.arguments = {QStringLiteral("org.freedesktop.ScreenSaver")};
        BusServices *bus = busServices();
        if (bus && bus->connected(BusKind::Session))
            bus->send(hasOwner, context, [told = std::move(told)](const BusAnswer &answer) {
                told(answer.ok && answer.arguments.size() == 1 && answer.arguments[0].toBool());
            });
        else
            told(false);
    }
    qint64 availableMemoryBytes() const override { return ParseMemAvailableBytes(procFile("/proc/meminfo")); }
    qint64 uptimeMs() const override { return ParseUptimeMs(procFile("/proc/uptime")); }
};

}  // namespace

std::unique_ptr<SystemInfo> makeRealSystemInfo() { return std::make_unique<RealSystemInfo>(); }

namespace {

// The program folder when the options name none: Velmiro's folder in the user's data folder.
QString defaultProgramFolder(const QString &dataHome) { return dataHome + QStringLiteral("/velmiro"); }

// The running program as a command the user types: its name where the shell finds this very
// program by it, else its path.
QString programAsTyped()
{
    const QString running = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString found = QStandardPaths::findExecutable(QStringLiteral("velmiro"));
    if (running.isEmpty() || (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == running))
        return QStringLiteral("velmiro");
    return running;
}

}  // namespace

FirstStartFonts firstStartFontFolders(const StartOptions &options)
{
    // The application object is not there yet to say where the program lies.
    const QString factory = findFactoryDir(options, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    const QString home = userHomeDir();
    const QString dataHome = xdgBaseDir("XDG_DATA_HOME", "/.local/share", home);
    const QString app = !options.appDir.isEmpty() ? options.appDir
                        : dataHome.isEmpty()      ? QString()
                                                  : defaultProgramFolder(dataHome);
    // Known from here on, by the rule makeRealPlatform follows: the folder is opened from its
    // path once, here, and looked at through the door.
    if (!app.isEmpty())
        base::SetProgramFolder(app);
    if (factory.isEmpty() || app.isEmpty() || holdsProgramFiles(factory, app))
        return {};
    const QString fonts = Paths::resolveUnder(factory, QStringLiteral("Windows/FONTS"));
    if (!QFileInfo(fonts).isDir())  // the installed files
        return {};
    return {fonts, makeRealDesktop(home, xdgBaseDir("XDG_CONFIG_HOME", "/.config", home), dataHome)->fontDirs()};
}

std::unique_ptr<Platform> makeRealPlatform(const StartOptions &options, QString *error)
{
    auto fail = [&](const QString &why) -> std::unique_ptr<Platform> {
        if (error)
            *error = why;
        return nullptr;
    };
    const QString factory = findFactoryDir(options);
    // HOME is set, when unset or empty, before any thread runs (settleEnvironment).
    const QString home = userHomeDir();
    auto xdgHome = [&](const char *variable, const char *underHome) { return xdgBaseDir(variable, underHome, home); };
    const QString dataHome = xdgHome("XDG_DATA_HOME", "/.local/share");
    const QString configHome = xdgHome("XDG_CONFIG_HOME", "/.config");
    const QString cacheHome = xdgHome("XDG_CACHE_HOME", "/.cache");
    QString app = options.appDir;
    QString config;
    if (app.isEmpty()) {
        if (dataHome.isEmpty() || configHome.isEmpty())
            return fail(QStringLiteral("Velmiro cannot find your home folder: HOME is not set and the password "
                                       "database names none. Set HOME, or choose a program folder with --appdir."));
        app = defaultProgramFolder(dataHome);
        config = configHome + QStringLiteral("/velmiro");
        QString why;
        if (!mayCreateFolder(config, &why))
            return fail(why);
    } else {
        // A chosen program folder (tests, portable use) keeps its registry with it.
        config = app;
    }
    // Known from here on: every write below it walks down from it, never through a link.
    base::SetProgramFolder(app);
    // The commands the messages give start Velmiro as this start was.
    base::SetHowVelmiroStarts(programAsTyped(), !options.appDir.isEmpty());
    // A link's step puts back from here what the link stands in place of.
    base::SetInstalledTree(factory);
    // The program folder is only checked here: it is created and seeded once its single
    // instance is claimed.
    if (!QFileInfo(app).isDir()) {  // the program folder itself, the user's
        QString why;
        if (options.appDir.isEmpty() && !mayCreateFolder(app, &why))
            return fail(why);
    }
    // A folder that is there but cannot be written is named for what it is.
    if (const QString why = programFolderProblem(app); !why.isEmpty())
        return fail(why);

    auto p = std::make_unique<Platform>();
    p->paths = std::make_unique<RealPaths>(app, factory, config,
                                           cacheHome.isEmpty() ? QString() : cacheHome + QStringLiteral("/velmiro"));
    p->registry = std::make_unique<FileRegistry>(p->paths->configDir() + QStringLiteral("registry.ini"));
    p->dialogs = std::make_unique<RealDialogs>();
    p->keyboard = std::make_unique<RealKeyboard>();
    p->clock = std::make_unique<RealClock>();
    p->sound = std::make_unique<RealSound>();
    p->shell = std::make_unique<RealShell>();
    p->net = makeRealNet();
    p->udp = makeRealUdp();
    p->screen = std::make_unique<RealScreen>();
    p->system = makeRealSystemInfo();
    p->autostart = makeXdgAutostart(configHome.isEmpty() ? QString() : configHome + QStringLiteral("/autostart"),
                                    autostartCommand(QCoreApplication::applicationFilePath(), options.appDir));
    p->desktop = makeRealDesktop(home, configHome, dataHome);
    p->tray = makeRealTray();
    // The lock lives in the folder it guards.
    p->instance = makeFolderInstance(p->paths->appDir());
    p->machine = makeRealMachineFacts();
    p->exitProcess = &EndProcessNow;
    return p;
}

// Ends at once, without the library's exit handlers: Qt Multimedia's sample cache waits in its
// handler for a sound it is still loading, so a stop just after a sound started (the click of the
// start-up's first appearance scheme) would never end. Every file the program writes is complete
// on disk before the call; only the standard streams need flushing. No destructor runs, so the
// downloads still running are ended here, not left to their time-outs.
void EndProcessNow(int code)
{
    EndDownloadPrograms();
    std::fflush(nullptr);
    std::_Exit(code);
}

std::unique_ptr<Platform> openRealPlatform(const StartOptions &options, Dialogs &reportTo)
{
    QString error;
    std::unique_ptr<Platform> p = makeRealPlatform(options, &error);
    if (!error.isEmpty()) {
        // On one line: a line break of the box would send a terminal's cursor back over the text.
        QTextStream(stderr) << "velmiro: " << QString(error).replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        reportTo.messageBox(p ? MsgKind::Warning : MsgKind::Error, QStringLiteral("Velmiro"), error, BtnOk);
    }
    return p;
}

std::unique_ptr<Dialogs> makeRealDialogs() { return std::make_unique<RealDialogs>(); }

std::unique_ptr<Shell> makeRealShell() { return std::make_unique<RealShell>(); }

AutostartCommand autostartCommand(const QString &program, const QString &appDirOption)
{
    AutostartCommand c;
    c.program = program;
    // An autostarted program has no VELMIRO_APPDIR to find its folder by.
    if (!appDirOption.isEmpty())
        c.arguments << QStringLiteral("--appdir") << QDir(appDirOption).absolutePath();
    const QString prefix = QFileInfo(program).absolutePath() + QStringLiteral("/..");
    const QString built = prefix + QStringLiteral("/desktop/icons/hicolor/48x48/apps/velmiro.png");
    if (!QFileInfo(prefix + QStringLiteral("/share/icons/hicolor/48x48/apps/velmiro.png")).isFile() &&
        QFileInfo(built).isFile())  // the installed icons
        c.icon = QFileInfo(built).absoluteFilePath();
    return c;
}

}  // namespace platform
