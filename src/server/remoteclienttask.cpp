// The remote client task: the requests relayed to the screen and the
// answers written back.

#include "server/remoteclienttask.h"

#include "server/daemonglobals.h"
#include "server/localmessagetask.h"

#include <QtDebug>

namespace {

// Each frame from the network client is sorted by type: file requests are answered on the spot,
// the rest are decoded, stamped with this client's descriptor and emitted to the link, which runs
// on its own thread. Its answers return later as queued signals and are written out through
// writeAnswer. The stamp ties both halves together, since it is what tells whose answer a record
// is. SetLocalTask has to run before connectLink, which wires both directions to the stored link.
const char *const TAG = "[Remote Client]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

} // namespace

// A new task has no link yet: its request signals reach nobody until SetLocalTask and then
// connectLink have run.
RemoteClientTask::RemoteClientTask(QObject *parent, int handle)
    : DaemonClientTask(parent, handle, TAG)
{
}

// The same object is kept twice: here with its full type, which connectLink needs to name its
// signals and slots, and in the base class through setLink.
void RemoteClientTask::SetLocalTask(LocalMessageTask *task)
{
    localTask = task;
    setLink(task);
}

void RemoteClientTask::connectLink()
{
    // Queued delivery copies the arguments and runs each slot on its receiver's thread. An emit
    // therefore returns before the link has acted, and no answer can arrive in the middle of a
    // request handler.
    const auto queued = Qt::QueuedConnection;
    connect(this, &RemoteClientTask::send_query_homeinfo, localTask, &LocalMessageTask::on_send_query_homeinfo, queued);
    connect(this, &RemoteClientTask::send_query_settinginfo, localTask, &LocalMessageTask::on_send_query_settinginfo,
            queued);
    connect(this, &RemoteClientTask::send_query_powerlossinfo, localTask,
            &LocalMessageTask::on_send_query_powerlossinfo, queued);
    connect(this, &RemoteClientTask::send_gcodecommand, localTask, &LocalMessageTask::on_send_gcodecommand, queued);
    connect(this, &RemoteClientTask::send_query_printoperation, localTask,
            &LocalMessageTask::on_send_query_printoperation, queued);
    connect(this, &RemoteClientTask::send_refresh_filesystem, localTask,
            &LocalMessageTask::on_send_refresh_filesystem, queued);
    connect(this, &RemoteClientTask::send_query_uploadqueue, localTask, &LocalMessageTask::on_send_query_uploadqueue,
            queued);
    connect(this, &RemoteClientTask::send_query_summarytasklist, localTask,
            &LocalMessageTask::on_send_query_summarytasklist, queued);
    connect(this, &RemoteClientTask::send_query_camerainfo, localTask, &LocalMessageTask::on_send_query_camerainfo,
            queued);
    connect(this, &RemoteClientTask::send_query_camerastate, localTask,
            &LocalMessageTask::on_send_query_camerastate, queued);
    // A signal of the link is not addressed to one receiver: it reaches every task connected to
    // it, so the record's descriptor has to decide whether the answer belongs here.
    connect(localTask, &LocalMessageTask::response_homeinfo, this, &RemoteClientTask::on_response_homeinfo, queued);
    connect(localTask, &LocalMessageTask::response_settinginfo, this, &RemoteClientTask::on_response_settinginfo,
            queued);
    connect(localTask, &LocalMessageTask::response_powerlossinfo, this, &RemoteClientTask::on_response_powerlossinfo,
            queued);
    connect(localTask, &LocalMessageTask::response_printoperation, this,
            &RemoteClientTask::on_response_printoperation, queued);
    connect(localTask, &LocalMessageTask::response_uploadqueueinfo, this,
            &RemoteClientTask::on_response_uploadqueueinfo, queued);
    connect(localTask, &LocalMessageTask::response_summarytasklistinfo, this,
            &RemoteClientTask::on_response_summarytasklistinfo, queued);
    connect(localTask, &LocalMessageTask::response_camerainfo, this, &RemoteClientTask::on_response_camerainfo, queued);
}

// ===========================================================================
// Requests
// ===========================================================================

void RemoteClientTask::handleFrame(const QByteArray &frame, int typeID)
{
    switch (typeID) {
    case MessageType::QueryCommand:
        handleQuery(frame);
        return;
    case MessageType::SendGCodeCommand:
        // The link has no answer signal for G-code, so false keeps expectAnswer from being called
        // for a reply that would not come.
        relayWhenLinked(frame, "load send gcode", &RemoteClientTask::send_gcodecommand, false);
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
        relayWhenLinked(frame, "load uploadqueue querycommand", &RemoteClientTask::send_query_uploadqueue, true);
        return;
    case MessageType::SummaryTaskListQueryCommand:
        relayWhenLinked(frame, "load summarytasklist querycommand", &RemoteClientTask::send_query_summarytasklist,
                        true);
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

// Request is deduced from the signal's parameter, so naming the signal also picks the record that
// decodes the frame. An unreadable frame or a link that is down ends the request without any
// answer, unlike in handleQuery.
template <class Request>
void RemoteClientTask::relayWhenLinked(const QByteArray &frame, const char *what,
                                       void (RemoteClientTask::*signal)(Request), bool answered)
{
    Request request;
    const bool ok = request.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << what << outcome(ok);
    if (!ok || !isLinkUp())
        return;
    // Stamped after loading, so that it replaces whatever the load left in the field.
    request.descriptor = stamp();
    // Noted before the request leaves, so that the expectation stands by the time its answer is
    // handled.
    if (answered)
        expectAnswer();
    emit(this->*signal)(request);
}

// The two flags tell the causes apart: an unreadable request gives valid false, while a readable
// one that met a dead link gives valid true with isServerConnected false. The record is written
// directly, so firstUpdate stays as it was.
void RemoteClientTask::answerEmptyHomeInfo(bool requestRead)
{
    HomeInfo empty;
    empty.valid = requestRead;
    empty.isServerConnected = isLinkUp();
    const int written = writeRecord(empty);
    if (showDebugMsg)
        qDebug() << TAG << "get homeinfo invalid end" << written << isLinkUp();
}

void RemoteClientTask::handleQuery(const QByteArray &frame)
{
    QueryCommand query;
    const bool ok = query.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load querycommand" << outcome(ok) << query.command << query.command.size();
    // This comes before the command is looked at, so with the link down every readable query gets
    // the empty status record, even temptask.getlist, which is otherwise answered from local
    // files.
    if (!ok || !isLinkUp()) {
        answerEmptyHomeInfo(ok);
        return;
    }
    const QString &command = query.command;
    query.descriptor = stamp();
    if (command == QLatin1String("home.getinfo")) {
        expectAnswer();
        // firstUpdate is passed as forceNewest and stays true until a status record has been
        // written to this client. Polls sent before that all carry true; later ones let the link
        // use its cached record.
        emit send_query_homeinfo(query, firstUpdate);
    } else if (command == QLatin1String("setting.getinfo")) {
        expectAnswer();
        emit send_query_settinginfo(query);
    } else if (command == QLatin1String("print.getpowerloss")) {
        expectAnswer();
        emit send_query_powerlossinfo(query);
    } else if (command == QLatin1String("temptask.getlist")) {
        // Answered before this call returns, so no expectation is noted.
        answerTempTaskList();
    } else if (command == QLatin1String("setting.getcamerainfo")) {
        if (showDebugMsg)
            qDebug() << TAG << "get camerainfo";
        expectAnswer();
        emit send_query_camerainfo(query);
    } else if (command == QLatin1String("setting.getcamerastate")) {
        if (showDebugMsg)
            qDebug() << TAG << "get camerainfo";
        // The link declares no separate signal for the camera state; response_camerainfo is its
        // only camera answer.
        expectAnswer();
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
    // The link's state is not tested here, so a readable operation is passed on even while the
    // screen is unreachable. QUERY_PRINTNONE asks for nothing and takes the failure path below.
    if (ok && query.operate != PrintOperationQueryCommand::QUERY_PRINTNONE) {
        query.descriptor = stamp();
        if (showDebugMsg)
            qDebug() << TAG << "send query printoperation";
        expectAnswer();
        emit send_query_printoperation(query);
        return;
    }
    PrintOperationResponse failed;
    // Both failures report OPERATE_FAILED, but QUERY_PRINTNONE leaves valid true and an unreadable
    // frame makes it false.
    failed.valid = ok;
    failed.isServerConnected = isLinkUp();
    failed.operateRet = PrintOperationResponse::OPERATE_FAILED;
    const int written = writeRecord(failed);
    if (showDebugMsg)
        qDebug() << TAG << "load query printoperation, loaderror, client write" << written;
}

// ===========================================================================
// Answers from the link
// ===========================================================================

void RemoteClientTask::on_response_homeinfo(HomeInfo info)
{
    // Cleared only when writeAnswer reports success. If the first record is not written, the next
    // poll still asks for the newest one.
    if (writeAnswer(info, "get home end"))
        firstUpdate = false;
}

void RemoteClientTask::on_response_settinginfo(SettingInfo info)
{
    // The result is ignored here and in the handlers below, because only the status record has
    // state that depends on it.
    writeAnswer(info, "get settinginfo response end");
}

void RemoteClientTask::on_response_powerlossinfo(PowerLossInfo info)
{
    writeAnswer(info, "get powerlossinfo response end");
}

void RemoteClientTask::on_response_printoperation(PrintOperationResponse response)
{
    writeAnswer(response, "get printoperation response end");
}

void RemoteClientTask::on_response_uploadqueueinfo(UploadQueueQueryInfo info)
{
    writeAnswer(info, "get uploadqueueinfo response end");
}

void RemoteClientTask::on_response_summarytasklistinfo(SummaryTaskListQueryInfo info)
{
    writeAnswer(info, "get summarytasklist response end");
}

void RemoteClientTask::on_response_camerainfo(CameraInfo info)
{
    writeAnswer(info, "get camerainfo response end");
}
