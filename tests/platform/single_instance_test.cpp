// One running program per folder: the lock, what a lock file left behind may hold, the folder
// that cannot be written, and the socket on which a later start asks the first to show itself.
#include "platform/real_services.h"
#include "support/qt_app.h"
#include "support/scoped_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
    const QByteArray record = pid + "\n" + QSysInfo::machineHostName().toUtf8() + "\nvelmiro\n";
    const Case cases[] = {
        {"empty, after a power cut", QByteArray(), rw},
        {"binary", QByteArray("\x00\xff\x13\x37\x00", 5), rw},
        {"another machine's", "4242\nsome-other-machine\nvelmiro\n", rw},
        {"a live Velmiro's on another folder", record, rw},
        {"unreadable", pid + "\n", QFile::Permissions()},
        {"longer than the new record, over more than a block", QByteArray(9000, 'x'), rw},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString lock = dir.path() + "/velmiro.lock";
        testsupport::WriteFileBytes(lock, c.contents);
        QFile::setPermissions(lock, c.mode);
        QString error;
        EXPECT_EQ(platform::makeFolderInstance(dir.path())->claim(&error), InstanceClaim::Acquired) << c.what;
        EXPECT_TRUE(error.isEmpty()) << c.what;
        // The new holder's record alone, nothing of the old one after it.
        EXPECT_EQ(testsupport::FileBytes(lock), record) << c.what;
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
}

// The lock's name is the program's own: a folder, a named pipe or a loop of links there is
// replaced by the lock file, without waiting on the pipe; a folder that holds something is
// moved aside whole.
TEST(SingleInstance, WhatHoldsTheLocksNameIsReplaced)
{
    testsupport::ensureQtApp();
    enum Kind { EmptyFolder, FullFolder, Fifo, LinkLoop };
    for (Kind kind : {EmptyFolder, FullFolder, Fifo, LinkLoop}) {
        QTemporaryDir dir;
        const QString lock = dir.path() + "/velmiro.lock";
        const QByteArray native = QFile::encodeName(lock);
        switch (kind) {
        case EmptyFolder: ASSERT_TRUE(QDir().mkdir(lock)); break;
        case FullFolder:
            ASSERT_TRUE(QDir().mkpath(lock + "/inside"));
            testsupport::WriteFileBytes(lock + "/inside/note.txt", "kept");
            break;
        case Fifo: ASSERT_EQ(::mkfifo(native.constData(), 0644), 0); break;
        case LinkLoop: ASSERT_EQ(::symlink(native.constData(), native.constData()), 0); break;
        }
        QString error;
        auto instance = platform::makeFolderInstance(dir.path());
        EXPECT_EQ(instance->claim(&error), InstanceClaim::Acquired) << kind << ": " << error.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(native.constData(), &st), 0) << kind;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << kind;
        if (kind == FullFolder) {
            EXPECT_EQ(testsupport::FileBytes(lock + ".old/inside/note.txt"), "kept");
        }
        // Held: a later start finds it so.
        EXPECT_EQ(platform::makeFolderInstance(dir.path())->claim(nullptr), InstanceClaim::HeldByRunning) << kind;
    }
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

// --- Where the socket lives ------------------------------------------------------------------

namespace {

using testsupport::ScopedEnv;

struct stat statOf(const QString &path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// A listening socket the test makes itself at path, open to everybody, standing for one that
// someone else put there.
class ForeignListener {
public:
    explicit ForeignListener(const QString &path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        std::memcpy(address.sun_path, p.constData(), size_t(p.size()));
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0) << path.toStdString();
        EXPECT_EQ(::chmod(p.constData(), 0777), 0);
        EXPECT_EQ(::listen(fd_, 5), 0);
    }
    ~ForeignListener() { ::close(fd_); }
    // True when anyone has connected to it.
    bool wasAsked() const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

private:
    int fd_ = -1;
};

// The socket's own name for the folder, as it is in any private folder.
QString socketNameFor(const QString &folder)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray runtimePath = QFile::encodeName(runtime.path());
    ScopedEnv xdg("XDG_RUNTIME_DIR", &runtimePath);
    return QFileInfo(platform::singleInstanceSocketPath(folder)).fileName();
}

QString ownFolderIn(const QString &temp) { return temp + "/velmiro-" + QString::number(::geteuid()); }

// The later start's request, answered by the first on this thread's event loop.
int askToShow(platform::SingleInstance &later)
{
    std::atomic<int> answer{-1};
    std::thread t([&] { answer = later.askRunningToShow(3000) ? 1 : 0; });
    testsupport::waitFor([&] { return answer >= 0; }, 5000);
    t.join();
    return answer.load();
}

}  // namespace

// The folder is the same folder by any of its names: a link to it, or its path spelt another way.
TEST(SingleInstance, AStartThroughAnotherNameOfTheFolderFindsTheRunningOne)
{
    testsupport::ensureQtApp();
    QTemporaryDir dir, links;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Velmiro/Data")));
    const QString folder = dir.filePath("Velmiro");
    const QString link = links.filePath("linked");
    ASSERT_TRUE(QFile::link(folder, link));
    auto first = platform::makeFolderInstance(folder);
    ASSERT_EQ(first->claim(nullptr), InstanceClaim::Acquired);
    int shows = 0;
    first->onShowRequest = [&] {
        ++shows;
        return true;
    };
    for (const QString &name : {link, folder + "/Data/..", link + "/"}) {
        auto later = platform::makeFolderInstance(name);
        EXPECT_EQ(later->claim(nullptr), InstanceClaim::HeldByRunning) << name.toStdString();
        EXPECT_EQ(askToShow(*later), 1) << name.toStdString();
    }
    EXPECT_EQ(shows, 3);
}

TEST(SingleInstanceSocket, LivesInTheUsersRuntimeFolderOnlyTheUserMayUse)
{
    testsupport::ensureQtApp();
    QTemporaryDir runtime, temp, dir;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray runtimePath = QFile::encodeName(runtime.path()), tempPath = QFile::encodeName(temp.path());
    ScopedEnv xdg("XDG_RUNTIME_DIR", &runtimePath), tmp("TMPDIR", &tempPath);

    auto first = platform::makeFolderInstance(dir.path());
    ASSERT_EQ(first->claim(nullptr), InstanceClaim::Acquired);
    const QString socket = platform::singleInstanceSocketPath(dir.path());
    EXPECT_EQ(QFileInfo(socket).absolutePath(), runtime.path());
    const struct stat st = statOf(socket);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Nothing in the shared temporary folder.
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    int shows = 0;
    first->onShowRequest = [&] { return ++shows > 0; };
    auto later = platform::makeFolderInstance(dir.path());
    EXPECT_EQ(askToShow(*later), 1);
    EXPECT_EQ(shows, 1);
}

TEST(SingleInstanceSocket, WithoutAUsableRuntimeFolderAPrivateFolderOfTheUsersServes)
{
    testsupport::ensureQtApp();
    QTemporaryDir open;
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::Permissions(0x7777)));
    const QByteArray openPath = QFile::encodeName(open.path()), relative = "run/user";
    QTemporaryDir file;
    testsupport::WriteFileBytes(file.path() + "/f", "x");
    const QByteArray filePath = QFile::encodeName(file.path() + "/f");
    struct Case {
        const char *what;
        const QByteArray *runtime;
    };
    const Case cases[] = {
        {"unset", nullptr},
        {"open to others", &openPath},
        {"relative", &relative},
        {"a file", &filePath},
    };
    for (const Case &c : cases) {
        QTemporaryDir temp, dir;
        const QByteArray tempPath = QFile::encodeName(temp.path());
        ScopedEnv xdg("XDG_RUNTIME_DIR", c.runtime), tmp("TMPDIR", &tempPath);
        auto first = platform::makeFolderInstance(dir.path());
        ASSERT_EQ(first->claim(nullptr), InstanceClaim::Acquired) << c.what;
        const QString own = ownFolderIn(temp.path());
        EXPECT_EQ(QFileInfo(platform::singleInstanceSocketPath(dir.path())).absolutePath(), own) << c.what;
        const struct stat st = statOf(own);
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.what;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what;
        EXPECT_TRUE(S_ISSOCK(statOf(platform::singleInstanceSocketPath(dir.path())).st_mode)) << c.what;
        first->onShowRequest = [] { return true; };
        auto later = platform::makeFolderInstance(dir.path());
        EXPECT_EQ(askToShow(*later), 1) << c.what;
    }
}

// The private folder's name in the temporary folder can be worked out by anyone: one that is
// not a private folder of the user's (opened up, or a link to elsewhere) is never used, and a
// socket someone left in it is never asked.
TEST(SingleInstanceSocket, APrivateFolderOpenedUpOrLinkedIsRefused)
{
    testsupport::ensureQtApp();
    enum Kind { OpenedUp, Link };
    for (Kind kind : {OpenedUp, Link}) {
        QTemporaryDir temp, elsewhere, dir;
        const QByteArray tempPath = QFile::encodeName(temp.path());
        ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr), tmp("TMPDIR", &tempPath);
        const QString own = ownFolderIn(temp.path());
        if (kind == OpenedUp) {
            ASSERT_TRUE(QDir().mkdir(own));
            ASSERT_TRUE(QFile::setPermissions(own, QFile::Permissions(0x7777)));
        } else {
            ASSERT_TRUE(
                QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            ASSERT_TRUE(QFile::link(elsewhere.path(), own));
        }
        EXPECT_TRUE(platform::singleInstanceSocketPath(dir.path()).isEmpty()) << kind;
        // A rival listening under the socket's name, where the program would have put it.
        const QString name = socketNameFor(dir.path());
        const QString target = (kind == OpenedUp ? own : elsewhere.path()) + "/" + name;
        ForeignListener rival(target);
        auto first = platform::makeFolderInstance(dir.path());
        ASSERT_EQ(first->claim(nullptr), InstanceClaim::Acquired) << kind;
        first->onShowRequest = [] { return true; };
        auto later = platform::makeFolderInstance(dir.path());
        EXPECT_EQ(later->claim(nullptr), InstanceClaim::HeldByRunning) << kind;
        EXPECT_EQ(askToShow(*later), 0) << kind;
        EXPECT_FALSE(rival.wasAsked()) << kind;
        // The lock alone keeps the second start out.
        EXPECT_EQ(QDir(kind == OpenedUp ? own : elsewhere.path()).entryList(QDir::System | QDir::NoDotAndDotDot),
                  QStringList{name});
    }
}

// Whatever holds the socket's name in the private folder (a file, a socket open to all) was
// left there and is replaced: the later start reaches the running program, not what was there.
TEST(SingleInstanceSocket, WhatHoldsTheSocketsNameIsReplaced)
{
    testsupport::ensureQtApp();
    enum Kind { File, Socket };
    for (Kind kind : {File, Socket}) {
        QTemporaryDir runtime, dir;
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray runtimePath = QFile::encodeName(runtime.path());
        ScopedEnv xdg("XDG_RUNTIME_DIR", &runtimePath);
        const QString socket = platform::singleInstanceSocketPath(dir.path());
        ASSERT_FALSE(socket.isEmpty());
        std::unique_ptr<ForeignListener> rival;
        if (kind == File) {
            testsupport::WriteFileBytes(socket, "shown\n");
            QFile::setPermissions(socket, QFile::Permissions(0x6666));
        } else {
            rival = std::make_unique<ForeignListener>(socket);
        }
        auto first = platform::makeFolderInstance(dir.path());
        ASSERT_EQ(first->claim(nullptr), InstanceClaim::Acquired) << kind;
        const struct stat st = statOf(socket);
        EXPECT_TRUE(S_ISSOCK(st.st_mode)) << kind;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << kind;
        int shows = 0;
        first->onShowRequest = [&] { return ++shows > 0; };
        auto later = platform::makeFolderInstance(dir.path());
        EXPECT_EQ(askToShow(*later), 1) << kind;
        EXPECT_EQ(shows, 1) << kind;
        if (rival) {
            EXPECT_FALSE(rival->wasAsked());
        }
    }
}
