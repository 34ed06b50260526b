#ifndef KWQ_UITEST_H
#define KWQ_UITEST_H

// Small fixtures for the toolkit tests: a canvas to paint on and probe,
// solid test pictures loaded through the toolkit's loader, and a pinned
// font so text widths do not move with the machine's fonts.

#include "testroot.h"
#include "ui/uibuild.h"
#include "ui/uiimage.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

namespace uitest {

inline QSize canvasSize()
{
    return uiIsPortrait() ? QSize(1024, 600) : QSize(600, 1024);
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

// The screen's text font pinned to one installed file.
inline QFont pinnedFont(int pixelSize)
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

// Run a test body once per build.
template<typename F>
void forEachBuild(F body)
{
    for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
        setUiBuild(build);
        body(build);
    }
    setUiBuild(UiBuild::Default);
}

} // namespace uitest

#endif // KWQ_UITEST_H
