// Touch through the widget's own mouse events, in both builds: the mapping
// of panel points onto the turned canvas, hot-spot edges, the right button,
// the release rules, the tab bar with its guard, the gear button by the
// settings row, safe mode, the power-down notice that takes no touch, the
// factory touch grid; and the start-up splash's timer.

#include "componentinspector.h"
#include "paintwidget-touch.h"
#include "screenfixture.h"
#include "camerainspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "printinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "tuneinspector.h"
#include "utilitiesinspector.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace kwqscreen;

struct TouchTests
{
    static void started(PaintWidget &s)
    {
        splashOver(s);
    }
    // Keep the splash's timer running, but never firing by itself.
    static void holdSplash(PaintWidget &s) { FrameInspector(s).loadingTimer().start(1 << 30, &s); }

    static void panelPointsMapOntoTheCanvas();
    static void hotSpotEdgesHit();
    static void tabSwitches();
    static void slideOffRepaintsWithoutAction();
    static void quietWithNothingMarked();
    static void rightButton();
    static void tabBarGuard_data();
    static void tabBarGuard();
    static void settingsButtonByRow_data();
    static void settingsButtonByRow();
    static void safeModeFromTheSplash();
    static void safeModeButtonCovered();
    static void powerDownTakesNoTouch();
    static void pressOnEmptyTabPageClosesOperationPopup();
    static void networkDetailsTakePressesQuietly();
    static void touchTestGridFollowsTheFinger();
    static void splashStallsWithoutLink();
    static void splashEndsWithLinkAndNetwork_data();
    static void splashEndsWithLinkAndNetwork();
    static void releaseRules();
};
using Tests = TouchTests;
using Set = std::function<void(PaintWidget &)>;
Q_DECLARE_METATYPE(Set)

namespace {

void addBuilds()
{
    QTest::addColumn<UiBuild>("build");
    for (UiBuild b : allBuilds())
        QTest::newRow(qPrintable(buildName(b))) << b;
}

// A mouse event at a panel point, as the panel sends it.
void sendAt(QWidget *w, QEvent::Type type, const QPoint &panel, Qt::MouseButton button)
{
    QMouseEvent e(type, panel, w->mapToGlobal(panel), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void tapWith(ScreenFixture &fx, const QPoint &canvas, Qt::MouseButton button)
{
    const QPoint panel = panelPoint(canvas, fx.setup().build);
    sendAt(&fx.screen(), QEvent::MouseButtonPress, panel, button);
    sendAt(&fx.screen(), QEvent::MouseButtonRelease, panel, button);
}

} // namespace

// The default build turns its canvas: panel (1000, 10) is canvas (590, 1000).
void Tests::panelPointsMapOntoTheCanvas()
{
    for (UiBuild build : allBuilds()) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        sendAt(&s, QEvent::MouseButtonPress, QPoint(1000, 10), Qt::LeftButton);
        QCOMPARE(frame.mouseCursorPos(), build == UiBuild::Portrait ? QPoint(1000, 10) : QPoint(590, 1000));
        sendAt(&s, QEvent::MouseButtonRelease, QPoint(3, 597), Qt::LeftButton);
        QCOMPARE(frame.mouseCursorPos(), build == UiBuild::Portrait ? QPoint(3, 597) : QPoint(3, 3));
        // Half a pixel rounds away from zero.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(10.5, 20.5), QPointF(10.5, 20.5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s, &e);
        QCOMPARE(frame.mouseCursorPos(), build == UiBuild::Portrait ? QPoint(11, 21) : QPoint(600 - 21, 11));
    }
}

// Both edges of a hot spot belong to it; one pixel further does not.
void Tests::hotSpotEdgesHit()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    started(s);
    const QRect r(ComponentInspector::hotPos(frame.buttonTab3()), ComponentInspector::hotSize(frame.buttonTab3()));
    // Neighbours share their edge column: the earlier button has it.
    const struct
    {
        QPoint at;
        int tab;
    } table[] = {{QPoint(r.x() + 1, r.y()), 2},
                 {QPoint(r.x() + r.width(), r.y() + r.height()), 2},
                 {QPoint(r.x(), r.y() + 10), 1},
                 {QPoint(r.x() + r.width() + 1, r.y() + 10), 3}};
    for (const auto &row : table) {
        frame.currentTab() = 0;
        fx.tap(row.at);
        QCOMPARE(frame.currentTab(), row.tab);
    }
    frame.currentTab() = 0;
    fx.press(QPoint(r.x() - 1, r.y() + 5));
    QVERIFY(!frame.buttonTab3().isPressed());
    // The gear's touch area reaches 15 pixels above and left of it.
    const QPoint gear = frame.buttonSetting().getPos() - QPoint(15, 15);
    fx.tap(gear);
    QVERIFY(frame.showSettingPanel());
}

void Tests::tabSwitches()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    started(s);
    fx.tapComponent(frame.buttonTab3());
    QCOMPARE(frame.currentTab(), 2);
    QCOMPARE(QList<bool>({frame.buttonTab1().isChecked(), frame.buttonTab2().isChecked(), frame.buttonTab3().isChecked(),
                          frame.buttonTab4().isChecked()}),
             QList<bool>({false, false, true, false}));
    // The tab already shown: nothing changes.
    fx.tapComponent(frame.buttonTab3());
    QCOMPARE(frame.currentTab(), 2);
    QVERIFY(frame.buttonTab3().isChecked());
    fx.tapComponent(frame.buttonTab4());
    QCOMPARE(frame.currentTab(), 3);
    // setCurrentTab checks one button and changes no tab.
    frame.setCurrentTab(1);
    QCOMPARE(frame.currentTab(), 3);
    QVERIFY(frame.buttonTab2().isChecked() && !frame.buttonTab4().isChecked());
}

// A finger that slides off a button: the mark goes, the screen repaints,
// nothing else happens.
void Tests::slideOffRepaintsWithoutAction()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    started(s);
    fx.press(frame.buttonTab2().getRect().center());
    QVERIFY(frame.buttonTab2().isPressed());
    const int paints = fx.countRepaints([&] { fx.release(QPoint(frame.paintWidth() / 2, frame.paintHeight() / 2)); });
    QVERIFY(paints >= 1);
    QCOMPARE(frame.currentTab(), 0);
    QVERIFY(!frame.buttonTab2().isPressed());
    // The same for the gear.
    fx.press(frame.buttonSetting().getRect().center());
    fx.release(QPoint(5, frame.paintHeight() / 2));
    QVERIFY(!frame.showSettingPanel());
}

// A touch on an empty spot with nothing to close ends without a repaint.
void Tests::quietWithNothingMarked()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    started(s);
    const QPoint empty(frame.paintWidth() / 2, frame.paintHeight() / 2);
    QCOMPARE(fx.countRepaints([&] { fx.tap(empty); }), 0);
}

// Another button: it reaches only the splash and the guard. A release with
// it clears no marks.
void Tests::rightButton()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    started(s);
    tapWith(fx, frame.buttonTab2().getRect().center(), Qt::RightButton);
    QCOMPARE(frame.currentTab(), 0);
    QVERIFY(!frame.buttonTab2().isPressed());
    frame.buttonTab4().setPressed(true);
    sendAt(&s, QEvent::MouseButtonRelease, panelPoint(QPoint(5, 300), build), Qt::RightButton);
    QVERIFY(frame.buttonTab4().isPressed());

    // During start-up the right button still enters safe mode.
    ScreenFixture fx2(build, QStringLiteral("en"));
    PaintWidget &s2 = fx2.screen();
    FrameInspector frameS2(s2);
    frameS2.buttonEnterSafeMode().setVisible(true);
    QSignalSpy close(&s2, &PaintWidget::triggerSerialClose);
    const QPoint at = ScreenFixture::centreOf(frameS2.buttonEnterSafeMode());
    sendAt(&s2, QEvent::MouseButtonPress, panelPoint(at, build), Qt::RightButton);
    QVERIFY(frameS2.buttonEnterSafeMode().isPressed());
    sendAt(&s2, QEvent::MouseButtonRelease, panelPoint(at, build), Qt::RightButton);
    QVERIFY(frameS2.isSafeMode());
    QCOMPARE(close.count(), 1);
}

void Tests::tabBarGuard_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<Set>("open");
    const struct
    {
        const char *name;
        Set open;
    } popups[] = {
        {"file pop-up", [](PaintWidget &s) { PrintInspector(s).showPopupPanel() = true; }},
        {"delete one file", [](PaintWidget &s) { PrintInspector(s).showModelDeleteConfirmPanel() = true; }},
        {"delete a network", [](PaintWidget &s) { NetworkInspector(s).showWifiDeleteConfirmPanel() = true; }},
        {"firmware confirm", [](PaintWidget &s) { PrintInspector(s).showFirmwareConfirmPanel() = true; }},
        {"firmware update", [](PaintWidget &s) { PrintInspector(s).showFirmwareUpdatePanel() = true; }},
        {"load panel", [](PaintWidget &s) { UtilitiesInspector(s).showExtrudeRetractPanel() = true; }},
        {"load step", [](PaintWidget &s) { UtilitiesInspector(s).showExtrudeRetractStep() = true; }},
        {"pre-load step", [](PaintWidget &s) { UtilitiesInspector(s).showPreExtrudeStep() = true; }},
        {"temp task pop-up", [](PaintWidget &s) { PrintInspector(s).showTempTaskPopupPanel() = true; }},
        {"delete files", [](PaintWidget &s) { PrintInspector(s).buttonFileListDeleteConfirm().setVisible(true); }},
        {"add folder", [](PaintWidget &s) { PrintInspector(s).showAddFolderNamePanel() = true; }},
        {"rename", [](PaintWidget &s) { PrintInspector(s).showRenamePanel() = true; }},
        {"copy result", [](PaintWidget &s) { PrintInspector(s).showFileCopyMoveResult() = true; }},
        {"upload pop-up", [](PaintWidget &s) { PrintInspector(s).showUploadTaskPopupPanel() = true; }},
        {"summary pop-up", [](PaintWidget &s) { PrintInspector(s).showSummaryTaskPopupPanel() = true; }},
        {"tag editor", [](PaintWidget &s) { PrintInspector(s).showSummaryTaskEditTagPopupPanel() = true; }},
        {"filter editor", [](PaintWidget &s) { PrintInspector(s).showSummaryTaskFilterPanel() = true; }},
    };
    static_assert(sizeof(popups) / sizeof(popups[0]) == 17, "the guard has 17 popups");
    for (UiBuild b : allBuilds())
        for (const auto &p : popups)
            QTest::newRow(qPrintable(buildName(b) + QLatin1Char(' ') + QLatin1String(p.name))) << b << p.open;
}

// While a popup of the guard is open, neither a tab button nor the gear
// takes a tap; without it both do.
void Tests::tabBarGuard()
{
    QFETCH(UiBuild, build);
    QFETCH(Set, open);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    PrintInspector print(s);
    started(s);
    frame.currentTab() = 3;
    print.currentFolderView() = 1;
    open(s);
    QVERIFY(frame.isTabBarBlocked());
    fx.tapComponent(frame.buttonTab2());
    QCOMPARE(frame.currentTab(), 3);
    fx.tapComponent(frame.buttonSetting());
    QVERIFY(!frame.showSettingPanel());
    QVERIFY(!frame.buttonTab2().isPressed() && !frame.buttonSetting().isPressed());
}

void Tests::settingsButtonByRow_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("wifiOn");
    QTest::addColumn<bool>("wifiReady");
    QTest::addColumn<bool>("scans");
    QTest::addColumn<bool>("measures");
    for (UiBuild b : allBuilds()) {
        const QString n = buildName(b);
        QTest::newRow(qPrintable(n + " wlan")) << b << 2 << true << true << true << false;
        QTest::newRow(qPrintable(n + " wlan off")) << b << 2 << false << true << false << false;
        QTest::newRow(qPrintable(n + " wlan starting")) << b << 2 << true << false << false << false;
        QTest::newRow(qPrintable(n + " machine")) << b << 0 << true << true << false << true;
        QTest::newRow(qPrintable(n + " other")) << b << 3 << true << true << false << false;
        QTest::newRow(qPrintable(n + " none")) << b << -1 << true << true << false << false;
    }
}

// The gear opens the settings; reopening them on the WLAN row scans (the
// animation timer runs), on the Machine row measures the storage.
void Tests::settingsButtonByRow()
{
    QFETCH(UiBuild, build);
    QFETCH(int, row);
    QFETCH(bool, wifiOn);
    QFETCH(bool, wifiReady);
    QFETCH(bool, scans);
    QFETCH(bool, measures);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SettingsInspector settings(s);
    NetworkInspector network(s);
    started(s);
    if (settings.listSettings().getItemCount() < 4)
        settings.listSettings().initWithSize(4);
    settings.listSettingMachineIndex() = 0;
    settings.listSettingEthernetIndex() = 1;
    settings.listSettingWifiIndex() = 2;
    settings.listSettingOtherIndex() = 3;
    settings.listSettings().clearSelection();
    if (row >= 0)
        settings.listSettings().setSelected(row);
    network.wifiPowerOn() = wifiOn;
    frame.isWifiInitialized() = wifiReady;
    QSignalSpy wifi(&s, &PaintWidget::triggerWifiTask);
    QSignalSpy storage(&s, &PaintWidget::triggerCalcStorageTask);
    fx.tapComponent(frame.buttonSetting());
    QVERIFY(frame.showSettingPanel());
    QCOMPARE(wifi.count(), scans ? 1 : 0);
    if (scans) {
        QCOMPARE(wifi.first().at(0).value<NetworkTaskType>(), WIFI_SCAN);
        QVERIFY(!wifi.first().at(1).value<WifiInfo>().isValid());
    }
    QCOMPARE(network.isWifiLoading(), scans);
    QCOMPARE(frame.updateTimeTimer().isActive(), scans);
    QCOMPARE(storage.count(), measures ? 1 : 0);
}

// A tap on the stalled splash's safe-mode button: only the Print tab works,
// nothing can be printed, and the printer link lets go of the port.
void Tests::safeModeFromTheSplash()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    PrintInspector print(s);
    SystemInspector system(s);
    CameraInspector camera(s);
    frame.buttonEnterSafeMode().setVisible(true);
    system.serialRetryPanel().setVisible(false);
    camera.showSummaryTaskTimelapse() = true;
    camera.videoState() = VIDEO_PLAY;
    QSignalSpy close(&s, &PaintWidget::triggerSerialClose);
    fx.tapComponent(frame.buttonEnterSafeMode());
    QVERIFY(frame.isSafeMode());
    QVERIFY(!frame.isPreLoading());
    QCOMPARE(close.count(), 1);
    QCOMPARE(frame.currentTab(), 3);
    QCOMPARE(print.currentFolderView(), 0);
    QVERIFY(!frame.buttonTab1().isEnabled() && !frame.buttonTab2().isEnabled() && !frame.buttonTab3().isEnabled());
    QVERIFY(frame.buttonTab4().isEnabled() && frame.buttonTab4().isChecked());
    for (const ImageButton *b : {&print.buttonPrint(), &print.buttonUploadTaskPrint(), &print.buttonTempTaskPrint(), &print.buttonTempTaskRestart()})
        QVERIFY(!b->isEnabled());
    QVERIFY(!frame.buttonEnterSafeMode().isVisible() && !system.messageBox().isVisible() && !frame.showBoardErrorPanel());
    QVERIFY(!camera.showSummaryTaskTimelapse());
    QCOMPARE(camera.videoState(), VIDEO_NONE);
    QVERIFY(!camera.videoParser().isFileOpen());
    // The disabled tabs take no tap; the page shows the Print tab's frame.
    fx.tapComponent(frame.buttonTab1());
    QCOMPARE(frame.currentTab(), 3);
    QVERIFY(!frame.buttonTab1().isPressed());
    QCOMPARE(frame.visibleTabPage(), TabPage::PrintStorage);
}

// The safe-mode button takes no tap while hidden or under the message box;
// the retry panel and the board error draw it above them and take it.
void Tests::safeModeButtonCovered()
{
    QFETCH(UiBuild, build);
    for (int cover = 0; cover < 4; ++cover) {
        ScreenFixture fx(build, QStringLiteral("en"));
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        SystemInspector system(s);
        frame.buttonEnterSafeMode().setVisible(cover != 0);
        if (cover == 1) {
            system.messageBox().setVisible(true);
            system.serialRetryPanel().setVisible(true);
        }
        if (cover == 2)
            system.serialRetryPanel().setVisible(true);
        if (cover == 3)
            frame.showBoardErrorPanel() = true;
        fx.tapComponent(frame.buttonEnterSafeMode());
        QCOMPARE(frame.isSafeMode(), cover >= 2);
        QCOMPARE(frame.isPreLoading(), cover < 2);
    }
}

// With the power-down notice up, painted alone, nothing takes a touch: not
// the tab bar, not the splash's safe-mode button, no panel beneath.
void Tests::powerDownTakesNoTouch()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    system.showPowerDownPanel() = true;
    frame.buttonEnterSafeMode().setVisible(true);
    QSignalSpy close(&s, &PaintWidget::triggerSerialClose);
    fx.tapComponent(frame.buttonEnterSafeMode());
    QVERIFY(!frame.isSafeMode());
    QCOMPARE(close.count(), 0);
    QVERIFY(!frame.buttonEnterSafeMode().isPressed());
    started(s);
    fx.tapComponent(frame.buttonTab2());
    fx.tapComponent(frame.buttonSetting());
    QCOMPARE(frame.currentTab(), 0);
    QVERIFY(!frame.showSettingPanel());
    QCOMPARE(fx.countRepaints([&] { fx.tap(frame.buttonTab3().getRect().center()); }), 0);
}

void Tests::pressOnEmptyTabPageClosesOperationPopup()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    started(s);
    home.showPrintOperation() = true;
    const int paints = fx.countRepaints([&] { fx.press(QPoint(frame.paintWidth() / 2, frame.paintHeight() / 2)); });
    QVERIFY(!home.showPrintOperation());
    QVERIFY(paints >= 1);
    // The gear also closes it.
    home.showPrintOperation() = true;
    fx.press(frame.buttonSetting().getRect().center());
    QVERIFY(!home.showPrintOperation());
}

void Tests::networkDetailsTakePressesQuietly()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    NetworkInspector network(s);
    started(s);
    network.showWifiInfoPanel() = true;
    fx.press(frame.buttonTab2().getRect().center());
    QVERIFY(!frame.buttonTab2().isPressed());
}

// In factory mode a finger moving across the touch-test grid lights the
// first cell it is on, one cell per move.
void Tests::touchTestGridFollowsTheFinger()
{
    ScreenSetup setup;
    setup.factoryMode = true;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    started(s);
    system.buttonTouchTestList().clear();
    for (int i = 0; i < 3; ++i) {
        CheckBox cell;
        cell.setData(100 + 80 * i, 100, 70, 70);
        cell.setHotSpot(100 + 80 * i, 100, 70, 70);
        system.buttonTouchTestList().append(cell);
    }
    system.showScreenTouchTestPanel() = true;
    auto lit = [&] {
        QList<bool> out;
        for (const CheckBox &c : system.buttonTouchTestList())
            out << c.isHover();
        return out;
    };
    move(&s, QPoint(100 + 70, 100 + 70)); // the first cell's far corner
    QCOMPARE(lit(), QList<bool>({true, false, false}));
    move(&s, QPoint(265, 130));
    QCOMPARE(lit(), QList<bool>({true, false, true}));
    move(&s, QPoint(175, 130)); // between the cells
    QCOMPARE(lit(), QList<bool>({true, false, true}));
    QCOMPARE(frame.mouseCursorPos(), QPoint(175, 130));
    isFactoryMode = false;
    move(&s, QPoint(205, 130));
    QCOMPARE(lit(), QList<bool>({true, false, true}));
}

// Without the printer link the bar fills in 100 ticks and the safe-mode
// button shows; later ticks change nothing and do not repaint.
void Tests::splashStallsWithoutLink()
{
    QFETCH(UiBuild, build);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    holdSplash(s);
    for (int i = 0; i < 99; ++i)
        fx.fireTimer(ScreenTimer::Loading);
    QCOMPARE(frame.loadingValue(), 99);
    QVERIFY(!frame.buttonEnterSafeMode().isVisible());
    QCOMPARE(fx.countRepaints([&] { fx.fireTimer(ScreenTimer::Loading); }), 1);
    QCOMPARE(frame.loadingValue(), 100);
    QVERIFY(frame.buttonEnterSafeMode().isVisible());
    QVERIFY(frame.isPreLoading());
    QVERIFY(frame.loadingTimer().isActive());
    QCOMPARE(fx.countRepaints([&] {
        for (int i = 0; i < 5; ++i)
            fx.fireTimer(ScreenTimer::Loading);
    }), 0);
    QCOMPARE(frame.loadingValue(), 100);
    QVERIFY(!frame.isInitialized());
    // The splash shows the button now.
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    QVERIFY(rec.textStrings().join(QLatin1Char('\n')).contains(frame.buttonEnterSafeMode().getText()));
}

void Tests::splashEndsWithLinkAndNetwork_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<bool>("unknownTimer");
    for (UiBuild b : allBuilds()) {
        const QString n = buildName(b);
        QTest::newRow(qPrintable(n + " wifi")) << b << true << false << false;
        QTest::newRow(qPrintable(n + " ethernet")) << b << false << true << false;
        QTest::newRow(qPrintable(n + " other timer")) << b << true << false << true;
    }
}

// The link and a network module ready end the splash at the first tick, of
// any timer, whether or not the bar has filled; the link alone lets the bar
// run to 100 and then ends it.
void Tests::splashEndsWithLinkAndNetwork()
{
    QFETCH(UiBuild, build);
    QFETCH(bool, wifi);
    QFETCH(bool, ethernet);
    QFETCH(bool, unknownTimer);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    holdSplash(s);
    linkUp(s);
    // The network modules report as they start (Ethernet's result marks
    // both ready).
    if (wifi)
        s.onWifiTaskInitResult(false, {}, WifiInfo());
    if (ethernet)
        s.onEthernetTaskInitResult(false, QString(), QString(), QString(), QString());
    if (unknownTimer)
        fx.fireUnknownTimer();
    else
        fx.fireTimer(ScreenTimer::Loading);
    QVERIFY(!frame.isPreLoading());
    QVERIFY(!frame.loadingTimer().isActive());
    QCOMPARE(frame.loadingValue(), 0);
    QVERIFY(frame.isInitialized());
    QCOMPARE(frame.visiblePage(), ScreenPage::Tab);

    // The link alone: the bar runs to 100, then the splash ends.
    ScreenFixture fx2(build, QStringLiteral("en"));
    PaintWidget &s2 = fx2.screen();
    FrameInspector frameS2(s2);
    holdSplash(s2);
    linkUp(s2);
    for (int i = 0; i < 99; ++i)
        fx2.fireTimer(ScreenTimer::Loading);
    QVERIFY(frameS2.isPreLoading());
    fx2.fireTimer(ScreenTimer::Loading);
    QVERIFY(!frameS2.isPreLoading() && frameS2.isInitialized() && !frameS2.loadingTimer().isActive());
    QCOMPARE(frameS2.loadingValue(), 0);
    QVERIFY(!frameS2.buttonEnterSafeMode().isVisible());
}

// The shared rules on single components.
void Tests::releaseRules()
{
    using namespace screentouch;
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    TuneInspector tune(s);
    SettingsInspector settings(s);
    NetworkInspector network(s);
    ImageButton b(10, 10, 100, 50);
    QCOMPARE(releaseTap(b, QPoint(20, 20)), Tap::NotPressed);
    QVERIFY(pressButton(b, QPoint(110, 60)));
    QCOMPARE(releaseTap(b, QPoint(111, 60)), Tap::Ended);
    QVERIFY(!b.isPressed());
    pressButton(b, QPoint(20, 20));
    b.setEnabled(false);
    QCOMPARE(releaseTap(b, QPoint(20, 20), true), Tap::Ended);
    pressButton(b, QPoint(20, 20));
    QCOMPARE(releaseTap(b, QPoint(20, 20)), Tap::Act);

    // A key pressed on one key and released over another types nothing.
    NumberKeyboard &pad = tune.paramValueBoard();
    pad.setData(0, 100, 400, 300);
    pad.init(&frame.numberKeyboardFont());
    int first = 0, other = 0;
    QVERIFY(pad.hitTest(QPoint(40, 140), first) && first > 0);
    QPoint elsewhere;
    for (int x = 40; x < 400 && !other; x += 20) {
        int k = 0;
        if (pad.hitTest(QPoint(x, 140), k) && k > 0 && k != first) {
            other = k;
            elsewhere = QPoint(x, 140);
        }
    }
    QVERIFY(other > 0);
    QCOMPARE(releaseKey(pad, QPoint(40, 140)), -1);
    QVERIFY(pressKey(pad, QPoint(40, 140)));
    QCOMPARE(releaseKey(pad, elsewhere), 0);
    QCOMPARE(pad.isPressed(), -1);
    QVERIFY(pressKey(pad, QPoint(40, 140)));
    QCOMPARE(releaseKey(pad, QPoint(40, 140)), first);

    // A visible confirm panel takes every release; only its marked button acts.
    InfoConfirmPanel &confirm = network.wifiDeleteConfirm();
    confirm.setData(100, 100, 400, 200, frame.paintWidth(), frame.paintHeight());
    confirm.init(&frame.tab1_numberFont());
    confirm.setVisible(true);
    const QPoint ok = confirm.okButtonPos() + QPoint(10, 10);
    const QPoint cancel = confirm.cancelButtonPos() + QPoint(10, 10);
    QVERIFY(pressConfirm(confirm, QPoint(0, 0)));
    QCOMPARE(confirm.isPressed(), InfoConfirmPanel::BUTTON_NONE);
    pressConfirm(confirm, ok);
    QCOMPARE(releaseConfirm(confirm, cancel), InfoConfirmPanel::BUTTON_NONE);
    pressConfirm(confirm, ok);
    QCOMPARE(releaseConfirm(confirm, ok), InfoConfirmPanel::BUTTON_OK);
    QCOMPARE(confirm.isPressed(), InfoConfirmPanel::BUTTON_NONE);

    // The message box hides on a release over its close button.
    MessageBoxPanel &box = settings.listInfoBox();
    box.setData(100, 100, 400, 200, frame.paintWidth(), frame.paintHeight());
    box.init(&frame.tab1_numberFont(), 200);
    box.setVisible(true);
    const QPoint close = box.closeButtonPos() + QPoint(10, 10);
    QCOMPARE(releaseMessageBox(box, close), Message::NotMarked);
    QVERIFY(pressMessageBox(box, close));
    QCOMPARE(releaseMessageBox(box, QPoint(0, 0)), Message::Stayed);
    QVERIFY(box.isVisible());
    pressMessageBox(box, close);
    QCOMPARE(releaseMessageBox(box, close), Message::Closed);
    QVERIFY(!box.isVisible());

    // An edit field takes the focus, a check box flips, only when the press
    // marked them and the release is on them.
    TextEdit &edit = tune.paramValueEdit();
    edit.setFocused(false);
    QCOMPARE(releaseEdit(edit, QPoint(0, 0)), Field::NotHit);
    CheckBox &check = network.checkWifi();
    check.setData(300, 300, 60, 30);
    const bool was = check.isChecked();
    QCOMPARE(releaseCheck(check, QPoint(310, 310)), Field::NotHit);
    QVERIFY(pressCheck(check, QPoint(360, 330)));
    QCOMPARE(releaseCheck(check, QPoint(400, 400)), Field::Missed);
    QCOMPARE(check.isChecked(), was);
    pressCheck(check, QPoint(310, 310));
    QCOMPARE(releaseCheck(check, QPoint(310, 310)), Field::Taken);
    QCOMPARE(check.isChecked(), !was);
}

class TestScreenTouch : public QObject
{
    Q_OBJECT
private slots:
    void panelPointsMapOntoTheCanvas() { Tests::panelPointsMapOntoTheCanvas(); }
    void hotSpotEdgesHit_data() { addBuilds(); }
    void hotSpotEdgesHit() { Tests::hotSpotEdgesHit(); }
    void tabSwitches_data() { addBuilds(); }
    void tabSwitches() { Tests::tabSwitches(); }
    void slideOffRepaintsWithoutAction_data() { addBuilds(); }
    void slideOffRepaintsWithoutAction() { Tests::slideOffRepaintsWithoutAction(); }
    void quietWithNothingMarked_data() { addBuilds(); }
    void quietWithNothingMarked() { Tests::quietWithNothingMarked(); }
    void rightButton_data() { addBuilds(); }
    void rightButton() { Tests::rightButton(); }
    void tabBarGuard_data() { Tests::tabBarGuard_data(); }
    void tabBarGuard() { Tests::tabBarGuard(); }
    void settingsButtonByRow_data() { Tests::settingsButtonByRow_data(); }
    void settingsButtonByRow() { Tests::settingsButtonByRow(); }
    void safeModeFromTheSplash_data() { addBuilds(); }
    void safeModeFromTheSplash() { Tests::safeModeFromTheSplash(); }
    void safeModeButtonCovered_data() { addBuilds(); }
    void safeModeButtonCovered() { Tests::safeModeButtonCovered(); }
    void powerDownTakesNoTouch_data() { addBuilds(); }
    void powerDownTakesNoTouch() { Tests::powerDownTakesNoTouch(); }
    void pressOnEmptyTabPageClosesOperationPopup_data() { addBuilds(); }
    void pressOnEmptyTabPageClosesOperationPopup() { Tests::pressOnEmptyTabPageClosesOperationPopup(); }
    void networkDetailsTakePressesQuietly() { Tests::networkDetailsTakePressesQuietly(); }
    void touchTestGridFollowsTheFinger() { Tests::touchTestGridFollowsTheFinger(); }
    void splashStallsWithoutLink_data() { addBuilds(); }
    void splashStallsWithoutLink() { Tests::splashStallsWithoutLink(); }
    void splashEndsWithLinkAndNetwork_data() { Tests::splashEndsWithLinkAndNetwork_data(); }
    void splashEndsWithLinkAndNetwork() { Tests::splashEndsWithLinkAndNetwork(); }
    void releaseRules() { Tests::releaseRules(); }
};

KWQ_SCREEN_TEST_MAIN(TestScreenTouch)
#include "tst_screentouch.moc"
