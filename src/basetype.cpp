#include "basetype.h"

#include <QtEndian>

#include <cstring>

namespace {

// bufferSize, typeID and the five counts.
constexpr int HEADER_SIZE = 18;
// bufferSize counts everything after its own four bytes.
constexpr int MIN_BUFFER_SIZE = HEADER_SIZE - 4;

// Clip start and len to buffer the way the reader does; false when nothing
// is left to look at.
bool clipRange(const QByteArray &buffer, int &start, int &len)
{
    if (len == 0)
        return false;
    if (start < 0)
        start = 0;
    const qint64 num = qint64(buffer.size()) - start;
    if (num < 1)
        return false;
    if (len < 1 || len > num)
        len = int(num);
    return true;
}

template <typename T>
const char *readValues(const char *p, quint16 count, std::vector<T> &out)
{
    if (count == 0)
        return p;
    out.resize(count);
    for (quint16 i = 0; i < count; ++i)
        out[i] = qFromLittleEndian<T>(p + sizeof(T) * i);
    return p + sizeof(T) * count;
}

template <typename T>
char *writeValues(char *out, const std::vector<T> &values, quint16 count)
{
    for (quint16 i = 0; i < count; ++i) {
        qToLittleEndian<T>(values[i], out);
        out += sizeof(T);
    }
    return out;
}

} // namespace

void BaseCompactType::getBuffer(QByteArray &buffer)
{
    std::vector<quint8> data1;
    std::vector<quint16> data2;
    std::vector<quint32> data4;
    std::vector<quint64> data8;
    std::vector<QByteArray> dataArray;
    FillArrays(data1, data2, data4, data8, dataArray);
    base_getBuffer(data1, data2, data4, data8, dataArray, buffer);
}

bool BaseCompactType::loadBuffer(const QByteArray &buffer, int start, int len)
{
    std::vector<quint8> data1;
    std::vector<quint16> data2;
    std::vector<quint32> data4;
    std::vector<quint64> data8;
    std::vector<QByteArray> dataArray;
    if (!base_loadBuffer(data1, data2, data4, data8, dataArray, buffer, start, len))
        return false;
    FillVariables(data1, data2, data4, data8, dataArray);
    return true;
}

void BaseCompactType::base_getBuffer(const std::vector<quint8> &data1, const std::vector<quint16> &data2,
                                     const std::vector<quint32> &data4, const std::vector<quint64> &data8,
                                     const std::vector<QByteArray> &dataArray, QByteArray &buffer)
{
    // Counts are 16-bit: a list size is taken modulo 65536.
    const quint16 num1 = quint16(data1.size());
    const quint16 num2 = quint16(data2.size());
    const quint16 num4 = quint16(data4.size());
    const quint16 num8 = quint16(data8.size());
    const quint16 numArrays = quint16(dataArray.size());

    qint64 bufferSize = MIN_BUFFER_SIZE + qint64(num1) + 2 * qint64(num2) + 4 * qint64(num4) + 8 * qint64(num8);
    for (quint16 j = 0; j < numArrays; ++j)
        bufferSize += 4 + qint64(dataArray[j].size());

    QByteArray record(int(bufferSize + 4), '\0');
    char *out = record.data();
    qToLittleEndian<qint32>(qint32(bufferSize), out);
    qToLittleEndian<qint32>(typeID, out + 4);
    qToLittleEndian<quint16>(num1, out + 8);
    qToLittleEndian<quint16>(num2, out + 10);
    qToLittleEndian<quint16>(num4, out + 12);
    qToLittleEndian<quint16>(num8, out + 14);
    qToLittleEndian<quint16>(numArrays, out + 16);
    out += HEADER_SIZE;
    out = writeValues(out, data1, num1);
    out = writeValues(out, data2, num2);
    out = writeValues(out, data4, num4);
    out = writeValues(out, data8, num8);
    for (quint16 j = 0; j < numArrays; ++j) {
        const QByteArray &array = dataArray[j];
        qToLittleEndian<qint32>(qint32(array.size()), out);
        out += 4;
        if (!array.isEmpty())
            std::memcpy(out, array.constData(), size_t(array.size()));
        out += array.size();
    }
    buffer.clear();
    buffer.append(record);
}

bool BaseCompactType::base_loadBuffer(std::vector<quint8> &data1, std::vector<quint16> &data2,
                                      std::vector<quint32> &data4, std::vector<quint64> &data8,
                                      std::vector<QByteArray> &dataArray, const QByteArray &buffer,
                                      int start, int len)
{
    if (!clipRange(buffer, start, len))
        return false;
    if (len < 4)
        return false;
    const char *p = buffer.constData() + start;
    const qint32 bufferSize = qFromLittleEndian<qint32>(p);
    if (bufferSize < MIN_BUFFER_SIZE || qint64(bufferSize) + 4 != len)
        return false;
    typeID = qFromLittleEndian<qint32>(p + 4);
    const quint16 num1 = qFromLittleEndian<quint16>(p + 8);
    const quint16 num2 = qFromLittleEndian<quint16>(p + 10);
    const quint16 num4 = qFromLittleEndian<quint16>(p + 12);
    const quint16 num8 = qFromLittleEndian<quint16>(p + 14);
    const quint16 numArrays = qFromLittleEndian<quint16>(p + 16);
    const qint64 valueBytes = qint64(num1) + 2 * qint64(num2) + 4 * qint64(num4) + 8 * qint64(num8);
    if (qint64(bufferSize) - MIN_BUFFER_SIZE < valueBytes)
        return false;

    const char *in = p + HEADER_SIZE;
    in = readValues(in, num1, data1);
    in = readValues(in, num2, data2);
    in = readValues(in, num4, data4);
    in = readValues(in, num8, data8);

    qint64 leftSize = qint64(bufferSize) - MIN_BUFFER_SIZE - valueBytes;
    if (numArrays == 0)
        return true;
    dataArray.resize(numArrays);
    if (leftSize <= 3)
        return false;
    for (quint16 j = 0; j < numArrays; ++j) {
        const qint32 length = qFromLittleEndian<qint32>(in);
        in += 4;
        leftSize -= 4;
        if (length < 0 || length > leftSize)
            return false;
        dataArray[j] = QByteArray(in, length);
        in += length;
        leftSize -= length;
        if (j + 1 == numArrays)
            return true;
        if (leftSize <= 3)
            return false;
    }
    return true;
}

void BaseCompactType::FillArrays(std::vector<quint8> &, std::vector<quint16> &, std::vector<quint32> &,
                                 std::vector<quint64> &, std::vector<QByteArray> &)
{
}

void BaseCompactType::FillVariables(const std::vector<quint8> &, const std::vector<quint16> &,
                                    const std::vector<quint32> &, const std::vector<quint64> &,
                                    const std::vector<QByteArray> &)
{
}

QString BaseCompactType::FillQString(const QByteArray &buffer)
{
    QString text;
    const int size = buffer.size();
    text.reserve((size + 1) / 2);
    for (int i = 0; i < size; i += 2) {
        const ushort low = quint8(buffer[i]);
        const ushort high = i + 1 < size ? quint8(buffer[i + 1]) : 0;
        text.append(QChar(ushort(low | (high << 8))));
    }
    return text;
}

void BaseCompactType::FillArray(QByteArray &buffer, const QString &str)
{
    buffer.resize(2 * str.size());
    char *out = buffer.data();
    for (const QChar ch : str) {
        qToLittleEndian<quint16>(ch.unicode(), out);
        out += 2;
    }
}

int BaseCompactType::ParseTypeID(const QByteArray &buffer, int start, int len)
{
    if (!clipRange(buffer, start, len) || len < 4)
        return INVALID_TYPE_ID;
    const char *p = buffer.constData() + start;
    const qint32 bufferSize = qFromLittleEndian<qint32>(p);
    if (bufferSize < MIN_BUFFER_SIZE || qint64(bufferSize) + 4 != len)
        return INVALID_TYPE_ID;
    return qFromLittleEndian<qint32>(p + 4);
}
