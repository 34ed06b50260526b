// NetworkStatusCheckTask: life cycle and the check cycle.

#include "network/networkstatuschecktask.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/networktiming.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

// Checks one network link again and again: it pings the known gateway and, when none is known or
// it stays silent, searches for a working one on mlan0 through wifiDetailCheck. processLoop starts
// the first cycle and runs the event loop in which singleRunTask is called. ifaceStr, gatewayStr
// and lastConnected carry the findings from cycle to cycle, and a gateway that was found is
// adopted only after it has answered a ping. report publishes the verdict, and Close raises the
// flag that the tools watch and ends the loop.
constexpr const char *TAG = "[NetworkCheck Task]";
constexpr const char *WIRELESS = "mlan0";
// At or above this loss in percent the gateway counts as unreachable.
constexpr double UNREACHABLE_LOSS = 99.0;
// A loss that moves less than this is not logged again.
constexpr double LOSS_LOG_STEP = 0.1;

using nettiming::scaledMs;

void trace(const QString &text)
{
    if (showNetworkMsg)
        qDebug().noquote() << TAG << text;
}

} // namespace

// The timer is a child of this object so that it moves along to another thread with it; Qt lets a
// timer be started only from the thread it lives in. The names are trimmed because they are later
// compared whole, for instance with mlan0.
NetworkStatusCheckTask::NetworkStatusCheckTask(QObject *parent, QString iface, QString gateway)
    : QThread(parent)
    , ifaceStr(iface.trimmed())
    , gatewayStr(gateway.trimmed())
    , cycleTimer(this)
{
    cycleTimer.setSingleShot(true);
    connect(&cycleTimer, &QTimer::timeout, this, &NetworkStatusCheckTask::singleRunTask);
}

void NetworkStatusCheckTask::Close()
{
    // exchange gives the old value, so of several simultaneous callers just one sees false and
    // goes on.
    if (forceStop.exchange(true))
        return;
    // thread() is the thread this object lives in, not the one a QThread object manages. Its exit
    // also ends the local event loop of processLoop.
    thread()->exit(0);
}

void NetworkStatusCheckTask::processLoop()
{
    qDebug().noquote() << TAG << "start network check task" << QThread::currentThreadId();
    // A Close that came earlier skips the loop, yet taskFinished is still emitted, so a listener
    // hears of the end either way.
    if (!forceStop) {
        armNextCycle(scaledMs(nettiming::CHECK_FIRST_CYCLE_MS));
        QEventLoop loop;
        loop.exec();
    }
    cycleTimer.stop();
    emit taskFinished();
}

void NetworkStatusCheckTask::onParametersChanged(QString iface, QString gateway)
{
    trace(QStringLiteral("param changed \"%1\" \"%2\"").arg(iface, gateway));
    // The pending timer is left alone, so the new values count from the next cycle. A changed
    // interface also makes report run its tools again.
    ifaceStr = iface.trimmed();
    gatewayStr = gateway.trimmed();
}

bool NetworkStatusCheckTask::isKnownGateway(const QString &gateway)
{
    if (!Utility::CheckIPValid(gateway))
        return false;
    const QStringList parts = gateway.split(QLatin1Char('.'));
    return std::any_of(parts.begin(), parts.end(), [](const QString &part) { return part.toInt() != 0; });
}

void NetworkStatusCheckTask::armNextCycle(int ms)
{
    nextIntervalMs = ms;
    cycleTimer.start(ms);
}

QByteArray NetworkStatusCheckTask::kernelView(const QString &iface)
{
    QByteArray view;
    const QByteArray name = iface.toLatin1();
    for (const InterfaceAddress which : {InterfaceAddress::Ip, InterfaceAddress::Netmask}) {
        QByteArray address;
        // The outcome is stored beside the bytes, so a query that begins to fail changes the view
        // even when the address is empty both times. The view is only compared, never parsed.
        view += char('0' + int(platformInterfaceQuery(name, which, &address)));
        view += address.toHex() + ';';
    }
    QFile routes(devicePath(QString::fromLatin1(ROUTE_TABLE_FILE)));
    if (routes.open(QIODevice::ReadOnly))
        view += routes.readAll();
    return view;
}

void NetworkStatusCheckTask::report(bool verdict)
{
    // The tools' values stand while the kernel's view of the interface
    // has not moved since they were read, for a minute at most.
    const QByteArray view = kernelView(ifaceStr);
    // View and time are both taken before the tools run, so a change that happens during their run
    // shows up as a difference in the next report.
    const qint64 now = platformElapsedMs();
    ReportProbe &probe = lastProbe;
    // Example at scale 1.0: values read at 100000 ms are reused up to 159999 ms and read anew from
    // 160000 ms.
    const bool reuse = probe.valid && probe.iface == ifaceStr && probe.kernelView == view
                       && now - probe.atMs < scaledMs(nettiming::CHECK_REPROBE_MS);
    if (!reuse) {
        // The readers leave an output alone when they find nothing, so without this reset old
        // values would pass for new ones.
        probe = ReportProbe();
        probe.addressRead = isConnectedValid(ifaceStr, probe.address, probe.broadcast, probe.mask, forceStop);
        if (probe.addressRead)
            getGateway(probe.gateway, ifaceStr, forceStop);
        // A stop cut the tools short: their values are not kept.
        probe.valid = !forceStop;
        probe.iface = ifaceStr;
        probe.kernelView = view;
        probe.atMs = now;
    }
    QString dns1, dns2;
    // The DNS servers are looked up even when the probe is reused, because kernelView does not
    // cover them.
    if (probe.addressRead)
        Utility::GetNetworkDNS(dns1, dns2);
    emit networkStatus(ifaceStr, verdict, probe.address, probe.mask, probe.gateway, dns1, dns2);
}

void NetworkStatusCheckTask::singleRunTask()
{
    trace(QStringLiteral("task run"));
    if (forceStop)
        return;

    // Working values of this cycle.
    QString address, broadcast, mask, gateway, dns1, dns2;
    bool tempConnected = false;
    // The flags start as true so that a step that was not run adds no delay: for an interface
    // other than mlan0 the next cycle follows after the plain 5000 ms.
    bool hasConnectedInfo = true;
    bool hasWifiInfo = true;
    bool hasLeaseValid = true;
    WifiInfo info;
    const QString mlan = QString::fromLatin1(WIRELESS);

    if (!isKnownGateway(gatewayStr)) {
        // ---- No gateway: look for a joined Wi-Fi network ----
        trace(QStringLiteral("gateway empty \"%1\"").arg(gatewayStr));
        bool verdict = false;
        bool wifiOn = false;
        {
            // The lock covers just the copy of the flag, so the slow tools below do not hold up
            // other users of the configuration.
            QMutexLocker lock(&configMutex());
            wifiOn = globalWifiCfg.is_wifi_power_on;
        }
        if (ifaceStr == mlan || wifiOn) {
            trace(QStringLiteral("gateway invalid, check wifi info valid %1 %2").arg(tempConnected).arg(lastConnected));
            wifiDetailCheck(gatewayStr, address, broadcast, mask, gateway, dns1, dns2, tempConnected,
                            hasConnectedInfo, hasWifiInfo, hasLeaseValid, info, forceStop);
            trace(QStringLiteral("gateway invalid, check wifi info valid end %1 %2 %3 %4")
                      .arg(hasConnectedInfo).arg(hasWifiInfo).arg(hasLeaseValid).arg(tempConnected));
        }
        if (tempConnected) {
            double ratio = 100.0;
            if (!getNetworkPacketRatio(ratio, gateway, forceStop)) {
                qDebug().noquote() << TAG << "gateway invalid, temp connected, can not get ratio";
            } else if (ratio >= UNREACHABLE_LOSS) {
                qDebug().noquote() << TAG << "gateway invalid, temp connected, ratio detected not pass" << ratio;
            } else {
                verdict = true;
                // With a gateway stored, the next cycle takes the measured path. ifaceStr is
                // changed before report runs, so the report already describes mlan0.
                gatewayStr = gateway;
                ifaceStr = mlan;
                emit wifiConnectedSignal(address, mask, gateway, dns1, dns2, info);
                qDebug().noquote() << TAG << "gateway invalid, temp connected, ratio pass" << ratio;
            }
        }
        report(verdict);
        armNextCycle(scaledMs(nettiming::CHECK_INTERVAL_MS));
        trace(QStringLiteral("task end#1"));
        return;
    }

    // ---- Measured path: ping the gateway ----
    double packetRatio = 100.0;
    // False means a stop. Returning without arming the timer ends the chain of cycles.
    if (!getNetworkPacketRatio(packetRatio, gatewayStr, forceStop))
        return;
    // lastPacketRatio starts at -1, so the first measurement is logged even when the loss is 0.
    if (showDebugMsg || std::fabs(packetRatio - lastPacketRatio) > LOSS_LOG_STEP) {
        lastPacketRatio = packetRatio;
        qDebug().noquote() << TAG << "network status:" << ifaceStr << packetRatio
                           << platformNow().toString(QStringLiteral("dd-hh-mm-ss:zzz"));
    }

    bool verdict = false;
    bool sendReport = true;
    int interval = nettiming::CHECK_INTERVAL_MS;
    if (packetRatio < UNREACHABLE_LOSS) {
        verdict = true;
    } else if (lastConnected) {
        // One silent ping after a good cycle is not reported. lastConnected turns false below, and
        // the search starts only if the next cycle finds the gateway silent too.
        qDebug().noquote() << TAG << ('"' + ifaceStr + '"') + QStringLiteral(", detected a possible interruption");
        sendReport = false;
    } else {
        if (ifaceStr == mlan) {
            trace(QStringLiteral("check wifi info valid %1 %2 %3").arg(packetRatio).arg(tempConnected).arg(lastConnected));
            wifiDetailCheck(gatewayStr, address, broadcast, mask, gateway, dns1, dns2, tempConnected,
                            hasConnectedInfo, hasWifiInfo, hasLeaseValid, info, forceStop);
            trace(QStringLiteral("check wifi info valid end %1 %2 %3 %4")
                      .arg(hasConnectedInfo).arg(hasWifiInfo).arg(hasLeaseValid).arg(tempConnected));
        }
        if (!tempConnected) {
            // Example: an address without an association gives 5000 + 2000 = 7000 ms, and so does
            // an association whose lease failed.
            interval = hasConnectedInfo ? nettiming::CHECK_INTERVAL_MS : nettiming::CHECK_NO_ADDRESS_INTERVAL_MS;
            if (!hasWifiInfo)
                interval += nettiming::CHECK_PENALTY_MS;
            if (!hasLeaseValid)
                interval += nettiming::CHECK_PENALTY_MS;
        } else {
            double ratio = 100.0;
            interval = nettiming::CHECK_NO_ADDRESS_INTERVAL_MS;
            if (!getNetworkPacketRatio(ratio, gateway, forceStop)) {
                qDebug().noquote() << TAG << "temp connected, can not get ratio";
            } else if (ratio < UNREACHABLE_LOSS) {
                // A new gateway that stays silent never gets here, so the next cycle pings the old
                // one again.
                gatewayStr = gateway;
                if (ifaceStr == mlan)
                    emit wifiConnectedSignal(address, mask, gateway, dns1, dns2, info);
                qDebug().noquote() << TAG << "temp connected, ratio pass" << ratio;
                verdict = true;
                interval = nettiming::CHECK_INTERVAL_MS;
            } else {
                qDebug().noquote() << TAG << "temp connected, ratio detected not pass" << ratio;
            }
        }
    }
    if (sendReport)
        report(verdict);
    lastConnected = verdict;
    // If Close came during this cycle the timer is armed all the same; processLoop stops it after
    // the loop has ended.
    armNextCycle(scaledMs(interval));
    trace(QStringLiteral("task end#3"));
}
