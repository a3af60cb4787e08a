// One running program per folder: the lock, what a lock file left behind may hold, the folder
// that cannot be written, and the socket on which a later start asks the first to show itself.
#include "platform/real_services.h"
#include "support/qt_app.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unistd.h>

using platform::InstanceClaim;

TEST(SingleInstance, OneHolderPerFolderUntilItEnds)
{
    testsupport::ensureQtApp();
    QTemporaryDir a, b;
    auto first = platform::makeFolderInstance(a.path());
    ASSERT_EQ(first->claim(nullptr), InstanceClaim::Acquired);
    EXPECT_EQ(platform::makeFolderInstance(a.path())->claim(nullptr), InstanceClaim::HeldByRunning);
    // Another folder is another program.
    EXPECT_EQ(platform::makeFolderInstance(b.path())->claim(nullptr), InstanceClaim::Acquired);
    first.reset();  // the holder ends, however it ends: its lock goes with it
    EXPECT_EQ(platform::makeFolderInstance(a.path())->claim(nullptr), InstanceClaim::Acquired);
}

TEST(SingleInstance, ALockFileLeftBehindIsTakenOver)
{
    testsupport::ensureQtApp();
    QTemporaryDir other;
    // A live Velmiro on another folder, whose process id a stale lock here may name.
    auto elsewhere = platform::makeFolderInstance(other.path());
    ASSERT_EQ(elsewhere->claim(nullptr), InstanceClaim::Acquired);
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    struct Case {
        const char *what;
        QByteArray contents;
        QFile::Permissions mode;
    };
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner;
    const Case cases[] = {
        {"empty, after a power cut", QByteArray(), rw},
        {"binary", QByteArray("\x00\xff\x13\x37\x00", 5), rw},
        {"another machine's", "4242\nsome-other-machine\nvelmiro\n", rw},
        {"a live Velmiro's on another folder", pid + "\n" + QSysInfo::machineHostName().toUtf8() + "\nvelmiro\n", rw},
        {"unreadable", pid + "\n", QFile::Permissions()},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString lock = dir.path() + "/velmiro.lock";
        testsupport::WriteFileBytes(lock, c.contents);
        QFile::setPermissions(lock, c.mode);
        QString error;
        EXPECT_EQ(platform::makeFolderInstance(dir.path())->claim(&error), InstanceClaim::Acquired) << c.what;
        EXPECT_TRUE(error.isEmpty()) << c.what;
    }
}

TEST(SingleInstance, TheLockHelperLeftByAKilledStartGoesOnceTheLockIsHeld)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    const QString helper = dir.filePath("velmiro.lock.rmlock");
    QFile left(helper);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    auto instance = platform::makeFolderInstance(dir.path());
    ASSERT_EQ(instance->claim(nullptr), InstanceClaim::Acquired);
    EXPECT_FALSE(QFileInfo::exists(helper));
}

TEST(SingleInstance, ALockThatCannotBeWrittenIsAFolderError)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    // The folder cannot be made: a file stands where it should be.
    testsupport::WriteFileBytes(dir.path() + "/file", "x");
    const QString underFile = dir.path() + "/file/Velmiro";
    QString error;
    EXPECT_EQ(platform::makeFolderInstance(underFile)->claim(&error), InstanceClaim::FolderNotWritable);
    EXPECT_TRUE(error.startsWith("Velmiro cannot write to its folder\r" + QDir::toNativeSeparators(underFile)))
        << error.toStdString();
    // The lock's name is taken by a folder that holds something.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/held/velmiro.lock/inside"));
    error.clear();
    EXPECT_EQ(platform::makeFolderInstance(dir.path() + "/held")->claim(&error), InstanceClaim::FolderNotWritable);
    EXPECT_FALSE(error.isEmpty());
}

TEST(SingleInstance, ASecondStartAsksTheFirstToShowItself)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    auto first = platform::makeFolderInstance(dir.path());
    ASSERT_EQ(first->claim(nullptr), InstanceClaim::Acquired);
    auto later = platform::makeFolderInstance(dir.path());
    EXPECT_EQ(later->claim(nullptr), InstanceClaim::HeldByRunning);

    // The later start blocks on its socket: it runs beside the first's event loop.
    auto ask = [&later] {
        std::atomic<int> answer{-1};
        std::thread t([&] { answer = later->askRunningToShow(3000) ? 1 : 0; });
        testsupport::waitFor([&] { return answer >= 0; }, 5000);
        t.join();
        return answer.load();
    };
    int shows = 0;
    bool starting = true;
    first->onShowRequest = [&] {
        if (starting)
            return false;
        ++shows;
        return true;
    };
    EXPECT_EQ(ask(), 0);  // still inside its start-up: the later start shows the warning
    EXPECT_EQ(shows, 0);
    starting = false;
    EXPECT_EQ(ask(), 1);
    EXPECT_EQ(shows, 1);
}

TEST(SingleInstance, NoRunningInstanceAnswersNothing)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir;
    EXPECT_FALSE(platform::makeFolderInstance(dir.path())->askRunningToShow(200));
}
