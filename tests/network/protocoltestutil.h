/*
 * Lets a test set two byte strings side by side: encode() serialises a message through its own
 * getBuffer(), and FrameBuilder assembles the bytes expected for it. The builder sorts values into
 * groups by kind, so only the order of calls within one group shows in the result, and build()
 * puts the 28-byte head in front. patch() then changes a number in a finished frame and leaves the
 * size and counts around it as they were, which turns a well-formed frame into a malformed one.
 */
#ifndef PROTOCOLTESTUTIL_H
#define PROTOCOLTESTUTIL_H

// Helpers of the protocol tests: a message object for each type ID, and a
// frame builder written from the frame table itself (independent of the
// codec under test), for expected frames and for malformed ones.

#include "network/protocol-ui.h"
#include "network/protocol-upload.h"
#include "network/protocol.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace prototest {

// The type IDs of the classes this library defines (protocol.h and
// protocol-ui.h, protocol-upload.h).
inline QList<int> builtTypeIDs()
{
    // A new message class needs both an entry here and a case in makeMessage(); otherwise a test
    // walking this list either misses the class or gets null for it.
    return {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
            21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
}

// The caller owns the object, which is default-constructed. An ID without a case gives null, so
// check the result before passing it to encode(), which takes a reference.
inline std::unique_ptr<BaseProtocol> makeMessage(int typeID)
{
    switch (typeID) {
    case MessageType::QueryCommand: return std::make_unique<QueryCommand>();
    case MessageType::HomeInfo: return std::make_unique<HomeInfo>();
    case MessageType::SendGCodeCommand: return std::make_unique<SendGCodeCommand>();
    case MessageType::FileListQueryCommand: return std::make_unique<FileListQueryCommand>();
    case MessageType::LocalFileListInfo: return std::make_unique<LocalFileListInfo>();
    case MessageType::FileDataQueryCommand: return std::make_unique<FileDataQueryCommand>();
    case MessageType::LocalFileData: return std::make_unique<LocalFileData>();
    case MessageType::PrintOperationQueryCommand: return std::make_unique<PrintOperationQueryCommand>();
    case MessageType::PrintOperationResponse: return std::make_unique<PrintOperationResponse>();
    case MessageType::SettingInfo: return std::make_unique<SettingInfo>();
    case MessageType::PowerLossInfo: return std::make_unique<PowerLossInfo>();
    case MessageType::ConnectionResponse: return std::make_unique<ConnectionResponse>();
    case MessageType::TempTaskListInfo: return std::make_unique<TempTaskListInfo>();
    case MessageType::FileDeleteQueryCommand: return std::make_unique<FileDeleteQueryCommand>();
    case MessageType::FileDeleteQueryResult: return std::make_unique<FileDeleteQueryResult>();
    case MessageType::DirectoryAddQueryCommand: return std::make_unique<DirectoryAddQueryCommand>();
    case MessageType::DirectoryAddQueryResult: return std::make_unique<DirectoryAddQueryResult>();
    case MessageType::FileSystemRefresh: return std::make_unique<FileSystemRefresh>();
    case MessageType::FileRenameQueryCommand: return std::make_unique<FileRenameQueryCommand>();
    case MessageType::FileRenameQueryResult: return std::make_unique<FileRenameQueryResult>();
    case MessageType::FileCopyMoveQueryCommand: return std::make_unique<FileCopyMoveQueryCommand>();
    case MessageType::FileCopyMoveQueryResult: return std::make_unique<FileCopyMoveQueryResult>();
    case MessageType::UploadQueueQueryCommand: return std::make_unique<UploadQueueQueryCommand>();
    case MessageType::UploadQueueItemInfo: return std::make_unique<UploadQueueItemInfo>();
    case MessageType::UploadQueueQueryInfo: return std::make_unique<UploadQueueQueryInfo>();
    case MessageType::SummaryTaskListQueryCommand: return std::make_unique<SummaryTaskListQueryCommand>();
    case MessageType::SummaryTaskListItemInfo: return std::make_unique<SummaryTaskListItemInfo>();
    case MessageType::SummaryTaskListQueryInfo: return std::make_unique<SummaryTaskListQueryInfo>();
    case MessageType::CameraInfo: return std::make_unique<CameraInfo>();
    case MessageType::FileUploadStartCommand: return std::make_unique<FileUploadStartCommand>();
    case MessageType::FileUploadStartResponse: return std::make_unique<FileUploadStartResponse>();
    case MessageType::UpdateVersionData: return std::make_unique<UpdateVersionData>();
    case MessageType::UploadQueueData: return std::make_unique<UploadQueueData>();
    case MessageType::UploadFileData: return std::make_unique<UploadFileData>();
    case MessageType::UploadFileDataResponse: return std::make_unique<UploadFileDataResponse>();
    case MessageType::TimeSyncData: return std::make_unique<TimeSyncData>();
    case MessageType::TouchUISelectionInfo: return std::make_unique<TouchUISelectionInfo>();
    case MessageType::MachineBindCommand: return std::make_unique<MachineBindCommand>();
    case MessageType::MachineBindInfo: return std::make_unique<MachineBindInfo>();
    default: return nullptr;
    }
}

inline QByteArray encode(const BaseProtocol &message)
{
    // Starts empty, so the result holds this one message whether getBuffer() appends to its
    // argument or replaces it.
    QByteArray out;
    message.getBuffer(out);
    return out;
}

// Builds a frame value by value, in the order of the frame table.
class FrameBuilder
{
public:
    // With no further calls, build() gives 28 bytes: five zero counts, the valid flag set, the
    // server flag clear and descriptor -1.
    explicit FrameBuilder(qint32 typeID)
        : m_type(typeID)
    {
    }

    FrameBuilder &header(bool valid, bool serverConnected, qint64 descriptor)
    {
        m_valid = valid;
        m_server = serverConnected;
        m_descriptor = descriptor;
        return *this;
    }
    FrameBuilder &u8(int v)
    {
        // Only the low 8 bits are kept: 200 is stored as 0xC8 and 256 as 0.
        m_v1.append(char(v));
        ++m_n1;
        return *this;
    }
    FrameBuilder &u16(quint16 v)
    {
        append(m_v2, v);
        ++m_n2;
        return *this;
    }
    FrameBuilder &i32(qint32 v)
    {
        append(m_v4, v);
        ++m_n4;
        return *this;
    }
    FrameBuilder &f32(float v)
    {
        // The bits are copied, not converted: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
        // Floats share the four-byte group and its count with i32(), so mixed calls must follow
        // the order of the fields.
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        return i32(qint32(bits));
    }
    FrameBuilder &i64(qint64 v)
    {
        append(m_v8, v);
        ++m_n8;
        return *this;
    }
    FrameBuilder &f64(double v)
    {
        qint64 bits;
        std::memcpy(&bits, &v, 8);
        return i64(bits);
    }
    FrameBuilder &raw(const QByteArray &bytes)
    {
        // The length counts bytes and is written for an empty array too, which takes four zero
        // bytes and still adds one to the array count.
        append(m_arrays, qint32(bytes.size()));
        m_arrays.append(bytes);
        ++m_nArrays;
        return *this;
    }
    FrameBuilder &str(const QString &s)
    {
        // Each UTF-16 code unit becomes two bytes, low byte first, with no terminator: "A" gives
        // 41 00 behind a length of 2.
        QByteArray bytes;
        for (QChar c : s) {
            bytes.append(char(c.unicode() & 0xff));
            bytes.append(char(c.unicode() >> 8));
        }
        return raw(bytes);
    }
    // Bytes after the arrays, inside the declared size.
    FrameBuilder &trailing(const QByteArray &bytes)
    {
        // Replaces what an earlier call set, unlike the value methods, and raises no count, so a
        // reader that goes by the counts finds these bytes left over.
        m_trailing = bytes;
        return *this;
    }

    QByteArray build() const
    {
        QByteArray body = m_v1 + m_v2 + m_v4 + m_v8 + m_arrays + m_trailing;
        QByteArray f;
        // The size field leaves out its own four bytes: 24 is 4 for the type, 2 for the flags, 8
        // for the descriptor and 10 for the five counts. After u8(1) and i32(2) the body has 5
        // bytes, the field says 29 and the frame is 33 bytes long.
        append(f, qint32(24 + body.size()));
        append(f, m_type);
        f.append(char(m_valid ? 1 : 0));
        f.append(char(m_server ? 1 : 0));
        append(f, m_descriptor);
        // These count values, not bytes, in 16 bits each, so 65536 values would be written as 0.
        append(f, quint16(m_n1));
        append(f, quint16(m_n2));
        append(f, quint16(m_n4));
        append(f, quint16(m_n8));
        append(f, quint16(m_nArrays));
        return f + body;
    }

    template <typename T>
    static void append(QByteArray &out, T v)
    {
        // The width of T is the width on the wire, which is why callers cast: a count passed as
        // int would take four bytes and shift all that follows.
        char b[sizeof(T)];
        qToLittleEndian<T>(v, b);
        out.append(b, sizeof(T));
    }

private:
    qint32 m_type;
    bool m_valid = true;
    bool m_server = false;
    qint64 m_descriptor = -1;
    QByteArray m_v1, m_v2, m_v4, m_v8, m_arrays, m_trailing;
    int m_n1 = 0, m_n2 = 0, m_n4 = 0, m_n8 = 0, m_nArrays = 0;
};

// Overwrite a little-endian number inside a frame.
template <typename T>
inline void patch(QByteArray &frame, int offset, T v)
{
    // The type of v sets the width. The first count sits at offset 18 and needs a quint16, since a
    // plain int would overwrite the second count too. The whole number must lie inside the frame,
    // or the frame changes its length.
    char b[sizeof(T)];
    qToLittleEndian<T>(v, b);
    frame.replace(offset, int(sizeof(T)), b, int(sizeof(T)));
}

} // namespace prototest

#endif // PROTOCOLTESTUTIL_H
