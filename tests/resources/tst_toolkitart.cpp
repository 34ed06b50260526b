// The toolkit's own images in use: every keyboard and the Wi-Fi row, laid
// out as the screens lay them out, load all their pictures from the build's
// resource set, each picture covers its key exactly, the row's icons fit
// the row, and the keyboards' captions go through the catalogue.

#include "componentinspector.h"
#include "screenkit.h"

#include "network/wifiinfo.h"
#include "ui/alphabetkeyboard.h"
#include "ui/checkbox.h"
#include "ui/imagebutton.h"
#include "ui/numberkeyboard.h"
#include "ui/uiimage.h"
#include "ui/wifibuttons.h"
#include "ui/wifikeyboard.h"

#include <QPainter>
#include <QTest>

using namespace kwqscreen;

namespace {

// The keyboards' top edge on each canvas, as every screen places them.
int keyboardTop()
{
    // Callers take the height as the canvas height less this value, so the keyboard reaches down
    // to the canvas's bottom edge.
    return uiIsPortrait() ? 334 : 686;
}

// The canvas rectangles of a keyboard's keys.
template<typename Keyboard>
QList<QRectF> keyRects(Keyboard &keyboard, const QList<const ImageButton *> &extra,
                       const QList<const CheckBox *> &switches)
{
    // Keys are placed relative to their keyboard, while images are recorded in canvas coordinates,
    // so the keyboard's position is added to each. A key at (10, 5) on a keyboard at (0, 334)
    // becomes (10, 339).
    QList<QRectF> rects;
    for (const ImageButton &key : ComponentInspector::buttons(keyboard))
        rects << QRectF(key.getRect().translated(ComponentInspector::pos(keyboard)));
    // These are the keys held outside the keyboard's button list; the caller has to name them, or
    // their pictures would seem to cover no key.
    for (const ImageButton *key : extra)
        rects << QRectF(key->getRect().translated(ComponentInspector::pos(keyboard)));
    // Switches are check boxes, which give a position and a size instead of a rectangle.
    for (const CheckBox *key : switches)
        rects << QRectF(QRect(key->getPos() + ComponentInspector::pos(keyboard), key->getSize()));
    return rects;
}

// Every image drawn covers one key exactly: the picture has the key's size.
void verifyImagesCoverTheirKeys(const RecordingDevice &device, const QList<QRectF> &keys, const char *what)
{
    // Without this, a keyboard that drew no picture at all would pass, as the loop would have
    // nothing to test.
    QVERIFY2(!device.images().isEmpty(), what);
    for (const ImageItem &image : device.images()) {
        QVERIFY2(!image.name.isEmpty(), what);
        // The rectangles must be equal, not just overlap, so a picture one pixel narrower than its
        // key fails. Keys without a picture are not reported, since some show only a caption.
        QVERIFY2(keys.contains(image.target),
                 qPrintable(QStringLiteral("%1: %2 at (%3, %4) %5 x %6 covers no key")
                                .arg(what, image.name)
                                .arg(image.target.x())
                                .arg(image.target.y())
                                .arg(image.target.width())
                                .arg(image.target.height())));
    }
}

} // namespace

// The tests draw the components into a RecordingDevice and check the names, places and texts it
// has noted, not pixels.
class TestToolkitArt : public QObject
{
    Q_OBJECT

private slots:
    void keyboardsLoadEveryPictureAtTheirKeySize_data();
    void keyboardsLoadEveryPictureAtTheirKeySize();
    void wifiRowIconsFitTheRow_data();
    void wifiRowIconsFitTheRow();
    void keyboardCaptionsGoThroughTheCatalogue();
};

void TestToolkitArt::keyboardsLoadEveryPictureAtTheirKeySize_data()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild build : allBuilds())
        QTest::newRow(qPrintable(buildName(build))) << build;
}

void TestToolkitArt::keyboardsLoadEveryPictureAtTheirKeySize()
{
    QFETCH(UiBuild, build);
    // The build comes before everything else, since the canvas size and the keyboard's top edge
    // depend on it.
    QVERIFY(useBuild(build));
    QFont font = screenFont(20);
    const QSize canvas = canvasSize();

    // The value editors' keypad: (0, 271, W, H - 272) or (0, 622, 600, 401).
    NumberKeyboard keypad;
    keypad.init(&font);
    // The portrait keypad ends one pixel above the canvas's bottom edge: 271 + (H - 272) = H - 1.
    // The other one ends at 622 + 401 = 1023.
    if (uiIsPortrait())
        keypad.setData(0, 271, canvas.width(), canvas.height() - 272);
    else
        keypad.setData(0, 622, 600, 401);
    RecordingDevice keypadDrawing;
    record(keypadDrawing, [&](QPainter &p) { keypad.draw(p); });
    verifyImagesCoverTheirKeys(keypadDrawing, keyRects(keypad, {}, {}), "number keyboard");
    // The whole list is compared, so a second picture on the keypad would fail as well as a
    // missing one. Nothing is pressed, hence the inactive delete picture.
    QCOMPARE(keypadDrawing.imageNames(), QStringList{QStringLiteral(":/keyboard/keyboard-del-inactive")});

    // The alphabet keyboard with its digit row, then with both switches on
    // and the number key disabled.
    AlphabetKeyboard alpha;
    alpha.init(&font);
    alpha.setData(0, keyboardTop(), canvas.width(), canvas.height() - keyboardTop());
    alpha.setNumberSwitch();
    RecordingDevice alphaDrawing;
    record(alphaDrawing, [&](QPainter &p) { alpha.draw(p); });
    // The key rectangles are taken once, after the digit row is switched on, and used again for
    // the second drawing. The test thus also demands that caps lock and the symbol page leave the
    // picture keys where they are.
    const QList<QRectF> alphaKeys =
        keyRects(alpha, {&ComponentInspector::delButton(alpha), &ComponentInspector::spaceButton(alpha), &ComponentInspector::hideButton(alpha)},
                 {&ComponentInspector::capsButton(alpha), &ComponentInspector::numberSwitchButton(alpha), &ComponentInspector::symbolButton(alpha)});
    verifyImagesCoverTheirKeys(alphaDrawing, alphaKeys, "alphabet keyboard");
    alpha.setCapsLockSwitch();
    alpha.setSymbolSwitch();
    // Key 39 is the number key here; disabling it must bring up the full-number-disabled picture
    // looked for below.
    alpha.setEnabled(39, false);
    RecordingDevice alphaSwitched;
    record(alphaSwitched, [&](QPainter &p) { alpha.draw(p); });
    verifyImagesCoverTheirKeys(alphaSwitched, alphaKeys, "alphabet keyboard, switched");
    // The size check alone would accept the old pictures, which cover the same keys, so the
    // pictures of the new states are asked for by name.
    QVERIFY(alphaSwitched.findImage(QStringLiteral(":/keyboard/full-capslock-active")));
    QVERIFY(alphaSwitched.findImage(QStringLiteral(":/keyboard/full-symbol-active")));
    QVERIFY(alphaSwitched.findImage(QStringLiteral(":/keyboard/full-number-disabled")));

    // The Wi-Fi keyboard on its letter page and pressed.
    WifiAlphabetKeyboard wifi;
    wifi.init(&font);
    wifi.setData(0, keyboardTop(), canvas.width(), canvas.height() - keyboardTop());
    // Key 27 is the delete key on this keyboard: pressing it must switch its picture to
    // full-del-active, as checked below.
    wifi.setPressed(27, true);
    RecordingDevice wifiDrawing;
    record(wifiDrawing, [&](QPainter &p) { wifi.draw(p); });
    verifyImagesCoverTheirKeys(wifiDrawing,
                               keyRects(wifi, {&ComponentInspector::delButton(wifi), &ComponentInspector::spaceButton(wifi), &ComponentInspector::hideButton(wifi)},
                                        {&ComponentInspector::capsButton(wifi), &ComponentInspector::symbolButton(wifi)}),
                               "Wi-Fi keyboard");
    QVERIFY(wifiDrawing.findImage(QStringLiteral(":/keyboard/full-del-active")));

    // This comes last, when the three keyboards have asked for their pictures, so that a name that
    // failed to load in any drawing above can show up.
    QCOMPARE(uiMissingImages(), QStringList());
}

void TestToolkitArt::wifiRowIconsFitTheRow_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QRect>("row");
    QTest::addColumn<int>("deleteOffset");
    // A list row and its delete button's offset, as the WLAN page lays them.
    QTest::newRow("portrait") << UiBuild::Portrait << QRect(539, 236, 392, 53) << 360;
    // The offset counts from the row's left edge. The delete button thus starts at 539 + 360 = 899
    // in portrait, in a row ending at 931, and at 194 + 300 = 494 here, in a row ending at 520.
    QTest::newRow("default") << UiBuild::Default << QRect(194, 421, 326, 53) << 300;
}

void TestToolkitArt::wifiRowIconsFitTheRow()
{
    QFETCH(UiBuild, build);
    QFETCH(QRect, row);
    QFETCH(int, deleteOffset);
    QVERIFY(useBuild(build));
    QFont font = screenFont(14);
    WifiImageButton button;
    button.init();
    button.setData(row.x(), row.y(), row.width(), row.height());
    button.setSwitchColor(QColor(46, 49, 52), QColor(87, 87, 87));
    // The name starts 43 pixels into the row; the marker check at the end relies on the same
    // number.
    button.setTextInfo(Qt::white, &font, 43, 0);
    WifiInfo info;
    // These values bring out every part of the row at once: the lock, the marker, the signal icon
    // numbered 4 and a name too long to fit.
    info.keyFlag = true;
    info.isCustom = true;
    info.signal = -40;
    info.ESSID = QStringLiteral("A network with a rather long name indeed");
    button.setWifiInfo(info);

    RecordingDevice plain;
    // The last argument decides whether the marker for hand-entered networks is looked for: it is
    // false here and true in the second drawing, with the same network data.
    record(plain, [&](QPainter &p) { button.draw(p, QPoint(0, 0), false); });
    const ImageItem *lock = plain.findImage(QStringLiteral(":/cn/setting/wifi-lock"));
    const ImageItem *signal = plain.findImage(QStringLiteral(":/cn/setting/wifi-icon-4"));
    // findImage gives null for a picture that wasn't drawn, so both pointers are checked before
    // they are used.
    QVERIFY(lock && signal);
    // One pixel is taken off each side, so the icons must also keep clear of the row's edge. In
    // portrait the row from (539, 236) to (931, 289) leaves (540, 237) to (930, 288).
    const QRectF inside = QRectF(row).adjusted(1, 1, -1, -1);
    QVERIFY(inside.contains(lock->target) && inside.contains(signal->target));
    // Together with the next checks this fixes the order from left to right: name, lock, signal
    // icon, delete button, with none overlapping its neighbour.
    QVERIFY(lock->target.right() <= signal->target.left());
    // The delete button stands right of the signal icon.
    QVERIFY(signal->target.right() <= row.x() + deleteOffset);
    // The elided name ends left of the lock.
    QCOMPARE(plain.texts().size(), 1);
    // The dots prove that the name really was shortened; a name that fitted would make the
    // following check say little.
    QVERIFY(plain.texts()[0].text.endsWith(QLatin1String("...")));
    QVERIFY(plain.texts()[0].rect.right() <= lock->target.left());

    // A hand-entered network's marker stands left of the name.
    RecordingDevice custom;
    record(custom, [&](QPainter &p) { button.draw(p, QPoint(0, 0), true); });
    const ImageItem *marker = custom.findImage(QStringLiteral(":/cn/setting/wifi-custom-icon"));
    QVERIFY(marker);
    QVERIFY(inside.contains(marker->target));
    // The name's own offset is the limit, so the marker has to fit into the 43 pixels before the
    // text.
    QVERIFY(marker->target.right() <= row.x() + 43);
    QCOMPARE(uiMissingImages(), QStringList());
}

void TestToolkitArt::keyboardCaptionsGoThroughTheCatalogue()
{
    QFont font = screenFont(20);
    for (UiBuild build : allBuilds()) {
        QVERIFY(useBuild(build));
        WifiAlphabetKeyboard wifi;
        wifi.init(&font);
        wifi.setData(0, keyboardTop(), canvasSize().width(), canvasSize().height() - keyboardTop());
        // The catalogue is set up after init and setData, so the letter page passes only if its
        // caption is looked up when it is drawn. The added Cyrillic letters make each translation
        // differ from its source text, so an untranslated caption can't be mistaken for it.
        FixtureCatalogue catalogue({{QStringLiteral(".?123"), QStringLiteral("?123ф")},
                                    {QStringLiteral("ABC"), QStringLiteral("АБВ")},
                                    {QStringLiteral("#+="), QStringLiteral("#+=ф")},
                                    {QStringLiteral("123"), QStringLiteral("123ф")}});
        RecordingDevice letters;
        record(letters, [&](QPainter &p) { wifi.draw(p); });
        QVERIFY(letters.findText(QStringLiteral("?123ф")));
        // The symbol page offers the way back to the letters and on to the second symbol page, so
        // two more captions can be checked.
        wifi.setSymbolSwitch();
        RecordingDevice symbols;
        record(symbols, [&](QPainter &p) { wifi.draw(p); });
        QVERIFY(symbols.findText(QStringLiteral("АБВ")));
        QVERIFY(symbols.findText(QStringLiteral("#+=ф")));
        // On the symbol page the caps lock key leads to the second symbol page, where its caption
        // becomes the one for "123".
        wifi.setCapsLockSwitch();
        // Each page gets its own recording, so a caption left from an earlier page can't satisfy a
        // later check.
        RecordingDevice second;
        record(second, [&](QPainter &p) { wifi.draw(p); });
        QVERIFY(second.findText(QStringLiteral("123ф")));
        // The untranslated caption must not appear either, which a search for the translated texts
        // alone wouldn't notice.
        QVERIFY(!second.findText(QStringLiteral("ABC")));
    }
}

KWQ_SCREEN_TEST_MAIN(TestToolkitArt)
#include "tst_toolkitart.moc"
