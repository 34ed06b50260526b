#ifndef UTILITY_H
#define UTILITY_H

// Static utilities shared by every program: file and directory helpers,
// identities, encodings and time texts, network and device queries.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Utility
{
public:
    // ---- File and directory utilities ----

    // ---- Identity, encoding and time utilities ----

    // ---- Network and device queries ----
};

#endif // UTILITY_H
