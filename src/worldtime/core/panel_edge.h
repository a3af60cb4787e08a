// The screen edge the desktop's panel (taskbar) sits on, as the clock windows place themselves
// by it.
#pragma once

namespace worldtime {

enum class PanelEdge { Unknown, Bottom, Top, Left, Right };

}  // namespace worldtime
