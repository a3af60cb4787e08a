// Every file Velmiro writes and every folder it makes below its program folder, one row each,
// with the operation that writes it as a user sets it going (a start, a button, a start-up
// mode). A link to a folder elsewhere is planted in turn at each folder on the way to the file
// and at the file itself, as a folder prepared by someone else would hold one; whatever stood
// there is moved behind the link first, beside the user's own files. Then the operation runs,
// and whatever lies behind the link must be exactly as it was. The operation either did its
// work without the link (the file, or the folder, is now the program's own, reached through no
// link) or refused: the link is still there and the user was told, in words that name it and
// say what to do about it.
#include "door_operations.h"

#include "app/core/snapshot_rules.h"
#include "base/own_folder.h"
#include "organiser/core/on_this_day.h"
#include "support/log_lines.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace {

using namespace doortest;
using testsupport::IsLink;
using testsupport::WriteFileBytes;

// What the row's path is once the operation has done its work. A file the operation writes
// and then reads and removes (a download on its way) is Passing.
enum class Made { File, Folder, Passing };

struct Write {
    Op op;
    QString path;  // relative to the program folder, '/'-separated
    Made made;
};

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
            // (On the program's log a line break is a blank; a copy names a link in a folder as a
            // file.)
            const auto stepTold = [&](bool kind) {
                const QString step = base::LinkStep(place, kind);
                return all.contains(step) || all.contains(QString(step).replace(QLatin1Char('\r'), QLatin1Char(' ')));
            };
            EXPECT_TRUE(all.contains(QDir::toNativeSeparators(place)) && (stepTold(atFolder) || stepTold(!atFolder)))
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
