// The Ethernet jobs against stand-in tools: the interfaces file and
// resolv.conf byte for byte, the tools' argument lists, DHCP outputs of
// both clients, refused input that touches nothing, and stops.

#include "global.h"
#include "nettestutil.h"
#include "network/networktiming.h"
#include "utility/utility.h"

#include <QFile>
#include <QResource>

using kwqtest::toolCalls;

namespace {

// Written out here instead of being read from the resources, so a changed resource shows up as a
// failure. Spaces count, as in the second line, which is a single space.
const QByteArray PRE = "# /etc/network/interfaces -- configuration file for ifup(8), ifdown(8)\n"
                       " \n"
                       "# The loopback interface\n"
                       "auto lo\n"
                       "iface lo inet loopback\n"
                       "\n"
                       "# Wireless interfaces\n"
                       "iface wlan0 inet dhcp\n"
                       "\twireless_mode managed\n"
                       "\twireless_essid any\n"
                       "\twpa-driver wext\n"
                       "\twpa-conf /etc/wpa_supplicant.conf\n"
                       "\n"
                       "iface atml0 inet dhcp\n"
                       "\n"
                       "# Wired or wireless interfaces\n";
const QByteArray LAST = "# Ethernet/RNDIS gadget (g_ether)\n"
                        "# ... or on host side, usbnet and random hwaddr\n"
                        "iface usb0 inet static\n"
                        "\taddress 192.168.7.2\n"
                        "\tnetmask 255.255.255.0\n"
                        "\tnetwork 192.168.7.0\n"
                        "\tgateway 192.168.7.1\n"
                        "\n"
                        "# Bluetooth networking\n"
                        "iface bnep0 inet dhcp \n"
                        " \n";
// Stands between PRE and LAST after a DHCP job. The fixed-address stanza in fixedJob() has no
// "auto" line.
const QByteArray DHCP_STANZA = "auto eth0\niface eth0 inet dhcp\niface eth1 inet dhcp\n";
const QByteArray OLD_INTERFACES = "# earlier file\n";
const QByteArray OLD_RESOLVER = "nameserver 9.9.9.9\nnameserver 9.9.9.10\n";

QString tool(const char *name)
{
    return QString::fromLatin1(name);
}

QByteArray interfacesFile()
{
    return kwqtest::readFile(tool(NETWORK_INTERFACES_FILE));
}

QByteArray resolverFile()
{
    return kwqtest::readFile(tool(RESOLVER_FILE));
}

// The result of the job's one taskLocalResult as five strings.
QStringList localResult(const nettest::JobRun &job)
{
    // Needs a recorded signal, since at(0) on an empty list is an error; call it after the job has
    // ended. The order is success, address, mask, gateway, DNS.
    const QList<QVariant> r = job.local.at(0);
    return {r.at(0).toBool() ? "true" : "false", r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
            r.at(4).toString()};
}

} // namespace

// Each test prepares the tools' answers, runs one job through nettest::JobRun and then compares
// the reported result, the two files and the recorded tool calls. The files and tools are shared
// by all tests, so init() puts them back to a known state first.
class TestEthernetJobs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void interfacesTextsAreTheResources();
    void dhcpJob_data();
    void dhcpJob();
    void fixedJob_data();
    void fixedJob();
    void fixedJobRefusesBadInput_data();
    void fixedJobRefusesBadInput();
    void fixedJobStopsAtTheFailingTool();
    void fixedJobEndsTheDhcpClientOfEth0();
    void stopDuringDhcpReportsFalseAtOnce();
};

void TestEthernetJobs::initTestCase()
{
    // Set before the first job is made and kept for the whole run.
    nettiming::setNetworkTimeScale(0.01);
    // Must come before the reads below, which use resource paths. A failed check in this function
    // makes Qt Test skip all the tests.
    QVERIFY(QResource::registerResource(QStringLiteral(KWQ_RESOURCE_SET_DIR "/kwq-default.rcc")));
    // As the main window does at start-up.
    QByteArray buffer;
    QVERIFY(Utility::GetResourceBuffer(buffer, QStringLiteral(":/txt/network-pre")) > 0);
    networkInterfacePreText = QString::fromUtf8(buffer);
    // Emptied so that nothing of the first text can end up in the second.
    buffer.clear();
    QVERIFY(Utility::GetResourceBuffer(buffer, QStringLiteral(":/txt/network-last")) > 0);
    networkInterfaceLastText = QString::fromUtf8(buffer);
}

// The two global texts stay usable after this, because fromUtf8() made copies of the resource
// bytes.
void TestEthernetJobs::cleanupTestCase()
{
    QResource::unregisterResource(QStringLiteral(KWQ_RESOURCE_SET_DIR "/kwq-default.rcc"));
}

// Qt Test calls this before every test function and again before every data row, so no row sees
// the files or calls of the one before.
void TestEthernetJobs::init()
{
    for (const QString &t : platformSystemTools()) {
        kwqtest::installFakeTool(t);
        // The tests compare complete call lists, so a call left from an earlier row would make
        // them fail.
        kwqtest::clearToolCalls(t);
    }
    QVERIFY(kwqtest::writeFile(tool(NETWORK_INTERFACES_FILE), OLD_INTERFACES));
    QVERIFY(kwqtest::writeFile(tool(RESOLVER_FILE), OLD_RESOLVER));
    nettest::setInterfaces({{"eth0", {"192.168.1.20", "255.255.255.0"}}});
    nettest::setRoutes({{"eth0", "192.168.1.1"}});
}

void TestEthernetJobs::interfacesTextsAreTheResources()
{
    QCOMPARE(networkInterfacePreText.toUtf8(), PRE);
    QCOMPARE(networkInterfaceLastText.toUtf8(), LAST);
    // Checks the literals above as well: a line lost from both the literal and the resource would
    // pass the comparison but not the count.
    QCOMPARE(PRE.count('\n'), 16);
    QCOMPARE(LAST.count('\n'), 11);
}

// ---- DHCP ----

void TestEthernetJobs::dhcpJob_data()
{
    // out and err are what the DHCP client prints on its two streams, exitCode is its exit status,
    // and downExit is the status of ifconfig.
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("downExit");
    QTest::addColumn<QStringList>("result");

    // Of the two DNS lines the first is reported. The client prints no mask or gateway, so those
    // come from what init() set up.
    QTest::newRow("board's client, two DNS")
        << QByteArray("udhcpc (v1.24.1) started\nSending discover...\nLease of 192.168.1.20 obtained, lease time 86400\n"
                      "Adding DNS 192.168.1.1\nAdding DNS 8.8.8.8\n")
        << QByteArray() << 0 << 0
        << QStringList{"true", "192.168.1.20", "255.255.255.0", "192.168.1.1", "192.168.1.1"};
    QTest::newRow("Debian's client, lease on standard error")
        << QByteArray("Adding DNS 10.77.0.53\n")
        << QByteArray("udhcpc: started, v1.35.0\nudhcpc: lease of 192.168.1.33 obtained from 192.168.1.1, lease time 3600\n")
        << 0 << 0 << QStringList{"true", "192.168.1.33", "255.255.255.0", "192.168.1.1", "10.77.0.53"};
    // A failed lease still fills in the addresses; only the first field tells the caller that DHCP
    // did not succeed.
    QTest::newRow("no lease: false, the interface's addresses, the resolver's DNS")
        << QByteArray() << QByteArray("udhcpc: no lease, failing\n") << 1 << 0
        << QStringList{"false", "192.168.1.20", "255.255.255.0", "192.168.1.1", "9.9.9.9"};
    QTest::newRow("eth0 cannot be taken down: DHCP all the same")
        << QByteArray("Lease of 192.168.1.20 obtained\n") << QByteArray() << 0 << 1
        << QStringList{"true", "192.168.1.20", "255.255.255.0", "192.168.1.1", "9.9.9.9"};
}

void TestEthernetJobs::dhcpJob()
{
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);
    QFETCH(int, downExit);
    QFETCH(QStringList, result);
    nettest::answer(TOOL_UDHCPC, out, exitCode, err);
    // The one status is set for ifconfig as a whole, not just for "down".
    nettest::answer(TOOL_IFCONFIG, QByteArray(), downExit);

    nettest::JobRun job(nettest::makeJob(AUTO_LOCAL_NETWORK));
    QVERIFY(job.run());
    QCOMPARE(job.local.count(), 1);
    QCOMPARE(localResult(job), result);
    // The same for every row, so the file is rewritten even when the lease or "down" fails. The
    // stanza ends its own line, so the two line feeds leave two empty lines before LAST.
    QCOMPARE(interfacesFile(), PRE + DHCP_STANZA + "\n\n" + LAST);
    QCOMPARE(toolCalls(tool(TOOL_UDHCPC)), (QList<QStringList>{{"-t", "3", "-n", "-i", "eth0"}}));
    QList<QStringList> ifconfig{{"eth0", "down"}};
    // "up" is expected only after a "down" that worked; the DHCP client runs once either way.
    if (downExit == 0)
        ifconfig << QStringList{"eth0", "up"};
    QCOMPARE(toolCalls(tool(TOOL_IFCONFIG)), ifconfig);
    // The job only reports the DNS server it found and does not write it to the resolver file
    // itself.
    QCOMPARE(resolverFile(), OLD_RESOLVER);
    QCOMPARE(job.finishedWithID.count(), 1);
}

// ---- Fixed address ----

void TestEthernetJobs::fixedJob_data()
{
    QTest::addColumn<QStringList>("input"); // address, mask, gateway, DNS
    // Address, mask and gateway only; the DNS server is covered by the next two columns.
    QTest::addColumn<QStringList>("plain"); // as the files and tools get them
    QTest::addColumn<QByteArray>("resolver");
    QTest::addColumn<QString>("dns");

    // Parts are read as decimal: 010 becomes 10, where an octal reading would give 8, and 008 is
    // accepted as 8.
    QTest::newRow("leading zeros become plain decimal")
        << QStringList{"192.168.001.010", "255.255.255.000", "192.168.001.001", "008.008.008.008"}
        << QStringList{"192.168.1.10", "255.255.255.0", "192.168.1.1"} << QByteArray("nameserver 8.8.8.8\n")
        << "8.8.8.8";
    QTest::newRow("empty mask is 255.255.255.0")
        << QStringList{"10.0.0.5", "", "10.0.0.1", "10.0.0.53"} << QStringList{"10.0.0.5", "255.255.255.0", "10.0.0.1"}
        << QByteArray("nameserver 10.0.0.53\n") << "10.0.0.53";
    // Both old nameserver lines must survive, and the result names the first of them.
    QTest::newRow("empty DNS leaves the resolver and reports its first server")
        << QStringList{"10.0.0.5", "255.255.0.0", "10.0.0.1", ""} << QStringList{"10.0.0.5", "255.255.0.0", "10.0.0.1"}
        << OLD_RESOLVER << "9.9.9.9";
}

// Runs a job with accepted input and checks that the file and each tool get the same plain form of
// the addresses.
void TestEthernetJobs::fixedJob()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, plain);
    QFETCH(QByteArray, resolver);
    QFETCH(QString, dns);

    NetworkConfigTask *task = nettest::makeJob(MANUAL_LOCAL_NETWORK);
    // Filled in before the job starts, because it runs on a thread of its own.
    task->manualIP = input.at(0);
    task->manualMask = input.at(1);
    task->manualGateway = input.at(2);
    task->manualDNS = input.at(3);
    nettest::JobRun job(task);
    QVERIFY(job.run());

    const QString ip = plain.at(0), mask = plain.at(1), gateway = plain.at(2);
    QCOMPARE(interfacesFile(), PRE
                                   + QStringLiteral("iface eth0 inet static\n\taddress %1\n\tnetmask %2\n\tgateway %3\n")
                                         .arg(ip, mask, gateway)
                                         .toUtf8()
                                   + "\n\n" + LAST);
    // A single call sets address and mask; unlike the DHCP job, there is no "down" and "up" around
    // it.
    QCOMPARE(toolCalls(tool(TOOL_IFCONFIG)), (QList<QStringList>{{"eth0", ip, "netmask", mask}}));
    QCOMPARE(toolCalls(tool(TOOL_ROUTE)), (QList<QStringList>{{"add", "default", "gw", gateway, "eth0"}}));
    // eth0's default route is replaced, not added twice; the host route
    // is set with replace semantics.
    QCOMPARE(toolCalls(tool(TOOL_IP)),
             (QList<QStringList>{{"route", "del", "default", "dev", "eth0"}, {"route", "replace", ip, "via", gateway}}));
    QCOMPARE(resolverFile(), resolver);
    QCOMPARE(localResult(job), (QStringList{"true", "192.168.1.20", "255.255.255.0", "192.168.1.1", dns}));
}

void TestEthernetJobs::fixedJobRefusesBadInput_data()
{
    // Each row spoils one field and keeps the others acceptable, so the refusal can only come from
    // that field. An empty mask or DNS is no fault, as the rows of fixedJob_data() show.
    QTest::addColumn<QStringList>("input");
    QTest::newRow("three parts") << QStringList{"192.168.1", "", "192.168.1.1", ""};
    QTest::newRow("part above 255") << QStringList{"192.168.1.256", "", "192.168.1.1", ""};
    QTest::newRow("empty address") << QStringList{"", "", "192.168.1.1", ""};
    QTest::newRow("empty gateway") << QStringList{"192.168.1.5", "", "", ""};
    QTest::newRow("bad mask") << QStringList{"192.168.1.5", "255.255.255", "192.168.1.1", ""};
    QTest::newRow("bad DNS") << QStringList{"192.168.1.5", "", "192.168.1.1", "dns.example"};
    // The space matters: the whole string has to be an address, not just its beginning.
    QTest::newRow("argument in the address") << QStringList{"192.168.1.5 netmask 0.0.0.0", "", "192.168.1.1", ""};
    // The gateway is written into the interfaces file, where the part after the line feed would
    // become an address line of its own.
    QTest::newRow("line feed in the gateway") << QStringList{"192.168.1.5", "", "192.168.1.1\n\taddress 1.1.1.1", ""};
}

void TestEthernetJobs::fixedJobRefusesBadInput()
{
    QFETCH(QStringList, input);
    NetworkConfigTask *task = nettest::makeJob(MANUAL_LOCAL_NETWORK);
    task->manualIP = input.at(0);
    task->manualMask = input.at(1);
    task->manualGateway = input.at(2);
    task->manualDNS = input.at(3);
    nettest::JobRun job(task);
    QVERIFY(job.run());
    // Refused input gives empty strings, while a tool that fails later gives the interface's
    // addresses; see fixedJobStopsAtTheFailingTool().
    QCOMPARE(localResult(job), (QStringList{"false", "", "", "", ""}));
    QCOMPARE(interfacesFile(), OLD_INTERFACES);
    QCOMPARE(resolverFile(), OLD_RESOLVER);
    // Covers every tool of the platform, so the input must be checked before the first tool is
    // started.
    for (const QString &t : platformSystemTools())
        QVERIFY2(toolCalls(t).isEmpty(), qPrintable(t));
}

// Fails a step in the middle of the job and shows from the traces which steps ran before it and
// which did not.
void TestEthernetJobs::fixedJobStopsAtTheFailingTool()
{
    nettest::answer(TOOL_ROUTE, QByteArray(), 7, "SIOCADDRT: Network is unreachable\n");
    NetworkConfigTask *task = nettest::makeJob(MANUAL_LOCAL_NETWORK);
    task->manualIP = QStringLiteral("10.0.0.5");
    task->manualGateway = QStringLiteral("10.0.0.1");
    // Given so that the unchanged resolver file below means something: with an empty DNS it would
    // stay as it is anyway.
    task->manualDNS = QStringLiteral("10.0.0.53");
    nettest::JobRun job(task);
    QVERIFY(job.run());
    // False, with the addresses the interface has.
    QCOMPARE(localResult(job), (QStringList{"false", "192.168.1.20", "255.255.255.0", "192.168.1.1", "9.9.9.9"}));
    // Deleting the old default route comes before the failing "route add", so it is recorded; the
    // "route replace" that follows in a full run is not.
    QCOMPARE(toolCalls(tool(TOOL_IP)), (QList<QStringList>{{"route", "del", "default", "dev", "eth0"}}));
    QCOMPARE(resolverFile(), OLD_RESOLVER);
}

// Two clients run, and only the command line tells them apart: 812 serves eth0 and 830 serves
// mlan0. Ending both would cut the other interface's DHCP, so the kill list must hold 812 alone.
void TestEthernetJobs::fixedJobEndsTheDhcpClientOfEth0()
{
    nettest::answer(TOOL_PIDOF, "812 830\n");
    nettest::fakeProcess(812, {"udhcpc", "-t", "3", "-n", "-i", "eth0"});
    nettest::fakeProcess(830, {"udhcpc", "-t", "3", "-n", "-i", "mlan0"});
    NetworkConfigTask *task = nettest::makeJob(MANUAL_LOCAL_NETWORK);
    task->manualIP = QStringLiteral("10.0.0.5");
    task->manualGateway = QStringLiteral("10.0.0.1");
    nettest::JobRun job(task);
    QVERIFY(job.run());
    QCOMPARE(toolCalls(tool(TOOL_KILL)), (QList<QStringList>{{"812"}}));
    QCOMPARE(localResult(job).at(0), QStringLiteral("true"));
}

// Closes a job while its DHCP client hangs, and checks that the thread ends, the client is gone
// and the result is still reported.
void TestEthernetJobs::stopDuringDhcpReportsFalseAtOnce()
{
    nettest::hang(TOOL_UDHCPC);
    nettest::JobRun job(nettest::makeJob(AUTO_LOCAL_NETWORK));
    // Connected before start(), so a signal sent early is not missed.
    QSignalSpy finished(job.task.get(), &NetworkConfigTask::taskFinished);
    job.start();
    // Waits until the client is really running; a close before that would test a stop ahead of
    // DHCP instead of during it.
    QTRY_COMPARE_WITH_TIMEOUT(kwqtest::toolPids(tool(TOOL_UDHCPC)).size(), 1, 5000);
    // The close ends it, well before the DHCP client's 20 s limit. (The
    // tool's wait looks at the close every 100 ms, but a loaded machine can
    // take a second or more to run the threads.)
    job.task->onClose();
    QVERIFY(job.thread.wait(5000));
    // Looked at once the thread has ended, by which time the job must have ended its client too.
    QVERIFY(nettest::processesGone(kwqtest::toolPids(tool(TOOL_UDHCPC)), 0));
    // A stopped job reports no addresses, although init() gave eth0 some; a failed lease does
    // report them.
    QCOMPARE(localResult(job), (QStringList{"false", "", "", "", ""}));
    QCOMPARE(job.finishedWithID.count(), 1);
    // Only a minimum is required here, while finishedWithID must come exactly once.
    QVERIFY(finished.count() >= 1);
}

KWQ_TEST_MAIN(TestEthernetJobs)
#include "tst_ethernetjobs.moc"
