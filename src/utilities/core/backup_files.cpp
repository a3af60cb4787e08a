#include "utilities/core/backup_files.h"

#include "base/folder_sync.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace utilities {

namespace {

const char kSection[] = "Data Backup";
const char kDateKey[] = "Date: ";
const char kTimeKey[] = "Time: ";

// Copies every file and folder under from into to (created when missing), replacing files of
// the same name. Links are not followed: a backup holds the user's own files.
bool copyTreeInto(const QString &from, const QString &to, QStringList &failures)
{
    const QDir source(from);
    if (!QDir().mkpath(to)) {
        failures << QStringLiteral("Unable to create the folder %1").arg(to);
        return false;
    }
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target)) {
                failures << QStringLiteral("Unable to create the folder %1").arg(target);
                ok = false;
            }
            continue;
        }
        QString error;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !CopyFileDurably(path, target, &error)) {
            failures << (error.isEmpty() ? QStringLiteral("Unable to write to %1").arg(target) : error);
            ok = false;
        }
    }
    return ok;
}

// Puts the names in every folder of the tree on the disk: each file's bytes were synced as it
// was written.
bool syncFolderNames(const QString &top)
{
    bool ok = base::SyncFolder(top);
    QDirIterator it(top, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = base::SyncFolder(it.next()) && ok;
    return ok;
}

QString oldOf(const QString &target) { return target + QStringLiteral(".old"); }
QString newOf(const QString &target) { return target + QStringLiteral(".new"); }

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}  // namespace

bool CopyFileDurably(const QString &source, const QString &target, QString *error)
{
    QByteArray bytes;
    if (base::ReadWholeFile(source, base::kMaxDataFileBytes, bytes, error) != base::FileRead::Read)
        return false;
    return base::WriteFileAtomically(target, bytes, error);
}

int CopyMatchingFiles(const QString &folder, const QString &mask, const QString &destination, QStringList &failures)
{
    // QDir matches name filters without regard to case unless told otherwise.
    const QDir dir(folder);
    int copied = 0;
    for (const QString &name : dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name)) {
        QString error;
        if (CopyFileDurably(dir.filePath(name), QDir(destination).filePath(name), &error))
            ++copied;
        else
            failures << error;
    }
    return copied;
}

bool ReplaceFolderWithMergedCopy(const QString &sourceFolder, const QString &targetFolder, QStringList &failures)
{
    const QString source = withoutTrailingSlash(sourceFolder), target = withoutTrailingSlash(targetFolder);
    if (!QFileInfo(source).isDir()) {
        failures << QStringLiteral("The folder %1 is missing").arg(source);
        return false;
    }
    RecoverInterruptedSwap(target);
    const QString fresh = newOf(target), old = oldOf(target);
    QDir(fresh).removeRecursively();
    auto fail = [&] {
        QDir(fresh).removeRecursively();
        return false;
    };
    const bool hadTarget = QFileInfo(target).isDir();
    if (hadTarget && !copyTreeInto(target, fresh, failures))
        return fail();
    if (!copyTreeInto(source, fresh, failures))
        return fail();
    if (!syncFolderNames(fresh)) {
        failures << QStringLiteral("Unable to write %1 to the disk").arg(fresh);
        return fail();
    }
    const QString parent = QFileInfo(target).absolutePath();
    if (hadTarget && !QDir().rename(target, old)) {
        failures << QStringLiteral("Unable to rename %1").arg(target);
        return fail();
    }
    if (!QDir().rename(fresh, target)) {
        failures << QStringLiteral("Unable to rename %1").arg(fresh);
        if (hadTarget)
            QDir().rename(old, target);
        return fail();
    }
    base::SyncFolder(parent);
    if (hadTarget)
        QDir(old).removeRecursively();
    return true;
}

void RecoverInterruptedSwap(const QString &targetFolder)
{
    const QString target = withoutTrailingSlash(targetFolder);
    const QString old = oldOf(target);
    if (QFileInfo(old).isDir()) {
        if (QFileInfo::exists(target))
            QDir(old).removeRecursively();  // the swap was done; only the clean-up was cut off
        else
            QDir().rename(old, target);
    }
    QDir(newOf(target)).removeRecursively();
}

BackupStamp ReadBackupStamp(const base::IniFile &ini, const BackupStamp &defaults)
{
    static const QRegularExpression dateForm(QStringLiteral("^\\w+, (\\d{1,2}) \\w+ (\\d{4})$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression timeForm(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    BackupStamp s = defaults;
    const QString date = ini.readString(QLatin1String(kSection), QLatin1String(kDateKey), QString()).trimmed();
    const QRegularExpressionMatch d = dateForm.match(date);
    if (date.size() <= 64 && d.hasMatch()) {
        const int day = d.captured(1).toInt(), year = d.captured(2).toInt();
        if (day >= 1 && day <= 31 && year >= 1900 && year <= 9999)
            s.date = date;
    }
    const QString time = ini.readString(QLatin1String(kSection), QLatin1String(kTimeKey), QString()).trimmed();
    const QRegularExpressionMatch t = timeForm.match(time);
    if (t.hasMatch() && t.captured(1).toInt() < 24 && t.captured(2).toInt() < 60 && t.captured(3).toInt() < 60)
        s.time = time;
    return s;
}

void WriteBackupStamp(base::IniFile &ini, const BackupStamp &stamp)
{
    ini.writeString(QLatin1String(kSection), QLatin1String(kDateKey), stamp.date);
    ini.writeString(QLatin1String(kSection), QLatin1String(kTimeKey), stamp.time);
}

QString PreviousBackupQuestion(const BackupStamp &stamp)
{
    return QStringLiteral("Last Velmiro backup on hard-disk: ") + stamp.date + QStringLiteral(" - ") + stamp.time +
           QStringLiteral("\rClick the OK button to overwrite this previous backup of your data.");
}

QString NoBackupQuestion()
{
    return QStringLiteral("No backup of Velmiro data found on hard-disk!\rClick the OK button to backup your "
                          "Velmiro data.");
}

QString DatedFolderName(int year, int month, int day) { return QString::asprintf("%02d_%02d_%04d", day, month, year); }

}  // namespace utilities
