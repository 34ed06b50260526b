#ifndef TIMEZONE_H
#define TIMEZONE_H

// The screen's table of selectable time zones. It is read once, at start-up,
// from the "zone.tab" file of a time-zone data directory, and searched by
// city name while the user types on the time-zone page.

#include <QString>

#include <vector>

// One selectable zone.
struct TimeZoneItem
{
    QString keyword; // last "/" part of the zone name, "_" as blanks ("New York")
    QString region;  // first "/" part ("America")
    QString rawStr;  // the zone name as the file has it ("America/New_York")
};

class TimeZone
{
public:
    // Append one item per usable line of directory (a host path) +
    // "/zone.tab", in file order, to the items already held. False only when the file cannot be
    // opened. A zone name without "/" ends the reading at that line; text
    // after the file's last line feed is not a line.
    bool createZoneMap(const QString &directory);

    // Replace result with a copy of every item whose keyword contains
    // keyword, ignoring case, in table order (an empty keyword matches all).
    void find(const QString &keyword, std::vector<TimeZoneItem> &result) const;
    // True when a line of the table names exactly this zone ("Europe/Paris").
    bool contains(const QString &zoneName) const;

private:
    friend struct TimeZoneInspector; // test access to the table

    std::vector<TimeZoneItem> items; // in file order; empty after construction
};

#endif // TIMEZONE_H
