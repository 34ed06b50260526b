// Lines per second through the serial link against the simulated motion
// board, next to the ideal rate for one command outstanding computed from
// the same line lengths, turnaround and wire rate; and the link's own
// processor time per line.
//
//   build/bin/bench_seriallink
//
// Counters: lines_per_s (measured), ideal_per_s (wire time of the framed
// line and of the "ok:" answer plus the turnaround), ratio (measured /
// ideal), link_cpu_us (processor time of the link's thread per line, user
// and kernel), link_user_us (the user part of it).

#include "global.h"
#include "kwqplatform.h"
#include "linkinspector.h"
#include "print/gcodefile.h"
#include "print/serialmanagertask.h"
#include "simboard.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>
#include <memory>

namespace {

QTemporaryDir *g_root = nullptr;

// Processor time of the calling thread: user and kernel, in seconds.
struct CpuTime
{
    double user = 0, system = 0;
};

CpuTime threadCpu()
{
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6,
            double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6};
}

QByteArray makePrint(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "G1 X" + QByteArray::number(100 + (i * 7) % 100) + "." + QByteArray::number(i % 10) + " Y"
            + QByteArray::number(100 + (i * 3) % 100) + ".25 E" + QByteArray::number(1000 + i * 0.05, 'f', 4)
            + "\n";
    return text;
}

// Stream one print of `lines` lines; returns false when it did not complete.
bool streamOnce(int lines, double turnaroundMs, double wireRate, double &seconds, CpuTime &cpu,
                double &meanFramedBytes)
{
    const QString gcodePath = g_root->path() + QStringLiteral("/home/root/bench.gcode");
    QDir().mkpath(QFileInfo(gcodePath).absolutePath());
    QFile f(gcodePath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(makePrint(lines));
    f.close();

    GCodeFile file;
    if (!file.LoadFile(gcodePath, false, 0) || !file.ResetStartState())
        return false;
    double framed = 0;
    for (int i = 0; i < file.GetCommandCount(); ++i) {
        std::string s;
        file.GetRawCommand(s, i);
        framed += double(GCodeUtility::MakePrintCommand(s, i).size());
    }
    file.ResetStartState();
    meanFramedBytes = framed / file.GetCommandCount();

    simboard::Options o;
    o.turnaroundMs = turnaroundMs;
    o.wireBytesPerSec = wireRate;
    o.bootDelayMs = 0;
    simboard::SimBoard board(o);
    if (!board.open())
        return false;
    const QString link = g_root->path() + QStringLiteral("/dev/ttyACM0");
    if (!board.createLink(link.toStdString()))
        return false;
    qputenv("KWQ_SERIAL_PORTS", link.toLocal8Bit());
    board.start();

    QThread thread;
    auto *task = new SerialManagerTask(link, &file, nullptr, nullptr, nullptr, nullptr);
    task->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, task, &SerialManagerTask::processLoop);
    QObject::connect(task, &SerialManagerTask::taskFinished, &thread, &QThread::quit);
    bool connected = false, completed = false, failed = false;
    QObject::connect(task, &SerialManagerTask::serialConnected, [&] { connected = true; });
    QObject::connect(task, &SerialManagerTask::printCompleted, [&](bool withError) {
        completed = true;
        failed = withError;
    });
    QObject::connect(task, &SerialManagerTask::serialError, [&] { failed = completed = true; });
    QObject::connect(task, &SerialManagerTask::boardError, [&] { failed = completed = true; });
    thread.start();

    // Sleep in an event loop until the flag is set (the signals arrive
    // queued) or the time is up; polling would compete with the link and
    // the board for the processor.
    auto waitFor = [](const bool &flag, int ms) {
        QElapsedTimer t;
        t.start();
        while (!flag && t.elapsed() < ms) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return flag;
    };
    bool ok = waitFor(connected, 10000);
    CpuTime cpuStart, cpuEnd;
    if (ok) {
        QMetaObject::invokeMethod(task, [&] { cpuStart = threadCpu(); }, Qt::BlockingQueuedConnection);
        task->SetPrintSize(file.GetCommandCount(), 0);
        QElapsedTimer wall;
        wall.start();
        task->StartPrint(QStringLiteral("bench"), file.GetFileSize(), 0);
        ok = waitFor(completed, 600000) && !failed;
        seconds = wall.elapsed() / 1000.0;
        QMetaObject::invokeMethod(task, [&] { cpuEnd = threadCpu(); }, Qt::BlockingQueuedConnection);
    }
    cpu = {cpuEnd.user - cpuStart.user, cpuEnd.system - cpuStart.system};
    task->Close();
    thread.wait();
    delete task;
    board.stop();
    return ok;
}

void runStream(benchmark::State &state, double turnaroundMs, double wireRate)
{
    const int lines = int(state.range(0));
    double seconds = 0, meanBytes = 0, totalSeconds = 0, totalUser = 0, totalSystem = 0;
    CpuTime cpu;
    int runs = 0;
    for (auto _ : state) {
        if (!streamOnce(lines, turnaroundMs, wireRate, seconds, cpu, meanBytes)) {
            state.SkipWithError("the print did not complete");
            return;
        }
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        totalUser += cpu.user;
        totalSystem += cpu.system;
        ++runs;
    }
    const double measured = lines * runs / totalSeconds;
    // One command outstanding: the framed line, the turnaround and the
    // "ok:3\n" answer follow each other.
    const double perLine = (wireRate > 0 ? (meanBytes + 5.0) / wireRate : 0.0) + turnaroundMs / 1000.0;
    state.counters["lines_per_s"] = measured;
    if (perLine > 0) {
        state.counters["ideal_per_s"] = 1.0 / perLine;
        state.counters["ratio"] = measured * perLine;
    }
    state.counters["link_cpu_us"] = (totalUser + totalSystem) / (lines * runs) * 1e6;
    state.counters["link_user_us"] = totalUser / (lines * runs) * 1e6;
    state.counters["line_bytes"] = meanBytes;
}

// The floor of this bench: a bare client that writes a line of the same
// length and waits for "ok:" with plain system calls, against the same
// board. What it loses to the ideal is the terminal's and the board's own
// latency, not the link's.
void BM_TerminalFloor(benchmark::State &state)
{
    const int lines = int(state.range(0));
    simboard::Options o;
    o.turnaroundMs = 1.0;
    o.wireBytesPerSec = 23040.0;
    o.bootDelayMs = 0;
    simboard::SimBoard board(o);
    if (!board.open()) {
        state.SkipWithError("no terminal");
        return;
    }
    board.start();
    const int fd = ::open(board.devicePath().c_str(), O_RDWR | O_NOCTTY);
    termios t;
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    std::string in;
    char buf[512];
    auto waitFor = [&](const char *what) {
        while (in.find(what) == std::string::npos) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                return false;
            in.append(buf, size_t(n));
        }
        in.clear();
        return true;
    };
    waitFor("SD card ok\n");
    const std::string line = "G1 X123.4 Y145.25 E1234.5678 F1800.0\n"; // 38 bytes, like a framed line
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < lines; ++i) {
            if (::write(fd, line.data(), line.size()) != ssize_t(line.size()) || !waitFor("ok:3\n")) {
                state.SkipWithError("no answer");
                break;
            }
        }
        const double seconds = wall.nsecsElapsed() * 1e-9;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    ::close(fd);
    board.stop();
    const double perLine = (double(line.size()) + 5.0) / 23040.0 + 0.001;
    const double measured = lines * double(state.iterations()) / total;
    state.counters["lines_per_s"] = measured;
    state.counters["ideal_per_s"] = 1.0 / perLine;
    state.counters["ratio"] = measured * perLine;
}

// The modelled wire (230400 baud, 8N1) and a 1 ms turnaround.
void BM_LinkAtWireRate(benchmark::State &state)
{
    runStream(state, 1.0, 23040.0);
}

// No wire delay and no turnaround: what the link and the terminal allow.
void BM_LinkUnthrottled(benchmark::State &state)
{
    runStream(state, 0.0, 0.0);
}

// The link's own work for one acknowledgement, without the port: the reply
// is parsed, the next line fetched from the file, framed, counted and
// logged. (The port's reads, writes and wake-ups come on top.)
void BM_LinkWorkPerAcknowledgement(benchmark::State &state)
{
    const QString gcodePath = g_root->path() + QStringLiteral("/home/root/bench-work.gcode");
    QDir().mkpath(QFileInfo(gcodePath).absolutePath());
    QFile f(gcodePath);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(makePrint(200000));
    f.close();
    GCodeFile file;
    file.LoadFile(gcodePath, false, 0);
    file.ResetStartState();
    SerialLog log;
    SerialManagerTask task(QString(), &file, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(task);
    task.SetSerialLogger(&log);
    in.handleIncoming("start\necho:SD card ok\nok T:25.0 /0.0 B:25.0 /0.0 T0:25.0 /0.0 T1:25.0 /0.0 @:0 B@:0\n");
    task.SetPrintSize(file.GetCommandCount(), 0);
    task.StartPrint(QStringLiteral("bench"), 0, 0);
    const QByteArray ok("ok:3\n");
    for (auto _ : state) {
        in.idleCommandTime() = platformElapsedMs(); // no temperature probe in between
        in.handleIncoming(ok);
        in.commands().clear(); // nothing goes out without a port
        in.feedBackOK() = true;
        if (task.GetCurrentState() != PRINT_RUN)
            state.SkipWithError("the print ended");
    }
}

} // namespace

BENCHMARK(BM_LinkWorkPerAcknowledgement);
BENCHMARK(BM_TerminalFloor)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinkAtWireRate)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinkUnthrottled)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    g_root = &root;
    setDeviceRoot(root.path());
    applicationPath = root.path() + QStringLiteral("/opt/Kelvo3D");
    extruderCfgFileName = applicationPath + QStringLiteral("/config/extruders.cfg");
    QDir().mkpath(applicationPath + QStringLiteral("/config"));
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
