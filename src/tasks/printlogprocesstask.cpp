// The print-log task's own work: start-up, the records the screen reports,
// the clear, and the task-summary pages of the desktop clients.

#include "printlogprocesstask.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTimer>

#include <climits>

// Keeps the print history on disk and serves it. processLoop names the files, loads the summary
// list, restores the upload position and then stays in an event loop until Close ends it. The add
// slots write new records and wake the upload cycle when it has gone idle, while the clear slot
// resets lists, files and upload position together. Page queries read the same summary list under
// its lock and fall back to cached totals when the lock is busy. The file names are set in
// processLoop, so it has to run before a slot that reads or writes the files.
PrintLogProcessTask::PrintLogProcessTask(bool enable_ueip, QString printer_type, QString printer_serialno,
                                         QString lang, QObject *parent)
    : QThread(parent),
      isEnableUEIP(enable_ueip),
      printerType(printer_type),
      printerSerialNo(printer_serialno),
      language(lang)
{
}

void PrintLogProcessTask::processLoop()
{
    qDebug() << "[PrintLogProcessTask]" << "start printlog process task" << QThread::currentThreadId();

    QDir().mkpath(applicationFolder(APP_PRINT_LOG_DIR));

    // The names are appended with no separator in between, so printLogDirectory() has to end with
    // one.
    const QString dir = printLogDirectory();
    currentLogFileName = dir + QLatin1String(isFactoryMode ? TEST_LOG_FILE_NAME : PRINT_LOG_FILE_NAME);
    currentSummaryFileName = dir + QLatin1String(isFactoryMode ? TEST_SUMMARY_FILE_NAME : PRINT_SUMMARY_FILE_NAME);
    currentCfgFileName = dir + QLatin1String(isFactoryMode ? TEST_LOG_CFG_FILE_NAME : PRINT_LOG_CFG_FILE_NAME);

    if (QFileInfo(dir).isDir()) {
        if (printSummaryServer->loadFileLocked(currentSummaryFileName))
            qDebug() << "[PrintLogProcessTask]" << "print summary log load ok";
        else
            qDebug() << "[PrintLogProcessTask]" << "print summary log load failed";
        // Opened only to log whether it can be read. The content is not loaded here; the upload
        // steps read it later from the saved offset.
        QFile logFile(currentLogFileName);
        if (!logFile.open(QIODevice::ReadOnly))
            qDebug() << "[PrintLogProcessTask]" << "print state log can not open";
    } else {
        qDebug() << "[PrintLogProcessTask]" << "print log directory dose not exist";
    }

    // The cycle's timer lives on this thread.
    QTimer timer;
    // Each firing runs one step, and the steps arm the timer again through armCycle.
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &PrintLogProcessTask::onCycleTimer);
    cycleTimer = &timer;

    // Has to follow the summary load, because the saved index is checked against the loaded list.
    // With a saved index of 8 and only 6 records loaded, the index falls back to -1 and the
    // summary upload starts from the first record.
    restoreUploadPosition();

    QEventLoop loop;
    loop.exec();

    // Cleared before the request thread is ended: endRequestThread delivers posted events, and
    // armCycle does nothing without a timer. The pointer also must not outlive the local timer it
    // refers to.
    cycleTimer = nullptr;
    endRequestThread();
    emit taskFinished();
}

// Read under the configuration lock at each call, so a changed switch applies from the next
// reported record on. While it is off, the add slots drop records altogether.
bool PrintLogProcessTask::dashboardEnabled()
{
    QMutexLocker lock(&configMutex());
    return globalCfg.isEnableDashboard;
}

// Acts only when the upload half has found nothing to send. Lowering the flag first means that a
// burst of records arms the timer once, so later records do not keep pushing the collection back.
// In a busy cycle the record waits in its file for a later collection.
void PrintLogProcessTask::wakeIdleCycle()
{
    if (!sendIdle)
        return;
    qDebug() << "[PrintLogProcessTask]" << "send log idle, restart process send log";
    sendIdle = false;
    armCycle(CycleStep::Collect, timings().collectDelayMs);
}

void PrintLogProcessTask::onAdd(QString taskHash, QString fileName, PrintLogState state, qint64 printTime,
                                qint64 totalTime, qint64 estimatedTime, float filamentUsed1InMM,
                                float filamentUsed2InMM, float filamentUsed1InMG, float filamentUsed2InMG,
                                float estimatedFilament1, float estimatedFilament2, int printLineNo,
                                int printTotalLine, qint64 gcodeFileSize, qint64 timeStamp)
{
    if (!dashboardEnabled())
        return;
    // The records name the file as the device does: they go to the cloud
    // and to remote clients.
    printLogServer->addNewItem(taskHash, deviceDisplayPath(fileName), state, printTime, totalTime, estimatedTime, filamentUsed1InMM,
                               filamentUsed2InMM, filamentUsed1InMG, filamentUsed2InMG, estimatedFilament1,
                               estimatedFilament2, printLineNo, printTotalLine, gcodeFileSize, timeStamp);
    // Without a saved record there is nothing new for the collection to read from the file, so the
    // cycle is left as it is.
    if (!printLogServer->appendSaveFile(currentLogFileName)) {
        qDebug() << "[PrintLogProcessTask]" << "print state log save failed";
        return;
    }
    wakeIdleCycle();
}

// For events that have no figures yet: times, filament and line numbers are recorded as zero, and
// the rest goes the same way as in onAdd.
void PrintLogProcessTask::onAddLite(QString taskHash, QString fileName, PrintLogState state, qint64 gcodeFileSize,
                                    qint64 timeStamp)
{
    onAdd(taskHash, fileName, state, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, gcodeFileSize, timeStamp);
}

void PrintLogProcessTask::onAddCompletedState(QString taskHash, QString fileName, QString dataHash,
                                              qint64 printTime, qint64 totalTime, qint64 estimatedTime,
                                              float filamentUsed1InMM, float filamentUsed2InMM,
                                              float filamentUsed1InMG, float filamentUsed2InMG,
                                              float estimatedFilament1, float estimatedFilament2, int printLineNo,
                                              int printTotalLine, qint64 gcodeFileSize, qint64 timeStamp)
{
    if (!dashboardEnabled())
        return;
    printLogServer->addNewItem(taskHash, deviceDisplayPath(fileName), LOGPRINT_PRINT_COMPLETED, printTime, totalTime, estimatedTime,
                               filamentUsed1InMM, filamentUsed2InMM, filamentUsed1InMG, filamentUsed2InMG,
                               estimatedFilament1, estimatedFilament2, printLineNo, printTotalLine, gcodeFileSize,
                               timeStamp);
    // The summary record is built from a copy of the log record just added, so both histories
    // describe the same print with the same figures.
    const PrintLogItem logItem = printLogServer->getLogList()->back();
    printSummaryServer->addNewItemLocked(QString(), logItem, dataHash);

    const bool summarySaved = printSummaryServer->appendSaveFileLocked(currentSummaryFileName);
    if (!summarySaved)
        qDebug() << "[PrintLogProcessTask]" << "print summary log save failed";
    const bool logSaved = printLogServer->appendSaveFile(currentLogFileName);
    if (!logSaved)
        qDebug() << "[PrintLogProcessTask]" << "print state log save failed";
    // The log and the summary are uploaded from separate positions, so one successful save is
    // enough reason to wake the cycle.
    if (!summarySaved && !logSaved)
        return;
    wakeIdleCycle();
}

namespace {

// Remove the plain files directly in a folder; folders and names that
// begin with a dot stay.
void removePlainFiles(const QString &folder)
{
    const QDir dir(folder);
    // The listing is not recursive. The System flag adds entries such as broken symbolic links and
    // sockets, which Files alone would leave out.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : files) {
        if (!info.fileName().startsWith(QLatin1Char('.')))
            QFile::remove(info.filePath());
    }
}

} // namespace

void PrintLogProcessTask::onClearLog()
{
    // Lowered for the duration of the reset; the end of this method decides whether the cycle
    // counts as idle again.
    sendIdle = false;
    removePlainFiles(applicationFolder(APP_PRINT_STAT_DIR));
    removePlainFiles(applicationFolder(APP_VIDEO_STAT_DIR));
    printLogServer->clear();
    // These are the records staged for upload. A collection reads the log file only when this list
    // is empty, so leftovers would be sent after the clear.
    printLogServerTemp.clear();
    printSummaryServer->clearLocked();

    // A collection starts at index + 1, so -1 makes record 0 of the new history the first one
    // sent.
    currentSummarySendIndex = -1;
    currentLogSendFileOffset = 0;
    currentLogSendTag = SendListItem();
    currentSummarySendTag = SendListItem();
    logSendList.clear();
    summarySendList.clear();
    // A request still in flight reports on the history before the clear.
    ++historyGeneration;

    // A page query that cannot get the summary lock answers from these values, so they must not
    // keep the totals of the cleared history.
    cachedSummaryTaskAllPrintTime = 0;
    cachedSummaryTaskAllFilamentUsed1 = 0.0f;
    cachedSummaryTaskAllFilamentUsed2 = 0.0f;
    cachedAllCount = 0;

    QFile::remove(currentLogFileName);
    QFile::remove(currentSummaryFileName);
    QFile::remove(currentCfgFileName);

    // A running cycle with nothing pending would otherwise never wake
    // again in this run: the next record is to be uploaded.
    if (cycleStarted && !requestRunning && pendingStep == CycleStep::None)
        sendIdle = true;
    emit clearLogFinished();
}

// newRequestTask reads this string whenever it builds a request, so a new value takes effect with
// the next request.
void PrintLogProcessTask::onVersionStringDetected(QString verStr)
{
    firmwareVersionString = verStr;
}

// The cast assigns only the PrintFigures part of the record; the fields outside it are copied one
// by one, and a further such field needs its own line. ptr must not be null.
void setValueFromSummaryTaskItem(SummaryTaskListItemInfo &item, const PrintSummmaryItem *ptr)
{
    static_cast<PrintFigures &>(item) = *ptr;
    item.fileName = ptr->fileName;
    item.userTag = ptr->userTag;
    item.dataHash = ptr->dataHash;
    item.taskHash = ptr->taskHash;
}

// Waits a bounded time for the summary lock. Without it the reply carries cached totals,
// lockFailed set to 1 and no items, and a requested tag change is not applied. With it, the order
// is tag change, filter, page and save, so the page already shows the new tag.
void PrintLogProcessTask::on_request_summarytasklistinfo(SummaryTaskListQueryCommand query, qintptr socketDescriptor,
                                                         qint64 remoteDescriptor)
{
    qDebug() << "[PrintLogProcessTask]" << "on request summarytasklist";
    SummaryTaskListQueryInfo info;
    const bool locked = printSummaryServer->trylock(SUMMARY_LOCK_WAIT_MS);
    qDebug() << "[PrintLogProcessTask]" << "summary lock" << locked;

    if (!locked) {
        info.summaryTaskAllPrintTime = cachedSummaryTaskAllPrintTime;
        info.summaryTaskAllFilamentUsed1 = cachedSummaryTaskAllFilamentUsed1;
        info.summaryTaskAllFilamentUsed2 = cachedSummaryTaskAllFilamentUsed2;
        info.summaryTaskAllFilamentUsed = cachedSummaryTaskAllFilamentUsed1 + cachedSummaryTaskAllFilamentUsed2;
        info.allCount = cachedAllCount;
        info.lockFailed = 1;
    } else {
        std::vector<PrintSummmaryItem> &list = *printSummaryServer->getSummaryListPtr();
        if (!list.empty()) {
            info.summaryTaskAllPrintTime = printSummaryServer->summaryTaskAllPrintTime;
            info.summaryTaskAllFilamentUsed1 = printSummaryServer->summaryTaskAllFilamentUsed1;
            info.summaryTaskAllFilamentUsed2 = printSummaryServer->summaryTaskAllFilamentUsed2;
            info.summaryTaskAllFilamentUsed = info.summaryTaskAllFilamentUsed1 + info.summaryTaskAllFilamentUsed2;
            info.allCount = int(list.size());
            cachedSummaryTaskAllPrintTime = info.summaryTaskAllPrintTime;
            cachedSummaryTaskAllFilamentUsed1 = info.summaryTaskAllFilamentUsed1;
            cachedSummaryTaskAllFilamentUsed2 = info.summaryTaskAllFilamentUsed2;
            cachedAllCount = info.allCount;

            // Tag change: only the newest record of the task.
            bool changed = false;
            if (!query.changedTaskHash.isEmpty()) {
                // Searched from the back because a task printed more than once can have several
                // records with the same hash, and the newest is the last.
                for (auto it = list.rbegin(); it != list.rend(); ++it) {
                    if (it->taskHash == query.changedTaskHash) {
                        it->userTag = query.changedTag;
                        changed = true;
                        break;
                    }
                }
            }

            std::vector<int> matches;
            if (query.keyword.isEmpty()) {
                info.filteredCount = info.allCount;
            } else {
                for (size_t i = 0; i < list.size(); ++i) {
                    const PrintSummmaryItem &item = list[i];
                    // The keyword has to equal the whole tag, case included; a partial match does
                    // not count.
                    if (item.userTag != query.keyword)
                        continue;
                    ++info.filteredCount;
                    // These sums cover every match, not just the records on the requested page.
                    info.summaryTaskFilterPrintTime += item.totalTime;
                    info.summaryTaskFilterFilamentUsed1 += item.estimatedFilament1;
                    info.summaryTaskFilterFilamentUsed2 += item.estimatedFilament2;
                    info.summaryTaskFilterFilamentUsed += item.estimatedFilament1 + item.estimatedFilament2;
                    matches.push_back(int(i));
                }
            }

            // The page: from listIndex when it lies in the filtered list,
            // else the last page.
            // The index and the size come from a remote client: the page's
            // bounds are taken in 64 bits, where no int can overflow them.
            const int n = info.filteredCount;
            const qint64 size = query.querySize;
            int start;
            int end;
            // With 12 matches and a size of 5, index 10 gives start 10 and end 12, so two items.
            // Index 12 or -1 takes the other branch: start 7, end 12. A size of 20 there gives
            // start 0, and a zero or negative size yields an empty page.
            if (query.listIndex >= 0 && query.listIndex < n) {
                start = query.listIndex;
                end = int(qMax<qint64>(0, qMin<qint64>(n, qint64(query.listIndex) + size)));
            } else {
                // A large negative size would push n - size beyond int, so the upper bound keeps
                // the cast in range.
                start = int(qBound<qint64>(0, n - size, INT_MAX));
                end = int(qMin<qint64>(qint64(start) + size, n));
            }
            for (int k = start; k < end && k < n; ++k) {
                // With a keyword, k counts within the matches and has to be mapped to a position
                // in the full list. Without one, matches stays empty and k is already that
                // position.
                const int index = query.keyword.isEmpty() ? k : matches[size_t(k)];
                if (index < 0 || index >= info.allCount)
                    break;
                SummaryTaskListItemInfo item;
                setValueFromSummaryTaskItem(item, &list[size_t(index)]);
                info.addNewSummaryTaskItem(item);
            }
            // The index really used, which differs from the requested one when the last page was
            // substituted; requestListIndex below echoes what was asked.
            info.listIndex = start;

            // Written while the lock is still held, and only after a tag really changed, so an
            // ordinary page query causes no file write.
            if (changed)
                printSummaryServer->saveFileNoLocked(currentSummaryFileName);
        }
        printSummaryServer->unlock();
        info.lockFailed = 0;
    }

    info.requestListIndex = query.listIndex;
    info.requestQuerySize = query.querySize;
    info.requestKeyword = query.keyword;
    info.descriptor = remoteDescriptor;
    emit response_summarytasklistinfo(socketDescriptor, info);
}

// The flag is raised before the loop is told to end, so timer and request results handled in the
// meantime return early. thread() is the thread this object lives in, whose exit ends the loop in
// processLoop, not the thread this QThread object itself would manage.
void PrintLogProcessTask::Close()
{
    if (forceStop.exchange(true))
        return;
    thread()->exit(0);
}

void PrintLogProcessTask::onClose()
{
    Close();
}

// ---- Meta-types ----

namespace {

// The page query's socket descriptors cross threads in queued signals.
void registerPrintLogTaskMetaTypes()
{
    // Registered under the name as the signals spell it, since connections made by signature look
    // up queued argument types by that name.
    qRegisterMetaType<qintptr>("qintptr");
}

} // namespace

// Runs the registration when the QCoreApplication object is constructed, so no caller has to
// remember it.
Q_COREAPP_STARTUP_FUNCTION(registerPrintLogTaskMetaTypes)
