/*
 * Pins down the exact output of the clock, date, angle and width helpers and of the two log
 * writers. Many helpers change their arguments in place, so the tests hand them fresh copies and
 * then check both the result and the changed values. The daylight saving tests pass the window as
 * days of the year, and all their dates start in 2009, which has no leap day. The log tests do
 * without the fixture and compare whole files, line ends included, in a temporary folder.
 */
#include "app/core/log_files.h"
#include "app/core/text_helpers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace app;

// The default locale belongs to the whole process, so it is set before each of these tests and
// stays set after them.
class TextHelpers : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

// In the 12-hour form hour 0 and hour 12 both show as 12, and the hour has no leading zero; the
// 24-hour form pads it to two digits.
TEST_F(TextHelpers, ClockTimesInBothForms)
{
    struct Case { int h, m; bool h24; const char *text; };
    const Case cases[] = {
        {0, 0, false, "12:00 am"}, {12, 0, false, "12:00 pm"}, {0, 0, true, "00:00"},
        {12, 0, true, "12:00"},    {19, 5, true, "19:05"},     {19, 5, false, "7:05 pm"},
        {0, 30, true, "00:30"},    {0, 30, false, "12:30 am"}, {9, 7, false, "9:07 am"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatHourMinute(c.h, c.m, c.h24), c.text) << c.h << ":" << c.m << " " << c.h24;
    // With 4 as the last argument the " pm" that the table shows for 19:05 is gone.
    EXPECT_EQ(FormatHourMinute(19, 5, false, 4), "7:05");
}

// The hour is passed by reference and turned to its 12-hour value along with the suffix: 0 becomes
// 12 and 13 becomes 1. A caller that still needs the 24-hour value must keep a copy. In 24-hour
// mode the suffix is empty and the hour stays.
TEST_F(TextHelpers, AmPmSuffixTurnsTheHour)
{
    struct Case { int hour; const char *suffix; int after; };
    const Case cases[] = {{0, " am", 12}, {11, " am", 11}, {12, " pm", 12}, {13, " pm", 1}, {23, " pm", 11}};
    for (const Case &c : cases) {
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
    struct Case { double a; QString text; };
    // -0.25 has 0 whole degrees but must keep its minus sign. In the last row 59.9999 minutes
    // round to 60, which has to carry into the degrees and give 13 and 00, not 12 and 60.
    const Case cases[] = {
        {51.5, "51" + deg + "30'"}, {-0.25, "-0" + deg + "15'"}, {-1.5, "-1" + deg + "30'"},
        {0, "0" + deg + "00'"},     {10.75, "10" + deg + "45'"}, {12.0 + 59.9999 / 60.0, "13" + deg + "00'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDegreesMinutes(c.a), c.text) << c.a;
}

// An index out of range writes nothing, so the caller sees the text it passed in, not an empty
// one.
TEST_F(TextHelpers, NamesOutsideTheRangeLeaveTheTextAlone)
{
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
    // The sum is a base of 1 plus one width per character, in order: I, l, the colon, the space
    // and the digit.
    EXPECT_EQ(EstimateTextWidth("Il: 1"), 1 + 3 + 3 + 3 + 4 + 7);
}

TEST_F(TextHelpers, DaylightSavingHourNorthernWindow)
{
    // Start day 87, end day 304 of 2009 (28 March, 31 October).
    struct Case { int month, day, hour; int wantHour, wantDay, wantMonth; bool rolled; };
    // On the start day the hour is added from 02:00 on, so 1 stays 1 and 2 becomes 3. On the end
    // day it is added just before 02:00. The result is true when the date moved on, as for 19 July
    // 23:00, not merely when an hour was added: 28 March 02:00 gives false.
    const Case cases[] = {
        {3, 28, 1, 1, 28, 3, false},   {3, 28, 2, 3, 28, 3, false},  {10, 31, 1, 2, 31, 10, false},
        {10, 31, 2, 2, 31, 10, false}, {7, 19, 23, 0, 20, 7, true},  {1, 10, 12, 12, 10, 1, false},
    };
    for (const Case &c : cases) {
        int h = c.hour, d = c.day, m = c.month, y = 2009;
        const bool rolled = AddDaylightSavingHour(87, 304, 0, h, d, m, y);
        EXPECT_EQ(h, c.wantHour) << c.month << "/" << c.day << " " << c.hour;
        EXPECT_EQ(d, c.wantDay) << c.month << "/" << c.day;
        EXPECT_EQ(m, c.wantMonth);
        EXPECT_EQ(rolled, c.rolled);
    }
    // Mode 1 adds the hour though 31 December lies outside the window, and the carry runs through
    // day, month and year.
    int h = 23, d = 31, m = 12, y = 2009;
    EXPECT_TRUE(AddDaylightSavingHour(87, 304, 1, h, d, m, y));
    EXPECT_EQ(QDate(y, m, d), QDate(2010, 1, 1));
    EXPECT_EQ(h, 0);
}

// A start day after the end day means that the window runs across the new year, so days after 278
// and before 95 are inside and day 150 is outside.
TEST_F(TextHelpers, DaylightSavingHourSouthernWindowAndModes)
{
    // Start 278, end 95 of 2009: 5 October and 5 April.
    auto add = [](int month, int day, int hour, int mode = 0, int start = 278, int end = 95) {
        // The helper writes to all four values; only the hour is handed back, as date changes are
        // checked in the test above.
        int h = hour, d = day, m = month, y = 2009;
        AddDaylightSavingHour(start, end, mode, h, d, m, y);
        return h;
    };
    EXPECT_EQ(add(10, 5, 1), 1);
    EXPECT_EQ(add(10, 5, 2), 3);
    EXPECT_EQ(add(5, 30, 12), 12);   // day 150: never
    EXPECT_EQ(add(1, 10, 0), 1);     // day 10: always
    EXPECT_EQ(add(1, 10, 12), 13);
    EXPECT_EQ(add(4, 5, 1), 2);      // the end day, before 02:00
    EXPECT_EQ(add(4, 5, 2), 2);
    EXPECT_EQ(add(12, 1, 5), 6);     // after the start day
    EXPECT_EQ(add(1, 10, 12, 2), 12);  // any other mode never adds
    EXPECT_EQ(add(5, 30, 12, 1), 13);  // mode 1 always adds
    EXPECT_EQ(add(5, 30, 12, 0, 0, 95), 12);  // no window: only mode 1 adds
    EXPECT_EQ(add(5, 30, 12, 1, 0, 95), 13);
}

// Only exactly 00:00:00 drops the time; one second later it is shown in full. The day comes before
// the month.
TEST_F(TextHelpers, MomentTextHasNoTimeAtMidnight)
{
    EXPECT_EQ(FormatDateTimeText(2009, 3, 5, 0, 0, 0), "05/03/2009");
    EXPECT_EQ(FormatDateTimeText(2009, 3, 5, 14, 7, 9), "05/03/2009 14:07:09");
    EXPECT_EQ(FormatDateTimeText(2009, 3, 5, 0, 0, 1), "05/03/2009 00:00:01");
}

TEST(LogFiles, AppendReportsFailureAndNeverCreatesTheFolder)
{
    QTemporaryDir dir;
    const QString log = dir.path() + "/DIAGNOSTICS/VLERRLOG.TXT";
    EXPECT_FALSE(AppendLogLine(log, "lost"));
    // This check must come before the folder is made below, or it would prove nothing.
    EXPECT_FALSE(QDir(dir.path() + "/DIAGNOSTICS").exists());
    QDir().mkpath(dir.path() + "/DIAGNOSTICS");
    EXPECT_TRUE(AppendLogLine(log, "first"));
    EXPECT_TRUE(AppendLogLine(log, "second"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "first\r\nsecond\r\n");
    // A folder where the file should be cannot take a line.
    QDir().mkpath(dir.path() + "/DIAGNOSTICS/DIR.TXT");
    EXPECT_FALSE(AppendLogLine(dir.path() + "/DIAGNOSTICS/DIR.TXT", "x"));
}

// Checkpoint 0 replaces the file with the given text, an empty line and 0. Other checkpoints
// append their number alone and drop the text.
TEST(LogFiles, StartupTraceStartsAnewAtCheckpointZero)
{
    QTemporaryDir dir;
    const QString trace = dir.path() + "/VLRUNLOG.TXT";
    ASSERT_TRUE(WriteStartupCheckpoint(trace, 0, "01/03/2009 12:00:00"));
    ASSERT_TRUE(WriteStartupCheckpoint(trace, 18768, "ignored"));
    ASSERT_TRUE(WriteStartupCheckpoint(trace, 0, "02/03/2009"));
    ASSERT_TRUE(WriteStartupCheckpoint(trace, 21521, "ignored"));
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The second checkpoint 0 has wiped the first run, so its date and 18768 are gone and 21521
    // follows the new head.
    EXPECT_EQ(f.readAll(), "02/03/2009\r\n\r\n0\r\n21521\r\n");
}
