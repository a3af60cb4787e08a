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

#include <QVariantList>

#include <functional>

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
    BusKind bus = BusKind::Session;
    QString service, path, interface, method;
    QVariantList arguments;
    int timeoutMs = -1;  // -1: the bus library's own time-out
};
struct BusAnswer {
    bool ok = false;         // answered without an error
    QString error;           // the error's message when not ok
    QVariantList arguments;  // the answer's values when ok
};

class BusServices {
public:
    virtual ~BusServices() = default;
    virtual bool connected(BusKind bus) = 0;
    virtual bool serviceRegistered(BusKind bus, const QString &service) = 0;
    // Whether an object of the service answers for the interface (the bus may start the
    // service to answer).
    virtual bool objectAnswers(BusKind bus, const QString &service, const QString &path, const QString &interface) = 0;
    // Calls a method and waits for its answer.
    virtual BusAnswer call(const BusCall &call) = 0;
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

// Whether a connection is up ("LAN" in `text`), told without Qt Network: the NetworkManager's
// state on the system bus where it answers (connected, or not), else whether an interface other
// than the loopback runs with an address, as Qt Network tells it.
bool ConnectionState(BusServices *bus, QString &text);

// Udp over the network module, asking `load` for it when a socket is first pointed at a host
// (makeRealUdp passes networkServices).
std::unique_ptr<Udp> makeModuleUdp(std::function<NetworkServices *()> load);
// Net whose downloads each run `program` in a process of its own (makeRealNet passes
// fetchProgram), the file written with `write`; a connection check asks `connectionState`
// (makeRealNet passes ConnectionState on the buses' module; none: no connection).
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
