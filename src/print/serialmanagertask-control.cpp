// Print control: the start, pause, resume, stop and recovery requests, the
// request blocks of the pass with the numbered sequences they queue, the
// line a power-loss record resumes at, and commands sent from outside the
// link.
//
// A request only records what is wanted; its block runs in the next pass on
// the link's thread, at once when the board owes the link nothing
// (runPassForRequest). Operation sequences slipped between print lines borrow
// line numbers and then set the board's counter back with "M110", so that
// the print continues with the number the board expects.

#include "serialmanagertask.h"

#include "global.h"
#include "utility/checkednumber.h"

#include <QDebug>

#include <algorithm>

namespace {

// Height above the bed that a stopped print's head reaches at least, mm.
constexpr double STOP_SAFE_HEIGHT = 20.0;
// A lift this small is not made, mm.
constexpr double STOP_MIN_LIFT = 0.1;
// Pre-heat temperatures of a recovery that are acted on, degrees C.
constexpr int PREHEAT_MIN_TEMP = 30;
constexpr int PREHEAT_MAX_TEMP = 310;
// Feed rate restored on resume when none was known, mm/min.
constexpr int RESUME_DEFAULT_FEED = 2400;

// A numbered operation command: the template's %1 is filled with the line
// number, and the text is framed with the same number.
CommandInfo numberedCommand(const QString &tmpl, int lineNo)
{
    const std::string text = tmpl.arg(lineNo).toStdString();
    return CommandInfo(GCodeUtility::MakePrintCommand(text, lineNo), lineNo, false, false, 0.0f,
                       CommandInfo::GCODE_COMMAND_TYPE_NORMAL);
}

// An unnumbered command, written as it is with its line end.
CommandInfo plainCommand(const QString &text)
{
    return CommandInfo((text + QLatin1Char('\n')).toStdString(), CommandInfo::UNNUMBERED_LINE, false, false, 0.0f,
                       CommandInfo::GCODE_COMMAND_TYPE_NORMAL);
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Speeds and temperatures come from the file and the board: any size.
QString truncated(double value)
{
    return QString::number(clampToInteger<qint64>(value));
}

} // namespace

// Fill the placeholders of one line of the print file's recover block.
QString SerialManagerTask::fillRecoverTemplate(QString line, const RecoverRequest &r)
{
    line.replace(QLatin1String("{current_extruder}"), QString::number(r.currentExtruder));
    line.replace(QLatin1String("{current_fan_speed}"), QString::number(r.fanSpeed));
    line.replace(QLatin1String("{current_extrusion}"), fixed(r.currentExtrusion, 5));
    line.replace(QLatin1String("{x}"), fixed(r.x, 3));
    line.replace(QLatin1String("{y}"), fixed(r.y, 3));
    line.replace(QLatin1String("{z}"), fixed(r.z, 3));
    line.replace(QLatin1String("{current_travel_speed}"), truncated(r.currentTravelSpeed));
    line.replace(QLatin1String("{current_extrude_speed}"), truncated(r.currentExtrudeSpeed));
    line.replace(QLatin1String("{current_unit}"), QLatin1String(r.isUnitMM ? "G21" : "G20"));
    line.replace(QLatin1String("{current_pos_abs}"), QLatin1String(r.isPositionAbsolute ? "G90" : "G91"));
    line.replace(QLatin1String("{current_extrude_abs}"), QLatin1String(r.isExtrudeAbsolute ? "M82" : "M83"));
    return line;
}

// ---- requests from the main window ----------------------------------------

void SerialManagerTask::StartPrint(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp)
{
    runOnLinkThread([this, taskHash, gcodeFileSize, timeStamp] {
        startPrintRequest(taskHash, gcodeFileSize, timeStamp);
    });
}

void SerialManagerTask::startPrintRequest(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp)
{
    if (printState == PRINT_PAUSED) {
        // The screen's resume button; the arguments are the current task's.
        resumePrintLineNo = printLineNo;
        printState = PRINT_RUN;
        triggerResumePrint = true;
        resumeCommandCount = 0;
        isRecoverPrintProcess = false;
        qDebug() << "[SerialTask]" << "resume print";
        runPassForRequest();
        return;
    }
    if (printState != PRINT_STOP)
        return;
    resendNo = -1;
    basePrintTime = 0;
    lastSendLine = lastSendOKLine = -1;
    printLineNo = -1;
    printStartLineNo = printBaseLineNo = 0;
    endProofQueued = false;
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
    runPassForRequest();
}

void SerialManagerTask::PausePrint()
{
    runOnLinkThread([this] { pausePrintRequest(); });
}

void SerialManagerTask::pausePrintRequest()
{
    // Only a running print is paused: a second park sequence, or one while
    // stopped, would borrow line numbers that no print continues from.
    if (printState != PRINT_RUN) {
        qDebug() << "[SerialTask]" << "pause print ignored, the print is not running" << printState.load();
        return;
    }
    printState = PRINT_PAUSED;
    isPauseTempValid1 = isPauseTempValid2 = false;
    triggerPausePrint = true;
    qDebug() << "[SerialTask]" << "pause print";
    runPassForRequest();
}

void SerialManagerTask::StopPrint()
{
    runOnLinkThread([this] { stopPrintRequest(); });
}

void SerialManagerTask::stopPrintRequest()
{
    printState = PRINT_STOP;
    triggerStopPrint = true;
    qDebug() << "[SerialTask]" << "stop print";
    runPassForRequest();
}

void SerialManagerTask::RecoverPrint(QString taskHash, int lineNo, double x, double y, double z, double temp1,
                                     double temp2, double bedTempAtLoss, int currentExtruder, int fanSpeedAtLoss,
                                     double currentExtrusion, double currentExtrudeSpeed,
                                     double currentTravelSpeed, bool isUnitMM, bool isPositionAbsolute,
                                     bool isExtrudeAbsolute, qint64 time, int bufferSize, qint64 gcodeFileSize,
                                     qint64 timeStamp, double filamentUsed1InMM, double filamentUsed2InMM,
                                     double filamentUsed1InMG, double filamentUsed2InMG, int preheatTemp)
{
    RecoverRequest r;
    r.nozzleTemp[0] = temp1;
    r.nozzleTemp[1] = temp2;
    r.bedTemp = bedTempAtLoss;
    r.taskHash = taskHash;
    r.lineNo = lineNo;
    r.x = x;
    r.y = y;
    r.z = z;
    r.currentExtruder = currentExtruder;
    r.fanSpeed = fanSpeedAtLoss;
    r.currentExtrusion = currentExtrusion;
    r.currentExtrudeSpeed = currentExtrudeSpeed;
    r.currentTravelSpeed = currentTravelSpeed;
    r.isUnitMM = isUnitMM;
    r.isPositionAbsolute = isPositionAbsolute;
    r.isExtrudeAbsolute = isExtrudeAbsolute;
    r.time = time;
    r.bufferSize = bufferSize;
    r.gcodeFileSize = gcodeFileSize;
    r.timeStamp = timeStamp;
    r.filamentUsedInMM[0] = filamentUsed1InMM;
    r.filamentUsedInMM[1] = filamentUsed2InMM;
    r.filamentUsedInMG[0] = filamentUsed1InMG;
    r.filamentUsedInMG[1] = filamentUsed2InMG;
    r.preheatTemp = preheatTemp;
    runOnLinkThread([this, r] { recoverPrintRequest(r); });
}

// Build the recovery block and arm the start.
void SerialManagerTask::recoverPrintRequest(const RecoverRequest &r)
{
    std::vector<std::string> block;
    if (printFileObj)
        printFileObj->GetRecoverCodeCommand(block);
    recoverCommands.clear();
    if (!block.empty()) {
        for (const std::string &line : block)
            recoverCommands.push_back(fillRecoverTemplate(QString::fromStdString(line), r).toStdString());
    }
    else {
        // No block from the slicer: home X and Y, take the height as it
        // was, replay the start code without its homing and Z moves, then
        // restore tool, fan, extrusion, position, speeds and modes.
        QStringList lines;
        lines << QStringLiteral("G21") << QStringLiteral("G90") << QStringLiteral("G28 X0 Y0")
              << QStringLiteral("G92 X0 Y0 Z%1").arg(fixed(r.z, 3));
        std::vector<std::string> start;
        if (printFileObj)
            printFileObj->GetStartCodeCommand(start);
        for (const std::string &cmd : start)
            if (cmd.find("G28") == std::string::npos && cmd.find('Z') == std::string::npos)
                lines << QString::fromStdString(cmd);
        lines << QStringLiteral("T%1").arg(r.currentExtruder) << QStringLiteral("M106 S%1").arg(r.fanSpeed)
              << QStringLiteral("G92 E%1").arg(fixed(r.currentExtrusion, 5))
              << QStringLiteral("G0 F4200 X%1 Y%2 Z%3").arg(fixed(r.x, 3), fixed(r.y, 3), fixed(r.z, 3))
              << QStringLiteral("G0 F%1").arg(truncated(r.currentTravelSpeed))
              << QStringLiteral("G1 F%1 E%2").arg(truncated(r.currentExtrudeSpeed), fixed(r.currentExtrusion, 5))
              << QLatin1String(r.isUnitMM ? "G21" : "G20") << QLatin1String(r.isPositionAbsolute ? "G90" : "G91")
              << QLatin1String(r.isExtrudeAbsolute ? "M82" : "M83");
        for (const QString &line : lines)
            recoverCommands.push_back(line.toStdString());
    }
    // The print's heaters at the resume line: the record's targets (what
    // the board held), else the last the file set before that line. The
    // bed and every nozzle with a target are set all at once and then
    // waited for, before the block homes and moves.
    auto inForce = [](double recorded, double scanned) { return recorded >= 1.0 ? recorded : scanned; };
    const double bed = inForce(r.bedTemp, printFileObj ? printFileObj->recoverBedTemp : 0.0);
    QStringList heating;
    QStringList waits;
    if (bed >= 1.0) {
        heating << QStringLiteral("M140 S%1").arg(truncated(bed));
        waits << QStringLiteral("M190 S%1").arg(truncated(bed));
    }
    for (int i = 0; i < 2; ++i) {
        const double t = inForce(r.nozzleTemp[i], printFileObj ? printFileObj->recoverNozzleTemp[i] : 0.0);
        if (t >= 1.0) {
            heating << QStringLiteral("M104 T%1 S%2").arg(i).arg(truncated(t));
            waits << QStringLiteral("M109 T%1 S%2").arg(i).arg(truncated(t));
        }
    }
    heating << waits;
    if (r.preheatTemp >= PREHEAT_MIN_TEMP && r.preheatTemp <= PREHEAT_MAX_TEMP) {
        // Set the nozzle temperature, then wait for it.
        heating.prepend(QStringLiteral("M109 T%1 S%2").arg(r.currentExtruder).arg(r.preheatTemp));
        heating.prepend(QStringLiteral("M104 T%1 S%2").arg(r.currentExtruder).arg(r.preheatTemp));
    }
    std::vector<std::string> front;
    for (const QString &line : qAsConst(heating))
        front.push_back(line.toStdString());
    recoverCommands.insert(recoverCommands.begin(), front.begin(), front.end());

    basePrintTime = r.time;
    // The lines that were still in the board's buffer are printed again.
    printStartLineNo = std::max(r.lineNo - r.bufferSize, 0);
    printBaseLineNo = printStartLineNo - int(recoverCommands.size());
    printLineNo = resendNo = lastSendLine = lastSendOKLine = printBaseLineNo - 1;
    endProofQueued = false;

    printCalcTime.reset();
    for (int i = 0; i < 2; ++i) {
        printFilamentUsedInMM[i] = r.filamentUsedInMM[i];
        printFilamentUsedInMG[i] = r.filamentUsedInMG[i];
    }
    printState = PRINT_RUN;
    triggerRecoverPrint = true;
    boardBufferSize = 0;
    currentTaskHash = r.taskHash;
    currentTaskGcodeFileSize = r.gcodeFileSize;
    currentTaskInitialTimeStamp = r.timeStamp;
    isPrintMoveStart = false;
    isRecoverPrintProcess = true;
    qDebug() << "[SerialTask]" << "recover print" << r.taskHash << r.preheatTemp;
    runPassForRequest();
}

// ---- request blocks of the pass -------------------------------------------

void SerialManagerTask::runPendingRequests(PassState &pass)
{
    runFilamentRequests(pass);
    if (printState == PRINT_RUN) {
        if (triggerStartPrint)
            runStartBlock();
        if (triggerRecoverPrint)
            runRecoverBlock();
    }
    else if (printState == PRINT_PAUSED) {
        if (triggerPausePrint)
            runPauseBlock();
    }
    else if (printState == PRINT_STOP) {
        if (triggerStopPrint)
            runStopBlock();
    }
    if (printState == PRINT_RUN && triggerResumePrint)
        runResumeBlock();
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

// The recovery's start: the same renumbering, before the recovery block.
void SerialManagerTask::runRecoverBlock()
{
    qDebug() << "[SerialTask]" << "check start completed" << printLineNo << printBaseLineNo << printStartLineNo;
    triggerRecoverPrint = false;
    isStartCompleted = false;
    beginLineSequence();
    const int n = printBaseLineNo - 1;
    commands.push_back(numberedCommand(QStringLiteral("M110 N%1"), n));
}

// Report the temperatures, wait for the moves, report the position and
// park; then set the board's counter back so that the print can go on with
// line p. Print lines already queued are written first.
void SerialManagerTask::runPauseBlock()
{
    // The extruder and feed rate to restore on resume: those of the last
    // queued print lines, which are written before the park.
    if (commands.size() == 0) {
        beforePauseExtruder = currentPrintExtruder;
        beforePauseFSpeed = currentPrintFSpeed;
    }
    else {
        int tool = -1;
        double feed = 0.0;
        for (int i = commands.size() - 1; i >= 0 && tool < 0; --i)
            tool = getValueFromGCode_INT(commands.getElement(i)->cmd, 'T');
        for (int i = commands.size() - 1; i >= 0 && feed < 1.0; --i)
            feed = getValueFromGCode_FLT(commands.getElement(i)->cmd, 'F');
        beforePauseExtruder = (tool == 0 || tool == 1) ? tool : currentPrintExtruder;
        beforePauseFSpeed = feed > 1.0 ? feed : currentPrintFSpeed;
    }
    qDebug() << "[SerialTask]" << "trigger pause:" << beforePauseExtruder << beforePauseFSpeed;

    triggerPausePrint = false;
    isPauseCompleted = false;
    isPausePosValid = false;
    pausePositionReported = false;

    const int p = printLineNo;
    commands.push_back(numberedCommand(QStringLiteral("M105 N%1"), p));
    commands.push_back(numberedCommand(QStringLiteral("M400 N%1"), p + 1));
    commands.push_back(numberedCommand(QStringLiteral("M114 N%1"), p + 2));
    commands.push_back(numberedCommand(QStringLiteral("G0 F4200 X5 Y5 N%1"), p + 3));
    commands.push_back(numberedCommand(QStringLiteral("M110 N%1"), p - 2));
    commands.push_back(numberedCommand(QStringLiteral("M114 N%1"), p - 1));
    pauseCommandCount = commands.size();
}

// Drop the queued print lines; wait for the moves, lift the head to at least
// the safe height, reset the extruder, park, restore the flow rates, switch
// the heaters and motors off and show the message.
void SerialManagerTask::runStopBlock()
{
    triggerStopPrint = false;
    isStopCompleted = false;
    commands.clear();
    beginLineSequence();

    const int ln = std::max(printLineNo, 0);
    double height = 0.0;
    if (printFileObj && (printFileObj->IsInfoValid() || printFileObj->IsValid())) {
        if (ln <= printFileObj->GetStartCodeCount())
            height = STOP_SAFE_HEIGHT;
        else
            height = std::max(printFileObj->GetHeight(ln), 0.0);
    }
    const double lift = height < STOP_SAFE_HEIGHT ? STOP_SAFE_HEIGHT - height : 0.0;
    const bool withLift = lift > STOP_MIN_LIFT;

    if (useEmergencyStop) {
        qDebug() << "[SerialTask]" << "emergency stop send gcode";
        feedBackOK = true;
        writeToBoard("M112\n", false);
        // The board halts; these go out once it answers again after the
        // reconnect that follows its halt.
        QStringList kept;
        kept << QStringLiteral("M105") << QStringLiteral("M400");
        if (withLift)
            kept << QStringLiteral("G91") << QStringLiteral("G0 F1000 Z") + fixed(lift, 2) << QStringLiteral("G90");
        kept << QStringLiteral("G28 X0 Y0") << QStringLiteral("G0 F1000 X5 Y5") << QStringLiteral("M221 T0 S100")
             << QStringLiteral("M221 T1 S100") << QStringLiteral("M104 T0 S0") << QStringLiteral("M104 T1 S0")
             << QStringLiteral("M140 S0") << QStringLiteral("M84") << QStringLiteral("M117 Stop printing file")
             << QStringLiteral("M105");
        stopReCommands.clear();
        for (const QString &cmd : kept)
            stopReCommands.push_back(plainCommand(cmd));
    }

    QStringList seq;
    seq << QStringLiteral("M400 N%1");
    if (withLift)
        seq << QStringLiteral("G91 N%1") << QStringLiteral("G0 F1000 Z") + fixed(lift, 2) + QStringLiteral(" N%1")
            << QStringLiteral("G90 N%1");
    seq << QStringLiteral("G92 E0 N%1") << QStringLiteral("G0 F4200 X5 Y5 N%1") << QStringLiteral("M221 T0 S100 N%1")
        << QStringLiteral("M221 T1 S100 N%1") << QStringLiteral("M104 T0 S0 N%1") << QStringLiteral("M104 T1 S0 N%1")
        << QStringLiteral("M140 S0 N%1") << QStringLiteral("M84 N%1") << QStringLiteral("M117 Stop printing file N%1");
    commands.push_back(numberedCommand(QStringLiteral("M110 N%1"), 0));
    int n = 1;
    for (const QString &tmpl : seq)
        commands.push_back(numberedCommand(tmpl, n++));

    printLineNo = 0;
    if (printFileObj)
        printFileObj->CloseFile();
}

// Heat up again, select the tool, go back to where the print was parked
// from, restore the extrusion position and the feed rate; then set the
// board's counter back so that the print goes on with line r.
void SerialManagerTask::runResumeBlock()
{
    const int r = resumePrintLineNo;
    triggerResumePrint = false;
    isResumeCompleted = false;

    if (!commands.isExistPrintCommand())
        fetchPrintCommand();

    QStringList list;
    if (isPauseTempValid1 && pauseTargetTemp1 > 0)
        list << QStringLiteral("M109 T0 S%1").arg(truncated(pauseTargetTemp1));
    if (isPauseTempValid2 && pauseTargetTemp2 > 0)
        list << QStringLiteral("M109 T1 S%1").arg(truncated(pauseTargetTemp2));
    list << QStringLiteral("T%1").arg(beforePauseExtruder) << QStringLiteral("G1 F4200")
         << QStringLiteral("G1 X%1 Y%2").arg(fixed(pausePosX, 3), fixed(pausePosY, 3))
         << QStringLiteral("G92 E%1").arg(fixed(pausePosE, 5))
         << QStringLiteral("G0 F%1").arg(beforePauseFSpeed > 1.0 ? truncated(beforePauseFSpeed)
                                                                : QString::number(RESUME_DEFAULT_FEED));

    CommandList saved = commands;
    commands.clear();
    int n = r;
    for (const QString &cmd : list)
        commands.push_back(numberedCommand(cmd + QStringLiteral(" N%1"), n++));
    commands.push_back(numberedCommand(QStringLiteral("M110 N%1"), r - 2));
    commands.push_back(numberedCommand(QStringLiteral("M114 N%1"), r - 1));
    commands.addCommands(saved);

    resumeCommandCount = list.size() + 1;
    getResumePosFlag = false;
}

// ---- where a record resumes -----------------------------------------------

// The first line the board has not acknowledged, -1 when the whole file has
// been fetched and acknowledged through. Never a line before the print's
// recovery start: the recovery block is not part of the file.
int SerialManagerTask::getRecoverCurrentPrintLine()
{
    const bool resending = (printBaseLineNo <= resendNo && resendNo < printLineNo) || resendHistory.resending();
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

// ---- commands from outside the link ---------------------------------------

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
    runPassForRequest();
}
