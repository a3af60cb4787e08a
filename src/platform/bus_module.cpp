// The message-bus module's entry point: calls on the desktop's session bus and the system bus
// over Qt D-Bus, loaded by the program when it first talks to a bus (module_loader.cpp).
#include "platform/online_module.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>

namespace {

QDBusConnection connection(platform::BusKind bus)
{
    return bus == platform::BusKind::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
}

QDBusMessage methodCall(const platform::BusCall &call)
{
    QDBusMessage message = QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
    message.setArguments(call.arguments);
    return message;
}

platform::BusAnswer answerOf(const QDBusMessage &reply)
{
    platform::BusAnswer answer;
    answer.ok = reply.type() == QDBusMessage::ReplyMessage;
    if (answer.ok) {
        answer.arguments = reply.arguments();
    } else {
        answer.error = reply.errorMessage();
        answer.errorName = reply.errorName();
    }
    return answer;
}

class QtBusServices : public platform::BusServices {
public:
    bool connected(platform::BusKind bus) override { return connection(bus).isConnected(); }
    bool serviceRegistered(platform::BusKind bus, const QString &service) override
    {
        const QDBusConnection c = connection(bus);
        return c.isConnected() && c.interface() && c.interface()->isServiceRegistered(service).value();
    }
    platform::BusAnswer call(const platform::BusCall &call) override
    {
        return answerOf(connection(call.bus).call(methodCall(call), QDBus::Block, call.timeoutMs));
    }
    void send(const platform::BusCall &call, QObject *context, platform::BusAnswered done) override
    {
        // The watcher goes with the context, and its answer with it.
        auto *watcher =
            new QDBusPendingCallWatcher(connection(call.bus).asyncCall(methodCall(call), call.timeoutMs), context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [done = std::move(done)](QDBusPendingCallWatcher *finished) {
                             finished->deleteLater();
                             done(answerOf(finished->reply()));
                         });
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::BusServices *velmiro_create_bus_services() { return new QtBusServices; }
