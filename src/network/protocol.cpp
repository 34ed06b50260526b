/*
 * Turns a message object into one byte frame and back. getBuffer and loadBuffer hand the object to
 * FrameCodec; FillArrays and FillVariables move a message's fields to and from five lists, and
 * base_getBuffer and base_loadBuffer join those lists to a header with type ID, flags and
 * descriptor. The header offsets in these last two must stay equal, or frames are misread. The
 * hooks here do nothing, so a message that overrides neither carries only its header.
 */
#include "protocol.h"

#include <QCoreApplication>

// Offset of the five counts in a message frame.
static constexpr int CountsOffset = 18;

BaseProtocol::BaseProtocol()
    : BaseProtocol(0)
{
}

// A new message counts as valid, with no server connection and descriptor -1, until it is changed
// or a frame is loaded over it.
BaseProtocol::BaseProtocol(qint32 id)
    : valid(true)
    , isServerConnected(false)
    , typeID(id)
    , descriptor(-1)
{
}

BaseProtocol::~BaseProtocol() = default;

void BaseProtocol::getBuffer(QByteArray &buffer) const
{
    FrameCodec::encodeRecord(*this, buffer);
}

bool BaseProtocol::loadBuffer(const QByteArray &buffer, int start, int len)
{
    return FrameCodec::decodeRecord(*this, buffer, start, len);
}

void BaseProtocol::base_getBuffer(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                                  const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                  const std::vector<QByteArray> &dataArray, QByteArray &buffer) const
{
    // A frame beyond the 32-bit size field cannot be written: the buffer
    // is left empty rather than holding a frame that lies about its size.
    if (!FrameCodec::writeFrame(CountsOffset, data1, data2, data4, data8, dataArray, buffer))
        return;
    // writeFrame has to come first because it gives the buffer its size; only then do the fixed
    // offsets exist. Type takes bytes 4 to 7, the flags 8 and 9, the descriptor 10 to 17, and the
    // counts follow at 18.
    char *d = buffer.data();
    FrameCodec::put<qint32>(d + 4, typeID);
    d[8] = valid ? 1 : 0;
    d[9] = isServerConnected ? 1 : 0;
    FrameCodec::put<qint64>(d + 10, descriptor);
}

// The five lists are outputs for FillVariables. A false result does not mean the object is
// unchanged: if the frame is not located nothing is touched, but if the groups fail to read, the
// header fields have already been replaced.
bool BaseProtocol::base_loadBuffer(std::vector<uint8> &data1, std::vector<uint16> &data2,
                                   std::vector<uint32> &data4, std::vector<uint64> &data8,
                                   std::vector<QByteArray> &dataArray, const QByteArray &buffer, int start,
                                   int len)
{
    const char *frame = nullptr;
    qint32 bufferSize = 0;
    if (!FrameCodec::locateFrame(buffer, start, len, MinBufferSize, frame, bufferSize))
        return false;
    // The received type replaces the one set by the constructor without a comparison, so a caller
    // that cares must compare typeID after loading.
    typeID = FrameCodec::get<qint32>(frame + 4);
    valid = frame[8] != 0;
    isServerConnected = frame[9] != 0;
    descriptor = FrameCodec::get<qint64>(frame + 10);
    return FrameCodec::readGroups(frame, bufferSize, CountsOffset, data1, data2, data4, data8, dataArray);
}

void BaseProtocol::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                              std::vector<uint64> &, std::vector<QByteArray> &) const
{
}

void BaseProtocol::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                 const std::vector<uint32> &, const std::vector<uint64> &,
                                 const std::vector<QByteArray> &)
{
}

// Appends one array per string in the given order. An empty string gets its element too, since
// skipping it would move later strings to the wrong index on reading.
void BaseProtocol::putStrings(std::vector<QByteArray> &list, const QString *const *strings, std::size_t count)
{
    list.reserve(list.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        list.emplace_back();
        FillArray(list.back(), *strings[i]);
    }
}

void BaseProtocol::takeStrings(QString *const *strings, std::size_t count, const std::vector<QByteArray> &list)
{
    // Bounds the loop by both sides: with three targets and one array only the first target is
    // written, and with three arrays and one target the last two arrays are ignored.
    const std::size_t n = qMin(count, list.size());
    for (std::size_t i = 0; i < n; ++i)
        *strings[i] = FillQString(list[i]);
}

// ---- Meta-types ----

void registerProtocolMetaTypes()
{
    // Each name must be spelled as in the signals that carry the type, because queued connections
    // look it up by that text.
    qRegisterMetaType<QueryCommand>("QueryCommand");
    qRegisterMetaType<HomeInfo>("HomeInfo");
    qRegisterMetaType<SendGCodeCommand>("SendGCodeCommand");
    qRegisterMetaType<FileListQueryCommand>("FileListQueryCommand");
    qRegisterMetaType<LocalFileListInfo>("LocalFileListInfo");
    qRegisterMetaType<FileDataQueryCommand>("FileDataQueryCommand");
    qRegisterMetaType<LocalFileData>("LocalFileData");
    qRegisterMetaType<PrintOperationQueryCommand>("PrintOperationQueryCommand");
    // A nested enum is registered with its class prefix, so signals must write the full qualified
    // name too.
    qRegisterMetaType<PrintOperationQueryCommand::OperationMode>("PrintOperationQueryCommand::OperationMode");
    qRegisterMetaType<PrintOperationResponse>("PrintOperationResponse");
    qRegisterMetaType<PrintOperationResponse::OperationResult>("PrintOperationResponse::OperationResult");
    qRegisterMetaType<SettingInfo>("SettingInfo");
    qRegisterMetaType<PowerLossInfo>("PowerLossInfo");
    qRegisterMetaType<ConnectionResponse>("ConnectionResponse");
    qRegisterMetaType<TempTaskListInfo>("TempTaskListInfo");
    qRegisterMetaType<FileDeleteQueryCommand>("FileDeleteQueryCommand");
    qRegisterMetaType<FileDeleteQueryResult>("FileDeleteQueryResult");
    qRegisterMetaType<DirectoryAddQueryCommand>("DirectoryAddQueryCommand");
    qRegisterMetaType<DirectoryAddQueryResult>("DirectoryAddQueryResult");
    qRegisterMetaType<FileSystemRefresh>("FileSystemRefresh");
    qRegisterMetaType<FileRenameQueryCommand>("FileRenameQueryCommand");
    qRegisterMetaType<FileRenameQueryResult>("FileRenameQueryResult");
    qRegisterMetaType<FileCopyMoveQueryCommand>("FileCopyMoveQueryCommand");
    qRegisterMetaType<FileCopyMoveQueryResult>("FileCopyMoveQueryResult");
    qRegisterMetaType<UploadQueueQueryCommand>("UploadQueueQueryCommand");
    qRegisterMetaType<UploadQueueItemInfo>("UploadQueueItemInfo");
    qRegisterMetaType<UploadQueueQueryInfo>("UploadQueueQueryInfo");
    qRegisterMetaType<SummaryTaskListQueryCommand>("SummaryTaskListQueryCommand");
    qRegisterMetaType<SummaryTaskListItemInfo>("SummaryTaskListItemInfo");
    qRegisterMetaType<SummaryTaskListQueryInfo>("SummaryTaskListQueryInfo");
    qRegisterMetaType<CameraInfo>("CameraInfo");
}

// Every program that links the protocol gets the registrations when its
// application object is made.
Q_COREAPP_STARTUP_FUNCTION(registerProtocolMetaTypes)
