// Print control relay: the printer link task and its 44 connections, the
// file loader of each start, the start and load-result chain, recovery,
// reprint, pause, resume and stop, the power-loss records offered at the
// first connection, the power-loss event and the firmware flasher.
//
// Each start gets a fresh loader and exactly one load result: the loader
// is forgotten when it reports (the thread pattern deletes it), and a start
// while a loader still runs is refused.

#include "mainwindow.h"
#include "mainwindow-tasks.h"

#include "global.h"
#include "kwqplatform.h"
#include "paintwidget.h"
#include "print/printfileloadtask.h"
#include "print/serialmanagertask.h"
#include "tasks/firmwareupdatetask.h"
#include "utility/config.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The board's device name contains this text.
const QString BOARD_PORT_MARK = QStringLiteral("ttyACM");

} // namespace

// ---- The printer link ----

bool MainWindow::initSerialConnection()
{
    serialList = platformSerialPorts();
    // With no port at all the method leaves before any task or thread exists. The start methods
    // test serialTask for null and then answer that the port is not open.
    if (serialList.isEmpty()) {
        const QString message = tr("Serial port not found!");
        qDebug().noquote() << "[Main]" << "no serial port:" << message;
        emit showMessageBox(message, QString());
        return false;
    }
    // The saved name is matched against the last part of each path, so "ttyACM0" matches
    // "/dev/ttyACM0". The loop does not stop at a hit, so if two paths end in the same name the
    // later one is used.
    QString portName = globalCfg.portName;
    QString location;
    for (int i = 0; i < serialList.size(); ++i) {
        const QString &path = serialList.at(i);
        const QString name = QFileInfo(path).fileName();
        qDebug() << "[Main]" << "serial port #" << i << ": " << path << name;
        if (name == portName)
            location = path;
    }
    // The saved port is gone, for example because the board came back under another number. With
    // "ttyACM0" saved and only "/dev/ttyACM1" listed, the first name containing the mark wins, and
    // globalCfg.portName becomes "ttyACM1" so that later readers of the setting agree with the
    // link.
    if (location.isEmpty()) {
        qDebug() << "[Main]" << "serial port not found" << portName;
        for (const QString &path : qAsConst(serialList)) {
            const QString name = QFileInfo(path).fileName();
            if (name.contains(BOARD_PORT_MARK)) {
                portName = name;
                location = path;
                globalCfg.portName = portName;
                qDebug() << "[Main]" << "use new serial port" << portName;
                break;
            }
        }
    }
    // The link opens the port by its path on this machine.
    if (location.isEmpty())
        location = devicePath(QString::fromLatin1(DEVICE_DIR) + portName);

    // The link gets the same printFileObj that the loaders fill and this window reads. That
    // sharing is why a start must be refused while either of them still works on it.
    auto *task = new SerialManagerTask(location, printFileObj, backupTotalFilamentUsedInMM,
                                       backupTotalPrintFilamentUsedInMM, backupTotalFilamentUsedInMG,
                                       backupTotalPrintFilamentUsedInMG);
    // A non-null serialTask is what the rest of the file takes to mean that a link exists. It says
    // nothing about the port being open; that is reported later through serialConnected.
    serialTask = task;
    task->SetSerialLogger(logManagerPtr);
    // The link opens the port at 230400 baud by itself.
    if (showDebugMsg)
        qDebug() << "[Main]" << location << " : " << SERIAL_BAUD_RATE;
    // Settings go in while the task still belongs to this thread and its loop is not running, so
    // these calls cannot race with it.
    task->SetUseEmergencyStop(globalCfg.useEmergencyStop);

    // This is the wiring of startTask written out by hand. A change to the thread pattern there
    // has to be made here as well.
    QThread *thread = new QThread();
    task->moveToThread(thread);
    PaintWidget *w = mainWidget;
    using S = SerialManagerTask;
    // Queued connections run each slot in the receiver's thread: widget slots on the GUI thread,
    // link slots on the link's thread once its event loop gets to them. Argument types of a signal
    // added here must be known to Qt's meta-type system, or the queued call is not delivered.
    const auto Q = Qt::QueuedConnection;
    connect(task, &S::serialConnected, this, &MainWindow::onSerialConnected, Q);
    connect(task, &S::triggerMessageBox, w, &PaintWidget::onShowMessageBox, Q);
    connect(task, &S::serialError, w, &PaintWidget::onSerialError, Q);
    connect(task, &S::boardError, w, &PaintWidget::onBoardError, Q);
    connect(task, &S::fileError, w, &PaintWidget::onFileError, Q);
    connect(task, &S::printCompleted, w, &PaintWidget::onPrintCompleted, Q);
    connect(task, &S::printStartCompleted, w, &PaintWidget::onPrintStartCompleted, Q);
    connect(task, &S::printPauseCompleted, w, &PaintWidget::onPrintPauseCompleted, Q);
    connect(task, &S::printResumeCompleted, w, &PaintWidget::onPrintResumeCompleted, Q);
    connect(task, &S::printStopCompleted, w, &PaintWidget::onPrintStopCompleted, Q);
    // The QThread object lives on the GUI thread, so a queued quit would wait for the GUI event
    // loop. Called directly, it takes effect even while that loop is blocked.
    connect(task, &S::taskFinished, thread, &QThread::quit, Qt::DirectConnection);
    connect(task, &QObject::destroyed, this, &MainWindow::onSerialTaskDestroyed, Q);
    connect(task, &S::infoUpdated, w, &PaintWidget::onInfoUpdated, Q);
    connect(task, &S::versionStringDetected, w, &PaintWidget::onVersionStringDetected, Q);
    // The version string has two receivers: the widget gets it directly above, and the window
    // keeps a copy and passes it on through its own signal.
    connect(task, &S::versionStringDetected, this, &MainWindow::onVersionStringDetected, Q);
    connect(task, &S::triggerPauseFromGCodeState, w, &PaintWidget::onPauseFromGCodeState, Q);
    connect(task, &S::printMoveStarted, w, &PaintWidget::onPrintMoveStarted, Q);
    connect(task, &S::firmwareStepPerUnitUpdated, w, &PaintWidget::onFirmwareStepPerUnitUpdated, Q);
    connect(task, &S::firmwarePIDUpdated, w, &PaintWidget::onFirmwarePIDUpdated, Q);
    connect(task, &S::firmwarePIDAutoTuneStarted, w, &PaintWidget::onFirmwareAutoTuneStarted, Q);
    connect(task, &S::firmwarePIDAutoTuneFinished, w, &PaintWidget::onFirmwareAutoTuneFinished, Q);
    connect(task, &S::firmwarePIDAutoTuneBiasUpdated, w, &PaintWidget::onFirmwarePIDAutoTuneBiasUpdated, Q);
    connect(task, &S::firmwarePIDAutoTunePIDValueUpdated, w, &PaintWidget::onFirmwarePIDAutoTunePIDValueUpdated, Q);
    connect(task, &S::gcodeCommandTaskSendCompleted, w, &PaintWidget::onGCodeCommandTaskSendCompleted, Q);
    connect(task, &S::invalidExtruderFounded, w, &PaintWidget::onInvalidExtruderFounded, Q);
    connect(task, &S::firmwareExtruderCount, w, &PaintWidget::onFirmwareExtruderCount, Q);
    connect(task, &S::firmwareAccelerationUpdated, w, &PaintWidget::onFirmwareAccelerationUpdated, Q);
    connect(task, &S::firmwareJerkUpdated, w, &PaintWidget::onFirmwareJerkUpdated, Q);
    connect(w, &PaintWidget::sendCommands, task, &S::handleAddCommands, Q);
    connect(w, &PaintWidget::triggerUpdateStepsPerUnit, task, &S::handleUpdateStepsPerUnit, Q);
    connect(w, &PaintWidget::triggerUpdatePID, task, &S::handleUpdatePID, Q);
    connect(w, &PaintWidget::triggerPIDAutoTuneStart, task, &S::handlePIDAutoTuneStart, Q);
    connect(w, &PaintWidget::startLoadUnloadTask, task, &S::handleStartLoadUnloadTask, Q);
    connect(w, &PaintWidget::stopLoadUnloadTask, task, &S::handleStopLoadUnloadTask, Q);
    connect(w, &PaintWidget::startPreLoadTask, task, &S::handleStartPreLoadTask, Q);
    connect(w, &PaintWidget::stopPreLoadTask, task, &S::handleStopPreLoadTask, Q);
    connect(w, &PaintWidget::triggerSerialReConnect, task, &S::onReConnectSerialPort, Q);
    connect(w, &PaintWidget::triggerSerialClose, task, &S::onSerialClose, Q);
    // The save request from onPowerLossProcess enters the link here, and the next connection
    // carries the completion to the widget.
    connect(this, &MainWindow::printLossSave, task, &S::handlePrintLossSave, Q);
    connect(task, &S::printLossHandleFinished, w, &PaintWidget::onPrintLossFileFinished, Q);
    // The started signal is emitted from inside the new thread, where the task now lives, so
    // processLoop runs there and not on the GUI thread.
    connect(thread, &QThread::started, task, &S::processLoop);
    deleteOnGuiThread(task, thread);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &MainWindow::onSerialThreadDestroyed, Q);
    taskThreads.append(thread);
    // Starting comes last because the task may emit as soon as it runs, and a signal sent before
    // its connection exists would be lost.
    thread->start(QThread::InheritPriority);
    return true;
}

// ---- Starting a print ----

void MainWindow::failPrintStart(const QString &message)
{
    // Refused starts get the same signal as loaded ones, with false, an empty statistic and zero
    // lines, so a listener waiting for a load result is released before the message is shown.
    emit printFileLoad(false, GCodeStat(), 0);
    emit showMessageBox(message, QString());
}

// Checks the request, remembers the task's identity and hands the file to a loader on its own
// thread. It returns before the file is loaded; the print itself is started from
// printFileLoadResult.
void MainWindow::onUIPrintStart(QString taskHash, QString printFileName, bool checkFile, qint64 gcodeFileSize,
                                qint64 timeStamp, int preheatTemp)
{
    qDebug() << "[Main]" << "ui, printstart" << (isTaskRecover ? "true" : "false") << (checkFile ? "true" : "false")
             << preheatTemp;
    // One start at a time: a loader that has not reported yet, or a print
    // the link still reads (a stop not yet carried out), owns the shared
    // print file.
    if (loadTask || (serialTask && serialTask->IsPrintFileInUse())) {
        qDebug() << "[Main]" << "load task is not null";
        isTaskRecover = false;
        failPrintStart(tr("Printer is busy."));
        return;
    }
    // Loading is asynchronous, so these values are kept in members for printFileLoadResult and for
    // a later resume.
    currentTaskHash = taskHash;
    currentTaskGcodeFileSize = gcodeFileSize;
    currentTaskInitialTimeStamp = timeStamp;
    // Opening and closing the file here only tests access, so that a missing file and an
    // unreadable one get different messages before a loader is created.
    if (checkFile && !isTaskRecover) {
        QFile file(printFileName);
        if (!file.exists()) {
            isTaskRecover = false;
            failPrintStart(tr("Print file does not exist!"));
            return;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            isTaskRecover = false;
            failPrintStart(tr("Print file is not readable!"));
            return;
        }
        file.close();
    }
    qDebug() << "[Main]" << "pre start task";
    if (isTaskRecover && powerFile.printLineNo < 1)
        isTaskRecover = false;
    if (!printFileName.isEmpty()) {
        // Setting loadTask marks the window as busy until printFileLoadResult clears it.
        auto *task = new PrintFileLoadTask();
        loadTask = task;
        task->SetFilePtr(printFileObj);
        task->SetFileName(printFileName);
        // The flag is used up here. From now on the loader carries the recovery state, and it
        // comes back as the isRecover argument of the result.
        if (isTaskRecover) {
            isTaskRecover = false;
            task->SetRecoverTask(powerFile, preheatTemp);
        }
        // startTask calls the lambda before it starts the thread, so even a very quick loader
        // cannot report before loadResult is connected. Capturing by reference works because the
        // lambda is not kept after that call.
        startTask(task, &MainWindow::onFileLoadTaskDestroyed, &MainWindow::onFileLoadThreadDestroyed,
                  [&](QThread *) {
                      connect(task, &PrintFileLoadTask::loadResult, this, &MainWindow::printFileLoadResult,
                              Qt::QueuedConnection);
                  });
    }
    // Also covers a call without a file name, so the recovery flag never outlives this method.
    isTaskRecover = false;
}

// Second half of a start, on the GUI thread. The checks run from the general to the specific, and
// nothing is deleted or sent to the printer until all have passed; each failure ends in one
// failPrintStart.
void MainWindow::printFileLoadResult(bool result, bool isRecover, int preheatTemp)
{
    // Only the loader of the start in progress reports, once.
    if (sender() && sender() != loadTask.data())
        return;
    // Cleared before anything is emitted, so a new start made in reply to the result is not
    // refused because of this finished loader.
    loadTask = nullptr;
    qDebug() << "[Main]" << "print file result" << (result ? "true" : "false") << (isRecover ? "true" : "false")
             << preheatTemp;
    if (!result) {
        failPrintStart(tr("Invalid print file!"));
        return;
    }
    printTotalLine = printFileObj->GetCommandCount();
    // The size goes to the link ahead of the checks, so an empty file is reported to it as zero
    // lines too.
    if (serialTask)
        serialTask->SetPrintSize(printTotalLine, qint64(printFileObj->GetPrintTime()));
    if (printTotalLine == 0) {
        failPrintStart(tr("File is empty!"));
        return;
    }
    if (!serialTask) {
        failPrintStart(tr("Serial port is not open!"));
        return;
    }
    if (!printFileObj->IsValid()) {
        failPrintStart(tr("File invalid!"));
        return;
    }
    if (!printFileObj->ResetStartState()) {
        failPrintStart(tr("File reset error!"));
        return;
    }
    // A copy, so the signal and the filament settings below use the same figures whatever happens
    // to the shared file object.
    const GCodeStat stat = *printFileObj->getFileStat();
    emit printFileLoad(true, stat, printTotalLine);
    // Records are removed only now, so a refused start leaves them on disk. A recovery loses
    // nothing by it, since its record is held in powerFile.
    removePowerLossRecords(applicationPath);
    serialTask->SetFilamentParameters(stat.filamentDiameter1, stat.filamentDiameter2, stat.filamentDensity1,
                                      stat.filamentDensity2);
    if (!isRecover) {
        serialTask->StartPrint(currentTaskHash, currentTaskGcodeFileSize, currentTaskInitialTimeStamp);
        return;
    }
    const GCodeFile &f = *printFileObj;
    // The arguments have two sources. The record supplies line number, temperatures, print time
    // and filament used; the loaded file supplies position, extruder, fan, speeds and the unit and
    // positioning modes. Many neighbours share a type, so swapped arguments would still compile.
    serialTask->RecoverPrint(powerFile.taskHash, powerFile.printLineNo, f.recoverPosX, f.recoverPosY, f.recoverPosZ,
                             powerFile.printTemperature1, powerFile.printTemperature2, powerFile.printBedTemperature,
                             f.currentExtruder, f.fanSpeed, f.currentExtrusion, f.currentExtrudeSpeed,
                             f.currentTravelSpeed, f.isUnitMM, f.isPositionAbsolute, f.isExtrudeAbsolute,
                             powerFile.printTime, powerFile.boardBufferSize, powerFile.gcodeInitialFileSize,
                             powerFile.printInitialTimeStamp, powerFile.filamentUsed1InMM,
                             powerFile.filamentUsed2InMM, powerFile.filamentUsed1InMG, powerFile.filamentUsed2InMG,
                             preheatTemp);
}

// Both members must be set before the call, because onUIPrintStart reads them at once. From there
// a recovery takes the same path as a normal start, with the file check switched off.
void MainWindow::onUIPrintRecover(PowerLossFile lossFile, int preheatTemp)
{
    isTaskRecover = true;
    powerFile = lossFile;
    onUIPrintStart(lossFile.taskHash, lossFile.fileName, false, lossFile.gcodeInitialFileSize,
                   lossFile.printInitialTimeStamp, preheatTemp);
}

// Prints the file already held in printFileObj again, so no loader is made and the result is
// emitted before this method returns. The closing steps match those of printFileLoadResult and
// should be kept in step with them.
void MainWindow::onUIPrintReStart(QString taskHash, qint64 gcodeFileSize, qint64 timeStamp)
{
    qDebug() << "[Main]" << "ui, reprint start";
    currentTaskHash = taskHash;
    currentTaskGcodeFileSize = gcodeFileSize;
    currentTaskInitialTimeStamp = timeStamp;
    // A running loader is filling printFileObj, so its contents cannot be used yet.
    if (loadTask) {
        failPrintStart(tr("Printer is busy."));
        return;
    }
    if (!serialTask) {
        failPrintStart(tr("Serial port is not open!"));
        return;
    }
    if (!printFileObj->IsValid()) {
        failPrintStart(tr("File invalid during printing restart!"));
        return;
    }
    if (!printFileObj->ResetStartState()) {
        failPrintStart(tr("File reset error during printing restart!"));
        return;
    }
    const GCodeStat stat = *printFileObj->getFileStat();
    emit printFileLoad(true, stat, printFileObj->GetCommandCount());
    removePowerLossRecords(applicationPath);
    serialTask->SetFilamentParameters(stat.filamentDiameter1, stat.filamentDiameter2, stat.filamentDensity1,
                                      stat.filamentDensity2);
    serialTask->StartPrint(currentTaskHash, currentTaskGcodeFileSize, currentTaskInitialTimeStamp);
}

void MainWindow::onUIPrintPause()
{
    // Without a link the request is dropped silently. With one, the outcome reaches the widget
    // through printPauseCompleted, not through this call.
    if (serialTask)
        serialTask->PausePrint();
}

void MainWindow::onUIPrintResume()
{
    // Resume makes the same call as a fresh start, with the remembered values. Nothing here tells
    // the two apart, so the link has to do so from its own state.
    if (serialTask)
        serialTask->StartPrint(currentTaskHash, currentTaskGcodeFileSize, currentTaskInitialTimeStamp);
}

void MainWindow::onUIPrintStop()
{
    // Returning from here does not mean the print has ended. Completion arrives as
    // printStopCompleted, and until the link lets go of the file a new start is refused.
    if (serialTask)
        serialTask->StopPrint();
}

// ---- The link's reports ----

// At the first connection, offer the newest readable power-loss record;
// the records stay until a print starts.
void MainWindow::onSerialConnected()
{
    // Later connections, such as the one after a firmware update, are only passed on.
    if (!firstStartup) {
        emit serialPortConnected();
        return;
    }
    firstStartup = false;
    // QDir::Time sorts the newest file first, which is what lets the loop below take the first
    // good record.
    const QFileInfoList entries =
        QDir(applicationPath).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    QStringList paths;
    for (const QFileInfo &entry : entries) {
        // QFileInfo::suffix returns the text after the last dot without the dot, so
        // POWER_LOSS_SUFFIX has to be written without one.
        if (entry.suffix().compare(QLatin1String(POWER_LOSS_SUFFIX), Qt::CaseInsensitive) == 0)
            paths << entry.absoluteFilePath();
    }
    qDebug() << "[Main]" << "found power file count:" << paths.size();
    int count = 0;
    for (const QString &path : qAsConst(paths)) {
        PowerLossFile record;
        if (!record.loadFile(path)) {
            qDebug() << "[Main]" << "load power file failed";
            continue;
        }
        if (record.printLineNo < 0) {
            qDebug() << "[Main]" << "load power file, print line invalid" << path;
            continue;
        }
        // The first usable record is kept and the rest are only counted. With three files of which
        // the newest fails to load, powerFile holds the second and count ends at 2.
        if (count++ == 0) {
            powerFile = record;
            qDebug() << "[Main]" << "load power file ok, type:" << record.lossType;
        }
    }
    if (count > 0)
        emit triggerPowerLossFileExist(powerFile, count);
    emit serialPortConnected();
}

void MainWindow::onPowerLossProcess()
{
    // Only asks for the save: the signal is queued to the link, so the record is not yet written
    // when this method returns.
    qDebug() << "[Main]" << "about to save power loss file";
    emit printLossSave();
}

void MainWindow::onVersionStringDetected(QString verStr)
{
    // Stored before the signal goes out, so a receiver that reads the member already finds the new
    // version.
    firmwareVersionString = verStr;
    emit versionStringDetected(verStr);
}

// ---- The firmware flasher ----

void MainWindow::onStartFirmwareUpdateTask(QString firmware, QString port)
{
    // Without a link nobody would release the port: the panel is told at once.
    if (!serialTask) {
        mainWidget->onFirmwareUpdateResult(false, tr("Serial port is not open!"));
        return;
    }
    auto *task = new FirmwareUpdateTask(firmware, port);
    // The raw pointer stays valid through the connections below: it was checked above, and the
    // link is deleted only on the GUI thread, which is busy here.
    SerialManagerTask *link = serialTask.data();
    PaintWidget *w = mainWidget;
    startTask(task, &MainWindow::onFirmwareTaskDestroyed, &MainWindow::onFirmwareThreadDestroyed, [&](QThread *) {
        using F = FirmwareUpdateTask;
        const auto Q = Qt::QueuedConnection;
        connect(task, &F::updateResult, w, &PaintWidget::onFirmwareUpdateResult, Q);
        connect(task, &F::progressUpdated, w, &PaintWidget::onFirmwareUpdateProgress, Q);
        // The port changes hands by messages. The flasher asks the link to close and hears
        // serialClosed, then asks for a reconnect and hears serialConnected or serialError. Each
        // side acts in its own thread and neither blocks the other.
        connect(task, &F::triggerSerialClose, link, &SerialManagerTask::onSerialClose, Q);
        connect(task, &F::triggerSerialReconnect, link, &SerialManagerTask::onReConnectSerialPort, Q);
        connect(link, &SerialManagerTask::serialClosed, task, &F::onSerialClosed, Q);
        connect(link, &SerialManagerTask::serialConnected, task, &F::onSerialConnected, Q);
        connect(link, &SerialManagerTask::serialError, task, &F::onSerialError, Q);
        // Closing is safe from any thread and acts at once.
        connect(this, &MainWindow::triggerThreadClose, task, &F::onClose, Qt::DirectConnection);
        connect(w, &PaintWidget::triggrtFirmwareTaskClose, task, &F::onClose, Qt::DirectConnection);
    });
}

// ---- Lifetime notifications ----

void MainWindow::onSerialTaskDestroyed()
{
    // Only logs. The guarded pointer clears itself when the task is deleted, so there is nothing
    // to reset.
    qDebug() << "[Main]" << "serial task destroy: " << (serialTask.isNull() ? "true" : "false")
             << (needExit ? "true" : "false");
}

void MainWindow::onSerialThreadDestroyed()
{
    qDebug() << "[Main]" << "serial thread destroy" << (serialTask.isNull() ? "true" : "false")
             << (needExit ? "true" : "false");
}

void MainWindow::onFileLoadTaskDestroyed()
{
    // loadTask must not be cleared here. This notice is queued and can arrive after another start
    // has stored a new loader, which would then be forgotten while still running.
    qDebug() << "[Main]" << "file load task destroyed";
}

void MainWindow::onFileLoadThreadDestroyed()
{
    qDebug() << "[Main]" << "file load thread destroyed";
}

void MainWindow::onFirmwareTaskDestroyed()
{
    qDebug() << "[Main]" << "firmware update task is destroyed";
}

void MainWindow::onFirmwareThreadDestroyed()
{
    // Only logs, because the thread deletes itself after finishing; startTask needs a slot for
    // this notice from each of its callers.
    qDebug() << "[Main]" << "firmware update thread is destroyed";
}
