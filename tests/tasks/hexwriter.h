#ifndef KWQ_TEST_HEXWRITER_H
#define KWQ_TEST_HEXWRITER_H

// Intel HEX text for the flasher's tests.

#include <QByteArray>
#include <QRandomGenerator>

#include <cstdint>

namespace hextest {

// One Intel HEX record with its checksum, ended by lineEnd.
inline QByteArray record(uint8_t type, uint16_t address, const QByteArray &data,
                         const QByteArray &lineEnd = "\n")
{
    QByteArray bytes;
    bytes += char(data.size());
    bytes += char(address >> 8);
    bytes += char(address & 0xff);
    bytes += char(type);
    bytes += data;
    uint8_t sum = 0;
    for (char c : qAsConst(bytes))
        sum += uint8_t(c);
    bytes += char(uint8_t(-sum));
    return ":" + bytes.toHex().toUpper() + lineEnd;
}

// HEX text as a compiler writes it for an image at flash address 0: 16-byte
// data records, an extended linear address record at each 64 KiB, the end
// record.
inline QByteArray hexOf(const QByteArray &image, const QByteArray &lineEnd = "\n")
{
    QByteArray text;
    for (int at = 0; at < image.size(); at += 16) {
        if (at % 0x10000 == 0 && at > 0) {
            const uint16_t upper = uint16_t(at >> 16);
            text += record(4, 0, QByteArray(1, char(upper >> 8)) + char(upper & 0xff), lineEnd);
        }
        text += record(0, uint16_t(at & 0xffff), image.mid(at, 16), lineEnd);
    }
    return text + record(1, 0, QByteArray(), lineEnd);
}

// A reproducible image of random bytes.
inline QByteArray randomImage(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray image(size, '\0');
    for (char &c : image)
        c = char(gen.bounded(256));
    return image;
}

} // namespace hextest

#endif // KWQ_TEST_HEXWRITER_H
