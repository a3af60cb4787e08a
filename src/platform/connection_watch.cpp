// The connection check's answer, kept as NetworkManager tells it (see online_module.h): the
// check runs on the window's thread, up to three times for each use of the Internet, and never
// waits for the bus.
#include "platform/online_module.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

namespace {

constexpr char kManager[] = "org.freedesktop.NetworkManager";
constexpr char kManagerPath[] = "/org/freedesktop/NetworkManager";
constexpr char kBusDaemon[] = "org.freedesktop.DBus";
// NetworkManager answers at once; one that has not answered within this is asked again by the
// next check.
constexpr int kStateTimeoutMs = 10000;

// NetworkManager's overall state, read as Qt Network's reachability reads it: asleep,
// connecting or unknown tells nothing, and the interfaces are asked instead.
enum : uint { kUnknown = 0, kDisconnected = 20, kDisconnecting = 30, kConnectedLocal = 50, kConnectedGlobal = 70 };

uint stateOf(const QVariantList &arguments)
{
    bool isNumber = false;
    const uint state = arguments.size() == 1 ? arguments[0].toUInt(&isNumber) : kUnknown;
    return isNumber ? state : kUnknown;
}

// Whether an interface other than the loopback runs with an address.
bool interfaceRuns()
{
    ifaddrs *interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool up = false;
    for (const ifaddrs *i = interfaces; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        const int family = i->ifa_addr ? i->ifa_addr->sa_family : AF_UNSPEC;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
             (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return up;
}

}  // namespace

bool ConnectionWatch::state(QString &text)
{
    if (!started_) {
        started_ = true;
        follow();
    } else if (askAgain_) {
        ask();
    }
    text.clear();
    if (state_ == kDisconnected || state_ == kDisconnecting)
        return false;
    const bool up = (state_ >= kConnectedLocal && state_ <= kConnectedGlobal) || interfaceRuns();
    if (up)
        text = QStringLiteral("LAN");
    return up;
}

void ConnectionWatch::follow()
{
    bus_ = load_();
    if (bus_ && !bus_->connected(BusKind::System))
        bus_ = nullptr;
    if (!bus_)
        return;
    // Only NetworkManager's own word counts: anyone on the bus may send a signal of that name.
    bus_->listen(
        {BusKind::System, QLatin1String(kManagerPath), QLatin1String(kManager), QStringLiteral("StateChanged")},
        &context_, [this](const QString &sender, const QVariantList &arguments) {
            if (!owner_.isEmpty() && sender == owner_)
                state_ = stateOf(arguments);
        });
    // NetworkManager gone, or come (back): what the one before told holds no more.
    bus_->listen({BusKind::System, QStringLiteral("/org/freedesktop/DBus"), QLatin1String(kBusDaemon),
                  QStringLiteral("NameOwnerChanged")},
                 &context_, [this](const QString &sender, const QVariantList &arguments) {
                     if (sender != QLatin1String(kBusDaemon) || arguments.size() != 3 ||
                         arguments[0].toString() != QLatin1String(kManager))
                         return;
                     ++asks_;
                     owner_.clear();
                     state_ = kUnknown;
                     askAgain_ = false;
                     if (!arguments[2].toString().isEmpty())
                         ask();
                 });
    ask();
}

void ConnectionWatch::ask()
{
    askAgain_ = false;
    const int asked = ++asks_;
    const QString manager = QLatin1String(kManager);
    bus_->send(
        {BusKind::System, manager, QLatin1String(kManagerPath), manager, QStringLiteral("state"), {}, kStateTimeoutMs},
        &context_, [this, asked](const BusAnswer &answer) {
            if (asked != asks_)
                return;
            if (answer.ok) {
                owner_ = answer.sender;
                state_ = stateOf(answer.arguments);
                return;
            }
            // None on the bus: its coming is heard. Any other failure: the next check asks.
            askAgain_ = answer.errorName != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
                        answer.errorName != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
        });
}

}  // namespace platform
