// The message-bus module's entry point: calls on the desktop's session bus and the system bus
// over Qt D-Bus, loaded by the program when it first talks to a bus (module_loader.cpp).
#include "platform/online_module.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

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
        answer.sender = reply.service();
    } else {
        answer.error = reply.errorMessage();
        answer.errorName = reply.errorName();
    }
    return answer;
}

// Hands each signal it hears on; goes with the context it listens for.
class Listener : public QObject {
    Q_OBJECT
public:
    Listener(platform::BusHeard heard, QObject *context) : QObject(context), heard_(std::move(heard)) {}

public Q_SLOTS:
    void heard(const QDBusMessage &message) { heard_(message.service(), message.arguments()); }

private:
    platform::BusHeard heard_;
};

class QtBusServices : public platform::BusServices {
public:
    bool connected(platform::BusKind bus) override { return connection(bus).isConnected(); }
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
    bool listen(const platform::BusSignal &signal, QObject *context, platform::BusHeard heard) override
    {
        auto *listener = new Listener(std::move(heard), context);
        if (connection(signal.bus)
                .connect(QString(), signal.path, signal.interface, signal.name, listener, SLOT(heard(QDBusMessage))))
            return true;
        delete listener;
        return false;
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::BusServices *velmiro_create_bus_services() { return new QtBusServices; }

#include "bus_module.moc"
