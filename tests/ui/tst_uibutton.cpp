// ImageButton: what each combination of flags and modes paints, the hit
// rules and the extra-picture operations.

#include "componentinspector.h"
#include "testroot.h"
#include "uitest.h"
#include "ui/imagebutton.h"

#include <QtTest>

namespace {

// The fill and picture colours differ from one another and from the canvas background, so one
// probed pixel tells which layer ended on top.
const QColor kInactive(0xa0, 0x10, 0x10);
const QColor kActive(0x10, 0xa0, 0x10);
const QColor kDisabled(0x50, 0x50, 0x90);
const QColor kEnabled(0xa0, 0xa0, 0x10);
const QColor kFlat(0x90, 0x30, 0x90);
const QColor kBackground(0x10, 0x20, 0x30);

const QColor kImgInactive(0xff, 0x80, 0x00);
const QColor kImgActive(0x00, 0xff, 0x80);
const QColor kImgDisabled(0x80, 0x00, 0xff);
const QColor kImgEnabled(0xff, 0x00, 0x80);
const QColor kImgExtra(0x00, 0x80, 0xff);

// Bits, so a row can combine them: SwitchColor | ImagePair is 1 | 4 = 5, and makeButton then calls
// both setters. A new mode needs the next free power of two and its own branch there.
enum Mode {
    SwitchColor = 1,
    EnabledSwitchColor = 2,
    ImagePair = 4,
    EnabledPair = 8,
    FlatColor = 16,
    ExtraImage = 32,
};
// Bits again, with Released as their absence: Disabled | Pressed is 4 | 1 = 5, a button held down
// yet disabled, which shows which flag wins.
enum State { Released = 0, Pressed = 1, Checked = 2, Disabled = 4 };

// The button under test: 60 x 40 at (10, 10); state pictures 10 x 10 in
// its top-left corner, an extra picture 10 x 10 at its centre.
ImageButton makeButton(int modes, int state)
{
    ImageButton b(10, 10, 60, 40);
    if (modes & SwitchColor)
        b.setSwitchColor(kInactive, kActive);
    if (modes & EnabledSwitchColor)
        b.setEnabledSwitchColor(kDisabled, kEnabled);
    if (modes & ImagePair)
        b.setImage(uitest::solidImage("inactive", {10, 10}, kImgInactive),
                   uitest::solidImage("active", {10, 10}, kImgActive));
    if (modes & EnabledPair)
        b.setEnabledImage(uitest::solidImage("disabled", {10, 10}, kImgDisabled),
                          uitest::solidImage("enabled", {10, 10}, kImgEnabled));
    if (modes & FlatColor)
        b.setColor(kFlat);
    if (modes & ExtraImage)
        b.addImage(uitest::solidImage("extra", {10, 10}, kImgExtra));
    b.setPressed(state & Pressed);
    b.setChecked(state & Checked);
    b.setEnabled(!(state & Disabled));
    return b;
}

} // namespace

// Paint tests build a button with makeButton, draw it on a canvas and probe pixels, or draw it on
// a recording device and read back picture names, texts and pens; the rest drive setters and
// hitTest directly. Fields are read through ComponentInspector where a check needs them. The slots
// share no state, so they can run in any order, and a slot ending in _data fills the table for the
// slot it is named after.
class TestImageButton : public QObject
{
    Q_OBJECT

private slots:
    void paintsByFlagsAndModes_data();
    void paintsByFlagsAndModes();
    void gradientsByState_data();
    void gradientsByState();
    void captionColourByState_data();
    void captionColourByState();
    void clearPressedKeepsChecked();
    void initDataRestoresFlagsOnly();
    void hitEdgesAreInclusive();
    void hotSpotFollowsGeometry();
    void rotatedHitUsesRotatedPictureSize();
    void extraPictureIndexOutOfRangeChangesNothing();
    void captionWithoutFontDrawsInPainterFont();
};

// Two probes separate the layers: the centre, (40, 30), lies outside the 10 x 10 state picture and
// shows the fill or the extra picture, while (14, 14) lies inside the state picture. The drawn
// column adds what pixels cannot show, a picture that was painted and then covered.
void TestImageButton::paintsByFlagsAndModes_data()
{
    QTest::addColumn<int>("modes");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("centre");  // probed at the button's centre
    QTest::addColumn<QColor>("picture"); // probed inside the state picture's place
    QTest::addColumn<QStringList>("drawn"); // pictures recorded, in drawing order

    const QColor none = kBackground;
    QTest::newRow("plain") << 0 << int(Released) << none << none << QStringList{};
    QTest::newRow("switch colour released") << int(SwitchColor) << int(Released) << kInactive << kInactive << QStringList{};
    QTest::newRow("switch colour pressed") << int(SwitchColor) << int(Pressed) << kActive << kActive << QStringList{};
    QTest::newRow("switch colour checked") << int(SwitchColor) << int(Checked) << kActive << kActive << QStringList{};
    QTest::newRow("switch colour disabled") << int(SwitchColor) << int(Disabled) << kInactive << kInactive << QStringList{};
    QTest::newRow("switch colour disabled pressed") << int(SwitchColor) << int(Disabled | Pressed) << kInactive
                                                    << kInactive << QStringList{};
    // With both pairs set, each covers one half of the states: the enabled pair supplies the
    // disabled colour, and the switch pair decides while the button is enabled, so the next row
    // expects kActive and not kEnabled.
    QTest::newRow("both colour pairs disabled")
        << int(SwitchColor | EnabledSwitchColor) << int(Disabled) << kDisabled << kDisabled << QStringList{};
    QTest::newRow("both colour pairs enabled pressed")
        << int(SwitchColor | EnabledSwitchColor) << int(Pressed) << kActive << kActive << QStringList{};
    QTest::newRow("enabled pair colour enabled") << int(EnabledSwitchColor) << int(Pressed) << kEnabled << kEnabled << QStringList{};
    QTest::newRow("image pair released") << int(ImagePair) << int(Released) << none << kImgInactive << QStringList{"inactive"};
    QTest::newRow("image pair pressed") << int(ImagePair) << int(Pressed) << none << kImgActive << QStringList{"active"};
    QTest::newRow("image pair checked") << int(ImagePair) << int(Checked) << none << kImgActive << QStringList{"active"};
    QTest::newRow("image pair disabled pressed") << int(ImagePair) << int(Disabled | Pressed) << none << kImgInactive << QStringList{"inactive"};
    QTest::newRow("both image pairs disabled") << int(ImagePair | EnabledPair) << int(Disabled) << none
                                               << kImgDisabled << QStringList{"disabled"};
    QTest::newRow("both image pairs enabled pressed") << int(ImagePair | EnabledPair) << int(Pressed) << none
                                                      << kImgActive << QStringList{"active"};
    QTest::newRow("enabled image pair only") << int(EnabledPair) << int(Released) << none << kImgEnabled << QStringList{"enabled"};
    // The flat colour is painted after the state picture: both probes read kFlat, yet the picture
    // is still recorded. A switch colour goes the other way and lies under the picture, as the
    // next row shows.
    QTest::newRow("colour covers the picture") << int(FlatColor | ImagePair) << int(Released) << kFlat << kFlat << QStringList{"inactive"};
    QTest::newRow("picture over switch colour") << int(SwitchColor | ImagePair) << int(Pressed) << kActive
                                                << kImgActive << QStringList{"active"};
    // A 10 x 10 picture centred in the 60 x 40 button starts at 10 + (60 - 10) / 2 = 35 across and
    // 10 + (40 - 10) / 2 = 25 down, so it covers the centre probe and stays clear of (14, 14).
    QTest::newRow("extra picture centred") << int(ExtraImage) << int(Released) << kImgExtra << none << QStringList{"extra"};
    // The extra picture is drawn before the switch colour fill, which hides it, so the record is
    // what still shows it.
    QTest::newRow("background covers extra picture") << int(ExtraImage | SwitchColor) << int(Released) << kInactive
                                                     << kInactive << QStringList{"extra"};
}

void TestImageButton::paintsByFlagsAndModes()
{
    QFETCH(int, modes);
    QFETCH(int, state);
    QFETCH(QColor, centre);
    QFETCH(QColor, picture);
    QFETCH(QStringList, drawn);
    for (bool visible : {true, false}) {
        uitest::Canvas canvas({100, 100}, kBackground);
        ImageButton b = makeButton(modes, state);
        b.setVisible(visible); // the button paints whatever its visible flag says
        b.draw(canvas.painter, QPoint(0, 0), false);
        QCOMPARE(canvas.at(40, 30), centre);
        QCOMPARE(canvas.at(14, 14), picture);
        QCOMPARE(canvas.at(75, 30), kBackground); // nothing outside the rectangle
    }
    // solidImage is called here for the string it returns, the same form in which makeButton hands
    // the pictures to the button.
    QStringList expected;
    for (const QString &name : drawn)
        expected << uitest::solidImage(name, {10, 10}, QColor());
    kwqscreen::RecordingDevice device;
    ImageButton b = makeButton(modes, state);
    // Comparing whole lists checks the order and the number of pictures as well as their names; an
    // empty list proves that none was drawn.
    kwqscreen::record(device, [&](QPainter &p) { b.draw(p, QPoint(0, 0), false); });
    QCOMPARE(device.imageNames(), expected);
}

void TestImageButton::gradientsByState_data()
{
    QTest::addColumn<bool>("activeMode");
    QTest::addColumn<bool>("enableMode");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");

    const QColor white(0xff, 0xff, 0xff), grey(0xcc, 0xcc, 0xcc);
    QTest::newRow("pressed gradient released") << true << false << int(Released) << white << grey;
    QTest::newRow("pressed gradient pressed") << true << false << int(Pressed) << QColor(0xc3, 0x0d, 0x22)
                                              << QColor(0x78, 0x00, 0x0e);
    QTest::newRow("pressed gradient disabled") << true << false << int(Disabled | Pressed) << white << grey;
    QTest::newRow("enabled gradient enabled") << false << true << int(Pressed) << white << grey;
    QTest::newRow("enabled gradient disabled") << false << true << int(Disabled) << QColor(0x7c, 0x7c, 0x7c)
                                               << QColor(0x62, 0x62, 0x62);
    QTest::newRow("both gradients disabled") << true << true << int(Disabled) << QColor(0x7c, 0x7c, 0x7c)
                                             << QColor(0x62, 0x62, 0x62);
}

void TestImageButton::gradientsByState()
{
    QFETCH(bool, activeMode);
    QFETCH(bool, enableMode);
    QFETCH(int, state);
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);

    uitest::Canvas canvas({100, 300}, kBackground);
    ImageButton b = makeButton(0, state);
    // Height 256 spreads the gradient over rows 10 to 265, the two rows probed below. The channel
    // that changes most, red from 0xc3 to 0x78, moves 75 steps over 256 rows, about 0.3 a row, so
    // the end rows stay close to the end colours.
    b.setData(10, 10, 60, 256);
    if (activeMode)
        b.setActiveGradientColorMode();
    if (enableMode)
        b.setEnableGradientColorMode();
    b.draw(canvas.painter, QPoint(0, 0), false);
    // A tolerance of 3 per channel, because the first and last rows are sampled slightly inside
    // the gradient and rounded; an exact comparison would be brittle.
    auto near = [](QColor x, QColor y) {
        return qAbs(x.red() - y.red()) <= 3 && qAbs(x.green() - y.green()) <= 3 && qAbs(x.blue() - y.blue()) <= 3;
    };
    QVERIFY2(near(canvas.at(40, 10), top), qPrintable(canvas.at(40, 10).name()));
    QVERIFY2(near(canvas.at(40, 265), bottom), qPrintable(canvas.at(40, 265).name()));
    QCOMPARE(canvas.at(40, 267), kBackground); // no pen around the gradient
}

void TestImageButton::captionColourByState_data()
{
    QTest::addColumn<bool>("pressedPair");
    QTest::addColumn<bool>("enabledPair");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("pen");

    // Plain white; pressed pair grey/red; enabled pair dark/yellow.
    QTest::newRow("plain") << false << false << int(Pressed | Disabled) << QColor(Qt::white);
    QTest::newRow("pressed pair released") << true << false << int(Released) << QColor(Qt::gray);
    QTest::newRow("pressed pair checked") << true << false << int(Checked) << QColor(Qt::red);
    QTest::newRow("pressed pair disabled") << true << false << int(Disabled | Pressed) << QColor(Qt::gray);
    QTest::newRow("enabled pair enabled") << false << true << int(Pressed) << QColor(Qt::yellow);
    QTest::newRow("enabled pair disabled") << false << true << int(Disabled) << QColor(Qt::darkGray);
    // The enabled pair takes over for a disabled button alone, and an enabled one keeps to the
    // pressed pair, so Pressed gives red here and Disabled gives dark grey in the next row.
    QTest::newRow("both, enabled: pressed pair wins") << true << true << int(Pressed) << QColor(Qt::red);
    QTest::newRow("both, disabled: enabled pair wins") << true << true << int(Disabled) << QColor(Qt::darkGray);
}

void TestImageButton::captionColourByState()
{
    QFETCH(bool, pressedPair);
    QFETCH(bool, enabledPair);
    QFETCH(int, state);
    QFETCH(QColor, pen);
    QFont font = uitest::pinnedFont(20);
    ImageButton b = makeButton(0, state);
    b.setTextInfo(Qt::white, &font, Qt::AlignCenter);
    if (pressedPair)
        b.setTextSwitchColor(Qt::gray, Qt::red);
    if (enabledPair)
        b.setTextEnabledSwitchColor(Qt::darkGray, Qt::yellow);
    b.setText(QStringLiteral("Home"));
    kwqscreen::RecordingDevice device;
    kwqscreen::record(device, [&](QPainter &p) { b.draw(p, QPoint(0, 0), false); });
    QCOMPARE(device.texts().size(), 1);
    QCOMPARE(device.texts().first().pen, pen);
    QCOMPARE(device.texts().first().text, QStringLiteral("Home"));
}

// isComponentPressed reports the momentary press and not the checked state: after clearPressed it
// is false although isChecked still holds.
void TestImageButton::clearPressedKeepsChecked()
{
    ImageButton b(0, 0, 10, 10);
    b.setPressed(true);
    b.setChecked(true);
    QVERIFY(b.isComponentPressed());
    b.clearPressed();
    QVERIFY(!b.isComponentPressed());
    QVERIFY(!b.isPressed());
    QVERIFY(b.isChecked());
}

void TestImageButton::initDataRestoresFlagsOnly()
{
    // The flags and offsets checked below all start away from their defaults, since one already at
    // its default would pass without being reset.
    ImageButton b = makeButton(SwitchColor | ImagePair | FlatColor, Pressed | Checked | Disabled);
    b.setText(QStringLiteral("OK"));
    b.setTextOffset(3, 4);
    b.setImageOffset(5, 6);
    b.setVisible(false);
    b.initData();
    QVERIFY(!b.isPressed() && !b.isChecked() && !ComponentInspector::useColor(b) && !ComponentInspector::activeSwitch(b) && !ComponentInspector::activeSwitchColor(b));
    QVERIFY(b.isEnabled() && b.isVisible());
    QCOMPARE(b.getTextOffset(), QPoint(0, 0));
    QCOMPARE(ComponentInspector::imgOffset(b), QPoint(0, 0));
    // From here on come the things that must survive: geometry, caption, pictures and stored
    // colours. The inactive picture and kInactive are still held while the switches that use them
    // are off.
    QCOMPARE(b.getRect(), QRect(10, 10, 60, 40));
    QCOMPARE(b.getText(), QStringLiteral("OK"));
    QVERIFY(!b.getInactiveImg().isNull());
    QCOMPARE(ComponentInspector::inactiveColor(b), kInactive);
}

// The hit area reaches one pixel past the painted one: left 20 plus width 100 makes 120 a hit
// although the last painted column is 119, and 30 + 40 = 70 likewise. QRect::contains would reject
// both, so swapping it in would change behaviour.
void TestImageButton::hitEdgesAreInclusive()
{
    ImageButton b(20, 30, 100, 40);
    b.setEnabled(false);
    b.setVisible(false); // neither flag is consulted
    const QList<QPoint> inside = {{20, 30}, {120, 30}, {20, 70}, {120, 70}, {70, 50}};
    const QList<QPoint> outside = {{19, 30}, {121, 50}, {70, 71}, {70, 29}};
    for (const QPoint &p : inside)
        QVERIFY2(b.hitTest(p, false), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : outside)
        QVERIFY2(!b.hitTest(p, false), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void TestImageButton::hotSpotFollowsGeometry()
{
    ImageButton b(20, 30, 100, 40);
    for (int round = 0; round < 2; ++round) { // computed from the drawn rectangle each time
        // Grows the drawn rectangle by 10 on the left and right and by 5 above and below: 20 - 10
        // = 10 to 120 + 10 = 130, and 30 - 5 = 25 to 70 + 5 = 75. Were the second round to start
        // from the already enlarged spot, (9, 25) would hit and the test would fail.
        b.enlargeHotSpot(10, 5);
        QVERIFY(b.hitTest(10, 25, false));
        QVERIFY(b.hitTest(130, 75, false));
        QVERIFY(!b.hitTest(9, 25, false));
        QVERIFY(!b.hitTest(10, 24, false));
        QVERIFY(!b.hitTest(131, 75, false));
        QVERIFY(!b.hitTest(130, 76, false));
    }

    // setPos moves the hot spot's corner and keeps its size.
    b.setData(20, 30, 100, 40);
    b.setHotSpot(0, 0, 50, 50);
    b.setPos(200, 300);
    QCOMPARE(ComponentInspector::hotPos(b), QPoint(200, 300));
    QVERIFY(b.hitTest(250, 350, false));
    // x = 251 is inside the drawn button, which starts at 200 and is 100 wide, but past the spot's
    // 200 + 50, so the spot decides the hit and not the drawn rectangle.
    QVERIFY(!b.hitTest(251, 350, false));
    QCOMPARE(b.getRect(), QRect(200, 300, 100, 40));

    // setSize resets the hot spot to the drawn rectangle.
    b.setSize(30, 20);
    QVERIFY(b.hitTest(230, 320, false));
    QVERIFY(!b.hitTest(231, 320, false));
    QCOMPARE(ComponentInspector::textSize(b), QSize(30, 20));
}

// The last argument of hitTest picks the size: true takes the rotated picture's 30 x 20, so the
// edges are 20 + 30 = 50 and 30 + 20 = 50; false takes the button's own 100 x 40, which is why
// (51, 50) hits in the last check.
void TestImageButton::rotatedHitUsesRotatedPictureSize()
{
    ImageButton b(20, 30, 100, 40);
    b.setRotatedImage(uitest::solidImage("rot-a", {30, 20}, kImgInactive),
                      uitest::solidImage("rot-b", {30, 20}, kImgActive));
    QVERIFY(!ComponentInspector::activeSwitch(b)); // rotated pictures do not switch the pair on
    QCOMPARE(b.getRotatedSize(), QSize(30, 20));
    QVERIFY(b.hitTest(50, 50, true));
    QVERIFY(!b.hitTest(51, 50, true));
    QVERIFY(!b.hitTest(50, 51, true));
    QVERIFY(b.hitTest(51, 50, false));
}

void TestImageButton::extraPictureIndexOutOfRangeChangesNothing()
{
    ImageButton b(0, 0, 10, 10);
    const QPixmap extra = uiLoadPixmap(uitest::solidImage("extra", {10, 10}, kImgExtra));
    b.addImage(extra);
    const QString other = uitest::solidImage("inactive", {10, 10}, kImgInactive);
    for (int n : {-1, 1}) {
        QVERIFY(!b.changeImage(other, n));
        QVERIFY(!b.changeImage(QPixmap(other), n));
        QVERIFY(!b.setImageColor(Qt::black, n));
        QCOMPARE(ComponentInspector::imgList(b).size(), 1);
        // Copies of a pixmap share the cache key and a change of contents alters it, so equality
        // shows that the picture was neither replaced nor painted on.
        QCOMPARE(ComponentInspector::imgList(b).at(0).cacheKey(), extra.cacheKey());
    }
    QVERIFY(b.changeImage(other, 0));
    QCOMPARE(uiPixmapName(ComponentInspector::imgList(b).at(0)), other);
    QVERIFY(b.setImageColor(Qt::black, 0));
    QCOMPARE(ComponentInspector::imgList(b).at(0).toImage().pixelColor(5, 5), QColor(Qt::black));
}

void TestImageButton::captionWithoutFontDrawsInPainterFont()
{
    // A caption set before its font must not take the screen down.
    uitest::Canvas canvas({100, 100});
    ImageButton b(0, 0, 100, 100);
    b.setText(QStringLiteral("Print"));
    b.draw(canvas.painter, QPoint(0, 0), false);
    // Without a font the caption stays whole in the field that otherwise holds the cut text after
    // a draw.
    QCOMPARE(ComponentInspector::trimText(b), QStringLiteral("Print"));
}

KWQ_SCREEN_TEST_MAIN(TestImageButton)
#include "tst_uibutton.moc"
