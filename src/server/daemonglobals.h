#ifndef SERVER_DAEMONGLOBALS_H
#define SERVER_DAEMONGLOBALS_H

// The daemons' process-wide values, compiled into all five daemons
// (KWQServer, KWQFileDaemon, KWQMonitor, KWQUpdater, KWQTimeSync). Each
// program sets what it uses once at start, before any worker runs:
//
//   applicationPath, showDebugMsg,   shared with the libraries (global.h);
//   isFactoryMode                    for the monitor and the updater "-factory"
//   ethernetHardwareAddress,         the MACs of the Ethernet and Wi-Fi
//   wlanHardwareAddress              interfaces without colons (global.h)
//   timeStatFileName,                the power-on time statistics and their
//   timeStatBackupFileName           backup, in the application directory

#include "global.h"

#include <QString>

// Host paths; they follow applicationPath and isFactoryMode
// (setDaemonApplicationPath, setTimeStatFileNames).
extern QString timeStatFileName;
extern QString timeStatBackupFileName;

// The statistics files in the application directory's APP_CONFIG_DIR, and
// their names in factory mode.
constexpr const char *TIMESTAT_FILE_NAME = "timestat.cfg";
constexpr const char *TIMESTAT_BACKUP_FILE_NAME = "timestat-backup.cfg";
constexpr const char *TIMESTAT_FACTORY_FILE_NAME = "test-timestat.cfg";
constexpr const char *TIMESTAT_FACTORY_BACKUP_FILE_NAME = "test-timestat-backup.cfg";

// Set applicationPath (a host path: the directory of the running program)
// and the statistics paths that follow it.
void setDaemonApplicationPath(const QString &hostPath);
// Name the statistics files in the application directory by isFactoryMode
// (the monitor and the updater call it once their options are read).
void setTimeStatFileNames();

#endif // SERVER_DAEMONGLOBALS_H
