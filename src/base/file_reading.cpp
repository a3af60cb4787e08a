// Reading the program's files whole, and what stands at a path, through the one door: below the
// program folder nothing is read or looked at through a link (own_folder.h).
#include "base/file_names.h"
#include "base/file_opening.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace detail {

FileRead OpenPlainFile(const QString &path, int &fd, QString *error, qint64 *size, int folder, const QString &name)
{
    const QString shown = ShownName(path);
    auto answer = [&](FileRead result, const QString &reason, int code) {
        if (error)
            *error = reason;
        errno = code;
        return result;
    };
    const bool beneath = folder != AT_FDCWD;  // else a path outside the program folder
    const QByteArray native = NameBytes(beneath ? name : path);
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (beneath ? O_NOFOLLOW : 0);
    fd = ::openat(folder, native.constData(), flags);
    if (fd < 0) {
        const int err = errno;
        // Opened without following it: a link in the file's place is named, never read through.
        if (beneath && err == ELOOP && InProgramFolder(path))
            return answer(FileRead::Unreadable, LinkNotRead(path, false), ELOOP);
        struct stat there {};
        if ((err == ENOENT || err == ENOTDIR) &&
            ::fstatat(folder, native.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
            return answer(FileRead::Missing, QStringLiteral("%1 is missing").arg(shown), ENOENT);
        if (beneath)
            return answer(
                FileRead::Unreadable,
                QStringLiteral("Unable to read %1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(err))), err);
        const QString odd = NotAPlainFile(path);
        return answer(FileRead::Unreadable,
                      QStringLiteral("Unable to read %1: %2")
                          .arg(shown, odd.isEmpty() ? QString::fromLocal8Bit(std::strerror(err))
                                                    : odd + QStringLiteral(" stands where the file should be")),
                      err);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const int err = S_ISREG(opened.st_mode) || opened.st_mode == 0 ? errno : EINVAL;
        const QString reason =
            S_ISREG(opened.st_mode) || opened.st_mode == 0
                ? QString::fromLocal8Bit(std::strerror(err))
                : NotAPlainFileKind(opened.st_mode) + QStringLiteral(" stands where the file should be");
        ::close(fd);
        fd = -1;
        return answer(FileRead::Unreadable, QStringLiteral("Unable to read %1: %2").arg(shown, reason), err);
    }
    // A plain file: reads from here on may wait for the disk as usual.
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (size)
        *size = opened.st_size;
    return FileRead::Read;
}

FileRead OpenToRead(const QString &path, int &fd, QString *error, qint64 *size)
{
    fd = -1;
    if (!InProgramFolder(path))
        return OpenPlainFile(path, fd, error, size);
    NoteRead(path);
    auto answer = [&](FileRead result, const QString &reason) {
        if (error)
            *error = reason;
        return result;
    };
    QString name, why;
    const OwnFolder folder = OwnFolder::openParent(path, false, name, &why);
    if (!folder.isOpen()) {
        const int code = errno;
        if (code == ENOENT)
            return answer(FileRead::Missing, QStringLiteral("%1 is missing").arg(ShownName(path)));
        // The first name on the way that is a link is the one to name.
        if (const QString link = code == ELOOP ? LinkOnTheWay(path) : QString(); !link.isEmpty())
            why = LinkNotRead(link, true);
        return answer(FileRead::Unreadable, why);
    }
    // A link at the file's name is opened not at all (O_NOFOLLOW), and named.
    return OpenPlainFile(path, fd, error, size, folder.handle(), name);
}

FileRead ReadOpened(int fd, qint64 size, const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    auto answer = [&](FileRead result, const QString &reason) {
        if (error)
            *error = reason;
        return result;
    };
    const auto tooLarge = [&] {
        ::close(fd);
        bytes.clear();
        return answer(FileRead::TooLarge, QStringLiteral("%1 is larger than %2 bytes, far larger than any file "
                                                         "Velmiro writes; it was not read")
                                              .arg(ShownName(path))
                                              .arg(maxBytes));
    };
    if (size > maxBytes)
        return tooLarge();
    // The size the file was opened with, and one byte more: that byte shows whether it grew
    // meanwhile, and only then (or for a file that tells no size, as under /proc) is the rest
    // read, still bounded. Read straight from the descriptor: the size is known already, and a
    // buffered file would ask the system for it again.
    qint64 wanted = std::min(size, maxBytes) + 1;
    // Room for exactly that: a resize from nothing would round it up to the next power of two,
    // and what is read is often kept (a font, a picture waiting to be drawn).
    bytes = QByteArray(wanted, Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == wanted) {
            if (wanted > maxBytes)
                break;
            wanted = std::min(wanted + 64 * 1024, maxBytes + 1);
            bytes.resize(wanted);
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(wanted - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            bytes.clear();
            return answer(FileRead::Unreadable, QStringLiteral("Unable to read %1: %2")
                                                    .arg(ShownName(path), QString::fromLocal8Bit(std::strerror(err))));
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return tooLarge();
    ::close(fd);
    bytes.resize(got);
    return FileRead::Read;
}

}  // namespace detail

FileRead ReadWholeFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    bytes.clear();
    int fd = -1;
    qint64 size = 0;
    const FileRead opened = detail::OpenToRead(path, fd, error, &size);
    return opened == FileRead::Read ? detail::ReadOpened(fd, size, path, maxBytes, bytes, error) : opened;
}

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

// A file opened for reading, closed however the comparison ends.
struct OpenFile {
    int fd;
    explicit OpenFile(const QString &path) : fd(OpenFileForReading(path)) {}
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

bool FilesHoldTheSameBytes(const QString &a, const QString &b, qint64 size)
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

int OpenFileForReading(const QString &path, QString *error)
{
    int fd = -1;
    return detail::OpenToRead(path, fd, error) == FileRead::Read ? fd : -1;
}

FileRead ReadWholeFileIn(int folder, const QString &name, const QString &path, qint64 maxBytes, QByteArray &bytes,
                         QString *error)
{
    bytes.clear();
    int fd = -1;
    qint64 size = 0;
    const FileRead opened = detail::OpenPlainFile(path, fd, error, &size, folder, name);
    return opened == FileRead::Read ? detail::ReadOpened(fd, size, path, maxBytes, bytes, error) : opened;
}

bool ReadTextLines(const QString &path, QStringList &lines)
{
    QByteArray bytes;
    if (ReadWholeFile(path, kMaxDataFileBytes, bytes) != FileRead::Read)
        return false;
    lines = DecodeTextLines(bytes);
    return true;
}

QString NotAPlainFile(const QString &path)
{
    struct stat there {};
    if (InProgramFolder(path)) {
        // What a link there leads to is never looked at: the link is what stands there. Only its
        // own text is read, which tells a link that names itself.
        if (!StatusAt(path, there))
            return errno == ELOOP ? QStringLiteral("a link") : QString();
        if (S_ISREG(there.st_mode))
            return QString();
        if (!S_ISLNK(there.st_mode))
            return NotAPlainFileKind(there.st_mode);
        // Read from the folder that holds it, as every look there is.
        QString name;
        const OwnFolder folder = OwnFolder::openParent(path, false, name);
        char target[4096];
        const ssize_t n = folder.isOpen()
                              ? ::readlinkat(folder.handle(), NameBytes(name).constData(), target, sizeof target - 1)
                              : -1;
        const QString to = n < 0 ? QString() : NameText(target, n);
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        const bool itself =
            !to.isEmpty() &&
            QDir::cleanPath(QDir::isAbsolutePath(to) ? to : QFileInfo(clean).absolutePath() + QLatin1Char('/') + to) ==
                clean;
        return itself ? QStringLiteral("a loop of links") : QStringLiteral("a link");
    }
    const QByteArray native = NameBytes(path);  // a path of the user's, outside the program folder
    if (::lstat(native.constData(), &there) != 0 || S_ISREG(there.st_mode))
        return QString();
    if (S_ISLNK(there.st_mode)) {
        struct stat target {};
        if (::stat(native.constData(), &target) == 0)  // the user's own link, followed
            return S_ISREG(target.st_mode) ? QString() : NotAPlainFileKind(target.st_mode);
        return errno == ELOOP ? QStringLiteral("a loop of links") : QStringLiteral("a link that leads nowhere");
    }
    return NotAPlainFileKind(there.st_mode);
}

bool IsReadOnlyFile(const QString &path)
{
    struct stat there {};
    // Outside the program folder, the user's file, as the system reaches it.
    const bool found = InProgramFolder(path) ? StatusAt(path, there) : ::stat(NameBytes(path).constData(), &there) == 0;
    return found && S_ISREG(there.st_mode) && (there.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

QString NotAPlainFileKind(unsigned mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("something other than a file");
}

bool SaysDiskIsFull(const QString &failure)
{
    for (const int code : {ENOSPC, EDQUOT, EFBIG})
        if (failure.contains(QString::fromLocal8Bit(std::strerror(code))))
            return true;
    return false;
}

FileStamp StampOnDisk(const QString &path, bool plainFileOnly)
{
    FileStamp stamp;
    struct stat there {};
    // Below the program folder a link is stamped as itself: what it leads to is not looked at.
    const bool found = InProgramFolder(path) ? StatusAt(path, there) : ::stat(NameBytes(path).constData(), &there) == 0;
    if (!found || (plainFileOnly && !S_ISREG(there.st_mode)))
        return stamp;
    constexpr qint64 kNs = 1000000000;
    stamp.exists = true;
    stamp.device = qint64(there.st_dev);
    stamp.inode = qint64(there.st_ino);
    stamp.size = qint64(there.st_size);
    stamp.modifiedNs = qint64(there.st_mtim.tv_sec) * kNs + there.st_mtim.tv_nsec;
    stamp.changedNs = qint64(there.st_ctim.tv_sec) * kNs + there.st_ctim.tv_nsec;
    return stamp;
}

}  // namespace base
