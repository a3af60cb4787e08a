// The one writer of whole files. Every file the program replaces goes to a temporary file beside
// it, its bytes are put on the disk, and only then is it renamed over the old one and the new
// name put on the disk too: a crash, a power cut or a full disk leaves the old file or the new,
// never half of one.
#include "base/file_opening.h"
#include "base/folder_sync.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace base {

namespace {

// A folder a write works in, held open from the check of the old file to the rename and the
// sync of the new name: the rename happens in the folder that was checked, whatever is renamed
// on the way meanwhile. The files of one write that lie in one folder share it.
struct HeldFolder {
    explicit HeldFolder(int handle) : fd(handle) {}
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;
    ~HeldFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    const int fd;
};
using FolderHandle = std::shared_ptr<const HeldFolder>;
// The folders one write holds, by their paths.
using HeldFolders = std::map<QString, FolderHandle>;

// One file of a write between its two halves: the bytes are in a temporary file next to the
// real one (written and their size checked) and wait for the sync that puts them on the disk
// before the rename that makes them the file.
struct PendingWrite {
    QString path;   // the file's path, for the words of a failure
    QString where;  // where it is replaced: path, or (outside the program folder) where the
                    // user's own link at path leads
    FolderHandle folder;
    int fd = -1;  // the temporary file, while it is open
    QByteArray name, temporary;
    bool keepTemporary = false;  // renamed into place, or left for the next start to finish

    PendingWrite() = default;
    PendingWrite(const PendingWrite &) = delete;
    PendingWrite &operator=(const PendingWrite &) = delete;
    ~PendingWrite()
    {
        if (fd >= 0)
            ::close(fd);
        if (folder && !temporary.isEmpty() && !keepTemporary)
            ::unlinkat(folder->fd, temporary.constData(), 0);
    }
    int folderFd() const { return folder->fd; }
};

// Files are written a batch at a time (their bytes written, synced side by side and closed):
// a write of hundreds of files (On This Day's split into its day files) holds no more than a
// batch of them open, well inside the smallest limit of open files a system sets.
constexpr std::size_t kFilesOpenAtOnce = 64;

bool failWrite(const QString &path, const QString &reason, QString *error)
{
    if (error)
        *error = QStringLiteral("Unable to write to %1: %2").arg(path, reason);
    return false;
}

QString errorText(int code) { return QString::fromLocal8Bit(std::strerror(code ? code : EIO)); }
QString lastSystemError() { return errorText(errno); }

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Where the user's own link at path leads, link after link: the file a write there replaces,
// so that the link stays the user's. path itself (made absolute) when no link stands there.
QString whereLinksLead(const QString &path)
{
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // As many links as the system follows before it calls them a loop; a loop is refused when
    // the file is opened.
    for (int hop = 0; hop < 40; ++hop) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), target, sizeof target - 1);
        if (n < 0)
            break;
        const QString to = QFile::decodeName(QByteArray(target, n));
        at = QDir::cleanPath(QDir::isAbsolutePath(to) ? to : QFileInfo(at).absolutePath() + QLatin1Char('/') + to);
    }
    return at;
}

// Opens (or takes from held) the folder that holds path, into pending: below the program folder
// walked down from it, a link on the way refused with words naming it; elsewhere (a folder the
// user or the desktop keeps) as the system opens it, with a link of the user's at the file's own
// name followed to the file it stands for. own: the file lies below the program folder.
bool openFolderFor(const QString &path, PendingWrite &pending, HeldFolders &held, bool &own, QString *error)
{
    pending.path = path;
    pending.where = InProgramFolder(path) ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : whereLinksLead(path);
    own = InProgramFolder(pending.where);
    // A link of the user's that leads nowhere names no file to replace: it is left as it is.
    struct stat there {};
    if (!own && pending.where != QDir::cleanPath(QFileInfo(path).absoluteFilePath()) &&
        ::lstat(QFile::encodeName(pending.where).constData(), &there) != 0)
        return failWrite(path,
                         QStringLiteral("the file there cannot be read (a link that leads nowhere), so it was left "
                                        "as it was"),
                         error);
    const QFileInfo where(pending.where);
    const QString folderPath = where.absolutePath();
    pending.name = QFile::encodeName(where.fileName());
    if (const auto found = held.find(folderPath); found != held.end()) {
        pending.folder = found->second;
        return true;
    }
    int fd = -1;
    if (own) {
        QString name, why;
        const OwnFolder folder = OwnFolder::openParent(pending.where, false, name, &why);
        if (!folder.isOpen())
            return failWrite(path, why, error);
        fd = ::fcntl(folder.handle(), F_DUPFD_CLOEXEC, 0);
    } else {
        fd = ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // the user's
    }
    if (fd < 0)
        return failWrite(path, lastSystemError(), error);
    pending.folder = held[folderPath] = std::make_shared<const HeldFolder>(fd);
    return true;
}

// The first half, in the folder pending holds: the old file's checks and the bytes in a
// temporary file of the given mode (-1: the replaced file's, or a new file's), not yet synced.
// readLimit: the largest file the program reads there (one larger was never read).
// own: the folder is the program's, where a link at the name is none of the user's files. A
// write that keeps whatever stands at the name (keepExisting) does not look at it.
bool fillTemporary(PendingWrite &pending, const QByteArray &bytes, bool own, AtTheName atTheName, int wantedMode,
                   qint64 readLimit, QString *error, bool keepExisting = false)
{
    const QString &path = pending.path;
    mode_t mode = wantedMode >= 0 ? mode_t(wantedMode) : newFileMode();
    struct stat there {};
    const bool present =
        !keepExisting && ::fstatat(pending.folderFd(), pending.name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    const bool link = present && S_ISLNK(there.st_mode);
    if (link && own && atTheName == AtTheName::TheFileRead) {
        if (error)
            *error = LinkRefusal(pending.where, false);
        errno = ELOOP;
        return false;
    }
    // Whatever else is at the name (a file, a folder) is replaced only when it could have been
    // read: no reader took in a file it cannot open, or one larger than any the program keeps.
    // A named pipe or a folder in the file's place is refused before it is opened. (A link left
    // here outside the program folder leads round in a loop: refused as unreadable.)
    if (present && !(link && own)) {
        int fd = -1;
        qint64 size = 0;
        QString unread;
        const bool readable = detail::OpenPlainFile(pending.where, fd, &unread, &size, pending.folderFd(),
                                                    QFile::decodeName(pending.name)) == FileRead::Read;
        struct stat opened {};
        const bool known = readable && ::fstat(fd, &opened) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!readable || size > readLimit) {
            if (error)
                *error = QStringLiteral("Unable to write to %1: the file there cannot be read (%2), so it "
                                        "was left as it was")
                             .arg(path, readable ? QStringLiteral("it is far too large")
                                                 : unread.mid(unread.indexOf(QLatin1String(": ")) + 2));
            return false;
        }
        // A file its owner made read-only keeps what it holds: the rename would replace it all
        // the same, so the mode is asked first. A replaced file keeps its permissions.
        if (known) {
            if ((opened.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
                if (error)
                    *error = QStringLiteral("Unable to write to %1: the file is read-only, so it was left as it was")
                                 .arg(path);
                return false;
            }
            if (wantedMode < 0)
                mode = opened.st_mode & 07777;
        }
    }
    // The temporary file carries a mark of the program's own ("DIARY.TXT.vltmp-WXsGap"), so
    // that the clean-up after a kill can never take a user's file ("DIARY.TXT.backup") for one.
    pending.fd = CreateTemporaryFile(pending.folderFd(), QFile::decodeName(pending.name), pending.temporary);
    if (pending.fd < 0) {
        pending.temporary.clear();
        return failWrite(path, lastSystemError(), error);
    }
    ::fchmod(pending.fd, mode);
    // Every step is checked before the temporary file replaces the real one: the bytes written,
    // the size they take, and (by the caller's sync) the bytes on the disk. The bytes go
    // straight to the descriptor, so that a failure is told by the system's own reason at the
    // call that failed.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(pending.fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failWrite(path, n < 0 ? lastSystemError() : errorText(ENOSPC), error);
        done += n;
    }
    struct stat written {};
    if (::fstat(pending.fd, &written) != 0 || written.st_size != bytes.size())
        return failWrite(path, QStringLiteral("only part of the file could be written"), error);
    return true;
}

// How often each file was replaced by this process, by absolute path: the writers may run on
// other threads than the readers that compare stamps.
QMutex replacedLock;
QHash<QString, quint64> replacedCounts;

QString replacedKey(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

void noteReplaced(const QString &path)
{
    const QString key = replacedKey(path);
    const QMutexLocker lock(&replacedLock);
    ++replacedCounts[key];
}

bool closeTemporary(PendingWrite &pending, QString *error)
{
    if (pending.fd < 0)
        return true;
    const int fd = std::exchange(pending.fd, -1);
    return ::close(fd) == 0 || failWrite(pending.path, lastSystemError(), error);
}

// The second half, once the bytes are on the disk: renameat(2) replaces the old file (or a link
// in its place, itself) in one step. With keepExisting whatever stands at the name stays, and
// the temporary file goes.
bool commitWrite(PendingWrite &pending, QString *error, bool keepExisting = false)
{
    if (!closeTemporary(pending, error))
        return false;
    const int folder = pending.folderFd();
    if (keepExisting) {
        if (::renameat2(folder, pending.temporary.constData(), folder, pending.name.constData(), RENAME_NOREPLACE) ==
            0) {
            pending.keepTemporary = true;
            noteReplaced(pending.path);
            return true;
        }
        if (errno == EEXIST)
            return true;  // the temporary file goes with pending
        // A file system without that kind of rename: a second link fails just as well on a
        // name that is taken.
        if (errno != EINVAL && errno != ENOSYS)
            return failWrite(pending.path, lastSystemError(), error);
        if (::linkat(folder, pending.temporary.constData(), folder, pending.name.constData(), 0) != 0)
            return errno == EEXIST || failWrite(pending.path, lastSystemError(), error);
        noteReplaced(pending.path);
        return true;
    }
    if (::renameat(folder, pending.temporary.constData(), folder, pending.name.constData()) != 0)
        return failWrite(pending.path, lastSystemError(), error);
    pending.keepTemporary = true;
    noteReplaced(pending.path);
    return true;
}

// Puts the new names of the written files on the disk, once for each folder they are in.
bool syncFoldersOf(const std::vector<PendingWrite> &pending, const std::vector<std::size_t> &written,
                   QString *error = nullptr)
{
    std::set<const HeldFolder *> synced;
    bool ok = true;
    for (const std::size_t i : written)
        if (synced.insert(pending[i].folder.get()).second && ::fsync(pending[i].folderFd()) != 0 && ok) {
            ok = false;
            failWrite(pending[i].path, lastSystemError(), error);
        }
    return ok;
}

// A whole write of one prepared file: synced, renamed into place, and its new name put on the
// disk (else a power cut may bring the old file back).
bool finishOne(PendingWrite &pending, QString *error)
{
    if (::fsync(pending.fd) != 0)
        return failWrite(pending.path, lastSystemError(), error);
    if (!commitWrite(pending, error))
        return false;
    return ::fsync(pending.folderFd()) == 0 || failWrite(pending.path, lastSystemError(), error);
}

bool replaceOne(const QString &path, const QByteArray &bytes, PendingWrite &pending, AtTheName atTheName,
                qint64 readLimit, QString *error)
{
    HeldFolders held;
    bool own = false;
    return openFolderFor(path, pending, held, own, error) &&
           fillTemporary(pending, bytes, own, atTheName, -1, readLimit, error) && finishOne(pending, error);
}

// Prepares pending[start, end) with prepare, then puts the bytes of those prepared on the disk
// and closes their temporary files; each failure is told in errors, naming its file.
template <typename Prepare>
void prepareBatch(std::vector<PendingWrite> &pending, std::size_t start, std::size_t end, Prepare prepare,
                  std::vector<QString> &errors)
{
    std::vector<std::size_t> prepared;
    std::vector<int> handles;
    for (std::size_t i = start; i < end; ++i)
        if (prepare(i, errors[i])) {
            prepared.push_back(i);
            handles.push_back(pending[i].fd);
        }
    // Every file of the batch on the disk in one pass: the file system commits them together.
    const std::vector<int> synced = SyncOpenFiles(handles);
    for (std::size_t k = 0; k < prepared.size(); ++k) {
        PendingWrite &p = pending[prepared[k]];
        if (synced[k] != 0)
            failWrite(p.path, errorText(synced[k]), &errors[prepared[k]]);
        else
            closeTemporary(p, &errors[prepared[k]]);
    }
}

QString commitFolder(const std::vector<PendingWrite> &pending)
{
    QString common = QFileInfo(pending.front().where).absolutePath();
    for (const PendingWrite &p : pending) {
        const QString folder = QFileInfo(p.where).absolutePath();
        while (folder != common && !folder.startsWith(common + QLatin1Char('/')) && common != QLatin1String("/"))
            common = QFileInfo(common).absolutePath();
    }
    return common;
}

}  // namespace

int CreateTemporaryFile(int folder, const QString &name, QByteArray &temporary)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        QByteArray random(6, 'x');
        for (char &c : random)
            c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        temporary = QFile::encodeName(name) + '.' + kInterruptedWriteMark + random;
        fd = ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

FileStamp StampOf(const QString &path)
{
    quint64 replaced = 0;
    {
        const QString key = replacedKey(path);
        const QMutexLocker lock(&replacedLock);
        replaced = replacedCounts.value(key);
    }
    FileStamp stamp = StampOnDisk(path);
    stamp.replacedHere = replaced;
    return stamp;
}

bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *error, AtTheName atTheName)
{
    PendingWrite pending;
    return replaceOne(path, bytes, pending, atTheName,
                      atTheName == AtTheName::Anything ? kMaxReplacedFileBytes : kMaxDataFileBytes, error);
}

bool ReplaceDownloadedFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return ReplaceFile(path, bytes, error, AtTheName::Anything);
}

bool ReplaceFileIn(int folder, const QString &name, const QString &path, const QByteArray &bytes, QString *error,
                   int mode)
{
    PendingWrite pending;
    pending.path = pending.where = path;
    pending.name = QFile::encodeName(name);
    const int held = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (held < 0)
        return failWrite(path, lastSystemError(), error);
    pending.folder = std::make_shared<const HeldFolder>(held);
    return fillTemporary(pending, bytes, true, AtTheName::Anything, mode, kMaxReplacedFileBytes, error) &&
           finishOne(pending, error);
}

bool ReplaceFilesTogether(const std::vector<FileToReplace> &files, QString *error)
{
    if (files.empty())
        return true;
    std::vector<PendingWrite> pending(files.size());
    std::vector<QString> errors(files.size());
    HeldFolders held;
    for (std::size_t start = 0; start < files.size(); start += kFilesOpenAtOnce) {
        const std::size_t end = std::min(files.size(), start + kFilesOpenAtOnce);
        prepareBatch(
            pending, start, end,
            [&](std::size_t i, QString &why) {
                bool own = false;
                const FileToReplace &file = files[i];
                return openFolderFor(file.path, pending[i], held, own, &why) &&
                       fillTemporary(pending[i], file.bytes, own, file.atTheName, -1,
                                     file.atTheName == AtTheName::Anything ? kMaxReplacedFileBytes : kMaxDataFileBytes,
                                     &why);
            },
            errors);
        // All or nothing: the temporary files written so far go with `pending`.
        for (std::size_t i = start; i < end; ++i)
            if (!errors[i].isEmpty()) {
                if (error)
                    *error = errors[i];
                return false;
            }
    }
    if (pending.size() == 1) {
        if (!commitWrite(pending.front(), error))
            return false;
        return ::fsync(pending.front().folderFd()) == 0 || failWrite(pending.front().path, lastSystemError(), error);
    }

    // The commit point: the record of the renames to come, on the disk.
    const QString folder = commitFolder(pending);
    QStringList lines{QLatin1String(detail::kCommitHeader)};
    for (const PendingWrite &p : pending)
        lines << QDir(folder).relativeFilePath(QFileInfo(p.where).absolutePath() + QLatin1Char('/') +
                                               QFile::decodeName(p.temporary));
    lines << QStringLiteral("end");
    const QString recordPath = folder + QLatin1Char('/') + QLatin1String(detail::kCommitPrefix) +
                               QFile::decodeName(pending.front().temporary.right(6)) + QStringLiteral(".txt");
    PendingWrite record;
    if (!replaceOne(recordPath, EncodeTextLines(lines), record, AtTheName::TheFileRead, kMaxSettingsFileBytes, error))
        return false;
    // From here a failure leaves the rest to the next start, which finishes the renames.
    std::vector<std::size_t> renamed;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!commitWrite(pending[i], error)) {
            for (PendingWrite &p : pending)
                p.keepTemporary = true;
            return false;
        }
        renamed.push_back(i);
    }
    // The renames on the disk before the record goes.
    if (!syncFoldersOf(pending, renamed, error))
        return false;
    ::unlinkat(record.folderFd(), record.name.constData(), 0);
    return true;
}

std::vector<QString> ReplaceEachFile(const std::vector<std::pair<QString, QByteArray>> &files)
{
    std::vector<QString> errors(files.size());
    std::vector<PendingWrite> pending(files.size());
    HeldFolders held;
    for (std::size_t start = 0; start < files.size(); start += kFilesOpenAtOnce)
        prepareBatch(
            pending, start, std::min(files.size(), start + kFilesOpenAtOnce),
            [&](std::size_t i, QString &why) {
                bool own = false;
                return openFolderFor(files[i].first, pending[i], held, own, &why) &&
                       fillTemporary(pending[i], files[i].second, own, AtTheName::TheFileRead, -1, kMaxDataFileBytes,
                                     &why);
            },
            errors);
    // Each rename comes after its own bytes are on the disk, and a file whose sync failed keeps
    // its old contents.
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (errors[i].isEmpty() && commitWrite(pending[i], &errors[i]))
            written.push_back(i);
    // Then the new names, once for each folder.
    syncFoldersOf(pending, written);
    return errors;
}

namespace detail {

std::vector<QString> WriteEachInFolders(const std::vector<FileInFolder> &files,
                                        const std::function<bool(std::size_t, QByteArray &, int &, QString &)> &fill)
{
    std::vector<QString> errors(files.size());
    std::vector<PendingWrite> pending(files.size());
    std::map<int, FolderHandle> held;
    for (std::size_t start = 0; start < files.size(); start += kFilesOpenAtOnce)
        prepareBatch(
            pending, start, std::min(files.size(), start + kFilesOpenAtOnce),
            [&](std::size_t i, QString &why) {
                const FileInFolder &file = files[i];
                PendingWrite &p = pending[i];
                p.path = p.where = file.path;
                p.name = QFile::encodeName(file.name);
                FolderHandle &folder = held[file.folder];
                if (!folder) {
                    const int fd = ::fcntl(file.folder, F_DUPFD_CLOEXEC, 0);
                    if (fd < 0)
                        return failWrite(file.path, lastSystemError(), &why);
                    folder = std::make_shared<const HeldFolder>(fd);
                }
                p.folder = folder;
                QByteArray bytes;
                int mode = -1;
                return fill(i, bytes, mode, why) && fillTemporary(p, bytes, true, AtTheName::Anything, mode,
                                                                  kMaxReplacedFileBytes, &why, file.keepExisting);
            },
            errors);
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (errors[i].isEmpty() && commitWrite(pending[i], &errors[i], files[i].keepExisting))
            written.push_back(i);
    syncFoldersOf(pending, written);
    return errors;
}

}  // namespace detail

}  // namespace base
