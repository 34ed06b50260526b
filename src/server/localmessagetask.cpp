// The link to the screen's local message service: connection and
// reconnection, the received stream, the status cache and the relay slots.

#include "server/localmessagetask.h"

#include "kwqplatform.h"
#include "server/global.h"
#include "utility/utility.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QtDebug>

namespace {

const char *const TAG = "[KWQServer]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

} // namespace

LocalMessageTask::LocalMessageTask(QObject *parent)
    : DaemonTask(parent)
    , reconnectTimer(this)
{
    reconnectTimer.setSingleShot(true);
    connect(&reconnectTimer, &QTimer::timeout, this, &LocalMessageTask::onClientDisconnected);
}

void LocalMessageTask::Close()
{
    if (forceStop.exchange(true))
        return;
    thread()->exit(0);
}

void LocalMessageTask::onClose()
{
    Close();
}

bool LocalMessageTask::IsServerConnected() const
{
    return isConnected;
}

// ===========================================================================
// Connection
// ===========================================================================

void LocalMessageTask::processLoop()
{
    localClient = new QTcpSocket;
    connect(localClient, &QAbstractSocket::connected, this, &LocalMessageTask::onClientConnected);
    connect(localClient, &QAbstractSocket::errorOccurred, this, &LocalMessageTask::onClientError);
    connect(localClient, &QAbstractSocket::stateChanged, this, &LocalMessageTask::onStateChanged);
    connect(localClient, &QIODevice::readyRead, this, &LocalMessageTask::onReadData);
    connect(localClient, &QObject::destroyed, this, &LocalMessageTask::onClientDestroyed);
    connectToScreen();

    QEventLoop loop;
    loop.exec();

    qDebug() << TAG << "local client is about to exit";
    reconnectTimer.stop();
    localClient->abort();
    localClient->deleteLater();
    localClient = nullptr;
    emit taskFinished();
}

void LocalMessageTask::connectToScreen()
{
    localClient->connectToHost(QHostAddress(QString::fromLatin1(LOCAL_MESSAGE_HOST)),
                               platformPort(PlatformPort::LocalMessage), QIODevice::ReadWrite);
}

void LocalMessageTask::onClientConnected()
{
    // A new connection starts on a frame boundary: nothing of an earlier
    // connection's cut frame may prefix it.
    clientBuffer.clear();
    isConnected = true;
    socketDescriptor = localClient->socketDescriptor();
    emit serverConnected();
    qDebug() << TAG << "client is connected" << socketDescriptor;
}

void LocalMessageTask::onStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << TAG << "local client state" << socketDescriptor << state;
    if (state == QAbstractSocket::UnconnectedState) {
        isConnected = false;
        if (!forceStop)
            reconnectTimer.start(reconnectDelayMs);
    }
}

void LocalMessageTask::onClientDisconnected()
{
    qDebug() << TAG << "reconnect to server";
    isConnected = false;
    if (!localClient)
        return;
    localClient->abort();
    connectToScreen();
    emit serverDisconnected();
}

void LocalMessageTask::onClientError(QAbstractSocket::SocketError error)
{
    qDebug() << TAG << "local client error" << socketDescriptor << error;
}

void LocalMessageTask::onClientDestroyed()
{
    qDebug() << TAG << "local client is destroyed";
}

void LocalMessageTask::onWriteData(qint64 bytes)
{
    if (showDebugMsg)
        qDebug() << TAG << "local write" << bytes;
}

int LocalMessageTask::forward(const BaseProtocol &message)
{
    if (!localClient || localClient->state() == QAbstractSocket::UnconnectedState) {
        qDebug() << TAG << "local link is down, query not sent";
        return 0;
    }
    QByteArray buffer;
    message.getBuffer(buffer);
    return Utility::SendBuffer(localClient, buffer);
}

// ===========================================================================
// Received stream
// ===========================================================================

void LocalMessageTask::onReadData()
{
    if (!localClient)
        return;
    const QByteArray bytes = localClient->readAll();
    if (showDebugMsg)
        qDebug() << TAG << "local receive" << bytes.size();
    clientBuffer.append(bytes);

    for (;;) {
        QByteArray frame;
        int typeID = 0;
        const FrameReader::Status status = clientBuffer.readFrame(frame, typeID);
        if (status == FrameReader::NeedMoreData) {
            if (showDebugMsg && clientBuffer.bufferedBytes() > 0)
                qDebug() << TAG << "wait for the rest of a frame:" << clientBuffer.bufferedBytes();
            return;
        }
        if (status == FrameReader::OutOfStep) {
            // What follows a size no frame can have cannot be trusted to
            // start a frame: drop the connection and build it again.
            qDebug() << TAG << "header error:" << clientBuffer.lastDeclaredSize() << "reconnect";
            localClient->abort();
            return;
        }
        if (showDebugMsg)
            qDebug() << TAG << "local recv" << frame.size() - 4 << clientBuffer.bufferedBytes();
        handleFrame(frame, typeID);
    }
}

template <class Record>
void LocalMessageTask::relayAnswer(const QByteArray &frame, const char *what,
                                   void (LocalMessageTask::*signal)(Record))
{
    Record record;
    const bool ok = record.loadBuffer(frame, 0, frame.size());
    record.valid = ok;
    record.isServerConnected = isConnected;
    if (showDebugMsg)
        qDebug().noquote() << TAG << what << outcome(ok);
    emit(this->*signal)(record);
}

void LocalMessageTask::handleFrame(const QByteArray &frame, int typeID)
{
    switch (typeID) {
    case MessageType::HomeInfo: {
        HomeInfo info;
        const bool ok = info.loadBuffer(frame, 0, frame.size());
        if (showDebugMsg)
            qDebug() << TAG << "local load homeinfo" << outcome(ok) << info.descriptor;
        if (!ok)
            return;
        firstUpdate = false;
        lastUpdateMs = platformElapsedMs();
        cachedHomeinfo = info;
        info.isServerConnected = isConnected;
        emit response_homeinfo(info);
        return;
    }
    case MessageType::PrintOperationResponse: {
        PrintOperationResponse response;
        const bool ok = response.loadBuffer(frame, 0, frame.size());
        if (!ok) {
            response.valid = false;
            response.operateRet = PrintOperationResponse::OPERATE_FAILED;
        }
        response.isServerConnected = isConnected;
        if (showDebugMsg)
            qDebug() << TAG << "local load printoperation response" << outcome(ok);
        emit response_printoperation(response);
        return;
    }
    case MessageType::SettingInfo:
        relayAnswer(frame, "local load settinginfo", &LocalMessageTask::response_settinginfo);
        return;
    case MessageType::PowerLossInfo:
        relayAnswer(frame, "local load powerlossinfo", &LocalMessageTask::response_powerlossinfo);
        return;
    case MessageType::UploadQueueQueryInfo:
        relayAnswer(frame, "local load uploadqueue query result", &LocalMessageTask::response_uploadqueueinfo);
        return;
    case MessageType::SummaryTaskListQueryInfo:
        relayAnswer(frame, "local load summarytasklist query result",
                    &LocalMessageTask::response_summarytasklistinfo);
        return;
    case MessageType::CameraInfo:
        relayAnswer(frame, "local load camerainfo", &LocalMessageTask::response_camerainfo);
        return;
    default:
        return;
    }
}

// ===========================================================================
// Relay slots
// ===========================================================================

void LocalMessageTask::on_send_query_homeinfo(QueryCommand query, bool forceNewest)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send query homeinfo";
    // The cache's age is measured on the monotonic clock: a wall clock set
    // back must not keep one status record fresh.
    const bool stale = platformElapsedMs() - lastUpdateMs > HOMEINFO_CACHE_MS;
    if (firstUpdate || stale || forceNewest) {
        const int written = forward(query);
        if (showDebugMsg)
            qDebug() << TAG << "local send query end" << written;
        return;
    }
    cachedHomeinfo.descriptor = query.descriptor;
    cachedHomeinfo.isServerConnected = isConnected;
    emit response_homeinfo(cachedHomeinfo);
    if (showDebugMsg)
        qDebug() << TAG << "local send query end" << query.descriptor;
}

void LocalMessageTask::on_send_query_settinginfo(QueryCommand query)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send query settinginfo";
    if (!isConnected) {
        SettingInfo empty;
        empty.descriptor = query.descriptor;
        emit response_settinginfo(empty);
        return;
    }
    const int written = forward(query);
    if (showDebugMsg)
        qDebug() << TAG << "local send query setting end" << written;
}

void LocalMessageTask::on_send_query_powerlossinfo(QueryCommand query)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send query powerlossinfo";
    if (!isConnected) {
        PowerLossInfo empty;
        empty.descriptor = query.descriptor;
        emit response_powerlossinfo(empty);
        return;
    }
    const int written = forward(query);
    if (showDebugMsg)
        qDebug() << TAG << "local send query powerlossinfo end" << written;
}

void LocalMessageTask::on_send_gcodecommand(SendGCodeCommand command)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send gcode";
    if (!isConnected)
        return;
    const int written = forward(command);
    if (showDebugMsg)
        qDebug() << TAG << "local send gcode end" << written;
}

void LocalMessageTask::on_send_query_printoperation(PrintOperationQueryCommand query)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send printoperation";
    if (!isConnected) {
        PrintOperationResponse failed;
        failed.descriptor = query.descriptor;
        failed.operateRet = PrintOperationResponse::OPERATE_FAILED;
        emit response_printoperation(failed);
        return;
    }
    const int written = forward(query);
    if (showDebugMsg)
        qDebug() << TAG << "local send printoperation end" << written;
}

void LocalMessageTask::on_send_refresh_filesystem(FileSystemRefresh notice)
{
    qDebug() << TAG << "local send refresh filesystem";
    if (!isConnected)
        return;
    const int written = forward(notice);
    qDebug() << TAG << "local send refresh filesystem end" << written;
}

void LocalMessageTask::on_send_query_uploadqueue(UploadQueueQueryCommand query)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send query upload queue";
    if (!isConnected)
        return;
    const int written = forward(query);
    if (showDebugMsg)
        qDebug() << TAG << "local send query upload queue end" << written;
}

void LocalMessageTask::on_send_query_summarytasklist(SummaryTaskListQueryCommand query)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send query summarytasklist";
    if (!isConnected)
        return;
    const int written = forward(query);
    if (showDebugMsg)
        qDebug() << TAG << "local send query summarytasklist end" << written;
}

void LocalMessageTask::on_send_query_camerainfo(QueryCommand query)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send query camerainfo";
    if (!isConnected) {
        CameraInfo empty;
        empty.descriptor = query.descriptor;
        emit response_camerainfo(empty);
        return;
    }
    const int written = forward(query);
    if (showDebugMsg)
        qDebug() << TAG << "local send query camerainfo end" << written;
}

void LocalMessageTask::on_send_query_camerastate(QueryCommand query)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send query camerastate";
    if (!isConnected) {
        CameraInfo empty;
        empty.descriptor = query.descriptor;
        emit response_camerainfo(empty);
        return;
    }
    const int written = forward(query);
    if (showDebugMsg)
        qDebug() << TAG << "local send query camerastate end" << written;
}

// ---- Meta-types ----

namespace {

// The socket's error and state reach the link's and the client task's slots
// under both spellings of their class. The message classes register
// themselves (network/protocol.cpp).
void registerLinkMetaTypes()
{
    qRegisterMetaType<QAbstractSocket::SocketError>("QTcpSocket::SocketError");
    qRegisterMetaType<QAbstractSocket::SocketState>("QTcpSocket::SocketState");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerLinkMetaTypes)
