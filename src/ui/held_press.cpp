#include "ui/held_press.h"

#include "ui/control.h"
#include "ui/range_controls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHideEvent>
#include <QPointer>

namespace ui {

namespace {

// Controls whose step repeats while a button is held on them.
bool repeats(const QWidget *w)
{
    if (qobject_cast<const TUpDown *>(w) || qobject_cast<const QAbstractSlider *>(w))
        return true;
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w)) {
        auto *picker = qobject_cast<const QDateTimeEdit *>(w);
        return spin->buttonSymbols() != QAbstractSpinBox::NoButtons && !(picker && picker->calendarPopup());
    }
    auto *button = qobject_cast<const QAbstractButton *>(w);
    return button && button->autoRepeat();
}

// The one press being watched: the repeating control that took it and the button. A control
// whose press was taken from it stays watched until its next repeat tick, or until it is
// pressed or keyed anew: a control that starts its repeat only after its first step (a spin box,
// a slider's track), which may have opened the box that took the press, is stopped at that tick.
class HeldPresses : public QObject {
public:
    explicit HeldPresses(QObject *parent) : QObject(parent) {}

    bool holds(const QWidget *control) const
    {
        if (!pressed_ || pressed_ != control)
            return false;
        if (!control->isVisible() || !control->isEnabled())
            return false;
        // The button let go anywhere the program saw it, also over a window a box blocks,
        // which gets no event then.
        if (!(QGuiApplication::mouseButtons() & button_))
            return false;
        QWidget *window = control->window();
        const QWidget *popup = QApplication::activePopupWidget();
        const QWidget *modal = QApplication::activeModalWidget();
        return (!popup || popup == window) && (!modal || modal == window);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || sending_)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (repeats(w)) {
                taken_.removeAll(w);
                pressed_ = w;
                button_ = static_cast<QMouseEvent *>(event)->button();
            }
            return false;
        case QEvent::MouseButtonRelease:
            // Let go over the control, which ends its own repeat; over another window, which a
            // box may be, the control never hears of it.
            if (pressed_ && static_cast<QMouseEvent *>(event)->button() == button_) {
                if (w == pressed_)
                    pressed_ = nullptr;
                else
                    takeAway();
            }
            return false;
        case QEvent::Show:
            // A menu opened over the program takes the mouse.
            if (pressed_ && w->windowType() == Qt::Popup && w != pressed_->window())
                takeAway();
            return false;
        case QEvent::WindowBlocked:     // a box opened
        case QEvent::WindowDeactivate:  // another window took the keyboard
        case QEvent::Hide:
            if (w == pressed_)
                takeAway();
            return false;
        case QEvent::EnabledChange:
            if (w == pressed_ && !w->isEnabled())
                takeAway();
            return false;
        case QEvent::KeyPress:
            // Keys held on the control repeat by their own rule.
            taken_.removeAll(w);
            if (w == pressed_)
                pressed_ = nullptr;
            return false;
        case QEvent::Timer:
            if (w == pressed_ && !holds(w))
                takeAway();
            if (!taken_.removeAll(w))
                return false;
            // The tick of a repeat the press no longer holds: it steps nothing, and the repeat
            // stops, also one started after the press was taken.
            stop(w);
            return true;
        default: return false;
        }
    }

private:
    // The press is over for the control without a release of its own.
    void takeAway()
    {
        QWidget *w = pressed_;
        pressed_ = nullptr;
        taken_.removeAll(nullptr);
        taken_.removeAll(w);
        taken_.append(w);
        stop(w);
    }

    // Ends what a press started on the control (a repeat, a drag) without acting. A control of
    // the layer knows how. The toolkit's own controls are told the left button, which drives
    // their repeats, went up away from them, and a spin box that it is hidden: it starts its
    // repeat only after its step, when a release stops nothing.
    void stop(QWidget *w)
    {
        if (auto *control = dynamic_cast<Control *>(w)) {
            control->pressTakenAway();
            return;
        }
        sending_ = true;
        if (qobject_cast<QAbstractSpinBox *>(w)) {
            QHideEvent hide;
            QCoreApplication::sendEvent(w, &hide);
        } else {
            QMouseEvent release = ReleaseAway(w);
            QCoreApplication::sendEvent(w, &release);
        }
        sending_ = false;
    }

    QPointer<QWidget> pressed_;
    Qt::MouseButton button_ = Qt::NoButton;
    QList<QPointer<QWidget>> taken_;  // controls whose press was taken, until their next tick
    bool sending_ = false;
};

QPointer<HeldPresses> &watcher()
{
    static QPointer<HeldPresses> w;
    return w;
}

}  // namespace

void WatchHeldPresses()
{
    if (watcher() || !qApp)
        return;
    watcher() = new HeldPresses(qApp);
    qApp->installEventFilter(watcher());
}

// The toolkit's own repeating controls too (the scroll bars of lists and texts, the month
// calendar's arrows), also in a program that has made no control of the layer yet.
Q_COREAPP_STARTUP_FUNCTION(WatchHeldPresses)

bool PressHeld(const QWidget *control) { return watcher() && watcher()->holds(control); }

QMouseEvent ReleaseAway(const QWidget *control)
{
    const QPointF away(-1, -1);
    return QMouseEvent(QEvent::MouseButtonRelease, away, control->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
}

}  // namespace ui
