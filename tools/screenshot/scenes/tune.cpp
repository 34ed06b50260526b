// The Tune page with its rows and green targets, for one and two
// extruders, and its value panel open on a row.

#include "scenes.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "tuneinspector.h"


// Builds the same fixed Tune state for four registered screens. page() selects the tab and writes
// the numbers through the inspectors; panel() runs page() first and then opens the value board on
// the given row. Two of the registrations also hand over a setup callback that lowers the extruder
// count to 1.
struct TuneScenes
{
    static void page(PaintWidget &s)
    {
        FrameInspector frame(s);
        HomeInspector home(s);
        kwqscreen::splashOver(s);
        frame.currentTab() = 1;
        frame.setCurrentTab(1);
        home.extruderTemp1() = 209;
        home.targetExtruderTemp1() = 210;
        // Written for the one-extruder screens too, because page() never looks at the setup.
        home.extruderTemp2() = 180;
        home.targetExtruderTemp2() = 205;
        home.bedTemp() = 60;
        home.targetBedTemp() = 60;
        home.printSpeed() = 100;
        home.targetPrintSpeed() = 120;
        home.fanSpeed() = 100;
        home.targetFanSpeed() = 80;
        home.flowRate() = 100;
        home.targetFlowRate1() = 95;
        home.flowRate2() = 100;
        home.targetFlowRate2() = 100;
    }
    static void panel(PaintWidget &s, int row)
    {
        HomeInspector home(s);
        TuneInspector tune(s);
        page(s);
        home.showParamChangePanel() = true;
        tune.listParams().setSelected(row);
        tune.paramValueBoard().setVisible(true);
        // The text is 120 whichever row is selected; nothing here reads the row's own value, so
        // rows 3 and 1 both show 120.
        tune.paramValueEdit().setText(QStringLiteral("120"));
        tune.paramValueEdit().setHighlighted(true);
        tune.paramValueEdit().setFocused(true);
    }
};

using Tune = TuneScenes;

KWQ_SCENE_FILE(tune)
{
    using kwqscreen::ScreenFixture;
    // Passed as the last argument of addScreen; the screens without it keep the setup's default
    // extruder count.
    const auto oneExtruder = [](kwqscreen::ScreenSetup &setup) { setup.extruders = 1; };
    scenes.addScreen("rows", [](ScreenFixture &fx) { Tune::page(fx.screen()); });
    scenes.addScreen("rows-one-extruder", [](ScreenFixture &fx) { Tune::page(fx.screen()); }, oneExtruder);
    scenes.addScreen("panel", [](ScreenFixture &fx) { Tune::panel(fx.screen(), 3); });
    scenes.addScreen("panel-bed-one-extruder", [](ScreenFixture &fx) { Tune::panel(fx.screen(), 1); }, oneExtruder);
}
