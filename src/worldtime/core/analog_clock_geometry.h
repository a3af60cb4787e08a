// The analog clock face's integer geometry: centre, tick margin and hand radius from the
// control's size, the numeral box from the font, the polar points the ticks and hands are drawn
// through, and the shifted time a world clock shows.
#pragma once

namespace worldtime {

enum class ClockMode { Hours12, Hours24 };

// Half the box a numeral is drawn in, from the font's average character width and height,
// each rounded to the nearest pixel with halves to even.
struct DigitBox {
    int HalfWidth = 0;
    int HalfHeight = 0;
};
DigitBox DigitBoxOf(int averageCharWidth, int charHeight);

// Everything the face is laid out by. The dial's radius HandRadius + TickMargin + extra equals
// the smaller half side; ticks sit on a ring half a margin outside the hand radius.
struct ClockGeometry {
    int CentreX = 0;
    int CentreY = 0;
    int Base = 0;
    int TickMargin = 0;
    int HandRadius = 0;
    int DialRadius = 0;
    int TickRing = 0;
};
// `extra` is the numeral half width with numerals shown, else the quarter tick's half size.
ClockGeometry ComputeClockGeometry(int width, int height, int extra);

// Angles in radians, 0 at twelve o'clock, growing clockwise.
double MinuteAngle(double minuteOrSecond);
double HourAngle(int hour, int minute, ClockMode mode);

// The point at angle a and distance d from the centre, each offset truncated towards zero.
struct ClockPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ClockPoint &) const = default;
};
ClockPoint PolarPoint(int centreX, int centreY, double angle, double distance);

// The numeral at minute position k (0, 5 .. 55): "12", "1" .. "11" on the 12-hour dial, "0",
// "2" .. "22" on the 24-hour dial.
const char *DialNumeral(int k, ClockMode mode);

// An offset as the face keeps it: modulo 12 or 24 hours (or 60 minutes), keeping the sign.
int WrapOffset(int value, int modulus);

// A time of day moved by the offset: past midnight backwards it wraps into the previous day;
// forwards the hour may pass 23 (the hour angle's modulo absorbs it).
struct ShiftedTime {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};
ShiftedTime ShiftTime(int hour, int minute, int second, int difHour, int difMinute);

}  // namespace worldtime
