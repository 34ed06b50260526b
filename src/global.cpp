#include "global.h"

#include "kwqplatform.h"

QString applicationPath = QString::fromLatin1(DEFAULT_APPLICATION_PATH);
QString extruderCfgFileName = applicationFile(APP_CONFIG_DIR, QString::fromLatin1(EXTRUDER_CFG_NAME));
bool showDebugMsg = false;
bool showNetworkMsg = false;
SerialLog *logManager = nullptr;
GCodeFile *printFileObj = nullptr;

QString applicationFolder(const char *folder)
{
    return applicationPath + QLatin1Char('/') + QLatin1String(folder);
}

QString applicationFile(const char *folder, const QString &name)
{
    return applicationFolder(folder) + QLatin1Char('/') + name;
}

void setApplicationPath(const QString &hostPath)
{
    applicationPath = hostPath;
    extruderCfgFileName = applicationFile(APP_CONFIG_DIR, QString::fromLatin1(EXTRUDER_CFG_NAME));
}
