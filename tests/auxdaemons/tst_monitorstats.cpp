// The monitor's power-on time statistics: in process, with the wall clock
// set through the seam and the slots called directly; and once as the
// built program under faketime, its clock jumping between accountings.

#include "auxharness.h"
#include "kwqplatform.h"
#include "monitorinspector.h"
#include "server/daemonglobals.h"
#include "standinui.h"
#include "testroot.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Every expected figure is counted from this instant. It is fixed in UTC so that the machine's
// time zone cannot shift a result.
const QDateTime kStart(QDate(2017, 5, 10), QTime(0, 0, 0), Qt::UTC);
// Marks a file that does not exist in the tables.
const QByteArray kNoFile = "<none>";

// The three arguments are pasted in unescaped, so a row can pass text such as "12ab", but a quote
// in one would break the JSON. They are written as strings because readStat rejects a counter
// stored as a JSON number.
QByteArray statFile(const char *total, const char *last, const char *current)
{
    return QByteArray("{\"version\": 1, \"total_poweron_time\": \"") + total + "\", \"last_poweron_time\": \""
           + last + "\", \"current_poweron_time\": \"" + current + "\"}";
}

void placeFile(const QString &path, const QByteArray &content)
{
    // Removing first means a row marked kNoFile leaves nothing behind from before. Empty content
    // is a different case: it still creates a file, of zero bytes. A failed QVERIFY returns from
    // this helper only, so the calling test carries on with the failure already recorded.
    QFile::remove(path);
    if (content != kNoFile)
        QVERIFY(kwqtest::writeHostFile(path, content));
}

// "total/last/current" of a statistics file, or why it is not one; the
// three times must be strings and the version the number 1.
QString readStat(const QString &path)
{
    const QJsonDocument doc = QJsonDocument::fromJson(kwqtest::readHostFile(path));
    if (!doc.isObject())
        return QStringLiteral("<no object>");
    const QJsonObject o = doc.object();
    // The default of -1 also catches a missing version and one stored as a string, since toInt
    // converts JSON numbers only.
    if (o.value("version").toInt(-1) != 1)
        return QStringLiteral("<no version 1>");
    QStringList parts;
    // This order decides the order of the parts in the returned "total/last/current".
    for (const char *key : {"total_poweron_time", "last_poweron_time", "current_poweron_time"}) {
        // toString would give an empty text for a number, so without this check a wrongly typed
        // counter would look like an empty one.
        if (!o.value(key).isString())
            return QStringLiteral("<%1 not a string>").arg(key);
        parts << o.value(key).toString();
    }
    return parts.join('/');
}

} // namespace

class TestMonitorStats : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void accounting_data();
    void accounting();
    void powerLossEndsTheAccounting_data();
    void powerLossEndsTheAccounting();
    void factoryModeFiles();
    void clockJumpsInTheProgram();
};

// Runs before each data row, so no row loads counters that an earlier one wrote. The flag is set
// before the names are computed because the file names depend on the mode, as factoryModeFiles
// shows.
void TestMonitorStats::init()
{
    isFactoryMode = false;
    setTimeStatFileNames();
    QFile::remove(timeStatFileName);
    QFile::remove(timeStatBackupFileName);
}

void TestMonitorStats::cleanup()
{
    // The clock set by powerLossEndsTheAccounting refers to a local variable of that function,
    // which no longer exists here. It has to be taken out before anything asks for the time again.
    // QtTest calls cleanup after a failed test too.
    setPlatformClock(nullptr);
    qunsetenv("KWQ_LOCAL_PORT");
    isFactoryMode = false;
    setTimeStatFileNames();
}

// Load the files, then one accounting per step (seconds the clock moved
// since the previous one); the file after the last.
void TestMonitorStats::accounting_data()
{
    QTest::addColumn<QByteArray>("mainFile");
    QTest::addColumn<QByteArray>("backupFile");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("loadLine");
    QTest::addColumn<QString>("written");

    const QList<int> one{30};
    QTest::newRow("no file") << kNoFile << kNoFile << one << "load 0 0 0" << "30/0/30";
    // The loaded current value 7 becomes the last one and the new current starts at 0. Three steps
    // of 30 s then give 100 + 90 = 190 in total and 90 as current.
    QTest::newRow("three accountings") << statFile("100", "1", "7") << kNoFile << QList<int>{30, 30, 30}
                                       << "load 100 7 0" << "190/7/90";
    // A step of 3600 s is too large to be believed, so the 30 s period is added instead: 30 + 30 =
    // 60.
    QTest::newRow("clock an hour forward adds the period") << kNoFile << kNoFile << QList<int>{30, 3600}
                                                           << "load 0 0 0" << "60/0/60";
    // A negative difference is replaced by the period as well, so the counters do not run
    // backwards.
    QTest::newRow("clock set back adds the period") << kNoFile << kNoFile << QList<int>{30, -600} << "load 0 0 0"
                                                    << "60/0/60";
    QTest::newRow("no second passed adds the period") << kNoFile << kNoFile << QList<int>{0} << "load 0 0 0"
                                                      << "30/0/30";
    // The limit is inclusive: 60 is added as it is, while 61 is replaced by the period of 30,
    // which makes 90 and not 121.
    QTest::newRow("60 s is taken, 61 s is not") << kNoFile << kNoFile << QList<int>{60, 61} << "load 0 0 0"
                                                << "90/0/90";
    // A restart moves the loaded current 200 into last and drops the old last 5. The total goes on
    // from 1000, and current counts the new run only.
    QTest::newRow("restart over 1000/5/200") << statFile("1000", "5", "200") << kNoFile << one
                                             << "load 1000 200 0" << "1030/200/30";
    // The counters are read as strings only, so the number 1000 counts as 0 while the "8" beside
    // it is still loaded and becomes last.
    QTest::newRow("the JSON number 1000 reads 0")
        << QByteArray("{\"version\": 1, \"total_poweron_time\": 1000, \"current_poweron_time\": \"8\"}") << kNoFile
        << one << "load 0 8 0" << "30/8/30";
    // This is the largest signed 64-bit value, so adding 30 would overflow. The total stays where
    // it is, while current still counts to 30.
    QTest::newRow("the largest total stays the largest") << statFile("9223372036854775807", "0", "0") << kNoFile
                                                         << one << "load 9223372036854775807 0 0"
                                                         << "9223372036854775807/0/30";
    // Text is not read up to its first bad character: "12ab" gives 0 and not 12.
    QTest::newRow("text that is no number reads 0") << statFile("12ab", "0", "x") << kNoFile << one
                                                    << "load 0 0 0" << "30/0/30";
    // A cut or missing main file: the backup's total carries on.
    QTest::newRow("cut main file, backup 5000")
        << QByteArray("{\"version\": 1, \"total_poweron_ti") << statFile("5000", "20", "40") << one
        << "load 5000 40 0" << "5030/40/30";
    QTest::newRow("no main file, backup 5000") << kNoFile << statFile("5000", "20", "40") << one
                                               << "load 5000 40 0" << "5030/40/30";
    // Valid JSON without a total makes the main file unusable as a whole. Its current "9" is
    // ignored, and last comes from the backup's 40.
    QTest::newRow("main file without a total, backup 5000")
        << QByteArray("{\"version\": 1, \"current_poweron_time\": \"9\"}") << statFile("5000", "20", "40") << one
        << "load 5000 40 0" << "5030/40/30";
    // With neither file usable the counters start from zero and no backup message is expected.
    QTest::newRow("empty main file, cut backup") << QByteArray() << QByteArray("{\"total") << one << "load 0 0 0"
                                                 << "30/0/30";
    QTest::newRow("a good main file wins over the backup") << statFile("700", "3", "50") << statFile("5000", "1", "2")
                                                           << one << "load 700 50 0" << "730/50/30";
}

void TestMonitorStats::accounting()
{
    QFETCH(QByteArray, mainFile);
    QFETCH(QByteArray, backupFile);
    QFETCH(QList<int>, steps);
    QFETCH(QString, loadLine);
    QFETCH(QString, written);
    placeFile(timeStatFileName, mainFile);
    placeFile(timeStatBackupFileName, backupFile);
    // A missing file reads as an empty array, so the comparison at the end also notices a backup
    // created where there was none.
    const QByteArray backupBefore = kwqtest::readHostFile(timeStatBackupFileName);

    MainProcessTask task(false);
    // Only a good backup beside an unusable main file is loaded (and said).
    if (loadLine.startsWith("load 5000"))
        QTest::ignoreMessage(QtDebugMsg, "[KWQMonitor] statistics file unreadable, loading the backup");
    // An expected message has to be announced before the call that prints it. QtTest fails the
    // test if it never comes, so this checks the loaded values and does not merely silence the
    // line.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("[KWQMonitor] " + loadLine));
    task.loadPrinterStatCfg();
    // Nothing is written at load.
    QCOMPARE(kwqtest::readHostFile(timeStatFileName), mainFile == kNoFile ? QByteArray() : mainFile);

    QDateTime now = kStart;
    // Setting the start stamp by hand makes the first step count from kStart, not from the real
    // time at which the task was built or loaded.
    MonitorInspector::setStartTimeStamp(task, now);
    for (const int step : steps) {
        now = now.addSecs(step);
        // The time is captured by value, so the clock stands still within a step and a new one is
        // installed for the next.
        setPlatformClock([now] { return now; });
        task.onCheckPowerOnTime();
        // Each accounting must leave the next one armed, or the count would stop after the first.
        QVERIFY(MonitorInspector::accountingArmed(task));
    }
    QCOMPARE(readStat(timeStatFileName), written);
    // The monitor never writes the backup.
    QCOMPARE(kwqtest::readHostFile(timeStatBackupFileName), backupBefore);
}

// A loss 5 s after an accounting adds 5 and writes once more; then the
// accounting has stopped for good and a second report changes nothing.
void TestMonitorStats::powerLossEndsTheAccounting_data()
{
    QTest::addColumn<bool>("screenListens");
    QTest::addColumn<int>("poweroffDelayMs");
    // Both rows go through the same accounting. They differ in the wait before power-off, which
    // depends on whether the screen could be told.
    QTest::newRow("screen reached") << true << MainProcessTask::POWEROFF_DELAY_MS;
    QTest::newRow("screen not reached") << false << MainProcessTask::UNREACHED_POWEROFF_DELAY_MS;
}

void TestMonitorStats::powerLossEndsTheAccounting()
{
    QFETCH(bool, screenListens);
    QFETCH(int, poweroffDelayMs);
    kwqtest::StandInUi ui;
    QVERIFY(ui.listen());
    qputenv("KWQ_LOCAL_PORT", QByteArray::number(screenListens ? ui.port() : kwqtest::StandInUi::closedPort()));

    MainProcessTask task(true);
    MonitorInspector::setStartTimeStamp(task, kStart);
    QDateTime now = kStart.addSecs(30);
    // Captured by reference, unlike in accounting(): moving `now` moves the clock without
    // installing it again.
    setPlatformClock([&now] { return now; });
    task.onCheckPowerOnTime();
    QCOMPARE(readStat(timeStatFileName), QStringLiteral("30/0/30"));

    now = now.addSecs(5);
    // The loss adds the 5 s since the last accounting and not a whole period: 30 + 5 = 35.
    task.onPowerLossProcess();
    QCOMPARE(readStat(timeStatFileName), QStringLiteral("35/0/35"));
    QVERIFY(MonitorInspector::powerDown(task));
    QVERIFY(!MonitorInspector::accountingArmed(task));
    QVERIFY(MonitorInspector::shutdownArmed(task));
    QCOMPARE(MonitorInspector::shutdownDelayMs(task), poweroffDelayMs);

    // The bytes are kept to show that neither a late accounting call nor a second loss writes
    // anything new, although the clock has moved by another 30 s. The counter in memory must stay
    // at 35 too.
    const QByteArray after = kwqtest::readHostFile(timeStatFileName);
    now = now.addSecs(30);
    task.onCheckPowerOnTime();
    task.onPowerLossProcess();
    QCOMPARE(kwqtest::readHostFile(timeStatFileName), after);
    QVERIFY(!MonitorInspector::accountingArmed(task));
    QCOMPARE(MonitorInspector::current(task), qint64(35));
    if (screenListens) {
        QTRY_COMPARE(ui.frames().size(), 1);
        // The first frame may be there at once. The extra wait gives a wrongly repeated one time
        // to arrive before the count is checked.
        QTest::qWait(100);
    }
    QCOMPARE(ui.frames().size(), screenListens ? 1 : 0);
}

void TestMonitorStats::factoryModeFiles()
{
    isFactoryMode = true;
    // The names are not derived from the flag on each use, so they must be computed again after it
    // changes.
    setTimeStatFileNames();
    QCOMPARE(timeStatFileName, applicationPath + "/config/test-timestat.cfg");
    QCOMPARE(timeStatBackupFileName, applicationPath + "/config/test-timestat-backup.cfg");
    const QString normal = applicationPath + "/config/timestat.cfg";
    // The normal file gets a total that would be noticed: if factory mode read it, the total after
    // loading would be 900 and not 0.
    QVERIFY(kwqtest::writeHostFile(normal, statFile("900", "0", "0")));

    MainProcessTask task(false);
    task.loadPrinterStatCfg();
    QCOMPARE(MonitorInspector::total(task), qint64(0));
    MonitorInspector::setStartTimeStamp(task, kStart);
    setPlatformClock([] { return kStart.addSecs(30); });
    task.onCheckPowerOnTime();
    QCOMPARE(readStat(timeStatFileName), QStringLiteral("30/0/30"));
    QCOMPARE(readStat(normal), QStringLiteral("900/0/0"));
}

// The built monitor under faketime: its wall clock follows a time spec the
// test rewrites, its timers keep real time (the period shortened). An hour
// forward and a day back each add the period; a plain step adds the
// seconds that passed.
void TestMonitorStats::clockJumpsInTheProgram()
{
    if (!auxtest::faketimeAvailable())
        KWQ_SKIP_MISSING("faketime is not installed (scripts/setup.sh installs it)");
    const QString program = auxtest::installProgram("KWQMonitor");
    QVERIFY(!program.isEmpty());
    const QString spec = kwqtest::root() + "/faketime.spec";
    // The time spec must exist before the program starts. With the leading "@" the clock runs on
    // from the given time and does not stand still there.
    QVERIFY(kwqtest::writeHostFile(spec, "@2017-05-10 00:00:00\n"));
    const QString file = auxtest::applicationDir() + "/config/timestat.cfg";
    // A file left over from an earlier run could make current() positive before the program has
    // accounted for anything.
    QFile::remove(file);

    auxtest::Run monitor;
    QVERIFY(monitor.start(program, {"-disable"},
                          auxtest::scriptedClock(spec) << "KWQ_MONITOR_ACCOUNTING_MS=1500"));
    // Gives -1 while the file is missing or cannot be read as statistics, so the waiting loops
    // below simply try again.
    auto current = [&file] {
        const QStringList parts = readStat(file).split('/');
        return parts.size() == 3 ? parts.at(2).toLongLong() : -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(current() > 0, 10000);
    const qint64 first = current();
    // The shortened period is 1.5 s of real time, so one accounting adds 1 or 2 whole seconds. The
    // upper bound of 3 leaves room for a slow machine.
    QVERIFY2(first >= 1 && first <= 3, qPrintable(QString::number(first)));

    QVERIFY(kwqtest::writeHostFile(spec, "@2017-05-10 01:00:00\n"));
    QTRY_VERIFY_WITH_TIMEOUT(current() > first, 10000);
    const qint64 second = current();
    // The difference is far above 60 s, so the fixed 30 is added, although only about 1.5 s of
    // real time went by.
    QCOMPARE(second - first, qint64(30));

    QVERIFY(kwqtest::writeHostFile(spec, "@2017-05-09 01:00:00\n"));
    QTRY_VERIFY_WITH_TIMEOUT(current() > second, 10000);
    const qint64 third = current();
    QCOMPARE(third - second, qint64(30));

    // The spec is left alone this time, so the next accounting sees an ordinary step and adds the
    // seconds that really passed.
    QTRY_VERIFY_WITH_TIMEOUT(current() > third, 10000);
    const qint64 fourth = current();
    QVERIFY2(fourth - third >= 1 && fourth - third <= 3, qPrintable(QString::number(fourth - third)));
    // The run began without a file, so last stays 0 and total and current have grown together.
    QCOMPARE(readStat(file), QStringLiteral("%1/0/%1").arg(fourth));
    QVERIFY2(monitor.running(), monitor.output().constData());
}

KWQ_TEST_MAIN(TestMonitorStats)
#include "tst_monitorstats.moc"
