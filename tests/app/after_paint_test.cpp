// What a start leaves until its window is on the screen: the count of starts and the relaunch
// guard (synced writes), the screen saver's state (a question on the desktop's bus), and a
// first run's shortcuts, installation record and font lists. Before the first paint none is
// done; after it all are, as the start did them before, and once. The busy cursor is decoded
// when first shown.
#include "app/startup_pictures.h"
#include "base/picture_file.h"
#include "base/steps.h"
#include "base/text_file_io.h"
#include "support/fake_platform.h"
#include "support/form_fixture.h"
#include "support/full_disk.h"
#include "support/ini_keys.h"
#include "support/mend_step.h"
#include "support/test_files.h"
#include "ui/lists.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>

using testsupport::FormFixture;
using testsupport::ProcessExit;

namespace {

// A later start (the count read is `count`) on a copy of the factory folder.
struct LaterStart {
    FormFixture f{false};
    int exitCode = -1;  // -1: returned normally

    explicit LaterStart(const char *count = "7", bool shown = true)
    {
        setKey("Times VL Used: ", count);
        setKey("Show At Startup: ", shown ? "1" : "0");
    }
    QString file(const QString &relative) const { return f.fake->file(relative); }
    void setKey(const QString &key, const QString &value)
    {
        testsupport::SetIniKey(file("VL600.INI"), "Settings", key, value);
    }
    QString count() const { return testsupport::IniKey(file("VL600.INI"), "Settings", "Times VL Used: "); }
    // The relaunch guard, which every start sets to "0"; empty when missing.
    QString guard() const { return f.fake->machineValue(QStringLiteral("VISTA")); }
    void setGuard(const QString &value) const { ASSERT_TRUE(f.fake->setMachineValue(QStringLiteral("VISTA"), value)); }
    int asked() const { return f.fake->system->screenSaverAsked; }
    bool marked() const { return f.form->MenuEntryChecked(&TForm1::PreventScreenSaver1); }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
    void run(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const ProcessExit &e) {
            exitCode = e.code;
        }
    }
    void create()
    {
        run([this] { f->FormCreate(f.form.get()); });
    }
    // The window's first paint, and the events that follow it.
    void paint()
    {
        QApplication::processEvents();
        f->repaint();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(AfterFirstPaint, AShownStartWritesItsCountAndAsksForTheScreenSaverAfterItsPaint)
{
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "screen saver on" : "screen saver off");
        LaterStart s;
        s.f.fake->system->screenSaver = active;
        s.setGuard("1");
        const bool markedBefore = s.marked();
        s.create();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        ASSERT_TRUE(s.f->isVisible());
        EXPECT_EQ(s.f->TimesUsed, 8);
        EXPECT_EQ(s.count(), "7");
        EXPECT_EQ(s.asked(), 0);
        EXPECT_EQ(s.marked(), markedBefore);
        EXPECT_EQ(s.guard(), "1");

        s.paint();
        EXPECT_EQ(s.count(), "8");
        EXPECT_EQ(s.asked(), 1);
        EXPECT_EQ(s.guard(), "0");
        // The marks say whether the screen saver is held off: on when none is active.
        EXPECT_EQ(s.marked(), !active);
        EXPECT_EQ(s.f->ScreenSaverEnabled, active ? 1 : 0);

        // Once: a later paint writes nothing again (the key set by hand stays).
        s.setKey("Times VL Used: ", "100");
        s.paint();
        s.f->RunWorkAfterFirstPaint();
        EXPECT_EQ(s.count(), "100");
        EXPECT_EQ(s.asked(), 1);
        EXPECT_TRUE(s.messages().isEmpty()) << s.messages().join("\n").toStdString();
    }
}

// The tray icon shows the held-off screen saver's picture once the state is known; until then
// it keeps the one it had.
TEST(AfterFirstPaint, TheTrayIconFollowsTheScreenSaverOnceAsked)
{
    LaterStart s;
    s.setKey("Night-Day Icon: ", "1");
    s.f.fake->system->screenSaver = false;
    s.create();
    ASSERT_EQ(s.exitCode, -1);
    const QString before = s.f->TrayIconName;
    EXPECT_FALSE(before.startsWith('Z')) << before.toStdString();
    s.paint();
    // Night, day or twilight with the screen saver held off: ZNIGHT, ZDAY or ZTWI.
    EXPECT_TRUE(s.f->TrayIconName.startsWith('Z')) << s.f->TrayIconName.toStdString();
}

// While the second or fifth start's prompt waits for the user, the ticks run on inside it: the
// tray icon shows the time of day from the first of them on, at noon in London the day's, not
// the night icon the start began with.
TEST(AfterFirstPaint, TheTrayIconShowsTheTimeOfDayWhileAStartPromptIsOpen)
{
    const struct {
        const char *start;
        const char *count;  // read at the start; raised to 2 or 5
        bool shown;
    } starts[] = {
        {"second start, window shown", "1", true},
        {"second start, in the tray", "1", false},
        {"fifth start, window shown", "4", true},
    };
    for (const auto &st : starts) {
        SCOPED_TRACE(st.start);
        LaterStart s(st.count, st.shown);
        s.setKey("Night-Day Icon: ", "1");
        s.f.fake->system->screenSaver = true;  // not held off: the day icon is PVLDAY
        s.f.fake->clock->current = QDateTime(QDate(2009, 3, 1), QTime(12, 0, 10));
        QStringList inPrompt;
        int prompts = 0;
        s.f.fake->dialogs->whileShown = [&](const testsupport::ShownMessage &m) {
            if (m.kind != platform::MsgKind::Confirmation)
                return;
            ++prompts;
            // One tick within the minute, one on the next minute.
            for (const int seconds : {5, 45}) {
                s.f.fake->clock->current = s.f.fake->clock->current.addSecs(seconds);
                s.f->Timer1Timer(s.f->Timer1);
                inPrompt << s.f->TrayIconName;
            }
        };
        s.f.fake->dialogs->answerFor = [](const testsupport::ShownMessage &m) -> std::optional<int> {
            if (m.kind == platform::MsgKind::Confirmation)
                return platform::BtnNo;
            return std::nullopt;
        };
        s.create();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        ASSERT_EQ(prompts, 1) << s.messages().join("\n").toStdString();
        EXPECT_EQ(inPrompt, (QStringList{"PVLDAY", "PVLDAY"}));
    }
}

TEST(AfterFirstPaint, AStartInTheTrayWritesItsCountWhenTheStartIsOver)
{
    LaterStart s("7", false);
    s.create();
    ASSERT_EQ(s.exitCode, -1);
    ASSERT_FALSE(s.f->isVisible());
    EXPECT_EQ(s.count(), "7");
    EXPECT_EQ(s.asked(), 0);
    QApplication::processEvents();
    EXPECT_EQ(s.count(), "8");
    EXPECT_EQ(s.asked(), 1);
}

// A program ended before its window painted still counts its start, once.
TEST(AfterFirstPaint, AnEndBeforeThePaintWritesTheCountOnce)
{
    const struct {
        const char *end;
        int exitCode;  // -1: the program goes on (the desktop ends it)
        std::function<void(TForm1 &)> run;
    } ends[] = {
        {"Exit", 0, [](TForm1 &f) { f.About1Click(nullptr); }},
        {"a signal", 128 + 15, [](TForm1 &f) { f.EndOnSignal(15); }},
        {"the session's end", -1, [](TForm1 &f) { f.QueryEndSessionMessage(); }},
        {"a stop", 1, [](TForm1 &f) { f.AppException(QStringLiteral("Something failed.")); }},
    };
    for (const auto &e : ends) {
        SCOPED_TRACE(e.end);
        LaterStart s;
        s.setGuard("1");
        s.create();
        ASSERT_EQ(s.exitCode, -1);
        EXPECT_EQ(s.count(), "7");
        s.run([&] { e.run(*s.f); });
        EXPECT_EQ(s.exitCode, e.exitCode);
        EXPECT_EQ(s.count(), "8");
        EXPECT_EQ(s.guard(), "0");
        s.setKey("Times VL Used: ", "100");
        s.run([&] { s.f->RunWorkAfterFirstPaint(); });
        EXPECT_EQ(s.count(), "100");
    }
}

// A first run's shortcuts, installation record and font lists wait for its paint too; then
// come the shortcuts, the record and the count (with the chosen appearance scheme), in that
// order, each once.
namespace {

// The factory's one scheme (record 1) with a top background of its own, so that choosing it
// shows in the current scheme's record (11), which holds the factory's navy until then.
struct FirstRunStart : LaterStart {
    FirstRunStart() : LaterStart("0")
    {
        testsupport::SetIniKey(file("VL600.INI"), "Colours", "Top Back: 1", "255");
        // A first start finds no installation record.
        f.fake->forgetInstallation();
    }
    QString currentTopBack() const { return testsupport::IniKey(file("VL600.INI"), "Colours", "Top Back: 11"); }
    QString menuEntry() const { return f.fake->desktop->applicationsDir() + "/Velmiro 2009/Velmiro 2009.desktop"; }
    bool shortcutMade() const { return QFileInfo::exists(menuEntry()); }
    QString record(const char *value = "Path") const { return f.fake->machineValue(QLatin1String(value)); }
    // The store's file replaced by a folder that a rename cannot take: its next write fails.
    void blockRecord() const
    {
        const QString registry = f.fake->paths->configDir() + "registry.ini";
        QFile::remove(registry);
        ASSERT_TRUE(QDir().mkpath(registry + "/held"));
    }
    QString errorLog() const { return QString::fromUtf8(testsupport::FileBytes(file("Diagnostics/VLERRLOG.TXT"))); }
};

}  // namespace

TEST(AfterFirstPaint, AFirstRunMakesItsShortcutsRecordAndFontListsAfterItsPaint)
{
    FirstRunStart s;
    s.create();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    ASSERT_EQ(s.f->TimesUsed, 1);
    EXPECT_FALSE(s.shortcutMade());
    EXPECT_EQ(s.record(), "");
    EXPECT_EQ(s.count(), "0");
    EXPECT_EQ(s.guard(), "");
    // The chosen scheme is in force, and on the disk with the count.
    EXPECT_EQ(s.f->AppearanceSchemes[11].TopBack, 255);
    EXPECT_EQ(s.currentTopBack(), "8388608");

    s.paint();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    EXPECT_TRUE(s.shortcutMade());
    EXPECT_EQ(s.record(), s.f.fake->appDir() + "velmiro");
    EXPECT_EQ(s.guard(), "0");
    EXPECT_EQ(s.record("Version"), "v1.00");
    EXPECT_EQ(s.count(), "1");
    EXPECT_EQ(s.currentTopBack(), "255");
    // The font box names the chosen scheme's calendar font when it is installed, else nothing.
    const QString calendarFont = s.f->AppearanceSchemes[11].FontName;
    ASSERT_FALSE(calendarFont.isEmpty());
    const QStringList families = QFontDatabase::families();
    EXPECT_EQ(s.f->FontBoxName, families.contains(calendarFont) ? calendarFont : QString());

    // Once: what is taken away after the paint is not made again.
    ASSERT_TRUE(QFile::remove(s.menuEntry()));
    s.paint();
    s.f->RunWorkAfterFirstPaint();
    EXPECT_FALSE(s.shortcutMade());

    // The Options page built later lists every installed font and shows the calendar font.
    s.f->BuildPage(pgOptions);
    ASSERT_NE(s.f->dxfFontBox, nullptr);
    EXPECT_EQ(s.f->ComboBox1->Items(), families);
    EXPECT_EQ(s.f->ComboBox1->ItemIndex(), families.indexOf(calendarFont));
}

// An end before the paint that writes the count makes the shortcuts and the record first, and
// writes the chosen scheme with the count.
TEST(AfterFirstPaint, AFirstRunEndedBeforeItsPaintMakesItsShortcutsAndRecordBeforeItsCount)
{
    const struct {
        const char *end;
        std::function<void(TForm1 &)> run;
    } ends[] = {
        {"Exit", [](TForm1 &f) { f.About1Click(nullptr); }},
        {"a signal", [](TForm1 &f) { f.EndOnSignal(15); }},
        {"the session's end", [](TForm1 &f) { f.QueryEndSessionMessage(); }},
        {"a stop", [](TForm1 &f) { f.AppException(QStringLiteral("Something failed.")); }},
    };
    for (const auto &e : ends) {
        SCOPED_TRACE(e.end);
        FirstRunStart s;
        s.create();
        ASSERT_EQ(s.exitCode, -1);
        ASSERT_FALSE(s.shortcutMade());
        s.run([&] { e.run(*s.f); });
        EXPECT_TRUE(s.shortcutMade());
        EXPECT_EQ(s.record(), s.f.fake->appDir() + "velmiro");
        EXPECT_EQ(s.count(), "1");
        EXPECT_EQ(s.currentTopBack(), "255");
        ASSERT_TRUE(QFile::remove(s.menuEntry()));
        s.run([&] { s.f->RunWorkAfterFirstPaint(); });
        EXPECT_FALSE(s.shortcutMade());
    }
}

// A record that cannot be written stops the program with the store's reason, as a failed step
// of the start does; at an end it goes into the error log. Either way the count stays 0, so the
// next start is a first run again and writes the record.
TEST(AfterFirstPaint, AFirstRunsRecordThatCannotBeWrittenLeavesTheCountForTheNextStart)
{
    for (const bool atAnEnd : {false, true}) {
        SCOPED_TRACE(atAnEnd ? "at an end" : "after the paint");
        FirstRunStart s;
        s.create();
        ASSERT_EQ(s.exitCode, -1);
        s.blockRecord();
        const int shownBefore = int(s.messages().size());
        s.run([&] {
            if (atAnEnd)
                s.f->EndOnSignal(15);
            else
                s.f->RunWorkAfterFirstPaint();
        });
        EXPECT_EQ(s.exitCode, atAnEnd ? 128 + 15 : 1);
        EXPECT_TRUE(s.shortcutMade());
        EXPECT_EQ(s.count(), "0");
        EXPECT_EQ(s.currentTopBack(), "8388608");
        const QString reason = "Unable to write the value Path of the installation record";
        if (atAnEnd) {
            EXPECT_EQ(s.messages().size(), shownBefore);
            EXPECT_TRUE(s.errorLog().contains(reason)) << s.errorLog().toStdString();
        } else {
            ASSERT_GT(s.messages().size(), shownBefore);
            EXPECT_TRUE(s.messages().last().contains(reason)) << s.messages().last().toStdString();
        }
    }
}

// On a first run too a read-only settings file is never replaced: the chosen scheme is in force
// but not written, and the start says so after its paint, once, as a later start does.
TEST(AfterFirstPaint, AFirstRunOnAReadOnlySettingsFileSaysSoAfterItsPaint)
{
    FirstRunStart s;
    const QString vl600 = s.file("VL600.INI");
    ASSERT_EQ(::chmod(QFile::encodeName(vl600).constData(), 0444), 0);
    const QByteArray before = testsupport::FileBytes(vl600);
    s.create();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    EXPECT_EQ(s.f->AppearanceSchemes[11].TopBack, 255);
    EXPECT_TRUE(s.messages().filter("is read-only").isEmpty());
    s.paint();
    EXPECT_EQ(s.exitCode, -1);
    EXPECT_EQ(s.messages().filter("is read-only").size(), 1) << s.messages().join("\n").toStdString();
    EXPECT_EQ(testsupport::FileBytes(vl600), before);
    EXPECT_TRUE(s.shortcutMade());
}

// A read-only settings file is never replaced: the start says so after its paint, once.
TEST(AfterFirstPaint, AReadOnlySettingsFileIsReportedAfterThePaint)
{
    LaterStart s;
    const QString vl600 = s.file("VL600.INI");
    ASSERT_EQ(::chmod(QFile::encodeName(vl600).constData(), 0444), 0);
    const QByteArray before = testsupport::FileBytes(vl600);
    s.create();
    ASSERT_EQ(s.exitCode, -1);
    EXPECT_TRUE(s.messages().filter("is read-only").isEmpty());
    s.paint();
    const QStringList told = s.messages().filter("is read-only");
    ASSERT_EQ(told.size(), 1) << s.messages().join("\n").toStdString();
    EXPECT_EQ(testsupport::FileBytes(vl600), before);
    s.paint();
    EXPECT_EQ(s.messages().filter("is read-only").size(), 1);
    // Its step names the file by its full path, and works.
    const QString step = testsupport::StepCommand(told.first());
    EXPECT_EQ(step, base::ShellCommand(QStringLiteral("chmod u+w"), {vl600})) << told.first().toStdString();
    ASSERT_TRUE(testsupport::RunStep(step));
    EXPECT_FALSE(base::IsReadOnlyFile(vl600));
}

// A count that cannot be written stops the program with the writer's reason, as a failed step
// of the start does; the old file stays.
TEST(AfterFirstPaint, ACountThatCannotBeWrittenStopsAsAFailedStartStep)
{
    LaterStart s;
    const QByteArray before = testsupport::FileBytes(s.file("VL600.INI"));
    s.create();
    ASSERT_EQ(s.exitCode, -1);
    {
        const testsupport::ScopedFileSizeLimit limit(16);
        s.run([&] { s.f->RunWorkAfterFirstPaint(); });
    }
    EXPECT_EQ(s.exitCode, 1);
    ASSERT_FALSE(s.messages().isEmpty());
    EXPECT_TRUE(s.messages().last().contains("VL600.INI")) << s.messages().last().toStdString();
    EXPECT_EQ(testsupport::FileBytes(s.file("VL600.INI")), before);
}

// The busy cursor is the program's cursor file, read when first shown; without the file, the
// system's busy cursor.
TEST(AfterFirstPaint, TheBusyCursorIsReadWhenFirstShown)
{
    LaterStart s;
    s.create();
    ASSERT_EQ(s.exitCode, -1);
    EXPECT_FALSE(s.f->Pictures->BusyCursorRead);
    const QImage expected = QImage(s.file("Resources/BUSY_BEE.cur")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull());
    const QCursor cursor = s.f->ProgramBusyCursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), expected);

    LaterStart without;
    ASSERT_TRUE(QFile::remove(without.file("Resources/BUSY_BEE.cur")));
    without.create();
    ASSERT_EQ(without.exitCode, -1);
    EXPECT_EQ(without.f->ProgramBusyCursor().shape(), Qt::BusyCursor);
}

// The window icon and the cursors, which the start reads without the toolkit's icon plugin,
// are the pictures that plugin reads from the program's files.
TEST(AfterFirstPaint, TheProgramsIconsAndCursorsAreThePicturesTheToolkitReads)
{
    LaterStart s;
    const QDir resources(s.file("Resources"));
    const QStringList files = resources.entryList({"*.ico", "*.cur"}, QDir::Files);
    ASSERT_GE(files.size(), 4) << files.join(" ").toStdString();
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QImage image;
        ASSERT_TRUE(base::ReadPictureFile(resources.filePath(name), image));
        QImageReader reader(resources.filePath(name), name.endsWith(".cur") ? "cur" : "ico");
        const QImage expected = reader.read();
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(image.format(), expected.format());
        EXPECT_EQ(image, expected);
    }
}
