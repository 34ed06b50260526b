// The upload cycle of the print-log task: the position file and its
// restore, the log tag search, and the steps sync, collect and send.
//
// The position is the byte offset in the print log where the next record
// to upload begins, the index of the last summary record the service
// accepted, and both last accepted records ("tags"). Accepting a log record
// moves the offset by its text plus the two brackets around it.

#include "printlogprocesstask.h"

#include "utility/utility.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QJsonObject>
#include <QJsonDocument>
#include <QTimer>

#include <algorithm>

namespace {

PrintLogProcessTask::Timings g_timings;

// The text form of a record: its compact bytes compressed and Base64
// encoded, without the brackets of the files.
template <class Item>
QByteArray textForm(Item &item)
{
    QByteArray bytes;
    item.getFileBuffer(bytes);
    QByteArray text;
    Utility::GetBase64CompressedBuffer(bytes, text, false);
    return text;
}

// Decode a tag text into a record of the given kind; false when it is not
// the whole text form of one.
template <class Item>
bool decodeTag(const QByteArray &text, Item &item)
{
    if (text.isEmpty())
        return false;
    QByteArray bytes;
    Utility::ParseFromBase64CompressedBuffer(text, bytes);
    return !bytes.isEmpty() && item.loadFileBuffer(bytes, 0);
}

// Index of the first summary record whose compact bytes equal bytes; -1
// when none does. The caller holds the summary lock.
int findSummaryRecord(std::vector<PrintSummmaryItem> &list, const QByteArray &bytes)
{
    for (size_t i = 0; i < list.size(); ++i) {
        QByteArray candidate;
        list[i].getFileBuffer(candidate);
        if (candidate == bytes)
            return int(i);
    }
    return -1;
}

template <class Item>
void eraseFront(std::vector<Item> &list, size_t count)
{
    list.erase(list.begin(), list.begin() + std::min(count, list.size()));
}

} // namespace

void PrintLogProcessTask::setTimings(const Timings &timings)
{
    g_timings = timings;
}

PrintLogProcessTask::Timings PrintLogProcessTask::timings()
{
    return g_timings;
}

// ---- The position file ----

void PrintLogProcessTask::restoreUploadPosition()
{
    QFile cfg(currentCfgFileName);
    if (cfg.open(QIODevice::ReadOnly) && cfg.size() <= MAX_POSITION_FILE_BYTES) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(cfg.readAll(), &error);
        if (error.error == QJsonParseError::NoError && doc.isObject()) {
            const QJsonObject obj = doc.object();
            if (obj.contains(QLatin1String("log_offset"))) {
                bool ok = false;
                const qulonglong offset = obj.value(QLatin1String("log_offset")).toString().toULongLong(&ok);
                currentLogSendFileOffset = ok ? qint64(std::min<qulonglong>(offset, qulonglong(INT64_MAX))) : 0;
            }
            if (obj.contains(QLatin1String("summary_index")))
                currentSummarySendIndex = obj.value(QLatin1String("summary_index")).toInt();
            if (obj.contains(QLatin1String("log_tag"))) {
                const QByteArray text = obj.value(QLatin1String("log_tag")).toString().toLatin1();
                PrintLogItem item;
                if (decodeTag(text, item))
                    currentLogSendTag = SendListItem{item.taskHash, text};
            }
            if (obj.contains(QLatin1String("summary_tag"))) {
                const QByteArray text = obj.value(QLatin1String("summary_tag")).toString().toLatin1();
                PrintSummmaryItem item;
                if (decodeTag(text, item))
                    currentSummarySendTag = SendListItem{item.taskHash, text};
            }
        }
    }
    cfg.close();
    qDebug() << "[PrintLogProcessTask]" << "stage1" << currentLogSendFileOffset << currentSummarySendIndex;

    if (currentLogSendFileOffset < 1) {
        currentLogSendFileOffset = 0;
    } else {
        QFile logFile(currentLogFileName);
        if (logFile.open(QIODevice::ReadOnly) && logFile.size() < currentLogSendFileOffset)
            findLogFilePos(logFile.size(), logFile);
    }

    printSummaryServer->lock();
    std::vector<PrintSummmaryItem> &list = *printSummaryServer->getSummaryListPtr();
    const int n = int(list.size());
    if (currentSummarySendIndex < 0 || currentSummarySendIndex >= n) {
        currentSummarySendIndex = -1;
    } else {
        QByteArray bytes;
        list[size_t(currentSummarySendIndex)].getFileBuffer(bytes);
        QByteArray tagBytes;
        if (!currentSummarySendTag.buffer.isEmpty())
            Utility::ParseFromBase64CompressedBuffer(currentSummarySendTag.buffer, tagBytes);
        if (tagBytes.isEmpty() || tagBytes == bytes)
            Utility::GetBase64CompressedBuffer(bytes, currentSummarySendTag.buffer, false);
        else
            currentSummarySendIndex = findSummaryRecord(list, tagBytes);
    }
    cachedSummaryTaskAllPrintTime = printSummaryServer->summaryTaskAllPrintTime;
    cachedSummaryTaskAllFilamentUsed1 = printSummaryServer->summaryTaskAllFilamentUsed1;
    cachedSummaryTaskAllFilamentUsed2 = printSummaryServer->summaryTaskAllFilamentUsed2;
    cachedAllCount = n;
    printSummaryServer->unlock();
}

void PrintLogProcessTask::findLogFilePos(qint64 fileSize, QFile &logFile)
{
    const QByteArray &tag = currentLogSendTag.buffer;
    currentLogSendFileOffset = 0;
    if (fileSize <= 0 || tag.isEmpty())
        return;
    // Blocks end at the end of the file and step back one block at a time,
    // the last one from the start of the file. The window keeps a tag's
    // length of the block after, so a tag cut by a block boundary is found.
    QByteArray window;
    qint64 end = fileSize;
    while (end > 0) {
        const qint64 start = std::max<qint64>(end - TAG_SEARCH_BLOCK_BYTES, 0);
        if (!logFile.seek(start))
            return;
        const QByteArray block = logFile.read(end - start);
        if (block.isEmpty())
            return;
        window.prepend(block);
        const int at = window.indexOf(tag);
        if (at >= 0) {
            // The "[" that opens the tag's record.
            currentLogSendFileOffset = std::max<qint64>(start + at - 1, 0);
            return;
        }
        window.truncate(tag.size());
        end = start;
    }
}

void PrintLogProcessTask::saveUploadPosition()
{
    QJsonObject obj;
    obj.insert(QStringLiteral("version"), 1);
    obj.insert(QStringLiteral("log_offset"), QString::number(currentLogSendFileOffset));
    obj.insert(QStringLiteral("summary_index"), currentSummarySendIndex);
    obj.insert(QStringLiteral("log_tag"), QString::fromLatin1(currentLogSendTag.buffer));
    obj.insert(QStringLiteral("summary_tag"), QString::fromLatin1(currentSummarySendTag.buffer));
    Utility::SaveJsonFile(obj, currentCfgFileName);
}

// ---- Timer and requests ----

void PrintLogProcessTask::armCycle(CycleStep step, int delayMs)
{
    if (!cycleTimer)
        return;
    pendingStep = step;
    cycleTimer->start(delayMs);
}

void PrintLogProcessTask::onCycleTimer()
{
    const CycleStep step = pendingStep;
    pendingStep = CycleStep::None;
    if (forceStop)
        return;
    switch (step) {
    case CycleStep::Sync:
        onStartSyncTask();
        break;
    case CycleStep::Collect:
        onProcessSendLog();
        break;
    case CycleStep::Send:
        onSendLogNow();
        break;
    case CycleStep::None:
        break;
    }
}

LogSendTask *PrintLogProcessTask::newRequestTask() const
{
    return new LogSendTask(printerType, QLatin1String(APPLICATION_VERSION), firmwareVersionString, printerSerialNo,
                           language, 0, nullptr);
}

void PrintLogProcessTask::startRequest(LogSendTask *task)
{
    auto *thread = new QThread;
    connect(task, &LogSendTask::taskFinished, thread, &QThread::quit);
    connect(task, &QObject::destroyed, this, &PrintLogProcessTask::onLogSendTaskDestroyed);
    connect(thread, &QThread::finished, task, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::started, task, &LogSendTask::processLoop);
    connect(thread, &QObject::destroyed, this, &PrintLogProcessTask::onLogSendThreadDestroyed);
    task->moveToThread(thread);
    requestThread = thread;
    requestRunning = true;
    requestGeneration = historyGeneration;
    thread->start(QThread::InheritPriority);
}

void PrintLogProcessTask::endRequestThread()
{
    if (requestThread && requestThread->isRunning()) {
        // Ending the request thread's event loop ends its request at once;
        // its result then finds this task stopped.
        requestThread->exit(0);
        requestThread->wait(REQUEST_END_WAIT_MS);
    }
    // Run the request's queued results and the thread object's deletion
    // here, while this thread still can.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PrintLogProcessTask::onLogSendTaskDestroyed()
{
    qDebug() << "[PrintLogProcessTask]" << "logsend task destroyed";
}

void PrintLogProcessTask::onLogSendThreadDestroyed()
{
    qDebug() << "[PrintLogProcessTask]" << "logsend thread destroyed";
}

// ---- The cycle's steps ----

void PrintLogProcessTask::onStartSendLog()
{
    // The cycle starts once per run.
    if (cycleStarted || requestRunning || pendingStep != CycleStep::None)
        return;
    armCycle(CycleStep::Sync, timings().startSyncDelayMs);
}

void PrintLogProcessTask::onStartSyncTask()
{
    if (!isEnableUEIP) {
        qDebug() << "[PrintLogProcessTask]" << "UEIP disabled, save local storage";
        return;
    }
    cycleStarted = true;
    qDebug() << "[PrintLogProcessTask]" << "start to sync task";
    LogSendTask *task = newRequestTask();
    task->setTaskType(LOGSEND_SYNC);
    task->addSyncInfo(currentLogSendFileOffset, currentSummarySendIndex, currentLogSendTag, currentSummarySendTag);
    connect(task, &LogSendTask::taskSyncResult, this, &PrintLogProcessTask::onLogSyncResult);
    startRequest(task);
}

void PrintLogProcessTask::onLogSyncResult(int logRet, int summaryRet, bool logFlag, bool summaryFlag, QByteArray log,
                                          QByteArray summary)
{
    requestRunning = false;
    if (forceStop)
        return;
    qDebug() << "[PrintLogProcessTask]" << "get log sync result" << logRet << summaryRet << logFlag << summaryFlag;
    logSendList.clear();
    summarySendList.clear();
    if (requestGeneration != historyGeneration) {
        // The history was cleared while the sync ran; its answer is about
        // records that are gone.
        logRet = 0;
        summaryRet = 0;
    }

    if (logRet == 2) {
        currentLogSendFileOffset = 0;
        currentLogSendTag = SendListItem();
    } else if (logRet == 1 && logFlag && !log.isEmpty() && log != currentLogSendTag.buffer) {
        PrintLogItem item;
        if (decodeTag(log, item))
            currentLogSendTag = SendListItem{item.taskHash, log};
        QFile logFile(currentLogFileName);
        if (logFile.open(QIODevice::ReadOnly))
            findLogFilePos(logFile.size(), logFile);
    }

    if (summaryRet == 2) {
        currentSummarySendIndex = -1;
        currentSummarySendTag = SendListItem();
    } else if (summaryRet == 1 && summaryFlag && !summary.isEmpty() && summary != currentSummarySendTag.buffer) {
        PrintSummmaryItem item;
        if (decodeTag(summary, item)) {
            currentSummarySendTag = SendListItem{item.taskHash, summary};
            QByteArray bytes;
            Utility::ParseFromBase64CompressedBuffer(summary, bytes);
            printSummaryServer->lock();
            currentSummarySendIndex = findSummaryRecord(*printSummaryServer->getSummaryListPtr(), bytes);
            printSummaryServer->unlock();
        }
    }
    armCycle(CycleStep::Collect, timings().collectDelayMs);
}

void PrintLogProcessTask::onProcessSendLog()
{
    qDebug() << "[PrintLogProcessTask]" << "start to process send log" << currentLogSendFileOffset
             << currentSummarySendIndex;
    logSendList.clear();
    summarySendList.clear();
    const qint64 offsetBefore = currentLogSendFileOffset;

    if (printLogServerTemp.getLogList()->empty()) {
        QFile logFile(currentLogFileName);
        if (logFile.open(QIODevice::ReadOnly)) {
            if (currentLogSendFileOffset < logFile.size() && logFile.seek(currentLogSendFileOffset)) {
                // Read forward until a window holds whole records; skip what
                // can hold none.
                QByteArray window;
                for (int blocks = 0; blocks < COLLECT_MAX_BLOCKS; ++blocks) {
                    if (logFile.atEnd())
                        break;
                    const QByteArray block = logFile.read(COLLECT_BLOCK_BYTES);
                    if (block.isEmpty())
                        break;
                    window.append(block);
                    printLogServerTemp.loadFile(window);
                    if (!printLogServerTemp.getLogList()->empty()) {
                        window.clear();
                        break;
                    }
                    const int open = window.lastIndexOf('[');
                    if (open < 0) {
                        currentLogSendFileOffset += window.size();
                        window.clear();
                    } else if (open > 0) {
                        currentLogSendFileOffset += open;
                        window.remove(0, open);
                    }
                    if (window.size() > COLLECT_BLOCK_BYTES - 1) {
                        currentLogSendFileOffset += window.size();
                        window.clear();
                    }
                }
            }
            logFile.close();
        }
    }
    if (currentLogSendFileOffset != offsetBefore)
        saveUploadPosition();

    std::vector<PrintLogItem> &staged = *printLogServerTemp.getLogList();
    for (size_t i = 0; i < staged.size() && logSendList.size() < size_t(BATCH_SIZE); ++i)
        logSendList.push_back(SendListItem{staged[i].taskHash, textForm(staged[i])});

    if (!printSummaryServer->trylock(SUMMARY_LOCK_WAIT_MS)) {
        if (logSendList.empty())
            sendIdle = true;
        else
            onSendLogNow();
        return;
    }
    std::vector<PrintSummmaryItem> &summaries = *printSummaryServer->getSummaryListPtr();
    for (size_t i = size_t(currentSummarySendIndex + 1); i < summaries.size() && summarySendList.size() < size_t(BATCH_SIZE);
         ++i)
        summarySendList.push_back(SendListItem{summaries[i].taskHash, textForm(summaries[i])});
    printSummaryServer->unlock();

    if (logSendList.empty() && summarySendList.empty())
        sendIdle = true;
    else
        onSendLogNow();
}

void PrintLogProcessTask::onSendLogNow()
{
    qDebug() << "[PrintLogProcessTask]" << "start to send log now" << logSendList.size() << summarySendList.size();
    if (logSendList.empty() && summarySendList.empty()) {
        // Only a clear empties a batch on its way; the cycle then waits for
        // the next record like an idle one.
        if (cycleStarted)
            sendIdle = true;
        return;
    }
    LogSendTask *task = newRequestTask();
    for (const SendListItem &item : logSendList)
        task->addLogItem(item);
    for (const SendListItem &item : summarySendList)
        task->addSummaryItem(item);
    task->setTaskType(LOGSEND_LOG);
    connect(task, &LogSendTask::taskLogResult, this, &PrintLogProcessTask::onLogSendResult);
    startRequest(task);
}

void PrintLogProcessTask::onLogSendResult(int logNum, int summaryNum)
{
    requestRunning = false;
    if (forceStop)
        return;
    qDebug() << "[PrintLogProcessTask]" << "get log send result" << logNum << summaryNum;
    if (requestGeneration != historyGeneration) {
        // Sent before a clear: the records it confirms are gone, and the
        // fresh position must not move.
        logNum = 0;
        summaryNum = 0;
    }
    // The service cannot confirm more than was sent.
    logNum = std::min(logNum, int(logSendList.size()));
    summaryNum = std::min(summaryNum, int(summarySendList.size()));

    if (logNum > 0) {
        for (int i = 0; i < logNum; ++i)
            currentLogSendFileOffset += logSendList[size_t(i)].buffer.size() + 2;
        currentLogSendTag = logSendList[size_t(logNum - 1)];
        eraseFront(logSendList, size_t(logNum));
        eraseFront(*printLogServerTemp.getLogList(), size_t(logNum));
    }
    if (summaryNum > 0) {
        currentSummarySendIndex += summaryNum;
        currentSummarySendTag = summarySendList[size_t(summaryNum - 1)];
        eraseFront(summarySendList, size_t(summaryNum));
    }
    const bool accepted = logNum > 0 || summaryNum > 0;
    if (accepted)
        saveUploadPosition();
    qDebug() << "[PrintLogProcessTask]" << "ready for next process";

    if (!logSendList.empty() || !summarySendList.empty())
        armCycle(CycleStep::Send, accepted ? timings().nextBatchDelayMs : timings().retryDelayMs);
    else
        armCycle(CycleStep::Collect, timings().nextBatchDelayMs);
}
