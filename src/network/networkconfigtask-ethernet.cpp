// NetworkConfigTask: the Ethernet jobs (eth0 by DHCP or with a fixed
// address) and the network interfaces file they write.

#include "network/networkconfigtask.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/networktiming.h"
#include "network/networktools.h"
#include "utility/config-io.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFile>

namespace {

constexpr const char *TAG = "[Network Task]";
constexpr const char *ETHERNET = "eth0";
constexpr const char *DEFAULT_MASK = "255.255.255.0";

// The eth0 stanzas of the interfaces file.
QString dhcpStanza()
{
    return QStringLiteral("auto eth0\niface eth0 inet dhcp\niface eth1 inet dhcp\n");
}

// The values go into the file unchecked, so the caller must pass validated addresses. The
// three-argument arg fills all the places in one pass, so text inserted for one is not searched
// for another's marker.
QString staticStanza(const QString &ip, const QString &mask, const QString &gateway)
{
    return QStringLiteral("iface eth0 inet static\n\taddress %1\n\tnetmask %2\n\tgateway %3\n").arg(ip, mask, gateway);
}

// Write a system file whole and atomically (flushed to disk), readable by
// everyone.
bool writeSystemFile(const QString &devicePathName, const QByteArray &content)
{
    const QString path = devicePath(devicePathName);
    if (!configio::writeFileAtomically(path, content, false))
        return false;
    // This is mode 0644. The outcome of setPermissions is not looked at, so a true return says
    // that the content was written, not that the mode was set.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
    return true;
}

// Read address, mask and gateway of eth0 from the kernel; false when one
// of them cannot be read.
bool readEthernetAddresses(QString &ip, QString &mask, QString &gateway, bool readAddress)
{
    // A failed read does not end the function: the remaining values are still fetched, so the
    // caller can report whatever is known. With readAddress false, ip is left as it was and cannot
    // cause a failure.
    bool ok = true;
    if (readAddress && Utility::GetNetworkIP(ETHERNET, ip) == 0)
        ok = false;
    if (!Utility::GetNetworkMask(ETHERNET, mask))
        ok = false;
    if (!Utility::GetNetworkGateway(ETHERNET, gateway))
        ok = false;
    return ok;
}

} // namespace

bool NetworkConfigTask::writeInterfacesFile(const QString &stanza)
{
    // The stanza is set between the two stored texts, so only the eth0 part differs between the
    // DHCP and the fixed setup. The blank lines keep it apart from what follows.
    const QString text = networkInterfacePreText + stanza + QStringLiteral("\n\n") + networkInterfaceLastText;
    if (!writeSystemFile(QString::fromLatin1(NETWORK_INTERFACES_FILE), text.toUtf8())) {
        qDebug().noquote() << TAG << "can not write" << NETWORK_INTERFACES_FILE;
        return false;
    }
    pauseMs(nettiming::PAUSE_AFTER_INTERFACES_FILE_MS);
    return true;
}

void NetworkConfigTask::runAutoLocalNetwork()
{
    const QString eth = QString::fromLatin1(ETHERNET);
    // The result is not used: the interface is restarted and the DHCP client run even when the
    // file could not be written.
    writeInterfacesFile(dhcpStanza());
    const QString ifconfig = QString::fromLatin1(TOOL_IFCONFIG);
    // The interface is brought up only if taking it down worked; neither outcome enters the job's
    // result.
    if (runShell(ifconfig, {eth, QStringLiteral("down")}))
        runShell(ifconfig, {eth, QStringLiteral("up")});
    pauseMs(nettiming::PAUSE_BEFORE_DHCP_MS);

    const nettools::DhcpOutcome dhcp
        = nettools::runDhcpClient(TAG, eth, resultIP, resultDNS1, resultDNS2, &forceStop);
    // A stop during DHCP reports failure with the values gathered so far and ends through
    // finishWithoutClose, whereas a completed job ends through onClose.
    if (dhcp.stopped) {
        emit taskLocalResult(false, resultIP, resultMask, resultGateway, resultDNS1);
        finishWithoutClose();
        return;
    }
    // From here the result can only turn false: a lease with no readable mask or gateway still
    // counts as a failure.
    bool result = dhcp.lease;
    qDebug().noquote() << TAG << "obtain:" << ('"' + resultIP + '"');
    qDebug().noquote() << TAG << "obtain DNS:" << ('"' + resultDNS1 + '"') << ('"' + resultDNS2 + '"');

    // The address is read from the kernel only when the DHCP run left resultIP empty; mask and
    // gateway are read either way.
    if (!readEthernetAddresses(resultIP, resultMask, resultGateway, resultIP.isEmpty()))
        result = false;
    if (resultDNS1.isEmpty() && resultDNS2.isEmpty())
        Utility::GetNetworkDNS(resultDNS1, resultDNS2);
    // The signal has room for one DNS server, so the second is sent only when the first is empty.
    emit taskLocalResult(result, resultIP, resultMask, resultGateway,
                         resultDNS1.isEmpty() ? resultDNS2 : resultDNS1);
    onClose();
}

void NetworkConfigTask::runManualLocalNetwork()
{
    const QString eth = QString::fromLatin1(ETHERNET);
    const bool valid = !manualIP.isEmpty() && !manualGateway.isEmpty() && Utility::CheckIPValid(manualIP)
                       && Utility::CheckIPValid(manualGateway)
                       && (manualMask.isEmpty() || Utility::CheckIPValid(manualMask))
                       && (manualDNS.isEmpty() || Utility::CheckIPValid(manualDNS));
    if (!valid) {
        qDebug().noquote() << TAG << "fixed address refused:" << manualIP << manualMask << manualGateway << manualDNS;
        emit taskLocalResult(false, resultIP, resultMask, resultGateway, resultDNS1);
        onClose();
        return;
    }
    // The file, the commands and the resolver entry below use these converted copies, not the
    // manual members.
    const QString ip = Utility::PlainIPAddress(manualIP);
    const QString mask = manualMask.isEmpty() ? QString::fromLatin1(DEFAULT_MASK) : Utility::PlainIPAddress(manualMask);
    const QString gateway = Utility::PlainIPAddress(manualGateway);
    const QString dns = manualDNS.isEmpty() ? QString() : Utility::PlainIPAddress(manualDNS);

    writeInterfacesFile(staticStanza(ip, mask, gateway));
    // A DHCP client left on eth0 would take the address away at its next
    // renewal.
    nettools::endDhcpClients(TAG, eth, &forceStop);

    const QString route = QString::fromLatin1(TOOL_ROUTE);
    const QString iproute = QString::fromLatin1(TOOL_IP);
    // Each later setup step runs only while result is still true, so the first failure skips the
    // rest but not the final reading and report.
    bool result = runShell(QString::fromLatin1(TOOL_IFCONFIG), {eth, ip, QStringLiteral("netmask"), mask});
    if (result) {
        // Replace eth0's default route rather than add a second one (the
        // delete fails harmlessly when there is none).
        runShell(iproute, {QStringLiteral("route"), QStringLiteral("del"), QStringLiteral("default"),
                           QStringLiteral("dev"), eth});
        // The address must already be set, since the kernel accepts a gateway only if it can reach
        // it directly through the interface.
        result = runShell(route, {QStringLiteral("add"), QStringLiteral("default"), QStringLiteral("gw"), gateway, eth});
    }
    if (result) {
        result = runShell(iproute, {QStringLiteral("route"), QStringLiteral("replace"), ip, QStringLiteral("via"),
                                    gateway});
    }
    if (result && !dns.isEmpty()) {
        // The whole resolver file is replaced by this one line. Without a DNS entry the file stays
        // untouched and the result is unaffected.
        result = writeSystemFile(QString::fromLatin1(RESOLVER_FILE), QStringLiteral("nameserver %1\n").arg(dns).toUtf8());
    }

    pauseMs(nettiming::PAUSE_AFTER_FIXED_SETUP_MS);
    // The kernel's own values are reported, not the requested ones, so after a failed step the
    // signal shows what eth0 really has.
    if (!readEthernetAddresses(resultIP, resultMask, resultGateway, true))
        result = false;
    Utility::GetNetworkDNS(resultDNS1, resultDNS2);
    emit taskLocalResult(result, resultIP, resultMask, resultGateway, resultDNS1.isEmpty() ? resultDNS2 : resultDNS1);
    onClose();
}
