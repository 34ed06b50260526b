// Upload, version, time and cloud messages of the user interface's links.

#include "network/protocol-ui.h"

#include <QCoreApplication>

// ---- FileUploadStartCommand ----

FileUploadStartCommand::FileUploadStartCommand()
    : BaseProtocol(MessageType::FileUploadStartCommand)
    , value8bits{}
{
}

// The order of pushing is the wire format: fileSize goes to data8[0], dataSize to data8[1] and
// fileName to array 0, where FillVariables looks for them. This holds only if the lists arrive
// empty.
void FileUploadStartCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                                        std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putValues(data8, value8bits);
    putStrings(dataArray, {&fileName});
}

// There is no way to report failure from here, so a short frame is read as far as it goes. With a
// single 8-byte value, fileSize is replaced and dataSize keeps its old value, 0 in a fresh object.
void FileUploadStartCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                           const std::vector<uint32> &, const std::vector<uint64> &data8,
                                           const std::vector<QByteArray> &dataArray)
{
    takeValues(value8bits, data8);
    takeStrings({&fileName}, dataArray);
}

// ---- FileUploadStartResponse ----

FileUploadStartResponse::FileUploadStartResponse()
    : BaseProtocol(MessageType::FileUploadStartResponse)
    , result(START_ERROR)
    , value8bits{}
{
}

void FileUploadStartResponse::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                         std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    // The result lies outside the union, so it is pushed by hand as the only 4-byte value.
    data4.push_back(uint32(result));
    putValues(data8, value8bits);
    putStrings(dataArray, {&targetFileName});
}

// The range check is unsigned, so a negative number, sent as 0xFFFFFFFF for -1, is refused like
// any number above 4: 4 stays START_FILE_CREATEERROR, 5 becomes START_ERROR. An empty list leaves
// the result as it was, which is START_ERROR only in a fresh object.
void FileUploadStartResponse::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                            const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                            const std::vector<QByteArray> &dataArray)
{
    // A result this program does not know is no permission to start.
    if (!data4.empty())
        result = data4[0] <= uint32(START_FILE_CREATEERROR) ? FileUploadStartResult(data4[0]) : START_ERROR;
    // The sizes and the name are taken whatever the result was, so a caller must look at the
    // result before relying on them.
    takeValues(value8bits, data8);
    takeStrings({&targetFileName}, dataArray);
}

// ---- UploadQueueData ----

UploadQueueData::UploadQueueData()
    : BaseProtocol(MessageType::UploadQueueData)
    , value4bits{}
    , value8bits{}
{
}

void UploadQueueData::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                 std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    // The double speed lies over value8bits[4], so its bits leave as a 64-bit integer with no
    // numeric conversion: 1.5 travels as 0x3FF8000000000000.
    putValues(data8, value8bits);
    // Each name takes its own array even when empty, so an upload without a dataName still has
    // fileName in array 0.
    putStrings(dataArray, {&fileName, &dataName});
}

void UploadQueueData::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                    const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                    const std::vector<QByteArray> &dataArray)
{
    // The state is stored as received, with no check against UPLOAD_STATE; code that switches on
    // it must allow for numbers outside 0 to 3.
    takeValues(value4bits, data4);
    takeValues(value8bits, data8);
    takeStrings({&fileName, &dataName}, dataArray);
}

// ---- UpdateVersionData ----

UpdateVersionData::UpdateVersionData()
    : BaseProtocol(MessageType::UpdateVersionData)
    , value4bits{}
{
}

void UpdateVersionData::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                   std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    // Position alone tells the ten numbers apart: 0 to 3 are the kwq version, 4 to 7 the firm
    // version, 8 and 9 the message ids. A field put in the middle would shift all later ones for a
    // peer built with the old order.
    putValues(data4, value4bits);
    putStrings(dataArray, {&kwqReleaseNote, &firmReleaseNote});
}

void UpdateVersionData::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                      const std::vector<uint32> &data4, const std::vector<uint64> &,
                                      const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    // If only one array arrives it is taken as kwqReleaseNote, and firmReleaseNote keeps its
    // former text.
    takeStrings({&kwqReleaseNote, &firmReleaseNote}, dataArray);
}

// ---- TimeSyncData ----

TimeSyncData::TimeSyncData()
    : BaseProtocol(MessageType::TimeSyncData)
    , value8bits{}
{
}

void TimeSyncData::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                              std::vector<uint64> &data8, std::vector<QByteArray> &) const
{
    // The sign survives the unsigned list because the bits are kept: -5 travels as
    // 0xFFFFFFFFFFFFFFFB and is read back as -5.
    putValues(data8, value8bits);
}

void TimeSyncData::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                 const std::vector<uint32> &, const std::vector<uint64> &data8,
                                 const std::vector<QByteArray> &)
{
    // Without an 8-byte value a fresh object keeps offset 0, which means no correction.
    takeValues(value8bits, data8);
}

// ---- TouchUISelectionInfo ----

TouchUISelectionInfo::TouchUISelectionInfo()
    : BaseProtocol(MessageType::TouchUISelectionInfo)
    , value4bits{}
{
}

void TouchUISelectionInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                      std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    putStrings(dataArray, {&fileName});
}

void TouchUISelectionInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                         const std::vector<uint32> &data4, const std::vector<uint64> &,
                                         const std::vector<QByteArray> &dataArray)
{
    // A missing value leaves UISELECTION_NONE in a fresh object; a number outside UISelectionType
    // is stored unchanged.
    takeValues(value4bits, data4);
    takeStrings({&fileName}, dataArray);
}

// ---- MachineBindCommand ----

MachineBindCommand::MachineBindCommand()
    : BaseProtocol(MessageType::MachineBindCommand)
    , value4bits{}
{
}

void MachineBindCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                    std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    // All three strings are written whatever bindType says, so printType keeps array 2 even when
    // userName and password are empty. The order must match the list in FillVariables.
    putStrings(dataArray, {&userName, &password, &printType});
}

void MachineBindCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                       const std::vector<uint32> &data4, const std::vector<uint64> &,
                                       const std::vector<QByteArray> &dataArray)
{
    // The command number is not checked here, and it does not decide which strings are read.
    takeValues(value4bits, data4);
    takeStrings({&userName, &password, &printType}, dataArray);
}

// ---- MachineBindInfo ----

MachineBindInfo::MachineBindInfo()
    : BaseProtocol(MessageType::MachineBindInfo)
    , value4bits{}
{
}

void MachineBindInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                 std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    putStrings(dataArray, {&message});
}

void MachineBindInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                    const std::vector<uint32> &data4, const std::vector<uint64> &,
                                    const std::vector<QByteArray> &dataArray)
{
    // The result and the text are read independently: a frame may bring a message while resultType
    // keeps its old value, BIND_RESULT_NONE in a fresh object.
    takeValues(value4bits, data4);
    takeStrings({&message}, dataArray);
}

// ---- Meta-types ----

namespace {

// The messages travel in queued signals between threads.
void registerUiProtocolMetaTypes()
{
    // A queued connection finds the type by its name at run time, so each string must match the
    // spelling in the signal's signature. A new message class sent this way needs a line here as
    // well as its Q_DECLARE_METATYPE.
    qRegisterMetaType<FileUploadStartCommand>("FileUploadStartCommand");
    qRegisterMetaType<FileUploadStartResponse>("FileUploadStartResponse");
    qRegisterMetaType<UploadQueueData>("UploadQueueData");
    qRegisterMetaType<UpdateVersionData>("UpdateVersionData");
    qRegisterMetaType<TimeSyncData>("TimeSyncData");
    qRegisterMetaType<TouchUISelectionInfo>("TouchUISelectionInfo");
    qRegisterMetaType<MachineBindCommand>("MachineBindCommand");
    qRegisterMetaType<MachineBindInfo>("MachineBindInfo");
}

} // namespace

// Runs while the application object is being constructed, so the types are known before its event
// loop delivers a queued signal.
Q_COREAPP_STARTUP_FUNCTION(registerUiProtocolMetaTypes)
