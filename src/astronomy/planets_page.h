// The Planets page's texts and picture links, shared by its handlers and its tests.
#pragma once

#include <QDateTime>
#include <QString>

namespace planets {

// "hh:mm" or "h:mm am/pm" of a time of day (a fraction of the day); seconds are dropped.
QString ClockText(double dayFraction, bool use24Hour);
// "Rise: R, Set: S", or "Set: S, Rise: R" when the set comes first in the day. A day without
// the rise or without the set (it falls just outside the day) shows "N/A" for it.
QString RiseSetLine(double rise, double set, bool use24Hour, bool noRise = false, bool noSet = false);
// "AzRise: A°, AzSet: B°", whole degrees; "-" for an event the day does not have.
QString AzimuthLine(double azimuthRise, double azimuthSet, bool noRise = false, bool noSet = false);
// "Transit: X, Alt: [ ddd° mm´ ]".
QString TransitLine(double transit, double altitude, bool use24Hour);
// A day without a transit: "Transit: N/A".
inline const QString NoTransitLine = QStringLiteral("Transit: N/A");
// "Az: ddd° mm´ (compass point), Alt: ddd° mm´".
QString PositionLine(double azimuth, double altitude);
// The heading: the long date, " at " and the clock time.
QString HeadingText(const QDateTime &moment, bool use24Hour);

// The side of the page picture as drawn, in its own pixels; the hit rectangles are in these.
inline constexpr int PictureSide = 384;
// The planet (0 Mercury .. 7 Pluto) whose picture holds the point, or -1.
int PlanetAt(int x, int y);
// The planet's encyclopedia article; empty for no planet.
QString ArticleUrl(int planet);

}  // namespace planets
