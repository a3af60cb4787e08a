// The world clocks' arithmetic: favourites' local times across midnight, month and year ends,
// the difference texts, the day and night states and colours, and the Compare Locations
// window's hour labels and placement.
#include "support/qt_print.h"
#include "worldtime/core/world_clocks.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <ostream>

using namespace worldtime;

namespace {

QDateTime utcAt(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC); }

// One row for PlaceClockAt: the zone is in hours east of UTC and may have a fraction, the window
// is a pair of days of the year, and the expected texts keep two digits, as in "08".
struct ClockCase {
    const char *what;
    QDateTime utc;
    double zone;
    DstWindow window;
    int mode;
    QDate expectedDate;
    const char *expectedHour, *expectedMinute;
    bool expectedDst;
};

}  // namespace

TEST(FavouriteClock, LocalTimeFromUniversalTimeZoneAndWindow)
{
    // Windows by hand: UK 2025 30 March (89) .. 26 October (299); US 2025 9 March (68) ..
    // 2 November (306); Australia 2025 5 October (278) .. 6 April (96).
    const DstWindow uk{89, 299}, us{68, 306}, au{278, 96};
    // The window's change days turn at 02:00 standard time, not at the displayed time: on 26
    // October 01:59 standard still shows 02:59, and a minute later the clock shows 02:00. A window
    // whose start lies after its end, as Australia's 278 to 96, runs over the new year, so day 15
    // is inside it and 10:00 standard becomes 11:00. DstAlways adds the hour even with an empty
    // window: 12:30 + 14 + 1 is 27:30, or 03:30 on the next day.
    const ClockCase cases[] = {
        {"nine hours ahead over New Year",
         utcAt(2025, 12, 31, 23, 0),
         9,
         {},
         DstAutomatic,
         {2026, 1, 1},
         "08",
         "00",
         false},
        {"two hours ahead over a month end",
         utcAt(2025, 1, 31, 23, 30),
         2,
         {},
         DstAutomatic,
         {2025, 2, 1},
         "01",
         "30",
         false},
        {"half-hour zone", utcAt(2025, 6, 10, 12, 0), 5.5, {}, DstAutomatic, {2025, 6, 10}, "17", "30", false},
        {"quarter-hour zone", utcAt(2025, 6, 10, 23, 50), 5.75, {}, DstAutomatic, {2025, 6, 11}, "05", "35", false},
        {"behind over New Year", utcAt(2024, 12, 31, 23, 30), -5, us, DstAutomatic, {2024, 12, 31}, "18", "30", false},
        {"behind into a leap day", utcAt(2024, 3, 1, 2, 15), -3, {}, DstAutomatic, {2024, 2, 29}, "23", "15", false},
        {"own summer time", utcAt(2025, 7, 1, 14, 0), -5, us, DstAutomatic, {2025, 7, 1}, "10", "00", true},
        {"start day before 02:00 standard",
         utcAt(2025, 3, 30, 1, 59),
         0,
         uk,
         DstAutomatic,
         {2025, 3, 30},
         "01",
         "59",
         false},
        {"start day from 02:00 standard",
         utcAt(2025, 3, 30, 2, 0),
         0,
         uk,
         DstAutomatic,
         {2025, 3, 30},
         "03",
         "00",
         true},
        {"end day before 02:00 standard",
         utcAt(2025, 10, 26, 1, 59),
         0,
         uk,
         DstAutomatic,
         {2025, 10, 26},
         "02",
         "59",
         true},
        {"end day from 02:00 standard",
         utcAt(2025, 10, 26, 2, 0),
         0,
         uk,
         DstAutomatic,
         {2025, 10, 26},
         "02",
         "00",
         false},
        {"southern summer over the new year",
         utcAt(2025, 1, 15, 0, 0),
         10,
         au,
         DstAutomatic,
         {2025, 1, 15},
         "11",
         "00",
         true},
        {"southern winter", utcAt(2025, 7, 15, 0, 0), 10, au, DstAutomatic, {2025, 7, 15}, "10", "00", false},
        {"mode None inside the window", utcAt(2025, 7, 1, 14, 0), -5, us, DstNone, {2025, 7, 1}, "09", "00", false},
        {"mode Always outside the window", utcAt(2025, 1, 1, 14, 0), -5, us, DstAlways, {2025, 1, 1}, "10", "00", true},
        {"a zone beyond twelve hours", utcAt(2025, 6, 10, 12, 30), 14, {}, DstAlways, {2025, 6, 11}, "03", "30", true},
    };
    for (const ClockCase &c : cases) {
        SCOPED_TRACE(c.what);
        const FavouriteClock f = PlaceClockAt(c.utc, c.zone, c.window, c.mode);
        EXPECT_EQ(f.LocalDate, c.expectedDate);
        EXPECT_EQ(f.HourText, QLatin1String(c.expectedHour));
        EXPECT_EQ(f.MinuteText, QLatin1String(c.expectedMinute));
        EXPECT_EQ(f.DstInForce, c.expectedDst);
        // The hours must be brought back into one day once the date has moved: 23:00 UTC plus nine
        // is 32, which has to come out as 8 on 1 January.
        EXPECT_GE(f.LocalHours, 0.0);
        EXPECT_LT(f.LocalHours, 24.0);
    }
}

TEST(FavouriteClock, DayOfYearAndDateTextAfterTheMonthEnd)
{
    // The local time is 01:30 on 1 February, day 31 + 1 = 32. Both the day number and the text
    // must follow the local date and not the UTC one, which is still 31 January.
    const FavouriteClock f = PlaceClockAt(utcAt(2025, 1, 31, 23, 30), 2, {}, DstAutomatic);
    EXPECT_EQ(f.LocalDate.dayOfYear(), 32);
    EXPECT_EQ(FavouriteDateText(f.LocalDate), "Sat 1 Feb");
    EXPECT_EQ(FavouriteDateText({2025, 1, 14}), "Tue 14 Jan");
}

TEST(TimeDifference, ShortAndLongForms)
{
    // A is the favourite and B the home. The clock texts alone are ambiguous, so the year and day
    // of the year settle the date: 01:30 less 23:30 is -22 hours, and day 32 against 31 adds 24 to
    // give +2. The year has to outrank the day, as day 1 of 2026 is later than day 365 of 2025.
    // The sign stands before the hours only, and an equal time has none.
    struct Case {
        const char *hA, *mA, *hB, *mB;
        int yearA, yearB, dayA, dayB;
        const char *shortText, *longText;
    } cases[] = {
        // Favourite on 1 January 08:00 against home on 31 December 23:00, and the reverse.
        {"08", "00", "23", "00", 2026, 2025, 1, 365, "+9 hrs 0 mins", "+9 hours, 0 mins"},
        {"23", "00", "08", "00", 2025, 2026, 365, 1, "-9 hrs 0 mins", "-9 hours, 0 mins"},
        {"17", "30", "12", "00", 2025, 2025, 161, 161, "+5 hrs 30 mins", "+5 hours, 30 mins"},
        {"14", "00", "15", "00", 2025, 2025, 182, 182, "-1 hrs 0 mins", "-1 hours, 0 mins"},
        {"10", "20", "10", "20", 2025, 2025, 40, 40, "0 hrs 0 mins", "0 hours, 0 mins"},
        {"01", "30", "23", "30", 2025, 2025, 32, 31, "+2 hrs 0 mins", "+2 hours, 0 mins"},
        {"23", "15", "02", "15", 2024, 2024, 60, 61, "-3 hrs 0 mins", "-3 hours, 0 mins"},
        {"05", "35", "23", "50", 2025, 2025, 162, 161, "+5 hrs 45 mins", "+5 hours, 45 mins"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shortText);
        const QString hA = QLatin1String(c.hA), mA = QLatin1String(c.mA), hB = QLatin1String(c.hB),
                      mB = QLatin1String(c.mB);
        EXPECT_EQ(FormatTimeDifference(hA, mA, hB, mB, c.yearA, c.yearB, c.dayA, c.dayB, true),
                  QLatin1String(c.shortText));
        EXPECT_EQ(FormatTimeDifference(hA, mA, hB, mB, c.yearA, c.yearB, c.dayA, c.dayB, false),
                  QLatin1String(c.longText));
    }
}

TEST(TimeDifference, ClockOffsetGoesForwardPastMidnight)
{
    // Unlike FormatTimeDifference this knows no dates, so the result runs from 0 to 23 hours and
    // is not negative: 15:00 to 14:00 is 23 hours, not -1. From 23:50 to 05:35 the minutes borrow
    // an hour, giving 5 hours 45.
    struct Case {
        int fromH, fromM, toH, toM, hours, minutes;
    } cases[] = {
        {12, 0, 17, 30, 5, 30}, {23, 0, 8, 0, 9, 0},  {15, 0, 14, 0, 23, 0},
        {10, 0, 8, 0, 22, 0},   {9, 41, 9, 41, 0, 0}, {23, 50, 5, 35, 5, 45},
    };
    for (const Case &c : cases) {
        // Starting from -1 makes an output left unwritten fail even in the 9:41 row, where 0 and 0
        // are expected.
        int h = -1, m = -1;
        GetClockTimeDifference(c.fromH, c.fromM, c.toH, c.toM, h, m);
        EXPECT_EQ(h, c.hours) << c.fromH << ":" << c.fromM << " to " << c.toH << ":" << c.toM;
        EXPECT_EQ(m, c.minutes) << c.fromH << ":" << c.fromM << " to " << c.toH << ":" << c.toM;
    }
}

TEST(ClockTexts, TwentyFourAndTwelveHourClock)
{
    // Hours 00 and 12 are the special ones, as both read 12 but differ in am and pm. The
    // twelve-hour form drops the hour's leading zero and keeps that of the minutes; the 24-hour
    // form keeps both.
    struct Case {
        const char *h, *m;
        bool use24;
        const char *text;
    } cases[] = {
        {"00", "15", false, "12:15 am"}, {"09", "05", false, "9:05 am"}, {"12", "30", false, "12:30 pm"},
        {"23", "59", false, "11:59 pm"}, {"09", "30", true, "09:30"},    {"00", "15", true, "00:15"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatHourMinuteText(QLatin1String(c.h), QLatin1String(c.m), c.use24), QLatin1String(c.text));
}

TEST(DayState, EdgesOfSunriseSunsetAndTwilight)
{
    // The four limits are fractions of a day (06:00 is 0.25), while DayStateAt takes the time
    // itself as hour and minute.
    const auto at = [](int h, int m) { return (h + m / 60.0) / 24; };
    // Twilight 05:30, sunrise 06:00, sunset 18:00, twilight end 18:30.
    const double begin = at(5, 30), rise = at(6, 0), set = at(18, 0), end = at(18, 30);
    // The limits belong to the lighter state at both ends of the day: 05:30 is already twilight
    // and 06:00 already day, while 18:00 is still day and 18:30 still twilight. The change comes
    // with the next minute.
    struct Case {
        int h, m, state;
    } cases[] = {
        {5, 29, dsNight}, {5, 30, dsMorningTwilight}, {5, 59, dsMorningTwilight},  {6, 0, dsDay},     {12, 0, dsDay},
        {18, 0, dsDay},   {18, 1, dsEveningTwilight}, {18, 30, dsEveningTwilight}, {18, 31, dsNight}, {0, 0, dsNight},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DayStateAt(c.h, c.m, rise, set, begin, end), c.state) << c.h << ":" << c.m;
}

TEST(DayState, TwilightNeverComputedIsNightAfterMidnight)
{
    // With both twilight limits 0, even 12:01 must be night although it lies between sunrise 0.25
    // and sunset 0.75, so the twilight limits outrank those two. Minute 1 puts the hour 0 row just
    // after midnight, past the limits.
    for (int h : {0, 6, 12, 23})
        EXPECT_EQ(DayStateAt(h, 1, 0.25, 0.75, 0, 0), dsNight) << h;
}

TEST(DayState, ColoursOfHomeAndOtherFavourites)
{
    // For the home the state's colour moves from the panel to the text: what is the panel colour
    // of another favourite, such as 0x800000 in the morning, is the home's text colour on gray.
    struct Case {
        int state;
        bool home;
        int panel, text;
    } cases[] = {
        {dsNight, false, 0x000000, 0xFFFFFF},
        {dsDay, false, 0xFFFFFF, 0x000000},
        {dsMorningTwilight, false, 0x800000, 0xFFFFFF},
        {dsEveningTwilight, false, 0x000080, 0xFFFFFF},
        // The home's gray: light under its dark texts, dark under its white one, so that each
        // stands 4.5:1 (on the one mid gray 0x808080 white stands 3.9:1 and maroon 2.8:1).
        {dsNight, true, 0xB0B0B0, 0x000000},
        {dsDay, true, 0x666666, 0xFFFFFF},
        {dsMorningTwilight, true, 0xB0B0B0, 0x800000},
        {dsEveningTwilight, true, 0xB0B0B0, 0x000080},
    };
    for (const Case &c : cases) {
        const HighlightColours colours = DayStateColours(c.state, c.home);
        EXPECT_EQ(colours.Panel, c.panel) << c.state << (c.home ? " home" : "");
        EXPECT_EQ(colours.Text, c.text) << c.state << (c.home ? " home" : "");
    }
}

TEST(CompareLocations, HourLabelsUnderTheHomeHours)
{
    // Three hours ahead, two behind (offset 22 forward), five and a half ahead.
    EXPECT_EQ(CompareHourLabel(3, 0), "03");
    // The label is the home hour plus the forward offset, modulo 24: 3 + 21 = 24 gives "00". An
    // offset of 22 reaches midnight at home hour 2, and the half-hour zone passes only its whole
    // hours, 5.
    EXPECT_EQ(CompareHourLabel(3, 21), "00");
    EXPECT_EQ(CompareHourLabel(3, 23), "02");
    EXPECT_EQ(CompareHourLabel(22, 0), "22");
    EXPECT_EQ(CompareHourLabel(22, 2), "00");
    EXPECT_EQ(CompareHourLabel(5, 0), "05");
    EXPECT_EQ(CompareHourLabel(5, 19), "00");
}

TEST(CompareLocations, PlacementBesideTheMainWindow)
{
    // The compare window stays 584 to the right of the main one at both widths, and the main one
    // moves right by half the extra width: (1280 - 1024) / 2 = 128, from 20 to 148. The top is 30
    // below the second argument.
    const ComparePlacement wide = PlaceCompareWindow(1280, 100);
    EXPECT_TRUE(wide.Move);
    EXPECT_EQ(wide.MainLeft, 148);
    EXPECT_EQ(wide.CompareLeft, 732);
    EXPECT_EQ(wide.CompareTop, 130);
    const ComparePlacement exact = PlaceCompareWindow(1024, 0);
    EXPECT_TRUE(exact.Move);
    EXPECT_EQ(exact.MainLeft, 20);
    EXPECT_EQ(exact.CompareLeft, 604);
    // A width of 1024 is the smallest that moves the windows, so 1023 tries the near side of the
    // limit. Only Move is checked here, not the positions.
    EXPECT_FALSE(PlaceCompareWindow(800, 100).Move);
    EXPECT_FALSE(PlaceCompareWindow(1023, 100).Move);
}

TEST(DistanceUnits, TextsAfterADistance)
{
    // The leading blank belongs to the text, so it can follow a number directly. An index past the
    // last unit gives an empty text.
    EXPECT_EQ(DistanceUnitText(0), " miles");
    EXPECT_EQ(DistanceUnitText(1), " km");
    EXPECT_EQ(DistanceUnitText(2), " Earth radii");
    EXPECT_EQ(DistanceUnitText(3), " AU");
    EXPECT_EQ(DistanceUnitText(4), "");
}
