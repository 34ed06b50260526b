// The storage measurement over stand-in disk-usage tools: which lines count,
// what a line's columns give, and a close while the tool still runs.

#include "kwqplatform.h"
#include "taskrunner.h"
#include "tasks/systemcommandtask.h"
#include "testroot.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <signal.h>

using Measurements = QList<QPair<qint64, qint64>>;
// The macro takes a single name, and the comma in the pair type would split its argument, hence
// the alias. It must stand outside any namespace, and the data columns need it to hold this type.
Q_DECLARE_METATYPE(Measurements)

namespace {

const QString kDf = QString::fromLatin1(SystemCommandTask::DF_TOOL);

// Turns each recorded signal into a pair of used and available space, in the order of emission.
// The spy keeps its records.
Measurements takeMeasurements(QSignalSpy &spy)
{
    Measurements values;
    for (const QList<QVariant> &args : spy)
        values << qMakePair(args.at(0).toLongLong(), args.at(1).toLongLong());
    return values;
}

} // namespace

// There is no common set-up: each test installs its own tool before it starts the task.
class TestSystemCommandTask : public QObject
{
    Q_OBJECT

private slots:
    void measurement_data();
    void measurement();
    void requestsInTurn();
    void closeKillsRunningTool();
};

void TestSystemCommandTask::measurement_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<Measurements>("expected");

    const QByteArray header = "Filesystem     1K-blocks    Used Available Use% Mounted on\n";
    // A run of spaces separates fields once, so used and available are the third and fourth
    // fields. The tmpfs line yields nothing.
    QTest::newRow("runs of spaces")
        << header + "/dev/root        7458672  2945316   4112452  42% /\n"
                    "tmpfs             255444      108    255336   1% /run\n"
        << 0 << Measurements{{2945316, 4112452}};
    // The device name must open the line; even a single leading space rules it out.
    QTest::newRow("root device further along the line is not taken")
        << header + "overlay/dev/root 100 20 80 20% /mnt\n"
                    " /dev/root 100 30 70 30% /\n"
        << 0 << Measurements{};
    QTest::newRow("two root lines, in output order")
        << header + "/dev/root 100 10 90 10% /\n/dev/root 200 20 180 10% /boot\n"
        << 0 << Measurements{{10, 90}, {20, 180}};
    QTest::newRow("three fields are too few") << header + "/dev/root 100 10\n" << 0 << Measurements{};
    // Neither a header nor a closing line break is needed.
    QTest::newRow("exactly four fields") << QByteArray("/dev/root 100 10 90") << 0 << Measurements{{10, 90}};
    // Text that is not wholly a number becomes 0, and the line is still reported instead of
    // dropped.
    QTest::newRow("not numbers read as 0")
        << header + "/dev/root 100 12k 9x9 1% /\n" << 0 << Measurements{{0, 0}};
    QTest::newRow("a failing tool's output still counts")
        << QByteArray("/dev/root 100 10 90 10% /\n") << 1 << Measurements{{10, 90}};
    QTest::newRow("no output") << QByteArray() << 0 << Measurements{};
}

void TestSystemCommandTask::measurement()
{
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(Measurements, expected);

    kwqtest::installFakeTool(kDf, exitCode, output);
    // Drops the calls of earlier rows, so the count of 1 below belongs to this row alone.
    kwqtest::clearToolCalls(kDf);
    TaskRunner<SystemCommandTask> runner(new SystemCommandTask);
    QSignalSpy results(runner.task.get(), &SystemCommandTask::calcStorageTask);
    runner.start();
    // The blocking call returns after the slot has finished, so the close that follows cannot cut
    // the measurement short.
    QMetaObject::invokeMethod(runner.task.get(), "onNewCalcStorageTask", Qt::BlockingQueuedConnection);
    QVERIFY(runner.closeAndWait());
    QCOMPARE(kwqtest::toolCalls(kDf).size(), 1);
    QCOMPARE(kwqtest::toolCalls(kDf).first(), QStringList{"-k"});
    QCOMPARE(takeMeasurements(results), expected);
    QCOMPARE(runner.finished.count(), 1);
}

void TestSystemCommandTask::requestsInTurn()
{
    // The tool answers with a count of its runs, so the order shows.
    const QByteArray counter = kwqtest::path("/tmp/df-runs").toLocal8Bit();
    // A count left from an earlier run would make the first answer differ from 1.
    QFile::remove(QString::fromLocal8Bit(counter));
    kwqtest::installScript(kDf, "n=$(cat '" + counter + "' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '"
                                    + counter + "'\necho \"/dev/root 100 $n 9 9% /\"\n");
    TaskRunner<SystemCommandTask> runner(new SystemCommandTask);
    QSignalSpy results(runner.task.get(), &SystemCommandTask::calcStorageTask);
    runner.start();
    // Both requests are queued without waiting. The second run must begin after the first has
    // ended: overlapping runs could read the same count and answer 1 twice.
    QMetaObject::invokeMethod(runner.task.get(), "onNewCalcStorageTask", Qt::QueuedConnection);
    QMetaObject::invokeMethod(runner.task.get(), "onNewCalcStorageTask", Qt::QueuedConnection);
    QTRY_COMPARE(results.count(), 2);
    QCOMPARE(takeMeasurements(results), (Measurements{{1, 9}, {2, 9}}));
}

void TestSystemCommandTask::closeKillsRunningTool()
{
    const QByteArray pidFile = kwqtest::path("/tmp/df-pid").toLocal8Bit();
    QFile::remove(QString::fromLocal8Bit(pidFile));
    // The tool prints a root line and then sleeps in its own process.
    kwqtest::installScript(kDf, "echo $$ > '" + pidFile + "'\necho '/dev/root 100 10 90 10% /'\nexec sleep 30\n");
    TaskRunner<SystemCommandTask> runner(new SystemCommandTask);
    QSignalSpy results(runner.task.get(), &SystemCommandTask::calcStorageTask);
    runner.start();
    // Queued, because a blocking call would hold the test until the tool ends.
    QMetaObject::invokeMethod(runner.task.get(), "onNewCalcStorageTask", Qt::QueuedConnection);
    QTRY_VERIFY(!kwqtest::readHostFile(QString::fromLocal8Bit(pidFile)).trimmed().isEmpty());
    const pid_t pid = pid_t(kwqtest::readHostFile(QString::fromLocal8Bit(pidFile)).trimmed().toInt());
    // Gives the tool time to print its root line and the task time to be waiting on it.
    QTest::qWait(150);

    QElapsedTimer clock;
    clock.start();
    // Called directly from the test's thread: the task's own thread is busy with the tool and
    // could not take a queued call.
    runner.task->Close();
    QVERIFY(runner.thread.wait(5000));
    // Polled every 100 ms: the close ends the run long before the tool's 30 s.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    // The root line was already printed, yet a run ended by the close reports no measurement.
    QCOMPARE(results.count(), 0);
    QCOMPARE(runner.finished.count(), 1);
    // Signal 0 delivers nothing and only asks whether the process exists. The check is repeated
    // because its end may take a moment to show.
    QTRY_VERIFY(::kill(pid, 0) != 0);
}

KWQ_TEST_MAIN(TestSystemCommandTask)
#include "tst_systemcommandtask.moc"
