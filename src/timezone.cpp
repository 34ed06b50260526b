/*
 * Reports that no zone map was made and empties find results.
 */
#include "timezone.h"

bool TimeZone::createZoneMap(const QString &)
{
    return false;
}

void TimeZone::find(const QString &, std::vector<TimeZoneItem> &result) const
{
    result.clear();
}
