// LocalServerTask: construction, listening, and the accepting and dropping
// of connections.

#include "network/localservertask.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>

// ---- Meta-types ----

namespace {

// The types the task's queued signals and slots carry that no message file
// registers: the socket enumerations, the serial and the G-code list.
void registerLocalServerMetaTypes()
{
    qRegisterMetaType<QAbstractSocket::SocketError>("QTcpSocket::SocketError");
    qRegisterMetaType<QAbstractSocket::SocketState>("QTcpSocket::SocketState");
    qRegisterMetaType<qintptr>("qintptr");
    qRegisterMetaType<std::vector<QString>>("std::vector<QString>");
}

} // namespace

// Qt runs this function from the QCoreApplication constructor, so the types are registered before
// that application can deliver a queued call carrying one of them.
Q_COREAPP_STARTUP_FUNCTION(registerLocalServerMetaTypes)

// ---- Construction ----

LocalServerTask::LocalServerTask(QObject *parent)
    : QThread(parent)
    , listenAddress(QString::fromLatin1(LOCAL_MESSAGE_HOST))
    , listenPort(platformPort(PlatformPort::LocalMessage))
    , lastUpdateMs(platformElapsedMs())
{
}

// Clearing the maps only forgets the pointers and frees no socket. A socket taken from the server
// is the server's child and goes with it, or earlier by its own deleteLater.
LocalServerTask::~LocalServerTask()
{
    bufferMap.clear();
    socketMap.clear();
    cloudSocketMap.clear();
}

void LocalServerTask::Close()
{
    // Runs on the caller's thread; the flag and the loop's exit are all it
    // touches (QThread::exit is thread-safe).
    if (forceStop.exchange(true))
        return;
    emit triggerThreadClose();
    // thread() is the thread this object lives in, not the QThread that the object itself is. Its
    // exit also ends the local event loop in which processLoop waits.
    if (QThread *t = thread())
        t->exit(0);
}

// ---- Start ----

void LocalServerTask::processLoop()
{
    qDebug() << "[Local Server]" << "start local server task" << QThread::currentThreadId();
    // A Close that came before the start skips the listening, yet taskFinished is still emitted
    // below, as it is when listen fails, so a waiting owner is told on every path.
    if (!forceStop) {
        bufferMap.clear();
        socketMap.clear();
        cloudSocketMap.clear();

        server = new QTcpServer(this);
        connect(server, &QTcpServer::newConnection, this, &LocalServerTask::onServerNewConnection);
        if (server->listen(listenAddress, listenPort)) {
            // A Close before this point has set the thread's quit flag, and
            // the loop returns at once.
            QEventLoop loop;
            // processLoop stays here while it serves: new connections, incoming data and queued
            // answers are all delivered from inside this loop.
            loop.exec();
            server->close();
        } else {
            qDebug() << "[Local Server]" << "unable to start server:" << server->errorString();
        }
        server->deleteLater();
        // With the pointer null, a late call of onServerNewConnection takes its null path instead
        // of using a server that is due for deletion.
        server = nullptr;
    }
    emit taskFinished();
}

// ---- Connections ----

qintptr LocalServerTask::serialOf(const QObject *socket)
{
    // The name "17" gives serial 17. A name that is no number gives 0, which is no client's serial
    // because numbering starts at 1.
    return socket ? qintptr(socket->objectName().toLongLong()) : 0;
}

// sender() is meaningful only while a slot runs in answer to a signal, so call this directly from
// such a slot.
QTcpSocket *LocalServerTask::senderSocket(const char *nullText) const
{
    QTcpSocket *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        qDebug() << nullText;
    return socket;
}

void LocalServerTask::onServerNewConnection()
{
    QTcpSocket *socket = server ? server->nextPendingConnection() : nullptr;
    if (!socket) {
        qDebug() << "[Local Server] pending connection is null";
        return;
    }
    // Only the printer's own programs may talk to the screen.
    if (!socket->peerAddress().isLoopback()) {
        qDebug() << "[Local Server]" << "refused client, peer is not loopback:" << socket->peerAddress().toString();
        // The refusal comes before a serial is drawn, a map is filled or a signal is connected, so
        // there is nothing else to undo and no slot of the task runs for this socket.
        socket->abort();
        socket->deleteLater();
        return;
    }
    const qintptr serial = ++lastSerial;
    // The object name is the only link from a socket back to its map entries; renaming the socket
    // would leave its entries behind on disconnect.
    socket->setObjectName(QString::number(serial));
    qDebug() << "[Local Server] new local client" << serial << "socket" << socket->socketDescriptor();

    // Both maps are filled before the signals are connected, so a slot run by this socket already
    // finds its serial. The cloud map gets no entry at this point.
    socketMap.insert(serial, socket);
    bufferMap.insert(serial, FrameReader());

    connect(socket, &QTcpSocket::connected, this, &LocalServerTask::onClientConnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &LocalServerTask::onClientError);
    connect(socket, &QAbstractSocket::stateChanged, this, &LocalServerTask::onStateChanged);
    connect(socket, &QIODevice::readyRead, this, &LocalServerTask::onReadData);
    connect(socket, &QAbstractSocket::disconnected, this, &LocalServerTask::onClientReadyToDestroyed);
    connect(socket, &QObject::destroyed, this, &LocalServerTask::onClientDestroyed);
}

void LocalServerTask::onClientConnected()
{
    if (QTcpSocket *socket = senderSocket("[Local Server] connected null"))
        qDebug() << "[Local Server] local client is connected" << serialOf(socket);
}

// An error is only logged; the entries stay until the disconnected signal runs
// onClientReadyToDestroyed or closeClient drops the connection.
void LocalServerTask::onClientError(QAbstractSocket::SocketError error)
{
    if (QTcpSocket *socket = senderSocket("[Local Server] clienterror null"))
        qDebug() << "[Local Server] local client error" << serialOf(socket) << error;
}

void LocalServerTask::onStateChanged(QAbstractSocket::SocketState state)
{
    if (QTcpSocket *socket = senderSocket("[Local Server] statechanged null"))
        qDebug() << "[Local Server] local client state" << serialOf(socket) << state;
}

// destroyed is emitted from the QObject destructor, when the sender is no longer a QTcpSocket, so
// senderSocket would return null here.
void LocalServerTask::onClientDestroyed()
{
    qDebug() << "[Local Server] local client is destroyed";
}

void LocalServerTask::onClientReadyToDestroyed()
{
    QTcpSocket *socket = senderSocket("[Local Server] readytodestroyed null");
    if (!socket)
        return;
    const qintptr serial = serialOf(socket);
    qDebug() << "[Local Server] local client is about to destroyed" << serial;
    bufferMap.remove(serial);
    socketMap.remove(serial);
    // Removing a serial that is not in a map does nothing, so this line also suits clients that
    // never registered as cloud clients.
    cloudSocketMap.remove(serial);
    // The socket is still emitting disconnected, so it must outlive this slot; deleting it at once
    // would destroy the sender in the middle of its signal.
    socket->deleteLater();
    qDebug() << "[Local Server] queue size:" << bufferMap.size() << socketMap.size() << cloudSocketMap.size();
}

void LocalServerTask::closeClient(QTcpSocket *socket, qintptr serial, const char *why)
{
    qDebug() << "[Local Server]" << "closing client" << serial << why;
    // Forget the connection first: nothing of it is read or answered any
    // more, whether or not the socket reports its disconnect.
    bufferMap.remove(serial);
    socketMap.remove(serial);
    cloudSocketMap.remove(serial);
    // Must come before abort, which can emit disconnected at once and would run
    // onClientReadyToDestroyed for a connection already cleaned up here.
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
    qDebug() << "[Local Server] queue size:" << bufferMap.size() << socketMap.size() << cloudSocketMap.size();
}
