#include "powerlosstask.h"

#include "kwqplatform.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>

namespace {

// Shortest battery report line, line feed included, plus one.
constexpr int MIN_REPORT_LENGTH = 11;
constexpr char BATTERY_WORD[] = "batty";
// How long to wait for a still-running script to die at the end of the task.
constexpr int KILL_WAIT_MS = 2000;

// A line (line feed included) reports battery power when it is longer than
// 10 bytes and names the battery after its first byte.
bool isBatteryLine(const QByteArray &line)
{
    return line.size() >= MIN_REPORT_LENGTH && line.indexOf(BATTERY_WORD) > 0;
}

} // namespace

PowerLossTask::PowerLossTask(QObject *parent)
    : QThread(parent)
{
}

void PowerLossTask::processLoop()
{
    qDebug() << "[PowerLossTask]" << "start power task" << QThread::currentThreadId();

    procs = new QProcess;
    connect(procs, &QProcess::readyReadStandardOutput, this, &PowerLossTask::onReadData);
    connect(procs, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &PowerLossTask::onProcessFinished);
    connect(procs, &QProcess::errorOccurred, this, &PowerLossTask::onProcessError);
    connect(this, &PowerLossTask::triggerProcessKill, procs, &QProcess::kill);
    connect(procs, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), procs,
            &QObject::deleteLater);
    connect(procs, &QObject::destroyed, this, &PowerLossTask::onProcessDestroyed);
    // The shell is the program (mapped by the runner); the script is its
    // argument, so it is mapped here.
    platformStartProcess(*procs, QString::fromLatin1(SHELL_PATH), {devicePath(QString::fromLatin1(SCRIPT_PATH))},
                         QIODevice::ReadWrite);

    QEventLoop loop;
    loop.exec();

    // A script still running when the task ends would outlive it.
    if (procs) {
        disconnect(procs, nullptr, this, nullptr);
        procs->kill();
        procs->waitForFinished(KILL_WAIT_MS);
        delete procs.data();
    }
    emit taskFinished();
}

void PowerLossTask::onReadData()
{
    if (forceStop || !procs)
        return;
    output += procs->readAllStandardOutput();

    int start = 0;
    for (int end = output.indexOf('\n'); end >= 0; end = output.indexOf('\n', start)) {
        const QByteArray line = output.mid(start, end - start + 1);
        start = end + 1;
        if (isBatteryLine(line)) {
            qDebug() << "[PowerLossTask]" << "power loss, use battery";
            output.clear();
            reportPowerLoss();
            return;
        }
    }
    // Keep an unfinished line for the next read, unless it has grown beyond
    // any line the script writes.
    output.remove(0, start);
    if (output.size() > MAX_PENDING_LINE)
        output.clear();
}

void PowerLossTask::reportPowerLoss()
{
    emit triggerPowerLoss();
    forceStop = true;
    emit triggerProcessKill();
}

void PowerLossTask::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qDebug() << "[PowerLossTask]" << "power process finished: " << exitCode << exitStatus;
}

void PowerLossTask::onProcessError(QProcess::ProcessError error)
{
    qDebug() << "[PowerLossTask]" << "power process error: " << int(error);
}

void PowerLossTask::onProcessDestroyed()
{
    qDebug() << "[PowerLossTask]" << "power process is destroyed";
}

void PowerLossTask::onTest()
{
    forceStop = true;
    emit triggerPowerLoss();
}

void PowerLossTask::Close()
{
    if (closeRequested.exchange(true))
        return;
    forceStop = true;
    thread()->exit(0);
}

// ---- Meta-types ----

namespace {

// The watch script's end and errors are reported through these types.
void registerPowerLossTaskMetaTypes()
{
    qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
    qRegisterMetaType<QProcess::ProcessError>("QProcess::ProcessError");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPowerLossTaskMetaTypes)
