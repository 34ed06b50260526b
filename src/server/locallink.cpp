// The network daemons' link to the screen: connection, reconnection and the
// received stream.

#include "server/locallink.h"

#include "kwqplatform.h"
#include "server/daemonglobals.h"
#include "utility/utility.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QtDebug>

// Keeps one socket to the screen alive on the link's own thread and passes whole received frames
// to the derived class. processLoop creates the socket, starts the first attempt and blocks in an
// event loop, from which the socket's signals drive the rest. Reaching the unconnected state
// starts the single-shot timer, whose timeout resets the socket and tries again. The timer is a
// child of the task, so it moves along to the task's thread, where it has to be started and
// stopped.
LocalLinkTask::LocalLinkTask(QObject *parent, const char *tag)
    : DaemonTask(parent)
    , linkTag(tag)
    , reconnectTimer(this)
    , reconnectDelayMs(platformPeriodMs("KWQ_DAEMON_RECONNECT_MS", RECONNECT_DELAY_MS))
{
    reconnectTimer.setSingleShot(true);
    connect(&reconnectTimer, &QTimer::timeout, this, &LocalLinkTask::onClientDisconnected);
}

// Reads an atomic, so a client task may call it from its own thread without a lock.
bool LocalLinkTask::IsServerConnected() const
{
    return isConnected;
}

// ===========================================================================
// Connection
// ===========================================================================

void LocalLinkTask::processLoop()
{
    // Created here and not in the constructor, so that the socket belongs to the thread that runs
    // this loop. It has no parent, hence the explicit deleteLater below.
    localClient = new QTcpSocket;
    connect(localClient, &QAbstractSocket::connected, this, &LocalLinkTask::onClientConnected);
    connect(localClient, &QAbstractSocket::errorOccurred, this, &LocalLinkTask::onClientError);
    connect(localClient, &QAbstractSocket::stateChanged, this, &LocalLinkTask::onStateChanged);
    connect(localClient, &QIODevice::readyRead, this, &LocalLinkTask::onReadData);
    connect(localClient, &QObject::destroyed, this, &LocalLinkTask::onClientDestroyed);
    loopStarting();
    connectToScreen();

    QEventLoop loop;
    loop.exec();

    qDebug() << linkTag << "local client is about to exit";
    reconnectTimer.stop();
    // The abort can enter onStateChanged once more; isStopping keeps that call from starting the
    // timer again.
    localClient->abort();
    localClient->deleteLater();
    // forward, onReadData and onClientDisconnected test this pointer and do nothing once it is
    // null.
    localClient = nullptr;
    loopEnded();
    emit taskFinished();
}

// Returns without waiting for the outcome: success arrives in onClientConnected, failure as the
// unconnected state in onStateChanged.
void LocalLinkTask::connectToScreen()
{
    localClient->connectToHost(QHostAddress(QString::fromLatin1(LOCAL_MESSAGE_HOST)),
                               platformPort(PlatformPort::LocalMessage), QIODevice::ReadWrite);
}

void LocalLinkTask::onClientConnected()
{
    // A new connection starts on a frame boundary: nothing of an earlier
    // connection's cut frame may prefix it.
    clientBuffer.clear();
    // Set before the signal, so a receiver that asks IsServerConnected already finds the link up.
    isConnected = true;
    socketDescriptor = localClient->socketDescriptor();
    emit serverConnected();
    qDebug() << linkTag << "client is connected" << socketDescriptor;
}

void LocalLinkTask::onStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << linkTag << "local client state" << socketDescriptor << state;
    // A lost connection and a failed attempt both end in this state, so the retry is scheduled in
    // this one place. Starting a running timer restarts it, so several events still lead to one
    // attempt.
    if (state == QAbstractSocket::UnconnectedState) {
        // The flag falls at once, while serverDisconnected follows only when the timer fires: a
        // drop at 0 ms is announced at about 3000 ms with the default delay.
        isConnected = false;
        if (!isStopping())
            reconnectTimer.start(reconnectDelayMs);
    }
}

// Runs on the reconnect timer's timeout, not on a signal of the socket.
void LocalLinkTask::onClientDisconnected()
{
    qDebug() << linkTag << "reconnect to server";
    isConnected = false;
    if (!localClient)
        return;
    // connectToHost needs an unconnected socket; abort brings it there and discards unsent data.
    localClient->abort();
    connectToScreen();
    emit serverDisconnected();
}

// Only logs; the retry after a failed attempt comes from onStateChanged.
void LocalLinkTask::onClientError(QAbstractSocket::SocketError error)
{
    qDebug() << linkTag << "local client error" << socketDescriptor << error;
}

void LocalLinkTask::onClientDestroyed()
{
    qDebug() << linkTag << "local client is destroyed";
}

void LocalLinkTask::onWriteData(qint64 bytes)
{
    if (showDebugMsg)
        qDebug() << linkTag << "local write" << bytes;
}

int LocalLinkTask::forward(const BaseProtocol &message)
{
    // Only an unconnected socket is refused; during a connection attempt the frame still goes to
    // SendBuffer. Call this on the link's thread, since a QTcpSocket must not be used from another
    // one.
    if (!localClient || localClient->state() == QAbstractSocket::UnconnectedState) {
        qDebug() << linkTag << "local link is down, frame not sent" << message.typeID;
        return 0;
    }
    QByteArray buffer;
    message.getBuffer(buffer);
    return Utility::SendBuffer(localClient, buffer);
}

// ===========================================================================
// Received stream
// ===========================================================================

void LocalLinkTask::onReadData()
{
    if (!localClient)
        return;
    const QByteArray bytes = localClient->readAll();
    if (showDebugMsg)
        qDebug() << linkTag << "local receive" << bytes.size();
    clientBuffer.append(bytes);

    // One read may bring several frames or a part of one. With one and a half frames buffered, the
    // first is handled and the half stays in clientBuffer until the next readyRead.
    for (;;) {
        QByteArray frame;
        int typeID = 0;
        const FrameReader::Status status = clientBuffer.readFrame(frame, typeID);
        if (status == FrameReader::NeedMoreData) {
            if (showDebugMsg && clientBuffer.bufferedBytes() > 0)
                qDebug() << linkTag << "wait for the rest of a frame:" << clientBuffer.bufferedBytes();
            return;
        }
        if (status == FrameReader::OutOfStep) {
            // What follows a size no frame can have cannot be trusted to
            // start a frame: drop the connection and build it again.
            qDebug() << linkTag << "header error:" << clientBuffer.lastDeclaredSize() << "reconnect";
            // The abort leads through onStateChanged to the reconnect timer, and onClientConnected
            // empties the buffer. The loop must end here, as the buffer no longer yields frames.
            localClient->abort();
            return;
        }
        if (showDebugMsg)
            qDebug() << linkTag << "local recv" << frame.size() - 4 << clientBuffer.bufferedBytes();
        handleFrame(frame, typeID);
    }
}

// ---- Meta-types ----

namespace {

// The socket's error and state reach the links' and the client tasks' slots
// under both spellings of their class. The message classes register
// themselves (network/protocol.cpp, network/protocol-upload.cpp).
void registerLinkMetaTypes()
{
    qRegisterMetaType<QAbstractSocket::SocketError>("QTcpSocket::SocketError");
    qRegisterMetaType<QAbstractSocket::SocketState>("QTcpSocket::SocketState");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
}

} // namespace

// Runs the registration while the QCoreApplication object is constructed, so queued connections
// made afterwards find the type names.
Q_COREAPP_STARTUP_FUNCTION(registerLinkMetaTypes)
