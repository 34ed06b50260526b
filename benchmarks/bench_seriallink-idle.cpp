// The serial link's bench: the link at rest, connected to the board with
// nothing to print, beside a floor measured in the same iteration against
// a board of its own: a client on Qt's event loop and serial port that does
// only what the link must do at rest, ask the board for its temperatures
// once a second (a second after each answer).
//
// What is counted is the thread's, read from /proc while it sleeps:
// wake-ups (voluntary context switches) and processor time (the
// scheduler's run time, in nanoseconds).

#include "benchseriallink.h"

#include "global.h"
#include "print/gcodefile.h"
#include "print/serialmanagertask.h"
#include "simboard.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <memory>

namespace benchlink {

namespace {

// How long the thread settles after the board is up (the firmware settings
// go out at start-up), and how long it is watched at rest.
constexpr int kSettleMs = 1500;
constexpr int kWatchMs = 6000;
// The temperature poll of a link at rest with no print.
constexpr int kPollMs = 1000;

// Sleep in an event loop for ms.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The kernel's account of one thread of this process.
struct ThreadAccount
{
    double runSeconds = 0;
    long long wakeups = 0;
};

ThreadAccount accountOf(long tid)
{
    ThreadAccount a;
    const QString base = QStringLiteral("/proc/self/task/%1/").arg(tid);
    QFile sched(base + QStringLiteral("schedstat"));
    if (sched.open(QIODevice::ReadOnly))
        a.runSeconds = sched.readAll().split(' ').value(0).toDouble() * 1e-9;
    QFile status(base + QStringLiteral("status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                a.wakeups = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return a;
}

// The id of the thread an object lives on.
long threadIdOf(QObject *object)
{
    long tid = 0;
    QMetaObject::invokeMethod(
        object, [&tid] { tid = long(::syscall(SYS_gettid)); }, Qt::BlockingQueuedConnection);
    return tid;
}

// Watch a thread at rest: its wake-ups and processor time per second.
ThreadAccount watchAtRest(long tid)
{
    const ThreadAccount start = accountOf(tid);
    QElapsedTimer wall;
    wall.start();
    pause(kWatchMs);
    const ThreadAccount end = accountOf(tid);
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    return {(end.runSeconds - start.runSeconds) / seconds, (end.wakeups - start.wakeups)};
}

// The floor: ask for the temperatures a second after each answer, and
// nothing else. Returns wake-ups and processor time per second.
bool floorAtRest(double &wakeupsPerSecond, double &cpuPerSecond)
{
    simboard::SimBoard board(boardAt(1.0, 23040.0));
    if (!board.open())
        return false;
    board.start();
    QThread thread;
    auto *port = new QSerialPort;
    port->setPortName(QString::fromStdString(board.devicePath()));
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    timer->setInterval(kPollMs);
    port->moveToThread(&thread);
    timer->moveToThread(&thread);
    std::atomic<bool> up{false};
    QByteArray in;
    QObject::connect(timer, &QTimer::timeout, port, [port] { port->write("M105\n"); });
    QObject::connect(port, &QSerialPort::readyRead, port, [&] {
        in += port->readAll();
        int end;
        while ((end = in.indexOf('\n')) >= 0) {
            const QByteArray line = in.left(end);
            in.remove(0, end + 1);
            if (line.contains("SD card ok") || line.startsWith("ok T:")) {
                up = true;
                timer->start();
            }
        }
    });
    QObject::connect(&thread, &QThread::started, port, [port] {
        port->setBaudRate(230400);
        port->open(QIODevice::ReadWrite);
    });
    thread.start();
    QElapsedTimer t;
    t.start();
    while (!up && t.elapsed() < 10000)
        pause(20);
    bool ok = up;
    if (ok) {
        pause(kSettleMs);
        const ThreadAccount a = watchAtRest(threadIdOf(port));
        wakeupsPerSecond = double(a.wakeups) * 1000.0 / kWatchMs;
        cpuPerSecond = a.runSeconds;
    }
    QMetaObject::invokeMethod(
        port,
        [&] {
            delete timer;
            delete port;
            QThread::currentThread()->quit();
        },
        Qt::BlockingQueuedConnection);
    thread.wait();
    board.stop();
    return ok;
}

// The link at rest, run as the main window runs it.
bool linkAtRest(double &wakeupsPerSecond, double &cpuPerSecond)
{
    simboard::SimBoard board(boardAt(1.0, 23040.0));
    QString link;
    if (!startBoardAsPort(board, link))
        return false;
    GCodeFile file;
    SerialLog log;
    log.init();
    QThread thread;
    auto *task = new SerialManagerTask(link, &file, nullptr, nullptr, nullptr, nullptr);
    task->SetSerialLogger(&log);
    task->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, task, &SerialManagerTask::processLoop);
    QObject::connect(task, &SerialManagerTask::taskFinished, &thread, &QThread::quit);
    std::atomic<bool> connected{false};
    QObject::connect(task, &SerialManagerTask::serialConnected, [&] { connected = true; });
    thread.start();
    QElapsedTimer t;
    t.start();
    while (!connected && t.elapsed() < 10000)
        pause(20);
    const bool ok = connected;
    if (ok) {
        pause(kSettleMs);
        const ThreadAccount a = watchAtRest(threadIdOf(task));
        wakeupsPerSecond = double(a.wakeups) * 1000.0 / kWatchMs;
        cpuPerSecond = a.runSeconds;
    }
    task->Close();
    thread.wait();
    delete task;
    board.stop();
    return ok;
}

} // namespace

// The link at rest beside the floor, in turns within each iteration.
// Counters: link_wakeups_per_s and floor_wakeups_per_s (wake-ups of the
// thread per second; one in each watch is the bench asking for the
// thread's id), wakeup_ratio (link / floor), link_cpu_us_per_s and
// floor_cpu_us_per_s (processor time per second of rest: 10,000 µs is 1 %
// of a core), cpu_ratio.
void BM_LinkAtRest(benchmark::State &state)
{
    double linkWakeups = 0, floorWakeups = 0, linkCpu = 0, floorCpu = 0;
    for (auto _ : state) {
        double w = 0, c = 0;
        if (!floorAtRest(w, c)) {
            state.SkipWithError("the floor's board did not answer");
            return;
        }
        floorWakeups += w;
        floorCpu += c;
        if (!linkAtRest(w, c)) {
            state.SkipWithError("the link did not come up");
            return;
        }
        linkWakeups += w;
        linkCpu += c;
        state.SetIterationTime(kWatchMs / 1000.0);
    }
    const double runs = double(state.iterations());
    state.counters["link_wakeups_per_s"] = linkWakeups / runs;
    state.counters["floor_wakeups_per_s"] = floorWakeups / runs;
    state.counters["wakeup_ratio"] = linkWakeups / floorWakeups;
    state.counters["link_cpu_us_per_s"] = linkCpu / runs * 1e6;
    state.counters["floor_cpu_us_per_s"] = floorCpu / runs * 1e6;
    state.counters["cpu_ratio"] = linkCpu / floorCpu;
}

} // namespace benchlink
