// The one-second tick: TForm1.Timer1Timer and its steps, in their order and cadences.
#include "app/form1.h"

#include "app/core/tick_rules.h"
#include "app/system_helpers.h"
#include "astronomy/lunar_dx/lunar_dx.h"
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "calendar/core/month_grid.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/menus.h"
#include "ui/timer.h"
#include "worldtime/core/favourites.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

void setShown(QWidget *w, bool on)
{
    if (w)
        w->setVisible(on);
}

// The program's day of the week: 0 Monday .. 6 Sunday, from the run-time's 1 Sunday .. 7
// Saturday.
int weekdayOf(const QDate &d) { return calendar::WeekdayFromDayOfWeek(d.dayOfWeek() % 7 + 1); }

}  // namespace

// The entries of the tray menu and the main menu that the screen height decides on, by the
// names the rules give them.
std::vector<std::pair<QString, AppModule::MenuEntry>> AppModule::ScreenMenuEntries() const
{
    const std::pair<const char *, MenuEntry> entries[] = {{"HibernateComputer1", &TForm1::HibernateComputer1},
                                                          {"SystemRestore1", &TForm1::SystemRestore1},
                                                          {"Backup1", &TForm1::Backup1},
                                                          {"Wordpad1", &TForm1::Wordpad1},
                                                          {"Wordpad2", &TForm1::Wordpad2},
                                                          {"Solitaire1", &TForm1::Solitaire1},
                                                          {"Solitaire2", &TForm1::Solitaire2},
                                                          {"DiskCleanup1", &TForm1::DiskCleanup1},
                                                          {"DiskCleanup2", &TForm1::DiskCleanup2},
                                                          {"InternetProperties1", &TForm1::InternetProperties1},
                                                          {"Test1", &TForm1::Test1},
                                                          {"PhoneDialer1", &TForm1::PhoneDialer1},
                                                          {"PhoneDialer2", &TForm1::PhoneDialer2},
                                                          {"SecuritySettings1", &TForm1::SecuritySettings1},
                                                          {"MicrosoftConfiguration1", &TForm1::MicrosoftConfiguration1},
                                                          {"Scandisk1", &TForm1::Scandisk1},
                                                          {"ScanDisk2", &TForm1::ScanDisk2},
                                                          {"MSConfig321", &TForm1::MSConfig321},
                                                          {"MicrosoftConfig321", &TForm1::MicrosoftConfig321},
                                                          {"FreeCell1", &TForm1::FreeCell1},
                                                          {"FreCell1", &TForm1::FreCell1},
                                                          {"RunProgram1", &TForm1::RunProgram1},
                                                          {"RunProgram2", &TForm1::RunProgram2}};
    std::vector<std::pair<QString, MenuEntry>> out;
    for (const auto &[name, entry] : entries)
        out.emplace_back(QLatin1String(name), entry);
    return out;
}

// ---- The timer ------------------------------------------------------------------------------

void AppModule::ScheduleNextTick()
{
    const int ms = form().Platform().clock->now().time().msec();
    Timer1->setInterval(app::NextTickDelayMs(ms));
    Timer1->setEnabled(Terminating == 0);
}

void AppModule::Timer1Fired()
{
    // The timer runs from the window's making, and a box the start shows runs it in its own
    // loop; the pass reads what the start sets up before its first tick (step 52), the chosen
    // event scheme's file last of all (step 51): until the start has named it, there is no pass.
    if (form().EventSchemeFile.isEmpty()) {
        ScheduleNextTick();
        return;
    }
    // A timer may fire a little before the full second it was armed for; that wake only
    // re-arms, so no second is served twice (and no hour chimes twice).
    const qint64 second = app::WholeSecondOf(form().Platform().clock->now());
    if (second != lastTimerSecond_) {
        lastTimerSecond_ = second;
        Timer1Timer(Timer1);
    }
    ScheduleNextTick();
}

// ---- The pass -------------------------------------------------------------------------------

void AppModule::Timer1Timer(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();

    // 1. Screen and menus.
    AdaptMenusToScreen();
    // 2. The astronomy library is linked into the program: there is nothing to look up.
    // 3. The calendar's date.
    if (f.DateTimePicker1) {
        const QDate shown = f.DateTimePicker1->Date();
        f.CalYear = shown.year();
        f.CalMonth = shown.month();
        f.CalDay = shown.day();
    }
    // 4. The clock, read once for the pass. Every place's clock runs on universal time. A
    // place whose own date has crossed into another year since the last pass (the change of
    // day, a clock jump, a wake from sleep) gets that year's daylight-saving window before
    // anything reads it. The pass then runs on the home's clock, whatever zone the computer
    // is set to: today, the labels, the chime, the astronomy and the alarms are the home's.
    const QDateTime utc = p.clock->utcNow();
    worldtime::RefreshDstWindows(utc, f.HomeDstMode, f.Home, f.Favourites);
    const QDateTime now = f.HomeTimeOf(utc);
    const QDate today = now.date();
    const QTime time = now.time();
    TodayYear = today.year();
    TodayMonth = today.month();
    TodayDay = today.day();
    const QDateTime previous = PrevTickTime;  // set by the start-up, then by every pass
    // 5. A clock jump: midnight, two minutes or more, or a clock set by hand or by daylight
    // saving.
    if (app::IsTimeJump(time.hour(), time.minute(), previous.time().hour(), previous.time().minute())) {
        f.PrefGridPending = 1;
        f.RightButtonCal(nullptr);
        NeedsFullRefresh = true;
        f.RedrawSundialGlobe();
    }
    // 6. The internet task.
    RunInternetTask(time.hour(), time.minute(), time.second());
    // 7. The change of day.
    if (previous.date() != today)
        ChangeOfDay();
    // 8. Daylight saving now, at the home place's own clock.
    f.Home.DstInForceNow = worldtime::HomeDstInForceAt(utc, f.HomeDstMode, f.Home) ? 1 : 0;
    setShown(f.DSTClockImage, f.Home.DstInForceNow == 1);
    setShown(f.DSTClockImage2.ifBuilt(), f.Home.DstInForceNow == 1);
    // 9. The date and time labels.
    DateAndTimeLabels();

    app::TickMoment tick;
    tick.Year = TodayYear;
    tick.Month = TodayMonth;
    tick.Day = TodayDay;
    tick.Hour = time.hour();
    tick.Minute = time.minute();
    tick.Second = time.second();
    tick.Millisecond = time.msec();
    tick.OnceAMinute = app::IsOnceAMinute(time.second(), NeedsFullRefresh);
    tick.TextWithoutSeconds = app::FormatClockText(now, app::LongDateAtTimePattern(Use24HourClock, true, false));

    // 10. The system line of the About page, ending at x = 565.
    if (tick.OnceAMinute) {
        const QString text = p.system->systemName() +
                             (app::IsWindows64Bit(p) ? QStringLiteral(" (64 bit)") : QStringLiteral(" (32 bit)")) +
                             QLatin1Char(' ') + f.FormatUptimeText();
        f.WhenPageBuilt(pgAbout, &f.About348, [&f, text] { f.ShowAboutLineEndingAt565(f.About348, text, 0); });
    }
    // 11. The day of the year.
    const int dayOfYear = calendar::DayOfYear(TodayDay, TodayMonth, TodayYear);
    const int daysLeft = calendar::DaysLeftInYear(dayOfYear, TodayYear);
    setShown(f.LeapImage, calendar::IsLeapYear(TodayYear));
    f.SetPageLine(&TForm1::Label447, app::FormatClockText(now, app::ShortDateAtTimePattern(Use24HourClock)) +
                                         QStringLiteral(", Day: %1-%2").arg(dayOfYear).arg(daysLeft));
    // 12. The Julian date of now.
    lunar_dx::GregToJul(TodayMonth, TodayYear, tick.JulianDate,
                        TodayDay + (time.hour() + time.minute() / 60.0 + time.second() / 3600.0) / 24.0);
    tick.JulianDateText = app::JulianDateText(tick.JulianDate);
    if (tick.OnceAMinute)
        f.SetPageLine(&TForm1::AstroLabel5, QStringLiteral("Julian Date: ") + tick.JulianDateText);
    // 13. The weekday.
    tick.Weekday = weekdayOf(today);
    // 14. The hourly chime, at minute 0 and second 0 only.
    if (app::IsFullHour(time.minute(), time.second()))
        PlayChime(ChimeSound);
    // 15. The Sundial globe's full redraw every 40 ticks.
    if (--GlobeRedrawCountdown <= 0) {
        GlobeRedrawCountdown = 40;
        f.RedrawSundialGlobe();
    }
    // 16. Real-time astronomy, first part: the Sun's rise, transit and set.
    f.UpdateRealTimeAstronomy(1, tick);
    // 17. The screen-saver marks follow changes made outside the program. A start's passes
    // leave the question until its window is on the screen (RunWorkAfterFirstPaint), or until
    // the start's messages are up, which wait for that: the passes that run while a prompt
    // waits for the user ask at once, and the tray icon shows the time of day from then on.
    if (tick.OnceAMinute || (screenSaverCheckDue_ && startMessagesUp_)) {
        if (afterPaintPending_ && !startMessagesUp_) {
            screenSaverCheckDue_ = true;
        } else {
            screenSaverCheckDue_ = false;
            FollowScreenSaverState();
        }
    }
    // 18. Real-time astronomy, second part: the Sun now, the Moon's rise and set, the planets.
    f.UpdateRealTimeAstronomy(2, tick);
    if (tick.OnceAMinute)
        RunForPages(PageWork::Planets, {pgPlanets}, NeedsFullRefresh, [&f](bool full) { f.PlanetsOnceAMinute(full); });
    // 19. The world clocks.
    if (tick.OnceAMinute) {
        for (const FormMember<ui::TLabel> &line :
             std::initializer_list<FormMember<ui::TLabel>>{&TForm1::EventLabel193, &TForm1::MoonLabel196})
            f.SetPageLine(line, tick.TextWithoutSeconds);
        f.UpdateWorldClocksWhereShown();
    }
    // 20. Real-time astronomy, third part: the Moon now, distances, perigee and eclipses.
    f.UpdateRealTimeAstronomy(3, tick);
    // 21. Today's statistics.
    if (tick.OnceAMinute)
        TodayLabelsOnceAMinute(tick);
    // 22. Real-time astronomy, fourth part: the month's phases, the Moon's age, lunar eclipses.
    f.UpdateRealTimeAstronomy(4, tick);
    // 23. Night, day or twilight, and the tray icon. The request for a full pass is served.
    const double t = (time.hour() + time.minute() / 60.0) / 24.0;
    NightDayState =
        app::NightDayStateAt(t, TwilightStartTimeOfDay, TwilightEndTimeOfDay, SunriseTimeOfDay, SunsetTimeOfDay);
    NeedsFullRefresh = false;
    // The icon waits for the screen saver's state when it is still to be asked, or to be told.
    RefreshTrayIcon(screenSaverCheckDue_ || screenSaverAsked_
                        ? TrayIconName
                        : app::TrayIconResource(NightDayState, ScreenSaverEnabled != 0, NightDayIcon));
    // 24. The clock at the end of the pass.
    PrevTickTime = f.HomeNow();
    // 25. The alarm clocks.
    f.CheckAlarmClocks();
    // 26. The caption clock.
    if (CaptionClockOn)
        f.setWindowTitle(app::CaptionClockText(f.HomeNow(), f.GetFreeMemoryText()));
}

void AppModule::FollowScreenSaverState()
{
    if (screenSaverAsked_)
        return;
    screenSaverAsked_ = true;
    const auto returned = std::make_shared<bool>(false);
    form().AskScreenSaverActive([this, returned](bool active) {
        screenSaverAsked_ = false;
        const bool marked = MenuEntryChecked(&TForm1::PreventScreenSaver1);
        if (active == marked) {
            ScreenSaverEnabled = active ? 1 : 0;
            for (MenuEntry entry : {&TForm1::PreventScreenSaver1, &TForm1::PreventScreenSaver2})
                SetMenuEntryChecked(entry, !active);
        }
        // The tray icon, which the passes left as it was meanwhile, shows the state told.
        if (*returned)
            RefreshTrayIcon(app::TrayIconResource(NightDayState, ScreenSaverEnabled != 0, NightDayIcon));
    });
    *returned = true;
}

void AppModule::AdaptMenusToScreen()
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const QRect screen = p.screen->geometry();
    IconScreenWidth = screen.width();
    IconScreenHeight = screen.height();
    UpdateTopTaskbarOffset();
    const auto entries = ScreenMenuEntries();
    for (const app::MenuVisibility &m : app::MenusForScreen(screen.height(), app::GetOSVersionCode(p)))
        for (const auto &[name, entry] : entries)
            if (name == m.Name)
                SetMenuEntryVisible(entry, m.Visible);
}

void AppModule::DateAndTimeLabels()
{
    // Each label reads the clock again when it is written: a page off screen gets its lines when
    // it comes back, from the clock read then, and costs no formatting every second before.
    RunForPages(PageWork::CalendarClockLine, {pgCalendar}, false, [this](bool) {
        TForm1 &f = form();
        ui::SetCaption(f.Label489,
                       app::FormatClockText(f.HomeNow(), app::LongDateAtTimePattern(Use24HourClock, true, true)));
    });
    RunForPages(PageWork::OptionsDateLine, {pgOptions}, false, [this](bool) {
        TForm1 &f = form();
        ui::SetCaption(f.Label70.ifBuilt(), app::FormatClockText(f.HomeNow(), QStringLiteral("dddd, d mmmm yyyy ")));
    });
    RunForPages(PageWork::SundialClockLines, {pgSundial}, false, [this](bool) {
        TForm1 &f = form();
        const QDateTime now = f.HomeNow();
        if (!f.ShowCursorPosition && !(f.ToolButton50 && f.ToolButton50->Down()))
            ui::SetCaption(f.Label488.ifBuilt(),
                           app::FormatClockText(now, app::LongDateAtTimePattern(Use24HourClock, true, true)));
        ui::SetCaption(f.Datetime77.ifBuilt(),
                       app::FormatClockText(now, app::LongDateAtTimePattern(Use24HourClock, false, true)));
    });
}

void AppModule::ChangeOfDay()
{
    TForm1 &f = form();
    f.RedrawSundialGlobe();
    const QDateTime again = f.HomeNow();
    TodayYear = again.date().year();
    TodayMonth = again.date().month();
    TodayDay = again.date().day();
    // The diaries work in every year: a side panel on a diary stays there.
    // The favourites' daylight-saving flags for the new day, all in the home place's mode.
    worldtime::RefreshDstFlags(f.Platform().clock->utcNow(), f.HomeDstMode, f.Home, f.Favourites);
    f.RightButtonCal(nullptr);
    NeedsFullRefresh = true;
    f.ResortEvents();
    f.EventDisplay2(/*ReRead=*/false, /*DayLines=*/false, /*ListRows=*/true);
}

void AppModule::TodayLabelsOnceAMinute(const app::TickMoment &tick)
{
    TForm1 &f = form();
    const calendar::MonthLayoutInfo layout = calendar::MonthLayout(tick.Month, tick.Year, WeekStartsSunday);
    const int cell = calendar::CellOfDay(layout.FirstWeekday, tick.Day, WeekStartsSunday);
    const int week = layout.Weeks[(cell - 1) / 7 + 1];
    const int dayOfYear = calendar::DayOfYear(tick.Day, tick.Month, tick.Year);
    QString sign;
    calendar::StarSignOfDay(tick.Year, dayOfYear, sign);
    const QString text =
        app::TodayStatisticsText(week, dayOfYear, calendar::DaysLeftInYear(dayOfYear, tick.Year), sign);
    ui::SetCaption(f.Label490, text);
    for (const FormMember<ui::TLabel> &line : std::initializer_list<FormMember<ui::TLabel>>{
             &TForm1::AstroLabel20, &TForm1::EventLabel194, &TForm1::MoonLabel197})
        f.SetPageLine(line, text);
}
