// Labels, entry fields and check boxes: elision of labels, the shown part
// of long entries and the cursor, masks, error frames and pictures by state.

#include "componentinspector.h"
#include "testroot.h"
#include "uitest.h"
#include "ui/checkbox.h"
#include "ui/textedit.h"
#include "ui/textlabel.h"

#include <QtTest>

namespace {

// The probes look for this exact colour, so text, fills and frames in the cursor tests must use
// other ones.
const QColor kCursor(0x00, 0xd2, 0xff);
const QColor kRed(0xff, 0x00, 0x00);
const QColor kBackground(0x10, 0x20, 0x30);
// A glyph that fills its box, so a probe at its centre reads the text colour.
const QString kBlock = QString(QChar(0x2588));

// The longest ending of `text` at most `limit` pixels wide.
QString longestEnding(const QString &text, const QFontMetrics &fm, int limit)
{
    QString best;
    // Grows the ending from one character and stops at the first that is too wide. Exactly limit
    // is still accepted, unlike the strict comparison for cut labels. n stays below text.size(),
    // so the whole text is not a possible result, and a last character wider than limit gives an
    // empty string.
    for (int n = 1; n < text.size(); ++n) {
        const QString e = text.right(n);
        if (fm.horizontalAdvance(e) > limit)
            break;
        best = e;
    }
    return best;
}

// Columns of a probed row that show the cursor colour.
QList<int> cursorColumns(uitest::Canvas &canvas, int y, int from, int to)
{
    QList<int> columns;
    for (int x = from; x <= to; ++x)
        if (canvas.at(x, y) == kCursor)
            columns.append(x);
    return columns;
}

} // namespace

// Covers the label, two kinds of entry field, the check box and the check button. Most slots set a
// component up, draw it on a small canvas and compare single pixels with colours chosen to differ
// by state; label elision and masks are checked mainly through widths and strings. The fonts are
// members so that the pointers given to the components stay valid while a slot runs.
class TestFields : public QObject
{
    Q_OBJECT

private slots:
    void labelColoursAndPressedColour();
    void labelElision_data();
    void labelElision();
    void labelHitIsInclusive();
    void entryShowsLongestEndingWithCursorAfterIt();
    void entryEndingNeverStartsInsideASurrogatePair();
    void entryErrorFrameClearedOnlyByClear();
    void entryBackgroundByFocus();
    void maskFollowsTextThroughDeleteEnd();
    void imageEntryCursorPlaces_data();
    void imageEntryCursorPlaces();
    void checkBoxPictureByState_data();
    void checkBoxPictureByState();
    void checkBoxTouchSpot();
    void checkBoxCaptionColours();
    void checkImageButtonPictures();

private:
    QFont font = uitest::pinnedFont(20);
    QFont bigFont = uitest::pinnedFont(40);
};

void TestFields::labelColoursAndPressedColour()
{
    TextLabel label(10, 10, 80, 60, Qt::yellow, &bigFont, Qt::AlignCenter, kBlock);
    // Until a pressed colour is set, it equals the text colour.
    QCOMPARE(label.getTextPressedColor(), QColor(Qt::yellow));
    label.setTextPressedColor(Qt::cyan);
    QCOMPARE(label.getTextPressedColor(), QColor(Qt::cyan));
    QCOMPARE(label.getTextColor(), QColor(Qt::yellow));

    for (bool pressed : {false, true}) {
        uitest::Canvas canvas({100, 100}, kBackground);
        label.setPressed(pressed);
        label.draw(canvas.painter);
        QCOMPARE(canvas.at(50, 40), pressed ? QColor(Qt::cyan) : QColor(Qt::yellow));
    }
    // The colour setter sets both, so a painter can restore a dimmed label.
    label.setTextColor(Qt::green);
    QCOMPARE(label.getTextPressedColor(), QColor(Qt::green));
    // Still pressed from the last pass of the loop; changing colours leaves the flag alone.
    QVERIFY(label.isComponentPressed());
    label.clearPressed();
    QVERIFY(!label.isPressed());
}

void TestFields::labelElision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extra"); // label width minus the text's width
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<bool>("elided");

    // The extra is added to the measured text width: 0 is already too little, because the text
    // must be narrower than the label, while 1 is enough.
    QTest::newRow("one pixel wider than its text") << "Temperature" << 1 << true << false;
    QTest::newRow("exactly as wide as its text") << "Temperature" << 0 << true << true;
    QTest::newRow("narrower") << "Temperature" << -40 << true << true;
    QTest::newRow("three characters") << "WWW" << -20 << true << false;
    QTest::newRow("four characters") << "WWWW" << -1 << true << true;
    QTest::newRow("elision off") << "Temperature" << -40 << false << false;
}

void TestFields::labelElision()
{
    QFETCH(QString, text);
    QFETCH(int, extra);
    QFETCH(bool, dotted);
    QFETCH(bool, elided);

    uitest::Canvas canvas({300, 100});
    const QFontMetrics fm(font, &canvas.image);
    const int width = fm.horizontalAdvance(text) + extra;
    TextLabel label(0, 0, width, 40, Qt::white, &font, Qt::AlignLeft, text);
    label.setTextDotted(dotted);
    const int shown = label.getRealTextWidth(canvas.painter, text);
    if (!elided) {
        QCOMPARE(shown, fm.horizontalAdvance(text));
        return;
    }
    // The longest "first n characters and ..." narrower than the label.
    QVERIFY(shown < width);
    // A cut gives up at least three characters: "Temperature" has 11, so the search starts at 8,
    // "Temperat...", and drops one more until the result is narrower than the label. It ends at
    // one character, which is where "WWWW" starts.
    int n = text.size() - 3;
    while (n > 1 && fm.horizontalAdvance(text.left(n) + "...") >= width)
        --n;
    QCOMPARE(shown, fm.horizontalAdvance(text.left(n) + "..."));
    QCOMPARE(TextLabel::getTextWidth(text, font, canvas.painter), fm.horizontalAdvance(text));
}

// Edges are inclusive: 10 + 30 = 40 and 20 + 40 = 60 still hit, and one more on either axis
// misses.
void TestFields::labelHitIsInclusive()
{
    TextLabel label(10, 20, 30, 40, Qt::white, &font, 0, QStringLiteral("x"));
    QVERIFY(label.hitTest(10, 20));
    QVERIFY(label.hitTest(40, 60));
    QVERIFY(!label.hitTest(41, 60));
    QVERIFY(!label.hitTest(40, 61));
    QVERIFY(!label.hitTest(9, 20));
}

void TestFields::entryShowsLongestEndingWithCursorAfterIt()
{
    uitest::Canvas canvas({700, 100}, kBackground);
    const QFontMetrics fm(font, &canvas.image);
    QString text;
    // Built by measuring, so the text exceeds the 300-pixel limit below whatever the font's
    // widths.
    while (fm.horizontalAdvance(text) < 500)
        text += QStringLiteral("abcdefghij");
    TextEdit edit;
    edit.setData(20, 10, 600, 50, Qt::white, Qt::black, &font, Qt::AlignLeft | Qt::AlignVCenter, text);
    edit.setTextOffset(5, 0);
    edit.setMaximumViewTextWidth(300);
    edit.setFocused(true);
    edit.draw(canvas.painter);

    const QString ending = longestEnding(text, fm, 300);
    QVERIFY(ending.size() > 1 && ending.size() < text.size());
    // Field left 20, text offset 5, the ending's width and a gap of 2: an ending of 296 pixels
    // puts the cursor at 323 and its columns at 322 and 323.
    const int cursorX = 20 + 5 + fm.horizontalAdvance(ending) + 2;
    // A 2-pixel line at x covers the columns x - 1 and x.
    QCOMPARE(cursorColumns(canvas, 35, 20, 660), QList<int>({cursorX - 1, cursorX}));
    // Margins of 10 above and below (the line's square cap adds one pixel).
    QCOMPARE(canvas.at(cursorX, 10 + 10 - 2), QColor(Qt::black));
    // The field covers rows 10 to 59, and the cursor line runs from row 20 to row 50. Rows 19 and
    // 51 are left unprobed because of the cap.
    QCOMPARE(canvas.at(cursorX, 10 + 10), kCursor);
    QCOMPARE(canvas.at(cursorX, 10 + 50 - 10), kCursor);
    QCOMPARE(canvas.at(cursorX, 10 + 50 - 10 + 2), QColor(Qt::black));

    // Unfocused, or without a cursor: no cursor.
    for (int variant = 0; variant < 2; ++variant) {
        uitest::Canvas again({700, 100}, kBackground);
        // Variant 0 is unfocused with the cursor wanted, variant 1 focused with it switched off,
        // so either condition alone has to hide it.
        edit.setFocused(variant == 1);
        edit.setNeedCursor(variant == 0);
        edit.draw(again.painter);
        QVERIFY(cursorColumns(again, 35, 20, 660).isEmpty());
    }
}

void TestFields::entryEndingNeverStartsInsideASurrogatePair()
{
    // A name filled in from a scan may hold characters outside the basic plane.
    const QString face = QString::fromUcs4(U"\U0001F600");
    QString text;
    for (int i = 0; i < 12; ++i)
        text += face;
    TextEditImage edit;
    edit.setData(0, 0, 400, 50, Qt::white, &font, Qt::AlignLeft | Qt::AlignVCenter, QString());
    edit.setText(text);
    kwqscreen::RecordingDevice device;
    // The smallest limit already fits one face, so an empty result would be an error. Going up by
    // 2 pixels towards six faces tries limits between whole faces, where an ending counted in
    // QChars could begin with the second half of a pair.
    const int one = QFontMetrics(font, &device).horizontalAdvance(face);
    for (int limit = one; limit < 6 * one; limit += 2) {
        edit.setMaximumViewTextWidth(limit);
        // The device is reused, so the last round's texts have to go first.
        device.clear();
        kwqscreen::record(device, [&](QPainter &p) { edit.draw(p); });
        const QString shown = device.textStrings().join(QString());
        QVERIFY2(!shown.isEmpty() && !shown.front().isLowSurrogate(), qPrintable(QString::number(limit)));
    }
}

void TestFields::entryErrorFrameClearedOnlyByClear()
{
    TextEdit edit;
    edit.setData(10, 10, 200, 40, Qt::white, Qt::black, &font, Qt::AlignLeft, QStringLiteral("abc"));
    edit.setErrorText(QStringLiteral("Wrong"));
    edit.setErrorFlag(true);
    auto frameShown = [&] {
        uitest::Canvas canvas({300, 120}, kBackground);
        edit.draw(canvas.painter);
        // One pixel on the top line and one on the right: the field starts at 10 and is 200 wide,
        // so the right line is expected at 10 + 200 = 210.
        return canvas.at(100, 10) == kRed && canvas.at(210, 30) == kRed;
    };
    QVERIFY(frameShown());
    edit.setText(QStringLiteral("abcd"));
    QVERIFY(frameShown());
    edit.DeleteEnd();
    QCOMPARE(edit.getText(), QStringLiteral("abc"));
    QVERIFY(frameShown());
    // Editing leaves the error standing, and Clear removes it along with the text.
    edit.Clear();
    QVERIFY(edit.getText().isEmpty());
    QVERIFY(!ComponentInspector::errorFlag(edit));
    QVERIFY(!frameShown());
    edit.DeleteEnd(); // nothing to delete
    QVERIFY(edit.getText().isEmpty());
}

void TestFields::entryBackgroundByFocus()
{
    struct Case
    {
        bool focused, noFocusChange, switched;
        QColor inside, edge;
    };
    const QColor plain(0x20, 0x20, 0x20), off(0x40, 0x40, 0x40), on(0x60, 0x60, 0x60), outline(0x58, 0x5a, 0x5d);
    // A focused field, or one with setFocusedChange(true), is filled; the switch pair then
    // replaces the plain fill, with on for focus and off without. In the last row neither holds,
    // so the inside stays unpainted and just the outline is drawn.
    const Case cases[] = {
        {true, false, false, plain, plain},  {true, false, true, on, on},
        {false, true, false, plain, plain},  {false, true, true, off, off},
        {false, false, true, kBackground, outline},
    };
    for (const Case &c : cases) {
        uitest::Canvas canvas({300, 100}, kBackground);
        TextEdit edit;
        edit.setData(10, 10, 200, 40, Qt::white, plain, &font, Qt::AlignLeft, QString());
        if (c.switched)
            edit.setBackgroundSwitch(off, on);
        edit.setFocusedChange(c.noFocusChange);
        edit.setFocused(c.focused);
        edit.setNeedCursor(false);
        edit.draw(canvas.painter);
        QCOMPARE(canvas.at(100, 30), c.inside);
        QCOMPARE(canvas.at(100, 10), c.edge);
    }
}

void TestFields::maskFollowsTextThroughDeleteEnd()
{
    // Text and mask are separate strings that must stay equally long: "abc" less two characters
    // leaves "a" and "*", and appending "xy" and "z" gives three stars. Deleting from an empty
    // field leaves both empty.
    TextEditImage edit;
    edit.setSecure(true);
    edit.setText(QStringLiteral("abc"));
    QCOMPARE(edit.getText(), QStringLiteral("abc"));
    QCOMPARE(ComponentInspector::passwordText(edit), QStringLiteral("***"));
    edit.DeleteEnd();
    edit.DeleteEnd();
    QCOMPARE(ComponentInspector::passwordText(edit), QStringLiteral("*"));
    QCOMPARE(edit.getText(), QStringLiteral("a"));
    edit.DeleteEnd();
    QVERIFY(ComponentInspector::passwordText(edit).isEmpty() && edit.getText().isEmpty());
    edit.DeleteEnd();
    QVERIFY(ComponentInspector::passwordText(edit).isEmpty() && edit.getText().isEmpty());
    edit.AppendText(QStringLiteral("xy"));
    edit.AppendText(QStringLiteral("z"));
    QCOMPARE(edit.getText(), QStringLiteral("xyz"));
    QCOMPARE(ComponentInspector::passwordText(edit), QStringLiteral("***"));
    edit.Clear();
    QVERIFY(ComponentInspector::passwordText(edit).isEmpty() && edit.getText().isEmpty());

    // The secure field draws the mask, never the text.
    uitest::Canvas secure({300, 100}, kBackground), clear({300, 100}, kBackground);
    edit.setData(10, 10, 250, 60, Qt::white, &bigFont, Qt::AlignLeft | Qt::AlignVCenter, QString());
    edit.setText(kBlock);
    edit.draw(secure.painter);
    edit.setSecure(false);
    edit.draw(clear.painter);
    QVERIFY(secure.image != clear.image);
}

void TestFields::imageEntryCursorPlaces_data()
{
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<int>("cursorX"); // relative to the text box's left edge

    QTest::newRow("placeholder: 2 pixels left of the box") << "Password" << -2;
    QTest::newRow("no placeholder: 2 pixels right of the box") << "" << 2;
}

void TestFields::imageEntryCursorPlaces()
{
    QFETCH(QString, placeholder);
    QFETCH(int, cursorX);
    uitest::Canvas canvas({300, 100}, kBackground);
    TextEditImage edit;
    edit.setData(40, 10, 200, 60, Qt::white, &font, Qt::AlignLeft | Qt::AlignVCenter, QString());
    edit.setTextOffset(10, 0);
    edit.setPlaceholder(placeholder);
    edit.setPlaceholderFont(&font);
    edit.setPlaceholderColor(Qt::gray);
    edit.setFocusColor(Qt::green);
    edit.setFocused(true);
    edit.draw(canvas.painter);
    // Box left 40 plus offset 10 is 50, so the cursor is expected at 48 with a placeholder and at
    // 52 without, covering that column and the one before.
    const int x = 40 + 10 + cursorX;
    QCOMPARE(cursorColumns(canvas, 40, 0, 299), QList<int>({x - 1, x}));
    QCOMPARE(canvas.at(40 + 100, 10 + 60), QColor(Qt::green)); // focus frame, no picture over it
}

void TestFields::checkBoxPictureByState_data()
{
    QTest::addColumn<bool>("withDisabledImage");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QColor>("picture");

    // These must match the picture colours given to the box in checkBoxPictureByState.
    const QColor off(0xff, 0x80, 0x00), on(0x00, 0xff, 0x80), disabled(0x80, 0x00, 0xff);
    QTest::newRow("enabled unchecked") << true << true << false << off;
    QTest::newRow("enabled checked") << true << true << true << on;
    // The disabled picture takes priority over the checked state; without one, the next rows
    // expect a disabled box to look like an enabled one.
    QTest::newRow("disabled with disabled picture") << true << false << true << disabled;
    QTest::newRow("disabled without disabled picture, checked") << false << false << true << on;
    QTest::newRow("disabled without disabled picture, unchecked") << false << false << false << off;
}

void TestFields::checkBoxPictureByState()
{
    QFETCH(bool, withDisabledImage);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(QColor, picture);
    CheckBox box(10, 10, 40, 40);
    box.setImage(uitest::solidImage("cb-off", {40, 40}, QColor(0xff, 0x80, 0x00)),
                 uitest::solidImage("cb-on", {40, 40}, QColor(0x00, 0xff, 0x80)));
    if (withDisabledImage)
        box.setDisabledImage(uitest::solidImage("cb-disabled", {40, 40}, QColor(0x80, 0x00, 0xff)));
    box.setEnabled(enabled);
    box.setChecked(checked);
    for (int variant = 0; variant < 2; ++variant) {
        uitest::Canvas canvas({100, 100}, kBackground);
        if (variant == 0)
            box.draw(canvas.painter, QPoint(5, 5));
        else
            box.drawNoText(canvas.painter, QPoint(5, 5));
        QCOMPARE(canvas.at(30, 30), picture);
        // (12, 12) lies inside the box at its own position, 10 to 49, but outside it once the
        // offset of 5 moves its corner to 15.
        QCOMPARE(canvas.at(12, 12), kBackground); // drawn at the offset
    }
    uitest::Canvas noImage({100, 100}, kBackground);
    box.drawNoImage(noImage.painter, QPoint(0, 0));
    QCOMPARE(noImage.at(30, 30), kBackground);
}

void TestFields::checkBoxTouchSpot()
{
    CheckBox box(10, 10, 40, 40);
    // The spot is larger than the 40 x 40 box and replaces it in hitTest, 100 included. setPos
    // puts its corner at the new position and keeps its size, so the far edge becomes 200 + 100 =
    // 300.
    box.setHotSpot(0, 0, 100, 100);
    box.setChecked(true);
    QVERIFY(box.hitTest(100, 100));
    QVERIFY(!box.hitTest(101, 100));
    box.setPos(200, 200);
    QCOMPARE(ComponentInspector::spotPos(box), QPoint(200, 200));
    QVERIFY(box.hitTest(300, 300));
    QVERIFY(!box.hitTest(199, 250));
    box.setHitFlag(true);
    QVERIFY(box.isComponentPressed());
    box.clearPressed();
    // The hit flag is the momentary press; clearing it leaves the checked state.
    QVERIFY(!box.isHit() && box.isChecked());
}

void TestFields::checkBoxCaptionColours()
{
    // draw: the caption colour ignores the state; drawNoImage greys it when disabled.
    CheckBox box(0, 0, 100, 80);
    box.setText(kBlock);
    box.setTextInfo(Qt::yellow, &bigFont);
    box.setTextDisabledColor(Qt::gray);
    box.setSwitchColor(Qt::darkBlue, Qt::darkGreen);
    // Disabled and checked together, so the caption and the fill are tested against different
    // flags in one drawing.
    box.setEnabled(false);
    box.setChecked(true);
    uitest::Canvas drawn({100, 80}, kBackground), noImage({100, 80}, kBackground);
    box.draw(drawn.painter, QPoint(0, 0));
    box.drawNoImage(noImage.painter, QPoint(0, 0));
    QCOMPARE(drawn.at(50, 40), QColor(Qt::yellow));
    QCOMPARE(noImage.at(50, 40), QColor(Qt::gray));
    QCOMPARE(noImage.at(3, 3), QColor(Qt::darkGreen)); // checked-state fill
    uitest::Canvas noText({100, 80}, kBackground);
    box.drawNoText(noText.painter, QPoint(0, 0));
    QCOMPARE(noText.at(50, 40), kBackground); // neither fill nor caption
}

void TestFields::checkImageButtonPictures()
{
    CheckImageButton button(10, 10, 80, 60);
    const QColor onNormal(0x11, 0x99, 0x11), onHit(0x22, 0xcc, 0x22), offNormal(0x99, 0x11, 0x11),
        offHit(0xcc, 0x22, 0x22);
    // Both setters take the normal picture first and the hit picture second; checked chooses the
    // pair and hit the picture within it.
    button.setCheckOnImage(uitest::solidImage("on-n", {80, 60}, onNormal), uitest::solidImage("on-h", {80, 60}, onHit));
    button.setCheckOffImage(uitest::solidImage("off-n", {80, 60}, offNormal),
                            uitest::solidImage("off-h", {80, 60}, offHit));
    button.setText(kBlock);
    button.setTextInfo(Qt::white, &font);
    const struct
    {
        bool checked, hit;
        QColor picture;
    } cases[] = {{false, false, offNormal}, {false, true, offHit}, {true, false, onNormal}, {true, true, onHit}};
    for (const auto &c : cases) {
        uitest::Canvas canvas({100, 100}, kBackground);
        button.setChecked(c.checked);
        button.setHitFlag(c.hit);
        button.draw(canvas.painter, QPoint(0, 0));
        // Near the corner, clear of the caption, which is probed at the centre: 10 + 80 / 2 = 50
        // and 10 + 60 / 2 = 40.
        QCOMPARE(canvas.at(15, 15), c.picture);
        QCOMPARE(canvas.at(50, 40), QColor(Qt::white)); // caption centred whatever the flags
    }
    QVERIFY(button.hitTest(90, 70));
    QVERIFY(!button.hitTest(91, 70));
}

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file: its
// meta-object code has to be compiled where the class definition is visible.
KWQ_SCREEN_TEST_MAIN(TestFields)
#include "tst_uifields.moc"
