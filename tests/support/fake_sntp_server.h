// A time server on 127.0.0.1 for the SNTP client's tests and benchmark. It runs on its own
// thread (the client waits for its reply on the caller's), and answers each request with the
// datagrams a test's script makes from it, each sent from the server's socket, from a second
// socket on another port, or from another loopback address (127.0.0.2).
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

enum class ReplyFrom { Server, OtherPort, OtherAddress };

struct ScriptedReply {
    QByteArray data;
    ReplyFrom from = ReplyFrom::Server;
};

// Big-endian helpers for building replies.
inline void PutBigEndian32(QByteArray &packet, int offset, std::uint32_t w)
{
    for (int i = 3; i >= 0; --i) {
        packet[offset + i] = static_cast<char>(w & 0xFF);
        w >>= 8;
    }
}
inline std::uint32_t GetBigEndian32(const QByteArray &packet, int offset)
{
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
        w = (w << 8) | static_cast<std::uint8_t>(packet[offset + i]);
    return w;
}

// A well-formed server reply to a request: leap indicator 0, version 3, mode 4, stratum 2, the
// request's transmit timestamp as the originate timestamp, and receive and transmit timestamps
// `serverSeconds` (NTP seconds) plus a fraction word.
inline QByteArray ServerReply(const QByteArray &request, std::uint32_t serverSeconds, std::uint32_t fraction = 0)
{
    QByteArray reply(48, '\0');
    reply[0] = static_cast<char>(0x1C);  // 00 011 100
    reply[1] = 2;
    reply.replace(24, 8, request.mid(40, 8));
    for (int at : {32, 40}) {
        PutBigEndian32(reply, at, serverSeconds);
        PutBigEndian32(reply, at + 4, fraction);
    }
    return reply;
}

class FakeSntpServer {
public:
    using Script = std::function<std::vector<ScriptedReply>(const QByteArray &request)>;

    explicit FakeSntpServer(Script script) : script_(std::move(script))
    {
        std::promise<quint16> bound;
        std::future<quint16> port = bound.get_future();
        thread_ = std::thread([this, &bound] { run(bound); });
        port_ = port.get();
    }
    ~FakeSntpServer()
    {
        stop_ = true;
        thread_.join();
    }
    quint16 port() const { return port_; }
    int requests() const { return requests_; }
    QByteArray lastRequest() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastRequest_;
    }

private:
    void run(std::promise<quint16> &bound)
    {
        // The sockets belong to this thread; they are used without an event loop.
        QUdpSocket server, otherPort, otherAddress;
        server.bind(QHostAddress::LocalHost, 0);
        otherPort.bind(QHostAddress::LocalHost, 0);
        otherAddress.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
        bound.set_value(server.localPort());
        while (!stop_) {
            if (!server.hasPendingDatagrams() && !server.waitForReadyRead(20))
                continue;
            while (server.hasPendingDatagrams()) {
                QByteArray request(int(server.pendingDatagramSize()), '\0');
                QHostAddress client;
                quint16 clientPort = 0;
                server.readDatagram(request.data(), request.size(), &client, &clientPort);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    lastRequest_ = request;
                }
                ++requests_;
                for (const ScriptedReply &r : script_(request)) {
                    QUdpSocket &from = r.from == ReplyFrom::Server      ? server
                                       : r.from == ReplyFrom::OtherPort ? otherPort
                                                                        : otherAddress;
                    from.writeDatagram(r.data, client, clientPort);
                }
            }
        }
    }

    Script script_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    quint16 port_ = 0;
    mutable std::mutex mutex_;
    QByteArray lastRequest_;
};

}  // namespace testsupport
