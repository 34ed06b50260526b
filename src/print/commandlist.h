#ifndef COMMANDLIST_H
#define COMMANDLIST_H

// One command waiting to be written to the motion board (CommandInfo) and
// the serial link's queue of them (CommandList).

#include <climits>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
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
    // The text is taken by value: a framed line handed in as a temporary is
    // moved in, not copied.
    CommandInfo(std::string command, int32_t line, bool force, bool loadUnload, float speed,
                GCodeCommandType type)
        : lineNo(line), cmd(std::move(command)), forceSend(force), isLoadUnload(loadUnload), fSpeed(speed),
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
    void push_back(CommandInfo &&info)
    {
        if (info.gcodeType == CommandInfo::GCODE_COMMAND_TYPE_TASK)
            ++taskCommandCount;
        commandList.push_back(std::move(info));
    }
    // Take the command to write next out of the queue.
    CommandInfo takeFront()
    {
        CommandInfo info = std::move(commandList.front());
        commandList.pop_front();
        if (info.gcodeType == CommandInfo::GCODE_COMMAND_TYPE_TASK)
            --taskCommandCount;
        return info;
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

#endif // COMMANDLIST_H
