#include "ui/control.h"

#include "ui/held_press.h"
#include "ui/menus.h"
#include "ui/page_member.h"
#include "ui/win_color.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QSet>
#include <QTextDocument>
#include <QWidget>

#include <deque>
#include <optional>

namespace ui {

// Turns Qt's input events into the toolkit's events. Mouse buttons are handled the way the
// toolkit orders them: the widget's own handling first (so a button's OnClick runs before
// OnMouseUp, as a click notification precedes the mouse-up handler there), then the event;
// the event then stops at the control, as the toolkit gives a click to the control under the
// mouse only.
class InputRelay : public QObject {
public:
    static InputRelay &instance()
    {
        static InputRelay *relay = new InputRelay;  // lives as long as the program
        return *relay;
    }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static Control *controlOf(QObject *o);
    static void endTypingElsewhere(Control *pressed);
    QSet<QObject *> forwarding_;
};

Control *InputRelay::controlOf(QObject *o)
{
    if (auto *c = dynamic_cast<Control *>(o))
        return c;
    return o->parent() ? dynamic_cast<Control *>(o->parent()) : nullptr;
}

// A press on another control ends the typing in the control that has the keyboard, as taking
// the keyboard would, so that the pressed control acts on what was typed: a button that takes
// no keyboard (a tool bar's) too.
void InputRelay::endTypingElsewhere(Control *pressed)
{
    auto *typing = dynamic_cast<Control *>(QApplication::focusWidget());
    if (typing && typing != pressed && !pressed->stepsTypingOf(typing->asWidget()))
        typing->endTyping();
}

bool InputRelay::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        if (forwarding_.contains(watched))
            return false;  // our own forward: let the widget have it
        Control *c = controlOf(watched);
        auto *w = static_cast<QWidget *>(watched);
        if (!c || !w->isEnabled())
            return false;
        if (type == QEvent::MouseButtonPress) {
            QPointer<QWidget> pressed(w);
            endTypingElsewhere(c);
            if (!pressed)
                return true;
        }
        auto *me = static_cast<QMouseEvent *>(event);
        const Qt::MouseButton button = me->button();
        const Qt::KeyboardModifiers mods = me->modifiers();
        const QPoint pos = w->mapTo(c->asWidget(), me->position().toPoint());
        const QPoint global = me->globalPosition().toPoint();
        QPointer<QWidget> alive(c->asWidget());
        // While the widget handles it, the event may bubble from an input source up to the
        // control itself: that is still this one event.
        QObject *const self = c->asWidget();  // a key only: it may be gone afterwards
        forwarding_.insert(watched);
        forwarding_.insert(self);
        QCoreApplication::sendEvent(watched, event);
        forwarding_.remove(watched);
        forwarding_.remove(self);
        if (alive)
            c->mouseInput(type, button, mods, pos, global);
        event->accept();
        return true;
    }
    case QEvent::MouseMove: {
        Control *c = controlOf(watched);
        if (c && c->OnMouseMove && static_cast<QWidget *>(watched)->isEnabled()) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QPoint pos = static_cast<QWidget *>(watched)->mapTo(c->asWidget(), me->position().toPoint());
            auto h = c->OnMouseMove;
            h(c->asWidget(), me->modifiers(), pos.x(), pos.y());
        }
        return false;
    }
    case QEvent::KeyPress: {
        Control *c = controlOf(watched);
        if (!c || forwarding_.contains(watched))
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        QPointer<QWidget> alive(c->asWidget());
        if (c->OnKeyDown) {
            int key = ke->key();
            auto h = c->OnKeyDown;
            h(c->asWidget(), key, ke->modifiers());
            if (key == 0 && ke->key() != 0)
                return true;
        }
        if (alive && c->OnKeyPress && !ke->text().isEmpty()) {
            QChar ch = ke->text().at(0);
            const QChar typed = ch;
            auto h = c->OnKeyPress;
            h(c->asWidget(), ch);
            if (ch.isNull())
                return true;
            if (ch != typed && alive) {
                // the handler replaced the character: the control receives the new one
                QKeyEvent changed(QEvent::KeyPress, 0, ke->modifiers(), QString(ch));
                forwarding_.insert(watched);
                QCoreApplication::sendEvent(watched, &changed);
                forwarding_.remove(watched);
                return true;
            }
        }
        return false;
    }
    case QEvent::KeyRelease: {
        Control *c = controlOf(watched);
        if (c && c->OnKeyUp) {
            auto *ke = static_cast<QKeyEvent *>(event);
            int key = ke->key();
            auto h = c->OnKeyUp;
            h(c->asWidget(), key, ke->modifiers());
            return key == 0 && ke->key() != 0;
        }
        return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Switching windows or opening a menu is no change of the focused control.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        Control *c = controlOf(watched);
        if (!c)
            return false;
        QPointer<QWidget> alive(c->asWidget());
        if (type == QEvent::FocusOut)
            c->endTyping();
        if (alive)
            Control::run(type == QEvent::FocusIn ? c->OnEnter : c->OnExit, c->asWidget());
        return false;
    }
    case QEvent::PaletteChange:
        if (auto *c = dynamic_cast<Control *>(watched))
            Control::handDownPalette(c->asWidget(), c->asWidget()->palette());
        return false;
    case QEvent::ParentChange:
        if (auto *c = dynamic_cast<Control *>(watched))
            c->takeParentsPalette();
        return false;
    default: return false;
    }
}

bool toMouseButton(Qt::MouseButton b, MouseButton &out)
{
    switch (b) {
    case Qt::LeftButton: out = mbLeft; return true;
    case Qt::RightButton: out = mbRight; return true;
    case Qt::MiddleButton: out = mbMiddle; return true;
    default: return false;
    }
}

Control::Control(QWidget *self, const QString &name, Click clicks, int defaultColor)
    : self_(self), clicks_(clicks), color_(defaultColor), fontColor_(clWindowText)
{
    self_->setObjectName(name);
    self_->setAttribute(Qt::WA_NoMousePropagation);
    self_->setMouseTracking(true);
    self_->installEventFilter(&InputRelay::instance());
    WatchHeldPresses();
}

void Control::showOnShownParent()
{
    if (QWidget *p = self_->parentWidget(); p && p->isVisible())
        self_->show();
}

Control::~Control() = default;

void Control::addInputSource(QWidget *child)
{
    child->setMouseTracking(true);
    child->installEventFilter(&InputRelay::instance());
}

void Control::run(const TNotifyEvent &handler, QObject *sender)
{
    if (handler) {
        TNotifyEvent h = handler;  // the handler may replace itself while it runs
        h(sender);
    }
}

void Control::runClick() { run(OnClick, self_); }

void Control::mouseInput(int type, Qt::MouseButton qtButton, Qt::KeyboardModifiers mods, const QPoint &pos,
                         const QPoint &globalPos)
{
    MouseButton button;
    if (!toMouseButton(qtButton, button))
        return;
    QPointer<QWidget> alive(self_);
    auto runMouse = [&](const TMouseEvent &handler) {
        if (handler && alive) {
            TMouseEvent h = handler;
            h(self_, button, mods, pos.x(), pos.y());
        }
    };
    switch (type) {
    case QEvent::MouseButtonPress:
        if (button == mbLeft)
            leftPressed_ = true;
        runMouse(OnMouseDown);
        break;
    case QEvent::MouseButtonDblClick:
        // As the toolkit: the double click of the left button runs OnDblClick, then the second
        // press is an ordinary mouse-down; the release that follows is no click.
        if (button == mbLeft)
            run(OnDblClick, self_);
        runMouse(OnMouseDown);
        break;
    case QEvent::MouseButtonRelease: {
        if (button == mbLeft && leftPressed_) {
            leftPressed_ = false;
            if (clicks_ == Click::FromMouse && self_->rect().contains(pos))
                runClick();
        }
        runMouse(OnMouseUp);
        if (button == mbRight && alive && popupMenu_)
            static_cast<TPopupMenu *>(popupMenu_.data())->popup(globalPos);
        break;
    }
    default: break;
    }
}

QString Control::Name() const { return self_->objectName(); }
int Control::Left() const { return self_->x(); }
int Control::Top() const { return self_->y(); }
int Control::Width() const { return self_->width(); }
int Control::Height() const { return self_->height(); }
void Control::setLeft(int left) { self_->move(left, self_->y()); }
void Control::setTop(int top) { self_->move(self_->x(), top); }
void Control::setWidth(int width) { self_->resize(width, self_->height()); }
void Control::setHeight(int height) { self_->resize(self_->width(), height); }
void Control::setBounds(int left, int top, int width, int height) { self_->setGeometry(left, top, width, height); }
bool Control::Visible() const { return !self_->isHidden(); }

namespace {

// The roles a control's one colour stands for, on every kind of widget: plain, editable, button.
constexpr QPalette::ColorRole kBackRoles[] = {QPalette::Window, QPalette::Base, QPalette::Button};
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
using Roles = const QPalette::ColorRole (&)[3];

// Whether every role shows colour c in every state.
bool shows(const QPalette &pal, Roles roles, const QColor &c)
{
    for (QPalette::ColorRole role : roles)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QBrush &b = pal.brush(group, role);
            if (b.style() != Qt::SolidPattern || b.color() != c)
                return false;
        }
    return true;
}

// A palette that names every role of every group. Qt keeps such a palette as it is given, where
// one naming only some roles is completed from the parent's into a copy of the widget's own: a
// page of controls in the same colours then holds one palette, not one for each control.
QPalette complete(QPalette pal)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (!pal.isBrushSet(g, r))
                pal.setBrush(g, r, pal.brush(g, r));
        }
    return pal;
}

// What the parent hands down, with a control's own colours over it. The controls of a page take
// the same few colours from the same parents: the palettes last made are handed out again rather
// than built anew.
QPalette coloured(const QPalette &from, const std::optional<QColor> &back, const std::optional<QColor> &text)
{
    struct Made {
        QPalette from;
        std::optional<QColor> back, text;
        QPalette result;
    };
    static auto *made = new std::deque<Made>;  // lives as long as the program
    for (const Made &m : *made)
        if (m.back == back && m.text == text && m.from == from && m.from.resolveMask() == from.resolveMask())
            return m.result;
    QPalette pal = from;
    for (QPalette::ColorRole role : kBackRoles)
        if (back)
            pal.setColor(role, *back);
    for (QPalette::ColorRole role : kTextRoles)
        if (text)
            pal.setColor(role, *text);
    pal = complete(pal);
    if (made->size() >= 16)
        made->pop_back();
    made->push_front(Made{from, back, text, pal});
    return pal;
}

}  // namespace

// A new palette is what a colour costs (Qt tells the widget and its children), and a calendar or
// a clock list sets the same colours again on every redraw: a colour the control has already
// made its own, and still shows in every state, is left as it is. Until `painted`, the roles
// follow the parent's palette and are set even when they match, so that the control keeps the
// colour when the parent's changes.
void Control::paintRoles(int winColorValue, bool back, bool &painted)
{
    if (painted && shows(self_->palette(), back ? kBackRoles : kTextRoles, winColor(winColorValue)))
        return;
    painted = true;
    takeParentsPalette();
}

// The control's palette names every role (see complete), so Qt no longer completes it from the
// parent's: the control does, when it is made, moved to another parent, or the palette above it
// changes, and its own colours stay over what the parent hands down.
void Control::takeParentsPalette()
{
    const QWidget *parent = self_->isWindow() ? nullptr : self_->parentWidget();
    takePalette(parent ? parent->palette() : QApplication::palette(self_));
}

void Control::takePalette(QPalette from)
{
    if (!colorPainted_ && !fontColorPainted_)
        return;
    from.setResolveMask(0);
    const std::optional<QColor> back = colorPainted_ ? std::optional(winColor(color_)) : std::nullopt;
    const std::optional<QColor> text = fontColorPainted_ ? std::optional(winColor(fontColor_)) : std::nullopt;
    self_->setPalette(coloured(from, back, text));
}

// The controls below `w` whose colours are their own take its new palette `pal`; Qt hands it
// to the others, but only after `w` is told of its change: the palette is passed down here
// rather than read from the widgets between.
void Control::handDownPalette(QWidget *w, const QPalette &pal)
{
    for (QObject *child : w->children()) {
        auto *cw = qobject_cast<QWidget *>(child);
        if (!cw || cw->isWindow())
            continue;
        auto *c = dynamic_cast<Control *>(cw);
        if (c && (c->colorPainted_ || c->fontColorPainted_))
            c->takePalette(pal);  // its own change hands the palette on below it
        else if (!cw->testAttribute(Qt::WA_SetPalette))
            handDownPalette(cw, pal);
    }
}

void Control::setColor(int winColorValue)
{
    color_ = winColorValue;
    paintRoles(winColorValue, true, colorPainted_);
    self_->setAutoFillBackground(winColorValue != clNone);
}

void Control::setFontColor(int winColorValue)
{
    fontColor_ = winColorValue;
    paintRoles(winColorValue, false, fontColorPainted_);
}

void Control::setHint(const QString &hint)
{
    hint_ = hint;
    self_->setToolTip(PlainTip(hint));
}
QString Control::Hint() const { return hint_; }

QString PlainTip(const QString &text) { return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text; }

void Control::setPopupMenu(TPopupMenu *menu) { popupMenu_ = menu; }
TPopupMenu *Control::PopupMenu() const { return static_cast<TPopupMenu *>(popupMenu_.data()); }

}  // namespace ui

namespace ui::detail {

void PageControlMissing(int page)
{
    // A page asked for its controls while it was being built, or a control its build does not
    // make: a fault of the program's, stopped here rather than at a null pointer later.
    qFatal("A control of page %d was used that its build has not made", page);
}

}  // namespace ui::detail
