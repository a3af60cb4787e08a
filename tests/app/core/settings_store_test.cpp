/*
 * Checks how settings travel between a group of INI files and the variables of the program's
 * subsystems. A fixture gives each test its own program folder; a test puts INI text there and
 * loads it, or fills the variables and saves them, then compares variables or file bytes. The byte
 * comparisons with the golden and factory files fix the spelling and order of the keys as well as
 * the values. Upgrade markers, the use count, autostart entries and the installation record are
 * tested beside them.
 */
#include "app/core/settings_store.h"

#include "base/ini_file.h"
#include "support/fake_platform.h"
#include "support/ini_keys.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using base::IniFile;

namespace {

// Every subsystem's settings, as the main window holds them.
struct AllSettings {
    app::AppSettings app;
    calendar::CalendarSettings calendar;
    std::uint8_t reform1752 = 0;
    astronomy::AstronomySettings astronomy;
    organiser::OrganiserSettings organiser;
    worldtime::WorldTimeSettings worldtime;
    print::PrintSettings print;
    utilities::UtilitiesSettings utilities;

    // LoadSettings fills this object through the result, so the object must outlive it. The values
    // are matched by position, so their order must follow the members of SettingsRefs.
    app::SettingsRefs refs() { return {app, calendar, reform1752, astronomy, organiser, worldtime, print, utilities}; }
    // Compares all members, so one check can tell whether a load changed a variable it should have
    // left alone.
    friend bool operator==(const AllSettings &, const AllSettings &) = default;
};

// Holds a fresh temporary program folder for each test, with helpers to write a file there and to
// read one back. The store is pointed at it through folder_, which a test may change before it
// loads or saves.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Data/SCHEMES.INI is saved into this folder, and the test of a failed save makes its
        // failure by putting a plain file in its place.
        ASSERT_TRUE(QDir(dir_.path()).mkdir("Data"));
        folder_.programDir = dir_.path();
    }
    QString file(const QString &relative) const { return dir_.filePath(relative); }
    // Writes a fixture file in the program folder.
    void put(const QString &relative, const QByteArray &text)
    {
        // Some fixtures, such as Windows/VL2003 BACKUP/DATA.INI, lie in folders that SetUp does
        // not make.
        QDir().mkpath(QFileInfo(file(relative)).path());
        QFile f(file(relative));
        // Opening for writing empties an existing file, so a second put replaces the first whole.
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Loads the file from the disk at each call, so a check sees what a save wrote and not values
    // still in memory.
    base::IniFile ini(const QString &relative) const
    {
        base::IniFile i;
        i.load(file(relative));
        return i;
    }

    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir dir_;
    app::SettingsFolder folder_;
};

// The values the golden files under tests/data/app/settings hold (written by
// tools/settings_golden/make_settings_golden.py): every variable differs from its start value.
void FillEveryVariable(AllSettings &s)
{
    app::AppSettings &a = s.app;
    s.astronomy.DistanceUnit = 3;
    s.astronomy.TwilightType = 2;
    a.Use24HourClock = true;
    a.NaturePack = 2;
    s.worldtime.LocationCode = 41;
    s.worldtime.LocationListIndex = 6;
    s.worldtime.HomeDstMode = 2;
    s.worldtime.MemLocationSlot = 5;
    s.worldtime.MemLocationList = 7;
    a.WeekStartsSunday = true;
    a.StartPageIndex = 12;
    s.organiser.SchemeCount = 4;
    s.organiser.SchemeChosen = 3;
    a.SystemClockSetting = 17;
    a.AlwaysOnTop = true;
    s.utilities.HideDesktopIcons = true;
    a.HideTitleBar = true;
    a.RunAtStartup = true;
    a.TimesUsed = 42;
    a.ShowAtStartup = true;
    s.astronomy.DisableSundial = true;
    a.OneClickOpen = true;
    a.AutoCentre = true;

    a.PicturesWallpaperText = "Nature Pack 2";
    a.EventsPicturePath = "/home/user/Pictures/events.jpg";
    a.AstronomyPicturePath = "/home/user/Pictures/astronomy.jpg";
    a.MoonPhasePicturePath = "/home/user/Pictures/moon.jpg";
    s.calendar.DiffBaseIsToday = true;
    s.calendar.DiffBaseDate = QDate(2009, 3, 5);
    a.ChimeSound = 3;
    // The space at the end is deliberate: it must be in the golden file and come back from the
    // load, so neither side may trim the path.
    a.ChimeUserPath = "/home/user/Sounds/bell.wav ";

    // All numbers differ between schemes and between fields, so a mixed-up slot or colour shows.
    // Scheme 3, for example, has size 11 and the colours 3001 to 3004.
    for (int n = 1; n <= 11; ++n)
        a.AppearanceSchemes[n] = {
            QStringLiteral("Font %1").arg(n), 8 + n, n * 1000 + 1, n * 1000 + 2, n * 1000 + 3, n * 1000 + 4};
    a.NextSchemeSlot = 4;
    // Record 12 is no look of its own: its size field holds the next free slot. It must equal
    // NextSchemeSlot above, since a load takes that variable from this record.
    a.AppearanceSchemes[12] = {"CurrentPosition", 4, 0, 0, 0, 0};

    const char *names[] = {"Holidays", "Birthdays", "Work", "Église & fêtes"};
    // Four names go with the SchemeCount of 4 set above; a name beyond the count would not be read
    // back and the round trip would fail.
    for (int n = 1; n <= 4; ++n)
        s.organiser.SchemeNames[n] = QString::fromUtf8(names[n - 1]);
    s.utilities.MsInfoPath = "/usr/bin/hardinfo";

    s.utilities.StarSign = 7;
    s.organiser.ShowSaints = true;

    a.UseEnlargedSundial = true;
    s.calendar.CountdownSolarEvent = true;
    s.utilities.FullScreenBrowser = true;
    a.AutoDetectNews = true;
    a.NightDayIcon = true;
    s.calendar.SidePanelView = 4;
    a.ClockFaceColour = 5;
    a.ClockHandsColour = 6;
    a.ClockShowDigits = true;
    a.ClockWhiteText = true;
    s.utilities.PromptOnRestart = true;
    s.calendar.ShowQuotations = true;
    s.organiser.HideQuoteEditor = true;
    a.RealTimeAstronomy = true;
    s.organiser.ContactFilter = 2;
    s.print.FavouriteReport = 14;
    s.organiser.LegacyAlarm = {
        24,   12,   2009, 7, 30, 15, 2, "/home/user/Sounds/wake.wav", QString::fromUtf8("Réveil à 7h30 €"),
        true, true, true};

    // Layout 3, for example, gets the texts 3.25 and 3.50, the font "Report Font 3" and the number
    // 4.
    for (int n = 1; n <= print::kReportLayoutSlots; ++n) {
        s.print.ReportLayouts[n] = {QStringLiteral("%1.25").arg(n), QStringLiteral("%1.50").arg(n),
                                    QStringLiteral("Report Font %1").arg(n), n + 1};
        // Italic is set for odd slots and centre for every third one, so flags written under each
        // other's key would show.
        s.print.ReportItalic[n] = n % 2 ? 1 : 0;
        s.print.ReportCentre[n] = n % 3 == 0 ? 1 : 0;
    }
    s.print.ReportDPI = 360;

    s.astronomy.ShowZoneMap = true;
    s.astronomy.ShowCursorPosition = true;
    a.ShowCityLabels = true;
    s.astronomy.SundialBrightness = 200;
    s.worldtime.HolidayLocation = 6;
    s.reform1752 = 1;
    // Each number has its own offset or factor, so exchanged fields show: clock 2 holds 12, 4,
    // 2012, 10, 20, 10 and 2. The middle flag is on for odd clocks only.
    for (int n = 1; n <= 4; ++n) {
        s.organiser.AlarmClocks[n] = {static_cast<std::uint16_t>(n + 10),
                                      static_cast<std::uint16_t>(n + 2),
                                      static_cast<std::uint16_t>(2010 + n),
                                      static_cast<std::uint16_t>(n + 8),
                                      static_cast<std::uint16_t>(n * 10),
                                      static_cast<std::uint16_t>(n * 5),
                                      static_cast<std::uint16_t>(n),
                                      QStringLiteral("/home/user/Sounds/alarm%1.wav").arg(n),
                                      QStringLiteral("Alarm %1").arg(n),
                                      true,
                                      n % 2 == 1,
                                      true};
    }

    s.worldtime.Globe3D = true;
    s.worldtime.GlobeZoomLocked = true;
    s.worldtime.ShowTimeZoneMap = true;
    s.worldtime.LocationMapX = -120;
    s.worldtime.LocationMapY = 35;
    // The saved position has to equal the live one here, because SaveSettings copies the live
    // position into it. Other values would not survive the save and the comparison after it.
    s.worldtime.SavedLocationMapX = -120;
    s.worldtime.SavedLocationMapY = 35;
    s.worldtime.ShowDegreesMinutes = true;
    s.organiser.OutlookAccess = true;
    s.worldtime.Sundial3D = true;
    s.worldtime.GlobeRegion = 9;
    a.UserCalendarImage = true;
    a.UserCalendarImagePath = "/home/user/Pictures/my calendar.jpg";

    a.ShowBrightnessControls = true;
    a.MoonBrightness = -75;
    a.EventsBrightness = 30;
    a.AstronomyBrightness = 75;
    a.SynchroniseClock = true;
    s.utilities.AutomaticBackups = true;

    // Read-only at start-up: the files that hold them are written by other parts.
    s.worldtime.DeskClockOpened = true;
    s.worldtime.DeskClockSize = 4;
    // The keys come from the store's own list, so the map has the same entries as one filled by a
    // load.
    for (const QString &key : app::NewsLinkKeys())
        s.utilities.NewsLinks[key] = "https://example.org/" + key;
    // A version is text: taken as a number, 1.10 would come back as 1.1.
    s.utilities.LatestVersion = "1.10";
    s.utilities.LatestBuild = "3";
    s.utilities.LatestDate = "1st March 2009";
    a.SupportMailAddress = "https://example.org/Query";
    a.LastBackupText = "Last Backup: 01/02/2009 - 10:11:12";
}

}  // namespace

TEST_F(SettingsStoreTest, MissingFilesAndKeysGiveTheStartValues)
{
    AllSettings s;
    const app::LoadResult r = app::LoadSettings(s.refs(), folder_);

    // Variables at their start values are the expectation, apart from those the load sets even
    // when there are no files.
    AllSettings expected;
    expected.app.NextSchemeSlot = 1;  // no scheme stored yet: the first one is to be made
    expected.app.AutoDetectNews = true;
    expected.app.LastBackupText = "Last Backup: Not Known";
    // The load enters every known link key with an empty text. Without these entries the two maps
    // would differ.
    for (const QString &key : app::NewsLinkKeys())
        expected.utilities.NewsLinks[key] = QString();
    EXPECT_TRUE(expected == s);
    EXPECT_TRUE(r.needsFirstAppearanceScheme);
    // Page 0 (Calendar), miles, civil twilight, 12-hour times, Monday weeks, Sundial at 128.
    EXPECT_EQ(s.app.StartPageIndex, 0);
    EXPECT_EQ(s.astronomy.DistanceUnit, 0);
    EXPECT_EQ(s.astronomy.TwilightType, 0);
    EXPECT_FALSE(s.app.Use24HourClock);
    EXPECT_FALSE(s.app.WeekStartsSunday);
    EXPECT_EQ(s.astronomy.SundialBrightness, 128);
}

TEST_F(SettingsStoreTest, StoredStartPageAndDaylightTypeAsTheStartUpTakesThem)
{
    struct Case {
        int page, expectedPage, dst, expectedDst;
    };
    // Page 9 is not taken as a start page and becomes 0, while 12 and 8 stay. Daylight type 1
    // becomes 0, while 2 and 0 stay.
    for (const Case &c : {Case{9, 0, 1, 0}, Case{12, 12, 2, 2}, Case{8, 8, 0, 0}}) {
        // The colon and the space after it belong to the key's name, which is why the equals sign
        // follows the space and the read below asks for "Daylight Type: ".
        put("VL600.INI", QStringLiteral("[Settings]\r\nPage Index: =%1\r\nDaylight Type: =%2\r\n")
                             .arg(c.page)
                             .arg(c.dst)
                             .toLatin1());
        AllSettings s;
        app::LoadSettings(s.refs(), folder_);
        EXPECT_EQ(s.app.StartPageIndex, c.expectedPage) << c.page;
        EXPECT_EQ(s.worldtime.HomeDstMode, c.expectedDst) << c.dst;
        ASSERT_TRUE(app::SaveSettings(s.refs(), folder_).ok());
        // The save stores the value as corrected, so a 1 in the file is replaced by 0. The default
        // of -1 would show that the key was missing.
        EXPECT_EQ(ini("VL600.INI").readInteger("Settings", "Daylight Type: ", -1), c.expectedDst);
    }
}

TEST_F(SettingsStoreTest, SchemesFileWinsAndAMissingKeyKeepsTheMainFilesValue)
{
    // Three of these keys are repeated with other values in SCHEMES.INI below. Mem Location, Mem
    // Continent and Scheme Chosen are not, so they must keep the values given here.
    put("VL600.INI", "[Settings]\r\nLocation Code: =5\r\nContinent: =2\r\nMem Location: =3\r\n"
                     "Mem Continent: =4\r\nScheme Count: =3\r\nScheme Chosen: =2\r\n"
                     "[Events]\r\nScheme Name: 2=Main Two\r\n");
    put("Data/SCHEMES.INI", "[Location]\r\nLocation Code: =7\r\nContinent: =8\r\nScheme Count: =4\r\n"
                            "[Events]\r\nScheme Name: 1=One\r\nScheme Name: 2=Two\r\nScheme Name: 3=Three\r\n"
                            "Scheme Name: 4=Four\r\nScheme Name: 5=Five\r\n");
    AllSettings s;
    app::LoadSettings(s.refs(), folder_);
    EXPECT_EQ(s.worldtime.LocationCode, 7);
    EXPECT_EQ(s.worldtime.LocationListIndex, 8);
    EXPECT_EQ(s.worldtime.MemLocationSlot, 3);
    EXPECT_EQ(s.worldtime.MemLocationList, 4);
    EXPECT_EQ(s.organiser.SchemeCount, 4);
    EXPECT_EQ(s.organiser.SchemeChosen, 2);
    // Names: those of VL600.INI win; names past the count are not read.
    const QString names[] = {"", "One", "Main Two", "Three", "Four", ""};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(s.organiser.SchemeNames[n], names[n]) << n;
}

TEST_F(SettingsStoreTest, SchemeNamesFollowTheCountAndNeverPassTen)
{
    QByteArray events = "[Events]\r\n";
    // Twelve names are stored, two more than the ten that may be read.
    for (int n = 1; n <= 12; ++n)
        events += QStringLiteral("Scheme Name: %1=Name %1\r\n").arg(n).toLatin1();
    // A count of 0 or -3 reads no name at all. With 15 the condition below is false for each n up
    // to 10, so all ten names must be filled.
    for (int count : {0, 15, -3}) {
        put("Data/SCHEMES.INI", QStringLiteral("[Location]\r\nScheme Count: =%1\r\n").arg(count).toLatin1() + events);
        AllSettings s;
        app::LoadSettings(s.refs(), folder_);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(s.organiser.SchemeNames[n].isEmpty(), count <= 0 || n > count) << count;
    }
}

TEST_F(SettingsStoreTest, BaseDateIsSavedDayMonthYearWhateverTheLocale)
{
    // A default-built QLocale takes on the current default. That default is shared by the whole
    // process, so it is put back at the end for the tests that follow.
    const QLocale saved;
    for (const char *locale : {"en_US", "de_DE", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        AllSettings s;
        // Day and month are both below 13, so a swapped order would still be a valid date, 3 May,
        // and only the comparison can tell.
        s.calendar.DiffBaseDate = QDate(2009, 3, 5);
        ASSERT_TRUE(app::SaveSettings(s.refs(), folder_).ok());
        EXPECT_EQ(ini("VL600.INI").readString("Statistics", "Chosen Date ", {}), QStringLiteral("05/03/2009"))
            << locale;
        AllSettings back;
        app::LoadSettings(back.refs(), folder_);
        EXPECT_EQ(back.calendar.DiffBaseDate, QDate(2009, 3, 5)) << locale;
    }
    QLocale::setDefault(saved);
}

TEST_F(SettingsStoreTest, OptionsThatTheStartUpSetsOrPassesThrough)
{
    put("VL2003.INI", "[Prefs 2003]\r\nAuto-Detect News: =0\r\n");
    // The text is no number, so the variable gets its default of 128. The stored 0 for the news
    // option is read as on, because the start-up sets it regardless.
    put("VL2004.INI", "[Contrast]\r\nSundial Brightness: =oops\r\n");
    AllSettings s;
    app::LoadSettings(s.refs(), folder_);
    EXPECT_TRUE(s.app.AutoDetectNews);
    EXPECT_EQ(s.astronomy.SundialBrightness, 128);
    ASSERT_TRUE(app::SaveSettings(s.refs(), folder_).ok());
    // The save writes what the variables hold now, so both stored texts are replaced by the values
    // in use.
    EXPECT_EQ(ini("VL2003.INI").readString("Prefs 2003", "Auto-Detect News: ", {}), "1");
    EXPECT_EQ(ini("VL2004.INI").readString("Contrast", "Sundial Brightness: ", {}), "128");
}

TEST_F(SettingsStoreTest, ValuesThatDoNotFitTheirVariableReadAsTheDefault)
{
    // The alarm fields are unsigned 16-bit numbers. 70000 and -1 must read as 0 and not wrap
    // round, which would give 4464 and 65535. The year fits and is kept, so one bad field does not
    // spoil the record.
    put("VL2004.INI", "[Alarm Clock 1]\r\nDay: =70000\r\nMonth: =-1\r\nYear: =2010\r\n");
    // A number that does not fit falls back to the default, but a text that is too long is cut:
    // 300 letters go in and 255 come out.
    put("VL600.INI", "[Settings]\r\nDaylight Type: =40000\r\n[Chimes]\r\nChime Path =" + QByteArray(300, 'p') + "\r\n");
    AllSettings s;
    app::LoadSettings(s.refs(), folder_);
    EXPECT_EQ(s.organiser.AlarmClocks[1].Day, 0);
    EXPECT_EQ(s.organiser.AlarmClocks[1].Month, 0);
    EXPECT_EQ(s.organiser.AlarmClocks[1].Year, 2010);
    EXPECT_EQ(s.worldtime.HomeDstMode, 0);
    EXPECT_EQ(s.app.ChimeUserPath, QString(255, 'p'));  // a short string keeps 255 characters
}

TEST_F(SettingsStoreTest, AppearanceSchemesStartFromTheSlotRecord)
{
    // Records stored, but no slot record: nothing is read and the first scheme is to be made.
    put("VL600.INI", "[Fonts]\r\nFont Name: 1=Arial\r\nFont Size: 1=12\r\n");
    AllSettings s;
    EXPECT_TRUE(app::LoadSettings(s.refs(), folder_).needsFirstAppearanceScheme);
    EXPECT_EQ(s.app.NextSchemeSlot, 1);
    EXPECT_TRUE(s.app.AppearanceSchemes[1] == app::TAppearanceScheme{});

    // The size of record 12 now gives 2 as the next slot, and its presence is what makes the load
    // read the other records.
    put("VL600.INI", "[Fonts]\r\nFont Name: 1=Arial\r\nFont Size: 1=12\r\nFont Name: 11=Arial\r\n"
                     "Font Size: 11=12\r\nFont Name: 12=CurrentPosition\r\nFont Size: 12=2\r\n"
                     "[Colours]\r\nTop Text: 1=255\r\nBottom Back: 11=65280\r\nTop Text: 12=99\r\n");
    AllSettings t;
    EXPECT_FALSE(app::LoadSettings(t.refs(), folder_).needsFirstAppearanceScheme);
    EXPECT_EQ(t.app.NextSchemeSlot, 2);
    // Colours without a key in the file read as 0.
    EXPECT_TRUE((t.app.AppearanceSchemes[1] == app::TAppearanceScheme{"Arial", 12, 255, 0, 0, 0}));
    EXPECT_EQ(t.app.AppearanceSchemes[11].BottomBack, 65280);
    // Record 12 is the slot only: its name and colours are not read.
    EXPECT_TRUE((t.app.AppearanceSchemes[12] == app::TAppearanceScheme{"", 2, 0, 0, 0, 0}));
}

TEST_F(SettingsStoreTest, ReadOnlyFilesOfTheStartUp)
{
    put("Windows/VL2003 BACKUP/DATA.INI", "[Data Backup]\r\nDate: =01/02/2009\r\nTime: =10:11\r\n");
    // The keys of this file have no colon and space, unlike those of the other files. The Query
    // key of its Web section becomes the support address.
    put("news2009.ini", "[Latest]\r\nVersion=1.10\r\n[Web]\r\nQuery=help@example.org\r\n");
    put("VLCLOCK.INI", "[Settings]\r\nOpened: =1\r\nClock Size: =5\r\nX: =100\r\n");
    put("VL2002.INI", "[Upgrade]\r\nStage: =1\r\n");
    AllSettings s;
    app::LoadSettings(s.refs(), folder_);
    EXPECT_EQ(s.app.LastBackupText, "Last Backup: 01/02/2009 - 10:11");
    EXPECT_EQ(s.app.SupportMailAddress, "help@example.org");
    EXPECT_EQ(s.utilities.LatestVersion, "1.10");
    // The fallback "x" would come back if the map had no such entry, so this proves that a link
    // missing from the file is still entered, with an empty text.
    EXPECT_EQ(s.utilities.NewsLinks.value("Nasa", "x"), QString());
    EXPECT_TRUE(s.worldtime.DeskClockOpened);
    EXPECT_EQ(s.worldtime.DeskClockSize, 5);
    EXPECT_TRUE(s.app.UpgradePending);
}

TEST_F(SettingsStoreTest, UpgradeMarkersAreCleared)
{
    for (bool copy : {true, false}) {
        put("VL2002.INI", "[Horoscope]\r\nStarsign: =3\r\n[Upgrade]\r\nStage: =1\r\n");
        put("VL2003UP.INI", copy ? "[Upgrade]\r\nCopy Data: =1\r\n" : "[Upgrade]\r\nCopy Data: =0\r\n");
        // It starts as the opposite of the expected answer, so a call that never set it would fail
        // the check.
        bool copyData = !copy;
        ASSERT_TRUE(app::ClearUpgradeMarkers(folder_, copyData).ok());
        EXPECT_EQ(copyData, copy);
        // Just the marker's digit changes. The star sign in the same file stays, and so do the
        // order of the sections and the line ends.
        EXPECT_EQ(testsupport::FileBytes(file("VL2002.INI")),
                  QByteArray("[Horoscope]\r\nStarsign: =3\r\n[Upgrade]\r\nStage: =0\r\n"));
        // The marker is handed to the caller through copyData before it is reset, so a later call
        // would report false.
        EXPECT_EQ(testsupport::FileBytes(file("VL2003UP.INI")), QByteArray("[Upgrade]\r\nCopy Data: =0\r\n"));
    }
}

TEST_F(SettingsStoreTest, TimesUsedIsWrittenInPlace)
{
    put("VL600.INI", "[Settings]\r\nDistance Type: =1\r\nTimes VL Used: =4\r\nOne Click: =1\r\n");
    ASSERT_TRUE(app::WriteTimesUsed(5, folder_).ok());
    // The count keeps its line between the other two keys, and neither of them is written anew
    // from variables.
    EXPECT_EQ(testsupport::FileBytes(file("VL600.INI")),
              QByteArray("[Settings]\r\nDistance Type: =1\r\nTimes VL Used: =5\r\nOne Click: =1\r\n"));
}

// With the appearance schemes the same write holds their keys too, in their own sections.
TEST_F(SettingsStoreTest, TimesUsedIsWrittenWithTheAppearanceSchemesWhenGiven)
{
    put("VL600.INI", "[Settings]\r\nTimes VL Used: =0\r\n[Colours]\r\nTop Back: 11=8388608\r\n");
    app::AppSettings schemes;
    schemes.AppearanceSchemes[11].FontName = "DejaVu Serif";
    schemes.AppearanceSchemes[11].FontSize = 12;
    schemes.AppearanceSchemes[11].TopBack = 255;
    // The third argument is optional; the test before this one leaves it out and the file gains no
    // scheme keys.
    ASSERT_TRUE(app::WriteTimesUsed(1, folder_, &schemes).ok());
    const QString vl600 = file("VL600.INI");
    EXPECT_EQ(testsupport::IniKey(vl600, "Settings", "Times VL Used: "), "1");
    EXPECT_EQ(testsupport::IniKey(vl600, "Fonts", "Font Name: 11"), "DejaVu Serif");
    EXPECT_EQ(testsupport::IniKey(vl600, "Fonts", "Font Size: 11"), "12");
    // The stored 8388608 must give way to the value from the given schemes.
    EXPECT_EQ(testsupport::IniKey(vl600, "Colours", "Top Back: 11"), "255");
}

TEST_F(SettingsStoreTest, AutostartRules)
{
    struct Case {
        bool checked, runOnce, permanentBefore, runOnceBefore, permanentAfter, runOnceAfter;
    };
    // The columns are the two options, the two entries before and the two entries after. With the
    // first option off the second has no effect: in the last two rows the run-once entry stays.
    const Case cases[] = {
        {true, false, false, false, true, false},  // "Run at Startup": the permanent entry
        {true, true, false, false, false, true},   // "Run Once at Startup": only the run-once one
        {true, true, true, false, true, true},     // ... and a permanent entry is left alone
        {false, false, true, true, false, true},   // unchecked: only the permanent entry goes
        {false, true, false, true, false, true},
    };
    for (const Case &c : cases) {
        testsupport::FakeAutostart autostart;
        autostart.permanent = c.permanentBefore;
        autostart.runOnce = c.runOnceBefore;
        // No error text is asked for here; the result alone tells whether the change was made.
        EXPECT_TRUE(app::ApplyAutostart(autostart, {c.checked, c.runOnce}));
        EXPECT_EQ(autostart.permanent, c.permanentAfter);
        EXPECT_EQ(autostart.runOnce, c.runOnceAfter);
    }
}

TEST_F(SettingsStoreTest, AFailedAutostartWriteIsReported)
{
    // This fake fails only when the permanent entry is to be installed, which is what the options
    // used below, checked and not run-once, ask for.
    struct Refusing : testsupport::FakeAutostart {
        bool installPermanent(QString *error) override
        {
            *error = "no autostart folder";
            return false;
        }
    } autostart;
    QString error;
    EXPECT_FALSE(app::ApplyAutostart(autostart, {true, false}, &error));
    // The text set by the platform side must reach the caller unchanged.
    EXPECT_EQ(error, "no autostart folder");
}

// The files of one Save belong together: one that cannot be written is reported, and none of the
// others changes either, so the settings on the disk are never half of one save.
TEST_F(SettingsStoreTest, AFileThatCannotBeWrittenIsReportedAndNoneOfTheSaveIsWritten)
{
    // "Data" as a regular file: Data/SCHEMES.INI cannot be written, even by root.
    ASSERT_TRUE(QDir(dir_.path()).rmdir("Data"));
    put("Data", "not a folder");
    put("VL600.INI", "[Fonts]\r\nFont Size: 12=3\r\n");
    AllSettings s;
    s.app.TimesUsed = 9;
    s.worldtime.LocationMapX = 77;
    const app::SaveResult r = app::SaveSettings(s.refs(), folder_);
    // The list names the one file that could not be written, not the others that were held back
    // because of it.
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].contains("SCHEMES.INI")) << r.failures[0].toStdString();
    EXPECT_EQ(testsupport::FileBytes(file("Data")), QByteArray("not a folder"));
    // The files before and after it are as they were.
    EXPECT_EQ(testsupport::FileBytes(file("VL600.INI")), QByteArray("[Fonts]\r\nFont Size: 12=3\r\n"));
    // This file did not exist before, so an abandoned save must not leave a new one behind.
    EXPECT_FALSE(QFileInfo::exists(file("VL2006.INI")));
    // The copy of the map position in memory is made even though the save fails, so after a
    // failure the variable can be ahead of the files.
    EXPECT_EQ(s.worldtime.SavedLocationMapX, 77);
}

TEST_F(SettingsStoreTest, EveryVariableMakesTheRoundTrip)
{
    AllSettings original;
    FillEveryVariable(original);

    // What other parts write: the desk clock, the news download and the data backup.
    put("VLCLOCK.INI", "[Settings]\r\nOpened: =1\r\nClock Size: =4\r\n");
    // The links are built just as FillEveryVariable builds them, so that the loaded map equals the
    // original.
    QByteArray news = "[Latest]\r\nVersion=1.10\r\nBuild=3\r\nDate=1st March 2009\r\n[Web]\r\n";
    for (const QString &key : app::NewsLinkKeys())
        news += (key + "=https://example.org/" + key + "\r\n").toUtf8();
    put("news2009.ini", news);
    put("Windows/VL2003 BACKUP/DATA.INI", "[Data Backup]\r\nDate: =01/02/2009\r\nTime: =10:11:12\r\n");

    // The calls in the braces run from left to right, and all are done before the first result is
    // checked. The files are thus always built up in the same order, which matters because their
    // bytes are compared.
    for (const app::SaveResult &r :
         {app::SaveSettings(original.refs(), folder_), app::WriteAppearanceSchemes(original.app, folder_),
          app::WriteReportLayouts(original.print, folder_), app::WriteEventSchemeList(original.organiser, folder_),
          app::WriteMsInfoPath(original.utilities, folder_)})
        ASSERT_TRUE(r.ok()) << r.failures.join("; ").toStdString();

    // These are the files compared byte for byte. The clock, news and backup files put in place
    // above are input for the load and are not in the list.
    const QStringList files = {"VL600.INI",  "VL2002.INI", "VL2003.INI",   "VL2004.INI",
                               "VL2005.INI", "VL2006.INI", "CONTRAST.INI", "Data/SCHEMES.INI"};
    for (const QString &name : files) {
        const QByteArray golden = testsupport::FileBytes(QStringLiteral(VELMIRO_TEST_DATA_DIR "/app/settings/") + name);
        // An empty golden text would prove nothing, so it stops the test before the comparison.
        ASSERT_FALSE(golden.isEmpty()) << name.toStdString();
        EXPECT_EQ(testsupport::FileBytes(file(name)), golden) << name.toStdString();
    }

    AllSettings back;
    EXPECT_FALSE(app::LoadSettings(back.refs(), folder_).needsFirstAppearanceScheme);
    // The copy is taken after the save, so it includes the map position that SaveSettings stored
    // in the variables.
    AllSettings expected = original;
    expected.app.AppearanceSchemes[12].FontName.clear();  // the slot record's name is not read
    EXPECT_TRUE(expected == back);

    // Saving what was read rewrites every file unchanged.
    ASSERT_TRUE(app::SaveSettings(back.refs(), folder_).ok());
    for (const QString &name : files)
        EXPECT_EQ(testsupport::FileBytes(file(name)),
                  testsupport::FileBytes(QStringLiteral(VELMIRO_TEST_DATA_DIR "/app/settings/") + name))
            << name.toStdString();
}

TEST_F(SettingsStoreTest, WindowsPathsGoThroughTheResolver)
{
    QStringList asked;
    // The test's resolver notes each path it is asked for and turns it into a lower-case one with
    // forward slashes: Data\SCHEMES.INI becomes data/schemes.ini. It refers to the local list
    // asked, so folder_ must not be used once the test has returned.
    folder_.resolver = [&](const QString &p) {
        asked << p;
        return dir_.filePath(QString(p).replace('\\', '/').toLower());
    };
    AllSettings s;
    s.worldtime.LocationCode = 12;
    // Where the file system tells letter case apart, this is a second folder beside the Data of
    // SetUp. A writer that bypassed the resolver would put its file in the other one, and the read
    // below would give 0.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("data"));
    ASSERT_TRUE(app::WriteLocationKeys(s.worldtime, folder_).ok());
    EXPECT_TRUE(asked.contains("Data\\SCHEMES.INI"));
    EXPECT_EQ(ini("data/schemes.ini").readInteger("Location", "Location Code: ", 0), 12);
}

TEST_F(SettingsStoreTest, FactorySettingsHoldEveryKeyOfSaveSettingsInItsOrder)
{
    const QString factory = QStringLiteral(VELMIRO_TEST_DATA_DIR "/../../data/");
    const QStringList files = {"VL600.INI",    "VL2002.INI",  "VL2003.INI",   "VL2004.INI",
                               "VL2005.INI",   "VL2006.INI",  "CONTRAST.INI", "Data/SCHEMES.INI",
                               "VL2003UP.INI", "VLCLOCK.INI", "news2009.ini"};
    // The test works on copies in the temporary folder, so the saves never touch the factory
    // files.
    for (const QString &name : files)
        put(name, testsupport::FileBytes(factory + name));

    AllSettings s;
    // No first scheme is asked for, which shows that the factory file already has a slot record.
    EXPECT_FALSE(app::LoadSettings(s.refs(), folder_).needsFirstAppearanceScheme);
    EXPECT_EQ(s.organiser.SchemeCount, 5);
    EXPECT_EQ(s.organiser.SchemeChosen, 1);
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(s.organiser.SchemeNames[n].isEmpty()) << n;
    EXPECT_EQ(s.app.NextSchemeSlot, 2);
    EXPECT_FALSE(s.app.AppearanceSchemes[11].FontName.isEmpty());
    // The pack must be one of 1 to 3, not the 0 that stands for none chosen yet.
    EXPECT_GE(s.app.NaturePack, 1);
    EXPECT_LE(s.app.NaturePack, 3);
    EXPECT_EQ(s.astronomy.SundialBrightness, 128);
    EXPECT_EQ(s.app.TimesUsed, 0);  // the first start runs the first-run work
    EXPECT_FALSE(s.app.RunAtStartup);
    EXPECT_EQ(s.utilities.LatestVersion, "1.00");

    // Every key "Save Settings" writes is already there, spelled and ordered the same: saving
    // the factory values changes no byte.
    ASSERT_TRUE(app::SaveSettings(s.refs(), folder_).ok());
    // The loop takes in the upgrade marker, clock and news files too, so a save must leave those
    // as they were.
    for (const QString &name : files)
        EXPECT_EQ(testsupport::FileBytes(file(name)), testsupport::FileBytes(factory + name)) << name.toStdString();
    // So do the appearance schemes (whose writers name the slot record first) and the scheme
    // list.
    s.app.AppearanceSchemes[12].FontName = "CurrentPosition";
    // The load leaves the slot record's name empty. Had it not been set again just above, this
    // call would store an empty name and the bytes would differ.
    ASSERT_TRUE(app::WriteAppearanceSchemes(s.app, folder_).ok());
    ASSERT_TRUE(app::WriteEventSchemeList(s.organiser, folder_).ok());
    EXPECT_EQ(testsupport::FileBytes(file("VL600.INI")), testsupport::FileBytes(factory + "VL600.INI"));
    EXPECT_EQ(testsupport::FileBytes(file("Data/SCHEMES.INI")), testsupport::FileBytes(factory + "Data/SCHEMES.INI"));
}

TEST(InstallationRecord, WritesTheProgramValues)
{
    testsupport::FakePlatform fake(false);
    ASSERT_TRUE(app::WriteInstallationRecord(*fake.registry, "/opt/velmiro/velmiro"));
    // The path is the one passed in; the other four values come from the program itself, so they
    // must be changed here whenever it changes them.
    const std::pair<const char *, const char *> expected[] = {{"Path", "/opt/velmiro/velmiro"},
                                                              {"Product", "2009"},
                                                              {"Version", "v1.00"},
                                                              {"Build", "1"},
                                                              {"Date", "1st December 2008"}};
    for (const auto &[name, text] : expected) {
        QString value;
        // The result code is checked apart from the text, so a value that is missing can be told
        // from one that holds the wrong text.
        EXPECT_EQ(fake.registry->readString(platform::RegRoot::LocalMachine, "Software\\Velmiro\\", name, value),
                  platform::RegDone)
            << name;
        EXPECT_EQ(value, text) << name;
    }
}
