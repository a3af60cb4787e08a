// The one-second tick, the tray icons and news balloon, the hourly chime and the internet task,
// on a window over a temporary program folder with a scripted clock. The internet task fetches
// from a news server on 127.0.0.1.
#include "app/internet_task.h"
#include "app/tray.h"
#include "base/ini_file.h"
#include "platform/real_services.h"
#include "support/form_fixture.h"
#include "support/mend_step.h"
#include "support/qt_app.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/timer.h"
#include "ui/user_actions.h"
#include "worldtime/desk_clock_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using testsupport::FormFixture;
using testsupport::ProcessExit;

namespace {

// A window whose tick is driven by hand: the timer is off, the clock is the test's.
struct TickWindow {
    FormFixture f;
    explicit TickWindow(bool show = false) : f(show)
    {
        f->Timer1->setEnabled(false);
        // What the start-up leaves for the tick: the chosen event scheme and the time of the
        // start as the previous tick.
        f->EventSchemeFile = f->AppPath(f->SchemeFileName(1));
        f->PrevTickTime = f.fake->clock->now();
    }
    TForm1 *operator->() { return f.form.get(); }
    // Twilight from 5 to 6 and from 20 to 21 o'clock, the day between, shown by the tray icon.
    void dayFrom6To20()
    {
        f->TwilightStartTimeOfDay = 5 / 24.0;
        f->SunriseTimeOfDay = 6 / 24.0;
        f->SunsetTimeOfDay = 20 / 24.0;
        f->TwilightEndTimeOfDay = 21 / 24.0;
        f->NightDayIcon = true;
    }
    void at(const QDateTime &t) { f.fake->clock->current = t; }
    // One pass at a moment, the previous one having ended at `previous`.
    void passAt(const QDateTime &previous, const QDateTime &now)
    {
        f->PrevTickTime = previous;
        passAt(now);
    }
    void passAt(const QDateTime &now)
    {
        at(now);
        f->Timer1Timer(f->Timer1);
    }
    // A label the tick writes, made here when its page does not build it yet.
    template <class Slot>
    ui::TLabel *label(Slot &slot, const char *name)
    {
        if (!slot)
            slot = new ui::TLabel(f->ClientArea(), QLatin1String(name));
        return slot;
    }
};

QDateTime when(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

}  // namespace

// ---- The tick -------------------------------------------------------------------------------

TEST(Tick, ClockJumpsAndTheChangeOfDay)
{
    struct Case {
        const char *name;
        QDateTime previous, now;
        bool toToday;    // the calendar returns to today (clock jump or new day)
        bool dayChange;  // the day's work runs (the favourites' daylight-saving flags)
    };
    const Case cases[] = {
        {"midnight", when(2009, 3, 1, 23, 59, 59), when(2009, 3, 2, 0, 0, 0), true, true},
        {"one minute", when(2009, 3, 1, 10, 0, 59), when(2009, 3, 1, 10, 1, 0), false, false},
        {"two minutes forward", when(2009, 3, 1, 10, 0, 30), when(2009, 3, 1, 10, 2, 30), true, false},
        {"clock put back an hour", when(2009, 3, 1, 10, 0, 30), when(2009, 3, 1, 9, 0, 31), true, false},
        {"a day later at the same time", when(2009, 3, 1, 10, 0, 30), when(2009, 3, 2, 10, 0, 31), true, true},
    };
    for (const Case &c : cases) {
        TickWindow w;
        w->DateTimePicker1->setDate(QDate(2001, 6, 15));
        w->HomeDstMode = 1;  // daylight saving always: every flag the day change computes is 1
        // The windows are those of 2009 already, so only the day's work sets the flags.
        for (int k = 1; k <= 8; ++k) {
            w->Favourites.FavouriteDstFlags[k] = 0;
            w->Favourites.FavouriteDstYears[k] = 2009;
        }
        w->Home.HomeDstYearNow = 2009;
        w.passAt(c.previous, c.now);
        EXPECT_EQ(w->DateTimePicker1->Date() == c.now.date(), c.toToday) << c.name;
        EXPECT_EQ(w->Favourites.FavouriteDstFlags[1] == 1, c.dayChange) << c.name;
        EXPECT_FALSE(w->NeedsFullRefresh) << c.name;
        EXPECT_EQ(w->PrevTickTime, c.now) << c.name;
        EXPECT_EQ(w->TodayDay, c.now.date().day()) << c.name;
    }
}

// Diaries work in every year, as the start-up already holds: a new day, also in a new year
// after 2010, leaves a side panel on the day or week diary where the user put it.
TEST(Tick, AtTheChangeOfDayADiarySidePanelStaysOnTheDiary)
{
    struct Case {
        ui::TToolButton *TForm1::*button;
        int view;
        QDateTime previous, now;
    };
    const Case cases[] = {
        {&TForm1::ToolButton55, 3, when(2011, 12, 31, 23, 59, 59), when(2012, 1, 1, 0, 0, 0)},
        {&TForm1::ToolButton55, 3, when(2010, 12, 31, 23, 59, 59), when(2011, 1, 1, 0, 0, 1)},
    };
    for (const Case &c : cases) {
        TickWindow w(true);  // shown: the side-panel buttons take clicks
        w.at(c.previous);
        ui::userClick(w.f.form.get()->*c.button);
        ASSERT_EQ(w->SidePanelView, c.view);
        w.passAt(c.previous, c.now);
        EXPECT_EQ(w->TodayYear, c.now.date().year());
        EXPECT_EQ(w->SidePanelView, c.view) << c.now.toString().toStdString();
        EXPECT_TRUE((w.f.form.get()->*c.button)->Down());
        EXPECT_FALSE(w->ToolButton56->Down());
    }
}

TEST(Tick, AJumpOrANewDayMakesThatPassAFullOne)
{
    TickWindow w;
    ui::TLabel *stats = w.label(w->AstroLabel20, "AstroLabel20");
    ui::TLabel *clock = w.label(w->EventLabel193, "EventLabel193");
    stats->setCaption(QString());
    // An ordinary second leaves the once-a-minute labels alone...
    w.passAt(when(2009, 12, 13, 14, 5, 6), when(2009, 12, 13, 14, 5, 7));
    EXPECT_TRUE(stats->Caption().isEmpty());
    // ...a pass after midnight that the timer reached late does them all at once.
    w.passAt(when(2009, 12, 13, 23, 59, 58), when(2009, 12, 14, 0, 0, 7));
    EXPECT_EQ(stats->Caption(), "Week: 51, Days Gone: 348, Days Left: 17; Star Sign: Sagittarius");
    EXPECT_EQ(clock->Caption(), "Monday, 14 December 2009 at 12:00 am");
    EXPECT_FALSE(w->NeedsFullRefresh);
    // A refresh asked for by anyone is served by the next pass and only that one.
    stats->setCaption(QString());
    w->NeedsFullRefresh = true;
    w.passAt(when(2009, 12, 14, 0, 0, 8));
    EXPECT_FALSE(stats->Caption().isEmpty());
    stats->setCaption(QString());
    w.passAt(when(2009, 12, 14, 0, 0, 9));
    EXPECT_TRUE(stats->Caption().isEmpty());
}

// 14 December 2009 is day 348 of 365, in week 51, under Sagittarius.
TEST(Tick, TheEventsPageShowsTheClockAndTodaysLinesWrittenBeforeItWasBuilt)
{
    TickWindow w;
    ASSERT_FALSE(w->PageBuilt(pgEvents));
    w.passAt(when(2009, 12, 13, 23, 59, 58), when(2009, 12, 14, 0, 0, 7));
    w->BuildPage(pgEvents);
    ASSERT_TRUE(w->EventLabel193 && w->EventLabel194);
    EXPECT_EQ(w->EventLabel193->Caption(), "Monday, 14 December 2009 at 12:00 am");
    EXPECT_EQ(w->EventLabel194->Caption(), "Week: 51, Days Gone: 348, Days Left: 17; Star Sign: Sagittarius");
    // Built, the page follows the tick at once.
    w.passAt(when(2009, 12, 14, 0, 0, 59), when(2009, 12, 14, 0, 1, 0));
    EXPECT_EQ(w->EventLabel193->Caption(), "Monday, 14 December 2009 at 12:01 am");
}

TEST(Tick, ScreenHeightDecidesTheMenusAndATopTaskbarTheOffset)
{
    struct Case {
        int height;
        platform::TaskbarEdge edge;
        bool fullMenu;
        int offset;
    };
    const Case cases[] = {
        {600, platform::TaskbarEdge::Bottom, false, 0},
        {601, platform::TaskbarEdge::Bottom, true, 0},
        {480, platform::TaskbarEdge::Top, false, 56},
        {481, platform::TaskbarEdge::Top, false, 0},
    };
    for (const Case &c : cases) {
        TickWindow w;
        auto *hibernate = new ui::TMenuItem(w->PopupMenu1, "HibernateComputer1", "Hibernate Computer");
        w->PopupMenu1->add(hibernate);
        w->HibernateComputer1 = hibernate;
        auto *runProgram = new ui::TMenuItem(w->PopupMenu1, "RunProgram1", "Run Program ...");
        w->PopupMenu1->add(runProgram);
        w->RunProgram1 = runProgram;
        w.f.fake->screen->screen = QRect(0, 0, 800, c.height);
        w.f.fake->screen->edge = c.edge;
        w.passAt(when(2009, 3, 1, 12, 0, 1));
        EXPECT_EQ(hibernate->isVisible(), c.fullMenu) << c.height;
        EXPECT_EQ(runProgram->isVisible(), c.fullMenu) << c.height;  // unchanged when tall
        EXPECT_EQ(w->TopTaskbarOffset, c.offset) << c.height;
        EXPECT_EQ(w->IconScreenHeight, c.height);
        EXPECT_EQ(w->IconScreenWidth, 800);
    }
}

// A name the screen rules give that the window's table of entries lacks would leave that entry
// as it is on every screen.
TEST(Tick, EveryMenuEntryTheScreenRulesNameIsOneTheWindowHolds)
{
    TickWindow w;
    QStringList held;
    for (const auto &entry : w->ScreenMenuEntries())
        held << entry.first;
    for (int height : {480, 600, 601, 1200})
        for (int code : {0, 3, 4, 5, 6, 11, 100})
            for (const app::MenuVisibility &m : app::MenusForScreen(height, code))
                EXPECT_TRUE(held.contains(m.Name)) << m.Name.toStdString();
}

TEST(Tick, DayCountsAndDateLabels)
{
    struct Case {
        QDateTime now;
        bool use24;
        const char *miniView;
    };
    const Case cases[] = {
        {when(2009, 12, 13, 14, 5, 6), true, "Sun, 13 Dec, 2009 at 14:05:06, Day: 347-18"},
        {when(2009, 12, 13, 14, 5, 6), false, "Sun, 13 Dec, 2009 at 2:05:06 pm, Day: 347-18"},
        {when(2008, 12, 13, 0, 0, 1), true, "Sat, 13 Dec, 2008 at 00:00:01, Day: 348-18"},
    };
    for (const Case &c : cases) {
        TickWindow w;
        ui::TLabel *calendarLine = w.label(w->Label489, "Label489");
        w->BuildPage(pgOptions);
        w->Use24HourClock = c.use24;
        w->PageControl1->setActivePageIndex(pgCalendar);
        w.passAt(c.now);
        EXPECT_EQ(w->PageLine(&TForm1::Label447), c.miniView);
        EXPECT_EQ(calendarLine->Caption(),
                  c.now.date().toString("dddd, d MMMM yyyy") + " at " +
                      (c.use24 ? c.now.time().toString("hh:mm:ss") : c.now.time().toString("h:mm:ss ap")));
        // The Options page's sample line, off screen, follows when its page is shown.
        w->PageControl1->setActivePageIndex(pgOptions);
        EXPECT_EQ(w->Label70->Caption(), c.now.date().toString("dddd, d MMMM yyyy "));
    }
}

// The date and time lines are written every second only on the page shown: a page off screen
// gets no formatting of lines nobody sees, and shows the clock's time at once when it comes
// back, not the time of the last second's pass.
TEST(Tick, ClockLinesOfPagesOffScreenWaitForTheirPage)
{
    TickWindow w;
    for (PageIndex page : {pgCalendar, pgSundial, pgOptions})
        w->BuildPage(page);
    w->Use24HourClock = true;
    w->PageControl1->setActivePageIndex(pgCalendar);
    for (ui::TLabel *line : std::initializer_list<ui::TLabel *>{w->Label489, w->Label488, w->Datetime77, w->Label70})
        line->setCaption(QStringLiteral("-"));
    const auto calendarText = [](const QDateTime &t) {
        return t.date().toString("dddd, d MMMM yyyy") + " at " + t.time().toString("hh:mm:ss");
    };
    struct Step {
        const char *what;
        int page;                                         // made the active page before the pass (-1: stays)
        QTime clockAt;                                    // the clock when the page changes
        QTime passAt;                                     // the pass after it (invalid: none)
        QString calendar, sundial, sundialBand, options;  // expected lines
    };
    const QDate day(2009, 12, 13);
    const auto at = [&day](int h, int m, int s) { return QDateTime(day, QTime(h, m, s)); };
    const Step steps[] = {
        {"calendar shown", -1, QTime(14, 5, 6), QTime(14, 5, 6), calendarText(at(14, 5, 6)), "-", "-", "-"},
        {"sundial comes back", pgSundial, QTime(14, 5, 9), QTime(), calendarText(at(14, 5, 6)),
         calendarText(at(14, 5, 9)), "Sunday 13 December 2009 at 14:05:09", "-"},
        {"sundial shown", -1, QTime(14, 5, 10), QTime(14, 5, 10), calendarText(at(14, 5, 6)),
         calendarText(at(14, 5, 10)), "Sunday 13 December 2009 at 14:05:10", "-"},
        {"calendar comes back", pgCalendar, QTime(14, 5, 12), QTime(14, 5, 13), calendarText(at(14, 5, 13)),
         calendarText(at(14, 5, 10)), "Sunday 13 December 2009 at 14:05:10", "-"},
        {"options comes back", pgOptions, QTime(14, 5, 20), QTime(), calendarText(at(14, 5, 13)),
         calendarText(at(14, 5, 10)), "Sunday 13 December 2009 at 14:05:10", "Sunday, 13 December 2009 "},
    };
    for (const Step &s : steps) {
        w.at(QDateTime(day, s.clockAt));
        if (s.page >= 0)
            w->PageControl1->setActivePageIndex(s.page);
        if (s.passAt.isValid())
            w.passAt(QDateTime(day, s.passAt));
        EXPECT_EQ(w->Label489->Caption(), s.calendar) << s.what;
        EXPECT_EQ(w->Label488->Caption(), s.sundial) << s.what;
        EXPECT_EQ(w->Datetime77->Caption(), s.sundialBand) << s.what;
        EXPECT_EQ(w->Label70->Caption(), s.options) << s.what;
    }
}

TEST(Tick, TheTrayTipShowsTheCaptionOfThePreviousSecond)
{
    TickWindow w;
    w->CaptionClockOn = true;
    w.passAt(when(2009, 12, 13, 14, 5, 6));
    EXPECT_EQ(w->TrayIconTip, "Velmiro 2009");
    EXPECT_TRUE(w->windowTitle().startsWith("Velmiro: Sun, 13 Dec 2009 at 2:05:06 pm - "))
        << w->windowTitle().toStdString();
    w.passAt(when(2009, 12, 13, 14, 5, 7));
    EXPECT_TRUE(w->TrayIconTip.contains("2:05:06 pm")) << w->TrayIconTip.toStdString();
    EXPECT_TRUE(w->windowTitle().contains("2:05:07 pm"));
}

// The system facts the tick shows come from the platform: free memory in the caption clock,
// the uptime on the About page, the screen saver's state in the "Prevent Screen Saver" marks.
TEST(Tick, SystemFactsComeFromThePlatform)
{
    TickWindow w;
    w.f.fake->system->memoryBytes = 3407872ll * 1024;
    w.f.fake->system->upMs = 2 * 86400000ll + 3 * 3600000ll + 5 * 60000ll;
    w->CaptionClockOn = true;
    w->BuildPage(pgAbout);
    ui::TLabel *system = w.label(w->About348, "About348");
    w.passAt(when(2009, 12, 13, 14, 5, 0));
    EXPECT_TRUE(w->windowTitle().endsWith(" - 3328.00 MB ")) << w->windowTitle().toStdString();
    EXPECT_TRUE(system->Caption().endsWith(" Uptime: 2 Days 3 Hours 5 Mins")) << system->Caption().toStdString();

    // The two "Prevent Screen Saver" entries, made here while their menus are not built yet.
    for (ui::TMenuItem **slot : {&w->PreventScreenSaver1, &w->PreventScreenSaver2})
        if (!*slot)
            *slot = new ui::TMenuItem(w.f.form.get(), "PreventScreenSaver", "Prevent Screen Saver");
    // No screen saver while the entry is unmarked: both entries get the mark.
    w.f.fake->system->screenSaver = false;
    w->PreventScreenSaver1->setChecked(false);
    w.passAt(when(2009, 12, 13, 14, 6, 0));
    EXPECT_EQ(w->ScreenSaverEnabled, 0);
    EXPECT_TRUE(w->PreventScreenSaver1->Checked());
    EXPECT_TRUE(w->PreventScreenSaver2->Checked());
    // A screen saver switched on outside the program: the marks go.
    w.f.fake->system->screenSaver = true;
    w.passAt(when(2009, 12, 13, 14, 7, 0));
    EXPECT_EQ(w->ScreenSaverEnabled, 1);
    EXPECT_FALSE(w->PreventScreenSaver1->Checked());
    EXPECT_FALSE(w->PreventScreenSaver2->Checked());
}

// The desktop is asked whether a screen saver runs without the pass waiting for the answer:
// the marks and the tray icon follow it when it comes, the passes meanwhile leave them as they
// were, and a minute that passes while it waits asks nothing more.
TEST(Tick, TheScreenSaverMarksAndIconFollowTheDesktopsAnswerWhenItComes)
{
    TickWindow w;
    w.dayFrom6To20();
    for (ui::TMenuItem **slot : {&w->PreventScreenSaver1, &w->PreventScreenSaver2})
        if (!*slot)
            *slot = new ui::TMenuItem(w.f.form.get(), "PreventScreenSaver", "Prevent Screen Saver");
    w->PreventScreenSaver1->setChecked(false);
    testsupport::FakeSystemInfo &system = *w.f.fake->system;
    system.holdScreenSaverAnswers = true;
    system.screenSaver = false;
    w.passAt(when(2009, 6, 1, 12, 0, 0), when(2009, 6, 1, 12, 0, 1));
    ASSERT_EQ(w->TrayIconName, "PVLDAY");
    const int asked = system.screenSaverAsked;
    w.passAt(when(2009, 6, 1, 12, 1, 0));
    EXPECT_EQ(system.screenSaverAsked, asked + 1);
    w.passAt(when(2009, 6, 1, 12, 1, 1));
    w.passAt(when(2009, 6, 1, 12, 2, 0));
    EXPECT_EQ(system.screenSaverAsked, asked + 1);
    EXPECT_EQ(w->TrayIconName, "PVLDAY");
    EXPECT_EQ(w->ScreenSaverEnabled, 1);
    EXPECT_FALSE(w->PreventScreenSaver1->Checked());

    system.answerScreenSaver();
    EXPECT_EQ(w->ScreenSaverEnabled, 0);
    EXPECT_TRUE(w->PreventScreenSaver1->Checked());
    EXPECT_TRUE(w->PreventScreenSaver2->Checked());
    EXPECT_EQ(w->TrayIconName, "ZDAY");
    // Answered, the next minute asks again.
    w.passAt(when(2009, 6, 1, 12, 3, 0));
    EXPECT_EQ(system.screenSaverAsked, asked + 2);
    EXPECT_EQ(system.screenSaverQuestionsWaiting(), 1);
}

// The Help page's synchronisation line reads the stamp the last clock setting wrote.
TEST(Tick, TheLastSynchronisationStampIsReadFromItsFile)
{
    TickWindow w;
    const QString stamp = w.f.fake->file("TIMESTAMP.TXT");
    QFile::remove(stamp);
    EXPECT_EQ(w->ReadLastSyncStamp(), "Not known!");
    testsupport::WriteFileBytes(stamp, "13/12/2009 14:05:06\r\n");
    EXPECT_EQ(w->ReadLastSyncStamp(), "13/12/2009 14:05:06");
}

// The tray's picture follows night, day and twilight, and the window's icon (its title bar's,
// also where the desktop has no notification area) holds the same picture.
TEST(Tick, TrayIconFollowsNightDayAndTwilight)
{
    TickWindow w;
    w.dayFrom6To20();
    const auto picture = [](const QIcon &icon) {
        return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const auto resource = [&w, &picture](const char *name) {
        return picture(QIcon(w.f.fake->file(QStringLiteral("Resources/%1.ico").arg(QLatin1String(name)))));
    };
    ASSERT_FALSE(resource("PVLDAY").isNull());
    ASSERT_NE(resource("PVLDAY"), resource("NVLICON"));
    // Each pass a second after the last, inside its minute: no clock jump or new day asks the
    // astronomy step to work the day's times out again over the ones set here.
    w.passAt(when(2009, 6, 1, 12, 0, 0), when(2009, 6, 1, 12, 0, 1));
    EXPECT_EQ(w->NightDayState, 1);
    EXPECT_EQ(w->TrayIconName, "PVLDAY");
    EXPECT_EQ(picture(w->windowIcon()), resource("PVLDAY"));
    w->ScreenSaverEnabled = 0;
    w.passAt(when(2009, 6, 1, 5, 30, 0), when(2009, 6, 1, 5, 30, 1));
    EXPECT_EQ(w->TrayIconName, "ZTWI");
    EXPECT_EQ(picture(w->windowIcon()), resource("ZTWI"));
    w->NightDayIcon = false;
    w.passAt(when(2009, 6, 1, 12, 0, 1), when(2009, 6, 1, 12, 0, 2));
    EXPECT_EQ(w->TrayIconName, "NVLICON");
    EXPECT_EQ(picture(w->windowIcon()), resource("NVLICON"));
}

TEST(Tick, TheTimerServesEachSecondOnce)
{
    TickWindow w;
    w->ChimeSound = 0;
    w.at(when(2009, 3, 1, 14, 0, 0));
    w->Timer1Fired();
    w.f.fake->clock->current = w.f.fake->clock->current.addMSecs(400);  // an early wake
    w->Timer1Fired();
    EXPECT_EQ(w.f.fake->sound->played.size(), 1);
    EXPECT_GE(w->Timer1->Interval(), 1);
    EXPECT_LE(w->Timer1->Interval(), 1005);
}

// The timer runs from the window's making, and a box early in the start runs it in its own loop:
// a wake before the start has named what the pass reads does nothing (it once stopped the
// program with "Velmiro file missing!" and no file named), and re-arms the timer.
TEST(Tick, AWakeBeforeTheStartHasNamedWhatThePassReadsDoesNothing)
{
    FormFixture f;
    try {
        f->Timer1Fired();
    } catch (const testsupport::ProcessExit &) {
        ADD_FAILURE() << "the program stopped";
    }
    QStringList shown;
    for (const auto &m : f.fake->dialogs->shown)
        shown << m.text;
    EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
    EXPECT_TRUE(f->Timer1->Enabled());
}

// ---- The chime ------------------------------------------------------------------------------

TEST(Chime, OnlyTheFullHourPlays)
{
    struct Case {
        QDateTime now;
        bool plays;
    };
    const Case cases[] = {
        {when(2009, 3, 1, 14, 0, 0), true}, {when(2009, 3, 1, 14, 0, 1), false}, {when(2009, 3, 1, 13, 59, 59), false}};
    for (const Case &c : cases) {
        TickWindow w;
        w->ChimeSound = 0;
        w.passAt(c.now);
        const QStringList expected = c.plays ? QStringList{w->AppPath("Sounds\\CHIME.WAV")} : QStringList{};
        EXPECT_EQ(w.f.fake->sound->played, expected) << c.now.toString().toStdString();
    }
}

TEST(Chime, NoneNeverPlays)
{
    TickWindow w;
    w->ChimeSound = 2;
    w.passAt(when(2009, 3, 1, 14, 0, 0));
    w->BitBtn21Click(w->BitBtn21);
    EXPECT_TRUE(w.f.fake->sound->played.isEmpty());
}

TEST(Chime, RandomChimeDrawsPlayableSoundsIncludingTheUsersOwn)
{
    TickWindow w;
    const QString own = w.f.fake->file("own chime.wav");
    testsupport::WriteFileBytes(own, "RIFF");
    w->ChimeUserPath = own + " ";
    w->ChimeSound = 4;
    QSet<QString> played;
    for (int i = 0; i < 300; ++i) {
        w.at(when(2009, 3, 1, 14, 0, 0).addMSecs(i * 7919));
        w->BitBtn21Click(nullptr);
    }
    ASSERT_EQ(w.f.fake->sound->played.size(), 300);  // every draw plays something
    for (const QString &p : w.f.fake->sound->played)
        played.insert(p);
    const QSet<QString> allowed{
        w->AppPath("Sounds\\CHIME.WAV"),       w->AppPath("Sounds\\CUCKOO.WAV"),  own,
        w->AppPath("Sounds\\GRANDFATHER.WAV"), w->AppPath("Sounds\\BIG BEN.WAV"), w->AppPath("Sounds\\CHIME2.WAV")};
    EXPECT_TRUE(played.contains(own));
    for (const QString &p : played)
        EXPECT_TRUE(allowed.contains(p)) << p.toStdString();
}

TEST(Chime, UserSoundIsStoredWithItsBlankAndMidiIsExplained)
{
    TickWindow w;
    const QString wav = w.f.fake->file("Sounds/bell.wav");
    w.f.fake->dialogs->fileAnswers = {wav};
    w->SoundButtonClick(w->SoundButton);
    EXPECT_EQ(w->ChimeSound, 3);
    EXPECT_EQ(w->ChimeUserPath, wav + " ");
    EXPECT_TRUE(w.f.fake->dialogs->shown.isEmpty());

    w->ChimeSound = 0;
    w.f.fake->dialogs->fileAnswers = {w.f.fake->file("Sounds/tune.mid"), w.f.fake->file("Sounds/x.mp3")};
    w->SoundButtonClick(w->SoundButton);
    w->SoundButtonClick(w->SoundButton);
    EXPECT_EQ(w->ChimeSound, 0);
    EXPECT_EQ(w->ChimeUserPath, wav + " ");
    ASSERT_EQ(w.f.fake->dialogs->shown.size(), 2);
    EXPECT_TRUE(w.f.fake->dialogs->shown[0].text.contains("MIDI"));
    EXPECT_TRUE(w.f.fake->dialogs->shown[1].text.startsWith("Not a recognized file type: x.mp3\r"))
        << w.f.fake->dialogs->shown[1].text.toStdString();
}

TEST(Chime, PickerEntriesKeepTheirCodes)
{
    TickWindow w(true);
    w->PageControl1->setActivePageIndex(pgOptions);
    ui::userChoose(w->ChimeComboBox, 3);
    EXPECT_EQ(w->ChimeSound, 3);
    EXPECT_TRUE(w->SoundButton->isEnabled());
    ui::userChoose(w->ChimeComboBox, 1);
    EXPECT_EQ(w->ChimeSound, 1);
    EXPECT_FALSE(w->SoundButton->isEnabled());
    // Without GRANDFATHER.WAV "Big Ben" is the sixth entry, and still Big Ben.
    w->ChimeComboBox->Add("Big Ben");
    ui::userChoose(w->ChimeComboBox, 5);
    EXPECT_EQ(w->ChimeSound, 6);
    w->ChimeSound = 3;
    w->ShowChimeChoice();
    EXPECT_EQ(w->ChimeComboBox->ItemIndex(), 3);
    EXPECT_TRUE(w->SoundButton->isEnabled());
}

// ---- The tray -------------------------------------------------------------------------------

TEST(Tray, OneClickOrDoubleClickOpensTheWindow)
{
    TickWindow w;
    w->TrayAvailable = true;
    w->OneClickOpen = false;
    w->TrayIconMessage(AppModule::TrayLeftDown);
    EXPECT_FALSE(w->isVisible());
    w->TrayIconMessage(AppModule::TrayLeftDoubleClick);
    EXPECT_TRUE(w->isVisible());

    TickWindow one;
    one->OneClickOpen = true;
    one->TrayIconMessage(AppModule::TrayLeftDown);
    EXPECT_TRUE(one->isVisible());

    EXPECT_EQ(TrayIcons::mouseEventOf(QSystemTrayIcon::Trigger), AppModule::TrayLeftDown);
    EXPECT_EQ(TrayIcons::mouseEventOf(QSystemTrayIcon::DoubleClick), AppModule::TrayLeftDoubleClick);
    EXPECT_EQ(TrayIcons::mouseEventOf(QSystemTrayIcon::Context), AppModule::TrayRightUp);
}

// The main icon goes to the desktop's notification area only where there is one; the window
// then knows it may hide into it.
TEST(Tray, TheMainIconNeedsANotificationArea)
{
    TickWindow bare;
    const int before = bare.f.fake->tray->iconsMade;
    bare->AddTrayIcon();
    EXPECT_FALSE(bare->TrayAvailable);
    EXPECT_EQ(bare.f.fake->tray->iconsMade, before);

    TickWindow w;
    w.f.fake->tray->present = true;
    w->AddTrayIcon();
    EXPECT_TRUE(w->TrayAvailable);
    EXPECT_EQ(w->TrayIconName, "NVLICON");
    EXPECT_EQ(w.f.fake->tray->iconsMade, 1);
}

// The desk clock the user left open shows again when the tray icon is used or the main window
// is drawn; once the user has closed it, neither brings it back.
TEST(Tray, TheDeskClockLeftOpenShowsAgainOnTheTrayIconAndOnThePaint)
{
    TickWindow w;
    TForm1 *form = w.f.form.get();
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"tray", [form] { form->TrayIconMessage(AppModule::TrayLeftDown); }},
        {"paint", [form] { form->FormPaint(form); }},
    };
    w->Image3Click(nullptr);
    ASSERT_TRUE(w->Form6);
    ASSERT_TRUE(w->Form6->isVisible());
    for (const auto &[name, way] : ways) {
        w->Form6->hide();
        way();
        EXPECT_TRUE(w->Form6->isVisible()) << name;
    }
    ui::userClick(w->Form6->Button5);
    EXPECT_FALSE(w->DeskClockShown);
    for (const auto &[name, way] : ways) {
        way();
        EXPECT_FALSE(w->Form6->isVisible()) << name;
    }
}

TEST(Tray, NoMenuAndNoWindowWhileStopping)
{
    TickWindow w;
    w->TrayIconMessage(AppModule::TrayRightUp);
    EXPECT_TRUE(w->PopupMenu1->isVisible());
    w->PopupMenu1->hide();
    w->Terminating = 1;
    w->TrayIconMessage(AppModule::TrayRightUp);
    EXPECT_FALSE(w->PopupMenu1->isVisible());
    w->TrayIconMessage(AppModule::TrayLeftDoubleClick);
    ui::userMenuClick(w->Details1);
    EXPECT_FALSE(w->isVisible());
}

TEST(Tray, BalloonClickOpensTheHelpPageAndTimeOutOnlyRemovesTheIcon)
{
    TickWindow w;
    w->TrayAvailable = true;
    w->PageControl1->setActivePageIndex(pgCalendar);
    w->AddNewsTrayIcon();
    w->ShowNewsBalloon("5", "3", "2009", "1.00");
    EXPECT_TRUE(w->NewsIconShown());
    // A balloon that hides leaves the icon and shows nothing.
    w->NewsIconMessage(AppModule::NewsBalloonHidden);
    EXPECT_TRUE(w->NewsIconShown());
    EXPECT_TRUE(w.f.fake->dialogs->shown.isEmpty());
    w->NewsIconMessage(AppModule::NewsBalloonTimedOut);
    EXPECT_FALSE(w->NewsIconShown());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), pgCalendar);

    w->AddNewsTrayIcon();
    w->ShowNewsBalloon("5", "3", "2009", "1.00");
    w->NewsIconMessage(AppModule::NewsBalloonClicked);
    EXPECT_FALSE(w->NewsIconShown());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), pgHelp);
}

TEST(Tray, ClosingOnlyHidesWhileTheTrayHoldsTheProgram)
{
    TickWindow w(true);
    w->TrayAvailable = true;
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w.f.fake->dialogs->shown.isEmpty());
    EXPECT_EQ(w->Terminating, 0);

    // Without a tray, closing offers to end the program; No keeps the window.
    TickWindow bare(true);
    bare->TrayAvailable = false;
    bare.f.fake->dialogs->answers = {platform::BtnNo};
    bare->close();
    EXPECT_TRUE(bare->isVisible());
    ASSERT_EQ(bare.f.fake->dialogs->shown.size(), 1);
    bare.f.fake->dialogs->answers = {platform::BtnYes};
    bool close = true;
    int code = -1;
    try {
        bare->FormClose(bare.f.form.get(), close);
    } catch (const ProcessExit &e) {
        code = e.code;
    }
    EXPECT_EQ(code, 0);  // a normal end
}

TEST(Tray, ExitWritesTheAutostartEntryOnlyOnTheFirstRun)
{
    for (int timesUsed : {1, 2}) {
        TickWindow w;
        w->TimesUsed = timesUsed;
        w->RunAtStartup = true;
        int code = -1;
        w.f.openMenus();
        try {
            w->About1->Click();
        } catch (const ProcessExit &e) {
            code = e.code;
        }
        EXPECT_EQ(code, 0);  // a normal end, not a failure
        EXPECT_EQ(w->Terminating, 1);
        EXPECT_FALSE(w->Timer1->Enabled());
        EXPECT_EQ(w.f.fake->autostart->permanent, timesUsed == 1);
    }
}

// ---- The internet task ----------------------------------------------------------------------

namespace {

// The real downloads from 127.0.0.1, with a connection the test decides on; any other address
// (the rate server, the shipped feeds) fails at once, as offline.
class LocalNet : public platform::Net {
public:
    std::unique_ptr<platform::Net> real = platform::makeRealNet();
    QString connection = QStringLiteral("LAN");
    void download(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                  std::function<void(const platform::DownloadResult &)> done) override
    {
        if (url.host() != QLatin1String("127.0.0.1")) {
            done({false, QStringLiteral("not on this machine")});
            return;
        }
        real->download(url, localPath, timeoutMs, maxBytes, std::move(done));
    }
    bool connectionType(QString &text) const override
    {
        text = connection;
        return true;
    }
};

// The news server on 127.0.0.1: serves its files, records the paths asked for, and can hold
// its answers back for a while.
class NewsServer : public QObject {
public:
    QMap<QByteArray, QByteArray> files;
    QList<QByteArray> requests;
    int delayMs = 0;

    NewsServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray path = s->readAll().split(' ').value(1);
                    requests << path;
                    QTimer::singleShot(delayMs, s, [this, s, path] {
                        const bool found = files.contains(path);
                        const QByteArray body = found ? files.value(path) : QByteArray("no");
                        s->write(QByteArray("HTTP/1.1 ") + (found ? "200 OK" : "404 Not Found") +
                                 "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + body);
                        s->disconnectFromHost();
                    });
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    QTcpServer server;
};

QByteArray newsFile(const char *day, const char *month, const char *year, const char *version, const char *build)
{
    return QByteArray(
               "[Web]\r\nNasa=http://www.nasa.gov/\r\nBugs=file:///etc/passwd\r\nQuery=support@example.org\r\n") +
           "[News]\r\nDay: =" + day + "\r\nMonth: =" + month + "\r\nYear: =" + year +
           "\r\n[Latest]\r\nVersion=" + version + "\r\nBuild=" + build + "\r\n";
}

struct InternetWindow : TickWindow {
    NewsServer server;
    LocalNet *net = nullptr;
    ui::TLabel *help526 = nullptr, *help19 = nullptr;
    ui::TRichEdit *rich = nullptr;

    InternetWindow()
    {
        auto n = std::make_unique<LocalNet>();
        net = n.get();
        f->Platform().net = std::move(n);
        setServer(server.base());
        f->BuildPage(pgHelp);
        help526 = label(f->Help526, "Help526");
        help19 = label(f->Help19, "Help19");
        if (!f->RichEdit1)
            f->RichEdit1 = new ui::TRichEdit(f->HelpTabSheet, "RichEdit1");
        rich = f->RichEdit1;
        rich->setVisible(false);
        setSeen(28, 2, 2009);
    }
    void setServer(const QString &address)
    {
        base::IniFile ini;
        const QString path = f->AppPath("VL2006.INI");
        ini.load(path);
        ini.writeString("Internet", "News Server: ", address);
        ASSERT_TRUE(ini.save(path));
    }
    void setSeen(int d, int m, int y)
    {
        base::IniFile ini;
        const QString path = f->AppPath("OLDNEWS9.INI");
        ini.load(path);
        app::WriteNewsDate(ini, "Updates", {d, m, y});
        ASSERT_TRUE(ini.save(path));
    }
    app::NewsDate seen()
    {
        base::IniFile ini;
        ini.load(f->AppPath("OLDNEWS9.INI"));
        return app::ReadNewsDate(ini, "Updates");
    }
    // Two passes on second 45 (the first is always skipped), then the run's downloads.
    void runTask()
    {
        passAt(when(2009, 3, 5, 9, 0, 45));
        passAt(when(2009, 3, 5, 9, 1, 45));
        testsupport::waitFor([this] { return !f->InternetTaskRunning(); }, 10000);
    }
};

}  // namespace

TEST(InternetTask, TheFirstSecond45NeverDownloadsTheSecondDoes)
{
    InternetWindow w;
    w.server.files["/news2009.ini"] = newsFile("27", "2", "2009", "1.00", "1");
    w.passAt(when(2009, 3, 5, 9, 0, 45));
    EXPECT_FALSE(w->InternetTaskRunning());
    testsupport::waitFor([] { return false; }, 100);
    EXPECT_TRUE(w.server.requests.isEmpty());
    w.passAt(when(2009, 3, 5, 9, 1, 45));
    testsupport::waitFor([&w] { return !w->InternetTaskRunning(); }, 10000);
    EXPECT_EQ(w.server.requests, (QList<QByteArray>{"/news2009.ini"}));
    EXPECT_EQ(w->InternetReached, 1);
    // The downloaded file replaced the news file, its unsafe link blanked.
    const QByteArray stored = testsupport::FileBytes(w->AppPath("news2009.ini"));
    EXPECT_TRUE(stored.contains("Nasa=http://www.nasa.gov/"));
    EXPECT_TRUE(stored.contains("Bugs=\r\n"));
    EXPECT_TRUE(stored.contains("Query=support@example.org"));
    // The run fills the RSS page's feed box, though the page was never shown.
    ASSERT_TRUE(w->PageBuilt(pgRSS));
    EXPECT_EQ(w->ComboBox10->Count(), 26);
    // Once reached, only the synchronisation times run: 9:02:45 does not.
    w.passAt(when(2009, 3, 5, 9, 2, 45));
    testsupport::waitFor([] { return false; }, 100);
    EXPECT_EQ(w.server.requests.size(), 1);
}

TEST(InternetTask, ABusyModemSkipsTheRun)
{
    InternetWindow w;
    w.net->connection = "Modem Busy";
    w.runTask();
    testsupport::waitFor([] { return false; }, 100);
    EXPECT_TRUE(w.server.requests.isEmpty());
    EXPECT_EQ(w->InternetReached, 0);
}

TEST(InternetTask, NewsDatesDecideWhetherTheTextIsFetched)
{
    struct Case {
        const char *day, *month;
        bool isNew;
    };
    const Case cases[] = {{"5", "3", true}, {"27", "2", false}, {"28", "2", false}};
    for (const Case &c : cases) {
        InternetWindow w;
        w.server.files["/news2009.ini"] = newsFile(c.day, c.month, "2009", "1.00", "1");
        w.server.files["/news2009.rtf"] = "{\\rtf1\\ansi {\\b Velmiro News}\\par Hello.\\par}";
        w.runTask();
        const app::NewsDate seen = w.seen();
        if (c.isNew) {
            EXPECT_EQ(w.server.requests, (QList<QByteArray>{"/news2009.ini", "/news2009.rtf"})) << c.day;
            EXPECT_EQ(seen.Day, 5);
            EXPECT_EQ(seen.Month, 3);
            EXPECT_TRUE(w.rich->isVisibleTo(w->HelpTabSheet));
            EXPECT_EQ(w.rich->document()->toPlainText(), "Velmiro News\nHello.");
            EXPECT_EQ(w.rich->geometry(), QRect(4, 159, 560, 247));
        } else {
            EXPECT_EQ(w.server.requests, (QList<QByteArray>{"/news2009.ini"})) << c.day;
            EXPECT_EQ(seen.Day, 28);
            EXPECT_EQ(seen.Month, 2);
            EXPECT_FALSE(w.rich->isVisibleTo(w->HelpTabSheet));
        }
    }
}

TEST(InternetTask, TheBalloonTellsANewsletterFromANewVersion)
{
    struct Case {
        const char *build;
        const char *title;
    };
    const Case cases[] = {{"1", "Velmiro Newsletter (5/3/2009) ready for viewing!"},
                          {"2", "Velmiro v1.00 (5/3/2009) ready for download!"}};
    for (const Case &c : cases) {
        InternetWindow w;
        w->AutoDetectNews = true;
        w->TrayAvailable = true;
        w.server.files["/news2009.ini"] = newsFile("5", "3", "2009", "1.00", c.build);
        w.server.files["/news2009.rtf"] = "{\\rtf1 News.}";
        w.runTask();
        EXPECT_EQ(w->NewsBalloonTitleShown, c.title);
        EXPECT_TRUE(w->NewsIconShown());
    }
}

TEST(InternetTask, AFailedNewsDownloadShowsTheFirewallText)
{
    InternetWindow w;  // the server has no files
    w.runTask();
    EXPECT_EQ(w.help526->Caption(),
              ">> N.B. Firewall blocking Internet access or modem in Standby mode. Please investigate! <<");
    EXPECT_EQ(w.seen().Day, 28);
}

TEST(InternetTask, AReplyThatIsNotTheNewsFileLeavesTheStoredOneAlone)
{
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    struct Case {
        const char *name;
        QByteArray reply;
    };
    const Case cases[] = {
        {"random bytes", noise},
        {"an error page", "<html><body>Service unavailable</body></html>"},
        {"an empty reply", ""},
        {"a news file without [News]", "[Web]\r\nNasa=http://www.nasa.gov/\r\n[Latest]\r\nVersion=1.00\r\n"},
    };
    for (const Case &c : cases) {
        InternetWindow w;
        const QByteArray before = testsupport::FileBytes(w->AppPath("news2009.ini"));
        ASSERT_FALSE(before.isEmpty());
        w.server.files["/news2009.ini"] = c.reply;
        w.server.files["/news2009.rtf"] = "{\\rtf1 News.}";
        w.runTask();
        EXPECT_EQ(testsupport::FileBytes(w->AppPath("news2009.ini")), before) << c.name;
        EXPECT_EQ(w.server.requests, (QList<QByteArray>{"/news2009.ini"})) << c.name;
        EXPECT_EQ(w.seen().Day, 28) << c.name;
        EXPECT_FALSE(QFile::exists(w->AppPath("news2009.download"))) << c.name;
    }
}

// The record of the news last shown, damaged each way but empty (an empty record is news never
// seen): each look for news tells it once, naming it with its true reason and a step, takes no
// news and leaves the file as it is; with the step taken, the next look says nothing of it and
// takes the news.
TEST(InternetTask, ADamagedRecordOfTheNewsSeenIsToldWithItsReasonAndAStepThatMendsIt)
{
    QByteArray junk(3072, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919 + 13) % 251);
    struct Case {
        const char *name;
        const char *reason;
    };
    const Case cases[] = {{"junk", "not settings"},
                          {"a folder", "folder stands where"},
                          {"far too large", "is larger than"},
                          {"unreadable", "Permission denied"},
                          {"a link", "is a link"}};
    for (const Case &c : cases) {
        const std::string name = c.name;
        InternetWindow w;
        w.server.files["/news2009.ini"] = newsFile("5", "3", "2009", "1.00", "1");
        w.server.files["/news2009.rtf"] = "{\\rtf1 News.}";
        const QString path = w->AppPath("OLDNEWS9.INI");
        QTemporaryDir outside;
        const QString elsewhere = outside.filePath("OLDNEWS9.INI");
        if (name == "junk")
            testsupport::WriteFileBytes(path, junk);
        else if (name == "a folder")
            ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path + "/inside"));
        else if (name == "far too large")
            ASSERT_TRUE(QFile(path).resize(100 * 1024 * 1024));
        else if (name == "unreadable")
            ASSERT_TRUE(testsupport::MakeUnreadable(path));
        else
            ASSERT_TRUE(QFile::rename(path, elsewhere) && QFile::link(elsewhere, path));
        const QByteArray before = name == "a folder" || name == "a link" ? QByteArray() : testsupport::FileBytes(path);
        QStringList told;
        {
            const testsupport::ScopedNoFileOverride asAUser;
            w.runTask();
            for (const testsupport::ShownMessage &m : w.f.fake->dialogs->shown)
                told << m.text;
            w.f.fake->dialogs->shown.clear();
        }
        told = told.filter(QDir::toNativeSeparators(path));
        ASSERT_EQ(told.size(), 1) << name << ": told " << told.size() << " times: " << told.join("\n").toStdString();
        const QString &message = told.first();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << message.toStdString();
        EXPECT_FALSE(w.rich->isVisibleTo(w->HelpTabSheet)) << name << ": no news is taken";
        if (name == "a folder") {
            EXPECT_TRUE(QFileInfo(path).isDir());
        } else if (name == "a link") {
            EXPECT_TRUE(QFileInfo(path).isSymLink());
        } else if (name != "unreadable") {
            EXPECT_EQ(testsupport::FileBytes(path), before) << name << ": left as it is";
        }

        // The step as the user takes it: a link is removed, as its notice says.
        const QStringList commands = testsupport::StepCommands(message);
        if (name == "a link") {
            EXPECT_TRUE(message.contains("remove the link")) << message.toStdString();
            if (commands.filter(QRegularExpression(QStringLiteral("^rm "))).isEmpty()) {
                ASSERT_TRUE(QFile::remove(path));
            }
        } else {
            ASSERT_FALSE(commands.isEmpty()) << name << ": no step: " << message.toStdString();
        }
        for (const QString &command : commands)
            ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
        // The next look for news, as the next start makes it.
        w->InternetReached = 0;
        {
            const testsupport::ScopedNoFileOverride asAUser;
            w.passAt(when(2009, 3, 5, 9, 2, 45));
            testsupport::waitFor([&w] { return !w->InternetTaskRunning(); }, 10000);
        }
        QStringList after;
        for (const testsupport::ShownMessage &m : w.f.fake->dialogs->shown)
            after << m.text;
        EXPECT_TRUE(after.filter(QDir::toNativeSeparators(path)).isEmpty())
            << name << ": " << after.join("\n").toStdString();
        EXPECT_EQ(w.seen().Day, 5) << name << ": the news is taken";
    }
}

TEST(InternetTask, ThePcClockIsSynchronisedOnlyWhenAskedFor)
{
    for (bool synchronise : {false, true}) {
        InternetWindow w;
        w->SynchroniseClock = synchronise;
        w.server.files["/news2009.ini"] = newsFile("1", "1", "2009", "1.00", "1");
        w.runTask();
        EXPECT_EQ(w.help19->Caption(), synchronise ? "PC Clock Synchronized: Not known!" : "") << synchronise;
        EXPECT_EQ(w->AtomicFormPending, synchronise ? 0 : 1);
        EXPECT_EQ(w->TimerSyncDone, 1);
    }
}

TEST(InternetTask, WithoutANewsServerTheNewsStepIsSkippedQuietly)
{
    InternetWindow w;
    w.setServer("");
    w->SynchroniseClock = true;
    w.runTask();
    EXPECT_EQ(w->InternetReached, 1);
    EXPECT_TRUE(w.server.requests.isEmpty());
    EXPECT_TRUE(w.help526->Caption().isEmpty());
    EXPECT_EQ(w.help19->Caption(), "PC Clock Synchronized: Not known!");
}

TEST(InternetTask, OneRunAtATimeAndTheWindowKeepsResponding)
{
    InternetWindow w;
    w->SynchroniseClock = true;
    w.server.delayMs = 600;
    w.server.files["/news2009.ini"] = newsFile("1", "1", "2009", "1.00", "1");
    w.passAt(when(2009, 3, 5, 9, 59, 45));
    w.passAt(when(2009, 3, 5, 10, 0, 45));  // starts the run; the server holds its answer back
    EXPECT_TRUE(w->InternetTaskRunning());
    bool timerRan = false;
    QTimer::singleShot(50, [&timerRan] { timerRan = true; });
    testsupport::waitFor([&timerRan] { return timerRan; }, 2000);
    EXPECT_TRUE(timerRan);  // events run while the download waits
    EXPECT_TRUE(w->InternetTaskRunning());
    w.passAt(when(2009, 3, 5, 15, 0, 45));  // falls due while the run still waits
    testsupport::waitFor([&w] { return !w->InternetTaskRunning(); }, 10000);
    testsupport::waitFor([] { return false; }, 100);
    EXPECT_EQ(w.server.requests.size(), 1);
}

// ---- The news text in the viewer ------------------------------------------------------------

TEST(NewsText, FormatsReachTheDocument)
{
    testsupport::ensureQtApp();
    QTextDocument doc;
    doc.setPlainText("old text");
    app::LoadRtfIntoDocument(doc, "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\qc\\b\\fs28 Title\\par"
                                  "\\pard Plain {\\i italic} {\\cf1\\ul red}\\par}");
    ASSERT_EQ(doc.blockCount(), 2);
    const QTextBlock title = doc.firstBlock();
    EXPECT_EQ(title.text(), "Title");
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat titleFormat = title.begin().fragment().charFormat();
    EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(titleFormat.fontPointSize(), 14.0);
    const QTextBlock body = title.next();
    EXPECT_EQ(body.text(), "Plain italic red");
    bool italic = false, red = false;
    for (auto it = body.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (frag.text() == "italic")
            italic = frag.charFormat().fontItalic();
        if (frag.text() == "red")
            red = frag.charFormat().fontUnderline() && frag.charFormat().foreground().color() == QColor(255, 0, 0);
    }
    EXPECT_TRUE(italic);
    EXPECT_TRUE(red);
}
