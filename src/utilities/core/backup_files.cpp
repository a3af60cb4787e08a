#include "utilities/core/backup_files.h"

#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "base/tree_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace utilities {

namespace {

const char kSection[] = "Data Backup";
const char kDateKey[] = "Date: ";
const char kTimeKey[] = "Time: ";

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Copies every file and folder under from into the folder name of parent (made when missing),
// replacing files of the same name, each with its mode. Links are not followed, neither in from
// (links tells what becomes of one there) nor where the copies go.
bool copyTreeInto(const QString &from, const base::OwnFolder &parent, const QString &name, QStringList &failures,
                  base::LinksInTree links, QStringList *notCopied = nullptr)
{
    QString error;
    const base::OwnFolder to = parent.sub(name, true, &error);
    if (!to.isOpen()) {
        failures << error;
        return false;
    }
    return base::CopyTree(from, to, base::ExistingFiles::Replace, failures, links, notCopied);
}

QString oldOf(const QString &name) { return name + QStringLiteral(".old"); }
QString newOf(const QString &name) { return name + QStringLiteral(".new"); }

// RecoverInterruptedSwap in the folder that holds the swapped folder, name.
void recoverSwap(const base::OwnFolder &parent, const QString &name)
{
    const QString old = oldOf(name);
    switch (parent.kind(old)) {
    case base::EntryKind::Folder:
        if (parent.kind(name) == base::EntryKind::Folder) {
            parent.removeTree(old);  // the swap was done; only the clean-up was cut off
            break;
        }
        // A link where the swapped folder belongs is none of the program's.
        if (parent.kind(name) == base::EntryKind::Link)
            parent.removeFile(name);
        if (parent.kind(name) == base::EntryKind::Missing)
            parent.rename(old, parent, name);
        break;
    case base::EntryKind::Link: parent.removeFile(old); break;
    default: break;
    }
    parent.removeTree(newOf(name));
}

// The folder that holds target, opened for a copy into it, and target's name there.
base::OwnFolder folderFor(const QString &target, QString &name, QString *error)
{
    if (base::InProgramFolder(target))
        return base::OwnFolder::openParent(target, false, name, error);
    const QFileInfo where(target);  // a folder the user chose
    name = where.fileName();
    return base::OwnFolder::openChosen(where.absolutePath(), false, error);
}

}  // namespace

bool MatchingNames(const QString &folder, const QString &mask, QStringList &names, QStringList &failures,
                   MatchingKinds kinds)
{
    const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    QString error;
    const base::OwnFolder from = base::OwnFolder::openChosen(folder, false, &error);
    if (!from.isOpen()) {
        if (errno != ENOENT)
            failures << error;
        return false;
    }
    for (const auto &[name, kind] : from.entries())
        if ((kinds == MatchingKinds::Anything || kind == base::EntryKind::File || kind == base::EntryKind::Link) &&
            base::NameMatches(matches, name))
            names << name;
    names.sort(Qt::CaseInsensitive);
    return true;
}

bool CopyFileDurably(const QString &source, const QString &target, QString *error)
{
    QString name;
    const base::OwnFolder folder = folderFor(target, name, error);
    return folder.isOpen() && folder.copyFileIn(source, name, error);
}

int CopyMatchingFiles(const QString &folder, const QString &mask, const QString &destination, QStringList &failures)
{
    QStringList names;
    if (!MatchingNames(folder, mask, names, failures) || names.isEmpty())
        return 0;
    QString error;
    const base::OwnFolder to = base::OwnFolder::openChosen(destination, false, &error);
    if (!to.isOpen()) {
        failures << error;
        return 0;
    }
    int copied = 0;
    for (const QString &name : names) {
        if (to.copyFileIn(QDir(folder).filePath(name), name, &error))
            ++copied;
        else
            failures << error;
    }
    return copied;
}

bool ReplaceFolderWithMergedCopy(const QString &sourceFolder, const base::OwnFolder &parent, const QString &name,
                                 QStringList &failures, base::LinksInTree links, QStringList *notCopied)
{
    const QString source = withoutTrailingSlash(sourceFolder);
    // A link in the program folder is no missing folder: the copy names it. Elsewhere the folder
    // is one the user chose.
    if (base::InProgramFolder(source) ? base::KindAt(source) == base::EntryKind::Missing : !QFileInfo(source).isDir()) {
        failures << QStringLiteral("The folder %1 is missing").arg(source);
        return false;
    }
    if (!parent.isOpen()) {
        failures << QStringLiteral("Unable to open the folder %1").arg(QDir::toNativeSeparators(parent.pathOf(name)));
        return false;
    }
    QString error;
    recoverSwap(parent, name);
    const QString fresh = newOf(name), old = oldOf(name);
    // What stands at the target is swapped out whole: the program's last copy, or a link, which
    // goes as a link. Anything else is not the program's to replace.
    const base::EntryKind there = parent.kind(name);
    if (there == base::EntryKind::File || there == base::EntryKind::Other) {
        failures << QStringLiteral("%1 is not a folder, so it was left as it is")
                        .arg(QDir::toNativeSeparators(parent.pathOf(name)));
        return false;
    }
    auto fail = [&] {
        parent.removeTree(fresh);
        return false;
    };
    // What the folder held is laid first, the source over it: a link in the old copy is no file
    // of the copy's, and goes with the folder it stood in.
    if (there == base::EntryKind::Folder &&
        !copyTreeInto(parent.pathOf(name), parent, fresh, failures, base::LinksInTree::Dropped))
        return fail();
    if (!copyTreeInto(source, parent, fresh, failures, links, notCopied))
        return fail();
    const bool swapped = there != base::EntryKind::Missing;
    if (swapped && !parent.rename(name, parent, old, &error)) {
        failures << error;
        return fail();
    }
    if (!parent.rename(fresh, parent, name, &error)) {
        failures << error;
        if (swapped)
            parent.rename(old, parent, name);
        return fail();
    }
    parent.sync();
    if (swapped)
        parent.removeTree(old);
    return true;
}

void RecoverInterruptedSwap(const base::OwnFolder &parent, const QString &name)
{
    if (parent.isOpen())
        recoverSwap(parent, name);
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
