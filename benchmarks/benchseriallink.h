#ifndef BENCHSERIALLINK_H
#define BENCHSERIALLINK_H

// The serial link's bench (bench_seriallink.cpp): what its files share.
// bench_seriallink-stream.cpp streams and measures one print, the floors
// are in bench_seriallink-floors.cpp, the link's benchmarks in
// bench_seriallink-link.cpp and the link at rest beside its floor in
// bench_seriallink-idle.cpp.

#include "simboard.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace benchlink {

// The device root of the run (bench_seriallink.cpp's main sets it).
extern QTemporaryDir *g_root;

// Processor time of the calling thread: user and kernel, in seconds; and
// its wake-ups (voluntary context switches).
struct CpuTime
{
    double user = 0, system = 0;
    long long wakeups = 0;
};

// ---- streaming one print: bench_seriallink-stream.cpp ----

CpuTime threadCpu();
// A print file of this many G1 lines.
QByteArray makePrint(int lines);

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

void checkExecuted(const simboard::SimBoard &board, const std::vector<std::string> &texts, StreamResult &result);
// Open the board, give its terminal the name of the printer's port in the
// device root (link) and the link's port list, and start it.
bool startBoardAsPort(simboard::SimBoard &board, QString &link);
bool streamOnce(int lines, const simboard::Options &o, StreamResult &result);
simboard::Options boardAt(double turnaroundMs, double wireRate);
// Stream range(0) lines at this turnaround and wire rate and set the
// counters; besideFloor: each iteration runs the event-loop floor first,
// for as many lines, against a board of its own.
void runStream(benchmark::State &state, double turnaroundMs, double wireRate, bool besideFloor = false);
bool streamPair(int lines, const simboard::Options &faults, StreamResult &clean, StreamResult &noisy,
                std::string &why);

// ---- the floors: bench_seriallink-floors.cpp ----
// The line the floors write: 38 bytes, like a framed line.
constexpr const char *kFloorLine = "G1 X123.4 Y145.25 E1234.5678 F1800.0\n";
// What one run of the event-loop floor measured.
struct FloorResult
{
    double seconds = 0;
    CpuTime cpu;
};
bool eventLoopFloorOnce(simboard::SimBoard &board, int lines, FloorResult &result);
void BM_TerminalFloor(benchmark::State &state);
void BM_EventLoopFloor(benchmark::State &state);

// ---- the link: bench_seriallink-link.cpp ----
void BM_LinkAtWireRate(benchmark::State &state);
void BM_LinkUnthrottled(benchmark::State &state);
void BM_LinkNoiseAtWireRate(benchmark::State &state);
void BM_LinkLostAcknowledgements(benchmark::State &state);
void BM_LinkWorkPerAcknowledgement(benchmark::State &state);

// ---- the link at rest: bench_seriallink-idle.cpp ----
void BM_LinkAtRest(benchmark::State &state);

} // namespace benchlink

#endif // BENCHSERIALLINK_H
