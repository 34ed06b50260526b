// The serial link's bench: the link at the wire rate and unthrottled, on a
// noisy line, with lost acknowledgements, and its own work for one
// acknowledgement without the port.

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

// The modelled wire (230400 baud, 8N1) and a 1 ms turnaround, each print
// beside the event-loop floor for as many lines (cpu_ratio: the link's
// processor time per line over the floor's).
void BM_LinkAtWireRate(benchmark::State &state)
{
    runStream(state, 1.0, 23040.0, true);
}

// No wire delay and no turnaround: what the link and the terminal allow.
void BM_LinkUnthrottled(benchmark::State &state)
{
    runStream(state, 0.0, 0.0);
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

} // namespace benchlink
