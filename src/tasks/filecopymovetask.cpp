/*
 * Runs a configured copy or move in one pass of processLoop, which hands the stored list, mode and
 * target to Utility::CopyMoveFiles and emits the outcome before the signal that the pass is over,
 * so the setters must be called before the job's thread starts.
 */
#include "tasks/filecopymovetask.h"

#include "utility/utility.h"

#include <QCoreApplication>
#include <QtDebug>

FileCopyMoveTask::FileCopyMoveTask(QObject *parent)
    : QThread(parent)
{
}

void FileCopyMoveTask::SetFileCopyMode(bool copy)
{
    isFileListCopyMode = copy;
}

void FileCopyMoveTask::SetTargetDir(QString dirName)
{
    selectDirName = dirName;
}

void FileCopyMoveTask::SetFileList(const QList<QFileInfo> &files)
{
    copyMoveSelectedFiles = files;
}

void FileCopyMoveTask::SetFileList(const std::vector<QString> &paths)
{
    copyMoveSelectedFiles.clear();
    for (const QString &path : paths)
        copyMoveSelectedFiles.append(QFileInfo(path));
}

void FileCopyMoveTask::Close()
{
    if (forceStop.exchange(true))
        return;
    // Ends the event loop of the thread the job lives in; processLoop does not read forceStop.
    thread()->exit(0);
}

void FileCopyMoveTask::processLoop()
{
    qDebug() << "[FileCopyMoveTask]" << "start file copymove task";
    const bool result = Utility::CopyMoveFiles(copyMoveSelectedFiles, isFileListCopyMode, selectDirName);
    emit copyMoveResult(selectDirName, result);
    emit taskFinished();
}

QThread *FileCopyMoveTask::applicationThread()
{
    return QCoreApplication::instance() ? QCoreApplication::instance()->thread() : QThread::currentThread();
}
