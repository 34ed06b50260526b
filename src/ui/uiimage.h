#ifndef KWQ_UIIMAGE_H
#define KWQ_UIIMAGE_H

// The one image loader and drawer of the screen. Every picture the toolkit
// (and the page layout) loads comes through uiLoadPixmap, which remembers
// the resource name of each loaded pixmap, so recordings and screenshots
// can name what was drawn, and lists the names that did not load, so a
// missing picture shows up in a test instead of as an empty spot on the
// screen. Every picture is drawn through uiDrawPixmap: under the default
// build's quarter turn it draws the picture's turned copy straight onto the
// panel, a plain copy in place of a rotation of every pixel at every paint,
// with the same pixels. A picture is turned once: when it is loaded in the
// default build, or at its first turned paint. GUI thread only, like every
// pixmap.

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// Load a picture by resource path (or file path). A name that does not
// load gives a null pixmap and is recorded as missing; an empty name loads
// nothing and is not recorded.
QPixmap uiLoadPixmap(const QString &resourcePath);
// The resource name a loaded pixmap (or its turned copy) came from (by
// cache key), or empty.
QString uiPixmapName(const QPixmap &pixmap);
// The names that did not load, in order of the first attempt, once each.
QStringList uiMissingImages();
void uiClearMissingImages();

// Draw a picture unscaled with its top-left corner at `at`, as
// QPainter::drawPixmap does; a null picture draws nothing.
void uiDrawPixmap(QPainter &painter, const QPoint &at, const QPixmap &pixmap);
inline void uiDrawPixmap(QPainter &painter, int x, int y, const QPixmap &pixmap)
{
    uiDrawPixmap(painter, QPoint(x, y), pixmap);
}
// Draw the `source` rectangle of a picture scaled into `target`.
void uiDrawPixmap(QPainter &painter, const QRect &target, const QPixmap &pixmap, const QRect &source);
// The number of turned copies held now, for tests and benchmarks;
// a copy goes when its picture is gone everywhere else.
int uiTurnedCopies();

#endif // KWQ_UIIMAGE_H
