#ifndef SERIALMANAGERTASK_H
#define SERIALMANAGERTASK_H

// The serial link to the motion board. Its records, the bounded log of
// board lines shared with the screen (SerialLog) and the status record the
// link emits (SerialRuningInfo), are in serialrecords.h. The queued
// commands are in commandlist.h, the resend history and the
// acknowledgement watchdog in resendhistory.h and ackwatchdog.h.

#include "ackwatchdog.h"
#include "commandlist.h"
#include "gcodefile.h"
#include "powerlossfile.h"
#include "printtimer.h"
#include "resendhistory.h"
#include "serialrecords.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QTimer;

// ---- the serial link task -------------------------------------------------

// The USB serial link to the motion board (Marlin firmware) on a thread of
// its own. It opens the port at 230400 8N1, keeps the command queue, feeds
// print lines from the shared print file into it one at a time, framed with
// line numbers and checksums, and writes one command per acknowledgement.
// Everything happens in readData: the board's lines are applied first
// (serialmanagertask-reply.cpp), then one pass carries out pending requests
// and writes at most one command (serialmanagertask-pass.cpp).
//
// A print must never lose, repeat or reorder a line, and a single bad byte
// must not end it. Hence, beyond the board's own resend requests:
// - every numbered line written is kept in a short history, and a resend
//   request is served from it, whatever produced the line (ResendHistory);
// - a board that has gone quiet while a command is outstanding is probed
//   with an unnumbered "M105" whose answer stands in for the lost
//   acknowledgement; a board that stays silent ends the print, and the
//   heaters are switched off when it answers again (AckWatchdog);
// - a board that restarts during a print ends it with a power-loss record;
// - the board's replies are read with damage in mind (a NUL, replies run
//   together, an error line with damaged words), the renumbering before a
//   sequence is proven before the line after it counts, and a line the
//   board cannot hold ends the print before it is sent;
// - a board whose banner is not recognised is probed until it answers;
// - no step depends on how the board's bytes fall into reads (a position
//   report and its acknowledgement may come in two);
// - the file's last line counts as carried out only once the board has
//   taken a numbered line after it, which it takes only in sequence;
// - a board that acknowledges nothing (a bare "ok") ends the start as a
//   serial error instead of being sent the renumbering for ever.
//
// Objects of this class live on the link's thread; the public calls marked
// "any thread" hand their request over to it. Its state is private; tests
// look at it through LinkInspector (tests/print/linkinspector.h).
class SerialManagerTask : public QThread
{
    Q_OBJECT

public:
    SerialManagerTask(QString port, GCodeFile *filePtr, double *total_filament_used_mm,
                      double *total_filament_print_used_mm, double *total_filament_used_mg,
                      double *total_filament_print_used_mg, QObject *parent = nullptr);
    ~SerialManagerTask() override;

    // ---- called by the main window ----
    void SetSerialLogger(SerialLog *logger) { logManagerPtr = logger; }
    // The fast stop (halt the board first) of the configuration; set before
    // the link's thread starts.
    void SetUseEmergencyStop(bool flag) { useEmergencyStop = flag; }
    PrintState GetCurrentState() const { return printState; }
    bool IsConnected() const { return isConnected; }
    // End the task (any thread).
    void Close();
    // The print file's command count and estimated time, before a print
    // starts (any thread).
    void SetPrintSize(int totalLines, qint64 filePrintTimeSecs);
    // Start a new print (any thread).
    void StartPrint(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp);
    // Pause the print (any thread).
    void PausePrint();
    // Filament diameters (mm) and densities (kg/m^3, as the slicer
    // statistics give them), before a print (any thread).
    void SetFilamentParameters(double diameter1, double diameter2, double density1, double density2);
    // Open the port as processLoop does, without entering an event loop
    // (for a caller that runs the loop itself).
    void openSerialPort();

    // ---- print control requests (serialmanagertask-control.cpp) ----
    // Stop the print: wait for the moves, lift, park, heaters and motors
    // off; with useEmergencyStop the board is halted first (any thread).
    void StopPrint();
    // Start a print from a power-loss record (any thread). The position,
    // tool, fan, extrusion, speeds and modes are the print file's state at
    // the resume line, the rest comes from the record. temp1, temp2 and
    // bedTemp are the record's heater targets; where one is 0 the print
    // file's last target before the resume line counts. The bed and every
    // nozzle with a target are heated and waited for before the recovery
    // block moves anything. A preheatTemp of 30..310 heats the current
    // nozzle before that.
    void RecoverPrint(QString taskHash, int lineNo, double x, double y, double z, double temp1, double temp2,
                      double bedTemp, int currentExtruder, int fanSpeed, double currentExtrusion,
                      double currentExtrudeSpeed, double currentTravelSpeed, bool isUnitMM,
                      bool isPositionAbsolute, bool isExtrudeAbsolute, qint64 time, int bufferSize,
                      qint64 gcodeFileSize, qint64 timeStamp, double filamentUsed1InMM, double filamentUsed2InMM,
                      double filamentUsed1InMG, double filamentUsed2InMG, int preheatTemp);

    // ---- G-code word readers and text helpers (serialmanagertask-text.cpp) ----
    static double getValueFromGCode_FLT(const QString &line, char letter);
    static double getValueFromGCode_FLT(const std::string &line, char letter);
    static int getValueFromGCode_INT(const QString &line, char letter);
    static int getValueFromGCode_INT(const std::string &line, char letter);
    // Pause commands in a line: 0 none, 1/11 "M2000", 2/12 "M0" (11 and 12:
    // a framed line).
    static int detectPauseCommand(const std::string &line);
    // Replace before by after in the command of a framed line and frame it
    // again; other lines come back unchanged.
    static std::string changeLineCommandContent(const std::string &line, const std::string &before,
                                                const std::string &after);
    // Make a command from outside the link one safe line: trailing line ends
    // and blanks are cut and one "\n" is appended; a command with a carriage
    // return, line feed or NUL inside is refused (empty result).
    static std::string sanitizeExternalCommand(const std::string &cmd);

public slots:
    void processLoop();
    void onReConnectSerialPort(bool cleanStopCommand);
    void singleShotM105();
    void readData();
    void handleAddCommands(QList<std::string> cmds, bool force);
    void handlePrintLossSave();
    // ---- firmware settings (serialmanagertask-settings.cpp) ----
    void handleUpdateStepsPerUnit(int stepIndex, float stepx, float stepy, float stepz, float stepe);
    void handleUpdatePID(int pidIndex, int extruder, float valueP, float valueI, float valueD);
    void handlePIDAutoTuneStart(int extruder, int temperature, int cycles);
    // ---- filament load, unload and pre-load (serialmanagertask-loadunload.cpp) ----
    void handleStartLoadUnloadTask(bool isExtrude, int extruder);
    void handleStopLoadUnloadTask();
    void handleStartPreLoadTask(int extruder);
    void handleStopPreLoadTask();
    // ---- port errors and closing (serialmanagertask-errors.cpp) ----
    void handleError(QSerialPort::SerialPortError error);
    void onSerialClose();

signals:
    void serialConnected();
    void serialDataReady(QByteArray data);
    void triggerMessageBox(QString msg, QString detail);
    void printCompleted(bool withError, qint64 total_time, int total_lines, double filament_used1_inmm,
                        double filament_used2_inmm, double filament_used1_inmg, double filament_used2_inmg);
    void infoUpdated(SerialRuningInfo info);
    void taskFinished();
    void serialError(int error, QString errorString, int lossState, PowerLossFile lossFile);
    void boardError(QString errorString, int lossState, PowerLossFile lossFile);
    void fileError(int errorType, int lossState, PowerLossFile lossFile);
    void printStartCompleted();
    void printPauseCompleted(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                             double filament_used2_inmm, double filament_used1_inmg, double filament_used2_inmg);
    void printResumeCompleted();
    void printStopCompleted(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                            double filament_used2_inmm, double filament_used1_inmg, double filament_used2_inmg);
    void printLossHandleFinished(int state, PowerLossFile lossFile);
    void serialClosed();
    void printMoveStarted(bool isRecover);
    void versionStringDetected(QString verStr);
    void triggerPauseFromGCodeState(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                                    double filament_used2_inmm, double filament_used1_inmg,
                                    double filament_used2_inmg);
    void firmwareStepPerUnitUpdated(float stepx, float stepy, float stepz, float stepe);
    void firmwarePIDUpdated(int extruder, float pidValueP, float pidValueI, float pidValueD);
    void firmwarePIDAutoTuneStarted();
    void firmwarePIDAutoTuneBiasUpdated(float bias, float d, float minv, float maxv);
    void firmwarePIDAutoTunePIDValueUpdated(float ku, float tu, float kp, float ki, float kd);
    void firmwarePIDAutoTuneFinished(bool ok, QString message);
    void firmwareExtruderCount(int count);
    void firmwareAccelerationUpdated(float x, float y, float z, float e);
    void firmwareJerkUpdated(float xy, float z, float e);
    void invalidExtruderFounded();
    void gcodeCommandTaskSendCompleted(float x, float y, float z, float e);

private:
    friend struct LinkInspector; // test access to the link's state

    // ==== state: the link's thread only ====

    // ---- port and board (serialmanagertask.cpp, serialmanagertask-errors.cpp) ----
    GCodeFile *printFileObj;
    QString portName;
    int32_t baudRate;
    QSerialPort *serial;
    QByteArray serialData;            // received bytes not yet cut into lines
    std::atomic<bool> isConnected;
    bool isBoardError;
    QString boardErrorStr;
    bool useEmergencyStop;
    SerialLog *logManagerPtr;
    std::atomic<bool> forceStop;

    // ---- handshake and sending (serialmanagertask-reply.cpp, serialmanagertask-pass.cpp) ----
    bool startRecord;                 // the start banner has been seen
    bool valid;                       // the board has answered as ready
    bool sendTest;                    // a first temperature probe is due
    bool sendConnected;               // serialConnected emitted for this connection
    bool loop;
    bool feedBackOK;                  // the next command may be written
    bool m105SendFlag;                // a delayed temperature probe is scheduled
    qint64 idleCommandTime;           // platformElapsedMs() of the last temperature report or probe; -1: none
    int32_t boardBufferSize;          // free slots in the board's last "ok:"
    QByteArray pendingError;          // an "Error:" line of unknown words, told by what follows it
    int renumberingUnanswered;        // renumbering lines sent again in a row for want of an answer
    qint64 bannerSinceMs;             // platformElapsedMs() of the opening or the last banner probe
    bool bannerProbed;                // the board was probed for want of a banner
    int bannerProbesOwed;             // answers owed to banner probes written since the board's "start"
    int bannerWaitMs;                 // how long the banner may take before the board is probed

    // ---- print position and command sources (serialmanagertask.cpp, serialmanagertask-control.cpp) ----
    int32_t printTotalLine;
    qint64 filePrintTime;
    int32_t printLineNo;              // the next print line to fetch
    int32_t printStartLineNo;
    int32_t printBaseLineNo;
    int32_t resendNo;
    int32_t lastSendLine;
    int32_t lastSendOKLine;
    int32_t lastWrittenLine;          // number of the command written last (UNNUMBERED_LINE: none)
    bool endProofQueued;              // the numbered line after the file's last line is queued
    bool lastWrittenIsEndProof;       // ... and it is the command written last
    int32_t resumePrintLineNo;
    CommandList commands;
    std::vector<std::string> recoverCommands;
    std::vector<CommandInfo> stopReCommands;
    std::string printLineText;        // the print line read last, its room kept for the next

    // ---- print state and operations (serialmanagertask-control.cpp) ----
    std::atomic<PrintState> printState;
    bool triggerStartPrint, triggerPausePrint, triggerResumePrint, triggerStopPrint, triggerRecoverPrint;
    bool isStartCompleted, isPauseCompleted, isResumeCompleted, isStopCompleted;
    bool isFinishCompleted, isFinishWithError;
    bool isPrintMoveStart, isRecoverPrintProcess;
    double pausePosX, pausePosY, pausePosZ, pausePosE;
    double pauseTargetTemp1, pauseTargetTemp2;
    bool isPausePosValid, isPauseTempValid1, isPauseTempValid2;
    int32_t pauseCommandCount, resumeCommandCount;
    bool getResumePosFlag;
    // The position report that answers the pause's last command has come
    // (in whatever read; its acknowledgement may come in a later one).
    bool pausePositionReported;
    int32_t currentPrintExtruder;
    double currentPrintFSpeed;
    int32_t beforePauseExtruder;
    double beforePauseFSpeed;
    PrintTimer printCalcTime;
    qint64 basePrintTime;
    QString currentTaskHash;
    qint64 currentTaskGcodeFileSize, currentTaskInitialTimeStamp;

    // ---- filament tasks (serialmanagertask-loadunload.cpp) ----
    bool triggerLoadTask, triggerUnloadTask, triggerPreLoadTask;
    bool isLoadTask, isUnloadTask, isPreLoadTask;
    bool triggerStopLoadUnloadTask, triggerStopPreLoadTask;
    int32_t loadunloadTaskExtruder, loadUnloadCommandCount;
    float currentTaskExtrusion;

    // ---- temperatures, rates and the status record (serialmanagertask-status.cpp) ----
    double nozzleTemp1, nozzleTemp2, bedTemp;
    double targetNozzleTemp1, targetNozzleTemp2, targetBedTemp;
    double flowRate1, flowRate2, fanSpeed, printSpeed;
    SerialRuningInfo currentRunningInfo;
    qint64 infoUpdateTimer;           // platformElapsedMs() when the status was last emitted; -1: never
    bool firstUpdate;

    // ---- filament accounting (serialmanagertask-filament.cpp): millimetres,
    // and milligrams in the MG counters; index = extruder ----
    bool isAbsoluteMode;
    double totalFilamentUsedInMM[2], totalPrintFilamentUsedInMM[2], printFilamentUsedInMM[2];
    double currentFilamentStampInMM[2];
    double backupTotalFilamentUsedInMM[2], backupTotalPrintFilamentUsedInMM[2];
    double totalFilamentUsedInMG[2], totalPrintFilamentUsedInMG[2], printFilamentUsedInMG[2];
    double backupTotalFilamentUsedInMG[2], backupTotalPrintFilamentUsedInMG[2];
    double filamentDiameter1, filamentDiameter2; // mm
    double filamentDensity1, filamentDensity2;   // kg/m^3
    double filamentFactor1InMG, filamentFactor2InMG; // mg per mm of filament

    // ---- firmware settings (serialmanagertask-settings.cpp, serialmanagertask-reports.cpp) ----
    double firmAcceX, firmAcceY, firmAcceZ, firmAcceE;
    double firmJerkXY, firmJerkZ, firmJerkE;
    bool firstSetupFirmwareSettings;
    double firmStepX, firmStepY, firmStepZ, firmStepE;
    int32_t changedPIDExtruder;
    double firmPID_ValueP[2], firmPID_ValueI[2], firmPID_ValueD[2];
    bool isPIDAutoTuneStarted;
    int32_t PIDAutoTuneExtruder;
    double PIDAutoTuneCurrentTemp, PIDAutoTuneTargetTemp, PIDAutoTuneSoftPWM;
    double PIDAutoTuneBias, PIDAutoTuneD, PIDAutoTuneMin, PIDAutoTuneMax;
    double PIDAutoTuneKu, PIDAutoTuneTu;
    double PIDAutoTuneClassicKp, PIDAutoTuneClassicKi, PIDAutoTuneClassicKd;

    // ---- power loss (serialmanagertask-powerloss.cpp) ----
    bool isUseBatteryPower;
    bool isDumpFileProcessed;
    LossFileSaveState lastDumpFileSaveState;
    bool recoverLineClamped;          // the last resume line was held at printStartLineNo
    QString lastLossRecordPath;       // where processPowerLoss saved its last record
    // The print line in flight when the link gave up on a silent board
    // (-1: none), and the record written then: should its acknowledgement
    // come after all, the record is moved past it. The serial error that
    // carries the record waits until that is settled: the board speaks
    // again, or stays silent one more silence time-out.
    int32_t lateLineNo;
    QString lateRecordPath;
    PowerLossFile lateRecord;
    LossFileSaveState lateLossState;
    qint64 lateSinceMs;

    // ---- resend history and acknowledgement watchdog (resendhistory.h,
    // ackwatchdog.h; the timer in serialmanagertask.cpp) ----
    ResendHistory resendHistory;
    AckWatchdog ackWatchdog;
    // The link's timer: a single shot armed for the next moment something
    // may be due (nextTimerDue), stopped while nothing can be.
    QTimer *ackWatchdogTimer;
    qint64 linkTimerDueMs = -1;       // platformElapsedMs() it is armed for
    bool inPass = false;              // a pass runs: a request waits for its end

    // ---- per-call values of readData ----
    struct PassState
    {
        QStringList receivedLines;
        bool statusChanged = false;
        bool lineFetched = false;
        bool queueEmpty = false;
        bool pauseFromPrint = false;
        bool ended = false;           // a rule ended the call
        int bytesRead = 0;
        int restOffset = 0;           // where the bytes after the current line begin
        QByteArray restOfLine;        // replies run together with the current one, after it
    };

    // ==== operations ====

    // ---- port and life cycle, print-line feed, the link's timer (serialmanagertask.cpp) ----
    void initData(bool cleanStopCommand);
    void setUpPort();
    void closeSerialClean();
    void connectPort();
    void disconnectPort();
    void runOnLinkThread(std::function<void()> fn);
    bool fetchPrintCommand();
    bool readPrintLine(int lineNo, std::string &text);
    void queueEndCommands(bool withError);
    qint64 nextTimerDue() const;
    void armLinkTimer();
    void onAckWatchdog();
    void watchSilence();
    void setAckSilenceTimeout(int ms);
    void setBannerWait(int ms) { bannerWaitMs = ms; }
    void probeForBanner();

    // ---- reply handling (serialmanagertask-reply.cpp) ----
    void handleIncoming(const QByteArray &bytes);
    void applyIncoming(const QByteArray &bytes);
    void handleLine(const QByteArray &line, PassState &pass);
    void handleStartupLine(const QByteArray &line, PassState &pass);
    void handleLinkLine(const QByteArray &line, PassState &pass);
    void handleTemperatureAnswer(const QByteArray &line, PassState &pass);
    void handleAcknowledgement(PassState &pass);
    void answerLostAcknowledgement(PassState &pass);
    void handleResendRequest(const QByteArray &line);
    static bool isTransmissionError(const QByteArray &line);
    static bool isFatalError(const QByteArray &line);
    static bool isUnknownCommandEcho(const QByteArray &line);
    static QList<QByteArray> splitRunTogether(const QByteArray &raw);
    void noteRejectedLine(const QByteArray &line);

    // ---- restarts, board errors and the ends of a print on a failure
    // (serialmanagertask-errors.cpp) ----
    void handleBoardRestart();
    // followedBy: the line after it, when it came in a later line.
    void handleBoardError(const QByteArray &line, bool atStart, PassState &pass,
                          const QByteArray &followedBy = QByteArray());
    void dropPrint();
    // report: emit serialError (else the caller does).
    LossFileSaveState endPrintOnLinkFailure(QSerialPort::SerialPortError code, const QString &why,
                                            PowerLossFile &lossFile, bool report = true);
    void endPrintOnFileError(int errorType);
    void giveUpSilentBoard();
    void giveUpUnacknowledgingBoard();

    // ---- firmware settings (serialmanagertask-settings.cpp) and their
    // reports (serialmanagertask-reports.cpp) ----
    void setupFirmwareSettings();
    void applySettingEcho(const QByteArray &line);
    void applyPIDReport(const QByteArray &line);
    void applyAutoTuneLine(const QByteArray &line);
    void applyFirmwareReport(const QByteArray &line);
    void endAutoTune();
    void sendStepsPerUnitCommand(float newStepX, float newStepY, float newStepZ, float newStepE);
    void sendPIDCommand(int extruder, float newP, float newI, float newD);

    // ---- status (serialmanagertask-status.cpp) ----
    void applyTemperatureReport(const QByteArray &line, PassState &pass, bool startUp = false);
    void applyWaitReport(const QByteArray &line, PassState &pass);
    void applyPositionReport(const QByteArray &line);
    void applyActiveExtruder(const QByteArray &line);
    SerialRuningInfo fillRunningInfo();
    // The print line reached as the screen shows it: the numbered line
    // after the file's last one does not count.
    int32_t reportedLineNo() const { return printLineNo > printTotalLine ? printTotalLine : printLineNo; }
    void emitRunningInfo(bool rateLimited);
    qint64 printTimeSecs();

    // ---- pass and writing (serialmanagertask-pass.cpp) ----
    void runPass(PassState &pass);
    void runPassForRequest();
    void runPendingRequests(PassState &pass);
    void writeNextCommand(PassState &pass);
    void writeQueuedCommand(int kind, PassState &pass);
    void writeReplay();
    void writeToBoard(const std::string &bytes, bool probe);
    void sendBytes(const char *data, size_t size);
    void writeProbe();
    void scheduleProbe(int delayMs);
    void beginLineSequence();
    void noteWritten(const CommandInfo &command);
    static std::string endProofLine(int lineNo);
    bool queueIsEmpty() const { return commands.size() == 0 && !resendHistory.hasReplay(); }

    // ---- print control (serialmanagertask-control.cpp) ----
    // What RecoverPrint was given.
    struct RecoverRequest
    {
        QString taskHash;
        int lineNo = 0;
        double x = 0, y = 0, z = 0;
        double nozzleTemp[2] = {0, 0}, bedTemp = 0;
        int currentExtruder = 0;
        int fanSpeed = 0;
        double currentExtrusion = 0, currentExtrudeSpeed = 0, currentTravelSpeed = 0;
        bool isUnitMM = true, isPositionAbsolute = true, isExtrudeAbsolute = true;
        qint64 time = 0;
        int bufferSize = 0;
        qint64 gcodeFileSize = 0, timeStamp = 0;
        double filamentUsedInMM[2] = {0, 0}, filamentUsedInMG[2] = {0, 0};
        int preheatTemp = 0;
    };
    static QString fillRecoverTemplate(QString line, const RecoverRequest &r);
    void startPrintRequest(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp);
    void pausePrintRequest();
    void stopPrintRequest();
    void recoverPrintRequest(const RecoverRequest &request);
    void runStartBlock();
    void runRecoverBlock();
    void runPauseBlock();
    void runStopBlock();
    void runResumeBlock();
    int getRecoverCurrentPrintLine();

    // ---- filament tasks (serialmanagertask-loadunload.cpp) ----
    void runFilamentRequests(PassState &pass);
    void continueFilamentTask(PassState &pass);
    void startFilamentTask(float firstTarget, float feedRate);
    void stopFilamentTask();

    // ---- filament accounting (serialmanagertask-filament.cpp) ----
    void setFilamentParameters(double diameter1, double diameter2, double density1, double density2);
    int calcFilamentUsedStat(const std::string &line);
    void saveExtruderCfg();

    // ---- power loss (serialmanagertask-powerloss.cpp) ----
    LossFileSaveState processPowerLoss(PowerLossType type, PowerLossFile &record);
    void dumpToPowerLossFile(PowerLossFile &record, int lineNo);
    void settleLateLine(bool carriedOut);
    void moveRecordPastLateLine();
};

#endif // SERIALMANAGERTASK_H
