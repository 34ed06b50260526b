// The screen's timer handler and its start-up duties, the idle watch of the
// screen lock with its layout alternation, and the cloud machine-bind
// broadcast. Painting of the system pages lies in paintwidget-draw-system-*.cpp.
//
// Every timer of the screen ticks in timerEvent. After each tick the
// start-up duties run: they end the splash once the printer link is up (at
// once with a network module, else when the bar is full), lock the screen at
// the end of the splash when the lock is on, arm the idle watch, schedule
// the bind broadcast once and ask for the first storage figures on the
// fifth tick. A short duty timer keeps them running after the splash while
// one still waits for the link or a network module, so none waits for an
// unrelated timer.

#include "paintwidget.h"
#include "paintwidget-advanced.h"

#include "kwqplatform.h"
#include "utility/config.h"

#include <QDebug>
#include <QTimer>
#include <QTimerEvent>

namespace {

// The start-up progress ends at this count.
constexpr int LOADING_DONE = 100;
// Period of the duty timer that keeps the start-up duties running.
constexpr int STARTUP_DUTY_MS = 1000;
// The tick on which the first storage figures are asked for.
constexpr int STORAGE_TICK = 5;
// Delay of the machine-bind broadcast after a network module is ready.
constexpr int BIND_BROADCAST_DELAY_MS = 5000;
// The idle watch: a check every 2 s (10 s while the lock is off); a gap
// outside 1001 to 3999 ms restarts the count; 300 s idle lock the screen.
constexpr int IDLE_CHECK_MS = 2000;
constexpr int IDLE_CHECK_OFF_MS = 10000;
constexpr qint64 IDLE_GAP_MIN_MS = 1001;
constexpr qint64 IDLE_GAP_MAX_MS = 3999;
constexpr qint64 IDLE_LOCK_S = 300;
// The lock screen swaps its layout this often.
constexpr int SAVER_SWITCH_MS = 30000;

} // namespace

// ---- Timers ----

// Every timer of the screen ticks here; the timer is told apart by its id.
void PaintWidget::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (id == loadingTimer.timerId()) {
        // The start-up progress: one step a tick up to 100; at 100 without
        // the link the safe-mode button shows and later ticks change nothing
        // (the duties end the splash once the link is up).
        if (isPreLoading && loadingValue < LOADING_DONE) {
            loadingValue = qMin(loadingValue + 1, LOADING_DONE);
            if (loadingValue == LOADING_DONE && !isSerialConnected)
                buttonEnterSafeMode.setVisible(true);
            update();
        } else if (isPreLoading && loadingValue > LOADING_DONE) {
            loadingValue = LOADING_DONE;
            update();
        }
    } else if (id == updateTimeTimer.timerId()) {
        // The Wi-Fi scan animation turns while the settings list shows the
        // Wi-Fi row.
        if (!isWifiLoading) {
            updateTimeTimer.stop();
        } else if (showSettingPanel && listSettings.getCurrentSelect() == listSettingWifiIndex) {
            wifiLoadAnim.Step();
            update();
        }
    } else if (id == waitTimer.timerId() || id == firmUpdateTimer.timerId() || id == copymoveTimer.timerId() ||
               id == cloudBindTimer.timerId() || id == clearPrintStatTimer.timerId() ||
               id == changeStepPerUnitTimer.timerId() || id == changePIDTimer.timerId() ||
               id == PIDAutoTuneStartLoadTimer.timerId()) {
        // The eight wait timers drive the one busy animation.
        waitLoadAnim.Step();
        update();
    }
    // The Home wait's time limit (paintwidget-mouseevent-home.cpp).
    if (id == waitTimer.timerId())
        watchOperationWait();
    // The hardware pages' waits for the board and their time-outs
    // (paintwidget-mouseevent-advanced-hardware.cpp).
    if (id == changeStepPerUnitTimer.timerId() || id == changePIDTimer.timerId() ||
        id == PIDAutoTuneStartLoadTimer.timerId())
        AdvancedArea::watchWaits(*this, id);
    runStartupDuties();
}

// The duties after every tick, whichever timer fired.
void PaintWidget::runStartupDuties()
{
    const bool network = isWifiInitialized || isEthernetInitialized;

    // The splash ends once the link is up: at once with a network module,
    // else as soon as the bar is full.
    if (isPreLoading && isSerialConnected && (network || loadingValue >= LOADING_DONE))
        endSplash();

    // The idle watch, once, when the lock is on (the splash's end arms it
    // too, whatever the link and network state).
    if (isSerialConnected && network && isInitialized && !isPreLoading)
        armIdleWatch();

    // The bind broadcast, once, when bound and a network module is ready.
    if (network && isCloudBinded && !isMachineBindSignalSend) {
        isMachineBindSignalSend = true;
        QTimer::singleShot(BIND_BROADCAST_DELAY_MS, this, SLOT(onSendMachineBindedSignal()));
    }

    // The first storage figures on the fifth tick.
    if (firstStartupCount < STORAGE_TICK) {
        ++firstStartupCount;
        if (firstStartupCount == STORAGE_TICK) {
            qDebug() << "[PaintMain]" << "first calculating storage";
            emit triggerCalcStorageTask();
        }
    }

    // The duty timer runs only while the splash has ended and a duty still
    // waits for a network module (the bind broadcast); a later binding
    // comes with the cloud page's own wait timer.
    const bool waiting = !isPreLoading && !network && !isMachineBindSignalSend;
    if (waiting && !startupDutyTimer.isActive() && !loadingTimer.isActive())
        startupDutyTimer.start(STARTUP_DUTY_MS, this);
    else if (!waiting && startupDutyTimer.isActive())
        startupDutyTimer.stop();
}

void PaintWidget::endSplash()
{
    loadingTimer.stop();
    isPreLoading = false;
    loadingValue = 0;
    isInitialized = true;
    lockAtSplashEnd();
    update();
}

// With the lock on, the lock screen is up when the splash ends, however it
// ends (safe mode included), and the idle watch is armed. Factory mode
// never locks.
void PaintWidget::lockAtSplashEnd()
{
    // Only the splash's one end counts, whether or not it locked.
    if (splashLockDone)
        return;
    splashLockDone = true;
    if (isFactoryMode || !isEnableLockScreen)
        return;
    if (!showScreenSaverPanel) {
        screenSaverStep = 0;
        showScreenSaverPanel = true;
        QTimer::singleShot(SAVER_SWITCH_MS, this, SLOT(onSwitchScreenSaver()));
    }
    if (!isActiveDetectStart) {
        isActiveDetectStart = true;
        resetActiveState();
        QTimer::singleShot(IDLE_CHECK_MS, this, SLOT(onDetectActivetate()));
    }
    update();
}

void PaintWidget::armIdleWatch()
{
    if (isActiveDetectStart || isFactoryMode || isSafeMode || !isEnableLockScreen)
        return;
    qDebug() << "[PaintMain]" << "start detect activity at startup";
    isActiveDetectStart = true;
    resetActiveState();
    QTimer::singleShot(IDLE_CHECK_MS, this, SLOT(onDetectActivetate()));
}

// ---- Idle watch ----

void PaintWidget::resetActiveState()
{
    lastActiveTime = platformNow();
    lastActiveCheckTickTime = lastActiveTime;
    lockEntryTouchTime = lastActiveTime;
}

// One idle check; it always schedules the next.
void PaintWidget::onDetectActivetate()
{
    const QDateTime now = platformNow();
    const qint64 gap = lastActiveCheckTickTime.msecsTo(now);
    lastActiveCheckTickTime = now;

    // An unlock entry left alone closes; the lock screen stays.
    if (showScreenSaverPanel && showScreenSaverPasswordPanel &&
        lockEntryTouchTime.msecsTo(now) >= LOCK_ENTRY_IDLE_MS)
        closeLockEntry();

    if (isSafeMode || !isEnableLockScreen) {
        lastActiveTime = now;
        QTimer::singleShot(IDLE_CHECK_OFF_MS, this, SLOT(onDetectActivetate()));
        return;
    }
    if (gap < IDLE_GAP_MIN_MS || gap > IDLE_GAP_MAX_MS) {
        lastActiveTime = now;
    } else {
        const qint64 idle = lastActiveTime.secsTo(now);
        const bool up = showScreenSaverPanel || showScreenSaverPasswordPanel;
        if (idle >= IDLE_LOCK_S && !up) {
            screenSaverStep = 0;
            showScreenSaverPanel = true;
            update();
            QTimer::singleShot(SAVER_SWITCH_MS, this, SLOT(onSwitchScreenSaver()));
        } else if (idle >= IDLE_LOCK_S || showScreenSaverPanel) {
            lastActiveTime = now;
        }
    }
    QTimer::singleShot(IDLE_CHECK_MS, this, SLOT(onDetectActivetate()));
}

// Close the unlock entry: the field emptied and masked, the keyboard
// hidden, the eye reset; the lock screen stays.
void PaintWidget::closeLockEntry()
{
    showScreenSaverPasswordPanel = false;
    showScreenSaverPasswordErrorPanel = false;
    editScreenLockPassword.Clear();
    editScreenLockPassword.setSecure(true);
    checkScreenLockPasswordInputSecure.setChecked(false);
    screenLockPasswordBoard.setVisible(false);
    update();
}

// One step of the lock screen's layout alternation.
void PaintWidget::onSwitchScreenSaver()
{
    if (!showScreenSaverPanel) {
        screenSaverStep = 0;
        return;
    }
    screenSaverStep = (screenSaverStep + 1) % 2;
    update();
    QTimer::singleShot(SAVER_SWITCH_MS, this, SLOT(onSwitchScreenSaver()));
}

// ---- Cloud machine-bind broadcast ----

// The broadcast carries no account data: the command and the model name.
void PaintWidget::onSendMachineBindedSignal()
{
    MachineBindCommand command;
    command.valid = true;
    command.isServerConnected = false;
    command.typeID = MessageType::MachineBindCommand;
    command.descriptor = -1;
    command.bindType = BIND_COMMAND_SEND;
    command.userName.clear();
    command.password.clear();
    command.printType = getMachineTypeString(globalCfg.printerType);
    emit signalBroadcastMachineBindRequest(command);
}
