#include "worldtime/sntp_send.h"

#include "platform/platform.h"

#include <cmath>

namespace {

constexpr double kUnixEpochDay = 25569.0;  // 1 January 1970 on the date-time scale
constexpr double kMsPerDay = 86400000.0;

}  // namespace

// When a pause ends, to the second: short enough for the window's one status line.
QString TSNTPSend::until(const Hold &hold) { return hold.untilUtc.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")); }

TSNTPSend::TSNTPSend(platform::Clock &clock, platform::Udp &udp) : clock_(clock), Socket(udp.createSocket()) {}

TSNTPSend::~TSNTPSend() = default;

double TSNTPSend::GetUtcNow() const { return clock_.now().toMSecsSinceEpoch() / kMsPerDay + kUnixEpochDay; }

bool TSNTPSend::SetUtcTime(double utc)
{
    const auto ms = static_cast<qint64>(std::llround((utc - kUnixEpochDay) * kMsPerDay));
    QString error;
    if (clock_.setSystemTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), &error))
        return true;
    LastError = QStringLiteral("The system refused to set the clock") +
                (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    return false;
}

bool TSNTPSend::fail(const QString &why)
{
    LastError = why;
    return false;
}

bool TSNTPSend::Exchange(double &t1)
{
    LastError.clear();
    HeldOff = false;
    const QString server = TargetHost.trimmed().toLower() + QLatin1Char(':') + QString::number(TargetPort);
    const auto held = holds_.constFind(server);
    if (held != holds_.cend()) {
        if (clock_.monotonicMs() < held->untilMs) {
            HeldOff = true;
            return fail(QStringLiteral("No request sent: kiss-o'-death %1 until %2").arg(held->code, until(*held)));
        }
        holds_.erase(held);
    }
    const QString connectionError = QStringLiteral("Server or connection error! ");
    QString why;
    if (!Socket || !Socket->connectTo(TargetHost, TargetPort, Timeout, &why))
        return fail(connectionError + (why.isEmpty() ? QStringLiteral("No socket") : why));
    t1 = GetUtcNow();
    const worldtime::NtpTimestamp sent = worldtime::DateTimeToNtp(t1);
    if (!Socket->send(worldtime::BuildSntpRequest(sent)))
        return fail(connectionError + QStringLiteral("The request could not be sent"));
    const platform::HostAddress peer = Socket->peerAddress();
    const quint16 port = Socket->peerPort();
    Socket->beginWait(Timeout);
    platform::Datagram datagram;
    QString passedOver;
    while (Socket->nextDatagram(datagram)) {
        // Only the queried server's answer to this very request counts: a datagram from anyone
        // else, or a late answer to an earlier request, is passed over and the wait goes on.
        if (datagram.sender != peer || datagram.senderPort != port)
            continue;
        const double t4 = GetUtcNow();
        worldtime::SntpReply reply;
        const worldtime::SntpReplyCheck check = worldtime::CheckSntpReply(datagram.data, sent, reply);
        if (check == worldtime::SntpReplyCheck::NotOurRequest) {
            passedOver = worldtime::SntpRefusalText(check, reply);
            continue;
        }
        Buffer = datagram.data;
        const QString refused = QStringLiteral("Reply refused: ") + worldtime::SntpRefusalText(check, reply);
        if (check == worldtime::SntpReplyCheck::TooShort)
            return fail(refused);
        LastReply = reply.Header;
        LeapIndicator = reply.LeapIndicator;
        VersionNumber = reply.VersionNumber;
        ReplyMode = reply.Mode;
        if (const int holdSeconds = worldtime::SntpKissHoldSeconds(reply); holdSeconds > 0) {
            const Hold hold{clock_.monotonicMs() + qint64(holdSeconds) * 1000,
                            clock_.now().toUTC().addSecs(holdSeconds), worldtime::SntpKissCode(reply)};
            holds_.insert(server, hold);
            return fail(QStringLiteral("Kiss-o'-death %1: no requests until %2").arg(hold.code, until(hold)));
        }
        if (check != worldtime::SntpReplyCheck::Accepted)
            return fail(refused);
        // Each timestamp in the era nearest the moment the request left.
        const worldtime::SntpMeasure m = worldtime::ComputeSntpMeasure(
            t1, worldtime::NtpToDateTime(reply.Receive.Seconds, reply.Receive.Fraction, t1),
            worldtime::NtpToDateTime(reply.Transmit.Seconds, reply.Transmit.Fraction, t1), t4);
        ServerTime = m.ServerTime;
        Offset = m.Offset;
        Delay = m.Delay;
        return true;
    }
    if (!passedOver.isEmpty())
        return fail(QStringLiteral("Reply refused: ") + passedOver);
    return fail(connectionError + QStringLiteral("No reply within %1 s").arg(Timeout / 1000.0, 0, 'f', 1));
}

bool TSNTPSend::QueryTime()
{
    double t1 = 0;
    return Exchange(t1);
}

bool TSNTPSend::QuerySetTime(bool &clockSet)
{
    clockSet = false;
    double t1 = 0;
    if (!Exchange(t1))
        return false;
    const double correction = std::fabs(ServerTime - t1) * 86400.0;
    if (correction <= MaxCorrection)
        clockSet = SetUtcTime(ServerTime);
    else
        LastError = QStringLiteral("Correction of %1 s over the limit of %2 s")
                        .arg(correction, 0, 'f', 2)
                        .arg(QString::number(MaxCorrection));
    return true;
}
