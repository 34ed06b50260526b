#ifndef KWQ_NETWORKCONFIGTASK_H
#define KWQ_NETWORKCONFIGTASK_H

// NetworkConfigTask: one Ethernet or Wi-Fi job, run once on a thread of its
// own through the system's network tools, with one result signal.
//
// The creator makes the task with an id, sets taskType and the job's
// parameters (the four manual values or selectAP), moves it to a new
// thread whose start runs processLoop, and connects taskFinished to the
// thread's quit. The job starts JOB_START_DELAY_MS after the thread; at its
// end the task closes itself, and processLoop emits taskFinishedWithID and
// taskFinished.
//
// onClose and onCloseWithID may be called from any thread, and should be
// connected directly (Qt::DirectConnection): a job blocks its thread while a
// tool runs, and a queued stop would wait for the whole job. The stop flag
// is atomic; every tool run and every pause sees it within 100 ms and ends
// (the tool killed), and the job then finishes at once.
//
// Files: networkconfigtask.cpp (life cycle, runners, interface readers),
// networkconfigtask-ethernet.cpp (DHCP and fixed-address jobs, interfaces
// file), networkconfigtask-wifi.cpp (scan, start-up, switch-on and
// switch-off jobs), networkconfigtask-connect.cpp (the join).

#include "network/networktasktype.h"
#include "network/wifiinfo.h"
#include "utility/config.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

class NetworkConfigTask : public QThread
{
    Q_OBJECT
    friend struct NetworkConfigTaskInspector; // test access to the runners and state

public:
    explicit NetworkConfigTask(qint64 taskID, QObject *parent = nullptr);

    // ---- The job, set by the creator before the thread starts ----
    NetworkTaskType taskType = AUTO_LOCAL_NETWORK;
    // Fixed Ethernet setup (MANUAL_LOCAL_NETWORK): dotted quads; an empty
    // mask means 255.255.255.0, an empty DNS leaves the resolver alone.
    QString manualIP;
    QString manualMask;
    QString manualGateway;
    QString manualDNS;
    // The network of a Wi-Fi request (WIFI_CONNECT).
    WifiInfo selectAP;

signals:
    void taskLocalResult(bool result, QString ip, QString mask, QString gateway, QString dns);
    void taskWifiScanResult(bool result, QList<WifiInfo> infos);
    void taskWifiConnectResult(bool result, QString ip, QString mask, QString gateway, QString dns, WifiInfo info,
                               QList<WifiInfo> infos);
    void taskWifiCloseResult(bool result);
    void taskWifiInitResult(bool result, QList<WifiInfo> infos, WifiInfo info);
    void taskWifiScanWithUpResult(bool result, QList<WifiInfo> infos, WifiInfo info);
    void taskFinishedWithID(qint64 id);
    void taskFinished();
    // Emitted by the first onClose; the running tool is ended through the
    // stop flag.
    void killProcess();

public slots:
    void processLoop();
    void slotRunTask();
    // Stop the task: safe from any thread; only the first call acts.
    void onClose();
    // onClose when id is negative or this task's id.
    void onCloseWithID(qint64 id);

private:
    // ---- Tool runners (networkconfigtask.cpp) ----
    // A tool whose output is not needed; true when it exited with code 0.
    bool runShell(const QString &program, const QStringList &args);
    // The direct and file runners: true when the tool exited with code 0.
    bool runProcessOutput(const QString &program, const QStringList &args, QByteArray &outputStr,
                          const std::atomic_bool *forceToExit);
    bool runProcessOutputWithFile(const QString &program, const QStringList &args, QByteArray &outputStr,
                                  const std::atomic_bool *forceToExit);
    // End every running instance of a program; true when the process list
    // could be read.
    bool killProcessWithName(const QString &processName);
    // Whether an interface is up (listed by ifconfig).
    bool checkInterfaceExist(const QString &interface);
    bool getIP(QString &ip, const QString &interface);
    bool getMask(QString &mask, const QString &interface);
    bool getGateway(QString &gateway, const QString &interface);
    // Pause, seeing the stop flag; false when stopped.
    bool pauseMs(int ms);
    // Close the task, or emit taskFinished for the paths that end without
    // onClose.
    void finishWithoutClose();

    // ---- Ethernet jobs (networkconfigtask-ethernet.cpp) ----
    void runAutoLocalNetwork();
    void runManualLocalNetwork();
    // Write the interfaces file with this eth0 stanza; true when written.
    bool writeInterfacesFile(const QString &stanza);

    // ---- Wi-Fi readers and jobs (networkconfigtask-wifi.cpp) ----
    bool getWifiScanList(QList<WifiInfo> &list);
    bool getConnectedWifiInfo(WifiInfo &info);
    // DHCP on mlan0 into the result strings; false when stopped.
    bool runWifiDhcp(bool *lease);
    void processWifiInit(bool &isWifiPowerOn, QList<WifiInfo> &wifis, WifiInfo &selectedInfo,
                         WifiRecord &selectedRecord);
    // Steps shared by the start-up and switch-on jobs after processWifiInit:
    // save the radio state and the joined network's record.
    void saveWifiInitState(bool isWifiPowerOn, WifiInfo &info, const WifiRecord &record);
    void runWifiScan();
    void runWifiScanWithUp();
    void runWifiInit();
    void runWifiClose();

    // ---- Wi-Fi join (networkconfigtask-connect.cpp) ----
    void runWifiConnect();
    // Scan and report a join refused before anything was changed.
    void refuseWifiConnect(bool closeAfter);

    qint64 taskID;
    std::atomic_bool forceStop{false};
    std::atomic_bool closeCalled{false};
    // Addresses found by the job; emptied when it starts.
    QString resultIP;
    QString resultMask;
    QString resultGateway;
    QString resultDNS1;
    QString resultDNS2;
};

#endif // KWQ_NETWORKCONFIGTASK_H
