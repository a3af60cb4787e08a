#include "base/tree_copy.h"

#include "base/file_opening.h"
#include "base/folder_entries.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <dirent.h>
#include <map>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace base {

namespace {

// Deeper than any tree the program copies; a tree deeper still is not the program's.
constexpr int kMaxTreeDepth = 64;

QString joined(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

// Whether name is what a write cut off leaves behind: no file of the tree.
bool isLeftover(const char *name)
{
    return ::strncasecmp(name, detail::kCommitPrefix, std::strlen(detail::kCommitPrefix)) == 0 ||
           ::strcasestr(name, kInterruptedWriteMark) != nullptr;
}

struct TreeFile {
    QString folder;  // relative to the tree's top, '/'-separated ("" for the top)
    QString name;
};

}  // namespace

bool CopyTree(const QString &from, const OwnFolder &to, ExistingFiles existing, QStringList &failures,
              LinksInTree links)
{
    const qsizetype failedBefore = failures.size();
    QString error;
    if (!to.isOpen()) {
        failures << QStringLiteral("Unable to open the folder %1").arg(QDir::toNativeSeparators(to.path()));
        return false;
    }
    // The source's folders, each held open from its listing to the reading of its files.
    std::map<QString, OwnFolder> sources;
    OwnFolder top = OwnFolder::openChosen(from, false, &error);
    if (!top.isOpen()) {
        failures << error;
        return false;
    }
    std::vector<QString> folders{QString()};
    std::vector<TreeFile> files;
    sources.emplace(QString(), std::move(top));
    for (std::size_t next = 0; next < folders.size(); ++next) {
        const QString here = folders[next];
        const OwnFolder &folder = sources.at(here);
        ForEachEntryAt(folder.handle(), [&](const char *raw, unsigned char kind) {
            const QString name = QFile::decodeName(raw);
            const QString relative = joined(here, name);
            switch (kind) {
            case DT_DIR:
                if (relative.count(QLatin1Char('/')) < kMaxTreeDepth) {
                    OwnFolder inner = folder.sub(name, false, &error);
                    if (inner.isOpen()) {
                        sources.emplace(relative, std::move(inner));
                        folders.push_back(relative);
                    } else {
                        failures << error;
                    }
                }
                break;
            case DT_REG:
                if (!isLeftover(raw))
                    files.push_back({here, name});
                break;
            case DT_LNK:
                if (links == LinksInTree::Refused)
                    failures << LinkNotRead(folder.pathOf(name), false);
                break;
            default: break;  // a named pipe, a socket, a device: no file of the program's
            }
        });
    }
    // The folders first, so that the empty ones of the tree are there too (the program writes
    // into Diagnostics and Snapshots but never makes them).
    std::map<QString, OwnFolder> targets;
    for (const QString &relative : folders) {
        OwnFolder made = relative.isEmpty() ? to.sub(QString(), false, &error) : to.sub(relative, true, &error);
        if (made.isOpen())
            targets.emplace(relative, std::move(made));
        else
            failures << error;
    }
    std::vector<detail::FileInFolder> writes;
    std::vector<const TreeFile *> sourceOf;
    for (const TreeFile &file : files) {
        const auto target = targets.find(file.folder);
        if (target == targets.end())
            continue;  // its folder was refused, and named
        writes.push_back({target->second.handle(), file.name,
                          QDir::toNativeSeparators(target->second.pathOf(file.name)), existing == ExistingFiles::Keep});
        sourceOf.push_back(&file);
    }
    const std::vector<QString> errors =
        detail::WriteEachInFolders(writes, [&](std::size_t i, QByteArray &bytes, int &mode, QString &why) {
            const TreeFile &file = *sourceOf[i];
            const OwnFolder &folder = sources.at(file.folder);
            const QString path = QDir::toNativeSeparators(folder.pathOf(file.name));
            NoteRead(path);
            int fd = -1;
            qint64 size = 0;
            if (detail::OpenPlainFile(path, fd, &why, &size, folder.handle(), file.name) != FileRead::Read)
                return false;
            struct stat st {};
            ::fstat(fd, &st);
            mode = int((st.st_mode & 07777) | S_IRUSR | S_IWUSR);
            return detail::ReadOpened(fd, size, path, kMaxReplacedFileBytes, bytes, &why) == FileRead::Read;
        });
    for (const QString &why : errors)
        if (!why.isEmpty())
            failures << why;
    // The folders made, and the names in them, on the disk.
    for (const auto &[relative, folder] : targets)
        if (!folder.sync(&error))
            failures << error;
    return failures.size() == failedBefore;
}

bool CopyTreeInto(const QString &from, const QString &to, ExistingFiles existing, QStringList &failures)
{
    QString error;
    const OwnFolder target = OwnFolder::openChosen(to, true, &error);
    if (!target.isOpen()) {
        failures << error;
        return false;
    }
    return CopyTree(from, target, existing, failures);
}

}  // namespace base
