// LocalServerTask: frame reception and dispatch. Each connection's bytes go
// to its own FrameReader; every whole frame is loaded into the class its
// type ID names and turned into a request signal, or answered here when the
// status cache can serve it or the frame cannot be loaded. Log lines carry
// numbers and flags only: a frame's strings (paths, commands, the cloud
// account's password) never reach the log.

#include "network/localservertask.h"

#include "global.h"

#include <QDebug>
#include <QTcpSocket>

// ---- Frames in ----

void LocalServerTask::onReadData()
{
    // One slot serves the connections, so it must first find out whose bytes have arrived.
    if (QTcpSocket *socket = senderSocket("[Local Server] readdata null"))
        readData(socket);
}

// Moves the waiting bytes into the connection's reader, then takes out whole frames one by one. A
// read may bring part of a frame or several: with two and a half, two are dispatched and the half
// stays in the reader until the next readyRead.
void LocalServerTask::readData(QTcpSocket *socket)
{
    if (!socket)
        return;
    // Read once, up front: in the loop this number, not the socket pointer, tells whether the
    // connection still exists.
    const qintptr serial = serialOf(socket);
    if (!bufferMap.contains(serial)) {
        qDebug() << "[Local Server] buffer not found" << serial;
        return;
    }
    const QByteArray bytes = socket->readAll();
    // operator[] would create a missing reader, which the check above rules out. The reference is
    // used only before the loop, because dispatching a frame may remove the entry behind it.
    FrameReader &firstReader = bufferMap[serial];
    if (showNetworkMsg)
        qDebug() << "[Local Server] receive data" << bytes.size() << "left:" << firstReader.bufferedBytes();
    firstReader.append(bytes);
    // A frame needs more than its size field, so up to that length there is nothing to take out
    // yet. The bytes stay buffered.
    if (firstReader.bufferedBytes() <= FrameCodec::SizeFieldBytes) {
        if (showNetworkMsg)
            qDebug() << "[Local Server] wrong len:" << firstReader.bufferedBytes();
        return;
    }

    // Left only by return: connection gone, more data needed or stream out of step. The break
    // after a dispatched frame leaves just the switch, so the next frame follows at once.
    for (;;) {
        // Looked up for every frame: an answer written below may end the
        // connection.
        auto it = bufferMap.find(serial);
        if (it == bufferMap.end())
            return;
        QByteArray frame;
        int typeID = MessageType::Invalid;
        switch (it->readFrame(frame, typeID)) {
        case FrameReader::NeedMoreData:
            // This is also the normal end after the last whole frame, so it is logged only when
            // more than a size field is left over.
            if (showNetworkMsg && it->bufferedBytes() > FrameCodec::SizeFieldBytes)
                qDebug() << "[Local Server] wrong header:" << it->lastDeclaredSize();
            return;
        case FrameReader::OutOfStep:
            // A size no frame can have: what follows cannot be trusted to
            // start a frame, and waiting would block the client for ever.
            qDebug() << "[Local Server] wrong header:" << it->lastDeclaredSize();
            // Return at once afterwards: neither the iterator nor the socket may be used once the
            // client is closed.
            closeClient(socket, serial, "its stream is out of step");
            return;
        case FrameReader::FrameReady:
            if (showNetworkMsg)
                qDebug() << "[Local Server] recv" << frame.size() - FrameCodec::SizeFieldBytes
                         << it->bufferedBytes() + frame.size();
            dispatchFrame(socket, serial, typeID, frame);
            break;
        }
    }
}

// Call it after loadBuffer, since the descriptor it compares comes from the frame. It only judges
// and logs; on false the caller must drop the message itself. `what` is a fixed text, which keeps
// the frame's own strings out of the log.
bool LocalServerTask::acceptDirectOnly(const BaseProtocol &message, const char *what)
{
    if (message.descriptor == DIRECT_DESCRIPTOR)
        return true;
    qDebug() << "[Local Server]" << "relayed message dropped, only a local program may send it:" << what
             << "descriptor" << message.descriptor;
    return false;
}

// Most cases load the frame, log and emit only if the load succeeded. Requests that expect an
// answer carry two numbers: the serial, which finds the connection again, and the descriptor,
// which names the asker behind it.
void LocalServerTask::dispatchFrame(QTcpSocket *socket, qintptr serial, int typeID, const QByteArray &frame)
{
    const int length = frame.size();
    switch (typeID) {
    case MessageType::QueryCommand: {
        QueryCommand query;
        const bool parsed = query.loadBuffer(frame, 0, length);
        // The result of the load is passed on, as dispatchQuery logs a failed query before
        // dropping it.
        dispatchQuery(socket, serial, query, parsed);
        break;
    }
    case MessageType::SendGCodeCommand: {
        SendGCodeCommand command;
        const bool parsed = command.loadBuffer(frame, 0, length);
        if (showNetworkMsg)
            qDebug() << "[Local Server] load sendgcode" << parsed << int(command.commands.size());
        if (parsed)
            emit request_sendgcode(command.commands);
        break;
    }
    case MessageType::PrintOperationQueryCommand:
        dispatchPrintOperation(socket, serial, frame);
        break;
    case MessageType::FileUploadStartCommand:
        dispatchFileUploadStart(socket, serial, frame);
        break;
    case MessageType::UpdateVersionData: {
        UpdateVersionData data;
        const bool parsed = data.loadBuffer(frame, 0, length);
        if (showNetworkMsg)
            qDebug() << "[Local Server] load update version" << parsed;
        // The load is tested first, so a frame that could not be read is not also logged as a
        // relayed message.
        if (parsed && acceptDirectOnly(data, "update version"))
            emit request_versioninfo(data);
        break;
    }
    case MessageType::UploadQueueData: {
        UploadQueueData data;
        const bool parsed = data.loadBuffer(frame, 0, length);
        if (showNetworkMsg)
            qDebug() << "[Local Server] load upload queuedata" << parsed << data.sendBytes << data.fileSize
                     << data.dataSize;
        if (parsed)
            emit request_uploadqueuedata(data);
        break;
    }
    case MessageType::FileSystemRefresh: {
        FileSystemRefresh refresh;
        const bool parsed = refresh.loadBuffer(frame, 0, length);
        if (showNetworkMsg)
            qDebug() << "[Local Server] refresh filesystem" << parsed;
        if (parsed)
            emit request_filesytemrefresh(refresh.currentDir);
        break;
    }
    case MessageType::TimeSyncData: {
        TimeSyncData data;
        const bool parsed = data.loadBuffer(frame, 0, length);
        if (showNetworkMsg)
            qDebug() << "[Local Server] load timesync data" << parsed;
        if (parsed && acceptDirectOnly(data, "time sync"))
            emit request_timesync(data.offset_seconds);
        break;
    }
    case MessageType::UploadQueueQueryCommand: {
        UploadQueueQueryCommand query;
        const bool parsed = query.loadBuffer(frame, 0, length);
        if (showNetworkMsg)
            qDebug() << "[Local Server] query uploadqueue command" << parsed << query.queueIndex << query.querySize;
        // Both numbers come back with the answer signal; on_response_uploadqueueinfo uses the
        // serial to find the socket.
        if (parsed)
            emit request_uploadqueueinfo(query, serial, query.descriptor);
        break;
    }
    case MessageType::SummaryTaskListQueryCommand: {
        SummaryTaskListQueryCommand query;
        const bool parsed = query.loadBuffer(frame, 0, length);
        if (showNetworkMsg)
            qDebug() << "[Local Server] query summarytasklist command" << parsed << query.listIndex
                     << query.querySize;
        if (parsed)
            emit request_summarytasklistinfo(query, serial, query.descriptor);
        break;
    }
    case MessageType::MachineBindCommand: {
        // Sent by the screen, never to it; a relayed one is worth a line.
        MachineBindCommand command;
        // Loaded only to obtain the descriptor. The results of both calls are unused, because the
        // check is made just for its log line.
        command.loadBuffer(frame, 0, length);
        acceptDirectOnly(command, "machine bind command");
        break;
    }
    case MessageType::MachineBindInfo: {
        MachineBindInfo info;
        const bool parsed = info.loadBuffer(frame, 0, length);
        // For the log only: a result outside the known range is shown as 0, while the signal below
        // carries the info with its real value.
        const int shownResult =
            info.resultType >= BIND_RESULT_NONE && info.resultType <= BIND_RESULT_CLIENT_NETWORK_ERROR ? info.resultType
                                                                                                        : 0;
        qDebug() << "[Local Server] machine bind info" << parsed << shownResult;
        // Unlike the other cases this one emits even after a failed load and hands `parsed` to the
        // receiver, which must check it before using the info.
        if (acceptDirectOnly(info, "machine bind info"))
            emit request_machinebindinfo(info, parsed);
        break;
    }
    default:
        // Answer types and unknown types are dropped without a word.
        break;
    }
}

// Matches the command text exactly, including case. A query that could not be loaded gets no
// answer, unlike a print operation or an upload start.
void LocalServerTask::dispatchQuery(QTcpSocket *socket, qintptr serial, const QueryCommand &query, bool parsed)
{
    if (showNetworkMsg)
        qDebug() << "[Local Server] load info" << parsed << query.descriptor;
    if (!parsed)
        return;
    const QString &command = query.command;
    if (command == QLatin1String("home.getinfo")) {
        // The one query that may be answered without the screen; answerStatusQuery decides between
        // the cache and a request signal.
        answerStatusQuery(socket, serial, query.descriptor);
    } else if (command == QLatin1String("setting.getinfo")) {
        emit request_settinginfo(serial, query.descriptor);
    } else if (command == QLatin1String("print.getpowerloss")) {
        emit request_powerlossinfo(serial, query.descriptor);
    } else if (command == QLatin1String("system.powerloss")) {
        // The power-loss monitor sends this query from the board itself when it switches to its
        // battery, so a relayed one is dropped.
        if (!acceptDirectOnly(query, "system.powerloss"))
            return;
        if (showNetworkMsg)
            qDebug() << "[Local Server] power loss signal received" << true;
        emit request_powerlossevent();
    } else if (command == QLatin1String("setting.getcamerainfo")) {
        if (showNetworkMsg)
            qDebug() << "[Local Server] get camera info signal received" << true;
        emit request_camerainfo(serial, query.descriptor);
    } else if (command == QLatin1String("setting.getcamerastate")) {
        if (showNetworkMsg)
            qDebug() << "[Local Server] get camera state signal received" << true;
        emit request_camerastate(serial, query.descriptor);
    } else if (command == QLatin1String("conn.cloud")) {
        if (!acceptDirectOnly(query, "conn.cloud"))
            return;
        qDebug() << "[Local Server] get cloud connect received" << true;
        // From here on the connection receives the broadcasts. Repeating the command leaves the
        // first entry as it is.
        if (!cloudSocketMap.contains(serial))
            cloudSocketMap.insert(serial, socket);
    }
    // Any other command is ignored.
}

// A loaded query is answered later, through on_response_printoperation. One that failed to load is
// answered here at once, since no signal goes out that could bring an answer.
void LocalServerTask::dispatchPrintOperation(QTcpSocket *socket, qintptr serial, const QByteArray &frame)
{
    PrintOperationQueryCommand query;
    const bool parsed = query.loadBuffer(frame, 0, frame.size());
    if (showNetworkMsg)
        qDebug() << "[Local Server] load printoperation query" << parsed << int(query.operate);
    if (parsed) {
        emit request_printoperation(query.fileName, query.operate, serial, query.descriptor);
        return;
    }
    PrintOperationResponse failed;
    failed.valid = false;
    failed.isServerConnected = false;
    failed.operateRet = PrintOperationResponse::OPERATE_FAILED;
    // Whatever descriptor the failed load left in the query.
    failed.descriptor = query.descriptor;
    const int sent = writeFrame(socket, failed);
    if (showNetworkMsg)
        qDebug() << "[Local Server] printop, loaderror, client write" << sent;
}

void LocalServerTask::dispatchFileUploadStart(QTcpSocket *socket, qintptr serial, const QByteArray &frame)
{
    FileUploadStartCommand command;
    const bool parsed = command.loadBuffer(frame, 0, frame.size());
    if (showNetworkMsg)
        qDebug() << "[Local Server] load fileupload start" << parsed;

    // Only the bare name goes on: a client names the file, never the
    // folder it is written to.
    const QString bareName = command.fileName.section(QLatin1Char('/'), -1);
    // The name is the text after the last slash: "a/b/part.gcode" gives "part.gcode". "folder/"
    // gives an empty name and "x/.." gives "..", and both are refused, since neither names a file.
    const bool nameUsable =
        !bareName.isEmpty() && bareName != QLatin1String(".") && bareName != QLatin1String("..");
    // After a failed load the name may hold anything, so its check counts only together with
    // `parsed`.
    if (parsed && nameUsable) {
        emit request_fileuploadstart(bareName, command.fileSize, command.dataSize, serial, command.descriptor);
        return;
    }

    FileUploadStartResponse refused;
    refused.isServerConnected = false;
    refused.descriptor = command.descriptor;
    // Two refusals the client can tell apart. A readable command with an unusable name gets
    // START_FILE_CREATEERROR and its own sizes back. An unreadable one gets valid = false,
    // START_ERROR and zero sizes, because its size fields mean nothing.
    if (parsed) {
        refused.result = START_FILE_CREATEERROR;
        refused.fileSize = command.fileSize;
        refused.dataSize = command.dataSize;
        qDebug() << "[Local Server]" << "fileupload start refused, the name is no file name";
    } else {
        refused.valid = false;
        refused.result = START_ERROR;
        refused.fileSize = 0;
        refused.dataSize = 0;
    }
    const int sent = writeFrame(socket, refused);
    if (showNetworkMsg)
        qDebug() << "[Local Server] load fileupload start invalid end" << sent;
}
