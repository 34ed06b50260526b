// The "..." elision of every component that cuts its text, in both builds,
// with the pinned screen font: where cutting starts, what is kept, which
// texts are never cut, and the button's caption cache.

#include "componentinspector.h"
#include "screenkit.h"
#include "testroot.h"
#include "uitest.h"
#include "ui/imagebutton.h"
#include "ui/messagebox.h"
#include "ui/textlabel.h"
#include "ui/wifibuttons.h"

#include <QtTest>

#include <functional>

namespace {

enum Component { Button, Label, WifiRow, CustomButton, MessageTitle, ConfirmTitle };

// Draw `text` with `room` pixels available for it and return what was drawn.
QString drawnText(Component component, const QString &text, int room, QFont *font)
{
    kwqscreen::RecordingDevice device;
    kwqscreen::record(device, [&](QPainter &p) {
        switch (component) {
        case Button: {
            // Each case widens the component by what it takes off the text's room, here the offset
            // of 7, so a given room means the same number of pixels for text in all six.
            ImageButton b(10, 10, room + 7, 60);
            b.setTextOffset(7, 0); // the room is the text box less the offset
            b.setTextInfo(Qt::white, font, Qt::AlignLeft | Qt::AlignVCenter);
            b.setText(text);
            b.draw(p, QPoint(0, 0), false);
            break;
        }
        case Label: {
            TextLabel l(10, 10, room, 60, Qt::white, font, Qt::AlignLeft | Qt::AlignVCenter, text);
            l.draw(p);
            break;
        }
        case WifiRow: {
            WifiImageButton row;
            // Runs before the width is worked out, which reads the two icons from the row. 43 is
            // the text offset given to setTextInfo below; icons of 20 and 30 pixels would make the
            // row room + 43 + 20 + 30 + 40 wide.
            row.init();
            // The name's room leaves out both icons' widths and 40 pixels.
            row.setData(10, 10, room + 43 + ComponentInspector::keyImg(row).width() + ComponentInspector::wifiImg4(row).width() + 40, 53);
            row.setTextInfo(Qt::white, font, 43, 0);
            WifiInfo info;
            info.ESSID = text;
            info.signal = -40;
            row.setWifiInfo(info);
            row.draw(p, QPoint(0, 0), false);
            break;
        }
        case CustomButton: {
            WifiCustomButton b;
            b.setData(10, 10, room + 12, 53);
            b.setTextOffset(12, 0);
            b.setTextInfo(Qt::white, font, Qt::AlignLeft | Qt::AlignVCenter);
            b.setText(text);
            b.draw(p, QPoint(0, 0));
            break;
        }
        case MessageTitle: {
            MessageBoxPanel box;
            box.setData(10, 200, room + 60, 177, 1024, 1024);
            box.init(font, 100);
            box.setTextInfo(font, Qt::white);
            box.setText(text, QString());
            box.draw(p);
            break;
        }
        case ConfirmTitle: {
            InfoConfirmPanel panel;
            // The confirm title's margin depends on the build, 60 in portrait and 40 otherwise, so
            // the build has to be chosen before drawnText is called.
            panel.setData(10, 200, room + (uiIsPortrait() ? 60 : 40), 177, 1024, 1024);
            panel.init(font);
            panel.setTextInfo(font, Qt::white);
            panel.setText(text, QString());
            panel.draw(p);
            break;
        }
        }
    });
    // Pieces are joined in drawing order, so a text drawn in several runs still compares as one
    // string.
    return device.textStrings().join(QString());
}

} // namespace

// Checks the cut against the font's own metrics and not against fixed cut strings. drawnText
// builds one component and draws it on a recording device; elision() runs that for the whole
// table, and the other slots look at special rules: line feeds, the button's cache, the label's
// repeated cuts and surrogate pairs.
class TestElision : public QObject
{
    Q_OBJECT

private slots:
    void elision_data();
    void elision();
    void buttonKeepsLineFeedCaptions();
    void buttonCacheIsKeyedOnTheCaption();
    void labelCutFollowsTextFontAndWidth();
    void cutNeverSplitsASurrogatePair();

private:
    QFont font = uitest::pinnedFont(24);
};

void TestElision::elision_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extra"); // room minus the text's width
    QTest::addColumn<bool>("cut");

    const struct
    {
        Component c;
        const char *name;
    } components[] = {{Button, "button"},         {Label, "label"},
                      {WifiRow, "wifi row"},      {CustomButton, "custom button"},
                      {MessageTitle, "message"}, {ConfirmTitle, "confirm"}};
    // With extra = 0 the text is as wide as the room and is still cut, since it must be narrower.
    // The three-character text stays whole even when it is 30 pixels too wide.
    const struct
    {
        const char *name, *text;
        int extra;
        bool cut;
    } cases[] = {
        {"fits with a pixel to spare", "Extruder temperature", 1, false},
        {"exactly as wide as the room", "Extruder temperature", 0, true},
        {"far too wide", "Extruder temperature", -150, true},
        {"three characters", "WWW", -30, false},
        {"four characters", "WWWW", -2, true},
        {"Chinese", "\u6253\u5370\u673a\u6e29\u5ea6\u8bbe\u7f6e", -40, true},
    };
    for (UiBuild build : kwqscreen::allBuilds())
        for (const auto &comp : components)
            for (const auto &c : cases)
                QTest::addRow("%s %s: %s", qPrintable(kwqscreen::buildName(build)), comp.name, c.name)
                    << build << int(comp.c) << QString::fromUtf8(c.text) << c.extra << c.cut;
}

void TestElision::elision()
{
    QFETCH(UiBuild, build);
    QFETCH(int, component);
    QFETCH(QString, text);
    QFETCH(int, extra);
    QFETCH(bool, cut);
    uitest::useBuild(build);
    kwqscreen::RecordingDevice device;
    // Measured for a recording device, the kind drawnText paints on, because metrics depend on the
    // device's resolution and the boundary rows turn on one pixel.
    const QFontMetrics fm(font, &device);
    const int room = fm.horizontalAdvance(text) + extra;

    const QString drawn = drawnText(Component(component), text, room, &font);
    if (!cut) {
        QCOMPARE(drawn, text);
        return;
    }
    // The longest "first n characters and ..." narrower than the room.
    QVERIFY2(drawn.endsWith(QStringLiteral("...")), qPrintable(drawn));
    const QString kept = drawn.chopped(3);
    QVERIFY(!kept.isEmpty() && text.startsWith(kept));
    QVERIFY(fm.horizontalAdvance(drawn) < room);
    // One more character must not fit. A cut replaces at least the last three characters, so of
    // the 20 in "Extruder temperature" at most 17 are kept, and of "WWWW" just one; at that limit
    // there is no longer candidate to test.
    if (kept.size() < text.size() - 3)
        QVERIFY(fm.horizontalAdvance(text.left(kept.size() + 1) + QStringLiteral("...")) >= room);
    QVERIFY(uiMissingImages().isEmpty());
}

void TestElision::buttonKeepsLineFeedCaptions()
{
    // Much too narrow for the 20 characters, but a caption with a line feed is exempt from
    // cutting.
    ImageButton b(0, 0, 40, 80);
    b.setTextInfo(Qt::white, &font, Qt::AlignCenter);
    b.setText(QStringLiteral("Extruder\ntemperature"));
    kwqscreen::RecordingDevice device;
    kwqscreen::record(device, [&](QPainter &p) { b.draw(p, QPoint(0, 0), false); });
    QCOMPARE(ComponentInspector::trimText(b), b.getText());
    QVERIFY(!device.textStrings().join(QString()).contains(QStringLiteral("...")));
}

void TestElision::buttonCacheIsKeyedOnTheCaption()
{
    ImageButton b(0, 0, 120, 60);
    b.setTextInfo(Qt::white, &font, Qt::AlignLeft);
    b.setText(QStringLiteral("Extruder temperature"));
    auto draw = [&] {
        kwqscreen::RecordingDevice device;
        kwqscreen::record(device, [&](QPainter &p) { b.draw(p, QPoint(0, 0), false); });
        return device.textStrings().join(QString());
    };
    const QString first = draw();
    QVERIFY(first.endsWith(QStringLiteral("...")));
    // A wider text box with the same caption keeps the earlier cut.
    b.setTextSize(800, 60);
    QCOMPARE(draw(), first);
    // A new caption is measured again.
    b.setText(QStringLiteral("Extruder temperatures"));
    // One letter longer than before and still drawn whole, which shows that the 800-pixel box was
    // in force earlier and that the old cut came from the cache.
    QCOMPARE(draw(), QStringLiteral("Extruder temperatures"));
}

// A label keeps its cut between paints, and cuts again when its text, its
// font (changed in place, as the screen's fonts are shared), its width or
// its elision switch changed.
void TestElision::labelCutFollowsTextFontAndWidth()
{
    // A font of its own, since the test resizes it and the member font is used by the other slots.
    QFont shared = uitest::pinnedFont(24);
    TextLabel l(0, 0, 120, 60, Qt::white, &shared, Qt::AlignLeft, QStringLiteral("Extruder temperature"));
    auto draw = [&] {
        kwqscreen::RecordingDevice device;
        kwqscreen::record(device, [&](QPainter &p) { l.draw(p); });
        return device.textStrings().join(QString());
    };
    const QString cut = draw();
    QVERIFY(cut.endsWith(QStringLiteral("...")));
    QCOMPARE(draw(), cut);
    l.setWidth(800);
    QCOMPARE(draw(), QStringLiteral("Extruder temperature"));
    // The label is not told of this change; it has to notice it at the next paint through the font
    // it points to. At 120 pixels the text no longer fits in 800.
    shared.setPixelSize(120);
    QVERIFY(draw().endsWith(QStringLiteral("...")));
    l.setTextDotted(false);
    QCOMPARE(draw(), QStringLiteral("Extruder temperature"));
    l.setTextDotted(true);
    l.setText(QStringLiteral("Bed"));
    QCOMPARE(draw(), QStringLiteral("Bed"));
}

void TestElision::cutNeverSplitsASurrogatePair()
{
    // Network names may hold characters outside the basic plane.
    const QString face = QString::fromUcs4(U"\U0001F600");
    const QString name = QStringLiteral("Cafe ") + face + face + face + face + face + face;
    kwqscreen::RecordingDevice device;
    const QFontMetrics fm(font, &device);
    // The room grows by 3 pixels a step from the width of "Cafe ..." to just under the whole name,
    // moving the cut through the faces. Each face is two QChars, so a cut counted in QChars could
    // land after the first half.
    for (int room = fm.horizontalAdvance(QStringLiteral("Cafe ...")); room < fm.horizontalAdvance(name);
         room += 3) {
        const QString drawn = drawnText(WifiRow, name, room, &font);
        const QString kept = drawn.endsWith(QStringLiteral("...")) ? drawn.chopped(3) : drawn;
        // A high surrogate at the end means the second half of its pair was dropped.
        QVERIFY2(kept.isEmpty() || !kept.back().isHighSurrogate(), qPrintable(QString::number(room)));
    }
}

KWQ_SCREEN_TEST_MAIN(TestElision)
#include "tst_uielide.moc"
