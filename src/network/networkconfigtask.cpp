// NetworkConfigTask: life cycle, tool runners and the interface readers.

#include "network/networkconfigtask.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/networkreaders.h"
#include "network/networktiming.h"
#include "network/networktools.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QTimer>

namespace {

// Carries a task from its start to its closing signals and supplies the tool wrappers the jobs are
// built on. processLoop starts a timer and a local event loop, the timer calls slotRunTask, and
// that picks the job by taskType; the job's closing call ends the loop, after which processLoop
// sends the finish signals. forceStop is shared by these steps and handed to tools and pauses, so
// one onClose ends both a waiting loop and a running tool. The interface readers run a tool and
// leave the parsing of its text to netread.
constexpr const char *TAG = "[Network Task]";

} // namespace

NetworkConfigTask::NetworkConfigTask(qint64 id, QObject *parent)
    : QThread(parent)
    , taskID(id)
{
}

// ---- Life cycle ----

void NetworkConfigTask::processLoop()
{
    qDebug().noquote() << TAG << "start network task" << QThread::currentThreadId();
    if (!forceStop) {
        // The timer needs the event loop below to fire, and the task as context makes the slot run
        // in the thread the task was moved to.
        QTimer::singleShot(nettiming::scaledMs(nettiming::JOB_START_DELAY_MS), this, &NetworkConfigTask::slotRunTask);
        QEventLoop loop;
        loop.exec();
    }
    emit taskFinishedWithID(taskID);
    emit taskFinished();
}

void NetworkConfigTask::slotRunTask()
{
    resultIP.clear();
    resultMask.clear();
    resultGateway.clear();
    resultDNS1.clear();
    resultDNS2.clear();
    // A stop can arrive while the timer is pending. It has already asked the loop to end, so a
    // plain return is enough.
    if (forceStop)
        return;
    switch (taskType) {
    case AUTO_LOCAL_NETWORK:
        runAutoLocalNetwork();
        return;
    case MANUAL_LOCAL_NETWORK:
        runManualLocalNetwork();
        return;
    case WIFI_SCAN:
        runWifiScan();
        return;
    case WIFI_SCAN_WITH_UP:
        runWifiScanWithUp();
        return;
    case WIFI_CONNECT:
        runWifiConnect();
        return;
    case WIFI_CLOSE:
        runWifiClose();
        return;
    case WIFI_INIT:
        runWifiInit();
        return;
    }
    // Reached only when taskType matches no case; without it the event loop would go on waiting.
    onClose();
}

void NetworkConfigTask::onClose()
{
    qDebug().noquote() << TAG << "trigger network config task stop" << QThread::currentThreadId();
    // The exchange reads and sets the flag in one step, so of two threads calling at once only one
    // goes on.
    if (closeCalled.exchange(true))
        return;
    forceStop = true;
    emit killProcess();
    // Safe from any thread; before the thread runs it makes processLoop
    // skip its event loop.
    thread()->exit(0);
}

void NetworkConfigTask::onCloseWithID(qint64 id)
{
    // For task 7, the ids 7 and -1 stop it and 8 does not.
    if (id < 0 || id == taskID)
        onClose();
}

void NetworkConfigTask::finishWithoutClose()
{
    // The event loop ends through the owner's quit as well; leaving it here
    // keeps a task whose owner did not connect taskFinished from hanging.
    forceStop = true;
    // Makes a later onClose return at once, so killProcess is not emitted on this path.
    closeCalled = true;
    emit taskFinished();
    thread()->exit(0);
}

bool NetworkConfigTask::pauseMs(int ms)
{
    // Callers pass the plain constant; scaling it beforehand would scale it twice.
    return nettools::pause(nettiming::scaledMs(ms), &forceStop);
}

// ---- Tool runners ----

bool NetworkConfigTask::runShell(const QString &program, const QStringList &args)
{
    return nettools::runQuiet(TAG, program, args, &forceStop);
}

bool NetworkConfigTask::runProcessOutput(const QString &program, const QStringList &args, QByteArray &outputStr,
                                         const std::atomic_bool *forceToExit)
{
    const PlatformToolResult result = nettools::runDirect(TAG, program, args, forceToExit);
    // Copied on failure too, so whatever the tool printed can still be read.
    outputStr = result.output;
    return result.succeeded();
}

bool NetworkConfigTask::runProcessOutputWithFile(const QString &program, const QStringList &args,
                                                 QByteArray &outputStr, const std::atomic_bool *forceToExit)
{
    const PlatformToolResult result = nettools::runWithFile(TAG, program, args, forceToExit);
    outputStr = result.output;
    return result.succeeded();
}

bool NetworkConfigTask::killProcessWithName(const QString &processName)
{
    const PlatformToolResult found
        = nettools::runDirect(TAG, QString::fromLatin1(TOOL_PIDOF), {processName}, &forceStop);
    // pidof exits with 1 and prints nothing when no instance runs.
    const bool noneRunning = found.end == PlatformToolEnd::Failed && found.exitCode == 1
                             && found.output.trimmed().isEmpty();
    if (noneRunning)
        return true;
    if (!found.succeeded())
        return false;
    QStringList ids;
    // For "812 640" this leads to one kill call with both ids.
    for (qint64 id : netread::processIds(found.output))
        ids << QString::number(id);
    if (!ids.isEmpty()) {
        // The kill runs even after a stop: the list is already taken.
        nettools::runQuiet(TAG, QString::fromLatin1(TOOL_KILL), ids, nullptr);
    }
    return true;
}

bool NetworkConfigTask::checkInterfaceExist(const QString &interface)
{
    QByteArray listing;
    // A listing that cannot be read also counts as not up.
    if (!runProcessOutput(QString::fromLatin1(TOOL_IFCONFIG), QStringList(), listing, &forceStop))
        return false;
    return netread::interfaceListed(listing, interface);
}

bool NetworkConfigTask::getIP(QString &ip, const QString &interface)
{
    QByteArray output;
    if (!runProcessOutput(QString::fromLatin1(TOOL_IFCONFIG), {interface}, output, &forceStop))
        return false;
    return netread::ifconfigAddress(output, ip);
}

bool NetworkConfigTask::getMask(QString &mask, const QString &interface)
{
    QByteArray output;
    if (!runProcessOutput(QString::fromLatin1(TOOL_IFCONFIG), {interface}, output, &forceStop))
        return false;
    return netread::ifconfigMask(output, mask);
}

bool NetworkConfigTask::getGateway(QString &gateway, const QString &interface)
{
    return nettools::routeGateway(TAG, gateway, interface, &forceStop);
}

