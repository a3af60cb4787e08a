#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace app {

namespace {
const QByteArray kShow = "show\n";
const QByteArray kShown = "shown\n";
const QByteArray kStarting = "starting\n";
}  // namespace

QString AlreadyRunningText()
{
    return QStringLiteral("Velmiro is already running in your TaskBar!\r\rClick the Velmiro icon in your TaskBar.");
}

SingleInstance::SingleInstance(const QString &folder) : folder_(QDir(folder).absolutePath()) {}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

QString SingleInstance::serverName(const QString &folder)
{
    const QByteArray key = QDir(folder).absolutePath().toUtf8();
    return QStringLiteral("velmiro-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleInstance::acquire()
{
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(folder_ + QStringLiteral("/velmiro.lock"));
    // A lock whose process has ended is stale at once; a live one is never taken over.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0))
        return false;
    // The lock file's own helper lock, left when a start was killed while it took over a stale
    // lock; with the lock held here nobody else is taking it over.
    QFile::remove(folder_ + QStringLiteral("/velmiro.lock.rmlock"));
    server_ = new QLocalServer(this);
    // Only this user may ask the window to show itself.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(folder_);
    QLocalServer::removeServer(name);  // a socket left by a crashed instance: we hold the lock
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine(64);
            const bool shown = request == kShow && onShowRequest && onShowRequest();
            socket->write(shown ? kShown : kStarting);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::askRunningToShow(const QString &folder, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(folder));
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

}  // namespace app
