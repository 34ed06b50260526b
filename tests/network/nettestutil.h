#ifndef KWQ_NETTESTUTIL_H
#define KWQ_NETTESTUTIL_H

// Helpers of the network task tests: a job run the way the main window runs
// it, the kernel's answers about interfaces, the routing table, captured
// log lines and stand-in tool outputs.

#include "kwqplatform.h"
#include "network/networkconfigtask.h"
#include "testroot.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <arpa/inet.h>

#include <functional>
#include <map>
#include <memory>

namespace nettest {

// A network job on a thread of its own: processLoop on the thread's start,
// taskFinished quits the thread. Spies record every result signal.
class JobRun
{
public:
    explicit JobRun(NetworkConfigTask *job)
        : task(job)
        , local(job, &NetworkConfigTask::taskLocalResult)
        , scan(job, &NetworkConfigTask::taskWifiScanResult)
        , connect(job, &NetworkConfigTask::taskWifiConnectResult)
        , close(job, &NetworkConfigTask::taskWifiCloseResult)
        , init(job, &NetworkConfigTask::taskWifiInitResult)
        , scanWithUp(job, &NetworkConfigTask::taskWifiScanWithUpResult)
        , finishedWithID(job, &NetworkConfigTask::taskFinishedWithID)
    {
        job->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, job, &NetworkConfigTask::processLoop);
        QObject::connect(job, &NetworkConfigTask::taskFinished, &thread, &QThread::quit, Qt::DirectConnection);
    }
    ~JobRun()
    {
        if (thread.isRunning()) {
            task->onClose();
            thread.wait(20000);
        }
    }
    void start() { thread.start(); }
    // Start and wait for the end; false when it took longer than ms.
    bool run(int ms = 20000)
    {
        start();
        return thread.wait(ms);
    }
    // Number of result signals of any kind.
    int results() const
    {
        return local.count() + scan.count() + connect.count() + close.count() + init.count() + scanWithUp.count();
    }

    std::unique_ptr<NetworkConfigTask> task;
    QThread thread;
    QSignalSpy local;
    QSignalSpy scan;
    QSignalSpy connect;
    QSignalSpy close;
    QSignalSpy init;
    QSignalSpy scanWithUp;
    QSignalSpy finishedWithID;
};

inline NetworkConfigTask *makeJob(NetworkTaskType type, qint64 id = 7)
{
    auto *job = new NetworkConfigTask(id);
    job->taskType = type;
    return job;
}

// The kernel's addresses of interfaces, as the interface query answers
// them: name -> {address, netmask}. Interfaces not listed fail.
inline void setInterfaces(const std::map<QByteArray, std::pair<QString, QString>> &interfaces)
{
    setPlatformInterfaceQuery([interfaces](const QByteArray &name, InterfaceAddress which, QByteArray *address) {
        const auto it = interfaces.find(name);
        if (it == interfaces.end() || which == InterfaceAddress::Hardware)
            return InterfaceQuery::Failed;
        const QString text = which == InterfaceAddress::Ip ? it->second.first : it->second.second;
        in_addr a {};
        if (::inet_pton(AF_INET, text.toLatin1().constData(), &a) != 1)
            return InterfaceQuery::Failed;
        *address = QByteArray(reinterpret_cast<const char *>(&a), 4);
        return InterfaceQuery::Ok;
    });
}

// A routing table (ROUTE_TABLE_FILE) with one default route per entry:
// interface -> gateway.
inline void setRoutes(const QList<std::pair<QString, QString>> &defaults)
{
    QByteArray table = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    for (const auto &route : defaults) {
        in_addr a {};
        ::inet_pton(AF_INET, route.second.toLatin1().constData(), &a);
        table += route.first.toLatin1() + "\t00000000\t" + QByteArray::number(a.s_addr, 16).rightJustified(8, '0').toUpper()
                 + "\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    }
    kwqtest::writeFile(QString::fromLatin1(ROUTE_TABLE_FILE), table);
}

// Every log line written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        QMutexLocker lock(&mutex());
        lines().clear();
        previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    static QStringList captured()
    {
        QMutexLocker lock(&mutex());
        return lines();
    }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        QMutexLocker lock(&mutex());
        lines() << text;
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous;
};

// A stand-in that answers every call the same.
inline void answer(const char *tool, const QByteArray &out, int exitCode = 0, const QByteArray &err = QByteArray())
{
    kwqtest::FakeRun run;
    run.out = out;
    run.err = err;
    run.exitCode = exitCode;
    kwqtest::installScriptedTool(QString::fromLatin1(tool), {run});
}

// A stand-in that hangs until it is killed.
inline void hang(const char *tool)
{
    kwqtest::FakeRun run;
    run.hang = true;
    kwqtest::installScriptedTool(QString::fromLatin1(tool), {run});
}

// Fake process table entry: the command line of process `pid`.
inline void fakeProcess(qint64 pid, const QList<QByteArray> &args)
{
    QByteArray cmdline;
    for (const QByteArray &a : args)
        cmdline += a + '\0';
    kwqtest::writeFile(QStringLiteral("%1%2/cmdline").arg(QString::fromLatin1(PROC_DIR)).arg(pid), cmdline);
}

// Wait until every listed process has gone.
inline bool processesGone(const QList<qint64> &pids, int ms = 2000)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool any = false;
        for (qint64 pid : pids)
            any = any || kwqtest::processAlive(pid);
        if (!any)
            return true;
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(10);
    }
}

} // namespace nettest

#endif // KWQ_NETTESTUTIL_H
