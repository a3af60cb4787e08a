#include "base/folder_sync.h"

#include "base/file_names.h"
#include "base/file_opening.h"
#include "base/own_folder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace base {

bool SyncFolder(const QString &folder)
{
    if (InProgramFolder(folder))
        return OwnFolder::open(folder, false).sync();
    const int fd = ::open(NameBytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // the user's
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace {

// The file at path opened for its sync: below the program folder reached through the door, never
// through a link; elsewhere as the system opens it.
detail::Held openToSync(const QString &path)
{
    if (!InProgramFolder(path))
        return detail::Hold(::open(NameBytes(path).constData(), O_RDONLY | O_CLOEXEC));  // a folder of the user's
    QString name;
    const OwnFolder folder = OwnFolder::openParent(path, false, name);
    if (folder.isOpen())
        return detail::Hold(::openat(folder.handle(), NameBytes(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // The program folder itself has no folder of the program's above it: synced as it is held.
    return detail::HeldOf(OwnFolder::open(path, false));
}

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
        const detail::Held file = openToSync(paths[i]);
        return !file || ::fsync(file->fd) != 0 ? (errno ? errno : EIO) : 0;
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
