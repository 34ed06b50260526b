#ifndef KWQ_PROGRESSTASK_H
#define KWQ_PROGRESSTASK_H

// Base of the progress screen's worker (the installer's InstallTask, the
// restore program's RestoreTask). The worker is an object moved into a
// thread of its own, never run as a thread itself: the thread's start runs
// processLoop, which does the whole job once and then emits taskResult
// exactly once and taskFinished after it.

#include <QThread>

#include <atomic>

namespace kwqprogress {

class ProgressTask : public QThread
{
    Q_OBJECT

public:
    explicit ProgressTask(QObject *parent = nullptr);

    // Ask the job to stop at its next check and end the event loop of the
    // thread the task lives in. The progress screen never calls it.
    void Close();

public slots:
    virtual void processLoop() = 0;

signals:
    void taskResult(bool result);
    void taskFinished();

protected:
    std::atomic_bool forceStop{false};
};

} // namespace kwqprogress

#endif // KWQ_PROGRESSTASK_H
