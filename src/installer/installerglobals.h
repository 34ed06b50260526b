#ifndef KWQ_INSTALLERGLOBALS_H
#define KWQ_INSTALLERGLOBALS_H

// The installer's process-wide values. The installer runs as
// "/opt/KWQUI_installer", so its own directory is "/opt": it works on the
// device's application directory, not on its own.

// The shared process-wide values (the screen font fontName and fontStyle,
// globalLanguage, showDebugMsg) and the application directory's layout of
// src/global.h.
#include "global.h"

#include <QString>

namespace kwqinstaller {

class Config;

// The data payload the package loader left (host path). The programs are
// installed into applicationPath, which installerMain sets to the device's
// application directory.
QString targetDataPath();
// The installer's configuration store, made before main runs.
extern Config *globalCfg;
// The payload's version, in the order its head stores it.
extern int newMajor;
extern int newMinor;
extern int newBuild;
extern int newRevision;
// The installed user interface's version, in the order of its text.
extern int curMajor;
extern int curMinor;
extern int curBuild;
extern int curRevision;

// The installer's own version, "0.5.4.180".
QString installerVersion();

} // namespace kwqinstaller

#endif // KWQ_INSTALLERGLOBALS_H
