#include "base/text_file_io.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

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
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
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
    for (const QString &line : lines) {
        out.append(line.toUtf8());
        out.append("\r\n");
    }
    return out;
}

FileRead ReadWholeFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    bytes.clear();
    auto answer = [&](FileRead result, const QString &reason) {
        if (error)
            *error = reason;
        return result;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        struct stat there {};
        if (::lstat(QFile::encodeName(path).constData(), &there) != 0 && (errno == ENOENT || errno == ENOTDIR))
            return answer(FileRead::Missing, QStringLiteral("%1 is missing").arg(path));
        return answer(FileRead::Unreadable, QStringLiteral("Unable to read %1: %2").arg(path, file.errorString()));
    }
    const auto tooLarge = [&] {
        return answer(FileRead::TooLarge, QStringLiteral("%1 is larger than %2 bytes, far larger than any file "
                                                         "Velmiro writes; it was not read")
                                              .arg(path)
                                              .arg(maxBytes));
    };
    if (file.size() > maxBytes)
        return tooLarge();
    // Asking for maxBytes at once would have the buffer allocated (and given back) at that size
    // for every small file: one byte more than the file's size shows whether it grew meanwhile,
    // and only then (or for a file that tells no size, as under /proc) is the rest read, still
    // bounded.
    const qint64 first = std::min(file.size(), maxBytes) + 1;
    bytes = file.read(first);
    if (bytes.size() == first) {
        constexpr qint64 kChunk = 64 * 1024;
        while (bytes.size() <= maxBytes) {
            const QByteArray more = file.read(std::min(kChunk, maxBytes + 1 - bytes.size()));
            if (more.isEmpty())
                break;
            bytes += more;
        }
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return tooLarge();
    }
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return answer(FileRead::Unreadable, QStringLiteral("Unable to read %1: %2").arg(path, file.errorString()));
    }
    return FileRead::Read;
}

namespace {

// One file of an atomic write between its two halves: the bytes are in a temporary file next to
// the real one (written, flushed and their size checked) and wait for the sync that puts them on
// the disk before the rename that makes them the file.
struct PendingWrite {
    QString path;
    std::unique_ptr<QTemporaryFile> file;
};

bool failWrite(const QString &path, const QString &reason, QString *error)
{
    if (error)
        *error = QStringLiteral("Unable to write to %1: %2").arg(path, reason);
    return false;
}

QString lastSystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The first half: the old file's checks and the bytes in a temporary file, not yet synced.
bool prepareWrite(const QString &path, const QByteArray &bytes, PendingWrite &pending, QString *error)
{
    // Whatever is at the path (a file, a folder, a link) is replaced only when it could have been
    // read: no reader took in a file it cannot open, or one larger than any the program reads.
    const QFileInfo there(path);
    if (there.exists() || there.isSymLink()) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly) || old.size() > kMaxDataFileBytes) {
            if (error)
                *error = QStringLiteral("Unable to write to %1: the file there cannot be read (%2), so it "
                                        "was left as it was")
                             .arg(path, old.isOpen() ? QStringLiteral("it is far too large") : old.errorString());
            return false;
        }
    }
    // The temporary file carries a mark of the program's own ("DIARY.TXT.vltmp-WXsGap"), so
    // that the clean-up after a kill can never take a user's file ("DIARY.TXT.backup") for one.
    auto file = std::make_unique<QTemporaryFile>(path + QStringLiteral(".") + QLatin1String(kInterruptedWriteMark) +
                                                 QStringLiteral("XXXXXX"));
    if (!file->open())
        return failWrite(path, file->errorString(), error);
    // A replaced file keeps its permissions; a new one gets what the user's umask allows.
    if (there.exists()) {
        file->setPermissions(there.permissions());
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file->handle(), 0666 & ~mask);
    }
    // Writes are buffered, and a buffered write that fails only when flushed (a full disk) must
    // not go unnoticed, so every step is checked before the temporary file replaces the real
    // one: the bytes written, the buffer flushed, the size they take, and (by the caller's sync)
    // the bytes on the disk.
    if (file->write(bytes) != bytes.size() || !file->flush() || file->error() != QFileDevice::NoError)
        return failWrite(path, file->errorString(), error);
    struct stat written {};
    if (::fstat(file->handle(), &written) != 0 || written.st_size != bytes.size())
        return failWrite(path, QStringLiteral("only part of the file could be written"), error);
    pending.path = path;
    pending.file = std::move(file);
    return true;
}

// The second half, once the bytes are on the disk: rename(2) replaces the old file in one step
// (QFile::rename would refuse an existing target).
bool commitWrite(PendingWrite &pending, QString *error)
{
    QTemporaryFile &file = *pending.file;
    const QByteArray temporary = QFile::encodeName(file.fileName());
    file.close();
    if (::rename(temporary.constData(), QFile::encodeName(pending.path).constData()) != 0)
        return failWrite(pending.path, lastSystemError(), error);
    file.setAutoRemove(false);
    return true;
}

}  // namespace

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    PendingWrite pending;
    if (!prepareWrite(path, bytes, pending, error))
        return false;
    if (::fsync(pending.file->handle()) != 0)
        return failWrite(path, lastSystemError(), error);
    return commitWrite(pending, error);
}

bool WriteFilesAtomically(const std::vector<std::pair<QString, QByteArray>> &files, QString *error)
{
    std::vector<PendingWrite> pending(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!prepareWrite(files[i].first, files[i].second, pending[i], error))
            return false;  // the temporary files written so far go with `pending`
    // One sync per file system instead of one per file: each rename below still comes after its
    // bytes are on the disk.
    std::set<dev_t> synced;
    for (PendingWrite &p : pending) {
        struct stat where {};
        if (::fstat(p.file->handle(), &where) != 0)
            return failWrite(p.path, lastSystemError(), error);
        if (synced.insert(where.st_dev).second && ::syncfs(p.file->handle()) != 0)
            return failWrite(p.path, lastSystemError(), error);
    }
    for (PendingWrite &p : pending)
        if (!commitWrite(p, error))
            return false;
    return true;
}

QStringList RemoveInterruptedWrites(const QString &folder)
{
    static const QRegularExpression leftover(QStringLiteral("^.+\\.(txt|ini|lyr|rtf|jpg|bmp|desktop)\\.") +
                                                 QLatin1String(kInterruptedWriteMark) +
                                                 QStringLiteral("[A-Za-z0-9]{6}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList removed;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    const QLatin1String mark(kInterruptedWriteMark);
    while (it.hasNext()) {
        const QString path = it.next();
        // Most names lack the mark: the pattern is matched only against those that have it.
        const QString name = it.fileName();
        if (name.contains(mark, Qt::CaseInsensitive) && leftover.match(name).hasMatch() && QFile::remove(path))
            removed.append(path);
    }
    return removed;
}

}  // namespace base
