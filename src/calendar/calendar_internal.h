// Small helpers shared by the calendar module's source files (not part of its interface).
#pragma once

#include "app/form1.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "calendar/core/month_grid.h"
#include "ui/label.h"
#include "ui/page_kit.h"

#include <QFont>
#include <QPixmap>

namespace calpage {

// The home place as the astronomy library takes it, with the daylight-saving days of the year
// the calendar shows.
astronomy::ObserverPlace HomeObserver(const TForm1 &f);

// The summer-time sign of the Calendar page and the Mini-View, shown while daylight saving is
// in force at home: a clock face with its hand put forward, and a small sun.
QPixmap SummerTimeGlyph();

// The grid labels' font: "VL Fixed Font 8" at a point size.
QFont GridFont(int points, bool bold = false);

// The Windows value the grid cells use for the two weekend-free colours.
inline constexpr int kNavy = 0x800000;
inline constexpr int kSilver = 0xC0C0C0;
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kYellow = 0x00FFFF;

// The weekend days' red as the screen shows it on the grids' white cells: a shade darker than
// the grid's (and the printed pages') pure red, which stands only 4:1 against white; this one
// stands 5.9:1, as every text on screen must stand 4.5:1.
inline constexpr int kShownWeekendRed = 0x0000CC;

// The colour a grid cell's day number is shown in on screen.
inline constexpr int ShownDayColour(int cellColour)
{
    return cellColour == calendar::CellRed ? kShownWeekendRed : cellColour;
}

}  // namespace calpage
