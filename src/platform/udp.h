// Datagram exchanges with one host (the time synchronisation's SNTP queries). The program asks
// Platform::udp for a socket; tests hand in one that reaches only the local machine.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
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

// A UDP socket bound to a free local port, talking to the one host it was pointed at. Nothing
// of it waits on the caller's thread: the name lookup and the wait for replies answer through
// functions, and a socket that is stopped or destroyed calls none of them any more.
class UdpSocket {
public:
    // With an empty text once the socket is bound and pointed at the host, else why not.
    using Connected = std::function<void(const QString &error)>;
    // Each datagram that arrives while replies are awaited, from whichever sender; null once the
    // time is up. Answers whether the wait goes on.
    using Replies = std::function<bool(const Datagram *datagram)>;

    virtual ~UdpSocket() = default;
    // Points the socket at host (a name or an address) and port. A name is looked up in the
    // background, for at most timeoutMs; `done` then runs from the event loop. For an address,
    // or when no socket can be had, it may run before connectTo returns.
    virtual void connectTo(const QString &host, quint16 port, int timeoutMs, Connected done) = 0;
    virtual HostAddress peerAddress() const = 0;
    virtual quint16 peerPort() const = 0;
    // Sends one datagram to the peer; false when it could not be sent whole.
    virtual bool send(const QByteArray &datagram) = 0;
    // Awaits replies for timeoutMs: `replies` runs from the event loop for each datagram that
    // arrives until it answers false or the time is up (at once when there is no socket). A
    // datagram that arrives while nothing awaits one is let go.
    virtual void receive(int timeoutMs, Replies replies) = 0;
    // Ends a lookup or a wait under way; its function is not called.
    virtual void stop() = 0;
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
