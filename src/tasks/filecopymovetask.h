#ifndef FILECOPYMOVETASK_H
#define FILECOPYMOVETASK_H

// One copy or move of a list of files and folders into one target folder,
// away from the thread that asked for it (Utility::CopyMoveFiles does the
// work). A job reports its outcome once and ends; the screen's file browser
// and the remote message server each make one job per paste or request.

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

class FileCopyMoveTask : public QThread
{
    Q_OBJECT

public:
    // A job in move mode with an empty list and no target.
    explicit FileCopyMoveTask(QObject *parent = nullptr);

    // True copies, false moves.
    void SetFileCopyMode(bool copy);
    void SetTargetDir(QString dirName);
    void SetFileList(const QList<QFileInfo> &files);
    void SetFileList(const std::vector<QString> &paths);
    // Ask the job to stop; only the first call acts. A running copy goes on.
    void Close();

    // Start a configured job on a fresh thread, wired the way every creator
    // wires it: the outcome and the ends of the job and its thread reach
    // the receiver's slots queued; the thread ends after the one pass and
    // deletes itself and the job. The thread object lives on the
    // application's thread, so it is deleted even when the receiver's
    // thread has ended first.
    template <class Receiver>
    static void start(FileCopyMoveTask *job, Receiver *receiver, void (Receiver::*onResult)(QString, bool),
                      void (Receiver::*onJobDestroyed)(), void (Receiver::*onThreadDestroyed)())
    {
        auto *thread = new QThread;
        job->moveToThread(thread);
        connect(job, &FileCopyMoveTask::copyMoveResult, receiver, onResult, Qt::QueuedConnection);
        connect(job, &QObject::destroyed, receiver, onJobDestroyed, Qt::QueuedConnection);
        connect(job, &FileCopyMoveTask::taskFinished, thread, &QThread::quit);
        connect(thread, &QThread::started, job, &FileCopyMoveTask::processLoop);
        connect(thread, &QThread::finished, job, &QObject::deleteLater);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        connect(thread, &QObject::destroyed, receiver, onThreadDestroyed, Qt::QueuedConnection);
        thread->moveToThread(applicationThread());
        thread->start();
    }

signals:
    void copyMoveResult(QString dirName, bool result);
    void taskFinished();

public slots:
    void processLoop();

private:
    static QThread *applicationThread();

    bool isFileListCopyMode = false;
    std::atomic_bool forceStop{false};
    QString selectDirName;
    QList<QFileInfo> copyMoveSelectedFiles;
};

#endif // FILECOPYMOVETASK_H
