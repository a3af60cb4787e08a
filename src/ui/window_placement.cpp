#include "ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

const char *const kOwnPlace = "velmiroKeepsOwnPlace";

class SecondaryWindowPlacer : public QObject {
public:
    SecondaryWindowPlacer(QWidget *main, std::function<QRect()> workArea)
        : QObject(main), main_(main), workArea_(std::move(workArea))
    {}

    void watch(QObject *o)
    {
        if (o->isWidgetType())
            o->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == main_) {
            if (event->type() == QEvent::ChildAdded)
                watch(static_cast<QChildEvent *>(event)->child());
            return false;
        }
        // Sent before the window is mapped: the move is where it first appears. A window shown
        // again by the window system (restored from the taskbar) stays where the user left it.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto *w = static_cast<QWidget *>(watched);
            // Windows and dialogs only: a menu or a tip opens where the pointer is.
            const Qt::WindowType type = w->windowType();
            const bool window = type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
            if (window && w->parentWidget() == main_ && !w->property(kOwnPlace).toBool()) {
                const QRect owner = main_->isVisible() ? main_->frameGeometry() : QRect();
                w->move(CentredOn(ExpectedFrame(w, main_), owner, workArea_()));
            }
        }
        return false;
    }

private:
    QPointer<QWidget> main_;
    std::function<QRect()> workArea_;
};

}  // namespace

QPoint KeptInside(QPoint at, const QSize &frame, const QRect &area)
{
    if (area.isEmpty())
        return at;
    // The far edge first, so that a window larger than the area keeps its top-left corner (its
    // title bar) on the screen.
    at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - frame.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - frame.height())));
    return at;
}

QPoint CentredOn(const QSize &frame, const QRect &owner, const QRect &workArea)
{
    const QRect around = owner.isEmpty() ? workArea : owner;
    const QPoint at(around.left() + (around.width() - frame.width()) / 2,
                    around.top() + (around.height() - frame.height()) / 2);
    return KeptInside(at, frame, workArea);
}

QPoint BesideOf(const QSize &frame, const QRect &owner, const QRect &workArea)
{
    if (owner.isEmpty())
        return CentredOn(frame, owner, workArea);
    const int top = owner.top() + (owner.height() - frame.height()) / 2;
    const int right = owner.left() + owner.width();
    if (right + frame.width() <= workArea.left() + workArea.width())
        return KeptInside(QPoint(right, top), frame, workArea);
    if (owner.left() - frame.width() >= workArea.left())
        return KeptInside(QPoint(owner.left() - frame.width(), top), frame, workArea);
    return CentredOn(frame, owner, workArea);
}

void PlaceSecondaryWindows(QWidget *main, std::function<QRect()> workArea)
{
    auto *placer = new SecondaryWindowPlacer(main, std::move(workArea));
    main->installEventFilter(placer);
    for (QObject *child : main->children())
        placer->watch(child);
}

void KeepOwnPlace(QWidget *window) { window->setProperty(kOwnPlace, true); }

QSize ExpectedFrame(const QWidget *window, const QWidget *main)
{
    const QSize own = window->frameGeometry().size();
    if (own != window->size() || !main || (window->windowFlags() & Qt::FramelessWindowHint))
        return own;
    return own + (main->frameGeometry().size() - main->size());
}

void MoveWhileLeftHeld(QWidget *window, std::function<void(bool)> started)
{
    // Every event already read is taken before a timer of no delay: a release among them has
    // set the buttons by then. A release read later ends the move the window manager began.
    QTimer::singleShot(0, window, [window, started = std::move(started)] {
        const bool held = QGuiApplication::mouseButtons() & Qt::LeftButton;
        const bool moved = held && window->windowHandle() && window->windowHandle()->startSystemMove();
        if (started)
            started(moved);
    });
}

}  // namespace ui
