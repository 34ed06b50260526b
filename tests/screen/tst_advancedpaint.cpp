// What the hardware pages paint, through the recording device: the steps
// values as the board gives them, the idle notes by build and language, the
// auto-tune's progress lines by state and cycle with its temperature line
// and the failed run's Cancel, the firmware parameters in two decimals and
// two columns, and the busy box over the value board.

#include "paintwidget-advanced.h"
#include "hardwarepagestart.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"

#include "global.h"

#include <QTest>

using namespace kwqscreen;

// The bodies sit here as static functions, and the QObject class at the end of the file forwards
// to them by name. A new test therefore needs its body here and a matching slot there, or QTest
// will not run it.
struct AdvancedPaintTests
{
    // The test bodies call this after building the fixture and before setting their own panel
    // flags and values, so what they set is laid over the started pages.
    static void started(PaintWidget &s) { HardwarePageStart::open(s); }

    static void stepsValues_data();
    static void stepsValues();
    static void progressLines_data();
    static void progressLines();
    static void firmwareParameters_data();
    static void firmwareParameters();
    static void busyOverBoard();
    static void hardwareValues_data();
    static void hardwareValues();
};
using Tests = AdvancedPaintTests;

namespace {

// The texts of a frame that lie in the band of y from top to top + height.
QStringList textsIn(const RecordingDevice &rec, int top, int height)
{
    // The band is half open: a baseline exactly at top counts, one at top + height does not. The
    // texts keep the order of rec.texts(), so a caller comparing whole lists also checks that
    // order.
    QStringList out;
    for (const TextItem &t : rec.texts())
        if (t.baseline.y() >= top && t.baseline.y() < top + height)
            out << t.text;
    return out;
}

} // namespace

void Tests::stepsValues_data()
{
    // Rows stream their values in the order of these columns, and QTest checks the types. A plain
    // string literal is accepted for a QString column because QTest converts it.
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("twoLineNote");
    QTest::newRow("portrait, Russian: one note") << UiBuild::Portrait << "ru" << false;
    QTest::newRow("default, Russian: two notes") << UiBuild::Default << "ru" << true;
    QTest::newRow("default, Spanish: two notes") << UiBuild::Default << "es" << true;
    QTest::newRow("default, English: one note") << UiBuild::Default << "en" << false;
}

void Tests::stepsValues()
{
    // QFETCH looks a column up by the variable's name and type, so renaming one of these means
    // renaming its column too.
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    QFETCH(bool, twoLineNote);
    ScreenFixture fx(build, language);
    PaintWidget &s = fx.screen();
    AdvancedInspector advanced(s);
    started(s);
    // The four numbers differ in their decimals: 80 must come out without a point, 93.5 and 415.25
    // as they are. 4.123 has no exact float form, so the painted text must be rounded to stay
    // "4.123".
    advanced.showSettingStepPerUnitPanel() = true;
    advanced.firmStepX() = 80;
    advanced.firmStepY() = 93.5f;
    advanced.firmStepZ() = 415.25f;
    advanced.firmStepE() = 4.123f;
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    const char *values[] = {"80", "93.5", "415.25", "4.123"};
    for (int i = 0; i < 4; ++i) {
        // A text that was not painted gives a null pointer, so the check with the value as its
        // message comes before t is used.
        const TextItem *t = rec.findText(QLatin1String(values[i]));
        QVERIFY2(t, values[i]);
        // Right-aligned in its row's value cell.
        const QRect cell = AdvancedInspector::valueCell(s, i);
        QVERIFY(cell.contains(t->rect.center().toPoint()));
        // QRect::right() is left + width - 1, one less than the true edge, so part of this
        // tolerance of 3 pixels goes to that convention and the rest to the text's margin.
        QVERIFY(cell.right() - t->rect.right() < 3);
        QCOMPARE(t->pen, QColor(174, 174, 174));
    }
    // The note is looked up both whole and in two pieces. The two comparisons below then demand
    // exactly one form: with twoLineNote true the whole text must be missing and the first piece
    // present, with false the reverse.
    const TextItem *whole =
        rec.findText(PaintWidget::tr("Note: Please change Steps Per Unit settings when printer is idle."));
    const TextItem *first = rec.findText(PaintWidget::tr("Note: Please change Steps Per Unit settings"));
    const TextItem *second = rec.findText(PaintWidget::tr("when printer is idle."));
    QCOMPARE(whole == nullptr, twoLineNote);
    QCOMPARE(first != nullptr, twoLineNote);
    if (twoLineNote) {
        QVERIFY(second);
        // QCOMPARE returns from the test when it fails, so first is known to be set here and
        // second was checked just above. The lines of the note lie 21 pixels apart.
        QCOMPARE(int(second->baseline.y() - first->baseline.y()), 21);
        QCOMPARE(first->pen, QColor(0, 210, 255));
    }
}

void Tests::progressLines_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QStringList>("lines");
    for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
        // The build goes into the row's name because the same cases are added for both builds and
        // would otherwise share their names.
        const QByteArray b = build == UiBuild::Portrait ? "portrait: " : "default: ";
        // The heading counts from one while the cycle counts finished cycles, so cycle 0 reads
        // "cycle 1". With nothing finished there is no block of values below it.
        QTest::newRow(b + "running, no cycle yet") << build << "running" << 0
                                                  << QStringList{"PID Autotune is running at cycle 1"};
        QTest::newRow(b + "running, cycle 2")
            << build << "running" << 2
            << QStringList{"PID Autotune is running at cycle 3", "Value at cycle 2:",
                           "Bias: 127 D: 127 Min: 208.75 Max: 211.5"};
        // The values are those of the finished cycle 3 under a heading for cycle 4. The Ku and Kp
        // lines are expected here but not at cycle 2, which has the bias line alone.
        QTest::newRow(b + "running, cycle 3")
            << build << "running" << 3
            << QStringList{"PID Autotune is running at cycle 4", "Value at cycle 3:",
                           "Bias: 127 D: 127 Min: 208.75 Max: 211.5", "Ku: 61.2313 Tu: 21.94",
                           "Kp: 22.2 Ki: 1.0833 Kd: 113.92"};
        // The same gains appear in two decimals here, 1.0833 as 1.08 and 22.2 as 22.20, and the
        // cycle number is not part of the text.
        QTest::newRow(b + "success") << build << "success" << 5
                                     << QStringList{"PID Autotune is performed successfully!",
                                                    "Do you want to apply the new PID values:",
                                                    "P: 22.20  I: 1.08  D: 113.92"};
        QTest::newRow(b + "failure, no reason")
            << build << "failure" << 2
            << QStringList{"PID Autotune is performed failed!", "Last PID values at cycle 2: 22.20  1.08  113.92"};
        // The reason travels inside the state string, after "failure: ", and progressLines() cuts
        // it off again.
        QTest::newRow(b + "failure with its reason")
            << build << "failure: Temperature too high" << 2
            << QStringList{"PID Autotune is performed failed!", "Last PID values at cycle 2: 22.20  1.08  113.92",
                           "Reason: Temperature too high"};
    }
}

void Tests::progressLines()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, state);
    QFETCH(int, cycle);
    QFETCH(QStringList, lines);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    SettingsInspector settings(s);
    AdvancedInspector advanced(s);
    started(s);
    advanced.showSettingPIDPanel() = true;
    advanced.showPIDAutoTuneSetupPanel() = true;
    advanced.showPIDAutoTuneProcessPanel() = true;
    // The two flags encode three states: running is false and false, success is true and true, a
    // failure is finished but not OK.
    advanced.PIDAutoTuneIsFinished() = state != QLatin1String("running");
    advanced.PIDAutoTuneProcessOK() = state == QLatin1String("success");
    // "failure: " is nine characters long, hence mid(9). A bare "failure" lacks the colon and does
    // not match, so the message is left alone and no reason line is expected.
    if (state.startsWith(QLatin1String("failure: ")))
        advanced.PIDAutoTuneProcessMsg() = state.mid(9);
    HardwarePageStart::autoTuneReported(s, cycle);
    // A one-nozzle printer tuning the second nozzle shows the second's
    // temperature.
    settings.currentExtruderCount() = 1;
    // The extruder index counts from zero, so 1 is the second nozzle. The two temperatures, 25 and
    // 205, are far apart so that the text shows which one was taken.
    advanced.PIDAutoTuneExtruder() = 1;
    home.extruderTemp1() = 25;
    home.extruderTemp2() = 205;
    advanced.PIDAutoTuneTemperature() = 210;
    advanced.buttonPIDAutoTuneCancel().setVisible(advanced.PIDAutoTuneIsFinished());
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    const bool portrait = build == UiBuild::Portrait;
    // The band is five lines of 40 pixels, as many as the longest case has: 305 to 505 in
    // portrait, 390 to 590 in the default build. Comparing the whole list means a stray text in
    // the band fails too, so the temperature line has to lie outside it.
    const int top = portrait ? 305 : 390;
    QCOMPARE(textsIn(rec, top, 5 * 40), lines);
    const TextItem *temperature = rec.findText(QStringLiteral("205 / 210") + QChar(0x00B0) + QStringLiteral("C"));
    QVERIFY(temperature);
    QCOMPARE(temperature->pen, QColor(1, 198, 255));
    // Without the colon the prefix matches both failure rows, with and without a reason.
    if (state.startsWith(QLatin1String("failure")))
        QCOMPARE(advanced.buttonPIDAutoTuneCancel().getPos().x(), portrait ? 410 : 198);
}

void Tests::firmwareParameters_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::newRow("portrait") << UiBuild::Portrait;
    QTest::newRow("default") << UiBuild::Default;
}

void Tests::firmwareParameters()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    AdvancedInspector advanced(s);
    started(s);
    advanced.showSettingFirmwareParametersPanel() = true;
    HardwarePageStart::firmwareReported(s);
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QVERIFY(rec.findText(QStringLiteral("2")));
    QVERIFY(rec.findText(QStringLiteral("20.00")));
    QVERIFY(rec.findText(QStringLiteral("0.40")));
    QVERIFY(rec.findText(QStringLiteral("10000.00")));
    // "20.00" was found above, so this holds only because findText matches a whole text and not a
    // part of one. It rules out a value painted without its decimals.
    QVERIFY(!rec.findText(QStringLiteral("20")));
    // The accelerations form the portrait build's right column.
    const TextItem *accel = rec.findText(PaintWidget::tr("Max Acceleration - X"));
    const TextItem *jerk = rec.findText(PaintWidget::tr("Max Jerk - X/Y"));
    QVERIFY(accel && jerk);
    // Rows are 93 pixels apart. In portrait the X acceleration starts the right column at x 544,
    // one row above the X/Y jerk; in the default build it is in the same list at x 45, three rows
    // or 279 pixels below it.
    if (build == UiBuild::Portrait) {
        QCOMPARE(int(accel->baseline.x()), 544);
        QCOMPARE(int(accel->baseline.y()), int(jerk->baseline.y()) - 93);
    } else {
        QCOMPARE(int(accel->baseline.x()), 45);
        QCOMPARE(int(accel->baseline.y()), int(jerk->baseline.y()) + 3 * 93);
    }
}

void Tests::busyOverBoard()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    AdvancedInspector advanced(s);
    SystemInspector system(s);
    started(s);
    advanced.showSettingStepPerUnitPanel() = true;
    advanced.showChangeStepPerUnitPanel() = true;
    advanced.showChangeStepPerUnitLoadingPanel() = true;
    // The index counts from zero in the order X, Y, Z, E, so 2 opens the board for Z and goes with
    // the Z in the busy text.
    advanced.changeStepPerUnitIndex() = 2;
    advanced.changeStepPerUnitStr() = QStringLiteral("Updating Z Steps Per Unit settings...");
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    const QStringList texts = rec.textStrings();
    // The strings are in painting order and a later one lies on top. The last drawing of the
    // board's label must come before the first of the busy text. Both searches compare whole
    // strings, so the busy text, which contains the label's words, is not taken for the label.
    const int board = texts.lastIndexOf(QStringLiteral("Z Steps Per Unit"));
    const int busy = texts.indexOf(advanced.changeStepPerUnitStr());
    // A busy text that was never painted gives -1, which also fails busy > board once board is at
    // least 0.
    QVERIFY(board >= 0 && busy > board);
    // Without its timer the box shows no animation: the animation stays
    // where it was.
    const QPoint before = system.waitLoadAnim().getPos();
    fx.record(rec);
    QCOMPARE(system.waitLoadAnim().getPos(), before);
}

void Tests::hardwareValues_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    QTest::newRow("portrait, English") << UiBuild::Portrait << "en";
    QTest::newRow("portrait, Russian: smaller font") << UiBuild::Portrait << "ru";
    QTest::newRow("portrait, Spanish: long label") << UiBuild::Portrait << "es";
    QTest::newRow("portrait, French: long label") << UiBuild::Portrait << "fr";
    QTest::newRow("default, English") << UiBuild::Default << "en";
    QTest::newRow("default, Russian") << UiBuild::Default << "ru";
}

// The hardware page shows the machine's ID as start-up read it and both
// addresses, each on the row of its label.
void Tests::hardwareValues()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    ScreenFixture fx(build, language);
    PaintWidget &s = fx.screen();
    NetworkInspector network(s);
    started(s);
    // OCOTPValue is a global that outlives this fixture, so its value is kept and put back below
    // for the tests that follow.
    const QString id = OCOTPValue;
    OCOTPValue = QStringLiteral("1A2B3C4D5E6F7081-5E6F7081");
    network.wlanMACAddress() = QStringLiteral("A4:7B:2C:10:8E:31");
    network.ethernetMACAddress() = QStringLiteral("A4:7B:2C:10:8E:30");
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    // The recording tells where the texts are meant to go, and this picture tells what reached the
    // pixels. Both must be made while the test's ID is still in the global.
    const QImage canvas = fx.paint();
    const QString labels[] = {PaintWidget::tr("Machine ID"), PaintWidget::tr("WLAN MAC Address"),
                              PaintWidget::tr("Ethernet MAC Address")};
    const QString values[] = {OCOTPValue, network.wlanMACAddress(), network.ethernetMACAddress()};
    // The restore comes after values has its own copy of the ID and before the first check. A
    // failing check returns at once and would otherwise leave the test's ID in the global.
    OCOTPValue = id;
    for (int i = 0; i < 3; ++i) {
        const TextItem *label = rec.findText(labels[i]);
        const TextItem *value = rec.findText(values[i]);
        QVERIFY2(label && value, qPrintable(values[i]));
        // Centred on the same row (their fonts differ).
        QVERIFY(qAbs(value->rect.center().y() - label->rect.center().y()) < 3);
        QCOMPARE(value->pen, QColor(174, 174, 174));
        // Whole between its label (10 pixels clear of it) and the right edge
        // of the value column: the cell it is drawn in, and clipped to,
        // spans just that.
        QVERIFY2(value->rect.left() >= label->rect.right() + 9.5, qPrintable(values[i]));
        QVERIFY(value->rect.right() <= (build == UiBuild::Portrait ? 482 : 562) + 1);
        // Its first character is on the canvas, not clipped away.
        bool inked = false;
        // toAlignedRect() rounds outwards to whole pixels, and bottom() is the last row inside,
        // hence the <= below.
        const QRect first = value->rect.toAlignedRect();
        // The first eight columns are searched until one pixel is brighter than 80. The pen's grey
        // is 174, so a smoothed edge pixel that is only partly covered can still count.
        for (int x = first.left(); x < first.left() + 8 && !inked; ++x)
            for (int y = first.top(); y <= first.bottom() && !inked; ++y)
                inked = qGray(canvas.pixel(x, y)) > 80;
        QVERIFY2(inked, qPrintable(values[i]));
    }
}

// QTest runs the private slots and pairs each with the slot of the same name ending in _data,
// which it calls first to fill the table.
class TestAdvancedPaint : public QObject
{
    Q_OBJECT
private slots:
    void stepsValues_data() { Tests::stepsValues_data(); }
    void stepsValues() { Tests::stepsValues(); }
    void progressLines_data() { Tests::progressLines_data(); }
    void progressLines() { Tests::progressLines(); }
    void firmwareParameters_data() { Tests::firmwareParameters_data(); }
    void firmwareParameters() { Tests::firmwareParameters(); }
    void busyOverBoard() { Tests::busyOverBoard(); }
    void hardwareValues_data() { Tests::hardwareValues_data(); }
    void hardwareValues() { Tests::hardwareValues(); }
};

// Q_OBJECT is used in a source file here, so the generated moc code has to be included at the end,
// after the class it describes.
KWQ_SCREEN_TEST_MAIN(TestAdvancedPaint)
#include "tst_advancedpaint.moc"
