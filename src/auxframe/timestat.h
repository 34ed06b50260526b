#ifndef TIMESTAT_H
#define TIMESTAT_H

// The power-on time statistics file, shared by the monitor (which counts)
// and the updater (which reports and keeps the backup): one JSON object
// with "version" 1 and the three times in seconds as decimal strings,
// "total_poweron_time", "last_poweron_time" and "current_poweron_time".

#include <QString>
#include <QtGlobal>

struct TimeStatRecord {
    bool hasTotal = false;
    bool hasLast = false;
    bool hasCurrent = false;
    // A member that is no decimal string (a JSON number, say) reads as 0.
    qint64 total = 0;
    qint64 last = 0;
    qint64 current = 0;
};

// Read a statistics file (host path). False when it cannot be opened or
// holds no JSON object; `record` is then left alone.
bool readTimeStatFile(const QString &path, TimeStatRecord &record);

// Write a statistics file (host path) through the atomic writer, so a cut
// leaves the old file or the new one, never a piece. False when it failed.
bool writeTimeStatFile(const QString &path, qint64 total, qint64 last, qint64 current);

#endif // TIMESTAT_H
