// The system pages of the screen: the lock and its idle watch on the fake
// clock, the start-up duties driven by timer events, the board error with
// its restart and the serial-log viewer it opens, the export to an SD card
// and a USB stick under the device root (bytes, navigation, links, write
// failures), what the pages and overlays paint, calibration, notifications
// and the factory touch test.

#include "componentinspector.h"
#include "paintwidget-touch.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "cloudinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"
#include "testroot.h"

#include "kwqplatform.h"
#include "utility/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <functional>
#include <thread>

#include <unistd.h>

using namespace kwqscreen;

// Drives a complete PaintWidget through its system pages with taps, timer events and directly
// called slots, then checks its state, the signals it sends and what it paints. A test builds a
// ScreenFixture, wraps its screen in inspectors whose accessors return references to the widget's
// own state, brings the splash to an end and then acts. Time-dependent cases put a FakeClock in
// place first, and painted output is read back from a RecordingDevice. The functions here are
// static, and the QObject class at the end forwards to them so that Qt Test can find them by name.
struct SystemTests
{
    // The splash over, the lock as asked, the idle watch not yet armed.
    static void started(PaintWidget &s, bool lock)
    {
        // The lock is set only after the splash has ended. A splash that ends with the lock on
        // raises the lock screen and arms the idle watch, as lockedAtSplashEnd checks, and the
        // callers need neither.
        SystemInspector system(s);
        splashOver(s);
        system.isEnableLockScreen() = lock;
    }

    static void idleWatch_data();
    static void idleWatch();
    static void lockedAtSplashEnd_data();
    static void lockedAtSplashEnd();
    static void unlockEntry();
    static void startupDuties();
    static void bindBroadcast();
    static void boardErrorRestart();
    static void boardErrorOpensLastLogPage_data();
    static void boardErrorOpensLastLogPage();
    static void busyOrMissingLogOpensEmpty();
    static void boardErrorBoxAndButton_data();
    static void boardErrorBoxAndButton();
    static void messageBoxOverRetryPanel();
    static void exportToSdAndStick();
    static void exportRefusals();
    static void pagesPaint();
    static void recoveryTexts_data();
    static void recoveryTexts();
    static void logPaging();
    static void frenchWaitBox_data();
    static void frenchWaitBox();
    static void lockLayouts_data();
    static void lockLayouts();
    static void calibration();
    static void notifications();
    static void touchTestEndsWhenAllTouched();
};
using Tests = SystemTests;

namespace {

// Start time for the fake clock. exportName() has the same moment written into its file name, so
// changing one means changing the other.
const QDateTime START(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

// Builds the runs of equal gaps for the idle rows: repeat(3, 2000) gives 2000, 2000, 2000, and n =
// 0 gives an empty list.
QList<int> repeat(int n, int value)
{
    QList<int> list;
    for (int i = 0; i < n; ++i)
        list.append(value);
    return list;
}

QList<SerialLog::SerialLogItem> logItems(int n)
{
    QList<SerialLog::SerialLogItem> items;
    for (int i = 0; i < n; ++i)
        items.append({QStringLiteral("t%1").arg(i), QStringLiteral("line %1").arg(i)});
    return items;
}

// Looks a text up in the widget's own translation context. With no translation loaded Qt returns
// the source text, so the same comparison works in English and in the other languages.
QString tr(const char *text, const char *disambiguation = nullptr)
{
    return QCoreApplication::translate("PaintWidget", text, disambiguation);
}

} // namespace

// ---- Lock ----

// One row: the gaps between idle checks (ms), a press before check `press`
// (-1: none), whether the lock is on, and whether the screen locked.
void Tests::idleWatch_data()
{
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("locked");
    // 149 gaps of 2 s make 298 s, one check short of the limit; one more gap gives exactly 300 s,
    // which already locks.
    const QList<int> to298 = repeat(149, 2000);
    const QList<int> to300 = repeat(150, 2000);
    QTest::newRow("298 s") << to298 << -1 << true << false;
    QTest::newRow("exactly 300 s") << to300 << -1 << true << true;
    // 150 s, a gap of 1 s, then 150 s again. Added up this would be 301 s and lock, so staying
    // unlocked proves that the 1000 ms gap started the count afresh.
    QTest::newRow("gap 1000 restarts") << (repeat(75, 2000) << 1000 << repeat(75, 2000)) << -1 << true
                                       << false;
    // 150 + 4 + 148 is 302 s, again past the limit if it were summed. A gap of 4000 ms is
    // therefore outside the range that counts as idle time.
    QTest::newRow("gap 4000 restarts") << (repeat(75, 2000) << 4000 << repeat(74, 2000)) << -1 << true
                                       << false;
    // One millisecond above the lower bound the gap is counted: 150 + 1.001 + 150 s passes 300 s
    // and the screen locks.
    QTest::newRow("gap 1001 counts") << (repeat(75, 2000) << 1001 << repeat(75, 2000)) << -1 << true
                                     << true;
    // 600 s of idling, twice the limit, so only the switched-off lock can keep the screen open.
    QTest::newRow("disabled") << repeat(300, 2000) << -1 << false << false;
    // The press comes before check 100, after 200 s. The 50 gaps left make only 100 s, so the
    // total of 300 s does not lock.
    QTest::newRow("a press resets") << to300 << 100 << true << false;
}

// Replays one row of gaps: the clock moves first and the idle check is then called directly, so no
// real time passes and the check sees precisely the gap given.
void Tests::idleWatch()
{
    QFETCH(QList<int>, gaps);
    QFETCH(int, press);
    QFETCH(bool, enabled);
    QFETCH(bool, locked);
    // Declared before the fixture, so fake time already holds while the screen is built and still
    // holds while it is destroyed.
    FakeClock clock(START);
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SystemInspector system(s);
    started(s, enabled);
    // started() leaves the watch unarmed. This call arms it and makes the current fake time the
    // start of the idle count.
    system.resetActiveState();
    for (int i = 0; i < gaps.size(); ++i) {
        // With press at -1 this never matches, so those rows run without a touch.
        if (i == press)
            fx.tap(QPoint(100, 40));
        clock.advance(gaps.at(i));
        s.onDetectActivetate();
    }
    QCOMPARE(system.showScreenSaverPanel(), locked);
    // The lock screen has to come up in its first layout, step 0, whichever way the row ends;
    // lockLayouts covers step 1.
    QCOMPARE(system.screenSaverStep(), 0);
}

// With the lock on, the splash's every end leaves the lock screen up and
// the idle watch armed; factory mode keeps its exemption.
void Tests::lockedAtSplashEnd_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("factory");
    QTest::addColumn<bool>("locked");
    // Three ways out of the splash, each once normally and once in factory mode. The name is both
    // the row's label and the value that the test branches on.
    for (const char *end : {"link and network", "bar full with link", "safe mode"}) {
        QTest::newRow(end) << QString::fromLatin1(end) << false << true;
        QTest::newRow(qPrintable(QStringLiteral("factory, ") + QLatin1String(end)))
            << QString::fromLatin1(end) << true << false;
    }
}

// Does not use started(), because the lock has to be on before the splash ends for the end itself
// to raise it.
void Tests::lockedAtSplashEnd()
{
    QFETCH(QString, end);
    QFETCH(bool, factory);
    QFETCH(bool, locked);
    ScreenSetup setup;
    setup.build = UiBuild::Portrait;
    setup.factoryMode = factory;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    system.isEnableLockScreen() = true;
    // The link is up and a network module has reported, here with a failure, so a single loading
    // tick is enough to end the splash.
    if (end == QLatin1String("link and network")) {
        linkUp(s);
        s.onEthernetTaskInitResult(false, QString(), QString(), QString(), QString());
        fx.fireTimer(ScreenTimer::Loading);
    } else if (end == QLatin1String("bar full with link")) {
        // The link is up but no network module reports, so the splash runs until the bar is full
        // after 100 ticks.
        linkUp(s);
        for (int i = 0; i < 100; ++i)
            fx.fireTimer(ScreenTimer::Loading);
    } else {
        // Without the link a full bar does not end the splash. It offers the safe mode button
        // instead, and pressing that is what ends it.
        for (int i = 0; i < 100; ++i)
            fx.fireTimer(ScreenTimer::Loading);
        QVERIFY(frame.buttonEnterSafeMode().isVisible());
        fx.tapComponent(frame.buttonEnterSafeMode());
        QVERIFY(frame.isSafeMode());
    }
    QVERIFY(!frame.isPreLoading());
    // The lock panel, the armed watch and the visible page are three separate pieces of state and
    // must agree: all set in a normal run, none of them set in factory mode.
    QCOMPARE(system.showScreenSaverPanel(), locked);
    QCOMPARE(system.isActiveDetectStart(), locked);
    QCOMPARE(frame.visiblePage() == ScreenPage::ScreenSaver, locked);
    // Safe mode later (from a board error) is no end of the splash.
    system.showScreenSaverPanel() = false;
    // The lock is still enabled here, so a setSafeModeState() that raised the lock by itself would
    // show up in the next check.
    frame.setSafeModeState();
    QVERIFY(!system.showScreenSaverPanel());
}

// The entry opens empty and masked; a wrong password keeps the text; the
// stored form unlocks; an entry left a minute closes and the lock stays.
void Tests::unlockEntry()
{
    // Needed for the last part, where the entry's timeout is reached by moving this clock.
    FakeClock clock(START);
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SystemInspector system(s);
    started(s, true);
    system.showScreenSaverPanel() = true;
    // Text planted before the entry opens, so that the empty field checked below shows the opening
    // clears it and not merely that it was never filled.
    system.editScreenLockPassword().setText(QStringLiteral("left over"));
    // A touch on the lock screen away from any particular control opens the password entry.
    fx.tap(QPoint(300, 300));
    QVERIFY(system.showScreenSaverPasswordPanel());
    QCOMPARE(system.editScreenLockPassword().getText(), QString());
    QCOMPARE(ComponentInspector::passwordText(system.editScreenLockPassword()), QString());
    QVERIFY(system.editScreenLockPassword().IsSecure());
    QVERIFY(system.screenLockPasswordBoard().isVisible());

    // Wrong: the notice, the text kept.
    const QString typed = QStringLiteral("a\\b\"c");
    globalCfg.screenLockPassword = typed; // the raw text is not the stored form
    system.editScreenLockPassword().setText(typed);
    fx.tapComponent(system.buttonChangeScreenLockPassOK());
    QVERIFY(system.showScreenSaverPasswordErrorPanel());
    QCOMPARE(system.screenLockPassErrorStr(), tr("Invalid Password!"));
    // The text stays after a refusal, which lets the user correct it; closing the notice does not
    // clear it either, since the second OK below succeeds without typing again.
    QCOMPARE(system.editScreenLockPassword().getText(), typed);
    fx.tapComponent(system.buttonScreenLockPassInputErrorClose());
    QVERIFY(!system.showScreenSaverPasswordErrorPanel());

    // Right: backslashes doubled, then quotes escaped.
    QCOMPARE(SystemInspector::lockPasswordStoredForm(typed), QStringLiteral("a\\\\b\\\"c"));
    globalCfg.screenLockPassword = QStringLiteral("a\\\\b\\\"c");
    fx.tapComponent(system.buttonChangeScreenLockPassOK());
    QVERIFY(!system.showScreenSaverPanel());
    QVERIFY(!system.showScreenSaverPasswordPanel());
    // A successful unlock empties the field too, so the password does not stay behind in the
    // widget.
    QCOMPARE(system.editScreenLockPassword().getText(), QString());

    // Left alone: closed after a minute without a touch, the lock stays.
    system.showScreenSaverPanel() = true;
    // The timeout is handled by the same periodic check as the idle watch, so the watch is armed
    // by hand along with the lock.
    system.isActiveDetectStart() = true;
    fx.tap(QPoint(300, 300));
    QVERIFY(system.showScreenSaverPasswordPanel());
    system.editScreenLockPassword().setText(QStringLiteral("abc"));
    // The text is made readable and the matching check box ticked, to prove below that the timeout
    // puts the field back to masked and does not just hide the panel.
    system.editScreenLockPassword().setSecure(false);
    system.checkScreenLockPasswordInputSecure().setChecked(true);
    // Steps of 2000 ms are gaps that the idle check counts, as the idleWatch rows show. The loop
    // stops one step short of the limit: for 60000 ms it runs 29 times and reaches 58 s.
    for (int t = 2000; t < SystemInspector::LOCK_ENTRY_IDLE_MS; t += 2000) {
        clock.advance(2000);
        s.onDetectActivetate();
    }
    QVERIFY(system.showScreenSaverPasswordPanel());
    // The step that reaches the limit. The entry closes here and not on the check before, which
    // fixes the boundary to one step.
    clock.advance(2000);
    s.onDetectActivetate();
    // The timeout resets the whole entry and not only its visibility: text, masking, check box and
    // on-screen keyboard are checked one by one, while the lock panel under it stays up.
    QVERIFY(!system.showScreenSaverPasswordPanel());
    QVERIFY(system.showScreenSaverPanel());
    QCOMPARE(system.editScreenLockPassword().getText(), QString());
    QCOMPARE(ComponentInspector::passwordText(system.editScreenLockPassword()), QString());
    QVERIFY(system.editScreenLockPassword().IsSecure());
    QVERIFY(!system.checkScreenLockPasswordInputSecure().isChecked());
    QVERIFY(!system.screenLockPasswordBoard().isVisible());
}

// ---- Start-up ----

void Tests::startupDuties()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    // Attached before the first timer event, so that a request sent too early would be counted.
    QSignalSpy storage(&s, &PaintWidget::triggerCalcStorageTask);
    // Four events must not ask for the storage calculation; the fifth does, once.
    for (int i = 0; i < 4; ++i)
        fx.fireUnknownTimer();
    QCOMPARE(storage.count(), 0);
    fx.fireUnknownTimer();
    QCOMPARE(storage.count(), 1);

    // The bar full without the link: the splash waits with safe mode.
    for (int i = 0; i < 100; ++i)
        fx.fireTimer(ScreenTimer::Loading);
    QVERIFY(frame.isPreLoading());
    QVERIFY(frame.buttonEnterSafeMode().isVisible());
    // Still one: the hundred loading ticks did not repeat the storage request.
    QCOMPARE(storage.count(), 1);
    // The link arrives, no network module ever reports: the splash ends.
    linkUp(s);
    fx.fireTimer(ScreenTimer::Loading);
    QVERIFY(!frame.isPreLoading());
    QVERIFY(frame.isInitialized());
    // Ending the splash also resets the bar to 0 and stops its timer, so later loading ticks
    // cannot end it a second time.
    QCOMPARE(frame.loadingValue(), 0);
    QVERIFY(!frame.loadingTimer().isActive());
    // A duty still waits for a network module: its timer keeps it running.
    QVERIFY(system.startupDutyTimer().isActive());
    // A failed result counts as a report as well: the duty waits for an answer, not for a working
    // connection.
    s.onWifiTaskInitResult(false, {}, WifiInfo());
    // The event is built with the duty timer's own id and sent synchronously, so the test need not
    // wait for the real timer. The id is valid only while the timer is active, as checked above.
    QTimerEvent tick(system.startupDutyTimer().timerId());
    QCoreApplication::sendEvent(&s, &tick);
    QVERIFY(!system.startupDutyTimer().isActive());
}

// Checks when the bind message becomes due, then what it contains when the slot is called.
void Tests::bindBroadcast()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    CloudInspector cloud(s);
    // Wi-Fi is marked as ready and stays so for both events, leaving the bound flag as the only
    // difference between them.
    frame.isWifiInitialized() = true;
    cloud.isCloudBinded() = false;
    fx.fireUnknownTimer();
    QVERIFY(!cloud.isMachineBindSignalSend()); // never when not bound
    cloud.isCloudBinded() = true;
    fx.fireUnknownTimer();
    QVERIFY(cloud.isMachineBindSignalSend());

    // Created after the timer events, so the count of one belongs to the direct slot call below
    // and not to anything sent before.
    QSignalSpy spy(&s, &PaintWidget::signalBroadcastMachineBindRequest);
    globalCfg.printerType = KELVO3D_Heron;
    s.onSendMachineBindedSignal();
    QCOMPARE(spy.count(), 1);
    // The signal's argument arrives as a QVariant and is unpacked to the command type, so its
    // fields can be checked singly.
    const auto command = spy.at(0).at(0).value<MachineBindCommand>();
    QVERIFY(command.valid);
    QVERIFY(!command.isServerConnected);
    QCOMPARE(command.typeID, qint32(38));
    QCOMPARE(command.descriptor, qint64(-1));
    QCOMPARE(command.bindType, qint32(BIND_COMMAND_SEND));
    // The broadcast must carry no account data: user name and password are both empty.
    QVERIFY(command.userName.isEmpty() && command.password.isEmpty());
    QCOMPARE(command.printType, getMachineTypeString(KELVO3D_Heron));
}

// ---- Board error ----

void Tests::boardErrorRestart()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    started(s, false);
    frame.showBoardErrorPanel() = true;
    system.labelBoardErrDetail().setText(QStringLiteral("Heating failed"));
    const QString reboot = QString::fromLatin1(TOOL_REBOOT);
    // Installed before the button is tapped, so that no real reboot tool can be started by the
    // test.
    kwqtest::installFakeTool(reboot);
    QSignalSpy close(&s, &PaintWidget::triggerSerialClose);
    fx.tapComponent(system.buttonBoardError());
    // Right after the tap nothing may have been called yet. The power-down page and the closing of
    // the serial link come first, the reboot after a delay.
    QCOMPARE(kwqtest::toolCalls(reboot).size(), 0);
    QVERIFY(!frame.showBoardErrorPanel());
    QVERIFY(system.showPowerDownPanel());
    QVERIFY(system.isSystemReboot());
    QCOMPARE(system.powerDownStr(), tr("Printer is about to restart"));
    QVERIFY(frame.waitTimer().isActive());
    // The serial link is asked to close at once, before the board goes down.
    QCOMPARE(close.count(), 1);
    QCOMPARE(frame.visiblePage(), ScreenPage::PowerDown);
    // The board reboots through the system's tool a second later, once
    // (not after the restart question's three seconds).
    QTRY_COMPARE_WITH_TIMEOUT(kwqtest::toolCalls(reboot).size(), 1, 2800);
    // A short extra wait gives a timer that was left running the chance to call the tool again,
    // which the next check would catch.
    QTest::qWait(200);
    QCOMPARE(kwqtest::toolCalls(reboot).size(), 1);
}

void Tests::boardErrorOpensLastLogPage_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<int>("page");
    // Four rows a page in the portrait build, eight in the default one.
    QTest::newRow("portrait") << UiBuild::Portrait << 2;
    QTest::newRow("default") << UiBuild::Default << 1;
}

// Taps the title of the board error and expects the log viewer to open on its last page, where the
// newest lines are.
void Tests::boardErrorOpensLastLogPage()
{
    QFETCH(UiBuild, build);
    QFETCH(int, page);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    started(s, false);
    // The screen is given a pointer to this local object, so it has to stay alive as long as the
    // viewer may be opened from it.
    SerialLog log;
    log.logList = logItems(9);
    log.logStartTimeStr = QStringLiteral("start");
    s.setSerialLogger(&log);
    frame.showBoardErrorPanel() = true;
    // Painted first, so that the label's position and size read next are those of the page as it
    // is shown.
    fx.paint();
    const QRect label(system.labelBoardError().getPos(), system.labelBoardError().getSize());
    fx.tap(label.center());
    QVERIFY(system.showSerialLogPanel());
    QCOMPARE(system.serialLogList().size(), 9);
    QCOMPARE(system.serialLogStartTimeStr(), QStringLiteral("start"));
    QCOMPARE(system.serialLogPageIndex(), page);
    RecordingDevice rec(fx.canvasSize());
    frame.showBoardErrorPanel() = false;
    fx.record(rec);
    QVERIFY(rec.findText(QStringLiteral("line 8")));
}

// The viewer must open in either case and show an empty page; in the second it must do so without
// waiting for the lock to come free.
void Tests::busyOrMissingLogOpensEmpty()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SystemInspector system(s);
    started(s, false);
    // No log at all.
    system.openSerialLogViewer();
    QVERIFY(system.showSerialLogPanel());
    QVERIFY(system.serialLogList().isEmpty());
    QCOMPARE(system.serialLogPageIndex(), 0);

    // A log its link holds 600 ms.
    SerialLog log;
    log.logList = logItems(3);
    log.logStartTimeStr = QStringLiteral("start");
    s.setSerialLogger(&log);
    std::atomic<bool> held{false};
    // The mutex is locked and unlocked on this thread, standing in for the link. The flag is set
    // only after the lock is taken, so the wait below cannot end too early.
    std::thread holder([&] {
        log.logMutex.lock();
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        log.logMutex.unlock();
    });
    while (!held)
        std::this_thread::yield();
    // The list holds three entries, so an empty viewer afterwards means that the attempt to lock
    // was given up before the 600 ms were over.
    system.openSerialLogViewer();
    // Joined before the checks. A failing QVERIFY returns from the function, and destroying a
    // thread that is still joinable would terminate the whole program.
    holder.join();
    QVERIFY(system.serialLogList().isEmpty());
    QVERIFY(system.serialLogStartTimeStr().isEmpty());
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    // An empty list shows no page counter, but the Close button is still painted, so the user can
    // leave the page.
    QVERIFY(!rec.findText(QStringLiteral("1 / 1")));
    QVERIFY(rec.findText(tr("Close")));
}

void Tests::boardErrorBoxAndButton_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("boxH");
    QTest::addColumn<int>("buttonDy");
    // Each build gets both rows. A detail text makes the box 70 pixels higher, 207 to 277, and
    // moves the button down by the same 70, 125 to 195, so its distance to the lower edge stays at
    // 82.
    for (UiBuild b : allBuilds()) {
        QTest::newRow(qPrintable(buildName(b) + QStringLiteral(", no detail"))) << b << QString() << 207 << 125;
        QTest::newRow(qPrintable(buildName(b) + QStringLiteral(", detail"))) << b << QStringLiteral("E1") << 277
                                                                               << 195;
    }
}

void Tests::boardErrorBoxAndButton()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, detail);
    QFETCH(int, boxH);
    QFETCH(int, buttonDy);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    started(s, false);
    frame.showBoardErrorPanel() = true;
    system.labelBoardErrDetail().setText(detail);
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    const QSize c = fx.canvasSize();
    // The box is centred vertically, so its top depends on its height: 70 pixels more raise the
    // top by 35.
    const int top = (c.height() - boxH) / 2;
    // The side margins differ by build: 32 pixels on each side in the portrait one, 9 in the
    // default one.
    const QRect box = build == UiBuild::Portrait ? QRect(32, top, c.width() - 64, boxH)
                                                 : QRect(9, top, c.width() - 18, boxH);
    bool found = false;
    // Searches the painted fills for one that matches in both place and colour, so another panel
    // of the same colour elsewhere does not pass.
    for (const FillItem &f : rec.fills())
        found = found || (f.rect.toRect() == box && f.color == QColor(87, 87, 87, 230));
    QVERIFY(found);
    // The button is 170 wide and centred. Its position is read after the recording and is measured
    // from the top of the box, not of the screen.
    QCOMPARE(system.buttonBoardError().getPos(), QPoint((c.width() - 170) / 2, top + buttonDy));
    QCOMPARE(rec.findText(detail) != nullptr, !detail.isEmpty());
    // The tap goes to the place just checked, which proves that the painted button is also the one
    // that reacts.
    fx.tap(system.buttonBoardError().getRect().center());
    QVERIFY(system.showPowerDownPanel());
}

// With both panels up, a press belongs to the message box alone. It must not reach the retry panel
// under it, where closing starts a reconnect.
void Tests::messageBoxOverRetryPanel()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    SystemInspector system(s);
    started(s, false);
    system.messageBox().setText(QStringLiteral("Hello"), QString());
    system.messageBox().setVisible(true);
    system.serialRetryPanel().setVisible(true);
    QSignalSpy retry(&s, &PaintWidget::triggerSerialReConnect);
    fx.paint();
    // closeButtonPos() is the button's corner; the offset of 10 by 10 puts the tap inside it.
    const QPoint close = system.messageBox().closeButtonPos() + QPoint(10, 10);
    fx.tap(close);
    QVERIFY(!system.messageBox().isVisible());
    QVERIFY(system.serialRetryPanel().isVisible());
    // No reconnect has been asked for yet, so the first tap was not passed on. Only the second
    // one, on the retry panel itself, sends the signal.
    QCOMPARE(retry.count(), 0);
    fx.tap(system.serialRetryPanel().closeButtonPos() + QPoint(10, 10));
    QVERIFY(!system.serialRetryPanel().isVisible());
    QVERIFY(frame.showSerialConnectPanel());
    QCOMPARE(retry.count(), 1);
}

// ---- Export ----

namespace {

// Builds the bytes that an export of the two-line log in exportToSdAndStick must have: a header
// line and then one line per entry, in UTF-8. The printer type is read from the global settings at
// the time of the call.
QByteArray expectedExport(const QString &firmware, const QString &serial)
{
    QByteArray bytes = QStringLiteral("start| kelvotouch| serial: Log for Kelvo Touch version=0.9.2.1026, "
                                      "Firmware version=%1, Printer type=%2 serialno=%3\n")
                           .arg(firmware, getMachineTypeString(globalCfg.printerType), serial)
                           .toUtf8();
    bytes += "t0| kelvotouch| serial: G28 ok\n";
    bytes += QStringLiteral("t1| kelvotouch| serial: Температура 200°\n").toUtf8();
    return bytes;
}

// The name holds the process id and the time, 2024-03-01 12:00:00 as 20240301120000. It fits only
// while the fake clock stands at START, so the export tests never advance it.
QString exportName()
{
    return QStringLiteral("kelvotouch-serial-%1-20240301120000.log").arg(QCoreApplication::applicationPid());
}

// The row of the export browser that lists `name`, or -1.
int rowOf(const FileManager &files, const QString &name)
{
    QList<QFileInfo> entries;
    files.getCurrentPageList(entries);
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).fileName() == name)
            return i;
    return -1;
}

} // namespace

// Walks the export dialog's steps: 0 is the choice of target, 1 the list of sticks, 2 the SD card
// chosen, 3 a stick chosen. OK saves only at steps 2 and 3, and Back goes from 2 to 0 and from 3
// to 1.
void Tests::exportToSdAndStick()
{
    FakeClock clock(START);
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    AdvancedInspector advanced(s);
    SystemInspector system(s);
    started(s, false);
    globalCfg.printerSerialNo = QStringLiteral("SN-7");
    advanced.firmwareVersionString() = QStringLiteral("2.0.9");
    // One plain entry and one with Cyrillic letters and a degree sign, so that a wrong text
    // encoding changes the exported bytes.
    SerialLog log;
    log.logStartTimeStr = QStringLiteral("start");
    log.logList = {{QStringLiteral("t0"), QStringLiteral("G28 ok")},
                   {QStringLiteral("t1"), QStringLiteral("Температура 200°")}};
    s.setSerialLogger(&log);
    system.openSerialLogViewer();
    // mkpath() works on the host, so the device path is first mapped under the test's device root.
    // The kwqtest file helpers take the path as it is on the device.
    QVERIFY(QDir().mkpath(devicePath(QString::fromLatin1(SD_CARD_ROOT))));
    QVERIFY(kwqtest::writeFile(QStringLiteral("/media/sda1/model.gcode"), "G28\n"));

    // SD card: Export, the SD row, OK (ignored at step 0 first).
    fx.tapComponent(system.buttonSerialLogExport());
    QVERIFY(system.showSerialLogExportPanel());
    QCOMPARE(system.serialLogExportStep(), 0);
    fx.paint();
    fx.tap(system.buttonSerialLogExportOK().getRect().center());
    QCOMPARE(system.serialLogExportStep(), 0);
    // At step 0 row 0 of this list is USB and row 1 the SD card. At step 1 the same buttons stand
    // for the sticks.
    fx.tapComponent(system.buttonExportEnterList()[1]);
    QCOMPARE(system.serialLogExportStep(), 2);
    // Back returns to the choice; in again.
    fx.tapComponent(system.buttonSerialLogExportBack());
    QCOMPARE(system.serialLogExportStep(), 0);
    fx.tapComponent(system.buttonExportEnterList()[1]);
    QCOMPARE(system.serialLogExportStep(), 2);
    // Earlier calls are dropped, so the single sync counted below belongs to this export.
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_SYNC));
    fx.tapComponent(system.buttonSerialLogExportOK());
    // After saving, the export dialog closes but the log viewer under it stays open with the
    // result message on top.
    QVERIFY(!system.showSerialLogExportPanel());
    QVERIFY(system.showSerialLogPanel());
    QCOMPARE(ComponentInspector::textStr(system.serialLogExportMessageBox()), tr("The log file was saved successfully!"));
    QCOMPARE(ComponentInspector::detailStr(system.serialLogExportMessageBox()), exportName());
    QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_SYNC)).size(), 1);
    const QByteArray expected = expectedExport(QStringLiteral("2.0.9"), QStringLiteral("SN-7"));
    QCOMPARE(kwqtest::readFile(QString::fromLatin1(SD_CARD_ROOT) + QLatin1Char('/') + exportName()), expected);
    // The message is closed first, since it lies over the viewer whose Export button is pressed
    // next.
    fx.tap(system.serialLogExportMessageBox().closeButtonPos() + QPoint(10, 10));
    QVERIFY(!system.serialLogExportMessageBox().isVisible());

    // A stick: the USB row lists the sticks; OK there does nothing.
    fx.tapComponent(system.buttonSerialLogExport());
    fx.tapComponent(system.buttonExportEnterList()[0]);
    QCOMPARE(system.serialLogExportStep(), 1);
    fx.paint();
    fx.tap(system.buttonSerialLogExportOK().getRect().center());
    QCOMPARE(system.serialLogExportStep(), 1);
    QVERIFY(!system.serialLogExportMessageBox().isVisible());
    // The row is looked up instead of assumed, because the device root is shared by the whole run
    // and may hold other sticks.
    const int row = rowOf(system.logExportFileManager(), QStringLiteral("sda1"));
    QVERIFY(row >= 0);
    fx.tapComponent(system.buttonExportEnterList()[row]);
    QCOMPARE(system.serialLogExportStep(), 3);
    fx.tapComponent(system.buttonSerialLogExportBack());
    QCOMPARE(system.serialLogExportStep(), 1);
    fx.tapComponent(system.buttonExportEnterList()[row]);
    QCOMPARE(system.serialLogExportStep(), 3);
    // The same second: the file is replaced, not appended to.
    kwqtest::writeFile(QStringLiteral("/media/sda1/") + exportName(), QByteArray(5000, 'x'));
    fx.tapComponent(system.buttonSerialLogExportOK());
    QCOMPARE(ComponentInspector::textStr(system.serialLogExportMessageBox()), tr("The log file was saved successfully!"));
    QCOMPARE(kwqtest::readFile(QStringLiteral("/media/sda1/") + exportName()), expected);
}

// A planted link, a stick that leads out of the media folder, a directory
// that cannot be written and a short write: each its message, nothing
// called saved and no sync.
void Tests::exportRefusals()
{
    FakeClock clock(START);
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SystemInspector system(s);
    started(s, false);
    system.openSerialLogViewer();
    const QString sd = devicePath(QString::fromLatin1(SD_CARD_ROOT));
    QVERIFY(QDir().mkpath(sd));
    // symlink() fails when the name already exists, and an earlier test may have left a real
    // export under it.
    QFile::remove(sd + QLatin1Char('/') + exportName()); // the device root is the whole run's
    // The link's target. Its content "keep" is read back after the export to show that nothing was
    // written through the link.
    const QString outside = kwqtest::path(QStringLiteral("/home/root/victim"));
    QVERIFY(kwqtest::writeHostFile(outside, "keep"));
    QVERIFY2(::symlink(QFile::encodeName(outside).constData(),
                       QFile::encodeName(sd + QLatin1Char('/') + exportName()).constData()) == 0,
             strerror(errno));
    // Two different messages: the first when the target cannot be opened for writing, the second
    // when a write comes up short after opening.
    const QString written = tr("This target directory could not be written!");
    const QString saved = tr("This log file could not be saved!");

    // Runs one export from a fresh dialog and returns the text of the message, or an empty string
    // if none came up. Choice 0 with a name goes through the stick list, choice 1 straight to the
    // SD card.
    auto exportTo = [&](int choice, const QString &stick) {
        // A message left from the export before would otherwise still be visible and be taken for
        // the result of this one.
        system.serialLogExportMessageBox().setVisible(false);
        system.showSerialLogExportPanel() = true;
        system.serialLogExportStep() = 0;
        fx.tapComponent(system.buttonExportEnterList()[choice]);
        if (!stick.isEmpty())
            fx.tapComponent(system.buttonExportEnterList()[rowOf(system.logExportFileManager(), stick)]);
        // Cleared for each export, so the sync calls read afterwards are those of the latest one
        // alone.
        kwqtest::clearToolCalls(QString::fromLatin1(TOOL_SYNC));
        fx.tapComponent(system.buttonSerialLogExportOK());
        return system.serialLogExportMessageBox().isVisible() ? ComponentInspector::textStr(system.serialLogExportMessageBox()) : QString();
    };
    QCOMPARE(exportTo(1, QString()), written);
    QCOMPARE(kwqtest::readHostFile(outside), QByteArray("keep"));
    // The link is removed here, so the later SD exports meet their own conditions and not this
    // refusal again.
    QVERIFY(QFile::remove(sd + QLatin1Char('/') + exportName()));

    // A "stick" that is a link out of the media folder.
    const QString elsewhere = kwqtest::path(QStringLiteral("/home/root/elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(kwqtest::writeHostFile(elsewhere + QStringLiteral("/model.gcode"), "G28\n"));
    QVERIFY(QFile::link(elsewhere, devicePath(QStringLiteral("/media/sdb1"))));
    QCOMPARE(exportTo(0, QStringLiteral("sdb1")), written);
    // The target folder is writable, so the refusal comes from where the link leads; no file may
    // have been created there.
    QVERIFY(!QFile::exists(elsewhere + QLatin1Char('/') + exportName()));

    // This hook replaces the opening of the file. Returning false stands for a directory that
    // refuses the write, without changing permissions on the host.
    system.logExportOpen() = [](QFile &) { return false; };
    QCOMPARE(exportTo(1, QString()), written);
    // Emptying the hook brings the normal opening back, so the next case fails at the write and
    // nowhere else.
    system.logExportOpen() = nullptr;
    // Writes each line without its last byte and returns that smaller count, a short write as a
    // full card would give. The export has to compare the count with the line's length to notice.
    system.logExportWrite() = [](QFile &file, const QByteArray &line) { return file.write(line.left(line.size() - 1)); };
    QCOMPARE(exportTo(1, QString()), saved);
    QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_SYNC)).isEmpty());
    system.logExportWrite() = nullptr;
    // With both hooks gone the same steps succeed and sync once, which shows that the refusals
    // came from the conditions set up and not from the dialog's state.
    QCOMPARE(exportTo(1, QString()), tr("The log file was saved successfully!"));
    QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_SYNC)).size(), 1);
}

// ---- Painting ----

void Tests::pagesPaint()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SettingsInspector settings(s);
    SystemInspector system(s);
    started(s, false);
    RecordingDevice rec(fx.canvasSize());

    // Power down: the dump state untranslated.
    system.showPowerDownPanel() = true;
    const QPair<LossFileSaveState, QString> states[] = {
        {LOSS_SAVE_FAILED, "Dump file save failed"},
        {LOSS_SAVE_OK, "Dump file save completed"},
        {LOSS_SAVE_YET, "Dump file not save, within startcode"},
        {LOSS_SAVE_NO, "Dump file not save, not printing"},
    };
    for (const auto &st : states) {
        system.currentLossState() = st.first;
        // The recorder is reused, so it is emptied before each painting; a text from the state
        // before could otherwise satisfy the search.
        rec.clear();
        fx.record(rec);
        const TextItem *t = rec.findText(st.second);
        QVERIFY2(t, qPrintable(st.second));
        // The text's top has to lie within 20 pixels of 359, which leaves room for differences in
        // font metrics.
        QVERIFY(qAbs(t->rect.top() - 359) < 20);
    }
    system.showPowerDownPanel() = false;

    // Recovery: one record shows three buttons, two only a centred recover.
    PowerLossFile record;
    // 50 of 200 lines gives 25.0 %. The height of 30 against a total of 10 is shown as 100.0 %, so
    // a value past the end is held there.
    record.printLineNo = 50;
    record.printTotalLine = 200;
    record.printHeight = 30;
    record.totalHeight = 10;
    for (int records : {1, 2}) {
        powerLossOffered(s, record, records);
        rec.clear();
        fx.record(rec);
        // With one record the recover button stands at the left, x = 93, beside the others. With
        // two it moves to 377 and the restart button is not painted.
        QCOMPARE(system.buttonLossRecover().getPos().x(), records == 1 ? 93 : 377);
        QCOMPARE(rec.findText(system.buttonLossRestart().getText()) != nullptr, records == 1);
    }
    QCOMPARE(system.textLossProgress().getText(), tr("Print Progress: %1 %").arg(QStringLiteral("25.0")));
    QCOMPARE(system.textLossHeight().getText(), tr("Print Height: %1 %").arg(QStringLiteral("100.0")));
    system.powerFile().printLineNo = 500; // more lines than the total: held at 100
    fx.paint();
    QCOMPARE(system.textLossProgress().getText(), tr("Print Progress: %1 %").arg(QStringLiteral("100.0")));
    system.showPowerLossPanel() = false;

    // Touch grid colours: checked wins over hit, hit over hover.
    isFactoryMode = true;
    system.showScreenTouchTestPanel() = true;
    // The list is cut down to four boxes with known flags. The page still paints 112 circles, and
    // the fifth one, which has no box set here, is white.
    system.buttonTouchTestList().clear();
    for (int i = 0; i < 4; ++i)
        system.buttonTouchTestList().append(CheckBox());
    // Box 0 is both checked and hit and must be green; box 1 is only hit, grey; box 2 only
    // hovered, orange; box 3 has no flag and stays white.
    system.buttonTouchTestList()[0].setChecked(true);
    system.buttonTouchTestList()[0].setHitFlag(true);
    system.buttonTouchTestList()[1].setHitFlag(true);
    system.buttonTouchTestList()[2].setHoverFlag(true);
    rec.clear();
    fx.record(rec);
    QList<QColor> circles;
    for (const FillItem &f : rec.fills())
        if (f.shape == FillItem::Ellipse)
            circles << f.color;
    QCOMPARE(circles.size(), 112);
    QCOMPARE(circles.mid(0, 5), (QList<QColor>{QColor(0, 255, 0), QColor(160, 160, 160), QColor(247, 186, 64),
                                               Qt::white, Qt::white}));
    system.showScreenTouchTestPanel() = false;
    // An empty colour list paints black.
    system.showScreenColorTestPanel() = true;
    // With no colours there is no entry to pick, so the page must fall back to black instead of
    // reading from the list.
    system.screenColorList().clear();
    const QImage black = fx.paint();
    QCOMPARE(black.pixelColor(500, 300), QColor(Qt::black));
    system.showScreenColorTestPanel() = false;
    isFactoryMode = false;

    // The badge of an empty notification list.
    system.showNotifyPanel() = true;
    fx.paint();
    // An empty list gives the badge the text "0" and leaves the strip's own text empty.
    QCOMPARE(settings.labelNotifyInfo().getText(), QStringLiteral("0"));
    QCOMPARE(system.buttonNotifyView().getText(), QString());
}

// Sources joined with a line break where the page splits the text.
void Tests::recoveryTexts_data()
{
    // Enum values are cast to int in the rows because the column is declared as int, and Qt Test
    // requires the type streamed in to match the column.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QRect>("column");
    const QString tipTwo = QStringLiteral("You can choose one operation\nfrom below.");
    // Only the English file error splits the sentence about the loss. The tip is split in the
    // first three rows and stays on one line in the Chinese one.
    QTest::newRow("en, file error") << "en" << int(FILE_ERROR)
                                    << QStringLiteral("We encountered a file error\nduring last build!") << tipTwo
                                    << QRect(75, 325, 450, 100);
    QTest::newRow("jp, power loss") << "jp" << int(POWER_LOSS)
                                    << QStringLiteral("We encountered a power loss during last build!") << tipTwo
                                    << QRect(30, 325, 540, 100);
    QTest::newRow("ru, serial error") << "ru" << int(SERIAL_ERROR)
                                      << QStringLiteral("We encountered a serial error during last build!") << tipTwo
                                      << QRect(75, 325, 450, 100);
    QTest::newRow("cn, power loss") << "cn" << int(POWER_LOSS)
                                    << QStringLiteral("We encountered a power loss during last build!")
                                    << QStringLiteral("You can choose one operation from below.")
                                    << QRect(75, 325, 450, 100);
}

// Paints the recovery page in the row's language and looks for the pieces of each sentence in
// their translated form.
void Tests::recoveryTexts()
{
    QFETCH(QString, language);
    QFETCH(int, type);
    QFETCH(QString, loss);
    QFETCH(QString, tip);
    QFETCH(QRect, column);
    ScreenFixture fx(UiBuild::Default, language);
    PaintWidget &s = fx.screen();
    started(s, false);
    PowerLossFile record;
    record.lossType = type;
    powerLossOffered(s, record);
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    // A text drawn in a rectangle is recorded line by line, each translated.
    const QStringList lossLines = loss.split(QLatin1Char('\n'));
    const QStringList tipLines = tip.split(QLatin1Char('\n'));
    const TextItem *first = rec.findText(tr(qPrintable(lossLines.first())));
    QVERIFY2(first, qPrintable(loss));
    // Only the top of the column is used: the first line must begin within 30 pixels under it,
    // from 325 to 354 for these rows.
    QVERIFY(first->rect.top() >= column.top() && first->rect.top() < column.top() + 30);
    if (lossLines.size() > 1)
        QVERIFY(rec.findText(tr(qPrintable(lossLines.last()))));
    QVERIFY(rec.findText(tr(qPrintable(tipLines.last()))));
}

// Sets the list and the page index directly to check what is painted, then pages by touch from the
// last page.
void Tests::logPaging()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SystemInspector system(s);
    started(s, false);
    system.showSerialLogPanel() = true;
    // Counts the lines between the rows by their pen colour, so lines drawn in other colours do
    // not disturb the count.
    auto separators = [](const RecordingDevice &rec) {
        int n = 0;
        for (const LineItem &l : rec.lines())
            n += l.pen.color() == QColor(195, 13, 14) ? 1 : 0;
        return n;
    };
    RecordingDevice rec(fx.canvasSize());
    system.serialLogList() = logItems(4);
    fx.record(rec);
    // Four rows fill the page and have three lines. The single row on the second page of five
    // entries still gets one.
    QCOMPARE(separators(rec), 3);
    QVERIFY(rec.findText(QStringLiteral("1 / 1")));
    QVERIFY(!rec.findImage(QStringLiteral(":/cn/setting/log-page-next-inactive")));

    system.serialLogList() = logItems(5);
    system.serialLogPageIndex() = 1;
    rec.clear();
    fx.record(rec);
    QCOMPARE(separators(rec), 1);
    QVERIFY(rec.findText(QStringLiteral("2 / 2")));
    QVERIFY(rec.findText(QStringLiteral("line 4")));
    // On the last page the pictures for first and previous are painted, and those for next and
    // last are missing, since there is nowhere further to go.
    QVERIFY(rec.findImage(QStringLiteral(":/cn/setting/log-page-prev-inactive")));
    QVERIFY(rec.findImage(QStringLiteral(":/cn/setting/log-page-first-inactive")));
    QVERIFY(!rec.findImage(QStringLiteral(":/cn/setting/log-page-next-inactive")));
    QVERIFY(!rec.findImage(QStringLiteral(":/cn/setting/log-page-last-inactive")));

    // Paging by touch: First from page 1, Last back.
    fx.tapComponent(system.buttonSerialLogPageFirst());
    QCOMPARE(system.serialLogPageIndex(), 0);
    fx.tapComponent(system.buttonSerialLogPageLast());
    QCOMPARE(system.serialLogPageIndex(), 1);
    fx.tapComponent(system.buttonSerialLogClose());
    QVERIFY(!system.showSerialLogPanel());
}

void Tests::frenchWaitBox_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QRect>("box");
    // The French box is wider and starts further left, while its top and height stay the same
    // within a build: 896 against 767 in portrait, 570 against 523 in the default one.
    QTest::newRow("portrait fr") << UiBuild::Portrait << "fr" << QRect(64, 247, 896, 105);
    QTest::newRow("portrait en") << UiBuild::Portrait << "en" << QRect(128, 247, 767, 105);
    QTest::newRow("default fr") << UiBuild::Default << "fr" << QRect(15, 459, 570, 107);
    QTest::newRow("default en") << UiBuild::Default << "en" << QRect(39, 459, 523, 107);
}

// The file-loading wait box: wider and in the unit font in French, with the
// animation right of the text while a wait timer runs.
void Tests::frenchWaitBox()
{
    QFETCH(UiBuild, build);
    QFETCH(QString, language);
    QFETCH(QRect, box);
    ScreenFixture fx(build, language);
    PaintWidget &s = fx.screen();
    FrameInspector frame(s);
    HomeInspector home(s);
    started(s, false);
    QVERIFY(printRequested(s));
    QVERIFY(home.isFileLoading());
    // The animation's own clause first: no frame while no wait timer runs.
    frame.waitTimer().stop();
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    bool found = false;
    for (const FillItem &f : rec.fills())
        found = found || (f.rect.toRect() == box && f.color == QColor(87, 87, 87, 200));
    QVERIFY(found);
    QVERIFY(rec.findText(tr("Loading print file...")));
    // findText() returns a pointer into the recorder, and the recorder is cleared before the
    // second painting. The item is copied so that its rectangle can still be compared afterwards.
    const TextItem textItem = *rec.findText(tr("Loading print file..."));
    const TextItem *text = &textItem;
    const QFont &expected = language == QLatin1String("fr") ? frame.tab3_unitFont() : frame.tab1_numberFont();
    const QFont &other = language == QLatin1String("fr") ? frame.tab1_numberFont() : frame.tab3_unitFont();
    QCOMPARE(text->font.pointSizeF(), expected.pointSizeF());
    // If both fonts had the same size, the comparison before this would prove nothing about which
    // one was used.
    QVERIFY(expected.pointSizeF() != other.pointSizeF());
    QVERIFY(!rec.findImage(QStringLiteral(":/main/load-40/load-40-1")));
    // An interval of 1073741824 ms is about twelve days. The timer counts as active but does not
    // fire during the test, so the animation stays at its first picture.
    frame.waitTimer().start(1 << 30, &s);
    rec.clear();
    fx.record(rec);
    const ImageItem *loadFrame = rec.findImage(QStringLiteral(":/main/load-40/load-40-1"));
    QVERIFY(loadFrame);
    QVERIFY2(loadFrame->target.left() > text->rect.right(), qPrintable(QStringLiteral("%1 %2 %3").arg(loadFrame->target.left()).arg(text->rect.left()).arg(text->rect.right())));
}

void Tests::lockLayouts_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("step");
    QTest::addColumn<QPoint>("picture");
    QTest::addColumn<int>("hintY");
    const UiBuild P = UiBuild::Portrait;
    const UiBuild D = UiBuild::Default;
    QTest::newRow("portrait idle 0") << P << false << 0 << QPoint(612, 172) << 526;
    // An x of -1 means that the position is worked out from the picture's own width in the test
    // instead of being fixed here.
    QTest::newRow("portrait idle 1") << P << false << 1 << QPoint(-1, 222) << 50;
    QTest::newRow("portrait busy 0") << P << true << 0 << QPoint(515, 376) << 526;
    QTest::newRow("portrait busy 1") << P << true << 1 << QPoint(-1, 426) << 50;
    QTest::newRow("default idle 0") << D << false << 0 << QPoint(174, 593) << 947;
    QTest::newRow("default idle 1") << D << false << 1 << QPoint(174, 150) << 50;
    QTest::newRow("default busy 0") << D << true << 0 << QPoint(37, 787) << 947;
    QTest::newRow("default busy 1") << D << true << 1 << QPoint(37, 450) << 50;
}

// Runs each layout with one and with two extruders, on a new screen each time, since the number of
// extruders is part of the setup.
void Tests::lockLayouts()
{
    QFETCH(UiBuild, build);
    QFETCH(bool, busy);
    QFETCH(int, step);
    QFETCH(QPoint, picture);
    QFETCH(int, hintY);
    for (int extruders : {1, 2}) {
        ScreenSetup setup;
        setup.build = build;
        setup.extruders = extruders;
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        SystemInspector system(s);
        started(s, true);
        // Busy needs a print that is loaded and then running. The lock then shows the build
        // plate's picture in place of the logo.
        if (busy) {
            QVERIFY(printLoaded(s));
            printRunning(s);
        }
        statusRecord(s, printStatus(0, 50, 0, 0)); // no height: the preview gets 0 %
        system.showScreenSaverPanel() = true;
        system.screenSaverStep() = step;
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        const ImageLabel &label = busy ? system.imgBuildPlate() : system.screenLogoIcon();
        QPoint expected = picture;
        if (expected.x() < 0)
            expected.setX((328 - label.getSize().width()) / 2 + 105);
        QCOMPARE(label.getPos(), expected);
        const TextItem *hint = rec.findText(tr("Touch anywhere to unlock"));
        QVERIFY(hint);
        // The hint's top may lie up to 19 pixels under the given y, to allow for font metrics.
        QVERIFY(hint->rect.top() >= hintY && hint->rect.top() < hintY + 20);
        int separators = 0;
        for (const FillItem &f : rec.fills())
            separators += f.color == QColor(195, 13, 34) && f.rect.height() == 1 ? 1 : 0;
        // The separators are fills one pixel high. An idle lock has one per extruder and a running
        // print adds two, so two extruders give 2 and 4.
        QCOMPARE(separators, busy ? extruders + 2 : extruders);
        // Nothing else is painted over the lock: not the board error.
        frame.showBoardErrorPanel() = true;
        rec.clear();
        fx.record(rec);
        QVERIFY(!rec.findText(tr("Board error!")));
    }
}

// ---- Calibration, notifications, touch test ----

void Tests::calibration()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    UtilitiesInspector utilities(s);
    started(s, false);
    utilities.enableCalibrateMode() = true;
    utilities.showCalibrationPanel() = true;
    utilities.calibrateStep() = 0;
    if (utilities.buttonCalibrateOK().getSize().isEmpty()) { // laid out by the Utilities tab
        utilities.buttonCalibrateOK().setData(259, 480, 204, 79);
        utilities.buttonCalibrateCancel().setData(561, 480, 204, 79);
    }
    QSignalSpy sent(&s, &PaintWidget::sendCommands);
    // Four presses lead from step 0 to step 4 but send only three groups of moves.
    for (int i = 0; i < 4; ++i)
        fx.tapComponent(utilities.buttonCalibrateOK());
    QCOMPARE(utilities.calibrateStep(), 4);
    QCOMPARE(utilities.buttonCalibrateOK().getText(), tr("Done"));
    // On the last step the button moves from x = 259 to 411. Closing must move it back, or the
    // next calibration would start with it in the wrong place.
    QCOMPARE(utilities.buttonCalibrateOK().getPos(), QPoint(411, 480));
    QCOMPARE(sent.count(), 3);
    // Each group raises to Z20 before it travels and goes down to Z0 at the corner, so the head
    // does not drag over the plate. The order within a group is therefore part of the check.
    const QList<std::string> corners[] = {
        {"G1 F4800\n", "G1 Z20\n", "G1 X202 Y10\n", "G1 Z0\n"},
        {"G1 F4800\n", "G1 Z20\n", "G1 X202 Y200\n", "G1 Z0\n"},
        {"G1 F4800\n", "G1 Z20\n", "G1 X3 Y200\n", "G1 Z0\n"},
    };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sent.at(i).at(0).value<QList<std::string>>(), corners[i]);
        QCOMPARE(sent.at(i).at(1).toBool(), false);
    }
    fx.tapComponent(utilities.buttonCalibrateOK());
    QVERIFY(!utilities.showCalibrationPanel());
    QCOMPARE(utilities.calibrateStep(), 0);
    QCOMPARE(utilities.buttonCalibrateOK().getPos(), QPoint(259, 480));
    // Still three: Done closes the panel and sends no further move.
    QCOMPARE(sent.count(), 3);
}

// Opens the newest notification from the strip, checks that it is stored as read, and then closes
// the detail page and the strip in turn.
void Tests::notifications()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    SystemInspector system(s);
    started(s, false);
    // The second entry has the higher id and is added last; it is the one the strip must open.
    system.notifyProcessor().add(NotifyItem(NOTIFY_UPDATE_OTHER, 5, QStringLiteral("older"), QStringLiteral("a")));
    system.notifyProcessor().add(NotifyItem(NOTIFY_UPDATE_OTHER, 7, QStringLiteral("newer"), QStringLiteral("b")));
    system.showNotifyPanel() = true;
    if (system.buttonNotifyView().getSize().isEmpty()) { // laid out by the notification strip
        system.buttonNotifyHide().setData(552, 35, 18, 18);
        system.buttonNotifyView().setData(0, 0, 500, 87);
        system.buttonNotifyDetailClose().setData(188, 882, 224, 79);
    }
    fx.tapComponent(system.buttonNotifyView());
    QVERIFY(system.showNotifyDetailPanel());
    // The detail page lies over the strip and does not replace it, so closing the detail returns
    // to the strip.
    QVERIFY(system.showNotifyPanel());
    QCOMPARE(system.currentNotifyItem().title, QStringLiteral("newer"));
    const QByteArray cfg = kwqtest::readHostFile(applicationFile(APP_CONFIG_DIR, QStringLiteral("notify.cfg")));
    // Both spacings of the JSON are accepted. What matters is that the id of the item just opened,
    // 7, is already in the file while its detail page is still up.
    QVERIFY2(cfg.contains("\"last_read_msg_id\": 7") || cfg.contains("\"last_read_msg_id\":7"), cfg.constData());
    fx.tapComponent(system.buttonNotifyDetailClose());
    QVERIFY(!system.showNotifyDetailPanel());
    fx.tapComponent(system.buttonNotifyHide());
    QVERIFY(!system.showNotifyPanel());
    // Hiding the strip also empties the list, so the item that was never opened is dropped with
    // it.
    QCOMPARE(system.notifyProcessor().getNotifyCount(), 0);
}

// Touches the cells of the grid one after the other. The panel stays up even after the last one,
// and it is the next press that closes it.
void Tests::touchTestEndsWhenAllTouched()
{
    ScreenSetup setup;
    setup.build = UiBuild::Portrait;
    // Factory mode is set before the screen is built; the grid is then already complete with its
    // 112 cells, and no test page has to be painted first.
    setup.factoryMode = true;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    SystemInspector system(s);
    started(s, false);
    QCOMPARE(system.buttonTouchTestList().size(), 112);
    QCOMPARE(system.buttonTouchTestList().last().getPos(), QPoint(952, 530));
    system.showScreenTouchTestPanel() = true;
    for (int i = 0; i < system.buttonTouchTestList().size(); ++i) {
        const CheckBox &cell = system.buttonTouchTestList().at(i);
        // The offset of 35 by 35 from the corner puts the tap inside the cell and away from its
        // neighbours.
        fx.tap(cell.getPos() + QPoint(35, 35));
        QVERIFY(system.showScreenTouchTestPanel());
        QVERIFY(cell.isChecked());
    }
    // This press need not hit a cell. It ends the test because all are checked, and it clears them
    // so that the next run starts fresh.
    fx.tap(QPoint(1, 1));
    QVERIFY(!system.showScreenTouchTestPanel());
    QVERIFY(!system.buttonTouchTestList().first().isChecked());
}

// Qt Test runs the private slots of this class and pairs a test with its rows by the name ending
// in _data. A new test therefore needs a declaration and a definition above and a forwarding slot
// here; without the _data slot its QFETCH calls find no rows.
class TestScreenSystem : public QObject
{
    Q_OBJECT
private slots:
    void idleWatch_data() { Tests::idleWatch_data(); }
    void idleWatch() { Tests::idleWatch(); }
    void lockedAtSplashEnd_data() { Tests::lockedAtSplashEnd_data(); }
    void lockedAtSplashEnd() { Tests::lockedAtSplashEnd(); }
    void unlockEntry() { Tests::unlockEntry(); }
    void startupDuties() { Tests::startupDuties(); }
    void bindBroadcast() { Tests::bindBroadcast(); }
    void boardErrorRestart() { Tests::boardErrorRestart(); }
    void boardErrorOpensLastLogPage_data() { Tests::boardErrorOpensLastLogPage_data(); }
    void boardErrorOpensLastLogPage() { Tests::boardErrorOpensLastLogPage(); }
    void busyOrMissingLogOpensEmpty() { Tests::busyOrMissingLogOpensEmpty(); }
    void boardErrorBoxAndButton_data() { Tests::boardErrorBoxAndButton_data(); }
    void boardErrorBoxAndButton() { Tests::boardErrorBoxAndButton(); }
    void messageBoxOverRetryPanel() { Tests::messageBoxOverRetryPanel(); }
    void exportToSdAndStick() { Tests::exportToSdAndStick(); }
    void exportRefusals() { Tests::exportRefusals(); }
    void pagesPaint() { Tests::pagesPaint(); }
    void recoveryTexts_data() { Tests::recoveryTexts_data(); }
    void recoveryTexts() { Tests::recoveryTexts(); }
    void logPaging() { Tests::logPaging(); }
    void frenchWaitBox_data() { Tests::frenchWaitBox_data(); }
    void frenchWaitBox() { Tests::frenchWaitBox(); }
    void lockLayouts_data() { Tests::lockLayouts_data(); }
    void lockLayouts() { Tests::lockLayouts(); }
    void calibration() { Tests::calibration(); }
    void notifications() { Tests::notifications(); }
    void touchTestEndsWhenAllTouched() { Tests::touchTestEndsWhenAllTouched(); }
};

// The class with Q_OBJECT is defined in a source file, so the generated .moc has to be included
// after it for the slots to be known at run time.
KWQ_SCREEN_TEST_MAIN(TestScreenSystem)
#include "tst_screensystem.moc"
