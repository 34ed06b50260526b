/*
 * Hands the option names to readOptions and copies the values it returns, matched by position,
 * into the fields of an UpdaterOptions.
 */
#include "updater/updateroptions.h"

#include "auxframe.h"

UpdaterOptions parseUpdaterOptions(const QStringList &args)
{
    // The order is a contract with the reads below: "-lang" stands third, so its value is v.at(2).
    // Moving or inserting a name means renumbering them.
    static const QStringList valueOptions{
        QStringLiteral("-id"),       QStringLiteral("-printer"),  QStringLiteral("-lang"),
        QStringLiteral("-serial"),   QStringLiteral("-ver"),      QStringLiteral("-firmver"),
        QStringLiteral("-fusedmg1"), QStringLiteral("-fusedmg2"), QStringLiteral("-pusedmg1"),
        QStringLiteral("-pusedmg2"), QStringLiteral("-count"),    QStringLiteral("-sleep"),
    };
    const OptionValues read = readOptions(args, valueOptions, {QStringLiteral("-factory")});
    UpdaterOptions options;
    options.version = read.version;
    // "-factory" is the one flag asked for, so a non-empty list means it was given.
    options.factory = !read.flagsSeen.isEmpty();
    const QStringList &v = read.values;
    options.id = v.at(0);
    options.printer = v.at(1);
    options.lang = v.at(2);
    options.serial = v.at(3);
    options.ver = v.at(4);
    options.firmVer = v.at(5);
    options.totalUsed1 = v.at(6);
    options.totalUsed2 = v.at(7);
    options.totalPrintUsed1 = v.at(8);
    options.totalPrintUsed2 = v.at(9);
    options.count = optionNumber(v.at(10));
    options.sleepSeconds = optionNumber(v.at(11));
    return options;
}
