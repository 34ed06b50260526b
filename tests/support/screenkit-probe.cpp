// Raster renders and pixel probes of the screen test kit.

#include "screenkit.h"

#include "ui/uifonts.h"

#include <QPainter>

#include <cmath>

namespace kwqscreen {

namespace {

// The screen's resolution in dots per metre.
constexpr int SCREEN_DOTS_PER_METRE = int(UI_SCREEN_DPI / 0.0254 + 0.5);

} // namespace

QImage render(const DrawFunction &draw, const QSize &size, const QColor &background)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The resolution decides how many pixels a font size in points takes, so it is set before a
    // painter opens on the image. At 96 dpi the value would be 3780 dots per metre.
    image.setDotsPerMeterX(SCREEN_DOTS_PER_METRE);
    image.setDotsPerMeterY(SCREEN_DOTS_PER_METRE);
    image.fill(background);
    {
        // The inner block ends the painter before the image is returned, as an image should not be
        // handed on while it is being painted.
        QPainter painter(&image);
        draw(painter);
    }
    return image;
}

// Computes the colour that a translucent layer leaves on an opaque background, so that a test can
// state the expected pixel. Black with alpha 128 over white gives 127 in each channel. The
// background's own alpha is ignored and the result is opaque.
QColor blend(const QColor &layer, const QColor &background)
{
    const double a = layer.alphaF();
    auto mix = [a](int top, int bottom) { return int(std::lround(top * a + bottom * (1.0 - a))); };
    return QColor(mix(layer.red(), background.red()), mix(layer.green(), background.green()),
                  mix(layer.blue(), background.blue()));
}

QString Probe::describe() const
{
    if (!inside)
        return QStringLiteral("outside the image");
    return QStringLiteral("%1%2").arg(color.name(), solid ? QString() : QStringLiteral(" (not a solid area)"));
}

Probe probe(const QImage &image, const QPoint &point, int radius)
{
    Probe p;
    // A point off the image returns the default Probe, without reading a pixel.
    if (!image.rect().contains(point))
        return p;
    p.inside = true;
    p.color = QColor::fromRgba(image.pixel(point));
    p.solid = true;
    // Radius 1 compares a 3 x 3 square, radius 0 the point alone. The square is cut at the image's
    // edge, so in a corner radius 1 compares four pixels.
    const QRect area = QRect(point.x() - radius, point.y() - radius, 2 * radius + 1, 2 * radius + 1)
                           .intersected(image.rect());
    for (int y = area.top(); y <= area.bottom() && p.solid; ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != image.pixel(point)) {
                p.solid = false;
                // Leaves the inner loop; the outer one ends through its test of p.solid.
                // Neighbours must equal the centre exactly, whatever tolerance probeIs() is given.
                break;
            }
    return p;
}

bool probeIs(const QImage &image, const QPoint &point, const QColor &expected, QString *why,
             int tolerance, int radius)
{
    const Probe p = probe(image, point, radius);
    // The tolerance is inclusive and applies to each channel by itself; alpha is not compared.
    const bool close = p.inside && std::abs(p.color.red() - expected.red()) <= tolerance
                       && std::abs(p.color.green() - expected.green()) <= tolerance
                       && std::abs(p.color.blue() - expected.blue()) <= tolerance;
    if (p.solid && close)
        return true;
    // The reason is written on failure alone, and why may be null.
    if (why)
        *why = QStringLiteral("pixel (%1, %2) is %3, expected %4")
                   .arg(point.x())
                   .arg(point.y())
                   .arg(p.describe(), expected.name());
    return false;
}

int countPixelsNot(const QImage &image, const QColor &background, const QRect &rect)
{
    // A null rect means the whole image. One that lies wholly outside gives an empty area and the
    // count 0.
    const QRect area = rect.isNull() ? image.rect() : rect.intersected(image.rect());
    // The comparison is exact and includes alpha, so the softened edge pixels of text count as
    // ink.
    const QRgb bg = background.rgba();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != bg)
                ++n;
    return n;
}

QList<InkSpan> inkSpans(const QImage &image, const QList<double> &columns, const QColor &background)
{
    QList<InkSpan> spans;
    for (int i = 0; i < columns.size(); ++i) {
        // Cells meet halfway between neighbouring columns, which must be in ascending order.
        // Columns 10, 30 and 60 in an image 100 wide give 0 to 19, 20 to 44 and 45 to 99.
        const int lo = i == 0 ? 0 : int((columns[i - 1] + columns[i]) / 2);
        const int hi = i + 1 == columns.size() ? image.width() : int((columns[i] + columns[i + 1]) / 2);
        InkSpan span;
        for (int x = lo; x < hi; ++x)
            if (countPixelsNot(image, background, QRect(x, 0, 1, image.height())) > 0) {
                // The first inked pixel column is kept and the last one moves on; a cell without
                // ink keeps InkSpan's defaults.
                if (span.first < 0)
                    span.first = x;
                span.last = x;
            }
        spans << span;
    }
    return spans;
}

} // namespace kwqscreen
