// The Tune page with its rows and green targets, for one and two
// extruders, and its value panel open on a row.

#include "scenes.h"
#include "screenfixture.h"

struct TuneScenes;

template <> struct PaintWidgetInspector::Area<TuneScenes>
{
    static void page(PaintWidget &s)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.currentTab = 1;
        s.setCurrentTab(1);
        s.extruderTemp1 = 209;
        s.targetExtruderTemp1 = 210;
        s.extruderTemp2 = 180;
        s.targetExtruderTemp2 = 205;
        s.bedTemp = 60;
        s.targetBedTemp = 60;
        s.printSpeed = 100;
        s.targetPrintSpeed = 120;
        s.fanSpeed = 100;
        s.targetFanSpeed = 80;
        s.flowRate = 100;
        s.targetFlowRate1 = 95;
        s.flowRate2 = 100;
        s.targetFlowRate2 = 100;
    }
    static void panel(PaintWidget &s, int row)
    {
        page(s);
        s.showParamChangePanel = true;
        s.listParams.setSelected(row);
        s.paramValueBoard.setVisible(true);
        s.paramValueEdit.setText(QStringLiteral("120"));
        s.paramValueEdit.setHighlighted(true);
        s.paramValueEdit.setFocused(true);
    }
};

using Tune = PaintWidgetInspector::Area<TuneScenes>;

KWQ_SCENE_FILE(tune)
{
    using kwqscreen::ScreenFixture;
    const auto oneExtruder = [](kwqscreen::ScreenSetup &setup) { setup.extruders = 1; };
    scenes.addScreen("rows", [](ScreenFixture &fx) { Tune::page(fx.screen()); });
    scenes.addScreen("rows-one-extruder", [](ScreenFixture &fx) { Tune::page(fx.screen()); }, oneExtruder);
    scenes.addScreen("panel", [](ScreenFixture &fx) { Tune::panel(fx.screen(), 3); });
    scenes.addScreen("panel-bed-one-extruder", [](ScreenFixture &fx) { Tune::panel(fx.screen(), 1); }, oneExtruder);
}
