/*
 * Declares messages that hold their fields as plain public members and move them to and from lists
 * of 8-, 16-, 32- and 64-bit integers and byte arrays. Fixed-size fields sit in unions, where a
 * struct gives them names and an array of equal length lets the fill methods handle them as one
 * block. FillArrays writes the lists and FillVariables reads them back by position, so the
 * declaration order inside a union is part of the message format. Strings lie outside the unions
 * and are listed by hand in both methods, in the same order. A sender sets the members before the
 * lists are filled, and a receiver reads them after they are loaded.
 */
#ifndef PROTOCOL_STATUS_H
#define PROTOCOL_STATUS_H

// The status, settings and print messages: textual requests, the status
// snapshot, raw G-code, print operations and their answers, the settings
// page and the interrupted-print record (types 1, 2, 3, 8, 9, 10, 11).

#include "protocol-base.h"

#include <QMetaType>
#include <QString>

#include <vector>

// ===========================================================================
// Status, settings and print messages
// ===========================================================================

// A textual request ("home.getinfo", "system.powerloss", ...).
class QueryCommand : public BaseProtocol
{
public:
    // Passes its own MessageType to BaseProtocol; command starts as a null QString.
    QueryCommand();
    // Stands for the declarations of FillArrays and FillVariables, which the source file defines
    // for each class that uses it.
    PROTOCOL_FILL_SLOTS

    QString command;
};

// The status snapshot of the printer.
class HomeInfo : public BaseProtocol
{
public:
    // Zeroes the unions through their array members, so flags start false and numbers 0. Zero is
    // also a valid state: until it is filled, a snapshot reads as PRINT_PAUSED in
    // currentPrintState and STOP_PRINT in operationMode.
    HomeInfo();
    PROTOCOL_FILL_SLOTS

    union {
        // The flags are reached by name here and by index through value1bits: isInitialized is
        // entry 0, isCameraConnected entry 21. A flag put in the middle renumbers those after it,
        // so both ends of a connection must agree on the order.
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
        // Must equal the number of flags above. If it were smaller, the last flags would be
        // neither sent nor zeroed by the constructor.
        bool value1bits[22];
    };
    union {
        // Only 4-byte members may stand here, so that each one covers exactly one entry of
        // value4bits: bedTemp is entry 4, currentPrintState entry 13. An 8-byte member would take
        // two entries and shift the rest.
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
        // Typed as integers although most entries are floats; use the named members for values,
        // since an entry read here gives a float's bits.
        qint32 value4bits[27];
    };
    union {
        // Kept apart from the 4-byte union so that 64-bit values fill whole entries of their own
        // list: printTime is entry 0, storageAvailableInKBytes entry 3.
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

    // Order matters: the lines are sent and restored in the order they have here.
    std::vector<QString> commands;
};

// A request to start, pause, resume, stop or recover a print.
class PrintOperationQueryCommand : public BaseProtocol
{
public:
    // The numbers are what travels, so existing ones must not be reassigned. FillVariables accepts
    // values up to the last enumerator and turns larger ones into QUERY_PRINTNONE.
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

    // Starts with QUERY_PRINTNONE, so a request whose sender sets no operation does not ask for a
    // print to start or stop.
    PrintOperationQueryCommand();
    PROTOCOL_FILL_SLOTS

    OperationMode operate;
    QString fileName; // G-code file to start or power-loss record to resume
};

// The answer to a print operation.
class PrintOperationResponse : public BaseProtocol
{
public:
    // The numbers travel as one byte. OPERATE_FAILED has to remain the highest, because the reader
    // uses it both as the upper bound and as the replacement for values beyond it.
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
    // Zeroes the three unions; the strings start null.
    SettingInfo();
    PROTOCOL_FILL_SLOTS

    union {
        // These flags have a numbering of their own: isWifiConnected is entry 0 here but entry 17
        // in HomeInfo, so the raw arrays of the two messages cannot be exchanged.
        struct {
            bool isWifiConnected;
            bool isEthernetConnected;
            bool isWifiPowerOn;
            bool currentWifiKeyFlag;
        };
        bool value1bits[4];
    };
    union {
        // screenBrightness is an integer between two floats, so value4bits[1] can be read directly
        // while entries 0 and 2 hold float bits.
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
    // Zeroes both unions; an all-zero 64-bit pattern is also 0.0, so the doubles start at zero as
    // well.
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
        // Integers and doubles share one list because both are 8 bytes wide. Changing a member
        // from one kind to the other keeps the layout but alters the meaning of its bits, so
        // writer and reader must change together.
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
        // Seventeen entries for seventeen members, from printTime at 0 to filamentUsed2InMG at 16;
        // the length has to grow with the struct.
        qint64 value8bits[17];
    };
    QString fileName;       // the G-code file
    QString sourceFileName; // the record file
    QString taskHash;
};

// Lets these types be stored in a QVariant. The macro needs the complete type and a public default
// constructor, copy constructor and destructor, and must stand outside any class or namespace,
// which is why the nested enums are declared here by their qualified names.
Q_DECLARE_METATYPE(QueryCommand)
Q_DECLARE_METATYPE(HomeInfo)
Q_DECLARE_METATYPE(SendGCodeCommand)
Q_DECLARE_METATYPE(PrintOperationQueryCommand)
Q_DECLARE_METATYPE(PrintOperationQueryCommand::OperationMode)
Q_DECLARE_METATYPE(PrintOperationResponse)
Q_DECLARE_METATYPE(PrintOperationResponse::OperationResult)
Q_DECLARE_METATYPE(SettingInfo)
Q_DECLARE_METATYPE(PowerLossInfo)

#endif // PROTOCOL_STATUS_H
