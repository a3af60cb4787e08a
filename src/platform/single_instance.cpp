// One running Velmiro per program folder: a kernel lock (flock) on a file in the folder, held
// for the life of the process, and a local socket on which a later start asks the running one
// to show its window.
//
// The kernel drops the lock when its holder ends, however it ends, so a lock file left behind
// (empty after a power cut, unreadable, written on another machine, naming a process id that
// now belongs to something else) never blocks a start: only a live process that holds this
// very file does. The file's text (process id and machine) is for people, never trusted.
#include "platform/real_services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kShow = "show\n";
const QByteArray kShown = "shown\n";
const QByteArray kStarting = "starting\n";

QString socketName(const QString &folder)
{
    const QByteArray key = QDir(folder).absolutePath().toUtf8();
    return QStringLiteral("velmiro-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

class FolderInstance : public SingleInstance {
public:
    explicit FolderInstance(const QString &folder) : folder_(QDir(folder).absolutePath()) {}
    ~FolderInstance() override
    {
        if (server_)
            server_->close();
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
        QLocalSocket socket;
        socket.connectToServer(socketName(folder_));
        if (!socket.waitForConnected(timeoutMs))
            return false;
        socket.write(kShow);
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(timeoutMs))
                return false;
        return socket.readLine(64) == kShown;
    }

private:
    QString lockPath() const { return folder_ + QStringLiteral("/velmiro.lock"); }

    InstanceClaim notWritable(QString *error, const QString &reason) const
    {
        if (error)
            *error = QStringLiteral("Velmiro cannot write to its folder\r%1\r(%2)")
                         .arg(QDir::toNativeSeparators(folder_), reason);
        return InstanceClaim::FolderNotWritable;
    }
    InstanceClaim notWritable(QString *error, int err) const
    {
        return notWritable(error, QString::fromLocal8Bit(std::strerror(err)));
    }

    // A running instance answers on the socket, whatever it answers.
    bool anyoneAnswers()
    {
        QLocalSocket socket;
        socket.connectToServer(socketName(folder_));
        if (!socket.waitForConnected(1000))
            return false;
        socket.write(kShow);
        socket.waitForBytesWritten(1000);
        return socket.canReadLine() || socket.waitForReadyRead(2000);
    }

    InstanceClaim lock(QString *error)
    {
        if (!QDir().mkpath(folder_))
            return notWritable(error, QStringLiteral("the folder cannot be created"));
        const QByteArray path = QFile::encodeName(lockPath());
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == ELOOP)) {
            // A lock file we may not open (another owner's mode, a link): it is stale unless
            // a running instance answers; then it is replaced.
            if (anyoneAnswers())
                return InstanceClaim::HeldByRunning;
            if (::unlink(path.constData()) == 0)
                fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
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
        // The holder's process and machine, for people looking at the folder.
        const QByteArray who =
            QByteArray::number(qint64(::getpid())) + '\n' + QSysInfo::machineHostName().toUtf8() + "\nvelmiro\n";
        if (::ftruncate(fd, 0) != 0 || ::write(fd, who.constData(), size_t(who.size())) != who.size()) {
            const int err = errno ? errno : ENOSPC;
            ::close(fd);
            return notWritable(error, err);
        }
        fd_ = fd;
        // The helper lock an earlier version's lock file left when a start was killed while it
        // took over a stale lock; with the lock held here nobody else is taking it over.
        QFile::remove(lockPath() + QStringLiteral(".rmlock"));
        return InstanceClaim::Acquired;
    }

    void listen()
    {
        server_ = std::make_unique<QLocalServer>();
        // Only this user may ask the window to show itself.
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        const QString name = socketName(folder_);
        QLocalServer::removeServer(name);  // a socket left by an ended instance: we hold the lock
        server_->listen(name);
        QLocalServer *server = server_.get();
        QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    const QByteArray request = socket->readLine(64);
                    const bool shown = request == kShow && onShowRequest && onShowRequest();
                    socket->write(shown ? kShown : kStarting);
                    socket->flush();
                    socket->disconnectFromServer();
                });
            }
        });
    }

    QString folder_;
    int fd_ = -1;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace

std::unique_ptr<SingleInstance> makeFolderInstance(const QString &folder)
{
    return std::make_unique<FolderInstance>(folder);
}

}  // namespace platform
