#ifndef MONITOROPTIONS_H
#define MONITOROPTIONS_H

// The monitor's command line: "-version", "-enable" and "-disable" (the one
// given last wins; watching is the default) and "-factory". None takes a
// value; every other argument is ignored.

#include "auxframe.h"

#include <QStringList>

constexpr AuxProgram MONITOR_PROGRAM = {"KWQMonitor", "[KWQMonitor]", "0.2.1.182"};

struct MonitorOptions {
    bool version = false;
    bool enableBatteryMonitor = true;
    bool factory = false;
};

MonitorOptions parseMonitorOptions(const QStringList &args);

#endif // MONITOROPTIONS_H
