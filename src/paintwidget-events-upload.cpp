// Upload queue events: the upload daemon's reports become queue entries
// (keyed by the daemon's task number, in the order first reported; a
// completed upload gets its file's statistics and modification time), the
// queue is answered page by page to remote clients, and an upload start is
// answered after a storage check.

#include "paintwidget-print.h"

#include "utility/checkednumber.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFile>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Kilobytes kept free beside every upload.
constexpr qint64 UPLOAD_RESERVE_KB = 10240;

// The last-modified time of a file as the queue keeps it: local time and
// its offset from UTC in seconds.
QString modificationText(const QString &path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    return modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz")) +
           QStringLiteral("+%1").arg(modified.offsetFromUtc());
}

// The answer's copy of one entry, field by field.
void setValueFromUploadFileItem(UploadQueueItemInfo &item, const UploadFileItem *ptr)
{
    item.uploadState = ptr->uploadState;
    item.lastBufId = ptr->lastBufId;
    item.fileSize = ptr->fileSize;
    item.dataSize = ptr->dataSize;
    item.sendBytes = ptr->sendBytes;
    item.threadID = ptr->threadID;
    item.taskID = ptr->taskID;
    item.speed = ptr->speed;
    item.fileName = ptr->fileName;
    item.fullPath = ptr->fullPath;
    item.dataName = ptr->dataName;
    item.printTime = ptr->printTime;
    item.filamentUsed1InG = ptr->filamentUsed1InG;
    item.filamentUsed2InG = ptr->filamentUsed2InG;
    item.fileLastModifiedTime = ptr->fileLastModifiedTime;
}

} // namespace

void PaintWidget::on_request_uploadqueuedata(UploadQueueData report)
{
    // The figures arrive in a frame: sizes and counts no upload can have
    // are refused, so that no sum of them on the page can overflow.
    if (report.fileSize < 0 || report.dataSize < 0 || report.sendBytes < 0
        || saturatingAdd(report.fileSize, report.dataSize) == std::numeric_limits<qint64>::max()) {
        qDebug() << "[PaintMain]" << "upload report with impossible sizes dropped" << report.taskID
                 << report.fileSize << report.dataSize << report.sendBytes;
        return;
    }
    if (!std::isfinite(report.speed) || report.speed < 0)
        report.speed = 0;
    // Every entry of the task takes the report; the earliest is the one
    // the rest of the report concerns.
    UploadFileItem *entry = nullptr;
    QString path;
    for (auto it = uploadFiles.rbegin(); it != uploadFiles.rend(); ++it) {
        if (it->taskID != report.taskID)
            continue;
        it->uploadState = UPLOAD_STATE(report.uploadState);
        it->fileSize = report.fileSize;
        it->dataSize = report.dataSize;
        it->sendBytes = report.sendBytes;
        it->speed = report.speed;
        path = it->fullPath;
        entry = &*it;
    }
    if (!entry) {
        UploadFileItem item;
        item.threadID = -1;
        item.taskID = report.taskID;
        item.uploadState = UPLOAD_STATE(report.uploadState);
        item.fileName = Utility::GetFileName(report.fileName);
        item.fullPath = report.fileName;
        item.dataName = report.dataName;
        item.fileSize = report.fileSize;
        item.dataSize = report.dataSize;
        item.sendBytes = report.sendBytes;
        item.speed = 0;
        uploadFiles.push_back(item);
        entry = &uploadFiles.back();
        path = report.fileName;
        qDebug() << "[PaintMain]" << "new upload:" << entry->threadID << entry->taskID << entry->fileName
                 << entry->fullPath << entry->dataName << entry->fileSize << entry->dataSize;
    }

    bool inShownFolder = false;
    if (entry->uploadState == UPLOAD_COMPLETED) {
        entry->fileLastModifiedTime = modificationText(entry->fullPath);
        QFile file(entry->fullPath);
        if (file.open(QIODevice::ReadOnly)) {
            GCodeStat stat;
            stat.clear();
            GCodeFile::parseStatFromGCode(file, stat);
            file.close();
            entry->printTime = stat.printTime;
            entry->filamentUsed1InG = stat.filamentUsed1InG;
            entry->filamentUsed2InG = stat.filamentUsed2InG;
        } else {
            entry->printTime = 0;
            entry->filamentUsed1InG = 0;
            entry->filamentUsed2InG = 0;
        }
        inShownFolder = fileManager.getFullPath() == Utility::GetDirName(path);
    }

    if (currentTab != 3)
        return;
    if (currentFolderView == -1) {
        if (!showSettingPanel)
            update();
    } else if (currentFolderView >= 1 && inShownFolder) {
        updateCurrentDirView();
        if (!showSettingPanel)
            update();
    }
}

void PaintWidget::on_request_uploadqueueinfo(UploadQueueQueryCommand query, qintptr socketDescriptor,
                                             qint64 remoteDescriptor)
{
    qDebug() << "[PaintMain]" << "ui, on request uploadqueueinfo";
    UploadQueueQueryInfo info;
    const int count = int(uploadFiles.size());
    if (count > 0) {
        // The index and the size come from a remote client: the page's
        // bounds are taken in 64 bits, where no int can overflow them.
        const qint64 index = query.queueIndex;
        const qint64 size = query.querySize;
        int start;
        int end;
        if (index < 0) {
            start = int(qBound<qint64>(0, count - size, INT_MAX));
            end = int(qMin<qint64>(start + size, count));
        } else {
            start = int(index);
            end = int(qBound<qint64>(0, index + size, count));
        }
        // The newest upload first, then the page.
        UploadQueueItemInfo newest;
        setValueFromUploadFileItem(newest, &uploadFiles.back());
        info.addNewUploadQueueItem(newest);
        for (int i = qMax(start, 0); i < end && i < count; ++i) {
            UploadQueueItemInfo item;
            setValueFromUploadFileItem(item, &uploadFiles[size_t(i)]);
            info.addNewUploadQueueItem(item);
        }
        info.queueIndex = start;
        info.totalSize = count;
    }
    info.descriptor = remoteDescriptor;
    emit response_uploadqueueinfo(socketDescriptor, info);
}

void PaintWidget::on_request_fileuploadstart(QString fileName, qint64 fileSize, qint64 dataSize,
                                             qintptr socketDescriptor, qint64 remoteDescriptor)
{
    FileUploadStartResponse response;
    response.fileSize = 0;
    response.dataSize = 0;
    // Sizes from a remote client: their sum is saturated, never wrapped.
    const qint64 neededKB = saturatingAdd(saturatingAdd(fileSize, dataSize) / 1024, UPLOAD_RESERVE_KB);
    if (!Utility::IsBareName(fileName) || fileSize < 0 || dataSize < 0) {
        // The daemon stores the upload by this name: only the name of one
        // folder's entry, with real sizes, is answered.
        response.result = START_ERROR;
    } else if (neededKB >= storageAvailableInKBytes) {
        response.result = START_DISKFULL;
    } else {
        if (currentTab == 3 && currentFolderView == -1)
            update();
        response.result = START_OK;
        response.targetFileName = fileName;
    }
    response.valid = true;
    response.isServerConnected = false;
    response.descriptor = remoteDescriptor;
    emit response_fileuploadstart(response, socketDescriptor);
}
