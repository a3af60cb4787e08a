#include "app/program_fonts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace app {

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

}  // namespace

QSet<QString> FontsTheSystemHas(const QString &folder, const QStringList &files, const QStringList &systemDirs)
{
    QSet<QString> found;
    if (files.isEmpty())
        return found;
    const QDir programDir(folder);
    const QSet<QString> wanted(files.begin(), files.end());
    for (const QString &dir : systemDirs) {
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            continue;
        // Names are matched in a hash: the iterator's own name filters match every entry
        // against each pattern in turn, which costs more than the whole walk.
        QDirIterator it(dir, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = it.fileName();
            if (!wanted.contains(name) || found.contains(name))
                continue;
            const QFileInfo system = it.fileInfo();
            const QFileInfo program(programDir.filePath(name));
            if (system.size() == program.size() && system.size() > 0 &&
                sameBytes(program.filePath(), path, program.size()))
                found.insert(name);
        }
    }
    return found;
}

}  // namespace app
