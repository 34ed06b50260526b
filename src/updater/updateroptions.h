#ifndef UPDATEROPTIONS_H
#define UPDATEROPTIONS_H

// The updater's command line: "-version", the flag "-factory", and twelve
// value options, each given as its own argument before its value (the
// screen starts the updater with an argument list, so a value with blanks
// or quotes stays one value). Priority order for a free value: "-id",
// "-printer", "-lang", "-serial", "-ver", "-firmver", "-fusedmg1",
// "-fusedmg2", "-pusedmg1", "-pusedmg2", "-count", "-sleep".

#include "auxframe.h"

#include <QString>
#include <QStringList>

constexpr AuxProgram UPDATER_PROGRAM = {"KWQUpdater", "[KWQUpdater]", "0.6.2.991"};

struct UpdaterOptions {
    bool version = false;
    bool factory = false;
    QString id;
    QString printer;
    QString lang;
    QString serial;
    QString ver;
    QString firmVer;
    QString totalUsed1;      // "-fusedmg1", passed through as text
    QString totalUsed2;      // "-fusedmg2"
    QString totalPrintUsed1; // "-pusedmg1"
    QString totalPrintUsed2; // "-pusedmg2"
    int count = 0;           // base 10; not a number gives 0
    int sleepSeconds = 0;
};

UpdaterOptions parseUpdaterOptions(const QStringList &args);

#endif // UPDATEROPTIONS_H
