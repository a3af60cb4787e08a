// The world clocks' arithmetic: favourites' local times across midnight, month and year ends,
// the difference texts, the day and night states and colours, and the Compare Locations
// window's hour labels and placement.
#include "support/qt_print.h"
#include "worldtime/core/world_clocks.h"

#include <QDate>
#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }
QT_END_NAMESPACE

using namespace worldtime;

namespace {

struct ClockCase {
    const char *what;
    QDate today;
    int hour, minute;
    bool homeDst;
    double homeZone, favouriteZone;
    bool favouriteDst;
    QDate expectedDate;
    const char *expectedHour, *expectedMinute;
};

}  // namespace

TEST(FavouriteClock, LocalTimeAndDateAcrossMidnight)
{
    const ClockCase cases[] = {
        {"nine hours ahead over New Year", {2025, 12, 31}, 23, 0, false, 0, 9, false, {2026, 1, 1}, "08", "00"},
        {"two hours ahead over a month end", {2025, 1, 31}, 23, 30, false, 0, 2, false, {2025, 2, 1}, "01", "30"},
        {"half-hour zone", {2025, 6, 10}, 12, 0, false, 0, 5.5, false, {2025, 6, 10}, "17", "30"},
        {"same zone without the home's summer time", {2025, 7, 1}, 15, 0, true, 0, 0, false, {2025, 7, 1}, "14", "00"},
        {"own summer time and home's both", {2025, 7, 1}, 15, 0, true, 1, -5, true, {2025, 7, 1}, "09", "00"},
        {"behind over New Year", {2025, 1, 1}, 0, 30, false, 1, -5, false, {2024, 12, 31}, "18", "30"},
        {"behind into a leap day", {2024, 3, 1}, 2, 15, false, 0, -3, false, {2024, 2, 29}, "23", "15"},
        {"quarter-hour zone", {2025, 6, 10}, 23, 50, false, 0, 5.75, false, {2025, 6, 11}, "05", "35"},
    };
    for (const ClockCase &c : cases) {
        SCOPED_TRACE(c.what);
        const FavouriteClock f =
            ComputeFavouriteClock(c.today, c.hour, c.minute, c.homeDst, c.homeZone, c.favouriteZone, c.favouriteDst);
        EXPECT_EQ(f.LocalDate, c.expectedDate);
        EXPECT_EQ(f.HourText, QLatin1String(c.expectedHour));
        EXPECT_EQ(f.MinuteText, QLatin1String(c.expectedMinute));
        EXPECT_GE(f.LocalHours, 0.0);
        EXPECT_LT(f.LocalHours, 24.0);
    }
}

TEST(FavouriteClock, DayOfYearAndDateTextAfterTheMonthEnd)
{
    const FavouriteClock f = ComputeFavouriteClock({2025, 1, 31}, 23, 30, false, 0, 2, false);
    EXPECT_EQ(f.LocalDate.dayOfYear(), 32);
    EXPECT_EQ(FavouriteDateText(f.LocalDate), "Sat 1 Feb");
    EXPECT_EQ(FavouriteDateText({2025, 1, 14}), "Tue 14 Jan");
}

TEST(FavouriteClock, ZonesMoreThanADayApartStillGiveAClockTime)
{
    // Home at -12 just after midnight, a favourite at +14 with summer time: 27 hours ahead.
    const FavouriteClock f = ComputeFavouriteClock({2025, 6, 10}, 0, 30, false, -12, 14, true);
    EXPECT_EQ(f.LocalDate, QDate(2025, 6, 11));
    EXPECT_EQ(f.HourText, "03");
    EXPECT_EQ(f.MinuteText, "30");
}

TEST(TimeDifference, ShortAndLongForms)
{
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
    struct Case {
        int fromH, fromM, toH, toM, hours, minutes;
    } cases[] = {
        {12, 0, 17, 30, 5, 30}, {23, 0, 8, 0, 9, 0},  {15, 0, 14, 0, 23, 0},
        {10, 0, 8, 0, 22, 0},   {9, 41, 9, 41, 0, 0}, {23, 50, 5, 35, 5, 45},
    };
    for (const Case &c : cases) {
        int h = -1, m = -1;
        GetClockTimeDifference(c.fromH, c.fromM, c.toH, c.toM, h, m);
        EXPECT_EQ(h, c.hours) << c.fromH << ":" << c.fromM << " to " << c.toH << ":" << c.toM;
        EXPECT_EQ(m, c.minutes) << c.fromH << ":" << c.fromM << " to " << c.toH << ":" << c.toM;
    }
}

TEST(ClockTexts, TwentyFourAndTwelveHourClock)
{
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
    const auto at = [](int h, int m) { return (h + m / 60.0) / 24; };
    // Twilight 05:30, sunrise 06:00, sunset 18:00, twilight end 18:30.
    const double begin = at(5, 30), rise = at(6, 0), set = at(18, 0), end = at(18, 30);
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
    for (int h : {0, 6, 12, 23})
        EXPECT_EQ(DayStateAt(h, 1, 0.25, 0.75, 0, 0), dsNight) << h;
}

TEST(DayState, ColoursOfHomeAndOtherFavourites)
{
    struct Case {
        int state;
        bool home;
        int panel, text;
    } cases[] = {
        {dsNight, false, 0x000000, 0xFFFFFF},
        {dsDay, false, 0xFFFFFF, 0x000000},
        {dsMorningTwilight, false, 0x800000, 0xFFFFFF},
        {dsEveningTwilight, false, 0x000080, 0xFFFFFF},
        {dsNight, true, 0x808080, 0x000000},
        {dsDay, true, 0x808080, 0xFFFFFF},
        {dsMorningTwilight, true, 0x808080, 0x800000},
        {dsEveningTwilight, true, 0x808080, 0x000080},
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
    EXPECT_EQ(CompareHourLabel(3, 21), "00");
    EXPECT_EQ(CompareHourLabel(3, 23), "02");
    EXPECT_EQ(CompareHourLabel(22, 0), "22");
    EXPECT_EQ(CompareHourLabel(22, 2), "00");
    EXPECT_EQ(CompareHourLabel(5, 0), "05");
    EXPECT_EQ(CompareHourLabel(5, 19), "00");
}

TEST(CompareLocations, PlacementBesideTheMainWindow)
{
    const ComparePlacement wide = PlaceCompareWindow(1280, 100);
    EXPECT_TRUE(wide.Move);
    EXPECT_EQ(wide.MainLeft, 148);
    EXPECT_EQ(wide.CompareLeft, 732);
    EXPECT_EQ(wide.CompareTop, 130);
    const ComparePlacement exact = PlaceCompareWindow(1024, 0);
    EXPECT_TRUE(exact.Move);
    EXPECT_EQ(exact.MainLeft, 20);
    EXPECT_EQ(exact.CompareLeft, 604);
    EXPECT_FALSE(PlaceCompareWindow(800, 100).Move);
    EXPECT_FALSE(PlaceCompareWindow(1023, 100).Move);
}

TEST(DistanceUnits, TextsAfterADistance)
{
    EXPECT_EQ(DistanceUnitText(0), " miles");
    EXPECT_EQ(DistanceUnitText(1), " km");
    EXPECT_EQ(DistanceUnitText(2), " Earth radii");
    EXPECT_EQ(DistanceUnitText(3), " AU");
    EXPECT_EQ(DistanceUnitText(4), "");
}
