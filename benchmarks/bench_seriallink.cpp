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
// Faults at the wire rate, each beside the same print without faults in the
// same iteration: a noisy line (one byte in 2000 damaged both ways) and
// lost acknowledgements.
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
    // What the board carried out, against the file: lines never carried
    // out, carried out more than once, out of order, and lines whose damage
    // the XOR checksum could not see (counted apart).
    int lost = 0, repeated = 0, reordered = 0, blind = 0;
    simboard::Stats stats;
};

// Compare what the board carried out with the file's lines.
void checkExecuted(const simboard::SimBoard &board, const std::vector<std::string> &texts, StreamResult &result)
{
    const int n = int(texts.size());
    std::vector<int> times(size_t(n), 0);
    long long last = -1;
    for (const simboard::Executed &e : board.executed()) {
        if (e.lineNo == simboard::kUnnumbered || e.lineNo < 0 || e.lineNo >= n)
            continue;
        if (e.lineNo <= last)
            ++result.reordered;
        last = e.lineNo;
        ++times[size_t(e.lineNo)];
        if (texts[size_t(e.lineNo)] != e.text)
            ++result.blind;
    }
    for (int t : times) {
        if (t == 0)
            ++result.lost;
        if (t > 1)
            result.repeated += t - 1;
    }
    // A repeated line is also out of order; count it once.
    result.reordered -= result.repeated;
}

// Stream one print of `lines` lines; returns false when it did not complete.
// The link runs as the main window runs it: on its own thread, with the
// serial log. The span measured starts when the board answers the
// renumbering before the first line (printStartCompleted) and ends with
// printCompleted, both taken on the link's thread as they are emitted, so
// that it holds the lines and the end commands and nothing else.
bool streamOnce(int lines, const simboard::Options &o, StreamResult &result)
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
    std::vector<std::string> texts;
    for (int i = 0; i < file.GetCommandCount(); ++i) {
        std::string s;
        file.GetRawCommand(s, i);
        framed += double(GCodeUtility::MakePrintCommand(s, i).size());
        texts.push_back(s);
    }
    file.ResetStartState();
    result.meanFramedBytes = framed / file.GetCommandCount();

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
    checkExecuted(board, texts, result);
    result.stats = board.stats();
    result.seconds = double(endNs - startNs) * 1e-9;
    result.startWaitSeconds = double(startNs - requestNs) * 1e-9;
    result.cpu = {cpuEnd.user - cpuStart.user, cpuEnd.system - cpuStart.system};
    return ok;
}

// The simulated board at a wire rate and turnaround, booting at once.
simboard::Options boardAt(double turnaroundMs, double wireRate)
{
    simboard::Options o;
    o.turnaroundMs = turnaroundMs;
    o.wireBytesPerSec = wireRate;
    o.bootDelayMs = 0;
    return o;
}

void runStream(benchmark::State &state, double turnaroundMs, double wireRate)
{
    const int lines = int(state.range(0));
    double meanBytes = 0, totalSeconds = 0, totalUser = 0, totalSystem = 0, totalWait = 0;
    int runs = 0;
    for (auto _ : state) {
        StreamResult r;
        if (!streamOnce(lines, boardAt(turnaroundMs, wireRate), r)) {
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

// One noisy print and the same print without faults, streamed one after
// the other at the wire rate; false (with the reason) when one did not
// complete.
bool streamPair(int lines, const simboard::Options &faults, StreamResult &clean, StreamResult &noisy,
                std::string &why)
{
    if (!streamOnce(lines, boardAt(1.0, 23040.0), clean)) {
        why = "the print without faults did not complete";
        return false;
    }
    if (!streamOnce(lines, faults, noisy)) {
        why = "the print with faults did not complete";
        return false;
    }
    return true;
}

// A noisy line at the wire rate: one byte in 2000 damaged both ways, a new
// seed each iteration. Each iteration streams the print without faults and
// then with them, so the ratio compares two prints of the same run.
// Counters: time_ratio (with faults / without; the goal is at most 1.5),
// lost, repeated, reordered (lines of the file the board carried out never,
// twice or out of order: must be 0), blind (lines whose damage the XOR
// checksum cannot see, accepted with altered text: counted apart),
// refused_lines (checksum and line-number errors), host_bytes_damaged.
void BM_LinkNoiseAtWireRate(benchmark::State &state)
{
    const int lines = int(state.range(0));
    double clean = 0, noisy = 0;
    int lost = 0, repeated = 0, reordered = 0, blind = 0;
    long long refused = 0, damagedToHost = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        simboard::Options o = boardAt(1.0, 23040.0);
        o.seed = seed++;
        o.corruptToBoardRate = o.corruptToHostRate = 1.0 / 2000;
        StreamResult a, b;
        std::string why;
        if (!streamPair(lines, o, a, b, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(b.seconds);
        clean += a.seconds;
        noisy += b.seconds;
        lost += b.lost;
        repeated += b.repeated;
        reordered += b.reordered;
        blind += b.blind;
        refused += b.stats.checksumErrors + b.stats.lineNumberErrors + b.stats.missingChecksumErrors;
        damagedToHost += b.stats.bytesCorruptedToHost;
    }
    const double runs = double(state.iterations());
    state.counters["time_ratio"] = noisy / clean;
    state.counters["lines_per_s"] = lines * runs / noisy;
    state.counters["clean_lines_per_s"] = lines * runs / clean;
    state.counters["lost"] = lost;
    state.counters["repeated"] = repeated;
    state.counters["reordered"] = reordered;
    state.counters["blind"] = blind;
    state.counters["refused_lines"] = double(refused) / runs;
    state.counters["host_bytes_damaged"] = double(damagedToHost) / runs;
}

// The cost of a lost acknowledgement at the wire rate: the print with
// range(1) acknowledgements dropped, spread evenly, next to the same print
// without. Counters: lost_ack_ms (the time one costs) and lost_ack_lines
// (the same as a number of fault-free lines).
void BM_LinkLostAcknowledgements(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const int drops = int(state.range(1));
    double clean = 0, dropped = 0;
    for (auto _ : state) {
        simboard::Options o = boardAt(1.0, 23040.0);
        for (int i = 1; i <= drops; ++i)
            o.dropAckLines.insert(lines * i / (drops + 1));
        StreamResult a, b;
        std::string why;
        if (!streamPair(lines, o, a, b, why) || b.lost + b.repeated + b.reordered > 0) {
            state.SkipWithError(why.empty() ? "a line was lost or repeated" : why.c_str());
            return;
        }
        state.SetIterationTime(b.seconds);
        clean += a.seconds;
        dropped += b.seconds;
    }
    const double perLost = (dropped - clean) / (drops * double(state.iterations()));
    state.counters["lost_ack_ms"] = perLost * 1e3;
    state.counters["lost_ack_lines"] = perLost / (clean / (lines * double(state.iterations())));
    state.counters["time_ratio"] = dropped / clean;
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
BENCHMARK(BM_LinkLostAcknowledgements)
    ->Args({3000, 30})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_LinkNoiseAtWireRate)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LinkNoiseAtWireRate)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    g_root = &root;
    setDeviceRoot(root.path());
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES")) // the link's log only when asked for
        qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
