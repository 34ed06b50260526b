// LocalServerTask: answers to one connection, the broadcasts to the cloud
// clients, and the status cache that serves "home.getinfo" for 2000 ms
// after the screen's last status answer. The cache's age is read on the
// monotonic clock, so setting the wall clock neither freezes nor skips it.

#include "network/localservertask.h"

#include "global.h"
#include "utility/utility.h"

#include <QDebug>
#include <QTcpSocket>

// ---- Writing ----

int LocalServerTask::writeFrame(QTcpSocket *socket, const BaseProtocol &message)
{
    // The returned value is SendBuffer's own; the answer methods use it for their log lines only.
    QByteArray frame;
    message.getBuffer(frame);
    return Utility::SendBuffer(socket, frame);
}

// Answers one connection. socketDescriptor is the number that went out with the request, used here
// only as a key into socketMap. The answer comes later than the request, so a client that has left
// is an ordinary case and its answer is dropped. The message is sent as it comes: its own
// descriptor must already be filled in.
template <class Message>
void LocalServerTask::clientSendBufferProc(const QString &label, qintptr socketDescriptor, Message &message)
{
    QTcpSocket *socket = socketMap.value(socketDescriptor, nullptr);
    if (!socket) {
        if (showNetworkMsg)
            qDebug() << "[Local Server]" << QStringLiteral("get %1, client not found").arg(label);
        return;
    }
    const int sent = writeFrame(socket, message);
    if (showNetworkMsg)
        qDebug() << "[Local Server]" << QStringLiteral("get %1, client write").arg(label) << sent;
}

// Sends one message to every client of the map. A null or empty map gives only the two log lines.
template <class Message>
void LocalServerTask::clientSendBufferProc(const QString &label, Message &message, const ClientMap *clients)
{
    qDebug() << "[Local Server]" << "send broadcast" << label << message.typeID;
    if (clients && !clients->isEmpty()) {
        QByteArray frame;
        message.getBuffer(frame);
        for (auto it = clients->constBegin(); it != clients->constEnd(); ++it) {
            if (!it.value())
                continue;
            // Each client gets a fresh copy, so whatever SendBuffer does to its argument cannot
            // reach the next one.
            QByteArray copy = frame;
            const int sent = Utility::SendBuffer(it.value(), copy);
            qDebug() << "[Local Server]" << "send to" << it.key() << sent;
        }
    }
    qDebug() << "[Local Server]" << "send broadcast" << label << "end";
}

// ---- The status cache ----

void LocalServerTask::answerStatusQuery(QTcpSocket *socket, qintptr serial, qint64 remoteDescriptor)
{
    const qint64 age = platformElapsedMs() - lastUpdateMs;
    // firstUpdate covers the time before the first answer, when the cache holds no status yet. The
    // comparison is strict: at an age of exactly 2000 ms the cache still serves, at 2001 ms the
    // screen is asked.
    if (firstUpdate || age > STATUS_CACHE_MS) {
        emit request_homeinfo(serial, remoteDescriptor);
        return;
    }
    // The cached status still carries an earlier descriptor, so the present asker's is put in
    // before sending.
    currentInfo.descriptor = remoteDescriptor;
    writeFrame(socket, currentInfo);
}

void LocalServerTask::onInfoUpdated(HomeInfo info)
{
    // Without connections this returns before the cache is touched, so currentInfo keeps the older
    // status.
    if (socketMap.isEmpty())
        return;
    QByteArray frame;
    info.getBuffer(frame);
    // Replaces the cached content but not its age, which counts from on_response_homeinfo. With an
    // answer at 0 ms and an update at 1500 ms, a query at 1900 ms gets the updated content and one
    // at 2100 ms asks the screen.
    currentInfo = info;
    for (QTcpSocket *socket : qAsConst(socketMap)) {
        if (!socket)
            continue;
        QByteArray copy = frame;
        Utility::SendBuffer(socket, copy);
    }
}

// ---- Answers ----

void LocalServerTask::on_response_homeinfo(qintptr socketDescriptor, HomeInfo info)
{
    if (showNetworkMsg)
        qDebug() << "[Local Server] get home info" << socketDescriptor;
    // The cache is refreshed even when the asking client has gone.
    firstUpdate = false;
    lastUpdateMs = platformElapsedMs();
    currentInfo = info;
    // value() leaves the map unchanged for an unknown key, where operator[] would insert a null
    // socket.
    QTcpSocket *socket = socketMap.value(socketDescriptor, nullptr);
    if (!socket) {
        if (showNetworkMsg)
            qDebug() << "[Local Server] homeinfo, client not found";
        return;
    }
    const int sent = writeFrame(socket, info);
    if (showNetworkMsg)
        qDebug() << "[Local Server] homeinfo, client write" << sent;
}

void LocalServerTask::on_response_settinginfo(qintptr socketDescriptor, SettingInfo info)
{
    if (showNetworkMsg)
        qDebug() << "[Local Server] get setting info";
    clientSendBufferProc(QStringLiteral("setting info"), socketDescriptor, info);
}

void LocalServerTask::on_response_powerlossinfo(qintptr socketDescriptor, PowerLossInfo info)
{
    if (showNetworkMsg)
        qDebug() << "[Local Server] get powerloss info";
    clientSendBufferProc(QStringLiteral("powerloss"), socketDescriptor, info);
}

void LocalServerTask::on_response_printoperation(PrintOperationResponse::OperationResult result,
                                                 qintptr socketDescriptor, qint64 remoteDescriptor)
{
    QTcpSocket *socket = socketMap.value(socketDescriptor, nullptr);
    if (!socket) {
        if (showNetworkMsg)
            qDebug() << "[Local Server] printop, client not found";
        return;
    }
    PrintOperationResponse response;
    // valid says that the query could be loaded, not that the operation worked; operateRet tells
    // that. dispatchPrintOperation sends the opposite, valid = false, for a query it could not
    // load.
    response.valid = true;
    response.isServerConnected = false;
    // Gives back the descriptor the query came with, so that a relaying client can tell whose
    // answer this is.
    response.descriptor = remoteDescriptor;
    response.operateRet = result;
    const int sent = writeFrame(socket, response);
    if (showNetworkMsg)
        qDebug() << "[Local Server] printop, client write" << sent;
}

void LocalServerTask::on_response_fileuploadstart(FileUploadStartResponse response, qintptr socketDescriptor)
{
    clientSendBufferProc(QStringLiteral("fileupload"), socketDescriptor, response);
}

void LocalServerTask::on_response_uploadqueueinfo(qintptr socketDescriptor, UploadQueueQueryInfo info)
{
    clientSendBufferProc(QStringLiteral("uploadqueueinfo"), socketDescriptor, info);
}

void LocalServerTask::on_response_summarytasklistinfo(qintptr socketDescriptor, SummaryTaskListQueryInfo info)
{
    clientSendBufferProc(QStringLiteral("summarytasklist"), socketDescriptor, info);
}

void LocalServerTask::on_response_camerainfo(qintptr socketDescriptor, CameraInfo info)
{
    clientSendBufferProc(QStringLiteral("camerainfo"), socketDescriptor, info);
}

// ---- Broadcasts to the cloud clients ----

void LocalServerTask::on_broadcast_uiselection_type(TouchUISelectionInfo info)
{
    // The argument order picks the overload: message second and map third is the broadcast. It
    // reaches only connections that registered with "conn.cloud".
    clientSendBufferProc(QStringLiteral("uiselection"), info, &cloudSocketMap);
}

void LocalServerTask::on_broadcast_machinebind_request(MachineBindCommand command)
{
    // With no cloud client registered the command goes nowhere; it is not kept for one that
    // connects later.
    clientSendBufferProc(QStringLiteral("machinebind_request"), command, &cloudSocketMap);
}
