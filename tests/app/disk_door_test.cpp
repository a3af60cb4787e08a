// Every file Velmiro writes and every folder it makes below its program folder, one row each,
// with the operation that writes it as a user sets it going (a start, a button, a start-up
// mode). A link to a folder elsewhere is planted in turn at each folder on the way to the file
// and at the file itself, as a folder prepared by someone else would hold one; whatever stood
// there is moved behind the link first, beside the user's own files. Then the operation runs,
// and whatever lies behind the link must be exactly as it was. The operation either did its
// work without the link (the file, or the folder, is now the program's own, reached through no
// link) or refused: the link is still there and the user was told, in words that name it and
// say what to do about it.
#include "app/core/snapshot_rules.h"
#include "app/startup_modes.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "organiser/core/on_this_day.h"
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "platform/registry_file.h"
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "support/log_lines.h"
#include "support/program_folder.h"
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

namespace {

using testsupport::FormFixture;
using testsupport::IsLink;
using testsupport::WriteFileBytes;

// What the user does that writes.
enum class Op {
    OrdinaryStart,  // a later start: the day's On This Day file and the diary made where missing
    FirstStart,     // the first start of a folder the factory tree was copied into
    UpgradeStart,   // the first start after an upgrade: the markers cleared, old schemes converted
    PictureGone,    // a start whose chosen calendar picture cannot be read: the choice cleared
    TracedStart,    // a start with the start-up trace switched on
    StoppedStart,   // a start stopped for a missing file: the error log
    Seed,           // a first start cut short, finished by the next: the factory tree copied in
    InstanceLock,   // the start's claim of the folder
    HardDiskBackup,
    FirstBackup,     // the same with no backup there yet
    PeriodicBackup,  // the backup every 21st start makes
    DatedCopy,       // the backup folder copied into Data Copy
    RestorePreferences,
    RestoreLocations,
    RestoreSchemes,
    FactorySettings,   // --factory-settings
    LocationsAtStart,  // --restore-locations
    SaveSettings,      // the Options page's "Save Settings"
    SaveAppearanceScheme,
    SaveReportLayout,
    NewEventScheme,
    EventTicked,  // an event switched on or off in the Event Editor
    StoreFavourite,
    NewPlace,  // a user-defined location added
    RuleTool,  // the Location page's hidden daylight-saving tool
    SaveContact,
    ExportContacts,
    SaveQuotation,
    ExportQuotations,
    SaveDiary,  // the day view's Save
    JoinOld2010Diary,
    SaveOnThisDay,
    RestoreOnThisDay,
    PickOnThisDay,  // a date picked whose day has no file yet
    DiagnosticsReport,
    BitmapSnapshot,
    JpegSnapshot,
    LatestNews,   // the Help page's "Velmiro News"
    InternetRun,  // the tick's Internet task
    UpdateDownload,
    EuroRates,
    RssFeed,
    MortgageSchedule,
    DeskClockSave,
    SyncSettings,  // the clock synchronisation's window closed
    SyncStamp,
    SyncLog,
};

// Each operation's name, what it says once it has done its work (null: nothing of its own),
// and whether it tells what it could not do on the program's log only: a log line that cannot
// be written has nowhere else to go, and the first run's factory copies are made without a
// word to the user.
struct Operation {
    Op op;
    const char *name;
    const char *success;
    bool toldOnLog;
};

const char kBackedUp[] = "Data files successfully backed up";
const char kLocationsRestored[] = "All location settings restored!";
const char kSnapshotTaken[] = "Snapshot successfully taken";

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
};

const Operation &operation(Op op)
{
    const auto found =
        std::find_if(std::begin(kOperations), std::end(kOperations), [op](const Operation &o) { return o.op == op; });
    if (found == std::end(kOperations))
        throw std::logic_error("an operation without its row in kOperations");
    return *found;
}

// What the row's path is once the operation has done its work. A file the operation writes
// and then reads and removes (a download on its way) is Passing.
enum class Made { File, Folder, Passing };

struct Write {
    Op op;
    QString path;  // relative to the program folder, '/'-separated
    Made made;
};

// The moment every case runs at, and the names the program gives its files then.
const QDateTime kNow(QDate(2009, 3, 1), QTime(12, 0, 0));
const QString kDayFile = QStringLiteral("On This Day/061 - 091 March/061MAR01");
const QString kDated = QStringLiteral("Data Copy/01_03_2009/");
const QString kKeptBeforeRestore = kDated + QStringLiteral("Before Restore 12_00_00/");
const QString kBackup = QStringLiteral("Windows/VL2003 BACKUP/");
const QString kServer = QStringLiteral("https://news.example");

// Every file the program writes and every folder it makes below its program folder, found in
// the code: the writers (base::ReplaceFile and its kin, base::MakeFolder, the settings files'
// save, the OwnFolder work, the copies and the downloads) and who calls them. A copy that fills
// in only what is missing (the seed, the first run's factory copies of Data, the factory tree
// put back by --factory-settings, the On This Day day files split on a first start) leaves
// whatever stands at a file's name as it is, a link too, and writes nothing there: its rows
// are the folders it makes.
std::vector<Write> writes()
{
    const auto file = [](Op op, const QString &path) { return Write{op, path, Made::File}; };
    std::vector<Write> all = {
        // The starts.
        file(Op::OrdinaryStart, kDayFile + ".TXT"),
        file(Op::OrdinaryStart, "Data/DIARY.TXT"),
        file(Op::OrdinaryStart, "VL600.INI"),
        file(Op::FirstStart, kDayFile + ".TXT"),
        {Op::FirstStart, "On This Day/001 - 031 January", Made::Folder},
        file(Op::FirstStart, "Backups/INI/VL600.INI"),
        {Op::FirstStart, "Backups/Data/DIARIES", Made::Folder},
        file(Op::FirstStart, "Data/Memorised Locations.TXT"),
        file(Op::FirstStart, "Data/SCHEMES.INI"),
        file(Op::FirstStart, "registry.ini"),
        file(Op::FirstStart, "VL600.INI"),
        file(Op::UpgradeStart, "VL2002.INI"),
        file(Op::UpgradeStart, "VL2003UP.INI"),
        file(Op::UpgradeStart, "Data/Scheme601.TXT"),
        file(Op::PictureGone, "VL2005.INI"),
        file(Op::TracedStart, "Diagnostics/VLRUNLOG.TXT"),
        file(Op::StoppedStart, "Diagnostics/VLERRLOG.TXT"),
        file(Op::InstanceLock, "velmiro.lock"),
        // The backups and the copies kept.
        file(Op::HardDiskBackup, kBackup + "Data/DIARY.TXT"),
        file(Op::HardDiskBackup, kBackup + "DATA.INI"),
        file(Op::HardDiskBackup, kBackup + "Previous/Data/DIARY.TXT"),
        file(Op::HardDiskBackup, kBackup + "Previous/DATA.INI"),
        file(Op::FirstBackup, kBackup + "Data/DIARY.TXT"),
        file(Op::FirstBackup, kBackup + "DATA.INI"),
        file(Op::PeriodicBackup, kBackup + "Data/DIARY.TXT"),
        file(Op::DatedCopy, kDated + "VL2003 BACKUP/Data/DIARY.TXT"),
        // The restores of File Operations and of the start.
        file(Op::RestorePreferences, kKeptBeforeRestore + "Data/DIARY.TXT"),
        file(Op::RestorePreferences, kKeptBeforeRestore + "VL600.INI"),
        file(Op::RestorePreferences, "Data/DIARY.TXT"),
        file(Op::RestorePreferences, "VL600.INI"),
        file(Op::RestoreLocations, "Data/Memorised Locations.TXT"),
        file(Op::RestoreLocations, "Data/User Defined.TXT"),
        file(Op::RestoreLocations, "VL600.INI"),
        file(Op::RestoreLocations, "Data/SCHEMES.INI"),
        file(Op::RestoreSchemes, "Data/Scheme601.TXT"),
        file(Op::RestoreSchemes, "Data/SCHEMES.INI"),
        file(Op::RestoreSchemes, "VL600.INI"),
        file(Op::FactorySettings, kDated + "Data/CONTACTS.TXT"),
        file(Op::FactorySettings, kDated + "INI/VL600.INI"),
        file(Op::FactorySettings, "Data/CONTACTS.TXT"),
        file(Op::FactorySettings, "VL600.INI"),
        {Op::FactorySettings, "Snapshots", Made::Folder},
        file(Op::LocationsAtStart, "Data/Memorised Locations.TXT"),
        file(Op::LocationsAtStart, "VL600.INI"),
        file(Op::LocationsAtStart, "Data/SCHEMES.INI"),
        // The settings.
        file(Op::SaveSettings, "VL600.INI"),
        file(Op::SaveSettings, "VL2002.INI"),
        file(Op::SaveSettings, "VL2003.INI"),
        file(Op::SaveSettings, "Data/SCHEMES.INI"),
        file(Op::SaveSettings, "VL2004.INI"),
        file(Op::SaveSettings, "VL2005.INI"),
        file(Op::SaveSettings, "CONTRAST.INI"),
        file(Op::SaveSettings, "VL2006.INI"),
        file(Op::SaveAppearanceScheme, "VL600.INI"),
        file(Op::SaveReportLayout, "VL2003.INI"),
        file(Op::SaveReportLayout, "VL2006.INI"),
        // The events and their schemes.
        file(Op::NewEventScheme, "VL600.INI"),
        file(Op::NewEventScheme, "Data/SCHEMES.INI"),
        file(Op::NewEventScheme, "Data/Scheme606.TXT"),
        file(Op::EventTicked, "Data/Scheme601.TXT"),
        // The locations.
        file(Op::StoreFavourite, "Data/Memorised Locations.TXT"),
        file(Op::StoreFavourite, "Data/SCHEMES.INI"),
        file(Op::NewPlace, "Data/User Defined.TXT"),
        file(Op::RuleTool, "Data/Memorised Locations.NEW"),
        file(Op::RuleTool, "Data/Memorised Locations.TXT"),
        // Contacts, quotations, the diaries and On This Day.
        file(Op::SaveContact, "Data/CONTACTS.TXT"),
        file(Op::ExportContacts, "Diagnostics/CONTACTS.TXT"),
        file(Op::SaveQuotation, "Data/QUOTES.DAT"),
        file(Op::ExportQuotations, "Diagnostics/QUOTES.TXT"),
        file(Op::SaveDiary, "Data/DIARIES/DIARY_2026.TXT"),
        file(Op::SaveDiary, "Data/DIARY.TXT"),
        file(Op::SaveDiary, "Data/DIARY_2010.TXT"),
        file(Op::JoinOld2010Diary, "Data/DIARIES/DIARY_2010.TXT.OLD"),
        file(Op::JoinOld2010Diary, "Data/DIARY_2010.TXT"),
        file(Op::SaveOnThisDay, kDayFile + ".TXT"),
        file(Op::SaveOnThisDay, kDayFile + ".BAK"),
        file(Op::RestoreOnThisDay, kDayFile + ".TXT"),
        file(Op::PickOnThisDay, kDayFile + ".TXT"),
        // The reports, the snapshots and the logs.
        file(Op::DiagnosticsReport, "Diagnostics/DIAGNOSE.TXT"),
        file(Op::BitmapSnapshot, "Snapshots/" + app::SnapshotFileName(kNow, ".BMP")),
        file(Op::JpegSnapshot, "Snapshots/" + app::SnapshotFileName(kNow, ".JPG")),
        // The downloads: the news, the updater, the rates and the feeds.
        {Op::LatestNews, "news2009.download", Made::Passing},
        {Op::LatestNews, "news2009.rtf.download", Made::Passing},
        file(Op::LatestNews, "news2009.ini"),
        file(Op::LatestNews, "OLDNEWS9.INI"),
        file(Op::LatestNews, "news2009.rtf"),
        {Op::InternetRun, "news2009.download", Made::Passing},
        {Op::InternetRun, "news2009.rtf.download", Made::Passing},
        file(Op::InternetRun, "news2009.ini"),
        file(Op::InternetRun, "OLDNEWS9.INI"),
        file(Op::InternetRun, "news2009.rtf"),
        file(Op::UpdateDownload, "Updates/VL800UP.EXE"),
        file(Op::EuroRates, "EURO.WML"),
        file(Op::EuroRates, "EURORATE2.INI"),
        {Op::RssFeed, "temp.vlpheadlines.xml", Made::Passing},
        file(Op::MortgageSchedule, "MORTGAGE.TXT"),
        // The desk clock and the clock synchronisation.
        file(Op::DeskClockSave, "VLCLOCK.INI"),
        file(Op::DeskClockSave, "VL2004.INI"),
        file(Op::SyncSettings, "TIMEMEMO.INI"),
        file(Op::SyncStamp, "TIMESTAMP.TXT"),
        file(Op::SyncLog, "TIMEMEMO.TXT"),
    };
    // The seed makes the factory tree's folders, the On This Day month folders and the folders
    // of the factory copies.
    QStringList folders = {QStringLiteral("Backups/INI"), QStringLiteral("Backups/Data")};
    for (const QString &month : organiser::OnThisDayMonthFolders())
        folders << QStringLiteral("On This Day/") + month;
    QDirIterator tree(QStringLiteral(VELMIRO_FACTORY_DIR), QDir::Dirs | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    const QDir factory(QStringLiteral(VELMIRO_FACTORY_DIR));
    while (tree.hasNext()) {
        const QString folder = tree.next();
        // Its deepest folders: a link at each folder on the way to them is planted in turn.
        if (QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            folders << factory.relativeFilePath(folder);
    }
    folders.sort();
    for (const QString &folder : folders)
        all.push_back({Op::Seed, folder, Made::Folder});
    return all;
}

// Each folder on the way to the path, and the path itself.
QStringList placesOn(const QString &path)
{
    QStringList places;
    const QStringList names = path.split(QLatin1Char('/'));
    for (qsizetype n = 1; n <= names.size(); ++n)
        places << names.mid(0, n).join(QLatin1Char('/'));
    return places;
}

// The user's own folder elsewhere, and in it the files a link leads to.
struct Elsewhere {
    QTemporaryDir root;
    Elsewhere()
    {
        WriteFileBytes(root.filePath("canary.txt"), "the user's own canary\r\n");
        QDir().mkpath(root.filePath("notes"));
        WriteFileBytes(root.filePath("notes/todo.txt"), "the user's own notes\r\n");
    }
};

// Puts a link at place (absolute) to the folder or file of the same name in the folder
// elsewhere. What stood at place is moved there first, so the operation meets the program's
// own files behind the link; a folder gets a file of the user's beside them. A file's place
// where nothing stood gets a link to nothing (yet) elsewhere: a write through it would make it.
void plantLink(const QString &place, const QString &elsewhere, bool folder)
{
    const QString target = QDir(elsewhere).filePath(QFileInfo(place).fileName());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(place).absolutePath())) << place.toStdString();
    if (QFileInfo::exists(place)) {
        ASSERT_TRUE(QDir().rename(place, target)) << place.toStdString();
    }
    if (folder) {
        ASSERT_TRUE(QDir().mkpath(target));
        WriteFileBytes(QDir(target).filePath("the user's own.txt"), "the user's own file behind the link\r\n");
    }
    ASSERT_TRUE(QFile::link(target, place)) << place.toStdString();
}

// Whether path (below app) is what the operation made, reached through no link.
bool madeWithoutLinks(const QString &app, const Write &w)
{
    for (const QString &place : placesOn(w.path))
        if (IsLink(app + place))
            return false;
    const QFileInfo made(app + w.path);
    switch (w.made) {
    case Made::File: return made.isFile();
    case Made::Folder: return made.isDir();
    case Made::Passing: return true;
    }
    return false;
}

QByteArray newsFile()
{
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
    return {name, "1", "7", "0", "0", "0", "True", "False", "11", "False", "2002", ""};
}

void writeLines(const QString &path, const QStringList &lines)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(base::ReplaceFile(path, base::EncodeTextLines(lines))) << path.toStdString();
}

// One case: the program folder with its window (none for a seed), and what the operation
// answered besides its boxes (the words a start shows when the seed or the claim fails).
struct Case {
    std::unique_ptr<FormFixture> f;
    QString app;  // the program folder, with its trailing slash
    QTemporaryDir seedRoot;
    std::optional<testsupport::ProgramFolderScope> seedFolder;
    QString answered;

    QString file(const QString &relative) const { return app + relative; }
    void setKey(const QString &relative, const char *section, const char *key, const QString &value)
    {
        testsupport::SetIniKey(file(relative), QLatin1String(section), QLatin1String(key), value);
    }

    // A window over a copy of the factory tree, as a start would find the folder.
    void makeWindow(bool show = true)
    {
        f = std::make_unique<FormFixture>(show);
        app = f->fake->appDir();
        (*f)->AppDir = app;
        f->fake->clock->current = kNow;
    }
    // A window over a folder that has started before: its own start count, so its start is no
    // first start.
    void startedBefore()
    {
        makeWindow(false);
        setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
    }
    // A later start.
    void laterStart(const std::function<void()> &before = {})
    {
        startedBefore();
        if (before)
            before();
        start();
        f->fake->dialogs->shown.clear();
    }
    // The start-up as the program runs it, the window shown; a stop ends it.
    void start()
    {
        try {
            f->start();
        } catch (const testsupport::ProcessExit &) {}
    }
    void news()
    {
        setKey("VL2006.INI", "Internet", "News Server: ", kServer);
        f->fake->net->responses[kServer + "/news2009.ini"] = newsFile();
        f->fake->net->responses[kServer + "/news2009.rtf"] = "{\\rtf1 The news.}";
        setKey("OLDNEWS9.INI", "Updates", "Day: ", "1");
        setKey("OLDNEWS9.INI", "Updates", "Month: ", "1");
        setKey("OLDNEWS9.INI", "Updates", "Year: ", "2001");
    }
    // The factory copies a first run made, which the restores take their files from.
    void factoryCopies()
    {
        platform::copyTreeMissing(testsupport::kFactoryData, file("Backups/Data"));
        ASSERT_TRUE(QDir().mkpath(file("Backups/INI")));
        for (const QString &ini : QDir(QStringLiteral(VELMIRO_FACTORY_DIR)).entryList({"*.INI"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELMIRO_FACTORY_DIR "/") + ini, file("Backups/INI/" + ini)));
    }
    void backUp()
    {
        TForm5 &w = (*f)->FileOperationsForm();
        w.Restore6->setChecked(true);
        w.Button2Click(w.Button2);
    }
    void fileOperation(ui::TRadioButton *TForm5::*option)
    {
        f->fake->dialogs->answers.push_back(platform::BtnYes);
        TForm5 &w = (*f)->FileOperationsForm();
        (w.*option)->setChecked(true);
        try {
            w.Button2Click(w.Button2);
        } catch (const testsupport::ProcessExit &) {}
    }
    void startupMode(bool factorySettings)
    {
        app::StartupModes modes;
        (factorySettings ? modes.factorySettings : modes.restoreLocations) = true;
        f->fake->dialogs->answers.push_back(platform::BtnYes);
        app::RunStartupMode((*f)->Platform(), modes, kNow.date());
    }
    void pickOnThisDay()
    {
        TForm1 &w = **f;
        w.OnThisDayPicker->setDate(kNow.date());
        w.OnThisDayPickerChange(w.OnThisDayPicker);
    }
    void writeDayFile(const char *extension, const QString &text)
    {
        writeLines(file(kDayFile + QLatin1String(extension)), {text});
    }

    // Sets up what the operation works on, before the link is planted.
    void prepare(Op op);
    // Runs the operation.
    void run(Op op);
};

void Case::prepare(Op op)
{
    switch (op) {
    case Op::OrdinaryStart:
        startedBefore();
        ASSERT_TRUE(QFile::remove(file("Data/DIARY.TXT")));
        break;
    case Op::FirstStart: {
        makeWindow(false);
        // A computer whose zone names a place of the lists: the first start makes it the home.
        f->fake->clock->zone = QTimeZone(QByteArrayLiteral("Europe/Berlin"));
        // The installation record where a portable folder keeps it (--appdir): in the folder.
        auto registry = std::make_unique<platform::FileRegistry>(file("registry.ini"));
        f->fake->registry = registry.get();
        (*f)->Platform().registry = std::move(registry);
        break;
    }
    case Op::UpgradeStart:
        startedBefore();
        setKey("VL2002.INI", "Upgrade", "Stage: ", "1");
        setKey("VL2003UP.INI", "Upgrade", "Copy Data: ", "1");
        writeLines(file("Data/v6 Extra Events.TXT"), eventLines("Extra A"));
        writeLines(file("Data/Scheme301.txt"), QStringList{"3.00", "1", ""} + eventLines("Old A"));
        break;
    case Op::PictureGone:
        startedBefore();
        setKey("VL2005.INI", "Image", "User:", "1");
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
        platform::setSeedStepHookForTesting([](const QString &what) { return !what.endsWith(".velmiro-seeding"); });
        QString error;
        platform::seedProgramFolder(QStringLiteral(VELMIRO_FACTORY_DIR), app, &error, app::FactoryCopyPlaces,
                                    app::OnThisDayPieces());
        platform::setSeedStepHookForTesting({});
        break;
    }
    case Op::InstanceLock: makeWindow(false); break;
    case Op::HardDiskBackup:
        makeWindow();
        backUp();
        backUp();
        break;
    case Op::PeriodicBackup:
    case Op::DatedCopy:
        makeWindow();
        backUp();
        break;
    case Op::FirstBackup:
    case Op::RestorePreferences:
    case Op::RestoreLocations:
    case Op::RestoreSchemes:
        makeWindow();
        factoryCopies();
        break;
    case Op::FactorySettings:
    case Op::LocationsAtStart:
        makeWindow();
        factoryCopies();
        // The user's own contacts and settings, which the factory's replace.
        WriteFileBytes(file("Data/CONTACTS.TXT"), "my contacts\r\n");
        setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
        ASSERT_TRUE(QDir(file("Snapshots")).removeRecursively());
        break;
    case Op::SaveSettings:
    case Op::SaveAppearanceScheme:
    case Op::SaveReportLayout:
    case Op::NewEventScheme:
    case Op::EventTicked:
    case Op::StoreFavourite:
    case Op::RuleTool: laterStart(); break;
    case Op::NewPlace:
        // Places given in decimal degrees.
        laterStart([this] { setKey("VL2005.INI", "Location", "DMS:", "0"); });
        break;
    case Op::SaveContact:
        makeWindow();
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
    case Op::SyncLog: makeWindow(); break;
    case Op::SaveQuotation:
    case Op::ExportQuotations:
        makeWindow();
        (*f)->OpenQuoteFile();
        (*f)->PageControl1->setActivePageIndex(pgOnThisDay);
        ui::userClick((*f)->QuoteBut);
        break;
    case Op::SaveDiary:
        makeWindow();
        ui::userSetDate((*f)->DateTimePicker1, QDate(2026, 12, 17));
        ui::userClick((*f)->ToolButton55);
        break;
    case Op::JoinOld2010Diary: {
        makeWindow();
        QStringList lines(366);
        lines[361] = QStringLiteral("written in the 2011 week");
        writeLines(file("Data/DIARIES/DIARY_2010.TXT"), lines);
        ui::userSetDate((*f)->DateTimePicker1, QDate(2010, 12, 28));
        break;
    }
    case Op::SaveOnThisDay:
    case Op::RestoreOnThisDay:
        makeWindow();
        (*f)->BuildPage(pgOnThisDay);
        writeDayFile(".TXT", QStringLiteral("as installed"));
        if (op == Op::RestoreOnThisDay)
            writeDayFile(".BAK", QStringLiteral("kept"));
        pickOnThisDay();
        ui::userSetText((*f)->Memo1, QStringLiteral("typed"));
        break;
    case Op::PickOnThisDay:
        makeWindow();
        (*f)->BuildPage(pgOnThisDay);
        ASSERT_TRUE(QDir(file("On This Day")).removeRecursively());
        break;
    case Op::LatestNews:
    case Op::InternetRun:
        makeWindow();
        news();
        break;
    case Op::EuroRates:
        makeWindow();
        f->fake->net->responses[QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml")] =
            kRates;
        (*f)->BuildPage(pgRSS);
        break;
    case Op::RssFeed:
        makeWindow();
        f->fake->net->responses[QStringLiteral("https://feeds.bbci.co.uk/news/rss.xml")] =
            "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Feed</title>\n<item><title>Story</title>"
            "<link>https://news.example/1</link></item>\n</channel></rss>\n";
        ui::userSelectTab((*f)->PageControl1, pgRSS);
        break;
    }
    if (f)
        f->fake->dialogs->shown.clear();
}

void Case::run(Op op)
{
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
        if (platform::seedProgramFolder(QStringLiteral(VELMIRO_FACTORY_DIR), app, &error, app::FactoryCopyPlaces,
                                        app::OnThisDayPieces()) == platform::SeedOutcome::Seeded)
            error = QLatin1String(operation(Op::Seed).success);
        answered = error;
        break;
    }
    case Op::InstanceLock: {
        // The real claim of the folder, as a start makes it.
        const std::unique_ptr<platform::SingleInstance> instance = platform::makeFolderInstance(app);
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
        ui::userClick(w->NewContactBut);
        break;
    case Op::ExportContacts: w->BitBtn20Click(nullptr); break;
    case Op::SaveQuotation:
        ui::userClick(w->Button18);
        ui::userSetText(w->Memo3, QStringLiteral("A new quotation."));
        ui::userSetText(w->AuthorEdit, QStringLiteral("Ann"));
        ui::userClick(w->Button20);
        break;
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
        int key = op == Op::BitmapSnapshot ? Qt::Key_Escape : Qt::Key_F1;
        w->FormKeyDown(nullptr, key, Qt::ShiftModifier);
        break;
    }
    case Op::LatestNews: w->BitBtn7Click(nullptr); break;
    case Op::InternetRun:
        // The first second 45 of a start is let pass; the next one runs the task.
        w->RunInternetTask(12, 0, 45);
        w->RunInternetTask(12, 1, 45);
        break;
    case Op::UpdateDownload:
        setKey("VL2006.INI", "Internet", "News Server: ", kServer);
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
        w->AtomicForm().close();
        break;
    case Op::SyncStamp: w->AtomicForm().WriteLastSyncStamp(QStringLiteral("01/03/2009 12:00:00")); break;
    case Op::SyncLog: w->AtomicForm().AppendSyncLog(QStringLiteral("01/03/2009 12:00:00 - Failed!")); break;
    }
}

void PrintTo(const Write &w, std::ostream *os) { *os << operation(w.op).name << " writing " << w.path.toStdString(); }

class DiskDoor : public ::testing::TestWithParam<Write> {};

TEST_P(DiskDoor, ALinkOnTheWayIsNeverWrittenThroughAndIsEitherGoneOrNamedWithWhatToDo)
{
    const Write &w = GetParam();
    const QStringList places = placesOn(w.path);
    for (qsizetype n = 0; n < places.size(); ++n) {
        const bool atFolder = n + 1 < places.size() || w.made == Made::Folder;
        SCOPED_TRACE("a link at " + places[n].toStdString());
        Elsewhere elsewhere;
        Case c;
        ASSERT_NO_FATAL_FAILURE(c.prepare(w.op));
        const QString place = c.file(places[n]);
        ASSERT_NO_FATAL_FAILURE(plantLink(place, elsewhere.root.path(), atFolder));
        const std::map<QString, QByteArray> before = testsupport::EverythingUnder(elsewhere.root.path());

        QStringList told;
        {
            testsupport::LogLines log;
            // A stop for what the refusal left missing ends the operation as it ends the program.
            try {
                c.run(w.op);
            } catch (const testsupport::ProcessExit &) {}
            if (operation(w.op).toldOnLog)
                told = log.lines();
        }
        if (c.f)
            for (const testsupport::ShownMessage &m : c.f->fake->dialogs->shown)
                told << m.text;
        if (!c.answered.isEmpty())
            told << c.answered;

        EXPECT_EQ(testsupport::ChangesBetween(before, testsupport::EverythingUnder(elsewhere.root.path())), "")
            << "what the link leads to was written";
        const QString all = told.join(QStringLiteral("\n----\n"));
        if (IsLink(place)) {
            EXPECT_TRUE(all.contains(QDir::toNativeSeparators(place)) &&
                        (all.contains(base::LinkStep(true)) || all.contains(base::LinkStep(false))))
                << "the link stayed, but no word named it and said what to do; told:\n"
                << all.toStdString();
            if (const char *done = operation(w.op).success) {
                EXPECT_FALSE(all.contains(QLatin1String(done))) << "said it was done:\n" << all.toStdString();
            }
        } else {
            EXPECT_TRUE(madeWithoutLinks(c.app, w))
                << "the link is gone, but " << w.path.toStdString() << " is not the program's own; told:\n"
                << all.toStdString();
        }
    }
}

std::string rowName(const ::testing::TestParamInfo<Write> &info)
{
    std::string name = std::string(operation(info.param.op).name) + "_";
    for (const QChar ch : info.param.path)
        name += ch.isLetterOrNumber() ? char(ch.toLatin1()) : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, DiskDoor, ::testing::ValuesIn(writes()), rowName);

}  // namespace
