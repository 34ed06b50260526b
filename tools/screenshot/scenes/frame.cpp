// The screen's frame as a whole screen: the start-up splash with and
// without the safe-mode button, each tab's frame with the header's status
// cases (Wi-Fi strengths, Ethernet, printing or paused, battery levels),
// safe mode, the settings frame, the print-completed overlay, the folder
// name boards and the touch cursor. The pages under the frame are the
// areas' own scenes.

#include "scenes.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "printinspector.h"
#include "systeminspector.h"

#include <QFileInfo>


// The state the scenes set.
struct FrameScenes
{
    static void started(PaintWidget &s) { kwqscreen::splashOver(s); }
    // The splash's bar after `ticks` ticks without the link (at 100 the
    // safe-mode button shows).
    static void splash(PaintWidget &s, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            kwqscreen::fireTimer(s, ScreenTimer::Loading);
    }
    static void tab(PaintWidget &s, int tab)
    {
        FrameInspector frame(s);
        started(s);
        frame.currentTab() = tab;
        frame.setCurrentTab(tab);
    }
    static void header(PaintWidget &s, double wifiSignal, bool ethernet, PrintState print, int battery)
    {
        HomeInspector home(s);
        NetworkInspector network(s);
        SystemInspector system(s);
        network.wifiConnected() = wifiSignal > -100;
        network.currentSelectAP().signal = wifiSignal;
        network.localNetworkConnected() = ethernet;
        home.currentPrintState() = print;
        system.filteredBatteryRatio() = battery;
    }
    static void safeMode(PaintWidget &s)
    {
        FrameInspector frame(s);
        frame.setSafeModeState();
    }
    static void settings(PaintWidget &s)
    {
        FrameInspector frame(s);
        started(s);
        frame.showSettingPanel() = true;
    }
    static void completed(PaintWidget &s)
    {
        HomeInspector home(s);
        tab(s, 0);
        home.showPrintCompletedInfo() = true;
    }
    static void folderBoard(PaintWidget &s, bool rename)
    {
        PrintInspector print(s);
        tab(s, 3);
        print.currentFolderView() = 1;
        if (rename) {
            print.showRenamePanel() = true;
            print.selectRenameFile() = QFileInfo(applicationPath);
        } else {
            print.showAddFolderNamePanel() = true;
        }
    }
    static void cursor(PaintWidget &s, const QPoint &at)
    {
        FrameInspector frame(s);
        tab(s, 0);
        frame.mouseCursorPos() = at;
    }
};

using Frame = FrameScenes;

KWQ_SCENE_FILE(frame)
{
    using kwqscreen::ScreenFixture;
    scenes.addScreen("splash/progress", [](ScreenFixture &fx) { Frame::splash(fx.screen(), 40); });
    scenes.addScreen("splash/safe-mode", [](ScreenFixture &fx) { Frame::splash(fx.screen(), 100); });

    // Each tab with one of the header's cases.
    scenes.addScreen("tab/home", [](ScreenFixture &fx) {
        Frame::tab(fx.screen(), 0);
        Frame::header(fx.screen(), -100, false, PRINT_STOP, 100);
    });
    scenes.addScreen("tab/home-one-extruder", [](ScreenFixture &fx) {
        Frame::tab(fx.screen(), 0);
        Frame::header(fx.screen(), -45, false, PRINT_STOP, 85);
    }, [](kwqscreen::ScreenSetup &setup) { setup.extruders = 1; });
    scenes.addScreen("tab/tune", [](ScreenFixture &fx) {
        Frame::tab(fx.screen(), 1);
        Frame::header(fx.screen(), -45, true, PRINT_RUN, 70);
    });
    scenes.addScreen("tab/utilities", [](ScreenFixture &fx) {
        Frame::tab(fx.screen(), 2);
        Frame::header(fx.screen(), -65, false, PRINT_PAUSED, 50);
    });
    scenes.addScreen("tab/utilities-one-extruder", [](ScreenFixture &fx) {
        Frame::tab(fx.screen(), 2);
        Frame::header(fx.screen(), -55, true, PRINT_STOP, 40);
    }, [](kwqscreen::ScreenSetup &setup) { setup.extruders = 1; });
    scenes.addScreen("tab/print", [](ScreenFixture &fx) {
        Frame::tab(fx.screen(), 3);
        Frame::header(fx.screen(), -100, true, PRINT_RUN, 20);
    });
    scenes.addScreen("safe-mode", [](ScreenFixture &fx) { Frame::safeMode(fx.screen()); });
    scenes.addScreen("settings", [](ScreenFixture &fx) { Frame::settings(fx.screen()); });
    scenes.addScreen("print-completed", [](ScreenFixture &fx) { Frame::completed(fx.screen()); });
    scenes.addScreen("folder/add-folder", [](ScreenFixture &fx) { Frame::folderBoard(fx.screen(), false); });
    scenes.addScreen("folder/rename", [](ScreenFixture &fx) { Frame::folderBoard(fx.screen(), true); });
    scenes.addScreen("cursor", [](ScreenFixture &fx) { Frame::cursor(fx.screen(), QPoint(300, 200)); },
                     [](kwqscreen::ScreenSetup &setup) { setup.cursor = true; });
}
