/*
 * Pure arithmetic for drawing an analog clock: sizes from the widget's dimensions, angles from the
 * time, and pixel points from angles. Angles are in radians, clockwise from twelve o'clock.
 */
#include "worldtime/core/analog_clock_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace worldtime {

DigitBox DigitBoxOf(int averageCharWidth, int charHeight)
{
    const double w = averageCharWidth, h = charHeight;
    return {int(std::nearbyint(w + w * 6 / 10)), int(std::nearbyint((h + h / 3) / 2))};
}

ClockGeometry ComputeClockGeometry(int width, int height, int extra)
{
    ClockGeometry g;
    g.CentreX = width / 2;
    g.CentreY = height / 2;
    // The 10 added here is taken off again in HandRadius, so DialRadius equals the smaller centre
    // coordinate: 190 by 154 with extra 0 gives Base 87, TickMargin 10, HandRadius 67, DialRadius
    // 77.
    g.Base = std::min(g.CentreX, g.CentreY) + 10;
    g.TickMargin = std::max(g.Base / 8, 6);
    g.HandRadius = g.Base - g.TickMargin - extra - 10;
    g.DialRadius = g.HandRadius + g.TickMargin + extra;
    g.TickRing = g.HandRadius + g.TickMargin / 2;
    return g;
}

double MinuteAngle(double minuteOrSecond) { return minuteOrSecond * 2 * std::numbers::pi / 60; }

double HourAngle(int hour, int minute, ClockMode mode)
{
    const int turn = mode == ClockMode::Hours24 ? 24 : 12;
    // The minutes move the hand on between hours: 3:30 on a 12-hour dial gives 15 + 90 = 105
    // degrees.
    return MinuteAngle(minute) / turn + (hour % turn) * 2 * std::numbers::pi / turn;
}

ClockPoint PolarPoint(int centreX, int centreY, double angle, double distance)
{
    // Cosine is negated because screen y grows downwards.
    return {centreX + int(std::trunc(distance * std::sin(angle))),
            centreY + int(std::trunc(-distance * std::cos(angle)))};
}

const char *DialNumeral(int k, ClockMode mode)
{
    static const char *const twelve[12] = {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    static const char *const twentyFour[12] = {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22"};
    // The second remainder keeps the index in range for negative k: -5 gives 11.
    const int n = ((k / 5) % 12 + 12) % 12;
    return mode == ClockMode::Hours24 ? twentyFour[n] : twelve[n];
}

int WrapOffset(int value, int modulus) { return value % modulus; }

ShiftedTime ShiftTime(int hour, int minute, int second, int difHour, int difMinute)
{
    int total = difHour * 60 + difMinute + hour * 60 + minute;
    // 01:00 shifted by -3 hours gives -120, which becomes 1320, or 22:00.
    if (total < 0)
        total += 1440;
    return {total / 60, total % 60, second};
}

}  // namespace worldtime
