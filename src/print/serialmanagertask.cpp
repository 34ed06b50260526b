// The serial link task: construction, the thread and port life cycle, the
// reconnect to the first "ttyACM" device, the delayed temperature probe, the
// print-line feed and the link's timer (the acknowledgement watchdog and the
// wait for the banner).
//
// No timer of the link runs while it has no work: the link's timer is a
// single shot armed for the next moment something may be due (a probe of a
// board that has gone quiet while a reply is owed, of a board whose banner
// has not come, the settling of a line left late), and stopped when nothing
// is. While lines flow it is not re-armed per line: each line only moves the
// moment later, and the timer, when it fires early, is armed again for it.

#include "serialmanagertask.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"

#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>

namespace {

// Default filament: 1.75 mm, 1240 kg/m^3; mass of 1 mm in milligrams.
constexpr double kDefaultDiameter = 1.75;
constexpr double kDefaultDensity = 1240.0;
constexpr double kDefaultFactorMG = 2.9825495255018097;

const char *const kEndCommands[] = {"M221 T0 S100\n", "M221 T1 S100\n", "M104 T0 S0\n", "M104 T1 S0\n"};

// Characters of a line the firmware keeps (MAX_CMD_SIZE - 1): a framed
// line longer than this loses its checksum and is refused for ever.
constexpr size_t kBoardLineLimit = 95;

// How long after the port opens the board's banner may take before the
// board is probed, and probed again.
constexpr int kBannerWaitMs = 3000;

// The watchdog's probe. It begins with a line end: when the line end of the
// command in flight was damaged, the board still holds that command
// unfinished and would take the probe for the rest of it (its checksum is
// read up to the first byte that is no digit, so the command passes, and
// the probe is never answered). The board skips the empty line otherwise.
const char kWatchdogProbe[] = "\nM105\n";

} // namespace

SerialManagerTask::SerialManagerTask(QString port, GCodeFile *filePtr, double *total_filament_used_mm,
                                     double *total_filament_print_used_mm, double *total_filament_used_mg,
                                     double *total_filament_print_used_mg, QObject *parent)
    : QThread(parent), printFileObj(filePtr), portName(port), baudRate(230400), serial(nullptr),
      isConnected(false), isBoardError(false), useEmergencyStop(false), logManagerPtr(nullptr),
      forceStop(false), startRecord(false), valid(false), sendTest(false), sendConnected(false), loop(true),
      feedBackOK(false), m105SendFlag(false), idleCommandTime(-1), boardBufferSize(0), printTotalLine(0),
      filePrintTime(0), printLineNo(-1), printStartLineNo(0), printBaseLineNo(0), resendNo(-1),
      lastSendLine(-1), lastSendOKLine(-1), resumePrintLineNo(-1), printState(PRINT_STOP),
      nozzleTemp1(0), nozzleTemp2(0), bedTemp(0), targetNozzleTemp1(0), targetNozzleTemp2(0),
      targetBedTemp(0), flowRate1(0), flowRate2(0), fanSpeed(0), printSpeed(0), infoUpdateTimer(-1),
      firstUpdate(true), isAbsoluteMode(true),
      filamentDiameter1(kDefaultDiameter), filamentDiameter2(kDefaultDiameter),
      filamentDensity1(kDefaultDensity), filamentDensity2(kDefaultDensity),
      filamentFactor1InMG(kDefaultFactorMG), filamentFactor2InMG(kDefaultFactorMG),
      PIDAutoTuneTargetTemp(0), isUseBatteryPower(false), isDumpFileProcessed(false),
      lastDumpFileSaveState(LOSS_SAVE_NO), lateLineNo(-1), lateLossState(LOSS_SAVE_NONE), lateSinceMs(0),
      ackWatchdogTimer(nullptr)
{
    double *counters[] = {totalFilamentUsedInMM, totalPrintFilamentUsedInMM, printFilamentUsedInMM,
                          currentFilamentStampInMM, backupTotalFilamentUsedInMM,
                          backupTotalPrintFilamentUsedInMM, totalFilamentUsedInMG, totalPrintFilamentUsedInMG,
                          printFilamentUsedInMG, backupTotalFilamentUsedInMG, backupTotalPrintFilamentUsedInMG};
    for (double *c : counters)
        c[0] = c[1] = 0.0;
    // Initial values for the members initData leaves alone.
    stopReCommands.clear();
    isStopCompleted = true;
    bannerWaitMs = kBannerWaitMs;
    initData(true);
    for (int i = 0; i < 2; ++i) {
        backupTotalFilamentUsedInMM[i] = total_filament_used_mm ? total_filament_used_mm[i] : 0.0;
        backupTotalPrintFilamentUsedInMM[i] = total_filament_print_used_mm ? total_filament_print_used_mm[i] : 0.0;
        backupTotalFilamentUsedInMG[i] = total_filament_used_mg ? total_filament_used_mg[i] : 0.0;
        backupTotalPrintFilamentUsedInMG[i] = total_filament_print_used_mg ? total_filament_print_used_mg[i] : 0.0;
    }
    ackWatchdogTimer = new QTimer(this);
    ackWatchdogTimer->setSingleShot(true);
    ackWatchdogTimer->setTimerType(Qt::PreciseTimer); // never before the moment it is armed for
    connect(ackWatchdogTimer, &QTimer::timeout, this, &SerialManagerTask::onAckWatchdog);
}

SerialManagerTask::~SerialManagerTask()
{
    delete serial;
}

// ---- thread and port life cycle -------------------------------------------

void SerialManagerTask::processLoop()
{
    qDebug() << "[SerialTask]" << "start serial task" << QThread::currentThreadId();
    openSerialPort();
    QEventLoop eventLoop;
    eventLoop.exec();
    qDebug() << "[SerialTask]" << "ready to finish";
    isConnected = false;
    ackWatchdogTimer->stop();
    closeSerialClean();
    serialData.clear();
    emit taskFinished();
}

void SerialManagerTask::openSerialPort()
{
    initData(true);
    setUpPort();
    qDebug() << "[SerialTask]" << "start to connect" << portName;
    isConnected = serial->open(QIODevice::ReadWrite);
    armLinkTimer(); // the wait for the banner
}

// Create the port on first use and set it to portName at 230400 8N1, and
// listen to it.
void SerialManagerTask::setUpPort()
{
    if (!serial)
        serial = new QSerialPort();
    // portName is the port's path on this machine (or a bare name that the
    // port looks up in the device folder), as the main window and
    // platformSerialPorts() give it: it is not mapped again.
    serial->setPortName(portName);
    serial->setBaudRate(baudRate, QSerialPort::AllDirections);
    serial->setDataBits(QSerialPort::Data8);
    serial->setParity(QSerialPort::NoParity);
    serial->setStopBits(QSerialPort::OneStop);
    serial->setFlowControl(QSerialPort::NoFlowControl);
    connectPort();
}

void SerialManagerTask::setAckSilenceTimeout(int ms)
{
    ackWatchdog.setSilenceTimeout(ms);
    armLinkTimer();
}

void SerialManagerTask::connectPort()
{
    connect(serial, &QSerialPort::errorOccurred, this, &SerialManagerTask::handleError, Qt::UniqueConnection);
    connect(serial, &QSerialPort::readyRead, this, &SerialManagerTask::readData, Qt::UniqueConnection);
}

void SerialManagerTask::disconnectPort()
{
    if (!serial)
        return;
    disconnect(serial, &QSerialPort::errorOccurred, this, &SerialManagerTask::handleError);
    disconnect(serial, &QSerialPort::readyRead, this, &SerialManagerTask::readData);
}

void SerialManagerTask::initData(bool cleanStopCommand)
{
    printTotalLine = 0;
    filePrintTime = 0;
    forceStop = false;
    isConnected = false;
    isBoardError = false;
    boardErrorStr.clear();
    feedBackOK = false;
    nozzleTemp1 = nozzleTemp2 = bedTemp = 0;
    targetNozzleTemp1 = targetNozzleTemp2 = targetBedTemp = 0;
    for (int i = 0; i < 2; ++i)
        printFilamentUsedInMM[i] = currentFilamentStampInMM[i] = printFilamentUsedInMG[i] = 0;
    isAbsoluteMode = true;
    resendNo = printLineNo = -1;
    printBaseLineNo = printStartLineNo = 0;
    lastSendLine = lastSendOKLine = -1;
    lastWrittenLine = CommandInfo::UNNUMBERED_LINE;
    endProofQueued = lastWrittenIsEndProof = false;
    resumePrintLineNo = -1;
    boardBufferSize = 0;
    sendTest = false;
    printState = PRINT_STOP;
    sendConnected = startRecord = valid = false;
    loop = true;
    m105SendFlag = false;
    isStartCompleted = isPauseCompleted = isResumeCompleted = true;
    if (cleanStopCommand)
        isStopCompleted = true;
    isFinishCompleted = true;
    isFinishWithError = false;
    triggerStartPrint = triggerPausePrint = triggerResumePrint = triggerStopPrint = triggerRecoverPrint = false;
    getResumePosFlag = pausePositionReported = false;
    pausePosX = pausePosY = pausePosZ = pausePosE = 0;
    pauseTargetTemp1 = pauseTargetTemp2 = 0;
    isPausePosValid = isPauseTempValid1 = isPauseTempValid2 = false;
    pauseCommandCount = resumeCommandCount = loadUnloadCommandCount = 0;
    serialData.clear();
    commands.clear();
    if (cleanStopCommand)
        stopReCommands.clear();
    printCalcTime.reset();
    triggerLoadTask = triggerUnloadTask = triggerPreLoadTask = false;
    isLoadTask = isUnloadTask = isPreLoadTask = false;
    triggerStopLoadUnloadTask = triggerStopPreLoadTask = false;
    loadunloadTaskExtruder = 0;
    currentTaskExtrusion = 0;
    currentPrintExtruder = 0;
    currentPrintFSpeed = 0;
    beforePauseExtruder = 0;
    beforePauseFSpeed = 0;
    basePrintTime = 0;
    firstUpdate = true;
    isDumpFileProcessed = false;
    lastDumpFileSaveState = LOSS_SAVE_NO;
    recoverLineClamped = false;
    currentTaskGcodeFileSize = currentTaskInitialTimeStamp = 0;
    isPrintMoveStart = isRecoverPrintProcess = false;
    isPIDAutoTuneStarted = false;
    PIDAutoTuneExtruder = 0;
    PIDAutoTuneCurrentTemp = PIDAutoTuneSoftPWM = PIDAutoTuneBias = PIDAutoTuneD = 0;
    PIDAutoTuneMin = PIDAutoTuneMax = PIDAutoTuneKu = PIDAutoTuneTu = 0;
    PIDAutoTuneClassicKp = PIDAutoTuneClassicKi = PIDAutoTuneClassicKd = 0;
    firmAcceX = 9000;
    firmAcceY = 9000;
    firmAcceZ = 100;
    firmAcceE = 10000;
    firmJerkXY = 12;
    firmJerkZ = 0.4;
    firmJerkE = 5;
    firstSetupFirmwareSettings = true;
    {
        QMutexLocker lock(&configMutex());
        firmStepX = globalCfg.firmStepX;
        firmStepY = globalCfg.firmStepY;
        firmStepZ = globalCfg.firmStepZ;
        firmStepE = globalCfg.firmStepE;
        for (int i = 0; i < 2; ++i) {
            firmPID_ValueP[i] = globalCfg.firmPID_P[i];
            firmPID_ValueI[i] = globalCfg.firmPID_I[i];
            firmPID_ValueD[i] = globalCfg.firmPID_D[i];
        }
    }
    changedPIDExtruder = 0;

    idleCommandTime = infoUpdateTimer = -1;
    pendingError.clear();
    renumberingUnanswered = 0;
    bannerSinceMs = platformElapsedMs();
    bannerProbed = false;
    bannerProbesOwed = 0;

    // A fresh connection owes nothing and is owed nothing, and no line
    // written on the old one is sent again.
    resendHistory.reset();
    beginLineSequence();
    ackWatchdog.reset();
}

void SerialManagerTask::onReConnectSerialPort(bool cleanStopCommand)
{
    qDebug() << "[SerialTask]" << "serial port re-connect";
    closeSerialClean();
    initData(cleanStopCommand);

    const QStringList ports = platformSerialPorts();
    bool found = false;
    for (int i = 0; i < ports.size(); ++i) {
        const QString name = QFileInfo(ports[i]).fileName();
        qDebug() << "[SerialTask]" << "serial port #" << i << ": " << ports[i] << name;
        if (ports[i] == portName || name == portName)
            found = true;
    }
    if (!found) {
        qDebug() << "[SerialTask]" << "serial port not found" << portName;
        for (const QString &port : ports) {
            if (QFileInfo(port).fileName().contains(QLatin1String("ttyACM"))) {
                portName = port;
                {
                    QMutexLocker lock(&configMutex());
                    globalCfg.portName = port;
                }
                qDebug() << "[SerialTask]" << "use new serial port" << portName;
                break;
            }
        }
    }

    setUpPort();
    qDebug() << "[SerialTask]" << "start to reconnect" << portName;
    if (serial->open(QIODevice::ReadWrite)) {
        sendConnected = startRecord = valid = loop = false;
        isConnected = true;
    }
    else {
        isConnected = false;
    }
    armLinkTimer();
    qDebug() << "[SerialTask]" << "serial port re-connect end";
}

void SerialManagerTask::closeSerialClean()
{
    qDebug() << "[SerialTask] about to close serial port";
    const bool wasOpen = serial && serial->isOpen();
    if (wasOpen) {
        serial->clear(QSerialPort::AllDirections);
        serial->clearError();
        serial->close();
    }
    qDebug() << "[SerialTask] serial is closed" << wasOpen;
}

void SerialManagerTask::Close()
{
    printState = PRINT_STOP;
    forceStop = true;
    if (QThread *t = thread())
        t->exit(0);
}

void SerialManagerTask::runOnLinkThread(std::function<void()> fn)
{
    if (QThread::currentThread() == thread())
        fn();
    else
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void SerialManagerTask::SetPrintSize(int totalLines, qint64 filePrintTimeSecs)
{
    runOnLinkThread([this, totalLines, filePrintTimeSecs] {
        printTotalLine = totalLines;
        filePrintTime = filePrintTimeSecs;
    });
}

// ---- the delayed temperature probe ----------------------------------------

void SerialManagerTask::singleShotM105()
{
    if (forceStop || !isConnected)
        return;
    m105SendFlag = false;
    // A command went out since the probe was planned: its answer keeps the
    // exchange going, and a second command in flight would break the
    // one-at-a-time rule.
    if (ackWatchdog.awaitingReply())
        return;
    if (showDebugMsg)
        qDebug() << "[SerialTask]" << "shot M105";
    feedBackOK = false;
    writeProbe();
    armLinkTimer();
}

// ---- the print-line feed --------------------------------------------------

bool SerialManagerTask::readPrintLine(int lineNo, std::string &text)
{
    if (lineNo < printStartLineNo) {
        const int index = lineNo - printBaseLineNo;
        if (index < 0 || size_t(index) >= recoverCommands.size())
            return false;
        text = recoverCommands[size_t(index)];
        return !text.empty();
    }
    return printFileObj && printFileObj->GetRawCommand(text, lineNo) && !text.empty();
}

void SerialManagerTask::queueEndCommands(bool withError)
{
    for (const char *c : kEndCommands)
        commands.push_back(CommandInfo(c, CommandInfo::UNNUMBERED_LINE, false, false, 0.0f,
                                       CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
    // A print ended by an error also switches the bed off, as the user's
    // stop does, and the part fan.
    if (withError)
        for (const char *c : {"M140 S0\n", "M107\n"})
            commands.push_back(CommandInfo(c, CommandInfo::UNNUMBERED_LINE, false, false, 0.0f,
                                           CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
    commands.push_back(CommandInfo(withError ? "M117 Stop printing file\n" : "M117 Done printing file\n",
                                   CommandInfo::UNNUMBERED_LINE, false, false, 0.0f,
                                   CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
}

bool SerialManagerTask::fetchPrintCommand()
{
    if (printLineNo < 20)
        qDebug() << "[SerialTask]" << "fetch:" << resendNo << printLineNo << lastSendLine << lastSendOKLine << "("
                 << printBaseLineNo << printStartLineNo << printTotalLine << ")";

    auto queueLine = [this](int n) {
        std::string &text = printLineText; // its room is kept from line to line
        if (!readPrintLine(n, text))
            return false;
        std::string framed = GCodeUtility::MakePrintCommand(text, n);
        if (framed.size() - 1 > kBoardLineLimit) {
            qDebug() << "[SerialTask]"
                     << QStringLiteral("print line %1 is %2 characters framed; the motion board keeps %3: "
                                       "the print cannot go on")
                            .arg(n)
                            .arg(framed.size() - 1)
                            .arg(kBoardLineLimit)
                     << QString::fromStdString(text);
            return false;
        }
        const float speed = float(getValueFromGCode_FLT(text, 'F'));
        commands.push_back(CommandInfo(std::move(framed), n, false, false, speed,
                                       CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
        return true;
    };

    bool ok = true;
    if (printBaseLineNo <= resendNo && resendNo < printLineNo) {
        ok = queueLine(resendNo);
        if (ok && ++resendNo >= printLineNo)
            resendNo = printBaseLineNo - 1;
    }
    else if (printLineNo < printBaseLineNo) {
        ok = queueLine(printBaseLineNo);
        if (ok)
            printLineNo = printBaseLineNo + 1;
    }
    else if (printLineNo == printTotalLine && printState == PRINT_RUN && !endProofQueued) {
        // The last line was acknowledged, which proves nothing when its
        // number was damaged: the board then carries out the rest as an
        // unnumbered command (an unknown one) and acknowledges that. A
        // numbered line after it, which the board takes only in sequence,
        // proves the last line was carried out; the board asks for it
        // again otherwise. The numbers go on after it.
        endProofQueued = true;
        const int n = printTotalLine;
        commands.push_back(
            CommandInfo(endProofLine(n), n, false, false, 0.0f, CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
        printLineNo = n + 1;
        return true;
    }
    else if (printLineNo == printTotalLine + 1 && printState == PRINT_RUN && endProofQueued) {
        // Only the acknowledgement of that line ends the print.
        if (!lastWrittenIsEndProof)
            return true;
        // The end of the file: the end commands go out once.
        printState = PRINT_STOP;
        queueEndCommands(false);
        isFinishCompleted = false;
        isFinishWithError = false;
        if (printFileObj)
            printFileObj->CloseFile();
        return true;
    }
    else if (printLineNo >= printTotalLine) {
        return true;
    }
    else {
        ok = queueLine(printLineNo);
        if (ok)
            ++printLineNo;
    }
    if (ok)
        return true;
    // The print file cannot give the line.
    endPrintOnFileError(2);
    return false;
}

// ---- the link's timer -------------------------------------------------------

// When the link's timer must next fire (platformElapsedMs()), -1 when
// nothing can be due: the port is not in use, or the board is up and owes
// nothing and no line waits to be settled.
qint64 SerialManagerTask::nextTimerDue() const
{
    if (forceStop || !isConnected || !serial)
        return -1;
    if (!valid)
        return bannerSinceMs + bannerWaitMs;
    qint64 due = ackWatchdog.dueAt();
    if (lateLineNo >= 0) {
        const qint64 late = lateSinceMs + ackWatchdog.silenceTimeout();
        due = due < 0 ? late : std::min(due, late);
    }
    return due;
}

// Arm the link's timer for what is due next, or stop it when nothing is.
// A timer armed for an earlier moment is left alone (it arms itself again
// when it fires); one armed for a later moment is brought forward.
void SerialManagerTask::armLinkTimer()
{
    const qint64 due = nextTimerDue();
    if (due < 0) {
        if (ackWatchdogTimer->isActive())
            ackWatchdogTimer->stop();
        return;
    }
    if (ackWatchdogTimer->isActive() && linkTimerDueMs <= due)
        return;
    linkTimerDueMs = due;
    ackWatchdogTimer->start(int(std::max<qint64>(0, due - platformElapsedMs())));
}

// The link's timer fired: probe a board that has not been recognised as up,
// or look at the silence of one that owes a reply; then arm the timer for
// what is due next.
void SerialManagerTask::onAckWatchdog()
{
    if (!forceStop && isConnected && serial) {
        if (!valid)
            probeForBanner();
        else
            watchSilence();
    }
    armLinkTimer();
}

// Settle a line left late, probe a quiet board, give up a silent one.
void SerialManagerTask::watchSilence()
{
    if (lateLineNo >= 0 && platformElapsedMs() - lateSinceMs >= ackWatchdog.silenceTimeout())
        settleLateLine(false);
    const bool early = !ackWatchdog.isProbing();
    switch (ackWatchdog.tick()) {
    case AckWatchdog::Tick::Nothing:
        return;
    case AckWatchdog::Tick::Probe:
        feedBackOK = false;
        if (!early)
            qDebug() << "[SerialTask]" << "board silent for" << ackWatchdog.silenceTimeout() << "ms, probing";
        else if (showDebugMsg)
            qDebug() << "[SerialTask]" << "board quiet for" << ackWatchdog.earlyProbeMs() << "ms, probing";
        sendBytes(kWatchdogProbe, sizeof kWatchdogProbe - 1);
        return;
    case AckWatchdog::Tick::GiveUp:
        giveUpSilentBoard();
        return;
    }
}

// The board has not been recognised as up a while after the port opened:
// its banner was damaged, it did not reset when the port opened, or it
// sends no "SD" line. Probe it; a well-formed answer brings the link up.
void SerialManagerTask::probeForBanner()
{
    const qint64 now = platformElapsedMs();
    if (now - bannerSinceMs < bannerWaitMs)
        return;
    bannerSinceMs = now;
    bannerProbed = true;
    ++bannerProbesOwed;
    qDebug() << "[SerialTask]" << "no banner from the board within" << bannerWaitMs << "ms, probing";
    sendBytes("M105\n", 5);
}
