// The upload daemon's client task: the requests passed to the link or
// answered directly, and the link's answers written back.

#include "filedaemon/remoteclienttask.h"

#include "filedaemon/localmessagetask.h"
#include "server/daemonglobals.h"

#include <QtDebug>

namespace {

// Stands between one client's stream and the link task on another thread. A known frame is
// decoded, marked with this task's own stamp and passed on through a queued signal; the link's
// reply comes back as a signal too and goes to writeAnswer. When decoding fails or the link is
// down, a record with valid false is written here at once, without the link. SetLocalTask has to
// run before connectLink, which connects to the pointer it stores.
const char *const TAG = "[FileRemoteClient]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

} // namespace

RemoteClientTask::RemoteClientTask(QObject *parent, int handle)
    : DaemonClientTask(parent, handle, TAG)
{
}

void RemoteClientTask::SetLocalTask(LocalMessageTask *task)
{
    // The typed pointer is kept for the signal connections; the base class gets the same task
    // through setLink.
    localTask = task;
    setLink(task);
}

void RemoteClientTask::connectLink()
{
    // The two tasks run on different threads. Queued slots run in the receiver's event loop, so a
    // request touches the link's upload lists on the link's own thread and needs no lock here.
    const auto queued = Qt::QueuedConnection;
    connect(this, &RemoteClientTask::socketDisconnected, localTask, &LocalMessageTask::onRemoteClientDisconnected,
            queued);
    connect(this, &RemoteClientTask::send_query_homeinfo, localTask, &LocalMessageTask::on_send_query_homeinfo,
            queued);
    connect(this, &RemoteClientTask::send_query_fileuploadstart, localTask,
            &LocalMessageTask::on_send_query_fileuploadstart, queued);
    connect(this, &RemoteClientTask::send_query_fileuploadstate, localTask,
            &LocalMessageTask::on_send_query_fileuploadstate, queued);
    connect(localTask, &LocalMessageTask::response_homeinfo, this, &RemoteClientTask::on_response_homeinfo, queued);
    connect(localTask, &LocalMessageTask::response_fileuploadstart, this,
            &RemoteClientTask::on_response_fileuploadstart, queued);
    connect(localTask, &LocalMessageTask::response_fileuploadstate, this,
            &RemoteClientTask::on_response_fileuploadstate, queued);
}

void RemoteClientTask::clientGone()
{
    // The same stamp went out as threadid with the upload start, so the link can find the upload
    // that belongs to this client.
    emit socketDisconnected(stamp());
}

// ===========================================================================
// Requests
// ===========================================================================

void RemoteClientTask::handleFrame(const QByteArray &frame, int typeID)
{
    switch (typeID) {
    case MessageType::QueryCommand: {
        QueryCommand query;
        const bool ok = query.loadBuffer(frame, 0, frame.size());
        // Set after decoding, so the descriptor is this task's stamp whatever the frame held; the
        // link copies it into its answer.
        query.descriptor = stamp();
        if (showDebugMsg)
            qDebug() << TAG << "load querycommand" << outcome(ok) << query.command << query.command.size();
        if (ok && isLinkUp()) {
            // Another command gets no reply while the link is up, so expectAnswer is not called
            // for it.
            if (query.command == QLatin1String("home.getinfo")) {
                expectAnswer();
                emit send_query_homeinfo(query);
            }
            return;
        }
        HomeInfo empty;
        empty.valid = false;
        // Lets the client tell the two refusals apart: valid is false in both, but this stays true
        // when the link is up and the frame did not decode.
        empty.isServerConnected = isLinkUp();
        const int written = writeRecord(empty);
        if (showDebugMsg)
            qDebug() << TAG << "get homeinfo invalid end" << written;
        return;
    }
    case MessageType::FileUploadStartCommand: {
        FileUploadStartCommand query;
        const bool ok = query.loadBuffer(frame, 0, frame.size());
        query.descriptor = stamp();
        if (showDebugMsg)
            qDebug() << TAG << "load fileupload start" << outcome(ok);
        if (ok && isLinkUp()) {
            expectAnswer();
            // The stamp travels twice: in the descriptor, which the response carries back, and as
            // threadid, which the link stores with the upload.
            emit send_query_fileuploadstart(query, stamp());
            return;
        }
        FileUploadStartResponse refused;
        refused.result = START_ERROR;
        refused.valid = false;
        refused.isServerConnected = isLinkUp();
        const int written = writeRecord(refused);
        if (showDebugMsg)
            qDebug() << TAG << "load fileupload start invalid end" << written;
        return;
    }
    case MessageType::UploadFileData: {
        UploadFileData piece;
        const bool ok = piece.loadBuffer(frame, 0, frame.size());
        piece.descriptor = stamp();
        if (showDebugMsg)
            qDebug() << TAG << "load fileupload state" << outcome(ok);
        if (ok && isLinkUp()) {
            expectAnswer();
            emit send_query_fileuploadstate(piece, stamp());
            return;
        }
        UploadFileDataResponse refused;
        refused.uploadRet = UPLOADFILE_ERROR;
        refused.lastBufID = 0;
        refused.descriptor = stamp();
        refused.valid = false;
        refused.isServerConnected = isLinkUp();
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

void RemoteClientTask::on_response_homeinfo(HomeInfo info)
{
    // The link also emits status records that the screen sent unasked, so a record arriving here
    // need not answer a request of this client.
    writeAnswer(info, "get home end");
}

void RemoteClientTask::on_response_fileuploadstart(FileUploadStartResponse response)
{
    writeAnswer(response, "get fileupload start");
}

void RemoteClientTask::on_response_fileuploadstate(UploadFileDataResponse response)
{
    writeAnswer(response, "get fileupload state");
}
