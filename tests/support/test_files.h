// Reading a whole file in a test: the bytes a writer left, or a fixture compared byte for byte.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// The file's bytes; `unreadable` when the file cannot be opened, so that a test can tell a
// missing file from an empty one where it matters.
inline QByteArray FileBytes(const QString &path, const QByteArray &unreadable = {})
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : unreadable;
}

}  // namespace testsupport
