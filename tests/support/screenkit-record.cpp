// The recording paint device: a paint engine that keeps each text, image,
// fill and line drawn, in device coordinates, instead of pixels.

#include "screenkit.h"

#include "ui/uifonts.h"
#include "ui/uiimage.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>

namespace kwqscreen {

namespace {

constexpr int SCREEN_DPI = UI_SCREEN_DPI;

QColor brushColor(const QBrush &brush)
{
    if (const QGradient *g = brush.gradient()) {
        // A gradient has no single colour, so its first stop stands for it; the whole brush is
        // kept in the FillItem as well.
        const QGradientStops stops = g->stops();
        return stops.isEmpty() ? QColor() : stops.first().second;
    }
    return brush.color();
}

} // namespace

// Records every primitive. It claims every feature, so the painter hands
// over untransformed coordinates and the engine applies the transform
// itself; nothing is turned into paths behind its back.
class RecordingEngine : public QPaintEngine
{
public:
    // The device owns the engine and the engine points back at it, so the pointer stays valid for
    // the engine's life.
    explicit RecordingEngine(RecordingDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing is cached here: pen, brush, transform and clip are asked of the painter at each draw
    // call.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRectF *rects, int count) override
    {
        // mapRect() gives the upright box around the transformed rectangle. That is exact for
        // shifts, scales and quarter turns, and larger than the shape at other angles.
        for (int i = 0; i < count; ++i)
            addFill(FillItem::Rect, transform().mapRect(rects[i]));
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            addFill(FillItem::Rect, transform().mapRect(QRectF(rects[i])));
    }
    void drawEllipse(const QRectF &r) override
    {
        addFill(FillItem::Ellipse, transform().mapRect(r));
    }
    void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }
    void drawPath(const QPainterPath &path) override
    {
        // The path is transformed before its box is taken, which gives a tighter box than
        // transforming the box would. The outline itself is not kept.
        addFill(FillItem::Path, transform().map(path).boundingRect());
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << transform().map(points[i]);
        // A polyline is open and has no inside, so it becomes separate lines: four points give
        // three. The other modes become one fill with the polygon's bounding box.
        if (mode == PolylineMode) {
            for (int i = 0; i + 1 < polygon.size(); ++i)
                addLine(QLineF(polygon[i], polygon[i + 1]));
            return;
        }
        addFill(FillItem::Polygon, polygon.boundingRect());
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QVector<QPointF> p;
        for (int i = 0; i < count; ++i)
            p << QPointF(points[i]);
        // The points go on untransformed, as the overload called here applies the transform; doing
        // it in both places would apply it twice.
        drawPolygon(p.constData(), count, mode);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            addLine(transform().map(lines[i]));
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            addLine(transform().map(QLineF(lines[i])));
    }
    void drawPoints(const QPointF *points, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QPointF p = transform().map(points[i]);
            // A point is kept as a line of zero length, so it shows up among the lines.
            addLine(QLineF(p, p));
        }
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &) override
    {
        // The size recorded is that of the whole pixmap, even when a part of it is drawn, so
        // target and size together show whether a full picture was scaled.
        addImage(uiPixmapName(pm), transform().mapRect(r), pm.size());
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &) override
    {
        // A tiled area is one item, however many tiles fill it.
        addImage(uiPixmapName(pm), transform().mapRect(r), pm.size());
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        // A plain QImage is recorded without a name, so it is found by its place in the list and
        // not by findImage().
        addImage(QString(), transform().mapRect(r), image.size());
    }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        const QFont font = textItem.font();
        // Measured against the device, so that point sizes are converted at the screen's
        // resolution.
        const QFontMetricsF metrics(font, m_device);
        const QString text = textItem.text();
        const qreal advance = metrics.horizontalAdvance(text);
        const QColor pen = painter()->pen().color();
        // The point p lies on the baseline, so the box starts one ascent above it: with p.y() 50,
        // ascent 20 and descent 5 it runs from 30 to 55. The ink box below encloses just the
        // glyphs' marks.
        const QRectF local(p.x(), p.y() - metrics.ascent(), advance, metrics.ascent() + metrics.descent());
        const QRectF ink = transform().mapRect(metrics.tightBoundingRect(text).translated(p));
        // The painter hands a line over in pieces, one per font that draws
        // it (the screen family's own spaces, its Latin companion's
        // letters); a piece that continues the last one joins it.
        if (!m_device->m_order.isEmpty() && m_device->m_order.last().kind == PaintItem::Text
            && m_lastTransform == transform() && qAbs(m_lastEnd.y() - p.y()) < 0.01
            && qAbs(m_lastEnd.x() - p.x()) < 0.5) {
            // With the last piece ending at x 130, one that starts at 130.2 on the same baseline
            // continues it. It joins when font and pen are equal too; otherwise it becomes an item
            // of its own below.
            TextItem &last = m_device->m_texts.last();
            if (last.font == font && last.pen == pen) {
                last.text += text;
                last.rect |= transform().mapRect(local);
                last.ink |= ink;
                // The end moves on with each joined piece, so a third piece is measured against
                // the second.
                m_lastEnd = QPointF(p.x() + advance, p.y());
                return;
            }
        }
        TextItem item;
        item.text = text;
        item.font = font;
        item.family = font.family();
        item.pointSize = font.pointSizeF();
        // A font set in points reports a pixel size of -1, so it is converted: 12 points at 96 dpi
        // are 16 pixels.
        item.pixelSize = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * SCREEN_DPI / 72.0);
        item.baseline = transform().map(p);
        item.rect = transform().mapRect(local);
        item.ink = ink;
        if (painter()->hasClipping()) {
            item.clipped = true;
            // The painter gives the clip in its own coordinates; it is mapped so that it can be
            // compared with rect and ink.
            item.clip = transform().mapRect(painter()->clipBoundingRect());
        }
        item.pen = pen;
        // The list's size before the append is the index of the new item, so this line must come
        // before the next one. The fill, line and image helpers rely on the same order.
        m_device->m_order.append({PaintItem::Text, int(m_device->m_texts.size())});
        m_device->m_texts.append(item);
        m_lastEnd = QPointF(p.x() + advance, p.y());
        // m_lastEnd is in the painter's coordinates and means something under this transform
        // alone, so the two are stored together.
        m_lastTransform = transform();
    }

private:
    QTransform transform() const { return painter()->combinedTransform(); }

    void addFill(FillItem::Shape shape, const QRectF &rect)
    {
        FillItem item;
        item.shape = shape;
        item.rect = rect;
        item.brush = painter()->brush();
        item.color = brushColor(item.brush);
        // The pen is stored with the fill, as Qt draws a shape's outline in the same call; rect
        // does not include the outline's width.
        item.pen = painter()->pen();
        m_device->m_order.append({PaintItem::Fill, int(m_device->m_fills.size())});
        m_device->m_fills.append(item);
    }
    void addLine(const QLineF &line)
    {
        m_device->m_order.append({PaintItem::Line, int(m_device->m_lines.size())});
        m_device->m_lines.append({line, painter()->pen()});
    }
    void addImage(const QString &name, const QRectF &target, const QSize &size)
    {
        m_device->m_order.append({PaintItem::Image, int(m_device->m_images.size())});
        m_device->m_images.append({name, target, size});
    }

    RecordingDevice *m_device;
    // End of the last text piece, in the painter's coordinates.
    QPointF m_lastEnd;
    QTransform m_lastTransform;
};

RecordingDevice::RecordingDevice(const QSize &size)
    : m_size(size)
    , m_engine(new RecordingEngine(this))
{
}

// Defined after RecordingEngine, because deleting the engine needs its complete type.
RecordingDevice::~RecordingDevice() = default;

QPaintEngine *RecordingDevice::paintEngine() const
{
    return m_engine.get();
}

int RecordingDevice::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // The millimetres follow from the pixels and the resolution, so size and dpi agree: 1024
        // pixels at 96 dpi give 271.
        return qRound(m_size.width() * 25.4 / SCREEN_DPI);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / SCREEN_DPI);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    // Logical and physical resolution are the same, so fonts are not scaled between the two.
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return SCREEN_DPI;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects this ratio as a scaled integer; the bare scale factor stands for a ratio of
        // 1.
        return int(devicePixelRatioFScale());
    }
    return 0;
}

QStringList RecordingDevice::textStrings() const
{
    QStringList out;
    for (const TextItem &t : m_texts)
        out << t.text;
    return out;
}

QStringList RecordingDevice::imageNames() const
{
    QStringList out;
    for (const ImageItem &i : m_images)
        out << i.name;
    return out;
}

// The whole string must match, and the first match in drawing order wins. The pointer leads into
// the device's own list, so it should not be kept across further drawing or clear().
const TextItem *RecordingDevice::findText(const QString &text) const
{
    for (const TextItem &t : m_texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

const ImageItem *RecordingDevice::findImage(const QString &name) const
{
    for (const ImageItem &i : m_images)
        if (i.name == name)
            return &i;
    return nullptr;
}

QRectF RecordingDevice::bounds() const
{
    QRectF all;
    for (const TextItem &t : m_texts)
        all |= t.rect;
    for (const ImageItem &i : m_images)
        all |= i.target;
    for (const FillItem &f : m_fills)
        all |= f.rect;
    for (const LineItem &l : m_lines) {
        // A pen of width 0 still draws one pixel, hence the minimum of 1. The widening also gives
        // flat lines and single points an area. A line from (0, 10) to (20, 10) with width 4
        // covers -2 to 22 across and 8 to 12 down.
        const qreal w = qMax<qreal>(1, l.pen.widthF());
        all |= QRectF(l.line.p1(), l.line.p2()).normalized().adjusted(-w / 2, -w / 2, w / 2, w / 2);
    }
    return all;
}

void RecordingDevice::clear()
{
    m_texts.clear();
    m_images.clear();
    m_fills.clear();
    m_lines.clear();
    // The order list holds indices into the other four, so all are emptied together. An empty
    // order also keeps the next text from joining a piece that is gone.
    m_order.clear();
}

void record(RecordingDevice &device, const DrawFunction &draw)
{
    // The painter closes when the function returns. New items are added to those the device
    // already holds, so a device used again needs clear() first.
    QPainter painter(&device);
    draw(painter);
}

} // namespace kwqscreen
