// The program's modules for the network and the desktop's message buses. Downloads and UDP
// sockets need Qt Network and its dozen libraries (Kerberos, proxies, Brotli, OpenSSL ...);
// calls on D-Bus need Qt D-Bus. Each lives in a module of its own (libvelmiro_online.so,
// libvelmiro_bus.so), loaded the first time one of its services is used, so that a start that
// uses none of them loads none of them. A download runs the network module's code in a process
// of its own (velmiro-fetch), so that Qt Network and what it keeps go when the download ends;
// only the time synchronisation's socket loads the module into the program. A missing module
// or program makes its services fail as an unreachable network or bus would.
#pragma once

#include "platform/platform.h"

#include <QObject>
#include <QVariantList>

#include <functional>
#include <limits>

namespace platform {

// --- The network module -----------------------------------------------------------------------

// How a download's bytes reach their file (the program's checked atomic writer).
using FileWriter = bool (*)(const QString &path, const QByteArray &bytes, QString *error);

class NetworkServices {
public:
    virtual ~NetworkServices() = default;
    virtual std::unique_ptr<Udp> makeUdp() = 0;
};

// --- The message-bus module ---------------------------------------------------------------------

enum class BusKind { Session, System };

// One method call on a message bus and its answer.
struct BusCall {
    // A call that may ask the user first (the desktop's authentication agent asking for a
    // password) waits for as long as the user takes: a time-out would report a failure while
    // the question is still on the screen, and the service would still act on its answer.
    static constexpr int kUntilAnswered = std::numeric_limits<int>::max();
    BusKind bus = BusKind::Session;
    QString service, path, interface, method;
    QVariantList arguments;
    int timeoutMs = -1;  // -1: the bus library's own time-out
};
struct BusAnswer {
    bool ok = false;         // answered without an error
    QString error;           // the error's message when not ok
    QString errorName;       // the error's name when not ok ("org.freedesktop.DBus.Error.ServiceUnknown")
    QVariantList arguments;  // the answer's values when ok
    QString sender;          // who answered when ok: its own name on the bus (":1.42")
};
using BusAnswered = std::function<void(const BusAnswer &)>;

// A signal on a message bus: any sender's, which its listener tells apart by the sender's own
// name (naming a service here would have the bus library look up its owner, and wait for it).
struct BusSignal {
    BusKind bus = BusKind::Session;
    QString path, interface, name;
};
using BusHeard = std::function<void(const QString &sender, const QVariantList &arguments)>;

class BusServices {
public:
    virtual ~BusServices() = default;
    virtual bool connected(BusKind bus) = 0;
    // Calls a method without waiting: `done` runs with the answer (or the failure to send it)
    // from the event loop once it has come, never before this returns, and not at all when
    // `context` has gone by then. The window goes on painting and ticking meanwhile.
    virtual void send(const BusCall &call, QObject *context, BusAnswered done) = 0;
    // Follows a signal: `heard` runs from the event loop each time it comes, until `context`
    // goes. False when the bus did not take the subscription.
    virtual bool listen(const BusSignal &signal, QObject *context, BusHeard heard) = 0;
};

// --- Loading ------------------------------------------------------------------------------------

inline constexpr char kNetworkModuleFile[] = "libvelmiro_online.so";
inline constexpr char kFetchProgramFile[] = "velmiro-fetch";
inline constexpr char kBusModuleFile[] = "libvelmiro_bus.so";

// The entry point of one of the program's modules, from beside the program (the build) or the
// installed module folder; never from a folder found by searching. Null when neither holds it,
// with one message on standard error: "velmiro: <whatIsOff>: ..." and why.
QFunctionPointer findModuleEntry(const char *file, const char *entry, const char *whatIsOff);

// The modules' services, loaded on the first call; null, with one message on standard error,
// when the module is missing.
NetworkServices *networkServices();
BusServices *busServices();
// The download program, beside the program or in the installed module folder as the modules
// are; empty, with one message on standard error, when it is missing.
QString fetchProgram();

// Whether a connection is up ("LAN" in `text`), told at once and without Qt Network: by
// NetworkManager's state on the system bus as it last told it (connected, or not), else (no
// NetworkManager, no answer yet, a state that tells nothing) by whether an interface other than
// the loopback runs with an address, as Qt Network tells it. The first check loads the buses'
// module (`load`) and asks NetworkManager in the background; its state is then followed as it
// changes, and asked anew when NetworkManager comes (back) onto the bus.
class ConnectionWatch {
public:
    explicit ConnectionWatch(std::function<BusServices *()> load) : load_(std::move(load)) {}
    ConnectionWatch(const ConnectionWatch &) = delete;
    ConnectionWatch &operator=(const ConnectionWatch &) = delete;
    bool state(QString &text);

private:
    void follow();
    void ask();
    std::function<BusServices *()> load_;
    BusServices *bus_ = nullptr;  // null: no system bus to ask
    bool started_ = false;
    bool askAgain_ = false;  // the last question went unanswered
    int asks_ = 0;           // an answer counts only for the last question asked
    uint state_ = 0;         // NetworkManager's state (NMState) as last told; 0: not known
    QString owner_;          // NetworkManager's own name on the bus, from its answer
    QObject context_;        // last: goes first, and the answers and signals still to come with it
};

// Udp over the network module, asking `load` for it when a socket is first pointed at a host
// (makeRealUdp passes networkServices).
std::unique_ptr<Udp> makeModuleUdp(std::function<NetworkServices *()> load);
// Net whose downloads each run `program` in a process of its own (makeRealNet passes
// fetchProgram), the file written with `write`; a connection check asks `connectionState`
// (makeRealNet passes a ConnectionWatch's state on the buses' module; none: no connection).
using ConnectionCheck = std::function<bool(QString &text)>;
std::unique_ptr<Net> makeFetchProcessNet(std::function<QString()> program, FileWriter write,
                                         ConnectionCheck connectionState);

// Ends every download process still running, unanswered: the program's end, which runs no
// destructor, does so first.
void EndDownloadPrograms();

// Inside the download program: downloads over Qt Network (it checks no connection).
std::unique_ptr<Net> makeQtNet(FileWriter write);
// Inside the network module: the sockets over Qt Network.
std::unique_ptr<Udp> makeQtUdp();

}  // namespace platform

// The modules' entry points: a new set of services, owned by the caller.
extern "C" {
platform::NetworkServices *velmiro_create_network_services();
platform::BusServices *velmiro_create_bus_services();
}
