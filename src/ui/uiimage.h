#ifndef KWQ_UIIMAGE_H
#define KWQ_UIIMAGE_H

// The one image loader of the screen. Every picture the toolkit (and the
// page layout) loads comes through uiLoadPixmap, which remembers the
// resource name of each loaded pixmap, so recordings and screenshots can
// name what was drawn, and lists the names that did not load, so a missing
// picture shows up in a test instead of as an empty spot on the screen.
// GUI thread only, like every pixmap.

#include <QPixmap>
#include <QString>
#include <QStringList>

// Load a picture by resource path (or file path). A name that does not
// load gives a null pixmap and is recorded as missing; an empty name loads
// nothing and is not recorded.
QPixmap uiLoadPixmap(const QString &resourcePath);
// The resource name a loaded pixmap came from (by cache key), or empty.
QString uiPixmapName(const QPixmap &pixmap);
// The names that did not load, in order of the first attempt, once each.
QStringList uiMissingImages();
void uiClearMissingImages();

#endif // KWQ_UIIMAGE_H
