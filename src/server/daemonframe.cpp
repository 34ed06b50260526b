// The network daemons' frame: entry, main task, listener and client task.

#include "server/daemonframe.h"

#include "network/protocol.h"
#include "server/global.h"
#include "server/locallink.h"
#include "utility/utility.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTextCodec>
#include <QTimer>
#include <QtDebug>

#include <unistd.h>

namespace {

// The refusal: a ConnectionResponse, valid, no server, descriptor -1.
QByteArray buildRefusalFrame()
{
    ConnectionResponse response;
    response.connRet = CONNECTIO_EXCEEDMAXNUM;
    QByteArray frame;
    response.getBuffer(frame);
    return frame;
}

QHostAddress listenAddress()
{
    const QString text = platformListenAddress();
    return text.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(text);
}

// Connections admitted in this run; the high half of every client's stamp.
std::atomic<quint32> connectionSerial{0};

} // namespace

void DaemonTask::Close()
{
    if (forceStop.exchange(true))
        return;
    thread()->exit(0);
}

void DaemonTask::onClose()
{
    Close();
}

qint64 makeClientStamp(qintptr socketDescriptor)
{
    const quint32 serial = ++connectionSerial;
    return qint64((quint64(serial) << 32) | quint64(quint32(socketDescriptor)));
}

// ===========================================================================
// Entry
// ===========================================================================

int daemonMain(int argc, char *argv[], const DaemonFrame &frame)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-version") {
            qDebug().noquote() << frame.version;
            return 0;
        }
        if (arg == "-showinfo")
            showDebugMsg = true;
    }

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCoreApplication app(argc, argv);
    setDaemonApplicationPath(QCoreApplication::applicationDirPath());
    if (frame.beforeStart)
        frame.beforeStart();

    auto *task = new MainProcessTask(nullptr, frame);
    auto *thread = new QThread;
    QObject::connect(task, &MainProcessTask::taskFinished, thread, &QThread::quit);
    QObject::connect(thread, &QThread::finished, task, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QObject::connect(thread, &QThread::started, task, &MainProcessTask::processLoop);
    task->moveToThread(thread);
    thread->start();
    return app.exec();
}

// ===========================================================================
// Main task
// ===========================================================================

MainProcessTask::MainProcessTask(QObject *parent, const DaemonFrame &daemonFrame)
    : DaemonTask(parent)
    , frame(daemonFrame)
{
}

void MainProcessTask::processLoop()
{
    DaemonTask *link = frame.makeLink();
    auto *linkThread = new QThread;
    link->moveToThread(linkThread);
    connect(this, &MainProcessTask::triggerThreadClose, link, &DaemonTask::onClose, Qt::QueuedConnection);
    connect(link, &DaemonTask::taskFinished, linkThread, &QThread::quit);
    connect(link, &QObject::destroyed, this, &MainProcessTask::onTaskDestroyed, Qt::QueuedConnection);
    connect(linkThread, &QThread::started, link, &DaemonTask::processLoop);
    connect(linkThread, &QThread::finished, link, &QObject::deleteLater);
    connect(linkThread, &QThread::finished, linkThread, &QObject::deleteLater);
    connect(linkThread, &QObject::destroyed, this, &MainProcessTask::onThreadDestroyed, Qt::QueuedConnection);
    linkThread->start();

    // The listener lives on this thread for the whole run; its destructor
    // closes a running client task.
    RemoteMessageServer server(nullptr, frame);
    server.setLocalTask(link);
    if (!server.listenOnPort())
        qDebug().noquote() << frame.mainTag << "cannot start remote server";

    QEventLoop loop;
    loop.exec();
    emit taskFinished();
}

void MainProcessTask::onTaskDestroyed()
{
    qDebug().noquote() << frame.mainTag << "local client task is destroyed";
}

void MainProcessTask::onThreadDestroyed()
{
    qDebug().noquote() << frame.mainTag << "local client thread is destroyed";
}

// ===========================================================================
// Listener
// ===========================================================================

RemoteMessageServer::RemoteMessageServer(QObject *parent, const DaemonFrame &daemonFrame)
    : QTcpServer(parent)
    , frame(daemonFrame)
    , refuseBuffer(buildRefusalFrame())
{
}

RemoteMessageServer::~RemoteMessageServer()
{
    emit triggerThreadClose();
}

void RemoteMessageServer::setLocalTask(DaemonTask *task)
{
    localTask = task;
}

bool RemoteMessageServer::listenOnPort()
{
    return listen(listenAddress(), platformPort(frame.port));
}

QByteArray RemoteMessageServer::refusalFrame()
{
    return buildRefusalFrame();
}

void RemoteMessageServer::incomingConnection(qintptr socketDescriptor)
{
    qDebug().noquote() << frame.listenerTag << "start new remote task" << socketDescriptor;
    if (socketDescriptor <= 0)
        return;
    if (currentTaskNum <= 0)
        admit(socketDescriptor);
    else
        refuse(socketDescriptor);
}

// Start a client task on a thread of its own. The place is taken until the
// thread object is destroyed (onThreadCompleted), not when the task ends.
void RemoteMessageServer::admit(qintptr socketDescriptor)
{
    ++currentTaskNum;
    DaemonTask *task = frame.makeClient(int(socketDescriptor), localTask);
    auto *thread = new QThread;
    task->moveToThread(thread);
    connect(task, &DaemonTask::taskFinished, thread, &QThread::quit);
    connect(task, &QObject::destroyed, this, &RemoteMessageServer::onTaskCompleted, Qt::QueuedConnection);
    connect(thread, &QThread::started, task, &DaemonTask::processLoop);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, task, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &RemoteMessageServer::onThreadCompleted, Qt::QueuedConnection);
    connect(this, &RemoteMessageServer::triggerThreadClose, task, &DaemonTask::onClose, Qt::QueuedConnection);
    thread->start();
}

// Write the refusal and close once it has left; the socket is deleted when
// it is disconnected, or aborted after REFUSAL_FLUSH_MS, so a peer that
// never reads cannot hold the listener or the socket.
void RemoteMessageServer::refuse(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket;
    if (socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(refuseBuffer);
        socket->disconnectFromHost();
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            socket->deleteLater();
        } else {
            QTimer::singleShot(REFUSAL_FLUSH_MS, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
        }
    } else {
        // The socket object did not take the descriptor over: close it here.
        ::close(int(socketDescriptor));
        delete socket;
    }
    if (frame.logRefusal)
        qDebug().noquote() << frame.listenerTag << "exceeding maximum clients, close it" << currentTaskNum;
}

void RemoteMessageServer::onTaskCompleted()
{
    qDebug().noquote() << frame.listenerTag << "remote client task is completed";
}

void RemoteMessageServer::onThreadCompleted()
{
    --currentTaskNum;
    qDebug().noquote() << frame.listenerTag << "remote client thread is completed";
}

// ===========================================================================
// Client task
// ===========================================================================

DaemonClientTask::DaemonClientTask(QObject *parent, int handle, const char *tag)
    : DaemonTask(parent)
    , clientTag(tag)
    , socketDescriptor(handle)
    , clientStamp(makeClientStamp(handle))
    , checkTimer(this)
{
    checkTimer.setSingleShot(true);
    connect(&checkTimer, &QTimer::timeout, this, &DaemonClientTask::onCheckClientTimeout);
}

void DaemonClientTask::setLink(LocalLinkTask *task)
{
    link = task;
}

void DaemonClientTask::processLoop()
{
    if (socketDescriptor < 1) {
        emit taskFinished();
        return;
    }
    socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        qDebug() << clientTag << "cannot take the connection over" << socketDescriptor;
        ::close(int(socketDescriptor));
        delete socket;
        socket = nullptr;
        emit taskFinished();
        return;
    }
    connect(socket, &QIODevice::readyRead, this, &DaemonClientTask::onReadData);
    connect(socket, &QAbstractSocket::errorOccurred, this, &DaemonClientTask::onNetworkError);
    connect(socket, &QAbstractSocket::stateChanged, this, &DaemonClientTask::onStateChanged);
    if (link) {
        const auto queued = Qt::QueuedConnection;
        connect(link, &LocalLinkTask::serverConnected, this, &DaemonClientTask::onServerConnected, queued);
        connect(link, &LocalLinkTask::serverDisconnected, this, &DaemonClientTask::onServerDisconnected, queued);
        connectLink();
        isLocalConnected = link->IsServerConnected();
    }
    markActivity();
    checkTimer.start(checkIntervalMs);

    QEventLoop loop;
    loop.exec();

    qDebug() << clientTag << "thread is about to exit";
    checkTimer.stop();
    socket->abort();
    delete socket;
    socket = nullptr;
    emit taskFinished();
}

void DaemonClientTask::onServerConnected()
{
    isLocalConnected = true;
    qDebug() << clientTag << "server connected";
}

void DaemonClientTask::onServerDisconnected()
{
    isLocalConnected = false;
    qDebug() << clientTag << "server disconnected";
}

void DaemonClientTask::markActivity()
{
    lastReceiveMs = platformElapsedMs();
}

void DaemonClientTask::onCheckClientTimeout()
{
    if (isStopping())
        return;
    const qint64 silentSeconds = (platformElapsedMs() - lastReceiveMs) / 1000;
    if (!isBusy() && silentSeconds >= SILENCE_LIMIT_S) {
        qDebug() << clientTag << "client is silent, drop it" << silentSeconds;
        onSocketDisconnect();
        return;
    }
    checkTimer.start(checkIntervalMs);
}

void DaemonClientTask::onStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << clientTag << "state" << socketDescriptor << state;
    if (state == QAbstractSocket::UnconnectedState)
        onSocketDisconnect();
}

void DaemonClientTask::onNetworkError(QAbstractSocket::SocketError error)
{
    qDebug() << clientTag << "socket error: " << error;
}

void DaemonClientTask::onSocketDisconnect()
{
    qDebug() << clientTag << "socket is disconnected";
    clientGone();
    Close();
}

void DaemonClientTask::onWriteData(qint64 bytes)
{
    if (showDebugMsg)
        qDebug() << clientTag << "write" << bytes;
}

int DaemonClientTask::writeRecord(const BaseProtocol &record)
{
    if (!socket)
        return 0;
    QByteArray buffer;
    record.getBuffer(buffer);
    return Utility::SendBuffer(socket, buffer);
}

bool DaemonClientTask::writeAnswer(const BaseProtocol &answer, const char *what)
{
    if (answer.descriptor != clientStamp) {
        if (showDebugMsg)
            qDebug() << clientTag << "not descriptor corresponding" << clientStamp << answer.descriptor;
        return false;
    }
    const int written = writeRecord(answer);
    if (showDebugMsg)
        qDebug() << clientTag << what << written;
    return true;
}

void DaemonClientTask::onReadData()
{
    if (isStopping() || !socket)
        return;
    markActivity();
    const QByteArray bytes = socket->readAll();
    if (showDebugMsg)
        qDebug() << clientTag << "local receive" << bytes.size();
    clientBuffer.append(bytes);

    while (!isStopping()) {
        QByteArray frame;
        int typeID = 0;
        const FrameReader::Status status = clientBuffer.readFrameView(frame, typeID);
        if (status == FrameReader::NeedMoreData) {
            if (showDebugMsg && clientBuffer.bufferedBytes() > 0)
                qDebug() << clientTag << "wait for the rest of a frame:" << clientBuffer.bufferedBytes();
            return;
        }
        if (status == FrameReader::OutOfStep) {
            // Nothing after a size no frame can have can be trusted to start
            // a frame: the client goes.
            qDebug() << clientTag << "header error:" << clientBuffer.lastDeclaredSize() << "close the connection";
            onSocketDisconnect();
            return;
        }
        if (showDebugMsg)
            qDebug() << clientTag << "recv" << frame.size() - 4 << clientBuffer.bufferedBytes();
        handleFrame(frame, typeID);
    }
}
