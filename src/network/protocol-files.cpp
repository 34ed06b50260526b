// File-system messages.

#include "protocol.h"

#include <QFileInfo>

// ---- FileListQueryCommand ----

FileListQueryCommand::FileListQueryCommand()
    : BaseProtocol(MessageType::FileListQueryCommand)
    , value4bits{}
{
}

// FillArrays and FillVariables of a class are a pair: values carry no names in the frame, so
// position in the list is the only link between a field and its value. Reordering or inserting a
// field on one side alone shifts the ones after it.
void FileListQueryCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                      std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    putStrings(dataArray, {&dirName});
}

void FileListQueryCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                         const std::vector<uint32> &data4, const std::vector<uint64> &,
                                         const std::vector<QByteArray> &dataArray)
{
    // Copies as many values as both sides have, so a shorter list from the sender leaves the
    // remaining elements as they were.
    takeValues(value4bits, data4);
    takeStrings({&dirName}, dataArray);
}

// ---- LocalFileListInfo ----

LocalFileListInfo::LocalFileListInfo()
    : BaseProtocol(MessageType::LocalFileListInfo)
{
}

// Milliseconds follow a third colon, and the number after the plus sign is the offset from UTC in
// seconds, so a clock eight hours ahead of UTC ends in "+28800".
QString LocalFileListInfo::modificationTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz"))
           + QStringLiteral("+%1").arg(time.offsetFromUtc());
}

// Takes one page of files. A negative index starts at the first file and a negative len means all
// the rest. With 10 files, index 8 and len 5, first is 8 and end is min(13, 10) = 10, so two
// entries result; an index past the end yields empty lists.
void LocalFileListInfo::setFileList(const QFileInfoList &files, int index, int len)
{
    // Only the four lists filled below are emptied. The three statistics lists belong to
    // addStatInfo and stay as they are.
    dirTestList.clear();
    fileSizeList.clear();
    fileNameList.clear();
    fileLastModifiedTimeList.clear();

    // The range is computed in 64 bits so that first + len cannot overflow for large arguments.
    const qint64 count = files.size();
    const qint64 first = qMax(index, 0);
    const qint64 end = qMin(first + (len < 0 ? count : qint64(len)), count);
    // Each pass appends once to all four lists, which keeps them equally long: position i
    // describes the same file in each.
    for (qint64 i = first; i < end; ++i) {
        const QFileInfo &info = files.at(int(i));
        dirTestList.push_back(info.isDir());
        fileSizeList.push_back(info.size());
        fileNameList.push_back(info.absoluteFilePath());
        fileLastModifiedTimeList.push_back(modificationTimeText(info.lastModified()));
    }
}

// Statistics carry no file name. They belong to the entry at the same position, so the calls must
// follow the order of the files given to setFileList, one call for each entry, directories
// included.
void LocalFileListInfo::addStatInfo(float time, float filament1, float filament2)
{
    gcodePrintTimeList.push_back(time);
    gcodePrintFilament1List.push_back(filament1);
    gcodePrintFilament2List.push_back(filament2);
}

// The number of entries in dirTestList leads: it fixes how many names and times go out, and the
// reader takes its entry count from the same flags.
void LocalFileListInfo::FillArrays(std::vector<uint8> &data1, std::vector<uint16> &, std::vector<uint32> &data4,
                                   std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    const std::size_t entries = dirTestList.size();
    // The statistics go out as three runs of equal length; a list longer
    // than the others is cut rather than read past its partners.
    const std::size_t stats =
        qMin(gcodePrintTimeList.size(), qMin(gcodePrintFilament1List.size(), gcodePrintFilament2List.size()));
    data1.reserve(entries);
    data4.reserve(3 * stats);
    data8.reserve(fileSizeList.size());
    dataArray.reserve(2 * entries);

    for (bool isDir : dirTestList)
        data1.push_back(isDir ? 1 : 0);
    // The runs follow one another instead of being interleaved. For two entries data4 holds time
    // 0, time 1, first filament 0, first filament 1, second filament 0, second filament 1.
    // floatBits keeps the exact bit pattern, where a plain conversion to an integer would lose the
    // fraction.
    for (const std::vector<float> *list : {&gcodePrintTimeList, &gcodePrintFilament1List, &gcodePrintFilament2List})
        for (std::size_t i = 0; i < stats; ++i)
            data4.push_back(FrameCodec::floatBits((*list)[i]));

    // The cast keeps all 64 bits, so the conversion back in FillVariables restores the same signed
    // size.
    for (qint64 size : fileSizeList)
        data8.push_back(uint64(size));

    // N names, then N times; a missing entry goes out empty so that the
    // reader's halfway split still pairs names with their times.
    if (entries == 0)
        return;
    for (const std::vector<QString> *list : {&fileNameList, &fileLastModifiedTimeList}) {
        for (std::size_t i = 0; i < entries; ++i) {
            // The array is added before the test so that its place exists even when the list is
            // too short. Two entries give name 0, name 1, time 0, time 1.
            dataArray.emplace_back();
            if (i < list->size())
                FillArray(dataArray.back(), (*list)[i]);
        }
    }
}

// Undoes the layout of FillArrays. The number of flags in data1 is the entry count, and the
// position of each statistic is worked out from it.
void LocalFileListInfo::FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &,
                                      const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                      const std::vector<QByteArray> &dataArray)
{
    const std::size_t entries = data1.size();
    dirTestList.assign(entries, false);
    for (std::size_t i = 0; i < entries; ++i)
        dirTestList[i] = data1[i] != 0;

    if (entries > 0) {
        gcodePrintTimeList.resize(entries, 0.0f);
        gcodePrintFilament1List.resize(entries, 0.0f);
        gcodePrintFilament2List.resize(entries, 0.0f);
        // The stride here is the entry count, whereas the sender's is its number of statistics, so
        // the runs line up only when the two are equal. With three entries the runs start at 0, 3
        // and 6. When data4 has fewer than 9 values, none of them is used.
        if (data4.size() >= 3 * entries) {
            for (std::size_t i = 0; i < entries; ++i) {
                gcodePrintTimeList[i] = FrameCodec::bitsFloat(data4[i]);
                gcodePrintFilament1List[i] = FrameCodec::bitsFloat(data4[entries + i]);
                gcodePrintFilament2List[i] = FrameCodec::bitsFloat(data4[2 * entries + i]);
            }
        }
    }

    fileSizeList.assign(data8.begin(), data8.end());

    // The first half are names and the rest times. FillArrays always sends an even number; for an
    // odd one the division rounds down, so 5 arrays give 2 names and 3 times.
    const std::size_t names = dataArray.size() / 2;
    fileNameList.clear();
    fileLastModifiedTimeList.clear();
    for (std::size_t i = 0; i < dataArray.size(); ++i)
        (i < names ? fileNameList : fileLastModifiedTimeList).push_back(FillQString(dataArray[i]));
}

// ---- FileDataQueryCommand ----

FileDataQueryCommand::FileDataQueryCommand()
    : BaseProtocol(MessageType::FileDataQueryCommand)
    , value4bits{}
    , value8bits{}
{
}

// The 4-byte and 8-byte groups travel in separate lists, so each starts at position 0 of its own
// list.
void FileDataQueryCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                      std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    putValues(data8, value8bits);
    putStrings(dataArray, {&fileName});
}

void FileDataQueryCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                         const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                         const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    // This relies on value8bits having elements 8 bytes wide; takeValues checks the width at
    // compile time.
    takeValues(value8bits, data8);
    takeStrings({&fileName}, dataArray);
}

// ---- LocalFileData ----

LocalFileData::LocalFileData()
    : BaseProtocol(MessageType::LocalFileData)
    , value4bits{}
    , value8bits{}
{
}

void LocalFileData::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                               std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    putValues(data8, value8bits);
    // The content goes out as raw bytes, without the UTF-16 conversion used for strings. An empty
    // buffer still adds an array, so the reader can tell empty content from an absent array.
    dataArray.push_back(buffer);
}

void LocalFileData::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                  const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                  const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    takeValues(value8bits, data8);
    // Without an array the previous content stays; an array of length 0 replaces it with an empty
    // buffer.
    if (!dataArray.empty())
        buffer = dataArray[0];
}

// ---- TempTaskListInfo ----

TempTaskListInfo::TempTaskListInfo()
    : BaseProtocol(MessageType::TempTaskListInfo)
{
}

// Flattens one task onto the end of three shared lists. Nothing marks where a task begins, so each
// call must append a full set to all three, in the order in which getTempTask reads it. Only the
// two value groups and the two names of info are kept.
void TempTaskListInfo::addNewTempTask(const PowerLossInfo &info)
{
    putValues(valueList4, info.value4bits);
    putValues(valueList8, info.value8bits);
    fileNameList.push_back(info.fileName);
    fileNameList.push_back(info.sourceFileName);
}

// Counts the tasks that are complete in all three lists. The divisions round down, so a partial
// task at the end, as a received frame may hold, is not counted.
int TempTaskListInfo::getTempTaskListCount() const
{
    return int(qMin(valueList4.size() / Values4PerTask,
                    qMin(valueList8.size() / Values8PerTask, fileNameList.size() / NamesPerTask)));
}

// Rebuilds task number index, counted from 0. On failure info is untouched; on success only the
// fields stored by addNewTempTask are overwritten.
bool TempTaskListInfo::getTempTask(int index, PowerLossInfo &info) const
{
    // This single check covers the name accesses below, since the count is bounded by the shortest
    // list.
    if (index < 0 || index >= getTempTaskListCount())
        return false;
    const std::size_t i = std::size_t(index);
    // The offset is in list elements, not bytes: task 2 starts after two full groups.
    takeValues(info.value4bits, valueList4, i * Values4PerTask);
    takeValues(info.value8bits, valueList8, i * Values8PerTask);
    // The names alternate, so the file name of a task comes first and its source file name right
    // after it.
    info.fileName = fileNameList[i * NamesPerTask];
    info.sourceFileName = fileNameList[i * NamesPerTask + 1];
    return true;
}

// The lists are already flat, so they are sent as they stand, and the number of tasks is not sent.
void TempTaskListInfo::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                  std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) const
{
    data4.assign(valueList4.begin(), valueList4.end());
    data8.assign(valueList8.begin(), valueList8.end());
    for (const QString &name : fileNameList)
        putStrings(dataArray, {&name});
}

// Takes over the lists without checking that their lengths fit together. getTempTaskListCount does
// that later, so readers should go through it and not through the list sizes.
void TempTaskListInfo::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                     const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                                     const std::vector<QByteArray> &dataArray)
{
    valueList4.assign(data4.begin(), data4.end());
    valueList8.assign(data8.begin(), data8.end());
    fileNameList.clear();
    for (const QByteArray &array : dataArray)
        fileNameList.push_back(FillQString(array));
}

// ---- FileDeleteQueryCommand / FileDeleteQueryResult ----

FileDeleteQueryCommand::FileDeleteQueryCommand()
    : BaseProtocol(MessageType::FileDeleteQueryCommand)
{
}

// The directory must be written first: the reader takes array 0 as the directory and everything
// after it as files to delete.
void FileDeleteQueryCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                                        std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putStrings(dataArray, {&currentDir});
    for (const QString &name : deleteFileList)
        putStrings(dataArray, {&name});
}

void FileDeleteQueryCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                           const std::vector<uint32> &, const std::vector<uint64> &,
                                           const std::vector<QByteArray> &dataArray)
{
    takeStrings({&currentDir}, dataArray);
    deleteFileList.clear();
    // Starts at 1 to skip the directory. Three arrays give two file names, and a frame with the
    // directory alone gives an empty list.
    for (std::size_t i = 1; i < dataArray.size(); ++i)
        deleteFileList.push_back(FillQString(dataArray[i]));
}

FileDeleteQueryResult::FileDeleteQueryResult()
    : BaseProtocol(MessageType::FileDeleteQueryResult)
{
}

// Each state becomes one byte, in list order. No file names are sent along, so only the position
// tells which state is meant.
void FileDeleteQueryResult::FillArrays(std::vector<uint8> &data1, std::vector<uint16> &, std::vector<uint32> &,
                                       std::vector<uint64> &, std::vector<QByteArray> &) const
{
    for (bool state : deleteFileStates)
        data1.push_back(state ? 1 : 0);
}

void FileDeleteQueryResult::FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &,
                                          const std::vector<uint32> &, const std::vector<uint64> &,
                                          const std::vector<QByteArray> &)
{
    // Cleared first, so that the list ends up exactly as long as the received one even when the
    // object is reused.
    deleteFileStates.clear();
    for (uint8 state : data1)
        deleteFileStates.push_back(state != 0);
}

// ---- DirectoryAddQueryCommand / DirectoryAddQueryResult ----

DirectoryAddQueryCommand::DirectoryAddQueryCommand()
    : BaseProtocol(MessageType::DirectoryAddQueryCommand)
    , value4bits{}
{
}

void DirectoryAddQueryCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                          std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putValues(data4, value4bits);
    // The two strings differ only by position: the existing directory is array 0 and the new name
    // array 1.
    putStrings(dataArray, {&currentDir, &newDirName});
}

void DirectoryAddQueryCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                             const std::vector<uint32> &data4, const std::vector<uint64> &,
                                             const std::vector<QByteArray> &dataArray)
{
    takeValues(value4bits, data4);
    takeStrings({&currentDir, &newDirName}, dataArray);
}

// Starts as failed, so a result that nobody set, or whose value could not be read, does not pass
// for success.
DirectoryAddQueryResult::DirectoryAddQueryResult()
    : BaseProtocol(MessageType::DirectoryAddQueryResult)
    , addResult(ADD_DIR_FAILED)
{
}

void DirectoryAddQueryResult::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                         std::vector<uint64> &, std::vector<QByteArray> &) const
{
    // The enumerator's number is what travels, so renumbering the states changes the meaning of
    // the frame for the other side.
    data4.push_back(uint32(addResult));
}

void DirectoryAddQueryResult::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                            const std::vector<uint32> &data4, const std::vector<uint64> &,
                                            const std::vector<QByteArray> &)
{
    // The range is tested before the cast, so an undefined number does not become a state.
    // ADD_DIR_FAILED serves as the upper limit: a state numbered above it would be ignored here. A
    // rejected or missing value leaves addResult as it was.
    if (!data4.empty() && data4[0] <= uint32(ADD_DIR_FAILED))
        addResult = DirectoryAddState(data4[0]);
}

// ---- FileSystemRefresh ----

FileSystemRefresh::FileSystemRefresh()
    : BaseProtocol(MessageType::FileSystemRefresh)
{
}

void FileSystemRefresh::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                                   std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    putStrings(dataArray, {&currentDir});
}

void FileSystemRefresh::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                      const std::vector<uint32> &, const std::vector<uint64> &,
                                      const std::vector<QByteArray> &dataArray)
{
    // The directory is the whole content of this message, so no other list is looked at.
    takeStrings({&currentDir}, dataArray);
}

// ---- FileRenameQueryCommand / FileRenameQueryResult ----

FileRenameQueryCommand::FileRenameQueryCommand()
    : BaseProtocol(MessageType::FileRenameQueryCommand)
{
}

void FileRenameQueryCommand::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &,
                                        std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    // The full source name goes first and the new name second; swapping them on one side would
    // exchange the two roles.
    putStrings(dataArray, {&sourceFullName, &newFileName});
}

void FileRenameQueryCommand::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                           const std::vector<uint32> &, const std::vector<uint64> &,
                                           const std::vector<QByteArray> &dataArray)
{
    takeStrings({&sourceFullName, &newFileName}, dataArray);
}

// Failure is the starting value here too, and it remains when FillVariables finds nothing usable.
FileRenameQueryResult::FileRenameQueryResult()
    : BaseProtocol(MessageType::FileRenameQueryResult)
    , renameResult(RENAME_FILE_FAILED)
{
}

void FileRenameQueryResult::FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                                       std::vector<uint64> &, std::vector<QByteArray> &) const
{
    data4.push_back(uint32(renameResult));
}

void FileRenameQueryResult::FillVariables(const std::vector<uint8> &, const std::vector<uint16> &,
                                          const std::vector<uint32> &data4, const std::vector<uint64> &,
                                          const std::vector<QByteArray> &)
{
    // The comparison is unsigned, so a sender's -1 arrives as 4294967295 and is rejected along
    // with other large numbers. The limit holds only while RENAME_FILE_FAILED is the highest
    // state.
    if (!data4.empty() && data4[0] <= uint32(RENAME_FILE_FAILED))
        renameResult = FileRenameState(data4[0]);
}

// ---- FileCopyMoveQueryCommand / FileCopyMoveQueryResult ----

FileCopyMoveQueryCommand::FileCopyMoveQueryCommand()
    : BaseProtocol(MessageType::FileCopyMoveQueryCommand)
    , isFileListCopyMode(false)
{
}

// The mode travels as one byte, and the strings follow the pattern of the delete command: array 0
// is the target directory, then come the selected files.
void FileCopyMoveQueryCommand::FillArrays(std::vector<uint8> &data1, std::vector<uint16> &, std::vector<uint32> &,
                                          std::vector<uint64> &, std::vector<QByteArray> &dataArray) const
{
    data1.push_back(isFileListCopyMode ? 1 : 0);
    putStrings(dataArray, {&targetDir});
    for (const QString &name : copyMoveSelectedFiles)
        putStrings(dataArray, {&name});
}

void FileCopyMoveQueryCommand::FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &,
                                             const std::vector<uint32> &, const std::vector<uint64> &,
                                             const std::vector<QByteArray> &dataArray)
{
    // Without a flag byte the mode keeps its value, which is false in a new object. Any non-zero
    // byte counts as true.
    if (!data1.empty())
        isFileListCopyMode = data1[0] != 0;
    takeStrings({&targetDir}, dataArray);
    // The old selection is dropped even when the frame names no files, so a reused object cannot
    // carry over files from an earlier command.
    copyMoveSelectedFiles.clear();
    for (std::size_t i = 1; i < dataArray.size(); ++i)
        copyMoveSelectedFiles.push_back(FillQString(dataArray[i]));
}

FileCopyMoveQueryResult::FileCopyMoveQueryResult()
    : BaseProtocol(MessageType::FileCopyMoveQueryResult)
    , value1bits{}
{
}

void FileCopyMoveQueryResult::FillArrays(std::vector<uint8> &data1, std::vector<uint16> &, std::vector<uint32> &,
                                         std::vector<uint64> &, std::vector<QByteArray> &) const
{
    // Writes one byte for each element of value1bits, 1 for true and 0 for false.
    putFlags(data1, value1bits);
}

void FileCopyMoveQueryResult::FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &,
                                            const std::vector<uint32> &, const std::vector<uint64> &,
                                            const std::vector<QByteArray> &)
{
    // Elements without a received byte keep their value, and surplus bytes are ignored.
    takeFlags(value1bits, data1);
}
