// Reply handling: readData cuts the board's bytes into lines and applies
// each to the link's state (start-up, acknowledgements, resend requests,
// restarts and errors), then runs one pass of the outbound half.

#include "serialmanagertask.h"

#include "global.h"

#include <QDebug>

namespace {

// The firmware's complaints about a line that did not arrive intact. Each
// is followed by a resend request and an acknowledgement; the link goes on.
const char *const kTransmissionErrors[] = {
    "checksum mismatch",
    "Line Number is not Last Line Number+1",
    "No Checksum with line number",
    "No Line Number with checksum",
};

} // namespace

void SerialManagerTask::readData()
{
    if (!serial)
        return;
    handleIncoming(serial->readAll());
}

void SerialManagerTask::handleIncoming(const QByteArray &bytes)
{
    if (forceStop || isBoardError)
        return;
    serialData.append(bytes);

    PassState pass;
    pass.bytesRead = bytes.size();
    int start = 0;
    int consumed = 0;
    for (int i = 0; i < serialData.size(); ++i) {
        const char c = serialData.at(i);
        if (c != '\n' && c != '\0')
            continue;
        const QByteArray line = QByteArray(serialData.constData() + start, i - start).trimmed();
        start = consumed = i + 1;
        if (line.isEmpty())
            continue;
        pass.receivedLines << QString::fromLatin1(line);
        pass.restOffset = consumed;
        lastReplyTime.restart();
        silentProbeCount = 0;
        lineSinceProbe = true;
        handleLine(line, pass);
        if (pass.ended)
            return; // the buffer is left as it is and no pass runs
    }
    if (consumed > 0)
        serialData.remove(0, consumed);
    if (logManagerPtr && !pass.receivedLines.isEmpty())
        logManagerPtr->add(pass.receivedLines);
    runPass(pass);
}

void SerialManagerTask::handleLine(const QByteArray &line, PassState &pass)
{
    if (showDebugMsg)
        qDebug() << "[SerialTask]" << pass.restOffset - line.size() - 1 << pass.restOffset << startRecord << valid
                 << pass.receivedLines.size() << QStringLiteral("{%1}").arg(QString::fromLatin1(line));
    if (!startRecord) {
        if (line.contains("start"))
            startRecord = true;
        return;
    }
    if (!valid)
        handleStartupLine(line, pass);
    else
        handleLinkLine(line, pass);
}

// ---- start-up -------------------------------------------------------------

void SerialManagerTask::handleStartupLine(const QByteArray &line, PassState &pass)
{
    if (line.contains("echo:Marlin"))
        emit versionStringDetected(
            QString::fromLatin1(line.mid(line.indexOf("echo:Marlin") + 11)).trimmed());
    if (line.startsWith("echo:"))
        applySettingEcho(line);
    if (line.contains("SD") || line.contains("volume")) {
        if (!sendTest) {
            sendTest = true;
            valid = true;
            idleCommandTime.start();
            if (firstSetupFirmwareSettings) {
                firstSetupFirmwareSettings = false;
                setupFirmwareSettings();
            }
        }
        return;
    }
    if (line.startsWith("Error:")) {
        if (isTransmissionError(line)) {
            noteRejectedLine(line);
            return;
        }
        handleBoardError(line, true, pass);
        return;
    }
    if (line.size() > 9 && line.startsWith("ok T:")) {
        valid = true;
        feedBackOK = true;
        awaitingReply = false;
        applyTemperatureReport(line, pass, true);
        sendConnected = true;
        emit serialConnected();
    }
}

// ---- link up --------------------------------------------------------------

void SerialManagerTask::handleLinkLine(const QByteArray &line, PassState &pass)
{
    if (line.startsWith("Error:")) {
        if (isTransmissionError(line))
            noteRejectedLine(line);
        else
            handleBoardError(line, false, pass);
        return;
    }
    if (line.startsWith("ok")) {
        if (line.size() > 3 && line.startsWith("ok:")) {
            boardBufferSize = line.mid(3).trimmed().toInt();
            handleAcknowledgement(pass);
        }
        else if (line.size() > 9 && line.startsWith("ok T:")) {
            applyTemperatureReport(line, pass);
            if (probing && ackProbesOutstanding > 1) {
                --ackProbesOutstanding; // more probes are still on their way
                return;
            }
            if (probing)
                finishProbing(pass);
            feedBackOK = true;
            awaitingReply = false;
        }
        else if (line.size() > 5 && line.startsWith("ok p:")) {
            applyPIDReport(line);
        }
        return;
    }
    if (line.startsWith("T:"))
        applyWaitReport(line, pass);
    else if (line.startsWith("Resend"))
        handleResendRequest(line);
    else if (line.startsWith("X:") && line.indexOf('Y') > 0 && line.indexOf('Z') > 0 && line.indexOf('E') > 0)
        applyPositionReport(line, pass);
    else if (line.startsWith("echo:Active Extruder: "))
        applyActiveExtruder(line);
    else if (line.startsWith("echo:Invalid extruder"))
        emit invalidExtruderFounded();
    else if (line.startsWith("start"))
        handleBoardRestart();
    else if (line.contains("PID Autotune start") || line.startsWith("bias:") || line.startsWith("Ku:")
             || line.startsWith("Kp:") || line.startsWith("Ki:") || line.startsWith("Kd:")
             || line.contains("PID Autotune failed!") || line.contains("PID Autotune finished!"))
        applyAutoTuneLine(line);
    else if (line.startsWith("FIRMWARE_NAME:") && line.indexOf("EXTRUDER_COUNT:") > 0)
        applyFirmwareReport(line);
}

// An "ok:" (or a probe's answer standing in for a lost one): the board is
// ready for the next command, and during a print the next line is fetched.
void SerialManagerTask::handleAcknowledgement(PassState &pass)
{
    if (resendReleasePending) {
        // The "ok" after a refused line acknowledges nothing; it lets the
        // line asked for go out.
        resendReleasePending = false;
        if (!replayDecided)
            replayRejectedLine();
        replayDecided = false;
        feedBackOK = !probing;
        if (!probing)
            awaitingReply = false;
        return;
    }
    feedBackOK = !probing;
    if (probing)
        probeCoversLostReply = false; // it came after all: the probes' answers only release
    else
        awaitingReply = false;
    numberedWriteUnconfirmed = false;
    unplacedResendCount = 0;

    if (printState != PRINT_RUN || triggerStartPrint || triggerRecoverPrint)
        return;
    lastSendOKLine = lastSendLine;
    if (showDebugMsg && printLineNo <= 1)
        qDebug() << "[SerialTask]" << "test:" << resendNo << printLineNo << printBaseLineNo << isStartCompleted;
    if (printLineNo == printBaseLineNo - 1 && !isStartCompleted) {
        isStartCompleted = true;
        printCalcTime.start();
        emit printStartCompleted();
        saveExtruderCfg();
    }
    if (fetchPrintCommand())
        pass.lineFetched = true;
    if (resumeCommandCount >= 0)
        --resumeCommandCount;
}

// The last of the watchdog's probes is answered. When the reply to the
// command before them never came, the answer stands in for it; a
// renumbering line that got no answer may have been dropped by the board,
// so it is sent again (the board takes M110 twice) instead.
void SerialManagerTask::finishProbing(PassState &pass)
{
    probing = false;
    ackProbesOutstanding = 0;
    if (!probeCoversLostReply)
        return;
    probeCoversLostReply = false;
    if (numberedWriteUnconfirmed && !sentHistory.empty()
        && sentHistory.back().command.cmd.find("M110") != std::string::npos) {
        qDebug() << "[SerialTask]" << "renumbering line unanswered, sent again";
        replayRejectedLine();
        return;
    }
    qDebug() << "[SerialTask]" << "probe answered in place of a lost acknowledgement";
    handleAcknowledgement(pass);
}

// ---- resend requests ------------------------------------------------------

bool SerialManagerTask::isTransmissionError(const QByteArray &line)
{
    if (!line.startsWith("Error:"))
        return false;
    for (const char *what : kTransmissionErrors)
        if (line.contains(what))
            return true;
    // Only these complaints carry the board's line counter, so one bad byte
    // in the text above still leaves the line recognisable.
    return line.contains("Last Line");
}

// The board refused the line it got last; a resend request and an "ok"
// follow. The line stays in the serial log and the link goes on.
void SerialManagerTask::noteRejectedLine(const QByteArray &line)
{
    qDebug() << "[SerialTask]" << "line refused by the board:" << line;
    resendReleasePending = true;
    replayDecided = false;
}

void SerialManagerTask::handleResendRequest(const QByteArray &line)
{
    resendReleasePending = true;
    const int space = line.indexOf(' ');
    bool ok = false;
    const int n = space >= 0 ? line.mid(space + 1).trimmed().toInt(&ok) : 0;
    if (!ok) {
        qDebug() << "[SerialTask]" << "resend request without a line number:" << line;
        replayDecided = false; // the refused line goes out again
        return;
    }
    if (showDebugMsg)
        qDebug() << "[SerialTask]" << "get resend: " << n;

    // A second request for a line already waiting to go out again does not
    // rewind twice.
    if (!replayQueue.empty() && replayQueue.front().command.lineNo == n) {
        replayDecided = true;
        return;
    }
    if (serveResendFromHistory(n)) {
        replayDecided = true;
        unplacedResendCount = 0;
        return;
    }

    // Not a line written lately: a damaged number, or a board that has lost
    // its count. Send the refused line again; if the board insists on a line
    // the link cannot give, the print ends as for an unservable resend.
    qDebug() << "[SerialTask]" << "resend request outside the sent lines:" << n;
    if (n == unplacedResendNo)
        ++unplacedResendCount;
    else {
        unplacedResendNo = n;
        unplacedResendCount = 1;
    }
    replayDecided = false;
    if (unplacedResendCount >= 2 && printState != PRINT_STOP)
        endPrintOnFileError(1);
}

void SerialManagerTask::endPrintOnFileError(int errorType)
{
    PowerLossFile lossFile;
    const LossFileSaveState lossState = processPowerLoss(FILE_ERROR, lossFile);
    printState = PRINT_STOP;
    beginLineSequence();
    queueEndCommands(true);
    isFinishCompleted = false;
    isFinishWithError = true;
    if (printFileObj)
        printFileObj->CloseFile();
    emit fileError(errorType, int(lossState), lossFile);
}

// ---- restarts and errors --------------------------------------------------

// A "start" line while the link is up: the board has restarted, its line
// counter is 0 and its heaters are off. A print cannot go on.
void SerialManagerTask::handleBoardRestart()
{
    if (printState != PRINT_STOP) {
        qDebug() << "[SerialTask]" << "board restarted during the print";
        endPrintOnLinkFailure(QSerialPort::ResourceError,
                              QStringLiteral("The motion board restarted during the print."));
    }
    // What was in flight is gone with the board's buffers.
    replayQueue.clear();
    resendReleasePending = replayDecided = numberedWriteUnconfirmed = false;
    probing = probeCoversLostReply = false;
    ackProbesOutstanding = 0;
    if (isStopCompleted) {
        feedBackOK = true;
        awaitingReply = false;
    }
}

void SerialManagerTask::endPrintOnLinkFailure(QSerialPort::SerialPortError code, const QString &why)
{
    PowerLossFile lossFile;
    const LossFileSaveState lossState = processPowerLoss(SERIAL_ERROR, lossFile);
    printState = PRINT_STOP;
    triggerStartPrint = triggerRecoverPrint = triggerResumePrint = triggerPausePrint = false;
    printCalcTime.stop();
    commands.clear();
    beginLineSequence();
    resendReleasePending = replayDecided = false;
    if (printFileObj)
        printFileObj->CloseFile();
    qDebug() << "[SerialTask]" << why << "power-loss record:" << lossState;
    emit serialError(int(code), why, int(lossState), lossFile);
    saveExtruderCfg();
}

void SerialManagerTask::handleBoardError(const QByteArray &line, bool atStart, PassState &pass)
{
    const QByteArray rest = serialData.mid(pass.restOffset);
    auto logError = [&] {
        if (logManagerPtr) {
            logManagerPtr->add(pass.receivedLines);
            logManagerPtr->addMultiple(QString::fromLatin1(rest));
        }
    };
    pass.ended = true;

    if (!atStart && useEmergencyStop && line.contains("Printer halted. kill() called!")) {
        qDebug() << "[SerialTask]" << "emergency stop";
        logError();
        printState = PRINT_STOP;
        isConnected = false;
        printCalcTime.stop();
        disconnectPort();
        closeSerialClean();
        if (printFileObj)
            printFileObj->CloseFile();
        qDebug() << "[SerialTask]" << "after emergency stop, start to reconenct";
        onReConnectSerialPort(false);
        qDebug() << "[SerialTask]" << "commands size:" << commands.size() << stopReCommands.size();
        return;
    }

    PowerLossFile lossFile;
    LossFileSaveState lossState = LOSS_SAVE_NONE;
    if (atStart) {
        loop = false;
    }
    else {
        lossState = processPowerLoss(SERIAL_ERROR, lossFile);
        printState = PRINT_STOP;
    }
    isBoardError = true;
    qDebug() << "[SerialTask]" << (atStart ? "board error at start" : "board error at print");
    qDebug() << "[SerialTask]" << "ErrorMsg:[" << line << "]";
    boardErrorStr = QString::fromLatin1(line).simplified() + QString::fromLatin1(rest).simplified();
    logError();
    isConnected = false;
    if (!atStart)
        printCalcTime.stop();
    disconnectPort();
    closeSerialClean();
    if (!atStart && printFileObj)
        printFileObj->CloseFile();
    emit boardError(boardErrorStr, int(lossState), lossFile);
}
