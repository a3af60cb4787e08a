// Every file the program reads (the list the crawler's watch keeps, files_read.h), found damaged
// each way a file gets damaged: empty, junk (random bytes), a folder in its place, far too large,
// unreadable (another user's) and a link (to a copy of it elsewhere). The start, with every page
// shown after it and the window or choice that reads the file opened, tells it once, naming the
// file, saying truly why, and giving a step; the step is taken as the user takes it, and the next
// start, with every page and that window shown again, says nothing of the file.
#include "files_read.h"
#include "real_start.h"

#include "app/help_window.h"
#include "app/startup_modes.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "support/form_fixture.h"
#include "support/ini_keys.h"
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

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace damagetable {

using testsupport::FormFixture;

enum class Damage { Empty, Junk, AFolder, FarTooLarge, Unreadable, ALink };
const Damage kDamages[] = {Damage::Empty,       Damage::Junk,       Damage::AFolder,
                           Damage::FarTooLarge, Damage::Unreadable, Damage::ALink};

const char *nameOf(Damage d)
{
    switch (d) {
    case Damage::Empty: return "Empty";
    case Damage::Junk: return "Junk";
    case Damage::AFolder: return "AFolder";
    case Damage::FarTooLarge: return "FarTooLarge";
    case Damage::Unreadable: return "Unreadable";
    case Damage::ALink: return "ALink";
    }
    return "";
}

// What the message says of each damage, in words that are true of it; the junk's own words
// depend on the file, so its check is that they claim none of the others.
const char *reasonOf(Damage d)
{
    switch (d) {
    case Damage::Empty: return "is empty";
    case Damage::Junk: return "";
    case Damage::AFolder: return "folder stands where";
    case Damage::FarTooLarge: return "is larger than";
    case Damage::Unreadable: return "Permission denied";
    case Damage::ALink: return "is a link";
    }
    return "";
}

// Random bytes, as many as four quotations of QUOTES.DAT take: a file of whole records, which its
// size alone does not give away.
QByteArray junk(const QString &relative)
{
    QByteArray bytes(3072, Qt::Uninitialized);
    QRandomGenerator gen(quint32(qHash(relative)));
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes;
}

// Larger than any file the program reads or keeps (a picture, its largest, up to 64 MB), taking
// no room on the disk.
constexpr qint64 kFarTooLarge = 100 * 1024 * 1024;

// Where a link in the program folder leads: a copy of the file outside it, which nothing may read.
QString elsewhere()
{
    static QTemporaryDir dir;
    return dir.path();
}

bool damage(const QString &path, const QString &relative, Damage d)
{
    switch (d) {
    case Damage::Empty: return QFile(path).resize(0);
    case Damage::Junk: {
        QFile f(path);
        const QByteArray bytes = junk(relative);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    case Damage::AFolder: return QFile::remove(path) && QDir().mkpath(path + "/inside");
    case Damage::FarTooLarge: return QFile(path).resize(kFarTooLarge);
    case Damage::Unreadable: return testsupport::MakeUnreadable(path);
    case Damage::ALink: {
        const QString copy =
            elsewhere() + QLatin1Char('/') + QString(relative).replace(QLatin1Char('/'), QLatin1Char('_'));
        QFile::remove(copy);
        return QFile::rename(path, copy) && QFile::link(copy, path);
    }
    }
    return false;
}

// What brings the program to read a file, after the start and every page shown.
enum class Reach {
    Pages,            // nothing more
    AtomicClock,      // the Atomic Clock window opened (the Options page's button) and closed
    UserDefinedList,  // USER-DEFINED chosen on the Location page
    DownloadFeeds,    // "Download RSS Feeds" on the RSS page, which reads the feed list
    Upgrade,          // the start after an upgrade, which reads the upgrade's own markers
    // The start after an upgrade from a version whose event schemes were older ones: it converts
    // them, adding the extra events of the newer version to each.
    ConvertOldSchemes,
    // A folder's first start where no seed lays the day files of On This Day: it splits them
    // from the notes installed in the folder.
    FirstStart,
    RestoreOnThisDay,  // "Restore" on the On This Day page, which reads the day's backup
    Tips,              // "Tips" on the Help page, which reads the tips
    CopyLinks,         // "Create Shortcuts/URLs" in the icon's menu, which reads the program's Internet
                       // shortcuts
    Diagnostics,       // "Diagnostics" on the Help page, whose report takes in the settings and the error log
    // "Velmiro News" on the Help page, against a news server (served by the test, on this machine
    // only) whose news is newer than the news last shown: it reads the record of the news seen.
    News,
    // "Latest Updates" on the Help page, against the same server: it reads the record too, to
    // take the news file where it brings nothing new.
    LatestUpdates,
};

// A file the start or one of the pages reads, and what makes the start read it where the
// factory's settings do not.
struct Row {
    const char *file;                 // relative to the program folder
    const char *continent = nullptr;  // the location list the home place is read from
    // The file is not installed: the user's own, with a line of theirs at line `entryLine`
    // (0: none; a start makes the file where it is missing).
    int entryLine = 0;
    // The file as the program itself may leave it: an empty one is no damage.
    bool emptyIsItsOwn = false;
    // Words of the step where only one step mends it without touching other files.
    const char *steps = nullptr;
    // The other files this row stands for, read the same way (a regular expression over the
    // path).
    const char *alike = nullptr;
    Reach reach = Reach::Pages;
    // The file, where it is not installed, as the program writes it (with a setup that makes
    // the program read it: a data backup's stamp beside the backup).
    const char *made = nullptr;
};

// The data backup's stamp, as a backup writes it, and the backup it stands for.
constexpr char kBackupStamp[] = "[Data Backup]\r\nDate: =Thursday, 17 December 2026\r\nTime: =12:00:00\r\n";

// The files, from the code: the settings the start reads (the settings store's files, the
// rates' cache), the data files it loads (zones, favourites, the home's location list,
// quotations, the chosen event scheme, the diaries of the shown year and the years around it in
// the day view, the contacts, today's On This Day file), the pictures the window, the start and
// the pages show, and the globe's layers the Location page draws; the fonts are FontDamage's.
// EveryFileTheStartAndThePagesReadHasItsRow checks the list against what a start reads.
const Row kRows[] = {
    {"VL600.INI"},
    {"VL2002.INI"},
    {"VL2003.INI"},
    {"VL2004.INI"},
    {"VL2005.INI"},
    {"VL2006.INI"},
    {"CONTRAST.INI"},
    {"VLCLOCK.INI"},
    {"news2009.ini"},
    {"EURORATE2.INI"},
    {"Data/SCHEMES.INI"},
    {"Data/TimeZones.TXT"},
    {"VL2003UP.INI", nullptr, 0, false, nullptr, nullptr, Reach::Upgrade},
    {"TIMEMEMO.INI", nullptr, 0, false, nullptr, nullptr, Reach::AtomicClock},
    {"TIMESERVER.TXT", nullptr, 0, false, nullptr, nullptr, Reach::AtomicClock},
    {"TIMESTAMP.TXT", nullptr, 0, false, nullptr, nullptr, Reach::AtomicClock,
     "Thursday, 17 December 2026 at 12:00:00\r\n"},
    {"Windows/VL2003 BACKUP/DATA.INI", nullptr, 0, false, nullptr, nullptr, Reach::Pages, kBackupStamp},
    {"Data/Memorised Locations.TXT", nullptr, 0, false, "--restore-locations"},
    {"Data/Europe.TXT", "1", 0, false, nullptr,
     "Data/(UK|Europe|North America|South America|Africa|Middle East|Asia|Australasia|Caribbean|CAPITALS_2|"
     "ALPHA_2)\\.TXT"},
    {"Data/User Defined.TXT", nullptr, 0, false, nullptr, nullptr, Reach::UserDefinedList},
    // Made empty where it is missing, and emptied by deleting every quotation.
    {"Data/QUOTES.DAT", nullptr, 0, true},
    {"Data/Scheme601.TXT", nullptr, 0, false, nullptr, "Data/Scheme6[0-9]+\\.TXT"},
    {"Data/DIARY.TXT"},
    {"Data/DIARY_2010.TXT"},
    {"Data/DIARIES/DIARY_2026.TXT", nullptr, 351, false, nullptr, "Data/DIARIES/.*"},
    {"Data/CONTACTS.TXT"},
    // Made empty where it is missing; the user may clear the day's notes.
    {"On This Day/336 - 366 December/352DEC17.TXT", nullptr, 0, true, nullptr, "On This Day/.*\\.TXT"},
    {"Data/TGWorld_Green.lyr", nullptr, 0, false, nullptr, "Data/.*\\.lyr"},
    {"Resources/NVLICON.ico"},
    {"Resources/ImageList1.png", nullptr, 0, false, nullptr, "Resources/.*"},
    {"Moons/Leftmoon.bmp", nullptr, 0, false, nullptr, "Moons/.*"},
    // (The Time Zone Map's picture is read on its own, by the map.)
    {"Backgrounds/04 - Cinema.bmp", nullptr, 0, false, nullptr, "Backgrounds/(?!WorldZone\\.bmp$).*"},
    {"Backgrounds/MOON3.BMP"},
    {"Backgrounds/Lunar Surface.JPG"},
    {"Backgrounds/Seashore.JPG"},
    {"Backgrounds/Mars.JPG"},
    {"Backgrounds/VL 2001 About.JPG"},
    {"Seasons_Nature_01/December.JPG", nullptr, 0, false, nullptr, "Seasons_Nature_0.*"},
    {"Data/BLOGS.TXT", nullptr, 0, false, nullptr, nullptr, Reach::DownloadFeeds},
    {"Data/v6 Extra Events.TXT", nullptr, 0, false, nullptr, nullptr, Reach::ConvertOldSchemes},
    {"Data/OTHISDAY.TXT", nullptr, 0, false, nullptr, nullptr, Reach::FirstStart},
    // The day's text as it stood before its first save, which may have been empty.
    {"On This Day/336 - 366 December/352DEC17.BAK", nullptr, 0, true, nullptr, "On This Day/.*\\.BAK",
     Reach::RestoreOnThisDay, "The day's note as it was\r\n"},
    {"TIPS.TXT", nullptr, 0, false, nullptr, nullptr, Reach::Tips},
    {"VL 2009 URLs/NASA.url", nullptr, 0, false, nullptr, "VL 2009 URLs/.*\\.url", Reach::CopyLinks},
    {"Velmiro 2009.url", nullptr, 0, false, nullptr, nullptr, Reach::CopyLinks},
    // An empty record is news never seen.
    {"OLDNEWS9.INI", nullptr, 0, true, nullptr, nullptr, Reach::News},
    {"OLDNEWS9.INI", nullptr, 0, true, nullptr, nullptr, Reach::LatestUpdates},
    // The program's own log, which the user may empty.
    {"Diagnostics/VLERRLOG.TXT", nullptr, 0, true, nullptr, nullptr, Reach::Diagnostics,
     "Last Program Termination: 17/12/2026 11:00:00, a file missing\r\n"},
};

// The news server the news reaches ask, and what it serves: news of the day, with a web link, from
// a version no newer than any.
constexpr char kNewsServer[] = "http://127.0.0.1:9";
void serveNews(testsupport::FakeNet &net)
{
    net.responses[QStringLiteral("%1/news2009.ini").arg(QLatin1String(kNewsServer))] =
        "[Web]\r\nNasa=http://www.nasa.gov/\r\n[News]\r\nDay: =17\r\nMonth: =12\r\nYear: "
        "=2026\r\n[Latest]\r\nVersion=0.01\r\nBuild=1\r\n";
    net.responses[QStringLiteral("%1/news2009.rtf").arg(QLatin1String(kNewsServer))] = "{\\rtf1 The news.}";
}

// The fonts of the program folder, which a process registers once: the two kept under Windows
// file names, which the start cannot go without, and one of the others.
const char *const kFonts[] = {"VL5FONT.fon", "BROADWAY.TTF", "DSEG7Classic-Regular.ttf"};

struct Case {
    Row row;
    Damage damage;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.row.file << ", " << nameOf(c.damage); }

// The program folder as the user's after some starts, on 17 December 2026 with the day's diary
// shown, started in this process and started again after the step.
struct Program {
    std::unique_ptr<FormFixture> f = std::make_unique<FormFixture>(false);
    bool stopped = false;

    // The factory copies the folder's first start made, which the restores take their files from.
    Program()
    {
        EXPECT_TRUE(testsupport::CopyTreeMissing(testsupport::kFactoryData, file("Backups/Data")));
        EXPECT_TRUE(QDir().mkpath(file("Backups/INI")));
        for (const QString &ini : QDir(QStringLiteral(VELMIRO_FACTORY_DIR)).entryList({"*.INI"}, QDir::Files))
            EXPECT_TRUE(QFile::copy(QStringLiteral(VELMIRO_FACTORY_DIR "/") + ini, file("Backups/INI/" + ini)));
    }

    QString file(const QString &relative) const { return f->fake->file(relative); }
    void setKey(const char *relative, const char *section, const char *key, const QString &value) const
    {
        testsupport::SetIniKey(file(QLatin1String(relative)), QLatin1String(section), QLatin1String(key), value);
    }
    void atTheDay() const
    {
        f->fake->clock->setUtc(QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC), "Europe/London");
    }
    // The start, then every page shown in turn and what reaches the file done; the boxes it
    // showed. A stop ends it.
    QStringList run(Reach reach = Reach::Pages)
    {
        atTheDay();
        // The upgrade leaves its stage in the settings before the start that follows it.
        if (reach == Reach::Upgrade || reach == Reach::ConvertOldSchemes)
            setKey("VL2002.INI", "Upgrade", "Stage: ", QStringLiteral("1"));
        if (reach == Reach::FirstStart) {
            setKey("VL600.INI", "Settings", "Times VL Used: ", QStringLiteral("0"));
            f->fake->forgetInstallation();
        }
        if (reach == Reach::News || reach == Reach::LatestUpdates) {
            setKey("VL2006.INI", "Internet", "News Server: ", QLatin1String(kNewsServer));
            serveNews(*f->fake->net);
        }
        // An older scheme of one event, which the upgrade converts.
        if (reach == Reach::ConvertOldSchemes) {
            setKey("VL2003UP.INI", "Upgrade", "Copy Data: ", QStringLiteral("1"));
            testsupport::WriteFileBytes(file("Data/Scheme301.txt"),
                                        base::EncodeTextLines({"3.00", "1", "", "Old Event", "1", "7", "0", "0", "0",
                                                               "True", "False", "11", "False", "2002", ""}));
        }
        stopped = false;
        {
            const testsupport::ScopedNoFileOverride asAUser;
            try {
                f->start();
                for (int page = 0; page < PageCount; ++page)
                    ui::userSelectTab((*f)->PageControl1, page);
                TForm1 &form = **f;
                switch (reach) {
                case Reach::Pages:
                case Reach::Upgrade:
                case Reach::ConvertOldSchemes:
                case Reach::FirstStart: break;
                case Reach::AtomicClock:
                    ui::userSelectTab(form.PageControl1, pgOptions);
                    ui::userClick(form.BitBtn56);
                    break;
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
                case Reach::Tips:
                    ui::userSelectTab(form.PageControl1, pgHelp);
                    ui::userClick(form.Button23);
                    break;
                case Reach::CopyLinks: form.CreateShortcut1Click(nullptr); break;
                case Reach::News:
                    ui::userSelectTab(form.PageControl1, pgHelp);
                    ui::userClick(form.BitBtn7);
                    break;
                case Reach::LatestUpdates:
                    ui::userSelectTab(form.PageControl1, pgHelp);
                    ui::userClick(form.BitBtn9);
                    break;
                case Reach::Diagnostics:
                    ui::userSelectTab(form.PageControl1, pgHelp);
                    ui::userClick(form.Button45);
                    break;
                }
            } catch (const testsupport::ProcessExit &) {
                stopped = true;
            }
        }
        QStringList boxes;
        for (const testsupport::ShownMessage &m : f->fake->dialogs->shown)
            boxes << m.text;
        f->fake->dialogs->shown.clear();
        return boxes;
    }
    // The windows the reach opened closed, as the user closes them (the Atomic Clock window writes
    // its settings then); the boxes that showed.
    QStringList leave()
    {
        {
            const testsupport::ScopedNoFileOverride asAUser;
            if (!stopped && (*f)->AtomicForm().isVisible())
                (*f)->AtomicForm().close();
        }
        QStringList boxes;
        for (const testsupport::ShownMessage &m : f->fake->dialogs->shown)
            boxes << m.text;
        f->fake->dialogs->shown.clear();
        return boxes;
    }
    // The folder after some starts, the window up over it with every page shown.
    void started()
    {
        setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
        again();
        run();
    }
    // The window gone, and a new one over the same folder, as the next start finds it.
    void again()
    {
        f->form.reset();
        f->fake->renew();
        const testsupport::ScopedNoFileOverride asAUser;
        f->form = std::make_unique<TForm1>(f->fake->take());
        f->form->BuildPage(pgOptions);
    }
    // A restore of File Operations chosen and carried out ("Yes" to its question): whether it
    // restored (it then ends the program), and the boxes it showed.
    std::pair<bool, QStringList> restore(ui::TRadioButton *TForm5::*which)
    {
        TForm5 &w = (*f)->FileOperationsForm();
        (w.*which)->setChecked(true);
        f->fake->dialogs->answers = {platform::BtnYes};
        bool restored = false;
        {
            const testsupport::ScopedNoFileOverride asAUser;
            try {
                ui::userClick(w.Button2);
            } catch (const testsupport::ProcessExit &) {
                restored = true;
            }
        }
        QStringList boxes;
        for (const testsupport::ShownMessage &m : f->fake->dialogs->shown)
            boxes << m.text;
        f->fake->dialogs->shown.clear();
        return std::make_pair(restored, boxes);
    }
    void startupMode(bool factorySettings)
    {
        app::StartupModes modes;
        (factorySettings ? modes.factorySettings : modes.restoreLocations) = true;
        f->fake->dialogs->answers.push_back(platform::BtnYes);
        try {
            app::RunStartupMode((*f)->Platform(), modes, QDate(2026, 12, 17));
        } catch (const testsupport::ProcessExit &) {}
        f->fake->dialogs->shown.clear();
    }
};

// A paragraph of the message (they stand apart by a blank line) that names the file and ends in
// no full stop nor other end of a sentence, nor in a path or a command on a line of its own; empty
// when none.
QString unendedParagraph(const QString &message, const QString &shownPath)
{
    static const QRegularExpression ended(QStringLiteral("[.!?:)']$|^/[^:]*$| --[a-z-]+$"));
    for (const QString &paragraph : message.split(QStringLiteral("\r\r"))) {
        const QString last = paragraph.trimmed().split(QLatin1Char('\r')).last();
        if (paragraph.contains(shownPath) && !ended.match(last).hasMatch())
            return paragraph;
    }
    return QString();
}

class DamageTable : public ::testing::TestWithParam<Case> {};

TEST_P(DamageTable, IsToldOnceWithItsReasonAndAStepThatMendsIt)
{
    const Row &row = GetParam().row;
    const Damage d = GetParam().damage;
    Program p;
    p.setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
    p.setKey("VL2003.INI", "Prefs 2003", "Mini Calendar: ", "3");
    if (row.continent)
        p.setKey("Data/SCHEMES.INI", "Location", "Continent: ", QLatin1String(row.continent));
    const QString path = p.file(QLatin1String(row.file));
    const QString shownPath = QDir::toNativeSeparators(path);
    if (row.made) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        testsupport::WriteFileBytes(path, row.made);
        // The backup the stamp stands for.
        if (QLatin1String(row.file).startsWith(QLatin1String("Windows/VL2003 BACKUP/"))) {
            ASSERT_TRUE(testsupport::CopyTreeMissing(testsupport::kFactoryData, p.file("Windows/VL2003 BACKUP/Data")));
        }
    } else if (row.entryLine) {
        QStringList lines(366);
        lines[row.entryLine - 1] = QStringLiteral("Dentist 9:00");
        testsupport::WriteFileBytes(path, base::EncodeTextLines(lines));
    } else if (!QFileInfo(path).isFile()) {
        p.run();
        p.again();
    }
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the program folder has no " << row.file;
    ASSERT_TRUE(damage(path, QLatin1String(row.file), d));
    const QByteArray damagedBytes = d == Damage::Junk ? junk(QLatin1String(row.file)) : QByteArray();

    // A start makes its window, and the window reads its first files, over the damaged folder.
    p.again();
    const QStringList told = p.run(row.reach).filter(shownPath);
    // (A window that writes what it read when it closes says again that it could not, if so: a
    // failure of its own.)
    p.leave();
    ASSERT_EQ(told.size(), 1) << "told " << told.size() << " times:\n" << told.join("\n----\n").toStdString();
    const QString &message = told.first();
    if (qEnvironmentVariableIsSet("VELMIRO_SHOW_TOLD"))
        std::fprintf(stderr, "told: %s\n", qPrintable(message));
    const QString reason = QLatin1String(reasonOf(d));
    if (!reason.isEmpty()) {
        EXPECT_TRUE(message.contains(reason, Qt::CaseInsensitive))
            << "the reason is not \"" << reason.toStdString() << "\": " << message.toStdString();
    }
    for (Damage other : kDamages)
        if (other != d && *reasonOf(other)) {
            EXPECT_FALSE(message.contains(QLatin1String(reasonOf(other)), Qt::CaseInsensitive))
                << "the reason given is another damage's: " << message.toStdString();
        }
    EXPECT_FALSE(message.contains("is not a number") && d != Damage::Junk)
        << "the reason is not the file's: " << message.toStdString();
    EXPECT_EQ(unendedParagraph(message, shownPath).toStdString(), "") << message.toStdString();

    // The step, as the user takes it: a link is removed, as its notice says.
    const QStringList commands = testsupport::StepCommands(message);
    const QStringList velmiro = testsupport::VelmiroCommands(message);
    const bool factorySettings = velmiro.filter(QStringLiteral(" --factory-settings")).size() > 0;
    const bool restoreLocations = velmiro.filter(QStringLiteral(" --restore-locations")).size() > 0;
    // A link the message says to remove, without a command for it, is removed as its words say.
    const bool removeTheLink = message.contains("remove the link");
    if (removeTheLink && commands.filter(QRegularExpression(QStringLiteral("^rm "))).isEmpty()) {
        ASSERT_TRUE(QFile::remove(path)) << "the link is gone";
    }
    const bool saveSettings = message.contains("press \"Save Settings\"");
    // The start writes the file anew itself, or the window that read it does when it closes
    // (as leave() closes it).
    const bool mendsItself = message.contains("Velmiro writes the file anew") ||
                             message.contains("To mend it, close the Atomic Clock window");
    ASSERT_TRUE(!commands.isEmpty() || factorySettings || restoreLocations || saveSettings || mendsItself ||
                removeTheLink)
        << "no step: " << message.toStdString();
    EXPECT_FALSE(factorySettings && !restoreLocations && commands.isEmpty())
        << "the factory settings, which replace every settings and data file, for one file: " << message.toStdString();
    if (row.steps && d != Damage::Unreadable && d != Damage::ALink) {
        EXPECT_TRUE(message.contains(QLatin1String(row.steps))) << message.toStdString();
    }
    for (const QString &command : commands)
        ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
    if (saveSettings && !p.stopped)
        (*p.f)->BitBtnApplyClick(nullptr);
    // A damaged file written anew is kept whole beside it first: nothing of it is lost.
    if (message.contains(shownPath + QStringLiteral(".damaged"))) {
        EXPECT_EQ(testsupport::FileBytes(path + QStringLiteral(".damaged")), damagedBytes);
    }
    p.again();
    if (factorySettings || restoreLocations)
        p.startupMode(factorySettings);
    if (row.continent && restoreLocations)
        p.setKey("Data/SCHEMES.INI", "Location", "Continent: ", QLatin1String(row.continent));
    p.again();
    const QStringList after = p.run(row.reach) + p.leave();
    EXPECT_FALSE(p.stopped) << after.join("\n----\n").toStdString();
    EXPECT_TRUE(after.filter(shownPath).isEmpty()) << "after the step:\n" << after.join("\n----\n").toStdString();
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Row &row : kRows)
        for (Damage d : kDamages)
            if (d != Damage::Empty || !row.emptyIsItsOwn)
                all.push_back({row, d});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char *c = info.param.row.file; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    // (The one file two reaches read has a row for each.)
    if (info.param.row.reach == Reach::LatestUpdates)
        name += "_ByLatestUpdates";
    return name + "_" + nameOf(info.param.damage);
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryWay, DamageTable, ::testing::ValuesIn(cases()), caseName);

// The factory copies the restores of File Operations take their files from, which a restore
// reads only when the user chooses it: the restore, and the file it puts back from the copy.
struct RestoreRow {
    const char *file;
    ui::TRadioButton *TForm5::*restore;
    const char *restored;
    // The other copies this row stands for (a regular expression over the path).
    const char *alike = nullptr;
};

const RestoreRow kRestoreRows[] = {
    {"Backups/Data/Scheme601.TXT", &TForm5::Restore4, "Data/Scheme601.TXT", "Backups/Data/.*"},
    {"Backups/Data/SCHEMES.INI", &TForm5::Restore4, "Data/SCHEMES.INI"},
    {"Backups/Data/Memorised Locations.TXT", &TForm5::Restore2, "Data/Memorised Locations.TXT"},
    {"Backups/Data/QUOTES.DAT", &TForm5::Restore1, "Data/QUOTES.DAT"},
    {"Backups/INI/VL2004.INI", &TForm5::Restore1, "VL2004.INI", "Backups/INI/.*"},
};

// A row of a table of copies, damaged one way.
template <typename R>
struct DamagedCopy {
    R row;
    Damage damage;
};

template <typename R>
void PrintTo(const DamagedCopy<R> &c, std::ostream *os)
{
    *os << c.row.file << ", " << nameOf(c.damage);
}

using RestoreCase = DamagedCopy<RestoreRow>;

// The user's settings and data files, each with its bytes (relative to the program folder).
std::map<QString, QByteArray> usersFiles(const QString &app)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(app).entryList(QDir::Files))
        files[name] = testsupport::FileBytes(QDir(app).filePath(name), "<unreadable>");
    for (QDirIterator it(app + QStringLiteral("/Data"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files[QDir(app).relativeFilePath(path)] = testsupport::FileBytes(path, "<unreadable>");
    }
    return files;
}

// The message that tells the damage d says it, and no other damage's words.
void ExpectItsReason(const QString &message, Damage d)
{
    if (qEnvironmentVariableIsSet("VELMIRO_SHOW_TOLD"))
        std::fprintf(stderr, "told: %s\n", qPrintable(message));
    if (*reasonOf(d)) {
        EXPECT_TRUE(message.contains(QLatin1String(reasonOf(d)), Qt::CaseInsensitive))
            << "the reason is not \"" << reasonOf(d) << "\": " << message.toStdString();
    }
    for (Damage other : kDamages)
        if (other != d && *reasonOf(other)) {
            EXPECT_FALSE(message.contains(QLatin1String(reasonOf(other)), Qt::CaseInsensitive))
                << "the reason given is another damage's: " << message.toStdString();
        }
}

class RestoreDamage : public ::testing::TestWithParam<RestoreCase> {};

// Found damaged each way, the restore tells it once, naming the copy with its reason and a step,
// and restores nothing: no file of the user's is replaced with damage, nor alone (the files that
// belong together change together), and the program's own values, which its Save writes, are as
// they were. The step taken as the user takes it, the restore puts the file back as installed.
TEST_P(RestoreDamage, IsToldOnceWithItsReasonAndAStepAndRestoresNothing)
{
    const RestoreRow &row = GetParam().row;
    const Damage d = GetParam().damage;
    Program p;
    p.started();
    // The user's files as Save Settings writes them.
    (*p.f)->BitBtnApplyClick(nullptr);
    const std::map<QString, QByteArray> before = usersFiles(p.file(QString()));
    const QString path = p.file(QLatin1String(row.file));
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the program folder has no " << row.file;
    ASSERT_TRUE(damage(path, QLatin1String(row.file), d));
    const QString shownPath = QDir::toNativeSeparators(path);

    auto restore = [&] { return p.restore(row.restore); };
    const auto [restored, boxes] = restore();
    EXPECT_FALSE(restored) << boxes.join("\n----\n").toStdString();
    const QStringList told = boxes.filter(shownPath);
    ASSERT_EQ(told.size(), 1) << "told " << told.size() << " times:\n" << boxes.join("\n----\n").toStdString();
    const QString &message = told.first();
    ExpectItsReason(message, d);
    (*p.f)->BitBtnApplyClick(nullptr);
    const std::map<QString, QByteArray> after = usersFiles(p.file(QString()));
    for (const auto &[file, bytes] : before) {
        const auto now = after.find(file);
        EXPECT_TRUE(now != after.end() && now->second == bytes) << file.toStdString() << " changed";
    }

    // The step, as the user takes it; then the restore again.
    const QStringList commands = testsupport::StepCommands(message);
    ASSERT_FALSE(commands.isEmpty()) << "no step: " << message.toStdString();
    for (const QString &command : commands)
        ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
    const auto [restoredNow, boxesNow] = restore();
    EXPECT_TRUE(restoredNow) << boxesNow.join("\n----\n").toStdString();
    EXPECT_TRUE(boxesNow.filter(shownPath).isEmpty()) << boxesNow.join("\n----\n").toStdString();
    // The file as installed, which its factory copy is a copy of.
    const QString installed = QStringLiteral(VELMIRO_FACTORY_DIR "/") + QLatin1String(row.restored);
    EXPECT_EQ(testsupport::FileBytes(p.file(QLatin1String(row.restored))), testsupport::FileBytes(installed));
}

// Each row of a table with each damage: its cases.
template <typename C, typename R, std::size_t N>
std::vector<C> everyRowEveryWay(const R (&rows)[N])
{
    std::vector<C> all;
    for (const R &row : rows)
        for (Damage d : kDamages)
            all.push_back({row, d});
    return all;
}

// A case's name: its file's, with what is no letter or digit made '_', and its damage's.
template <typename C>
std::string fileCaseName(const ::testing::TestParamInfo<C> &info)
{
    std::string name;
    for (const char *c = info.param.row.file; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + "_" + nameOf(info.param.damage);
}

INSTANTIATE_TEST_SUITE_P(EveryCopyEveryWay, RestoreDamage,
                         ::testing::ValuesIn(everyRowEveryWay<RestoreCase>(kRestoreRows)), fileCaseName<RestoreCase>);

// The last data backup's copies of the data files, which a step offers to copy back over a data
// file that is damaged: a copy that is damaged itself, whichever way, is never the step (copied
// back, it mends nothing); the step given works, and the next start is silent about the file.
class DataBackupCopyDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(DataBackupCopyDamage, IsNeverTheStepForTheDamagedFile)
{
    const Damage d = GetParam();
    const char *const file = "Data/CONTACTS.TXT";
    const QString copy = QStringLiteral("Windows/VL2003 BACKUP/") + QLatin1String(file);
    Program p;
    p.setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
    const QString backup = p.file(QStringLiteral("Windows/VL2003 BACKUP"));
    ASSERT_TRUE(QDir().mkpath(backup));
    testsupport::WriteFileBytes(backup + QStringLiteral("/DATA.INI"), kBackupStamp);
    ASSERT_TRUE(testsupport::CopyTreeMissing(testsupport::kFactoryData, backup + QStringLiteral("/Data")));
    // The backup's copy differs from the file, as a copy the step would offer does.
    testsupport::WriteFileBytes(p.file(copy), "Mine\r\n");
    ASSERT_TRUE(damage(p.file(copy), copy, d));
    const QString path = p.file(QLatin1String(file));
    ASSERT_TRUE(damage(path, QLatin1String(file), Damage::Junk));
    const QString shownPath = QDir::toNativeSeparators(path);

    p.again();
    const QStringList told = p.run().filter(shownPath);
    ASSERT_EQ(told.size(), 1) << told.join("\n----\n").toStdString();
    const QStringList commands = testsupport::StepCommands(told.first());
    ASSERT_FALSE(commands.isEmpty()) << told.first().toStdString();
    EXPECT_TRUE(commands.filter(QDir::toNativeSeparators(p.file(copy))).isEmpty())
        << "the damaged copy is the step: " << told.first().toStdString();
    for (const QString &command : commands)
        ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
    p.again();
    const QStringList after = p.run();
    EXPECT_FALSE(p.stopped) << after.join("\n----\n").toStdString();
    EXPECT_TRUE(after.filter(shownPath).isEmpty()) << "after the step:\n" << after.join("\n----\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DataBackupCopyDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage> &info) { return std::string(nameOf(info.param)); });

// The copies the data backup's copies are made from and merged over, which only a copy reads: a
// dated copy of the backup folder, made again the same day, is laid over the one made before
// (its files read again), and the backup's own copies are read by that copy and by the next
// hard-disk backup, which keeps them in Previous. A copy reads them as bytes: empty or junk,
// they are copied as they are. Damaged any other way, the copy tells it once, naming it with
// its reason and a step, and copies nothing: the copies made before are as they were, none half
// made. The step taken as the user takes it, the copy is made, and the next start says nothing
// of the file.
enum class Copying {
    DatedCopy,       // the backup folder copied into "Data Copy" (the right button of its button)
    HardDiskBackup,  // File Operations' "Backup Data to Hard Disk"
};

struct CopyRow {
    const char *file;
    Copying copying;
    // A link there is the program's to replace: the backup's copy of a data file, which the
    // backup writes anew from the file itself.
    bool linkReplaced = false;
};

const CopyRow kCopyRows[] = {
    {"Data Copy/17_12_2026/VL2003 BACKUP/DATA.INI", Copying::DatedCopy},
    {"Data Copy/17_12_2026/VL2003 BACKUP/Data/CONTACTS.TXT", Copying::DatedCopy},
    {"Windows/VL2003 BACKUP/Data/CONTACTS.TXT", Copying::DatedCopy},
    {"Windows/VL2003 BACKUP/Data/DIARY.TXT", Copying::HardDiskBackup, true},
};

using CopyCase = DamagedCopy<CopyRow>;

// Every file below folder with its bytes (a folder's name ending in '/'), as a copy must leave
// them where it fails.
std::map<QString, QByteArray> treeBytes(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = QDir(folder).relativeFilePath(path);
        if (info.isSymLink())
            files[relative] = "<link to " + info.symLinkTarget().toUtf8() + ">";
        else if (info.isDir())
            files[relative + QLatin1Char('/')] = QByteArray();
        else
            files[relative] = info.size() > 1024 * 1024 ? QByteArray::number(info.size())
                                                        : testsupport::FileBytes(path, "<unreadable>");
    }
    return files;
}

class CopyDamage : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyDamage, IsToldOnceWithItsReasonAndAStepAndCopiesNothingHalfWay)
{
    const CopyRow &row = GetParam().row;
    const Damage d = GetParam().damage;
    Program p;
    p.started();
    // The copy made as the user makes it (the backup's question answered OK); the boxes it showed.
    auto copy = [&](Copying copying) {
        p.f->fake->dialogs->answers = {platform::BtnOk};
        {
            const testsupport::ScopedNoFileOverride asAUser;
            if (copying == Copying::DatedCopy) {
                (*p.f)->BitBtn31MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0);
            } else {
                TForm5 &w = (*p.f)->FileOperationsForm();
                w.Restore6->setChecked(true);
                ui::userClick(w.Button2);
            }
        }
        QStringList boxes;
        for (const testsupport::ShownMessage &m : p.f->fake->dialogs->shown)
            boxes << m.text;
        p.f->fake->dialogs->shown.clear();
        return boxes;
    };
    // Two backups (the second keeps the first in Previous), and the day's copy of them.
    copy(Copying::HardDiskBackup);
    copy(Copying::HardDiskBackup);
    copy(Copying::DatedCopy);
    const QString path = p.file(QLatin1String(row.file));
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the program folder has no " << row.file;
    ASSERT_TRUE(damage(path, QLatin1String(row.file), d));
    const QString shownPath = QDir::toNativeSeparators(path);
    const std::map<QString, QByteArray> copies = treeBytes(p.file(QStringLiteral("Data Copy")));
    const std::map<QString, QByteArray> backup = treeBytes(p.file(QStringLiteral("Windows/VL2003 BACKUP")));
    const std::map<QString, QByteArray> data = treeBytes(p.file(QStringLiteral("Data")));

    const QStringList boxes = copy(row.copying);
    const bool copied = !boxes.filter(QRegularExpression(QStringLiteral("successfully"))).isEmpty();
    const QStringList told = boxes.filter(shownPath);
    // Read as bytes, an empty file or one of junk is copied as it is; a link the program replaces
    // is replaced.
    if (d == Damage::Empty || d == Damage::Junk || (d == Damage::ALink && row.linkReplaced)) {
        EXPECT_TRUE(copied) << boxes.join("\n----\n").toStdString();
        EXPECT_TRUE(told.isEmpty()) << boxes.join("\n----\n").toStdString();
        if (d == Damage::ALink) {
            EXPECT_EQ(base::KindAt(path), base::EntryKind::File);
        }
        return;
    }
    EXPECT_FALSE(copied) << boxes.join("\n----\n").toStdString();
    ASSERT_EQ(told.size(), 1) << "told " << told.size() << " times:\n" << boxes.join("\n----\n").toStdString();
    const QString &message = told.first();
    ExpectItsReason(message, d);
    // Nothing copied half way: the copies and the user's files as they were.
    EXPECT_EQ(treeBytes(p.file(QStringLiteral("Data Copy"))), copies);
    EXPECT_EQ(treeBytes(p.file(QStringLiteral("Windows/VL2003 BACKUP"))), backup);
    EXPECT_EQ(treeBytes(p.file(QStringLiteral("Data"))), data);

    // The step, as the user takes it (a link is removed, as its notice says); then the copy again.
    const QStringList commands = testsupport::StepCommands(message);
    if (message.contains("remove the link") && commands.filter(QRegularExpression(QStringLiteral("^rm "))).isEmpty()) {
        ASSERT_TRUE(QFile::remove(path)) << "the link is gone";
    } else {
        ASSERT_FALSE(commands.isEmpty()) << "no step: " << message.toStdString();
    }
    for (const QString &command : commands)
        ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
    const QStringList again = copy(row.copying);
    EXPECT_FALSE(again.filter(QRegularExpression(QStringLiteral("successfully"))).isEmpty())
        << again.join("\n----\n").toStdString();
    EXPECT_TRUE(again.filter(shownPath).isEmpty()) << again.join("\n----\n").toStdString();
    p.again();
    const QStringList after = p.run();
    EXPECT_FALSE(p.stopped) << after.join("\n----\n").toStdString();
    EXPECT_TRUE(after.filter(shownPath).isEmpty()) << "after the step:\n" << after.join("\n----\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCopyEveryWay, CopyDamage, ::testing::ValuesIn(everyRowEveryWay<CopyCase>(kCopyRows)),
                         fileCaseName<CopyCase>);

// The data files that nothing reads but the data backup, which copies the whole Data folder (File
// Operations' "Backup Data to Hard Disk", as every 21st start does). A copy takes any bytes as they
// are (none, or not text) and a folder with what it holds; it stops only at a file it cannot
// read (no permission, larger than any file the program keeps, a link, whose file is not known).
// That stop is told once, naming the file with why and a step; the step taken, the backup is made
// and says nothing of the file, nor does the next start.
const char *const kCopiedOnlyFiles[] = {"Data/world_outlines.txt"};

struct CopiedOnlyCase {
    const char *file;
    Damage damage;
};

void PrintTo(const CopiedOnlyCase &c, std::ostream *os) { *os << c.file << ", " << nameOf(c.damage); }

class CopiedOnlyDamage : public ::testing::TestWithParam<CopiedOnlyCase> {};

TEST_P(CopiedOnlyDamage, StopsTheBackupOnlyWhereACopyCannotReadItToldWithWhyAndAStepThatMendsIt)
{
    const CopiedOnlyCase &c = GetParam();
    Program p;
    p.started();
    const QString path = p.file(QLatin1String(c.file));
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the program folder has no " << c.file;
    ASSERT_TRUE(damage(path, QLatin1String(c.file), c.damage));
    const QString shownPath = QDir::toNativeSeparators(path);
    const QString copy = p.file(QStringLiteral("Windows/VL2003 BACKUP/") + QLatin1String(c.file));
    // The backup, as the user makes one: the Help page's "File Operations", its "Backup Data to
    // Hard Disk" and "Execute"; the boxes it showed.
    auto backUp = [&] {
        TForm1 &form = **p.f;
        {
            const testsupport::ScopedNoFileOverride asAUser;
            ui::userSelectTab(form.PageControl1, pgHelp);
            ui::userClick(form.Button19);
            TForm5 &operations = form.FileOperationsForm();
            ui::userToggle(operations.Restore6);
            ui::userClick(operations.Button2);
            operations.close();
        }
        QStringList boxes;
        for (const testsupport::ShownMessage &m : p.f->fake->dialogs->shown)
            boxes << m.text;
        p.f->fake->dialogs->shown.clear();
        return boxes;
    };
    const QString made = QStringLiteral("Data files successfully backed up");
    const QStringList boxes = backUp();
    const QStringList told = boxes.filter(shownPath);
    if (c.damage == Damage::Empty || c.damage == Damage::Junk || c.damage == Damage::AFolder) {
        EXPECT_TRUE(told.isEmpty()) << told.join("\n----\n").toStdString();
        EXPECT_FALSE(boxes.filter(made).isEmpty()) << boxes.join("\n----\n").toStdString();
        if (c.damage == Damage::AFolder) {
            EXPECT_TRUE(QFileInfo(copy + QStringLiteral("/inside")).isDir());
        } else {
            EXPECT_EQ(testsupport::FileBytes(copy, "<none>"), testsupport::FileBytes(path));
        }
        return;
    }
    ASSERT_EQ(told.size(), 1) << "told " << told.size() << " times:\n" << boxes.join("\n----\n").toStdString();
    const QString &message = told.first();
    if (qEnvironmentVariableIsSet("VELMIRO_SHOW_TOLD"))
        std::fprintf(stderr, "told: %s\n", qPrintable(message));
    EXPECT_TRUE(boxes.filter(made).isEmpty()) << boxes.join("\n----\n").toStdString();
    EXPECT_TRUE(message.contains(QLatin1String(reasonOf(c.damage)), Qt::CaseInsensitive))
        << "the reason is not \"" << reasonOf(c.damage) << "\": " << message.toStdString();
    for (Damage other : kDamages)
        if (other != c.damage && *reasonOf(other)) {
            EXPECT_FALSE(message.contains(QLatin1String(reasonOf(other)), Qt::CaseInsensitive))
                << "the reason given is another damage's: " << message.toStdString();
        }
    // The step, as the user takes it: a link is removed, as its notice says.
    const QStringList commands = testsupport::StepCommands(message);
    const bool removeTheLink = message.contains("remove the link");
    ASSERT_TRUE(!commands.isEmpty() || removeTheLink) << "no step: " << message.toStdString();
    if (removeTheLink && commands.filter(QRegularExpression(QStringLiteral("^rm "))).isEmpty()) {
        ASSERT_TRUE(QFile::remove(path)) << "the link is gone";
    }
    for (const QString &command : commands)
        ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
    const QStringList after = backUp();
    EXPECT_TRUE(after.filter(shownPath).isEmpty()) << "after the step:\n" << after.join("\n----\n").toStdString();
    EXPECT_FALSE(after.filter(made).isEmpty()) << after.join("\n----\n").toStdString();
    p.again();
    const QStringList next = p.run();
    EXPECT_FALSE(p.stopped) << next.join("\n----\n").toStdString();
    EXPECT_TRUE(next.filter(shownPath).isEmpty()) << next.join("\n----\n").toStdString();
}

std::vector<CopiedOnlyCase> copiedOnlyCases()
{
    std::vector<CopiedOnlyCase> all;
    for (const char *file : kCopiedOnlyFiles)
        for (Damage d : kDamages)
            all.push_back({file, d});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryWay, CopiedOnlyDamage, ::testing::ValuesIn(copiedOnlyCases()),
                         [](const ::testing::TestParamInfo<CopiedOnlyCase> &info) {
                             std::string name;
                             for (const char *c = info.param.file; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name + "_" + nameOf(info.param.damage);
                         });

// The copy of the present data files that Restore All Preferences keeps before it restores
// reads every data file as the backup does: one it cannot read stops the restore before anything
// is restored, told with why and a step; the step taken, the restore is made.
TEST(KeptCopyBeforeARestore, StopsAtAFileItCannotReadToldWithWhyAndAStepThatMendsIt)
{
    for (Damage d : {Damage::Unreadable, Damage::FarTooLarge}) {
        SCOPED_TRACE(nameOf(d));
        Program p;
        p.started();
        const char *const file = kCopiedOnlyFiles[0];
        const QString path = p.file(QLatin1String(file));
        ASSERT_TRUE(damage(path, QLatin1String(file), d));
        const QString shownPath = QDir::toNativeSeparators(path);
        auto restore = [&] { return p.restore(&TForm5::Restore1); };
        const auto [restored, boxes] = restore();
        EXPECT_FALSE(restored) << boxes.join("\n----\n").toStdString();
        const QStringList told = boxes.filter(shownPath);
        ASSERT_EQ(told.size(), 1) << "told " << told.size() << " times:\n" << boxes.join("\n----\n").toStdString();
        EXPECT_TRUE(told.first().contains(QLatin1String(reasonOf(d)), Qt::CaseInsensitive))
            << told.first().toStdString();
        const QStringList commands = testsupport::StepCommands(told.first());
        ASSERT_FALSE(commands.isEmpty()) << "no step: " << told.first().toStdString();
        for (const QString &command : commands)
            ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
        const auto [restoredNow, boxesNow] = restore();
        EXPECT_TRUE(restoredNow) << boxesNow.join("\n----\n").toStdString();
        EXPECT_TRUE(boxesNow.filter(shownPath).isEmpty()) << boxesNow.join("\n----\n").toStdString();
    }
}

// The manual's pages, read when the help window opens one: the Help page's "Contents" opens the
// manual, "Latest Features" the latest changes. A page that cannot be shown is said in the help
// window itself, with why and the step; the step taken, the page opens at its topic.
struct HelpRow {
    const char *file;
    ui::PageMember<ui::TButton> AppModule::*button;
};

const HelpRow kHelpRows[] = {
    {"Help/VLMANUAL.HTM", &AppModule::Button8},
    {"Help/VL2003.HTM", &AppModule::Button10},
};

struct HelpCase {
    HelpRow row;
    Damage damage;
};

void PrintTo(const HelpCase &c, std::ostream *os) { *os << c.row.file << ", " << nameOf(c.damage); }

class HelpDamage : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpDamage, IsSaidInTheHelpWindowOnceWithItsReasonAndAStepThatMendsIt)
{
    const HelpRow &row = GetParam().row;
    const Damage d = GetParam().damage;
    Program p;
    p.started();
    const QString path = p.file(QLatin1String(row.file));
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the program folder has no " << row.file;
    ASSERT_TRUE(damage(path, QLatin1String(row.file), d));
    const QString shownPath = QDir::toNativeSeparators(path);
    // The page's button, as the user presses it: the window it opens, and what it says.
    auto open = [&] {
        TForm1 &form = **p.f;
        {
            const testsupport::ScopedNoFileOverride asAUser;
            ui::userSelectTab(form.PageControl1, pgHelp);
            ui::userClick((form.*row.button).get());
        }
        return form.HelpViewer && form.HelpViewer->isVisible() ? form.HelpViewer->Browser()->toPlainText() : QString();
    };
    const QString said = open();
    QStringList boxes;
    for (const testsupport::ShownMessage &m : p.f->fake->dialogs->shown)
        boxes << m.text;
    p.f->fake->dialogs->shown.clear();
    ASSERT_TRUE(said.contains(shownPath)) << "the help window says: " << said.toStdString();
    EXPECT_TRUE(boxes.filter(shownPath).isEmpty()) << "told again:\n" << boxes.join("\n----\n").toStdString();
    if (*reasonOf(d)) {
        EXPECT_TRUE(said.contains(QLatin1String(reasonOf(d)), Qt::CaseInsensitive)) << said.toStdString();
    }
    for (Damage other : kDamages)
        if (other != d && *reasonOf(other)) {
            EXPECT_FALSE(said.contains(QLatin1String(reasonOf(other)), Qt::CaseInsensitive)) << said.toStdString();
        }
    const QStringList commands = testsupport::StepCommands(said);
    ASSERT_FALSE(commands.isEmpty()) << "no step: " << said.toStdString();
    for (const QString &command : commands)
        ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
    const QString after = open();
    EXPECT_FALSE(after.contains(shownPath)) << after.toStdString();
    EXPECT_TRUE((*p.f)->HelpViewer->TopicFound());
}

std::vector<HelpCase> helpCases()
{
    std::vector<HelpCase> all;
    for (const HelpRow &row : kHelpRows)
        for (Damage d : kDamages)
            all.push_back({row, d});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryPageEveryWay, HelpDamage, ::testing::ValuesIn(helpCases()),
                         [](const ::testing::TestParamInfo<HelpCase> &info) {
                             std::string name;
                             for (const char *c = info.param.row.file; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name + "_" + nameOf(info.param.damage);
                         });

// The program's own Internet shortcut names the maker's web site, which the Help page's "Web Site"
// opens where no news server is set: damaged, it is told with why and its step instead of a box
// that says no address is set; the step taken, the site opens.
TEST(WebSiteShortcut, ADamagedOneIsToldWithItsReasonAndAStepThatMendsIt)
{
    for (Damage d : kDamages) {
        SCOPED_TRACE(nameOf(d));
        Program p;
        p.started();
        const QString path = p.file(QStringLiteral("Velmiro 2009.url"));
        ASSERT_TRUE(damage(path, QStringLiteral("Velmiro 2009.url"), d));
        auto press = [&] {
            TForm1 &form = **p.f;
            {
                const testsupport::ScopedNoFileOverride asAUser;
                ui::userSelectTab(form.PageControl1, pgHelp);
                ui::userClick(form.BitBtn8.get());
            }
            QStringList boxes;
            for (const testsupport::ShownMessage &m : p.f->fake->dialogs->shown)
                boxes << m.text;
            p.f->fake->dialogs->shown.clear();
            return boxes;
        };
        const QStringList told = press().filter(QDir::toNativeSeparators(path));
        ASSERT_EQ(told.size(), 1) << told.join("\n----\n").toStdString();
        if (*reasonOf(d)) {
            EXPECT_TRUE(told.first().contains(QLatin1String(reasonOf(d)), Qt::CaseInsensitive))
                << told.first().toStdString();
        }
        const QStringList commands = testsupport::StepCommands(told.first());
        ASSERT_FALSE(commands.isEmpty()) << told.first().toStdString();
        for (const QString &command : commands)
            ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
        const QStringList after = press();
        EXPECT_TRUE(after.filter(QDir::toNativeSeparators(path)).isEmpty()) << after.join("\n----\n").toStdString();
        EXPECT_TRUE(after.filter(QStringLiteral("No web address")).isEmpty()) << after.join("\n----\n").toStdString();
    }
}

// Whether a file of the program folder (relative to it) has its row: a row's file or one it
// stands for, a font, or a folder on the way to one. (The settings store, which a folder chosen
// with --appdir keeps in it, has a test of its own:
// DamagedFolder.ADamagedRegistryFileIsToldOnceWithWhatFollowsAndAStepThatWorks.)
bool HasARow(const QString &relative)
{
    std::vector<QString> rows;
    std::vector<QRegularExpression> alike;
    for (const Row &row : kRows) {
        rows.push_back(QLatin1String(row.file));
        if (row.alike)
            alike.emplace_back(QStringLiteral("^(") + QLatin1String(row.alike) + QStringLiteral(")$"),
                               QRegularExpression::CaseInsensitiveOption);
    }
    for (const HelpRow &row : kHelpRows)
        rows.push_back(QLatin1String(row.file));
    alike.emplace_back(QStringLiteral("^Help/.*\\.HTM$"));
    for (const RestoreRow &row : kRestoreRows) {
        rows.push_back(QLatin1String(row.file));
        if (row.alike)
            alike.emplace_back(QStringLiteral("^(") + QLatin1String(row.alike) + QStringLiteral(")$"),
                               QRegularExpression::CaseInsensitiveOption);
    }
    for (const char *file : kCopiedOnlyFiles)
        rows.push_back(QLatin1String(file));
    for (const char *font : kFonts)
        rows.push_back(QStringLiteral("Windows/FONTS/") + QLatin1String(font));
    alike.emplace_back(QStringLiteral("^Windows/FONTS/.*$"));
    alike.emplace_back(QStringLiteral("^\\.config/registry\\.ini$"));
    // The last data backup's copies: DataBackupCopyDamage's.
    alike.emplace_back(QStringLiteral("^Windows/VL2003 BACKUP/Data/.*$"));
    // The dated copies of the data backup: CopyDamage's.
    for (const CopyRow &row : kCopyRows)
        rows.push_back(QLatin1String(row.file));
    alike.emplace_back(QStringLiteral("^Data Copy/[^/]+/VL2003 BACKUP/(DATA\\.INI|Data/.*)$"));
    // The tray's icons, the About box's and the time zone map: LoaderDamage's.
    alike.emplace_back(QStringLiteral("^Resources/.*\\.ico$"));
    alike.emplace_back(QStringLiteral("^Backgrounds/WorldZone\\.bmp$"));
    // The sounds are listed for the chimes offered, and read when one plays.
    alike.emplace_back(QStringLiteral("^Sounds$"));
    return relative == QLatin1String(".") ||
           std::any_of(rows.begin(), rows.end(),
                       [&](const QString &row) { return row == relative || row.startsWith(relative + '/'); }) ||
           std::any_of(alike.begin(), alike.end(),
                       [&](const QRegularExpression &r) { return r.match(relative).hasMatch(); });
}

// The table is the code's own account: every file the window's making, the start and the pages
// read below the program folder has its row.
TEST(DamageTableRows, EveryFileTheStartAndThePagesReadHasItsRow)
{
    std::set<QString> seen;
    QString app;
    base::WatchReadsForTesting([&](const QString &path) { seen.insert(path); });
    {
        Program p;
        app = p.file(QString());
        p.setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
        p.setKey("VL2003.INI", "Prefs 2003", "Mini Calendar: ", "3");
        p.again();
        p.run();
    }
    base::WatchReadsForTesting({});
    for (const QString &path : seen) {
        const QString relative = QDir(app).relativeFilePath(path);
        EXPECT_TRUE(HasARow(relative)) << relative.toStdString() << " is read without a row";
    }
}

// And every file the crawler saw the program read while it went through every page, window,
// menu and key (each crawl checks that what it read is on the list): a file the program comes to
// read is damaged every way here. A line of several files stands for them by a name of its own
// (a "1" for each "*").
// The lines the list marks as not tried yet are the table's to take up: each has no row, and is
// named on the test's output.
TEST(DamageTableRows, EveryFileTheProgramWasSeenToReadHasItsRow)
{
    const std::vector<filesread::Line> lines = filesread::List();
    ASSERT_FALSE(lines.empty()) << filesread::kListFile.toStdString();
    QStringList notTried;
    for (const filesread::Line &line : lines) {
        if (line.folder)
            continue;
        const bool row = HasARow(QString(line.text).replace(QLatin1Char('*'), QLatin1String("1")));
        if (line.notTried) {
            notTried << line.text;
            EXPECT_FALSE(row) << line.text.toStdString() << " has its row: the list is to say it is tried";
        } else {
            EXPECT_TRUE(row) << line.text.toStdString() << " is read without a row";
        }
    }
    if (!notTried.isEmpty())
        std::printf("Read by the program, their damage not tried here yet:\n  %s\n",
                    qPrintable(notTried.join(QStringLiteral("\n  "))));
}

// The fonts the program ships under Windows file names, which a process registers once: each
// case starts the real program, as a user who cannot read another user's files does.
struct FontCase {
    const char *font;
    Damage damage;
};

void PrintTo(const FontCase &c, std::ostream *os) { *os << c.font << ", " << nameOf(c.damage); }

class FontDamage : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontDamage, IsToldOnceAtARealStartWithItsReasonAndAStepThatMendsIt)
{
    using namespace realstart;
    testsupport::ensureQtApp();
    const FontCase &c = GetParam();
    QTemporaryDir dir;
    const QString app = makeFolder(dir);
    const QString relative = QStringLiteral("Windows/FONTS/") + QLatin1String(c.font);
    const QString path = app + "/" + relative;
    ASSERT_TRUE(damage(path, relative, c.damage));
    QStringList told;
    {
        // What is no file in the place of a font the start cannot go without (a folder, or a link
        // whatever it leads to) stops it, as a missing one does.
        const bool required = QLatin1String(c.font) != QLatin1String(kFonts[2]);
        const bool noFile = c.damage == Damage::AFolder || c.damage == Damage::ALink;
        Start s;
        s.begin(app);
        const Outcome outcome = s.wait(app, 1);
        ASSERT_EQ(outcome, required && noFile ? Outcome::Stopped : Outcome::Up) << s.output.toStdString();
        told = messages(s.output).filter(path);
    }
    ASSERT_EQ(told.size(), 1) << "told " << told.size() << " times:\n" << told.join("\n----\n").toStdString();
    const QString &message = told.first();
    if (*reasonOf(c.damage)) {
        EXPECT_TRUE(message.contains(QLatin1String(reasonOf(c.damage)), Qt::CaseInsensitive)) << message.toStdString();
    }
    const QStringList commands = testsupport::StepCommands(message);
    ASSERT_FALSE(commands.isEmpty()) << "no step: " << message.toStdString();
    for (const QString &command : commands)
        ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
    Start next;
    next.begin(app);
    ASSERT_EQ(next.wait(app, 1), Outcome::Up) << next.output.toStdString();
    EXPECT_TRUE(messages(next.output).filter(path).isEmpty()) << next.output.toStdString();
}

std::vector<FontCase> fontCases()
{
    std::vector<FontCase> all;
    for (const char *font : kFonts)
        for (Damage d : kDamages)
            all.push_back({font, d});
    return all;
}

std::string fontCaseName(const ::testing::TestParamInfo<FontCase> &info)
{
    std::string name;
    for (const char *c = info.param.font; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + "_" + nameOf(info.param.damage);
}

INSTANTIATE_TEST_SUITE_P(EveryFontEveryWay, FontDamage, ::testing::ValuesIn(fontCases()), fontCaseName);

}  // namespace damagetable
