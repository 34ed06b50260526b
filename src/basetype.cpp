/*
 * Puts a short header, a size and a type ID, in front of the value lists and leaves the rest of
 * the format to FrameCodec. getBuffer and loadBuffer hand the whole object to the codec, while the
 * base_ methods work on lists that are already filled. Writer, reader and ParseTypeID share the
 * same offset and minimum size, so a change to the header must reach all three.
 */
#include "basetype.h"

namespace {

// The five counts follow the size field and the type ID.
constexpr int COUNTS_OFFSET = 8;
// A record without values and arrays: the size field counts the 14 bytes
// after it.
constexpr qint32 MIN_BUFFER_SIZE = COUNTS_OFFSET + FrameCodec::CountBytes - FrameCodec::SizeFieldBytes;

} // namespace

void BaseCompactType::getBuffer(QByteArray &buffer)
{
    FrameCodec::encodeRecord(*this, buffer);
}

bool BaseCompactType::loadBuffer(const QByteArray &buffer, int start, int len)
{
    return FrameCodec::decodeRecord(*this, buffer, start, len);
}

void BaseCompactType::base_getBuffer(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                                     const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                     const std::vector<QByteArray> &dataArray, QByteArray &buffer)
{
    // Built apart from buffer, so a failed write leaves the caller an empty buffer, not half a
    // record.
    QByteArray record;
    if (!FrameCodec::writeFrame(COUNTS_OFFSET, data1, data2, data4, data8, dataArray, record)) {
        buffer.clear();
        return;
    }
    // The groups start at offset 8, which leaves bytes 4 to 7 for the type ID.
    FrameCodec::put<qint32>(record.data() + FrameCodec::SizeFieldBytes, typeID);
    buffer.clear();
    buffer.append(record);
}

bool BaseCompactType::base_loadBuffer(std::vector<uint8> &data1, std::vector<uint16> &data2,
                                      std::vector<uint32> &data4, std::vector<uint64> &data8,
                                      std::vector<QByteArray> &dataArray, const QByteArray &buffer,
                                      int start, int len)
{
    const char *record = nullptr;
    qint32 bufferSize = 0;
    // The type ID may be read only after this check has found the record and set its pointer.
    if (!FrameCodec::locateFrame(buffer, start, len, MIN_BUFFER_SIZE, record, bufferSize))
        return false;
    typeID = FrameCodec::get<qint32>(record + FrameCodec::SizeFieldBytes);
    return FrameCodec::readGroups(record, bufferSize, COUNTS_OFFSET, data1, data2, data4, data8, dataArray);
}

// By default a class adds no values, which gives the shortest record: 8 header bytes and 10 for
// the counts, 18 in all, with 14 in the size field.
void BaseCompactType::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                                 std::vector<uint64> &, std::vector<QByteArray> &)
{
}

void BaseCompactType::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                    const std::vector<uint32> &, const std::vector<uint64> &,
                                    const std::vector<QByteArray> &)
{
}

QString BaseCompactType::FillQString(const QByteArray &buffer)
{
    return FrameCodec::fillQString(buffer);
}

void BaseCompactType::FillArray(QByteArray &buffer, const QString &str)
{
    FrameCodec::fillArray(buffer, str);
}

int BaseCompactType::ParseTypeID(const QByteArray &buffer, int start, int len)
{
    return FrameCodec::parseTypeID(buffer, start, len, MIN_BUFFER_SIZE, INVALID_TYPE_ID);
}
