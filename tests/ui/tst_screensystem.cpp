// The system pages of the screen: the lock and its idle watch on the fake
// clock, the start-up duties driven by timer events, the board error with
// its restart and the serial-log viewer it opens, the export to an SD card
// and a USB stick under the device root (bytes, navigation, links, write
// failures), what the pages and overlays paint, calibration, notifications
// and the factory touch test.

#include "paintwidget-touch.h"
#include "screenfixture.h"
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

// Puts the screen into a chosen state, then taps, fires timer events or calls slots, and checks
// its flags, the files it writes and what it paints. Most tests first call started(), which skips
// the splash; the splash and start-up tests leave it running on purpose. Time comes from FakeClock
// where idle periods or file names depend on it, and the system's tools are replaced by fakes that
// record their calls. Painting is checked through RecordingDevice, which keeps the fills, lines,
// texts and images of a paint for searching. Positions are often read after a paint or a tap,
// since the pages place some of their parts while painting. The functions are declared in the Area
// specialisation, defined section by section below it, and forwarded by the QObject class at the
// end.
struct SystemTests;
template <> struct PaintWidgetInspector::Area<SystemTests>
{
    // The splash over, the lock as asked, the idle watch not yet armed.
    static void started(PaintWidget &s, bool lock)
    {
        // The timer has to stop along with the flags: a later tick could run the end of the splash
        // on its own and bring up the lock in the middle of a test.
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.isEnableLockScreen = lock;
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
using Tests = PaintWidgetInspector::Area<SystemTests>;

namespace {

// exportName() spells this moment out as 20240301120000, so the two must be changed together.
const QDateTime START(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

// Returns a plain list, so a row can append a single odd gap and then more regular ones with the
// stream operator.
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

// Looks a text up in the PaintWidget context, so the expected text follows the fixture's language.
// Without a translation Qt returns the source text, which keeps the English rows simple.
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
    // Checks come every 2 s: 149 of them make 298 s, just short of the limit, and 150 make exactly
    // 300 s, which already locks.
    const QList<int> to298 = repeat(149, 2000);
    const QList<int> to300 = repeat(150, 2000);
    QTest::newRow("298 s") << to298 << -1 << true << false;
    QTest::newRow("exactly 300 s") << to300 << -1 << true << true;
    // The gaps add up to 301 s, enough to lock if they all counted. A gap of 1000 ms starts the
    // count again, and just 150 s follow it.
    QTest::newRow("gap 1000 restarts") << (repeat(75, 2000) << 1000 << repeat(75, 2000)) << -1 << true
                                       << false;
    // Likewise 302 s in all, but the gap of 4000 ms starts the count again and leaves 148 s.
    QTest::newRow("gap 4000 restarts") << (repeat(75, 2000) << 4000 << repeat(74, 2000)) << -1 << true
                                       << false;
    // One millisecond more than the gap that restarts: this one counts, and 301.001 s in all is
    // past the limit.
    QTest::newRow("gap 1001 counts") << (repeat(75, 2000) << 1001 << repeat(75, 2000)) << -1 << true
                                     << true;
    QTest::newRow("disabled") << repeat(300, 2000) << -1 << false << false;
    // The press comes before check 100 of 150, so the last 50 checks give just 100 s of idling.
    QTest::newRow("a press resets") << to300 << 100 << true << false;
}

void Tests::idleWatch()
{
    QFETCH(QList<int>, gaps);
    QFETCH(int, press);
    QFETCH(bool, enabled);
    QFETCH(bool, locked);
    FakeClock clock(START);
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, enabled);
    // Starts the idle count at the fake clock's present time, so the gaps alone decide how long
    // the screen was idle.
    s.resetActiveState();
    for (int i = 0; i < gaps.size(); ++i) {
        // The tap comes before the clock moves on, so the gap of the same round is already idle
        // time after the press. A press of -1 never matches.
        if (i == press)
            fx.tap(QPoint(100, 40));
        clock.advance(gaps.at(i));
        s.onDetectActivetate();
    }
    QCOMPARE(s.showScreenSaverPanel, locked);
    // The step is 0 in all rows, so a lock that has just come up begins with its first layout.
    QCOMPARE(s.screenSaverStep, 0);
}

// With the lock on, the splash's every end leaves the lock screen up and
// the idle watch armed; factory mode keeps its exemption.
void Tests::lockedAtSplashEnd_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("factory");
    QTest::addColumn<bool>("locked");
    // Three ends in two modes give six rows. The factory rows expect no lock although the lock is
    // switched on in the test.
    for (const char *end : {"link and network", "bar full with link", "safe mode"}) {
        QTest::newRow(end) << QString::fromLatin1(end) << false << true;
        QTest::newRow(qPrintable(QStringLiteral("factory, ") + QLatin1String(end)))
            << QString::fromLatin1(end) << true << false;
    }
}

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
    // Switched on by hand and not through started(), which would end the splash itself and leave
    // nothing to test.
    s.isEnableLockScreen = true;
    if (end == QLatin1String("link and network")) {
        s.isSerialConnected = true;
        // The link and one network module together are enough: a single tick ends the splash, long
        // before the bar is full.
        s.isEthernetInitialized = true;
        fx.fireTimer(ScreenTimer::Loading);
    } else if (end == QLatin1String("bar full with link")) {
        s.isSerialConnected = true;
        // No network module reports here, so the link alone has to wait until the bar has filled;
        // 100 ticks are enough for that.
        for (int i = 0; i < 100; ++i)
            fx.fireTimer(ScreenTimer::Loading);
    } else {
        // Without the link a full bar does not end the splash. It offers the safe mode button, and
        // the tap on it is what ends the wait.
        for (int i = 0; i < 100; ++i)
            fx.fireTimer(ScreenTimer::Loading);
        QVERIFY(s.buttonEnterSafeMode.isVisible());
        fx.tapComponent(s.buttonEnterSafeMode);
        QVERIFY(s.isSafeMode);
    }
    QVERIFY(!s.isPreLoading);
    QCOMPARE(s.showScreenSaverPanel, locked);
    // The idle watch and the lock go together here: both are on in the normal rows and both are
    // off in factory mode.
    QCOMPARE(s.isActiveDetectStart, locked);
    QCOMPARE(s.visiblePage() == ScreenPage::ScreenSaver, locked);
    // Safe mode later (from a board error) is no end of the splash.
    s.showScreenSaverPanel = false;
    s.setSafeModeState();
    QVERIFY(!s.showScreenSaverPanel);
}

// The entry opens empty and masked; a wrong password keeps the text; the
// stored form unlocks; an entry left a minute closes and the lock stays.
void Tests::unlockEntry()
{
    FakeClock clock(START);
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, true);
    s.showScreenSaverPanel = true;
    // Text left in the field beforehand, so that an entry which opens without clearing it would be
    // noticed.
    s.editScreenLockPassword.setText(QStringLiteral("left over"));
    fx.tap(QPoint(300, 300));
    QVERIFY(s.showScreenSaverPasswordPanel);
    QCOMPARE(s.editScreenLockPassword.getText(), QString());
    // The field's passwordText is checked beside getText(), as clearing one of them need not clear
    // the other.
    QCOMPARE(s.editScreenLockPassword.passwordText, QString());
    QVERIFY(s.editScreenLockPassword.IsSecure());
    QVERIFY(s.screenLockPasswordBoard.isVisible());

    // Wrong: the notice, the text kept.
    const QString typed = QStringLiteral("a\\b\"c");
    globalCfg.screenLockPassword = typed; // the raw text is not the stored form
    s.editScreenLockPassword.setText(typed);
    // Had the entry been compared as typed, it would match the value stored just above and unlock.
    // The notice shows that the typed text is converted first.
    fx.tapComponent(s.buttonChangeScreenLockPassOK);
    QVERIFY(s.showScreenSaverPasswordErrorPanel);
    QCOMPARE(s.screenLockPassErrorStr, tr("Invalid Password!"));
    QCOMPARE(s.editScreenLockPassword.getText(), typed);
    fx.tapComponent(s.buttonScreenLockPassInputErrorClose);
    QVERIFY(!s.showScreenSaverPasswordErrorPanel);

    // Right: backslashes doubled, then quotes escaped.
    QCOMPARE(PaintWidget::lockPasswordStoredForm(typed), QStringLiteral("a\\\\b\\\"c"));
    // The order of the two replacements matters. With quotes escaped first, the backslash added
    // for the quote would be doubled afterwards, and the result would have two backslashes before
    // the quote instead of one.
    globalCfg.screenLockPassword = QStringLiteral("a\\\\b\\\"c");
    // Nothing is typed again: this attempt uses the text that the wrong one left in the field.
    fx.tapComponent(s.buttonChangeScreenLockPassOK);
    QVERIFY(!s.showScreenSaverPanel);
    QVERIFY(!s.showScreenSaverPasswordPanel);
    QCOMPARE(s.editScreenLockPassword.getText(), QString());

    // Left alone: closed after a minute without a touch, the lock stays.
    s.showScreenSaverPanel = true;
    // Armed by hand, because started() leaves the idle watch off and the closing of the entry
    // depends on the checks below.
    s.isActiveDetectStart = true;
    fx.tap(QPoint(300, 300));
    QVERIFY(s.showScreenSaverPasswordPanel);
    s.editScreenLockPassword.setText(QStringLiteral("abc"));
    // The password is made readable and the box ticked, so that closing the entry has something to
    // undo in both places.
    s.editScreenLockPassword.setSecure(false);
    s.checkScreenLockPasswordInputSecure.setChecked(true);
    // With a limit of one minute, t runs from 2000 to 58000: 29 checks and 58 s in all, after
    // which the entry must still be open. The step behind the loop reaches the limit.
    for (int t = 2000; t < PaintWidget::LOCK_ENTRY_IDLE_MS; t += 2000) {
        clock.advance(2000);
        s.onDetectActivetate();
    }
    QVERIFY(s.showScreenSaverPasswordPanel);
    clock.advance(2000);
    s.onDetectActivetate();
    QVERIFY(!s.showScreenSaverPasswordPanel);
    // Closing a forgotten entry must not count as unlocking.
    QVERIFY(s.showScreenSaverPanel);
    QCOMPARE(s.editScreenLockPassword.getText(), QString());
    QCOMPARE(s.editScreenLockPassword.passwordText, QString());
    QVERIFY(s.editScreenLockPassword.IsSecure());
    QVERIFY(!s.checkScreenLockPasswordInputSecure.isChecked());
    QVERIFY(!s.screenLockPasswordBoard.isVisible());
}

// ---- Start-up ----

void Tests::startupDuties()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    QSignalSpy storage(&s, &PaintWidget::triggerCalcStorageTask);
    // Timer events with an unknown id also drive the start-up duties. Four of them are not enough
    // to ask for the storage calculation; the fifth does it.
    for (int i = 0; i < 4; ++i)
        fx.fireUnknownTimer();
    QCOMPARE(storage.count(), 0);
    fx.fireUnknownTimer();
    QCOMPARE(storage.count(), 1);

    // The bar full without the link: the splash waits with safe mode.
    for (int i = 0; i < 100; ++i)
        fx.fireTimer(ScreenTimer::Loading);
    QVERIFY(s.isPreLoading);
    QVERIFY(s.buttonEnterSafeMode.isVisible());
    // A hundred further timer events have passed, and the storage calculation was still asked for
    // just once.
    QCOMPARE(storage.count(), 1);
    // The link arrives, no network module ever reports: the splash ends.
    s.isSerialConnected = true;
    // The bar is already full, so the first tick after the link has come up ends the splash.
    fx.fireTimer(ScreenTimer::Loading);
    QVERIFY(!s.isPreLoading);
    QVERIFY(s.isInitialized);
    QCOMPARE(s.loadingValue, 0);
    QVERIFY(!s.loadingTimer.isActive());
    // A duty still waits for a network module: its timer keeps it running.
    QVERIFY(s.startupDutyTimer.isActive());
    s.isWifiInitialized = true;
    // A tick built by hand with this timer's own id; sendEvent delivers it at once, so the test
    // need not wait. One network module is enough to finish the duties, and the timer then stops
    // itself.
    QTimerEvent tick(s.startupDutyTimer.timerId());
    QCoreApplication::sendEvent(&s, &tick);
    QVERIFY(!s.startupDutyTimer.isActive());
}

void Tests::bindBroadcast()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    // A network module counts as ready from the start, so the flag below depends on the binding
    // alone.
    s.isWifiInitialized = true;
    s.isCloudBinded = false;
    fx.fireUnknownTimer();
    QVERIFY(!s.isMachineBindSignalSend); // never when not bound
    s.isCloudBinded = true;
    fx.fireUnknownTimer();
    QVERIFY(s.isMachineBindSignalSend);

    // Created after the timer events, so the count of one belongs to the direct call below and to
    // nothing the events may have sent.
    QSignalSpy spy(&s, &PaintWidget::signalBroadcastMachineBindRequest);
    // The printer type is read when the command is built, so it has to be set before the call.
    globalCfg.printerType = KELVO3D_Heron;
    s.onSendMachineBindedSignal();
    QCOMPARE(spy.count(), 1);
    const auto command = spy.at(0).at(0).value<MachineBindCommand>();
    QVERIFY(command.valid);
    QVERIFY(!command.isServerConnected);
    QCOMPARE(command.typeID, qint32(38));
    QCOMPARE(command.descriptor, qint64(-1));
    QCOMPARE(command.bindType, qint32(BIND_COMMAND_SEND));
    QVERIFY(command.userName.isEmpty() && command.password.isEmpty());
    QCOMPARE(command.printType, getMachineTypeString(KELVO3D_Heron));
}

// ---- Board error ----

void Tests::boardErrorRestart()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, false);
    s.showBoardErrorPanel = true;
    s.labelBoardErrDetail.setText(QStringLiteral("Heating failed"));
    const QString reboot = QString::fromLatin1(TOOL_REBOOT);
    // The fake stands in for the reboot tool, so nothing restarts and the calls can be counted.
    kwqtest::installFakeTool(reboot);
    QSignalSpy close(&s, &PaintWidget::triggerSerialClose);
    fx.tapComponent(s.buttonBoardError);
    // Checked straight after the tap: the page changes and the serial link is told to close first,
    // and the tool must not have run by then.
    QCOMPARE(kwqtest::toolCalls(reboot).size(), 0);
    QVERIFY(!s.showBoardErrorPanel);
    QVERIFY(s.showPowerDownPanel);
    QVERIFY(s.isSystemReboot);
    QCOMPARE(s.powerDownStr, tr("Printer is about to restart"));
    QVERIFY(s.waitTimer.isActive());
    QCOMPARE(close.count(), 1);
    QCOMPARE(s.visiblePage(), ScreenPage::PowerDown);
    // The board reboots through the system's tool a second later, once.
    QTRY_COMPARE_WITH_TIMEOUT(kwqtest::toolCalls(reboot).size(), 1, 5000);
    // Waits a little longer, so that a timer which kept firing would show up as a second call.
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

void Tests::boardErrorOpensLastLogPage()
{
    QFETCH(UiBuild, build);
    QFETCH(int, page);
    ScreenFixture fx(build, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, false);
    SerialLog log;
    // Nine items leave a single one on the last page in both builds. Counted from 0, that page is
    // (9 - 1) / 4 = 2 with four rows and (9 - 1) / 8 = 1 with eight.
    log.logList = logItems(9);
    log.logStartTimeStr = QStringLiteral("start");
    s.setSerialLogger(&log);
    s.showBoardErrorPanel = true;
    // Painted first, so that the label's position and size read next are those on the screen.
    fx.paint();
    const QRect label(s.labelBoardError.getPos(), s.labelBoardError.getSize());
    fx.tap(label.center());
    QVERIFY(s.showSerialLogPanel);
    QCOMPARE(s.serialLogList.size(), 9);
    QCOMPARE(s.serialLogStartTimeStr, QStringLiteral("start"));
    QCOMPARE(s.serialLogPageIndex, page);
    RecordingDevice rec(fx.canvasSize());
    // The tap leaves the error panel's flag set. It is cleared so that the recording shows the log
    // page without the error box.
    s.showBoardErrorPanel = false;
    fx.record(rec);
    QVERIFY(rec.findText(QStringLiteral("line 8")));
}

void Tests::busyOrMissingLogOpensEmpty()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, false);
    // No log at all.
    s.openSerialLogViewer();
    QVERIFY(s.showSerialLogPanel);
    QVERIFY(s.serialLogList.isEmpty());
    // Without items the index must be 0; taking the last page as count minus one would give -1.
    QCOMPARE(s.serialLogPageIndex, 0);

    // A log its link holds 600 ms.
    SerialLog log;
    log.logList = logItems(3);
    log.logStartTimeStr = QStringLiteral("start");
    s.setSerialLogger(&log);
    // Set by the other thread once it owns the lock, so the viewer is not opened too early.
    std::atomic<bool> held{false};
    std::thread holder([&] {
        log.logMutex.lock();
        held = true;
        // The log has three items, yet the viewer must come up empty, so it has to give up waiting
        // before these 600 ms are over.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        log.logMutex.unlock();
    });
    // Without this wait the viewer could take the lock first and show the three items.
    while (!held)
        std::this_thread::yield();
    s.openSerialLogViewer();
    // Joined before the checks: a failing check returns from the function, and destroying a thread
    // that is still joinable ends the whole program.
    holder.join();
    QVERIFY(s.serialLogList.isEmpty());
    QVERIFY(s.serialLogStartTimeStr.isEmpty());
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    // An empty log has no page number, but the Close button must still be there to leave the
    // viewer.
    QVERIFY(!rec.findText(QStringLiteral("1 / 1")));
    QVERIFY(rec.findText(tr("Close")));
}

void Tests::boardErrorBoxAndButton_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("boxH");
    QTest::addColumn<int>("buttonDy");
    for (UiBuild b : allBuilds()) {
        // A detail text makes the box 70 higher (207 to 277) and moves the button down by the same
        // 70 (125 to 195), so the button keeps its distance of 82 from its own top edge to the
        // bottom of the box.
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
    started(s, false);
    s.showBoardErrorPanel = true;
    s.labelBoardErrDetail.setText(detail);
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    const QSize c = fx.canvasSize();
    // The box is centred in whole pixels. On a canvas 600 high and without a detail, top is (600 -
    // 207) / 2 = 196, and the button stands at 196 + 125 = 321.
    const int top = (c.height() - boxH) / 2;
    const QRect box = build == UiBuild::Portrait ? QRect(32, top, c.width() - 64, boxH)
                                                 : QRect(9, top, c.width() - 18, boxH);
    bool found = false;
    // Recorded rectangles are turned into whole pixels before the comparison. The colour is
    // compared with its alpha, so an opaque box would not match.
    for (const FillItem &f : rec.fills())
        found = found || (f.rect.toRect() == box && f.color == QColor(87, 87, 87, 230));
    QVERIFY(found);
    QCOMPARE(s.buttonBoardError.getPos(), QPoint((c.width() - 170) / 2, top + buttonDy));
    // With an empty detail the search must find nothing, so no empty text may be drawn either.
    QCOMPARE(rec.findText(detail) != nullptr, !detail.isEmpty());
    // Taps where the paint has just put the button, so the touch area must follow the box in both
    // sizes.
    fx.tap(s.buttonBoardError.getRect().center());
    QVERIFY(s.showPowerDownPanel);
}

void Tests::messageBoxOverRetryPanel()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, false);
    // Both are visible at once, and the message box has to get the touch first.
    s.messageBox.setText(QStringLiteral("Hello"), QString());
    s.messageBox.setVisible(true);
    s.serialRetryPanel.setVisible(true);
    QSignalSpy retry(&s, &PaintWidget::triggerSerialReConnect);
    fx.paint();
    // closeButtonPos() gives the corner of the button, so the offset puts the tap inside it.
    const QPoint close = s.messageBox.closeButtonPos() + QPoint(10, 10);
    fx.tap(close);
    QVERIFY(!s.messageBox.isVisible());
    QVERIFY(s.serialRetryPanel.isVisible());
    // The tap closed the message box alone; had it reached the panel below as well, a reconnect
    // would have been asked for.
    QCOMPARE(retry.count(), 0);
    fx.tap(s.serialRetryPanel.closeButtonPos() + QPoint(10, 10));
    QVERIFY(!s.serialRetryPanel.isVisible());
    // Closing the retry panel is itself the request to try again: the connecting panel comes up
    // and one signal is sent.
    QVERIFY(s.showSerialConnectPanel);
    QCOMPARE(retry.count(), 1);
}

// ---- Export ----

namespace {

// Builds the file byte by byte: a header line, then a line per log item. The items must match
// those that exportToSdAndStick() puts into its log. The printer type is read from globalCfg
// during the call. The Cyrillic text and the degree sign need several bytes in UTF-8, so a
// conversion to another encoding would show.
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

// Made of the process id and the frozen time, so the name is the same throughout a run, and in
// both export tests.
QString exportName()
{
    return QStringLiteral("kelvotouch-serial-%1-20240301120000.log").arg(QCoreApplication::applicationPid());
}

// The row of the export browser that lists `name`, or -1.
int rowOf(const FileManager &files, const QString &name)
{
    // Searches the current page alone; an entry on another page gives -1 as well. The result is
    // also the index of the button to tap in buttonExportEnterList.
    QList<QFileInfo> entries;
    files.getCurrentPageList(entries);
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).fileName() == name)
            return i;
    return -1;
}

} // namespace

void Tests::exportToSdAndStick()
{
    // The clock is frozen before anything is exported, since the time goes into the file name.
    FakeClock clock(START);
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, false);
    globalCfg.printerSerialNo = QStringLiteral("SN-7");
    s.firmwareVersionString = QStringLiteral("2.0.9");
    SerialLog log;
    log.logStartTimeStr = QStringLiteral("start");
    log.logList = {{QStringLiteral("t0"), QStringLiteral("G28 ok")},
                   {QStringLiteral("t1"), QStringLiteral("Температура 200°")}};
    s.setSerialLogger(&log);
    s.openSerialLogViewer();
    // The SD card folder has to exist for the export, and the file written next creates sda1 below
    // /media, so that there is a stick to list.
    QVERIFY(QDir().mkpath(devicePath(QString::fromLatin1(SD_CARD_ROOT))));
    QVERIFY(kwqtest::writeFile(QStringLiteral("/media/sda1/model.gcode"), "G28\n"));

    // SD card: Export, the SD row, OK (ignored at step 0 first).
    fx.tapComponent(s.buttonSerialLogExport);
    QVERIFY(s.showSerialLogExportPanel);
    // The steps are 0 for the choice of target, 1 for the list of sticks, 2 for the SD card and 3
    // for a chosen stick. OK saves in steps 2 and 3.
    QCOMPARE(s.serialLogExportStep, 0);
    fx.paint();
    fx.tap(s.buttonSerialLogExportOK.getRect().center());
    QCOMPARE(s.serialLogExportStep, 0);
    // The same buttons serve two steps: in step 0 entry 0 is USB and entry 1 the SD card, while in
    // step 1 the index is the row of a stick.
    fx.tapComponent(s.buttonExportEnterList[1]);
    QCOMPARE(s.serialLogExportStep, 2);
    // Back returns to the choice; in again.
    fx.tapComponent(s.buttonSerialLogExportBack);
    QCOMPARE(s.serialLogExportStep, 0);
    fx.tapComponent(s.buttonExportEnterList[1]);
    QCOMPARE(s.serialLogExportStep, 2);
    // Cleared just before OK, so the one call counted below comes from this export.
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_SYNC));
    fx.tapComponent(s.buttonSerialLogExportOK);
    QVERIFY(!s.showSerialLogExportPanel);
    QVERIFY(s.showSerialLogPanel);
    QCOMPARE(s.serialLogExportMessageBox.textStr, tr("The log file was saved successfully!"));
    QCOMPARE(s.serialLogExportMessageBox.detailStr, exportName());
    // A saved file is followed by one run of the sync tool, which flushes written data to the
    // medium.
    QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_SYNC)).size(), 1);
    const QByteArray expected = expectedExport(QStringLiteral("2.0.9"), QStringLiteral("SN-7"));
    QCOMPARE(kwqtest::readFile(QString::fromLatin1(SD_CARD_ROOT) + QLatin1Char('/') + exportName()), expected);
    fx.tap(s.serialLogExportMessageBox.closeButtonPos() + QPoint(10, 10));
    QVERIFY(!s.serialLogExportMessageBox.isVisible());

    // A stick: the USB row lists the sticks; OK there does nothing.
    fx.tapComponent(s.buttonSerialLogExport);
    fx.tapComponent(s.buttonExportEnterList[0]);
    QCOMPARE(s.serialLogExportStep, 1);
    fx.paint();
    fx.tap(s.buttonSerialLogExportOK.getRect().center());
    QCOMPARE(s.serialLogExportStep, 1);
    QVERIFY(!s.serialLogExportMessageBox.isVisible());
    // The row is looked up and not assumed, since the device root is shared by the whole run and
    // may list other entries.
    const int row = rowOf(s.logExportFileManager, QStringLiteral("sda1"));
    QVERIFY(row >= 0);
    fx.tapComponent(s.buttonExportEnterList[row]);
    QCOMPARE(s.serialLogExportStep, 3);
    // Back from a stick leads to the list of sticks, one level up, while Back from the SD card led
    // straight to the choice.
    fx.tapComponent(s.buttonSerialLogExportBack);
    QCOMPARE(s.serialLogExportStep, 1);
    fx.tapComponent(s.buttonExportEnterList[row]);
    QCOMPARE(s.serialLogExportStep, 3);
    // The same second: the file is replaced, not appended to.
    kwqtest::writeFile(QStringLiteral("/media/sda1/") + exportName(), QByteArray(5000, 'x'));
    // The 5000 bytes already there are more than the log needs, so a file opened without being cut
    // to zero would keep a tail of them and fail the comparison.
    fx.tapComponent(s.buttonSerialLogExportOK);
    QCOMPARE(s.serialLogExportMessageBox.textStr, tr("The log file was saved successfully!"));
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
    started(s, false);
    s.openSerialLogViewer();
    const QString sd = devicePath(QString::fromLatin1(SD_CARD_ROOT));
    QVERIFY(QDir().mkpath(sd));
    QFile::remove(sd + QLatin1Char('/') + exportName()); // the device root is the whole run's
    const QString outside = kwqtest::path(QStringLiteral("/home/root/victim"));
    QVERIFY(kwqtest::writeHostFile(outside, "keep"));
    // The link carries the very name the export will use. An open that followed it would write
    // into the file outside, whose content is checked below.
    QVERIFY2(::symlink(QFile::encodeName(outside).constData(),
                       QFile::encodeName(sd + QLatin1Char('/') + exportName()).constData()) == 0,
             strerror(errno));
    const QString written = tr("This target directory could not be written!");
    const QString saved = tr("This log file could not be saved!");

    // Runs one export from the choice to OK and returns the message shown, or an empty text if
    // there is none. The box, the panel and the step are reset first, so one result cannot pass
    // for the next. An empty stick means that no row has to be picked after the choice.
    auto exportTo = [&](int choice, const QString &stick) {
        s.serialLogExportMessageBox.setVisible(false);
        s.showSerialLogExportPanel = true;
        s.serialLogExportStep = 0;
        fx.tapComponent(s.buttonExportEnterList[choice]);
        if (!stick.isEmpty())
            fx.tapComponent(s.buttonExportEnterList[rowOf(s.logExportFileManager, stick)]);
        // Cleared right before OK, so the calls read after exportTo() belong to that export alone.
        kwqtest::clearToolCalls(QString::fromLatin1(TOOL_SYNC));
        fx.tapComponent(s.buttonSerialLogExportOK);
        return s.serialLogExportMessageBox.isVisible() ? s.serialLogExportMessageBox.textStr : QString();
    };
    QCOMPARE(exportTo(1, QString()), written);
    QCOMPARE(kwqtest::readHostFile(outside), QByteArray("keep"));
    // Removing the entry must succeed, so the refused export left it in place; remove() deletes
    // the link and not the file it points to.
    QVERIFY(QFile::remove(sd + QLatin1Char('/') + exportName()));

    // A "stick" that is a link out of the media folder.
    const QString elsewhere = kwqtest::path(QStringLiteral("/home/root/elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(kwqtest::writeHostFile(elsewhere + QStringLiteral("/model.gcode"), "G28\n"));
    // The list shows sdb1 like any other stick, so the refusal has to come from where the folder
    // really lies.
    QVERIFY(QFile::link(elsewhere, devicePath(QStringLiteral("/media/sdb1"))));
    QCOMPARE(exportTo(0, QStringLiteral("sdb1")), written);
    QVERIFY(!QFile::exists(elsewhere + QLatin1Char('/') + exportName()));

    // Replaces the opening of the file with one that fails, which must give the same message as
    // the refused folders.
    s.logExportOpen = [](QFile &) { return false; };
    QCOMPARE(exportTo(1, QString()), written);
    // Put back first: while opening fails, the replaced write below would never be reached.
    s.logExportOpen = nullptr;
    // Leaves out the last byte of a line and returns the smaller count, as a full medium might.
    // The slot has to compare that count with the length, and the message is the other one: the
    // file was opened but not saved.
    s.logExportWrite = [](QFile &file, const QByteArray &line) { return file.write(line.left(line.size() - 1)); };
    QCOMPARE(exportTo(1, QString()), saved);
    QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_SYNC)).isEmpty());
    s.logExportWrite = nullptr;
    // With both replacements gone the same screen saves normally, so the earlier failures left
    // nothing behind that blocks it.
    QCOMPARE(exportTo(1, QString()), tr("The log file was saved successfully!"));
    QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_SYNC)).size(), 1);
}

// ---- Painting ----

void Tests::pagesPaint()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, false);
    RecordingDevice rec(fx.canvasSize());

    // Power down: the dump state untranslated.
    s.showPowerDownPanel = true;
    const QPair<LossFileSaveState, QString> states[] = {
        {LOSS_SAVE_FAILED, "Dump file save failed"},
        {LOSS_SAVE_OK, "Dump file save completed"},
        {LOSS_SAVE_YET, "Dump file not save, within startcode"},
        {LOSS_SAVE_NO, "Dump file not save, not printing"},
    };
    for (const auto &st : states) {
        s.currentLossState = st.first;
        // The recorder keeps adding to what it has, so without this a text from the state before
        // could be found.
        rec.clear();
        fx.record(rec);
        const TextItem *t = rec.findText(st.second);
        QVERIFY2(t, qPrintable(st.second));
        // The text has to start within 20 pixels of y = 359, so it keeps its place in all four
        // states.
        QVERIFY(qAbs(t->rect.top() - 359) < 20);
    }
    s.showPowerDownPanel = false;

    // Recovery: one record shows three buttons, two only a centred recover.
    s.showPowerLossPanel = true;
    // 50 of 200 lines give 25.0 %. The height is above the total on purpose: 30 of 10 would be 300
    // % and has to be held at 100.0 %.
    s.powerFile.printLineNo = 50;
    s.powerFile.printTotalLine = 200;
    s.powerFile.printHeight = 30;
    s.powerFile.totalHeight = 10;
    for (int records : {1, 2}) {
        s.powerLossPanelFileNum = records;
        rec.clear();
        fx.record(rec);
        // Recover stands at 93 while it shares the row with other buttons and moves to 377 when it
        // is alone.
        QCOMPARE(s.buttonLossRecover.getPos().x(), records == 1 ? 93 : 377);
        QCOMPARE(rec.findText(s.buttonLossRestart.getText()) != nullptr, records == 1);
    }
    QCOMPARE(s.textLossProgress.getText(), tr("Print Progress: %1 %").arg(QStringLiteral("25.0")));
    QCOMPARE(s.textLossHeight.getText(), tr("Print Height: %1 %").arg(QStringLiteral("100.0")));
    s.powerFile.printLineNo = 500; // more lines than the total: held at 100
    fx.paint();
    QCOMPARE(s.textLossProgress.getText(), tr("Print Progress: %1 %").arg(QStringLiteral("100.0")));
    s.showPowerLossPanel = false;

    // Touch grid colours: checked wins over hit, hit over hover.
    isFactoryMode = true;
    s.showScreenTouchTestPanel = true;
    // Four boxes stand in for the whole grid. The page still draws 112 circles, so it must not
    // read past the end of a short list.
    s.buttonTouchTestList.clear();
    for (int i = 0; i < 4; ++i)
        s.buttonTouchTestList.append(CheckBox());
    s.buttonTouchTestList[0].setChecked(true);
    s.buttonTouchTestList[0].setHitFlag(true);
    s.buttonTouchTestList[1].setHitFlag(true);
    s.buttonTouchTestList[2].setHoverFlag(true);
    rec.clear();
    fx.record(rec);
    QList<QColor> circles;
    // The recorded fills also contain other shapes; the circles alone stand for the touch cells.
    for (const FillItem &f : rec.fills())
        if (f.shape == FillItem::Ellipse)
            circles << f.color;
    QCOMPARE(circles.size(), 112);
    // Cell 0 is both checked and hit and must be green, cell 1 is grey for hit and cell 2 yellow
    // for hover. Cell 3 has a box without a flag and cell 4 has no box at all; both are white.
    QCOMPARE(circles.mid(0, 5), (QList<QColor>{QColor(0, 255, 0), QColor(160, 160, 160), QColor(247, 186, 64),
                                               Qt::white, Qt::white}));
    s.showScreenTouchTestPanel = false;
    // An empty colour list paints black.
    s.showScreenColorTestPanel = true;
    // Without colours there is no entry to pick, so the page needs a fallback instead of an index
    // into the list.
    s.screenColorList.clear();
    const QImage black = fx.paint();
    QCOMPARE(black.pixelColor(500, 300), QColor(Qt::black));
    s.showScreenColorTestPanel = false;
    isFactoryMode = false;

    // The badge of an empty notification list.
    s.showNotifyPanel = true;
    fx.paint();
    // With nothing pending the badge still shows a number, and the view button has no title to
    // show.
    QCOMPARE(s.labelNotifyInfo.getText(), QStringLiteral("0"));
    QCOMPARE(s.buttonNotifyView.getText(), QString());
}

// Sources joined with a line break where the page splits the text.
void Tests::recoveryTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QRect>("column");
    // The line break marks where the page cuts the text; each part is looked up as a text of its
    // own.
    const QString tipTwo = QStringLiteral("You can choose one operation\nfrom below.");
    QTest::newRow("en, file error") << "en" << int(FILE_ERROR)
                                    << QStringLiteral("We encountered a file error\nduring last build!") << tipTwo
                                    << QRect(75, 325, 450, 100);
    QTest::newRow("jp, power loss") << "jp" << int(POWER_LOSS)
                                    << QStringLiteral("We encountered a power loss during last build!") << tipTwo
                                    << QRect(30, 325, 540, 100);
    QTest::newRow("ru, serial error") << "ru" << int(SERIAL_ERROR)
                                      << QStringLiteral("We encountered a serial error during last build!") << tipTwo
                                      << QRect(75, 325, 450, 100);
    // In this row both texts are one piece, so they are looked up whole. A text cut at the wrong
    // place would not be found in the translation.
    QTest::newRow("cn, power loss") << "cn" << int(POWER_LOSS)
                                    << QStringLiteral("We encountered a power loss during last build!")
                                    << QStringLiteral("You can choose one operation from below.")
                                    << QRect(75, 325, 450, 100);
}

void Tests::recoveryTexts()
{
    QFETCH(QString, language);
    QFETCH(int, type);
    QFETCH(QString, loss);
    QFETCH(QString, tip);
    QFETCH(QRect, column);
    // The language goes into the fixture, so that the page and the tr() calls in the checks use
    // the same translation.
    ScreenFixture fx(UiBuild::Default, language);
    PaintWidget &s = fx.screen();
    started(s, false);
    s.showPowerLossPanel = true;
    s.powerLossPanelFileNum = 1;
    s.powerFile.lossType = type;
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    // A text drawn in a rectangle is recorded line by line, each translated.
    const QStringList lossLines = loss.split(QLatin1Char('\n'));
    const QStringList tipLines = tip.split(QLatin1Char('\n'));
    const TextItem *first = rec.findText(tr(qPrintable(lossLines.first())));
    QVERIFY2(first, qPrintable(loss));
    // The text has to begin in the first 30 pixels of the column: with a top of 325, between 325
    // and 354.
    QVERIFY(first->rect.top() >= column.top() && first->rect.top() < column.top() + 30);
    // Without a break, first() and last() are the same line and there is nothing more to look for.
    if (lossLines.size() > 1)
        QVERIFY(rec.findText(tr(qPrintable(lossLines.last()))));
    QVERIFY(rec.findText(tr(qPrintable(tipLines.last()))));
}

void Tests::logPaging()
{
    ScreenFixture fx(UiBuild::Portrait, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, false);
    s.showSerialLogPanel = true;
    // Counts the lines between rows by their pen colour. A row is followed by one unless it is the
    // fourth on the page, so a full page has 3 and a page with a single row has 1.
    auto separators = [](const RecordingDevice &rec) {
        int n = 0;
        for (const LineItem &l : rec.lines())
            n += l.pen.color() == QColor(195, 13, 14) ? 1 : 0;
        return n;
    };
    RecordingDevice rec(fx.canvasSize());
    // Four items fill one page exactly; the page count must not round up to a second, empty page.
    s.serialLogList = logItems(4);
    fx.record(rec);
    QCOMPARE(separators(rec), 3);
    QVERIFY(rec.findText(QStringLiteral("1 / 1")));
    QVERIFY(!rec.findImage(QStringLiteral(":/cn/setting/log-page-next-inactive")));

    s.serialLogList = logItems(5);
    s.serialLogPageIndex = 1;
    rec.clear();
    fx.record(rec);
    QCOMPARE(separators(rec), 1);
    QVERIFY(rec.findText(QStringLiteral("2 / 2")));
    QVERIFY(rec.findText(QStringLiteral("line 4")));
    // Despite their names, these pictures mark the directions that can be paged. On page 2 of 2
    // the ones for back and first are drawn, those for next and last are not.
    QVERIFY(rec.findImage(QStringLiteral(":/cn/setting/log-page-prev-inactive")));
    QVERIFY(rec.findImage(QStringLiteral(":/cn/setting/log-page-first-inactive")));
    QVERIFY(!rec.findImage(QStringLiteral(":/cn/setting/log-page-next-inactive")));
    QVERIFY(!rec.findImage(QStringLiteral(":/cn/setting/log-page-last-inactive")));

    // Paging by touch: First from page 1, Last back.
    fx.tapComponent(s.buttonSerialLogPageFirst);
    QCOMPARE(s.serialLogPageIndex, 0);
    fx.tapComponent(s.buttonSerialLogPageLast);
    QCOMPARE(s.serialLogPageIndex, 1);
    fx.tapComponent(s.buttonSerialLogClose);
    QVERIFY(!s.showSerialLogPanel);
}

void Tests::frenchWaitBox_data()
{
    QTest::addColumn<UiBuild>("build");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QRect>("box");
    // The language changes the left edge and the width but not the height. Both boxes share a
    // centre: 64 + 896 / 2 = 512 and 128 + 767 / 2 = 511 in whole pixels.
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
    started(s, false);
    s.isFileLoading = true;
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    bool found = false;
    for (const FillItem &f : rec.fills())
        found = found || (f.rect.toRect() == box && f.color == QColor(87, 87, 87, 200));
    QVERIFY(found);
    QVERIFY(rec.findText(tr("Loading print file...")));
    // Copied, because the text is compared again after rec.clear(), when a pointer into the
    // recording would no longer be valid.
    const TextItem textItem = *rec.findText(tr("Loading print file..."));
    const TextItem *text = &textItem;
    const QFont &expected = language == QLatin1String("fr") ? s.tab3_unitFont : s.tab1_numberFont;
    const QFont &other = language == QLatin1String("fr") ? s.tab1_numberFont : s.tab3_unitFont;
    QCOMPARE(text->font.pointSizeF(), expected.pointSizeF());
    // If the two fonts had the same size, the comparison above would pass with either of them and
    // prove nothing.
    QVERIFY(expected.pointSizeF() != other.pointSizeF());
    QVERIFY(!rec.findImage(QStringLiteral(":/main/load-40/load-40-1")));
    // About 1.07 billion ms is more than twelve days: the timer counts as running but does not
    // fire during the test, so the animation stays on its first picture.
    s.waitTimer.start(1 << 30, &s);
    rec.clear();
    fx.record(rec);
    const ImageItem *frame = rec.findImage(QStringLiteral(":/main/load-40/load-40-1"));
    QVERIFY(frame);
    // The first picture has to begin to the right of where the text ends; the numbers are printed
    // if it does not.
    QVERIFY2(frame->target.left() > text->rect.right(), qPrintable(QStringLiteral("%1 %2 %3").arg(frame->target.left()).arg(text->rect.left()).arg(text->rect.right())));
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
    // An x of -1 means that the position depends on the width of the picture and is worked out in
    // the test.
    QTest::newRow("portrait idle 1") << P << false << 1 << QPoint(-1, 222) << 50;
    QTest::newRow("portrait busy 0") << P << true << 0 << QPoint(515, 376) << 526;
    QTest::newRow("portrait busy 1") << P << true << 1 << QPoint(-1, 426) << 50;
    QTest::newRow("default idle 0") << D << false << 0 << QPoint(174, 593) << 947;
    QTest::newRow("default idle 1") << D << false << 1 << QPoint(174, 150) << 50;
    QTest::newRow("default busy 0") << D << true << 0 << QPoint(37, 787) << 947;
    QTest::newRow("default busy 1") << D << true << 1 << QPoint(37, 450) << 50;
}

void Tests::lockLayouts()
{
    QFETCH(UiBuild, build);
    QFETCH(bool, busy);
    QFETCH(int, step);
    QFETCH(QPoint, picture);
    QFETCH(int, hintY);
    // The expected positions are the same for one and two extruders; just the number of separators
    // changes. The count is part of the setup, so each needs a new fixture.
    for (int extruders : {1, 2}) {
        ScreenSetup setup;
        setup.build = build;
        setup.extruders = extruders;
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        started(s, true);
        s.showScreenSaverPanel = true;
        s.screenSaverStep = step;
        s.isPrinting = busy;
        s.printHeight = 50;
        // A total of zero must not be divided by.
        s.totalHeight = 0; // no height: the preview gets 0 %
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        // While printing, the lock shows the build plate in the place where it otherwise shows the
        // logo.
        const ImageLabel &label = busy ? s.imgBuildPlate : s.screenLogoIcon;
        QPoint expected = picture;
        // Centres the picture in a column 328 wide that begins at x = 105: a picture 200 wide
        // would stand at (328 - 200) / 2 + 105 = 169.
        if (expected.x() < 0)
            expected.setX((328 - label.getSize().width()) / 2 + 105);
        QCOMPARE(label.getPos(), expected);
        const TextItem *hint = rec.findText(tr("Touch anywhere to unlock"));
        QVERIFY(hint);
        QVERIFY(hint->rect.top() >= hintY && hint->rect.top() < hintY + 20);
        int separators = 0;
        // Picks out fills one pixel high in the separator colour, so other shapes in that colour
        // do not count.
        for (const FillItem &f : rec.fills())
            separators += f.color == QColor(195, 13, 34) && f.rect.height() == 1 ? 1 : 0;
        // An idle lock has one separator per extruder and a busy one has two more: with two
        // extruders that is 2 and 4.
        QCOMPARE(separators, busy ? extruders + 2 : extruders);
        // Nothing else is painted over the lock: not the board error.
        s.showBoardErrorPanel = true;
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
    started(s, false);
    s.enableCalibrateMode = true;
    s.showCalibrationPanel = true;
    s.calibrateStep = 0;
    // The buttons have no size until their tab was laid out, and a tap needs one. The place given
    // here for OK must equal the one checked at the end of the test.
    if (s.buttonCalibrateOK.getSize().isEmpty()) { // laid out by the Utilities tab
        s.buttonCalibrateOK.setData(259, 480, 204, 79);
        s.buttonCalibrateCancel.setData(561, 480, 204, 79);
    }
    QSignalSpy sent(&s, &PaintWidget::sendCommands);
    // Four taps lead to the last step but send three moves, so one of the steps sends nothing.
    for (int i = 0; i < 4; ++i)
        fx.tapComponent(s.buttonCalibrateOK);
    QCOMPARE(s.calibrateStep, 4);
    QCOMPARE(s.buttonCalibrateOK.getText(), tr("Done"));
    QCOMPARE(s.buttonCalibrateOK.getPos(), QPoint(411, 480));
    QCOMPARE(sent.count(), 3);
    // Each move sets the speed, lifts to Z20, travels to the corner and then goes down to Z0. The
    // lift has to come before the travel, or the nozzle would be drawn across the plate.
    const QList<std::string> corners[] = {
        {"G1 F4800\n", "G1 Z20\n", "G1 X202 Y10\n", "G1 Z0\n"},
        {"G1 F4800\n", "G1 Z20\n", "G1 X202 Y200\n", "G1 Z0\n"},
        {"G1 F4800\n", "G1 Z20\n", "G1 X3 Y200\n", "G1 Z0\n"},
    };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sent.at(i).at(0).value<QList<std::string>>(), corners[i]);
        QCOMPARE(sent.at(i).at(1).toBool(), false);
    }
    // The tap on Done closes the panel and sends no further move. The step, and the place of the
    // button, go back so that the next calibration starts afresh.
    fx.tapComponent(s.buttonCalibrateOK);
    QVERIFY(!s.showCalibrationPanel);
    QCOMPARE(s.calibrateStep, 0);
    QCOMPARE(s.buttonCalibrateOK.getPos(), QPoint(259, 480));
    QCOMPARE(sent.count(), 3);
}

void Tests::notifications()
{
    ScreenFixture fx(UiBuild::Default, QStringLiteral("en"));
    PaintWidget &s = fx.screen();
    started(s, false);
    // Two offers of the same kind: the one with id 7 is newer and is the one the strip has to
    // show.
    s.notifyProcessor.add(NotifyItem(NOTIFY_UPDATE_OTHER, 5, QStringLiteral("older"), QStringLiteral("a")));
    s.notifyProcessor.add(NotifyItem(NOTIFY_UPDATE_OTHER, 7, QStringLiteral("newer"), QStringLiteral("b")));
    s.showNotifyPanel = true;
    // As with calibration, the buttons get a size here if the strip has not yet been laid out, or
    // the taps would have nothing to hit.
    if (s.buttonNotifyView.getSize().isEmpty()) { // laid out by the notification strip
        s.buttonNotifyHide.setData(552, 35, 18, 18);
        s.buttonNotifyView.setData(0, 0, 500, 87);
        s.buttonNotifyDetailClose.setData(188, 882, 224, 79);
    }
    fx.tapComponent(s.buttonNotifyView);
    QVERIFY(s.showNotifyDetailPanel);
    // The detail opens on top of the strip, which stays and can still be hidden afterwards.
    QVERIFY(s.showNotifyPanel);
    QCOMPARE(s.currentNotifyItem.title, QStringLiteral("newer"));
    // Read from the file, because the read mark has to outlast the running program. Both ways of
    // spacing the JSON are accepted.
    const QByteArray cfg = kwqtest::readHostFile(applicationFile(APP_CONFIG_DIR, QStringLiteral("notify.cfg")));
    QVERIFY2(cfg.contains("\"last_read_msg_id\": 7") || cfg.contains("\"last_read_msg_id\":7"), cfg.constData());
    fx.tapComponent(s.buttonNotifyDetailClose);
    QVERIFY(!s.showNotifyDetailPanel);
    fx.tapComponent(s.buttonNotifyHide);
    QVERIFY(!s.showNotifyPanel);
    // Hiding the strip also drops the pending items, so the list is empty afterwards.
    QCOMPARE(s.notifyProcessor.getNotifyCount(), 0);
}

void Tests::touchTestEndsWhenAllTouched()
{
    ScreenSetup setup;
    setup.build = UiBuild::Portrait;
    // Factory mode is part of the setup, so it is already on while the screen is being built.
    setup.factoryMode = true;
    ScreenFixture fx(setup);
    PaintWidget &s = fx.screen();
    started(s, false);
    QCOMPARE(s.buttonTouchTestList.size(), 112);
    QCOMPARE(s.buttonTouchTestList.last().getPos(), QPoint(952, 530));
    s.showScreenTouchTestPanel = true;
    for (int i = 0; i < s.buttonTouchTestList.size(); ++i) {
        const CheckBox &cell = s.buttonTouchTestList.at(i);
        // The offset puts the tap well inside the cell: for the last one, at (952, 530), it lands
        // on (987, 565).
        fx.tap(cell.getPos() + QPoint(35, 35));
        // The panel has to stay open even after the last cell is touched, so that its colour can
        // still be seen.
        QVERIFY(s.showScreenTouchTestPanel);
        QVERIFY(cell.isChecked());
    }
    // With all 112 cells checked, the next touch ends the test wherever it lands. The marks are
    // cleared with it, so a new run begins with an empty grid.
    fx.tap(QPoint(1, 1));
    QVERIFY(!s.showScreenTouchTestPanel);
    QVERIFY(!s.buttonTouchTestList.first().isChecked());
}

// Holds no state of its own. A test added to the Area specialisation runs only once it has a slot
// here, and its _data function needs a slot as well.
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

KWQ_SCREEN_TEST_MAIN(TestScreenSystem)
#include "tst_screensystem.moc"
