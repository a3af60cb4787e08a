// What a user does, for tests: each helper sends the input events a real click, key or choice
// sends (or triggers the slot Qt's own input path triggers), so the control's event rules are
// exercised as they are in use. Positions are in the control's coordinates; an omitted position
// means the centre of the control (or of the part the action needs). A control that is hidden
// or disabled is out of the user's reach: nothing happens. (Its window need not be on screen.)
#pragma once

#include "ui/forward.h"

#include <QDate>
#include <QPoint>
#include <QString>
#include <QTime>
#include <Qt>

class QWidget;

namespace ui {

// Mouse on any control. The event goes to the widget under the point (a list's viewport, a
// page's child control), as the window system would send it.
void userMouseDown(QWidget *w, MouseButton button, Qt::KeyboardModifiers shift = Qt::NoModifier,
                   QPoint pos = QPoint(-1, -1));
void userMouseUp(QWidget *w, MouseButton button, Qt::KeyboardModifiers shift = Qt::NoModifier,
                 QPoint pos = QPoint(-1, -1));
// The pointer moved to a point of the control (which may lie outside it while a button is
// held), with the buttons held.
void userMouseMove(QWidget *w, QPoint pos, Qt::MouseButtons held = Qt::NoButton,
                   Qt::KeyboardModifiers shift = Qt::NoModifier);
// A left press and release.
void userClick(QWidget *w, QPoint pos = QPoint(-1, -1));
// A left double click: press, release, double-click press, release.
void userDblClick(QWidget *w, QPoint pos = QPoint(-1, -1));
// A key press and release on the control.
void userKey(QWidget *w, int key, Qt::KeyboardModifiers shift = Qt::NoModifier, const QString &text = QString());
// The control that has the keyboard is left for another, as Tab or a click elsewhere does.
void userLeave(QWidget *w);

// A click on the check box's or radio button's box.
void userToggle(TCheckBox *box);
void userToggle(TRadioButton *button);
// Chooses an item from the open list (also the item already chosen).
void userChoose(TComboBox *combo, int index);
// A click on an item.
void userChoose(TListBox *list, int index);
// A click on the check box of an item.
void userToggleCheck(TListBox *list, int index);
// Selects all and types the text as one edit (one change), or char by char (one change each).
void userSetText(TEdit *edit, const QString &text);
void userSetText(TMemo *memo, const QString &text);
void userType(QWidget *edit, const QString &text);
// Enters a date or time into the picker as typing does.
void userSetDate(TDateTimePicker *picker, QDate date);
void userSetTime(TDateTimePicker *picker, QTime time);
// A click on an arrow.
void userUpDown(TUpDown *upDown, UpDownButton button);
// Drags the slider to a position.
void userSlide(TTrackBar *bar, int position);
// Clicks a tab; in one-row mode the scroll arrows are clicked first until the tab shows.
void userSelectTab(TPageControl *pages, int index);
// Clicks a menu item as the menu does; false when the item is hidden or disabled (nothing runs).
bool userMenuClick(TMenuItem *item);

}  // namespace ui
