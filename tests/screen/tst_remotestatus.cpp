// The screen's answers to remote status, settings and power-loss queries
// (their field maps), remote G-code passed on or dropped, the clock
// correction, the cloud binding result, the folder refresh, the message box
// and the storage figures.

#include "componentinspector.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "cloudinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "printinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"
#include "testroot.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"

#include <QEvent>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace kwqscreen;

namespace {

// init sets the platform clock to this instant before each test, so a corrected time is plain
// arithmetic: an offset of -3600 seconds has to give 11:00:00 UTC.
const QDateTime kNow(QDate(2024, 5, 10), QTime(12, 0, 0), Qt::UTC);

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    // Reset by paintsAfter before each action. The tests ask just whether it is zero or more,
    // since Qt may merge several updates into one paint event.
    int paints = 0;
    // Returning false lets the event go on to the widget. With true the filter would swallow it,
    // and the screen would not be painted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Helpers without state of their own. Some fill the fields an answer is built from, some bring the
// screen into a state, and the rest read it back. Values that could be confused are mostly chosen
// to differ, so that an answer which takes a field from the wrong source fails.
struct RemoteStatusTests {
    // Calls the request slot for connection 17 with descriptor 9001 and returns the message the
    // signal carries. The request and the signal are parameters, so the three queries share one
    // check: a single answer, sent to the asking connection. The descriptor inside the message is
    // left for the tests to compare with 9001.
    template <class Message, class Signal>
    static Message answer(PaintWidget &s, void (PaintWidget::*request)(qintptr, qint64), Signal signal)
    {
        QSignalSpy spy(&s, signal);
        (s.*request)(17, 9001);
        Message m;
        // A missing, doubled or misdirected answer leaves the default message with descriptor -2.
        // It cannot pass for a real one where a test compares the descriptor with 9001; the other
        // fields alone could look like an empty answer.
        if (spy.size() == 1 && spy.first().at(0).value<qintptr>() == 17)
            m = spy.first().at(1).value<Message>();
        else
            m.descriptor = -2; // no answer, or not to the asking connection
        return m;
    }
    static HomeInfo home(PaintWidget &s)
    {
        return answer<HomeInfo>(s, &PaintWidget::on_request_homeinfo, &PaintWidget::response_homeinfo);
    }
    static SettingInfo settings(PaintWidget &s)
    {
        return answer<SettingInfo>(s, &PaintWidget::on_request_settinginfo, &PaintWidget::response_settinginfo);
    }
    static PowerLossInfo powerLoss(PaintWidget &s)
    {
        return answer<PowerLossInfo>(s, &PaintWidget::on_request_powerlossinfo,
                                     &PaintWidget::response_powerlossinfo);
    }

    // Every source of the status answer, each with a value of its own.
    static void fillStatus(PaintWidget &s)
    {
        FrameInspector frame(s);
        HomeInspector home(s);
        UtilitiesInspector utilities(s);
        SettingsInspector settings(s);
        NetworkInspector network(s);
        SecurityInspector security(s);
        SystemInspector system(s);
        // The steps follow the life of a print and build on each other: splash gone, file loaded,
        // print running, paused, resume awaited. The flags they leave, such as a print in progress
        // and a pending operation, are compared in statusFieldMap.
        splashOver(s);
        // A client's print paused as the link reports it, its resume asked
        // for and awaited.
        QVERIFY(printLoaded(s));
        printRunning(s);
        printPaused(s);
        QVERIFY(operationAwaited(s, PrintOperationQueryCommand::QUERY_PRINTRESUME));
        // From here on the values are written by hand. They come after the steps above, so
        // whatever those left in the same fields is replaced.
        system.showPowerLossPanel() = true;
        utilities.isWaitForTargetTemp() = true;
        network.wifiConnected() = true;
        utilities.showPreExtrudeStep() = true;
        home.extruderTemp1() = 201;
        home.targetExtruderTemp1() = 202;
        home.extruderTemp2() = 203;
        home.targetExtruderTemp2() = 204;
        home.bedTemp() = 61;
        home.targetBedTemp() = 62;
        home.printSpeed() = 101;
        home.fanSpeed() = 102;
        home.flowRate() = 103;
        home.flowRate2() = 104;
        home.printProgress() = 0.25f;
        home.printHeight() = 1.5f;
        home.totalHeight() = 20.5f;
        system.realTimeBatteryValue() = 3.7f;
        system.filteredBatteryRatio() = 80;
        // Three rows with the last one selected and showing 4: the answer has to be the text of
        // the selected row as a number, and neither its index 2 nor the row count 3 would match.
        settings.listNozzle().initWithSize(3);
        settings.listNozzle().getItem(2)->setText(QStringLiteral("4"));
        settings.listNozzle().setSelected(2);
        system.powerLossPanelFileNum() = 3;
        home.currentLayer() = 12;
        home.totalLayer() = 99;
        home.targetPrintSpeed() = 105;
        home.targetFanSpeed() = 50;
        home.targetFlowRate1() = 106;
        home.targetFlowRate2() = 107;
        home.totalFilamentUsedInMM()[0] = 1234.5;
        home.totalFilamentUsedInMM()[1] = 6.25;
        home.printTime() = 3600;
        home.printEstimatedTime() = 7200;
        home.printTotalTime() = 3700;
        settings.storageAvailableInKBytes() = 123456;
        // The bare name is set as well to show that it is not the one sent: the answer's gcodeName
        // has to come from gcodeFullName below.
        home.gcodeName() = QStringLiteral("cube.gcode");
        // The screen holds the file it prints by its host path.
        home.gcodeFullName() = kwqtest::path(QStringLiteral("/home/root/cube.gcode"));
        frame.lastSerialErrorStr() = QStringLiteral("serial gone");
        settings.currenntLanguageStr() = QStringLiteral("English");
    }
    static void fillSettings(PaintWidget &s)
    {
        SettingsInspector settings(s);
        NetworkInspector network(s);
        AdvancedInspector advanced(s);
        SystemInspector system(s);
        network.wifiPowerOn() = true;
        network.localNetworkConnected() = true;
        network.currentSelectAP().keyFlag = true;
        network.currentSelectAP().quality = 70.0;
        network.currentSelectAP().signal = -55.0;
        network.currentSelectAP().ESSID = QStringLiteral("workshop");
        network.screenBrightness() = 4;
        settings.storageAvailableInKBytes() = 1000;
        settings.storageUsedInKBytes() = 2000;
        system.updateVersionStr() = QStringLiteral("1.0.0.1100");
        // The wired and the wireless values have nothing in common, so a field filled from the
        // wrong network shows.
        network.networkIP() = QStringLiteral("192.168.1.20");
        network.networkMask() = QStringLiteral("255.255.255.0");
        network.networkGate() = QStringLiteral("192.168.1.1");
        network.networkDNS() = QStringLiteral("192.168.1.2");
        network.wifiIP() = QStringLiteral("10.0.0.20");
        network.wifiGate() = QStringLiteral("10.0.0.1");
        network.wifiDNS() = QStringLiteral("10.0.0.2");
        advanced.firmwareVersionString() = QStringLiteral("Marlin 2.0");
    }
    // The record is written straight into the screen's memory, with no file behind it. Pairs that
    // are easily confused differ slightly, such as gcodeFileSize 5000 and gcodeInitialFileSize
    // 4999.
    static void setRecord(PaintWidget &s)
    {
        SystemInspector system(s);
        PowerLossFile &r = system.powerFile();
        r.printLineNo = 10;
        r.printTotalLine = 20;
        r.boardBufferSize = 4;
        r.lossType = SERIAL_ERROR;
        r.printTime = 30;
        r.totalTime = 40;
        r.printHeight = 1.25;
        r.totalHeight = 9.5;
        r.printTemperature1 = 210;
        r.printTemperature2 = 215;
        r.printBedTemperature = 60;
        r.gcodeFileSize = 5000;
        r.filamentUsed1InMM = 100.5;
        r.filamentUsed2InMM = 0.5;
        r.filamentUsed1InMG = 300.25;
        r.filamentUsed2InMG = 1.5;
        r.estimatedTime = 600;
        // These two separate truncation from the other ways to an integer: rounding would give 13
        // and -4, rounding down 12 and -4, and the answer must be 12 and -3.
        r.estimatedFilament1 = 12.9;
        r.estimatedFilament2 = -3.7;
        r.gcodeInitialFileSize = 4999;
        r.printInitialTimeStamp = 1700000000;
        // The record holds this machine's paths, as the link writes them.
        r.fileName = kwqtest::path(QStringLiteral("/home/root/cube.gcode"));
        r.sourceFileName = kwqtest::path(QStringLiteral("/opt/Kelvo3D/a.powerloss"));
        // Filled in so that its absence from the answer can be tested; with an empty hash in the
        // record the check would prove nothing.
        r.taskHash = QStringLiteral("hash-not-sent");
    }

    static void setEstimates(PaintWidget &s, double first, double second)
    {
        SystemInspector system(s);
        system.powerFile().estimatedFilament1 = first;
        system.powerFile().estimatedFilament2 = second;
    }

    // The gates of remote G-code, each closing it on its own. Safe mode and
    // the splash are set by hand, each its clause alone: their inputs also
    // take the link down, and the splash does not come back after a start.
    struct Gate {
        const char *name;
        std::function<void(PaintWidget &)> set;
        bool passes;
        bool forced = false; // sent as the Tune page sends while paused
    };
    // The order has no meaning here, because each gate is tried alone on a screen whose link is
    // up. The loading rows stop at different points of one sequence: after the request and after
    // the load. The printing row goes on until the link reports the print as running, where
    // commands pass again.
    static QList<Gate> gcodeGates()
    {
        return {
            {"link up, idle", [](PaintWidget &) {}, true},
            {"printing", [](PaintWidget &s) { QVERIFY(printLoaded(s)); printRunning(s); }, true},
            {"paused", [](PaintWidget &s) { QVERIFY(printLoaded(s)); printRunning(s); printPaused(s); }, true, true},
            {"safe mode", [](PaintWidget &s) { FrameInspector(s).isSafeMode() = true; }, false},
            {"pre-loading", [](PaintWidget &s) { FrameInspector(s).isPreLoading() = true; }, false},
            {"waiting for an operation", [](PaintWidget &s) { QVERIFY(printLoaded(s)); printRunning(s); QVERIFY(operationAwaited(s)); }, false},
            {"file loading", [](PaintWidget &s) { QVERIFY(printRequested(s)); }, false},
            {"print loading", [](PaintWidget &s) { QVERIFY(printLoaded(s)); }, false},
            {"link down", [](PaintWidget &s) { linkLost(s); }, false},
            {"clearing statistics", [](PaintWidget &s) { SecurityInspector(s).showClearPrintStatLoadingPanel() = true; }, false},
            {"steps per unit", [](PaintWidget &s) { AdvancedInspector(s).showChangeStepPerUnitLoadingPanel() = true; }, false},
            {"PID change", [](PaintWidget &s) { AdvancedInspector(s).showChangePIDLoadingPanel() = true; }, false},
            {"PID auto-tune start", [](PaintWidget &s) { AdvancedInspector(s).showPIDAutoTuneStartLoadingPanel() = true; }, false},
            {"PID auto-tune", [](PaintWidget &s) { AdvancedInspector(s).showPIDAutoTuneProcessPanel() = true; }, false},
        };
    }
    // Idle (0), or a client's print running (1), loading (2) or paused (3)
    // as the link reports it.
    static void setBusy(PaintWidget &s, int busy)
    {
        if (busy == 0)
            return;
        splashOver(s);
        QVERIFY(printLoaded(s));
        if (busy == 2)
            return;
        printRunning(s);
        if (busy == 3)
            printPaused(s);
    }
    static void linkUp(PaintWidget &s) { splashOver(s); }

    // Cloud binding.
    static void waitForBind(PaintWidget &s, const QString &user, const QString &password)
    {
        // Puts the screen in the state of waiting for a bind result: panel shown, timer running,
        // name and password kept, an answer awaited. The name and password matter because a
        // successful result is expected to save just these.
        CloudInspector cloud(s);
        cloud.showCloudBindLoadingPanel() = true;
        cloud.cloudBindTimer().start(80, &s);
        cloud.cloudUserName() = user;
        cloud.cloudPassword() = password;
        cloud.cloudLoginAwaiting() = true;
    }
    // Either one left over counts as waiting, so the negated check in bindResults requires both a
    // closed panel and a stopped timer.
    static bool bindWaiting(PaintWidget &s) { return CloudInspector(s).showCloudBindLoadingPanel() || CloudInspector(s).cloudBindTimer().isActive(); }
    static bool bound(PaintWidget &s) { return CloudInspector(s).isCloudBinded(); }
    static void setBound(PaintWidget &s, bool flag) { CloudInspector(s).isCloudBinded() = flag; }
    // The texts a message box shows, read back from its drawing.
    static QStringList shownTexts(MessageBoxPanel &box, bool *visible)
    {
        *visible = box.isVisible();
        box.setData(0, 300, 600, 200, 600, 1024);
        RecordingDevice rec(QSize(600, 1024));
        record(rec, [&](QPainter &p) { box.draw(p); });
        QStringList texts = rec.textStrings();
        texts.removeAll(QString()); // the close button without a caption
        // The close button's caption is taken off only as the last text, which relies on the
        // button being drawn after the message. A message line equal to the caption is kept if it
        // stands earlier.
        if (!ComponentInspector::buttonClose(box).getText().isEmpty() && !texts.isEmpty() && texts.last() == ComponentInspector::buttonClose(box).getText())
            texts.removeLast(); // or with its caption
        return texts;
    }
    static MessageBoxPanel &cloudBox(PaintWidget &s) { return CloudInspector(s).cloudBindMessageBox(); }
    static MessageBoxPanel &messageBox(PaintWidget &s) { return SystemInspector(s).messageBox(); }

    // Makes hostFolder the root of the file manager under its device name and switches to the tab
    // and view that show it. The repaint test depends on both: a refresh of a folder that is not
    // on screen has to do nothing.
    static void showFolder(PaintWidget &s, const QString &hostFolder)
    {
        FrameInspector frame(s);
        PrintInspector print(s);
        print.fileManager().makeRoot(deviceDisplayPath(hostFolder), false);
        frame.currentTab() = 3;
        print.currentFolderView() = 1;
    }
    static void setTab(PaintWidget &s, int tab) { FrameInspector(s).currentTab() = tab; }
    static void setStorage(PaintWidget &s, qint64 used, qint64 available)
    {
        SettingsInspector settings(s);
        settings.storageUsedInKBytes() = used;
        settings.storageAvailableInKBytes() = available;
    }
    static QPair<qint64, qint64> storage(PaintWidget &s)
    {
        SettingsInspector settings(s);
        return {settings.storageUsedInKBytes(), settings.storageAvailableInKBytes()};
    }
};
using Status = RemoteStatusTests;

// init and cleanup run around each test and each data row, so the clock and the recorded tool
// calls start afresh. Requests are slots called directly; what comes of them is caught from
// signals, read back from the screen or found in the tool calls and the saved file.
class TestRemoteStatus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statusFieldMap();
    void freshStatus();
    void settingsFieldMap();
    void powerLossAnswer();
    void remoteGcode_data();
    void remoteGcode();
    void clockCorrection_data();
    void clockCorrection();
    void bindResults_data();
    void bindResults();
    void bindResultInRussian();
    void messageBoxFromTheMainWindow();
    void repaintsOnlyWhenSomethingChanged();
};

void TestRemoteStatus::init()
{
    setPlatformClock([] { return kNow; });
    // Calls recorded by an earlier row would otherwise be counted in clockCorrection, which
    // compares the whole list.
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_DATE));
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_HWCLOCK));
}

void TestRemoteStatus::cleanup()
{
    setPlatformClock(nullptr);
}

void TestRemoteStatus::statusFieldMap()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    Status::fillStatus(s);
    const HomeInfo h = Status::home(s);
    QCOMPARE(h.descriptor, qint64(9001));
    QCOMPARE(h.typeID, MessageType::HomeInfo);
    // The flags are gathered into one list so that a single comparison covers the 22 of them. Both
    // lists must keep the same order; a failure gives the index of the first difference.
    const QList<bool> flags = {h.isInitialized,         h.isPreloading,          h.isSerialConnected,
                               h.showPrintCompletedInfo, h.showPowerLossPanel,    h.showPowerDownPanel,
                               h.showExtrudeRetractPanel, h.showExtrudeRetractStep, h.showCalibrationPanel,
                               h.isWaitForTargetTemp,    h.showFirmwareUpdatePanel, h.showLoadingPanel,
                               h.isFileLoading,          h.isPrintLoading,        h.isWaitingOperation,
                               h.isWifiLoading,          h.isPrinting,            h.isWifiConnected,
                               h.isEthernetConnected,    h.isSafeMode,            h.showPreExtrudeStep,
                               h.isCameraConnected};
    // isPrinting is expected to be true although the print is paused, and isWaitingOperation
    // because the resume is still awaited. The false values matter as much: they catch a flag that
    // is filled from its neighbour.
    const QList<bool> expectedFlags = {true,  false, true,  false, true, false, false, false, false, true,  false,
                                       false, false, false, true,  false, true, true,  false, false, true, false};
    QCOMPARE(flags, expectedFlags);
    const QList<float> numbers = {h.extruderTemp1, h.targetExtruderTemp1, h.extruderTemp2, h.targetExtruderTemp2,
                                  h.bedTemp,       h.targetBedTemp,       h.printSpeed,    h.fanSpeed,
                                  h.flowRate,      h.flowRate2,           h.printProgress, h.printHeight,
                                  h.totalHeight,   h.batteryVolatage,     h.batteryRatio,  h.targetPrintSpeed,
                                  h.targetFanSpeed, h.targetflowRate,     h.targetflowRate2,
                                  h.currentFilamentUsedInMM1, h.currentFilamentUsedInMM2};
    const QList<float> expectedNumbers = {201, 202, 203, 204,  61,   62,  101,  102,    103,  104, 0.25,
                                          1.5, 20.5, 3.7f, 80, 105, 50, 106, 107, 1234.5, 6.25};
    QCOMPARE(numbers, expectedNumbers);
    QCOMPARE(h.currentPrintState, qint32(PRINT_PAUSED));
    QCOMPARE(h.operationMode, qint32(RESUME_PRINT));
    QCOMPARE(h.nozzleNum, 4);
    QCOMPARE(h.powerLossPanelFileNum, 3);
    QCOMPARE(h.currentLayer, 12);
    QCOMPARE(h.totalLayer, 99);
    QCOMPARE(h.printTime, qint64(3600));
    QCOMPARE(h.printEstimatedTime, qint64(7200));
    QCOMPARE(h.printTotalTime, qint64(3700));
    QCOMPARE(h.storageAvailableInKBytes, qint64(123456));
    // The full path of the print file, not its name, as the device names it.
    QCOMPARE(h.gcodeName, QStringLiteral("/home/root/cube.gcode"));
    QCOMPARE(h.serialErrorStr, QStringLiteral("serial gone"));
    QCOMPARE(h.languageStr, QStringLiteral("English"));
}

// Before anything happened: the configured nozzle count's row (2 by
// default), no operation (0), no storage figures yet, no camera.
void TestRemoteStatus::freshStatus()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    const HomeInfo h = Status::home(s);
    QCOMPARE(h.nozzleNum, 2);
    QCOMPARE(h.operationMode, 0);
    QCOMPARE(h.storageAvailableInKBytes, qint64(0));
    QCOMPARE(h.isCameraConnected, false);
    const SettingInfo info = Status::settings(s);
    QCOMPARE(info.storageAvailableInKBytes, qint64(0));
    QCOMPARE(info.storageUsedInKBytes, qint64(0));
}

void TestRemoteStatus::settingsFieldMap()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    Status::fillSettings(s);
    {
        // The configuration is shared, so it is written under its mutex. The block ends before the
        // query, which keeps the lock from being held while the screen builds its answer.
        QMutexLocker lock(&configMutex());
        globalCfg.printerName = QStringLiteral("bench printer");
        globalCfg.printerType = KELVO3D_Petrel;
        globalCfg.printerSerialNo = QStringLiteral("SN-42");
    }
    // Whatever the installed-version file says.
    kwqtest::writeHostFile(applicationPath + QStringLiteral("/KWQUI-revision"), "9.9.9.9");
    const SettingInfo i = Status::settings(s);
    QCOMPARE(i.descriptor, qint64(9001));
    // The outer parentheses are needed: the preprocessor would take the commas inside the braces
    // as separators between macro arguments.
    QCOMPARE((QList<bool>{i.isWifiConnected, i.isEthernetConnected, i.isWifiPowerOn, i.currentWifiKeyFlag}),
             (QList<bool>{false, true, true, true}));
    QCOMPARE(i.currentWifiQuality, 70.0f);
    QCOMPARE(i.currentWifiSignal, -55.0f);
    QCOMPARE(i.currentWifiESSID, QStringLiteral("workshop"));
    QCOMPARE(i.screenBrightness, 4);
    QCOMPARE(i.storageAvailableInKBytes, qint64(1000));
    QCOMPARE(i.storageUsedInKBytes, qint64(2000));
    QCOMPARE(i.printerName, QStringLiteral("bench printer"));
    QCOMPARE(i.printerType, getMachineTypeString(KELVO3D_Petrel));
    QCOMPARE(i.printerSerialNo, QStringLiteral("SN-42"));
    QCOMPARE(i.printerVersion, QStringLiteral("0.9.2.1026"));
    QCOMPARE(i.updateStr, QStringLiteral("1.0.0.1100"));
    QCOMPARE((QStringList{i.networkIP, i.networkMask, i.networkGate, i.networkDNS}),
             (QStringList{"192.168.1.20", "255.255.255.0", "192.168.1.1", "192.168.1.2"}));
    QCOMPARE((QStringList{i.wifiIP, i.wifiGate, i.wifiDNS}), (QStringList{"10.0.0.20", "10.0.0.1", "10.0.0.2"}));
    QCOMPARE(i.firmwareVerStr, QStringLiteral("Marlin 2.0"));
}

void TestRemoteStatus::powerLossAnswer()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    // No record pending: the zero record.
    const PowerLossInfo none = Status::powerLoss(s);
    // The descriptor proves that an answer came. Without this line the zero and empty fields below
    // could be those of a default message.
    QCOMPARE(none.descriptor, qint64(9001));
    QCOMPARE(none.printLineNo, 0);
    QVERIFY(none.fileName.isEmpty() && none.sourceFileName.isEmpty() && none.taskHash.isEmpty());

    Status::setRecord(s);
    const PowerLossInfo p = Status::powerLoss(s);
    QCOMPARE((QList<qint32>{p.printLineNo, p.printTotalLine, p.boardBufferSize, p.lossType}),
             (QList<qint32>{10, 20, 4, SERIAL_ERROR}));
    QCOMPARE((QList<qint64>{p.printTime, p.totalTime, p.gcodeFileSize, p.estimatedTime, p.gcodeInitialFileSize,
                            p.printInitialTimeStamp}),
             (QList<qint64>{30, 40, 5000, 600, 4999, 1700000000}));
    QCOMPARE((QList<double>{p.printHeight, p.totalHeight, p.printTemperature1, p.printTemperature2,
                            p.printBedTemperature, p.filamentUsed1InMM, p.filamentUsed2InMM, p.filamentUsed1InMG,
                            p.filamentUsed2InMG}),
             (QList<double>{1.25, 9.5, 210, 215, 60, 100.5, 0.5, 300.25, 1.5}));
    // Estimated filament travels truncated toward zero.
    QCOMPARE(p.estimatedFilament1, qint64(12));
    QCOMPARE(p.estimatedFilament2, qint64(-3));
    // Both paths as the device names them.
    QCOMPARE(p.fileName, QStringLiteral("/home/root/cube.gcode"));
    QCOMPARE(p.sourceFileName, QStringLiteral("/opt/Kelvo3D/a.powerloss"));
    QVERIFY(p.taskHash.isEmpty());

    // A record's estimate that fits no integer: a defined answer.
    Status::setEstimates(s, std::nan(""), 1e30);
    // Converting NaN or 1e30 directly to a 64-bit integer is undefined in C++, the largest value
    // being about 9.2e18. The screen has to choose: 0 for NaN and the largest value for a number
    // too big.
    const PowerLossInfo odd = Status::powerLoss(s);
    QCOMPARE(odd.estimatedFilament1, qint64(0));
    QCOMPARE(odd.estimatedFilament2, std::numeric_limits<qint64>::max());
}

void TestRemoteStatus::remoteGcode_data()
{
    // The row carries an index, not the gate itself. remoteGcode builds the list again and looks
    // the gate up, so the list must come out the same on each call.
    QTest::addColumn<int>("gate");
    const auto gates = Status::gcodeGates();
    for (int i = 0; i < gates.size(); ++i)
        QTest::newRow(gates[i].name) << i;
}

// Passed on as UTF-8 lines in order, or dropped without a word; forced
// while the print is paused, so that the link writes them at the park.
void TestRemoteStatus::remoteGcode()
{
    QFETCH(int, gate);
    const auto g = Status::gcodeGates().at(gate);
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    Status::linkUp(s);
    g.set(s);
    // Connected after the gate is set, so that commands sent while a print is loaded or paused are
    // not counted.
    QSignalSpy sent(&s, &PaintWidget::sendCommands);
    s.on_request_sendgcode({QStringLiteral("G1 X10"), QStringLiteral("M117 \u00e9t\u00e9")});
    // An empty request is no special case: an open gate passes it on as an empty list, which makes
    // two signals in all, and a closed one drops it.
    s.on_request_sendgcode({});
    if (!g.passes) {
        QCOMPARE(sent.size(), 0);
        return;
    }
    QCOMPARE(sent.size(), 2);
    const auto lines = sent.at(0).at(0).value<QList<std::string>>();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), std::string("G1 X10"));
    // The accented letter of the request, U+00E9, becomes the two bytes C3 A9. The t after the
    // escape is not a hexadecimal digit, so it ends the escape and the literal need not be split.
    QCOMPARE(lines.at(1), std::string("M117 \xc3\xa9t\xc3\xa9"));
    QCOMPARE(sent.at(0).at(1).toBool(), g.forced);
    QVERIFY(sent.at(1).at(0).value<QList<std::string>>().isEmpty());
}

void TestRemoteStatus::clockCorrection_data()
{
    // Seconds to add to the clock. An empty expected text means that neither tool may be run.
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("busy"); // 0 idle, 1 printing, 2 loading, 3 paused
    QTest::addColumn<QString>("expected");
    QTest::newRow("an hour back while idle") << qint64(-3600) << 0 << QStringLiteral("2024-05-10 11:00:00 +0000");
    QTest::newRow("45 s ahead while idle") << qint64(45) << 0 << QStringLiteral("2024-05-10 12:00:45 +0000");
    // Added to the present number of seconds this overflows 64 bits; the correction has to be
    // dropped, not wrapped round into some other time.
    QTest::newRow("beyond any clock") << std::numeric_limits<qint64>::max() << 0 << QString();
    QTest::newRow("far before any clock") << std::numeric_limits<qint64>::min() << 0 << QString();
    // The same offset is applied in the first row, so the running print must be why it is dropped
    // here; the two rows below do the same for a loading and a paused one.
    QTest::newRow("while printing") << qint64(-3600) << 1 << QString();
    QTest::newRow("while a file loads") << qint64(-3600) << 2 << QString();
    QTest::newRow("while paused") << qint64(-3600) << 3 << QString();
}

// Idle: "date -s" with the corrected UTC time, then the hardware clock,
// each by argument list. During a print the correction is dropped.
void TestRemoteStatus::clockCorrection()
{
    QFETCH(qint64, offset);
    QFETCH(int, busy);
    QFETCH(QString, expected);
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    Status::setBusy(s, busy);
    s.on_request_timesync(offset);
    const auto date = kwqtest::toolCalls(QString::fromLatin1(TOOL_DATE));
    const auto hwclock = kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK));
    if (expected.isEmpty()) {
        QCOMPARE(date.size(), 0);
        QCOMPARE(hwclock.size(), 0);
        return;
    }
    // One call with two arguments: the date must arrive whole, spaces included. That holds when
    // the tool is started with an argument list and would break if a shell split the line.
    QCOMPARE(date, (QList<QStringList>{{QStringLiteral("-s"), expected}}));
    QCOMPARE(hwclock, (QList<QStringList>{{QStringLiteral("-w")}}));
}

// A result has three effects, given by the last three columns: the bound state, the saved account
// file and the message box. 1 to 6 show a box, 7 takes the binding away silently, and 0, 8 and 9
// change nothing but the wait panel.
void TestRemoteStatus::bindResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("bound");   // -1: unchanged
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("box"); // empty: not shown
    const QString failed = QStringLiteral("Cloud Account bind failed");
    QTest::newRow("bound") << 1 << true << 1 << true << QStringList{"Cloud Account bind successfully"};
    QTest::newRow("server error") << 2 << true << 0 << false << QStringList{failed, "Internal server error"};
    QTest::newRow("token expired") << 3 << true << 0 << false << QStringList{failed, "Token is expired"};
    QTest::newRow("signature error") << 4 << true << 0 << false << QStringList{failed, "Signature error"};
    QTest::newRow("name or password") << 5 << true << 0 << false << QStringList{failed, "Invalid username or password"};
    QTest::newRow("network error") << 6 << true << 0 << false << QStringList{failed, "Network error"};
    QTest::newRow("unbound by the client") << 7 << true << 0 << false << QStringList();
    QTest::newRow("no result") << 0 << true << -1 << false << QStringList();
    QTest::newRow("client network error") << 8 << true << -1 << false << QStringList();
    QTest::newRow("out of range") << 9 << true << -1 << false << QStringList();
    // The same result code as the first row, but with parsed false, so nothing in the message may
    // be acted on; the wait still ends.
    QTest::newRow("bound, but the frame did not read") << 1 << false << -1 << false << QStringList();
}

// Whatever the result, the wait panel closes; then the result table acts.
void TestRemoteStatus::bindResults()
{
    QFETCH(int, result);
    QFETCH(bool, parsed);
    QFETCH(int, bound);
    QFETCH(bool, saved);
    QFETCH(QStringList, box);
    // A file saved by the first row would otherwise still exist in the later ones and spoil the
    // check that nothing was saved.
    QFile::remove(CloudConfig::filePath());
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    Status::setBound(s, true); // so that an unchanged state shows
    Status::waitForBind(s, QStringLiteral("maker"), QStringLiteral("pa55"));
    MachineBindInfo info;
    info.resultType = result;
    s.on_request_machinebindinfo(info, parsed);

    QVERIFY(!Status::bindWaiting(s));
    // The screen starts out bound, so -1 leaves the state true, 1 gives true as well, and 0 must
    // clear it.
    QCOMPARE(Status::bound(s), bound != 0);
    QCOMPARE(QFile::exists(CloudConfig::filePath()), saved);
    if (saved) {
        // The saved account is read back by a fresh object, so what is compared comes from the
        // file. The password has to come back whole, yet its plain text must not stand in the
        // file.
        CloudConfig stored;
        QVERIFY(stored.loadFile());
        QCOMPARE(stored.isCloudBinded, true);
        QCOMPARE(stored.userName, QStringLiteral("maker"));
        QCOMPARE(stored.password, QStringLiteral("pa55"));
        QVERIFY(!kwqtest::readHostFile(CloudConfig::filePath()).contains("pa55"));
    }
    bool visible = false;
    const QStringList texts = Status::shownTexts(Status::cloudBox(s), &visible);
    QCOMPARE(visible, !box.isEmpty());
    if (visible)
        QCOMPARE(texts, box);
}

// The result texts come from the screen's catalogue.
void TestRemoteStatus::bindResultInRussian()
{
    // The language is chosen when the fixture is made, before the result arrives.
    ScreenFixture fx(UiBuild::Default, QStringLiteral("ru"));
    PaintWidget &s = fx.screen();
    Status::waitForBind(s, QStringLiteral("maker"), QStringLiteral("pa55"));
    MachineBindInfo info;
    info.resultType = BIND_RESULT_REG_FAILED_NAMEPASS_INVALID;
    s.on_request_machinebindinfo(info, true);
    bool visible = false;
    QCOMPARE(Status::shownTexts(Status::cloudBox(s), &visible),
             (QStringList{QString::fromUtf8("Облачная учётная запись не привязана"),
                          QString::fromUtf8("Неверное имя пользователя или пароль")}));
}

void TestRemoteStatus::messageBoxFromTheMainWindow()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    // The title and the text are two separate strings; shownTexts has to find them drawn in that
    // order, with the button's caption removed.
    s.onShowMessageBox(QStringLiteral("Update"), QStringLiteral("A new version is ready"));
    bool visible = false;
    QCOMPARE(Status::shownTexts(Status::messageBox(s), &visible), (QStringList{"Update", "A new version is ready"}));
    QVERIFY(visible);
}

// A storage result equal to the stored figures, or a refresh of a folder
// that is not shown (or differs in letter case), causes no repaint.
void TestRemoteStatus::repaintsOnlyWhenSomethingChanged()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    const QString folder = devicePath(QStringLiteral("/home/root/models"));
    QDir().mkpath(folder);
    Status::showFolder(s, folder);
    // No timer repaints meanwhile (the start-up splash runs one).
    for (int t = int(ScreenTimer::Loading); t <= int(ScreenTimer::CameraConnect); ++t)
        PaintWidgetInspector::timer(s, ScreenTimer(t)).stop();
    PaintCounter counter;
    s.installEventFilter(&counter);
    s.show();
    // A window that is not yet exposed gets no paint events, so a count of zero would mean
    // nothing. The short wait after it lets the first paints pass.
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QTest::qWait(20);
    // Updates are queued, so the paint comes after the action has returned. The 30 ms of event
    // loop give it time to arrive; a count read at once could be zero even when a repaint is due.
    auto paintsAfter = [&](const std::function<void()> &action) {
        counter.paints = 0;
        action();
        QTest::qWait(30);
        return counter.paints;
    };

    Status::setStorage(s, 10, 20);
    QCOMPARE(paintsAfter([&] { s.onCalcStorageResult(10, 20); }), 0);
    QVERIFY(paintsAfter([&] { s.onCalcStorageResult(11, 20); }) > 0);
    QCOMPARE(Status::storage(s), (QPair<qint64, qint64>(11, 20)));
    // Now the available figure alone differs; a comparison of the used one by itself would miss
    // it.
    QVERIFY(paintsAfter([&] { s.onCalcStorageResult(11, 19); }) > 0);

    // The server names the folder by its device path.
    const QString device = deviceDisplayPath(folder);
    QVERIFY(paintsAfter([&] { s.on_request_filesytemrefresh(device); }) > 0);
    QCOMPARE(paintsAfter([&] { s.on_request_filesytemrefresh(device.toUpper()); }), 0);
    QCOMPARE(paintsAfter([&] { s.on_request_filesytemrefresh(device + QStringLiteral("/sub")); }), 0);
    // The refresh that caused a repaint above is repeated on tab 0, so the tab alone makes the
    // difference.
    Status::setTab(s, 0);
    QCOMPARE(paintsAfter([&] { s.on_request_filesytemrefresh(device); }), 0);
}

KWQ_SCREEN_TEST_MAIN(TestRemoteStatus)
#include "tst_remotestatus.moc"
