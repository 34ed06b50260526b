#ifndef LINKINSPECTOR_H
#define LINKINSPECTOR_H

// Test access to the serial link's private state: the one list of what
// tests may read and set, and of the internal steps they may run. Moving a
// member of SerialManagerTask touches this file only.

#include "print/serialmanagertask.h"

#include <QTimer>

struct LinkInspector
{
    explicit LinkInspector(SerialManagerTask &task) : t(task) {}

    // ---- port and board ----
    QSerialPort *serial() { return t.serial; }
    QString &portName() { return t.portName; }
    bool &useEmergencyStop() { return t.useEmergencyStop; }
    bool &isBoardError() { return t.isBoardError; }
    QString &boardErrorStr() { return t.boardErrorStr; }
    std::atomic<bool> &forceStop() { return t.forceStop; }

    // ---- handshake and sending ----
    bool &feedBackOK() { return t.feedBackOK; }
    qint64 &idleCommandTime() { return t.idleCommandTime; }
    int32_t &boardBufferSize() { return t.boardBufferSize; }

    // ---- print position and command sources ----
    int32_t &printTotalLine() { return t.printTotalLine; }
    int32_t &printLineNo() { return t.printLineNo; }
    int32_t &printStartLineNo() { return t.printStartLineNo; }
    int32_t &printBaseLineNo() { return t.printBaseLineNo; }
    int32_t &resendNo() { return t.resendNo; }
    int32_t &lastSendLine() { return t.lastSendLine; }
    int32_t &lastSendOKLine() { return t.lastSendOKLine; }
    CommandList &commands() { return t.commands; }
    std::vector<std::string> &recoverCommands() { return t.recoverCommands; }
    std::vector<CommandInfo> &stopReCommands() { return t.stopReCommands; }

    // ---- print state and operations ----
    std::atomic<PrintState> &printState() { return t.printState; }
    bool &triggerStartPrint() { return t.triggerStartPrint; }
    bool &triggerPausePrint() { return t.triggerPausePrint; }
    bool &triggerResumePrint() { return t.triggerResumePrint; }
    bool &triggerStopPrint() { return t.triggerStopPrint; }
    bool &isStopCompleted() { return t.isStopCompleted; }
    bool &isFinishCompleted() { return t.isFinishCompleted; }
    bool &isFinishWithError() { return t.isFinishWithError; }
    double &pausePosX() { return t.pausePosX; }
    double &pausePosE() { return t.pausePosE; }
    bool &isPausePosValid() { return t.isPausePosValid; }
    bool &isPauseTempValid1() { return t.isPauseTempValid1; }
    int32_t &pauseCommandCount() { return t.pauseCommandCount; }
    bool &getResumePosFlag() { return t.getResumePosFlag; }
    int32_t &currentPrintExtruder() { return t.currentPrintExtruder; }
    int32_t &beforePauseExtruder() { return t.beforePauseExtruder; }
    double &beforePauseFSpeed() { return t.beforePauseFSpeed; }
    qint64 &basePrintTime() { return t.basePrintTime; }
    QString &currentTaskHash() { return t.currentTaskHash; }

    // ---- filament tasks ----
    bool &isLoadTask() { return t.isLoadTask; }
    bool &isUnloadTask() { return t.isUnloadTask; }
    bool &isPreLoadTask() { return t.isPreLoadTask; }
    bool &triggerStopLoadUnloadTask() { return t.triggerStopLoadUnloadTask; }
    bool &triggerStopPreLoadTask() { return t.triggerStopPreLoadTask; }
    int32_t &loadUnloadCommandCount() { return t.loadUnloadCommandCount; }
    float &currentTaskExtrusion() { return t.currentTaskExtrusion; }

    // ---- temperatures, rates and the status record ----
    SerialRuningInfo runningInfo() { return t.fillRunningInfo(); }
    bool &firstUpdate() { return t.firstUpdate; }

    // ---- filament accounting (index = extruder) ----
    double *printFilamentUsedInMM() { return t.printFilamentUsedInMM; }
    double *totalPrintFilamentUsedInMM() { return t.totalPrintFilamentUsedInMM; }
    double *totalFilamentUsedInMM() { return t.totalFilamentUsedInMM; }
    double *currentFilamentStampInMM() { return t.currentFilamentStampInMM; }
    double *totalFilamentUsedInMG() { return t.totalFilamentUsedInMG; }
    double *printFilamentUsedInMG() { return t.printFilamentUsedInMG; }
    double &filamentDiameter1() { return t.filamentDiameter1; }
    double &filamentDiameter2() { return t.filamentDiameter2; }
    double &filamentFactor1InMG() { return t.filamentFactor1InMG; }
    double &filamentFactor2InMG() { return t.filamentFactor2InMG; }
    void setFilamentParameters(double d1, double d2, double rho1, double rho2)
    {
        t.setFilamentParameters(d1, d2, rho1, rho2);
    }
    int calcFilamentUsedStat(const std::string &line) { return t.calcFilamentUsedStat(line); }
    void saveExtruderCfg() { t.saveExtruderCfg(); }

    // ---- firmware settings ----
    double &firmStepX() { return t.firmStepX; }
    double &firmStepY() { return t.firmStepY; }
    double &firmStepZ() { return t.firmStepZ; }
    double &firmStepE() { return t.firmStepE; }
    double *firmPID_ValueP() { return t.firmPID_ValueP; }
    double *firmPID_ValueI() { return t.firmPID_ValueI; }
    double *firmPID_ValueD() { return t.firmPID_ValueD; }
    int32_t &changedPIDExtruder() { return t.changedPIDExtruder; }
    bool &isPIDAutoTuneStarted() { return t.isPIDAutoTuneStarted; }

    // ---- power loss ----
    bool &isUseBatteryPower() { return t.isUseBatteryPower; }
    LossFileSaveState processPowerLoss(PowerLossType type, PowerLossFile &record)
    {
        return t.processPowerLoss(type, record);
    }
    void dumpToPowerLossFile(PowerLossFile &record, int lineNo) { t.dumpToPowerLossFile(record, lineNo); }

    // ---- resend history and acknowledgement watchdog ----
    ResendHistory &resendHistory() { return t.resendHistory; }
    void setAckSilenceTimeout(int ms) { t.setAckSilenceTimeout(ms); }
    void setBannerWait(int ms) { t.setBannerWait(ms); }
    // The link's timer (the watchdog's and the banner wait's).
    QTimer *linkTimer() { return t.ackWatchdogTimer; }
    // What the watchdog's timer does when it fires.
    void tickWatchdog() { t.onAckWatchdog(); }

    // ---- steps of readData and of the pass ----
    // Apply bytes as if the port had delivered them, then run the pass.
    void handleIncoming(const QByteArray &bytes) { t.handleIncoming(bytes); }
    bool fetchPrintCommand() { return t.fetchPrintCommand(); }
    // What the writer notes of a command it wrote.
    void noteWritten(const CommandInfo &command) { t.noteWritten(command); }
    void runPendingRequests()
    {
        SerialManagerTask::PassState pass;
        t.runPendingRequests(pass);
    }
    void runFilamentRequests()
    {
        SerialManagerTask::PassState pass;
        t.runFilamentRequests(pass);
    }
    void continueFilamentTask()
    {
        SerialManagerTask::PassState pass;
        t.continueFilamentTask(pass);
    }

    SerialManagerTask &t;
};

#endif // LINKINSPECTOR_H
