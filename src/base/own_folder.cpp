#include "base/own_folder.h"

#include "base/file_opening.h"
#include "base/folder_entries.h"
#include "base/steps.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace base {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Deeper than any folder the program makes; a tree deeper still is not the program's.
constexpr int kMaxDepth = 64;

QByteArray native(const QString &name) { return QFile::encodeName(name); }

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error ? error : EIO)); }

bool fail(QString *error, const QString &text, int code)
{
    if (error)
        *error = text;
    errno = code;
    return false;
}

EntryKind kindOf(mode_t mode)
{
    return S_ISREG(mode)   ? EntryKind::File
           : S_ISDIR(mode) ? EntryKind::Folder
           : S_ISLNK(mode) ? EntryKind::Link
                           : EntryKind::Other;
}

EntryKind kindAtFd(int folder, const QByteArray &name)
{
    struct stat there {};
    if (::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryKind::Missing;
    return kindOf(there.st_mode);
}

// Why name in folder (its path: path) could not be taken for a folder of the program's own.
QString notAFolder(int folder, const QByteArray &name, const QString &path, int error)
{
    struct stat there {};
    if (::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
        return QStringLiteral("The folder %1 is missing").arg(QDir::toNativeSeparators(path));
    if (S_ISLNK(there.st_mode))
        return LinkRefusal(path, true);
    if (!S_ISDIR(there.st_mode))
        return QStringLiteral("%1 is not a folder: %2 stands where Velmiro's folder should be")
            .arg(QDir::toNativeSeparators(path),
                 S_ISREG(there.st_mode) ? QStringLiteral("a file") : NotAPlainFileKind(there.st_mode));
    return QStringLiteral("Unable to open the folder %1: %2").arg(QDir::toNativeSeparators(path), systemText(error));
}

// path relative to top ('/'-separated, empty for top itself); false when path lies outside top.
// path is absolute, relative to top, or top itself as given.
bool relativeTo(const QString &top, const QString &path, QString &relative)
{
    const QString cleanTop = QDir::cleanPath(QDir(top).absolutePath());
    const QString cleanPath = QDir::isRelativePath(path) && QDir::cleanPath(path) != QDir::cleanPath(top)
                                  ? QDir::cleanPath(cleanTop + QLatin1Char('/') + path)
                                  : QDir::cleanPath(QDir(path).absolutePath());
    const QString below = cleanTop == QLatin1String("/") ? cleanTop : cleanTop + QLatin1Char('/');
    if (cleanPath == cleanTop)
        relative.clear();
    else if (cleanPath.startsWith(below))
        relative = cleanPath.mid(below.size());
    else
        return false;
    return true;
}

// Opens the folder relative beneath the open folder `from` (path: its path), one name at a time.
int openBeneath(int from, const QString &fromPath, const QString &relative, bool create, QString &reached,
                QString *error)
{
    int here = ::fcntl(from, F_DUPFD_CLOEXEC, 0);
    reached = fromPath;
    if (here < 0) {
        const int code = errno;
        fail(error,
             QStringLiteral("Unable to open the folder %1: %2")
                 .arg(QDir::toNativeSeparators(fromPath), systemText(code)),
             code);
        return -1;
    }
    if (relative.isEmpty())
        return here;
    for (const QString &part : relative.split(QLatin1Char('/'))) {
        const QByteArray name = native(part);
        const QString path = reached + QLatin1Char('/') + part;
        int next = ::openat(here, name.constData(), kFolderFlags);
        if (next < 0 && errno == ENOENT && create) {
            if (::mkdirat(here, name.constData(), 0777) != 0 && errno != EEXIST) {
                const int code = errno;
                ::close(here);
                fail(error,
                     QStringLiteral("Unable to make the folder %1: %2")
                         .arg(QDir::toNativeSeparators(path), systemText(code)),
                     code);
                return -1;
            }
            next = ::openat(here, name.constData(), kFolderFlags);
        }
        if (next < 0) {
            const int code = errno;
            const QString why = notAFolder(here, name, path, code);
            const bool link = kindAtFd(here, name) == EntryKind::Link;
            ::close(here);
            fail(error, why, link ? ELOOP : code);
            return -1;
        }
        ::close(here);
        here = next;
        reached = path;
    }
    return here;
}

bool writeAll(int fd, const char *data, qint64 size, int &code)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, std::size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            code = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool removeTreeAt(int folder, const QByteArray &name, int depth, int &code)
{
    struct stat there {};
    if (::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
        code = errno;
        return errno == ENOENT;
    }
    if (!S_ISDIR(there.st_mode)) {
        if (::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT)
            return true;
        code = errno;
        return false;
    }
    if (depth >= kMaxDepth) {
        code = ELOOP;
        return false;
    }
    const int inside = ::openat(folder, name.constData(), kFolderFlags);
    if (inside < 0) {
        // Made a link (or something else) since it was looked at: removed as what it is now.
        if (errno == ELOOP || errno == ENOTDIR) {
            if (::unlinkat(folder, name.constData(), 0) == 0)
                return true;
        }
        code = errno;
        return false;
    }
    std::vector<QByteArray> names;
    ForEachEntryAt(inside, [&](const char *entry, unsigned char) { names.emplace_back(entry); });
    bool ok = true;
    for (const QByteArray &entry : names)
        ok = removeTreeAt(inside, entry, depth + 1, code) && ok;
    ::close(inside);
    if (ok && ::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        code = errno;
        ok = false;
    }
    return ok;
}

}  // namespace

namespace {

// " to " and where the link at path leads; empty when that cannot be read.
QString leadsTo(const QString &path)
{
    const QByteArray where = native(path);
    char target[4096];
    const ssize_t n = ::readlink(where.constData(), target, sizeof target - 1);
    return n < 0 ? QString() : QStringLiteral(" to ") + QFile::decodeName(QByteArray(target, n));
}

QString ownKind(bool folder) { return folder ? QStringLiteral("a folder") : QStringLiteral("a file"); }

// What a link at path is and what the program did about it, without the step.
QString LinkRefusalFact(const QString &path, bool folder)
{
    return QStringLiteral("%1 is a link%2, not %3 of Velmiro's own: Velmiro does not write through a link in its "
                          "folder, so it was left as it is.")
        .arg(QDir::toNativeSeparators(path), leadsTo(path), ownKind(folder));
}

QString LinkNotReadFact(const QString &path, bool folder)
{
    return QStringLiteral("%1 is a link%2, not %3 of Velmiro's own: Velmiro does not read through a link in its "
                          "folder, so what it leads to was left out.")
        .arg(QDir::toNativeSeparators(path), leadsTo(path), ownKind(folder));
}

// The notices given of links this run, each with the link it names and with the fact it tells
// without the step, and the links named so far by each way of telling. The door runs on the
// start's thread too.
struct Notice {
    QString link;
    QString fact;
    bool refusal;  // a write refused: what failed, told every time
};
QMutex noticesLock;
QHash<QString, Notice> notices;
QSet<QString> namedLinks[3];

std::function<void()> linkMet;

// A link is told by its place and where it leads: one put back leading elsewhere is another.
QString kept(const QString &fact, const QString &path, bool folder, bool refusal)
{
    const QString notice = fact + QLatin1Char(' ') + LinkStep(path, folder);
    const QString link = QDir::cleanPath(path) + QLatin1Char('\n') + leadsTo(path);
    std::function<void()> callback;
    {
        const QMutexLocker hold(&noticesLock);
        notices.insert(notice, {link, fact, refusal});
        callback = linkMet;
    }
    if (callback)
        callback();
    return notice;
}

}  // namespace

QString WithoutLinksNamedBefore(const QString &text, Telling telling, bool *nothingElse)
{
    QString left = text, rest = text;
    bool before = false, refused = false;
    const QMutexLocker hold(&noticesLock);
    QSet<QString> &named = namedLinks[int(telling)];
    QSet<QString> naming;
    for (auto it = notices.cbegin(); it != notices.cend(); ++it) {
        if (!text.contains(it.key()))
            continue;
        if (named.contains(it.value().link)) {
            before = true;
            refused = refused || it.value().refusal;
            left.replace(it.key(), it.value().fact);
            rest.remove(it.key());
        } else {
            naming.insert(it.value().link);
        }
    }
    named.unite(naming);
    if (nothingElse)
        *nothingElse = before && !refused && rest.trimmed().isEmpty();
    return left;
}

QStringList LinksNotYetNamed(Telling telling)
{
    const QMutexLocker hold(&noticesLock);
    const QSet<QString> &named = namedLinks[int(telling)];
    QSet<QString> taken;
    QStringList found;
    for (auto it = notices.cbegin(); it != notices.cend(); ++it)
        if (!named.contains(it.value().link) && !taken.contains(it.value().link)) {
            taken.insert(it.value().link);
            found << it.key();
        }
    found.sort();
    return found;
}

void WhenALinkIsMet(std::function<void()> callback)
{
    const QMutexLocker hold(&noticesLock);
    linkMet = std::move(callback);
}

QString LinkRefusal(const QString &path, bool folder)
{
    return kept(LinkRefusalFact(path, folder), path, folder, true);
}

QString LinkNotRead(const QString &path, bool folder)
{
    return kept(LinkNotReadFact(path, folder), path, folder, false);
}

namespace {

QMutex watchLock;
std::function<void(const QString &)> readWatch;

}  // namespace

void WatchReadsForTesting(std::function<void(const QString &path)> watch)
{
    const QMutexLocker hold(&watchLock);
    readWatch = std::move(watch);
}

void NoteRead(const QString &path)
{
    const QMutexLocker hold(&watchLock);
    if (readWatch && InProgramFolder(path))
        readWatch(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

OwnFolder::OwnFolder(OwnFolder &&other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

OwnFolder &OwnFolder::operator=(OwnFolder &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

OwnFolder::~OwnFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {

// The program folder as named and as the folder its name leads to (found once it is there),
// both absolute and clean. Set once at the start, read by writers on any thread.
QMutex programFolderLock;
QString programFolderNamed, programFolderResolved;

// The program folder (as named, or as resolved) that path lies in or below, and path relative
// to it ('/'-separated, empty for the folder itself); false for a path elsewhere.
bool belowProgramFolder(const QString &path, QString &top, QString &relative)
{
    QString named, resolved;
    {
        const QMutexLocker hold(&programFolderLock);
        if (programFolderNamed.isEmpty())
            return false;
        if (programFolderResolved.isEmpty())
            programFolderResolved = QFileInfo(programFolderNamed).canonicalFilePath();
        named = programFolderNamed;
        resolved = programFolderResolved;
    }
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    for (const QString &candidate : {named, resolved}) {
        if (candidate.isEmpty())
            continue;
        const QString below = candidate == QLatin1String("/") ? candidate : candidate + QLatin1Char('/');
        if (clean == candidate || clean.startsWith(below)) {
            top = candidate;
            relative = clean == candidate ? QString() : clean.mid(below.size());
            return true;
        }
    }
    return false;
}

// Makes the folder at path and those on the way, as the system makes them: for folders the user
// keeps outside the program folder (and the program folder itself, made from its parent's path).
bool makeFoldersAsNamed(const QString &path, QString *error)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QString made;
    for (const QString &part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        const QByteArray name = native(made);
        struct stat there {};
        if (::stat(name.constData(), &there) == 0) {
            if (S_ISDIR(there.st_mode))
                continue;
            return fail(error,
                        QStringLiteral("Unable to make the folder %1: %2 is not a folder")
                            .arg(QDir::toNativeSeparators(clean), QDir::toNativeSeparators(made)),
                        ENOTDIR);
        }
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST) {
            const int code = errno;
            return fail(error,
                        QStringLiteral("Unable to make the folder %1: %2")
                            .arg(QDir::toNativeSeparators(made), systemText(code)),
                        code);
        }
    }
    return true;
}

}  // namespace

// The top is the user's choice of where the folder lives: a link to it is followed.
OwnFolder OwnFolder::openFrom(const QString &top, const QString &relative, bool create, QString *error)
{
    if (create && !QFileInfo(top).isDir() && !makeFoldersAsNamed(top, error))
        return {};
    const int topFd = ::open(native(top).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // the user's top
    if (topFd < 0) {
        const int code = errno;
        fail(error,
             QStringLiteral("Unable to open the folder %1: %2").arg(QDir::toNativeSeparators(top), systemText(code)),
             code);
        return {};
    }
    QString reached;
    const int fd = openBeneath(topFd, top, relative, create, reached, error);
    const int code = errno;
    ::close(topFd);
    errno = code;
    return fd < 0 ? OwnFolder() : OwnFolder(fd, reached);
}

void SetProgramFolder(const QString &folder)
{
    const QMutexLocker hold(&programFolderLock);
    programFolderNamed = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    programFolderResolved =
        programFolderNamed.isEmpty() ? QString() : QFileInfo(programFolderNamed).canonicalFilePath();
}

QString ProgramFolder()
{
    const QMutexLocker hold(&programFolderLock);
    return programFolderNamed;
}

bool InProgramFolder(const QString &path)
{
    QString top, relative;
    return belowProgramFolder(path, top, relative);
}

namespace {

QMutex installedLock;
QString installedTree;

// The installed factory tree's file or folder (as folder asks) at path's place in the program
// folder; empty where it holds none.
QString installedCopyOf(const QString &path, bool folder)
{
    QString tree;
    {
        const QMutexLocker hold(&installedLock);
        tree = installedTree;
    }
    QString top, relative;
    if (tree.isEmpty() || !belowProgramFolder(path, top, relative) || relative.isEmpty())
        return QString();
    const QFileInfo installed(QDir(tree).filePath(relative));
    return (folder ? installed.isDir() : installed.isFile()) ? installed.absoluteFilePath() : QString();
}

}  // namespace

void SetInstalledTree(const QString &tree)
{
    const QMutexLocker hold(&installedLock);
    installedTree = tree;
}

QString LinkStep(const QString &path, bool folder)
{
    // With the link gone the place is empty: the program puts a folder of its own, or a file
    // written anew, there itself; a file or folder it was installed with comes back from the
    // installation, as nothing would start without it.
    const QString installed = installedCopyOf(path, folder);
    if (!installed.isEmpty())
        return QStringLiteral("To go on, remove the link (what it leads to stays as it is) and put back the %1 "
                              "installed with Velmiro in its place:\r%2\r%3\rThen do this again.")
            .arg(folder ? QStringLiteral("folder") : QStringLiteral("file"), ShellCommand(QStringLiteral("rm"), {path}),
                 ShellCommand(folder ? QStringLiteral("cp -R") : QStringLiteral("cp"), {installed, path}));
    return folder ? QStringLiteral("To go on, remove the link (what it leads to stays as it is), then do this again: "
                                   "Velmiro makes a folder of its own in its place.")
                  : QStringLiteral("To go on, remove the link (what it leads to stays as it is), then do this "
                                   "again.");
}

OwnFolder OwnFolder::open(const QString &path, bool create, QString *error)
{
    QString top, relative;
    if (!belowProgramFolder(path, top, relative)) {
        fail(error,
             QStringLiteral("%1 lies outside Velmiro's folder %2")
                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(ProgramFolder())),
             EINVAL);
        return {};
    }
    return openFrom(top, relative, create, error);
}

OwnFolder OwnFolder::openChosen(const QString &path, bool create, QString *error)
{
    if (InProgramFolder(path))
        return open(path, create, error);
    return openFrom(QDir::cleanPath(QDir(path).absolutePath()), QString(), create, error);
}

OwnFolder OwnFolder::openParent(const QString &path, bool create, QString &name, QString *error)
{
    QString top, relative;
    if (!belowProgramFolder(path, top, relative) || relative.isEmpty()) {
        fail(error,
             QStringLiteral("%1 lies outside Velmiro's folder %2")
                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(ProgramFolder())),
             EINVAL);
        return {};
    }
    const qsizetype cut = relative.lastIndexOf(QLatin1Char('/'));
    name = relative.mid(cut + 1);
    return open(cut < 0 ? top : top + QLatin1Char('/') + relative.left(cut), create, error);
}

bool MakeFolder(const QString &path, QString *error)
{
    if (!InProgramFolder(path))
        return makeFoldersAsNamed(path, error);
    return OwnFolder::open(path, true, error).isOpen();
}

bool ReplaceFileMakingFolders(const QString &path, const QByteArray &bytes, QString *error, AtTheName atTheName)
{
    return MakeFolder(QFileInfo(path).absolutePath(), error) && ReplaceFile(path, bytes, error, atTheName);
}

EntryKind KindAt(const QString &path)
{
    if (!InProgramFolder(path)) {
        struct stat there {};
        return ::lstat(native(path).constData(), &there) != 0 ? EntryKind::Missing : kindOf(there.st_mode);
    }
    QString name;
    const OwnFolder parent = OwnFolder::openParent(path, false, name);
    if (parent.isOpen())
        return parent.kind(name);
    // Met on the way, and not looked through: named to the user.
    if (const QString link = errno == ELOOP ? LinkOnTheWay(path) : QString(); !link.isEmpty())
        LinkNotRead(link, true);
    return EntryKind::Missing;
}

QString LinkOnTheWay(const QString &path)
{
    QString top, relative;
    if (!belowProgramFolder(path, top, relative) || relative.isEmpty())
        return QString();
    QString reached = top;
    for (const QString &part : relative.split(QLatin1Char('/'))) {
        reached += QLatin1Char('/') + part;
        switch (KindAt(reached)) {
        case EntryKind::Link: return reached;
        case EntryKind::Folder: break;
        default: return QString();
        }
    }
    return QString();
}

bool RemoveFile(const QString &path, QString *error)
{
    QString name;
    OwnFolder parent;
    if (InProgramFolder(path)) {
        parent = OwnFolder::openParent(path, false, name, error);
    } else {
        const QFileInfo where(path);
        name = where.fileName();
        parent = OwnFolder::openChosen(where.absolutePath(), false, error);
    }
    if (!parent.isOpen()) {
        if (errno != ENOENT)
            return false;
        if (error)
            error->clear();
        return true;  // no folder, no file
    }
    return parent.removeFile(name, error);
}

QStringList FilesMatching(const QString &folder, const QString &mask, QString *error)
{
    const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const OwnFolder open = OwnFolder::openChosen(folder, false, error);
    if (!open.isOpen() && errno == ENOENT && error)
        error->clear();  // a missing folder holds no files
    for (const auto &[name, kind] : open.entries()) {
        if (!matches.match(name).hasMatch())
            continue;
        if (kind == EntryKind::File)
            names << name;
        else if (kind == EntryKind::Link && InProgramFolder(open.path()))
            LinkNotRead(open.pathOf(name), false);  // met, and left out: named to the user
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool StatusAt(const QString &path, struct ::stat &there)
{
    QString name;
    const OwnFolder parent = OwnFolder::openParent(path, false, name);
    if (!parent.isOpen())
        return false;
    return ::fstatat(parent.handle(), native(name).constData(), &there, AT_SYMLINK_NOFOLLOW) == 0;
}

OwnFolder OwnFolder::sub(const QString &relative, bool create, QString *error) const
{
    QString clean;
    if (!isOpen() || !relativeTo(path_, relative, clean)) {
        fail(error, QStringLiteral("%1 lies outside the folder %2").arg(relative, QDir::toNativeSeparators(path_)),
             EINVAL);
        return {};
    }
    QString reached;
    const int fd = openBeneath(fd_, path_, clean, create, reached, error);
    return fd < 0 ? OwnFolder() : OwnFolder(fd, reached);
}

QString OwnFolder::pathOf(const QString &name) const { return path_ + QLatin1Char('/') + name; }

EntryKind OwnFolder::kind(const QString &name) const
{
    return isOpen() ? kindAtFd(fd_, native(name)) : EntryKind::Missing;
}

QList<QPair<QString, EntryKind>> OwnFolder::entries() const
{
    QList<QPair<QString, EntryKind>> found;
    if (!isOpen())
        return found;
    NoteRead(path_);
    ForEachEntryAt(fd_, [&](const char *name, unsigned char type) {
        const EntryKind kind = type == DT_REG   ? EntryKind::File
                               : type == DT_DIR ? EntryKind::Folder
                               : type == DT_LNK ? EntryKind::Link
                                                : EntryKind::Other;
        found.append({QFile::decodeName(name), kind});
    });
    return found;
}

QList<OwnFolder::Status> OwnFolder::entriesWithStatus() const
{
    QList<Status> found;
    for (const auto &[name, kind] : entries()) {
        struct stat there {};
        if (::fstatat(fd_, native(name).constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
            continue;  // gone since it was listed
        found.append({name, kindOf(there.st_mode), (there.st_mode & S_IWUSR) != 0, qint64(there.st_size),
                      qint64(there.st_mtim.tv_sec)});
    }
    return found;
}

bool OwnFolder::removeFile(const QString &name, QString *error) const
{
    const QByteArray own = native(name);
    if (::unlinkat(fd_, own.constData(), 0) == 0 || errno == ENOENT)
        return true;
    const int code = errno;
    return fail(error,
                QStringLiteral("Unable to remove %1: %2").arg(QDir::toNativeSeparators(pathOf(name)), systemText(code)),
                code);
}

bool OwnFolder::removeTree(const QString &name, QString *error) const
{
    int code = 0;
    if (isOpen() && removeTreeAt(fd_, native(name), 0, code))
        return true;
    return fail(error,
                QStringLiteral("Unable to remove %1: %2")
                    .arg(QDir::toNativeSeparators(pathOf(name)), systemText(code ? code : EBADF)),
                code);
}

bool OwnFolder::rename(const QString &name, const OwnFolder &to, const QString &newName, QString *error,
                       bool noReplace) const
{
    const QByteArray from = native(name), into = native(newName);
    if (::renameat2(fd_, from.constData(), to.fd_, into.constData(), noReplace ? RENAME_NOREPLACE : 0) == 0)
        return true;
    int code = errno;
    // File systems without that kind of rename: a second link fails just as well on a name that
    // is taken.
    if (noReplace && (code == EINVAL || code == ENOSYS)) {
        if (::linkat(fd_, from.constData(), to.fd_, into.constData(), 0) == 0) {
            ::unlinkat(fd_, from.constData(), 0);
            return true;
        }
        code = errno;
        if (code != EEXIST)
            code = kindAtFd(to.fd_, into) != EntryKind::Missing
                       ? EEXIST
                       : (::renameat(fd_, from.constData(), to.fd_, into.constData()) == 0 ? 0 : errno);
        if (code == 0)
            return true;
    } else if (!noReplace && (code == EINVAL || code == ENOSYS) &&
               ::renameat(fd_, from.constData(), to.fd_, into.constData()) == 0) {
        return true;
    }
    return fail(error,
                QStringLiteral("Unable to rename %1: %2").arg(QDir::toNativeSeparators(pathOf(name)), systemText(code)),
                code);
}

bool OwnFolder::keepLinkAs(const QString &name, const OwnFolder &to, const QString &newName, QString *error) const
{
    const QByteArray from = native(name), into = native(newName);
    if (kindAtFd(fd_, from) != EntryKind::Link)
        return fail(error,
                    QStringLiteral("Unable to keep %1: it is no link").arg(QDir::toNativeSeparators(pathOf(name))),
                    EINVAL);
    // Without AT_SYMLINK_FOLLOW the second name is the link's own.
    if (::linkat(fd_, from.constData(), to.fd_, into.constData(), 0) == 0)
        return true;
    int code = errno;
    if (code != EEXIST) {
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlinkat(fd_, from.constData(), target.data(), std::size_t(target.size() - 1));
        if (n >= 0) {
            target.truncate(n);
            if (::symlinkat(target.constData(), to.fd_, into.constData()) == 0)
                return true;
        }
        code = errno;
    }
    return fail(error,
                QStringLiteral("Unable to keep %1 as %2: %3")
                    .arg(QDir::toNativeSeparators(pathOf(name)), QDir::toNativeSeparators(to.pathOf(newName)),
                         systemText(code)),
                code);
}

bool OwnFolder::sync(QString *error) const
{
    if (isOpen() && ::fsync(fd_) == 0)
        return true;
    const int code = isOpen() ? errno : EBADF;
    return fail(
        error,
        QStringLiteral("Unable to write %1 to the disk: %2").arg(QDir::toNativeSeparators(path_), systemText(code)),
        code);
}

int OwnFolder::createNew(const QString &name, unsigned mode) const
{
    if (!isOpen()) {
        errno = EBADF;
        return -1;
    }
    return ::openat(fd_, native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
}

FileRead OwnFolder::readFile(const QString &name, qint64 maxBytes, QByteArray &bytes, QString *error) const
{
    bytes.clear();
    NoteRead(pathOf(name));
    if (kind(name) == EntryKind::Link) {
        if (error)
            *error = LinkNotRead(pathOf(name), false);
        return FileRead::Unreadable;
    }
    // Made a link since: opened without following it all the same.
    return ReadWholeFileIn(fd_, name, pathOf(name), maxBytes, bytes, error);
}

bool OwnFolder::writeFile(const QString &name, const QByteArray &bytes, QString *error) const
{
    if (!isOpen())
        return fail(error, QStringLiteral("Unable to write to %1: %2").arg(pathOf(name), systemText(EBADF)), EBADF);
    return ReplaceFileIn(fd_, name, QDir::toNativeSeparators(pathOf(name)), bytes, error);
}

bool OwnFolder::copyFileIn(const QString &source, const QString &name, QString *error) const
{
    // The source is read as every file is read, through the door when it lies in the program
    // folder. The copy keeps its mode, and its owner may write it: a copy of a file installed
    // read-only is the user's to change.
    int in = -1;
    qint64 size = 0;
    if (detail::OpenToRead(source, in, error, &size) != FileRead::Read)
        return false;
    struct stat from {};
    ::fstat(in, &from);
    QByteArray bytes;
    if (detail::ReadOpened(in, size, QDir::toNativeSeparators(source), kMaxReplacedFileBytes, bytes, error) !=
        FileRead::Read)
        return false;
    if (kind(name) == EntryKind::Folder)
        return fail(error,
                    QStringLiteral("Unable to write to %1: a folder stands where the file should be, so it was left "
                                   "as it was")
                        .arg(QDir::toNativeSeparators(pathOf(name))),
                    EISDIR);
    return ReplaceFileIn(fd_, name, QDir::toNativeSeparators(pathOf(name)), bytes, error,
                         int((from.st_mode & 07777) | S_IRUSR | S_IWUSR));
}

namespace {

// Opens the file name in folder for writing (with the further flags), never through a link and
// never waiting on a named pipe: a plain file's descriptor, or -1 with error saying what stands
// there instead.
int openPlainForWriting(const OwnFolder &folder, const QString &name, int flags, QString *error)
{
    const QByteArray own = native(name);
    const QString shown = QDir::toNativeSeparators(folder.pathOf(name));
    const int fd = ::openat(folder.handle(), own.constData(),
                            O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0666);
    struct stat there {};
    if (fd >= 0 && ::fstat(fd, &there) == 0 && S_ISREG(there.st_mode)) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    const int code = fd < 0 ? errno : EINVAL;
    if (fd >= 0)
        ::close(fd);
    struct stat odd {};
    if (::fstatat(folder.handle(), own.constData(), &odd, AT_SYMLINK_NOFOLLOW) != 0)
        fail(error, QStringLiteral("Unable to write to %1: %2").arg(shown, systemText(code)), code);
    else if (S_ISLNK(odd.st_mode))
        fail(error, LinkRefusal(folder.pathOf(name), false), ELOOP);
    else if (!S_ISREG(odd.st_mode))
        fail(error,
             QStringLiteral("Unable to write to %1: %2 stands where the file should be")
                 .arg(shown, NotAPlainFileKind(odd.st_mode)),
             code);
    else
        fail(error, QStringLiteral("Unable to write to %1: %2").arg(shown, systemText(code)), code);
    return -1;
}

// Writes bytes to the open file (emptied first with truncate) and closes it.
bool writeAndClose(int fd, const QString &path, const QByteArray &bytes, bool truncate, QString *error)
{
    int code = 0;
    const bool written = (!truncate || ::ftruncate(fd, 0) == 0 || (code = errno, false)) &&
                         writeAll(fd, bytes.constData(), bytes.size(), code);
    if (::close(fd) != 0 && written)
        code = errno;
    if (written && code == 0)
        return true;
    return fail(
        error, QStringLiteral("Unable to write to %1: %2").arg(QDir::toNativeSeparators(path), systemText(code)), code);
}

}  // namespace

bool OwnFolder::append(const QString &name, const QByteArray &bytes, QString *error) const
{
    const int fd = openPlainForWriting(*this, name, O_APPEND, error);
    return fd >= 0 && writeAndClose(fd, pathOf(name), bytes, false, error);
}

bool OwnFolder::rewrite(const QString &name, const QByteArray &bytes, QString *error) const
{
    // A link in the file's place is removed, never followed: its file is written anew anyway.
    if (kind(name) == EntryKind::Link && !removeFile(name, error))
        return false;
    const int fd = openPlainForWriting(*this, name, 0, error);
    return fd >= 0 && writeAndClose(fd, pathOf(name), bytes, true, error);
}

}  // namespace base
