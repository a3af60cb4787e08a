#include "ui/user_actions.h"

#include "ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

namespace ui {

namespace {

Qt::MouseButton qtButton(MouseButton b)
{
    switch (b) {
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// The mouse and keyboard the helpers' events come from: Qt's primary devices. Qt makes them up
// on first use as children of the application object; a test program that keeps its
// application in a static destroys them after Qt's device registry is gone and crashes on exit,
// so they are detached here and live as long as the program.
template <class Device>
const Device *keptForever(const Device *d)
{
    if (d && d->parent())
        const_cast<Device *>(d)->setParent(nullptr);
    return d;
}

const QPointingDevice *helperMouse() { return keptForever(QPointingDevice::primaryPointingDevice()); }

const QInputDevice *helperKeyboard() { return keptForever(QInputDevice::primaryKeyboard()); }

// A user reaches only a control that shows (when its window is on screen) and is enabled.
bool reachable(QWidget *w) { return w->isEnabled() && w->isVisibleTo(w->window()); }

void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos)
{
    if (!reachable(w))
        return;
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    // The window system sends the event to the deepest widget under the point.
    QWidget *target = w;
    QPoint local = pos;
    if (QWidget *child = w->childAt(pos)) {
        target = child;
        local = child->mapFrom(w, pos);
    }
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, mods, helperMouse());
    QCoreApplication::sendEvent(target, &e);
}

void sendKey(QWidget *w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    if (!reachable(w))
        return;
    QKeyEvent e(type, key, mods, 0, 0, 0, text, false, 1, helperKeyboard());
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

void userMouseDown(QWidget *w, MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    sendMouse(w, QEvent::MouseButtonPress, qtButton(button), shift, pos);
}

void userMouseUp(QWidget *w, MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    sendMouse(w, QEvent::MouseButtonRelease, qtButton(button), shift, pos);
}

void userMouseMove(QWidget *w, QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers shift)
{
    if (!reachable(w))
        return;
    QWidget *target = w;
    QPoint local = pos;
    if (QWidget *child = w->childAt(pos)) {
        target = child;
        local = child->mapFrom(w, pos);
    }
    QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton, held, shift,
                  helperMouse());
    QCoreApplication::sendEvent(target, &e);
}

void userClick(QWidget *w, QPoint pos)
{
    QPointer<QWidget> alive(w);
    sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, pos);
    if (alive)
        sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, pos);
}

void userDblClick(QWidget *w, QPoint pos)
{
    QPointer<QWidget> alive(w);
    userClick(w, pos);
    if (alive)
        sendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, pos);
    if (alive)
        sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, pos);
}

void userKey(QWidget *w, int key, Qt::KeyboardModifiers shift, const QString &text)
{
    QPointer<QWidget> alive(w);
    sendKey(w, QEvent::KeyPress, key, shift, text);
    if (alive)
        sendKey(w, QEvent::KeyRelease, key, shift, text);
}

void userLeave(QWidget *w)
{
    if (!reachable(w))
        return;
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &left);
}

namespace {

// The centre of the box of a check box or radio button, where a click surely toggles it.
template <class Button>
QPoint indicatorCentre(Button *b, QStyle::SubElement element)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    return b->style()->subElementRect(element, &opt, b).center();
}

}  // namespace

void userToggle(TCheckBox *box) { userClick(box, indicatorCentre(box, QStyle::SE_CheckBoxIndicator)); }

void userToggle(TRadioButton *button) { userClick(button, indicatorCentre(button, QStyle::SE_RadioButtonIndicator)); }

void userChoose(TComboBox *combo, int index)
{
    // Open the list, move to the item and press Return: the list's own choice path, which
    // reports the choice even when it is the item already chosen.
    if (!reachable(combo))
        return;
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(view->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
    userKey(view, Qt::Key_Return);
    if (view->isVisible())
        combo->hidePopup();
}

void userChoose(TListBox *list, int index)
{
    QListWidgetItem *item = list->item(index);
    if (!item)
        return;
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    userClick(list, list->viewport()->mapTo(list, r.center()));
}

void userToggleCheck(TListBox *list, int index)
{
    QListWidgetItem *item = list->item(index);
    if (!item)
        return;
    list->scrollToItem(item);
    QStyleOptionViewItem opt;
    opt.initFrom(list->viewport());
    opt.rect = list->visualItemRect(item);
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = item->text();
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list->viewport());
    userClick(list, list->viewport()->mapTo(list, box.center()));
}

namespace {

void replaceAllText(QWidget *editor, const QString &text)
{
    editor->setFocus(Qt::OtherFocusReason);
    userKey(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        userKey(editor, Qt::Key_Delete);
    else
        userKey(editor, 0, Qt::NoModifier, text);
}

}  // namespace

void userSetText(TEdit *edit, const QString &text) { replaceAllText(edit, text); }

void userSetText(TMemo *memo, const QString &text) { replaceAllText(memo, text); }

void userType(QWidget *edit, const QString &text)
{
    for (const QChar c : text)
        userKey(edit, 0, Qt::NoModifier, QString(c));
}

namespace {

void enterPickerText(TDateTimePicker *picker, const QDateTime &value)
{
    if (!reachable(picker))
        return;
    // The picker interprets its editor's text as it changes, as it does for each keystroke.
    picker->editor()->setText(picker->textFor(value));
}

}  // namespace

void userSetDate(TDateTimePicker *picker, QDate date) { enterPickerText(picker, QDateTime(date, picker->Time())); }

void userSetTime(TDateTimePicker *picker, QTime time) { enterPickerText(picker, QDateTime(picker->Date(), time)); }

void userUpDown(TUpDown *upDown, UpDownButton button)
{
    const int w = upDown->width(), h = upDown->height();
    QPoint pos;
    if (upDown->Orientation() == udHorizontal)
        pos = QPoint(button == btNext ? w * 3 / 4 : w / 4, h / 2);
    else
        pos = QPoint(w / 2, button == btNext ? h / 4 : h * 3 / 4);
    userClick(upDown, pos);
}

void userSlide(TTrackBar *bar, int position)
{
    if (!reachable(bar))
        return;
    // What dragging the handle does.
    bar->setSliderDown(true);
    bar->setSliderPosition(position);
    bar->setSliderDown(false);
}

void userSelectTab(TPageControl *pages, int index)
{
    if (index < 0 || index >= pages->PageCount())
        return;
    for (int guard = 0; pages->TabRect(index).isEmpty() && guard < pages->PageCount(); ++guard) {
        const bool right = index >= pages->FirstVisibleTab();
        const QRect arrow = right ? pages->ScrollRightRect() : pages->ScrollLeftRect();
        if (arrow.isEmpty())
            return;
        userClick(pages, arrow.center());
    }
    const QRect r = pages->TabRect(index);
    if (!r.isEmpty())
        userClick(pages, r.center());
}

bool userMenuClick(TMenuItem *item)
{
    if (!item->isVisible() || !item->isEnabled() || item->isSeparator())
        return false;
    item->trigger();
    return true;
}

}  // namespace ui
