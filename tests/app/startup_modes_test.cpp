// The program entry's part before the window: the start-up modes with their dialogs and
// restores, and one instance per program folder.
#include "app/core/ini_file.h"
#include "app/single_instance.h"
#include "app/startup_modes.h"
#include "platform/platform_options.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using testsupport::FakePlatform;

namespace {

const QDate kToday(2009, 3, 1);

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The factory copies a first run makes.
void makeBackups(FakePlatform &p)
{
    for (const char *name : {"Scheme601.TXT", "DIARY.TXT", "CONTACTS.TXT", "QUOTES.DAT", "SCHEMES.INI",
                             "Memorised Locations.TXT", "User Defined.TXT"})
        write(p.file(QStringLiteral("Backups/Data/") + name), QByteArray("factory ") + name);
    write(p.file("Backups/INI/VL600.INI"), "[Settings]\r\nTimes VL Used: =0\r\n");
}

}  // namespace

TEST(StartupModes, OnlyTheFirstModeInOrderActs)
{
    testsupport::ensureQtApp();
    struct Case {
        app::StartupModes modes;
        const char *firstWords;
    };
    app::StartupModes all{true, true, true, true, true};
    app::StartupModes fromDiagnostic{false, true, true, true, true};
    app::StartupModes fromFactory{false, false, true, true, true};
    app::StartupModes fromLocations{false, false, false, true, true};
    app::StartupModes abandonOnly{false, false, false, false, true};
    app::StartupModes shiftHeld{true, false, false, false, false, true, false};
    app::StartupModes altHeld{false, false, false, false, true, false, true};
    const Case cases[] = {
        {all, "Velmiro has not been loaded as --disable-autostart was given!\r\rClick the Yes button to prevent "
              "Run At Startup or No to return to the desktop!"},
        {fromDiagnostic, "Are you sure you want to run Velmiro in diagnostic mode?"},
        {fromFactory, "Are you sure you want to restore the default settings?"},
        {fromLocations, "Are you sure you want to restore your locations?"},
        {abandonOnly, "Velmiro has not been loaded as --abandon was given!\r\rClick the OK button to return to "
                      "your desktop!"},
        {shiftHeld, "Velmiro has not been loaded as the left SHIFT key was depressed!\r\rClick the Yes button to "
                    "prevent Run At Startup or No to return to the desktop!"},
        {altHeld, "Velmiro has not been loaded as the left ALT key was depressed!\r\rClick the OK button to return "
                  "to your desktop!"},
    };
    for (const Case &c : cases) {
        FakePlatform p;
        p.dialogs->answers = {platform::BtnNo};
        EXPECT_TRUE(app::RunStartupMode(p.get(), c.modes, kToday));
        ASSERT_EQ(p.dialogs->shown.size(), 1) << c.firstWords;
        EXPECT_TRUE(p.dialogs->shown[0].text.startsWith(QLatin1String(c.firstWords))) << c.firstWords;
    }
    FakePlatform none;
    EXPECT_FALSE(app::RunStartupMode(none.get(), {}, kToday));
    EXPECT_TRUE(none.dialogs->shown.isEmpty());
}

TEST(StartupModes, OptionsAndHeldKeys)
{
    FakePlatform p;
    platform::StartOptions o = platform::parseStartOptions({"velmiro", "--restore-locations"});
    app::StartupModes m = app::ModesFrom(o, *p.keyboard);
    EXPECT_TRUE(m.restoreLocations);
    EXPECT_FALSE(m.abandon || m.factorySettings || m.disableAutostart || m.diagnosticStart);
    p.keyboard->alt = true;
    p.keyboard->shift = true;
    m = app::ModesFrom(o, *p.keyboard);
    EXPECT_TRUE(m.abandon);
    EXPECT_TRUE(m.disableAutostart);
    EXPECT_TRUE(m.abandonByKey);
    EXPECT_TRUE(m.disableAutostartByKey);
    // With the option given, its question names the option even while the key is held.
    o = platform::parseStartOptions({"velmiro", "--abandon", "--disable-autostart"});
    m = app::ModesFrom(o, *p.keyboard);
    EXPECT_FALSE(m.abandonByKey);
    EXPECT_FALSE(m.disableAutostartByKey);
}

TEST(StartupModes, AutostartModes)
{
    {
        FakePlatform p;
        p.autostart->permanent = true;
        EXPECT_TRUE(app::RunStartupMode(p.get(), {true, false, false, false, false}, kToday));
        EXPECT_FALSE(p.autostart->permanent);
        ASSERT_EQ(p.dialogs->shown.size(), 2);
        EXPECT_EQ(p.dialogs->shown[1].text, "Run at Startup function now disabled!\r\rVelmiro will no longer start "
                                           "automatically each time you log in.");
    }
    {
        FakePlatform p;
        EXPECT_TRUE(app::RunStartupMode(p.get(), {false, true, false, false, false}, kToday));
        EXPECT_TRUE(p.autostart->runOnce);
        ASSERT_EQ(p.dialogs->shown.size(), 2);
        EXPECT_EQ(p.dialogs->shown[0].text, "Are you sure you want to run Velmiro in diagnostic mode?\r\rN.B. The "
                                           "next time you log in, Velmiro will load at once!");
        EXPECT_EQ(p.dialogs->shown[1].text, "Diagnostic setting activated!\rClick Ok and then log out and in again "
                                           "and Velmiro will load at once.");
    }
}

TEST(StartupModes, FactoryRestoreKeepsADatedCopyOfWhatItReplaces)
{
    FakePlatform p;
    makeBackups(p);
    write(p.file("Data/Scheme601.TXT"), "my events");
    write(p.file("Data/DIARY.TXT"), "my diary");
    const QByteArray settings = testsupport::FileBytes(p.file("VL600.INI"));
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, true, false, false}, kToday));

    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Scheme601.TXT")), "factory Scheme601.TXT");
    EXPECT_EQ(testsupport::FileBytes(p.file("VL600.INI")), "[Settings]\r\nTimes VL Used: =0\r\n");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data Copy/01_03_2009/Data/Scheme601.TXT")), "my events");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data Copy/01_03_2009/Data/DIARY.TXT")), "my diary");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data Copy/01_03_2009/INI/VL600.INI")), settings);
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_EQ(p.dialogs->shown[0].caption, "Velmiro Factory Settings");
    const QString closing = p.dialogs->shown[1].text;
    EXPECT_TRUE(closing.startsWith("All factory settings restored! Velmiro will now close down. \rClick Ok and then "
                                   "start Velmiro again."));
    EXPECT_TRUE(closing.contains(QDir::toNativeSeparators(p.file("Data Copy/01_03_2009"))));
}

// The stops for a missing program file send the user to the factory-settings start: it must
// bring the file back from the installed factory tree and leave the user's own files alone.
TEST(StartupModes, FactoryRestoreFillsInMissingProgramFilesFromTheFactoryTree)
{
    FakePlatform p;
    makeBackups(p);
    const QString factory = p.get().paths->factoryDir();
    for (const char *gone : {"Data/Mx_Caps4.lyr", "Windows/FONTS/BROADWAY.TTF", "Backgrounds/Lunar Surface.JPG"}) {
        ASSERT_TRUE(QFile::remove(p.file(gone))) << gone;
    }
    write(p.file("Data/TimeZones.TXT"), "my own zones");
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, true, false, false}, kToday));
    for (const char *back : {"Data/Mx_Caps4.lyr", "Windows/FONTS/BROADWAY.TTF", "Backgrounds/Lunar Surface.JPG"}) {
        const QByteArray bytes = testsupport::FileBytes(p.file(back));
        EXPECT_FALSE(bytes.isEmpty()) << back;
        EXPECT_EQ(bytes, testsupport::FileBytes(factory + back)) << back;
    }
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/TimeZones.TXT")), "my own zones");
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_TRUE(p.dialogs->shown[1].text.startsWith("All factory settings restored!"));
}

TEST(StartupModes, ARestoreWithoutFactoryCopiesReportsWhatFailed)
{
    FakePlatform p;  // no first run yet: nothing under Backups
    const QByteArray events = testsupport::FileBytes(p.file("Data/Scheme601.TXT"));
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, true, false, false}, kToday));
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_FALSE(p.dialogs->shown[1].text.contains("restored!"));
    EXPECT_TRUE(p.dialogs->shown[1].text.contains("could not be restored"));
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Scheme601.TXT")), events);
}

TEST(StartupModes, LocationRestore)
{
    FakePlatform p;
    makeBackups(p);
    write(p.file("Data/Memorised Locations.TXT"), "mine");
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, false, true, false}, kToday));
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Memorised Locations.TXT")), "factory Memorised Locations.TXT");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/User Defined.TXT")), "factory User Defined.TXT");
    app::IniFile vl600, schemes;
    vl600.load(p.file("VL600.INI"));
    schemes.load(p.file("Data/SCHEMES.INI"));
    EXPECT_EQ(vl600.readInteger("Settings", "Location Code: ", -1), 0);
    EXPECT_EQ(vl600.readInteger("Settings", "Continent: ", -1), 10);
    EXPECT_EQ(vl600.readInteger("Settings", "Mem Location: ", -1), 1);
    EXPECT_EQ(vl600.readInteger("Settings", "Mem Continent: ", -1), 10);
    EXPECT_EQ(schemes.readInteger("Location", "Location Code: ", -1), 1);
    EXPECT_EQ(schemes.readInteger("Location", "Continent: ", -1), 10);
    EXPECT_EQ(schemes.readInteger("Location", "Mem Location: ", -1), 2);
    EXPECT_EQ(schemes.readInteger("Location", "Mem Continent: ", -1), 10);
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_EQ(p.dialogs->shown[1].text, "All location settings restored! Velmiro will now close down. \rClick Ok and "
                                        "then start Velmiro again.");
}

TEST(SingleInstance, ASecondStartAsksTheFirstToShowItself)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    app::SingleInstance first(dir.path());
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(app::SingleInstance(dir.path()).acquire());

    // The later start blocks on its socket: it runs beside the first's event loop.
    auto ask = [&dir] {
        std::atomic<int> answer{-1};
        std::thread later([&] { answer = app::SingleInstance::askRunningToShow(dir.path(), 3000) ? 1 : 0; });
        testsupport::waitFor([&] { return answer >= 0; }, 5000);
        later.join();
        return answer.load();
    };
    int shows = 0;
    bool starting = true;
    first.onShowRequest = [&] {
        if (starting)
            return false;
        ++shows;
        return true;
    };
    EXPECT_EQ(ask(), 0);  // still inside its start-up: the later start shows the warning
    EXPECT_EQ(shows, 0);
    starting = false;
    EXPECT_EQ(ask(), 1);
    EXPECT_EQ(shows, 1);
}

TEST(SingleInstance, TheLockHelperLeftByAKilledStartGoesOnceTheLockIsHeld)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString helper = dir.filePath("velmiro.lock.rmlock");
    QFile left(helper);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    app::SingleInstance instance(dir.path());
    ASSERT_TRUE(instance.acquire());
    EXPECT_FALSE(QFileInfo::exists(helper));
}

TEST(SingleInstance, NoRunningInstanceAnswersNothing)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    EXPECT_FALSE(app::SingleInstance::askRunningToShow(dir.path(), 200));
    EXPECT_EQ(app::AlreadyRunningText(),
              "Velmiro is already running in your TaskBar!\r\rClick the Velmiro icon in your TaskBar.");
}
