// Print control as far as the link's feed needs it: starting a print, the
// pause request a pause command in the print file makes, the request blocks
// of the pass, the line a power-loss record resumes at, pause-command
// detection, and commands sent from outside the link.

#include "serialmanagertask.h"

#include "global.h"

#include <QDebug>

// ---- requests from the main window ----------------------------------------

void SerialManagerTask::StartPrint(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp)
{
    runOnLinkThread([this, taskHash, gcodeFileSize, timeStamp] {
        startPrintRequest(taskHash, gcodeFileSize, timeStamp);
    });
}

void SerialManagerTask::startPrintRequest(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp)
{
    if (printState != PRINT_STOP)
        return;
    resendNo = -1;
    basePrintTime = 0;
    lastSendLine = lastSendOKLine = -1;
    printLineNo = -1;
    printStartLineNo = printBaseLineNo = 0;
    recoverCommands.clear();
    printCalcTime.reset();
    printFilamentUsedInMM[0] = printFilamentUsedInMM[1] = 0;
    isFinishWithError = isPrintMoveStart = isRecoverPrintProcess = false;
    printState = PRINT_RUN;
    triggerStartPrint = true;
    currentTaskHash = taskHash;
    currentTaskGcodeFileSize = gcodeFileSize;
    currentTaskInitialTimeStamp = timeStamp;
    qDebug() << "[SerialTask]" << "start print" << taskHash;
}

void SerialManagerTask::PausePrint()
{
    runOnLinkThread([this] { pausePrintRequest(); });
}

void SerialManagerTask::pausePrintRequest()
{
    printState = PRINT_PAUSED;
    isPauseTempValid1 = isPauseTempValid2 = false;
    triggerPausePrint = true;
    qDebug() << "[SerialTask]" << "pause print";
}

// ---- request blocks of the pass -------------------------------------------

void SerialManagerTask::runPendingRequests(PassState &pass)
{
    runFilamentRequests(pass);
    if (printState == PRINT_RUN) {
        if (triggerStartPrint)
            runStartBlock();
    }
}

// Tell the board the number before the first line.
void SerialManagerTask::runStartBlock()
{
    triggerStartPrint = false;
    isStartCompleted = false;
    beginLineSequence();
    const int n = printBaseLineNo - 1;
    commands.push_back(CommandInfo(GCodeUtility::MakePrintCommand("M110 N" + std::to_string(n), n), n, false,
                                   false, 0.0f, CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
}

// Filament load, unload and pre-load requests.
void SerialManagerTask::runFilamentRequests(PassState &)
{
}

// The next step of a running filament task.
void SerialManagerTask::continueFilamentTask(PassState &)
{
}

// ---- where a record resumes -----------------------------------------------

// The first line the board has not acknowledged, -1 when the whole file has
// been fetched and acknowledged through. Never a line before the print's
// recovery start: the recovery block is not part of the file.
int SerialManagerTask::getRecoverCurrentPrintLine()
{
    const bool resending = (printBaseLineNo <= resendNo && resendNo < printLineNo) || !replayQueue.empty()
        || resendReleasePending;
    recoverLineClamped = false;
    if (resending) {
        qDebug() << "[SerialTask]" << "recover resend:" << std::max(resendNo, printStartLineNo) << lastSendOKLine;
    }
    else if (printLineNo == printTotalLine) {
        return -1;
    }
    else {
        qDebug() << "[SerialTask]" << "recover send:" << std::max(printLineNo, printStartLineNo) << lastSendOKLine;
    }
    if (lastSendOKLine + 1 < printStartLineNo) {
        recoverLineClamped = true;
        return printStartLineNo;
    }
    return lastSendOKLine + 1;
}

// ---- pause commands in the print ------------------------------------------

int SerialManagerTask::detectPauseCommand(const std::string &line)
{
    if (line.find("M2000") == std::string::npos && line.find("M0") == std::string::npos)
        return 0;
    std::string text = line;
    bool framed = false;
    if (!text.empty() && text[0] == 'N' && text.find('*') != std::string::npos) {
        text = text.substr(0, text.rfind('*'));
        framed = true;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        size_t end = text.find(' ', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(pos, end - pos);
        // The line end of an unframed command is not part of its last word.
        const std::string bare = word.substr(0, word.find_last_not_of("\r\n") + 1);
        if (bare == "M2000")
            return framed ? 11 : 1;
        if (bare == "M0")
            return framed ? 12 : 2;
        pos = end;
    }
    return 0;
}

std::string SerialManagerTask::changeLineCommandContent(const std::string &line, const std::string &before,
                                                        const std::string &after)
{
    const size_t space = line.find(' ');
    const size_t star = line.rfind('*');
    if (line.empty() || line[0] != 'N' || space == std::string::npos || star == std::string::npos || star < space)
        return line;
    const int n = std::atoi(line.substr(1, space - 1).c_str());
    std::string cmd = line.substr(space + 1, star - space - 1);
    if (!before.empty()) {
        size_t at = 0;
        while ((at = cmd.find(before, at)) != std::string::npos) {
            cmd.replace(at, before.size(), after);
            at += after.size();
        }
    }
    return GCodeUtility::MakePrintCommand(cmd, n);
}

// ---- commands from outside the link ---------------------------------------

std::string SerialManagerTask::sanitizeExternalCommand(const std::string &cmd)
{
    size_t end = cmd.size();
    while (end > 0 && (cmd[end - 1] == '\n' || cmd[end - 1] == '\r' || cmd[end - 1] == ' ' || cmd[end - 1] == '\t'))
        --end;
    if (end == 0)
        return std::string();
    for (size_t i = 0; i < end; ++i)
        if (cmd[i] == '\n' || cmd[i] == '\r' || cmd[i] == '\0')
            return std::string();
    return cmd.substr(0, end) + "\n";
}

void SerialManagerTask::handleAddCommands(QList<std::string> cmds, bool force)
{
    for (const std::string &cmd : cmds) {
        const std::string line = sanitizeExternalCommand(cmd);
        if (line.empty()) {
            qDebug() << "[SerialTask]" << "command refused, it is empty or holds a line break:"
                     << QByteArray::fromStdString(cmd);
            continue;
        }
        commands.push_back(CommandInfo(line, CommandInfo::UNNUMBERED_LINE, force, false, 0.0f,
                                       CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
    }
}
