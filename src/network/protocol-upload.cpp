// The upload pieces and their answers.

#include "network/protocol-upload.h"

#include <QCoreApplication>

// ---- UploadFileData ----

UploadFileData::UploadFileData()
    : BaseProtocol(MessageType::UploadFileData)
    , value4bits{}
{
}

void UploadFileData::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    // The piece is raw bytes, so it goes in unconverted and does not pass through putStrings,
    // which encodes text. bufLength is sent as set, even if it differs from buffer.size().
    dataArray.push_back(buffer);
}

void UploadFileData::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                   const std::vector<uint32> &data4, const std::vector<uint64> &,
                                   const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    // An absent array leaves the old buffer in place, so a reused object can still hold the
    // previous piece.
    if (!dataArray.empty())
        buffer = dataArray[0];
}

// ---- UploadFileDataResponse ----

UploadFileDataResponse::UploadFileDataResponse()
    : BaseProtocol(MessageType::UploadFileDataResponse)
    , uploadRet(UPLOADFILE_ERROR)
    , lastBufID(0)
{
}

// Position tells the two numbers apart: the outcome must go first, the piece number second.
void UploadFileDataResponse::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                        std::vector<uint64> &, std::vector<QByteArray> &) const
{
    data4.push_back(uint32(uploadRet));
    data4.push_back(uint32(lastBufID));
}

void UploadFileDataResponse::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                           const std::vector<uint32> &data4, const std::vector<uint64> &,
                                           const std::vector<QByteArray> &)
{
    // The two values are judged separately: with 9 and 4 received, uploadRet is kept,
    // UPLOADFILE_ERROR in a fresh object, while lastBufID still becomes 4.
    if (!data4.empty() && data4[0] <= uint32(UPLOADFILE_FILE_OVERFLOW))
        uploadRet = UploadFileDataResult(data4[0]);
    if (data4.size() >= 2)
        lastBufID = qint32(data4[1]);
}

// ---- Meta-types ----

namespace {

void registerUploadMetaTypes()
{
    // Needed for queued signals, which look the type up by this exact name.
    qRegisterMetaType<UploadFileData>("UploadFileData");
    qRegisterMetaType<UploadFileDataResponse>("UploadFileDataResponse");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerUploadMetaTypes)
