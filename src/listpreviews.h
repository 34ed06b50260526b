#ifndef KWQ_LISTPREVIEWS_H
#define KWQ_LISTPREVIEWS_H

// The pictures of the Print tab's lists made from print data files: each
// file's snapshot PNG decoded and scaled into the size the list shows,
// keeping its shape and without smoothing. A page's files are read and
// decoded side by side on worker threads (images only, no pixmaps), so a
// page of new previews costs about one decode per processor core; the
// caller turns the small images into pixmaps on the GUI thread.

#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>

namespace listpreviews {

// One picture per print data file (host paths), in order: a null image
// when the file does not load or its snapshot does not decode as PNG.
QList<QImage> decode(const QStringList &dataFiles, const QSize &shown);

// The same for one file, on the calling thread.
QImage decodeOne(const QString &dataFile, const QSize &shown);

} // namespace listpreviews

#endif // KWQ_LISTPREVIEWS_H
