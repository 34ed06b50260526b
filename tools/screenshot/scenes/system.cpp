// The system pages as whole screens: the power-down notice, the power-loss
// recovery page, the lock screen in its layouts with the unlock entry and
// its error, the serial-log viewer and the export steps, the board error
// over a tab page, the serial retry and connection boxes, notifications,
// the wait boxes, the factory tests and the bed calibration page.

#include "scenes.h"
#include "screenfixture.h"
#include "testroot.h"

#include "kwqplatform.h"

#include <QDir>

struct SystemScenes;

template <> struct PaintWidgetInspector::Area<SystemScenes>
{
    static void started(PaintWidget &s)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
    }
    static void powerDown(PaintWidget &s, bool reboot)
    {
        started(s);
        s.showPowerDownPanel = true;
        s.isSystemReboot = reboot;
        s.powerDownStr = reboot ? PaintWidget::tr("Printer is about to restart") : PaintWidget::tr("Power loss");
        s.currentLossState = LOSS_SAVE_OK;
        s.waitTimer.start(1 << 30, &s);
    }
    static void powerLoss(PaintWidget &s, int records, int type)
    {
        started(s);
        s.showPowerLossPanel = true;
        s.powerLossPanelFileNum = records;
        s.powerFile.lossType = type;
        s.powerFile.fileName = QStringLiteral("/home/root/benchy.gcode");
        s.powerFile.printLineNo = 4200;
        s.powerFile.printTotalLine = 10000;
        s.powerFile.printTime = 3 * 3600 + 25 * 60;
        s.powerFile.totalTime = 8 * 3600;
        s.powerFile.printHeight = 12.4;
        s.powerFile.totalHeight = 48;
    }
    static void lock(PaintWidget &s, bool busy, int step)
    {
        started(s);
        s.showScreenSaverPanel = true;
        s.screenSaverStep = step;
        s.isPrinting = busy;
        s.extruderTemp1 = 215;
        s.extruderTemp2 = 190;
        s.bedTemp = 60;
        s.printProgress = 42.5f;
        s.printTime = 5000;
        s.printEstimatedTime = 12000;
        s.printHeight = 20;
        s.totalHeight = 48;
    }
    static void lockEntry(PaintWidget &s, bool error)
    {
        lock(s, true, 0);
        s.showScreenSaverPasswordPanel = true;
        s.screenLockPasswordBoard.setVisible(true);
        s.editScreenLockPassword.setText(QStringLiteral("secret"));
        s.showScreenSaverPasswordErrorPanel = error;
        s.screenLockPassErrorStr = PaintWidget::tr("Invalid Password!");
    }
    static void serialLog(PaintWidget &s, int items, bool last)
    {
        started(s);
        s.showSerialLogPanel = true;
        s.serialLogList.clear();
        for (int i = 0; i < items; ++i)
            s.serialLogList.append({QStringLiteral("2024-03-01T12:00:%1.000 UTC").arg(i, 2, 10, QLatin1Char('0')),
                                    i % 2 ? QStringLiteral("ok T:215.0 /215.0 B:60.0 /60.0 @:64 B@:0")
                                          : QStringLiteral("N%1 G1 X102.4 Y88.1 E4.2154*71").arg(1000 + i)});
        const int rows = s.labelSerialLogItem.size();
        s.serialLogPageIndex = last ? qMax(0, (items + rows - 1) / rows - 1) : 0;
    }
    static void exportStep(PaintWidget &s, int step)
    {
        serialLog(s, 12, false);
        s.showSerialLogExportPanel = true;
        s.serialLogExportStep = step;
        if (step == 1) {
            for (const char *stick : {"/media/sda1/a.gcode", "/media/sdb1/b.gcode"})
                kwqtest::writeFile(QString::fromLatin1(stick), "G28\n");
            s.logExportFileManager.makeRoot(QString::fromLatin1(MEDIA_ROOT), true);
        } else if (step == 2) {
            QDir().mkpath(devicePath(QString::fromLatin1(SD_CARD_ROOT)));
            s.logExportFileManager.makeRoot(QString::fromLatin1(SD_CARD_ROOT), false);
        }
    }
    static void exported(PaintWidget &s)
    {
        serialLog(s, 6, true);
        s.serialLogExportMessageBox.setText(PaintWidget::tr("The log file was saved successfully!"),
                                            QStringLiteral("kelvotouch-serial-812-20240301120000.log"));
        s.serialLogExportMessageBox.setVisible(true);
    }
    static void boardError(PaintWidget &s, bool detail)
    {
        started(s);
        s.showBoardErrorPanel = true;
        s.labelBoardErrDetail.setText(detail ? QStringLiteral("Error:Heating failed, system stopped! Heater_ID: 0")
                                             : QString());
    }
    static void retry(PaintWidget &s, bool connecting)
    {
        started(s);
        s.serialRetryPanel.setVisible(!connecting);
        s.buttonEnterSafeMode.setVisible(!connecting);
        s.showSerialConnectPanel = connecting;
        if (connecting)
            s.waitTimer.start(1 << 30, &s);
    }
    static void notify(PaintWidget &s, bool detail)
    {
        started(s);
        s.notifyProcessor.add(NotifyItem(NOTIFY_UPDATE_KWQ, 11, QStringLiteral("Kelvo Touch 0.9.3"),
                                         QStringLiteral("Faster previews.\nThe lock screen shows the print.")));
        s.showNotifyPanel = !detail;
        s.showNotifyDetailPanel = detail;
        s.currentNotifyItem = s.notifyProcessor.getCurrentItem();
    }
    static void loading(PaintWidget &s)
    {
        started(s);
        s.isFileLoading = true;
        s.waitTimer.start(1 << 30, &s);
    }
    static void colourTest(PaintWidget &s, int step)
    {
        started(s);
        s.showScreenColorTestPanel = true;
        s.screenColorTestStep = step;
    }
    static void touchTest(PaintWidget &s)
    {
        started(s);
        s.showScreenTouchTestPanel = true;
        for (int i = 0; i < s.buttonTouchTestList.size(); ++i) {
            if (i % 3 == 0)
                s.buttonTouchTestList[i].setChecked(true);
            else if (i % 7 == 1)
                s.buttonTouchTestList[i].setHoverFlag(true);
        }
    }
    static void calibration(PaintWidget &s, int step)
    {
        started(s);
        s.enableCalibrateMode = true;
        s.showCalibrationPanel = true;
        s.calibrateStep = step;
    }
};
using System = PaintWidgetInspector::Area<SystemScenes>;

KWQ_SCENE_FILE(system)
{
    using kwqscreen::ScreenFixture;
    using kwqscreen::ScreenSetup;
    auto one = [](ScreenSetup &setup) { setup.extruders = 1; };
    auto factory = [](ScreenSetup &setup) { setup.factoryMode = true; };

    scenes.addScreen("power-down/restart", [](ScreenFixture &fx) { System::powerDown(fx.screen(), true); });
    scenes.addScreen("power-down/shutdown", [](ScreenFixture &fx) { System::powerDown(fx.screen(), false); });
    scenes.addScreen("power-loss/one-record", [](ScreenFixture &fx) { System::powerLoss(fx.screen(), 1, 0); });
    scenes.addScreen("power-loss/two-records", [](ScreenFixture &fx) { System::powerLoss(fx.screen(), 2, 2); });
    scenes.addScreen("lock/idle-0", [](ScreenFixture &fx) { System::lock(fx.screen(), false, 0); });
    scenes.addScreen("lock/idle-1", [](ScreenFixture &fx) { System::lock(fx.screen(), false, 1); });
    scenes.addScreen("lock/idle-1-one-extruder", [](ScreenFixture &fx) { System::lock(fx.screen(), false, 1); }, one);
    scenes.addScreen("lock/busy-0", [](ScreenFixture &fx) { System::lock(fx.screen(), true, 0); });
    scenes.addScreen("lock/busy-1", [](ScreenFixture &fx) { System::lock(fx.screen(), true, 1); });
    scenes.addScreen("lock/busy-0-one-extruder", [](ScreenFixture &fx) { System::lock(fx.screen(), true, 0); }, one);
    scenes.addScreen("lock/entry", [](ScreenFixture &fx) { System::lockEntry(fx.screen(), false); });
    scenes.addScreen("lock/wrong-password", [](ScreenFixture &fx) { System::lockEntry(fx.screen(), true); });
    scenes.addScreen("serial-log/full-page", [](ScreenFixture &fx) { System::serialLog(fx.screen(), 24, false); });
    scenes.addScreen("serial-log/last-page", [](ScreenFixture &fx) { System::serialLog(fx.screen(), 9, true); });
    scenes.addScreen("serial-log/empty", [](ScreenFixture &fx) { System::serialLog(fx.screen(), 0, false); });
    scenes.addScreen("serial-log/exported", [](ScreenFixture &fx) { System::exported(fx.screen()); });
    scenes.addScreen("export/choice", [](ScreenFixture &fx) { System::exportStep(fx.screen(), 0); });
    scenes.addScreen("export/usb-sticks", [](ScreenFixture &fx) { System::exportStep(fx.screen(), 1); });
    scenes.addScreen("export/sd-card", [](ScreenFixture &fx) { System::exportStep(fx.screen(), 2); });
    scenes.addScreen("board-error/detail", [](ScreenFixture &fx) { System::boardError(fx.screen(), true); });
    scenes.addScreen("board-error/plain", [](ScreenFixture &fx) { System::boardError(fx.screen(), false); });
    scenes.addScreen("serial/retry", [](ScreenFixture &fx) { System::retry(fx.screen(), false); });
    scenes.addScreen("serial/connecting", [](ScreenFixture &fx) { System::retry(fx.screen(), true); });
    scenes.addScreen("notify/bar", [](ScreenFixture &fx) { System::notify(fx.screen(), false); });
    scenes.addScreen("notify/detail", [](ScreenFixture &fx) { System::notify(fx.screen(), true); });
    scenes.addScreen("wait/file-loading", [](ScreenFixture &fx) { System::loading(fx.screen()); });
    scenes.addScreen("factory/colour-red", [](ScreenFixture &fx) { System::colourTest(fx.screen(), 0); }, factory);
    scenes.addScreen("factory/touch", [](ScreenFixture &fx) { System::touchTest(fx.screen()); }, factory);
    if (context.build == UiBuild::Portrait) {
        scenes.addScreen("calibration/step-0", [](ScreenFixture &fx) { System::calibration(fx.screen(), 0); });
        scenes.addScreen("calibration/step-4", [](ScreenFixture &fx) { System::calibration(fx.screen(), 4); });
    }
}
