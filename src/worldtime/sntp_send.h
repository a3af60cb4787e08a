// The SNTP client of the time synchronisation: one request and its reply per query, the server
// time, the clock offset and the round-trip delay, and on request the PC clock set from them.
// A query waits for its reply in the background, at most Timeout milliseconds (and as long again
// for the server's name to be looked up): its answer runs from the event loop, never before the
// call that asked returns, and never once the client is gone.
#pragma once

#include "worldtime/core/sntp.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Clock;
struct Datagram;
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
    // Sets the PC clock to the given moment as of now; `done` is told whether it was set (not
    // when the system refused: no right to set it, for one, or the user's permission not
    // given), for the query under way only: a query asked for meanwhile drops it.
    void SetUtcTime(double utc, std::function<void(bool set)> done);

    // `done` is told whether a valid reply to this query arrived; the clock is never changed.
    void QueryTime(std::function<void(bool valid)> done);
    // The same exchange; `done` is also told whether the PC clock was set, which happens (as
    // the reply arrives) only when the correction is at most MaxCorrection and the system
    // accepts it. The query waits for the system's answer, which may ask the user first.
    void QuerySetTime(std::function<void(bool valid, bool clockSet)> done);
    // Whether a query waits for its answer. One query runs at a time: a query asked for while
    // another waits drops the other, whose answer then never comes.
    bool Waiting() const { return bool(answer_); }
    // Drops the query under way: its answer never comes.
    void Cancel();

private:
    using Answer = std::function<void(bool valid, bool clockSet)>;
    // One request and its reply; setClock: the clock is set from a valid reply as it arrives.
    void Exchange(bool setClock, Answer done);
    // The server's name looked up (empty: the socket points at it), a reply or the end of the
    // wait (null); the latter answers whether the wait goes on.
    void connected(const QString &why);
    bool replied(const platform::Datagram *datagram);
    void setClockFromReply();
    // Ends the query under way; its answer runs from the event loop.
    void answer(bool valid);
    void fail(const QString &why);

    // A server that answered with a kiss-o'-death is left alone until its pause is over; the
    // steady clock times the pause, so a change of the PC clock (ours included) cannot cut it.
    struct Hold {
        qint64 untilMs = 0;  // on the steady clock
        QDateTime untilUtc;  // for the messages
        QString code;
    };
    QHash<QString, Hold> holds_;  // by host and port
    static QString until(const Hold &hold);

    // The query under way: its answer and number (a later query's number drops an earlier
    // answer still to come), when the request left and the timestamp it carried, the server
    // asked, the last forgery passed over, and whether the clock is (and was) set.
    Answer answer_;
    quint64 query_ = 0;
    double t1_ = 0;
    worldtime::NtpTimestamp sent_{};
    QString server_;
    QString passedOver_;
    bool setClock_ = false, clockSet_ = false;
    // The answers run from the event loop through it, and go with it.
    QObject context_;

    platform::Clock &clock_;
    std::unique_ptr<platform::UdpSocket> Socket;
};
