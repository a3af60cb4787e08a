// The SNTP client of the time synchronisation: one request and its reply per query, the server
// time, the clock offset and the round-trip delay, and on request the PC clock set from them.
// A query waits for its reply on the caller's thread, at most Timeout milliseconds.
#pragma once

#include "worldtime/core/sntp.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace platform {
class Clock;
class Udp;
class UdpSocket;
}  // namespace platform

class TSNTPSend {
public:
    TSNTPSend(platform::Clock &clock, platform::Udp &udp);
    ~TSNTPSend();

    // The server, set by the caller before every query.
    QString TargetHost = QStringLiteral("127.0.0.1");
    quint16 TargetPort = 123;  // the "ntp" service
    int Timeout = 5000;        // milliseconds
    // The largest clock change QuerySetTime may make, in seconds.
    double MaxCorrection = 7200.0;

    // The last reply's first 48 bytes and what its first byte says.
    std::array<std::uint8_t, worldtime::kNtpHeaderBytes> LastReply{};
    std::uint8_t LeapIndicator = 0, VersionNumber = 0, ReplyMode = 0;
    // Of the last valid reply: the server's time at its arrival (UTC date-time), the PC clock's
    // error in seconds (positive when the PC is behind) and the round-trip delay in seconds.
    double ServerTime = 0, Offset = 0, Delay = 0;
    // The datagram as received.
    QByteArray Buffer;
    // Why the last query failed, or why QuerySetTime then left the clock alone, as one line for
    // the log and the window; empty when neither. It starts with "Server or connection error!"
    // exactly when the server could not be reached or did not answer.
    QString LastError;
    // Whether the last query sent nothing because the server had asked for a pause.
    bool HeldOff = false;

    // The PC clock in universal time, as a date-time with milliseconds.
    double GetUtcNow() const;
    // Sets the PC clock; false when the system refused (no right to set it, for one).
    bool SetUtcTime(double utc);

    // True when a valid reply to this query arrived; never changes the clock.
    bool QueryTime();
    // The same exchange; clockSet tells whether the PC clock was then set, which happens only
    // when the correction is at most MaxCorrection and the system accepts it.
    bool QuerySetTime(bool &clockSet);

private:
    // One request and its reply; t1 is when the request left.
    bool Exchange(double &t1);
    bool fail(const QString &why);

    // A server that answered with a kiss-o'-death is left alone until its pause is over; the
    // steady clock times the pause, so a change of the PC clock (ours included) cannot cut it.
    struct Hold {
        qint64 untilMs = 0;  // on the steady clock
        QDateTime untilUtc;  // for the messages
        QString code;
    };
    QHash<QString, Hold> holds_;  // by host and port
    static QString until(const Hold &hold);

    platform::Clock &clock_;
    std::unique_ptr<platform::UdpSocket> Socket;
};
