// The message-bus module's entry point: calls on the desktop's session bus and the system bus
// over Qt D-Bus, loaded by the program when it first talks to a bus (module_loader.cpp).
#include "platform/online_module.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {

QDBusConnection connection(platform::BusKind bus)
{
    return bus == platform::BusKind::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
}

class QtBusServices : public platform::BusServices {
public:
    bool connected(platform::BusKind bus) override { return connection(bus).isConnected(); }
    bool serviceRegistered(platform::BusKind bus, const QString &service) override
    {
        const QDBusConnection c = connection(bus);
        return c.isConnected() && c.interface() && c.interface()->isServiceRegistered(service).value();
    }
    bool objectAnswers(platform::BusKind bus, const QString &service, const QString &path,
                       const QString &interface) override
    {
        return QDBusInterface(service, path, interface, connection(bus)).isValid();
    }
    platform::BusAnswer call(const platform::BusCall &call) override
    {
        QDBusMessage message = QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
        message.setArguments(call.arguments);
        const QDBusMessage reply = connection(call.bus).call(message, QDBus::Block, call.timeoutMs);
        platform::BusAnswer answer;
        answer.ok = reply.type() == QDBusMessage::ReplyMessage;
        if (answer.ok)
            answer.arguments = reply.arguments();
        else
            answer.error = reply.errorMessage();
        return answer;
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::BusServices *velmiro_create_bus_services() { return new QtBusServices; }
