// The analog clock face's integer layout and the shifted time it shows.
#include "worldtime/core/analog_clock_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace worldtime;

// Integer layout throughout: the centre is half of each side cut down, so 135 / 2 gives 67.
// HandRadius is what the other fields leave over, DialRadius less TickMargin less the tick's half
// size: 67 - 9 - 4 = 54.
TEST(ClockGeometry, WorldClockSizeWithoutNumerals)
{
    // 140 x 135 with the quarter tick's half size 4.
    const ClockGeometry g = ComputeClockGeometry(140, 135, 4);
    EXPECT_EQ(g.CentreX, 70);
    EXPECT_EQ(g.CentreY, 67);
    EXPECT_EQ(g.Base, 77);
    EXPECT_EQ(g.TickMargin, 9);
    EXPECT_EQ(g.HandRadius, 54);
    EXPECT_EQ(g.DialRadius, 67);
    EXPECT_EQ(g.TickRing, 58);
    // Hands at twelve o'clock: the hour hand reaches 39 pixels, minute and second 51.
    EXPECT_EQ(g.CentreY - PolarPoint(g.CentreX, g.CentreY, 0, g.HandRadius * 0.73).y, 39);
    // The hand's offset is truncated before it is taken from the centre: 54 x 0.95 = 51.3 becomes
    // 51. Truncating the finished coordinate 15.7 instead would give 15, a hand of 52.
    EXPECT_EQ(g.CentreY - PolarPoint(g.CentreX, g.CentreY, 0, g.HandRadius * 0.95).y, 51);
}

TEST(ClockGeometry, SmallClockRaisesTheMargin)
{
    const ClockGeometry g = ComputeClockGeometry(40, 40, 4);
    EXPECT_EQ(g.Base, 30);
    EXPECT_EQ(g.TickMargin, 6);
    // The same subtraction from half of 40: 20 - 6 - 4 = 10.
    EXPECT_EQ(g.HandRadius, 10);
}

TEST(ClockGeometry, NumeralsTakeTheirBoxFromTheFont)
{
    // 5 x 1.6 = 8 exactly, while 13 x 4/3 / 2 = 8.67 needs the rounding up to 9; truncation would
    // give 8.
    const DigitBox box = DigitBoxOf(5, 13);
    EXPECT_EQ(box.HalfWidth, 8);
    EXPECT_EQ(box.HalfHeight, 9);
    // The wider box shortens the hands: 67 - 9 - 8 = 50, against 54 with the plain tick.
    EXPECT_EQ(ComputeClockGeometry(140, 135, box.HalfWidth).HandRadius, 50);
    // Rounded to the nearest pixel: 7 x 1.6 = 11.2, 14 x 4/3 / 2 = 9.33.
    EXPECT_EQ(DigitBoxOf(7, 14).HalfWidth, 11);
    EXPECT_EQ(DigitBoxOf(7, 14).HalfHeight, 9);
    EXPECT_EQ(DigitBoxOf(4, 11).HalfWidth, 6);   // 6.4
    EXPECT_EQ(DigitBoxOf(4, 11).HalfHeight, 7);  // 7.33
}

TEST(ClockGeometry, PolarPointsTruncateTowardsZero)
{
    // Three o'clock at 10 pixels, and a point at 45 degrees: 7.07 truncates to 7 either way.
    EXPECT_EQ(PolarPoint(70, 67, std::numbers::pi / 2, 10), (ClockPoint{80, 67}));
    // Up is a smaller y: 67 - 7 = 60. Truncating 59.93 after the subtraction would give 59.
    EXPECT_EQ(PolarPoint(70, 67, std::numbers::pi / 4, 10), (ClockPoint{77, 60}));
    EXPECT_EQ(PolarPoint(70, 67, 5 * std::numbers::pi / 4, 10), (ClockPoint{63, 74}));
}

TEST(ClockOffsets, HoursKeptModuloTheDialWithTheirSign)
{
    // The remainder takes the sign of the offset, as C++'s % does, so -13 on a twelve-hour dial is
    // one hour back and not eleven forward.
    EXPECT_EQ(WrapOffset(13, 12), 1);
    EXPECT_EQ(WrapOffset(13, 24), 13);
    EXPECT_EQ(WrapOffset(-13, 12), -1);
    EXPECT_EQ(WrapOffset(-13, 24), -13);
    EXPECT_EQ(WrapOffset(75, 60), 15);
    EXPECT_EQ(WrapOffset(-75, 60), -15);
}

TEST(ClockOffsets, ShiftedTimes)
{
    struct Case {
        int h, m, s, difH, difM, hour, minute;
    } cases[] = {
        {2, 10, 5, -3, 0, 23, 10},  // back past midnight
        {23, 30, 0, 2, 0, 25, 30},  // forward: the hour runs on past 23
        {12, 0, 0, 5, 30, 17, 30}, {0, 0, 0, 0, -1, 23, 59}, {9, 41, 0, 0, 0, 9, 41},
    };
    // The two directions differ: an hour below zero is brought back into the day (2 - 3 gives 23),
    // one above 23 is left for HourAngle to fold.
    for (const Case &c : cases) {
        const ShiftedTime t = ShiftTime(c.h, c.m, c.s, c.difH, c.difM);
        EXPECT_EQ(t.Hour, c.hour) << c.h << ":" << c.m;
        EXPECT_EQ(t.Minute, c.minute) << c.h << ":" << c.m;
        EXPECT_EQ(t.Second, c.s);
    }
}

TEST(ClockAngles, HourHandInTwelveAndTwentyFourHourDials)
{
    const double pi = std::numbers::pi;
    // Hour 25 is drawn at half past one.
    EXPECT_DOUBLE_EQ(HourAngle(25, 30, ClockMode::Hours12), HourAngle(1, 30, ClockMode::Hours12));
    EXPECT_DOUBLE_EQ(HourAngle(3, 0, ClockMode::Hours12), pi / 2);
    EXPECT_DOUBLE_EQ(HourAngle(6, 0, ClockMode::Hours24), pi / 2);
    EXPECT_DOUBLE_EQ(HourAngle(18, 0, ClockMode::Hours24), 3 * pi / 2);
    // The hour hand moves with the minutes: 1.5 of 12 hours is an eighth of the turn.
    EXPECT_DOUBLE_EQ(HourAngle(1, 30, ClockMode::Hours12), pi / 4);
    EXPECT_DOUBLE_EQ(MinuteAngle(15), pi / 2);
}

TEST(ClockNumerals, TwelveAndTwentyFourHourDialsClockwiseFromTheTop)
{
    const char *twelve[12] = {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    const char *twentyFour[12] = {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22"};
    for (int n = 0; n < 12; ++n) {
        // DialNumeral takes a minute position, so numerals lie five apart; n = 3 asks for 15 and
        // gets "3" or "6".
        EXPECT_STREQ(DialNumeral(5 * n, ClockMode::Hours12), twelve[n]) << n;
        EXPECT_STREQ(DialNumeral(5 * n, ClockMode::Hours24), twentyFour[n]) << n;
    }
}
