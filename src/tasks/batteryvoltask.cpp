/*
 * Polls one converter channel over SPI and emits each reading as a voltage. processLoop sets up
 * the SPI device, then blocks in its own event loop, where a single-shot timer calls
 * onFetchBatteryValue and every reading arms the next until forceStop is set. A reading runs
 * through adc_test, spi_Readadc and mcp300x_spi_transfer and comes back as a raw count, which
 * adc_test scales to volts. Chip select is driven by hand through a GPIO file around each
 * transfer.
 */
#include "batteryvoltask.h"

#include "kwqplatform.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <fcntl.h>
#include <linux/spi/spidev.h>
#include <unistd.h>

namespace {

// Battery voltage of one converter step: a 2:1 divider in front of the
// converter's 3.15 V reference, over 1024 steps.
constexpr double DIVIDER_RATIO = 2.0;
constexpr double REFERENCE_VOLTS = 3.15;
constexpr double CONVERTER_STEPS = 1024.0;
// Chip-select settle time before a conversion, in microseconds.
constexpr unsigned CS_SETTLE_US = 1;

// Write a short text to a sysfs file, opened and closed for this write.
void writeSysfs(const QString &devPath, const char *text, size_t length)
{
    const int fd = ::open(QFile::encodeName(devicePath(devPath)).constData(), O_RDWR);
    if (fd < 0)
        return;
    if (::write(fd, text, length) < 0)
        qDebug() << "[BatteryTask]" << "write failed" << devPath;
    ::close(fd);
}

} // namespace

BatteryVolTask::BatteryVolTask(QObject *parent)
    : QThread(parent)
{
}

void BatteryVolTask::processLoop()
{
    qDebug() << "[BatteryTask]" << "start battery voltage task" << QThread::currentThreadId();
    adc_id = 6;
    fd_dev = -1;
    mode = 0;
    bits = 8;
    speed = 50000;

    if (mcp300x_spi_init()) {
        scheduleFetch();
        QEventLoop loop;
        // Blocks until onClose ends the thread's loops. The device is closed only afterwards, so
        // no timed reading can meet a closed descriptor.
        loop.exec();
        ::close(fd_dev);
        fd_dev = -1;
    } else {
        qDebug() << "[BatteryTask]" << "can not initialize mcp300x spi";
    }
    emit taskFinished();
}

void BatteryVolTask::scheduleFetch()
{
    QTimer::singleShot(FETCH_INTERVAL_MS, this, &BatteryVolTask::onFetchBatteryValue);
}

void BatteryVolTask::onFetchBatteryValue()
{
    if (forceStop)
        return;
    // A failed conversion is still reported, as 0 V, and the polling goes on.
    float value = 0.0f;
    if (!adc_test(&value))
        value = 0.0f;
    emit signalNewBatteryValue(value);
    if (!forceStop)
        scheduleFetch();
}

void BatteryVolTask::onClose()
{
    if (forceStop.exchange(true))
        return;
    // thread() is the thread this object lives in, not the one it could start as a QThread; exit
    // also ends the nested loop in processLoop.
    thread()->exit(0);
}

void BatteryVolTask::Close()
{
    onClose();
}

bool BatteryVolTask::mcp300x_spi_init()
{
    const QString direction = QString::fromLatin1(GPIO_DIRECTION_FILE);
    if (!QFile::exists(devicePath(direction))) {
        qDebug() << "[BatteryTask]" << "can't find device";
        return false;
    }
    writeSysfs(direction, "out", 3);

    fd_dev = ::open(QFile::encodeName(devicePath(QString::fromLatin1(SPI_DEVICE))).constData(), O_RDWR);
    if (fd_dev < 0) {
        qDebug() << "[BatteryTask]" << "can't open device";
        return false;
    }

    struct Request {
        unsigned long request;
        void *arg;
        const char *failText;
    };
    // Each write is followed by a read into the same member, so mode, bits and speed end up
    // holding what the driver reports; transfers then use that speed and bits.
    const Request requests[] = {
        {SPI_IOC_WR_MODE, &mode, "can't set spi mode"},
        {SPI_IOC_RD_MODE, &mode, "can't get spi mode"},
        {SPI_IOC_WR_BITS_PER_WORD, &bits, "can't set bits per word"},
        {SPI_IOC_RD_BITS_PER_WORD, &bits, "can't get bits per word"},
        {SPI_IOC_WR_MAX_SPEED_HZ, &speed, "can't set max speed hz"},
        {SPI_IOC_RD_MAX_SPEED_HZ, &speed, "can't get max speed hz"},
    };
    for (const Request &r : requests) {
        if (platformSpiRequest(fd_dev, r.request, r.arg) == -1) {
            ::close(fd_dev);
            fd_dev = -1;
            qDebug() << "[BatteryTask]" << r.failText;
            return false;
        }
    }
    return true;
}

void BatteryVolTask::mcp300x_cs_setvalue(int value)
{
    writeSysfs(QString::fromLatin1(GPIO_VALUE_FILE), value == 1 ? "1" : "0", 1);
}

bool BatteryVolTask::mcp300x_spi_transfer(int fd, uint8_t channel, int *value)
{
    // Start bit, then single-ended input with the channel in bits 4 to 6.
    const char tx[3] = {0x01, char(0x80 | ((channel & 0x07) << 4)), 0x00};
    // Channel 6 sends 0x80 | 0x60 = 0xE0 as the second byte. The result is 10 bits wide: reply
    // bytes 0x02 and 0x10 give 512 + 16 = 528.
    QByteArray rx;
    if (!platformSpiTransfer(fd, QByteArray(tx, sizeof tx), &rx, speed, bits) || rx.size() < 3) {
        qDebug() << "[BatteryTask]" << "spi tx message failed";
        return false;
    }
    *value = ((quint8(rx.at(1)) & 0x03) << 8) + quint8(rx.at(2));
    return true;
}

bool BatteryVolTask::spi_Readadc(uint8_t channel, int *value)
{
    // Raised first so that the drop to 0 is a real falling edge, which starts the conversion.
    mcp300x_cs_setvalue(1);
    ::usleep(CS_SETTLE_US);
    mcp300x_cs_setvalue(0);
    int raw = 0;
    const bool ok = mcp300x_spi_transfer(fd_dev, channel, &raw);
    mcp300x_cs_setvalue(1);
    if (ok)
        *value = raw;
    return ok;
}

bool BatteryVolTask::adc_test(float *value)
{
    *value = 0.0f;
    int raw = 0;
    if (!spi_Readadc(adc_id, &raw))
        return false;
    *value = float(raw * DIVIDER_RATIO * REFERENCE_VOLTS / CONVERTER_STEPS);
    return true;
}
