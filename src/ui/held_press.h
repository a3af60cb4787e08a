// A press acts once. A control that repeats its step while a mouse button is held on it (the
// arrows of an up-down, a spin box or a scroll bar, the track of a slider or a scroll bar, a
// button that repeats) repeats only while the press still holds: the button is down, the
// control shows and takes input, and no box, menu or other window has taken the mouse or the
// keyboard since the press. A box opened by the step itself takes the release, which the
// control then never sees: without this rule the control would go on stepping by itself.
#pragma once

#include <QMouseEvent>

class QWidget;

namespace ui {

// Watches the presses of every repeating control of the program from now on. The application
// starts it when it is made, and every control of the layer when made, so no window has to.
void WatchHeldPresses();

// Whether the press on `control` still holds, for a control that runs its own repeat: asked
// before it starts repeating and before each repeated step.
bool PressHeld(const QWidget *control);

// A release of the left button away from the control: what tells a control of the toolkit that
// a press was taken from it, which then ends what the press started without acting.
QMouseEvent ReleaseAway(const QWidget *control);

}  // namespace ui
