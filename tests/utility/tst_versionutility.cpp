// Version values, the update service's version document, the request URLs
// and the release-note lists.

#include "global.h"
#include "kwqplatform.h"
#include "testroot.h"
#include "utility/VersionUtility.h"
#include "utility/xmlutility.h"

#include <QFile>
#include <QMutex>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <climits>

namespace {

// Every message logged while a collector is installed.
QMutex g_logMutex;
// Written under g_logMutex by collect(). Only the LogCollector constructor empties it, so the text
// of one collector stays here until the next one starts.
QStringList g_log;
QtMessageHandler g_previous = nullptr;

// The inner block releases the mutex before the message is passed on, so the lock covers no more
// than the append. Passing it on keeps the messages in the test's normal output while they are
// collected.
void collect(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log << msg;
    }
    if (g_previous)
        g_previous(type, ctx, msg);
}

// Installs collect() for as long as it lives. Only one may be alive at a time: a second would
// empty the shared log and store collect() itself as g_previous, and collect() would then call
// itself without end.
class LogCollector
{
public:
    LogCollector()
    {
        // Cleared before the handler goes in, while collect() is not yet installed and cannot be
        // appending. That is why no lock is taken here.
        g_log.clear();
        g_previous = qInstallMessageHandler(collect);
    }
    ~LogCollector() { qInstallMessageHandler(g_previous); }
    QString all() const
    {
        // A message handler runs on the thread that logs, so reading needs the same lock as
        // appending.
        QMutexLocker lock(&g_logMutex);
        return g_log.join('\n');
    }
};

// The "#" has a meaning in a URL, so this suffix shows whether encoding is done: the request must
// carry it as "%23", while the stamp handed back to the caller keeps the plain "#".
const char *const kSuffix = "Zq7#pL";

// The two hosts differ, so a URL built from the wrong setting fails its comparison. The request
// time-out keeps its default.
ServiceSettings testSettings()
{
    ServiceSettings s;
    s.updateHost = QStringLiteral("update.example.test");
    s.cloudHost = QStringLiteral("cloud.example.test");
    s.timeSuffix = QString::fromLatin1(kSuffix);
    return s;
}

// 2018-03-05 14:07:09.250 at UTC+8, which is 06:07:09 UTC.
QDateTime fixedClock()
{
    // The offset makes a stamp in local time (14-07-09) differ from the expected UTC one
    // (06-07-09). The 250 ms must not appear in the stamp at all.
    return QDateTime(QDate(2018, 3, 5), QTime(14, 7, 9, 250), Qt::OffsetFromUTC, 8 * 3600);
}

// The body is appended byte for byte, so it may hold GB18030 text. It may also hold two top-level
// elements side by side, as fullDocument() does with "kwq" and "firmware".
QByteArray versionDoc(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n" + body;
}

} // namespace

// Qt Test runs each private slot as a test, feeds it the rows of the slot of the same name ending
// in "_data", and calls init() and cleanup() around every row.
class TestVersionUtility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stringToValue_data();
    void stringToValue();
    void valueToString_data();
    void valueToString();

    void fullDocument_data();
    void fullDocument();
    void documentRules();
    void badDocuments_data();
    void badDocuments();

    void goldenUrls();
    void adapterFields_data();
    void adapterFields();
    void queryValuesCannotChangeTheRequest();
    void sharedFieldEdgeCases();
    void settingsFromFileAndSuffixNeverLogged();
    void hostsWithPorts_data();
    void hostsWithPorts();
    void requestTimeoutSetting();

    void releaseNotes_data();
    void releaseNotes();
    void malformedReleaseNote();
};

// Several tests replace the service settings, by setter or from a file. Setting them afresh before
// every row keeps the tests independent of their order.
void TestVersionUtility::init()
{
    VersionUtility::setServiceSettings(testSettings());
    setPlatformClock(fixedClock);
}

// Qt Test calls this after a failed check too, so fixedClock never stays installed beyond the row
// that used it.
void TestVersionUtility::cleanup()
{
    setPlatformClock(nullptr);
}

// ---- version values ----

void TestVersionUtility::stringToValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("value");
    // The value holds the build in the low 32 bits, then 8 bits each for revision and minor, with
    // major from bit 48 up. Here 9 lands in bits 40 to 47, 2 in bits 32 to 39, and 1026 is 0x402.
    QTest::newRow("release") << "0.9.2.1026" << Q_UINT64_C(0x0000090200000402);
    QTest::newRow("plain") << "1.2.3.4" << Q_UINT64_C(0x0001020300000004);
    // Fewer than four parts give 0 for the whole value, not a value made from the parts that are
    // there.
    QTest::newRow("three parts") << "1.2.3" << Q_UINT64_C(0);
    QTest::newRow("empty") << "" << Q_UINT64_C(0);
    // Without dropping the empty part, the first four parts would be 1, empty, 2 and 3, and the
    // result would differ.
    QTest::newRow("empty part dropped") << "1..2.3.4" << Q_UINT64_C(0x0001020300000004);
    QTest::newRow("blanks trimmed") << " 1 . 2 . 3 . 4 " << Q_UINT64_C(0x0001020300000004);
    QTest::newRow("fifth part ignored") << "1.2.3.4.5" << Q_UINT64_C(0x0001020300000004);
    // A part that is no number counts as 0 but keeps its place: major 1, minor 0, revision 3,
    // build 4.
    QTest::newRow("not a number") << "1.x.3.4" << Q_UINT64_C(0x0001000300000004);
    // The parts are added, not joined bit by bit. Revision 3 shifted up by 32 bits, minus 1,
    // leaves revision 2 and a build with all 32 bits set.
    QTest::newRow("negative build borrows") << "1.2.3.-1" << Q_UINT64_C(0x00010202FFFFFFFF);
    QTest::newRow("largest build") << "0.0.1.2147483647" << Q_UINT64_C(0x000000017FFFFFFF);
    // The build is read as a signed int. 4294967295 does not fit, so it counts as 0 and only
    // revision 1 remains.
    QTest::newRow("build beyond int is no number") << "0.0.1.4294967295" << Q_UINT64_C(0x0000000100000000);
    // 256 shifted to the revision's place is 1 in the minor's place. Added to minor 1 it gives 2;
    // joining the bits with "or" would have left 1.
    QTest::newRow("component above 255 carries") << "0.1.256.0" << Q_UINT64_C(0x0000020000000000);
}

void TestVersionUtility::stringToValue()
{
    QFETCH(QString, text);
    QFETCH(quint64, value);
    QCOMPARE(VersionUtility::ConvertVersionStringToValue(text.toStdString()), value);
}

void TestVersionUtility::valueToString_data()
{
    QTest::addColumn<quint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << Q_UINT64_C(0x0001020300000004) << "1.2.3.4";
    // 9 * 2^40 + 2 * 2^32 + 1026 = 9904194585602, the decimal form that goes out in the "version"
    // field of a request.
    QTest::newRow("release") << Q_UINT64_C(9904194585602) << "0.9.2.1026";
    // Bits 56 to 63 belong to no component in the text, so a value with nothing else set prints as
    // all zeros.
    QTest::newRow("top byte dropped") << Q_UINT64_C(0xFF00000000000000) << "0.0.0.0";
    // In this direction the build is unsigned and prints as 4294967295, which the reverse
    // conversion would read as 0.
    QTest::newRow("large build") << Q_UINT64_C(0x00FFFFFFFFFFFFFF) << "255.255.255.4294967295";
}

// Besides the text, the way back is checked where it can work. "plain" and "release" pass the
// condition; "top byte dropped" fails its first half and "large build" its second.
void TestVersionUtility::valueToString()
{
    QFETCH(quint64, value);
    QFETCH(QString, text);
    const std::string s = VersionUtility::ConvertValueToVersionString(value);
    QCOMPARE(QString::fromStdString(s), text);
    // Components below 256 and a build that is a positive int come back.
    if (value < Q_UINT64_C(0x0100000000000000) && (value & 0xffffffff) <= 0x7fffffff)
        QCOMPARE(VersionUtility::ConvertVersionStringToValue(s), value);
}

// ---- version document ----

void TestVersionUtility::fullDocument_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("appNote");
    QTest::addColumn<QString>("mcuNote");
    QTest::newRow("english") << "en" << "<ul><li>Faster start</li></ul>" << "MCU fixes";
    // "修复" in GB18030 is D0 DE B8 B4.
    QTest::newRow("chinese") << "cn" << QString::fromUtf8("修复") << QString::fromUtf8("修复");
    // The language code is compared with case: "CN" does not select the Chinese note and yields
    // the English one.
    QTest::newRow("upper case code is not chinese") << "CN" << "<ul><li>Faster start</li></ul>" << "MCU fixes";
}

void TestVersionUtility::fullDocument()
{
    QFETCH(QString, lang);
    QFETCH(QString, appNote);
    QFETCH(QString, mcuNote);
    // The "kwq" section fills app and msgid1, the "firmware" section mcu and msgid2. The "other"
    // element, with its major of 9, must leave the result at 0.9.3.1100. The English note is
    // escaped markup that must come out as plain "<ul>" text.
    const QByteArray doc = versionDoc(
        "<kwq>\n"
        "  <application os=\"ARM\" major=\"0\" minor=\"9\" revision=\"3\" build=\"1100\" msgid=\"17\">\n"
        "    <filename>KWQ-0.9.3.1100.pkg</filename>\n"
        "    <releasenote><eng>&lt;ul&gt;&lt;li&gt;Faster start&lt;/li&gt;&lt;/ul&gt;</eng>"
        "<chn>\xD0\xDE\xB8\xB4</chn><jap>x</jap></releasenote>\n"
        "  </application>\n"
        "  <other os=\"ARM\" major=\"9\"/>\n"
        "</kwq>\n"
        "<firmware>\n"
        "  <application os=\"MCU\" major=\"1\" minor=\"0\" revision=\"7\" build=\"2\" msgid=\"23\">\n"
        "    <releasenote><eng>MCU fixes</eng><chn>\xD0\xDE\xB8\xB4</chn></releasenote>\n"
        "  </application>\n"
        "</firmware>\n");
    // The start values differ from everything the document should deliver, so an output the parser
    // never writes is noticed.
    int msgid1 = -1, msgid2 = -1;
    VersionType app, mcu;
    bool mcuFlag = false;
    QVERIFY(VersionUtility::ParseVersionFromXML(doc, msgid1, msgid2, app, mcuFlag, mcu, lang));
    QVERIFY(mcuFlag);
    QCOMPARE(app.toString(), QStringLiteral("0.9.3.1100"));
    QCOMPARE(mcu.toString(), QStringLiteral("1.0.7.2"));
    QCOMPARE(msgid1, 17);
    QCOMPARE(msgid2, 23);
    QCOMPARE(app.releaseNote, appNote);
    QCOMPARE(mcu.releaseNote, mcuNote);
}

void TestVersionUtility::documentRules()
{
    int msgid1 = 0, msgid2 = 0;
    // Starts as true, so the check after the first call proves that a document without firmware
    // clears the flag.
    bool mcuFlag = true;

    // "major" before "os" is not taken; the caller's value stays.
    VersionType app;
    // 42 occurs nowhere in the document. Finding it afterwards shows that major was neither read
    // from the attribute nor reset to 0.
    app.major = 42;
    VersionType mcu;
    QVERIFY(VersionUtility::ParseVersionFromXML(
        versionDoc("<kwq><application major=\"7\" os=\"ARM\" minor=\"1\" build=\"3\"/></kwq>"), msgid1, msgid2,
        app, mcuFlag, mcu, "en"));
    QCOMPARE(app.major, 42);
    QCOMPARE(app.minor, 1);
    QVERIFY(!mcuFlag);

    // All zero is no release; build 1 is.
    VersionType zero;
    QVERIFY(!VersionUtility::ParseVersionFromXML(
        versionDoc("<kwq><application os=\"ARM\" major=\"0\" minor=\"0\" revision=\"0\" build=\"0\"/></kwq>"),
        msgid1, msgid2, zero, mcuFlag, mcu, "en"));
    // The same variable is used again and still holds zeros from the call above, so build 1 alone
    // turns the result to true.
    QVERIFY(VersionUtility::ParseVersionFromXML(
        versionDoc("<kwq><application os=\"ARM\" major=\"0\" minor=\"0\" revision=\"0\" build=\"1\"/></kwq>"),
        msgid1, msgid2, zero, mcuFlag, mcu, "en"));

    // Only firmware: false, with the firmware flag set.
    VersionType none, fw;
    // The return value speaks for the application release only. A caller interested in firmware
    // has to look at the flag even when the call returns false.
    QVERIFY(!VersionUtility::ParseVersionFromXML(
        versionDoc("<firmware><application os=\"MCU\" major=\"2\" minor=\"1\" revision=\"0\" build=\"5\"/></firmware>"),
        msgid1, msgid2, none, mcuFlag, fw, "en"));
    QVERIFY(mcuFlag);
    QCOMPARE(fw.toString(), QStringLiteral("2.1.0.5"));

    // An "MCU" release in the application section: message id and note, no version.
    VersionType misplaced;
    msgid1 = 0;
    QVERIFY(!VersionUtility::ParseVersionFromXML(
        versionDoc("<kwq><application os=\"MCU\" major=\"3\" msgid=\"9\"><releasenote><eng>note</eng>"
                   "</releasenote></application></kwq>"),
        msgid1, msgid2, misplaced, mcuFlag, fw, "en"));
    QCOMPARE(msgid1, 9);
    QCOMPARE(misplaced.major, 0);
    QCOMPARE(misplaced.releaseNote, QStringLiteral("note"));

    // A later release of the same section overwrites the earlier one;
    // a missing language element gives an empty note.
    VersionType later;
    QVERIFY(VersionUtility::ParseVersionFromXML(
        versionDoc("<kwq><application os=\"ARM\" major=\"1\" minor=\"1\" revision=\"1\" build=\"1\">"
                   "<releasenote><eng>first</eng></releasenote></application>"
                   "<application os=\"ARM\" minor=\"5\"><releasenote><eng>second</eng></releasenote></application>"
                   "</kwq>"),
        msgid1, msgid2, later, mcuFlag, fw, "cn"));
    QCOMPARE(later.toString(), QStringLiteral("1.5.1.1"));
    QCOMPARE(later.releaseNote, QString());

    // Numbers that are not numbers read as 0; a second "os" can withdraw.
    VersionType odd;
    // Attributes take effect in the order they are written. After "ARM", "x" is read as 0 and
    // minor 1 is taken; after the second "os" build 4 is no longer taken. The result is false
    // although minor is 1.
    QVERIFY(!VersionUtility::ParseVersionFromXML(
        versionDoc("<kwq><application os=\"ARM\" major=\"x\" minor=\"1\" os=\"MCU\" build=\"4\"/></kwq>"), msgid1,
        msgid2, odd, mcuFlag, fw, "en"));
    QCOMPARE(odd.toString(), QStringLiteral("0.1.0.0"));
}

void TestVersionUtility::badDocuments_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::newRow("empty") << QByteArray();
    // This row does contain a release with major 1 before it breaks off. The number must not reach
    // the caller.
    QTest::newRow("unclosed") << QByteArray("<kwq><application os=\"ARM\" major=\"1\">");
    QTest::newRow("not xml") << QByteArray("HTTP 404 not found");
}

void TestVersionUtility::badDocuments()
{
    QFETCH(QByteArray, doc);
    // On failure the ids and both versions must keep what the caller put in. The firmware flag is
    // the exception: it starts as true and must come back false.
    int msgid1 = 5, msgid2 = 6;
    bool mcuFlag = true;
    VersionType app = VersionType::parseFromString("1.2.3.4");
    VersionType mcu = VersionType::parseFromString("5.6.7.8");
    QVERIFY(!VersionUtility::ParseVersionFromXML(doc, msgid1, msgid2, app, mcuFlag, mcu, "en"));
    QVERIFY(!mcuFlag);
    QCOMPARE(msgid1, 5);
    QCOMPARE(msgid2, 6);
    QCOMPARE(app.toString(), QStringLiteral("1.2.3.4"));
    QCOMPARE(mcu.toString(), QStringLiteral("5.6.7.8"));
}

// ---- request URLs ----

void TestVersionUtility::goldenUrls()
{
    // "hash" is the serial number followed by four digits that depend on the model text, here
    // "0003". The update request goes out over http.
    const QString update = VersionUtility::GetVersionRequestURL(
        "kwq-update2.php", "KWQUpdater", "12345", "Tessaly Petrel", "0.9.2.1026", "10081550001", "en",
        "001a2b3c4d5e", "001a2b3c4d5f");
    QCOMPARE(update, QStringLiteral("http://update.example.test/admin/kwq-update2.php?id=12345"
                                    "&hash=100815500010003&processor=imx6&platform=Ycoto&64bit=0&language=en"
                                    "&version=9904194585602&appname=KWQUpdater"
                                    "&localtime=2018-03-05X06-07-09Zq7%23pL"
                                    "&eth0addr=001a2b3c4d5e&mlan0addr=001a2b3c4d5f"));

    // The log request uses https and the cloud host and has no "id" field. The colons of the
    // adapter address become "%3A", and the empty second address still keeps its "=".
    QString hash, localtime;
    const QString post = VersionUtility::GetLogPostURL("sync.php", "KWQ", "Kelvo3D Finch", "1.2.3.4",
                                                       "10091550001", "cn", "00:1a:2b:3c:4d:5e", "", hash,
                                                       localtime);
    QCOMPARE(post, QStringLiteral("https://cloud.example.test/printersync/api/v1/sync.php?hash=100915500010007"
                                  "&processor=imx6&platform=Ycoto&64bit=0&language=cn"
                                  "&version=283686884868100&appname=KWQ"
                                  "&localtime=2018-03-05X06-07-09Zq7%23pL"
                                  "&eth0addr=00%3A1a%3A2b%3A3c%3A4d%3A5e&mlan0addr="));
    QCOMPARE(hash, QStringLiteral("100915500010007"));
    // The stamp is handed back unencoded, so it ends in the plain suffix and is not the same text
    // as the "localtime" field of the URL.
    QCOMPARE(localtime, QStringLiteral("2018-03-05X06-07-09") + QString::fromLatin1(kSuffix));
    // The hash handed back is the text between "hash=" and "&processor=".
    const int from = post.indexOf("hash=") + 5;
    // 5 is the length of "hash=". Cutting the raw text works because this hash consists of digits,
    // which percent-encoding leaves alone.
    QCOMPARE(post.mid(from, post.indexOf("&processor=") - from), hash);
}

// The update, time and log requests with no network adapter, the
// Ethernet adapter only and both: an address the program could not read
// (a null text, as the programs hold it then) still goes out as "key=",
// never as a bare key.
void TestVersionUtility::adapterFields_data()
{
    QTest::addColumn<QString>("request"); // "update", "time" or "log"
    QTest::addColumn<QString>("eth0");
    QTest::addColumn<QString>("mlan0");
    QTest::addColumn<QString>("tail"); // the query from "&localtime=" on

    const QString time = QStringLiteral("&localtime=2018-03-05X06-07-09Zq7%23pL");
    const QString eth = QStringLiteral("4E5BEA46EF34");
    const QString wlan = QStringLiteral("4E5BEA46EF35");
    // Three requests with three adapter states each make nine rows. QString() gives a null text
    // here, which is not the same as an empty literal.
    for (const char *request : {"update", "time", "log"}) {
        const QByteArray name(request);
        QTest::newRow(name + ", no adapter") << QString(name) << QString() << QString()
                                             << time + "&eth0addr=&mlan0addr=";
        QTest::newRow(name + ", Ethernet only") << QString(name) << eth << QString()
                                                << time + "&eth0addr=" + eth + "&mlan0addr=";
        QTest::newRow(name + ", both") << QString(name) << eth << wlan
                                       << time + "&eth0addr=" + eth + "&mlan0addr=" + wlan;
    }
}

void TestVersionUtility::adapterFields()
{
    QFETCH(QString, request);
    QFETCH(QString, eth0);
    QFETCH(QString, mlan0);
    QFETCH(QString, tail);
    QString url;
    QString appname;
    if (request == QLatin1String("log")) {
        QString hash, localtime;
        url = VersionUtility::GetLogPostURL("send.php", "KWQUI", "Kelvo3D Finch", "1.2.3.4", "SN", "en", eth0, mlan0,
                                            hash, localtime);
        appname = QStringLiteral("KWQUI");
    } else {
        // Update and time requests come from the same function and differ here only in script and
        // application name.
        appname = request == QLatin1String("update") ? QStringLiteral("KWQUpdater") : QStringLiteral("KWQTimeSync");
        url = VersionUtility::GetVersionRequestURL(request == QLatin1String("update") ? "kwq-update2.php" : "time.php",
                                                   appname, "7", "Kelvo3D Finch", "1.2.3.4", "SN", "en", eth0, mlan0);
    }
    // Matching the end of the URL also proves that "appname" comes directly before "localtime" and
    // that nothing follows the last address.
    QVERIFY2(url.endsWith("&appname=" + appname + tail), qPrintable(url));
    // Every field has its "=".
    const QStringList fields = url.mid(url.indexOf('?') + 1).split('&');
    // The log request has one field less because it carries no "id". An extra "&" would raise the
    // count, since split() keeps empty fields.
    QCOMPARE(fields.size(), request == QLatin1String("log") ? 10 : 11);
    for (const QString &field : fields)
        QVERIFY2(field.contains('='), qPrintable(field));
}

void TestVersionUtility::queryValuesCannotChangeTheRequest()
{
    // The values are full of characters that structure a URL: "&" and "=" would start new fields,
    // "#" would end the query, and "+" may be read as a blank.
    const QString serial = QStringLiteral("1008&id=evil#x");
    const QString lang = QStringLiteral("en+fr %41/?");
    const QString app = QString::fromUtf8("KWQ ü");
    const QString url = VersionUtility::GetVersionRequestURL("kwq-update2.php", app, "7=8", "nonsense", "",
                                                             serial, lang, "a&b", "c;d");
    QVERIFY(!url.contains('#'));
    QVERIFY(!url.contains(' '));
    // Strict mode is needed here: the tolerant mode repairs bad encoding while parsing and could
    // hide a mistake in the URL.
    const QUrl parsed(url, QUrl::StrictMode);
    QVERIFY(parsed.isValid());
    QCOMPARE(parsed.host(), QStringLiteral("update.example.test"));
    QCOMPARE(parsed.path(), QStringLiteral("/admin/kwq-update2.php"));
    const QList<QPair<QString, QString>> items = QUrlQuery(parsed).queryItems(QUrl::FullyDecoded);
    QStringList keys;
    for (const auto &item : items)
        keys << item.first;
    // Comparing the whole list in order catches a value that breaks out of its field. The serial
    // number's "&id=evil", for example, would add a second "id".
    QCOMPARE(keys, (QStringList{"id", "hash", "processor", "platform", "64bit", "language", "version", "appname",
                                "localtime", "eth0addr", "mlan0addr"}));
    QCOMPARE(items.at(0).second, QStringLiteral("7=8"));
    QCOMPARE(items.at(1).second, serial + "0000");
    // The "%41" inside must come back as those three characters and not as "A", so its percent
    // sign has to be sent as "%25".
    QCOMPARE(items.at(5).second, lang);
    QCOMPARE(items.at(6).second, QStringLiteral("0"));
    QCOMPARE(items.at(7).second, app);
    QCOMPARE(items.at(9).second, QStringLiteral("a&b"));
    QCOMPARE(items.at(10).second, QStringLiteral("c;d"));
    // A "+" is sent encoded, so a form decoder cannot read it as a blank.
    QVERIFY(url.contains("language=en%2Bfr%20%2541%2F%3F"));
}

void TestVersionUtility::sharedFieldEdgeCases()
{
    QString hash, t1, t2;
    // A model text that is not recognised gives "0000" after the serial number instead of refusing
    // the request.
    VersionUtility::GetLogPostURL("a", "b", "Unknown Model", "1.2.3", "SN", "en", "", "", hash, t1);
    QCOMPARE(hash, QStringLiteral("SN0000"));
    // Calls within the same second carry the same stamp, in UTC.
    const QString url = VersionUtility::GetLogPostURL("a", "b", "Kelvo3D Plover", "", "SN", "en", "", "", hash, t2);
    QCOMPARE(t1, t2);
    QVERIFY(url.contains("&version=0&"));
    QCOMPARE(hash, QStringLiteral("SN0005"));

    // No host configured: no URL, and the outputs are left alone.
    ServiceSettings noHosts = testSettings();
    noHosts.updateHost.clear();
    noHosts.cloudHost.clear();
    VersionUtility::setServiceSettings(noHosts);
    // The expected warning must be announced before the call that logs it. Qt Test fails the test
    // if it never arrives, so this also checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, "[VersionUtility] update service host is not configured");
    QCOMPARE(VersionUtility::GetVersionRequestURL("a", "b", "c", "d", "e", "f", "g", "h", "i"), QString());
    // A text that no request would produce, so that clearing or rewriting the output on the
    // failing path is noticed.
    hash = QStringLiteral("kept");
    QTest::ignoreMessage(QtWarningMsg, "[VersionUtility] cloud service host is not configured");
    QCOMPARE(VersionUtility::GetLogPostURL("a", "b", "c", "d", "e", "f", "g", "h", hash, t1), QString());
    QCOMPARE(hash, QStringLiteral("kept"));
}

void TestVersionUtility::settingsFromFileAndSuffixNeverLogged()
{
    const QString file = applicationPath + "/config/services.cfg";
    // Installed before the first load so that the final check covers the messages of every load
    // below.
    LogCollector log;

    // A failed check leaves the slot early and can leave the file behind, so its absence is not
    // taken for granted.
    QFile::remove(file);
    QVERIFY(!VersionUtility::loadServiceSettings());
    // init() had set a host. Finding it empty shows that a failed load does not keep the earlier
    // settings.
    QCOMPARE(VersionUtility::serviceSettings().updateHost, QString());

    QVERIFY(kwqtest::writeFile(deviceDisplayPath(file),
                               "{\"update_host\": \"u.example.test\", \"cloud_host\": \"c.example.test\","
                               " \"time_suffix\": \"Ab3$9x\"}"));
    QVERIFY(VersionUtility::loadServiceSettings());
    ServiceSettings s = VersionUtility::serviceSettings();
    QCOMPARE(s.updateHost, QStringLiteral("u.example.test"));
    QCOMPARE(s.cloudHost, QStringLiteral("c.example.test"));
    QCOMPARE(s.timeSuffix, QStringLiteral("Ab3$9x"));
    QString hash, localtime;
    const QString url = VersionUtility::GetLogPostURL("p", "a", "x", "1.0.0.1", "S", "en", "", "", hash, localtime);
    QVERIFY(url.startsWith("https://c.example.test/printersync/api/v1/p?"));
    QVERIFY(localtime.endsWith("Ab3$9x"));

    // A suffix of the wrong length is refused (without showing it).
    QVERIFY(kwqtest::writeFile(deviceDisplayPath(file),
                               "{\"update_host\": \"u.example.test\", \"time_suffix\": \"Secret77\"}"));
    // The load as a whole still succeeds; only the suffix, eight characters here against six in
    // the accepted one, ends up empty. The suffix of the previous load is not kept either.
    QVERIFY(VersionUtility::loadServiceSettings());
    QCOMPARE(VersionUtility::serviceSettings().timeSuffix, QString());

    QVERIFY(kwqtest::writeFile(deviceDisplayPath(file), "{ broken"));
    QVERIFY(!VersionUtility::loadServiceSettings());

    const QString logged = log.all();
    // Shows that the collector caught something. Without this, the search for the suffixes would
    // also pass on an empty log.
    QVERIFY(logged.contains("[VersionUtility]"));
    QVERIFY2(!logged.contains("Ab3$9x") && !logged.contains("Secret77"), qPrintable(logged));
    QFile::remove(file);
}

// A host setting may name a port; a port that is not 1 to 65535, or a
// host that is none, gives no URL and a warning, never a URL elsewhere.
void TestVersionUtility::hostsWithPorts_data()
{
    // An empty "start" marks a host that must be refused. Otherwise it is the beginning of the
    // expected update URL.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("start");
    QTest::newRow("name") << "update.example.test" << "http://update.example.test/admin/p.php?id=";
    QTest::newRow("address and port") << "127.0.0.1:8123" << "http://127.0.0.1:8123/admin/p.php?id=";
    // 65535 is the highest port accepted; the rows with 0 and 65536 stand just outside the range
    // on either side.
    QTest::newRow("name and port") << "update.example.test:65535" << "http://update.example.test:65535/admin/p.php?";
    QTest::newRow("bracketed IPv6 and port") << "[::1]:8123" << "http://[::1]:8123/admin/p.php?";
    // The colons of a bare IPv6 address must not be taken for a port separator. The address gets
    // its brackets in the URL.
    QTest::newRow("bare IPv6") << "::1" << "http://[::1]/admin/p.php?";
    QTest::newRow("port 0") << "h.example.test:0" << "";
    QTest::newRow("port too large") << "h.example.test:65536" << "";
    // A colon with nothing after it is refused and does not mean the default port.
    QTest::newRow("empty port") << "h.example.test:" << "";
    QTest::newRow("port with letters") << "h.example.test:80a" << "";
    QTest::newRow("path in the host") << "h.example.test/x" << "";
    QTest::newRow("blank in the host") << "h example" << "";
}

void TestVersionUtility::hostsWithPorts()
{
    QFETCH(QString, host);
    QFETCH(QString, start);
    ServiceSettings s = testSettings();
    s.updateHost = host;
    s.cloudHost = host;
    VersionUtility::setServiceSettings(s);
    if (start.isEmpty()) {
        // One warning is expected from each of the two calls below, and the text must match
        // exactly, including the quotes around the host.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("[VersionUtility] update service host is not valid: \"" + host + "\""));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("[VersionUtility] cloud service host is not valid: \"" + host + "\""));
    }
    const QString url = VersionUtility::GetVersionRequestURL("p.php", "a", "1", "x", "1.0.0.0", "S", "en", "", "");
    QVERIFY2(start.isEmpty() ? url.isEmpty() : url.startsWith(start), qPrintable(url));
    // The cloud host takes the same form.
    QString hash = "kept", localtime;
    const QString post = VersionUtility::GetLogPostURL("p", "a", "x", "1.0.0.1", "S", "en", "", "", hash, localtime);
    if (start.isEmpty()) {
        QCOMPARE(post, QString());
        QCOMPARE(hash, QStringLiteral("kept"));
    } else {
        QVERIFY2(post.startsWith(QString(start).replace("http://", "https://").section("/admin/", 0, 0)
                                 + "/printersync/api/v1/p?"),
                 qPrintable(post));
    }
}

void TestVersionUtility::requestTimeoutSetting()
{
    const QString file = applicationPath + "/config/services.cfg";
    QVERIFY(kwqtest::writeFile(deviceDisplayPath(file), "{\"update_host\": \"u.example.test\", \"request_timeout_ms\": 250}"));
    QVERIFY(VersionUtility::loadServiceSettings());
    QCOMPARE(VersionUtility::serviceSettings().requestTimeoutMs, 250);
    // 1e30 is valid JSON but far beyond an int, so it must be limited to INT_MAX.
    QVERIFY(kwqtest::writeFile(deviceDisplayPath(file), "{\"update_host\": \"u.example.test\", \"request_timeout_ms\": 1e30}"));
    QVERIFY(VersionUtility::loadServiceSettings());
    QCOMPARE(VersionUtility::serviceSettings().requestTimeoutMs, INT_MAX);
    // Negative, zero, and a number written as a string. In each case the load succeeds with a
    // warning and the time-out becomes 0, not the value of the load before.
    for (const QByteArray &bad : {QByteArray("-5"), QByteArray("0"), QByteArray("\"250\"")}) {
        QVERIFY(kwqtest::writeFile(deviceDisplayPath(file), "{\"update_host\": \"u.example.test\", \"request_timeout_ms\": " + bad + "}"));
        // An announcement covers one message, so it is repeated in every round.
        QTest::ignoreMessage(QtWarningMsg, "[VersionUtility] request time-out in service settings is not a positive number");
        QVERIFY(VersionUtility::loadServiceSettings());
        QCOMPARE(VersionUtility::serviceSettings().requestTimeoutMs, 0);
    }
    QFile::remove(file);
}

// ---- release notes ----

void TestVersionUtility::releaseNotes_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("lines");
    QTest::newRow("one list") << "<ul><li>Faster start</li><li>Fixes</li></ul>" << "1. Faster start\n2. Fixes\n";
    QTest::newRow("each list from 1")
        << "<ul><li>a</li><li>b</li></ul>\n<ul><li>c</li><li>d</li></ul>" << "1. a\n2. b\n1. c\n2. d\n";
    QTest::newRow("empty note") << "" << "";
    QTest::newRow("plain text") << "just words" << "";
    // An item's text counts only when it comes first. Here an element does, so the item keeps its
    // number but its line stays empty, and "rest" is lost as well.
    QTest::newRow("element first in item") << "<ul><li><b>bold</b> rest</li></ul>" << "1. \n";
    // Neither the ordered list nor the paragraph uses up a number, so "z" is still 1.
    QTest::newRow("other elements ignored")
        << "<ol><li>x</li></ol><ul><p>y</p><li>z</li></ul>" << "1. z\n";
    // The "%1" must survive as text. Building the line with a later arg() call would replace it.
    QTest::newRow("escapes and utf-8")
        << QString::fromUtf8("<ul><li>Fix &amp; speed – café %1</li></ul>")
        << QString::fromUtf8("1. Fix & speed – café %1\n");
    QTest::newRow("line ends normalised") << "<ul><li>two\r\nlines</li></ul>" << "1. two\nlines\n";
}

void TestVersionUtility::releaseNotes()
{
    QFETCH(QString, note);
    QFETCH(QString, lines);
    // Old content must be replaced, even by nothing: the rows without list items expect success
    // and an empty text.
    QString out = QStringLiteral("stale");
    QVERIFY(XMLUtility::ParseReleaseNotes(note, out));
    QCOMPARE(out, lines);
}

// The unclosed list already holds one complete item, yet the output must be empty afterwards and
// not a partial "1. open".
void TestVersionUtility::malformedReleaseNote()
{
    QString out = QStringLiteral("stale");
    QTest::ignoreMessage(QtDebugMsg, "[XMLUtility] parse note result 14 \"Start-end tags mismatch\"");
    QVERIFY(!XMLUtility::ParseReleaseNotes("<ul><li>open</li>", out));
    QCOMPARE(out, QString());
}

// The class is declared in a .cpp file, so the moc code that makes its slots callable has to be
// included below it.
KWQ_TEST_MAIN(TestVersionUtility)
#include "tst_versionutility.moc"
