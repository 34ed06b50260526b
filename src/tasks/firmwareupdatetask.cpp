// Firmware flasher: task life cycle, the flashing steps and the hand-back
// of the serial device to the link.

#include "firmwareupdatetask.h"

#include "kwqplatform.h"
#include "utility/serialport.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Serial settings of the boot loader.
constexpr int BOOT_BAUDRATE = 115200;
// In microseconds: 5 seconds for a read, 10 seconds for a write.
constexpr int64_t READ_TIMEOUT_US = 5000000;
constexpr int64_t WRITE_TIMEOUT_US = 10000000;
// Reset pulse: DTR and RTS on, DTR off after this long, then wait for the
// boot loader to listen.
constexpr unsigned long RESET_PULSE_MS = 100;
constexpr unsigned long RESET_SETTLE_MS = 200;
// Every chip in the table writes pages of 128 words.
constexpr int PAGE_WORDS = 128;

// What the flasher knows about a chip: the three bytes it answers with and its page count. With
// 128 words of 2 bytes per page, 1024 pages hold 262144 bytes and 512 pages hold 131072.
struct ChipInfo {
    uint8_t signature[3];
    FirmwareUpdateTask::ChipType type;
    int pages;
};

const ChipInfo CHIPS[] = {
    {{0x1E, 0x98, 0x01}, FirmwareUpdateTask::ATMEGA_2560, 1024},
    {{0x1E, 0x97, 0x03}, FirmwareUpdateTask::ATMEGA_1280, 512},
};

// The serial module's text with a line break after its first ':', so that
// the device path and the system's reason show on two lines.
QString openFailureText(const char *errorString)
{
    QString text = QString::fromLocal8Bit(errorString);
    const int colon = text.indexOf(':');
    if (colon >= 0)
        text.insert(colon + 1, '\n');
    // Text without a colon comes back unchanged.
    return text;
}

} // namespace

FirmwareUpdateTask::FirmwareUpdateTask(const QString &hexPath, const QString &deviceName, QObject *parent)
    : QThread(parent)
    , firmwarePath(hexPath)
    , portName(devicePath(QString::fromLatin1(DEVICE_DIR) + deviceName))
{
    // As a child of the task the timer moves with it to another thread, where it must live to be
    // started and stopped by the task's slots.
    reconnectTimer = new QTimer(this);
    reconnectTimer->setSingleShot(true);
    connect(reconnectTimer, &QTimer::timeout, this, &FirmwareUpdateTask::onReconnectTimeout);
}

void FirmwareUpdateTask::setReconnectTimeout(int ms)
{
    reconnectTimeoutMs = ms;
}

// Asks for the serial device and then only serves events: the flashing runs in onSerialClosed once
// the link reports that it has let go. Close ends the loop, after which the timer is stopped so
// that it cannot fire late.
void FirmwareUpdateTask::processLoop()
{
    qDebug() << "[FirmwareTask]" << "start firmware update task" << QThread::currentThreadId();
    emit triggerSerialClose();
    QEventLoop loop;
    loop.exec();
    reconnectTimer->stop();
    emit taskFinished();
}

void FirmwareUpdateTask::onClose()
{
    Close();
}

void FirmwareUpdateTask::Close()
{
    qDebug() << "[FirmwareTask]" << "trigger firmware update stop";
    // The exchange lets just one caller through, even when two threads call at once. The exit then
    // ends processLoop's event loop.
    if (forceStop.exchange(true))
        return;
    thread()->exit(0);
}

void FirmwareUpdateTask::setProgress(int progress)
{
    progressRate = progress;
    emit progressUpdated(progress);
}

// Does the whole flashing in one go while the link is off the device. The outcome is kept in
// updateFlag and updateMsg and is reported only after the hand-back, which follows on failure too,
// so that the link gets its device again.
void FirmwareUpdateTask::onSerialClosed()
{
    qDebug() << "[FirmwareTask]" << "firmware update, serial port is closed";
    qDebug() << "[FirmwareTask]" << "start flash...";
    setProgress(0);
    firmwareData.clear();

    // An image without a single byte would leave an erased board behind.
    if (!parseHexFile(firmwarePath) || firmwareData.empty()) {
        updateFlag = false;
        updateMsg = tr("Invalid firmware, please select again.");
        qDebug() << "[FirmwareTask]" << updateMsg;
    } else {
        flashImage();
    }
    handBack();
}

void FirmwareUpdateTask::flashImage()
{
    setProgress(3);
    // Numbering starts afresh for each run; sendMessageRaw counts up from here.
    sendSeq = 1;

    serial_port_t port;
    serial_port_init(&port);
    // A path that does not fit stays unterminated; the module refuses it.
    const QByteArray file = QFile::encodeName(portName);
    std::memcpy(port.file, file.constData(), std::min<size_t>(size_t(file.size()) + 1, sizeof port.file));
    port.baudrate = BOOT_BAUDRATE;
    port.parity = 'n';
    port.stopbits = 1;
    port.databits = 8;
    port.timeout_us = READ_TIMEOUT_US;
    port.write_timeout = WRITE_TIMEOUT_US;
    port.flush = 1;

    if (serial_port_open(&port) != E_SERIAL_OK) {
        updateFlag = false;
        // The text must be taken before the close below, as it is read from the port structure.
        updateMsg = openFailureText(port._state.error_string);
        qDebug() << "[FirmwareTask]" << updateMsg;
        serial_port_close(&port);
        return;
    }

    setProgress(6);
    resetBoard(&port);
    // Success is assumed here and withdrawn by each failing step in talkToBootLoader. Steps that
    // set no text of their own leave the general message below in place.
    updateFlag = true;
    updateMsg = tr("Update Failed.");
    talkToBootLoader(&port);
    serial_port_close(&port);
}

// Pulses the modem lines so that the board restarts into its boot loader, then gives that time to
// listen. Failure is only logged, and the exchange is tried anyway.
void FirmwareUpdateTask::resetBoard(serial_port_t *port)
{
    // A pseudo-terminal has no modem lines; the boot loader is then reached
    // without the pulse.
    const bool lines = serial_port_set_dtr(port, 1) == 0;
    serial_port_set_rts(port, 1);
    QThread::msleep(RESET_PULSE_MS);
    serial_port_set_dtr(port, 0);
    QThread::msleep(RESET_SETTLE_MS);
    if (!lines)
        qDebug() << "[FirmwareTask]" << "no modem lines:" << port->_state.error_string;
}

// Goes through the exchange in a fixed order: sign on, enter programming mode, read the signature,
// check the image size, erase, write, verify. Nothing on the chip is changed before the signature
// and the size have been accepted. Each failure clears updateFlag and returns; the caller closes
// the port.
void FirmwareUpdateTask::talkToBootLoader(serial_port_t *port)
{
    QByteArray answer;

    setProgress(8);
    // Any intact answer to the sign-on will do; its content is not examined.
    if (!sendMessageRaw(port, QByteArray("\x01", 1), &answer)) {
        updateFlag = false;
        qDebug() << "[FirmwareTask]" << "firmware, failed to start send #1";
        return;
    }

    // Time-out 200, stabilisation 100, command delay 25, 32 synchronisation
    // loops, byte delay 0, poll value 0x53 at index 3, programming enable.
    const QByteArray progMode("\x10\xC8\x64\x19\x20\x00\x53\x03\xAC\x53\x00\x00", 12);
    if (!sendMessageRaw(port, progMode, &answer)) {
        updateFlag = false;
        qDebug() << "[FirmwareTask]" << "firmware, failed to start send #2";
        return;
    }
    // The full answer must be the command echo and status 0, with nothing behind it.
    if (answer != QByteArray("\x10\x00", 2)) {
        updateFlag = false;
        updateMsg = tr("Cannot update firmware, please exit and re-select.");
        qDebug() << "[FirmwareTask]" << updateMsg;
        return;
    }

    port->timeout_us = READ_TIMEOUT_US;
    uint8_t signature[3];
    for (uint8_t i = 0; i < 3; ++i) {
        // The third byte selects which signature byte is read. The chip returns it while the
        // fourth byte is being sent, so it is found in returned[3].
        const uint8_t command[4] = {0x30, 0x00, i, 0x00};
        QByteArray returned;
        if (!sendISPToSerial(port, command, &returned)) {
            updateFlag = false;
            qDebug() << "[FirmwareTask]" << QStringLiteral("firmware, failed to send isp #%1").arg(i + 1);
            return;
        }
        signature[i] = uint8_t(returned[3]);
    }

    const ChipInfo *chip = nullptr;
    // A signature that matches no entry leaves chip null, and the run ends before the erase.
    for (const ChipInfo &c : CHIPS) {
        if (std::memcmp(c.signature, signature, 3) == 0)
            chip = &c;
    }
    if (!chip) {
        updateMsg = tr("Invalid firmware, please select again.");
        updateFlag = false;
        qDebug() << "[FirmwareTask]" << updateMsg << "unknown signature"
                 << QByteArray(reinterpret_cast<const char *>(signature), 3).toHex(' ');
        return;
    }
    // Refuse an image the chip cannot hold before anything is erased.
    if (firmwareData.size() > size_t(chip->pages) * 2 * PAGE_WORDS) {
        updateMsg = tr("Invalid firmware, please select again.");
        updateFlag = false;
        qDebug() << "[FirmwareTask]" << updateMsg << "image of" << firmwareData.size()
                 << "bytes does not fit the chip";
        return;
    }

    // The chip erase instruction. Flash programming can only clear bits, so the old contents must
    // go before pages are written.
    const uint8_t erase[4] = {0xAC, 0x80, 0x00, 0x00};
    QByteArray returned;
    if (!sendISPToSerial(port, erase, &returned)) {
        updateFlag = false;
        qDebug() << "[FirmwareTask]" << "firmware, failed to send isp #4";
        return;
    }

    setProgress(10);
    if (!writeFlash(port, firmwareData, PAGE_WORDS, chip->pages)) {
        updateFlag = false;
        updateMsg = tr("Firmware write error.");
        qDebug() << "[FirmwareTask]" << updateMsg;
        return;
    }
    // A clean comparison changes nothing, so updateFlag keeps the true set in flashImage.
    if (!verifyFlash(port, firmwareData, PAGE_WORDS, chip->pages)) {
        updateMsg = tr("Firmware checksum error, please select another file.");
        updateFlag = false;
        qDebug() << "[FirmwareTask]" << updateMsg;
    }
}

void FirmwareUpdateTask::handBack()
{
    // Set before the signal goes out, so that even an answer delivered during the emit is accepted
    // by the slots below.
    handBackRequested = true;
    emit triggerSerialReconnect(true);
    // Bounds the wait: if the link neither connects nor reports an error in this time,
    // onReconnectTimeout gives the result.
    reconnectTimer->start(reconnectTimeoutMs);
}

// Stops the timer first, so that a link answer that came in time is not followed by a second
// result from the timeout.
void FirmwareUpdateTask::reportResult(bool result)
{
    reconnectTimer->stop();
    emit updateResult(result, updateMsg);
}

void FirmwareUpdateTask::onSerialConnected()
{
    qDebug() << "[FirmwareTask]" << "firmware update, serial port is connected";
    // A connect signal from before the hand-back says nothing about the flashing, and updateFlag
    // does not hold its outcome yet.
    if (!handBackRequested) {
        qDebug() << "[FirmwareTask]" << "ignored: the flashing has not run yet";
        return;
    }
    reportResult(updateFlag);
}

void FirmwareUpdateTask::onSerialError(int error, QString errorString, int lossState, PowerLossFile lossFile)
{
    Q_UNUSED(lossFile)
    qDebug() << "[FirmwareTask]" << "firmware update, serial error:" << error << errorString << lossState;
    if (!handBackRequested) {
        qDebug() << "[FirmwareTask]" << "ignored: the flashing has not run yet";
        return;
    }
    // A link error also ends the wait, but the result is that of the flashing, not of the link.
    reportResult(updateFlag);
}

void FirmwareUpdateTask::onReconnectTimeout()
{
    qDebug() << "[FirmwareTask]" << "firmware update, serial port did not reconnect";
    // Reported as failed even when the flashing itself went well, because the link did not come
    // back; the text is whatever updateMsg holds.
    reportResult(false);
}
