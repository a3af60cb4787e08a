#include "platform/box_owner.h"

#include <QApplication>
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
    for (QWidget *candidate :
         {namedOwner().data(), QApplication::activeModalWidget(), QApplication::activeWindow(), fallback})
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
    KeepAboveWindowsOnTop(window, keptOnTopItself);
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

BoxOwner::BoxOwner(QWidget *window) : outer_(namedOwner()) { namedOwner() = window; }

BoxOwner::~BoxOwner() { namedOwner() = outer_; }

}  // namespace platform
