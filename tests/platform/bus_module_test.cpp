// The message-bus module against a bus of the test's own (a dbus-daemon on a socket in a
// temporary folder, never the session's or the system's): a call's answer is waited for without
// holding the window's thread, so its timers fire and it paints while a service takes its time
// (a password asked for by the desktop's authentication agent, say), and the answer still comes.
#include "interfaces_connected.h"
#include "platform/online_module.h"
#include "platform/real_services.h"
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

#include <csignal>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char kService[] = "org.velmiro.LateService";
constexpr char kPath[] = "/late";
constexpr char kManager[] = "org.freedesktop.NetworkManager";
constexpr char kManagerPath[] = "/org/freedesktop/NetworkManager";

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
    // The daemon stopped, as a bus too busy to answer: nothing sent on it is answered until it
    // goes on.
    void pause(bool stopped) { ::kill(pid_t(daemon_.processId()), stopped ? SIGSTOP : SIGCONT); }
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
        // The module's session and system buses are the test's own; set before anything in the
        // process opens one.
        if (!bus_->address.isEmpty()) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address.toUtf8());
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus_->address.toUtf8());
        }
    }
    static void TearDownTestSuite()
    {
        bus_->pause(false);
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
            serviceSide_.unregisterObject(QLatin1String(kManagerPath));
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

    static void pauseBus(bool stopped) { bus_->pause(stopped); }
    QDBusConnection &serviceSide() { return serviceSide_; }
    // NetworkManager's stand-in comes onto the bus, or leaves it.
    void managerOnBus(bool on)
    {
        if (on) {
            ASSERT_TRUE(serviceSide_.registerVirtualObject(QLatin1String(kManagerPath), &manager));
            ASSERT_TRUE(serviceSide_.registerService(QLatin1String(kManager)));
        } else {
            ASSERT_TRUE(serviceSide_.unregisterService(QLatin1String(kManager)));
            serviceSide_.unregisterObject(QLatin1String(kManagerPath));
        }
    }
    // Answers NetworkManager's state to the calls waiting for it (NMState: 20 disconnected, 70
    // connected to the Internet).
    void answerState(uint state)
    {
        for (const QDBusMessage &m : std::exchange(manager.waiting, {})) {
            EXPECT_EQ(m.member(), QStringLiteral("state"));
            serviceSide_.send(m.createReply(QVariantList{QVariant::fromValue(state)}));
        }
    }
    void stateChanged(uint state)
    {
        QDBusMessage changed = QDBusMessage::createSignal(QLatin1String(kManagerPath), QLatin1String(kManager),
                                                          QStringLiteral("StateChanged"));
        changed << QVariant::fromValue(state);
        ASSERT_TRUE(serviceSide_.send(changed));
    }

    LateService service;
    LateService manager;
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

// The connection check is asked on the window's thread, up to three times a check, by every part
// that needs the Internet: it answers at once from NetworkManager's state as last told, while the
// state is asked and followed in the background. Until NetworkManager has told its state the
// interfaces tell; the stand-in's states are the opposite of theirs, so that the answer shows
// which one told it.
TEST_F(BusModule, TheConnectionCheckAnswersAtOnceWhileNetworkManagerTakesItsTimeAndFollowsItsState)
{
    managerOnBus(true);
    const bool interfaces = testsupport::InterfacesConnected();
    const auto lan = [](bool up) { return up ? QStringLiteral("LAN") : QString(); };
    const uint opposite = interfaces ? 20 : 70, same = interfaces ? 70 : 20;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);

    std::unique_ptr<platform::Net> net = platform::makeRealNet();
    QString text = QStringLiteral("old");
    EXPECT_EQ(net->connectionType(text), interfaces);
    EXPECT_EQ(text, lan(interfaces));
    // NetworkManager has the question; the window ticks while it waits, and is answered meanwhile.
    ASSERT_TRUE(testsupport::waitFor([this] { return !manager.waiting.empty(); }, 10000));
    const int ticked = ticks;
    ASSERT_TRUE(testsupport::waitFor([&] { return ticks >= ticked + 3; }, 10000));
    EXPECT_EQ(net->connectionType(text), interfaces);
    answerState(opposite);
    ASSERT_TRUE(testsupport::waitFor([&] { return net->connectionType(text) != interfaces; }, 10000));
    EXPECT_EQ(text, lan(!interfaces));

    // A change of state is followed, without asking again.
    stateChanged(same);
    ASSERT_TRUE(testsupport::waitFor([&] { return net->connectionType(text) == interfaces; }, 10000));
    EXPECT_EQ(text, lan(interfaces));
    stateChanged(opposite);
    ASSERT_TRUE(testsupport::waitFor([&] { return net->connectionType(text) != interfaces; }, 10000));
    EXPECT_TRUE(manager.waiting.empty());
}

// Without NetworkManager on the bus the interfaces tell, and go on telling; one that comes later
// is asked and followed, and one that leaves leaves the answer to the interfaces again.
TEST_F(BusModule, WithoutNetworkManagerTheInterfacesTellUntilOneComes)
{
    const bool interfaces = testsupport::InterfacesConnected();
    const uint opposite = interfaces ? 20 : 70;
    std::unique_ptr<platform::Net> net = platform::makeRealNet();
    QString text;
    EXPECT_EQ(net->connectionType(text), interfaces);
    // Asked on the bus, which answers that nobody is there (a call of the test's own shows that
    // the bus has answered what was sent before it).
    std::optional<platform::BusAnswer> answer;
    QObject context;
    modules->send(late(platform::BusCall::kUntilAnswered), &context,
                  [&answer](const platform::BusAnswer &a) { answer = a; });
    ASSERT_TRUE(testsupport::waitFor([this] { return !service.waiting.empty(); }, 10000));
    answerWaiting();
    ASSERT_TRUE(testsupport::waitFor([&answer] { return answer.has_value(); }, 10000));
    for (int check = 0; check < 3; ++check)
        EXPECT_EQ(net->connectionType(text), interfaces);

    managerOnBus(true);
    ASSERT_TRUE(testsupport::waitFor([this] { return !manager.waiting.empty(); }, 10000));
    answerState(opposite);
    ASSERT_TRUE(testsupport::waitFor([&] { return net->connectionType(text) != interfaces; }, 10000));
    managerOnBus(false);
    ASSERT_TRUE(testsupport::waitFor([&] { return net->connectionType(text) == interfaces; }, 10000));
}

// Whether a screen saver runs is asked once a minute on the window's thread: the bus is asked
// without waiting for it, the window running meanwhile, and the answer says whether the
// screen-saver service is on the bus. An answer whose context has gone is dropped.
TEST_F(BusModule, TheScreenSaverIsAskedForWithoutWaitingAndTheAnswerSaysWhetherOneRuns)
{
    const std::unique_ptr<platform::SystemInfo> system = platform::makeRealSystemInfo();
    const QString saver = QStringLiteral("org.freedesktop.ScreenSaver");
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);
    for (const bool runs : {false, true}) {
        SCOPED_TRACE(runs ? "a screen saver runs" : "none runs");
        if (runs)
            ASSERT_TRUE(serviceSide().registerService(saver));
        std::optional<bool> told;
        QObject context;
        pauseBus(true);
        system->askScreenSaverEnabled(&context, [&told](bool enabled) { told = enabled; });
        EXPECT_FALSE(told.has_value());
        const int ticked = ticks;
        const bool ticking = testsupport::waitFor([&] { return ticks >= ticked + 3; }, 10000);
        pauseBus(false);
        EXPECT_TRUE(ticking);
        ASSERT_TRUE(testsupport::waitFor([&told] { return told.has_value(); }, 10000));
        EXPECT_EQ(*told, runs);
    }

    bool answered = false;
    auto gone = std::make_unique<QObject>();
    system->askScreenSaverEnabled(gone.get(), [&answered](bool) { answered = true; });
    gone.reset();
    std::optional<bool> told;
    QObject context;
    system->askScreenSaverEnabled(&context, [&told](bool enabled) { told = enabled; });
    ASSERT_TRUE(testsupport::waitFor([&told] { return told.has_value(); }, 10000));
    EXPECT_FALSE(answered);
    ASSERT_TRUE(serviceSide().unregisterService(saver));
}
