// The configuration file tests (configtest.h): wifi.xml, its round trip,
// drop rules, bad files, adding and finding, the file's mode and
// replacement, and texts that must come back as they were.

#include "configtest.h"

#include "global.h"
#include "testroot.h"
#include "utility/config.h"
#include "utility/simplecrypt.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace configtest;

// ---- wifi.xml ----

void TestConfig::wifiRoundTrip()
{
    WifiConfig w;
    w.is_wifi_power_on = true;
    // The name and key hold the characters that XML has to escape. The literal "&amp;" in the key
    // must come back as those five characters, so the ampersand itself has to be escaped on
    // writing and decoded exactly once on reading.
    w.addWifiRecord("AA:BB:CC:00:11:22", "Home & <Garden>", "key \"1\" ' &amp;", "pass-2", 3, true);
    w.addWifiRecord("aa:bb:cc:00:11:33", QString::fromUtf8("Café 网络"), "", "", 1, false);
    // Leading and trailing spaces would be lost to a reader that trims text, and the negative
    // priority must survive as a signed number.
    w.addWifiRecord("AA:BB:CC:00:11:44", "  spaced  ", "  lead and trail  ", "", -2, true);
    w.addCustomRecord("Office", "office-key");
    w.addCustomRecord("Open hotspot", "");
    // The expected message has to be registered before the call that logs it. Qt Test also fails
    // the test if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, "[Config] save wifi config file");
    QVERIFY(w.saveFile());
    QCOMPARE(fileMode(WifiConfig::filePath()), 0600);

    const QByteArray text = kwqtest::readHostFile(WifiConfig::filePath());
    // This pins the exact layout: tabs for indent, empty texts as self-closing elements, and
    // custom networks ahead of the rest. The caller gave a name and key alone, so use_key 1
    // follows from the key and priority 1 is the default.
    QVERIFY(text.startsWith("<?xml version=\"1.0\"?>\n<config>\n\t<wifi_power_on>1</wifi_power_on>\n\t<wifi_custom>\n\t\t<item>\n\t\t\t<address />\n\t\t\t<essid>Office</essid>\n\t\t\t<use_key>1</use_key>\n\t\t\t<psk>office-key</psk>\n\t\t\t<pass_psk />\n\t\t\t<priority>1</priority>\n\t\t</item>"));
    // indexOf gives -1 for a missing tag, but the prefix check above has already proved that
    // wifi_custom is there, so a missing wifi_record makes this fail.
    QVERIFY(text.indexOf("<wifi_custom>") < text.indexOf("<wifi_record>"));

    WifiConfig back;
    QVERIFY(back.loadFile());
    QVERIFY(back.isWifiCfgValid());
    QVERIFY(back.is_wifi_power_on);
    QCOMPARE(back.wifi_records.size(), 3);
    // Comparing by index also proves that the order of the records is kept, not just their
    // contents.
    for (int i = 0; i < 3; ++i) {
        const WifiRecord &a = w.wifi_records.at(i);
        const WifiRecord &b = back.wifi_records.at(i);
        QCOMPARE(b.Address, a.Address);
        QCOMPARE(b.ESSID, a.ESSID);
        QCOMPARE(b.PSK, a.PSK);
        QCOMPARE(b.PassPSK, a.PassPSK);
        QCOMPARE(b.priority, a.priority);
        QCOMPARE(b.keyFlag, a.keyFlag);
    }
    QCOMPARE(back.custom_records.size(), 2);
    QCOMPARE(back.custom_records.at(0).ESSID, QStringLiteral("Office"));
    QCOMPARE(back.custom_records.at(0).PSK, QStringLiteral("office-key"));
    QVERIFY(back.custom_records.at(0).keyFlag);
    QCOMPARE(back.custom_records.at(1).ESSID, QStringLiteral("Open hotspot"));
    QVERIFY(!back.custom_records.at(1).keyFlag);

    // resetFile writes an empty configuration with the radio off.
    QVERIFY(back.resetFile());
    // A new object reads the file again, so the checks below cover what resetFile put on disk and
    // not what it left in memory.
    WifiConfig empty;
    QVERIFY(empty.loadFile());
    QVERIFY(!empty.is_wifi_power_on);
    QVERIFY(empty.wifi_records.isEmpty());
    QVERIFY(empty.custom_records.isEmpty());
}

void TestConfig::wifiDropRules_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("power");
    // Each kept record as "essid|address|keyflag|psk|priority".
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("customs");

    // Shared by several rows. It reads back as "N1|A1|1|k|4"; pass_psk is not part of the
    // described string.
    const QByteArray item = "<item><address>A1</address><essid>N1</essid><use_key>1</use_key>"
                            "<psk>k</psk><pass_psk>p</pass_psk><priority>4</priority></item>";
    QTest::newRow("power only") << QByteArray("<config><wifi_power_on>1</wifi_power_on></config>") << true
                                << QStringList() << QStringList();
    // The number is not limited to 0 and 1. Across these rows 1 and 2 read as on, while 0, -1, an
    // empty element and a word read as off, and the load succeeds in each case.
    QTest::newRow("power 2 is on") << QByteArray("<config><wifi_power_on>2</wifi_power_on></config>") << true
                                   << QStringList() << QStringList();
    QTest::newRow("power 0") << QByteArray("<config><wifi_power_on>0</wifi_power_on></config>") << false
                             << QStringList() << QStringList();
    QTest::newRow("power -1") << QByteArray("<config><wifi_power_on>-1</wifi_power_on></config>") << false
                              << QStringList() << QStringList();
    QTest::newRow("power empty") << QByteArray("<config><wifi_power_on/></config>") << false << QStringList()
                                 << QStringList();
    QTest::newRow("power word") << QByteArray("<config><wifi_power_on>yes</wifi_power_on></config>") << false
                                << QStringList() << QStringList();
    QTest::newRow("full record") << "<config><wifi_record>" + item + "</wifi_record></config>" << false
                                 << QStringList{"N1|A1|1|k|4"} << QStringList();
    // The first item has no address and is dropped without failing the load. The second leaves out
    // use_key, psk and priority, so "M|A|1||1" shows the defaults: key flag set, empty key,
    // priority 1.
    QTest::newRow("record without address dropped")
        << QByteArray("<config><wifi_record><item><essid>N</essid></item>"
                      "<item><address>A</address><essid>M</essid></item></wifi_record></config>")
        << false << QStringList{"M|A|1||1"} << QStringList();
    QTest::newRow("record without name dropped")
        << QByteArray("<config><wifi_record><item><address>A</address></item></wifi_record></config>") << false
        << QStringList() << QStringList();
    // In both items use_key contradicts the key, and the key wins: C has an empty psk and reads as
    // 0, D has "x" and reads as 1. Custom networks also need no address, unlike the records above.
    QTest::newRow("custom key flag follows psk")
        << QByteArray("<config><wifi_custom><item><essid>C</essid><use_key>1</use_key><psk/></item>"
                      "<item><essid>D</essid><use_key>0</use_key><psk>x</psk></item></wifi_custom></config>")
        << false << QStringList() << QStringList{"C||0||1", "D||1|x|1"};
    QTest::newRow("custom without name dropped")
        << QByteArray("<config><wifi_custom><item><psk>x</psk></item></wifi_custom></config>") << false
        << QStringList() << QStringList();
    // Text that is no number gives priority 0, which differs from the default of 1 that a missing
    // element leaves.
    QTest::newRow("priority not a number")
        << QByteArray("<config><wifi_record><item><address>A</address><essid>N</essid>"
                      "<priority>high</priority></item></wifi_record></config>")
        << false << QStringList{"N|A|1||0"} << QStringList();
    // Loading does not merge equal records, so the shared item appears twice. Unknown elements are
    // skipped, a second wifi_record section adds to the first, and of two essid elements in one
    // item the last counts, hence N3.
    QTest::newRow("duplicates, repeats, other names and any root name")
        << "<settings><junk>1</junk><wifi_record>" + item + "<other/>" + item + "</wifi_record>"
           "<wifi_power_on>1</wifi_power_on><wifi_record><item><address>B</address><essid>N2</essid>"
           "<essid>N3</essid></item></wifi_record></settings>"
        << true << QStringList{"N1|A1|1|k|4", "N1|A1|1|k|4", "N3|B|1||1"} << QStringList();
}

void TestConfig::wifiDropRules()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, power);
    QFETCH(QStringList, records);
    QFETCH(QStringList, customs);
    QVERIFY(kwqtest::writeHostFile(WifiConfig::filePath(), "<?xml version=\"1.0\"?>\n" + xml));
    // The arg call with four strings fills %1 to %4 in one pass and leaves %5 for the priority.
    auto describe = [](const QVector<WifiRecord> &list) {
        QStringList out;
        for (const WifiRecord &r : list)
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.ESSID, r.Address, r.keyFlag ? "1" : "0", r.PSK).arg(r.priority);
        return out;
    };
    WifiConfig w;
    QVERIFY(w.loadFile());
    QCOMPARE(w.is_wifi_power_on, power);
    QCOMPARE(describe(w.wifi_records), records);
    QCOMPARE(describe(w.custom_records), customs);
}

void TestConfig::wifiBadFilesLoseNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // The missing and the empty file have the same content, so this flag is what tells them apart.
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    // The power element is complete here and the error comes after it, so the parser meets a
    // usable value before it fails.
    QTest::newRow("unclosed") << QByteArray("<config><wifi_power_on>1</wifi_power_on>") << true;
    QTest::newRow("not xml") << QByteArray("wifi_power_on=1") << true;
}

void TestConfig::wifiBadFilesLoseNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    // The init function deletes wifi.xml before each row, so skipping the write really leaves no
    // file.
    if (present)
        QVERIFY(kwqtest::writeHostFile(WifiConfig::filePath(), content));
    // The object is filled first, because a failed load must leave the values in memory alone
    // instead of clearing them.
    WifiConfig w;
    w.is_wifi_power_on = true;
    w.addWifiRecord("A", "N", "k", "", 1, true);
    w.addCustomRecord("C", "");
    QVERIFY(!w.loadFile());
    QVERIFY(!w.isWifiCfgValid());
    QVERIFY(w.is_wifi_power_on);
    QCOMPARE(w.wifi_records.size(), 1);
    QCOMPARE(w.custom_records.size(), 1);
    // A failed load must not rewrite or remove the file it could not read.
    if (present)
        QCOMPARE(kwqtest::readHostFile(WifiConfig::filePath()), content);
}

void TestConfig::wifiAddAndFind()
{
    WifiConfig w;
    w.addWifiRecord("AA:01", "Net", "k1", "p1", 1, true);
    w.addWifiRecord("AA:02", "Other", "k2", "", 1, true);
    // Same name, address and key flag: updated in place.
    w.addWifiRecord("AA:01", "Net", "k1-new", "p1-new", 5, true);
    QCOMPARE(w.wifi_records.size(), 2);
    QCOMPARE(w.wifi_records.at(0).PSK, QStringLiteral("k1-new"));
    QCOMPARE(w.wifi_records.at(0).priority, 5);
    // A different key flag, or a name in other letter case, is another network.
    w.addWifiRecord("AA:01", "Net", "", "", 1, false);
    w.addWifiRecord("AA:01", "NET", "x", "", 1, true);
    // The four are Net with a key, Other, Net without a key, and NET.
    QCOMPARE(w.wifi_records.size(), 4);

    WifiRecord found;
    found.PSK = QStringLiteral("untouched");
    // Name and address are both matched by letter case, and a miss leaves the output record
    // untouched.
    QVERIFY(!w.findWifiRecord("net", "AA:01", found));
    QVERIFY(!w.findWifiRecord("Net", "aa:01", found));
    QCOMPARE(found.PSK, QStringLiteral("untouched"));
    QVERIFY(w.findWifiRecord("Net", "AA:01", found));
    QCOMPARE(found.PSK, QStringLiteral("k1-new"));   // the first match, whatever its key flag

    // Custom networks are told apart by name alone. The second call gives the open "Cafe" a key in
    // place, so three calls leave two records.
    w.addCustomRecord("Cafe", "");
    w.addCustomRecord("Cafe", "now-keyed");
    w.addCustomRecord("cafe", "");
    QCOMPARE(w.custom_records.size(), 2);
    QVERIFY(w.findCustomRecord("Cafe", found));
    QCOMPARE(found.PSK, QStringLiteral("now-keyed"));
    QVERIFY(found.keyFlag);
    // The earlier lookup left priority 5 in this same variable, so a 1 here shows that the match
    // overwrote it.
    QCOMPARE(found.priority, 1);
    QVERIFY(w.findCustomRecord("cafe", found));
    QVERIFY(!found.keyFlag);
    QVERIFY(!w.findCustomRecord("CAFE", found));

    // A fresh record starts with the key flag set and priority 1, but is not valid while its texts
    // are empty.
    WifiRecord blank;
    QVERIFY(blank.keyFlag);
    QCOMPARE(blank.priority, 1);
    QVERIFY(!blank.isValid());
}

void TestConfig::wifiFileIsOwnerOnlyAndReplacedAtomically()
{
    WifiConfig w;
    w.addWifiRecord("AA:01", "Net", "secret-key", "", 1, true);
    QVERIFY(w.saveFile());
    const QByteArray old = kwqtest::readHostFile(WifiConfig::filePath());
    QCOMPARE(fileMode(WifiConfig::filePath()), 0600);

    w.addWifiRecord("AA:02", "Second", "other", "", 1, true);
    // The limit lets 16 bytes through, so the write fails after it has begun. The old file must
    // then be unchanged and no temporary left behind.
    QVERIFY(!withTinyFileSizeLimit([&] { return w.saveFile(); }));
    QCOMPARE(kwqtest::readHostFile(WifiConfig::filePath()), old);
    QCOMPARE(strayFiles(), QStringList());

    // The folder is made (one level) when missing.
    QVERIFY(QDir(configDir()).rename(configDir(), configDir() + ".away"));
    // The result and the file are kept in variables and checked after the real folder is back. A
    // failed QVERIFY returns at once, and doing so here would leave the folder renamed for the
    // tests that follow.
    const bool saved = w.saveFile();
    const QByteArray made = kwqtest::readHostFile(WifiConfig::filePath());
    // The new folder has to go first, since the rename back needs its target name free.
    QVERIFY(QDir(configDir()).removeRecursively());
    QVERIFY(QDir().rename(configDir() + ".away", configDir()));
    QVERIFY(saved);
    // "Second" was added before the save that failed, so this also shows that the failure did not
    // cost the object its records.
    QVERIFY(made.contains("<essid>Second</essid>"));
}

// Every valid name and key comes back as it was typed: white space alone
// (eight spaces are a valid WPA key), line ends, tabs, quotes, any script.
void TestConfig::wifiTextsComeBackByteForByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("eight spaces") << QStringLiteral("        ");
    QTest::newRow("one space") << QStringLiteral(" ");
    // An XML parser turns a raw carriage return into a line feed, and CR LF into a single line
    // feed, so these characters survive only if the writer encodes them.
    QTest::newRow("carriage return") << QStringLiteral("a\rb\r");
    QTest::newRow("line feed") << QStringLiteral("a\nb");
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
    QTest::newRow("tab and spaces around") << QStringLiteral("\t key \t");
    // The sequence "]]>" may not stand unescaped in XML text.
    QTest::newRow("quotes and markup") << QStringLiteral("\"q\" 'a' <b> & ]]> &amp;");
    QTest::newRow("non-ASCII") << QString::fromUtf8("Wi-Fi 咖啡馆 Ñandú 🙂");
    // XML 1.0 forbids such a control character even as a character reference, so plain escaping is
    // not enough to carry it.
    QTest::newRow("control character") << QStringLiteral("a\x01b");
}

void TestConfig::wifiTextsComeBackByteForByte()
{
    QFETCH(QString, text);
    WifiConfig w;
    // The same text goes into all four fields, so a field that is written or read differently from
    // the others shows up.
    w.addWifiRecord(text, text, text, text, 2, true);
    w.addCustomRecord(text, text);
    QVERIFY(w.saveFile());

    WifiConfig back;
    QVERIFY(back.loadFile());
    // A record without a name or address is dropped on loading, so a count of 1 shows that white
    // space alone is not taken for empty.
    QCOMPARE(back.wifi_records.size(), 1);
    const WifiRecord &r = back.wifi_records.at(0);
    QCOMPARE(r.Address, text);
    QCOMPARE(r.ESSID, text);
    QCOMPARE(r.PSK, text);
    QCOMPARE(r.PassPSK, text);
    QCOMPARE(back.custom_records.size(), 1);
    QCOMPARE(back.custom_records.at(0).ESSID, text);
    QCOMPARE(back.custom_records.at(0).PSK, text);
    QVERIFY(back.custom_records.at(0).keyFlag); // the network keeps its key
}

// A NUL cannot be stored: it is refused where it comes in, and a record that
// holds one anyway leaves the old file as it was.
void TestConfig::wifiRefusesNul()
{
    // Seven characters with the NUL in the middle; code that treats it as the end of the text
    // would silently keep just "key".
    const QString withNul = QStringLiteral("key") + QChar(0) + QStringLiteral("cut");
    WifiConfig w;
    w.addWifiRecord("AA:01", "Net", "good", "", 1, true);
    QTest::ignoreMessage(QtDebugMsg, "[Config] wifi record refused: a text holds a NUL character");
    w.addWifiRecord("AA:02", "Other", withNul, "", 1, true);
    QTest::ignoreMessage(QtDebugMsg, "[Config] custom wifi record refused: a text holds a NUL character");
    w.addCustomRecord(withNul, "");
    // The refused record is left out whole, not stored with a shortened or empty key.
    QCOMPARE(w.wifi_records.size(), 1);
    QVERIFY(w.custom_records.isEmpty());
    QVERIFY(w.saveFile());
    const QByteArray old = kwqtest::readHostFile(WifiConfig::filePath());

    // Appending to the list directly goes round the check in addCustomRecord, so saveFile has to
    // find the NUL itself and give up before it replaces the file.
    WifiRecord direct;
    direct.ESSID = QStringLiteral("Typed");
    direct.PSK = withNul;
    w.custom_records.append(direct);
    QTest::ignoreMessage(QtDebugMsg, "[Config] save wifi config file");
    QTest::ignoreMessage(QtDebugMsg, "[Config] wifi config not saved: a record holds a NUL character");
    QVERIFY(!w.saveFile());
    QCOMPARE(kwqtest::readHostFile(WifiConfig::filePath()), old);
}

