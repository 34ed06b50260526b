/*
 * Static functions that read a MainProcessTask's counters, flag and timers in place, and one that
 * sets its start time.
 */
#ifndef MONITORINSPECTOR_H
#define MONITORINSPECTOR_H

// What the monitor's tests may read and set inside its worker.

#include "monitor/mainprocesstask.h"

#include <QTimer>

struct MonitorInspector {
    static void setStartTimeStamp(MainProcessTask &task, const QDateTime &when) { task.startTimeStamp = when; }
    static qint64 total(const MainProcessTask &task) { return task.totalPowerOnTime; }
    static qint64 last(const MainProcessTask &task) { return task.lastPowerOnTime; }
    static qint64 current(const MainProcessTask &task) { return task.currentPowerOnTime; }
    static bool powerDown(const MainProcessTask &task) { return task.isPowerDown; }
    static bool accountingArmed(const MainProcessTask &task) { return task.accountingTimer->isActive(); }
    static bool shutdownArmed(const MainProcessTask &task) { return task.shutdownTimer->isActive(); }
    // The delay last set on the timer, whether or not it is running, so shutdownArmed() has to be
    // asked as well.
    static int shutdownDelayMs(const MainProcessTask &task) { return task.shutdownTimer->interval(); }
};

#endif // MONITORINSPECTOR_H
