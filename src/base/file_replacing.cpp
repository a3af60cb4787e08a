// The one writer of whole files. Every file the program replaces goes to a temporary file beside
// it, its bytes are put on the disk, and only then is it renamed over the old one and the new
// name put on the disk too: a crash, a power cut or a full disk leaves the old file or the new,
// never half of one.
#include "base/file_names.h"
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
#include <climits>
#include <cstring>
#include <fcntl.h>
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
using detail::Held;
// The folders one write holds, by their paths.
using HeldFolders = std::map<QString, Held>;

// One file of a write between its two halves: the bytes are in a temporary file next to the
// real one (written and their size checked) and wait for the sync that puts them on the disk
// before the rename that makes them the file.
struct PendingWrite {
    QString path;   // the file's path, for the words of a failure
    QString where;  // where it is replaced: path, or (outside the program folder) where the
                    // user's own link at path leads
    Held folder;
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
    // The temporary file removed now (its rename failed): nothing of it is left for the next
    // start to take for a write to finish.
    void dropTemporary()
    {
        if (folder && !temporary.isEmpty() && !keepTemporary)
            ::unlinkat(folder->fd, temporary.constData(), 0);
        temporary.clear();
    }
};

// Files are written a batch at a time (their bytes written, synced side by side and closed):
// a write of hundreds of files (On This Day's split into its day files) holds no more than a
// batch of them open, well inside the smallest limit of open files a system sets.
constexpr std::size_t kFilesOpenAtOnce = 64;

bool failWrite(const QString &path, const QString &reason, QString *error)
{
    if (error)
        *error = QStringLiteral("Unable to write to %1: %2").arg(ShownName(path), reason);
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

// The path the system gives the open folder now; empty when it gives none.
QString pathOfFolder(int fd)
{
    char target[4096];
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(proc.constData(), target, sizeof target - 1);
    return n > 0 && target[0] == '/' ? QDir::cleanPath(NameText(target, n)) : QString();
}

// The folder of the user's that holds the file at path (outside the program folder), and the
// file's name there: where the user's own link at path leads, link after link, found as the
// system finds it. A relative link is read from the folder that really holds it (a link met
// through a linked folder, as dotfile managers make: ~/.config a link to /data/config, and
// autostart/velmiro.desktop one to ../../dotfiles/velmiro.desktop, leads from /data/config),
// never as text from the path the link was reached by. where: the file's path as the system
// gives it. False with errno when a folder on the way cannot be opened.
bool openUsersFolder(const QString &path, Held &folder, QByteArray &name, QString &where, int &hops)
{
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
    const qsizetype cut = clean.lastIndexOf(QLatin1Char('/'));
    const QString folderPath = cut > 0 ? clean.left(cut) : QStringLiteral("/");
    name = NameBytes(clean.mid(cut + 1));
    where = clean;
    hops = 0;
    folder = detail::Hold(::open(NameBytes(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));  // the user's
    if (!folder)
        return false;
    // As many links as the system follows before it calls them a loop; a loop is refused when
    // the file is opened.
    for (; hops < 40; ++hops) {
        char target[4096];
        const ssize_t n = ::readlinkat(folder->fd, name.constData(), target, sizeof target - 1);
        if (n <= 0)
            break;
        QByteArray to(target, n);
        while (to.size() > 1 && to.endsWith('/'))
            to.chop(1);
        const qsizetype slash = to.lastIndexOf('/');
        const QByteArray leaf = to.mid(slash + 1);
        if (leaf.isEmpty() || leaf == "." || leaf == "..")
            break;  // names a folder: no file to write in its place
        if (slash >= 0) {
            const QByteArray up = slash == 0 ? QByteArray("/") : to.left(slash);
            // An absolute link from the root, a relative one from the folder that holds it.
            const int next = ::openat(folder->fd, up.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (next < 0)
                return false;
            folder = detail::Hold(next);
        }
        name = leaf;
        const QString at = pathOfFolder(folder->fd);
        where = at.isEmpty() ? where : (at == QLatin1String("/") ? at : at + QLatin1Char('/')) + NameText(leaf);
    }
    return true;
}

// Opens (or takes from held) the folder that holds path, into pending: below the program folder
// walked down from it, a link on the way refused with words naming it; elsewhere (a folder the
// user or the desktop keeps) as the system opens it, with a link of the user's at the file's own
// name followed to the file it stands for. own: the file lies below the program folder.
bool openFolderFor(const QString &path, PendingWrite &pending, HeldFolders &held, bool &own, QString *error)
{
    pending.path = path;
    own = InProgramFolder(path);
    Held users;
    int hops = 0;
    if (own) {
        pending.where = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
    } else {
        QString where;
        if (!openUsersFolder(path, users, pending.name, where, hops)) {
            if (hops > 0)
                return failWrite(path,
                                 QStringLiteral("the file there cannot be read (a link that leads nowhere), so it was "
                                                "left as it was"),
                                 error);
            return failWrite(path, lastSystemError(), error);
        }
        pending.where = where;
        // A link of the user's that leads nowhere names no file to replace: it is left as it is.
        struct stat there {};
        if (hops > 0 && ::fstatat(users->fd, pending.name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
            return failWrite(path,
                             QStringLiteral("the file there cannot be read (a link that leads nowhere), so it was "
                                            "left as it was"),
                             error);
        // A link of the user's that leads into the program folder: the file is one of the
        // program's, reached as they all are.
        own = hops > 0 && InProgramFolder(pending.where);
    }
    const qsizetype cut = pending.where.lastIndexOf(QLatin1Char('/'));
    const QString folderPath = cut > 0 ? pending.where.left(cut) : QStringLiteral("/");
    if (!own) {
        pending.folder = users;
        return true;
    }
    pending.name = NameBytes(pending.where.mid(cut + 1));
    if (const auto found = held.find(folderPath); found != held.end()) {
        pending.folder = found->second;
        return true;
    }
    QString name, why;
    const OwnFolder folder = OwnFolder::openParent(pending.where, false, name, &why);
    if (!folder.isOpen())
        return failWrite(path, why, error);
    pending.folder = held[folderPath] = detail::HeldOf(folder);
    return true;
}

// The first half, in the folder pending holds: the old file's checks and the bytes in a
// temporary file of the given mode (-1: the replaced file's, or a new file's), not yet synced.
// readLimit: the largest file the program reads there (one larger was never read).
// own: the folder is the program's, where a link at the name is none of the user's files. A
// write that keeps whatever stands at the name (keepExisting) does not look at it.
bool fillTemporary(PendingWrite &pending, const QByteArray &bytes, bool own, AtTheName atTheName, int wantedMode,
                   qint64 readLimit, QString *error, bool keepExisting = false, int source = -1, qint64 sourceSize = 0,
                   const QString &sourcePath = QString())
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
                                                    NameText(pending.name)) == FileRead::Read;
        struct stat opened {};
        const bool known = readable && ::fstat(fd, &opened) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!readable || size > readLimit) {
            if (error)
                *error = QStringLiteral("Unable to write to %1: the file there cannot be read (%2), so it "
                                        "was left as it was")
                             .arg(ShownName(path), readable ? QStringLiteral("it is far too large")
                                                            : unread.mid(unread.indexOf(QLatin1String(": ")) + 2));
            return false;
        }
        // A file its owner made read-only keeps what it holds: the rename would replace it all
        // the same, so the mode is asked first. A replaced file keeps its permissions.
        if (known) {
            if ((opened.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
                if (error)
                    *error = QStringLiteral("Unable to write to %1: the file is read-only, so it was left as it was")
                                 .arg(ShownName(path));
                return false;
            }
            if (wantedMode < 0)
                mode = opened.st_mode & 07777;
        }
    }
    // The temporary file carries a mark of the program's own ("DIARY.TXT.vltmp-WXsGap"), so
    // that the clean-up after a kill can never take a user's file ("DIARY.TXT.backup") for one.
    pending.fd = CreateTemporaryFile(pending.folderFd(), NameText(pending.name), pending.temporary);
    if (pending.fd < 0) {
        pending.temporary.clear();
        return failWrite(path, lastSystemError(), error);
    }
    ::fchmod(pending.fd, mode);
    // Every step is checked before the temporary file replaces the real one: the bytes written,
    // the size they take, and (by the caller's sync) the bytes on the disk. The bytes go
    // straight to the descriptor, so that a failure is told by the system's own reason at the
    // call that failed.
    if (source >= 0) {
        bool reading = false;
        if (const int code = detail::CopyBytes(source, sourceSize, pending.fd, reading); code != 0) {
            if (reading) {
                if (error)
                    *error = QStringLiteral("Unable to read %1: %2").arg(ShownName(sourcePath), errorText(code));
                return false;
            }
            return failWrite(path, errorText(code), error);
        }
    } else {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(pending.fd, bytes.constData() + done, std::size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return failWrite(path, n < 0 ? lastSystemError() : errorText(ENOSPC), error);
            done += n;
        }
    }
    struct stat written {};
    if (::fstat(pending.fd, &written) != 0 || written.st_size != (source >= 0 ? sourceSize : bytes.size()))
        return failWrite(path, QStringLiteral("only part of the file could be written"), error);
    return true;
}

// How often each file was replaced by this process, by absolute path: the writers may run on
// other threads than the readers that compare stamps.
QMutex replacedLock;
QHash<QString, quint64> replacedCounts;

QString replacedKey(const QString &path)
{
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
}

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
    std::set<const detail::Descriptor *> synced;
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

QString folderOf(const QString &path)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return cut > 0 ? path.left(cut) : QStringLiteral("/");
}

QString commitFolder(const std::vector<PendingWrite> &pending)
{
    QString common = folderOf(pending.front().where);
    for (const PendingWrite &p : pending) {
        const QString folder = folderOf(p.where);
        while (folder != common && !folder.startsWith(common + QLatin1Char('/')) && common != QLatin1String("/"))
            common = folderOf(common);
    }
    return common;
}

// The commit record's line for one file: the folder of its temporary file relative to the
// record's folder ("." for that folder itself), the temporary file's name and the file's own.
QByteArray recordLine(const QString &recordFolder, const PendingWrite &p)
{
    const QString folder = folderOf(p.where);
    const QString relative = folder == recordFolder
                                 ? QStringLiteral(".")
                                 : folder.mid(recordFolder == QLatin1String("/") ? 1 : recordFolder.size() + 1);
    return detail::EscapeRecordName(NameBytes(relative)) + ' ' + detail::EscapeRecordName(p.temporary) + ' ' +
           detail::EscapeRecordName(p.name);
}

}  // namespace

namespace detail {

QByteArray TemporaryNameFor(const QByteArray &name, const QByteArray &random)
{
    const QByteArray mark = '.' + QByteArray(kInterruptedWriteMark) + random;
    return name.left(std::max<qsizetype>(0, NAME_MAX - mark.size())) + mark;
}

bool IsTemporaryName(const QByteArray &name, QByteArray *before, bool *cut)
{
    // Something, a dot, the mark and six letters or digits.
    const qsizetype markSize = qsizetype(sizeof kInterruptedWriteMark - 1);
    const qsizetype at = name.size() - 6 - markSize - 1;
    if (at < 1 || name[at] != '.' ||
        ::strncasecmp(name.constData() + at + 1, kInterruptedWriteMark, std::size_t(markSize)) != 0)
        return false;
    for (qsizetype i = name.size() - 6; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])) || static_cast<unsigned char>(name[i]) >= 0x80)
            return false;
    if (before)
        *before = name.left(at);
    if (cut)
        *cut = name.size() >= NAME_MAX;
    return true;
}

QByteArray EscapeRecordName(const QByteArray &name)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray escaped;
    escaped.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && byte != '%') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 15];
        }
    }
    return escaped;
}

bool UnescapeRecordName(const QByteArray &escaped, QByteArray &name)
{
    name.clear();
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const auto byte = static_cast<unsigned char>(escaped[i]);
        if (byte <= 0x20 || byte >= 0x7F)
            return false;
        if (byte != '%') {
            name += char(byte);
            continue;
        }
        if (i + 2 >= escaped.size())
            return false;
        const int high = digit(escaped[i + 1]), low = digit(escaped[i + 2]);
        if (high < 0 || low < 0)
            return false;
        name += char(high * 16 + low);
        i += 2;
    }
    return !name.isEmpty();
}

int CopyBytes(int in, qint64 count, int out, bool &reading)
{
    reading = false;
    qint64 done = 0;
    // The kernel copies the bytes itself where it can, without bringing them through the program.
    while (done < count) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(count - done), 0);
        if (n <= 0)
            break;
        done += n;
    }
    if (done >= count)
        return 0;
    // A file system that cannot (or a copy cut short): through a buffer, from where it stopped,
    // so that a failure is told by the call that failed, the read or the write.
    if (::lseek(in, done, SEEK_SET) < 0 || ::lseek(out, done, SEEK_SET) < 0)
        return errno;
    std::vector<char> buffer(std::size_t(1) << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reading = true;
            return errno;
        }
        if (got == 0)
            return 0;
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = ::write(out, buffer.data() + put, std::size_t(got - put));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? errno : ENOSPC;
            put += n;
        }
    }
}

bool ReplaceInFolder(const Held &folder, const QString &name, const QString &path, const QByteArray &bytes,
                     QString *error, int mode, int source, qint64 sourceSize, const QString &sourcePath)
{
    PendingWrite pending;
    pending.path = pending.where = path;
    pending.name = NameBytes(name);
    pending.folder = folder;
    if (!pending.folder)
        return failWrite(path, errorText(EBADF), error);
    return fillTemporary(pending, bytes, true, AtTheName::Anything, mode, kMaxReplacedFileBytes, error, false, source,
                         sourceSize, sourcePath) &&
           finishOne(pending, error);
}

}  // namespace detail

int CreateTemporaryFile(int folder, const QString &name, QByteArray &temporary)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray own = NameBytes(name);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        QByteArray random(6, 'x');
        for (char &c : random)
            c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        temporary = detail::TemporaryNameFor(own, random);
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
    const Held held = detail::Hold(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!held)
        return failWrite(path, lastSystemError(), error);
    return detail::ReplaceInFolder(held, name, path, bytes, error, mode);
}

bool ReplaceFilesTogether(const std::vector<FileToReplace> &files, QString *error)
{
    QStringList failures;
    if (detail::ReplaceTogether(files, failures))
        return true;
    if (error)
        *error = failures.join(QLatin1Char('\r'));
    return false;
}

namespace detail {

bool ReplaceTogether(const std::vector<FileToReplace> &files, QStringList &failures)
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
    }
    // All or nothing: a file that cannot be written keeps every file as it was, and each such
    // file is named with its reason. The temporary files written go with `pending`.
    for (const QString &why : errors)
        if (!why.isEmpty())
            failures << why;
    if (!failures.isEmpty())
        return false;
    if (pending.size() == 1) {
        QString why;
        if (commitWrite(pending.front(), &why) &&
            (::fsync(pending.front().folderFd()) == 0 || failWrite(pending.front().path, lastSystemError(), &why)))
            return true;
        failures << why;
        return false;
    }

    // The commit point: the record of the renames to come, on the disk.
    const QString folder = commitFolder(pending);
    QByteArray record = QByteArray(detail::kCommitHeaderOfNames) + "\r\n";
    for (const PendingWrite &p : pending)
        record += recordLine(folder, p) + "\r\n";
    record += "end\r\n";
    const QString recordPath = folder + QLatin1Char('/') + QLatin1String(detail::kCommitPrefix) +
                               QString::fromLatin1(pending.front().temporary.right(6)) + QStringLiteral(".txt");
    PendingWrite written;
    QString why;
    if (!replaceOne(recordPath, record, written, AtTheName::TheFileRead, kMaxSettingsFileBytes, &why)) {
        failures << why;
        return false;
    }
    // From here each rename lands on its own: one that fails (a disk that fails) leaves the others
    // to land all the same, and its file as it was, named. The record goes once they are done,
    // or known to have failed: left behind it would put these files back over a later write.
    std::vector<std::size_t> renamed, dropped;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (commitWrite(pending[i], &errors[i])) {
            renamed.push_back(i);
        } else {
            pending[i].dropTemporary();
            dropped.push_back(i);
        }
    }
    // The renames on the disk, and the temporary files that failed gone from it, before the
    // record goes: a record found again after a power cut then finds nothing of them to finish.
    const bool synced = syncFoldersOf(pending, renamed, &why) && syncFoldersOf(pending, dropped);
    if (synced)
        ::unlinkat(written.folderFd(), written.name.constData(), 0);
    for (const QString &failed : errors)
        if (!failed.isEmpty())
            failures << failed;
    if (!synced && failures.isEmpty())
        failures << why;
    return failures.isEmpty();
}

}  // namespace detail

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
    for (std::size_t start = 0; start < files.size(); start += kFilesOpenAtOnce)
        prepareBatch(
            pending, start, std::min(files.size(), start + kFilesOpenAtOnce),
            [&](std::size_t i, QString &why) {
                const FileInFolder &file = files[i];
                PendingWrite &p = pending[i];
                p.path = p.where = file.path;
                p.name = NameBytes(file.name);
                p.folder = file.folder;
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
