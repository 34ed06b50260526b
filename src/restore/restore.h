#ifndef KWQ_RESTORE_H
#define KWQ_RESTORE_H

// The restore program's start-up: options, the language and the
// orientation from the printer configuration, then the progress screen,
// which resets the printer and hands the screen back to the user
// interface.
//
//   KWQRestore [-showinfo] [-font FAMILY] [-style STYLE] [-lang CODE] [-version]

#include "progressframe/progressstartup.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kwqrestore {

// The provisioning merge without the installer's version guard.
bool TestDeveloperCfg(QString filename, QJsonObject &resultObj);

// The command line after the program name ("-showinfo" known here).
kwqprogress::StartOptions restoreOptions(const QStringList &args);
// Without "-lang": the printer configuration's "language" and
// "screen_portrait" (into isScreenPortrait) when the merge takes the file.
// Returns the language code.
QString applyPrinterConfig(const kwqprogress::StartOptions &options);

// The whole program; returns the exit code.
int restoreMain(int argc, char *argv[]);

} // namespace kwqrestore

#endif // KWQ_RESTORE_H
