// The desk clock's look in every mode, expanded and compact, with the longest weekday and month
// names (a Wednesday in September), with each weekday and at every font size of the time, on a
// wide and a narrow screen: every text whole and a pixel clear of the borderless window's edge,
// the window inside the screen wherever its position code puts it, and each arrow a picture the
// pointer reaches whole.
#include "look_check.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
#include "worldtime/core/desk_clock.h"
#include "worldtime/desk_clock_form.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

using namespace looktest;

namespace {

// A screen the clock is shown on: the whole screen and the work area beside the desktop's panel.
struct Screen {
    const char *name;
    QRect whole, work;
};

const Screen kScreens[] = {
    {"Wide", QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000)},
    {"Narrow", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)},
    // A 26-pixel panel at the foot: the compact strips of "Small" and "Date/Time" are 24 high.
    {"NarrowWithPanel", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 742)},
};

const char *modeName(int mode)
{
    static const char *const names[] = {"Small", "Medium", "Large", "DateTime", "TwoClocks", "EightClocks"};
    return names[mode];
}

// The program started on the screen given, at a time of the day given.
struct ClockProgram : Program {
    ClockProgram(const Screen &screen, const QDateTime &now)
        : Program(-1, Texts::Ordinary, 0, [&screen, &now](Program &p) {
              p.f.fake->screen->screen = screen.whole;
              p.f.fake->screen->work = screen.work;
              p.f.fake->clock->current = now;
          })
    {}
    TForm6 &clock() { return *form().Form6; }

    // The clock opened in a mode, expanded or compact, after its first tick.
    TForm6 &show(int mode, bool compact)
    {
        TForm1 &f = form();
        f.Image3Click(nullptr);
        ui::userToggle(f.Form6->ModeButton(mode));
        if (compact)
            ui::userClick(f.Form6->Button4);  // "Minimize"
        f.Form6->Timer1Timer(nullptr);
        QApplication::processEvents();
        return *f.Form6;
    }
};

// The window lies wholly on the screen.
void expectOnTheScreen(TForm6 &clock, const Screen &screen, const std::string &how)
{
    const QRect at = clock.geometry();
    EXPECT_TRUE(screen.whole.contains(at))
        << how << ": the clock lies at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height()
        << " on a screen of " << screen.whole.width() << "x" << screen.whole.height();
}

// An arrow shown is a picture the pointer reaches whole: each of its pixels lies inside the
// window and a press there reaches the arrow, not what lies over or beside it.
void expectClickable(TForm6 &clock, ui::TImage *arrow, const std::string &how)
{
    if (!arrow->isVisibleTo(&clock))
        return;
    const QRect r(arrow->mapTo(&clock, QPoint(0, 0)), arrow->size());
    int reached = 0, missed = 0;
    std::string firstMissed;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QWidget *under = clock.rect().contains(x, y) ? clock.childAt(x, y) : nullptr;
            if (under == arrow) {
                ++reached;
            } else if (++missed == 1) {
                std::ostringstream s;
                s << x << "," << y << " (" << (under ? nameOf(under) : std::string("outside the window")) << ")";
                firstMissed = s.str();
            }
        }
    }
    EXPECT_GE(r.width(), 10) << how << ": " << nameOf(arrow);
    EXPECT_GE(r.height(), 10) << how << ": " << nameOf(arrow);
    EXPECT_EQ(missed, 0) << how << ": of the " << r.width() << "x" << r.height() << " arrow " << nameOf(arrow) << ", "
                         << missed << " pixels do not reach it, first at " << firstMissed;
}

// The compact strip's expand arrow takes the strip below it to the foot, and in the strips of
// world clocks, where nothing else stands at the strip's end, the whole height: a press a few
// pixels off the small picture expands the clock rather than starting a move of the window.
void expectArrowToTheFoot(TForm6 &clock, const std::string &how)
{
    ui::TImage *arrow = clock.Image1;
    const QRect r(arrow->mapTo(&clock, QPoint(0, 0)), arrow->size());
    const bool clocks = clock.ClockPanels[1]->isVisibleTo(&clock);
    for (int y = clocks ? 0 : r.top(); y < clock.height(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (clock.childAt(x, y) != arrow) {
                ADD_FAILURE() << how << ": a press at " << x << "," << y << " of the " << clock.width() << "x"
                              << clock.height() << " strip reaches "
                              << (clock.childAt(x, y) ? nameOf(clock.childAt(x, y)) : std::string("the window"))
                              << ", not the expand arrow at " << r.x() << "," << r.y() << " " << r.width() << "x"
                              << r.height();
                return;
            }
}

class DeskClockModes : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Every mode on Wednesday 30 September 2026, at a two-digit hour, in either hour format.
TEST_P(DeskClockModes, ShowEveryTextWholeInsideTheScreen)
{
    const auto [screenIndex, mode] = GetParam();
    const Screen &screen = kScreens[screenIndex];
    ClockProgram p(screen, QDateTime(QDate(2026, 9, 30), QTime(11, 58, 58), Qt::UTC));
    for (bool hour24 : {false, true}) {
        p.form().Use24HourClock = hour24;
        for (bool compact : {false, true}) {
            TForm6 &clock = p.show(mode, compact);
            const std::string how =
                std::string(modeName(mode)) + (compact ? " compact" : " expanded") + (hour24 ? ", 24 h" : ", 12 h");
            if (mode == worldtime::dcDateTime) {
                ASSERT_EQ(clock.Label3->Caption(), QStringLiteral("Wednesday, 30 September 2026")) << how;
            }
            report(lookAt(&clock, &clock, std::string("DeskClock ") + screen.name, how));
            expectOnTheScreen(clock, screen, how);
            expectClickable(clock, clock.Image1, how);
            expectClickable(clock, clock.Image2, how);
            if (compact)
                expectArrowToTheFoot(clock, how);
            if (!compact)
                continue;
            // Every place a position button puts the strip, and the remembered one.
            clock.Settings.PosX = screen.whole.width() / 3;
            clock.Settings.PosY = screen.whole.height() / 3;
            for (int code = 0; code < 7; ++code) {
                ui::userClick(clock.Image1);  // expand
                ui::userClick(clock.PositionButtons[std::size_t(code)]);
                ui::userClick(clock.Button4);
                ASSERT_EQ(clock.Settings.PositionCode, code);
                expectOnTheScreen(clock, screen, how + ", position " + std::to_string(code));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreensAndModes, DeskClockModes,
                         ::testing::Combine(::testing::Range(0, int(std::size(kScreens))),
                                            ::testing::Range(int(worldtime::dcSmall),
                                                             int(worldtime::dcEightClocks) + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(kScreens[std::get<0>(info.param)].name) +
                                    modeName(std::get<1>(info.param));
                         });

// Every font size the size box offers, stepped through with its arrows, in every mode, expanded
// and compact, in either hour format, with the longest names and a time of wide digits: every
// text whole and clear of the others (the clock grows with its time where the time needs more
// room than its layout gives), inside the screen.
class DeskClockSizes : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DeskClockSizes, ShowEveryTextWholeAtEverySizeTheBoxOffers)
{
    const auto [screenIndex, mode] = GetParam();
    const Screen &screen = kScreens[screenIndex];
    ClockProgram p(screen, QDateTime(QDate(2026, 9, 30), QTime(22, 48, 58), Qt::UTC));
    TForm6 &clock = p.show(mode, false);
    while (clock.UpDown2->Position() > clock.UpDown2->Min())
        ui::userUpDown(clock.UpDown2, ui::btPrev);
    ASSERT_GE(clock.UpDown2->Max(), clock.UpDown2->Min());
    for (int size = clock.UpDown2->Min();; ++size) {
        ASSERT_EQ(clock.MaskEdit2->Text(), QString::number(size));
        for (bool hour24 : {false, true}) {
            p.form().Use24HourClock = hour24;
            // Expanded; expanded after another mode was chosen and this one again (the mode's own
            // layout); compact.
            for (int state = 0; state < 3; ++state) {
                const bool compact = state == 2;
                p.show(mode, compact);
                if (state == 1) {
                    ui::userToggle(
                        clock.ModeButton(mode == worldtime::dcSmall ? worldtime::dcLarge : worldtime::dcSmall));
                    ui::userToggle(clock.ModeButton(mode));
                    clock.Timer1Timer(nullptr);
                }
                const std::string how = std::string(modeName(mode)) + " at " + std::to_string(size) +
                                        (compact      ? " compact"
                                         : state == 1 ? " expanded, the mode chosen again"
                                                      : " expanded") +
                                        (hour24 ? ", 24 h" : ", 12 h");
                report(lookAt(&clock, &clock, std::string("DeskClock ") + screen.name, how));
                expectOnTheScreen(clock, screen, how);
                expectClickable(clock, clock.Image1, how);
                if (compact)
                    expectArrowToTheFoot(clock, how);
            }
        }
        if (size == clock.UpDown2->Max())
            break;
        p.show(mode, false);
        ui::userUpDown(clock.UpDown2, ui::btNext);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreensAndModes, DeskClockSizes,
                         ::testing::Combine(::testing::Values(0, 2),
                                            ::testing::Range(int(worldtime::dcSmall),
                                                             int(worldtime::dcEightClocks) + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(kScreens[std::get<0>(info.param)].name) +
                                    modeName(std::get<1>(info.param));
                         });

// The weekday on each day of a week, in each size with a weekday, expanded and compact: every
// text whole inside the clock.
TEST(DeskClockLook, EveryWeekdayInEverySizeShowsWhole)
{
    for (const Screen &screen : {kScreens[0], kScreens[2]}) {
        ClockProgram p(screen, QDateTime(QDate(2026, 3, 29), QTime(10, 30, 0)));
        for (int day = 0; day < 7; ++day) {
            // Sunday 29 March 2026 to Saturday 4 April.
            p.f.fake->clock->current = QDateTime(QDate(2026, 3, 29).addDays(day), QTime(10, 30, 0));
            for (int mode : {worldtime::dcSmall, worldtime::dcMedium, worldtime::dcLarge}) {
                for (bool compact : {false, true}) {
                    TForm6 &clock = p.show(mode, compact);
                    const std::string how = std::string(modeName(mode)) + (compact ? " compact" : " expanded");
                    report(lookAt(&clock, &clock,
                                  std::string("DeskClock ") + screen.name + " " +
                                      clock.Label22->Caption().trimmed().toStdString(),
                                  how));
                }
            }
        }
    }
}

}  // namespace
