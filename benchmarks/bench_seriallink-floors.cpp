// The serial link's bench: the floors measured against the same board,
// a bare client with plain system calls and a client on Qt's event loop.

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
#include <cstring>
#include <memory>

namespace benchlink {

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
    const std::string line = kFloorLine;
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
// One run of lines against a board that is up; false when it did not end.
bool eventLoopFloorOnce(simboard::SimBoard &board, int lines, FloorResult &result)
{
    const std::string line = kFloorLine;
    QThread thread;
    thread.setObjectName(QStringLiteral("floor")); // its name in a profile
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
    if (!done)
        return false;
    result.seconds = double(endNs - startNs) * 1e-9;
    result.cpu = {cpuEnd.user - cpuStart.user, cpuEnd.system - cpuStart.system, cpuEnd.wakeups - cpuStart.wakeups};
    return true;
}

void BM_EventLoopFloor(benchmark::State &state)
{
    const int lines = int(state.range(0));
    simboard::SimBoard board(boardAt(1.0, 23040.0));
    if (!board.open()) {
        state.SkipWithError("no terminal");
        return;
    }
    board.start();
    double totalSeconds = 0, totalCpu = 0, totalUser = 0, totalWakeups = 0;
    for (auto _ : state) {
        FloorResult r;
        if (!eventLoopFloorOnce(board, lines, r)) {
            state.SkipWithError("no answer");
            break;
        }
        state.SetIterationTime(r.seconds);
        totalSeconds += r.seconds;
        totalCpu += r.cpu.user + r.cpu.system;
        totalUser += r.cpu.user;
        totalWakeups += double(r.cpu.wakeups);
    }
    board.stop();
    const double perLine = (double(std::strlen(kFloorLine)) + 5.0) / 23040.0 + 0.001;
    const double measured = lines * double(state.iterations()) / totalSeconds;
    state.counters["lines_per_s"] = measured;
    state.counters["ideal_per_s"] = 1.0 / perLine;
    state.counters["ratio"] = measured * perLine;
    state.counters["cpu_us"] = totalCpu / (lines * double(state.iterations())) * 1e6;
    state.counters["user_us"] = totalUser / (lines * double(state.iterations())) * 1e6;
    state.counters["wakeups_per_line"] = totalWakeups / (lines * double(state.iterations()));
}

} // namespace benchlink
