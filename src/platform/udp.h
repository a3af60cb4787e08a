// Datagram exchanges with one host (the time synchronisation's SNTP queries). The program asks
// Platform::udp for a socket; tests hand in one that reaches only the local machine.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <memory>

namespace platform {

struct Datagram {
    QByteArray data;
    QHostAddress sender;
    quint16 senderPort = 0;
};

// A UDP socket bound to a free local port, talking to the one host it was pointed at.
class UdpSocket {
public:
    virtual ~UdpSocket() = default;
    // Resolves host (a name or an address) within timeoutMs and remembers it with port as the
    // peer; false, with a reason, when the name does not resolve or the socket cannot be bound.
    virtual bool connectTo(const QString &host, quint16 port, int timeoutMs, QString *error) = 0;
    virtual QHostAddress peerAddress() const = 0;
    virtual quint16 peerPort() const = 0;
    // Sends one datagram to the peer; false when it could not be sent whole.
    virtual bool send(const QByteArray &datagram) = 0;
    // Starts a wait of timeoutMs for replies; nextDatagram() then answers each datagram that
    // arrives, from whichever sender, until the wait is over (false then).
    virtual void beginWait(int timeoutMs) = 0;
    virtual bool nextDatagram(Datagram &datagram) = 0;
};

class Udp {
public:
    virtual ~Udp() = default;
    virtual std::unique_ptr<UdpSocket> createSocket() = 0;
};

// Sockets over QUdpSocket, reaching any host.
std::unique_ptr<Udp> makeRealUdp();

}  // namespace platform
