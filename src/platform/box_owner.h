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

class QWidget;

namespace platform {

// The window a box opened now belongs to: the window the innermost BoxOwner names, else the box
// already open (a box opened from another), else the window the user works in (the active
// window), else `fallback`, else a shown window of the program kept on top. Only shown windows
// count; a menu stands for the window it belongs to. Null when the program shows no window.
QWidget *BoxOwnerWindow(QWidget *fallback = nullptr);

// For a box or dialog about to be shown: kept on top while another shown window of the program
// is, or always when `keptOnTopItself`. Not kept on top otherwise, so a window shown again
// follows the windows shown at that time. Changing this hides a shown window: call it before
// showing.
void KeepAboveWindowsOnTop(QWidget *window, bool keptOnTopItself = false);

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
