// Small helpers shared by the calendar module's source files (not part of its interface).
#pragma once

#include "app/form1.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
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

}  // namespace calpage
