#include "worldtime/sntp_send.h"

#include "platform/platform.h"

#include <cmath>

namespace {

constexpr double kUnixEpochDay = 25569.0;  // 1 January 1970 on the date-time scale
constexpr double kMsPerDay = 86400000.0;

}  // namespace

TSNTPSend::TSNTPSend(platform::Clock &clock, platform::Udp &udp) : clock_(clock), Socket(udp.createSocket()) {}

TSNTPSend::~TSNTPSend() = default;

double TSNTPSend::GetUtcNow() const { return clock_.now().toMSecsSinceEpoch() / kMsPerDay + kUnixEpochDay; }

bool TSNTPSend::SetUtcTime(double utc)
{
    const auto ms = static_cast<qint64>(std::llround((utc - kUnixEpochDay) * kMsPerDay));
    QString error;
    return clock_.setSystemTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), &error);
}

bool TSNTPSend::Exchange(double &t1)
{
    if (!Socket || !Socket->connectTo(TargetHost, TargetPort, Timeout, nullptr))
        return false;
    t1 = GetUtcNow();
    const worldtime::NtpTimestamp sent = worldtime::DateTimeToNtp(t1);
    if (!Socket->send(worldtime::BuildSntpRequest(sent)))
        return false;
    const platform::HostAddress peer = Socket->peerAddress();
    const quint16 port = Socket->peerPort();
    Socket->beginWait(Timeout);
    platform::Datagram datagram;
    while (Socket->nextDatagram(datagram)) {
        // Only the queried server's answer to this very request counts: a datagram from anyone
        // else, or a late answer to an earlier request, is passed over and the wait goes on.
        if (datagram.sender != peer || datagram.senderPort != port)
            continue;
        const double t4 = GetUtcNow();
        worldtime::SntpReply reply;
        const worldtime::SntpReplyCheck check = worldtime::CheckSntpReply(datagram.data, sent, reply);
        if (check == worldtime::SntpReplyCheck::NotOurRequest)
            continue;
        Buffer = datagram.data;
        if (check == worldtime::SntpReplyCheck::TooShort)
            return false;
        LastReply = reply.Header;
        LeapIndicator = reply.LeapIndicator;
        VersionNumber = reply.VersionNumber;
        ReplyMode = reply.Mode;
        if (check != worldtime::SntpReplyCheck::Accepted)
            return false;
        const worldtime::SntpMeasure m = worldtime::ComputeSntpMeasure(
            t1, worldtime::NtpToDateTime(reply.Receive.Seconds, reply.Receive.Fraction),
            worldtime::NtpToDateTime(reply.Transmit.Seconds, reply.Transmit.Fraction), t4);
        ServerTime = m.ServerTime;
        Offset = m.Offset;
        Delay = m.Delay;
        return true;
    }
    return false;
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
    if (std::fabs(ServerTime - t1) * 86400.0 <= MaxCorrection)
        clockSet = SetUtcTime(ServerTime);
    return true;
}
