// What a seed copies: the factory tree, listed straight from its folders and checked against the
// tree's list of its files, in the order a start reads them, with the further copies and the
// pieces of the split files; and the factory tree's list itself.
#include "platform/seeding_internal.h"

#include "base/folder_entries.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {

namespace seeding {

namespace {

// Adds the folders and files (plain files, and links to them) beneath the folder top/rel,
// relative to top. A link to a folder is listed, not entered. Read straight from the folders:
// a first start lists a few hundred entries before its window.
// A folder that cannot be read is a fault of the factory tree (for its place under app): its
// files would be missed. So is anything else that is neither a folder nor a file (nor a link
// to one): its copy would be missing without a word.
void listTree(const QByteArray &top, const QByteArray &rel, std::set<QString> &folders, QStringList &files,
              Faults &unread, Faults &damaged, const QString &app)
{
    const QByteArray here = rel.isEmpty() ? top : top + '/' + rel;
    const bool listed = base::ForEachEntry(here, [&](const char *name, unsigned char kind) {
        const QByteArray path = rel.isEmpty() ? QByteArray(name) : rel + '/' + name;
        const unsigned char seen = kind == DT_LNK ? linkedKind(top + '/' + path) : kind;
        if (seen == DT_DIR) {
            folders.insert(QFile::decodeName(path));
            if (kind != DT_LNK)
                listTree(top, path, folders, files, unread, damaged, app);
        } else if (seen == DT_REG) {
            files << QFile::decodeName(path);
        } else {
            const QString source = QFile::decodeName(top + '/' + path);
            const QString what = base::NotAPlainFile(source);
            damaged.push_back({QDir(app).filePath(QFile::decodeName(path)),
                               what.isEmpty() ? systemReason(ENOENT) : what, EINVAL, source});
        }
    });
    if (!listed) {
        const int error = errno;
        unread.push_back(
            {QDir(app).filePath(QFile::decodeName(rel)), systemReason(error), error, QFile::decodeName(here)});
    }
}

// The files the tree's list names that the tree does not hold as files (the tree's own faults
// already name those that something else stands in for); a list that cannot be read is a fault
// itself. A tree without a list has nothing to check.
void checkAgainstList(const QString &factory, const QString &app, const QStringList &files, Faults &damaged)
{
    const QString list = QDir(factory).filePath(QLatin1String(kFactoryFileList));
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(list, base::kMaxSettingsFileBytes, bytes, &error)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing: return;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge:
        damaged.push_back({QDir(app).filePath(QLatin1String(kFactoryFileList)), error, EIO, list});
        return;
    }
    const std::set<QString> found(files.begin(), files.end());
    std::set<QString> named;
    for (const CopyFault &fault : damaged)
        named.insert(fault.unreadSource);
    for (const QString &rel : parseFactoryFileList(bytes)) {
        const QString source = QDir(factory).filePath(rel);
        if (!found.count(rel) && !named.count(source))
            damaged.push_back({QDir(app).filePath(rel), systemReason(ENOENT), ENOENT, source});
    }
}

}  // namespace

unsigned char linkedKind(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)  // the installed factory tree
        return DT_UNKNOWN;
    return S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
}

FactoryTree listFactory(const QString &factory, const QString &app, const SeedCopies &alsoCopy,
                        const SeedPieces &pieces)
{
    FactoryTree tree;
    std::set<QString> folders;
    QStringList all, first, rest;
    const QString top = QDir::cleanPath(factory);
    listTree(QFile::encodeName(top), QByteArray(), folders, all, tree.unread, tree.damaged, app);
    // A folder that cannot be read is told first, alone: the list would name all its files.
    if (tree.unread.empty())
        checkAgainstList(top, app, all, tree.damaged);
    std::vector<std::pair<int, QString>> window;
    for (const QString &rel : all)
        if (const int place = windowPlace(rel); place >= 0)
            window.emplace_back(place, rel);
        else
            rest << rel;
    std::sort(window.begin(), window.end());
    for (const auto &file : window)
        first << file.second;
    rest.sort();
    for (const QString &rel : first)
        tree.first.push_back({rel, rel});
    for (const QString &rel : rest)
        tree.rest.push_back({rel, rel});
    if (alsoCopy || pieces.places) {
        std::vector<SeedFile> further, split;
        QString lastFolder;
        auto add = [&](std::vector<SeedFile> &to, SeedFile &&file) {
            to.push_back(std::move(file));
            const QString &path = to.back().to;
            // Neighbours mostly share their folder (the pieces of a file do): it is listed once.
            const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
            if (last <= 0 || QStringView(path).left(last) == lastFolder)
                return;
            for (qsizetype cut = last; cut > 0; cut = path.lastIndexOf(QLatin1Char('/'), cut - 1))
                folders.insert(path.left(cut));
            lastFolder = path.left(last);
        };
        for (const QStringList *part : {&first, &rest})
            for (const QString &rel : *part) {
                for (const QString &to : alsoCopy ? alsoCopy(rel) : QStringList())
                    add(further, {rel, to});
                const QStringList places = pieces.places ? pieces.places(rel) : QStringList();
                split.reserve(split.size() + std::size_t(places.size()));
                for (qsizetype i = 0; i < places.size(); ++i)
                    add(split, {rel, places[i], int(i)});
            }
        std::sort(further.begin(), further.end(), [](const SeedFile &a, const SeedFile &b) { return a.to < b.to; });
        tree.rest.insert(tree.rest.end(), further.begin(), further.end());
        // The pieces in the order they are made.
        tree.rest.insert(tree.rest.end(), split.begin(), split.end());
    }
    tree.folders = QStringList(folders.begin(), folders.end());  // sorted: parents first
    return tree;
}

}  // namespace seeding

QStringList parseFactoryFileList(const QByteArray &bytes)
{
    // Longer than any path the system takes.
    constexpr qsizetype kLongestPath = 4096;
    QStringList paths;
    for (const QString &line : base::DecodeTextLines(bytes)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.size() > kLongestPath ||
            line.contains(QChar(0)) || line.startsWith(QLatin1Char('/')))
            continue;
        const QStringList parts = line.split(QLatin1Char('/'));
        if (std::any_of(parts.begin(), parts.end(), [](const QString &part) {
                return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
            }))
            continue;
        paths << line;
    }
    return paths;
}

bool factoryListNames(const QString &factory, const QString &relativePath)
{
    QByteArray bytes;
    if (base::ReadWholeFile(QDir(factory).filePath(QLatin1String(kFactoryFileList)), base::kMaxSettingsFileBytes,
                            bytes) != base::FileRead::Read)
        return false;
    const QStringList listed = parseFactoryFileList(bytes);
    return std::any_of(listed.begin(), listed.end(),
                       [&](const QString &path) { return path.compare(relativePath, Qt::CaseInsensitive) == 0; });
}

}  // namespace platform
