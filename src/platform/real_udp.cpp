// UDP sockets over Qt Network, inside the network module.
#include "platform/online_module.h"

#include <QDeadlineTimer>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>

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

class RealUdpSocket : public UdpSocket {
public:
    bool connectTo(const QString &host, quint16 port, int timeoutMs, QString *error) override
    {
        auto fail = [error](const QString &why) {
            if (error)
                *error = why;
            return false;
        };
        QHostAddress address(host.trimmed());
        if (address.isNull()) {
            // A name: the system's resolver answers within its own time-outs.
            QDeadlineTimer deadline(timeoutMs);
            const QHostInfo info = QHostInfo::fromName(host.trimmed());
            if (deadline.hasExpired())
                return fail(QStringLiteral("The name lookup of %1 took too long").arg(host));
            if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
                return fail(QStringLiteral("%1: %2").arg(host, info.errorString()));
            // An IPv4 address where there is one: the socket is bound for both.
            address = info.addresses().constFirst();
            for (const QHostAddress &a : info.addresses())
                if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                    address = a;
                    break;
                }
        }
        if (socket_.state() != QAbstractSocket::BoundState &&
            !socket_.bind(
                address.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4, 0))
            return fail(socket_.errorString());
        peer_ = address;
        port_ = port;
        return true;
    }
    HostAddress peerAddress() const override { return ours(peer_); }
    quint16 peerPort() const override { return port_; }
    bool send(const QByteArray &datagram) override
    {
        return socket_.writeDatagram(datagram, peer_, port_) == datagram.size();
    }
    void beginWait(int timeoutMs) override { deadline_ = QDeadlineTimer(timeoutMs); }
    bool nextDatagram(Datagram &datagram) override
    {
        while (!socket_.hasPendingDatagrams()) {
            if (deadline_.hasExpired())
                return false;
            socket_.waitForReadyRead(int(deadline_.remainingTime()));
        }
        const QNetworkDatagram d = socket_.receiveDatagram();
        datagram.data = d.data();
        datagram.sender = ours(d.senderAddress());
        datagram.senderPort = static_cast<quint16>(d.senderPort());
        return true;
    }

private:
    QUdpSocket socket_;
    QHostAddress peer_;
    quint16 port_ = 0;
    QDeadlineTimer deadline_;
};

class RealUdp : public Udp {
public:
    std::unique_ptr<UdpSocket> createSocket() override { return std::make_unique<RealUdpSocket>(); }
};

}  // namespace

std::unique_ptr<Udp> makeQtUdp() { return std::make_unique<RealUdp>(); }

}  // namespace platform
