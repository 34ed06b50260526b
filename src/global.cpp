/*
 * Defines the process-wide values and builds host paths under applicationPath. The path functions
 * read applicationPath at each call, while extruderCfgFileName and printStatCfgFileName are stored
 * results, so a change of directory has to go through setApplicationPath. Assigning
 * applicationPath alone would leave both names in the old directory.
 */
#include "global.h"

#include "kwqplatform.h"

#include <QFileInfo>

// Must stay above the file names built from it: globals of one source file are initialised in the
// order they are defined.
QString applicationPath = QString::fromLatin1(DEFAULT_APPLICATION_PATH);
QString extruderCfgFileName = applicationFile(APP_CONFIG_DIR, QString::fromLatin1(EXTRUDER_CFG_NAME));
bool showDebugMsg = false;
bool showNetworkMsg = false;
int udpServerPort = 30043;
int udpSendPort = 20043;
QString networkInterfacePreText;
QString networkInterfaceLastText;
SerialLog *logManager = nullptr;
GCodeFile *printFileObj = nullptr;
QString ethernetHardwareAddress;
QString wlanHardwareAddress;

LanguageType globalLanguage = LANG_ENGLISH;
QString fontName = QStringLiteral("Droid Sans Fallback Regular");
QString fontStyle = QStringLiteral("Regular");
bool isFactoryMode = false;
bool useMonitorTask = false;
QString OCOTPValue;
quint64 OCOTPValueInt = 0;
bool showCursor = false;
QString printStatCfgFileName = applicationFile(APP_CONFIG_DIR, QString::fromLatin1(PRINT_STAT_CFG_NAME));
int cameraDefaultServerPort = 30216;
int cameraDefaultResX = 320;
int cameraDefaultResY = 240;
int cameraDefaultFPS = 10;
QString cameraDefaultUserName = QStringLiteral("kelvo3d_camera");
QString cameraDefaultPassword = QStringLiteral("plumb7q");

QString applicationFolder(const char *folder)
{
    // Without this case APP_ROOT_DIR ("") would give a trailing slash here and a double one in
    // applicationFile.
    if (!folder || !*folder)
        return applicationPath;
    return applicationPath + QLatin1Char('/') + QLatin1String(folder);
}

QString applicationFile(const char *folder, const QString &name)
{
    return applicationFolder(folder) + QLatin1Char('/') + name;
}

QString printCacheDescriptionFile()
{
    const QString name = QLatin1String(PRINT_CACHE_DESCRIPTION_NAME);
    // The cache folder comes first, so its file wins when both exist.
    for (const char *folder : {APP_GCODE_CACHE_DIR, APP_ROOT_DIR}) {
        const QString file = applicationFile(folder, name);
        if (QFileInfo::exists(file))
            return file;
    }
    return QString();
}

void setApplicationPath(const QString &hostPath)
{
    // Assigned first because both names below are rebuilt from it; a factory mode replacement made
    // before this call is lost.
    applicationPath = hostPath;
    extruderCfgFileName = applicationFile(APP_CONFIG_DIR, QString::fromLatin1(EXTRUDER_CFG_NAME));
    printStatCfgFileName = applicationFile(APP_CONFIG_DIR, QString::fromLatin1(PRINT_STAT_CFG_NAME));
}
