#include "platform/box_owner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The window BoxOwner names; the outer one comes back when the inner one ends.
QPointer<QWidget> &namedOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

bool isMenuOrTip(const QWidget *w) { return w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip; }

// The shown window a widget stands for: its own window, or for a menu the window the menu
// belongs to; null when that is hidden or minimised.
QWidget *shownWindow(QWidget *w)
{
    while (w) {
        w = w->window();
        if (!isMenuOrTip(w))
            break;
        w = w->parentWidget();
    }
    return w && w->isVisible() && !w->isMinimized() ? w : nullptr;
}

// The flags the window system has, once the window is made.
Qt::WindowFlags flagsOf(const QWidget *w) { return w->windowHandle() ? w->windowHandle()->flags() : w->windowFlags(); }

bool keptOnTop(const QWidget *w) { return flagsOf(w).testFlag(Qt::WindowStaysOnTopHint); }

// Counts the windows and boxes brought up: a window that a box gave the front back to keeps it
// only until the program brings up another.
quint64 &broughtUp()
{
    static quint64 count = 0;
    return count;
}

// The window the program last gave the front to (the one a box came from, once the box is
// answered, or one brought up), while the command that did so still runs: the boxes that
// command opens next belong to that window, though the window manager may not have given it
// the keyboard yet. Cleared once the program is back at its events.
QPointer<QWidget> &frontGivenTo()
{
    static QPointer<QWidget> window;
    return window;
}

void giveFrontFor(QWidget *window)
{
    frontGivenTo() = window;
    QTimer::singleShot(0, window, [window] {
        if (frontGivenTo() == window)
            frontGivenTo() = nullptr;
    });
}

// The window a box came from, in front with the keyboard again, where it still shows.
void giveFrontBack(QWidget *owner)
{
    if (!owner || shownWindow(owner) != owner)
        return;
    owner->raise();
    owner->activateWindow();
}

// Keeps a box on the screen while it waits for its answer. A window manager minimises a box with
// the window it belongs to (that window's minimise button, the desktop's "show desktop"): the
// program would then wait for an answer nobody can give, with no window on the screen, and where
// the desktop has no task bar or notification area nothing would bring either back. So both come
// back at once; the box is modal, and the program can do nothing else until it is answered.
class BoxKeptOnScreen : public QObject {
public:
    explicit BoxKeptOnScreen(QDialog &box) : box_(&box) { box.installEventFilter(this); }
    ~BoxKeptOnScreen() override
    {
        if (box_)
            box_->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == box_ && event->type() == QEvent::WindowStateChange && box_->isMinimized())
            QTimer::singleShot(0, box_, [box = box_] { bringBack(box); });
        return false;
    }

private:
    static void bringBack(QDialog *box)
    {
        if (!box || !box->isVisible() || !box->isMinimized())
            return;
        if (QWidget *owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
            owner && owner->isVisible() && owner->isMinimized())
            owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
        box->raise();
        box->activateWindow();
    }

    QPointer<QDialog> box_;
};

}  // namespace

void SetWindowFlagInPlace(QWidget *window, Qt::WindowType flag, bool on)
{
    Qt::WindowFlags flags = flagsOf(window);
    if (flags.testFlag(flag) == on)
        return;
    flags.setFlag(flag, on);
    if (QWindow *handle = window->windowHandle()) {
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        window->setWindowFlags(flags);
    }
}

QWidget *BoxOwnerWindow(QWidget *fallback)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget *candidate : {namedOwner().data(), QApplication::activeModalWidget(), frontGivenTo().data(),
                               QApplication::activeWindow(), fallback})
        if (QWidget *w = shownWindow(candidate))
            return w;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (shownWindow(w) == w && keptOnTop(w))
            return w;
    return nullptr;
}

void KeepAboveWindowsOnTop(QWidget *window, bool keptOnTopItself)
{
    bool onTop = keptOnTopItself;
    for (QWidget *w : QApplication::topLevelWidgets())
        onTop = onTop || (w != window && !isMenuOrTip(w) && shownWindow(w) == w && keptOnTop(w));
    SetWindowFlagInPlace(window, Qt::WindowStaysOnTopHint, onTop);
}

void ShowInFront(QWidget *window, bool keptOnTopItself)
{
    ++broughtUp();
    giveFrontFor(window);
    KeepAboveWindowsOnTop(window, keptOnTopItself);
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

int ExecBox(QDialog &box)
{
    KeepAboveWindowsOnTop(&box);
    const QPointer<QWidget> owner = shownWindow(box.parentWidget());
    ++broughtUp();
    int result = 0;
    {
        const BoxKeptOnScreen onScreen(box);
        result = box.exec();
    }
    if (!owner)
        return result;
    // The window manager gives the keyboard to a window of its own choosing when the box goes
    // (never to a tool window such as the Alarm Clock window), and an alarm may have raised the
    // main window while the box was open.
    giveFrontBack(owner);
    giveFrontFor(owner);
    // What the command does with the answer may stack another window over this one (the main
    // window made top-most again after the Alarm Clock window's prompts): once it is done and
    // the program is back at its events, the window comes to the front again, unless the
    // program brought up another window or box meanwhile.
    const quint64 mark = broughtUp();
    QTimer::singleShot(0, owner, [owner, mark] {
        if (broughtUp() == mark)
            giveFrontBack(owner);
    });
    return result;
}

BoxOwner::BoxOwner(QWidget *window) : outer_(namedOwner()) { namedOwner() = window; }

BoxOwner::~BoxOwner() { namedOwner() = outer_; }

}  // namespace platform
