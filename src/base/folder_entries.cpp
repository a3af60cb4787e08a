#include "base/folder_entries.h"

#include "base/own_folder.h"

#include <QFile>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

// Lists the open listing, then closes it.
void visitAll(DIR *listing, const std::function<void(const char *name, unsigned char kind)> &visit)
{
    while (const dirent *entry = ::readdir(listing)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        unsigned char kind = entry->d_type;
        if (kind == DT_UNKNOWN) {
            struct stat there {};
            if (::fstatat(::dirfd(listing), name, &there, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            kind = S_ISREG(there.st_mode)   ? DT_REG
                   : S_ISDIR(there.st_mode) ? DT_DIR
                   : S_ISLNK(there.st_mode) ? DT_LNK
                                            : DT_UNKNOWN;
        }
        visit(name, kind);
    }
    ::closedir(listing);
}

}  // namespace

bool ForEachEntry(const QByteArray &folder, const std::function<void(const char *name, unsigned char kind)> &visit)
{
    // Below the program folder the folder is reached through the door: a link on the way is
    // never listed through.
    if (const QString path = QFile::decodeName(folder); InProgramFolder(path)) {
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
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return false;
    visitAll(listing, visit);
    return true;
}

bool ForEachEntryAt(int folder, const std::function<void(const char *name, unsigned char kind)> &visit)
{
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *listing = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!listing) {
        if (own >= 0)
            ::close(own);
        return false;
    }
    // The copy shares the original's place in the listing: from the start.
    ::rewinddir(listing);
    visitAll(listing, visit);
    return true;
}

}  // namespace base
