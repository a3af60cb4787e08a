// Every operation that writes more than one file, listed from the code, killed with SIGKILL at
// every one of its steps on the disk: each call that changes what the disk holds (support/
// disk_steps), the kill coming before it. A child process (this test program run again)
// prepares the operation in a program folder of its own, once. It runs the operation whole, to
// learn what it changes; then, the folder put back as prepared, runs it again, and before each
// step forks: the copy, the operation as it stands at that step, is killed there with SIGKILL,
// and what it leaves on the disk is what a kill at that step leaves. The parent takes the files
// of the write in a copy of their own (so that the operation may go on where it stood), lets the
// next start's clean-up (base::FinishInterruptedWrites) finish or roll back what was cut off,
// and the files the operation changes together must be wholly as before or wholly as after it,
// never a mix. One run of the operation serves all its steps, however many it takes.
#include "door_operations.h"

#include "base/text_file_io.h"
#include "support/disk_steps.h"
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

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <signal.h>
#include <sys/stat.h>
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

// The child: prepares the operation in a program folder of its own and names the folder; then,
// at each word of the parent's, puts the folder back as it was prepared and runs the operation
// in a process of its own: "run" whole, "kill" killed (in a copy of itself) before each step,
// waiting after each kill ("killed <step> <by the kill>") for the parent's "go"; and answers the
// steps it took ("done <steps>"), until the parent lets it go.
constexpr char kChildOp[] = "VELMIRO_KILL_CHILD_OP";
constexpr char kChildLink[] = "VELMIRO_KILL_CHILD_LINK";
// Where the planted link leads: nowhere, so that what it leads to is the same in every run.
constexpr char kLinkTarget[] = "/nonexistent/velmiro-kill-table";

namespace disksteps = testsupport::disksteps;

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

// What a folder holds, file by file, as the child keeps it to put the folder back after each run:
// the bytes and mode of each file, with what the system said of it (a file renamed over, written
// or touched since says otherwise), and the folders.
class PreparedFolder {
public:
    explicit PreparedFolder(const QByteArray &top) : top_(top) { take(QByteArray()); }

    // Puts back what changed: files and folders made since removed, files changed or removed
    // written again, folders removed made again.
    void restore()
    {
        std::set<QByteArray> seen;
        putBack(QByteArray(), seen);
        for (const QByteArray &folder : folders_)
            if (!seen.count(folder)) {
                ::mkdir((top_ + '/' + folder).constData(), 0777);
                seen.insert(folder);
            }
        for (auto &[name, file] : files_)
            if (!seen.count(name))
                write(name, file);
        for (const auto &[name, target] : links_)
            if (!seen.count(name))
                ::symlink(target.constData(), (top_ + '/' + name).constData());
    }

private:
    struct Kept {
        QByteArray bytes;
        mode_t mode = 0;
        struct stat said {};
    };

    static bool same(const struct stat &a, const struct stat &b)
    {
        return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
               a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    }

    template <typename Visit>
    void list(const QByteArray &relative, Visit visit) const
    {
        DIR *listing = ::opendir((relative.isEmpty() ? top_ : top_ + '/' + relative).constData());
        if (!listing)
            return;
        std::vector<QByteArray> names;
        while (const dirent *entry = ::readdir(listing))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        ::closedir(listing);
        for (const QByteArray &name : names) {
            const QByteArray inner = relative.isEmpty() ? name : relative + '/' + name;
            struct stat there {};
            if (::lstat((top_ + '/' + inner).constData(), &there) == 0)
                visit(inner, there);
        }
    }

    void take(const QByteArray &relative)
    {
        list(relative, [this](const QByteArray &inner, const struct stat &there) {
            if (S_ISDIR(there.st_mode)) {
                folders_.insert(inner);
                take(inner);
            } else if (S_ISLNK(there.st_mode)) {
                links_[inner] = linkTarget(top_ + '/' + inner);
            } else if (S_ISREG(there.st_mode)) {
                Kept &file = files_[inner];
                file.bytes = testsupport::FileBytes(QFile::decodeName(top_ + '/' + inner));
                file.mode = there.st_mode & 07777;
                file.said = there;
            }
        });
    }

    void putBack(const QByteArray &relative, std::set<QByteArray> &seen)
    {
        list(relative, [&](const QByteArray &inner, const struct stat &there) {
            const QByteArray path = top_ + '/' + inner;
            if (S_ISDIR(there.st_mode) && folders_.count(inner)) {
                seen.insert(inner);
                putBack(inner, seen);
                return;
            }
            if (const auto link = links_.find(inner);
                S_ISLNK(there.st_mode) && link != links_.end() && linkTarget(path) == link->second) {
                seen.insert(inner);
                return;
            }
            const auto kept = files_.find(inner);
            if (S_ISREG(there.st_mode) && kept != files_.end()) {
                seen.insert(inner);
                if (!same(there, kept->second.said))
                    write(inner, kept->second);
                return;
            }
            // Made since, or something else in the place of what was there.
            QDir(QFile::decodeName(path)).removeRecursively();
            ::unlink(path.constData());
        });
    }

    void write(const QByteArray &name, Kept &file)
    {
        const QByteArray path = top_ + '/' + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, file.mode);
        if (fd < 0)
            return;
        for (qsizetype done = 0; done < file.bytes.size();) {
            const ssize_t n = ::write(fd, file.bytes.constData() + done, std::size_t(file.bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::fchmod(fd, file.mode);
        ::fstat(fd, &file.said);
        ::close(fd);
    }

    static QByteArray linkTarget(const QByteArray &path)
    {
        char target[4096];
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
        return n < 0 ? QByteArray() : QByteArray(target, n);
    }

    QByteArray top_;
    std::map<QByteArray, Kept> files_;
    std::map<QByteArray, QByteArray> links_;
    std::set<QByteArray> folders_;
};

void runOperation(Case &c, Op op)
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

// Before a step of the operation: a copy of the process as it stands killed with SIGKILL, then
// the word to the parent, which looks at what the kill left, and its word to go on. Straight on
// the pipes: the standard streams' buffers belong to the child that runs the operation.
void killAndWait(int step)
{
    const pid_t copy = ::fork();
    if (copy == 0) {
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(copy, &status, 0);
    const std::string said = "killed " + std::to_string(step) + " " +
                             std::to_string(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) + "\n";
    if (::write(1, said.data(), said.size()) != ssize_t(said.size()))
        ::_exit(1);
    for (char c = 0; c != '\n';)
        if (::read(0, &c, 1) != 1)
            ::_exit(1);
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
    PreparedFolder prepared(QFile::encodeName(QDir::cleanPath(c.app)));
    disksteps::ShareWithChildren();
    std::printf("folder %s\n", qPrintable(c.app));
    std::fflush(stdout);
    char line[64];
    for (bool first = true; std::fgets(line, sizeof line, stdin); first = false) {
        const bool kill = std::strncmp(line, "kill", 4) == 0;
        if (!kill && std::strncmp(line, "run", 3) != 0)
            break;
        if (!first)
            prepared.restore();
        disksteps::ResetSteps();
        const pid_t run = ::fork();
        if (run == 0) {
            if (kill)
                disksteps::BeforeEachStep(killAndWait);
            disksteps::On(true);
            runOperation(c, op);
            disksteps::On(false);
            ::_exit(0);
        }
        ::waitpid(run, nullptr, 0);
        std::printf("done %d\n", disksteps::StepsSeen());
        std::fflush(stdout);
    }
}

// The bytes of the file at name below app, with the folder's own path in them put as "<app>"; a
// link as where it leads.
QByteArray fileUnder(const QString &app, const QString &name)
{
    if (const QFileInfo there(app + name); there.isSymLink())
        return "<link to " + QFile::encodeName(there.symLinkTarget()) + ">";
    QFile f(app + name);
    if (!f.exists())
        return "<missing>";
    QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    bytes.replace(QFile::encodeName(app), "<app>/");
    return bytes;
}

// What a folder holds, file by file (folders aside; a link as where it leads).
std::map<QString, QByteArray> filesUnder(const QString &app)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(app, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QDir(app).relativeFilePath(it.next());
        files[name] = fileUnder(app, name);
    }
    return files;
}

// The child process that runs the operation.
class Child {
public:
    explicit Child(Op op, const char *linkAt = nullptr)
    {
        // The pipes' other ends are not the child's: it sees the end of its input when this side
        // closes it.
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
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
    }
    ~Child()
    {
        if (in_ >= 0)
            ::close(in_);
        if (pid_ > 0) {
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_)
            std::fclose(out_);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    const QString &app() const { return app_; }
    bool ready() const { return pid_ > 0 && !app_.isEmpty(); }

    // Runs the operation whole in the folder as prepared; answers the steps it took, or -1 when
    // the child did not answer within a minute.
    int run() { return talk("run\n", {}); }
    // Runs it again, killed before each of its steps: atKill is called with the step and whether
    // the copy died by the kill, while the operation waits. Answers the steps, or -1.
    int killAtEveryStep(const std::function<void(int step, bool killed)> &atKill) { return talk("kill\n", atKill); }

private:
    int talk(const std::string &word, const std::function<void(int, bool)> &atKill)
    {
        if (::write(in_, word.data(), word.size()) != ssize_t(word.size()))
            return -1;
        pollfd fd{::fileno(out_), POLLIN, 0};
        char line[64];
        while (::poll(&fd, 1, 60000) > 0 && std::fgets(line, sizeof line, out_)) {
            if (int steps = 0; std::sscanf(line, "done %d", &steps) == 1)
                return steps;
            if (int step = 0, killed = 0; std::sscanf(line, "killed %d %d", &step, &killed) == 2) {
                if (atKill)
                    atKill(step, killed != 0);
                if (::write(in_, "go\n", 3) != 3)
                    return -1;
            }
        }
        return -1;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    FILE *out_ = nullptr;
    QString app_;
};

void PrintTo(const KillRow &r, std::ostream *os) { *os << operation(r.op).name; }

class KillTable : public ::testing::TestWithParam<KillRow> {};

TEST_P(KillTable, AKillAtEveryStepLeavesTheFilesChangedTogetherAllAsBeforeOrAllAsAfter)
{
    const KillRow &row = GetParam();
    Child child(row.op, row.linkAt);
    ASSERT_TRUE(child.ready());
    // The operation whole: the files before and after it, and the steps it takes on the disk.
    const QString app = child.app();
    std::map<QString, QByteArray> before = filesUnder(app);
    const int steps = child.run();
    const std::map<QString, QByteArray> after = filesUnder(app);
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
    for (const QString &name : set)
        before.try_emplace(name, QByteArray("<missing>"));
    ASSERT_GE(set.size(), 2) << "the operation changes " << set.join(", ").toStdString();
    ASSERT_GT(steps, 0);

    int kills = 0;
    const int stepsAgain = child.killAtEveryStep([&](int step, bool killed) {
        SCOPED_TRACE("killed at step " + std::to_string(step) + " of " + std::to_string(steps));
        ++kills;
        EXPECT_TRUE(killed) << "the copy was not killed at the step";
        // What the kill left of the write: its files, its temporary files and its commit records,
        // taken as they are into a folder of their own, where the next start's clean-up runs.
        QTemporaryDir taken;
        const QString copy = taken.path() + QLatin1Char('/');
        QStringList names = set;
        QDirIterator it(app, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = QDir(app).relativeFilePath(it.next());
            if (name.contains(QLatin1String(base::kInterruptedWriteMark)) ||
                name.contains(QLatin1String(".velmiro-commit-")))
                names << name;
        }
        // Taken as second links where the disk allows (the clean-up renames and removes names,
        // never writes into a file, and the operation waits until the files are looked at): a
        // step costs no copy of every file of a large set.
        for (const QString &name : names)
            if (const QFileInfo there(app + name); there.isSymLink()) {
                QDir().mkpath(QFileInfo(copy + name).absolutePath());
                QFile::link(there.symLinkTarget(), copy + name);
            } else if (there.exists()) {
                QDir().mkpath(QFileInfo(copy + name).absolutePath());
                if (::link(QFile::encodeName(app + name).constData(), QFile::encodeName(copy + name).constData()) != 0)
                    QFile::copy(app + name, copy + name);
            }
        base::FinishInterruptedWrites(taken.path());
        int asBefore = 0, asAfter = 0;
        QStringList mixed;
        for (const QString &name : set) {
            // (Compared as read from the program folder: its path in the bytes put as "<app>".)
            QByteArray there = fileUnder(copy, name);
            there.replace(QFile::encodeName(app), "<app>/");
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
        QDirIterator left(copy, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (left.hasNext()) {
            const QString name = left.next();
            EXPECT_FALSE(name.contains(QLatin1String(base::kInterruptedWriteMark)) ||
                         name.contains(QLatin1String(".velmiro-commit-")))
                << name.toStdString() << " is left";
        }
    });
    EXPECT_EQ(stepsAgain, steps) << "the operation took other steps the second time";
    EXPECT_EQ(kills, steps);
}

std::string killRowName(const ::testing::TestParamInfo<KillRow> &info)
{
    return std::string(operation(info.param.op).name) + (info.param.linkAt ? "OverALink" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryOperationOfSeveralFiles, KillTable, ::testing::ValuesIn(kKillRows), killRowName);

}  // namespace
