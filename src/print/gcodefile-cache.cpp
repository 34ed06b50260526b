// The G-code cache: a file on removable media is copied into the
// application directory before it is printed, so the print never reads the
// medium and can be resumed after the medium is gone.
//
// The cache must survive a power cut at any moment. The copies go to a
// temporary name, are flushed and then renamed into place, and the
// description that claims them is written last; before a cache is reused,
// the copy's size is checked against the size its description records.

#include "gcodefile.h"

#include "cachefileinfo.h"
#include "global.h"
#include "kwqplatform.h"
#include "utility/utility.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

const char *const CACHE_TEMP_SUFFIX = ".part";

const char *boolText(bool value)
{
    return value ? "true" : "false";
}

// Replace dst by tmp in one step (rename(2) replaces an existing target).
bool replaceFile(const QString &tmp, const QString &dst)
{
    return std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(dst).constData()) == 0;
}

// Copy src to dst through a temporary name; the copy is size-checked and
// synced by CopyFile before it takes dst's place.
bool copyIntoPlace(const QString &src, const QString &dst)
{
    const QString tmp = dst + QLatin1String(CACHE_TEMP_SUFFIX);
    QFile::remove(tmp);
    if (!Utility::CopyFile(src, tmp))
        return false;
    if (!replaceFile(tmp, dst)) {
        qDebug() << "[GCodeFile]" << "cache rename failed" << dst;
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// Write the description through a temporary name and flush it.
bool saveDescription(CacheFileInfo &info, const QString &cfgname)
{
    const QString tmp = cfgname + QLatin1String(CACHE_TEMP_SUFFIX);
    QFile::remove(tmp);
    if (!info.save(tmp) || !replaceFile(tmp, cfgname)) {
        QFile::remove(tmp);
        return false;
    }
    SetGlobalFileSync();
    return true;
}

// The cache copy is whole: its size equals the size key of its description.
bool cacheCopyComplete(const CacheFileInfo &info, const QString &cachename)
{
    bool ok = false;
    const qint64 expected = qint64(info.fileSizeHex.toULongLong(&ok, 16));
    const QFileInfo copy(cachename);
    return ok && copy.exists() && copy.size() == expected;
}

} // namespace

bool GCodeFile::PrepareCacheFile(QString name, QString &cachename, QString &dataname, QString &cfgname)
{
    qDebug() << "[GCodeFile]" << "prepare gcode cache";
    const QString folder = applicationFolder(APP_GCODE_CACHE_DIR);
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    const QString base = QDir(folder).exists() ? folder : applicationPath;
    cachename = base + QLatin1Char('/') + QLatin1String(PRINT_CACHE_GCODE_NAME);
    dataname = base + QLatin1Char('/') + QLatin1String(PRINT_CACHE_DATA_NAME);
    cfgname = base + QLatin1Char('/') + QLatin1String(PRINT_CACHE_DESCRIPTION_NAME);

    if (!name.startsWith(devicePath(QString::fromLatin1(MEDIA_ROOT)))) {
        qDebug() << "[GCodeFile]" << "use local file";
        return false;
    }

    CacheFileInfo source;
    source.parseFromName(name);
    bool sourceValid = false;
    {
        QFile file(name);
        sourceValid = file.exists() && file.open(QIODevice::ReadOnly) && file.size() >= 1;
    }
    qDebug() << "[GCodeFile]" << "prepare cache, filevalid" << boolText(sourceValid);

    CacheFileInfo cached;
    bool copy = true;
    if (cached.LoadFromFile(cfgname)) {
        if (cached.equalTo(source)) {
            copy = false;
        } else {
            qDebug() << "[GCodeFile]" << "cache file not same";
            // A source that is gone is stood in for by its cache.
            copy = sourceValid || cached.fileNameHex != source.fileNameHex;
        }
        if (!copy && !cacheCopyComplete(cached, cachename)) {
            qDebug() << "[GCodeFile]" << "cache copy incomplete, size" << QFileInfo(cachename).size()
                     << "size key" << cached.fileSizeHex;
            copy = true;
        }
    } else {
        qDebug() << "[GCodeFile]" << "cache file can not be loaded";
    }
    qDebug() << "[GCodeFile]" << "prepare to copy cache" << boolText(copy);

    if (!copy) {
        qDebug() << "[GCodeFile]" << "cache exist, use directly";
        return true;
    }

    // Drop the old description first: until the new one is written, no
    // description claims a copy that may be incomplete.
    QFile::remove(cfgname);
    const bool gcodeCopied = copyIntoPlace(name, cachename);
    const bool dataCopied = source.hasDataFile && copyIntoPlace(Utility::getDataName(name), dataname);
    if (!dataCopied)
        QFile::remove(dataname); // an older data file belongs to another print
    const bool described = gcodeCopied && saveDescription(source, cfgname);
    qDebug() << "[GCodeFile]" << "cache update result" << boolText(gcodeCopied) << boolText(dataCopied)
             << boolText(described);
    return gcodeCopied && described;
}
