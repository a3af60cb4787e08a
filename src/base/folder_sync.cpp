#include "base/folder_sync.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace base {

bool SyncFolder(const QString &folder, bool wholeFileSystem)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = (wholeFileSystem ? ::syncfs(fd) : ::fsync(fd)) == 0;
    ::close(fd);
    return ok;
}

std::vector<int> SyncFiles(const std::vector<QString> &paths)
{
    std::vector<int> errors(paths.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            const int fd = ::open(QFile::encodeName(paths[i]).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fsync(fd) != 0)
                errors[i] = errno ? errno : EIO;
            if (fd >= 0)
                ::close(fd);
        }
    };
    // Eight side by side were as quick as more where measured (ext4 on a virtual disk); a few
    // files go without helpers.
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min<std::size_t>(8, paths.size() / 4);
    for (std::size_t i = 1; i < wanted; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread &t : helpers)
        t.join();
    return errors;
}

}  // namespace base
