// The Utilities page (jog steps, positions, extruder choice, selectors;
// the calibration button where the portrait build allows it), its motors
// and home-axis panels, and the filament panel in each of its states:
// heating, ready to load, ready to unload or pre-load, pre-loading, and
// the running guide for a load and an unload.

#include "scenes.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "utilitiesinspector.h"


struct UtilitiesScenes
{
    static void page(PaintWidget &s)
    {
        FrameInspector frame(s);
        HomeInspector home(s);
        UtilitiesInspector utilities(s);
        kwqscreen::splashOver(s);
        frame.currentTab() = 2;
        frame.setCurrentTab(2);
        home.extruderPosX() = 12.5f;
        home.extruderPosY() = -3.0f;
        home.extruderPosZ() = 0.3f;
        utilities.textX().setText(QStringLiteral("12.5"));
        utilities.textY().setText(QStringLiteral("-3.0"));
        utilities.textZ().setText(QStringLiteral("0.3"));
    }
    static void calibration(PaintWidget &s)
    {
        UtilitiesInspector utilities(s);
        page(s);
        utilities.enableCalibrateMode() = true;
    }
    static void motors(PaintWidget &s)
    {
        UtilitiesInspector utilities(s);
        page(s);
        utilities.showMotorOnOffPanel() = true;
    }
    static void homeAxis(PaintWidget &s, bool xy)
    {
        UtilitiesInspector utilities(s);
        page(s);
        utilities.showHomeAxisPanel() = true;
        utilities.isHomeXYAxis() = xy;
        utilities.isHomeZAxis() = !xy;
    }
    // The panel opened on the left extruder as its button opens it, then
    // the nozzle's temperature as the status reports would leave it.
    static void filament(kwqscreen::ScreenFixture &fx, bool load, bool hot)
    {
        PaintWidget &s = fx.screen();
        HomeInspector home(s);
        UtilitiesInspector utilities(s);
        page(s);
        fx.tapComponent(load ? utilities.buttonExtrudeLeft() : utilities.buttonRetractLeft());
        home.extruderTemp1() = hot ? 215 : 143;
        if (hot) {
            utilities.isWaitForTargetTemp() = false;
            utilities.buttonStartExtrudeRetract().setVisible(true);
            utilities.buttonPreExtrude().setVisible(!load);
        }
    }
    static void preLoad(kwqscreen::ScreenFixture &fx)
    {
        filament(fx, false, true);
        fx.tapComponent(UtilitiesInspector(fx.screen()).buttonPreExtrude());
    }
    static void running(kwqscreen::ScreenFixture &fx, bool load)
    {
        filament(fx, load, true);
        fx.tapComponent(UtilitiesInspector(fx.screen()).buttonStartExtrudeRetract());
    }
};

using Utilities = UtilitiesScenes;

KWQ_SCENE_FILE(utilities)
{
    using kwqscreen::ScreenFixture;
    const auto oneExtruder = [](kwqscreen::ScreenSetup &setup) { setup.extruders = 1; };
    scenes.addScreen("page", [](ScreenFixture &fx) { Utilities::page(fx.screen()); });
    scenes.addScreen("page-one-extruder", [](ScreenFixture &fx) { Utilities::page(fx.screen()); }, oneExtruder);
    scenes.addScreen("page-calibration", [](ScreenFixture &fx) { Utilities::calibration(fx.screen()); });
    scenes.addScreen("motors-off", [](ScreenFixture &fx) { Utilities::motors(fx.screen()); });
    scenes.addScreen("home-xy", [](ScreenFixture &fx) { Utilities::homeAxis(fx.screen(), true); });
    scenes.addScreen("home-z", [](ScreenFixture &fx) { Utilities::homeAxis(fx.screen(), false); });
    scenes.addScreen("filament-heating", [](ScreenFixture &fx) { Utilities::filament(fx, true, false); });
    scenes.addScreen("filament-load", [](ScreenFixture &fx) { Utilities::filament(fx, true, true); });
    scenes.addScreen("filament-unload", [](ScreenFixture &fx) { Utilities::filament(fx, false, true); });
    scenes.addScreen("filament-unload-one-extruder", [](ScreenFixture &fx) { Utilities::filament(fx, false, true); },
                     oneExtruder);
    scenes.addScreen("filament-pre-load", [](ScreenFixture &fx) { Utilities::preLoad(fx); });
    scenes.addScreen("filament-loading", [](ScreenFixture &fx) { Utilities::running(fx, true); });
    scenes.addScreen("filament-unloading", [](ScreenFixture &fx) { Utilities::running(fx, false); });
}
