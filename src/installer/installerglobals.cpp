/*
 * Holds the installer's process-wide values; installerMain fills the cur numbers from the
 * installed version.
 */
#include "installerglobals.h"

#include "config.h"
#include "kwqplatform.h"

namespace kwqinstaller {

// Built before main, so the constructor must not depend on applicationPath.
Config *globalCfg = new Config();
int newMajor = 0;
int newMinor = 0;
int newBuild = 0;
int newRevision = 0;
int curMajor = 0;
int curMinor = 0;
int curBuild = 0;
int curRevision = 0;

QString targetDataPath()
{
    return devicePath(QString::fromLatin1(INSTALLER_DATA_FILE));
}

QString installerVersion()
{
    return QStringLiteral("%1.%2.%3.%4").arg(0).arg(5).arg(4).arg(180);
}

} // namespace kwqinstaller
