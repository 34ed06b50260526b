// The settings area's pages as the device shows them: the Machine page
// (with and without a known update, the restart question, the name
// editor), the Other page and its note after a language is chosen, the date and time pages, the zone chooser (a
// short and a full page), the Ethernet page and the WLAN page (off,
// scanning, the list with a joined network, hand-added networks and a
// second page, the details, the delete question, the password panel with
// a refused key, the add-network panel).

#include "paintwidget-network.h"
#include "scenes.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "frameinspector.h"
#include "networkinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"


// Builds up each settings page in layers, writing state straight into the screen through
// inspectors. open is the bottom layer: it shows the settings panel with one row selected. Page
// functions such as machine, other, ethernet and wlan call it, and the functions for dialogs and
// editors call a page function first and add to what it left. initialising and details are the
// exceptions: they only alter a WLAN page that the scene's lambda has already set up. Because
// later layers overwrite or index into earlier ones, the order of the calls matters throughout.
struct SettingsScenes
{
    // The row comes from the listSetting...Index accessors, so the scenes hold no row numbers of
    // their own. The firmware version and free storage are fixed here for every page, which keeps
    // those values the same from run to run.
    static void open(PaintWidget &s, int row)
    {
        FrameInspector frame(s);
        SettingsInspector settings(s);
        AdvancedInspector advanced(s);
        kwqscreen::splashOver(s);
        frame.showSettingPanel() = true;
        settings.listSettings().setSelected(row);
        advanced.firmwareVersionString() = QStringLiteral("2.0.9.3");
        // Counted in kilobytes: 5 * 1024 * 1024 = 5,242,880 KB, which is 5 GB.
        settings.storageAvailableInKBytes() = 5 * 1024 * 1024;
    }
    static void machine(PaintWidget &s, bool update)
    {
        SettingsInspector settings(s);
        SystemInspector system(s);
        open(s, settings.listSettingMachineIndex());
        // Without an update the version string is left as it is, so the "machine" scene relies on
        // a new screen knowing of none.
        if (update)
            system.updateVersionStr() = QStringLiteral("0.9.3.1100");
    }
    static void restart(PaintWidget &s)
    {
        SettingsInspector settings(s);
        // The Machine page comes first, with no update, and the question is then laid over it.
        machine(s, false);
        settings.showRestartPanel() = true;
    }
    static void name(PaintWidget &s)
    {
        SettingsInspector settings(s);
        machine(s, false);
        settings.showMachineNamePanel() = true;
        settings.machineNameEdit().setText(QStringLiteral("Kelvo3D"));
        settings.nameBoard().setVisible(true);
    }
    static void other(PaintWidget &s) { open(s, SettingsInspector(s).listSettingOtherIndex()); }
    // The note after a language is chosen: the language page's OK tapped,
    // the language kept.
    static void languageNote(kwqscreen::ScreenFixture &fx)
    {
        // Takes the fixture rather than the screen, because the note is brought up by a real tap
        // on the OK button and not by setting a flag.
        SettingsInspector settings(fx.screen());
        other(fx.screen());
        settings.showLanguageSelectionPanel() = true;
        // The list is filled before the tap, since OK acts on the language page as it stands. No
        // other index is chosen, so the language stays the same.
        settings.updateSettingLanguageList();
        fx.tapComponent(settings.buttonSettingLanguagOK());
    }
    static void dateTime(PaintWidget &s)
    {
        SettingsInspector settings(s);
        other(s);
        settings.showDateTimePanel() = true;
        // A fixed time instead of the clock's, so the picture doesn't change from day to day. 29
        // February exists in 2024, a leap year, and 23:59 is the last minute of the day.
        settings.currentReadyTime() = QDateTime(QDate(2024, 2, 29), QTime(23, 59));
    }
    static void clock(PaintWidget &s)
    {
        SettingsInspector settings(s);
        other(s);
        settings.showTimePanel() = true;
        // Hour and minute are both below ten, 7 and 4, so the picture shows how single digits are
        // set out.
        settings.tempChangeTime() = QDateTime(QDate(2018, 3, 5), QTime(7, 4));
    }
    // automatic and editor are independent flags, but the scenes use the editor only with
    // automatic off, where the address boxes have been filled.
    static void ethernet(PaintWidget &s, bool automatic, bool editor)
    {
        FrameInspector frame(s);
        SettingsInspector settings(s);
        NetworkInspector network(s);
        open(s, settings.listSettingEthernetIndex());
        frame.isEthernetInitialized() = true;
        network.localNetworkConnected() = true;
        network.networkIP() = QStringLiteral("192.168.1.57");
        network.networkMask() = QStringLiteral("255.255.255.0");
        network.networkGate() = QStringLiteral("192.168.1.1");
        network.networkDNS() = QStringLiteral("192.168.1.1");
        network.checkNetworkAuto().setChecked(automatic);
        if (!automatic) {
            network.editNetworkIP().setText(QStringLiteral("192.168.1.80"));
            network.editNetworkMask().setText(QStringLiteral("255.255.255.0"));
            network.editNetworkGate().setText(QStringLiteral("192.168.1.1"));
        }
        if (editor) {
            // Two boxes have the focus: the page's IP box, as the one being edited, and the
            // editor's own box. The editor holds the unfinished "192.168.1." while the page's box
            // still holds 192.168.1.80.
            network.editNetworkIP().setFocused(true);
            network.showEtherernetPanel() = true;
            network.paramEthernetEdit().setText(QStringLiteral("192.168.1."));
            network.paramEthernetEdit().setFocused(true);
            network.numBoard().setVisible(true);
        }
    }
    static void zones(PaintWidget &s)
    {
        SettingsInspector settings(s);
        other(s);
        settings.showTimeZonePanel() = true;
        settings.timeZoneKeyboard().setVisible(false);
        static const char *const names[][2] = {{"Paris", "Europe"}, {"Berlin", "Europe"}, {"Madrid", "Europe"},
                                               {"Rome", "Europe"},  {"Oslo", "Europe"},   {"Vienna", "Europe"},
                                               {"Tokyo", "Asia"},   {"Seoul", "Asia"},    {"Lima", "America"}};
        // Emptied first, so that the list holds exactly the nine names above, whatever was there
        // before. The third member of each result is left at its default.
        settings.timeZoneSearchResult().clear();
        for (const auto &n : names)
            settings.timeZoneSearchResult().push_back({QString::fromLatin1(n[0]), QString::fromLatin1(n[1]), {}});
    }

    // A search with more results than a page holds: every row filled.
    static void zonesFull(PaintWidget &s)
    {
        SettingsInspector settings(s);
        // zones must run first because it clears the list; called later it would throw these rows
        // away. The total is 9 + 6 = 15 results.
        zones(s);
        static const char *const more[][2] = {{"Lisbon", "Europe"}, {"Dublin", "Europe"},   {"Prague", "Europe"},
                                              {"Cairo", "Africa"},  {"Sydney", "Australia"}, {"Denver", "America"}};
        for (const auto &n : more)
            settings.timeZoneSearchResult().push_back({QString::fromLatin1(n[0]), QString::fromLatin1(n[1]), {}});
    }

    // The Camera row is the one opened; the scene registered for it also turns factoryMode on.
    static void factory(PaintWidget &s) { open(s, SettingsInspector(s).listSettingCameraIndex()); }

    // ---- WLAN ----
    static WifiInfo wifiNetwork(const char *name, int last, bool secured, double signal)
    {
        // The name is read as UTF-8, which "Café libre" needs: its é takes two bytes and would
        // come out as two characters if read as Latin-1.
        WifiInfo ap;
        ap.ESSID = QString::fromUtf8(name);
        // Padded to two decimal digits, so last = 5 gives 00:11:22:33:44:05. Values from 0 to 99
        // keep the address in form, and different ones keep the networks apart.
        ap.Address = QStringLiteral("00:11:22:33:44:%1").arg(last, 2, 10, QLatin1Char('0'));
        ap.keyFlag = secured;
        ap.signal = signal;
        // Maps a signal from -100 to -30 onto 0 to 1: -42 gives 58 / 70, about 0.83, and -90 gives
        // 10 / 70, about 0.14. Nothing is clamped, so a signal outside that range gives a quality
        // outside 0 to 1.
        ap.quality = (signal + 100) / 70;
        return ap;
    }
    static void wlan(PaintWidget &s, bool on)
    {
        FrameInspector frame(s);
        SettingsInspector settings(s);
        NetworkInspector network(s);
        open(s, settings.listSettingWifiIndex());
        // Marked as initialised even when the WLAN is off, so that "off" and "initialising" are
        // two different pictures.
        frame.isWifiInitialized() = true;
        network.wifiPowerOn() = on;
        network.checkWifi().setChecked(on);
    }
    // The list: two hand-added networks and scanned ones over two pages,
    // joined to the first scanned one.
    static void wlanList(PaintWidget &s)
    {
        NetworkInspector network(s);
        wlan(s, true);
        WifiInfo attic;
        attic.ESSID = QStringLiteral("Workshop attic");
        attic.isCustom = true;
        attic.keyFlag = true;
        WifiInfo guest;
        guest.ESSID = QStringLiteral("Guest");
        guest.isCustom = true;
        network.customWifiList() = {attic, guest};
        // The hand-added networks take the first two places, ahead of the scanned ones. The custom
        // list itself stays at two entries while the current list grows to seven.
        network.currentWifiList() = network.customWifiList();
        network.currentWifiList() << wifiNetwork("Kelvo Lab", 1, true, -42) << wifiNetwork("Office 5G", 2, true, -58)
                          << wifiNetwork("Café libre", 3, false, -71) << wifiNetwork("A network with a very long name indeed", 4, true, -80)
                          << wifiNetwork("Hall", 5, true, -90);
        // The joined network is shown above the list, not in it.
        network.wifiConnected() = true;
        // Index 2 is "Kelvo Lab", the first after the two hand-added networks. takeAt also removes
        // it, which leaves six in the list and moves "Office 5G" up to index 2.
        network.currentSelectAP() = network.currentWifiList().takeAt(2);
        network.currentSelectAP().keyUsedConnected = true;
        network.wifiIP() = QStringLiteral("192.168.1.64");
        network.wifiGate() = QStringLiteral("192.168.1.1");
        network.wifiDNS() = QStringLiteral("192.168.1.1");
        // Counted only after the joined network has been taken out, so from six entries and not
        // seven. The first page is filled last, when the list and the page count are final.
        network.wifiListPages() = NetworkInspector::wifiPageCount(s, network.currentWifiList().size());
        NetworkInspector::fillWifiPage(s, 0);
    }
    // Must come after wlan, which sets this same flag to true.
    static void initialising(PaintWidget &s) { FrameInspector(s).isWifiInitialized() = false; }
    // Only turns the panel on; the addresses and the joined network have to be there already, from
    // wlanList.
    static void details(PaintWidget &s) { NetworkInspector(s).showWifiInfoPanel() = true; }
    static void wlanScanning(PaintWidget &s)
    {
        NetworkInspector network(s);
        wlan(s, true);
        network.isWifiLoading() = true;
        // Moves the animation on by one step by hand, so the picture shows a fixed phase of it.
        network.wifiLoadAnim().Step();
    }
    static void wlanDelete(PaintWidget &s)
    {
        NetworkInspector network(s);
        wlanList(s);
        network.showWifiDeleteConfirmPanel() = true;
        // Index 0 is "Workshop attic", a hand-added network. The question below takes its name
        // from the same index, so the two must be changed together.
        network.wifiDeleteGlobalIndex() = 0;
        // Old detail lines are cleared before the new question is set, so none can remain under
        // it.
        network.wifiDeleteConfirm().clearDetailTextList();
        network.wifiDeleteConfirm().setText(PaintWidget::tr("Do you want to delete \"%1\"?").arg(network.currentWifiList().at(0).ESSID),
                                    QString());
    }
    static void wlanPassword(PaintWidget &s, bool error)
    {
        NetworkInspector network(s);
        wlanList(s);
        // Index 2 is "Office 5G" here, because wlanList has already taken "Kelvo Lab" out. It is a
        // secured network, which suits a password panel.
        network.passwordPanelAP() = network.currentWifiList().at(2);
        network.showWifiPasswordPanel() = true;
        // A usable key, or the too short one the box refuses.
        network.editWifiPassword().setText(error ? QStringLiteral("secret") : QStringLiteral("horse battery 7"));
        network.alphaKeyboard().setVisible(true);
        // The key and the message have to agree: "secret" has 6 characters, under the 8 that a WPA
        // passphrase needs, while "horse battery 7" has 15.
        if (error) {
            network.wifiPassErrorStr() = PaintWidget::tr("Password is too short");
            network.showWifiPassInputErrorPanel() = true;
        }
    }
    static void wlanAdd(PaintWidget &s)
    {
        NetworkInspector network(s);
        // The add panel lies over the complete list, so the page behind it is the same as in
        // "wlan/list".
        wlanList(s);
        network.showWifiAddPanel() = true;
        network.editWifiAddESSID().setText(QStringLiteral("Garden shed upstairs"));
        network.wifiAddAlphaKeyboard().setVisible(true);
    }
};

using Settings = SettingsScenes;

// Each name is tied to a lambda that sets the screen up from the fixture it is given. Flags are
// passed by position: for ethernet they are automatic, then editor, so "ethernet/manual" is false,
// false and "ethernet/editor" is false, true.
KWQ_SCENE_FILE(settings)
{
    using kwqscreen::ScreenFixture;
    scenes.addScreen("machine", [](ScreenFixture &fx) { Settings::machine(fx.screen(), false); });
    scenes.addScreen("machine/update", [](ScreenFixture &fx) { Settings::machine(fx.screen(), true); });
    scenes.addScreen("machine/restart", [](ScreenFixture &fx) { Settings::restart(fx.screen()); });
    scenes.addScreen("machine/name", [](ScreenFixture &fx) { Settings::name(fx.screen()); });
    scenes.addScreen("other", [](ScreenFixture &fx) { Settings::other(fx.screen()); });
    scenes.addScreen("other/language-note", [](ScreenFixture &fx) { Settings::languageNote(fx); });
    scenes.addScreen("date-time", [](ScreenFixture &fx) { Settings::dateTime(fx.screen()); });
    scenes.addScreen("clock", [](ScreenFixture &fx) { Settings::clock(fx.screen()); });
    scenes.addScreen("ethernet/dhcp", [](ScreenFixture &fx) { Settings::ethernet(fx.screen(), true, false); });
    scenes.addScreen("ethernet/manual", [](ScreenFixture &fx) { Settings::ethernet(fx.screen(), false, false); });
    scenes.addScreen("ethernet/editor", [](ScreenFixture &fx) { Settings::ethernet(fx.screen(), false, true); });
    scenes.addScreen("time-zone", [](ScreenFixture &fx) { Settings::zones(fx.screen()); });
    scenes.addScreen("time-zone/full", [](ScreenFixture &fx) { Settings::zonesFull(fx.screen()); });
    // The second lambda works on the ScreenSetup, not on the screen: factory mode is part of the
    // setup, so it can't be switched on from inside the first one.
    scenes.addScreen(
        "factory-test", [](ScreenFixture &fx) { Settings::factory(fx.screen()); },
        [](kwqscreen::ScreenSetup &setup) { setup.factoryMode = true; });
    scenes.addScreen("wlan/off", [](ScreenFixture &fx) { Settings::wlan(fx.screen(), false); });
    // wlan goes first; in the other order it would set the initialised flag again and the scene
    // would look like "wlan/off".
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
