#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

namespace {
const QByteArray ComeForward("come forward\n");
constexpr int SocketWaitMs = 1000;
} // namespace

InstanceLock::InstanceLock(QObject* parent)
    : QObject(parent)
{
}

InstanceLock::~InstanceLock() = default;

QString InstanceLock::lockFilePath(const QString& folder) { return folder + QStringLiteral("/zentrivo.lock"); }

QString InstanceLock::socketPath(const QString& folder)
{
    // A socket's path is short (108 bytes): the runtime folder and a digest of the settings folder
    // rather than the settings folder itself.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray digest = QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(16);
    return runtime + QStringLiteral("/zentrivo-") + QString::fromLatin1(digest);
}

InstanceLock::Outcome InstanceLock::acquire(const QString& folder)
{
    if (folder.isEmpty())
        return Outcome::Unavailable;
    folder_ = folder;
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(lockFilePath(folder));
    // A copy that runs for days keeps its lock: only a lock whose process is gone is stale.
    lock_->setStaleLockTime(0);
    // The lock records the application's name, and a later copy takes a lock whose holder runs
    // under another file name for one left by a killed copy whose number was reused: it must
    // record the program file's own name, whatever name the program shows.
    const QString shownName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const bool locked = lock_->tryLock(0);
    QCoreApplication::setApplicationName(shownName);
    if (locked)
        return Outcome::Acquired;
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    return held ? Outcome::HeldByAnother : Outcome::Unavailable;
}

void InstanceLock::listen(std::function<void()> onCall)
{
    const QString path = socketPath(folder_);
    if (!lock_ || path.isEmpty())
        return;
    // Holding the lock, this copy owns the socket: one left by a killed copy goes.
    QLocalServer::removeServer(path);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this, onCall = std::move(onCall)] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, onCall] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == ComeForward)
                    onCall();
                socket->disconnectFromServer();
            });
        }
    });
}

bool InstanceLock::askToComeForward(const QString& folder)
{
    const QString path = socketPath(folder);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(SocketWaitMs))
        return false;
    socket.write(ComeForward);
    const bool sent = socket.waitForBytesWritten(SocketWaitMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace platform
