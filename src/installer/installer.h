#ifndef KWQ_INSTALLER_H
#define KWQ_INSTALLER_H

// The installer's start-up: options, the payload's head, the installed
// version, the language, the configuration store, then the progress
// screen. It gives up quietly (exit 0, no window) when there is no
// readable payload or its head is not valid.
//
//   KWQUI_installer [-font FAMILY] [-style STYLE] [-lang CODE] [-version]

#include "progressframe/progressstartup.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kwqinstaller {

// The provisioning merge with its version guard: the file's keys are taken
// only when its "version" is above the target's.
bool TestDeveloperCfg(QString filename, QJsonObject &resultObj);

// The command line after the program name.
kwqprogress::StartOptions installerOptions(const QStringList &args);
// The language code: the command line's, else the printer
// configuration's "language" when the merge takes it, else "en".
QString installerLanguage(const kwqprogress::StartOptions &options);

// The whole program; returns the exit code.
int installerMain(int argc, char *argv[]);

} // namespace kwqinstaller

#endif // KWQ_INSTALLER_H
