#include "base/folder_entries.h"

#include "base/file_names.h"
#include "base/file_opening.h"
#include "base/own_folder.h"

#include <cerrno>
#include <cstddef>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace detail {

Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

Held Hold(int fd) { return fd < 0 ? nullptr : std::make_shared<const Descriptor>(fd); }

namespace {

// Reads the entries of the folder open at fd, from where its listing stands (its start, for a
// descriptor of its own).
bool readEntries(int fd, std::vector<FolderEntry> &entries)
{
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        for (ssize_t at = 0; at < n;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            const char *name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            unsigned char kind = entry->d_type;
            if (kind == DT_UNKNOWN) {
                struct stat there {};
                if (::fstatat(fd, name, &there, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;  // gone since
                kind = S_ISREG(there.st_mode)   ? DT_REG
                       : S_ISDIR(there.st_mode) ? DT_DIR
                       : S_ISLNK(there.st_mode) ? DT_LNK
                                                : DT_UNKNOWN;
            }
            entries.push_back({QByteArray(name), kind, kind == DT_DIR});
        }
    }
}

}  // namespace

bool ListFolder(int folder, std::vector<FolderEntry> &entries)
{
    // A descriptor of its own: its place in the listing is no one else's.
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return false;
    const bool read = readEntries(own, entries);
    const int code = errno;
    ::close(own);
    errno = code;
    return read;
}

void TreeWalk::walk(const Held &top)
{
    if (top)
        walkBelow(top, QByteArray(), 0, false);
}

void TreeWalk::walkBelow(const Held &folder, const QByteArray &relative, int depth, bool listedHere)
{
    std::vector<FolderEntry> entries;
    // A folder this walk opened is listed through its own descriptor; one the caller holds,
    // through a descriptor of its own.
    if (!(listedHere ? readEntries(folder->fd, entries) : ListFolder(folder->fd, entries))) {
        notWalked(nullptr, QByteArray(), relative, errno);
        return;
    }
    atFolder(folder, relative, entries);
    for (const FolderEntry &entry : entries) {
        if (entry.kind != DT_DIR || !entry.enter)
            continue;
        const QByteArray inner = relative.isEmpty() ? entry.name : relative + '/' + entry.name;
        if (depth + 1 > kMaxTreeDepth) {
            notWalked(folder, entry.name, inner, kTooDeep);
            continue;
        }
        const int fd = ::openat(folder->fd, entry.name.constData(), kOwnFolderFlags);
        if (fd < 0) {
            notWalked(folder, entry.name, inner, errno);
            continue;
        }
        walkBelow(Hold(fd), inner, depth + 1, true);
        afterFolder(folder, entry.name, inner);
    }
}

}  // namespace detail

bool ForEachEntry(const QByteArray &folder, const std::function<void(const char *name, unsigned char kind)> &visit)
{
    // Below the program folder the folder is reached through the door: a link on the way is
    // never listed through.
    if (const QString path = NameText(folder); InProgramFolder(path)) {
        const OwnFolder open = OwnFolder::open(path, false);
        if (!open.isOpen()) {
            // Met, and not listed through: named to the user.
            if (const QString link = errno == ELOOP ? LinkOnTheWay(path) : QString(); !link.isEmpty())
                LinkNotRead(link, true);
            return false;
        }
        NoteRead(open.path());
        return ForEachEntryAt(open.handle(), visit);
    }
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // a folder of the user's
    if (fd < 0)
        return false;
    std::vector<detail::FolderEntry> entries;
    const bool read = detail::readEntries(fd, entries);
    ::close(fd);
    for (const detail::FolderEntry &entry : entries)
        visit(entry.name.constData(), entry.kind);
    return read;
}

bool ForEachEntryAt(int folder, const std::function<void(const char *name, unsigned char kind)> &visit)
{
    std::vector<detail::FolderEntry> entries;
    if (!detail::ListFolder(folder, entries))
        return false;
    for (const detail::FolderEntry &entry : entries)
        visit(entry.name.constData(), entry.kind);
    return true;
}

}  // namespace base
