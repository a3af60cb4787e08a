// The steps of a seed that write: its mark, each copy under a passing name, stamped and then
// given its own name, the sync of the copies and their folders at the seed's end, and what the
// user is told of copies that failed. A test may cut the seed short before any of these steps.
#include "platform/seeding_internal.h"

#include "base/folder_sync.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace seeding {

namespace {

// Appended to a copy's own name while it is written.
const char kPassingSuffix[] = ".velmiro-seeding";

std::mutex stepHookLock;
std::function<bool(const QString &)> stepHook;

CopyFault writeFault(const QString &path, int error) { return {path, systemReason(error), error, {}}; }

// True when both files can be read and hold the same bytes.
bool sameBytes(const QString &a, const QString &b)
{
    QByteArray one, two;
    return base::ReadWholeFile(a, base::kMaxReplacedFileBytes, one) == base::FileRead::Read &&
           base::ReadWholeFile(b, base::kMaxReplacedFileBytes, two) == base::FileRead::Read && one == two;
}

// Gives the copy passing in folder its own name. Without replace, a file already there (one the
// program wrote meanwhile) stays and the copy goes: answers EEXIST then. 0 when named.
int nameCopy(const base::OwnFolder &folder, const QString &passing, const QString &name, bool replace)
{
    if (folder.rename(passing, folder, name, nullptr, !replace))
        return 0;
    const int error = errno;
    if (error == EEXIST)
        folder.removeFile(passing);
    return error;
}

}  // namespace

bool cutHere(const QString &what)
{
    std::function<bool(const QString &)> hook;
    {
        std::lock_guard<std::mutex> hold(stepHookLock);
        hook = stepHook;
    }
    return hook && !hook(what);
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error ? error : EIO)); }

bool writeMark(const QString &app, const char *mark, timespec &stamp, int &error)
{
    static const char text[] = "Velmiro is copying its factory files into this folder.\n";
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    stamp = {now.tv_sec - now.tv_sec % 2 - 2, 0};
    const timespec times[2] = {stamp, stamp};
    const base::OwnFolder folder = base::OwnFolder::open(app, false);
    const int fd = folder.isOpen() ? folder.createNew(QLatin1String(mark), 0644) : -1;
    bool ok = fd >= 0 && ::write(fd, text, sizeof text - 1) == ssize_t(sizeof text - 1) && ::futimens(fd, times) == 0 &&
              ::fsync(fd) == 0;
    if (!ok)
        error = errno ? errno : ENOSPC;
    if (fd >= 0)
        ::close(fd);
    if (ok && !folder.sync()) {
        error = errno;
        ok = false;
    }
    return ok;
}

// What stands at a name of the program folder, through the door: a link on the way is no way
// there, and a link at the name is itself.
bool exists(const QString &path)
{
    struct stat st {};
    return base::StatusAt(path, st);
}

bool isPlainFile(const QString &path, struct stat *st)
{
    struct stat own {};
    st = st ? st : &own;
    return base::StatusAt(path, *st) && S_ISREG(st->st_mode);
}

bool carriesStamp(const QString &path, const timespec &stamp)
{
    struct stat st {};
    return isPlainFile(path, &st) && st.st_mtim.tv_sec == stamp.tv_sec && st.st_mtim.tv_nsec == stamp.tv_nsec;
}

bool PieceMaker::bytesOf(const SeedFile &file, QByteArray &bytes, QString &reason)
{
    auto made = made_.find(file.from);
    if (made == made_.end()) {
        QByteArray whole;
        QString error;
        if (!pieces_.make || base::ReadWholeFile(QDir(factory_).filePath(file.from), base::kMaxDataFileBytes, whole,
                                                 &error) != base::FileRead::Read) {
            reason = error.isEmpty() ? systemReason(EIO) : error;
            return false;
        }
        made = made_.emplace(file.from, pieces_.make(file.from, whole)).first;
    }
    if (file.piece < 0 || std::size_t(file.piece) >= made->second.size()) {
        reason = systemReason(EINVAL);
        return false;
    }
    bytes = made->second[std::size_t(file.piece)];
    return true;
}

bool PieceMaker::holdsSeedBytes(const SeedFile &file, const QString &target)
{
    if (file.piece < 0)
        return sameBytes(QDir(factory_).filePath(file.from), target);
    QByteArray wanted, there;
    QString reason;
    return bytesOf(file, wanted, reason) &&
           base::ReadWholeFile(target, base::kMaxDataFileBytes, there) == base::FileRead::Read && there == wanted;
}

Result copyBatch(const QString &factory, const QString &app, const std::vector<SeedFile> &files, bool replace,
                 const timespec &stamp, PieceMaker &maker, Faults &failed)
{
    const QDir from(factory), to(app);
    // Each file's folder reached from the program folder without following a link; neighbours
    // mostly share theirs.
    QString folderRel, folderError;
    int folderErrno = 0;
    base::OwnFolder folder;
    for (const SeedFile &file : files) {
        const QString target = to.filePath(file.to), temporary = target + QLatin1String(kPassingSuffix);
        if (cutHere(temporary))
            return Result::Cut;
        const qsizetype cut = file.to.lastIndexOf(QLatin1Char('/'));
        const QString rel = cut < 0 ? QString() : file.to.left(cut), name = file.to.mid(cut + 1);
        const QString passing = name + QLatin1String(kPassingSuffix);
        if (!folder.isOpen() || rel != folderRel) {
            folderRel = rel;
            folder = base::OwnFolder::open(to.filePath(rel), false, &folderError);
            folderErrno = errno;
        }
        if (!folder.isOpen()) {
            failed.push_back({target, folderError, folderErrno, QString()});
            continue;
        }
        folder.removeFile(passing);  // left by a seed cut short
        if (!replace && folder.kind(name) != base::EntryKind::Missing)
            continue;
        QString reason;
        QByteArray piece;
        CopyFailure failure;
        if (file.piece >= 0 && !maker.bytesOf(file, piece, reason)) {
            failed.push_back({target, reason, EIO, from.filePath(file.from)});
            continue;
        }
        // Copied (or written) through the door, without a sync of its own: a seed copies a few
        // hundred files, and a sync per file, one after the other, cost most of a first start. The
        // seed syncs the whole copy at its end.
        if (file.piece >= 0 ? !folder.writeNewFile(passing, piece, &stamp, failure.error, reason)
                            : !folder.copyNewFile(from.filePath(file.from), passing, &stamp, failure.error,
                                                  failure.reading, reason)) {
            failed.push_back({target, reason, failure.error, failure.reading ? from.filePath(file.from) : QString()});
            continue;
        }
        if (cutHere(target))
            return Result::Cut;
        const int error = nameCopy(folder, passing, name, replace);
        if (error != 0 && error != EEXIST)
            failed.push_back(writeFault(target, error));
    }
    return failed.empty() ? Result::Done : Result::Failed;
}

void syncSeed(const std::vector<QString> &files, const std::set<QString> &folders, Faults &failed)
{
    std::vector<QString> plain;
    std::copy_if(files.begin(), files.end(), std::back_inserter(plain),
                 [](const QString &f) { return isPlainFile(f); });
    const std::vector<QString> list(folders.begin(), folders.end());
    for (const std::vector<QString> *part : {&std::as_const(plain), &list}) {
        const std::vector<int> synced = base::SyncFiles(*part);
        for (std::size_t i = 0; i < part->size(); ++i)
            if (synced[i] != 0 && synced[i] != ENOENT)
                failed.push_back(writeFault((*part)[i], synced[i]));
    }
}

bool makeFolders(const QString &app, const QStringList &folders, Faults &failed)
{
    for (const QString &folder : folders) {
        QString error;
        if (!base::MakeFolder(QDir(app).filePath(folder), &error)) {
            const int code = errno;
            failed.push_back({QDir(app).filePath(folder), error, code, QString()});
        }
    }
    return failed.empty();
}

QString copyFailedText(const Faults &failed, const QString &app)
{
    const bool damaged =
        std::any_of(failed.begin(), failed.end(), [](const CopyFault &f) { return !f.unreadSource.isEmpty(); });
    // One cause met by many copies (a link where a folder of them belongs) is said once, after them.
    QStringList reasons;
    for (const CopyFault &fault : failed)
        if (damaged != fault.unreadSource.isEmpty() && !reasons.contains(fault.reason))
            reasons << fault.reason;
    const bool oneReason = !damaged && reasons.size() == 1;
    QStringList copies, sources;
    qsizetype others = 0;
    for (const CopyFault &fault : failed) {
        if (damaged == fault.unreadSource.isEmpty())
            continue;
        if (copies.size() == 3) {
            ++others;
            continue;
        }
        const QString reason = QStringLiteral(" (%1)").arg(fault.reason);
        copies << QDir::toNativeSeparators(fault.path) + (damaged || oneReason ? QString() : reason);
        sources << QDir::toNativeSeparators(fault.unreadSource) + reason;
    }
    QString text = QStringLiteral("Could not copy %1%2 into the program folder\r%3\r\r")
                       .arg(copies.join(QStringLiteral(", ")),
                            others == 0 ? QString() : QStringLiteral(" and %1 more").arg(others),
                            QDir::toNativeSeparators(QDir::cleanPath(app)));
    if (oneReason)
        text += QStringLiteral("(%1)\r\r").arg(reasons.first());
    if (damaged)
        return text + QStringLiteral("The files installed with Velmiro are damaged: Velmiro cannot read\r%1\r\r"
                                     "Please reinstall Velmiro; its next start then finishes the copy.")
                          .arg(sources.join(QLatin1Char('\r')));
    const bool noRoom = std::any_of(failed.begin(), failed.end(),
                                    [](const CopyFault &f) { return f.error == ENOSPC || f.error == EDQUOT; });
    return text + QStringLiteral("The copy of Velmiro's files did not finish. ") +
           (noRoom ? QStringLiteral("Free some room on the disk: the next start of Velmiro finishes the copy.")
                   : QStringLiteral("The next start of Velmiro finishes the copy once this is mended."));
}

}  // namespace seeding

void setSeedStepHookForTesting(std::function<bool(const QString &)> hook)
{
    std::lock_guard<std::mutex> hold(seeding::stepHookLock);
    seeding::stepHook = std::move(hook);
}

}  // namespace platform
