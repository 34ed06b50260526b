// The hardware settings pages through real taps: the gating of every touch
// that would change a motion-board setting (printing, loading, safe mode,
// link down) against the signal an idle printer gets; the OK steps of the
// value entries (bounds, a value that did not change); the waits for the
// board closing after their time-outs with a message, the next tap
// working; extruder indexes outside the gain arrays; the choosers; the
// layout's visibility rules.

#include "paintwidget-advanced.h"
#include "hardwarepagestart.h"
#include "screenfixture.h"
#include "steppedclock.h"

#include "utility/config.h"

#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;

// Taps a screen built by a fixture and judges the outcome from two sides: the panel flags and
// texts inside PaintWidget, and signal spies on the requests meant for the motion board. The test
// bodies are static members of an inspector specialisation, which gives them the widget's state,
// and the QObject class at the end forwards Qt Test's slots to them. A typical test opens the
// pages, seeds the gains or steps the board is taken to hold, spies on the trigger signals, taps,
// then checks what was sent and shown. Seeding comes before the entry opens, because the entry
// shows the seeded value and OK compares with it.
struct AdvancedPagesTests;
template <> struct PaintWidgetInspector::Area<AdvancedPagesTests>
{
    using Area_ = PaintWidget::AdvancedArea;

    static void started(PaintWidget &s) { PaintWidgetInspector::Area<HardwarePageStart>::open(s); }

    // The printer states that must refuse a board setting. While a print
    // or a file loads the screen takes no touch at all, so the rows take
    // an awaited print operation and a paused print for them (the idle
    // test itself covers loading, below).
    enum BusyState { Idle, Printing, Awaiting, Paused, SafeMode, LinkDown };
    // Writes all five fields on each call, so nothing is left over from an earlier state and at
    // most one field differs from idle. Paused, for example, gives isPrinting false, no awaited
    // operation, PRINT_PAUSED, no safe mode and a connected link. The loading flags are not
    // touched here.
    static void setState(PaintWidget &s, int state)
    {
        s.isPrinting = state == Printing;
        s.isWaitingOperation = state == Awaiting;
        s.currentPrintState = state == Paused ? PRINT_PAUSED : PRINT_STOP;
        s.isSafeMode = state == SafeMode;
        // The one field with inverse sense: the link counts as connected in each state except
        // LinkDown.
        s.isSerialConnected = state != LinkDown;
    }

    // The touches that would change a board setting.
    enum Action { StepsOK, StepsAxis, PIDValueOK, AutoTuneEntry, AutoTuneStart, PIDValueButton };

    static void idleTest();
    // Qt Test pairs a function with its _data twin by name and runs the test once for each row.
    // The column names and types added there must match the QFETCH lines of the test.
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
using Tests = PaintWidgetInspector::Area<AdvancedPagesTests>;

// Asks the predicate directly instead of tapping, since a loading screen takes no touch. Each
// loading flag is raised alone and cleared before the next, so neither can hide behind the other,
// and the last check shows that clearing them is enough to be idle again.
void Tests::idleTest()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s);
    QVERIFY(Area_::idleAndConnected(s));
    s.isPrintLoading = true;
    QVERIFY(!Area_::idleAndConnected(s));
    s.isPrintLoading = false;
    s.isFileLoading = true;
    QVERIFY(!Area_::idleAndConnected(s));
    s.isFileLoading = false;
    QVERIFY(Area_::idleAndConnected(s));
}

// Crosses six states with six actions, which makes 36 rows. The name arrays are indexed by the
// enum values, so a new state or action needs its entry at the same position and the loop's end
// moved.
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
    // The language follows the state, not the action: printing runs in Russian, an awaited
    // operation in Spanish, and both idle and link down in English. All six actions are thus tried
    // in each language used.
    for (int st = Idle; st <= LinkDown; ++st)
        for (int a = StepsOK; a <= PIDValueButton; ++a)
            QTest::newRow(QByteArray(states[st]) + " / " + actions[a] + " / " + languages[st])
                << st << a << QString::fromLatin1(languages[st]);
}

// Works in three steps: reach the page while idle, change the state, then make the one touch under
// test. The idle rows prove that the touch does send or open something, which gives the silence of
// the other rows its meaning.
void Tests::gating()
{
    QFETCH(int, state);
    QFETCH(int, action);
    QFETCH(QString, language);
    ScreenFixture fx(UiBuild::Default, language);
    PaintWidget &s = fx.screen();
    started(s);
    // The typed values used later differ clearly from these (81 against 80, 25 against 22.2), so
    // an idle OK cannot be dropped as unchanged. The 210 and 5 come back as arguments of the start
    // signal.
    s.firmStepX = 80;
    s.firmPID_ValueP[0] = 22.2f;
    s.PIDAutoTuneTemperature = 210;
    s.PIDAutoTuneCycle = 5;
    QSignalSpy steps(&s, &PaintWidget::triggerUpdateStepsPerUnit);
    QSignalSpy pid(&s, &PaintWidget::triggerUpdatePID);
    QSignalSpy tune(&s, &PaintWidget::triggerPIDAutoTuneStart);

    // Each page opened while idle, so its value buttons show; then the
    // printer's state changes under it.
    switch (action) {
    case StepsOK:
    case StepsAxis:
        fx.tapComponent(s.buttonFirmwareStepPerUnit);
        QVERIFY(s.showSettingStepPerUnitPanel);
        QVERIFY(s.buttonSettingStepPerUnitX.isVisible());
        // Only the OK action needs the entry open beforehand; for StepsAxis the tap that opens it
        // is itself the touch under test.
        if (action == StepsOK) {
            fx.tapComponent(s.buttonSettingStepPerUnitX);
            QVERIFY(s.showChangeStepPerUnitPanel);
            s.paramValueEdit.setHighlighted(false);
            // The text is set directly rather than tapped on the value board, so it is the OK step
            // that has to judge it.
            s.paramValueEdit.setText(QStringLiteral("81"));
        }
        break;
    case PIDValueOK:
    case PIDValueButton:
        fx.tapComponent(s.buttonFirmwarePID);
        fx.tapComponent(s.buttonSettingPIDManualTune);
        QVERIFY(s.showPIDManualTuneSetupPanel);
        QVERIFY(s.buttonSettingPID_ValueP.isVisible());
        if (action == PIDValueOK) {
            fx.tapComponent(s.buttonSettingPID_ValueP);
            QVERIFY(s.showChangePIDPanel);
            // The entry must show the float 22.2f as a short decimal, without digits from its
            // binary rounding.
            QCOMPARE(s.paramValueEdit.getText(), QStringLiteral("22.2"));
            s.paramValueEdit.setHighlighted(false);
            s.paramValueEdit.setText(QStringLiteral("25"));
        }
        break;
    case AutoTuneEntry:
        fx.tapComponent(s.buttonFirmwarePID);
        break;
    case AutoTuneStart:
        fx.tapComponent(s.buttonFirmwarePID);
        fx.tapComponent(s.buttonSettingPIDAutoTune);
        QVERIFY(s.showPIDAutoTuneSetupPanel);
        break;
    }
    // From here on the printer is no longer idle in five of the six states, with the page or entry
    // already open. This is the case of a print starting while somebody stands on a settings page.
    setState(s, state);

    switch (action) {
    case StepsOK:
        fx.tapComponent(s.buttonChangeStepPerUnitOK);
        // Checked for each state: OK closes the entry even when the value is then refused.
        QVERIFY(!s.showChangeStepPerUnitPanel);
        break;
    case StepsAxis:
        fx.tapComponent(s.buttonSettingStepPerUnitX);
        break;
    case PIDValueOK:
        fx.tapComponent(s.buttonChangePIDOK);
        QVERIFY(!s.showChangePIDPanel);
        break;
    case PIDValueButton:
        fx.tapComponent(s.buttonSettingPID_ValueP);
        break;
    case AutoTuneEntry:
        fx.tapComponent(s.buttonSettingPIDAutoTune);
        break;
    case AutoTuneStart:
        fx.tapComponent(s.buttonPIDAutoTuneStart);
        break;
    }

    // The accepted rows end inside this block with a return, so the checks below it hold for
    // refused touches only.
    if (state == Idle) {
        QVERIFY(!s.listInfoBox.isVisible());
        switch (action) {
        case StepsOK:
            QCOMPARE(steps.count(), 1);
            // The first argument is the axis, 0 for X, and the new X value follows it.
            QCOMPARE(steps.at(0).at(0).toInt(), 0);
            QCOMPARE(steps.at(0).at(1).toFloat(), 81.0f);
            QVERIFY(s.showChangeStepPerUnitLoadingPanel);
            QCOMPARE(s.changeStepPerUnitStr, PaintWidget::tr("Updating %1 Steps Per Unit settings...").arg("X"));
            break;
        case StepsAxis:
            QVERIFY(s.showChangeStepPerUnitPanel);
            QCOMPARE(s.paramValueEdit.getText(), QStringLiteral("80"));
            break;
        case PIDValueOK:
            QCOMPARE(pid.count(), 1);
            QCOMPARE(pid.at(0).at(0).toInt(), 0);
            QCOMPARE(pid.at(0).at(1).toInt(), 0);
            QCOMPARE(pid.at(0).at(2).toFloat(), 25.0f);
            QVERIFY(s.showChangePIDLoadingPanel);
            break;
        case PIDValueButton:
            QVERIFY(s.showChangePIDPanel);
            break;
        case AutoTuneEntry:
            QVERIFY(s.showPIDAutoTuneSetupPanel);
            break;
        case AutoTuneStart:
            QCOMPARE(tune.count(), 1);
            QCOMPARE(tune.at(0), (QList<QVariant>{0, 210, 5}));
            QVERIFY(s.showPIDAutoTuneStartLoadingPanel);
            // Starting a run has to clear the finished mark, or a previous result could pass for
            // the new one.
            QVERIFY(!s.PIDAutoTuneIsFinished);
            break;
        }
        return;
    }

    // Refused: the wait message, nothing sent, nothing opened.
    QCOMPARE(steps.count() + pid.count() + tune.count(), 0);
    QVERIFY(s.listInfoBox.isVisible());
    const bool stepsMessage = action == StepsOK || action == StepsAxis;
    // In the two split languages the sentence is spread over textStr and detailStr; in the others
    // it stands whole in textStr and detailStr must stay empty.
    const bool split = language == QLatin1String("ru") || language == QLatin1String("es");
    if (split) {
        QCOMPARE(s.listInfoBox.textStr, stepsMessage ? PaintWidget::tr("Please change Steps Per Unit settings when")
                                                     : PaintWidget::tr("Please change PID settings when"));
        QCOMPARE(s.listInfoBox.detailStr, PaintWidget::tr("printer is idle."));
        // tr() gives back its source text when it finds no translation, so the comparisons above
        // would also pass on an untranslated screen. Comparing with the English literal shows that
        // the PID message was translated.
        QVERIFY(s.listInfoBox.textStr != QLatin1String("Please change PID settings when"));
    } else {
        QCOMPARE(s.listInfoBox.textStr,
                 stepsMessage ? PaintWidget::tr("Please change Steps Per Unit settings when printer is idle.")
                              : PaintWidget::tr("Please change PID settings when printer is idle."));
        QVERIFY(s.listInfoBox.detailStr.isEmpty());
    }
    QVERIFY(!s.showChangeStepPerUnitPanel && !s.showChangeStepPerUnitLoadingPanel);
    QVERIFY(!s.showChangePIDPanel && !s.showChangePIDLoadingPanel);
    QVERIFY(!s.showPIDAutoTuneStartLoadingPanel);
    // Limited to the entry action, because the AutoTuneStart rows opened this panel themselves
    // while idle and it rightly stays open behind the message.
    if (action == AutoTuneEntry)
        QVERIFY(!s.showPIDAutoTuneSetupPanel);
    // An accepted value is shown at once, before the board answers, so the old values standing
    // here prove that the refusal came before that update.
    QCOMPARE(s.firmStepX, 80.0f);
    QCOMPARE(s.firmPID_ValueP[0], 22.2f);
}

// The accepted range is 1 to 2000 with both ends included, tried on different axes numbered 0 to 3
// for X, Y, Z and E. The unsent rows cover values outside it, values equal to the one shown, and
// text that holds no number.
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
    // 80.0001 differs from the board's 80 by 0.0001, which is below the 0.001 that counts as a
    // change.
    QTest::newRow("X within 0.001") << 0 << "80.0001" << false;
    QTest::newRow("empty") << 0 << "" << false;
    QTest::newRow("a lone point") << 0 << "." << false;
}

// Opens the entry through openValuePanel instead of tapping an axis button, so one body serves all
// four axes. An unsent value ends quietly: the entry and its board close, with no overlay and no
// message.
void Tests::stepsEntry()
{
    QFETCH(int, axis);
    QFETCH(QString, typed);
    QFETCH(bool, sent);
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s);
    s.showSettingStepPerUnitPanel = true;
    s.firmStepX = 80;
    s.firmStepY = 80;
    s.firmStepZ = 400;
    s.firmStepE = 93;
    QSignalSpy steps(&s, &PaintWidget::triggerUpdateStepsPerUnit);
    // Must be set before the entry is opened and confirmed, since it tells which axis the typed
    // value belongs to; a tap on an axis button would otherwise set it.
    s.changeStepPerUnitIndex = axis;
    Area_::openValuePanel(s, Area_::ValuePanel::StepsPerUnit, QString());
    s.paramValueEdit.setHighlighted(false);
    s.paramValueEdit.setText(typed);
    fx.tapComponent(s.buttonChangeStepPerUnitOK);
    QVERIFY(!s.showChangeStepPerUnitPanel);
    QVERIFY(!s.paramValueBoard.isVisible());
    QCOMPARE(steps.count(), sent ? 1 : 0);
    QCOMPARE(s.showChangeStepPerUnitLoadingPanel, sent);
    QVERIFY(!s.listInfoBox.isVisible());
    if (sent) {
        QList<QVariant> expected{axis, 80.0f, 80.0f, 400.0f, 93.0f};
        // Argument 0 is the axis, so the changed value sits one place further on. For the E row,
        // axis 3 and "1" give {3, 80, 80, 400, 1}; the other axes go out with their board values.
        expected[axis + 1] = typed.toFloat();
        QCOMPARE(steps.at(0), expected);
        // The time-out timer has to run from the moment of sending, or an unanswered request would
        // leave the overlay up.
        QVERIFY(s.changeStepPerUnitTimer.isActive());
    }
}

// Follows one manual tuning session through a stored index out of range, the filter on typed
// gains, the overlay and the extruder chooser. The steps build on each other, so their order
// matters.
void Tests::pidEntryAndGuard()
{
    ScreenSetup setup;
    setup.build = UiBuild::Portrait;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    started(s);
    s.firmPID_ValueP[0] = 22.2f;
    s.firmPID_ValueI[0] = 1.08f;
    s.firmPID_ValueD[0] = 114;
    // The second extruder gets a different P gain, so the 22.2 found on the page below can only be
    // the first extruder's.
    s.firmPID_ValueP[1] = 30;
    QSignalSpy pid(&s, &PaintWidget::triggerUpdatePID);
    s.showSettingPIDPanel = true;
    fx.tapComponent(s.buttonSettingPIDManualTune);

    // A stored extruder index past the two gain arrays reads the first
    // extruder's gains, on the page and in the entry.
    s.PIDManualTuneExtruder = 7;
    // Painting into a recording device lets the test search the texts the page draws, not just the
    // fields behind them.
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QVERIFY(rec.findText(QStringLiteral("22.2")));
    QVERIFY(rec.findText(QStringLiteral("114")));
    fx.tapComponent(s.buttonSettingPID_ValueI);
    QCOMPARE(s.changePIDIndex, 1);
    QCOMPARE(s.paramValueEdit.getText(), QStringLiteral("1.08"));

    // A gain of 0 is not sent; the same gain is not sent; 0.01 is.
    for (const char *typed : {"0", "1.08", "0.01"}) {
        if (!s.showChangePIDPanel)
            fx.tapComponent(s.buttonSettingPID_ValueI);
        s.paramValueEdit.setHighlighted(false);
        s.paramValueEdit.setText(QLatin1String(typed));
        fx.tapComponent(s.buttonChangePIDOK);
    }
    QCOMPARE(pid.count(), 1);
    QCOMPARE(pid.at(0), (QList<QVariant>{1, 0, 22.2f, 0.01f, 114.0f}));
    QVERIFY(s.showChangePIDLoadingPanel);
    QCOMPARE(s.changePIDLoadingStr, PaintWidget::tr("Updating PID settings..."));
    // The update overlay takes every touch.
    s.PIDManualTuneExtruder = 1;
    fx.tapComponent(s.buttonSettingPID_ValueP);
    QVERIFY(!s.showChangePIDPanel);

    // The manual chooser: a row tapped is the extruder, not stored.
    s.showChangePIDLoadingPanel = false;
    s.changePIDTimer.stop();
    const int stored = globalCfg.PIDAutoTuneExtruder;
    fx.tapComponent(s.buttonPIDManualTuneSetupExtruder);
    QVERIFY(s.showPIDManualTuneSelectExtruderPanel);
    QVERIFY(!s.PIDManualTuneSelectExtruderCheckList[0].isChecked());
    QVERIFY(s.PIDManualTuneSelectExtruderCheckList[1].isChecked());
    // The offset lands inside the row: the rows are 64 pixels apart, so 27 down from its top does
    // not reach the next one.
    fx.tap(s.PIDManualTuneSelectExtruderCheckList[0].pos + QPoint(10, 27));
    QCOMPARE(s.PIDManualTuneExtruder, 0);
    QVERIFY(s.PIDManualTuneSelectExtruderCheckList[0].isChecked());
    QVERIFY(!s.PIDManualTuneSelectExtruderCheckList[1].isChecked());
    fx.tapComponent(s.buttonPIDManualTuneSelectExtruderBack);
    QVERIFY(!s.showPIDManualTuneSelectExtruderPanel);
    QCOMPARE(globalCfg.PIDAutoTuneExtruder, stored);
}

// Checks the settings file as well as the fields: each entry must store an accepted value and
// leave the file alone otherwise.
void Tests::autoTuneChoicesStored()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s);
    s.showSettingPIDPanel = true;
    s.showPIDAutoTuneSetupPanel = true;
    s.PIDAutoTuneTemperature = 200;
    s.PIDAutoTuneCycle = 5;
    // Loads a fresh Config on each call, so it reports what was written to the file and not what
    // is held in memory. The order is extruder, temperature, cycles.
    const auto stored = [] {
        Config c;
        c.loadFile();
        return QList<int>{c.PIDAutoTuneExtruder, c.PIDAutoTuneTemperature, c.PIDAutoTuneCycle};
    };
    // Taken after the screen's fields were set by hand, which does not write the file. A refused
    // value is therefore compared with this snapshot and not with 200 and 5.
    const QList<int> before = stored();

    // Temperature: 0 is not stored, 310 is; cycles: 11 cannot be typed, 10 is stored.
    fx.tapComponent(s.buttonPIDAutoTuneSetupTemperature);
    QCOMPARE(s.paramValueEdit.getText(), QStringLiteral("200"));
    s.paramValueEdit.setHighlighted(false);
    s.paramValueEdit.setText(QStringLiteral("0"));
    fx.tapComponent(s.buttonChangePIDAutoTuneTempOK);
    // A refused temperature leaves both the field and the file as they were; checking only one
    // would miss a value kept in the other.
    QCOMPARE(s.PIDAutoTuneTemperature, 200);
    QCOMPARE(stored(), before);
    fx.tapComponent(s.buttonPIDAutoTuneSetupTemperature);
    s.paramValueEdit.setHighlighted(false);
    s.paramValueEdit.setText(QStringLiteral("310"));
    fx.tapComponent(s.buttonChangePIDAutoTuneTempOK);
    QCOMPARE(s.PIDAutoTuneTemperature, 310);
    QCOMPARE(stored().at(1), 310);
    fx.tapComponent(s.buttonPIDAutoTuneSetupCycle);
    QVERIFY(s.showPIDAutoTuneChangeCyclePanel);
    s.paramValueEdit.setHighlighted(false);
    s.paramValueEdit.setText(QStringLiteral("10"));
    fx.tapComponent(s.buttonChangePIDAutoTuneCycleOK);
    QCOMPARE(stored().at(2), 10);
    // Cancel changes nothing.
    fx.tapComponent(s.buttonPIDAutoTuneSetupCycle);
    s.paramValueEdit.setHighlighted(false);
    s.paramValueEdit.setText(QStringLiteral("3"));
    fx.tapComponent(s.buttonChangePIDAutoTuneCycleCancel);
    QVERIFY(!s.showPIDAutoTuneChangeCyclePanel);
    QCOMPARE(s.PIDAutoTuneCycle, 10);

    // The chooser: a tapped row is stored at once, even when left by Back.
    fx.tapComponent(s.buttonPIDAutoTuneSetupExtruder);
    QVERIFY(s.showPIDAutoTuneSelectExtruderPanel);
    // Unlike the manual chooser, this one writes the tapped extruder to the settings file, and
    // Back does not undo it.
    fx.tap(s.PIDAutoTuneSelectExtruderCheckList[1].pos + QPoint(10, 27));
    fx.tapComponent(s.buttonPIDAutoTuneSelectExtruderBack);
    QVERIFY(!s.showPIDAutoTuneSelectExtruderPanel);
    QCOMPARE(s.PIDAutoTuneExtruder, 1);
    QCOMPARE(stored().at(0), 1);
}

// Covers the end of an auto-tune run: Apply with gains the board already has, Cancel, and Apply
// with new ones. The spy counts over the whole test, so its count stays 0 until the last case.
void Tests::applyResult()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s);
    QSignalSpy pid(&s, &PaintWidget::triggerUpdatePID);
    // Puts the screen in the state a successful run leaves behind, without running one. The two
    // buttons must be shown by hand because they start hidden, and all flags are set again on each
    // call since the previous tap closed the panels.
    const auto finish = [&](int extruder, float kp, float ki, float kd) {
        s.showSettingPIDPanel = true;
        s.showPIDAutoTuneSetupPanel = true;
        s.showPIDAutoTuneProcessPanel = true;
        s.PIDAutoTuneIsFinished = true;
        s.PIDAutoTuneProcessOK = true;
        s.PIDAutoTuneExtruder = extruder;
        s.PIDAutoTuneKp = kp;
        s.PIDAutoTuneKi = ki;
        s.PIDAutoTuneKd = kd;
        s.buttonPIDAutoTuneApply.setVisible(true);
        s.buttonPIDAutoTuneCancel.setVisible(true);
    };
    s.firmPID_ValueP[0] = 22.2f;
    s.firmPID_ValueI[0] = 1.08f;
    s.firmPID_ValueD[0] = 114;

    // Gains within 0.001 of the board's: the panels close, nothing is sent.
    finish(0, 22.2005f, 1.08f, 114);
    fx.tapComponent(s.buttonPIDAutoTuneApply);
    QVERIFY(!s.showPIDAutoTuneProcessPanel && !s.showPIDAutoTuneSetupPanel);
    QCOMPARE(pid.count(), 0);
    // Cancel sends nothing either.
    finish(0, 30, 2, 100);
    fx.tapComponent(s.buttonPIDAutoTuneCancel);
    QVERIFY(!s.showPIDAutoTuneProcessPanel);
    QCOMPARE(pid.count(), 0);
    // An extruder index past the arrays applies to the first extruder.
    finish(9, 30, 2, 100);
    fx.tapComponent(s.buttonPIDAutoTuneApply);
    QCOMPARE(pid.count(), 1);
    // The -1 stands where a single gain's index would be: all three gains change together.
    // Extruder 9 goes out as 0, and the first extruder's stored P takes the new value at once.
    QCOMPARE(pid.at(0), (QList<QVariant>{-1, 0, 30.0f, 2.0f, 100.0f}));
    QCOMPARE(s.firmPID_ValueP[0], 30.0f);
    QVERIFY(s.showChangePIDLoadingPanel);
    QCOMPARE(s.changePIDIndex, -1);
}

// The row numbers select the branches of the test: 0 and 1 send a value, while 2 starts a run and
// has no value to restore.
void Tests::waitsTimeOut_data()
{
    QTest::addColumn<int>("wait");
    QTest::newRow("steps per unit") << 0;
    QTest::newRow("PID") << 1;
    QTest::newRow("auto-tune start") << 2;
}

// One course for three waits: send, check that the overlay blocks the page, let the time run out,
// read the message, go on working, then deliver a late answer. The branches differ only in what
// they tap and which value they follow.
void Tests::waitsTimeOut()
{
    QFETCH(int, wait);
    // Declared before the fixture, so it exists before the screen is built and outlives it.
    SteppedClock clock;
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s);
    s.firmStepX = 80;
    const float shownD = 114;
    s.firmPID_ValueD[0] = shownD;
    // The request goes nowhere: no link is joined to the screen.
    bool *overlay = nullptr;
    ScreenTimer timer = ScreenTimer::ChangeStepPerUnit;
    qint64 limit = 0;
    QString message;
    if (wait == 0) {
        fx.tapComponent(s.buttonFirmwareStepPerUnit);
        fx.tapComponent(s.buttonSettingStepPerUnitX);
        s.paramValueEdit.setHighlighted(false);
        s.paramValueEdit.setText(QStringLiteral("81"));
        fx.tapComponent(s.buttonChangeStepPerUnitOK);
        overlay = &s.showChangeStepPerUnitLoadingPanel;
        limit = Area_::STEPS_UPDATE_TIMEOUT_MS;
        message = PaintWidget::tr("Steps Per Unit settings update failed!");
    } else if (wait == 1) {
        fx.tapComponent(s.buttonFirmwarePID);
        fx.tapComponent(s.buttonSettingPIDManualTune);
        fx.tapComponent(s.buttonSettingPID_ValueD);
        s.paramValueEdit.setHighlighted(false);
        s.paramValueEdit.setText(QStringLiteral("90"));
        fx.tapComponent(s.buttonChangePIDOK);
        overlay = &s.showChangePIDLoadingPanel;
        timer = ScreenTimer::ChangePID;
        limit = Area_::PID_UPDATE_TIMEOUT_MS;
        message = PaintWidget::tr("PID settings update failed!");
    } else {
        fx.tapComponent(s.buttonFirmwarePID);
        fx.tapComponent(s.buttonSettingPIDAutoTune);
        fx.tapComponent(s.buttonPIDAutoTuneStart);
        overlay = &s.showPIDAutoTuneStartLoadingPanel;
        timer = ScreenTimer::PIDAutoTuneStartLoad;
        limit = Area_::AUTOTUNE_START_TIMEOUT_MS;
        message = PaintWidget::tr("PID Autotune could not be started.");
    }
    QVERIFY(*overlay);
    // The page shows the value sent while it waits.
    if (wait == 0)
        QCOMPARE(s.firmStepX, 81.0f);
    else if (wait == 1)
        QCOMPARE(s.firmPID_ValueD[0], 90.0f);
    // The overlay takes the touches meant for the page under it.
    if (wait == 0) {
        fx.tapComponent(s.buttonSettingStepPerUnitY);
        QVERIFY(!s.showChangeStepPerUnitPanel);
    } else if (wait == 1) {
        fx.tapComponent(s.buttonSettingPID_ValueP);
        QVERIFY(!s.showChangePIDPanel);
    } else {
        fx.tapComponent(s.buttonPIDAutoTuneSetupCycle);
        QVERIFY(!s.showPIDAutoTuneChangeCyclePanel);
    }
    // Ticks before the limit keep the wait.
    clock.advance(limit - 1);
    fx.fireTimer(timer);
    QVERIFY(*overlay);
    QVERIFY(!s.listInfoBox.isVisible());
    clock.advance(1);
    fx.fireTimer(timer);
    QVERIFY(!*overlay);
    // The timer must stop together with the overlay, or later ticks could report the same failure
    // again.
    QVERIFY(!PaintWidgetInspector::timer(s, timer).isActive());
    QVERIFY(s.listInfoBox.isVisible());
    QCOMPARE(s.listInfoBox.textStr, message);
    QCOMPARE(s.listInfoBox.detailStr, PaintWidget::tr("The printer did not answer."));
    // The board never confirmed the value: the page shows the old one.
    if (wait == 0)
        QCOMPARE(s.firmStepX, 80.0f);
    else if (wait == 1)
        QCOMPARE(s.firmPID_ValueD[0], shownD);

    // The box closes and the next tap works.
    fx.paint();
    fx.tapComponent(s.listInfoBox.buttonClose);
    QVERIFY(!s.listInfoBox.isVisible());
    if (wait == 0) {
        fx.tapComponent(s.buttonSettingStepPerUnitY);
        QVERIFY(s.showChangeStepPerUnitPanel);
        QCOMPARE(s.changeStepPerUnitIndex, 1);
    } else if (wait == 1) {
        fx.tapComponent(s.buttonSettingPID_ValueP);
        QVERIFY(s.showChangePIDPanel);
    } else {
        fx.tapComponent(s.buttonPIDAutoTuneSetupCycle);
        QVERIFY(s.showPIDAutoTuneChangeCyclePanel);
    }

    // An answer after the time-out still updates what the screen shows.
    if (wait == 0) {
        s.onGCodeCommandTaskSendCompleted(81, 80, 400, 93);
        QCOMPARE(s.firmStepX, 81.0f);
    } else if (wait == 1) {
        s.onFirmwarePIDUpdated(0, 22.2f, 1.08f, 90);
        QCOMPARE(s.firmPID_ValueD[0], 90.0f);
    } else {
        s.onFirmwareAutoTuneStarted();
        QVERIFY(s.showPIDAutoTuneProcessPanel);
        QVERIFY(!s.PIDAutoTuneIsFinished);
    }
    QVERIFY(!*overlay);
}

// Two builds with one and two extruders each give four rows, since the row positions depend on the
// build and the chooser buttons on the extruder count.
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

// Looks at the screen as the fixture built it, with no page opened and no tap made, so these are
// the starting rules of the layout.
void Tests::layoutVisibility()
{
    QFETCH(UiBuild, build);
    QFETCH(int, extruders);
    ScreenSetup setup;
    setup.build = build;
    setup.extruders = extruders;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    // With a single extruder there is nothing to choose, so both buttons that lead to a chooser
    // stay hidden.
    QCOMPARE(s.buttonPIDManualTuneSetupExtruder.isVisible(), extruders == 2);
    QCOMPARE(s.buttonPIDAutoTuneSetupExtruder.isVisible(), extruders == 2);
    // Apply and Cancel belong to a finished run and must not be there before one.
    QVERIFY(!s.buttonPIDAutoTuneApply.isVisible());
    QVERIFY(!s.buttonPIDAutoTuneCancel.isVisible());
    const int top = build == UiBuild::Portrait ? 146 : 149;
    for (QList<CheckBox> *rows : {&s.PIDManualTuneSelectExtruderCheckList, &s.PIDAutoTuneSelectExtruderCheckList}) {
        // The lists hold two rows whatever the extruder count; only the way to them is hidden. The
        // rows sit at 146 and 210 in the portrait build, and at 149 and 213 in the default one.
        QCOMPARE(rows->size(), 2);
        QCOMPARE(rows->at(0).pos.y(), top);
        QCOMPARE(rows->at(1).pos.y(), top + 64);
    }
}

// Qt Test finds its tests through the private slots that moc records, and static members of a
// template specialisation are not among them. A new test therefore needs a slot here, and one for
// its _data function too, or it does not run.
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

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file; it must
// come after the class.
KWQ_SCREEN_TEST_MAIN(TestAdvancedPages)
#include "tst_advancedpages.moc"
