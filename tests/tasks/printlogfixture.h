/*
 * Drives PrintLogProcessTask through queued signals and gives tests records they can compare with
 * what ends up in the log and summary files. A test calls resetHistory first, wires a
 * ScreenSignals object to its task and then emits; an emit returns before the task has handled it,
 * so the test has to wait for the task's thread before it looks at a result. The record makers
 * derive their figures from a small number n, so two records of one test can be told apart. The
 * write and read helpers go through store objects of their own, not through printLogServer and
 * printSummaryServer.
 */
#ifndef KWQ_PRINTLOGFIXTURE_H
#define KWQ_PRINTLOGFIXTURE_H

// The print-log task's test fixture: the screen's signals wired to a task
// the way the main window wires them, records made and read back through
// the stores, and a fresh history for every test.

#include "global.h"
#include "print/printlogtypes.h"
#include "taskrunner.h"
#include "tasks/printlogprocesstask.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QObject>

#include <memory>
#include <vector>

// The screen's side of the wiring.
class ScreenSignals : public QObject
{
    Q_OBJECT

public:
    // Queued arguments are copied into an event, so types such as PrintLogState have to be known
    // to Qt's metatype system. Call this once for a task: a second call would deliver each event
    // twice.
    void wire(PrintLogProcessTask *task)
    {
        connect(this, &ScreenSignals::triggerAddPrintState, task, &PrintLogProcessTask::onAdd, Qt::QueuedConnection);
        connect(this, &ScreenSignals::triggerAddPrintStateLite, task, &PrintLogProcessTask::onAddLite,
                Qt::QueuedConnection);
        connect(this, &ScreenSignals::triggerAddCompletedState, task, &PrintLogProcessTask::onAddCompletedState,
                Qt::QueuedConnection);
        connect(this, &ScreenSignals::triggerClearPrintState, task, &PrintLogProcessTask::onClearLog,
                Qt::QueuedConnection);
        connect(this, &ScreenSignals::request_summarytasklistinfo, task,
                &PrintLogProcessTask::on_request_summarytasklistinfo, Qt::QueuedConnection);
        connect(this, &ScreenSignals::triggerStartSendLog, task, &PrintLogProcessTask::onStartSendLog,
                Qt::QueuedConnection);
    }

    // A print event with every figure derived from n.
    void addEvent(const QString &taskHash, PrintLogState state, int n)
    {
        // Each figure has its own base, so two swapped arguments show up in a comparison: n = 2
        // gives 102, 202, 302, then 3.5 to 8.5, 12, 22, 4002 and 1600000002.
        emit triggerAddPrintState(taskHash, QStringLiteral("part-%1.gcode").arg(n), state, 100 + n, 200 + n, 300 + n,
                                  1.5f + n, 2.5f + n, 3.5f + n, 4.5f + n, 5.5f + n, 6.5f + n, 10 + n, 20 + n,
                                  4000 + n, 1600000000 + n);
    }
    // Gives the same figures as addEvent for the same n, with the data hash in the place of the
    // state.
    void addCompleted(const QString &taskHash, const QString &dataHash, int n)
    {
        emit triggerAddCompletedState(taskHash, QStringLiteral("part-%1.gcode").arg(n), dataHash, 100 + n, 200 + n,
                                      300 + n, 1.5f + n, 2.5f + n, 3.5f + n, 4.5f + n, 5.5f + n, 6.5f + n, 10 + n,
                                      20 + n, 4000 + n, 1600000000 + n);
    }

signals:
    // The parameters have no names and neighbours often share a type, so the compiler accepts
    // swapped values; keep to the order used in addEvent.
    void triggerAddPrintState(QString, QString, PrintLogState, qint64, qint64, qint64, float, float, float, float,
                              float, float, int, int, qint64, qint64);
    void triggerAddPrintStateLite(QString, QString, PrintLogState, qint64, qint64);
    void triggerAddCompletedState(QString, QString, QString, qint64, qint64, qint64, float, float, float, float, float,
                                  float, int, int, qint64, qint64);
    void triggerClearPrintState();
    void request_summarytasklistinfo(SummaryTaskListQueryCommand, qintptr, qint64);
    void triggerStartSendLog();
};

namespace printlogtest {

inline QString historyFolder()
{
    return applicationFolder(APP_PRINT_LOG_DIR);
}

// A fresh history: no folder, empty process-wide stores, history on,
// factory mode off.
inline void resetHistory()
{
    // This removes the whole logs folder. A folder that does not exist counts as removed, so the
    // first test can call it too.
    QDir(applicationFolder("logs")).removeRecursively();
    printLogServer->clear();
    printSummaryServer->clearLocked();
    {
        QMutexLocker lock(&configMutex());
        globalCfg.isEnableDashboard = true;
    }
    isFactoryMode = false;
}

// For n = 3 the time stamp is 1700000003 and the total time 180; n = 0 gives a total time of 0.
inline PrintLogItem logRecord(const QString &taskHash, int n)
{
    PrintLogItem item;
    item.state = LOGPRINT_PRINT_RUNNING;
    item.timeStamp = 1700000000 + n;
    item.totalTime = 60 * n;
    item.fileName = QStringLiteral("file-%1.gcode").arg(n);
    item.taskHash = taskHash;
    return item;
}

// Counts from n + 1, so record 0 has figures other than zero too: a total time of 100 and
// filaments of 1.0 and 0.5. Halves are exact in a float and can be compared directly.
inline PrintSummmaryItem summaryRecord(const QString &taskHash, const QString &tag, int n)
{
    PrintSummmaryItem item;
    item.state = LOGPRINT_PRINT_COMPLETED;
    item.timeStamp = 1700000000 + n;
    item.totalTime = 100 * (n + 1);
    item.estimatedFilament1 = float(n + 1);
    item.estimatedFilament2 = float(n + 1) / 2;
    item.fileName = QStringLiteral("file-%1.gcode").arg(n);
    item.taskHash = taskHash;
    item.userTag = tag;
    item.dataHash = QStringLiteral("data-%1").arg(n);
    return item;
}

// The text form of a record, as the upload sends it.
template <class Item>
QByteArray textOf(Item item)
{
    // The record came in by value, so getFileBuffer works on a copy and the caller's record stays
    // as it was.
    QByteArray bytes;
    item.getFileBuffer(bytes);
    QByteArray text;
    Utility::GetBase64CompressedBuffer(bytes, text, false);
    return text;
}

// Write records into a store file the way the stores do.
inline bool writeSummaries(const QString &path, const std::vector<PrintSummmaryItem> &items)
{
    PrintSummaryManager store;
    store.printSummmaryList = items;
    // The folder may be gone after resetHistory; mkpath makes missing parents and also succeeds
    // when they exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return store.saveFileNoLocked(path);
}
inline bool writeLog(const QString &path, const std::vector<PrintLogItem> &items)
{
    PrintLogManager store;
    store.printLogList = items;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return store.saveFile(path);
}

// Read a store file back.
inline std::vector<PrintLogItem> readLog(const QString &path)
{
    // The result of the load is dropped, so a failed load shows only in the records returned.
    PrintLogManager store;
    store.loadFile(path);
    return store.printLogList;
}
inline std::vector<PrintSummmaryItem> readSummaries(const QString &path)
{
    PrintSummaryManager store;
    store.loadFileLocked(path);
    return store.printSummmaryList;
}

} // namespace printlogtest

#endif // KWQ_PRINTLOGFIXTURE_H
