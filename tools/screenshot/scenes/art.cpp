// Sheets of every image in the build's resource set, one per folder, each
// image at its size with its name under it (small ones also enlarged), so
// the artwork can be looked at as a whole.

#include "scenes.h"
#include "screenkit.h"

#include "ui/uiimage.h"

#include <QDirIterator>
#include <QMap>
#include <QPainter>

namespace {

constexpr int GAP = 14;
constexpr int LABEL_HEIGHT = 18;
// Images no larger than this are also drawn enlarged.
constexpr int SMALL_SIDE = 40;
constexpr int ZOOM = 4;
const QColor LABEL_COLOR(200, 200, 200);
// The Wi-Fi rows' colour, under transparent icons.
const QColor SHEET_COLOR(46, 49, 52);

struct Tile
{
    QString name;
    QRect place;
};

QFont labelFont()
{
    return kwqscreen::screenFont(8);
}

QSize tileSize(const QString &name, const QSize &image)
{
    const bool small = qMax(image.width(), image.height()) <= SMALL_SIDE;
    const int labelWidth = QFontMetrics(labelFont()).horizontalAdvance(name.mid(2));
    const int w = qMax(labelWidth, image.width() + (small ? GAP + ZOOM * image.width() : 0));
    const int h = small ? ZOOM * image.height() : image.height();
    return QSize(w, h + LABEL_HEIGHT);
}

// Lay the images out in rows across `width`; returns the sheet's height.
int layOut(const QStringList &names, int width, QList<Tile> *tiles)
{
    int x = GAP, y = GAP, rowHeight = 0;
    for (const QString &name : names) {
        const QSize size = tileSize(name, QPixmap(name).size());
        if (x > GAP && x + size.width() > width - GAP) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        tiles->append({name, QRect(QPoint(x, y), size)});
        x += size.width() + GAP;
        rowHeight = qMax(rowHeight, size.height());
    }
    return y + rowHeight + GAP;
}

void drawSheet(QPainter &p, const QList<Tile> &tiles)
{
    p.setFont(labelFont());
    for (const Tile &t : tiles) {
        const QPixmap image = uiLoadPixmap(t.name);
        p.drawPixmap(t.place.topLeft(), image);
        if (qMax(image.width(), image.height()) <= SMALL_SIDE)
            p.drawPixmap(QRect(t.place.left() + image.width() + GAP, t.place.top(),
                               ZOOM * image.width(), ZOOM * image.height()),
                         image);
        p.setPen(LABEL_COLOR);
        p.drawText(QRect(t.place.left(), t.place.bottom() - LABEL_HEIGHT + 1, 1000, LABEL_HEIGHT),
                   Qt::AlignLeft | Qt::AlignBottom, t.name.mid(2));
    }
}

} // namespace

KWQ_SCENE_FILE(art)
{
    // Image folders of the set, each with its images in name order.
    QMap<QString, QStringList> folders;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        if (name.startsWith(QLatin1String(":/translation/")) || name.startsWith(QLatin1String(":/qt-project.org"))
            || QPixmap(name).isNull())
            continue;
        folders[name.section(QLatin1Char('/'), 1, -2)].append(name);
    }
    for (auto f = folders.begin(); f != folders.end(); ++f) {
        QStringList names = f.value();
        names.sort();
        auto tiles = std::make_shared<QList<Tile>>();
        const int height = layOut(names, context.canvas.width(), tiles.get());
        kwqshot::Scene &scene = scenes.add(QString(f.key()).replace(QLatin1Char('/'), QLatin1Char('-')),
                                           [tiles](QPainter &p, const kwqshot::SceneContext &) {
                                               drawSheet(p, *tiles);
                                           });
        scene.size = QSize(context.canvas.width(), height);
        scene.crop = false;
        scene.background = SHEET_COLOR;
    }
}
