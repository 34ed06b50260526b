// The image loader with its name table and list of misses, and the drawer
// with the turned copies.

#include "ui/uiimage.h"

#include "ui/uibuild.h"
#include "ui/uidraw.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTransform>

namespace {

// A picture and its copy turned as the default build's canvas is turned
// (canvas x runs up the panel, canvas y to the right).
struct TurnedCopy
{
    QPixmap source; // shares the picture's pixels: alone, the picture is gone
    QPixmap turned;
};

struct ImageRegistry
{
    QHash<qint64, QString> names; // pixmap cache key -> resource name
    QStringList missing;
    QHash<qint64, TurnedCopy> turned; // picture's cache key -> its turned copy
    int insertsSinceSweep = 0;
};

// New turned copies between two sweeps of those whose picture is gone.
constexpr int SWEEP_EVERY = 64;

ImageRegistry &registry()
{
    static ImageRegistry r;
    return r;
}

// The default build's turn, without its move.
const QTransform &quarterTurn()
{
    static const QTransform t = QTransform().rotate(-90);
    return t;
}

// The turned copy of a picture, made once.
const QPixmap &turnedCopy(const QPixmap &pixmap)
{
    ImageRegistry &r = registry();
    auto it = r.turned.find(pixmap.cacheKey());
    if (it != r.turned.end())
        return it->turned;
    if (++r.insertsSinceSweep >= SWEEP_EVERY) {
        r.insertsSinceSweep = 0;
        for (auto i = r.turned.begin(); i != r.turned.end();) {
            if (i->source.isDetached()) {
                r.names.remove(i->turned.cacheKey());
                i = r.turned.erase(i);
            } else {
                ++i;
            }
        }
    }
    // A quarter turn moves every pixel whole: the copy has the same pixels.
    const QPixmap turned = QPixmap::fromImage(pixmap.toImage().transformed(quarterTurn()));
    const QString name = r.names.value(pixmap.cacheKey());
    if (!name.isEmpty())
        r.names.insert(turned.cacheKey(), name);
    return r.turned.insert(pixmap.cacheKey(), {pixmap, turned})->turned;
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
    if (uiBuild() == UiBuild::Default)
        turnedCopy(pixmap);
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

void uiDrawPixmap(QPainter &painter, const QPoint &at, const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return;
    // The default build's turn to whole pixels: the turned copy, unturned.
    if (uidraw::isQuarterTurn(painter)) {
        const QPixmap &turned = turnedCopy(pixmap);
        const QTransform world = painter.worldTransform();
        const QRect target = world.mapRect(QRect(at, pixmap.size()));
        painter.setWorldTransform(QTransform());
        painter.drawPixmap(target.topLeft(), turned);
        painter.setWorldTransform(world);
        return;
    }
    painter.drawPixmap(at, pixmap);
}

void uiDrawPixmap(QPainter &painter, const QRect &target, const QPixmap &pixmap, const QRect &source)
{
    if (pixmap.isNull())
        return;
    if (uidraw::isQuarterTurn(painter) && target.isValid() && source.isValid()) {
        const QPixmap &turned = turnedCopy(pixmap);
        // Where the source lies in the turned copy.
        const QTransform toTurned = QImage::trueMatrix(quarterTurn(), pixmap.width(), pixmap.height());
        const QTransform world = painter.worldTransform();
        const QRect panelTarget = world.mapRect(target);
        const QRect turnedSource = toTurned.mapRect(source);
        painter.setWorldTransform(QTransform());
        painter.drawPixmap(panelTarget, turned, turnedSource);
        painter.setWorldTransform(world);
        return;
    }
    painter.drawPixmap(target, pixmap, source);
}

int uiTurnedCopies()
{
    return registry().turned.size();
}
