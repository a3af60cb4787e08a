// The desk clock dragged on a real desktop (Xvfb and openbox, started by this test) by every part
// of it a user may take hold of, in every mode, expanded and compact: the time, the date, a
// world clock, the background and the settings panel, with the left button (which hands the
// move to the window manager) and with the middle one (which the clock follows itself). With the
// saved-position button down it comes back where it was dragged to after "Save" and Minimize,
// and after a new start of the program over the same folder. A right click on the time opens
// the colour dialog; once it is closed the clock's position readout stays still under the
// mouse. The user acts through the X server. Skipped only where Xvfb or openbox is not
// installed (scripts/setup installs both).
#include "support/desktop_user.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/user_actions.h"
#include "worldtime/core/desk_clock.h"
#include "worldtime/desk_clock_form.h"

#include <QApplication>
#include <QColorDialog>
#include <QMoveEvent>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

using testsupport::onWindowThread;
using testsupport::XUser;
using testsupport::XWindowId;

namespace {

// The place the compact clock starts at, clear of the main window; the strip of eight clocks,
// too long for that, under it.
const QPoint kStart(700, 100), kLongStripStart(360, 680);
QPoint startOf(int mode) { return mode == worldtime::dcEightClocks ? kLongStripStart : kStart; }
// Where the drags take the clock, in turn: on the screen whatever the clock's size, away from
// its edges (where the window manager holds a window back).
const QPoint kTargets[] = {QPoint(150, 400), QPoint(330, 480)};

struct Place {
    QPoint onScreen;   // where the X server shows the clock
    QPoint inProgram;  // where the program has it
    QPoint remembered;
    QString readout;
};

Place placeOf(XUser &x, TForm6 *clock)
{
    Place p;
    p.onScreen = x.screenRect(onWindowThread([clock] { return testsupport::xWindow(clock); })).topLeft();
    onWindowThread([&] {
        p.inProgram = clock->pos();
        p.remembered = QPoint(clock->Settings.PosX, clock->Settings.PosY);
        p.readout = clock->Label2->Caption();
    });
    return p;
}

std::string text(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

// Waits until the window shows on the screen where and as large as the program has it: a window
// the program has just moved or resized (the clock expanded beside the main window, say) may get
// there only after the program has come back to its events, and a click aimed before that
// misses what it was aimed at.
void settled(XUser &x, QWidget *window)
{
    const XWindowId id = onWindowThread([window] { return testsupport::xWindow(window); });
    EXPECT_TRUE(XUser::waitFor(
        [&] {
            onWindowThread(testsupport::sendToolkitRequests);
            x.windowManagerCaughtUp();
            return x.screenRect(id) == onWindowThread([window] { return window->geometry(); });
        },
        15000))
        << "the window is not where the program has it";
}

// The controls of the program that took the presses and releases of the mouse while it is
// watched.
struct PressTakers : QObject {
    QStringList names;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
             event->type() == QEvent::MouseButtonDblClick) &&
            event->spontaneous())
            names << watched->objectName() + QLatin1Char('/') + QLatin1String(watched->metaObject()->className());
        return false;
    }
};

// The user clicks a control of the clock through the X server and waits until the program has
// taken the click and the window manager has done what it leads to. The user clicks what shows:
// the clock's places overlap the main window, and the clock is the window a click there reaches
// only while it is stacked above it (kept on top, or raised by the last press on it).
void clickOn(XUser &x, QWidget *control, unsigned button = 1)
{
    settled(x, control->window());
    const testsupport::Spot at = testsupport::spotOf(control);
    const QPoint spot = x.toScreen(at.window, at.at);
    const XWindowId frame = x.frameOf(at.window);
    EXPECT_TRUE(XUser::waitFor([&] { return x.topLevelAt(spot) == frame; }, 15000))
        << "another window covers " << control->objectName().toStdString() << " at " << spot.x() << "," << spot.y()
        << ": " << x.title(x.topLevelAt(spot)).toStdString() << " (X window " << x.topLevelAt(spot) << ")";
    // (A filter of the program's events lives on the program's thread.)
    auto *takers = onWindowThread([] {
        auto *watch = new PressTakers;
        qApp->installEventFilter(watch);
        return watch;
    });
    x.click(spot, button);
    EXPECT_TRUE(testsupport::programCaughtUp(x, at.window)) << "the program did not take the click";
    // On a busy machine the press may reach the program's thread after it answered the catch-up.
    XUser::waitFor([&] { return onWindowThread([takers] { return !takers->names.isEmpty(); }); }, 15000);
    const QStringList took = onWindowThread([takers] {
        const QStringList names = takers->names;
        delete takers;
        return names;
    });
    EXPECT_TRUE(
        took.contains(control->objectName() + QLatin1Char('/') + QLatin1String(control->metaObject()->className())))
        << "the click on " << control->objectName().toStdString() << " went to "
        << took.join(QLatin1String(", ")).toStdString();
}

// The clock compact in a mode at its start, with the saved-position button down and "Opened?"
// ticked, so that a new start opens it there.
TForm6 *compactClockAtItsPlace(TForm1 &f, int mode = worldtime::dcSmall)
{
    f.Image3Click(nullptr);
    TForm6 *clock = f.Form6;
    ui::userToggle(clock->ModeButton(mode));
    ui::userClick(clock->PositionButtons[6]);
    if (!clock->CheckBox1->Checked())
        ui::userToggle(clock->CheckBox1);
    clock->Settings.PosX = startOf(mode).x();
    clock->Settings.PosY = startOf(mode).y();
    ui::userClick(clock->Button4);  // "Minimize"
    return clock;
}

// Waits until the clock shows on the screen where the program has it, and where it was put
// there (the window manager may first show a new window at a place of its own choosing, which
// the program hears of before the window manager has come to the place it was asked for).
bool shownAt(XUser &x, TForm6 *clock, QPoint where)
{
    const XWindowId id = onWindowThread([clock] { return testsupport::xWindow(clock); });
    return XUser::waitFor(
        [&] {
            const Place p = placeOf(x, clock);
            return x.viewable(id) && p.onScreen == where && p.inProgram == where;
        },
        15000);
}

// The parts of the clock a user may take hold of to drag it.
enum class Part { Time, Date, Clock, Background, Settings };
const char *partName(Part part)
{
    static const char *const names[] = {"the time", "the date", "a world clock", "the background",
                                        "the settings panel"};
    return names[int(part)];
}

// Whether a control the pointer is over belongs to the part.
bool inPart(TForm6 *clock, Part part, QWidget *under)
{
    if (!under)
        return false;
    switch (part) {
    case Part::Time: return under == clock->Label1 || (clock->RadioButton1->isChecked() && under == clock->Label4);
    case Part::Date: return under == clock->Label3;
    case Part::Clock: return under == clock->ClockPanels[1] || clock->ClockPanels[1]->isAncestorOf(under);
    case Part::Background: return under == clock->Panel1 || under == clock->Shape1;
    case Part::Settings: return under == clock->Panel2;
    }
    return false;
}

// A point of the clock where a press reaches the part, the nearest to the middle of where it
// shows; none where the clock does not show it.
std::optional<QPoint> spotOfPart(TForm6 *clock, Part part)
{
    QList<QPoint> found;
    for (int y = 0; y < clock->height(); ++y)
        for (int x = 0; x < clock->width(); ++x)
            if (inPart(clock, part, clock->childAt(x, y)))
                found << QPoint(x, y);
    if (found.isEmpty())
        return std::nullopt;
    QRect all;
    for (const QPoint &p : found)
        all |= QRect(p, QSize(1, 1));
    const QPoint middle = all.center();
    QPoint best = found.first();
    for (const QPoint &p : found)
        if ((p - middle).manhattanLength() < (best - middle).manhattanLength())
            best = p;
    return best;
}

const char *modeName(int mode)
{
    static const char *const names[] = {"Small", "Medium", "Large", "DateTime", "TwoClocks", "EightClocks"};
    return names[mode];
}

using DragCase = std::tuple<int, bool, unsigned>;  // mode, compact, button
class DeskClockDragged : public testsupport::OnTheTestDesktop, public ::testing::WithParamInterface<DragCase> {};

// Each part the mode shows, dragged in turn: the clock follows the pointer, the program and the
// X server agree on where it is, and that is the place it remembers and shows in its readout.
// Saved and compact it is there, and after a new start.
TEST_P(DeskClockDragged, ByEveryPartComesBackWhereItWasDragged)
{
    const auto [mode, compact, button] = GetParam();
    const bool clocks = mode >= worldtime::dcTwoClocks;
    std::vector<Part> parts;
    if (clocks)
        parts = {Part::Clock};
    else
        parts = {Part::Time, Part::Date};
    // (The compact strips of "Medium" and "Large" show their background only behind the time.)
    parts.push_back(Part::Background);
    if (!compact)
        parts.push_back(Part::Settings);
    testsupport::RealBoxesWindow program;
    TForm6 *clock = compactClockAtItsPlace(*program, mode);
    QPoint last;
    testsupport::actAsUser(
        [&](XUser &x) {
            ASSERT_TRUE(shownAt(x, clock, startOf(mode)))
                << "the compact clock at " << text(placeOf(x, clock).onScreen);
            if (!compact)
                clickOn(x, clock->Image1);
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const Part part = parts[k];
                const std::string how = std::string("pressed on ") + partName(part);
                const std::optional<QPoint> spot = onWindowThread([&] { return spotOfPart(clock, part); });
                const bool timeOnly = compact && (mode == worldtime::dcMedium || mode == worldtime::dcLarge);
                if (part == Part::Background && timeOnly && !spot)
                    continue;
                ASSERT_TRUE(spot.has_value()) << "the clock shows no " << partName(part);
                settled(x, clock);
                const Place before = placeOf(x, clock);
                QPoint target = kTargets[k % 2];
                if (target == before.onScreen)
                    target = kTargets[(k + 1) % 2];
                const XWindowId window = onWindowThread([clock] { return testsupport::xWindow(clock); });
                const QPoint from = x.toScreen(window, *spot);
                x.drag(from, from + target - before.onScreen, button, [&] {
                    // The clock has the press, and the window manager the move it asked for. (The
                    // toolkit's button state is no sign of that: a busy program may not yet have
                    // come to the release of the last drag, and a move asked for once the button
                    // is up would follow the pointer until the next click, which the window
                    // manager then takes: the arrow's.)
                    EXPECT_TRUE(testsupport::programCaughtUp(x, window)) << how << ": the press was not taken";
                });
                EXPECT_TRUE(testsupport::programCaughtUp(x, window)) << how << ": the release was not taken";
                // (A machine busy with other tests may take its time: the wait ends once it is there.)
                XUser::waitFor(
                    [&] {
                        const Place p = placeOf(x, clock);
                        return p.onScreen == target && p.inProgram == target && p.remembered == target;
                    },
                    15000);
                const Place p = placeOf(x, clock);
                EXPECT_EQ(text(p.onScreen), text(target)) << how << " from " << text(before.onScreen);
                EXPECT_EQ(text(p.inProgram), text(target)) << how;
                EXPECT_EQ(text(p.remembered), text(target)) << how << ": the remembered place";
                EXPECT_EQ(p.readout.toStdString(),
                          "X:" + std::to_string(target.x()) + ", Y:" + std::to_string(target.y()))
                    << how;
                last = target;
            }
            // Saved, then "Minimize": where it was dragged to last.
            if (compact)
                clickOn(x, clock->Image1);
            ASSERT_TRUE(onWindowThread([clock] { return clock->DeskClockExpanded; }))
                << "the arrow's click left the clock compact";
            clickOn(x, clock->Button6);
            clickOn(x, clock->Button4);
            EXPECT_TRUE(shownAt(x, clock, last))
                << "after Save and Minimize at " << text(placeOf(x, clock).onScreen) << ", not " << text(last);
        },
        60000);
    if (HasFatalFailure())
        return;

    // A new start over the same folder opens the clock compact where it was dragged to.
    program.startAgain();
    clock = program->Form6;
    ASSERT_NE(clock, nullptr) << "the new start did not open the clock";
    testsupport::actAsUser([&](XUser &x) {
        EXPECT_TRUE(shownAt(x, clock, last))
            << "after a new start at " << text(placeOf(x, clock).onScreen) << ", not " << text(last);
    });
}

INSTANTIATE_TEST_SUITE_P(ModesAndButtons, DeskClockDragged,
                         ::testing::Combine(::testing::Range(int(worldtime::dcSmall),
                                                             int(worldtime::dcEightClocks) + 1),
                                            ::testing::Bool(), ::testing::Values(1u, 2u)),
                         [](const ::testing::TestParamInfo<DragCase> &info) {
                             return std::string(modeName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "Compact" : "Expanded") +
                                    (std::get<2>(info.param) == 1 ? "Left" : "Middle");
                         });

// The places the desk clock was told it stands at, as the window manager and the program's
// own moves report them.
struct ClockMoves : QObject {
    QList<QPoint> places;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move && qobject_cast<TForm6 *>(watched))
            places << static_cast<QMoveEvent *>(event)->pos();
        return false;
    }
};

using DeskClockOpened = testsupport::OnTheTestDesktop;

// Opened compact, as a start opens it, the clock shows at its place and nowhere on its way
// there: not where the window manager would put a new window, nor beside the main window where
// the expanded clock goes. (Shown first and placed after, a user saw it jump, and the program
// heard of each place in turn, after it had asked for the next.)
TEST_F(DeskClockOpened, CompactAtTheStartShowsOnlyAtItsPlace)
{
    testsupport::RealBoxesWindow program;
    ClockMoves moves;
    qApp->installEventFilter(&moves);
    program->OpenDeskClockMinimised();
    TForm6 *clock = program->Form6;
    const QPoint place = clock->pos();
    testsupport::actAsUser([&](XUser &x) {
        EXPECT_TRUE(shownAt(x, clock, place)) << "shown at " << text(placeOf(x, clock).onScreen);
        onWindowThread(testsupport::sendToolkitRequests);
        x.windowManagerCaughtUp();
    });
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&moves);
    ASSERT_FALSE(moves.places.isEmpty());
    for (const QPoint &p : moves.places)
        EXPECT_EQ(text(p), text(place)) << "the clock stood elsewhere on its way to its place";
}

using DeskClockColourDialog = testsupport::OnTheTestDesktop;

// The right button's colour dialog takes the release of the press that opened it: once it is
// closed, the readout stays still while the mouse passes over the time, and the clock's own
// moves (expanded and back) leave the remembered place as it was.
TEST_F(DeskClockColourDialog, LeavesTheReadoutStill)
{
    testsupport::RealBoxesWindow program;
    TForm6 *clock = compactClockAtItsPlace(*program);
    testsupport::actAsUser([&](XUser &x) {
        ASSERT_TRUE(shownAt(x, clock, kStart));
        const Place before = placeOf(x, clock);
        const testsupport::Spot time = testsupport::spotOf(clock->Label1);
        const QPoint middle = x.toScreen(time.window, time.at);
        x.click(middle, 3);
        ASSERT_TRUE(XUser::waitFor(
            [&] {
                const XWindowId box = onWindowThread([] {
                    auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
                    return dialog && dialog->isVisible() ? testsupport::xWindow(dialog) : XWindowId(0);
                });
                return box && x.viewable(box) && x.focus() == box;
            },
            15000))
            << "no colour dialog with the keyboard";
        x.key("Escape");
        ASSERT_TRUE(XUser::waitFor([] { return !onWindowThread(QApplication::activeModalWidget); }, 15000));
        // Each step taken by the program before the next, so that none is folded into the next.
        for (int step = 0; step < 10; ++step) {
            x.moveTo(middle + QPoint(step * 6 - 30, step % 3 - 1));
            ASSERT_TRUE(testsupport::programCaughtUp(x, time.window)) << "the program did not take the move";
        }
        EXPECT_FALSE(onWindowThread([clock] { return clock->Moving; }));
        EXPECT_EQ(placeOf(x, clock).readout, before.readout) << "the readout followed the mouse";
        clickOn(x, clock->Image1);
        clickOn(x, clock->Button4);
        ASSERT_TRUE(shownAt(x, clock, before.onScreen));
        const Place after = placeOf(x, clock);
        EXPECT_EQ(after.remembered, before.remembered);
        EXPECT_EQ(after.onScreen, before.onScreen);
    });
}

}  // namespace

// The cases run on a desktop started once for them, before the application connects to it.
int main(int argc, char **argv) { return testsupport::RunOnTestDesktop(argc, argv); }
