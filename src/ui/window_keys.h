// Keys a secondary window answers as a desktop user expects of it.
#pragma once

class QWidget;

namespace ui {

// Escape, pressed anywhere in `window` and left unused by the control that has the focus (an
// open list closes its list first), closes the window as its close box does.
void CloseOnEscape(QWidget *window);

}  // namespace ui
