/*
 * Holds the two statistics paths, which start under the default application directory with the
 * normal names and are later recomputed as a pair.
 */
#include "server/daemonglobals.h"

#include "kwqplatform.h"

namespace {

// The default application directory's statistics file, spelled without
// reading applicationPath, whose own initialisation lies in another unit.
QString defaultConfigFile(const char *name)
{
    return QString::fromLatin1(DEFAULT_APPLICATION_PATH) + QLatin1Char('/') + QLatin1String(APP_CONFIG_DIR)
           + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

QString timeStatFileName = defaultConfigFile(TIMESTAT_FILE_NAME);
QString timeStatBackupFileName = defaultConfigFile(TIMESTAT_BACKUP_FILE_NAME);

void setDaemonApplicationPath(const QString &hostPath)
{
    // The directory comes first, because the statistics paths are built from it.
    setApplicationPath(hostPath);
    setTimeStatFileNames();
}

// Reads isFactoryMode at the time of the call; a later change of the flag leaves both paths
// unchanged until this runs again.
void setTimeStatFileNames()
{
    timeStatFileName = applicationFile(
        APP_CONFIG_DIR, QString::fromLatin1(isFactoryMode ? TIMESTAT_FACTORY_FILE_NAME : TIMESTAT_FILE_NAME));
    timeStatBackupFileName = applicationFile(
        APP_CONFIG_DIR,
        QString::fromLatin1(isFactoryMode ? TIMESTAT_FACTORY_BACKUP_FILE_NAME : TIMESTAT_BACKUP_FILE_NAME));
}
