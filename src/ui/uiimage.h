#ifndef UIIMAGE_H
#define UIIMAGE_H

// The one image loader of the screen. It remembers the resource name of
// every pixmap it loaded (so tests and the screenshot tool can name what
// was drawn) and lists the names that did not load.

#include <QPixmap>
#include <QString>
#include <QStringList>

// Load an image resource; a miss gives a null pixmap and is recorded.
QPixmap uiLoadPixmap(const QString &resourcePath);
// The resource name a loaded pixmap came from (by cacheKey), or empty.
QString uiPixmapName(const QPixmap &pixmap);
// Names that did not load, in order, once each.
QStringList uiMissingImages();
void uiClearMissingImages();

#endif // UIIMAGE_H
