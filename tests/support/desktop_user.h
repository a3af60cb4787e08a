// A program on the test desktop and the user at its screen: the user acts through the X server
// on a thread of its own while the program's thread runs its event loop, a modal box's loop
// included, and asks the program what only it knows (a box's window, where a button lies).
#pragma once

#include "support/form_fixture.h"
#include "support/x_desktop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPoint>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

class QWidget;

namespace testsupport {

// Runs f on the window's thread and answers its result.
template <class F>
auto onWindowThread(F f) -> decltype(f())
{
    if constexpr (std::is_void_v<decltype(f())>) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), f, Qt::BlockingQueuedConnection);
    } else {
        decltype(f()) result{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Runs `user` on a thread of its own with its own connection to the X server of the test
// desktop while this thread runs the program's event loop. When the user is done, or after
// timeoutMs, every box still open is closed, so that a box nobody can answer fails the case
// instead of hanging it.
void actAsUser(const std::function<void(XUser &)> &user, int timeoutMs = 20000);

// The X window of a widget's window. Asked of the window's handle: a window whose flags changed
// (kept on top, say) has a new X window, which QWidget::winId() does not tell.
XWindowId xWindow(QWidget *w);

// Waits, on the user's thread, until the program has taken and handled every event the X server
// sent it before the call (a click of the user's, the window manager's answer to what the user
// did) and the window manager has done what the program asked of it in turn; false when that
// does not come within timeoutMs. A busy machine hands events on late: this is the wait for them,
// instead of a pause. `window` is one of the program's windows.
bool programCaughtUp(XUser &x, XWindowId window, int timeoutMs = 15000);

// The window of a widget and where the widget's centre lies in it, asked from the user's thread.
struct Spot {
    XWindowId window = 0;
    QPoint at;
};
Spot spotOf(QWidget *w);

// The main() of a test program whose cases run on the test desktop: the desktop is started once,
// in a home of its own, before the application connects to it, and ends after the application
// has let it go. The boxes are shown, not written to standard error.
int RunOnTestDesktop(int argc, char **argv);

// The desktop of the run; null where there is none.
XDesktop *TheDesktop();

// The cases that run on the desktop: skipped where Xvfb or openbox is not installed (scripts/setup
// installs both), failed where the desktop did not start.
class OnTheTestDesktop : public ::testing::Test {
protected:
    void SetUp() override;
};

// A main window started on the fake platform, whose boxes are the real ones from then on.
struct RealBoxesWindow : FormFixture {
    RealBoxesWindow();
    // The program ended and started again over the same program folder: a new window on the
    // fake's services made anew.
    void startAgain();

private:
    void startWithRealBoxes();
};

}  // namespace testsupport
