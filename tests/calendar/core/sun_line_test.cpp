// The sun line's texts: countdown, azimuths, twilight and the layouts chosen by the keys.
#include "calendar/core/jewish_date_box.h"
#include "calendar/core/sun_line.h"
#include "support/qt_print.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace calendar {
namespace {

// Compares the sun line's and the Jewish date box's finished texts, character for character, with
// expected strings. The countdown takes its times as fractions of a day, which this helper makes:
// 06:00 is 0.25. SplitHours and the twilight text take hours instead, so 5 + 41 / 60.0 is 05:41.
// Times to be printed as they stand are passed in as ready strings.
double at(int hour, int minute) { return (hour + minute / 60.0) / 24.0; }

TEST(SunLine, CountdownToTheNextSolarEvent)
{
    const QString rise = "06:12", transit = "12:05", set = "17:58";
    struct Case {
        double now;
        const char *line;
    };
    // The moment of sunrise itself still counts as before it, giving zero time left. One takes the
    // singular, while zero takes the plural.
    const Case cases[] = {
        {at(4, 50), "The sun will rise in 1 hr 22 mins time (06:12)"},
        {at(6, 12), "The sun will rise in 0 hrs 0 mins time (06:12)"},
        {at(11, 4), "The sun is at Transit in 1 hr 1 min time (12:05)"},
        {at(13, 0), "The sun will set in 4 hrs 58 mins time (17:58)"},
        {at(20, 58), "The sun set 3 hrs 0 mins ago (17:58)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SunCountdownLine(c.now, at(6, 12), at(12, 5), at(17, 58), rise, transit, set), c.line);
}

TEST(SunLine, MinutesRoundHalfToEvenAndCarryIntoTheHour)
{
    EXPECT_EQ(SplitHours(1.0 + 1.0 / 60.0).Minute, 1);
    // 59.6 minutes round to 60, which must become 3:00 and not 2:60.
    const HourMinute carried = SplitHours(2.0 + 59.6 / 60.0);
    EXPECT_EQ(carried.Hour, 3);
    EXPECT_EQ(carried.Minute, 0);
    EXPECT_EQ(SplitHours(0.5 / 60.0).Minute, 0);  // half a minute rounds to the even 0
    EXPECT_EQ(SplitHours(1.5 / 60.0).Minute, 2);
}

TEST(SunLine, AzimuthForm)
{
    // Degrees are rounded to whole numbers and padded to three places, so 87.4 gives " 87" and
    // 272.6 gives "273".
    EXPECT_EQ(SunAzimuthLine("06:12", 87.4, "E", "17:58", 272.6, "W"),
              QString::fromUtf8("Rise: 06:12 ( 87\u00b0 E), Set: 17:58 (273\u00b0 W)"));
}

TEST(SunLine, TwilightText)
{
    // Twilight from 05:41 to 21:02.
    const double begin = 5 + 41 / 60.0, end = 21 + 2 / 60.0;
    EXPECT_EQ(TwilightText(0.65, begin, end, true), "Twilight: 05:41, 21:02");
    EXPECT_EQ(TwilightText(0.65, begin, end, false), "Twilight: 5:41 am, 9:02 pm");
    // A zero first argument replaces both times with a single N/A, whatever begin and end hold.
    EXPECT_EQ(TwilightText(0.0, begin, end, true), "Twilight: N/A");
    // A twilight that begins before midnight, and one that ends after it.
    EXPECT_EQ(TwilightText(2.5, -0.5, 23.5, true), "Twilight: N/A, 23:30");
    EXPECT_EQ(TwilightText(2.5, 1.5, 24.5, true), "Twilight: 01:30, N/A");
    // 0.999 of an hour is 59.94 minutes, which rounds up to 24:00, so the end counts as past
    // midnight although the value is below 24.
    EXPECT_EQ(TwilightText(2.5, 1.5, 23.999, true), "Twilight: 01:30, N/A");
}

TEST(SunLine, SecondFormByKey)
{
    const QString azimuths = "Rise: 06:12 (...)";
    const QString twilight = "Twilight: 05:41, 18:30";
    // Only the key varies between the calls, so each result shows which of the same texts that key
    // picks and in what order.
    auto line = [&](SunLineKey key) {
        return SunLineSecondForm(key, "06:12", "12:05", "17:58", azimuths, "(Day Length: 11h 46m)", twilight);
    };
    EXPECT_EQ(line(SunLineKey::Shift), "Sunrise: 06:12, Transit: 12:05, Sunset: 17:58");
    EXPECT_EQ(line(SunLineKey::Ctrl), azimuths);
    EXPECT_EQ(line(SunLineKey::Alt), "Rise: 06:12, (Day Length: 11h 46m), Set: 17:58");
    EXPECT_EQ(line(SunLineKey::None), "Rise: 06:12, Set: 17:58, Twilight: 05:41, 18:30");
    EXPECT_EQ(PolarSunText(true), "Sun constantly above horizon!");
    EXPECT_EQ(PolarSunText(false), "Sun constantly below horizon!");
}

TEST(JewishDateBox, FirstOfJanuary2024)
{
    // Lines are separated by carriage returns alone. Days gone include the day itself, so 1 and
    // 365 add up to the leap year's 366.
    EXPECT_EQ(JewishDateBoxText({2024, 1, 1}), "Christian to Jewish Calendar Conversion.\r\rMonday, 1 January 2024\r\r"
                                               "Day: 20\rMonth: Tevet\rYear: 5784\r\rRoman Year: MMXXIV\r\r"
                                               "Days Gone: 1, Days Left: 365\rStar Sign: Capricorn");
}

TEST(JewishDateBox, LeapDay2024)
{
    // 29 February 2024 is 20 Adar I 5784.
    const QStringList lines = JewishDateBoxText({2024, 2, 29}).split('\r');
    EXPECT_EQ(lines[2], "Thursday, 29 February 2024");
    EXPECT_EQ(lines[4], "Day: 20");
    EXPECT_EQ(lines[6], "Year: 5784");
    // 31 days of January and 29 of February make 60, leaving 306 of 366.
    EXPECT_EQ(lines[10], "Days Gone: 60, Days Left: 306");
    EXPECT_EQ(lines[11], "Star Sign: Pisces");
}

}  // namespace
}  // namespace calendar
