// The screen as the running program shows it without a motion board: the
// splash ended with its safe-mode button, under the main window's "Serial
// port not found!" message. The display test (tests/app/test_display.py)
// compares the program's window on Xvfb with this picture: one rendering.

#include "frameinspector.h"
#include "scenes.h"
#include "screenfixture.h"

#include <QCoreApplication>

namespace {

void noBoard(PaintWidget &s)
{
    FrameInspector frame(s);
    frame.loadingValue() = 100;
    frame.buttonEnterSafeMode().setVisible(true);
    s.onShowMessageBox(QCoreApplication::translate("MainWindow", "Serial port not found!"), QString());
}

} // namespace

KWQ_SCENE_FILE(rendering)
{
    scenes.addScreen("no-board", [](kwqscreen::ScreenFixture &fx) {
        noBoard(fx.screen());
    });
}
