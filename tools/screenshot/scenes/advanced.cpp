// The hardware settings pages: the hardware page, steps per unit with its
// value board and busy box, the PID page, manual tuning with its chooser,
// value board and applying box, the auto-tune set-up with its preparing
// box, value boards and extruder chooser, its progress page while running,
// after a success and after a failure, and the firmware parameters. The
// busy boxes run their timers, so they show the busy animation.

#include "hardwarepagestart.h"
#include "scenes.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "tuneinspector.h"

#include "global.h"


// Puts a screen into the states of the hardware settings pages by writing the widget's fields
// through inspectors. The functions stack: hardware fills in the base figures; steps, pid and
// firmware call it first and then raise their own panel flag; manual and setup start from pid, and
// progress from setup. What a lower layer wrote stays on the PaintWidget, so an upper one adds
// only its difference and must make its changes after that call. The registrations at the end give
// each state a name and run it on its own fixture.
struct AdvancedScenes
{
    static void hardware(PaintWidget &s)
    {
        HomeInspector home(s);
        NetworkInspector network(s);
        AdvancedInspector advanced(s);
        // The page is opened before the figures are written, so the values below stand whatever
        // opening it puts in those fields.
        HardwarePageStart::open(s);
        // OCOTPValue is a global and not a field of the screen, so it outlives this widget. Every
        // scene here passes through hardware and so writes it again.
        OCOTPValue = QStringLiteral("1A2B3C4D5E6F7081-5E6F7081");
        network.wlanMACAddress() = QStringLiteral("A4:7B:2C:10:8E:31");
        network.ethernetMACAddress() = QStringLiteral("A4:7B:2C:10:8E:30");
        advanced.firmStepX() = 80;
        advanced.firmStepY() = 80;
        advanced.firmStepZ() = 400;
        // The value boards repeat some of these figures as literal text: 93.5 is the board's text
        // in steps, the D value 114 is the text in manual, and 210 and 5 are the temperature and
        // cycles in setup. Change both places together, or a board will disagree with the page
        // under it.
        advanced.firmStepE() = 93.5f;
        advanced.firmPID_ValueP()[0] = 22.2f;
        advanced.firmPID_ValueI()[0] = 1.08f;
        advanced.firmPID_ValueD()[0] = 114;
        advanced.PIDAutoTuneTemperature() = 210;
        advanced.PIDAutoTuneCycle() = 5;
        home.extruderTemp1() = 208;
    }
    static void steps(PaintWidget &s, bool withBoard, bool busy)
    {
        AdvancedInspector advanced(s);
        hardware(s);
        advanced.showSettingStepPerUnitPanel() = true;
        if (withBoard) {
            advanced.showChangeStepPerUnitPanel() = true;
            // Index 3 goes with E: the board gets 93.5, the figure stored in firmStepE, and the
            // busy text below names E as well.
            advanced.changeStepPerUnitIndex() = 3;
            board(s, QStringLiteral("93.5"));
        }
        // Separate from the board's branch because steps-busy passes both flags: the box then
        // comes on top of a board that is still open.
        if (busy) {
            advanced.showChangeStepPerUnitLoadingPanel() = true;
            // The %1 is filled in after tr, because the translation is looked up by the source
            // text with the placeholder still in it.
            advanced.changeStepPerUnitStr() = PaintWidget::tr("Updating %1 Steps Per Unit settings...").arg("E");
            advanced.changeStepPerUnitTimer().start(80, &s);
        }
    }
    static void pid(PaintWidget &s)
    {
        AdvancedInspector advanced(s);
        hardware(s);
        advanced.showSettingPIDPanel() = true;
    }
    // The value board of a panel, holding `value` highlighted.
    static void board(PaintWidget &s, const QString &value)
    {
        // The steps, PID and auto-tune panels share this one board. Nothing here says which value
        // it edits; the panel flag and index set by the caller do that.
        TuneInspector tune(s);
        tune.paramValueBoard().setVisible(true);
        tune.paramValueEdit().setText(value);
        tune.paramValueEdit().setHighlighted(true);
        tune.paramValueEdit().setFocused(true);
    }
    // 0 the page, 1 its chooser, 2 the applying box, 3 the D value board.
    static void manual(PaintWidget &s, int overlay)
    {
        AdvancedInspector advanced(s);
        pid(s);
        advanced.showPIDManualTuneSetupPanel() = true;
        // Overlay 0 matches no branch and leaves the plain page.
        if (overlay == 3) {
            advanced.showChangePIDPanel() = true;
            // Index 2 is D in the order P, I, D, which is why the board holds the 114 that
            // hardware stored.
            advanced.changePIDIndex() = 2;
            board(s, QStringLiteral("114"));
        } else if (overlay == 1) {
            advanced.showPIDManualTuneSelectExtruderPanel() = true;
            advanced.PIDManualTuneSelectExtruderCheckList()[0].setChecked(true);
        } else if (overlay == 2) {
            advanced.showChangePIDLoadingPanel() = true;
            advanced.changePIDIndex() = 0;
            advanced.changePIDLoadingStr() = PaintWidget::tr("Updating PID settings...");
            advanced.changePIDTimer().start(80, &s);
        }
    }
    // 0 the page, 1 the preparing box, 2 the temperature board, 3 the
    // cycles board, 4 the extruder chooser.
    static void setup(PaintWidget &s, int overlay)
    {
        AdvancedInspector advanced(s);
        pid(s);
        advanced.showPIDAutoTuneSetupPanel() = true;
        if (overlay == 2) {
            advanced.showPIDAutoTuneChangeTempPanel() = true;
            board(s, QStringLiteral("210"));
        } else if (overlay == 3) {
            advanced.showPIDAutoTuneChangeCyclePanel() = true;
            board(s, QStringLiteral("5"));
        } else if (overlay == 4) {
            advanced.showPIDAutoTuneSelectExtruderPanel() = true;
            advanced.PIDAutoTuneSelectExtruderCheckList()[1].setChecked(true);
        }
        if (overlay == 1) {
            advanced.showPIDAutoTuneStartLoadingPanel() = true;
            advanced.PIDAutoTuneStartLoadingStr() = PaintWidget::tr("Preparing to start PID Autotune...");
            advanced.PIDAutoTuneStartLoadTimer().start(80, &s);
        }
    }
    // 0 running at cycle 4, 1 success, 2 failure.
    static void progress(PaintWidget &s, int state)
    {
        AdvancedInspector advanced(s);
        setup(s, 0);
        advanced.showPIDAutoTuneProcessPanel() = true;
        // State 0 leaves both flags false, state 1 sets both, and state 2 is finished without
        // being OK.
        advanced.PIDAutoTuneIsFinished() = state != 0;
        advanced.PIDAutoTuneProcessOK() = state == 1;
        // A failure is reported at cycle 2, the other two states at cycle 4 of the 5 set in
        // hardware. The failure text is written after this call, so the report cannot replace it.
        HardwarePageStart::autoTuneReported(s, state == 2 ? 2 : 4);
        if (state == 2)
            advanced.PIDAutoTuneProcessMsg() = QStringLiteral("Temperature too high");
        // While running, both buttons are hidden; a success shows both, and a failure shows Cancel
        // alone.
        advanced.buttonPIDAutoTuneApply().setVisible(state == 1);
        advanced.buttonPIDAutoTuneCancel().setVisible(state != 0);
    }
    static void firmware(PaintWidget &s)
    {
        AdvancedInspector advanced(s);
        hardware(s);
        advanced.showSettingFirmwareParametersPanel() = true;
        HardwarePageStart::firmwareReported(s);
    }
};

using Advanced = AdvancedScenes;

// The lambdas are only stored here. makeScreen runs one later, on a new fixture, after resetting
// the clock, the device folders and the print history. They capture nothing, so they cannot hold
// on to the scene list or context of this call, which may be gone by then.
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
