#ifndef KWQ_TASKRUNNER_H
#define KWQ_TASKRUNNER_H

// Runs a thread task the way the main window does: moved into a fresh
// thread, processLoop on the thread's start, taskFinished quits the thread.
// The task needs processLoop(), Close() and the signal taskFinished(); the
// runner owns it, and closes it and waits for its thread when it goes.

#include <QSignalSpy>
#include <QThread>

#include <memory>

template <class Task>
class TaskRunner
{
public:
    explicit TaskRunner(Task *runTask)
        : task(runTask)
        , finished(runTask, &Task::taskFinished)
    {
        runTask->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, runTask, &Task::processLoop);
        QObject::connect(runTask, &Task::taskFinished, &thread, &QThread::quit, Qt::DirectConnection);
    }
    ~TaskRunner()
    {
        if (thread.isRunning()) {
            task->Close();
            thread.wait(10000);
        }
    }
    void start() { thread.start(); }
    // Close the task and wait for its thread to end.
    bool closeAndWait(int ms = 10000)
    {
        task->Close();
        return thread.wait(ms);
    }

    std::unique_ptr<Task> task;
    QThread thread;
    QSignalSpy finished;
};

#endif // KWQ_TASKRUNNER_H
