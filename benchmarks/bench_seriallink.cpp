// Lines per second through the serial link against the simulated motion
// board, next to the ideal rate for one command outstanding computed from
// the same line lengths, turnaround and wire rate, and next to two floors
// measured in the same run against the same board: a bare client with
// plain system calls, and a client on Qt's event loop and serial port that
// does nothing but write the next line when "ok:" arrives. Also the link's
// processor time per line.
//
//   build/bin/bench_seriallink
//
// Counters: lines_per_s (measured), ideal_per_s (wire time of the framed
// line and of the "ok:" answer plus the turnaround), ratio (measured /
// ideal), link_cpu_us and cpu_us (processor time of the thread per line,
// user and kernel), link_user_us and user_us (the user part of it),
// start_wait_ms (from the start request to the board's answer to the
// renumbering before the first line: the request waits for the link's next
// pass, which the idle temperature probe brings about once a second).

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
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>
#include <atomic>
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

// What one streamed print measured.
struct StreamResult
{
    double seconds = 0;         // from the start's completion to the print's
    double startWaitSeconds = 0; // from StartPrint to the start's completion
    CpuTime cpu;                 // the link thread's, over the same span
    double meanFramedBytes = 0;
};

// Stream one print of `lines` lines; returns false when it did not complete.
// The link runs as the main window runs it: on its own thread, with the
// serial log. The span measured starts when the board answers the
// renumbering before the first line (printStartCompleted) and ends with
// printCompleted, both taken on the link's thread as they are emitted, so
// that it holds the lines and the end commands and nothing else.
bool streamOnce(int lines, double turnaroundMs, double wireRate, StreamResult &result)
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
    result.meanFramedBytes = framed / file.GetCommandCount();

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

    SerialLog log;
    log.init();
    QThread thread;
    auto *task = new SerialManagerTask(link, &file, nullptr, nullptr, nullptr, nullptr);
    task->SetSerialLogger(&log);
    task->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, task, &SerialManagerTask::processLoop);
    QObject::connect(task, &SerialManagerTask::taskFinished, &thread, &QThread::quit);
    std::atomic<bool> connected{false}, completed{false}, failed{false};
    QElapsedTimer clock;
    clock.start();
    qint64 requestNs = 0, startNs = 0, endNs = 0;
    CpuTime cpuStart, cpuEnd;
    // Direct connections: these run on the link's thread as it emits.
    QObject::connect(task, &SerialManagerTask::serialConnected, [&] { connected = true; });
    QObject::connect(
        task, &SerialManagerTask::printStartCompleted, task,
        [&] {
            startNs = clock.nsecsElapsed();
            cpuStart = threadCpu();
        },
        Qt::DirectConnection);
    QObject::connect(
        task, &SerialManagerTask::printCompleted, task,
        [&](bool withError) {
            endNs = clock.nsecsElapsed();
            cpuEnd = threadCpu();
            failed = withError;
            completed = true;
        },
        Qt::DirectConnection);
    QObject::connect(task, &SerialManagerTask::serialError, [&] { failed = completed = true; });
    QObject::connect(task, &SerialManagerTask::boardError, [&] { failed = completed = true; });
    thread.start();

    // Sleep in an event loop until the flag is set or the time is up;
    // polling would compete with the link and the board for the processor.
    auto waitFor = [](const std::atomic<bool> &flag, int ms) {
        QElapsedTimer t;
        t.start();
        while (!flag && t.elapsed() < ms) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return flag.load();
    };
    bool ok = waitFor(connected, 10000);
    if (ok) {
        task->SetPrintSize(file.GetCommandCount(), 0);
        requestNs = clock.nsecsElapsed();
        task->StartPrint(QStringLiteral("bench"), file.GetFileSize(), 0);
        ok = waitFor(completed, 600000) && !failed;
    }
    task->Close();
    thread.wait();
    delete task;
    board.stop();
    result.seconds = double(endNs - startNs) * 1e-9;
    result.startWaitSeconds = double(startNs - requestNs) * 1e-9;
    result.cpu = {cpuEnd.user - cpuStart.user, cpuEnd.system - cpuStart.system};
    return ok;
}

void runStream(benchmark::State &state, double turnaroundMs, double wireRate)
{
    const int lines = int(state.range(0));
    double meanBytes = 0, totalSeconds = 0, totalUser = 0, totalSystem = 0, totalWait = 0;
    int runs = 0;
    for (auto _ : state) {
        StreamResult r;
        if (!streamOnce(lines, turnaroundMs, wireRate, r)) {
            state.SkipWithError("the print did not complete");
            return;
        }
        state.SetIterationTime(r.seconds);
        meanBytes = r.meanFramedBytes;
        totalSeconds += r.seconds;
        totalWait += r.startWaitSeconds;
        totalUser += r.cpu.user;
        totalSystem += r.cpu.system;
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
    state.counters["start_wait_ms"] = totalWait / runs * 1e3;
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

// The floor of an event-driven client: a QSerialPort on a thread of its
// own, running the thread's event loop, that writes the next line straight
// to the terminal when "ok:" arrives, as the link does, and does nothing
// else. Its processor time per line is what Qt's event loop, the port and
// the system calls cost on this machine; the link's own work comes on top.
void BM_EventLoopFloor(benchmark::State &state)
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
    const std::string line = "G1 X123.4 Y145.25 E1234.5678 F1800.0\n"; // 38 bytes, like a framed line
    double totalSeconds = 0, totalCpu = 0, totalUser = 0;
    for (auto _ : state) {
        QThread thread;
        QSerialPort *port = new QSerialPort;
        port->setPortName(QString::fromStdString(board.devicePath()));
        port->moveToThread(&thread);
        std::atomic<bool> done{false};
        int sent = 0;
        QByteArray in;
        qint64 startNs = 0, endNs = 0;
        CpuTime cpuStart, cpuEnd;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(port, &QSerialPort::readyRead, port, [&] {
            in += port->readAll();
            if (sent == 0) {
                if (!in.contains("SD card ok\n"))
                    return;
                startNs = clock.nsecsElapsed();
                cpuStart = threadCpu();
            }
            else if (!in.endsWith("ok:3\n")) {
                return;
            }
            in.clear();
            if (sent == lines) {
                endNs = clock.nsecsElapsed();
                cpuEnd = threadCpu();
                done = true;
                QThread::currentThread()->quit();
                return;
            }
            ++sent;
            if (::write(int(port->handle()), line.data(), line.size()) != ssize_t(line.size()))
                port->write(line.data(), qint64(line.size()));
        });
        QObject::connect(&thread, &QThread::started, port, [port] {
            port->setBaudRate(230400);
            port->open(QIODevice::ReadWrite);
        });
        thread.start();
        thread.wait(600000);
        delete port;
        if (!done) {
            state.SkipWithError("no answer");
            break;
        }
        const double seconds = double(endNs - startNs) * 1e-9;
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        totalCpu += (cpuEnd.user - cpuStart.user) + (cpuEnd.system - cpuStart.system);
        totalUser += cpuEnd.user - cpuStart.user;
    }
    board.stop();
    const double perLine = (double(line.size()) + 5.0) / 23040.0 + 0.001;
    const double measured = lines * double(state.iterations()) / totalSeconds;
    state.counters["lines_per_s"] = measured;
    state.counters["ideal_per_s"] = 1.0 / perLine;
    state.counters["ratio"] = measured * perLine;
    state.counters["cpu_us"] = totalCpu / (lines * double(state.iterations())) * 1e6;
    state.counters["user_us"] = totalUser / (lines * double(state.iterations())) * 1e6;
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
        if (task.GetCurrentState() != PRINT_RUN) {
            // The end of the file: the next print.
            state.PauseTiming();
            file.ResetStartState();
            task.StartPrint(QStringLiteral("bench"), 0, 0);
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK(BM_LinkWorkPerAcknowledgement);
BENCHMARK(BM_TerminalFloor)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EventLoopFloor)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinkAtWireRate)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinkUnthrottled)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    g_root = &root;
    setDeviceRoot(root.path());
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
