// The time synchronisation's rules: its settings with their defaults and ranges, the log's
// line texts, the automatic correction rule and the trimming of the result list.
#include "base/ini_file.h"
#include "worldtime/core/time_sync.h"

#include <gtest/gtest.h>

using namespace worldtime;

namespace {

// The server stands 884 ms ahead of the PC here (43.007 - 42.123), the 0.884 that the query line
// is given. The 7 ms of kServer also show that milliseconds are padded to three digits.
const QDateTime kPc(QDate(2026, 12, 13), QTime(5, 4, 42, 123), Qt::UTC);
const QDateTime kServer(QDate(2026, 12, 13), QTime(5, 4, 43, 7), Qt::UTC);

}  // namespace

TEST(TimeSyncSettings, DefaultsAndRanges)
{
    struct Case {
        const char *what;
        const char *file;
        int refRate, syncEvery;
        double minSync, maxSync;
        const char *host;
    };
    const Case cases[] = {
        {"no file", "", 15, 60, 0.1, 3600.0, ""},
        {"every key",
         "[Default]\r\nRefRate=30\r\nSyncEvery=120\r\nMinSync=0.25\r\nMaxSync=1800.5\r\nNTPhost=a.example\r\n", 30, 120,
         0.25, 1800.5, "a.example"},
        // A comma separator, a rate of 0, a negative limit and a host with a blank inside:
        // each value takes its default.
        {"out of range", "[Default]\nRefRate=0\nSyncEvery=-5\nMinSync=0,25\nMaxSync=-1\nNTPhost=evil host;rm\n", 15, 60,
         0.1, 3600.0, ""},
    };
    for (const Case &c : cases) {
        // Going through the INI parser tries absent keys and refused values on the same path as
        // good ones; the empty text of the first row has not even a section.
        const TimeSyncSettings s = ReadTimeSyncSettings(base::IniFile::parse(c.file));
        EXPECT_EQ(s.RefRate, c.refRate) << c.what;
        EXPECT_EQ(s.SyncEvery, c.syncEvery) << c.what;
        EXPECT_DOUBLE_EQ(s.MinSync, c.minSync) << c.what;
        EXPECT_DOUBLE_EQ(s.MaxSync, c.maxSync) << c.what;
        EXPECT_EQ(s.NtpHost, QLatin1String(c.host)) << c.what;
    }
}

TEST(TimeSyncSettings, WrittenWithAPointAndReadBack)
{
    base::IniFile ini;
    TimeSyncSettings s;
    s.MinSync = 0.1;
    s.NtpHost = QStringLiteral("ptbtime1.ptb.de");
    WriteTimeSyncSettings(ini, s);
    const QByteArray text = ini.serialize();
    // Keys not set above come from the struct's defaults. A whole number is written without
    // decimals (3600), and the FileName check also fixes the order of three neighbouring keys and
    // their CRLF ends.
    EXPECT_TRUE(text.contains("MinSync=0.1"));
    EXPECT_TRUE(text.contains("MaxSync=3600\r\n"));
    EXPECT_TRUE(text.contains("FileName=TIMEMEMO.TXT\r\nRecFile=1\r\nAutoSync=1\r\n"));
    const TimeSyncSettings back = ReadTimeSyncSettings(ini);
    EXPECT_DOUBLE_EQ(back.MinSync, 0.1);
    EXPECT_EQ(back.NtpHost, s.NtpHost);
}

TEST(TimeServerList, OneHostALine)
{
    // Outer blanks are trimmed and the order is kept; an empty line, a name with a blank inside
    // and one with a control character are dropped without disturbing their neighbours.
    EXPECT_EQ(
        ParseTimeServerList({QStringLiteral(" ntp1.example.org "), QString(), QStringLiteral("192.0.2.1"),
                             QStringLiteral("2001:db8::1"), QStringLiteral("bad name"),
                             QStringLiteral("ntp\x01.example")}),
        (QStringList{QStringLiteral("ntp1.example.org"), QStringLiteral("192.0.2.1"), QStringLiteral("2001:db8::1")}));
    EXPECT_EQ(PresetTimeServers().size(), 3);
}

TEST(TimeSyncTexts, Lines)
{
    EXPECT_EQ(FormatSyncTime(kPc), QStringLiteral("13-12-2026 05:04:42.123"));
    // A query's line ends in " | " with an empty last column; a setting's has OK! or Failed!.
    EXPECT_EQ(SyncQueryLine(kPc, kServer, 0.884, 0.0567),
              QStringLiteral("13-12-2026 05:04:42.123 | 13-12-2026 05:04:43.007 |     0.88 |  0.06 | "));
    // The offset is rounded to two decimals and right-aligned in eight characters, which -4200.13
    // just fills; the delay takes five.
    EXPECT_EQ(SyncSetLine(kPc, kServer, -4200.126, 0.1, true),
              QStringLiteral("13-12-2026 05:04:42.123 | 13-12-2026 05:04:43.007 | -4200.13 |  0.10 | OK!"));
    EXPECT_EQ(SyncSetLine(kPc, kServer, 0.2, 0.1, false),
              QStringLiteral("13-12-2026 05:04:42.123 | 13-12-2026 05:04:43.007 |     0.20 |  0.10 | Failed!"));
    EXPECT_EQ(SyncErrorLine(kPc), QStringLiteral("13-12-2026 05:04:42.123 Server or connection error!"));
    // The header's columns sit over the line's separators.
    const QString header = SyncLogHeader(), line = SyncSetLine(kPc, kServer, 0.2, 0.1, true);
    // A time is 23 characters long, so the bars fall at 24 and 50; the eight-wide offset (52 to
    // 59) puts the next at 61 and the five-wide delay (63 to 67) the last at 69.
    for (int at : {24, 50, 61, 69})
        EXPECT_EQ(header.mid(at, 1), line.mid(at, 1)) << at;
}

TEST(TimeSyncTexts, StampAndServerTime)
{
    // The 900 ms are cut off, not rounded up to 43 s, and the hour has no leading zero.
    EXPECT_EQ(FormatSyncStamp(QDateTime(QDate(2026, 12, 13), QTime(5, 4, 42, 900))),
              QStringLiteral("Sunday, 13 December 2026 at 5:04:42"));
    // Day 46369.5 is 13 December 2026 12:00 (46369 days after 30 December 1899).
    EXPECT_EQ(SyncDateTimeToUtc(46369.5 + 0.25 / 86400), QDateTime(QDate(2026, 12, 13), QTime(12, 0, 0, 250), Qt::UTC));
}

TEST(AutomaticCorrection, SixtySecondRule)
{
    const TimeSyncSettings s;  // MinSync 0.1 s, SyncEvery 60 s
    const QDateTime now(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);
    struct Case {
        const char *what;
        double offset;
        QDateTime last;
        bool due;
    };
    // A null last time means no attempt yet, so in the first four rows the offset alone decides.
    // Both limits are strict: 0.1 s and 60 s are not enough, 61 s is.
    const Case cases[] = {
        {"0.05 s is within MinSync", 0.05, QDateTime(), false},
        {"exactly MinSync is not above it", 0.1, QDateTime(), false},
        {"0.2 s, no correction yet", 0.2, QDateTime(), true},
        {"-0.2 s counts by its size", -0.2, QDateTime(), true},
        {"0.2 s, last attempt 60 s ago", 0.2, now.addSecs(-60), false},
        {"0.2 s, last attempt 61 s ago", 0.2, now.addSecs(-61), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutomaticCorrectionDue(c.offset, s, now, c.last), c.due) << c.what;
}

TEST(SyncMemo, KeepsTheNewestFiftyAtAHundred)
{
    QStringList lines;
    // Each line holds its own number, so the first and last entries tell which end was cut: 99
    // lines stay whole, the hundredth leaves 51 to 100.
    for (int i = 1; i <= 99; ++i)
        lines << QString::number(i);
    TrimSyncMemo(lines);
    EXPECT_EQ(lines.size(), 99);
    lines << QStringLiteral("100");
    TrimSyncMemo(lines);
    // This must stop the test on a wrong size, since first() and last() need a list that is not
    // empty.
    ASSERT_EQ(lines.size(), 50);
    EXPECT_EQ(lines.first(), QStringLiteral("51"));
    EXPECT_EQ(lines.last(), QStringLiteral("100"));
}
