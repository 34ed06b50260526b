#ifndef PROTOCOL_LISTS_H
#define PROTOCOL_LISTS_H

// The connection answer, the upload-queue and print-task summary pages
// with the item records that travel flattened inside them, and the camera
// details (types 16 and 30 to 36).

#include "protocol-base.h"
#include "utility/printfigures.h"

#include <QMetaType>
#include <QString>

#include <vector>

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

Q_DECLARE_METATYPE(ConnectionResponse)
Q_DECLARE_METATYPE(UploadQueueQueryCommand)
Q_DECLARE_METATYPE(UploadQueueItemInfo)
Q_DECLARE_METATYPE(UploadQueueQueryInfo)
Q_DECLARE_METATYPE(SummaryTaskListQueryCommand)
Q_DECLARE_METATYPE(SummaryTaskListItemInfo)
Q_DECLARE_METATYPE(SummaryTaskListQueryInfo)
Q_DECLARE_METATYPE(CameraInfo)

#endif // PROTOCOL_LISTS_H
