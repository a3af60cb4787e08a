// A link someone else left where Velmiro keeps a folder or a file of its own (a portable program
// folder prepared with one, say, and started by another user): no removal, swap, copy or append
// of the program follows it. Each operation either does its work without the link or refuses,
// naming it, and never says it succeeded while the link is still in its way; whatever the link
// leads to stays exactly as it was.
#include "app/startup_modes.h"
#include "base/ini_file.h"
#include "platform/platform_options.h"
#include "support/form_fixture.h"
#include "support/log_lines.h"
#include "support/program_folder.h"
#include "support/test_files.h"
#include "ui/buttons.h"
#include "utilities/file_operations_form.h"
#include "worldtime/atomic_form.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using testsupport::IsLink;
using testsupport::WriteFileBytes;

// The real operations of the program that remove, rename, swap, copy into or append to a
// place in the program folder (or in the folder a backup goes to).
enum class Op {
    HardDiskBackup,      // File Operations, "Backup Data to Hard Disk", with a backup there already
    FirstBackup,         // the same with no backup there yet
    PeriodicBackup,      // the backup every 21st start runs
    RemovableBackup,     // "Backup Data to Floppy Disk", into the folder the user chose
    DatedCopy,           // the backup folder copied into Data Copy
    RestorePreferences,  // File Operations' three restores
    RestoreLocations,
    RestoreSchemes,
    FactorySettings,   // --factory-settings
    LocationsAtStart,  // --restore-locations
    ErrorLog,          // a stop for a missing file
    StartupTrace,      // a traced start
    SyncLog,           // the clock synchronisation's log
    FirstRunCopies,    // the first run's factory copies under Backups
    FinishFirstStart,  // a first start cut short, finished by the next start
    UpdateDownload,    // "Latest Updates" fetching the updater into Updates
    NewsDownload,      // "Velmiro News" fetching the news file and its text beside the ones in use
    DiagnosticsReport,
    QuotationsExport,  // the quotations and the contacts written out into Diagnostics
    ContactsExport,
    Snapshot,
    OnThisDaySplit,
};

enum class LinkTo { Folder, File };

// What the operation does with the link: its work without it (the link removed or replaced,
// as the program's own folder or file there would have been), or nothing, telling why with
// the link's path; or, for a link where a file is only read, its work with the link left as it
// is.
enum class Then { Done, Refused, LeftAlone };

struct Case {
    Op op;
    const char *place;  // relative to the program folder; "@disk/" for the folder a backup was sent to
    LinkTo to;
    Then then;
};

const Case kCases[] = {
    // Each backup folder, its work folders and Previous; the stamps.
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Data", LinkTo::Folder, Then::Done},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Data.new", LinkTo::Folder, Then::Done},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Data.old", LinkTo::Folder, Then::Done},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Previous/Data", LinkTo::Folder, Then::Done},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Previous/Data.new", LinkTo::Folder, Then::Done},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Previous/Data.old", LinkTo::Folder, Then::Done},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Previous", LinkTo::Folder, Then::Refused},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP", LinkTo::Folder, Then::Refused},
    {Op::HardDiskBackup, "Windows", LinkTo::Folder, Then::Refused},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/DATA.INI", LinkTo::File, Then::Refused},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Previous/DATA.INI", LinkTo::File, Then::Done},
    {Op::HardDiskBackup, "Windows/VL2003 BACKUP/Data/DIARY.TXT", LinkTo::File, Then::Done},
    {Op::FirstBackup, "Windows/VL2003 BACKUP/Data", LinkTo::Folder, Then::Done},
    {Op::FirstBackup, "Windows/VL2003 BACKUP/Data.old", LinkTo::Folder, Then::Done},
    {Op::FirstBackup, "Windows/VL2003 BACKUP/DATA.INI", LinkTo::File, Then::Refused},
    {Op::PeriodicBackup, "Windows/VL2003 BACKUP/Data", LinkTo::Folder, Then::Done},
    {Op::PeriodicBackup, "Windows/VL2003 BACKUP/Data.new", LinkTo::Folder, Then::Done},
    {Op::PeriodicBackup, "Windows/VL2003 BACKUP/Data.old", LinkTo::Folder, Then::Done},
    {Op::PeriodicBackup, "Windows/VL2003 BACKUP/Previous/Data", LinkTo::Folder, Then::Done},
    {Op::PeriodicBackup, "Windows/VL2003 BACKUP", LinkTo::Folder, Then::Refused},
    {Op::RemovableBackup, "@disk/VL2003 BACKUP/Data", LinkTo::Folder, Then::Done},
    {Op::RemovableBackup, "@disk/VL2003 BACKUP/Data.new", LinkTo::Folder, Then::Done},
    {Op::RemovableBackup, "@disk/VL2003 BACKUP/Data.old", LinkTo::Folder, Then::Done},
    {Op::RemovableBackup, "@disk/VL2003 BACKUP", LinkTo::Folder, Then::Refused},
    // The dated copy of the backup folder.
    {Op::DatedCopy, "Data Copy", LinkTo::Folder, Then::Refused},
    {Op::DatedCopy, "Data Copy/02_03_2009", LinkTo::Folder, Then::Refused},
    {Op::DatedCopy, "Data Copy/02_03_2009/VL2003 BACKUP", LinkTo::Folder, Then::Done},
    {Op::DatedCopy, "Data Copy/02_03_2009/VL2003 BACKUP.new", LinkTo::Folder, Then::Done},
    {Op::DatedCopy, "Windows/VL2003 BACKUP", LinkTo::Folder, Then::Refused},
    // File Operations' restores: the copy they keep first, the folders they copy from and into.
    {Op::RestorePreferences, "Data Copy", LinkTo::Folder, Then::Refused},
    {Op::RestorePreferences, "Data", LinkTo::Folder, Then::Refused},
    {Op::RestorePreferences, "Backups/Data", LinkTo::Folder, Then::Refused},
    {Op::RestorePreferences, "Backups/INI", LinkTo::Folder, Then::Refused},
    {Op::RestorePreferences, "Data/DIARY.TXT", LinkTo::File, Then::Done},
    {Op::RestoreLocations, "Data", LinkTo::Folder, Then::Refused},
    {Op::RestoreLocations, "Data/Memorised Locations.TXT", LinkTo::File, Then::Done},
    {Op::RestoreSchemes, "Data", LinkTo::Folder, Then::Refused},
    {Op::RestoreSchemes, "Data/Scheme601.TXT", LinkTo::File, Then::Done},
    // The restores of the start: a folder link is moved aside with what else stands in the way.
    {Op::FactorySettings, "Data Copy", LinkTo::Folder, Then::Refused},
    {Op::FactorySettings, "Sounds", LinkTo::Folder, Then::Done},
    {Op::FactorySettings, "Data", LinkTo::Folder, Then::Done},
    {Op::FactorySettings, "Data/DIARY.TXT", LinkTo::File, Then::Done},
    {Op::LocationsAtStart, "Data", LinkTo::Folder, Then::Refused},
    // The logs and their folder.
    {Op::ErrorLog, "Diagnostics", LinkTo::Folder, Then::Refused},
    {Op::ErrorLog, "Diagnostics/VLERRLOG.TXT", LinkTo::File, Then::Refused},
    {Op::StartupTrace, "Diagnostics", LinkTo::Folder, Then::Refused},
    {Op::StartupTrace, "Diagnostics/VLRUNLOG.TXT", LinkTo::File, Then::Done},
    {Op::SyncLog, "TIMEMEMO.TXT", LinkTo::File, Then::Refused},
    // The folders a first run and a first start fill.
    {Op::FirstRunCopies, "Backups", LinkTo::Folder, Then::Refused},
    {Op::FirstRunCopies, "Backups/INI", LinkTo::Folder, Then::Refused},
    {Op::FirstRunCopies, "Backups/Data", LinkTo::Folder, Then::Refused},
    {Op::FinishFirstStart, "Sounds", LinkTo::Folder, Then::Refused},
    {Op::FinishFirstStart, "Backups/Data", LinkTo::Folder, Then::Refused},
    {Op::FinishFirstStart, "On This Day/061 - 091 March", LinkTo::Folder, Then::Refused},
    {Op::FinishFirstStart, "Sounds/ALARM.WAV", LinkTo::File, Then::LeftAlone},
    // Downloads, the reports and the day files.
    {Op::UpdateDownload, "Updates", LinkTo::Folder, Then::Refused},
    {Op::UpdateDownload, "Updates/VL800UP.EXE", LinkTo::File, Then::Done},
    {Op::NewsDownload, "news2009.download", LinkTo::File, Then::Done},
    {Op::NewsDownload, "news2009.rtf.download", LinkTo::File, Then::Done},
    {Op::DiagnosticsReport, "Diagnostics", LinkTo::Folder, Then::Refused},
    {Op::DiagnosticsReport, "Diagnostics/DIAGNOSE.TXT", LinkTo::File, Then::Done},
    {Op::QuotationsExport, "Diagnostics", LinkTo::Folder, Then::Refused},
    {Op::ContactsExport, "Diagnostics", LinkTo::Folder, Then::Refused},
    {Op::ContactsExport, "Diagnostics/CONTACTS.TXT", LinkTo::File, Then::Done},
    {Op::Snapshot, "Snapshots", LinkTo::Folder, Then::Refused},
    {Op::OnThisDaySplit, "On This Day", LinkTo::Folder, Then::Refused},
    {Op::OnThisDaySplit, "On This Day/061 - 091 March", LinkTo::Folder, Then::Refused},
};

const char *name(Op op)
{
    switch (op) {
    case Op::HardDiskBackup: return "hard-disk backup";
    case Op::FirstBackup: return "first hard-disk backup";
    case Op::PeriodicBackup: return "backup of the 21st start";
    case Op::RemovableBackup: return "backup to a removable disk";
    case Op::DatedCopy: return "dated copy of the backup";
    case Op::RestorePreferences: return "Restore All Preferences";
    case Op::RestoreLocations: return "Restore Locations";
    case Op::RestoreSchemes: return "Restore Original Event Schemes";
    case Op::FactorySettings: return "--factory-settings";
    case Op::LocationsAtStart: return "--restore-locations";
    case Op::ErrorLog: return "error log";
    case Op::StartupTrace: return "start-up trace";
    case Op::SyncLog: return "synchronisation log";
    case Op::FirstRunCopies: return "first run's factory copies";
    case Op::FinishFirstStart: return "first start finished";
    case Op::UpdateDownload: return "update download";
    case Op::NewsDownload: return "news download";
    case Op::DiagnosticsReport: return "diagnostics report";
    case Op::QuotationsExport: return "quotations written out";
    case Op::ContactsExport: return "contacts written out";
    case Op::Snapshot: return "snapshot";
    case Op::OnThisDaySplit: return "On This Day split";
    }
    return "";
}

// What the operation says when it has done its work (null: it says nothing).
const char *doneText(Op op)
{
    switch (op) {
    case Op::HardDiskBackup:
    case Op::FirstBackup:
    case Op::PeriodicBackup:
    case Op::RemovableBackup: return "Data files successfully backed up";
    case Op::DatedCopy: return "Velmiro Data copied successfully";
    case Op::RestorePreferences: return "Initial file settings restored!";
    case Op::RestoreLocations:
    case Op::LocationsAtStart: return "All location settings restored!";
    case Op::RestoreSchemes: return "All event schemes now restored!";
    case Op::FactorySettings: return "All factory settings restored!";
    case Op::Snapshot: return "Snapshot successfully taken";
    case Op::ContactsExport: return "Contacts successfully saved!";
    default: return nullptr;
    }
}

// Puts a link to target at path, in place of whatever stood there.
void plantLink(const QString &path, const QString &target)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!IsLink(path) && QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

// The user's own files elsewhere, some named as the program's files are.
void makeOutsideFiles(const QString &outside)
{
    QDir().mkpath(outside + "/folder/sub");
    for (const char *file : {"canary.txt", "DIARY.TXT", "VL600.INI", "SCHEMES.INI", "Scheme601.TXT",
                             "Memorised Locations.TXT", "VLERRLOG.TXT", "VLRUNLOG.TXT", "DATA.INI", "sub/deep.txt"})
        WriteFileBytes(outside + "/folder/" + file, QByteArray("the user's own ") + file + "\r\n");
    WriteFileBytes(outside + "/file.txt", "the user's own file\r\n");
}

const QString kServer = QStringLiteral("https://news.example");

// A program folder whose first start was cut short after its folders were made, before the
// copy reached cutAt.
void cutFirstStart(const QString &app, const QString &cutAt)
{
    platform::setSeedStepHookForTesting([cutAt](const QString &what) { return !what.contains(cutAt); });
    QString error;
    platform::seedProgramFolder(QStringLiteral(VELMIRO_FACTORY_DIR), app, &error, app::FactoryCopyPlaces,
                                app::OnThisDayPieces());
    platform::setSeedStepHookForTesting({});
}

class LinkSafety : public ::testing::Test {
protected:
    QString diskPath;  // the folder the user chooses for a backup to a removable disk

    // The first backups, the factory copies and the settings the cases start from.
    static void prepare(testsupport::FormFixture &f)
    {
        f->AppDir = f.fake->appDir();
        f.fake->clock->current = QDateTime(QDate(2009, 3, 2), QTime(14, 5, 9));
        testsupport::CopyTreeMissing(testsupport::kFactoryData, f.fake->file("Backups/Data"));
        QDir().mkpath(f.fake->file("Backups/INI"));
        WriteFileBytes(f.fake->file("Backups/INI/DATA.INI"), "[Data Backup]\r\nDate: =\r\nTime: =\r\n");
        base::IniFile settings;
        ASSERT_TRUE(settings.loadForUpdate(f.fake->file("VL2006.INI")));
        settings.writeString("Internet", "News Server: ", kServer);
        ASSERT_TRUE(settings.save(f.fake->file("VL2006.INI")));
        // Contacts of the user's own, which a factory restore keeps before it puts the factory's
        // back (a file as installed it leaves as it is).
        WriteFileBytes(f.fake->file("Data/CONTACTS.TXT"), "my contacts\r\n");
        f.fake->dialogs->answers.clear();
    }

    void backUp(testsupport::FormFixture &f)
    {
        TForm5 &w = f->FileOperationsForm();
        w.Restore6->setChecked(true);
        w.Button2Click(w.Button2);
    }

    // A backup there already for the operations that work on one, so that each of its folders
    // is in use.
    void backUpBefore(testsupport::FormFixture &f, Op op)
    {
        if (op == Op::HardDiskBackup || op == Op::PeriodicBackup || op == Op::DatedCopy) {
            backUp(f);
            backUp(f);
        } else if (op == Op::RemovableBackup) {
            f.fake->dialogs->fileAnswers.push_back(diskPath);
            TForm5 &w = f->FileOperationsForm();
            w.Restore5->setChecked(true);
            w.Button2Click(w.Button2);
        }
    }

    // Runs the operation; answers what it told besides the program's log (the error of a seed).
    QString run(testsupport::FormFixture &f, Op op, const QString &seedApp)
    {
        auto restore = [&](ui::TRadioButton *TForm5::*option) {
            f.fake->dialogs->answers.push_back(platform::BtnYes);
            TForm5 &w = f->FileOperationsForm();
            (w.*option)->setChecked(true);
            try {
                w.Button2Click(w.Button2);
            } catch (const testsupport::ProcessExit &) {}
        };
        switch (op) {
        case Op::HardDiskBackup:
        case Op::FirstBackup: backUp(f); break;
        case Op::PeriodicBackup:
            f->AutomaticBackups = true;
            f->TimesUsed = 42;
            f->Startup74PeriodicBackup();
            break;
        case Op::RemovableBackup: {
            f.fake->dialogs->fileAnswers.push_back(diskPath);
            TForm5 &w = f->FileOperationsForm();
            w.Restore5->setChecked(true);
            w.Button2Click(w.Button2);
            break;
        }
        case Op::DatedCopy: f->BitBtn31MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0); break;
        case Op::RestorePreferences: restore(&TForm5::Restore1); break;
        case Op::RestoreLocations: restore(&TForm5::Restore2); break;
        case Op::RestoreSchemes: restore(&TForm5::Restore4); break;
        case Op::FactorySettings:
        case Op::LocationsAtStart: {
            app::StartupModes modes;
            (op == Op::FactorySettings ? modes.factorySettings : modes.restoreLocations) = true;
            f.fake->dialogs->answers.push_back(platform::BtnYes);
            app::RunStartupMode(f->Platform(), modes, QDate(2009, 3, 2));
            break;
        }
        case Op::ErrorLog: try { f->FileError(QStringLiteral("Data\\NO SUCH FILE.TXT"));
            } catch (const testsupport::ProcessExit &) {}
            break;
        case Op::StartupTrace:
            f->StartupTraceOn = true;
            f->LogStartupCheckpoint(0);
            f->LogStartupCheckpoint(18768);
            break;
        case Op::SyncLog: {
            TAtomicForm sync(&*f, f->Platform(), f->AppDir, {});
            sync.AppendSyncLog(QStringLiteral("02/03/2009 14:05:09 - Failed!"));
            break;
        }
        case Op::FirstRunCopies:
            f->TimesUsed = 0;
            f->Startup32FirstRunWork();
            break;
        case Op::FinishFirstStart: {
            QString error;
            if (platform::seedProgramFolder(QStringLiteral(VELMIRO_FACTORY_DIR), seedApp, &error,
                                            app::FactoryCopyPlaces,
                                            app::OnThisDayPieces()) == platform::SeedOutcome::Seeded)
                error = QStringLiteral("Velmiro successfully installed");
            return error;
        }
        case Op::UpdateDownload:
            f->NewsFileRead = true;
            f->LatestVersion = QStringLiteral("1.00");
            f->LatestBuild = QStringLiteral("2");
            f.fake->net->responses[kServer + "/VL800UP.EXE"] = "the updater";
            f.fake->dialogs->answers.push_back(platform::BtnYes);
            f->BitBtn9Click(nullptr);
            break;
        case Op::NewsDownload:
            f.fake->net->responses[kServer + "/news2009.ini"] =
                "[Web]\r\nHome=https://news.example/\r\n[Latest]\r\nVersion=1.00\r\nBuild=1\r\n"
                "[News]\r\nDay: =1\r\nMonth: =1\r\nYear: =2001\r\n";
            f.fake->net->responses[kServer + "/news2009.rtf"] = "{\\rtf1 The news.}";
            f->BitBtn7Click(nullptr);
            break;
        case Op::DiagnosticsReport: f->Button45Click(nullptr); break;
        case Op::QuotationsExport: f->Button20MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0); break;
        case Op::ContactsExport: f->BitBtn20Click(nullptr); break;
        case Op::Snapshot: {
            int key = Qt::Key_Escape;
            f->FormKeyDown(nullptr, key, Qt::ShiftModifier);
            break;
        }
        case Op::OnThisDaySplit: f->SplitOnThisDay(); break;
        }
        return QString();
    }
};

TEST_F(LinkSafety, NoOperationFollowsALinkWhereTheProgramKeepsItsOwnFolderOrFile)
{
    for (const Case &c : kCases) {
        const std::string label = std::string(name(c.op)) + ", a link at " + c.place;
        SCOPED_TRACE(label);
        QTemporaryDir elsewhere, chosen, seedRoot;
        makeOutsideFiles(elsewhere.path());
        const std::map<QString, QByteArray> before = testsupport::EverythingUnder(elsewhere.path());
        testsupport::FormFixture f;
        prepare(f);
        diskPath = chosen.path();
        const QString seedApp = seedRoot.path() + "/Velmiro";

        QString place = QLatin1String(c.place);
        // A first start works in a program folder of its own.
        std::optional<testsupport::ProgramFolderScope> seedFolder;
        if (c.op == Op::FinishFirstStart) {
            seedFolder.emplace(seedApp);
            cutFirstStart(seedApp, QStringLiteral("/Sounds/"));
            place = seedApp + "/" + place;
        } else if (place.startsWith("@disk/")) {
            place = diskPath + place.mid(5);
        } else {
            place = f.fake->file(place);
        }
        backUpBefore(f, c.op);
        f.fake->dialogs->shown.clear();
        f.fake->clock->current = QDateTime(QDate(2009, 3, 2), QTime(15, 0, 0));
        ASSERT_NO_FATAL_FAILURE(
            plantLink(place, elsewhere.path() + (c.to == LinkTo::Folder ? "/folder" : "/file.txt")));

        QStringList told;
        {
            testsupport::LogLines log;
            const QString seedError = run(f, c.op, seedApp);
            told = log.lines();
            if (!seedError.isEmpty())
                told << seedError;
        }
        for (const auto &m : f.fake->dialogs->shown)
            told << m.text;

        EXPECT_EQ(testsupport::ChangesBetween(before, testsupport::EverythingUnder(elsewhere.path())), "")
            << "what the link leads to was changed";
        const QString shown = QDir::toNativeSeparators(place);
        const bool named = std::any_of(told.begin(), told.end(), [&](const QString &t) { return t.contains(shown); });
        const char *done = doneText(c.op);
        const bool saidDone =
            done && std::any_of(told.begin(), told.end(), [&](const QString &t) { return t.contains(done); });
        const std::string toldText = told.join(" | ").toStdString();
        switch (c.then) {
        case Then::Done:
            EXPECT_FALSE(IsLink(place)) << "the link is still there";
            EXPECT_TRUE(!done || saidDone) << "told: " << toldText;
            break;
        case Then::Refused:
            EXPECT_TRUE(named) << "the refusal does not name the link; told: " << toldText;
            EXPECT_FALSE(saidDone) << "said it was done: " << toldText;
            EXPECT_TRUE(IsLink(place));
            break;
        case Then::LeftAlone:
            EXPECT_TRUE(IsLink(place));
            EXPECT_TRUE(told.contains("Velmiro successfully installed")) << "told: " << toldText;
            break;
        }
    }
}

// Every text file below root, read without following a link, with its bytes.
std::map<QString, QByteArray> plainFilesUnder(const QString &root)
{
    std::map<QString, QByteArray> found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found[QDir(root).relativeFilePath(path)] = testsupport::FileBytes(path, "<unreadable>");
    }
    return found;
}

// What a link in the program folder leads to never ends up in what the program writes or shows:
// the reports and copies that take in the content of the program's own files (its settings,
// its logs, the backup's stamp, the factory copies) read them as they stand in the folder, and
// a link there is named in its content's place.
TEST_F(LinkSafety, NoReportOrCopyTakesInWhatALinkInTheProgramFolderLeadsTo)
{
    struct ReadCase {
        Op op;
        const char *place;
        LinkTo to;
        const char *report;  // the file that names the link in its content's place (null: none)
    };
    const ReadCase cases[] = {
        {Op::DiagnosticsReport, "VL600.INI", LinkTo::File, "Diagnostics/DIAGNOSE.TXT"},
        {Op::DiagnosticsReport, "VL2002.INI", LinkTo::File, "Diagnostics/DIAGNOSE.TXT"},
        {Op::DiagnosticsReport, "TIMEMEMO.INI", LinkTo::File, "Diagnostics/DIAGNOSE.TXT"},
        {Op::DiagnosticsReport, "news2009.ini", LinkTo::File, "Diagnostics/DIAGNOSE.TXT"},
        {Op::DiagnosticsReport, "Data/SCHEMES.INI", LinkTo::File, "Diagnostics/DIAGNOSE.TXT"},
        {Op::DiagnosticsReport, "Data/User Defined.TXT", LinkTo::File, "Diagnostics/DIAGNOSE.TXT"},
        {Op::DiagnosticsReport, "Data/Memorised Locations.TXT", LinkTo::File, "Diagnostics/DIAGNOSE.TXT"},
        {Op::DiagnosticsReport, "Diagnostics/VLERRLOG.TXT", LinkTo::File, "Diagnostics/DIAGNOSE.TXT"},
        {Op::DiagnosticsReport, "Data", LinkTo::Folder, "Diagnostics/DIAGNOSE.TXT"},
        {Op::HardDiskBackup, "Windows/VL2003 BACKUP/DATA.INI", LinkTo::File, nullptr},
        {Op::FirstBackup, "Windows/VL2003 BACKUP/DATA.INI", LinkTo::File, nullptr},
        {Op::RemovableBackup, "@disk/VL2003 BACKUP/DATA.INI", LinkTo::File, nullptr},
        {Op::RestoreLocations, "Backups/Data/Memorised Locations.TXT", LinkTo::File, nullptr},
        {Op::RestorePreferences, "Backups/INI/VL600.INI", LinkTo::File, nullptr},
        // The files the factory settings replace are kept first: a link in a file's place is kept
        // as the link, and what it leads to is neither read nor copied.
        {Op::FactorySettings, "Data/DIARY.TXT", LinkTo::File, nullptr},
    };
    for (const ReadCase &c : cases) {
        const std::string label = std::string(name(c.op)) + ", a link at " + c.place;
        SCOPED_TRACE(label);
        QTemporaryDir elsewhere, chosen;
        makeOutsideFiles(elsewhere.path());
        testsupport::FormFixture f;
        prepare(f);
        diskPath = chosen.path();
        QString place = QLatin1String(c.place);
        place = place.startsWith("@disk/") ? diskPath + place.mid(5) : f.fake->file(place);
        backUpBefore(f, c.op);
        f.fake->dialogs->shown.clear();
        ASSERT_NO_FATAL_FAILURE(
            plantLink(place, elsewhere.path() + (c.to == LinkTo::Folder ? "/folder" : "/file.txt")));

        run(f, c.op, QString());

        for (const QString &root : {f.fake->appDir(), diskPath})
            for (const auto &[path, bytes] : plainFilesUnder(root))
                EXPECT_FALSE(bytes.contains("the user's own")) << "what the link leads to is in " << path.toStdString();
        for (const auto &m : f.fake->dialogs->shown)
            EXPECT_FALSE(m.text.contains("the user's own")) << "shown: " << m.text.toStdString();
        if (c.report) {
            const QByteArray report = testsupport::FileBytes(f.fake->file(QLatin1String(c.report)));
            EXPECT_TRUE(QString::fromUtf8(report).contains(QDir::toNativeSeparators(place) + " is a link"))
                << "the report does not name the link";
        }
    }
}

}  // namespace
