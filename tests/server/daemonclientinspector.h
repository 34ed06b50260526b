#ifndef DAEMONCLIENTINSPECTOR_H
#define DAEMONCLIENTINSPECTOR_H

// What the network daemons' tests may set inside their client tasks' shared
// base (server/daemonframe.h names it as its one friend).

#include "server/daemonframe.h"

struct DaemonClientInspector {
    // Run the silence check more often than every 2000 ms.
    static void setCheckInterval(DaemonClientTask &task, int ms) { task.checkIntervalMs = ms; }
};

#endif // DAEMONCLIENTINSPECTOR_H
