/*
 * Sets going, one at a time, the things a user can make the program do with its folder, so that a
 * test can tamper with the folder just before. A test calls prepare(op), which builds a window
 * over a copy of the factory tree (or a half-made folder for Seed) and brings it to the moment
 * before the operation, then makes its change, then calls run(op). Both work on the same Case: f
 * holds the window and its fakes, app the folder, answered the words of operations that have no
 * dialog. What the program said is read afterwards from the fake dialogs, from answered or from
 * the log. A new operation needs a row in kOperations and a case in both switches.
 */
#include "door_operations.h"

#include "app/core/snapshot_rules.h"
#include "app/startup_modes.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "organiser/core/on_this_day.h"
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "platform/registry_file.h"
#include "support/ini_keys.h"
#include "support/log_lines.h"
#include "support/test_files.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "utilities/file_operations_form.h"
#include "utilities/financial_calculator.h"
#include "worldtime/atomic_form.h"
#include "worldtime/desk_clock_form.h"
#include "worldtime/new_city_form.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace doortest {

using testsupport::WriteFileBytes;

namespace {

// Success words that more than one row shares. The link test searches for them with a
// case-sensitive contains, so a row may hold just a fragment of the message, but its capitals and
// spelling have to match what the program shows.
const char kBackedUp[] = "Data files successfully backed up";
const char kLocationsRestored[] = "All location settings restored!";
const char kSnapshotTaken[] = "Snapshot successfully taken";

// Each row gives the operation, the name used in test names and messages, the words that claim
// success, and whether the log counts as telling the user. Success words must not turn up when a
// planted link is still there; nullptr leaves that check out. With the last field true, as for
// SyncLog, the lines logged during the run are searched for the refusal as well as the dialogs.
const Operation kOperations[] = {
    {Op::OrdinaryStart, "OrdinaryStart", nullptr, false},
    {Op::FirstStart, "FirstStart", nullptr, true},
    {Op::UpgradeStart, "UpgradeStart", nullptr, false},
    {Op::PictureGone, "PictureGone", nullptr, false},
    {Op::TracedStart, "TracedStart", nullptr, true},
    {Op::StoppedStart, "StoppedStart", nullptr, true},
    {Op::Seed, "Seed", "Velmiro successfully installed", false},
    {Op::InstanceLock, "InstanceLock", nullptr, false},
    {Op::HardDiskBackup, "HardDiskBackup", kBackedUp, false},
    {Op::FirstBackup, "FirstBackup", kBackedUp, false},
    {Op::PeriodicBackup, "PeriodicBackup", kBackedUp, false},
    {Op::DatedCopy, "DatedCopy", "Velmiro Data copied successfully", false},
    {Op::RestorePreferences, "RestorePreferences", "Initial file settings restored!", false},
    {Op::RestoreLocations, "RestoreLocations", kLocationsRestored, false},
    {Op::RestoreSchemes, "RestoreSchemes", "All event schemes now restored!", false},
    {Op::FactorySettings, "FactorySettings", "All factory settings restored!", false},
    {Op::LocationsAtStart, "LocationsAtStart", kLocationsRestored, false},
    {Op::SaveSettings, "SaveSettings", nullptr, false},
    {Op::SaveAppearanceScheme, "SaveAppearanceScheme", nullptr, false},
    {Op::SaveReportLayout, "SaveReportLayout", nullptr, false},
    {Op::NewEventScheme, "NewEventScheme", nullptr, false},
    {Op::EventTicked, "EventTicked", nullptr, false},
    {Op::StoreFavourite, "StoreFavourite", nullptr, false},
    {Op::NewPlace, "NewPlace", nullptr, false},
    {Op::RuleTool, "RuleTool", nullptr, false},
    {Op::SaveContact, "SaveContact", nullptr, false},
    {Op::ExportContacts, "ExportContacts", "Contacts successfully saved!", false},
    {Op::SaveQuotation, "SaveQuotation", nullptr, false},
    {Op::ExportQuotations, "ExportQuotations", nullptr, false},
    {Op::SaveDiary, "SaveDiary", nullptr, false},
    {Op::JoinOld2010Diary, "JoinOld2010Diary", nullptr, false},
    {Op::SaveOnThisDay, "SaveOnThisDay", nullptr, false},
    {Op::RestoreOnThisDay, "RestoreOnThisDay", nullptr, false},
    {Op::PickOnThisDay, "PickOnThisDay", nullptr, false},
    {Op::DiagnosticsReport, "DiagnosticsReport", "diagnostics successfully saved", false},
    {Op::BitmapSnapshot, "BitmapSnapshot", kSnapshotTaken, false},
    {Op::JpegSnapshot, "JpegSnapshot", kSnapshotTaken, false},
    {Op::LatestNews, "LatestNews", nullptr, false},
    {Op::InternetRun, "InternetRun", nullptr, false},
    {Op::UpdateDownload, "UpdateDownload", nullptr, false},
    {Op::EuroRates, "EuroRates", nullptr, false},
    {Op::RssFeed, "RssFeed", nullptr, false},
    {Op::MortgageSchedule, "MortgageSchedule", nullptr, false},
    {Op::DeskClockSave, "DeskClockSave", nullptr, false},
    {Op::SyncSettings, "SyncSettings", nullptr, false},
    {Op::SyncStamp, "SyncStamp", nullptr, false},
    {Op::SyncLog, "SyncLog", nullptr, true},
    {Op::ShowDiary, "ShowDiary", nullptr, false},
    {Op::ShowContacts, "ShowContacts", nullptr, false},
    {Op::ShowQuotation, "ShowQuotation", nullptr, false},
    {Op::ShowEventEditor, "ShowEventEditor", nullptr, false},
    {Op::ShowLocation, "ShowLocation", nullptr, false},
    {Op::ShowRates, "ShowRates", nullptr, false},
    {Op::OpenDeskClock, "OpenDeskClock", nullptr, false},
    {Op::OpenAtomicClock, "OpenAtomicClock", nullptr, false},
    {Op::OpenHelp, "OpenHelp", nullptr, false},
    {Op::TrayAtStart, "TrayAtStart", nullptr, false},
    {Op::TwilightTrayIcon, "TwilightTrayIcon", nullptr, false},
    {Op::NewsTrayIcon, "NewsTrayIcon", nullptr, false},
    {Op::AboutBox, "AboutBox", nullptr, false},
    {Op::TimeZoneMap, "TimeZoneMap", nullptr, false},
};

}  // namespace

// Searches by the op field, so the order of the rows is free. A missing row throws at once instead
// of handing back a reference past the end of the table.
const Operation &operation(Op op)
{
    const auto found =
        std::find_if(std::begin(kOperations), std::end(kOperations), [op](const Operation &o) { return o.op == op; });
    if (found == std::end(kOperations))
        throw std::logic_error("an operation without its row in kOperations");
    return *found;
}

// Each folder on the way to the path, and the path itself.
QStringList placesOn(const QString &path)
{
    // The outermost folder comes first and the full path last: "Data/DIARIES/DIARY_2026.TXT" gives
    // "Data", "Data/DIARIES" and "Data/DIARIES/DIARY_2026.TXT". The link test relies on this
    // order, taking each entry but the last for a folder.
    QStringList places;
    const QStringList names = path.split(QLatin1Char('/'));
    // Counts from 1 because n is the number of names taken; starting at 0 would add an empty path,
    // which is the program folder itself.
    for (qsizetype n = 1; n <= names.size(); ++n)
        places << names.mid(0, n).join(QLatin1Char('/'));
    return places;
}

namespace {

QByteArray newsFile()
{
    // The news is dated 1 March 2009, later than the 1 January 2001 that news() puts in
    // OLDNEWS9.INI. Version 1.00 and build 2 are the values the UpdateDownload case sets by hand.
    return "[Web]\r\nHome=https://news.example/\r\n[Latest]\r\nVersion=1.00\r\nBuild=2\r\nDate=1st March 2009\r\n"
           "[News]\r\nDay: =1\r\nMonth: =3\r\nYear: =2009\r\n";
}

// A reference-rate file in the bank's published layout, with the three rates the program shows.
const QByteArray kRates = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gesmes:Envelope "
                          "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
                          "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n<Cube>\n"
                          "<Cube time='2009-03-01'>\n<Cube currency='USD' rate='1.0843'/>\n"
                          "<Cube currency='JPY' rate='115.34'/>\n<Cube currency='GBP' rate='0.87535'/>\n"
                          "</Cube>\n</Cube>\n</gesmes:Envelope>\n";

// An event record of an old scheme file: eleven fields and the ignored line.
QStringList eventLines(const QString &name)
{
    // Twelve strings: the eleven fields and an empty one for the ignored line. The empty one has
    // to stay, or a record placed after this one would begin a line early.
    return {name, "1", "7", "0", "0", "0", "True", "False", "11", "False", "2002", ""};
}

}  // namespace

void writeLines(const QString &path, const QStringList &lines)
{
    // A failed ASSERT leaves just this function, and the caller carries on. The link test
    // therefore wraps prepare() in ASSERT_NO_FATAL_FAILURE, which stops the test on a failure in
    // here too.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(base::ReplaceFile(path, base::EncodeTextLines(lines))) << path.toStdString();
}

void Case::setKey(const QString &relative, const char *section, const char *key, const QString &value)
{
    // The name is resolved by file() below app, so a window has to be made before the first key is
    // set.
    testsupport::SetIniKey(file(relative), QLatin1String(section), QLatin1String(key), value);
}

// A window over a copy of the factory tree, as a start would find the folder.
void Case::makeWindow(bool show)
{
    // Making the fixture comes first because app is taken from its fake; file() and setKey() have
    // no folder to work on until then.
    f = std::make_unique<FormFixture>(show);
    app = f->fake->appDir();
    (*f)->AppDir = app;
    // The clock stands at kNow because the test's table works out the snapshot file names from
    // kNow too. With another time the program would write to a different name from the one in the
    // row.
    f->fake->clock->current = kNow;
}
// A window over a folder that has started before: its own start count, so its start is no
// first start.
void Case::startedBefore()
{
    // The window has to exist before the key is written, as it brings the folder with it. The
    // count of 5 stands for a folder that has been used, where the first-start work is not wanted.
    makeWindow(false);
    setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
}
// A later start.
void Case::laterStart(const std::function<void()> &before)
{
    // The order matters: the folder is made, before() adjusts it, atStart gets its turn, and then
    // the start reads the result. A setting written after start() would come too late for whatever
    // the start reads once.
    startedBefore();
    if (before)
        before();
    // An optional hook of the test, called at the last moment before the start, when all other
    // preparation of the folder is done.
    if (atStart)
        atStart();
    start();
    // Words shown during this start belong to the preparation and would otherwise be taken for the
    // operation's own.
    f->fake->dialogs->shown.clear();
}
// A window over a copy of the factory tree; with atStart, a later start of it first.
void Case::window()
{
    // With the hook set, a whole start is run so that the hook has one to act on. Without it the
    // window is only made and no start runs here, which is enough for operations that call their
    // handlers directly.
    if (atStart) {
        laterStart();
        return;
    }
    makeWindow();
}
// The start-up as the program runs it, the window shown; a stop ends it.
void Case::start()
{
    // ProcessExit stands in for the end of the program. Catching it here keeps the window and its
    // fakes alive, so the messages shown before the stop can still be read.
    try {
        f->start();
    } catch (const testsupport::ProcessExit &) {}
}
void Case::news()
{
    // The server name and the two replies belong together: the replies are keyed by the full
    // address, so a request finds them only if it is built from this same kServer.
    setKey("VL2006.INI", "Internet", "News Server: ", kServer);
    f->fake->net->responses[kServer + "/news2009.ini"] = newsFile();
    f->fake->net->responses[kServer + "/news2009.rtf"] = "{\\rtf1 The news.}";
    // An old date for the news last seen, 1 January 2001, against 1 March 2009 in the reply, so
    // that the reply counts as newer.
    setKey("OLDNEWS9.INI", "Updates", "Day: ", "1");
    setKey("OLDNEWS9.INI", "Updates", "Month: ", "1");
    setKey("OLDNEWS9.INI", "Updates", "Year: ", "2001");
}
// The factory copies a first run made, which the restores take their files from.
void Case::factoryCopies()
{
    testsupport::CopyTreeMissing(testsupport::kFactoryData, file("Backups/Data"));
    ASSERT_TRUE(QDir().mkpath(file("Backups/INI")));
    // QFile::copy refuses to overwrite, so a settings file already standing in Backups/INI fails
    // the assertion instead of being replaced.
    for (const QString &ini : QDir(QStringLiteral(VELMIRO_FACTORY_DIR)).entryList({"*.INI"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMIRO_FACTORY_DIR "/") + ini, file("Backups/INI/" + ini)));
}
void Case::backUp()
{
    // Used on both sides of the planted link: prepare() calls it for the backups that should
    // already exist, and run() for the one under test.
    TForm5 &w = (*f)->FileOperationsForm();
    w.Restore6->setChecked(true);
    w.Button2Click(w.Button2);
}
void Case::fileOperation(ui::TRadioButton *TForm5::*option)
{
    // The answer is queued before the click because the question is asked inside Button2Click,
    // which does not return until it has its reply. The option is passed as a pointer to the radio
    // button's member, so one function serves the different restores.
    f->fake->dialogs->answers.push_back(platform::BtnYes);
    TForm5 &w = (*f)->FileOperationsForm();
    (w.*option)->setChecked(true);
    try {
        w.Button2Click(w.Button2);
    } catch (const testsupport::ProcessExit &) {}
}
void Case::startupMode(bool factorySettings)
{
    // Sets one of the two modes and leaves the other as it was built. No ProcessExit is caught
    // here, unlike in fileOperation(); it passes out through run() to the caller.
    app::StartupModes modes;
    (factorySettings ? modes.factorySettings : modes.restoreLocations) = true;
    f->fake->dialogs->answers.push_back(platform::BtnYes);
    app::RunStartupMode((*f)->Platform(), modes, kNow.date());
}
void Case::pickOnThisDay()
{
    TForm1 &w = **f;
    // The handler is called outright, so the day is picked even when the picker already stands on
    // that date and setDate changes nothing.
    w.OnThisDayPicker->setDate(kNow.date());
    w.OnThisDayPickerChange(w.OnThisDayPicker);
}
void Case::writeDayFile(const char *extension, const QString &text)
{
    // Through a link the test planted there too: what it leads to is the test's own.
    const QString path = file(kDayFile + QLatin1String(extension));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    testsupport::WriteFileBytes(path, base::EncodeTextLines({text}));
}

void Case::prepare(Op op)
{
    // Each case stops short of the operation itself, since the link is planted after this returns.
    // A file or folder that the operation is expected to make anew is removed here.
    switch (op) {
    case Op::OrdinaryStart:
        startedBefore();
        // The start has to write the diary file again, which is what this operation's row for
        // Data/DIARY.TXT looks at.
        ASSERT_TRUE(QFile::remove(file("Data/DIARY.TXT")));
        break;
    case Op::FirstStart: {
        makeWindow(false);
        // A computer whose zone names a place of the lists: the first start makes it the home.
        f->fake->clock->zone = QTimeZone(QByteArrayLiteral("Europe/Berlin"));
        // The installation record where a portable folder keeps it (--appdir): in the folder.
        auto registry = std::make_unique<platform::FileRegistry>(file("registry.ini"));
        // The fake gets its plain pointer before the next line moves ownership to the platform;
        // after the move registry is null. The pointer stays good as long as the platform keeps
        // this registry.
        f->fake->registry = registry.get();
        (*f)->Platform().registry = std::move(registry);
        break;
    }
    case Op::UpgradeStart:
        startedBefore();
        setKey("VL2002.INI", "Upgrade", "Stage: ", "1");
        setKey("VL2003UP.INI", "Upgrade", "Copy Data: ", "1");
        writeLines(file("Data/v6 Extra Events.TXT"), eventLines("Extra A"));
        // Three opening lines and then one record of twelve, fifteen lines in all. Both this file
        // and the extra events are in place before the start that is to take them over.
        writeLines(file("Data/Scheme301.txt"), QStringList{"3.00", "1", ""} + eventLines("Old A"));
        break;
    case Op::PictureGone:
        startedBefore();
        setKey("VL2005.INI", "Image", "User:", "1");
        // A picture that does not exist, so the start has to deal with the missing file and write
        // VL2005.INI.
        setKey("VL2005.INI", "Image", "Report Path:", "Backgrounds\\NO SUCH PICTURE.JPG");
        break;
    case Op::TracedStart:
        startedBefore();
        ASSERT_TRUE(f->fake->setMachineValue("Startup Trace", "1"));
        break;
    case Op::StoppedStart:
        startedBefore();
        ASSERT_TRUE(QFile::remove(file("Data/TimeZones.TXT")));
        break;
    case Op::Seed: {
        // A first start cut short once its folders were made, before its first copy: a folder
        // with program files in it and no seed under way is no new folder, and is never seeded.
        app = seedRoot.filePath("Velmiro") + QLatin1Char('/');
        seedFolder.emplace(app);
        // The hook answers false at the step whose name ends in ".velmiro-seeding" and true at the
        // others, which cuts the seed short at that point. The outcome of this first call is not
        // looked at.
        platform::setSeedStepHookForTesting([](const QString &what) { return !what.endsWith(".velmiro-seeding"); });
        QString error;
        platform::seedProgramFolder(QStringLiteral(VELMIRO_FACTORY_DIR), app, &error, app::FactoryCopyPlaces,
                                    app::OnThisDayPieces());
        // The hook outlives the call it was set for. Left in place it would cut short the seed in
        // run() as well, and that one has to go to its end.
        platform::setSeedStepHookForTesting({});
        break;
    }
    case Op::InstanceLock: makeWindow(false); break;
    case Op::HardDiskBackup:
        window();
        // Two backups, so that the one in run() is the third. The rows for this operation include
        // files under Previous, and those should already stand there when the link is planted and
        // be replaced by the run.
        backUp();
        backUp();
        break;
    case Op::PeriodicBackup:
    case Op::DatedCopy:
        window();
        backUp();
        break;
    case Op::FirstBackup:
    case Op::RestorePreferences:
    case Op::RestoreLocations:
    case Op::RestoreSchemes:
        window();
        factoryCopies();
        break;
    case Op::FactorySettings:
    case Op::LocationsAtStart:
        window();
        factoryCopies();
        // The user's own contacts and settings, which the factory's replace.
        WriteFileBytes(file("Data/CONTACTS.TXT"), "my contacts\r\n");
        setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
        // With the folder gone, the factory restore has to make it again, which is its row for
        // Snapshots. LocationsAtStart shares this preparation but has no such row.
        ASSERT_TRUE(QDir(file("Snapshots")).removeRecursively());
        break;
    case Op::ShowDiary:
    case Op::ShowContacts:
    case Op::ShowQuotation:
    case Op::ShowEventEditor:
    case Op::ShowLocation:
    case Op::ShowRates:
    case Op::OpenDeskClock:
    case Op::OpenAtomicClock:
    case Op::OpenHelp:
    case Op::SaveSettings:
    case Op::SaveAppearanceScheme:
    case Op::SaveReportLayout:
    case Op::NewEventScheme:
    case Op::EventTicked:
    case Op::StoreFavourite:
    case Op::RuleTool:
    case Op::TwilightTrayIcon:
    case Op::AboutBox: laterStart(); break;
    case Op::TrayAtStart:
        // No start here, unlike the neighbouring cases, because the start is the operation and
        // belongs to run(). The tray has to be present before it.
        startedBefore();
        f->fake->tray->present = true;
        break;
    // The tray is switched on inside the callback, so the start already finds it there; after
    // laterStart() returned it would be too late for that.
    case Op::NewsTrayIcon: laterStart([this] { f->fake->tray->present = true; }); break;
    case Op::TimeZoneMap:
        laterStart();
        ui::userSelectTab((*f)->PageControl1, pgLocation);
        break;
    case Op::NewPlace:
        // Places given in decimal degrees.
        laterStart([this] { setKey("VL2005.INI", "Location", "DMS:", "0"); });
        break;
    case Op::SaveContact:
        window();
        (*f)->PageControl1->setActivePageIndex(pgContacts);
        break;
    case Op::ExportContacts:
    case Op::DiagnosticsReport:
    case Op::BitmapSnapshot:
    case Op::JpegSnapshot:
    case Op::UpdateDownload:
    case Op::MortgageSchedule:
    case Op::DeskClockSave:
    case Op::SyncSettings:
    case Op::SyncStamp:
    case Op::SyncLog: window(); break;
    case Op::SaveQuotation:
    case Op::ExportQuotations:
        window();
        (*f)->OpenQuoteFile();
        (*f)->PageControl1->setActivePageIndex(pgOnThisDay);
        ui::userClick((*f)->QuoteBut);
        break;
    case Op::SaveDiary:
        window();
        ui::userSetDate((*f)->DateTimePicker1, QDate(2026, 12, 17));
        ui::userClick((*f)->ToolButton55);
        break;
    case Op::JoinOld2010Diary: {
        window();
        // One line for each day of a year, 366 to allow for a leap year. Index 361 is the 362nd
        // day: in 2010 January to November have 334 days, and 334 + 28 = 362 is 28 December, the
        // date picked below.
        QStringList lines(366);
        lines[361] = QStringLiteral("written in the 2011 week");
        writeLines(file("Data/DIARIES/DIARY_2010.TXT"), lines);
        ui::userSetDate((*f)->DateTimePicker1, QDate(2010, 12, 28));
        break;
    }
    case Op::SaveOnThisDay:
    case Op::RestoreOnThisDay:
        window();
        (*f)->BuildPage(pgOnThisDay);
        // The day file is written before the day is picked, so the pick loads "as installed" and
        // the typed text then differs from the file. Only the restore gets a .BAK beforehand; for
        // the save that file is one of the things to be written.
        writeDayFile(".TXT", QStringLiteral("as installed"));
        if (op == Op::RestoreOnThisDay)
            writeDayFile(".BAK", QStringLiteral("kept"));
        pickOnThisDay();
        ui::userSetText((*f)->Memo1, QStringLiteral("typed"));
        break;
    case Op::PickOnThisDay:
        window();
        (*f)->BuildPage(pgOnThisDay);
        // Without its folder the day has no file to load, so picking it has to make the folder and
        // the file.
        ASSERT_TRUE(QDir(file("On This Day")).removeRecursively());
        break;
    case Op::LatestNews:
    case Op::InternetRun:
        window();
        news();
        break;
    case Op::EuroRates:
        window();
        f->fake->net->responses[QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml")] =
            kRates;
        (*f)->BuildPage(pgRSS);
        break;
    case Op::RssFeed:
        window();
        f->fake->net->responses[QStringLiteral("https://feeds.bbci.co.uk/news/rss.xml")] =
            "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Feed</title>\n<item><title>Story</title>"
            "<link>https://news.example/1</link></item>\n</channel></rss>\n";
        // The page is opened after the reply is registered, so a request made on opening would
        // already find it.
        ui::userSelectTab((*f)->PageControl1, pgRSS);
        break;
    }
    // Backups made above may have said "successfully backed up". Left in the list, those words
    // would make a refused operation look as if it had claimed success. Seed makes no window,
    // hence the test of f.
    if (f)
        f->fake->dialogs->shown.clear();
}

void Case::run(Op op)
{
    // Null for Seed, which has no window; its case works with app alone.
    TForm1 *w = f ? f->form.get() : nullptr;
    switch (op) {
    case Op::OrdinaryStart:
    case Op::FirstStart:
    case Op::UpgradeStart:
    case Op::PictureGone:
    case Op::TracedStart:
    case Op::StoppedStart: start(); break;
    case Op::Seed: {
        QString error;
        // Either way answered ends up with words: the refusal's text, or on success the row's own
        // success words. Taking them from the table keeps them equal to what the test searches
        // for.
        if (platform::seedProgramFolder(QStringLiteral(VELMIRO_FACTORY_DIR), app, &error, app::FactoryCopyPlaces,
                                        app::OnThisDayPieces()) == platform::SeedOutcome::Seeded)
            error = QLatin1String(operation(Op::Seed).success);
        answered = error;
        break;
    }
    case Op::InstanceLock: {
        // The real claim of the folder, as a start makes it.
        const std::unique_ptr<platform::SingleInstance> instance = platform::makeFolderInstance(app);
        // The words are kept only when the claim fails; otherwise answered stays empty. The
        // instance lives to the end of this block, so the claim is not held while the test
        // inspects the folder.
        QString error;
        if (instance->claim(&error) != platform::InstanceClaim::Acquired)
            answered = error;
        break;
    }
    case Op::HardDiskBackup:
    case Op::FirstBackup: backUp(); break;
    case Op::PeriodicBackup:
        w->AutomaticBackups = true;
        w->TimesUsed = 42;
        w->Startup74PeriodicBackup();
        break;
    case Op::DatedCopy: w->BitBtn31MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0); break;
    case Op::RestorePreferences: fileOperation(&TForm5::Restore1); break;
    case Op::RestoreLocations: fileOperation(&TForm5::Restore2); break;
    case Op::RestoreSchemes: fileOperation(&TForm5::Restore4); break;
    case Op::FactorySettings: startupMode(true); break;
    case Op::LocationsAtStart: startupMode(false); break;
    case Op::SaveSettings:
        ui::userSelectTab(w->PageControl1, pgOptions);
        ui::userClick(w->BitBtnApply);
        break;
    case Op::SaveAppearanceScheme: w->Button3Click(nullptr); break;
    case Op::SaveReportLayout:
        w->BuildPage(pgReports);
        w->ReportSlot = 1;
        w->BitBtn1Click(nullptr);
        break;
    case Op::NewEventScheme:
        ui::userSelectTab(w->PageControl1, pgEventEditor);
        // The scheme's name is queued before the click, since the click asks for it and waits for
        // the answer.
        f->fake->dialogs->inputAnswers = {QStringLiteral("Holidays")};
        ui::userClick(w->NewSchemeButton);
        break;
    case Op::EventTicked:
        ui::userSelectTab(w->PageControl1, pgEventEditor);
        ui::userToggleCheck(w->EventEditorListBox, 0);
        break;
    case Op::StoreFavourite:
        // A place of another list over the first favourite that is not the home.
        ui::userSelectTab(w->PageControl1, pgLocation);
        ui::userChoose(w->ContinentCombo, 1);
        ui::userChoose(w->CityCombo, 3);
        ui::userClick(w->Button16);
        // Assigned instead of appended, so an answer left over from an earlier step cannot be used
        // for this question.
        f->fake->dialogs->answers = {platform::BtnNo};
        w->MemoriseButtonClick(nullptr);
        break;
    case Op::NewPlace: {
        ui::userSelectTab(w->PageControl1, pgLocation);
        ui::userClick(w->Button1);
        TNewCityForm *d = w->NewCityForm;
        const std::pair<ui::TEdit *, const char *> typed[] = {{d->NewCityEdit, "Dunmore"},
                                                              {d->NewCountryEdit, "Ireland"},
                                                              {d->LatitudeEdit, "52.2"},
                                                              {d->LongitudeEdit, "7.1"}};
        for (const auto &[edit, text] : typed)
            ui::userSetText(edit, QLatin1String(text));
        ui::userChoose(d->NewTimeZoneCombo, 1);
        // Two questions follow the click, and the answers are given in this order: yes to the
        // first, no to the second.
        f->fake->dialogs->answers = {platform::BtnYes, platform::BtnNo};
        ui::userClick(d->Button2);
        break;
    }
    case Op::RuleTool:
        ui::userSelectTab(w->PageControl1, pgLocation);
        ui::userMouseDown(w->BitBtn54, ui::mbRight);
        ui::userClick(w->Button9);
        break;
    case Op::SaveContact:
        ui::userClick(w->NewContactBut);
        ui::userSetText(w->SurnameEdit, QStringLiteral("Smith"));
        ui::userSetText(w->ChristianNameEdit, QStringLiteral("Ann"));
        // The same button as above, clicked a second time: the first click begins the contact and
        // this one, with the names typed, stores it.
        ui::userClick(w->NewContactBut);
        break;
    case Op::ExportContacts: w->BitBtn20Click(nullptr); break;
    case Op::SaveQuotation:
        ui::userClick(w->Button18);
        ui::userSetText(w->Memo3, QStringLiteral("A new quotation."));
        ui::userSetText(w->AuthorEdit, QStringLiteral("Ann"));
        ui::userClick(w->Button20);
        break;
    // The button that saves a quotation in the case above; pressed with the right mouse button it
    // exports them instead.
    case Op::ExportQuotations: ui::userMouseDown(w->Button20, ui::mbRight); break;
    case Op::SaveDiary:
        ui::userSetText(w->TransMemo2, QStringLiteral("Dentist 9:00"));
        ui::userClick(w->ToolButton53);
        break;
    case Op::JoinOld2010Diary: ui::userClick(w->ToolButton58); break;
    case Op::SaveOnThisDay: w->ToolButton19->OnClick(w->ToolButton19); break;
    case Op::RestoreOnThisDay: w->ToolButton27->OnClick(w->ToolButton27); break;
    case Op::PickOnThisDay: pickOnThisDay(); break;
    case Op::DiagnosticsReport: w->Button45Click(nullptr); break;
    case Op::BitmapSnapshot:
    case Op::JpegSnapshot: {
        // Shift+Escape takes the .BMP snapshot and Shift+F1 the .JPG one.
        int key = op == Op::BitmapSnapshot ? Qt::Key_Escape : Qt::Key_F1;
        w->FormKeyDown(nullptr, key, Qt::ShiftModifier);
        break;
    }
    case Op::LatestNews: w->BitBtn7Click(nullptr); break;
    case Op::InternetRun:
        // The first second 45 of a start is let pass; the next one runs the task.
        w->RunInternetTask(12, 0, 45);
        // One minute after the call above: 12:00:45 is let pass and 12:01:45 does the work. A
        // single call would leave the rows of this operation without a download.
        w->RunInternetTask(12, 1, 45);
        break;
    case Op::UpdateDownload:
        setKey("VL2006.INI", "Internet", "News Server: ", kServer);
        // These three stand for a news file already read, with the version and build that
        // newsFile() gives, so no news download is needed first.
        w->NewsFileRead = true;
        w->LatestVersion = QStringLiteral("1.00");
        w->LatestBuild = QStringLiteral("2");
        f->fake->net->responses[kServer + "/VL800UP.EXE"] = "the updater";
        f->fake->dialogs->answers.push_back(platform::BtnYes);
        w->BitBtn9Click(nullptr);
        break;
    case Op::EuroRates: w->DownloadEuroRates(); break;
    case Op::RssFeed: ui::userClick(w->BitBtn18); break;
    case Op::MortgageSchedule: {
        ui::userSelectTab(w->PageControl1, pgConvert);
        ui::userClick(w->BitBtn5);
        // Taken after the click on BitBtn5, which brings up the calculator; the pointer is not to
        // be followed before that.
        TFc_Form1 &calculator = *w->Fc_Form1;
        ui::userSetText(calculator.MortgageAmountEdit, QStringLiteral("1000"));
        ui::userSetText(calculator.MortgageRateEdit, QStringLiteral("12"));
        ui::userSetText(calculator.MortgageTermEdit, QStringLiteral("12"));
        calculator.CalcBtn->Click();
        break;
    }
    case Op::DeskClockSave:
        w->Image3Click(nullptr);
        ui::userClick(w->Form6->Button6);
        break;
    case Op::SyncSettings:
        w->AtomicClock1Click(nullptr);
        // The window is opened and then closed because its settings are saved in the course of
        // that round.
        w->AtomicForm().close();
        break;
    case Op::SyncStamp: w->AtomicForm().WriteLastSyncStamp(QStringLiteral("01/03/2009 12:00:00")); break;
    case Op::SyncLog: w->AtomicForm().AppendSyncLog(QStringLiteral("01/03/2009 12:00:00 - Failed!")); break;
    // From here on the operations show or open something and have no row in the table of writes;
    // they are here for tests that look at what the program does when it reads.
    case Op::ShowDiary:
        ui::userSetDate(w->DateTimePicker1, QDate(2026, 12, 17));
        ui::userClick(w->ToolButton55);
        break;
    case Op::ShowContacts: ui::userSelectTab(w->PageControl1, pgContacts); break;
    case Op::ShowQuotation:
        ui::userSelectTab(w->PageControl1, pgOnThisDay);
        ui::userClick(w->QuoteBut);
        break;
    case Op::ShowEventEditor: ui::userSelectTab(w->PageControl1, pgEventEditor); break;
    case Op::ShowLocation: ui::userSelectTab(w->PageControl1, pgLocation); break;
    case Op::ShowRates: ui::userSelectTab(w->PageControl1, pgRSS); break;
    case Op::OpenDeskClock: w->Image3Click(nullptr); break;
    case Op::OpenAtomicClock: w->AtomicClock1Click(nullptr); break;
    case Op::OpenHelp: w->HelpJump(QString()); break;
    case Op::TrayAtStart:
        start();
        // A start that was stopped leaves the window terminating, and then there is no icon to
        // refresh.
        if (!w->Terminating)
            w->RefreshTrayIcon(w->TrayIconName);
        break;
    case Op::TwilightTrayIcon: w->RefreshTrayIcon(QStringLiteral("PVLTWI")); break;
    case Op::NewsTrayIcon: w->AddNewsTrayIcon(); break;
    case Op::AboutBox: w->Close1Click(nullptr); break;
    case Op::TimeZoneMap: w->ToolButton46MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0); break;
    }
}

}  // namespace doortest
