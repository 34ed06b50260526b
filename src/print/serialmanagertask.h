#ifndef SERIALMANAGERTASK_H
#define SERIALMANAGERTASK_H

// The serial link to the motion board and the small value types under it:
// one queued command (CommandInfo), the command queue (CommandList), the
// bounded log of board lines shared with the screen (SerialLog) and the
// status record the link emits (SerialRuningInfo).

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <climits>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// ---- one queued command ---------------------------------------------------

// A command waiting to be written to the motion board.
struct CommandInfo
{
    enum GCodeCommandType {
        GCODE_COMMAND_TYPE_NORMAL = 0,
        GCODE_COMMAND_TYPE_PRINT = 1,
        GCODE_COMMAND_TYPE_TASK = 2,
    };
    // The line number of an unnumbered command.
    static constexpr int32_t UNNUMBERED_LINE = INT32_MIN;

    CommandInfo() = default;
    CommandInfo(const std::string &command, int32_t line, bool force, bool loadUnload, float speed,
                GCodeCommandType type)
        : lineNo(line), cmd(command), forceSend(force), isLoadUnload(loadUnload), fSpeed(speed),
          gcodeType(type)
    {
    }

    int32_t lineNo = UNNUMBERED_LINE; // line number of a numbered command
    std::string cmd;                  // the exact bytes written, final "\n" included
    bool forceSend = false;           // may be written while a print is paused
    bool isLoadUnload = false;        // part of a filament load, unload or pre-load
    float fSpeed = 0.0f;              // feed rate (F word) of a print line, 0 without one
    GCodeCommandType gcodeType = GCODE_COMMAND_TYPE_NORMAL;
    std::vector<float> reservedData;  // extra values carried with the command
};

// ---- the command queue ----------------------------------------------------

// The link's first-in first-out command queue; taskCommandCount counts the
// queued TASK commands. Used on the link's thread only.
class CommandList
{
public:
    void push_back(const CommandInfo &info)
    {
        if (info.gcodeType == CommandInfo::GCODE_COMMAND_TYPE_TASK)
            ++taskCommandCount;
        commandList.push_back(info);
    }
    void clear()
    {
        commandList.clear();
        taskCommandCount = 0;
    }
    int size() const { return int(commandList.size()); }
    void removeFront()
    {
        if (commandList.empty())
            return;
        if (commandList.front().gcodeType == CommandInfo::GCODE_COMMAND_TYPE_TASK)
            --taskCommandCount;
        commandList.pop_front();
    }
    // Drop every queued filament-task command; the others keep their order.
    void removeLoadUnloadCommand()
    {
        std::deque<CommandInfo> kept;
        for (CommandInfo &info : commandList) {
            if (!info.isLoadUnload)
                kept.push_back(std::move(info));
            else if (info.gcodeType == CommandInfo::GCODE_COMMAND_TYPE_TASK)
                --taskCommandCount;
        }
        commandList.swap(kept);
    }
    // A numbered command (its text begins with "N") is waiting.
    bool isExistPrintCommand() const
    {
        for (const CommandInfo &info : commandList)
            if (!info.cmd.empty() && info.cmd[0] == 'N')
                return true;
        return false;
    }
    void addCommands(const std::vector<CommandInfo> &list)
    {
        for (const CommandInfo &info : list)
            push_back(info);
    }
    void addCommands(const CommandList &list)
    {
        for (const CommandInfo &info : list.commandList)
            push_back(info);
    }
    CommandInfo *frontElement() { return commandList.empty() ? nullptr : &commandList.front(); }
    CommandInfo *backElement() { return commandList.empty() ? nullptr : &commandList.back(); }
    CommandInfo *getElement(int index)
    {
        return index >= 0 && size_t(index) < commandList.size() ? &commandList[size_t(index)] : nullptr;
    }

    int32_t taskCommandCount = 0;
    std::deque<CommandInfo> commandList; // front = next to write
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

#endif // SERIALMANAGERTASK_H
