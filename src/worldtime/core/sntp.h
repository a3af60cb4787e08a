// The Simple Network Time Protocol as the time synchronisation uses it (RFC 4330): the 48-byte
// client request, the checks a reply must pass, and the clock offset and round-trip delay of one
// exchange. Instants are date-times: days since 30 December 1899, the fraction the time of day,
// always universal time here.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace worldtime {

inline constexpr int kNtpHeaderBytes = 48;

// An NTP timestamp: seconds since 1 January 1900 and a binary fraction of a second, as numbers
// (on the wire both are big-endian 32-bit words).
struct NtpTimestamp {
    std::uint32_t Seconds = 0;
    std::uint32_t Fraction = 0;
    friend bool operator==(const NtpTimestamp &, const NtpTimestamp &) = default;
};

// The timestamp's date-time in the first era (1900 to 2036). The fraction is kept to whole
// tenths of a millisecond, truncated.
double NtpToDateTime(std::uint32_t seconds, std::uint32_t fraction);
// The same in whichever era puts it nearest the date-time `near` (the local clock): the seconds
// word wraps every 2^32 seconds, so from 7 February 2036 06:28:16 UTC it counts from 0 again,
// and only the local clock can tell which 136-year era a timestamp belongs to (RFC 4330 section
// 3, RFC 5905 section 6). Right as long as the local clock is within 68 years of the truth.
double NtpToDateTime(std::uint32_t seconds, std::uint32_t fraction, double near);
// A date-time as a timestamp, its fraction truncated to whole tenths of a millisecond; each word
// is taken modulo 2^32.
NtpTimestamp DateTimeToNtp(double dateTime);

// Big-endian words of a packet, at a byte offset.
NtpTimestamp ReadNtpTimestamp(const QByteArray &packet, int offset);

// The client request: leap indicator 0, version 3, mode 3 (client), everything else zero but
// the transmit timestamp, which the server copies into its reply's originate field. That copy
// is what ties a reply to this request.
QByteArray BuildSntpRequest(const NtpTimestamp &transmit);

// The fields of a reply's first 48 bytes that the client reads.
struct SntpReply {
    std::array<std::uint8_t, kNtpHeaderBytes> Header{};
    std::uint8_t LeapIndicator = 0;  // bits 6..7 of byte 0
    std::uint8_t VersionNumber = 0;  // bits 3..5
    std::uint8_t Mode = 0;           // bits 0..2
    std::uint8_t Stratum = 0;        // byte 1
    std::int8_t Poll = 0;            // byte 2: log2 of the seconds the server wants between requests
    QByteArray ReferenceId;          // bytes 12..15; at stratum 0 the kiss code ("RATE", "DENY" ...)
    int Size = 0;                    // the datagram's length in bytes
    NtpTimestamp Originate, Receive, Transmit;
};

enum class SntpReplyCheck {
    Accepted,
    TooShort,        // fewer than 48 bytes
    NotOurRequest,   // the originate timestamp is not the transmit timestamp we sent
    NotServer,       // mode other than 4
    KissOfDeath,     // stratum 0: the server sends a kiss code instead of the time
    Unsynchronised,  // leap indicator 3: the server's own clock is not set
    BadStratum,      // above 15: the server has no synchronised source
    NoReceiveTime,   // receive timestamp's seconds zero
    NoTransmitTime,  // transmit timestamp's seconds zero
};

// Decodes a datagram (only its first 48 bytes count; a longer one carries an authenticator) and
// checks it against the request whose transmit timestamp was `sent`. The fields are filled
// whenever the datagram has 48 bytes, whatever the answer.
SntpReplyCheck CheckSntpReply(const QByteArray &datagram, const NtpTimestamp &sent, SntpReply &reply);

// Why a reply was refused, for the log and the window ("server clock not synchronised (leap
// indicator 3)"); empty for an accepted reply.
QString SntpRefusalText(SntpReplyCheck check, const SntpReply &reply);

// The kiss code of a stratum-0 reply as printable text (four characters, '?' for any byte that
// is not printable ASCII, trailing NULs left out).
QString SntpKissCode(const SntpReply &reply);

// How long, in seconds, a kiss-o'-death reply asks the client to leave the server alone: RATE
// (too many requests), DENY and RSTR (access refused) ask for a pause of at least an hour, or
// the poll interval the reply gives when that is longer (at most 2^17 s, the protocol's
// longest). 0 for any other reply, which asks for no pause.
int SntpKissHoldSeconds(const SntpReply &reply);

// What one exchange gives (RFC 4330 section 5): t1 request sent, t2 request received by the
// server, t3 reply sent by the server, t4 reply received, all date-times.
struct SntpMeasure {
    double ServerTime = 0;  // date-time: the server's time at t4
    double Offset = 0;      // seconds; positive when the local clock is behind the server
    double Delay = 0;       // seconds, round trip less the server's own time
};
SntpMeasure ComputeSntpMeasure(double t1, double t2, double t3, double t4);

}  // namespace worldtime
