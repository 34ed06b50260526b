// The Home page: idle with one and two extruders, a print running with its
// preview (and its detail displays, its last lines at 100 %, the operation
// overlay and the wait box), a paused print, a print past 100 hours, the
// target-temperature panel, and the print-completed panel over the kept
// data.

#include "scenes.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"

#include <QPainter>


struct HomeScenes
{
    static void started(PaintWidget &s) { kwqscreen::splashOver(s); }
    // The link's status record: the temperatures, the fan at full, and the
    // print's progress as given.
    static SerialRuningInfo status(float percent, float height, qint64 seconds)
    {
        SerialRuningInfo info = kwqscreen::printStatus(percent, height, 20.0f, seconds);
        info.nozzle1 = 212;
        info.target_nozzle1 = 215;
        info.nozzle2 = 25;
        info.target_nozzle2 = 0;
        info.bed = 58;
        info.target_bed = 60;
        info.fan_speed = 255;
        info.current_layer = 48;
        info.total_layer = 100;
        return info;
    }
    static void temperatures(PaintWidget &s) { kwqscreen::statusRecord(s, status(0, -1, 0)); }
    // A preview as the print data gives it: the model in colour, and the
    // same outline greyed for the part not printed yet.
    static void preview(PaintWidget &s)
    {
        HomeInspector home(s);
        QImage model(300, 300, QImage::Format_ARGB32_Premultiplied);
        model.fill(Qt::transparent);
        QImage ghost = model;
        for (QImage *img : {&model, &ghost}) {
            QPainter p(img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(img == &model ? QColor(1, 160, 230) : QColor(90, 90, 90));
            p.drawPolygon(QPolygon({QPoint(150, 20), QPoint(270, 90), QPoint(270, 230), QPoint(150, 290),
                                    QPoint(30, 230), QPoint(30, 90)}));
        }
        home.modelPrintImg() = QPixmap::fromImage(model);
        home.modelAlphaImg() = QPixmap::fromImage(ghost);
    }
    static void printing(PaintWidget &s, PrintState state)
    {
        FrameInspector frame(s);
        HomeInspector home(s);
        // A client starts the file; the link loads, starts and reports it.
        started(s);
        GCodeStat stat;
        stat.printTime = 4 * 3600 + 40 * 60;
        kwqscreen::printLoaded(s, QStringLiteral("/home/root/calibration-cube-with-a-long-name.gcode"), stat);
        kwqscreen::printRunning(s);
        kwqscreen::statusRecord(s, status(47.5f, 9.6f, 2 * 3600 + 14 * 60 + 5));
        preview(s);
        if (state == PRINT_PAUSED)
            kwqscreen::printPaused(s);
        if (state == PRINT_PAUSED)
            home.buttonModelView().setImage(frame.selectDefaultName(QStringLiteral(":/1/print-view-resume-inactive")),
                                       frame.selectDefaultName(QStringLiteral(":/1/print-view-resume-active")));
    }
    // The last lines of a print: every figure at 100 %, still printing.
    static void finishing(PaintWidget &s)
    {
        printing(s, PRINT_RUN);
        kwqscreen::statusRecord(s, status(100, 20, 2 * 3600 + 14 * 60 + 5));
    }
    static void waiting(PaintWidget &s, PRINT_OPERATION mode)
    {
        FrameInspector frame(s);
        HomeInspector home(s);
        printing(s, mode == RESUME_PRINT ? PRINT_PAUSED : PRINT_RUN);
        home.isWaitingOperation() = true;
        home.operationMode() = mode;
        frame.waitTimer().start(1 << 30, &s);
    }
    static void panel(PaintWidget &s, int parameter)
    {
        HomeInspector home(s);
        started(s);
        temperatures(s);
        home.showTab1ParamChangePanel() = true;
        home.tab1CurrentParamSelect() = parameter;
        home.tab1ParamValueBoard().setVisible(true);
        home.tab1ParamValueEdit().setText(QStringLiteral("215"));
        home.tab1ParamValueEdit().setHighlighted(true);
        home.tab1ParamValueEdit().setFocused(true);
    }
    static void overlay(kwqscreen::ScreenFixture &fx, PrintState state)
    {
        printing(fx.screen(), state);
        fx.tapComponent(HomeInspector(fx.screen()).buttonModelView());
    }
    static void detail(PaintWidget &s, const QString &which)
    {
        HomeInspector home(s);
        printing(s, PRINT_RUN);
        if (which == QLatin1String("name"))
            home.showGcodeNameDetail() = true;
        else if (which == QLatin1String("completion"))
            home.showCompleteTimeData() = true;
        else if (which == QLatin1String("layers"))
            home.showLayerData() = true;
        else {
            home.printProgress() = 1.0f;
            home.printTime() = 3600;
            home.printEstimatedTime() = 460000;
        }
    }
    // The completion panel over the last figures of the print (the
    // completion slot would also end the estimate, "00:00 left").
    static void completed(PaintWidget &s)
    {
        HomeInspector home(s);
        printing(s, PRINT_RUN);
        kwqscreen::statusRecord(s, status(100, 20, 2 * 3600 + 14 * 60 + 5));
        home.isPrinting() = false;
        home.currentPrintState() = PRINT_STOP;
        home.showPrintData() = true;
        home.showPrintCompletedInfo() = true;
    }
};

using Home = HomeScenes;

KWQ_SCENE_FILE(home)
{
    using kwqscreen::ScreenFixture;
    using kwqscreen::ScreenSetup;
    const auto oneExtruder = [](ScreenSetup &setup) { setup.extruders = 1; };
    scenes.addScreen("idle", [](ScreenFixture &fx) {
        Home::started(fx.screen());
        Home::temperatures(fx.screen());
    });
    scenes.addScreen("idle-one-extruder", [](ScreenFixture &fx) {
        Home::started(fx.screen());
        Home::temperatures(fx.screen());
    }, oneExtruder);
    scenes.addScreen("printing", [](ScreenFixture &fx) { Home::printing(fx.screen(), PRINT_RUN); });
    scenes.addScreen("printing-one-extruder", [](ScreenFixture &fx) { Home::printing(fx.screen(), PRINT_RUN); },
                     oneExtruder);
    scenes.addScreen("printing-overlay", [](ScreenFixture &fx) { Home::overlay(fx, PRINT_RUN); });
    scenes.addScreen("paused-overlay", [](ScreenFixture &fx) { Home::overlay(fx, PRINT_PAUSED); });
    scenes.addScreen("printing-name", [](ScreenFixture &fx) { Home::detail(fx.screen(), "name"); });
    scenes.addScreen("printing-completion-time", [](ScreenFixture &fx) { Home::detail(fx.screen(), "completion"); });
    scenes.addScreen("printing-layers", [](ScreenFixture &fx) { Home::detail(fx.screen(), "layers"); });
    scenes.addScreen("printing-at-100", [](ScreenFixture &fx) { Home::finishing(fx.screen()); });
    scenes.addScreen("printing-100-hours", [](ScreenFixture &fx) { Home::detail(fx.screen(), "long"); });
    scenes.addScreen("pausing", [](ScreenFixture &fx) { Home::waiting(fx.screen(), PAUSE_PRINT); });
    scenes.addScreen("resuming", [](ScreenFixture &fx) { Home::waiting(fx.screen(), RESUME_PRINT); });
    scenes.addScreen("stopping", [](ScreenFixture &fx) { Home::waiting(fx.screen(), STOP_PRINT); });
    scenes.addScreen("panel-nozzle", [](ScreenFixture &fx) { Home::panel(fx.screen(), 0); });
    scenes.addScreen("panel-bed", [](ScreenFixture &fx) { Home::panel(fx.screen(), 2); });
    scenes.addScreen("completed", [](ScreenFixture &fx) { Home::completed(fx.screen()); });
}
