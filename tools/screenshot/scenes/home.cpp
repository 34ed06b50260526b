// The Home page: idle with one and two extruders, a print running with its
// preview (and its detail displays, the operation overlay and the wait
// box), a paused print, a print past 100 hours, the target-temperature
// panel, and the print-completed panel over the kept data.

#include "scenes.h"
#include "screenfixture.h"

#include <QPainter>

struct HomeScenes;

template <> struct PaintWidgetInspector::Area<HomeScenes>
{
    static void started(PaintWidget &s)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.currentTab = 0;
        s.setCurrentTab(0);
        s.isSerialConnected = true;
    }
    static void temperatures(PaintWidget &s)
    {
        s.extruderTemp1 = 212;
        s.targetExtruderTemp1 = 215;
        s.extruderTemp2 = 25;
        s.targetExtruderTemp2 = 0;
        s.bedTemp = 58;
        s.targetBedTemp = 60;
    }
    // A preview as the print data gives it: the model in colour, and the
    // same outline greyed for the part not printed yet.
    static void preview(PaintWidget &s)
    {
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
        s.modelPrintImg = QPixmap::fromImage(model);
        s.modelAlphaImg = QPixmap::fromImage(ghost);
    }
    static void printing(PaintWidget &s, PrintState state)
    {
        started(s);
        temperatures(s);
        preview(s);
        s.isPrinting = true;
        s.showPrintData = true;
        s.currentPrintState = state;
        s.currentTaskHash = QStringLiteral("scene-task");
        s.gcodeFullName = QStringLiteral("/home/root/calibration-cube-with-a-long-name.gcode");
        s.gcodeName = QStringLiteral("calibration-cube-with-a-long-name.gcode");
        s.printProgress = 47.5f;
        s.printHeight = 9.6f;
        s.totalHeight = 20.0f;
        s.printTime = 2 * 3600 + 14 * 60 + 5;
        s.printEstimatedTime = 4 * 3600 + 40 * 60;
        s.currentLayer = 48;
        s.totalLayer = 100;
        if (state == PRINT_PAUSED)
            s.buttonModelView.setImage(s.selectDefaultName(QStringLiteral(":/1/print-view-resume-inactive")),
                                       s.selectDefaultName(QStringLiteral(":/1/print-view-resume-active")));
    }
    static void waiting(PaintWidget &s, PRINT_OPERATION mode)
    {
        printing(s, mode == RESUME_PRINT ? PRINT_PAUSED : PRINT_RUN);
        s.isWaitingOperation = true;
        s.operationMode = mode;
        s.waitTimer.start(1 << 30, &s);
    }
    static void panel(PaintWidget &s, int parameter)
    {
        started(s);
        temperatures(s);
        s.showTab1ParamChangePanel = true;
        s.tab1CurrentParamSelect = parameter;
        s.tab1ParamValueBoard.setVisible(true);
        s.tab1ParamValueEdit.setText(QStringLiteral("215"));
        s.tab1ParamValueEdit.setHighlighted(true);
        s.tab1ParamValueEdit.setFocused(true);
    }
    static void overlay(kwqscreen::ScreenFixture &fx, PrintState state)
    {
        printing(fx.screen(), state);
        fx.tapComponent(fx.screen().buttonModelView);
    }
    static void detail(PaintWidget &s, const QString &which)
    {
        printing(s, PRINT_RUN);
        if (which == QLatin1String("name"))
            s.showGcodeNameDetail = true;
        else if (which == QLatin1String("completion"))
            s.showCompleteTimeData = true;
        else if (which == QLatin1String("layers"))
            s.showLayerData = true;
        else {
            s.printProgress = 1.0f;
            s.printTime = 3600;
            s.printEstimatedTime = 460000;
        }
    }
    static void completed(PaintWidget &s)
    {
        printing(s, PRINT_STOP);
        s.isPrinting = false;
        s.printProgress = 100;
        s.printHeight = 20;
        s.showPrintCompletedInfo = true;
    }
};

using Home = PaintWidgetInspector::Area<HomeScenes>;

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
    scenes.addScreen("printing-100-hours", [](ScreenFixture &fx) { Home::detail(fx.screen(), "long"); });
    scenes.addScreen("pausing", [](ScreenFixture &fx) { Home::waiting(fx.screen(), PAUSE_PRINT); });
    scenes.addScreen("resuming", [](ScreenFixture &fx) { Home::waiting(fx.screen(), RESUME_PRINT); });
    scenes.addScreen("stopping", [](ScreenFixture &fx) { Home::waiting(fx.screen(), STOP_PRINT); });
    scenes.addScreen("panel-nozzle", [](ScreenFixture &fx) { Home::panel(fx.screen(), 0); });
    scenes.addScreen("panel-bed", [](ScreenFixture &fx) { Home::panel(fx.screen(), 2); });
    scenes.addScreen("completed", [](ScreenFixture &fx) { Home::completed(fx.screen()); });
}
