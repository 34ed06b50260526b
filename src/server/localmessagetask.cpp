// The remote message server's link to the screen: the frames it takes from
// the screen, the status cache and the relay slots.

#include "server/localmessagetask.h"

#include "kwqplatform.h"
#include "server/global.h"
#include "utility/utility.h"

#include <QtDebug>

namespace {

const char *const TAG = "[KWQServer]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

} // namespace

LocalMessageTask::LocalMessageTask(QObject *parent)
    : LocalLinkTask(parent, TAG)
{
}

// ===========================================================================
// Frames from the screen
// ===========================================================================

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
