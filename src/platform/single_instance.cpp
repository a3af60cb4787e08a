// One running Velmiro per program folder: a kernel lock (flock) on a file in the folder, held
// for the life of the process, and a local socket on which a later start asks the running one
// to show its window.
//
// The kernel drops the lock when its holder ends, however it ends, so a lock file left behind
// (empty after a power cut, unreadable, written on another machine, naming a process id that
// now belongs to something else) never blocks a start: only a live process that holds this
// very file does. The file's text (process id and machine) is for people, never trusted.
//
// The socket lives in a folder only this user can enter: the session's runtime folder
// (XDG_RUNTIME_DIR), or else a folder of the user's own in the temporary folder. A socket in
// the shared temporary folder under a name anyone can work out would let another local user
// take the name first, leaving the program without a listener and receiving its "show"
// requests. The exchange is one line: "show" asked, "shown" or "starting" answered. It needs
// no Qt Network, which would otherwise be loaded, with its dozen libraries, before the window.
#include "platform/real_services.h"

#include "base/own_folder.h"
#include "base/steps.h"
#include "platform/platform_options.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

const QByteArray kShow = "show\n";
const QByteArray kShown = "shown\n";
const QByteArray kStarting = "starting\n";
// Longer than any request: a caller that sends more without ending its line is dropped.
constexpr qsizetype kLongestRequest = 64;
// How long the listener rests when a connection cannot be taken for want of descriptors.
constexpr int kAcceptRestMs = 1000;

QString socketName(const QString &folder)
{
    // The folder itself, not its name: a start through a link to it, through another mount of
    // it or with another spelling of its path finds the program running there. (A folder not
    // there yet has nobody running on it; its name serves until it is made.)
    struct stat there {};
    const QByteArray path = QFile::encodeName(QDir(folder).absolutePath());
    const QByteArray key = ::stat(path.constData(), &there) == 0 && S_ISDIR(there.st_mode)
                               ? "folder " + QByteArray::number(qulonglong(there.st_dev)) + ' ' +
                                     QByteArray::number(qulonglong(there.st_ino))
                               : path;
    return QStringLiteral("velmiro-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

// A folder only this user can enter: a real folder (not a link to one), the user's own, with
// no access for anyone else.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st {};
    // The user's runtime folder, or the one of the user's own under the temporary folder.
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The folder the sockets live in, made when it is the program's own and missing; empty when
// no private folder is to be had (then no start can ask another to show itself, and the lock
// alone keeps a second one from running).
QByteArray socketFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/')) {
        const QByteArray clean = QFile::encodeName(QDir::cleanPath(QFile::decodeName(runtime)));
        if (isPrivateFolder(clean))
            return clean;
    }
    // A fixed name, so that every start of this user finds it; taken by anyone else, or
    // opened up to others, it is refused rather than used.
    const QByteArray own = QFile::encodeName(QDir::cleanPath(QDir::tempPath())) + "/velmiro-" +
                           QByteArray::number(qulonglong(::geteuid()));
    if (::mkdir(own.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(own) ? own : QByteArray();
}

// Where the socket of the given name lives; empty when there is no private folder for it.
QByteArray socketPath(const QString &name)
{
    const QByteArray folder = socketFolder();
    return folder.isEmpty() ? QByteArray() : folder + '/' + QFile::encodeName(name);
}

// A socket a later start may talk to: a socket, not a file or a link, and the user's own.
bool isOwnSocket(const QByteArray &path)
{
    struct stat st {};
    // In the user's private runtime folder.
    return ::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

// A Unix socket address; false when the path is too long for one.
bool unixAddress(const QByteArray &path, sockaddr_un &address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Waits until the socket can be read (or written) or the deadline passes; a closed or failed
// connection counts as ready, so that the next read or write tells.
bool waitUntilReady(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Appends what has arrived on a non-blocking socket to `into`, without waiting; false when the
// other side has closed or the connection failed.
bool receiveWaiting(int fd, QByteArray &into)
{
    for (;;) {
        char chunk[64];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0)
            into.append(chunk, n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return n < 0 && errno == EAGAIN;
    }
}

// The asking side: one connection to a running instance's socket.
class Asker {
public:
    ~Asker()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool connectTo(const QString &name, int timeoutMs)
    {
        const QByteArray path = socketPath(name);
        sockaddr_un address;
        if (!unixAddress(path, address) || !isOwnSocket(path))
            return false;
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd_ < 0)
            return false;
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            if (::connect(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
                return true;
            // A full backlog: the running instance has not accepted the earlier askers yet.
            if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired())
                return false;
            ::usleep(10000);
        }
    }

    bool write(const QByteArray &bytes, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else if (n < 0 && errno == EAGAIN && waitUntilReady(fd_, POLLOUT, deadline))
                continue;
            else
                return false;
        }
        return true;
    }

    // Reads what has arrived, waiting at most timeoutMs for something; false when nothing
    // came, the other side closed, or the connection failed.
    bool readSome(int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            const qsizetype before = received_.size();
            const bool open = receiveWaiting(fd_, received_);
            if (received_.size() > before)
                return true;
            if (!open || !waitUntilReady(fd_, POLLIN, deadline))
                return false;
        }
    }

    bool hasLine() const { return received_.contains('\n'); }
    // The first line, with its line end.
    QByteArray line() const { return received_.left(received_.indexOf('\n') + 1); }

private:
    int fd_ = -1;
    QByteArray received_;
};

// A connection from a later start, until it is answered.
struct Caller {
    int fd = -1;
    QSocketNotifier *notifier = nullptr;  // deleted later: it may be the one running now
    QByteArray received;
    ~Caller()
    {
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(fd);
    }
};

class FolderInstance : public SingleInstance {
public:
    explicit FolderInstance(const QString &folder) : folder_(QDir(folder).absolutePath()) {}
    ~FolderInstance() override
    {
        callers_.clear();
        if (listenFd_ >= 0) {
            listener_.reset();
            ::close(listenFd_);
            ::unlink(listenPath_.constData());  // in the user's private runtime folder
        }
        // Closing the file releases the lock. The file stays: removing it would let a start
        // that opened it a moment ago lock a file nobody else can see any more.
        if (fd_ >= 0)
            ::close(fd_);
    }

    InstanceClaim claim(QString *error) override
    {
        const InstanceClaim c = lock(error);
        if (c == InstanceClaim::Acquired)
            listen();
        return c;
    }

    bool askRunningToShow(int timeoutMs) override
    {
        Asker asker;
        if (!asker.connectTo(socketName(folder_), timeoutMs) || !asker.write(kShow, timeoutMs))
            return false;
        while (!asker.hasLine())
            if (!asker.readSome(timeoutMs))
                return false;
        return asker.line() == kShown;
    }

private:
    QString lockPath() const { return folder_ + QStringLiteral("/velmiro.lock"); }

    InstanceClaim notWritable(QString *error, int err) const
    {
        if (error)
            *error = folderNotWritableText(folder_, err);
        return InstanceClaim::FolderNotWritable;
    }

    // Clears the lock's name of what is not a lock file: a file or a link goes (a link itself,
    // never what it leads to), an empty folder too. A folder that holds something is moved aside
    // beside it ("velmiro.lock.old"), never removed with what it holds.
    bool setAside() const
    {
        const QString name = QStringLiteral("velmiro.lock");
        const base::OwnFolder folder = base::OwnFolder::openChosen(folder_, false);
        switch (folder.kind(name)) {
        case base::EntryKind::Missing: return folder.isOpen();
        case base::EntryKind::Folder: break;
        default: return folder.removeFile(name);
        }
        if (::unlinkat(folder.handle(), QFile::encodeName(name).constData(), AT_REMOVEDIR) == 0)
            return true;
        for (int n = 1; n < 100; ++n) {
            const QString aside = name + QStringLiteral(".old") + (n > 1 ? QString::number(n) : QString());
            if (folder.kind(aside) != base::EntryKind::Missing)
                continue;
            if (!folder.rename(name, folder, aside, nullptr, true))
                return false;
            qWarning("velmiro: a folder had the lock file's name; it was moved to %s",
                     qPrintable(folder.pathOf(aside)));
            return true;
        }
        return false;
    }

    // A running instance answers on the socket, whatever it answers.
    bool anyoneAnswers()
    {
        Asker asker;
        if (!asker.connectTo(socketName(folder_), 1000))
            return false;
        asker.write(kShow, 1000);
        return asker.readSome(2000);
    }

    InstanceClaim lock(QString *error)
    {
        if (!base::MakeFolder(folder_))
            return notWritable(error, errno);
        const QByteArray path = QFile::encodeName(lockPath());
        // Never waiting on whatever has the name: a named pipe opened for reading and writing
        // does not block, and is refused below like any other thing that is not a plain file.
        auto open = [&path] {
            return ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        };
        int fd = open();
        struct stat opened {};
        const bool plain = fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
        if (fd >= 0 && !plain) {
            ::close(fd);
            fd = -1;
            errno = EINVAL;
        }
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == ELOOP || errno == EISDIR || errno == EINVAL)) {
            // A lock we may not open (another owner's mode, a link) or that is no plain file (a
            // folder, a named pipe): the name is the program's own, and what holds it is stale
            // unless a running instance answers; then it is replaced.
            if (anyoneAnswers())
                return InstanceClaim::HeldByRunning;
            if (setAside())
                fd = open();
        }
        if (fd < 0)
            return notWritable(error, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK || err == EINTR) {
                ::close(fd);
                return InstanceClaim::HeldByRunning;
            }
            // A file system without locks: the socket alone tells whether one runs.
            if (anyoneAnswers()) {
                ::close(fd);
                return InstanceClaim::HeldByRunning;
            }
        }
        // The holder's process and machine, for people looking at the folder. Written over the
        // last holder's record and then cut to its length: emptying the file first would free its
        // block, and a file system that discards freed blocks at once (ext4 mounted with
        // "discard" and no journal) makes every start wait for the device.
        const QByteArray who =
            QByteArray::number(qint64(::getpid())) + '\n' + QSysInfo::machineHostName().toUtf8() + "\nvelmiro\n";
        if (::pwrite(fd, who.constData(), size_t(who.size()), 0) != who.size() || ::ftruncate(fd, who.size()) != 0) {
            const int err = errno ? errno : ENOSPC;
            ::close(fd);
            return notWritable(error, err);
        }
        fd_ = fd;
        // The helper lock an earlier version's lock file left when a start was killed while it
        // took over a stale lock; with the lock held here nobody else is taking it over.
        base::OwnFolder::openChosen(folder_, false).removeFile(QStringLiteral("velmiro.lock.rmlock"));
        return InstanceClaim::Acquired;
    }

    void listen()
    {
        const QByteArray path = socketPath(socketName(folder_));
        sockaddr_un address;
        if (!unixAddress(path, address)) {
            qWarning("velmiro: no private folder for the socket on which a later start asks this one to show "
                     "itself (XDG_RUNTIME_DIR, or %s/velmiro-%llu, must be a folder of the user's own that "
                     "nobody else may enter)",
                     qPrintable(QDir::cleanPath(QDir::tempPath())), qulonglong(::geteuid()));
            return;
        }
        // Whatever has the name in the private folder (the user's runtime folder, outside the
        // program folder) was left by an ended instance of this user (we hold the lock): it goes.
        ::unlink(path.constData());  // in the user's private runtime folder
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                        ::chmod(path.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, 50) == 0;
        if (!ok) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        listenFd_ = fd;
        listenPath_ = path;
        listener_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(listener_.get(), &QSocketNotifier::activated, listener_.get(), [this] { acceptAskers(); });
    }

    void acceptAskers()
    {
        for (;;) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == ECONNABORTED || errno == EINTR)
                    continue;
                // Out of descriptors or memory, the connection stays queued and the listener
                // would be woken again at once, for ever: it rests a while instead.
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    listener_->setEnabled(false);
                    QTimer::singleShot(kAcceptRestMs, listener_.get(), [this] { listener_->setEnabled(true); });
                }
                return;
            }
            auto asker = std::make_unique<Caller>();
            asker->fd = fd;
            asker->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
            Caller *c = asker.get();
            QObject::connect(asker->notifier, &QSocketNotifier::activated, asker->notifier, [this, c] { read(c); });
            callers_.push_back(std::move(asker));
        }
    }

    // One asker's request line: answered once it is whole, then the connection is closed.
    void read(Caller *c)
    {
        const bool gone = !receiveWaiting(c->fd, c->received);
        const qsizetype end = c->received.indexOf('\n');
        if (end < 0) {
            if (gone || c->received.size() > kLongestRequest)
                drop(c);  // gone, or talking on, without a whole line
            return;
        }
        const QByteArray request = c->received.left(end + 1);
        c->notifier->setEnabled(false);  // answered once, even if showing the window takes a while
        const bool shown = request == kShow && onShowRequest && onShowRequest();
        const QByteArray &answer = shown ? kShown : kStarting;
        [[maybe_unused]] const ssize_t sent = ::send(c->fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
        drop(c);
    }

    void drop(Caller *c)
    {
        for (auto it = callers_.begin(); it != callers_.end(); ++it)
            if (it->get() == c) {
                callers_.erase(it);
                return;
            }
    }

    QString folder_;
    int fd_ = -1;
    int listenFd_ = -1;
    QByteArray listenPath_;
    std::unique_ptr<QSocketNotifier> listener_;
    std::vector<std::unique_ptr<Caller>> callers_;
};

}  // namespace

QString folderNotWritableStep(const QString &folder, int error, bool wholeFolder)
{
    switch (error) {
    case EROFS:
        return QStringLiteral("Start Velmiro with --appdir and a folder on a disk it can write to, or have that disk "
                              "mounted for writing.");
    case EACCES:
    case EPERM: {
        // Only its owner can give the folder back its write permission.
        struct stat there {};
        if (::stat(QFile::encodeName(folder).constData(), &there) == 0 && there.st_uid != ::geteuid())  // the user's
            return QStringLiteral("It belongs to another user: start Velmiro with --appdir and a folder of your own.");
        return (wholeFolder
                    ? QStringLiteral("To mend it, make the folder and everything in it writable for you: ") +
                          base::ShellCommand(QStringLiteral("chmod -R u+rwX"), {QDir::toNativeSeparators(folder)})
                    : QStringLiteral("To mend it, make the folder writable for you: ") +
                          base::ShellCommand(QStringLiteral("chmod u+rwx"), {QDir::toNativeSeparators(folder)})) +
               QStringLiteral("\rOr start Velmiro with --appdir and a folder you can write to.");
    }
    case ENOTDIR:
    case EEXIST: return QStringLiteral("Start Velmiro with --appdir and a folder elsewhere.");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Free some room on the disk, then start Velmiro again.");
    default: return QStringLiteral("Start Velmiro with --appdir and a folder it can write to.");
    }
}

QString folderNotWritableText(const QString &folder, int error)
{
    // The nearest part of the path that stands: the folder to make writable, or the file in a
    // folder's place.
    QString standing = QDir::cleanPath(QDir(folder).absolutePath());
    while (standing != QLatin1String("/") && !QFileInfo::exists(standing))  // the program folder's own path
        standing = QFileInfo(standing).absolutePath();
    if (error == ENOTDIR || error == EEXIST)
        while (standing != QLatin1String("/") && QFileInfo(standing).isDir())  // the program folder's own path
            standing = QFileInfo(standing).absolutePath();
    // The folder itself when it stands; else the nearest part of its path, where the folder is
    // still to be made.
    const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
    QString step = folderNotWritableStep(standing, error, standing == wanted);
    if (error == EROFS)
        step.prepend(QStringLiteral("It lies on a disk that is mounted read-only. "));
    else if (error == ENOTDIR || error == EEXIST)
        step.prepend(QStringLiteral("%1 is a file, not a folder. ").arg(QDir::toNativeSeparators(standing)));
    return QStringLiteral("Velmiro cannot write to its folder\r%1\r(%2)\r\r%3")
        .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(error ? error : EIO)), step);
}

QString singleInstanceSocketPath(const QString &folder)
{
    return QFile::decodeName(socketPath(socketName(QDir(folder).absolutePath())));
}

std::unique_ptr<SingleInstance> makeFolderInstance(const QString &folder)
{
    return std::make_unique<FolderInstance>(folder);
}

}  // namespace platform
