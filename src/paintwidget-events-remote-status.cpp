// Remote status and settings: the answers to the status, settings and
// power-loss queries, remote G-code, the folder refresh after a remote file
// change, the clock correction, the cloud binding result, and two results of
// the main window and the system task (a message box, the storage figures).
// Every answer carries the asking connection's serial in its signal and the
// remote client's descriptor in the message.

#include "paintwidget-events-remote.h"

#include "kwqplatform.h"
#include "utility/checkednumber.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>

// ---- Status, settings and power-loss answers ----

void PaintWidget::getCurrentHomeInfo(HomeInfo &info)
{
    info.isInitialized = isInitialized;
    info.isPreloading = isPreLoading;
    info.isSerialConnected = isSerialConnected;
    info.showPrintCompletedInfo = showPrintCompletedInfo;
    info.showPowerLossPanel = showPowerLossPanel;
    info.showPowerDownPanel = showPowerDownPanel;
    info.showExtrudeRetractPanel = showExtrudeRetractPanel;
    info.showExtrudeRetractStep = showExtrudeRetractStep;
    info.showCalibrationPanel = showCalibrationPanel;
    info.isWaitForTargetTemp = isWaitForTargetTemp;
    info.showFirmwareUpdatePanel = showFirmwareUpdatePanel;
    info.showLoadingPanel = showLoadingPanel;
    info.isFileLoading = isFileLoading;
    info.isPrintLoading = isPrintLoading;
    info.isWaitingOperation = isWaitingOperation;
    info.isWifiLoading = isWifiLoading;
    info.isPrinting = isPrinting;
    info.isWifiConnected = wifiConnected;
    info.isEthernetConnected = localNetworkConnected;
    info.isSafeMode = isSafeMode;
    info.showPreExtrudeStep = showPreExtrudeStep;
    info.isCameraConnected = false;

    info.extruderTemp1 = float(extruderTemp1);
    info.targetExtruderTemp1 = float(targetExtruderTemp1);
    info.extruderTemp2 = float(extruderTemp2);
    info.targetExtruderTemp2 = float(targetExtruderTemp2);
    info.bedTemp = float(bedTemp);
    info.targetBedTemp = float(targetBedTemp);
    info.printSpeed = float(printSpeed);
    info.fanSpeed = float(fanSpeed);
    info.flowRate = float(flowRate);
    info.flowRate2 = float(flowRate2);
    info.printProgress = printProgress;
    info.printHeight = printHeight;
    info.totalHeight = totalHeight;
    info.currentPrintState = qint32(currentPrintState);
    info.operationMode = qint32(operationMode);
    info.batteryVolatage = realTimeBatteryValue;
    info.batteryRatio = float(filteredBatteryRatio);
    bool isNumber = false;
    const int nozzle = listNozzle.getCurrentText().toInt(&isNumber);
    info.nozzleNum = isNumber ? nozzle : 0;
    info.powerLossPanelFileNum = powerLossPanelFileNum;
    info.currentLayer = currentLayer;
    info.totalLayer = totalLayer;
    info.targetPrintSpeed = float(targetPrintSpeed);
    info.targetFanSpeed = float(targetFanSpeed);
    info.targetflowRate = float(targetFlowRate1);
    info.targetflowRate2 = float(targetFlowRate2);
    info.currentFilamentUsedInMM1 = float(totalFilamentUsedInMM[0]);
    info.currentFilamentUsedInMM2 = float(totalFilamentUsedInMM[1]);

    info.printTime = printTime;
    info.printEstimatedTime = printEstimatedTime;
    info.printTotalTime = printTotalTime;
    info.storageAvailableInKBytes = storageAvailableInKBytes;

    // Peers get the path as the device names it.
    info.gcodeName = deviceDisplayPath(gcodeFullName);
    info.serialErrorStr = lastSerialErrorStr;
    info.languageStr = currenntLanguageStr;
}

void PaintWidget::getCurrentSettingInfo(SettingInfo &info)
{
    info.isWifiConnected = wifiConnected;
    info.isEthernetConnected = localNetworkConnected;
    info.isWifiPowerOn = wifiPowerOn;
    info.currentWifiKeyFlag = currentSelectAP.keyFlag;
    info.currentWifiQuality = float(currentSelectAP.quality);
    info.currentWifiSignal = float(currentSelectAP.signal);
    info.currentWifiESSID = currentSelectAP.ESSID;
    info.screenBrightness = screenBrightness;
    info.storageAvailableInKBytes = storageAvailableInKBytes;
    info.storageUsedInKBytes = storageUsedInKBytes;
    {
        QMutexLocker lock(&configMutex());
        info.printerName = globalCfg.printerName;
        info.printerType = getMachineTypeString(globalCfg.printerType);
        info.printerSerialNo = globalCfg.printerSerialNo;
    }
    info.printerVersion = QString::fromLatin1(KWQ_UI_VERSION);
    info.updateStr = updateVersionStr;
    info.networkIP = networkIP;
    info.networkMask = networkMask;
    info.networkGate = networkGate;
    info.networkDNS = networkDNS;
    info.wifiIP = wifiIP;
    info.wifiGate = wifiGate;
    info.wifiDNS = wifiDNS;
    info.firmwareVerStr = firmwareVersionString;
}

void PaintWidget::on_request_homeinfo(qintptr socketDescriptor, qint64 remoteDescriptor)
{
    HomeInfo info;
    getCurrentHomeInfo(info);
    info.descriptor = remoteDescriptor;
    emit response_homeinfo(socketDescriptor, info);
}

void PaintWidget::on_request_settinginfo(qintptr socketDescriptor, qint64 remoteDescriptor)
{
    qDebug() << "[PaintMain]" << "ui, on request settinginfo";
    SettingInfo info;
    getCurrentSettingInfo(info);
    info.descriptor = remoteDescriptor;
    emit response_settinginfo(socketDescriptor, info);
}

void PaintWidget::on_request_powerlossinfo(qintptr socketDescriptor, qint64 remoteDescriptor)
{
    qDebug() << "[PaintMain]" << "ui, on request powerloss info";
    PowerLossInfo info;
    info.printLineNo = powerFile.printLineNo;
    info.printTotalLine = powerFile.printTotalLine;
    info.boardBufferSize = powerFile.boardBufferSize;
    info.lossType = powerFile.lossType;
    info.printTime = powerFile.printTime;
    info.totalTime = powerFile.totalTime;
    info.printHeight = powerFile.printHeight;
    info.totalHeight = powerFile.totalHeight;
    info.printTemperature1 = powerFile.printTemperature1;
    info.printTemperature2 = powerFile.printTemperature2;
    info.printBedTemperature = powerFile.printBedTemperature;
    info.gcodeFileSize = powerFile.gcodeFileSize;
    info.filamentUsed1InMM = powerFile.filamentUsed1InMM;
    info.filamentUsed2InMM = powerFile.filamentUsed2InMM;
    info.filamentUsed1InMG = powerFile.filamentUsed1InMG;
    info.filamentUsed2InMG = powerFile.filamentUsed2InMG;
    info.estimatedTime = powerFile.estimatedTime;
    // Held as grams with a fraction; travels truncated toward zero (a
    // record's value that fits no integer travels as the nearest bound).
    info.estimatedFilament1 = clampToInteger<qint64>(powerFile.estimatedFilament1);
    info.estimatedFilament2 = clampToInteger<qint64>(powerFile.estimatedFilament2);
    info.gcodeInitialFileSize = powerFile.gcodeInitialFileSize;
    info.printInitialTimeStamp = powerFile.printInitialTimeStamp;
    // The record holds this machine's paths; peers get the device's.
    info.fileName = deviceDisplayPath(powerFile.fileName);
    info.sourceFileName = deviceDisplayPath(powerFile.sourceFileName);
    info.descriptor = remoteDescriptor;
    emit response_powerlossinfo(socketDescriptor, info);
}

// ---- Remote G-code ----

void PaintWidget::on_request_sendgcode(std::vector<QString> commands)
{
    // Dropped without a word while the screen waits for the board or a
    // file, or the link is down; a running print does not block it. The
    // printer link refuses a line with a line break inside. While the print
    // is paused the lines are forced, as the Tune page's are: the link
    // holds an unforced line until the resume and would carry out a jog or
    // an extrusion asked for at the park in the middle of the print.
    if (isSafeMode || isPreLoading || isWaitingOperation || isFileLoading || isPrintLoading || !isSerialConnected ||
        showClearPrintStatLoadingPanel || showChangeStepPerUnitLoadingPanel || showChangePIDLoadingPanel ||
        showPIDAutoTuneStartLoadingPanel || showPIDAutoTuneProcessPanel)
        return;
    QList<std::string> lines;
    lines.reserve(int(commands.size()));
    for (const QString &command : commands)
        lines.append(command.toUtf8().toStdString());
    emit sendCommands(lines, isPrinting && currentPrintState == PRINT_PAUSED);
}

// ---- Folder refresh ----

void PaintWidget::on_request_filesytemrefresh(QString dirName)
{
    const QString shown = QFileInfo(fileManager.getFullPath()).absoluteFilePath();
    const QString changed = QFileInfo(devicePath(dirName)).absoluteFilePath();
    const bool isShown = currentTab == 3 && currentFolderView >= 1 && shown == changed;
    // The client's folder name stays out of the log.
    qDebug() << "[PaintMain]" << "refresh filesystem" << shown << (isShown ? "shown" : "not shown");
    if (!isShown)
        return;
    updateCurrentDirView();
    if (!showSettingPanel)
        update();
}

// ---- Clock correction ----

void PaintWidget::on_request_timesync(qint64 offsetSeconds)
{
    if (isPrintState()) {
        qDebug() << "[PaintMain]" << "printing state, pending time sync task";
        return;
    }
    // A correction of more than a century is no correction of a clock; it
    // would also overflow the time arithmetic.
    constexpr qint64 maxCorrectionSeconds = qint64(100) * 366 * 24 * 3600;
    if (offsetSeconds > maxCorrectionSeconds || offsetSeconds < -maxCorrectionSeconds) {
        qDebug() << "[PaintMain]" << "time sync offset out of range, dropped" << offsetSeconds;
        return;
    }
    const QDateTime corrected = platformNow().toUTC().addSecs(offsetSeconds);
    const QString timeText = corrected.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
    qDebug() << "[PaintMain]" << "time sync command:" << TOOL_DATE << "-s" << timeText;
    // Argument lists, no shell: the text reaches the tools as it is.
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_DATE), {QStringLiteral("-s"), timeText});
    Utility::RunCommandBlocked(QString::fromLatin1(TOOL_HWCLOCK), {QStringLiteral("-w")});
}

// ---- Cloud binding result ----

// The result of a login. The box shows only while a login sent from this
// screen awaits its answer; any other result changes the binding state
// alone, so no box the user did not ask for can take the page's touches.
void PaintWidget::on_request_machinebindinfo(MachineBindInfo info, bool parseFlag)
{
    qDebug() << "[PaintMain]" << "ui, on request machine bind info" << (parseFlag ? "true" : "false")
             << info.resultType;
    showCloudBindLoadingPanel = false;
    cloudBindTimer.stop();
    if (!parseFlag || info.resultType < BIND_RESULT_NONE || info.resultType > BIND_RESULT_CLIENT_NETWORK_ERROR) {
        update();
        return;
    }
    const bool asked = cloudLoginAwaiting;
    cloudLoginAwaiting = false;

    QString detail;
    switch (info.resultType) {
    case BIND_RESULT_REG_OK: {
        isCloudBinded = true;
        QMutexLocker lock(&configMutex());
        globalCloudCfg.isCloudBinded = true;
        // The credentials are the screen's only when its own login asked.
        if (asked) {
            globalCloudCfg.userName = cloudUserName;
            globalCloudCfg.password = cloudPassword;
        }
        if (!globalCloudCfg.saveFile())
            qDebug() << "[PaintMain]" << "cloud configuration not saved";
        if (asked) {
            cloudBindMessageBox.setText(tr("Cloud Account bind successfully"), QString());
            cloudBindMessageBox.setVisible(true);
        }
        break;
    }
    case BIND_RESULT_REG_FAILED_SERVER_ERROR:
        detail = tr("Internal server error");
        break;
    case BIND_RESULT_REG_FAILED_TOKEN_EXPIRED:
        detail = tr("Token is expired");
        break;
    case BIND_RESULT_REG_FAILED_SIGN_ERROR:
        detail = tr("Signature error");
        break;
    case BIND_RESULT_REG_FAILED_NAMEPASS_INVALID:
        detail = tr("Invalid username or password");
        break;
    case BIND_RESULT_REG_NETWORK_ERROR:
        detail = tr("Network error");
        break;
    case BIND_RESULT_CLIENT_UNBINDED:
        isCloudBinded = false;
        break;
    default: // BIND_RESULT_NONE, BIND_RESULT_CLIENT_NETWORK_ERROR
        break;
    }
    if (!detail.isEmpty()) {
        isCloudBinded = false;
        if (asked) {
            cloudBindMessageBox.setText(tr("Cloud Account bind failed"), detail);
            cloudBindMessageBox.setVisible(true);
        }
    }
    update();
}

// ---- Results of the main window and the system task ----

void PaintWidget::onShowMessageBox(QString str, QString detail)
{
    messageBox.setText(str, detail);
    messageBox.setVisible(true);
    update();
}

void PaintWidget::onCalcStorageResult(qint64 used, qint64 available)
{
    if (used == storageUsedInKBytes && available == storageAvailableInKBytes)
        return;
    storageUsedInKBytes = used;
    storageAvailableInKBytes = available;
    update();
}
