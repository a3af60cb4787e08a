// Reading and writing a whole file in a test: the bytes a writer left, a fixture compared byte
// for byte, or a file laid out before the code under test reads it; and telling what changed in
// a folder, and where a link stands.
#pragma once

#include "base/tree_copy.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <sys/stat.h>

namespace testsupport {

// The Data folder of the factory program folder the build assembled, with its trailing slash.
inline const QString kFactoryData = QStringLiteral(VELMIRO_FACTORY_DIR "/Data/");

// Copies the tree from into to where its files are missing, as the program's factory copies do.
inline bool CopyTreeMissing(const QString &from, const QString &to)
{
    QStringList failed;
    return base::CopyTreeInto(from, to, base::ExistingFiles::Keep, failed);
}

// The file's bytes; `unreadable` when the file cannot be opened, so that a test can tell a
// missing file from an empty one where it matters.
inline QByteArray FileBytes(const QString &path, const QByteArray &unreadable = {})
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : unreadable;
}

// Replaces the file at path with bytes (a test's own set-up, not the program's atomic writer).
inline void WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
}

// Everything under root by its path there: a file's bytes, a folder's mark, a link's target (a
// link is not followed). For telling that a folder the program must not touch was left as it was.
inline std::map<QString, QByteArray> EverythingUnder(const QString &root)
{
    std::map<QString, QByteArray> found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        found[QDir(root).relativeFilePath(path)] = info.isSymLink() ? "<link> " + info.symLinkTarget().toUtf8()
                                                   : info.isDir()   ? QByteArray("<folder>")
                                                                    : FileBytes(path, "<unreadable>");
    }
    return found;
}

// What changed from before to after, two of EverythingUnder's records of one folder, in words
// ("removed", "changed", "added" and the path): empty when nothing did.
inline std::string ChangesBetween(const std::map<QString, QByteArray> &before,
                                  const std::map<QString, QByteArray> &after)
{
    QStringList said;
    for (const auto &[path, bytes] : before) {
        const auto now = after.find(path);
        if (now == after.end())
            said << "removed " + path;
        else if (now->second != bytes)
            said << "changed " + path;
    }
    for (const auto &entry : after)
        if (!before.count(entry.first))
            said << "added " + entry.first;
    return said.join(", ").toStdString();
}

// Whether a link stands at path (the link itself, whether or not what it leads to is there).
inline bool IsLink(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace testsupport
