// What the fuzz targets share: the input as bytes, and a scratch file for readers that take a
// path. The scratch file lives in a temporary folder removed when the fuzzer ends.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Writes the bytes to a file named `name` in the scratch folder and answers its path.
inline QString scratchFile(const char *name, const QByteArray &bytes)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
    // A new file each time: rewriting one in place makes some file systems flush it on close.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

// A reader's promise broken: stops the fuzzer with a crash it reports.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace fuzz
