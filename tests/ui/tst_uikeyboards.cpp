// The three keyboards in both builds: what each key types in each state,
// where each key is hit, disabled keys and characters, one key pressed at a
// time, and the red preview box above a pressed key.

#include "componentinspector.h"
#include "testroot.h"
#include "uitest.h"
#include "ui/alphabetkeyboard.h"
#include "ui/numberkeyboard.h"
#include "ui/wifikeyboard.h"

#include <QtTest>

// Key number -> the text it types.
using TypedKeys = QMap<int, QString>;

namespace {

// These colours are compared exactly with pixels read back from a painted canvas, so changing a
// shade in the keyboards' painting means changing it here too.
const QColor kPreview(0xc3, 0x0d, 0x22);
const QColor kKey(0x60, 0x60, 0x60);
const QColor kKeyPressed(0x99, 0x99, 0x99);

// Where the screens place the text keyboards: as wide as the canvas and
// reaching its bottom.
QRect keyboardRect()
{
    // The wide layout belongs to the build for which uiIsPortrait() is true: it is 1024 across and
    // ends at 334 + 266 = 600. The other is 600 across and ends at 686 + 338 = 1024.
    return uiIsPortrait() ? QRect(0, 334, 1024, 266) : QRect(0, 686, 600, 338);
}

// Select the build with uitest::useBuild() before calling this. keyboardRect() asks uiIsPortrait()
// at the moment of the call, so a build chosen afterwards would leave the keyboard on the other
// build's rectangle.
template<typename Keyboard>
void placeKeyboard(Keyboard &kb, QFont *font)
{
    kb.init(font);
    const QRect r = keyboardRect();
    kb.setData(r.x(), r.y(), r.width(), r.height());
}

// Key rectangles (relative to the keyboard) given by the layout tables.
struct KeyPlace
{
    // Key numbers start at 1, while the button lists start at 0, so letter key n is found at index
    // n - 1.
    int key;
    QRect portrait, standard;
};

// Letter keys and function keys shared by the two text keyboards, and the
// ones that differ between them.
const KeyPlace kAlphabetPlaces[] = {
    {1, {6, 6, 94, 50}, {6, 6, 50, 69}},          {10, {924, 6, 94, 50}, {546, 6, 50, 69}},
    {11, {53, 74, 94, 50}, {38, 93, 50, 69}},      {19, {869, 74, 94, 50}, {518, 93, 50, 69}},
    {20, {156, 142, 94, 50}, {96, 179, 50, 69}},   {26, {768, 142, 94, 50}, {456, 179, 50, 69}},
    {37, {883, 142, 135, 50}, {527, 178, 67, 68}}, {38, {6, 142, 134, 50}, {6, 178, 66, 68}},
    {39, {144, 210, 125, 50}, {80, 264, 64, 68}},  {40, {6, 210, 125, 50}, {6, 264, 64, 68}},
    {41, {288, 210, 448, 50}, {155, 264, 290, 68}}, {42, {755, 210, 263, 50}, {456, 264, 138, 68}},
};
// The negative y puts these keys above the keyboard's own rectangle: with the keyboard at y = 334
// they start at 272. alphabetKeyPlaces() picks key 30 by its index 2, so keep the order of the
// entries.
const KeyPlace kDigitPlaces[] = {
    {27, {907, -62, 92, 49}, {526, -62, 50, 50}},
    {28, {25, -62, 92, 49}, {22, -62, 50, 50}},
    {30, {221, -62, 92, 49}, {134, -62, 50, 50}},
    {36, {809, -62, 92, 49}, {470, -62, 50, 50}},
};
// Function keys are numbered from 27 here, not from 37 as on the alphabet keyboard. The bottom
// letter row also sits a pixel or two elsewhere, for example key 20 at x = 155 and 98 instead of
// 156 and 96. wifiKeyPlaces() uses entries 0 and 4 by index.
const KeyPlace kWifiPlaces[] = {
    {1, {6, 6, 94, 50}, {6, 6, 50, 69}},          {19, {869, 74, 94, 50}, {518, 93, 50, 69}},
    {20, {155, 142, 94, 50}, {98, 179, 50, 69}},   {26, {767, 142, 94, 50}, {458, 179, 50, 69}},
    {27, {883, 142, 135, 50}, {527, 178, 67, 68}}, {28, {6, 142, 134, 50}, {6, 178, 66, 68}},
    {29, {6, 210, 263, 50}, {6, 264, 138, 68}},    {30, {288, 210, 448, 50}, {155, 264, 290, 68}},
    {31, {755, 210, 263, 50}, {456, 264, 138, 68}},
};

// Turns a table entry into canvas coordinates for the current build. Key 1, {6, 6, 94, 50} in the
// wide layout, becomes (6, 340) because the keyboard starts at y = 334.
QRect placeOf(const KeyPlace &k)
{
    return (uiIsPortrait() ? k.portrait : k.standard).translated(keyboardRect().topLeft());
}

// Hit-test a keyboard at its corners and centre of a key rectangle, and one
// pixel outside on the left, where the neighbour or a gap lies.
template<typename Keyboard>
void checkKeyPlace(const Keyboard &kb, const KeyPlace &k)
{
    const QRect r = placeOf(k);
    // The same check lines run for many keys, so the message has to say which key and place
    // failed. A failed QVERIFY2 returns from this helper only; the caller's loop then goes on with
    // its next key.
    const QString where = QStringLiteral("key %1 at %2,%3").arg(k.key).arg(r.x()).arg(r.y());
    // QRect's right() is x + w - 1: the inclusive edge is one further.
    for (const QPoint &p : {r.topLeft(), QPoint(r.x() + r.width(), r.y() + r.height()), r.center()}) {
        // -5 is neither a key number nor one of the results 0 and -1, so a hitTest() that left the
        // argument unwritten would fail the comparison.
        int key = -5;
        QVERIFY2(kb.hitTest(p, key), qPrintable(where));
        QVERIFY2(key == k.key, qPrintable(where + QStringLiteral(": got %1").arg(key)));
    }
    int key = -5;
    // For key 1 of the wide layout this is x = 5, one pixel before its left edge at 6, while the
    // inclusive right edge tested above is at 6 + 94 = 100.
    kb.hitTest(QPoint(r.x() - 1, r.center().y()), key);
    QVERIFY2(key != k.key, qPrintable(where + QStringLiteral(" left edge")));
}

// Returns positions counted from 1 within the given list. For the letter buttons these equal the
// key numbers; for the digit buttons they do not, since that list begins with key 27. An empty
// result means that no button in the list is pressed.
QList<int> pressedKeysOf(const QList<ImageButton> &keys)
{
    QList<int> pressed;
    for (int i = 0; i < keys.size(); ++i)
        if (keys.at(i).isPressed())
            pressed << i + 1;
    return pressed;
}

} // namespace

// QtTest finds the tests through the meta-object, so a test has to be a private slot. A slot
// ending in _data is not run as a test: it supplies the rows for the slot of the same stem, which
// then runs once per row. As the class is defined in a .cpp file with Q_OBJECT, the .moc include
// at the end is needed to link.
class TestKeyboards : public QObject
{
    Q_OBJECT

private slots:
    // The keypad tests have no build rows. They give the pad explicit rectangles instead of using
    // keyboardRect().
    void numberKeypadLayout();
    void numberKeypadHitsAndKeys();
    void numberKeypadPaints();

    void alphabetTyping_data();
    void alphabetTyping();
    // Runs once, with whichever build is in effect, since it checks characters and switch states
    // and no positions.
    void alphabetSwitchSettersAgreeWithTyping();
    void alphabetKeyPlaces_data();
    void alphabetKeyPlaces();
    void alphabetDisabledKeysAndSymbols_data();
    void alphabetDisabledKeysAndSymbols();
    void alphabetOneKeyPressed_data();
    void alphabetOneKeyPressed();
    void alphabetPreviewAndDigitBand_data();
    void alphabetPreviewAndDigitBand();

    void wifiTyping_data();
    void wifiTyping();
    void wifiKeyPlaces_data();
    void wifiKeyPlaces();
    void wifiSharedDisabledCharacter_data();
    void wifiSharedDisabledCharacter();
    void wifiCaseOfDisabledLetter();
    void wifiFunctionKeysAndNumbers_data();
    void wifiFunctionKeysAndNumbers();
    void wifiPreviewBox_data();
    void wifiPreviewBox();

private:
    void addBuilds();
    // Handed by address to each keyboard's init(). The keyboards are locals of the test slots, so
    // a member of the test object outlives them.
    QFont font = uitest::pinnedFont(22);
};

// Shared by the _data slots that need nothing but the two builds. The typing tests declare further
// columns and therefore build their own rows.
void TestKeyboards::addBuilds()
{
    // The column name has to match the variable in QFETCH(UiBuild, build), which looks the value
    // up by that name.
    QTest::addColumn<UiBuild>("build");
    QTest::newRow("portrait") << UiBuild::Portrait;
    QTest::newRow("default") << UiBuild::Default;
}

// ---- Number keypad --------------------------------------------------------

void TestKeyboards::numberKeypadLayout()
{
    NumberKeyboard pad;
    pad.init(&font);
    pad.setData(0, 0, 400, 300);
    // Four rows share 300 pixels, so they are 75 apart, with keys 74 high and a one-pixel gap. 400
    // does not divide by three: the columns step by 133 and then 132, and the last key is a pixel
    // wider.
    const int rows[4] = {1, 76, 151, 226};
    const int lefts[3] = {1, 134, 266};
    const int widths[3] = {131, 131, 132};
    for (int n = 0; n < 12; ++n) {
        const ImageButton &key = ComponentInspector::buttons(pad).at(n);
        // n % 3 is the column and n / 3 the row. Index 4, which is key 5, gives column 1 and row
        // 1, so its corner is (134, 76).
        QCOMPARE(key.getRect(), QRect(lefts[n % 3], rows[n / 3], widths[n % 3], 74));
    }
    QCOMPARE(ComponentInspector::buttons(pad).at(4).getPos(), QPoint(134, 76));
    // The separator points are relative to the pad and fall between the keys: key 1 reaches x =
    // 132 and key 2 starts at 134, which leaves 133 for the line.
    QCOMPARE(ComponentInspector::lines2(pad)[0], QPoint(133, 0));
    QCOMPARE(ComponentInspector::lines2(pad)[2], QPoint(265, 0));
    QCOMPARE(ComponentInspector::lines2(pad)[4], QPoint(0, 76));

    pad.setData(100, 50, 400, 300); // the lines follow onto the canvas
    // These points are in canvas coordinates: 499 is 100 + 400 - 1, the pad's last column, and 276
    // is 50 + 226, the top of the fourth key row.
    QCOMPARE(ComponentInspector::newLines1(pad)[1], QPoint(499, 50));
    QCOMPARE(ComponentInspector::newLines2(pad)[9], QPoint(499, 276));
}

void TestKeyboards::numberKeypadHitsAndKeys()
{
    NumberKeyboard pad;
    pad.init(&font);
    pad.setData(100, 50, 400, 300);
    struct Case
    {
        QPoint p;
        bool hit;
        int key;
    };
    // Points are on the canvas, with the pad at (100, 50). Key 1 ends at 100 + 1 + 131 = 232 and
    // 50 + 1 + 74 = 125, both inclusive. The pad's own far edge is inclusive as well, so (500,
    // 350) is still a hit, but on no key, while x = 501 is a miss.
    const Case cases[] = {
        {{101, 51}, true, 1},  {{232, 125}, true, 1}, // corners of key 1, bounds inclusive
        {{233, 100}, true, 0},                        // gap between keys 1 and 2
        {{234, 126}, true, 5}, {{498, 350}, true, 12}, {{499, 349}, true, 0}, {{500, 350}, true, 0},
        {{501, 100}, false, -1}, {{99, 100}, false, -1}, {{300, 351}, false, -1},
    };
    for (const Case &c : cases) {
        // 99 is not an expected result, so hitTest() has to write the key in each case: the key
        // number, 0 for a gap on the pad, or -1 for a point outside it.
        int key = 99;
        QCOMPARE(pad.hitTest(c.p, key), c.hit);
        QCOMPARE(key, c.key);
    }
    // Overlapping keys: the earlier key wins.
    ComponentInspector::buttons(pad)[1].setHotSpot(120, 1, 50, 50);
    int key = 0;
    // On the pad this point is (125, 10). Key 1 reaches to x = 132 and the moved key 2 now starts
    // at 120, so both contain it.
    pad.hitTest(QPoint(225, 60), key);
    QCOMPARE(key, 1);

    // The index is the key number: 10 types the point and 11 types zero. Key 12 types nothing,
    // like the numbers 0 and 13 outside the pad. -1 cannot index this list and is checked
    // separately below.
    const QStringList typed = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "", ""};
    for (int i = 0; i <= 13; ++i)
        QCOMPARE(pad.getKey(i), typed.at(i));
    QCOMPARE(pad.getKey(-1), QString());

    // Pressing 3 has to release 5, so the list holds one key and isPressed() reports the later
    // one.
    pad.setPressed(5, true);
    pad.setPressed(3, true);
    QCOMPARE(pressedKeysOf(ComponentInspector::buttons(pad)), QList<int>({3}));
    QCOMPARE(pad.isPressed(), 3);
    // Numbers outside 1 to 12 leave the pressed key as it is. On this pad that includes 0, which
    // the two text keyboards accept as a press on the blank area.
    pad.setPressed(0, true);
    pad.setPressed(13, true);
    QCOMPARE(pressedKeysOf(ComponentInspector::buttons(pad)), QList<int>({3}));
    QVERIFY(pad.isComponentPressed());
    pad.clearPressed();
    QCOMPARE(pad.isPressed(), -1);
}

void TestKeyboards::numberKeypadPaints()
{
    NumberKeyboard pad;
    pad.init(&font);
    QVERIFY(uiMissingImages().isEmpty());
    pad.setData(0, 0, 400, 300);
    pad.setPressed(5, true);
    uitest::Canvas canvas({400, 300});
    pad.draw(canvas.painter);
    // (140, 80) lies in key 5, whose corner is (134, 76), and (10, 10) in key 1, which is not
    // pressed and keeps the normal colour.
    QCOMPARE(canvas.at(140, 80), kKeyPressed);
    QCOMPARE(canvas.at(10, 10), kKey);
    QCOMPARE(canvas.at(133, 40), QColor(0x2e, 0x2e, 0x2e)); // separator over the gap
}

// ---- Alphabet keyboard ----------------------------------------------------

void TestKeyboards::alphabetTyping_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("steps"); // c: caps lock, s: symbol page, n: digit row
    QTest::addColumn<TypedKeys>("typed");

    for (UiBuild b : {UiBuild::Portrait, UiBuild::Default}) {
        const char *name = b == UiBuild::Portrait ? "portrait" : "default";
        // Besides letters and the space on key 41, this row covers numbers that type nothing: the
        // function keys 37, 38 and 42, and 0 and 43, just outside the range.
        QTest::addRow("%s lower case", name) << b << "" << TypedKeys{{1, "q"}, {11, "a"}, {18, "k"}, {26, "m"}, {41, " "}, {37, ""}, {38, ""}, {42, ""}, {0, ""}, {43, ""}};
        QTest::addRow("%s caps", name) << b << "c" << TypedKeys{{1, "Q"}, {26, "M"}};
        QTest::addRow("%s symbol page", name) << b << "s" << TypedKeys{{1, ","}, {10, "#"}, {18, "/"}, {26, "}"}};
        // Caps lock does not alter the symbol page, but it is remembered: the next row turns caps
        // on, visits the symbols and comes back to "Q".
        QTest::addRow("%s caps on the symbol page", name) << b << "s c" << TypedKeys{{1, ","}, {26, "}"}};
        QTest::addRow("%s back from symbols keeps caps", name) << b << "c s s" << TypedKeys{{1, "Q"}};
        QTest::addRow("%s caps toggled back", name) << b << "c c" << TypedKeys{{1, "q"}};
        QTest::addRow("%s digits", name) << b << "n" << TypedKeys{{27, "0"}, {28, "1"}, {30, "3"}, {36, "9"}};
    }
}

void TestKeyboards::alphabetTyping()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, steps);
    QFETCH(TypedKeys, typed);
    uitest::useBuild(build);
    AlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    // Called without an argument, the switch methods toggle, so the order and number of the steps
    // decide the final state. "c c" ends in lower case again.
    for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "c")
            kb.setCapsLockSwitch();
        else if (step == "s")
            kb.setSymbolSwitch();
        else if (step == "n")
            kb.setNumberSwitch();
    }
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        QCOMPARE(kb.getKey(it.key()), it.value());
    // Every letter key shows what it types.
    for (int i = 1; i <= 26; ++i)
        QCOMPARE(ComponentInspector::buttons(kb).at(i - 1).getText(), kb.getKey(i));
}

void TestKeyboards::alphabetSwitchSettersAgreeWithTyping()
{
    // The setters with a state set the switch too, so a key never shows
    // one character and types another.
    AlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    kb.setSymbolSwitch(true);
    QVERIFY(ComponentInspector::symbolButton(kb).isChecked());
    QCOMPARE(kb.getKey(1), QStringLiteral(","));
    kb.setCapsLockSwitch(true); // on the symbol page the keys keep their symbols
    QVERIFY(ComponentInspector::capsButton(kb).isChecked());
    QCOMPARE(kb.getKey(1), QStringLiteral(","));
    QCOMPARE(ComponentInspector::buttons(kb).at(0).getText(), QStringLiteral(","));
    // Caps lock was set while the symbols were showing. It takes effect only now, so the key goes
    // straight from "," to "Q".
    kb.setSymbolSwitch(false);
    QCOMPARE(kb.getKey(1), QStringLiteral("Q"));
    QCOMPARE(ComponentInspector::buttons(kb).at(0).getText(), QStringLiteral("Q"));
    kb.setCapsLockSwitch(false);
    QCOMPARE(ComponentInspector::buttons(kb).at(0).getText(), QStringLiteral("q"));
    QCOMPARE(kb.getKey(1), QStringLiteral("q"));
}

void TestKeyboards::alphabetKeyPlaces_data()
{
    addBuilds();
}

void TestKeyboards::alphabetKeyPlaces()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    AlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    for (const KeyPlace &k : kAlphabetPlaces)
        checkKeyPlace(kb, k);

    // The digit row only while it is switched on.
    const QPoint three = placeOf(kDigitPlaces[2]).center();
    int key = -5;
    // With the digit row hidden, a point above the keyboard's rectangle is a miss. This keyboard
    // reports key 0 for a miss, where the number keypad reports -1.
    QVERIFY(!kb.hitTest(three, key));
    QCOMPARE(key, 0);
    // The row stays on for the rest of the test. The outside point further down is therefore taken
    // 100 pixels above the keyboard, beyond the 68-pixel digit band.
    kb.setNumberSwitch();
    for (const KeyPlace &k : kDigitPlaces)
        checkKeyPlace(kb, k);

    // A gap between two letter keys: on the keyboard, on no key.
    const QRect first = placeOf(kAlphabetPlaces[0]);
    // right() is already one less than x + width, so + 3 lands two pixels beyond the inclusive
    // edge. In the wide layout key 1 ends at 100 and the point is at 102.
    QVERIFY(kb.hitTest(QPoint(first.right() + 3, first.center().y()), key));
    QCOMPARE(key, 0);
    // Outside the keyboard.
    QVERIFY(!kb.hitTest(QPoint(10, keyboardRect().y() - 100), key));
    QVERIFY(!kb.hitTest(QPoint(keyboardRect().right() + 5, keyboardRect().y() + 10), key));
    QCOMPARE(key, 0);
}

void TestKeyboards::alphabetDisabledKeysAndSymbols_data()
{
    addBuilds();
}

void TestKeyboards::alphabetDisabledKeysAndSymbols()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    AlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    // Button rectangles are relative to the keyboard, while hitTest() takes canvas points, hence
    // the translation by getPos(). Key 18 is used because it types "k" on the letter page and "/"
    // on the symbol page.
    const QPoint k18 = ComponentInspector::buttons(kb).at(17).getRect().translated(kb.getPos()).center();
    int key = -1;

    kb.setSymbolEnable(QStringLiteral("/"), false);
    kb.setSymbolEnable(QStringLiteral("not a symbol"), false); // unknown: nothing
    QVERIFY(!kb.isSymbolEnable(QStringLiteral("/")));
    // Exactly one entry is off: the unknown text neither switched off another symbol nor added a
    // disabled entry.
    QCOMPARE(ComponentInspector::symbolEnabled(kb).count(false), 1);
    QVERIFY(kb.hitTest(k18, key));
    QCOMPARE(key, 18); // the letter page still types "k"
    QCOMPARE(kb.getKey(18), QStringLiteral("k"));
    kb.setSymbolSwitch();
    // A disabled character still counts as a hit on the keyboard, but is reported as key 0, just
    // like a gap. Callers have to look at the key as well as the returned value.
    QVERIFY(kb.hitTest(k18, key));
    QCOMPARE(key, 0);

    // Drawn greyed on the symbol page only, and the key's own flag is kept.
    kwqscreen::RecordingDevice device;
    kwqscreen::record(device, [&](QPainter &p) { kb.draw(p); });
    QCOMPARE(device.findText(QStringLiteral("/"))->pen, QColor(0x8c, 0x89, 0x89));
    QCOMPARE(device.findText(QStringLiteral(","))->pen, QColor(Qt::white));
    // The flag of a symbol and the flag of a key are separate. Disabling "/" leaves key 18
    // enabled, whereas setEnabled(18, false) below blocks the key even when it types "k".
    QVERIFY(kb.isEnabled(18));

    kb.setSymbolSwitch();
    kb.setEnabled(18, false); // the key itself, on every page
    QVERIFY(kb.hitTest(k18, key));
    QCOMPARE(key, 0);
    kb.setEnabled(18, true);

    // The function keys are disabled by number as well, but have buttons of their own outside the
    // letter list, so the point comes from delButton().
    kb.setEnabled(AlphabetKeyboard::KEY_DELETE, false);
    QVERIFY(kb.hitTest(ComponentInspector::delButton(kb).getRect().translated(kb.getPos()).center(), key));
    QCOMPARE(key, 0);
}

void TestKeyboards::alphabetOneKeyPressed_data()
{
    addBuilds();
}

void TestKeyboards::alphabetOneKeyPressed()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    AlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    kb.setPressed(11, true); // "a"
    kb.setPressed(12, true); // "s"
    QCOMPARE(pressedKeysOf(ComponentInspector::buttons(kb)), QList<int>({12}));
    QCOMPARE(kb.isPressed(), 12);

    kb.setPressed(30, true); // a digit while the row is hidden: nothing
    QCOMPARE(kb.isPressed(), 12);
    kb.setNumberSwitch();
    kb.setPressed(31, true); // "4"
    kb.setPressed(32, true); // "5"
    // One press is shared by both groups of buttons: the digit released letter key 12, and "5"
    // released "4". Key 32 is the sixth digit button, 32 - 27 + 1 = 6.
    QCOMPARE(pressedKeysOf(ComponentInspector::buttons(kb)), QList<int>());
    QCOMPARE(pressedKeysOf(ComponentInspector::numberButtons(kb)), QList<int>({6}));
    QCOMPARE(kb.isPressed(), 32);

    kb.setPressed(AlphabetKeyboard::KEY_SYMBOL, true);
    QCOMPARE(kb.isPressed(), int(AlphabetKeyboard::KEY_SYMBOL));
    // Pressing only marks the button as hit. The page changes through setSymbolSwitch(), so the
    // button must not be checked yet.
    QVERIFY(ComponentInspector::symbolButton(kb).isHit() && !ComponentInspector::symbolButton(kb).isChecked());
    kb.setPressed(0, true); // the blank area is reported first
    QCOMPARE(kb.isPressed(), 0);
    // A press on the blank area does not release the key pressed before. Both are set, and
    // isPressed() gives 0 precedence until clearPressed() removes them together.
    QVERIFY(ComponentInspector::symbolButton(kb).isHit());
    kb.setPressed(43, true);
    kb.setPressed(-1, true);
    kb.clearPressed();
    QCOMPARE(kb.isPressed(), -1);
    QVERIFY(!kb.isComponentPressed());

    QVERIFY(kb.isEnabled(42));
    kb.setEnabled(AlphabetKeyboard::KEY_HIDE, false);
    kb.setEnabled(43, false); // out of range: nothing
    int key = -1;
    QVERIFY(kb.hitTest(ComponentInspector::hideButton(kb).getRect().translated(kb.getPos()).center(), key));
    QCOMPARE(key, 0);
    kb.setEnabled(AlphabetKeyboard::KEY_NUMBER, false);
    // Key 39 is the number switch: it is disabled through the constant and read back through its
    // number.
    QVERIFY(!kb.isEnabled(39));
    QVERIFY(kb.hitTest(ComponentInspector::numberSwitchButton(kb).getPos() + kb.getPos() + QPoint(5, 5), key));
    QCOMPARE(key, 0);
}

void TestKeyboards::alphabetPreviewAndDigitBand_data()
{
    addBuilds();
}

void TestKeyboards::alphabetPreviewAndDigitBand()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    AlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    kb.setNumberSwitch();
    kb.setPressed(15, true); // "g"
    // The keyboard is painted twice: on a canvas to read pixels, and on a recording device to
    // learn which images were drawn and in which order.
    uitest::Canvas canvas;
    kb.draw(canvas.painter);
    kwqscreen::RecordingDevice device;
    kwqscreen::record(device, [&](QPainter &p) { kb.draw(p); });
    // The list is compared in drawing order. Only the number key shows its active image, because
    // setNumberSwitch() was called above.
    QCOMPARE(device.imageNames(),
             QStringList({":/keyboard/full-del-inactive", ":/keyboard/full-capslock-inactive",
                          ":/keyboard/full-number-active", ":/keyboard/full-symbol-inactive",
                          ":/keyboard/full-space-inactive", ":/keyboard/full-hide-inactive"}));
    QVERIFY(uiMissingImages().isEmpty());
    const QPoint k = kb.getPos() + ComponentInspector::buttons(kb).at(14).getPos();
    // The 100 x 60 box from (kx - 5, ky - 61) to (kx + 94, ky - 2).
    QCOMPARE(canvas.at(k.x() - 5, k.y() - 61), kPreview);
    QCOMPARE(canvas.at(k.x() + 94, k.y() - 2), kPreview);
    // Together with the two corners above, these points just outside the left, right and top edges
    // pin the size of the box, not only its presence.
    QVERIFY(canvas.at(k.x() - 6, k.y() - 30) != kPreview);
    QVERIFY(canvas.at(k.x() + 95, k.y() - 30) != kPreview);
    QVERIFY(canvas.at(k.x() + 40, k.y() - 62) != kPreview);
    // The band behind the digit row, 68 pixels above the keyboard.
    const int y = kb.getPos().y();
    // x = 2 is left of the first digit key, so the band itself is seen there. The digit keys start
    // 62 pixels above the keyboard, 6 below the top of the band.
    QCOMPARE(canvas.at(2, y - 68), QColor(0x2e, 0x2e, 0x2e));
    QVERIFY(canvas.at(2, y - 69) != QColor(0x2e, 0x2e, 0x2e));
    // The keyboard reaches the bottom right corner of the canvas, and the corner pixel lies on its
    // background, beyond the last key.
    QCOMPARE(canvas.at(uitest::canvasSize().width() - 1, uitest::canvasSize().height() - 1), QColor(0x2e, 0x2e, 0x2e));
}

// ---- Wi-Fi keyboard -------------------------------------------------------

void TestKeyboards::wifiTyping_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("steps"); // c: case/page key, s: symbol key
    QTest::addColumn<TypedKeys>("typed");
    QTest::addColumn<QString>("capsCaption");
    QTest::addColumn<QString>("symbolCaption");
    QTest::addColumn<bool>("capsChecked");

    for (UiBuild b : {UiBuild::Portrait, UiBuild::Default}) {
        const char *name = b == UiBuild::Portrait ? "portrait" : "default";
        QTest::addRow("%s new", name) << b << "" << TypedKeys{{1, "q"}, {11, "a"}, {19, "l"}, {26, "m"}}
                                      << "#+=" << ".?123" << false;
        QTest::addRow("%s upper case", name) << b << "c" << TypedKeys{{1, "Q"}, {26, "M"}} << "#+="
                                             << ".?123" << true;
        // On the symbol pages the caps key no longer changes case but flips between the two pages.
        // Entering them from upper case starts on the first page with the caps key unchecked.
        QTest::addRow("%s first symbol page", name)
            << b << "c s" << TypedKeys{{1, "1"}, {10, "0"}, {11, "-"}, {19, "\""}, {26, "%"}} << "#+="
            << "ABC" << false;
        // Keys 19 and 26 type the same characters on both symbol pages, while key 1 changes from
        // "1" to "[". The shared character on key 19 is what wifiSharedDisabledCharacter() relies
        // on.
        QTest::addRow("%s second symbol page", name)
            << b << "c s c" << TypedKeys{{1, "["}, {12, "\\"}, {13, "|"}, {19, "\""}, {26, "%"}} << "123"
            << "ABC" << true;
        QTest::addRow("%s back to the first symbol page", name) << b << "s c c" << TypedKeys{{1, "1"}}
                                                                << "#+=" << "ABC" << false;
        // Traced: upper case, first symbol page, second symbol page, letters. The upper case from
        // the first step is lost, unlike on the alphabet keyboard, where caps lock survives a
        // visit to the symbols.
        QTest::addRow("%s leaving symbols gives lower case", name)
            << b << "c s c s" << TypedKeys{{1, "q"}, {26, "m"}} << "123" << ".?123" << false;
    }
}

void TestKeyboards::wifiTyping()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, steps);
    QFETCH(TypedKeys, typed);
    QFETCH(QString, capsCaption);
    QFETCH(QString, symbolCaption);
    QFETCH(bool, capsChecked);
    uitest::useBuild(build);
    WifiAlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    // Skipping empty parts matters here: an empty string would otherwise split into one empty
    // step, and the else branch would take that for the symbol key.
    for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "c")
            kb.setCapsLockSwitch();
        else
            kb.setSymbolSwitch();
    }
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        QCOMPARE(kb.getKey(it.key()), it.value());
        QVERIFY(kb.isEnabled(it.key()));
    }
    uitest::Canvas canvas;
    kb.draw(canvas.painter);
    for (int i = 1; i <= 26; ++i)
        QCOMPARE(ComponentInspector::buttons(kb).at(i - 1).getText(), kb.getKey(i));
    // The caption of the caps key is compared only from state BUTTON_NUMBER upwards. In the lower
    // states the capsCaption column of a row is not used.
    if (kb.getCapsLockState() >= WifiAlphabetKeyboard::BUTTON_NUMBER)
        QCOMPARE(ComponentInspector::text(ComponentInspector::capsButton(kb)), capsCaption);
    QCOMPARE(ComponentInspector::text(ComponentInspector::symbolButton(kb)), symbolCaption);
    QCOMPARE(ComponentInspector::capsButton(kb).isChecked(), capsChecked);
    // The symbol key reads "ABC" and is checked on both symbol pages; on the letter pages it reads
    // ".?123" and is unchecked.
    QCOMPARE(ComponentInspector::symbolButton(kb).isChecked(), symbolCaption == "ABC");
}

void TestKeyboards::wifiKeyPlaces_data()
{
    addBuilds();
}

void TestKeyboards::wifiKeyPlaces()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    WifiAlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    QVERIFY(uiMissingImages().isEmpty());
    for (const KeyPlace &k : kWifiPlaces)
        checkKeyPlace(kb, k);
    int key = -1;
    const QRect first = placeOf(kWifiPlaces[0]);
    QVERIFY(kb.hitTest(QPoint(first.right() + 3, first.center().y()), key));
    QCOMPARE(key, 0);
    // One pixel above the keyboard is already outside, as this keyboard has no digit band. A miss
    // gives key 0, as on the alphabet keyboard.
    QVERIFY(!kb.hitTest(QPoint(10, keyboardRect().y() - 1), key));
    QCOMPARE(key, 0);
    // Entry 4 of kWifiPlaces is key 27. Once disabled it still counts as a hit, with key 0.
    kb.setEnabled(27, false);
    QVERIFY(kb.hitTest(placeOf(kWifiPlaces[4]).center(), key));
    QCOMPARE(key, 0);
}

void TestKeyboards::wifiSharedDisabledCharacter_data()
{
    addBuilds();
}

void TestKeyboards::wifiSharedDisabledCharacter()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    WifiAlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    // This overload disables a character, not a key, so the effect follows the character to
    // whichever page shows it.
    kb.setEnabled(QChar('"'), false);
    const QPoint k19 = ComponentInspector::buttons(kb).at(18).getRect().translated(kb.getPos()).center();
    int key = -1;

    // The letter page: key 19 types "l".
    QVERIFY(kb.hitTest(k19, key));
    QCOMPARE(key, 19);

    kb.setSymbolSwitch();
    for (int page = 0; page < 2; ++page) { // both symbol pages share the entry
        QVERIFY(!kb.isEnabled(19));
        QVERIFY(kb.hitTest(k19, key)); // before any paint too
        QCOMPARE(key, 0);
        // A press on a disabled character marks no button and is reported as 0, the blank area.
        kb.setPressed(19, true);
        QCOMPARE(pressedKeysOf(ComponentInspector::buttons(kb)), QList<int>());
        QCOMPARE(kb.isPressed(), 0);
        // The blank press has to be cleared so that the second page starts with nothing pressed.
        kb.clearPressed();
        uitest::Canvas canvas;
        kb.draw(canvas.painter);
        kwqscreen::RecordingDevice device;
        kwqscreen::record(device, [&](QPainter &p) { kb.draw(p); });
        QCOMPARE(device.findText(QStringLiteral("\""))->pen, QColor(0x8c, 0x89, 0x89));
        QCOMPARE(device.findText(kb.getKey(18))->pen, QColor(Qt::white));
        // Moves on to the second symbol page for the next pass.
        kb.setCapsLockSwitch();
    }
}

void TestKeyboards::wifiCaseOfDisabledLetter()
{
    WifiAlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    // Upper and lower case are separate characters with separate flags: key 11 is disabled while
    // it types "a" and enabled again once it types "A".
    kb.setEnabled(QChar('a'), false);
    QVERIFY(!kb.isEnabled(11));
    kb.setCapsLockSwitch();
    QCOMPARE(kb.getKey(11), QStringLiteral("A"));
    QVERIFY(kb.isEnabled(11));
    // A character no page shows gets an entry of its own.
    kb.setEnabled(QChar(0x00e9), true);
    QVERIFY(ComponentInspector::textEnabledMap(kb).value(0x00e9));
}

void TestKeyboards::wifiFunctionKeysAndNumbers_data()
{
    addBuilds();
}

void TestKeyboards::wifiFunctionKeysAndNumbers()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    WifiAlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    QCOMPARE(kb.getKey(30), QStringLiteral(" "));
    // Only key 30 among the function keys types something. 0, 32 and -1 lie outside the range;
    // they type nothing and also read as disabled.
    for (int n : {0, 27, 28, 29, 31, 32, -1})
        QCOMPARE(kb.getKey(n), QString());
    for (int n : {0, 32, -1})
        QVERIFY(!kb.isEnabled(n));

    kb.setPressed(1, true);
    kb.setPressed(2, true);
    QCOMPARE(pressedKeysOf(ComponentInspector::buttons(kb)), QList<int>({2}));
    QCOMPARE(kb.isPressed(), 2);
    // A function key takes over the press from letter key 2, so at most one of them is down.
    kb.setPressed(28, true);
    QVERIFY(ComponentInspector::capsButton(kb).isHit() && pressedKeysOf(ComponentInspector::buttons(kb)).isEmpty());
    QCOMPARE(kb.isPressed(), 28);
    kb.setPressed(32, true); // out of range: nothing
    QCOMPARE(kb.isPressed(), 28);
    kb.setEnabled(28, false);
    QCOMPARE(kb.isPressed(), 0); // a pressed key disabled since reads as blank
    kb.setEnabled(1, false);     // character keys are not changed by number
    QVERIFY(kb.isEnabled(1));
    kb.clearPressed();
    QCOMPARE(kb.isPressed(), -1);
    kb.setPressed(0, true);
    QVERIFY(kb.isComponentPressed());
}

void TestKeyboards::wifiPreviewBox_data()
{
    addBuilds();
}

void TestKeyboards::wifiPreviewBox()
{
    QFETCH(UiBuild, build);
    uitest::useBuild(build);
    WifiAlphabetKeyboard kb;
    placeKeyboard(kb, &font);
    kb.setPressed(12, true);
    uitest::Canvas canvas;
    kb.draw(canvas.painter);
    const QPoint k = kb.getPos() + ComponentInspector::buttons(kb).at(11).getPos();
    QCOMPARE(canvas.at(k.x() - 5, k.y() - 61), kPreview);
    QCOMPARE(canvas.at(k.x() + 94, k.y() - 2), kPreview);
    QVERIFY(canvas.at(k.x() + 95, k.y() - 30) != kPreview);
    QCOMPARE(canvas.at(k.x() + 3, k.y() + 3), kKeyPressed);
    // The first key starts 6 pixels in, so this pixel shows the keyboard's background.
    QCOMPARE(canvas.at(kb.getPos().x() + 1, kb.getPos().y() + 1), QColor(0x2e, 0x2e, 0x2e));

    // No preview for a disabled key.
    kb.setEnabled(QChar('s'), false);
    kb.clearPressed();
    // Set on the button directly, because kb.setPressed() would not mark a disabled key. This way
    // the painting itself has to hold back the preview.
    ComponentInspector::buttons(kb)[11].setPressed(true);
    // A new canvas is needed, since the first one still holds the red box at this very place.
    uitest::Canvas disabled;
    kb.draw(disabled.painter);
    QVERIFY(disabled.at(k.x() - 5, k.y() - 61) != kPreview);
}

KWQ_SCREEN_TEST_MAIN(TestKeyboards)
#include "tst_uikeyboards.moc"
