// Pictures and fills on the quarter-turned panel: the toolkit draws a
// picture's turned copy (and fills the turned rectangle) straight onto the
// panel; the result must be what the painter's own turn of the picture
// gives, for whole pictures and for parts of them, and a picture changed
// after its copy was made must not show its old pixels.

#include "uitest.h"

#include "ui/uidraw.h"

#include <QPainter>
#include <QTest>

#include <functional>

namespace {

constexpr QSize PANEL(1024, 600);

// A picture whose every pixel differs from its neighbours, so that a copy
// turned the wrong way, shifted or cut from the wrong place shows.
QPixmap patterned(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb((x * 37) & 0xff, (y * 53) & 0xff, ((x + y) * 11) & 0xff));
    return QPixmap::fromImage(img);
}

// The panel after `draw` ran with the canvas turned as the default build
// turns it, with the screen's render hints.
QImage turnedPanel(const std::function<void(QPainter &)> &draw)
{
    QImage panel(PANEL, QImage::Format_RGB32);
    panel.fill(QColor(0x10, 0x20, 0x30));
    QPainter p(&panel);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QTransform turn;
    turn.translate(0, PANEL.height());
    turn.rotate(-90);
    p.setWorldTransform(turn);
    draw(p);
    return panel;
}

// The largest difference of one colour channel between two panels.
int largestDifference(const QImage &a, const QImage &b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = qMax(most, qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)))));
        }
    return most;
}

} // namespace

class TestTurnedPictures : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsThePainterTurns_data();
    void drawsAsThePainterTurns();
    void fillsAsThePainterTurns();
    void changedPictureIsTurnedAgain();
    void copiesOfGonePicturesAreDropped();
};

void TestTurnedPictures::drawsAsThePainterTurns_data()
{
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRect>("source"); // empty: the whole picture at the target's corner
    // The largest channel difference allowed: scaled parts are sampled
    // along the other axis of the copy and may round differently.
    QTest::addColumn<int>("tolerance");
    QTest::newRow("whole, at a corner") << QRect(0, 0, 90, 60) << QRect() << 0;
    QTest::newRow("whole, inside") << QRect(211, 377, 90, 60) << QRect() << 0;
    QTest::newRow("whole, across the edge") << QRect(560, 990, 90, 60) << QRect() << 0;
    QTest::newRow("bottom part, unscaled") << QRect(100, 500, 90, 25) << QRect(0, 35, 90, 25) << 0;
    QTest::newRow("inner part, unscaled") << QRect(100, 500, 40, 20) << QRect(13, 7, 40, 20) << 0;
    QTest::newRow("bottom part, scaled up") << QRect(50, 300, 180, 50) << QRect(0, 35, 90, 25) << 3;
    QTest::newRow("whole, scaled down") << QRect(50, 300, 45, 30) << QRect(0, 0, 90, 60) << 3;
}

void TestTurnedPictures::drawsAsThePainterTurns()
{
    QFETCH(QRect, target);
    QFETCH(QRect, source);
    QFETCH(int, tolerance);
    const QPixmap picture = patterned(QSize(90, 60));
    const QImage toolkit = turnedPanel([&](QPainter &p) {
        if (source.isNull())
            uiDrawPixmap(p, target.topLeft(), picture);
        else
            uiDrawPixmap(p, target, picture, source);
    });
    const QImage painter = turnedPanel([&](QPainter &p) {
        if (source.isNull())
            p.drawPixmap(target.topLeft(), picture);
        else
            p.drawPixmap(target, picture, source);
    });
    QVERIFY(toolkit != turnedPanel([](QPainter &) {})); // something was drawn
    QVERIFY2(largestDifference(toolkit, painter) <= tolerance,
             qPrintable(QStringLiteral("channels differ by %1").arg(largestDifference(toolkit, painter))));
}

void TestTurnedPictures::fillsAsThePainterTurns()
{
    const QList<QPair<QRect, QColor>> fills{{QRect(0, 0, 600, 1024), Qt::black},
                                            {QRect(105, 222, 391, 250), QColor(0x2b, 0x2f, 0x33)},
                                            {QRect(0, 0, 600, 1024), QColor(0, 0, 0, 0x9a)},
                                            {QRect(557, 8, 30, 14), QColor(0xf0, 0x40, 0x20)},
                                            {QRect(590, 1000, 30, 40), Qt::white}};
    const QImage toolkit = turnedPanel([&](QPainter &p) {
        for (const auto &f : fills)
            uidraw::fillRect(p, f.first, f.second);
    });
    const QImage painter = turnedPanel([&](QPainter &p) {
        for (const auto &f : fills)
            p.fillRect(f.first, f.second);
    });
    QCOMPARE(largestDifference(toolkit, painter), 0);
}

void TestTurnedPictures::changedPictureIsTurnedAgain()
{
    QPixmap picture(40, 30);
    picture.fill(Qt::red);
    const QPoint at(100, 200);
    const QImage red = turnedPanel([&](QPainter &p) { uiDrawPixmap(p, at, picture); });
    // Painted over in place after its turned copy was made.
    {
        QPainter p(&picture);
        p.fillRect(picture.rect(), Qt::blue);
    }
    const QImage blue = turnedPanel([&](QPainter &p) { uiDrawPixmap(p, at, picture); });
    const QPoint inside(at.y() + 15, PANEL.height() - 1 - (at.x() + 20));
    QCOMPARE(QColor(red.pixel(inside)), QColor(Qt::red));
    QCOMPARE(QColor(blue.pixel(inside)), QColor(Qt::blue));
}

void TestTurnedPictures::copiesOfGonePicturesAreDropped()
{
    const int before = uiTurnedCopies();
    for (int i = 0; i < 300; ++i) {
        QPixmap shortLived(20, 10);
        shortLived.fill(QColor(i % 256, 0, 0));
        turnedPanel([&](QPainter &p) { uiDrawPixmap(p, QPoint(0, 0), shortLived); });
    }
    // Copies are swept in batches: at most one batch of dead ones is held.
    QVERIFY2(uiTurnedCopies() - before <= 64, qPrintable(QString::number(uiTurnedCopies() - before)));
}

KWQ_SCREEN_TEST_MAIN(TestTurnedPictures)

#include "tst_uiturned.moc"
