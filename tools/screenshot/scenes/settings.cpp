// The settings area's pages as the device shows them: the Machine page
// (with and without a known update, the restart question, the name
// editor), the Other page, the date and time pages and the zone chooser.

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
}
