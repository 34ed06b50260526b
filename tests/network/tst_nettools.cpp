// The network job's tool runners and life cycle against stand-in tools:
// success only by exit code 0, time limits, stops from another thread,
// pidof and kill, the file runner's names, the one DHCP client per
// interface, and the start and close rules of the task.

#include "global.h"
#include "nettestutil.h"
#include "network/networkstatuschecktask.h"
#include "networkinspectors.h"
#include "network/networktiming.h"

#include <QDir>
#include <QFile>

using kwqtest::FakeRun;
using kwqtest::toolCalls;

namespace {

const QString TEMP_FOLDER = QStringLiteral("/opt/Kelvo3D/temp");

QString tool(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

class TestNetTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void runShellSucceedsOnlyOnExitZero_data();
    void runShellSucceedsOnlyOnExitZero();
    void hangingToolEndsOnCloseFromAnotherThread();
    void hangingToolEndsAtItsTimeLimit();
    void killByNameEndsOnlyIdsAboveTen_data();
    void killByNameEndsOnlyIdsAboveTen();
    void fileRunnerTakesTheSecondNameAndRemovesIt();
    void fileRunnerStoppedWhileSearchingStartsNothing();
    void interfaceReaders();
    void leaseProbeEndsOnlyTheClientOfItsInterface();
    void closeBeforeTheStartRunsNoJob();
    void closeByIdAndSecondClose();
};

void TestNetTools::initTestCase()
{
    nettiming::setNetworkTimeScale(0.01);
}

void TestNetTools::init()
{
    for (const QString &t : platformSystemTools()) {
        kwqtest::installFakeTool(t);
        kwqtest::clearToolCalls(t);
    }
    QDir(kwqtest::path(TEMP_FOLDER)).removeRecursively();
    QDir(kwqtest::path(QStringLiteral("/proc"))).removeRecursively();
    QDir().mkpath(kwqtest::path(QStringLiteral("/proc")));
    setPlatformClock(nullptr);
}

// ---- Success, failure, time limit ----

void TestNetTools::runShellSucceedsOnlyOnExitZero_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("result");
    QTest::newRow("exit 0") << QByteArray("exit 0\n") << true;
    QTest::newRow("exit 1") << QByteArray("exit 1\n") << false;
    QTest::newRow("exit 255") << QByteArray("exit 255\n") << false;
    QTest::newRow("crash") << QByteArray("kill -SEGV $$\n") << false;
    QTest::newRow("cannot start") << QByteArray() << false;
}

void TestNetTools::runShellSucceedsOnlyOnExitZero()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, result);
    if (script.isEmpty())
        QFile::remove(kwqtest::path(tool(TOOL_ROUTE)));
    else
        kwqtest::installScript(tool(TOOL_ROUTE), script);
    NetworkConfigTask task(1);
    NetworkConfigTaskInspector inspect(task);
    QCOMPARE(inspect.runShell(TOOL_ROUTE, {QStringLiteral("add")}), result);
}

void TestNetTools::hangingToolEndsOnCloseFromAnotherThread()
{
    nettest::answer(TOOL_IFCONFIG, "mlan0     Link encap:Ethernet\n");
    nettest::hang(TOOL_IWLIST);
    nettest::JobRun job(nettest::makeJob(WIFI_SCAN));
    job.start();
    QTRY_COMPARE_WITH_TIMEOUT(kwqtest::toolPids(tool(TOOL_IWLIST)).size(), 1, 5000);
    const qint64 pid = kwqtest::toolPids(tool(TOOL_IWLIST)).first();
    QVERIFY(kwqtest::processAlive(pid));

    // The close ends it, well before the scan's 15 s limit. (The tool's
    // wait looks at the close every 100 ms, but a loaded machine can take a
    // second or more to run the threads: a bound near 100 ms failed so.)
    job.task->onClose();
    QVERIFY(job.thread.wait(5000));
    QVERIFY(nettest::processesGone({pid}, 0));
    // The job ends as it would after a failed scan.
    QCOMPARE(job.scan.count(), 1);
    QCOMPARE(job.scan.at(0).at(1).value<QList<WifiInfo>>().size(), 0);
    QCOMPARE(job.finishedWithID.count(), 1);
}

void TestNetTools::hangingToolEndsAtItsTimeLimit()
{
    nettest::answer(TOOL_IFCONFIG, "mlan0     Link encap:Ethernet\n");
    // A tool that started a helper of its own: both end at the limit.
    const QString helperFile = kwqtest::root() + QStringLiteral("/helper.pid");
    kwqtest::installScript(tool(TOOL_IWLIST), "echo $$ > '" + helperFile.toUtf8() + ".tool'\nsleep 3600 &\necho $! > '"
                                                  + helperFile.toUtf8() + "'\nexec sleep 3600\n");
    // A twentieth: the scan's 15 s limit becomes 750 ms, and the tools the
    // job runs before it keep 500 ms of their 10 s, which a loaded machine
    // needs to start a script (a hundredth left them 100 ms, and the radio
    // was taken for down when the ifconfig stand-in was cut off).
    nettiming::setToolTimeScale(0.05);
    nettest::JobRun job(nettest::makeJob(WIFI_SCAN));
    QElapsedTimer clock;
    clock.start();
    const bool ended = job.run(10000);
    nettiming::setToolTimeScale(1.0);
    QVERIFY(ended);
    // The scan's limit, scaled to 750 ms, ended it.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    const qint64 toolPid = kwqtest::readHostFile(helperFile + ".tool").trimmed().toLongLong();
    const qint64 helperPid = kwqtest::readHostFile(helperFile).trimmed().toLongLong();
    QVERIFY(toolPid > 0 && helperPid > 0);
    QVERIFY(nettest::processesGone({toolPid, helperPid}, 1000));
    QCOMPARE(job.scan.count(), 1);
    QCOMPARE(job.scan.at(0).at(0).toBool(), true); // the radio is up
}

// ---- pidof and kill ----

void TestNetTools::killByNameEndsOnlyIdsAboveTen_data()
{
    QTest::addColumn<QByteArray>("pidofOutput");
    QTest::addColumn<int>("pidofExit");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<QStringList>>("kills");
    QTest::newRow("5 and 812") << QByteArray("5 812\n") << 0 << true << QList<QStringList>{{"812"}};
    QTest::newRow("two ids, one call") << QByteArray("830 812\n") << 0 << true
                                       << QList<QStringList>{{"830", "812"}};
    QTest::newRow("none running") << QByteArray() << 1 << true << QList<QStringList>{};
    QTest::newRow("pidof broken") << QByteArray("812\n") << 2 << false << QList<QStringList>{};
}

void TestNetTools::killByNameEndsOnlyIdsAboveTen()
{
    QFETCH(QByteArray, pidofOutput);
    QFETCH(int, pidofExit);
    QFETCH(bool, result);
    QFETCH(QList<QStringList>, kills);
    nettest::answer(TOOL_PIDOF, pidofOutput, pidofExit);
    NetworkConfigTask task(1);
    NetworkConfigTaskInspector inspect(task);
    QCOMPARE(inspect.killProcessWithName(QStringLiteral("wpa_supplicant")), result);
    QCOMPARE(toolCalls(tool(TOOL_PIDOF)), (QList<QStringList>{{"wpa_supplicant"}}));
    QCOMPARE(toolCalls(tool(TOOL_KILL)), kills);
}

// ---- File runner ----

void TestNetTools::fileRunnerTakesTheSecondNameAndRemovesIt()
{
    const QDateTime now(QDate(2024, 3, 5), QTime(6, 7, 8, 9));
    setPlatformClock([now] { return now; });
    const QString first = TEMP_FOLDER + QStringLiteral("/procs_2024_03_05_06_07_08_009.out");
    QVERIFY(kwqtest::writeFile(first, "someone else's"));
    nettest::answer(TOOL_IP, "default via 10.0.0.1 dev eth0\n");

    NetworkConfigTask task(1);
    NetworkConfigTaskInspector inspect(task);
    QString gateway;
    QVERIFY(inspect.getGateway(gateway, QStringLiteral("eth0")));
    QCOMPARE(gateway, QStringLiteral("10.0.0.1"));
    QCOMPARE(toolCalls(tool(TOOL_IP)), (QList<QStringList>{{"route", "show"}}));
    // The taken name is left alone, the second choice is gone.
    QCOMPARE(kwqtest::readFile(first), QByteArray("someone else's"));
    QCOMPARE(QDir(kwqtest::path(TEMP_FOLDER)).entryList(QDir::Files), QStringList{"procs_2024_03_05_06_07_08_009.out"});

    // Without a clash the first choice is used and removed as well.
    QFile::remove(kwqtest::path(first));
    QVERIFY(inspect.getGateway(gateway, QStringLiteral("eth0")));
    QVERIFY(QDir(kwqtest::path(TEMP_FOLDER)).entryList(QDir::Files).isEmpty());
}

void TestNetTools::fileRunnerStoppedWhileSearchingStartsNothing()
{
    const QDateTime now(QDate(2024, 3, 5), QTime(6, 7, 8, 9));
    setPlatformClock([now] { return now; });
    QVERIFY(kwqtest::writeFile(TEMP_FOLDER + QStringLiteral("/procs_2024_03_05_06_07_08_009.out"), "a"));
    QVERIFY(kwqtest::writeFile(TEMP_FOLDER + QStringLiteral("/procs_2024_03_05_06_07_08_009__08_009.out"), "b"));
    NetworkConfigTask task(1);
    NetworkConfigTaskInspector inspect(task);
    inspect.setStopped();
    QString gateway = QStringLiteral("kept");
    QVERIFY(!inspect.getGateway(gateway, QStringLiteral("eth0")));
    QCOMPARE(gateway, QStringLiteral("kept"));
    QVERIFY(toolCalls(tool(TOOL_IP)).isEmpty());
}

// ---- Interface readers through the runner ----

void TestNetTools::interfaceReaders()
{
    kwqtest::installScript(tool(TOOL_IFCONFIG),
                           "if [ $# -eq 0 ]; then\n"
                           "  echo 'eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E'\n"
                           "  echo '          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0'\n"
                           "  echo 'lo        Link encap:Local Loopback'\n"
                           "  exit 0\n"
                           "fi\n"
                           "if [ \"$1\" = eth0 ]; then\n"
                           "  echo 'eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E'\n"
                           "  echo '          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0'\n"
                           "  exit 0\n"
                           "fi\n"
                           "echo \"ifconfig: $1: error fetching interface information: Device not found\" >&2\n"
                           "exit 1\n");
    NetworkConfigTask task(1);
    NetworkConfigTaskInspector inspect(task);
    QVERIFY(inspect.checkInterfaceExist(QStringLiteral("eth0")));
    QVERIFY(!inspect.checkInterfaceExist(QStringLiteral("mlan0")));
    QString ip = QStringLiteral("kept"), mask = QStringLiteral("kept");
    QVERIFY(inspect.getIP(ip, QStringLiteral("eth0")));
    QVERIFY(inspect.getMask(mask, QStringLiteral("eth0")));
    QCOMPARE(ip, QStringLiteral("192.168.1.20"));
    QCOMPARE(mask, QStringLiteral("255.255.255.0"));
    // A missing interface: the tool fails and nothing is read.
    QVERIFY(!inspect.getIP(ip, QStringLiteral("mlan0")));
    QCOMPARE(ip, QStringLiteral("192.168.1.20"));
}

// ---- One DHCP client per interface ----

void TestNetTools::leaseProbeEndsOnlyTheClientOfItsInterface()
{
    nettest::answer(TOOL_PIDOF, "812 830 840 850\n");
    nettest::fakeProcess(812, {"udhcpc", "-t", "3", "-n", "-i", "mlan0"});
    nettest::fakeProcess(830, {"/sbin/udhcpc", "-i", "eth0"});
    nettest::fakeProcess(840, {"/sbin/./udhcpc", "-imlan0"});
    nettest::fakeProcess(850, {"/usr/bin/vi", "-i", "mlan0"});
    nettest::answer(TOOL_UDHCPC, QByteArray(), 0, "udhcpc: lease of 10.1.2.3 obtained from 10.1.2.1, lease time 60\n");

    std::atomic_bool stop{false};
    QString ip, dns1, dns2;
    QVERIFY(NetworkStatusCheckTask::isLeaseIPValid(ip, dns1, dns2, stop));
    QCOMPARE(ip, QStringLiteral("10.1.2.3"));
    QCOMPARE(toolCalls(tool(TOOL_PIDOF)), (QList<QStringList>{{"udhcpc"}}));
    QCOMPARE(toolCalls(tool(TOOL_KILL)), (QList<QStringList>{{"812", "840"}}));
    QCOMPARE(toolCalls(tool(TOOL_UDHCPC)), (QList<QStringList>{{"-t", "3", "-n", "-i", "mlan0"}}));
}

// ---- Start and close ----

void TestNetTools::closeBeforeTheStartRunsNoJob()
{
    nettest::JobRun job(nettest::makeJob(WIFI_CLOSE, 42));
    QSignalSpy finished(job.task.get(), &NetworkConfigTask::taskFinished);
    job.task->onClose();
    QVERIFY(job.run(5000));
    QCOMPARE(job.results(), 0);
    QVERIFY(toolCalls(tool(TOOL_PIDOF)).isEmpty());
    QCOMPARE(job.finishedWithID.count(), 1);
    QCOMPARE(job.finishedWithID.at(0).at(0).toLongLong(), 42);
    QCOMPARE(finished.count(), 1);
}

void TestNetTools::closeByIdAndSecondClose()
{
    nettest::LogCapture log;
    NetworkConfigTask task(5);
    QThread notStarted; // the close asks this thread's loop to end
    task.moveToThread(&notStarted);
    QSignalSpy kills(&task, &NetworkConfigTask::killProcess);
    task.onCloseWithID(6);
    QCOMPARE(kills.count(), 0);
    task.onCloseWithID(-1);
    QCOMPARE(kills.count(), 1);
    task.onClose();
    task.onCloseWithID(5);
    QCOMPARE(kills.count(), 1);
    QCOMPARE(log.captured().filter(QStringLiteral("trigger network config task stop")).size(), 3);
}

KWQ_TEST_MAIN(TestNetTools)
#include "tst_nettools.moc"
