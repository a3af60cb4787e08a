#include "base/own_folder.h"

#include "base/file_names.h"
#include "base/file_opening.h"
#include "base/folder_entries.h"
#include "base/steps.h"
#include "base/text_file_io.h"

#include <QDir>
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
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace base {

using detail::Held;
using detail::kOwnFolderFlags;

namespace {

QByteArray native(const QString &name) { return NameBytes(name); }

// A path in words shown to the user: what is no text in a name escaped.
QString shown(const QString &path) { return ShownName(QDir::toNativeSeparators(path)); }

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
        return errno == ENOENT && (error == ENOENT || error == ENOTDIR)
                   ? QStringLiteral("The folder %1 is missing").arg(shown(path))
                   : QStringLiteral("Unable to open the folder %1: %2").arg(shown(path), systemText(error));
    if (S_ISLNK(there.st_mode))
        return LinkRefusal(path, true);
    if (!S_ISDIR(there.st_mode))
        return QStringLiteral("%1 is not a folder: %2 stands where Velmiro's folder should be")
            .arg(shown(path), S_ISREG(there.st_mode) ? QStringLiteral("a file") : NotAPlainFileKind(there.st_mode));
    return QStringLiteral("Unable to open the folder %1: %2").arg(shown(path), systemText(error));
}

// path relative to top ('/'-separated, empty for top itself); false when path lies outside top.
// path is absolute, relative to top, or top itself as given. Text alone: no disk is asked.
bool relativeTo(const QString &top, const QString &path, QString &relative)
{
    const QString cleanTop = QDir::cleanPath(QDir::isAbsolutePath(top) ? top : QDir(top).absolutePath());
    const QString cleanPath = QDir::isRelativePath(path) && QDir::cleanPath(path) != QDir::cleanPath(top)
                                  ? QDir::cleanPath(cleanTop + QLatin1Char('/') + path)
                                  : QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
    const QString below = cleanTop == QLatin1String("/") ? cleanTop : cleanTop + QLatin1Char('/');
    if (cleanPath == cleanTop)
        relative.clear();
    else if (cleanPath.startsWith(below))
        relative = cleanPath.mid(below.size());
    else
        return false;
    return true;
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.isEmpty() ? name : folder + '/' + name;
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

// Removes everything in a folder's tree, the tree's own folder last, through the one walk: a link
// inside is removed as a link, never entered.
class TreeRemoval : public detail::TreeWalk {
public:
    int code = 0;
    bool tooDeep = false;

protected:
    void atFolder(const Held &folder, const QByteArray &, std::vector<detail::FolderEntry> &entries) override
    {
        for (detail::FolderEntry &entry : entries)
            if (entry.kind != DT_DIR && ::unlinkat(folder->fd, entry.name.constData(), 0) != 0 && errno != ENOENT) {
                // Made a folder since it was listed: entered as one.
                if (errno == EISDIR)
                    entry.enter = true;
                else
                    code = errno;
            }
    }
    void afterFolder(const Held &parent, const QByteArray &name, const QByteArray &) override
    {
        if (::unlinkat(parent->fd, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT && code == 0)
            code = errno;
    }
    void notWalked(const Held &parent, const QByteArray &name, const QByteArray &, int error) override
    {
        // Made a link (or something else) since it was listed: removed as what it is now.
        if (parent && (error == ELOOP || error == ENOTDIR) && ::unlinkat(parent->fd, name.constData(), 0) == 0)
            return;
        tooDeep = tooDeep || error == kTooDeep;
        if (code == 0)
            code = error == kTooDeep ? ELOOP : error;
    }
};

bool removeTreeAt(int folder, const QByteArray &name, int &code, bool &tooDeep)
{
    struct stat there {};
    if (::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
        code = errno;
        return errno == ENOENT;
    }
    const int inside = S_ISDIR(there.st_mode) ? ::openat(folder, name.constData(), kOwnFolderFlags) : -1;
    if (inside < 0) {
        // No folder, or made a link (or something else) since it was looked at: removed as what
        // it is now.
        if (!S_ISDIR(there.st_mode) || errno == ELOOP || errno == ENOTDIR) {
            if (::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT)
                return true;
        }
        code = errno;
        return false;
    }
    TreeRemoval removal;
    removal.walk(detail::Hold(inside));
    if (removal.code != 0) {
        code = removal.code;
        tooDeep = removal.tooDeep;
        return false;
    }
    if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        code = errno;
        return false;
    }
    return true;
}

}  // namespace

namespace {

// The program folder, held from the moment it is known (or, not made yet then, from the moment
// the door first finds or makes it), and the folders met below it, each held with what stood at
// its name when it was opened: it is used again only while the same folder stands there. Read by
// every thread the door runs on.
struct HeldFolder {
    Held folder;
    dev_t device = 0;
    ino_t inode = 0;
    quint64 used = 0;
};
// Enough for every folder a start reads from (about thirty), few enough to leave the descriptors
// to the work that needs them: the least used goes first.
constexpr std::size_t kFoldersHeld = 64;

QMutex doorLock;
QString programFolderNamed, programFolderResolved;  // absolute and clean
Held programFolderHeld;
std::map<QByteArray, HeldFolder> foldersHeld;  // by their place below the program folder
quint64 useClock = 0;

// The path the system gives the open folder now; empty when it gives none.
QString pathOfDescriptor(int fd)
{
    char target[4096];
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(proc.constData(), target, sizeof target - 1);
    return n > 0 && target[0] == '/' ? QDir::cleanPath(NameText(target, n)) : QString();
}

// The held folder at place, when the folder standing at name in parent is still the one held.
Held heldAt(int parent, const QByteArray &name, const QByteArray &place)
{
    HeldFolder found;
    {
        const QMutexLocker hold(&doorLock);
        const auto it = foldersHeld.find(place);
        if (it == foldersHeld.end())
            return nullptr;
        it->second.used = ++useClock;
        found = it->second;
    }
    struct stat there {};
    if (::fstatat(parent, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode) &&
        there.st_dev == found.device && there.st_ino == found.inode)
        return found.folder;
    const QMutexLocker hold(&doorLock);
    if (const auto it = foldersHeld.find(place); it != foldersHeld.end() && it->second.folder == found.folder)
        foldersHeld.erase(it);
    return nullptr;
}

void holdFolder(const QByteArray &place, const Held &folder)
{
    struct stat opened {};
    if (::fstat(folder->fd, &opened) != 0)
        return;
    const QMutexLocker hold(&doorLock);
    if (foldersHeld.size() >= kFoldersHeld && !foldersHeld.count(place)) {
        auto least = foldersHeld.begin();
        for (auto it = foldersHeld.begin(); it != foldersHeld.end(); ++it)
            if (it->second.used < least->second.used)
                least = it;
        foldersHeld.erase(least);
    }
    foldersHeld[place] = {folder, opened.st_dev, opened.st_ino, ++useClock};
}

// The door's own change at place (a rename, a removal): no folder held at or below it is used
// again.
void forgetFoldersAt(const QByteArray &place)
{
    const QMutexLocker hold(&doorLock);
    const QByteArray below = place + '/';
    for (auto it = foldersHeld.lower_bound(place); it != foldersHeld.end();) {
        if (it->first != place && !it->first.startsWith(below))
            break;
        it = foldersHeld.erase(it);
    }
}

// Descriptors ran out: the folders held and not in use elsewhere let go, for the work at hand.
bool letGoOfIdleFolders()
{
    const QMutexLocker hold(&doorLock);
    bool any = false;
    for (auto it = foldersHeld.begin(); it != foldersHeld.end();) {
        if (it->second.folder.use_count() == 1) {
            it = foldersHeld.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

int openFolderAt(int parent, const char *name, int flags)
{
    int fd = ::openat(parent, name, flags);
    if (fd < 0 && (errno == EMFILE || errno == ENFILE) && letGoOfIdleFolders())
        fd = ::openat(parent, name, flags);
    return fd;
}

// How a walk from a folder treats the names on its way.
enum class Way {
    Own,          // below the program folder or a folder of the program's: never through a link
    AsTheSystem,  // a folder of the user's, made as named: the user's own links followed
};

// Opens the folders parts below start (its path: startPath), one name at a time, making each
// first with create where it is missing: the one way the door makes folders. With held (the
// start's place below the program folder), the folders met are held for the run and taken again
// while they stand. reached: the path reached; error says why a name could not be taken (quiet:
// without the words, which name a link met).
Held walkDown(Held start, const QString &startPath, const QStringList &parts, bool create, Way way,
              const QByteArray *held, QString &reached, QString *error, bool quiet = false)
{
    reached = startPath;
    Held here = std::move(start);
    QByteArray place = held ? *held : QByteArray();
    const bool own = way == Way::Own;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const QByteArray name = native(part);
        const QString path = reached == QLatin1String("/") ? reached + part : reached + QLatin1Char('/') + part;
        place = joined(place, name);
        if (held) {
            if (Held again = heldAt(here->fd, name, place)) {
                here = std::move(again);
                reached = path;
                continue;
            }
        }
        // Outside, the folders on the way need only be searched: the user's may not be readable.
        const int flags =
            own ? kOwnFolderFlags
                : (i + 1 < parts.size() ? O_PATH | O_DIRECTORY | O_CLOEXEC : O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int fd = openFolderAt(here->fd, name.constData(), flags);
        if (fd < 0 && errno == ENOENT && create) {
            if (::mkdirat(here->fd, name.constData(), 0777) != 0 && errno != EEXIST) {
                const int code = errno;
                if (!quiet)
                    fail(error, QStringLiteral("Unable to make the folder %1: %2").arg(shown(path), systemText(code)),
                         code);
                errno = code;
                return nullptr;
            }
            fd = openFolderAt(here->fd, name.constData(), flags);
        }
        if (fd < 0) {
            const int code = errno;
            const bool link = kindAtFd(here->fd, name) == EntryKind::Link;
            if (!quiet) {
                if (own)
                    fail(error, notAFolder(here->fd, name, path, code), link ? ELOOP : code);
                else if (code == ENOTDIR)
                    fail(error,
                         QStringLiteral("Unable to make the folder %1: %2 is not a folder")
                             .arg(shown(startPath + QLatin1Char('/') + parts.join(QLatin1Char('/'))), shown(path)),
                         code);
                else
                    fail(error,
                         QStringLiteral("%1 the folder %2: %3")
                             .arg(create ? QStringLiteral("Unable to make") : QStringLiteral("Unable to open"),
                                  shown(path), systemText(code)),
                         code);
            }
            errno = own && link ? ELOOP : code;
            return nullptr;
        }
        here = detail::Hold(fd);
        reached = path;
        if (held)
            holdFolder(place, here);
    }
    return here;
}

// A folder of the user's at path (absolute and clean), as the system opens it, made first with
// its folders on the way where missing with create.
Held openAsNamed(const QString &path, bool create, QString *error)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // the user's folder
    if (fd >= 0)
        return detail::Hold(fd);
    const int code = errno;
    if (!(create && code == ENOENT)) {
        fail(error, QStringLiteral("Unable to open the folder %1: %2").arg(shown(path), systemText(code)), code);
        return nullptr;
    }
    const Held root = detail::Hold(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));  // the user's path from the root
    if (!root) {
        fail(error, QStringLiteral("Unable to open the folder %1: %2").arg(shown(path), systemText(errno)), errno);
        return nullptr;
    }
    QString reached;
    return walkDown(root, QStringLiteral("/"), path.split(QLatin1Char('/'), Qt::SkipEmptyParts), true, Way::AsTheSystem,
                    nullptr, reached, error);
}

// The program folder, held; made first with create where missing.
Held programFolder(bool create, QString *error)
{
    const QMutexLocker hold(&doorLock);
    if (programFolderHeld)
        return programFolderHeld;
    if (programFolderNamed.isEmpty()) {
        fail(error, QStringLiteral("Velmiro's folder is not known yet"), EINVAL);
        return nullptr;
    }
    // Not there when it became known: opened (and held) once it is found or made.
    Held opened = openAsNamed(programFolderNamed, create, error);
    if (!opened)
        return nullptr;
    programFolderHeld = opened;
    programFolderResolved = pathOfDescriptor(opened->fd);
    return opened;
}

// The program folder (as named, or as the folder its name led to when it was opened) that path
// lies in or below, and path relative to it ('/'-separated, empty for the folder itself); false
// for a path elsewhere. Text alone: the folder reached is the one held, whatever its name now
// leads to.
bool belowProgramFolder(const QString &path, QString &top, QString &relative)
{
    QString named, resolved;
    {
        const QMutexLocker hold(&doorLock);
        if (programFolderNamed.isEmpty())
            return false;
        named = programFolderNamed;
        resolved = programFolderResolved;
    }
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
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

// The folder at relative below the program folder (top: the program folder's path as the caller
// named it), reached from the held program folder.
OwnFolder openOwn(const QString &top, const QString &relative, bool create, QString *error, bool quiet = false);

}  // namespace

struct OwnFolderAccess {
    static OwnFolder make(Held held, QString path, bool own, QByteArray relative)
    {
        return OwnFolder(std::move(held), std::move(path), own, std::move(relative));
    }
    static const Held &held(const OwnFolder &folder) { return folder.held_; }
    static bool own(const OwnFolder &folder) { return folder.own_; }
    static const QByteArray &relative(const OwnFolder &folder) { return folder.relative_; }
};

detail::Held detail::HeldOf(const OwnFolder &folder) { return OwnFolderAccess::held(folder); }

namespace {

OwnFolder openOwn(const QString &top, const QString &relative, bool create, QString *error, bool quiet)
{
    const Held start = programFolder(create, quiet ? nullptr : error);
    if (!start)
        return {};
    const QStringList parts = relative.isEmpty() ? QStringList() : relative.split(QLatin1Char('/'));
    const QByteArray none;
    QString reached;
    Held folder = walkDown(start, top, parts, create, Way::Own, &none, reached, error, quiet);
    if (!folder)
        return {};
    return OwnFolderAccess::make(std::move(folder), reached, true, native(relative));
}

// The text of the link at path: below the program folder read from the folder that holds it
// (reached as every folder there is), elsewhere as the system reads it.
bool linkText(const QString &path, QByteArray &target)
{
    char text[4096];
    ssize_t n = -1;
    QString top, relative;
    if (belowProgramFolder(path, top, relative)) {
        if (relative.isEmpty())
            return false;
        const qsizetype cut = relative.lastIndexOf(QLatin1Char('/'));
        const OwnFolder parent = openOwn(top, cut < 0 ? QString() : relative.left(cut), false, nullptr, true);
        if (!parent.isOpen())
            return false;
        n = ::readlinkat(parent.handle(), native(relative.mid(cut + 1)).constData(), text, sizeof text - 1);
    } else {
        n = ::readlink(native(path).constData(), text, sizeof text - 1);  // a link of the user's, by its path
    }
    if (n < 0)
        return false;
    target = QByteArray(text, n);
    return true;
}

}  // namespace

namespace {

// " to " and where the link at path leads; empty when that cannot be read.
QString leadsTo(const QString &path)
{
    QByteArray target;
    return linkText(path, target) ? QStringLiteral(" to ") + ShownName(NameText(target)) : QString();
}

QString ownKind(bool folder) { return folder ? QStringLiteral("a folder") : QStringLiteral("a file"); }

// What a link at path is and what the program did about it, without the step.
QString LinkRefusalFact(const QString &path, bool folder)
{
    return QStringLiteral("%1 is a link%2, not %3 of Velmiro's own: Velmiro does not write through a link in its "
                          "folder, so it was left as it is.")
        .arg(shown(path), leadsTo(path), ownKind(folder));
}

QString LinkNotReadFact(const QString &path, bool folder)
{
    return QStringLiteral("%1 is a link%2, not %3 of Velmiro's own: Velmiro does not read through a link in its "
                          "folder, so what it leads to was left out.")
        .arg(shown(path), leadsTo(path), ownKind(folder));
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

OwnFolder::OwnFolder(Held held, QString path, bool own, QByteArray relative)
    : held_(std::move(held)), fd_(held_ ? held_->fd : -1), path_(std::move(path)), own_(own),
      relative_(std::move(relative))
{}

OwnFolder::OwnFolder(OwnFolder &&other) noexcept
    : held_(std::move(other.held_)), fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), own_(other.own_),
      relative_(std::move(other.relative_))
{}

OwnFolder &OwnFolder::operator=(OwnFolder &&other) noexcept
{
    if (this != &other) {
        held_ = std::move(other.held_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        own_ = other.own_;
        relative_ = std::move(other.relative_);
    }
    return *this;
}

OwnFolder::~OwnFolder() = default;

void SetProgramFolder(const QString &folder)
{
    const QString named = folder.isEmpty()
                              ? QString()
                              : QDir::cleanPath(QDir::isAbsolutePath(folder) ? folder : QDir(folder).absolutePath());
    {
        // Known already (the start learns it before its application object, and again after):
        // the folder held stays while its name still leads to it.
        const QMutexLocker hold(&doorLock);
        struct stat held {
        }, there{};
        if (!named.isEmpty() && named == programFolderNamed && programFolderHeld &&
            ::fstat(programFolderHeld->fd, &held) == 0 && ::stat(native(named).constData(), &there) == 0 &&
            held.st_dev == there.st_dev && held.st_ino == there.st_ino)
            return;
    }
    // The one open of the program folder by its path: the user's links to it followed, here.
    const int fd = named.isEmpty() ? -1 : ::open(native(named).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QMutexLocker hold(&doorLock);
    programFolderNamed = named;
    programFolderHeld = detail::Hold(fd);
    programFolderResolved = fd >= 0 ? pathOfDescriptor(fd) : QString();
    foldersHeld.clear();
}

QString ProgramFolder()
{
    const QMutexLocker hold(&doorLock);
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
    const QFileInfo installed(
        QDir(tree).filePath(InstalledPlaceOf(relative)));  // the installation's, outside the program folder
    return (folder ? installed.isDir() : installed.isFile()) ? installed.absoluteFilePath() : QString();
}

}  // namespace

QString InstalledPlaceOf(const QString &relative)
{
    static const QRegularExpression factoryCopy(QStringLiteral("^Backups/(Data/[^/]+|INI/([^/]+))$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = factoryCopy.match(relative);
    if (!m.hasMatch())
        return relative;
    return m.hasCaptured(2) ? m.captured(2) : m.captured(1);
}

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
        fail(error, QStringLiteral("%1 lies outside Velmiro's folder %2").arg(shown(path), shown(ProgramFolder())),
             EINVAL);
        return {};
    }
    return openOwn(top, relative, create, error);
}

OwnFolder OwnFolder::openChosen(const QString &path, bool create, QString *error)
{
    if (InProgramFolder(path))
        return open(path, create, error);
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
    Held folder = openAsNamed(clean, create, error);
    return folder ? OwnFolder(std::move(folder), clean, false, QByteArray()) : OwnFolder();
}

OwnFolder OwnFolder::openParent(const QString &path, bool create, QString &name, QString *error)
{
    QString top, relative;
    if (!belowProgramFolder(path, top, relative) || relative.isEmpty()) {
        fail(error, QStringLiteral("%1 lies outside Velmiro's folder %2").arg(shown(path), shown(ProgramFolder())),
             EINVAL);
        return {};
    }
    const qsizetype cut = relative.lastIndexOf(QLatin1Char('/'));
    name = relative.mid(cut + 1);
    return openOwn(top, cut < 0 ? QString() : relative.left(cut), create, error);
}

bool MakeFolder(const QString &path, QString *error)
{
    if (!InProgramFolder(path))
        return openAsNamed(QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath()), true,
                           error) != nullptr;
    return OwnFolder::open(path, true, error).isOpen();
}

bool ReplaceFileMakingFolders(const QString &path, const QByteArray &bytes, QString *error, AtTheName atTheName)
{
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
    return MakeFolder(clean.left(std::max<qsizetype>(clean.lastIndexOf(QLatin1Char('/')), 1)), error) &&
           ReplaceFile(path, bytes, error, atTheName);
}

EntryKind KindAt(const QString &path)
{
    if (!InProgramFolder(path)) {
        struct stat there {};
        return ::lstat(native(path).constData(), &there) != 0 ? EntryKind::Missing  // the user's
                                                              : kindOf(there.st_mode);
    }
    QString name;
    const OwnFolder parent = OwnFolder::openParent(path, false, name);
    if (parent.isOpen())
        return parent.kind(name);
    // The program folder itself has no folder of the program's above it.
    if (QString top, relative; belowProgramFolder(path, top, relative) && relative.isEmpty())
        return programFolder(false, nullptr) ? EntryKind::Folder : EntryKind::Missing;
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
        const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(path).absolutePath());
        const qsizetype cut = clean.lastIndexOf(QLatin1Char('/'));
        name = clean.mid(cut + 1);
        parent = OwnFolder::openChosen(cut > 0 ? clean.left(cut) : QStringLiteral("/"), false, error);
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
        if (!NameMatches(matches, name))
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
        fail(error, QStringLiteral("%1 lies outside the folder %2").arg(shown(relative), shown(path_)), EINVAL);
        return {};
    }
    QString reached;
    Held folder = walkDown(held_, path_, clean.isEmpty() ? QStringList() : clean.split(QLatin1Char('/')), create,
                           Way::Own, nullptr, reached, error);
    if (!folder)
        return {};
    return OwnFolder(std::move(folder), reached, own_, clean.isEmpty() ? relative_ : joined(relative_, native(clean)));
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
    std::vector<detail::FolderEntry> listed;
    detail::ListFolder(fd_, listed);
    found.reserve(qsizetype(listed.size()));
    for (const detail::FolderEntry &entry : listed) {
        const EntryKind kind = entry.kind == DT_REG   ? EntryKind::File
                               : entry.kind == DT_DIR ? EntryKind::Folder
                               : entry.kind == DT_LNK ? EntryKind::Link
                                                      : EntryKind::Other;
        found.append({NameText(entry.name), kind});
    }
    return found;
}

QList<OwnFolder::Status> OwnFolder::entriesWithStatus(QString *error) const
{
    QList<Status> found;
    if (!isOpen())
        return found;
    NoteRead(path_);
    const auto unlisted = [&](int code) {
        fail(error, QStringLiteral("Unable to list the folder %1: %2").arg(shown(path_), systemText(code)), code);
        return QList<Status>();
    };
    std::vector<detail::FolderEntry> listed;
    if (!detail::ListFolder(fd_, listed))
        return unlisted(errno);
    for (const detail::FolderEntry &entry : listed) {
        const QString name = NameText(entry.name);
        struct stat there {};
        if (::fstatat(fd_, entry.name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;  // gone since it was listed
            return unlisted(errno);
        }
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
    return fail(error, QStringLiteral("Unable to remove %1: %2").arg(shown(pathOf(name)), systemText(code)), code);
}

bool OwnFolder::removeTree(const QString &name, QString *error) const
{
    int code = 0;
    bool tooDeep = false;
    if (own_)
        forgetFoldersAt(joined(relative_, native(name)));
    if (isOpen() && removeTreeAt(fd_, native(name), code, tooDeep))
        return true;
    return fail(error,
                QStringLiteral("Unable to remove %1: %2")
                    .arg(shown(pathOf(name)),
                         tooDeep ? QStringLiteral("folders lie in it more than %1 deep").arg(detail::kMaxTreeDepth)
                                 : systemText(code ? code : EBADF)),
                code);
}

bool OwnFolder::rename(const QString &name, const OwnFolder &to, const QString &newName, QString *error,
                       bool noReplace) const
{
    const QByteArray from = native(name), into = native(newName);
    // Whatever folder stood at either name is another one from here on.
    if (own_)
        forgetFoldersAt(joined(relative_, from));
    if (to.own_)
        forgetFoldersAt(joined(to.relative_, into));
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
    return fail(error, QStringLiteral("Unable to rename %1: %2").arg(shown(pathOf(name)), systemText(code)), code);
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
    return fail(error, QStringLiteral("Unable to write %1 to the disk: %2").arg(shown(path_), systemText(code)), code);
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
    // A link there is opened not at all (O_NOFOLLOW), and named.
    return ReadWholeFileIn(fd_, name, pathOf(name), maxBytes, bytes, error);
}

bool OwnFolder::writeFile(const QString &name, const QByteArray &bytes, QString *error) const
{
    if (!isOpen())
        return fail(error, QStringLiteral("Unable to write to %1: %2").arg(shown(pathOf(name)), systemText(EBADF)),
                    EBADF);
    return detail::ReplaceInFolder(held_, name, pathOf(name), bytes, error);
}

namespace {

// The plain file at source opened to be copied (read as every file is read), with its status;
// false with error naming it.
bool openSource(const QString &source, int &in, struct stat &from, int &code, QString &reason)
{
    qint64 size = 0;
    if (detail::OpenToRead(source, in, &reason, &size) != FileRead::Read) {
        code = errno ? errno : EIO;
        return false;
    }
    if (::fstat(in, &from) != 0) {
        code = errno;
        reason = QStringLiteral("Unable to read %1: %2").arg(shown(source), systemText(code));
        ::close(in);
        in = -1;
        return false;
    }
    return true;
}

}  // namespace

bool OwnFolder::copyFileIn(const QString &source, const QString &name, QString *error) const
{
    // The source is read as every file is read, through the door when it lies in the program
    // folder. The copy keeps its mode, and its owner may write it: a copy of a file installed
    // read-only is the user's to change.
    int in = -1, code = 0;
    struct stat from {};
    QString reason;
    if (!openSource(source, in, from, code, reason))
        return fail(error, reason, code);
    const bool tooLarge = from.st_size > kMaxReplacedFileBytes;
    const EntryKind there = kind(name);
    if (tooLarge || there == EntryKind::Folder) {
        ::close(in);
        if (tooLarge)
            return fail(error,
                        QStringLiteral("%1 is larger than %2 bytes, far larger than any file Velmiro writes; it was "
                                       "not read")
                            .arg(shown(source))
                            .arg(kMaxReplacedFileBytes),
                        EFBIG);
        return fail(error,
                    QStringLiteral("Unable to write to %1: a folder stands where the file should be, so it was left "
                                   "as it was")
                        .arg(shown(pathOf(name))),
                    EISDIR);
    }
    const bool copied =
        detail::ReplaceInFolder(held_, name, pathOf(name), QByteArray(), error,
                                int((from.st_mode & 07777) | S_IRUSR | S_IWUSR), in, qint64(from.st_size), source);
    ::close(in);
    return copied;
}

namespace {

// The end of an unsynced write of a new file (out, when it opened) in folder: its time of last
// change set to modified (when given) unless error tells of a failure, then the file closed. On
// any failure the file goes, and reason tells the first.
bool finishNewFile(const OwnFolder &folder, const QString &name, int out, const timespec *modified, int &error,
                   QString &reason)
{
    if (error == 0 && modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, *modified};
        if (::futimens(out, times) != 0)
            error = errno;
    }
    if (out >= 0 && ::close(out) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return true;
    reason = systemText(error);
    if (out >= 0)
        folder.removeFile(name);
    return false;
}

}  // namespace

bool OwnFolder::copyNewFile(const QString &source, const QString &name, const timespec *modified, int &error,
                            bool &reading, QString &reason) const
{
    int in = -1;
    struct stat from {};
    error = 0;
    reading = true;
    if (!openSource(source, in, from, error, reason)) {
        reason = systemText(error);
        return false;
    }
    reading = false;
    const int out = createNew(name, S_IRUSR | S_IWUSR);
    // Factory files may be installed read-only; the user's copies must be writable.
    if (out < 0 || ::fchmod(out, (from.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0)
        error = errno;
    if (error == 0)
        error = detail::CopyBytes(in, qint64(from.st_size), out, reading);
    ::close(in);
    return finishNewFile(*this, name, out, modified, error, reason);
}

bool OwnFolder::writeNewFile(const QString &name, const QByteArray &bytes, const timespec *modified, int &error,
                             QString &reason) const
{
    error = 0;
    const int out = createNew(name, 0666);
    if (out < 0 || !writeAll(out, bytes.constData(), bytes.size(), error))
        error = out < 0 ? errno : error;
    return finishNewFile(*this, name, out, modified, error, reason);
}

namespace {

// Opens the file name in folder for writing (with the further flags), never through a link and
// never waiting on a named pipe: a plain file's descriptor, or -1 with error saying what stands
// there instead.
int openPlainForWriting(const OwnFolder &folder, const QString &name, int flags, QString *error)
{
    const QByteArray own = native(name);
    const QString where = shown(folder.pathOf(name));
    const int fd = ::openat(folder.handle(), own.constData(),
                            O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0666);
    struct stat there {};
    if (fd >= 0 && ::fstat(fd, &there) == 0 && S_ISREG(there.st_mode)) {
        ::fcntl(fd, F_SETFL, (O_WRONLY | flags) & ~(O_CREAT | O_TRUNC));
        return fd;
    }
    const int code = fd < 0 ? errno : EINVAL;
    if (fd >= 0)
        ::close(fd);
    struct stat odd {};
    if (::fstatat(folder.handle(), own.constData(), &odd, AT_SYMLINK_NOFOLLOW) != 0)
        fail(error, QStringLiteral("Unable to write to %1: %2").arg(where, systemText(code)), code);
    else if (S_ISLNK(odd.st_mode))
        fail(error, LinkRefusal(folder.pathOf(name), false), ELOOP);
    else if (!S_ISREG(odd.st_mode))
        fail(error,
             QStringLiteral("Unable to write to %1: %2 stands where the file should be")
                 .arg(where, NotAPlainFileKind(odd.st_mode)),
             code);
    else
        fail(error, QStringLiteral("Unable to write to %1: %2").arg(where, systemText(code)), code);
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
    return fail(error, QStringLiteral("Unable to write to %1: %2").arg(shown(path), systemText(code)), code);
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
