#include "startup/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// What a second start sends through the socket.
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");

} // namespace

SingleInstance::SingleInstance(const QString& lockFolder, QObject* parent)
    : QObject(parent), folder_(QDir(lockFolder).absolutePath())
{
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(lockFilePath());
    // The lock is never taken over because of its age, only when the process
    // that wrote it no longer runs (a crash must not block the next start).
    lock_->setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptKnock);
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::defaultLockFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("kelvora-") + qEnvironmentVariable("USER"));
    return folder;
}

QString SingleInstance::lockFilePath() const
{
    return QDir(folder_).filePath(QLatin1String(LockName) + QStringLiteral(".lock"));
}

QString SingleInstance::socketPath() const
{
    return QDir(folder_).filePath(QLatin1String(LockName) + QStringLiteral(".socket"));
}

bool SingleInstance::acquire()
{
    if (held_)
        return true;
    if (!lock_->tryLock(0)) {
        askRunningInstanceToRaise();
        return false;
    }
    held_ = true;
    // A socket file left by a crashed instance is ours to replace now that we hold the lock.
    QLocalServer::removeServer(socketPath());
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketPath());
    return true;
}

void SingleInstance::release()
{
    if (!held_)
        return;
    server_.close();
    lock_->unlock();
    held_ = false;
}

void SingleInstance::askRunningInstanceToRaise() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(1000))
        return; // the running instance is still starting (no window yet) or hangs: end silently all the same
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
}

void SingleInstance::acceptKnock()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto readKnock = [this, socket] {
            if (socket->bytesAvailable() > 0 && socket->readAll().startsWith(RaiseRequest.trimmed()))
                emit raiseRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, readKnock);
        readKnock();
    }
}
