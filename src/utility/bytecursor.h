#ifndef BYTECURSOR_H
#define BYTECURSOR_H

// The byte cursor every stored format is read and written with: the print
// data file and its sections, the slicing profile, the power-loss record,
// and the formats to come. Numbers are little-endian and unpadded, floats
// and doubles travel as their IEEE 754 bit patterns; the codec's helpers
// (network/protocol-codec.h) do the byte order.
//
// ByteReader is bounded: every read checks that its bytes are there before
// it touches them, so a length field can never make it read outside the
// data. A read that does not fit reads nothing, and from then on ok() is
// false and every later read fails too (the error is sticky): a parser may
// read a run of fields and look at ok() once, and the first failing read
// is the one whose own result is false.

#include "network/protocol-codec.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstring>
#include <type_traits>

class ByteReader
{
public:
    // Read the `size` bytes at `data`; they must outlive the reader.
    ByteReader(const char *data, qint64 size) : m_data(data), m_size(data && size > 0 ? size : 0) {}
    // Read a byte array's bytes (not copied: the array must outlive the
    // reader and stay unchanged).
    explicit ByteReader(const QByteArray &bytes) : ByteReader(bytes.constData(), bytes.size()) {}

    // True while every read so far fitted.
    bool ok() const { return m_ok; }
    // Bytes read so far, and bytes left (0 once a read failed).
    qint64 position() const { return m_pos; }
    qint64 remaining() const { return m_ok ? m_size - m_pos : 0; }

    // Read one number (an integer type, float or double). False, with
    // `value` unchanged, when it does not fit.
    template <typename T>
    bool read(T &value)
    {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        const char *p = take(qint64(sizeof(T)));
        if (!p)
            return false;
        value = decode<T>(p);
        return true;
    }
    // The same, returning the number, or 0 when it does not fit.
    template <typename T>
    T read()
    {
        T value = T();
        read(value);
        return value;
    }
    // A byte read as a flag: true when it is not 0.
    bool readFlag() { return read<quint8>() != 0; }

    // Copy the next `length` bytes into `out`; false (and `out` unchanged)
    // for a negative length or one that does not fit.
    bool readBytes(qint64 length, QByteArray &out)
    {
        const char *p = take(length > MaxArrayBytes ? -1 : length);
        if (!p)
            return false;
        out = QByteArray(p, int(length));
        return true;
    }
    // The next `length` bytes decoded as UTF-8, as readBytes.
    bool readUtf8(qint64 length, QString &out)
    {
        const char *p = take(length > MaxArrayBytes ? -1 : length);
        if (!p)
            return false;
        out = QString::fromUtf8(p, int(length));
        return true;
    }
    // The next `length` bytes in place, or nullptr when they do not fit.
    const char *take(qint64 length)
    {
        if (!m_ok || length < 0 || length > m_size - m_pos) {
            m_ok = false;
            return nullptr;
        }
        // Data of no bytes has no address; a read of 0 bytes still fits.
        const char *p = m_data ? m_data + m_pos : "";
        m_pos += length;
        return p;
    }
    // Step over `length` bytes; false when they do not fit.
    bool skip(qint64 length) { return take(length) != nullptr; }
    // True when the next bytes equal `expected` (and step over them); a
    // mismatch does not count as a failed read, a short read does.
    bool match(const char *expected, qint64 length)
    {
        if (!m_ok || length < 0 || length > m_size - m_pos) {
            m_ok = false;
            return false;
        }
        if (length > 0 && std::memcmp(m_data + m_pos, expected, size_t(length)) != 0)
            return false;
        m_pos += length;
        return true;
    }
    // Mark the data as bad (a value the caller checked is out of range).
    void fail() { m_ok = false; }

private:
    // Longest run one QByteArray or QString can be made from.
    static constexpr qint64 MaxArrayBytes = 0x7fffffff;

    template <typename T>
    static T decode(const char *p)
    {
        if constexpr (std::is_same<T, float>::value)
            return FrameCodec::bitsFloat(FrameCodec::get<quint32>(p));
        else if constexpr (std::is_same<T, double>::value)
            return FrameCodec::bitsDouble(FrameCodec::get<quint64>(p));
        else
            return FrameCodec::get<T>(p);
    }

    const char *m_data;
    qint64 m_size;
    qint64 m_pos = 0;
    bool m_ok = true;
};

// Appends numbers and bytes to a byte array of its own, in the same form
// ByteReader reads them.
class ByteWriter
{
public:
    ByteWriter() = default;
    explicit ByteWriter(int reserve) { m_data.reserve(reserve); }

    // Append one number (an integer type, float or double).
    template <typename T>
    void write(T value)
    {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        char bytes[sizeof(T)];
        if constexpr (std::is_same<T, float>::value)
            FrameCodec::put<quint32>(bytes, FrameCodec::floatBits(value));
        else if constexpr (std::is_same<T, double>::value)
            FrameCodec::put<quint64>(bytes, FrameCodec::doubleBits(value));
        else
            FrameCodec::put<T>(bytes, value);
        m_data.append(bytes, int(sizeof(T)));
    }
    // Append a flag as one byte, 1 or 0.
    void writeFlag(bool flag) { write<quint8>(flag ? 1 : 0); }
    // Append bytes as they are.
    void writeBytes(const char *data, qint64 length)
    {
        if (length > 0)
            m_data.append(data, int(length));
    }
    void writeBytes(const QByteArray &bytes) { m_data.append(bytes); }
    // Append `count` zero bytes.
    void writeZeros(int count) { m_data.append(count, '\0'); }

    // A new zero-filled array of `size` bytes that starts with the bytes
    // written (cut to `size`), for interfaces that hand out raw buffers;
    // the caller frees it with delete[].
    char *toNewArray(int size) const
    {
        char *array = new char[size > 0 ? size : 0]();
        if (size > 0 && !m_data.isEmpty())
            std::memcpy(array, m_data.constData(), size_t(qMin(size, m_data.size())));
        return array;
    }

    int size() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }
    // Hand the bytes over, leaving the writer empty.
    QByteArray take()
    {
        QByteArray out;
        out.swap(m_data);
        return out;
    }

private:
    QByteArray m_data;
};

#endif // BYTECURSOR_H
