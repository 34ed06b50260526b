// The power-loss watcher with a stand-in battery script, and the battery
// reader with raw conversion values fed through the platform seam's SPI
// hooks.

#include "kwqplatform.h"
#include "taskrunner.h"
#include "tasks/batteryvoltask.h"
#include "tasks/powerlosstask.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QtTest>

#include <linux/spi/spidev.h>

namespace {

// The path as the task knows it; kwqtest::path turns it into the place under the test root.
const QString kScript = QString::fromLatin1(PowerLossTask::SCRIPT_PATH);

// The shell stand-in records its arguments and runs the stand-in script.
void installShell()
{
    const QByteArray args = kwqtest::path("/tmp/sh-args").toLocal8Bit();
    kwqtest::installScript(QString::fromLatin1(PowerLossTask::SHELL_PATH),
                           "printf '%s\\n' \"$@\" > '" + args + "'\nexec /bin/sh \"$1\"\n");
}

// SPI device as tests see it: set-up requests are recorded and conversions
// answered with the raw value set here.
struct FakeSpi {
    // The hooks run on the task's thread while a test changes the fields from its own, so both
    // sides take this lock.
    QMutex mutex;
    QList<unsigned long> requests;
    QByteArray lastTx;
    quint32 lastSpeed = 0;
    quint8 lastBits = 0;
    int raw = 0;
    uint8_t junkHighBits = 0;
    bool failTransfer = false;
    // The request code to refuse; 0 refuses none of the codes used here.
    unsigned long failRequest = 0;

    int request(unsigned long code)
    {
        QMutexLocker lock(&mutex);
        requests << code;
        // The code is recorded even when it is refused, and -1 signals failure as ioctl does.
        return code == failRequest ? -1 : 0;
    }
    bool transfer(const QByteArray &out, QByteArray *in, quint32 speedHz, quint8 bitsPerWord)
    {
        QMutexLocker lock(&mutex);
        // A failed transfer leaves the caller's buffer and the recorded values untouched.
        if (failTransfer)
            return false;
        lastTx = out;
        lastSpeed = speedHz;
        lastBits = bitsPerWord;
        // The ten result bits are the low two bits of the second byte and the whole third byte.
        // 600 is 0x258 and gives FF 02 58; with junk bits 0xFC it gives FF FE 58, and the reader
        // must still see 600. The first byte is filler that must not enter the result.
        const char rx[3] = {char(0xFF), char(junkHighBits | ((raw >> 8) & 0x03)), char(raw & 0xFF)};
        *in = QByteArray(rx, 3);
        return true;
    }
};

// The platform hooks reach the device through this pointer, so init sets it before it installs
// them.
FakeSpi *g_spi = nullptr;

// The GPIO files start with values other than those the reader writes, so that out and 1 found
// later prove the writes. The device can be an empty file because requests and transfers go to the
// hooks.
void installSpiDevice()
{
    kwqtest::writeFile(QString::fromLatin1(BatteryVolTask::GPIO_DIRECTION_FILE), "in");
    kwqtest::writeFile(QString::fromLatin1(BatteryVolTask::GPIO_VALUE_FILE), "0");
    kwqtest::writeFile(QString::fromLatin1(BatteryVolTask::SPI_DEVICE), QByteArray());
}

} // namespace

class TestPowerTasks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void watcherReportsBatteryLines_data();
    void watcherReportsBatteryLines();
    void watcherKillsTheScriptAndReportsOnce();
    void watcherTestSlotReportsOnce();
    void watcherCloseActsOnce();
    void watcherWithoutScriptReportsNothing();

    void batteryVoltageFromRawValue_data();
    void batteryVoltageFromRawValue();
    void batteryReadsEveryTwoSeconds();
    void batteryOpeningFailures_data();
    void batteryOpeningFailures();

private:
    FakeSpi spi;
};

void TestPowerTasks::init()
{
    // Done for each test, since watcherWithoutScriptReportsNothing removes the shell.
    installShell();
    // A record from an earlier test would otherwise pass for one of the present run.
    QFile::remove(kwqtest::path("/tmp/sh-args"));
    QFile::remove(kwqtest::path("/tmp/alive"));
    {
        QMutexLocker lock(&spi.mutex);
        spi.requests.clear();
        spi.lastTx.clear();
        spi.raw = 0;
        spi.junkHighBits = 0;
        spi.failTransfer = false;
        spi.failRequest = 0;
    }
    g_spi = &spi;
    setPlatformSpiRequest([](int, unsigned long request, void *) { return g_spi->request(request); });
    setPlatformSpiTransfer([](int, const QByteArray &out, QByteArray *in, quint32 speedHz, quint8 bitsPerWord) {
        return g_spi->transfer(out, in, speedHz, bitsPerWord);
    });
}

void TestPowerTasks::cleanup()
{
    // Takes the hooks out again, so that nothing reaches the test object's device between tests.
    setPlatformSpiRequest(nullptr);
    setPlatformSpiTransfer(nullptr);
}

void TestPowerTasks::watcherReportsBatteryLines_data()
{
    // The script column is the part that prints; the test adds a sleep after it. The second column
    // is the number of reports expected.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("reports");

    QTest::newRow("mains lines never trigger")
        << QByteArray("for i in 1 2 3 4 5; do printf 'power is DCDC +5V\\n'; done\n") << 0;
    QTest::newRow("error line does not trigger") << QByteArray("printf 'power is error\\n'\n") << 0;
    QTest::newRow("battery line triggers") << QByteArray("printf 'power is DCDC +5V\\npower is batty +5V\\n'\n")
                                           << 1;
    // The word has to be found after the start of the line; repeating it later in the same line
    // does not help.
    QTest::newRow("line beginning with the word does not trigger")
        << QByteArray("printf 'batty batty batty batty batty\\n'\n") << 0;
    // Three letters, a space, the five letters of the word and the line feed make 10 bytes, one
    // too few. The next row adds one letter and reaches 11.
    QTest::newRow("ten bytes with the line feed do not trigger") << QByteArray("printf 'abc batty\\n'\n") << 0;
    QTest::newRow("eleven bytes trigger") << QByteArray("printf 'abcd batty\\n'\n") << 1;
    QTest::newRow("line without its line feed waits for it")
        << QByteArray("printf 'power is batty +5V'\n") << 0;
    // The pause makes the two parts arrive separately. Neither part holds the whole word, so the
    // watcher must keep the unfinished line and join it with what follows.
    QTest::newRow("line split inside the word across two reads still triggers")
        << QByteArray("printf 'power is DCDC +5V\\npower is ba'; sleep 0.3; printf 'tty +5V\\n'\n") << 1;
}

void TestPowerTasks::watcherReportsBatteryLines()
{
    QFETCH(QByteArray, script);
    QFETCH(int, reports);
    // Keeps the script alive while the checks run, so the result does not depend on what the
    // watcher does when the script ends.
    kwqtest::installScript(kScript, script + "sleep 2\n");

    TaskRunner<PowerLossTask> run(new PowerLossTask);
    QSignalSpy loss(run.task.get(), &PowerLossTask::triggerPowerLoss);
    run.start();
    // A row that expects a report goes on as soon as it arrives; a row that expects none has to
    // give the watcher time to send a wrong one.
    if (reports)
        QVERIFY(loss.wait(3000));
    else
        QTest::qWait(700);
    // Leaves room for a second, unwanted report before the count is checked.
    QTest::qWait(100);
    QCOMPARE(loss.count(), reports);

    // The script ran through the shell stand-in with its device path.
    const QByteArray args = kwqtest::readFile("/tmp/sh-args");
    // Comparing the whole record also proves that the script's path was the only argument.
    QCOMPARE(args, kwqtest::path(kScript).toLocal8Bit() + "\n");

    QVERIFY(run.closeAndWait());
    QCOMPARE(run.finished.count(), 1);
}

void TestPowerTasks::watcherKillsTheScriptAndReportsOnce()
{
    const QByteArray alive = kwqtest::path("/tmp/alive").toLocal8Bit();
    // After the first battery line the script sleeps for a second, prints two more and leaves a
    // file behind. A watcher that stops the script at the first report prevents both.
    kwqtest::installScript(kScript, "printf 'power is batty +5V\\n'\nsleep 1\n"
                                    "printf 'power is batty +5V\\npower is batty +5V\\n'\n"
                                    "echo yes > '" + alive + "'\nsleep 2\n");
    TaskRunner<PowerLossTask> run(new PowerLossTask);
    QSignalSpy loss(run.task.get(), &PowerLossTask::triggerPowerLoss);
    run.start();
    QVERIFY(loss.wait(3000));
    // Longer than the script's one-second sleep, so a script left running would have written its
    // file by now.
    QTest::qWait(1500);
    QCOMPARE(loss.count(), 1);
    QVERIFY2(!QFile::exists(QString::fromLocal8Bit(alive)), "the script kept running");
    // The event loop keeps running until Close.
    QVERIFY(run.thread.isRunning());
    QVERIFY(run.closeAndWait());
    QCOMPARE(run.finished.count(), 1);
}

void TestPowerTasks::watcherTestSlotReportsOnce()
{
    kwqtest::installScript(kScript, "sleep 0.5\nprintf 'power is batty +5V\\n'\nsleep 2\n");
    TaskRunner<PowerLossTask> run(new PowerLossTask);
    QSignalSpy loss(run.task.get(), &PowerLossTask::triggerPowerLoss);
    run.start();
    // Queued, so the slot runs on the task's thread once its event loop handles events. It comes
    // well before the script's own line, which is half a second away.
    QMetaObject::invokeMethod(run.task.get(), "onTest", Qt::QueuedConnection);
    QVERIFY(loss.wait(2000));
    QTest::qWait(1000); // the battery line comes and is ignored
    QCOMPARE(loss.count(), 1);
    QVERIFY(run.closeAndWait());
}

void TestPowerTasks::watcherCloseActsOnce()
{
    kwqtest::installScript(kScript, "printf 'power is batty +5V\\n'\nsleep 2\n");
    TaskRunner<PowerLossTask> run(new PowerLossTask);
    QSignalSpy loss(run.task.get(), &PowerLossTask::triggerPowerLoss);
    run.start();
    QVERIFY(loss.wait(3000));
    // A power-loss report has set the stop flag: Close still ends the loop.
    run.task->Close();
    // The second call comes from the test's thread and may find the loop already ending; the
    // finish signal must still come only once.
    run.task->Close();
    QVERIFY(run.thread.wait(5000));
    QCOMPARE(run.finished.count(), 1);
}

void TestPowerTasks::watcherWithoutScriptReportsNothing()
{
    // The shell is removed rather than the script, so the process itself cannot start.
    QFile::remove(kwqtest::path(QString::fromLatin1(PowerLossTask::SHELL_PATH)));
    TaskRunner<PowerLossTask> run(new PowerLossTask);
    QSignalSpy loss(run.task.get(), &PowerLossTask::triggerPowerLoss);
    // Must be set before the start. It also makes the message compulsory: the test fails if it
    // does not appear.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("power process error:"));
    run.start();
    QTest::qWait(500);
    QCOMPARE(loss.count(), 0);
    QVERIFY(run.closeAndWait());
    QCOMPARE(run.finished.count(), 1);
}

void TestPowerTasks::batteryVoltageFromRawValue_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("junk");
    QTest::addColumn<float>("volts");

    // The voltage is raw * 2 * 3.15 / 1024. For 600 that is 3780 / 1024 = 3.69140625, and for 512,
    // half the range, exactly 3.15.
    QTest::newRow("600") << 600 << 0 << 3.69140625f;
    QTest::newRow("512") << 512 << 0 << 3.15f;
    QTest::newRow("1023") << 1023 << 0 << float(1023 * 2 * 3.15 / 1024);
    QTest::newRow("0") << 0 << 0 << 0.0f;
    QTest::newRow("bits above the ten result bits are ignored") << 600 << 0xFC << 3.69140625f;
}

void TestPowerTasks::batteryVoltageFromRawValue()
{
    QFETCH(int, raw);
    QFETCH(int, junk);
    QFETCH(float, volts);
    installSpiDevice();
    spi.raw = raw;
    spi.junkHighBits = uint8_t(junk);

    BatteryVolTask task;
    QSignalSpy values(&task, &BatteryVolTask::signalNewBatteryValue);
    // Called directly, with no thread or timer, so one call must give exactly one value.
    task.onFetchBatteryValue();
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toFloat(), volts);
    // Channel 6, single-ended, at the reader's clock and word size.
    QCOMPARE(spi.lastTx, QByteArray("\x01\xE0\x00", 3));
    QCOMPARE(spi.lastSpeed, 50000u);
    QCOMPARE(spi.lastBits, quint8(8));
    QCOMPARE(kwqtest::readFile(QString::fromLatin1(BatteryVolTask::GPIO_VALUE_FILE)), QByteArray("1"));
}

void TestPowerTasks::batteryReadsEveryTwoSeconds()
{
    installSpiDevice();
    spi.raw = 600;
    TaskRunner<BatteryVolTask> run(new BatteryVolTask);
    QSignalSpy values(run.task.get(), &BatteryVolTask::signalNewBatteryValue);
    // When each value is sent, taken on the task's thread: the test's own
    // thread may hear of it late on a loaded machine.
    QElapsedTimer clock;
    QMutex sentMutex;
    QList<qint64> sentAt;
    // The direct connection makes the lambda run on the emitting thread, which is why the list
    // needs its own lock.
    QObject::connect(
        run.task.get(), &BatteryVolTask::signalNewBatteryValue, run.task.get(),
        [&](float) {
            QMutexLocker lock(&sentMutex);
            sentAt << clock.elapsed();
        },
        Qt::DirectConnection);
    auto sent = [&](int i) {
        QMutexLocker lock(&sentMutex);
        // A value not recorded yet gives -1, which fails the interval checks instead of reading
        // past the end.
        return sentAt.value(i, -1);
    };
    // Started before the thread, so the first interval includes the start-up and cannot come out
    // too short because of it.
    clock.start();
    run.start();

    QVERIFY(values.wait(3500));
    // The first value comes after a full interval, not at the start. The 100 ms below two seconds
    // allow for a timer that fires early.
    QVERIFY2(sent(0) >= 1900, qPrintable(QString::number(sent(0))));
    QCOMPARE(values.last().at(0).toFloat(), 3.69140625f);
    QCOMPARE(kwqtest::readFile(QString::fromLatin1(BatteryVolTask::GPIO_DIRECTION_FILE)), QByteArray("out"));
    {
        QMutexLocker lock(&spi.mutex);
        // Mode, word size and clock set and read back before any transfer.
        QCOMPARE(spi.requests.mid(0, 6),
                 (QList<unsigned long>{SPI_IOC_WR_MODE, SPI_IOC_RD_MODE, SPI_IOC_WR_BITS_PER_WORD,
                                       SPI_IOC_RD_BITS_PER_WORD, SPI_IOC_WR_MAX_SPEED_HZ,
                                       SPI_IOC_RD_MAX_SPEED_HZ}));
        // Set just after the first value, with nearly two seconds left before the next conversion,
        // so it is the second one that fails.
        spi.failTransfer = true;
    }

    // A failed conversion reports 0 V, and reading goes on.
    QVERIFY(values.wait(3500));
    QVERIFY2(sent(1) - sent(0) >= 1900, qPrintable(QString::number(sent(1) - sent(0))));
    QCOMPARE(values.last().at(0).toFloat(), 0.0f);
    {
        QMutexLocker lock(&spi.mutex);
        spi.failTransfer = false;
        spi.raw = 512;
    }
    QVERIFY(values.wait(3500));
    QCOMPARE(values.last().at(0).toFloat(), 3.15f);

    QVERIFY(run.closeAndWait());
    QCOMPARE(run.finished.count(), 1);
    // Closing right after the third value leaves no time for a fourth.
    QCOMPARE(values.count(), 3);
}

void TestPowerTasks::batteryOpeningFailures_data()
{
    QTest::addColumn<QString>("missing");
    // Data columns are checked for their exact type, hence 0ul and the casts in the rows. An empty
    // file name or a zero code means that this kind of failure is not used.
    QTest::addColumn<unsigned long>("failRequest");
    QTest::addColumn<QString>("message");

    QTest::newRow("no GPIO") << QString::fromLatin1(BatteryVolTask::GPIO_DIRECTION_FILE) << 0ul
                             << "[BatteryTask] can't find device";
    QTest::newRow("no SPI device") << QString::fromLatin1(BatteryVolTask::SPI_DEVICE) << 0ul
                                   << "[BatteryTask] can't open device";
    QTest::newRow("mode refused") << QString() << (unsigned long)SPI_IOC_WR_MODE
                                  << "[BatteryTask] can't set spi mode";
    QTest::newRow("clock not read back") << QString() << (unsigned long)SPI_IOC_RD_MAX_SPEED_HZ
                                         << "[BatteryTask] can't get max speed hz";
}

void TestPowerTasks::batteryOpeningFailures()
{
    QFETCH(QString, missing);
    QFETCH(unsigned long, failRequest);
    QFETCH(QString, message);
    // Everything is put in place first and then one thing is broken, so the message can come only
    // from that step.
    installSpiDevice();
    if (!missing.isEmpty())
        QFile::remove(kwqtest::path(missing));
    spi.failRequest = failRequest;

    TaskRunner<BatteryVolTask> run(new BatteryVolTask);
    QSignalSpy values(run.task.get(), &BatteryVolTask::signalNewBatteryValue);
    // Both messages are required: the one naming the failed step, then the general one that the
    // set-up failed.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    QTest::ignoreMessage(QtDebugMsg, "[BatteryTask] can not initialize mcp300x spi");
    run.start();
    // The task ends by itself, without an event loop and without a value.
    QVERIFY(run.thread.wait(3000));
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(values.count(), 0);
}

KWQ_TEST_MAIN(TestPowerTasks)
#include "tst_powertasks.moc"
