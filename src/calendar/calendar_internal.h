// Small helpers shared by the calendar module's source files (not part of its interface).
#pragma once

#include "app/form1.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "ui/label.h"

#include <QFont>
#include <QLatin1String>

#include <initializer_list>

namespace calpage {

// A control of another page, when that page has it.
template <class T>
T *Named(QObject &root, const char *name)
{
    return root.findChild<T *>(QLatin1String(name));
}

// A label placed at a fixed size (no auto-size), transparent, in the given pixel size.
ui::TLabel *FixedLabel(QWidget *parent, const QString &name, int left, int top, int width, int height,
                       ui::TAlignment alignment = ui::taLeftJustify, int pixelSize = 11, bool bold = false);

// The home place as the astronomy library takes it, with the daylight-saving days of the year
// the calendar shows.
astronomy::ObserverPlace HomeObserver(const TForm1 &f);

// A navy band behind a status line.
ui::TShape *MakeBand(QWidget *parent, const QString &name, int left, int top, int width, int height);

// A mouse-down event that runs a handler of the window's module M.
template <class M>
ui::TMouseEvent MouseHandler(TForm1 &f, void (M::*handler)(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int))
{
    return [&f, handler](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        (static_cast<M &>(f).*handler)(s, b, m, x, y);
    };
}

// A row of speed buttons, each with its caption and click handler.
struct StepButton {
    ui::TSpeedButton **button;
    const char *name, *caption;
    void (CalendarModule::*click)(QObject *);
};
void MakeStepButtons(TForm1 &f, QWidget *parent, std::initializer_list<StepButton> buttons, int left, int top,
                     int width, int height, int pitch);

// An up-down over a range with its click and mouse-down handlers.
ui::TUpDown *MakeUpDown(TForm1 &f, QWidget *parent, const QString &name, const QString &hint, int left, int min,
                        int max, void (CalendarModule::*click)(QObject *, ui::UpDownButton),
                        void (CalendarModule::*mouseDown)(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int,
                                                          int));

// A date picker over the calendar's range, showing the long date, set to now.
ui::TDateTimePicker *MakeDatePicker(TForm1 &f, QWidget *parent, const QString &name, int left, int top, int width,
                                    int height, void (CalendarModule::*change)(QObject *));

// The grid labels' font: "VL Fixed Font 8" at a point size.
QFont GridFont(int points, bool bold = false);

// The Windows value the grid cells use for the two weekend-free colours.
inline constexpr int kNavy = 0x800000;
inline constexpr int kSilver = 0xC0C0C0;
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kYellow = 0x00FFFF;

}  // namespace calpage
