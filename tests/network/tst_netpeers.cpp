// Ethernet jobs and the status checker with real peers. Two private
// network namespaces each hold a tap interface "eth0", joined by the tap
// relay of the test tools; busybox's udhcpd serves the peer side, and the
// test runs in the job's namespace with the root's ifconfig, route, ping,
// pidof and kill pointing at busybox, ip at iproute2, and udhcpc at
// busybox's client with the board's kind of client script. Needs root and
// busybox; skips elsewhere. Every process started is ended by its id.

#include "global.h"
#include "netns.h"
#include "nettestutil.h"
#include "taskrunner.h"
#include "network/networkstatuschecktask.h"
#include "network/networktiming.h"
#include "utility/utility.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>

#include <memory>

using kwqtest::toolCalls;

namespace {

const QString PEER_ADDRESS = QStringLiteral("10.77.0.1");
const QString FIXED_ADDRESS = QStringLiteral("10.77.0.60");

QString tool(const char *name)
{
    return QString::fromLatin1(name);
}

// A stand-in that records its call and runs the real program.
void passThrough(const char *toolPath, const QByteArray &command)
{
    kwqtest::installScript(tool(toolPath), kwqtest::recordingLines(tool(toolPath)) + "exec " + command + " \"$@\"\n");
}

} // namespace

class TestNetPeers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dhcpJobGetsARealLease();
    void secondDhcpJobLeavesOneClient();
    void fixedJobSetsAddressAndRouteTwice();
    void checkerFollowsThePeersLink();

private:
    // DHCP clients in the job's namespace that serve eth0.
    QList<qint64> ethernetClients() const;
    QByteArray ip(const QStringList &args) const;

    std::unique_ptr<kwqtest::NetNamespace> job;
    std::unique_ptr<kwqtest::NetNamespace> peer;
    std::unique_ptr<QProcess> relay;
    bool ready = false;
};

void TestNetPeers::initTestCase()
{
    const QString busybox = kwqtest::systemProgram(QStringLiteral("busybox"));
    const QString iproute = kwqtest::systemProgram(QStringLiteral("ip"));
    const QString relayProgram = kwqtest::builtProgram(QStringLiteral("kwqnetrelay"));
    job = std::make_unique<kwqtest::NetNamespace>(QStringLiteral("j"));
    peer = std::make_unique<kwqtest::NetNamespace>(QStringLiteral("p"));
    if (busybox.isEmpty() || relayProgram.isEmpty())
        KWQ_SKIP_MISSING("needs busybox (scripts/setup.sh installs it) and the built tap relay");
    if (!job->valid() || !peer->valid())
        KWQ_SKIP_MACHINE("needs network namespaces (root)");
    nettiming::setNetworkTimeScale(0.01);

    // The wire: a tap "eth0" on each side, held by the relay.
    QVERIFY(job->ip({"tuntap", "add", "dev", "eth0", "mode", "tap"}));
    QVERIFY(peer->ip({"tuntap", "add", "dev", "eth0", "mode", "tap"}));
    relay = std::make_unique<QProcess>();
    relay->start(relayProgram, {job->name(), "eth0", peer->name(), "eth0"});
    QVERIFY(relay->waitForStarted(5000));
    QByteArray relayOutput;
    QTRY_VERIFY_WITH_TIMEOUT((relayOutput += relay->readAllStandardOutput()).contains("ready")
                                 || relay->state() != QProcess::Running,
                             5000);
    QCOMPARE(relay->state(), QProcess::Running);
    QVERIFY(peer->ip({"addr", "add", PEER_ADDRESS + "/24", "dev", "eth0"}));
    QVERIFY(peer->ip({"link", "set", "eth0", "up"}));
    QVERIFY(job->ip({"link", "set", "eth0", "up"}));

    // The DHCP server of the peer, with two name servers.
    const QString dir = kwqtest::root() + QStringLiteral("/peer");
    QDir().mkpath(dir);
    const QByteArray conf = "start 10.77.0.100\nend 10.77.0.150\ninterface eth0\n"
                            "lease_file " + dir.toUtf8() + "/udhcpd.leases\n"
                            "pidfile " + dir.toUtf8() + "/udhcpd.pid\n"
                            "option subnet 255.255.255.0\noption router 10.77.0.1\n"
                            "option dns 10.77.0.53 10.77.0.54\noption lease 3600\n";
    QFile(dir + "/udhcpd.leases").open(QIODevice::WriteOnly);
    QVERIFY(kwqtest::writeFile(QStringLiteral("/peer/udhcpd.conf"), conf));
    QVERIFY(peer->start(busybox, {"udhcpd", "-f", dir + "/udhcpd.conf"}) > 0);

    // The root's tools: the real ones, each call recorded.
    passThrough(TOOL_IFCONFIG, busybox.toUtf8() + " ifconfig");
    passThrough(TOOL_ROUTE, busybox.toUtf8() + " route");
    passThrough(TOOL_PING, busybox.toUtf8() + " ping");
    passThrough(TOOL_PIDOF, busybox.toUtf8() + " pidof");
    passThrough(TOOL_KILL, busybox.toUtf8() + " kill");
    passThrough(TOOL_IP, iproute.toUtf8());
    // udhcpc: busybox's client under its own name (so pidof and the command
    // line show "udhcpc"), with the board's kind of script.
    const QString bin = kwqtest::root() + QStringLiteral("/.bin");
    QDir().mkpath(bin);
    QVERIFY(QFile::link(busybox, bin + "/udhcpc"));
    const QByteArray resolver = kwqtest::path(tool(RESOLVER_FILE)).toUtf8();
    kwqtest::installScript(QStringLiteral("/.bin/dhcp-script"),
                           "case \"$1\" in\n"
                           "  deconfig) " + busybox.toUtf8() + " ifconfig \"$interface\" 0.0.0.0 ;;\n"
                           "  bound|renew)\n"
                           "    " + busybox.toUtf8() + " ifconfig \"$interface\" \"$ip\" netmask \"${subnet:-255.255.255.0}\"\n"
                           "    while " + busybox.toUtf8() + " route del default dev \"$interface\" 2>/dev/null; do :; done\n"
                           "    for r in $router; do " + busybox.toUtf8() + " route add default gw \"$r\" dev \"$interface\"; done\n"
                           "    : > '" + resolver + "'\n"
                           "    for d in $dns; do echo \"Adding DNS $d\"; echo \"nameserver $d\" >> '" + resolver + "'; done ;;\n"
                           "esac\n");
    kwqtest::installScript(tool(TOOL_UDHCPC), kwqtest::recordingLines(tool(TOOL_UDHCPC)) + "exec '" + bin.toUtf8()
                                                  + "/udhcpc' \"$@\" -s '" + bin.toUtf8() + "/dhcp-script'\n");

    // The kernel's own tables: the process table and the routing table of
    // the job's namespace.
    QDir(kwqtest::path(QStringLiteral("/proc"))).removeRecursively();
    QVERIFY(QFile::link(QStringLiteral("/proc"), kwqtest::path(QStringLiteral("/proc"))));
    QVERIFY(job->enter());
    ready = true;
}

void TestNetPeers::cleanupTestCase()
{
    if (job)
        job->endProcesses();
    if (peer)
        peer->endProcesses();
    if (relay) {
        relay->kill();
        relay->waitForFinished(5000);
    }
    relay.reset();
    peer.reset();
    job.reset();
}

QByteArray TestNetPeers::ip(const QStringList &args) const
{
    QByteArray out;
    kwqtest::runProgram(kwqtest::systemProgram(QStringLiteral("ip")), args, &out);
    return out;
}

QList<qint64> TestNetPeers::ethernetClients() const
{
    QList<qint64> clients;
    for (qint64 pid : job->processes()) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> args = f.readAll().split('\0');
        if (!args.isEmpty() && args.first().endsWith("/udhcpc") && args.contains("-i") && args.contains("eth0"))
            clients << pid;
    }
    return clients;
}

void TestNetPeers::dhcpJobGetsARealLease()
{
    nettest::LogCapture log;
    nettest::JobRun run(nettest::makeJob(AUTO_LOCAL_NETWORK));
    QVERIFY(run.run(60000));
    QCOMPARE(run.local.count(), 1);
    const QList<QVariant> r = run.local.at(0);
    QCOMPARE(r.at(0).toBool(), true);
    const QStringList leased = r.at(1).toString().split('.');
    QCOMPARE(leased.mid(0, 3).join('.'), QStringLiteral("10.77.0"));
    QVERIFY(leased.value(3).toInt() >= 100 && leased.value(3).toInt() <= 150);
    QCOMPARE(r.at(2).toString(), QStringLiteral("255.255.255.0"));
    QCOMPARE(r.at(3).toString(), PEER_ADDRESS);
    QCOMPARE(r.at(4).toString(), QStringLiteral("10.77.0.53"));
    QVERIFY(!log.captured().filter(QStringLiteral("obtain DNS: \"10.77.0.53\" \"10.77.0.54\"")).isEmpty());
    // The kernel has the lease.
    QVERIFY(ip({"-4", "addr", "show", "dev", "eth0"}).contains(r.at(1).toString().toUtf8() + "/24"));
    QCOMPARE(ethernetClients().size(), 1);
}

void TestNetPeers::secondDhcpJobLeavesOneClient()
{
    const QList<qint64> before = ethernetClients();
    QCOMPARE(before.size(), 1);
    nettest::JobRun run(nettest::makeJob(AUTO_LOCAL_NETWORK));
    QVERIFY(run.run(60000));
    QCOMPARE(run.local.at(0).at(0).toBool(), true);
    const QList<qint64> after = ethernetClients();
    QCOMPARE(after.size(), 1);
    QVERIFY(after.first() != before.first());
    QVERIFY(!kwqtest::processAlive(before.first()));
}

void TestNetPeers::fixedJobSetsAddressAndRouteTwice()
{
    for (int pass = 0; pass < 2; ++pass) {
        NetworkConfigTask *task = nettest::makeJob(MANUAL_LOCAL_NETWORK);
        task->manualIP = FIXED_ADDRESS;
        task->manualMask = QStringLiteral("255.255.255.0");
        task->manualGateway = QStringLiteral("10.77.000.001");
        task->manualDNS = QStringLiteral("10.77.0.53");
        nettest::JobRun run(task);
        QVERIFY(run.run(60000));
        const QList<QVariant> r = run.local.at(0);
        QVERIFY2(r.at(0).toBool(), qPrintable(QStringLiteral("pass %1").arg(pass + 1)));
        QCOMPARE(r.at(1).toString(), FIXED_ADDRESS);
        QCOMPARE(r.at(3).toString(), PEER_ADDRESS);
        QVERIFY(ip({"-4", "addr", "show", "dev", "eth0"}).contains(FIXED_ADDRESS.toUtf8() + "/24"));
        QCOMPARE(ip({"route", "show", "default"}).trimmed(), QByteArray("default via 10.77.0.1 dev eth0"));
        // The DHCP client would take the address at its next renewal.
        QVERIFY(ethernetClients().isEmpty());
    }
    QCOMPARE(kwqtest::readFile(tool(RESOLVER_FILE)), QByteArray("nameserver 10.77.0.53\n"));
}

void TestNetPeers::checkerFollowsThePeersLink()
{
    TaskRunner<NetworkStatusCheckTask> run(new NetworkStatusCheckTask(nullptr, QStringLiteral("eth0"), PEER_ADDRESS));
    NetworkStatusCheckTask *checker = run.task.get();
    // Each report with the number of pings run so far.
    QMutex mutex;
    QList<QPair<bool, int>> reports;
    QString reportedAddress;
    connect(checker, &NetworkStatusCheckTask::networkStatus, checker,
            [&](QString, bool result, QString address) {
                QMutexLocker lock(&mutex);
                reports << qMakePair(result, toolCalls(tool(TOOL_PING)).size());
                reportedAddress = address;
            },
            Qt::DirectConnection);
    auto snapshot = [&] {
        QMutexLocker lock(&mutex);
        return reports;
    };
    kwqtest::clearToolCalls(tool(TOOL_PING));
    run.start();

    QTRY_VERIFY_WITH_TIMEOUT(!snapshot().isEmpty(), 20000);
    QCOMPARE(snapshot().first().first, true);
    {
        QMutexLocker lock(&mutex);
        QCOMPARE(reportedAddress, FIXED_ADDRESS);
    }
    QVERIFY(peer->ip({"link", "set", "eth0", "down"}));
    QTRY_VERIFY_WITH_TIMEOUT(!snapshot().last().first, 40000);
    // One silent cycle between the last connected report and the first
    // one that says not connected.
    const QList<QPair<bool, int>> seen = snapshot();
    int lastTrue = -1;
    for (int i = 0; i < seen.size(); ++i) {
        if (seen.at(i).first)
            lastTrue = i;
    }
    QCOMPARE(lastTrue, seen.size() - 2);
    QCOMPARE(seen.last().second - seen.at(lastTrue).second, 2);
    QVERIFY(run.closeAndWait());
    QVERIFY(peer->ip({"link", "set", "eth0", "up"}));
}

KWQ_TEST_MAIN(TestNetPeers)
#include "tst_netpeers.moc"
