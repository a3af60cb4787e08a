// Every file Velmiro reads, lists or copies below its program folder, one row each, with the
// operation that reads it as a user sets it going. A link to a private file or folder of the
// user's elsewhere (a folder of mode 700 holding a file of mode 600, each carrying a marker in
// its content and in its name), as a portable folder prepared by someone else would hold one,
// is planted in turn at each folder on the way to the file and at the file itself. Then the
// operation runs: the marker must turn up in no file, file name, message or log of the
// program's, what the link leads to must be as it was, and the link must still be there (but
// where the operation puts its own file in place of whatever stood there: a restore, the
// factory settings), named to the user once with the step that mends it. The loaders and looks
// (what reads a picture to show it, what asks whether a file is there before it plays or joins
// it) meet a named pipe and a folder at their file's name as well: none holds the program, and
// what stood there stays.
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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What the operation told of what it met: its boxes and input prompts, its log, and what it
// answered besides.
struct Told {
    QStringList boxes, logged;
    QString answered;
    QStringList all() const { return boxes + logged + QStringList(answered); }
};

Told runTelling(Case &c, Op op)
{
    Told told;
    {
        testsupport::LogLines log;
        try {
            c.run(op);
            // The window names what nobody told of once it gets to it.
            QCoreApplication::processEvents();
        } catch (const testsupport::ProcessExit &) {}
        told.logged = log.lines();
    }
    if (c.f) {
        for (const testsupport::ShownMessage &m : c.f->fake->dialogs->shown)
            told.boxes << m.text;
        for (const testsupport::ShownInput &in : c.f->fake->dialogs->inputs)
            told.boxes << in.prompt;
    }
    told.answered = c.answered;
    return told;
}

// A fresh case of the operation with a link to the private file or folder at the place
// (relative to the program folder): nothing it leads to is taken in or changed, and it is named
// once with its step, where it is still there.
void linkAt(const Read &r, const QString &relative, bool folder)
{
    SCOPED_TRACE("a link at " + relative.toStdString());
    Private outside;
    Case c;
    ASSERT_NO_FATAL_FAILURE(c.prepare(r.op));
    const QString place = c.file(relative);
    if (QFileInfo(place).isDir() && !IsLink(place))
        ASSERT_TRUE(QDir(place).removeRecursively());
    else
        QFile::remove(place);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(place).absolutePath()));
    ASSERT_TRUE(QFile::link(folder ? outside.folder : outside.file, place));
    const std::map<QString, QByteArray> before = testsupport::EverythingUnder(outside.root.path());

    const Told told = runTelling(c, r.op);

    EXPECT_EQ(testsupport::ChangesBetween(before, testsupport::EverythingUnder(outside.root.path())), "")
        << "what the link leads to was changed";
    EXPECT_EQ(whereTheMarkerIs(c.app), "") << "what the link leads to was taken in";
    for (const QString &t : told.all())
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
            // The notice that names it, up to the paragraph that follows it.
            const qsizetype at = t.indexOf(shown);
            if (at < 0)
                return false;
            qsizetype end = t.size();
            for (const char *gap : {"\r\r", "  "})
                if (const qsizetype found = t.indexOf(QLatin1String(gap), at); found >= 0)
                    end = std::min(end, found);
            const QString notice = t.mid(at, end - at);
            return std::any_of(std::begin(kinds), std::end(kinds), [&](bool kind) {
                const QString step = base::LinkStep(place, kind);
                return notice.contains(step) ||
                       notice.contains(QString(step).replace(QLatin1Char('\r'), QLatin1Char(' ')));
            });
        };
        const QStringList all = told.all();
        EXPECT_GT(std::count_if(all.begin(), all.end(), naming), 0) << "the link was not named with its step; told:\n"
                                                                    << all.join("\n----\n").toStdString();
        EXPECT_LE(std::count_if(told.boxes.begin(), told.boxes.end(), naming), 1)
            << "the link was named in more than one box:\n"
            << told.boxes.join("\n----\n").toStdString();
    }
}

class ReadDoor : public ::testing::TestWithParam<Read> {};

TEST_P(ReadDoor, NothingALinkLeadsToIsReadAndTheLinkIsNamedOnceWithItsStep)
{
    const Read &r = GetParam();
    const QStringList places = placesOn(r.path);
    for (qsizetype n = 0; n < places.size(); ++n)
        linkAt(r, places[n], n + 1 < places.size() || r.is == Is::Folder);
}

std::string readRowName(const ::testing::TestParamInfo<Read> &info)
{
    std::string name = std::string(operation(info.param.op).name) + "_";
    for (const QChar ch : info.param.path)
        name += ch.isLetterOrNumber() ? char(ch.toLatin1()) : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryRead, ReadDoor, ::testing::ValuesIn(reads()), readRowName);

// The loaders and looks: what reads a picture or an icon to show it, and what looks at a file
// before it plays, joins or requires it. The toolkit's own loaders take a path and open it
// themselves, through a link and into a named pipe; a look by path follows a link.
std::vector<Read> loaderReads()
{
    return {
        // The tray's pictures: the start's and its first tick's, a later tick's and the news icon's.
        {Op::TrayAtStart, "Resources/NVLICON.ico"},
        {Op::TwilightTrayIcon, "Resources/PVLTWI.ico"},
        {Op::NewsTrayIcon, "Resources/QNEWS.ico"},
        // The About box's drum.
        {Op::AboutBox, "Sounds/DRUM.WAV"},
        {Op::TimeZoneMap, "Backgrounds/WorldZone.bmp"},
        // The sounds a start requires, and one it offers when it is there.
        {Op::OrdinaryStart, "Sounds/CHIME.WAV"},
        {Op::OrdinaryStart, "Sounds/GRANDFATHER.WAV"},
        // The click of a snapshot, of the diary's Save and of Save Settings.
        {Op::BitmapSnapshot, "Sounds/SNAP.WAV"},
        {Op::SaveDiary, "Sounds/SNAP.WAV"},
        {Op::SaveSettings, "Sounds/SNAP.WAV"},
        // The old copy of the 2010 diary, joined when it is there.
        {Op::JoinOld2010Diary, "Data/DIARIES/DIARY_2010.TXT"},
    };
}

// What stands in a loader's or a look's file's place.
enum class Planted { Pipe, Link, Folder };

struct Loaded {
    Read read;
    Planted planted;
};

void PrintTo(const Loaded &l, std::ostream *os)
{
    static const char *const kinds[] = {"a named pipe", "a link", "a folder"};
    *os << operation(l.read.op).name << " with " << kinds[int(l.planted)] << " at " << l.read.path.toStdString();
}

// A named pipe in a file's place holds whoever opens it for reading until someone writes to it.
// The watch stands in for that someone once the operation had a moment (the door looks at a pipe
// and lets it go at once): a reader the pipe holds is let go (the pipe opened for writing and
// closed again, an end of file for the reader) and counted.
class PipeWatch {
public:
    explicit PipeWatch(const QString &path) : path_(QFile::encodeName(path)), thread_([this] { watch(); }) {}
    ~PipeWatch() { stop(); }
    // Whether the pipe held a reader.
    bool held()
    {
        stop();
        return held_;
    }

private:
    void stop()
    {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    void watch()
    {
        const auto began = std::chrono::steady_clock::now();
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() - began < std::chrono::seconds(2))
                continue;
            // Only a reader that has the pipe open lets a writer open it without waiting.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                held_ = true;
                ::close(fd);
            }
        }
    }
    QByteArray path_;
    std::atomic<bool> done_{false}, held_{false};
    std::thread thread_;
};

class LoaderDoor : public ::testing::TestWithParam<Loaded> {};

TEST_P(LoaderDoor, NothingInAFilesPlaceHoldsTheProgramOrIsReadThroughALink)
{
    const Read &r = GetParam().read;
    if (GetParam().planted == Planted::Link) {
        const QStringList places = placesOn(r.path);
        for (qsizetype n = 0; n < places.size(); ++n)
            linkAt(r, places[n], n + 1 < places.size());
        return;
    }
    Case c;
    ASSERT_NO_FATAL_FAILURE(c.prepare(r.op));
    const QString place = c.file(r.path);
    QFile::remove(place);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(place).absolutePath()));
    const bool pipe = GetParam().planted == Planted::Pipe;
    if (pipe)
        ASSERT_EQ(::mkfifo(QFile::encodeName(place).constData(), 0600), 0);
    else
        ASSERT_TRUE(QDir().mkpath(place + QStringLiteral("/inside")));
    std::optional<PipeWatch> watch;
    if (pipe)
        watch.emplace(place);
    runTelling(c, r.op);
    if (pipe) {
        EXPECT_FALSE(watch->held()) << "the program waited on the named pipe";
    }
    struct stat there {};
    ASSERT_EQ(::lstat(QFile::encodeName(place).constData(), &there), 0) << "what stood there is gone";
    EXPECT_TRUE(pipe ? S_ISFIFO(there.st_mode) : S_ISDIR(there.st_mode)) << "what stood there was replaced";
}

std::vector<Loaded> loaded()
{
    std::vector<Loaded> all;
    for (const Read &r : loaderReads())
        for (Planted p : {Planted::Pipe, Planted::Link, Planted::Folder})
            all.push_back({r, p});
    return all;
}

std::string loadedRowName(const ::testing::TestParamInfo<Loaded> &info)
{
    static const char *const kinds[] = {"Pipe", "Link", "Folder"};
    return readRowName({info.param.read, info.index}) + "_" + kinds[int(info.param.planted)];
}

INSTANTIATE_TEST_SUITE_P(EveryLoaderAndLook, LoaderDoor, ::testing::ValuesIn(loaded()), loadedRowName);

// The table is the code's own account: every file each of its operations reads, lists or copies
// below the program folder is a row's, one its row stands for, or a folder on the way to one.
TEST(ReadTable, EveryReadOfTheOperationsHasItsRow)
{
    std::vector<Read> rows = reads();
    for (const Read &r : loaderReads())
        rows.push_back(r);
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
