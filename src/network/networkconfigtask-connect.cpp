// NetworkConfigTask: the Wi-Fi join (WIFI_CONNECT). The request is checked
// whole before anything changes; then the running supplicant is ended, the
// key derived, the supplicant configuration written (owner only,
// atomically) and the supplicant started; the association and a DHCP lease
// on "mlan0" decide the result. The network's record is stored whether or
// not the join worked. The passphrase and the derived key appear in no
// argument list and no trace.

#include "network/networkconfigtask.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/networkreaders.h"
#include "network/networktiming.h"
#include "network/networktools.h"
#include "network/wifisetup.h"
#include "utility/config-io.h"
#include "utility/utility.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

constexpr const char *TAG = "[Network Task]";
constexpr const char *WIRELESS = "mlan0";

} // namespace

void NetworkConfigTask::refuseWifiConnect(bool closeAfter)
{
    QList<WifiInfo> list;
    getWifiScanList(list);
    emit taskWifiConnectResult(false, QString(), QString(), QString(), QString(), WifiInfo(), list);
    if (closeAfter)
        onClose();
    else
        finishWithoutClose();
}

void NetworkConfigTask::runWifiConnect()
{
    const QString mlan = QString::fromLatin1(WIRELESS);

    // 1. A network from the scan needs its name and an access point address
    // that is a MAC address; one added by hand needs its name.
    const bool requestValid
        = !selectAP.ESSID.isEmpty() && (selectAP.isCustom || wifisetup::isMacAddress(selectAP.Address));
    if (!requestValid) {
        qDebug().noquote() << TAG << "connect refused: no name or no access point address";
        refuseWifiConnect(true);
        return;
    }
    // 2. A secured join needs a usable key.
    const wifisetup::KeyForm keyForm
        = selectAP.keyFlag ? wifisetup::keyForm(selectAP.PSK) : wifisetup::KeyForm::Passphrase;
    if (keyForm == wifisetup::KeyForm::Invalid) {
        qDebug().noquote() << TAG << "connect refused: the key needs 8 to 63 printable characters or 64 hex digits";
        refuseWifiConnect(false);
        return;
    }

    // 3. The interfaces file keeps the eth0 stanza of the Ethernet setting.
    // 4. End the running supplicant.
    if (killProcessWithName(QStringLiteral("wpa_supplicant")))
        pauseMs(nettiming::PAUSE_AFTER_SUPPLICANT_KILL_MS);

    bool result = false;
    int priority = 1;
    QString derived;
    do {
        // 5. Its run-time files.
        const QString runDir = devicePath(QString::fromLatin1(WPA_SUPPLICANT_RUN_DIR));
        const QString rm = QString::fromLatin1(TOOL_RM);
        if (!runShell(rm, {QStringLiteral("-rf"), runDir + QLatin1Char('/') + mlan})
            || !runShell(rm, {QStringLiteral("-rf"), runDir}))
            break;

        // 6. The key: given as 64 hex digits, or derived from the
        // passphrase, which goes to the tool on standard input.
        if (selectAP.keyFlag && keyForm == wifisetup::KeyForm::HexKey) {
            derived = selectAP.PSK;
        } else if (selectAP.keyFlag) {
            nettools::DirectRun options;
            options.input = selectAP.PSK.toUtf8() + '\n';
            options.traceArguments = false;
            const PlatformToolResult run = nettools::runDirect(TAG, QString::fromLatin1(TOOL_WPA_PASSPHRASE),
                                                               {selectAP.ESSID}, &forceStop, options);
            if (run.stopped())
                break;
            if (run.succeeded())
                derived = netread::derivedKey(run.output);
        }

        // 7. The priority of the network's record.
        {
            QMutexLocker lock(&configMutex());
            priority = wifisetup::joinPriority(globalWifiCfg.wifi_records, selectAP.ESSID, selectAP.Address);
        }

        // 8. The supplicant configuration.
        QByteArray text;
        if (!wifisetup::supplicantConfig(selectAP, derived, text)) {
            qDebug().noquote() << TAG << "the passphrase cannot be written to the supplicant configuration";
            break;
        }
        if (!configio::writeOwnerOnlyFile(devicePath(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE)), text)) {
            qDebug().noquote() << TAG << "can not write" << WPA_SUPPLICANT_CONF_FILE;
            break;
        }

        // 9. The supplicant.
        if (!runShell(QString::fromLatin1(TOOL_WPA_SUPPLICANT),
                      {QStringLiteral("-B"), QStringLiteral("-i") + mlan, QStringLiteral("-c"),
                       devicePath(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE))}))
            break;

        // 10. Association, then DHCP.
        WifiInfo joined;
        pauseMs(nettiming::PAUSE_AFTER_SUPPLICANT_START_MS);
        if (!getConnectedWifiInfo(joined))
            break;
        selectAP.Address = joined.Address;
        selectAP.quality = joined.quality;
        selectAP.signal = joined.signal;
        bool lease = false;
        if (!runWifiDhcp(&lease)) {
            QList<WifiInfo> list;
            getWifiScanList(list);
            emit taskWifiConnectResult(false, resultIP, resultMask, resultGateway, resultDNS1, selectAP, list);
            finishWithoutClose();
            return;
        }
        result = lease;
    } while (false);

    // 11. Common end.
    if (resultIP.isEmpty() && !getIP(resultIP, mlan))
        result = false;
    if (!getMask(resultMask, mlan))
        result = false;
    if (!getGateway(resultGateway, mlan) && !Utility::GetNetworkGateway(WIRELESS, resultGateway))
        result = false;
    if (selectAP.isValid()) {
        qDebug().noquote() << TAG << "add record" << selectAP.Address << selectAP.ESSID;
        QMutexLocker lock(&configMutex());
        globalWifiCfg.addWifiRecord(selectAP.Address, selectAP.ESSID, selectAP.PSK, derived, priority,
                                    selectAP.keyFlag);
        globalWifiCfg.saveFile();
    }
    qDebug().noquote() << TAG << "wifi" << resultIP << resultMask << resultGateway << resultDNS1 << resultDNS2;
    QList<WifiInfo> list;
    getWifiScanList(list);
    emit taskWifiConnectResult(result, resultIP, resultMask, resultGateway,
                               resultDNS1.isEmpty() ? resultDNS2 : resultDNS1, selectAP, list);
    onClose();
}
