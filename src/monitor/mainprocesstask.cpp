// The monitor's worker: its loop, the watcher, the handed-over mode, the
// power loss and the power-off.

#include "monitor/mainprocesstask.h"

#include "kwqplatform.h"
#include "monitor/modesignals.h"
#include "network/protocol.h"
#include "auxframe.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QtDebug>

// The timers are children of the worker, so they move with it to another thread. They are started
// later, from the worker's own slots and loop.
MainProcessTask::MainProcessTask(bool enableMonitor, QObject *parent)
    : QThread(parent)
    , enableBatteryMonitor(enableMonitor)
    , accountingTimer(new QTimer(this))
    , shutdownTimer(new QTimer(this))
    , poweroffDelayMs(platformPeriodMs("KWQ_MONITOR_POWEROFF_MS", POWEROFF_DELAY_MS))
    , unreachedPoweroffDelayMs(platformPeriodMs("KWQ_MONITOR_UNREACHED_POWEROFF_MS", UNREACHED_POWEROFF_DELAY_MS))
{
    // Single shot: onCheckPowerOnTime starts it again after the file is written, so periods cannot
    // pile up.
    accountingTimer->setSingleShot(true);
    accountingTimer->setInterval(platformPeriodMs("KWQ_MONITOR_ACCOUNTING_MS", ACCOUNTING_PERIOD_MS));
    connect(accountingTimer, &QTimer::timeout, this, &MainProcessTask::onCheckPowerOnTime);
    shutdownTimer->setSingleShot(true);
    connect(shutdownTimer, &QTimer::timeout, this, &MainProcessTask::onShutDownSystem);
}

void MainProcessTask::processLoop()
{
    if (enableBatteryMonitor)
        initPowerTask();
    // Loaded before the first period begins, since each save writes the loaded total plus the
    // current time; saving earlier would lose the old total.
    loadPrinterStatCfg();
    startTimeStamp = platformNow();
    accountingTimer->start();

    const int modeDescriptor = ModeSignals::readDescriptor();
    // Without a valid descriptor the monitor still runs, but keeps the mode it was started with.
    if (modeDescriptor >= 0) {
        modeNotifier = new QSocketNotifier(modeDescriptor, QSocketNotifier::Read, this);
        connect(modeNotifier, &QSocketNotifier::activated, this, &MainProcessTask::onModeSignal);
    }

    // This loop delivers the timers, the mode notifier and the queued power-loss reports. It
    // returns when Close() calls exit on the thread.
    QEventLoop loop;
    loop.exec();
    emit taskFinished();
}

bool MainProcessTask::initPowerTask()
{
    // Has no parent, as an object with one cannot be moved to another thread.
    powerTask = new PowerLossTask;
    auto *thread = new QThread;
    powerTask->moveToThread(thread);
    connect(powerTask, &PowerLossTask::triggerPowerLoss, this, &MainProcessTask::onPowerLossProcess,
            Qt::QueuedConnection);
    connect(powerTask, &QObject::destroyed, this, &MainProcessTask::onPowerTaskDestroyed, Qt::QueuedConnection);
    connect(powerTask, &PowerLossTask::taskFinished, thread, &QThread::quit);
    connect(thread, &QThread::started, powerTask, &PowerLossTask::processLoop);
    // The chain at the end: taskFinished quits the thread, and its finished signal then deletes
    // both watcher and thread.
    connect(thread, &QThread::finished, powerTask, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &MainProcessTask::onPowerThreadDestroyed, Qt::QueuedConnection);
    thread->start();
    return true;
}

void MainProcessTask::onModeSignal()
{
    const ModeSignals::Mode mode = ModeSignals::takeLastMode();
    if (mode == ModeSignals::NONE)
        return;
    // The power-off is already timed by then, so the watch is left as it is.
    if (isPowerDown) {
        qDebug() << "[KWQMonitor]" << "mode handed over after the power loss, ignored";
        return;
    }
    setBatteryWatch(mode == ModeSignals::WATCH);
}

void MainProcessTask::setBatteryWatch(bool on)
{
    qDebug() << "[KWQMonitor]" << "battery watch" << (on ? "on" : "off");
    enableBatteryMonitor = on;
    if (on && !powerTask) {
        initPowerTask();
    } else if (!on && powerTask) {
        // The watcher ends its script and its thread deletes it.
        powerTask->Close();
        // Cleared at once, not when the deletion comes: switching on again straight after must
        // start a new watcher, not find the one that is ending.
        powerTask.clear();
    }
}

void MainProcessTask::onPowerLossProcess()
{
    // Only the first report counts; a repeat would restart the shutdown timer and put off the
    // power-off.
    if (isPowerDown)
        return;
    if (!enableBatteryMonitor) {
        // A report still on its way from a watcher switched off.
        qDebug() << "[KWQMonitor]" << "power loss reported while the watch is off, ignored";
        return;
    }
    qDebug() << "[KWQMonitor]" << "about to send power loss message";
    isPowerDown = true;
    accountingTimer->stop();
    // Counts the part of the period since the last accounting and writes the file while there is
    // still power.
    checkCurrentPowerOnTime();

    QueryCommand command;
    command.command = QStringLiteral("system.powerloss");
    const bool connected = deliverMessage(command);
    qDebug() << "[KWQMonitor]" << "wait to send poweroff command" << connected;
    // The delay depends on whether the message was delivered: one value if it was, another if
    // nobody was reached.
    shutdownTimer->start(connected ? poweroffDelayMs : unreachedPoweroffDelayMs);
}

void MainProcessTask::onShutDownSystem()
{
    qDebug() << "[KWQMonitor]" << "send poweroff command";
    isPowerDown = true;
    SetScreenBrightness(0);
    // Must come before the power-off command, so that written data is on the storage when power
    // goes.
    SetGlobalFileSync();
    platformRunProcess(QString::fromLatin1(TOOL_POWEROFF), QStringList());
}

void MainProcessTask::onPowerTaskDestroyed()
{
    qDebug() << "[KWQMonitor]" << "power task destroyed";
}

void MainProcessTask::onPowerThreadDestroyed()
{
    qDebug() << "[KWQMonitor]" << "power thread destroyed";
}

void MainProcessTask::Close()
{
    if (forceStop)
        return;
    forceStop = true;
    if (powerTask)
        powerTask->Close();
    // thread() is the thread this object lives in, not the one it could run as a QThread itself;
    // its exit ends the loop in processLoop.
    thread()->exit(0);
}

void MainProcessTask::onClose()
{
    Close();
}
