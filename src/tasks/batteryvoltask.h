#ifndef BATTERYVOLTASK_H
#define BATTERYVOLTASK_H

// Battery voltage reader: converts channel 6 of the board's MCP300x
// converter every 2 s and reports the battery voltage in volts.

#include "kwqplatform.h"

#include <QThread>

#include <atomic>
#include <cstdint>

class BatteryVolTask : public QThread
{
    Q_OBJECT

public:
    explicit BatteryVolTask(QObject *parent = nullptr);

    // Ask the task to stop; safe from any thread. Same as onClose.
    void Close();

    // Device files (device paths). The SPI device's set-up requests and
    // transfers go through the platform seam's SPI hooks.
    static constexpr const char *GPIO_DIRECTION_FILE = BATTERY_CS_DIRECTION_FILE;
    static constexpr const char *GPIO_VALUE_FILE = BATTERY_CS_VALUE_FILE;
    static constexpr const char *SPI_DEVICE = BATTERY_SPI_DEVICE;
    // Time between readings, in milliseconds.
    static constexpr int FETCH_INTERVAL_MS = 2000;

signals:
    void signalNewBatteryValue(float value);
    void taskFinished();

public slots:
    void onClose();
    void processLoop();
    void onFetchBatteryValue();

private:
    bool mcp300x_spi_init();
    void mcp300x_cs_setvalue(int value);
    bool mcp300x_spi_transfer(int fd, uint8_t channel, int *value);
    bool spi_Readadc(uint8_t channel, int *value);
    bool adc_test(float *value);
    // Arm the next reading.
    void scheduleFetch();

    std::atomic_bool forceStop{false};
    uint8_t adc_id = 6;
    int fd_dev = -1;
    uint8_t mode = 0;
    uint8_t bits = 8;
    uint32_t speed = 50000;
};

#endif // BATTERYVOLTASK_H
