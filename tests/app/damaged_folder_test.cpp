// The real program, started offscreen on its own program folder, with one required file
// damaged in each way a file gets damaged (empty, cut short, not a picture or text at all, far
// too large, unreadable): it never crashes or hangs; it either comes up (the damaged file
// replaced in memory by its factory copy or its defaults) or stops with a clear message; a log
// line names the file; and no file of the user's is changed. Also: five first starts at once
// leave exactly one running, and a factory-settings start after a damaged settings file gives
// a program that starts.
#include "real_start.h"

#include "base/steps.h"
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "support/mend_step.h"
#include "support/qt_app.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <linux/capability.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace realstart;

enum class Damage { Empty, CutShort, Binary, Huge, Unreadable };
const char *name(Damage d)
{
    switch (d) {
    case Damage::Empty: return "empty";
    case Damage::CutShort: return "cut short";
    case Damage::Binary: return "binary";
    case Damage::Huge: return "huge";
    case Damage::Unreadable: return "unreadable";
    }
    return "";
}

bool damage(const QString &path, Damage d)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray was = f.readAll();
    QByteArray now;
    switch (d) {
    case Damage::Empty: break;
    case Damage::CutShort:
        // Cut inside a line or a picture's data, never at a line end.
        now = was.left(was.size() / 3);
        while (now.endsWith('\n') || now.endsWith('\r'))
            now.chop(1);
        break;
    case Damage::Binary: now = randomBytes(was.size() + 64, 17); break;
    case Damage::Huge: now = randomBytes(34 * 1024 * 1024, 29); break;
    case Damage::Unreadable: now = was; break;
    }
    if (!f.resize(0) || !f.seek(0) || f.write(now) != now.size())
        return false;
    f.close();
    return d != Damage::Unreadable || QFile::setPermissions(path, QFile::WriteOwner);
}

// Every file of the folder with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // An unreadable file is read with its mode lent for the moment (the mode bits
        // themselves: Qt's "user" permissions would answer for root).
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        ::chmod(QFile::encodeName(path).constData(), st.st_mode | S_IRUSR);
        QFile f(path);
        QByteArray digest = "<unreadable>";
        if (f.open(QIODevice::ReadOnly)) {
            QCryptographicHash h(QCryptographicHash::Sha1);
            h.addData(&f);
            digest = h.result();
        }
        ::chmod(QFile::encodeName(path).constData(), st.st_mode & 07777);
        out.insert(QDir(dir).relativeFilePath(path), digest);
    }
    return out;
}

QStringList changedFiles(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            changed << it.key();
    return changed;
}

// The installation record a folder's earlier starts wrote (--appdir: the registry file in the
// program folder).
QByteArray installationRecord(const QString &app)
{
    return "[HKLM\\Software\\Velmiro]\nVISTA=0\nPath=" + QFile::encodeName(app) +
           "/velmiro\nProduct=2009\nVersion=v1.00\nBuild=1\nDate=1st December 2008\n\n";
}

// The lines the program wrote itself, without the echo of its message boxes.
QStringList logLines(const QString &output)
{
    QStringList lines;
    for (const QString &l : output.split('\n'))
        if (l.startsWith("velmiro: ") && !l.startsWith("velmiro: message"))
            lines << l;
    return lines;
}

// The program's own error log.
QStringList errorLog(const QString &app)
{
    QFile f(app + "/Diagnostics/VLERRLOG.TXT");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n') : QStringList();
}

// The options of unshare for a mount namespace of the program's own, through a user namespace
// where the test is not root.
QStringList unshareMountOptions()
{
    return ::geteuid() == 0 ? QStringList{"--mount"} : QStringList{"--mount", "--map-root-user"};
}

// Whether this machine gives a program a mount namespace of its own.
bool mountNamespaceAvailable(const QStringList &unshare)
{
    QProcess probe;
    probe.start("unshare", unshare + QStringList{"true"});
    return probe.waitForFinished(10000) && probe.exitCode() == 0;
}

// A start on the folder that stops with one message: that message.
void stopsWithOneMessage(Start &s, const QString &app, const std::string &label, QString *message)
{
    s.begin(app);
    ASSERT_EQ(s.wait(app), Outcome::Stopped) << label << "\n" << s.output.toStdString();
    EXPECT_EQ(s.exitCode, 1) << label;
    const QStringList told = messages(s.output);
    ASSERT_EQ(told.size(), 1) << label << "\n" << s.output.toStdString();
    *message = told.first();
}

// The files a start changes on an undamaged folder: its own bookkeeping.
const QStringList &ownFiles()
{
    static const QStringList own = [] {
        QTemporaryDir dir;
        const QString app = makeFolder(dir);
        const auto before = snapshot(app);
        Start s;
        s.begin(app);
        EXPECT_EQ(s.wait(app), Outcome::Up) << s.output.toStdString();
        return changedFiles(before, snapshot(app));
    }();
    return own;
}

}  // namespace

TEST(DamagedFolder, EveryRequiredFileDamagedEveryWay)
{
    testsupport::ensureQtApp();
    // A damaged start that counts as a first run also makes the factory copies and the
    // installation record.
    QStringList allowed = ownFiles();
    allowed << "registry.ini";
    QStringList natureFiles;
    for (const QString &file : QDir(kFactory + "/Seasons_Nature_01").entryList(QDir::Files))
        natureFiles << "Seasons_Nature_01/" + file;
    struct Target {
        const char *what;
        QStringList files;  // damaged together
        const char *named;  // what the log line names
        int startPage = 0;  // a page's own picture is read when that page is first shown
    };
    const Target targets[] = {
        {"main settings", {"VL600.INI"}, "VL600.INI"},
        {"scheme settings", {"Data/SCHEMES.INI"}, "SCHEMES.INI"},
        {"a category bitmap", {"Backgrounds/04 - Cinema.bmp"}, "04 - Cinema.bmp"},
        {"a Moon Phases bitmap", {"Moons/Leftmoon.bmp"}, "Leftmoon.bmp"},
        {"a Moon picture", {"Backgrounds/MOON3.BMP"}, "MOON3.BMP"},
        {"the Moon page's own picture", {"Backgrounds/Lunar Surface.JPG"}, "Lunar Surface.JPG", 1},
        {"the nature pack's pictures", natureFiles, "Seasons_Nature_01"},
    };
    for (const Target &target : targets) {
        for (Damage d : {Damage::Empty, Damage::CutShort, Damage::Binary, Damage::Huge, Damage::Unreadable}) {
            const std::string label = std::string(target.what) + ", " + name(d);
            QTemporaryDir dir;
            const QString app = makeFolder(dir, target.startPage);
            for (const QString &file : target.files)
                ASSERT_TRUE(damage(app + "/" + file, d)) << label;
            const auto before = snapshot(app);
            Start s;
            s.begin(app);
            const Outcome outcome = s.wait(app);
            ASSERT_NE(outcome, Outcome::Crashed) << label << "\n" << s.output.toStdString();
            ASSERT_NE(outcome, Outcome::Hung) << label << "\n" << s.output.toStdString();
            if (outcome == Outcome::Stopped) {
                EXPECT_EQ(s.exitCode, 1) << label;
                EXPECT_EQ(messages(s.output).filter("(error)").size(), 1) << label << "\n" << s.output.toStdString();
            }
            EXPECT_FALSE(
                (logLines(s.output) + errorLog(app)).filter(QLatin1String(target.named), Qt::CaseInsensitive).isEmpty())
                << label << "\n"
                << s.output.toStdString();
            QStringList changed = changedFiles(before, snapshot(app));
            for (const QString &own : allowed)
                changed.removeAll(own);
            changed.removeIf([](const QString &f) { return f.startsWith("Backups/"); });
            EXPECT_TRUE(changed.isEmpty()) << label << ": " << changed.join(", ").toStdString();
        }
    }
}

TEST(DamagedFolder, FactorySettingsAfterADamagedSettingsFileGiveAProgramThatStarts)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString app = makeFolder(dir);
    ASSERT_TRUE(damage(app + "/VL600.INI", Damage::Binary));
    {
        Start restore;
        restore.begin(app, {"--factory-settings"});
        ASSERT_EQ(restore.wait(app), Outcome::Stopped) << restore.output.toStdString();
        EXPECT_EQ(restore.exitCode, 0);
        EXPECT_EQ(messages(restore.output).filter("All factory settings restored!").size(), 1)
            << restore.output.toStdString();
    }
    QFile factory(kFactory + "/VL600.INI"), restored(app + "/VL600.INI");
    ASSERT_TRUE(factory.open(QIODevice::ReadOnly) && restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), factory.readAll());
    Start next;
    next.begin(app);
    EXPECT_EQ(next.wait(app), Outcome::Up) << next.output.toStdString();
}

TEST(DamagedFolder, FiveFirstStartsAtOnceLeaveExactlyOneRunning)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString app = dir.path() + "/Velmiro";  // not there yet: every start would seed it
    std::vector<std::unique_ptr<Start>> starts;
    for (int i = 0; i < 5; ++i) {
        starts.push_back(std::make_unique<Start>());
        starts.back()->begin(app);
    }
    // The later starts end (each telling the first to show itself, or warning); one runs on.
    auto ended = [&starts] {
        int n = 0;
        for (auto &s : starts)
            n += s->process.state() == QProcess::NotRunning ? 1 : 0;
        return n;
    };
    testsupport::waitFor([&] { return ended() >= 4; }, 120000);
    EXPECT_EQ(ended(), 4);
    for (auto &s : starts) {
        if (s->process.state() != QProcess::NotRunning)
            continue;
        EXPECT_EQ(s->process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(s->process.exitCode(), 0);
    }
    EXPECT_TRUE(platform::makeFolderInstance(app)->askRunningToShow(30000));
    // The running start completes the seed after its window (its mark goes last).
    const QString seedMark = app + "/.velmiro-seed-rest";
    testsupport::waitFor([&] { return !QFileInfo::exists(seedMark); }, 60000);
    EXPECT_FALSE(QFileInfo::exists(seedMark));
    EXPECT_FALSE(QFileInfo::exists(app + "/.velmiro-seed-incomplete"));
    for (auto &s : starts)
        s->end();
    EXPECT_EQ(snapshot(app).value("VL2002.INI"), snapshot(kFactory).value("VL2002.INI"));
}

// A folder, a named pipe or a loop of links where a program file should be: the start never
// hangs on it, stops naming the file and the start that mends it; that start (the factory
// settings) moves it into Data Copy (under "Moved aside") and brings the file back, and the
// program then starts.
TEST(DamagedFolder, WhatStandsWhereAProgramFileShouldBeIsNamedAndTheFactorySettingsMendIt)
{
    testsupport::ensureQtApp();
    enum Kind { Folder, Fifo, LinkLoop };
    const char *kinds[] = {"a folder", "a named pipe (FIFO)", "a loop of links"};
    for (const char *file : {"VL600.INI", "Data/SCHEMES.INI"}) {
        for (Kind kind : {Folder, Fifo, LinkLoop}) {
            const std::string label = std::string(file) + ", " + kinds[kind];
            QTemporaryDir dir;
            const QString app = makeFolder(dir);
            const QString path = app + "/" + file;
            const QByteArray native = QFile::encodeName(path);
            ASSERT_TRUE(QFile::remove(path));
            switch (kind) {
            case Folder: ASSERT_TRUE(QDir().mkpath(path + "/inside")); break;
            case Fifo: ASSERT_EQ(::mkfifo(native.constData(), 0644), 0); break;
            case LinkLoop: ASSERT_EQ(::symlink(native.constData(), native.constData()), 0); break;
            }
            {
                Start s;
                s.begin(app);
                ASSERT_EQ(s.wait(app), Outcome::Stopped) << label << "\n" << s.output.toStdString();
                EXPECT_EQ(s.exitCode, 1) << label;
                const QStringList stop = messages(s.output).filter("(error)");
                ASSERT_EQ(stop.size(), 1) << label << "\n" << s.output.toStdString();
                EXPECT_TRUE(stop.first().contains(QDir::toNativeSeparators(path)))
                    << label << ": " << stop.first().toStdString();
                EXPECT_TRUE(stop.first().contains(QLatin1String(kinds[kind]), Qt::CaseInsensitive))
                    << label << ": " << stop.first().toStdString();
                EXPECT_FALSE(testsupport::StepCommands(stop.first()).isEmpty())
                    << label << ": " << stop.first().toStdString();
            }
            ASSERT_NO_FATAL_FAILURE(factorySettingsStart(app, label));
            // The file is the factory's again; what stood there is kept under Data Copy.
            EXPECT_EQ(snapshot(app).value(file), snapshot(kFactory).value(file)) << label;
            const QStringList days = QDir(app + "/Data Copy").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            ASSERT_EQ(days.size(), 1) << label;
            const QStringList kept{app + "/Data Copy/" + days.first() + "/Moved aside/" + file};
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(kept.first()).constData(), &st), 0) << label;
            EXPECT_EQ(kind == Folder ? S_ISDIR(st.st_mode)
                      : kind == Fifo ? S_ISFIFO(st.st_mode)
                                     : S_ISLNK(st.st_mode),
                      true)
                << label;
            Start next;
            next.begin(app);
            EXPECT_EQ(next.wait(app), Outcome::Up) << label << "\n" << next.output.toStdString();
        }
    }
}

// The settings store (registry.ini) as a named pipe: the start neither hangs on it nor replaces
// it.
TEST(DamagedFolder, ANamedPipeForTheSettingsStoreNeverHoldsTheStart)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString app = makeFolder(dir);
    Start s;
    const QString store = s.home.path() + "/config/velmiro/registry.ini";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0644), 0);
    s.begin(app);
    const Outcome outcome = s.wait(app);
    EXPECT_NE(outcome, Outcome::Hung) << s.output.toStdString();
    EXPECT_NE(outcome, Outcome::Crashed) << s.output.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(store).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

namespace {

// A file that stands in a large size without taking its room on the disk.
bool makeLarge(const QString &path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.resize(size);
}

// A file of the program folder as a user finds it after a slip of theirs or the disk's.
enum class Slip { Gone, Empty, AFolder, FortyMegabytes, NoPermission };
bool slip(const QString &path, Slip how)
{
    switch (how) {
    case Slip::Gone: return QFile::remove(path);
    case Slip::Empty: return QFile(path).resize(0);
    case Slip::AFolder: return QFile::remove(path) && QDir().mkpath(path + "/inside");
    case Slip::FortyMegabytes: return makeLarge(path, 40 * 1024 * 1024);
    case Slip::NoPermission: return QFile::setPermissions(path, QFileDevice::WriteOwner);
    }
    return false;
}

}  // namespace

// Each refusal a start gives for one of its files names the file, says why, and gives a step
// that mends it; the step, tried, gives a program that starts. No refusal promises that the
// program goes on. (The program runs without root's power to read any file: a file of mode 000
// is unreadable to it as to a user.)
TEST(DamagedFolder, EachRefusalNamesTheFileWhyAndAStepThatWorks)
{
    testsupport::ensureQtApp();
    enum Damage { Gone, AFolder, FortyMegabytes, NoPermission };
    // The step: the commands the message gives, typed into a shell, Velmiro's own among them.
    enum Step { MakeReadable, Commands };
    const QString cannotStart = ".\r\rVelmiro cannot start without this file. ";
    const QString installed = kFactory + "/";
    auto movedAside = [](const QString &path) {
        return "To mend it, move it out of the way: mv '" + path + "' '" + path + ".unread'\rThen ";
    };
    // Only this file comes back, from the copy installed with Velmiro (the program folders are
    // makeFolder's).
    auto tooLarge = [&](const QString &path, const char *limit) {
        const QString relative = path.mid(path.indexOf("/Velmiro/") + int(qstrlen("/Velmiro/")));
        return path + " is larger than " + limit + " bytes, far larger than any file Velmiro writes; it was not read" +
               cannotStart + movedAside(path) + "copy back the one installed with Velmiro: cp '" + installed +
               relative + "' '" + path + "'";
    };
    // The favourite places come back with their own start, which puts back the home among them.
    auto favouritesTooLarge = [&](const QString &path) {
        return path + " is larger than 33554432 bytes, far larger than any file Velmiro writes; it was not read" +
               cannotStart + movedAside(path) +
               "put back the favourite and user-defined places installed with Velmiro, which makes their home your "
               "home place again: '" +
               kProgram + "' --appdir '" + path.left(path.indexOf("/Velmiro/") + 8) + "' --restore-locations";
    };
    // Named for what stands there; that is moved aside and only this file comes back.
    auto folderInPlace = [&](const QString &path) {
        return "A folder stands where a Velmiro file should be! \r\r" + path +
               "\r\rTo mend it, move that out of the way: mv '" + path + "' '" + path +
               ".unread'\rThen copy back the one installed with Velmiro: cp '" + installed +
               "Backgrounds/Lunar Surface.JPG' '" + path + "'";
    };
    auto denied = [&](const QString &path) {
        return "Unable to read " + path + ": Permission denied" + cannotStart +
               "To mend it, make the file readable: chmod u+rw '" + path + "'";
    };
    struct Case {
        const char *file;
        Damage damage;
        Step step;
        std::function<QString(const QString &path)> message;
    };
    const Case cases[] = {
        {"Backgrounds/Lunar Surface.JPG", Gone, Commands,
         [&](const QString &path) {
             return "Velmiro file missing! \r\r" + path +
                    "\r\rTo mend it, copy back the one installed with Velmiro: cp '" + installed +
                    "Backgrounds/Lunar Surface.JPG' '" + path + "'";
         }},
        {"Backgrounds/Lunar Surface.JPG", AFolder, Commands, folderInPlace},
        {"Data/TimeZones.TXT", FortyMegabytes, Commands,
         [&](const QString &path) { return tooLarge(path, "33554432"); }},
        {"Data/Memorised Locations.TXT", FortyMegabytes, Commands, favouritesTooLarge},
        {"Data/DIARY_2010.TXT", FortyMegabytes, Commands,
         [&](const QString &path) { return tooLarge(path, "33554432"); }},
        {"VL600.INI", FortyMegabytes, Commands, [&](const QString &path) { return tooLarge(path, "1048576"); }},
        {"VL600.INI", NoPermission, MakeReadable, denied},
        {"Data/TimeZones.TXT", NoPermission, MakeReadable, denied},
    };
    for (const Case &c : cases) {
        const std::string label =
            std::string(c.file) + ", damage " + std::to_string(c.damage) + ", step " + std::to_string(c.step);
        QTemporaryDir dir;
        const QString app = makeFolder(dir);
        const QString path = app + "/" + c.file;
        switch (c.damage) {
        case Gone: ASSERT_TRUE(QFile::remove(path)) << label; break;
        case AFolder: ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path)) << label; break;
        case FortyMegabytes: ASSERT_TRUE(makeLarge(path, 40 * 1024 * 1024)) << label; break;
        case NoPermission: ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions())) << label; break;
        }
        for (int again = 0; again < 2; ++again) {  // every start, until it is mended
            Start s;
            s.begin(app);
            ASSERT_EQ(s.wait(app), Outcome::Stopped) << label << "\n" << s.output.toStdString();
            EXPECT_EQ(s.exitCode, 1) << label;
            EXPECT_EQ(messages(s.output), QStringList{shownAs("error", c.message(path))}) << label << "\n"
                                                                                          << s.output.toStdString();
            EXPECT_FALSE(s.output.contains("goes on")) << label;
        }
        if (c.step == MakeReadable) {
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) << label;
        } else {
            for (const QString &command : testsupport::StepCommands(c.message(path)))
                ASSERT_TRUE(testsupport::RunStep(command)) << label << ": " << command.toStdString();
            for (const QString &command : testsupport::VelmiroCommands(c.message(path))) {
                Start restore;
                restore.beginCommand(command);
                ASSERT_EQ(restore.wait(app), Outcome::Stopped) << label << "\n" << restore.output.toStdString();
            }
        }
        Start next;
        next.begin(app);
        EXPECT_EQ(next.wait(app), Outcome::Up) << label << "\n" << next.output.toStdString();
    }
}

// A damaged installation (a folder or a file of the factory tree that cannot be read) is named
// on the first start, as such, with the step that mends it: a new installation, after which the
// next start finishes setting up the program folder. A folder of the tree that cannot be read
// stops the start before anything is copied; a file the copy after the window cannot read is
// told once it is known, in place of the message that the program is installed.
TEST(DamagedFolder, ADamagedInstallationIsNamedAndANewOneMendsIt)
{
    testsupport::ensureQtApp();
    QTemporaryDir installed;
    const QString factory = installed.path() + "/velmiro";
    ASSERT_TRUE(testsupport::CopyTreeMissing(kFactory, factory));
    struct Case {
        const char *unreadable;
        bool folder;
    };
    for (const Case &c : {Case{"Sounds", true}, Case{"Backgrounds/Type-06.bmp", false}}) {
        QTemporaryDir dir;
        const QString app = dir.path() + "/Velmiro";  // a first start
        const QString damaged = factory + "/" + c.unreadable;
        const QString told = "Could not copy " + app + "/" + c.unreadable + " into the program folder " + app +
                             "  The files installed with Velmiro are damaged: Velmiro cannot read " + damaged +
                             " (Permission denied)  Please reinstall Velmiro; its next start then finishes the copy.";
        ASSERT_TRUE(QFile::setPermissions(damaged, QFileDevice::WriteOwner));
        {
            Start s;
            s.factory = factory;
            s.begin(app);
            if (c.folder) {
                ASSERT_EQ(s.wait(app), Outcome::Stopped) << c.unreadable << "\n" << s.output.toStdString();
                EXPECT_EQ(s.exitCode, 1);
                EXPECT_EQ(messages(s.output), QStringList{shownAs("error", told)}) << s.output.toStdString();
            } else {
                EXPECT_TRUE(s.waitForOutput("velmiro: message")) << s.output.toStdString();
                s.end();
                EXPECT_EQ(
                    messages(s.output),
                    QStringList{shownAs("warning", "Velmiro 2009, v1.00 is not completely installed.\r\r" + told +
                                                       "\r\rUntil then some pages lack their pictures or sounds.")})
                    << s.output.toStdString();
            }
        }
        // Installed again.
        ASSERT_TRUE(
            QFile::setPermissions(damaged, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               (c.folder ? QFileDevice::ExeOwner : QFileDevice::Permissions())));
        Start next;
        next.factory = factory;
        next.begin(app);
        EXPECT_TRUE(next.waitForOutput("velmiro: message")) << next.output.toStdString();
        const QString seedMark = app + "/.velmiro-seed-rest";
        testsupport::waitFor([&] { return !QFileInfo::exists(seedMark); }, 60000);
        next.end();
        EXPECT_FALSE(QFileInfo::exists(seedMark)) << c.unreadable;
        EXPECT_EQ(snapshot(app).value(c.unreadable + QString(c.folder ? "/CHIME.WAV" : "")),
                  snapshot(factory).value(c.unreadable + QString(c.folder ? "/CHIME.WAV" : "")))
            << c.unreadable;
    }
}

// Each warning a start gives for a file of the program folder that it can read only in part or
// not at all (empty, far too large, without read permission) names that file, says why, and
// gives a step that mends it and leaves the other files alone: the step, tried, gives a start
// that says nothing of the file.
// (An empty zone list was once taken for a fault of the saved place's file; an empty settings file
// was named on the program's log alone; empty favourites, diaries and contacts were not told, or
// told as a count that is not a number, without a step.)
TEST(DamagedFolder, EachWarningOfADamagedFileNamesItWhyAndAStepThatWorks)
{
    testsupport::ensureQtApp();
    using enum Slip;
    struct Case {
        const char *file;
        Slip damage;
        const char *why;
        // The step: the commands given, then for the favourite places a start with
        // --restore-locations; never the factory settings, which would replace every file.
        bool restoreLocations = false;
    };
    const Case cases[] = {
        {"Data/TimeZones.TXT", Empty, "is empty", false},
        {"Data/Scheme601.TXT", NoPermission, "Permission denied", false},
        {"VL2002.INI", NoPermission, "Permission denied", false},
        {"VL2004.INI", FortyMegabytes, "is larger than 1048576 bytes", false},
        {"Data/DIARY.TXT", NoPermission, "Permission denied", false},
        {"Data/SCHEMES.INI", NoPermission, "Permission denied", false},
        {"VLCLOCK.INI", FortyMegabytes, "is larger than 1048576 bytes", false},
        {"Data/CONTACTS.TXT", NoPermission, "Permission denied", false},
        {"Data/QUOTES.DAT", NoPermission, "Permission denied", false},
        {"VLCLOCK.INI", Empty, "is empty: it holds none of Velmiro's settings", false},
        {"news2009.ini", Empty, "is empty: it holds none of Velmiro's settings", false},
        {"Data/Memorised Locations.TXT", Empty, "is empty: it holds none of your favourite places", true},
        {"Data/DIARY.TXT", Empty, "is empty: it holds none of your diary's entries", false},
        {"Data/DIARY_2010.TXT", Empty, "is empty: it holds none of your diary's entries", false},
        {"Data/CONTACTS.TXT", Empty, "is empty: it holds none of your contacts", false},
    };
    for (const Case &c : cases) {
        const std::string label = std::string(c.file) + ", " + c.why;
        QTemporaryDir dir;
        const QString app = makeFolder(dir);
        const QString path = app + "/" + c.file;
        const QString fileName = QFileInfo(path).fileName();
        ASSERT_TRUE(slip(path, c.damage)) << label;
        QStringList steps, velmiroSteps;
        {
            Start s;
            s.begin(app);
            ASSERT_EQ(s.wait(app), Outcome::Up) << label << "\n" << s.output.toStdString();
            const QStringList told = messages(s.output).filter(fileName);
            EXPECT_EQ(told.size(), 1) << label << "\n" << s.output.toStdString();
            if (told.size() != 1)
                continue;
            const QString &message = told.first();
            EXPECT_TRUE(message.startsWith("velmiro: message (warning): ")) << message.toStdString();
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << label << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(QLatin1String(c.why))) << label << ": " << message.toStdString();
            steps = testsupport::StepCommands(message);
            velmiroSteps = testsupport::VelmiroCommands(message);
            EXPECT_FALSE(message.contains("--factory-settings")) << label << ": " << message.toStdString();
            EXPECT_EQ(velmiroSteps.size() == 1 && velmiroSteps[0].endsWith(" --restore-locations"), c.restoreLocations)
                << label << ": " << message.toStdString();
            if (!c.restoreLocations) {
                EXPECT_FALSE(steps.isEmpty()) << label << ": " << message.toStdString();
            }
        }
        for (const QString &step : steps)
            ASSERT_TRUE(testsupport::RunStep(step)) << label << ": " << step.toStdString();
        for (const QString &command : velmiroSteps) {
            Start restore;
            restore.beginCommand(command);
            ASSERT_EQ(restore.wait(app), Outcome::Stopped) << label << "\n" << restore.output.toStdString();
        }
        Start next;
        next.begin(app);
        EXPECT_EQ(next.wait(app), Outcome::Up) << label << "\n" << next.output.toStdString();
        EXPECT_TRUE(messages(next.output).filter(fileName).isEmpty()) << label << "\n" << next.output.toStdString();
    }
}

// A program folder (--appdir) that cannot be made, or that stands but cannot be written (on a
// disk mounted read-only, read-only for its owner, with or without everything in it, another
// user's, a file), is named with the system's reason and a step that mends it; the step, tried,
// gives a program that starts, and for a folder that stood one that starts without a box. The
// read-only disk is a file system mounted read-only in a mount namespace of the program's own.
// (A folder standing on a read-only disk was once named with its reason alone.)
TEST(DamagedFolder, AProgramFolderThatCannotBeMadeIsNamedWithWhyAndAStepThatWorks)
{
    testsupport::ensureQtApp();
    const QStringList unshare = unshareMountOptions();
    const bool mountNamespace = mountNamespaceAvailable(unshare);
    enum Where {
        ReadOnlyDisk,
        FolderWithoutWritePermission,
        AFileOnTheWay,
        StandingOnAReadOnlyDisk,
        ReadOnlyForItsOwner,
        ReadOnlyWithEverythingInIt,
        AnotherUsers,
        AFile
    };
    struct Case {
        Where where;
        const char *why;   // the system's reason for a folder that cannot be made, else the words
        const char *step;  // what the step says
    };
    const Case cases[] = {
        {ReadOnlyDisk, "Read-only file system", "Start Velmiro with --appdir"},
        {FolderWithoutWritePermission, "Permission denied", "make the folder writable for you: chmod u+rwx"},
        {AFileOnTheWay, "Not a directory", "Start Velmiro with --appdir"},
        {StandingOnAReadOnlyDisk, "it lies on a file system mounted read-only",
         "Start Velmiro with --appdir and a folder on a disk it can write to, or have that disk mounted for writing."},
        {ReadOnlyForItsOwner, "the folder is read-only for you",
         "make the folder and everything in it writable for you: chmod -R u+rwX"},
        {ReadOnlyWithEverythingInIt, "the folder is read-only for you",
         "make the folder and everything in it writable for you: chmod -R u+rwX"},
        {AnotherUsers, "the folder is read-only for you",
         "It belongs to another user: start Velmiro with --appdir and a folder of your own."},
        {AFile, "it is a file, not a folder", "Start Velmiro with --appdir and a folder elsewhere."},
    };
    for (const Case &c : cases) {
        if ((c.where == ReadOnlyDisk || c.where == StandingOnAReadOnlyDisk) && !mountNamespace)
            continue;
        if (c.where == AnotherUsers && ::geteuid() != 0)
            continue;  // only root can give a folder to another user
        const bool made =
            c.where == ReadOnlyDisk || c.where == FolderWithoutWritePermission || c.where == AFileOnTheWay;
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);  // reachable by another user
        QString app = made ? QString() : makeFolder(dir);
        if (!made) {
            ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(app + "/registry.ini", installationRecord(app)));
        }
        const QString disk = dir.path() + "/disk";
        Start s;
        switch (c.where) {
        case ReadOnlyDisk:
            app = disk + "/Velmiro";
            ASSERT_TRUE(QDir().mkpath(disk));
            s.wrapper = QStringList{"unshare"} + unshare +
                        QStringList{"sh", "-c", "mount -t tmpfs -o ro,size=1m tmpfs \"$0\" && exec \"$@\"", disk};
            break;
        case FolderWithoutWritePermission:
            app = dir.path() + "/locked/Velmiro";
            ASSERT_TRUE(QDir().mkpath(dir.path() + "/locked"));
            ASSERT_TRUE(QFile::setPermissions(dir.path() + "/locked", QFile::ReadOwner | QFile::ExeOwner));
            break;
        case AFileOnTheWay:
            app = dir.path() + "/notes.txt/Velmiro";
            ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(dir.path() + "/notes.txt", "the user's notes\n"));
            break;
        case StandingOnAReadOnlyDisk:
            // The program folder, copied onto a disk of its own that is then mounted read-only.
            ASSERT_TRUE(QDir().mkpath(disk));
            s.wrapper = QStringList{"unshare"} + unshare +
                        QStringList{"sh", "-c",
                                    "mount -t tmpfs -o size=64m tmpfs \"$0\" && cp -a \"$1\" \"$0/Velmiro\" && "
                                    "mount -o remount,ro \"$0\" && shift && exec \"$@\"",
                                    disk, app};
            app = disk + "/Velmiro";
            break;
        case ReadOnlyForItsOwner:
            ASSERT_TRUE(QFile::setPermissions(app, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            break;
        case ReadOnlyWithEverythingInIt: ASSERT_TRUE(testsupport::RunStep("chmod -R a-w \"" + app + "\"")); break;
        case AnotherUsers: ASSERT_EQ(::chown(QFile::encodeName(app).constData(), 65534, 65534), 0); break;
        case AFile:
            app = dir.path() + "/notes.txt";
            ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(app, "the user's notes\n"));
            break;
        }
        s.begin(app);
        ASSERT_EQ(s.wait(dir.path()), Outcome::Stopped) << c.why << "\n" << s.output.toStdString();
        EXPECT_EQ(s.exitCode, 1) << c.why;
        const QStringList told = messages(s.output);
        ASSERT_EQ(told.size(), 1) << c.why << "\n" << s.output.toStdString();
        if (made) {
            EXPECT_TRUE(told.first().startsWith(shownAs("error", "Velmiro cannot write to its folder\r" + app + "\r(" +
                                                                     QLatin1String(c.why) + ")\r\r")))
                << told.first().toStdString();
        }
        EXPECT_TRUE(told.first().contains(app)) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(QLatin1String(c.why))) << told.first().toStdString();
        // A folder that stands but may not be written: what is kept, and where.
        if (!made && c.where != AFile) {
            EXPECT_TRUE(
                told.first().contains("Velmiro changed nothing there: every file in " + app + " is kept as it was."))
                << told.first().toStdString();
        }
        EXPECT_TRUE(told.first().contains(QLatin1String(c.step), Qt::CaseInsensitive)) << told.first().toStdString();
        // The step: the command it gives, else another folder.
        QString next = app;
        const QString step = testsupport::StepCommand(told.first());
        if (!step.isEmpty())
            ASSERT_TRUE(testsupport::RunStep(step)) << step.toStdString();
        else
            next = dir.path() + "/elsewhere/Velmiro";
        Start again;
        again.begin(next);
        EXPECT_EQ(again.wait(next), Outcome::Up) << c.why << "\n" << again.output.toStdString();
        // A folder that stood is mended whole by its one step: the start after it has nothing to
        // say (once every file in it was still read-only, and the start warned of VL600.INI).
        if (!made && !step.isEmpty()) {
            EXPECT_TRUE(messages(again.output).isEmpty()) << c.why << "\n" << again.output.toStdString();
        }
    }
}

// The user's own default folder (no --appdir), which a start makes where it is not there yet:
// where it cannot be made (the folder it goes in is not writable for the user, or a file of the
// user's stands at the place of that folder or of the program folder itself), where it stands set
// up but read-only for the user (the folder alone, or everything in it), or where it holds files
// of the names the program's own files have but no settings (the user's own chime), the start
// stops, naming the folder, why, and a step; the step, typed as it stands into a shell with the
// same home, gives a start that comes up and says nothing, in that same folder (no second program
// folder), with the user's files as they were (a file that stood in the way kept where the step
// moved it).
TEST(DamagedFolder, TheDefaultFolderThatCannotBeMadeOrIsNotSetUpIsNamedWithAStepThatWorks)
{
    testsupport::ensureQtApp();
    enum Where {
        ItsPlaceNotWritable,
        AFileAtItsPlacesPlace,
        AFileAtItsPlace,
        ReadOnlyForItsOwner,
        ReadOnlyWithEverythingInIt,
        HoldingTheUsersFilesOnly
    };
    struct Case {
        Where where;
        const char *why;   // what the stop says of the folder
        const char *step;  // what its step says
    };
    const Case cases[] = {
        {ItsPlaceNotWritable, "Permission denied", "make the folder writable for you: chmod u+rwx"},
        {AFileAtItsPlacesPlace, "data is not a folder", "move it out of the way: mv"},
        {AFileAtItsPlace, "velmiro is not a folder", "move it out of the way: mv"},
        {ReadOnlyForItsOwner, "the folder is read-only for you",
         "make the folder and everything in it writable for you: chmod -R u+rwX"},
        {ReadOnlyWithEverythingInIt, "the folder is read-only for you",
         "make the folder and everything in it writable for you: chmod -R u+rwX"},
        {HoldingTheUsersFilesOnly, "did not set this one up", "restore the factory settings there"},
    };
    for (const Case &c : cases) {
        const std::string label = c.why;
        QTemporaryDir home;
        const QString data = home.path() + "/data";
        const QString app = data + "/velmiro";
        const QByteArray chime = randomBytes(8192, 5);
        const QString mine = home.path() + "/notes.txt";
        ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(mine, "the user's notes\n"));
        auto inTheHome = [&](Start &s) {
            s.homeDir = home.path();
            s.chosenFolder = false;
        };
        // The file of the user's that stands in the way, where it stands.
        QString inTheWay;
        switch (c.where) {
        case ItsPlaceNotWritable:
            ASSERT_TRUE(QDir().mkpath(data));
            ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
            break;
        case AFileAtItsPlacesPlace: inTheWay = data; break;
        case AFileAtItsPlace:
            ASSERT_TRUE(QDir().mkpath(data));
            inTheWay = app;
            break;
        case ReadOnlyForItsOwner:
        case ReadOnlyWithEverythingInIt: {
            // Set up by a start of its own, then made read-only.
            Start first;
            inTheHome(first);
            first.begin(app);
            ASSERT_EQ(first.wait(app), Outcome::Up) << label << "\n" << first.output.toStdString();
            ASSERT_TRUE(testsupport::RunStep(c.where == ReadOnlyForItsOwner
                                                 ? base::ShellCommand("chmod a-w", {app})
                                                 : base::ShellCommand("chmod -R a-w", {app})));
            break;
        }
        case HoldingTheUsersFilesOnly:
            ASSERT_TRUE(QDir().mkpath(app + "/Sounds"));
            ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(app + "/Sounds/BIG BEN.WAV", chime));
            break;
        }
        if (!inTheWay.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(inTheWay, chime));
        }
        QString message;
        {
            Start s;
            inTheHome(s);
            ASSERT_NO_FATAL_FAILURE(stopsWithOneMessage(s, app, label, &message));
        }
        EXPECT_TRUE(message.contains(app)) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.why))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.step))) << message.toStdString();
        EXPECT_FALSE(message.contains("--appdir '"))
            << "the default folder named as a chosen one: " << message.toStdString();
        // The step, typed as it stands: the shell's commands, then Velmiro's.
        const QStringList commands = testsupport::StepCommands(message) + testsupport::VelmiroCommands(message);
        ASSERT_FALSE(commands.isEmpty()) << "no step: " << message.toStdString();
        for (const QString &command : commands) {
            Start typed;
            inTheHome(typed);
            typed.beginCommand(command);
            ASSERT_TRUE(typed.process.waitForFinished(120000)) << command.toStdString();
            EXPECT_EQ(typed.process.exitCode(), 0) << command.toStdString() << "\n"
                                                   << typed.process.readAllStandardError().toStdString();
        }
        // The first start after it sets the folder up, the second asks the user to check the home
        // place as every folder's second start does; the one after that is as any other.
        for (int again = 0; again < 3; ++again) {
            Start next;
            inTheHome(next);
            next.begin(app);
            ASSERT_EQ(next.wait(app), Outcome::Up) << label << "\n" << next.output.toStdString();
            if (again == 2) {
                EXPECT_TRUE(messages(next.output).isEmpty()) << label << "\n" << next.output.toStdString();
            }
        }
        // The program folders there are (a settings file beside the program's fonts).
        QStringList folders;
        for (QDirIterator it(home.path(), {"VL600.INI"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString folder = QFileInfo(it.next()).absolutePath();
            if (QFileInfo(folder + "/Windows/FONTS").isDir())
                folders << folder;
        }
        EXPECT_EQ(folders.join('\n').toStdString(), app.toStdString()) << label << ": a second program folder";
        EXPECT_EQ(testsupport::FileBytes(mine), "the user's notes\n") << label;
        if (c.where == HoldingTheUsersFilesOnly) {
            EXPECT_EQ(testsupport::FileBytes(app + "/Sounds/BIG BEN.WAV"), chime) << label;
        }
        if (!inTheWay.isEmpty()) {
            // Moved beside its place, whole, by the step the message gave.
            const QStringList moved = testsupport::StepCommands(message).filter(QRegularExpression("^mv "));
            ASSERT_EQ(moved.size(), 1) << label << ": " << message.toStdString();
            const QString to = moved.first().mid(moved.first().lastIndexOf(" '") + 2).chopped(1);
            EXPECT_EQ(QFileInfo(to).absolutePath(), QFileInfo(inTheWay).absolutePath()) << label;
            EXPECT_EQ(testsupport::FileBytes(to), chime) << label;
        }
    }
}

// The registry file (with --appdir, in the program folder; else in the user's settings folder) of
// a folder that has started before, missing, empty, a folder, far too large or without read
// permission: the start comes up and says so once, naming the file, why, and what follows or the
// step that mends it; after the step (or with nothing to do) the next start says nothing of it,
// and the installation record is there. Once none of these was told at all.
TEST(DamagedFolder, ADamagedRegistryFileIsToldOnceWithWhatFollowsAndAStepThatWorks)
{
    testsupport::ensureQtApp();
    using enum Slip;
    struct Case {
        Slip damage;
        const char *why;
        const char *follows;
    };
    const Case cases[] = {
        {Gone, "is missing", "Velmiro writes the record there anew."},
        {Empty, "is empty", "Velmiro writes the record there anew."},
        {AFolder, "a folder stands where the file should be", "To mend it, move that out of the way: mv"},
        {FortyMegabytes, "is larger than 1048576 bytes", "To mend it, move it out of the way: mv"},
        {NoPermission, "Permission denied", "To mend it, make the file readable: chmod u+rw"},
    };
    for (const Case &c : cases)
        for (const bool chosen : {true, false}) {
            const std::string label = std::string(c.why) + (chosen ? ", --appdir" : ", the default folder");
            QTemporaryDir dir;
            const QString app = chosen ? makeFolder(dir) : makeFolderAt(dir.path() + "/data/velmiro");
            const QString registry = chosen ? app + "/registry.ini" : dir.path() + "/config/velmiro/registry.ini";
            const auto inTheHome = [&](Start &s) {
                s.homeDir = dir.path();
                s.chosenFolder = chosen;
            };
            ASSERT_TRUE(QDir().mkpath(QFileInfo(registry).absolutePath()));
            ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(registry, installationRecord(app)));
            ASSERT_TRUE(slip(registry, c.damage)) << label;
            QString step;
            {
                Start s;
                inTheHome(s);
                s.begin(app);
                ASSERT_EQ(s.wait(app), Outcome::Up) << label << "\n" << s.output.toStdString();
                const QStringList told = messages(s.output).filter("registry.ini");
                ASSERT_EQ(told.size(), 1) << label << "\n" << s.output.toStdString();
                EXPECT_TRUE(told.first().startsWith("velmiro: message (warning): ")) << told.first().toStdString();
                EXPECT_TRUE(told.first().contains(registry)) << label << ": " << told.first().toStdString();
                EXPECT_TRUE(told.first().contains(QLatin1String(c.why), Qt::CaseInsensitive))
                    << label << ": " << told.first().toStdString();
                EXPECT_TRUE(told.first().contains(QLatin1String(c.follows)))
                    << label << ": " << told.first().toStdString();
                step = testsupport::StepCommand(told.first());
            }
            if (c.damage != Gone && c.damage != Empty) {
                ASSERT_TRUE(testsupport::RunStep(step)) << label << ": " << step.toStdString();
            }
            for (int again = 0; again < 2; ++again) {
                Start next;
                inTheHome(next);
                next.begin(app);
                EXPECT_EQ(next.wait(app), Outcome::Up) << label << "\n" << next.output.toStdString();
                // The step done, the start after it says nothing of the file: the record is written
                // anew, as the message said (once a file moved aside by the step was warned of as
                // missing).
                EXPECT_TRUE(messages(next.output).filter("registry.ini").isEmpty()) << label << "\n"
                                                                                    << next.output.toStdString();
            }
            EXPECT_TRUE(testsupport::FileBytes(registry).contains("Path=" + QFile::encodeName(app))) << label;
        }
}

// A folder chosen for the program (--appdir) that already holds files of the names the program's
// own files have (the user's own chime, Sounds/BIG BEN.WAV) is never set up over them: the start
// stops saying why the folder was not set up and what to do; the step (the factory settings)
// sets it up around the user's file, which stays as it was, and the program then starts. Once
// the stop named only the first program file it missed, Data/TGWorld_Green.lyr.
TEST(DamagedFolder, AFolderHoldingFilesOfTheProgramsNamesSaysWhyItWasNotSetUpAndTheStepWorks)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString app = dir.path() + "/Velmiro";
    const QByteArray chime = randomBytes(8192, 3);
    ASSERT_TRUE(QDir().mkpath(app + "/Sounds"));
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(app + "/Sounds/BIG BEN.WAV", chime));
    {
        Start s;
        s.begin(app);
        ASSERT_EQ(s.wait(app), Outcome::Stopped) << s.output.toStdString();
        EXPECT_EQ(s.exitCode, 1);
        EXPECT_EQ(messages(s.output),
                  QStringList{shownAs(
                      "error", "Velmiro cannot start in the folder\r" + app +
                                   "\rIt holds Sounds, named as files of Velmiro's own, but not the settings file "
                                   "VL600.INI that every folder Velmiro has set up holds. Velmiro never sets up a "
                                   "folder over files it finds there, so it did not set this one up.\r\rTo set up the "
                                   "folder, restore the factory settings there, which add the files the folder lacks "
                                   "and keep any settings or data file they replace in the folder Data Copy: '" +
                                   kProgram + "' --appdir '" + app +
                                   "' --factory-settings\rOr start Velmiro with --appdir and a new folder.")})
            << s.output.toStdString();
        // The command it gives, typed as it stands.
        const QStringList commands = testsupport::VelmiroCommands(messages(s.output).value(0));
        ASSERT_EQ(commands.size(), 1) << s.output.toStdString();
        Start restore;
        restore.beginCommand(commands[0]);
        ASSERT_EQ(restore.wait(app), Outcome::Stopped) << restore.output.toStdString();
        EXPECT_EQ(restore.exitCode, 0);
        EXPECT_EQ(messages(restore.output).filter("All factory settings restored!").size(), 1)
            << restore.output.toStdString();
    }
    Start next;
    next.begin(app);
    EXPECT_EQ(next.wait(app), Outcome::Up) << next.output.toStdString();
    EXPECT_EQ(testsupport::FileBytes(app + "/Sounds/BIG BEN.WAV"), chime);
    EXPECT_TRUE(QFileInfo(app + "/Data/TGWorld_Green.lyr").isFile());
}

// A font the program ships under a Windows file name (the start cannot go without either) that is
// there but is no font: the program comes up and says so once, naming the file, what follows and
// the step; the step, tried, gives a start that says nothing of it. Once the font was passed over
// without a word, and its texts drawn in whatever font stood in.
TEST(DamagedFolder, ADamagedProgramFontIsToldWithAStepThatWorks)
{
    testsupport::ensureQtApp();
    for (const char *font : {"VL5FONT.fon", "BROADWAY.TTF"}) {
        QTemporaryDir dir;
        const QString app = makeFolder(dir);
        const QString path = app + "/Windows/FONTS/" + font;
        ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(path, randomBytes(4096, 7)));
        QStringList steps;
        {
            Start s;
            s.begin(app);
            // Told once the first page is on the screen, which does without the font.
            s.waitForOutput(QLatin1String(font), 30000);
            ASSERT_EQ(s.wait(app), Outcome::Up) << font << "\n" << s.output.toStdString();
            const QStringList told = messages(s.output).filter(QLatin1String(font));
            ASSERT_EQ(told.size(), 1) << font << "\n" << s.output.toStdString();
            EXPECT_EQ(told.first(),
                      shownAs("warning", path +
                                             " cannot be read as a font.\r\rVelmiro draws the texts set in that font "
                                             "in another one, which may not fit their places, and leaves the file as "
                                             "it is. To mend it, move it out of the way: " +
                                             base::ShellCommand(QStringLiteral("mv"), {path, path + ".unread"}) +
                                             "\rThen copy back the one installed with Velmiro: " +
                                             base::ShellCommand(QStringLiteral("cp"),
                                                                {kFactory + "/Windows/FONTS/" + font, path})));
            steps = testsupport::StepCommands(told.first());
        }
        ASSERT_EQ(steps.size(), 2) << font;
        for (const QString &step : steps)
            ASSERT_TRUE(testsupport::RunStep(step)) << font << ": " << step.toStdString();
        Start next;
        next.begin(app);
        EXPECT_FALSE(next.waitForOutput(QLatin1String(font), 10000)) << font << "\n" << next.output.toStdString();
        ASSERT_EQ(next.wait(app), Outcome::Up) << font << "\n" << next.output.toStdString();
        EXPECT_EQ(snapshot(app).value(QStringLiteral("Windows/FONTS/") + font),
                  snapshot(kFactory).value(QStringLiteral("Windows/FONTS/") + font))
            << font;
    }
}

// A factory tree with something that is no file where a file of it should be (a named pipe, a
// socket, a link that leads nowhere), or without a file its list names: the first start says
// the program is not completely installed, naming the file as the installation's damage, and
// keeps the copy's mark; a file the start cannot go without stops it, naming the file and the
// damage. Once the tree is mended (and, after the stop, the factory settings restored, as the
// message says), the next start finishes the copy.
TEST(DamagedFolder, OddEntriesAndMissingFilesOfTheFactoryTreeAreNamedUntilMended)
{
    testsupport::ensureQtApp();
    enum Odd { Pipe, Socket, LinkToNothing, Missing };
    struct Case {
        const char *file;
        Odd odd;
        QString reason;
        bool required;  // the start cannot go on without it
    };
    const QString absent = QString::fromLocal8Bit(std::strerror(ENOENT));
    const Case cases[] = {
        {"Sounds/BIG BEN.WAV", Pipe, "a named pipe (FIFO)", false},
        {"Sounds/BIG BEN.WAV", Socket, "a socket", false},
        {"Sounds/BIG BEN.WAV", LinkToNothing, "a link that leads nowhere", false},
        {"Sounds/BIG BEN.WAV", Missing, absent, false},
        {"Sounds/CHIME.WAV", Missing, absent, true},
    };
    for (const Case &c : cases) {
        const QString file = QLatin1String(c.file);
        const std::string label = std::string(c.file) + ", " + c.reason.toStdString();
        QTemporaryDir installed;
        const QString factory = installed.path() + "/velmiro";
        ASSERT_TRUE(testsupport::CopyTreeMissing(kFactory, factory));
        EXPECT_TRUE(QFileInfo(factory + "/" + QLatin1String(platform::kFactoryFileList)).isFile());
        const QString odd = factory + "/" + file;
        const QByteArray native = QFile::encodeName(odd);
        ASSERT_TRUE(QFile::remove(odd));
        switch (c.odd) {
        case Pipe: ASSERT_EQ(::mkfifo(native.constData(), 0644), 0); break;
        case Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(native.size(), qsizetype(sizeof address.sun_path));
            std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
            ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
            break;
        }
        case LinkToNothing: ASSERT_EQ(::symlink("NOWHERE.WAV", native.constData()), 0); break;
        case Missing: break;
        }
        QTemporaryDir dir;
        const QString app = dir.path() + "/Velmiro";  // a first start
        const QString seedMark = app + "/.velmiro-seed-rest";
        {
            Start s;
            s.factory = factory;
            s.begin(app);
            if (c.required) {
                ASSERT_EQ(s.wait(app), Outcome::Stopped) << label << "\n" << s.output.toStdString();
                EXPECT_EQ(s.exitCode, 1) << label;
                EXPECT_EQ(messages(s.output),
                          QStringList{shownAs("error", "Velmiro file missing! \r\r" + app + "/" + file +
                                                           "\r\rThe files installed with Velmiro are damaged: they "
                                                           "lack " +
                                                           odd +
                                                           ".\r\rPlease reinstall Velmiro, then copy back the one "
                                                           "installed with it: cp '" +
                                                           odd + "' '" + app + "/" + file + "'")})
                    << label << "\n"
                    << s.output.toStdString();
            } else {
                EXPECT_TRUE(s.waitForOutput("velmiro: message")) << label << "\n" << s.output.toStdString();
                s.end();
                EXPECT_EQ(messages(s.output),
                          QStringList{shownAs("warning", "Velmiro 2009, v1.00 is not completely installed.\r\rCould "
                                                         "not copy " +
                                                             app + "/" + file + " into the program folder\r" + app +
                                                             "\r\rThe files installed with Velmiro are damaged: "
                                                             "Velmiro cannot read\r" +
                                                             odd + " (" + c.reason +
                                                             ")\r\rPlease reinstall Velmiro; its next start then "
                                                             "finishes the copy.\r\rUntil then some pages lack their "
                                                             "pictures or sounds.")})
                    << label << "\n"
                    << s.output.toStdString();
            }
            EXPECT_TRUE(QFileInfo::exists(seedMark)) << label;
        }
        // Installed again, and the step the message gives.
        ::unlink(native.constData());
        ASSERT_TRUE(QFile::copy(kFactory + "/" + file, odd));
        if (c.required) {
            const QString command = "cp '" + odd + "' '" + app + "/" + file + "'";
            ASSERT_TRUE(testsupport::RunStep(command)) << label << ": " << command.toStdString();
        }
        Start next;
        next.factory = factory;
        next.begin(app);
        EXPECT_TRUE(next.waitForOutput("velmiro: message")) << label << "\n" << next.output.toStdString();
        testsupport::waitFor([&] { return !QFileInfo::exists(seedMark); }, 60000);
        next.end();
        EXPECT_FALSE(QFileInfo::exists(seedMark)) << label;
        EXPECT_TRUE(messages(next.output).filter("(warning)").isEmpty()) << label << "\n" << next.output.toStdString();
        EXPECT_EQ(snapshot(app).value(file), snapshot(kFactory).value(file)) << label;
    }
}

// The Data folder a link (to a copy of it elsewhere): the start names the link as what keeps the
// program from its files, once, and calls no file of it empty or missing. Once the terminal said
// "SCHEMES.INI is empty" and the stop opened with "Velmiro file missing!" and a layer's file.
TEST(DamagedFolder, ADataFolderThatIsALinkIsToldAsTheLinkOnce)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir, elsewhere;
    const QString app = makeFolder(dir);
    const QString data = app + "/Data";
    ASSERT_TRUE(QDir().rename(data, elsewhere.path() + "/Data"));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/Data", data));
    Start s;
    s.begin(app);
    ASSERT_NE(s.wait(app), Outcome::Hung) << s.output.toStdString();
    const QStringList told = messages(s.output).filter(QDir::toNativeSeparators(data) + " is a link");
    EXPECT_EQ(told.size(), 1) << s.output.toStdString();
    for (const QString &untrue : {QStringLiteral("is empty"), QStringLiteral("file missing")})
        EXPECT_FALSE(s.output.contains(untrue, Qt::CaseInsensitive)) << untrue.toStdString() << "\n"
                                                                     << s.output.toStdString();
}

// The user's own default folder (no --appdir), set up by starts of its own, where it cannot be
// written and the user cannot make it writable themself: on a disk mounted read-only, or
// belonging to another user. The start stops naming the folder, why, what it kept there and the
// step; the step the user can take, typed as the message words it (Velmiro started with --appdir
// and a folder of their own), gives a start that comes up and says nothing of the default
// folder, and nothing there, nor in the user's settings folder, is changed. The read-only disk is
// the folder's own disk mounted again read-only in a mount namespace of the program's own.
TEST(DamagedFolder, TheDefaultFolderNoStepOfTheUsersCanMakeWritableIsKeptAsItWasAndAFolderOfTheirOwnStarts)
{
    testsupport::ensureQtApp();
    const QStringList unshare = unshareMountOptions();
    const bool mountNamespace = mountNamespaceAvailable(unshare);
    enum Where { OnAReadOnlyDisk, AnotherUsers };
    struct Case {
        Where where;
        const char *why;   // what the stop says of the folder
        const char *step;  // the step, in words
    };
    const Case cases[] = {
        {OnAReadOnlyDisk, "it lies on a file system mounted read-only",
         "Start Velmiro with --appdir and a folder on a disk it can write to, or have that disk mounted for writing."},
        {AnotherUsers, "the folder is read-only for you",
         "It belongs to another user: start Velmiro with --appdir and a folder of your own."},
    };
    for (const Case &c : cases) {
        if (c.where == OnAReadOnlyDisk && !mountNamespace)
            continue;
        if (c.where == AnotherUsers && ::geteuid() != 0)
            continue;  // only root can give a folder to another user
        const std::string label = c.why;
        QTemporaryDir home;
        ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);  // reachable by another user
        const QString data = home.path() + "/data";
        const QString app = data + "/velmiro";
        const QString mine = home.path() + "/my own Velmiro";
        // The disk the default folder lies on, mounted again read-only for the starts alone.
        const QStringList readOnly =
            c.where == OnAReadOnlyDisk
                ? QStringList{"unshare"} + unshare +
                      QStringList{"sh", "-c",
                                  "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\"", data}
                : QStringList();
        auto inTheHome = [&](Start &s, bool chosen) {
            s.homeDir = home.path();
            s.chosenFolder = chosen;
            s.wrapper = readOnly;
        };
        {
            Start first;
            inTheHome(first, false);
            first.wrapper.clear();
            first.begin(app);
            ASSERT_EQ(first.wait(app), Outcome::Up) << label << "\n" << first.output.toStdString();
        }
        if (c.where == AnotherUsers) {
            ASSERT_TRUE(testsupport::RunStep(base::ShellCommand("chown -R 65534:65534", {app})));
        }
        // The default folder and the settings folder that goes with it. (The menu's entries are
        // the new folder's first start's to make.)
        const auto kept = [&] {
            QMap<QString, QByteArray> files = snapshot(app);
            files.insert(snapshot(home.path() + "/config"));
            return files;
        };
        const auto before = kept();
        QString message;
        {
            Start s;
            inTheHome(s, false);
            ASSERT_NO_FATAL_FAILURE(stopsWithOneMessage(s, app, label, &message));
        }
        EXPECT_TRUE(message.contains(app + ": " + QLatin1String(c.why))) << message.toStdString();
        // What is kept, and where: nothing of the folder is changed.
        EXPECT_TRUE(message.contains("Velmiro changed nothing there: every file in " + app + " is kept as it was."))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.step))) << message.toStdString();
        EXPECT_FALSE(message.contains("--appdir '"))
            << "the default folder named as a chosen one: " << message.toStdString();
        EXPECT_TRUE(testsupport::StepCommands(message).isEmpty()) << message.toStdString();
        // The step the user can take: Velmiro started with --appdir and a folder of their own.
        ASSERT_TRUE(message.contains("start Velmiro with --appdir and a folder", Qt::CaseInsensitive))
            << message.toStdString();
        for (int again = 0; again < 3; ++again) {
            Start next;
            inTheHome(next, true);
            next.begin(mine);
            ASSERT_EQ(next.wait(mine), Outcome::Up) << label << "\n" << next.output.toStdString();
            EXPECT_TRUE(messages(next.output).filter(app).isEmpty()) << label << "\n" << next.output.toStdString();
            // (A new folder's second start asks the user to check the home place; the start after
            // that is as any other.)
            if (again == 2) {
                EXPECT_TRUE(messages(next.output).isEmpty()) << label << "\n" << next.output.toStdString();
            }
        }
        const auto after = kept();
        EXPECT_EQ(changedFiles(before, after), QStringList()) << label;
        EXPECT_EQ(after.keys(), before.keys()) << label;
    }
}
