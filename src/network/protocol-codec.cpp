/*
 * Packs five value lists into one block of bytes and unpacks such a block again. Writing computes
 * the exact total first, allocates once, then moves a single pointer through the groups, so
 * payloadSize and writeFrame must agree byte for byte. Reading takes two calls in order:
 * locateFrame proves that the size field matches the bytes present, and readGroups then relies on
 * that size for its own limits. The functions share no state, and the two string helpers convert
 * text to and from the byte arrays.
 */
#include "protocol-codec.h"

#include <limits>

namespace FrameCodec {

namespace {

// Largest block one QByteArray can hold, with room for its own header.
constexpr qint64 MaxBlockBytes = std::numeric_limits<int>::max() - 64;

// The members stand in wire order, and both brace initialisations in this file depend on it.
struct Counts
{
    uint16 n1, n2, n4, n8, nArrays;
};

// payloadSize and writeFrame both count through here, so an oversized list is cut alike in the
// computed size and in the copy: 65537 entries count as 1.
Counts countsOf(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                const std::vector<QByteArray> &dataArray)
{
    // A list size travels as a 16-bit number: 65536 entries go out as 0.
    return {uint16(data1.size()), uint16(data2.size()), uint16(data4.size()), uint16(data8.size()),
            uint16(dataArray.size())};
}

qint64 valueBytes(const Counts &c)
{
    // Counts of 3, 1, 2 and 1 give 3 + 2 + 8 + 8 = 21 bytes.
    return qint64(c.n1) + 2 * qint64(c.n2) + 4 * qint64(c.n4) + 8 * qint64(c.n8);
}

} // namespace

qint64 payloadSize(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                   const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                   const std::vector<QByteArray> &dataArray)
{
    const Counts c = countsOf(data1, data2, data4, data8, dataArray);
    qint64 bytes = valueBytes(c);
    // The loop runs to the cut count, not to dataArray.size(), to match what writeFrame copies.
    for (int j = 0; j < c.nArrays; ++j)
        bytes += SizeFieldBytes + dataArray[j].size();
    return bytes;
}

bool writeFrame(int countsOffset, const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                const std::vector<QByteArray> &dataArray, QByteArray &frame)
{
    const Counts c = countsOf(data1, data2, data4, data8, dataArray);
    const qint64 total = countsOffset + CountBytes + payloadSize(data1, data2, data4, data8, dataArray);
    // This check must come before total is narrowed to int for the allocation.
    if (total > MaxBlockBytes) {
        frame.clear();
        return false;
    }

    // One zero-filled block; the caller fills the header fields after.
    QByteArray out(int(total), '\0');
    char *d = out.data();
    put<qint32>(d, qint32(total - SizeFieldBytes));
    char *p = d + countsOffset;
    put<uint16>(p, c.n1);
    put<uint16>(p + 2, c.n2);
    put<uint16>(p + 4, c.n4);
    put<uint16>(p + 6, c.n8);
    put<uint16>(p + 8, c.nArrays);
    p += CountBytes;

    // The count is tested first because an empty vector may return a null data pointer, which
    // memcpy must not receive.
    if (c.n1)
        std::memcpy(p, data1.data(), c.n1);
    p += c.n1;
    if (c.n2)
        qToLittleEndian<uint16>(data2.data(), c.n2, p);
    p += 2 * qint64(c.n2);
    if (c.n4)
        qToLittleEndian<uint32>(data4.data(), c.n4, p);
    p += 4 * qint64(c.n4);
    if (c.n8)
        qToLittleEndian<uint64>(data8.data(), c.n8, p);
    p += 8 * qint64(c.n8);
    for (int j = 0; j < c.nArrays; ++j) {
        const QByteArray &array = dataArray[j];
        put<qint32>(p, array.size());
        p += SizeFieldBytes;
        if (!array.isEmpty())
            std::memcpy(p, array.constData(), size_t(array.size()));
        p += array.size();
    }

    // The caller's buffer is replaced only now, when the new block is complete.
    frame.swap(out);
    return true;
}

bool locateFrame(const QByteArray &buffer, int start, int len, qint32 minBufferSize,
                 const char *&frame, qint32 &bufferSize)
{
    if (len == 0)
        return false;
    if (start < 0)
        start = 0;
    const qint64 available = qint64(buffer.size()) - start;
    if (available <= 0)
        return false;
    qint64 length = len;
    if (length < 1 || length > available)
        length = available;
    if (length < SizeFieldBytes)
        return false;
    const char *head = buffer.constData() + start;
    const qint32 size = get<qint32>(head);
    // The size must match exactly: a 28-byte frame holds 24, and the same frame followed by one
    // stray byte fails when len covers both.
    if (size < minBufferSize || qint64(size) + SizeFieldBytes != length)
        return false;
    // The pointer leads into buffer's own storage, so it holds only while buffer lives unchanged.
    frame = head;
    bufferSize = size;
    return true;
}

bool readGroups(const char *frame, qint32 bufferSize, int countsOffset, std::vector<uint8> &data1,
                std::vector<uint16> &data2, std::vector<uint32> &data4, std::vector<uint64> &data8,
                std::vector<QByteArray> &dataArray)
{
    // Bytes after the counts, inside the frame.
    const qint64 room = qint64(bufferSize) + SizeFieldBytes - (countsOffset + CountBytes);
    if (room < 0)
        return false;
    const char *p = frame + countsOffset;
    const Counts c = {get<uint16>(p), get<uint16>(p + 2), get<uint16>(p + 4), get<uint16>(p + 6),
                      get<uint16>(p + 8)};
    const qint64 fixedBytes = valueBytes(c);
    // All four value groups are checked at once, before a list is resized, so the copies below
    // need no checks of their own.
    if (room < fixedBytes)
        return false;
    p += CountBytes;

    if (c.n1) {
        data1.resize(c.n1);
        std::memcpy(data1.data(), p, c.n1);
    }
    p += c.n1;
    if (c.n2) {
        data2.resize(c.n2);
        qFromLittleEndian<uint16>(p, c.n2, data2.data());
    }
    p += 2 * qint64(c.n2);
    if (c.n4) {
        data4.resize(c.n4);
        qFromLittleEndian<uint32>(p, c.n4, data4.data());
    }
    p += 4 * qint64(c.n4);
    if (c.n8) {
        data8.resize(c.n8);
        qFromLittleEndian<uint64>(p, c.n8, data8.data());
    }
    p += 8 * qint64(c.n8);

    qint64 left = room - fixedBytes;
    if (c.nArrays == 0)
        return true;
    // Every announced array needs at least its length field; a frame that
    // cannot hold them all fails before any list entry is made for them.
    if (qint64(c.nArrays) * SizeFieldBytes > left)
        return false;
    dataArray.resize(c.nArrays);
    for (int j = 0; j < c.nArrays; ++j) {
        const qint32 length = get<qint32>(p);
        p += SizeFieldBytes;
        left -= SizeFieldBytes;
        // left already excludes this length field, so length may use up exactly what remains. A
        // failure here leaves the lists partly filled; decodeRecord then drops them.
        if (length < 0 || length > left)
            return false;
        if (length > 0)
            dataArray[j] = QByteArray(p, length);
        p += length;
        left -= length;
        // The next pass reads four bytes unchecked, so they must exist. With two arrays and 10
        // bytes left, a first array of 3 bytes leaves 10 - 4 - 3 = 3, and the frame fails.
        if (j + 1 < c.nArrays && left <= 3)
            return false;
    }
    return true;
}

void fillArray(QByteArray &buffer, const QString &str)
{
    const int units = str.size();
    if (units == 0) {
        buffer.clear();
        return;
    }
    buffer.resize(2 * units);
    qToLittleEndian<quint16>(str.utf16(), units, buffer.data());
}

QString fillQString(const QByteArray &buffer)
{
    const int bytes = buffer.size();
    if (bytes == 0)
        return QString();
    // Rounds up so that an odd byte gets a unit: 5 bytes make 3 units, two converted as pairs and
    // the third filled below.
    const int units = (bytes + 1) / 2;
    QString str(units, Qt::Uninitialized);
    ushort *dest = reinterpret_cast<ushort *>(str.data());
    qFromLittleEndian<quint16>(buffer.constData(), bytes / 2, dest);
    // The cast to uchar keeps a byte of 0x80 or more from being sign-extended: 0xE9 becomes
    // 0x00E9.
    if (bytes % 2)
        dest[units - 1] = uchar(buffer.at(bytes - 1));
    return str;
}

} // namespace FrameCodec
