// The network daemons' frame: entry, main task and listener.

#include "server/daemonframe.h"

#include "network/protocol.h"
#include "recordtypes.h"
#include "server/daemonglobals.h"
#include "server/locallink.h"
#include "utility/utility.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTextCodec>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <mutex>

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
    registerRecordTypes();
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

// What the listener knows of one admitted client task. `task` may be used
// only under the mutex while `gone` is false: the task clears it, under the
// mutex, as it is destroyed on its own thread.
struct RemoteMessageServer::ClientWatch {
    std::mutex mutex;
    DaemonTask *task = nullptr;
    bool gone = false;
    // platformElapsedMs() when the task's event loop last took the
    // listener's question (or of the admission).
    std::atomic<qint64> lastSignMs{0};
    // The place was given up; listener's thread only.
    bool abandoned = false;
};

RemoteMessageServer::RemoteMessageServer(QObject *parent, const DaemonFrame &daemonFrame)
    : QTcpServer(parent)
    , frame(daemonFrame)
    , refuseBuffer(buildRefusalFrame())
    , watchTimer(this)
    , silenceLimitMs(platformPeriodMs("KWQ_DAEMON_SILENCE_MS", DaemonClientTask::SILENCE_LIMIT_MS))
    , checkIntervalMs(platformPeriodMs("KWQ_DAEMON_CHECK_MS", DaemonClientTask::SILENCE_CHECK_MS))
    , refusalFlushMs(platformPeriodMs("KWQ_DAEMON_REFUSAL_FLUSH_MS", REFUSAL_FLUSH_MS))
{
    connect(&watchTimer, &QTimer::timeout, this, &RemoteMessageServer::checkClients);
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
// thread object is destroyed (onThreadCompleted), not when the task ends,
// or until the task is given up (checkClients).
void RemoteMessageServer::admit(qintptr socketDescriptor)
{
    ++currentTaskNum;
    DaemonTask *task = frame.makeClient(int(socketDescriptor), localTask);
    auto *thread = new QThread;
    task->moveToThread(thread);
    auto watch = std::make_shared<ClientWatch>();
    watch->task = task;
    watch->lastSignMs = platformElapsedMs();
    watches.push_back(watch);
    // Direct: runs on the task's thread as it is destroyed.
    connect(task, &QObject::destroyed, [watch] {
        std::lock_guard<std::mutex> lock(watch->mutex);
        watch->gone = true;
    });
    connect(task, &DaemonTask::taskFinished, thread, &QThread::quit);
    connect(task, &QObject::destroyed, this, &RemoteMessageServer::onTaskCompleted, Qt::QueuedConnection);
    connect(thread, &QThread::started, task, &DaemonTask::processLoop);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, task, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, [this, watch] { clientThreadGone(watch); }, Qt::QueuedConnection);
    connect(this, &RemoteMessageServer::triggerThreadClose, task, &DaemonTask::onClose, Qt::QueuedConnection);
    thread->start();
    if (!watchTimer.isActive())
        watchTimer.start(checkIntervalMs);
}

// Every interval each task is asked, through its own event loop, to note
// the time. A task whose loop has not run for the silence limit and one
// interval is blocked in some call; its client is silent to it too, so its
// place goes to the next client. It closes whenever it wakes.
void RemoteMessageServer::checkClients()
{
    const qint64 now = platformElapsedMs();
    for (const std::shared_ptr<ClientWatch> &watch : watches) {
        if (watch->abandoned)
            continue;
        const bool stuck = now - watch->lastSignMs > qint64(silenceLimitMs) + checkIntervalMs;
        std::lock_guard<std::mutex> lock(watch->mutex);
        if (watch->gone)
            continue;
        if (stuck) {
            watch->abandoned = true;
            --currentTaskNum;
            qDebug().noquote() << frame.listenerTag << "remote client task does not answer for"
                               << (now - watch->lastSignMs) / 1000 << "s, its place is given up";
            QMetaObject::invokeMethod(watch->task, &DaemonTask::onClose, Qt::QueuedConnection);
            continue;
        }
        QMetaObject::invokeMethod(
            watch->task, [watch] { watch->lastSignMs = platformElapsedMs(); }, Qt::QueuedConnection);
    }
    if (watches.empty())
        watchTimer.stop();
}

void RemoteMessageServer::clientThreadGone(const std::shared_ptr<ClientWatch> &watch)
{
    watches.erase(std::remove(watches.begin(), watches.end(), watch), watches.end());
    if (watch->abandoned)
        qDebug().noquote() << frame.listenerTag << "a given-up remote client thread has ended";
    else
        onThreadCompleted();
}

// Write the refusal and close once it has left; the socket is deleted when
// it is disconnected, or aborted after refusalFlushMs, so a peer that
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
            QTimer::singleShot(refusalFlushMs, socket, [socket] {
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

