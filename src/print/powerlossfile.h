#ifndef POWERLOSSFILE_H
#define POWERLOSSFILE_H

// The record of an interrupted print, kept in a "*.powerloss" file so that
// the print can be resumed at the next start. The file is little-endian:
// the magic "KELVO - POWERLOSS", a 16-byte kind identifier, the G-code
// path, a fixed part of line numbers, times, heights and temperatures, and
// an optional tail that older or cut records may lack.

#include <QMetaType>
#include <QString>

#include <cstdint>

// Why a print was interrupted; taken from the record file's name.
enum PowerLossType {
    POWER_LOSS = 0,
    SERIAL_ERROR = 1,
    FILE_ERROR = 2,
};

// The outcome of writing a record (carried as an int in signals).
enum LossFileSaveState {
    LOSS_SAVE_NONE = 0,
    LOSS_SAVE_FAILED = 1,
    LOSS_SAVE_OK = 2,
    LOSS_SAVE_YET = 3,
    LOSS_SAVE_NO = 4,
};

class PowerLossFile
{
public:
    int32_t lossType;
    QString sourceFileName; // path of the record file itself; not stored
    QString fileName;       // the G-code file that was printing
    int32_t printLineNo;
    int32_t printTotalLine;
    qint64 printTime;       // s
    qint64 totalTime;       // s
    double printHeight;
    double totalHeight;
    double printTemperature1;
    double printTemperature2;
    double printBedTemperature;
    int32_t boardBufferSize;
    qint64 gcodeFileSize;   // size of fileName when loaded; not stored
    double filamentUsed1InMM;
    double filamentUsed2InMM;
    double filamentUsed1InMG;
    double filamentUsed2InMG;
    qint64 estimatedTime;   // s
    double estimatedFilament1; // g
    double estimatedFilament2; // g
    QString taskHash;
    qint64 gcodeInitialFileSize;
    qint64 printInitialTimeStamp;

    PowerLossFile();
    PowerLossFile(const PowerLossFile &other) = default;
    PowerLossFile &operator=(const PowerLossFile &other) = default;

    // Write the record to path, replacing any file there at once: a cut or
    // a full disk leaves the old record or the new one. True only when
    // every byte was written and flushed to disk.
    bool saveFile(const QString &path) const;
    // Read the record at path; true when at least the fixed part was read
    // and found valid.
    bool loadFile(const QString &path);
};

Q_DECLARE_METATYPE(PowerLossFile)

// The suffix of record files, which lie directly in the application folder.
constexpr const char *POWER_LOSS_SUFFIX = "powerloss";
// Delete every "*.powerloss" file directly in folder (a host path) one by
// one, without a shell; returns how many were removed.
int removePowerLossRecords(const QString &folder);

#endif // POWERLOSSFILE_H
