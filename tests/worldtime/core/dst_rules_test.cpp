// Daylight-saving rules: resolving them to days of the year and the 02:00 window test.
#include "worldtime/core/dst_rules.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace worldtime;

namespace {

LocalMoment dayOfYear2009(int day, int hour)
{
    const QDate d = QDate(2009, 1, 1).addDays(day - 1);
    return {d.year(), d.month(), d.day(), hour};
}

}  // namespace

TEST(WeekdayOccurrences, SundaysOfMarch2009)
{
    const WeekdayOccurrences o = GetWeekdayOccurrences(6, 3, 2009);
    EXPECT_EQ(o.FirstDay, 1);
    EXPECT_EQ(o.SecondDay, 8);
    EXPECT_EQ(o.ThirdDay, 15);
    EXPECT_EQ(o.FourthDay, 22);
    EXPECT_EQ(o.LastDay, 29);
    EXPECT_EQ(o.FirstDayOfYear, 60);
    EXPECT_EQ(o.SecondDayOfYear, 67);
    EXPECT_EQ(o.ThirdDayOfYear, 74);
    EXPECT_EQ(o.FourthDayOfYear, 81);
    EXPECT_EQ(o.LastDayOfYear, 88);
}

TEST(WeekdayOccurrences, LastWeekdayWhenTheMonthEndsOnIt)
{
    // 31 October 2010 and 29 February 2008 are Sundays and Fridays respectively.
    EXPECT_EQ(GetWeekdayOccurrences(6, 10, 2010).LastDay, 31);
    EXPECT_EQ(GetWeekdayOccurrences(4, 2, 2008).LastDay, 29);
    EXPECT_EQ(GetWeekdayOccurrences(4, 2, 2008).LastDayOfYear, 60);
    EXPECT_EQ(GetWeekdayOccurrences(0, 11, 2010).FirstDay, 1);  // 1 November 2010, a Monday
}

struct RuleCase {
    const char *name;
    DstRule rule;
    int start, end;
};

class ReadyMadeRules2009 : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReadyMadeRules2009, ResolveToTheirWindows)
{
    const RuleCase &c = GetParam();
    EXPECT_EQ(ResolveDstWindow(c.rule, 2009), (DstWindow{c.start, c.end})) << c.name;
}

// Rule fields: start weekday, start month, end weekday, end month, start day, end day.
INSTANTIATE_TEST_SUITE_P(Cases, ReadyMadeRules2009,
                         ::testing::Values(RuleCase{"UK/EC: 29 March .. 25 October", {6, 3, 6, 10, 0, 0}, 88, 298},
                                           RuleCase{"US/CAN: 8 March .. 1 November", {6, 3, 6, 11, 2, 1}, 67, 305},
                                           RuleCase{"Aus: 4 October .. 5 April", {6, 10, 6, 4, 1, 1}, 277, 95}));

TEST(ResolveDstDay, DayCodesAndFixedDates)
{
    EXPECT_EQ(ResolveDstDay(5, 6, 3, 2009), ResolveDstDay(4, 6, 3, 2009));  // fourth occurrence
    EXPECT_EQ(ResolveDstDay(4, 6, 3, 2009), 81);
    EXPECT_EQ(ResolveDstDay(3, 6, 3, 2009), 74);
    EXPECT_EQ(ResolveDstDay(15, 7, 4, 2009), 105);  // 15 April
    EXPECT_EQ(ResolveDstDay(1, 7, 3, 2008), 61);    // 1 March of a leap year
    EXPECT_EQ(ResolveDstDay(0, 0, 0, 2009), 0);     // a place without a rule
    // A damaged list's fixed date on no day of a month: none.
    for (const int day : {0, -1, 32, 2147483647, -2147483647 - 1})
        EXPECT_EQ(ResolveDstDay(day, 7, 3, 2009), 0) << day;
    EXPECT_EQ(ResolveDstWindow(DstRule{}, 2009), DstWindow{});
}

struct HourCase {
    DstWindow window;
    int mode;
    int day;   // of 2009
    int hour;  // local standard time
    bool inForce;
};

class WindowTest : public ::testing::TestWithParam<HourCase> {};

TEST_P(WindowTest, DaylightSavingInForce)
{
    const HourCase &c = GetParam();
    EXPECT_EQ(DstInForceAt(c.window, c.mode, dayOfYear2009(c.day, c.hour)), c.inForce)
        << "window " << c.window.Start << ".." << c.window.End << " mode " << c.mode << " day " << c.day << " hour "
        << c.hour;
}

constexpr DstWindow kNorth{88, 298};
constexpr DstWindow kSouth{277, 95};

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowTest,
    ::testing::Values(
        // The change days of a northern window: 02:00 standard time at both ends.
        HourCase{kNorth, DstAutomatic, 88, 0, false}, HourCase{kNorth, DstAutomatic, 88, 1, false},
        HourCase{kNorth, DstAutomatic, 88, 2, true}, HourCase{kNorth, DstAutomatic, 298, 0, true},
        HourCase{kNorth, DstAutomatic, 298, 1, true}, HourCase{kNorth, DstAutomatic, 298, 2, false},
        HourCase{kNorth, DstAutomatic, 87, 23, false}, HourCase{kNorth, DstAutomatic, 200, 12, true},
        HourCase{kNorth, DstAutomatic, 200, 23, true},  // the added hour passes midnight
        HourCase{kNorth, DstAutomatic, 10, 12, false},
        // A southern window wraps the new year.
        HourCase{kSouth, DstAutomatic, 10, 12, true}, HourCase{kSouth, DstAutomatic, 200, 12, false},
        HourCase{kSouth, DstAutomatic, 277, 1, false}, HourCase{kSouth, DstAutomatic, 277, 2, true},
        HourCase{kSouth, DstAutomatic, 95, 1, true}, HourCase{kSouth, DstAutomatic, 95, 2, false},
        HourCase{kSouth, DstAutomatic, 360, 0, true},
        // Mode None clears the flag inside the window; a window with a 0 end adds nothing in
        // Automatic mode; mode 1 always adds.
        HourCase{kNorth, DstNone, 200, 12, false}, HourCase{kSouth, DstNone, 10, 12, false},
        HourCase{DstWindow{88, 0}, DstAutomatic, 200, 12, false},
        HourCase{DstWindow{0, 0}, DstAutomatic, 200, 12, false}, HourCase{DstWindow{0, 0}, DstAlways, 10, 12, true},
        HourCase{kNorth, DstAlways, 10, 12, true}));

TEST(DaylightSavingHour, NorthernWindow)
{
    // Start day 87, end day 304 of 2009 (28 March, 31 October).
    struct Case {
        int month, day, hour;
        int wantHour, wantDay, wantMonth;
        bool rolled;
    };
    const Case cases[] = {
        {3, 28, 1, 1, 28, 3, false},   {3, 28, 2, 3, 28, 3, false}, {10, 31, 1, 2, 31, 10, false},
        {10, 31, 2, 2, 31, 10, false}, {7, 19, 23, 0, 20, 7, true}, {1, 10, 12, 12, 10, 1, false},
    };
    for (const Case &c : cases) {
        int h = c.hour, d = c.day, m = c.month, y = 2009;
        const bool rolled = AddDaylightSavingHour(87, 304, 0, h, d, m, y);
        EXPECT_EQ(h, c.wantHour) << c.month << "/" << c.day << " " << c.hour;
        EXPECT_EQ(d, c.wantDay) << c.month << "/" << c.day;
        EXPECT_EQ(m, c.wantMonth);
        EXPECT_EQ(rolled, c.rolled);
    }
    int h = 23, d = 31, m = 12, y = 2009;
    EXPECT_TRUE(AddDaylightSavingHour(87, 304, 1, h, d, m, y));
    EXPECT_EQ(QDate(y, m, d), QDate(2010, 1, 1));
    EXPECT_EQ(h, 0);
}

TEST(DaylightSavingHour, SouthernWindowAndModes)
{
    // Start 278, end 95 of 2009: 5 October and 5 April.
    auto add = [](int month, int day, int hour, int mode = 0, int start = 278, int end = 95) {
        int h = hour, d = day, m = month, y = 2009;
        AddDaylightSavingHour(start, end, mode, h, d, m, y);
        return h;
    };
    EXPECT_EQ(add(10, 5, 1), 1);
    EXPECT_EQ(add(10, 5, 2), 3);
    EXPECT_EQ(add(5, 30, 12), 12);  // day 150: never
    EXPECT_EQ(add(1, 10, 0), 1);    // day 10: always
    EXPECT_EQ(add(1, 10, 12), 13);
    EXPECT_EQ(add(4, 5, 1), 2);  // the end day, before 02:00
    EXPECT_EQ(add(4, 5, 2), 2);
    EXPECT_EQ(add(12, 1, 5), 6);              // after the start day
    EXPECT_EQ(add(1, 10, 12, 2), 12);         // any other mode never adds
    EXPECT_EQ(add(5, 30, 12, 1), 13);         // mode 1 always adds
    EXPECT_EQ(add(5, 30, 12, 0, 0, 95), 12);  // no window: only mode 1 adds
    EXPECT_EQ(add(5, 30, 12, 1, 0, 95), 13);
}
