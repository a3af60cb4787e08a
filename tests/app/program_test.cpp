// The built program as a user meets it from a terminal and from the application menus: --help
// and --version answer with status 0 without a display, an unknown option is refused,
// `cmake --install` puts a valid menu entry with its icon beside the program, and relative XDG
// folders do not stop the start.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int status = -1;
    QString out, err;
};

// Runs a program with no display of any kind, so a start that needed one would fail.
Outcome run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Outcome r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not finish: ") + p.errorString();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err += QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The value of a key of a desktop entry's main group.
QString entryValue(const QString &path, const QString &key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    return QString();
}

}  // namespace

TEST(Program, HelpAndVersionAnswerWithStatusZeroWithoutADisplay)
{
    const Outcome help = run(QStringLiteral(VELMIRO_PROGRAM), {"--help"});
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: velmiro")) << help.out.toStdString();
    for (const char *option : {"--appdir", "--disable-autostart", "--factory-settings", "--verbose", "--version"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

    const Outcome version = run(QStringLiteral(VELMIRO_PROGRAM), {"--version"});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, "Velmiro 2009 v1.00 (Build 1)\n");

    const Outcome bogus = run(QStringLiteral(VELMIRO_PROGRAM), {"-platform", "offscreen", "--bogus"});
    EXPECT_EQ(bogus.status, 2);
    EXPECT_TRUE(bogus.err.contains("unknown option --bogus")) << bogus.err.toStdString();
}

// A mistyped command line is answered with the usage, without a display too (it used to abort
// in the toolkit for want of a display, status 134); an empty folder option is refused instead
// of quietly meaning the default folder.
TEST(Program, AMistypedCommandLineIsAnsweredWithTheUsageWithoutADisplay)
{
    struct Case {
        QStringList arguments;
        const char *message;
    };
    const Case cases[] = {
        {{"--bogus"}, "velmiro: unknown option --bogus"},
        {{"--appdir", ""}, "velmiro: --appdir needs a folder"},
        {{"--appdir="}, "velmiro: --appdir needs a folder"},
    };
    for (const Case &c : cases) {
        const Outcome r = run(QStringLiteral(VELMIRO_PROGRAM), c.arguments);
        EXPECT_EQ(r.status, 2) << c.message << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Usage: velmiro")) << r.err.toStdString();
    }
}

TEST(Program, InstallPutsAValidMenuEntryWithItsIconBesideTheProgram)
{
    QTemporaryDir prefix;
    for (const char *component : {"program", "desktop"}) {
        const Outcome install = run(QStringLiteral("cmake"), {"--install", QStringLiteral(VELMIRO_BUILD_DIR),
                                                              "--prefix", prefix.path(), "--component", component});
        ASSERT_EQ(install.status, 0) << install.out.toStdString() << install.err.toStdString();
    }
    const QString entry = prefix.path() + "/share/applications/velmiro.desktop";
    ASSERT_TRUE(QFileInfo(entry).isFile());
    const Outcome validate = run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validate.status, 0) << validate.err.toStdString();
    EXPECT_TRUE(validate.out.isEmpty() && validate.err.isEmpty()) << validate.out.toStdString();

    // The menu finds the program on the PATH under the prefix, and the icon in the theme.
    const QString exec = entryValue(entry, "Exec").section(' ', 0, 0);
    const QString program = prefix.path() + "/bin/" + exec;
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << exec.toStdString();
    EXPECT_EQ(run(program, {"--version"}).status, 0);
    const QString icon = entryValue(entry, "Icon");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage image(prefix.path() + QStringLiteral("/share/icons/hicolor/%1x%1/apps/").arg(size) + icon +
                           ".png");
        EXPECT_EQ(image.size(), QSize(size, size)) << size;
    }
}

// The XDG Base Directory rules: a relative XDG_DATA_HOME, XDG_CONFIG_HOME or XDG_CACHE_HOME is
// ignored and the default used. The real program's start goes on (here to the end that
// --abandon asks for) with its folders under the home, and makes nothing under the working
// folder.
TEST(Program, RelativeXdgFoldersAreIgnoredAndTheStartGoesOn)
{
    QTemporaryDir dir;
    const QString home = dir.path() + "/home", work = dir.path() + "/work", runtime = dir.path() + "/runtime";
    for (const QString &folder : {home, work, runtime})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("VELMIRO_APPDIR");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", "data");
    env.insert("XDG_CONFIG_HOME", "config");
    env.insert("XDG_CACHE_HOME", "cache");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("VELMIRO_UNATTENDED", "1");
    env.insert("VELMIRO_FACTORY", QStringLiteral(VELMIRO_FACTORY_DIR));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work);
    p.start(QStringLiteral(VELMIRO_PROGRAM), {"--abandon"});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("--abandon was given")) << err.toStdString();
    EXPECT_FALSE(err.contains("not a full path")) << err.toStdString();
    EXPECT_TRUE(QFileInfo(home + "/.local/share/velmiro").isDir());
    EXPECT_TRUE(QFileInfo(home + "/.config/velmiro").isDir());
    EXPECT_TRUE(QDir(work).isEmpty()) << QDir(work).entryList().join(' ').toStdString();
}
