#include "ui/window_keys.h"

#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

// Sees the keys the window's controls pass on to it, as well as those sent to the window.
class EscapeCloser : public QObject {
public:
    explicit EscapeCloser(QWidget *window) : QObject(window), window_(window) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift, Ctrl or Alt with Escape mean something else to the desktop.
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        window_->close();
        return true;
    }

private:
    QWidget *window_;
};

}  // namespace

void CloseOnEscape(QWidget *window) { window->installEventFilter(new EscapeCloser(window)); }

}  // namespace ui
