#include "app/program_fonts.h"

#include "base/folder_entries.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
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

// Reads exactly n bytes unless the file ends or fails first.
bool readFully(int fd, char *into, std::size_t n)
{
    while (n > 0) {
        const ssize_t got = ::read(fd, into, n);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        n -= std::size_t(got);
    }
    return true;
}

// An open file, closed however the comparison ends. Opened as every file is read: a named pipe
// put where a font was is refused as no plain file rather than waited on, and a link in the
// program folder is not followed.
struct OpenFile {
    int fd;
    explicit OpenFile(const QString &path) : fd(base::OpenFileForReading(path)) {}
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    bool hasSize(qint64 size) const
    {
        struct stat there {};
        return fd >= 0 && ::fstat(fd, &there) == 0 && S_ISREG(there.st_mode) && there.st_size == size;
    }
};

}  // namespace

// Both files are read in blocks into one buffer kept for the thread, rather than mapped: a first
// start compares a dozen faces of a few hundred KB each, and mapping them costs a page-table
// entry per page and a flush on unmapping, many times what copying the bytes costs.
bool SameFileBytes(const QString &a, const QString &b, qint64 size)
{
    const OpenFile fa(a), fb(b);
    if (!fa.hasSize(size) || !fb.hasSize(size))
        return false;
    constexpr std::size_t kBlock = std::size_t(1) << 16;
    thread_local const std::unique_ptr<char[]> buffer(new char[2 * kBlock]);
    char *const ba = buffer.get();
    char *const bb = ba + kBlock;
    for (qint64 left = size; left > 0;) {
        const std::size_t n = std::size_t(std::min<qint64>(left, qint64(kBlock)));
        if (!readFully(fa.fd, ba, n) || !readFully(fb.fd, bb, n) || std::memcmp(ba, bb, n) != 0)
            return false;
        left -= qint64(n);
    }
    return true;
}

namespace {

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

// The verdict of each of `files` that is there: the first file of its name under systemDirs
// with the same bytes, or none. Both files' keys are taken before their bytes are compared, so
// a change made meanwhile shows as a change next time.
QList<FontVerdict> compareWithSystem(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                                     const SameBytes &same)
{
    QList<FontVerdict> verdicts;
    const QDir programDir(folder);
    QHash<QByteArray, qsizetype> wanted;  // the name as the directory gives it -> its verdict
    for (const QString &file : files) {
        FontVerdict v;
        v.file = file;
        if (!KeyOfFile(programDir.filePath(file), v.program))
            continue;
        wanted.insert(QFile::encodeName(file), verdicts.size());
        verdicts << v;
    }
    if (verdicts.isEmpty())
        return verdicts;
    for (const QString &dir : systemDirs) {
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            continue;
        walkFiles(QFile::encodeName(QDir::cleanPath(dir)), [&](const QByteArray &path, const char *entry) {
            const auto it = wanted.constFind(QByteArray::fromRawData(entry, qsizetype(std::strlen(entry))));
            if (it == wanted.constEnd())
                return;
            FontVerdict &v = verdicts[*it];
            const QString systemPath = QFile::decodeName(path);
            FileKey system;
            if (!v.systemPath.isEmpty() || !KeyOfFile(systemPath, system))
                return;  // found already, or a link to a folder or to nothing
            if (system.size == v.program.size && v.program.size > 0 &&
                same(programDir.filePath(v.file), systemPath, v.program.size)) {
                v.systemPath = systemPath;
                v.system = system;
            }
        });
    }
    return verdicts;
}

// Whether the files a verdict was found for are still as they were.
bool stillHolds(const QString &folder, const FontVerdict &v)
{
    FileKey now;
    if (!KeyOfFile(QDir(folder).filePath(v.file), now) || now != v.program)
        return false;
    return v.systemPath.isEmpty() || (KeyOfFile(v.systemPath, now) && now == v.system);
}

}  // namespace

QSet<QString> FontsTheSystemHas(const QString &folder, const QStringList &files, const QStringList &systemDirs)
{
    QSet<QString> found;
    for (const FontVerdict &v : compareWithSystem(folder, files, systemDirs, SameFileBytes))
        if (!v.systemPath.isEmpty())
            found.insert(v.file);
    return found;
}

QSet<QString> FontsTheSystemHasKnown(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                                     FontVerdicts &known, bool &changed, const SameBytes &same)
{
    changed = false;
    QSet<QString> found;
    if (files.isEmpty())
        return found;
    if (known.folder != folder || known.systemDirs != systemDirs) {
        changed = !known.folder.isEmpty() || !known.systemDirs.isEmpty() || !known.fonts.isEmpty();
        known = FontVerdicts{folder, systemDirs, {}};
    }
    QHash<QString, qsizetype> at;  // file -> its verdict in known
    for (qsizetype i = 0; i < known.fonts.size(); ++i)
        at.insert(known.fonts[i].file, i);
    QStringList toCompare;
    for (const QString &file : files) {
        const qsizetype i = at.value(file, -1);
        if (i < 0 || !stillHolds(folder, known.fonts[i]))
            toCompare << file;
        else if (!known.fonts[i].systemPath.isEmpty())
            found.insert(file);
    }
    if (toCompare.isEmpty())
        return found;
    QSet<QString> fresh;
    for (const FontVerdict &v : compareWithSystem(folder, toCompare, systemDirs, same)) {
        fresh.insert(v.file);
        if (!v.systemPath.isEmpty())
            found.insert(v.file);
        const qsizetype i = at.value(v.file, -1);
        if (i < 0) {
            at.insert(v.file, known.fonts.size());
            known.fonts << v;
            changed = true;
        } else if (known.fonts[i] != v) {
            known.fonts[i] = v;
            changed = true;
        }
    }
    // A file that has gone since keeps no verdict.
    const qsizetype before = known.fonts.size();
    known.fonts.removeIf([&](const FontVerdict &v) { return toCompare.contains(v.file) && !fresh.contains(v.file); });
    changed = changed || known.fonts.size() != before;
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
        // One that cannot be read is listed all the same: its reader tells it, with what mends it.
        const QByteArray path = dir + '/' + raw;
        struct stat there {};
        if (::stat(path.constData(), &there) == 0 && S_ISREG(there.st_mode))
            files << name;
    });
    std::sort(files.begin(), files.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

namespace {

struct FontCheck {
    QString folder;
    QStringList systemDirs;
    std::future<QSet<QString>> found;
};
FontCheck fontCheck;

}  // namespace

void BeginFontCheck(const QString &folder, const QStringList &systemDirs)
{
    if (fontCheck.found.valid())
        fontCheck.found.wait();
    fontCheck = {folder, systemDirs, std::async(std::launch::async, [folder, systemDirs] {
                     return FontsTheSystemHas(folder, FontFilesIn(folder), systemDirs);
                 })};
}

bool TakeFontCheck(const QString &folder, const QStringList &files, const QStringList &systemDirs, QSet<QString> &found)
{
    if (!fontCheck.found.valid() || QDir::cleanPath(fontCheck.folder) != QDir::cleanPath(folder) ||
        fontCheck.systemDirs != systemDirs)
        return false;
    found.clear();
    const QSet<QString> all = fontCheck.found.get();
    for (const QString &file : files)
        if (all.contains(file))
            found.insert(file);
    return true;
}

}  // namespace app
