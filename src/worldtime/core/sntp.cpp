/*
 * Builds the client request, decodes and judges the reply, and turns the four instants of an
 * exchange into offset and delay. The transmit timestamp put into the request must be kept,
 * because the reply is checked against it. Only an accepted reply has timestamps worth measuring;
 * a refused one yields a text and, for some kiss codes, a waiting time. Calculations use
 * date-times in days, and the conversions to and from the 32-bit words sit between them and the
 * packet.
 */
#include "worldtime/core/sntp.h"

#include <algorithm>
#include <cmath>

namespace worldtime {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Day 2 of the date-time scale is 1 January 1900, the NTP era's start.
constexpr double kNtpEpochDay = 2.0;
constexpr double kFractionScale = 4294967295.0;  // 2^32 - 1, the largest fraction word
constexpr double kTwoTo32 = 4294967296.0;

// A whole number of any size, modulo 2^32, as a 32-bit word.
std::uint32_t Word(double whole)
{
    // fmod keeps the sign, so -1 stays -1 and becomes 4294967295 by the addition. Converting a
    // double outside the word's range directly would be undefined.
    double w = std::fmod(whole, kTwoTo32);
    if (w < 0)
        w += kTwoTo32;
    return static_cast<std::uint32_t>(w);
}

// The caller must make sure that four bytes exist at the offset. The cast to unsigned keeps a byte
// such as 0xFF from being sign-extended over the bytes already read.
std::uint32_t ReadWord(const QByteArray &packet, int offset)
{
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
        w = (w << 8) | static_cast<std::uint8_t>(packet[offset + i]);
    return w;
}

void PutWord(QByteArray &packet, int offset, std::uint32_t w)
{
    for (int i = 3; i >= 0; --i) {
        packet[offset + i] = static_cast<char>(w & 0xFF);
        w >>= 8;
    }
}

constexpr int kOriginateAt = 24, kReceiveAt = 32, kTransmitAt = 40;

}  // namespace

double NtpToDateTime(std::uint32_t seconds, std::uint32_t fraction)
{
    // A fraction word of 2147483648 is half a second: scaled it is just over 5000, cut to 5000,
    // giving 0.5.
    const double fractionSeconds = std::trunc(fraction / kFractionScale * 10000.0) / 10000.0;
    return (seconds + fractionSeconds) / kSecondsPerDay + kNtpEpochDay;
}

double NtpToDateTime(std::uint32_t seconds, std::uint32_t fraction, double near)
{
    constexpr double kEraDays = kTwoTo32 / kSecondsPerDay;
    const double inFirstEra = NtpToDateTime(seconds, fraction);
    if (!std::isfinite(near))
        return inFirstEra;
    // Seconds 0 gives day 2 in the first era. With `near` at day 49712 the difference is about one
    // era of 49710.27 days, so one era is added and the result is day 49712.27. The guard above
    // keeps a NaN or infinity out of this sum.
    return inFirstEra + std::round((near - inFirstEra) / kEraDays) * kEraDays;
}

NtpTimestamp DateTimeToNtp(double dateTime)
{
    const double s = (dateTime - kNtpEpochDay) * kSecondsPerDay;
    const double whole = std::trunc(s);
    const double fraction = std::trunc((s - whole) * 10000.0) / 10000.0;
    return {Word(whole), Word(std::trunc(fraction * kFractionScale))};
}

NtpTimestamp ReadNtpTimestamp(const QByteArray &packet, int offset)
{
    return {ReadWord(packet, offset), ReadWord(packet, offset + 4)};
}

QByteArray BuildSntpRequest(const NtpTimestamp &transmit)
{
    QByteArray packet(kNtpHeaderBytes, '\0');
    // 0 * 64 + 3 * 8 + 3 = 27.
    packet[0] = static_cast<char>(27);  // leap indicator 0, version 3, mode 3
    PutWord(packet, kTransmitAt, transmit.Seconds);
    PutWord(packet, kTransmitAt + 4, transmit.Fraction);
    return packet;
}

SntpReplyCheck CheckSntpReply(const QByteArray &datagram, const NtpTimestamp &sent, SntpReply &reply)
{
    // Set ahead of the length test, because the refusal text for a short reply quotes it.
    reply.Size = int(datagram.size());
    if (datagram.size() < kNtpHeaderBytes)
        return SntpReplyCheck::TooShort;
    for (int i = 0; i < kNtpHeaderBytes; ++i)
        reply.Header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(datagram[i]);
    // A first byte of 28 splits into leap indicator 0, version 3 and mode 4.
    const std::uint8_t first = reply.Header[0];
    reply.LeapIndicator = first >> 6;
    reply.VersionNumber = (first >> 3) & 7;
    reply.Mode = first & 7;
    reply.Stratum = reply.Header[1];
    reply.Poll = static_cast<std::int8_t>(reply.Header[2]);
    reply.ReferenceId = datagram.mid(12, 4);
    reply.Size = int(datagram.size());
    reply.Originate = ReadNtpTimestamp(datagram, kOriginateAt);
    reply.Receive = ReadNtpTimestamp(datagram, kReceiveAt);
    reply.Transmit = ReadNtpTimestamp(datagram, kTransmitAt);

    // Tested before the other fields are judged, so a stray or late reply cannot count as a
    // kiss-o'-death for this request.
    if (!(reply.Originate == sent))
        return SntpReplyCheck::NotOurRequest;
    if (reply.Mode != 4)
        return SntpReplyCheck::NotServer;
    // Before the leap indicator: a kiss-o'-death usually carries leap indicator 3 as well, and
    // its kiss code is what the client must act on.
    if (reply.Stratum == 0)
        return SntpReplyCheck::KissOfDeath;
    if (reply.LeapIndicator == 3)
        return SntpReplyCheck::Unsynchronised;
    if (reply.Stratum > 15)
        return SntpReplyCheck::BadStratum;
    if (reply.Receive.Seconds == 0)
        return SntpReplyCheck::NoReceiveTime;
    if (reply.Transmit.Seconds == 0)
        return SntpReplyCheck::NoTransmitTime;
    return SntpReplyCheck::Accepted;
}

QString SntpRefusalText(SntpReplyCheck check, const SntpReply &reply)
{
    switch (check) {
    case SntpReplyCheck::Accepted: return QString();
    case SntpReplyCheck::TooShort: return QStringLiteral("reply too short (%1 bytes)").arg(reply.Size);
    case SntpReplyCheck::NotOurRequest: return QStringLiteral("reply not to our request (origin timestamp mismatch)");
    case SntpReplyCheck::NotServer: return QStringLiteral("not a server reply (mode %1)").arg(reply.Mode);
    case SntpReplyCheck::KissOfDeath: return QStringLiteral("kiss-o'-death %1 (stratum 0)").arg(SntpKissCode(reply));
    case SntpReplyCheck::Unsynchronised: return QStringLiteral("server clock not synchronised (leap indicator 3)");
    case SntpReplyCheck::BadStratum:
        return QStringLiteral("server clock not synchronised (stratum %1)").arg(reply.Stratum);
    case SntpReplyCheck::NoReceiveTime: return QStringLiteral("reply without the server's time (receive timestamp 0)");
    case SntpReplyCheck::NoTransmitTime:
        return QStringLiteral("reply without the server's time (transmit timestamp 0)");
    }
    return QString();
}

QString SntpKissCode(const SntpReply &reply)
{
    QByteArray code = reply.ReferenceId.left(4);
    // Trailing NULs go first; a NUL between other characters is left for the loop, which makes it
    // '?'.
    while (code.endsWith('\0'))
        code.chop(1);
    for (char &c : code)
        if (c < 0x20 || c > 0x7E)
            c = '?';
    return QString::fromLatin1(code);
}

int SntpKissHoldSeconds(const SntpReply &reply)
{
    if (reply.Stratum != 0)
        return 0;
    const QString code = SntpKissCode(reply);
    if (code != QLatin1String("RATE") && code != QLatin1String("DENY") && code != QLatin1String("RSTR"))
        return 0;
    constexpr int kLeastHoldSeconds = 3600;
    constexpr int kLongestPollLog2 = 17;
    // The clamp keeps the shift count valid for a negative or very large poll value. Poll 6 asks
    // for 64 s and is raised to 3600; poll 12 gives 4096 s.
    const int asked = 1 << std::clamp<int>(reply.Poll, 0, kLongestPollLog2);
    return std::max(kLeastHoldSeconds, asked);
}

// Takes the way out and the way back as equally long. In seconds, with t1 = 0, t2 = 10.1, t3 =
// 10.3 and t4 = 0.4, the round trip is 0.4 - 0.2 = 0.2, the server's time at t4 is 10.4 and the
// offset is (10.1 + 9.9) / 2 = 10.
SntpMeasure ComputeSntpMeasure(double t1, double t2, double t3, double t4)
{
    const double roundTrip = (t4 - t1) - (t3 - t2);
    SntpMeasure m;
    m.ServerTime = t3 + roundTrip / 2;
    m.Offset = ((t2 - t1) + (t3 - t4)) / 2 * kSecondsPerDay;
    m.Delay = roundTrip * kSecondsPerDay;
    return m;
}

}  // namespace worldtime
