// NetworkStatusCheckTask: the probes (interface addresses, default route,
// association, DHCP lease, ping loss) and the Wi-Fi examination that
// combines them.

#include "network/networkstatuschecktask.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/networkreaders.h"
#include "network/networktools.h"
#include "utility/utility.h"

#include <QDebug>

namespace {

// Runs the network tools through nettools and lets netread turn their output into values for the
// check cycle. Each probe passes the caller's stop flag on to its tool run, so a stop makes the
// probe give false. wifiDetailCheck chains the probes for mlan0: address, then association, lease
// and default route as the earlier answers call for them. The methods keep nothing between calls;
// results travel through the reference parameters.
constexpr const char *TAG = "[NetworkCheck Task]";
constexpr const char *WIRELESS = "mlan0";

void trace(const char *text)
{
    if (showNetworkMsg)
        qDebug().noquote() << TAG << text;
}

void traceResult(const char *text, bool result)
{
    if (showNetworkMsg)
        qDebug().noquote() << TAG << text << (result ? 1 : 0);
}

} // namespace

bool NetworkStatusCheckTask::runProcessOutput(const QString &program, const QStringList &args,
                                              QByteArray &outputStr, const std::atomic_bool *forceToExit)
{
    const PlatformToolResult result = nettools::runDirect(TAG, program, args, forceToExit);
    // The output is handed over even when the tool failed, so a caller must test the result before
    // it relies on the text.
    outputStr = result.output;
    return result.succeeded();
}

bool NetworkStatusCheckTask::runProcessOutputWithFile(const QString &program, const QStringList &args,
                                                      QByteArray &outputStr, const std::atomic_bool *forceToExit)
{
    const PlatformToolResult result = nettools::runWithFile(TAG, program, args, forceToExit);
    outputStr = result.output;
    return result.succeeded();
}

bool NetworkStatusCheckTask::getNetworkPacketRatio(double &packetRatio, QString gateway,
                                                   const std::atomic_bool &forceToExit)
{
    // True means only that the ping was not stopped. Output without a loss line counts as 100
    // percent lost and still gives true, so callers must look at the ratio as well.
    return nettools::packetLoss(TAG, packetRatio, gateway, &forceToExit);
}

bool NetworkStatusCheckTask::isConnectedValid(QString iface, QString &resultAddress, QString &resultBroadcast,
                                              QString &resultMask, const std::atomic_bool &forceToExit)
{
    trace("isConnectedValid start");
    QByteArray output;
    const bool ran = runProcessOutput(QString::fromLatin1(TOOL_IFCONFIG), {iface}, output, &forceToExit);
    // When the address is found but a later value is missing, the result is false with
    // resultAddress already written, so the outputs count only together with true.
    const bool result = ran && netread::ifconfigAddresses(output, resultAddress, resultBroadcast, resultMask);
    traceResult("isConnectedValid end", result);
    return result;
}

bool NetworkStatusCheckTask::getGateway(QString &gateway, QString interface, const std::atomic_bool &forceToExit)
{
    trace("getGateway start");
    const bool result = nettools::routeGateway(TAG, gateway, interface, &forceToExit);
    traceResult("getGateway end", result);
    return result;
}

bool NetworkStatusCheckTask::isWifiInfoValid(WifiInfo &selectedInfo, const std::atomic_bool &forceToExit)
{
    trace("isWifiInfoValid start");
    QByteArray output;
    if (!runProcessOutput(QString::fromLatin1(TOOL_IWCONFIG), {QString::fromLatin1(WIRELESS)}, output,
                          &forceToExit))
        return false;
    // Fields already set in selectedInfo count as known, so a caller that wants the present
    // association must pass a fresh WifiInfo.
    if (netread::association(output, selectedInfo)) {
        if (showNetworkMsg)
            qDebug().noquote() << TAG << "wifi valid" << selectedInfo.ESSID << selectedInfo.Address
                               << selectedInfo.quality << selectedInfo.signal;
        return true;
    }
    trace("isWifiInfoValid end");
    return false;
}

bool NetworkStatusCheckTask::isLeaseIPValid(QString &resultIP, QString &resultDNS1, QString &resultDNS2,
                                            const std::atomic_bool &forceToExit)
{
    trace("isLeaseIPValid start");
    // This does more than read: DHCP clients already serving mlan0 are ended and a new one is run,
    // which can take many seconds.
    const nettools::DhcpOutcome dhcp = nettools::runDhcpClient(TAG, QString::fromLatin1(WIRELESS), resultIP,
                                                               resultDNS1, resultDNS2, &forceToExit);
    trace("isLeaseIPValid end");
    return !dhcp.stopped && dhcp.lease;
}

void NetworkStatusCheckTask::wifiDetailCheck(const QString &oldGatewayStr, QString &address, QString &broadcast,
                                             QString &mask, QString &gateway, QString &dns1, QString &dns2,
                                             bool &tempConnected, bool &hasConnectedInfo, bool &hasWifiInfo,
                                             bool &hasLeaseValid, WifiInfo &info,
                                             const std::atomic_bool &forceToExit)
{
    const QString mlan = QString::fromLatin1(WIRELESS);
    trace("wifiDetailCheck start");
    hasConnectedInfo = isConnectedValid(mlan, address, broadcast, mask, forceToExit);
    if (!hasConnectedInfo) {
        // No address: join and lease first; the DNS servers are the lease's.
        if (isWifiInfoValid(info, forceToExit) && isLeaseIPValid(address, dns1, dns2, forceToExit)) {
            // Reached only with both association and lease; otherwise the two flags keep the
            // values the caller gave them.
            hasWifiInfo = true;
            hasLeaseValid = true;
            if (getGateway(gateway, mlan, forceToExit))
                tempConnected = true;
        }
        trace("wifiDetailCheck end");
        return;
    }

    hasWifiInfo = isWifiInfoValid(info, forceToExit);
    if (hasWifiInfo && getGateway(gateway, mlan, forceToExit)) {
        if (gateway != oldGatewayStr) {
            tempConnected = true;
            qDebug().noquote() << TAG << "ip valid, wifi valid, gateway changed";
        } else {
            qDebug().noquote() << TAG << "ip valid, wifi valid, gateway keep";
            // A lease can change the route, so the gateway is read again after it. The DNS servers
            // come from the lease here, hence the return before the lookup below.
            hasLeaseValid = isLeaseIPValid(address, dns1, dns2, forceToExit);
            if (hasLeaseValid && getGateway(gateway, mlan, forceToExit))
                tempConnected = true;
            trace("wifiDetailCheck end#1");
            return;
        }
    }
    // No DHCP client ran on the way here, so the DNS servers have to be looked up separately.
    if (tempConnected)
        Utility::GetNetworkDNS(dns1, dns2);
    trace("wifiDetailCheck end");
}
