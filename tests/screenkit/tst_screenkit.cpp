// The screen test kit itself: what it records, probes, maps and swaps must
// be right, or every screen test that relies on it is wrong.

#include "screenkit.h"

#include "kwqplatform.h"
#include "ui/uiimage.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

using namespace kwqscreen;

namespace {

// The default build's paint transform: canvas x up the panel, y to the right.
QTransform defaultBuildTransform()
{
    // QTransform applies the last added step to a point first: the rotation takes (x, y) to (y,
    // -x), then the shift by the panel height gives (y, 600 - x). Canvas (100, 700) lands on panel
    // (700, 500). Swapping the two calls would give another mapping.
    QTransform t;
    t.translate(0, 600);
    t.rotate(-90);
    return t;
}

// Stands in for a screen and logs the mouse events it gets. The overrides do not call QWidget's
// handlers, which would ignore the event.
class TouchTarget : public QWidget
{
public:
    QList<QPair<QEvent::Type, QPoint>> events;
    Qt::MouseButtons lastButtons;

protected:
    void mousePressEvent(QMouseEvent *e) override { note(e); }
    void mouseMoveEvent(QMouseEvent *e) override { note(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { note(e); }

private:
    void note(QMouseEvent *e)
    {
        events.append({e->type(), e->pos()});
        // On release, buttons() no longer holds the button that went up and only button() names
        // it; during a move it is the other way round. Joining both keeps the left button visible
        // for every kind of event.
        lastButtons = e->buttons() | e->button();
    }
};

} // namespace

class TestScreenKit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so a test that ends in the
    // portrait build does not change the start of the next one.
    void init() { QVERIFY(useBuild(UiBuild::Default)); }

    void recordsTextWithFontPenAndPlace();
    void recordsImagesByResourceName();
    void recordsFillsAndLines();
    void probesSolidAreasAndBlends();
    void mapsCanvasToPanel_data();
    void mapsCanvasToPanel();
    void sendsTouchesAtPanelPoints();
    void fakeClockDrivesPlatformNow();
    void swapsResourceSetsPerBuild();
    void fixtureCatalogueTranslatesScreenTexts();
};

void TestScreenKit::recordsTextWithFontPenAndPlace()
{
    const QFont font = screenFont(20);
    RecordingDevice device(QSize(1024, 600));
    record(device, [&](QPainter &p) {
        p.setFont(font);
        p.setPen(QColor("#00d2ff"));
        p.drawText(QRect(100, 200, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Wi-Fi 打印"));
    });
    // One item for the line, though two fonts draw its pieces.
    QCOMPARE(device.textStrings(), QStringList{QStringLiteral("Wi-Fi 打印")});
    const TextItem &t = device.texts().first();
    QCOMPARE(t.family, QStringLiteral("Droid Sans Fallback Regular"));
    QCOMPARE(t.pointSize, 20.0);
    // 20 * 100 / 72 is 27.8, rounded to 28.
    QCOMPARE(t.pixelSize, 28); // 20 pt at the screen's 100 dpi
    QCOMPARE(t.pen, QColor("#00d2ff"));
    // The same width as on a 100 dpi raster image, left-aligned in the box.
    QImage raster(10, 10, QImage::Format_ARGB32);
    // 3937 dots per metre times 0.0254 is 100 dpi. Font metrics depend on the device's resolution,
    // so the raster has to match the screen's before widths can be compared.
    raster.setDotsPerMeterX(3937);
    raster.setDotsPerMeterY(3937);
    QCOMPARE(qRound(t.rect.width()), QFontMetrics(font, &raster).horizontalAdvance(QStringLiteral("Wi-Fi 打印")));
    QCOMPARE(t.baseline.x(), 100.0);
    QVERIFY(t.rect.top() >= 200 && t.rect.bottom() <= 250);

    // Under the default build's rotation the place is a panel place.
    RecordingDevice rotated(QSize(1024, 600));
    record(rotated, [&](QPainter &p) {
        p.setTransform(defaultBuildTransform());
        p.setFont(font);
        p.drawText(QPoint(10, 20), QStringLiteral("A"));
    });
    // (10, 20) maps to (20, 600 - 10).
    QCOMPARE(rotated.texts().first().baseline, QPointF(20, 590));
}

void TestScreenKit::recordsImagesByResourceName()
{
    const QPixmap key = uiLoadPixmap(QStringLiteral(":/keyboard/full-del-inactive"));
    QVERIFY(!key.isNull());
    // Built directly and not loaded by name, so the record has an empty name for it.
    const QPixmap anonymous(8, 8);
    RecordingDevice device(canvasSize());
    record(device, [&](QPainter &p) {
        p.drawPixmap(10, 20, key);
        // Moves only what is drawn after it: the first image keeps its target at (10, 20), while
        // the second, drawn at (0, 0), is recorded at (5, 5). Targets are therefore device places,
        // not the painter's local ones.
        p.translate(5, 5);
        p.drawPixmap(QRect(0, 0, 4, 4), anonymous);
    });
    QCOMPARE(device.imageNames(), (QStringList{QStringLiteral(":/keyboard/full-del-inactive"), QString()}));
    // Drawn at a point without a size, so the target takes the pixmap's own 67 x 68.
    QCOMPARE(device.images()[0].target, QRectF(10, 20, 67, 68));
    QCOMPARE(device.images()[1].target, QRectF(5, 5, 4, 4));
    QVERIFY(device.findImage(QStringLiteral(":/keyboard/full-del-inactive")));
    QVERIFY(!device.findImage(QStringLiteral(":/keyboard/full-del-active")));
}

void TestScreenKit::recordsFillsAndLines()
{
    RecordingDevice device(canvasSize());
    record(device, [&](QPainter &p) {
        p.fillRect(QRect(0, 0, 50, 60), QColor("#606060"));
        QLinearGradient g(0, 0, 0, 10);
        g.setColorAt(0, QColor("#c30d22"));
        g.setColorAt(1, QColor("#78000e"));
        // Without a pen the rectangle and the ellipse have no outline, which leaves the line below
        // as the only one drawn.
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(QRect(5, 5, 10, 10));
        p.setBrush(QColor("#999999"));
        p.drawEllipse(QRect(20, 20, 8, 8));
        p.setPen(QPen(QColor("#2e2e2e"), 2));
        p.drawLine(0, 0, 100, 0);
    });
    QCOMPARE(device.fills().size(), 3);
    QCOMPARE(device.fills()[0].shape, FillItem::Rect);
    QCOMPARE(device.fills()[0].rect, QRectF(0, 0, 50, 60));
    QCOMPARE(device.fills()[0].color, QColor("#606060"));
    // A gradient fill reports its first stop as its colour; the whole gradient stays available
    // through the brush.
    QCOMPARE(device.fills()[1].color, QColor("#c30d22"));
    QVERIFY(device.fills()[1].brush.gradient());
    QCOMPARE(device.fills()[2].shape, FillItem::Ellipse);
    QCOMPARE(device.fills()[2].color, QColor("#999999"));
    QCOMPARE(device.lines().size(), 1);
    QCOMPARE(device.lines()[0].line, QLineF(0, 0, 100, 0));
    QCOMPARE(device.lines()[0].pen.color(), QColor("#2e2e2e"));
    QCOMPARE(device.lines()[0].pen.width(), 2);
    // Drawing order across kinds.
    QCOMPARE(device.order().last().kind, PaintItem::Line);
}

void TestScreenKit::probesSolidAreasAndBlends()
{
    const QColor page("#2e2e2e");
    const QColor dim(0, 0, 0, 150);
    const QImage image = render(
        [&](QPainter &p) {
            p.fillRect(QRect(0, 0, 100, 100), page);
            p.fillRect(QRect(50, 0, 50, 100), dim);
        },
        QSize(100, 100), Qt::white);
    KWQ_VERIFY_PIXEL(image, QPoint(20, 50), page);
    // Black at alpha 150 over 0x2e (46) leaves 46 * 105 / 255, about 19 per channel. The tolerance
    // of 1 allows for rounding in the painter's blending.
    KWQ_VERIFY_PIXEL_NEAR(image, QPoint(75, 50), blend(dim, page), 1);
    // On the edge between the two the probe is not in a solid area.
    QString why;
    // The pixel at x 50 already has the blended colour, but its neighbour at 49 is still plain
    // page colour. The probe has to fail because of the surroundings, and the reason text proves
    // that it did.
    QVERIFY(!probeIs(image, QPoint(50, 50), blend(dim, page), &why, 1));
    QVERIFY2(why.contains(QLatin1String("not a solid area")), qPrintable(why));
    // Valid columns run from 0 to 99, so x 100 is the first one past the image.
    QVERIFY(!probeIs(image, QPoint(100, 50), page, &why));
    QVERIFY2(why.contains(QLatin1String("outside")), qPrintable(why));
    QCOMPARE(countPixelsNot(image, page, QRect(0, 0, 50, 100)), 0);
    // The whole dimmed half differs from the page colour, 50 columns of 100 rows; the white
    // background is fully covered and adds nothing.
    QCOMPARE(countPixelsNot(image, page), 50 * 100);
}

void TestScreenKit::mapsCanvasToPanel_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QPoint>("canvas");
    QTest::addColumn<QPoint>("panel");
    QTest::newRow("portrait origin") << UiBuild::Portrait << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("portrait corner") << UiBuild::Portrait << QPoint(1023, 599) << QPoint(1023, 599);
    // Panel y is 600 - x, so canvas x from 0 to 599 gives 600 down to 1, not 599 down to 0.
    QTest::newRow("default origin") << UiBuild::Default << QPoint(0, 0) << QPoint(0, 600);
    QTest::newRow("default bottom right") << UiBuild::Default << QPoint(599, 1023) << QPoint(1023, 1);
    QTest::newRow("default key") << UiBuild::Default << QPoint(100, 700) << QPoint(700, 500);
}

void TestScreenKit::mapsCanvasToPanel()
{
    QFETCH(UiBuild, build);
    QFETCH(QPoint, canvas);
    QFETCH(QPoint, panel);
    QCOMPARE(panelPoint(canvas, build), panel);
    // Checked in both directions, so each row also proves that the two functions undo each other.
    QCOMPARE(canvasPoint(panel, build), canvas);
    // The paint transform of the default build maps the same way.
    if (build == UiBuild::Default)
        QCOMPARE(defaultBuildTransform().map(canvas), panel);
}

void TestScreenKit::sendsTouchesAtPanelPoints()
{
    TouchTarget widget;
    widget.resize(1024, 600);
    press(&widget, QPoint(100, 700));
    move(&widget, QPoint(110, 700));
    release(&widget, QPoint(110, 700));
    QCOMPARE(widget.events.size(), 3);
    QCOMPARE(widget.events[0], qMakePair(QEvent::MouseButtonPress, QPoint(700, 500)));
    QCOMPARE(widget.events[1].first, QEvent::MouseMove);
    // Ten further along canvas x means ten less in panel y: 600 - 110 is 490.
    QCOMPARE(widget.events[1].second, QPoint(700, 490));
    QCOMPARE(widget.events[2], qMakePair(QEvent::MouseButtonRelease, QPoint(700, 490)));
    QVERIFY(widget.lastButtons & Qt::LeftButton);

    QVERIFY(useBuild(UiBuild::Portrait));
    // The log keeps growing until it is cleared; without this the three earlier events would be
    // counted with the tap.
    widget.events.clear();
    tap(&widget, QPoint(100, 300));
    QCOMPARE(widget.events.size(), 2);
    QCOMPARE(widget.events[1], qMakePair(QEvent::MouseButtonRelease, QPoint(100, 300)));
}

void TestScreenKit::fakeClockDrivesPlatformNow()
{
    const QDateTime start(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    {
        FakeClock clock(start);
        QCOMPARE(platformNow(), start);
        clock.advance(80);
        QCOMPARE(platformNow(), start.addMSecs(80));
        // Sets an absolute time: the 80 ms advanced before do not carry over into the next check.
        clock.set(start.addDays(1));
        QCOMPARE(platformNow(), start.addDays(1));
    }
    // The real clock is back.
    QVERIFY(qAbs(platformNow().secsTo(QDateTime::currentDateTime())) < 60);
}

void TestScreenKit::swapsResourceSetsPerBuild()
{
    const QString name = QStringLiteral(":/keyboard/full-space-active");
    QVERIFY(useBuild(UiBuild::Portrait));
    QCOMPARE(uiLoadPixmap(name).size(), QSize(448, 50));
    // Called only for its side effect, the entry in the list of missing images.
    uiLoadPixmap(QStringLiteral(":/keyboard/no-such-key"));
    QCOMPARE(uiMissingImages(), QStringList{QStringLiteral(":/keyboard/no-such-key")});
    QVERIFY(useBuild(UiBuild::Default));
    QCOMPARE(uiBuild(), UiBuild::Default);
    QCOMPARE(uiLoadPixmap(name).size(), QSize(290, 68));
    // Changing the build also empties the missing list, so a name reported under one build is not
    // blamed on the next.
    QVERIFY(uiMissingImages().isEmpty());
}

void TestScreenKit::fixtureCatalogueTranslatesScreenTexts()
{
    QCOMPARE(QCoreApplication::translate("PaintWidget", "ABC"), QStringLiteral("ABC"));
    {
        FixtureCatalogue catalogue({{QStringLiteral("ABC"), QStringLiteral("АБВ")}});
        QCOMPARE(QCoreApplication::translate("PaintWidget", "ABC"), QStringLiteral("АБВ"));
        // The catalogue answers for the PaintWidget context only; the same source text in another
        // context stays untranslated, as does a text it has no entry for.
        QCOMPARE(QCoreApplication::translate("Other", "ABC"), QStringLiteral("ABC"));
        QCOMPARE(QCoreApplication::translate("PaintWidget", "123"), QStringLiteral("123"));
    }
    // The catalogue went out of scope with the block, and its translation has to go with it or it
    // would leak into later tests.
    QCOMPARE(QCoreApplication::translate("PaintWidget", "ABC"), QStringLiteral("ABC"));
}

KWQ_SCREEN_TEST_MAIN(TestScreenKit)
#include "tst_screenkit.moc"
