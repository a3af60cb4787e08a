// The clock synchronisation window against a time server on 127.0.0.1: "Show Time" and "Set
// Time" with their log lines and the stamp file, the correction limit of the automatic mode,
// its 60-second rule, the result list's trimming, the server list and the settings file.
#include "base/ini_file.h"
#include "base/text_file_io.h"
#include "platform/platform_options.h"
#include "support/fake_platform.h"
#include "support/fake_sntp_server.h"
#include "support/form_fixture.h"
#include "support/full_disk.h"
#include "support/qt_app.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/timer.h"
#include "ui/user_actions.h"
#include "worldtime/atomic_form.h"
#include "worldtime/sntp_send.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::FakeSntpServer;
using testsupport::ScriptedReply;

namespace {

// A reply `seconds` (and a binary fraction) ahead of the request's time; the fake clock reads
// whole seconds, so the request's fraction is 0.
QByteArray Reply(const QByteArray &request, std::uint32_t seconds, std::uint32_t fraction = 0)
{
    return testsupport::ServerReply(request, testsupport::GetBigEndian32(request, 40) + seconds, fraction);
}

FakeSntpServer::Script Ahead(std::uint32_t seconds)
{
    return [seconds](const QByteArray &request) { return std::vector<ScriptedReply>{{Reply(request, seconds)}}; };
}

// A server that takes every request and never answers.
FakeSntpServer::Script Silent()
{
    return [](const QByteArray &) { return std::vector<ScriptedReply>{}; };
}

// The events run until the window has done with every query asked.
void Settle(TAtomicForm &w)
{
    ASSERT_TRUE(testsupport::waitFor([&w] { return !w.Querying(); }, 10000));
}

// A click on one of the window's buttons and what follows it.
void Click(TAtomicForm &w, ui::TBitBtn *button)
{
    ui::userClick(button);
    Settle(w);
}

class AtomicFormTest : public ::testing::Test {
protected:
    AtomicFormTest()
    {
        testsupport::ensureQtApp();
        fake.clock->current = QDateTime(QDate(2026, 12, 13), QTime(5, 4, 42), Qt::UTC);
        QFile::remove(fake.file(QStringLiteral("TIMESTAMP.TXT")));
        QFile::remove(fake.file(QStringLiteral("TIMEMEMO.TXT")));
    }
    TAtomicForm &open(const FakeSntpServer &server, const QStringList &arguments = {QStringLiteral("velmiro")})
    {
        form = std::make_unique<TAtomicForm>(nullptr, fake.get(), fake.appDir(), arguments);
        form->ComboBox1->setText(QStringLiteral("127.0.0.1"));
        form->SntpClient->TargetPort = server.port();
        form->SntpClient->Timeout = 1000;
        form->OnClockSet = [this](const QString &text) { help19 = text; };
        return *form;
    }
    QStringList log() const
    {
        QStringList lines;
        base::ReadTextLines(fake.file(QStringLiteral("TIMEMEMO.TXT")), lines);
        return lines;
    }

    testsupport::FakePlatform fake;
    std::unique_ptr<TAtomicForm> form;
    QString help19;
};

}  // namespace

TEST_F(AtomicFormTest, ShowTimeLogsAQueryLine)
{
    FakeSntpServer server(Ahead(3));
    TAtomicForm &w = open(server);
    EXPECT_EQ(w.Label1->Caption(), QStringLiteral("Synchronized: Not known!"));
    Click(w, w.BitBtn1);
    EXPECT_EQ(log(), (QStringList{QStringLiteral("NTP Server : 127.0.0.1"),
                                  QStringLiteral("13-12-2026 05:04:42.000 | 13-12-2026 05:04:45.000 |     3.00 |  "
                                                 "0.00 | ")}));
    EXPECT_EQ(w.Label3->Caption(), QStringLiteral("PC Time: 13-12-2026 05:04:42.000"));
    EXPECT_EQ(w.Label4->Caption(), QStringLiteral("NT Time: 13-12-2026 05:04:45.000, Difference: 3.000s"));
    EXPECT_TRUE(fake.clock->setRequests.isEmpty());
}

// The window keeps its width: the longest lines (a three-hour difference, a long weekday and
// month in the stamp) are drawn small enough to show whole.
TEST_F(AtomicFormTest, TheLongestLinesFitTheWindow)
{
    ASSERT_TRUE(base::ReplaceFile(fake.file(QStringLiteral("TIMESTAMP.TXT")),
                                  base::EncodeTextLines({QStringLiteral("Wednesday, 30 September 2026 at 10:45:12")})));
    FakeSntpServer server([](const QByteArray &request) {
        return std::vector<ScriptedReply>{{Reply(request, 3 * 3600 + 1, 0x80000000u)}};
    });
    TAtomicForm &w = open(server);
    Click(w, w.BitBtn1);
    ASSERT_TRUE(w.Label4->Caption().endsWith(QStringLiteral("Difference: 10801.500s")))
        << w.Label4->Caption().toStdString();
    for (ui::TLabel *line : {w.Label1, w.Label3, w.Label4}) {
        EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->Caption()), line->width())
            << line->Caption().toStdString();
        EXPECT_GE(line->font().pixelSize(), 8);
    }
}

TEST_F(AtomicFormTest, SetTimeWithinTheUsersLimit)
{
    // 70 minutes off: set under a limit of 2 hours.
    ASSERT_TRUE(base::ReplaceFile(fake.file(QStringLiteral("TIMEMEMO.INI")), "[Default]\r\nMaxSync=7200\r\n"));
    FakeSntpServer server(Ahead(70 * 60));
    TAtomicForm &w = open(server);
    fake.clock->allowSet = true;
    Click(w, w.BitBtn2);
    ASSERT_EQ(log().size(), 2);
    EXPECT_TRUE(log()[1].endsWith(QStringLiteral("|  4200.00 |  0.00 | OK!"))) << log()[1].toStdString();
    ASSERT_EQ(fake.clock->setRequests.size(), 1);
    EXPECT_EQ(fake.clock->setRequests[0], QDateTime(QDate(2026, 12, 13), QTime(6, 14, 42), Qt::UTC));
    const QString stamp = QStringLiteral("Sunday, 13 December 2026 at 5:04:42");
    EXPECT_EQ(w.ReadLastSyncStamp(), stamp);
    EXPECT_EQ(w.Label1->Caption(), QStringLiteral("Synchronized: ") + stamp);
    EXPECT_EQ(help19, QStringLiteral("PC Clock Synchronized: ") + stamp);
    EXPECT_EQ(w.Label4->Caption(), QStringLiteral("NT Time: 13-12-2026 06:14:42.000"));
}

// "Set Time" where the system asks the user for permission before it sets the clock: the
// window runs on while the answer waits, however long, and "Set Time" is off, so a second
// press asks nothing more; the late answer is logged as any other, and the button is on again.
TEST_F(AtomicFormTest, SetTimeWaitsForTheSystemWithTheWindowRunningAndAsksOnce)
{
    FakeSntpServer server(Ahead(3));
    TAtomicForm &w = open(server);
    fake.clock->allowSet = true;
    fake.clock->late = true;
    ui::userClick(w.BitBtn2);
    ASSERT_TRUE(testsupport::waitFor([this] { return fake.clock->waiting() == 1; }, 10000));
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(1);
    EXPECT_TRUE(testsupport::waitFor([&ticks] { return ticks >= 3; }));
    ui::userClick(w.BitBtn2);
    // Long enough for a second query to reach the server and come back.
    const int turns = ticks;
    ASSERT_TRUE(testsupport::waitFor([&] { return ticks >= turns + 20; }));
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(w.Querying());
    EXPECT_EQ(log().size(), 1);  // the server's line; the outcome waits for the system
    fake.clock->answerAll();
    Settle(w);
    EXPECT_EQ(fake.clock->setRequests.size(), 1);
    EXPECT_EQ(fake.clock->waiting(), 0);
    EXPECT_TRUE(w.BitBtn2->isEnabled());
    ASSERT_EQ(log().size(), 2);
    EXPECT_TRUE(log()[1].endsWith(QStringLiteral("|     3.00 |  0.00 | OK!"))) << log()[1].toStdString();
}

// The user's limit (MaxSync, an hour unless set) holds for "Set Time" and the scheduled
// synchronisation from the first use, not only once the automatic mode has run.
TEST_F(AtomicFormTest, SetTimeBeyondTheUsersLimitSaysWhy)
{
    struct Case {
        const char *what;
        const char *settings;
        int ahead;
        const char *reason;
    };
    const Case cases[] = {
        {"the default hour, 70 minutes off", "", 70 * 60, "Correction of 4200.00 s over the limit of 3600 s"},
        {"MaxSync 3600, 90 minutes off", "[Default]\r\nMaxSync=3600\r\n", 90 * 60,
         "Correction of 5400.00 s over the limit of 3600 s"},
        {"MaxSync 60, 61 seconds off", "[Default]\r\nMaxSync=60\r\n", 61,
         "Correction of 61.00 s over the limit of 60 s"},
    };
    for (const Case &c : cases) {
        QFile::remove(fake.file(QStringLiteral("TIMEMEMO.TXT")));
        ASSERT_TRUE(base::ReplaceFile(fake.file(QStringLiteral("TIMEMEMO.INI")), c.settings));
        FakeSntpServer server(Ahead(std::uint32_t(c.ahead)));
        TAtomicForm &w = open(server);
        fake.clock->allowSet = true;
        fake.clock->setRequests.clear();
        Click(w, w.BitBtn2);
        EXPECT_TRUE(fake.clock->setRequests.isEmpty()) << c.what;
        ASSERT_EQ(log().size(), 2) << c.what;
        EXPECT_TRUE(log()[1].endsWith(QStringLiteral(" | Failed! ") + QLatin1String(c.reason)))
            << log()[1].toStdString();
        EXPECT_EQ(w.Label1->Caption(), QStringLiteral("Not set: ") + QLatin1String(c.reason)) << c.what;
        EXPECT_EQ(w.ReadLastSyncStamp(), QStringLiteral("Not known!")) << c.what;
        EXPECT_TRUE(help19.isEmpty()) << c.what;
    }
    EXPECT_EQ(form->Label4->Caption(), QStringLiteral("NT Time: 13-12-2026 05:05:43.000, Difference: 61.000"));
}

TEST_F(AtomicFormTest, TheAutomaticModeKeepsTheUsersLimit)
{
    ASSERT_TRUE(base::ReplaceFile(fake.file(QStringLiteral("TIMEMEMO.INI")), "[Default]\r\nMaxSync=3600\r\n"));
    FakeSntpServer server(Ahead(90 * 60));
    TAtomicForm &w = open(server);
    fake.clock->allowSet = true;
    w.BitBtn3Click(w.BitBtn3);  // "Start": one query at once, which corrects at once
    Settle(w);
    EXPECT_TRUE(fake.clock->setRequests.isEmpty());
    EXPECT_TRUE(log().last().endsWith(QStringLiteral("| Failed! Correction of 5400.00 s over the limit of 3600 s")))
        << log().last().toStdString();
}

TEST_F(AtomicFormTest, EachRefusedReplySaysWhy)
{
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> change;
        const char *reason;
    };
    const Case cases[] = {
        {"leap indicator 3", [](QByteArray &r) { r[0] = static_cast<char>(0xDC); },
         "Reply refused: server clock not synchronised (leap indicator 3)"},
        {"stratum 16", [](QByteArray &r) { r[1] = 16; }, "Reply refused: server clock not synchronised (stratum 16)"},
        {"mode 5", [](QByteArray &r) { r[0] = static_cast<char>(0x1D); }, "Reply refused: not a server reply (mode 5)"},
        {"a spoofed origin", [](QByteArray &r) { testsupport::PutBigEndian32(r, 24, 1); },
         "Reply refused: reply not to our request (origin timestamp mismatch)"},
    };
    for (const Case &c : cases) {
        const auto change = c.change;
        FakeSntpServer server([change](const QByteArray &request) {
            QByteArray r = Reply(request, 30);
            change(r);
            return std::vector<ScriptedReply>{{r}};
        });
        TAtomicForm &w = open(server);
        w.SntpClient->Timeout = 300;
        fake.clock->allowSet = true;
        for (ui::TBitBtn *button : {w.BitBtn1, w.BitBtn2}) {
            Click(w, button);
            EXPECT_EQ(log().last(), QStringLiteral("13-12-2026 05:04:42.000 ") + QLatin1String(c.reason)) << c.what;
            EXPECT_EQ(w.Label1->Caption(), QLatin1String(c.reason)) << c.what;
        }
        EXPECT_TRUE(fake.clock->setRequests.isEmpty()) << c.what;
    }
}

TEST_F(AtomicFormTest, AKissOfDeathPausesTheAutomaticModeAndSaysSo)
{
    FakeSntpServer server([](const QByteArray &request) {
        QByteArray r = Reply(request, 0);
        r[0] = static_cast<char>(0xDC);
        r[1] = 0;
        r.replace(12, 4, "RATE");
        return std::vector<ScriptedReply>{{r}};
    });
    TAtomicForm &w = open(server);
    fake.clock->allowSet = true;
    w.BitBtn3Click(w.BitBtn3);
    Settle(w);
    const QString said = QStringLiteral("13-12-2026 05:04:42.000 Kiss-o'-death RATE: no requests until 13-12-2026 "
                                        "06:04:42");
    EXPECT_EQ(log().last(), said);
    EXPECT_EQ(w.Label1->Caption(), said.mid(24));
    const int lines = log().size();
    // Ten minutes of the timer's turns: no request, and the log is not filled with the pause.
    for (int i = 0; i < 40; ++i) {
        fake.clock->advance(15000);
        w.Timer1Timer(w.Timer1);
        Settle(w);
    }
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(log().size(), lines);
    // A click on "Show Time" meanwhile says why nothing is asked.
    Click(w, w.BitBtn1);
    EXPECT_EQ(log().last(), QStringLiteral("13-12-2026 05:14:42.000 No request sent: kiss-o'-death RATE until "
                                           "13-12-2026 06:04:42"));
    EXPECT_EQ(server.requests(), 1);
    // After the hour the server is asked again.
    fake.clock->advance(50 * 60 * 1000);
    w.Timer1Timer(w.Timer1);
    Settle(w);
    EXPECT_EQ(server.requests(), 2);
    EXPECT_TRUE(fake.clock->setRequests.isEmpty());
}

TEST_F(AtomicFormTest, AFailedSaveOfTheStampOrTheSettingsIsReportedOnce)
{
    FakeSntpServer server(Ahead(60));
    TAtomicForm &w = open(server);
    fake.clock->allowSet = true;
    {
        testsupport::ScopedFileSizeLimit full(8);
        Click(w, w.BitBtn2);
        Click(w, w.BitBtn2);
    }
    EXPECT_EQ(fake.clock->setRequests.size(), 2);
    ASSERT_EQ(fake.dialogs->shown.size(), 1);
    EXPECT_EQ(fake.dialogs->shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(fake.dialogs->shown[0].text.contains(QStringLiteral("TIMESTAMP.TXT")))
        << fake.dialogs->shown[0].text.toStdString();
    EXPECT_EQ(w.ReadLastSyncStamp(), QStringLiteral("Not known!"));
    // Written again, then failing again: said again.
    Click(w, w.BitBtn2);
    EXPECT_EQ(w.ReadLastSyncStamp(), QStringLiteral("Sunday, 13 December 2026 at 5:04:42"));
    {
        testsupport::ScopedFileSizeLimit full(8);
        Click(w, w.BitBtn2);
        ASSERT_EQ(fake.dialogs->shown.size(), 2);
        // Closing cannot save the settings either.
        w.show();
        w.close();
        ASSERT_EQ(fake.dialogs->shown.size(), 3);
        EXPECT_TRUE(fake.dialogs->shown[2].text.contains(QStringLiteral("TIMEMEMO.INI")))
            << fake.dialogs->shown[2].text.toStdString();
    }
}

TEST_F(AtomicFormTest, ARefusedSettingIsFailed)
{
    FakeSntpServer server(Ahead(60));
    TAtomicForm &w = open(server);
    fake.clock->allowSet = false;  // no right to set the clock
    Click(w, w.BitBtn2);
    EXPECT_TRUE(log().last().endsWith(
        QStringLiteral(" | Failed! The system refused to set the clock: Operation not permitted")))
        << log().last().toStdString();
    EXPECT_EQ(w.Label1->Caption(),
              QStringLiteral("Not set: The system refused to set the clock: Operation not permitted"));
    EXPECT_EQ(fake.clock->setRequests.size(), 1);
    EXPECT_EQ(w.ReadLastSyncStamp(), QStringLiteral("Not known!"));
    EXPECT_TRUE(help19.isEmpty());
}

TEST_F(AtomicFormTest, NoAnswerIsAConnectionError)
{
    FakeSntpServer server([](const QByteArray &) { return std::vector<ScriptedReply>{}; });
    TAtomicForm &w = open(server);
    w.SntpClient->Timeout = 200;
    Click(w, w.BitBtn2);
    EXPECT_EQ(log().last(),
              QStringLiteral("13-12-2026 05:04:42.000 Server or connection error! No reply within 0.2 s"));
    EXPECT_EQ(w.Label1->Caption(), QStringLiteral("Server or connection error! No reply within 0.2 s"));
    EXPECT_TRUE(fake.clock->setRequests.isEmpty());
}

// A query waits for its server in the background: the click (or the start of the automatic
// mode) returns at once, the window's events go on meanwhile, and the query's line comes once
// its time is up.
TEST_F(AtomicFormTest, TheWindowGoesOnWhileAQueryWaits)
{
    struct Case {
        const char *what;
        std::function<void(TAtomicForm &)> start;
    };
    const Case cases[] = {
        {"Show Time", [](TAtomicForm &w) { ui::userClick(w.BitBtn1); }},
        {"Set Time", [](TAtomicForm &w) { ui::userClick(w.BitBtn2); }},
        {"the automatic mode's first query", [](TAtomicForm &w) { w.BitBtn3Click(w.BitBtn3); }},
    };
    const QString noReply = QStringLiteral("13-12-2026 05:04:42.000 Server or connection error! No reply within 1.0 s");
    for (const Case &c : cases) {
        QFile::remove(fake.file(QStringLiteral("TIMEMEMO.TXT")));
        FakeSntpServer server(Silent());
        TAtomicForm &w = open(server);
        w.SntpClient->Timeout = 1000;
        // The events run while the query waits: a timer sees the request at the server and no
        // line of its answer yet.
        bool sawItWait = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (server.requests() == 1 && !log().contains(noReply))
                sawItWait = true;
        });
        user.start(10);
        QElapsedTimer clicked;
        clicked.start();
        c.start(w);
        EXPECT_LT(clicked.elapsed(), 500) << c.what;
        ASSERT_TRUE(testsupport::waitFor([&] { return log().contains(noReply); })) << c.what;
        user.stop();
        EXPECT_TRUE(sawItWait) << c.what;
        EXPECT_EQ(w.Label1->Caption(), noReply.mid(24)) << c.what;
    }
}

// What the user asks for while a query waits runs once it has ended, in the order asked, as a
// click on a busy window would; a turn of the automatic mode's timer meanwhile is let pass.
TEST_F(AtomicFormTest, WhatIsAskedWhileAQueryWaitsRunsOnceItHasEnded)
{
    // The first request goes unanswered; the later ones are answered a minute ahead.
    std::atomic<int> asked{0};
    FakeSntpServer server([&asked](const QByteArray &request) {
        return asked++ == 0 ? std::vector<ScriptedReply>{} : std::vector<ScriptedReply>{{Reply(request, 60)}};
    });
    TAtomicForm &w = open(server);
    w.SntpClient->Timeout = 800;
    fake.clock->allowSet = true;
    w.BitBtn3Click(w.BitBtn3);  // "Start": its first query waits
    ASSERT_TRUE(testsupport::waitFor([&] { return server.requests() == 1; }));
    QElapsedTimer clicked;
    clicked.start();
    ui::userClick(w.BitBtn2);
    w.Timer1Timer(w.Timer1);
    w.BitBtn3Click(w.BitBtn3);  // "Stop"
    EXPECT_LT(clicked.elapsed(), 500);
    EXPECT_EQ(server.requests(), 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return log().last().endsWith(QStringLiteral(" Stop")); }));
    EXPECT_EQ(server.requests(), 2);
    const QStringList lines = log().mid(5);
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("13-12-2026 05:04:42.000 Server or connection error! No reply within 0.8 s"));
    EXPECT_EQ(lines[1], QStringLiteral("NTP Server : 127.0.0.1"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("|    60.00 |  0.00 | OK!"))) << lines[2].toStdString();
    EXPECT_EQ(fake.clock->setRequests.size(), 1);
    EXPECT_FALSE(w.Timer1->Enabled());
}

// A window that goes while its query waits takes no answer that arrives later.
TEST_F(AtomicFormTest, AQueryWaitingWhenTheWindowGoesIsDropped)
{
    FakeSntpServer server([](const QByteArray &request) {
        QThread::msleep(100);
        return std::vector<ScriptedReply>{{Reply(request, 3)}};
    });
    TAtomicForm &w = open(server);
    w.SntpClient->Timeout = 300;
    ui::userClick(w.BitBtn1);
    form.reset();
    ASSERT_TRUE(testsupport::waitFor([&] { return server.requests() == 1; }));
    // The answer arrives, and the query's time runs out.
    testsupport::waitFor([] { return false; }, 500);
    EXPECT_EQ(log(), QStringList{QStringLiteral("NTP Server : 127.0.0.1")});
}

TEST_F(AtomicFormTest, AutomaticModeCorrectsDriftEverySixtySeconds)
{
    // Offsets: 0.05 s (left alone), then 0.2 s (corrected at once), 0.2 s again 15 s later
    // (too soon), then 61 s after the correction (corrected).
    std::atomic<int> replies{0};
    FakeSntpServer server([&replies](const QByteArray &request) {
        const int n = replies++;
        // 0.05 s and 0.2 s as binary fractions of a second.
        const std::uint32_t fraction = n == 0 ? 214748365u : 858993460u;
        return std::vector<ScriptedReply>{{Reply(request, 0, fraction)}};
    });
    TAtomicForm &w = open(server);
    fake.clock->allowSet = true;
    w.BitBtn3Click(w.BitBtn3);  // "Start": one query at once
    Settle(w);
    EXPECT_EQ(w.BitBtn3->Caption(), QStringLiteral("Stop"));
    EXPECT_EQ(w.Timer1->Interval(), 15000);
    EXPECT_DOUBLE_EQ(w.SntpClient->MaxCorrection, 3600.0);
    EXPECT_TRUE(fake.clock->setRequests.isEmpty());

    auto tick = [&](int seconds) {
        fake.clock->advance(seconds * 1000);
        w.Timer1Timer(w.Timer1);
        Settle(w);
    };
    tick(15);
    EXPECT_EQ(fake.clock->setRequests.size(), 1);
    tick(15);
    EXPECT_EQ(fake.clock->setRequests.size(), 1);
    tick(46);  // 61 s after the correction
    EXPECT_EQ(fake.clock->setRequests.size(), 2);

    const QStringList lines = log();
    // The header of the automatic mode, then the lines of the queries and settings.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{QStringLiteral(" "), QStringLiteral("NTP Server : 127.0.0.1"),
                                            QStringLiteral(" "), w.Label8->Caption(),
                                            QStringLiteral("----------------------- | ----------------------- | "
                                                           "-------- | ----- | -----")}));
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("|     0.05 |  0.00 | ")));
    EXPECT_TRUE(lines[7].endsWith(QStringLiteral("|     0.20 |  0.00 | OK!")));
    w.BitBtn3Click(w.BitBtn3);
    Settle(w);
    EXPECT_TRUE(log().last().endsWith(QStringLiteral(" Stop")));
    EXPECT_FALSE(w.Timer1->Enabled());
}

TEST_F(AtomicFormTest, ResultListKeepsTheNewestFifty)
{
    FakeSntpServer server(Ahead(1));
    TAtomicForm &w = open(server);
    QStringList lines;
    for (int i = 1; i <= 99; ++i)
        lines << QStringLiteral("line %1").arg(i);
    w.Memo1->setLines(lines);
    Click(w, w.BitBtn1);
    ASSERT_EQ(w.Memo1->LineCount(), 50);
    EXPECT_EQ(w.Memo1->Line(0), QStringLiteral("line 51"));
}

TEST_F(AtomicFormTest, ServerListAndSettingsSurviveClosing)
{
    ASSERT_TRUE(
        base::ReplaceFile(fake.file(QStringLiteral("TIMESERVER.TXT")), "ntp.one.example\r\n\r\nntp.two.example\r\n"));
    ASSERT_TRUE(base::ReplaceFile(fake.file(QStringLiteral("TIMEMEMO.INI")), "[Default]\r\nRefRate=30\r\n"));
    FakeSntpServer server(Ahead(1));
    form = std::make_unique<TAtomicForm>(nullptr, fake.get(), fake.appDir(), QStringList{QStringLiteral("velmiro")});
    EXPECT_EQ(form->ComboBox1->Items(),
              (QStringList{QStringLiteral("ntp.one.example"), QStringLiteral("ntp.two.example")}));
    EXPECT_EQ(form->ComboBox1->Text(), QStringLiteral("ntp.one.example"));
    EXPECT_EQ(form->Settings.RefRate, 30);
    form->ComboBox1->setText(QStringLiteral("ntp.two.example"));
    form->show();
    form->close();
    EXPECT_FALSE(form->isVisible());
    base::IniFile ini;
    ASSERT_TRUE(ini.load(fake.file(QStringLiteral("TIMEMEMO.INI"))));
    EXPECT_EQ(ini.readString(QStringLiteral("Default"), QStringLiteral("NTPhost"), QString()),
              QStringLiteral("ntp.two.example"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Default"), QStringLiteral("RefRate"), 0), 30);
    form = std::make_unique<TAtomicForm>(nullptr, fake.get(), fake.appDir(), QStringList{QStringLiteral("velmiro")});
    EXPECT_EQ(form->ComboBox1->Text(), QStringLiteral("ntp.two.example"));
}

TEST_F(AtomicFormTest, CommandLineStartsTheAutomaticMode)
{
    FakeSntpServer server(Ahead(1));
    // The preset server is out on the internet, which the test's sockets never reach: the
    // first query fails, and the mode runs on.
    form = std::make_unique<TAtomicForm>(nullptr, fake.get(), fake.appDir(),
                                         QStringList{QStringLiteral("velmiro"), QStringLiteral("-d")});
    EXPECT_TRUE(form->AutoStartRequested);
    EXPECT_TRUE(form->HiddenAutoMode);
    EXPECT_TRUE(form->Timer1->Enabled());
    Settle(*form);
    EXPECT_TRUE(log().last().contains(QStringLiteral(" Server or connection error! ")));
}

// The scheduled synchronisation of a start with "Synchronize PC Clock" on: a window made for it
// alone, its "Set Time", under the user's limit.
TEST(AtomicClockSchedule, AStartWithMaxSync3600AgainstAServer90MinutesAheadLeavesTheClock)
{
    testsupport::FormFixture f(false);
    f.fake->clock->current = QDateTime(QDate(2026, 12, 13), QTime(5, 4, 42), Qt::UTC);
    f.fake->clock->allowSet = true;
    ASSERT_TRUE(base::ReplaceFile(f.fake->file(QStringLiteral("TIMEMEMO.INI")),
                                  "[Default]\r\nNTPhost=127.0.0.1\r\nMaxSync=3600\r\n"));
    QFile::remove(f.fake->file(QStringLiteral("TIMEMEMO.TXT")));
    FakeSntpServer server(Ahead(90 * 60));
    f->AtomicForm().SntpClient->TargetPort = server.port();
    bool ended = false;
    f->RunAtomicClockSync(true, [&ended] { ended = true; });
    ASSERT_TRUE(testsupport::waitFor([&ended] { return ended; }));
    EXPECT_TRUE(f->SyncIdle);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(f.fake->clock->setRequests.isEmpty());
    QStringList lines;
    ASSERT_TRUE(base::ReadTextLines(f.fake->file(QStringLiteral("TIMEMEMO.TXT")), lines));
    EXPECT_EQ(lines.last(), QStringLiteral("13-12-2026 05:04:42.000 | 13-12-2026 06:34:42.000 |  5400.00 |  0.00 | "
                                           "Failed! Correction of 5400.00 s over the limit of 3600 s"));
    EXPECT_EQ(f->AtomicForm().Label1->Caption(),
              QStringLiteral("Not set: Correction of 5400.00 s over the limit of 3600 s"));
}

// Exit answered while a query waits for a server that never answers ends the program at once:
// the query waits in the background while the exit question and its answer go on.
TEST(AtomicClockSchedule, ExitAnsweredWhileAQueryWaitsEndsAtOnce)
{
    struct Case {
        const char *what;
        std::function<void(TForm1 &)> start;
    };
    const Case cases[] = {
        {"Set Time", [](TForm1 &f) { ui::userClick(f.AtomicForm().BitBtn2); }},
        {"the scheduled synchronisation", [](TForm1 &f) { f.RunAtomicClockSync(true); }},
    };
    for (const Case &c : cases) {
        testsupport::FormFixture f(false);
        f.start();
        FakeSntpServer server(Silent());
        TAtomicForm &sync = f->AtomicForm();
        sync.ComboBox1->setText(QStringLiteral("127.0.0.1"));
        sync.SntpClient->TargetPort = server.port();
        sync.SntpClient->Timeout = 5000;
        QFile::remove(f.fake->file(QStringLiteral("TIMEMEMO.TXT")));
        // Without a notification area, closing the window asks whether to exit, in a box of the
        // program's own, in an event loop of its own.
        f->TrayAvailable = false;
        f->Platform().dialogs = platform::makeRealDialogs();
        f.fake->dialogs = nullptr;
        QElapsedTimer sinceAsked;
        qint64 exitedAfterMs = -1;
        f->Platform().exitProcess = [&](int) { exitedAfterMs = sinceAsked.elapsed(); };
        // While the question waits, the query starts; once the server has its request, the user
        // answers Yes.
        bool answered = false;
        QStringList logAtYes;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || answered)
                return;
            if (!sinceAsked.isValid()) {
                sinceAsked.start();
                c.start(*f);
            } else if (server.requests() == 1) {
                answered = true;
                base::ReadTextLines(f.fake->file(QStringLiteral("TIMEMEMO.TXT")), logAtYes);
                box->button(QMessageBox::Yes)->click();
            }
        });
        user.start(10);
        bool close = true;
        f->FormClose(&*f, close);
        user.stop();
        ASSERT_TRUE(answered) << c.what;
        ASSERT_GE(exitedAfterMs, 0) << c.what << ": the program did not end";
        EXPECT_LT(exitedAfterMs, 1000) << c.what;
        // The query was still waiting when the user answered.
        EXPECT_EQ(logAtYes, QStringList{QStringLiteral("NTP Server : 127.0.0.1")}) << c.what;
    }
}
