/*
 * Checks the program's thin system helpers for version codes, registry access, keys, downloads,
 * file copies and status texts. The helpers that need a system get a FakePlatform, whose clock,
 * keyboard and network fields a test sets before it calls, so the answers don't depend on the
 * machine. The version and text helpers are plain functions checked against tables. The copy test
 * works on real files in two temporary folders. Several tests reuse one output variable across
 * calls, so the order of their steps is part of what they prove.
 */
#include "app/core/system_info.h"
#include "app/system_helpers.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace app;

// The code depends on platform, major and minor, and for 1/4.10 also on the service text: " A "
// gives 2, an empty one 1. Records that match no known version still get a code: 1/4.20 gives -2,
// while 2/10.0 and 3/6.0 give 100.
TEST(SystemHelpers, VersionCodesFromVersionRecords)
{
    struct Case {
        int platform, major, minor;
        const char *sp;
        int code;
    };
    const Case cases[] = {
        {1, 4, 0, "", 0},   {1, 4, 10, " A ", 2}, {1, 4, 10, "", 1},   {1, 4, 90, "", 3},  {1, 4, 20, "", -2},
        {2, 3, 51, "", 10}, {2, 4, 0, "", 4},     {2, 5, 0, "", 5},    {2, 5, 1, "", 6},   {2, 5, 2, "", 7},
        {2, 5, 4, "", 9},   {2, 6, 1, "", 11},    {2, 10, 0, "", 100}, {3, 6, 0, "", 100},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VersionCodeFromRecord(c.platform, c.major, c.minor, c.sp), c.code)
            << c.platform << " " << c.major << "." << c.minor;
}

// Code 8, which no row of the table above yields, shares the name of the catch-all 100.
TEST(SystemHelpers, VersionNames)
{
    EXPECT_EQ(GetOSVersionName(-2), "Microsoft Windows (Unknown 16)");
    EXPECT_EQ(GetOSVersionName(100), "Microsoft Windows (Unknown 32/64)");
    EXPECT_EQ(GetOSVersionName(8), "Microsoft Windows (Unknown 32/64)");
    EXPECT_EQ(GetOSVersionName(2), "Microsoft Windows 98SE");
    EXPECT_EQ(GetOSVersionName(11), "Microsoft Vista");
}

// Status 0 means done and 1 means the value was not there. A failed read leaves the caller's text
// as it was, so a default put in beforehand survives.
TEST(SystemHelpers, RegistryStatusesThroughTheProgramsNames)
{
    testsupport::FakePlatform fake(false);
    QString text = "unchanged";
    int status = -1;
    ReadMachineRegString(fake.get(), "Software\\Velmiro\\", "Path", text, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(text, "unchanged");
    WriteMachineRegString(fake.get(), "Software\\Velmiro\\", "Path", "/opt/velmiro/velmiro", status);
    EXPECT_EQ(status, 0);
    ReadMachineRegString(fake.get(), "Software\\Velmiro\\", "Path", text, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text, "/opt/velmiro/velmiro");
    // The same key and name under the user's root are still absent, so the machine write must not
    // reach that root.
    ReadUserRegString(fake.get(), "Software\\Velmiro\\", "Path", text, status);
    EXPECT_EQ(status, 1);
}

TEST(SystemHelpers, WindowsFolderKeysAndConnection)
{
    testsupport::FakePlatform fake(false);
    EXPECT_EQ(GetWindowsFolder(fake.get()), fake.appDir() + "Windows/");
    fake.keyboard->shift = true;
    EXPECT_TRUE(IsShiftKeyDown(fake.get()));
    EXPECT_FALSE(IsCtrlKeyDown(fake.get()));
    QString connection;
    EXPECT_TRUE(GetInternetConnectionType(fake.get(), connection));
    EXPECT_EQ(connection, "LAN");
    fake.net->online = false;
    // The variable still holds "LAN" from the call before, so the next check proves that an
    // offline answer clears it.
    EXPECT_FALSE(GetInternetConnectionType(fake.get(), connection));
    EXPECT_TRUE(connection.isEmpty());
}

// A download answers through its continuation: the file arrived, or why it did not.
TEST(SystemHelpers, ADownloadAnswersWithItsOutcome)
{
    testsupport::ensureQtApp();
    testsupport::FakePlatform fake(false);
    fake.net->responses["http://127.0.0.1/news.ini"] = "[Updates]\r\n";
    const QString file = fake.file("news.ini");
    std::optional<platform::DownloadResult> got;
    const auto answer = [&got](const platform::DownloadResult &r) { got = r; };
    DownloadUrlToFile(fake.get(), "http://127.0.0.1/news.ini", file, 1000, 1024, answer);
    // No event loop runs between the call and this check, so the fake has to answer before the
    // call returns.
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
    EXPECT_TRUE(QFile::exists(file));
    // Without the reset the first result would still be there and the next ASSERT_TRUE would pass
    // with no second answer.
    got.reset();
    DownloadUrlToFile(fake.get(), "http://127.0.0.1/missing", file, 1000, 1024, answer);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(got->error.isEmpty());
}

TEST(SystemHelpers, ShellCopyByMaskOverwritesAndSkipsFolders)
{
    QTemporaryDir from, to;
    // ASSERT_TRUE needs a function that returns void, and a failure leaves just this lambda, not
    // the test.
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(from.path() + "/A.TXT", "new a");
    write(from.path() + "/B.TXT", "new b");
    write(from.path() + "/C.INI", "ini");
    QDir().mkpath(from.path() + "/D.TXT");  // a folder that matches the mask
    write(to.path() + "/A.TXT", "old a");
    // The mask follows a backslash here and a slash further down; both forms must work.
    ASSERT_TRUE(ShellCopyFiles(from.path() + "\\*.TXT", to.path()));
    QFile a(to.path() + "/A.TXT");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "new a");
    EXPECT_TRUE(QFile::exists(to.path() + "/B.TXT"));
    EXPECT_FALSE(QFile::exists(to.path() + "/C.INI"));
    EXPECT_FALSE(QFileInfo::exists(to.path() + "/D.TXT"));
    // A mask that matches nothing is a failure, not an empty success.
    EXPECT_FALSE(ShellCopyFiles(from.path() + "/*.none", to.path()));
    // A full name without a mask copies that one file. This has to come after the check that C.INI
    // is absent from the target.
    EXPECT_TRUE(ShellCopyFiles(from.path() + "/C.INI", to.path()));
}

// The caption clock's memory figure and the About page's uptime, as the system facts give them:
// megabytes of 1024 x 1024 bytes with two decimals, at least five characters wide; days,
// hours and minutes, each unit singular for 1, the days and hours left out when 0.
TEST(SystemHelpers, FreeMemoryAndUptimeTexts)
{
    struct Memory {
        qint64 bytes;
        const char *text;
    };
    // The ll suffix matters in the fourth row: 3407872 x 1024 is 3489660928, more than a 32-bit
    // int holds. A negative count stands for an unknown figure and gives "?".
    for (const Memory &m : {Memory{0, " 0.00"}, Memory{512 * 1024, " 0.50"}, Memory{1536ll * 1024 * 1024, "1536.00"},
                            Memory{3407872ll * 1024, "3328.00"}, Memory{-1, "?"}})
        EXPECT_EQ(FreeMemoryText(m.bytes), m.text) << m.bytes;

    const qint64 minute = 60000, hour = 60 * minute, day = 24 * hour;
    struct Uptime {
        qint64 ms;
        const char *text;
    };
    // Part minutes are dropped, not rounded: 59999 ms is still 0 Mins. The minutes stay even when
    // 0, and a negative uptime gives an empty text.
    const Uptime cases[] = {
        {0, "Uptime: 0 Mins"},
        {minute - 1, "Uptime: 0 Mins"},
        {minute, "Uptime: 1 Min"},
        {hour + minute, "Uptime: 1 Hour 1 Min"},
        {day, "Uptime: 1 Day 0 Mins"},
        {day + hour + minute, "Uptime: 1 Day 1 Hour 1 Min"},
        {2 * day + 3 * hour + 5 * minute + 59999, "Uptime: 2 Days 3 Hours 5 Mins"},
        {60 * day + 23 * hour, "Uptime: 60 Days 23 Hours 0 Mins"},  // past the 49.7 days of a 32-bit count
        {-1, ""},
    };
    for (const Uptime &c : cases)
        EXPECT_EQ(UptimeText(c.ms), c.text) << c.ms;
}
