// Reading and writing a whole file in a test: the bytes a writer left, a fixture compared byte
// for byte, or a file laid out before the code under test reads it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <map>

namespace testsupport {

// The Data folder of the factory program folder the build assembled, with its trailing slash.
inline const QString kFactoryData = QStringLiteral(VELMIRO_FACTORY_DIR "/Data/");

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

}  // namespace testsupport
