// Gauges, the loading animator and the two modal panels, checked by probes:
// filled widths, arcs and segments at their edge values; panel geometry and
// button hits before any paint; the dim layer and the box over it.

#include "componentinspector.h"
#include "testroot.h"
#include "uitest.h"
#include "ui/messagebox.h"
#include "ui/progressbar.h"

#include <QtTest>
#include <cmath>

namespace {

// The three colours are far apart, so a probed pixel tells bar, base and untouched canvas from one
// another. All channels of the background are non-zero, which lets a dim layer laid over it show
// in red, green and blue alike.
const QColor kBackground(0x10, 0x20, 0x30);
const QColor kBar(Qt::red);
const QColor kBase(Qt::darkGray);

// Colour of `top` at `alpha` laid over `under`.
QColor blend(QColor top, int alpha, QColor under)
{
    // Adding 127 before the integer division by 255 rounds to the nearest value. For black at 242
    // over red 0x10, that is (0 + 16 * 13 + 127) / 255 = 1.
    auto mix = [&](int t, int u) { return (t * alpha + u * (255 - alpha) + 127) / 255; };
    return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()), mix(top.blue(), under.blue()));
}

// The default of 2 per channel absorbs rounding differences between blend() and the painter. It is
// still far too small to confuse the dim layer, about (1, 2, 2), with the box over it, about (79,
// 79, 79).
bool near(QColor a, QColor b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Qt Test runs the private slots in order of declaration and calls a slot once per row of the
// matching _data slot. Every test builds its own widgets and canvas, so no widget state passes
// from one to the next. A failed check returns from the slot at once, and the checks after it in
// that slot or row do not run.
class TestBarsPanels : public QObject
{
    Q_OBJECT

private slots:
    void rectBarFill_data();
    void rectBarFill();
    void ringArc_data();
    void ringArc();
    void segments_data();
    void segments();
    void animatorFrames();
    void messageBoxGeometry();
    void confirmButtonsHitBeforePaint();
    void confirmBoxGrowsPerDetailLine();
    void confirmPressedStates();
};

// The expected width is 300 * (value - min) / (max - min), held within 0 to 300. In the offset
// row, 300 * 50 / 100 gives 150. The empty row would make the divisor zero and the reversed row
// would make it negative; both expect a width of 0.
void TestBarsPanels::rectBarFill_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("filled");

    QTest::newRow("half") << 0 << 100 << 50 << 150;
    QTest::newRow("33 truncates to 99") << 0 << 100 << 33 << 99;
    QTest::newRow("full") << 0 << 100 << 100 << 300;
    QTest::newRow("above the range") << 0 << 100 << 150 << 300;
    QTest::newRow("below the range") << 0 << 100 << -5 << 0;
    QTest::newRow("offset range") << 100 << 200 << 150 << 150;
    QTest::newRow("empty range") << 50 << 50 << 50 << 0;
    QTest::newRow("reversed range") << 100 << 0 << 50 << 0;
}

void TestBarsPanels::rectBarFill()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, filled);
    RectProgressBar bar(10, 20, 300, 30, kBar, kBase, min, max);
    QCOMPARE(bar.getCurrentValue(), min); // starts at the minimum
    bar.setValue(value);
    QCOMPARE(bar.getCurrentValue(), value); // stored unclamped
    QCOMPARE(bar.filledWidth(), filled);
    uitest::Canvas canvas({400, 100}, kBackground);
    bar.draw(canvas.painter);
    // The bar covers columns 10 to 309, so the last filled column is 10 + filled - 1 and the first
    // base column is 10 + filled. At a width of 0 or 300 one of the two falls outside the bar,
    // hence the guards.
    if (filled > 0)
        QCOMPARE(canvas.at(10 + filled - 1, 35), kBar);
    if (filled < 300)
        QCOMPARE(canvas.at(10 + filled, 35), kBase);
    QCOMPARE(canvas.at(311, 35), kBackground);
}

void TestBarsPanels::ringArc_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("degrees");
    // Which quadrants show the value colour: lower-left, upper-left,
    // upper-right, lower-right (clockwise on screen from six o'clock).
    QTest::addColumn<QList<bool>>("lit");

    // A quarter of the range gives 360 * 25 / 100 = 90 degrees. The arc starts at six o'clock and
    // grows clockwise, so the lower-left quadrant lights first.
    QTest::newRow("25: nine to six o'clock") << 25 << 90 << QList<bool>{true, false, false, false};
    QTest::newRow("50") << 50 << 180 << QList<bool>{true, true, false, false};
    QTest::newRow("100: full") << 100 << 360 << QList<bool>{true, true, true, true};
    QTest::newRow("150: still full") << 150 << 360 << QList<bool>{true, true, true, true};
    QTest::newRow("-5: no arc") << -5 << 0 << QList<bool>{false, false, false, false};
}

void TestBarsPanels::ringArc()
{
    QFETCH(int, value);
    QFETCH(int, degrees);
    QFETCH(QList<bool>, lit);
    CircleProgressBar ring(QRectF(50, 50, 200, 200), kBar, kBase, 10, 0, 100);
    ring.setValue(value);
    QCOMPARE(ring.arcDegrees(), degrees);
    uitest::Canvas canvas({300, 300}, kBackground);
    ring.draw(canvas.painter);
    // The probes lie on the diagonals of the circle of radius 100 about (150, 150), in the middle
    // of the quadrants and away from the points where an arc can end. With d about 70.7 the
    // coordinates truncate to 79 and 220, which stays within the 10 pixel ring.
    const double r = 100, c = 150, d = r / std::sqrt(2.0);
    const QPoint probes[4] = {QPoint(int(c - d), int(c + d)), QPoint(int(c - d), int(c - d)),
                              QPoint(int(c + d), int(c - d)), QPoint(int(c + d), int(c + d))};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(canvas.at(probes[i].x(), probes[i].y()), lit.at(i) ? kBar : kBase);
    // The centre must keep the background, which shows that a ring is drawn and not a filled disc.
    QCOMPARE(canvas.at(150, 150), kBackground);

    // With minimum equal to maximum the range is zero, so the angle cannot come from a division by
    // it; the expected arc is 0 even though the value sits at the maximum.
    CircleProgressBar empty(QRectF(50, 50, 200, 200), kBar, kBase, 10, 100, 100);
    empty.setValue(100);
    QCOMPARE(empty.arcDegrees(), 0);
}

void TestBarsPanels::segments_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("litColumns");  // columns (from the bar's left) that show the bar colour
    QTest::addColumn<QList<int>>("baseColumns"); // columns that show the base

    // 7 segments of (200 - 12) / 7 = 26 pixels; the seventh runs from 168 to 199.
    QTest::newRow("minimum lights the first") << 0 << 6 << 0 << QList<int>{0, 25} << QList<int>{26, 27, 28, 199};
    // Segments start 28 pixels apart, 26 lit and 2 of gap, so value 2 lights 0 to 25, 28 to 53 and
    // 56 to 81. Column 84 is the start of the fourth segment and must still show the base.
    QTest::newRow("three lit") << 0 << 6 << 2 << QList<int>{0, 25, 28, 53, 56, 81} << QList<int>{26, 54, 82, 84};
    QTest::newRow("all seven") << 0 << 6 << 6 << QList<int>{0, 165, 168, 199} << QList<int>{166, 167};
    QTest::newRow("above clamps") << 0 << 6 << 60 << QList<int>{168, 199} << QList<int>{167};
    QTest::newRow("below clamps") << 0 << 6 << -3 << QList<int>{0, 25} << QList<int>{26};
    // The number of segments is max - min + 1. Here that is 1, with no gap to subtract, so the
    // segment takes the full 200 pixels.
    QTest::newRow("one value, one segment") << 4 << 4 << 4 << QList<int>{0, 199} << QList<int>{};
    QTest::newRow("maximum below minimum: base only") << 6 << 0 << 3 << QList<int>{} << QList<int>{0, 100, 199};
    // Here max - min + 1 is exactly 0, the one count that would divide by zero when the segment
    // width is worked out. The row above gives -5 instead.
    QTest::newRow("maximum one below minimum") << 1 << 0 << 0 << QList<int>{} << QList<int>{0, 199};
    // 151 segments in 200 pixels: no room for any but the last.
    QTest::newRow("more values than pixels") << 0 << 150 << 150 << QList<int>{} << QList<int>{};
}

void TestBarsPanels::segments()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(QList<int>, litColumns);
    QFETCH(QList<int>, baseColumns);
    LedProgressBar bar(20, 10, 200, 30, kBar, kBase, min, max);
    bar.setValue(value);
    uitest::Canvas canvas({300, 50}, kBackground);
    bar.draw(canvas.painter);
    for (int x : litColumns)
        QVERIFY2(canvas.at(20 + x, 25) == kBar, qPrintable(QString::number(x)));
    for (int x : baseColumns)
        QVERIFY2(canvas.at(20 + x, 25) == kBase, qPrintable(QString::number(x)));
    // The bar covers columns 20 to 219, so 19 and 220 are its direct neighbours, while 0 and 299
    // are the canvas edges.
    for (int x : {0, 19, 220, 299}) // nothing outside the bar
        QVERIFY2(canvas.at(x, 25) == kBackground, qPrintable(QString::number(x)));
}

void TestBarsPanels::animatorFrames()
{
    QList<QPixmap> frames;
    for (int i = 0; i < 22; ++i) {
        QPixmap frame(10, 10);
        // The red channel encodes the frame index, so a painted pixel tells which frame was drawn:
        // index 21 gives 210.
        frame.fill(QColor(i * 10, 0, 0));
        frames.append(frame);
    }
    LoadingAnimator animator;
    animator.Step(); // no frame list: nothing happens
    QCOMPARE(ComponentInspector::currentFrame(animator), 0);
    const QList<QPixmap> none;
    animator.setImageList(&none);
    animator.Step();
    QCOMPARE(ComponentInspector::currentFrame(animator), 0);

    animator.setImageList(&frames);
    animator.SetData(5, 5);
    // Twenty-one steps from index 0 reach the last of the 22 frames, and the next step has to wrap
    // to 0.
    for (int i = 0; i < 21; ++i)
        animator.Step();
    QCOMPARE(ComponentInspector::currentFrame(animator), 21);
    uitest::Canvas canvas({50, 50}, kBackground);
    animator.draw(canvas.painter);
    QCOMPARE(canvas.at(10, 10), QColor(210, 0, 0));
    animator.Step();
    QCOMPARE(ComponentInspector::currentFrame(animator), 0);
    QVERIFY(!animator.isComponentPressed());

    // The inspector returns a reference, so the index can be set to one past the last frame, a
    // state that Step() does not reach here.
    ComponentInspector::currentFrame(animator) = 22; // out of range draws nothing
    uitest::Canvas blank({50, 50}, kBackground);
    animator.draw(blank.painter);
    QCOMPARE(blank.at(10, 10), kBackground);
}

void TestBarsPanels::messageBoxGeometry()
{
    QFont font = uitest::pinnedFont(20);
    MessageBoxPanel box;
    box.setData(100, 200, 400, 177, 600, 600);
    box.init(&font, 200);
    box.setTextInfo(&font, Qt::white);
    box.setText(QStringLiteral("Title"), QString());
    // Before any paint: the close button's top is y + 100, centred.
    const int bx = 100 + 200 - 100;
    QVERIFY(box.hitTest(bx, 300));
    QVERIFY(box.hitTest(bx + 200, 362));
    QVERIFY(!box.hitTest(bx, 299));
    QVERIFY(!box.hitTest(bx - 1, 330));
    QVERIFY(!box.hitTest(bx + 201, 330));

    box.setText(QStringLiteral("Title"), QStringLiteral("Detail"));
    // A detail text makes the box 60 taller, 30 at the top and 30 at the bottom, and moves the
    // close button down by 30, from 300 to 330.
    QCOMPARE(box.boxRect(), QRect(100, 170, 400, 237)); // y - 30 to y + 207
    QVERIFY(!box.hitTest(bx, 329));
    QVERIFY(box.hitTest(bx, 330));

    uitest::Canvas canvas({600, 600}, kBackground);
    box.draw(canvas.painter);
    // The expected colours are stacked in paint order: the dim layer over the canvas, then the box
    // over that result. Blending the box straight onto the background would give a different
    // colour.
    const QColor dimmed = blend(Qt::black, 242, kBackground);
    const QColor boxed = blend(QColor(0x57, 0x57, 0x57), 230, dimmed);
    QVERIFY2(near(canvas.at(50, 50), dimmed), qPrintable(canvas.at(50, 50).name()));
    QVERIFY2(near(canvas.at(105, 171), boxed), qPrintable(canvas.at(105, 171).name()));
    QVERIFY(near(canvas.at(105, 168), dimmed));
    // The position after painting must equal the one hitTest() used before it, otherwise clicks
    // would miss the button on screen.
    QCOMPARE(ComponentInspector::buttonClose(box).getPos(), QPoint(bx, 330));

    box.setPressed(true);
    QVERIFY(box.isComponentPressed());
    box.clearPressed();
    QVERIFY(!box.isPressed());
}

void TestBarsPanels::confirmButtonsHitBeforePaint()
{
    QFont font = uitest::pinnedFont(20);
    InfoConfirmPanel panel;
    panel.setData(212, 300, 600, 200, 1024, 600);
    panel.init(&font);
    // The button row starts 77 above the bottom of the panel, at y = 423, and hits run to 485
    // inclusive.
    const int y = 300 + 200 - 77;
    struct Case
    {
        int x, y;
        InfoConfirmButtonType expected;
    };
    // The buttons lie symmetrically about the panel's centre at 212 + 300 = 512. OK takes x from
    // 322 to 492 and Cancel from 532 to 702, both ends included, with a dead zone between them.
    // The cases probe the last hit and the first miss at these edges.
    const Case cases[] = {
        {321, y, InfoConfirmPanel::BUTTON_NONE},  {322, y, InfoConfirmPanel::BUTTON_OK},
        {492, y + 62, InfoConfirmPanel::BUTTON_OK}, {493, y, InfoConfirmPanel::BUTTON_NONE},
        {512, y + 30, InfoConfirmPanel::BUTTON_NONE}, {531, y, InfoConfirmPanel::BUTTON_NONE},
        {532, y, InfoConfirmPanel::BUTTON_CANCEL}, {702, y + 62, InfoConfirmPanel::BUTTON_CANCEL},
        {703, y, InfoConfirmPanel::BUTTON_NONE},  {400, y - 1, InfoConfirmPanel::BUTTON_NONE},
        {400, y + 63, InfoConfirmPanel::BUTTON_NONE},
    };
    for (const Case &c : cases)
        QVERIFY2(panel.hitTest(c.x, c.y) == c.expected, qPrintable(QStringLiteral("%1,%2").arg(c.x).arg(c.y)));
    // Detail lines grow the box upwards; the buttons stay.
    panel.addDetailText(QStringLiteral("one"));
    QCOMPARE(panel.hitTest(322, y), InfoConfirmPanel::BUTTON_OK);
}

void TestBarsPanels::confirmBoxGrowsPerDetailLine()
{
    QFont font = uitest::pinnedFont(20);
    InfoConfirmPanel panel;
    panel.setData(212, 300, 600, 200, 1024, 600);
    panel.init(&font);
    panel.setTextInfo(&font, Qt::white);
    panel.setText(QStringLiteral("Delete?"), QStringLiteral("line one"));
    panel.addDetailText(QStringLiteral("line two"));
    panel.addDetailText(QString()); // empty lines are not added
    QCOMPARE(ComponentInspector::detailStrLines(panel).size(), 2);
    // Two lines of 30 raise the top from 300 to 240 and the height from 200 to 260, so the bottom
    // stays at 500.
    QCOMPARE(panel.boxRect(), QRect(212, 240, 600, 260));
    panel.setText(QStringLiteral("A"), QString()); // the lines stay
    QCOMPARE(ComponentInspector::detailStrLines(panel).size(), 2);

    uitest::useBuild(UiBuild::Portrait);
    uitest::Canvas canvas({1024, 600}, kBackground);
    panel.draw(canvas.painter);
    const QColor dimmed = blend(Qt::black, 242, kBackground);
    const QColor boxed = blend(QColor(0x57, 0x57, 0x57), 230, dimmed);
    // Row 241 lies inside the box only because it has grown; without the two detail lines the top
    // would be at 300 and this pixel would be merely dimmed.
    QVERIFY(near(canvas.at(215, 241), boxed));
    QVERIFY(near(canvas.at(215, 238), dimmed));

    panel.clearDetailTextList();
    QCOMPARE(panel.boxRect(), QRect(212, 300, 600, 200));
    uitest::useBuild(UiBuild::Default);
}

void TestBarsPanels::confirmPressedStates()
{
    QFont font = uitest::pinnedFont(20);
    InfoConfirmPanel panel;
    panel.setData(212, 300, 600, 200, 1024, 600);
    panel.init(&font);
    panel.setButtonText(InfoConfirmPanel::BUTTON_OK, QStringLiteral("OK"));
    panel.setButtonText(InfoConfirmPanel::BUTTON_CANCEL, QStringLiteral("Cancel"));
    // BUTTON_NONE names no button here, so both captions must stay as they were set.
    panel.setButtonText(InfoConfirmPanel::BUTTON_NONE, QStringLiteral("x"));
    QCOMPARE(ComponentInspector::buttonOK(panel).getText(), QStringLiteral("OK"));
    QCOMPARE(ComponentInspector::buttonCancel(panel).getText(), QStringLiteral("Cancel"));

    // A press on Cancel and a release on OK give different codes: no action.
    const int y = 300 + 200 - 77 + 10;
    panel.setPressed(true, panel.hitTest(600, y));
    QCOMPARE(panel.isPressed(), InfoConfirmPanel::BUTTON_CANCEL);
    QVERIFY(panel.isPressed() != panel.hitTest(400, y));
    // Pressing OK does not release Cancel, so both are down at this point.
    panel.setPressed(true, InfoConfirmPanel::BUTTON_OK);
    QCOMPARE(panel.isPressed(), InfoConfirmPanel::BUTTON_CANCEL); // Cancel is reported first
    // For setPressed(), BUTTON_NONE addresses both buttons: with false it releases the two, and
    // with true, further down, it presses the two.
    panel.setPressed(false, InfoConfirmPanel::BUTTON_NONE);
    QCOMPARE(panel.isPressed(), InfoConfirmPanel::BUTTON_NONE);
    QVERIFY(!panel.isComponentPressed());
    panel.setPressed(true, InfoConfirmPanel::BUTTON_NONE);
    QVERIFY(ComponentInspector::buttonOK(panel).isPressed() && ComponentInspector::buttonCancel(panel).isPressed());
    panel.clearPressed();
    QVERIFY(!panel.isComponentPressed());
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output is included by name below it,
// where the class is already complete.
KWQ_SCREEN_TEST_MAIN(TestBarsPanels)
#include "tst_uibarspanels.moc"
