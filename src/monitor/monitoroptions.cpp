/*
 * Turns the argument list into MonitorOptions by replaying the flags readOptions saw, in their
 * order, over the struct's defaults.
 */
#include "monitor/monitoroptions.h"

#include "auxframe.h"

MonitorOptions parseMonitorOptions(const QStringList &args)
{
    // Positions matter: the loop compares with entries 0 and 1 and takes the rest as -factory.
    const QStringList flags{QStringLiteral("-enable"), QStringLiteral("-disable"), QStringLiteral("-factory")};
    const OptionValues read = readOptions(args, QStringList(), flags);
    MonitorOptions options;
    options.version = read.version;
    for (const QString &flag : read.flagsSeen) {
        if (flag == flags.at(0))
            options.enableBatteryMonitor = true;
        else if (flag == flags.at(1))
            options.enableBatteryMonitor = false;
        else
            options.factory = true;
    }
    return options;
}
