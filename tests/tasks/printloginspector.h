#ifndef KWQ_PRINTLOGINSPECTOR_H
#define KWQ_PRINTLOGINSPECTOR_H

// What the print-log task's tests may read, set and call inside the task.
// The task's slots run on its own thread: tests call these only while the
// thread is stopped or through a blocking call onto it (onThread).

#include "tasks/printlogprocesstask.h"

#include <QFile>
#include <QMetaObject>

#include <functional>

struct PrintLogInspector
{
    explicit PrintLogInspector(PrintLogProcessTask *t) : task(t) {}

    // Run fn on the task's thread and wait for it.
    void onThread(const std::function<void()> &fn) const
    {
        QMetaObject::invokeMethod(task, fn, Qt::BlockingQueuedConnection);
    }

    qint64 offset() const { return task->currentLogSendFileOffset; }
    int summaryIndex() const { return task->currentSummarySendIndex; }
    SendListItem logTag() const { return task->currentLogSendTag; }
    SendListItem summaryTag() const { return task->currentSummarySendTag; }
    bool idle() const { return task->sendIdle; }
    // Records read back from the file and not yet accepted.
    int staged() const { return int(task->printLogServerTemp.getLogList()->size()); }
    QString logFile() const { return task->currentLogFileName; }
    QString summaryFile() const { return task->currentSummaryFileName; }
    QString cfgFile() const { return task->currentCfgFileName; }

    void setLogTag(const SendListItem &tag) const { task->currentLogSendTag = tag; }
    // Run the tag search over the whole print log file; the offset found.
    qint64 findLogTag() const
    {
        QFile file(task->currentLogFileName);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        task->findLogFilePos(file.size(), file);
        return task->currentLogSendFileOffset;
    }

    PrintLogProcessTask *task;
};

#endif // KWQ_PRINTLOGINSPECTOR_H
