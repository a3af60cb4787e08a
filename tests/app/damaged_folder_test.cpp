// The real program, started offscreen on its own program folder, with one required file
// damaged in each way a file gets damaged (empty, cut short, not a picture or text at all, far
// too large, unreadable): it never crashes or hangs; it either comes up (the damaged file
// replaced in memory by its factory copy or its defaults) or stops with a clear message; a log
// line names the file; and no file of the user's is changed. Also: five first starts at once
// leave exactly one running, and a factory-settings start after a damaged settings file gives
// a program that starts.
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "support/qt_app.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral(VELMIRO_PROGRAM);
const QString kFactory = QStringLiteral(VELMIRO_FACTORY_DIR);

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

QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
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

enum class Outcome { Up, Stopped, Crashed, Hung };

// One runtime folder (a private one, as the session's is) for the test and every start of the
// program: the program listens there, and the test asks there whether it is up.
QString runtimeDir()
{
    static QTemporaryDir dir;
    static const bool set = qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    (void)set;
    return dir.path();
}

// One start of the real program on a folder, with a home of its own.
struct Start {
    QTemporaryDir home;
    QProcess process;
    QString output;  // standard error: the log lines and the unattended message boxes
    int exitCode = -1;

    void begin(const QString &appDir, const QStringList &options = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", runtimeDir());
        env.insert("VELMIRO_UNATTENDED", "1");
        env.insert("VELMIRO_FACTORY", kFactory);
        process.setProcessEnvironment(env);
        // Root reads any file whatever its mode: the program runs without that power, as a
        // user's program does.
        process.setChildProcessModifier([] {
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
        });
        process.start(kProgram, QStringList{"--appdir", appDir} + options);
    }

    // Waits until the program ends, or answers that its start-up is over (it shows its
    // window when asked); a start that does neither within a long time has hung.
    Outcome wait(const QString &appDir)
    {
        auto instance = platform::makeFolderInstance(appDir);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 120000) {
            if (process.waitForFinished(100) || process.state() == QProcess::NotRunning) {
                output += QString::fromLocal8Bit(process.readAllStandardError());
                exitCode = process.exitCode();
                return process.exitStatus() == QProcess::CrashExit ? Outcome::Crashed : Outcome::Stopped;
            }
            if (instance->askRunningToShow(300)) {
                end();
                return Outcome::Up;
            }
        }
        end();
        return Outcome::Hung;
    }

    void end()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10000))
                process.kill();
            process.waitForFinished(10000);
        }
        output += QString::fromLocal8Bit(process.readAllStandardError());
    }
};

// A program folder as the user's after some starts: the factory files, the fourth start next,
// on the page the settings name (the Calendar page, as the factory's).
QString makeFolder(const QTemporaryDir &dir, int startPage = 0)
{
    const QString app = dir.path() + "/Velmiro";
    EXPECT_TRUE(platform::copyTreeMissing(kFactory, app));
    QFile vl600(app + "/VL600.INI");
    EXPECT_TRUE(vl600.open(QIODevice::ReadOnly));
    QByteArray text = vl600.readAll();
    vl600.close();
    text.replace("Times VL Used: =0", "Times VL Used: =3");
    text.replace("Page Index: =0", "Page Index: =" + QByteArray::number(startPage));
    EXPECT_TRUE(vl600.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vl600.write(text);
    return app;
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

QStringList messages(const QString &output)
{
    QStringList lines;
    for (const QString &l : output.split('\n'))
        if (l.startsWith("velmiro: message"))
            lines << l;
    return lines;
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
                EXPECT_TRUE(stop.first().contains("--factory-settings")) << label;
            }
            {
                Start restore;
                restore.begin(app, {"--factory-settings"});
                ASSERT_EQ(restore.wait(app), Outcome::Stopped) << label << "\n" << restore.output.toStdString();
                EXPECT_EQ(restore.exitCode, 0) << label;
                EXPECT_EQ(messages(restore.output).filter("All factory settings restored!").size(), 1)
                    << label << "\n"
                    << restore.output.toStdString();
            }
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
