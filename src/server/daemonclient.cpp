// The network daemons' client task base: the connection taken over, its
// stream cut into frames, the answers written back, the bound on what the
// client has not read yet, and the silence rule.

#include "server/daemonframe.h"

#include "network/protocol.h"
#include "server/daemonglobals.h"
#include "server/locallink.h"
#include "utility/utility.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QtDebug>

#include <unistd.h>

DaemonClientTask::DaemonClientTask(QObject *parent, int handle, const char *tag)
    : DaemonTask(parent)
    , clientTag(tag)
    , socketDescriptor(handle)
    , clientStamp(makeClientStamp(handle))
    , checkTimer(this)
    , silenceLimitMs(platformPeriodMs("KWQ_DAEMON_SILENCE_MS", SILENCE_LIMIT_MS))
    , checkIntervalMs(platformPeriodMs("KWQ_DAEMON_CHECK_MS", SILENCE_CHECK_MS))
{
    checkTimer.setSingleShot(true);
    connect(&checkTimer, &QTimer::timeout, this, &DaemonClientTask::onCheckClientTimeout);
}

void DaemonClientTask::setLink(LocalLinkTask *task)
{
    link = task;
}

// ===========================================================================
// Connection
// ===========================================================================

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
    // The socket object stops reading from the connection once it holds
    // this much, so a client that is not read from is held back by TCP.
    socket->setReadBufferSize(READ_BUFFER_BYTES);
    connect(socket, &QIODevice::readyRead, this, &DaemonClientTask::onReadData);
    connect(socket, &QIODevice::bytesWritten, this, &DaemonClientTask::onOutputTaken);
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

// ===========================================================================
// Silence
// ===========================================================================

void DaemonClientTask::markActivity()
{
    lastReceiveMs = platformElapsedMs();
}

void DaemonClientTask::onCheckClientTimeout()
{
    if (isStopping())
        return;
    // Answers that did not come within a whole interval are not coming
    // (the link dropped them, or the screen does not answer that request):
    // they hold the client's requests back no longer.
    if (owedAnswers > 0 && !answeredSinceCheck) {
        if (showDebugMsg || readingPaused)
            qDebug() << clientTag << "answers not coming, no longer awaited:" << owedAnswers;
        owedAnswers = 0;
        resumeWhenDrained();
    }
    answeredSinceCheck = false;

    // Output that has not moved for the limit will not: the client does
    // not read, whatever it sends.
    const qint64 now = platformElapsedMs();
    if (socket && socket->bytesToWrite() > 0 && now - lastOutputTakenMs >= silenceLimitMs) {
        qDebug() << clientTag << "client does not take its answers, drop it" << socket->bytesToWrite();
        onSocketDisconnect();
        return;
    }
    const qint64 silentMs = now - lastReceiveMs;
    if (!isBusy() && silentMs >= silenceLimitMs) {
        qDebug() << clientTag << "client is silent, drop it" << silentMs / 1000
                 << (readingPaused ? "with its output unread" : "");
        onSocketDisconnect();
        return;
    }
    checkTimer.start(checkIntervalMs);
}

// ===========================================================================
// Answers and the output bound
// ===========================================================================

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
    if (socket->bytesToWrite() == 0)
        lastOutputTakenMs = platformElapsedMs(); // output waits from now
    return Utility::SendBuffer(socket, buffer);
}

void DaemonClientTask::expectAnswer()
{
    ++owedAnswers;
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
    if (owedAnswers > 0)
        --owedAnswers;
    answeredSinceCheck = true;
    resumeWhenDrained();
    return true;
}

bool DaemonClientTask::outputBacklogged() const
{
    return (socket && socket->bytesToWrite() > OUTPUT_LIMIT_BYTES) || owedAnswers >= OWED_ANSWER_LIMIT;
}

void DaemonClientTask::onOutputTaken(qint64 bytes)
{
    Q_UNUSED(bytes)
    // A client that reads its answers is not silent.
    markActivity();
    lastOutputTakenMs = lastReceiveMs;
    resumeWhenDrained();
}

void DaemonClientTask::resumeWhenDrained()
{
    if (!readingPaused || outputBacklogged() || isStopping())
        return;
    readingPaused = false;
    if (showDebugMsg)
        qDebug() << clientTag << "output drained, requests read again";
    // The socket object signals only bytes that arrive from now on: what
    // it holds already is taken here.
    QMetaObject::invokeMethod(this, &DaemonClientTask::onReadData, Qt::QueuedConnection);
}

// ===========================================================================
// Received stream
// ===========================================================================

void DaemonClientTask::onReadData()
{
    if (isStopping() || !socket || readingPaused)
        return;
    // Frames are cut from what is buffered first; the socket is read only
    // when no whole frame is left, so the reader never holds more than one
    // frame and one read of the socket object's bounded buffer.
    while (!isStopping()) {
        if (outputBacklogged()) {
            // The client does not take its answers: its next requests wait
            // (in this reader and the socket's bounded buffer) until it
            // does, and it falls silent meanwhile.
            readingPaused = true;
            qDebug() << clientTag << "output not read, requests wait:" << socket->bytesToWrite() << owedAnswers;
            return;
        }
        QByteArray frame;
        int typeID = 0;
        const FrameReader::Status status = clientBuffer.readFrameView(frame, typeID);
        if (status == FrameReader::NeedMoreData) {
            const QByteArray bytes = socket->readAll();
            if (bytes.isEmpty()) {
                if (showDebugMsg && clientBuffer.bufferedBytes() > 0)
                    qDebug() << clientTag << "wait for the rest of a frame:" << clientBuffer.bufferedBytes();
                return;
            }
            markActivity();
            if (showDebugMsg)
                qDebug() << clientTag << "local receive" << bytes.size();
            clientBuffer.append(bytes);
            continue;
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
