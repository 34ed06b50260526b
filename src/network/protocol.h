#ifndef PROTOCOL_H
#define PROTOCOL_H

// The message protocol that every program of the system speaks: one message
// is one frame of a 28-byte little-endian header (size, type, flags, the
// remote client's descriptor and five counts) followed by the message's
// values grouped by width and its byte arrays (see protocol-codec.h).
// BaseProtocol writes and checks the frame once; a message class only puts
// its fields into the five lists (FillArrays) and takes them back
// (FillVariables). Each class keeps its fixed numbers of one width together
// in an anonymous union with an array over them (value1bits, value4bits,
// value8bits), so a group is copied to and from its list in declaration
// order; floats and doubles travel as their bit patterns.
//
// Reading follows one rule unless a class says otherwise: a group is filled
// from the start of its list, as many fields as the list holds and the group
// has; fields beyond the received values keep their value, surplus values
// are ignored, a flag is true for any non-zero byte, and the i-th string
// field is read from array i when that array arrived.

#include "protocol-codec.h"
#include "utility/printfigures.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfoList>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <cstring>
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
    static void putStrings(std::vector<QByteArray> &list, std::initializer_list<const QString *> strings);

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
    static void takeStrings(std::initializer_list<QString *> strings, const std::vector<QByteArray> &list);
};

// Register every message class (and the enumerations that signals carry) as
// a Qt meta-type, so queued signals can carry them. It runs by itself when
// the application object is created; calling it again does no harm.
void registerProtocolMetaTypes();

// ===========================================================================
// Status, settings and print messages
// ===========================================================================

// A textual request ("home.getinfo", "system.powerloss", ...).
class QueryCommand : public BaseProtocol
{
public:
    QueryCommand();
    PROTOCOL_FILL_SLOTS

    QString command;
};

// The status snapshot of the printer.
class HomeInfo : public BaseProtocol
{
public:
    HomeInfo();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            bool isInitialized;
            bool isPreloading;
            bool isSerialConnected;
            bool showPrintCompletedInfo;
            bool showPowerLossPanel;
            bool showPowerDownPanel;
            bool showExtrudeRetractPanel;
            bool showExtrudeRetractStep;
            bool showCalibrationPanel;
            bool isWaitForTargetTemp;
            bool showFirmwareUpdatePanel;
            bool showLoadingPanel;
            bool isFileLoading;
            bool isPrintLoading;
            bool isWaitingOperation;
            bool isWifiLoading;
            bool isPrinting;
            bool isWifiConnected;
            bool isEthernetConnected;
            bool isSafeMode;
            bool showPreExtrudeStep;
            bool isCameraConnected;
        };
        bool value1bits[22];
    };
    union {
        struct {
            float extruderTemp1;
            float targetExtruderTemp1;
            float extruderTemp2;
            float targetExtruderTemp2;
            float bedTemp;
            float targetBedTemp;
            float printSpeed;
            float fanSpeed;
            float flowRate;
            float flowRate2;
            float printProgress;
            float printHeight;
            float totalHeight;
            qint32 currentPrintState; // PRINT_PAUSED 0, PRINT_RUN 1, PRINT_STOP 2
            qint32 operationMode;     // STOP_PRINT 0, PAUSE_PRINT 1, RESUME_PRINT 2
            float batteryVolatage;
            float batteryRatio;
            qint32 nozzleNum;
            qint32 powerLossPanelFileNum;
            qint32 currentLayer;
            qint32 totalLayer;
            float targetPrintSpeed;
            float targetFanSpeed;
            float targetflowRate;
            float targetflowRate2;
            float currentFilamentUsedInMM1;
            float currentFilamentUsedInMM2;
        };
        qint32 value4bits[27];
    };
    union {
        struct {
            qint64 printTime;
            qint64 printEstimatedTime;
            qint64 printTotalTime;
            qint64 storageAvailableInKBytes;
        };
        qint64 value8bits[4];
    };
    QString gcodeName;
    QString serialErrorStr;
    QString languageStr;
};

// Raw G-code lines to send to the motion board, one array each.
class SendGCodeCommand : public BaseProtocol
{
public:
    SendGCodeCommand();
    PROTOCOL_FILL_SLOTS

    void setCommands(const std::vector<QString> &list) { commands = list; }

    std::vector<QString> commands;
};

// A request to start, pause, resume, stop or recover a print.
class PrintOperationQueryCommand : public BaseProtocol
{
public:
    enum OperationMode : qint32 {
        QUERY_PRINTNONE = 0,
        QUERY_PRINTSTART = 1,
        QUERY_PRINTPAUSE = 2,
        QUERY_PRINTRESUME = 3,
        QUERY_PRINTSTOP = 4,
        QUERY_PRINTRESTART = 5,
        QUERY_PRINTRECOVER = 6,
        QUERY_PRINTRECOVER_WITHPOWERNAME = 7
    };

    PrintOperationQueryCommand();
    PROTOCOL_FILL_SLOTS

    OperationMode operate;
    QString fileName; // G-code file to start or power-loss record to resume
};

// The answer to a print operation.
class PrintOperationResponse : public BaseProtocol
{
public:
    enum OperationResult : qint32 {
        OPERATE_OK = 0,
        OPERATE_NOTREADY = 1,
        OPERATE_SHOWCOMPLETE = 2,
        OPERATE_SHOWPOWERLOSS = 3,
        OPERATE_SHOWPOWERDOWN = 4,
        OPERATE_SHOWEXTRUDERETRACT = 5,
        OPERATE_SHOWCALIBRATE = 6,
        OPERATE_BUSY = 7,
        OPERATE_FILE_NOTEXIST = 8,
        OPERATE_IS_PRINTING = 9,
        OPERATE_IS_PAUSE = 10,
        OPERATE_IS_STOP = 11,
        OPERATE_FAILED = 12
    };

    PrintOperationResponse();
    PROTOCOL_FILL_SLOTS

    OperationResult operateRet; // OPERATE_FAILED until a decision is made
};

// The settings page.
class SettingInfo : public BaseProtocol
{
public:
    SettingInfo();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            bool isWifiConnected;
            bool isEthernetConnected;
            bool isWifiPowerOn;
            bool currentWifiKeyFlag;
        };
        bool value1bits[4];
    };
    union {
        struct {
            float currentWifiQuality;
            qint32 screenBrightness;
            float currentWifiSignal;
        };
        qint32 value4bits[3];
    };
    union {
        struct {
            qint64 storageAvailableInKBytes;
            qint64 storageUsedInKBytes;
        };
        qint64 value8bits[2];
    };
    QString printerName;
    QString printerType;
    QString printerSerialNo;
    QString printerVersion;
    QString updateStr;
    QString networkIP;
    QString networkMask;
    QString networkGate;
    QString networkDNS;
    QString currentWifiESSID;
    QString wifiIP;
    QString wifiGate;
    QString wifiDNS;
    QString firmwareVerStr;
};

// The interrupted-print record as it travels.
class PowerLossInfo : public BaseProtocol
{
public:
    PowerLossInfo();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 printLineNo;
            qint32 printTotalLine;
            qint32 boardBufferSize;
            qint32 lossType;
        };
        qint32 value4bits[4];
    };
    union {
        struct {
            qint64 printTime;
            qint64 totalTime;
            double printHeight;
            double totalHeight;
            double printTemperature1;
            double printTemperature2;
            double printBedTemperature;
            qint64 gcodeFileSize;
            double filamentUsed1InMM;
            double filamentUsed2InMM;
            qint64 estimatedTime;
            qint64 estimatedFilament1;
            qint64 estimatedFilament2;
            qint64 gcodeInitialFileSize;
            qint64 printInitialTimeStamp;
            double filamentUsed1InMG;
            double filamentUsed2InMG;
        };
        qint64 value8bits[17];
    };
    QString fileName;       // the G-code file
    QString sourceFileName; // the record file
    QString taskHash;
};

// ===========================================================================
// File-system messages
// ===========================================================================

// A request for one page of a directory listing.
class FileListQueryCommand : public BaseProtocol
{
public:
    FileListQueryCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 isUSBDrive;
            qint32 fileListIndex; // first entry of the page
            qint32 fileNum;       // entries asked for; negative for all
        };
        qint32 value4bits[3];
    };
    QString dirName;
};

// One page of a listing: seven parallel lists, one entry per file.
class LocalFileListInfo : public BaseProtocol
{
public:
    LocalFileListInfo();
    PROTOCOL_FILL_SLOTS

    // Replace the four entry lists with `files` from `index` on, at most
    // `len` entries (all when `len` is negative). A negative `index` counts
    // as 0. The statistics lists are not touched.
    void setFileList(const QFileInfoList &files, int index, int len);
    // Append one statistics triple; one per listed entry.
    void addStatInfo(float time, float filament1, float filament2);

    // "yyyy-MM-dd HH:mm:ss:zzz" of the local time, then "+" and the offset
    // from UTC in seconds.
    static QString modificationTimeText(const QDateTime &time);

    std::vector<bool> dirTestList;
    std::vector<qint64> fileSizeList;
    std::vector<QString> fileNameList;
    std::vector<QString> fileLastModifiedTimeList;
    std::vector<float> gcodePrintTimeList;
    std::vector<float> gcodePrintFilament1List;
    std::vector<float> gcodePrintFilament2List;
};

// A request for one chunk of a file.
class FileDataQueryCommand : public BaseProtocol
{
public:
    FileDataQueryCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 bufId;
        };
        qint32 value4bits[1];
    };
    union {
        struct {
            qint64 taskID;
            qint64 fileOffset;
        };
        qint64 value8bits[2];
    };
    QString fileName;
};

// One chunk of a file.
class LocalFileData : public BaseProtocol
{
public:
    LocalFileData();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 bufId;
            qint32 bufLength;
        };
        qint32 value4bits[2];
    };
    union {
        struct {
            qint64 taskID;
            qint64 fileSize;
        };
        qint64 value8bits[2];
    };
    QByteArray buffer; // raw file bytes
};

// The interrupted print tasks, each a PowerLossInfo flattened into three
// lists: task i lies at valueList4 4i..4i+3, valueList8 17i..17i+16 and
// fileNameList 2i, 2i+1.
class TempTaskListInfo : public BaseProtocol
{
public:
    static constexpr int Values4PerTask = 4;
    static constexpr int Values8PerTask = 17;
    static constexpr int NamesPerTask = 2;

    TempTaskListInfo();
    PROTOCOL_FILL_SLOTS

    // Append one task (its taskHash is not carried).
    void addNewTempTask(const PowerLossInfo &info);
    // Read task `index` back; false, with `info` untouched, when the lists
    // do not hold all of its values.
    bool getTempTask(int index, PowerLossInfo &info) const;
    // Number of complete tasks the lists hold.
    int getTempTaskListCount() const;

    std::vector<qint32> valueList4;
    std::vector<qint64> valueList8;
    std::vector<QString> fileNameList;
};

class FileDeleteQueryCommand : public BaseProtocol
{
public:
    FileDeleteQueryCommand();
    PROTOCOL_FILL_SLOTS

    void AddFile(const QString &name) { deleteFileList.push_back(name); }

    QString currentDir;
    std::vector<QString> deleteFileList;
};

class FileDeleteQueryResult : public BaseProtocol
{
public:
    FileDeleteQueryResult();
    PROTOCOL_FILL_SLOTS

    void AddState(bool state) { deleteFileStates.push_back(state); }

    std::vector<bool> deleteFileStates; // one success flag per requested name
};

class DirectoryAddQueryCommand : public BaseProtocol
{
public:
    DirectoryAddQueryCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 isUSBDrive;
        };
        qint32 value4bits[1];
    };
    QString currentDir;
    QString newDirName;
};

enum DirectoryAddState : qint32 { ADD_DIR_OK = 0, ADD_DIR_EXIST = 1, ADD_DIR_FAILED = 2 };

class DirectoryAddQueryResult : public BaseProtocol
{
public:
    DirectoryAddQueryResult();
    PROTOCOL_FILL_SLOTS

    DirectoryAddState addResult; // ADD_DIR_FAILED by default
};

// Tells the screen to reread a directory.
class FileSystemRefresh : public BaseProtocol
{
public:
    FileSystemRefresh();
    PROTOCOL_FILL_SLOTS

    QString currentDir;
};

class FileRenameQueryCommand : public BaseProtocol
{
public:
    FileRenameQueryCommand();
    PROTOCOL_FILL_SLOTS

    QString sourceFullName;
    QString newFileName;
};

enum FileRenameState : qint32 { RENAME_FILE_OK = 0, RENAME_FILE_EXIST = 1, RENAME_FILE_FAILED = 2 };

class FileRenameQueryResult : public BaseProtocol
{
public:
    FileRenameQueryResult();
    PROTOCOL_FILL_SLOTS

    FileRenameState renameResult; // RENAME_FILE_FAILED by default
};

class FileCopyMoveQueryCommand : public BaseProtocol
{
public:
    FileCopyMoveQueryCommand();
    PROTOCOL_FILL_SLOTS

    void AddFile(const QString &name) { copyMoveSelectedFiles.push_back(name); }

    bool isFileListCopyMode; // true: copy, false: move
    QString targetDir;
    std::vector<QString> copyMoveSelectedFiles;
};

class FileCopyMoveQueryResult : public BaseProtocol
{
public:
    FileCopyMoveQueryResult();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            bool copymoveResult;
            bool isFileListCopyMode;
        };
        bool value1bits[2];
    };
};

// ===========================================================================
// Connection, queue, task-list and camera messages
// ===========================================================================

enum CONNECTION_RESULT : qint32 { CONNECTION_ERROR = 0, CONNECTIO_OK = 1, CONNECTIO_EXCEEDMAXNUM = 2 };

// Written to a client that a listener refuses.
class ConnectionResponse : public BaseProtocol
{
public:
    ConnectionResponse();
    PROTOCOL_FILL_SLOTS

    CONNECTION_RESULT connRet; // CONNECTION_ERROR until the sender sets it
};

class UploadQueueQueryCommand : public BaseProtocol
{
public:
    UploadQueueQueryCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 queueIndex; // first entry of the page
            qint32 querySize;  // entries asked for
        };
        qint32 value4bits[2];
    };
};

class SummaryTaskListQueryCommand : public BaseProtocol
{
public:
    SummaryTaskListQueryCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 listIndex;
            qint32 querySize;
        };
        qint32 value4bits[2];
    };
    QString keyword;
    QString changedTaskHash;
    QString changedTag;
};

// One entry of the upload queue; travels only flattened inside
// UploadQueueQueryInfo.
class UploadQueueItemInfo : public BaseProtocol
{
public:
    UploadQueueItemInfo();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 uploadState;
            qint32 lastBufId;
            float printTime;
            float filamentUsed1InG;
            float filamentUsed2InG;
        };
        qint32 value4bits[5];
    };
    union {
        struct {
            qint64 fileSize;
            qint64 dataSize;
            qint64 sendBytes;
            qint64 threadID;
            qint64 taskID;
            double speed;
        };
        qint64 value8bits[6];
    };
    QString fileName;
    QString fullPath;
    QString dataName;
    QString fileLastModifiedTime;
};

// One print task of the task summary: its figures (PrintFigures) and four
// strings; travels only flattened inside SummaryTaskListQueryInfo.
class SummaryTaskListItemInfo : public BaseProtocol, public PrintFigures
{
public:
    SummaryTaskListItemInfo();
    PROTOCOL_FILL_SLOTS

    QString fileName;
    QString userTag;
    QString dataHash;
    QString taskHash;
};

// The list pages below share one head: the four counts property1Num,
// property4Num, property8Num and propertyStrNum (fixed 1-byte, 4-byte,
// 8-byte and string fields after the counts), then the fixed fields, then
// the flattened items. A reader goes by the received counts, so a newer
// writer's extra fixed fields are skipped.

// One page of the upload queue; item i lies at valueList4 5i..5i+4,
// valueList8 6i..6i+5 and fileStrList 4i..4i+3.
class UploadQueueQueryInfo : public BaseProtocol
{
public:
    static constexpr int Values4PerItem = 5;
    static constexpr int Values8PerItem = 6;
    static constexpr int StringsPerItem = 4;

    UploadQueueQueryInfo();
    PROTOCOL_FILL_SLOTS

    void addNewUploadQueueItem(const UploadQueueItemInfo &info);
    // Read item `index` back; false, with `info` untouched, when the lists
    // do not hold all of its values.
    bool getUploadQueueItem(int index, UploadQueueItemInfo &info) const;
    // Number of complete items the lists hold.
    int getUploadQueueItemCount() const;

    union {
        struct {
            qint32 property1Num;
            qint32 property4Num;
            qint32 property8Num;
            qint32 propertyStrNum;
            qint32 queueIndex; // echo of the request
            qint32 itemSize;   // items in this page
            qint32 totalSize;  // entries in the whole queue
        };
        qint32 value4bits[7];
    };
    std::vector<qint32> valueList4;
    std::vector<qint64> valueList8;
    std::vector<QString> fileStrList;
};

// One page of the print-task summary; item i lies at valueList4 9i..9i+8,
// valueList8 6i..6i+5 and fileStrList 4i..4i+3.
class SummaryTaskListQueryInfo : public BaseProtocol
{
public:
    static constexpr int Values4PerItem = 9;
    static constexpr int Values8PerItem = 6;
    static constexpr int StringsPerItem = 4;

    SummaryTaskListQueryInfo();
    PROTOCOL_FILL_SLOTS

    void addNewSummaryTaskItem(const SummaryTaskListItemInfo &info);
    bool getSummaryTaskItem(int index, SummaryTaskListItemInfo &info) const;
    int getSummaryTaskItemCount() const;

    union {
        struct {
            qint32 property1Num;
            qint32 property4Num;
            qint32 property8Num;
            qint32 propertyStrNum;
            qint32 listIndex;
            qint32 itemSize;      // items in this page
            qint32 filteredCount; // tasks matching the keyword
            qint32 allCount;      // all tasks
            qint32 lockFailed;
            qint32 requestListIndex;
            qint32 requestQuerySize;
            float summaryTaskAllFilamentUsed;
            float summaryTaskFilterFilamentUsed;
            float summaryTaskAllFilamentUsed1;
            float summaryTaskAllFilamentUsed2;
            float summaryTaskFilterFilamentUsed1;
            float summaryTaskFilterFilamentUsed2;
        };
        qint32 value4bits[17];
    };
    union {
        struct {
            qint64 summaryTaskAllPrintTime;
            qint64 summaryTaskFilterPrintTime;
        };
        qint64 value8bits[2];
    };
    QString requestKeyword; // echo of the request's keyword
    std::vector<qint32> valueList4;
    std::vector<qint64> valueList8;
    std::vector<QString> fileStrList;
};

enum CameraStateFlag : qint32 {
    CAMERA_STATE_NONE = 0,
    CAMERA_STATE_INITING = 1,
    CAMERA_STATE_NOTFOUND = 2,
    CAMERA_STATE_DISCONNECTED = 3,
    CAMERA_STATE_CONNECTED = 4,
    CAMERA_STATE_BUSY = 5,
    CAMERA_STATE_CONNECTING = 6,
    CAMERA_STATE_CLOSING = 7
};

// The camera details with the list of camera devices.
class CameraInfo : public BaseProtocol
{
public:
    CameraInfo();
    PROTOCOL_FILL_SLOTS

    void addNewCameraPath(const QString &path);
    bool getCameraPath(int index, QString &path) const;
    int getCameraCount() const;

    union {
        struct {
            qint32 property1Num;
            qint32 property4Num;
            qint32 property8Num;
            qint32 propertyStrNum;
            CameraStateFlag currentCameraState;
            qint32 itemSize; // camera devices listed
            qint32 currentCameraServerPort;
        };
        qint32 value4bits[7];
    };
    QString currentCameraName;
    QString currentCameraUserName;
    QString currentCameraPassword;
    QString currentCameraAPI;
    QString currentCameraAuthAPI;
    QString currentCameraTakeShotAPI;
    std::vector<qint32> valueList4;
    std::vector<qint64> valueList8;
    std::vector<QString> cameraPathList;
};

Q_DECLARE_METATYPE(QueryCommand)
Q_DECLARE_METATYPE(HomeInfo)
Q_DECLARE_METATYPE(SendGCodeCommand)
Q_DECLARE_METATYPE(FileListQueryCommand)
Q_DECLARE_METATYPE(LocalFileListInfo)
Q_DECLARE_METATYPE(FileDataQueryCommand)
Q_DECLARE_METATYPE(LocalFileData)
Q_DECLARE_METATYPE(PrintOperationQueryCommand)
Q_DECLARE_METATYPE(PrintOperationQueryCommand::OperationMode)
Q_DECLARE_METATYPE(PrintOperationResponse)
Q_DECLARE_METATYPE(PrintOperationResponse::OperationResult)
Q_DECLARE_METATYPE(SettingInfo)
Q_DECLARE_METATYPE(PowerLossInfo)
Q_DECLARE_METATYPE(ConnectionResponse)
Q_DECLARE_METATYPE(TempTaskListInfo)
Q_DECLARE_METATYPE(FileDeleteQueryCommand)
Q_DECLARE_METATYPE(FileDeleteQueryResult)
Q_DECLARE_METATYPE(DirectoryAddQueryCommand)
Q_DECLARE_METATYPE(DirectoryAddQueryResult)
Q_DECLARE_METATYPE(FileSystemRefresh)
Q_DECLARE_METATYPE(FileRenameQueryCommand)
Q_DECLARE_METATYPE(FileRenameQueryResult)
Q_DECLARE_METATYPE(FileCopyMoveQueryCommand)
Q_DECLARE_METATYPE(FileCopyMoveQueryResult)
Q_DECLARE_METATYPE(UploadQueueQueryCommand)
Q_DECLARE_METATYPE(UploadQueueItemInfo)
Q_DECLARE_METATYPE(UploadQueueQueryInfo)
Q_DECLARE_METATYPE(SummaryTaskListQueryCommand)
Q_DECLARE_METATYPE(SummaryTaskListItemInfo)
Q_DECLARE_METATYPE(SummaryTaskListQueryInfo)
Q_DECLARE_METATYPE(CameraInfo)

#endif // PROTOCOL_H
