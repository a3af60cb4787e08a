#include "app/core/log_files.h"

#include "base/text_file_io.h"

#include <QFile>
#include <QFileInfo>

namespace app {

bool AppendLogLine(const QString &path, const QString &line)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    // A named pipe in the log's place would hold the program until someone reads it.
    if (!base::NotAPlainFile(path).isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    const bool written = f.write(bytes) == bytes.size();
    f.close();
    return written && f.error() == QFileDevice::NoError;
}

bool WriteStartupCheckpoint(const QString &path, int number, const QString &momentText)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    if (!base::NotAPlainFile(path).isEmpty())
        return false;
    QFile f(path);
    const bool append = number != 0 && f.exists();
    if (!f.open(append ? (QIODevice::WriteOnly | QIODevice::Append) : (QIODevice::WriteOnly | QIODevice::Truncate)))
        return false;
    QByteArray bytes;
    if (!append)
        bytes += momentText.toUtf8() + "\r\n\r\n";
    bytes += QByteArray::number(number) + "\r\n";
    const bool written = f.write(bytes) == bytes.size();
    f.close();
    return written && f.error() == QFileDevice::NoError;
}

}  // namespace app
