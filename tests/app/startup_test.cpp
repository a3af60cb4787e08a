// The start-up of the main window on a copy of the factory program folder: the whole sequence,
// its stops, the first run and the upgrade, the prompts, the restored view, and the faults the
// start-up mends (bad scheme number, unreadable pictures, missing diary and day files, the
// count of the converted schemes).
#include "app/core/startup_rules.h"
#include "app/startup_modes.h"
#include "app/startup_pictures.h"
#include "base/text_file_io.h"
#include "organiser/core/event_records.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "support/form_fixture.h"
#include "support/held_seed.h"
#include "support/ini_keys.h"
#include "support/mend_step.h"
#include "support/qt_app.h"
#include "support/unreadable_file.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "ui/user_actions.h"
#include "worldtime/core/favourites.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using testsupport::FormFixture;
using testsupport::ProcessExit;

namespace {

QStringList readLines(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? base::DecodeTextLines(f.readAll()) : QStringList();
}

void writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(base::ReplaceFile(path, base::EncodeTextLines(lines)));
}

// A program started on its own copy of the factory folder; run() is the creation handler.
struct Start {
    FormFixture f{false};
    int exitCode = -1;       // -1: the start-up returned normally
    bool inStartup = false;  // FormCreate is running

    QString file(const QString &relative) const { return f.fake->file(relative); }
    // `page`, when given, is shown after the start, as a user's first look at it.
    void run(int page = -1)
    {
        try {
            inStartup = true;
            f->FormCreate(f.form.get());
            inStartup = false;
            // What the start leaves until the window is on the screen, as its paint runs it.
            f->RunWorkAfterFirstPaint();
            if (page >= 0)
                f->PageControl1->setActivePageIndex(page);
        } catch (const ProcessExit &e) {
            exitCode = e.code;
        }
    }
    void setKey(const QString &relative, const QString &section, const QString &key, const QString &value)
    {
        testsupport::SetIniKey(file(relative), section, key, value);
    }
    QString key(const QString &relative, const QString &section, const QString &key) const
    {
        return testsupport::IniKey(file(relative), section, key);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
    QString registry(const QString &value) const { return f.fake->machineValue(value); }
};

const QString kInstalled =
    QStringLiteral("Velmiro 2009, v1.00 successfully installed!\rBuild 1, Monday 1st December 2008.");
const QString kUpgraded =
    QStringLiteral("Upgrade to Velmiro 2009, v1.00 successful.\rBuild 1, Monday 1st December 2008.");

// The window's start-up on its own; its exit code, -1 when it returned normally.
int startUp(TForm1 &form)
{
    try {
        form.FormCreate(&form);
        form.RunWorkAfterFirstPaint();
    } catch (const ProcessExit &e) {
        return e.code;
    }
    return -1;
}

// An event record of a scheme file: eleven fields and the ignored line.
QStringList eventLines(const QString &name, const char *active = "True")
{
    return {name, "1", "7", "0", "0", "0", active, "False", "11", "False", "2002", ""};
}

}  // namespace

TEST(Startup, TheFactoryFolderStartsToTheEndAsAFirstRun)
{
    Start s;
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    EXPECT_EQ(s.f->StartingUp, 0);
    EXPECT_EQ(s.f->Terminating, 0);
    // The first run: the counter goes from 0 to 1 and is written as 1.
    EXPECT_EQ(s.f->TimesUsed, 1);
    EXPECT_EQ(s.key("VL600.INI", "Settings", "Times VL Used: "), "1");
    EXPECT_EQ(s.messages(), QStringList{kInstalled});
    // First-run work: the installation record and the factory copies.
    EXPECT_EQ(s.registry("Path"), s.f.fake->appDir() + "velmiro");
    EXPECT_EQ(s.registry("Version"), "v1.00");
    EXPECT_TRUE(QFileInfo(s.file("Backups/INI/VL600.INI")).isFile());
    EXPECT_TRUE(QFileInfo(s.file("Backups/Data/Scheme601.TXT")).isFile());
    // The restored view: scheme 1, the home place, today in the calendar.
    EXPECT_EQ(s.f->EventSchemeFile, s.file("Data/Scheme601.TXT"));
    EXPECT_GT(s.f->EventCount, 0);
    EXPECT_FALSE(s.f->TimeZoneLabels.isEmpty());
    EXPECT_FALSE(s.f->HomePlaceText.isEmpty());
    EXPECT_TRUE(s.f->HomeLineText.startsWith(s.f->CurrentCity.City + ", " + s.f->CurrentCity.Country + " ["));
    EXPECT_EQ(s.f->CalYear, 2009);
    EXPECT_EQ(s.f->CalMonth, 3);
    EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), 0);
    // "Show At Startup" is on in the factory settings.
    EXPECT_TRUE(s.f->isVisible());
}

// A first start copies part of the factory files after its window: the start waits for any
// file it reads that is not copied yet (here the copy moves only while it waits), and ends as
// on a folder copied whole.
TEST(Startup, AFirstStartWhoseSeedIsStillCopyingEndsAsOnAWholeFolder)
{
    testsupport::ensureQtApp();
    auto fake = std::make_unique<testsupport::FakePlatform>(false);
    testsupport::FakePlatform &p = *fake;
    testsupport::HeldSeed seed;
    QString error;
    ASSERT_EQ(seed.start(p.paths->factoryDir(), p.appDir(), &error), platform::SeedOutcome::Seeded)
        << error.toStdString();
    ASSERT_TRUE(seed.rest());
    // A file the start does not read comes later.
    const QString outlines = QDir(p.appDir()).filePath("Data/world_outlines.txt");
    EXPECT_FALSE(QFileInfo::exists(outlines));
    auto form = std::make_unique<TForm1>(fake->take());
    // The window compared the program's fonts with the system's, and registered them, from their
    // factory copies: none was copied for it.
    EXPECT_FALSE(QFileInfo::exists(p.file("Windows/FONTS/DejaVuSans.ttf")));
    const int exitCode = startUp(*form);
    QStringList messages;
    for (const auto &m : p.dialogs->shown)
        messages << m.text;
    EXPECT_EQ(exitCode, -1) << messages.join("\n").toStdString();
    EXPECT_EQ(messages, QStringList{kInstalled});
    EXPECT_EQ(form->TimesUsed, 1);
    EXPECT_TRUE(QFileInfo(p.file("Backups/Data/Scheme601.TXT")).isFile());
    EXPECT_GT(form->EventCount, 0);
    EXPECT_FALSE(form->TimeZoneLabels.isEmpty());
    EXPECT_FALSE(form->HomePlaceText.isEmpty());
    EXPECT_EQ(form->CalYear, 2009);
    EXPECT_EQ(form->CalMonth, 3);
    // Files the start only looks for (a required picture and list, optional sounds) count as
    // there while the seed has still to lay them: none was copied for the look.
    for (const char *looked :
         {"Sounds/ROOSTER.WAV", "Sounds/BIG BEN.WAV", "Backgrounds/WorldZone.bmp", "TIMESERVER.TXT"})
        EXPECT_FALSE(QFileInfo::exists(p.file(looked))) << looked;
    seed.letGo();
    EXPECT_TRUE(seed.rest()->wait());
    EXPECT_TRUE(QFileInfo(outlines).isFile());
}

// The factory copies of the first run come with the seed of a first start, after its window:
// the start neither makes them nor waits for them, and they hold the factory's files. So do
// the day files of the On This Day notes: the start does not split them, the day it shows is
// laid when it reads it, and every day file holds its ten lines of the factory's notes.
TEST(Startup, AFirstStartLeavesItsFactoryCopiesToTheSeed)
{
    testsupport::ensureQtApp();
    auto fake = std::make_unique<testsupport::FakePlatform>(false);
    testsupport::FakePlatform &p = *fake;
    const QString factory = p.paths->factoryDir();
    testsupport::HeldSeed seed;
    QString error;
    ASSERT_EQ(seed.start(factory, p.appDir(), &error, app::FactoryCopyPlaces, app::OnThisDayPieces()),
              platform::SeedOutcome::Seeded)
        << error.toStdString();
    ASSERT_TRUE(seed.rest());
    auto form = std::make_unique<TForm1>(fake->take());
    const int exitCode = startUp(*form);
    EXPECT_EQ(exitCode, -1);
    EXPECT_EQ(form->TimesUsed, 1);
    EXPECT_FALSE(QFileInfo::exists(p.file("Backups/INI/VL600.INI")));
    EXPECT_FALSE(QFileInfo::exists(p.file("Backups/Data/Scheme601.TXT")));
    // The fake's today, 1 March 2009: day 61 of the leap year.
    EXPECT_TRUE(QFileInfo(p.file("On This Day/061 - 091 March/061MAR01.TXT")).isFile());
    EXPECT_FALSE(QFileInfo::exists(p.file("On This Day/001 - 031 January/001JAN01.TXT")));
    seed.letGo();
    ASSERT_TRUE(seed.rest()->wait(&error)) << error.toStdString();
    for (const char *file : {"VL600.INI", "VL2006.INI", "Data/Scheme601.TXT", "Data/SCHEMES.INI"}) {
        QFile made(p.file(QLatin1String(QByteArray(file).contains('/') ? "Backups/" : "Backups/INI/") + file));
        QFile original(factory + file);
        ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << file;
        ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << file;
        EXPECT_EQ(made.readAll(), original.readAll()) << file;
    }
    QFile source(factory + "Data/OTHISDAY.TXT");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = source.readAll().split('\n');
    ASSERT_GE(lines.size(), 3660);
    const struct {
        const char *file;
        int day;  // of the leap year
    } days[] = {{"001 - 031 January/001JAN01", 1},
                {"061 - 091 March/061MAR01", 61},
                {"032 - 060 February/060FEB29", 60},
                {"336 - 366 December/366DEC31", 366}};
    for (const auto &d : days) {
        QFile made(p.file(QStringLiteral("On This Day/%1.TXT").arg(QLatin1String(d.file))));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << d.file;
        QByteArray expected;
        for (int k = 0; k < 10; ++k) {
            QByteArray line = lines[(d.day - 1) * 10 + k];
            if (line.endsWith('\r'))
                line.chop(1);
            expected += line + "\r\n";
        }
        EXPECT_EQ(made.readAll(), expected) << d.file;
    }
}

// The messages come over a painted window: at the window's first paint neither the first-run
// message nor its drum has come yet, and both have once the start is over.
TEST(Startup, TheShownWindowIsPaintedBeforeTheFirstRunMessageAndItsSound)
{
    struct AtFirstPaint : QObject {
        const testsupport::FakePlatform &fake;
        int messages = -1;
        QStringList sounds;
        explicit AtFirstPaint(const testsupport::FakePlatform &p) : fake(p) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && messages < 0) {
                messages = int(fake.dialogs->shown.size());
                sounds = fake.sound->played;
            }
            return false;
        }
    };
    Start s;
    AtFirstPaint seen(*s.f.fake);
    s.f->installEventFilter(&seen);
    s.run();
    ASSERT_EQ(s.exitCode, -1);
    EXPECT_EQ(seen.messages, 0);
    const QString drum = s.file("Sounds/DRUM.WAV");
    EXPECT_FALSE(seen.sounds.contains(drum)) << seen.sounds.join(", ").toStdString();
    EXPECT_EQ(s.messages(), QStringList{kInstalled});
    EXPECT_TRUE(s.f.fake->sound->played.contains(drum)) << s.f.fake->sound->played.join(", ").toStdString();
    EXPECT_EQ(s.f->StartingUp, 0);
}

// A window shown where it is never exposed (another workspace) gets no paint: the start must
// not wait for one forever. Qt hands the events to the application's filters first, so this
// one keeps every paint of the window from everything else.
TEST(Startup, AWindowThatIsNeverPaintedStillFinishesItsStartWithTheMessage)
{
    struct NoPaints : QObject {
        QWidget *window = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            return event->type() == QEvent::Paint && widget && widget->window() == window;
        }
    };
    Start s;
    NoPaints noPaints;
    noPaints.window = s.f.form.get();
    qApp->installEventFilter(&noPaints);
    // Should the start wait for a paint regardless, hiding the window ends that wait here, long
    // after a start must have gone on, and the test fails instead of hanging.
    bool stuck = false;
    QTimer::singleShot(20000, s.f.form.get(), [&] {
        stuck = true;
        s.f->hide();
    });
    s.run();
    qApp->removeEventFilter(&noPaints);
    ASSERT_EQ(s.exitCode, -1);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(s.messages(), QStringList{kInstalled});
    EXPECT_EQ(s.f->StartingUp, 0);
}

TEST(Startup, AMissingRequiredFileStopsWithItsMessageLogLineAndExitCode1)
{
    struct Case {
        const char *missing;
        const char *countAfter;  // the count is due from step 54 on: a later stop writes it
        const char *what = "file";
    };
    // The program's fonts are checked at step 31 whether or not they are registered by then: the
    // two kept under Windows file names wait for the first paint on most starts.
    for (const Case &c :
         {Case{"Data/Mx_Caps4.lyr", "0"}, Case{"Data/TimeZones.TXT", "0"}, Case{"Sounds/SNAP.WAV", "0"},
          Case{"Backgrounds/MOON3.BMP", "0"}, Case{"Data/DIARY_2010.TXT", "1"},
          Case{"Windows/FONTS/VL5FONT.fon", "0", "fonts"}, Case{"Windows/FONTS/BROADWAY.TTF", "0", "fonts"}}) {
        const char *missing = c.missing;
        Start s;
        const QString path = s.file(missing);
        ASSERT_TRUE(QFile::remove(path)) << missing;
        s.run();
        EXPECT_EQ(s.exitCode, 1) << missing;
        EXPECT_EQ(s.f->Terminating, 1);
        EXPECT_FALSE(s.f->Timer1->Enabled());
        ASSERT_FALSE(s.messages().isEmpty()) << missing;
        EXPECT_EQ(s.messages().last(), "Velmiro " + QString::fromLatin1(c.what) + " missing! \r\r" + path +
                                           "\r\rPlease run Velmiro with --factory-settings.");
        if (QByteArray(c.what) == "fonts") {
            EXPECT_EQ(s.f->StartupStepsRun(), 30) << missing;
        }
        const QStringList log = readLines(s.file("Diagnostics/VLERRLOG.TXT"));
        ASSERT_EQ(log.size(), 1) << missing;
        EXPECT_TRUE(log[0].startsWith("Last Program Termination: 01/03/2009 12:00:00, ")) << log[0].toStdString();
        EXPECT_TRUE(log[0].endsWith(", " + path));
        EXPECT_EQ(s.key("VL600.INI", "Settings", "Times VL Used: "), c.countAfter) << missing;
    }
}

// Step 15 starts the tick's memory of the previous pass and step 50 the date change's memory
// of the date shown, both at the moment of the start: the first tick then sees no change of
// day and the first date change no change of month.
TEST(Startup, ThePreviousTickAndThePreviousPickerDateStartAtNow)
{
    FormFixture f{false};
    const QDateTime now(QDate(2009, 3, 1), QTime(12, 34, 56));
    f.fake->clock->current = now;
    EXPECT_FALSE(f->PrevTickTime.isValid());
    f->Startup15PlaceWindow();
    EXPECT_EQ(f->PrevTickTime, now);
    f->PrevPickerDate = QDateTime();
    f->Startup50VersionLabels();
    EXPECT_EQ(f->PrevPickerDate, now);
}

TEST(Startup, ASystemDateBefore2000StopsAfterTheLibraryLoad)
{
    Start before;
    before.f.fake->clock->current = QDateTime(QDate(1999, 12, 31), QTime(23, 0));
    before.run();
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_EQ(before.messages(),
              QStringList{"Your PC System date is before 2000 AD! \rPlease change your system date to the correct "
                          "year!\r\rVelmiro will now close down."});
    EXPECT_FALSE(QFileInfo::exists(before.file("Diagnostics/VLERRLOG.TXT")));

    Start after;
    after.f.fake->clock->current = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    after.run();
    EXPECT_EQ(after.exitCode, -1);
    EXPECT_EQ(after.f->CalYear, 2000);
}

TEST(Startup, UpgradeMessageComesBeforeTheFirstRunMessageAndConvertedSchemesCountTheirRecords)
{
    Start s;
    s.setKey("VL2002.INI", "Upgrade", "Stage: ", "1");
    s.setKey("VL2003UP.INI", "Upgrade", "Copy Data: ", "1");
    // Two extra records (not the 21 the factory file holds) and an old scheme of three events.
    writeLines(s.file("Data/v6 Extra Events.TXT"), eventLines("Extra A") + eventLines("Extra B"));
    writeLines(s.file("Data/Scheme301.txt"),
               QStringList{"3.00", "3", ""} + eventLines("Old A") + eventLines("Old B") + eventLines("Old C"));
    // An old scheme that already fills the table: nothing is appended past 200 events.
    QStringList full{"3.00", "199", ""};
    for (int i = 1; i <= 199; ++i)
        full += eventLines(QStringLiteral("Full %1").arg(i, 3, 10, QLatin1Char('0')), "False");
    writeLines(s.file("Data/Scheme302.txt"), full);
    s.run();
    ASSERT_EQ(s.exitCode, -1);
    EXPECT_EQ(s.messages(), (QStringList{kUpgraded, kInstalled})) << s.messages().join("\n----\n").toStdString();
    EXPECT_EQ(s.key("VL2002.INI", "Upgrade", "Stage: "), "0");
    EXPECT_EQ(s.key("VL2003UP.INI", "Upgrade", "Copy Data: "), "0");
    EXPECT_EQ(readLines(s.file("Data/Scheme601.TXT")).value(1), "5");
    EXPECT_EQ(s.f->EventCount, 5);  // scheme 1 is loaded after the upgrade
    EXPECT_EQ(readLines(s.file("Data/Scheme602.TXT")).value(1), "200");
}

namespace {

// A box's text as the user reads it: a no-break space reads as a blank.
QString asShown(QString text) { return text.replace(QChar(QChar::Nbsp), QLatin1Char(' ')); }

// A box wraps its text where the text allows a line break; "TZ:" and its zone, and each
// coordinate and its hemisphere, read as one and must not be parted by a wrap.
void expectPairsKeptTogether(const QString &text)
{
    static const QRegularExpression pairs(QStringLiteral("TZ:\\s[-+]?[0-9.:]+|[0-9][0-9.°'\"]*\\s[NSEW]\\b"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int seen = 0;
    for (auto it = pairs.globalMatch(text); it.hasNext(); ++seen) {
        const QRegularExpressionMatch m = it.next();
        for (qsizetype at = m.capturedStart() + 1; at < m.capturedEnd(); ++at) {
            breaks.setPosition(at);
            EXPECT_FALSE(breaks.isAtBoundary())
                << "a wrap may part \"" << m.captured().toStdString() << "\" at " << at - m.capturedStart();
        }
    }
    EXPECT_GE(seen, 3) << "no zone and coordinates found in: " << text.toStdString();
}

}  // namespace

TEST(Startup, RunPromptsOnTheSecondAndFifthStart)
{
    {
        // Second start: the test's zone (UTC) matches the factory home's zone.
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "1");
        s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        s.run();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_EQ(asShown(s.messages()[0]),
                  "Remember to change your location to match your position on Earth!\rCurrent Location: " +
                      s.f->HomeLineText + "\r\rDo you wish to check your home location?");
        expectPairsKeptTogether(s.messages()[0]);
        EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), pgLocation);
        EXPECT_TRUE(s.f->isVisible());
        EXPECT_EQ(s.key("VL600.INI", "Settings", "Times VL Used: "), "2");
    }
    {
        // Second start on a system whose zone (New York, -5) is not the factory home's.
        Start s;
        s.f.fake->clock->zone = QTimeZone(QByteArrayLiteral("America/New_York"));
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "1");
        s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        s.f.fake->dialogs->answers = {platform::BtnNo};
        s.run();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_EQ(asShown(s.messages()[0]),
                  "Your computer's time zone does not match your selected home time zone!\rCurrent Location: " +
                      s.f->HomeLineText + "\r\rDo you wish to check your home location?");
        expectPairsKeptTogether(s.messages()[0]);
        EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), pgCalendar);
    }
    {
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "4");
        s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        s.f.fake->dialogs->answers = {platform::BtnNo};
        s.run();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_TRUE(s.messages()[0].startsWith("Remember to change your events list to match your country!"));
        EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), pgCalendar);
        EXPECT_FALSE(s.f->isVisible());
    }
    {
        // The 42nd start backs the data up, asking first while "Automatic Backups" is unticked.
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "41");
        s.f.fake->dialogs->answers = {platform::BtnCancel};
        s.run();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_TRUE(s.messages()[0].startsWith("No backup of Velmiro data found on hard-disk!"));
        EXPECT_EQ(s.f->TimesUsed, 42);
    }
    {
        // A count at the largest 32-bit integer stays there rather than turning negative.
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "2147483647");
        s.run();
        EXPECT_EQ(s.f->TimesUsed, 2147483647);
        EXPECT_EQ(s.key("VL600.INI", "Settings", "Times VL Used: "), "2147483647");
    }
}

// A first start takes the home from the computer's time zone: a favourite of that city, or a
// place of the regional lists stored over the oldest favourite; the factory home otherwise. A
// later start keeps the home it has.
TEST(Startup, AFirstStartTakesTheHomeFromTheComputersTimeZone)
{
    const struct {
        const char *zone, *home;
        double hours;
        const char *timesUsed;
    } cases[] = {
        {"Asia/Tokyo", "Tokyo", 9, "0"},     {"America/New_York", "New York", -5, "0"},
        {"Europe/Berlin", "Berlin", 1, "0"},  // from the Europe list, over Cape Town (Slot "1")
        {"UTC", "London", 0, "0"},           {"Europe/London", "London", 0, "0"},
        {"Asia/Tokyo", "London", 0, "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ", times used " + c.timesUsed);
        Start s;
        s.f.fake->clock->zone = QTimeZone(c.zone);
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", c.timesUsed);
        s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        s.run();
        ASSERT_EQ(s.exitCode, -1);
        EXPECT_EQ(s.f->Home.HomeRecord.City, c.home);
        EXPECT_EQ(s.f->CurrentCity.City, c.home);
        EXPECT_DOUBLE_EQ(s.f->Home.HomeTimeZone, c.hours);
        ASSERT_GE(s.f->Home.HomeIndex, 1);
        EXPECT_EQ(s.f->Favourites.FavouriteCities[std::size_t(s.f->Home.HomeIndex)], c.home);
        EXPECT_TRUE(s.f->HomeLineText.startsWith(QLatin1String(c.home) + QStringLiteral(", ")));
        // London stays a world clock; Berlin takes Cape Town's place.
        const auto &cities = s.f->Favourites.FavouriteCities;
        EXPECT_NE(std::find(cities.begin(), cities.end(), QStringLiteral("London")), cities.end());
        EXPECT_EQ(std::find(cities.begin(), cities.end(), QStringLiteral("Cape Town")) == cities.end(),
                  QLatin1String(c.home) == QLatin1String("Berlin"));
        // The next start keeps it.
        EXPECT_EQ(s.key("Data/SCHEMES.INI", "Location", "Mem Location: ").toInt(), s.f->Home.HomeIndex);
        EXPECT_EQ(s.key("Data/SCHEMES.INI", "Location", "Location Code: ").toInt(), s.f->Home.HomeIndex - 1);
    }
}

TEST(Startup, PeriodicBackupEveryTwentyFirstStart)
{
    EXPECT_TRUE(app::PeriodicBackupDue(42));
    EXPECT_TRUE(app::PeriodicBackupDue(21));
    EXPECT_FALSE(app::PeriodicBackupDue(41));
    EXPECT_FALSE(app::PeriodicBackupDue(43));
    EXPECT_FALSE(app::PeriodicBackupDue(1));
}

TEST(Startup, StoredGlobeRegionChecksItsMenuItem)
{
    // Regions 0 ("Home") to 11 are the menu's positions 9 to 20; any other value checks none.
    struct Case {
        int region, item;
    };
    for (const Case &c : {Case{0, 9}, Case{10, 19}, Case{11, 20}, Case{12, -1}, Case{-1, -1}, Case{-10, -1},
                          Case{2147483647, -1}, Case{-2147483647 - 1, -1}})
        EXPECT_EQ(app::GlobeRegionMenuItem(c.region), c.item) << c.region;
}

TEST(Startup, StoredStartPage)
{
    struct Case {
        const char *stored;
        int page;
        bool multiLine;
    };
    for (const Case &c : {Case{"9", pgCalendar, true}, Case{"12", pgMiniView, false}, Case{"5", pgLocation, true}}) {
        Start s;
        s.setKey("VL600.INI", "Settings", "Page Index: ", c.stored);
        s.run();
        ASSERT_EQ(s.exitCode, -1);
        EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), c.page) << c.stored;
        EXPECT_EQ(s.f->PageControl1->MultiLine(), c.multiLine) << c.stored;
        // The start page's tab is in view, in the Mini-View's one row of tabs too.
        QApplication::processEvents();
        EXPECT_FALSE(s.f->PageControl1->TabRect(c.page).isEmpty())
            << c.stored << ": the tab strip starts at tab " << s.f->PageControl1->FirstVisibleTab();
    }
}

// The Help and About pages are made when first shown, which may be part-way through the start
// (the stored start page) or after it: either way they show what every step wrote for them.
TEST(Startup, TheHelpAndAboutPagesShowWhatTheStartWroteWheneverTheyAreMade)
{
    for (const bool duringStart : {true, false})
        for (const int page : {pgHelp, pgAbout}) {
            Start s;
            if (duringStart)
                s.setKey("VL600.INI", "Settings", "Page Index: ", QString::number(page));
            s.run(duringStart ? -1 : page);
            ASSERT_EQ(s.exitCode, -1);
            ASSERT_EQ(s.f->PageControl1->ActivePageIndex(), page);
            const std::string what =
                (duringStart ? "during the start, page " : "after the start, page ") + std::to_string(page);
            if (page == pgHelp) {
                EXPECT_TRUE(s.f->Help19->Caption().startsWith(QLatin1String("v1.00 (Build 1), "))) << what;
                EXPECT_TRUE(s.f->Help19->Caption().endsWith(QLatin1String(", 1st December 2008"))) << what;
                EXPECT_TRUE(s.f->Help526->Caption().startsWith(QLatin1String("Support E-Mail: "))) << what;
                for (ui::TBitBtn *b : std::initializer_list<ui::TBitBtn *>{s.f->BitBtn32, s.f->BitBtn31, s.f->BitBtn34})
                    EXPECT_FALSE(b->icon().isNull()) << what << " " << b->objectName().toStdString();
            } else {
                EXPECT_EQ(s.f->About83->Caption(), QLatin1String("v1.00 (Build 1), 1st December 2008")) << what;
                EXPECT_EQ(s.f->About83->x() + s.f->About83->width(), 565) << what;
                EXPECT_TRUE(s.f->About348->Caption().contains(QLatin1String("Uptime"))) << what;
                EXPECT_EQ(s.f->Label371->Caption(), QString::number(s.f->TimesUsed)) << what;
                EXPECT_FALSE(s.f->AboutImg->Picture().isNull()) << what;
            }
        }
}

TEST(Startup, DiaryYearsRunOnIntoTheFirstWeekOfTheNextYear)
{
    Start s;
    QStringList diary;
    for (int d = 1; d <= 366; ++d)
        for (int y = 2000; y <= 2009; ++y)
            diary << QStringLiteral("%1-%2").arg(y).arg(d);
    writeLines(s.file("Data/DIARY.TXT"), diary);
    s.run();
    ASSERT_EQ(s.exitCode, -1);
    const auto &t = s.f->Diary2000Table;
    EXPECT_EQ(t[4][367], "2005-1");  // 2004 is a leap year
    EXPECT_EQ(t[4][373], "2005-7");
    EXPECT_EQ(t[5][366], "2006-1");  // 2005 is not
    EXPECT_EQ(t[5][372], "2006-7");
    EXPECT_EQ(t[0][366], "2000-366");  // 31 December 2000 keeps its own entry
    EXPECT_EQ(t[0][367], "2001-1");
    for (int d = 366; d <= 372; ++d)
        EXPECT_TRUE(t[9][std::size_t(d)].isEmpty()) << d;
}

TEST(Startup, MissingDiaryAndDayFilesAreEmptyAndMadeAgain)
{
    Start s;
    ASSERT_TRUE(QFile::remove(s.file("Data/DIARY.TXT")));
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    EXPECT_EQ(readLines(s.file("Data/DIARY.TXT")).size(), 3660);
    EXPECT_TRUE(s.f->Diary2000Table[0][1].isEmpty());
    // 1 March of a common year is day 61 on the 366-day scale.
    EXPECT_EQ(s.f->OnThisDayFileName, "061 - 091 March\\061MAR01");
    EXPECT_TRUE(QFileInfo(s.file("On This Day/061 - 091 March/061MAR01.TXT")).isFile());
    EXPECT_EQ(s.f->OnThisDayPath, s.file("On This Day/061 - 091 March/061MAR01"));
}

// A file the start-up reads that is there but cannot be read, or is far larger than any the
// program writes, is neither read nor taken for missing: the start goes on without it, says so
// naming the file, logs it, and leaves the file exactly as it was.
TEST(Startup, AFileThatCannotBeReadOrIsFarTooLargeIsReportedAndLeftAsItIs)
{
    enum Fault { NoReadPermission, FarTooLarge };
    struct Case {
        const char *file;
        Fault fault;
        qint64 largeBytes;  // for FarTooLarge: above the limit of that kind of file
    };
    const Case cases[] = {
        {"Data/DIARY.TXT", NoReadPermission, 0},
        {"Data/DIARY.TXT", FarTooLarge, base::kMaxDataFileBytes + 1},
        {"On This Day/061 - 091 March/061MAR01.TXT", NoReadPermission, 0},
        {"VL2004.INI", NoReadPermission, 0},
        {"VL2004.INI", FarTooLarge, base::kMaxSettingsFileBytes + 1},
    };
    for (const Case &c : cases) {
        const std::string name =
            std::string(c.file) + (c.fault == NoReadPermission ? ", no read permission" : ", too large");
        Start s;
        const QString path = s.file(c.file);
        QByteArray before = "1 March: an entry the user wrote\r\n";
        if (c.fault == FarTooLarge)
            before = QByteArray(c.largeBytes, '\n');
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(before) == before.size()) << name;
        }
        if (c.fault == NoReadPermission) {
            ASSERT_TRUE(testsupport::MakeUnreadable(path));
        }
        {
            testsupport::ScopedNoFileOverride asAnyUser;
            s.run();
        }
        EXPECT_EQ(s.exitCode, -1) << name << ": " << s.messages().join("\n").toStdString();
        EXPECT_EQ(s.messages().filter(path).size(), 1) << name << ": " << s.messages().join("\n").toStdString();
        const QStringList log = readLines(s.file("Diagnostics/VLERRLOG.TXT"));
        EXPECT_EQ(log.filter("File Not Read: 01/03/2009 12:00:00, ").filter(path).size(), 1)
            << name << ": " << log.join("\n").toStdString();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(after.readAll() == before) << name << ": the file was changed";
    }
}

// Watches a window for its paints.
struct PaintWatch : QObject {
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// One damage the start meets and goes on from with a warning; `mark` is a text of that warning
// alone (its file, mostly).
struct StartDamage {
    const char *what;
    std::function<QString(Start &)> make;  // damages the folder, answers the mark
};

const StartDamage kUserPicture{"the chosen calendar picture is gone", [](Start &s) {
                                   const QString gone = s.file("Pictures/deleted.jpg");
                                   s.setKey("VL2005.INI", "Image", "User:", "1");
                                   s.setKey("VL2005.INI", "Image", "Report Path:", gone);
                                   return gone;
                               }};
const StartDamage kFavourites{"a favourite's latitude is no number", [](Start &s) {
                                  const QString path = s.file("Data/Memorised Locations.TXT");
                                  QStringList lines = readLines(path);
                                  lines[4] = "nan";
                                  writeLines(path, lines);
                                  return QDir::toNativeSeparators(path);
                              }};
const StartDamage kScheme{"the event scheme's count is no number", [](Start &s) {
                              const QString path = s.file("Data/Scheme601.TXT");
                              QStringList lines = readLines(path);
                              lines[1] = "many";
                              writeLines(path, lines);
                              return QString("the event count \"many\" is not a number");
                          }};
const StartDamage kDiary{"the year's diary is a folder", [](Start &s) {
                             const QString path = s.file("Data/DIARIES/DIARY_2026.TXT");
                             QDir().mkpath(path + "/kept");
                             return QDir::toNativeSeparators(path);
                         }};
const StartDamage kMonthPicture{"the month's picture is damaged", [](Start &s) {
                                    const QString path = s.file("Seasons_Nature_01/March.JPG");
                                    writeLines(path, {"this is not a picture any more"});
                                    return QString("The month picture");
                                }};
const StartDamage kContacts{"the contacts are far too large", [](Start &s) {
                                const QString path = s.file("Data/CONTACTS.TXT");
                                QFile out(path);
                                if (!out.open(QIODevice::WriteOnly) || !out.resize(40 * 1024 * 1024))
                                    ADD_FAILURE() << "cannot make " << path.toStdString();
                                return QDir::toNativeSeparators(path);
                            }};
const StartDamage kReadOnlySettings{"the settings file is read-only", [](Start &s) {
                                        const QString path = s.file("VL600.INI");
                                        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
                                        return QDir::toNativeSeparators(path) + "\ris read-only";
                                    }};

// A start's warnings (a file that cannot be read or holds values out of range, a picture
// replaced, a scheme with faults, settings that cannot be saved) come once its window is whole:
// no box before the window's first paint, each told once, in the order the start met them
// (the order of its steps), none lost. A stop shows its one box and nothing held before it.
// Until they are shown the start is not over: a later start's request to show the window waits.
TEST(Startup, AStartsWarningsComeAfterTheWindowsFirstPaintInTheOrderTheyArose)
{
    struct Case {
        const char *what;
        std::vector<StartDamage> damages;  // in the order of the steps that meet them
        const char *missing = nullptr;     // a required file that stops the start
    };
    const std::vector<Case> cases = {
        {"the chosen picture", {kUserPicture}},
        {"the favourites", {kFavourites}},
        {"the scheme", {kScheme}},
        {"the diary", {kDiary}},
        {"the month picture", {kMonthPicture}},
        {"the contacts", {kContacts}},
        {"the settings", {kReadOnlySettings}},
        {"the diary and the contacts", {kDiary, kContacts}},
        {"every one", {kUserPicture, kFavourites, kScheme, kDiary, kMonthPicture, kContacts, kReadOnlySettings}},
        {"a stop after warnings", {kUserPicture, kFavourites, kScheme}, "Data/DIARY_2010.TXT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Start s;
        s.f.fake->clock->current = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
        QStringList marks;
        for (const StartDamage &d : c.damages)
            marks << d.make(s);
        QString missing;
        if (c.missing) {
            missing = s.file(c.missing);
            ASSERT_TRUE(QFile::remove(missing));
        }
        PaintWatch watch;
        s.f->installEventFilter(&watch);
        QList<bool> paintedBefore;  // each box, whether the window was painted before it
        s.f.fake->dialogs->whileShown = [&](const testsupport::ShownMessage &) { paintedBefore << watch.painted; };
        s.run();
        s.f->removeEventFilter(&watch);
        const QStringList shown = s.messages();
        const std::string all = shown.join("\n---\n").toStdString();
        if (c.missing) {
            EXPECT_EQ(s.exitCode, 1);
            ASSERT_EQ(shown.size(), 1) << all;
            EXPECT_EQ(shown[0],
                      "Velmiro file missing! \r\r" + missing + "\r\rPlease run Velmiro with --factory-settings.");
            continue;
        }
        ASSERT_EQ(s.exitCode, -1) << all;
        for (int i = 0; i < paintedBefore.size(); ++i)
            EXPECT_TRUE(paintedBefore[i]) << shown[i].toStdString();
        QList<int> at;  // where each mark's box came
        for (const QString &mark : marks) {
            QList<int> boxes;
            for (int i = 0; i < shown.size(); ++i)
                if (shown[i].contains(mark))
                    boxes << i;
            ASSERT_EQ(boxes.size(), 1) << mark.toStdString() << "\n" << all;
            at << boxes[0];
        }
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << all;
    }
}

// A later start without prompts of its own shows the warnings it held after its last step, once
// the window is painted. Until they are shown the start is not over: another start's request
// to show the window is refused (that start then says the program is still starting), and
// granted afterwards.
TEST(Startup, AStartAskedToShowItselfBeforeItsHeldWarningsAreShownIsStillStarting)
{
    for (const StartDamage &damage : {kFavourites, kContacts}) {
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "7");
        const QString mark = damage.make(s);
        QList<bool> answers;  // while a box of the start is up
        s.f.fake->dialogs->whileShown = [&](const testsupport::ShownMessage &) {
            if (s.inStartup)
                answers << s.f->AnswerShowRequest();
        };
        s.run();
        ASSERT_EQ(s.exitCode, -1);
        ASSERT_EQ(s.messages().filter(mark).size(), 1) << mark.toStdString();
        EXPECT_EQ(answers, QList<bool>{false}) << mark.toStdString();
        EXPECT_TRUE(s.f->AnswerShowRequest());
    }
}

// The file of a diary year that is there but cannot be read (a folder in its place, a file far
// too large, one without read permission) is told once, at the start, with the file, why, and
// the step that mends it; showing the diary does not tell it again, the start leaves the file as
// it is, and a save does not write over it. The step, run as the message gives it, gives a start
// that reads the year, and a save that keeps what was typed.
TEST(Startup, ADamagedDiaryYearIsToldWithItsFileWhyAndAStepThatWorks)
{
    enum Damage { AFolder, FarTooLarge, NoReadPermission };
    struct Case {
        Damage damage;
        const char *why;
    };
    const Case cases[] = {
        {AFolder, ": a folder stands where the file should be"},
        {FarTooLarge, " is larger than 33554432 bytes"},
        {NoReadPermission, ": Permission denied"},
    };
    const QDateTime march2026(QDate(2026, 3, 1), QTime(12, 0));
    const QString entry = QStringLiteral("The entry the user wrote for 1 March 2026");  // slot 60
    QStringList yearLines;
    for (int slot = 1; slot <= 366; ++slot)
        yearLines << (slot == 60 ? entry : QString());
    for (const Case &c : cases) {
        Start s;
        s.f.fake->clock->current = march2026;
        const QString path = s.file("Data/DIARIES/DIARY_2026.TXT");
        const std::string name = c.why;
        switch (c.damage) {
        case AFolder: ASSERT_TRUE(QDir().mkpath(path + "/kept")); break;
        case FarTooLarge: {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.resize(40 * 1024 * 1024));
            break;
        }
        case NoReadPermission:
            writeLines(path, yearLines);
            ASSERT_TRUE(testsupport::MakeUnreadable(path));
            break;
        }
        const QByteArray before = c.damage == AFolder ? QByteArray() : [&] {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile in(path);
            const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.read(1024) : QByteArray();
            if (c.damage == NoReadPermission)
                testsupport::MakeUnreadable(path);
            return bytes;
        }();
        {
            testsupport::ScopedNoFileOverride asAnyUser;
            s.run();
            ASSERT_EQ(s.exitCode, -1) << name << ": " << s.messages().join("\n").toStdString();
            // The diary shown, something typed, and saved.
            ui::userClick(s.f->ToolButton55);
            ui::userSetText(s.f->TransMemo2, QStringLiteral("Typed while the year could not be read"));
            ui::userClick(s.f->ToolButton53);
        }
        const QStringList told = s.messages().filter(QDir::toNativeSeparators(path));
        ASSERT_GE(told.size(), 1) << name << ": " << s.messages().join("\n").toStdString();
        const QString message = told.first();
        EXPECT_TRUE(message.contains(c.why)) << name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains("diary of 2026")) << message.toStdString();
        const QString step = testsupport::StepCommand(message);
        EXPECT_FALSE(step.isEmpty()) << message.toStdString();
        // Told at the start and not again when the diary is shown; the save's own refusal
        // gives the step as well.
        EXPECT_TRUE(std::all_of(told.begin() + 1, told.end(), [&](const QString &m) {
            return m.startsWith("Unable to write") && m.contains(step);
        })) << s.messages().join("\n").toStdString();
        EXPECT_EQ(told.filter("diary of 2026").size(), 1) << s.messages().join("\n").toStdString();
        // Left as it was.
        if (c.damage == AFolder) {
            EXPECT_TRUE(QFileInfo(path).isDir());
        } else {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile in(path);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name;
            EXPECT_EQ(in.read(1024), before) << name;
            in.close();
            if (c.damage == NoReadPermission)
                testsupport::MakeUnreadable(path);
        }
        // The step, as the message gives it.
        ASSERT_TRUE(testsupport::RunStep(step)) << step.toStdString();
        Start next;
        next.f.fake->clock->current = march2026;
        QDir(next.file("Data/DIARIES")).removeRecursively();
        ASSERT_TRUE(QDir().rename(s.file("Data/DIARIES"), next.file("Data/DIARIES")));
        {
            testsupport::ScopedNoFileOverride asAnyUser;
            next.run();
            ASSERT_EQ(next.exitCode, -1) << name;
            EXPECT_TRUE(next.messages().filter("DIARY_2026").isEmpty()) << next.messages().join("\n").toStdString();
            if (c.damage == NoReadPermission) {
                EXPECT_EQ(next.f->DiaryCurYear[60], entry);
            }
            ui::userClick(next.f->ToolButton55);
            ui::userSetText(next.f->TransMemo2, QStringLiteral("Typed once it was mended"));
            ui::userClick(next.f->ToolButton53);
        }
        EXPECT_TRUE(next.messages().filter("DIARY_2026").isEmpty()) << next.messages().join("\n").toStdString();
        QStringList saved;
        {
            QFile in(next.file("Data/DIARIES/DIARY_2026.TXT"));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name;
            saved = base::DecodeTextLines(in.readAll());
        }
        ASSERT_EQ(saved.size(), 366) << name;
        EXPECT_EQ(saved[59], "Typed once it was mended") << name;
    }
}

// A run killed in the middle of a write leaves the temporary file beside the file it was to
// replace; the next start removes it, and nothing else. The settings folder (here inside the
// program folder) is cleared too.
TEST(Startup, LeftoversOfWritesCutOffByAKillAreRemoved)
{
    Start s;
    const QStringList leftovers = {"Data/DIARY.TXT.vltmp-WXsGap", "VL600.INI.vltmp-a1B2c3",
                                   "On This Day/061 - 091 March/061MAR01.TXT.vltmp-Zz9Yy8",
                                   ".config/registry.ini.vltmp-QwErTy"};
    for (const QString &name : leftovers)
        writeLines(s.file(name), {"part of a write"});
    writeLines(s.file("Data/DIARY.TXT.backup copy"), {"the user's own"});
    writeLines(s.file("Data/DIARY.TXT.backup"), {"the user's own"});
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    for (const QString &name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(s.file(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(s.file("Data/DIARY.TXT.backup copy")));
    EXPECT_TRUE(QFileInfo::exists(s.file("Data/DIARY.TXT.backup")));
}

TEST(Startup, AStoredSchemeNumberOutsideOneToTenFallsBackToSchemeOne)
{
    for (const char *stored : {"0", "11", "-3"}) {
        Start s;
        s.setKey("Data/SCHEMES.INI", "Location", "Scheme Chosen: ", stored);
        s.run();
        ASSERT_EQ(s.exitCode, -1) << stored;
        EXPECT_EQ(s.f->EventSchemeFile, s.file("Data/Scheme601.TXT")) << stored;
    }
}

TEST(Startup, ADamagedSettingsFileNeitherStopsTheStartNorReachesTheFactoryCopies)
{
    struct Case {
        const char *what;
        QByteArray vl600;
    };
    const Case cases[] = {
        {"nature pack out of range", "[Settings]\r\nWallpapers By: =7\r\nTimes VL Used: =3\r\n"},
        {"every number out of range",
         "[Settings]\r\nDistance Type: =99\r\nTwilight Type: =-4\r\nWallpapers By: =0\r\nPage Index: =77\r\n"
         "Continent: =400\r\nScheme Chosen: =12\r\nTimes VL Used: =-9\r\n[Chimes]\r\nChime =1000\r\n"},
        {"empty", QByteArray()},
        {"binary", QByteArrayLiteral("\x00\xff\xfe[\x01=\x02\n\x00\x00garbage\x7f")},
        {"cut short", "[Settings]\r\nDistance Type: =0\r\nTwilight Type: =0\r\nWallp"},
    };
    QFile factory(QStringLiteral(VELMIRO_FACTORY_DIR "/VL600.INI"));
    ASSERT_TRUE(factory.open(QIODevice::ReadOnly));
    const QByteArray factoryVl600 = factory.readAll();
    for (const Case &c : cases) {
        Start s;
        QFile f(s.file("VL600.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.vl600);
        f.close();
        s.run();
        ASSERT_EQ(s.exitCode, -1) << c.what << ": " << s.messages().join("\n").toStdString();
        EXPECT_GE(s.f->NaturePack, 1) << c.what;
        EXPECT_LE(s.f->NaturePack, 3) << c.what;
        EXPECT_GE(s.f->StartPageIndex, 0) << c.what;
        EXPECT_LT(s.f->StartPageIndex, 19) << c.what;
        EXPECT_GE(s.f->TimesUsed, 1) << c.what;
        // A start without a count looks like a first run: its factory copies are still the
        // factory's, never the damaged file.
        QFile backup(s.file("Backups/INI/VL600.INI"));
        if (backup.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(backup.readAll(), factoryVl600) << c.what;
        }
    }
}

TEST(Startup, ADamagedProgramPictureShowsItsFactoryCopyOrStopsWithAMessage)
{
    // From the category bitmaps (step 13) and the Moon Phases bitmaps (step 14) to the page
    // pictures (step 36) and the month's picture (step 39): 1 March 2009 is the fake's today.
    // The Moon Phases page's own picture is read when that page is first shown.
    const struct {
        const char *picture;
        int page;
    } cases[] = {{"Backgrounds/04 - Cinema.bmp", -1},
                 {"Moons/Leftmoon.bmp", -1},
                 {"Backgrounds/MOON3.BMP", -1},
                 {"Backgrounds/Lunar Surface.JPG", pgMoonPhases},
                 {"Seasons_Nature_01/March.JPG", -1}};
    for (const auto &[picture, page] : cases) {
        const QByteArray damaged = "this is not a picture any more";
        for (const bool factoryCopy : {true, false}) {
            Start s;
            if (!factoryCopy)
                s.f.fake->paths->setFactoryDir(QString());
            const QString path = s.file(picture);
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << picture;
                f.write(damaged);
            }
            s.run(page);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), damaged) << picture;  // the user's folder is left as it is
            if (factoryCopy) {
                EXPECT_EQ(s.exitCode, -1) << picture << ": " << s.messages().join("\n").toStdString();
                continue;
            }
            EXPECT_EQ(s.exitCode, 1) << picture;
            ASSERT_FALSE(s.messages().isEmpty()) << picture;
            EXPECT_EQ(s.messages().last(), "Velmiro file damaged! \r\r" + path + "\r\rPlease re-install Velmiro.");
            const QStringList log = readLines(s.file("Diagnostics/VLERRLOG.TXT"));
            ASSERT_EQ(log.size(), 1) << picture;
            EXPECT_TRUE(log[0].endsWith(", " + path)) << log[0].toStdString();
        }
    }
}

// The Calendar page shows the program folder's own picture of the month, read once for the
// start; the pictures of dialogs and other pages are tested at the start and show the file's
// pixels when first read.
TEST(Startup, TheMonthPictureIsTheFolderFileAndOtherPicturesShowTheirFilesWhenRead)
{
    Start s;
    // 1 March 2009 is the fake's today: a March picture of its own, 40 x 30 and one colour.
    QImage march(40, 30, QImage::Format_RGB888);
    march.fill(QColor(200, 40, 40));
    ASSERT_TRUE(march.save(s.file("Seasons_Nature_01/March.JPG"), "JPEG", 100));
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    for (const QString &m : s.messages())
        EXPECT_FALSE(m.contains("picture")) << m.toStdString();
    const QImage shown = s.f->StarSignImage->Picture();
    ASSERT_EQ(shown.size(), QSize(40, 30));
    const QColor middle = shown.pixelColor(20, 15);
    EXPECT_NEAR(middle.red(), 200, 3);
    EXPECT_NEAR(middle.green(), 40, 3);
    EXPECT_NEAR(middle.blue(), 40, 3);

    // Qt's own reader gives the expected pixels of the factory's bitmaps.
    ASSERT_NE(s.f->Pictures, nullptr);
    for (const int category : {0, 7, 19}) {
        const base::DeferredPicture &bitmap = s.f->Pictures->EventCategoryBitmaps[std::size_t(category)];
        const QImage expected(s.file(QStringLiteral("Backgrounds/") +
                                     QLatin1String(organiser::CategoryBitmapFiles[std::size_t(category)])));
        ASSERT_FALSE(expected.isNull()) << category;
        EXPECT_FALSE(bitmap.isMade()) << category;
        EXPECT_EQ(bitmap.image().convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32))
            << category;
    }
    const QImage symbol(s.file("Backgrounds/FM3.BMP"));
    ASSERT_FALSE(symbol.isNull());
    EXPECT_EQ(s.f->Pictures->MoonPhaseSymbols[2].image().convertToFormat(QImage::Format_RGB32),
              symbol.convertToFormat(QImage::Format_RGB32));
}

TEST(Startup, AnUnreadableUserPictureFallsBackAndTheChoiceIsCleared)
{
    Start s;
    const QString junk = s.file("Backgrounds/Broken.JPG");
    writeLines(junk, {"not a picture"});
    s.setKey("VL600.INI", "Pictures", "Events Image ", junk);
    s.setKey("VL2005.INI", "Image", "User:", "1");
    s.setKey("VL2005.INI", "Image", "Report Path:", s.file("Pictures/deleted.jpg"));
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    // The calendar picture of the shown Calendar page at once; the Events picture when the
    // Events page is first shown.
    EXPECT_FALSE(s.f->UserCalendarImage);
    EXPECT_EQ(s.key("VL2005.INI", "Image", "User:"), "0");
    EXPECT_FALSE(s.f->StarSignImage->Picture().isNull());
    EXPECT_EQ(s.messages().filter("cannot be loaded").size(), 1);
    EXPECT_EQ(s.f->EventsPicturePath, junk);
    s.f->PageControl1->setActivePageIndex(pgEvents);
    EXPECT_EQ(s.f->EventsPicturePath, s.file("Backgrounds/Seashore.JPG"));
    EXPECT_EQ(s.key("VL600.INI", "Pictures", "Events Image "), "");
    EXPECT_FALSE(s.f->Thumbnail2->Picture().isNull());
    // Said once, for each picture: the next start finds the choice cleared.
    s.f->PageControl1->setActivePageIndex(pgOptions);
    s.f->PageControl1->setActivePageIndex(pgEvents);
    EXPECT_EQ(s.messages().filter("cannot be loaded").size(), 2);
}

// The Events, Moon Phases and Astronomy pictures are decoded when their page, or the Options
// page with their thumbnails, is first shown; the Calendar page shown at the start has its
// picture and thumbnail at once.
TEST(Startup, PagePicturesAreDecodedWhenTheirPageIsFirstShown)
{
    // The factory pictures are 569 x 408 pixels, as their JPEG headers say (file(1)).
    const QSize factorySize(569, 408);
    for (const int shown : {int(pgEvents), int(pgMoonPhases), int(pgAstronomy), int(pgOptions)}) {
        Start s;
        s.run();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        ASSERT_EQ(s.f->PageControl1->ActivePageIndex(), pgCalendar);
        EXPECT_FALSE(s.f->StarSignImage->Picture().isNull());
        EXPECT_EQ(s.f->ThumbNail0->Picture().size(), s.f->StarSignImage->Picture().size());
        // A page picture is read once its page is built: some pages are built when first shown.
        const struct {
            PageIndex page;
            ui::TImage *thumbnail;
            FormMember<ui::TImage> pageImage;  // made with its page
        } pictures[] = {{pgEvents, s.f->Thumbnail2, &TForm1::EventsImage},
                        {pgMoonPhases, s.f->ThumbNail1, &TForm1::MoonPhaseImage},
                        {pgAstronomy, s.f->Thumbnail3, &TForm1::SunAndMoonImage}};
        for (const auto &p : pictures)
            EXPECT_TRUE(p.thumbnail->Picture().isNull()) << p.page;
        s.f->PageControl1->setActivePageIndex(shown);
        for (const auto &p : pictures) {
            const bool decoded = shown == pgOptions || shown == p.page;
            EXPECT_EQ(p.thumbnail->Picture().isNull(), !decoded) << shown << " " << p.page;
            // At the factory brightness (0) the page shows the picture itself.
            if (decoded) {
                EXPECT_EQ(p.thumbnail->Picture().size(), factorySize) << p.page;
                s.f->BuildPage(p.page);
                const ui::TImage *pageImage = p.pageImage.get(*s.f);
                EXPECT_TRUE(pageImage->Picture() == p.thumbnail->Picture().convertToFormat(QImage::Format_RGB888))
                    << p.page;
            }
        }
    }
}

// The Events and On This Day pages are built when first shown: built by the start itself (the
// saved page, step 35) or after it, each has what the later steps gave it. The fake clock reads
// 1 March 2009; the brightness and the quotation editor's state come from the settings files.
TEST(Startup, APageBuiltDuringOrAfterTheStartHasWhatTheStepsGaveIt)
{
    for (const int savedPage : {int(pgEvents), int(pgOnThisDay), int(pgCalendar)}) {
        SCOPED_TRACE(savedPage);
        Start s;
        s.setKey("CONTRAST.INI", "Contrast", "Events Contrast: ", "30");
        s.setKey("VL600.INI", "Settings", "Hide Quote Editor: ", "1");
        s.setKey("VL600.INI", "Settings", "Page Index: ", QString::number(savedPage));
        s.run();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        TForm1 &f = *s.f;
        ASSERT_EQ(f.PageControl1->ActivePageIndex(), savedPage);
        EXPECT_EQ(f.PageBuilt(pgEvents), savedPage == pgEvents);
        EXPECT_EQ(f.PageBuilt(pgOnThisDay), savedPage == pgOnThisDay);
        f.PageControl1->setActivePageIndex(pgEvents);

        EXPECT_EQ(f.UpDown5->Position(), 2009);
        EXPECT_EQ(f.Label195->Caption(), "2009");
        EXPECT_FALSE(f.RXEventLabel368->Caption().isEmpty());
        EXPECT_EQ(f.RXEventLabel368->Caption(), f.Label279->Caption());
        EXPECT_EQ(f.TrackBar1->Min(), -75);
        EXPECT_EQ(f.TrackBar1->Max(), 75);
        EXPECT_EQ(f.TrackBar1->Position(), 30);
        EXPECT_EQ(f.dxfLabel15->Caption(), "[30]");
        const QObjectList onPage = f.EventsTabSheet->children();
        EXPECT_GT(onPage.indexOf(f.dxfLabel15), onPage.indexOf(f.EventsImage));
        // The factory picture, every channel 30 brighter (clipped at 255).
        const QImage source = QImage(s.file("Backgrounds/Seashore.JPG")).convertToFormat(QImage::Format_RGB888);
        const QImage shown = f.EventsImage->Picture().convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(shown.size(), source.size());
        for (int y = 0; y < source.height(); y += 37)
            for (int x = 0; x < source.width() * 3; x += 41)
                ASSERT_EQ(int(shown.constScanLine(y)[x]), std::min(int(source.constScanLine(y)[x]) + 30, 255))
                    << x << "," << y;

        f.PageControl1->setActivePageIndex(pgOnThisDay);
        EXPECT_EQ(f.OnThisDayPicker->Date(), QDate(2009, 3, 1));
        EXPECT_EQ(f.Memo1->Text(), readLines(f.OnThisDayPath + ".TXT").join(QLatin1Char('\n')));
        EXPECT_FALSE(f.OnThisDayImg->Picture().isNull());
        EXPECT_FALSE(f.QuoteBut->Down());
        EXPECT_FALSE(f.QuotePanel->isVisibleTo(f.OnThisDayTabSheet));
        ASSERT_FALSE(f.Memo3->Text().isEmpty());
        EXPECT_EQ(f.Label109->Caption(), '"' + f.Memo3->Text() + '"');
        EXPECT_EQ(f.Label102->Caption(), f.AuthorEdit->Text());
        EXPECT_TRUE(f.Label333->Caption().endsWith(QLatin1Char('/') + QString::number(f.QuoteCount)))
            << f.Label333->Caption().toStdString();
    }
}

// The Moon Phases and Astronomy pages are built when first shown, after the Options page that
// wires their brightness bars and after the start restored the brightness: one shown later has
// its bar, at the stored brightness, and the bar moves its page's brightness.
TEST(Startup, APicturePageBuiltAfterTheStartHasItsBrightnessBar)
{
    Start s;
    s.setKey("CONTRAST.INI", "Contrast", "Moon Contrast: ", "20");
    s.setKey("CONTRAST.INI", "Contrast", "Astronomy Contrast: ", "-30");
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    const struct {
        PageIndex page;
        FormMember<ui::TTrackBar> bar;
        int stored;
        int TForm1::*brightness;
    } pages[] = {{pgMoonPhases, &TForm1::TrackBar3, 20, &TForm1::MoonBrightness},
                 {pgAstronomy, &TForm1::TrackBar4, -30, &TForm1::AstronomyBrightness}};
    TForm1 &f = *s.f.form;
    for (const auto &p : pages) {
        ASSERT_FALSE(f.PageBuilt(p.page)) << p.page;
        s.f->PageControl1->setActivePageIndex(p.page);
        ui::TTrackBar *bar = p.bar.get(f);
        ASSERT_TRUE(bar) << p.page;
        EXPECT_EQ(bar->Min(), -75) << p.page;
        EXPECT_EQ(bar->Max(), 75) << p.page;
        EXPECT_EQ(bar->Position(), p.stored) << p.page;
        bar->setPosition(p.stored + 5);
        EXPECT_EQ(f.*p.brightness, p.stored + 5) << p.page;
    }
}

// The Events page's list of the year's events is filled when that page is first shown (here
// with the window still hidden, so that the page's own show handler does not run): the factory
// scheme's first event of 2009 by date is New Year's Day, a Thursday.
TEST(Startup, TheEventsListIsFilledWhenItsPageIsFirstShown)
{
    Start s;
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    auto caption = [&s](const char *name) {
        const auto *label = s.f->findChild<ui::TLabel *>(QLatin1String(name));
        return label ? label->Caption() : QStringLiteral("<none>");
    };
    s.f->BuildPage(pgEvents);
    EXPECT_EQ(caption("Label85"), "");
    s.f->PageControl1->setActivePageIndex(pgEvents);
    EXPECT_EQ(caption("Label85"), "New Year's Day: ");
    EXPECT_EQ(caption("Label127"), "Thu,");
    EXPECT_EQ(caption("Label142"), "01 Jan");
}

TEST(Startup, TraceOfOneStart)
{
    Start s;
    ASSERT_TRUE(s.f.fake->setMachineValue("Startup Trace", "1"));
    writeLines(s.file("Diagnostics/VLRUNLOG.TXT"), {"old trace", "", "99"});
    s.run();
    ASSERT_EQ(s.exitCode, -1);
    const QStringList trace = readLines(s.file("Diagnostics/VLRUNLOG.TXT"));
    ASSERT_GE(trace.size(), 3);
    EXPECT_EQ(trace[0], "01/03/2009 12:00:00");
    EXPECT_EQ(trace[2], "0");
    EXPECT_EQ(trace.last(), "75");
    EXPECT_EQ(s.registry("Startup Trace"), "0");
}

TEST(RestoredView, FavouriteNamesAndTheUpdateBanner)
{
    // The list text of a favourite: whole up to 19 characters, the country shortened beyond.
    struct Name {
        const char *city, *country, *text;
    };
    for (const Name &n : {Name{"Paris", "France", "Paris, France"}, Name{"London", "United Kingdom", "London, UK"},
                          Name{"New York", "United States of America", "New York, USoA"},
                          Name{"Montevideo", "Uruguay", "Montevideo, Uruguay"}})
        EXPECT_EQ(worldtime::BuildFavouriteName(n.city, n.country), n.text) << n.city;

    EXPECT_EQ(app::UpdateBannerText("1.00", "2", "1st March 2009"),
              "New version of Velmiro ready for download - v1.00 (Build 2), 1st March 2009");
    EXPECT_EQ(app::UpdateBannerText("1.00", "1", "1st December 2008"), "");
    EXPECT_EQ(app::UpdateBannerText("0.99", "5", "1st December 2008"), "");
    EXPECT_EQ(app::UpdateBannerText("1.01", "1", "2nd March 2009"),
              "New version of Velmiro ready for download - v1.01 (Build 1), 2nd March 2009");
}

// The banner under the calendar picture shows only when the news file names a newer build.
TEST(RestoredView, TheUpdateBannerShowsANewerBuildOnTheCalendarPage)
{
    for (const char *build : {"1", "2"}) {
        testsupport::FormFixture f;
        testsupport::SetIniKey(f.fake->file("news2009.ini"), "Latest", "Build", QLatin1String(build));
        f.start();
        const bool newer = QLatin1String(build) == QLatin1String("2");
        ASSERT_TRUE(f->Label369 && f->Shape31);
        EXPECT_EQ(f->Label369->isVisibleTo(f->CalendarTabSheet), newer) << build;
        EXPECT_EQ(f->Shape31->isVisibleTo(f->CalendarTabSheet), newer) << build;
        if (newer) {
            EXPECT_EQ(f->Label369->Caption(),
                      "New version of Velmiro ready for download - v1.00 (Build 2), 1st December 2008");
        }
    }
}

TEST(RestoredView, OnThisDayFileNames)
{
    EXPECT_EQ(app::OnThisDayFileName(2009, 3, 1), "061 - 091 March\\061MAR01");
    EXPECT_EQ(app::OnThisDayFileName(2008, 3, 1), "061 - 091 March\\061MAR01");
    EXPECT_EQ(app::OnThisDayFileName(2009, 2, 28), "032 - 060 February\\059FEB28");
    EXPECT_EQ(app::OnThisDayFileName(2009, 12, 31), "336 - 366 December\\366DEC31");
    EXPECT_EQ(app::OnThisDayFileName(2009, 1, 1), "001 - 031 January\\001JAN01");
}

// A coordinate of the favourites that is no number of degrees within its range is read as 0:
// the start goes on, tells the user the file and the lines, logs each, and leaves the file as
// it is.
TEST(Startup, FavouriteCoordinatesOutOfRangeReadAsZeroAndAreReported)
{
    Start s;
    const QString path = s.file("Data/Memorised Locations.TXT");
    QStringList lines = readLines(path);
    ASSERT_GT(lines.size(), 23);
    ASSERT_EQ(lines[2], "Cape Town");
    ASSERT_EQ(lines[18], "Dubai");
    lines[4] = "nan";    // Cape Town's latitude, line 5
    lines[22] = "1e27";  // Dubai's longitude, line 23
    writeLines(path, lines);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();

    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    const QStringList shown = s.messages().filter(path);
    ASSERT_EQ(shown.size(), 1) << s.messages().join("\n").toStdString();
    EXPECT_TRUE(shown[0].contains("Memorised Locations.TXT, line 5: ")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Memorised Locations.TXT, line 23: ")) << shown[0].toStdString();
    const QStringList log = readLines(s.file("Diagnostics/VLERRLOG.TXT"));
    EXPECT_EQ(log.filter("Bad Value: 01/03/2009 12:00:00, Memorised Locations.TXT, line 5: ").size(), 1)
        << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("Bad Value: 01/03/2009 12:00:00, Memorised Locations.TXT, line 23: ").size(), 1)
        << log.join("\n").toStdString();
    EXPECT_EQ(s.f->Favourites.FavouriteLatitudes[1], 0.0);
    EXPECT_EQ(s.f->Favourites.FavouriteLongitudes[2], 0.0);
    EXPECT_DOUBLE_EQ(s.f->Favourites.FavouriteLatitudes[2], 25.30);  // the sound fields as they stand
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == before) << "the file was changed";
}

// The time zone of the saved place is a line of the zone list: a number outside that list (the
// lowest integer, which one less would overflow) selects no zone, and the start goes on and
// names the file.
TEST(Startup, ASavedPlacesTimeZoneOutsideTheZoneListSelectsNone)
{
    for (const char *zone : {"-2147483648", "2147483647", "0"}) {
        Start s;
        s.setKey("VL600.INI", "Settings", "Page Index: ", QString::number(pgLocation));
        const QString path = s.file("Data/Memorised Locations.TXT");
        QStringList lines = readLines(path);
        // The saved place is the third record (Location Code 2), 16 lines a record after two
        // lines of heading; its time zone is the record's seventh line.
        ASSERT_EQ(s.key("VL600.INI", "Settings", "Location Code: "), "2");
        ASSERT_GT(lines.size(), 40);
        lines[2 + 2 * 16 + 6] = zone;
        writeLines(path, lines);
        s.run();
        ASSERT_EQ(s.exitCode, -1) << zone << ": " << s.messages().join("\n").toStdString();
        ASSERT_NE(s.f->TimeZoneCombo, nullptr);
        EXPECT_EQ(s.f->TimeZoneCombo->ItemIndex(), -1) << zone;
        const QStringList shown = s.messages().filter(path);
        ASSERT_EQ(shown.size(), 1) << zone << ": " << s.messages().join("\n").toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("the time zone line \"%1\"").arg(zone))) << shown[0].toStdString();
    }
}

// The leap-year sign (Calendar page) and the two summer-time signs (Calendar page, Mini-View)
// exist with their pictures, and the start shows them exactly in a leap year and while summer
// time is in force at the home place (London in the factory settings).
TEST(Startup, LeapYearAndSummerTimeSignsShowWithTheirPictures)
{
    struct Case {
        QDateTime now;
        bool leap, summerTime;
    };
    for (const Case &c : {Case{QDateTime(QDate(2012, 7, 1), QTime(12, 0)), true, true},
                          Case{QDateTime(QDate(2009, 1, 15), QTime(12, 0)), false, false},
                          Case{QDateTime(QDate(2024, 1, 15), QTime(12, 0)), true, false},
                          Case{QDateTime(QDate(2026, 8, 3), QTime(9, 0)), false, true}}) {
        Start s;
        s.f.fake->clock->current = c.now;
        s.run();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        const std::string when = c.now.toString(Qt::ISODate).toStdString();
        ASSERT_NE(s.f->LeapImage, nullptr);
        ASSERT_NE(s.f->DSTClockImage, nullptr);
        s.f->BuildPage(pgMiniView);  // made when first shown, with the sign as the start left it
        ASSERT_NE(s.f->DSTClockImage2, nullptr);
        EXPECT_EQ(!s.f->LeapImage->isHidden(), c.leap) << when;
        EXPECT_EQ(!s.f->DSTClockImage->isHidden(), c.summerTime) << when;
        EXPECT_EQ(!s.f->DSTClockImage2->isHidden(), c.summerTime) << when;
        for (const ui::TImage *image :
             std::initializer_list<const ui::TImage *>{s.f->LeapImage, s.f->DSTClockImage, s.f->DSTClockImage2})
            EXPECT_FALSE(image->Picture().isNull()) << image->objectName().toStdString();
    }
}
