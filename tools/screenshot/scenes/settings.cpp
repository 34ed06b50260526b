// The settings area's pages as the device shows them: the Machine page
// (with and without a known update, the restart question, the name
// editor), the Other page, the date and time pages, the zone chooser (a
// short and a full page), the Ethernet page and the WLAN page (off,
// scanning, the list with a joined network, hand-added networks and a
// second page, the details, the delete question, the password panel with
// a refused key, the add-network panel).

#include "paintwidget-network.h"
#include "scenes.h"
#include "screenfixture.h"

struct SettingsScenes;

template <> struct PaintWidgetInspector::Area<SettingsScenes>
{
    static void open(PaintWidget &s, int row)
    {
        s.loadingTimer.stop();
        s.isPreLoading = false;
        s.isInitialized = true;
        s.showSettingPanel = true;
        s.listSettings.setSelected(row);
        s.firmwareVersionString = QStringLiteral("2.0.9.3");
        s.storageAvailableInKBytes = 5 * 1024 * 1024;
    }
    static void machine(PaintWidget &s, bool update)
    {
        open(s, s.listSettingMachineIndex);
        if (update)
            s.updateVersionStr = QStringLiteral("0.9.3.1100");
    }
    static void restart(PaintWidget &s)
    {
        machine(s, false);
        s.showRestartPanel = true;
    }
    static void name(PaintWidget &s)
    {
        machine(s, false);
        s.showMachineNamePanel = true;
        s.machineNameEdit.setText(QStringLiteral("Kelvo3D"));
        s.nameBoard.setVisible(true);
    }
    static void other(PaintWidget &s) { open(s, s.listSettingOtherIndex); }
    static void dateTime(PaintWidget &s)
    {
        other(s);
        s.showDateTimePanel = true;
        s.currentReadyTime = QDateTime(QDate(2024, 2, 29), QTime(23, 59));
    }
    static void clock(PaintWidget &s)
    {
        other(s);
        s.showTimePanel = true;
        s.tempChangeTime = QDateTime(QDate(2018, 3, 5), QTime(7, 4));
    }
    static void ethernet(PaintWidget &s, bool automatic, bool editor)
    {
        open(s, s.listSettingEthernetIndex);
        s.isEthernetInitialized = true;
        s.localNetworkConnected = true;
        s.networkIP = QStringLiteral("192.168.1.57");
        s.networkMask = QStringLiteral("255.255.255.0");
        s.networkGate = QStringLiteral("192.168.1.1");
        s.networkDNS = QStringLiteral("192.168.1.1");
        s.checkNetworkAuto.setChecked(automatic);
        if (!automatic) {
            s.editNetworkIP.setText(QStringLiteral("192.168.1.80"));
            s.editNetworkMask.setText(QStringLiteral("255.255.255.0"));
            s.editNetworkGate.setText(QStringLiteral("192.168.1.1"));
        }
        if (editor) {
            s.editNetworkIP.setFocused(true);
            s.showEtherernetPanel = true;
            s.paramEthernetEdit.setText(QStringLiteral("192.168.1."));
            s.paramEthernetEdit.setFocused(true);
            s.numBoard.setVisible(true);
        }
    }
    static void zones(PaintWidget &s)
    {
        other(s);
        s.showTimeZonePanel = true;
        s.timeZoneKeyboard.setVisible(false);
        static const char *const names[][2] = {{"Paris", "Europe"}, {"Berlin", "Europe"}, {"Madrid", "Europe"},
                                               {"Rome", "Europe"},  {"Oslo", "Europe"},   {"Vienna", "Europe"},
                                               {"Tokyo", "Asia"},   {"Seoul", "Asia"},    {"Lima", "America"}};
        s.timeZoneSearchResult.clear();
        for (const auto &n : names)
            s.timeZoneSearchResult.push_back({QString::fromLatin1(n[0]), QString::fromLatin1(n[1]), {}});
    }

    // A search with more results than a page holds: every row filled.
    static void zonesFull(PaintWidget &s)
    {
        zones(s);
        static const char *const more[][2] = {{"Lisbon", "Europe"}, {"Dublin", "Europe"},   {"Prague", "Europe"},
                                              {"Cairo", "Africa"},  {"Sydney", "Australia"}, {"Denver", "America"}};
        for (const auto &n : more)
            s.timeZoneSearchResult.push_back({QString::fromLatin1(n[0]), QString::fromLatin1(n[1]), {}});
    }

    static void factory(PaintWidget &s) { open(s, s.listSettingCameraIndex); }

    // ---- WLAN ----
    static WifiInfo network(const char *name, int last, bool secured, double signal)
    {
        WifiInfo ap;
        ap.ESSID = QString::fromUtf8(name);
        ap.Address = QStringLiteral("00:11:22:33:44:%1").arg(last, 2, 10, QLatin1Char('0'));
        ap.keyFlag = secured;
        ap.signal = signal;
        ap.quality = (signal + 100) / 70;
        return ap;
    }
    static void wlan(PaintWidget &s, bool on)
    {
        open(s, s.listSettingWifiIndex);
        s.isWifiInitialized = true;
        s.wifiPowerOn = on;
        s.checkWifi.setChecked(on);
    }
    // The list: two hand-added networks and scanned ones over two pages,
    // joined to the first scanned one.
    static void wlanList(PaintWidget &s)
    {
        wlan(s, true);
        WifiInfo attic;
        attic.ESSID = QStringLiteral("Workshop attic");
        attic.isCustom = true;
        attic.keyFlag = true;
        WifiInfo guest;
        guest.ESSID = QStringLiteral("Guest");
        guest.isCustom = true;
        s.customWifiList = {attic, guest};
        s.currentWifiList = s.customWifiList;
        s.currentWifiList << network("Kelvo Lab", 1, true, -42) << network("Office 5G", 2, true, -58)
                          << network("Café libre", 3, false, -71) << network("A network with a very long name indeed", 4, true, -80)
                          << network("Hall", 5, true, -90);
        // The joined network is shown above the list, not in it.
        s.wifiConnected = true;
        s.currentSelectAP = s.currentWifiList.takeAt(2);
        s.currentSelectAP.keyUsedConnected = true;
        s.wifiIP = QStringLiteral("192.168.1.64");
        s.wifiGate = QStringLiteral("192.168.1.1");
        s.wifiDNS = QStringLiteral("192.168.1.1");
        s.wifiListPages = PaintWidget::NetworkArea::wifiPageCount(s, s.currentWifiList.size());
        PaintWidget::NetworkArea::fillWifiPage(s, 0);
    }
    static void initialising(PaintWidget &s) { s.isWifiInitialized = false; }
    static void details(PaintWidget &s) { s.showWifiInfoPanel = true; }
    static void wlanScanning(PaintWidget &s)
    {
        wlan(s, true);
        s.isWifiLoading = true;
        s.wifiLoadAnim.Step();
    }
    static void wlanDelete(PaintWidget &s)
    {
        wlanList(s);
        s.showWifiDeleteConfirmPanel = true;
        s.wifiDeleteGlobalIndex = 0;
        s.wifiDeleteConfirm.clearDetailTextList();
        s.wifiDeleteConfirm.setText(PaintWidget::tr("Do you want to delete \"%1\"?").arg(s.currentWifiList.at(0).ESSID),
                                    QString());
    }
    static void wlanPassword(PaintWidget &s, bool error)
    {
        wlanList(s);
        s.passwordPanelAP = s.currentWifiList.at(2);
        s.showWifiPasswordPanel = true;
        // A usable key, or the too short one the box refuses.
        s.editWifiPassword.setText(error ? QStringLiteral("secret") : QStringLiteral("horse battery 7"));
        s.alphaKeyboard.setVisible(true);
        if (error) {
            s.wifiPassErrorStr = PaintWidget::tr("Password is too short");
            s.showWifiPassInputErrorPanel = true;
        }
    }
    static void wlanAdd(PaintWidget &s)
    {
        wlanList(s);
        s.showWifiAddPanel = true;
        s.editWifiAddESSID.setText(QStringLiteral("Garden shed upstairs"));
        s.wifiAddAlphaKeyboard.setVisible(true);
    }
};

using Settings = PaintWidgetInspector::Area<SettingsScenes>;

KWQ_SCENE_FILE(settings)
{
    using kwqscreen::ScreenFixture;
    scenes.addScreen("machine", [](ScreenFixture &fx) { Settings::machine(fx.screen(), false); });
    scenes.addScreen("machine/update", [](ScreenFixture &fx) { Settings::machine(fx.screen(), true); });
    scenes.addScreen("machine/restart", [](ScreenFixture &fx) { Settings::restart(fx.screen()); });
    scenes.addScreen("machine/name", [](ScreenFixture &fx) { Settings::name(fx.screen()); });
    scenes.addScreen("other", [](ScreenFixture &fx) { Settings::other(fx.screen()); });
    scenes.addScreen("date-time", [](ScreenFixture &fx) { Settings::dateTime(fx.screen()); });
    scenes.addScreen("clock", [](ScreenFixture &fx) { Settings::clock(fx.screen()); });
    scenes.addScreen("ethernet/dhcp", [](ScreenFixture &fx) { Settings::ethernet(fx.screen(), true, false); });
    scenes.addScreen("ethernet/manual", [](ScreenFixture &fx) { Settings::ethernet(fx.screen(), false, false); });
    scenes.addScreen("ethernet/editor", [](ScreenFixture &fx) { Settings::ethernet(fx.screen(), false, true); });
    scenes.addScreen("time-zone", [](ScreenFixture &fx) { Settings::zones(fx.screen()); });
    scenes.addScreen("time-zone/full", [](ScreenFixture &fx) { Settings::zonesFull(fx.screen()); });
    scenes.addScreen(
        "factory-test", [](ScreenFixture &fx) { Settings::factory(fx.screen()); },
        [](kwqscreen::ScreenSetup &setup) { setup.factoryMode = true; });
    scenes.addScreen("wlan/off", [](ScreenFixture &fx) { Settings::wlan(fx.screen(), false); });
    scenes.addScreen("wlan/initialising", [](ScreenFixture &fx) {
        Settings::wlan(fx.screen(), false);
        Settings::initialising(fx.screen());
    });
    scenes.addScreen("wlan/scanning", [](ScreenFixture &fx) { Settings::wlanScanning(fx.screen()); });
    scenes.addScreen("wlan/list", [](ScreenFixture &fx) { Settings::wlanList(fx.screen()); });
    scenes.addScreen("wlan/details", [](ScreenFixture &fx) {
        Settings::wlanList(fx.screen());
        Settings::details(fx.screen());
    });
    scenes.addScreen("wlan/delete", [](ScreenFixture &fx) { Settings::wlanDelete(fx.screen()); });
    scenes.addScreen("wlan/password", [](ScreenFixture &fx) { Settings::wlanPassword(fx.screen(), false); });
    scenes.addScreen("wlan/password-error", [](ScreenFixture &fx) { Settings::wlanPassword(fx.screen(), true); });
    scenes.addScreen("wlan/add", [](ScreenFixture &fx) { Settings::wlanAdd(fx.screen()); });
}
