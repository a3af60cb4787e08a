// The page kit: the builders every page of the main window uses to make its controls, whatever
// module owns the page. A builder makes a control, places it in logical pixels and hooks its
// handlers; the handlers are any callables, usually made with Handler below from a module's
// member function.
#pragma once

#include "ui/control.h"
#include "ui/label.h"
#include "ui/range_controls.h"

#include <QDateTime>
#include <QPixmap>
#include <QString>

#include <initializer_list>

class QWidget;

namespace ui {

class TDateTimePicker;
class TShape;
class TSpeedButton;

namespace kit {

// A handler that runs the member function `handler` of module M on `owner`, the window that
// joins the modules (any class derived from M). Works for every event signature.
template <class Owner, class M, class R, class... Args>
std::function<R(Args...)> Handler(Owner &owner, R (M::*handler)(Args...))
{
    return [&owner, handler](Args... args) { return (static_cast<M &>(owner).*handler)(args...); };
}

// A label placed at a fixed size (no auto-size), transparent, in the given pixel size.
TLabel *FixedLabel(QWidget *parent, const QString &name, int left, int top, int width, int height,
                   TAlignment alignment = taLeftJustify, int pixelSize = 11, bool bold = false);

// A label that sizes itself to its text: transparent, white, 10 pixels, 10 x 12 while empty
// (the lines written over a page picture).
TLabel *WhiteLabel(QWidget *parent, const QString &name, int left, int top);

// A navy band behind a status line.
TShape *MakeBand(QWidget *parent, const QString &name, int left, int top, int width, int height);

// A row of speed buttons, each with its caption and click handler, `pitch` pixels apart.
struct StepButton {
    TSpeedButton **button;
    const char *name, *caption;
    TNotifyEvent click;
};
void MakeStepButtons(QWidget *parent, std::initializer_list<StepButton> buttons, int left, int top, int width,
                     int height, int pitch);

// An up-down of 17 x 21 pixels at (left, 54) over min..max with its click and mouse-down
// handlers.
TUpDown *MakeUpDown(QWidget *parent, const QString &name, const QString &hint, int left, int min, int max,
                    TUpDown::TUDClickEvent click, TMouseEvent mouseDown);

// A date picker over the calendar's range (1 January 1753 .. 31 December 2150), showing the
// long date, set to `now`.
TDateTimePicker *MakeDatePicker(QWidget *parent, const QString &name, int left, int top, int width, int height,
                                const QDateTime &now, TNotifyEvent change);

// The month selector's small calendar sign, 21 x 21 pixels.
QPixmap MonthSelectorGlyph();

}  // namespace kit
}  // namespace ui
