#ifndef MONITOR_MAINPROCESSTASK_H
#define MONITOR_MAINPROCESSTASK_H

// The power-loss monitor's worker. It keeps the power-on time statistics
// every 30 s and, while the battery watch is on, runs the power-loss watcher
// on a thread of its own. When the board switches to its battery it saves
// the statistics, tells the screen once with a "system.powerloss" query,
// and after a delay darkens the back-light, flushes the file systems and
// powers the board off. A monitor started beside it hands over its mode
// (ModeSignals), which switches the watcher on or off.
//
// Files: mainprocesstask.cpp (loop, watcher, mode, power loss, power-off),
// mainprocesstask-stats.cpp (the power-on time statistics).
// Everything runs on the worker's thread; the watcher's signals arrive
// queued.

#include "tasks/powerlosstask.h"

#include <QDateTime>
#include <QPointer>
#include <QThread>

class QSocketNotifier;
class QTimer;

class MainProcessTask : public QThread
{
    Q_OBJECT

public:
    // The standard periods; the environment variables beside them may
    // shorten each for tests (platformPeriodMs).
    static constexpr int ACCOUNTING_PERIOD_MS = 30000;       // KWQ_MONITOR_ACCOUNTING_MS
    static constexpr int POWEROFF_DELAY_MS = 10000;          // KWQ_MONITOR_POWEROFF_MS
    static constexpr int UNREACHED_POWEROFF_DELAY_MS = 5000; // KWQ_MONITOR_UNREACHED_POWEROFF_MS
    // Seconds one accounting adds when the clock jumped (the period).
    static constexpr qint64 ACCOUNTING_PERIOD_S = ACCOUNTING_PERIOD_MS / 1000;
    // Longest step one accounting takes from the clock, in seconds.
    static constexpr qint64 MAX_ACCOUNTED_STEP_S = 60;

    MainProcessTask(bool enableMonitor, QObject *parent = nullptr);

    // Once only: close the watcher and end the worker's event loop.
    void Close();
    // Create and start the watcher; always true.
    bool initPowerTask();

    // ---- Statistics (mainprocesstask-stats.cpp) ----
    void savePrintStatCfg();
    void loadPrinterStatCfg();
    void checkCurrentPowerOnTime();

signals:
    void taskFinished();
    void triggerThreadClose();

public slots:
    void onClose();
    void processLoop();
    void onPowerLossProcess();
    void onPowerTaskDestroyed();
    void onPowerThreadDestroyed();
    void onShutDownSystem();
    void onCheckPowerOnTime();
    // A mode handed over by another monitor.
    void onModeSignal();

private:
    friend struct MonitorInspector;

    // Switch the watcher on or off; the statistics go on either way.
    void setBatteryWatch(bool on);

    bool forceStop = false;
    QPointer<PowerLossTask> powerTask;
    bool enableBatteryMonitor;

    // ---- Statistics, in seconds ----
    qint64 totalPowerOnTime = 0;   // all earlier runs, as loaded
    qint64 lastPowerOnTime = 0;    // the previous run's current time
    qint64 currentPowerOnTime = 0; // counted in this run
    QDateTime startTimeStamp;      // time of the last accounting
    bool isPowerDown = false;      // power loss handled; accounting stopped

    // ---- Timers and the mode pipe (children, so they move with the task) ----
    QTimer *accountingTimer;
    QTimer *shutdownTimer;
    QSocketNotifier *modeNotifier = nullptr;
    const int poweroffDelayMs;
    const int unreachedPoweroffDelayMs;
};

#endif // MONITOR_MAINPROCESSTASK_H
