#ifndef KWQ_UITEST_H
#define KWQ_UITEST_H

// Small fixtures for the toolkit tests on top of the screen test kit: a
// canvas to paint on and probe, solid test pictures loaded through the
// toolkit's loader, the pinned screen font at a pixel size, and a loop over
// both builds with their resource sets.

#include "screenkit.h"
#include "testroot.h"
#include "ui/uibuild.h"
#include "ui/uiimage.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace uitest {

inline QSize canvasSize()
{
    return kwqscreen::canvasSize();
}

// An opaque image filled with a known background, painted with a painter
// that lives as long as the canvas. Probes read single pixels.
struct Canvas
{
    explicit Canvas(QSize size = canvasSize(), QColor background = QColor(0x10, 0x20, 0x30))
        : image(size, QImage::Format_RGB32)
    {
        image.fill(background);
        painter.begin(&image);
    }
    QColor at(int x, int y)
    {
        painter.end();
        const QColor c = image.pixelColor(x, y);
        painter.begin(&image);
        return c;
    }
    QImage image;
    QPainter painter;
};

// A solid picture of one colour written as a PNG under the test root and
// loaded through the toolkit's loader, so its name is remembered.
inline QString solidImage(const QString &name, QSize size, QColor color)
{
    const QString dir = kwqtest::path(QStringLiteral("/tmp/ui-images"));
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!QFile::exists(path)) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(color);
        img.save(path);
    }
    return path;
}

// The screen's text font (pinned by the kit) at a pixel size.
inline QFont pinnedFont(int pixelSize)
{
    QFont font = kwqscreen::screenFont(12);
    font.setPixelSize(pixelSize);
    return font;
}

// Make `build` the build under test, with its resource set.
inline void useBuild(UiBuild build)
{
    QVERIFY(kwqscreen::useBuild(build));
}

} // namespace uitest

#endif // KWQ_UITEST_H
