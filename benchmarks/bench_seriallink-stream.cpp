// The serial link's bench: one print streamed through the link against
// the simulated board and measured, what the board carried out checked
// against the file, and the counters of the link's benchmarks.

#include "benchseriallink.h"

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

namespace benchlink {

CpuTime threadCpu()
{
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6,
            double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6, (long long)u.ru_nvcsw};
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

bool startBoardAsPort(simboard::SimBoard &board, QString &link)
{
    if (!board.open())
        return false;
    link = g_root->path() + QStringLiteral("/dev/ttyACM0");
    if (!board.createLink(link.toStdString()))
        return false;
    qputenv("KWQ_SERIAL_PORTS", link.toLocal8Bit());
    board.start();
    return true;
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
    QString link;
    if (!startBoardAsPort(board, link))
        return false;

    SerialLog log;
    log.init();
    QThread thread;
    thread.setObjectName(QStringLiteral("link")); // its name in a profile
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
    result.cpu = {cpuEnd.user - cpuStart.user, cpuEnd.system - cpuStart.system, cpuEnd.wakeups - cpuStart.wakeups};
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

void runStream(benchmark::State &state, double turnaroundMs, double wireRate, bool besideFloor)
{
    const int lines = int(state.range(0));
    double meanBytes = 0, totalSeconds = 0, totalUser = 0, totalSystem = 0, totalWait = 0, totalWakeups = 0;
    double floorCpu = 0, floorWakeups = 0;
    int runs = 0;
    for (auto _ : state) {
        if (besideFloor) {
            simboard::SimBoard board(boardAt(turnaroundMs, wireRate));
            FloorResult f;
            if (!board.open()) {
                state.SkipWithError("no terminal");
                return;
            }
            board.start();
            const bool done = eventLoopFloorOnce(board, lines, f);
            board.stop();
            if (!done) {
                state.SkipWithError("the floor got no answer");
                return;
            }
            floorCpu += f.cpu.user + f.cpu.system;
            floorWakeups += double(f.cpu.wakeups);
        }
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
        totalWakeups += double(r.cpu.wakeups);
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
    state.counters["link_wakeups_per_line"] = totalWakeups / (lines * runs);
    state.counters["line_bytes"] = meanBytes;
    state.counters["start_wait_ms"] = totalWait / runs * 1e3;
    if (besideFloor) {
        state.counters["floor_cpu_us"] = floorCpu / (lines * runs) * 1e6;
        state.counters["floor_wakeups_per_line"] = floorWakeups / (lines * runs);
        state.counters["cpu_ratio"] = (totalUser + totalSystem) / floorCpu;
    }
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

} // namespace benchlink
