// A real X server (Xvfb) with a window manager (openbox) for the tests that need what only a
// window manager does: stacking, focus and transient windows. And a user at its screen, who
// reads the window manager's lists and presses keys and buttons through the X server (XTest), on
// a connection of its own, so that its clicks and keys reach the program as a person's do.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

#include <functional>

using Display = struct _XDisplay;

namespace testsupport {

class XDesktop {
public:
    // Both programs on the search path; false, naming the one missing, when either is not.
    static bool available(QString *missing);

    XDesktop() = default;
    ~XDesktop();
    XDesktop(const XDesktop &) = delete;
    XDesktop &operator=(const XDesktop &) = delete;

    // Starts the X server on a display number nobody uses (the server chooses it) with a
    // 1024 x 768 screen, then the window manager, with HOME and the XDG folders of both in
    // `home`; answers when the window manager manages the screen. False, with the reason, when
    // either does not come up within timeoutMs.
    bool start(const QString &home, int timeoutMs, QString *why);

    // ":N", for DISPLAY.
    QByteArray display() const { return display_; }
    // The screen's frame buffer as an XWD file: what a user sees, kept up to date by the server.
    QString frameBufferFile() const;
    // What the screen shows now, read from that file; null when it cannot be read.
    QImage screen() const;

private:
    void stop();
    pid_t server_ = -1, manager_ = -1;
    QByteArray display_;
    QTemporaryDir frameBuffer_;
};

// What a test program whose cases run on a desktop makes first in its main(): a home of its own
// (HOME and the XDG folders, so that it, its toolkit and its window manager write nothing of the
// user's) and, where Xvfb and openbox are installed, the desktop started in it, which the
// application made next connects to.
class TestDesktop {
public:
    TestDesktop();
    // The desktop; null when there is none.
    XDesktop *get() { return started_ ? &desktop_ : nullptr; }
    // Why there is none, and whether its programs are installed: the cases skip where they are
    // not and fail where they did not start.
    const QString &why() const { return why_; }
    bool installed() const { return installed_; }
    // Arguments for the application: the test program's name.
    int &argc() { return argc_; }
    char **argv() { return argv_; }

private:
    QTemporaryDir home_;
    XDesktop desktop_;
    bool installed_ = false, started_ = false;
    QString why_;
    int argc_ = 1;
    char name_[13] = "velmiro-test";
    char *argv_[2] = {name_, nullptr};
};

// X windows are named by their ids (Window, an unsigned long).
using XWindowId = unsigned long;

// A property of 32-bit items of a window (windows, atoms, cardinals; `type` is the property's
// X type), as a list; empty when the window has no such property or has gone.
QList<unsigned long> windowLongs(Display *display, XWindowId window, const char *property, unsigned long type);

// Has the X server receive what this process's windows asked of it, which the toolkit may still
// hold in its buffer (a round trip on the toolkit's connection). From the windows' own thread.
void sendToolkitRequests();

class XUser {
public:
    explicit XUser(const QByteArray &display);
    ~XUser();
    XUser(const XUser &) = delete;
    XUser &operator=(const XUser &) = delete;
    bool connected() const { return display_ != nullptr; }

    // The managed windows as the window manager stacks them (_NET_CLIENT_LIST_STACKING of the
    // root window), the bottom one first.
    QList<XWindowId> stacking();
    // The window that has the keyboard (the X input focus).
    XWindowId focus();
    // Whether the window is on the screen (mapped and viewable), and where: its area in screen
    // coordinates, without the frame the window manager draws around it.
    bool viewable(XWindowId window);
    QRect screenRect(XWindowId window);
    // A point of a window in screen coordinates.
    QPoint toScreen(XWindowId window, QPoint inWindow);
    // Whether the window manager keeps the window above the others (_NET_WM_STATE_ABOVE) and
    // which window it is transient for (WM_TRANSIENT_FOR; 0 when none).
    bool keptAbove(XWindowId window);
    XWindowId transientFor(XWindowId window);
    // The title the window carries (_NET_WM_NAME), which the window manager, the task bar and
    // the window switcher show.
    QString title(XWindowId window);
    // What the screen shows now.
    QImage screen();
    // The frame the window manager put round a window (the window's ancestor that is a child of
    // the root window); the window itself when it has none.
    XWindowId frameOf(XWindowId window);
    // The window the user sees at a screen point, which a click there reaches: the topmost
    // window there that is a child of the root window (a frame of the window manager's, or a
    // window it does not manage, such as a tip); 0 over the bare desktop.
    XWindowId topLevelAt(QPoint screen);
    // Where the window manager writes a window's title: the label of its frame's title bar, in
    // screen coordinates. Empty when the frame has no title bar.
    QRect titleLabel(XWindowId window);
    // The window the window manager holds active (_NET_ACTIVE_WINDOW), and a request to make a
    // window active, as a click on its button in a task bar does.
    XWindowId activeWindow();
    void activate(XWindowId window);
    // What the window manager does for a click on a window's title-bar buttons: minimise it (as
    // "show desktop" does too), or ask the program to close it.
    void minimise(XWindowId window);
    void askToClose(XWindowId window);
    // A plain window of another program, with a title, at a place of the screen (its area
    // inside the frame), and its end.
    XWindowId openWindow(const QString &title, const QRect &at);
    void closeWindow(XWindowId window);

    // A click at a screen point (of the left button, or of X button 2 the middle or 3 the
    // right), and a key pressed and let go (a keysym name such as "Return", "Escape" or "a"),
    // both through the X server.
    void click(QPoint screen, unsigned button = 1);
    void key(const char *keysymName);
    // A drag: the button pressed at one screen point, the pointer moved to another in steps,
    // and the button let go there. `pressed`, when given, runs once the button is down, before
    // the pointer moves: to wait until the program has taken the press (a busy program may take
    // it after the pointer has gone on, and a window manager's move starts where the pointer is
    // when it is asked for).
    void drag(QPoint from, QPoint to, unsigned button = 1, const std::function<void()> &pressed = {});
    // The pointer moved to a screen point, no button held.
    void moveTo(QPoint screen);

    // Waits until the window manager has handled everything that reached the X server before
    // the call (a program's wish to be kept on top or made active, say), so that what it shows
    // next is its answer and not the state from before; false when it does not catch up within
    // timeoutMs. A program of the same process must have sent its requests first.
    bool windowManagerCaughtUp(int timeoutMs = 5000);

    // Sends a program's window a message of `type` the program has asked for nothing of
    // (a client message, which the server hands only to the window's program), after every
    // event the server sent that program before: the program has taken those once it has this.
    void sendMark(XWindowId window, const char *type, long value);
    // The server's number for a name (an atom), as every client of the server knows it.
    unsigned long atomNamed(const char *name);

    // Polls pred every 20 ms until it holds or timeoutMs passes; answers pred().
    static bool waitFor(const std::function<bool()> &pred, int timeoutMs);

private:
    Display *display_ = nullptr;
    XWindowId probe_ = 0;  // an unmapped window of ours the window manager answers for
};

}  // namespace testsupport
