// The hardware settings pages: the hardware page, steps per unit with its
// value board and busy box, the PID page, manual tuning with its chooser,
// value board and applying box, the auto-tune set-up with its preparing
// box, value boards and extruder chooser, its progress page while running,
// after a success and after a failure, and the firmware parameters. The
// busy boxes run their timers, so they show the busy animation.

#include "hardwarepagestart.h"
#include "scenes.h"
#include "screenfixture.h"

#include "global.h"

struct AdvancedScenes;

template <> struct PaintWidgetInspector::Area<AdvancedScenes>
{
    static void hardware(PaintWidget &s)
    {
        PaintWidgetInspector::Area<HardwarePageStart>::open(s);
        OCOTPValue = QStringLiteral("1A2B3C4D5E6F7081-5E6F7081");
        s.wlanMACAddress = QStringLiteral("A4:7B:2C:10:8E:31");
        s.ethernetMACAddress = QStringLiteral("A4:7B:2C:10:8E:30");
        s.firmStepX = 80;
        s.firmStepY = 80;
        s.firmStepZ = 400;
        s.firmStepE = 93.5f;
        s.firmPID_ValueP[0] = 22.2f;
        s.firmPID_ValueI[0] = 1.08f;
        s.firmPID_ValueD[0] = 114;
        s.PIDAutoTuneTemperature = 210;
        s.PIDAutoTuneCycle = 5;
        s.extruderTemp1 = 208;
    }
    static void steps(PaintWidget &s, bool withBoard, bool busy)
    {
        hardware(s);
        s.showSettingStepPerUnitPanel = true;
        if (withBoard) {
            s.showChangeStepPerUnitPanel = true;
            s.changeStepPerUnitIndex = 3;
            board(s, QStringLiteral("93.5"));
        }
        if (busy) {
            s.showChangeStepPerUnitLoadingPanel = true;
            s.changeStepPerUnitStr = PaintWidget::tr("Updating %1 Steps Per Unit settings...").arg("E");
            s.changeStepPerUnitTimer.start(80, &s);
        }
    }
    static void pid(PaintWidget &s)
    {
        hardware(s);
        s.showSettingPIDPanel = true;
    }
    // The value board of a panel, holding `value` highlighted.
    static void board(PaintWidget &s, const QString &value)
    {
        s.paramValueBoard.setVisible(true);
        s.paramValueEdit.setText(value);
        s.paramValueEdit.setHighlighted(true);
        s.paramValueEdit.setFocused(true);
    }
    // 0 the page, 1 its chooser, 2 the applying box, 3 the D value board.
    static void manual(PaintWidget &s, int overlay)
    {
        pid(s);
        s.showPIDManualTuneSetupPanel = true;
        if (overlay == 3) {
            s.showChangePIDPanel = true;
            s.changePIDIndex = 2;
            board(s, QStringLiteral("114"));
        } else if (overlay == 1) {
            s.showPIDManualTuneSelectExtruderPanel = true;
            s.PIDManualTuneSelectExtruderCheckList[0].setChecked(true);
        } else if (overlay == 2) {
            s.showChangePIDLoadingPanel = true;
            s.changePIDIndex = 0;
            s.changePIDLoadingStr = PaintWidget::tr("Updating PID settings...");
            s.changePIDTimer.start(80, &s);
        }
    }
    // 0 the page, 1 the preparing box, 2 the temperature board, 3 the
    // cycles board, 4 the extruder chooser.
    static void setup(PaintWidget &s, int overlay)
    {
        pid(s);
        s.showPIDAutoTuneSetupPanel = true;
        if (overlay == 2) {
            s.showPIDAutoTuneChangeTempPanel = true;
            board(s, QStringLiteral("210"));
        } else if (overlay == 3) {
            s.showPIDAutoTuneChangeCyclePanel = true;
            board(s, QStringLiteral("5"));
        } else if (overlay == 4) {
            s.showPIDAutoTuneSelectExtruderPanel = true;
            s.PIDAutoTuneSelectExtruderCheckList[1].setChecked(true);
        }
        if (overlay == 1) {
            s.showPIDAutoTuneStartLoadingPanel = true;
            s.PIDAutoTuneStartLoadingStr = PaintWidget::tr("Preparing to start PID Autotune...");
            s.PIDAutoTuneStartLoadTimer.start(80, &s);
        }
    }
    // 0 running at cycle 4, 1 success, 2 failure.
    static void progress(PaintWidget &s, int state)
    {
        setup(s, 0);
        s.showPIDAutoTuneProcessPanel = true;
        s.PIDAutoTuneIsFinished = state != 0;
        s.PIDAutoTuneProcessOK = state == 1;
        s.PIDAutoTuneCurrentCycle = state == 2 ? 2 : 4;
        s.PIDAutoTuneBias = 127;
        s.PIDAutoTuneD = 127;
        s.PIDAutoTuneMin = 208.75f;
        s.PIDAutoTuneMax = 211.5f;
        s.PIDAutoTuneKu = 61.2313f;
        s.PIDAutoTuneTu = 21.94f;
        s.PIDAutoTuneKp = 22.2f;
        s.PIDAutoTuneKi = 1.0833f;
        s.PIDAutoTuneKd = 113.92f;
        if (state == 2)
            s.PIDAutoTuneProcessMsg = QStringLiteral("Temperature too high");
        s.buttonPIDAutoTuneApply.setVisible(state == 1);
        s.buttonPIDAutoTuneCancel.setVisible(state != 0);
    }
    static void firmware(PaintWidget &s)
    {
        hardware(s);
        s.showSettingFirmwareParametersPanel = true;
        s.firmExtruderCount = 2;
        s.firmJerkXY = 20;
        s.firmJerkZ = 0.4f;
        s.firmJerkE = 5;
        s.firmAcceX = 1000;
        s.firmAcceY = 1000;
        s.firmAcceZ = 100;
        s.firmAcceE = 10000;
    }
};

using Advanced = PaintWidgetInspector::Area<AdvancedScenes>;

KWQ_SCENE_FILE(advanced)
{
    using kwqscreen::ScreenFixture;
    scenes.addScreen("hardware", [](ScreenFixture &fx) { Advanced::hardware(fx.screen()); });
    scenes.addScreen("steps", [](ScreenFixture &fx) { Advanced::steps(fx.screen(), false, false); });
    scenes.addScreen("steps-board", [](ScreenFixture &fx) { Advanced::steps(fx.screen(), true, false); });
    scenes.addScreen("steps-busy", [](ScreenFixture &fx) { Advanced::steps(fx.screen(), true, true); });
    scenes.addScreen("pid", [](ScreenFixture &fx) { Advanced::pid(fx.screen()); });
    scenes.addScreen("manual", [](ScreenFixture &fx) { Advanced::manual(fx.screen(), 0); });
    scenes.addScreen("manual-chooser", [](ScreenFixture &fx) { Advanced::manual(fx.screen(), 1); });
    scenes.addScreen("manual-applying", [](ScreenFixture &fx) { Advanced::manual(fx.screen(), 2); });
    scenes.addScreen("manual-board", [](ScreenFixture &fx) { Advanced::manual(fx.screen(), 3); });
    scenes.addScreen("autotune-setup", [](ScreenFixture &fx) { Advanced::setup(fx.screen(), 0); });
    scenes.addScreen("autotune-preparing", [](ScreenFixture &fx) { Advanced::setup(fx.screen(), 1); });
    scenes.addScreen("autotune-temperature", [](ScreenFixture &fx) { Advanced::setup(fx.screen(), 2); });
    scenes.addScreen("autotune-cycles", [](ScreenFixture &fx) { Advanced::setup(fx.screen(), 3); });
    scenes.addScreen("autotune-chooser", [](ScreenFixture &fx) { Advanced::setup(fx.screen(), 4); });
    scenes.addScreen("autotune-running", [](ScreenFixture &fx) { Advanced::progress(fx.screen(), 0); });
    scenes.addScreen("autotune-success", [](ScreenFixture &fx) { Advanced::progress(fx.screen(), 1); });
    scenes.addScreen("autotune-failure", [](ScreenFixture &fx) { Advanced::progress(fx.screen(), 2); });
    scenes.addScreen("firmware", [](ScreenFixture &fx) { Advanced::firmware(fx.screen()); });
}
