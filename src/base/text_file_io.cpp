#include "base/text_file_io.h"

#include "base/folder_entries.h"
#include "base/folder_sync.h"
#include "base/own_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace base {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0xFFFD marks the five unused bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

QString DecodeLine(const char *data, qsizetype size)
{
    // Most lines are empty or plain ASCII, which reads the same in every encoding here: those
    // skip the decoder, whose set-up costs more than such a line's copy.
    if (size == 0)
        return QString();
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i)
        high |= static_cast<unsigned char>(data[i]);
    if (high < 0x80)
        return QString::fromLatin1(data, size);
    // The file's own byte-order mark is passed over before the lines are cut; one that starts a
    // later line is that line's text, kept so that a line written out reads back the same.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(data, size));
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(QByteArray(data, size));
}

}  // namespace

QString DecodeWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return out;
}

QStringList DecodeTextLines(const QByteArray &bytes)
{
    QStringList lines;
    const char *data = bytes.constData();
    qsizetype size = bytes.size();
    if (size >= 3 && bytes.startsWith("\xEF\xBB\xBF")) {
        data += 3;
        size -= 3;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\n' && data[i] != '\r')
            continue;
        lines.append(DecodeLine(data + start, i - start));
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(DecodeLine(data + start, size - start));
    return lines;
}

bool ReadTextLines(const QString &path, QStringList &lines)
{
    QByteArray bytes;
    if (ReadWholeFile(path, kMaxDataFileBytes, bytes) != FileRead::Read)
        return false;
    lines = DecodeTextLines(bytes);
    return true;
}

QByteArray EncodeTextLines(const QStringList &lines)
{
    QByteArray out;
    // A first line that starts with a byte-order mark would lose it to the reader, which passes
    // the file's first one over: the file is given one of its own.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        out.append("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        out.append(line.toUtf8());
        out.append("\r\n");
    }
    return out;
}

QString NotAPlainFile(const QString &path)
{
    struct stat there {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &there) != 0 || S_ISREG(there.st_mode))
        return QString();
    if (S_ISLNK(there.st_mode)) {
        struct stat target {};
        if (::stat(native.constData(), &target) == 0)
            return S_ISREG(target.st_mode) ? QString() : NotAPlainFileKind(target.st_mode);
        return errno == ELOOP ? QStringLiteral("a loop of links") : QStringLiteral("a link that leads nowhere");
    }
    return NotAPlainFileKind(there.st_mode);
}

bool IsReadOnlyFile(const QString &path)
{
    struct stat there {};
    return ::stat(QFile::encodeName(path).constData(), &there) == 0 && S_ISREG(there.st_mode) &&
           (there.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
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

namespace {

// Opens an existing plain file for reading, never waiting: a named pipe, a folder or a device
// in a file's place is refused before anything is read from it (a pipe would otherwise hold the
// program until someone writes to it). The answer is Read with the descriptor in fd, or why
// not, with the reason (naming the file) in error.
// With a folder (not AT_FDCWD), name is opened from it and a link there is not followed.
FileRead openPlainFile(const QString &path, int &fd, QString *error, qint64 *size = nullptr, int folder = AT_FDCWD,
                       const QString &name = QString())
{
    auto answer = [&](FileRead result, const QString &reason) {
        if (error)
            *error = reason;
        return result;
    };
    const bool beneath = folder != AT_FDCWD;
    const QByteArray native = QFile::encodeName(beneath ? name : path);
    fd =
        ::openat(folder, native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (beneath ? O_NOFOLLOW : 0));
    if (fd < 0) {
        const int err = errno;
        struct stat there {};
        if ((err == ENOENT || err == ENOTDIR) &&
            ::fstatat(folder, native.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
            return answer(FileRead::Missing, QStringLiteral("%1 is missing").arg(path));
        if (beneath)
            return answer(
                FileRead::Unreadable,
                QStringLiteral("Unable to read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err))));
        const QString odd = NotAPlainFile(path);
        return answer(FileRead::Unreadable,
                      QStringLiteral("Unable to read %1: %2")
                          .arg(path, odd.isEmpty() ? QString::fromLocal8Bit(std::strerror(err))
                                                   : odd + QStringLiteral(" stands where the file should be")));
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const int err = errno;
        const QString reason =
            S_ISREG(opened.st_mode) || opened.st_mode == 0
                ? QString::fromLocal8Bit(std::strerror(err))
                : NotAPlainFileKind(opened.st_mode) + QStringLiteral(" stands where the file should be");
        ::close(fd);
        fd = -1;
        return answer(FileRead::Unreadable, QStringLiteral("Unable to read %1: %2").arg(path, reason));
    }
    // A plain file: reads from here on may wait for the disk as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = opened.st_size;
    return FileRead::Read;
}

}  // namespace

namespace {

FileRead readWhole(const QString &path, int folder, const QString &name, qint64 maxBytes, QByteArray &bytes,
                   QString *error)
{
    bytes.clear();
    auto answer = [&](FileRead result, const QString &reason) {
        if (error)
            *error = reason;
        return result;
    };
    int fd = -1;
    qint64 size = 0;
    const FileRead opened = openPlainFile(path, fd, error, &size, folder, name);
    if (opened != FileRead::Read)
        return opened;
    const auto tooLarge = [&] {
        ::close(fd);
        bytes.clear();
        return answer(FileRead::TooLarge, QStringLiteral("%1 is larger than %2 bytes, far larger than any file "
                                                         "Velmiro writes; it was not read")
                                              .arg(path)
                                              .arg(maxBytes));
    };
    if (size > maxBytes)
        return tooLarge();
    // The size the file was opened with, and one byte more: that byte shows whether it grew
    // meanwhile, and only then (or for a file that tells no size, as under /proc) is the rest
    // read, still bounded. Read straight from the descriptor: the size is known already, and a
    // buffered file would ask the system for it again.
    qint64 wanted = std::min(size, maxBytes) + 1;
    bytes.resize(wanted);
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
            return answer(
                FileRead::Unreadable,
                QStringLiteral("Unable to read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err))));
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

}  // namespace

bool SaysDiskIsFull(const QString &failure)
{
    for (const int code : {ENOSPC, EDQUOT, EFBIG})
        if (failure.contains(QString::fromLocal8Bit(std::strerror(code))))
            return true;
    return false;
}

FileRead ReadWholeFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    return readWhole(path, AT_FDCWD, QString(), maxBytes, bytes, error);
}

FileRead ReadWholeFileIn(int folder, const QString &name, const QString &path, qint64 maxBytes, QByteArray &bytes,
                         QString *error)
{
    return readWhole(path, folder, name, maxBytes, bytes, error);
}

TextLineReader::TextLineReader(qsizetype maxLineChars, qsizetype chunkBytes)
    : maxLineChars_(std::max<qsizetype>(maxLineChars, 1)), chunkBytes_(std::max<qsizetype>(chunkBytes, 1)),
      // Enough of a line's bytes for its first maxLineChars characters in either encoding: a
      // UTF-16 character takes at most three bytes of UTF-8 (a pair four), a Windows-1252 one
      // takes one, and a character cut at the end of the bytes kept is dropped.
      keepBytes_(3 * maxLineChars_ + 4)
{}

TextLineReader::~TextLineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileRead TextLineReader::open(const QString &path, QString *error)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_ = path;
    error_.clear();
    chunk_.clear();
    at_ = 0;
    ended_ = skipLineFeed_ = false;
    bytesRead_ = 0;
    line_.clear();
    lineBytes_ = 0;
    ascii_ = true;
    bad_ = false;
    need_ = 0;
    const FileRead opened = openPlainFile(path, fd_, error);
    if (opened != FileRead::Read) {
        ended_ = true;
        return opened;
    }
    // The file's own byte-order mark is passed over, as DecodeTextLines passes it over.
    while (chunk_.size() < 3 && fill()) {}
    if (chunk_.startsWith("\xEF\xBB\xBF"))
        at_ = 3;
    if (!error_.isEmpty()) {
        if (error)
            *error = error_;
        return FileRead::Unreadable;
    }
    return FileRead::Read;
}

bool TextLineReader::fill()
{
    if (ended_)
        return false;
    chunk_.remove(0, at_);
    at_ = 0;
    const qsizetype kept = chunk_.size();
    chunk_.resize(kept + chunkBytes_);
    for (;;) {
        const ssize_t n = ::read(fd_, chunk_.data() + kept, size_t(chunkBytes_));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0)
                error_ =
                    QStringLiteral("Unable to read %1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
            chunk_.resize(kept);
            ended_ = true;
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        chunk_.resize(kept + n);
        bytesRead_ += n;
        return true;
    }
}

bool TextLineReader::next(QString &line)
{
    while (error_.isEmpty()) {
        if (at_ == chunk_.size() && !fill()) {
            // A last line without a line end is a line; the end of the file makes none.
            if (!error_.isEmpty() || lineBytes_ == 0)
                return false;
            line = finishLine();
            return true;
        }
        const char *data = chunk_.constData();
        const qsizetype size = chunk_.size();
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (data[at_] == '\n') {
                ++at_;
                continue;
            }
        }
        qsizetype end = at_;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (end < size && lineBytes_ == 0) {
            // The whole line lies in the chunk: decoded straight from it.
            line = DecodeLine(data + at_, end - at_).left(maxLineChars_);
            skipLineFeed_ = data[end] == '\r';
            at_ = end + 1;
            return true;
        }
        // A line that goes on into the next chunk: its first bytes are kept; every byte is followed as UTF-8, since one that is
        // not makes the whole line Windows-1252.
        line_.append(data + at_, std::min(end - at_, std::max<qsizetype>(keepBytes_ - line_.size(), 0)));
        lineBytes_ += end - at_;
        for (qsizetype i = at_; i < end; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            if (b < 0x80 && need_ == 0)
                continue;
            ascii_ = false;
            if (bad_)
                break;
            if (need_ == 0) {
                // The lead bytes of the shortest forms of the characters up to U+10FFFF, without
                // the surrogates.
                if (b >= 0xC2 && b <= 0xDF) {
                    need_ = 1;
                } else if (b >= 0xE0 && b <= 0xEF) {
                    need_ = 2;
                    low_ = b == 0xE0 ? 0xA0 : 0x80;
                    high_ = b == 0xED ? 0x9F : 0xBF;
                } else if (b >= 0xF0 && b <= 0xF4) {
                    need_ = 3;
                    low_ = b == 0xF0 ? 0x90 : 0x80;
                    high_ = b == 0xF4 ? 0x8F : 0xBF;
                } else {
                    bad_ = true;
                }
            } else if (b < low_ || b > high_) {
                bad_ = true;
            } else {
                --need_;
                low_ = 0x80;
                high_ = 0xBF;
            }
        }
        at_ = end;
        if (end == size)
            continue;
        skipLineFeed_ = data[end] == '\r';
        ++at_;
        line = finishLine();
        return true;
    }
    return false;
}

QString TextLineReader::finishLine()
{
    QString text;
    if (lineBytes_ <= line_.size()) {
        text = DecodeLine(line_.constData(), line_.size());
    } else if (ascii_ || (!bad_ && need_ == 0)) {
        // UTF-8 throughout: the bytes kept end before a character they hold only part of.
        qsizetype size = line_.size(), lead = size - 1;
        while (lead > 0 && (static_cast<unsigned char>(line_[lead]) & 0xC0) == 0x80)
            --lead;
        const auto b = static_cast<unsigned char>(line_[lead]);
        if (lead + (b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2) > size)
            size = lead;
        text = DecodeLine(line_.constData(), size);
    } else {
        text = DecodeWindows1252(line_);
    }
    line_.clear();
    lineBytes_ = 0;
    ascii_ = true;
    bad_ = false;
    need_ = 0;
    low_ = 0x80;
    high_ = 0xBF;
    return text.left(maxLineChars_);
}

namespace {

// One file of an atomic write between its two halves: the bytes are in a temporary file next to
// the real one (written and their size checked) and wait for the sync that puts them on the
// disk before the rename that makes them the file. The folder that holds them is held open, so
// the rename happens in the folder that was checked, whatever is renamed on the way meanwhile.
struct PendingWrite {
    QString path;     // the file's path, for the words of a failure
    int folder = -1;  // the folder that holds it
    int fd = -1;      // the temporary file, while it is open
    QByteArray name, temporary;
    bool keepTemporary = false;  // renamed into place, or left for the next start to finish

    PendingWrite() = default;
    PendingWrite(const PendingWrite &) = delete;
    PendingWrite &operator=(const PendingWrite &) = delete;
    ~PendingWrite()
    {
        if (fd >= 0)
            ::close(fd);
        if (folder >= 0) {
            if (!temporary.isEmpty() && !keepTemporary)
                ::unlinkat(folder, temporary.constData(), 0);
            ::close(folder);
        }
    }
};

bool failWrite(const QString &path, const QString &reason, QString *error)
{
    if (error)
        *error = QStringLiteral("Unable to write to %1: %2").arg(path, reason);
    return false;
}

QString lastSystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Opens the folder that holds path for a write there, into pending: below the program folder
// (own) walked down from it, a link on the way refused with words naming it; elsewhere (a folder
// the user or the desktop keeps) as the system opens it.
bool openFolderFor(const QString &path, bool own, PendingWrite &pending, QString *error)
{
    pending.path = path;
    if (own) {
        QString name, why;
        const OwnFolder folder = OwnFolder::openParent(path, false, name, &why);
        if (!folder.isOpen())
            return failWrite(path, why, error);
        pending.name = QFile::encodeName(name);
        pending.folder = ::fcntl(folder.handle(), F_DUPFD_CLOEXEC, 0);
    } else {
        const QFileInfo where(path);
        pending.name = QFile::encodeName(where.fileName());
        pending.folder =
            ::open(QFile::encodeName(where.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return pending.folder >= 0 || failWrite(path, lastSystemError(), error);
}

// The first half, in the folder pending holds: the old file's checks and the bytes in a
// temporary file, not yet synced. own: the folder is the program's, where a link at the name is
// none of the user's files and is replaced as a link, unread.
bool fillTemporary(PendingWrite &pending, const QByteArray &bytes, bool own, QString *error)
{
    const QString &path = pending.path;
    mode_t mode = newFileMode();
    // Whatever is at the name (a file, a folder, a link) is replaced only when it could have been
    // read: no reader took in a file it cannot open, or one larger than any the program reads.
    // A named pipe or a folder in the file's place is refused before it is opened.
    struct stat there {};
    const bool present = ::fstatat(pending.folder, pending.name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    const bool link = present && S_ISLNK(there.st_mode);
    if (present && !(link && own)) {
        int fd = -1;
        qint64 size = 0;
        QString unread;
        // Elsewhere a link is the user's own: what it leads to is the file replaced.
        const bool readable = (link ? openPlainFile(path, fd, &unread, &size)
                                    : openPlainFile(path, fd, &unread, &size, pending.folder,
                                                    QFile::decodeName(pending.name))) == FileRead::Read;
        struct stat opened {};
        const bool known = readable && ::fstat(fd, &opened) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!readable || size > kMaxDataFileBytes) {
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
            mode = opened.st_mode & 07777;
        }
    }
    // The temporary file carries a mark of the program's own ("DIARY.TXT.vltmp-WXsGap"), so
    // that the clean-up after a kill can never take a user's file ("DIARY.TXT.backup") for one.
    pending.fd = CreateTemporaryFile(pending.folder, QFile::decodeName(pending.name), pending.temporary);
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
            return failWrite(path, n < 0 ? lastSystemError() : QString::fromLocal8Bit(std::strerror(ENOSPC)), error);
        done += n;
    }
    struct stat written {};
    if (::fstat(pending.fd, &written) != 0 || written.st_size != bytes.size())
        return failWrite(path, QStringLiteral("only part of the file could be written"), error);
    return true;
}

bool prepareWrite(const QString &path, const QByteArray &bytes, PendingWrite &pending, QString *error)
{
    const bool own = InProgramFolder(path);
    return openFolderFor(path, own, pending, error) && fillTemporary(pending, bytes, own, error);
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

// The second half, once the bytes are on the disk: renameat(2) replaces the old file (or a link
// in its place, itself) in one step.
bool commitWrite(PendingWrite &pending, QString *error)
{
    const int fd = std::exchange(pending.fd, -1);
    if (::close(fd) != 0)
        return failWrite(pending.path, lastSystemError(), error);
    if (::renameat(pending.folder, pending.temporary.constData(), pending.folder, pending.name.constData()) != 0)
        return failWrite(pending.path, lastSystemError(), error);
    pending.keepTemporary = true;
    noteReplaced(pending.path);
    return true;
}

// A whole write of one prepared file: synced, then renamed into place.
bool syncAndCommit(PendingWrite &pending, QString *error)
{
    if (::fsync(pending.fd) != 0)
        return failWrite(pending.path, lastSystemError(), error);
    return commitWrite(pending, error);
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

FileStamp StampOnDisk(const QString &path, bool plainFileOnly)
{
    FileStamp stamp;
    struct stat there {};
    if (::stat(QFile::encodeName(path).constData(), &there) != 0 || (plainFileOnly && !S_ISREG(there.st_mode)))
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

bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    PendingWrite pending;
    return prepareWrite(path, bytes, pending, error) && syncAndCommit(pending, error);
}

bool ReplaceFileIn(int folder, const QString &name, const QString &path, const QByteArray &bytes, QString *error)
{
    PendingWrite pending;
    pending.path = path;
    pending.name = QFile::encodeName(name);
    pending.folder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (pending.folder < 0)
        return failWrite(path, lastSystemError(), error);
    return fillTemporary(pending, bytes, true, error) && syncAndCommit(pending, error);
}

namespace {

// A multi-file write's commit record: the temporary files that are to become their files,
// written and put on the disk after all their bytes and before the first rename. Once it is
// there the write is as good as done: a start that finds it (the program was killed among
// the renames) finishes the renames, so the files are never left part old, part new.
constexpr char kCommitPrefix[] = ".velmiro-commit-";
constexpr char kCommitHeader[] = "Velmiro: these files are being replaced together";

QString commitFolder(const std::vector<PendingWrite> &pending)
{
    QString common = QFileInfo(pending.front().path).absolutePath();
    for (const PendingWrite &p : pending) {
        const QString folder = QFileInfo(p.path).absolutePath();
        while (folder != common && !folder.startsWith(common + QLatin1Char('/')) && common != QLatin1String("/"))
            common = QFileInfo(common).absolutePath();
    }
    return common;
}

// The folder at relative ('/'-separated, possibly empty) beneath the open folder top, reached
// through real folders only: a link anywhere on the way, or a name that leads up or nowhere
// ("..", ".", an empty one), gives -1. The caller closes what it gets.
int openFolderBeneath(int top, const QByteArray &relative)
{
    int here = ::fcntl(top, F_DUPFD_CLOEXEC, 0);
    for (const QByteArray &name : relative.split('/')) {
        if (here < 0 || relative.isEmpty())
            break;
        if (name.isEmpty() || name == "." || name == "..") {
            ::close(here);
            return -1;
        }
        const int next = ::openat(here, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(here);
        here = next;
    }
    return here;
}

// A temporary file named in a commit record, split into the folder that holds it (relative to
// the record's folder, empty for that folder itself), its own name and the name of the file it
// replaces: named as the atomic writes name theirs, beneath the record's folder. False for any
// other name (an absolute path, "..", an empty part).
bool committedName(const QString &relative, QByteArray &folder, QByteArray &temporary, QByteArray &target)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.") + QLatin1String(kInterruptedWriteMark) +
                                            QStringLiteral("[A-Za-z0-9]{6}$"));
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        return false;
    const qsizetype cut = relative.lastIndexOf(QLatin1Char('/'));
    const QString name = relative.mid(cut + 1);
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return false;
    folder = cut < 0 ? QByteArray() : QFile::encodeName(relative.left(cut));
    for (const QByteArray &part : folder.split('/'))
        if (!folder.isEmpty() && (part.isEmpty() || part == "." || part == ".."))
            return false;
    temporary = QFile::encodeName(name);
    target = QFile::encodeName(m.captured(1));
    return true;
}

// Reads the small plain file name in the open folder, never through a link.
bool readRecordAt(int folder, const char *name, QByteArray &bytes)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxSettingsFileBytes;
    if (ok) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (ok && got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            got += ok ? n : 0;
        }
    }
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Finishes the renames the commit record `name` in the open folder names and removes the
// record; answers the files put in place (under folderPath, the folder's path). Every step goes
// through the record's folder and the real folders beneath it, by single names, so no link is
// followed: a name that leads through one is left as it is, with its temporary file.
QStringList finishCommit(int folder, const QByteArray &folderPath, const char *name)
{
    QStringList finished;
    QByteArray bytes;
    if (readRecordAt(folder, name, bytes)) {
        const QStringList lines = DecodeTextLines(bytes);
        // Only a whole record, header to end mark, is acted on.
        if (lines.size() >= 2 && lines.front() == QLatin1String(kCommitHeader) &&
            lines.back() == QLatin1String("end")) {
            std::map<QByteArray, int> renamedIn;  // by relative folder, kept open for their sync
            for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
                QByteArray sub, temporary, target;
                if (!committedName(lines.at(i), sub, temporary, target))
                    continue;
                auto open = renamedIn.find(sub);
                const int at = open != renamedIn.end() ? open->second : openFolderBeneath(folder, sub);
                struct stat there {};
                const bool plain = at >= 0 && ::fstatat(at, temporary.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                                   S_ISREG(there.st_mode);  // else renamed before the program stopped
                if (plain && ::renameat(at, temporary.constData(), at, target.constData()) == 0)
                    finished << QFile::decodeName(folderPath + '/' + (sub.isEmpty() ? sub : sub + '/') + target);
                if (open == renamedIn.end() && at >= 0) {
                    if (plain)
                        renamedIn.emplace(sub, at);
                    else
                        ::close(at);
                }
            }
            // The files' bytes were on the disk before the record was written: only the new names
            // are left to put there.
            for (const auto &renamed : renamedIn) {
                ::fsync(renamed.second);
                ::close(renamed.second);
            }
        }
    }
    ::unlinkat(folder, name, 0);
    return finished;
}

}  // namespace

namespace {

// Puts the new names of the written files on the disk, once for each folder they are in.
void syncFoldersOf(const std::vector<PendingWrite> &pending, const std::vector<std::size_t> &written)
{
    std::set<QString> synced;
    for (const std::size_t i : written)
        if (synced.insert(QFileInfo(pending[i].path).absolutePath()).second)
            ::fsync(pending[i].folder);
}

}  // namespace

bool ReplaceFilesTogether(const std::vector<std::pair<QString, QByteArray>> &files, QString *error)
{
    std::vector<PendingWrite> pending(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!prepareWrite(files[i].first, files[i].second, pending[i], error))
            return false;  // the temporary files written so far go with `pending`
    if (pending.empty())
        return true;
    // The files synced side by side, which the file system puts into few journal commits where
    // one after the other each waits for its own; each rename below still comes after its bytes
    // are on the disk.
    std::vector<int> handles;
    handles.reserve(pending.size());
    for (const PendingWrite &p : pending)
        handles.push_back(p.fd);
    const std::vector<int> synced = SyncOpenFiles(handles);
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (synced[i] != 0)
            return failWrite(pending[i].path, QString::fromLocal8Bit(std::strerror(synced[i])), error);
    if (pending.size() == 1)
        return commitWrite(pending.front(), error);

    // The commit point: the record of the renames to come, on the disk.
    const QString folder = commitFolder(pending);
    QStringList lines{QLatin1String(kCommitHeader)};
    for (const PendingWrite &p : pending)
        lines << QDir(folder).relativeFilePath(QFileInfo(p.path).absolutePath() + QLatin1Char('/') +
                                               QFile::decodeName(p.temporary));
    lines << QStringLiteral("end");
    const QString recordPath = folder + QLatin1Char('/') + QLatin1String(kCommitPrefix) +
                               QFile::decodeName(pending.front().temporary.right(6)) + QStringLiteral(".txt");
    PendingWrite record;
    if (!prepareWrite(recordPath, EncodeTextLines(lines), record, error) || !syncAndCommit(record, error))
        return false;
    if (::fsync(record.folder) != 0) {
        const QString reason = lastSystemError();
        ::unlinkat(record.folder, record.name.constData(), 0);
        return failWrite(recordPath, reason, error);
    }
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
    syncFoldersOf(pending, renamed);
    ::unlinkat(record.folder, record.name.constData(), 0);
    return true;
}

std::vector<QString> ReplaceEachFile(const std::vector<std::pair<QString, QByteArray>> &files)
{
    std::vector<QString> errors(files.size());
    std::vector<PendingWrite> pending(files.size());
    std::vector<std::size_t> prepared;
    std::vector<int> handles;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (prepareWrite(files[i].first, files[i].second, pending[i], &errors[i])) {
            prepared.push_back(i);
            handles.push_back(pending[i].fd);
        }
    // One pass over the bytes of all of them; each rename still comes after its own bytes are
    // on the disk, and a file whose sync failed keeps its old contents.
    const std::vector<int> synced = SyncOpenFiles(handles);
    std::vector<std::size_t> written;
    for (std::size_t k = 0; k < prepared.size(); ++k) {
        PendingWrite &p = pending[prepared[k]];
        QString &error = errors[prepared[k]];
        if (synced[k] != 0)
            failWrite(p.path, QString::fromLocal8Bit(std::strerror(synced[k])), &error);
        else if (commitWrite(p, &error))
            written.push_back(prepared[k]);
    }
    // Then the new names, once for each folder.
    syncFoldersOf(pending, written);
    return errors;
}

QStringList RemoveInterruptedWrites(const QString &folder)
{
    static const QRegularExpression leftover(QStringLiteral("^.+\\.(txt|ini|lyr|rtf|jpg|bmp|desktop)\\.") +
                                                 QLatin1String(kInterruptedWriteMark) +
                                                 QStringLiteral("[A-Za-z0-9]{6}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commitRecord(QStringLiteral("^") +
                                                     QRegularExpression::escape(QLatin1String(kCommitPrefix)) +
                                                     QStringLiteral("[^/]{6}\\.txt$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QByteArray top =
        QFile::encodeName(folder.endsWith(QLatin1Char('/')) && folder.size() > 1 ? folder.chopped(1) : folder);
    const int topFd = ::open(top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (topFd < 0)
        return {};
    // One walk of the tree by the names alone: a start runs this over the whole program folder,
    // and nearly every name lacks both marks, so only the few that have one are looked at further.
    // Each folder is opened from its parent by its own name, never through a link: the walk, and
    // every change below, stays inside the folder. Found: by folder (relative), the names.
    std::map<QByteArray, std::vector<QByteArray>> records, candidates;
    std::vector<QByteArray> folders{QByteArray()};
    while (!folders.empty()) {
        const QByteArray here = std::move(folders.back());
        folders.pop_back();
        const int fd = openFolderBeneath(topFd, here);
        if (fd < 0)
            continue;
        ForEachEntryAt(fd, [&](const char *raw, unsigned char kind) {
            // Links are not followed: the walk stays inside the folder.
            if (kind == DT_DIR) {
                folders.push_back(here.isEmpty() ? QByteArray(raw) : here + '/' + raw);
                return;
            }
            if (kind != DT_REG)
                return;
            // Both marks are plain ASCII: the raw name is searched before any text is made of it.
            const bool isRecord = ::strncasecmp(raw, kCommitPrefix, sizeof kCommitPrefix - 1) == 0;
            const bool hasMark = ::strcasestr(raw, kInterruptedWriteMark) != nullptr;
            if (!isRecord && !hasMark)
                return;
            const QString name = QFile::decodeName(raw);
            if (isRecord && commitRecord.match(name).hasMatch())
                records[here].push_back(raw);
            else if (hasMark && leftover.match(name).hasMatch())
                candidates[here].push_back(raw);
        });
        ::close(fd);
    }
    auto inFolder = [&top](const QByteArray &here, const QByteArray &name) {
        return QFile::decodeName(top + '/' + (here.isEmpty() ? name : here + '/' + name));
    };
    // A multi-file write that passed its commit point is finished first: its temporary files
    // are the new files, not leftovers (renamed, they are gone by the time the rest are removed).
    for (const auto &[here, names] : records) {
        const int fd = openFolderBeneath(topFd, here);
        if (fd < 0)
            continue;
        for (const QByteArray &name : names)
            finishCommit(fd, here.isEmpty() ? top : top + '/' + here, name.constData());
        ::close(fd);
    }
    QStringList removed;
    for (const auto &[here, names] : candidates) {
        const int fd = openFolderBeneath(topFd, here);
        if (fd < 0)
            continue;
        for (const QByteArray &name : names) {
            struct stat there {};
            if (::fstatat(fd, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(there.st_mode) &&
                ::unlinkat(fd, name.constData(), 0) == 0)
                removed.append(inFolder(here, name));
        }
        ::close(fd);
    }
    ::close(topFd);
    return removed;
}

}  // namespace base
