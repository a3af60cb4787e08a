// The online services against a small web server on 127.0.0.1 through the program's real
// network service: valid, cut-off, huge, slow, redirected and hostile answers each end in a
// clear outcome without a hang, and the rate cache, the news file and the page stay whole.
#include "support/download_processes.h"
#include "support/fake_platform.h"
#include "support/log_lines.h"
#include "support/qt_app.h"
#include "support/test_files.h"

#include "app/form1.h"
#include "base/ini_file.h"
#include "platform/online_module.h"
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// Each path answers as its entry says: a status and body, a Location for a redirect, a body
// cut short of its announced length, or no answer at all.
struct Answer {
    QByteArray status = "200 OK";
    QByteArray body;
    QByteArray location;
    bool cutShort = false;
    bool silent = false;
};

class LocalServer : public QObject {
public:
    QMap<QByteArray, Answer> answers;
    QList<QByteArray> requested;  // the paths asked for, in order
    LocalServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray path = s->readAll().split(' ').value(1);
                    requested << path;
                    const Answer a = answers.value(path, Answer{"404 Not Found", "no", {}, false, false});
                    if (a.silent)
                        return;
                    // Cut short: the whole length announced, half of the body sent, the connection
                    // closed.
                    const QByteArray sent = a.cutShort ? a.body.left(a.body.size() / 2) : a.body;
                    s->write("HTTP/1.1 " + a.status + "\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                             (a.location.isEmpty() ? QByteArray() : "\r\nLocation: " + a.location) +
                             "\r\nConnection: close\r\n\r\n" + sent);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    QTcpServer server;
};

// The real network service for addresses on this machine; any other address fails at once, so
// no test reaches beyond 127.0.0.1 whatever it is given.
class LocalOnlyNet : public platform::Net {
public:
    std::unique_ptr<platform::Net> real = platform::makeRealNet();
    // Downloads asked for and not answered yet (one asked for by an answer counts before that
    // answer is done).
    int pending = 0;
    void download(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                  std::function<void(const platform::DownloadResult &)> done) override
    {
        if (url.host() != QLatin1String("127.0.0.1")) {
            ADD_FAILURE() << "asked for " << url.toString().toStdString();
            done({false, QStringLiteral("not on this machine")});
            return;
        }
        ++pending;
        real->download(url, localPath, timeoutMs, maxBytes, [this, done](const platform::DownloadResult &r) {
            done(r);
            --pending;
        });
    }
    void downloadWithProgress(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                              Progress progress, std::function<void(const platform::DownloadResult &)> done) override
    {
        if (url.host() != QLatin1String("127.0.0.1")) {
            ADD_FAILURE() << "asked for " << url.toString().toStdString();
            done({false, QStringLiteral("not on this machine")});
            return;
        }
        real->downloadWithProgress(url, localPath, timeoutMs, maxBytes, std::move(progress), std::move(done));
    }
    bool connectionType(QString &text) const override
    {
        text = QStringLiteral("LAN");
        return true;
    }
};

const char kNoConnection[] = "Unable to connect to the Internet. Make sure you are connected!";

QByteArray rateFile(const char *usd)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gesmes:Envelope "
                      "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
                      "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n<Cube>\n"
                      "<Cube time='2009-03-01'>\n<Cube currency='USD' rate='") +
           usd + "'/>\n<Cube currency='GBP' rate='0.87535'/>\n</Cube>\n</Cube>\n</gesmes:Envelope>\n";
}

class AgainstLocalServer : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::FakePlatform> fake;
    std::unique_ptr<TForm1> form;
    // Made once the application exists, which its sockets need.
    std::unique_ptr<LocalServer> local;

    void SetUp() override
    {
        testsupport::ensureQtApp();
        local = std::make_unique<LocalServer>();
        fake = std::make_unique<testsupport::FakePlatform>();
        fake->get().net = std::make_unique<LocalOnlyNet>();
        fake->net = nullptr;
        form = std::make_unique<TForm1>(fake->take());
        // The whole start, as the program makes it: the downloads below let the window's events
        // run.
        form->FormCreate(form.get());
        fake->dialogs->shown.clear();
        form->DownloadTimeoutMs = 1500;
        base::IniFile settings;
        const QString path = fake->file("VL2006.INI");
        ASSERT_TRUE(settings.loadForUpdate(path));
        settings.writeString("Internet", "Euro Rates Server: ", local->base());
        settings.writeString("Internet", "News Server: ", local->base() + "/news");
        ASSERT_TRUE(settings.save(path));
    }
    void TearDown() override
    {
        form.reset();
        fake.reset();
    }
    // The window's events run until every download, and every one an answer started, has
    // answered: the downloads run in the background, and what a button does follows their
    // answers.
    void settle()
    {
        auto *net = static_cast<LocalOnlyNet *>(form->Platform().net.get());
        ASSERT_TRUE(testsupport::waitFor([net] { return net->pending == 0; }, 30000));
    }
    QByteArray cache() { return testsupport::FileBytes(fake->file("EURORATE2.INI")); }
    // "Latest Updates" with a newer version on offer, answered Yes, and its download waited for.
    void downloadUpdate()
    {
        form->NewsFileRead = true;
        form->LatestVersion = QStringLiteral("1.00");
        form->LatestBuild = QStringLiteral("2");
        fake->dialogs->answers.push_back(platform::BtnYes);
        form->BitBtn9Click(nullptr);
        QElapsedTimer waited;
        waited.start();
        while (form->UpdateDownloading && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
};

TEST_F(AgainstLocalServer, RatesAreTakenOnlyFromAWholeRateFile)
{
    const QByteArray path = "/stats/eurofxref/eurofxref-daily.xml";
    const QByteArray before = cache();
    form->BuildPage(pgHelp);
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<Cube>";
    const struct {
        const char *what;
        Answer answer;
    } failures[] = {
        {"error page", {"200 OK", "<html><body>Maintenance</body></html>", {}, false, false}},
        {"server error", {"503 Service Unavailable", rateFile("1.5"), {}, false, false}},
        {"cut off", {"200 OK", rateFile("1.5"), {}, true, false}},
        {"huge", {"200 OK", QByteArray(2 * 1024 * 1024, ' ') + rateFile("1.5"), {}, false, false}},
        {"slow", {"200 OK", {}, {}, false, true}},
        {"redirect to a file", {"302 Found", "moved", "file:///etc/passwd", false, false}},
        {"redirect to another scheme", {"302 Found", "moved", "ftp://127.0.0.1/x", false, false}},
        {"entity expansion",
         {"200 OK",
          "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
          "<Cube><Cube currency='USD' rate='1.5'/>&b;</Cube>",
          {},
          false,
          false}},
        {"deep nesting", {"200 OK", deep, {}, false, false}},
        {"a negative rate beside a good one", {"200 OK", rateFile("-1.5"), {}, false, false}},
        {"its only rate 0",
         {"200 OK",
          "<?xml version=\"1.0\"?><gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\">"
          "<Cube><Cube time='2009-03-01'><Cube currency='JPY' rate='0'/></Cube></Cube></gesmes:Envelope>",
          {},
          false,
          false}},
    };
    for (const auto &c : failures) {
        local->answers[path] = c.answer;
        form->DownloadEuroRates();
        settle();
        EXPECT_EQ(cache(), before) << c.what;
        EXPECT_TRUE(form->Help15->Caption().isEmpty() || !form->Help15->Caption().contains(QLatin1String("Downloaded")))
            << c.what;
    }
    for (const auto &m : fake->dialogs->shown)
        ADD_FAILURE() << m.text.toStdString();

    local->answers[path] = Answer{"200 OK", rateFile("1.5"), {}, false, false};
    form->DownloadEuroRates();
    settle();
    EXPECT_EQ(cache(), QByteArray("[EURORATES]\r\nUSD:=1.5\r\nGBP:=0.87535\r\n\r\n[DATES]\r\nDate:=01/03/2009\r\n"));
    EXPECT_DOUBLE_EQ(form->EuroRates.factors[0], 1 / 1.5);
}

// A feed that cannot be downloaded, whatever the reason, gives the user the request to check the
// connection; the log says what went wrong, in its own words. A feed that arrives but cannot be
// read gives its own message.
TEST_F(AgainstLocalServer, FeedsEndInTheirMessagesWithoutAHang)
{
    form->BuildPage(pgRSS);
    QByteArray deep = "<rss><channel><item><title>Deep</title></item><item>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const QByteArray good = "<rss><channel><item><title>One</title><link>javascript:alert(1)</link></item>"
                            "<item><title>Two</title><link>file:///etc/passwd</link></item></channel></rss>";
    const QString served = local->base() + QStringLiteral("/feed");
    const QString nobody = QStringLiteral("http://127.0.0.1:1/feed");
    const char *const unreadable = "RSS news feed selected contains errors!\r\rPlease choose a different news feed.";
    const struct {
        const char *what;
        Answer answer;
        const char *message;  // empty: none
        const char *logged;   // what the log says of the download; empty: nothing
        int rows;
        bool unreachable = false;  // the feed's address has nobody listening
    } cases[] = {
        {"valid", {"200 OK", good, {}, false, false}, "", "", 2},
        {"cut off", {"200 OK", good, {}, true, false}, kNoConnection, "The download was cut off", 0},
        {"huge",
         {"200 OK", QByteArray(5 * 1024 * 1024, ' '), {}, false, false},
         kNoConnection,
         "is larger than the",
         0},
        {"slow", {"200 OK", {}, {}, false, true}, kNoConnection, "The server did not answer within 2 seconds", 0},
        {"missing",
         {"404 Not Found", "no", {}, false, false},
         kNoConnection,
         "The server answered with the error 404 (Not Found)",
         0},
        {"redirect to a file",
         {"302 Found", "x", "file:///etc/passwd", false, false},
         kNoConnection,
         "The server sent the download on to file:///etc/passwd, which is not followed",
         0},
        {"nothing listening", {}, kNoConnection, "", 0, true},
        {"entity expansion",
         {"200 OK",
          "<!DOCTYPE rss [<!ENTITY a \"aaaa\">]><rss><channel><item><title>&a;</title></item></channel></rss>",
          {},
          false,
          false},
         unreadable,
         "",
         0},
        {"deep nesting", {"200 OK", deep, {}, false, false}, unreadable, "", 1},
    };
    for (const auto &c : cases) {
        const QString address = c.unreachable ? nobody : served;
        testsupport::WriteFileBytes(fake->file("Data/BLOGS.TXT"),
                                    "Local\r\nNews\r\n" + address.toLatin1() + "\r\n----\r\n");
        local->answers["/feed"] = c.answer;
        fake->dialogs->shown.clear();
        testsupport::LogLines log;
        form->BitBtn18Click(nullptr);
        settle();
        QStringList shown;
        for (const auto &m : fake->dialogs->shown)
            shown << m.text;
        EXPECT_EQ(shown, c.message[0] ? QStringList{QLatin1String(c.message)} : QStringList()) << c.what;
        // The page keeps the feed's name and address.
        EXPECT_EQ(form->dxfLabel18->Caption(), QLatin1String("Local")) << c.what;
        EXPECT_EQ(form->dxfLabel19->Caption(), address) << c.what;
        if (QLatin1String(c.message) == QLatin1String(kNoConnection)) {
            const QString line = log.lines().filter(QLatin1String("RSS feed")).value(0);
            EXPECT_TRUE(line.startsWith(QStringLiteral("velmiro: RSS feed ") + address + QStringLiteral(" not read: ")))
                << c.what << ": " << line.toStdString();
            EXPECT_TRUE(line.contains(QLatin1String(c.logged))) << c.what << ": " << line.toStdString();
            EXPECT_GT(line.size(),
                      (QStringLiteral("velmiro: RSS feed ") + address + QStringLiteral(" not read: ")).size())
                << c.what;
        }
        EXPECT_EQ(form->Lv->Count(), c.rows) << c.what;
        EXPECT_FALSE(QFile::exists(fake->file("temp.vlpheadlines.xml"))) << c.what;
    }
}

TEST_F(AgainstLocalServer, ABadNewsDownloadKeepsTheNewsFile)
{
    const QByteArray news = testsupport::FileBytes(fake->file("news2009.ini"));
    const QString failed =
        QStringLiteral("Unable to download news file: ") + local->base() + QStringLiteral("/news/news2009.ini\r");
    // Each failure in its own words.
    const struct {
        const char *what;
        Answer answer;
        const char *why;
    } failures[] = {
        {"error page", {"200 OK", "<html>Not here</html>", {}, false, false}, "The file is not a news file"},
        {"missing", {"404 Not Found", "no", {}, false, false}, "The server answered with the error 404 (Not Found)"},
        {"cut off", {"200 OK", news, {}, true, false}, "The download was cut off"},
        {"slow", {"200 OK", {}, {}, false, true}, "The server did not answer within 2 seconds"},
        {"redirect",
         {"302 Found", "x", "file:///etc/passwd", false, false},
         "The server sent the download on to file:///etc/passwd, which is not followed"},
        {"huge",
         {"200 OK", QByteArray(1024 * 1024, 'x'), {}, false, false},
         "The download is larger than the 256 KB allowed"},
    };
    for (const auto &c : failures) {
        local->answers["/news/news2009.ini"] = c.answer;
        fake->dialogs->shown.clear();
        form->BitBtn7Click(nullptr);
        settle();
        ASSERT_EQ(fake->dialogs->shown.size(), 1) << c.what;
        EXPECT_EQ(fake->dialogs->shown[0].text,
                  failed + QLatin1String(c.why) +
                      QStringLiteral(".\r\rIf the connection or the news server is down, try again later. If it keeps "
                                     "failing, the news server set may be the wrong one. The news server is set in the "
                                     "program folder's VL2006.INI:\r") +
                      fake->file("VL2006.INI") +
                      QStringLiteral("\runder [Internet], in the line \"News Server: =https://your.server/path\"."))
            << c.what;
        EXPECT_EQ(testsupport::FileBytes(fake->file("news2009.ini")), news) << c.what;
    }

    // A news file with a hostile link: taken, the link blanked.
    local->answers["/news/news2009.rtf"] = Answer{"200 OK", "{\\rtf1 News.}", {}, false, false};
    local->answers["/news/news2009.ini"] =
        Answer{"200 OK",
               "[Web]\r\nNasa=https://www.nasa.gov/\r\nBugs=javascript:alert(1)\r\n[Latest]\r\nVersion=1.00\r\n"
               "Build=1\r\n[News]\r\nDay: =1\r\nMonth: =12\r\nYear: =2008\r\n",
               {},
               false,
               false};
    fake->dialogs->shown.clear();
    form->BitBtn7Click(nullptr);
    settle();
    const QByteArray taken = testsupport::FileBytes(fake->file("news2009.ini"));
    EXPECT_TRUE(taken.contains("Nasa=https://www.nasa.gov/"));
    EXPECT_FALSE(taken.contains("javascript"));
    ASSERT_EQ(fake->dialogs->shown.size(), 1);
    EXPECT_EQ(fake->dialogs->shown[0].text, QLatin1String("Last news update: 1 December 2008"));
}

TEST_F(AgainstLocalServer, TheUpdaterArrivesWithItsProgressAndIsNotRun)
{
    const QByteArray updater(1024 * 1024, 'u');
    local->answers["/news/VL800UP.EXE"] = Answer{"200 OK", updater, {}, false, false};
    form->NewsFileRead = true;
    form->LatestVersion = QStringLiteral("1.00");
    form->LatestBuild = QStringLiteral("2");
    fake->dialogs->answers.push_back(platform::BtnYes);
    form->BitBtn9Click(nullptr);
    ASSERT_TRUE(form->UpdateDownloading);
    QElapsedTimer waited;
    waited.start();
    while (form->UpdateDownloading && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_FALSE(form->UpdateDownloading);
    EXPECT_EQ(testsupport::FileBytes(fake->file("Updates/VL800UP.EXE")), updater);
    // The progress reports gave the bar the size and the lines their figures.
    EXPECT_EQ(form->dxfProgressBar1->Max(), 1024 * 1024);
    EXPECT_EQ(form->DownButton1->Caption(), QLatin1String("Downloaded: 1024 KB / Left: 0 KB"));
    EXPECT_TRUE(form->DownButton9->Caption().startsWith(QLatin1String("Downloaded: 1024 KB in ")))
        << form->DownButton9->Caption().toStdString();
    EXPECT_TRUE(fake->shell->started.isEmpty());
    EXPECT_EQ(fake->dialogs->shown.size(), 1);  // the question only
}

// An updater download that fails, however it fails, never looks complete: the bar is not full,
// no line gives a finished download's figures and "Install Update ..." is not offered; the
// failure is said and the panel stays. A download that then succeeds offers the install again.
TEST_F(AgainstLocalServer, AFailedUpdaterDownloadNeverLooksComplete)
{
    const QByteArray updater(4096, 'u');
    const QString updates = fake->file("Updates/VL800UP.EXE");
    form->UpdateTimeoutMs = 1500;
    const auto setNewsServer = [this](const QString &server) {
        base::IniFile settings;
        const QString path = fake->file("VL2006.INI");
        ASSERT_TRUE(settings.loadForUpdate(path));
        settings.writeString("Internet", "News Server: ", server);
        ASSERT_TRUE(settings.save(path));
    };
    const auto download = [this] {
        fake->dialogs->shown.clear();
        downloadUpdate();
        ASSERT_FALSE(form->UpdateDownloading);
    };
    const struct {
        const char *what;
        Answer answer;
        bool refused = false;     // nobody listens at the server's address
        qint64 maxBytes = 0;      // the size allowed, when lower than the program's
        bool unwritable = false;  // the updater's place in the program folder cannot be written
    } failures[] = {
        {"missing (404)", {"404 Not Found", "<html><body>Not Found</body></html>", {}, false, false}},
        {"server error", {"500 Internal Server Error", updater, {}, false, false}},
        {"no answer", {"200 OK", {}, {}, false, true}},
        {"refused", {}, true},
        {"too large", {"200 OK", updater, {}, false, false}, false, 1024},
        {"cut off", {"200 OK", updater, {}, true, false}},
        {"not written", {"200 OK", updater, {}, false, false}, false, 0, true},
    };
    for (const auto &c : failures) {
        SCOPED_TRACE(c.what);
        setNewsServer(c.refused ? QStringLiteral("http://127.0.0.1:1/news") : local->base() + "/news");
        local->answers["/news/VL800UP.EXE"] = c.answer;
        form->UpdateMaxBytes = c.maxBytes > 0 ? c.maxBytes : 64 * 1024 * 1024;
        if (c.unwritable) {
            ASSERT_TRUE(QDir().mkpath(updates + "/in the way"));
        }
        download();
        ASSERT_EQ(fake->dialogs->shown.size(), 2);  // the question, then the failure
        EXPECT_TRUE(fake->dialogs->shown[1].text.startsWith(QLatin1String("Unable to download the update: ")))
            << fake->dialogs->shown[1].text.toStdString();
        EXPECT_TRUE(form->Panel36->isVisibleTo(form->HelpTabSheet));
        EXPECT_LT(form->dxfProgressBar1->Position(), form->dxfProgressBar1->Max());
        EXPECT_FALSE(form->BitBtn63->isVisibleTo(form->Panel36));
        for (ui::TLabel *line :
             {form->DownButton1.get(), form->DownButton5.get(), form->DownButton9.get(), form->DownButton14.get()}) {
            EXPECT_FALSE(line->Caption().contains(QLatin1String("Left: 0 KB"))) << line->Caption().toStdString();
            EXPECT_FALSE(line->Caption().contains(QLatin1String("Seconds."))) << line->Caption().toStdString();
            EXPECT_FALSE(line->Caption().contains(QLatin1String("Average Rate"))) << line->Caption().toStdString();
        }
        if (c.unwritable) {
            ASSERT_TRUE(QDir(updates).removeRecursively());
        }
        EXPECT_FALSE(QFileInfo(updates).isFile());
    }

    setNewsServer(local->base() + "/news");
    form->UpdateMaxBytes = 64 * 1024 * 1024;
    local->answers["/news/VL800UP.EXE"] = Answer{"200 OK", updater, {}, false, false};
    download();
    EXPECT_EQ(fake->dialogs->shown.size(), 1);  // the question only
    EXPECT_EQ(testsupport::FileBytes(updates), updater);
    EXPECT_EQ(form->dxfProgressBar1->Position(), form->dxfProgressBar1->Max());
    EXPECT_TRUE(form->BitBtn63->isVisibleTo(form->Panel36));
}

// The news files, which change together: the news file, the date of the news last shown and the
// news text.
struct NewsFilesOnDisk {
    QByteArray news, seen, text;
    friend bool operator==(const NewsFilesOnDisk &, const NewsFilesOnDisk &) = default;
};

// "Velmiro News" shows the news text only when it arrived whole: a text that fails to download,
// however it fails (an error page, no answer, cut off, over its size limit, its download process
// killed), leaves the news view closed and is told once, with its reason and what follows; the
// news file, the date of the news seen and the text stay as they were, so the news is still new
// and is fetched again at the next try, which takes all three together. Once the news file and
// the date seen were taken before the text, and its failure was silent: that news never came
// back.
TEST_F(AgainstLocalServer, AFailedNewsTextIsToldAndTheNewsIsFetchedAgain)
{
    form->BuildPage(pgHelp);
    const QByteArray newsFile =
        "[Web]\r\nNasa=https://www.nasa.gov/\r\n[Latest]\r\nVersion=1.00\r\nBuild=1\r\n[News]\r\nDay: "
        "=2\r\nMonth: =3\r\nYear: =2031\r\n";
    local->answers["/news/news2009.ini"] = Answer{"200 OK", newsFile, {}, false, false};
    const QByteArray text = "{\\rtf1\\ansi News of the day.\\par}";
    const auto onDisk = [this] {
        return NewsFilesOnDisk{testsupport::FileBytes(fake->file("news2009.ini")),
                               testsupport::FileBytes(fake->file("OLDNEWS9.INI")),
                               testsupport::FileBytes(fake->file("news2009.rtf"), "<missing>")};
    };
    const NewsFilesOnDisk before = onDisk();
    const QString address = local->base() + QStringLiteral("/news/news2009.rtf");
    const struct {
        const char *what;
        Answer answer;
        const char *why;
        bool killed = false;  // the download process is killed while the server keeps silent
    } failures[] = {
        {"missing (404)",
         {"404 Not Found", "<html>Not Found</html>", {}, false, false},
         "The server answered with the error 404 (Not Found)"},
        {"server error (500)",
         {"500 Internal Server Error", text, {}, false, false},
         "The server answered with the error 500 (Internal Server Error)"},
        {"no answer", {"200 OK", {}, {}, false, true}, "The server did not answer within 2 seconds"},
        {"cut off", {"200 OK", text, {}, true, false}, "The download was cut off"},
        {"empty", {"200 OK", "", {}, false, false}, "The server sent an empty file"},
        {"too large",
         {"200 OK", QByteArray(8 * 1024 * 1024, 'x'), {}, false, false},
         "The download is larger than the 4096 KB allowed"},
        {"download process killed",
         {"200 OK", {}, {}, false, true},
         "The download program was ended before it answered",
         true},
    };
    for (const auto &c : failures) {
        SCOPED_TRACE(c.what);
        local->answers["/news/news2009.rtf"] = c.answer;
        local->requested.clear();
        fake->dialogs->shown.clear();
        QTimer killer;
        if (c.killed) {
            form->DownloadTimeoutMs = 30000;
            QObject::connect(&killer, &QTimer::timeout, [this, &killer] {
                if (!local->requested.contains("/news/news2009.rtf"))
                    return;
                for (const qint64 pid : testsupport::DownloadProcessesOf(::getpid()))
                    ::kill(pid_t(pid), SIGKILL);
                killer.stop();
            });
            killer.start(20);
        }
        form->BitBtn7Click(nullptr);
        settle();
        killer.stop();
        form->DownloadTimeoutMs = 1500;
        EXPECT_FALSE(form->RichEdit1->isVisibleTo(form->HelpTabSheet));
        EXPECT_FALSE(form->RichEditButton->isVisibleTo(form->HelpTabSheet));
        ASSERT_EQ(fake->dialogs->shown.size(), 1);
        EXPECT_EQ(fake->dialogs->shown[0].kind, platform::MsgKind::Warning);
        EXPECT_EQ(fake->dialogs->shown[0].text,
                  QStringLiteral("Unable to download the news text: ") + address + QStringLiteral("\r") +
                      QLatin1String(c.why) +
                      QStringLiteral(".\r\rThe news stays unread: Velmiro fetches it again the next time it looks for "
                                     "news (at its next start), or when you press \"Velmiro News\" on the Help page."));
        EXPECT_TRUE(onDisk() == before);
        EXPECT_FALSE(QFile::exists(fake->file("news2009.rtf.download")));
        EXPECT_FALSE(QFile::exists(fake->file("news2009.download")));
    }
    // The next try fetches the same news again, and takes its three files together.
    local->answers["/news/news2009.rtf"] = Answer{"200 OK", text, {}, false, false};
    fake->dialogs->shown.clear();
    form->BitBtn7Click(nullptr);
    settle();
    EXPECT_TRUE(fake->dialogs->shown.isEmpty());
    EXPECT_TRUE(form->RichEdit1->isVisibleTo(form->HelpTabSheet));
    EXPECT_TRUE(form->RichEdit1->toPlainText().contains(QLatin1String("News of the day.")))
        << form->RichEdit1->toPlainText().toStdString();
    const NewsFilesOnDisk after = onDisk();
    EXPECT_TRUE(after.news.contains("Year: =2031"));
    base::IniFile seen = base::IniFile::parse(after.seen);
    EXPECT_EQ(seen.readInteger("Updates", "Day: ", 0), 2);
    EXPECT_EQ(seen.readInteger("Updates", "Month: ", 0), 3);
    EXPECT_EQ(seen.readInteger("Updates", "Year: ", 0), 2031);
    EXPECT_EQ(after.text, text);
    // Seen now: the next try says when the news was, fetches the text again and shows it; a text
    // that fails then is said in the same box.
    fake->dialogs->shown.clear();
    form->BitBtn7Click(nullptr);
    settle();
    ASSERT_EQ(fake->dialogs->shown.size(), 1);
    EXPECT_EQ(fake->dialogs->shown[0].text, QLatin1String("Last news update: 2 March 2031"));
    local->answers["/news/news2009.rtf"] = Answer{"500 Internal Server Error", text, {}, false, false};
    fake->dialogs->shown.clear();
    form->BitBtn7Click(nullptr);
    settle();
    ASSERT_EQ(fake->dialogs->shown.size(), 1);
    EXPECT_EQ(fake->dialogs->shown[0].text,
              QStringLiteral("Last news update: 2 March 2031\r\rUnable to download the news text: ") + address +
                  QStringLiteral("\rThe server answered with the error 500 (Internal Server Error).\r\rPress \"Velmiro "
                                 "News\" on the Help page to fetch it again."));
    EXPECT_TRUE(onDisk() == after);
}

// The internet task's run with new news whose text fails: no box (nobody asked for the run), the
// Help page says why and that the news is fetched again, the news files stay as they were; the
// next run fetches the news again and takes it.
TEST_F(AgainstLocalServer, ABackgroundRunWhoseNewsTextFailsFetchesTheNewsAgainNextTime)
{
    form->SynchroniseClock = false;
    form->RssFeedLoaded = true;
    form->BuildPage(pgHelp);
    local->answers["/news/news2009.ini"] =
        Answer{"200 OK",
               "[Web]\r\nNasa=https://www.nasa.gov/\r\n[Latest]\r\nVersion=1.00\r\nBuild=1\r\n[News]\r\nDay: "
               "=2\r\nMonth: =3\r\nYear: =2031\r\n",
               {},
               false,
               false};
    local->answers["/news/news2009.rtf"] = Answer{"500 Internal Server Error", "oops", {}, false, false};
    const QByteArray news = testsupport::FileBytes(fake->file("news2009.ini"));
    const QByteArray seen = testsupport::FileBytes(fake->file("OLDNEWS9.INI"));
    const auto run = [this](int minute) {
        form->InternetReached = 0;
        form->InternetTaskCount = 0;
        form->RunInternetTask(12, minute, 45);
        form->RunInternetTask(12, minute + 1, 45);
        QElapsedTimer waited;
        waited.start();
        while (form->InternetTaskRunning() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_FALSE(form->InternetTaskRunning());
    };
    fake->dialogs->shown.clear();
    testsupport::LogLines log;
    run(0);
    for (const auto &m : fake->dialogs->shown)
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(
        form->Help526->Caption(),
        QLatin1String(">> The news text could not be downloaded (The server answered with the error 500 (Internal "
                      "Server Error)): Velmiro fetches it again at its next start. <<"));
    EXPECT_EQ(log.lines().filter(QLatin1String("news text")).size(), 1);
    EXPECT_EQ(testsupport::FileBytes(fake->file("news2009.ini")), news);
    EXPECT_EQ(testsupport::FileBytes(fake->file("OLDNEWS9.INI")), seen);
    EXPECT_FALSE(form->RichEdit1->isVisibleTo(form->HelpTabSheet));

    local->answers["/news/news2009.rtf"] = Answer{"200 OK", "{\\rtf1 News.}", {}, false, false};
    local->requested.clear();
    run(10);
    EXPECT_TRUE(local->requested.contains("/news/news2009.rtf"));
    EXPECT_TRUE(testsupport::FileBytes(fake->file("news2009.ini")).contains("Year: =2031"));
    EXPECT_TRUE(testsupport::FileBytes(fake->file("OLDNEWS9.INI")).contains("Year: =2031"));
    EXPECT_EQ(testsupport::FileBytes(fake->file("news2009.rtf")), "{\\rtf1 News.}");
    EXPECT_TRUE(form->RichEdit1->isVisibleTo(form->HelpTabSheet));
}

// A server that answers with an empty file empties no file of the program's: not the rates, the
// news file, the news text, the update or the feed. Each download fails, as one cut off does,
// and says so where that download's failures are told. Once the rates' file and the news text
// were emptied, silently.
TEST_F(AgainstLocalServer, AnEmptyAnswerEmptiesNoFile)
{
    form->BuildPage(pgHelp);
    form->BuildPage(pgRSS);
    const QByteArray empty;
    testsupport::WriteFileBytes(fake->file("EURO.WML"), rateFile("1.5"));
    testsupport::WriteFileBytes(fake->file("news2009.rtf"), "{\\rtf1 Old news.}");
    ASSERT_TRUE(QDir().mkpath(fake->file("Updates")));
    testsupport::WriteFileBytes(fake->file("Updates/VL800UP.EXE"), "the update fetched before");
    for (const char *path : {"/stats/eurofxref/eurofxref-daily.xml", "/news/news2009.ini", "/news/news2009.rtf",
                             "/news/VL800UP.EXE", "/feed"})
        local->answers[path] = Answer{"200 OK", empty, {}, false, false};
    const QStringList files = {"EURO.WML",     "EURORATE2.INI", "news2009.ini",
                               "OLDNEWS9.INI", "news2009.rtf",  "Updates/VL800UP.EXE"};
    std::map<QString, QByteArray> before;
    for (const QString &file : files)
        before[file] = testsupport::FileBytes(fake->file(file), "<missing>");
    const QString said = QStringLiteral("The server sent an empty file");
    const struct {
        const char *what;
        std::function<void()> act;
        const char *told;  // the box's first words; empty: the log's
        const char *logged;
    } downloads[] = {
        {"the rates", [this] { form->DownloadEuroRates(); }, "", "euro rates not downloaded"},
        {"the news file", [this] { form->BitBtn7Click(nullptr); }, "Unable to download news file: ", ""},
        {"the feed",
         [this] {
             testsupport::WriteFileBytes(fake->file("Data/BLOGS.TXT"),
                                         "Local\r\nNews\r\n" + local->base().toLatin1() + "/feed\r\n----\r\n");
             form->BitBtn18Click(nullptr);
         },
         kNoConnection, "RSS feed"},
        {"the update", [this] { downloadUpdate(); }, "Unable to download the update: ", ""},
        {"the news text",
         [this] {
             local->answers["/news/news2009.ini"] =
                 Answer{"200 OK",
                        "[Web]\r\n[Latest]\r\nVersion=1.00\r\nBuild=1\r\n[News]\r\nDay: =2\r\nMonth: =3\r\nYear: "
                        "=2031\r\n",
                        {},
                        false,
                        false};
             form->BitBtn7Click(nullptr);
         },
         "Unable to download the news text: ", ""},
    };
    for (const auto &d : downloads) {
        SCOPED_TRACE(d.what);
        fake->dialogs->shown.clear();
        testsupport::LogLines log;
        d.act();
        settle();
        QStringList told;
        for (const auto &m : fake->dialogs->shown)
            if (m.kind == platform::MsgKind::Warning)
                told << m.text;
        if (d.told[0]) {
            ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
            EXPECT_TRUE(told.first().startsWith(QLatin1String(d.told))) << told.first().toStdString();
        }
        if (d.logged[0]) {
            const QStringList lines = log.lines().filter(QLatin1String(d.logged));
            ASSERT_EQ(lines.size(), 1) << log.lines().join(" | ").toStdString();
            EXPECT_TRUE(lines.first().contains(said)) << lines.first().toStdString();
        } else {
            EXPECT_TRUE(told.first().contains(said)) << told.first().toStdString();
        }
        for (const QString &file : files)
            EXPECT_EQ(testsupport::FileBytes(fake->file(file), "<missing>"), before[file]) << file.toStdString();
    }
}

// The internet task runs without being asked: when its downloads fail, for whatever reason and
// whether a news server is set or not, no message box takes the user's next click; the RSS
// page keeps the feed's address, the log says what happened to the feed and the Help page's
// line what happened to the news.
TEST_F(AgainstLocalServer, ABackgroundRunWhoseDownloadsFailShowsNoBox)
{
    form->SynchroniseClock = false;
    form->BuildPage(pgHelp);
    const struct {
        const char *what;
        QByteArray feed;  // the feed's address
        bool newsServer;
        const char *logged;
    } runs[] = {
        {"feed missing, no news server", local->base().toLatin1() + "/feed", false,
         "The server answered with the error 404 (Not Found)"},
        {"feed silent, no news server", local->base().toLatin1() + "/silent", false,
         "The server did not answer within 2 seconds"},
        {"nothing listening, no news server", "http://127.0.0.1:1/feed", false, ""},
        {"news server missing", local->base().toLatin1() + "/feed", true, ""},
    };
    local->answers["/silent"] = Answer{"200 OK", {}, {}, false, true};
    int minute = 0;
    for (const auto &r : runs) {
        testsupport::WriteFileBytes(fake->file("Data/BLOGS.TXT"), "Local\r\nNews\r\n" + r.feed + "\r\n----\r\n");
        base::IniFile settings;
        ASSERT_TRUE(settings.loadForUpdate(fake->file("VL2006.INI")));
        settings.writeString("Internet", "News Server: ", r.newsServer ? local->base() + "/missing" : QString());
        ASSERT_TRUE(settings.save(fake->file("VL2006.INI")));
        form->RssFeedLoaded = false;
        form->InternetReached = 0;
        form->InternetTaskCount = 0;
        fake->dialogs->shown.clear();
        testsupport::LogLines log;
        // The first second 45 after the start passes; the second runs the task.
        form->RunInternetTask(12, minute++, 45);
        form->RunInternetTask(12, minute++, 45);
        QElapsedTimer waited;
        waited.start();
        while (form->InternetTaskRunning() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_FALSE(form->InternetTaskRunning()) << r.what;
        for (const auto &m : fake->dialogs->shown)
            ADD_FAILURE() << r.what << ": " << m.text.toStdString();
        if (r.newsServer) {
            EXPECT_TRUE(form->Help526->Caption().contains(QLatin1String("Firewall blocking Internet access")))
                << r.what;
        } else {
            ASSERT_NE(form->dxfLabel19, nullptr);
            EXPECT_EQ(form->dxfLabel19->Caption(), QString::fromLatin1(r.feed)) << r.what;
            const QString line = log.lines().filter(QLatin1String("RSS feed")).value(0);
            EXPECT_TRUE(line.startsWith(QStringLiteral("velmiro: RSS feed ") + QString::fromLatin1(r.feed) +
                                        QStringLiteral(" not read: ")))
                << r.what << ": " << line.toStdString();
            EXPECT_TRUE(line.contains(QLatin1String(r.logged))) << r.what << ": " << line.toStdString();
            EXPECT_FALSE(form->RssFeedLoaded) << r.what;
        }
    }
    // Asked for, the same failure is said.
    form->BitBtn18Click(nullptr);
    settle();
    ASSERT_EQ(fake->dialogs->shown.size(), 1);
    EXPECT_EQ(fake->dialogs->shown[0].text, QLatin1String(kNoConnection));
}

// Exit, answered Yes while a run of the internet task waits for its downloads, ends the program
// at once, and every download with it. The exit question's box runs an event loop of its own;
// inside it the news arrives and the run goes on to the rates and the feed, whose server never
// answers. Once the rates' and the feed's downloads each waited in an event loop of their own,
// above the box's: the answer could not return until they had timed out, one after the other.
TEST_F(AgainstLocalServer, ExitAnsweredWhileARunsDownloadsWaitEndsAtOnce)
{
    qunsetenv("VELMIRO_UNATTENDED");
    form->SynchroniseClock = false;
    // Without a notification area, closing the window asks whether to exit.
    form->TrayAvailable = false;
    form->DownloadTimeoutMs = 5000;
    const QByteArray rates = "/stats/eurofxref/eurofxref-daily.xml";
    local->answers["/news/news2009.ini"] =
        Answer{"200 OK",
               "[Web]\r\n[Latest]\r\nVersion=1.00\r\nBuild=1\r\n[News]\r\nDay: =1\r\nMonth: =1\r\nYear: =2000\r\n",
               {},
               false,
               false};
    local->answers[rates] = Answer{"200 OK", {}, {}, false, true};
    local->answers["/feed"] = Answer{"200 OK", {}, {}, false, true};
    testsupport::WriteFileBytes(fake->file("Data/BLOGS.TXT"),
                                "Local\r\nNews\r\n" + local->base().toLatin1() + "/feed\r\n----\r\n");
    // The boxes as the program shows them, each in an event loop of its own.
    form->Platform().dialogs = platform::makeRealDialogs();
    fake->dialogs = nullptr;
    QElapsedTimer sinceYes;
    qint64 exitedAfterMs = -1;
    QList<qint64> downloads;
    // The program's end, as the real one begins: every download ended.
    form->Platform().exitProcess = [&](int) {
        exitedAfterMs = sinceYes.elapsed();
        downloads = testsupport::DownloadProcessesOf(::getpid());
        platform::EndDownloadPrograms();
    };
    // While the question waits for its answer, the tick's run starts; once the news is in and
    // the rates are asked for, the user answers Yes.
    bool runStarted = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || sinceYes.isValid())
            return;
        if (!runStarted) {
            runStarted = true;
            form->InternetReached = 0;
            form->InternetTaskCount = 0;
            form->RunInternetTask(12, 0, 45);
            form->RunInternetTask(12, 1, 45);
        } else if (local->requested.contains(rates)) {
            sinceYes.start();
            box->button(QMessageBox::Yes)->click();
        }
    });
    user.start(10);
    bool close = true;
    form->FormClose(form.get(), close);
    user.stop();
    ASSERT_TRUE(sinceYes.isValid()) << "the question was not answered";
    ASSERT_GE(exitedAfterMs, 0) << "the program did not end";
    EXPECT_LT(exitedAfterMs, 1000);
    EXPECT_FALSE(downloads.isEmpty()) << "no download was running at the end";
    for (const qint64 pid : downloads)
        EXPECT_TRUE(testsupport::waitFor([pid] { return testsupport::ProcessEnded(pid); }, 1000))
            << "the download " << pid << " lives on";
}

}  // namespace
