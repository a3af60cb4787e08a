#include "base/folder_entries.h"
#include "platform/platform.h"
#include "platform/platform_options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// The name of the folder's entry that differs from `name` in letter case alone; of several such
// names the first in code order. The names are read without looking at the entries themselves:
// a miss reads a whole folder, some of them hundreds of files long.
QString entryNamed(const QString &folder, const QString &name)
{
    QString found;
    base::ForEachEntry(QFile::encodeName(folder), [&](const char *raw, unsigned char) {
        const QString e = QFile::decodeName(raw);
        if (e.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || e < found))
            found = e;
    });
    return found;
}

}  // namespace

QString Paths::resolve(const QString &windowsPath) const { return resolveUnder(appDir(), windowsPath); }

namespace {

QString resolveOnDisk(const QString &root, const QString &windowsPath)
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty())
        return QString();

    QString base;
    if (QDir::isAbsolutePath(p)) {
        // An absolute path that already lies under the program folder is resolved like a
        // relative one, so its letter case is matched too; any other absolute path is the
        // user's own choice (a picture, an export) and is left as it is.
        const QString r = QDir::cleanPath(root);
        const QString c = QDir::cleanPath(p);
        if (!c.startsWith(r + QLatin1Char('/'), Qt::CaseInsensitive) && c.compare(r, Qt::CaseInsensitive) != 0)
            return c;
        base = r;
        p = c.mid(r.size());
    } else {
        base = QDir::cleanPath(root);
    }

    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = base;
    bool exists = true;
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();  // never leave the program folder
        QString next = current + QLatin1Char('/') + part;
        if (exists && !QFileInfo::exists(next)) {
            const QString e = entryNamed(current, part);
            if (e.isEmpty())
                exists = false;
            else
                next = current + QLatin1Char('/') + e;
        }
        current = next;
    }
    return current;
}

}  // namespace

QString Paths::resolveUnder(const QString &root, const QString &windowsPath)
{
    const QString found = resolveOnDisk(root, windowsPath);
    // A first start copies part of the factory files after the window shows: a file asked for
    // before its copy waits for it, and is then matched on disk again.
    return awaitSeeded(found) ? resolveOnDisk(root, windowsPath) : found;
}

bool Shell::isAllowedLink(const QString &url)
{
    const QUrl u(url.trimmed());
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !u.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

}  // namespace platform
