/*
 * Checks the base text helpers for clock times, am and pm, two-digit numbers, degrees and minutes,
 * names, text widths and date-times. Most tests walk a table of inputs and exact expected texts,
 * and a failure prints the input of its row. The fixture sets the C locale first, so text formed
 * through Qt's default locale does not vary with the machine.
 */
#include "base/text_helpers.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace base;

class TextHelpers : public ::testing::Test {
protected:
    // The default locale is process-wide, so it stays set for tests that run later in the same
    // program.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(TextHelpers, ClockTimesInBothForms)
{
    struct Case {
        int h, m;
        bool h24;
        const char *text;
    };
    // Hours 0 and 12 both show as 12 in the twelve-hour form and differ by suffix alone. Only the
    // 24-hour form pads the hour: 9:07 gives "9:07 am", 0:30 gives "00:30".
    const Case cases[] = {
        {0, 0, false, "12:00 am"}, {12, 0, false, "12:00 pm"}, {0, 0, true, "00:00"},
        {12, 0, true, "12:00"},    {19, 5, true, "19:05"},     {19, 5, false, "7:05 pm"},
        {0, 30, true, "00:30"},    {0, 30, false, "12:30 am"}, {9, 7, false, "9:07 am"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatHourMinute(c.h, c.m, c.h24), c.text) << c.h << ":" << c.m << " " << c.h24;
    // A fourth argument of 4 leaves the first four characters of "7:05 pm", so the suffix is gone.
    EXPECT_EQ(FormatHourMinute(19, 5, false, 4), "7:05");
}

TEST_F(TextHelpers, AmPmSuffixTurnsTheHour)
{
    struct Case {
        int hour;
        const char *suffix;
        int after;
    };
    const Case cases[] = {{0, " am", 12}, {11, " am", 11}, {12, " pm", 12}, {13, " pm", 1}, {23, " pm", 11}};
    for (const Case &c : cases) {
        // The helper rewrites the hour it is handed, 13 becoming 1 and 0 becoming 12, so it gets a
        // copy.
        int h = c.hour;
        EXPECT_EQ(GetAmPmSuffix(false, h), c.suffix) << c.hour;
        EXPECT_EQ(h, c.after) << c.hour;
    }
    int h = 15;
    EXPECT_EQ(GetAmPmSuffix(true, h), "");
    EXPECT_EQ(h, 15);
}

TEST_F(TextHelpers, TwoDigitsAndDegrees)
{
    EXPECT_EQ(PadTwoDigits(0), "00");
    EXPECT_EQ(PadTwoDigits(7), "07");
    EXPECT_EQ(PadTwoDigits(10), "10");
    EXPECT_EQ(PadTwoDigits(12), "12");
    const QString deg = QString(QChar(0xB0));
    struct Case {
        double a;
        QString text;
    };
    // For -0.25 the whole degrees are 0, which has no sign of its own, yet the minus must show.
    // 59.9999 minutes lies 0.006" short of the next degree and carries into it.
    const Case cases[] = {
        {51.5, "51" + deg + "30'"}, {-0.25, "-0" + deg + "15'"}, {-1.5, "-1" + deg + "30'"},
        {0, "0" + deg + "00'"},     {10.75, "10" + deg + "45'"}, {12.0 + 59.9999 / 60.0, "13" + deg + "00'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDegreesMinutes(c.a), c.text) << c.a;
    // Values read from a damaged file that are no angle at all show nothing.
    for (double bad : {std::nan(""), 1e27, -1e27, HUGE_VAL, -HUGE_VAL, 2147483648.0})
        EXPECT_EQ(FormatDegreesMinutes(bad), "") << bad;
    // The largest 32-bit int is 2147483647: degrees just below it still show, while 2147483648
    // above gives empty text.
    EXPECT_EQ(FormatDegreesMinutes(2147483646.5), "2147483646" + deg + "30'");
}

// Coordinates are stored with five decimals, so a place given in whole minutes lies up to
// 0.00001 degree (0.036") off its minute: 8°32' is stored as 8.53333, 31.9998 minutes. It shows
// the minute it was given in; an angle further inside a minute is cut to that minute.
TEST_F(TextHelpers, StoredAnglesShowTheMinutesTheyWereGivenIn)
{
    const QString deg = QString(QChar(0xB0));
    struct Case {
        double a;
        QString text;
    };
    // 8.51666 is 30.9996 minutes, 0.024" short of 31, and shows 31. 10.74998 is 0.072" short of 45
    // minutes, twice the allowance, and shows 44.
    const Case cases[] = {
        // Whole minutes as five decimals, rounded or cut.
        {8.53333, "8" + deg + "32'"},
        {8.51666, "8" + deg + "31'"},
        {8.51667, "8" + deg + "31'"},
        {47.36666, "47" + deg + "22'"},
        {47.36667, "47" + deg + "22'"},
        {0.99999, "1" + deg + "00'"},
        {179.99999, "180" + deg + "00'"},
        {89.99999, "90" + deg + "00'"},
        {-8.53333, "-8" + deg + "32'"},
        {-0.99999, "-1" + deg + "00'"},
        {-0.01666, "-0" + deg + "01'"},
        // Inside a minute by more than the storage's step: cut.
        {8.5166, "8" + deg + "30'"},     // 30' 59.76"
        {10.74998, "10" + deg + "44'"},  // 44' 59.93"
        {10.50830, "10" + deg + "30'"},  // 30' 29.88"
        {-10.74998, "-10" + deg + "44'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDegreesMinutes(c.a), c.text) << c.a;
}

TEST_F(TextHelpers, NamesOutsideTheRangeLeaveTheTextAlone)
{
    // Months 0 and 13 and weekday 7 lie just past the ends; the caller's string must survive, not
    // be cleared.
    QString s = "kept";
    GetLongMonthName(13, s);
    EXPECT_EQ(s, "kept");
    GetLongDayNameMonFirst(7, s);
    EXPECT_EQ(s, "kept");
    GetShortMonthName(0, s);
    EXPECT_EQ(s, "kept");
}

TEST_F(TextHelpers, EstimatedWidths)
{
    EXPECT_EQ(EstimateTextWidth(""), 1);
    EXPECT_EQ(EstimateTextWidth("W"), 15);
    EXPECT_EQ(EstimateTextWidth("Mo"), 18);
    // The base width of 1 comes first, then one width for each character, the space counting 4.
    EXPECT_EQ(EstimateTextWidth("Il: 1"), 1 + 3 + 3 + 3 + 4 + 7);
}

TEST_F(TextHelpers, MomentTextHasNoTimeAtMidnight)
{
    EXPECT_EQ(FormatDateTimeText(2009, 3, 5, 0, 0, 0), "05/03/2009");
    EXPECT_EQ(FormatDateTimeText(2009, 3, 5, 14, 7, 9), "05/03/2009 14:07:09");
    // One second past midnight is enough to bring the whole time back.
    EXPECT_EQ(FormatDateTimeText(2009, 3, 5, 0, 0, 1), "05/03/2009 00:00:01");
}
