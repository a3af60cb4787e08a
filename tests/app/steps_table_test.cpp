// Every message that gives a step, found in the code (the link's step, with or without an
// installed copy to put back, the missing file's, the unreadable, damaged or misplaced file's, a
// file of the user's own moved aside for Velmiro to start afresh, the read-only settings file's,
// the damaged settings file's "Save Settings", the backup stamp's next backup, the Atomic Clock
// window's closing, the data backup's copy), with its fault made in a program folder chosen with
// --appdir (a name with a blank and a quote in it) and in the user's own default folder: the
// message met as the user meets it (the real program started, or a window of the program over
// the same folder driven by its controls where only a window reads the file), the step it gives
// carried out literally (each command typed into a shell with the same home, each control it
// names acted on), and then the next start comes up, says nothing of the file, makes no second
// program folder, the window that read it says nothing of it either, and every other file is as
// it was.
#include "real_start.h"

#include "app/app_module.h"
#include "base/steps.h"
#include "base/text_file_io.h"
#include "platform/real_services.h"
#include "support/form_fixture.h"
#include "support/mend_step.h"
#include "support/qt_app.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"
#include "ui/buttons.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "utilities/file_operations_form.h"
#include "worldtime/atomic_form.h"
#include "worldtime/core/location_lists.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace stepstable {

using namespace realstart;

enum class Fault { Link, Missing, Junk, Empty, CutShort, Unreadable, AFolder, ReadOnly, APipe, ALoopOfLinks, TooLarge };

const char *nameOf(Fault f)
{
    switch (f) {
    case Fault::Empty: return "Empty";
    case Fault::CutShort: return "CutShort";
    case Fault::Link: return "Link";
    case Fault::Missing: return "Missing";
    case Fault::Junk: return "Junk";
    case Fault::Unreadable: return "Unreadable";
    case Fault::AFolder: return "AFolder";
    case Fault::ReadOnly: return "ReadOnly";
    case Fault::APipe: return "APipe";
    case Fault::ALoopOfLinks: return "ALoopOfLinks";
    case Fault::TooLarge: return "TooLarge";
    }
    return "";
}

// Where the user meets the message: at the start, or in the window that reads the file, reached
// by its controls.
enum class Reach {
    Start,
    UserDefinedList,  // USER-DEFINED chosen on the Location page
    DownloadFeeds,    // "Download RSS Feeds" on the RSS page, which reads the feed list
    AtomicClock,      // the Atomic Clock window opened by the Options page's button, and closed
    // The window started on a day of the test's own (17 December 2026), which reads the user's own
    // files of that day: the diary of its year, the day's notes of On This Day.
    ItsDay,
    // The same, and "Restore" on the On This Day page, which reads the day's notes as they were
    // before their first save.
    RestoreOnThisDay,
    DataBackup,  // a backup of the data to the hard disk (File Operations)
    // The window started on the test's day, and the backup folder copied into "Data Copy" under
    // that day's name (the right button of the Help page's button for it), where a copy of the
    // same day was made before.
    DatedCopy,
};

const char *nameOf(Reach r)
{
    switch (r) {
    case Reach::Start: return "";
    case Reach::UserDefinedList: return "UserDefinedList";
    case Reach::DownloadFeeds: return "DownloadFeeds";
    case Reach::AtomicClock: return "AtomicClock";
    case Reach::ItsDay: return "ItsDay";
    case Reach::RestoreOnThisDay: return "RestoreOnThisDay";
    case Reach::DataBackup: return "DataBackup";
    case Reach::DatedCopy: return "DatedCopy";
    }
    return "";
}

struct Row {
    Fault fault;
    const char *file;  // relative to the program folder
    // Files the step changes besides the file itself, as the message says (the favourites come
    // back with the keys that find the home among them).
    QStringList alsoChanged = {};
    Reach reach = Reach::Start;
    // The fault is made in a folder whose data was backed up (File Operations) after its starts.
    bool afterABackup = false;
    // The file as the user's own, where it is none the program was installed with.
    QByteArray made = {};
};

// The day the window of ItsDay starts on.
const QDate kItsDay(2026, 12, 17);
// A diary of the year, a line a day, with the user's line on the day (the 351st).
QByteArray usersDiary()
{
    QStringList lines(366);
    lines[350] = QStringLiteral("Dentist 9:00");
    return base::EncodeTextLines(lines);
}
// The day's notes, as On This Day writes them.
const QByteArray kUsersNotes = "Our first snow\r\n";
// When the clock was last set, as the setting writes it.
const QByteArray kLastSetting = "Thursday, 17 December 2026 at 12:00:00\r\n";

// The files "Save Settings" writes, each whole again with the settings chosen.
const QStringList kSavedSettings = {"VL600.INI",  "VL2002.INI",   "VL2003.INI",       "VL2004.INI",        "VL2005.INI",
                                    "VL2006.INI", "CONTRAST.INI", "Data/SCHEMES.INI", "VL2003.INI.damaged"};

// The faults whose messages give a step: a link at each file a start cannot go without (the
// settings, the data files, the fonts), a file missing, junk in the favourites, a file of mode
// 000, a folder in a file's place, a read-only settings file.
const Row kRows[] = {
    {Fault::Link, "VL2004.INI"},
    {Fault::Link, "VL2002.INI"},
    {Fault::Link, "Data/CONTACTS.TXT"},
    {Fault::Link, "Data/SCHEMES.INI"},
    {Fault::Link, "Data/Memorised Locations.TXT"},
    {Fault::Link, "Data/DIARY_2010.TXT"},
    {Fault::Link, "Data/QUOTES.DAT"},
    {Fault::Link, "Windows/FONTS/VL5FONT.fon"},
    {Fault::Link, "Windows/FONTS/BROADWAY.TTF"},
    {Fault::Missing, "VL2004.INI"},
    {Fault::Missing, "Data/CONTACTS.TXT"},
    {Fault::Missing, "Data/Memorised Locations.TXT", {"VL600.INI", "Data/SCHEMES.INI"}},
    {Fault::Junk,
     "Data/Memorised Locations.TXT",
     {"VL600.INI", "Data/SCHEMES.INI", "Data/Memorised Locations.TXT.unread"}},
    {Fault::Unreadable, "VL2005.INI"},
    {Fault::AFolder, "Data/CONTACTS.TXT"},
    {Fault::ReadOnly, "VL600.INI"},
    // Files a window reads whose link the start already meets, as it checks every installed
    // file.
    {Fault::Link, "TIMESERVER.TXT"},
    {Fault::Link, "TIMEMEMO.INI"},
    // A damaged settings file that "Save Settings" writes whole: its step is that button, on the
    // Options page; the settings files are what it writes.
    {Fault::Junk, "VL2003.INI", kSavedSettings},
    {Fault::Empty, "VL2003.INI", kSavedSettings},
    {Fault::Junk, "Data/SCHEMES.INI", kSavedSettings + QStringList{"Data/SCHEMES.INI.damaged"}},
    {Fault::Empty, "VL600.INI", kSavedSettings},
    // The settings file every start writes its count of starts to: the start writes it anew
    // itself, keeping the damaged one beside it.
    {Fault::Junk, "VL600.INI", {"VL600.INI.damaged"}},
    // Files only a window reads: the user-defined places, the feed list, the Atomic Clock's.
    // The event scheme in use: damaged, or cut short (its count and its end wrong).
    {Fault::Junk, "Data/Scheme601.TXT"},
    {Fault::CutShort, "Data/Scheme601.TXT"},
    // The data backup's stamp, which the next backup writes anew; a data file the backup holds a
    // copy of, which its step copies back.
    {Fault::Junk, "Windows/VL2003 BACKUP/DATA.INI", {}, Reach::Start, true},
    {Fault::Junk, "Data/CONTACTS.TXT", {}, Reach::Start, true},
    {Fault::Missing, "Data/CONTACTS.TXT", {}, Reach::Start, true},
    {Fault::Link, "Data/User Defined.TXT", {}, Reach::UserDefinedList},
    {Fault::Missing, "Data/User Defined.TXT", {}, Reach::UserDefinedList},
    {Fault::Junk, "Data/User Defined.TXT", {}, Reach::UserDefinedList},
    {Fault::Unreadable, "Data/User Defined.TXT", {}, Reach::UserDefinedList},
    {Fault::AFolder, "Data/User Defined.TXT", {}, Reach::UserDefinedList},
    {Fault::Link, "Data/BLOGS.TXT", {}, Reach::DownloadFeeds},
    // (Missing, the feed list stops the program when the button is pressed.)
    {Fault::Missing, "Data/BLOGS.TXT", {}, Reach::DownloadFeeds},
    {Fault::Junk, "Data/BLOGS.TXT", {}, Reach::DownloadFeeds},
    {Fault::Unreadable, "Data/BLOGS.TXT", {}, Reach::DownloadFeeds},
    {Fault::AFolder, "Data/BLOGS.TXT", {}, Reach::DownloadFeeds},
    {Fault::Junk, "TIMESERVER.TXT", {}, Reach::AtomicClock},
    {Fault::Unreadable, "TIMESERVER.TXT", {}, Reach::AtomicClock},
    {Fault::Junk, "TIMEMEMO.INI", {}, Reach::AtomicClock},
    {Fault::Empty, "TIMEMEMO.INI", {}, Reach::AtomicClock},
    {Fault::Unreadable, "TIMEMEMO.INI", {}, Reach::AtomicClock},
    // The user's own files, which Velmiro was not installed with: a link's step puts none back,
    // and the damaged file's step moves it aside for Velmiro to start the file afresh.
    {Fault::Link, "Data/DIARIES/DIARY_2026.TXT", {}, Reach::ItsDay, false, usersDiary()},
    {Fault::Junk, "Data/DIARIES/DIARY_2026.TXT", {}, Reach::ItsDay, false, usersDiary()},
    {Fault::AFolder, "Data/DIARIES/DIARY_2026.TXT", {}, Reach::ItsDay, false, usersDiary()},
    {Fault::Link, "On This Day/336 - 366 December/352DEC17.TXT", {}, Reach::ItsDay, false, kUsersNotes},
    {Fault::Junk, "On This Day/336 - 366 December/352DEC17.TXT", {}, Reach::ItsDay, false, kUsersNotes},
    {Fault::AFolder, "On This Day/336 - 366 December/352DEC17.TXT", {}, Reach::ItsDay, false, kUsersNotes},
    // The day's notes as they were before their first save.
    {Fault::Link, "On This Day/336 - 366 December/352DEC17.BAK", {}, Reach::RestoreOnThisDay, false, kUsersNotes},
    {Fault::Junk, "On This Day/336 - 366 December/352DEC17.BAK", {}, Reach::RestoreOnThisDay, false, kUsersNotes},
    {Fault::AFolder, "On This Day/336 - 366 December/352DEC17.BAK", {}, Reach::RestoreOnThisDay, false, kUsersNotes},
    // The stamp of the clock's last setting, which the setting writes. (Any one line of text is
    // a stamp: junk whose first line is printable reads as one.)
    {Fault::Link, "TIMESTAMP.TXT", {}, Reach::AtomicClock, false, kLastSetting},
    {Fault::AFolder, "TIMESTAMP.TXT", {}, Reach::AtomicClock, false, kLastSetting},
    // The last backup's copy of a data file, which the next backup reads to keep it in Previous.
    {Fault::Unreadable, "Windows/VL2003 BACKUP/Data/CONTACTS.TXT", {}, Reach::DataBackup, true},
    // The day's copy of the backup folder made before, which the next copy of the day is laid over.
    {Fault::Unreadable, "Data Copy/17_12_2026/VL2003 BACKUP/Data/CONTACTS.TXT", {}, Reach::DatedCopy, true},
    {Fault::AFolder, "Data Copy/17_12_2026/VL2003 BACKUP/DATA.INI", {}, Reach::DatedCopy, true},
    {Fault::TooLarge, "Data Copy/17_12_2026/VL2003 BACKUP/Data/CONTACTS.TXT", {}, Reach::DatedCopy, true},
    // What stands where a program file the start cannot go without should be: a folder, a named
    // pipe, a loop of links; the file missing, far larger than any Velmiro writes, unreadable.
    {Fault::AFolder, "Data/SCHEMES.INI"},
    {Fault::APipe, "Data/SCHEMES.INI"},
    {Fault::ALoopOfLinks, "Data/SCHEMES.INI"},
    {Fault::Missing, "Backgrounds/Lunar Surface.JPG"},
    {Fault::AFolder, "Backgrounds/Lunar Surface.JPG"},
    {Fault::TooLarge, "Data/TimeZones.TXT"},
    {Fault::TooLarge, "Data/Memorised Locations.TXT", {"VL600.INI", "Data/SCHEMES.INI"}},
    {Fault::TooLarge, "Data/DIARY_2010.TXT"},
    {Fault::TooLarge, "VL2004.INI"},
    {Fault::Unreadable, "VL600.INI"},
    {Fault::Unreadable, "Data/TimeZones.TXT"},
};

struct Case {
    Row row;
    bool chosenFolder;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << nameOf(c.row.fault) << " " << c.row.file << (c.chosenFolder ? ", --appdir" : ", the default folder")
        << (c.row.reach == Reach::Start ? "" : ", met in a window: ") << nameOf(c.row.reach)
        << (c.row.afterABackup ? ", after a data backup" : "");
}

// Every file under the folder with a digest of its bytes (and its mode's write bit), links
// not followed.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        // (A named pipe is never opened: a read of it would wait for a writer.)
        QByteArray digest = S_ISLNK(st.st_mode) ? "<link>" : S_ISREG(st.st_mode) ? "<unreadable>" : "<not a file>";
        QFile f(path);
        if (S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        out[QDir(dir).relativeFilePath(path)] = digest + ((st.st_mode & S_IWUSR) ? "" : " read-only");
    }
    return out;
}

QStringList changedBetween(const std::map<QString, QByteArray> &before, const std::map<QString, QByteArray> &after)
{
    QStringList changed;
    for (const auto &[path, digest] : before) {
        const auto now = after.find(path);
        if (now == after.end() || now->second != digest)
            changed << path;
    }
    for (const auto &[path, digest] : after)
        if (before.find(path) == before.end())
            changed << path;
    return changed;
}

// A backup of the data to the hard disk, as the user makes one: the Help page's "File
// Operations" button, its "Backup Data to Hard Disk" and "Execute".
void backUpTheData(TForm1 &form)
{
    ui::userSelectTab(form.PageControl1, pgHelp);
    ui::userClick(form.Button19);
    TForm5 &operations = form.FileOperationsForm();
    ASSERT_TRUE(operations.isVisible());
    ui::userToggle(operations.Restore6);
    ui::userClick(operations.Button2);
    operations.close();
}

// A program folder and its home, the folder chosen or the home's default one.
struct Folder {
    QTemporaryDir home;
    QString app;
    bool chosen;
    explicit Folder(bool chosenFolder) : chosen(chosenFolder)
    {
        app = chosen ? home.path() + "/my Velmiro's folder" : home.path() + "/data/velmiro";
        makeFolderAt(app);
    }
    void prepare(Start &s) const
    {
        s.homeDir = home.path();
        s.chosenFolder = chosen;
    }
    // Started twice, as a folder that has started before: the files a first start makes are there.
    void settle() const
    {
        start();
        start();
    }
    // A start until it is up or has ended; its message boxes.
    QStringList start(Outcome *outcome = nullptr, int *exitCode = nullptr) const
    {
        Start s;
        prepare(s);
        s.begin(app);
        // The work a start leaves until after its first paint (the notices of what it met, the
        // day's files, the installation record) is done before it is ended.
        const Outcome o = s.wait(app, 3);
        if (outcome)
            *outcome = o;
        if (exitCode)
            *exitCode = s.exitCode;
        return messages(s.output);
    }
    // A command typed into a shell with the same home: true when it ended with status 0.
    bool type(const QString &command, QString *output) const
    {
        Start s;
        prepare(s);
        s.beginCommand(command);
        const bool ended = s.process.waitForFinished(120000);
        *output = QString::fromLocal8Bit(s.process.readAllStandardError());
        return ended && s.process.exitStatus() == QProcess::NormalExit && s.process.exitCode() == 0;
    }
    // The program's window over the folder, as a start of the program makes it (its settings'
    // registry where a start keeps it; the commands its messages give start Velmiro as the real
    // starts here do), started, the window that reads the row's file reached by its controls and
    // closed again, and `then` done; the boxes it showed. A stop of the program is a failure
    // where the message met there may stop it (the feed list missing, say).
    QStringList inWindow(Reach reach, const std::function<void(TForm1 &)> &then = {}, bool mayStop = false) const
    {
        testsupport::FormFixture f(
            std::make_unique<testsupport::FakePlatform>(app, chosen ? app : home.path() + "/config/velmiro"), false);
        base::SetHowVelmiroStarts(kProgram, chosen);
        if (reach == Reach::ItsDay || reach == Reach::RestoreOnThisDay || reach == Reach::DatedCopy)
            f.fake->clock->setUtc(QDateTime(kItsDay, QTime(12, 0), Qt::UTC), "Europe/London");
        {
            const testsupport::ScopedNoFileOverride asAUser;
            try {
                f.start();
                TForm1 &form = *f;
                switch (reach) {
                case Reach::Start:
                case Reach::ItsDay: break;
                case Reach::UserDefinedList:
                    ui::userSelectTab(form.PageControl1, pgLocation);
                    ui::userChoose(form.ContinentCombo, worldtime::UserDefinedList);
                    break;
                case Reach::DownloadFeeds:
                    ui::userSelectTab(form.PageControl1, pgRSS);
                    ui::userClick(form.BitBtn18);
                    break;
                case Reach::RestoreOnThisDay:
                    ui::userSelectTab(form.PageControl1, pgOnThisDay);
                    ui::userClick(form.ToolButton27);
                    break;
                case Reach::AtomicClock:
                    ui::userSelectTab(form.PageControl1, pgOptions);
                    ui::userClick(form.BitBtn56);
                    if (form.AtomicForm().isVisible())
                        form.AtomicForm().close();
                    break;
                case Reach::DataBackup: backUpTheData(form); break;
                case Reach::DatedCopy:
                    ui::userSelectTab(form.PageControl1, pgHelp);
                    ui::userMouseDown(form.BitBtn31, ui::mbRight);
                    break;
                }
                if (then)
                    then(form);
            } catch (const testsupport::ProcessExit &) {
                if (!mayStop)
                    ADD_FAILURE() << "the window's program ended";
            }
        }
        base::SetHowVelmiroStarts(QStringLiteral("velmiro"), true);
        QStringList boxes;
        for (const testsupport::ShownMessage &m : f.fake->dialogs->shown)
            boxes << m.text;
        return boxes;
    }
    // The program folders there are (a settings file beside the program's fonts): this one, and
    // any other a step made.
    QStringList programFolders() const
    {
        QStringList found;
        QDirIterator it(home.path(), {"VL600.INI"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString folder = QFileInfo(it.next()).absolutePath();
            if (QFileInfo(folder + "/Windows/FONTS").isDir())
                found << folder;
        }
        return found;
    }
};

// The files a start changes on a folder of the kind that is undamaged: its own bookkeeping.
const QStringList &ownFiles(bool chosen)
{
    static std::map<bool, QStringList> own;
    if (own.find(chosen) == own.end()) {
        Folder folder(chosen);
        folder.settle();
        const auto before = snapshot(folder.home.path());
        folder.start();
        own[chosen] = changedBetween(before, snapshot(folder.home.path()));
    }
    return own[chosen];
}

// The files a start of the program's window changes on a folder of the kind that is undamaged:
// its own bookkeeping (its day, which is the test's own, not the real starts').
const QStringList &ownFilesOfAWindow(bool chosen)
{
    static std::map<bool, QStringList> own;
    if (own.find(chosen) == own.end()) {
        Folder folder(chosen);
        folder.settle();
        const auto before = snapshot(folder.home.path());
        folder.inWindow(Reach::Start);
        own[chosen] = changedBetween(before, snapshot(folder.home.path()));
    }
    return own[chosen];
}

// The junk a file is made of.
QByteArray junkBytes() { return randomBytes(3000, 7); }

bool makeFault(const QString &app, const Row &row, const QString &elsewhere)
{
    const QString path = app + "/" + QLatin1String(row.file);
    switch (row.fault) {
    case Fault::Link: {
        // What the link leads to is the program's own file, moved elsewhere.
        const QString target = elsewhere + "/" + QFileInfo(path).fileName();
        return QFile::rename(path, target) && QFile::link(target, path);
    }
    case Fault::Missing: return QFile::remove(path);
    case Fault::Empty: return QFile(path).resize(0);
    case Fault::CutShort: return QFile(path).resize(QFileInfo(path).size() / 2);
    case Fault::Junk: {
        QFile f(path);
        const QByteArray junk = junkBytes();
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(junk) == junk.size();
    }
    case Fault::Unreadable: return testsupport::MakeUnreadable(path);
    case Fault::AFolder: return QFile::remove(path) && QDir().mkpath(path + "/inside");
    case Fault::ReadOnly: return QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    case Fault::APipe: return QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    case Fault::ALoopOfLinks: {
        const QByteArray native = QFile::encodeName(path);
        return QFile::remove(path) && ::symlink(native.constData(), native.constData()) == 0;
    }
    case Fault::TooLarge: {
        // Far larger than any file Velmiro keeps, without taking that room on the disk.
        QFile f(path);
        return f.open(QIODevice::ReadWrite) && f.resize(qint64(100) * 1024 * 1024);
    }
    }
    return false;
}

class StepsTable : public ::testing::TestWithParam<Case> {};

TEST_P(StepsTable, TheStepDoneLiterallyMendsTheFaultAndNothingElse)
{
    testsupport::ensureQtApp();
    const Row &row = GetParam().row;
    const bool chosen = GetParam().chosenFolder;
    const bool inAWindow = row.reach != Reach::Start;
    QStringList own = ownFiles(chosen);
    Folder folder(chosen);
    QTemporaryDir elsewhere;
    // A folder that has started before.
    folder.settle();
    if (row.afterABackup) {
        const QStringList told = folder.inWindow(Reach::Start, backUpTheData);
        ASSERT_FALSE(told.filter("successfully backed up").isEmpty()) << told.join('\n').toStdString();
    }
    if (row.reach == Reach::DatedCopy) {
        // The day's copy made before, which the row's file is of.
        const QStringList told = folder.inWindow(Reach::DatedCopy);
        ASSERT_FALSE(told.filter("successfully").isEmpty()) << told.join('\n').toStdString();
    }
    const QString path = folder.app + "/" + QLatin1String(row.file);
    if (!row.made.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        testsupport::WriteFileBytes(path, row.made);
    }
    const auto original = snapshot(folder.home.path());
    const QString shown = QDir::toNativeSeparators(path);
    const QString relativeToHome = QDir(folder.home.path()).relativeFilePath(path);
    ASSERT_TRUE(makeFault(folder.app, row, elsewhere.path())) << path.toStdString();

    // The message, where the user meets it; a window's own start is not the step's doing.
    const QStringList told = (inAWindow ? folder.inWindow(row.reach, {}, true) : folder.start()).filter(shown);
    ASSERT_FALSE(told.isEmpty()) << "nothing told of " << shown.toStdString();
    const auto before = inAWindow ? snapshot(folder.home.path()) : original;
    // The step: the commands it gives, in their order; a link whose step gives none removed; the
    // button it names pressed.
    const QString message = told.join('\n');
    if (qEnvironmentVariableIsSet("VELMIRO_SHOW_TOLD"))
        std::fprintf(stderr, "told: %s\n", qPrintable(message));
    const QStringList shell = testsupport::StepCommands(message);
    const QStringList velmiro = testsupport::VelmiroCommands(message);
    const bool saveSettings = message.contains("press \"Save Settings\" on the Options page");
    // A start that writes the file anew itself has carried out its step.
    const bool startWroteIt = !inAWindow && message.contains("Velmiro writes the file anew");
    const bool nextBackup = message.contains("Your next data backup (File Operations) writes the file anew");
    // A window that writes the file anew itself when it closes: its closing, which the window's
    // reach does, is the step, and the only one (a file moved or copied there while it is open
    // would be written over when it closes).
    const bool writesItAnew = inAWindow && (message.contains("When it closes it writes the file anew") ||
                                            message.contains("writes them there when it closes"));
    if (writesItAnew) {
        EXPECT_TRUE(message.contains("To mend it, close the ")) << message.toStdString();
        EXPECT_TRUE(shell.isEmpty() && velmiro.isEmpty()) << "a step besides the closing:\n" << message.toStdString();
    }
    if (shell.isEmpty() && velmiro.isEmpty() && (row.fault == Fault::Link || row.fault == Fault::ALoopOfLinks) &&
        message.contains("remove the link"))
        ASSERT_TRUE(QFile::remove(path));
    else
        ASSERT_FALSE(shell.isEmpty() && velmiro.isEmpty() && !saveSettings && !writesItAnew && !nextBackup &&
                     !startWroteIt)
            << "no step in:\n"
            << message.toStdString();
    for (const QString &command : shell) {
        QString output;
        ASSERT_TRUE(folder.type(command, &output)) << command.toStdString() << "\n" << output.toStdString();
    }
    for (const QString &command : velmiro) {
        QString output;
        ASSERT_TRUE(folder.type(command, &output)) << command.toStdString() << "\n" << output.toStdString();
    }
    if (saveSettings) {
        // (In a window of the program's own, whose start keeps its own day.)
        own += ownFilesOfAWindow(chosen);
        folder.inWindow(Reach::Start, [](TForm1 &form) {
            ui::userSelectTab(form.PageControl1, pgOptions);
            ui::userClick(form.BitBtnApply);
        });
    }
    // A window's message whose step ends "Then do this again": the window's action done again,
    // which then tells nothing of the file.
    const bool doneAgain = inAWindow && message.contains("Then do this again.");
    if (doneAgain) {
        own += ownFilesOfAWindow(chosen);
        const QStringList again = folder.inWindow(row.reach).filter(shown);
        EXPECT_TRUE(again.isEmpty()) << again.join('\n').toStdString();
    }
    if (nextBackup) {
        // (Likewise; the backup is the whole backup folder made anew.)
        own += ownFilesOfAWindow(chosen);
        const QStringList boxes = folder.inWindow(Reach::Start, backUpTheData);
        EXPECT_FALSE(boxes.filter("successfully backed up").isEmpty()) << boxes.join('\n').toStdString();
    }

    Outcome outcome;
    int exitCode = -1;
    const QStringList after = folder.start(&outcome, &exitCode);
    ASSERT_EQ(outcome, Outcome::Up) << "the start after the step ended (" << exitCode << "):\n"
                                    << after.join('\n').toStdString() << "\nthe step was given in:\n"
                                    << message.toStdString();
    EXPECT_TRUE(after.filter(shown).isEmpty()) << after.join('\n').toStdString();
    EXPECT_EQ(folder.programFolders(), QStringList{folder.app}) << "a second program folder";
    const auto now = snapshot(folder.home.path());
    QStringList changed;
    for (const QString &file : changedBetween(before, now)) {
        const QString relative = chosen ? file.mid(QStringLiteral("my Velmiro's folder/").size())
                                        : file.mid(QStringLiteral("data/velmiro/").size());
        const QString faulted = QLatin1String(row.file);
        // (The error log keeps a line of what was told; what the step moved out of the way is
        // kept beside the file; a backup, the step's own or the one done again, makes the backup
        // folder anew.)
        if (own.contains(file) || row.alsoChanged.contains(relative) || relative.startsWith("Data Copy/") ||
            relative == QLatin1String("Diagnostics/VLERRLOG.TXT") ||
            ((nextBackup || (doneAgain && row.reach == Reach::DataBackup)) &&
             relative.startsWith(QLatin1String("Windows/VL2003 BACKUP/"))) ||
            relative.startsWith(faulted + QLatin1String(AppModule::kMovedOutOfTheWay)) ||
            (writesItAnew && relative == faulted + QLatin1String(".damaged")))
            continue;
        // A font file put back is another file to the cache of what the system's fonts hold: it
        // is compared anew, and the cache keeps what was found.
        if (QLatin1String(row.file).startsWith(QLatin1String("Windows/FONTS/")) &&
            file == QLatin1String(".cache/velmiro/font-verdicts"))
            continue;
        // The file mended, where it was damaged before the window met it: as it was.
        if (inAWindow && (relative == faulted || relative.startsWith(faulted + '/')))
            continue;
        changed << file;
    }
    EXPECT_TRUE(changed.isEmpty()) << "changed besides the file: " << changed.join(", ").toStdString()
                                   << "\nthe step was given in:\n"
                                   << message.toStdString();
    // A file of the user's own that the step has Velmiro start afresh (moved out of the way, or
    // a link removed that nothing is put back for): what stood in its place is kept whole where
    // the step left it.
    const bool afresh = message.contains("Velmiro then starts the file afresh") ||
                        (row.fault == Fault::Link && shell.filter(QRegularExpression("^cp ")).isEmpty());
    if (inAWindow && afresh) {
        const QString aside = path + QLatin1String(AppModule::kMovedOutOfTheWay);
        switch (row.fault) {
        case Fault::Link:
            EXPECT_EQ(testsupport::FileBytes(elsewhere.path() + "/" + QFileInfo(path).fileName()), row.made);
            break;
        case Fault::Junk: EXPECT_EQ(testsupport::FileBytes(aside), junkBytes()); break;
        case Fault::AFolder: EXPECT_TRUE(QFileInfo(aside + "/inside").isDir()) << aside.toStdString(); break;
        default: ADD_FAILURE() << "what the step kept of the file is not checked"; break;
        }
    } else if (inAWindow && !writesItAnew) {
        const auto was = original.find(relativeToHome);
        ASSERT_NE(was, original.end());
        const auto is = now.find(relativeToHome);
        EXPECT_TRUE(is != now.end() && is->second == was->second) << "the file is not as it was:\n"
                                                                  << message.toStdString();
    }
    // And the window that read it, opened again ("then do this again"), says nothing of it.
    if (inAWindow) {
        const QStringList again = folder.inWindow(row.reach).filter(shown);
        EXPECT_TRUE(again.isEmpty()) << again.join('\n').toStdString();
    }
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Row &row : kRows)
        for (const bool chosen : {true, false})
            all.push_back({row, chosen});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name = std::string(nameOf(info.param.row.fault)) + (info.param.row.afterABackup ? "_BackedUp_" : "_");
    for (const char *c = info.param.row.file; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    if (info.param.row.reach != Reach::Start)
        name += std::string("_In") + nameOf(info.param.row.reach);
    return name + (info.param.chosenFolder ? "_ChosenFolder" : "_DefaultFolder");
}

INSTANTIATE_TEST_SUITE_P(EveryStep, StepsTable, ::testing::ValuesIn(cases()), caseName);

// A restore asked for while Velmiro runs on the folder (by any name of it): the start says so
// and ends with a failure, leaving every file as it was; the command it gives, typed once the
// running Velmiro has ended, restores.
TEST(StepsTable, ARestoreWhileVelmiroRunsIsRefusedAndItsCommandWorksOnceItHasEnded)
{
    testsupport::ensureQtApp();
    for (const bool chosen : {true, false}) {
        Folder folder(chosen);
        folder.settle();
        Start running;
        folder.prepare(running);
        running.begin(folder.app);
        auto instance = platform::makeFolderInstance(folder.app);
        ASSERT_TRUE(testsupport::waitFor([&] { return instance->askRunningToShow(300); }, 120000));
        const auto before = snapshot(folder.app);
        // The folder's other name: a link to it beside the home's folders.
        const QString other = folder.home.path() + "/another name";
        ASSERT_TRUE(QFile::link(folder.app, other));
        QString output;
        const QString asked = QStringLiteral("'%1' --appdir '%2' --restore-locations").arg(kProgram, other);
        EXPECT_FALSE(folder.type(chosen ? asked : "'" + kProgram + "' --factory-settings", &output))
            << output.toStdString();
        const QStringList refused = messages(output);
        ASSERT_EQ(refused.size(), 1) << output.toStdString();
        EXPECT_TRUE(refused[0].contains("not restored")) << refused[0].toStdString();
        const QStringList commands = testsupport::VelmiroCommands(refused[0]);
        ASSERT_EQ(commands.size(), 1) << refused[0].toStdString();
        EXPECT_EQ(changedBetween(before, snapshot(folder.app)), QStringList());
        running.end();
        ASSERT_TRUE(folder.type(commands[0], &output)) << commands[0].toStdString() << "\n" << output.toStdString();
        EXPECT_EQ(messages(output).filter("restored!").size(), 1) << output.toStdString();
        EXPECT_EQ(folder.programFolders(), QStringList{folder.app});
    }
}

}  // namespace stepstable
