// The system pages as whole screens: the power-down notice, the recovery
// page after a power loss, a file error and a serial error, the lock
// screen in its layouts with the unlock entry and its error, the
// serial-log viewer and the export steps, the board error
// over a tab page, the serial retry and connection boxes, notifications,
// the wait boxes, the factory tests and the bed calibration page.

#include "scenes.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"
#include "testroot.h"

#include "kwqplatform.h"
#include "print/linkerrortexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>


// Puts a PaintWidget into the state of one system page, so that a scene can show it without the
// event that would normally lead there. The inspectors hand out references to the screen's own
// flags, labels and timers, and the functions write these directly; nothing here paints. A
// function starts with started(), itself or through the function it builds on, and then sets the
// flags and sample data of its page. The registration at the end ties scene names to these
// functions through lambdas, some with a setup that changes the extruder count or turns on factory
// mode.
struct SystemScenes
{
    // Set a folder's modification time (QFile does not open folders).
    static void dateFolder(const QString &hostPath, const QDateTime &when)
    {
        // Whole seconds with zero nanoseconds; the milliseconds of the given time are dropped.
        const timespec t{time_t(when.toSecsSinceEpoch()), 0};
        // utimensat() takes the access time first and the modification time second. Both get the
        // same value, and the path is absolute or relative to the working directory because of
        // AT_FDCWD.
        const timespec times[2] = {t, t};
        ::utimensat(AT_FDCWD, QFile::encodeName(hostPath).constData(), times, 0);
    }
    // Shared first step. lockEntry(), exportStep() and exported() do not call it themselves,
    // because lock() or serialLog() does it for them.
    static void started(PaintWidget &s) { kwqscreen::splashOver(s); }
    // Restart and shutdown share one panel; the reboot flag and the headline text are set from the
    // same argument so that they cannot disagree.
    static void powerDown(PaintWidget &s, bool reboot)
    {
        FrameInspector frame(s);
        SystemInspector system(s);
        started(s);
        system.showPowerDownPanel() = true;
        system.isSystemReboot() = reboot;
        system.powerDownStr() = reboot ? PaintWidget::tr("Printer is about to restart") : PaintWidget::tr("Power loss");
        system.currentLossState() = LOSS_SAVE_OK;
        // 1 << 30 milliseconds is about 12 days, so the timer counts as running but does not fire
        // while the picture is taken.
        frame.waitTimer().start(1 << 30, &s);
    }
    // The record's contents are the same in each scene; only the loss type and the number of
    // records offered change.
    static void powerLoss(PaintWidget &s, int records, int type)
    {
        started(s);
        PowerLossFile record;
        record.lossType = type;
        record.fileName = QStringLiteral("/home/root/benchy.gcode");
        record.printLineNo = 4200;
        record.printTotalLine = 10000;
        // 3 h 25 min as seconds, 12300 of the 28800 below. That is about 43 %, close to the 4200
        // of 10000 lines, so the sample figures fit together.
        record.printTime = 3 * 3600 + 25 * 60;
        record.totalTime = 8 * 3600;
        record.printHeight = 12.4;
        record.totalHeight = 48;
        kwqscreen::powerLossOffered(s, record, records);
    }
    // Temperatures and progress are written for the idle scenes too, so busy and step are the only
    // inputs that tell the lock scenes apart here.
    static void lock(PaintWidget &s, bool busy, int step)
    {
        HomeInspector home(s);
        SystemInspector system(s);
        started(s);
        system.showScreenSaverPanel() = true;
        system.screenSaverStep() = step;
        // A print without its preview (a print's own start would load the
        // file's preview into the picture).
        home.isPrinting() = busy;
        home.extruderTemp1() = 215;
        home.extruderTemp2() = 190;
        home.bedTemp() = 60;
        home.printProgress() = 42.5f;
        home.printTime() = 5000;
        // 5000 of 12000 and 20 of 48 both come to about 42 %, in keeping with the 42.5 set as
        // progress.
        home.printEstimatedTime() = 12000;
        home.printHeight() = 20;
        home.totalHeight() = 48;
    }
    // The unlock entry lies over the busy lock screen in step 0, so lock() has to run before the
    // password fields are set.
    static void lockEntry(PaintWidget &s, bool error)
    {
        SystemInspector system(s);
        lock(s, true, 0);
        system.showScreenSaverPasswordPanel() = true;
        system.screenLockPasswordBoard().setVisible(true);
        system.editScreenLockPassword().setText(QStringLiteral("secret"));
        // The error text is filled in both scenes; this flag alone decides whether the error panel
        // is up.
        system.showScreenSaverPasswordErrorPanel() = error;
        system.screenLockPassErrorStr() = PaintWidget::tr("Invalid Password!");
    }
    // Fills the log with made-up entries and picks the page to show. The list is cleared first, so
    // the number of entries is exactly the one asked for.
    static void serialLog(PaintWidget &s, int items, bool last)
    {
        SystemInspector system(s);
        started(s);
        system.showSerialLogPanel() = true;
        system.serialLogList().clear();
        // The index becomes the seconds of the time stamp, padded to two digits (7 gives "07"),
        // which stays a valid time for up to 60 entries. Even entries look like numbered G-code
        // lines, odd ones like temperature replies.
        for (int i = 0; i < items; ++i)
            system.serialLogList().append({QStringLiteral("2024-03-01T12:00:%1.000 UTC").arg(i, 2, 10, QLatin1Char('0')),
                                    i % 2 ? QStringLiteral("ok T:215.0 /215.0 B:60.0 /60.0 @:64 B@:0")
                                          : QStringLiteral("N%1 G1 X102.4 Y88.1 E4.2154*71").arg(1000 + i)});
        // The number of row labels is the page size, so the paging follows the layout of the build
        // instead of a fixed count.
        const int rows = system.labelSerialLogItem().size();
        // Rounds up to whole pages and takes the last index. With 8 rows, 9 entries give (9 + 7) /
        // 8 - 1 = 1, the second page. With no entries the sum gives -1, which qMax() lifts to 0.
        system.serialLogPageIndex() = last ? qMax(0, (items + rows - 1) / rows - 1) : 0;
    }
    // Step 0 needs no files and shows the panel alone; steps 1 and 2 first create the folders that
    // the file manager is then pointed at.
    static void exportStep(PaintWidget &s, int step)
    {
        SystemInspector system(s);
        serialLog(s, 12, false);
        system.showSerialLogExportPanel() = true;
        system.serialLogExportStep() = step;
        if (step == 1) {
            // The list is newest first: each stick is dated from the clock,
            // so the order does not depend on when the folders were made
            // (the print scenes make "/media/sdb1" too).
            const QDateTime now = platformNow();
            // Counts hours back from now: the first stick is dated one hour ago and the second
            // two, so sda1 is the newer and comes first.
            int age = 1;
            for (const char *stick : {"/media/sda1/a.gcode", "/media/sdb1/b.gcode"}) {
                const QString file = QString::fromLatin1(stick);
                kwqtest::writeFile(file, "G28\n");
                // The date is set after the file is written, because creating a file in a folder
                // updates the folder's modification time and would undo it.
                dateFolder(devicePath(QFileInfo(file).path()), now.addSecs(-3600 * age++));
            }
            system.logExportFileManager().makeRoot(QString::fromLatin1(MEDIA_ROOT), true);
        } else if (step == 2) {
            // mkpath() also creates missing parents and succeeds when the folder is already there,
            // so it does not matter which scene ran before.
            QDir().mkpath(devicePath(QString::fromLatin1(SD_CARD_ROOT)));
            system.logExportFileManager().makeRoot(QString::fromLatin1(SD_CARD_ROOT), false);
        }
    }
    // Shows the message box over the last page of a short log. The file name is fixed text; no log
    // is exported.
    static void exported(PaintWidget &s)
    {
        SystemInspector system(s);
        serialLog(s, 6, true);
        system.serialLogExportMessageBox().setText(PaintWidget::tr("The log file was saved successfully!"),
                                            QStringLiteral("kelvotouch-serial-812-20240301120000.log"));
        system.serialLogExportMessageBox().setVisible(true);
    }
    static void boardError(PaintWidget &s, bool detail)
    {
        FrameInspector frame(s);
        SystemInspector system(s);
        started(s);
        frame.showBoardErrorPanel() = true;
        system.labelBoardErrDetail().setText(detail ? QStringLiteral("Error:Heating failed, system stopped! Heater_ID: 0")
                                             : QString());
    }
    // The two states exclude each other: either the retry panel with its safe mode button, or the
    // connecting box with its running wait timer.
    static void retry(PaintWidget &s, bool connecting)
    {
        FrameInspector frame(s);
        SystemInspector system(s);
        started(s);
        system.serialRetryPanel().setVisible(!connecting);
        frame.buttonEnterSafeMode().setVisible(!connecting);
        frame.showSerialConnectPanel() = connecting;
        if (connecting)
            frame.waitTimer().start(1 << 30, &s);
    }
    static void notify(PaintWidget &s, bool detail)
    {
        SystemInspector system(s);
        started(s);
        // The item has to be added before getCurrentItem() is read below, since the panels show
        // what the processor reports as current.
        system.notifyProcessor().add(NotifyItem(NOTIFY_UPDATE_KWQ, 11, QStringLiteral("Kelvo Touch 0.9.3"),
                                         QStringLiteral("Faster previews.\nThe lock screen shows the print.")));
        // Bar and detail are opposite values of one argument, so exactly one of the two panels is
        // up.
        system.showNotifyPanel() = !detail;
        system.showNotifyDetailPanel() = detail;
        system.currentNotifyItem() = system.notifyProcessor().getCurrentItem();
    }
    // Only the flag and the wait timer are set; no file is read, so the wait box stays up for the
    // picture.
    static void loading(PaintWidget &s)
    {
        FrameInspector frame(s);
        HomeInspector home(s);
        started(s);
        home.isFileLoading() = true;
        frame.waitTimer().start(1 << 30, &s);
    }
    static void colourTest(PaintWidget &s, int step)
    {
        SystemInspector system(s);
        started(s);
        system.showScreenColorTestPanel() = true;
        system.screenColorTestStep() = step;
    }
    static void touchTest(PaintWidget &s)
    {
        SystemInspector system(s);
        started(s);
        system.showScreenTouchTestPanel() = true;
        // Spreads checked, hovered and plain buttons over the grid. Buttons 0, 3 and 6 are
        // checked, 1 and 8 are hovered; 15 fits both rules and is checked, because that test comes
        // first.
        for (int i = 0; i < system.buttonTouchTestList().size(); ++i) {
            if (i % 3 == 0)
                system.buttonTouchTestList()[i].setChecked(true);
            else if (i % 7 == 1)
                system.buttonTouchTestList()[i].setHoverFlag(true);
        }
    }
    // Both the mode and the panel flag are set, then the step. The scenes that use it are
    // registered for the portrait build alone.
    static void calibration(PaintWidget &s, int step)
    {
        UtilitiesInspector utilities(s);
        started(s);
        utilities.enableCalibrateMode() = true;
        utilities.showCalibrationPanel() = true;
        utilities.calibrateStep() = step;
    }
};
using System = SystemScenes;

// The macro supplies scenes and context. The lambdas only describe how to set up a screen, and
// each gets its own through the fixture it is called with.
KWQ_SCENE_FILE(system)
{
    using kwqscreen::ScreenFixture;
    using kwqscreen::ScreenSetup;
    // Extruder count and factory mode are passed as a separate setup because the scene functions
    // receive a screen that already exists.
    auto one = [](ScreenSetup &setup) { setup.extruders = 1; };
    auto factory = [](ScreenSetup &setup) { setup.factoryMode = true; };

    scenes.addScreen("power-down/restart", [](ScreenFixture &fx) { System::powerDown(fx.screen(), true); });
    scenes.addScreen("power-down/shutdown", [](ScreenFixture &fx) { System::powerDown(fx.screen(), false); });
    scenes.addScreen("power-loss/one-record", [](ScreenFixture &fx) { System::powerLoss(fx.screen(), 1, POWER_LOSS); });
    scenes.addScreen("power-loss/two-records", [](ScreenFixture &fx) { System::powerLoss(fx.screen(), 2, FILE_ERROR); });
    scenes.addScreen("power-loss/serial-error", [](ScreenFixture &fx) { System::powerLoss(fx.screen(), 1, SERIAL_ERROR); });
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
    // The serial error's message with each text the link tells, and the
    // longest outcome line (a record saved) under it.
    const std::pair<const char *, const char *> linkErrors[] = {
        {"serial/error-disconnected", linkerrortext::BOARD_LOST},
        {"serial/error-port-not-found", linkerrortext::PORT_NOT_FOUND},
        {"serial/error-port-not-open", linkerrortext::PORT_NOT_OPEN},
        {"serial/error-silent", linkerrortext::BOARD_SILENT},
        {"serial/error-unacknowledged", linkerrortext::NO_ACKNOWLEDGEMENT},
        {"serial/error-restarted", linkerrortext::BOARD_RESTARTED},
    };
    for (const auto &[name, text] : linkErrors) {
        // The text is turned into a QString and captured by value, so the lambda does not depend
        // on the loop variables when it runs.
        const QString said = QString::fromLatin1(text);
        scenes.addScreen(name, [said](ScreenFixture &fx) {
            // Goes through the screen's own error handler instead of setting flags, so the message
            // is put together by the screen's code.
            fx.screen().onSerialError(1, said, LOSS_SAVE_OK, PowerLossFile());
        });
    }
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
