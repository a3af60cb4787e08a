// Where the program's secondary windows open: centred on the main window (or beside it) and
// inside the screen's work area, so that none opens partly off the screen or in a corner far
// from the window that opened it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace ui {

// The top-left corner nearest to `at` for a window frame of `frame` size inside `area` (at its
// top-left corner when the window is larger); `at` itself for an empty area.
QPoint KeptInside(QPoint at, const QSize &frame, const QRect &area);

// The top-left corner for a window frame of `frame` size centred on `owner` (the owner's
// frame), moved inside `workArea` (to its top-left corner when the window is larger). An empty
// owner (a main window in the tray) centres it on the work area.
QPoint CentredOn(const QSize &frame, const QRect &owner, const QRect &workArea);

// The top-left corner for a window beside `owner`: to its right when it fits in the work area,
// else to its left, level with the owner's middle; where neither side has room, centred as
// CentredOn.
QPoint BesideOf(const QSize &frame, const QRect &owner, const QRect &workArea);

// Places every window of `main` (a top-level widget whose parent is `main`) each time it opens:
// centred on the main window inside the work area that `workArea` answers. A window that places
// itself is marked with KeepOwnPlace.
void PlaceSecondaryWindows(QWidget *main, std::function<QRect()> workArea);
void KeepOwnPlace(QWidget *window);

// The frame a window will have once shown: its own when it has been shown, else its size with
// the decoration of `main` (the window manager's title bar and borders) where it has one.
QSize ExpectedFrame(const QWidget *window, const QWidget *main);

// Hands the move of `window` to the window manager after a left press on it, once the events
// already read have been taken, and only while the left button is still down: a busy program may
// take a quick click's press after its release was read, and a move asked for then follows the
// pointer until the next click, which it takes. `started` hears whether the move began.
void MoveWhileLeftHeld(QWidget *window, std::function<void(bool)> started = {});

}  // namespace ui
