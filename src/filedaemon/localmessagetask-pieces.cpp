// The upload daemon's bookkeeping of pieces: writing them, completing or
// failing the upload, the reports to the screen, and the abandonment of an
// upload whose client went away.

#include "filedaemon/localmessagetask.h"

#include "filedaemon/uploadfiles.h"

#include "kwqplatform.h"
#include "server/daemonglobals.h"
#include "utility/checkednumber.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

using uploadfiles::temporaryOf;

namespace {

const char *const TAG = "[FileServerLocal]";

// Flush the open temporary of one half to the storage, then close it.
bool flushAndForget(LocalMessageTask::FileMap &map, qint64 taskID)
{
    const auto found = map.find(taskID);
    const bool ok = found == map.end() || !found->second->isOpen()
                    || uploadfiles::flushDescriptor(found->second->handle());
    LocalMessageTask::CleanTaskFileMap(map, taskID);
    return ok;
}

// Make the empty temporary of a half that had no piece to create it, on
// the storage.
bool createFlushedEmpty(const QString &hostPath)
{
    QFile empty(hostPath);
    return empty.open(QIODevice::WriteOnly) && uploadfiles::flushDescriptor(empty.handle());
}

} // namespace

int LocalMessageTask::findUpload(qint64 threadid) const
{
    for (int i = int(uploadItems.size()) - 1; i >= 0; --i) {
        if (uploadItems[std::size_t(i)].threadID == threadid)
            return i;
    }
    return -1;
}

// ===========================================================================
// One piece
// ===========================================================================

void LocalMessageTask::on_send_query_fileuploadstate(UploadFileData query, qint64 threadid)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send fileupload state";
    UploadFileDataResponse response;
    response.descriptor = query.descriptor;
    response.isServerConnected = isConnected;
    response.lastBufID = query.bufId;
    response.uploadRet = UPLOADFILE_ERROR;

    const int index = findUpload(threadid);
    if (index < 0) {
        emit response_fileuploadstate(response);
        return;
    }
    UploadFileItem &item = uploadItems[std::size_t(index)];
    if (item.uploadState == UPLOAD_COMPLETED || item.uploadState == UPLOAD_ERROR) {
        discardUpload(item);
        emit response_fileuploadstate(response);
        return;
    }

    response.uploadRet = writePiece(index, query);
    const bool ended = item.uploadState == UPLOAD_COMPLETED || item.uploadState == UPLOAD_ERROR;
    if (ended) {
        --uploadingNum;
        SetGlobalFileSync();
        sendProgressReport(index);
        qDebug() << TAG << "upload ended" << item.taskID << item.uploadState << item.sendBytes;
        removeUpload(index);
    } else if (nowMs() - uploadSpeedItems[std::size_t(index)].lastUpdateTimeMSecs >= reportIntervalMs) {
        sendProgressReport(index);
    }
    emit response_fileuploadstate(response);
}

UploadFileDataResult LocalMessageTask::writePiece(int index, const UploadFileData &piece)
{
    UploadFileItem &item = uploadItems[std::size_t(index)];
    // The sizes came in the start's frame and the length in the piece's:
    // every sum is saturated, never wrapped.
    const qint64 s = item.sendBytes;
    const qint64 F = item.fileSize;
    const qint64 D = item.dataSize;
    const qint64 total = saturatingAdd(F, D);
    const qint64 E = saturatingAdd(s, qint64(piece.bufLength));

    UploadFileDataResult result = UPLOADFILE_OK;
    if (piece.bufLength < 0 || (s < F && E > F) || E > total) {
        result = UPLOADFILE_FILE_OVERFLOW; // a piece never spans both files
    } else if (qint64(piece.bufId) != qint64(item.lastBufId) + 1) {
        result = UPLOADFILE_FILE_BUFIDERROR;
    } else {
        const bool gcodePart = s < F;
        FileMap &map = gcodePart ? taskGcodeFileMap : taskDataFileMap;
        std::unique_ptr<QFile> &file = map[item.taskID];
        if (!file)
            file = std::make_unique<QFile>(devicePath(temporaryOf(gcodePart ? item.fullPath : item.dataName)));
        // Unbuffered: a byte counts as written only once the file took it,
        // so a full storage shows at this piece, not at the close.
        if (!file->isOpen() && !file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            qDebug() << TAG << "cannot open" << file->fileName() << file->errorString();
            result = UPLOADFILE_FILE_OPENERROR;
        } else {
            const qint64 written = file->write(piece.buffer);
            if (written != qint64(piece.bufLength)) {
                qDebug() << TAG << "write failed" << file->fileName() << written << piece.bufLength
                         << file->errorString();
                result = UPLOADFILE_FILE_WRITEERROR;
            }
        }
    }

    if (result != UPLOADFILE_OK) {
        item.uploadState = UPLOAD_ERROR;
        discardUpload(item);
        return result;
    }
    item.uploadState = UPLOAD_RUN;
    item.sendBytes = E;
    item.lastBufId = piece.bufId;
    if (E == total) {
        if (!completeUpload(item))
            return UPLOADFILE_FILE_WRITEERROR;
        return UPLOADFILE_COMPLETE;
    }
    return UPLOADFILE_OK;
}

// ===========================================================================
// Completion and failure
// ===========================================================================

// Both halves are flushed, the pair is committed (uploadfiles.h), then
// put in place: from the record on, a kill or power cut is finished by the
// next start, and the pair is there whole or not at all.
bool LocalMessageTask::completeUpload(UploadFileItem &item)
{
    bool flushed = flushAndForget(taskGcodeFileMap, item.taskID);
    flushed = flushAndForget(taskDataFileMap, item.taskID) && flushed;
    const QString target = devicePath(item.fullPath);
    const QString data = devicePath(item.dataName);
    if (item.fileSize == 0 && !QFile::exists(temporaryOf(target)))
        flushed = createFlushedEmpty(temporaryOf(target)) && flushed; // no piece created it

    const bool withData = item.dataSize > 0;
    if (!withData && data != target)
        QFile::remove(temporaryOf(data)); // an empty last piece may have opened it

    const QString folder = QFileInfo(target).path();
    const QString gcodeName = QFileInfo(target).fileName();
    const QString dataName = withData ? QFileInfo(data).fileName() : QString();
    const bool placed = flushed && uploadfiles::writeCommitRecord(folder, gcodeName, dataName)
                        && uploadfiles::placeCommittedPair(folder, gcodeName, dataName);
    if (!flushed)
        qDebug() << TAG << "the upload did not reach the storage" << item.fullPath;
    if (!placed) {
        item.uploadState = UPLOAD_ERROR;
        discardUpload(item);
        return false;
    }
    item.uploadState = UPLOAD_COMPLETED;
    return true;
}

void LocalMessageTask::discardUpload(const UploadFileItem &item)
{
    CleanTaskFileMap(taskGcodeFileMap, item.taskID);
    CleanTaskFileMap(taskDataFileMap, item.taskID);
    QFile::remove(temporaryOf(devicePath(item.fullPath)));
    QFile::remove(temporaryOf(devicePath(item.dataName)));
}

void LocalMessageTask::removeUpload(int index)
{
    uploadItems.erase(uploadItems.begin() + index);
    uploadSpeedItems.erase(uploadSpeedItems.begin() + index);
}

// ===========================================================================
// Reports
// ===========================================================================

// The speed since the last report, in whole bytes per second: the product
// is taken before the division, so a slow upload does not show as 0.
void LocalMessageTask::sendProgressReport(int index)
{
    const UploadFileItem &item = uploadItems[std::size_t(index)];
    UploadSpeedItem &speed = uploadSpeedItems[std::size_t(index)];
    const qint64 now = nowMs();
    const qint64 dt = now - speed.lastUpdateTimeMSecs;
    if (dt >= 1)
        speed.speedInBytes = (item.sendBytes - speed.lastTotalBytes) * 1000 / dt;
    speed.lastTotalBytes = item.sendBytes;
    speed.lastUpdateTimeMSecs = now;
    sendReport(item, double(speed.speedInBytes) * 0.0009765625, false);
}

void LocalMessageTask::sendReport(const UploadFileItem &item, double speed, bool withNames)
{
    UploadQueueData report;
    report.valid = true;
    report.isServerConnected = false;
    report.descriptor = -1;
    report.uploadState = item.uploadState;
    report.taskID = item.taskID;
    report.fileSize = item.fileSize;
    report.dataSize = item.dataSize;
    report.sendBytes = item.sendBytes;
    report.speed = speed;
    if (withNames) {
        report.fileName = item.fullPath;
        report.dataName = item.dataName;
    }
    const int written = forward(report);
    if (showDebugMsg)
        qDebug() << TAG << "report" << item.taskID << item.uploadState << item.sendBytes << written;
}

// ===========================================================================
// Abandonment
// ===========================================================================

void LocalMessageTask::onRemoteClientDisconnected(qint64 threadid)
{
    const int index = findUpload(threadid);
    if (index < 0)
        return;
    UploadFileItem &item = uploadItems[std::size_t(index)];
    if (item.uploadState == UPLOAD_COMPLETED) {
        removeUpload(index);
        return;
    }
    if (item.uploadState == UPLOAD_PREPARE || item.uploadState == UPLOAD_RUN) {
        discardUpload(item);
        --uploadingNum;
    }
    if (uploadingNum < 0)
        uploadingNum = 0;
    item.uploadState = UPLOAD_ERROR;
    qDebug() << TAG << "upload abandoned" << item.taskID << item.sendBytes;
    sendReport(item, 0.0, false);
    removeUpload(index);
}
