/*
 * Turns the three power-on times into a small JSON object and back. Reader and writer share the
 * key constants, so a renamed key changes both, and files already written would then lose that
 * member. The version is written but not checked on reading.
 */
#include "timestat.h"

#include "utility/utility.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

constexpr const char *KEY_VERSION = "version";
constexpr const char *KEY_TOTAL = "total_poweron_time";
constexpr const char *KEY_LAST = "last_poweron_time";
constexpr const char *KEY_CURRENT = "current_poweron_time";

// Read one member as a base-10 string; false when absent.
bool readSeconds(const QJsonObject &object, const char *key, qint64 &seconds)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd())
        return false;
    bool ok = false;
    // A member of another JSON type gives an empty string here and so 0, yet it still counts as
    // present.
    const qint64 value = it.value().toString().toLongLong(&ok, 10);
    seconds = ok ? value : 0;
    return true;
}

} // namespace

bool readTimeStatFile(const QString &path, TimeStatRecord &record)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    // Filled apart and copied at the end, so a member missing from the file reads as 0 instead of
    // keeping the caller's old value.
    TimeStatRecord read;
    read.hasTotal = readSeconds(object, KEY_TOTAL, read.total);
    read.hasLast = readSeconds(object, KEY_LAST, read.last);
    read.hasCurrent = readSeconds(object, KEY_CURRENT, read.current);
    record = read;
    return true;
}

bool writeTimeStatFile(const QString &path, qint64 total, qint64 last, qint64 current)
{
    QJsonObject object;
    object.insert(QLatin1String(KEY_VERSION), 1);
    // Written as text because a JSON number held as a double is exact only up to 2^53.
    object.insert(QLatin1String(KEY_TOTAL), QString::number(total));
    object.insert(QLatin1String(KEY_LAST), QString::number(last));
    object.insert(QLatin1String(KEY_CURRENT), QString::number(current));
    return Utility::SaveJsonFile(object, path);
}
