#ifndef PRINTLOGTYPES_H
#define PRINTLOGTYPES_H

// The print history: one log record per print event (PrintLogItem, type ID
// 10001), one summary record per finished print task (PrintSummmaryItem,
// type ID 10002), and the two append-only stores that keep them in files.
//
// A store file is a plain run of record texts: "[" + URL-safe Base64 of
// qCompress of the record's bytes + "]". Records are only appended, or the
// whole file is rewritten.

#include "basetype.h"
#include "utility/printfigures.h"

#include <QDateTime>
#include <QMetaType>
#include <QMutex>
#include <QString>

#include <vector>

class QFile;
class QIODevice;

// The event or state a log record notes.
enum PrintLogState : qint32 {
    LOGPRINT_STATE_NONE = 0,
    LOGPRINT_CLICK_START = 1,
    LOGPRINT_CLICK_PAUSE = 2,
    LOGPRINT_CLICK_RESUME = 3,
    LOGPRINT_CLICK_STOP = 4,
    LOGPRINT_CLICK_RESTART = 5,
    LOGPRINT_CLICK_LOSSRESTART = 6,
    LOGPRINT_CLICK_RECOVER = 7,
    LOGPRINT_CLICK_UPLOADSTART = 8,
    LOGPRINT_CLICK_SUMMARYSTART = 9,
    LOGPRINT_REMOTE_START = 10,
    LOGPRINT_REMOTE_PAUSE = 11,
    LOGPRINT_REMOTE_RESUME = 12,
    LOGPRINT_REMOTE_STOP = 13,
    LOGPRINT_REMOTE_RESTART = 14,
    LOGPRINT_REMOTE_LOSSRESTART = 15,
    LOGPRINT_REMOTE_RECOVER = 16,
    LOGPRINT_GCODE_PAUSE = 17,
    LOGPRINT_LOAD_FAILED = 18,
    LOGPRINT_PRINT_PREPARE = 19,
    LOGPRINT_PRINT_RUNNING = 20,
    LOGPRINT_PRINT_PAUSED = 21,
    LOGPRINT_PRINT_STOPPED = 22,
    LOGPRINT_PRINT_COMPLETED = 23,
    LOGPRINT_PRINT_PAUSE_WITH_POWERLOSS = 24,
    LOGPRINT_PRINT_PAUSE_WITH_SERIALERROR = 25,
    LOGPRINT_PRINT_PAUSE_WITH_BOARDERROR = 26,
    LOGPRINT_PRINT_PAUSE_WITH_FILEERROR = 27,
    LOGPRINT_UNKNOWN = 28
};

constexpr qint32 PRINT_LOG_ITEM_TYPE_ID = 10001;
constexpr qint32 PRINT_SUMMARY_ITEM_TYPE_ID = 10002;

// One event of a print: its figures (PrintFigures), the G-code file and the
// print task's hash.
class PrintLogItem : public BaseCompactType, public PrintFigures
{
public:
    PrintLogItem();

    void FillArrays(std::vector<uint8> &data1, std::vector<uint16> &data2, std::vector<uint32> &data4,
                    std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) override;
    void FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                       const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                       const std::vector<QByteArray> &dataArray) override;

    // Clear buffer, then write the record.
    void getFileBuffer(QByteArray &buffer);
    // Load the record at start only when it is a log record.
    bool loadFileBuffer(const QByteArray &buffer, int start);

    QString fileName;
    QString taskHash;
};

// One finished print task: its figures (PrintFigures), the G-code file, the
// user's tag, the hash of the kept print data file and the task's hash.
class PrintSummmaryItem : public BaseCompactType, public PrintFigures
{
public:
    PrintSummmaryItem();

    void FillArrays(std::vector<uint8> &data1, std::vector<uint16> &data2, std::vector<uint32> &data4,
                    std::vector<uint64> &data8, std::vector<QByteArray> &dataArray) override;
    void FillVariables(const std::vector<uint8> &data1, const std::vector<uint16> &data2,
                       const std::vector<uint32> &data4, const std::vector<uint64> &data8,
                       const std::vector<QByteArray> &dataArray) override;

    void getFileBuffer(QByteArray &buffer);
    // Load the record at start only when it is a summary record.
    bool loadFileBuffer(const QByteArray &buffer, int start);
    // Copy the figures, fileName and taskHash of a log record.
    void setLogItem(const PrintLogItem &item);

    QString fileName;
    QString userTag;
    QString dataHash;
    QString taskHash;
};

// The log of print events. Used on one thread only; no lock.
class PrintLogManager
{
public:
    PrintLogManager();

    // Append a record stamped with the current UTC time; the file is not
    // written.
    void addNewItem(QString taskHash, QString fileName, PrintLogState state, qint64 printTime, qint64 totalTime,
                    qint64 estimatedTime, float filamentUsed1InMM, float filamentUsed2InMM,
                    float filamentUsed1InMG, float filamentUsed2InMG, float estimatedFilament1,
                    float estimatedFilament2, int printLineNo, int printTotalLine, qint64 gcodeInitialFileSize,
                    qint64 printInitialTimeStamp);
    PrintLogItem *getItem(int index);
    const PrintLogItem *getItem(int index) const;
    std::vector<PrintLogItem> *getLogList();
    const std::vector<PrintLogItem> *getLogList() const;

    // Replace the list by the records of a file or of a buffer.
    bool loadFile(QString path);
    bool loadFile(QByteArray &data);
    // Rewrite the whole file from the list, atomically: on failure the old
    // file stays whole and lastSaveIndex unchanged.
    bool saveFile(QString path);
    // Append the entries not yet in the file; true only when at least one
    // was written and none failed.
    bool appendSaveFile(QString path);
    void clear();

    bool loadInternal(QIODevice &device);
    bool saveInternal(QFile &file);
    bool saveItem(QFile &file, PrintLogItem *item);

    // Index of the last list entry known to be in the file; -1 when none.
    qint32 lastSaveIndex;
    QDateTime initialTime;
    std::vector<PrintLogItem> printLogList;
};

// One summary per finished print task with running totals, shared between
// the GUI thread and the print-log task under listMutex. "Locked"
// operations take the mutex themselves; "NoLocked" ones expect the caller
// to hold it. The mutex is not recursive.
class PrintSummaryManager
{
public:
    PrintSummaryManager();

    void lock();
    void unlock();
    // Wait at most timeout milliseconds for the mutex.
    bool trylock(int timeout);

    // Only while holding the mutex.
    std::vector<PrintSummmaryItem> *getSummaryListPtr();
    const std::vector<PrintSummmaryItem> *getSummaryListPtr() const;

    // Append a summary made from a log record; the file is not written.
    void addNewItemLocked(const QString &userTag, const PrintLogItem &item, QString dataHash);
    void editItemLocked(int index, QString userTag);
    void editItemNoLocked(int index, QString userTag);
    void clearLocked();
    // The estimated filament total of extruder index (0 or 1).
    float getAllFilamentUsed(int index);
    qint64 getAllPrintTime();

    bool loadFileLocked(QString path);
    // Whole-file rewrites are atomic, as PrintLogManager::saveFile.
    bool saveFileLocked(QString path);
    bool saveFileNoLocked(QString path);
    bool appendSaveFileLocked(QString path);

    bool loadInternal(QIODevice &device);
    bool saveInternal(QFile &file);
    bool saveItem(QFile &file, PrintSummmaryItem *item);

    QMutex listMutex;
    qint32 lastSaveIndex;
    float summaryTaskAllFilamentUsed1;
    float summaryTaskAllFilamentUsed2;
    qint64 summaryTaskAllPrintTime;
    std::vector<PrintSummmaryItem> printSummmaryList;

private:
    // Replace the file by the whole list at once; the caller holds the mutex.
    bool rewriteFile(const QString &path);
    bool appendNew(QFile &file);
};

// The user interface keeps the history files in printLogDirectory():
// applicationPath + "/logs/print/". Factory mode uses the "test_" names.
QString printLogDirectory();
constexpr const char *PRINT_LOG_FILE_NAME = "print_log.dat";
constexpr const char *PRINT_SUMMARY_FILE_NAME = "print_summary.dat";
constexpr const char *PRINT_LOG_CFG_FILE_NAME = "print_log.cfg";
constexpr const char *TEST_LOG_FILE_NAME = "test_log.dat";
constexpr const char *TEST_SUMMARY_FILE_NAME = "test_summary.dat";
constexpr const char *TEST_LOG_CFG_FILE_NAME = "test_log.cfg";

// The process-wide stores; they exist from static initialisation on and
// are never destroyed.
extern PrintLogManager *printLogServer;
extern PrintSummaryManager *printSummaryServer;

// The state travels in the screen's queued print-log signals.
Q_DECLARE_METATYPE(PrintLogState)

#endif // PRINTLOGTYPES_H
