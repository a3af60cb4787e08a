// The SNTP packet and arithmetic: timestamps to and from date-times, the client request, the
// checks of a reply and the offset and delay of an exchange (RFC 4330).
#include "worldtime/core/sntp.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace worldtime;

namespace {

// 1 January 1970 is day 25569 of the date-time scale and NTP second 2208988800 (RFC 868's
// figure for the difference of the two epochs).
constexpr double kUnixDay = 25569.0;
constexpr std::uint32_t kUnixNtpSeconds = 2208988800u;

QByteArray Reply(std::uint8_t first, std::uint8_t stratum, const NtpTimestamp &originate, std::uint32_t receiveSeconds,
                 std::uint32_t transmitSeconds, int size = 48, const char *referenceId = "", std::int8_t poll = 0)
{
    QByteArray r(size, '\0');
    r[0] = static_cast<char>(first);
    r[1] = static_cast<char>(stratum);
    if (size >= 16) {
        r[2] = static_cast<char>(poll);
        r.replace(12, int(qstrlen(referenceId)), referenceId);
    }
    auto put = [&r](int at, std::uint32_t w) {
        for (int i = 3; i >= 0; --i, w >>= 8)
            r[at + i] = static_cast<char>(w & 0xFF);
    };
    put(24, originate.Seconds);
    put(28, originate.Fraction);
    put(32, receiveSeconds);
    put(40, transmitSeconds);
    return r;
}

// A UTC moment on the date-time scale, by Qt's calendar (an independent reference).
double Day(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    const QDateTime t(QDate(y, m, d), QTime(hh, mm, ss), Qt::UTC);
    return kUnixDay + t.toMSecsSinceEpoch() / 86400000.0;
}

// The NTP seconds word of a UTC moment: seconds since 1900, modulo 2^32.
std::uint32_t NtpWord(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    const qint64 unix = QDateTime(QDate(y, m, d), QTime(hh, mm, ss), Qt::UTC).toSecsSinceEpoch();
    return static_cast<std::uint32_t>(static_cast<quint64>(unix + kUnixNtpSeconds) & 0xFFFFFFFFu);
}

}  // namespace

TEST(NtpTimestamps, ToDateTime)
{
    EXPECT_DOUBLE_EQ(NtpToDateTime(kUnixNtpSeconds, 0), kUnixDay);
    // Half a second is 2^31 / (2^32 - 1), a hair over 0.5, kept as 0.5000.
    EXPECT_DOUBLE_EQ(NtpToDateTime(kUnixNtpSeconds, 0x80000000u), kUnixDay + 0.5 / 86400);
    // The fraction keeps whole tenths of a millisecond, cut off, not rounded: 0.99999 s is 0.9999.
    EXPECT_DOUBLE_EQ(NtpToDateTime(kUnixNtpSeconds, 4294924345u), kUnixDay + 0.9999 / 86400);
    // Second 0 of the era is day 2, 1 January 1900.
    EXPECT_DOUBLE_EQ(NtpToDateTime(0, 0), 2.0);
}

TEST(NtpTimestamps, TheEraNearestTheLocalClock)
{
    // The seconds word wraps at 7 February 2036 06:28:16 UTC (RFC 4330 section 3); which era a
    // word belongs to is the one nearest the local clock.
    struct Case {
        const char *what;
        std::uint32_t seconds;
        double near, expected;
    };
    const Case cases[] = {
        {"2009 near 2009", NtpWord(2009, 3, 1, 12), Day(2009, 3, 1), Day(2009, 3, 1, 12)},
        {"2037 near 2037", NtpWord(2037, 3, 1, 12), Day(2037, 3, 1, 11, 30), Day(2037, 3, 1, 12)},
        {"the wrap itself", 0, Day(2036, 2, 7, 6), Day(2036, 2, 7, 6, 28, 16)},
        {"its last second before", 0xFFFFFFFFu, Day(2036, 2, 7, 7), Day(2036, 2, 7, 6, 28, 15)},
        {"a server ten years ahead", NtpWord(2046, 6, 1), Day(2036, 6, 1), Day(2046, 6, 1)},
        {"a PC clock left in 2035, server in 2036", NtpWord(2036, 3, 1), Day(2035, 12, 1), Day(2036, 3, 1)},
        {"2100, in the second era", NtpWord(2100, 1, 1), Day(2099, 12, 31), Day(2100, 1, 1)},
        {"1970 near 1970", kUnixNtpSeconds, Day(1970, 1, 2), kUnixDay},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(NtpToDateTime(c.seconds, 0, c.near), c.expected, 1e-9) << c.what;
    // The fraction comes along unchanged.
    EXPECT_NEAR(NtpToDateTime(NtpWord(2037, 3, 1, 12), 0x80000000u, Day(2037, 3, 1)), Day(2037, 3, 1, 12) + 0.5 / 86400,
                1e-9);
    // And the request's words of a 2037 moment read back as 2037.
    const NtpTimestamp t = DateTimeToNtp(Day(2037, 3, 1, 12));
    EXPECT_EQ(t.Seconds, NtpWord(2037, 3, 1, 12));
    EXPECT_NEAR(NtpToDateTime(t.Seconds, t.Fraction, Day(2037, 3, 1, 12)), Day(2037, 3, 1, 12), 1e-9);
}

TEST(NtpTimestamps, FromDateTimeKeepsFourDecimals)
{
    // 1 March 2009 (day 39873) 12:00:00.123456 UTC: NTP second 3444897600 (1235908800 after
    // 1970); the fraction 0.1234 s is 0.1234 x (2^32 - 1) = 529998964.2 -> 529998964.
    const double noon = 39873 + 0.5 + 0.123456 / 86400;
    const NtpTimestamp t = DateTimeToNtp(noon);
    EXPECT_EQ(t.Seconds, 3444897600u);
    EXPECT_EQ(t.Fraction, 529998964u);
    EXPECT_NEAR(NtpToDateTime(t.Seconds, t.Fraction), 39873.5 + 0.1233 / 86400, 1e-10);
}

TEST(SntpRequest, IsVersionThreeClientWithItsTimeInTheTransmitField)
{
    const QByteArray r = BuildSntpRequest({0x11223344u, 0x55667788u});
    ASSERT_EQ(r.size(), 48);
    EXPECT_EQ(static_cast<std::uint8_t>(r[0]), 27);  // 00 011 011
    EXPECT_EQ(r.mid(40, 8), QByteArray::fromHex("1122334455667788"));
    // Originate, receive and every other field stay zero.
    EXPECT_EQ(r.mid(1, 39), QByteArray(39, '\0'));
}

TEST(SntpReplyChecks, Table)
{
    const NtpTimestamp sent{3444897600u, 529998964u};
    const NtpTimestamp other{3444897600u, 529998965u};
    struct Case {
        const char *what;
        QByteArray datagram;
        SntpReplyCheck expected;
    };
    const Case cases[] = {
        {"a server reply", Reply(0x1C, 2, sent, 10, 11), SntpReplyCheck::Accepted},
        {"leap indicator 1 (a leap second today) is fine", Reply(0x5C, 2, sent, 10, 11), SntpReplyCheck::Accepted},
        {"68 bytes with an authenticator", Reply(0x1C, 2, sent, 10, 11, 68), SntpReplyCheck::Accepted},
        {"stratum 15", Reply(0x1C, 15, sent, 10, 11), SntpReplyCheck::Accepted},
        {"47 bytes", Reply(0x1C, 2, sent, 10, 11, 47), SntpReplyCheck::TooShort},
        {"empty", QByteArray(), SntpReplyCheck::TooShort},
        {"leap indicator 3", Reply(0xDC, 2, sent, 10, 11), SntpReplyCheck::Unsynchronised},
        {"mode 3 (a client)", Reply(0x1B, 2, sent, 10, 11), SntpReplyCheck::NotServer},
        {"mode 5 (broadcast)", Reply(0x1D, 2, sent, 10, 11), SntpReplyCheck::NotServer},
        {"stratum 0", Reply(0x1C, 0, sent, 10, 11), SntpReplyCheck::KissOfDeath},
        {"kiss-o'-death with leap indicator 3", Reply(0xDC, 0, sent, 0, 0, 48, "RATE"), SntpReplyCheck::KissOfDeath},
        {"stratum 16", Reply(0x1C, 16, sent, 10, 11), SntpReplyCheck::BadStratum},
        {"stratum 255", Reply(0x1C, 255, sent, 10, 11), SntpReplyCheck::BadStratum},
        {"stratum 16 with leap indicator 3", Reply(0xDC, 16, sent, 10, 11), SntpReplyCheck::Unsynchronised},
        {"no receive time", Reply(0x1C, 2, sent, 0, 11), SntpReplyCheck::NoReceiveTime},
        {"no transmit time", Reply(0x1C, 2, sent, 10, 0), SntpReplyCheck::NoTransmitTime},
        {"another request's time", Reply(0x1C, 2, other, 10, 11), SntpReplyCheck::NotOurRequest},
        {"originate left zero", Reply(0x1C, 2, {}, 10, 11), SntpReplyCheck::NotOurRequest},
    };
    for (const Case &c : cases) {
        SntpReply reply;
        EXPECT_EQ(CheckSntpReply(c.datagram, sent, reply), c.expected) << c.what;
    }
}

TEST(SntpReplyChecks, EachRefusalSaysWhatWasWrong)
{
    const NtpTimestamp sent{3444897600u, 529998964u};
    struct Case {
        QByteArray datagram;
        const char *reason;
    };
    const Case cases[] = {
        {Reply(0x1C, 2, sent, 10, 11, 47), "reply too short (47 bytes)"},
        {Reply(0x1C, 2, {}, 10, 11), "reply not to our request (origin timestamp mismatch)"},
        {Reply(0x1D, 2, sent, 10, 11), "not a server reply (mode 5)"},
        {Reply(0xDC, 0, sent, 0, 0, 48, "DENY"), "kiss-o'-death DENY (stratum 0)"},
        {Reply(0xDC, 0, sent, 0, 0, 48, "R\x01\x7f"), "kiss-o'-death R?? (stratum 0)"},
        {Reply(0xDC, 2, sent, 10, 11), "server clock not synchronised (leap indicator 3)"},
        {Reply(0x1C, 16, sent, 10, 11), "server clock not synchronised (stratum 16)"},
        {Reply(0x1C, 2, sent, 0, 11), "reply without the server's time (receive timestamp 0)"},
        {Reply(0x1C, 2, sent, 10, 0), "reply without the server's time (transmit timestamp 0)"},
    };
    for (const Case &c : cases) {
        SntpReply reply;
        const SntpReplyCheck check = CheckSntpReply(c.datagram, sent, reply);
        EXPECT_EQ(SntpRefusalText(check, reply), QLatin1String(c.reason)) << c.reason;
    }
    SntpReply reply;
    EXPECT_TRUE(SntpRefusalText(CheckSntpReply(Reply(0x1C, 2, sent, 10, 11), sent, reply), reply).isEmpty());
}

TEST(SntpReplyChecks, AKissOfDeathAsksForAPauseOfAtLeastAnHour)
{
    // RATE, DENY and RSTR stop the requests (RFC 4330 section 8); the poll field is log2 of the
    // seconds the server wants between them, 17 the protocol's largest.
    struct Case {
        const char *what;
        std::uint8_t stratum;
        const char *code;
        std::int8_t poll;
        int seconds;
    };
    const Case cases[] = {
        {"RATE, poll 6", 0, "RATE", 6, 3600},
        {"RATE, poll 12", 0, "RATE", 12, 4096},
        {"DENY, poll 17", 0, "DENY", 17, 131072},
        {"RSTR, poll 127", 0, "RSTR", 127, 131072},
        {"RATE, poll -6", 0, "RATE", -6, 3600},
        {"another kiss code", 0, "INIT", 6, 0},
        {"a kiss code in lower case", 0, "rate", 6, 0},
        {"RATE as the reference of a stratum-1 server", 1, "RATE", 6, 0},
    };
    const NtpTimestamp sent{3444897600u, 1u};
    for (const Case &c : cases) {
        SntpReply reply;
        CheckSntpReply(Reply(0xDC, c.stratum, sent, 0, 0, 48, c.code, c.poll), sent, reply);
        EXPECT_EQ(SntpKissHoldSeconds(reply), c.seconds) << c.what;
    }
}

TEST(SntpReplyChecks, DecodesTheFirstByte)
{
    SntpReply reply;
    // 11 100 101: leap indicator 3, version 4, mode 5.
    CheckSntpReply(Reply(0xE5, 16, {}, 0, 0), {}, reply);
    EXPECT_EQ(reply.LeapIndicator, 3);
    EXPECT_EQ(reply.VersionNumber, 4);
    EXPECT_EQ(reply.Mode, 5);
    EXPECT_EQ(reply.Stratum, 16);
    EXPECT_EQ(reply.Header[0], 0xE5);
}

TEST(SntpMeasures, RoundTripByHand)
{
    // RFC 4330 section 5: d = (T4 - T1) - (T3 - T2), t = ((T2 - T1) + (T3 - T4)) / 2.
    constexpr double s = 1.0 / 86400;
    const double t1 = 39873.5;
    struct Case {
        const char *what;
        double t2, t3, t4;  // seconds after t1
        double offset, delay, serverAfterT1;
    };
    const Case cases[] = {
        // T2 - T1 = 10.1, T3 - T4 = 10.102 - 0.05: offset (10.1 + 10.052) / 2 = 10.076;
        // delay 0.05 - 0.002 = 0.048; server time T3 + 0.024 = T1 + 10.126.
        {"server ahead", 10.1, 10.102, 0.05, 10.076, 0.048, 10.126},
        // The PC 2 s ahead: T2 - T1 = -1.96, T3 - T4 = -1.959 - 0.08 = -2.039: offset -1.9995;
        // delay 0.08 - 0.001 = 0.079; server time -1.959 + 0.0395 = -1.9195.
        {"server behind", -1.96, -1.959, 0.08, -1.9995, 0.079, -1.9195},
        // T1 = T4 and T2 = T3: no delay and the server time is T3.
        {"no time passes", 3.0, 3.0, 0.0, 3.0, 0.0, 3.0},
    };
    for (const Case &c : cases) {
        const SntpMeasure m = ComputeSntpMeasure(t1, t1 + c.t2 * s, t1 + c.t3 * s, t1 + c.t4 * s);
        EXPECT_NEAR(m.Offset, c.offset, 1e-5) << c.what;
        EXPECT_NEAR(m.Delay, c.delay, 1e-5) << c.what;
        EXPECT_NEAR((m.ServerTime - t1) * 86400, c.serverAfterT1, 1e-5) << c.what;
        // The server time is always the arrival plus the offset.
        EXPECT_NEAR((m.ServerTime - (t1 + c.t4 * s)) * 86400, m.Offset, 1e-5) << c.what;
    }
}
