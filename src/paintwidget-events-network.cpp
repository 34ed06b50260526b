// Network and Wi-Fi events: the results of the Ethernet and Wi-Fi jobs and
// the link checker's reports become the connected flags, the addresses,
// the joined network and the Wi-Fi list with its pages. When one link
// fails while the other is up, the checker is pointed at the other one.

#include "paintwidget-network.h"

#include "utility/utility.h"

#include <QDebug>

namespace {

// These names go out with triggerNetworkInfoChanged(). For incoming reports only WIFI_INTERFACE is
// compared; a report with any other name is taken as Ethernet.
const QString ETHERNET_INTERFACE = QStringLiteral("eth0");
const QString WIFI_INTERFACE = QStringLiteral("mlan0");

// Two records denote the same network.
bool sameNetwork(const WifiInfo &a, const WifiInfo &b)
{
    // The key flag is part of the identity, so entries with equal ESSID and address but different
    // flags count as two networks. Signal and quality are left out, since they vary between scans
    // of one network.
    return a.keyFlag == b.keyFlag && a.ESSID == b.ESSID && a.Address == b.Address;
}

bool joined(const WifiInfo &info)
{
    // A record counts as joined only with both parts present; an ESSID without an address does
    // not.
    return !info.ESSID.isEmpty() && !info.Address.isEmpty();
}

} // namespace

// Steps shared by the slots below. For the Wi-Fi list the order matters: set currentSelectAP, drop
// its entry from the list, then build the rows, because dropJoined() compares with currentSelectAP
// and showFirstPage() counts what is left.
struct PaintWidget::NetworkEvents {
    // Store the Ethernet addresses and mirror them in the text fields.
    static void storeEthernet(PaintWidget &s, const QString &ip, const QString &mask, const QString &gateway,
                              const QString &dns)
    {
        // Empty strings are stored like any others and blank the fields, whereas
        // onNetworkStatusChanged() skips empty values.
        s.networkIP = ip;
        s.networkMask = mask;
        s.networkGate = gateway;
        s.networkDNS = dns;
        s.editNetworkIP.setText(ip);
        s.editNetworkMask.setText(mask);
        s.editNetworkGate.setText(gateway);
        s.editNetworkDNS.setText(dns);
    }

    // Remove from list (from index `from` on) every entry that denotes the
    // joined network, logging each.
    static void dropJoined(PaintWidget &s, QList<WifiInfo> &list, int from, const char *what)
    {
        // Runs backwards so that a removal shifts only entries already checked. With five entries
        // and from = 2, indexes 4, 3 and 2 are tested and the first two are never touched. An
        // empty list does not enter the loop.
        for (int i = list.size() - 1; i >= from; --i) {
            if (sameNetwork(list.at(i), s.currentSelectAP)) {
                qDebug() << "[PaintMain]" << what << list.at(i).ESSID;
                list.removeAt(i);
            }
        }
    }

    // Page 0 of the list as it stands: the page count and the rows, by the
    // WLAN page's own paging.
    static void showFirstPage(PaintWidget &s)
    {
        s.wifiListPages = NetworkArea::wifiPageCount(s, s.currentWifiList.size());
        NetworkArea::fillWifiPage(s, 0);
    }

    // The hand-added networks followed by a scan, from page 0.
    static void rebuild(PaintWidget &s, const QList<WifiInfo> &scanned)
    {
        // The hand-added networks come first, so customWifiList.size() is also the index of the
        // first scanned entry, which onWifiReConnectedSignal() relies on. Two added and five
        // scanned networks give seven entries, the scanned ones from index 2.
        s.currentWifiList = s.customWifiList + scanned;
        showFirstPage(s);
    }

    static void closeBusyPanel(PaintWidget &s)
    {
        s.showLoadingPanel = false;
        s.waitTimer.stop();
    }
};

// ---- Slots ----

void PaintWidget::onEthernetTaskInitResult(bool result, QString ip, QString mask, QString gateway, QString dns)
{
    qDebug() << "[PaintMain]" << "ethernet init" << (result ? "true" : "false") << ip << mask << gateway << dns;
    localNetworkConnected = result;
    // Either link's first result marks both as initialized, here and in onWifiTaskInitResult(), so
    // neither flag tells which link has answered.
    isEthernetInitialized = true;
    isWifiInitialized = true;
    if (result)
        NetworkEvents::storeEthernet(*this, ip, mask, gateway, dns);
    update();
}

void PaintWidget::onNetworkTaskResult(bool result, QString ip, QString mask, QString gateway, QString dns)
{
    localNetworkConnected = result;
    isEthernetInitialized = true;
    isWifiInitialized = true;
    if (result) {
        NetworkEvents::storeEthernet(*this, ip, mask, gateway, dns);
        showLoadingPanel = false;
    } else {
        // The busy panel stays open and shows why.
        loadingStr = QStringLiteral("Ethernet not connected!");
        qDebug() << "[PaintMain]" << "ethernet can not connect, retry with wlan" << (wifiPowerOn ? "true" : "false")
                 << (wifiConnected ? "true" : "false");
        // The checker is moved to Wi-Fi only if that link is both switched on and joined;
        // otherwise no signal is sent.
        if (wifiPowerOn && wifiConnected)
            emit triggerNetworkInfoChanged(WIFI_INTERFACE, wifiGate);
    }
    // Stopped in both cases, even though the busy panel stays visible after a failure.
    waitTimer.stop();
    update();
}

void PaintWidget::onLanReConnectedSignal(QString address, QString mask, QString gateway, QString dns1, QString dns2)
{
    // The second DNS server is used only when the first is empty; if both are empty, an empty
    // string is stored.
    NetworkEvents::storeEthernet(*this, address, mask, gateway, dns1.isEmpty() ? dns2 : dns1);
    localNetworkConnected = true;
    update();
}

void PaintWidget::onNetworkStatusChanged(QString interface, bool flag, QString address, QString mask, QString gateway,
                                         QString dns)
{
    bool changed = false;
    if (interface == WIFI_INTERFACE) {
        changed = wifiConnected != flag;
        wifiConnected = flag;
        // Without a link there is no joined network, so later scans must not match their entries
        // against the old one.
        if (!flag)
            currentSelectAP.clearInfo();
    } else {
        changed = localNetworkConnected != flag;
        localNetworkConnected = flag;
    }
    // While this panel is open the addresses and their text fields are left alone, so a report
    // cannot overwrite what is being typed. Only a changed connected flag causes a repaint.
    if (showEtherernetPanel) {
        if (changed)
            update();
        return;
    }
    qDebug() << "[PaintMain]" << "network status change" << address << mask << gateway << dns;
    // The members are references, so assigning through stored and field in the loop changes the
    // widget's own values and text fields. The table must not outlive this call, as value refers
    // to the parameters.
    const struct
    {
        const QString &value;
        QString &stored;
        TextEdit &field;
    } fields[] = {
        {address, networkIP, editNetworkIP},
        {mask, networkMask, editNetworkMask},
        {gateway, networkGate, editNetworkGate},
        {dns, networkDNS, editNetworkDNS},
    };
    for (const auto &f : fields) {
        // An empty value means nothing new and keeps the stored one. If only the gateway is filled
        // in and differs, that one field changes and the other three stay.
        if (!f.value.isEmpty() && f.value != f.stored) {
            f.stored = f.value;
            f.field.setText(f.value);
            changed = true;
        }
    }
    if (changed)
        update();
}

void PaintWidget::onWifiTaskInitResult(bool result, QList<WifiInfo> infos, WifiInfo info)
{
    // A good result alone means that Wi-Fi is on; being connected also takes a complete network
    // record. On but not connected is therefore a normal state here.
    wifiConnected = result && joined(info);
    wifiPowerOn = result;
    isWifiLoading = false;
    NetworkEvents::closeBusyPanel(*this);
    checkWifi.setChecked(wifiPowerOn);
    if (!wifiConnected) {
        currentSelectAP.clearInfo();
    } else {
        QString ip, mask, gateway, dns1, dns2;
        // The signal brings no addresses, so they are read from the system for the interface.
        Utility::GetNetworkIP("mlan0", ip);
        Utility::GetNetworkMask("mlan0", mask);
        Utility::GetNetworkGateway("mlan0", gateway);
        Utility::GetNetworkDNS(dns1, dns2);
        wifiIP = ip;
        wifiMask = mask;
        wifiGate = gateway;
        wifiDNS = dns1.isEmpty() ? dns2 : dns1;
        qDebug() << "[PaintMain]" << "init mlan0";
        qDebug() << "[PaintMain]" << ip;
        qDebug() << "[PaintMain]" << mask;
        qDebug() << "[PaintMain]" << gateway;
        qDebug() << "[PaintMain]" << dns1 << dns2;
        qDebug() << "[PaintMain]" << "init" << info.ESSID << info.Address << info.keyFlag;
        // Must come before dropJoined(), which looks for entries equal to currentSelectAP. The
        // joined network is thus kept out of the scanned part of the list.
        currentSelectAP = info;
        currentSelectAP.keyUsedConnected = true;
        NetworkEvents::dropJoined(*this, infos, 0, "exists connect");
    }
    NetworkEvents::rebuild(*this, infos);
    isWifiInitialized = true;
    isEthernetInitialized = true;
    update();
}

void PaintWidget::onWifiReConnectedSignal(QString address, QString mask, QString gateway, QString dns1, QString dns2,
                                          WifiInfo info)
{
    // An incomplete record is ignored as a whole: addresses, connected flag and list all stay as
    // they were.
    if (!joined(info))
        return;
    wifiIP = address;
    wifiMask = mask;
    wifiGate = gateway;
    wifiDNS = dns1.isEmpty() ? dns2 : dns1;
    // Copied member by member, so the rest of the stored record, such as keyFlag and
    // keyUsedConnected, is kept.
    currentSelectAP.ESSID = info.ESSID;
    currentSelectAP.Address = info.Address;
    currentSelectAP.quality = info.quality;
    currentSelectAP.signal = info.signal;
    wifiConnected = true;
    // Starting behind the hand-added entries spares them, even one that denotes the joined
    // network.
    NetworkEvents::dropJoined(*this, currentWifiList, customWifiList.size(), "reconnected, exists connect");
    NetworkEvents::showFirstPage(*this);
    update();
}

void PaintWidget::onWifiScanResult(bool result, QList<WifiInfo> infos)
{
    qDebug() << "[PaintMain]" << "wifi scan" << infos.size() << (result ? "true" : "false");
    // There are three outcomes: a failed scan is taken as Wi-Fi being off, an empty one leaves it
    // on but resets the list, and a filled one rebuilds the list. The empty case keeps the
    // connected flag and the joined network.
    if (!result) {
        wifiPowerOn = false;
        wifiConnected = false;
        currentSelectAP.clearInfo();
        qDebug() << "[PaintMain]" << "wifi power off";
    } else if (infos.isEmpty()) {
        wifiPowerOn = true;
        loadingStr = QStringLiteral("Wifi Scan Error");
        currentWifiList.clear();
        wifiListPages = 0;
        wifiListPageIndex = 0;
        NetworkArea::clearWifiRows(*this);
        setInitialCustomList();
        qDebug() << "[PaintMain]" << loadingStr;
    } else {
        wifiPowerOn = true;
        qDebug() << "[PaintMain]" << "scan" << currentSelectAP.ESSID << currentSelectAP.Address
                 << currentSelectAP.keyFlag;
        // Written out instead of calling dropJoined() because signal and quality have to be taken
        // over before the entry goes. Of several matches the one nearest the front is handled last
        // and wins: with matches at 4 and 1, the values of entry 1 remain.
        for (int i = infos.size() - 1; i >= 0; --i) {
            if (sameNetwork(infos.at(i), currentSelectAP)) {
                currentSelectAP.signal = infos.at(i).signal;
                currentSelectAP.quality = infos.at(i).quality;
                qDebug() << "[PaintMain]" << "exists scan" << infos.at(i).ESSID;
                infos.removeAt(i);
            }
        }
        NetworkEvents::rebuild(*this, infos);
    }
    isWifiLoading = false;
    checkWifi.setChecked(wifiPowerOn);
    // Only a failed scan leaves the power flag false at this point, so an empty scan shows no
    // message box.
    if (!wifiPowerOn) {
        messageBox.setText(tr("WLAN Error"), QString());
        messageBox.setVisible(true);
    }
    update();
}

void PaintWidget::onWifiConnectResult(bool result, QString ip, QString mask, QString gateway, QString dns,
                                      WifiInfo info, QList<WifiInfo> infos)
{
    // The addresses are taken over whatever the result, so a failed attempt replaces the previous
    // ones too.
    wifiIP = ip;
    wifiMask = mask;
    wifiGate = gateway;
    wifiDNS = dns;
    wifiConnected = result;
    if (!result)
        currentSelectAP.clearInfo();
    qDebug() << "[PaintMain]" << "current wifi list:";
    for (const WifiInfo &entry : currentWifiList)
        qDebug() << "[PaintMain]" << entry.ESSID << entry.Address << (entry.keyFlag ? "true" : "false");
    if (result) {
        qDebug() << "[PaintMain]" << "connect" << info.ESSID << info.Address << info.keyFlag;
        // Set before dropJoined() for the same reason as at start-up: the comparison needs the new
        // network, not the previous one.
        currentSelectAP = info;
        currentSelectAP.keyUsedConnected = true;
        NetworkEvents::dropJoined(*this, infos, 0, "exists connect");
        NetworkEvents::rebuild(*this, infos);
    } else {
        loadingStr = QStringLiteral("Wifi Connect Error!");
        qDebug() << "[PaintMain]" << loadingStr;
        wifiConnected = false;
        // No entry is dropped first, since currentSelectAP was cleared above and the network that
        // failed should remain in the list to be chosen again.
        NetworkEvents::rebuild(*this, infos);
        showWifiConnectErrorPanel = true;
        wifiErrorStr = tr("Failed to join WLAN");
        qDebug() << "[PaintMain]" << "wlan can not connect, retry with ethernet"
                 << (localNetworkConnected ? "true" : "false");
        // The counterpart of the fallback in onNetworkTaskResult(): the checker goes to Ethernet
        // only while that link is up.
        if (localNetworkConnected)
            emit triggerNetworkInfoChanged(ETHERNET_INTERFACE, networkGate);
    }
    isWifiLoading = false;
    NetworkEvents::closeBusyPanel(*this);
    update();
}

void PaintWidget::onWifiCloseResult(bool)
{
    // The result is not looked at: the busy panel closes either way, and the Wi-Fi flags and list
    // are not changed here.
    NetworkEvents::closeBusyPanel(*this);
    update();
}
