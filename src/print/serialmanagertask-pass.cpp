// The pass that ends every readData call: pending requests, completions,
// writing at most one command, the status record and pauses asked for by
// the print file; and the writes themselves, recorded in the resend history
// and the acknowledgement watchdog.

#include "serialmanagertask.h"

#include "global.h"
#include "kwqplatform.h"

#include <QDebug>
#include <QTimer>


namespace {

// Probe the temperatures before the next command when the board has not
// reported them for this long (while printing or paused / while stopped).
constexpr qint64 kIdleProbeMs = 3000;
constexpr qint64 kIdleProbeStoppedMs = 1000;
// Delay of the single-shot probe when there is nothing to write.
constexpr int kProbeDelayMs = 2000;
constexpr int kProbeDelayStoppedMs = 1000;

} // namespace

void SerialManagerTask::runPass(PassState &pass)
{
    // Step 1: the board has not answered as ready yet.
    if (!valid) {
        if (sendTest) {
            qDebug() << "[SerialTask]" << "start send test";
            sendTest = false;
            feedBackOK = false;
            writeProbe();
            idleCommandTime = platformElapsedMs();
        }
        return;
    }

    // Step 2: requests recorded since the last pass.
    runPendingRequests(pass);

    // Step 3: the state of the queue.
    pass.queueEmpty = queueIsEmpty();
    if (showDebugMsg)
        qDebug() << "[SerialTask]" << "queue: " << commands.size() + resendHistory.replayCount() << feedBackOK
                 << " : " << (idleCommandTime >= 0 ? platformElapsedMs() - idleCommandTime : -1) << printState;

    // Step 4: a stop is complete when its commands are written.
    if (!isStopCompleted && pass.queueEmpty) {
        if (!useEmergencyStop || stopReCommands.empty()) {
            printCalcTime.stop();
            isStopCompleted = true;
            emit printStopCompleted(printTimeSecs(), printLineNo, printTotalLine, printFilamentUsedInMM[0],
                                    printFilamentUsedInMM[1], printFilamentUsedInMG[0], printFilamentUsedInMG[1]);
            saveExtruderCfg();
        }
        else {
            qDebug() << "[SerialTask]" << "add stop commands pre";
            commands.addCommands(stopReCommands);
            stopReCommands.clear();
            feedBackOK = true;
        }
    }

    // Step 5: completions, once the last command is acknowledged.
    if (feedBackOK) {
        if (printState == PRINT_PAUSED && !isPauseCompleted) {
            if (pauseCommandCount == 0 && pausePositionReported) {
                printCalcTime.pause();
                isPauseCompleted = true;
                emit printPauseCompleted(printTimeSecs(), reportedLineNo(), printTotalLine, printFilamentUsedInMM[0],
                                         printFilamentUsedInMM[1], printFilamentUsedInMG[0],
                                         printFilamentUsedInMG[1]);
                emitRunningInfo(false);
                saveExtruderCfg();
            }
            else {
                qDebug() << "[SerialTask]" << "wait for pause command" << pauseCommandCount << pausePositionReported;
            }
        }
        if (printState == PRINT_STOP && !isFinishCompleted && pass.queueEmpty) {
            qDebug() << "[SerialTask]" << "print complete state:" << isFinishWithError;
            printCalcTime.stop();
            isFinishCompleted = true;
            const bool withError = isFinishWithError;
            isFinishWithError = false;
            emit printCompleted(withError, printTimeSecs(), printTotalLine, printFilamentUsedInMM[0],
                                printFilamentUsedInMM[1], printFilamentUsedInMG[0], printFilamentUsedInMG[1]);
            saveExtruderCfg();
        }
        if (printState == PRINT_RUN && !isResumeCompleted) {
            if (resumeCommandCount < 0 && getResumePosFlag) {
                printCalcTime.resume();
                isResumeCompleted = true;
                getResumePosFlag = false;
                emit printResumeCompleted();
                saveExtruderCfg();
            }
            else {
                qDebug() << "[SerialTask]" << "wait for resume completed" << resumeCommandCount << getResumePosFlag;
            }
        }
        if (feedBackOK && pass.queueEmpty)
            continueFilamentTask(pass);
    }

    // Step 6: write at most one command.
    writeNextCommand(pass);

    // Step 7: the status record.
    if (pass.statusChanged || pass.lineFetched)
        emitRunningInfo(true);

    // Step 8: the print file asked for a pause.
    if (pass.pauseFromPrint && printState == PRINT_RUN) {
        PausePrint();
        emit triggerPauseFromGCodeState(printTimeSecs(), reportedLineNo(), printTotalLine, printFilamentUsedInMM[0],
                                        printFilamentUsedInMM[1], printFilamentUsedInMG[0],
                                        printFilamentUsedInMG[1]);
    }
}

// A request was recorded: act on it at once when the board is up and owes
// the link nothing, instead of waiting for the pass after its next reply
// (at rest, up to a second or two away). The pass keeps its rules: at most
// one command goes out, and only because nothing is outstanding. While a
// reply is owed, or within a pass, the pass that ends the next reply's
// handling acts on it.
void SerialManagerTask::runPassForRequest()
{
    if (inPass || forceStop || isBoardError || !isConnected || !valid || !feedBackOK
        || ackWatchdog.awaitingReply())
        return;
    inPass = true;
    PassState pass;
    runPass(pass);
    inPass = false;
    armLinkTimer();
}

void SerialManagerTask::writeNextCommand(PassState &pass)
{
    if (queueIsEmpty()) {
        if (showDebugMsg)
            qDebug() << "[SerialTask]" << "no command:" << valid << m105SendFlag << feedBackOK << sendTest;
        if (valid && !m105SendFlag && (feedBackOK || sendTest)) {
            if (!isPIDAutoTuneStarted) {
                sendTest = false;
                m105SendFlag = true;
                scheduleProbe(printState == PRINT_STOP ? kProbeDelayStoppedMs : kProbeDelayMs);
            }
        }
        else if (showDebugMsg) {
            qDebug() << "[SerialTask]" << "no ok 105 feedback, data: " << pass.bytesRead;
        }
        return;
    }

    if (!feedBackOK) {
        if (showDebugMsg)
            qDebug() << "[SerialTask]" << "no ok feedback";
        return;
    }
    const qint64 idleLimit = printState == PRINT_STOP ? kIdleProbeStoppedMs : kIdleProbeMs;
    if (idleCommandTime >= 0 && platformElapsedMs() - idleCommandTime > idleLimit) {
        feedBackOK = false;
        writeProbe();
        if (showDebugMsg)
            qDebug() << "[SerialTask]" << "print : M105";
        idleCommandTime = platformElapsedMs();
        return;
    }
    if (resendHistory.hasReplay()) {
        writeReplay();
        return;
    }
    if (printState != PRINT_PAUSED || isLoadTask || isUnloadTask || isPreLoadTask) {
        writeQueuedCommand(1, pass);
    }
    else if (pauseCommandCount > 0) {
        writeQueuedCommand(2, pass);
        --pauseCommandCount;
    }
    else if (commands.frontElement()->forceSend) {
        writeQueuedCommand(3, pass);
    }
    else if (!m105SendFlag) {
        if (showDebugMsg)
            qDebug() << "[SerialTask]" << "print pause : command not send, send M105 instead";
        if (!isPIDAutoTuneStarted) {
            sendTest = false;
            m105SendFlag = true;
            scheduleProbe(kProbeDelayMs);
        }
    }
    else if (showDebugMsg) {
        qDebug() << "[SerialTask]" << "print pause : M105 is already send, no ac";
    }
}

// Write the front of the queue (kind 1: running, 2: pause sequence, 3: forced).
void SerialManagerTask::writeQueuedCommand(int kind, PassState &pass)
{
    CommandInfo c = commands.takeFront();
    if (kind == 1 && c.lineNo >= 0)
        lastSendLine = c.lineNo;
    noteWritten(c);
    feedBackOK = false;

    const int pause = detectPauseCommand(c.cmd);
    if (pause == 0) {
        if (c.fSpeed >= 1.0f)
            currentPrintFSpeed = c.fSpeed;
        calcFilamentUsedStat(c.cmd);
    }
    else {
        // The board pauses with "M2000"; it never receives "M0".
        if (pause == 12) {
            c.cmd = changeLineCommandContent(c.cmd, "M0", "M2000");
        }
        else if (pause == 2) {
            size_t at = 0;
            while ((at = c.cmd.find("M0", at)) != std::string::npos) {
                c.cmd.replace(at, 2, "M2000");
                at += 5;
            }
        }
        if (kind == 1 && printState == PRINT_RUN)
            pass.pauseFromPrint = true;
        if (showDebugMsg)
            qDebug() << "[SerialTask]" << (kind == 1 ? "detect m2000" : kind == 2 ? "detect m2000 p2" : "detect m2000 m2")
                     << QString::fromStdString(c.cmd);
    }
    writeToBoard(c.cmd, false);
    if (showDebugMsg)
        qDebug() << "[SerialTask]" << QStringLiteral("send command #%1:").arg(kind) << QString::fromStdString(c.cmd);
    if (c.gcodeType == CommandInfo::GCODE_COMMAND_TYPE_TASK && c.reservedData.size() >= 4)
        emit gcodeCommandTaskSendCompleted(c.reservedData[0], c.reservedData[1], c.reservedData[2],
                                           c.reservedData[3]);
    if (c.lineNo != CommandInfo::UNNUMBERED_LINE) {
        const bool printLine = kind == 1 && c.lineNo >= 0;
        resendHistory.remember(std::move(c), printLine);
    }
    else {
        resendHistory.noteUnnumberedWrite();
    }
}

// Write a line the board asked for again, exactly as it went out before.
// Its filament and feed rate were counted then.
void SerialManagerTask::writeReplay()
{
    CommandInfo line;
    bool printLine = false;
    if (!resendHistory.takeReplay(line, printLine))
        return;
    if (printLine)
        lastSendLine = line.lineNo;
    noteWritten(line);
    feedBackOK = false;
    writeToBoard(line.cmd, false);
    if (showDebugMsg)
        qDebug() << "[SerialTask]" << "send again:" << QString::fromStdString(line.cmd);
}

void SerialManagerTask::writeToBoard(const std::string &bytes, bool probe)
{
    if (!serial || !serial->isOpen())
        return;
    ackWatchdog.noteWrite(probe); // the silence is counted from the first unanswered write
    sendBytes(bytes.data(), bytes.size());
}

// Write bytes to the port. They go straight to the terminal when nothing
// waits in the port's own buffer: the port's asynchronous write costs two
// more passes of the event loop and four system calls for every line. What
// the terminal does not take (and every error) goes through the port, in
// order behind what was written.
void SerialManagerTask::sendBytes(const char *data, size_t size)
{
    size_t done = 0;
    const int fd = int(serial->handle());
    if (fd >= 0 && serial->bytesToWrite() == 0) {
        const qint64 n = platformTerminalWrite(fd, data, qint64(size));
        if (n > 0)
            done = size_t(n);
    }
    if (done < size)
        serial->write(data + done, qint64(size - done));
}

void SerialManagerTask::writeProbe()
{
    writeToBoard("M105\n", true);
}

void SerialManagerTask::scheduleProbe(int delayMs)
{
    QTimer::singleShot(delayMs, this, &SerialManagerTask::singleShotM105);
}

// The command written last, whose acknowledgement the board owes now.
void SerialManagerTask::noteWritten(const CommandInfo &command)
{
    lastWrittenLine = command.lineNo;
    lastWrittenIsEndProof = endProofQueued && command.lineNo == printTotalLine && command.cmd == endProofLine(printTotalLine);
}

// The numbered line after the file's last one (numbered as the file's
// command count): it waits for the moves, and the board takes it only in
// sequence.
std::string SerialManagerTask::endProofLine(int lineNo)
{
    return GCodeUtility::MakePrintCommand("M400 N" + std::to_string(lineNo), lineNo);
}

// A new numbered sequence (a print's start, a stop, the end of a print or
// of a connection) begins: lines of the old one are never sent again, and
// no late acknowledgement moves a record any more.
void SerialManagerTask::beginLineSequence()
{
    resendHistory.beginSequence();
    settleLateLine(false);
}
