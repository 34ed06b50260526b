/*
 * Runs the disk-usage tool on request and turns its output into one signal per usable root-device
 * line. processLoop holds its calling thread in an event loop until Close ends it, then announces
 * the end. Close and the measurement share forceStop: it lets the closing happen only once and is
 * also the flag that stops a tool in progress.
 */
#include "systemcommandtask.h"

#include "global.h"

#include <QDebug>
#include <QEventLoop>

#include <limits>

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
    // Exits the thread this object lives in, not the one this QThread object would start;
    // QThread::exit also ends nested event loops, such as processLoop's when it runs there.
    thread()->exit(0);
}

bool SystemCommandTask::runProcessOutput(const QString &program, const QStringList &args, QByteArray &outputStr,
                                         const std::atomic_bool *forceToExit)
{
    outputStr.clear();
    if (showNetworkMsg)
        qDebug() << "[SystemCommandTask]" << "use output:" << (program + QLatin1Char(' ') + args.join(QLatin1Char(' ')));
    PlatformToolRun run;
    run.program = program;
    run.args = args;
    // The command runs until it ends or the task is closed.
    run.timeoutMs = std::numeric_limits<int>::max();
    const PlatformToolResult result = platformRunTool(run, forceToExit);
    if (result.stopped()) {
        if (showNetworkMsg)
            qDebug() << "[SystemCommandTask]" << "kill #1";
        return false;
    }
    if (showNetworkMsg)
        qDebug() << "[SystemCommandTask]" << "process end:" << platformToolEndName(result.end);
    outputStr = result.output;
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
            // Splitting on single blanks leaves an empty piece for each extra one; with these
            // gone, "/dev/root  7000 3000 4000" gives used 3000 at position 2 and available 4000
            // at position 3.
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
