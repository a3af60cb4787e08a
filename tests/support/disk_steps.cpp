/*
 * Defines the C library's file calls anew for the test program and passes them on as raw system
 * calls, which return -1 and set errno as callers expect. A call that changes the disk goes
 * through step() first, which counts it and may kill the process or run the test's function before
 * the change is made. Variants such as rename and unlink lead into one function each, so that one
 * request is one step. The settings and counts are globals shared by all threads.
 */
#include "support/disk_steps.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <functional>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> probing{false};
std::atomic<int> killAt{0}, failRenameAt{0}, renames{0};
std::atomic<int> ownSteps{0};
std::atomic<int> *steps = &ownSteps;
std::mutex pathLock, stepLock;
std::function<void(int)> beforeStep;
QByteArray watchedPath;
std::atomic<int> opensOfPath{0}, opensBelow{0};

// Numbering and the test's call happen under one lock, so the call sees 1, 2, 3 in order. The lock
// is not recursive: while the probe is on, the call must not change the disk itself, nor use
// BeforeEachStep.
void step()
{
    if (!probing)
        return;
    const std::lock_guard<std::mutex> hold(stepLock);
    const int seen = ++*steps;
    // With killAt 3, two steps have gone by and the third change is not begun. Higher counts kill
    // too, so another process sharing the count and the setting dies at its next step.
    if (killAt > 0 && seen >= killAt)
        ::kill(::getpid(), SIGKILL);
    if (beforeStep)
        beforeStep(seen);
}

// Whether fd is a plain file: a write to it changes what the disk holds (a write to a pipe or a
// terminal does not).
bool isFile(int fd)
{
    struct stat there {};
    return ::fstat(fd, &there) == 0 && S_ISREG(there.st_mode);
}

int opened(int folder, const char *path, int flags, mode_t mode)
{
    if (probing) {
        if (flags & (O_CREAT | O_TRUNC))
            step();
        // An absolute path ignores the folder handle, so only relative names under a real handle
        // count as below.
        if (folder != AT_FDCWD && path[0] != '/' && (flags & O_DIRECTORY))
            ++opensBelow;
        const std::lock_guard<std::mutex> hold(pathLock);
        // Compared byte for byte: a watched "/a/b" does not match an open of "/a/b/".
        if (!watchedPath.isEmpty() && (folder == AT_FDCWD || path[0] == '/') && watchedPath == path)
            ++opensOfPath;
    }
    return int(::syscall(SYS_openat, folder, path, flags, mode));
}

mode_t modeOf(int flags, va_list args)
{
    // The mode argument is there only with these flags, and reading a missing one is undefined.
    // O_TMPFILE includes O_DIRECTORY's bit, so the whole mask is compared, or a plain folder open
    // would match.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

}  // namespace

namespace testsupport::disksteps {

void On(bool on) { probing = on; }
void KillAtStep(int step) { killAt = step; }
void BeforeEachStep(std::function<void(int step)> call)
{
    const std::lock_guard<std::mutex> hold(stepLock);
    beforeStep = std::move(call);
}
int StepsSeen() { return *steps; }
void ResetSteps()
{
    *steps = 0;
    // The kill, the failing rename and the watched path stay set.
    renames = 0;
    opensOfPath = opensBelow = 0;
}
void ShareWithChildren()
{
    if (steps != &ownSteps)
        return;
    void *shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // The shared count starts at 0, whatever was seen before; if the mapping fails, the private
    // one stays in use.
    if (shared != MAP_FAILED)
        steps = new (shared) std::atomic<int>(0);
}
void FailRenameAt(int rename) { failRenameAt = rename; }
void CountOpensOf(const QByteArray &path)
{
    const std::lock_guard<std::mutex> hold(pathLock);
    watchedPath = path;
}
int OpensOfPath() { return opensOfPath; }
int FolderOpensBelow() { return opensBelow; }

}  // namespace testsupport::disksteps

extern "C" {
int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return opened(AT_FDCWD, path, flags, mode);
}
int openat(int folder, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return opened(folder, path, flags, mode);
}
// The same calls under the names a build with large file offsets gives them.
int open64(const char *path, int flags, ...) __attribute__((alias("open")));
int openat64(int folder, const char *path, int flags, ...) __attribute__((alias("openat")));

int renameat2(int from, const char *name, int to, const char *newName, unsigned int flags)
{
    step();
    // Renames are counted only while a failure is set. With failRenameAt 2 the first passes, the
    // second gives EIO with the disk untouched and the third passes again. The failed one is still
    // a step.
    if (probing && failRenameAt > 0 && ++renames == failRenameAt) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_renameat2, from, name, to, newName, flags));
}
int renameat(int from, const char *name, int to, const char *newName) { return renameat2(from, name, to, newName, 0); }
int rename(const char *name, const char *newName) { return renameat2(AT_FDCWD, name, AT_FDCWD, newName, 0); }
int unlinkat(int folder, const char *name, int flags)
{
    step();
    return int(::syscall(SYS_unlinkat, folder, name, flags));
}
int unlink(const char *name) { return unlinkat(AT_FDCWD, name, 0); }
int rmdir(const char *name) { return unlinkat(AT_FDCWD, name, AT_REMOVEDIR); }
int mkdirat(int folder, const char *name, mode_t mode)
{
    step();
    return int(::syscall(SYS_mkdirat, folder, name, mode));
}
int mkdir(const char *name, mode_t mode) { return mkdirat(AT_FDCWD, name, mode); }
int linkat(int from, const char *name, int to, const char *newName, int flags)
{
    step();
    return int(::syscall(SYS_linkat, from, name, to, newName, flags));
}
int link(const char *name, const char *newName) { return linkat(AT_FDCWD, name, AT_FDCWD, newName, 0); }
int ftruncate(int fd, off_t size)
{
    step();
    return int(::syscall(SYS_ftruncate, fd, size));
}
int ftruncate64(int fd, off_t size) __attribute__((alias("ftruncate")));
int fsync(int fd)
{
    if (probing)
        return 0;
    return int(::syscall(SYS_fsync, fd));
}
ssize_t write(int fd, const void *bytes, size_t size)
{
    if (probing && isFile(fd))
        step();
    return ::syscall(SYS_write, fd, bytes, size);
}
ssize_t copy_file_range(int in, off64_t *inAt, int out, off64_t *outAt, size_t size, unsigned int flags)
{
    step();
    return ::syscall(SYS_copy_file_range, in, inAt, out, outAt, size, flags);
}
}
