#include "app/program_fonts.h"

#include "base/folder_entries.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>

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

// Opened as every file is read: a named pipe put where a font was is refused as no plain file
// rather than waited on, and a link in the program folder is not followed.
bool SameFileBytes(const QString &a, const QString &b, qint64 size) { return base::FilesHoldTheSameBytes(a, b, size); }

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
        if (kind == base::kFolderEntry)
            walkFiles(path, visit);
        else if (kind == base::kFileEntry || kind == base::kLinkEntry)
            visit(path, name);
    });
}

// The verdict of each of `files` that is there: the first file of its name under systemDirs
// with the same bytes (of any name for those among anyName), or none. Both files' keys are taken
// before their bytes are compared, so a change made meanwhile shows as a change next time.
QList<FontVerdict> compareWithSystem(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                                     const SameBytes &same, const QSet<QString> &anyName)
{
    QList<FontVerdict> verdicts;
    const QDir programDir(folder);
    QHash<QByteArray, qsizetype> wanted;   // the name as the directory gives it -> its verdict
    QMultiHash<qint64, qsizetype> bySize;  // the size of a file looked for under any name -> its verdict
    for (const QString &file : files) {
        FontVerdict v;
        v.file = file;
        if (!KeyOfFile(programDir.filePath(file), v.program))
            continue;
        if (!anyName.contains(file))
            wanted.insert(QFile::encodeName(file), verdicts.size());
        else if (v.program.size > 0)
            bySize.insert(v.program.size, verdicts.size());
        verdicts << v;
    }
    // Only a file of the same size can hold the same bytes: the others are not read.
    const auto compare = [&](FontVerdict &v, const QString &systemPath, const FileKey &system) {
        if (v.systemPath.isEmpty() && system.size == v.program.size && v.program.size > 0 &&
            same(programDir.filePath(v.file), systemPath, v.program.size)) {
            v.systemPath = systemPath;
            v.system = system;
        }
    };
    if (verdicts.isEmpty())
        return verdicts;
    for (const QString &dir : systemDirs) {
        if (dir.isEmpty() || !QFileInfo(dir).isDir())  // the system's font folders
            continue;
        walkFiles(QFile::encodeName(QDir::cleanPath(dir)), [&](const QByteArray &path, const char *entry) {
            const auto it = wanted.constFind(QByteArray::fromRawData(entry, qsizetype(std::strlen(entry))));
            if (it == wanted.constEnd() && bySize.isEmpty())
                return;
            const QString systemPath = QFile::decodeName(path);
            FileKey system;
            if ((it != wanted.constEnd() && !verdicts[*it].systemPath.isEmpty()) || !KeyOfFile(systemPath, system))
                return;  // found already, or a link to a folder or to nothing
            if (it != wanted.constEnd())
                compare(verdicts[*it], systemPath, system);
            for (auto s = bySize.constFind(system.size); s != bySize.constEnd() && s.key() == system.size; ++s)
                compare(verdicts[*s], systemPath, system);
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

QSet<QString> FontsTheSystemHas(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                                const QSet<QString> &anyName)
{
    QSet<QString> found;
    for (const FontVerdict &v : compareWithSystem(folder, files, systemDirs, SameFileBytes, anyName))
        if (!v.systemPath.isEmpty())
            found.insert(v.file);
    return found;
}

QSet<QString> FontsTheSystemHasKnown(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                                     FontVerdicts &known, bool &changed, const SameBytes &same,
                                     const QSet<QString> &anyName)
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
    for (const FontVerdict &v : compareWithSystem(folder, toCompare, systemDirs, same, anyName)) {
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
    // A file of the folder that cannot be read, or a link in a file's place, is listed all the
    // same: its registration reads it as every file is read, and tells why it could not.
    base::ForEachEntry(dir, [&](const char *raw, unsigned char kind) {
        if (raw[0] == '.' || (kind != base::kFileEntry && kind != base::kLinkEntry))
            return;  // hidden, as a plain listing of files leaves them; or no file
        const QString name = QFile::decodeName(raw);
        if (name.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String(".fon"), Qt::CaseInsensitive))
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

void EndFontCheck()
{
    if (fontCheck.found.valid())
        fontCheck.found.wait();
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
