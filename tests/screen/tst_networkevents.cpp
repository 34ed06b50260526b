// The screen's network and version events: the Wi-Fi list and its pages
// per build, the joined network never listed, the checker moved to the
// other link on a failure, the link status fields, the update checker's
// exact argument list, and the version offers as notifications.

#include "screenfixture.h"
#include "advancedinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "systeminspector.h"

#include "kwqplatform.h"
#include "testroot.h"
#include "utility/config.h"
#include "waitfor.h"

#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;


namespace {

// The defaults describe a network with a key at a signal of -60; tests pass the last two arguments
// when the key flag or the signal matters.
WifiInfo wifiNetwork(const QString &name, const QString &address, bool key = true, double signal = -60)
{
    WifiInfo w;
    w.ESSID = name;
    w.Address = address;
    w.keyFlag = key;
    w.signal = signal;
    return w;
}

QList<WifiInfo> networks(int n)
{
    QList<WifiInfo> out;
    // Name and address both carry the index, so no two entries are alike. The address part is
    // padded to two decimal digits: i = 3 gives "net-3" and "00:00:00:00:00:03".
    for (int i = 0; i < n; ++i)
        out << wifiNetwork(QStringLiteral("net-%1").arg(i), QStringLiteral("00:00:00:00:00:%1").arg(i, 2, 10, QLatin1Char('0')));
    return out;
}

} // namespace

// Each body works on a screen of its own. An Inspector gives access to the live state of the
// screen it was made for, so several of them, or one made later in a helper, see the same values.
struct NetworkTests {
    // Gives the names in list order, which is enough to check order and count but does not tell
    // namesakes apart; a test that needs that looks at the entries themselves.
    static QStringList listed(PaintWidget &s)
    {
        NetworkInspector network(s);
        QStringList out;
        for (const WifiInfo &w : network.currentWifiList())
            out << w.ESSID;
        return out;
    }

    // Seven networks give 3 pages of 3 rows (portrait) or 2 of 5.
    static void wifiPages_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rows");
        // The page count is 7 divided by the rows and rounded up: 3 + 3 + 1 makes three pages, 5 +
        // 2 makes two.
        QTest::newRow("portrait") << UiBuild::Portrait << 3 << 3;
        QTest::newRow("default") << UiBuild::Default << 2 << 5;
    }
    static void wifiPages()
    {
        QFETCH(UiBuild, build);
        QFETCH(int, rows);
        ScreenSetup setup;
        setup.build = build;
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        NetworkInspector network(s);
        // Set to the second page first, so that the return to page 0 is the scan's doing and not
        // the start value.
        network.wifiListPageIndex() = 1;
        s.onWifiScanResult(true, networks(7));
        QTEST(network.wifiListPages(), "pages");
        QCOMPARE(network.wifiListPageIndex(), 0);
        QCOMPARE(s.pageSizes().wifiRows, rows);
        // Paging does not shorten the list: all seven entries stay in it and the rows show a part
        // of them.
        QCOMPARE(network.currentWifiList().size(), 7);
        int visible = 0;
        for (const WifiImageButton &row : network.buttonWifiItems())
            visible += row.isVisible() ? 1 : 0;
        // The first page is full in both builds, so a whole page of rows is expected, or every row
        // button there is if the build has fewer buttons than that.
        QCOMPARE(visible, qMin(rows, network.buttonWifiItems().size()));
    }

    // The joined network is left out of the list after a join, a start-up
    // result and a scan; a namesake with another key flag stays; the
    // hand-added networks come first.
    static void joinedNetworkNeverListed()
    {
        ScreenSetup setup;
        // Given to the fixture through the setup, as the hand-added entry has to be known before
        // the first list is made.
        setup.customNetworks = {{QStringLiteral("hand"), QStringLiteral("secret12")}};
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        NetworkInspector network(s);
        const WifiInfo home = wifiNetwork(QStringLiteral("home"), QStringLiteral("aa:bb"));
        // The last entry has the name and address of the joined network and differs in the key
        // flag alone, so a match on name and address would remove one entry too many.
        QList<WifiInfo> scan = {wifiNetwork(QStringLiteral("cafe"), QStringLiteral("cc:dd")), home,
                                wifiNetwork(QStringLiteral("home"), QStringLiteral("aa:bb"), false)};

        s.onWifiConnectResult(true, QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0"), QStringLiteral("10.0.0.1"),
                              QStringLiteral("10.0.0.1"), home, scan);
        QVERIFY(network.wifiConnected());
        QVERIFY(network.currentSelectAP().keyUsedConnected);
        // Of the two "home" entries in the scan one is left. The names cannot say which, so the
        // key flag of the last entry is checked next.
        QCOMPARE(listed(s), (QStringList{"hand", "cafe", "home"}));
        QVERIFY(!network.currentWifiList().last().keyFlag);

        // The start-up result passes the joined network after the list. It leads to the same three
        // names and also marks both links as initialized.
        s.onWifiTaskInitResult(true, scan, home);
        QCOMPARE(listed(s), (QStringList{"hand", "cafe", "home"}));
        QVERIFY(frame.isWifiInitialized() && frame.isEthernetInitialized());

        // The joined network comes back from a scan with another signal. It must still be
        // recognised, so the signal has no part in the match, and the current network takes over
        // the new -40.
        WifiInfo stronger = home;
        stronger.signal = -40;
        s.onWifiScanResult(true, {stronger, wifiNetwork(QStringLiteral("cafe"), QStringLiteral("cc:dd"))});
        QCOMPARE(listed(s), (QStringList{"hand", "cafe"}));
        QCOMPARE(network.currentSelectAP().signal, -40.0);

        // Started without a joined network: on, not joined, nothing removed.
        s.onWifiTaskInitResult(true, scan, WifiInfo());
        // An empty WifiInfo stands for "nothing joined": the earlier join is cleared, and both
        // "home" entries are listed again, which makes four with the hand-added one.
        QVERIFY(network.wifiPowerOn() && !network.wifiConnected());
        QVERIFY(network.currentSelectAP().ESSID.isEmpty());
        QCOMPARE(listed(s), (QStringList{"hand", "cafe", "home", "home"}));
    }

    // A failed job points the checker at the other link when that one is
    // up, and only then.
    static void failureMovesTheChecker()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        NetworkInspector network(s);
        // Created before the first failure, so its count covers the whole test: 0, then 1, then 2.
        QSignalSpy moved(&s, &PaintWidget::triggerNetworkInfoChanged);
        // Wi-Fi is switched on but not joined, which does not count as a link that is up; the
        // Ethernet failure must leave the checker where it is.
        network.wifiPowerOn() = true;
        network.wifiConnected() = false;
        s.onNetworkTaskResult(false, QString(), QString(), QString(), QString());
        QVERIFY(moved.isEmpty());
        QCOMPARE(frame.loadingStr(), QStringLiteral("Ethernet not connected!"));
        network.wifiConnected() = true;
        // The signal carries the interface's name and its gateway, so the Wi-Fi gateway has to be
        // set before the next failure.
        network.wifiGate() = QStringLiteral("192.168.1.1");
        s.onNetworkTaskResult(false, QString(), QString(), QString(), QString());
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0), (QList<QVariant>{QStringLiteral("mlan0"), QStringLiteral("192.168.1.1")}));

        // Now the other direction: Ethernet is up with its own gateway when the Wi-Fi job fails,
        // so the second signal must name eth0 and 10.1.1.1.
        network.localNetworkConnected() = true;
        network.networkGate() = QStringLiteral("10.1.1.1");
        s.onWifiConnectResult(false, QString(), QString(), QString(), QString(), WifiInfo(), networks(2));
        // The Wi-Fi flag was true until this failure, so finding it false shows that the failed
        // join cleared it.
        QVERIFY(network.showWifiConnectErrorPanel() && !network.wifiConnected());
        QCOMPARE(network.wifiErrorStr(), QStringLiteral("Failed to join WLAN"));
        QCOMPARE(moved.size(), 2);
        QCOMPARE(moved.at(1), (QList<QVariant>{QStringLiteral("eth0"), QStringLiteral("10.1.1.1")}));
    }

    // Link status: any interface's addresses fill the Ethernet fields; with
    // the manual panel open only the flag changes.
    static void linkStatusFields()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        NetworkInspector network(s);
        network.showEtherernetPanel() = true;
        const QString ipBefore = network.networkIP(); // the page reads the addresses at start
        QCOMPARE(fx.countRepaints([&] {
                     s.onNetworkStatusChanged(QStringLiteral("eth0"), true, QStringLiteral("1.2.3.4"), QString(),
                                              QString(), QString());
                 }),
                 1);
        QVERIFY(network.localNetworkConnected());
        QCOMPARE(network.networkIP(), ipBefore);
        QCOMPARE(fx.countRepaints([&] {
                     s.onNetworkStatusChanged(QStringLiteral("eth0"), true, QStringLiteral("1.2.3.4"), QString(),
                                              QString(), QString());
                 }),
                 0);
        network.showEtherernetPanel() = false;
        // A current network is set so that the Wi-Fi "not connected" report below has something to
        // clear.
        network.currentSelectAP() = wifiNetwork(QStringLiteral("x"), QStringLiteral("y"));
        // The report is for mlan0 and says the link is down, yet its addresses still go to the
        // Ethernet values and to the edit box; in addition the current network is emptied.
        s.onNetworkStatusChanged(QStringLiteral("mlan0"), false, QStringLiteral("5.6.7.8"), QStringLiteral("255.0.0.0"),
                                 QString(), QStringLiteral("8.8.8.8"));
        QCOMPARE(network.networkIP(), QStringLiteral("5.6.7.8"));
        QCOMPARE(network.editNetworkIP().getText(), QStringLiteral("5.6.7.8"));
        QCOMPARE(network.networkDNS(), QStringLiteral("8.8.8.8"));
        QVERIFY(network.currentSelectAP().ESSID.isEmpty());
        s.onLanReConnectedSignal(QStringLiteral("1.1.1.1"), QString(), QString(), QString(), QStringLiteral("9.9.9.9"));
        QCOMPARE(network.networkDNS(), QStringLiteral("9.9.9.9"));
    }

    // ---- versions ----

    // The update checker's argument list, one element per value, the
    // trailing "&" last; a quote in the printer type arrives whole.
    static void updaterArguments_data()
    {
        QTest::addColumn<bool>("factory");
        QTest::addColumn<QString>("firmware");
        // The rows switch the two optional parts: the factory flag is added in one and the
        // firmware version left out in another.
        QTest::newRow("plain") << false << QStringLiteral("1.1.6");
        QTest::newRow("factory") << true << QStringLiteral("1.1.6");
        QTest::newRow("no firmware") << false << QString();
    }
    static void updaterArguments()
    {
        QFETCH(bool, factory);
        QFETCH(QString, firmware);
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        HomeInspector home(s);
        AdvancedInspector advanced(s);
        const GlobalPrinterType type = globalCfg.printerType;
        // The serial number and the factory flag are process-wide; the old serial is kept so that
        // it can be put back.
        const QString serial = globalCfg.printerSerialNo;
        // Contains spaces, quotes and the text "-factory". Built as one string and split at
        // spaces, it would fall apart and leave a false factory flag; passed as one list element
        // it arrives unchanged.
        globalCfg.printerSerialNo = QStringLiteral("SN \"01\" -factory");
        // Larger than 4294967295, the greatest unsigned 32-bit number, so the id comes out right
        // only if all 64 bits are formatted.
        OCOTPValueInt = 123456789012ull;
        isFactoryMode = factory;
        advanced.firmwareVersionString() = firmware;
        // The amounts are expected with one decimal, rounded: 1234.46 becomes 1234.5, 0 becomes
        // 0.0, 99.95 carries over to 100.0 and 1.04 becomes 1.0.
        home.totalFilamentUsedInMG()[0] = 1234.46;
        home.totalFilamentUsedInMG()[1] = 0;
        home.totalPrintFilamentUsedInMG()[0] = 99.95;
        home.totalPrintFilamentUsedInMG()[1] = 1.04;
        home.totalPrintCompletedFiles() = 7;
        const QString updater = QString::fromLatin1(PROGRAM_UPDATER);
        // The fake tool must be in place, with its old calls cleared, before the task starts; the
        // test reads the first recorded call.
        kwqtest::installFakeTool(updater);
        kwqtest::clearToolCalls(updater);
        s.onStartUpdateTask();
        // The globals are restored right after the call, ahead of the first check that could end
        // the test early. The arguments expected below still hold the changed values, as they are
        // put together during the call.
        isFactoryMode = false;
        globalCfg.printerSerialNo = serial;
        // The call is recorded by the tool and may appear after the slot has returned, so the test
        // waits for it before reading the list.
        QVERIFY(kwqtest::waitFor([&] { return !kwqtest::toolCalls(updater).isEmpty(); }, 5000));
        // Lists are compared element by element, so the order of the options counts as well as
        // their values.
        QStringList expected = {QStringLiteral("-platform"), platformStr,
                                QStringLiteral("-id"), QStringLiteral("123456789012"),
                                QStringLiteral("-printer"), getMachineTypeString(type),
                                QStringLiteral("-ver"), QStringLiteral("0.9.2.1026"),
                                QStringLiteral("-lang"), globalCfg.language,
                                QStringLiteral("-serial"), QStringLiteral("SN \"01\" -factory"),
                                QStringLiteral("-fusedmg1"), QStringLiteral("1234.5"),
                                QStringLiteral("-fusedmg2"), QStringLiteral("0.0"),
                                QStringLiteral("-pusedmg1"), QStringLiteral("100.0"),
                                QStringLiteral("-pusedmg2"), QStringLiteral("1.0"),
                                QStringLiteral("-count"), QStringLiteral("7")};
        // Without a known firmware version both the option and its value are left out, rather than
        // an empty value being passed.
        if (!firmware.isEmpty())
            expected << QStringLiteral("-firmver") << firmware;
        if (factory)
            expected << QStringLiteral("-factory");
        expected << QStringLiteral("-sleep") << QStringLiteral("10") << QStringLiteral("&");
        QCOMPARE(kwqtest::toolCalls(updater).at(0), expected);
    }

    // Offers become notifications: a read id adds none, a newer id of the
    // same kind replaces the pending one, a repeat is added once.
    static void versionOffers()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        SystemInspector system(s);
        system.notifyProcessor().updateMsgId(7);
        s.on_request_versioninfo(7, 1, 2, 3, 45, QString());
        QCOMPARE(system.updateVersionStr(), QStringLiteral("1.2.3.45"));
        QCOMPARE(system.notifyProcessor().getNotifyCount(), 0);
        QVERIFY(!system.showNotifyPanel());
        // Id 8 becomes the pending offer, 9 takes its place, and 9 once more adds nothing: the
        // count stays 1 and the title names version 1.2.3.47.
        s.on_request_versioninfo(8, 1, 2, 3, 46, QString());
        s.on_request_versioninfo(9, 1, 2, 3, 47, QString());
        s.on_request_versioninfo(9, 1, 2, 3, 47, QString());
        QCOMPARE(system.notifyProcessor().getNotifyCount(), 1);
        QCOMPARE(system.notifyProcessor().getCurrentItem().msgId, 9);
        QCOMPARE(system.notifyProcessor().getCurrentItem().title,
                 QStringLiteral("Kelvo Touch: New version 1.2.3.47 is available!"));
        QVERIFY(system.showNotifyPanel());

        // A firmware offer waits for the link and its version text.
        s.on_request_firmware_versioninfo(10, 1, 1, 7, 0, QString());
        QVERIFY(system.updateFirmwareVersionStr().isEmpty());
        // Both steps must precede the repeated offer: the link comes up, then the printer's own
        // version, 1.1.6, is reported. The offer with the same id 10 is then accepted, so the one
        // ignored earlier did not use up its id.
        linkUp(s);
        s.onVersionStringDetected(QStringLiteral("1.1.6"));
        s.on_request_firmware_versioninfo(10, 1, 1, 7, 0, QString());
        QCOMPARE(system.updateFirmwareVersionStr(), QStringLiteral("1.1.7.0"));
        // The firmware offer stands beside the pending program offer, as replacing applies within
        // one kind.
        QCOMPARE(system.notifyProcessor().getNotifyCount(), 2);
    }
};

using Tests = NetworkTests;

// The slots forward to the static bodies. QFETCH still works inside those, because it reads the
// row of the test that is running; a "_data" slot must keep the name of its test.
class TestNetworkEvents : public QObject
{
    Q_OBJECT
private slots:
    void wifiPages_data() { Tests::wifiPages_data(); }
    void wifiPages() { Tests::wifiPages(); }
    void joinedNetworkNeverListed() { Tests::joinedNetworkNeverListed(); }
    void failureMovesTheChecker() { Tests::failureMovesTheChecker(); }
    void linkStatusFields() { Tests::linkStatusFields(); }
    void updaterArguments_data() { Tests::updaterArguments_data(); }
    void updaterArguments() { Tests::updaterArguments(); }
    void versionOffers() { Tests::versionOffers(); }
};

// The class above is declared in this .cpp file, so moc's output is included after it.
KWQ_SCREEN_TEST_MAIN(TestNetworkEvents)
#include "tst_networkevents.moc"
