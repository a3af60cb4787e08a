// The file work of the data backups and the factory restores. A backup or a restore never
// leaves a folder half written: every file is written whole as WriteFileAtomically writes one, a
// folder is built complete beside the one it replaces and only then swapped in by renames, and
// a swap cut short (the program killed, the power gone) is put right by the next backup.
//
// Every write, removal and rename stays inside a top folder (the program folder, or the folder
// a backup was sent to) and goes through base::OwnFolder: a link found beneath it where a
// folder of the program's belongs is never written through or emptied. A link where the
// program replaces a folder or a file anyway (the backup's Data and its work folders) goes as a
// link; one in a folder on the way is refused, named in the failures. Without a top, the folder
// that holds the target is taken for it.
#pragma once

#include "base/ini_file.h"

#include <QString>
#include <QStringList>

namespace utilities {

// Copies one file as WriteFileAtomically writes one, into a folder that exists: the target is
// replaced only once the whole copy is on the disk. False, with the reason naming the file, when the source cannot be read (or is
// larger than any data file the program keeps) or the target cannot be written. A source beneath
// top is read as one of the program's own files: a link there, or on its way, is a failure.
bool CopyFileDurably(const QString &source, const QString &target, QString *error, const QString &top = QString());

// Copies the files a mask names ("Backups/Data/Scheme*.txt"; the name part matched without
// regard to case, as the Windows program's masks were) into a folder, each with
// CopyFileDurably. Files the mask finds none of are no failure; each failure is one line of
// failures. A folder to copy from that lies beneath top is read as one of the program's own (a
// link on its way is a failure; links in it are left out). Answers the number of files copied.
int CopyMatchingFiles(const QString &folder, const QString &mask, const QString &destination, QStringList &failures,
                      const QString &top = QString());

// Replaces the folder target with a copy of source laid over what target held: files that are
// only in target stay, files of source replace theirs. The new folder is built as
// target + ".new" and swapped in (target to target + ".old", the new one to target, the old one
// removed) only once every file is on the disk; the folders on the way are made. On a failure (a
// full disk) the partial new folder is removed, target is as it was, and failures names what
// could not be copied.
bool ReplaceFolderWithMergedCopy(const QString &source, const QString &target, QStringList &failures,
                                 const QString &top = QString());

// Puts right a swap of ReplaceFolderWithMergedCopy that was cut short: a target missing beside
// its ".old" folder gets it back; a ".new" folder left over is removed (it may be incomplete).
// A link at either work name is removed as a link.
void RecoverInterruptedSwap(const QString &target, const QString &top = QString());

// The stamp of a backup folder, DATA.INI [Data Backup] "Date: " and "Time: ".
struct BackupStamp {
    QString date;  // "Monday, 2 March 2009"
    QString time;  // "14:05:09"
};
// The stamp's texts, each only when it reads as a date or time of the kind written (a day
// name, a day, a month name and a year from 1900 to 9999; "h:nn:ss"); otherwise the given
// defaults, as for a missing key.
BackupStamp ReadBackupStamp(const base::IniFile &ini, const BackupStamp &defaults);
void WriteBackupStamp(base::IniFile &ini, const BackupStamp &stamp);

// The texts of a hard-disk (or removable-disk) backup's question.
QString PreviousBackupQuestion(const BackupStamp &stamp);
QString NoBackupQuestion();

// The name of a dated copy's folder: "dd_mm_yyyy".
QString DatedFolderName(int year, int month, int day);

}  // namespace utilities
