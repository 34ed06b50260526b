#ifndef MAINWINDOW_H
#define MAINWINDOW_H

// MainWindow: the one top-level window of the touchscreen program. It holds
// the screen object as its central widget, starts every background task on
// a thread of its own and wires it to the screen or to itself, relays print
// control between the screen and the printer link, brings the network up,
// starts the daemons and the periodic update check, and closes the tasks
// when the window closes. All of its code runs on the GUI thread; it never
// paints and never touches the serial port or a socket itself.
//
// Every task is started one way (startTask): no parent, moved to a fresh
// thread, its connections made, then the lifetime connections (taskFinished
// quits the thread, the thread's start runs processLoop, its end deletes
// task and thread), then the thread started. The window keeps guarded
// pointers to the long-lived tasks and a list of every task thread, which
// closeEvent waits for (bounded).
//
// Files: mainwindow.cpp (construction, screen connections, the thread
// pattern, the print-log, power-loss, battery, system and local-server
// tasks, the counters, Escape and close), mainwindow-print.cpp (the printer
// link, the file loader, print control and the flasher),
// mainwindow-network.cpp (network start-up, jobs, the checker, daemons,
// update check and version comparison).

#include "network/discoveryprintertask.h"
#include "network/networkstatuschecktask.h"
#include "network/networktasktype.h"
#include "print/printfileloadtask.h"
#include "network/protocol-ui.h"
#include "network/protocol.h"
#include "network/wifiinfo.h"
#include "print/gcodefile.h"
#include "print/powerlossfile.h"
#include "ui/uibuild.h"

#include <QAbstractSocket>
#include <QFileDevice>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

class BatteryVolTask;
class CameraProcessTask;
class LocalServerTask;
class NetworkConfigTask;
class PaintWidget;
class PowerLossTask;
class PrintLogProcessTask;
class QThread;
class SerialLog;
class SerialManagerTask;
class SystemCommandTask;

// The build a program compiles in (the same rule as the screen's).
#if defined(KWQ_PORTRAIT_BUILD) && KWQ_PORTRAIT_BUILD
#define KWQ_MAINWINDOW_BUILD UiBuild::Portrait
#else
#define KWQ_MAINWINDOW_BUILD UiBuild::Default
#endif

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The window and panel size of both builds.
    static constexpr int WINDOW_WIDTH = 1024;
    static constexpr int WINDOW_HEIGHT = 600;
    // The serial link's speed.
    static constexpr int SERIAL_BAUD_RATE = 230400;
    // The periodic update check.
    static constexpr int UPDATE_CHECK_INTERVAL_MS = 1200000;
    // How long closing waits, in all, for the task threads to end.
    static constexpr int TASK_END_WAIT_MS = 15000;

    MainWindow(GCodeFile *filePtr, SerialLog *logger, QWidget *parent = nullptr,
               UiBuild build = KWQ_MAINWINDOW_BUILD);
    ~MainWindow() override;

    // The update check's interval for windows made from now on (tests).
    static void setUpdateCheckInterval(int ms);
    static int updateCheckInterval();

    PaintWidget *screen() const { return mainWidget; }
    // Close every task and wait for its thread (bounded); closing the
    // window does this, and only the first call acts.
    void endTasks();

signals:
    void serialPortConnected();
    void printFileLoad(bool result, GCodeStat stat, int totalLines);
    void printLossSave();
    void networkCheckParametersChanged(QString iface, QString gateway);
    void networkStatusChanged(QString interface, bool flag, QString ip, QString mask, QString gateway, QString dns);
    void showMessageBox(QString str, QString detail);
    void triggerPowerLossFileExist(PowerLossFile lossFile, int fileNum);
    void triggerThreadClose();
    void triggerThreadCloseWithID(qint64 id);
    void triggerNewKWQVersionInfo(int id, int major, int minor, int revision, int build, QString note);
    void triggerNewFirmwareVersionInfo(int id, int major, int minor, int revision, int build, QString note);
    void versionStringDetected(QString verStr);
    void triggerStartSendLog();
    void triggerUpdateTask();

public slots:
    // ---- print control relay (mainwindow-print.cpp) ----
    void onUIPrintStart(QString taskHash, QString printFileName, bool checkFile, qint64 gcodeFileSize,
                        qint64 timeStamp, int preheatTemp);
    void onUIPrintPause();
    void onUIPrintResume();
    void onUIPrintStop();
    void onUIPrintRecover(PowerLossFile lossFile, int preheatTemp);
    void onUIPrintReStart(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp);
    void printFileLoadResult(bool result, bool isRecover, int preheatTemp);
    void onSerialConnected();
    void onPowerLossProcess();
    void onVersionStringDetected(QString verStr);
    void onStartFirmwareUpdateTask(QString firmware, QString port);
    void onSerialTaskDestroyed();
    void onSerialThreadDestroyed();
    void onFileLoadTaskDestroyed();
    void onFileLoadThreadDestroyed();
    void onFirmwareTaskDestroyed();
    void onFirmwareThreadDestroyed();

    // ---- network, daemons and updates (mainwindow-network.cpp) ----
    void onStartNetworkTask(NetworkTaskType type, QString ip, QString mask, QString gateway, QString dns);
    void onStartWifiTask(NetworkTaskType type, WifiInfo info);
    void onNetworkTaskFinished(qint64 id);
    void onEthernetTaskInitResult(bool result, QString ip, QString mask, QString gateway, QString dns);
    void onWifiTaskInitResult(bool result, QList<WifiInfo> infos, WifiInfo info);
    void onStartupNetworkTaskResult(QString interface, bool result, QString address, QString mask, QString gateway,
                                    QString dns1, QString dns2);
    void onNetworkTaskResult(bool result, QString ip, QString mask, QString gateway, QString dns);
    void onWifiTaskScanWithUp(bool result, QList<WifiInfo> infos, WifiInfo info);
    void onWifiConnectResult(bool result, QString ip, QString mask, QString gateway, QString dns, WifiInfo info,
                             QList<WifiInfo> infos);
    void onNetworkChangeInfoChanged(QString interface, QString gateway);
    void onCheckUpdate();
    void onRequestVersionInfo(UpdateVersionData data);
    void onNetworkError(QAbstractSocket::SocketError error);
    void onFileError(QFileDevice::FileError error);
    void onNetworkTaskDestroyed();
    void onNetworkThreadDestroyed();
    void onNetworkCheckDestroyed();
    void onNetworkCheckThreadDestroyed();
    void onDiscoveryTaskDestroyed();
    void onDiscoveryThreadDestroyed();

    // ---- task lifetimes (mainwindow.cpp) ----
    void onLocalTaskDestroyed();
    void onLocalThreadDestroyed();
    void onSystemTaskDestroyed();
    void onSystemThreadDestroyed();
    void onPrintLogProcessTaskDestroyed();
    void onPringLogProcessThreadDestroyed();
    void onPowerTaskDestroyed();
    void onPowerThreadDestroyed();
    void onBatteryTaskDestroyed();
    void onBatteryThreadDestroyed();
    void onCameraTaskDestroyed();
    void onCameraThreadDestroyed();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend struct MainWindowInspector; // the tests' one way in (tests/app/mainwindowinspector.h)

    // ---- the thread pattern and the tasks (mainwindow.cpp) ----
    // Move task to a fresh thread, run connectOwn (the task's own
    // connections), make the lifetime connections with the two destroyed
    // slots, keep the thread for closing and start it.
    template <class Task, class OwnConnections>
    QThread *startTask(Task *task, void (MainWindow::*taskDestroyed)(), void (MainWindow::*threadDestroyed)(),
                       OwnConnections connectOwn);
    void loadExtruderCfg();
    void initPrintLogTask();
    void initPowerTask();
    void initBatteryTask();
    void initSystemTask();
    void initLocalServerTask();
    void initCameraTask();
    // Wait for every task thread to end, in all at most TASK_END_WAIT_MS.
    void waitForTaskThreads();

    // ---- the printer link and print control (mainwindow-print.cpp) ----
    bool initSerialConnection();
    // A start that cannot go on: the screen leaves its loading state, then
    // shows why.
    void failPrintStart(const QString &message);

    // ---- network, daemons and updates (mainwindow-network.cpp) ----
    bool initNetwork();
    void initOtherProcesses();
    // A network job with the window's wiring, recorded and started.
    NetworkConfigTask *newNetworkJob(NetworkTaskType type);
    void startNetworkJob(NetworkConfigTask *job, NetworkTaskType type);
    void startNetworkChecker(const QString &iface, const QString &gateway);
    void startTimeSync();

    // ---- state ----
    PaintWidget *mainWidget = nullptr; // the central widget
    bool needExit = false;
    bool firstStartup = true;
    bool firstTimeSync = true;
    bool firstSendLog = true;
    int printTotalLine = 0;
    bool isTaskRecover = false;
    bool localNetworkConnected = false;
    bool isNewUpdateAvailable = false;
    int lastNetworkConnected = -1;
    QString currentTaskHash;
    qint64 currentTaskGcodeFileSize = 0;
    qint64 currentTaskInitialTimeStamp = 0;
    QString firmwareVersionString;
    QPointer<SerialManagerTask> serialTask;
    QStringList serialList; // serial ports seen at start (host paths)
    QPointer<PrintFileLoadTask> loadTask; // the loader of the start in progress
    GCodeFile *printFileObj = nullptr;    // not owned
    QPointer<DiscoveryPrinterTask> discoveryTask;
    QPointer<NetworkStatusCheckTask> networkCheckTask;
    QPointer<PrintLogProcessTask> printLogTask;
    QPointer<PowerLossTask> powerTask;
    QPointer<SystemCommandTask> systemTask;
    QPointer<LocalServerTask> localTask;
    QPointer<BatteryVolTask> batteryTask;
    QPointer<CameraProcessTask> cameraTask; // never started
    PowerLossFile powerFile;
    qint64 currentMaxNetworkTaskID = 0;
    std::vector<qint64> networkTaskIDList;
    std::vector<NetworkTaskType> networkTaskTypeList;
    SerialLog *logManagerPtr = nullptr; // not owned
    double backupTotalFilamentUsedInMM[2] = {0, 0};
    double backupTotalPrintFilamentUsedInMM[2] = {0, 0};
    double backupTotalFilamentUsedInMG[2] = {0, 0};
    double backupTotalPrintFilamentUsedInMG[2] = {0, 0};
    // Every task thread started and not yet deleted, for closing.
    QList<QPointer<QThread>> taskThreads;
    // The update check's single-shot timer.
    QTimer updateTimer;
    bool tasksEnded = false;
};

#endif // MAINWINDOW_H
