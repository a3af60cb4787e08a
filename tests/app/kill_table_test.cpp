// Every operation that writes more than one file, listed from the code, killed with SIGKILL at
// each of its steps on the disk: the operation runs in a child process (this test program run
// again), the parent watches the program folder with inotify and kills the child once it has
// seen the n-th change there. The next start's clean-up (base::FinishInterruptedWrites) then
// finishes or rolls back what was cut off, and the files the operation changes together must be
// wholly as before or wholly as after it, never a mix.
#include "door_operations.h"

#include "base/text_file_io.h"
#include "support/log_lines.h"
#include "support/test_files.h"
#include "ui/user_actions.h"
#include "worldtime/desk_clock_form.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace doortest;

// The operations that change several files, each with what they change as one set.
struct KillRow {
    Op op;
    const char *changes;  // the files changed together, for the failure's words
    // A link planted in the place of this file first (relative to the program folder), which
    // the operation replaces with the files it changes.
    const char *linkAt = nullptr;
};

const KillRow kKillRows[] = {
    {Op::SaveSettings, "the eight settings files"},
    {Op::SaveReportLayout, "VL2003.INI and VL2006.INI"},
    {Op::NewEventScheme, "the new scheme's file, VL600.INI and Data/SCHEMES.INI"},
    {Op::StoreFavourite, "the favourites and Data/SCHEMES.INI"},
    {Op::DeskClockSave, "VLCLOCK.INI and VL2004.INI"},
    {Op::RestorePreferences, "the settings and data files put back"},
    {Op::RestoreLocations, "the location lists and their keys"},
    {Op::RestoreSchemes, "the scheme files and VL600.INI"},
    {Op::FactorySettings, "the settings and data files put back"},
    {Op::FactorySettings, "the settings and data files put back, and the font in the link's place",
     "Windows/FONTS/VL5FONT.fon"},
    {Op::LocationsAtStart, "the location lists and their keys"},
};

// The child: prepares the operation in a program folder of its own, names the folder, waits
// for the parent's word, runs it and says so, then waits to be let go (or killed).
constexpr char kChildOp[] = "VELMIRO_KILL_CHILD_OP";
constexpr char kChildLink[] = "VELMIRO_KILL_CHILD_LINK";
// Where the planted link leads: nowhere, so that what it leads to is the same in every run.
constexpr char kLinkTarget[] = "/nonexistent/velmiro-kill-table";

// The user's own files where the operation changes them, so that each file of its set changes:
// what a restore puts back differs from what stood there, a key written differs from the one
// on the disk.
void makeTheUsersOwn(Case &c, Op op)
{
    const auto own = [&](const char *relative, const QByteArray &bytes) {
        testsupport::WriteFileBytes(c.file(QLatin1String(relative)), bytes);
    };
    switch (op) {
    case Op::RestorePreferences:
        own("Data/CONTACTS.TXT", "my contacts\r\n");
        own("Data/DIARY.TXT", "my diary\r\n");
        c.setKey("VL600.INI", "Mine", "Kept: ", "1");
        break;
    case Op::RestoreLocations:
    case Op::LocationsAtStart:
        own("Data/User Defined.TXT", "my places\r\n");
        c.setKey("VL600.INI", "Settings", "Mem Location: ", "7");
        c.setKey("Data/SCHEMES.INI", "Location", "Mem Location: ", "7");
        break;
    case Op::RestoreSchemes:
        own("Data/Scheme601.TXT", "my events\r\n");
        c.setKey("VL600.INI", "Settings", "Scheme Count: ", "9");
        break;
    case Op::StoreFavourite: c.setKey("Data/SCHEMES.INI", "Location", "Mem Location: ", "7"); break;
    default: break;
    }
}

// Disabled among the tests a run lists: only the table runs it, in a process of its own.
TEST(KillChild, DISABLED_Run)
{
    const QByteArray wanted = qgetenv(kChildOp);
    if (wanted.isEmpty())
        GTEST_SKIP() << "run by KillTable in a process of its own";
    const Op op = Op(wanted.toInt());
    Case c;
    ASSERT_NO_FATAL_FAILURE(c.prepare(op));
    makeTheUsersOwn(c, op);
    if (const QByteArray link = qgetenv(kChildLink); !link.isEmpty()) {
        const QString place = c.file(QString::fromUtf8(link));
        ASSERT_TRUE(QFile::remove(place));
        ASSERT_TRUE(QFile::link(QLatin1String(kLinkTarget), place));
    }
    std::printf("folder %s\n", qPrintable(c.app));
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return;
    {
        testsupport::LogLines quiet;
        try {
            if (op == Op::DeskClockSave) {
                // The clock's colour changed before its Save, so that both of its files change.
                (*c.f)->Image3Click(nullptr);
                TForm6 &clock = *(*c.f)->Form6;
                clock.Settings.BackgroundColour ^= 0xFFFFFF;
                ui::userClick(clock.Button6);
            } else {
                c.run(op);
            }
        } catch (const testsupport::ProcessExit &) {}
    }
    std::printf("done\n");
    std::fflush(stdout);
    std::fgets(line, sizeof line, stdin);
}

// What a folder holds, file by file (folders aside; a link as where it leads), with the folder's
// own path in the bytes put as "<app>", so that two runs in two folders compare.
std::map<QString, QByteArray> filesUnder(const QString &app)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(app, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink()) {
            files[QDir(app).relativeFilePath(path)] =
                "<link to " + QFile::encodeName(it.fileInfo().symLinkTarget()) + ">";
            continue;
        }
        QFile f(path);
        QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        bytes.replace(QFile::encodeName(app), "<app>/");
        files[QDir(app).relativeFilePath(path)] = bytes;
    }
    return files;
}

// The child process and the watch of its program folder.
class Child {
public:
    explicit Child(Op op, const char *linkAt = nullptr)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::setenv(kChildOp, std::to_string(int(op)).c_str(), 1);
            if (linkAt)
                ::setenv(kChildLink, linkAt, 1);
            const char *self = "/proc/self/exe";
            ::execl(self, self, "--gtest_filter=KillChild.DISABLED_Run", "--gtest_also_run_disabled_tests",
                    static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = ::fdopen(fromChild[0], "r");
        char line[4096];
        while (out_ && std::fgets(line, sizeof line, out_)) {
            if (std::strncmp(line, "folder ", 7) == 0) {
                app_ = QString::fromLocal8Bit(line + 7).trimmed();
                if (!app_.endsWith(QLatin1Char('/')))
                    app_ += QLatin1Char('/');
                break;
            }
        }
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        watchTree(app_);
    }
    ~Child()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_)
            std::fclose(out_);
        if (in_ >= 0)
            ::close(in_);
        if (watch_ >= 0)
            ::close(watch_);
        // The child's own temporary folder, which a killed child leaves.
        QDir top(app_);
        if (!app_.isEmpty() && top.cdUp() && top.path().startsWith(QDir::tempPath() + QLatin1Char('/')))
            top.removeRecursively();
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    const QString &app() const { return app_; }
    bool ready() const { return pid_ > 0 && !app_.isEmpty() && watch_ >= 0; }

    // Lets the operation go and counts its changes in the folder: with killAt, kills the child at
    // that change; without, waits for its end. Answers the changes seen.
    int run(int killAt)
    {
        ::write(in_, "go\n", 3);
        int seen = 0;
        const int outFd = ::fileno(out_);
        for (;;) {
            pollfd fds[2] = {{watch_, POLLIN, 0}, {outFd, POLLIN, 0}};
            if (::poll(fds, 2, 30000) <= 0)
                break;
            if (fds[0].revents & POLLIN) {
                alignas(inotify_event) char buffer[64 * 1024];
                const ssize_t n = ::read(watch_, buffer, sizeof buffer);
                for (ssize_t at = 0; at < n;) {
                    const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                    if ((e->mask & IN_CREATE) && (e->mask & IN_ISDIR))
                        watchTree(folders_.value(e->wd) + QLatin1Char('/') + QString::fromLocal8Bit(e->name));
                    if (e->mask & (IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE))
                        ++seen;
                    if (killAt > 0 && seen >= killAt) {
                        ::kill(pid_, SIGKILL);
                        ::waitpid(pid_, nullptr, 0);
                        pid_ = -1;
                        return seen;
                    }
                    at += ssize_t(sizeof(inotify_event) + e->len);
                }
                continue;
            }
            if (fds[1].revents & (POLLIN | POLLHUP)) {
                char line[64];
                if (!std::fgets(line, sizeof line, out_) || std::strncmp(line, "done", 4) == 0)
                    break;
            }
        }
        return seen;
    }
    // Lets a child that finished end.
    void end()
    {
        if (pid_ <= 0)
            return;
        ::write(in_, "end\n", 4);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    void watchTree(const QString &folder)
    {
        const auto add = [this](const QString &path) {
            const int wd = ::inotify_add_watch(watch_, QFile::encodeName(path).constData(),
                                               IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_DONT_FOLLOW);
            if (wd >= 0)
                folders_.insert(wd, path);
        };
        add(folder);
        QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            add(it.next());
    }

    pid_t pid_ = -1;
    int in_ = -1, watch_ = -1;
    FILE *out_ = nullptr;
    QString app_;
    QHash<int, QString> folders_;
};

void PrintTo(const KillRow &r, std::ostream *os) { *os << operation(r.op).name; }

class KillTable : public ::testing::TestWithParam<KillRow> {};

TEST_P(KillTable, AKillAtAnyStepLeavesTheFilesChangedTogetherAllAsBeforeOrAllAsAfter)
{
    const KillRow &row = GetParam();
    // The operation whole: the files before and after it, and the changes it makes on the disk.
    std::map<QString, QByteArray> before, after;
    int steps = 0;
    {
        Child clean(row.op, row.linkAt);
        ASSERT_TRUE(clean.ready());
        before = filesUnder(clean.app());
        steps = clean.run(0);
        after = filesUnder(clean.app());
        clean.end();
    }
    // The set: the files there before that the operation changes (the copies a restore keeps
    // first, and its logs, are files of their own).
    QStringList set;
    for (const auto &[name, bytes] : after) {
        const QByteArray was = before.count(name) ? before.at(name) : QByteArray("<missing>");
        // (The registry stand-in is written on its own by the start, not by the operation.)
        if (bytes != was && !name.startsWith(QLatin1String("Data Copy/")) &&
            !name.startsWith(QLatin1String("Diagnostics/")) && !name.startsWith(QLatin1String(".config/")))
            set << name;
    }
    before.try_emplace(QString());  // (a name no file has)
    for (const QString &name : set)
        before.try_emplace(name, QByteArray("<missing>"));
    ASSERT_GE(set.size(), 2) << "the operation changes " << set.join(", ").toStdString();
    ASSERT_GT(steps, 0);

    // Kills spread over every step (no more than forty of them).
    const int stride = std::max(1, steps / 40);
    for (int killAt = 1; killAt <= steps; killAt += stride) {
        SCOPED_TRACE("killed at change " + std::to_string(killAt) + " of " + std::to_string(steps));
        Child child(row.op, row.linkAt);
        ASSERT_TRUE(child.ready());
        child.run(killAt);
        base::FinishInterruptedWrites(child.app());
        const std::map<QString, QByteArray> now = filesUnder(child.app());
        int asBefore = 0, asAfter = 0;
        QStringList mixed;
        for (const QString &name : set) {
            const QByteArray there = now.count(name) ? now.at(name) : QByteArray("<missing>");
            if (there == before.at(name))
                ++asBefore;
            else if (there == after.at(name))
                ++asAfter;
            else
                mixed << name;
        }
        EXPECT_TRUE(mixed.isEmpty()) << "torn: " << mixed.join(", ").toStdString();
        EXPECT_TRUE(asBefore == 0 || asAfter == 0)
            << row.changes << ": " << asBefore << " as before, " << asAfter << " as after";
        for (const auto &[name, bytes] : now)
            EXPECT_FALSE(name.contains(QLatin1String(base::kInterruptedWriteMark)) ||
                         name.contains(QLatin1String(".velmiro-commit-")))
                << name.toStdString() << " is left";
    }
}

std::string killRowName(const ::testing::TestParamInfo<KillRow> &info)
{
    return std::string(operation(info.param.op).name) + (info.param.linkAt ? "OverALink" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryOperationOfSeveralFiles, KillTable, ::testing::ValuesIn(kKillRows), killRowName);

}  // namespace
