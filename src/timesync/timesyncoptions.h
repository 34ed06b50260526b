#ifndef TIMESYNCOPTIONS_H
#define TIMESYNCOPTIONS_H

// The time-sync program's command line: "-version" and seven value options,
// each its own argument before its value. Priority order for a free value:
// "-id", "-printer", "-lang", "-serial", "-ver", "-firmver", "-sleep". It
// has no flags: "-factory" is a plain value.

#include "auxframe.h"

#include <QString>
#include <QStringList>

constexpr AuxProgram TIMESYNC_PROGRAM = {"KWQTimeSync", "[KWQTimeSync]", "0.1.2.991"};

struct TimeSyncOptions {
    bool version = false;
    QString id;
    QString printer;
    QString lang;
    QString serial;
    QString ver;
    QString firmVer;
    int sleepSeconds = 0; // base 10; not a number gives 0
};

TimeSyncOptions parseTimeSyncOptions(const QStringList &args);

#endif // TIMESYNCOPTIONS_H
