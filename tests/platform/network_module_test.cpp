// The network module, loaded when a socket first needs it, and the downloads, each in a process
// of its own; a missing module or download program fails as an unreachable network would. And
// the single-instance socket, still found by (and still finding) a start of an earlier version
// that used Qt's local sockets.
#include "interfaces_connected.h"
#include "platform/online_module.h"
#include "platform/real_services.h"
#include "support/download_processes.h"
#include "support/qt_app.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::DownloadProcessesOf;
using testsupport::ProcessEnded;

// One HTTP answer to whatever is asked, on 127.0.0.1: "hello", or the body given.
class OneAnswerServer {
public:
    explicit OneAnswerServer(const QByteArray &body = "hello")
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this, body] {
            while (QTcpSocket *s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, body] {
                    s->readAll();
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/news.ini").arg(server_.serverPort())); }

private:
    QTcpServer server_;
};

// A server on 127.0.0.1 that takes every connection and never answers: a download of it runs
// until its time-out.
class SilentServer {
public:
    SilentServer() { server_.listen(QHostAddress::LocalHost, 0); }
    QUrl url(const QString &pathAndQuery) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) + pathAndQuery);
    }

private:
    QTcpServer server_;
};

// A stand-in for the download program: a shell script of these lines.
QString standInProgram(const QTemporaryDir &dir, const char *name, const QByteArray &script)
{
    const QString path = dir.filePath(QLatin1String(name));
    testsupport::WriteFileBytes(path, "#!/bin/sh\n" + script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

struct Downloaded {
    bool done = false;
    platform::DownloadResult result;
};

Downloaded fetchOnce(platform::Net &net, const QUrl &url, const QString &file)
{
    Downloaded d;
    net.download(url, file, 5000, 1000, [&d](const platform::DownloadResult &r) {
        d.done = true;
        d.result = r;
    });
    testsupport::waitFor([&] { return d.done; }, 10000);
    return d;
}

// Whether this process has a library of that name mapped.
bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *)
{
    testsupport::WriteFileBytes(path, bytes);
    return true;
}

// The name of a folder's socket, as earlier versions named it for Qt's local sockets.
QString earlierSocketName(const QString &folder)
{
    const QByteArray key = QDir(folder).absolutePath().toUtf8();
    return "velmiro-" + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

// A plain Unix-socket connection to the instance of `folder`, non-blocking; -1 when refused.
int connectToInstance(const QString &folder)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(platform::singleInstanceSocketPath(folder));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// This version running on a temporary folder, answering every "show", with one caller connected
// on a plain socket.
struct RunningWithCaller {
    QTemporaryDir dir;
    std::unique_ptr<platform::SingleInstance> running = platform::makeFolderInstance(dir.path());
    int caller = -1;

    // False (with a failed expectation) when the instance or the caller could not be set up.
    bool start()
    {
        testsupport::ensureQtApp();
        EXPECT_EQ(running->claim(nullptr), platform::InstanceClaim::Acquired);
        running->onShowRequest = [] { return true; };
        caller = connectToInstance(dir.path());
        EXPECT_GE(caller, 0);
        return caller >= 0;
    }
    ~RunningWithCaller()
    {
        if (caller >= 0)
            ::close(caller);
    }
};

}  // namespace

TEST(NetworkModule, IsLoadedWhenASocketFirstNeedsItAndThenWorks)
{
    testsupport::ensureQtApp();
    int asked = 0;
    auto load = [&asked] {
        ++asked;
        return platform::networkServices();
    };
    auto udp = platform::makeModuleUdp(load);
    auto socket = udp->createSocket();
    EXPECT_EQ(asked, 0);  // made with the window, loaded by none of that

    // Datagrams there and back through 127.0.0.1, reached by its address and by the name of the
    // machine itself, looked up in the background.
    QUdpSocket echo;
    ASSERT_TRUE(echo.bind(QHostAddress::LocalHost, 0));
    for (const QString host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        std::optional<QString> error;
        socket->connectTo(host, echo.localPort(), 2000, [&error](const QString &why) { error = why; });
        ASSERT_TRUE(testsupport::waitFor([&error] { return error.has_value(); })) << host.toStdString();
        ASSERT_EQ(*error, QString()) << host.toStdString();
        EXPECT_GT(asked, 0);
        // 127.0.0.1 in its IPv4-mapped IPv6 form, ::ffff:127.0.0.1 (RFC 4291, 2.5.5.2).
        const std::array<quint8, 16> mapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 127, 0, 0, 1};
        EXPECT_TRUE(socket->peerAddress().valid);
        EXPECT_EQ(socket->peerAddress().bytes, mapped);
        EXPECT_EQ(socket->peerPort(), echo.localPort());
        ASSERT_TRUE(socket->send("ping"));
        ASSERT_TRUE(echo.waitForReadyRead(2000));
        QByteArray got(int(echo.pendingDatagramSize()), '\0');
        QHostAddress from;
        quint16 fromPort = 0;
        echo.readDatagram(got.data(), got.size(), &from, &fromPort);
        EXPECT_EQ(got, "ping");
        // A datagram that arrives while nothing awaits one is let go; the next wait takes the
        // next one.
        echo.writeDatagram("stray", from, fromPort);
        testsupport::waitFor([] { return false; }, 100);
        std::vector<platform::Datagram> replies;
        bool over = false;
        socket->receive(2000, [&](const platform::Datagram *d) {
            if (!d)
                over = true;
            else
                replies.push_back(*d);
            return false;
        });
        echo.writeDatagram("pong", from, fromPort);
        ASSERT_TRUE(testsupport::waitFor([&] { return !replies.empty(); })) << host.toStdString();
        EXPECT_EQ(replies[0].data, "pong");
        EXPECT_EQ(replies[0].sender, socket->peerAddress());
        EXPECT_EQ(replies[0].senderPort, echo.localPort());
        // The wait ended with the reply it took: neither a later datagram nor the time-out is
        // heard.
        echo.writeDatagram("late", from, fromPort);
        testsupport::waitFor([] { return false; }, 100);
        EXPECT_EQ(replies.size(), 1u);
        EXPECT_FALSE(over);
    }
    // A wait with no answer ends when its time is up; a wait stopped, never.
    int calls = 0;
    bool over = false;
    socket->receive(100, [&](const platform::Datagram *d) {
        over = !d;
        ++calls;
        return true;
    });
    ASSERT_TRUE(testsupport::waitFor([&over] { return over; }));
    socket->receive(100, [&](const platform::Datagram *) { return ++calls > 0; });
    socket->stop();
    testsupport::waitFor([] { return false; }, 300);
    EXPECT_EQ(calls, 1);
}

TEST(NetworkModule, ADownloadRunsInAProcessOfItsOwnAndTheProgramWritesTheFile)
{
    testsupport::ensureQtApp();
    // (Another case of this program may have loaded the module for its socket.)
    const bool moduleBefore = mapped(platform::kNetworkModuleFile);
    auto net = platform::makeRealNet();
    OneAnswerServer http;
    QTemporaryDir dir;
    const Downloaded d = fetchOnce(*net, http.url(), dir.filePath("news.ini"));
    ASSERT_TRUE(d.done);
    EXPECT_TRUE(d.result.ok) << d.result.error.toStdString();
    EXPECT_EQ(testsupport::FileBytes(dir.filePath("news.ini"), "<missing>"), "hello");
    // Neither the module nor its libraries came into this process for it.
    EXPECT_EQ(mapped(platform::kNetworkModuleFile), moduleBefore);

    // A progress that asks to stop ends the download with the file as it was.
    testsupport::WriteFileBytes(dir.filePath("news.ini"), "old");
    Downloaded stopped;
    int reports = 0;
    net->downloadWithProgress(
        http.url(), dir.filePath("news.ini"), 5000, 1000,
        [&reports](qint64, qint64) {
            ++reports;
            return false;
        },
        [&stopped](const platform::DownloadResult &r) {
            stopped.done = true;
            stopped.result = r;
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return stopped.done; }, 10000));
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(stopped.result.ok);
    EXPECT_EQ(stopped.result.error, QStringLiteral("The download was stopped"));
    EXPECT_EQ(testsupport::FileBytes(dir.filePath("news.ini"), "<missing>"), "old");
}

// A failed download, or an answer from the download process that does not add up, leaves the
// file as it was and says why: an empty answer is no file, and a process that sends far more
// than the download may hold, or never ends its line, is refused and ended at once rather than
// kept in memory until its time-out.
TEST(NetworkModule, AFailedOrGarbledDownloadLeavesTheFileAndSaysWhy)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString file = dir.filePath("news.ini");
    OneAnswerServer http;
    OneAnswerServer empty("");
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/news.ini").arg(closed.serverPort()));
    closed.close();
    // A stand-in for the download program that prints `out` whatever it is asked.
    const auto standIn = [&dir](const char *name, const QByteArray &out) {
        return standInProgram(dir, name, "printf '" + out + "'\n");
    };
    // 8 MB where 1 KB is allowed, then a minute's wait with the line still open.
    const QByteArray flood = "head -c 8388608 /dev/zero\nexec sleep 60\n";
    const struct {
        const char *what;
        QString program;  // empty: the real one
        QUrl url;
        qint64 maxBytes;
        QString said;
    } cases[] = {
        {"larger than allowed", {}, http.url(), 3, QStringLiteral("larger than the 1 KB allowed")},
        {"nobody listening", {}, refused, 1000, QStringLiteral("refused")},
        {"an empty answer", {}, empty.url(), 1000, QStringLiteral("The server sent an empty file")},
        {"fewer bytes than announced", standIn("short", "done 10\\nabc"), http.url(), 1000,
         QStringLiteral("ended without an answer")},
        {"more bytes than announced", standIn("long", "done 2\\nabcdef"), http.url(), 1000,
         QStringLiteral("ended without an answer")},
        {"no bytes announced", standIn("nothing", "done 0\\n"), http.url(), 1000,
         QStringLiteral("The server sent an empty file")},
        {"no answer", standIn("silent", ""), http.url(), 1000, QStringLiteral("ended without an answer")},
        {"a failure", standIn("failing", "failed The server answered with the error 404\\n"), http.url(), 1000,
         QStringLiteral("The server answered with the error 404")},
        {"killed", standInProgram(dir, "killed", "kill -9 $$\n"), http.url(), 1000,
         QStringLiteral("The download program was ended before it answered")},
        {"a flood after its first line", standInProgram(dir, "flood", "printf 'done 5\\n'\n" + flood), http.url(), 1000,
         QStringLiteral("larger than the 1 KB allowed")},
        {"a line that never ends", standInProgram(dir, "endless", flood), http.url(), 1000,
         QStringLiteral("larger than the 1 KB allowed")},
    };
    for (const auto &c : cases) {
        testsupport::WriteFileBytes(file, "old");
        std::unique_ptr<platform::Net> net =
            c.program.isEmpty() ? platform::makeRealNet()
                                : platform::makeFetchProcessNet([&c] { return c.program; }, &writeWhole, {});
        Downloaded d;
        net->download(c.url, file, 5000, c.maxBytes, [&d](const platform::DownloadResult &r) {
            d.done = true;
            d.result = r;
        });
        ASSERT_TRUE(testsupport::waitFor([&] { return d.done; }, 10000)) << c.what;
        EXPECT_FALSE(d.result.ok) << c.what;
        EXPECT_TRUE(d.result.error.contains(c.said, Qt::CaseInsensitive))
            << c.what << ": " << d.result.error.toStdString();
        EXPECT_EQ(testsupport::FileBytes(file, "<missing>"), "old") << c.what;
    }
}

// A download process that has answered, and then does not end (hung in its own end), gives its
// answer at once, and is ended: once the answer waited for the process's end, which only the
// hang timer brought, 15 seconds after the download's time-out.
TEST(NetworkModule, AnAnswerIsTakenAtOnceFromADownloadProcessThatDoesNotEnd)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString file = dir.filePath("news.ini");
    const QString pidFile = dir.filePath("pid");
    OneAnswerServer http;
    const struct {
        const char *what;
        QByteArray answer;  // printf's format
        bool ok;
        QString said;  // the file's bytes when ok, else words of the failure
    } cases[] = {
        {"the download", "done 5\\nhello", true, QStringLiteral("hello")},
        {"a failure", "failed The server answered with the error 404\\n", false,
         QStringLiteral("The server answered with the error 404")},
        {"too large", "done 99999\\n", false, QStringLiteral("larger than the 1 KB allowed")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteFileBytes(file, "old");
        QFile::remove(pidFile);
        const QString program = standInProgram(
            dir, "lingering", "echo $$ > '" + pidFile.toUtf8() + "'\nprintf '" + c.answer + "'\nexec sleep 60\n");
        auto net = platform::makeFetchProcessNet([program] { return program; }, &writeWhole, {});
        Downloaded d;
        net->download(http.url(), file, 1000, 1000, [&d](const platform::DownloadResult &r) {
            d.done = true;
            d.result = r;
        });
        // Far below the hang timer's 16 seconds, far above an answer's way on a busy machine.
        ASSERT_TRUE(testsupport::waitFor([&] { return d.done; }, 8000)) << "the answer waits for the process's end";
        EXPECT_EQ(d.result.ok, c.ok) << d.result.error.toStdString();
        if (c.ok) {
            EXPECT_EQ(testsupport::FileBytes(file, "<missing>"), c.said.toUtf8());
        } else {
            EXPECT_TRUE(d.result.error.contains(c.said)) << d.result.error.toStdString();
            EXPECT_EQ(testsupport::FileBytes(file, "<missing>"), "old");
        }
        const qint64 pid = testsupport::FileBytes(pidFile).trimmed().toLongLong();
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(testsupport::waitFor([pid] { return ProcessEnded(pid); }, 1000)) << "the process lives on";
    }
}

// The address of a download, which may carry a token in its query (a private feed), never shows
// on the download process's command line, which every user of the machine can read.
TEST(NetworkModule, TheAddressIsNotOnTheDownloadProcesssCommandLine)
{
    testsupport::ensureQtApp();
    SilentServer silent;
    QTemporaryDir dir;
    auto net = platform::makeRealNet();
    const QUrl url = silent.url(QStringLiteral("/private/feed.xml?token=s3cret-4711"));
    net->download(url, dir.filePath("feed.xml"), 30000, 1000, [](const platform::DownloadResult &) {});
    QList<qint64> children;
    ASSERT_TRUE(testsupport::waitFor([&] { return !(children = DownloadProcessesOf(::getpid())).isEmpty(); }, 5000));
    ASSERT_EQ(children.size(), 1);
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(children.first()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray line = cmdline.readAll();
    ASSERT_FALSE(line.isEmpty());
    for (const char *part : {"s3cret-4711", "token", "127.0.0.1", "feed.xml"})
        EXPECT_FALSE(line.contains(part)) << part << " in " << QByteArray(line).replace('\0', ' ').constData();
    // A download still running ends with the service that started it.
    net.reset();
    EXPECT_TRUE(testsupport::waitFor([&] { return ProcessEnded(children.first()); }, 5000));
}

// A download process ends with the program within a second, however the program ends: by Exit
// and by a shutdown's SIGTERM, which end the process without running a destructor (the program's
// end ends its downloads first), and by kill -9, which nothing in the program sees (the system
// ends the process with its parent). Once each of them lived on for its time-out.
TEST(NetworkModule, ADownloadProcessEndsWithTheProgramHoweverTheProgramEnds)
{
    testsupport::ensureQtApp();
    SilentServer silent;
    enum End { Exit, Terminated, Killed };
    const struct {
        End end;
        const char *what;
    } ends[] = {{Exit, "Exit"}, {Terminated, "SIGTERM"}, {Killed, "kill -9"}};
    for (const auto &e : ends) {
        SCOPED_TRACE(e.what);
        QProcess program;
        program.start(QStringLiteral(VELMIRO_DOWNLOAD_END_HELPER),
                      {silent.url(QStringLiteral("/news2009.rtf")).toString()});
        ASSERT_TRUE(program.waitForStarted(5000));
        QList<qint64> children;
        ASSERT_TRUE(testsupport::waitFor(
            [&] { return !(children = DownloadProcessesOf(program.processId())).isEmpty(); }, 10000));
        switch (e.end) {
        case Exit: program.write("exit\n"); break;
        case Terminated: ::kill(pid_t(program.processId()), SIGTERM); break;
        case Killed: ::kill(pid_t(program.processId()), SIGKILL); break;
        }
        ASSERT_TRUE(program.waitForFinished(5000));
        EXPECT_TRUE(testsupport::waitFor([&] { return ProcessEnded(children.first()); }, 1000))
            << "the download process lives on";
        ::kill(pid_t(children.first()), SIGKILL);
    }
}

// The download process watches its standard input, which the program holds open: at its end
// (the program gone, before or after it said what to fetch) the process ends at once.
TEST(NetworkModule, ADownloadProcessWhoseProgramIsGoneEndsAtOnce)
{
    testsupport::ensureQtApp();
    SilentServer silent;
    for (const bool addressGiven : {true, false}) {
        SCOPED_TRACE(addressGiven ? "after the address" : "before the address");
        QProcess fetch;
        fetch.start(platform::fetchProgram(), {QStringLiteral("60000"), QStringLiteral("1000")});
        ASSERT_TRUE(fetch.waitForStarted(5000));
        if (addressGiven) {
            fetch.write(silent.url(QStringLiteral("/news2009.ini")).toEncoded() + '\n');
            ASSERT_TRUE(fetch.waitForBytesWritten(5000));
            EXPECT_FALSE(fetch.waitForFinished(300));  // connected, waiting for the answer
        }
        fetch.closeWriteChannel();
        EXPECT_TRUE(fetch.waitForFinished(1000));
        EXPECT_EQ(fetch.exitCode(), 3);
    }
}

// A system bus on which NetworkManager's state is asked and its signals are listened for; the
// test gives the answers and sends the signals.
class ManagerBus : public platform::BusServices {
public:
    std::vector<platform::BusAnswered> asked;  // the questions, answered or not
    std::map<QString, platform::BusHeard> heard;
    bool connected(platform::BusKind bus) override { return bus == platform::BusKind::System; }
    void send(const platform::BusCall &c, QObject *, platform::BusAnswered done) override
    {
        EXPECT_EQ(c.bus, platform::BusKind::System);
        EXPECT_EQ(c.service, QStringLiteral("org.freedesktop.NetworkManager"));
        EXPECT_EQ(c.path, QStringLiteral("/org/freedesktop/NetworkManager"));
        EXPECT_EQ(c.method, QStringLiteral("state"));
        asked.push_back(std::move(done));
    }
    bool listen(const platform::BusSignal &s, QObject *, platform::BusHeard h) override
    {
        EXPECT_EQ(s.bus, platform::BusKind::System);
        heard[s.interface + QLatin1Char('.') + s.name] = std::move(h);
        return true;
    }
    // The last question answered: its state, or the error named.
    void answer(uint state, const char *errorName = nullptr)
    {
        platform::BusAnswer a;
        a.ok = !errorName;
        a.errorName = QLatin1String(errorName);
        if (a.ok) {
            a.arguments = {QVariant::fromValue(state)};
            a.sender = QStringLiteral(":1.7");
        }
        asked.back()(a);
    }
    void signal(const char *name, const char *sender, const QVariantList &arguments)
    {
        heard.at(QLatin1String(name))(QLatin1String(sender), arguments);
    }
};

struct Told {
    bool up;
    QString text;
    bool operator==(const Told &) const = default;
};
void PrintTo(const Told &t, std::ostream *out) { *out << t.up << " \"" << t.text.toStdString() << '"'; }
Told told(platform::ConnectionWatch &watch)
{
    QString text = QStringLiteral("old");
    const bool up = watch.state(text);
    return {up, text};
}

TEST(NetworkModule, TheConnectionIsToldAtOnceByNetworkManagersLastStateElseTheInterfaces)
{
    // NetworkManager's states (NMState): 20 disconnected and 30 disconnecting say no connection,
    // 50, 60 and 70 (local, site, global) one; 0 unknown, 10 asleep and 40 connecting, a failed
    // call or no NetworkManager leave it to the interfaces.
    enum Says { No, Yes, Interfaces };
    const char *const noReply = "org.freedesktop.DBus.Error.NoReply";
    const char *const unknown = "org.freedesktop.DBus.Error.ServiceUnknown";
    const struct {
        uint state;
        const char *error;
        Says says;
        bool askedAgain;  // by the next check
    } cases[] = {{20, nullptr, No, false},         {30, nullptr, No, false},         {50, nullptr, Yes, false},
                 {60, nullptr, Yes, false},        {70, nullptr, Yes, false},        {0, nullptr, Interfaces, false},
                 {10, nullptr, Interfaces, false}, {40, nullptr, Interfaces, false}, {70, noReply, Interfaces, true},
                 {70, unknown, Interfaces, false}};
    const Told interfaces{testsupport::InterfacesConnected(),
                          testsupport::InterfacesConnected() ? QStringLiteral("LAN") : QString()};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << (c.error ? c.error : "answered"));
        ManagerBus bus;
        platform::ConnectionWatch watch([&bus] { return &bus; });
        // Asked by the first check, which the interfaces answer meanwhile.
        EXPECT_EQ(told(watch), interfaces);
        ASSERT_EQ(bus.asked.size(), 1u);
        bus.answer(c.state, c.error);
        const Told expected = c.says == Interfaces ? interfaces : Told{c.says == Yes, c.says == Yes ? "LAN" : ""};
        EXPECT_EQ(told(watch), expected);
        EXPECT_EQ(told(watch), expected);
        EXPECT_EQ(bus.asked.size(), c.askedAgain ? 2u : 1u);
    }
    // No buses' module, or no system bus: the interfaces.
    platform::ConnectionWatch none([] { return nullptr; });
    EXPECT_EQ(told(none), interfaces);

    // The check of the program's downloads asks the check it is given.
    auto net = platform::makeFetchProcessNet([] { return QString(); }, &writeWhole,
                                             [](QString &t) {
                                                 t = QStringLiteral("LAN");
                                                 return true;
                                             });
    QString text;
    EXPECT_TRUE(net->connectionType(text));
    EXPECT_EQ(text, QStringLiteral("LAN"));
}

// The state changes as NetworkManager says, and only as it says: a signal of the same name from
// anyone else on the bus changes nothing. When it leaves the bus the interfaces tell; when it
// comes back it is asked again, and an answer of the one before that comes late counts no more.
TEST(NetworkModule, TheConnectionFollowsNetworkManagersWordOnly)
{
    const Told up{true, QStringLiteral("LAN")}, down{false, QString()};
    const Told interfaces = testsupport::InterfacesConnected() ? up : down;
    ManagerBus bus;
    platform::ConnectionWatch watch([&bus] { return &bus; });
    told(watch);
    bus.answer(70);
    EXPECT_EQ(told(watch), up);
    const QVariantList disconnected{QVariant::fromValue(20u)};
    bus.signal("org.freedesktop.NetworkManager.StateChanged", ":1.9", disconnected);
    EXPECT_EQ(told(watch), up);
    bus.signal("org.freedesktop.NetworkManager.StateChanged", ":1.7", disconnected);
    EXPECT_EQ(told(watch), down);
    bus.signal("org.freedesktop.NetworkManager.StateChanged", ":1.7", {QVariant::fromValue(60u)});
    EXPECT_EQ(told(watch), up);

    const char *const owner = "org.freedesktop.DBus.NameOwnerChanged";
    const QString manager = QStringLiteral("org.freedesktop.NetworkManager");
    bus.signal(owner, ":1.9", {manager, QStringLiteral(":1.7"), QString()});
    EXPECT_EQ(told(watch), up);
    bus.signal(owner, "org.freedesktop.DBus", {QStringLiteral("org.other.Service"), QStringLiteral(":1.3"), QString()});
    EXPECT_EQ(told(watch), up);
    bus.signal(owner, "org.freedesktop.DBus", {manager, QStringLiteral(":1.7"), QString()});
    EXPECT_EQ(told(watch), interfaces);
    bus.signal("org.freedesktop.NetworkManager.StateChanged", ":1.7", disconnected);
    EXPECT_EQ(told(watch), interfaces);
    EXPECT_EQ(bus.asked.size(), 1u);

    bus.signal(owner, "org.freedesktop.DBus", {manager, QString(), QStringLiteral(":1.8")});
    bus.signal(owner, "org.freedesktop.DBus", {manager, QStringLiteral(":1.8"), QStringLiteral(":1.9")});
    ASSERT_EQ(bus.asked.size(), 3u);
    platform::BusAnswer late;
    late.ok = true;
    late.sender = QStringLiteral(":1.8");
    late.arguments = disconnected;
    bus.asked[1](late);
    EXPECT_EQ(told(watch), interfaces);
    bus.answer(70);
    EXPECT_EQ(told(watch), up);
}

TEST(NetworkModule, AMissingModuleOrDownloadProgramFailsAsAnUnreachableNetwork)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString file = dir.filePath("news.ini");
    testsupport::WriteFileBytes(file, "old");
    OneAnswerServer http;
    // None found, and one that cannot be started.
    const struct {
        QString program, said;
    } programs[] = {{QString(), QLatin1String(platform::kFetchProgramFile)},
                    {dir.filePath("no-such-program"), QStringLiteral("cannot be started")}};
    for (const auto &p : programs) {
        auto net = platform::makeFetchProcessNet([&p] { return p.program; }, &writeWhole, {});
        for (bool withProgress : {false, true}) {
            Downloaded d;
            auto done = [&d](const platform::DownloadResult &r) {
                d.done = true;
                d.result = r;
            };
            if (withProgress)
                net->downloadWithProgress(
                    http.url(), file, 5000, 1000, [](qint64, qint64) { return true; }, done);
            else
                net->download(http.url(), file, 5000, 1000, done);
            ASSERT_TRUE(testsupport::waitFor([&] { return d.done; }, 10000)) << p.program.toStdString();
            EXPECT_FALSE(d.result.ok);
            EXPECT_TRUE(d.result.error.contains(p.said)) << d.result.error.toStdString();
        }
        QString connection = QStringLiteral("LAN");
        EXPECT_FALSE(net->connectionType(connection));
        EXPECT_TRUE(connection.isEmpty());
    }
    EXPECT_EQ(testsupport::FileBytes(file, "<missing>"), "old");

    auto missing = []() -> platform::NetworkServices * { return nullptr; };
    auto socket = platform::makeModuleUdp(missing)->createSocket();
    QString error;
    socket->connectTo(QStringLiteral("127.0.0.1"), 123, 500, [&error](const QString &why) { error = why; });
    ASSERT_TRUE(testsupport::waitFor([&error] { return !error.isEmpty(); }));
    EXPECT_TRUE(error.contains(QLatin1String(platform::kNetworkModuleFile))) << error.toStdString();
    EXPECT_FALSE(socket->send("ping"));
    bool over = false;
    socket->receive(10, [&over](const platform::Datagram *d) {
        over = !d;
        return false;
    });
    EXPECT_TRUE(testsupport::waitFor([&over] { return over; }));
    EXPECT_FALSE(socket->peerAddress().valid);
}

// Earlier versions listened in the shared temporary folder under a name anyone can work out,
// which another local user could take first. That name is neither asked nor served any more: a
// listener there (an earlier version, or someone else's) never hears a request, and this
// version's socket is elsewhere.
TEST(SingleInstance, TheSharedTemporaryFoldersSocketNameIsNeitherAskedNorServed)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString name = earlierSocketName(dir.path());
    auto askInThread = [](const std::function<bool()> &ask) {
        std::atomic<int> answer{-1};
        std::thread t([&] { answer = ask() ? 1 : 0; });
        testsupport::waitFor([&] { return answer >= 0; }, 5000);
        t.join();
        return answer.load();
    };

    // A listener on Qt's local server under the shared name, answering every "show".
    QLocalServer shared;
    QLocalServer::removeServer(name);
    ASSERT_TRUE(shared.listen(name));
    int asked = 0;
    QObject::connect(&shared, &QLocalServer::newConnection, &shared, [&shared, &asked] {
        while (QLocalSocket *s = shared.nextPendingConnection()) {
            ++asked;
            QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
                if (s->canReadLine() && s->readLine(64) == "show\n")
                    s->write("shown\n");
                s->flush();
                s->disconnectFromServer();
            });
        }
    });
    auto later = platform::makeFolderInstance(dir.path());
    EXPECT_EQ(askInThread([&] { return later->askRunningToShow(1000); }), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 0);

    auto running = platform::makeFolderInstance(dir.path());
    ASSERT_EQ(running->claim(nullptr), platform::InstanceClaim::Acquired);
    EXPECT_NE(QFileInfo(platform::singleInstanceSocketPath(dir.path())).absolutePath(),
              QFileInfo(shared.fullServerName()).absolutePath());
    // The shared name still leads to the listener that took it, not to this version.
    QByteArray answer;
    running->onShowRequest = [] { return false; };
    askInThread([&] {
        QLocalSocket s;
        s.connectToServer(name);
        if (!s.waitForConnected(3000))
            return false;
        s.write("show\n");
        s.waitForBytesWritten(3000);
        while (!s.canReadLine())
            if (!s.waitForReadyRead(3000))
                return false;
        answer = s.readLine(64);
        return true;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
}

// A caller that sends more than any request without ending its line is cut off instead of
// being kept in memory for as long as it goes on.
TEST(SingleInstance, ACallerTalkingOnWithoutEndingItsLineIsCutOff)
{
    RunningWithCaller r;
    ASSERT_TRUE(r.start());
    const int fd = r.caller;
    const QByteArray noise(4096, 'x');
    ASSERT_EQ(::send(fd, noise.constData(), size_t(noise.size()), MSG_NOSIGNAL), noise.size());
    // Closed from the other side: an end of stream, or a reset for the bytes it left unread.
    EXPECT_TRUE(testsupport::waitFor(
        [fd] {
            char c;
            const ssize_t got = ::recv(fd, &c, 1, MSG_DONTWAIT);
            return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        },
        3000));
}

// When the process has no descriptor left for a new connection, the caller stays queued; once
// descriptors are free again it is taken and answered.
TEST(SingleInstance, ACallerWaitingWhileDescriptorsRunOutIsAnsweredOnceTheyAreBack)
{
    RunningWithCaller r;
    ASSERT_TRUE(r.start());
    const int fd = r.caller;
    ASSERT_EQ(::send(fd, "show\n", 5, MSG_NOSIGNAL), 5);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit none = old;
    none.rlim_cur = rlim_t(lowestFree);  // the next descriptor is over the limit
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    testsupport::waitFor([] { return false; }, 300);  // the accept fails meanwhile
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);

    QByteArray answer;
    EXPECT_TRUE(testsupport::waitFor(
        [&] {
            char chunk[16];
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got > 0)
                answer.append(chunk, got);
            return answer.endsWith('\n') || got == 0;
        },
        5000));
    EXPECT_EQ(answer, "shown\n");
}
