// Datagram exchanges with one host (the time synchronisation's SNTP queries). The program asks
// Platform::udp for a socket; tests hand in one that reaches only the local machine.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

namespace platform {

// An IP address, kept as the 16 bytes of its IPv6 form (an IPv4 address as its IPv4-mapped
// IPv6 address, so that 127.0.0.1 and ::ffff:127.0.0.1 are one address). The sockets live in
// the network module; this interface needs nothing of Qt Network.
struct HostAddress {
    std::array<quint8, 16> bytes{};
    bool valid = false;
    friend bool operator==(const HostAddress &, const HostAddress &) = default;
};

struct Datagram {
    QByteArray data;
    HostAddress sender;
    quint16 senderPort = 0;
};

// A UDP socket bound to a free local port, talking to the one host it was pointed at.
class UdpSocket {
public:
    virtual ~UdpSocket() = default;
    // Resolves host (a name or an address) within timeoutMs and remembers it with port as the
    // peer; false, with a reason, when the name does not resolve or the socket cannot be bound.
    virtual bool connectTo(const QString &host, quint16 port, int timeoutMs, QString *error) = 0;
    virtual HostAddress peerAddress() const = 0;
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

// Sockets over QUdpSocket, reaching any host; the network module is loaded when the first
// socket is pointed at a host.
std::unique_ptr<Udp> makeRealUdp();

}  // namespace platform
