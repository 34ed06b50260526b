// The screen as the running program shows it without a motion board: the
// splash ended with its safe-mode button, under the main window's "Serial
// port not found!" message. The display test (tests/app/test_display.py)
// compares the program's window on Xvfb with this picture: one rendering.

#include "scenes.h"
#include "screenfixture.h"

#include <QCoreApplication>

struct RenderingScenes;

template <> struct PaintWidgetInspector::Area<RenderingScenes>
{
    static void noBoard(PaintWidget &s)
    {
        s.loadingValue = 100;
        s.buttonEnterSafeMode.setVisible(true);
        s.onShowMessageBox(QCoreApplication::translate("MainWindow", "Serial port not found!"), QString());
    }
};

KWQ_SCENE_FILE(rendering)
{
    scenes.addScreen("no-board", [](kwqscreen::ScreenFixture &fx) {
        PaintWidgetInspector::Area<RenderingScenes>::noBoard(fx.screen());
    });
}
