#include "uiimage.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct LoaderRecord
{
    QMutex mutex;
    QHash<qint64, QString> names;
    QStringList missing;
};

LoaderRecord &record()
{
    static LoaderRecord r;
    return r;
}

} // namespace

QPixmap uiLoadPixmap(const QString &resourcePath)
{
    QPixmap pixmap(resourcePath);
    LoaderRecord &r = record();
    QMutexLocker lock(&r.mutex);
    if (pixmap.isNull()) {
        if (!r.missing.contains(resourcePath))
            r.missing.append(resourcePath);
    } else {
        r.names.insert(pixmap.cacheKey(), resourcePath);
    }
    return pixmap;
}

QString uiPixmapName(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QString();
    LoaderRecord &r = record();
    QMutexLocker lock(&r.mutex);
    return r.names.value(pixmap.cacheKey());
}

QStringList uiMissingImages()
{
    LoaderRecord &r = record();
    QMutexLocker lock(&r.mutex);
    return r.missing;
}

void uiClearMissingImages()
{
    LoaderRecord &r = record();
    QMutexLocker lock(&r.mutex);
    r.missing.clear();
}
