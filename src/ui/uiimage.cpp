// The image loader with its name table and list of misses.

#include "ui/uiimage.h"

#include <QHash>

namespace {

struct ImageRegistry
{
    QHash<qint64, QString> names; // pixmap cache key -> resource name
    QStringList missing;
};

ImageRegistry &registry()
{
    static ImageRegistry r;
    return r;
}

} // namespace

QPixmap uiLoadPixmap(const QString &resourcePath)
{
    if (resourcePath.isEmpty())
        return QPixmap();
    QPixmap pixmap;
    ImageRegistry &r = registry();
    if (!pixmap.load(resourcePath) || pixmap.isNull()) {
        if (!r.missing.contains(resourcePath))
            r.missing.append(resourcePath);
        return QPixmap();
    }
    r.names.insert(pixmap.cacheKey(), resourcePath);
    return pixmap;
}

QString uiPixmapName(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QString();
    return registry().names.value(pixmap.cacheKey());
}

QStringList uiMissingImages()
{
    return registry().missing;
}

void uiClearMissingImages()
{
    registry().missing.clear();
}
