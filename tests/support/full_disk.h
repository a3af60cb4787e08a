// Two ways to make a test's writes fail as on a full disk. A small tmpfs is a real full file
// system but needs a private mount namespace (root, or an unprivileged user namespace); the
// file-size limit works everywhere and fails a write at the same point a disk with that much
// room left would.
#pragma once

#include <QString>

#include <functional>
#include <string>

namespace testsupport {

// While it lives, a write that would take any file of this process past limitBytes fails
// (EFBIG) or is cut short there. SIGXFSZ is ignored meanwhile, so the write fails instead of
// the test.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(long long limitBytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    long long oldSoftLimit_;
    void (*oldHandler_)(int);
};

struct ChildOutcome {
    bool ran = false;     // false: no tmpfs could be mounted here (the reason is in failure)
    std::string failure;  // what the body found wrong; empty when all was well
};

// Runs body in a child process that sees a fresh tmpfs of sizeBytes mounted over dir (in its
// own mount namespace: nobody else sees it, and it goes with the child). body answers what it
// found wrong, or an empty string.
ChildOutcome RunOnSmallTmpfs(const QString &dir, long long sizeBytes, const std::function<std::string()> &body);

// Fills the file system holding dir until exactly freeBytes (a multiple of 4096) are left, with
// a file named "filler" in dir. False when the file system did not fill up.
bool FillLeaving(const QString &dir, long long freeBytes);

}  // namespace testsupport
