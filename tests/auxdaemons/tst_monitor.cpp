// The built power-loss monitor: its watch script (run by the system's
// shell) reports battery power, the stand-in UI takes the one message, and
// the root's sync and poweroff stand-ins log, in order, what reached them
// with the back-light's value at the power-off. A second monitor hands its
// mode to the running one. Uses the system's pidof (lock "system_pidof").

#include "auxharness.h"
#include "kwqplatform.h"
#include "network/protocol.h"
#include "standinui.h"
#include "testroot.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>

namespace {

// Short delays for the cases that do not time the power-off.
const QStringList kShortDelays{"KWQ_MONITOR_POWEROFF_MS=300", "KWQ_MONITOR_UNREACHED_POWEROFF_MS=300"};

QString hostFile(const char *name)
{
    return kwqtest::root() + QLatin1Char('/') + QLatin1String(name);
}

bool exists(const char *name)
{
    return QFile::exists(hostFile(name));
}

// The battery watch script: records its pid, prints mains-power lines, and
// reports battery power once the trigger file exists or after `lines`
// lines (0: only on the trigger), marking the moment.
void installWatchScript(int lines)
{
    const QByteArray script = "echo $$ > '" + hostFile("script.pid").toUtf8() + "'\n"
                              "n=0\n"
                              "while :; do\n"
                              "  n=$((n+1))\n"
                              "  if [ -e '" + hostFile("battery.trigger").toUtf8() + "' ] || [ "
                              + QByteArray::number(lines) + " -gt 0 -a $n -gt " + QByteArray::number(lines)
                              + " ]; then\n"
                              "    touch '" + hostFile("battery.mark").toUtf8() + "'\n"
                              "    echo 'power is batty +5V'\n"
                              "  else\n"
                              "    echo 'power is DCDC +5V'\n"
                              "  fi\n"
                              "  sleep 0.1\n"
                              "done\n";
    QVERIFY(kwqtest::writeFile(QString::fromLatin1(POWER_WATCH_SCRIPT), script));
}

QStringList events()
{
    QStringList lines = QString::fromUtf8(kwqtest::readHostFile(hostFile("events.log"))).split('\n');
    lines.removeAll(QString());
    return lines;
}

// Wait until `done` holds, polling often; the monotonic time it was seen.
template <typename F>
qint64 timeWhen(F done, int timeoutMs)
{
    const qint64 until = platformElapsedMs() + timeoutMs;
    while (!done()) {
        if (platformElapsedMs() > until)
            return -1;
        QTest::qWait(20);
    }
    return platformElapsedMs();
}

bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0;
}

} // namespace

class TestMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void powerLossWithTheScreen();
    void powerLossWithoutTheScreen();
    void disableThenEnableWatches();
    void disableNeverPowersOff();
    void handOverSwitchesTheWatchOn();
    void handOverSwitchesTheWatchOff();

private:
    QString program;
};

void TestMonitor::initTestCase()
{
    program = auxtest::installProgram("KWQMonitor");
    QVERIFY(!program.isEmpty());
    auxtest::installSystemPidof();
    auxtest::installSystemShell();
    const QByteArray log = hostFile("events.log").toUtf8();
    kwqtest::installScript(QString::fromLatin1(TOOL_SYNC), "echo sync >> '" + log + "'\n");
    kwqtest::installScript(QString::fromLatin1(TOOL_POWEROFF),
                           "echo \"poweroff $(cat '" + kwqtest::path(BACKLIGHT_FILE).toUtf8() + "')\" >> '" + log
                               + "'\n");
}

void TestMonitor::init()
{
    for (const char *name : {"events.log", "script.pid", "battery.trigger", "battery.mark"})
        QFile::remove(hostFile(name));
    QVERIFY(kwqtest::writeFile(QString::fromLatin1(BACKLIGHT_FILE), "3\n"));
    QFile::remove(auxtest::applicationDir() + "/config/timestat.cfg");
}

// One frame of 64 bytes with the statistics already saved, then sync, the
// back-light at 6 (level 0), and the power-off 10 s after the delivery.
void TestMonitor::powerLossWithTheScreen()
{
    installWatchScript(5);
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());
    auxtest::Run monitor;
    QVERIFY(monitor.start(program, {"-enable"}, {ui.portEnvironment()}));

    QTRY_COMPARE_WITH_TIMEOUT(ui.frames().size(), 1, 10000);
    QVERIFY(QFile::exists(auxtest::applicationDir() + "/config/timestat.cfg"));
    const qint64 poweroffAt = timeWhen([] { return events().size() >= 2; }, 15000);
    QVERIFY2(poweroffAt > 0, monitor.output().constData());
    const qint64 delay = poweroffAt - ui.frames().at(0).receivedMs;
    QVERIFY2(delay >= 9000 && delay <= 11000, qPrintable(QString::number(delay)));
    QCOMPARE(events(), (QStringList{"sync", "poweroff 6"}));
    QCOMPARE(ui.frames().size(), 1);
    QCOMPARE(ui.connections(), 1);

    const QByteArray frame = ui.frames().at(0).bytes;
    QCOMPARE(frame.size(), 64);
    QCOMPARE(frame.left(28).toHex(),
             QByteArray("3c000000" "01000000" "01" "00" "ffffffffffffffff" "0000" "0000" "0000" "0000" "0100"));
    QueryCommand command;
    QVERIFY(command.loadBuffer(frame, 0, frame.size()));
    QCOMPARE(command.command, QStringLiteral("system.powerloss"));
    QVERIFY(monitor.running());
}

// The screen unreachable: the power-off follows 5 s after the loss.
void TestMonitor::powerLossWithoutTheScreen()
{
    installWatchScript(5);
    auxtest::Run monitor;
    QVERIFY(monitor.start(program, {}, {QStringLiteral("KWQ_LOCAL_PORT=%1").arg(kwqtest::StandInUi::closedPort())}));
    const qint64 lossAt = timeWhen([] { return exists("battery.mark"); }, 10000);
    QVERIFY(lossAt > 0);
    const qint64 poweroffAt = timeWhen([] { return events().size() >= 2; }, 10000);
    QVERIFY2(poweroffAt > 0, monitor.output().constData());
    const qint64 delay = poweroffAt - lossAt;
    QVERIFY2(delay >= 4000 && delay <= 6000, qPrintable(QString::number(delay)));
    QCOMPARE(events(), (QStringList{"sync", "poweroff 6"}));
    QVERIFY(monitor.output().contains("wait to send poweroff command false"));
}

void TestMonitor::disableThenEnableWatches()
{
    installWatchScript(3);
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());
    auxtest::Run monitor;
    QVERIFY(monitor.start(program, {"-platform", "eglfs", "-disable", "-enable", "&"},
                          QStringList{ui.portEnvironment()} + kShortDelays));
    QTRY_COMPARE_WITH_TIMEOUT(ui.frames().size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(events(), (QStringList{"sync", "poweroff 6"}), 5000);
}

void TestMonitor::disableNeverPowersOff()
{
    installWatchScript(1);
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());
    auxtest::Run monitor;
    QVERIFY(monitor.start(program, {"-enable", "-disable"},
                          QStringList{ui.portEnvironment(), "KWQ_MONITOR_ACCOUNTING_MS=300"} + kShortDelays));
    // The statistics are kept; the script never runs.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(auxtest::applicationDir() + "/config/timestat.cfg"), 5000);
    QTest::qWait(1000);
    QVERIFY(!exists("script.pid"));
    QCOMPARE(ui.frames().size(), 0);
    QCOMPARE(events(), QStringList());
    QVERIFY(monitor.running());
}

// A "-disable" monitor runs; an "-enable" start exits at once and the
// running one starts watching: the battery line powers it off.
void TestMonitor::handOverSwitchesTheWatchOn()
{
    installWatchScript(0);
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());
    const QStringList env = QStringList{ui.portEnvironment()} + kShortDelays;
    auxtest::Run first;
    QVERIFY(first.start(program, {"-disable"}, env));
    QTRY_VERIFY_WITH_TIMEOUT(first.output().contains("load"), 5000);

    auxtest::Run second;
    QVERIFY(second.start(program, {"-enable"}, env));
    QVERIFY2(second.waitForEnd(5000), second.output().constData());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.output().contains("only one KWQMonitor instance can running"));

    QTRY_VERIFY_WITH_TIMEOUT(exists("script.pid"), 5000);
    QVERIFY(first.running());
    QVERIFY(kwqtest::writeHostFile(hostFile("battery.trigger"), ""));
    QTRY_COMPARE_WITH_TIMEOUT(ui.frames().size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(events(), (QStringList{"sync", "poweroff 6"}), 5000);
    QVERIFY2(first.output().contains("battery watch on"), first.output().constData());
}

// An "-enable" monitor watches; a "-disable" start exits at once, the
// running one stops its script and keeps counting, and a later battery
// report reaches nobody.
void TestMonitor::handOverSwitchesTheWatchOff()
{
    installWatchScript(0);
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());
    const QStringList env = QStringList{ui.portEnvironment(), "KWQ_MONITOR_ACCOUNTING_MS=400"} + kShortDelays;
    const QString stats = auxtest::applicationDir() + "/config/timestat.cfg";
    auxtest::Run first;
    QVERIFY(first.start(program, {"-enable"}, env));
    QTRY_VERIFY_WITH_TIMEOUT(exists("script.pid"), 5000);
    const qint64 scriptPid = kwqtest::readHostFile(hostFile("script.pid")).trimmed().toLongLong();
    QVERIFY(scriptPid > 0);
    QVERIFY(!processGone(scriptPid));

    auxtest::Run second;
    QVERIFY(second.start(program, {"-disable"}, env));
    QVERIFY2(second.waitForEnd(5000), second.output().constData());
    QCOMPARE(second.exitCode(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(processGone(scriptPid), 5000);
    QVERIFY(kwqtest::writeHostFile(hostFile("battery.trigger"), ""));
    const QByteArray statsBefore = kwqtest::readHostFile(stats);
    QTest::qWait(1200);
    QCOMPARE(ui.frames().size(), 0);
    QCOMPARE(events(), QStringList());
    QVERIFY(!exists("battery.mark"));
    // The accounting went on.
    QVERIFY(kwqtest::readHostFile(stats) != statsBefore);
    QVERIFY(first.running());
    QVERIFY2(first.output().contains("battery watch off"), first.output().constData());
}

KWQ_TEST_MAIN(TestMonitor)
#include "tst_monitor.moc"
