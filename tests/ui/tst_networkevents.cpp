// The screen's network and version events: the Wi-Fi list and its pages
// per build, the joined network never listed, the checker moved to the
// other link on a failure, the link status fields, the update checker's
// exact argument list, and the version offers as notifications.

#include "screenfixture.h"

#include "kwqplatform.h"
#include "testroot.h"
#include "utility/config.h"
#include "waitfor.h"

#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;

// Feeds made-up Wi-Fi, link and version reports into the screen's slots and checks the lists,
// address fields, signals and notifications that come out. Two helpers build WifiInfo values, so a
// test can vary one property, such as the key flag or the signal, and leave the rest alike. Most
// checks read the screen's fields directly through the Area specialisation, while a signal spy
// watches what is sent to the network checker. The updater test goes further: the slot starts a
// fake tool, and the test reads back the arguments which that process received. Several tests call
// a few slots in a row on one screen, so the later steps build on the state left by the earlier
// ones.
struct NetworkTests;

namespace {

// Sets four fields and leaves the others at their WifiInfo defaults. The default key flag and
// signal let a test name just the property it is about.
WifiInfo network(const QString &name, const QString &address, bool key = true, double signal = -60)
{
    WifiInfo w;
    w.ESSID = name;
    w.Address = address;
    w.keyFlag = key;
    w.signal = signal;
    return w;
}

// Builds n networks with distinct names and addresses: i = 3 gives net-3 with an address ending in
// 03. The number is decimal and padded to two digits; n = 0 gives an empty list.
QList<WifiInfo> networks(int n)
{
    QList<WifiInfo> out;
    for (int i = 0; i < n; ++i)
        out << network(QStringLiteral("net-%1").arg(i), QStringLiteral("00:00:00:00:00:%1").arg(i, 2, 10, QLatin1Char('0')));
    return out;
}

} // namespace

template <> struct PaintWidgetInspector::Area<NetworkTests> {
    // Keeps the order of the screen's list, so a comparison checks the sorting as well as the
    // content.
    static QStringList listed(const PaintWidget &s)
    {
        QStringList out;
        for (const WifiInfo &w : s.currentWifiList)
            out << w.ESSID;
        return out;
    }

    // Seven networks give 3 pages of 3 rows (portrait) or 2 of 5.
    static void wifiPages_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rows");
        // Seven is a multiple of neither 3 nor 5, so the last page is partly filled, with one row
        // or two. Rounding down would give 2 pages and 1 page instead.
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
        // Starts on the second page so that the return to page 0 after a new scan can be seen.
        s.wifiListPageIndex = 1;
        s.onWifiScanResult(true, networks(7));
        QTEST(s.wifiListPages, "pages");
        QCOMPARE(s.wifiListPageIndex, 0);
        QCOMPARE(s.pageSizes().wifiRows, rows);
        QCOMPARE(s.currentWifiList.size(), 7);
        int visible = 0;
        for (const WifiImageButton &row : s.buttonWifiItems)
            visible += row.isVisible() ? 1 : 0;
        // A page can show no more rows than there are row buttons, hence the smaller of the two
        // numbers.
        QCOMPARE(visible, qMin(rows, s.buttonWifiItems.size()));
    }

    // The joined network is left out of the list after a join, a start-up
    // result and a scan; a namesake with another key flag stays; the
    // hand-added networks come first.
    static void joinedNetworkNeverListed()
    {
        ScreenSetup setup;
        // The networks added by hand are part of the setup, so they must be filled in before the
        // fixture is built.
        setup.customNetworks = {{QStringLiteral("hand"), QStringLiteral("secret12")}};
        ScreenFixture fx(setup);
        PaintWidget &s = fx.screen();
        const WifiInfo home = network(QStringLiteral("home"), QStringLiteral("aa:bb"));
        // Holds home twice with the same name and address. The entries differ in the key flag
        // alone, so one has to go and the other has to stay.
        QList<WifiInfo> scan = {network(QStringLiteral("cafe"), QStringLiteral("cc:dd")), home,
                                network(QStringLiteral("home"), QStringLiteral("aa:bb"), false)};

        s.onWifiConnectResult(true, QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0"), QStringLiteral("10.0.0.1"),
                              QStringLiteral("10.0.0.1"), home, scan);
        QVERIFY(s.wifiConnected);
        QVERIFY(s.currentSelectAP.keyUsedConnected);
        QCOMPARE(listed(s), (QStringList{"hand", "cafe", "home"}));
        // The names cannot tell the two home entries apart; the cleared key flag proves that the
        // right one was kept.
        QVERIFY(!s.currentWifiList.last().keyFlag);

        // The same scan through the start-up slot must give the same list, although the joined
        // network now comes last in the arguments.
        s.onWifiTaskInitResult(true, scan, home);
        QCOMPARE(listed(s), (QStringList{"hand", "cafe", "home"}));
        QVERIFY(s.isWifiInitialized && s.isEthernetInitialized);

        // The signal moves from -60 to -40. It must not stop the entry from being recognised as
        // the joined network, and although the entry is left out of the list, its new signal has
        // to reach currentSelectAP.
        WifiInfo stronger = home;
        stronger.signal = -40;
        s.onWifiScanResult(true, {stronger, network(QStringLiteral("cafe"), QStringLiteral("cc:dd"))});
        QCOMPARE(listed(s), (QStringList{"hand", "cafe"}));
        QCOMPARE(s.currentSelectAP.signal, -40.0);

        // Started without a joined network: on, not joined, nothing removed.
        s.onWifiTaskInitResult(true, scan, WifiInfo());
        QVERIFY(s.wifiPowerOn && !s.wifiConnected);
        QVERIFY(s.currentSelectAP.ESSID.isEmpty());
        // With no joined network to leave out, the one hand-added and all three scanned entries
        // remain, home twice.
        QCOMPARE(listed(s), (QStringList{"hand", "cafe", "home", "home"}));
    }

    // A failed job points the checker at the other link when that one is
    // up, and only then.
    static void failureMovesTheChecker()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        QSignalSpy moved(&s, &PaintWidget::triggerNetworkInfoChanged);
        s.wifiPowerOn = true;
        s.wifiConnected = false;
        // Wi-Fi is switched on but not joined, so there is no other link to move to and no signal
        // is sent.
        s.onNetworkTaskResult(false, QString(), QString(), QString(), QString());
        QVERIFY(moved.isEmpty());
        QCOMPARE(s.loadingStr, QStringLiteral("Ethernet not connected!"));
        s.wifiConnected = true;
        s.wifiGate = QStringLiteral("192.168.1.1");
        s.onNetworkTaskResult(false, QString(), QString(), QString(), QString());
        QCOMPARE(moved.size(), 1);
        // The signal carries the interface name and the gateway of the link that is still up.
        QCOMPARE(moved.at(0), (QList<QVariant>{QStringLiteral("mlan0"), QStringLiteral("192.168.1.1")}));

        s.localNetworkConnected = true;
        s.networkGate = QStringLiteral("10.1.1.1");
        // The other direction: a failed join while Ethernet is up. The same spy is used, so the
        // count below runs on to 2 and the new signal is at index 1.
        s.onWifiConnectResult(false, QString(), QString(), QString(), QString(), WifiInfo(), networks(2));
        QVERIFY(s.showWifiConnectErrorPanel && !s.wifiConnected);
        QCOMPARE(s.wifiErrorStr, QStringLiteral("Failed to join WLAN"));
        QCOMPARE(moved.size(), 2);
        QCOMPARE(moved.at(1), (QList<QVariant>{QStringLiteral("eth0"), QStringLiteral("10.1.1.1")}));
    }

    // Link status: any interface's addresses fill the Ethernet fields; with
    // the manual panel open only the flag changes.
    static void linkStatusFields()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        s.showEtherernetPanel = true;
        const QString ipBefore = s.networkIP; // the page reads the addresses at start
        QCOMPARE(fx.countRepaints([&] {
                     s.onNetworkStatusChanged(QStringLiteral("eth0"), true, QStringLiteral("1.2.3.4"), QString(),
                                              QString(), QString());
                 }),
                 1);
        QVERIFY(s.localNetworkConnected);
        QCOMPARE(s.networkIP, ipBefore);
        // The same report again: the flag is already set, so there is nothing to repaint.
        QCOMPARE(fx.countRepaints([&] {
                     s.onNetworkStatusChanged(QStringLiteral("eth0"), true, QStringLiteral("1.2.3.4"), QString(),
                                              QString(), QString());
                 }),
                 0);
        s.showEtherernetPanel = false;
        s.currentSelectAP = network(QStringLiteral("x"), QStringLiteral("y"));
        // With the panel closed, a report for mlan0 fills the same address fields and the edit
        // box. As it says that the link is down, it also empties the selected network.
        s.onNetworkStatusChanged(QStringLiteral("mlan0"), false, QStringLiteral("5.6.7.8"), QStringLiteral("255.0.0.0"),
                                 QString(), QStringLiteral("8.8.8.8"));
        QCOMPARE(s.networkIP, QStringLiteral("5.6.7.8"));
        QCOMPARE(s.editNetworkIP.getText(), QStringLiteral("5.6.7.8"));
        QCOMPARE(s.networkDNS, QStringLiteral("8.8.8.8"));
        QVERIFY(s.currentSelectAP.ESSID.isEmpty());
        // This slot takes the DNS server as its fifth argument and writes it to the same field,
        // replacing 8.8.8.8.
        s.onLanReConnectedSignal(QStringLiteral("1.1.1.1"), QString(), QString(), QString(), QStringLiteral("9.9.9.9"));
        QCOMPARE(s.networkDNS, QStringLiteral("9.9.9.9"));
    }

    // ---- versions ----

    // The update checker's argument list, one element per value, the
    // trailing "&" last; a quote in the printer type arrives whole.
    static void updaterArguments_data()
    {
        QTest::addColumn<bool>("factory");
        QTest::addColumn<QString>("firmware");
        QTest::newRow("plain") << false << QStringLiteral("1.1.6");
        QTest::newRow("factory") << true << QStringLiteral("1.1.6");
        // Without a firmware version the option is left out altogether, not passed with an empty
        // value.
        QTest::newRow("no firmware") << false << QString();
    }
    static void updaterArguments()
    {
        QFETCH(bool, factory);
        QFETCH(QString, firmware);
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        const GlobalPrinterType type = globalCfg.printerType;
        const QString serial = globalCfg.printerSerialNo;
        // The spaces, the quotes and the text -factory would break up, or switch on factory mode,
        // if the arguments were joined into one line and split again.
        globalCfg.printerSerialNo = QStringLiteral("SN \"01\" -factory");
        // Larger than 4294967295, so the number must be printed from its full 64 bits.
        OCOTPValueInt = 123456789012ull;
        isFactoryMode = factory;
        s.firmwareVersionString = firmware;
        // The totals are passed with one decimal: 1234.46 becomes 1234.5, 99.95 becomes 100.0,
        // 1.04 becomes 1.0 and zero is written as 0.0.
        s.totalFilamentUsedInMG[0] = 1234.46;
        s.totalFilamentUsedInMG[1] = 0;
        s.totalPrintFilamentUsedInMG[0] = 99.95;
        s.totalPrintFilamentUsedInMG[1] = 1.04;
        s.totalPrintCompletedFiles = 7;
        const QString updater = QString::fromLatin1(PROGRAM_UPDATER);
        // The fake records its arguments. Old records are cleared next, so that the first call
        // read below belongs to this row.
        kwqtest::installFakeTool(updater);
        kwqtest::clearToolCalls(updater);
        s.onStartUpdateTask();
        // The globals are put back as soon as the slot returns, before any check can leave the
        // test early.
        isFactoryMode = false;
        globalCfg.printerSerialNo = serial;
        // The tool is a separate process, so its record may appear some time after the slot has
        // returned.
        QVERIFY(kwqtest::waitFor([&] { return !kwqtest::toolCalls(updater).isEmpty(); }, 5000));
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
        // The lists are compared element by element, so the optional parts must stand here: after
        // -count and before -sleep, firmware first.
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
        s.notifyProcessor.updateMsgId(7);
        // Id 7 is already marked as read, so the version text is updated but no notification is
        // added.
        s.on_request_versioninfo(7, 1, 2, 3, 45, QString());
        QCOMPARE(s.updateVersionStr, QStringLiteral("1.2.3.45"));
        QCOMPARE(s.notifyProcessor.getNotifyCount(), 0);
        QVERIFY(!s.showNotifyPanel);
        s.on_request_versioninfo(8, 1, 2, 3, 46, QString());
        s.on_request_versioninfo(9, 1, 2, 3, 47, QString());
        s.on_request_versioninfo(9, 1, 2, 3, 47, QString());
        QCOMPARE(s.notifyProcessor.getNotifyCount(), 1);
        QCOMPARE(s.notifyProcessor.getCurrentItem().msgId, 9);
        QCOMPARE(s.notifyProcessor.getCurrentItem().title,
                 QStringLiteral("Kelvo Touch: New version 1.2.3.47 is available!"));
        QVERIFY(s.showNotifyPanel);

        // A firmware offer waits for the link and its version text.
        s.on_request_firmware_versioninfo(10, 1, 1, 7, 0, QString());
        // With neither the link nor a firmware version there, the offer leaves no text behind. The
        // test sends it again below once both are set.
        QVERIFY(s.updateFirmwareVersionStr.isEmpty());
        s.isSerialConnected = true;
        s.firmwareVersionString = QStringLiteral("1.1.6");
        s.on_request_firmware_versioninfo(10, 1, 1, 7, 0, QString());
        QCOMPARE(s.updateFirmwareVersionStr, QStringLiteral("1.1.7.0"));
        // The firmware offer is of another kind, so id 10 joins the pending id 9 instead of
        // replacing it.
        QCOMPARE(s.notifyProcessor.getNotifyCount(), 2);
    }
};

using Tests = PaintWidgetInspector::Area<NetworkTests>;

// Forwards Qt Test's slots to the static tests above; a _data slot must keep the name of the test
// it feeds.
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

KWQ_SCREEN_TEST_MAIN(TestNetworkEvents)
#include "tst_networkevents.moc"
