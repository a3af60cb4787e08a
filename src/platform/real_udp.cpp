// UDP sockets over Qt Network, inside the network module.
#include "platform/online_module.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <utility>

namespace platform {

namespace {

HostAddress ours(const QHostAddress &a)
{
    HostAddress h;
    if (a.isNull())
        return h;
    h.valid = true;
    bool v4 = false;
    const quint32 ip4 = a.toIPv4Address(&v4);
    if (v4) {
        // An IPv4 address (or one already IPv4-mapped) as ::ffff:a.b.c.d.
        h.bytes[10] = h.bytes[11] = 0xff;
        for (int i = 0; i < 4; ++i)
            h.bytes[size_t(12 + i)] = quint8(ip4 >> (24 - 8 * i));
        return h;
    }
    const Q_IPV6ADDR ip6 = a.toIPv6Address();
    for (int i = 0; i < 16; ++i)
        h.bytes[size_t(i)] = ip6[i];
    return h;
}

// The lookup and the wait for replies run in the background, timed by one timer; `turn_`
// counts the requests, so that an answer of one stopped or replaced is dropped.
class RealUdpSocket : public UdpSocket {
public:
    RealUdpSocket()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &socket_, [this] { timeUp(); });
        QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] { takeDatagrams(); });
    }
    ~RealUdpSocket() override { stop(); }

    void connectTo(const QString &host, quint16 port, int timeoutMs, Connected done) override
    {
        stop();
        const QString name = host.trimmed();
        port_ = port;
        const QHostAddress address(name);
        if (!address.isNull()) {
            done(pointAt(address));
            return;
        }
        // A name: the system's resolver answers on a thread of the toolkit's; an answer after
        // the time-out, or for a socket gone, is dropped.
        connected_ = std::move(done);
        lookingUp_ = name;
        const quint64 turn = turn_;
        lookup_ = QHostInfo::lookupHost(name, &socket_, [this, turn](const QHostInfo &info) {
            if (turn == turn_)
                looked(info);
        });
        timer_.start(timeoutMs);
    }
    HostAddress peerAddress() const override { return ours(peer_); }
    quint16 peerPort() const override { return port_; }
    bool send(const QByteArray &datagram) override
    {
        return socket_.writeDatagram(datagram, peer_, port_) == datagram.size();
    }
    void receive(int timeoutMs, Replies replies) override
    {
        stop();
        replies_ = std::move(replies);
        timer_.start(timeoutMs);
    }
    void stop() override
    {
        ++turn_;
        timer_.stop();
        if (lookup_ >= 0)
            QHostInfo::abortHostLookup(lookup_);
        lookup_ = -1;
        connected_ = nullptr;
        replies_ = nullptr;
    }

private:
    // Binds the socket (once, for the address's kind) and takes the address as the peer; the
    // reason when the socket cannot be bound.
    QString pointAt(const QHostAddress &address)
    {
        if (socket_.state() != QAbstractSocket::BoundState &&
            !socket_.bind(
                address.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4, 0))
            return socket_.errorString();
        peer_ = address;
        return QString();
    }
    void looked(const QHostInfo &info)
    {
        timer_.stop();
        lookup_ = -1;
        const Connected done = std::exchange(connected_, nullptr);
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            done(QStringLiteral("%1: %2").arg(lookingUp_, info.errorString()));
            return;
        }
        // An IPv4 address where there is one: the socket is bound for both.
        QHostAddress address = info.addresses().constFirst();
        for (const QHostAddress &a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                address = a;
                break;
            }
        done(pointAt(address));
    }
    void timeUp()
    {
        if (connected_) {
            const Connected done = std::exchange(connected_, nullptr);
            const QString name = lookingUp_;
            stop();
            done(QStringLiteral("The name lookup of %1 took too long").arg(name));
        } else if (replies_) {
            const Replies replies = std::exchange(replies_, nullptr);
            stop();
            replies(nullptr);
        }
    }
    void takeDatagrams()
    {
        while (socket_.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket_.receiveDatagram();
            if (!replies_)
                continue;
            Datagram datagram;
            datagram.data = d.data();
            datagram.sender = ours(d.senderAddress());
            datagram.senderPort = static_cast<quint16>(d.senderPort());
            // The function may stop this wait or begin another.
            const quint64 turn = turn_;
            const Replies replies = replies_;
            if (!replies(&datagram) && turn == turn_)
                stop();
        }
    }

    QUdpSocket socket_;
    QTimer timer_;
    QHostAddress peer_;
    quint16 port_ = 0;
    quint64 turn_ = 0;
    int lookup_ = -1;
    QString lookingUp_;
    Connected connected_;
    Replies replies_;
};

class RealUdp : public Udp {
public:
    std::unique_ptr<UdpSocket> createSocket() override { return std::make_unique<RealUdpSocket>(); }
};

}  // namespace

std::unique_ptr<Udp> makeQtUdp() { return std::make_unique<RealUdp>(); }

}  // namespace platform
