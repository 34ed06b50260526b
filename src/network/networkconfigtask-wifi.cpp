// NetworkConfigTask: the Wi-Fi readers (scan, association) and the scan,
// start-up, switch-on and switch-off jobs on "mlan0".

#include "network/networkconfigtask.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/networkreaders.h"
#include "network/networktiming.h"
#include "network/networktools.h"
#include "utility/utility.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

// Runs four jobs on the wireless interface. Each reads the interface state, works through
// command-line tools, stores the radio state in the shared configuration, emits one result signal
// and then calls onClose. Start-up and switch-on of a radio that is down share processWifiInit,
// which raises the interface, joins, gets an address and scans; saveWifiInitState has to follow
// it, because it stores what was found. globalWifiCfg is used only under configMutex, and the lock
// is released before a signal goes out.
constexpr const char *TAG = "[Network Task]";
constexpr const char *WIRELESS = "mlan0";

QString wireless()
{
    return QString::fromLatin1(WIRELESS);
}

void traceNetworks(const QList<WifiInfo> &list)
{
    for (const WifiInfo &info : list)
        qDebug().noquote() << TAG << ('"' + info.Address + '"') << ('"' + info.ESSID + '"')
                           << (info.keyFlag ? "true" : "false") << info.quality << info.signal;
}

} // namespace

// ---- Readers ----

bool NetworkConfigTask::getWifiScanList(QList<WifiInfo> &list)
{
    // Emptied first, so a failed scan leaves the caller with an empty list and not with old
    // entries.
    list.clear();
    nettools::DirectRun options;
    options.timeoutMs = nettiming::toolLimitMs(nettiming::SCAN_TIMEOUT_MS);
    const PlatformToolResult result = nettools::runDirect(
        TAG, QString::fromLatin1(TOOL_IWLIST), {wireless(), QStringLiteral("scanning")}, &forceStop, options);
    if (!result.succeeded())
        return false;
    const QList<WifiInfo> scanned = netread::scanNetworks(result.output);
    if (showNetworkMsg) {
        traceNetworks(scanned);
        // Traces why an entry will be missing from the "last:" list: 1 for no name, 2 for a name
        // starting with a zero, 3 for no address.
        for (const WifiInfo &info : scanned) {
            if (const int reason = netread::scanRejection(info))
                qDebug().noquote() << TAG << QStringLiteral("error:%1").arg(reason);
        }
    }
    list = netread::shownNetworks(scanned);
    if (showNetworkMsg) {
        qDebug().noquote() << TAG << "last:";
        traceNetworks(list);
    }
    return true;
}

bool NetworkConfigTask::getConnectedWifiInfo(WifiInfo &info)
{
    QByteArray output;
    if (!runProcessOutput(QString::fromLatin1(TOOL_IWCONFIG), {wireless()}, output, &forceStop))
        return false;
    // On failure info may already hold part of the report, because association writes fields as it
    // meets them.
    if (!netread::association(output, info))
        return false;
    qDebug().noquote() << TAG << "get connected wifi" << info.ESSID << info.Address << info.quality << info.signal;
    return true;
}

bool NetworkConfigTask::runWifiDhcp(bool *lease)
{
    const nettools::DhcpOutcome dhcp
        = nettools::runDhcpClient(TAG, wireless(), resultIP, resultDNS1, resultDNS2, &forceStop);
    if (lease)
        *lease = dhcp.lease;
    // A run that ends without a lease still returns true, so the caller has to look at lease or
    // resultIP to learn whether an address came.
    return !dhcp.stopped;
}

// ---- Start-up routine ----

void NetworkConfigTask::processWifiInit(bool &isWifiPowerOn, QList<WifiInfo> &wifis, WifiInfo &selectedInfo,
                                        WifiRecord &selectedRecord)
{
    const QString mlan = wireless();
    const QString ifconfig = QString::fromLatin1(TOOL_IFCONFIG);
    if (!isWifiPowerOn) {
        const bool up = runShell(ifconfig, {mlan, QStringLiteral("up")});
        pauseMs(nettiming::PAUSE_AFTER_RADIO_UP_MS);
        if (!up)
            return;
        // Stays true when a later step fails, so the radio is saved as on even if no network was
        // joined.
        isWifiPowerOn = true;
    }

    if (!getConnectedWifiInfo(selectedInfo)) {
        // -B puts the program in the background, so success here means only that it started; the
        // association is read again after the pause.
        if (!runShell(QString::fromLatin1(TOOL_WPA_SUPPLICANT),
                      {QStringLiteral("-B"), QStringLiteral("-i") + mlan, QStringLiteral("-c"),
                       devicePath(QString::fromLatin1(WPA_SUPPLICANT_CONF_FILE))})) {
            killProcessWithName(QStringLiteral("wpa_supplicant"));
            return;
        }
        pauseMs(nettiming::PAUSE_AFTER_SUPPLICANT_START_MS);
        if (!getConnectedWifiInfo(selectedInfo))
            return;
    }

    const bool addressed = getIP(resultIP, mlan) && getMask(resultMask, mlan);
    if (!addressed) {
        if (!runWifiDhcp(nullptr)) {
            // A stopped run and a run without an address both drop the association, so the network
            // is not reported as joined.
            selectedInfo.clearInfo();
        } else if (!resultIP.isEmpty()) {
            if (!getGateway(resultGateway, mlan))
                Utility::GetNetworkGateway(WIRELESS, resultGateway);
            getMask(resultMask, mlan);
        } else {
            selectedInfo.clearInfo();
        }
    }

    if (!selectedInfo.isValid()) {
        qDebug().noquote() << TAG << "init, not connect to ap";
        return;
    }
    {
        // The lock covers only the lookup; held any longer, it would block other users of the
        // configuration through the pause and the scan.
        QMutexLocker lock(&configMutex());
        if (globalWifiCfg.findWifiRecord(selectedInfo.ESSID, selectedInfo.Address, selectedRecord))
            qDebug().noquote() << TAG << "get wpa:" << (selectedRecord.keyFlag ? "true" : "false");
        else
            qDebug().noquote() << TAG << "get wpa: not found";
    }
    pauseMs(nettiming::PAUSE_BEFORE_INIT_SCAN_MS);
    // A failed scan keeps the joined network, which is still saved and reported, with an empty
    // list.
    if (!getWifiScanList(wifis)) {
        qDebug().noquote() << TAG << "init, can not get wifi list";
        return;
    }
    // The joined network is reported on its own. The association report
    // does not say whether it is secured, so it is found by name and
    // access point alone.
    for (int i = 0; i < wifis.size(); ++i) {
        if (wifis.at(i).ESSID == selectedInfo.ESSID && wifis.at(i).Address == selectedInfo.Address) {
            wifis.removeAt(i);
            break;
        }
    }
}

void NetworkConfigTask::saveWifiInitState(bool isWifiPowerOn, WifiInfo &info, const WifiRecord &record)
{
    {
        QMutexLocker lock(&configMutex());
        globalWifiCfg.is_wifi_power_on = isWifiPowerOn;
        if (info.isValid()) {
            qDebug().noquote() << TAG << "add record" << info.Address << info.ESSID
                               << (record.keyFlag ? "true" : "false");
            globalWifiCfg.addWifiRecord(info.Address, info.ESSID, record.PSK, record.PassPSK, record.priority,
                                        record.keyFlag);
        }
        globalWifiCfg.saveFile();
    }
    // Only a joined network is joined through its record.
    if (info.isValid()) {
        info.keyFlag = record.keyFlag;
        info.PSK = record.PSK;
        info.keyUsedConnected = true;
    }
}

// ---- Jobs ----

void NetworkConfigTask::runWifiScan()
{
    const bool up = checkInterfaceExist(wireless());
    // The scan is tried even when the interface is not listed. The state read above, not the
    // success of the scan, is saved and signalled.
    if (!up)
        pauseMs(nettiming::PAUSE_SCAN_RADIO_DOWN_MS);
    QList<WifiInfo> list;
    getWifiScanList(list);
    {
        QMutexLocker lock(&configMutex());
        globalWifiCfg.is_wifi_power_on = up;
        globalWifiCfg.saveFile();
    }
    emit taskWifiScanResult(up, list);
    onClose();
}

void NetworkConfigTask::runWifiInit()
{
    bool radio = false;
    QList<WifiInfo> list;
    WifiInfo info;
    WifiRecord record;
    bool savedOn = false;
    {
        QMutexLocker lock(&configMutex());
        savedOn = globalWifiCfg.is_wifi_power_on;
    }
    if (checkInterfaceExist(wireless())) {
        radio = true;
        // The saved state wins over the actual one: saved off but up is taken down, saved on but
        // down is raised, saved on and up goes straight to the association, and off in both
        // changes nothing.
        if (!savedOn) {
            runShell(QString::fromLatin1(TOOL_IFCONFIG), {wireless(), QStringLiteral("down")});
            radio = false;
        } else {
            processWifiInit(radio, list, info, record);
        }
    } else if (savedOn) {
        processWifiInit(radio, list, info, record);
    }
    // Saved on every path, so a radio that could not be raised is stored as off.
    saveWifiInitState(radio, info, record);
    emit taskWifiInitResult(radio, list, info);
    onClose();
}

void NetworkConfigTask::runWifiScanWithUp()
{
    bool radio = false;
    QList<WifiInfo> list;
    WifiInfo info;
    WifiRecord record;
    // Only a radio that is down goes through the full join; one already up is just scanned, and
    // info goes out with its default values.
    if (!checkInterfaceExist(wireless())) {
        processWifiInit(radio, list, info, record);
        saveWifiInitState(radio, info, record);
    } else {
        radio = true;
        getWifiScanList(list);
        QMutexLocker lock(&configMutex());
        globalWifiCfg.is_wifi_power_on = true;
        globalWifiCfg.saveFile();
    }
    emit taskWifiScanWithUpResult(radio, list, info);
    onClose();
}

void NetworkConfigTask::runWifiClose()
{
    killProcessWithName(QStringLiteral("wpa_supplicant"));
    runShell(QString::fromLatin1(TOOL_IFCONFIG), {wireless(), QStringLiteral("down")});
    // Read again because the exit code of ifconfig is not kept; the job reports success when the
    // interface is no longer listed.
    const bool up = checkInterfaceExist(wireless());
    {
        QMutexLocker lock(&configMutex());
        globalWifiCfg.is_wifi_power_on = up;
        globalWifiCfg.saveFile();
    }
    emit taskWifiCloseResult(!up);
    onClose();
}
