#ifndef FIRMWAREUPDATETASK_H
#define FIRMWAREUPDATETASK_H

// Firmware flasher: writes an Intel HEX image into the motion board's
// ATmega through its STK500v2 boot loader. It borrows the board's serial
// device from the serial link (triggerSerialClose, then the link's
// serialClosed starts the flashing) and hands it back afterwards
// (triggerSerialReconnect, then the link's serialConnected or serialError
// brings the result out as updateResult).

#include "print/powerlossfile.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <vector>

class QTimer;
struct serial_port_t;

// Hex digits of Intel HEX text: '0'-'9' and 'A'-'F'; every other character,
// lower-case digits included, reads as 0.
int CharValue(char c);
// Two characters as one byte, high digit first.
uint8_t ByteTo8(const char *text);
// Four characters as a 16-bit value, most significant digit first.
uint16_t ByteTo16(const char *text);

class FirmwareUpdateTask : public QThread
{
    Q_OBJECT

public:
    // States of the answer receiver.
    enum ReceiveState { START = 0, GETSEQ = 1, MSGSIZE1 = 2, MSGSIZE2 = 3, TOKEN = 4, DATA = 5, CHECKSUM = 6 };
    // Chips the flasher recognises by signature.
    enum ChipType { CHIP_NONE = 0, ATMEGA_1280 = 1, ATMEGA_2560 = 2 };

    // firmwarePath: the HEX file, a device path or a host path under the
    // device root (as the file browser hands it back), mapped with
    // devicePath(), which leaves the latter as it is; portName: the device
    // name without DEVICE_DIR ("ttyACM0").
    FirmwareUpdateTask(const QString &firmwarePath, const QString &portName, QObject *parent = nullptr);

    // Ask the task to stop; safe from any thread.
    void Close();

    // Build the flash image from a HEX file (a path as firmwarePath above) or
    // from HEX text in memory.
    // False (with an empty image) for a file that is missing, empty, not
    // well-formed, cut short (no end-of-file record, a last line cut) or
    // larger than the largest supported chip.
    bool parseHexFile(const QString &path);
    bool parseHexFile(const char *buffer, qint64 size);
    // The image of the last parse, from flash address 0.
    const std::vector<uint8_t> &image() const { return firmwareData; }

    // How long to wait for the link's report after asking it to reconnect
    // before the flashing is reported as failed.
    static constexpr int RECONNECT_TIMEOUT_MS = 30000;
    void setReconnectTimeout(int ms);

    // Flash of the largest supported chip (ATmega2560), in bytes.
    static constexpr uint32_t MAX_FLASH_BYTES = 1024u * 256u;

signals:
    void updateResult(bool result, QString msg);
    void progressUpdated(int progress);
    void triggerSerialClose();
    void triggerSerialReconnect(bool cleanStopCommand);
    void taskFinished();

public slots:
    void processLoop();
    void onClose();
    void onSerialClosed();
    void onSerialConnected();
    void onSerialError(int error, QString errorString, int lossState, PowerLossFile lossFile);

private slots:
    void onReconnectTimeout();

private:
    // Flashing steps after the image was built; leaves the outcome in
    // updateFlag and updateMsg.
    void flashImage();
    void talkToBootLoader(serial_port_t *port);
    void resetBoard(serial_port_t *port);
    // Ask the link to reconnect and start waiting for its report.
    void handBack();
    void reportResult(bool result);
    void setProgress(int progress);

    // STK500v2 exchange.
    bool sendMessageRaw(serial_port_t *port, const QByteArray &body, QByteArray *answer);
    bool receiveMessageRaw(serial_port_t *port, uint8_t seq, QByteArray *answer);
    bool sendISPToSerial(serial_port_t *port, const uint8_t command[4], QByteArray *returned);
    bool loadAddress(serial_port_t *port, int pageBytes, int pages);
    bool writeFlash(serial_port_t *port, const std::vector<uint8_t> &data, int pageWords, int pages);
    bool verifyFlash(serial_port_t *port, const std::vector<uint8_t> &data, int pageWords, int pages);

    std::atomic_bool forceStop{false};
    QString firmwarePath;
    QString portName;
    uint8_t sendSeq = 1;
    int progressRate = 0;
    std::vector<uint8_t> firmwareData;
    bool updateFlag = false;
    QString updateMsg;

    // Hand-back: set once the link was asked to reconnect.
    bool handBackRequested = false;
    int reconnectTimeoutMs = RECONNECT_TIMEOUT_MS;
    QTimer *reconnectTimer = nullptr;
};

#endif // FIRMWAREUPDATETASK_H
