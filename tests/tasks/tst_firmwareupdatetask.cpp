// The firmware flasher: its Intel HEX reader, and the STK500v2 exchange
// against a scripted boot loader on a pseudo-terminal.

#include "fakebootloader.h"
#include "hexwriter.h"
#include "taskrunner.h"
#include "tasks/firmwareupdatetask.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

using hextest::record;
using hextest::hexOf;
using hextest::randomImage;


// The serial link as the flasher sees it: closes on request, and reports
// a connection when asked to reconnect.
class FakeLink : public QObject
{
    Q_OBJECT
public:
    // Counts the requests to reconnect; one flashing must make exactly one.
    int reconnects = 0;
    // Starts as false, so a later true can only come from the signal's argument.
    bool lastClean = false;
signals:
    void serialClosed();
    void serialConnected();
public slots:
    // Answers at once, which closes the circle: the task asks for the port, and serialClosed lets
    // it begin flashing.
    void onSerialClose() { emit serialClosed(); }
    void onReConnectSerialPort(bool cleanStopCommand)
    {
        ++reconnects;
        lastClean = cleanStopCommand;
        emit serialConnected();
    }
};

// A bare device name without a folder; the flasher looks for it under /dev.
const QString kPort = QStringLiteral("ttyFLASH0");
const QString kHexPath = QStringLiteral("/media/sda1/firmware.hex");

// Messages of a whole flashing with n pages, in order.
QList<uint8_t> commandsOf(const QList<QByteArray> &bodies)
{
    // The first byte of an STK500v2 message body is its command, so this reduces the traffic to
    // the order of commands. at(0) needs a body that is not empty.
    QList<uint8_t> out;
    for (const QByteArray &b : bodies)
        out << uint8_t(b.at(0));
    return out;
}

bool sentErase(const QList<QByteArray> &bodies)
{
    // The length is given because the message holds zero bytes, at which a plain string
    // constructor would stop. 0x1D passes a raw SPI instruction to the chip, and AC 80 is the AVR
    // chip erase.
    return bodies.contains(QByteArray("\x1D\x04\x04\x00\xAC\x80\x00\x00", 8));
}

} // namespace

// The reader tests call parseHexFile() directly. The flashing tests write kHexPath, link a
// FakeBootLoader to kPort and let the task talk to it. One test wires the task to a FakeLink and
// runs it through TaskRunner; the others call onSerialClosed() themselves, which returns when the
// flashing is over. The outcome is held back until the link reports through onSerialConnected() or
// onSerialError(), or until the reconnect time-out, so the order is close, flash, link report,
// result.
class TestFirmwareUpdateTask : public QObject
{
    Q_OBJECT

private slots:
    void hexReader_data();
    void hexReader();
    void hexFileErrorsLeaveNoImage();

    void flashesThroughTheTaskThread();
    void failures_data();
    void failures();
    void answersAreMatchedToTheirMessage_data();
    void answersAreMatchedToTheirMessage();
    void portThatCannotBeOpened();
    void silentBootLoaderFailsWithinTheTimeout();
    void resultWaitsForTheLink();
    void resultWhenTheLinkNeverReconnects();
};

// size is the length of the whole image, and bytes is compared from offset at. Rows that must fail
// expect size 0 and no bytes.
void TestFirmwareUpdateTask::hexReader_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray end = record(1, 0, {});
    // The bytes of a record, checksum included, must add up to 0 in the low byte: 01 + 00 + 00 +
    // 00 + AB = AC, and AC + 54 = 100.
    QTest::newRow("upper-case record") << QByteArray(":01000000AB54\n") + end << true << 1 << 0 << QByteArray("\xAB");
    // With "ab" read as 0 the sum is 01 + 54 = 55, not 0, so the record is refused instead of
    // storing a wrong byte.
    QTest::newRow("lower-case digits read as 0 and fail the checksum")
        << QByteArray(":01000000ab54\n") + end << false << 0 << 0 << QByteArray();
    QTest::newRow("bad checksum") << QByteArray(":01000000AB55\n") + end << false << 0 << 0 << QByteArray();
    // The count says two data bytes and the line carries one.
    QTest::newRow("length does not match the count")
        << QByteArray(":02000000AB54\n") + end << false << 0 << 0 << QByteArray();
    QTest::newRow("bad record anywhere rejects the whole file")
        << (record(0, 0, "\x01\x02") + "x\n" + record(1, 0, {})) << false << 0 << 0 << QByteArray();
    QTest::newRow("carriage returns accepted")
        << QByteArray(":01000000AB54\r\n:00000001FF\r\n") << true << 1 << 0 << QByteArray("\xAB");
    // The two bytes at 0x100 make the image 0x102 long. Comparing from 0xFE covers the last two
    // filler bytes and both data bytes.
    QTest::newRow("gap before the first record is 0x00")
        << record(0, 0x100, "\x11\x22") + end << true << 0x102 << 0xFE << QByteArray("\x00\x00\x11\x22", 4);
    // A segment counts in units of 16 bytes: 0x1000 * 16 = 0x10000. The byte at 0x20 lands at
    // 0x10020, and the image ends one after it.
    QTest::newRow("segment record 0x1000 moves to 0x10000")
        << (record(0, 0, "\x01") + record(2, 0, QByteArray("\x10\x00", 2)) + record(0, 0x20, "\x5A") + end) << true << 0x10021
        << 0x10020 << QByteArray("\x5A");
    // A linear address record gives the upper 16 bits, so 0x0001 means 0x10000. The result equals
    // the segment row although the stored value differs.
    QTest::newRow("linear address record 0x0001 moves to 0x10000")
        << (record(0, 0, "\x01") + record(4, 0, QByteArray("\x00\x01", 2)) + record(0, 0x20, "\x5A") + end) << true
        << 0x10021 << 0x10020 << QByteArray("\x5A");
    // The byte at 0x10 would make the image 17 long, and the garbage line would reject the file.
    // Size 1 shows that neither was read.
    QTest::newRow("reading stops at the end record")
        << (record(0, 0, "\x01") + record(1, 0, {}) + record(0, 0x10, "\x02") + "garbage\n") << true << 1 << 0
        << QByteArray("\x01");
    // Types 3 and 5 carry a start address for the program. They must neither add bytes nor move
    // the address of the data that follows.
    QTest::newRow("start address records are skipped")
        << (record(3, 0, QByteArray("\x00\x00\x12\x34", 4)) + record(0, 0, "\x01")
            + record(5, 0, QByteArray("\x00\x00\x12\x34", 4)) + record(0, 1, "\x02") + end)
        << true << 2 << 0 << QByteArray("\x01\x02");
    // An image is complete only with its end-of-file record; its own line
    // end may be missing.
    QTest::newRow("end record without final line feed")
        << (record(0, 0, "\x01") + end.chopped(1)) << true << 1 << 0 << QByteArray("\x01");
    QTest::newRow("no end record") << (record(0, 0, "\x01") + record(0, 1, "\x02")) << false << 0 << 0
                                   << QByteArray();
    // Six characters leave ":00000", which has neither a record type nor a checksum.
    QTest::newRow("last line cut inside the end record")
        << (record(0, 0, "\x01") + end.left(6)) << false << 0 << 0 << QByteArray();
    // Only the line feed is taken off the data line, but no end record follows it, so the image is
    // not complete.
    QTest::newRow("last data line cut")
        << (record(0, 0, "\x01") + record(0, 1, "\x02").chopped(1)) << false << 0 << 0 << QByteArray();
    QTest::newRow("address record without two data bytes")
        << (record(2, 0, QByteArray()) + record(0, 0, "\x01") + end) << false << 0 << 0 << QByteArray();
    // 0x0004 in the upper half is address 0x40000, the first byte after the 256 KiB of an
    // ATmega2560.
    QTest::newRow("data beyond the largest chip's flash")
        << (record(4, 0, QByteArray("\x00\x04", 2)) + record(0, 0, "\x01") + end) << false << 0 << 0
        << QByteArray();
    QTest::newRow("empty text") << QByteArray() << false << 0 << 0 << QByteArray();
}

void TestFirmwareUpdateTask::hexReader()
{
    QFETCH(QByteArray, hex);
    QFETCH(bool, ok);
    QFETCH(int, size);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);

    FirmwareUpdateTask task(QString(), kPort);
    // A previous image never survives a parse.
    const QByteArray previous = ":01000000AB54\n" + record(1, 0, {});
    // This leaves a one-byte image in the task, so size 0 in a failing row proves that it was
    // cleared and not merely never filled.
    QVERIFY(task.parseHexFile(previous.constData(), previous.size()));
    QCOMPARE(task.parseHexFile(hex.constData(), hex.size()), ok);
    // The size is checked before the loop, which then indexes the image without a bounds check of
    // its own.
    QCOMPARE(int(task.image().size()), size);
    for (int i = 0; i < bytes.size(); ++i)
        QCOMPARE(task.image()[size_t(at + i)], uint8_t(bytes[i]));
}

void TestFirmwareUpdateTask::hexFileErrorsLeaveNoImage()
{
    FirmwareUpdateTask task(QString(), kPort);
    kwqtest::writeFile(kHexPath, ":01000000AB54\n:00000001FF\n");
    QVERIFY(task.parseHexFile(kHexPath));
    QCOMPARE(int(task.image().size()), 1);

    // The image still holds one byte from the good file, so a file that cannot be read must clear
    // it as well.
    QVERIFY(!task.parseHexFile(QStringLiteral("/media/sda1/none.hex")));
    QVERIFY(task.image().empty());
    kwqtest::writeFile("/media/sda1/empty.hex", QByteArray());
    QVERIFY(!task.parseHexFile(QStringLiteral("/media/sda1/empty.hex")));
    // The first record is good and the second is not; the byte already read must not remain as a
    // partial image.
    kwqtest::writeFile("/media/sda1/bad.hex", ":01000000AB54\n:01000000AB55\n");
    QVERIFY(!task.parseHexFile(QStringLiteral("/media/sda1/bad.hex")));
    QVERIFY(task.image().empty());
}

void TestFirmwareUpdateTask::flashesThroughTheTaskThread()
{
    // 1000 bytes make four pages of 256, the last with 232 bytes. The counts and offsets below
    // follow from this.
    const QByteArray image = randomImage(1000, 7);
    kwqtest::writeFile(kHexPath, hexOf(image));
    FakeBootLoader board;
    QVERIFY(board.linkAs(kPort));
    board.start();

    // Wired as the main window wires the flasher to the serial link.
    FakeLink link;
    TaskRunner<FirmwareUpdateTask> run(new FirmwareUpdateTask(kHexPath, kPort));
    FirmwareUpdateTask *task = run.task.get();
    // All connections are made before run.start(), so no signal of the task can be missed.
    connect(task, &FirmwareUpdateTask::triggerSerialClose, &link, &FakeLink::onSerialClose);
    connect(task, &FirmwareUpdateTask::triggerSerialReconnect, &link, &FakeLink::onReConnectSerialPort);
    connect(&link, &FakeLink::serialClosed, task, &FirmwareUpdateTask::onSerialClosed);
    connect(&link, &FakeLink::serialConnected, task, &FirmwareUpdateTask::onSerialConnected);
    QSignalSpy progress(task, &FirmwareUpdateTask::progressUpdated);
    QSignalSpy result(task, &FirmwareUpdateTask::updateResult);
    run.start();

    // wait() runs this thread's event loop, which the slots of the link object need while the task
    // works.
    QVERIFY(result.wait(15000));
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    // The flag alone tells success from failure here: the text reads the same as for a failed
    // update.
    QCOMPARE(result.at(0).at(1).toString(), QStringLiteral("Update Failed."));
    QCOMPARE(link.reconnects, 1);
    QVERIFY(link.lastClean);

    QList<int> steps;
    for (const QList<QVariant> &p : qAsConst(progress))
        steps << p.at(0).toInt();
    // 0 and 3 come before anything is sent. From 10 on, four page writes and four page reads share
    // the remaining 90, rounded down: 10 + 90 * 1 / 8 = 21, 10 + 90 * 4 / 8 = 55, 10 + 90 * 8 / 8
    // = 100.
    QCOMPARE(steps, (QList<int>{0, 3, 6, 8, 10, 21, 32, 43, 55, 66, 77, 88, 100}));

    const QList<QByteArray> bodies = board.bodies();
    // Sign-on, programming mode, three signature reads and the erase, then an address load before
    // four page writes. A second address load goes back to the start for the four reads. The
    // indexes below count in this list: writes are 7 to 10, the first read is 12.
    QCOMPARE(commandsOf(bodies), (QList<uint8_t>{0x01, 0x10, 0x1D, 0x1D, 0x1D, 0x1D, 0x06, 0x13, 0x13, 0x13, 0x13,
                                                 0x06, 0x14, 0x14, 0x14, 0x14}));
    QCOMPARE(bodies[1], QByteArray("\x10\xC8\x64\x19\x20\x00\x53\x03\xAC\x53\x00\x00", 12));
    // The signature is read one byte at a time, and the next to last byte selects which one: 0
    // here and 2 in bodies[4].
    QCOMPARE(bodies[2], QByteArray("\x1D\x04\x04\x00\x30\x00\x00\x00", 8));
    QCOMPARE(bodies[4], QByteArray("\x1D\x04\x04\x00\x30\x00\x02\x00", 8));
    QVERIFY(sentErase(bodies));
    // ATmega2560: flash beyond 64 KiB, so the address load sets bit 31.
    QCOMPARE(bodies[6], QByteArray("\x06\x80\x00\x00\x00", 5));
    // The two bytes after the command are the length, high byte first: 01 00 is 256. The page data
    // starts after this ten-byte head.
    QCOMPARE(bodies[7].left(10), QByteArray("\x13\x01\x00\xC1\x0A\x40\x4C\x20\x00\x00", 10));
    QCOMPARE(bodies[7].mid(10), image.left(256));
    // The last page carries the 232 image bytes left, padded to the page.
    QCOMPARE(bodies[10].size(), 10 + 256);
    QCOMPARE(bodies[10].mid(10, 232), image.mid(768));
    QCOMPARE(bodies[10].mid(10 + 232), QByteArray(24, char(0xFF)));
    // A read asks for the full page of 256 bytes too, so the padding of the last page is read back
    // as well.
    QCOMPARE(bodies[12], QByteArray("\x14\x01\x00\x20", 4));

    // Sequence numbers count from 1 without a gap.
    QList<int> expectedSeqs;
    for (int i = 1; i <= bodies.size(); ++i)
        expectedSeqs << i;
    QCOMPARE(board.sequenceNumbers(), expectedSeqs);

    // The board's flash holds the image and erased bytes after it.
    const QByteArray flash = board.flash();
    QCOMPARE(flash.left(1000), image);
    QCOMPARE(flash.mid(1000, 24), QByteArray(24, char(0xFF)));

    QVERIFY(run.closeAndWait());
    QCOMPARE(run.finished.count(), 1);
}

void TestFirmwareUpdateTask::failures_data()
{
    // tweak names the one change made to the boot loader, and empty means none. portUsed and
    // erased tell how far the task may get before it gives up.
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QString>("tweak");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("portUsed");
    QTest::addColumn<bool>("erased");

    // 600 bytes fill two pages and part of a third, so a failure can happen after the first page.
    const QByteArray good = hexOf(randomImage(600, 3));
    const QString invalid = QStringLiteral("Invalid firmware, please select again.");
    QTest::newRow("lower-case HEX") << QByteArray(":01000000ab54\n:00000001FF\n") << "" << invalid << false
                                    << false;
    QTest::newRow("bad HEX checksum") << QByteArray(":01000000AB55\n:00000001FF\n") << "" << invalid << false
                                      << false;
    QTest::newRow("HEX without a single data byte") << QByteArray(":00000001FF\n") << "" << invalid << false
                                                    << false;
    // Cut short: never flashed in part, refused before the port is touched.
    const int half = good.indexOf('\n', good.size() / 2) + 1;
    // The cut falls just after a line feed, so the remaining lines are whole. Only the missing end
    // record tells that the image is incomplete.
    QTest::newRow("first half of an image") << good.left(half) << "" << invalid << false << false;
    QTest::newRow("last line cut") << good.chopped(5) << "" << invalid << false << false;
    QTest::newRow("programming mode refused")
        << good << "progmode" << QStringLiteral("Cannot update firmware, please exit and re-select.") << true
        << false;
    // The message is the same as for a bad file, but here the port was used, since the signature
    // comes from the chip.
    QTest::newRow("unknown signature") << good << "signature" << invalid << true << false;
    // One byte past the ATmega1280's 128 KiB.
    QTest::newRow("image larger than the chip")
        << (record(4, 0, QByteArray("\x00\x02", 2)) + record(0, 0, "\x01") + record(1, 0, {})) << "atmega1280"
        << invalid << true << false;
    // The erase comes before the first page write, so a failure from here on leaves the chip
    // without its old firmware.
    QTest::newRow("page write refused") << good << "pagewrite" << QStringLiteral("Firmware write error.") << true
                                        << true;
    QTest::newRow("read-back differs") << good << "readback"
                                       << QStringLiteral("Firmware checksum error, please select another file.")
                                       << true << true;
}

void TestFirmwareUpdateTask::failures()
{
    QFETCH(QByteArray, hex);
    QFETCH(QString, tweak);
    QFETCH(QString, message);
    QFETCH(bool, portUsed);
    QFETCH(bool, erased);

    kwqtest::writeFile(kHexPath, hex);
    FakeBootLoader board;
    // An answer repeats the command and adds a status. 0xC0 is the STK500v2 code for a failed
    // command, used for the page write below as well.
    if (tweak == "progmode")
        board.progModeAnswer = QByteArray("\x10\xC0", 2);
    if (tweak == "signature")
        board.signature = QByteArray("\x1E\x95\x0F", 3);
    // This is the signature of the ATmega1280, a known chip with half the flash of the ATmega2560,
    // so it is the size check that must refuse the image.
    if (tweak == "atmega1280")
        board.signature = QByteArray("\x1E\x97\x03", 3);
    if (tweak == "pagewrite")
        board.pageWriteStatus = 0xC0;
    // 300 is past the first 256-byte page and inside the 600-byte image, so checking only the
    // first page would miss it.
    if (tweak == "readback")
        board.corruptReadAt = 300;
    QVERIFY(board.linkAs(kPort));
    board.start();

    FirmwareUpdateTask task(kHexPath, kPort);
    QSignalSpy reconnect(&task, &FirmwareUpdateTask::triggerSerialReconnect);
    QSignalSpy result(&task, &FirmwareUpdateTask::updateResult);
    // Called directly, this runs the whole flashing before it returns. The board therefore has to
    // be started first and can be stopped right after.
    task.onSerialClosed();
    board.stop();

    // Every failure hands the port back.
    QCOMPARE(reconnect.count(), 1);
    QCOMPARE(reconnect.at(0).at(0).toBool(), true);
    // The result is emitted only once the link reports, so without this call the spy would stay
    // empty.
    task.onSerialConnected();
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QCOMPARE(result.at(0).at(1).toString(), message);
    QCOMPARE(board.bytesReceived() > 0, portUsed);
    QCOMPARE(sentErase(board.bodies()), erased);
    // If the flashing failed before the erase, the chip must be untouched: no page write was sent
    // and all of the flash still reads 0xFF.
    if (!erased) {
        QVERIFY(!commandsOf(board.bodies()).contains(0x13));
        QCOMPARE(board.flash(), QByteArray(FakeBootLoader::FLASH_BYTES, char(0xFF)));
    }
}

void TestFirmwareUpdateTask::answersAreMatchedToTheirMessage_data()
{
    // lateAnswerBefore is the number of a message, counted from 1, whose answer is preceded by a
    // repeat of an earlier one. 0 turns this off.
    QTest::addColumn<bool>("badChecksumFirst");
    QTest::addColumn<int>("lateAnswerBefore");

    QTest::newRow("frame with a bad checksum is skipped") << true << 0;
    // The sign-on answer again before the programming-mode answer.
    QTest::newRow("late answer to the sign-on") << false << 2;
    // The first signature byte again before the second.
    QTest::newRow("late answer to a signature read") << false << 4;
    // Messages 1 to 7 are sign-on, programming mode, three signature reads, erase and address
    // load, so 8 and 9 are the first two page writes. The repeated answer has the right command
    // and a good status; only its sequence number shows that it belongs to the earlier page.
    QTest::newRow("late answer to a page write") << false << 9;
}

void TestFirmwareUpdateTask::answersAreMatchedToTheirMessage()
{
    QFETCH(bool, badChecksumFirst);
    QFETCH(int, lateAnswerBefore);
    // 700 bytes need three pages, so message 9 is a page write with another one after it.
    const QByteArray image = randomImage(700, 11);
    kwqtest::writeFile(kHexPath, hexOf(image));
    FakeBootLoader board;
    board.badChecksumFirst = badChecksumFirst;
    board.lateAnswerBefore = lateAnswerBefore;
    QVERIFY(board.linkAs(kPort));
    board.start();

    FirmwareUpdateTask task(kHexPath, kPort);
    QSignalSpy result(&task, &FirmwareUpdateTask::updateResult);
    task.onSerialClosed();
    board.stop();
    task.onSerialConnected();
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    // A success flag is not enough: a wrongly matched answer could still end in success, so the
    // flash itself is compared.
    QCOMPARE(board.flash().left(image.size()), image);
}

void TestFirmwareUpdateTask::portThatCannotBeOpened()
{
    // The file is valid, so the failure can only come from opening the port.
    kwqtest::writeFile(kHexPath, hexOf(randomImage(100, 5)));
    FirmwareUpdateTask task(kHexPath, QStringLiteral("ttyGONE"));
    QSignalSpy reconnect(&task, &FirmwareUpdateTask::triggerSerialReconnect);
    QSignalSpy result(&task, &FirmwareUpdateTask::updateResult);
    QSignalSpy progress(&task, &FirmwareUpdateTask::progressUpdated);
    task.onSerialClosed();
    // The port is handed back even though the task never had it open, or the printer's link would
    // stay closed.
    QCOMPARE(reconnect.count(), 1);
    task.onSerialConnected();
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QCOMPARE(result.at(0).at(1).toString(), QString("Failed to open port '%1':\n No such file or directory.")
                                                .arg(kwqtest::path("/dev/ttyGONE")));
    QCOMPARE(progress.count(), 2); // 0 and 3: nothing was sent
}

void TestFirmwareUpdateTask::silentBootLoaderFailsWithinTheTimeout()
{
    kwqtest::writeFile(kHexPath, hexOf(randomImage(100, 5)));
    FakeBootLoader board;
    board.silent = true;
    QVERIFY(board.linkAs(kPort));
    board.start();

    FirmwareUpdateTask task(kHexPath, kPort);
    QSignalSpy reconnect(&task, &FirmwareUpdateTask::triggerSerialReconnect);
    QSignalSpy result(&task, &FirmwareUpdateTask::updateResult);
    // Qt Test fails the case if this message does not appear, so the line also checks that the
    // sign-on was the step that failed.
    QTest::ignoreMessage(QtDebugMsg, "[FirmwareTask] firmware, failed to start send #1");
    QElapsedTimer clock;
    clock.start();
    task.onSerialClosed();
    // The time is taken before board.stop(), so that stopping the board does not count.
    const qint64 elapsed = clock.elapsed();
    board.stop();

    // The reset takes 0.3 s, then the sign-on waits the read time-out of 5 s.
    QVERIFY2(elapsed >= 5000 && elapsed < 7500, qPrintable(QString::number(elapsed)));
    // The sign-on did reach the board, so this is a missing answer and not a port that failed to
    // open.
    QVERIFY(board.bytesReceived() > 0);
    QCOMPARE(reconnect.count(), 1);
    task.onSerialConnected();
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QCOMPARE(result.at(0).at(1).toString(), QStringLiteral("Update Failed."));
}

void TestFirmwareUpdateTask::resultWaitsForTheLink()
{
    // The lower-case digits make the file invalid, so the flashing ends at once and no boot loader
    // is needed.
    kwqtest::writeFile(kHexPath, ":01000000ab54\n");
    FirmwareUpdateTask task(kHexPath, kPort);
    QSignalSpy result(&task, &FirmwareUpdateTask::updateResult);

    // Link reports before the flashing say nothing about it.
    task.onSerialConnected();
    task.onSerialError(1, QStringLiteral("No such file"), 0, PowerLossFile());
    QCOMPARE(result.count(), 0);

    task.onSerialClosed();
    // The outcome is known by now, but the link has not reported yet, so nothing may be emitted.
    QCOMPARE(result.count(), 0);
    // Every later report of the link repeats the outcome.
    task.onSerialError(1, QStringLiteral("No such file"), 0, PowerLossFile());
    task.onSerialConnected();
    // One result for the error and one for the connection: either kind of report releases the
    // outcome, and neither changes it.
    QCOMPARE(result.count(), 2);
    for (const QList<QVariant> &r : qAsConst(result)) {
        QCOMPARE(r.at(0).toBool(), false);
        QCOMPARE(r.at(1).toString(), QStringLiteral("Invalid firmware, please select again."));
    }
}

void TestFirmwareUpdateTask::resultWhenTheLinkNeverReconnects()
{
    const QByteArray image = randomImage(300, 9);
    kwqtest::writeFile(kHexPath, hexOf(image));
    FakeBootLoader board;
    QVERIFY(board.linkAs(kPort));
    board.start();

    FirmwareUpdateTask task(kHexPath, kPort);
    // The time-out must be set before the flashing; 300 ms keeps the wait for the link short.
    task.setReconnectTimeout(300);
    QSignalSpy result(&task, &FirmwareUpdateTask::updateResult);
    task.onSerialClosed();
    board.stop();
    // The flashing itself worked, so the failure reported below is only about the link.
    QCOMPARE(board.flash().left(image.size()), image);

    // The link stays silent: the screen still gets a failure.
    QVERIFY(result.wait(2000));
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QCOMPARE(result.at(0).at(1).toString(), QStringLiteral("Update Failed."));
    // This is longer than the time-out of 300 ms, so a timer that repeats would show up as a
    // second result.
    QTest::qWait(500);
    QCOMPARE(result.count(), 1);
    // A late connection still reports the flashing's own outcome.
    task.onSerialConnected();
    QCOMPARE(result.count(), 2);
    QCOMPARE(result.at(1).at(0).toBool(), true);
}

KWQ_TEST_MAIN(TestFirmwareUpdateTask)
#include "tst_firmwareupdatetask.moc"
