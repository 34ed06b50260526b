/*
 * Fills a caller's counters from one JSON file through a table that pairs each key with the array
 * element it belongs to.
 */
#include "filamentcounters.h"

#include "config-io.h"

#include <QJsonObject>

void readFilamentCounters(const QString &fileName, double (&usedMM)[2], double (&printMM)[2], double (&usedMG)[2],
                          double (&printMG)[2])
{
    QJsonObject o;
    int errorCode = 0;
    if (configio::readJsonObject(fileName, o, errorCode) != configio::JsonRead::Ok)
        return;
    const struct
    {
        const char *key;
        double *target;
    } keys[] = {
        {"total_filament_used1_mm", &usedMM[0]}, {"total_filament_used2_mm", &usedMM[1]},
        {"total_print_used1_mm", &printMM[0]},   {"total_print_used2_mm", &printMM[1]},
        {"total_filament_used1_mg", &usedMG[0]}, {"total_filament_used2_mg", &usedMG[1]},
        {"total_print_used1_mg", &printMG[0]},   {"total_print_used2_mg", &printMG[1]},
    };
    for (const auto &k : keys) {
        const QString key = QLatin1String(k.key);
        // The contains test keeps the caller's value when a key is missing; a key that is present
        // but holds no number gives 0 instead.
        if (o.contains(key))
            *k.target = o.value(key).toDouble();
    }
}
