// Every file Velmiro reads, lists or copies below its program folder, one row each, with the
// operation that reads it as a user sets it going. A link to a private file or folder of the
// user's elsewhere (a folder of mode 700 holding a file of mode 600, each carrying a marker in
// its content and in its name), as a portable folder prepared by someone else would hold one,
// is planted in turn at each folder on the way to the file and at the file itself. Then the
// operation runs: the marker must turn up in no file, file name, message or log of the
// program's, what the link leads to must be as it was, and the link must still be there (but
// where the operation puts its own file in place of whatever stood there: a restore, the
// factory settings), named to the user once with the step that mends it.
#include "door_operations.h"

#include "base/own_folder.h"
#include "support/log_lines.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace doortest;
using testsupport::IsLink;

// The path's place: a file, or a folder the operation lists or copies whole.
enum class Is { File, Folder };

struct Read {
    Op op;
    QString path;  // relative to the program folder, '/'-separated
    Is is = Is::File;
    // The operation puts a file or folder of its own in the place of a link on the way, as it
    // does whatever stands there (the link itself is moved aside or replaced, never followed).
    bool replaced = false;
    // The other files this row stands for, read the same way (a wildcard over the path).
    QString alike = QString();
};

// The files of every operation, found in the code: the readers (base::ReadWholeFile and its
// kin, the text-line reader, the INI files' load, the pictures, fonts and sounds, the folder
// listings and the tree copies) and who calls them, checked against what each operation reads
// by EveryReadOfTheOperationsHasItsRow.
std::vector<Read> reads()
{
    const QString backupData = QStringLiteral("Windows/VL2003 BACKUP/Data/");
    std::vector<Read> all = {
        // The start: the settings, the data files the first page shows, its pictures and fonts.
        {Op::OrdinaryStart, "VL600.INI"},
        {Op::OrdinaryStart, "VL2002.INI"},
        {Op::OrdinaryStart, "VL2003.INI"},
        {Op::OrdinaryStart, "VL2004.INI"},
        {Op::OrdinaryStart, "VL2005.INI"},
        {Op::OrdinaryStart, "VL2006.INI"},
        {Op::OrdinaryStart, "CONTRAST.INI"},
        {Op::OrdinaryStart, "VLCLOCK.INI"},
        {Op::OrdinaryStart, "news2009.ini"},
        {Op::OrdinaryStart, "EURORATE2.INI"},
        {Op::OrdinaryStart, "Data/CONTACTS.TXT"},
        {Op::OrdinaryStart, "Data/DIARY.TXT"},
        {Op::OrdinaryStart, "Data/DIARY_2010.TXT"},
        {Op::OrdinaryStart, "Data/Memorised Locations.TXT"},
        {Op::OrdinaryStart, "Data/QUOTES.DAT"},
        {Op::OrdinaryStart, "Data/SCHEMES.INI"},
        {Op::OrdinaryStart, "Data/Scheme601.TXT", Is::File, false, "Data/Scheme*.TXT"},
        {Op::OrdinaryStart, "Data/TimeZones.TXT"},
        {Op::OrdinaryStart, kDayFile + ".TXT", Is::File, false, "On This Day/*"},
        {Op::OrdinaryStart, "Backgrounds/00 - Anniversary.bmp", Is::File, false, "Backgrounds/*"},
        {Op::OrdinaryStart, "Moons/Leftmoon.bmp", Is::File, false, "Moons/*"},
        {Op::OrdinaryStart, "Seasons_Nature_01/March.JPG", Is::File, false, "Seasons_Nature_0*"},
        {Op::OrdinaryStart, "Resources/NVLICON.ico", Is::File, false, "Resources/*"},
        // The fonts are registered once a process: their folder is what a start reads here (a
        // link at a font file: RegisterProgramFonts' own test).
        {Op::OrdinaryStart, "Windows/FONTS", Is::Folder, false, "Windows/FONTS/*"},
        {Op::OrdinaryStart, "Sounds", Is::Folder},
        {Op::FirstStart, "Velmiro 2009.url"},
        {Op::FirstStart, "Data/OTHISDAY.TXT"},
        {Op::FirstStart, "Data/UK.TXT", Is::File, false, "Data/*.TXT"},
        // The pages and windows.
        {Op::ShowDiary, "Data/DIARIES/DIARY_2026.TXT", Is::File, false, "Data/DIARIES/*"},
        {Op::ShowLocation, "Data/TGWorld_Green.lyr", Is::File, false, "Data/*.lyr"},
        {Op::OpenDeskClock, "VLCLOCK.INI"},
        {Op::OpenAtomicClock, "TIMEMEMO.INI"},
        {Op::OpenAtomicClock, "TIMESERVER.TXT"},
        {Op::OpenAtomicClock, "TIMESTAMP.TXT"},
        {Op::OpenHelp, "Help/VLMANUAL.HTM"},
        // The settings' Save reads each file it updates, and the Options page its pictures.
        {Op::SaveSettings, "VL600.INI"},
        {Op::SaveSettings, "VL2004.INI"},
        {Op::SaveSettings, "CONTRAST.INI"},
        {Op::SaveSettings, "Data/SCHEMES.INI"},
        {Op::SaveSettings, "Backgrounds/Mars.JPG"},
        {Op::SaveSettings, "Resources/BUSY_BEE.cur"},
        {Op::DeskClockSave, "VLCLOCK.INI"},
        {Op::SyncSettings, "TIMEMEMO.INI"},
        // The news, the rates and the feeds.
        {Op::LatestNews, "news2009.ini"},
        {Op::LatestNews, "OLDNEWS9.INI"},
        {Op::LatestNews, "news2009.download", Is::File, true},
        {Op::LatestNews, "news2009.rtf.download", Is::File, true},
        {Op::RssFeed, "Data/BLOGS.TXT"},
        {Op::RssFeed, "temp.vlpheadlines.xml", Is::File, true},
        // The diagnostics report: the files it copies in, the folders it lists.
        {Op::DiagnosticsReport, "VL2003UP.INI"},
        {Op::DiagnosticsReport, "Data/User Defined.TXT"},
        {Op::DiagnosticsReport, "TIMEMEMO.INI"},
        {Op::DiagnosticsReport, "Diagnostics/VLERRLOG.TXT"},
        {Op::DiagnosticsReport, "Backgrounds", Is::Folder},
        {Op::DiagnosticsReport, "Seasons_Nature_02", Is::Folder},
        // The backups copy the Data folder whole, the dated copy the backup folder.
        {Op::HardDiskBackup, "Data/CONTACTS.TXT", Is::File, false, "Data/*"},
        {Op::HardDiskBackup, "Data/DIARIES", Is::Folder},
        {Op::PeriodicBackup, "Data/CONTACTS.TXT"},
        {Op::DatedCopy, backupData + "CONTACTS.TXT", Is::File, false, "Windows/VL2003 BACKUP/*"},
        // The restores read the factory copies they put back, and keep the files they replace.
        {Op::RestorePreferences, "Backups/INI/VL600.INI", Is::File, false, "Backups/*"},
        {Op::RestorePreferences, "Data/CONTACTS.TXT", Is::File, true},
        {Op::RestoreLocations, "Backups/Data/Memorised Locations.TXT"},
        {Op::RestoreSchemes, "Backups/Data/Scheme601.TXT"},
        {Op::FactorySettings, "Data/CONTACTS.TXT", Is::File, true},
        {Op::FactorySettings, "VL2002.INI", Is::File, true},
        {Op::LocationsAtStart, "Data/Memorised Locations.TXT", Is::File, true},
    };
    return all;
}

// The marker in what the link leads to, and the private folder that holds it. The link itself
// names the private file or folder (that much anyone who lists the program folder sees); the
// marker is in the file's content and in the name of a file inside the folder.
constexpr char kMarker[] = "PRIVATE-MARKER-7Qx2";

struct Private {
    QTemporaryDir root;
    QString folder, file;
    Private()
    {
        folder = root.filePath(QStringLiteral("private"));
        file = folder + QStringLiteral("/secret.txt");
        QDir().mkpath(folder);
        testsupport::WriteFileBytes(file, QByteArray("[Settings]\r\nkey=") + kMarker + "\r\n" + kMarker + "\r\n");
        const QString named = folder + QStringLiteral("/") + kMarker + QStringLiteral(".txt");
        testsupport::WriteFileBytes(named, kMarker);
        for (const QString &f : {file, named})
            ::chmod(QFile::encodeName(f).constData(), 0600);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
};

// Every name and every file's bytes below the program folder, links not followed: where the
// marker must not turn up.
QString whereTheMarkerIs(const QString &app)
{
    QDirIterator it(app, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String(kMarker)))
            return QStringLiteral("the name ") + path;
        if (!it.fileInfo().isSymLink() && it.fileInfo().isFile() && testsupport::FileBytes(path).contains(kMarker))
            return QStringLiteral("the file ") + path;
    }
    return QString();
}

void PrintTo(const Read &r, std::ostream *os) { *os << operation(r.op).name << " reading " << r.path.toStdString(); }

class ReadDoor : public ::testing::TestWithParam<Read> {};

TEST_P(ReadDoor, NothingALinkLeadsToIsReadAndTheLinkIsNamedOnceWithItsStep)
{
    const Read &r = GetParam();
    const QStringList places = placesOn(r.path);
    for (qsizetype n = 0; n < places.size(); ++n) {
        const bool atTheRow = n + 1 == places.size();
        const bool folder = !atTheRow || r.is == Is::Folder;
        SCOPED_TRACE("a link at " + places[n].toStdString());
        Private outside;
        Case c;
        ASSERT_NO_FATAL_FAILURE(c.prepare(r.op));
        const QString place = c.file(places[n]);
        if (QFileInfo(place).isDir() && !IsLink(place))
            ASSERT_TRUE(QDir(place).removeRecursively());
        else
            QFile::remove(place);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(place).absolutePath()));
        ASSERT_TRUE(QFile::link(folder ? outside.folder : outside.file, place));
        const std::map<QString, QByteArray> before = testsupport::EverythingUnder(outside.root.path());

        QStringList logged;
        {
            testsupport::LogLines log;
            try {
                c.run(r.op);
                // The window names what nobody told of once it gets to it.
                QCoreApplication::processEvents();
            } catch (const testsupport::ProcessExit &) {}
            logged = log.lines();
        }
        QStringList boxes;
        if (c.f) {
            for (const testsupport::ShownMessage &m : c.f->fake->dialogs->shown)
                boxes << m.text;
            for (const testsupport::ShownInput &in : c.f->fake->dialogs->inputs)
                boxes << in.prompt;
        }
        const QStringList told = boxes + logged + QStringList(c.answered);

        EXPECT_EQ(testsupport::ChangesBetween(before, testsupport::EverythingUnder(outside.root.path())), "")
            << "what the link leads to was changed";
        EXPECT_EQ(whereTheMarkerIs(c.app), "") << "what the link leads to was taken in";
        for (const QString &t : told)
            EXPECT_FALSE(t.contains(QLatin1String(kMarker))) << "told what the link leads to: " << t.toStdString();
        if (!r.replaced) {
            EXPECT_TRUE(IsLink(place)) << "the link is gone";
        }
        if (IsLink(place)) {
            const QString shown = QDir::toNativeSeparators(place) + QStringLiteral(" is a link");
            const bool kinds[] = {folder, !folder};
            // (On the program's log a line break is a blank; a copy names a link in a folder as a
            // file.)
            const auto naming = [&](const QString &t) {
                return t.contains(shown) && std::any_of(std::begin(kinds), std::end(kinds), [&](bool kind) {
                           const QString step = base::LinkStep(place, kind);
                           return t.contains(step) ||
                                  t.contains(QString(step).replace(QLatin1Char('\r'), QLatin1Char(' ')));
                       });
            };
            EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), naming) +
                              std::count_if(logged.begin(), logged.end(), naming) + (naming(c.answered) ? 1 : 0) >
                          0,
                      true)
                << "the link was not named with its step; told:\n"
                << told.join("\n----\n").toStdString();
            EXPECT_LE(std::count_if(boxes.begin(), boxes.end(), naming), 1)
                << "the link was named in more than one box:\n"
                << boxes.join("\n----\n").toStdString();
        }
    }
}

std::string readRowName(const ::testing::TestParamInfo<Read> &info)
{
    std::string name = std::string(operation(info.param.op).name) + "_";
    for (const QChar ch : info.param.path)
        name += ch.isLetterOrNumber() ? char(ch.toLatin1()) : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryRead, ReadDoor, ::testing::ValuesIn(reads()), readRowName);

// The table is the code's own account: every file each of its operations reads, lists or copies
// below the program folder is a row's, one its row stands for, or a folder on the way to one.
TEST(ReadTable, EveryReadOfTheOperationsHasItsRow)
{
    const std::vector<Read> rows = reads();
    std::set<Op> ops;
    for (const Read &r : rows)
        ops.insert(r.op);
    for (const Op op : ops) {
        SCOPED_TRACE(operation(op).name);
        Case c;
        ASSERT_NO_FATAL_FAILURE(c.prepare(op));
        std::set<QString> seen;
        base::WatchReadsForTesting([&](const QString &path) { seen.insert(path); });
        {
            testsupport::LogLines quiet;
            try {
                c.run(op);
            } catch (const testsupport::ProcessExit &) {}
        }
        base::WatchReadsForTesting({});
        const QDir app(c.app);
        for (const QString &path : seen) {
            const QString relative = app.relativeFilePath(path);
            const bool covered =
                relative == QLatin1String(".") || std::any_of(rows.begin(), rows.end(), [&](const Read &r) {
                    // '*' takes in the folders below too.
                    const QRegularExpression alike(
                        QStringLiteral("^") +
                            QRegularExpression::escape(r.alike).replace(QLatin1String("\\*"), QLatin1String(".*")) +
                            QStringLiteral("$"),
                        QRegularExpression::CaseInsensitiveOption);
                    return r.path == relative || r.path.startsWith(relative + QLatin1Char('/')) ||
                           (!r.alike.isEmpty() && alike.match(relative).hasMatch());
                });
            EXPECT_TRUE(covered) << relative.toStdString() << " is read without a row";
        }
    }
}

}  // namespace
