// Idle cost: the built touchscreen program (each build) run from a device
// root's application directory with the simulated board connected, left
// on Home after the splash; over a fixed interval its processor time (all
// threads), the wake-ups of its threads (context switches), the system
// tools it started and the processor time of those tools. Beside it, over
// the same interval, the floor: a bare Qt program that shows one window of
// the panel's size on the same platform and does nothing (this benchmark
// run again with --idle-floor).
//
// Counters: cpu_percent (of one core) and the floor's, wakeups_per_s and
// the floor's, tool_starts_per_min, tools_cpu_percent (the tools the
// program waited for), daemons_cpu_percent (the network daemons it
// started). KWQ_BENCH_IDLE_S sets the interval (default 60 s), after a
// settling time of 15 s (KWQ_BENCH_IDLE_SETTLE_S).

#include "linkharness.h"
#include "programrun.h"
#include "simboard.h"
#include "testroot.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <csignal>
#include <signal.h>
#include <unistd.h>

namespace {

// Processor time and wake-ups of one process, from /proc.
struct Usage
{
    double cpuMs = 0;         // utime + stime of every thread
    double childrenCpuMs = 0; // of the children it waited for
    // Context switches of the threads alive now, by thread id and start
    // time (a busy machine hands out an ended thread's id again).
    QHash<QString, double> switches;
};

// Wake-ups between two readings: each thread alive at the second reading
// counts what it did since the first (all of it when it started since).
// A thread that ended in between is left out, so a short-lived thread can
// make the count low but never below zero.
double switchesBetween(const Usage &before, const Usage &after)
{
    double n = 0;
    for (auto it = after.switches.cbegin(); it != after.switches.cend(); ++it)
        n += it.value() - before.switches.value(it.key(), 0);
    return n;
}

Usage usageOf(qint64 pid)
{
    Usage u;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // The fields after the command name in parentheses.
        const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
        const double tick = 1000.0 / double(::sysconf(_SC_CLK_TCK));
        if (f.size() > 15) {
            u.cpuMs = (f.at(11).toDouble() + f.at(12).toDouble()) * tick;
            u.childrenCpuMs = (f.at(13).toDouble() + f.at(14).toDouble()) * tick;
        }
    }
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile threadStat(tasks + QLatin1Char('/') + tid + QStringLiteral("/stat"));
        QFile status(tasks + QLatin1Char('/') + tid + QStringLiteral("/status"));
        if (!threadStat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = threadStat.readAll();
        const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (f.size() <= 19)
            continue;
        const QString thread = tid + QLatin1Char('@') + QString::fromLatin1(f.at(19)); // start time
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                u.switches[thread] += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return u;
}

// Processes whose program lies under the root (the daemons the program
// started), but not `except`.
QList<qint64> programsUnder(const QString &root, qint64 except)
{
    QList<qint64> out;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == except)
            continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (exe.startsWith(root))
            out << pid;
    }
    return out;
}

void sleepRunningEvents(int seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
}

// The calls of each tool so far.
QMap<QString, int> toolCalls()
{
    QMap<QString, int> calls;
    for (const QString &tool : platformSystemTools())
        calls[QFileInfo(tool).fileName()] += kwqtest::toolCalls(tool).size();
    return calls;
}

// The tools started between two counts, by name, for the run's label.
QString toolsStarted(const QMap<QString, int> &before, const QMap<QString, int> &after)
{
    QStringList out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (it.value() > before.value(it.key()))
            out << QStringLiteral("%1 %2").arg(it.key()).arg(it.value() - before.value(it.key()));
    return out.join(QStringLiteral(", "));
}

int envSeconds(const char *name, int fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : v.toInt();
}

void idle(benchmark::State &state, const QString &program, const QString &self)
{
    const int settle = envSeconds("KWQ_BENCH_IDLE_SETTLE_S", 15);
    const int interval = envSeconds("KWQ_BENCH_IDLE_S", 60);
    simboard::SimBoard board(linktest::quickBoard());
    if (!linktest::plugIn(board)) {
        state.SkipWithError("no simulated board");
        return;
    }
    for (const char *daemon : {"KWQServer", "KWQFileDaemon", "KWQMonitor"})
        kwqapp::installProgram(QString::fromLatin1(daemon));
    // The configuration of the build, so that it does not hand over.
    const bool portrait = program.endsWith(QLatin1String("_portrait"));
    Config::setPortraitBuild(portrait);
    Config cfg;
    cfg.reset(false);
    cfg.isScreenPortrait = portrait;
    cfg.saveFile();
    kwqapp::ProgramRun run(program);
    run.setEnv(QStringLiteral("KWQ_SERIAL_PORTS"), linktest::boardPort());
    run.setEnv(QStringLiteral("KWQ_REMOTE_PORT"), kwqapp::freeTcpPort());
    run.setEnv(QStringLiteral("KWQ_UPLOAD_PORT"), kwqapp::freeTcpPort());
    QProcess floor;
    floor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    floor.start(self, {QStringLiteral("--idle-floor"), QStringLiteral("-platform"), QStringLiteral("offscreen")});
    if (!run.start({}) || !floor.waitForStarted(10000) || !run.waitForOutput("serial connected!", 60000)) {
        state.SkipWithError("the program did not connect to the board");
        return;
    }
    sleepRunningEvents(settle);

    for (auto _ : state) {
        const QList<qint64> daemons = programsUnder(kwqtest::root(), run.pid());
        std::vector<Usage> daemonsBefore;
        for (qint64 d : daemons)
            daemonsBefore.push_back(usageOf(d));
        const Usage before = usageOf(run.pid());
        const Usage floorBefore = usageOf(floor.processId());
        const QMap<QString, int> toolsBefore = toolCalls();
        const auto start = std::chrono::steady_clock::now();
        sleepRunningEvents(interval);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const Usage after = usageOf(run.pid());
        const Usage floorAfter = usageOf(floor.processId());
        double daemonsMs = 0;
        for (int i = 0; i < daemons.size(); ++i)
            daemonsMs += usageOf(daemons.at(i)).cpuMs - daemonsBefore[size_t(i)].cpuMs;
        const double percent = 100.0 / (seconds * 1000.0);
        state.counters["cpu_percent"] = (after.cpuMs - before.cpuMs) * percent;
        state.counters["floor_cpu_percent"] = (floorAfter.cpuMs - floorBefore.cpuMs) * percent;
        state.counters["wakeups_per_s"] = switchesBetween(before, after) / seconds;
        state.counters["floor_wakeups_per_s"] = switchesBetween(floorBefore, floorAfter) / seconds;
        const QMap<QString, int> toolsAfter = toolCalls();
        int started = 0;
        for (auto it = toolsAfter.cbegin(); it != toolsAfter.cend(); ++it)
            started += it.value() - toolsBefore.value(it.key());
        state.counters["tool_starts_per_min"] = started * 60.0 / seconds;
        state.counters["tools_cpu_percent"] = (after.childrenCpuMs - before.childrenCpuMs) * percent;
        state.counters["daemons_cpu_percent"] = daemonsMs * percent;
        state.counters["seconds"] = seconds;
        state.SetLabel(qPrintable(QStringLiteral("%1 daemons; tools started: %2")
                                      .arg(daemons.size())
                                      .arg(toolsStarted(toolsBefore, toolsAfter))));
    }
    floor.kill();
    floor.waitForFinished(5000);
    run.stop();
    for (qint64 d : programsUnder(kwqtest::root(), -1))
        ::kill(pid_t(d), SIGKILL);
    board.stop();
}

// The floor: one shown window of the panel's size, nothing else.
int idleFloor(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1024, 600);
    window.show();
    return app.exec();
}

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--idle-floor")
        return idleFloor(argc, argv);
    qInstallMessageHandler(quietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    if (qEnvironmentVariableIsEmpty("KWQ_BUILD_DIR"))
        qputenv("KWQ_BUILD_DIR", QFileInfo(self).absolutePath().toLocal8Bit() + "/..");
    QTemporaryDir root;
    if (qEnvironmentVariableIsEmpty("KWQ_SYSROOT"))
        qputenv("KWQ_SYSROOT", root.path().toLocal8Bit());
    if (!kwqtest::setUp(argv[0]))
        return 1;
    for (const char *program : {"KWQUI", "KWQUI_portrait"}) {
        const QString name = QString::fromLatin1(program);
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("idle/home/") + name),
                                     [name, self](benchmark::State &state) { idle(state, name, self); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
