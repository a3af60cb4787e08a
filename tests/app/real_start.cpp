/*
 * Starts the program as a child process with a controlled environment and reports how the start
 * ended. A start is begun first, which also sets the runtime folder for the test itself, and then
 * waited on: the wait polls both the process and the running instance until one gives an answer.
 * Standard error gathers in one string as the waits read it, and the message helpers pick the
 * boxes out of that string. The folder helpers prepare what a start runs on.
 */
#include "real_start.h"

#include "platform/real_services.h"
#include "support/test_files.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/prctl.h>

namespace realstart {

QString runtimeDir()
{
    static QTemporaryDir dir;
    // A static initialiser, so the variable is set once, on the first call, and in the test's own
    // process as well.
    static const bool set = qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    (void)set;
    return dir.path();
}

namespace {

// Must run before the process starts. The capabilities leave the bounding set in the child before
// it executes the program, so even root does not regain them there.
void setUp(QProcess &process, const QString &home, const QString &factory)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    // Inserted explicitly because the copy of the environment above may have been taken before the
    // first call of runtimeDir() set the variable.
    env.insert("XDG_RUNTIME_DIR", runtimeDir());
    env.insert("VELMIRO_UNATTENDED", "1");
    env.insert("VELMIRO_FACTORY", factory);
    env.remove("VELMIRO_APPDIR");
    process.setProcessEnvironment(env);
    // Root reads any file whatever its mode: the program runs without that power, as a
    // user's program does.
    process.setChildProcessModifier([] {
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    });
}

}  // namespace

void Start::beginCommand(const QString &command)
{
    setUp(process, homeDir.isEmpty() ? home.path() : homeDir, factory);
    process.start("/bin/sh", {"-c", command});
}

void Start::begin(const QString &appDir, const QStringList &options)
{
    setUp(process, homeDir.isEmpty() ? home.path() : homeDir, factory);
    // Without a chosen folder appDir is not passed on, and only wait() uses it.
    const QStringList arguments = (chosenFolder ? QStringList{"--appdir", appDir} : QStringList()) + options;
    if (wrapper.isEmpty())
        process.start(kProgram, arguments);
    else
        process.start(wrapper.first(), wrapper.mid(1) + QStringList{kProgram} + arguments);
}

Outcome Start::wait(const QString &appDir, int moreAsks)
{
    auto instance = platform::makeFolderInstance(appDir);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 120000) {
        // waitForFinished also answers false for a process that has already ended, so the state is
        // checked too.
        if (process.waitForFinished(100) || process.state() == QProcess::NotRunning) {
            output += QString::fromLocal8Bit(process.readAllStandardError());
            // Set only when the program ended by itself; after Up or Hung it keeps its earlier
            // value, -1 on a fresh Start.
            exitCode = process.exitCode();
            return process.exitStatus() == QProcess::CrashExit ? Outcome::Crashed : Outcome::Stopped;
        }
        if (instance->askRunningToShow(300)) {
            for (int n = 0; n < moreAsks; ++n)
                instance->askRunningToShow(10000);
            end();
            return Outcome::Up;
        }
    }
    end();
    return Outcome::Hung;
}

bool Start::waitForOutput(const QString &text, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    // Text already gathered by an earlier wait counts, and then nothing is waited for.
    while (!output.contains(text) && t.elapsed() < timeoutMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(200);
        output += QString::fromLocal8Bit(process.readAllStandardError());
    }
    return output.contains(text);
}

void Start::end()
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        // Collects the process after a kill; if it ended on the terminate request, this returns at
        // once.
        process.waitForFinished(10000);
    }
    output += QString::fromLocal8Bit(process.readAllStandardError());
}

QString makeFolder(const QTemporaryDir &dir, int startPage) { return makeFolderAt(dir.path() + "/Velmiro", startPage); }

QString makeFolderAt(const QString &app, int startPage)
{
    EXPECT_TRUE(testsupport::CopyTreeMissing(kFactory, app));
    QFile vl600(app + "/VL600.INI");
    EXPECT_TRUE(vl600.open(QIODevice::ReadOnly));
    QByteArray text = vl600.readAll();
    vl600.close();
    // Both replacements match only a value beginning with 0, as in "Page Index: =0"; with
    // startPage 5 that becomes "Page Index: =5".
    text.replace("Times VL Used: =0", "Times VL Used: =3");
    text.replace("Page Index: =0", "Page Index: =" + QByteArray::number(startPage));
    EXPECT_TRUE(vl600.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vl600.write(text);
    return app;
}

QStringList messages(const QString &output)
{
    QStringList lines;
    for (const QString &l : output.split('\n'))
        if (l.startsWith("velmiro: message"))
            lines << l;
    return lines;
}

QString shownAs(const char *kind, const QString &text)
{
    // Carriage returns become spaces, so "a\rb" is compared as "a b" on a single line.
    return "velmiro: message (" + QLatin1String(kind) + "): " + QString(text).replace('\r', ' ');
}

void factorySettingsStart(const QString &app, const std::string &label)
{
    Start restore;
    restore.begin(app, {"--factory-settings"});
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_EQ(restore.wait(app), Outcome::Stopped) << label << "\n" << restore.output.toStdString();
    EXPECT_EQ(restore.exitCode, 0) << label;
    EXPECT_EQ(messages(restore.output).filter("All factory settings restored!").size(), 1)
        << label << "\n"
        << restore.output.toStdString();
}

QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    // Filled in whole 32-bit words: 4096 bytes take 1024 of them.
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

}  // namespace realstart
