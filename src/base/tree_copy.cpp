#include "base/tree_copy.h"

#include "base/file_names.h"
#include "base/file_opening.h"
#include "base/text_file_io.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace base {

namespace {

// Whether name is what a write cut off leaves behind: no file of the tree.
bool isLeftover(const QByteArray &name)
{
    return ::strncasecmp(name.constData(), detail::kCommitPrefix, std::strlen(detail::kCommitPrefix)) == 0 ||
           detail::IsTemporaryName(name);
}

QString copyReason(int error) { return QString::fromLocal8Bit(std::strerror(error ? error : EIO)); }

// The copy, folder by folder through the door's one walk: each folder of the source made in the
// target as it is met, its files gathered and written a batch at a time. Only the folders on the
// way down and those of the batch are held open, so a tree of any width is copied within the
// descriptors a process has.
class TreeCopy : public detail::TreeWalk {
public:
    TreeCopy(const OwnFolder &to, const QString &fromPath, ExistingFiles existing, LinksInTree links,
             QStringList &failures, QStringList *notCopied)
        : fromPath_(fromPath), existing_(existing), links_(links), failures_(failures), notCopied_(notCopied)
    {
        targets_.push_back(detail::HeldOf(to));
        targetPaths_.push_back(to.path());
        madeIn_.push_back(false);
    }

    // The files still gathered written, and the top's new names synced.
    void finish()
    {
        flush();
        syncMade(0);
    }

protected:
    void atFolder(const detail::Held &folder, const QByteArray &relative,
                  std::vector<detail::FolderEntry> &entries) override
    {
        const int depth = relative.isEmpty() ? 0 : int(relative.count('/')) + 1;
        // The target folder of this one: the top, or made below the target of the folder above.
        targets_.resize(std::size_t(depth) + 1);
        targetPaths_.resize(std::size_t(depth) + 1);
        madeIn_.resize(std::size_t(depth) + 1);
        madeIn_[std::size_t(depth)] = false;
        if (depth > 0) {
            const detail::Held &above = targets_[std::size_t(depth) - 1];
            const QByteArray name = relative.mid(relative.lastIndexOf('/') + 1);
            const QString path = targetPaths_[std::size_t(depth) - 1] + QLatin1Char('/') + NameText(name);
            targetPaths_[std::size_t(depth)] = path;
            const bool made = ::mkdirat(above->fd, name.constData(), 0777) == 0;
            int fd = ::openat(above->fd, name.constData(), detail::kOwnFolderFlags);
            if (fd < 0 && (errno == EMFILE || errno == ENFILE)) {
                flush();  // descriptors held for the batch given back first
                fd = ::openat(above->fd, name.constData(), detail::kOwnFolderFlags);
            }
            if (fd < 0) {
                failures_ << targetRefusal(above->fd, name, path, errno);
                for (detail::FolderEntry &entry : entries)
                    entry.enter = false;  // nowhere to copy what lies below
                targets_[std::size_t(depth)] = nullptr;
                return;
            }
            targets_[std::size_t(depth)] = detail::Hold(fd);
            if (made)
                madeIn_[std::size_t(depth) - 1] = true;
        }
        const detail::Held target = targets_[std::size_t(depth)];
        for (const detail::FolderEntry &entry : entries) {
            switch (entry.kind) {
            case DT_DIR: break;  // walked next
            case DT_REG:
                if (!isLeftover(entry.name))
                    gather(folder, relative, target, targetPaths_[std::size_t(depth)], entry.name);
                break;
            case DT_LNK:
                if (links_ == LinksInTree::Refused)
                    failures_ << LinkNotRead(sourcePath(relative, entry.name), false);
                break;
            default: break;  // a named pipe, a socket, a device: no file of the program's
            }
        }
    }

    // A folder of the target whose folders were made: their names put on the disk once it is
    // done with (its files' names go with their batch).
    void afterFolder(const detail::Held &, const QByteArray &, const QByteArray &relative) override
    {
        syncMade(std::size_t(relative.count('/')) + 1);
    }

    void notWalked(const detail::Held &, const QByteArray &, const QByteArray &relative, int error) override
    {
        const QString path = ShownName(QDir::toNativeSeparators(sourcePath(relative)));
        if (error == kTooDeep)
            failures_ << QStringLiteral("Unable to copy %1: it lies more than %2 folders deep in %3, deeper than any "
                                        "folder of Velmiro's, so it was not copied")
                             .arg(path)
                             .arg(detail::kMaxTreeDepth)
                             .arg(ShownName(QDir::toNativeSeparators(fromPath_)));
        else if (error == ELOOP || error == ENOTDIR) {
            // Made a link since it was listed: a link in the tree, as any other.
            if (links_ == LinksInTree::Refused)
                failures_ << LinkNotRead(sourcePath(relative), true);
        } else
            failures_ << QStringLiteral("Unable to open the folder %1: %2").arg(path, copyReason(error));
    }

private:
    struct Gathered {
        detail::Held source;
        QByteArray name;
        QString path;  // the source's
    };

    QString sourcePath(const QByteArray &relative, const QByteArray &name = QByteArray()) const
    {
        QString path = fromPath_;
        if (!relative.isEmpty())
            path += QLatin1Char('/') + NameText(relative);
        if (!name.isEmpty())
            path += QLatin1Char('/') + NameText(name);
        return path;
    }

    void syncMade(std::size_t depth)
    {
        if (depth >= madeIn_.size() || !madeIn_[depth] || !targets_[depth])
            return;
        madeIn_[depth] = false;
        if (::fsync(targets_[depth]->fd) != 0)
            failures_ << QStringLiteral("Unable to write %1 to the disk: %2")
                             .arg(ShownName(QDir::toNativeSeparators(targetPaths_[depth])), copyReason(errno));
    }

    // Why the target folder path (name in above) could not be taken.
    static QString targetRefusal(int above, const QByteArray &name, const QString &path, int error)
    {
        struct stat there {};
        if (::fstatat(above, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(there.st_mode))
            return LinkRefusal(path, true);
        if (::fstatat(above, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(there.st_mode))
            return QStringLiteral("%1 is not a folder: %2 stands where Velmiro's folder should be")
                .arg(ShownName(QDir::toNativeSeparators(path)),
                     S_ISREG(there.st_mode) ? QStringLiteral("a file") : NotAPlainFileKind(there.st_mode));
        return QStringLiteral("Unable to make the folder %1: %2")
            .arg(ShownName(QDir::toNativeSeparators(path)), copyReason(error));
    }

    void gather(const detail::Held &source, const QByteArray &relative, const detail::Held &target,
                const QString &targetPath, const QByteArray &name)
    {
        const QString shownName = NameText(name);
        writes_.push_back(
            {target, shownName, targetPath + QLatin1Char('/') + shownName, existing_ == ExistingFiles::Keep});
        sources_.push_back({source, name, sourcePath(relative, name)});
        folders_.insert(source.get());
        folders_.insert(target.get());
        // A batch of files, or of the folders they lie in: written before more are held open.
        if (writes_.size() >= 64 || folders_.size() >= 64)
            flush();
    }

    void flush()
    {
        if (writes_.empty())
            return;
        std::vector<bool> unread(writes_.size(), true);
        const std::vector<QString> errors =
            detail::WriteEachInFolders(writes_, [&](std::size_t i, QByteArray &bytes, int &mode, QString &why) {
                const Gathered &file = sources_[i];
                NoteRead(file.path);
                int fd = -1;
                qint64 size = 0;
                if (detail::OpenPlainFile(file.path, fd, &why, &size, file.source->fd, NameText(file.name)) !=
                    FileRead::Read)
                    return false;
                struct stat st {};
                ::fstat(fd, &st);
                mode = int((st.st_mode & 07777) | S_IRUSR | S_IWUSR);
                unread[i] =
                    detail::ReadOpened(fd, size, file.path, kMaxReplacedFileBytes, bytes, &why) != FileRead::Read;
                return !unread[i];
            });
        for (std::size_t i = 0; i < errors.size(); ++i)
            if (!errors[i].isEmpty()) {
                failures_ << errors[i];
                if (notCopied_)
                    *notCopied_ << (unread[i] ? sources_[i].path : writes_[i].path);
            }
        writes_.clear();
        sources_.clear();
        folders_.clear();
    }

    QString fromPath_;
    ExistingFiles existing_;
    LinksInTree links_;
    QStringList &failures_;
    QStringList *notCopied_;
    // The target folders on the way down, by depth, and their paths.
    std::vector<detail::Held> targets_;
    QStringList targetPaths_;
    std::vector<bool> madeIn_;  // by depth: folders were made in the target folder
    std::vector<detail::FileInFolder> writes_;
    std::vector<Gathered> sources_;
    std::set<const detail::Descriptor *> folders_;
};

}  // namespace

bool CopyTree(const QString &from, const OwnFolder &to, ExistingFiles existing, QStringList &failures,
              LinksInTree links, QStringList *notCopied)
{
    const qsizetype failedBefore = failures.size();
    QString error;
    if (!to.isOpen()) {
        failures << QStringLiteral("Unable to open the folder %1").arg(ShownName(QDir::toNativeSeparators(to.path())));
        return false;
    }
    const OwnFolder top = OwnFolder::openChosen(from, false, &error);
    if (!top.isOpen()) {
        failures << error;
        return false;
    }
    TreeCopy copy(to, top.path(), existing, links, failures, notCopied);
    copy.walk(detail::HeldOf(top));
    copy.finish();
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
