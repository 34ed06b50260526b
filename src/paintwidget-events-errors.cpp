// Error, power-loss and shutdown events: a broken serial link, a board
// error or a print-file fault ends the print on the screen and tells the
// user with the outcome of the power-loss record; a power loss shows the
// shutting-down panel and powers off once the record is saved; a record
// found at start-up is offered for resuming.

#include "paintwidget.h"

#include "kwqplatform.h"
#include "print/linkerrortexts.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>
#include <QTimer>

namespace {

// The shutting-down panel's animation tick.
constexpr int WAIT_TIMER_MS = 80;

} // namespace

struct PaintWidget::ErrorEvents {
    // A print-log entry built from a record, for the save outcomes that
    // leave a record behind, when the dashboard is on.
    static void logRecord(PaintWidget &s, PrintLogState state, int lossState, const PowerLossFile &f)
    {
        if ((lossState != LOSS_SAVE_FAILED && lossState != LOSS_SAVE_OK) || !globalCfg.isEnableDashboard)
            return;
        emit s.triggerAddPrintState(f.taskHash, f.fileName, state, f.printTime, f.totalTime, f.estimatedTime,
                                    float(f.filamentUsed1InMM), float(f.filamentUsed2InMM),
                                    float(f.filamentUsed1InMG), float(f.filamentUsed2InMG),
                                    float(f.estimatedFilament1), float(f.estimatedFilament2), f.printLineNo,
                                    f.printTotalLine, f.gcodeInitialFileSize, f.printInitialTimeStamp);
    }

    // The message line for a save outcome; empty for an outcome outside
    // the enumeration.
    static QString lossText(PaintWidget &s, int lossState)
    {
        if (lossState < LOSS_SAVE_NONE || lossState > LOSS_SAVE_NO)
            return QString();
        return s.getLossStateString(LossFileSaveState(lossState));
    }

    // What the serial link said, in the user's language: its own texts
    // from the catalogue, a port error the system describes itself as it
    // came.
    static QString linkText(const QString &text)
    {
        if (text == QLatin1String(linkerrortext::BOARD_LOST))
            return tr("Board disconnected");
        if (text == QLatin1String(linkerrortext::PORT_NOT_FOUND))
            return tr("Board port not found");
        if (text == QLatin1String(linkerrortext::PORT_NOT_OPEN))
            return tr("Cannot open port");
        if (text == QLatin1String(linkerrortext::BOARD_SILENT))
            return tr("Board does not answer");
        if (text == QLatin1String(linkerrortext::NO_ACKNOWLEDGEMENT))
            return tr("No acknowledgement");
        if (text == QLatin1String(linkerrortext::BOARD_RESTARTED))
            return tr("Board restarted");
        return text;
    }

    // The print is over on the screen.
    static void endPrint(PaintWidget &s)
    {
        s.isPrinting = false;
        s.showPrintOperation = false;
        s.isPrintLoading = false;
        s.isWaitingOperation = false;
        s.currentPrintState = PRINT_STOP;
    }

    // Firmware-setting waits cut short: the values shown fall back to the
    // configuration's.
    static void resetSettingWaits(PaintWidget &s)
    {
        s.changeStepPerUnitTimer.stop();
        if (s.showChangeStepPerUnitLoadingPanel) {
            s.showChangeStepPerUnitLoadingPanel = false;
            s.firmStepX = globalCfg.firmStepX;
            s.firmStepY = globalCfg.firmStepY;
            s.firmStepZ = globalCfg.firmStepZ;
            s.firmStepE = globalCfg.firmStepE;
        }
        s.changePIDTimer.stop();
        if (s.showChangePIDLoadingPanel) {
            s.showChangePIDLoadingPanel = false;
            const int e = s.PIDManualTuneExtruder;
            if (e == 0 || e == 1) {
                s.firmPID_ValueP[e] = globalCfg.firmPID_P[e];
                s.firmPID_ValueI[e] = globalCfg.firmPID_I[e];
                s.firmPID_ValueD[e] = globalCfg.firmPID_D[e];
            }
        }
        s.showPIDAutoTuneStartLoadingPanel = false;
        s.PIDAutoTuneStartLoadTimer.stop();
        s.showPIDAutoTuneProcessPanel = false;
        s.PIDAutoTuneIsFinished = true;
    }
};

// ---- Slots ----

void PaintWidget::onSerialError(int, QString errorString, int lossState, PowerLossFile lossFile)
{
    lastSerialState = false;
    isSerialConnected = false;
    showSerialConnectPanel = false;
    serialRetryPanel.setVisible(true);
    buttonEnterSafeMode.setVisible(true);
    waitTimer.stop();
    lastSerialErrorStr = errorString;
    messageBox.setText(tr("Serial error: %1.").arg(ErrorEvents::linkText(errorString)),
                       ErrorEvents::lossText(*this, lossState));
    messageBox.setVisible(true);
    ErrorEvents::endPrint(*this);
    ErrorEvents::resetSettingWaits(*this);
    ErrorEvents::logRecord(*this, LOGPRINT_PRINT_PAUSE_WITH_SERIALERROR, lossState, lossFile);
    update();
}

void PaintWidget::onBoardError(QString errorString, int lossState, PowerLossFile lossFile)
{
    lastSerialState = false;
    isSerialConnected = false;
    showSerialConnectPanel = false;
    showBoardErrorPanel = true;
    boardErrorStr = errorString.trimmed();
    if (boardErrorStr.startsWith(QLatin1Char(':')))
        boardErrorStr.remove(0, 1);
    labelBoardError.setText(boardErrorStr.isEmpty() ? tr("Board error!") : tr("Board error: %1").arg(errorString));
    labelBoardErrDetail.setText(ErrorEvents::lossText(*this, lossState));
    buttonEnterSafeMode.setVisible(true);
    ErrorEvents::endPrint(*this);
    ErrorEvents::resetSettingWaits(*this);
    ErrorEvents::logRecord(*this, LOGPRINT_PRINT_PAUSE_WITH_BOARDERROR, lossState, lossFile);
    if (showFirmwareUpdatePanel) {
        emit triggrtFirmwareTaskClose();
        firmUpdateTimer.stop();
        showFirmwareUpdatePanel = false;
        firmwareUpdateProgress = 100;
    }
    update();
}

void PaintWidget::onFileError(int errorType, int lossState, PowerLossFile lossFile)
{
    ErrorEvents::endPrint(*this);
    ErrorEvents::logRecord(*this, LOGPRINT_PRINT_PAUSE_WITH_FILEERROR, lossState, lossFile);
    messageBox.setText(errorType == FILEERROR_RESEND ? tr("File trouble within resending!") : tr("File trouble!"),
                       ErrorEvents::lossText(*this, lossState));
    messageBox.setVisible(true);
    update();
}

void PaintWidget::onPowerLossProcess()
{
    useBatteryPower = true;
    powerDownStr = tr("Printer is shutting down");
    isSystemReboot = false;
    showPowerDownPanel = true;
    waitTimer.start(WAIT_TIMER_MS, this);
    update();
}

void PaintWidget::onPrintLossFileFinished(int state, PowerLossFile lossFile)
{
    ErrorEvents::logRecord(*this, LOGPRINT_PRINT_PAUSE_WITH_POWERLOSS, state, lossFile);
    if (state >= LOSS_SAVE_NONE && state <= LOSS_SAVE_NO) {
        currentLossState = LossFileSaveState(state);
        update();
    }
    QTimer::singleShot(powerOffDelayMs, this, &PaintWidget::onOperateShutdown);
}

void PaintWidget::onPowerLossFileExist(PowerLossFile lossFile, int fileNum)
{
    powerFile = lossFile;
    showPowerLossPanel = true;
    powerLossPanelFileNum = fileNum;
    qDebug() << "[PaintMain]" << "ui, power loss file type" << lossFile.lossType << fileNum;
    update();
}

void PaintWidget::onOperateShutdown()
{
    qDebug() << "[PaintMain]" << "start poweroff command";
    SetScreenBrightness(0);
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_POWEROFF), QStringList());
}

void PaintWidget::onOperateRestart()
{
    qDebug() << "[PaintMain]" << "start restart command";
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_REBOOT), QStringList());
}
