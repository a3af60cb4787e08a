// Forcing a folder's entries to the disk: a file's contents are synced when it is written
// (WriteFileAtomically), the names created or removed in a folder only by a sync of the folder
// or of its whole file system.
#pragma once

#include <QString>

namespace base {

// Syncs the folder's entries, or with wholeFileSystem everything written to its file system
// (one sync for many files instead of one per file). False when the folder cannot be opened or
// the sync fails.
bool SyncFolder(const QString &folder, bool wholeFileSystem = false);

}  // namespace base
