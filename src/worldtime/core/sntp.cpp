#include "worldtime/core/sntp.h"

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
    double w = std::fmod(whole, kTwoTo32);
    if (w < 0)
        w += kTwoTo32;
    return static_cast<std::uint32_t>(w);
}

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
    const double fractionSeconds = std::trunc(fraction / kFractionScale * 10000.0) / 10000.0;
    return (seconds + fractionSeconds) / kSecondsPerDay + kNtpEpochDay;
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
    packet[0] = static_cast<char>(27);  // leap indicator 0, version 3, mode 3
    PutWord(packet, kTransmitAt, transmit.Seconds);
    PutWord(packet, kTransmitAt + 4, transmit.Fraction);
    return packet;
}

SntpReplyCheck CheckSntpReply(const QByteArray &datagram, const NtpTimestamp &sent, SntpReply &reply)
{
    if (datagram.size() < kNtpHeaderBytes)
        return SntpReplyCheck::TooShort;
    for (int i = 0; i < kNtpHeaderBytes; ++i)
        reply.Header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(datagram[i]);
    const std::uint8_t first = reply.Header[0];
    reply.LeapIndicator = first >> 6;
    reply.VersionNumber = (first >> 3) & 7;
    reply.Mode = first & 7;
    reply.Stratum = reply.Header[1];
    reply.Originate = ReadNtpTimestamp(datagram, kOriginateAt);
    reply.Receive = ReadNtpTimestamp(datagram, kReceiveAt);
    reply.Transmit = ReadNtpTimestamp(datagram, kTransmitAt);

    if (!(reply.Originate == sent))
        return SntpReplyCheck::NotOurRequest;
    if (reply.LeapIndicator == 3)
        return SntpReplyCheck::Unsynchronised;
    if (reply.Mode != 4)
        return SntpReplyCheck::NotServer;
    if (reply.Stratum == 0 || reply.Stratum > 15)
        return SntpReplyCheck::BadStratum;
    if (reply.Receive.Seconds == 0)
        return SntpReplyCheck::NoReceiveTime;
    if (reply.Transmit.Seconds == 0)
        return SntpReplyCheck::NoTransmitTime;
    return SntpReplyCheck::Accepted;
}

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
