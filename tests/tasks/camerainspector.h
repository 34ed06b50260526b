#ifndef KWQ_CAMERAINSPECTOR_H
#define KWQ_CAMERAINSPECTOR_H

// What the camera task's tests may read and call inside the task. The task
// lives on its own thread: tests go through onThread.

#include "tasks/cameraprocesstask.h"

#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

struct CameraInspector
{
    explicit CameraInspector(CameraProcessTask *t) : task(t) {}

    // Run fn on the task's thread in turn with its requests: after every
    // request sent before, never in the middle of one. False when it did not
    // run within the time given.
    bool onThread(const std::function<void()> &fn, int timeoutMs = 30000) const
    {
        auto done = std::make_shared<std::atomic_bool>(false);
        CameraProcessTask *t = task;
        QMetaObject::invokeMethod(
            t, [t, fn, done] { t->serialize([fn, done] { fn(); *done = true; }); }, Qt::QueuedConnection);
        return QTest::qWaitFor([&] { return done->load(); }, timeoutMs);
    }

    bool connected() const { return task->isConnected(); }
    int serverPid() const { return task->currentCameraServerPid; }
    QString runningTimelapse() const { return task->currentTimelapseTaskHash; }
    QString lastTimelapse() const { return task->lastTimelapseTaskHash; }
    bool timerActive() const { return task->timelapseTimer && task->timelapseTimer->isActive(); }
    QList<qint64> serverPids(const QString &name) const { return task->serverPids(name); }
    bool processExists(const QString &name, qint64 pid) const { return task->isProcessPidExist(name, pid); }

    CameraProcessTask *task;
};

#endif // KWQ_CAMERAINSPECTOR_H
