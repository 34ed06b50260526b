#ifndef PROTOCOL_UI_H
#define PROTOCOL_UI_H

// The message classes that only the user interface and the daemons that
// talk to it carry: the upload daemon's messages (12, 13, 18), the update
// checker's version report (17), the time-sync program's clock correction
// (29) and the cloud client's messages (37, 38, 39). The two item records
// that travel flattened inside the list pages, UploadQueueItemInfo (31) and
// SummaryTaskListItemInfo (34), and the page builder
// UploadQueueQueryInfo::addNewUploadQueueItem live with the pages in
// protocol-lists.h. Also here: the upload bookkeeping record UploadFileItem.
//
// Every class writes and reads the frame of protocol.h by its reading rule:
// none uses the 1-byte or 2-byte lists, and none checks the type ID of the
// frame it reads.

#include "network/protocol.h"

#include <QMetaType>
#include <QString>

enum FileUploadStartResult : qint32 {
    START_OK = 0,
    START_BUSY = 1,
    START_ERROR = 2,
    START_DISKFULL = 3,
    START_FILE_CREATEERROR = 4
};

enum UPLOAD_STATE : qint32 { UPLOAD_PREPARE = 0, UPLOAD_RUN = 1, UPLOAD_COMPLETED = 2, UPLOAD_ERROR = 3 };

enum UISelectionType : qint32 {
    UISELECTION_NONE = 0,
    UISELECTION_COMPLETE_ADD = 1,
    UISELECTION_COMPLETE_REPRINT = 2,
    UISELECTION_COMPLETE_DONE = 3,
    UISELECTION_PRINT_STOP = 4
};

enum MachineBindCommandType : qint32 { BIND_COMMAND_NONE = 0, BIND_COMMAND_LOGIN = 1, BIND_COMMAND_SEND = 2 };

enum MachineBindResultType : qint32 {
    BIND_RESULT_NONE = 0,
    BIND_RESULT_REG_OK = 1,
    BIND_RESULT_REG_FAILED_SERVER_ERROR = 2,
    BIND_RESULT_REG_FAILED_TOKEN_EXPIRED = 3,
    BIND_RESULT_REG_FAILED_SIGN_ERROR = 4,
    BIND_RESULT_REG_FAILED_NAMEPASS_INVALID = 5,
    BIND_RESULT_REG_NETWORK_ERROR = 6,
    BIND_RESULT_CLIENT_UNBINDED = 7,
    BIND_RESULT_CLIENT_NETWORK_ERROR = 8
};

// ===========================================================================
// Upload messages
// ===========================================================================

// A client asks to start uploading a G-code file of fileSize bytes with a
// companion print data file of dataSize bytes.
class FileUploadStartCommand : public BaseProtocol
{
public:
    FileUploadStartCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint64 fileSize;
            qint64 dataSize;
        };
        qint64 value8bits[2];
    };
    QString fileName;
};

// The answer: whether the upload may start, and the name the file will be
// stored under; the sizes echo the request.
class FileUploadStartResponse : public BaseProtocol
{
public:
    FileUploadStartResponse();
    PROTOCOL_FILL_SLOTS

    FileUploadStartResult result; // START_ERROR by default; read back as START_ERROR when out of range
    union {
        struct {
            qint64 fileSize;
            qint64 dataSize;
        };
        qint64 value8bits[2];
    };
    QString targetFileName;
};

// The state of one upload, reported by the upload daemon.
class UploadQueueData : public BaseProtocol
{
public:
    UploadQueueData();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 uploadState; // values of UPLOAD_STATE
        };
        qint32 value4bits[1];
    };
    union {
        struct {
            qint64 taskID;
            qint64 fileSize;
            qint64 dataSize;
            qint64 sendBytes;
            double speed;
        };
        qint64 value8bits[5];
    };
    QString fileName;
    QString dataName;
};

// ===========================================================================
// Version, time and cloud messages
// ===========================================================================

// The newest versions the update service offers, with their message ids
// and release notes.
class UpdateVersionData : public BaseProtocol
{
public:
    UpdateVersionData();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 kwq_major;
            qint32 kwq_minor;
            qint32 kwq_revision;
            qint32 kwq_build;
            qint32 firm_major;
            qint32 firm_minor;
            qint32 firm_revision;
            qint32 firm_build;
            qint32 kwq_msg_id;
            qint32 firm_msg_id;
        };
        qint32 value4bits[10];
    };
    QString kwqReleaseNote;
    QString firmReleaseNote;
};

// The clock correction: seconds to add to the local time.
class TimeSyncData : public BaseProtocol
{
public:
    TimeSyncData();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint64 offset_seconds;
        };
        qint64 value8bits[1];
    };
};

// A choice made on the touch screen about a print, and the file concerned.
class TouchUISelectionInfo : public BaseProtocol
{
public:
    TouchUISelectionInfo();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 selectionType; // values of UISelectionType
        };
        qint32 value4bits[1];
    };
    QString fileName;
};

// A request to the cloud client: log in with the account (BIND_COMMAND_LOGIN)
// or bind the printer, printType being the model's display name
// (BIND_COMMAND_SEND). The password travels as UTF-16 text like every
// string of the frame: the link is loopback only, and no log line carries it.
class MachineBindCommand : public BaseProtocol
{
public:
    MachineBindCommand();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 bindType; // values of MachineBindCommandType
        };
        qint32 value4bits[1];
    };
    QString userName;
    QString password;
    QString printType;
};

// The cloud client's result and its message text.
class MachineBindInfo : public BaseProtocol
{
public:
    MachineBindInfo();
    PROTOCOL_FILL_SLOTS

    union {
        struct {
            qint32 resultType; // values of MachineBindResultType
        };
        qint32 value4bits[1];
    };
    QString message;
};

// ===========================================================================
// Upload bookkeeping
// ===========================================================================

// One upload as the screen's upload list and the upload daemon keep it
// (a record, not a message).
struct UploadFileItem
{
    UPLOAD_STATE uploadState = UPLOAD_PREPARE;
    QString fileName;
    QString fullPath;
    QString dataName;
    qint64 fileSize = 0;
    qint64 dataSize = 0;
    qint64 sendBytes = 0;
    double speed = 0;
    int lastBufId = 0;
    qint64 threadID = 0;
    qint64 taskID = 0;
    float printTime = 0;
    float filamentUsed1InG = 0;
    float filamentUsed2InG = 0;
    QString fileLastModifiedTime;
};

Q_DECLARE_METATYPE(FileUploadStartCommand)
Q_DECLARE_METATYPE(FileUploadStartResponse)
Q_DECLARE_METATYPE(UploadQueueData)
Q_DECLARE_METATYPE(UpdateVersionData)
Q_DECLARE_METATYPE(TimeSyncData)
Q_DECLARE_METATYPE(TouchUISelectionInfo)
Q_DECLARE_METATYPE(MachineBindCommand)
Q_DECLARE_METATYPE(MachineBindInfo)

#endif // PROTOCOL_UI_H
