// The main window's construction, the screen connections, the thread
// pattern every task is started by, the print-log, power-loss, battery,
// system and local-server tasks, the filament counters handed to the
// printer link, Escape, and the close that ends every task.

#include "mainwindow.h"
#include "mainwindow-tasks.h"

#include "global.h"
#include "network/localserverwiring.h"
#include "network/localservertask.h"
#include "paintwidget.h"
#include "print/serialmanagertask.h"
#include "tasks/batteryvoltask.h"
#include "tasks/powerlosstask.h"
#include "tasks/printlogprocesstask.h"
#include "tasks/systemcommandtask.h"
#include "types.h"
#include "utility/config.h"
#include "utility/filamentcounters.h"
#include "utility/utility.h"

#include <QCloseEvent>
#include <QDebug>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QThread>

namespace {

// One value for the whole process, not per window. It starts at 1200000 ms, which is 20 minutes,
// and is a plain int without a lock, so set it from the GUI thread.
int updateCheckIntervalMs = MainWindow::UPDATE_CHECK_INTERVAL_MS;

// The text of a resource up to its first zero byte; false when it is
// missing or empty.
bool resourceText(const QString &path, QString &text)
{
    QByteArray buffer;
    // A count of zero or less means there is nothing to use; text is then left as the caller had
    // it.
    if (Utility::GetResourceBuffer(buffer, path) <= 0)
        return false;
    // For the bytes "abc" followed by two zeros, indexOf gives 3 and left(3) keeps "abc". Without
    // a zero byte it gives -1 and the whole buffer is taken. A zero in first place gives an empty
    // text, still with a result of true.
    const int zero = buffer.indexOf('\0');
    text = QString::fromUtf8(zero < 0 ? buffer : buffer.left(zero));
    return true;
}

} // namespace

// Only stores the number, unchecked; no timer is touched here.
void MainWindow::setUpdateCheckInterval(int ms)
{
    updateCheckIntervalMs = ms;
}

int MainWindow::updateCheckInterval()
{
    return updateCheckIntervalMs;
}

// The order of the body matters. The screen must exist before the connections and tasks, which
// name it as sender or receiver, and the window's own connections are made before a task can
// report. Both pointers are borrowed: the caller keeps the print file and the logger alive for as
// long as the window and its tasks use them.
MainWindow::MainWindow(GCodeFile *filePtr, SerialLog *logger, QWidget *parent, UiBuild build)
    : QMainWindow(parent), printFileObj(filePtr), logManagerPtr(logger)
{
    // The window: 1024 x 600 in both builds; the default build turns its
    // canvas inside the screen object.
    setObjectName(QStringLiteral("MainWindow"));
    // Set before the screen is created, because a child widget takes its parent's locale.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setWindowTitle(tr("KWQUI"));
    mainWidget = new PaintWidget(this, build);
    mainWidget->setObjectName(QStringLiteral("mainWidget"));
    setCentralWidget(mainWidget);
    const QSize size(WINDOW_WIDTH, WINDOW_HEIGHT);
    // Equal minimum and maximum sizes keep the window and its canvas from being resized. The casts
    // give both list entries the same type, which the range loop needs to deduce its element type.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(mainWidget)}) {
        w->setMinimumSize(size);
        w->setMaximumSize(size);
    }
    setGeometry(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    mainWidget->setGeometry(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);

    // The head and tail the network jobs write around the interface settings.
    resourceText(QStringLiteral(":/txt/network-pre"), networkInterfacePreText);
    // The results are not looked at: a missing resource leaves its text as it was.
    resourceText(QStringLiteral(":/txt/network-last"), networkInterfaceLastText);

    mainWidget->setSerialLogger(logManagerPtr);
    loadTask = nullptr;

    // The screen's requests and the window's reports.
    PaintWidget *w = mainWidget;
    // Screen and window live on the GUI thread, so these default connections call the slot
    // directly: it has finished by the time the screen's emit returns. A slow slot here holds up
    // the screen.
    connect(w, &PaintWidget::printStart, this, &MainWindow::onUIPrintStart);
    connect(w, &PaintWidget::printPause, this, &MainWindow::onUIPrintPause);
    connect(w, &PaintWidget::printResume, this, &MainWindow::onUIPrintResume);
    connect(w, &PaintWidget::printStop, this, &MainWindow::onUIPrintStop);
    connect(w, &PaintWidget::printRecover, this, &MainWindow::onUIPrintRecover);
    connect(w, &PaintWidget::triggerNetworkTask, this, &MainWindow::onStartNetworkTask);
    connect(w, &PaintWidget::triggerWifiTask, this, &MainWindow::onStartWifiTask);
    connect(w, &PaintWidget::printRestart, this, &MainWindow::onUIPrintReStart);
    connect(w, &PaintWidget::triggerNetworkInfoChanged, this, &MainWindow::onNetworkChangeInfoChanged);
    connect(w, &PaintWidget::triggerFirmwareUpdateTask, this, &MainWindow::onStartFirmwareUpdateTask);
    connect(this, &MainWindow::serialPortConnected, w, &PaintWidget::onSerialPortConnected);
    connect(this, &MainWindow::printFileLoad, w, &PaintWidget::onPrintFileLoad);
    connect(this, &MainWindow::networkStatusChanged, w, &PaintWidget::onNetworkStatusChanged);
    connect(this, &MainWindow::showMessageBox, w, &PaintWidget::onShowMessageBox);
    connect(this, &MainWindow::triggerPowerLossFileExist, w, &PaintWidget::onPowerLossFileExist);
    // Queued, so the screen handles the version after the emitting code has returned to the event
    // loop, not in the middle of it.
    connect(this, &MainWindow::triggerNewKWQVersionInfo, w, &PaintWidget::on_request_versioninfo,
            Qt::QueuedConnection);
    connect(this, &MainWindow::triggerNewFirmwareVersionInfo, w, &PaintWidget::on_request_firmware_versioninfo,
            Qt::QueuedConnection);
    connect(this, &MainWindow::triggerUpdateTask, w, &PaintWidget::onStartUpdateTask);

    // A single-shot timer fires once per start, so each further check needs a new start().
    updateTimer.setSingleShot(true);
    connect(&updateTimer, &QTimer::timeout, this, &MainWindow::onCheckUpdate);

    for (int i = 0; i < 2; ++i) {
        // Must stay ahead of loadExtruderCfg, or the loaded counters would be wiped.
        backupTotalFilamentUsedInMM[i] = backupTotalPrintFilamentUsedInMM[i] = 0;
        backupTotalFilamentUsedInMG[i] = backupTotalPrintFilamentUsedInMG[i] = 0;
    }
    loadExtruderCfg();

    // The print-log task comes before the local message service, which
    // receives it.
    initPrintLogTask();
    // With useMonitorTask set, powerTask stays null and power-loss reports come in through the
    // local message service, which initLocalServerTask wires to the same two slots.
    if (!useMonitorTask)
        initPowerTask();
    initBatteryTask();
    initSerialConnection();
    initNetwork();
    initSystemTask();
    initLocalServerTask();
    initOtherProcesses();
}

// Clears the print file but does not delete it, since the window does not own it. The tasks share
// that file, so endTasks must have run first; closing the window does that.
MainWindow::~MainWindow()
{
    if (printFileObj)
        printFileObj->Clear();
}

// ---- The long-lived tasks ----

void MainWindow::initPrintLogTask()
{
    auto *task = new PrintLogProcessTask(globalCfg.isEnableUEIP, getMachineTypeString(globalCfg.printerType),
                                         globalCfg.printerSerialNo, globalCfg.language);
    // A guarded pointer turns null by itself when the task is deleted, which is what the tests in
    // endTasks and initLocalServerTask rely on.
    printLogTask = task;
    // startTask runs this lambda before it starts the thread, so no signal of the task can be
    // missed. It also runs before startTask returns, so capturing the local task by reference is
    // sound.
    startTask(task, &MainWindow::onPrintLogProcessTaskDestroyed, &MainWindow::onPringLogProcessThreadDestroyed,
              [&](QThread *) {
                  PaintWidget *w = mainWidget;
                  // Queued connections carry the call to the thread the task lives in; a direct
                  // one would run the slot on the GUI thread, beside the task's own work.
                  connect(w, &PaintWidget::triggerAddCompletedState, task, &PrintLogProcessTask::onAddCompletedState,
                          Qt::QueuedConnection);
                  connect(w, &PaintWidget::triggerAddPrintState, task, &PrintLogProcessTask::onAdd,
                          Qt::QueuedConnection);
                  connect(w, &PaintWidget::triggerAddPrintStateLite, task, &PrintLogProcessTask::onAddLite,
                          Qt::QueuedConnection);
                  connect(w, &PaintWidget::triggerClearPrintState, task, &PrintLogProcessTask::onClearLog,
                          Qt::QueuedConnection);
                  connect(this, &MainWindow::versionStringDetected, task,
                          &PrintLogProcessTask::onVersionStringDetected, Qt::QueuedConnection);
                  connect(this, &MainWindow::triggerStartSendLog, task, &PrintLogProcessTask::onStartSendLog,
                          Qt::QueuedConnection);
                  // The one connection in the other direction: the answer must be handled on the
                  // GUI thread, the only one that may touch widgets.
                  connect(task, &PrintLogProcessTask::clearLogFinished, w, &PaintWidget::onClearLogFinished,
                          Qt::QueuedConnection);
              });
}

void MainWindow::initPowerTask()
{
    auto *task = new PowerLossTask();
    powerTask = task;
    startTask(task, &MainWindow::onPowerTaskDestroyed, &MainWindow::onPowerThreadDestroyed, [&](QThread *) {
        // Both receivers live on the GUI thread and are served in the order of connection: the
        // window first, then the screen.
        connect(task, &PowerLossTask::triggerPowerLoss, this, &MainWindow::onPowerLossProcess, Qt::QueuedConnection);
        connect(task, &PowerLossTask::triggerPowerLoss, mainWidget, &PaintWidget::onPowerLossProcess,
                Qt::QueuedConnection);
    });
}

void MainWindow::initBatteryTask()
{
    auto *task = new BatteryVolTask();
    batteryTask = task;
    startTask(task, &MainWindow::onBatteryTaskDestroyed, &MainWindow::onBatteryThreadDestroyed, [&](QThread *) {
        connect(task, &BatteryVolTask::signalNewBatteryValue, mainWidget, &PaintWidget::onNewBatteryValue,
                Qt::QueuedConnection);
    });
}

void MainWindow::initSystemTask()
{
    auto *task = new SystemCommandTask();
    systemTask = task;
    startTask(task, &MainWindow::onSystemTaskDestroyed, &MainWindow::onSystemThreadDestroyed, [&](QThread *) {
        // A request and its answer, both queued: the storage is worked out on the task's thread
        // while the screen goes on handling input.
        connect(mainWidget, &PaintWidget::triggerCalcStorageTask, task, &SystemCommandTask::onNewCalcStorageTask,
                Qt::QueuedConnection);
        connect(task, &SystemCommandTask::calcStorageTask, mainWidget, &PaintWidget::onCalcStorageResult,
                Qt::QueuedConnection);
    });
}

void MainWindow::initLocalServerTask()
{
    auto *task = new LocalServerTask;
    localTask = task;
    startTask(task, &MainWindow::onLocalTaskDestroyed, &MainWindow::onLocalThreadDestroyed, [&](QThread *) {
        connectLocalServerScreen(task, mainWidget);
        // Null if the print-log task was not started before this or has already ended; the message
        // service then runs without it.
        if (printLogTask)
            connectLocalServerPrintLog(task, printLogTask.data());
        connect(task, &LocalServerTask::request_versioninfo, this, &MainWindow::onRequestVersionInfo,
                Qt::QueuedConnection);
        // The same pair of slots, in the same order, as in initPowerTask, so a loss reported by a
        // message is handled like one seen by the power task.
        connect(task, &LocalServerTask::request_powerlossevent, this, &MainWindow::onPowerLossProcess,
                Qt::QueuedConnection);
        connect(task, &LocalServerTask::request_powerlossevent, mainWidget, &PaintWidget::onPowerLossProcess,
                Qt::QueuedConnection);
    });
}

// The camera task is not started in this version.
void MainWindow::initCameraTask()
{
}

// Read the filament counters the printer link adds to; a missing file, a
// file that does not parse or a missing key leaves zeros.
void MainWindow::loadExtruderCfg()
{
    // All four arguments are arrays of two doubles, so the compiler will not notice a swap: total
    // then print in millimetres, then total and print in milligrams.
    readFilamentCounters(extruderCfgFileName, backupTotalFilamentUsedInMM, backupTotalPrintFilamentUsedInMM,
                         backupTotalFilamentUsedInMG, backupTotalPrintFilamentUsedInMG);
}

// ---- Keys and closing ----

void MainWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Acts on release, and only if no focused child has taken the key. close() leads to
    // closeEvent, so Escape ends the tasks as any other close does.
    if (event->key() == Qt::Key_Escape)
        close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (showDebugMsg)
        qDebug() << "[Main]" << "closevent:" << (serialTask.isNull() ? "true" : "false");
    // Blocks the GUI thread until the task threads end or the wait of 15 seconds runs out; only
    // then is the close accepted.
    endTasks();
    event->accept();
}

// Close every task: the network jobs and a flash stop on triggerThreadClose,
// the long-lived tasks and the local message service are closed directly,
// a running load is let finish; then every task thread is waited for, so
// that nothing runs on the shared print file or serial log once the window
// is gone.
void MainWindow::endTasks()
{
    // The flag is set before any work, so a second close, or a call arriving from within this one,
    // returns at once.
    if (tasksEnded)
        return;
    tasksEnded = true;
    needExit = true;
    updateTimer.stop();
    emit triggerThreadClose();
    // Each pointer is tested because a task may never have started or may already be deleted.
    // Close() is called from the GUI thread while the task runs on its own, so it has to allow
    // that.
    if (networkCheckTask)
        networkCheckTask->Close();
    if (discoveryTask)
        discoveryTask->Close();
    if (serialTask)
        serialTask->Close();
    if (powerTask)
        powerTask->Close();
    if (systemTask)
        systemTask->Close();
    if (batteryTask)
        batteryTask->Close();
    if (printLogTask)
        printLogTask->Close();
    if (localTask)
        localTask->Close();
    // Waiting starts only after every task has been told to close, so they wind down side by side
    // and the wait follows the slowest one, not the sum.
    waitForTaskThreads();
}

void MainWindow::waitForTaskThreads()
{
    // One clock for all threads. If the first takes 4000 ms, the next may use up to 11000 of the
    // 15000.
    QElapsedTimer clock;
    clock.start();
    for (const QPointer<QThread> &thread : taskThreads) {
        if (!thread)
            continue;
        // Once the time is used up this gives 0, and wait(0) only asks whether the thread has
        // ended. A negative rest would turn into a huge number in the unsigned cast.
        const qint64 left = qMax<qint64>(0, TASK_END_WAIT_MS - clock.elapsed());
        // A thread that is late is only reported, not terminated, and the close goes on.
        if (!thread->wait(static_cast<unsigned long>(left)))
            qWarning() << "[Main]" << "a task thread did not end in time";
    }
}

// ---- Lifetime notifications ----

void MainWindow::onLocalTaskDestroyed()
{
    qDebug() << "[Main]" << "local task destroyed";
}

void MainWindow::onLocalThreadDestroyed()
{
    qDebug() << "[Main]" << "local thread destroyed";
}

void MainWindow::onSystemTaskDestroyed()
{
    qDebug() << "[Main]" << "system task destroyed";
}

void MainWindow::onSystemThreadDestroyed()
{
    qDebug() << "[Main]" << "system thread destroyed";
}

void MainWindow::onPrintLogProcessTaskDestroyed()
{
    qDebug() << "[Main]" << "printlog process task destroyed";
}

// Passed by name as a member pointer in initPrintLogTask, so a rename must cover that call too.
void MainWindow::onPringLogProcessThreadDestroyed()
{
    qDebug() << "[Main]" << "printlog process thread destroyed";
}

// Reached only if initPowerTask ran, so not when useMonitorTask is set.
void MainWindow::onPowerTaskDestroyed()
{
    qDebug() << "[Main]" << "power task destroyed";
}

void MainWindow::onPowerThreadDestroyed()
{
    qDebug() << "[Main]" << "power thread destroyed";
}

void MainWindow::onBatteryTaskDestroyed()
{
    qDebug() << "[Main]" << "battery task destroyed";
}

void MainWindow::onBatteryThreadDestroyed()
{
    qDebug() << "[Main]" << "battery thread destroyed";
}

void MainWindow::onCameraTaskDestroyed()
{
    qDebug() << "[Main]" << "camera task destroyed";
}

void MainWindow::onCameraThreadDestroyed()
{
    qDebug() << "[Main]" << "camera task destroyed";
}
