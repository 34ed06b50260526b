#ifndef KWQ_SERIALRECORDS_H
#define KWQ_SERIALRECORDS_H

// The serial link's records that travel to and from the screen: the
// command lists it takes (QList<std::string>), its print state
// (PrintState), why a print line failed (FileErrorType), the bounded log
// of board lines (SerialLog) and the status record the link emits with
// infoUpdated (SerialRuningInfo). They belong to the records library, so a
// reader needs neither the link nor its header.

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

// The commands the screen and the other tasks hand to the link, one line
// each, in queued signals.
Q_DECLARE_METATYPE(QList<std::string>)

// Print state of the link, as the screen follows it.
enum PrintState {
    PRINT_PAUSED = 0,
    PRINT_RUN = 1,
    PRINT_STOP = 2,
};

// Why a print line failed (the first argument of fileError).
enum FileErrorType {
    FILEERROR_NONE = 0,
    FILEERROR_RESEND = 1, // the board asked for a line the link cannot give
    FILEERROR_FETCH = 2,  // the print file cannot give the next line
};

// ---- the serial log -------------------------------------------------------

// The log of lines received from the board, newest last, bounded to
// countLimit entries. Written by the link's thread, read by the screen's;
// every access to logList holds logMutex.
class SerialLog
{
public:
    struct SerialLogItem
    {
        QString time; // receive time, "yyyy-MM-ddThh:mm:ss.zzz t"
        QString info; // the line, white space simplified
    };

    explicit SerialLog(int limit = 1000) : countLimit(limit) {}

    // Note when the log was started.
    void init();
    // Append the non-empty lines with one time stamp, then drop the oldest
    // entries beyond countLimit.
    void add(const QStringList &lines);
    // Append the non-empty lines of a text.
    void addMultiple(const QString &text);
    // Copy the log unless the lock cannot be had within 500 ms.
    bool getLogNonBlocked(QList<SerialLogItem> &out);

    QMutex logMutex;
    QList<SerialLogItem> logList;
    int32_t countLimit;
    QString logStartTimeStr;

private:
    // The stamp of lines received now (see serialrecords.cpp).
    QString stampNow();

    // The wall-clock second the stamps are in, formatted once: its text
    // before and after the milliseconds, and its millisecond and the
    // monotonic time when it was read.
    QString stampHead, stampTail;
    int stampBaseMs = 0;
    qint64 stampBaseMono = -1;
    // The stamp made last and its millisecond within the second.
    QString lastStamp;
    qint64 lastStampMs = -1;
};

// The time format of the serial log.
extern const char *const SERIAL_LOG_TIME_FORMAT;

// ---- the status record ----------------------------------------------------

// The link's status, emitted with infoUpdated. The named fields share
// storage with valueInt and valueFloat, so a consumer may walk them by
// index. Filament masses are milligrams.
struct SerialRuningInfo
{
    SerialRuningInfo()
    {
        for (int32_t &v : valueInt)
            v = 0;
        for (float &v : valueFloat)
            v = 0.0f;
    }

    union {
        struct {
            int32_t line_no;
            int32_t total_lines;
            int32_t current_layer;
            int32_t total_layer;
        };
        int32_t valueInt[4];
    };
    union {
        struct {
            float nozzle1;
            float target_nozzle1;
            float nozzle2;
            float target_nozzle2;
            float bed;
            float target_bed;
            float flow_rate1;
            float flow_rate2;
            float fan_speed;
            float print_speed;
            float current_height;
            float total_height;
            float total_filament_used_mg1;
            float total_filament_used_mg2;
            float total_filament_print_used_mg1;
            float total_filament_print_used_mg2;
            float total_filament_used_mm1;
            float total_filament_used_mm2;
        };
        float valueFloat[18];
    };
    qint64 print_time = 0;
};

Q_DECLARE_METATYPE(SerialRuningInfo)

#endif // KWQ_SERIALRECORDS_H
