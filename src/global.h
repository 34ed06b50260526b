#ifndef GLOBAL_H
#define GLOBAL_H

// Process-wide values that the shared libraries read. The program's entry
// sets them once before any configuration file is read.

#include <QString>

class SerialLog;
class GCodeFile;

// The application directory: the directory of the running program.
extern QString applicationPath;
// Full path of the filament counters file.
extern QString extruderCfgFileName;
// Verbose output ("-showinfo").
extern bool showDebugMsg;
// Verbose network output ("-shownetwork").
extern bool showNetworkMsg;
// The one serial log of the run.
extern SerialLog *logManager;
// The one print file object of the run.
extern GCodeFile *printFileObj;

#endif // GLOBAL_H
