#ifndef BASETYPE_H
#define BASETYPE_H

// Compact records of the print history. A record class says which of its
// fields go into which of five value lists (FillArrays) and how to take
// them back (FillVariables); this base writes and checks the record.
//
// Record (little-endian, unpadded): int32 bufferSize (record length - 4),
// int32 typeID, five uint16 counts (1-, 2-, 4-, 8-byte values, byte
// arrays), the values by width in list order, then each byte array as an
// int32 length and its bytes. A record without values is 18 bytes. It is
// the message frame's grouped-value scheme behind a shorter header, and
// uses the same codec.

#include "network/protocol-codec.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

class BaseCompactType
{
public:
    BaseCompactType() = default;
    BaseCompactType(const BaseCompactType &) = default;
    BaseCompactType &operator=(const BaseCompactType &) = default;
    virtual ~BaseCompactType() = default;

    // Write the whole record into buffer, replacing its content.
    virtual void getBuffer(QByteArray &buffer);
    // Read one record from buffer at start; len below 1 means "to the end
    // of buffer". The fields change only when it succeeds.
    virtual bool loadBuffer(const QByteArray &buffer, int start, int len);

    // The record writer and reader.
    virtual void base_getBuffer(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                                const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                const std::vector<QByteArray> &dataArray, QByteArray &buffer);
    virtual bool base_loadBuffer(std::vector<uint8> &data1, std::vector<uint16> &data2,
                                 std::vector<uint32> &data4, std::vector<uint64> &data8,
                                 std::vector<QByteArray> &dataArray, const QByteArray &buffer,
                                 int start, int len);

    // Put the record's fields into the lists / take them back.
    virtual void FillArrays(std::vector<uint8> &data1, std::vector<uint16> &data2,
                            std::vector<uint32> &data4, std::vector<uint64> &data8,
                            std::vector<QByteArray> &dataArray);
    virtual void FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                               const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                               const std::vector<QByteArray> &dataArray);

    // UTF-16 code units, low byte first; an odd last byte is a last
    // character with high byte 0.
    static QString FillQString(const QByteArray &buffer);
    static void FillArray(QByteArray &buffer, const QString &str);
    // The typeID of the record that start and len describe, without
    // loading it; INVALID_TYPE_ID when fewer than 4 bytes are there, the
    // size field is under 14, or the size field plus 4 is not len (cut to
    // the bytes after start).
    static int ParseTypeID(const QByteArray &buffer, int start, int len);

    static constexpr int INVALID_TYPE_ID = -1;

    qint32 typeID = 0;
};

#endif // BASETYPE_H
