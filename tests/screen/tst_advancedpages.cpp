// The hardware settings pages through real taps: the gating of every touch
// that would change a motion-board setting (printing, loading, safe mode,
// link down) against the signal an idle printer gets; the OK steps of the
// value entries (bounds, a value that did not change); the waits for the
// board closing after their time-outs with a message, the next tap
// working; extruder indexes outside the gain arrays; the choosers; the
// layout's visibility rules.

#include "componentinspector.h"
#include "paintwidget-advanced.h"
#include "hardwarepagestart.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "settingsinspector.h"
#include "tuneinspector.h"
#include "steppedclock.h"

#include "utility/config.h"

#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;

// The test bodies live here as static functions, and the QObject class at the end forwards each
// test slot to them. A test builds a screen, seeds its state through inspector accessors, taps
// components, then checks panel flags, signal spies and message texts. The accessors used on the
// left of an assignment return references into the screen, so writing to one changes the live
// screen without a touch or a signal being part of the path.
struct AdvancedPagesTests
{
    using Area_ = AdvancedInspector;

    // Every test that taps the pages calls this before it seeds steps, gains or choices, so the
    // seeded values are the ones in place when the taps come. Keep that order in a new test.
    static void started(PaintWidget &s) { HardwarePageStart::open(s); }

    // The printer states that must refuse a board setting. While a print
    // or a file loads the screen takes no touch at all, so the rows take
    // an awaited print operation and a paused print for them (the idle
    // test itself covers loading, below).
    enum BusyState { Idle, Printing, Awaiting, Paused, SafeMode, LinkDown };
    // The state reached under the open page as the device reaches it: a
    // client's print (its start shows the Home page; the gear opens the
    // settings again where they were left), the link lost, safe mode.
    static void reach(ScreenFixture &fx, int state)
    {
        // A QVERIFY that fails in here returns from this helper only. The caller runs on with the
        // row already marked as failed, so later failures of the same row may just follow from
        // this one. Idle has no case below, so that state leaves the page untouched.
        PaintWidget &s = fx.screen();
        switch (state) {
        case Printing:
        case Awaiting:
        case Paused:
            // The order matters: a print is loaded, then running, and only then awaiting an
            // operation or paused. Both of those states are built on a running print.
            QVERIFY(printLoaded(s));
            printRunning(s);
            if (state == Awaiting)
                QVERIFY(operationAwaited(s));
            if (state == Paused)
                printPaused(s);
            // Only the three print states need this tap, because they leave the settings. Safe
            // mode and a lost link change the state under a page that stays open.
            fx.tapComponent(FrameInspector(s).buttonSetting());
            QVERIFY(FrameInspector(s).showSettingPanel());
            break;
        case SafeMode:
            safeMode(s);
            break;
        case LinkDown:
            linkDown(s);
            break;
        }
    }

    // The touches that would change a board setting.
    enum Action { StepsOK, StepsAxis, PIDValueOK, AutoTuneEntry, AutoTuneStart, PIDValueButton };

    static void idleTest();
    static void gating_data();
    static void gating();
    static void stepsEntry_data();
    static void stepsEntry();
    static void pidEntryAndGuard();
    static void autoTuneChoicesStored();
    static void applyResult();
    static void waitsTimeOut_data();
    static void waitsTimeOut();
    static void layoutVisibility_data();
    static void layoutVisibility();
};
using Tests = AdvancedPagesTests;

// Checks the idle predicate itself through the two loading phases, each of which has its own flag
// on the Home page: the file being loaded, then the print starting. Either one must be enough to
// make the printer count as busy. The failed load comes first because it leads back to idle, while
// the successful one leaves the print starting.
void Tests::idleTest()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    HomeInspector home(s);
    started(s);
    QVERIFY(Area_::idleAndConnected(s));
    // A client's file loading, then not read: idle again.
    QVERIFY(printRequested(s));
    QVERIFY(home.isFileLoading() && !Area_::idleAndConnected(s));
    // The false marks the load as failed, so the statistics are passed empty. A failed load has to
    // clear the busy state, or the board settings would stay refused after it.
    s.onPrintFileLoad(false, GCodeStat(), 0);
    QVERIFY(Area_::idleAndConnected(s));
    // Read: the print starting.
    QVERIFY(printLoaded(s));
    QVERIFY(home.isPrintLoading() && !Area_::idleAndConnected(s));
}

// Builds the full grid of six states and six actions, 36 rows. The name arrays are indexed by the
// enum values, so a new enumerator needs its entry at the same position. The language goes with
// the state, not the action: Paused is 3, so its rows are named like "paused / PID value OK / fr".
void Tests::gating_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("language");
    const char *states[] = {"idle", "printing", "operation awaited", "paused", "safe mode", "link down"};
    const char *actions[] = {"steps OK",       "steps axis",      "PID value OK",
                             "auto-tune entry", "auto-tune Start", "PID value button"};
    // Russian and Spanish split the wait message over two lines.
    const char *languages[] = {"en", "ru", "es", "fr", "jp", "en"};
    // The loop bounds are the first and last enumerators of each enum. An enumerator added after
    // LinkDown or PIDValueButton would be left out until its bound is moved.
    for (int st = Idle; st <= LinkDown; ++st)
        for (int a = StepsOK; a <= PIDValueButton; ++a)
            QTest::newRow(QByteArray(states[st]) + " / " + actions[a] + " / " + languages[st])
                << st << a << QString::fromLatin1(languages[st]);
}

// Each row runs in three steps: open the page and, for the OK actions, type a new value while
// idle; change the printer's state; then make the one touch under test. Opening first matters,
// since the point is that the check happens at the touch itself and not only when a page is
// entered.
void Tests::gating()
{
    QFETCH(int, state);
    QFETCH(int, action);
    QFETCH(QString, language);
    ScreenFixture fx(UiBuild::Default, language);
    PaintWidget &s = fx.screen();
    TuneInspector tune(s);
    SettingsInspector settings(s);
    AdvancedInspector advanced(s);
    started(s);
    advanced.firmStepX() = 80;
    advanced.firmPID_ValueP()[0] = 22.2f;
    advanced.PIDAutoTuneTemperature() = 210;
    advanced.PIDAutoTuneCycle() = 5;
    // The spies are the proof of what would go to the board: one signal for steps, one for gains,
    // one for starting the auto-tune. They are attached before any tap, so a signal sent while the
    // page is being opened would be counted too.
    QSignalSpy steps(&s, &PaintWidget::triggerUpdateStepsPerUnit);
    QSignalSpy pid(&s, &PaintWidget::triggerUpdatePID);
    QSignalSpy autoTune(&s, &PaintWidget::triggerPIDAutoTuneStart);

    // Each page opened while idle, so its value buttons show; then the
    // printer's state changes under it.
    switch (action) {
    case StepsOK:
    case StepsAxis:
        fx.tapComponent(advanced.buttonFirmwareStepPerUnit());
        QVERIFY(advanced.showSettingStepPerUnitPanel());
        QVERIFY(advanced.buttonSettingStepPerUnitX().isVisible());
        // For StepsAxis the setup stops at the page, because opening the entry is itself the touch
        // under test. For StepsOK the entry is opened and 80 is replaced by 81, so that OK has a
        // real change to send.
        if (action == StepsOK) {
            fx.tapComponent(advanced.buttonSettingStepPerUnitX());
            QVERIFY(advanced.showChangeStepPerUnitPanel());
            tune.paramValueEdit().setHighlighted(false);
            tune.paramValueEdit().setText(QStringLiteral("81"));
        }
        break;
    case PIDValueOK:
    case PIDValueButton:
        fx.tapComponent(advanced.buttonFirmwarePID());
        fx.tapComponent(advanced.buttonSettingPIDManualTune());
        QVERIFY(advanced.showPIDManualTuneSetupPanel());
        QVERIFY(advanced.buttonSettingPID_ValueP().isVisible());
        if (action == PIDValueOK) {
            fx.tapComponent(advanced.buttonSettingPID_ValueP());
            QVERIFY(advanced.showChangePIDPanel());
            // The entry opens with the first extruder's P gain, printed as 22.2 and not with the
            // extra digits a float carries.
            QCOMPARE(tune.paramValueEdit().getText(), QStringLiteral("22.2"));
            tune.paramValueEdit().setHighlighted(false);
            tune.paramValueEdit().setText(QStringLiteral("25"));
        }
        break;
    case AutoTuneEntry:
        fx.tapComponent(advanced.buttonFirmwarePID());
        break;
    case AutoTuneStart:
        fx.tapComponent(advanced.buttonFirmwarePID());
        fx.tapComponent(advanced.buttonSettingPIDAutoTune());
        QVERIFY(advanced.showPIDAutoTuneSetupPanel());
        break;
    }
    reach(fx, state);

    switch (action) {
    case StepsOK:
        fx.tapComponent(advanced.buttonChangeStepPerUnitOK());
        // OK closes the entry whether the change is sent or refused, so this is checked before the
        // idle and refused rows part ways.
        QVERIFY(!advanced.showChangeStepPerUnitPanel());
        break;
    case StepsAxis:
        fx.tapComponent(advanced.buttonSettingStepPerUnitX());
        break;
    case PIDValueOK:
        fx.tapComponent(advanced.buttonChangePIDOK());
        QVERIFY(!advanced.showChangePIDPanel());
        break;
    case PIDValueButton:
        fx.tapComponent(advanced.buttonSettingPID_ValueP());
        break;
    case AutoTuneEntry:
        fx.tapComponent(advanced.buttonSettingPIDAutoTune());
        break;
    case AutoTuneStart:
        fx.tapComponent(advanced.buttonPIDAutoTuneStart());
        break;
    }

    if (state == Idle) {
        QVERIFY(!settings.listInfoBox().isVisible());
        switch (action) {
        case StepsOK:
            QCOMPARE(steps.count(), 1);
            // The first argument is the axis, 0 for X, and the steps of the four axes follow.
            // Argument 1 is therefore X's new value, 81.
            QCOMPARE(steps.at(0).at(0).toInt(), 0);
            QCOMPARE(steps.at(0).at(1).toFloat(), 81.0f);
            QVERIFY(advanced.showChangeStepPerUnitLoadingPanel());
            QCOMPARE(advanced.changeStepPerUnitStr(), PaintWidget::tr("Updating %1 Steps Per Unit settings...").arg("X"));
            break;
        case StepsAxis:
            QVERIFY(advanced.showChangeStepPerUnitPanel());
            QCOMPARE(tune.paramValueEdit().getText(), QStringLiteral("80"));
            break;
        case PIDValueOK:
            QCOMPARE(pid.count(), 1);
            QCOMPARE(pid.at(0).at(0).toInt(), 0);
            QCOMPARE(pid.at(0).at(1).toInt(), 0);
            QCOMPARE(pid.at(0).at(2).toFloat(), 25.0f);
            QVERIFY(advanced.showChangePIDLoadingPanel());
            break;
        case PIDValueButton:
            QVERIFY(advanced.showChangePIDPanel());
            break;
        case AutoTuneEntry:
            QVERIFY(advanced.showPIDAutoTuneSetupPanel());
            break;
        case AutoTuneStart:
            QCOMPARE(autoTune.count(), 1);
            // Extruder 0, 210 degrees and 5 cycles: the values seeded above, passed on in that
            // order.
            QCOMPARE(autoTune.at(0), (QList<QVariant>{0, 210, 5}));
            QVERIFY(advanced.showPIDAutoTuneStartLoadingPanel());
            QVERIFY(!advanced.PIDAutoTuneIsFinished());
            break;
        }
        return;
    }

    // Refused: the wait message, nothing sent, nothing opened.
    QCOMPARE(steps.count() + pid.count() + autoTune.count(), 0);
    QVERIFY(settings.listInfoBox().isVisible());
    const bool stepsMessage = action == StepsOK || action == StepsAxis;
    // Must agree with the languages whose message the screen splits in two. The others, among them
    // French and Japanese, are expected on one line with an empty detail.
    const bool split = language == QLatin1String("ru") || language == QLatin1String("es");
    if (split) {
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), stepsMessage ? PaintWidget::tr("Please change Steps Per Unit settings when")
                                                     : PaintWidget::tr("Please change PID settings when"));
        QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()), PaintWidget::tr("printer is idle."));
        // tr() falls back to the English source when no translation is loaded, and the comparison
        // above would then hold on both sides. For the PID rows this makes sure that a translated
        // text is really shown.
        QVERIFY(ComponentInspector::textStr(settings.listInfoBox()) != QLatin1String("Please change PID settings when"));
    } else {
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()),
                 stepsMessage ? PaintWidget::tr("Please change Steps Per Unit settings when printer is idle.")
                              : PaintWidget::tr("Please change PID settings when printer is idle."));
        QVERIFY(ComponentInspector::detailStr(settings.listInfoBox()).isEmpty());
    }
    QVERIFY(!advanced.showChangeStepPerUnitPanel() && !advanced.showChangeStepPerUnitLoadingPanel());
    QVERIFY(!advanced.showChangePIDPanel() && !advanced.showChangePIDLoadingPanel());
    QVERIFY(!advanced.showPIDAutoTuneStartLoadingPanel());
    // Checked for the entry action alone, because the AutoTuneStart rows opened this panel
    // themselves during the setup.
    if (action == AutoTuneEntry)
        QVERIFY(!advanced.showPIDAutoTuneSetupPanel());
    // The page must keep the board's values as well: in the StepsOK rows 81 was typed and
    // confirmed, yet 80 has to remain.
    QCOMPARE(advanced.firmStepX(), 80.0f);
    QCOMPARE(advanced.firmPID_ValueP()[0], 22.2f);
}

// The axis runs 0 to 3 for X, Y, Z and E. The accepted range is 1 to 2000 with both ends included,
// so the rows sit on each bound and just outside it. The seeded values are 80, 80, 400 and 93.
void Tests::stepsEntry_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sent");
    QTest::newRow("X 81") << 0 << "81" << true;
    QTest::newRow("E 1 is the smallest") << 3 << "1" << true;
    QTest::newRow("Z 2000 is the largest") << 2 << "2000" << true;
    QTest::newRow("Y 0.5 is too small") << 1 << "0.5" << false;
    QTest::newRow("Y 2000.01 is too large") << 1 << "2000.01" << false;
    QTest::newRow("X the value shown") << 0 << "80" << false;
    // The difference to the 80 shown is 0.0001, below the 0.001 that counts as a change, so it is
    // treated like the same value.
    QTest::newRow("X within 0.001") << 0 << "80.0001" << false;
    QTest::newRow("empty") << 0 << "" << false;
    QTest::newRow("a lone point") << 0 << "." << false;
}

// Types one value for one axis and taps OK. An accepted value sends one signal and starts the
// wait; a rejected one closes the entry and the keyboard with no signal and no message.
void Tests::stepsEntry()
{
    QFETCH(int, axis);
    QFETCH(QString, typed);
    QFETCH(bool, sent);
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    TuneInspector tune(s);
    SettingsInspector settings(s);
    AdvancedInspector advanced(s);
    started(s);
    advanced.showSettingStepPerUnitPanel() = true;
    advanced.firmStepX() = 80;
    advanced.firmStepY() = 80;
    advanced.firmStepZ() = 400;
    advanced.firmStepE() = 93;
    QSignalSpy steps(&s, &PaintWidget::triggerUpdateStepsPerUnit);
    // The index tells OK which axis the typed value belongs to, so it is set before the entry is
    // opened and confirmed.
    advanced.changeStepPerUnitIndex() = axis;
    Area_::openValuePanel(s, Area_::ValuePanel::StepsPerUnit, QString());
    tune.paramValueEdit().setHighlighted(false);
    tune.paramValueEdit().setText(typed);
    fx.tapComponent(advanced.buttonChangeStepPerUnitOK());
    QVERIFY(!advanced.showChangeStepPerUnitPanel());
    QVERIFY(!tune.paramValueBoard().isVisible());
    QCOMPARE(steps.count(), sent ? 1 : 0);
    QCOMPARE(advanced.showChangeStepPerUnitLoadingPanel(), sent);
    QVERIFY(!settings.listInfoBox().isVisible());
    if (sent) {
        // The signal carries all four axes, not just the edited one, so the other three must go
        // out with their current values.
        QList<QVariant> expected{axis, 80.0f, 80.0f, 400.0f, 93.0f};
        // The axis number itself is element 0, which shifts the values by one. For the row "Z
        // 2000" the axis is 2, element 3 is replaced, and the list becomes 2, 80, 80, 2000, 93.
        expected[axis + 1] = typed.toFloat();
        QCOMPARE(steps.at(0), expected);
        QVERIFY(advanced.changeStepPerUnitTimer().isActive());
    }
}

// Follows the manual gains page from a stored extruder index that is too large, through rejected
// and accepted gains and the update overlay, to the extruder chooser. The steps share one screen
// and each starts from the state the one before it left, so they cannot be reordered freely.
void Tests::pidEntryAndGuard()
{
    ScreenSetup setup;
    setup.build = UiBuild::Portrait;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    TuneInspector tune(s);
    AdvancedInspector advanced(s);
    started(s);
    advanced.firmPID_ValueP()[0] = 22.2f;
    advanced.firmPID_ValueI()[0] = 1.08f;
    advanced.firmPID_ValueD()[0] = 114;
    // Differs from the first extruder's 22.2 on purpose of the check below: falling back to the
    // second extruder instead of the first would show 30.
    advanced.firmPID_ValueP()[1] = 30;
    QSignalSpy pid(&s, &PaintWidget::triggerUpdatePID);
    advanced.showSettingPIDPanel() = true;
    fx.tapComponent(advanced.buttonSettingPIDManualTune());

    // A stored extruder index past the two gain arrays reads the first
    // extruder's gains, on the page and in the entry.
    advanced.PIDManualTuneExtruder() = 7;
    // The page is painted into a recorder and its texts are searched, so this checks what is drawn
    // and not just what the fields hold.
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QVERIFY(rec.findText(QStringLiteral("22.2")));
    QVERIFY(rec.findText(QStringLiteral("114")));
    fx.tapComponent(advanced.buttonSettingPID_ValueI());
    QCOMPARE(advanced.changePIDIndex(), 1);
    QCOMPARE(tune.paramValueEdit().getText(), QStringLiteral("1.08"));

    // A gain of 0 is not sent; the same gain is not sent; 0.01 is.
    for (const char *typed : {"0", "1.08", "0.01"}) {
        // The entry is already open for the first value. Later passes reopen it if the previous OK
        // closed it.
        if (!advanced.showChangePIDPanel())
            fx.tapComponent(advanced.buttonSettingPID_ValueI());
        tune.paramValueEdit().setHighlighted(false);
        tune.paramValueEdit().setText(QLatin1String(typed));
        fx.tapComponent(advanced.buttonChangePIDOK());
    }
    QCOMPARE(pid.count(), 1);
    // Changed gain 1 is I, and the extruder goes out as 0 although the stored index is 7. P and D
    // are sent along unchanged, and the 0.01 shows which of the three typed values got through.
    QCOMPARE(pid.at(0), (QList<QVariant>{1, 0, 22.2f, 0.01f, 114.0f}));
    QVERIFY(advanced.showChangePIDLoadingPanel());
    QCOMPARE(advanced.changePIDLoadingStr(), PaintWidget::tr("Updating PID settings..."));
    // The update overlay takes every touch.
    advanced.PIDManualTuneExtruder() = 1;
    fx.tapComponent(advanced.buttonSettingPID_ValueP());
    QVERIFY(!advanced.showChangePIDPanel());

    // The manual chooser: a row tapped is the extruder, not stored.
    advanced.showChangePIDLoadingPanel() = false;
    // Ends the wait by hand. With the overlay still up the chooser could not be tapped, and with
    // the timer still running a time-out could interfere with the checks below.
    advanced.changePIDTimer().stop();
    const int stored = globalCfg.PIDAutoTuneExtruder;
    fx.tapComponent(advanced.buttonPIDManualTuneSetupExtruder());
    QVERIFY(advanced.showPIDManualTuneSelectExtruderPanel());
    QVERIFY(!advanced.PIDManualTuneSelectExtruderCheckList()[0].isChecked());
    QVERIFY(advanced.PIDManualTuneSelectExtruderCheckList()[1].isChecked());
    // The point lies 27 below the row's position, and the next row starts 64 below it, so the tap
    // lands in the first row.
    fx.tap(advanced.PIDManualTuneSelectExtruderCheckList()[0].getPos() + QPoint(10, 27));
    QCOMPARE(advanced.PIDManualTuneExtruder(), 0);
    QVERIFY(advanced.PIDManualTuneSelectExtruderCheckList()[0].isChecked());
    QVERIFY(!advanced.PIDManualTuneSelectExtruderCheckList()[1].isChecked());
    fx.tapComponent(advanced.buttonPIDManualTuneSelectExtruderBack());
    QVERIFY(!advanced.showPIDManualTuneSelectExtruderPanel());
    // The manual page and the auto-tune each have their own extruder choice. Picking one here must
    // not change the one kept in the configuration for the auto-tune.
    QCOMPARE(globalCfg.PIDAutoTuneExtruder, stored);
}

// Checks each auto-tune choice twice, in the screen's field and in the configuration file, since a
// confirmed choice has to reach both and a rejected or cancelled one neither.
void Tests::autoTuneChoicesStored()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    TuneInspector tune(s);
    AdvancedInspector advanced(s);
    started(s);
    advanced.showSettingPIDPanel() = true;
    advanced.showPIDAutoTuneSetupPanel() = true;
    advanced.PIDAutoTuneTemperature() = 200;
    advanced.PIDAutoTuneCycle() = 5;
    // Loads a new Config from the file on every call, so the checks see what was saved and not
    // what is held in memory. The list holds the extruder, the temperature and the cycles, in that
    // order.
    const auto stored = [] {
        Config c;
        c.loadFile();
        return QList<int>{c.PIDAutoTuneExtruder, c.PIDAutoTuneTemperature, c.PIDAutoTuneCycle};
    };
    // The 200 and 5 above were written to the screen's fields only, so the file may hold other
    // values. That is why the rejected temperature is compared with this snapshot and not with
    // 200.
    const QList<int> before = stored();

    // Temperature: 0 is not stored, 310 is; cycles: 11 cannot be typed, 10 is stored.
    fx.tapComponent(advanced.buttonPIDAutoTuneSetupTemperature());
    QCOMPARE(tune.paramValueEdit().getText(), QStringLiteral("200"));
    tune.paramValueEdit().setHighlighted(false);
    tune.paramValueEdit().setText(QStringLiteral("0"));
    fx.tapComponent(advanced.buttonChangePIDAutoTuneTempOK());
    QCOMPARE(advanced.PIDAutoTuneTemperature(), 200);
    QCOMPARE(stored(), before);
    fx.tapComponent(advanced.buttonPIDAutoTuneSetupTemperature());
    tune.paramValueEdit().setHighlighted(false);
    tune.paramValueEdit().setText(QStringLiteral("310"));
    fx.tapComponent(advanced.buttonChangePIDAutoTuneTempOK());
    QCOMPARE(advanced.PIDAutoTuneTemperature(), 310);
    QCOMPARE(stored().at(1), 310);
    fx.tapComponent(advanced.buttonPIDAutoTuneSetupCycle());
    QVERIFY(advanced.showPIDAutoTuneChangeCyclePanel());
    tune.paramValueEdit().setHighlighted(false);
    tune.paramValueEdit().setText(QStringLiteral("10"));
    fx.tapComponent(advanced.buttonChangePIDAutoTuneCycleOK());
    QCOMPARE(stored().at(2), 10);
    // Cancel changes nothing.
    fx.tapComponent(advanced.buttonPIDAutoTuneSetupCycle());
    tune.paramValueEdit().setHighlighted(false);
    tune.paramValueEdit().setText(QStringLiteral("3"));
    fx.tapComponent(advanced.buttonChangePIDAutoTuneCycleCancel());
    QVERIFY(!advanced.showPIDAutoTuneChangeCyclePanel());
    // The 10 confirmed before stays, although 3 was in the field when Cancel was tapped.
    QCOMPARE(advanced.PIDAutoTuneCycle(), 10);

    // The chooser: a tapped row is stored at once, even when left by Back.
    fx.tapComponent(advanced.buttonPIDAutoTuneSetupExtruder());
    QVERIFY(advanced.showPIDAutoTuneSelectExtruderPanel());
    fx.tap(advanced.PIDAutoTuneSelectExtruderCheckList()[1].getPos() + QPoint(10, 27));
    fx.tapComponent(advanced.buttonPIDAutoTuneSelectExtruderBack());
    QVERIFY(!advanced.showPIDAutoTuneSelectExtruderPanel());
    QCOMPARE(advanced.PIDAutoTuneExtruder(), 1);
    QCOMPARE(stored().at(0), 1);
}

// Tests what Apply and Cancel do with the gains an auto-tune found, without running one: the
// finished state is written straight into the screen.
void Tests::applyResult()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    AdvancedInspector advanced(s);
    started(s);
    QSignalSpy pid(&s, &PaintWidget::triggerUpdatePID);
    // Has to be called again before every tap, because Apply and Cancel close the panels it opens.
    // It also shows both buttons, which start out hidden.
    const auto finish = [&](int extruder, float kp, float ki, float kd) {
        advanced.showSettingPIDPanel() = true;
        advanced.showPIDAutoTuneSetupPanel() = true;
        advanced.showPIDAutoTuneProcessPanel() = true;
        advanced.PIDAutoTuneIsFinished() = true;
        advanced.PIDAutoTuneProcessOK() = true;
        advanced.PIDAutoTuneExtruder() = extruder;
        advanced.PIDAutoTuneKp() = kp;
        advanced.PIDAutoTuneKi() = ki;
        advanced.PIDAutoTuneKd() = kd;
        advanced.buttonPIDAutoTuneApply().setVisible(true);
        advanced.buttonPIDAutoTuneCancel().setVisible(true);
    };
    advanced.firmPID_ValueP()[0] = 22.2f;
    advanced.firmPID_ValueI()[0] = 1.08f;
    advanced.firmPID_ValueD()[0] = 114;

    // Gains within 0.001 of the board's: the panels close, nothing is sent.
    finish(0, 22.2005f, 1.08f, 114);
    fx.tapComponent(advanced.buttonPIDAutoTuneApply());
    // 22.2005 differs from 22.2 by 0.0005, and the other two gains are equal, so there is nothing
    // to update.
    QVERIFY(!advanced.showPIDAutoTuneProcessPanel() && !advanced.showPIDAutoTuneSetupPanel());
    QCOMPARE(pid.count(), 0);
    // Cancel sends nothing either.
    finish(0, 30, 2, 100);
    // All three gains differ from the board's here, so only the Cancel button can be the reason
    // that nothing is sent.
    fx.tapComponent(advanced.buttonPIDAutoTuneCancel());
    QVERIFY(!advanced.showPIDAutoTuneProcessPanel());
    QCOMPARE(pid.count(), 0);
    // An extruder index past the arrays applies to the first extruder.
    finish(9, 30, 2, 100);
    fx.tapComponent(advanced.buttonPIDAutoTuneApply());
    QCOMPARE(pid.count(), 1);
    // The -1 stands where a value entry sends the number of its one changed gain; here all three
    // are replaced together. The extruder index 9 goes out as 0.
    QCOMPARE(pid.at(0), (QList<QVariant>{-1, 0, 30.0f, 2.0f, 100.0f}));
    QCOMPARE(advanced.firmPID_ValueP()[0], 30.0f);
    QVERIFY(advanced.showChangePIDLoadingPanel());
    QCOMPARE(advanced.changePIDIndex(), -1);
}

void Tests::waitsTimeOut_data()
{
    QTest::addColumn<int>("wait");
    QTest::newRow("steps per unit") << 0;
    QTest::newRow("PID") << 1;
    QTest::newRow("auto-tune start") << 2;
}

// Runs the same course for each of the three waits: start it, find the page under it blocked, let
// it reach its limit, read the message, tap again, and then deliver the answer late. The branches
// below fill in what differs, and the checks after them are shared.
void Tests::waitsTimeOut()
{
    QFETCH(int, wait);
    // Declared before the fixture, so it exists before the screen is built and is destroyed after
    // it.
    SteppedClock clock;
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    TuneInspector tune(s);
    SettingsInspector settings(s);
    AdvancedInspector advanced(s);
    started(s);
    advanced.firmStepX() = 80;
    const float shownD = 114;
    advanced.firmPID_ValueD()[0] = shownD;
    // The request goes nowhere: no link is joined to the screen.
    bool *overlay = nullptr;
    // Starts with the value the first branch needs, which is why only the other two branches set
    // it.
    ScreenTimer timer = ScreenTimer::ChangeStepPerUnit;
    qint64 limit = 0;
    QString message;
    if (wait == 0) {
        fx.tapComponent(advanced.buttonFirmwareStepPerUnit());
        fx.tapComponent(advanced.buttonSettingStepPerUnitX());
        tune.paramValueEdit().setHighlighted(false);
        tune.paramValueEdit().setText(QStringLiteral("81"));
        fx.tapComponent(advanced.buttonChangeStepPerUnitOK());
        // A pointer to the screen's own flag, not a copy, so each later check through it reads the
        // current state of the overlay.
        overlay = &advanced.showChangeStepPerUnitLoadingPanel();
        limit = Area_::STEPS_UPDATE_TIMEOUT_MS;
        message = PaintWidget::tr("Steps Per Unit settings update failed!");
    } else if (wait == 1) {
        fx.tapComponent(advanced.buttonFirmwarePID());
        fx.tapComponent(advanced.buttonSettingPIDManualTune());
        fx.tapComponent(advanced.buttonSettingPID_ValueD());
        tune.paramValueEdit().setHighlighted(false);
        tune.paramValueEdit().setText(QStringLiteral("90"));
        fx.tapComponent(advanced.buttonChangePIDOK());
        overlay = &advanced.showChangePIDLoadingPanel();
        timer = ScreenTimer::ChangePID;
        limit = Area_::PID_UPDATE_TIMEOUT_MS;
        message = PaintWidget::tr("PID settings update failed!");
    } else {
        fx.tapComponent(advanced.buttonFirmwarePID());
        fx.tapComponent(advanced.buttonSettingPIDAutoTune());
        fx.tapComponent(advanced.buttonPIDAutoTuneStart());
        overlay = &advanced.showPIDAutoTuneStartLoadingPanel();
        timer = ScreenTimer::PIDAutoTuneStartLoad;
        limit = Area_::AUTOTUNE_START_TIMEOUT_MS;
        message = PaintWidget::tr("PID Autotune could not be started.");
    }
    QVERIFY(*overlay);
    // The page shows the value sent while it waits.
    if (wait == 0)
        QCOMPARE(advanced.firmStepX(), 81.0f);
    else if (wait == 1)
        QCOMPARE(advanced.firmPID_ValueD()[0], 90.0f);
    // The overlay takes the touches meant for the page under it.
    if (wait == 0) {
        fx.tapComponent(advanced.buttonSettingStepPerUnitY());
        QVERIFY(!advanced.showChangeStepPerUnitPanel());
    } else if (wait == 1) {
        fx.tapComponent(advanced.buttonSettingPID_ValueP());
        QVERIFY(!advanced.showChangePIDPanel());
    } else {
        fx.tapComponent(advanced.buttonPIDAutoTuneSetupCycle());
        QVERIFY(!advanced.showPIDAutoTuneChangeCyclePanel());
    }
    // Ticks before the limit keep the wait.
    clock.advance(limit - 1);
    // The timer is fired by hand, and the clock decides: a tick 1 ms before the limit changes
    // nothing, the next one at exactly the limit ends the wait.
    fx.fireTimer(timer);
    QVERIFY(*overlay);
    QVERIFY(!settings.listInfoBox().isVisible());
    clock.advance(1);
    fx.fireTimer(timer);
    QVERIFY(!*overlay);
    // The timer must stop with the wait, or its further ticks would go on after the message.
    QVERIFY(!PaintWidgetInspector::timer(s, timer).isActive());
    QVERIFY(settings.listInfoBox().isVisible());
    QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), message);
    QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()), PaintWidget::tr("The printer did not answer."));
    // The board never confirmed the value: the page shows the old one.
    if (wait == 0)
        QCOMPARE(advanced.firmStepX(), 80.0f);
    else if (wait == 1)
        QCOMPARE(advanced.firmPID_ValueD()[0], shownD);

    // The box closes and the next tap works.
    fx.paint();
    fx.tapComponent(ComponentInspector::buttonClose(settings.listInfoBox()));
    QVERIFY(!settings.listInfoBox().isVisible());
    if (wait == 0) {
        // These are the same taps the overlay swallowed above; now each opens its entry.
        fx.tapComponent(advanced.buttonSettingStepPerUnitY());
        QVERIFY(advanced.showChangeStepPerUnitPanel());
        QCOMPARE(advanced.changeStepPerUnitIndex(), 1);
    } else if (wait == 1) {
        fx.tapComponent(advanced.buttonSettingPID_ValueP());
        QVERIFY(advanced.showChangePIDPanel());
    } else {
        fx.tapComponent(advanced.buttonPIDAutoTuneSetupCycle());
        QVERIFY(advanced.showPIDAutoTuneChangeCyclePanel());
    }

    // An answer after the time-out still updates what the screen shows.
    if (wait == 0) {
        // The four arguments are the steps of X, Y, Z and E as reported by the board. The page had
        // gone back to 80 at the time-out and must now follow the report to 81.
        s.onGCodeCommandTaskSendCompleted(81, 80, 400, 93);
        QCOMPARE(advanced.firmStepX(), 81.0f);
    } else if (wait == 1) {
        s.onFirmwarePIDUpdated(0, 22.2f, 1.08f, 90);
        QCOMPARE(advanced.firmPID_ValueD()[0], 90.0f);
    } else {
        // A late start still opens the progress panel, since the board is in fact tuning.
        s.onFirmwareAutoTuneStarted();
        QVERIFY(advanced.showPIDAutoTuneProcessPanel());
        QVERIFY(!advanced.PIDAutoTuneIsFinished());
    }
    // The late answer must not bring the wait overlay back.
    QVERIFY(!*overlay);
}

void Tests::layoutVisibility_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("extruders");
    for (UiBuild build : {UiBuild::Portrait, UiBuild::Default})
        for (int n : {1, 2})
            QTest::newRow(QByteArray(build == UiBuild::Portrait ? "portrait, " : "default, ") +
                          QByteArray::number(n) + " extruder(s)")
                << build << n;
}

// Checks the layout right after the screen is built, with no page opened and no tap made, for both
// builds with one and two extruders.
void Tests::layoutVisibility()
{
    QFETCH(UiBuild, build);
    QFETCH(int, extruders);
    ScreenSetup setup;
    setup.build = build;
    setup.extruders = extruders;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    AdvancedInspector advanced(s);
    // With a single extruder there is nothing to choose, so both chooser buttons are hidden.
    QCOMPARE(advanced.buttonPIDManualTuneSetupExtruder().isVisible(), extruders == 2);
    QCOMPARE(advanced.buttonPIDAutoTuneSetupExtruder().isVisible(), extruders == 2);
    QVERIFY(!advanced.buttonPIDAutoTuneApply().isVisible());
    QVERIFY(!advanced.buttonPIDAutoTuneCancel().isVisible());
    const int top = build == UiBuild::Portrait ? 146 : 149;
    for (QList<CheckBox> *rows : {&advanced.PIDManualTuneSelectExtruderCheckList(), &advanced.PIDAutoTuneSelectExtruderCheckList()}) {
        // The lists hold two rows even with one extruder, so code that walks them must not take
        // their size for the number of extruders.
        QCOMPARE(rows->size(), 2);
        QCOMPARE(rows->at(0).getPos().y(), top);
        // Rows are 64 apart, which puts the second one at 210 in the portrait build and at 213 in
        // the default one.
        QCOMPARE(rows->at(1).getPos().y(), top + 64);
    }
}

// Qt Test finds tests through the private slots of a QObject and pairs each slot with the one of
// the same name ending in _data. The struct above has no slots, so a new test there does not run
// until it is forwarded here, together with its data function if it has one.
class TestAdvancedPages : public QObject
{
    Q_OBJECT
private slots:
    void idleTest() { Tests::idleTest(); }
    void gating_data() { Tests::gating_data(); }
    void gating() { Tests::gating(); }
    void stepsEntry_data() { Tests::stepsEntry_data(); }
    void stepsEntry() { Tests::stepsEntry(); }
    void pidEntryAndGuard() { Tests::pidEntryAndGuard(); }
    void autoTuneChoicesStored() { Tests::autoTuneChoicesStored(); }
    void applyResult() { Tests::applyResult(); }
    void waitsTimeOut_data() { Tests::waitsTimeOut_data(); }
    void waitsTimeOut() { Tests::waitsTimeOut(); }
    void layoutVisibility_data() { Tests::layoutVisibility_data(); }
    void layoutVisibility() { Tests::layoutVisibility(); }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
KWQ_SCREEN_TEST_MAIN(TestAdvancedPages)
#include "tst_advancedpages.moc"
