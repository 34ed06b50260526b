// The upload daemon's client task: its connection, the stream cut into
// frames, the requests passed to the link or answered directly, and the
// link's answers written back.

#include "filedaemon/remoteclienttask.h"

#include "filedaemon/localmessagetask.h"
#include "kwqplatform.h"
#include "server/global.h"
#include "utility/utility.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QtDebug>

#include <unistd.h>

namespace {

const char *const TAG = "[FileRemoteClient]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

} // namespace

RemoteClientTask::RemoteClientTask(QObject *parent, int handle)
    : DaemonTask(parent)
    , threadID(makeClientStamp(handle))
    , socketDescriptor(handle)
    , checkTimer(this)
{
    checkTimer.setSingleShot(true);
    connect(&checkTimer, &QTimer::timeout, this, &RemoteClientTask::onCheckClientTimeout);
}

void RemoteClientTask::SetLocalTask(LocalMessageTask *task)
{
    localTask = task;
}

void RemoteClientTask::Close()
{
    if (forceStop.exchange(true))
        return;
    thread()->exit(0);
}

void RemoteClientTask::onClose()
{
    Close();
}

// ===========================================================================
// Connection
// ===========================================================================

void RemoteClientTask::processLoop()
{
    if (socketDescriptor < 1) {
        emit taskFinished();
        return;
    }
    socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        qDebug() << TAG << "cannot take the connection over" << socketDescriptor;
        ::close(int(socketDescriptor));
        delete socket;
        socket = nullptr;
        emit taskFinished();
        return;
    }
    connect(socket, &QIODevice::readyRead, this, &RemoteClientTask::onReadData);
    connect(socket, &QAbstractSocket::errorOccurred, this, &RemoteClientTask::onNetworkError);
    connect(socket, &QAbstractSocket::stateChanged, this, &RemoteClientTask::onStateChanged);
    connectLink();
    lastReceiveMs = platformElapsedMs();
    checkTimer.start(checkIntervalMs);

    QEventLoop loop;
    loop.exec();

    qDebug() << TAG << "thread is about to exit";
    checkTimer.stop();
    socket->abort();
    delete socket;
    socket = nullptr;
    emit taskFinished();
}

void RemoteClientTask::connectLink()
{
    if (!localTask)
        return;
    const auto queued = Qt::QueuedConnection;
    connect(this, &RemoteClientTask::socketDisconnected, localTask, &LocalMessageTask::onRemoteClientDisconnected,
            queued);
    connect(this, &RemoteClientTask::send_query_homeinfo, localTask, &LocalMessageTask::on_send_query_homeinfo,
            queued);
    connect(this, &RemoteClientTask::send_query_fileuploadstart, localTask,
            &LocalMessageTask::on_send_query_fileuploadstart, queued);
    connect(this, &RemoteClientTask::send_query_fileuploadstate, localTask,
            &LocalMessageTask::on_send_query_fileuploadstate, queued);
    connect(localTask, &LocalMessageTask::serverConnected, this, &RemoteClientTask::onServerConnected, queued);
    connect(localTask, &LocalMessageTask::serverDisconnected, this, &RemoteClientTask::onServerDisconnected, queued);
    connect(localTask, &LocalMessageTask::response_homeinfo, this, &RemoteClientTask::on_response_homeinfo, queued);
    connect(localTask, &LocalMessageTask::response_fileuploadstart, this,
            &RemoteClientTask::on_response_fileuploadstart, queued);
    connect(localTask, &LocalMessageTask::response_fileuploadstate, this,
            &RemoteClientTask::on_response_fileuploadstate, queued);
    isLocalConnected = localTask->IsServerConnected();
}

void RemoteClientTask::onServerConnected()
{
    isLocalConnected = true;
}

void RemoteClientTask::onServerDisconnected()
{
    isLocalConnected = false;
}

void RemoteClientTask::onCheckClientTimeout()
{
    if (forceStop)
        return;
    if ((platformElapsedMs() - lastReceiveMs) / 1000 >= SILENCE_LIMIT_S) {
        qDebug() << TAG << "client is silent, drop it";
        onSocketDisconnect();
        return;
    }
    checkTimer.start(checkIntervalMs);
}

void RemoteClientTask::onStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << TAG << "state" << int(state) << state;
    if (state == QAbstractSocket::UnconnectedState)
        onSocketDisconnect();
}

void RemoteClientTask::onNetworkError(QAbstractSocket::SocketError error)
{
    qDebug() << TAG << "socket error: " << error;
}

// The link abandons this client's upload; a second call finds nothing.
void RemoteClientTask::onSocketDisconnect()
{
    qDebug() << TAG << "socket is disconnected";
    emit socketDisconnected(threadID);
    Close();
}

void RemoteClientTask::onWriteData(qint64 bytes)
{
    qDebug() << TAG << "write" << bytes;
}

int RemoteClientTask::writeRecord(const BaseProtocol &record)
{
    if (!socket)
        return 0;
    QByteArray buffer;
    record.getBuffer(buffer);
    return Utility::SendBuffer(socket, buffer);
}

// ===========================================================================
// Received stream
// ===========================================================================

void RemoteClientTask::onReadData()
{
    if (forceStop || !socket)
        return;
    lastReceiveMs = platformElapsedMs();
    const QByteArray bytes = socket->readAll();
    if (showDebugMsg)
        qDebug() << TAG << "local receive" << bytes.size();
    clientBuffer.append(bytes);

    while (!forceStop) {
        QByteArray frame;
        int typeID = 0;
        const FrameReader::Status status = clientBuffer.readFrameView(frame, typeID);
        if (status == FrameReader::NeedMoreData) {
            if (showDebugMsg && clientBuffer.bufferedBytes() > 0)
                qDebug() << TAG << "wrong len:" << clientBuffer.bufferedBytes();
            return;
        }
        if (status == FrameReader::OutOfStep) {
            // Nothing after a size no frame can have can be trusted to start
            // a frame: the client goes, and its upload with it.
            qDebug() << TAG << "header error:" << clientBuffer.lastDeclaredSize() << "close the connection";
            onSocketDisconnect();
            return;
        }
        if (showDebugMsg)
            qDebug() << TAG << "recv" << frame.size() - 4 << clientBuffer.bufferedBytes();
        handleFrame(frame, typeID);
    }
}

void RemoteClientTask::handleFrame(const QByteArray &frame, int typeID)
{
    switch (typeID) {
    case MessageType::QueryCommand: {
        QueryCommand query;
        const bool ok = query.loadBuffer(frame, 0, frame.size());
        query.descriptor = threadID;
        if (showDebugMsg)
            qDebug() << TAG << "load querycommand" << outcome(ok) << query.command << query.command.size();
        if (ok && isLocalConnected) {
            if (query.command == QLatin1String("home.getinfo"))
                emit send_query_homeinfo(query);
            return;
        }
        HomeInfo empty;
        empty.valid = false;
        empty.isServerConnected = isLocalConnected;
        const int written = writeRecord(empty);
        if (showDebugMsg)
            qDebug() << TAG << "get homeinfo invalid end" << written;
        return;
    }
    case MessageType::FileUploadStartCommand: {
        FileUploadStartCommand query;
        const bool ok = query.loadBuffer(frame, 0, frame.size());
        query.descriptor = threadID;
        if (showDebugMsg)
            qDebug() << TAG << "load fileupload start" << outcome(ok);
        if (ok && isLocalConnected) {
            emit send_query_fileuploadstart(query, threadID);
            return;
        }
        FileUploadStartResponse refused;
        refused.result = START_ERROR;
        refused.valid = false;
        refused.isServerConnected = isLocalConnected;
        const int written = writeRecord(refused);
        if (showDebugMsg)
            qDebug() << TAG << "load fileupload start invalid end" << written;
        return;
    }
    case MessageType::UploadFileData: {
        UploadFileData piece;
        const bool ok = piece.loadBuffer(frame, 0, frame.size());
        piece.descriptor = threadID;
        if (showDebugMsg)
            qDebug() << TAG << "load fileupload state" << outcome(ok);
        if (ok && isLocalConnected) {
            emit send_query_fileuploadstate(piece, threadID);
            return;
        }
        UploadFileDataResponse refused;
        refused.uploadRet = UPLOADFILE_ERROR;
        refused.lastBufID = 0;
        refused.descriptor = threadID;
        refused.valid = false;
        refused.isServerConnected = isLocalConnected;
        const int written = writeRecord(refused);
        if (showDebugMsg)
            qDebug() << TAG << "load fileupload invalid" << written;
        return;
    }
    default:
        if (showDebugMsg)
            qDebug() << TAG << "frame skipped, type" << typeID;
        return;
    }
}

// ===========================================================================
// Answers from the link
// ===========================================================================

void RemoteClientTask::forwardAnswer(const BaseProtocol &answer, const char *what)
{
    if (answer.descriptor != threadID) {
        if (showDebugMsg)
            qDebug() << TAG << "not descriptor corresponding" << threadID << answer.descriptor;
        return;
    }
    const int written = writeRecord(answer);
    if (showDebugMsg)
        qDebug() << TAG << what << written;
}

void RemoteClientTask::on_response_homeinfo(HomeInfo info)
{
    forwardAnswer(info, "get home end");
}

void RemoteClientTask::on_response_fileuploadstart(FileUploadStartResponse response)
{
    forwardAnswer(response, "get fileupload start");
}

void RemoteClientTask::on_response_fileuploadstate(UploadFileDataResponse response)
{
    forwardAnswer(response, "get fileupload state");
}
