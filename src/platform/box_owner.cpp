#include "platform/box_owner.h"

#include <QApplication>
#include <QWidget>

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

bool keptOnTop(const QWidget *w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

}  // namespace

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
    if (keptOnTop(window) != onTop)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

BoxOwner::BoxOwner(QWidget *window) : outer_(namedOwner()) { namedOwner() = window; }

BoxOwner::~BoxOwner() { namedOwner() = outer_; }

}  // namespace platform
