#include "base/folder_entries.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "platform/platform_options.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <dirent.h>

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

    QStringList names;
    for (const QString &part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();  // never leave the program folder
        names.append(part);
    }
    // The folders from base down to each name, as written: known[k] ends in names[k - 1].
    QStringList known{base};
    for (const QString &name : names)
        known.append(known.last() + QLatin1Char('/') + name);

    // A path that is there as written has every folder above it there as written, so one look
    // answers the usual case. A miss looks upwards for the deepest folder that is there as
    // written (most misses are a file not made yet, one step up), then matches letter case
    // downwards from it, reading a folder only for a name not there as written. Each look is the
    // door's: below the program folder a link is a name that is there, whatever it leads to.
    const auto isThere = [](const QString &path) { return base::StampOnDisk(path).exists; };
    qsizetype there = names.size();
    while (there > 0 && !isThere(known[there]))
        --there;
    QString current = known[there];
    bool exists = true;
    for (qsizetype k = there; k < names.size(); ++k) {
        QString next = current + QLatin1Char('/') + names[k];
        if (exists && (k == there || !isThere(next))) {
            const QString e = entryNamed(current, names[k]);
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

QStringList Paths::plainFilesAsWritten(const QStringList &windowsPaths) const
{
    return plainFilesAsWrittenUnder(appDir(), windowsPaths);
}

QStringList Paths::plainFilesAsWrittenUnder(const QString &root, const QStringList &windowsPaths)
{
    const QString base = QDir::cleanPath(root);
    QHash<QString, QSet<QString>> plainFilesOf;  // by folder, as written
    QStringList found;
    found.reserve(windowsPaths.size());
    for (const QString &windowsPath : windowsPaths) {
        QStringList names = QString(windowsPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
        // An absolute path begins with an empty name.
        const bool plain = std::none_of(names.cbegin(), names.cend(), [](const QString &n) {
            return n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..");
        });
        QString folder = base;
        if (plain)
            for (qsizetype k = 0; k + 1 < names.size(); ++k)
                folder += QLatin1Char('/') + names[k];
        // A seed under way may be copying into the folder: resolve() waits for such a file.
        if (!plain || seedCopiesInto(folder)) {
            found.append(QString());
            continue;
        }
        auto listed = plainFilesOf.find(folder);
        if (listed == plainFilesOf.end()) {
            listed = plainFilesOf.insert(folder, {});
            base::ForEachEntry(QFile::encodeName(folder), [&](const char *raw, unsigned char kind) {
                if (kind == DT_REG)
                    listed->insert(QFile::decodeName(raw));
            });
        }
        found.append(listed->contains(names.last()) ? folder + QLatin1Char('/') + names.last() : QString());
    }
    return found;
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
