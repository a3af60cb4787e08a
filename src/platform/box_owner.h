// Where boxes and dialogs open: above the window they were opened from.
//
// A window manager stacks a window made without a parent on its own, under every window kept on
// top. A box of a window kept on top (the main window with "Always On Top", the financial
// calculator, the event dialog) would open hidden behind the very window it blocks, which then
// takes no click until the box is answered blind. So every box and standard dialog is made with
// the window it belongs to as its parent: transient for it (stacked above it and centred on it)
// and modal to it. And while any window of the program is kept on top, the box is kept on top
// too: the window manager stacks the newest window kept on top above the others, so no window of
// the program hides it.
#pragma once

#include <QPointer>
#include <Qt>

class QDialog;
class QWidget;

namespace platform {

// The window a box opened now belongs to: the window the innermost BoxOwner names, else the box
// already open (a box opened from another), else the window the running command last gave the
// front to (the one its last box came from, or one it brought up), else the window the user
// works in (the active window), else
// `fallback`, else a shown window of the program kept on top. Only shown windows count; a menu
// stands for the window it belongs to. Null when the program shows no window.
QWidget *BoxOwnerWindow(QWidget *fallback = nullptr);

// Sets or clears one of a window's flags (kept on top, no title bar) where the window is.
// Through QWidget::setWindowFlags a shown window would be hidden and made a new native window,
// which the window manager maps anew, and the windows it owns would stay transient for the
// native window that is gone: the window manager then stacks them above every window of the
// program, the boxes and dialogs opened later included.
void SetWindowFlagInPlace(QWidget *window, Qt::WindowType flag, bool on);

// For a box or dialog about to be shown: kept on top while another shown window of the program
// is, or always when `keptOnTopItself`. Not kept on top otherwise, so a window shown again
// follows the windows shown at that time. A window already shown keeps its place on the screen.
void KeepAboveWindowsOnTop(QWidget *window, bool keptOnTopItself = false);

// The one way a window the user asks for comes up (a menu item, a button, a key): shown, or
// brought back when open or minimised; kept on top as KeepAboveWindowsOnTop says, so that no
// window of the program kept on top hides it; raised and given the focus. A window the program
// shows on its own (an alarm's ring, the clock synchronisation in its automatic mode) follows
// its own rule instead. Modal boxes and dialogs run through ExecBox.
void ShowInFront(QWidget *window, bool keptOnTopItself = false);

// Runs a box or dialog made with the window it belongs to as its parent (BoxOwnerWindow) and
// answers its result: kept on top as KeepAboveWindowsOnTop says, modal, and when it closes the
// window it came from has the front and the keyboard again, also once the command that opened
// it has done with the answer, unless that brought up another window.
int ExecBox(QDialog &box);

// Names the window that the boxes opened while it lives belong to: for a window that opens a
// box although it may not be the active one (a timer's, or one a click has not activated).
class BoxOwner {
public:
    explicit BoxOwner(QWidget *window);
    ~BoxOwner();
    BoxOwner(const BoxOwner &) = delete;
    BoxOwner &operator=(const BoxOwner &) = delete;

private:
    QPointer<QWidget> outer_;
};

}  // namespace platform
