// The value panels of the Tune page and the Home gauges: the entry rules
// as a pure function, then the same rules through real taps on the
// keyboard with the one G-code line OK sends (one and two extruders, the
// fan's 0..255 scale, the bounds); the Home gauges opening with their
// targets; and the painted rows with their green targets.

#include "componentinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "settingsinspector.h"
#include "tuneinspector.h"
#include "paintwidget-tune.h"
#include "controltabtest.h"

#include <QFontInfo>
#include <QTest>

#include <string>

using namespace kwqscreen;

// Checks value entry, the resulting commands and the painted output against tables of expected
// results. The simpler tests call TuneInspector's functions directly, while the others build a
// ScreenFixture and work on the live screen through inspector objects. A tap test opens a panel
// from a list row or a gauge, types with typeKeys and presses OK or Cancel, and a CommandLog
// created beforehand collects what is sent. Painted text is captured in a RecordingDevice and
// searched there. A list row number depends on the extruder count, whereas a parameter number (0
// to 6) does not, so the tables carry both where they differ.
struct TuneTests : ControlTabKit
{
    // The keys of a text: digits, "." and "D" for delete.
    static void typeKeys(ScreenFixture &fx, NumberKeyboard &board, const QString &keys)
    {
        // Key codes count from 1 and the button array from 0, hence the key - 1 below: the digit 5
        // taps button 4. Zero needs its own branch, since its digit value would give index -1.
        // Other characters must not be passed, because digitValue() returns -1 for them and the
        // index would fall outside the array.
        for (QChar c : keys) {
            int key = 0;
            if (c == QLatin1Char('.'))
                key = NumberKeyboard::KEY_POINT;
            else if (c == QLatin1Char('0'))
                key = NumberKeyboard::KEY_ZERO;
            else if (c == QLatin1Char('D'))
                key = NumberKeyboard::KEY_DELETE;
            else
                key = c.digitValue();
            // Keys are placed relative to the keypad.
            fx.paint();
            fx.tap(ComponentInspector::pos(board) + ScreenFixture::centreOf(ComponentInspector::buttons(board)[key - 1]));
        }
    }

    static void entryRules_data();
    static void entryRules();
    static void commandLines_data();
    static void commandLines();
    static void fanReadsBack();
    static void tuneRowThroughTaps_data();
    static void tuneRowThroughTaps();
    static void tapAwayClearsSelection();
    static void homeGaugesOpenWithTargets_data();
    static void homeGaugesOpenWithTargets();
    static void rowsShowTargets_data();
    static void rowsShowTargets();
    static void panelTitleFonts_data();
    static void panelTitleFonts();

    // Maps a font name from the panelTitleFonts table to the screen's font. The pointer is used
    // after the local inspector is gone, so it must refer to a font that lives as long as the
    // screen. An unknown name gives null, which the caller checks before use.
    static const QFont *fontNamed(PaintWidget &s, const QString &name)
    {
        FrameInspector frame(s);
        if (name == QLatin1String("numberKeyboard"))
            return &frame.numberKeyboardFont();
        if (name == QLatin1String("tab1_text"))
            return &frame.tab1_textFont();
        if (name == QLatin1String("text16"))
            return &frame.text16Font();
        if (name == QLatin1String("text15"))
            return &frame.text15Font();
        if (name == QLatin1String("tab1_showNumSmall"))
            return &frame.tab1_showNumSmallFont();
        return nullptr;
    }
};
using Tests = TuneTests;

using controltab::CommandLog;

// Each row gives the text already in the field, the keys pressed, the largest whole part allowed
// and the text that must result. A key that would break a rule leaves the text unchanged; it does
// not clamp the value to the bound.
void Tests::entryRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("bound");
    QTest::addColumn<QString>("expected");
    // The keys build 3, then 31; the 5 would make 315, above 310, so it is refused and 31 stays.
    QTest::newRow("315 stops at 31") << "" << "315" << 310 << "31";
    QTest::newRow("310 fits") << "" << "310" << 310 << "310";
    QTest::newRow("bed 111 stops at 11") << "" << "111" << 110 << "11";
    QTest::newRow("leading zero replaced") << "0" << "7" << 310 << "7";
    // The point takes the place of the zero as a digit would, so the result is a lone point and
    // not "0.".
    QTest::newRow("leading zero replaced by point") << "0" << "." << 310 << ".";
    QTest::newRow("second point refused") << "1." << "." << 310 << "1.";
    QTest::newRow("two decimals, no third") << "12.34" << "5" << 310 << "12.34";
    QTest::newRow("one decimal takes another") << "12.3" << "4" << 310 << "12.34";
    // Only the whole part is held against the bound: 310 is already at the limit, yet the point
    // and the 9 are both accepted.
    QTest::newRow("decimals do not count to the bound") << "310" << ".9" << 310 << "310.9";
    // A bound of -1 stands for no selected parameter, and even the first digit is refused.
    QTest::newRow("no parameter takes nothing") << "" << "5" << -1 << "";
}

void Tests::entryRules()
{
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(int, bound);
    QFETCH(QString, expected);
    // Keys go in one at a time and each result is the input for the next, as on the real keyboard.
    // ".9" is therefore two calls, and a refused key does not stop the ones after it.
    for (QChar c : keys)
        text = TuneInspector::enteredText(text, QString(c), bound);
    QCOMPARE(text, expected);
}

// Parameters 0 to 6 each map to one G-code line ending in a newline, and a number outside that
// range gives an empty string rather than a default command.
void Tests::commandLines_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("left nozzle") << 0 << 215 << "M104 T0 S215\n";
    QTest::newRow("right nozzle") << 1 << 200 << "M104 T1 S200\n";
    QTest::newRow("bed") << 2 << 60 << "M140 S60\n";
    QTest::newRow("feed rate") << 3 << 120 << "M220 S120\n";
    QTest::newRow("fan 0") << 4 << 0 << "M106 S0\n";
    // The fan takes percent and sends 0..255, rounded to the nearest step: 1 percent is 2.55 and
    // becomes 3, and 50 percent is 127.5 and becomes 128. Truncating would send 2 and 127.
    QTest::newRow("fan 1") << 4 << 1 << "M106 S3\n";
    QTest::newRow("fan 50") << 4 << 50 << "M106 S128\n";
    QTest::newRow("fan 100") << 4 << 100 << "M106 S255\n";
    QTest::newRow("left flow") << 5 << 95 << "M221 T0 S95\n";
    QTest::newRow("right flow") << 6 << 105 << "M221 T1 S105\n";
    QTest::newRow("none") << 7 << 5 << "";
    QTest::newRow("negative") << -1 << 5 << "";
}

void Tests::commandLines()
{
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(TuneInspector::command(parameter, value)), line);
}

// Every fan percent set on the Tune page reads back the same from the
// status record once the board holds the value sent.
void Tests::fanReadsBack()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    for (int percent = 0; percent <= 100; ++percent) {
        const std::string line = TuneInspector::command(4, percent);
        // The prefix is checked first because the number is cut out at offset 6, the length of
        // "M106 S". std::stoi then stops at the newline by itself.
        QVERIFY(line.rfind("M106 S", 0) == 0);
        SerialRuningInfo info;
        info.fan_speed = float(std::stoi(line.substr(6)));
        s.onInfoUpdated(info);
        // Sending 50 percent gives 128, which is 50.2 percent of 255 and must show as 50 again.
        // The loop covers all 101 values because a rounding mismatch could hit just a few of them.
        QCOMPARE(HomeInspector(s).fanSpeed(), percent);
    }
}

// The row is the position tapped in the list and the parameter is the target it must change. With
// one extruder the right nozzle's row is missing, so the bed moves from row 2 to row 1 and the fan
// from row 4 to row 3, while their parameters stay 2 and 4.
void Tests::tuneRowThroughTaps_data()
{
    QTest::addColumn<int>("extruders");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("line");   // empty: nothing is sent
    QTest::addColumn<int>("parameter");  // whose target is checked
    QTest::addColumn<int>("stored");
    for (UiBuild b : allBuilds()) {
        // The build name has to come first in the tag, because the test has no build column and
        // reads the build back from this prefix.
        const QByteArray n = buildName(b).toLatin1();
        // The decimals are accepted in the field but dropped on sending, so 215.9 is sent and
        // stored as 215.
        QTest::newRow(n + " 215.9 on the left nozzle") << 2 << 0 << "215.9" << "M104 T0 S215\n" << 0 << 215;
        QTest::newRow(n + " 3, 1, 5 stops at 31") << 2 << 0 << "315" << "M104 T0 S31\n" << 0 << 31;
        QTest::newRow(n + " right nozzle") << 2 << 1 << "200" << "M104 T1 S200\n" << 1 << 200;
        QTest::newRow(n + " right flow") << 2 << 6 << "95" << "M221 T1 S95\n" << 6 << 95;
        QTest::newRow(n + " one extruder: bed row") << 1 << 1 << "111" << "M140 S11\n" << 2 << 11;
        QTest::newRow(n + " one extruder: bed 110") << 1 << 1 << "110" << "M140 S110\n" << 2 << 110;
        QTest::newRow(n + " one extruder: fan 100") << 1 << 3 << "100" << "M106 S255\n" << 4 << 100;
        QTest::newRow(n + " fan 50") << 2 << 4 << "50" << "M106 S128\n" << 4 << 50;
        QTest::newRow(n + " fan 1") << 2 << 4 << "1" << "M106 S3\n" << 4 << 1;
        QTest::newRow(n + " fan 0") << 2 << 4 << "0" << "M106 S0\n" << 4 << 0;
        // One delete on the freshly opened, highlighted 190 empties the whole field instead of
        // leaving 19. OK then sends nothing and the target keeps its 190.
        QTest::newRow(n + " emptied") << 2 << 0 << "D" << "" << 0 << 190;
        QTest::newRow(n + " lone point") << 2 << 0 << "." << "" << 0 << 190;
        // The text goes 2, 21, 2, 25: once typing has begun, delete removes just the last digit.
        QTest::newRow(n + " delete a digit") << 2 << 0 << "21D5" << "M104 T0 S25\n" << 0 << 25;
    }
}

void Tests::tuneRowThroughTaps()
{
    QFETCH(int, extruders);
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(QString, line);
    QFETCH(int, parameter);
    QFETCH(int, stored);
    const bool portrait = QByteArray(QTest::currentDataTag()).startsWith(buildName(UiBuild::Portrait).toLatin1());
    ScreenSetup setup;
    setup.build = portrait ? UiBuild::Portrait : UiBuild::Default;
    setup.extruders = extruders;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    TuneInspector tune(s);
    SettingsInspector settings(s);
    started(s);
    settings.currentExtruderCount() = extruders;
    fx.tapComponent(frame.buttonTab2());
    // A known starting target lets the rows that send nothing prove that 190 was left alone.
    home.targetExtruderTemp1() = 190;
    // The log is created after the page is open, so the counts below concern the panel alone.
    CommandLog log(s);

    fx.paint();
    fx.tap(rowCentre(tune.listParams(), row));
    QVERIFY(home.showParamChangePanel());
    QVERIFY(tune.paramValueEdit().isHighlighted());
    // The panel opens with the parameter's present target. It is highlighted, so the first key
    // typed replaces it instead of adding to it.
    QCOMPARE(tune.paramValueEdit().getText(), QString::number(TuneInspector::targetOf(s, parameter)));
    typeKeys(fx, tune.paramValueBoard(), keys);
    fx.tapComponent(tune.buttonChangeParamOK());

    // OK closes the panel, hides the keyboard and clears the field in every row of the table, also
    // when the entry was empty or a lone point and nothing was sent.
    QVERIFY(!home.showParamChangePanel());
    QVERIFY(!tune.paramValueBoard().isVisible());
    QCOMPARE(tune.paramValueEdit().getText(), QString());
    if (line.isEmpty()) {
        QCOMPARE(log.lists.size(), 0);
    } else {
        QCOMPARE(log.lists.size(), 1);
        // One press of OK yields one list holding one line, with the force flag off.
        QCOMPARE(log.lists[0], QList<std::string>{line.toStdString()});
        QCOMPARE(log.forces[0], false);
    }
    // The target is stored in the unit the user typed, not the one sent: fan 50 sends S128 but
    // stores 50.
    QCOMPARE(TuneInspector::targetOf(s, parameter), stored);
}

void Tests::tapAwayClearsSelection()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    TuneInspector tune(s);
    started(s);
    fx.tapComponent(frame.buttonTab2());
    // The selection is set directly because tapping a row would also open the value panel, which
    // must stay closed in this part.
    tune.listParams().setSelected(2);
    // The canvas's bottom-left corner, under the list and above the tab bar.
    fx.tap(QPoint(300, tune.listParams().getPos().y() - 40));
    QVERIFY(!tune.listParams().isSelected());
    QVERIFY(!home.showParamChangePanel());
    // Cancel closes the panel without sending.
    CommandLog log(s);
    fx.tap(rowCentre(tune.listParams(), 0));
    QVERIFY(home.showParamChangePanel());
    // A key is typed first so that Cancel has a changed value to discard.
    typeKeys(fx, tune.paramValueBoard(), QStringLiteral("2"));
    fx.tapComponent(tune.buttonChangeParamCancel());
    QVERIFY(!home.showParamChangePanel());
    QCOMPARE(log.lists.size(), 0);
}

// The gauge number is also the parameter number: 0 left nozzle, 1 right nozzle, 2 bed. The shown
// texts match the targets that the test sets before tapping.
void Tests::homeGaugesOpenWithTargets_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("extruders");
    QTest::addColumn<int>("gauge");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line");
    for (UiBuild b : allBuilds()) {
        const QByteArray n = buildName(b).toLatin1();
        QTest::newRow(n + " left nozzle") << b << 2 << 0 << true << "205" << "M104 T0 S7\n";
        QTest::newRow(n + " right nozzle") << b << 2 << 1 << true << "210" << "M104 T1 S7\n";
        QTest::newRow(n + " bed") << b << 2 << 2 << true << "60" << "M140 S7\n";
        // With one extruder a tap on the second gauge must leave the panel closed. The last two
        // columns are empty because the test returns before reading them.
        QTest::newRow(n + " one extruder, second gauge") << b << 1 << 1 << false << "" << "";
    }
}

// A gauge opens the Home panel with its target, highlighted so that the
// first key replaces it; OK sends the one temperature line.
void Tests::homeGaugesOpenWithTargets()
{
    QFETCH(UiBuild, build);
    QFETCH(int, extruders);
    QFETCH(int, gauge);
    QFETCH(bool, opens);
    QFETCH(QString, shown);
    QFETCH(QString, line);
    ScreenSetup setup;
    setup.build = build;
    setup.extruders = extruders;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    SettingsInspector settings(s);
    started(s);
    settings.currentExtruderCount() = extruders;
    home.targetExtruderTemp1() = 205;
    home.targetExtruderTemp2() = 210;
    home.targetBedTemp() = 60;
    CommandLog log(s);
    // The order must match the gauge column, which indexes this array.
    ImageButton *gauges[] = {&home.circleButton1(), &home.circleButton2(), &home.circleButton3()};
    fx.tapComponent(*gauges[gauge]);
    QCOMPARE(home.showTab1ParamChangePanel(), opens);
    if (!opens)
        return;
    QCOMPARE(home.tab1CurrentParamSelect(), gauge);
    QCOMPARE(home.tab1ParamValueEdit().getText(), shown);
    typeKeys(fx, home.tab1ParamValueBoard(), QStringLiteral("7"));
    // The field must read 7 and not 2057, which shows that the highlighted target was replaced.
    QCOMPARE(home.tab1ParamValueEdit().getText(), QStringLiteral("7"));
    fx.tapComponent(home.tab1ButtonChangeParamOK());
    QVERIFY(!home.showTab1ParamChangePanel());
    // Comparing the whole log checks at once that there was one send and that it held one line.
    QCOMPARE(log.lists, QList<QList<std::string>>{{line.toStdString()}});
}

void Tests::rowsShowTargets_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("extruders");
    for (UiBuild b : allBuilds()) {
        QTest::newRow(qPrintable(buildName(b) + " two")) << b << 2;
        QTest::newRow(qPrintable(buildName(b) + " one")) << b << 1;
    }
}

// Seven rows with two extruders, five with one, each with its value and
// its target in green.
void Tests::rowsShowTargets()
{
    QFETCH(UiBuild, build);
    QFETCH(int, extruders);
    ScreenSetup setup;
    setup.build = build;
    setup.extruders = extruders;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    TuneInspector tune(s);
    started(s);
    fx.tapComponent(frame.buttonTab2());
    // The targets all differ, so a number found in the painted text points to one row. The right
    // nozzle and right flow are set even for one extruder, where their rows must not appear.
    home.targetExtruderTemp1() = 201;
    home.targetExtruderTemp2() = 202;
    home.targetBedTemp() = 61;
    home.targetPrintSpeed() = 104;
    home.targetFanSpeed() = 55;
    home.targetFlowRate1() = 97;
    home.targetFlowRate2() = 98;
    // One extruder drops two rows, the right nozzle and the right flow.
    QCOMPARE(tune.listParams().getItemCount(), extruders > 1 ? 7 : 5);
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    const QStringList texts = rec.textStrings();
    QStringList wanted{QStringLiteral("201"), QStringLiteral("61"), QStringLiteral("104"), QStringLiteral("55"),
                       QStringLiteral("97")};
    if (extruders > 1)
        wanted << QStringLiteral("202") << QStringLiteral("98");
    // A target may be drawn as part of a longer string, so each is searched for inside the painted
    // texts and not compared whole.
    for (const QString &t : wanted) {
        bool found = false;
        for (const QString &drawn : texts)
            found = found || drawn.contains(t);
        QVERIFY2(found, qPrintable(t));
    }
    // 202 is the right nozzle's target. It is still stored here, so its absence from the painting
    // shows that the row itself is gone.
    if (extruders == 1) {
        for (const QString &drawn : texts)
            QVERIFY2(!drawn.contains(QLatin1String("202")), qPrintable(drawn));
    }
}

// The font depends on build, language and row together: French row 6 uses text16 in portrait and
// numberKeyboard in the default build. The row's meaning shifts with the extruder count, so row 4
// is the flow rate with one extruder and the fan speed with two.
void Tests::panelTitleFonts_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("extruders");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("source"); // the title's source text
    QTest::addColumn<QString>("font");
    const UiBuild P = UiBuild::Portrait, D = UiBuild::Default;
    QTest::newRow("fr portrait row 6") << P << "fr" << 2 << 6 << "R%1Nozzle flow rate" << "text16";
    QTest::newRow("fr default row 6") << D << "fr" << 2 << 6 << "R%1Nozzle flow rate" << "numberKeyboard";
    QTest::newRow("es bed, one extruder") << P << "es" << 1 << 1 << "Heatbed temperature" << "tab1_showNumSmall";
    QTest::newRow("es fan, one extruder") << D << "es" << 1 << 3 << "Fan speed" << "text15";
    QTest::newRow("es bed, two") << D << "es" << 2 << 2 << "Heatbed temperature" << "tab1_showNumSmall";
    QTest::newRow("jp portrait row 5, two") << P << "jp" << 2 << 5 << "L%1Nozzle flow rate" << "tab1_text";
    QTest::newRow("jp portrait row 4, one") << P << "jp" << 1 << 4 << "Flow rate" << "numberKeyboard";
    QTest::newRow("jp default row 5") << D << "jp" << 2 << 5 << "L%1Nozzle flow rate" << "text16";
    QTest::newRow("jp default row 4") << D << "jp" << 2 << 4 << "Fan speed" << "numberKeyboard";
    QTest::newRow("ru") << D << "ru" << 2 << 3 << "Feed rate" << "tab1_text";
    QTest::newRow("cn middle dot") << P << "cn" << 2 << 0 << "L%1Nozzle temperature" << "numberKeyboard";
    QTest::newRow("en one extruder") << D << "en" << 1 << 0 << "Nozzle temperature" << "numberKeyboard";
}

// The value panel's title by row and extruder count, in the font of the
// build, the language and the row.
void Tests::panelTitleFonts()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    QFETCH(int, extruders);
    QFETCH(int, row);
    QFETCH(QString, source);
    QFETCH(QString, font);
    ScreenSetup setup;
    setup.build = build;
    setup.language = language;
    setup.extruders = extruders;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    TuneInspector tune(s);
    SettingsInspector settings(s);
    started(s);
    settings.currentExtruderCount() = extruders;
    fx.tapComponent(frame.buttonTab2());
    fx.paint();
    fx.tap(rowCentre(tune.listParams(), row));
    QVERIFY(home.showParamChangePanel());
    // The separator fills the %1 of titles that name a side. It is a middle dot (U+00B7) in
    // Chinese and a hyphen in the other languages.
    const QString sep = language == QLatin1String("cn") ? QString(QChar(0x00B7)) : QStringLiteral("-");
    QString title = PaintWidget::tr(qPrintable(source));
    // Titles without a side have no %1, and QString::arg would print a warning for them.
    if (title.contains(QLatin1String("%1")))
        title = title.arg(sep);
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    // This points into the recording, so rec must stay alive and unchanged until the last
    // comparison.
    const TextItem *drawn = nullptr;
    for (const TextItem &t : rec.texts())
        if (t.text == title)
            drawn = &t; // the last one: the panel's, over the list
    QVERIFY2(drawn, qPrintable(title));
    const QFont *want = fontNamed(s, font);
    QVERIFY(want);
    QCOMPARE(drawn->family, want->family());
    // QFontInfo gives the size really in use, whereas QFont::pixelSize() returns -1 for a font set
    // in points.
    QCOMPARE(drawn->pixelSize, QFontInfo(*want).pixelSize());
    // If the Chinese translation lacked its %1, the title could still match the painted text, so
    // the dot is checked separately.
    if (language == QLatin1String("cn"))
        QVERIFY(title.contains(QChar(0x00B7)));
}

// Qt Test finds tests through the meta-object, which needs a QObject with private slots, so each
// slot just forwards to the static function of the same name. A table is tied to its test by the
// _data suffix: a new test needs its slot here, and a table slot too if it has one, or it will not
// run as intended.
class TestScreenTune : public QObject
{
    Q_OBJECT
private slots:
    void entryRules_data() { Tests::entryRules_data(); }
    void entryRules() { Tests::entryRules(); }
    void commandLines_data() { Tests::commandLines_data(); }
    void commandLines() { Tests::commandLines(); }
    void fanReadsBack() { Tests::fanReadsBack(); }
    void tuneRowThroughTaps_data() { Tests::tuneRowThroughTaps_data(); }
    void tuneRowThroughTaps() { Tests::tuneRowThroughTaps(); }
    void tapAwayClearsSelection() { Tests::tapAwayClearsSelection(); }
    void homeGaugesOpenWithTargets_data() { Tests::homeGaugesOpenWithTargets_data(); }
    void homeGaugesOpenWithTargets() { Tests::homeGaugesOpenWithTargets(); }
    void rowsShowTargets_data() { Tests::rowsShowTargets_data(); }
    void rowsShowTargets() { Tests::rowsShowTargets(); }
    void panelTitleFonts_data() { Tests::panelTitleFonts_data(); }
    void panelTitleFonts() { Tests::panelTitleFonts(); }
};

// Q_OBJECT is used in a source file, so the moc output has to be included below, after the class
// is defined.
KWQ_SCREEN_TEST_MAIN(TestScreenTune)

#include "tst_screentune.moc"
