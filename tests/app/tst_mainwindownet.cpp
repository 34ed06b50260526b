// The main window's network start-up, jobs, link state, daemons and update
// check over the networking's stand-in tools: the start-up job by the
// configuration ("killall udhcpc" as an argument list), the checker made
// once from the first result, the one-time log upload and time sync (which
// waits while printing), one job per request with its id list, the daemons
// started, the update chain, and the version comparison.

#include "mainwindowinspector.h"
#include "screenfixture.h"
#include "testroot.h"
#include "waitfor.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using kwqapp::TestWindow;
using kwqtest::waitFor;


struct NetTests {
    // A client's print running as the link reports it; the link's report
    // of its stop.
    static void startPrint(PaintWidget &s) { QVERIFY(kwqscreen::runningPrint(s)); }
    static void stopPrint(PaintWidget &s)
    {
        s.onPrintStopCompleted(60, 10, 1000, 0, 0, 0, 0);
        QVERIFY(!s.isPrintState());
    }
};
using Screen = NetTests;

namespace {

const QString TIME_SYNC = QString::fromLatin1(PROGRAM_TIME_SYNC);
const QString SERVER = QString::fromLatin1(PROGRAM_SERVER);
const QString FILE_DAEMON = QString::fromLatin1(PROGRAM_FILE_DAEMON);
const QString KILLALL = QString::fromLatin1(TOOL_KILLALL);

void freshApplication()
{
    QDir(applicationFolder(APP_CONFIG_DIR)).removeRecursively();
    QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
    Config::setPortraitBuild(false);
    globalCfg.reset(false);
    globalWifiCfg.reset();
    useMonitorTask = true;
    udpServerPort = 0;
    udpSendPort = 0;
    qputenv("KWQ_SERIAL_PORTS", "");
    for (const QString &tool : {TIME_SYNC, SERVER, FILE_DAEMON, KILLALL}) {
        kwqtest::installFakeTool(tool);
        kwqtest::clearToolCalls(tool);
    }
}

UpdateVersionData offer(int major, int minor, int revision, int build)
{
    UpdateVersionData d;
    d.kwq_major = major;
    d.kwq_minor = minor;
    d.kwq_revision = revision;
    d.kwq_build = build;
    d.kwq_msg_id = 3;
    return d;
}

} // namespace

class TestMainWindowNet : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshApplication(); }
    void cleanup() { MainWindow::setUpdateCheckInterval(MainWindow::UPDATE_CHECK_INTERVAL_MS); }

    // The start-up job by the configuration; a fixed Ethernet address first
    // ends the DHCP clients by an argument list.
    void startupJob_data()
    {
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("manualIp");
        QTest::addColumn<bool>("killall");
        QTest::newRow("dhcp") << true << QString() << false;
        QTest::newRow("static") << false << QStringLiteral("192.168.5.9") << true;
        QTest::newRow("static without address") << false << QString() << false;
    }
    void startupJob()
    {
        QFETCH(bool, dhcp);
        QFETCH(QString, manualIp);
        QFETCH(bool, killall);
        globalCfg.isAutoDHCP = dhcp;
        globalCfg.ethernetManualIP = manualIp;
        TestWindow w;
        QCOMPARE(int(w.in().networkJobs().size()), 1);
        QCOMPARE(kwqtest::toolCalls(KILLALL).size(), killall ? 1 : 0);
        if (killall)
            QCOMPARE(kwqtest::toolCalls(KILLALL).at(0), QStringList{"udhcpc"});
        // The daemons are started detached, each with its "&".
        QVERIFY(waitFor([] { return !kwqtest::toolCalls(SERVER).isEmpty() && !kwqtest::toolCalls(FILE_DAEMON).isEmpty(); },
                        5000));
        QCOMPARE(kwqtest::toolCalls(SERVER).at(0), (QStringList{"-platform", platformStr, "&"}));
        // The job reports: its entry leaves the list; the checker is made.
        QVERIFY(waitFor([&] { return w.in().networkJobs().empty(); }, 20000));
        QVERIFY(waitFor([&] { return w.in().checker() != nullptr; }, 20000));
    }

    // The checker is made once: a second start-up result changes nothing.
    void checkerMadeOnce()
    {
        TestWindow w;
        QVERIFY(waitFor([&] { return w.in().checker() != nullptr; }, 20000));
        NetworkStatusCheckTask *first = w.in().checker();
        w.window->onEthernetTaskInitResult(true, QString(), QString(), QStringLiteral("10.0.0.1"), QString());
        w.window->onWifiTaskInitResult(true, {}, WifiInfo());
        QCOMPARE(w.in().checker(), first);
    }

    // The first link-up starts the log upload once; the time sync waits
    // while printing, and starts at the next change from down to up.
    void linkUpDuties()
    {
        TestWindow w;
        QSignalSpy upload(w.window.get(), &MainWindow::triggerStartSendLog);
        QSignalSpy status(w.window.get(), &MainWindow::networkStatusChanged);
        Screen::startPrint(w.screen());
        w.window->onStartupNetworkTaskResult(QStringLiteral("eth0"), true, QStringLiteral("1.2.3.4"), QString(),
                                             QString(), QString(), QStringLiteral("8.8.4.4"));
        QCOMPARE(upload.size(), 1);
        QCOMPARE(status.at(0).at(5).toString(), QStringLiteral("8.8.4.4"));
        QTest::qWait(200);
        QVERIFY(kwqtest::toolCalls(TIME_SYNC).isEmpty());
        QVERIFY(w.in().timeSyncDue());
        Screen::stopPrint(w.screen());
        // A link that stays up does not start it.
        w.window->onStartupNetworkTaskResult(QStringLiteral("eth0"), true, QString(), QString(), QString(),
                                             QString(), QString());
        QTest::qWait(200);
        QVERIFY(kwqtest::toolCalls(TIME_SYNC).isEmpty());
        w.window->onStartupNetworkTaskResult(QStringLiteral("eth0"), false, QString(), QString(), QString(),
                                             QString(), QString());
        w.in().firmwareVersion() = QStringLiteral("1.1.6 \"beta\"");
        globalCfg.printerSerialNo = QStringLiteral("SN 7");
        w.window->onStartupNetworkTaskResult(QStringLiteral("eth0"), true, QString(), QString(), QString(),
                                             QString(), QString());
        QVERIFY(waitFor([] { return !kwqtest::toolCalls(TIME_SYNC).isEmpty(); }, 5000));
        QCOMPARE(kwqtest::toolCalls(TIME_SYNC).at(0),
                 (QStringList{"-platform", platformStr, "-printer", getMachineTypeString(globalCfg.printerType), "-ver",
                              "0.9.2.1026", "-lang", globalCfg.language, "-serial", "SN 7", "-firmver",
                              "1.1.6 \"beta\"", "-sleep", "0", "&"}));
        QCOMPARE(upload.size(), 1);
        w.window->onStartupNetworkTaskResult(QStringLiteral("eth0"), false, QString(), QString(), QString(),
                                             QString(), QString());
        w.window->onStartupNetworkTaskResult(QStringLiteral("eth0"), true, QString(), QString(), QString(),
                                             QString(), QString());
        QTest::qWait(200);
        QCOMPARE(kwqtest::toolCalls(TIME_SYNC).size(), 1);
    }

    // One job per request: a second request while the first is recorded
    // closes it first; the lists follow the finish reports.
    void jobsPerRequest()
    {
        TestWindow w;
        QVERIFY(waitFor([&] { return w.in().networkJobs().empty(); }, 20000));
        QSignalSpy closeAll(w.window.get(), &MainWindow::triggerThreadCloseWithID);
        WifiInfo none;
        emit w.screen().triggerWifiTask(WIFI_SCAN, none);
        QCOMPARE(closeAll.size(), 0);
        QCOMPARE(int(w.in().networkJobs().size()), 1);
        emit w.screen().triggerNetworkTask(AUTO_LOCAL_NETWORK, QString(), QString(), QString(), QString());
        QCOMPARE(closeAll.size(), 1);
        QCOMPARE(closeAll.at(0).at(0).toLongLong(), qint64(-1));
        QVERIFY(waitFor([&] { return w.in().networkJobs().empty(); }, 20000));
        w.window->onNetworkTaskFinished(12345); // unknown: nothing
        emit w.screen().triggerNetworkTask(AUTO_LOCAL_NETWORK, QString(), QString(), QString(), QString());
        QCOMPARE(closeAll.size(), 1);
    }

    // The checker's parameters follow the jobs' results.
    void checkerParameters()
    {
        TestWindow w;
        QSignalSpy params(w.window.get(), &MainWindow::networkCheckParametersChanged);
        w.window->onWifiConnectResult(false, QString(), QString(), QString(), QString(), WifiInfo(), {});
        w.window->onNetworkTaskResult(false, QString(), QString(), QStringLiteral("10.0.0.1"), QString());
        emit w.screen().triggerNetworkInfoChanged(QStringLiteral("mlan0"), QStringLiteral("1.1.1.1"));
        QCOMPARE(params.size(), 3);
        QCOMPARE(params.at(0), (QList<QVariant>{QStringLiteral("mlan0"), QString()}));
        QCOMPARE(params.at(1), (QList<QVariant>{QStringLiteral("eth0"), QStringLiteral("10.0.0.1")}));
        QCOMPARE(params.at(2), (QList<QVariant>{QStringLiteral("mlan0"), QStringLiteral("1.1.1.1")}));
    }

    // The version table: an unusable offer is ignored, an equal one is not
    // newer, a newer program stops the chain, a newer firmware does not.
    void versions_data()
    {
        QTest::addColumn<QList<int>>("program");
        QTest::addColumn<QList<int>>("firmware");
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("programOffer");
        QTest::addColumn<bool>("firmwareOffer");
        QTest::newRow("zero") << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0} << QStringLiteral("1.1.6") << false << false;
        QTest::newRow("negative part") << QList<int>{1, -1, 0, 0} << QList<int>{1, 2, -3, 4} << QStringLiteral("1.1.6") << false
                                       << false;
        QTest::newRow("equal") << QList<int>{0, 9, 2, 1026} << QList<int>{1, 1, 6, 0} << QStringLiteral("1.1.6") << false << false;
        QTest::newRow("older") << QList<int>{0, 9, 1, 2000} << QList<int>{1, 1, 5, 9} << QStringLiteral("1.1.6") << false << false;
        QTest::newRow("newer program") << QList<int>{0, 9, 2, 1027} << QList<int>{0, 0, 0, 0} << QStringLiteral("1.1.6") << true
                                       << false;
        QTest::newRow("newer firmware") << QList<int>{0, 0, 0, 0} << QList<int>{1, 1, 7, 0} << QStringLiteral("1.1.6") << false
                                        << true;
        QTest::newRow("unknown board") << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 1} << QString() << false << true;
    }
    void versions()
    {
        QFETCH(QList<int>, program);
        QFETCH(QList<int>, firmware);
        QFETCH(QString, board);
        QFETCH(bool, programOffer);
        QFETCH(bool, firmwareOffer);
        MainWindow::setUpdateCheckInterval(60000);
        TestWindow w;
        QVERIFY(w.in().updateTimerActive());
        w.in().firmwareVersion() = board;
        QSignalSpy programs(w.window.get(), &MainWindow::triggerNewKWQVersionInfo);
        QSignalSpy firmwares(w.window.get(), &MainWindow::triggerNewFirmwareVersionInfo);
        UpdateVersionData d = offer(program[0], program[1], program[2], program[3]);
        d.firm_major = firmware[0];
        d.firm_minor = firmware[1];
        d.firm_revision = firmware[2];
        d.firm_build = firmware[3];
        d.firm_msg_id = 4;
        w.window->onRequestVersionInfo(d);
        QCOMPARE(programs.size(), programOffer ? 1 : 0);
        QCOMPARE(firmwares.size(), firmwareOffer ? 1 : 0);
        QCOMPARE(w.in().updateAvailable(), programOffer);
        QCOMPARE(w.in().updateTimerActive(), !programOffer);
    }

    // The chain: a check at start and one a period later, until a newer
    // program is known.
    void updateChain()
    {
        MainWindow::setUpdateCheckInterval(100);
        TestWindow w;
        QSignalSpy checks(w.window.get(), &MainWindow::triggerUpdateTask);
        QVERIFY(waitFor([&] { return checks.size() >= 2; }, 5000));
        w.window->onRequestVersionInfo(offer(1, 0, 0, 0));
        const int seen = checks.size();
        QTest::qWait(400);
        QCOMPARE(checks.size(), seen);
    }
};

KWQ_SCREEN_TEST_MAIN(TestMainWindowNet)
#include "tst_mainwindownet.moc"
