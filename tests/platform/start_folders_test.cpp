// The start before the window: the options --help, --version and --verbose, the home and
// program folders when HOME is unset or unusable, errors shown in a message box, and Qt's own
// warnings kept off the terminal.
#include "platform/font_configuration.h"
#include "platform/platform_options.h"
#include "platform/qt_messages.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"
#include "support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::ScopedEnv;

}  // namespace

TEST(StartOptions, HelpVersionAndVerboseAreKnownAndTheHelpListsEveryOption)
{
    const auto o = platform::parseStartOptions({"velmiro", "--help", "--version", "--verbose"});
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.unknown.isEmpty());
    EXPECT_TRUE(platform::parseStartOptions({"velmiro", "-h"}).help);

    const QString help = platform::startOptionsHelp();
    EXPECT_TRUE(help.startsWith("Usage: velmiro"));
    // Every option the program takes is in the table, and every option in the table is taken.
    for (const char *option :
         {"--appdir", "--factory", "--disable-autostart", "--diagnostic-start", "--factory-settings",
          "--restore-locations", "--abandon", "-s", "-d", "--verbose", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option) + QLatin1Char(' '))) << option;
    const QStringList words = help.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts);
    for (const QString &w : words)
        if (w.startsWith("-")) {
            EXPECT_FALSE(platform::parseStartOptions({"velmiro", w}).unknown.contains(w)) << w.toStdString();
        }
    EXPECT_TRUE(platform::versionText().startsWith("Velmiro 2009 v1.00"));
}

TEST(StartFolders, AnUnsetHomeIsTakenFromThePasswordDatabase)
{
    const passwd *entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    const QString fromDatabase = QFile::decodeName(entry->pw_dir);
    {
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(platform::userHomeDir(), fromDatabase);
    }
    {
        ScopedEnv home("HOME", QString());  // set but empty
        EXPECT_EQ(platform::userHomeDir(), fromDatabase);
    }
    ScopedEnv home("HOME", "/somewhere/else");
    EXPECT_EQ(platform::userHomeDir(), "/somewhere/else");
}

TEST(StartFolders, FoldersAreCreatedOnlyInsideTheUsersOwn)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QFile file(root + "/a-file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString why;
    EXPECT_TRUE(platform::mayCreateFolder(root, &why));
    EXPECT_TRUE(platform::mayCreateFolder(root + "/new/deeper", &why)) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + "/new"));  // only asked, nothing made
    struct Refused {
        QString folder;
        const char *why;
    };
    const Refused refused[] = {
        {"/velmiro-no-such-top-folder/.local/share/velmiro", "outside your own folders"},
        {"relative/velmiro", "not a full path"},
        {root + "/a-file/.config/velmiro", "is not a folder"},
    };
    for (const Refused &r : refused) {
        why.clear();
        EXPECT_FALSE(platform::mayCreateFolder(r.folder, &why)) << r.folder.toStdString();
        EXPECT_TRUE(why.contains(QLatin1String(r.why))) << why.toStdString();
    }
    // A folder that belongs to someone else.
    QString foreign = "/usr/share/velmiro-no-such-folder/x";
    if (geteuid() == 0) {
        foreign = root + "/theirs/x";
        ASSERT_TRUE(QDir().mkpath(root + "/theirs"));
        ASSERT_EQ(chown(QFile::encodeName(root + "/theirs").constData(), 65534, 65534), 0);
    }
    why.clear();
    EXPECT_FALSE(platform::mayCreateFolder(foreign, &why));
    EXPECT_TRUE(why.contains("does not belong to you")) << why.toStdString();
}

// A home that cannot hold the program folder ends the start with the reason on the screen,
// not on a terminal the user may not have, and creates nothing.
TEST(StartFolders, AnUnusableHomeIsReportedInAMessageBoxAndCreatesNothing)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString homeFile = dir.path() + "/home-is-a-file";
    QFile file(homeFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv appDir("VELMIRO_APPDIR", nullptr);
    struct Case {
        QString home;
        const char *reason;
    };
    for (const Case &c : {Case{homeFile, "is not a folder"}, Case{"/", "outside your own folders"}}) {
        ScopedEnv home("HOME", c.home);
        testsupport::FakeDialogs dialogs;
        const auto p = platform::openRealPlatform(platform::parseStartOptions({"velmiro"}), dialogs);
        EXPECT_EQ(p, nullptr) << c.home.toStdString();
        ASSERT_EQ(dialogs.shown.size(), 1) << c.home.toStdString();
        EXPECT_EQ(dialogs.shown[0].kind, platform::MsgKind::Error);
        EXPECT_TRUE(dialogs.shown[0].text.contains(QLatin1String(c.reason))) << dialogs.shown[0].text.toStdString();
    }
    EXPECT_TRUE(QFileInfo(homeFile).isFile());
    EXPECT_FALSE(QFileInfo::exists("/.local/share/velmiro"));
    EXPECT_FALSE(QFileInfo::exists("/.config/velmiro"));
}

TEST(StartFolders, WithHomeUnsetTheProgramFolderComesFromTheXdgFolders)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    ScopedEnv home("HOME", nullptr);
    ScopedEnv data("XDG_DATA_HOME", dir.path() + "/data");
    ScopedEnv config("XDG_CONFIG_HOME", dir.path() + "/config");
    ScopedEnv appDir("VELMIRO_APPDIR", nullptr);
    ScopedEnv factory("VELMIRO_FACTORY", QStringLiteral(VELMIRO_FACTORY_DIR));
    testsupport::FakeDialogs dialogs;
    ScopedEnv zone("TZ", nullptr);
    platform::settleEnvironment();
    const auto p = platform::openRealPlatform(platform::parseStartOptions({"velmiro"}), dialogs);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(p->paths->appDir(), QDir(dir.path() + "/data/velmiro").absolutePath() + "/");
    // The start then claims the folder and seeds it.
    ASSERT_EQ(p->instance->claim(nullptr), platform::InstanceClaim::Acquired);
    ASSERT_EQ(platform::seedProgramFolder(p->paths->factoryDir(), p->paths->appDir(), nullptr),
              platform::SeedOutcome::Seeded);
    EXPECT_TRUE(QFileInfo(p->paths->appDir() + "VL600.INI").isFile());
    // Qt's own folders follow the home the program uses.
    EXPECT_EQ(qEnvironmentVariable("HOME"), platform::userHomeDir());
    EXPECT_FALSE(qEnvironmentVariable("HOME").isEmpty());
}

// Threads read the environment from the start on (the font configuration is read on one while
// the toolkit starts), and the C library's getenv is not safe against a setenv on another
// thread: once settled at the top of main, the program's services set no variable while they
// are made and used, with HOME and TZ unset as in a bare session.
TEST(StartFolders, OnceTheEnvironmentIsSettledMakingTheServicesSetsNoVariable)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    ScopedEnv home("HOME", nullptr);
    ScopedEnv zone("TZ", nullptr);
    ScopedEnv data("XDG_DATA_HOME", dir.path() + "/data");
    ScopedEnv config("XDG_CONFIG_HOME", dir.path() + "/config");
    ScopedEnv appDir("VELMIRO_APPDIR", nullptr);
    ScopedEnv factory("VELMIRO_FACTORY", QStringLiteral(VELMIRO_FACTORY_DIR));
    platform::settleEnvironment();
    EXPECT_FALSE(qEnvironmentVariable("HOME").isEmpty());
    EXPECT_EQ(qEnvironmentVariable("TZ"), ":/etc/localtime");
    const auto variables = [] {
        QList<QByteArray> all;
        for (char **v = environ; *v; ++v)
            all << QByteArray(*v);
        return std::pair{environ, all};
    };
    const auto settled = variables();
    testsupport::FakeDialogs dialogs;
    const auto p = platform::openRealPlatform(platform::parseStartOptions({"velmiro"}), dialogs);
    ASSERT_NE(p, nullptr);
    p->clock->now();
    p->clock->timeZone();
    EXPECT_TRUE(variables() == settled) << "the environment changed after it was settled";
}

// Before the toolkit starts, a first start names the factory's fonts folder and the folders the
// desktop names for the system's fonts, so that their comparison can begin; a later start, or
// one without a factory tree, names none.
TEST(StartFolders, AFirstStartNamesTheFactorysFontsAndTheSystemsFontFolders)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    ScopedEnv home("HOME", dir.path() + "/home");
    ScopedEnv data("XDG_DATA_HOME", dir.path() + "/data");
    ScopedEnv config("XDG_CONFIG_HOME", dir.path() + "/config");
    ScopedEnv appDir("VELMIRO_APPDIR", nullptr);
    ScopedEnv factory("VELMIRO_FACTORY", QStringLiteral(VELMIRO_FACTORY_DIR));
    const platform::StartOptions options = platform::parseStartOptions({"velmiro"});
    const platform::FirstStartFonts fonts = platform::firstStartFontFolders(options);
    EXPECT_EQ(QDir::cleanPath(fonts.factoryFonts),
              QDir::cleanPath(QStringLiteral(VELMIRO_FACTORY_DIR "/Windows/FONTS")));
    testsupport::FakeDialogs dialogs;
    const auto p = platform::openRealPlatform(options, dialogs);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(fonts.systemDirs, p->desktop->fontDirs());
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/data/velmiro"));
    QFile settings(dir.path() + "/data/velmiro/VL600.INI");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.close();
    EXPECT_TRUE(platform::firstStartFontFolders(options).factoryFonts.isEmpty());
    ScopedEnv noFactory("VELMIRO_FACTORY", nullptr);
    ASSERT_TRUE(QFile::remove(settings.fileName()));
    EXPECT_TRUE(platform::firstStartFontFolders(platform::parseStartOptions({"velmiro"})).factoryFonts.isEmpty());
}

// The XDG Base Directory rules: a relative value of a base folder variable is ignored and the
// default used. The start (its early look for a first start, then the platform) goes on with
// the folders under the home, and never makes a folder under the working folder.
TEST(StartFolders, RelativeXdgFoldersAreIgnoredAndTheDefaultsUsed)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString home = dir.path() + "/home", work = dir.path() + "/work";
    ASSERT_TRUE(QDir().mkpath(home + "/Papiers"));
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(QDir().mkpath(home + "/.config"));
    QFile userDirs(home + "/.config/user-dirs.dirs");
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    userDirs.close();
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    ScopedEnv homeVar("HOME", home);
    ScopedEnv data("XDG_DATA_HOME", "data");
    ScopedEnv config("XDG_CONFIG_HOME", "./config");
    ScopedEnv cache("XDG_CACHE_HOME", "cache/");
    ScopedEnv appDir("VELMIRO_APPDIR", nullptr);
    ScopedEnv factory("VELMIRO_FACTORY", QStringLiteral(VELMIRO_FACTORY_DIR));

    const platform::StartOptions options = platform::parseStartOptions({"velmiro"});
    const platform::FirstStartFonts fonts = platform::firstStartFontFolders(options);
    EXPECT_FALSE(fonts.factoryFonts.isEmpty());
    EXPECT_TRUE(fonts.systemDirs.contains(home + "/.local/share/fonts")) << fonts.systemDirs.join(' ').toStdString();
    testsupport::FakeDialogs dialogs;
    const auto p = platform::openRealPlatform(options, dialogs);
    QDir::setCurrent(workingFolder);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.value(0).text.toStdString();
    EXPECT_EQ(p->paths->appDir(), home + "/.local/share/velmiro/");
    EXPECT_EQ(p->paths->configDir(), home + "/.config/velmiro/");
    EXPECT_EQ(p->paths->cacheDir(), home + "/.cache/velmiro/");
    EXPECT_EQ(p->desktop->userAutostartDir(), home + "/.config/autostart");
    EXPECT_EQ(p->desktop->applicationsDir(), home + "/.local/share/applications");
    EXPECT_EQ(p->desktop->documentsDir(), home + "/Papiers");
    EXPECT_TRUE(QDir(work).isEmpty());
}

// What the rules tell programs to ignore is taken out of the environment, so that the toolkit
// (its trash and file dialogs) and the programs started from Velmiro take the defaults too;
// full paths stay as they are.
TEST(StartFolders, RelativeXdgValuesLeaveTheEnvironment)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    ScopedEnv homeVar("HOME", dir.path());
    ScopedEnv data("XDG_DATA_HOME", "data");
    ScopedEnv config("XDG_CONFIG_HOME", dir.path() + "/config");
    ScopedEnv cache("XDG_CACHE_HOME", "~/.cache");
    ScopedEnv state("XDG_STATE_HOME", "state");
    ScopedEnv dataDirs("XDG_DATA_DIRS", "/usr/share:share:/opt/share");
    ScopedEnv configDirs("XDG_CONFIG_DIRS", "etc/xdg");
    platform::ignoreRelativeXdgFolders();
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_DATA_HOME"));
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), dir.path() + "/config");
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CACHE_HOME"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_STATE_HOME"));
    EXPECT_EQ(qEnvironmentVariable("XDG_DATA_DIRS"), "/usr/share:/opt/share");
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_DIRS"));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), dir.path() + "/.local/share");
}

TEST(StartOptions, TheToolkitsOptionsArePassedOverAndAFolderOptionNeedsAFolder)
{
    // Read before the toolkit takes out its own options, with their values.
    const auto toolkit = platform::parseStartOptions({"velmiro", "-platform", "offscreen", "--style", "fusion",
                                                      "-reverse", "-qwindowgeometry=100x100", "--abandon"});
    EXPECT_TRUE(toolkit.unknown.isEmpty()) << toolkit.unknown.join(' ').toStdString();
    EXPECT_TRUE(toolkit.abandon);
    EXPECT_TRUE(toolkit.invalid.isEmpty());
    EXPECT_EQ(platform::parseStartOptions({"velmiro", "--bogus", "-platform", "xcb"}).unknown, QStringList{"--bogus"});

    ScopedEnv appDir("VELMIRO_APPDIR", nullptr);
    struct Case {
        QStringList arguments;
        const char *message;  // empty: accepted
    };
    const Case cases[] = {
        {{"velmiro", "--appdir", ""}, "--appdir needs a folder"},
        {{"velmiro", "--appdir="}, "--appdir needs a folder"},
        {{"velmiro", "--appdir"}, "--appdir needs a folder"},
        {{"velmiro", "--factory", ""}, "--factory needs a folder"},
        {{"velmiro", "--appdir", "/tmp/a"}, ""},
        {{"velmiro", "--appdir=/tmp/a"}, ""},
    };
    for (const Case &c : cases) {
        const auto o = platform::parseStartOptions(c.arguments);
        if (*c.message)
            EXPECT_TRUE(o.invalid.startsWith(QLatin1String(c.message))) << c.arguments.join(' ').toStdString();
        else
            EXPECT_TRUE(o.invalid.isEmpty()) << o.invalid.toStdString();
        EXPECT_TRUE(o.unknown.isEmpty());
    }
}

// Why a folder cannot be the program folder, asked as the user "nobody" when the tests run as
// root (whom no folder's modes keep out).
QString programFolderProblemAsUser(const QString &folder)
{
    if (geteuid() != 0)
        return platform::programFolderProblem(folder);
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        const QByteArray why = platform::programFolderProblem(folder).toUtf8();
        const bool written = write(fds[1], why.constData(), std::size_t(why.size())) == why.size();
        _exit(written ? 0 : 4);
    }
    ::close(fds[1]);
    QByteArray answer;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child failed");
    return QString::fromUtf8(answer);
}

// A program folder that exists but cannot be written used to be refused with the answer of
// the lock file's creation ("No such file or directory" in /proc), which misled.
TEST(StartFolders, AnUnusableProgramFolderIsNamedForWhatItIs)
{
    QTemporaryDir dir;
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);  // reachable by the user below
    const QString writable = dir.path() + "/mine";
    const QString readOnly = dir.path() + "/read-only";
    const QString file = dir.path() + "/a-file";
    ASSERT_TRUE(QDir().mkpath(writable));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(platform::programFolderProblem(writable), QString());
    EXPECT_EQ(platform::programFolderProblem(dir.path() + "/not-yet"), QString());  // made at the start
    EXPECT_TRUE(platform::programFolderProblem(file).contains("it is a file, not a folder"));
    const QString proc = platform::programFolderProblem("/proc");
    EXPECT_TRUE(proc.contains("kernel's proc file system")) << proc.toStdString();
    const QString ro = programFolderProblemAsUser(readOnly);
    EXPECT_TRUE(ro.contains("the folder is read-only for you")) << ro.toStdString();
    EXPECT_TRUE(ro.contains(readOnly)) << ro.toStdString();
    EXPECT_FALSE(ro.contains("No such file")) << ro.toStdString();

    // The start reports it in a message box and goes no further.
    testsupport::ensureQtApp();
    ScopedEnv factory("VELMIRO_FACTORY", QStringLiteral(VELMIRO_FACTORY_DIR));
    for (const QString &folder : {QStringLiteral("/proc"), file}) {
        testsupport::FakeDialogs dialogs;
        const auto p =
            platform::openRealPlatform(platform::parseStartOptions({"velmiro", "--appdir", folder}), dialogs);
        EXPECT_EQ(p, nullptr) << folder.toStdString();
        ASSERT_EQ(dialogs.shown.size(), 1) << folder.toStdString();
        EXPECT_EQ(dialogs.shown[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(dialogs.shown[0].text, platform::programFolderProblem(folder));
    }
    chmod(QFile::encodeName(readOnly).constData(), 0755);
}

TEST(QtMessages, TheToolkitsWarningsReachTheTerminalOnlyWhenVerbose)
{
    QStringList shown;
    const auto sink = [&shown](const QString &line) { shown << line; };
    platform::filterQtMessages(false, sink);
    qDebug("debug note");
    qInfo("info note");
    qWarning("PulseAudioService: pa_context_connect() failed");
    qCritical("a critical fault");
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.value(0).contains("a critical fault"));

    shown.clear();
    platform::filterQtMessages(true, sink);
    qInfo("info note");
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.value(1).contains("XDG_RUNTIME_DIR"));
    qInstallMessageHandler(nullptr);
}

// The kernel's figures as /proc gives them (proc(5)): MemAvailable in kB of 1024 bytes, the
// uptime as seconds with two decimals; anything else is no figure.
TEST(SystemFigures, MemoryAndUptimeFromProc)
{
    struct Memory {
        const char *text;
        qint64 bytes;
    };
    const Memory memory[] = {
        {"MemTotal:       16303412 kB\nMemFree:         1024 kB\nMemAvailable:    8151706 kB\nBuffers: 1 kB\n",
         8151706ll * 1024},
        {"MemAvailable: 0 kB", 0},
        {"MemTotal:       16303412 kB\nMemFree:         1024 kB\n", -1},  // kernels before 3.14
        {"MemAvailable:    -5 kB\n", -1},
        {"MemAvailable:    99999999999999999999 kB\n", -1},
        {"MemAvailable:    12 MB\n", -1},
        {"", -1},
    };
    for (const Memory &m : memory)
        EXPECT_EQ(platform::ParseMemAvailableBytes(m.text), m.bytes) << m.text;

    struct Uptime {
        const char *text;
        qint64 ms;
    };
    const Uptime uptime[] = {
        {"350735.47 234388.90\n", 350735470},
        {"0.00 0.00\n", 0},
        {"12.5", 12500},
        {"-3.00 1.00\n", -1},
        {"nan 1.0\n", -1},
        {"1e300 1\n", -1},
        {"", -1},
        {"abc", -1},
    };
    for (const Uptime &u : uptime)
        EXPECT_EQ(platform::ParseUptimeMs(u.text), u.ms) << u.text;
}

// The processor's lines of /proc/cpuinfo as an x86 kernel writes them (first block only).
TEST(SystemFigures, ProcessorNameAndIdentifierComeFromTheFirstProcessor)
{
    const QByteArray cpuinfo = "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 142\n"
                               "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\nstepping\t: 10\n\n"
                               "processor\t: 1\nmodel name\t: Other\n";
    EXPECT_EQ(platform::ParseCpuModelName(cpuinfo), QLatin1String("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"));
    EXPECT_EQ(platform::ParseCpuIdentifier(cpuinfo), QLatin1String("GenuineIntel Family 6 Model 142 Stepping 10"));
    // An ARM kernel names no model and no family: nothing is made up.
    const QByteArray arm = "processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n";
    EXPECT_TRUE(platform::ParseCpuModelName(arm).isEmpty());
    EXPECT_TRUE(platform::ParseCpuIdentifier(arm).isEmpty());
    EXPECT_TRUE(platform::ParseCpuIdentifier("vendor_id : X\ncpu family : 99999\nmodel : 1\nstepping : 1\n").isEmpty());
}

// The read on its own thread leaves the system's configuration current, with the system's fonts
// in it, for the window's first font; waiting again, or ending without a wait, is harmless.
TEST(StartFonts, TheFontConfigurationReadLeavesTheSystemsFontsKnown)
{
    {
        platform::FontConfigurationRead read;
        read.wait();
        read.wait();
        FcConfig *config = FcConfigGetCurrent();
        ASSERT_NE(config, nullptr);
        const FcFontSet *fonts = FcConfigGetFonts(config, FcSetSystem);
        ASSERT_NE(fonts, nullptr);
        EXPECT_GT(fonts->nfont, 0);
    }
    platform::FontConfigurationRead notWaitedFor;
}
