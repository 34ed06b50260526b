// The number entry the settings value panels share: the typing rule as one
// table over the five panels (a point where one may be typed, the largest
// value, the highlight that the first key replaces), then the same rule
// through real taps on the number pad of an open panel.

#include "componentinspector.h"
#include "paintwidget-advanced.h"
#include "screenfixture.h"
#include "tuneinspector.h"
#include "advancedinspector.h"

#include <QTest>

using namespace kwqscreen;

// The rows and bodies of both tests as static functions without shared state; the QObject class at
// the end only forwards to them. typingRule feeds strings to typedValue() with no screen, while
// keysThroughTaps needs an open panel. When only the second fails, look at key positions or at
// press and release handling first.
struct AdvancedEntryTests
{
    using Area_ = AdvancedInspector;
    using Panel = AdvancedInspector::ValuePanel;

    // A number pad key of a character: digits, "." and "D" for delete.
    static int keyOf(QChar c)
    {
        // The point and "D" are caught before the last line because digitValue() gives -1 for
        // both.
        if (c == QLatin1Char('.'))
            return NumberKeyboard::KEY_POINT;
        // Zero needs its own key number: digitValue() would give 0, which typingRule uses as a
        // number that is no key.
        if (c == QLatin1Char('0'))
            return NumberKeyboard::KEY_ZERO;
        if (c == QLatin1Char('D'))
            return NumberKeyboard::KEY_DELETE;
        // "7" gives 7. Another character gives -1, so the rows' keys may hold only digits, "." and
        // "D".
        return c.digitValue();
    }

    static void typingRule_data();
    static void typingRule();
    static void keysThroughTaps_data();
    static void keysThroughTaps();
};
using Tests = AdvancedEntryTests;

void Tests::typingRule_data()
{
    // The columns come before the rows, and each row streams its values in this order. The panel
    // travels as an int and is cast back in the test.
    QTest::addColumn<int>("panelIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    const struct
    {
        Panel panel;
        const char *name;
    } panels[] = {{Panel::Preheat, "preheat"},
                  {Panel::StepsPerUnit, "steps"},
                  {Panel::AutoTuneTemperature, "tune temperature"},
                  {Panel::AutoTuneCycles, "cycles"},
                  {Panel::PIDValue, "pid"}};
    // What every panel shares.
    for (const auto &p : panels) {
        // A QByteArray, so that "+" joins the panel's name and the row's title; two plain C
        // strings cannot be added.
        const QByteArray n(p.name);
        // The key replaces the marked text: 8 then 5 gives 5, not 85.
        QTest::newRow(n + ": highlighted value replaced by the key") << int(p.panel) << "8" << true << "5" << "5";
        QTest::newRow(n + ": highlighted value cleared by delete") << int(p.panel) << "8" << true << "D" << "";
        QTest::newRow(n + ": lone zero replaced") << int(p.panel) << "0" << false << "7" << "7";
        QTest::newRow(n + ": delete takes the last character") << int(p.panel) << "12" << false << "D" << "1";
        QTest::newRow(n + ": delete on an empty field") << int(p.panel) << "" << false << "D" << "";
        QTest::newRow(n + ": no key types nothing") << int(p.panel) << "1" << false << "" << "1";
    }

    // Panels that take a point, at most two decimals.
    QTest::newRow("preheat: zero replaced by a lone point") << int(Panel::Preheat) << "0" << false << "." << ".";
    QTest::newRow("preheat: 310 may be typed") << int(Panel::Preheat) << "" << false << "310" << "310";
    QTest::newRow("preheat: a further 0 after 310 refused") << int(Panel::Preheat) << "310" << false << "0" << "310";
    // A refused key leaves the text as it was, neither cleared nor set to the largest value: 3 and
    // 31 are taken, 311 is over 310, so 31 stays.
    QTest::newRow("preheat: 311 refused at its last digit") << int(Panel::Preheat) << "" << false << "311" << "31";
    QTest::newRow("preheat: 3.14 may be typed") << int(Panel::Preheat) << "" << false << "3.14" << "3.14";
    QTest::newRow("preheat: a third decimal refused") << int(Panel::Preheat) << "3.14" << false << "1" << "3.14";
    QTest::newRow("preheat: a second point refused") << int(Panel::Preheat) << "3." << false << "." << "3.";
    QTest::newRow("steps: 2000 may be typed") << int(Panel::StepsPerUnit) << "" << false << "2000" << "2000";
    QTest::newRow("steps: 20000 refused") << int(Panel::StepsPerUnit) << "2000" << false << "0" << "2000";
    // Only the whole part is held against the largest value, so 2000.5 passes although it is above
    // 2000.
    QTest::newRow("steps: decimals do not count to the largest") << int(Panel::StepsPerUnit) << "2000" << false << ".5"
                                                                   << "2000.5";
    QTest::newRow("steps: 93.5") << int(Panel::StepsPerUnit) << "" << false << "93.5" << "93.5";
    // The point replaces the lone zero, then the text grows from "." to ".0" to ".01". The zero in
    // ".0" is not a lone zero and stays.
    QTest::newRow("pid: 0.01 types past the lone zero") << int(Panel::PIDValue) << "0" << false << ".01" << ".01";
    QTest::newRow("pid: a third decimal refused") << int(Panel::PIDValue) << "22.20" << false << "1" << "22.20";
    QTest::newRow("pid: 2001 refused") << int(Panel::PIDValue) << "200" << false << "1" << "200";

    // Panels that take whole numbers only.
    QTest::newRow("cycles: 1 then 0 gives 10") << int(Panel::AutoTuneCycles) << "" << false << "10" << "10";
    QTest::newRow("cycles: the point refused") << int(Panel::AutoTuneCycles) << "1" << false << "." << "1";
    // A refused point must not take the lone zero with it, or the field would end up empty.
    QTest::newRow("cycles: the point refused on a lone zero") << int(Panel::AutoTuneCycles) << "0" << false << "."
                                                               << "0";
    QTest::newRow("cycles: 11 refused") << int(Panel::AutoTuneCycles) << "1" << false << "1" << "1";
    QTest::newRow("tune temperature: 310 may be typed") << int(Panel::AutoTuneTemperature) << "" << false << "310"
                                                        << "310";
    QTest::newRow("tune temperature: 3100 refused") << int(Panel::AutoTuneTemperature) << "310" << false << "0"
                                                    << "310";
    QTest::newRow("tune temperature: the point refused") << int(Panel::AutoTuneTemperature) << "21" << false << "."
                                                         << "21";
}

void Tests::typingRule()
{
    QFETCH(int, panelIndex);
    const Panel panel = Panel(panelIndex);
    QFETCH(QString, text);
    QFETCH(bool, highlighted);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    // Rows without keys are handled apart, since the loop below would run no step and pass without
    // calling typedValue() at all.
    if (keys.isEmpty()) {
        // A number that is no key of the pad.
        QCOMPARE(Area_::typedValue(panel, text, highlighted, 0), expected);
        QCOMPARE(Area_::typedValue(panel, text, highlighted, 13), expected);
        return;
    }
    for (QChar c : keys) {
        text = Area_::typedValue(panel, text, highlighted, keyOf(c));
        // The highlight counts for the first key only. Left true, each key would replace the whole
        // text, and typing 310 would end as 0.
        highlighted = false;
    }
    QCOMPARE(text, expected);
}

void Tests::keysThroughTaps_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("panelIndex");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    // The same keys and results in both builds: the layout may move the pad's keys but must not
    // change the typing rule.
    for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
        const QByteArray b = build == UiBuild::Portrait ? "portrait: " : "default: ";
        // The panel opens with a highlighted 80: 1 replaces it, 0 makes 10, then 100 is over the
        // largest value and the point is not taken.
        QTest::newRow(b + "cycles 1, 0, 0 and a point") << build << int(Panel::AutoTuneCycles) << "100." << "10";
        QTest::newRow(b + "steps replace 80 by 81.255") << build << int(Panel::StepsPerUnit) << "81.255" << "81.25";
        QTest::newRow(b + "pid delete first") << build << int(Panel::PIDValue) << "D1.5" << "1.5";
    }
}

void Tests::keysThroughTaps()
{
    QFETCH(UiBuild, build);
    QFETCH(int, panelIndex);
    const Panel panel = Panel(panelIndex);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    TuneInspector tune(s);
    splashOver(s);
    Area_::openValuePanel(s, panel, QStringLiteral("80"));
    // QVERIFY leaves the test at once on failure, so no key is tapped unless the panel is open,
    // its value marked and the pad visible.
    QVERIFY(Area_::valuePanelParts(s, panel).open);
    QVERIFY(tune.paramValueEdit().isHighlighted());
    QVERIFY(tune.paramValueBoard().isVisible());
    for (QChar c : keys) {
        const int key = keyOf(c);
        // Key numbers start at 1 and the button list at 0, hence key - 1. The button's centre is
        // relative to the pad, so the pad's own position is added.
        const QPoint at = ComponentInspector::pos(tune.paramValueBoard()) + ScreenFixture::centreOf(ComponentInspector::buttons(tune.paramValueBoard())[key - 1]);
        QVERIFY(Area_::pressValuePanel(s, panel, at));
        // A refused key repaints too: the last 0 and the point of "100." change no text but still
        // end in Repaint.
        QCOMPARE(Area_::releaseValuePanel(s, panel, at, nullptr), TouchEnd::Repaint);
    }
    QCOMPARE(tune.paramValueEdit().getText(), expected);
    QVERIFY(!tune.paramValueEdit().isHighlighted());
    // Nothing marked: the open panel swallows the release quietly.
    QCOMPARE(Area_::releaseValuePanel(s, panel, QPoint(1, 1), nullptr), TouchEnd::Quiet);
    // Closing must also empty the field and hide the pad, because all the panels in these rows use
    // the same two components and would otherwise pass on leftovers.
    Area_::closeValuePanel(s, panel);
    QVERIFY(!Area_::valuePanelParts(s, panel).open);
    QVERIFY(tune.paramValueEdit().getText().isEmpty());
    QVERIFY(!tune.paramValueBoard().isVisible());
}

class TestAdvancedEntry : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots and pairs a test with its rows by name, so the "_data" slot
    // must keep the test's exact name in front.
    void typingRule_data() { Tests::typingRule_data(); }
    void typingRule() { Tests::typingRule(); }
    void keysThroughTaps_data() { Tests::keysThroughTaps_data(); }
    void keysThroughTaps() { Tests::keysThroughTaps(); }
};

KWQ_SCREEN_TEST_MAIN(TestAdvancedEntry)
#include "tst_advancedentry.moc"
