// The SNTP client against a time server on 127.0.0.1: valid replies and their offsets, the
// replies it must refuse, the correction limit and a refused clock setting, and replies from
// anyone but the queried server's answer to this very request.
#include "support/fake_platform.h"
#include "support/fake_sntp_server.h"
#include "support/qt_app.h"
#include "worldtime/sntp_send.h"

#include <gtest/gtest.h>

using testsupport::FakeSntpServer;
using testsupport::ReplyFrom;
using testsupport::ScriptedReply;
using testsupport::ServerReply;

namespace {

// 1 March 2009 12:00:00 UTC, the fake clock's time: NTP second 3444897600 (Unix 1235908800 plus
// the 2208988800 seconds from 1900 to 1970), day 39873.5 of the date-time scale.
constexpr std::uint32_t kNoonNtp = 3444897600u;
constexpr double kNoonDay = 39873.5;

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
    ASSERT_TRUE(c.QueryTime());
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
    };
    const Case cases[] = {
        {"3 hours over the default 2 hours", 3 * 3600, 7200.0, true, false, false},
        {"70 minutes within the default", 70 * 60, 7200.0, true, true, true},
        {"61 minutes over the automatic mode's hour", 61 * 60, 3600.0, true, false, false},
        {"within the limit but refused by the system", 60, 7200.0, false, false, true},
    };
    for (const Case &k : cases) {
        FakeSntpServer server(Ahead(k.ahead));
        TSNTPSend &c = client(server);
        c.MaxCorrection = k.limit;
        fake.clock->allowSet = k.allowed;
        fake.clock->setRequests.clear();
        bool set = true;
        EXPECT_TRUE(c.QuerySetTime(set)) << k.what;
        EXPECT_EQ(set, k.expectSet) << k.what;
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
    };
    const Case cases[] = {
        {"leap indicator 3", Altered([](QByteArray &r) { r[0] = static_cast<char>(0xDC); })},
        {"stratum 0", Altered([](QByteArray &r) { r[1] = 0; })},
        {"stratum 16", Altered([](QByteArray &r) { r[1] = 16; })},
        {"47 bytes", Altered([](QByteArray &r) { r.chop(1); })},
        {"no transmit time", Altered([](QByteArray &r) { r.replace(40, 4, QByteArray(4, '\0')); })},
    };
    for (const Case &k : cases) {
        FakeSntpServer server(k.script);
        TSNTPSend &c = client(server);
        fake.clock->allowSet = true;
        bool set = true;
        EXPECT_FALSE(c.QuerySetTime(set)) << k.what;
        EXPECT_FALSE(set) << k.what;
        EXPECT_TRUE(fake.clock->setRequests.isEmpty()) << k.what;
    }
}

TEST_F(SntpClientTest, AnAuthenticatorAfterTheHeaderIsIgnored)
{
    FakeSntpServer server(Altered([](QByteArray &r) { r.append(QByteArray(20, '\x7f')); }));
    TSNTPSend &c = client(server);
    ASSERT_TRUE(c.QueryTime());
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
        ASSERT_TRUE(c.QueryTime()) << k.what;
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
    EXPECT_FALSE(c.QuerySetTime(set));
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
    EXPECT_FALSE(c.QueryTime());
    fake.clock->advance(1000);
    EXPECT_FALSE(c.QueryTime());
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
        EXPECT_FALSE(sntp->QueryTime());
    }
    // A name out on the internet is never looked up in a test.
    sntp->TargetHost = QStringLiteral("pool.ntp.org");
    EXPECT_FALSE(sntp->QueryTime());
    EXPECT_EQ(fake.udp->hosts.last(), QStringLiteral("pool.ntp.org"));
}
