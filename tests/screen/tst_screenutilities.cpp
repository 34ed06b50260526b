// The Utilities page through taps: each control with the step, the print
// state and the ticked extruder to the exact command list and the position
// labels; the home-axis question, motors off, the calibration start; and
// filament load and unload: the heating line, the refusal while printing,
// the panel's states, the cool-down table and the temperature selectors.

#include "componentinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"
#include "paintwidget-utilities.h"
#include "controltabtest.h"
#include "utility/config.h"

#include <QFontInfo>
#include <QTest>

#include <string>

using namespace kwqscreen;

// Holds the test bodies as static functions, while the QObject class at the end only forwards to
// them. Each test builds its own ScreenFixture, so taps and labels do not carry over from one case
// to the next. The exception is globalCfg, which lives outside the fixture and has to be put back
// by the tests that change it.
struct UtilitiesTests : ControlTabKit
{
    // A normal start, the Utilities tab from the tab bar.
    static void started(PaintWidget &s)
    {
        // The qualified name is needed: this function hides the base class's started, and an
        // unqualified call would recurse without end.
        ControlTabKit::started(s);
        toUtilitiesTab(s);
    }
    static void toUtilitiesTab(PaintWidget &s)
    {
        kwqscreen::tap(&s, ScreenFixture::centreOf(FrameInspector(s).buttonTab3()));
    }
    // A client's print as the link reports it (none for PRINT_STOP), then
    // the Utilities tab again from the tab bar.
    static void withPrint(PaintWidget &s, PrintState state)
    {
        // PRINT_STOP skips the whole block, so no print is loaded. PRINT_RUN loads a print and
        // reports it running. PRINT_PAUSED takes the same path and then pauses, so a paused print
        // has always been running first.
        if (state != PRINT_STOP) {
            // QVERIFY returns from this helper only. If loading fails, the case is marked failed
            // but the calling test still goes on with its next statement.
            QVERIFY(printLoaded(s));
            printRunning(s);
            if (state == PRINT_PAUSED)
                printPaused(s);
        }
        // The tab is tapped for PRINT_STOP as well, so callers can count on the Utilities page
        // being asked for last, whatever the state.
        toUtilitiesTab(s);
    }
    // Turns the control name of a data row into the screen's own button. The inspector is a local
    // that is gone on return, so the pointers have to refer to buttons owned by the screen. Mind
    // the mixed wording: "load" is an Extrude button with a side, "unload" is a Retract button
    // with a side, and plain "extrude" and "retract" are the Pos and Neg pair.
    static ImageButton *button(PaintWidget &s, const QString &name)
    {
        UtilitiesInspector utilities(s);
        const QList<QPair<QString, ImageButton *>> all{
            {"X-", &utilities.buttonXNeg()},           {"X+", &utilities.buttonXPos()},
            {"Y-", &utilities.buttonYNeg()},           {"Y+", &utilities.buttonYPos()},
            {"Z-", &utilities.buttonZNeg()},           {"Z+", &utilities.buttonZPos()},
            {"homeXY", &utilities.buttonHomeXY()},     {"homeZ", &utilities.buttonHomeZ()},
            {"extrude", &utilities.buttonExtrudePos()}, {"retract", &utilities.buttonExtrudeNeg()},
            {"calibrate", &utilities.buttonCalibrate()}, {"loadLeft", &utilities.buttonExtrudeLeft()},
            {"unloadLeft", &utilities.buttonRetractLeft()}, {"loadRight", &utilities.buttonExtrudeRight()},
            {"unloadRight", &utilities.buttonRetractRight()},
        };
        for (const auto &b : all)
            if (b.first == name)
                return b.second;
        // Callers dereference the result at once, so a data row must use one of the names above
        // with the same spelling and case.
        return nullptr;
    }
    static void controlsSendTheirLists_data();
    static void controlsSendTheirLists();
    static void homingAsksFirst();
    static void extruderBoxesStayExclusive_data();
    static void extruderBoxesStayExclusive();
    static void motorsOff_data();
    static void motorsOff();
    static void loadHeatsTheNozzle_data();
    static void loadHeatsTheNozzle();
    static void panelStates();
    static void coolDown_data();
    static void coolDown();
    static void temperatureSelectors_data();
    static void temperatureSelectors();
    static void choiceButtonsPlacedByPaint_data();
    static void choiceButtonsPlacedByPaint();
    static void instructionsByLanguage_data();
    static void instructionsByLanguage();
    static void motorsPanelWinsOverHoming();
};
using Tests = UtilitiesTests;

namespace {

// The commands sent, and the filament tasks started and stopped among them.
struct CommandLog : controltab::CommandLog
{
    // The base log already records the command lists, their force flags and a "send" entry in
    // order. The signals below append to that same order list, so a test can check whether a task
    // stopped before or after a command went out. The lambdas keep this log's address, so it has
    // to stay in scope while the taps are made.
    explicit CommandLog(PaintWidget &s)
        : controltab::CommandLog(s)
    {
        // An entry reads like "start load 0" or "start unload 0"; the number is the extruder
        // index, 0 for the left one.
        QObject::connect(&s, &PaintWidget::startLoadUnloadTask, [this](bool load, int e) {
            order << QStringLiteral("start %1 %2").arg(load ? "load" : "unload").arg(e);
        });
        QObject::connect(&s, &PaintWidget::stopLoadUnloadTask, [this] { order << QStringLiteral("stop"); });
        QObject::connect(&s, &PaintWidget::startPreLoadTask,
                         [this](int e) { order << QStringLiteral("preload %1").arg(e); });
        QObject::connect(&s, &PaintWidget::stopPreLoadTask, [this] { order << QStringLiteral("stop preload"); });
    }
};

// The centre of a check box's touch spot.
QPoint spot(const CheckBox &box)
{
    // Uses the box's touch rectangle, not its drawn position and size, so the tap lands where the
    // box listens. The result goes straight to fx.tap with no further offset.
    return QRect(ComponentInspector::spotPos(box), ComponentInspector::spotSize(box)).center();
}

// Builds the expected form of a command list: "G90" becomes the std::string "G90\n". Comparisons
// with the log are exact, so a missing or doubled newline in a sent command fails the test.
QList<std::string> lines(const QStringList &texts)
{
    QList<std::string> out;
    for (const QString &t : texts)
        out << (t + QLatin1Char('\n')).toStdString();
    return out;
}

} // namespace

// The expected lists are written without newlines; lines() adds them later. The step rows are
// counted from the top of the unit list: row 0 moves 10, row 1 moves 1 and row 2 moves 0.1.
void Tests::controlsSendTheirLists_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("stepRow");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("right");      // the right extruder ticked
    QTest::addColumn<QStringList>("sent"); // empty: nothing
    QTest::addColumn<QString>("label");   // the moved axis's label, or ""
    QTest::addColumn<bool>("refused");    // the printing message shows
    const QString printingNone;
    for (UiBuild b : allBuilds()) {
        const QByteArray n = buildName(b).toLatin1();
        // A jog is wrapped in G91 and G90: relative movement on, one move, then back to absolute.
        // With row 2, Z+ gives "G1 Z0.1 F200.0" and the label goes from zero to "0.1". Z uses feed
        // rate 200, X and Y use 2000.
        QTest::newRow(n + " Z+ 0.1") << b << "Z+" << 2 << false << false
                                     << QStringList{"G91", "G1 Z0.1 F200.0", "G90"} << "0.1" << false;
        QTest::newRow(n + " X- 10") << b << "X-" << 0 << false << false
                                    << QStringList{"G91", "G1 X-10.0 F2000.0", "G90"} << "-10.0" << false;
        QTest::newRow(n + " Y+ 1") << b << "Y+" << 1 << false << false
                                   << QStringList{"G91", "G1 Y1.0 F2000.0", "G90"} << "1.0" << false;
        // Extruding picks the tool first, then G92 E0 sets the extruder position to zero, so the E
        // value that follows is the length to move. No G91 is needed. The label column stays empty
        // because no axis moves.
        QTest::newRow(n + " extrude left 10") << b << "extrude" << 0 << false << false
                                              << QStringList{"T0", "G92 E0", "G1 E10.0 F120.0"} << "" << false;
        // The ticked right box selects T1, and row 1 with the retract button gives a negative
        // length: "G1 E-1.0 F120.0".
        QTest::newRow(n + " retract right 1") << b << "retract" << 1 << false << true
                                              << QStringList{"T1", "G92 E0", "G1 E-1.0 F120.0"} << "" << false;
        QTest::newRow(n + " jog while printing") << b << "X+" << 1 << true << false << QStringList() << "" << true;
        QTest::newRow(n + " extrude while printing")
            << b << "extrude" << 1 << true << false << QStringList() << "" << true;
        QTest::newRow(n + " homing while printing")
            << b << "homeXY" << 1 << true << false << QStringList() << "" << true;
    }
    // Calibration is listed for the portrait build only. The step row has no influence on what is
    // sent: homing and the move to the first point go out as one list of five lines.
    QTest::newRow("portrait calibration")
        << UiBuild::Portrait << "calibrate" << 1 << false << false
        << QStringList{"G1 F4800", "G28", "G1 Z2", "G1 X3 Y10", "G1 Z0"} << "" << false;
    QTest::newRow("portrait calibration while printing")
        << UiBuild::Portrait << "calibrate" << 1 << true << false << QStringList() << "" << true;
}

void Tests::controlsSendTheirLists()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, control);
    QFETCH(int, stepRow);
    QFETCH(bool, printing);
    QFETCH(bool, right);
    QFETCH(QStringList, sent);
    QFETCH(QString, label);
    QFETCH(bool, refused);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    UtilitiesInspector utilities(s);
    SettingsInspector settings(s);
    SystemInspector system(s);
    started(s);
    // Two extruders are needed for the rows that tick the right box, because with a count of one a
    // tap on that box changes nothing.
    settings.currentExtruderCount() = 2;
    utilities.enableCalibrateMode() = true;
    // "Printing" here means a paused print. Jogs, extrusion, homing and calibration are thus
    // refused even while the print is on hold, unlike motors off and filament load, which a pause
    // allows.
    withPrint(s, printing ? PRINT_PAUSED : PRINT_STOP);
    // The step, by a tap on its row.
    fx.paint();
    fx.tap(rowCentre(utilities.listUnits(), stepRow));
    QCOMPARE(utilities.listUnits().getCurrentSelect(), stepRow);
    if (right) {
        fx.paint();
        fx.tap(spot(utilities.checkExtrudeRight()));
        QVERIFY(utilities.checkExtrudeRight().isChecked() && !utilities.checkExtrudeLeft().isChecked());
    }
    // Created after the step and extruder taps, so it holds only what the tested control sends.
    CommandLog log(s);
    fx.tapComponent(*button(s, control));

    if (sent.isEmpty()) {
        QCOMPARE(log.lists.size(), 0);
    } else {
        // One tap has to give exactly one list, not one send per line, and that list is not
        // forced. With two sends, the commands could be right and this would still fail.
        QCOMPARE(log.lists, QList<QList<std::string>>{lines(sent)});
        QCOMPARE(log.forces, QList<bool>{false});
    }
    QCOMPARE(system.messageBox().isVisible(), refused);
    if (refused)
        QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("Another file is printing, please wait."));
    if (!label.isEmpty()) {
        // The axis comes from the first letter of the control name: "X-" checks the X label, "Y+"
        // the Y label, and anything else falls through to Z. A label may therefore be given only
        // in rows that move an axis.
        TextLabel &moved = control.startsWith('X') ? utilities.textX() : (control.startsWith('Y') ? utilities.textY() : utilities.textZ());
        QCOMPARE(moved.getText(), label);
    }
    // A started calibration also opens its panel at step 0. The fixed button position is the
    // portrait layout's, which suits the only build with calibration rows.
    if (control == QLatin1String("calibrate") && !refused) {
        QVERIFY(utilities.showCalibrationPanel());
        QCOMPARE(utilities.calibrateStep(), 0);
        QCOMPARE(utilities.buttonCalibrateOK().getPos(), QPoint(259, 480));
    }
}

// Homing asks first; OK homes X and Y together and leaves Z as it was.
void Tests::homingAsksFirst()
{
    for (UiBuild build : allBuilds()) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        UtilitiesInspector utilities(s);
        started(s);
        fx.paint();
        // Row 0 is the step of 10. X and Z are both moved away from zero first, since homing could
        // not be told apart from doing nothing if the labels already read "0.0".
        fx.tap(rowCentre(utilities.listUnits(), 0));
        fx.tapComponent(utilities.buttonXPos());
        fx.tapComponent(utilities.buttonZPos());
        QCOMPARE(utilities.textZ().getText(), QStringLiteral("10.0"));
        // The log starts after the two jogs, so the first list it can hold is the homing command.
        CommandLog log(s);
        fx.tapComponent(utilities.buttonHomeXY());
        // The tap only opens the question and notes which axes are meant. The list count stays at
        // zero until OK is tapped.
        QVERIFY(utilities.showHomeAxisPanel() && utilities.isHomeXYAxis());
        QCOMPARE(log.lists.size(), 0);
        fx.tapComponent(utilities.homeAxisOK());
        QVERIFY(!utilities.showHomeAxisPanel());
        // X goes from "10.0" to "0.0" while Z keeps its "10.0", which shows that only the homed
        // axes are reset.
        QCOMPARE(log.lists, QList<QList<std::string>>{lines({"G28 X0 Y0"})});
        QCOMPARE(utilities.textX().getText(), QStringLiteral("0.0"));
        QCOMPARE(utilities.textZ().getText(), QStringLiteral("10.0"));
        // Z alone; Cancel sends nothing.
        fx.tapComponent(utilities.buttonHomeZ());
        fx.tapComponent(utilities.homeAxisCancel());
        // The count is still 1 from the X/Y homing, so neither the question nor Cancel has sent
        // anything. Asking again afterwards must work as if nothing had happened.
        QCOMPARE(log.lists.size(), 1);
        fx.tapComponent(utilities.buttonHomeZ());
        fx.tapComponent(utilities.homeAxisOK());
        QCOMPARE(log.lists.last(), lines({"G28 Z0"}));
        QCOMPARE(utilities.textZ().getText(), QStringLiteral("0.0"));
    }
}

// The same taps are run with two extruders and with one. The single extruder is the edge case, as
// there is no other box to take the tick.
void Tests::extruderBoxesStayExclusive_data()
{
    QTest::addColumn<int>("extruders");
    QTest::newRow("two") << 2;
    QTest::newRow("one") << 1;
}

void Tests::extruderBoxesStayExclusive()
{
    QFETCH(int, extruders);
    ScreenSetup setup;
    setup.extruders = extruders;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    UtilitiesInspector utilities(s);
    SettingsInspector settings(s);
    started(s);
    settings.currentExtruderCount() = extruders;
    // The left box starts out ticked in both cases; the steps below rely on that.
    QVERIFY(utilities.checkExtrudeLeft().isChecked() && !utilities.checkExtrudeRight().isChecked());
    fx.paint();
    fx.tap(spot(utilities.checkExtrudeRight()));
    // With two extruders the tick moves to the right. With one, the tap is ignored and the left
    // box keeps it, so exactly one box is ticked either way.
    QCOMPARE(utilities.checkExtrudeRight().isChecked(), extruders > 1);
    QCOMPARE(utilities.checkExtrudeLeft().isChecked(), extruders == 1);
    fx.tap(spot(utilities.checkExtrudeLeft()));
    QVERIFY(utilities.checkExtrudeLeft().isChecked() && !utilities.checkExtrudeRight().isChecked());
    // A tap on the ticked box hands the tick to the other one.
    fx.tap(spot(utilities.checkExtrudeLeft()));
    // With two extruders the tick has gone left, right, left and now right again. With one it has
    // stayed on the left through all three taps, so no tap can leave both boxes empty.
    QCOMPARE(utilities.checkExtrudeLeft().isChecked(), extruders == 1);
    QCOMPARE(utilities.checkExtrudeRight().isChecked(), extruders > 1);
}

// PrintState travels through the table as an int and is cast back in the test. Only a running
// print blocks the command; a paused one does not.
void Tests::motorsOff_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("sends");
    QTest::newRow("stopped") << int(PRINT_STOP) << true;
    QTest::newRow("paused (filament change)") << int(PRINT_PAUSED) << true;
    QTest::newRow("running") << int(PRINT_RUN) << false;
}

void Tests::motorsOff()
{
    QFETCH(int, state);
    QFETCH(bool, sends);
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    UtilitiesInspector utilities(s);
    SystemInspector system(s);
    started(s);
    withPrint(s, PrintState(state));
    CommandLog log(s);
    fx.paint();
    // This control is hit through its plain position and size, not through the touch rectangle
    // that spot() uses for the extruder boxes.
    fx.tap(QRect(utilities.checkMotorOnOff().getPos(), utilities.checkMotorOnOff().getSize()).center());
    // Panel and message exclude each other: a sent M84, which switches the steppers off, brings up
    // the notice, and a refusal brings up the message box and sends nothing.
    QCOMPARE(utilities.showMotorOnOffPanel(), sends);
    QCOMPARE(system.messageBox().isVisible(), !sends);
    QCOMPARE(log.lists, sends ? QList<QList<std::string>>{lines({"M84"})} : QList<QList<std::string>>());
    // Forced while paused: the link holds unforced commands of a paused print.
    if (sends)
        QCOMPARE(log.forces, QList<bool>{state == PRINT_PAUSED});
    if (sends) {
        // The notice's own button closes it.
        fx.tapComponent(utilities.buttonMotor());
        QVERIFY(!utilities.showMotorOnOffPanel());
    }
}

// The line column decides the path: if it is empty, the test expects a refusal and the title is
// not looked at. T0 is the left nozzle and T1 the right one, and 215 is the temperature chosen at
// the start. With a single extruder the title says "Primary" instead of "Left", though the command
// still uses T0.
void Tests::loadHeatsTheNozzle_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("extruders");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("line"); // empty: refused
    QTest::addColumn<QString>("title");
    for (UiBuild b : allBuilds()) {
        const QByteArray n = buildName(b).toLatin1();
        QTest::newRow(n + " load left") << b << 2 << "loadLeft" << int(PRINT_STOP) << "M104 T0 S215"
                                        << "Left Extruder - 215°C - Load";
        QTest::newRow(n + " unload right") << b << 2 << "unloadRight" << int(PRINT_STOP) << "M104 T1 S215"
                                           << "Right Extruder - 215°C - Unload";
        QTest::newRow(n + " one extruder") << b << 1 << "loadLeft" << int(PRINT_STOP) << "M104 T0 S215"
                                           << "Primary Extruder - 215°C - Load";
        QTest::newRow(n + " paused") << b << 2 << "unloadLeft" << int(PRINT_PAUSED) << "M104 T0 S215"
                                     << "Left Extruder - 215°C - Unload";
        QTest::newRow(n + " running") << b << 2 << "loadLeft" << int(PRINT_RUN) << "" << "";
    }
}

// Load heats the nozzle to the selected temperature, always forced, and
// opens the panel with no start button until the nozzle is hot.
void Tests::loadHeatsTheNozzle()
{
    QFETCH(UiBuild, build);
    QFETCH(int, extruders);
    QFETCH(QString, control);
    QFETCH(int, state);
    QFETCH(QString, line);
    QFETCH(QString, title);
    ScreenSetup setup;
    setup.build = build;
    setup.extruders = extruders;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    UtilitiesInspector utilities(s);
    SettingsInspector settings(s);
    SystemInspector system(s);
    started(s);
    settings.currentExtruderCount() = extruders;
    withPrint(s, PrintState(state));
    CommandLog log(s);
    fx.tapComponent(*button(s, control));
    // On refusal the panel stays closed, the message shows and no heating line goes out. The
    // checks after this block would not apply, hence the early return.
    if (line.isEmpty()) {
        QVERIFY(!utilities.showExtrudeRetractPanel());
        QVERIFY(system.messageBox().isVisible());
        QCOMPARE(log.lists.size(), 0);
        return;
    }
    QVERIFY(utilities.showExtrudeRetractPanel());
    // The panel opens in its waiting state. Start and pre-load are hidden, so filament cannot be
    // moved from here while the nozzle is still cold.
    QVERIFY(utilities.isWaitForTargetTemp());
    QVERIFY(!utilities.buttonStartExtrudeRetract().isVisible() && !utilities.buttonPreExtrude().isVisible());
    QCOMPARE(log.lists, QList<QList<std::string>>{lines({line})});
    // Forced even with no print loaded, unlike the jogs, which are sent unforced.
    QCOMPARE(log.forces, QList<bool>{true});
    QCOMPARE(utilities.titleExtrudeRetract(), title);
    // The side is read from the end of the control name, so "unloadRight" checks the second
    // nozzle. The target has to be the same on this page and on the home page, as each keeps its
    // own copy.
    const bool right = control.endsWith(QLatin1String("Right"));
    QCOMPARE(right ? utilities.targetLoadUnlodTemp2() : utilities.targetLoadUnlodTemp1(), 215);
    QCOMPARE(right ? home.targetExtruderTemp2() : home.targetExtruderTemp1(), 215);
}

// Choice, pre-load and running: each state takes only its own buttons,
// and the tasks start and stop in order (the task stops before the
// cool-down line).
void Tests::panelStates()
{
    for (UiBuild build : allBuilds()) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        UtilitiesInspector utilities(s);
        SettingsInspector settings(s);
        started(s);
        settings.currentExtruderCount() = 2;
        // A global setting, switched on so that leaving the panel sends a cool-down line. It is
        // set back at the end of each round.
        globalCfg.coolDownAfterLoadUnload = true;
        CommandLog log(s);
        fx.tapComponent(utilities.buttonRetractLeft());
        // The nozzle is hot: what the status slot does for an unload.
        utilities.isWaitForTargetTemp() = false;
        utilities.buttonStartExtrudeRetract().setVisible(true);
        utilities.buttonPreExtrude().setVisible(true);
        fx.tapComponent(utilities.buttonPreExtrude());
        QCOMPARE(UtilitiesInspector::filamentState(s), UtilitiesInspector::Filament::PreLoad);
        // The page underneath takes nothing meanwhile.
        fx.tapComponent(utilities.buttonXPos());
        fx.tapComponent(utilities.buttonCancelPreExtrude());
        QCOMPARE(UtilitiesInspector::filamentState(s), UtilitiesInspector::Filament::Choice);
        QVERIFY(utilities.buttonStartExtrudeRetract().isVisible() && utilities.buttonPreExtrude().isVisible());
        fx.tapComponent(utilities.buttonStartExtrudeRetract());
        QCOMPARE(UtilitiesInspector::filamentState(s), UtilitiesInspector::Filament::Running);
        fx.tapComponent(utilities.buttonExitExtrudeRetract());
        QCOMPARE(UtilitiesInspector::filamentState(s), UtilitiesInspector::Filament::Closed);
        // The first "send" is the heating line from opening the panel. Pre-load and its cancel
        // give the next two entries, start gives "start unload 0", and exit gives "stop" followed
        // by the cool-down "send". The last two must not swap, or the nozzle would be told to cool
        // while the task still moves filament.
        QCOMPARE(log.order, QStringList({"send", "preload 0", "stop preload", "start unload 0", "stop", "send"}));
        QCOMPARE(log.lists.last(), lines({"M104 T0 S0"}));
        globalCfg.coolDownAfterLoadUnload = false;
    }
}

// The setting and the print state are crossed. With the setting off, the target stays at 215 in
// both states. With it on, the target drops to 0 in both, but the command is sent only when no
// print is loaded: the paused row expects a target of 0 and no line.
void Tests::coolDown_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("target"); // the nozzle's target after cancel
    QTest::addColumn<bool>("sends");
    QTest::newRow("off, stopped") << false << int(PRINT_STOP) << 215 << false;
    QTest::newRow("off, paused") << false << int(PRINT_PAUSED) << 215 << false;
    QTest::newRow("on, stopped") << true << int(PRINT_STOP) << 0 << true;
    QTest::newRow("on, paused") << true << int(PRINT_PAUSED) << 0 << false;
}

void Tests::coolDown()
{
    QFETCH(bool, setting);
    QFETCH(int, state);
    QFETCH(int, target);
    QFETCH(bool, sends);
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    UtilitiesInspector utilities(s);
    SettingsInspector settings(s);
    started(s);
    settings.currentExtruderCount() = 2;
    withPrint(s, PrintState(state));
    globalCfg.coolDownAfterLoadUnload = setting;
    // The load on the right extruder sets the target to 215 and sends the heating line. The log is
    // created after it, so only what Cancel sends is counted.
    fx.tapComponent(utilities.buttonExtrudeRight());
    CommandLog log(s);
    fx.tapComponent(utilities.buttonCancelExtrudeRetract());
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave the
    // setting on for later tests.
    globalCfg.coolDownAfterLoadUnload = false;
    QCOMPARE(UtilitiesInspector::filamentState(s), UtilitiesInspector::Filament::Closed);
    // The home page and this page must agree on the new target, whether or not a command went out.
    QCOMPARE(home.targetExtruderTemp2(), target);
    QCOMPARE(utilities.targetLoadUnlodTemp2(), target);
    QCOMPARE(log.lists, sends ? QList<QList<std::string>>{lines({"M104 T1 S0"})} : QList<QList<std::string>>());
    if (sends)
        QCOMPARE(log.forces, QList<bool>{true});
}

void Tests::temperatureSelectors_data()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : allBuilds())
        QTest::newRow(qPrintable(buildName(b))) << b;
}

// 27 temperatures from 310 down to 180, 215 chosen; the arrows step the
// choice, also from 10 px above them, and a release away only clears the
// mark.
void Tests::temperatureSelectors()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    UtilitiesInspector utilities(s);
    SettingsInspector settings(s);
    started(s);
    settings.currentExtruderCount() = 2;
    // Pointers are used because an initializer list cannot hold references, and this way neither
    // list is copied.
    for (const QList<int> *temps : {&utilities.extrudeRetractTemperaturesLeft(), &utilities.extrudeRetractTemperaturesRight()}) {
        QCOMPARE(temps->size(), 27);
        QCOMPARE(temps->first(), 310);
        QCOMPARE(temps->last(), 180);
    }
    ComboBox &combo = utilities.comboSelectFilamentLeft();
    // The page number is the index into the temperature list. In steps of 5 from 310, index 19 is
    // 310 - 95 = 215, and 180 is index 26, the last of 27.
    QCOMPARE(combo.getCurrentPage(), 19);
    QCOMPARE(utilities.extrudeRetractTemperaturesLeft().at(19), 215);
    fx.paint();
    // The arrows' positions are relative to the combo box, so its own position is added to get a
    // point on the screen.
    const QPoint down = ComponentInspector::pos(combo) + ScreenFixture::centreOf(*combo.getPageDownButton());
    const QPoint up = ComponentInspector::pos(combo) + ScreenFixture::centreOf(*combo.getPageUPButton());
    // The middle of the touch area's top edge: half its width across and nothing down. It is the
    // highest point that should still count as a hit.
    const QPoint downTop = ComponentInspector::pos(combo) + ComponentInspector::hotPos(*combo.getPageDownButton()) + QPoint(ComponentInspector::hotSize(*combo.getPageDownButton()).width() / 2, 0);
    // The down arrow raises the index and so lowers the temperature: page 20 is 210. The up arrow
    // takes it back to 215.
    fx.tap(down);
    QCOMPARE(combo.getCurrentPage(), 20);
    fx.tap(up);
    QCOMPARE(combo.getCurrentPage(), 19);
    // The touch area reaches above the arrow's picture.
    QVERIFY(ComponentInspector::hotPos(*combo.getPageDownButton()).y() <= combo.getPageDownButton()->getPos().y() - 10);
    fx.tap(downTop);
    QCOMPARE(combo.getCurrentPage(), 20);
    // Released away from the arrow: the mark goes, the page stays.
    fx.press(down);
    fx.release(QPoint(5, 5));
    QCOMPARE(combo.getCurrentPage(), 20);
    QVERIFY(!combo.getPageDownButton()->isPressed());
    // The load uses the choice.
    CommandLog log(s);
    // The choice is still page 20, so the heating line carries S210 instead of the initial 215.
    fx.tapComponent(utilities.buttonExtrudeLeft());
    QCOMPARE(log.lists, QList<QList<std::string>>{lines({"M104 T0 S210"})});
}

void Tests::choiceButtonsPlacedByPaint_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("mode"); // heating, load, unload
    for (UiBuild b : allBuilds())
        for (const char *m : {"heating", "load", "unload"})
            QTest::newRow(qPrintable(buildName(b) + QLatin1Char(' ') + QLatin1String(m))) << b << QString(m);
}

// Each paint of the choice re-places its buttons by what shows; a tap
// then hits them where the paint left them.
void Tests::choiceButtonsPlacedByPaint()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, mode);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    UtilitiesInspector utilities(s);
    started(s);
    // Heating is reached through the load button, so load is true for that mode too. The branches
    // below therefore have to test for heating first.
    const bool load = mode != QLatin1String("unload");
    fx.tapComponent(load ? utilities.buttonExtrudeLeft() : utilities.buttonRetractLeft());
    // Heating leaves the panel as it opened, with Cancel alone. The other modes put it into the
    // hot state by hand: load shows start and cancel, unload adds pre-load.
    if (mode != QLatin1String("heating")) {
        utilities.isWaitForTargetTemp() = false;
        utilities.buttonStartExtrudeRetract().setVisible(true);
        utilities.buttonPreExtrude().setVisible(!load);
    }
    fx.paint();
    const bool portrait = build == UiBuild::Portrait;
    // Expected positions are worked out from the centre of the paint width and the buttons' own
    // sizes, so other button widths do not break the test. Only the row heights are fixed numbers.
    const int c = frame.paintWidth() / 2;
    const int y = portrait ? 480 : 877;
    const ImageButton &start = utilities.buttonStartExtrudeRetract();
    const ImageButton &pre = utilities.buttonPreExtrude();
    const ImageButton &cancel = utilities.buttonCancelExtrudeRetract();
    const int sw = start.getSize().width();
    const int pw = pre.getSize().width();
    const int cw = cancel.getSize().width();
    if (mode == QLatin1String("heating")) {
        // A lone button is centred: its left edge lies half its width left of the centre.
        QCOMPARE(cancel.getPos(), QPoint(c - cw / 2, y));
    } else if (load) {
        // Two buttons leave a gap of 40 around the centre: start ends 20 before it and cancel
        // begins 20 after it.
        QCOMPARE(start.getPos(), QPoint(c - sw - 20, y));
        QCOMPARE(cancel.getPos(), QPoint(c + 20, y));
        QCOMPARE(start.getText(), QStringLiteral("Load"));
    } else if (portrait) {
        // In portrait the three buttons share one row. Pre-load is centred, with start and cancel
        // on either side at a distance of 20.
        QCOMPARE(pre.getPos(), QPoint(c - pw / 2, y));
        QCOMPARE(start.getPos(), QPoint(c - pw / 2 - sw - 20, y));
        QCOMPARE(cancel.getPos(), QPoint(c + pw / 2 + 20, y));
        QCOMPARE(start.getText(), QStringLiteral("Unload"));
    } else {
        // Elsewhere the three are stacked and centred one by one, 110 apart from 680 to 900, so
        // the usual row at 877 is not used.
        QCOMPARE(start.getPos(), QPoint(c - sw / 2, 680));
        QCOMPARE(pre.getPos(), QPoint(c - pw / 2, 790));
        QCOMPARE(cancel.getPos(), QPoint(c - cw / 2, 900));
    }
    // The touch follows the paint.
    CommandLog log(s);
    if (mode == QLatin1String("unload")) {
        fx.tap(ScreenFixture::centreOf(pre));
        QCOMPARE(log.order, QStringList{"preload 0"});
    } else if (load && mode == QLatin1String("load")) {
        fx.tap(ScreenFixture::centreOf(start));
        QCOMPARE(log.order, QStringList{"start load 0"});
    } else {
        fx.tap(ScreenFixture::centreOf(cancel));
        QCOMPARE(UtilitiesInspector::filamentState(s), UtilitiesInspector::Filament::Closed);
    }
}

void Tests::instructionsByLanguage_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("split");
    for (UiBuild b : allBuilds())
        for (const char *lang : {"en", "cn", "fr", "ru", "jp", "es"}) {
            // Only the default build splits the line, and only for these four languages; English
            // and Chinese keep it whole. In the other builds it is whole for the six languages
            // listed.
            const bool split = b == UiBuild::Default && QStringList({"fr", "ru", "jp", "es"}).contains(lang);
            QTest::newRow(qPrintable(buildName(b) + QLatin1Char(' ') + QLatin1String(lang))) << b << QString(lang)
                                                                                              << split;
        }
}

// The unload instructions: the pre-load line split in two in the default
// build for the long languages, in the font of the build and language.
void Tests::instructionsByLanguage()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    QFETCH(bool, split);
    ScreenFixture fx(build, language);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    UtilitiesInspector utilities(s);
    started(s);
    fx.tapComponent(utilities.buttonRetractLeft());
    // The page is painted into a recording device, which keeps each text with its font and
    // baseline so that the test can look them up.
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    const bool portrait = build == UiBuild::Portrait;
    // The number font is the fallback. Portrait differs only for Russian; the other builds differ
    // for French, Russian and Spanish. Japanese is split in the default build but keeps the
    // fallback font.
    const QFont *want = &frame.tab1_numberFont();
    if (portrait && language == QLatin1String("ru"))
        want = &frame.text16Font();
    else if (!portrait && language == QLatin1String("fr"))
        want = &frame.tab3_unitFont();
    else if (!portrait && (language == QLatin1String("ru") || language == QLatin1String("es")))
        want = &frame.text15Font();
    // The text goes through tr, so the search uses the wording of the language the fixture was
    // built with.
    const QString first = PaintWidget::tr("When hot end reaches target temperature,");
    const TextItem *line = rec.findText(first);
    QVERIFY2(line, qPrintable(first));
    QCOMPARE(line->family, want->family());
    // QFontInfo gives the pixel size even for a font set in points, where the QFont itself would
    // report -1.
    QCOMPARE(line->pixelSize, QFontInfo(*want).pixelSize());
    const TextItem *whole = rec.findText(PaintWidget::tr("Press \"Pre-load\" button to pre-load filament."));
    const TextItem *head = rec.findText(PaintWidget::tr("Press \"Pre-load\" button"));
    const TextItem *tail = rec.findText(PaintWidget::tr("to pre-load filament."));
    // Either the whole line is found or both halves are, never a mix. In English the halves are
    // parts of the whole line, so the check relies on findText matching complete texts and not
    // fragments.
    QCOMPARE(whole == nullptr, split);
    QCOMPARE(head != nullptr && tail != nullptr, split);
    if (split)
        QVERIFY(tail->baseline.y() - head->baseline.y() > 30);
}

// Both panels flagged: only the motors notice is drawn. Positions show
// with one decimal.
void Tests::motorsPanelWinsOverHoming()
{
    for (UiBuild build : allBuilds()) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        HomeInspector home(s);
        UtilitiesInspector utilities(s);
        started(s);
        // The flags are set directly, so both panels can be up at the same time without tapping
        // through either of them.
        utilities.showMotorOnOffPanel() = true;
        utilities.showHomeAxisPanel() = true;
        utilities.isHomeXYAxis() = true;
        home.extruderPosX() = 0;
        // 12.34 has to be shown as "12.3" and the zero above as "0.0", not as "0".
        home.extruderPosY() = 12.34f;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY(rec.findText(QStringLiteral("The motors have been disabled")));
        QVERIFY(!rec.findText(QStringLiteral("Do you want to move X/Y axis origin?")));
        QVERIFY(rec.findText(QStringLiteral("0.0")));
        QVERIFY(rec.findText(QStringLiteral("12.3")));
    }
}

// Qt Test runs the private slots of a QObject, so each test needs a slot here as well as its body
// above. A table is matched to its test by name alone: the slot must be called like the test with
// _data at the end, or the test runs without its rows. The class is declared in a source file,
// which is why the generated .moc file is included at the end.
class TestScreenUtilities : public QObject
{
    Q_OBJECT
private slots:
    void controlsSendTheirLists_data() { Tests::controlsSendTheirLists_data(); }
    void controlsSendTheirLists() { Tests::controlsSendTheirLists(); }
    void homingAsksFirst() { Tests::homingAsksFirst(); }
    void extruderBoxesStayExclusive_data() { Tests::extruderBoxesStayExclusive_data(); }
    void extruderBoxesStayExclusive() { Tests::extruderBoxesStayExclusive(); }
    void motorsOff_data() { Tests::motorsOff_data(); }
    void motorsOff() { Tests::motorsOff(); }
    void loadHeatsTheNozzle_data() { Tests::loadHeatsTheNozzle_data(); }
    void loadHeatsTheNozzle() { Tests::loadHeatsTheNozzle(); }
    void panelStates() { Tests::panelStates(); }
    void coolDown_data() { Tests::coolDown_data(); }
    void coolDown() { Tests::coolDown(); }
    void temperatureSelectors_data() { Tests::temperatureSelectors_data(); }
    void temperatureSelectors() { Tests::temperatureSelectors(); }
    void choiceButtonsPlacedByPaint_data() { Tests::choiceButtonsPlacedByPaint_data(); }
    void choiceButtonsPlacedByPaint() { Tests::choiceButtonsPlacedByPaint(); }
    void instructionsByLanguage_data() { Tests::instructionsByLanguage_data(); }
    void instructionsByLanguage() { Tests::instructionsByLanguage(); }
    void motorsPanelWinsOverHoming() { Tests::motorsPanelWinsOverHoming(); }
};

KWQ_SCREEN_TEST_MAIN(TestScreenUtilities)

#include "tst_screenutilities.moc"
