#ifndef PROTOCOL_BASE_H
#define PROTOCOL_BASE_H

// The frame every message class shares: the type IDs of the classes, the
// frame codec BaseProtocol (header, the five value lists, the reading rule
// of network/protocol.h) and the meta-type registration of all classes.

#include "protocol-codec.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <cstring>
#include <array>
#include <initializer_list>
#include <vector>

// Type IDs of the message classes; a receiver picks the class by this number
// alone.
namespace MessageType {
constexpr qint32 QueryCommand = 1;
constexpr qint32 HomeInfo = 2;
constexpr qint32 SendGCodeCommand = 3;
constexpr qint32 FileListQueryCommand = 4;
constexpr qint32 LocalFileListInfo = 5;
constexpr qint32 FileDataQueryCommand = 6;
constexpr qint32 LocalFileData = 7;
constexpr qint32 PrintOperationQueryCommand = 8;
constexpr qint32 PrintOperationResponse = 9;
constexpr qint32 SettingInfo = 10;
constexpr qint32 PowerLossInfo = 11;
constexpr qint32 FileUploadStartCommand = 12;
constexpr qint32 FileUploadStartResponse = 13;
constexpr qint32 UploadFileData = 14;
constexpr qint32 UploadFileDataResponse = 15;
constexpr qint32 ConnectionResponse = 16;
constexpr qint32 UpdateVersionData = 17;
constexpr qint32 UploadQueueData = 18;
constexpr qint32 TempTaskListInfo = 19;
constexpr qint32 FileDeleteQueryCommand = 20;
constexpr qint32 FileDeleteQueryResult = 21;
constexpr qint32 DirectoryAddQueryCommand = 22;
constexpr qint32 DirectoryAddQueryResult = 23;
constexpr qint32 FileSystemRefresh = 24;
constexpr qint32 FileRenameQueryCommand = 25;
constexpr qint32 FileRenameQueryResult = 26;
constexpr qint32 FileCopyMoveQueryCommand = 27;
constexpr qint32 FileCopyMoveQueryResult = 28;
constexpr qint32 TimeSyncData = 29;
constexpr qint32 UploadQueueQueryCommand = 30;
constexpr qint32 UploadQueueItemInfo = 31;
constexpr qint32 UploadQueueQueryInfo = 32;
constexpr qint32 SummaryTaskListQueryCommand = 33;
constexpr qint32 SummaryTaskListItemInfo = 34;
constexpr qint32 SummaryTaskListQueryInfo = 35;
constexpr qint32 CameraInfo = 36;
constexpr qint32 TouchUISelectionInfo = 37;
constexpr qint32 MachineBindCommand = 38;
constexpr qint32 MachineBindInfo = 39;

constexpr qint32 First = 1;
constexpr qint32 Last = 39;
// What BaseProtocol::ParseTypeID yields for a frame it cannot read.
constexpr qint32 Invalid = -1;

constexpr bool isKnown(qint32 id)
{
    return id >= First && id <= Last;
}
} // namespace MessageType

// Declares the two per-class slots of a message class.
#define PROTOCOL_FILL_SLOTS                                                                          \
    void FillArrays(std::vector<uint8> &data1, std::vector<uint16> &data2, std::vector<uint32> &data4, \
                    std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const override;  \
    void FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &data2,            \
                       const std::vector<uint32> &data4, const std::vector<uint64> &data8,           \
                       const std::vector<QByteArray> &dataArray) override;

// ===========================================================================
// Base of every message: the frame codec
// ===========================================================================

class BaseProtocol
{
public:
    // Bytes of the frame header; a message without values is this long.
    static constexpr int HeaderBytes = 28;
    // Smallest legal size field (a frame without values and arrays).
    static constexpr qint32 MinBufferSize = HeaderBytes - FrameCodec::SizeFieldBytes;

    BaseProtocol();
    explicit BaseProtocol(qint32 typeID);
    BaseProtocol(const BaseProtocol &) = default;
    BaseProtocol &operator=(const BaseProtocol &) = default;
    virtual ~BaseProtocol();

    // Write the whole message as one frame into `buffer`, replacing it.
    virtual void getBuffer(QByteArray &buffer) const;
    // Read one frame (start and length as for base_loadBuffer); the fields
    // change only when the frame reads. The type ID is not checked: the
    // caller chose the class with ParseTypeID.
    virtual bool loadBuffer(const QByteArray &buffer, int start, int len);

    // Write a frame of the message's header and the five lists.
    virtual void base_getBuffer(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                                const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                const std::vector<QByteArray> &dataArray, QByteArray &buffer) const;
    // Read a frame into the five lists. The header fields (typeID, valid,
    // isServerConnected, descriptor) are taken over once the size field
    // checks out, even when a later check fails.
    virtual bool base_loadBuffer(std::vector<uint8> &data1, std::vector<uint16> &data2,
                                 std::vector<uint32> &data4, std::vector<uint64> &data8,
                                 std::vector<QByteArray> &dataArray, const QByteArray &buffer, int start,
                                 int len);

    // Put the class's fields into the lists / take them back.
    virtual void FillArrays(std::vector<uint8> &data1, std::vector<uint16> &data2, std::vector<uint32> &data4,
                            std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const;
    virtual void FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                               const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                               const std::vector<QByteArray> &dataArray);

    // A string from its UTF-16 bytes (low byte first; an odd last byte
    // becomes a character of its own) and the bytes of a string.
    static QString FillQString(const QByteArray &buffer) { return FrameCodec::fillQString(buffer); }
    static void FillArray(QByteArray &buffer, const QString &str) { FrameCodec::fillArray(buffer, str); }

    // The type ID of the frame that `start` and `len` describe, without
    // loading it; MessageType::Invalid when the buffer is empty, `len` cut
    // to the buffer is under 4, the size field is under 23 or the size field
    // plus 4 is not that length.
    static int ParseTypeID(const QByteArray &buffer, int start, int len)
    {
        return FrameCodec::parseTypeID(buffer, start, len, MinBufferSize - 1, MessageType::Invalid);
    }

    bool valid;
    bool isServerConnected;
    qint32 typeID;
    qint64 descriptor;

protected:
    // Append a group of fields to its list.
    template <std::size_t N>
    static void putFlags(std::vector<uint8> &list, const bool (&flags)[N])
    {
        list.reserve(list.size() + N);
        for (bool flag : flags)
            list.push_back(flag ? 1 : 0);
    }
    // (Copied as bytes: a group mixes integers with floats or doubles.)
    template <typename T, std::size_t N, typename L>
    static void putValues(std::vector<L> &list, const T (&values)[N])
    {
        static_assert(sizeof(T) == sizeof(L), "group and list widths differ");
        const std::size_t at = list.size();
        list.resize(at + N);
        std::memcpy(list.data() + at, values, sizeof values);
    }
    static void putStrings(std::vector<QByteArray> &list, const QString *const *strings, std::size_t count);
    static void putStrings(std::vector<QByteArray> &list, std::initializer_list<const QString *> strings)
    {
        putStrings(list, strings.begin(), strings.size());
    }
    template <std::size_t N>
    static void putStrings(std::vector<QByteArray> &list, const std::array<const QString *, N> &strings)
    {
        putStrings(list, strings.data(), N);
    }

    // Take a group back from the start of its list.
    template <std::size_t N>
    static void takeFlags(bool (&flags)[N], const std::vector<uint8> &list)
    {
        const std::size_t n = qMin(N, list.size());
        for (std::size_t i = 0; i < n; ++i)
            flags[i] = list[i] != 0;
    }
    // (`offset` picks a flattened item in a longer list.)
    template <typename T, std::size_t N, typename L>
    static void takeValues(T (&values)[N], const std::vector<L> &list, std::size_t offset = 0)
    {
        static_assert(sizeof(T) == sizeof(L), "group and list widths differ");
        if (offset >= list.size())
            return;
        const std::size_t n = qMin(N, list.size() - offset);
        std::memcpy(values, list.data() + offset, n * sizeof(T));
    }
    static void takeStrings(QString *const *strings, std::size_t count, const std::vector<QByteArray> &list);
    static void takeStrings(std::initializer_list<QString *> strings, const std::vector<QByteArray> &list)
    {
        takeStrings(strings.begin(), strings.size(), list);
    }
    template <std::size_t N>
    static void takeStrings(const std::array<QString *, N> &strings, const std::vector<QByteArray> &list)
    {
        takeStrings(strings.data(), N, list);
    }
};

// Register every message class (and the enumerations that signals carry) as
// a Qt meta-type, so queued signals can carry them. It runs by itself when
// the application object is created; calling it again does no harm.
void registerProtocolMetaTypes();

#endif // PROTOCOL_BASE_H
