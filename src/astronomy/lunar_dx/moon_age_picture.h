// The Moon's age since the last New Moon, the next principal phase as a text, and the arithmetic
// of the Calendar page's Moon picture (lit part and tilt). The pictures are plain pixel arrays
// (0xAARRGGBB, the layout of a 32-bit QImage), so everything here runs without a window.
#pragma once

#include "astronomy/lunar_dx/moon_phase_windows.h"
#include "astronomy/lunar_dx/rise_set_texts.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace astronomy {

// A reading of the local clock.
struct ClockReading {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// Days, hours and minutes (each truncated) since the last New Moon before now, from the phases
// of the three months ending with now's month (local standard times, as the library gives them).
void MoonAgeFromPhases(const ObserverPlace &place, std::int32_t ukDstStartFlag, const ClockReading &now, int &days,
                       int &hours, int &minutes);

// "Next Phase - Full Moon:  Sun,  14  Sep  at  7:05 pm" and the name of the phase last passed
// ("Last Quarter", "New Moon", "First Quarter", "Full Moon"). The phase's time is shown on the
// local clock of its own date (PhaseOnTheClock with `dst`), so a phase in the next year gets
// that year's window; `now` is compared on standard time while place.DstInForceNow.
void MoonPhasesText(const ObserverPlace &place, const ShownDaylightSaving &dst, std::int32_t ukDstStartFlag,
                    bool use24HourClock, const ClockReading &now, QString &text, QString &lastPhasePassed);

// ---- The Moon picture -------------------------------------------------------------------------

inline constexpr int MoonPictureSize = 103;

struct MoonPicture {
    std::vector<std::uint32_t> Pixels = std::vector<std::uint32_t>(MoonPictureSize * MoonPictureSize, 0xFF000000u);

    std::uint32_t &at(int x, int y) { return Pixels[static_cast<std::size_t>(y * MoonPictureSize + x)]; }
    std::uint32_t at(int x, int y) const { return Pixels[static_cast<std::size_t>(y * MoonPictureSize + x)]; }
};

// The terminator: the ellipse inscribed in the rectangle between (e, 0) and (103 - e, 103), e the
// percentage rounded, corners put in order; black at 50 % or less (it darkens the lit half),
// white above (it lights the dark half).
struct TerminatorEllipse {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom lie just outside
    bool Black = true;
};
TerminatorEllipse MoonTerminatorEllipse(double percentage);

// Fills an ellipse as the window system draws one: every pixel whose centre lies inside the
// ellipse inscribed in the rectangle.
void FillEllipse(MoonPicture &picture, const TerminatorEllipse &ellipse);

// Where the mask is black (rows and columns 0..101), the dark Moon's pixel replaces the lit one.
void ApplyDarkSide(const MoonPicture &mask, MoonPicture &moon, const MoonPicture &darkMoon);

// Turns the picture by the tilt (degrees, the library's clockwise turn; the fraction of a degree
// is taken as hundredths, as the picture always has) about its centre; pixels that come from
// outside the picture become the sky colour (red 37, green 37, blue 99).
MoonPicture RotateMoonPicture(const MoonPicture &picture, double tilt);
inline constexpr std::uint32_t MoonSkyColour = 0xFF252563u;

// The whole picture: the half mask of the waxing (dark left) or waning (dark right) Moon, the
// terminator ellipse on it, the dark side applied to the lit Moon, then the turn.
MoonPicture ComposeMoonPicture(bool waxing, double tilt, double percentage, const MoonPicture &leftMoon,
                               const MoonPicture &rightMoon, const MoonPicture &moon, const MoonPicture &darkMoon);

}  // namespace astronomy
