// Readers of the network tools' output over captured outputs, and the
// Wi-Fi join's checks, supplicant configuration and priorities.

#include "network/networkreaders.h"
#include "network/wifisetup.h"
#include "testroot.h"

#include <QtTest>

using namespace netread;

namespace {

// Old-style ifconfig output, with the labels "inet addr:", "Bcast:" and "Mask:". The address line
// is indented and comes second, and the first line ends in two spaces, so a reader has to find its
// labels inside a line instead of at fixed places.
const QByteArray BUSYBOX_ETH0 = "eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E  \n"
                                "          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0\n"
                                "          inet6 addr: fe80::21a:2bff:fe3c:4d5e/64 Scope:Link\n"
                                "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1\n";
const QByteArray IPV6_FIRST = "eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E\n"
                              "          inet6 addr: fe80::1/64 Scope:Link\n"
                              "          inet addr:10.0.0.7  Bcast:10.0.0.255  Mask:255.0.0.0\n"
                              "          inet addr:10.9.9.9  Bcast:10.9.9.255  Mask:255.255.0.0\n";
// "inet6 addr:" also contains "addr:", so a search for that shorter label would wrongly take an
// IPv6 address here.
const QByteArray IPV6_ONLY = "eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E\n"
                             "          inet6 addr: fe80::1/64 Scope:Link\n";
// Here "inet" has no "addr:" after it and the mask is labelled "netmask", so the label-based
// readers find no value although the address is plainly there.
const QByteArray NET_TOOLS = "eth0: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1500\n"
                             "        inet 192.168.1.20  netmask 255.255.255.0  broadcast 192.168.1.255\n"
                             "        inet6 fe80::1  prefixlen 64  scopeid 0x20<link>\n";
// A point-to-point link prints "P-t-P:" where the broadcast would be. Address and mask are present
// but the middle value is missing, which shows how far the three-value reader gets.
const QByteArray NO_BROADCAST = "ppp0      Link encap:Point-to-Point Protocol\n"
                                "          inet addr:10.64.64.64  P-t-P:10.64.64.1  Mask:255.255.255.255\n";

// The cells differ on purpose, and the tests address them by position, so cell 03 is index 2. Cell
// 03 repeats its fields, 04 has a name of zero bytes, 05 an empty name, 06 escapes and a 0/0
// quality, 07 no address, and 08 an unquoted name with neither signal nor encryption line.
// Inserting or moving a cell shifts the indexes used in scanReadsFilterAndOrder.
const QByteArray SCAN = "mlan0     Scan completed :\n"
                        "          Cell 01 - Address: 00:11:22:33:44:01\n"
                        "                    ESSID:\"Half\"\n"
                        "                    Mode:Master\n"
                        "                    Quality=35/70  Signal level=-75 dBm  \n"
                        "                    Encryption key:on\n"
                        "          Cell 02 - Address: 00:11:22:33:44:02\n"
                        "                    ESSID:\"Full\"\n"
                        "                    Quality=70/70  Signal level=-40 dBm  \n"
                        "                    Encryption key:off\n"
                        "          Cell 03 - Address: 00:11:22:33:44:03\n"
                        "                    ESSID:\"Most\"\n"
                        "                    Quality=52/70  Signal level=-55 dBm  \n"
                        "                    Encryption key:on\n"
                        "                    ESSID:\"Second\"\n"
                        "                    Quality=10/70  Signal level=-95 dBm  \n"
                        "          Cell 04 - Address: 00:11:22:33:44:04\n"
                        "                    ESSID:\"\\x00\\x00\\x00\\x00\"\n"
                        "                    Quality=60/70  Signal level=-50 dBm  \n"
                        "          Cell 05 - Address: 00:11:22:33:44:05\n"
                        "                    ESSID:\"\"\n"
                        "          Cell 06 - Address: 00:11:22:33:44:06\n"
                        "                    ESSID:\"Caf\\xC3\\xA9 \\x5Cx41\"\n"
                        "                    Quality=0/0  Signal level=-60 dBm  \n"
                        "                    Encryption key:on\n"
                        "          Cell 07 -\n"
                        "                    ESSID:\"No address\"\n"
                        "          Cell 08 - Address: 00:11:22:33:44:08\n"
                        "                    ESSID:Bare\n"
                        "                    Quality=20/70\n";

// "Access Point:" stands in the middle of its line, after the mode. That matters to the reader: a
// row of associationReport_data shows that a line beginning with this label is ignored.
const QByteArray IWCONFIG_JOINED = "mlan0     IEEE 802.11-DS  ESSID:\"Home Net\"  \n"
                                   "          Mode:Managed  Frequency:2.437 GHz  Access Point: 00:11:22:33:44:55   \n"
                                   "          Bit Rate=72 Mb/s   Tx-Power=13 dBm   \n"
                                   "          Power Management:off\n"
                                   "          Link Quality=70/70  Signal level=-45 dBm  \n"
                                   "          Rx invalid nwid:0  Rx invalid crypt:0  Rx invalid frag:0\n";
const QByteArray IWCONFIG_NOT_ASSOCIATED = "mlan0     IEEE 802.11  ESSID:off/any  \n"
                                           "          Mode:Managed  Access Point: Not-Associated   Tx-Power=13 dBm\n"
                                           "          Link Quality=0/0  Signal level=0 dBm  \n";

} // namespace

// Checks the text readers and the Wi-Fi join helpers as plain functions, without running a tool or
// touching an interface. Most tests are pairs: Qt Test calls the slot ending in _data first, then
// runs the slot of the same name once for each row it added, so the two names must stay matched.
// The tests share no members, only the constant captures above. Many start an output variable at
// "kept" to prove that a failed read leaves the caller's value alone.
class TestNetReaders : public QObject
{
    Q_OBJECT

private slots:
    void ifconfigAddressLines_data();
    void ifconfigAddressLines();
    void interfaceListing();
    void defaultRoute_data();
    void defaultRoute();
    void pingSummary_data();
    void pingSummary();
    void dhcpOutput_data();
    void dhcpOutput();
    void scanReadsFilterAndOrder();
    void scanNamesAreDecoded_data();
    void scanNamesAreDecoded();
    void associationReport_data();
    void associationReport();
    void processIdsAboveTen_data();
    void processIdsAboveTen();
    void derivedKeyLine();

    void macAddresses_data();
    void macAddresses();
    void keyForms_data();
    void keyForms();
    void supplicantFileBytes_data();
    void supplicantFileBytes();
    void passphraseThatCannotBeQuoted();
    void priorities_data();
    void priorities();
};

// ---- ifconfig ----

void TestNetReaders::ifconfigAddressLines_data()
{
    // A row must supply its values in the order of these columns and with their exact types. Qt
    // Test stores a bare string literal as a QString, which suits the text columns, but a
    // QByteArray column needs a QByteArray object.
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("haveIp");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("haveAll");
    QTest::addColumn<QString>("address"); // stored by the three-value reader
    QTest::addColumn<QString>("broadcast");

    QTest::newRow("busybox, indented") << BUSYBOX_ETH0 << true << "192.168.1.20" << "255.255.255.0" << true
                                       << "192.168.1.20" << "192.168.1.255";
    QTest::newRow("IPv6 line first, first address line only")
        << IPV6_FIRST << true << "10.0.0.7" << "255.0.0.0" << true << "10.0.0.7" << "10.0.0.255";
    // The empty address and mask here stand for "not found". The test body then expects the
    // variables to hold "kept", not an empty string.
    QTest::newRow("IPv6 only") << IPV6_ONLY << false << "" << "" << false << "kept" << "kept";
    QTest::newRow("Debian net-tools reads as nothing") << NET_TOOLS << false << "" << "" << false << "kept"
                                                       << "kept";
    QTest::newRow("no broadcast label: address kept, then false")
        << NO_BROADCAST << true << "10.64.64.64" << "255.255.255.255" << false << "10.64.64.64" << "kept";
    QTest::newRow("empty") << QByteArray() << false << "" << "" << false << "kept" << "kept";
}

void TestNetReaders::ifconfigAddressLines()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, haveIp);
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(bool, haveAll);
    QFETCH(QString, address);
    QFETCH(QString, broadcast);

    const QString untouched = QStringLiteral("kept");
    QString readIp = untouched, readMask = untouched;
    QCOMPARE(ifconfigAddress(output, readIp), haveIp);
    QCOMPARE(readIp, haveIp ? ip : untouched);
    // The row has no separate column for this result: a non-empty mask means it should be found.
    // For the point-to-point capture this reader succeeds while the three-value reader below
    // fails.
    QCOMPARE(ifconfigMask(output, readMask), !mask.isEmpty());
    QCOMPARE(readMask, mask.isEmpty() ? untouched : mask);

    QString a = untouched, b = untouched, m = untouched;
    // Values are stored in order up to the first one missing.
    QCOMPARE(ifconfigAddresses(output, a, b, m), haveAll);
    QCOMPARE(a, address);
    QCOMPARE(b, broadcast);
    // The mask is last in the storing order, so it changes only when all three values were found.
    QCOMPARE(m, haveAll ? mask : untouched);
}

void TestNetReaders::interfaceListing()
{
    // The listing also has eth0.5, whose name begins with eth0, and an indented address line
    // between the interface lines.
    const QByteArray listing = "eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E\n"
                               "          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0\n"
                               "eth0.5    Link encap:Ethernet\n"
                               "lo        Link encap:Local Loopback\n";
    QVERIFY(interfaceListed(listing, QStringLiteral("eth0")));
    QVERIFY(interfaceListed(listing, QStringLiteral("lo")));
    QVERIFY(!interfaceListed(listing, QStringLiteral("mlan0")));
    // A longer name that begins with the interface's is another interface.
    QVERIFY(!interfaceListed("eth01     Link encap:Ethernet\n", QStringLiteral("eth0")));
    // The listing is not trimmed: an indented line never names an interface.
    QVERIFY(!interfaceListed("   mlan0 Link encap:Ethernet\n", QStringLiteral("mlan0")));
}

// ---- ip route show ----

void TestNetReaders::defaultRoute_data()
{
    QTest::addColumn<QByteArray>("routes");
    QTest::addColumn<QString>("iface");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("gateway");

    // Two default routes for different interfaces, followed by a subnet route. The order of the
    // lines matters to the rows below, not the metrics.
    const QByteArray two = "default via 192.168.1.1 dev eth0 proto dhcp metric 100\n"
                           "default via 10.0.0.1 dev mlan0 metric 600\n"
                           "192.168.1.0/24 dev eth0 proto kernel scope link src 192.168.1.20\n";
    QTest::newRow("first default names eth0") << two << "eth0" << true << "192.168.1.1";
    // The second line does give mlan0 a gateway, but the first default route with a gateway
    // belongs to eth0, and the search ends there. The result thus answers whether the interface
    // carries the leading default route.
    QTest::newRow("first default decides: mlan0 fails") << two << "mlan0" << false << "";
    QTest::newRow("busybox form") << QByteArray("default via 10.77.0.1 dev eth0 \n") << "eth0" << true << "10.77.0.1";
    // A default route without "via" has no gateway to offer, so it does not decide the result as
    // the eth0 line does in the row above. The search goes on and finds 10.0.0.1.
    QTest::newRow("route without via is skipped")
        << QByteArray("default dev ppp0 scope link\ndefault via 10.0.0.1 dev mlan0\n") << "mlan0" << true
        << "10.0.0.1";
    QTest::newRow("another interface of a longer name")
        << QByteArray("default via 10.0.0.1 dev eth01\n") << "eth0" << false << "";
    QTest::newRow("no default route") << QByteArray("10.0.0.0/8 dev eth0 scope link\n") << "eth0" << false << "";
}

void TestNetReaders::defaultRoute()
{
    QFETCH(QByteArray, routes);
    QFETCH(QString, iface);
    QFETCH(bool, found);
    QFETCH(QString, gateway);
    QString read = QStringLiteral("kept");
    QCOMPARE(defaultGateway(routes, iface, read), found);
    QCOMPARE(read, found ? gateway : QStringLiteral("kept"));
}

// ---- ping ----

void TestNetReaders::pingSummary_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<double>("loss");

    QTest::newRow("busybox, 0 %") << QByteArray("PING 10.0.0.1 (10.0.0.1): 56 data bytes\n"
                                                "64 bytes from 10.0.0.1: seq=0 ttl=64 time=0.1 ms\n\n"
                                                "--- 10.0.0.1 ping statistics ---\n"
                                                "5 packets transmitted, 5 packets received, 0% packet loss\n"
                                                "round-trip min/avg/max = 0.1/0.1/0.2 ms\n")
                                  << 0.0;
    // "+5 errors," pushes the percentage one field further along than in the busybox form, so the
    // loss cannot be read by counting commas. It is the number in front of "% packet loss".
    QTest::newRow("iputils with errors, 100 %")
        << QByteArray("--- 10.0.0.1 ping statistics ---\n"
                      "5 packets transmitted, 0 received, +5 errors, 100% packet loss, time 4093ms\npipe 4\n")
        << 100.0;
    QTest::newRow("fraction") << QByteArray("3 packets transmitted, 2 received, 33.3333% packet loss, time 2003ms\n")
                              << 33.3333;
    QTest::newRow("after a tab") << QByteArray("summary:\t12% packet loss\n") << 12.0;
    // Output without a summary counts as total loss, so a ping that could not even start is never
    // taken for a reachable host. Empty output gives the same 100.
    QTest::newRow("no summary") << QByteArray("ping: bad address 'x'\n") << 100.0;
    QTest::newRow("nothing") << QByteArray() << 100.0;
}

void TestNetReaders::pingSummary()
{
    QFETCH(QByteArray, output);
    QFETCH(double, loss);
    // QCOMPARE allows doubles a tiny relative difference, which shrinks to nothing at zero: the 0
    // % row needs exactly 0.0.
    QCOMPARE(pingLoss(output), loss);
}

// ---- udhcpc ----

void TestNetReaders::dhcpOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("lease");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("dns1");
    QTest::addColumn<QString>("dns2");

    QTest::newRow("board's client") << QByteArray("udhcpc (v1.24.1) started\nSending discover...\n"
                                                  "Sending select for 192.168.1.20...\n"
                                                  "Lease of 192.168.1.20 obtained, lease time 86400\n"
                                                  "Adding DNS 192.168.1.1\nAdding DNS 8.8.8.8\n")
                                    << true << "192.168.1.20" << "192.168.1.1" << "8.8.8.8";
    QTest::newRow("Debian's client, lower case")
        << QByteArray("udhcpc: started, v1.35.0\nudhcpc: broadcasting discover\n"
                      "udhcpc: broadcasting select for 10.77.0.100, server 10.77.0.1\n"
                      "udhcpc: lease of 10.77.0.100 obtained from 10.77.0.1, lease time 3600\n"
                      "Adding DNS 10.77.0.53\n")
        << true << "10.77.0.100" << "10.77.0.53" << "";
    QTest::newRow("third DNS replaces the second")
        << QByteArray("Adding DNS 1.1.1.1\nAdding DNS 2.2.2.2\nAdding DNS 3.3.3.3\n") << false << "kept"
        << "1.1.1.1" << "3.3.3.3";
    // The last lease line wins, unlike the ifconfig readers, where the first address line does.
    QTest::newRow("second lease line replaces the address")
        << QByteArray("Lease of 10.0.0.5 obtained, lease time 60\nLease of 10.0.0.6 obtained, lease time 60\n")
        << true << "10.0.0.6" << "" << "";
    // The word "lease" appears here too, but without an address after it, so it must not count as
    // success.
    QTest::newRow("no lease") << QByteArray("udhcpc: started\nudhcpc: broadcasting discover\n"
                                            "udhcpc: no lease, failing\n")
                              << false << "kept" << "" << "";
}

void TestNetReaders::dhcpOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, lease);
    QFETCH(QString, ip);
    QFETCH(QString, dns1);
    QFETCH(QString, dns2);
    QString readIp = QStringLiteral("kept"), d1, d2;
    QCOMPARE(dhcpLease(output, readIp, d1, d2), lease);
    QCOMPARE(readIp, ip);
    QCOMPARE(d1, dns1);
    QCOMPARE(d2, dns2);
}

// ---- iwlist and iwconfig ----

void TestNetReaders::scanReadsFilterAndOrder()
{
    const QList<WifiInfo> all = scanNetworks(SCAN);
    // One entry for each cell, including those a user would not be shown: filtering is a separate
    // step. The second ESSID in cell 03 does not start a ninth network.
    QCOMPARE(all.size(), 8);
    // Each field from the first line of its network that gives it.
    QCOMPARE(all.at(2).ESSID, QStringLiteral("Most"));
    // Cell 03 gives -55 and later -95; the first one stays.
    QCOMPARE(all.at(2).signal, -55.0);
    QCOMPARE(all.at(1).keyFlag, false);
    QCOMPARE(all.at(0).keyFlag, true);
    QCOMPARE(all.at(7).ESSID, QStringLiteral("Bare"));
    // A missing level becomes -100, weaker than all the levels printed in the capture, rather than
    // 0, which would look like an excellent signal.
    QCOMPARE(all.at(7).signal, -100.0); // no "Signal level="
    QCOMPARE(all.at(7).keyFlag, false); // no "Encryption key:": open
    // The quality is a fraction of the two printed numbers, so a zero divisor has to be caught
    // before dividing.
    QCOMPARE(all.at(5).quality, 0.0);   // 0/0 gives no quality

    // The result is a reason code, with 0 for a network that may be shown. Index 3 is cell 04,
    // whose name consists of four escaped zero bytes; it is told apart from the empty name of cell
    // 05.
    QCOMPARE(scanRejection(all.at(3)), 2); // zero bytes: hidden
    QCOMPARE(scanRejection(all.at(4)), 1); // empty name
    QCOMPARE(scanRejection(all.at(6)), 3); // no access point
    QCOMPARE(scanRejection(all.at(0)), 0);

    const QList<WifiInfo> shown = shownNetworks(all);
    QStringList names;
    for (const WifiInfo &info : shown)
        names << info.ESSID;
    // Best quality first: 70/70, then 52/70, about 0.74, then 35/70. The scan had them as Half,
    // Full, Most, so the order comes from sorting. The remaining two places are not pinned down.
    QCOMPARE(names.mid(0, 3), (QStringList{"Full", "Most", "Half"}));
    // Eight cells less the three rejected above.
    QCOMPARE(names.size(), 5);
    QCOMPARE(shown.at(0).quality, 1.0);
    // 52/70 has no exact binary form, hence the tolerance; 1.0 and 0.5 are exact.
    QVERIFY(qAbs(shown.at(1).quality - 52.0 / 70.0) < 1e-9);
    QCOMPARE(shown.at(2).quality, 0.5);
    // The address must move with its name when the list is sorted: Full was cell 02.
    QCOMPARE(shown.at(0).Address, QStringLiteral("00:11:22:33:44:02"));
}

void TestNetReaders::scanNamesAreDecoded_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("name");

    // The doubled backslashes put the tool's printed escapes, four characters for each byte, into
    // the input. The expected name is built from the real bytes.
    QTest::newRow("UTF-8 bytes") << "Caf\\xC3\\xA9" << QString::fromUtf8("Caf\xc3\xa9");
    QTest::newRow("lower-case hex") << "\\xe4\\xb8\\xad" << QString::fromUtf8("\xe4\xb8\xad");
    // Decoding makes a single pass. \x5C becomes a backslash, and the "x41" after it must not be
    // read together with it as a new escape, which would give "aA".
    QTest::newRow("escaped backslash") << "a\\x5Cx41" << "a\\x41";
    QTest::newRow("plain") << "Plain \\ name" << "Plain \\ name";
    QTest::newRow("not an escape") << "\\xZZ" << "\\xZZ";
    // The byte E9 alone is not valid UTF-8. The whole name then stays as printed, instead of being
    // shown with a replacement character.
    QTest::newRow("not UTF-8 stays as printed") << "caf\\xE9" << "caf\\xE9";
}

void TestNetReaders::scanNamesAreDecoded()
{
    QFETCH(QString, printed);
    QFETCH(QString, name);
    QCOMPARE(decodeToolName(printed), name);
    // The smallest scan that gives a network: a cell line with an address, then the name. It
    // proves that the scan reader applies the decoding itself. value(0) returns a default record
    // if the list is empty, so a failure shows up as a mismatch and not as an access outside the
    // list.
    const QByteArray scan = "Cell 01 - Address: 00:11:22:33:44:01\nESSID:\"" + printed.toUtf8() + "\"\n";
    QCOMPARE(scanNetworks(scan).value(0).ESSID, name);
}

void TestNetReaders::associationReport_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("joined");
    QTest::addColumn<QString>("essid");
    QTest::addColumn<QString>("address");
    QTest::addColumn<double>("quality");
    QTest::addColumn<double>("signal");

    QTest::newRow("joined") << IWCONFIG_JOINED << true << "Home Net" << "00:11:22:33:44:55" << 1.0 << -45.0;
    // The tool's words are treated differently: "off/any" is stored as the name, while
    // "Not-Associated" is not an address and leaves that field empty.
    QTest::newRow("Not-Associated, off/any kept")
        << IWCONFIG_NOT_ASSOCIATED << false << "off/any" << "" << 0.0 << 0.0;
    // Name and access point are both present, yet a quality of 0/0 means not joined. The fields
    // are filled all the same, so a caller has to go by the returned value.
    QTest::newRow("0/0 quality") << QByteArray("mlan0  ESSID:\"N\"\n Mode:Managed  Access Point: 00:11:22:33:44:55\n"
                                               "Link Quality=0/0  Signal level=-45 dBm\n")
                                 << false << "N" << "00:11:22:33:44:55" << 0.0 << -45.0;
    // Quality and signal are good here, so the false result comes from the missing address alone.
    QTest::newRow("line beginning with the access point is ignored")
        << QByteArray("mlan0  ESSID:\"N\"\nAccess Point: 00:11:22:33:44:55\nLink Quality=70/70  Signal level=-45 dBm\n")
        << false << "N" << "" << 1.0 << -45.0;
    QTest::newRow("UTF-8 name") << QByteArray("mlan0  ESSID:\"Caf\\xC3\\xA9\"\n"
                                              "Mode:Managed  Access Point: 00:11:22:33:44:55\n"
                                              "Link Quality=35/70  Signal level=-70 dBm\n")
                                << true << QString::fromUtf8("Caf\xc3\xa9") << "00:11:22:33:44:55" << 0.5 << -70.0;
}

void TestNetReaders::associationReport()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, joined);
    QFETCH(QString, essid);
    QFETCH(QString, address);
    QFETCH(double, quality);
    QFETCH(double, signal);
    WifiInfo info;
    QCOMPARE(association(output, info), joined);
    QCOMPARE(info.ESSID, essid);
    QCOMPARE(info.Address, address);
    QCOMPARE(info.quality, quality);
    QCOMPARE(info.signal, signal);
}

// ---- pidof, wpa_passphrase ----

void TestNetReaders::processIdsAboveTen_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QList<qint64>>("ids");
    // Ids up to 10 are dropped, so 5 goes and 812 stays.
    QTest::newRow("5 and 812") << QByteArray("5 812\n") << QList<qint64>{812};
    QTest::newRow("order kept") << QByteArray("830 812 3\n") << QList<qint64>{830, 812};
    QTest::newRow("first line only") << QByteArray("812\n999\n") << QList<qint64>{812};
    // Tests the limit from both sides: 10 is dropped and 11 kept. "0x20" would be 32 as
    // hexadecimal, but ids are read as decimal.
    QTest::newRow("not numbers") << QByteArray("abc 10 11 0x20\n") << QList<qint64>{11};
    QTest::newRow("nothing") << QByteArray() << QList<qint64>{};
}

void TestNetReaders::processIdsAboveTen()
{
    QFETCH(QByteArray, output);
    QFETCH(QList<qint64>, ids);
    QCOMPARE(processIds(output), ids);
}

void TestNetReaders::derivedKeyLine()
{
    const QString key = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    // The commented line holds the passphrase, which itself contains "psk=". A plain search for
    // that text would return the passphrase instead of the key two lines further on.
    const QByteArray output = "# reading passphrase from stdin\nnetwork={\n\tssid=\"Home\"\n"
                              "\t#psk=\"psk=secretpass\"\n\tpsk="
                              + key.toLatin1() + "\n}\n";
    QCOMPARE(derivedKey(output), key);
    QCOMPARE(derivedKey("Passphrase must be 8..63 characters\n"), QString());
    // A quoted value is a passphrase, not a derived key, so the result is empty as it is for the
    // tool's error message.
    QCOMPARE(derivedKey("\tpsk=\"not a key\"\n"), QString());
}

// ---- Wi-Fi join checks and files ----

void TestNetReaders::macAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mac");
    QTest::newRow("lower") << "0a:1b:2c:3d:4e:5f" << true;
    QTest::newRow("upper") << "0A:1B:2C:3D:4E:5F" << true;
    QTest::newRow("five groups") << "00:11:22:33:44" << false;
    QTest::newRow("dashes") << "00-11-22-33-44-55" << false;
    QTest::newRow("one digit") << "0:11:22:33:44:55" << false;
    // The whole text must match. A regular expression ending in "$" would accept this one, because
    // "$" also matches before a final line feed.
    QTest::newRow("trailing line feed") << "00:11:22:33:44:55\n" << false;
    // The address is written without quotes after "bssid=", so a line feed inside it would begin
    // another setting in the supplicant's file.
    QTest::newRow("supplicant syntax") << "00:11:22:33:44:55\n\tpsk=1" << false;
    QTest::newRow("Not-Associated") << "Not-Associated" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNetReaders::macAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, mac);
    QCOMPARE(wifisetup::isMacAddress(text), mac);
}

void TestNetReaders::keyForms_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("form");
    // The enumerators are cast to int so that the column can use a type Qt Test already knows and
    // prints.
    const int pass = int(wifisetup::KeyForm::Passphrase);
    const int hex = int(wifisetup::KeyForm::HexKey);
    const int bad = int(wifisetup::KeyForm::Invalid);
    QTest::newRow("7 characters") << "1234567" << bad;
    QTest::newRow("8 characters") << "12345678" << pass;
    // 63 is the longest passphrase. At 64 characters the text is read as a key and must consist of
    // hexadecimal digits, in either case, as the next two rows show.
    QTest::newRow("63 characters") << QString(63, 'a') << pass;
    QTest::newRow("64 hex digits") << QString(32, 'a') + QString(32, 'F') << hex;
    QTest::newRow("64 others") << QString(64, 'g') << bad;
    QTest::newRow("65 hex digits") << QString(65, 'a') << bad;
    // A double quote is valid in a passphrase, although it cannot be written in the quoted form of
    // the file; passphraseThatCannotBeQuoted covers that.
    QTest::newRow("quote and spaces") << "my \"quoted\" pass" << pass;
    QTest::newRow("not ASCII") << QString::fromUtf8("p\xc3\xa4ssword") << bad;
    QTest::newRow("tab") << "pass\tword" << bad;
    QTest::newRow("line feed") << "password\n" << bad;
    QTest::newRow("empty") << "" << bad;
}

void TestNetReaders::keyForms()
{
    QFETCH(QString, key);
    QFETCH(int, form);
    QCOMPARE(int(wifisetup::keyForm(key)), form);
}

void TestNetReaders::supplicantFileBytes_data()
{
    QTest::addColumn<QString>("essid");
    QTest::addColumn<bool>("keyFlag");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("psk");
    QTest::addColumn<QString>("key");
    // The expected bytes after the header, which is the same for all rows and is added in the test
    // body.
    QTest::addColumn<QByteArray>("network");

    const QString key(64, 'b');
    const QByteArray k = key.toLatin1();
    QTest::newRow("open") << "Cafe" << false << false << "" << "" << QByteArray("\tkey_mgmt=NONE\n\tssid=\"Cafe\"\n\tbssid=00:11:22:33:44:55\n}");
    // With a derived key the passphrase stays out of the file, and the key is written without
    // quotes, which is how the supplicant tells the two apart.
    QTest::newRow("secured") << "Home" << true << false << "password1" << key
                             << QByteArray("\tssid=\"Home\"\n\tbssid=00:11:22:33:44:55\n\tpsk=" + k + "\n}");
    // A custom network has no known address, so "scan_ssid=1" takes the place of the bssid line.
    // It makes the supplicant probe for the name, which a hidden network needs.
    QTest::newRow("custom open") << "Hidden" << false << true << "" << ""
                                 << QByteArray("\tkey_mgmt=NONE\n\tssid=\"Hidden\"\n\tscan_ssid=1\n}");
    QTest::newRow("custom secured") << "Hidden" << true << true << "password1" << key
                                    << QByteArray("\tssid=\"Hidden\"\n\tscan_ssid=1\n\tpsk=" + k + "\n}");
    // A name that cannot stand between quotes is written as the hexadecimal of its bytes, without
    // quotes: a is 61, the quote is 22, b is 62. The rows below do the same for a backslash, for
    // non-ASCII text and for a line feed.
    QTest::newRow("name with a quote") << "a\"b" << false << false << "" << ""
                                       << QByteArray("\tkey_mgmt=NONE\n\tssid=612262\n\tbssid=00:11:22:33:44:55\n}");
    QTest::newRow("name with a backslash") << "a\\b" << false << false << "" << ""
                                           << QByteArray("\tkey_mgmt=NONE\n\tssid=615c62\n\tbssid=00:11:22:33:44:55\n}");
    QTest::newRow("UTF-8 name") << QString::fromUtf8("Caf\xc3\xa9") << false << false << "" << ""
                                << QByteArray("\tkey_mgmt=NONE\n\tssid=436166c3a9\n\tbssid=00:11:22:33:44:55\n}");
    QTest::newRow("name with a line feed") << "a\nb" << false << false << "" << ""
                                           << QByteArray("\tkey_mgmt=NONE\n\tssid=610a62\n\tbssid=00:11:22:33:44:55\n}");
    // Without a derived key the passphrase itself is written, in quotes. Its space and "#" are
    // harmless there.
    QTest::newRow("quoted fall-back") << "Home" << true << false << "pass word#1" << ""
                                      << QByteArray("\tssid=\"Home\"\n\tbssid=00:11:22:33:44:55\n\tpsk=\"pass word#1\"\n}");
}

void TestNetReaders::supplicantFileBytes()
{
    QFETCH(QString, essid);
    QFETCH(bool, keyFlag);
    QFETCH(bool, custom);
    QFETCH(QString, psk);
    QFETCH(QString, key);
    QFETCH(QByteArray, network);
    WifiInfo ap;
    ap.ESSID = essid;
    ap.keyFlag = keyFlag;
    ap.isCustom = custom;
    ap.PSK = psk;
    ap.Address = custom ? QString() : QStringLiteral("00:11:22:33:44:55");
    QByteArray text;
    QVERIFY(wifisetup::supplicantConfig(ap, key, text));
    // The comparison is byte for byte, so the order of the settings, the tabs and the missing line
    // feed after the closing brace all count.
    QCOMPARE(text, QByteArray("ctrl_interface=/var/run/wpa_supplicant\nctrl_interface_group=0\nupdate_config=1\n"
                              "\nnetwork={\n")
                       + network);
}

void TestNetReaders::passphraseThatCannotBeQuoted()
{
    WifiInfo ap;
    ap.ESSID = QStringLiteral("Home");
    ap.Address = QStringLiteral("00:11:22:33:44:55");
    ap.keyFlag = true;
    ap.PSK = QStringLiteral("my \"quoted\" pass");
    // Preset so that the check after the refusal can show that the buffer was not partly written.
    QByteArray text = "untouched";
    QVERIFY(!wifisetup::supplicantConfig(ap, QString(), text));
    QCOMPARE(text, QByteArray("untouched"));
    // With a derived key the passphrase is never written.
    QVERIFY(wifisetup::supplicantConfig(ap, QString(64, 'c'), text));
    QVERIFY(!text.contains("quoted"));
}

void TestNetReaders::priorities_data()
{
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<int>("match"); // index of the saved record joined again, -1 for a new one
    QTest::addColumn<int>("priority");
    // A new network gets one more than the highest saved priority, and that highest value counts
    // as at least 1. With no records this gives 1 + 1 = 2, and so does the last row, where the
    // saved values are 0 and -4.
    QTest::newRow("none saved") << QList<int>{} << -1 << 2;
    QTest::newRow("1, 3, 2: a new network") << QList<int>{1, 3, 2} << -1 << 4;
    // The record already on top keeps its number, so joining the same network again and again does
    // not push the priorities up. The one with 2 has to pass 3 and becomes 4.
    QTest::newRow("1, 3, 2: the one with 3 keeps it") << QList<int>{1, 3, 2} << 1 << 3;
    QTest::newRow("1, 3, 2: the one with 2 moves up") << QList<int>{1, 3, 2} << 2 << 4;
    QTest::newRow("all below 1") << QList<int>{0, -4} << -1 << 2;
}

void TestNetReaders::priorities()
{
    QFETCH(QList<int>, saved);
    QFETCH(int, match);
    QFETCH(int, priority);
    QVector<WifiRecord> records;
    for (int i = 0; i < saved.size(); ++i) {
        WifiRecord r;
        r.ESSID = QStringLiteral("net%1").arg(i);
        // The index is padded to two digits, giving addresses that end in 00, 01 and 02. They stay
        // distinct from the 99 used for an unknown access point.
        r.Address = QStringLiteral("00:11:22:33:44:%1").arg(i, 2, 10, QLatin1Char('0'));
        r.priority = saved.at(i);
        records << r;
    }
    const QString essid = match < 0 ? QStringLiteral("new") : records.at(match).ESSID;
    const QString address = match < 0 ? QStringLiteral("00:11:22:33:44:99") : records.at(match).Address;
    QCOMPARE(wifisetup::joinPriority(records, essid, address), priority);
    // The name alone does not match.
    if (match >= 0)
        QCOMPARE(wifisetup::joinPriority(records, essid, QStringLiteral("00:11:22:33:44:99")),
                 qMax(1, *std::max_element(saved.begin(), saved.end())) + 1);
}

KWQ_TEST_MAIN(TestNetReaders)
#include "tst_netreaders.moc"
