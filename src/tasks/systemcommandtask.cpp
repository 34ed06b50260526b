#include "systemcommandtask.h"

#include "global.h"

#include <QDebug>
#include <QEventLoop>
#include <QProcess>

SystemCommandTask::SystemCommandTask(QObject *parent)
    : QThread(parent)
{
}

void SystemCommandTask::processLoop()
{
    qDebug() << "[SystemCommandTask]" << "start system task" << QThread::currentThreadId();
    QEventLoop loop;
    loop.exec();
    emit taskFinished();
}

void SystemCommandTask::Close()
{
    if (forceStop.exchange(true))
        return;
    thread()->exit(0);
}

bool SystemCommandTask::runProcessOutput(const QString &program, const QStringList &args, QByteArray &outputStr,
                                         const std::atomic_bool *forceToExit)
{
    outputStr.clear();
    if (showNetworkMsg)
        qDebug() << "[SystemCommandTask]" << "use output:" << (program + QLatin1Char(' ') + args.join(QLatin1Char(' ')));

    QProcess proc;
    platformStartProcess(proc, program, args, QIODevice::ReadWrite);
    for (;;) {
        if (proc.waitForFinished(POLL_INTERVAL_MS))
            break;
        if (forceToExit && *forceToExit) {
            if (showNetworkMsg)
                qDebug() << "[SystemCommandTask]" << "kill #1";
            proc.kill();
            proc.waitForFinished(POLL_INTERVAL_MS);
            return false;
        }
        if (proc.state() == QProcess::NotRunning) {
            if (showNetworkMsg)
                qDebug() << "[SystemCommandTask]" << "not running";
            break;
        }
    }
    if (showNetworkMsg)
        qDebug() << "[SystemCommandTask]" << "process state:" << int(proc.state()) << "kill #2";
    proc.kill();
    outputStr = proc.readAllStandardOutput();
    return true;
}

void SystemCommandTask::onNewCalcStorageTask()
{
    qDebug() << "[SystemCommandTask]" << "start calc storage";
    QByteArray output;
    if (runProcessOutput(QString::fromLatin1(DF_TOOL), {QString::fromLatin1(DF_ARGUMENT)}, output, &forceStop)) {
        const QList<QByteArray> lines = output.split('\n');
        for (const QByteArray &line : lines) {
            if (!line.startsWith(ROOT_DEVICE))
                continue;
            // Columns: device, size, used, available, use%, mount point;
            // runs of blanks separate them.
            QList<QByteArray> pieces = line.split(' ');
            pieces.removeAll(QByteArray());
            if (pieces.size() < 4)
                continue;
            const qint64 used = pieces.at(2).toLongLong();
            const qint64 available = pieces.at(3).toLongLong();
            emit calcStorageTask(used, available);
        }
    }
    qDebug() << "[SystemCommandTask]" << "end calc storage";
}
