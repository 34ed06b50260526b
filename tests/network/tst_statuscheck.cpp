// The network status checker against stand-in tools: every row of the
// cycle's outcome table with its signals, verdict and next interval, the
// gateways worth pinging, the report's tools run only when the kernel's
// view of the interface moved, and stops during a hanging ping.

#include "global.h"
#include "nettestutil.h"
#include "network/networkstatuschecktask.h"
#include "networkinspectors.h"
#include "steppedclock.h"
#include "taskrunner.h"
#include "network/networktiming.h"
#include "utility/config.h"

#include <QMutexLocker>

using kwqtest::FakeRun;
using kwqtest::toolCalls;

namespace {

QString tool(const char *name)
{
    return QString::fromLatin1(name);
}

QString ifFolder()
{
    return kwqtest::root() + QStringLiteral("/.interfaces");
}

// ifconfig <name> prints the block stored for the name, or fails.
void installIfconfig(bool mlanAddress)
{
    // The folder is emptied first because a test may have rewritten eth0 with another address.
    QDir(ifFolder()).removeRecursively();
    QDir().mkpath(ifFolder());
    kwqtest::writeHostFile(ifFolder() + "/eth0",
                       "eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E\n"
                       "          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0\n");
    kwqtest::writeHostFile(ifFolder() + "/mlan0",
                       mlanAddress ? "mlan0     Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5F\n"
                                     "          inet addr:10.1.1.50  Bcast:10.1.1.255  Mask:255.255.255.0\n"
                                   : "mlan0     Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5F\n");
    // The script first records its arguments for toolCalls(), then uses the first one as a file
    // name. An interface without a file makes it exit with 1 and print nothing.
    kwqtest::installScript(tool(TOOL_IFCONFIG), kwqtest::recordingLines(tool(TOOL_IFCONFIG)) + "f='"
                                                    + ifFolder().toUtf8() + "'/\"$1\"\n[ -e \"$f\" ] || exit 1\ncat \"$f\"\n");
}

// A negative loss stands for a ping that prints no statistics line, so the checker finds no
// percentage to read. A loss of 98.9 is printed as "98.9% packet loss".
QByteArray pingOutput(double loss)
{
    if (loss < 0)
        return "ping: sendto: Network is unreachable\n";
    return "--- ping statistics ---\n5 packets transmitted, x received, " + QByteArray::number(loss) + "% packet loss\n";
}

// The list gives one run per ping, in order. The exit code is 0 as soon as some packets came back,
// so 99 % loss exits with 0 like a good run, and the verdict has to come from the percentage.
void installPing(const QList<double> &losses)
{
    QList<FakeRun> runs;
    for (double loss : losses) {
        FakeRun run;
        run.out = pingOutput(loss);
        run.exitCode = loss < 100 && loss >= 0 ? 0 : 1;
        runs << run;
    }
    kwqtest::installScriptedTool(tool(TOOL_PING), runs);
}

// The ESSID "Home" is what outcomeTable() expects to find in the WifiInfo of the Wi-Fi signal.
const QByteArray JOINED = "mlan0     IEEE 802.11-DS  ESSID:\"Home\"\n"
                          "          Mode:Managed  Access Point: 00:11:22:33:44:55\n"
                          "          Link Quality=52/70  Signal level=-55 dBm\n";
const QByteArray NOT_JOINED = "mlan0     IEEE 802.11  ESSID:off/any\n"
                              "          Mode:Managed  Access Point: Not-Associated\n";

} // namespace

class TestStatusCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void outcomeTable_data();
    void outcomeTable();
    void firstMeasurementIsAlwaysLogged();
    void reportToolsRunOnlyWhenTheKernelViewMoves();
    void stopFlagSetEndsTheCycleSilently();
    void closeDuringAHangingPing();
    void closeBeforeTheStart();
};

void TestStatusCheck::initTestCase()
{
    // One test below shortens the times and sets the scale back to 1.0 when it is done.
    nettiming::setNetworkTimeScale(1.0); // the table compares the intervals themselves
}

void TestStatusCheck::init()
{
    // The tools are installed afresh and their records cleared, since the tests count calls and
    // some expect none at all.
    for (const QString &t : platformSystemTools()) {
        kwqtest::installFakeTool(t);
        kwqtest::clearToolCalls(t);
    }
    // Two name servers are listed, while the reports are expected to carry just the first.
    QVERIFY(kwqtest::writeFile(tool(RESOLVER_FILE), "nameserver 9.9.9.9\nnameserver 9.9.9.10\n"));
    // Without a query set by the test, no interface view from an earlier test is left in force.
    setPlatformInterfaceQuery(nullptr);
    // globalWifiCfg is shared with the code under test and is changed only while configMutex() is
    // held; the lock lasts until init() returns.
    QMutexLocker lock(&configMutex());
    globalWifiCfg.is_wifi_power_on = false;
}

void TestStatusCheck::outcomeTable_data()
{
    QTest::addColumn<QString>("iface");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<bool>("wasConnected");
    QTest::addColumn<bool>("wifiOn");
    // The entries are packet losses in percent, and -1 stands for a ping without a summary. An
    // empty list goes with an empty "pinged" column.
    QTest::addColumn<QList<double>>("losses");   // one per ping
    QTest::addColumn<bool>("mlanAddress");
    QTest::addColumn<bool>("associated");
    QTest::addColumn<bool>("lease");
    QTest::addColumn<QString>("wifiGateway");     // default route of mlan0, empty for none
    // Expected:
    QTest::addColumn<int>("report");              // -1 none, else the verdict
    QTest::addColumn<bool>("wifiSignal");
    QTest::addColumn<bool>("connectedAfter");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("ifaceAfter");
    QTest::addColumn<QString>("gatewayAfter");
    QTest::addColumn<QString>("pinged");          // the first ping's target, empty for none

    const QString eth = "eth0", mlan = "mlan0", gw = "10.1.1.1", other = "10.1.1.9";
    using L = QList<double>;
    // Read across, this row is a cycle on eth0 that was not connected, with Wi-Fi off and one ping
    // without loss: verdict 1, no Wi-Fi signal, connected afterwards, next check after 5000 ms,
    // interface and gateway unchanged.
    QTest::newRow("measured, reachable") << eth << "192.168.1.1" << false << false << L{0} << false << false << false << ""
                                         << 1 << false << true << 5000 << eth << "192.168.1.1" << QString("192.168.1.1");
    // This row and the next mark the limit: 98.9 % loss still counts as reachable, 99 % does not.
    QTest::newRow("measured, 98.9 % is reachable") << eth << "192.168.1.1" << false << false << L{98.9} << false << false
                                                   << false << "" << 1 << false << true << 5000 << eth << "192.168.1.1" << QString("192.168.1.1");
    // The first failed ping after a connected cycle is not reported; it only clears the connected
    // state. The next row starts from that cleared state, and there the failure is reported with
    // verdict 0.
    QTest::newRow("measured, 99 % after a connected cycle: silent")
        << eth << "192.168.1.1" << true << false << L{99} << false << false << false << "" << -1 << false << false << 5000
        << eth << "192.168.1.1" << QString("192.168.1.1");
    // Everything the Wi-Fi side would need is in place here, and still the checker stays on eth0
    // with no Wi-Fi signal.
    QTest::newRow("measured, eth0 unreachable: no examination")
        << eth << "192.168.1.1" << false << true << L{100} << true << true << true << gw << 0 << false << false << 5000
        << eth << "192.168.1.1" << QString("192.168.1.1");
    // The examination of mlan0 ends without a usable link, and the next check comes after 7000 ms
    // instead of 5000.
    QTest::newRow("Wi-Fi without address or association: 7000")
        << mlan << gw << false << true << L{100} << false << false << false << "" << 0 << false << false << 7000 << mlan
        << gw << QString(gw);
    QTest::newRow("Wi-Fi address, no association: 5000 + 2000")
        << mlan << gw << false << true << L{100} << true << false << false << gw << 0 << false << false << 7000 << mlan
        << gw << QString(gw);
    // Only one ping is listed: when the gateway is unchanged and the lease fails, nothing new is
    // there to ping.
    QTest::newRow("Wi-Fi gateway kept, lease fails: 5000 + 2000")
        << mlan << gw << false << true << L{100} << true << true << false << gw << 0 << false << false << 7000 << mlan
        << gw << QString(gw);
    // The renewed lease is what earns the second ping to the same gateway. It fails as well, so
    // the interval is still 7000.
    QTest::newRow("Wi-Fi gateway kept, lease renewed, still no answer")
        << mlan << gw << false << true << L{100, 100} << true << true << true << gw << 0 << false << false << 7000 << mlan
        << gw << QString(gw);
    QTest::newRow("Wi-Fi gateway changed and answers")
        << mlan << gw << false << true << L{100, 0} << true << true << false << other << 1 << true << true << 5000 << mlan
        << other << QString(gw);
    // Without an address the lease is needed before a gateway can be tried; compare the row above,
    // which gets by without one.
    QTest::newRow("Wi-Fi without address: joined, leased, answers")
        << mlan << gw << false << true << L{100, 0} << false << true << true << other << 1 << true << true << 5000 << mlan
        << other << QString(gw);
    // A new gateway whose ping gives no percentage counts as unreachable, so the old gateway stays
    // in place.
    QTest::newRow("Wi-Fi new gateway's ping finds no summary")
        << mlan << gw << false << true << L{100, -1} << true << true << false << other << 0 << false << false << 7000
        << mlan << gw << QString(gw);
    // With no gateway nothing is measured, so the connected state is left as it was: the report
    // says 0 while the state stays true.
    QTest::newRow("no gateway, Wi-Fi off: no switch") << eth << "" << true << false << L{} << true << true << true << other
                                                      << 0 << false << true << 5000 << eth << "" << QString("");
    QTest::newRow("gateway 0.0.0.0, Wi-Fi on: switched to mlan0")
        << eth << "0.0.0.0" << false << true << L{0} << true << true << false << other << 1 << true << false << 5000
        << mlan << other << QString(other);
    // The switch needs an answer: with 100 % loss the interface stays eth0 and the gateway stays
    // empty, and the interval is 5000, not the 7000 of a failed cycle on mlan0.
    QTest::newRow("no gateway, Wi-Fi on, new gateway silent")
        << eth << "" << false << true << L{100} << true << true << false << other << 0 << false << false << 5000 << eth
        << "" << QString(other);
    QTest::newRow("short gateway 1.2.3.4 is pinged") << eth << "1.2.3.4" << false << false << L{0} << false << false
                                                     << false << "" << 1 << false << true << 5000 << eth << "1.2.3.4" << QString("1.2.3.4");
    // Three number groups are not a full address, so no ping is run, but the text is kept as the
    // gateway and not cleared.
    QTest::newRow("not an address: no gateway") << eth << "10.0.0" << false << false << L{} << false << false << false
                                                << "" << 0 << false << false << 5000 << eth << "10.0.0" << QString("");
}

void TestStatusCheck::outcomeTable()
{
    QFETCH(QString, iface);
    QFETCH(QString, gateway);
    QFETCH(bool, wasConnected);
    QFETCH(bool, wifiOn);
    QFETCH(QList<double>, losses);
    QFETCH(bool, mlanAddress);
    QFETCH(bool, associated);
    QFETCH(bool, lease);
    QFETCH(QString, wifiGateway);
    QFETCH(int, report);
    QFETCH(bool, wifiSignal);
    QFETCH(bool, connectedAfter);
    QFETCH(int, interval);
    QFETCH(QString, ifaceAfter);
    QFETCH(QString, gatewayAfter);
    QFETCH(QString, pinged);

    installIfconfig(mlanAddress);
    installPing(losses.isEmpty() ? QList<double>{0} : losses);
    // This checks the table itself: a row must list losses exactly when it names a first target.
    QCOMPARE(losses.isEmpty(), pinged.isEmpty());
    nettest::answer(TOOL_IWCONFIG, associated ? JOINED : NOT_JOINED);
    nettest::answer(TOOL_UDHCPC, lease ? "Adding DNS 10.1.1.53\n" : "", lease ? 0 : 1,
                    lease ? "udhcpc: lease of 10.1.1.50 obtained from 10.1.1.1\n" : "udhcpc: no lease, failing\n");
    nettest::answer(TOOL_IP, wifiGateway.isEmpty() ? QByteArray("default via 192.168.1.1 dev eth0\n")
                                                   : "default via " + wifiGateway.toLatin1() + " dev mlan0\n");
    {
        // The inner block releases the mutex before runCycle(), which runs on this same thread.
        QMutexLocker lock(&configMutex());
        globalWifiCfg.is_wifi_power_on = wifiOn;
    }

    // The name is passed with a space on both sides while the expected names have none, so the
    // checker has to trim it before it runs a tool or reports.
    NetworkStatusCheckTask checker(nullptr, QStringLiteral(" ") + iface + QStringLiteral(" "), gateway);
    NetworkStatusCheckTaskInspector inspect(checker);
    inspect.setLastConnected(wasConnected);
    QSignalSpy status(&checker, &NetworkStatusCheckTask::networkStatus);
    QSignalSpy wifi(&checker, &NetworkStatusCheckTask::wifiConnectedSignal);
    QSignalSpy lan(&checker, &NetworkStatusCheckTask::lanConnectedSignal);
    // Two separate spies cannot tell which signal came first, so both signals also append a number
    // to this list.
    QList<int> order; // 0 wifiConnectedSignal, 1 networkStatus
    connect(&checker, &NetworkStatusCheckTask::wifiConnectedSignal, this, [&] { order << 0; });
    connect(&checker, &NetworkStatusCheckTask::networkStatus, this, [&] { order << 1; });

    inspect.runCycle();

    // A report of -1 stands for a silent cycle; 0 and 1 both expect exactly one signal and differ
    // in its second argument.
    QCOMPARE(status.count(), report < 0 ? 0 : 1);
    if (report >= 0) {
        QCOMPARE(status.at(0).at(0).toString(), ifaceAfter);
        QCOMPARE(status.at(0).at(1).toBool(), report == 1);
    }
    QCOMPARE(wifi.count(), wifiSignal ? 1 : 0);
    if (wifiSignal) {
        // wifiConnectedSignal has to come before networkStatus, so that a receiver knows the new
        // Wi-Fi connection by the time it gets the verdict.
        QCOMPARE(order, (QList<int>{0, 1}));
        QCOMPARE(wifi.at(0).at(2).toString(), gatewayAfter);
        QCOMPARE(wifi.at(0).at(5).value<WifiInfo>().ESSID, QStringLiteral("Home"));
    }
    QCOMPARE(lan.count(), 0);
    QCOMPARE(inspect.lastConnected(), connectedAfter);
    // Whatever the verdict, the next check must be armed; a cycle that left this out would end the
    // checking for good.
    QVERIFY(inspect.armed);
    QCOMPARE(inspect.nextInterval(), interval);
    QCOMPARE(inspect.iface(), ifaceAfter);
    QCOMPARE(inspect.gateway(), gatewayAfter);
    // Ethernet never examines the Wi-Fi interface on the measured path.
    if (iface == QLatin1String("eth0") && pinged == gateway && !pinged.isEmpty())
        QVERIFY(toolCalls(tool(TOOL_IWCONFIG)).isEmpty());
    // The recorded arguments show the exact command: five seconds and the target. Only the first
    // call is compared, as the examination of mlan0 may ping again.
    if (pinged.isEmpty())
        QVERIFY(toolCalls(tool(TOOL_PING)).isEmpty());
    else
        QCOMPARE(toolCalls(tool(TOOL_PING)).value(0), (QStringList{"-w", "5", pinged}));
}

// The loss seen last starts at -1, a value no ping can give, so the first cycle always counts as a
// change. The three cycles measure 0, 0 and 50 and leave two log lines.
void TestStatusCheck::firstMeasurementIsAlwaysLogged()
{
    installIfconfig(false);
    installPing({0, 0, 50});
    nettest::LogCapture log;
    NetworkStatusCheckTask checker(nullptr, QStringLiteral("eth0"), QStringLiteral("192.168.1.1"));
    NetworkStatusCheckTaskInspector inspect(checker);
    inspect.runCycle();
    inspect.runCycle();
    inspect.runCycle();
    // -1 to 0 is logged, 0 to 0 is not, 0 to 50 is.
    QCOMPARE(log.captured().filter(QStringLiteral("network status:")).size(), 2);
}

// A connected Ethernet link checked cycle after cycle: ifconfig and ip run
// again only when the kernel's address, mask or routes of the interface
// changed, a minute has passed, or another interface is watched; every
// report carries what the tools read and the resolver file as it is now.
void TestStatusCheck::reportToolsRunOnlyWhenTheKernelViewMoves()
{
    // The clock moves only when the test advances it, so the one-minute limit is reached without
    // waiting.
    SteppedClock clock;
    installIfconfig(false);
    // Twelve answers are enough for the ten cycles below, which ping once each.
    installPing({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    nettest::answer(TOOL_IP, "default via 192.168.1.1 dev eth0\n");
    nettest::setInterfaces({{"eth0", {"192.168.1.20", "255.255.255.0"}}});
    nettest::setRoutes({{"eth0", "192.168.1.1"}});
    NetworkStatusCheckTask checker(nullptr, QStringLiteral("eth0"), QStringLiteral("192.168.1.1"));
    NetworkStatusCheckTaskInspector inspect(checker);
    QSignalSpy status(&checker, &NetworkStatusCheckTask::networkStatus);
    // One cycle gives the arguments of its report, or an empty list unless exactly one report
    // came. reported() turns that into an empty list too, so a missing or doubled report fails the
    // comparison instead of reading past the end.
    const auto cycle = [&] {
        status.clear();
        inspect.runCycle();
        clock.advance(5000);
        return status.count() == 1 ? status.at(0) : QList<QVariant>();
    };
    const auto runs = [](const char *t) { return toolCalls(tool(t)).size(); };
    // Arguments 2 to 5 are the address, the mask, the gateway and the name server.
    const auto reported = [](const QList<QVariant> &r) {
        return r.isEmpty() ? QStringList() : QStringList{r.at(2).toString(), r.at(3).toString(),
                                                         r.at(4).toString(), r.at(5).toString()};
    };
    const QStringList first{"192.168.1.20", "255.255.255.0", "192.168.1.1", "9.9.9.9"};

    for (int i = 0; i < 3; ++i)
        QCOMPARE(reported(cycle()), first);
    // Three reports came from one run of each tool, while the ping ran every time: only what the
    // tools read is reused, not the measurement.
    QCOMPARE(runs(TOOL_IFCONFIG), 1);
    QCOMPARE(runs(TOOL_IP), 1);
    QCOMPARE(runs(TOOL_PING), 3);

    // The resolver file is read for every report.
    QVERIFY(kwqtest::writeFile(tool(RESOLVER_FILE), "nameserver 8.8.4.4\n"));
    QCOMPARE(reported(cycle()).value(3), QStringLiteral("8.8.4.4"));
    QCOMPARE(runs(TOOL_IFCONFIG), 1);

    // A new address: the tools read it.
    kwqtest::writeHostFile(ifFolder() + "/eth0",
                           "eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E\n"
                           "          inet addr:192.168.1.21  Bcast:192.168.1.255  Mask:255.255.255.0\n");
    // Both sides have to change: the file is what the tool prints, and this is the kernel's view
    // that tells the checker to run the tool again.
    nettest::setInterfaces({{"eth0", {"192.168.1.21", "255.255.255.0"}}});
    QCOMPARE(reported(cycle()).value(0), QStringLiteral("192.168.1.21"));
    QCOMPARE(runs(TOOL_IFCONFIG), 2);
    QCOMPARE(runs(TOOL_IP), 2);

    // A new default route: the same (the new stand-in counts afresh).
    nettest::answer(TOOL_IP, "default via 192.168.1.254 dev eth0\n");
    nettest::setRoutes({{"eth0", "192.168.1.254"}});
    QCOMPARE(reported(cycle()).value(2), QStringLiteral("192.168.1.254"));
    QCOMPARE(runs(TOOL_IP), 1);
    cycle();
    // The cycle after the change adds no run, so one change causes one reading.
    QCOMPARE(runs(TOOL_IP), 1);

    // Nothing moved for a minute: the tools run once more.
    clock.advance(nettiming::CHECK_REPROBE_MS);
    cycle();
    // The count goes from 2 to 4 because the changed route also made ifconfig run, which was not
    // compared there; the elapsed minute adds the fourth. The next cycle, 5 seconds later, adds
    // none, so the minute counts from the latest reading.
    QCOMPARE(runs(TOOL_IFCONFIG), 4);
    cycle();
    QCOMPARE(runs(TOOL_IFCONFIG), 4);

    // Another interface watched: its own tools' values.
    checker.onParametersChanged(QStringLiteral("mlan0"), QStringLiteral("192.168.1.1"));
    // The interface changed right after a reading, so the fifth run comes from the new name and
    // not from the time limit.
    const QList<QVariant> wifi = cycle();
    QCOMPARE(runs(TOOL_IFCONFIG), 5);
    QCOMPARE(toolCalls(tool(TOOL_IFCONFIG)).last(), QStringList{"mlan0"});
    QCOMPARE(wifi.value(0).toString(), QStringLiteral("mlan0"));
    QVERIFY(wifi.value(2).toString().isEmpty()); // mlan0 has no address
    setPlatformInterfaceQuery(nullptr);
}

// With the stop flag set before the cycle, nothing is pinged or reported and no next check is
// armed, so a stopped checker does not start itself again.
void TestStatusCheck::stopFlagSetEndsTheCycleSilently()
{
    installIfconfig(true);
    NetworkStatusCheckTask checker(nullptr, QStringLiteral("eth0"), QStringLiteral("192.168.1.1"));
    NetworkStatusCheckTaskInspector inspect(checker);
    QSignalSpy status(&checker, &NetworkStatusCheckTask::networkStatus);
    inspect.stop();
    inspect.runCycle();
    QCOMPARE(status.count(), 0);
    QVERIFY(!inspect.armed);
    QVERIFY(toolCalls(tool(TOOL_PING)).isEmpty());
}

void TestStatusCheck::closeDuringAHangingPing()
{
    nettiming::setNetworkTimeScale(0.01);
    installIfconfig(true);
    nettest::hang(TOOL_PING);
    TaskRunner<NetworkStatusCheckTask> run(
        new NetworkStatusCheckTask(nullptr, QStringLiteral("eth0"), QStringLiteral("192.168.1.1")));
    QSignalSpy status(run.task.get(), &NetworkStatusCheckTask::networkStatus);
    run.start();
    // Waiting for the recorded process makes sure that the close arrives while the ping is running
    // and not before it has started.
    QTRY_COMPARE_WITH_TIMEOUT(kwqtest::toolPids(tool(TOOL_PING)).size(), 1, 5000);
    const qint64 pid = kwqtest::toolPids(tool(TOOL_PING)).first();
    // The close ends it, well before the ping's 10 s limit. (The tool's
    // wait looks at the close every 100 ms, but a loaded machine can take
    // a second or more to run the threads.)
    run.task->Close();
    // The second close must do no harm; the finished count below stays at 1.
    run.task->Close();
    QVERIFY(run.thread.wait(5000));
    // The scale is restored before the comparisons, since a failing one returns from the function
    // at once.
    nettiming::setNetworkTimeScale(1.0);
    QCOMPARE(status.count(), 0);
    QCOMPARE(run.finished.count(), 1);
    // The hanging process must be gone by the time the thread has ended. The record still lists
    // one start, so no further ping was begun after the close.
    QVERIFY(nettest::processesGone({pid}, 0));
    QCOMPARE(kwqtest::toolPids(tool(TOOL_PING)).size(), 1);
}

// A close that comes before the thread runs must not be lost: the task ends by itself once
// started, reports finished once and never pings.
void TestStatusCheck::closeBeforeTheStart()
{
    TaskRunner<NetworkStatusCheckTask> run(
        new NetworkStatusCheckTask(nullptr, QStringLiteral("eth0"), QStringLiteral("192.168.1.1")));
    run.task->Close();
    run.start();
    QVERIFY(run.thread.wait(5000));
    QCOMPARE(run.finished.count(), 1);
    QVERIFY(toolCalls(tool(TOOL_PING)).isEmpty());
}

KWQ_TEST_MAIN(TestStatusCheck)
#include "tst_statuscheck.moc"
