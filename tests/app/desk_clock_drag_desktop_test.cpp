// The desk clock dragged by its time on a real desktop (Xvfb and openbox, started by this test),
// with the left button (which hands the move to the window manager) and with the middle one
// (which the clock follows itself): with the saved-position button down it comes back where it
// was dragged to after Minimize and expand, and after "Save" and a new start of the program over
// the same folder. A right click on the time opens the colour dialog; once it is closed the
// clock's position readout stays still under the mouse. The user acts through the X server.
// Skipped only where Xvfb or openbox is not installed (scripts/setup installs both).
#include "support/desktop_user.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/user_actions.h"
#include "worldtime/core/desk_clock.h"
#include "worldtime/desk_clock_form.h"

#include <QApplication>
#include <QColorDialog>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

using testsupport::onWindowThread;
using testsupport::XUser;
using testsupport::XWindowId;

namespace {

// The place the compact clock starts at, clear of the main window, and the way it is dragged.
const QPoint kStart(700, 100), kDragBy(100, 450);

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

// The user clicks a control of the clock through the X server and waits until the window
// manager has done what it leads to.
void clickOn(XUser &x, QWidget *control, unsigned button = 1)
{
    const testsupport::Spot at = testsupport::spotOf(control);
    x.click(x.toScreen(at.window, at.at), button);
    QThread::msleep(100);
    onWindowThread(testsupport::sendToolkitRequests);
    x.windowManagerCaughtUp();
}

// The clock compact in "Small" mode at kStart, with the saved-position button down and
// "Opened?" ticked, so that a new start opens it there.
TForm6 *compactClockAtItsPlace(TForm1 &f)
{
    f.Image3Click(nullptr);
    TForm6 *clock = f.Form6;
    ui::userToggle(clock->ModeButton(worldtime::dcSmall));
    ui::userClick(clock->PositionButtons[6]);
    if (!clock->CheckBox1->Checked())
        ui::userToggle(clock->CheckBox1);
    clock->Settings.PosX = kStart.x();
    clock->Settings.PosY = kStart.y();
    ui::userClick(clock->Button4);  // "Minimize"
    return clock;
}

// Waits until the clock shows on the screen where the program put it.
bool shownWhereTheProgramHasIt(XUser &x, TForm6 *clock)
{
    const XWindowId id = onWindowThread([clock] { return testsupport::xWindow(clock); });
    return XUser::waitFor(
        [&] {
            const Place p = placeOf(x, clock);
            return x.viewable(id) && p.onScreen == p.inProgram;
        },
        15000);
}

class DeskClockDragged : public testsupport::OnTheTestDesktop, public ::testing::WithParamInterface<unsigned> {};

TEST_P(DeskClockDragged, ComesBackWhereItWasDragged)
{
    const unsigned button = GetParam();
    testsupport::RealBoxesWindow program;
    TForm6 *clock = compactClockAtItsPlace(*program);
    const QPoint dragged = kStart + kDragBy;
    testsupport::actAsUser([&](XUser &x) {
        ASSERT_TRUE(shownWhereTheProgramHasIt(x, clock));
        ASSERT_EQ(placeOf(x, clock).onScreen, kStart);
        const testsupport::Spot time = testsupport::spotOf(clock->Label1);
        const QPoint from = x.toScreen(time.window, time.at);
        x.drag(from, from + kDragBy, button);
        onWindowThread(testsupport::sendToolkitRequests);
        x.windowManagerCaughtUp();
        // (A machine busy with other tests may take its time: the wait ends once it is there.)
        XUser::waitFor([&] { return placeOf(x, clock).onScreen == dragged; }, 15000);
        Place p = placeOf(x, clock);
        EXPECT_EQ(p.onScreen, dragged);
        EXPECT_EQ(p.inProgram, dragged);
        EXPECT_EQ(p.remembered, dragged) << "the remembered place after the drag";
        EXPECT_EQ(p.readout, QStringLiteral("X:%1, Y:%2").arg(dragged.x()).arg(dragged.y()));

        // Expanded (beside the main window) and back: where it was dragged to.
        clickOn(x, clock->Image1);
        clickOn(x, clock->Button4);
        ASSERT_TRUE(shownWhereTheProgramHasIt(x, clock));
        EXPECT_EQ(placeOf(x, clock).onScreen, dragged) << "after Minimize";
        // Saved, expanded.
        clickOn(x, clock->Image1);
        clickOn(x, clock->Button6);
    });

    // A new start over the same folder opens the clock compact where it was dragged to.
    program.startAgain();
    clock = program->Form6;
    ASSERT_NE(clock, nullptr) << "the new start did not open the clock";
    testsupport::actAsUser([&](XUser &x) {
        ASSERT_TRUE(shownWhereTheProgramHasIt(x, clock));
        EXPECT_EQ(placeOf(x, clock).onScreen, dragged) << "after a new start";
        clickOn(x, clock->Image1);
        clickOn(x, clock->Button4);
        ASSERT_TRUE(shownWhereTheProgramHasIt(x, clock));
        EXPECT_EQ(placeOf(x, clock).onScreen, dragged) << "after a new start, Minimize and expand";
    });
}

INSTANTIATE_TEST_SUITE_P(Buttons, DeskClockDragged, ::testing::Values(1u, 2u),
                         [](const ::testing::TestParamInfo<unsigned> &info) {
                             return std::string(info.param == 1 ? "Left" : "Middle");
                         });

using DeskClockColourDialog = testsupport::OnTheTestDesktop;

// The right button's colour dialog takes the release of the press that opened it: once it is
// closed, the readout stays still while the mouse passes over the time, and the clock's own
// moves (expanded and back) leave the remembered place as it was.
TEST_F(DeskClockColourDialog, LeavesTheReadoutStill)
{
    testsupport::RealBoxesWindow program;
    TForm6 *clock = compactClockAtItsPlace(*program);
    testsupport::actAsUser([&](XUser &x) {
        ASSERT_TRUE(shownWhereTheProgramHasIt(x, clock));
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
            5000))
            << "no colour dialog with the keyboard";
        x.key("Escape");
        ASSERT_TRUE(XUser::waitFor([] { return !onWindowThread(QApplication::activeModalWidget); }, 5000));
        for (int step = 0; step < 10; ++step) {
            x.moveTo(middle + QPoint(step * 6 - 30, step % 3 - 1));
            QThread::msleep(30);
        }
        onWindowThread([] { QApplication::processEvents(); });
        EXPECT_FALSE(onWindowThread([clock] { return clock->Moving; }));
        EXPECT_EQ(placeOf(x, clock).readout, before.readout) << "the readout followed the mouse";
        clickOn(x, clock->Image1);
        clickOn(x, clock->Button4);
        ASSERT_TRUE(shownWhereTheProgramHasIt(x, clock));
        const Place after = placeOf(x, clock);
        EXPECT_EQ(after.remembered, before.remembered);
        EXPECT_EQ(after.onScreen, before.onScreen);
    });
}

}  // namespace

// The cases run on a desktop started once for them, before the application connects to it.
int main(int argc, char **argv) { return testsupport::RunOnTestDesktop(argc, argv); }
