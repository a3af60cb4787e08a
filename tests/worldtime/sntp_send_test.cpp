// The SNTP client against a time server on 127.0.0.1: valid replies and their offsets, the
// replies it must refuse, the correction limit and a refused clock setting, replies from anyone
// but the queried server's answer to this very request, and answers that come from the event
// loop, never for a query dropped.
#include "support/fake_platform.h"
#include "support/fake_sntp_server.h"
#include "support/qt_app.h"
#include "worldtime/sntp_send.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using testsupport::FakeSntpServer;
using testsupport::ReplyFrom;
using testsupport::ScriptedReply;
using testsupport::ServerReply;

namespace {

// 1 March 2009 12:00:00 UTC, the fake clock's time: NTP second 3444897600 (Unix 1235908800 plus
// the 2208988800 seconds from 1900 to 1970), day 39873.5 of the date-time scale.
constexpr std::uint32_t kNoonNtp = 3444897600u;
constexpr double kNoonDay = 39873.5;

// A query and its answer, which comes from the event loop once the call has returned.
bool Query(TSNTPSend &c)
{
    std::optional<bool> valid;
    c.QueryTime([&valid](bool v) { valid = v; });
    EXPECT_FALSE(valid.has_value());
    EXPECT_TRUE(testsupport::waitFor([&valid] { return valid.has_value(); }, 10000));
    return valid.value_or(false);
}

bool QuerySet(TSNTPSend &c, bool &clockSet)
{
    std::optional<bool> valid;
    c.QuerySetTime([&](bool v, bool set) {
        valid = v;
        clockSet = set;
    });
    EXPECT_FALSE(valid.has_value());
    EXPECT_TRUE(testsupport::waitFor([&valid] { return valid.has_value(); }, 10000));
    return valid.value_or(false);
}

class SntpClientTest : public ::testing::Test {
protected:
    SntpClientTest()
    {
        testsupport::ensureQtApp();
        fake.clock->current = QDateTime(QDate(2009, 3, 1), QTime(12, 0), Qt::UTC);
    }
    // A client pointed at the server, waiting at most timeoutMs.
    TSNTPSend &client(const FakeSntpServer &server, int timeoutMs = 2000)
    {
        sntp = std::make_unique<TSNTPSend>(*fake.clock, *fake.udp);
        sntp->TargetHost = QStringLiteral("127.0.0.1");
        sntp->TargetPort = server.port();
        sntp->Timeout = timeoutMs;
        return *sntp;
    }

    testsupport::FakePlatform fake{false};
    std::unique_ptr<TSNTPSend> sntp;
};

// A server whose clock is `ahead` seconds in front of the fake clock, answering at once.
FakeSntpServer::Script Ahead(std::uint32_t ahead)
{
    return [ahead](const QByteArray &request) {
        return std::vector<ScriptedReply>{{ServerReply(request, kNoonNtp + ahead)}};
    };
}

// A reply changed by f before it is sent.
FakeSntpServer::Script Altered(std::function<void(QByteArray &)> f)
{
    return [f](const QByteArray &request) {
        QByteArray r = ServerReply(request, kNoonNtp + 30);
        f(r);
        return std::vector<ScriptedReply>{{r}};
    };
}

}  // namespace

TEST_F(SntpClientTest, ReadsTheServerTimeAndNeverSetsTheClock)
{
    FakeSntpServer server(Ahead(3 * 3600));
    TSNTPSend &c = client(server);
    ASSERT_TRUE(Query(c));
    // The request: 48 bytes, version 3 client, the fake clock's noon as its transmit time.
    const QByteArray request = server.lastRequest();
    ASSERT_EQ(request.size(), 48);
    EXPECT_EQ(static_cast<std::uint8_t>(request[0]), 27);
    EXPECT_EQ(testsupport::GetBigEndian32(request, 40), kNoonNtp);
    EXPECT_EQ(testsupport::GetBigEndian32(request, 24), 0u);
    // T1 = T4 (the fake clock stands still), T2 = T3 = T1 + 3 h.
    EXPECT_NEAR(c.Offset, 10800.0, 1e-3);
    EXPECT_NEAR(c.Delay, 0.0, 1e-3);
    EXPECT_NEAR((c.ServerTime - kNoonDay) * 86400, 10800.0, 1e-3);
    EXPECT_EQ(c.LeapIndicator, 0);
    EXPECT_EQ(c.VersionNumber, 3);
    EXPECT_EQ(c.ReplyMode, 4);
    EXPECT_TRUE(fake.clock->setRequests.isEmpty());
}

TEST_F(SntpClientTest, CorrectionLimit)
{
    struct Case {
        const char *what;
        std::uint32_t ahead;
        double limit;
        bool allowed;  // whether the system lets the clock be set
        bool expectSet;
        bool expectAsked;
        const char *reason;  // why the clock was left alone
    };
    const Case cases[] = {
        {"3 hours over the default 2 hours", 3 * 3600, 7200.0, true, false, false,
         "Correction of 10800.00 s over the limit of 7200 s"},
        {"70 minutes within the default", 70 * 60, 7200.0, true, true, true, ""},
        {"61 minutes over the automatic mode's hour", 61 * 60, 3600.0, true, false, false,
         "Correction of 3660.00 s over the limit of 3600 s"},
        {"within the limit but refused by the system", 60, 7200.0, false, false, true,
         "The system refused to set the clock: Operation not permitted"},
    };
    for (const Case &k : cases) {
        FakeSntpServer server(Ahead(k.ahead));
        TSNTPSend &c = client(server);
        c.MaxCorrection = k.limit;
        fake.clock->allowSet = k.allowed;
        fake.clock->setRequests.clear();
        bool set = true;
        EXPECT_TRUE(QuerySet(c, set)) << k.what;
        EXPECT_EQ(set, k.expectSet) << k.what;
        EXPECT_EQ(c.LastError, QLatin1String(k.reason)) << k.what;
        ASSERT_EQ(fake.clock->setRequests.size(), k.expectAsked ? 1 : 0) << k.what;
        if (k.expectAsked) {
            EXPECT_EQ(fake.clock->setRequests[0], QDateTime(QDate(2009, 3, 1), QTime(12, 0), Qt::UTC).addSecs(k.ahead))
                << k.what;
        }
    }
}

TEST_F(SntpClientTest, RefusedReplies)
{
    struct Case {
        const char *what;
        FakeSntpServer::Script script;
        const char *reason;
    };
    const Case cases[] = {
        {"leap indicator 3", Altered([](QByteArray &r) { r[0] = static_cast<char>(0xDC); }),
         "Reply refused: server clock not synchronised (leap indicator 3)"},
        {"stratum 0", Altered([](QByteArray &r) { r[1] = 0; }), "Reply refused: kiss-o'-death  (stratum 0)"},
        {"stratum 16", Altered([](QByteArray &r) { r[1] = 16; }),
         "Reply refused: server clock not synchronised (stratum 16)"},
        {"mode 3", Altered([](QByteArray &r) { r[0] = static_cast<char>(0x1B); }),
         "Reply refused: not a server reply (mode 3)"},
        {"47 bytes", Altered([](QByteArray &r) { r.chop(1); }), "Reply refused: reply too short (47 bytes)"},
        {"no transmit time", Altered([](QByteArray &r) { r.replace(40, 4, QByteArray(4, '\0')); }),
         "Reply refused: reply without the server's time (transmit timestamp 0)"},
        {"a spoofed origin only", Altered([](QByteArray &r) { testsupport::PutBigEndian32(r, 24, 12345); }),
         "Reply refused: reply not to our request (origin timestamp mismatch)"},
        {"no answer at all", [](const QByteArray &) { return std::vector<ScriptedReply>{}; },
         "Server or connection error! No reply within 0.3 s"},
    };
    for (const Case &k : cases) {
        FakeSntpServer server(k.script);
        TSNTPSend &c = client(server, 300);
        fake.clock->allowSet = true;
        bool set = true;
        EXPECT_FALSE(QuerySet(c, set)) << k.what;
        EXPECT_FALSE(set) << k.what;
        EXPECT_EQ(c.LastError, QLatin1String(k.reason)) << k.what;
        EXPECT_TRUE(fake.clock->setRequests.isEmpty()) << k.what;
    }
}

TEST_F(SntpClientTest, AKissOfDeathStopsTheRequestsForThePauseItAsks)
{
    struct Case {
        const char *code;
        std::int8_t poll;
        int pauseSeconds;  // at least an hour, or the poll interval when longer
    };
    const Case cases[] = {{"RATE", 4, 3600}, {"DENY", 6, 3600}, {"RSTR", 13, 8192}};
    for (const Case &k : cases) {
        const QByteArray code(k.code);
        const std::int8_t poll = k.poll;
        FakeSntpServer server([code, poll](const QByteArray &request) {
            QByteArray r = ServerReply(request, 0);
            r[0] = static_cast<char>(0xDC);  // leap indicator 3, version 3, mode 4
            r[1] = 0;
            r[2] = static_cast<char>(poll);
            r.replace(12, 4, code);
            return std::vector<ScriptedReply>{{r}};
        });
        fake.clock->current = QDateTime(QDate(2009, 3, 1), QTime(12, 0), Qt::UTC);
        TSNTPSend &c = client(server);
        EXPECT_FALSE(Query(c)) << k.code;
        const QString until =
            fake.clock->current.addSecs(k.pauseSeconds).toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
        EXPECT_EQ(c.LastError,
                  QStringLiteral("Kiss-o'-death %1: no requests until %2").arg(QLatin1String(k.code), until));
        EXPECT_EQ(server.requests(), 1);
        // Polling on (every 15 seconds, say) sends nothing until the pause is over.
        for (int waited = 15; waited < k.pauseSeconds; waited += 15) {
            fake.clock->advance(15000);
            bool set = true;
            EXPECT_FALSE(QuerySet(c, set)) << k.code << " after " << waited << " s";
            EXPECT_TRUE(c.HeldOff);
        }
        EXPECT_EQ(c.LastError,
                  QStringLiteral("No request sent: kiss-o'-death %1 until %2").arg(QLatin1String(k.code), until));
        EXPECT_EQ(server.requests(), 1) << k.code;
        fake.clock->advance(15000);
        EXPECT_FALSE(Query(c));
        EXPECT_FALSE(c.HeldOff);
        EXPECT_EQ(server.requests(), 2) << k.code;
        EXPECT_TRUE(fake.clock->setRequests.isEmpty());
    }
}

TEST_F(SntpClientTest, AnotherKissCodeIsRefusedWithoutAPause)
{
    FakeSntpServer server(Altered([](QByteArray &r) {
        r[1] = 0;
        r.replace(12, 4, "INIT");
    }));
    TSNTPSend &c = client(server);
    EXPECT_FALSE(Query(c));
    EXPECT_EQ(c.LastError, QLatin1String("Reply refused: kiss-o'-death INIT (stratum 0)"));
    EXPECT_FALSE(Query(c));
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(SntpClientTest, RepliesAfterTheEraWrapOf2036)
{
    // The NTP seconds word starts again from 0 at 7 February 2036 06:28:16 UTC.
    struct Case {
        const char *what;
        QDateTime pc;
        int ahead;
    };
    const Case cases[] = {
        {"2037, a server 30 s ahead", QDateTime(QDate(2037, 3, 1), QTime(12, 0), Qt::UTC), 30},
        {"across the wrap", QDateTime(QDate(2036, 2, 7), QTime(6, 28, 0), Qt::UTC), 30},
        {"a server ten years ahead", QDateTime(QDate(2036, 6, 1), QTime(0, 0), Qt::UTC), 10 * 365 * 86400},
    };
    for (const Case &k : cases) {
        fake.clock->current = k.pc;
        const int ahead = k.ahead;
        FakeSntpServer server([ahead](const QByteArray &request) {
            return std::vector<ScriptedReply>{
                {ServerReply(request, testsupport::GetBigEndian32(request, 40) + std::uint32_t(ahead))}};
        });
        TSNTPSend &c = client(server);
        c.MaxCorrection = 1e9;
        fake.clock->allowSet = true;
        fake.clock->setRequests.clear();
        bool set = false;
        ASSERT_TRUE(QuerySet(c, set)) << k.what << ": " << c.LastError.toStdString();
        EXPECT_NEAR(c.Offset, ahead, 1e-3) << k.what;
        ASSERT_EQ(fake.clock->setRequests.size(), 1) << k.what;
        EXPECT_EQ(fake.clock->setRequests[0], k.pc.addSecs(ahead)) << k.what;
    }
}

TEST_F(SntpClientTest, AnAuthenticatorAfterTheHeaderIsIgnored)
{
    FakeSntpServer server(Altered([](QByteArray &r) { r.append(QByteArray(20, '\x7f')); }));
    TSNTPSend &c = client(server);
    ASSERT_TRUE(Query(c));
    EXPECT_EQ(c.Buffer.size(), 68);
    EXPECT_NEAR(c.Offset, 30.0, 1e-3);
}

TEST_F(SntpClientTest, OnlyTheServersAnswerToThisRequestCounts)
{
    // Each forgery arrives first and claims the server is 2 hours ahead; the real answer then
    // says 30 seconds. Passing over the forgery keeps the real answer.
    auto forgedThenReal = [](ReplyFrom from, bool staleOriginate) {
        return [from, staleOriginate](const QByteArray &request) {
            QByteArray forged = ServerReply(request, kNoonNtp + 7200);
            if (staleOriginate)
                testsupport::PutBigEndian32(forged, 24, kNoonNtp - 60);  // an answer to a request of a minute ago
            return std::vector<ScriptedReply>{{forged, from}, {ServerReply(request, kNoonNtp + 30)}};
        };
    };
    struct Case {
        const char *what;
        FakeSntpServer::Script script;
    };
    const Case cases[] = {
        {"from another port", forgedThenReal(ReplyFrom::OtherPort, false)},
        {"from another address", forgedThenReal(ReplyFrom::OtherAddress, false)},
        {"answering an earlier request", forgedThenReal(ReplyFrom::Server, true)},
    };
    for (const Case &k : cases) {
        FakeSntpServer server(k.script);
        TSNTPSend &c = client(server);
        ASSERT_TRUE(Query(c)) << k.what;
        EXPECT_NEAR(c.Offset, 30.0, 1e-3) << k.what;
    }
}

TEST_F(SntpClientTest, AForgeryAloneIsNoAnswer)
{
    FakeSntpServer server([](const QByteArray &request) {
        QByteArray stale = ServerReply(request, kNoonNtp + 7200);
        testsupport::PutBigEndian32(stale, 28, 12345);
        return std::vector<ScriptedReply>{{ServerReply(request, kNoonNtp + 7200), ReplyFrom::OtherPort}, {stale}};
    });
    TSNTPSend &c = client(server, 300);
    fake.clock->allowSet = true;
    bool set = true;
    EXPECT_FALSE(QuerySet(c, set));
    EXPECT_FALSE(set);
    EXPECT_TRUE(fake.clock->setRequests.isEmpty());
}

TEST_F(SntpClientTest, ALateAnswerToTheLastQueryIsNotTakenForTheNext)
{
    // The first request goes unanswered; the second is answered with the first's reply.
    QByteArray first;
    FakeSntpServer server([&first](const QByteArray &request) {
        if (first.isEmpty()) {
            first = request;
            return std::vector<ScriptedReply>{};
        }
        return std::vector<ScriptedReply>{{ServerReply(first, kNoonNtp + 7200)}};
    });
    TSNTPSend &c = client(server, 300);
    EXPECT_FALSE(Query(c));
    fake.clock->advance(1000);
    EXPECT_FALSE(Query(c));
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(SntpClientTest, NoServerAndNoNetwork)
{
    {
        // Nobody listens on the port any more.
        quint16 closed = 0;
        {
            FakeSntpServer gone(Ahead(0));
            closed = gone.port();
        }
        sntp = std::make_unique<TSNTPSend>(*fake.clock, *fake.udp);
        sntp->TargetPort = closed;
        sntp->Timeout = 200;
        EXPECT_FALSE(Query(*sntp));
    }
    // A name out on the internet is never looked up in a test.
    sntp->TargetHost = QStringLiteral("pool.ntp.org");
    EXPECT_FALSE(Query(*sntp));
    EXPECT_EQ(fake.udp->hosts.last(), QStringLiteral("pool.ntp.org"));
}

// A query waits in the background: the call returns at once and the event loop runs until the
// answer comes.
TEST_F(SntpClientTest, AQueryWaitsInTheBackground)
{
    FakeSntpServer server([](const QByteArray &) { return std::vector<ScriptedReply>{}; });
    TSNTPSend &c = client(server, 600);
    std::optional<bool> valid;
    QElapsedTimer asked;
    asked.start();
    c.QueryTime([&valid](bool v) { valid = v; });
    EXPECT_LT(asked.elapsed(), 300);
    EXPECT_TRUE(c.Waiting());
    bool fired = false, waitingThen = false;
    QTimer::singleShot(10, [&] {
        fired = true;
        waitingThen = c.Waiting() && !valid;
    });
    ASSERT_TRUE(testsupport::waitFor([&valid] { return valid.has_value(); }));
    EXPECT_TRUE(fired);
    EXPECT_TRUE(waitingThen);
    EXPECT_FALSE(*valid);
    EXPECT_FALSE(c.Waiting());
    EXPECT_EQ(c.LastError, QLatin1String("Server or connection error! No reply within 0.6 s"));
}

// A query dropped (cancelled, the client gone, another query asked) never answers, even when
// its reply arrives.
TEST_F(SntpClientTest, ADroppedQueryNeverAnswers)
{
    struct Case {
        const char *what;
        std::function<void(std::unique_ptr<TSNTPSend> &, bool &secondAnswered)> drop;
    };
    const Case cases[] = {
        {"cancelled", [](std::unique_ptr<TSNTPSend> &c, bool &) { c->Cancel(); }},
        {"the client gone", [](std::unique_ptr<TSNTPSend> &c, bool &) { c.reset(); }},
        {"another query asked",
         [](std::unique_ptr<TSNTPSend> &c, bool &second) { c->QueryTime([&second](bool v) { second = v; }); }},
    };
    for (const Case &k : cases) {
        // The server answers a moment after the request, while the query waits.
        FakeSntpServer server([](const QByteArray &request) {
            QThread::msleep(50);
            return std::vector<ScriptedReply>{{ServerReply(request, kNoonNtp + 30)}};
        });
        bool answered = false, secondAnswered = false;
        fake.clock->allowSet = true;
        client(server, 1000).QuerySetTime([&answered](bool, bool) { answered = true; });
        k.drop(sntp, secondAnswered);
        testsupport::waitFor([&] { return secondAnswered; }, 400);
        EXPECT_FALSE(answered) << k.what;
        EXPECT_EQ(secondAnswered, k.what == std::string("another query asked")) << k.what;
        // The clock is set from a reply to a query that sets it, and to no other.
        EXPECT_TRUE(fake.clock->setRequests.isEmpty()) << k.what;
    }
}

// The system may take its time to set the clock (the desktop asks the user for a password): the
// query waits for its answer and tells it, however late. A query dropped meanwhile takes none,
// nor does its refusal land on the query asked after it; a client gone by then takes nothing.
TEST_F(SntpClientTest, TheSystemsLateAnswerToASettingBelongsToItsQueryOnly)
{
    FakeSntpServer server(Ahead(30));
    fake.clock->late = true;
    TSNTPSend &c = client(server);
    bool set = false;
    std::optional<bool> valid;
    c.QuerySetTime([&](bool v, bool s) {
        valid = v;
        set = s;
    });
    ASSERT_TRUE(testsupport::waitFor([this] { return fake.clock->waiting() == 1; }, 10000));
    EXPECT_TRUE(c.Waiting());
    EXPECT_FALSE(valid.has_value());
    fake.clock->allowSet = true;
    fake.clock->answerAll();
    ASSERT_TRUE(testsupport::waitFor([&valid] { return valid.has_value(); }, 10000));
    EXPECT_TRUE(*valid);
    EXPECT_TRUE(set);

    // Refused, after another query was asked and answered.
    fake.clock->allowSet = false;
    bool answered = false;
    c.QuerySetTime([&answered](bool, bool) { answered = true; });
    ASSERT_TRUE(testsupport::waitFor([this] { return fake.clock->waiting() == 1; }, 10000));
    std::optional<bool> second;
    c.QueryTime([&second](bool v) { second = v; });
    ASSERT_TRUE(testsupport::waitFor([&second] { return second.has_value(); }, 10000));
    fake.clock->answerAll();
    EXPECT_FALSE(testsupport::waitFor([&answered] { return answered; }, 200));
    EXPECT_TRUE(*second);
    EXPECT_EQ(c.LastError, QString());

    // The client gone before the answer.
    c.QuerySetTime([&answered](bool, bool) { answered = true; });
    ASSERT_TRUE(testsupport::waitFor([this] { return fake.clock->waiting() == 1; }, 10000));
    sntp.reset();
    fake.clock->answerAll();
    EXPECT_FALSE(testsupport::waitFor([&answered] { return answered; }, 200));
}
