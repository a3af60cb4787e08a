// The clean-up after a kill: the multi-file writes cut off after their commit record finished,
// the temporary files of the writes cut off before their rename removed. The tree is walked by
// the door's one walk (a link never entered), and every step below goes by single names from the
// folder it is given. Names are bytes throughout: a name of any bytes is matched, finished and
// removed as it is.
#include "base/file_names.h"
#include "base/file_opening.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace base {

using detail::kCommitHeader;
using detail::kCommitHeaderOfNames;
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
        const int next = ::openat(here, name.constData(), kOwnFolderFlags);
        ::close(here);
        here = next;
    }
    return here;
}

}  // namespace detail

namespace {

bool isRecordName(const QByteArray &name)
{
    // ".velmiro-commit-", six characters, ".txt", without regard to case.
    const qsizetype prefix = qsizetype(sizeof kCommitPrefix - 1);
    return name.size() == prefix + 6 + 4 && ::strncasecmp(name.constData(), kCommitPrefix, std::size_t(prefix)) == 0 &&
           !name.mid(prefix, 6).contains('/') && ::strcasecmp(name.constData() + prefix + 6, ".txt") == 0;
}

// A name of one folder that leads nowhere else: no '/', not "." nor "..", not empty.
bool isPlainName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/');
}

// One file a commit record names: the folder of its temporary file (relative to the record's,
// empty for that folder itself), the temporary file, and the file it becomes.
struct Committed {
    QByteArray folder, temporary, target;
};

// The files a record of an older version names, one temporary file's path a line as text.
bool committedOfOldRecord(const QString &relative, Committed &file)
{
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        return false;
    const QByteArray path = NameBytes(relative);
    const qsizetype cut = path.lastIndexOf('/');
    file.folder = cut < 0 ? QByteArray() : path.left(cut);
    file.temporary = path.mid(cut + 1);
    return detail::IsTemporaryName(file.temporary, &file.target);
}

// The files a record names, each checked to lie beneath the record's folder; false for a record
// that is not whole (cut off while it was written), which is acted on not at all.
bool readCommitted(const QByteArray &bytes, std::vector<Committed> &files)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    if (lines.size() < 2 || lines.back() != "end")
        return false;
    const bool ofNames = lines.front() == kCommitHeaderOfNames;
    if (!ofNames && lines.front() != kCommitHeader)
        return false;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        Committed file;
        if (ofNames) {
            const QList<QByteArray> fields = lines[i].split(' ');
            if (fields.size() != 3 || !detail::UnescapeRecordName(fields[0], file.folder) ||
                !detail::UnescapeRecordName(fields[1], file.temporary) ||
                !detail::UnescapeRecordName(fields[2], file.target) || !detail::IsTemporaryName(file.temporary) ||
                !isPlainName(file.temporary) || !isPlainName(file.target))
                continue;
            if (file.folder == ".")
                file.folder.clear();
        } else if (!committedOfOldRecord(DecodeTextLines(lines[i]).value(0), file)) {
            continue;
        }
        if (!file.folder.isEmpty()) {
            bool plain = true;
            for (const QByteArray &part : file.folder.split('/'))
                plain = plain && isPlainName(part);
            if (!plain)
                continue;
        }
        files.push_back(std::move(file));
    }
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

QByteArray under(const QByteArray &folder, const QByteArray &name)
{
    return folder.isEmpty() ? name : folder + '/' + name;
}

// Finishes the renames the commit record `name` in the open folder names and removes the
// record; answers the files put in place (under folderPath, the folder's path). Every step goes
// through the record's folder and the real folders beneath it, by single names, so no link is
// followed: a name that leads through one is left as it is, with its temporary file.
QStringList finishCommit(int folder, const QByteArray &folderPath, const char *name)
{
    QStringList finished;
    QByteArray bytes;
    std::vector<Committed> files;
    // Only a whole record, header to end mark, is acted on.
    if (readRecordAt(folder, name, bytes) && readCommitted(bytes, files)) {
        std::map<QByteArray, int> renamedIn;  // by relative folder, kept open for their sync
        for (const Committed &file : files) {
            auto open = renamedIn.find(file.folder);
            const int at = open != renamedIn.end() ? open->second : OpenFolderBeneath(folder, file.folder);
            struct stat there {};
            const bool plain = at >= 0 && ::fstatat(at, file.temporary.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                               S_ISREG(there.st_mode);  // else renamed before the program stopped
            if (plain && ::renameat(at, file.temporary.constData(), at, file.target.constData()) == 0)
                finished << NameText(folderPath + '/' + under(file.folder, file.target));
            if (open == renamedIn.end() && at >= 0) {
                if (plain)
                    renamedIn.emplace(file.folder, at);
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
    ::unlinkat(folder, name, 0);
    return finished;
}

// The walk that finds them: by folder (relative), the commit records and the temporary files.
// Nearly every name lacks both marks, so only the few that have one are looked at further.
class LeftoverSearch : public detail::TreeWalk {
public:
    std::map<QByteArray, std::vector<QByteArray>> records, temporaries;

protected:
    void atFolder(const detail::Held &, const QByteArray &relative, std::vector<detail::FolderEntry> &entries) override
    {
        for (const detail::FolderEntry &entry : entries) {
            if (entry.kind != DT_REG)
                continue;  // a folder is walked; a link, never followed, is no leftover
            if (isRecordName(entry.name))
                records[relative].push_back(entry.name);
            else if (detail::IsTemporaryName(entry.name))
                temporaries[relative].push_back(entry.name);
        }
    }
};

// The file a removed temporary file of folder was written for, when there is one: the name it
// carries, or (the temporary name cut for a name too long to take the mark whole) the one file
// whose name begins with it. Empty for a file the write would have made, and for a commit
// record's own: no file of the user's.
QByteArray fileLeftAsBefore(int folder, const QByteArray &temporary)
{
    QByteArray before;
    bool cut = false;
    if (!detail::IsTemporaryName(temporary, &before, &cut) ||
        ::strncasecmp(before.constData(), kCommitPrefix, sizeof kCommitPrefix - 1) == 0)
        return {};
    struct stat there {};
    if (::fstatat(folder, before.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        return S_ISREG(there.st_mode) ? before : QByteArray();
    if (!cut)
        return {};
    std::vector<detail::FolderEntry> entries;
    detail::ListFolder(folder, entries);
    QByteArray found;
    for (const detail::FolderEntry &entry : entries)
        if (entry.kind == DT_REG && entry.name.startsWith(before) && !detail::IsTemporaryName(entry.name)) {
            if (!found.isEmpty())
                return {};  // which of them cannot be told
            found = entry.name;
        }
    return found;
}

}  // namespace

QStringList RemoveInterruptedWrites(const QString &folder) { return FinishInterruptedWrites(folder).removed; }

InterruptedWrites FinishInterruptedWrites(const QString &folder)
{
    InterruptedWrites result;
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(folder) ? folder : QDir(folder).absolutePath());
    // The folder given, reached as every folder is: the program folder from the one held, another
    // (the settings folder) as the user's.
    const OwnFolder given = OwnFolder::openChosen(clean, false);
    if (!given.isOpen())
        return result;
    const detail::Held top = detail::HeldOf(given);
    const QByteArray topPath = NameBytes(clean);
    LeftoverSearch search;
    search.walk(top);
    const auto pathOf = [&topPath](const QByteArray &here, const QByteArray &name) {
        return NameText(topPath + '/' + under(here, name));
    };
    // A multi-file write that passed its commit point is finished first: its temporary files
    // are the new files, not leftovers (renamed, they are gone by the time the rest are removed).
    for (const auto &[here, names] : search.records) {
        const int fd = OpenFolderBeneath(top->fd, here);
        if (fd < 0)
            continue;
        for (const QByteArray &name : names)
            result.finished << finishCommit(fd, here.isEmpty() ? topPath : topPath + '/' + here, name.constData());
        ::close(fd);
    }
    for (const auto &[here, names] : search.temporaries) {
        const int fd = OpenFolderBeneath(top->fd, here);
        if (fd < 0)
            continue;
        for (const QByteArray &name : names) {
            struct stat there {};
            if (::fstatat(fd, name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(there.st_mode) ||
                ::unlinkat(fd, name.constData(), 0) != 0)
                continue;
            result.removed << pathOf(here, name);
            // Only a file that is there holds what it held before; a file the cut-off write would
            // have made is not there, and a commit record's own is no file of the user's.
            if (const QByteArray before = fileLeftAsBefore(fd, name); !before.isEmpty())
                result.leftAsBefore << pathOf(here, before);
        }
        ::close(fd);
    }
    return result;
}

}  // namespace base
