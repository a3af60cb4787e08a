// The desktop's own folders (desktop, documents ...) as xdg-user-dirs names them in the user's
// user-dirs.dirs. The file is read here rather than through the toolkit, which takes any value
// and offers a folder under the home that may not be there.
#include "base/text_file_io.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

// Keeps the last well-formed entry for the key: a later one replaces an earlier one, while a
// malformed or relative one is passed over. Empty when none fits.
QString ParseUserDir(const QByteArray &userDirs, const char *name, const QString &home)
{
    const QByteArray key = QByteArray("XDG_") + name + "_DIR";
    QString found;
    for (QByteArray line : userDirs.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        qsizetype i = 0;
        auto skipBlanks = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
        };
        skipBlanks();
        if (!line.mid(i).startsWith(key))
            continue;
        i += key.size();
        skipBlanks();
        // The key was matched as a prefix only; requiring '=' next rules out longer keys that
        // begin alike.
        if (i >= line.size() || line[i] != '=')
            continue;
        ++i;
        skipBlanks();
        if (i >= line.size() || line[i] != '"')
            continue;
        QByteArray value;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            // A backslash makes the next byte literal, so \" does not close the value.
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        if (!closed || value.contains('\0'))
            continue;
        QString path;
        if (value == "$HOME" || value.startsWith("$HOME/")) {
            if (!QDir::isAbsolutePath(home))
                continue;
            // mid(5) drops "$HOME" and keeps the slash: with home "/home/a", "$HOME/Docs" becomes
            // "/home/a//Docs", which cleanPath reduces to "/home/a/Docs".
            path = home + QLatin1Char('/') + QFile::decodeName(value.mid(5));
        } else if (value.startsWith('/')) {
            path = QFile::decodeName(value);
        } else {
            continue;
        }
        found = QDir::cleanPath(path);
    }
    return found;
}

// Falls back in two ways. Without a usable entry it answers the usual name under the home, without
// checking that the folder exists; an entry whose folder is missing gives the home itself. Empty
// when home is not absolute.
QString UserDirFolder(const QString &configHome, const QString &home, const char *name, const QString &usualName)
{
    if (!QDir::isAbsolutePath(home))
        return QString();
    const QString cleanHome = QDir::cleanPath(home);
    QString named;
    QByteArray text;
    if (QDir::isAbsolutePath(configHome) &&
        base::ReadWholeFile(configHome + QStringLiteral("/user-dirs.dirs"), 64 * 1024, text) == base::FileRead::Read)
        named = ParseUserDir(text, name, cleanHome);
    if (named.isEmpty())
        return cleanHome + QLatin1Char('/') + usualName;
    return QFileInfo(named).isDir() ? named : cleanHome;  // in the user's home
}

QString DocumentsOrHome(const Desktop &desktop)
{
    const QString documents = desktop.documentsDir();
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : desktop.homeDir();  // in the user's home
}

}  // namespace platform
