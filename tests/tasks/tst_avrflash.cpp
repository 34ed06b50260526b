// The flasher against the real STK500v2 boot loader of the ATmega2560,
// running on simavr (tools/avrsim) with its serial port on a pty.

#include "hexwriter.h"
#include "taskrunner.h"
#include "tasks/firmwareupdatetask.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {

class LinkStandIn : public QObject
{
    Q_OBJECT
signals:
    void serialClosed();
    void serialConnected();
public slots:
    void onSerialClose() { emit serialClosed(); }
    void onReConnectSerialPort(bool) { emit serialConnected(); }
};

// Flash size of the ATmega2560 and the start of its boot loader section.
constexpr int FLASH_BYTES = 256 * 1024;
constexpr int BOOT_SECTION = 0x3E000;

} // namespace

class TestAvrFlash : public QObject
{
    Q_OBJECT

private slots:
    void flashesALargeImageThroughTheRealBootLoader();
};

void TestAvrFlash::flashesALargeImageThroughTheRealBootLoader()
{
    const QString harness = kwqtest::builtProgram(QStringLiteral("avrsim"));
    if (harness.isEmpty())
        KWQ_SKIP_MISSING("tools/avrsim was not built: libsimavr is missing (install simavr and libsimavr-dev, "
              "see scripts/setup.sh)");

    const QString port = QStringLiteral("ttyACM7");
    const QString dump = kwqtest::path(QStringLiteral("/tmp/avr-flash.bin"));
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(harness, {QStringLiteral("--link"), kwqtest::path(QStringLiteral("/dev/") + port),
                        QStringLiteral("--dump"), dump, QStringLiteral("--exit-on-close"),
                        QStringLiteral("--max-seconds"), QStringLiteral("150")});
    QVERIFY(sim.waitForStarted(5000));
    if (!sim.waitForReadyRead(5000)) {
        sim.waitForFinished(2000);
        if (sim.exitCode() == 3)
            KWQ_SKIP_MISSING("the ATmega2560 STK500v2 boot loader is missing (install arduino-core-avr)");
        QFAIL("avrsim did not start");
    }
    QVERIFY(sim.readLine().startsWith("pty "));

    // More than 64 KiB, and not a whole number of pages.
    const int size = 70 * 1024 + 77;
    const QByteArray image = hextest::randomImage(size, 2560);
    const QString hexPath = QStringLiteral("/media/sda1/marlin.hex");
    QVERIFY(kwqtest::writeFile(hexPath, hextest::hexOf(image, "\r\n")));

    LinkStandIn link;
    TaskRunner<FirmwareUpdateTask> run(new FirmwareUpdateTask(hexPath, port));
    FirmwareUpdateTask *task = run.task.get();
    connect(task, &FirmwareUpdateTask::triggerSerialClose, &link, &LinkStandIn::onSerialClose);
    connect(task, &FirmwareUpdateTask::triggerSerialReconnect, &link, &LinkStandIn::onReConnectSerialPort);
    connect(&link, &LinkStandIn::serialClosed, task, &FirmwareUpdateTask::onSerialClosed);
    connect(&link, &LinkStandIn::serialConnected, task, &FirmwareUpdateTask::onSerialConnected);
    QSignalSpy progress(task, &FirmwareUpdateTask::progressUpdated);
    QSignalSpy result(task, &FirmwareUpdateTask::updateResult);

    QElapsedTimer clock;
    clock.start();
    run.start();
    QVERIFY(result.wait(120000));
    qInfo("flashed and verified %d bytes in %lld ms", size, clock.elapsed());
    QCOMPARE(result.at(0).at(0).toBool(), true);
    QCOMPARE(progress.last().at(0).toInt(), 100);
    QVERIFY(run.closeAndWait());

    // The harness exits when the flasher has closed the port, dumping flash.
    // (It may have ended already while the test waited for the result.)
    if (sim.state() != QProcess::NotRunning)
        QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    QFile file(dump);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray flash = file.readAll();
    QCOMPARE(flash.size(), FLASH_BYTES);
    QVERIFY2(flash.left(size) == image, "flash differs from the image");
    // The last page was padded: nothing but erased bytes after the image.
    const int pageEnd = (size + 255) / 256 * 256;
    QCOMPARE(flash.mid(size, pageEnd - size), QByteArray(pageEnd - size, char(0xFF)));
    QCOMPARE(flash.mid(pageEnd, BOOT_SECTION - pageEnd), QByteArray(BOOT_SECTION - pageEnd, char(0xFF)));
    // The boot loader itself is untouched.
    QVERIFY(flash.mid(BOOT_SECTION, 16) != QByteArray(16, char(0xFF)));
}

KWQ_TEST_MAIN(TestAvrFlash)
#include "tst_avrflash.moc"
