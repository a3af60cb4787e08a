// The file work of the data backups and the factory restores. A backup or a restore never
// leaves a folder half written: every file is written whole as ReplaceFile writes one, a
// folder is built complete beside the one it replaces and only then swapped in by renames, and
// a swap cut short (the program killed, the power gone) is put right by the next backup.
//
// Every write, removal and rename goes through base::OwnFolder: below the program folder (or
// below the folder a backup was sent to, an OwnFolder the user chose) a link where a folder of
// the program's belongs is never written through or emptied. A link where the program replaces
// a folder or a file anyway (the backup's Data and its work folders) goes as a link; one in a
// folder on the way is refused, named in the failures.
#pragma once

#include "base/file_set.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "base/tree_copy.h"

#include <QString>
#include <QStringList>

namespace utilities {

// Copies one file as ReplaceFile writes one, into a folder that exists: the target is replaced
// only once the whole copy is on the disk. False, with the reason naming the file, when the
// source cannot be read (or is larger than any data file the program keeps) or the target
// cannot be written. A source in the program folder is read as one of the program's own files:
// a link there, or on its way, is a failure.
bool CopyFileDurably(const QString &source, const QString &target, QString *error);

// Copies the files a mask names ("Backups/Data/Scheme*.txt"; the name part matched without
// regard to case, as the Windows program's masks were) into a folder, each as CopyFileDurably
// copies one. Files the mask finds none of are no failure; each failure is one line of
// failures. A folder to copy from in the program folder is read as one of the program's own (a
// link on its way is a failure; links in it are left out). Answers the number of files copied.
int CopyMatchingFiles(const QString &folder, const QString &mask, const QString &destination, QStringList &failures);

// How MatchingNames chooses among what stands under a matching name.
enum class MatchingKinds {
    FilesAndLinks,  // plain files, and the links among them, whose copy fails naming them
    Anything,       // a folder or a pipe too: a restore names it rather than leave it out
};

// The names in folder that mask names (without regard to case, as CopyMatchingFiles matches
// them), sorted, into names. False when the folder cannot be opened, which failures names; a
// missing folder holds no names and is no failure.
bool MatchingNames(const QString &folder, const QString &mask, QStringList &names, QStringList &failures,
                   MatchingKinds kinds = MatchingKinds::FilesAndLinks);

// Replaces the folder name in parent with a copy of source laid over what it held: files that
// are only there stay, files of source replace theirs. The new folder is built as name + ".new"
// and swapped in (name to name + ".old", the new one to name, the old one removed) only once
// every file is on the disk. On a failure (a full disk) the partial new folder is removed, the
// folder is as it was, and failures names what could not be copied.
// A link in source is neither read nor copied; links tells whether that fails the copy (the
// backup of the user's data is not whole without it) or not (the copy kept of the present files
// before a restore, which replaces such a link anyway). Where notCopied is given, it gets the
// path of each file of source that could not be copied (CopyTree's).
bool ReplaceFolderWithMergedCopy(const QString &source, const base::OwnFolder &parent, const QString &name,
                                 QStringList &failures, base::LinksInTree links = base::LinksInTree::Refused,
                                 QStringList *notCopied = nullptr);

// Puts right a swap of ReplaceFolderWithMergedCopy that was cut short: a folder name in parent
// missing beside its ".old" folder gets it back; a ".new" folder left over is removed (it may be
// incomplete). A link at either work name is removed as a link.
void RecoverInterruptedSwap(const base::OwnFolder &parent, const QString &name);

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
