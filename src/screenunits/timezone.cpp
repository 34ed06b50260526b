// The time-zone table: reading zone.tab and the search by city name.

#include "timezone.h"

#include <QDebug>
#include <QFile>
#include <QStringList>

namespace {

// Fields of a data line: country code, coordinates, zone name (further
// fields, such as comments, are ignored).
constexpr int ZoneNameField = 2;
constexpr int MinFields = ZoneNameField + 1;

} // namespace

bool TimeZone::createZoneMap(const QString &directory)
{
    QFile file(directory + QStringLiteral("/zone.tab"));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "[TimeZone]" << "can not open zone.tab";
        return false;
    }
    // The table has a few hundred lines: read it whole and walk it byte by
    // byte, each byte a Latin-1 character. Only text ended by a line feed is
    // a line.
    const QByteArray content = file.readAll();
    file.close();

    int count = 0;
    int lineStart = 0;
    for (int lineEnd; (lineEnd = content.indexOf('\n', lineStart)) >= 0; lineStart = lineEnd + 1) {
        const QString line = QString::fromLatin1(content.constData() + lineStart, lineEnd - lineStart);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // simplified() folds every kind of white space into single blanks.
        const QStringList fields = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < MinFields)
            continue;
        ++count;
        const QString &zone = fields[ZoneNameField];
        const QStringList parts = zone.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.size() < 2) {
            // A zone outside any region: the rest of the file is not read.
            qDebug() << "[TimeZone]" << "wrong" << parts.size() << zone;
            break;
        }
        TimeZoneItem item;
        item.keyword = parts.last();
        item.keyword.replace(QLatin1Char('_'), QLatin1Char(' '));
        item.region = parts.first();
        item.rawStr = zone;
        items.push_back(item);
    }
    qDebug() << "[TimeZone]" << "total:" << count;
    return true;
}

void TimeZone::find(const QString &keyword, std::vector<TimeZoneItem> &result) const
{
    result.clear();
    for (const TimeZoneItem &item : items) {
        if (item.keyword.contains(keyword, Qt::CaseInsensitive))
            result.push_back(item);
    }
}

bool TimeZone::contains(const QString &zoneName) const
{
    for (const TimeZoneItem &item : items) {
        if (item.rawStr == zoneName)
            return true;
    }
    return false;
}
