#ifndef UTILITY_FILAMENTCOUNTERS_H
#define UTILITY_FILAMENTCOUNTERS_H

// The filament counters the printer link adds to (extruderCfgFileName):
// per nozzle, the millimetres and milligrams fed in all and in prints.

#include <QString>

// Read the counters of `fileName` (a host path) into the four pairs. A
// missing file, a file that does not parse or a missing key leaves the
// values as they are.
void readFilamentCounters(const QString &fileName, double (&usedMM)[2], double (&printMM)[2], double (&usedMG)[2],
                          double (&printMG)[2]);

#endif // UTILITY_FILAMENTCOUNTERS_H
