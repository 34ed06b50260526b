// Print job events: the printer link's connection, print start, pause,
// resume, stop and completion, its status records, the firmware version,
// battery readings and the cleared print history. Each slot changes the
// screen's state, may tell the print-log task, and asks for a repaint.

#include "paintwidget.h"

#include "kwqplatform.h"
#include "utility/checkednumber.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFile>

#include <cmath>
#include <cstdlib>

namespace {

// The busy animation's tick while an operation is awaited.
constexpr int WAIT_TIMER_MS = 80;
// The expected total shown before any progress is known, in seconds.
constexpr qint64 UNKNOWN_TOTAL_TIME_S = 3600000;
// Replacement names tried for a print data copy whose name is taken.
constexpr int DATA_NAME_RETRIES = 4;
// A battery value counts as unchanged within this many volts.
constexpr float BATTERY_SAME_VOLTS = 0.0001f;
// A battery change of this many volts repaints the Other settings page.
constexpr float BATTERY_REPAINT_VOLTS = 0.01f;

// Gates the log entries that carry figures, the load failure entry and the data copy. The running
// entries sent by onPrintStartCompleted() and onPrintResumeCompleted() go out without asking it.
bool dashboardOn()
{
    return globalCfg.isEnableDashboard;
}

} // namespace

// Stateless helpers of the slots below. As a nested type it has the access rights of a PaintWidget
// member, so it can read the widget passed in and emit its signals.
struct PaintWidget::PrintJobEvents {
    // The print estimate: the slicer's time, truncated.
    static qint64 estimate(const PaintWidget &s) { return qint64(s.selectGcodeFileStat.printTime); }

    // A full print-log entry of the running task with a link's figures.
    static void logFigures(PaintWidget &s, PrintLogState state, qint64 printTime, qint64 totalTime, int lineNo,
                           int totalLines, double mm1, double mm2, double mg1, double mg2)
    {
        // The task's hash, name, size and time stamp are read from the widget at this moment, so
        // they must already belong to the task being logged. The four used amounts go in the order
        // mm1, mm2, mg1, mg2; all are doubles, so a swapped pair would compile unnoticed.
        emit s.triggerAddPrintState(s.currentTaskHash, s.gcodeFullName, state, printTime, totalTime, estimate(s),
                                    float(mm1), float(mm2), float(mg1), float(mg2),
                                    s.selectGcodeFileStat.filamentUsed1InG, s.selectGcodeFileStat.filamentUsed2InG,
                                    lineNo, totalLines, s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
    }

    static void logLite(PaintWidget &s, PrintLogState state)
    {
        // Carries the task's identity without times, lines or filament, for moments at which the
        // link has reported no figures.
        emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, state, s.currentTaskGcodeFileSize,
                                        s.currentTaskInitialTimeStamp);
    }

    // Keep a copy of the finished print's data file under a fresh name in
    // the dashboard's folder; returns the name used.
    static QString keepPrintData(const PaintWidget &s)
    {
        const int seed = s.gcodeFullName.size();
        const QString folder = applicationFolder(APP_PRINT_STAT_DIR) + QLatin1Char('/');
        QString id = Utility::GenerateUniqueID(seed);
        QString target = folder + id + QStringLiteral(".data");
        // Only a taken name is replaced, and the bound keeps the loop finite: r runs from 0 to 3
        // at most.
        for (int r = 0; r < DATA_NAME_RETRIES && QFile::exists(target); ++r) {
            qDebug() << "[PaintMain]" << "detect data name collision" << r;
            // The random part adds 0 to 63 to the seed, so that a retry does not simply ask again
            // with the same one. A path of 40 characters gives seeds from 40 to 103.
            id = Utility::GenerateUniqueID(seed + std::rand() % 64);
            target = folder + id + QStringLiteral(".data");
        }
        Utility::CopyFile(applicationFile(APP_GCODE_CACHE_DIR, QLatin1String(PRINT_CACHE_DATA_NAME)), target);
        // The name goes back without folder and extension; the completed entry in the print log
        // refers to the copy by it.
        return id;
    }

    // One reading through the voltage filter: a changed value is shown once
    // it has been read four times in a row.
    static float filter(VoltageFilter &f, float v)
    {
        // Zero or less means that nothing has been shown yet, so the first reading is taken over
        // at once instead of waiting for three more.
        if (f.currentValue <= 0) {
            f.currentValue = v;
            return v;
        }
        // A reading equal to the shown value drops the candidate. The four equal readings must
        // therefore follow each other without a return to the old value in between.
        if (std::fabs(f.currentValue - v) < BATTERY_SAME_VOLTS) {
            f.lastIncValue = 0;
            f.lastIncCount = 0;
            return f.currentValue;
        }
        if (std::fabs(f.lastIncValue - v) < BATTERY_SAME_VOLTS) {
            // The first sighting has already counted as 1. With 24.0 shown and 23.9 read
            // repeatedly, the second and third readings raise the count to 2 and 3 and still
            // return 24.0; the fourth makes it 4, and 23.9 is shown.
            if (++f.lastIncCount > 3) {
                f.currentValue = v;
                f.lastIncValue = 0;
                f.lastIncCount = 0;
                return v;
            }
            return f.currentValue;
        }
        // A reading that matches neither the shown value nor the candidate becomes the new
        // candidate. After 23.9, 23.9, 23.8 the count is 1 again, for 23.8.
        f.lastIncValue = v;
        f.lastIncCount = 1;
        return f.currentValue;
    }
};

// ---- Slots ----

void PaintWidget::onSerialPortConnected()
{
    qDebug() << "[PaintMain]" << "serial connected!";
    isSerialInitialized = true;
    isSerialConnected = true;
    showSerialConnectPanel = false;
    lastSerialErrorStr.clear();
    serialRetryPanel.setVisible(false);
    lastActiveCheckTickTime = platformNow();
    showPrintData = false;
    // The animation goes on only when the emergency stop option is on and an operation is still
    // awaited; in every other case a running animation ends with the new connection.
    if (!(globalCfg.useEmergencyStop && isWaitingOperation) && waitTimer.isActive())
        waitTimer.stop();
    messageBox.setVisible(false);
    lastSerialState = true;
    update();
}

void PaintWidget::onPrintFileLoad(bool result, GCodeStat stat, int totalLines)
{
    qDebug() << "[PaintMain]" << "file load" << result << stat.printTime;
    // On success isPrintLoading takes over below, so between loading and printing remote requests
    // keep getting the busy answer.
    isFileLoading = false;
    if (result) {
        // Must be stored before estimate() and logFigures() run, as both read the slicer's figures
        // from this member.
        selectGcodeFileStat = stat;
        // printFileInfo was set when loading began, for a remote start in prepareLoadingView();
        // the result itself brings no file name.
        gcodeName = printFileInfo.fileName();
        gcodeFullName = printFileInfo.absoluteFilePath();
        showPopupPanel = false;
        showUploadTaskPopupPanel = false;
        showSummaryTaskPopupPanel = false;
        currentTab = 0;
        setCurrentTab(0);
        isPrintLoading = true;
        printEstimatedTime = PrintJobEvents::estimate(*this);
        printTime = 0;
        printTotalTime = 0;
        printTotalLine = totalLines;
        // The estimate stands in for the total time here, because printTotalTime has just been
        // reset and is computed only with the next status record.
        if (dashboardOn())
            PrintJobEvents::logFigures(*this, LOGPRINT_PRINT_PREPARE, 0, printEstimatedTime, 0, totalLines, 0, 0,
                                       0, 0);
    } else {
        printEstimatedTime = 0;
        printTime = 0;
        printTotalTime = 0;
        gcodeName.clear();
        gcodeFullName.clear();
        // Ends the animation begun with the loading. On success it is left running until
        // onPrintStartCompleted().
        waitTimer.stop();
        if (dashboardOn())
            PrintJobEvents::logLite(*this, LOGPRINT_LOAD_FAILED);
    }
    update();
}

void PaintWidget::onPrintStartCompleted()
{
    isPrintLoading = false;
    // Stays true through a pause and falls only on stop or completion. Code that needs to know
    // whether the print is moving has to look at currentPrintState as well.
    isPrinting = true;
    currentPrintState = PRINT_RUN;
    waitTimer.stop();
    // Raised before savePrintStatCfg() is called at the end of the slot; onPrintCompleted() keeps
    // the same order for its own count.
    ++totalPrintFiles;
    PrintJobEvents::logLite(*this, LOGPRINT_PRINT_RUNNING);
    update();
    savePrintStatCfg();
}

void PaintWidget::onPrintMoveStarted(bool)
{
}

void PaintWidget::onPrintPauseCompleted(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                                        double filament_used2_inmm, double filament_used1_inmg,
                                        double filament_used2_inmg)
{
    isWaitingOperation = false;
    waitTimer.stop();
    // With isPrinting still true, this state makes on_request_sendgcode() send its lines forced.
    currentPrintState = PRINT_PAUSED;
    showPrintOperation = false;
    // The link reports the elapsed time but no total, so the total is the one last computed by
    // onInfoUpdated().
    if (dashboardOn())
        PrintJobEvents::logFigures(*this, LOGPRINT_PRINT_PAUSED, print_time, printTotalTime, line_no, total_lines,
                                   filament_used1_inmm, filament_used2_inmm, filament_used1_inmg,
                                   filament_used2_inmg);
    update();
}

void PaintWidget::onPauseFromGCodeState(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                                        double filament_used2_inmm, double filament_used1_inmg,
                                        double filament_used2_inmg)
{
    // Only a running print can be paused by its file. A report that comes when the print is
    // already paused or stopped must not start a wait that no completion would end.
    if (currentPrintState != PRINT_RUN)
        return;
    showPrintOperation = false;
    // currentPrintState stays PRINT_RUN until onPrintPauseCompleted() confirms the pause and ends
    // this wait.
    isWaitingOperation = true;
    waitTimer.start(WAIT_TIMER_MS, this);
    qDebug() << "[PaintMain]" << "trigger pause from gcode" << currentTaskHash;
    operationMode = PAUSE_PRINT;
    // The button shows resume at once, since that is the next action it will offer; the same
    // pictures are set for a remote pause.
    buttonModelView.setImage(selectDefaultName(QStringLiteral(":/1/print-view-resume-inactive")),
                             selectDefaultName(QStringLiteral(":/1/print-view-resume-active")));
    if (dashboardOn())
        PrintJobEvents::logFigures(*this, LOGPRINT_GCODE_PAUSE, print_time, printTotalTime, line_no, total_lines,
                                   filament_used1_inmm, filament_used2_inmm, filament_used1_inmg,
                                   filament_used2_inmg);
    // The running wait timer repaints.
}

void PaintWidget::onPrintResumeCompleted()
{
    // Ends the wait begun when the resume was asked for. Until then readiness() answers remote
    // requests with busy.
    isWaitingOperation = false;
    waitTimer.stop();
    currentPrintState = PRINT_RUN;
    showPrintOperation = false;
    PrintJobEvents::logLite(*this, LOGPRINT_PRINT_RUNNING);
    update();
}

void PaintWidget::onPrintStopCompleted(qint64 print_time, int line_no, int total_lines, double filament_used1_inmm,
                                       double filament_used2_inmm, double filament_used1_inmg,
                                       double filament_used2_inmg)
{
    isWaitingOperation = false;
    waitTimer.stop();
    currentPrintState = PRINT_STOP;
    showPrintOperation = false;
    showPrintData = false;
    // From here a remote start is accepted again; startPrint() and restartPrint() refuse while
    // this flag is set.
    isPrinting = false;
    // A print stopped on purpose must not be offered for recovery afterwards. A completion without
    // error removes the records too, while one with an error leaves them in place.
    removePowerLossRecords(applicationPath);
    if (dashboardOn())
        PrintJobEvents::logFigures(*this, LOGPRINT_PRINT_STOPPED, print_time, printTotalTime, line_no, total_lines,
                                   filament_used1_inmm, filament_used2_inmm, filament_used1_inmg,
                                   filament_used2_inmg);
    update();
}

void PaintWidget::onPrintCompleted(bool withError, qint64 total_time, int total_lines, double filament_used1_inmm,
                                   double filament_used2_inmm, double filament_used1_inmg,
                                   double filament_used2_inmg)
{
    showPrintData = true;
    isPrinting = false;
    showPrintOperation = false;
    ++totalPrintCompletedFiles;
    // A single clock reading gives both the time and its offset, so the two agree even when the
    // local offset changes around this moment. The offset is in seconds: two hours ahead of UTC
    // gives 7200.
    const QDateTime now = platformNow().toLocalTime();
    printCompleteTimeRecord = now;
    printCompleteTimeUTCOffset = now.offsetFromUtc();
    if (!withError) {
        showPrintCompletedInfo = true;
        // The real duration replaces the estimate. If 3600 s were estimated and the print ended
        // after 3450 s, a later status record with that same print time yields a total of 3450
        // rather than 3600.
        printEstimatedTime = printTime;
        removePowerLossRecords(applicationPath);
        if (dashboardOn()) {
            // Copied before the signal, because the log entry carries the name of the copy.
            const QString dataHash = PrintJobEvents::keepPrintData(*this);
            qDebug() << "[PaintMain]" << "triggerAddCompletedState" << currentTaskHash;
            // The total time is passed as elapsed time and as total, and the line count as current
            // line and as total, so the entry describes a print at its very end.
            emit triggerAddCompletedState(currentTaskHash, gcodeFullName, dataHash, total_time, total_time,
                                          PrintJobEvents::estimate(*this), float(filament_used1_inmm),
                                          float(filament_used2_inmm), float(filament_used1_inmg),
                                          float(filament_used2_inmg), selectGcodeFileStat.filamentUsed1InG,
                                          selectGcodeFileStat.filamentUsed2InG, total_lines, total_lines,
                                          currentTaskGcodeFileSize, currentTaskInitialTimeStamp);
        }
    }
    currentPrintState = PRINT_STOP;
    update();
    savePrintStatCfg();
}

void PaintWidget::onInfoUpdated(SerialRuningInfo info)
{
    // Taken before any member changes; the comparison at the end needs the readouts as they were
    // last shown.
    const StatusReadouts before = statusReadouts();
    // A negative count becomes 0, which the progress below treats as not known.
    const int line = qMax(0, info.line_no);
    const int total = qMax(0, info.total_lines);
    float progress = 0;
    if (line != 0 && total != 0)
        progress = float(double(float(line)) * 100.0 / double(float(total)));

    totalFilamentUsedInMM[0] = info.total_filament_used_mm1;
    totalFilamentUsedInMM[1] = info.total_filament_used_mm2;
    totalFilamentUsedInMG[0] = info.total_filament_used_mg1;
    totalFilamentUsedInMG[1] = info.total_filament_used_mg2;
    totalPrintFilamentUsedInMG[0] = info.total_filament_print_used_mg1;
    totalPrintFilamentUsedInMG[1] = info.total_filament_print_used_mg2;
    extruderTemp1 = int(info.nozzle1);
    extruderTemp2 = int(info.nozzle2);
    bedTemp = int(info.bed);
    // The record has a single value each for flow, speed and fan, which serves as current value
    // and target alike. The temperatures come with targets of their own.
    flowRate = targetFlowRate1 = int(info.flow_rate1);
    flowRate2 = targetFlowRate2 = int(info.flow_rate2);
    printSpeed = targetPrintSpeed = int(info.print_speed);
    // The fan's 0..255 as percent, rounded (as the Tune page converts it).
    fanSpeed = targetFanSpeed = clampToInteger<int>(std::round(double(info.fan_speed) * 100.0 / 255.0));
    printProgress = progress;
    currentLayer = info.current_layer;
    totalLayer = info.total_layer;
    targetExtruderTemp1 = int(info.target_nozzle1);
    targetExtruderTemp2 = int(info.target_nozzle2);
    targetBedTemp = int(info.target_bed);
    // A negative height leaves both heights at their last values; the total is taken only together
    // with a usable current height.
    if (info.current_height >= 0) {
        printHeight = info.current_height;
        totalHeight = info.total_height;
    }
    printTime = info.print_time;
    printLineNo = line;
    printTotalLine = total;

    // Extrapolates from the elapsed time: 600 s at 25 percent gives 2400 s. At or below 0.001
    // percent the quotient would be meaningless or a division by zero, so the fixed value is used.
    const qint64 expected =
        std::fabs(progress) > 0.001f ? qint64(double(printTime) / (double(progress) / 100.0)) : UNKNOWN_TOTAL_TIME_S;
    // The slicer's estimate wins as long as the print has not outlasted it. With an estimate of
    // 3000 s the total is 3000 at 600 s elapsed, but at 3100 s the extrapolated value takes over;
    // without an estimate it applies from the start.
    printTotalTime = (printEstimatedTime >= 1 && printEstimatedTime >= printTime) ? printEstimatedTime : expected;

    if (isWaitForTargetTemp) {
        const bool right = currentExtrudeRetractExtruder == 1;
        const int temp = right ? extruderTemp2 : extruderTemp1;
        const int target = right ? targetLoadUnlodTemp2 : targetLoadUnlodTemp1;
        // Both sides are whole degrees, the measured one truncated. For a target of 210 the wait
        // ends at 209, 210 or 211, so a reading of 211.9 still counts.
        if (std::abs(temp - target) <= 1) {
            isWaitForTargetTemp = false;
            buttonStartExtrudeRetract.setVisible(true);
            buttonPreExtrude.setVisible(!isExtrudeMode);
        }
    }
    repaintChangedReadouts(before, statusReadouts());
}

void PaintWidget::onVersionStringDetected(QString verStr)
{
    firmwareVersionString = verStr;
}

void PaintWidget::onNewBatteryValue(float value)
{
    const float v = Utility::GetBatteryVoltage(value, useBatteryPower);
    // Measured against the previous unfiltered reading, so it must come before that member is
    // overwritten.
    const float change = std::fabs(realTimeBatteryValue - v);
    realTimeBatteryValue = v;
    const float shown = PrintJobEvents::filter(volFilter, v);
    filteredBatteryValue = shown;
    // Derived from the filtered voltage, so a single stray reading does not move the percentage.
    const float ratio = Utility::BatteryVoltageToRatio(shown);
    const int oldRatio = filteredBatteryRatio;
    filteredBatteryRatio = int(ratio);
    if (ratio != float(oldRatio))
        update();
    else if (change >= BATTERY_REPAINT_VOLTS && showSettingPanel
             && listSettings.getCurrentSelect() == listSettingOtherIndex)
        update();
}

void PaintWidget::onClearLogFinished()
{
    summaryTaskAllFilamentUsed1 = 0;
    summaryTaskAllFilamentUsed2 = 0;
    summaryTaskAllPrintTime = 0;
    printSummaryList.clear();
    summaryTaskFilterFilamentUsed1 = 0;
    summaryTaskFilterFilamentUsed2 = 0;
    summaryTaskFilterPrintTime = 0;
    printSummaryFilterList.clear();
    printSummaryFilterListMap.clear();
    // The lists are empty now, so a kept selection or page would point at entries that no longer
    // exist.
    summaryFilteredListSelectedIndex = -1;
    summaryListSelectedIndex = -1;
    summaryPageIndex = 0;
    // The open video is closed before the state and the buttons change, so play and export cannot
    // be pressed for a closed file.
    if (showSummaryTaskTimelapse) {
        videoParser.closeFile();
        videoState = VIDEO_NONE;
        buttonTimelapsePlay.setEnabled(false);
        buttonTimelapseExport.setEnabled(false);
    }
    // While this panel shows, readiness() answers busy and remote G-code is dropped; hiding it
    // lets both through again.
    showClearPrintStatLoadingPanel = false;
    clearPrintStatTimer.stop();
    update();
}
