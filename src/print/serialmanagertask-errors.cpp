// Port errors, board restarts and errors, and closing. A port error or a
// restart during a print, and a board that stays silent, end the print as a
// serial error with a power-loss record (a silent board also gets its
// heaters switched off once it answers again); an "Error:" line from the
// board that is no transmission error ends everything as a board error; a
// print file that cannot give a line the board can take (or a resend the
// link cannot serve) ends the print as a file error.
// Closing on request gives the port up so that the firmware flasher can use
// the same device; the task keeps its state and reopens the port when asked
// to reconnect.

#include "serialmanagertask.h"

#include "linkerrortexts.h"

#include "kwqplatform.h"

#include <QDebug>

namespace {

// What the screen tells of a port error: the port's own text, or for the
// text Qt gives when the system says nothing more ("Unknown error", say
// for a board pulled out), what happened.
QString portErrorText(QSerialPort::SerialPortError error, const QString &portText)
{
    if (!portText.isEmpty() && portText != QLatin1String("Unknown error"))
        return portText;
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
        return QString::fromLatin1(linkerrortext::BOARD_LOST);
    case QSerialPort::DeviceNotFoundError:
        return QString::fromLatin1(linkerrortext::PORT_NOT_FOUND);
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
        return QString::fromLatin1(linkerrortext::PORT_NOT_OPEN);
    default:
        return portText;
    }
}

} // namespace

// ---- port errors and closing ----------------------------------------------

void SerialManagerTask::handleError(QSerialPort::SerialPortError error)
{
    qDebug() << "[SerialTask]" << "handle serial error" << error;
    if (error == QSerialPort::NoError || forceStop)
        return;
    // A pseudo-terminal refuses modem-line requests, and a wait that runs
    // out reports a time-out: the port still works in both cases.
    if (error == QSerialPort::UnsupportedOperationError || error == QSerialPort::TimeoutError) {
        if (serial)
            serial->clearError();
        return;
    }
    isConnected = false;
    disconnectPort();
    armLinkTimer(); // nothing is due on a port no longer listened to
    if (lateLineNo >= 0) {
        // The print ended already, with the silence: that is the error told.
        settleLateLine(false);
        return;
    }
    PowerLossFile lossFile;
    int lossState = LOSS_SAVE_NONE;
    if (!isUseBatteryPower)
        lossState = processPowerLoss(SERIAL_ERROR, lossFile);
    printState = PRINT_STOP;
    const QString portError = serial ? serial->errorString() : QString();
    emit serialError(int(error), isBoardError ? boardErrorStr : portErrorText(error, portError), lossState, lossFile);
    saveExtruderCfg();
    qDebug() << "[SerialTask]" << "Serial error: " << error << " : " << portError
             << (serial && serial->isOpen()) << isBoardError << boardErrorStr;
}

void SerialManagerTask::onSerialClose()
{
    qDebug() << "[SerialTask]" << "onclose, about to close serial port";
    if (serial && serial->isOpen()) {
        isConnected = false;
        disconnectPort();
        serial->close();
        armLinkTimer();
    }
    emit serialClosed();
    saveExtruderCfg();
    qDebug() << "[SerialTask]" << "onclose, close serial port end";
}

// ---- restarts -------------------------------------------------------------

// A "start" line while the link is up: the board has restarted, its line
// counter is 0 and its heaters are off. A print cannot go on.
void SerialManagerTask::handleBoardRestart()
{
    if (printState != PRINT_STOP) {
        qDebug() << "[SerialTask]" << "board restarted during the print";
        PowerLossFile lossFile;
        endPrintOnLinkFailure(QSerialPort::ResourceError,
                              QString::fromLatin1(linkerrortext::BOARD_RESTARTED), lossFile);
    }
    settleLateLine(false); // what was in flight is gone with the board's buffers
    pendingError.clear();
    bannerProbesOwed = 0;
    // What was in flight is gone with the board's buffers. The link may
    // write again, unless a stop is under way: the rest of the stop waits
    // for an answer, which the watchdog asks a silent board for (the board
    // then asks for the stop's lines again from its count of 0).
    resendHistory.reset();
    ackWatchdog.reset();
    if (isStopCompleted)
        feedBackOK = true;
    else
        ackWatchdog.expectReply();
}

// ---- the ends of a print on a failure --------------------------------------

// The print ends in the link: no request, queued command or line of the
// print goes out any more. The watchdog keeps probing a silent board, so
// that the link comes back when the board does.
void SerialManagerTask::dropPrint()
{
    printState = PRINT_STOP;
    triggerStartPrint = triggerRecoverPrint = triggerResumePrint = triggerPausePrint = false;
    printCalcTime.stop();
    commands.clear();
    resendHistory.reset();
    beginLineSequence();
    if (printFileObj)
        printFileObj->CloseFile();
}

LossFileSaveState SerialManagerTask::endPrintOnLinkFailure(QSerialPort::SerialPortError code, const QString &why,
                                                           PowerLossFile &lossFile, bool report)
{
    const LossFileSaveState lossState = processPowerLoss(SERIAL_ERROR, lossFile);
    dropPrint();
    qDebug() << "[SerialTask]" << why << "power-loss record:" << lossState;
    if (report) {
        emit serialError(int(code), why, int(lossState), lossFile);
        saveExtruderCfg();
    }
    return lossState;
}

// The print file cannot give a line (errorType 2), or the board insists on
// a line the link cannot give (errorType 1): stop with a record, the end
// commands and the bed heater off. A resend request that arrives after this
// writes no line of the print to the board. fileError is the print's one
// end signal: no printCompleted follows.
void SerialManagerTask::endPrintOnFileError(int errorType)
{
    PowerLossFile lossFile;
    const LossFileSaveState lossState = processPowerLoss(FILE_ERROR, lossFile);
    printState = PRINT_STOP;
    beginLineSequence();
    queueEndCommands(true);
    if (printFileObj)
        printFileObj->CloseFile();
    emit fileError(errorType, int(lossState), lossFile);
}

// The board has stayed silent through every probe: end a running print as a
// serial error with a power-loss record, and keep listening. The heaters
// and the fan go off, as after a file error, once the board answers again;
// should the print line in flight be acknowledged then, the board did carry
// it out, and the record moves past it. So while a print line is in
// flight, the serial error is told once that is settled (settleLateLine).
void SerialManagerTask::giveUpSilentBoard()
{
    if (printState == PRINT_STOP)
        return;
    const bool lineInFlight = printState == PRINT_RUN && lastSendLine > lastSendOKLine && !resendHistory.resending();
    const int32_t inFlight = lastSendLine;
    const QString why = QString::fromLatin1(linkerrortext::BOARD_SILENT);
    PowerLossFile lossFile;
    const LossFileSaveState lossState = endPrintOnLinkFailure(QSerialPort::TimeoutError, why, lossFile, false);
    queueEndCommands(true);
    if (lineInFlight && lossState == LOSS_SAVE_OK && lossFile.printLineNo == inFlight) {
        lateLineNo = inFlight;
        lateRecordPath = lastLossRecordPath;
        lateRecord = lossFile;
        lateLossState = lossState;
        lateSinceMs = platformElapsedMs();
        return;
    }
    emit serialError(int(QSerialPort::TimeoutError), why, int(lossState), lossFile);
    saveExtruderCfg();
}

// The print line in flight at the give-up was carried out (its
// acknowledgement came) or not (the board said something else, or stayed
// silent): the record is moved past it or stays, and the serial error
// carries it.
void SerialManagerTask::settleLateLine(bool carriedOut)
{
    if (lateLineNo < 0)
        return;
    if (carriedOut)
        moveRecordPastLateLine();
    lateLineNo = -1;
    emit serialError(int(QSerialPort::TimeoutError), QString::fromLatin1(linkerrortext::BOARD_SILENT),
                     int(lateLossState), lateRecord);
    saveExtruderCfg();
}

// A renumbering line went unanswered again and again, each time the
// board's answer to a probe came instead: the board takes commands but
// acknowledges none with "ok:" (a firmware that answers a bare "ok"). No
// print can run on it. What it was asked to do is dropped, the heaters and
// the fan go off, and the screen is told; no line of a print was carried
// out, so no record is written.
void SerialManagerTask::giveUpUnacknowledgingBoard()
{
    qDebug() << "[SerialTask]" << "renumbering unanswered" << renumberingUnanswered - 1
             << "times again: the board acknowledges nothing";
    renumberingUnanswered = 0;
    dropPrint();
    queueEndCommands(true);
    emit serialError(int(QSerialPort::TimeoutError),
                     QString::fromLatin1(linkerrortext::NO_ACKNOWLEDGEMENT), int(LOSS_SAVE_NONE),
                     PowerLossFile());
}

// ---- board errors -----------------------------------------------------------

void SerialManagerTask::handleBoardError(const QByteArray &line, bool atStart, PassState &pass,
                                         const QByteArray &followedBy)
{
    settleLateLine(false);
    QByteArray rest = pass.restOfLine;
    if (!rest.isEmpty())
        rest += '\n';
    rest += serialData.mid(pass.restOffset);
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
    const QByteArray after = followedBy.isEmpty() ? rest : followedBy + '\n' + rest;
    boardErrorStr = QString::fromLatin1(line).simplified() + QString::fromLatin1(after).simplified();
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
