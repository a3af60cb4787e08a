/*
 * Makes writes run out of room in three ways: a process-wide file size limit, a small tmpfs
 * mounted in a forked child, and a filler file that takes up a disk except for a chosen remainder.
 * The child mounts the tmpfs, runs the body there and sends its text back through a pipe, while
 * its exit status tells a failed mount from a failed body. Changes the body makes in memory stay
 * in the child, so only that text reaches the caller.
 */
#include "support/full_disk.h"

#include "base/own_folder.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

ScopedFileSizeLimit::ScopedFileSizeLimit(long long limitBytes)
{
    // By default SIGXFSZ ends the process; ignored, a write past the limit fails with EFBIG.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoftLimit_ = static_cast<long long>(limit.rlim_cur);
    // Only the soft limit moves, as an unprivileged process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = static_cast<rlim_t>(limitBytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldSoftLimit_);
    // The limit is lifted before the handler returns, so no write meets the low limit with the
    // signal active.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

namespace {

bool writeWhole(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Enters a mount namespace of its own (through a user namespace when not root) and mounts the
// tmpfs there. Answers why it could not, or an empty string.
std::string mountPrivateTmpfs(const QByteArray &dir, long long sizeBytes)
{
    // Read before unshare(), after which unmapped ids would read as the overflow id.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
        // Without privilege, the kernel accepts a gid_map only once setgroups is denied.
        writeWhole("/proc/self/setgroups", "deny");
        // Maps root inside to the caller outside, one id long: uid 1000 gives "0 1000 1".
        if (!writeWhole("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeWhole("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user into its namespace";
    }
    // Where "/" is a shared mount, the tmpfs would otherwise spread to the parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("private mounts: ") + std::strerror(errno);
    const std::string options = "size=" + std::to_string(sizeBytes);
    if (::mount("tmpfs", dir.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return std::string("mount tmpfs: ") + std::strerror(errno);
    return {};
}

constexpr int kNoMount = 77;

}  // namespace

ChildOutcome RunOnSmallTmpfs(const QString &dir, long long sizeBytes, const std::function<std::string()> &body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {false, "pipe failed"};
    const QByteArray nativeDir = QFile::encodeName(dir);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string message = mountPrivateTmpfs(nativeDir, sizeBytes);
        const bool mounted = message.empty();
        // The program folder the door holds open was opened outside this mount namespace, where
        // the new mount is not seen: it is found again by its path, as the start of a program on
        // that disk finds it.
        if (const QString held = base::ProgramFolder(); mounted && !held.isEmpty()) {
            base::SetProgramFolder(QString());
            base::SetProgramFolder(held);
        }
        if (mounted)
            message = body();
        // _exit() skips the exit handlers and stdio buffers copied from the parent.
        if (::write(pipeFds[1], message.data(), message.size()) < 0)
            ::_exit(3);
        ::_exit(!mounted ? kNoMount : message.empty() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[512];
    ssize_t n;
    // Reads to end of file before waiting, since a child blocked on a full pipe would never exit.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return {true, "the child process ended abnormally: " + message};
    if (WEXITSTATUS(status) == kNoMount)
        return {false, message};
    if (WEXITSTATUS(status) != 0 && message.empty())
        message = "the child process failed";
    return {true, message};
}

bool FillLeaving(const QString &dir, long long freeBytes)
{
    const QByteArray path = QFile::encodeName(dir + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    constexpr long long kPage = 4096;
    const QByteArray block(kPage, 'f');
    long long size = 0;
    bool full = false;
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), block.size());
        if (n > 0)
            size += n;
        // A short write or ENOSPC means full; another error leaves full false.
        if (n < block.size()) {
            full = n >= 0 || errno == ENOSPC;
            break;
        }
    }
    // Pages in use, less the ones to give back.
    const long long keep = (size + kPage - 1) / kPage * kPage - freeBytes;
    // With size 10000 and freeBytes 4096, keep is 12288 - 4096 = 8192. A negative keep, more than
    // the filler took, gives false.
    const bool ok = full && keep >= 0 && ::ftruncate(fd, keep) == 0;
    ::close(fd);
    return ok;
}

}  // namespace testsupport
