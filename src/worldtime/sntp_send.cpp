#include "worldtime/sntp_send.h"

#include "platform/platform.h"

#include <QPointer>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

constexpr double kUnixEpochDay = 25569.0;  // 1 January 1970 on the date-time scale
constexpr double kMsPerDay = 86400000.0;

// Every failure to reach the server, or to hear from it, says so first.
QString connectionError(const QString &why) { return QStringLiteral("Server or connection error! ") + why; }

}  // namespace

// When a pause ends, to the second: short enough for the window's one status line.
QString TSNTPSend::until(const Hold &hold) { return hold.untilUtc.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")); }

TSNTPSend::TSNTPSend(platform::Clock &clock, platform::Udp &udp) : clock_(clock), Socket(udp.createSocket()) {}

TSNTPSend::~TSNTPSend() = default;

double TSNTPSend::GetUtcNow() const { return clock_.now().toMSecsSinceEpoch() / kMsPerDay + kUnixEpochDay; }

void TSNTPSend::SetUtcTime(double utc, std::function<void(bool set)> done)
{
    const auto ms = static_cast<qint64>(std::llround((utc - kUnixEpochDay) * kMsPerDay));
    // The system may first ask the user for permission, for as long as they take; its answer
    // belongs to the query under way, and goes with it.
    const quint64 query = query_;
    const QPointer<QObject> alive = &context_;
    clock_.setSystemTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC),
                         [this, alive, query, done = std::move(done)](bool set, const QString &error) {
                             if (!alive || query != query_)
                                 return;
                             if (!set)
                                 LastError = QStringLiteral("The system refused to set the clock") +
                                             (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
                             done(set);
                         });
}

void TSNTPSend::fail(const QString &why)
{
    LastError = why;
    answer(false);
}

void TSNTPSend::answer(bool valid)
{
    const quint64 query = query_;
    QTimer::singleShot(0, &context_, [this, query, valid] {
        if (query != query_)
            return;
        const Answer done = std::exchange(answer_, nullptr);
        done(valid, clockSet_);
    });
}

void TSNTPSend::Cancel()
{
    ++query_;
    answer_ = nullptr;
    if (Socket)
        Socket->stop();
}

void TSNTPSend::Exchange(bool setClock, Answer done)
{
    Cancel();
    answer_ = std::move(done);
    setClock_ = setClock;
    clockSet_ = false;
    passedOver_.clear();
    LastError.clear();
    HeldOff = false;
    server_ = TargetHost.trimmed().toLower() + QLatin1Char(':') + QString::number(TargetPort);
    const auto held = holds_.constFind(server_);
    if (held != holds_.cend()) {
        if (clock_.monotonicMs() < held->untilMs) {
            HeldOff = true;
            fail(QStringLiteral("No request sent: kiss-o'-death %1 until %2").arg(held->code, until(*held)));
            return;
        }
        holds_.erase(held);
    }
    if (!Socket) {
        fail(connectionError(QStringLiteral("No socket")));
        return;
    }
    Socket->connectTo(TargetHost, TargetPort, Timeout, [this](const QString &why) { connected(why); });
}

void TSNTPSend::connected(const QString &why)
{
    if (!why.isEmpty()) {
        fail(connectionError(why));
        return;
    }
    t1_ = GetUtcNow();
    sent_ = worldtime::DateTimeToNtp(t1_);
    if (!Socket->send(worldtime::BuildSntpRequest(sent_))) {
        fail(connectionError(QStringLiteral("The request could not be sent")));
        return;
    }
    Socket->receive(Timeout, [this](const platform::Datagram *datagram) { return replied(datagram); });
}

bool TSNTPSend::replied(const platform::Datagram *datagram)
{
    if (!datagram) {
        if (!passedOver_.isEmpty())
            fail(QStringLiteral("Reply refused: ") + passedOver_);
        else
            fail(connectionError(QStringLiteral("No reply within %1 s").arg(Timeout / 1000.0, 0, 'f', 1)));
        return false;
    }
    // Only the queried server's answer to this very request counts: a datagram from anyone
    // else, or a late answer to an earlier request, is passed over and the wait goes on.
    if (datagram->sender != Socket->peerAddress() || datagram->senderPort != Socket->peerPort())
        return true;
    const double t4 = GetUtcNow();
    worldtime::SntpReply reply;
    const worldtime::SntpReplyCheck check = worldtime::CheckSntpReply(datagram->data, sent_, reply);
    if (check == worldtime::SntpReplyCheck::NotOurRequest) {
        passedOver_ = worldtime::SntpRefusalText(check, reply);
        return true;
    }
    Buffer = datagram->data;
    const QString refused = QStringLiteral("Reply refused: ") + worldtime::SntpRefusalText(check, reply);
    if (check == worldtime::SntpReplyCheck::TooShort) {
        fail(refused);
        return false;
    }
    LastReply = reply.Header;
    LeapIndicator = reply.LeapIndicator;
    VersionNumber = reply.VersionNumber;
    ReplyMode = reply.Mode;
    if (const int holdSeconds = worldtime::SntpKissHoldSeconds(reply); holdSeconds > 0) {
        const Hold hold{clock_.monotonicMs() + qint64(holdSeconds) * 1000, clock_.now().toUTC().addSecs(holdSeconds),
                        worldtime::SntpKissCode(reply)};
        holds_.insert(server_, hold);
        fail(QStringLiteral("Kiss-o'-death %1: no requests until %2").arg(hold.code, until(hold)));
        return false;
    }
    if (check != worldtime::SntpReplyCheck::Accepted) {
        fail(refused);
        return false;
    }
    // Each timestamp in the era nearest the moment the request left.
    const worldtime::SntpMeasure m = worldtime::ComputeSntpMeasure(
        t1_, worldtime::NtpToDateTime(reply.Receive.Seconds, reply.Receive.Fraction, t1_),
        worldtime::NtpToDateTime(reply.Transmit.Seconds, reply.Transmit.Fraction, t1_), t4);
    ServerTime = m.ServerTime;
    Offset = m.Offset;
    Delay = m.Delay;
    // Set now, not once the answer has run: the server's time is that of the reply's arrival.
    // The answer comes once the system has set the clock, or refused.
    if (setClock_)
        setClockFromReply();
    else
        answer(true);
    return false;
}

void TSNTPSend::setClockFromReply()
{
    const double correction = std::fabs(ServerTime - t1_) * 86400.0;
    if (correction > MaxCorrection) {
        LastError = QStringLiteral("Correction of %1 s over the limit of %2 s")
                        .arg(correction, 0, 'f', 2)
                        .arg(QString::number(MaxCorrection));
        answer(true);
        return;
    }
    SetUtcTime(ServerTime, [this](bool set) {
        clockSet_ = set;
        answer(true);
    });
}

void TSNTPSend::QueryTime(std::function<void(bool valid)> done)
{
    Exchange(false, [done = std::move(done)](bool valid, bool) { done(valid); });
}

void TSNTPSend::QuerySetTime(std::function<void(bool valid, bool clockSet)> done) { Exchange(true, std::move(done)); }
