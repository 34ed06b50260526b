// The update checker. In process: the statistics read and the backup kept,
// and the appended usage fields. The built program against the HTTP peer
// and the stand-in UI: the query field by field under a frozen clock in a
// network namespace of its own with "eth0" and "mlan0", and the version
// decisions as one table, the cap included.

#include "auxharness.h"
#include "kwqplatform.h"
#include "network/protocol-ui.h"
#include "server/daemonglobals.h"
#include "standinui.h"
#include "testroot.h"
#include "updaterinspector.h"
#include "utility/VersionUtility.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The members stand in another order than in the backup the updater writes, which is sorted by
// key. Comparing the two as raw bytes would therefore fail even with equal values.
QByteArray statFile(const char *total, const char *last, const char *current)
{
    return QByteArray("{\"version\": 1, \"total_poweron_time\": \"") + total + "\", \"last_poweron_time\": \""
           + last + "\", \"current_poweron_time\": \"" + current + "\"}";
}

// The caller owns the returned task. A count that is no number becomes 0 through toInt.
MainProcessTask *makeTask(const QString &used1 = "0.0", const QString &count = "0")
{
    return new MainProcessTask("007", "Kelvo3D Finch", "0.9.2.1026", "", "10081550001", "en", 0, used1, "2.5",
                               "3.0", "4.0", count.toInt(), nullptr);
}

QList<QPair<QString, QString>> queryItems(const QString &url)
{
    // Strict parsing makes a URL with a stray character invalid, which leaves no items instead of
    // quietly repairing it. Full decoding undoes the percent encoding, so the values can be
    // compared with the raw arguments.
    return QUrlQuery(QUrl(url, QUrl::StrictMode)).queryItems(QUrl::FullyDecoded);
}

// ---- a network namespace with two tap interfaces ----

bool interfaceRequest(unsigned long request, struct ifreq &ifr)
{
    // The socket carries no traffic and serves only as a handle for the ioctl. It belongs to the
    // network namespace of the calling thread, so the request acts on that thread's interfaces.
    // Replies come back in `ifr`, which bringUp relies on.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    const bool ok = ::ioctl(fd, request, &ifr) == 0;
    ::close(fd);
    return ok;
}

// A tap interface with a fixed hardware address; lives while the returned
// descriptor is open.
int createTap(const char *name, const unsigned char mac[6], QString &why)
{
    // O_CLOEXEC keeps the descriptor out of the programs started later, so closing it here is
    // enough to end the interface.
    const int fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        why = QStringLiteral("cannot open /dev/net/tun: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof(ifr));
    ifr.ifr_flags = IFF_TAP | IFF_NO_PI;
    // The structure was zeroed and at most IFNAMSIZ - 1 bytes are copied, so the name always ends
    // in a zero.
    std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
    if (::ioctl(fd, TUNSETIFF, &ifr) < 0) {
        why = QStringLiteral("cannot create %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return -1;
    }
    // Flags and hardware address share one union in ifreq, so the flags from the step before must
    // be cleared before the address is filled in.
    std::memset(&ifr, 0, sizeof(ifr));
    std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
    ifr.ifr_hwaddr.sa_family = ARPHRD_ETHER;
    std::memcpy(ifr.ifr_hwaddr.sa_data, mac, 6);
    // The interface exists by now, so on failure the descriptor must be closed to remove it again.
    if (!interfaceRequest(SIOCSIFHWADDR, ifr)) {
        why = QStringLiteral("cannot set the address of %1").arg(name);
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor and has to keep it open for as long as the interface is
    // needed.
    return fd;
}

bool bringUp(const char *name)
{
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof(ifr));
    std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
    // SIOCSIFFLAGS replaces the whole set of flags. The present ones are read first, so that only
    // IFF_UP is added.
    if (!interfaceRequest(SIOCGIFFLAGS, ifr))
        return false;
    ifr.ifr_flags |= IFF_UP;
    return interfaceRequest(SIOCSIFFLAGS, ifr);
}

// ---- version documents ----

QByteArray versionDoc(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n" + body;
}

QByteArray appSection(const char *version, int msgid)
{
    // All four parts must be present, because each is fetched by index. A short version such as
    // "0.9" can be used only as the installed one.
    const QList<QByteArray> v = QByteArray(version).split('.');
    // The Chinese note is given as raw bytes that are not UTF-8, and the XML declaration names no
    // encoding. The row with "cn" expects them to be read as 修复.
    return "<kwq>\n  <application os=\"ARM\" major=\"" + v.at(0) + "\" minor=\"" + v.at(1) + "\" revision=\""
           + v.at(2) + "\" build=\"" + v.at(3) + "\" msgid=\"" + QByteArray::number(msgid) + "\">\n"
           "    <filename>KWQ.pkg</filename>\n"
           "    <releasenote><eng>App notes</eng><chn>\xD0\xDE\xB8\xB4</chn></releasenote>\n"
           "  </application>\n</kwq>\n";
}

// This element stands beside <kwq> and not inside it, so a reply with both sections has two
// top-level elements. The rows with both expect each of them to be read.
QByteArray firmwareSection(const char *version, int msgid)
{
    const QList<QByteArray> v = QByteArray(version).split('.');
    return "<firmware>\n  <application os=\"MCU\" major=\"" + v.at(0) + "\" minor=\"" + v.at(1)
           + "\" revision=\"" + v.at(2) + "\" build=\"" + v.at(3) + "\" msgid=\"" + QByteArray::number(msgid)
           + "\">\n    <releasenote><eng>Board notes</eng><chn>\xB9\xCC\xBC\xFE</chn></releasenote>\n"
             "  </application>\n</firmware>\n";
}

// A document padded with a comment to exactly `size` bytes.
QByteArray paddedDoc(const QByteArray &body, int size)
{
    QByteArray doc = versionDoc(body) + "<!--";
    // The 3 is the length of the closing "-->". The body must leave room for it: a negative fill
    // adds no padding, and the document would come out larger than asked for.
    const int fill = size - doc.size() - 3;
    doc += QByteArray(fill, 'p') + "-->";
    return doc;
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statisticsAndBackup_data();
    void statisticsAndBackup();
    void usageFieldsAreEncoded();

    void queryFieldByField_data();
    void queryFieldByField();
    void versionDecisions_data();
    void versionDecisions();

private:
    // Path of the installed program, shared by the tests that run it. The in-process tests build
    // their own task instead.
    QString program;
};

void TestUpdater::initTestCase()
{
    program = auxtest::installProgram("KWQUpdater");
    QVERIFY(!program.isEmpty());
}

void TestUpdater::init()
{
    // The in-process tests need these settings in place before they ask for a URL. The tests that
    // run the program write settings of their own, with the port of their HTTP peer.
    ServiceSettings settings;
    settings.updateHost = QStringLiteral("127.0.0.1:8123");
    settings.timeSuffix = QString::fromLatin1(auxtest::TIME_SUFFIX);
    VersionUtility::setServiceSettings(settings);
    // The flag comes before the names, which depend on it. The files are then removed so that each
    // row starts with only what it writes itself.
    isFactoryMode = false;
    setTimeStatFileNames();
    QFile::remove(timeStatFileName);
    QFile::remove(timeStatBackupFileName);
}

void TestUpdater::cleanup()
{
    setPlatformClock(nullptr);
}

// The main file and the backup before; the backup after ("T/L/C",
// "unchanged" or "none"); the counters, whose total goes out as "powertime".
void TestUpdater::statisticsAndBackup_data()
{
    QTest::addColumn<QByteArray>("mainFile");
    QTest::addColumn<QByteArray>("backupFile");
    QTest::addColumn<QString>("backupAfter");
    QTest::addColumn<QString>("counters");

    const QByteArray oldBackup = statFile("100", "1", "2");
    QTest::newRow("good main file refreshes the backup") << statFile("700", "3", "50") << oldBackup << "700/3/50"
                                                          << "700/3/50";
    QTest::newRow("no backup yet") << statFile("700", "3", "50") << QByteArray() << "700/3/50" << "700/3/50";
    // The counters come from the backup, and the backup itself stays as it was. Copying the
    // damaged main file over it would lose the last good values.
    QTest::newRow("cut main file reports the backup") << QByteArray("{\"version\": 1, \"total_pow")
                                                      << statFile("400", "4", "40") << "unchanged" << "400/4/40";
    // The two files are merged member by member. The total 400 comes from the backup, while last 9
    // and current 90 remain from the main file because the backup does not have them.
    QTest::newRow("main without a total: the backup's members win")
        << QByteArray("{\"last_poweron_time\": \"9\", \"current_poweron_time\": \"90\"}")
        << QByteArray("{\"total_poweron_time\": \"400\"}") << "unchanged" << "400/9/90";
    QTest::newRow("neither file") << QByteArray() << QByteArray() << "none" << "0/0/0";
}

void TestUpdater::statisticsAndBackup()
{
    QFETCH(QByteArray, mainFile);
    QFETCH(QByteArray, backupFile);
    QFETCH(QString, backupAfter);
    QFETCH(QString, counters);
    // An empty array stands for "no file" in this table, and init() has already removed both.
    if (!mainFile.isEmpty())
        QVERIFY(kwqtest::writeHostFile(timeStatFileName, mainFile));
    if (!backupFile.isEmpty())
        QVERIFY(kwqtest::writeHostFile(timeStatBackupFileName, backupFile));

    std::unique_ptr<MainProcessTask> task(makeTask());
    // By the time the URL is there, the statistics have been read and the backup brought up to
    // date. The checks below rely on both.
    const QString url = UpdaterInspector::requestUrl(*task);
    QCOMPARE(QStringLiteral("%1/%2/%3")
                 .arg(UpdaterInspector::total(*task))
                 .arg(UpdaterInspector::last(*task))
                 .arg(UpdaterInspector::current(*task)),
             counters);
    // The closing "&" makes the match exact: without it, a total of 400 would also be found in
    // 4000.
    QVERIFY2(url.contains("&powertime=" + counters.section('/', 0, 0) + "&"), qPrintable(url));

    if (backupAfter == "none") {
        QVERIFY(!QFile::exists(timeStatBackupFileName));
    } else if (backupAfter == "unchanged") {
        // Here the bytes themselves must be the same, so even a rewrite with equal values but
        // other spacing would be noticed.
        QCOMPARE(kwqtest::readHostFile(timeStatBackupFileName), backupFile);
    } else {
        // The refreshed backup is parsed and not compared as text, so this check does not depend
        // on spacing or member order.
        const QJsonObject o = QJsonDocument::fromJson(kwqtest::readHostFile(timeStatBackupFileName)).object();
        QCOMPARE(o.value("version").toInt(), 1);
        QCOMPARE(QStringList({o.value("total_poweron_time").toString(), o.value("last_poweron_time").toString(),
                              o.value("current_poweron_time").toString()})
                     .join('/'),
                 backupAfter);
    }
    // The updater never writes the main file.
    QCOMPARE(kwqtest::readHostFile(timeStatFileName), mainFile);
}

// Each appended value is encoded like the builder's own: "1234.5" stays,
// and no value can add or end a field.
void TestUpdater::usageFieldsAreEncoded()
{
    // Each value carries a character with a meaning in a URL: "&" would start another field, "#"
    // would end the query, "%" would begin an escape, and a space is not allowed at all.
    std::unique_ptr<MainProcessTask> task(
        new MainProcessTask("", "Kelvo3D Finch", "0.9.2.1026", "", "SN", "en", 0, "1234.5", "1&count=99",
                            "x y#z", "50%", 17, nullptr));
    const QString url = UpdaterInspector::requestUrl(*task);
    QVERIFY(url.contains("&fusedmg1=1234.5&"));
    const auto items = queryItems(url);
    QStringList keys;
    for (const auto &item : items)
        keys << item.first;
    // The order is checked along with the names. If the "&" in "1&count=99" went out as it is, a
    // second "count" would appear right after "fusedmg2".
    QCOMPARE(keys, (QStringList{"id", "hash", "processor", "platform", "64bit", "language", "version", "appname",
                                "localtime", "eth0addr", "mlan0addr", "powertime", "fusedmg1", "fusedmg2",
                                "pusedmg1", "pusedmg2", "count"}));
    // The task was built with an empty id, which goes out as 0.
    QCOMPARE(items.at(0).second, QStringLiteral("0"));
    // The positions follow the list of keys above: 13 to 16 are fusedmg2, pusedmg1, pusedmg2 and
    // count. A field added further up would shift them.
    QCOMPARE(items.at(13).second, QStringLiteral("1&count=99"));
    QCOMPARE(items.at(14).second, QStringLiteral("x y#z"));
    QCOMPARE(items.at(15).second, QStringLiteral("50%"));
    QCOMPARE(items.at(16).second, QStringLiteral("17"));
    QVERIFY(!url.contains('#'));
    QVERIFY(!url.contains(' '));
}

// The request line as the service receives it, with the clock frozen at
// 2017-05-10 00:00:00 UTC, in a network namespace whose "eth0" and
// "mlan0" (when the row has them) have known hardware addresses. An
// adapter that is not there still sends its field, empty, with its "=".
void TestUpdater::queryFieldByField_data()
{
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<bool>("wlan");
    QTest::addColumn<QString>("addresses");
    // The six address bytes go out as twelve upper-case hex digits without separators, so a final
    // byte of 0xaa becomes "AA".
    QTest::newRow("both adapters") << true << true << "&eth0addr=021122334455&mlan0addr=0266778899AA";
    QTest::newRow("Ethernet only") << true << false << "&eth0addr=021122334455&mlan0addr=";
    QTest::newRow("no adapter") << false << false << "&eth0addr=&mlan0addr=";
}

void TestUpdater::queryFieldByField()
{
    QFETCH(bool, ethernet);
    QFETCH(bool, wlan);
    QFETCH(QString, addresses);
    if (!auxtest::faketimeAvailable())
        KWQ_SKIP_MISSING("faketime is not installed (scripts/setup.sh installs it)");
    // The program started below reads this same file, so these values must come back in
    // "powertime" and in the backup.
    QVERIFY(kwqtest::writeHostFile(timeStatFileName, statFile("86400", "60", "3600")));
    const QString prog = program;
    QString why;
    QStringList requests;
    QByteArray output;
    int exitCode = -1;
    // unshare(CLONE_NEWNET) changes only the calling thread, so the work gets a thread of its own
    // and the main thread keeps the normal network. A program started from the worker inherits the
    // new namespace. Trouble is handed back through `why` and reported on the main thread.
    QThread *worker = QThread::create([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            why = QStringLiteral("no private network namespace (unshare: %1)")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        const unsigned char ethMac[6] = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
        const unsigned char wlanMac[6] = {0x02, 0x66, 0x77, 0x88, 0x99, 0xaa};
        const int eth = ethernet ? createTap("eth0", ethMac, why) : -1;
        // The second interface is tried only if the first one worked, so `why` keeps the first
        // error.
        const int wlanTap = wlan && why.isEmpty() ? createTap("mlan0", wlanMac, why) : -1;
        if (why.isEmpty() && !bringUp("lo"))
            why = QStringLiteral("cannot bring up the namespace's loopback");
        if (why.isEmpty()) {
            // The peer has to be created on this side of unshare, because a socket belongs to the
            // namespace it was opened in. One from the main thread would be out of the program's
            // reach.
            auxtest::HttpPeer peer;
            if (!peer.start()) {
                why = QStringLiteral("the HTTP peer did not start");
            } else {
                auxtest::writeServiceSettings(peer.port());
                auxtest::Run run;
                run.start(prog,
                          {"-platform", "eglfs", "-id", "007", "-printer", "Kelvo3D Finch", "-ver", "0.9.2.1026",
                           "-lang", "en", "-serial", "10081550001", "-fusedmg1", "1234.5", "-fusedmg2", "0.0",
                           "-pusedmg1", "99.0", "-pusedmg2", "1.5", "-count", "17", "-sleep", "0", "&"},
                          auxtest::frozenClock("2017-05-10 00:00:00"));
                run.waitForEnd(20000);
                // The results are copied out here because the peer and the run both end with this
                // block.
                exitCode = run.exitCode();
                output = run.output();
                requests = peer.requests();
            }
        }
        // Closed only after the program has ended, since each interface vanishes together with its
        // descriptor.
        if (eth >= 0)
            ::close(eth);
        if (wlanTap >= 0)
            ::close(wlanTap);
    });
    worker->start();
    // The worker fills local variables of this function by reference, so it must have finished
    // before any of them is read.
    QVERIFY(worker->wait(60000));
    delete worker;
    // `why` is set when the machine does not allow the set-up, for example without the right to
    // create a namespace. That says nothing about the program, so the row is skipped.
    if (!why.isEmpty())
        KWQ_SKIP_MACHINE("the query is not checked: " + why);

    QCOMPARE(exitCode, 0);
    QVERIFY2(requests.size() == 1, output.constData());
    // The version goes out as a single number: 0.9.2.1026 is 9 * 2^40 + 2 * 2^32 + 1026 =
    // 9904194585602. The id "007" is sent as a number too and becomes 7.
    QCOMPARE(requests.at(0),
             QStringLiteral("GET /admin/kwq-update2.php?id=7&hash=100815500010007&processor=imx6&platform=Ycoto"
                            "&64bit=0&language=en&version=9904194585602&appname=KWQUpdater"
                            "&localtime=2017-05-10X00-00-00Zq7%23pL")
                 + addresses
                 + QStringLiteral("&powertime=86400&fusedmg1=1234.5&fusedmg2=0.0&pusedmg1=99.0&pusedmg2=1.5"
                                  "&count=17 HTTP/1.1"));
    // The backup now holds the main file's values.
    QCOMPARE(kwqtest::readHostFile(timeStatBackupFileName).simplified(),
             QByteArray("{ \"current_poweron_time\": \"3600\", \"last_poweron_time\": \"60\", "
                        "\"total_poweron_time\": \"86400\", \"version\": 1 }"));
}

// The reply against the installed "0.9.2.1026" (and "-firmver" when the row
// gives one): whether one UpdateVersionData goes out, and its fields.
void TestUpdater::versionDecisions_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("reply");
    // "app msgid / firmware msgid / app note / firmware note", or empty: no message.
    QTest::addColumn<QString>("expected");

    const QString v = "0.9.2.1026";
    // An installed version equal to the offered one needs no message, even though the section has
    // a message id.
    QTest::newRow("equal, no firmware") << v << "" << "en" << versionDoc(appSection("0.9.2.1026", 5)) << "";
    QTest::newRow("0.9.3.0 is newer") << v << "" << "en" << versionDoc(appSection("0.9.3.0", 5))
                                      << "0.9.3.0/0.0.0.0 5/0 App notes/";
    QTest::newRow("0.9.2.1025 is older") << v << "" << "en" << versionDoc(appSection("0.9.2.1025", 5)) << "";
    QTest::newRow("installed 0.9 against 0.9.0.1") << "0.9" << "" << "en" << versionDoc(appSection("0.9.0.1", 6))
                                                   << "0.9.0.1/0.0.0.0 6/0 App notes/";
    // Without a known board version the offered firmware is enough to send the message. The
    // application's fields are filled in as well, although its version is equal.
    QTest::newRow("no -firmver, firmware 1.0.0.0")
        << v << "" << "en" << versionDoc(appSection("0.9.2.1026", 5) + firmwareSection("1.0.0.0", 8))
        << "0.9.2.1026/1.0.0.0 5/8 App notes/Board notes";
    QTest::newRow("firmware installed and offered equal")
        << v << "1.0.0.0" << "en" << versionDoc(appSection("0.9.2.1026", 5) + firmwareSection("1.0.0.0", 8)) << "";
    QTest::newRow("1.0.0.0 with an older firmware")
        << v << "2.1.0.0" << "cn" << versionDoc(appSection("1.0.0.0", 9) + firmwareSection("2.0.5.7", 3))
        << QString::fromUtf8("1.0.0.0/2.0.5.7 9/3 修复/固件");
    // Without an application section nothing goes out, however new the firmware is.
    QTest::newRow("firmware only") << v << "0.0.0.1" << "en" << versionDoc(firmwareSection("9.0.0.0", 8)) << "";
    QTest::newRow("empty") << v << "" << "en" << QByteArray() << "";
    QTest::newRow("malformed") << v << "" << "en" << QByteArray("<kwq><application os=\"ARM\" major=\"1\"") << "";
    // 0xFFFFF is 1048575 bytes, the largest reply that is still used. One byte more and the whole
    // reply is dropped, although the useful part stands at its beginning.
    QTest::newRow("exactly 0xFFFFF bytes") << v << "" << "en" << paddedDoc(appSection("0.9.3.0", 5), 0xFFFFF)
                                           << "0.9.3.0/0.0.0.0 5/0 App notes/";
    QTest::newRow("one byte more") << v << "" << "en" << paddedDoc(appSection("0.9.3.0", 5), 0xFFFFF + 1) << "";
}

void TestUpdater::versionDecisions()
{
    QFETCH(QString, installed);
    QFETCH(QString, firmware);
    QFETCH(QString, lang);
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);
    // Checks the table itself: if paddedDoc missed its size by a few bytes, the two limit rows
    // would no longer test the limit.
    QCOMPARE(reply.size() == 0xFFFFF || reply.size() == 0xFFFFF + 1 || reply.size() < 4096, true);

    auxtest::HttpPeer peer;
    QVERIFY(peer.start());
    peer.setReply(reply);
    auxtest::writeServiceSettings(peer.port());
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());

    QStringList args{"-ver", installed, "-lang", lang, "-sleep", "0"};
    // For an empty value the option is left out altogether. Passing "-firmver" with empty text
    // would be another case than not giving it.
    if (!firmware.isEmpty())
        args << "-firmver" << firmware;
    auxtest::Run run;
    // No frozen clock is needed, as the decision depends on versions alone. These rows therefore
    // run without faketime too.
    QVERIFY(run.start(program, args, {ui.portEnvironment()}));
    QVERIFY2(run.waitForEnd(20000), run.output().constData());
    QVERIFY2(run.exitCode() == 0, run.output().constData());
    QCOMPARE(peer.requests().size(), 1);
    // Gives an unwanted message time to arrive, since a count of zero taken at once would prove
    // nothing.
    QTest::qWait(150);
    if (expected.isEmpty()) {
        QCOMPARE(ui.frames().size(), 0);
        return;
    }
    QTRY_COMPARE(ui.frames().size(), 1);
    QCOMPARE(ui.frames().at(0).typeID, 17);
    UpdateVersionData data;
    const QByteArray frame = ui.frames().at(0).bytes;
    QVERIFY(data.loadBuffer(frame, 0, frame.size()));
    QVERIFY(data.valid);
    QVERIFY(!data.isServerConnected);
    QCOMPARE(data.descriptor, qint64(-1));
    // Both notes go in with one two-argument call, which replaces %11 and %12 in a single pass. A
    // note that itself contained a "%" and a digit would not be filled in by mistake.
    const QString got = QStringLiteral("%1.%2.%3.%4/%5.%6.%7.%8 %9/%10 %11/%12")
                            .arg(data.kwq_major)
                            .arg(data.kwq_minor)
                            .arg(data.kwq_revision)
                            .arg(data.kwq_build)
                            .arg(data.firm_major)
                            .arg(data.firm_minor)
                            .arg(data.firm_revision)
                            .arg(data.firm_build)
                            .arg(data.kwq_msg_id)
                            .arg(data.firm_msg_id)
                            .arg(data.kwqReleaseNote, data.firmReleaseNote);
    QCOMPARE(got, expected);
}

KWQ_TEST_MAIN(TestUpdater)
#include "tst_updater.moc"
