// The Moon's age, the next-phase text and the Moon picture's arithmetic. Phase instants come
// from the independent ephemeris (tools/astronomy_reference); the library's own are within a
// minute of them, so expected times allow that minute.

#include "astronomy/lunar_dx/moon_age_picture.h"
#include "astronomy/lunar_dx/summer_time_rules.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

using namespace astronomy;
using namespace astronomy::testing;

ObserverPlace greenwich()
{
    ObserverPlace place;
    place.Latitude = 51.48;
    place.DstMode = 2;
    return place;
}

ClockReading clockAt(int year, int month, int day, int hour, int minute) { return {year, month, day, hour, minute, 0}; }

// Minutes from a reference instant (UT, zone 0) to a clock reading.
double minutesSince(const char *referenceUt, const ClockReading &now)
{
    const QDateTime ref = QDateTime::fromString(QLatin1String(referenceUt), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime at(QDate(now.Year, now.Month, now.Day), QTime(now.Hour, now.Minute, now.Second));
    return ref.secsTo(at) / 60.0;
}

TEST(MoonAgeFromPhases, CountsFromTheLastNewMoonBeforeNow)
{
    // Reference new moons: 30 Dec 2024 22:27:25, 23 Aug 2025 06:07:07, 21 Sep 2025 19:54:45 UT.
    const struct {
        ClockReading now;
        const char *newMoon;
    } cases[] = {
        {clockAt(2025, 9, 21, 19, 52), "2025-08-23 06:07:07"},  // minutes before today's new moon
        {clockAt(2025, 9, 21, 19, 58), "2025-09-21 19:54:45"},
        {clockAt(2025, 10, 2, 12, 0), "2025-09-21 19:54:45"},
        {clockAt(2025, 1, 10, 6, 30), "2024-12-30 22:27:25"},  // the window reaches into last year
    };
    for (const auto &c : cases) {
        int days = -1, hours = -1, minutes = -1;
        MoonAgeFromPhases(greenwich(), 0, c.now, days, hours, minutes);
        ASSERT_GE(days, 0);
        EXPECT_GE(hours, 0);
        EXPECT_LT(hours, 24);
        EXPECT_GE(minutes, 0);
        EXPECT_LT(minutes, 60);
        EXPECT_NEAR(days * 1440.0 + hours * 60.0 + minutes, minutesSince(c.newMoon, c.now), 2.0) << c.newMoon;
    }
}

// London with British summer time in force now (days 89 to 299 of 2025).
ObserverPlace londonInSummerTime()
{
    ObserverPlace london = greenwich();
    london.DstMode = 0;
    london.DstStart = 89;
    london.DstEnd = 299;
    london.DstInForceNow = true;
    return london;
}

TEST(MoonAgeFromPhases, SummerTimeClockIsReadOnTheStandardTimeOfThePhases)
{
    // London in summer time (zone 0, one hour ahead): the new moon of 21 Sep 2025 19:54:45 UT is
    // at 20:54:45 on the clock. Reference new moons: 23 Aug 2025 06:07:07 UT and that one.
    const ObserverPlace london = londonInSummerTime();
    const struct {
        ClockReading clock;
        const char *utNow;
        const char *newMoon;
    } cases[] = {
        {clockAt(2025, 9, 21, 20, 30), "2025-09-21 19:30:00", "2025-08-23 06:07:07"},  // before it
        {clockAt(2025, 9, 21, 21, 30), "2025-09-21 20:30:00", "2025-09-21 19:54:45"},  // after it
        {clockAt(2025, 9, 22, 0, 30), "2025-09-21 23:30:00", "2025-09-21 19:54:45"},   // past midnight
    };
    for (const auto &c : cases) {
        int days = -1, hours = -1, minutes = -1;
        MoonAgeFromPhases(london, 0, c.clock, days, hours, minutes);
        const ClockReading ut = [&] {
            const QDateTime t = QDateTime::fromString(QLatin1String(c.utNow), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return ClockReading{t.date().year(), t.date().month(),  t.date().day(),
                                t.time().hour(), t.time().minute(), 0};
        }();
        EXPECT_NEAR(days * 1440.0 + hours * 60.0 + minutes, minutesSince(c.newMoon, ut), 2.0) << c.utNow;
    }
}

TEST(MoonPhasesText, SummerTimeClockBeforeTodaysPhaseStillShowsIt)
{
    // 21 Sep 2025, London in summer time: the new moon at 19:54:45 UT is 20:54:45 on the clock,
    // so at 20:30 it is still to come, and at 21:00 it has passed.
    const ObserverPlace london = londonInSummerTime();
    QString text, last;
    MoonPhasesText(london, britishSummerTime(), 0, true, clockAt(2025, 9, 21, 20, 30), text, last);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Next Phase - New Moon:  Sun,  21  Sep  at  20:5[45]$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    MoonPhasesText(london, britishSummerTime(), 0, true, clockAt(2025, 9, 21, 21, 0), text, last);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Next Phase - First Quarter:"))) << text.toStdString();
}

TEST(MoonPhasesText, SummerTimePhaseInTheFirstHourAfterMidnightIsNotSkipped)
{
    // The first quarter of 29 Sep 2025 23:54:28 UT is 00:54 on Tuesday 30 September on London's
    // clocks (tzdata gives the offset).
    const QDateTime quarter(QDate(2025, 9, 29), QTime(23, 54, 28), Qt::UTC);
    const QDateTime onTheClock = quarter.toTimeZone(QTimeZone(QByteArrayLiteral("Europe/London")));
    ASSERT_EQ(onTheClock.date(), QDate(2025, 9, 30));
    ASSERT_EQ(onTheClock.time().hour(), 0);
    const ObserverPlace london = londonInSummerTime();
    QString text, last;
    // At 00:30 it is still to come; at 01:00 it has passed.
    MoonPhasesText(london, britishSummerTime(), 0, true, clockAt(2025, 9, 30, 0, 30), text, last);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Next Phase - First Quarter:  Tue,  30  Sep  at  00:5[345]$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    EXPECT_EQ(last, "New Moon");
    MoonPhasesText(london, britishSummerTime(), 0, true, clockAt(2025, 9, 30, 1, 0), text, last);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Next Phase - Full Moon:"))) << text.toStdString();
}

struct PhaseTextCase {
    ClockReading now;
    bool use24;
    bool summerTime;
    const char *pattern;  // regular expression of the whole text
    const char *lastPassed;
};

TEST(MoonPhasesText, NextPhaseTodayLaterThisMonthOrNextMonth)
{
    // September 2025 (reference, UT): last quarter 14th 10:33:27, new moon 21st 19:54:45, first
    // quarter 29th 23:54:28; then full moon 7 October 03:48:03.
    const PhaseTextCase cases[] = {
        {clockAt(2025, 9, 21, 12, 0), true, false, "^Next Phase - New Moon:  Sun,  21  Sep  at  19:5[45]$",
         "Last Quarter"},
        {clockAt(2025, 9, 21, 19, 30), false, false, "^Next Phase - New Moon:  Sun,  21  Sep  at  7:5[45] pm$",
         "Last Quarter"},
        {clockAt(2025, 9, 21, 20, 0), false, false, "^Next Phase - First Quarter:  Mon,  29  Sep  at  11:5[345] pm$",
         "New Moon"},
        {clockAt(2025, 9, 15, 8, 0), true, false, "^Next Phase - New Moon:  Sun,  21  Sep  at  19:5[45]$",
         "Last Quarter"},
        // All of the month's phases are past: the first phase of October, without the comma.
        {clockAt(2025, 9, 30, 22, 0), true, false, "^Next Phase - Full Moon:  Tue  7  Oct  at  03:4[78]$",
         "First Quarter"},
        {clockAt(2025, 9, 30, 22, 0), false, false, "^Next Phase - Full Moon:  Tue  7  Oct  at  3:4[78] am$",
         "First Quarter"},
        // Summer time adds its hour to the phase's standard time.
        {clockAt(2025, 9, 30, 22, 0), true, true, "^Next Phase - Full Moon:  Tue  7  Oct  at  04:4[78]$",
         "First Quarter"},
    };
    for (const PhaseTextCase &c : cases) {
        ObserverPlace place = greenwich();
        if (c.summerTime) {
            place.DstMode = 0;
            place.DstStart = 89;
            place.DstEnd = 299;
        }
        QString text, last;
        MoonPhasesText(place, c.summerTime ? britishSummerTime() : kNoSummerTime, 0, c.use24, c.now, text, last);
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.pattern)).match(text).hasMatch())
            << text.toStdString() << " / " << c.pattern;
        EXPECT_EQ(last, QLatin1String(c.lastPassed)) << c.pattern;
    }
}

TEST(MoonPhasesText, TodaysPhaseJustAfterMidnightOrNoonPassesOnTheTwelveHourClock)
{
    // Places without summer time. The first quarter of 29 Sep 2025 23:54:28 UT is 00:54 on 30 Sep
    // one hour east of Greenwich; the new moon of 21 Sep 19:54:45 UT is 12:54 seven hours west.
    // Once each has passed, the next phase is the full moon of 7 Oct 03:48:03 UT or the first
    // quarter, whatever the clock's twelve-hour texts ("12:54 am", "12:54 pm") say.
    const struct {
        double zone;
        ClockReading now;
        const char *pattern;
        const char *lastPassed;
    } cases[] = {
        {1, clockAt(2025, 9, 30, 0, 30), "^Next Phase - First Quarter:  Tue,  30  Sep  at  12:5[345] am$", "New Moon"},
        {1, clockAt(2025, 9, 30, 1, 30), "^Next Phase - Full Moon:  Tue  7  Oct  at  4:4[78] am$", "First Quarter"},
        {-7, clockAt(2025, 9, 21, 12, 30), "^Next Phase - New Moon:  Sun,  21  Sep  at  12:5[45] pm$", "Last Quarter"},
        {-7, clockAt(2025, 9, 21, 13, 30), "^Next Phase - First Quarter:  Mon,  29  Sep  at  4:5[345] pm$", "New Moon"},
    };
    for (const auto &c : cases) {
        ObserverPlace place = greenwich();
        place.TimeZone = c.zone;
        QString text, last;
        MoonPhasesText(place, kNoSummerTime, 0, false, c.now, text, last);
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.pattern)).match(text).hasMatch())
            << text.toStdString() << " / " << c.pattern;
        EXPECT_EQ(last, QLatin1String(c.lastPassed)) << c.pattern;
    }
}

TEST(MoonPhasesText, APhaseInTheNextYearTakesThatYearsSummerTime)
{
    // Summer time from the first Sunday of October to the first Saturday of January: it ends on
    // 4 January in 2025 but on 3 January in 2026. The full moon of 3 Jan 2026 10:03 UT (after
    // the last phase of December, the first quarter of 27 Dec 19:10 UT) is past that end, so
    // the clock shows it on standard time.
    ShownDaylightSaving dst;
    dst.Rule = {.StartWeekday = 6, .StartMonth = 10, .EndWeekday = 5, .EndMonth = 1, .StartDay = 1, .EndDay = 1};
    dst.Mode = 0;
    ObserverPlace place = greenwich();
    place.DstMode = 0;
    place.DstStart = 278;  // 5 Oct 2025
    place.DstEnd = 4;      // 4 Jan 2025
    place.DstInForceNow = true;
    QString text, last;
    MoonPhasesText(place, dst, 0, true, clockAt(2025, 12, 30, 12, 0), text, last);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Next Phase - Full Moon:  Sat  3  Jan  at  10:0[234]$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    EXPECT_EQ(last, "First Quarter");
}

// ---- The picture --------------------------------------------------------------------------------

MoonPicture filled(std::uint32_t colour)
{
    MoonPicture p;
    std::fill(p.Pixels.begin(), p.Pixels.end(), colour);
    return p;
}

// A picture whose every pixel tells where it came from.
MoonPicture numbered()
{
    MoonPicture p;
    for (int y = 0; y < MoonPictureSize; ++y)
        for (int x = 0; x < MoonPictureSize; ++x)
            p.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(y * 256 + x);
    return p;
}

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

TEST(MoonPicture, TerminatorEllipseByPercentage)
{
    const struct {
        double percentage;
        int left, right;
        bool black;
    } cases[] = {
        {49.6, 50, 53, true}, {50.4, 50, 53, false}, {0.0, 0, 103, true},   {100.0, 3, 100, false},
        {50.0, 50, 53, true}, {25.0, 25, 78, true},  {75.0, 28, 75, false},
    };
    for (const auto &c : cases) {
        const TerminatorEllipse e = MoonTerminatorEllipse(c.percentage);
        EXPECT_EQ(e.Left, c.left) << c.percentage;
        EXPECT_EQ(e.Right, c.right) << c.percentage;
        EXPECT_EQ(e.Top, 0);
        EXPECT_EQ(e.Bottom, 103);
        EXPECT_EQ(e.Black, c.black) << c.percentage;
    }
}

TEST(MoonPicture, EllipseFillsItsRectangleOnly)
{
    MoonPicture p = filled(kWhite);
    FillEllipse(p, MoonTerminatorEllipse(49.6));  // x = 50 to 53, black
    for (int x = 50; x <= 52; ++x)
        EXPECT_EQ(p.at(x, 51), kBlack) << x;
    EXPECT_EQ(p.at(49, 51), kWhite);
    EXPECT_EQ(p.at(53, 51), kWhite);
    EXPECT_EQ(p.at(51, 0), kBlack);  // it spans the whole height
    EXPECT_EQ(p.at(51, 102), kBlack);
    EXPECT_EQ(p.at(50, 0), kWhite);  // but not the rectangle's corners

    MoonPicture full = filled(kBlack);
    FillEllipse(full, MoonTerminatorEllipse(100.0));  // x = 3 to 100, white
    EXPECT_EQ(full.at(3, 51), kWhite);
    EXPECT_EQ(full.at(99, 51), kWhite);
    EXPECT_EQ(full.at(2, 51), kBlack);
    EXPECT_EQ(full.at(100, 51), kBlack);
}

TEST(MoonPicture, DarkSideTakenWhereTheMaskIsBlackUpToColumnAndRow101)
{
    MoonPicture mask = filled(kWhite);
    for (int y = 0; y < MoonPictureSize; ++y)
        for (int x = 0; x <= 50; ++x)
            mask.at(x, y) = kBlack;
    mask.at(102, 102) = kBlack;
    mask.at(101, 101) = 0x00000000u;  // black whatever its alpha
    MoonPicture moon = filled(0xFFC0C0C0u);
    const MoonPicture dark = filled(0xFF202020u);
    ApplyDarkSide(mask, moon, dark);
    EXPECT_EQ(moon.at(0, 0), 0xFF202020u);
    EXPECT_EQ(moon.at(50, 101), 0xFF202020u);
    EXPECT_EQ(moon.at(51, 50), 0xFFC0C0C0u);
    EXPECT_EQ(moon.at(101, 101), 0xFF202020u);
    EXPECT_EQ(moon.at(102, 102), 0xFFC0C0C0u);  // row and column 102 are left alone
    EXPECT_EQ(moon.at(0, 102), 0xFFC0C0C0u);
}

TEST(MoonPicture, RotationFollowsThePicturesPixelArithmetic)
{
    const MoonPicture src = numbered();
    // No tilt: the same picture.
    EXPECT_EQ(RotateMoonPicture(src, 0.0).Pixels, src.Pixels);

    // Half a turn about pixel 50.5: (x, y) takes (101 - x, 101 - y); column and row 102 would
    // come from outside and take the sky colour.
    const MoonPicture half = RotateMoonPicture(src, 180.0);
    EXPECT_EQ(half.at(0, 0), src.at(101, 101));
    EXPECT_EQ(half.at(30, 70), src.at(71, 31));
    EXPECT_EQ(half.at(102, 40), MoonSkyColour);
    EXPECT_EQ(half.at(40, 102), MoonSkyColour);

    // A quarter turn clockwise: (x, y) takes (y, 101 - x); the top edge comes to the right.
    const MoonPicture quarter = RotateMoonPicture(src, 90.0);
    EXPECT_EQ(quarter.at(101, 20), src.at(20, 0));
    EXPECT_EQ(quarter.at(10, 60), src.at(60, 91));

    // The fraction of a degree counts in hundredths: 10.5 turns by 10.005 degrees, next to 10,
    // far from 11.
    const auto differing = [](const MoonPicture &a, const MoonPicture &b) {
        int n = 0;
        for (std::size_t i = 0; i < a.Pixels.size(); ++i)
            n += a.Pixels[i] != b.Pixels[i] ? 1 : 0;
        return n;
    };
    const MoonPicture tenAndAHalf = RotateMoonPicture(src, 10.5);
    const int fromEleven = differing(tenAndAHalf, RotateMoonPicture(src, 11.0));
    EXPECT_GT(fromEleven, 1000);
    EXPECT_LT(differing(tenAndAHalf, RotateMoonPicture(src, 10.0)), fromEleven / 20);
}

TEST(MoonPicture, WaxingCrescentDarkOnTheLeftAndPastTheEllipse)
{
    // The half masks the factory ships: dark (black) left of column 51 when waxing, right when
    // waning.
    MoonPicture left = filled(kWhite), right = filled(kWhite);
    for (int y = 0; y < MoonPictureSize; ++y)
        for (int x = 0; x < MoonPictureSize; ++x)
            (x <= 50 ? left : right).at(x, y) = kBlack;
    const MoonPicture lit = filled(0xFFEEEEEEu);
    const MoonPicture dark = filled(0xFF111111u);

    const MoonPicture crescent = ComposeMoonPicture(true, 0.0, 25.0, left, right, lit, dark);
    EXPECT_EQ(crescent.at(10, 51), 0xFF111111u);  // the dark half
    EXPECT_EQ(crescent.at(60, 51), 0xFF111111u);  // inside the black ellipse (25 to 78)
    EXPECT_EQ(crescent.at(90, 51), 0xFFEEEEEEu);  // the lit crescent

    const MoonPicture gibbous = ComposeMoonPicture(false, 0.0, 75.0, left, right, lit, dark);
    EXPECT_EQ(gibbous.at(10, 51), 0xFFEEEEEEu);  // waning: lit on the left
    EXPECT_EQ(gibbous.at(60, 51), 0xFFEEEEEEu);  // the white ellipse (28 to 75) lights the middle
    EXPECT_EQ(gibbous.at(90, 51), 0xFF111111u);

    // Turned half over, the crescent's lit side comes to the left.
    const MoonPicture turned = ComposeMoonPicture(true, 180.0, 25.0, left, right, lit, dark);
    EXPECT_EQ(turned.at(11, 50), 0xFFEEEEEEu);
    EXPECT_EQ(turned.at(91, 50), 0xFF111111u);
}

}  // namespace
