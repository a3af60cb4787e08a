#include "app/core/log_files.h"

#include "base/own_folder.h"

#include <cerrno>

namespace app {

namespace {

// Says on the program's log (standard error) why a log line was not written: a link is named
// there once a run.
void warn(const QString &why)
{
    bool nothingElse = false;
    const QString left = base::WithoutLinksNamedBefore(why, base::Telling::Terminal, &nothingElse);
    if (!nothingElse)
        qWarning("velmiro: %s", qPrintable(QString(left).replace(QLatin1Char('\r'), QLatin1Char(' '))));
}

// The folder that holds the log, reached from the program folder without following a link; it
// is never made. A link on the way is told on the program's log: the line is lost, as any line
// that cannot be written, but not without a word.
base::OwnFolder logFolder(const QString &path, QString &name)
{
    QString error;
    base::OwnFolder folder = base::OwnFolder::openParent(path, false, name, &error);
    if (!folder.isOpen() && errno == ELOOP)
        warn(error);
    return folder;
}

bool told(bool written, const QString &error)
{
    // A link in the log's place was refused: that is said; other failures only lose the line.
    if (!written && errno == ELOOP)
        warn(error);
    return written;
}

}  // namespace

bool AppendLogLine(const QString &path, const QString &line)
{
    // A link named in the log before is not named with its step again: a line that says only
    // that is left out, and a line that tells more keeps it.
    bool nothingElse = false;
    const QString left = base::WithoutLinksNamedBefore(line, base::Telling::Log, &nothingElse);
    if (nothingElse)
        return true;
    QString name, error;
    const base::OwnFolder folder = logFolder(path, name);
    // A named pipe in the log's place would hold the program until someone reads it: only a
    // plain file takes the line.
    return folder.isOpen() && told(folder.append(name, left.toUtf8() + "\r\n", &error), error);
}

bool WriteStartupCheckpoint(const QString &path, int number, const QString &momentText)
{
    QString name, error;
    const base::OwnFolder folder = logFolder(path, name);
    if (!folder.isOpen())
        return false;
    const bool append = number != 0 && folder.kind(name) != base::EntryKind::Missing;
    const QByteArray line = QByteArray::number(number) + "\r\n";
    return told(append ? folder.append(name, line, &error)
                       : folder.rewrite(name, momentText.toUtf8() + "\r\n\r\n" + line, &error),
                error);
}

}  // namespace app
