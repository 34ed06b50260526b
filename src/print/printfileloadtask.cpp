/*
 * Loads one G-code file and reports how it went. The setters store the inputs, then processLoop
 * clears the shared GCodeFile, fills it and, for a resume, compares it with the power-loss record.
 * Each way out of processLoop passes through finish, and a load that fails after the clear leaves
 * the object cleared again.
 */
#include "printfileloadtask.h"

#include "gcodefile.h"

#include <QDebug>

#include <limits>

PrintFileLoadTask::PrintFileLoadTask(QObject *parent)
    : QThread(parent), printFileObj(nullptr), isRecoverTask(false), preHeatAfterRecoveryTemperature(0)
{
}

void PrintFileLoadTask::SetFilePtr(GCodeFile *filePtr)
{
    printFileObj = filePtr;
}

void PrintFileLoadTask::SetFileName(QString filename)
{
    gcodeName = filename;
}

void PrintFileLoadTask::SetRecoverTask(PowerLossFile &file, int preheatTemp)
{
    powerFile = file;
    preHeatAfterRecoveryTemperature = preheatTemp;
    isRecoverTask = true;
}

void PrintFileLoadTask::finish(bool ok)
{
    emit loadResult(ok, isRecoverTask, preHeatAfterRecoveryTemperature);
    emit taskFinished();
}

void PrintFileLoadTask::processLoop()
{
    qDebug() << "[PrintFileLoadTask]" << "start file load task" << QThread::currentThreadId();
    qDebug() << "[PrintFileLoadTask]" << "load task run" << (isRecoverTask ? "true" : "false")
             << preHeatAfterRecoveryTemperature;
    if (gcodeName.isEmpty() || !printFileObj) {
        finish(false);
        return;
    }

    printFileObj->Clear();
    // A record read from disk may hold any values: the difference is taken
    // in 64 bits so that it cannot overflow.
    const qint64 resumeLine = qBound<qint64>(-1, qint64(powerFile.printLineNo) - powerFile.boardBufferSize,
                                             std::numeric_limits<int>::max());
    // A printLineNo of 10 with a boardBufferSize of 16 gives -6, which is held at -1; the upper
    // bound keeps the cast to int lossless.
    if (!printFileObj->LoadFile(gcodeName, isRecoverTask, int(resumeLine))) {
        qDebug() << "[PrintFileLoadTask]" << "load task false";
        printFileObj->Clear();
        finish(false);
        return;
    }
    // A different command count means the record belongs to other content, so its line number
    // would resume at the wrong command.
    if (isRecoverTask && powerFile.printTotalLine != printFileObj->GetCommandCount()) {
        qDebug() << "[PrintFileLoadTask]" << "load task, recover file is mismatch";
        printFileObj->Clear();
        finish(false);
        return;
    }
    qDebug() << "[PrintFileLoadTask]" << "load task true";
    finish(true);
}
