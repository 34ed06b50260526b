#ifndef KWQ_NETWORKSTATUSCHECKTASK_H
#define KWQ_NETWORKSTATUSCHECKTASK_H

// NetworkStatusCheckTask: watches the network link for the whole run. Every
// few seconds it pings the watched interface's gateway and reports whether
// the network is reachable, with the interface's addresses. When a Wi-Fi
// gateway stops answering, or there is no gateway at all, it examines
// "mlan0" (address, association, lease, default route) and follows a new
// gateway that answers.
//
// One cycle runs at a time: each arms the next at its end (single-shot
// timer), so intervals count from the end of the previous cycle. Close may
// be called from any thread; a running tool is killed within 100 ms.
//
// The report's tools (ifconfig, ip route) run only when what they would
// read may have changed: the interface's address and mask as the kernel
// gives them and the route table are read without a tool every cycle, and
// while they stay as they were at the last tool run (at most a minute
// ago), the report carries that run's values.
//
// Files: networkstatuschecktask.cpp (life cycle and the cycle),
// networkstatuschecktask-probes.cpp (the probes).

#include "network/wifiinfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>

class NetworkStatusCheckTask : public QThread
{
    Q_OBJECT
    friend struct NetworkStatusCheckTaskInspector; // test access to the runners and state

public:
    NetworkStatusCheckTask(QObject *parent, QString iface, QString gateway);

    // Stop the checker: safe from any thread; only the first call acts.
    void Close();

    // ---- Probes: each runs one tool under the stop flag; false when the
    // flag ended it (the ping) or nothing was read (the readers). Outputs
    // are written only when read. ----
    static bool runProcessOutput(const QString &program, const QStringList &args, QByteArray &outputStr,
                                 const std::atomic_bool *forceToExit);
    static bool runProcessOutputWithFile(const QString &program, const QStringList &args, QByteArray &outputStr,
                                         const std::atomic_bool *forceToExit);
    static bool getNetworkPacketRatio(double &packetRatio, QString gateway, const std::atomic_bool &forceToExit);
    static bool isConnectedValid(QString iface, QString &resultAddress, QString &resultBroadcast,
                                 QString &resultMask, const std::atomic_bool &forceToExit);
    static bool getGateway(QString &gateway, QString interface, const std::atomic_bool &forceToExit);
    static bool isWifiInfoValid(WifiInfo &selectedInfo, const std::atomic_bool &forceToExit);
    static bool isLeaseIPValid(QString &resultIP, QString &resultDNS1, QString &resultDNS2,
                               const std::atomic_bool &forceToExit);
    // The Wi-Fi examination of "mlan0".
    static void wifiDetailCheck(const QString &oldGatewayStr, QString &address, QString &broadcast, QString &mask,
                                QString &gateway, QString &dns1, QString &dns2, bool &tempConnected,
                                bool &hasConnectedInfo, bool &hasWifiInfo, bool &hasLeaseValid, WifiInfo &info,
                                const std::atomic_bool &forceToExit);

signals:
    void networkStatus(QString interface, bool result, QString address, QString mask, QString gateway, QString dns1,
                       QString dns2);
    void wifiConnectedSignal(QString address, QString mask, QString gateway, QString dns1, QString dns2,
                             WifiInfo info);
    // The Ethernet counterpart of wifiConnectedSignal; no cycle emits it.
    void lanConnectedSignal(QString address, QString mask, QString gateway, QString dns1, QString dns2);
    void taskFinished();

public slots:
    void processLoop();
    void onParametersChanged(QString iface, QString gateway);
    void singleRunTask();

private:
    // A gateway worth pinging: a dotted quad other than 0.0.0.0.
    static bool isKnownGateway(const QString &gateway);
    // Probe the watched interface and emit networkStatus with the verdict.
    void report(bool verdict);
    // What the kernel says of the interface's addresses and routes, read
    // without starting a tool.
    static QByteArray kernelView(const QString &iface);
    void armNextCycle(int ms);

    // ---- State across cycles (checker thread only, but forceStop) ----
    std::atomic_bool forceStop{false};
    bool lastConnected = false;
    double lastPacketRatio = -1.0;
    QString ifaceStr;
    QString gatewayStr;
    // What the report's tools read last time, and when.
    struct ReportProbe
    {
        bool valid = false;
        QString iface;
        QByteArray kernelView;
        qint64 atMs = 0;
        bool addressRead = false;
        QString address, broadcast, mask, gateway;
    };
    ReportProbe lastProbe;
    // The pending cycle and the interval it was armed with.
    QTimer cycleTimer;
    int nextIntervalMs = 0;
};

#endif // KWQ_NETWORKSTATUSCHECKTASK_H
