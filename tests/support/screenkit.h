#ifndef KWQ_SCREENKIT_H
#define KWQ_SCREENKIT_H

// The screen test kit: what toolkit, layout and screen tests (and the
// screenshot tool) share to draw components and look at the result.
//
//   fonts       the screen's fonts pinned to the installed font files
//   builds      the build under test, its canvas and its resource set
//   catalogues  a build's translations, or a fixture catalogue
//   recording   a paint device that records what was drawn, by name
//   probes      raster renders and pixel probes in solid areas
//   touch       presses and releases sent to a widget at panel points
//   clock       a fake clock behind platformNow
//
// Every helper works on the GUI thread of a QGuiApplication (or
// QApplication) running on the offscreen platform.

#include "testroot.h"
#include "ui/uibuild.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>

class QPainter;
class QWidget;

Q_DECLARE_METATYPE(UiBuild)

namespace kwqscreen {

// ---------------------------------------------------------------- fonts

// Load the installed font files themselves (screen family, its Latin
// companion, their bold faces, the icon font) and install the screen's font
// substitution, so that metrics do not move when other fonts get installed.
// Returns false (after printing why) when a file is missing.
bool pinFonts();
// A screen font as the screen object builds it: the screen family, a point
// size, style "Regular".
QFont screenFont(int pointSize);
// The icon font (Material Icons) at a pixel size.
QFont iconFont(int pixelSize);

// --------------------------------------------------------------- builds

// Both builds, for data-driven tests.
const QList<UiBuild> &allBuilds();
// "portrait" or "default".
QString buildName(UiBuild build);
// The canvas of a build: 1024 x 600 (Portrait) or 600 x 1024 (Default).
QSize canvasSize(UiBuild build);
inline QSize canvasSize() { return canvasSize(uiBuild()); }

// Make `build` the build under test: set the build value, register that
// build's resource set in place of the other's, drop cached pixmaps and the
// loader's list of misses. Returns false (after printing why) when the set
// cannot be registered.
bool useBuild(UiBuild build);
// Path of a build's binary resource set in the build tree.
QString resourceSetPath(UiBuild build);

// Pin fonts and use the default build; what every screen test main does.
bool setUp();
// Make widgets paint their fonts at the screen's logical resolution
// (UI_SCREEN_DPI, as the programs fix it), as images and the recorder do.
// Call before the application object is made.
void useScreenDpi();

// ----------------------------------------------------------- catalogues

// Install the translation catalogue ":/translation/text_<lang>" of the
// registered set ("cn", "fr", "ru", "jp", "es"); "en" removes it (English is
// the source language). Returns false when the catalogue does not load.
bool useLanguage(const QString &lang);
// The languages with a catalogue, in resource order.
const QStringList &catalogueLanguages();

// A catalogue made in the test: translates the given source texts in the
// screen's context ("PaintWidget") while it lives.
class FixtureCatalogue : public QTranslator
{
public:
    explicit FixtureCatalogue(const QList<QPair<QString, QString>> &texts);
    ~FixtureCatalogue() override;
    bool isEmpty() const override;
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;

private:
    QHash<QString, QString> m_texts;
};

// ------------------------------------------------------------ recording

// One thing drawn on a RecordingDevice. Places are device coordinates (the
// painter's transform applied).
struct TextItem
{
    QString text;
    QPointF baseline;  // start of the baseline
    QRectF rect;       // advance width by ascent + descent, from the baseline
    QRectF ink;        // the glyphs' ink (their tight bounding rectangle)
    // The clip the text was drawn under, when there was one: a text drawn
    // in a box that cannot hold it (QPainter::drawText with a rectangle)
    // is clipped to that box, so a clipped text names its box here.
    bool clipped = false;
    QRectF clip;
    QFont font;        // as set on the painter
    QString family;    // the font's family as asked for
    qreal pointSize = 0;
    int pixelSize = 0; // at the screen's UI_SCREEN_DPI
    QColor pen;
};

struct ImageItem
{
    QString name;  // resource name from uiPixmapName, empty when not loaded by it
    QRectF target;
    QSize size;    // pixmap size
};

struct FillItem
{
    enum Shape { Rect, Ellipse, Polygon, Path };
    Shape shape = Rect;
    QRectF rect;   // bounding rectangle of the shape
    QBrush brush;
    QColor color;  // brush colour (first stop of a gradient)
    QPen pen;
};

struct LineItem
{
    QLineF line;
    QPen pen;
};

struct PaintItem
{
    enum Kind { Text, Image, Fill, Line };
    Kind kind = Fill;
    int index = 0; // index into the list of that kind
};

class RecordingEngine;

// A paint device that keeps what is drawn on it instead of pixels, with the
// screen's metrics (UI_SCREEN_DPI). Draw on it with a QPainter as on the
// screen.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QSize &size = canvasSize());
    ~RecordingDevice() override;

    QPaintEngine *paintEngine() const override;

    const QList<TextItem> &texts() const { return m_texts; }
    const QList<ImageItem> &images() const { return m_images; }
    const QList<FillItem> &fills() const { return m_fills; }
    const QList<LineItem> &lines() const { return m_lines; }
    // Everything in drawing order.
    const QList<PaintItem> &order() const { return m_order; }

    // The texts drawn, in order (one entry per text item).
    QStringList textStrings() const;
    // The image names drawn, in order.
    QStringList imageNames() const;
    // The first text item whose text equals `text`, or null.
    const TextItem *findText(const QString &text) const;
    // The first image item with that resource name, or null.
    const ImageItem *findImage(const QString &name) const;
    // Union of every item's rectangle.
    QRectF bounds() const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingEngine;
    QSize m_size;
    std::unique_ptr<RecordingEngine> m_engine;
    QList<TextItem> m_texts;
    QList<ImageItem> m_images;
    QList<FillItem> m_fills;
    QList<LineItem> m_lines;
    QList<PaintItem> m_order;
};

using DrawFunction = std::function<void(QPainter &)>;

// Record one drawing on a device of the given size (default: the canvas).
void record(RecordingDevice &device, const DrawFunction &draw);

// --------------------------------------------------------------- probes

// Render a drawing to an opaque raster image at the screen's resolution,
// over a background.
QImage render(const DrawFunction &draw, const QSize &size = canvasSize(),
              const QColor &background = QColor(0, 0, 0));

// The colour of a layer with alpha drawn over an opaque background (what a
// dim layer over a known page gives).
QColor blend(const QColor &layer, const QColor &background);

// What a probe found: the colour at the point, and whether every pixel
// within `radius` has the same colour (a solid area, away from edges and
// antialiasing).
struct Probe
{
    QColor color;
    bool solid = false;
    bool inside = false;
    QString describe() const;
};
Probe probe(const QImage &image, const QPoint &point, int radius = 2);

// True when the probe at `point` is solid and within `tolerance` of
// `expected` on each channel; otherwise false with a readable reason.
bool probeIs(const QImage &image, const QPoint &point, const QColor &expected, QString *why,
             int tolerance = 0, int radius = 2);

// Count the pixels in `rect` that differ from `background`.
int countPixelsNot(const QImage &image, const QColor &background, const QRect &rect = QRect());

// Where the ink (pixels other than the background) starts and ends across
// one share of an image's width: the first and last columns holding any,
// -1 for both when the share holds none.
struct InkSpan
{
    int first = -1;
    int last = -1;
    bool isEmpty() const { return first < 0; }
    // The middle of the inked columns; -1 when there are none.
    double centre() const { return first < 0 ? -1 : (first + last + 1) / 2.0; }
};
// One span per column centre in `columns` (left to right): each column's
// share runs halfway to its neighbours, or to the image's edge.
QList<InkSpan> inkSpans(const QImage &image, const QList<double> &columns, const QColor &background);

// ---------------------------------------------------------------- touch

// The panel point the screen receives for a canvas point: Portrait
// unchanged; Default (x, y) -> (y, 600 - x).
QPoint panelPoint(const QPoint &canvasPoint, UiBuild build = uiBuild());
// The canvas point of a panel point (the inverse).
QPoint canvasPoint(const QPoint &panelPoint, UiBuild build = uiBuild());

// Press, move and release the left button at a canvas point, through the
// widget's own mouse events (press and release with QTest; a move is sent
// with the left button held).
void press(QWidget *widget, const QPoint &canvasPoint);
void move(QWidget *widget, const QPoint &canvasPoint);
void release(QWidget *widget, const QPoint &canvasPoint);
void tap(QWidget *widget, const QPoint &canvasPoint);

// ---------------------------------------------------------------- clock

// A clock behind platformNow that only moves when the test says so. The
// real clock comes back when it is destroyed. Safe to read from any thread.
class FakeClock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
    ~FakeClock();
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    QDateTime now() const;
    void set(const QDateTime &time);
    void advance(qint64 ms);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace kwqscreen

// Check a probe inside a Qt Test function.
#define KWQ_VERIFY_PIXEL(image, point, expected)                                    \
    do {                                                                            \
        QString kwqWhy_;                                                            \
        QVERIFY2(kwqscreen::probeIs((image), (point), (expected), &kwqWhy_),        \
                 qPrintable(kwqWhy_));                                              \
    } while (false)

#define KWQ_VERIFY_PIXEL_NEAR(image, point, expected, tolerance)                    \
    do {                                                                            \
        QString kwqWhy_;                                                            \
        QVERIFY2(kwqscreen::probeIs((image), (point), (expected), &kwqWhy_, (tolerance)), \
                 qPrintable(kwqWhy_));                                              \
    } while (false)

// Qt Test main for screen tests: the temporary device root, a widget
// application at the screen's resolution, pinned fonts and the default
// build's resources.
#define KWQ_SCREEN_TEST_MAIN(TestObject)                            \
    int main(int argc, char *argv[])                                \
    {                                                               \
        if (!kwqtest::setUp(argv[0]))                               \
            return 2;                                               \
        kwqscreen::useScreenDpi();                                  \
        QApplication app(argc, argv);                               \
        if (!kwqscreen::setUp())                                    \
            return 2;                                               \
        TestObject tc;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                  \
        return kwqtest::runResult(QTest::qExec(&tc, argc, argv)); \
    }

#endif // KWQ_SCREENKIT_H
