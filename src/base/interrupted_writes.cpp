// The clean-up after a kill: the multi-file writes cut off after their commit record finished,
// the temporary files of the writes cut off before their rename removed. Every step walks the
// tree by single names from the folder it is given, never through a link.
#include "base/file_opening.h"
#include "base/folder_entries.h"
#include "base/text_file_io.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace base {

using detail::kCommitHeader;
using detail::kCommitPrefix;
using detail::OpenFolderBeneath;

namespace detail {

int OpenFolderBeneath(int top, const QByteArray &relative)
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

}  // namespace detail

namespace {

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
                const int at = open != renamedIn.end() ? open->second : OpenFolderBeneath(folder, sub);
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

QStringList RemoveInterruptedWrites(const QString &folder) { return FinishInterruptedWrites(folder).removed; }

InterruptedWrites FinishInterruptedWrites(const QString &folder)
{
    InterruptedWrites result;
    // The mark and its six letters end no name of the user's by chance: a leftover of any file the
    // program replaces (a download, a backup's copy) goes too.
    static const QRegularExpression leftover(QStringLiteral("^.+\\.") + QLatin1String(kInterruptedWriteMark) +
                                                 QStringLiteral("[A-Za-z0-9]{6}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commitRecord(QStringLiteral("^") +
                                                     QRegularExpression::escape(QLatin1String(kCommitPrefix)) +
                                                     QStringLiteral("[^/]{6}\\.txt$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QByteArray top =
        QFile::encodeName(folder.endsWith(QLatin1Char('/')) && folder.size() > 1 ? folder.chopped(1) : folder);
    const int topFd = ::open(top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // the folder given, the user's
    if (topFd < 0)
        return result;
    // One walk of the tree by the names alone: a start runs this over the whole program folder,
    // and nearly every name lacks both marks, so only the few that have one are looked at further.
    // Each folder is opened from its parent by its own name, never through a link: the walk, and
    // every change below, stays inside the folder. Found: by folder (relative), the names.
    std::map<QByteArray, std::vector<QByteArray>> records, candidates;
    std::vector<QByteArray> folders{QByteArray()};
    while (!folders.empty()) {
        const QByteArray here = std::move(folders.back());
        folders.pop_back();
        const int fd = OpenFolderBeneath(topFd, here);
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
        const int fd = OpenFolderBeneath(topFd, here);
        if (fd < 0)
            continue;
        for (const QByteArray &name : names)
            result.finished << finishCommit(fd, here.isEmpty() ? top : top + '/' + here, name.constData());
        ::close(fd);
    }
    for (const auto &[here, names] : candidates) {
        const int fd = OpenFolderBeneath(topFd, here);
        if (fd < 0)
            continue;
        for (const QByteArray &name : names) {
            struct stat there {};
            if (::fstatat(fd, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(there.st_mode) &&
                ::unlinkat(fd, name.constData(), 0) == 0) {
                const QString path = inFolder(here, name);
                result.removed << path;
                result.leftAsBefore << path.left(path.lastIndexOf(QLatin1Char('.')));
            }
        }
        ::close(fd);
    }
    ::close(topFd);
    return result;
}

}  // namespace base
