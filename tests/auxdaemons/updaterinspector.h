#ifndef UPDATERINSPECTOR_H
#define UPDATERINSPECTOR_H

// What the updater's tests may read and call inside its worker.

#include "updater/mainprocesstask.h"

struct UpdaterInspector {
    static QString requestUrl(MainProcessTask &task) { return task.requestUrl(); }
    static qint64 total(const MainProcessTask &task) { return task.totalPowerOnTime; }
    static qint64 last(const MainProcessTask &task) { return task.lastPowerOnTime; }
    static qint64 current(const MainProcessTask &task) { return task.currentPowerOnTime; }
};

#endif // UPDATERINSPECTOR_H
