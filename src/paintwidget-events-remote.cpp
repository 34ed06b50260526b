// Remote print operations: a desktop client's start, pause, resume, stop,
// restart or recovery, relayed by the local message service. The screen
// decides from its state whether the operation may run, carries it out as
// the matching touch action would, and answers every request exactly once.
//
// A client names files by path. Only a G-code file under a storage root
// (internal storage, the SD card, a USB stick) is printed, and only a
// power-loss record directly in the application directory is resumed, with
// links resolved first: anything else answers OPERATE_FILE_NOTEXIST and
// changes nothing.

#include "paintwidget-events-remote.h"

#include "kwqplatform.h"
#include "server/storagescope.h"
#include "utility/config.h"
#include "utility/utility.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// The existing file a client's path names, links resolved; empty when
// there is none.
QString canonicalFile(const QString &name)
{
    // A path that leads to a folder gives an empty result too, so callers have one case to handle
    // for everything that is not an existing file.
    const QString path = StorageScope::resolve(name);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

} // namespace

// ---- Paths ----

bool PaintWidget::RemoteEvents::storageFile(const QString &name, QString *canonical)
{
    // The scope is checked on the resolved path: a link below a storage root that leads to a file
    // elsewhere is judged by where it leads. The output is written only on success.
    const QString path = canonicalFile(name);
    if (!StorageScope::contains(path, StorageScope::Depth::BelowRoot))
        return false;
    *canonical = path;
    return true;
}

bool PaintWidget::RemoteEvents::powerLossRecordFile(const QString &name, QString *canonical)
{
    const QString path = canonicalFile(name);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // The suffix is what follows the last dot and is compared with case: job.gcode.powerloss
    // passes, job.POWERLOSS does not.
    if (info.suffix() != QLatin1String("powerloss"))
        return false;
    // The record's path has its links resolved, so the directory must be resolved as well;
    // otherwise an application path that runs through a link would never match. It comes back
    // empty when the directory does not exist.
    const QString appDir = QFileInfo(applicationPath).canonicalFilePath();
    // The record's folder has to equal the directory itself, which rules out records in its
    // subfolders.
    if (appDir.isEmpty() || info.absolutePath() != appDir)
        return false;
    *canonical = path;
    return true;
}

// ---- Readiness ----

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::readiness(const PaintWidget &s)
{
    // The tests run in a fixed order and the first match decides the answer. If the completion
    // notice is up while something is loading, the client hears of the notice, not of the loading.
    // These tests apply to every operation, a stop included.
    if (!s.isInitialized || !s.isSerialInitialized || !s.isSerialConnected || s.isPreLoading || s.isSafeMode)
        return PrintOperationResponse::OPERATE_NOTREADY;
    if (s.showPrintCompletedInfo)
        return PrintOperationResponse::OPERATE_SHOWCOMPLETE;
    if (s.showPowerLossPanel)
        return PrintOperationResponse::OPERATE_SHOWPOWERLOSS;
    if (s.showPowerDownPanel)
        return PrintOperationResponse::OPERATE_SHOWPOWERDOWN;
    // The four steps of the extrude and retract dialogue share one answer, as a client can do
    // nothing different about them.
    if (s.showExtrudeRetractPanel || s.showExtrudeRetractStep || s.showPreExtrudeStep || s.isWaitForTargetTemp)
        return PrintOperationResponse::OPERATE_SHOWEXTRUDERETRACT;
    if (s.showCalibrationPanel)
        return PrintOperationResponse::OPERATE_SHOWCALIBRATE;
    // isWaitingOperation belongs here, so a second request is refused while an earlier pause,
    // resume or stop still awaits its completion slot.
    if (s.showFirmwareUpdatePanel || s.showLoadingPanel || s.isFileLoading || s.isPrintLoading ||
        s.isWaitingOperation || s.isWifiLoading || s.showClearPrintStatLoadingPanel || s.showCloudBindLoadingPanel ||
        s.showChangeStepPerUnitLoadingPanel || s.showChangePIDLoadingPanel || s.showPIDAutoTuneStartLoadingPanel ||
        s.showPIDAutoTuneProcessPanel)
        return PrintOperationResponse::OPERATE_BUSY;
    // Says nothing about a running print; each operation tests isPrinting and currentPrintState
    // for itself.
    return PrintOperationResponse::OPERATE_OK;
}

// ---- The slot ----

void PaintWidget::on_request_printoperation(QString fileName, PrintOperationQueryCommand::OperationMode operate,
                                            qintptr socketDescriptor, qint64 remoteDescriptor)
{
    // Each path through printOperation() returns a result, and the single emit below sends it. The
    // operation's own signals have been emitted by then, and OK means that the request was
    // accepted, not that the printer has carried it out.
    const RemoteEvents::Result result = RemoteEvents::printOperation(*this, fileName, operate);
    emit response_printoperation(result, socketDescriptor, remoteDescriptor);
}

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::printOperation(PaintWidget &s, const QString &fileName, Mode operate)
{
    const Result ready = readiness(s);
    if (ready != PrintOperationResponse::OPERATE_OK)
        return ready;
    switch (operate) {
    // Changes nothing, so a client can use it to ask whether the screen would accept an operation
    // now.
    case PrintOperationQueryCommand::QUERY_PRINTNONE:
        return PrintOperationResponse::OPERATE_OK;
    case PrintOperationQueryCommand::QUERY_PRINTSTART:
        return startPrint(s, fileName);
    case PrintOperationQueryCommand::QUERY_PRINTPAUSE:
        return pausePrint(s);
    case PrintOperationQueryCommand::QUERY_PRINTRESUME:
        return resumePrint(s);
    case PrintOperationQueryCommand::QUERY_PRINTSTOP:
        return stopPrint(s);
    case PrintOperationQueryCommand::QUERY_PRINTRESTART:
        return restartPrint(s, fileName);
    case PrintOperationQueryCommand::QUERY_PRINTRECOVER:
        return recoverPrint(s, fileName);
    case PrintOperationQueryCommand::QUERY_PRINTRECOVER_WITHPOWERNAME:
        return recoverNamedRecord(s, fileName);
    }
    // A value no operation has (above 7, or negative) still gets its answer.
    return PrintOperationResponse::OPERATE_FAILED;
}

// ---- Shared steps ----

void PaintWidget::printOperationResetState()
{
    // Clears the panels and popups that could cover the print view. Callers run it only after
    // their checks have passed, so a refused request closes nothing in front of the user.
    showSettingPanel = false;
    showPrintOperation = false;
    showGcodeNameDetail = false;
    showLayerData = false;
    showCompleteTimeData = false;
    showParamChangePanel = false;
    showTab1ParamChangePanel = false;
    showModelDeleteConfirmPanel = false;
    showFirmwareConfirmPanel = false;
    showEtherernetPanel = false;
    showWifiPasswordPanel = false;
    showTempTaskPopupPanel = false;
    showAddFolderNamePanel = false;
    currentTab = 0;
    setCurrentTab(0);
}

void PaintWidget::RemoteEvents::prepareLoadingView(PaintWidget &s, const QString &gcodePath, bool throughPopup)
{
    s.showPrintOperation = false;
    s.showGcodeNameDetail = false;
    s.showLayerData = false;
    s.showCompleteTimeData = false;
    // Stays set until onPrintFileLoad() reports, whatever the outcome, and makes readiness()
    // answer busy for that time.
    s.isFileLoading = true;
    s.waitTimer.start(WAIT_ANIMATION_MS, &s);
    // Has to come first: the screenshot call and the name members below all work from this file.
    s.selectFileInfo = QFileInfo(gcodePath);
    // A start goes by way of the popup's pictures, as if the file had been picked there, and then
    // copies them so that the print view has its own. Restart and recovery draw straight into the
    // print view.
    if (throughPopup) {
        s.getScreenshot(s.selectFileInfo, s.selectPrintData, s.popupPanelModelImg, s.popupPanelAlphaImg, -1, -1);
        s.modelPrintImg = s.popupPanelModelImg.copy();
        s.modelAlphaImg = s.popupPanelAlphaImg.copy();
    } else {
        s.getScreenshot(s.selectFileInfo, s.selectPrintData, s.modelPrintImg, s.modelAlphaImg, -1, -1);
    }
    // onPrintFileLoad() takes the names from this member when loading succeeds, so it must be set
    // before the link is asked to load.
    s.printFileInfo = s.selectFileInfo;
    // Follows getScreenshot(), which is handed selectPrintData together with the pictures.
    s.printData.Load(s.selectPrintData);
    s.gcodeName = s.selectFileInfo.fileName();
    // Set here already, because the callers put this name into a log entry before the file is
    // loaded.
    s.gcodeFullName = s.selectFileInfo.absoluteFilePath();
}

void PaintWidget::RemoteEvents::newTaskIdentity(PaintWidget &s, const QString &gcodePath)
{
    const QFileInfo file(gcodePath);
    // The hash is built from the length of the file name and the two hardware addresses. Hash,
    // size and time stamp identify the task in later log entries, so they are replaced together
    // and before the first signal that carries them.
    s.currentTaskHash =
        Utility::GenerateTaskID(file.fileName().size(), ethernetHardwareAddress, wlanHardwareAddress);
    s.currentTaskGcodeFileSize = file.size();
    s.currentTaskInitialTimeStamp = Utility::GetCurrentTimeStamp();
}

void PaintWidget::RemoteEvents::startWaiting(PaintWidget &s, PRINT_OPERATION operation)
{
    s.showPrintOperation = false;
    // Cleared by the completion slot of the operation. currentPrintState is left alone, so after a
    // pause request the print still counts as running until the link confirms.
    s.isWaitingOperation = true;
    s.waitTimer.start(WAIT_ANIMATION_MS, &s);
    s.operationMode = operation;
}

// ---- Operations ----

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::startPrint(PaintWidget &s, const QString &fileName)
{
    // True for a paused print as well, so a new file cannot be started over one that waits to be
    // resumed.
    if (s.isPrinting)
        return PrintOperationResponse::OPERATE_IS_PRINTING;
    QString path;
    // Comes before any change to the screen, so a refused file leaves both the view and the
    // previous task's identity as they were.
    if (!storageFile(fileName, &path))
        return PrintOperationResponse::OPERATE_FILE_NOTEXIST;
    s.printOperationResetState();
    prepareLoadingView(s, path, true);
    newTaskIdentity(s, path);
    // Logged before the start itself: a directly connected receiver may react within the emit of
    // printStart, and its entries would then precede this one.
    emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, LOGPRINT_REMOTE_START,
                                    s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
    emit s.printStart(s.currentTaskHash, s.gcodeFullName, true, s.currentTaskGcodeFileSize,
                      s.currentTaskInitialTimeStamp, 0);
    return PrintOperationResponse::OPERATE_OK;
}

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::pausePrint(PaintWidget &s)
{
    // Without a print there is nothing to pause, so the client learns that the printer stands
    // still.
    if (!s.isPrinting || s.currentPrintState == PRINT_STOP)
        return PrintOperationResponse::OPERATE_IS_STOP;
    // Asking twice changes nothing: the second request gets this answer and no further pause goes
    // to the link.
    if (s.currentPrintState == PRINT_PAUSED)
        return PrintOperationResponse::OPERATE_IS_PAUSE;
    s.printOperationResetState();
    startWaiting(s, PAUSE_PRINT);
    qDebug() << "[PaintMain]" << "trigger remote pause" << s.currentTaskHash;
    // The picture changes with the request, not with the confirmation; onPauseFromGCodeState()
    // does the same.
    s.buttonModelView.setImage(s.selectDefaultName(QStringLiteral(":/1/print-view-resume-inactive")),
                               s.selectDefaultName(QStringLiteral(":/1/print-view-resume-active")));
    emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, LOGPRINT_REMOTE_PAUSE,
                                    s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
    emit s.printPause();
    return PrintOperationResponse::OPERATE_OK;
}

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::resumePrint(PaintWidget &s)
{
    if (!s.isPrinting || s.currentPrintState == PRINT_STOP)
        return PrintOperationResponse::OPERATE_IS_STOP;
    // Mirrors the test in pausePrint(): resuming a print that already runs is answered with its
    // state and sends nothing.
    if (s.currentPrintState == PRINT_RUN)
        return PrintOperationResponse::OPERATE_IS_PRINTING;
    s.printOperationResetState();
    startWaiting(s, RESUME_PRINT);
    qDebug() << "[PaintMain]" << "trigger remote resume" << s.currentTaskHash;
    // Counterpart of the change in pausePrint(): once resumed, the button's next action is a
    // pause.
    s.buttonModelView.setImage(s.selectDefaultName(QStringLiteral(":/1/print-view-pause-inactive")),
                               s.selectDefaultName(QStringLiteral(":/1/print-view-pause-active")));
    emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, LOGPRINT_REMOTE_RESUME,
                                    s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
    emit s.printResume();
    return PrintOperationResponse::OPERATE_OK;
}

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::stopPrint(PaintWidget &s)
{
    // Running and paused prints both pass, so a paused print can be stopped without resuming it
    // first.
    if (!s.isPrinting || s.currentPrintState == PRINT_STOP)
        return PrintOperationResponse::OPERATE_IS_STOP;
    s.printOperationResetState();
    qDebug() << "[PaintMain]" << "trigger remote stop" << s.currentTaskHash;
    // The button's picture stays as it is; onPrintStopCompleted() ends the wait and the print
    // together.
    startWaiting(s, STOP_PRINT);
    emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, LOGPRINT_REMOTE_STOP,
                                    s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
    emit s.printStop();
    return PrintOperationResponse::OPERATE_OK;
}

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::restartPrint(PaintWidget &s, const QString &fileName)
{
    // Tested first, so a running print is reported as such even when the file name is wrong too.
    if (s.isPrinting)
        return PrintOperationResponse::OPERATE_IS_PRINTING;
    QString path;
    if (!storageFile(fileName, &path))
        return PrintOperationResponse::OPERATE_FILE_NOTEXIST;
    s.showPowerLossPanel = false;
    prepareLoadingView(s, path, false);
    // A restart from the beginning is a new task with its own hash, whereas recoverFromRecord()
    // keeps the identity stored in the record.
    newTaskIdentity(s, path);
    emit s.triggerAddPrintStateLite(s.currentTaskHash, s.gcodeFullName, LOGPRINT_REMOTE_LOSSRESTART,
                                    s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp);
    emit s.printStart(s.currentTaskHash, path, false, s.currentTaskGcodeFileSize, s.currentTaskInitialTimeStamp,
                      0);
    return PrintOperationResponse::OPERATE_OK;
}

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::recoverPrint(PaintWidget &s, const QString &fileName)
{
    if (s.isPrinting)
        return PrintOperationResponse::OPERATE_IS_PRINTING;
    QString requested;
    // Receives the resolved path of the file named in the held record; this is the file that gets
    // loaded.
    QString gcodePath;
    // A record names its file by the host path the link printed from.
    if (!storageFile(fileName, &requested) || !storageFile(deviceDisplayPath(s.powerFile.fileName), &gcodePath))
        return PrintOperationResponse::OPERATE_FILE_NOTEXIST;
    recoverFromRecord(s, s.powerFile, gcodePath);
    return PrintOperationResponse::OPERATE_OK;
}

PaintWidget::RemoteEvents::Result PaintWidget::RemoteEvents::recoverNamedRecord(PaintWidget &s, const QString &recordName)
{
    if (s.isPrinting)
        return PrintOperationResponse::OPERATE_IS_PRINTING;
    QString recordPath;
    if (!powerLossRecordFile(recordName, &recordPath))
        return PrintOperationResponse::OPERATE_FILE_NOTEXIST;
    // Loaded into a local record, so s.powerFile keeps its contents, and a record that cannot be
    // read is refused before anything on the screen has changed.
    PowerLossFile record;
    if (!record.loadFile(recordPath))
        return PrintOperationResponse::OPERATE_FILE_NOTEXIST;
    // The name inside the record goes through the same storage check as a name sent by a client,
    // after conversion to the device's form of the path.
    QString gcodePath;
    if (!storageFile(deviceDisplayPath(record.fileName), &gcodePath))
        return PrintOperationResponse::OPERATE_FILE_NOTEXIST;
    recoverFromRecord(s, record, gcodePath);
    return PrintOperationResponse::OPERATE_OK;
}

void PaintWidget::RemoteEvents::recoverFromRecord(PaintWidget &s, const PowerLossFile &record,
                                                  const QString &gcodePath)
{
    // Nothing is refused from here on: the callers must have checked that no print runs and that
    // gcodePath lies in storage.
    s.showPowerLossPanel = false;
    prepareLoadingView(s, gcodePath, false);
    // The resumed print stays the same task in the print log.
    s.currentTaskHash = record.taskHash;
    // Size and time stamp come from the record, not from the file as it is now. Calling
    // newTaskIdentity() here would split the print into two tasks in the log.
    s.currentTaskGcodeFileSize = record.gcodeInitialFileSize;
    s.currentTaskInitialTimeStamp = record.printInitialTimeStamp;
    if (globalCfg.isEnableDashboard) {
        emit s.triggerAddPrintState(record.taskHash, s.gcodeFullName, LOGPRINT_REMOTE_RECOVER, record.printTime,
                                    record.totalTime, record.estimatedTime, float(record.filamentUsed1InMM),
                                    float(record.filamentUsed2InMM), float(record.filamentUsed1InMG),
                                    float(record.filamentUsed2InMG), float(record.estimatedFilament1),
                                    float(record.estimatedFilament2), record.printLineNo, record.printTotalLine,
                                    record.gcodeInitialFileSize, record.printInitialTimeStamp);
    }
    qDebug() << "[PaintMain]" << "trigger recover" << record.taskHash;
    // The link loads the file that was checked, not a name that might
    // have been pointed elsewhere since.
    PowerLossFile checked = record;
    // Only the copy gets the resolved path. The record may be s.powerFile itself, whose stored
    // name on_request_powerlossinfo() still reports.
    checked.fileName = gcodePath;
    emit s.printRecover(checked, s.preHeatAfterRecoveryTemperature);
}
