// How wide a window must be for the window manager to write its whole title.
//
// A window manager writes a window's title in the title bar it draws over the window, between
// the window's icon and its buttons, and shortens a title too long for the room left there
// ("Financia... lculator"). The yardstick is a common window manager with its default look:
// openbox's default theme, which writes the title in a bold 8 point sans face, centred between
// the icon on the left and the minimise, maximise and close buttons on the right, 52 pixels
// each side, with 2 pixels clear each side of the letters.
#pragma once

#include <QString>

#include <initializer_list>

class QLayout;
class QWidget;

namespace platform {

// The window width (the area inside the frame) that writes `title` whole. The letters are
// measured bold at 12 pixels: openbox's 8 points at the 100 dots per inch of a common screen,
// widened by its hinting to whole pixels per letter, take no more.
int WindowWidthForTitle(const QString &title);

// For a window whose controls are placed one by one: made as wide as each title it shows needs,
// its controls moved right by half the width added so that they keep to its middle. A window
// wide enough is left as it is.
void WidenForTitles(QWidget *window, std::initializer_list<QString> titles);

// For a window laid out by `layout` (a box, a dialog): the layout keeps the window at least as
// wide as its title needs.
void KeepTitleWhole(QLayout *layout, const QString &title);

}  // namespace platform
