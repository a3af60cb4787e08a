// A folder's entries read straight from the directory. The callers walk folders of hundreds of
// names (the program folder, the system's font folders, a factory tree) looking for a few: the
// names and kinds the directory gives cost nothing more, where a listing that looks at every
// entry costs a stat each.
#pragma once

#include <QByteArray>

#include <dirent.h>

#include <functional>

namespace base {

// The kinds of entry the calls below give (those of <dirent.h>), for callers that need no more of
// the system's header.
inline constexpr unsigned char kFolderEntry = DT_DIR, kFileEntry = DT_REG, kLinkEntry = DT_LNK;

// Calls visit with each entry's name and kind (DT_REG, DT_DIR, DT_LNK, ... of <dirent.h>) but
// "." and "..". A file system that does not tell the kind is asked with lstat, so a link stays
// DT_LNK; an entry gone before it could be asked is left out. False when the folder cannot be
// opened; below the program folder it is reached as OwnFolder::open reaches it (a link on the
// way: false).
bool ForEachEntry(const QByteArray &folder, const std::function<void(const char *name, unsigned char kind)> &visit);
// The same for a folder already open (a descriptor of open(2) with O_DIRECTORY), which stays
// open: the caller reaches it without following links.
bool ForEachEntryAt(int folder, const std::function<void(const char *name, unsigned char kind)> &visit);

}  // namespace base
