// The start-up of the main window on a copy of the factory program folder, as a whole: the
// sequence to its end on a first run and on a first start whose seed is still copying, the
// window painted before the first-run message, the stops (a required file missing, a system
// date before 2000), the upgrade, the trace of one start and the leftovers of a killed write.
#include "startup_fixture.h"

#include "app/startup_modes.h"
#include "platform/platform_options.h"
#include "support/form_fixture.h"
#include "support/held_seed.h"
#include "support/qt_app.h"
#include "ui/date_controls.h"
#include "ui/page_control.h"
#include "ui/timer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using startuptest::readLines;
using startuptest::Start;
using startuptest::writeLines;
using testsupport::FormFixture;
using testsupport::ProcessExit;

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
        // The step brings back that one file from the installation.
        EXPECT_EQ(s.messages().last(), "Velmiro " + QString::fromLatin1(c.what) + " missing! \r\r" + path +
                                           "\r\rTo mend it, copy back the one installed with Velmiro: cp '" +
                                           QDir::cleanPath(VELMIRO_FACTORY_DIR "/" + QString::fromLatin1(missing)) +
                                           "' '" + path + "'");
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
