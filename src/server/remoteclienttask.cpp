// The remote client task: its connection, the stream cut into frames, the
// requests relayed to the screen and the answers written back.

#include "server/remoteclienttask.h"

#include "kwqplatform.h"
#include "server/global.h"
#include "server/localmessagetask.h"
#include "utility/utility.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QtDebug>

#include <unistd.h>

namespace {

const char *const TAG = "[Remote Client]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

QString timeOfDay()
{
    return platformNow().time().toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

RemoteClientTask::RemoteClientTask(QObject *parent, int handle)
    : DaemonTask(parent)
    , socketDescriptor(handle)
    , stamp(makeClientStamp(handle))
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
    if (socketDescriptor == 0) {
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

    if (localTask) {
        const auto queued = Qt::QueuedConnection;
        connect(localTask, &LocalMessageTask::serverConnected, this, &RemoteClientTask::onServerConnected, queued);
        connect(localTask, &LocalMessageTask::serverDisconnected, this, &RemoteClientTask::onServerDisconnected,
                queued);
        connect(this, &RemoteClientTask::send_query_homeinfo, localTask, &LocalMessageTask::on_send_query_homeinfo,
                queued);
        connect(this, &RemoteClientTask::send_query_settinginfo, localTask,
                &LocalMessageTask::on_send_query_settinginfo, queued);
        connect(this, &RemoteClientTask::send_query_powerlossinfo, localTask,
                &LocalMessageTask::on_send_query_powerlossinfo, queued);
        connect(this, &RemoteClientTask::send_gcodecommand, localTask, &LocalMessageTask::on_send_gcodecommand,
                queued);
        connect(this, &RemoteClientTask::send_query_printoperation, localTask,
                &LocalMessageTask::on_send_query_printoperation, queued);
        connect(this, &RemoteClientTask::send_refresh_filesystem, localTask,
                &LocalMessageTask::on_send_refresh_filesystem, queued);
        connect(this, &RemoteClientTask::send_query_uploadqueue, localTask,
                &LocalMessageTask::on_send_query_uploadqueue, queued);
        connect(this, &RemoteClientTask::send_query_summarytasklist, localTask,
                &LocalMessageTask::on_send_query_summarytasklist, queued);
        connect(this, &RemoteClientTask::send_query_camerainfo, localTask,
                &LocalMessageTask::on_send_query_camerainfo, queued);
        connect(this, &RemoteClientTask::send_query_camerastate, localTask,
                &LocalMessageTask::on_send_query_camerastate, queued);
        connect(localTask, &LocalMessageTask::response_homeinfo, this, &RemoteClientTask::on_response_homeinfo,
                queued);
        connect(localTask, &LocalMessageTask::response_settinginfo, this,
                &RemoteClientTask::on_response_settinginfo, queued);
        connect(localTask, &LocalMessageTask::response_powerlossinfo, this,
                &RemoteClientTask::on_response_powerlossinfo, queued);
        connect(localTask, &LocalMessageTask::response_printoperation, this,
                &RemoteClientTask::on_response_printoperation, queued);
        connect(localTask, &LocalMessageTask::response_uploadqueueinfo, this,
                &RemoteClientTask::on_response_uploadqueueinfo, queued);
        connect(localTask, &LocalMessageTask::response_summarytasklistinfo, this,
                &RemoteClientTask::on_response_summarytasklistinfo, queued);
        connect(localTask, &LocalMessageTask::response_camerainfo, this, &RemoteClientTask::on_response_camerainfo,
                queued);
        isLocalConnected = localTask->IsServerConnected();
    }
    markActivity();
    firstUpdate = true;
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

void RemoteClientTask::onServerConnected()
{
    isLocalConnected = true;
    qDebug() << TAG << "server connected";
}

void RemoteClientTask::onServerDisconnected()
{
    isLocalConnected = false;
    qDebug() << TAG << "server disconnected";
}

void RemoteClientTask::markActivity()
{
    lastReceiveMs = platformElapsedMs();
}

void RemoteClientTask::onCheckClientTimeout()
{
    if (forceStop)
        return;
    // A copy or move still running counts as activity: its client waits
    // for the answer, and its silence starts when the answer is written.
    const qint64 silentSeconds = (platformElapsedMs() - lastReceiveMs) / 1000;
    if (runningCopyMoveJobs == 0 && silentSeconds >= SILENCE_LIMIT_S) {
        qDebug() << TAG << "client is silent, drop it" << silentSeconds;
        onSocketDisconnect();
        return;
    }
    checkTimer.start(checkIntervalMs);
}

void RemoteClientTask::onStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << TAG << "state" << socketDescriptor << state;
    if (state == QAbstractSocket::UnconnectedState)
        onSocketDisconnect();
}

void RemoteClientTask::onNetworkError(QAbstractSocket::SocketError error)
{
    qDebug() << TAG << "socket error: " << error;
}

void RemoteClientTask::onSocketDisconnect()
{
    qDebug() << TAG << "socket is disconnected";
    if (!forceStop)
        Close();
}

void RemoteClientTask::onWriteData(qint64 bytes)
{
    if (showDebugMsg)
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
    markActivity();
    const QByteArray bytes = socket->readAll();
    if (showDebugMsg)
        qDebug() << TAG << "local receive" << bytes.size();
    clientBuffer.append(bytes);

    while (!forceStop) {
        QByteArray frame;
        int typeID = 0;
        const FrameReader::Status status = clientBuffer.readFrame(frame, typeID);
        if (status == FrameReader::NeedMoreData) {
            if (showDebugMsg && clientBuffer.bufferedBytes() > 0)
                qDebug() << TAG << "invalid len:" << clientBuffer.bufferedBytes() << timeOfDay();
            return;
        }
        if (status == FrameReader::OutOfStep) {
            // The stream is out of step: nothing after this size can be
            // trusted to start a frame, so the connection ends.
            qDebug() << TAG << "header error:" << clientBuffer.lastDeclaredSize() << timeOfDay()
                     << "close the connection";
            Close();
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
    case MessageType::QueryCommand:
        handleQuery(frame);
        return;
    case MessageType::SendGCodeCommand:
        relayWhenLinked(frame, "load send gcode", &RemoteClientTask::send_gcodecommand);
        return;
    case MessageType::FileListQueryCommand:
        answerFileList(frame);
        return;
    case MessageType::FileDataQueryCommand:
        answerFileData(frame);
        return;
    case MessageType::PrintOperationQueryCommand:
        handlePrintOperation(frame);
        return;
    case MessageType::FileDeleteQueryCommand:
        answerFileDelete(frame);
        return;
    case MessageType::DirectoryAddQueryCommand:
        answerDirectoryAdd(frame);
        return;
    case MessageType::FileRenameQueryCommand:
        answerFileRename(frame);
        return;
    case MessageType::FileCopyMoveQueryCommand:
        startCopyMove(frame);
        return;
    case MessageType::UploadQueueQueryCommand:
        relayWhenLinked(frame, "load uploadqueue querycommand", &RemoteClientTask::send_query_uploadqueue);
        return;
    case MessageType::SummaryTaskListQueryCommand:
        relayWhenLinked(frame, "load summarytasklist querycommand", &RemoteClientTask::send_query_summarytasklist);
        return;
    default:
        // Everything else, among it what the screen takes only from its
        // own daemons (version offers, clock corrections, cloud binding),
        // is dropped.
        if (showDebugMsg)
            qDebug() << TAG << "frame dropped, type" << typeID;
        return;
    }
}

template <class Request>
void RemoteClientTask::relayWhenLinked(const QByteArray &frame, const char *what,
                                       void (RemoteClientTask::*signal)(Request))
{
    Request request;
    const bool ok = request.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << what << outcome(ok);
    if (!ok || !isLocalConnected)
        return;
    request.descriptor = stamp;
    emit(this->*signal)(request);
}

void RemoteClientTask::answerEmptyHomeInfo(bool requestRead)
{
    HomeInfo empty;
    empty.valid = requestRead;
    empty.isServerConnected = isLocalConnected;
    const int written = writeRecord(empty);
    if (showDebugMsg)
        qDebug() << TAG << "get homeinfo invalid end" << written << isLocalConnected;
}

void RemoteClientTask::handleQuery(const QByteArray &frame)
{
    QueryCommand query;
    const bool ok = query.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load querycommand" << outcome(ok) << query.command << query.command.size();
    if (!ok || !isLocalConnected) {
        answerEmptyHomeInfo(ok);
        return;
    }
    const QString &command = query.command;
    query.descriptor = stamp;
    if (command == QLatin1String("home.getinfo")) {
        emit send_query_homeinfo(query, firstUpdate);
    } else if (command == QLatin1String("setting.getinfo")) {
        emit send_query_settinginfo(query);
    } else if (command == QLatin1String("print.getpowerloss")) {
        emit send_query_powerlossinfo(query);
    } else if (command == QLatin1String("temptask.getlist")) {
        answerTempTaskList();
    } else if (command == QLatin1String("setting.getcamerainfo")) {
        if (showDebugMsg)
            qDebug() << TAG << "get camerainfo";
        emit send_query_camerainfo(query);
    } else if (command == QLatin1String("setting.getcamerastate")) {
        if (showDebugMsg)
            qDebug() << TAG << "get camerainfo";
        emit send_query_camerastate(query);
    } else if (showDebugMsg) {
        // Unknown commands, and those the screen honours only from its own
        // daemons ("system.powerloss"), get no answer.
        qDebug() << TAG << "query not served:" << command;
    }
}

void RemoteClientTask::handlePrintOperation(const QByteArray &frame)
{
    PrintOperationQueryCommand query;
    const bool ok = query.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load query printoperation" << outcome(ok);
    if (ok && query.operate != PrintOperationQueryCommand::QUERY_PRINTNONE) {
        query.descriptor = stamp;
        if (showDebugMsg)
            qDebug() << TAG << "send query printoperation";
        emit send_query_printoperation(query);
        return;
    }
    PrintOperationResponse failed;
    failed.valid = ok;
    failed.isServerConnected = isLocalConnected;
    failed.operateRet = PrintOperationResponse::OPERATE_FAILED;
    const int written = writeRecord(failed);
    if (showDebugMsg)
        qDebug() << TAG << "load query printoperation, loaderror, client write" << written;
}

// ===========================================================================
// Answers from the link
// ===========================================================================

template <class Record>
void RemoteClientTask::clientSendBufferProc(const QString &module, Record &record)
{
    if (record.descriptor != stamp) {
        if (showDebugMsg)
            qDebug() << TAG << "not descriptor corresponding" << stamp << record.descriptor;
        return;
    }
    if (showDebugMsg)
        qDebug().noquote() << TAG << QStringLiteral("get %1 response").arg(module);
    const int written = writeRecord(record);
    if (showDebugMsg)
        qDebug().noquote() << TAG << QStringLiteral("get %1 response end").arg(module) << written;
}

void RemoteClientTask::on_response_homeinfo(HomeInfo info)
{
    if (info.descriptor != stamp) {
        if (showDebugMsg)
            qDebug() << TAG << "not descriptor corresponding" << stamp << info.descriptor;
        return;
    }
    firstUpdate = false;
    if (showDebugMsg)
        qDebug() << TAG << "get homeinfo";
    const int written = writeRecord(info);
    if (showDebugMsg)
        qDebug() << TAG << "get home end" << written;
}

void RemoteClientTask::on_response_settinginfo(SettingInfo info)
{
    clientSendBufferProc(QStringLiteral("settinginfo"), info);
}

void RemoteClientTask::on_response_powerlossinfo(PowerLossInfo info)
{
    clientSendBufferProc(QStringLiteral("powerlossinfo"), info);
}

void RemoteClientTask::on_response_printoperation(PrintOperationResponse response)
{
    clientSendBufferProc(QStringLiteral("printoperation"), response);
}

void RemoteClientTask::on_response_uploadqueueinfo(UploadQueueQueryInfo info)
{
    clientSendBufferProc(QStringLiteral("uploadqueueinfo"), info);
}

void RemoteClientTask::on_response_summarytasklistinfo(SummaryTaskListQueryInfo info)
{
    clientSendBufferProc(QStringLiteral("summarytasklist"), info);
}

void RemoteClientTask::on_response_camerainfo(CameraInfo info)
{
    clientSendBufferProc(QStringLiteral("camerainfo"), info);
}
