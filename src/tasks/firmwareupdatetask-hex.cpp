// Intel HEX reader of the firmware flasher.

#include "firmwareupdatetask.h"

#include "kwqplatform.h"

#include <QDebug>
#include <QFile>

namespace {

// Record types.
constexpr uint8_t RECORD_DATA = 0x00;
constexpr uint8_t RECORD_END = 0x01;
constexpr uint8_t RECORD_SEGMENT = 0x02;
constexpr uint8_t RECORD_LINEAR = 0x04;

// A record is ':', count (2), address (4), type (2), data (2n), checksum (2).
constexpr qint64 RECORD_OVERHEAD = 11;

} // namespace

// Digits map to 0-9 and upper-case A-F to 10-15; every other character counts as 0.
int CharValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

uint8_t ByteTo8(const char *text)
{
    // High digit first: "3A" gives 3 << 4 | 10, which is 0x3A or 58.
    return uint8_t(CharValue(text[0]) << 4 | CharValue(text[1]));
}

uint16_t ByteTo16(const char *text)
{
    return uint16_t(ByteTo8(text) << 8 | ByteTo8(text + 2));
}

// Loads the whole file and leaves the record checks to the buffer overload. On every false return
// firmwareData is empty, so no half-read image stays behind.
bool FirmwareUpdateTask::parseHexFile(const QString &path)
{
    firmwareData.clear();
    QFile file(devicePath(path));
    if (!file.exists()) {
        qDebug() << "[FirmwareTask]" << "firmware file not found" << path;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "[FirmwareTask]" << "firmware file can not open" << path;
        return false;
    }
    const QByteArray text = file.readAll();
    file.close();
    if (text.isEmpty()) {
        qDebug() << "[FirmwareTask]" << "firmware file is empty" << path;
        return false;
    }
    if (!parseHexFile(text.constData(), text.size())) {
        firmwareData.clear();
        return false;
    }
    return true;
}

bool FirmwareUpdateTask::parseHexFile(const char *buffer, qint64 size)
{
    firmwareData.clear();

    // Drops the bytes gathered so far and returns false, so a failing check can log, clean up and
    // leave in one statement.
    auto reject = [this](qint64 lineNo, const char *why) {
        qDebug() << "[FirmwareTask]" << "invalid hex record" << lineNo << why;
        firmwareData.clear();
        return false;
    };

    // Every complete image ends with its end-of-file record; text without
    // one was cut short (a copy interrupted, half an image) and is never
    // flashed in part. The last record may lack its line end.
    uint32_t offset = 0;
    qint64 lineNo = 0;
    qint64 start = 0;
    while (start < size) {
        qint64 end = start;
        while (end < size && buffer[end] != '\n')
            ++end;
        const char *rec = buffer + start;
        qint64 length = end - start;
        start = end + 1;
        ++lineNo;
        if (length > 0 && rec[length - 1] == '\r')
            --length;

        // The length must be checked first: the fixed fields below are read at indexes up to 8
        // without further tests.
        if (length < RECORD_OVERHEAD || rec[0] != ':')
            return reject(lineNo, "no record");
        const uint8_t count = ByteTo8(rec + 1);
        const uint16_t address = ByteTo16(rec + 3);
        const uint8_t type = ByteTo8(rec + 7);
        // A record of 16 data bytes must be 2 * 16 + 11 = 43 characters long. This also keeps the
        // checksum and data loops inside the line.
        if (length != 2 * qint64(count) + RECORD_OVERHEAD)
            return reject(lineNo, "length does not match the byte count");
        // Adds count, two address bytes, type, data and checksum, hence count + 5 bytes. A good
        // record sums to a multiple of 256: ":00000001FF" gives 0x01 + 0xFF = 0x100, whose low
        // byte is 0.
        unsigned sum = 0;
        for (int k = 0; k < count + 5; ++k)
            sum += ByteTo8(rec + 1 + 2 * k);
        if (sum & 0xff)
            return reject(lineNo, "checksum");

        const char *data = rec + 9;
        switch (type) {
        case RECORD_DATA: {
            const uint32_t target = offset + address;
            // The sum is made in 64 bits because a target near the top of the 32-bit range would
            // wrap and pass the limit.
            if (uint64_t(target) + count > MAX_FLASH_BYTES)
                return reject(lineNo, "beyond the largest flash");
            // The image only grows, so records may come in any order. Gaps between them hold 0x00,
            // and a later record overwrites an earlier one at the same address.
            if (firmwareData.size() < target + count)
                firmwareData.resize(target + count, 0x00);
            for (int k = 0; k < count; ++k)
                firmwareData[target + k] = ByteTo8(data + 2 * k);
            break;
        }
        case RECORD_END:
            // Reading stops here; whatever follows the end record is not looked at.
            return true;
        case RECORD_SEGMENT:
            if (count != 2)
                return reject(lineNo, "segment record without two bytes");
            // The segment counts in units of 16 bytes: 0x1000 gives offset 0x10000. It stays in
            // force for later data records until another address record replaces it.
            offset = uint32_t(ByteTo16(data)) << 4;
            break;
        case RECORD_LINEAR:
            if (count != 2)
                return reject(lineNo, "linear address record without two bytes");
            // Supplies the upper 16 address bits: 0x0001 also gives offset 0x10000.
            offset = uint32_t(ByteTo16(data)) << 16;
            break;
        default:
            // Start addresses (03, 05) mean nothing to a boot loader.
            break;
        }
    }
    return reject(lineNo, "no end-of-file record");
}
