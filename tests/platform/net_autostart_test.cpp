/*
 * Runs real downloads against an HTTP server inside the test's own process, and writes real
 * autostart entries into temporary folders to read them back. A download is started by fetch,
 * which then waits until the callback has filled an Outcome. The server's slots run on the same
 * thread, so client and server both advance only while the test waits in the event loop. The
 * download tests first put "hello" into the target file where later failures must leave it alone,
 * so the order of their steps matters. The autostart tests compare the entries' bytes and also
 * have desktop-file-validate judge them.
 */
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "support/full_disk.h"
#include "support/qt_app.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A tiny HTTP server on 127.0.0.1: "/ok" answers a body, "/big" a large one, "/missing" 404,
// "/silent" never answers, and the paths of `redirects` answer 302 with their address. It
// records the paths asked for.
class LocalServer : public QObject {
public:
    // Looked up when a request comes in, so a test can add entries while the server is already
    // listening. The value is sent as it stands and may be a bare path or a full address.
    QMap<QByteArray, QString> redirects;
    // Filled before any answer is chosen, so even "/silent" is recorded; an empty list proves that
    // nobody asked this server for anything.
    QList<QByteArray> requests;

    LocalServer()
    {
        // Port 0 lets the system pick a free port, which url() reads back; two servers can thus
        // live side by side in one test.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection may stand for several waiting connections, so they are taken until
            // none is left.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray req = s->readAll();
                    // The second word of the request line: "GET /ok HTTP/1.1" split at spaces has
                    // "/ok" at index 1. With value() a request without a space gives an empty path
                    // instead of an index out of range.
                    const QByteArray path = req.split(' ').value(1);
                    requests << path;
                    // The socket stays open with nothing written, so only the client's own
                    // time-out can end the download.
                    if (path == "/silent")
                        return;
                    // Every path but "/ok" starts out with the large body; the branches below
                    // replace it for "/missing" and for redirects.
                    QByteArray body = path == "/ok" ? QByteArray("hello") : QByteArray(200000, 'b');
                    QByteArray status = "200 OK";
                    QByteArray location;
                    if (path == "/missing") {
                        status = "404 Not Found";
                        body = "no";
                    } else if (redirects.contains(path)) {
                        status = "302 Found";
                        body = "moved";
                        // The header brings its own leading line break, so the answer stays well
                        // formed when there is no redirect and this is empty.
                        location = "\r\nLocation: " + redirects.value(path).toLatin1();
                    }
                    s->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                             location + "\r\nConnection: close\r\n\r\n" + body);
                    // Closes only once the bytes written above have gone out, so the large body is
                    // not cut short.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path));
    }
    QTcpServer server;
};

// When done is still false the callback never came, which is a different failure from a download
// that reported an error.
struct Outcome {
    bool done = false;
    platform::DownloadResult result;
};

// The callback writes to a local by reference, so it must have come before this returns. Keep
// timeoutMs well below the 10000 ms waited here; the longest in use is 5000.
Outcome fetch(platform::Net &net, const QString &url, const QString &file, int timeoutMs, qint64 max)
{
    Outcome o;
    net.download(QUrl(url), file, timeoutMs, max, [&o](const platform::DownloadResult &r) {
        o.done = true;
        o.result = r;
    });
    testsupport::waitFor([&] { return o.done; }, 10000);
    return o;
}

}  // namespace

TEST(Net, DownloadsToTheFileAndKeepsTheOldFileOnEveryFailure)
{
    testsupport::ensureQtApp();
    LocalServer server;
    auto net = platform::makeRealNet();
    QTemporaryDir dir;
    const QString file = dir.path() + "/news.ini";

    // Puts "hello" in place; every later step fails and is measured against these bytes.
    Outcome ok = fetch(*net, server.url("/ok"), file, 5000, 1000);
    ASSERT_TRUE(ok.done);
    EXPECT_TRUE(ok.result.ok) << ok.result.error.toStdString();
    EXPECT_EQ(testsupport::FileBytes(file, QByteArray("<missing>")), "hello");

    struct Case {
        const char *path;
        int timeoutMs;
        qint64 max;
    };
    // Each fails for a reason of its own: the status 404, 200000 bytes where 1000 are allowed, and
    // no answer within 300 ms.
    const Case failures[] = {{"/missing", 5000, 1000}, {"/big", 5000, 1000}, {"/silent", 300, 1000}};
    for (const Case &c : failures) {
        Outcome o = fetch(*net, server.url(c.path), file, c.timeoutMs, c.max);
        ASSERT_TRUE(o.done) << c.path;
        EXPECT_FALSE(o.result.ok) << c.path;
        EXPECT_FALSE(o.result.error.isEmpty()) << c.path;
        EXPECT_EQ(testsupport::FileBytes(file, QByteArray("<missing>")), "hello") << c.path;
    }

    // An address that is not a web address is refused, and the refusal still arrives through the
    // callback.
    Outcome refused = fetch(*net, "file:///etc/hostname", file, 1000, 1000);
    EXPECT_TRUE(refused.done);
    EXPECT_FALSE(refused.result.ok);

    // A full disk (the file-size limit fails the write where a disk with no room would): the
    // whole reply arrives, the file is not replaced, and no temporary file stays.
    Outcome full;
    {
        testsupport::ScopedFileSizeLimit noRoom(0);
        // The allowance of 300000 is above the body's 200000 bytes, so the size cannot be what
        // fails this download; only the write can.
        full = fetch(*net, server.url("/big"), file, 5000, 300000);
    }
    ASSERT_TRUE(full.done);
    EXPECT_FALSE(full.result.ok);
    // The file's path in the message tells a failed write from a network error.
    EXPECT_TRUE(full.result.error.contains(file)) << full.result.error.toStdString();
    EXPECT_EQ(testsupport::FileBytes(file, QByteArray("<missing>")), "hello");
    // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"news.ini"});
}

// The progress of a download counts the file's bytes only: an error page the server sends in
// its place (a 404's "no") is never reported as arriving, so a progress bar never fills on it.
TEST(Net, AnErrorPagesBytesAreNotReportedAsProgress)
{
    testsupport::ensureQtApp();
    LocalServer server;
    auto net = platform::makeRealNet();
    QTemporaryDir dir;
    for (const char *path : {"/missing", "/ok"}) {
        SCOPED_TRACE(path);
        const bool found = QByteArray(path) == "/ok";
        // -1 means that no progress was reported at all, which no real count can be mistaken for.
        qint64 lastReceived = -1, lastTotal = -1;
        Outcome o;
        net->downloadWithProgress(
            QUrl(server.url(path)), dir.path() + "/file", 5000, 1000,
            [&](qint64 received, qint64 total) {
                lastReceived = received;
                lastTotal = total;
                // True lets the download go on.
                return true;
            },
            [&o](const platform::DownloadResult &r) {
                o.done = true;
                o.result = r;
            });
        testsupport::waitFor([&] { return o.done; }, 10000);
        ASSERT_TRUE(o.done);
        EXPECT_EQ(o.result.ok, found) << o.result.error.toStdString();
        if (found) {
            // The 5 bytes of "hello", with the total known from the Content-Length the server
            // sends.
            EXPECT_EQ(lastReceived, 5);
            EXPECT_EQ(lastTotal, 5);
        } else {
            // No report (-1) or a report of 0 are both fine; counting the error page's "no" would
            // give 2.
            EXPECT_LE(lastReceived, 0);
        }
    }
}

TEST(Net, RedirectsStayOnTheSameSchemeHostAndPort)
{
    testsupport::ensureQtApp();
    LocalServer server, elsewhere;
    auto net = platform::makeRealNet();
    QTemporaryDir dir;
    const QString file = dir.path() + "/news.ini";

    // A bare path stays on the server that sent it, so this one is followed to "/ok".
    server.redirects["/here"] = "/ok";
    Outcome followed = fetch(*net, server.url("/here"), file, 5000, 1000);
    ASSERT_TRUE(followed.done);
    EXPECT_TRUE(followed.result.ok) << followed.result.error.toStdString();
    EXPECT_EQ(testsupport::FileBytes(file, QByteArray("<missing>")), "hello");

    // Another port is another server; another scheme is never followed either.
    server.redirects["/away"] = elsewhere.url("/ok");
    // Only the scheme changes here while host and port stay the same, so the scheme alone must be
    // enough for the refusal.
    server.redirects["/https"] = server.url("/ok").replace("http:", "https:");
    server.redirects["/ftp"] = server.url("/ok").replace("http:", "ftp:");
    for (const char *path : {"/away", "/https", "/ftp"}) {
        Outcome o = fetch(*net, server.url(path), file, 5000, 1000);
        ASSERT_TRUE(o.done) << path;
        EXPECT_FALSE(o.result.ok) << path;
        EXPECT_EQ(testsupport::FileBytes(file, QByteArray("<missing>")), "hello") << path;
    }
    // The redirect has to be refused before it is followed: had the other server been asked and
    // its answer then thrown away, "/ok" would be listed here.
    EXPECT_TRUE(elsewhere.requests.isEmpty());
}

TEST(Autostart, PermanentAndRunOnceEntriesAreApart)
{
    QTemporaryDir dir;
    // The autostart folder does not exist yet, so installing has to create it. The program's path
    // has a space in it to bring out the quoting.
    auto a = platform::makeXdgAutostart(dir.path() + "/autostart", {"/opt/velmiro bin/velmiro", {}, "velmiro"});
    EXPECT_FALSE(a->hasPermanent());
    ASSERT_TRUE(a->installPermanent(nullptr));
    ASSERT_TRUE(a->installRunOnce(nullptr));
    EXPECT_TRUE(a->hasPermanent());
    EXPECT_TRUE(a->hasRunOnce());
    const QByteArray once =
        testsupport::FileBytes(dir.path() + "/autostart/velmiro-once.desktop", QByteArray("<missing>"));
    // The quotes close before the option, which keeps it an argument of its own rather than a part
    // of the program's path.
    EXPECT_TRUE(once.contains("Exec=\"/opt/velmiro bin/velmiro\" --autostart-once")) << once.constData();

    ASSERT_TRUE(a->removePermanent(nullptr));
    EXPECT_FALSE(a->hasPermanent());
    // The two entries are separate files, so removing the permanent one leaves the pending single
    // start alone.
    EXPECT_TRUE(a->hasRunOnce());
    ASSERT_TRUE(a->removeRunOnce(nullptr));
    EXPECT_FALSE(a->hasRunOnce());
}

namespace {

// desktop-file-validate (Debian's desktop-file-utils, installed by scripts/setup): its
// complaints, empty when the entry is valid.
QString validationErrors(const QString &path)
{
    QProcess v;
    v.start(QStringLiteral("desktop-file-validate"), {path});
    // Also false when the tool cannot be started. The text returned is not empty, so a machine
    // without the tool fails the test instead of passing it unchecked.
    if (!v.waitForFinished(60000))
        return QStringLiteral("desktop-file-validate did not run: ") + v.errorString();
    const QString out = QString::fromUtf8(v.readAllStandardOutput() + v.readAllStandardError());
    // Output that mentions an error counts even with exit code 0, while warnings alone pass.
    return v.exitCode() == 0 && !out.contains(QLatin1String("error")) ? QString() : out;
}

}  // namespace

// The entries start the program on the program folder in use, with quoting that the desktop's
// launcher reads back to the same arguments (freedesktop.org's desktop-entry Exec rules:
// reserved characters quoted, \" \` \$ \\ escaped inside quotes, then every backslash doubled
// as in any string value, and % doubled).
TEST(Autostart, EntriesCarryTheProgramFolderAndAValidExecLine)
{
    QTemporaryDir dir;
    struct Case {
        platform::AutostartCommand command;
        const char *exec;
    };
    // In the first case only the argument with a space is quoted. In the second, a quote in the
    // path becomes \" and then \\" in the file, $ becomes \\$, % becomes %%, and the single
    // backslash becomes two and then four. The C++ literals double each backslash once more.
    const Case cases[] = {
        {{"/usr/local/bin/velmiro", {"--appdir", "/home/ann/Velmiro data"}, "velmiro"},
         "Exec=/usr/local/bin/velmiro --appdir \"/home/ann/Velmiro data\" --autostart-once\n"},
        {{"/opt/odd \"name\" $x%y\\z/velmiro", {}, "/opt/icons/velmiro.png"},
         "Exec=\"/opt/odd \\\\\"name\\\\\" \\\\$x%%y\\\\\\\\z/velmiro\" --autostart-once\n"},
    };
    for (const Case &c : cases) {
        // Both cases use the same folder, so the second also shows that installing replaces the
        // entries already there.
        auto a = platform::makeXdgAutostart(dir.path() + "/autostart", c.command);
        ASSERT_TRUE(a->installRunOnce(nullptr));
        ASSERT_TRUE(a->installPermanent(nullptr));
        const QByteArray once =
            testsupport::FileBytes(dir.path() + "/autostart/velmiro-once.desktop", QByteArray("<missing>"));
        EXPECT_TRUE(once.contains(c.exec)) << once.constData();
        // The line breaks on both sides tie the match to one whole line, so a longer icon value
        // would not pass.
        EXPECT_TRUE(once.contains("\nIcon=" + c.command.icon.toUtf8() + "\n")) << once.constData();
        for (const char *entry : {"/autostart/velmiro-once.desktop", "/autostart/velmiro.desktop"})
            EXPECT_EQ(validationErrors(dir.path() + entry), QString()) << entry;
    }
}

TEST(Autostart, TheCommandNamesTheProgramFolderAndAnIconThatExists)
{
    // Two layouts: an installed prefix with bin and share, and a build tree with src and
    // desktop/icons.
    QTemporaryDir installed, built;
    // gtest's ASSERT macros need a function returning void, which this lambda is; a failure leaves
    // the lambda, not the test.
    auto touch = [](const QString &path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(installed.path() + "/bin/velmiro");
    touch(installed.path() + "/share/icons/hicolor/48x48/apps/velmiro.png");
    touch(built.path() + "/src/velmiro");
    touch(built.path() + "/desktop/icons/hicolor/48x48/apps/velmiro.png");

    platform::AutostartCommand c = platform::autostartCommand(installed.path() + "/bin/velmiro", QString());
    EXPECT_EQ(c.program, installed.path() + "/bin/velmiro");
    // With no program folder given, no --appdir is passed at all.
    EXPECT_TRUE(c.arguments.isEmpty());
    EXPECT_EQ(c.icon, "velmiro");  // the installed theme icon

    // The build tree's icon belongs to no installed theme, so it is named by its full path rather
    // than by the bare name.
    c = platform::autostartCommand(built.path() + "/src/velmiro", "relative/folder");
    EXPECT_EQ(c.icon, QFileInfo(built.path() + "/desktop/icons/hicolor/48x48/apps/velmiro.png").absoluteFilePath());
    EXPECT_TRUE(QFileInfo(c.icon).isFile());
    ASSERT_EQ(c.arguments.size(), 2);
    EXPECT_EQ(c.arguments[0], "--appdir");
    // A launcher may start the program in another working folder, where a relative path would lead
    // elsewhere. The folder is never created here, so it need not exist to be made absolute.
    EXPECT_EQ(c.arguments[1], QDir("relative/folder").absolutePath());
}
