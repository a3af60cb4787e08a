// The program entry's part before the window: the start-up modes with their dialogs and
// restores, and the claim and seed of the program folder.
#include "app/startup_modes.h"
#include "base/ini_file.h"
#include "base/steps.h"
#include "platform/platform_options.h"
#include "support/fake_platform.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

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

const char *const kFactoryDataFiles[] = {"Scheme601.TXT",   "DIARY.TXT",   "CONTACTS.TXT",
                                         "QUOTES.DAT",      "SCHEMES.INI", "Memorised Locations.TXT",
                                         "User Defined.TXT"};

// The factory copies a first run makes in the program folder.
void makeBackups(FakePlatform &p)
{
    for (const char *name : kFactoryDataFiles)
        write(p.file(QStringLiteral("Backups/Data/") + name), QByteArray("factory ") + name);
    write(p.file("Backups/INI/VL600.INI"), "[Settings]\r\nTimes VL Used: =0\r\n");
}

// An installed factory tree holding the same files, made the platform's factory tree.
void makeFactoryTree(FakePlatform &p, const QTemporaryDir &tree)
{
    for (const char *name : kFactoryDataFiles)
        write(tree.filePath(QStringLiteral("Data/") + name), QByteArray("factory ") + name);
    write(tree.filePath("VL600.INI"), "[Settings]\r\nTimes VL Used: =0\r\n");
    p.paths->setFactoryDir(tree.path() + "/");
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
    // Every start sets the relaunch guard to "0"; a mode's start ends with its mode.
    for (const Case &c : cases) {
        FakePlatform p;
        ASSERT_TRUE(p.setMachineValue("VISTA", "1"));
        p.dialogs->answers = {platform::BtnNo};
        EXPECT_TRUE(app::RunStartupMode(p.get(), c.modes, kToday));
        ASSERT_EQ(p.dialogs->shown.size(), 1) << c.firstWords;
        EXPECT_TRUE(p.dialogs->shown[0].text.startsWith(QLatin1String(c.firstWords))) << c.firstWords;
        EXPECT_EQ(p.machineValue("VISTA"), "0") << c.firstWords;
    }
    // A start without a mode sets it with its count of starts, after its window's first paint.
    FakePlatform none;
    ASSERT_TRUE(none.setMachineValue("VISTA", "1"));
    EXPECT_FALSE(app::RunStartupMode(none.get(), {}, kToday));
    EXPECT_TRUE(none.dialogs->shown.isEmpty());
    EXPECT_EQ(none.machineValue("VISTA"), "1");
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

// The start-up keys are one look at the keyboard: a key let go between looks would mix two
// moments, and each look is a question to the display.
TEST(StartupModes, TheKeysAreReadAtOneMoment)
{
    struct Keyboard : platform::Keyboard {
        mutable int looks = 0;
        bool ctrlDown() const override { return ++looks, false; }
        bool shiftDown() const override { return ++looks, true; }
        bool altDown() const override { return ++looks, false; }
        Held held() const override { return ++looks, Held{true, false, true}; }
    } keyboard;
    const app::StartupModes m = app::ModesFrom(platform::parseStartOptions({"velmiro"}), keyboard);
    EXPECT_EQ(keyboard.looks, 1);
    EXPECT_TRUE(m.factorySettings);
    EXPECT_TRUE(m.abandon);
    EXPECT_FALSE(m.disableAutostart);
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
    QTemporaryDir tree;
    makeFactoryTree(p, tree);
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

// The closing message says what the restore kept, and only that: a file the factory copy would
// replace with the same bytes is not replaced, so nothing of it is kept and nothing is claimed.
TEST(StartupModes, TheFactoryRestoreNamesTheFilesItKeptAndNoOthers)
{
    struct Case {
        const char *what;
        QList<QPair<const char *, QByteArray>> changed;  // files of the folder as installed, changed
        QStringList kept;                                // what the message names, relative
    };
    const Case cases[] = {
        {"a folder as installed", {}, {}},
        {"a diary of the user's", {{"Data/DIARY.TXT", "my diary"}}, {"Data/DIARY.TXT"}},
        {"settings of the user's", {{"VL600.INI", "[Settings]\r\nTimes VL Used: =9\r\n"}}, {"VL600.INI"}},
        {"both",
         {{"Data/CONTACTS.TXT", "my contacts"}, {"VL2002.INI", "[Mine]\r\n"}},
         {"Data/CONTACTS.TXT", "VL2002.INI"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform p;  // a copy of the installed tree, which is the platform's factory tree
        for (const auto &[file, bytes] : c.changed)
            write(p.file(QLatin1String(file)), bytes);
        EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, true, false, false}, kToday));
        ASSERT_EQ(p.dialogs->shown.size(), 2);
        const QString closing = p.dialogs->shown[1].text;
        EXPECT_TRUE(closing.startsWith("All factory settings restored!")) << closing.toStdString();
        const QString keptIn = QDir::toNativeSeparators(p.file("Data Copy/01_03_2009"));
        if (c.kept.isEmpty()) {
            EXPECT_FALSE(closing.contains("kept")) << closing.toStdString();
            EXPECT_TRUE(testsupport::EverythingUnder(p.file("Data Copy")).empty());
            continue;
        }
        QStringList named;
        for (const QString &file : c.kept)
            named << QDir::toNativeSeparators(file);
        EXPECT_TRUE(closing.endsWith("\r\rThe files that were replaced (" + named.join(", ") +
                                     ") have been kept in:\r" + keptIn))
            << closing.toStdString();
        for (const auto &[file, bytes] : c.changed) {
            const QString relative = QLatin1String(file);
            const QString copy = relative.startsWith("Data/") ? "Data Copy/01_03_2009/" + relative
                                                              : "Data Copy/01_03_2009/INI/" + relative;
            EXPECT_EQ(testsupport::FileBytes(p.file(copy)), bytes) << file;
        }
    }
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
    FakePlatform p;  // no first run yet: nothing under Backups, and no factory tree installed
    p.paths->setFactoryDir(QString());
    const QByteArray events = testsupport::FileBytes(p.file("Data/Scheme601.TXT"));
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, true, false, false}, kToday));
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_FALSE(p.dialogs->shown[1].text.contains("restored!"));
    EXPECT_TRUE(p.dialogs->shown[1].text.contains("could not be restored"));
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Scheme601.TXT")), events);
}

TEST(StartupModes, FactoryRestoreTakesTheInstalledTreeOverDamagedCopies)
{
    FakePlatform p;
    QTemporaryDir tree;
    makeFactoryTree(p, tree);
    // Copies in the program folder that a damaged start made.
    write(p.file("Backups/INI/VL600.INI"), QByteArray("\x00\x01garbage", 9));
    write(p.file("Backups/Data/Scheme601.TXT"), "");
    write(p.file("VL600.INI"), QByteArray("\x00\x01garbage", 9));
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, true, false, false}, kToday));
    EXPECT_EQ(testsupport::FileBytes(p.file("VL600.INI")), "[Settings]\r\nTimes VL Used: =0\r\n");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Scheme601.TXT")), "factory Scheme601.TXT");
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_TRUE(p.dialogs->shown[1].text.startsWith("All factory settings restored!"));
}

TEST(StartupModes, LocationRestore)
{
    FakePlatform p;
    makeBackups(p);
    write(p.file("Data/Memorised Locations.TXT"), "mine");
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, false, true, false}, kToday));
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Memorised Locations.TXT")), "factory Memorised Locations.TXT");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/User Defined.TXT")), "factory User Defined.TXT");
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_EQ(p.dialogs->shown[1].text, "All location settings restored! Velmiro will now close down. \rClick Ok and "
                                        "then start Velmiro again.");
}

// A program folder whose kept factory copies were lost (or a folder laid by hand from the
// installation) gets the places back from the installed tree: the step a damaged favourites
// file is told with works there too. Once it restored nothing and the next start stopped.
TEST(StartupModes, LocationRestoreWithoutTheKeptCopiesTakesTheInstalledOnes)
{
    FakePlatform p;
    QTemporaryDir tree;
    makeFactoryTree(p, tree);
    write(p.file("VL600.INI"), "[Settings]\r\nTimes VL Used: =4\r\n");
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, false, true, false}, kToday));
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Memorised Locations.TXT")), "factory Memorised Locations.TXT");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/User Defined.TXT")), "factory User Defined.TXT");
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_TRUE(p.dialogs->shown[1].text.startsWith("All location settings restored!"))
        << p.dialogs->shown[1].text.toStdString();
}

// The step a damaged favourites file is told with restores the locations: a kept copy that is
// damaged too (junk, here) is not what it puts back, the installed one is. Without an installed
// one, a damaged kept copy restores nothing at all, the favourites' home keys with it.
TEST(StartupModes, LocationRestoreNeverPutsBackADamagedKeptCopy)
{
    FakePlatform p;
    makeBackups(p);
    QTemporaryDir noTree;
    p.paths->setFactoryDir(noTree.path() + "/");
    const QByteArray junk("\x01\x02\xff\x00junk", 8);
    write(p.file("Backups/Data/Memorised Locations.TXT"), junk);
    write(p.file("Data/Memorised Locations.TXT"), "mine\r\n");
    write(p.file("Data/User Defined.TXT"), "my own\r\n");
    write(p.file("VL600.INI"), "[Settings]\r\nTimes VL Used: =4\r\n");
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, false, true, false}, kToday));
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Memorised Locations.TXT")), "mine\r\n");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/User Defined.TXT")), "my own\r\n");
    EXPECT_EQ(testsupport::FileBytes(p.file("VL600.INI")), "[Settings]\r\nTimes VL Used: =4\r\n");
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_TRUE(p.dialogs->shown[1].text.contains(p.file("Backups/Data/Memorised Locations.TXT")))
        << p.dialogs->shown[1].text.toStdString();

    QTemporaryDir tree;
    makeFactoryTree(p, tree);
    p.dialogs->shown.clear();
    EXPECT_TRUE(app::RunStartupMode(p.get(), {false, false, false, true, false}, kToday));
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/Memorised Locations.TXT")), "factory Memorised Locations.TXT");
    EXPECT_EQ(testsupport::FileBytes(p.file("Data/User Defined.TXT")), "factory User Defined.TXT");
    ASSERT_EQ(p.dialogs->shown.size(), 2);
    EXPECT_TRUE(p.dialogs->shown[1].text.startsWith("All location settings restored!"))
        << p.dialogs->shown[1].text.toStdString();
}

// The restored favourites' home is the home of the next start: the location keys of both
// settings files point at it (London, the third of the factory favourites), not at the entry
// before it.
TEST(StartupModes, LocationRestoreBringsTheFactoryHomeBackOnTheNextStart)
{
    testsupport::FormFixture f{false};
    FakePlatform &p = *f.fake;
    const QString factory = f->Platform().paths->factoryDir();
    QDir().mkpath(p.file("Backups/Data"));
    for (const char *name : {"Memorised Locations.TXT", "User Defined.TXT"})
        ASSERT_TRUE(QFile::copy(factory + "Data/" + name, p.file(QStringLiteral("Backups/Data/") + name)));
    write(p.file("Data/Memorised Locations.TXT"), "mine");
    EXPECT_TRUE(app::RunStartupMode(f->Platform(), {false, false, false, true, false}, kToday));
    for (const auto &[file, section] :
         {std::pair{"VL600.INI", "Settings"}, std::pair{"Data/SCHEMES.INI", "Location"}}) {
        base::IniFile ini;
        ini.load(p.file(file));
        EXPECT_EQ(ini.readInteger(section, "Location Code: ", -1), 2) << file;
        EXPECT_EQ(ini.readInteger(section, "Continent: ", -1), 10) << file;
        EXPECT_EQ(ini.readInteger(section, "Mem Location: ", -1), 3) << file;
        EXPECT_EQ(ini.readInteger(section, "Mem Continent: ", -1), 10) << file;
    }
    f->FormCreate(f.form.get());
    EXPECT_EQ(f->Home.HomeRecord.City, "London");
    EXPECT_EQ(f->CurrentCity.City, "London");
    EXPECT_DOUBLE_EQ(f->Home.HomeTimeZone, 0.0);
    EXPECT_TRUE(f->HomeLineText.startsWith("London, United Kingdom [")) << f->HomeLineText.toStdString();
}

TEST(ProgramFolder, TheFolderIsClaimedBeforeItIsSeeded)
{
    using platform::InstanceClaim;
    struct Case {
        InstanceClaim claim;
        bool runningShows;
        int exitCode;
        bool seeded;
        const char *message;  // start of the one message shown, or "" for none
    };
    const Case cases[] = {
        {InstanceClaim::Acquired, false, -1, true, ""},
        // A later start: the running one shows itself, or the warning is shown; nothing is
        // written either way.
        {InstanceClaim::HeldByRunning, true, 0, false, ""},
        {InstanceClaim::HeldByRunning, false, 0, false, "Velmiro is already running!"},
        {InstanceClaim::FolderNotWritable, false, 1, false, "Velmiro cannot write to its folder"},
    };
    for (const Case &c : cases) {
        FakePlatform p(false);  // an empty program folder: a first start
        p.instance->answer = c.claim;
        p.instance->runningShows = c.runningShows;
        p.instance->error = QStringLiteral("Velmiro cannot write to its folder\r") + p.appDir();
        EXPECT_EQ(app::ClaimAndSeedProgramFolder(p.get()), c.exitCode);
        EXPECT_EQ(p.instance->claims, 1);
        EXPECT_EQ(QFileInfo(p.file("VL600.INI")).isFile(), c.seeded);
        if (*c.message) {
            ASSERT_EQ(p.dialogs->shown.size(), 1) << c.message;
            EXPECT_TRUE(p.dialogs->shown[0].text.startsWith(QLatin1String(c.message)));
        } else {
            EXPECT_TRUE(p.dialogs->shown.isEmpty());
        }
    }
}

// A restore asked for while Velmiro runs on the folder would be written over as the running one
// ends: the start says so, with the command to run once it is closed, and ends with a failure.
TEST(ProgramFolder, ARestoreWhileVelmiroRunsOnTheFolderIsRefusedSayingSo)
{
    for (const bool factory : {true, false}) {
        FakePlatform p;
        p.instance->answer = platform::InstanceClaim::HeldByRunning;
        p.instance->runningShows = true;
        app::StartupModes modes;
        (factory ? modes.factorySettings : modes.restoreLocations) = true;
        const QString option = factory ? "--factory-settings" : "--restore-locations";
        EXPECT_EQ(app::ClaimAndSeedProgramFolder(p.get(), nullptr, modes), 1) << option.toStdString();
        ASSERT_EQ(p.dialogs->shown.size(), 1) << option.toStdString();
        const QString &text = p.dialogs->shown[0].text;
        EXPECT_TRUE(text.contains("not restored")) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(QDir::cleanPath(p.appDir())))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(base::VelmiroCommand(option))) << text.toStdString();
        EXPECT_EQ(p.instance->showAsks, 0);
    }
}

TEST(ProgramFolder, AFolderThatCannotBeSeededIsReported)
{
    FakePlatform p(false);
    p.paths->setFactoryDir(QString());  // nothing installed to seed from
    EXPECT_EQ(app::ClaimAndSeedProgramFolder(p.get()), 1);
    ASSERT_EQ(p.dialogs->shown.size(), 1);
    EXPECT_EQ(p.dialogs->shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(p.dialogs->shown[0].text.contains(QDir::toNativeSeparators(p.appDir())));
}

// With a copy after the window, the start goes on while the window's files are copied and waits
// for them before it reads its settings; one that cannot be copied is reported as a folder that
// cannot be seeded.
TEST(ProgramFolder, TheWindowsFilesAreWaitedForAndAFailedCopyIsReported)
{
    for (const bool readable : {true, false}) {
        FakePlatform p(false);
        QTemporaryDir tree;
        makeFactoryTree(p, tree);
        if (!readable) {
            ASSERT_TRUE(testsupport::MakeUnreadable(tree.path() + "/VL600.INI"));
        }
        testsupport::ScopedNoFileOverride asAUser;
        std::unique_ptr<platform::SeedRest> rest;
        ASSERT_EQ(app::ClaimAndSeedProgramFolder(p.get(), &rest), -1);
        ASSERT_TRUE(rest);
        EXPECT_EQ(app::AwaitSeedForWindow(p.get(), rest.get()), readable ? -1 : 1);
        EXPECT_EQ(QFileInfo(p.file("VL600.INI")).isFile(), readable);
        if (readable) {
            EXPECT_TRUE(p.dialogs->shown.isEmpty());
            continue;
        }
        ASSERT_EQ(p.dialogs->shown.size(), 1);
        EXPECT_EQ(p.dialogs->shown[0].kind, platform::MsgKind::Error);
        EXPECT_TRUE(p.dialogs->shown[0].text.startsWith(QLatin1String("Could not copy ")));
        EXPECT_TRUE(p.dialogs->shown[0].text.contains(QLatin1String("VL600.INI")));
    }
    // Without a seed under way there is nothing to wait for.
    FakePlatform p;
    EXPECT_EQ(app::AwaitSeedForWindow(p.get(), nullptr), -1);
    EXPECT_TRUE(p.dialogs->shown.isEmpty());
}

TEST(ProgramFolder, TheSeedLaysTheFirstRunsFactoryCopies)
{
    struct Case {
        const char *factoryFile;
        QStringList places;
    };
    // The settings files of the top folder go to Backups\INI, the Data folder to Backups\Data.
    const Case cases[] = {
        {"VL600.INI", {"Backups/INI/VL600.INI"}},
        {"news2009.ini", {"Backups/INI/news2009.ini"}},
        {"Data/SCHEMES.INI", {"Backups/Data/SCHEMES.INI"}},
        {"Data/Scheme601.TXT", {"Backups/Data/Scheme601.TXT"}},
        {"Data/world_outlines.txt", {"Backups/Data/world_outlines.txt"}},
        {"TIPS.TXT", {}},
        {"Velmiro 2009.url", {}},
        {"Sounds/CHIME.WAV", {}},
        {"Windows/FONTS/VL5FONT.fon", {}},
        {"Help/settings.ini", {}},
        {"Database/x.txt", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::FactoryCopyPlaces(QLatin1String(c.factoryFile)), c.places) << c.factoryFile;

    // A first start: the copies come after the window, with the factory's bytes.
    FakePlatform p(false);
    std::unique_ptr<platform::SeedRest> rest;
    ASSERT_EQ(app::ClaimAndSeedProgramFolder(p.get(), &rest), -1);
    ASSERT_TRUE(rest);
    EXPECT_TRUE(platform::seedCopiesInto(p.file("Backups/INI")));
    EXPECT_TRUE(platform::seedCopiesInto(p.file("Backups/Data")));
    QString error;
    ASSERT_TRUE(rest->wait(&error)) << error.toStdString();
    const QString factory = p.get().paths->factoryDir();
    for (const char *file : {"VL600.INI", "Data/Scheme601.TXT", "Data/SCHEMES.INI"}) {
        QFile made(p.file(app::FactoryCopyPlaces(QLatin1String(file)).value(0))), original(factory + file);
        ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << file;
        ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << file;
        EXPECT_EQ(made.readAll(), original.readAll()) << file;
    }
}

// The window reads the day's On This Day file before its first paint: the seed makes it right
// after the window's files, without a reader waiting and before the rest of the copy is begun.
// The day is the computer's, in its own zone.
TEST(ProgramFolder, TheDaysOnThisDayFileIsMadeRightAfterTheWindowsFiles)
{
    const struct {
        QDateTime utc;
        const char *zone;
        const char *made, *notYet;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC), "UTC", "On This Day/336 - 366 December/351DEC16.TXT",
         "On This Day/336 - 366 December/352DEC17.TXT"},
        // Already the next day in Tokyo.
        {QDateTime(QDate(2027, 2, 28), QTime(23, 30), Qt::UTC), "Asia/Tokyo",
         "On This Day/061 - 091 March/061MAR01.TXT", "On This Day/032 - 060 February/059FEB28.TXT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.made);
        FakePlatform p(false);
        p.clock->setUtc(c.utc, c.zone);
        std::unique_ptr<platform::SeedRest> rest;
        ASSERT_EQ(app::ClaimAndSeedProgramFolder(p.get(), &rest), -1);
        ASSERT_TRUE(rest);
        ASSERT_EQ(app::AwaitSeedForWindow(p.get(), rest.get()), -1);
        QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(p.file(c.made)) && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(QFileInfo(p.file(c.made)).isFile());
        EXPECT_EQ(rest->readersWaiting(), 0);
        // The rest waits for its beginning.
        EXPECT_FALSE(QFileInfo::exists(p.file(c.notYet)));
        EXPECT_FALSE(QFileInfo::exists(p.file("TIPS.TXT")));
        rest->begin();
        QString error;
        ASSERT_TRUE(rest->wait(&error)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(p.file(c.notYet)).isFile());
    }
}

TEST(ProgramFolder, TheSeedSplitsTheOnThisDayNotesIntoTheDayFiles)
{
    const platform::SeedPieces pieces = app::OnThisDayPieces();
    ASSERT_TRUE(pieces.places && pieces.make);
    for (const char *other : {"OTHISDAY.TXT", "Data/DIARY.TXT", "Backups/Data/OTHISDAY.TXT"})
        EXPECT_TRUE(pieces.places(QLatin1String(other)).isEmpty()) << other;
    const QStringList places = pieces.places(QStringLiteral("data/othisday.txt"));
    ASSERT_EQ(places.size(), 366);
    // Day n of the leap year is piece n - 1.
    const struct {
        int day;
        const char *place;
    } cases[] = {
        {1, "On This Day/001 - 031 January/001JAN01.TXT"},   {31, "On This Day/001 - 031 January/031JAN31.TXT"},
        {32, "On This Day/032 - 060 February/032FEB01.TXT"}, {60, "On This Day/032 - 060 February/060FEB29.TXT"},
        {61, "On This Day/061 - 091 March/061MAR01.TXT"},    {366, "On This Day/336 - 366 December/366DEC31.TXT"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(places.value(c.day - 1), QLatin1String(c.place)) << c.day;
    // Ten lines a day; a short source leaves the later days empty lines.
    QByteArray source;
    for (int line = 1; line <= 15; ++line)
        source += "line " + QByteArray::number(line) + "\r\n";
    const std::vector<QByteArray> made = pieces.make(QStringLiteral("Data/OTHISDAY.TXT"), source);
    ASSERT_EQ(made.size(), 366u);
    EXPECT_EQ(made[0], "line 1\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\nline 6\r\nline 7\r\nline 8\r\n"
                       "line 9\r\nline 10\r\n");
    EXPECT_EQ(made[1], "line 11\r\nline 12\r\nline 13\r\nline 14\r\nline 15\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(made[365], QByteArray("\r\n").repeated(10));
}

TEST(ProgramFolder, TheAlreadyRunningWarning)
{
    EXPECT_EQ(app::AlreadyRunningText(),
              "Velmiro is already running!\r\rClick the Velmiro icon in the notification area of your panel.");
}
