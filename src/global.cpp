#include "global.h"

#include "kwqplatform.h"

QString applicationPath = QString::fromLatin1(DEFAULT_APPLICATION_PATH);
QString extruderCfgFileName = QString::fromLatin1(DEFAULT_APPLICATION_PATH) + QStringLiteral("/config/extruders.cfg");
bool showDebugMsg = false;
bool showNetworkMsg = false;
SerialLog *logManager = nullptr;
GCodeFile *printFileObj = nullptr;
