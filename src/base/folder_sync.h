// Forcing files and folders' entries to the disk: a file's contents are synced when it is
// written (ReplaceFile), the names created or removed in a folder only by a sync of the
// folder. Never the whole file system: that would also wait for whatever other programs wrote
// there.
#pragma once

#include <QString>

#include <vector>

namespace base {

// Syncs the folder's entries. False when the folder cannot be opened or the sync fails.
bool SyncFolder(const QString &folder);

// Forces the files' contents to the disk, answering each one's error (0: done). The syncs
// run side by side, so that the file system puts many into one journal commit where one after
// the other each waits for its own: about the cost of one sync of the whole file system, but
// without waiting for what other programs wrote there.
std::vector<int> SyncFiles(const std::vector<QString> &paths);

// SyncFiles for files the caller holds open: their descriptors.
std::vector<int> SyncOpenFiles(const std::vector<int> &handles);

}  // namespace base
