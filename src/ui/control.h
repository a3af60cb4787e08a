// The part every control of the layer shares: the mouse, key and focus events with the
// toolkit's names and argument order, the Tag, geometry in Left/Top/Width/Height terms and
// Windows colour values. One relay object turns Qt's input events into these events for every
// control, so no control repeats that code.
#pragma once

#include "ui/forward.h"

#include <QPointer>
#include <QString>
#include <Qt>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

class QWidget;
class QPoint;
class QChar;
class QPalette;

namespace ui {

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TMouseEvent = std::function<void(QObject *Sender, MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
// Key is a Qt::Key value; a handler that sets it to 0 swallows the key.
using TKeyEvent = std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;
// Key is the typed character; a handler that sets it to QChar() swallows it.
using TKeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A control's event: set, tested, copied and run as the std::function F it holds. Of the ten
// events every control has, a page's controls set one or two at most, and most none: an unset
// event costs a pointer rather than a whole std::function.
template <class F>
class Handler {
public:
    Handler() = default;
    Handler(const Handler &other) : f_(other.f_ ? std::make_unique<F>(*other.f_) : nullptr) {}
    Handler(Handler &&) noexcept = default;
    Handler &operator=(const Handler &other)
    {
        if (this != &other)
            f_ = other.f_ ? std::make_unique<F>(*other.f_) : nullptr;
        return *this;
    }
    Handler &operator=(Handler &&) noexcept = default;
    Handler &operator=(F f)
    {
        f_ = f ? std::make_unique<F>(std::move(f)) : nullptr;
        return *this;
    }
    Handler &operator=(std::nullptr_t)
    {
        f_.reset();
        return *this;
    }

    explicit operator bool() const { return f_ != nullptr; }
    // The handler, or an empty one.
    operator const F &() const { return f_ ? *f_ : empty(); }
    template <class... Args>
    decltype(auto) operator()(Args &&...args) const
    {
        return (*f_)(std::forward<Args>(args)...);
    }

private:
    static const F &empty()
    {
        static const F none;
        return none;
    }
    std::unique_ptr<F> f_;
};

template <class F>
bool operator==(const Handler<F> &h, std::nullptr_t)
{
    return !h;
}

class Control {
public:
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    // OnClick is run by each control kind by its own rule (see the class); for the plain
    // controls (labels, panels, pictures, shapes) it is a left press and release inside.
    Handler<TNotifyEvent> OnClick;
    Handler<TNotifyEvent> OnDblClick;
    Handler<TMouseEvent> OnMouseDown;
    Handler<TMouseEvent> OnMouseUp;
    Handler<TMouseMoveEvent> OnMouseMove;
    Handler<TNotifyEvent> OnEnter;
    Handler<TNotifyEvent> OnExit;
    Handler<TKeyEvent> OnKeyDown;
    Handler<TKeyEvent> OnKeyUp;
    Handler<TKeyPressEvent> OnKeyPress;

    int Tag = 0;

    QWidget *asWidget() const { return self_; }
    QString Name() const;

    // Geometry relative to the parent, in logical pixels.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    virtual void setBounds(int left, int top, int width, int height);
    // The control's own visibility flag, whatever its parents show.
    bool Visible() const;

    // Background colour as a Windows colour value; until set, the kind's default (button face
    // for most, window colour for edits and lists).
    int Color() const { return color_; }
    virtual void setColor(int winColor);
    // Text colour as a Windows colour value.
    int FontColor() const { return fontColor_; }
    virtual void setFontColor(int winColor);

    // The tool tip, shown as the characters it is (PlainTip).
    void setHint(const QString &hint);
    QString Hint() const;

    // A menu the right button opens after OnMouseUp.
    void setPopupMenu(TPopupMenu *menu);
    TPopupMenu *PopupMenu() const;

    // Runs a handler if one is set; a copy runs, so the handler may replace itself.
    static void run(const TNotifyEvent &handler, QObject *sender);

    // The user's typing into the control has ended: the keyboard went to another control, or
    // another control was pressed while this one had it. A box that takes what is typed only
    // then (ui::WhenTypingEnds) takes it here, before the other control acts.
    virtual void endTyping() {}
    // True for a control whose press steps the number being typed into `box` (the arrows of its
    // up-down), which ends no typing.
    virtual bool stepsTypingOf(const QWidget *box) const
    {
        Q_UNUSED(box);
        return false;
    }

    // A press on the control was taken from it before its release (a box or another window
    // took the mouse): the control ends what the press started (a repeat, a drag) without
    // acting, as when the button goes up away from it.
    virtual void pressTakenAway() {}

protected:
    enum class Click { FromMouse, ByControl };
    // self: the widget this control is; name: its objectName (the name handlers and tests use).
    Control(QWidget *self, const QString &name, Click clicks, int defaultColor);
    // A control is visible unless hidden: one created on a form already on screen shows at
    // once, where Qt would leave it hidden until shown. Called last in the constructor of each
    // class that names Control as a base, never from Control's own: showing sends the widget
    // events that its class handles, which must not run before that class's members are set.
    void showOnShownParent();
    // Also take mouse and key input from a child widget (a scroll area's viewport, an
    // editable combo box's line edit).
    void addInputSource(QWidget *child);
    // Runs OnClick; for controls whose click comes from a Qt signal.
    void runClick();

private:
    friend class InputRelay;
    void mouseInput(int type, Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPoint &pos,
                    const QPoint &globalPos);
    void paintRoles(int winColor, bool back, bool &painted);
    void takeParentsPalette();
    void takePalette(QPalette from);
    static void handDownPalette(QWidget *w, const QPalette &pal);

    QWidget *self_;
    Click clicks_;
    bool leftPressed_ = false;
    int color_;
    int fontColor_;
    // Whether the colour roles are the control's own (set by setColor / setFontColor), rather
    // than the ones the parent's palette hands down.
    bool colorPainted_ = false;
    bool fontColorPainted_ = false;
    QPointer<QObject> popupMenu_;
    QString hint_;
};

// A tool tip's text as the toolkit is to be given it: it shows a tip that looks like rich text as
// rich text, so words from outside holding markup would show as a heading or a live link. Such a
// text comes back as rich text that shows its characters; any other as it is.
QString PlainTip(const QString &text);

// Maps a Qt button to the toolkit's; false for buttons it has no name for.
bool toMouseButton(Qt::MouseButton b, MouseButton &out);

}  // namespace ui
