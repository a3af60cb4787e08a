// Windows version codes and names: the program tests one code for features that exist only on
// some systems. On Linux the code is always 100 ("another version"); the decoding of a version
// record is kept for the diagnostics and for files that carry one.
#pragma once

#include <QString>
#include <QStringList>

namespace app {

// Platform of a version record: 1 the 9x line, 2 the NT line, anything else another system.
int VersionCodeFromRecord(int platformId, int major, int minor, const QString &servicePack);
QString GetOSVersionName(int code);

// Available memory for the caption clock: megabytes (bytes / 1024 / 1024) with two decimals,
// at least five characters wide; "?" when the system does not say (bytes below 0).
QString FreeMemoryText(qint64 bytes);
// "Uptime: " + days, hours and minutes since the system started: "1 Day " / "n Days " and
// "1 Hour " / "n Hours " left out when 0, then "1 Min" / "n Mins" always. Empty when the
// system does not say (ms below 0).
QString UptimeText(qint64 ms);

// Copies the files a path or a wildcard mask names ("C:/x/*.TXT" style, '*' and '?') into a
// folder (made when missing), overwriting what is there; folders are not copied. Each copy is
// whole on the disk before it replaces a file. Nothing goes through a link in the program folder
// (the destination reached as base::OwnFolder::openChosen reaches it): a link in the way of the
// destination is refused, a link at a file's name is replaced, itself; a link in the source's
// place is never read, and named. True when every copy succeeded and at least one file matched;
// failed gets why each copy that did not failed, naming the file or the link.
bool ShellCopyFiles(const QString &sourceOrMask, const QString &destinationFolder, QStringList *failed = nullptr);

}  // namespace app
