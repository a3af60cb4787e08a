#include "base/file_set.h"

#include "base/file_opening.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace base {

FileSet::Pending &FileSet::at(const QString &path)
{
    return files_[QDir::cleanPath(QFileInfo(path).absoluteFilePath())];
}

void FileSet::replace(const QString &path, const QByteArray &bytes, AtTheName atTheName)
{
    Pending &p = at(path);
    p.bytes = bytes;
    p.atTheName = atTheName;
    p.isIni = false;
}

void FileSet::copy(const QString &source, const QString &target)
{
    QByteArray bytes;
    QString error;
    if (ReadWholeFile(source, kMaxDataFileBytes, bytes, &error) != FileRead::Read) {
        failures_ << error;
        return;
    }
    replace(target, bytes, AtTheName::Anything);
}

void FileSet::editIni(const QString &path, const std::function<void(IniFile &)> &edit)
{
    const QString key = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const bool known = files_.count(key) > 0;
    Pending &p = files_[key];
    if (!known) {
        QString error;
        // A file that is there but cannot be read keeps its keys: the set is not written.
        if (!p.ini.loadForUpdate(path, &error)) {
            failures_ << QStringLiteral("Unable to write to %1: %2").arg(path, error);
            files_.erase(key);
            return;
        }
        p.isIni = true;
        p.before = p.ini.serialize();
    } else if (!p.isIni) {
        p.ini = IniFile::parse(p.bytes);
        p.isIni = true;
    }
    edit(p.ini);
}

bool FileSet::commit()
{
    if (!failures_.isEmpty())
        return false;
    std::vector<FileToReplace> changed;
    for (auto &[path, p] : files_) {
        const QByteArray bytes = p.isIni ? p.ini.serialize() : p.bytes;
        // A damaged settings file is written anew whatever changed, and what it held goes with
        // the set, kept whole beside it, so nothing of it is lost.
        const QByteArray damaged = p.isIni ? p.ini.damagedBytes() : QByteArray();
        if (!damaged.isEmpty())
            changed.push_back({IniFile::KeptAsidePath(path), damaged, AtTheName::Anything});
        // A settings file whose keys did not change keeps its bytes on the disk as they are.
        else if (p.isIni && bytes == p.before)
            continue;
        if (!p.isIni) {
            QByteArray there;
            if (ReadWholeFile(path, kMaxDataFileBytes, there) == FileRead::Read && there == bytes)
                continue;
        }
        changed.push_back({path, bytes, p.atTheName});
    }
    // Each file that could not be written named, with its reason.
    return detail::ReplaceTogether(changed, failures_);
}

}  // namespace base
