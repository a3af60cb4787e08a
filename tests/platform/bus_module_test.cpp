// The message-bus module against a bus of the test's own (a dbus-daemon on a socket in a
// temporary folder, never the session's or the system's): a call's answer is waited for without
// holding the window's thread, so its timers fire and it paints while a service takes its time
// (a password asked for by the desktop's authentication agent, say), and the answer still comes.
#include "platform/online_module.h"
#include "support/qt_app.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char kService[] = "org.velmiro.LateService";
constexpr char kPath[] = "/late";

// A bus daemon that only this test talks to, at a socket in a temporary folder.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty() || !dir_.isValid())
            return;
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:path=" +
                   QFile::encodeName(dir_.filePath(QStringLiteral("bus"))) +
                   "</listen><auth>EXTERNAL</auth>"
                   "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        daemon_.start(program, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(5000))
            return;
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {}
        address = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    QString address;  // empty: no daemon

private:
    QTemporaryDir dir_;
    QProcess daemon_;
};

// A service that takes its calls and answers each only when the test says.
class LateService : public QDBusVirtualObject {
public:
    std::vector<QDBusMessage> waiting;
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        message.setDelayedReply(true);
        waiting.push_back(message);
        return true;
    }
};

// Counts the times the window paints.
class Painted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

class BusModule : public ::testing::Test {
protected:
    // One bus for the whole program: its session bus, once opened, stays the one it opened.
    static void SetUpTestSuite()
    {
        bus_ = new PrivateBus;
        // The module's session bus is the test's own; set before anything in the process opens one.
        if (!bus_->address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address.toUtf8());
    }
    static void TearDownTestSuite()
    {
        delete bus_;
        bus_ = nullptr;
    }
    void SetUp() override
    {
        if (bus_->address.isEmpty())
            GTEST_SKIP() << "no dbus-daemon";
        testsupport::ensureQtApp();
        serviceSide_ = QDBusConnection::connectToBus(bus_->address, QStringLiteral("velmiro-late-service"));
        ASSERT_TRUE(serviceSide_.isConnected());
        ASSERT_TRUE(serviceSide_.registerVirtualObject(QLatin1String(kPath), &service));
        ASSERT_TRUE(serviceSide_.registerService(QLatin1String(kService)));
        modules = platform::busServices();
        ASSERT_NE(modules, nullptr);
        ASSERT_TRUE(modules->connected(platform::BusKind::Session));
    }
    void TearDown() override
    {
        if (serviceSide_.isConnected()) {
            serviceSide_.unregisterObject(QLatin1String(kPath));
            QDBusConnection::disconnectFromBus(QStringLiteral("velmiro-late-service"));
        }
    }
    static platform::BusCall late(int timeoutMs)
    {
        return {platform::BusKind::Session,
                QLatin1String(kService),
                QLatin1String(kPath),
                QStringLiteral("org.velmiro.Late"),
                QStringLiteral("Answer"),
                {QStringLiteral("asked")},
                timeoutMs};
    }
    void answerWaiting()
    {
        for (const QDBusMessage &m : std::exchange(service.waiting, {}))
            serviceSide_.send(
                m.createReply(QVariantList{m.arguments().value(0).toString() + QStringLiteral(" and answered")}));
    }

    LateService service;
    platform::BusServices *modules = nullptr;

private:
    static inline PrivateBus *bus_ = nullptr;
    QDBusConnection serviceSide_{QString()};
};

}  // namespace

TEST_F(BusModule, WhileACallWaitsForItsAnswerTheWindowTicksAndPaintsAndTheAnswerComes)
{
    Painted window;
    window.resize(40, 40);
    window.show();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);

    std::optional<platform::BusAnswer> answer;
    QObject context;
    // Waits as long as the user would take: no time-out of its own.
    modules->send(late(platform::BusCall::kUntilAnswered), &context,
                  [&answer](const platform::BusAnswer &a) { answer = a; });
    EXPECT_FALSE(answer.has_value());  // never before the call returns
    // The service has the call, and the window runs on while it waits for its answer.
    ASSERT_TRUE(testsupport::waitFor([this] { return !service.waiting.empty(); }, 10000));
    const int paints = window.paints;
    window.update();
    const int ticked = ticks;
    ASSERT_TRUE(testsupport::waitFor([&] { return ticks >= ticked + 3 && window.paints > paints; }, 10000));
    EXPECT_FALSE(answer.has_value());
    answerWaiting();
    ASSERT_TRUE(testsupport::waitFor([&answer] { return answer.has_value(); }, 10000));
    EXPECT_TRUE(answer->ok) << answer->error.toStdString();
    EXPECT_EQ(answer->arguments, QVariantList{QStringLiteral("asked and answered")});
}

// A call's own time-out is kept: a service that has not answered within it is a failure, told
// with the bus's reason. A call whose context has gone by its answer is not answered.
TEST_F(BusModule, ATimeOutEndsTheWaitAndAGoneContextTakesNoAnswer)
{
    std::optional<platform::BusAnswer> answer;
    QObject context;
    modules->send(late(200), &context, [&answer](const platform::BusAnswer &a) { answer = a; });
    ASSERT_TRUE(testsupport::waitFor([&answer] { return answer.has_value(); }, 10000));
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->errorName, QStringLiteral("org.freedesktop.DBus.Error.NoReply"));
    EXPECT_FALSE(answer->error.isEmpty());

    bool answered = false;
    auto gone = std::make_unique<QObject>();
    modules->send(late(platform::BusCall::kUntilAnswered), gone.get(),
                  [&answered](const platform::BusAnswer &) { answered = true; });
    ASSERT_TRUE(testsupport::waitFor([this] { return service.waiting.size() == 2; }, 10000));
    gone.reset();
    answerWaiting();
    // A call made after it is answered, so the first answer has been read by then.
    answer.reset();
    modules->send(late(platform::BusCall::kUntilAnswered), &context,
                  [&answer](const platform::BusAnswer &a) { answer = a; });
    ASSERT_TRUE(testsupport::waitFor([this] { return !service.waiting.empty(); }, 10000));
    answerWaiting();
    ASSERT_TRUE(testsupport::waitFor([&answer] { return answer.has_value(); }, 10000));
    EXPECT_TRUE(answer->ok);
    EXPECT_FALSE(answered);
}
