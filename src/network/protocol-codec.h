#ifndef PROTOCOL_CODEC_H
#define PROTOCOL_CODEC_H

// The grouped-value codec shared by the message frames and the compact
// records of the print history. Both formats are one signed 32-bit size
// field (the length of what follows it), a few fixed header fields, five
// unsigned 16-bit counts, the 1-, 2-, 4- and 8-byte values in that order and
// then the byte arrays, each a signed 32-bit length and its bytes. All
// numbers are little-endian and nothing is padded. The formats differ only in
// their fixed header fields, so the functions here take the offset of the
// counts and leave the header fields to the caller.
//
// Reading never trusts a count or a length: every value, array and list
// entry it creates is backed by bytes of the frame itself, so a hostile
// frame can make the reader neither read outside the buffer nor allocate
// more than a small multiple of the frame's own size.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <vector>

typedef quint8 uint8;
typedef quint16 uint16;
typedef quint32 uint32;
typedef quint64 uint64;

namespace FrameCodec {

// Bytes of the size field at the head of every frame.
constexpr int SizeFieldBytes = 4;
// Bytes of the five counts.
constexpr int CountBytes = 10;
// Largest number of entries one list can carry (the counts are 16-bit).
constexpr int MaxListEntries = 65535;

// Store a little-endian number at `dest`.
template <typename T>
inline void put(char *dest, T value)
{
    qToLittleEndian<T>(value, dest);
}

// Read a little-endian number at `src`.
template <typename T>
inline T get(const char *src)
{
    return qFromLittleEndian<T>(src);
}

// Bytes of the values and arrays that writeFrame puts after the counts, each
// list cut to its 16-bit count.
qint64 payloadSize(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                   const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                   const std::vector<QByteArray> &dataArray);

// Build a whole frame in `frame`: the size field, `countsOffset` - 4 zero
// bytes for the caller's header fields, the five counts (each list size
// modulo 65536), the values and the arrays. Returns false and leaves `frame`
// empty when the frame would not fit its 32-bit size field.
bool writeFrame(int countsOffset, const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                const std::vector<QByteArray> &dataArray, QByteArray &frame);

// Find the frame that `start` and `len` describe in `buffer` and check its
// size field: `len` 0 fails; a negative `start` counts as 0; nothing after
// `start` fails; `len` below 1 or beyond the bytes after `start` means "to
// the end of the buffer"; fewer than 4 bytes fail; the size field must be at
// least `minBufferSize` and equal the length minus 4. On success `frame`
// points at the size field and `bufferSize` holds it.
bool locateFrame(const QByteArray &buffer, int start, int len, qint32 minBufferSize,
                 const char *&frame, qint32 &bufferSize);

// Read the counts at `countsOffset` of a located frame and the values and
// arrays after them into the lists. The four value lists are replaced when
// their count is non-zero and left as given otherwise; `dataArray` receives
// one entry per announced array. Fails when the values need more bytes than
// the frame holds, or when an array's length is negative, runs past the
// frame, or leaves no room for the next length. Bytes after the last array
// are ignored.
bool readGroups(const char *frame, qint32 bufferSize, int countsOffset, std::vector<uint8> &data1,
                std::vector<uint16> &data2, std::vector<uint32> &data4, std::vector<uint64> &data8,
                std::vector<QByteArray> &dataArray);

// The type ID (the signed 32-bit number after the size field) of the frame
// that `start` and `len` describe, or `failValue` when the buffer is empty,
// `len` cut to the bytes after `start` is under 4, the size field is under
// `minBufferSize`, or the size field plus 4 is not that length.
inline qint32 parseTypeID(const QByteArray &buffer, int start, int len, qint32 minBufferSize, qint32 failValue)
{
    if (buffer.isEmpty())
        return failValue;
    if (start < 0)
        start = 0;
    const qint64 available = qint64(buffer.size()) - start;
    const qint64 length = qMin<qint64>(len, available);
    if (length < SizeFieldBytes)
        return failValue;
    const char *frame = buffer.constData() + start;
    const qint64 bufferSize = get<qint32>(frame);
    if (bufferSize < minBufferSize || bufferSize + SizeFieldBytes != length || length < 8)
        return failValue;
    return get<qint32>(frame + SizeFieldBytes);
}

// The bit pattern of a float or double as it travels in a 4- or 8-byte slot,
// and back.
inline quint32 floatBits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline float bitsFloat(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline quint64 doubleBits(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline double bitsDouble(quint64 bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A string's UTF-16 code units, two bytes each, low byte first, with no
// terminator.
void fillArray(QByteArray &buffer, const QString &str);

// The string whose UTF-16 code units `buffer` holds low byte first; an odd
// last byte becomes one more character with that byte as its low byte.
QString fillQString(const QByteArray &buffer);

// Write a record through its own FillArrays and base_getBuffer; shared by
// the message classes and the compact records.
template <class Record>
void encodeRecord(Record &record, QByteArray &buffer)
{
    std::vector<uint8> data1;
    std::vector<uint16> data2;
    std::vector<uint32> data4;
    std::vector<uint64> data8;
    std::vector<QByteArray> dataArray;
    record.FillArrays(data1, data2, data4, data8, dataArray);
    record.base_getBuffer(data1, data2, data4, data8, dataArray, buffer);
}

// Read a record through its own base_loadBuffer and FillVariables; the
// record's values change only when the whole frame was read.
template <class Record>
bool decodeRecord(Record &record, const QByteArray &buffer, int start, int len)
{
    std::vector<uint8> data1;
    std::vector<uint16> data2;
    std::vector<uint32> data4;
    std::vector<uint64> data8;
    std::vector<QByteArray> dataArray;
    if (!record.base_loadBuffer(data1, data2, data4, data8, dataArray, buffer, start, len))
        return false;
    record.FillVariables(data1, data2, data4, data8, dataArray);
    return true;
}

} // namespace FrameCodec

#endif // PROTOCOL_CODEC_H
