// Every file the start and the pages read, found damaged each way a file gets damaged: empty,
// junk (random bytes), a folder in its place, far too large, and unreadable (another user's).
// The start, with every page shown after it, tells it once, naming the file, saying truly why,
// and giving a step; the step is taken as the user takes it, and the next start, with every page
// shown again, says nothing of the file.
#include "real_start.h"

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
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace damagetable {

using testsupport::FormFixture;

enum class Damage { Empty, Junk, AFolder, FarTooLarge, Unreadable };
const Damage kDamages[] = {Damage::Empty, Damage::Junk, Damage::AFolder, Damage::FarTooLarge, Damage::Unreadable};

const char *nameOf(Damage d)
{
    switch (d) {
    case Damage::Empty: return "Empty";
    case Damage::Junk: return "Junk";
    case Damage::AFolder: return "AFolder";
    case Damage::FarTooLarge: return "FarTooLarge";
    case Damage::Unreadable: return "Unreadable";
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
    }
    return "";
}

QByteArray junk(const QString &relative)
{
    QByteArray bytes(3000, Qt::Uninitialized);
    QRandomGenerator gen(quint32(qHash(relative)));
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes;
}

// Larger than any file the program reads or keeps (a picture, its largest, up to 64 MB), taking
// no room on the disk.
constexpr qint64 kFarTooLarge = 100 * 1024 * 1024;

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
    }
    return false;
}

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
    // The other files this row stands for, read the same way (a wildcard over the path).
    const char *alike = nullptr;
    // What the user does after the pages were shown to have the file read, where showing them
    // does not read it: a button of a page.
    void (*press)(TForm1 &) = nullptr;
};

// "Download RSS Feeds" on the RSS page, which reads the feed list.
void pressDownloadFeeds(TForm1 &f)
{
    ui::userSelectTab(f.PageControl1, pgRSS);
    ui::userClick(f.BitBtn18);
}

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
    {"Data/Memorised Locations.TXT", nullptr, 0, false, "--restore-locations"},
    {"Data/Europe.TXT", "1", 0, false, nullptr, "Data/*.TXT"},
    // Made empty where it is missing, and emptied by deleting every quotation.
    {"Data/QUOTES.DAT", nullptr, 0, true},
    {"Data/Scheme601.TXT"},
    {"Data/DIARY.TXT"},
    {"Data/DIARY_2010.TXT"},
    {"Data/DIARIES/DIARY_2026.TXT", nullptr, 351, false, nullptr, "Data/DIARIES/*"},
    {"Data/CONTACTS.TXT"},
    // Made empty where it is missing; the user may clear the day's notes.
    {"On This Day/336 - 366 December/352DEC17.TXT", nullptr, 0, true, nullptr, "On This Day/*"},
    {"Data/TGWorld_Green.lyr", nullptr, 0, false, nullptr, "Data/*.lyr"},
    {"Resources/NVLICON.ico"},
    {"Resources/ImageList1.png", nullptr, 0, false, nullptr, "Resources/*"},
    {"Moons/Leftmoon.bmp", nullptr, 0, false, nullptr, "Moons/*"},
    {"Backgrounds/04 - Cinema.bmp", nullptr, 0, false, nullptr, "Backgrounds/*"},
    {"Backgrounds/MOON3.BMP"},
    {"Backgrounds/Lunar Surface.JPG"},
    {"Backgrounds/Seashore.JPG"},
    {"Backgrounds/Mars.JPG"},
    {"Backgrounds/VL 2001 About.JPG"},
    {"Seasons_Nature_01/December.JPG", nullptr, 0, false, nullptr, "Seasons_Nature_0*"},
    {"Data/BLOGS.TXT", nullptr, 0, false, nullptr, nullptr, pressDownloadFeeds},
};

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
    void (*press)(TForm1 &) = nullptr;  // the row's press after the pages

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
    // The start, then every page shown in turn; the boxes it showed. A stop ends it.
    QStringList run()
    {
        atTheDay();
        stopped = false;
        {
            const testsupport::ScopedNoFileOverride asAUser;
            try {
                f->start();
                for (int page = 0; page < PageCount; ++page)
                    ui::userSelectTab((*f)->PageControl1, page);
                if (press)
                    press(**f);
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
    // The window gone, and a new one over the same folder, as the next start finds it.
    void again()
    {
        f->form.reset();
        f->fake->renew();
        const testsupport::ScopedNoFileOverride asAUser;
        f->form = std::make_unique<TForm1>(f->fake->take());
        f->form->BuildPage(pgOptions);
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

class DamageTable : public ::testing::TestWithParam<Case> {};

TEST_P(DamageTable, IsToldOnceWithItsReasonAndAStepThatMendsIt)
{
    const Row &row = GetParam().row;
    const Damage d = GetParam().damage;
    Program p;
    p.press = row.press;
    p.setKey("VL600.INI", "Settings", "Times VL Used: ", "5");
    p.setKey("VL2003.INI", "Prefs 2003", "Mini Calendar: ", "3");
    if (row.continent)
        p.setKey("Data/SCHEMES.INI", "Location", "Continent: ", QLatin1String(row.continent));
    const QString path = p.file(QLatin1String(row.file));
    const QString shownPath = QDir::toNativeSeparators(path);
    if (row.entryLine) {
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
    const QStringList told = p.run().filter(shownPath);
    ASSERT_EQ(told.size(), 1) << "told " << told.size() << " times:\n" << told.join("\n----\n").toStdString();
    const QString &message = told.first();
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

    // The step, as the user takes it.
    const QStringList commands = testsupport::StepCommands(message);
    const QStringList velmiro = testsupport::VelmiroCommands(message);
    const bool factorySettings = velmiro.filter(QStringLiteral(" --factory-settings")).size() > 0;
    const bool restoreLocations = velmiro.filter(QStringLiteral(" --restore-locations")).size() > 0;
    const bool saveSettings = message.contains("press \"Save Settings\"");
    // The start writes the file anew itself.
    const bool mendsItself = message.contains("Velmiro writes the file anew");
    ASSERT_TRUE(!commands.isEmpty() || factorySettings || restoreLocations || saveSettings || mendsItself)
        << "no step: " << message.toStdString();
    EXPECT_FALSE(factorySettings && !restoreLocations && commands.isEmpty())
        << "the factory settings, which replace every settings and data file, for one file: " << message.toStdString();
    if (row.steps && d != Damage::Unreadable) {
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
    const QStringList after = p.run();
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
    return name + "_" + nameOf(info.param.damage);
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryWay, DamageTable, ::testing::ValuesIn(cases()), caseName);

// The table is the code's own account: every file the window's making, the start and the pages
// read below the program folder is a row's, one its row stands for, a font, or a folder on the
// way to one. (The settings store, which a folder chosen with --appdir keeps in it, has a test of
// its own: DamagedFolder.ADamagedRegistryFileIsToldOnceWithWhatFollowsAndAStepThatWorks.)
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
    std::vector<QString> rows;
    std::vector<QRegularExpression> alike;
    for (const Row &row : kRows) {
        rows.push_back(QLatin1String(row.file));
        if (row.alike)
            alike.emplace_back(QStringLiteral("^") +
                                   QRegularExpression::escape(QLatin1String(row.alike))
                                       .replace(QLatin1String("\\*"), QLatin1String(".*")) +
                                   QStringLiteral("$"),
                               QRegularExpression::CaseInsensitiveOption);
    }
    for (const char *font : kFonts)
        rows.push_back(QStringLiteral("Windows/FONTS/") + QLatin1String(font));
    alike.emplace_back(QStringLiteral("^Windows/FONTS/.*$"));
    alike.emplace_back(QStringLiteral("^\\.config/registry\\.ini$"));
    // The sounds are listed for the chimes offered, and read when one plays.
    alike.emplace_back(QStringLiteral("^Sounds$"));
    for (const QString &path : seen) {
        const QString relative = QDir(app).relativeFilePath(path);
        const bool covered =
            relative == QLatin1String(".") ||
            std::any_of(rows.begin(), rows.end(),
                        [&](const QString &row) { return row == relative || row.startsWith(relative + '/'); }) ||
            std::any_of(alike.begin(), alike.end(),
                        [&](const QRegularExpression &r) { return r.match(relative).hasMatch(); });
        EXPECT_TRUE(covered) << relative.toStdString() << " is read without a row";
    }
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
        // What is no file in the place of a font the start cannot go without stops it, as a
        // missing one does.
        const bool required = QLatin1String(c.font) != QLatin1String(kFonts[2]);
        Start s;
        s.begin(app);
        const Outcome outcome = s.wait(app, 1);
        ASSERT_EQ(outcome, required && c.damage == Damage::AFolder ? Outcome::Stopped : Outcome::Up)
            << s.output.toStdString();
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
