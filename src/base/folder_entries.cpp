#include "base/folder_entries.h"

#include <dirent.h>
#include <sys/stat.h>

namespace base {

bool ForEachEntry(const QByteArray &folder, const std::function<void(const char *name, unsigned char kind)> &visit)
{
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return false;
    while (const dirent *entry = ::readdir(listing)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        unsigned char kind = entry->d_type;
        if (kind == DT_UNKNOWN) {
            struct stat there {};
            if (::lstat((folder + '/' + name).constData(), &there) != 0)
                continue;
            kind = S_ISREG(there.st_mode)   ? DT_REG
                   : S_ISDIR(there.st_mode) ? DT_DIR
                   : S_ISLNK(there.st_mode) ? DT_LNK
                                            : DT_UNKNOWN;
        }
        visit(name, kind);
    }
    ::closedir(listing);
    return true;
}

}  // namespace base
