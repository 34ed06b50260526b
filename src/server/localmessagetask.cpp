// The remote message server's link to the screen: the frames it takes from
// the screen, the status cache and the relay slots.

#include "server/localmessagetask.h"

#include "kwqplatform.h"
#include "server/daemonglobals.h"
#include "utility/utility.h"

#include <QtDebug>

namespace {

// Passes the client tasks' requests to the screen and emits the screen's answers as signals.
// Received frames enter at handleFrame, which decodes them by type and emits the matching
// response; the relay slots work in the other direction through forward. The descriptor in a
// record ties an answer to the client that asked. Status queries may be served from the last good
// record without asking the screen, and some other queries get an empty answer while the link is
// down.
const char *const TAG = "[KWQServer]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

} // namespace

LocalMessageTask::LocalMessageTask(QObject *parent)
    : LocalLinkTask(parent, TAG)
    , statusCacheMs(platformPeriodMs("KWQ_SERVER_STATUS_CACHE_MS", HOMEINFO_CACHE_MS))
{
}

// ===========================================================================
// Frames from the screen
// ===========================================================================

template <class Record>
void LocalMessageTask::relayAnswer(const QByteArray &frame, const char *what,
                                   void (LocalMessageTask::*signal)(Record))
{
    // The record type follows from the signal passed in. A frame that fails to load is still
    // emitted, with valid false, so receivers learn of the failure.
    Record record;
    const bool ok = record.loadBuffer(frame, 0, frame.size());
    record.valid = ok;
    // Set after loading, so the field holds this link's own state whatever loadBuffer left in it.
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
        // A bad status frame is not emitted and leaves the cache and its time untouched, so the
        // last good record stays in use.
        if (!ok)
            return;
        // Until the first good record arrives this flag is true and sends status queries on to the
        // screen, whatever the cache's age.
        firstUpdate = false;
        lastUpdateMs = platformElapsedMs();
        // Any good status record renews the cache, whichever client asked for it. The copy's
        // descriptor and link state are replaced before it is sent out again.
        cachedHomeinfo = info;
        info.isServerConnected = isConnected;
        emit response_homeinfo(info);
        return;
    }
    case MessageType::PrintOperationResponse: {
        PrintOperationResponse response;
        const bool ok = response.loadBuffer(frame, 0, frame.size());
        // The result is forced to failed, so a partly loaded response cannot pass for a decision.
        // After a good load valid stays as the record has it, unlike in relayAnswer, which
        // overwrites it.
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
    // Frames of other types are dropped without a log line.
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
    const bool stale = platformElapsedMs() - lastUpdateMs > statusCacheMs;
    // The age must exceed the limit: with a limit of 1000 ms, a record received at 5000 still
    // serves a query at 6000 and is stale at 6001. forceNewest skips the cache even when it is
    // fresh.
    if (firstUpdate || stale || forceNewest) {
        // Nothing is emitted here; the screen's reply comes back through handleFrame, which also
        // renews the cache.
        const int written = forward(query);
        if (showDebugMsg)
            qDebug() << TAG << "local send query end" << written;
        return;
    }
    // The cached record still names the client it was last sent to. If A's answer is cached and B
    // asks, the descriptor must become B's, because a client task writes only answers that carry
    // its own stamp.
    cachedHomeinfo.descriptor = query.descriptor;
    cachedHomeinfo.isServerConnected = isConnected;
    emit response_homeinfo(cachedHomeinfo);
    if (showDebugMsg)
        qDebug() << TAG << "local send query end" << query.descriptor;
}

bool LocalMessageTask::relay(const BaseProtocol &request, const char *what, bool alwaysLog)
{
    const bool log = alwaysLog || showDebugMsg;
    if (log)
        qDebug() << TAG << "local send" << what;
    // Stricter than the check in forward, which lets a frame through during a connection attempt.
    if (!isConnected)
        return false;
    const int written = forward(request);
    if (log)
        qDebug() << TAG << "local send" << what << "end" << written;
    // True means that the link was up and the request was handed to forward, not that its bytes
    // were written; that count is only logged.
    return true;
}

template <class Answer>
void LocalMessageTask::relayOrAnswerEmpty(const BaseProtocol &request, const char *what,
                                          void (LocalMessageTask::*answer)(Answer))
{
    // Once relayed, the request gets its answer from handleFrame, so an empty one here would be a
    // second answer.
    if (relay(request, what))
        return;
    // An empty record for the request's client; a print operation's says
    // OPERATE_FAILED, the value a response has until a decision is made.
    Answer empty;
    // Without the request's descriptor the client task would not recognise the empty record as its
    // own.
    empty.descriptor = request.descriptor;
    emit(this->*answer)(empty);
}

// The relayed kinds, one line each: what the log calls it and, for a query
// whose client waits for an answer, the answer it gets while the screen is
// unreachable.

void LocalMessageTask::on_send_query_settinginfo(QueryCommand query)
{
    // Naming the signal also picks the type of the empty record, so the two cannot differ.
    relayOrAnswerEmpty(query, "query settinginfo", &LocalMessageTask::response_settinginfo);
}

void LocalMessageTask::on_send_query_powerlossinfo(QueryCommand query)
{
    relayOrAnswerEmpty(query, "query powerlossinfo", &LocalMessageTask::response_powerlossinfo);
}

void LocalMessageTask::on_send_query_printoperation(PrintOperationQueryCommand query)
{
    relayOrAnswerEmpty(query, "printoperation", &LocalMessageTask::response_printoperation);
}

void LocalMessageTask::on_send_query_camerainfo(QueryCommand query)
{
    relayOrAnswerEmpty(query, "query camerainfo", &LocalMessageTask::response_camerainfo);
}

void LocalMessageTask::on_send_query_camerastate(QueryCommand query)
{
    // The empty answer goes out as camera info, through the same signal as for the camera info
    // query.
    relayOrAnswerEmpty(query, "query camerastate", &LocalMessageTask::response_camerainfo);
}

void LocalMessageTask::on_send_gcodecommand(SendGCodeCommand command)
{
    // The result is ignored: while the link is down the command is dropped, neither queued nor
    // answered.
    relay(command, "gcode");
}

void LocalMessageTask::on_send_refresh_filesystem(FileSystemRefresh notice)
{
    // The last argument logs this notice even when showDebugMsg is off.
    relay(notice, "refresh filesystem", true);
}

void LocalMessageTask::on_send_query_uploadqueue(UploadQueueQueryCommand query)
{
    // No empty answer is made while the link is down; otherwise the reply arrives in handleFrame
    // as UploadQueueQueryInfo.
    relay(query, "query upload queue");
}

void LocalMessageTask::on_send_query_summarytasklist(SummaryTaskListQueryCommand query)
{
    // Like the upload queue query, this emits nothing while the link is down; the reply arrives as
    // SummaryTaskListQueryInfo.
    relay(query, "query summarytasklist");
}
