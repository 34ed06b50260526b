// Power-loss records: when a print is interrupted (power, board, port or
// print file) the link writes a PowerLossFile from which the print can be
// resumed at the next start.

#include "serialmanagertask.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/checkednumber.h"

#include <QDebug>
#include <QFileInfo>

#include <cmath>

namespace {

QString lossTypeWord(PowerLossType type)
{
    switch (type) {
    case POWER_LOSS:
        return QStringLiteral("power");
    case SERIAL_ERROR:
        return QStringLiteral("serial");
    case FILE_ERROR:
        return QStringLiteral("file");
    }
    return QString();
}

} // namespace

LossFileSaveState SerialManagerTask::processPowerLoss(PowerLossType type, PowerLossFile &record)
{
    qDebug() << "[SerialTask]" << "trigger print loss save task" << type << printState;
    if (printState == PRINT_STOP) {
        isDumpFileProcessed = false;
        qDebug() << "[SerialTask]" << "power loss: not printing";
        lastDumpFileSaveState = LOSS_SAVE_NO;
        return LOSS_SAVE_NO;
    }
    int line = getRecoverCurrentPrintLine();
    LossFileSaveState result = LOSS_SAVE_NONE;
    const int count = printFileObj ? printFileObj->GetCommandCount() : 0;
    if (line >= count) {
        qDebug() << "[SerialTask]" << "power loss: maximum exceed" << line;
    }
    else if (line >= 0) {
        if (printFileObj && line < printFileObj->GetStartCodeCount()) {
            qDebug() << "[SerialTask]" << "power loss: not yet" << line;
            line = 0;
        }
        dumpToPowerLossFile(record, line);
        record.lossType = type;
        const QString path = applicationPath
            + QStringLiteral("/%1_%2.powerloss").arg(lossTypeWord(type), platformNow().toString(QStringLiteral("hh_mm_ss_zzz")));
        if (!record.saveFile(path)) {
            qDebug() << "[SerialTask]" << "power loss: save file failed";
            result = LOSS_SAVE_FAILED;
        }
        else {
            qDebug() << "[SerialTask]" << "power loss: save file successfully" << path;
            result = LOSS_SAVE_OK;
            lastLossRecordPath = path;
            // What the record reads back as, so that the signals that carry
            // it tell what the file holds.
            record.sourceFileName = path;
            record.gcodeFileSize = QFileInfo(record.fileName).size();
            if (record.gcodeInitialFileSize < 1)
                record.gcodeInitialFileSize = record.gcodeFileSize;
        }
    }
    isDumpFileProcessed = true;
    lastDumpFileSaveState = result;
    return result;
}

void SerialManagerTask::dumpToPowerLossFile(PowerLossFile &record, int lineNo)
{
    const double progress = lineNo >= 1 && printTotalLine >= 1 ? double(lineNo) * 100.0 / double(printTotalLine) : 0.0;
    double currentHeight = 0, totalHeight = 0;
    qint64 fileTime = 0;
    QString fileName;
    GCodeStat stat;
    if (printFileObj && printFileObj->IsValid()) {
        currentHeight = printFileObj->GetHeight(lineNo);
        totalHeight = printFileObj->GetTotalHeight();
        fileTime = clampToInteger<qint64>(printFileObj->GetPrintTime()); // from the file's comments
        fileName = printFileObj->GetFileName();
        stat = *printFileObj->getFileStat();
    }
    const qint64 secs = printCalcTime.getCurrentTime() + basePrintTime;
    const qint64 estimate =
        std::fabs(progress) > 0.001 ? clampToInteger<qint64>(double(secs) / (progress / 100.0)) : 3600000;
    const qint64 totalTime = fileTime >= 1 && fileTime >= secs ? fileTime : estimate;

    record.taskHash = currentTaskHash;
    record.fileName = fileName;
    record.printTime = secs;
    record.totalTime = totalTime;
    record.printLineNo = lineNo;
    record.printTotalLine = printTotalLine;
    record.printHeight = currentHeight;
    record.totalHeight = totalHeight;
    record.printTemperature1 = targetNozzleTemp1;
    record.printTemperature2 = targetNozzleTemp2;
    record.printBedTemperature = targetBedTemp;
    // Held at the recovery start, no line of the file from there on has been
    // sent: none of them is in the board's buffer.
    record.boardBufferSize = recoverLineClamped ? 0 : boardBufferSize;
    record.filamentUsed1InMM = printFilamentUsedInMM[0];
    record.filamentUsed2InMM = printFilamentUsedInMM[1];
    record.filamentUsed1InMG = printFilamentUsedInMG[0];
    record.filamentUsed2InMG = printFilamentUsedInMG[1];
    record.estimatedTime = clampToInteger<qint64>(stat.printTime);
    record.estimatedFilament1 = stat.filamentUsed1InG;
    record.estimatedFilament2 = stat.filamentUsed2InG;
    record.gcodeInitialFileSize = currentTaskGcodeFileSize;
    record.printInitialTimeStamp = currentTaskInitialTimeStamp;
}

// The print line in flight when the link gave up was acknowledged after
// all: the board carried it out, so the record resumes after it. (A record
// at the last line stays: the print lacks only its end.)
void SerialManagerTask::moveRecordPastLateLine()
{
    const int next = lateLineNo + 1;
    if (next >= printTotalLine) {
        qDebug() << "[SerialTask]" << "the last line was carried out after the give-up; the record stays";
        return;
    }
    lateRecord.printLineNo = next;
    if (printFileObj && printFileObj->IsInfoValid())
        lateRecord.printHeight = printFileObj->GetHeight(next);
    if (lateRecord.saveFile(lateRecordPath))
        qDebug() << "[SerialTask]" << "line" << next - 1 << "was carried out after the give-up; record moved to" << next;
    else
        qDebug() << "[SerialTask]" << "line" << next - 1 << "was carried out after the give-up; the record cannot be rewritten";
}

void SerialManagerTask::handlePrintLossSave()
{
    qDebug() << "[SerialTask]" << "handle print loss save";
    isUseBatteryPower = true;
    const LossFileSaveState previousState = lastDumpFileSaveState;
    const bool previousProcessed = isDumpFileProcessed;
    PowerLossFile record;
    const LossFileSaveState state = processPowerLoss(POWER_LOSS, record);
    const LossFileSaveState result =
        (state == LOSS_SAVE_NONE || state == LOSS_SAVE_NO) && previousProcessed ? previousState : state;
    saveExtruderCfg();
    qDebug() << "[SerialTask]" << "print loss save result" << result << previousProcessed;
    emit printLossHandleFinished(int(result), record);
}
