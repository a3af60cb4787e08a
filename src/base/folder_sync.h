// Forcing a folder's entries to the disk: a file's contents are synced when it is written
// (WriteFileAtomically), the names created or removed in a folder only by a sync of the folder
// or of its whole file system.
#pragma once

#include <QString>

#include <vector>

namespace base {

// Syncs the folder's entries, or with wholeFileSystem everything written to its file system
// (one sync for many files instead of one per file). False when the folder cannot be opened or
// the sync fails.
bool SyncFolder(const QString &folder, bool wholeFileSystem = false);

// Forces the files' contents to the disk, answering each one's error (0: done). The syncs
// run side by side, so that the file system puts many into one journal commit where one after
// the other each waits for its own: about the cost of one sync of the whole file system, but
// without waiting for what other programs wrote there.
std::vector<int> SyncFiles(const std::vector<QString> &paths);

}  // namespace base
