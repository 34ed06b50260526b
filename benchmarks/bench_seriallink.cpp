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
//
// The measured prints are streamed by bench_seriallink-stream.cpp; the
// floors are in bench_seriallink-floors.cpp, the link's own benchmarks in
// bench_seriallink-link.cpp (benchseriallink.h lists them). This file
// registers them in the order they run and holds main().

#include "benchseriallink.h"

#include "global.h"
#include "kwqplatform.h"
#include "linkinspector.h"
#include "print/gcodefile.h"
#include "print/serialmanagertask.h"
#include "recordtypes.h"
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

using namespace benchlink;

namespace benchlink {

QTemporaryDir *g_root = nullptr;

} // namespace benchlink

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
BENCHMARK(BM_LinkAtRest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    g_root = &root;
    setDeviceRoot(root.path());
    setApplicationPath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
    registerRecordTypes();
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES")) // the link's log only when asked for
        qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
