/*
 * Maps the program's arguments to a TimeSyncOptions through the shared option reader, turning the
 * sleep value into a number.
 */
#include "timesync/timesyncoptions.h"

TimeSyncOptions parseTimeSyncOptions(const QStringList &args)
{
    // The positions here are the indexes read from v below, so a name moved or added needs the
    // matching change there.
    static const QStringList valueOptions{
        QStringLiteral("-id"),  QStringLiteral("-printer"), QStringLiteral("-lang"),  QStringLiteral("-serial"),
        QStringLiteral("-ver"), QStringLiteral("-firmver"), QStringLiteral("-sleep"),
    };
    const OptionValues read = readOptions(args, valueOptions, QStringList());
    TimeSyncOptions options;
    options.version = read.version;
    const QStringList &v = read.values;
    options.id = v.at(0);
    options.printer = v.at(1);
    options.lang = v.at(2);
    options.serial = v.at(3);
    options.ver = v.at(4);
    options.firmVer = v.at(5);
    options.sleepSeconds = optionNumber(v.at(6));
    return options;
}
