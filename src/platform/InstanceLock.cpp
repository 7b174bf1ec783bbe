#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray ComeForward("come forward\n");
constexpr int SocketWaitMs = 1000;

#ifdef Q_OS_LINUX
// In the abstract namespace a name is free again the moment the process that holds it ends, and
// taking one is atomic: a killed copy leaves nothing behind that looks alive, and of two copies
// started at the same moment exactly one gets it.
constexpr bool Abstract = true;
#else
constexpr bool Abstract = false;
#endif

// Where the socket of `folder` is found: its name itself in the abstract namespace, else a file
// in the runtime folder (empty where there is none).
QString serverAddress(const QString& folder)
{
    const QString name = InstanceLock::socketName(folder);
    if (Abstract)
        return name;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + QLatin1Char('/') + name;
}

bool connectTo(QLocalSocket& socket, const QString& address)
{
    if (address.isEmpty())
        return false;
    if (Abstract)
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(address);
    return socket.waitForConnected(SocketWaitMs);
}

// Whether a live process holds the lock file locked, as a running copy does. The system drops
// that lock with the last open descriptor of its holder, so a killed copy holds none, and a
// process that merely got a dead copy's number never had it.
bool lockedByALiveProcess(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

} // namespace

InstanceLock::InstanceLock(QObject* parent)
    : QObject(parent)
{
}

// The lock file goes first, then the socket: a later copy that finds the socket free finds no
// lock of this copy's either.
InstanceLock::~InstanceLock() = default;

QString InstanceLock::lockFilePath(const QString& folder) { return folder + QStringLiteral("/zentrivo.lock"); }

QString InstanceLock::socketName(const QString& folder)
{
    QByteArray identity;
    struct stat info { };
    if (::stat(QFile::encodeName(folder).constData(), &info) == 0)
        identity
            = "folder " + QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino));
    else
        identity = "path " + QFileInfo(folder).absoluteFilePath().toUtf8();
    // A socket's address is short (108 bytes): a digest rather than the folder's path.
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("zentrivo-") + QString::fromLatin1(digest);
}

InstanceLock::Outcome InstanceLock::acquire(const QString& folder)
{
    if (folder.isEmpty())
        return Outcome::Unguarded;
    QDir().mkpath(folder);
    // The socket first: the copy that holds it knows that no other copy runs for the folder on
    // this machine, and so can tell whether a lock file left in the folder is still held.
    const Witness socket = openSocket(folder);
    if (socket == Witness::HeldByAnother)
        return Outcome::HeldByAnother;
    switch (takeLockFile(folder)) {
    case Witness::Taken:
        return Outcome::Acquired;
    case Witness::HeldByAnother:
        delete server_;
        server_ = nullptr;
        return Outcome::HeldByAnother;
    case Witness::Unavailable:
        break;
    }
    return socket == Witness::Taken ? Outcome::WithoutLockFile : Outcome::Unguarded;
}

InstanceLock::Witness InstanceLock::openSocket(const QString& folder)
{
    const QString address = serverAddress(folder);
    if (address.isEmpty())
        return Witness::Unavailable;
    if (!Abstract) {
        // A socket file that no one answers on is what a killed copy leaves.
        QLocalSocket probe;
        if (connectTo(probe, address))
            return Witness::HeldByAnother;
        QLocalServer::removeServer(address);
    }
    auto* server = new QLocalServer(this);
    if (Abstract)
        server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!server->listen(address)) {
        const bool inUse = server->serverError() == QAbstractSocket::AddressInUseError;
        delete server;
        return inUse ? Witness::HeldByAnother : Witness::Unavailable;
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == ComeForward && onCall_)
                    onCall_();
                socket->disconnectFromServer();
            });
        }
    });
    server_ = server;
    return Witness::Taken;
}

InstanceLock::Witness InstanceLock::takeLockFile(const QString& folder)
{
    const QString path = lockFilePath(folder);
    auto lock = std::make_unique<QLockFile>(path);
    // A copy that runs for days keeps its lock: only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    // The lock records the application's name, and a later copy takes a lock whose holder runs
    // under another file name for one left by a killed copy whose number was reused: it must
    // record the program file's own name, whatever name the program shows.
    const auto tryLock = [&lock] {
        const QString shownName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        const bool locked = lock->tryLock(0);
        QCoreApplication::setApplicationName(shownName);
        return locked;
    };
    bool locked = tryLock();
    if (!locked && lock->error() == QLockFile::LockFailedError) {
        // The lock names a process that runs, or could not be removed. Without the socket
        // nothing tells more than the lock.
        if (!server_ || lockedByALiveProcess(path))
            return Witness::HeldByAnother;
        // A copy on another machine that shares the folder is out of this machine's sight.
        qint64 pid = 0;
        QString host, application;
        if (lock->getLockInfo(&pid, &host, &application) && !host.isEmpty() && host != QSysInfo::machineHostName())
            return Witness::HeldByAnother;
        // No copy runs for the folder here (this copy holds its socket): the lock is a dead
        // copy's, whose number may since belong to another process. A read-only folder keeps it
        // in place, and this copy runs without one.
        if (lock->removeStaleLockFile())
            locked = tryLock();
    }
    if (!locked)
        return Witness::Unavailable;
    lock_ = std::move(lock);
    return Witness::Taken;
}

void InstanceLock::listen(std::function<void()> onCall) { onCall_ = std::move(onCall); }

bool InstanceLock::askToComeForward(const QString& folder)
{
    QLocalSocket socket;
    if (!connectTo(socket, serverAddress(folder)))
        return false;
    socket.write(ComeForward);
    const bool sent = socket.waitForBytesWritten(SocketWaitMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace platform
