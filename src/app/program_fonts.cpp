#include "app/program_fonts.h"

#include "base/folder_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

const FontStandIn kFontStandIns[5] = {
    {"Arial", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},  // a sans face drawn at the same pixel size
    {"PlazaDReg", "DSEG7 Classic"},        // the desk clock's seven-segment digits
};

QString StandInFamily(const QString &name)
{
    for (const FontStandIn &s : kFontStandIns)
        if (name.compare(QLatin1String(s.programName), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.family);
    return name;
}

QFont ProgramFont(const QString &name, int pointSize) { return QFont(StandInFamily(name), pointSize); }

namespace {

bool sameBytes(const QString &a, const QString &b, qint64 size)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    if (fa.size() != size || fb.size() != size)
        return false;
    if (size == 0)
        return true;
    const uchar *ma = fa.map(0, size);
    const uchar *mb = fb.map(0, size);
    if (ma && mb)
        return std::memcmp(ma, mb, std::size_t(size)) == 0;
    // A file system that cannot map: compare in blocks.
    fa.seek(0);
    fb.seek(0);
    constexpr qint64 kBlock = 1 << 16;
    while (!fa.atEnd()) {
        const QByteArray ba = fa.read(kBlock), bb = fb.read(kBlock);
        if (ba.isEmpty() || ba != bb)
            return false;
    }
    return fb.atEnd();
}

// Every file under dir, subfolders included, as a walk for plain files sees them: hidden entries
// and linked folders are left out, links to files are kept. The system's font folders hold
// hundreds of files, of which a handful are wanted: the names are looked at as the directory
// gives them, and only a wanted one is looked at further.
void walkFiles(const QByteArray &dir, const std::function<void(const QByteArray &path, const char *name)> &visit)
{
    base::ForEachEntry(dir, [&](const char *name, unsigned char kind) {
        if (name[0] == '.')
            return;
        const QByteArray path = dir + '/' + name;
        if (kind == DT_DIR)
            walkFiles(path, visit);
        else if (kind == DT_REG || kind == DT_LNK)
            visit(path, name);
    });
}

}  // namespace

QSet<QString> FontsTheSystemHas(const QString &folder, const QStringList &files, const QStringList &systemDirs)
{
    QSet<QString> found;
    if (files.isEmpty())
        return found;
    const QDir programDir(folder);
    QHash<QByteArray, QString> wanted;  // the name as the directory gives it -> the program's name
    for (const QString &file : files)
        wanted.insert(QFile::encodeName(file), file);
    for (const QString &dir : systemDirs) {
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            continue;
        walkFiles(QFile::encodeName(QDir::cleanPath(dir)), [&](const QByteArray &path, const char *entry) {
            const auto it = wanted.constFind(QByteArray::fromRawData(entry, qsizetype(std::strlen(entry))));
            if (it == wanted.constEnd() || found.contains(*it))
                return;
            struct stat system {};
            if (::stat(path.constData(), &system) != 0 || !S_ISREG(system.st_mode))
                return;  // a link to a folder or to nothing
            const QFileInfo program(programDir.filePath(*it));
            if (qint64(system.st_size) == program.size() && program.size() > 0 &&
                sameBytes(program.filePath(), QFile::decodeName(path), program.size()))
                found.insert(*it);
        });
    }
    return found;
}

QStringList FontFilesIn(const QString &folder)
{
    QStringList files;
    const QByteArray dir = QFile::encodeName(folder);
    base::ForEachEntry(dir, [&](const char *raw, unsigned char) {
        if (raw[0] == '.')
            return;  // hidden, as a plain listing of files leaves them
        const QString name = QFile::decodeName(raw);
        if (!name.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) &&
            !name.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive) &&
            !name.endsWith(QLatin1String(".fon"), Qt::CaseInsensitive))
            return;
        const QByteArray path = dir + '/' + raw;
        struct stat there {};
        if (::stat(path.constData(), &there) == 0 && S_ISREG(there.st_mode) && ::access(path.constData(), R_OK) == 0)
            files << name;
    });
    std::sort(files.begin(), files.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

}  // namespace app
