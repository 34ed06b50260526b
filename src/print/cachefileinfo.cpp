/*
 * Builds, stores and compares the keys that decide whether a cached G-code copy still matches its
 * source. The cache code fills one object from the source with parseFromName() and another from
 * the stored description with LoadFromFile(), then compares them with equalTo(). After a new copy
 * is in place, the source's object is written out by save().
 */
#include "cachefileinfo.h"

#include "utility/utility.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

CacheFileInfo::CacheFileInfo() : hasDataFile(false), version(0) {}

bool CacheFileInfo::parseFromName(QString name)
{
    const QFileInfo info(name);
    qint64 size = 0;
    QString timeKey;
    // A missing source still yields a description, with size 0 and an empty time key. Its name key
    // stays usable, which lets the cache code recognise the copy of a source that is gone.
    if (info.exists()) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            size = file.size();
        timeKey = Utility::ConvertValueToHexString(info.lastModified());
    }
    QString nameKey;
    nameKey.reserve(name.size() * 4);
    for (const QChar c : name)
        nameKey += Utility::ConvertValueToHexString(ushort(c.unicode()));
    fileNameHex = nameKey;
    fileSizeHex = Utility::ConvertValueToHexString(qint64(size));
    fileModifiedTimeHex = timeKey;
    version = 1;
    hasDataFile = QFileInfo::exists(Utility::getDataName(name));
    return true;
}

bool CacheFileInfo::LoadFromFile(QString name)
{
    QFile file(name);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    // Absent keys leave their fields as they were, and a value of the wrong type becomes 0, false
    // or an empty string. Valid JSON that is not an object changes nothing, yet still returns
    // true.
    const QJsonObject obj = doc.object();
    if (obj.contains(QLatin1String("version")))
        version = obj.value(QLatin1String("version")).toInt(0);
    if (obj.contains(QLatin1String("namekey")))
        fileNameHex = obj.value(QLatin1String("namekey")).toString();
    if (obj.contains(QLatin1String("sizekey")))
        fileSizeHex = obj.value(QLatin1String("sizekey")).toString();
    if (obj.contains(QLatin1String("timekey")))
        fileModifiedTimeHex = obj.value(QLatin1String("timekey")).toString();
    if (obj.contains(QLatin1String("withdata")))
        hasDataFile = obj.value(QLatin1String("withdata")).toBool(false);
    return true;
}

bool CacheFileInfo::save(QString name)
{
    QJsonObject obj;
    obj.insert(QStringLiteral("version"), version);
    obj.insert(QStringLiteral("namekey"), fileNameHex);
    obj.insert(QStringLiteral("sizekey"), fileSizeHex);
    obj.insert(QStringLiteral("timekey"), fileModifiedTimeHex);
    obj.insert(QStringLiteral("withdata"), hasDataFile);
    return Utility::SaveJsonFile(obj, name);
}

bool CacheFileInfo::equalTo(const CacheFileInfo &other) const
{
    // The version and the data file flag do not take part, so a difference in those alone does not
    // force a new copy.
    return fileNameHex == other.fileNameHex && fileSizeHex == other.fileSizeHex
           && fileModifiedTimeHex == other.fileModifiedTimeHex;
}
