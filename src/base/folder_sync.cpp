#include "base/folder_sync.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace base {

bool SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace {

// Runs sync(i) for i in [0, count) side by side, answering each one's error (0: done).
template <typename Sync>
std::vector<int> syncSideBySide(std::size_t count, Sync sync)
{
    std::vector<int> errors(count, 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            errors[i] = sync(i);
    };
    // Eight side by side were as quick as more where measured (ext4 on a virtual disk); a few
    // files go without helpers.
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min<std::size_t>(8, count / 4);
    for (std::size_t i = 1; i < wanted; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread &t : helpers)
        t.join();
    return errors;
}

}  // namespace

std::vector<int> SyncFiles(const std::vector<QString> &paths)
{
    return syncSideBySide(paths.size(), [&](std::size_t i) {
        const int fd = ::open(QFile::encodeName(paths[i]).constData(), O_RDONLY | O_CLOEXEC);
        const int error = fd < 0 || ::fsync(fd) != 0 ? (errno ? errno : EIO) : 0;
        if (fd >= 0)
            ::close(fd);
        return error;
    });
}

std::vector<int> SyncOpenFiles(const std::vector<int> &handles)
{
    // Every file's writing is begun before the first sync waits: the syncs then find all their
    // blocks placed, and one commit of the file system's journal serves them together, where a
    // file written out only by its own sync would need a commit of its own.
    if (handles.size() > 1)
        for (const int h : handles)
            ::sync_file_range(h, 0, 0, SYNC_FILE_RANGE_WRITE);
    return syncSideBySide(handles.size(),
                          [&](std::size_t i) { return ::fsync(handles[i]) == 0 ? 0 : (errno ? errno : EIO); });
}

}  // namespace base
