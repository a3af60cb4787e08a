// Solar and lunar eclipses by Meeus' method (Astronomical Algorithms, chapter 54): whether the
// new or full moon of a lunation brings an eclipse, of which kind, and the instant of greatest
// eclipse as an engine day count (see moon_chi.h).
#pragma once

#include <cstdint>

namespace astronomy {

// 0 none; 1 partial (solar) or partial umbral (lunar); solar only: 2 non-central (total or
// annular with the axis missing the Earth), 3 annular, 4 annular-total (hybrid); 5 total;
// lunar only: 6 penumbral.
using TEclipseKind = std::uint8_t;

inline constexpr TEclipseKind EclipseNone = 0;
inline constexpr TEclipseKind EclipsePartial = 1;
inline constexpr TEclipseKind EclipseNonCentral = 2;
inline constexpr TEclipseKind EclipseAnnular = 3;
inline constexpr TEclipseKind EclipseAnnularTotal = 4;
inline constexpr TEclipseKind EclipseTotal = 5;
inline constexpr TEclipseKind EclipsePenumbral = 6;

// Looks at the new moon (solar) or full moon (lunar) of the lunation that the count picks
// (MeanMoonPhaseParams). The count becomes the instant of greatest eclipse, or the mean phase
// instant when the Moon is too far from its node.
TEclipseKind EclipseAt(double &count, bool solar);

// The first new moon (solar) or full moon (lunar) at or after the count: the count becomes its
// instant as EclipseAt leaves it, the result its kind (0 when it brings no eclipse). Every
// lunation is examined, so a caller that adds 28 days to the returned count and calls again
// meets every eclipse in turn.
TEclipseKind NextEclipse(double &count, bool solar);

}  // namespace astronomy
