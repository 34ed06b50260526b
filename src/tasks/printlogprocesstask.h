#ifndef PRINTLOGPROCESSTASK_H
#define PRINTLOGPROCESSTASK_H

// The print history of the touchscreen program, on a thread of its own: it
// appends a print-log record for every print event the screen reports and
// a summary record for every completed print, answers the task-summary
// pages that desktop clients ask for, clears the history on request, and
// uploads both histories to the cloud service in small batches.
//
// Files (all in printLogDirectory(), "test_" names in factory mode): the
// print log and the print summary (runs of "[text]" records, appended) and
// the upload position file (JSON, rewritten whole through the atomic
// writer).
//
// The upload cycle is driven by one single-shot timer and the result of at
// most one request (a LogSendTask on a thread of its own) at a time:
//   waiting for the network -> sync -> collect -> send -> collect ... -> idle
// and a new record wakes an idle cycle.
//
// Files: printlogprocesstask.cpp (start-up, records, clear, page queries),
// printlogprocesstask-upload.cpp (the upload cycle and its position file).

#include "network/protocol.h"
#include "print/printlogtypes.h"
#include "tasks/logsendtask.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

class QFile;
class QTimer;

class PrintLogProcessTask : public QThread
{
    Q_OBJECT

public:
    // The touchscreen program's version, as the requests carry it.
    static constexpr const char *APPLICATION_VERSION = "0.9.2.1026";
    // Waits of the upload cycle.
    struct Timings
    {
        int startSyncDelayMs = 5000;  // first network connection -> sync
        int collectDelayMs = 5000;    // sync result or new record -> collect
        int nextBatchDelayMs = 30000; // accepted batch -> the next step
        int retryDelayMs = 60000;     // nothing accepted -> the same batch again
    };
    // The summary list is waited for at most this long by a page query and
    // by a collection; a busy list is answered from the cached totals.
    static constexpr int SUMMARY_LOCK_WAIT_MS = 200;
    // A collection reads at most this many blocks of this many bytes, and a
    // batch holds at most this many records of each kind.
    static constexpr int COLLECT_BLOCK_BYTES = 10000;
    static constexpr int COLLECT_MAX_BLOCKS = 10;
    static constexpr int BATCH_SIZE = 5;
    // The log tag is searched for backwards in blocks of this many bytes.
    static constexpr int TAG_SEARCH_BLOCK_BYTES = 10000;
    // A larger upload position file is ignored.
    static constexpr qint64 MAX_POSITION_FILE_BYTES = 1048576;
    // How long the task's end waits for a request it stopped.
    static constexpr int REQUEST_END_WAIT_MS = 5000;

    PrintLogProcessTask(bool enable_ueip, QString printer_type, QString printer_serialno, QString lang,
                        QObject *parent = nullptr);

    // Ask the task to stop; safe from any thread. Only the first call acts.
    void Close();

    // Tests shorten the cycle's waits; a default Timings restores them.
    static void setTimings(const Timings &timings);
    static Timings timings();

signals:
    void taskFinished();
    void response_summarytasklistinfo(qintptr socketDescriptor, SummaryTaskListQueryInfo info);
    void clearLogFinished();

public slots:
    // ---- printlogprocesstask.cpp ----
    void processLoop();
    void onAdd(QString taskHash, QString fileName, PrintLogState state, qint64 printTime, qint64 totalTime,
               qint64 estimatedTime, float filamentUsed1InMM, float filamentUsed2InMM, float filamentUsed1InMG,
               float filamentUsed2InMG, float estimatedFilament1, float estimatedFilament2, int printLineNo,
               int printTotalLine, qint64 gcodeFileSize, qint64 timeStamp);
    void onAddLite(QString taskHash, QString fileName, PrintLogState state, qint64 gcodeFileSize, qint64 timeStamp);
    void onAddCompletedState(QString taskHash, QString fileName, QString dataHash, qint64 printTime,
                             qint64 totalTime, qint64 estimatedTime, float filamentUsed1InMM,
                             float filamentUsed2InMM, float filamentUsed1InMG, float filamentUsed2InMG,
                             float estimatedFilament1, float estimatedFilament2, int printLineNo,
                             int printTotalLine, qint64 gcodeFileSize, qint64 timeStamp);
    void onClearLog();
    void onVersionStringDetected(QString verStr);
    void on_request_summarytasklistinfo(SummaryTaskListQueryCommand query, qintptr socketDescriptor,
                                        qint64 remoteDescriptor);
    void onClose();

    // ---- printlogprocesstask-upload.cpp ----
    void onStartSendLog();
    void onStartSyncTask();
    void onProcessSendLog();
    void onSendLogNow();
    void onLogSendResult(int logNum, int summaryNum);
    void onLogSyncResult(int logRet, int summaryRet, bool logFlag, bool summaryFlag, QByteArray log,
                         QByteArray summary);
    void onLogSendTaskDestroyed();
    void onLogSendThreadDestroyed();

private:
    friend struct PrintLogInspector; // test access to the history and upload state

    // The step the cycle's timer runs when it fires.
    enum class CycleStep { None, Sync, Collect, Send };

    // ---- printlogprocesstask.cpp ----
    // Wake an idle upload cycle after a record was written.
    void wakeIdleCycle();
    // Read the printer configuration's history switch now.
    static bool dashboardEnabled();

    // ---- printlogprocesstask-upload.cpp ----
    // The start-up restore of the upload position (file, offset, index).
    void restoreUploadPosition();
    // Set the offset from the position of the log tag's text in logFile.
    void findLogFilePos(qint64 fileSize, QFile &logFile);
    void saveUploadPosition();
    // Arm the cycle's timer for one step (replacing a pending one).
    void armCycle(CycleStep step, int delayMs);
    void onCycleTimer();
    // A request task with the printer's description, not yet started.
    LogSendTask *newRequestTask() const;
    // Move a filled request task to a thread of its own and start it.
    void startRequest(LogSendTask *task);
    // At the task's end: stop a request still in flight and wait for it.
    void endRequestThread();

    std::atomic_bool forceStop{false};
    // ---- the printer's description (for the requests)
    bool sendIdle = false;
    bool isEnableUEIP;
    QString printerType;
    QString printerSerialNo;
    QString language;
    QString firmwareVersionString;
    // ---- the history files
    QString currentLogFileName;
    QString currentSummaryFileName;
    QString currentCfgFileName;
    // ---- the upload state (printlogprocesstask-upload.cpp)
    qint64 currentLogSendFileOffset = 0;
    int currentSummarySendIndex = -1;
    SendListItem currentLogSendTag;
    SendListItem currentSummarySendTag;
    std::vector<SendListItem> logSendList;
    std::vector<SendListItem> summarySendList;
    PrintLogManager printLogServerTemp;
    // The cycle's one timer and the step it runs; a request in flight; the
    // cycle started (uploads enabled and past the network wait); the
    // history's generation, advanced by a clear, so that the result of a
    // request sent before a clear does not move the fresh position.
    QTimer *cycleTimer = nullptr;
    CycleStep pendingStep = CycleStep::None;
    bool requestRunning = false;
    QPointer<QThread> requestThread;
    bool cycleStarted = false;
    quint64 historyGeneration = 0;
    quint64 requestGeneration = 0;
    // ---- the summary totals as last read (answers while the list is busy)
    qint64 cachedSummaryTaskAllPrintTime = 0;
    float cachedSummaryTaskAllFilamentUsed1 = 0.0f;
    float cachedSummaryTaskAllFilamentUsed2 = 0.0f;
    int cachedAllCount = 0;
};

// Copy a summary record into a list item of the task-summary page.
void setValueFromSummaryTaskItem(SummaryTaskListItemInfo &item, const PrintSummmaryItem *ptr);

#endif // PRINTLOGPROCESSTASK_H
