// The first frame of a window, made ready while the window manager puts the window on the
// screen.
//
// A window just shown paints only once the window manager has taken it on and the X server
// reports it exposed: some milliseconds in which the start has nothing left to do. The first
// paint of a page is mostly text drawn for the first time: each font loaded (a fontconfig match
// of its own), each caption laid out, each glyph rasterised. Drawing the window's controls in
// that wait, into a one-pixel picture whose pixels are all clipped away, does that work once,
// into the caches the paint takes it from (the toolkit keeps fonts and glyphs per thread, so
// it can only be done here, on the window's thread). It goes a band of the window at a time
// from the event loop and ends once the window is exposed, so that the paint waits for one
// band at the most. The window itself is not drawn: its own paint handler runs for its real
// first paint only.
#pragma once

class QWidget;

namespace app {

// Begins the preparation for a window shown and not yet exposed; does nothing for one hidden
// or already exposed.
void PrepareFirstFrame(QWidget &window);

}  // namespace app
