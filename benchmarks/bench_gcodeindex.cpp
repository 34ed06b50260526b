// Indexing a print file of realistic size (about 200 MB of moves with
// coordinates and feed rates, layer comments and slicer comments).
//
// Variants measured in the same run, on the same file in the page cache:
//   MemchrNewlines      - the floor: count newlines in 1 MiB blocks
//   Index               - GCodeFile::LoadFile (block reads, full index)
//   ByteByByteBaseline  - the same line splitting and offset index built
//                         one getChar() at a time through QFile's buffer
//   ReadLineBaseline    - the same built line by line with QFile::readLine
// Each variant reports its MB/s and its speed relative to MemchrNewlines.
// Index also reports the index's memory per command (offsets and lengths)
// beside that of the height and layer runs.
//
// ColdCacheLoad loads the same file from a USB stick's folder, as a print
// from removable media does (copied into the G-code cache and indexed),
// with the file dropped from the page cache first, and beside it, in the
// same iteration, the floor: a plain copy of the file (1 MiB reads and
// writes) into the same folder, equally cold. It reports both times, the
// processor time of each (all threads), and the ratio of each pair
// (median, lowest and highest).
//
// Set KWQ_BENCH_GCODE_MB to change the file size (default 200).

#include "global.h"
#include "kwqplatform.h"
#include "print/gcodefile.h"

#include "benchfiles.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <chrono>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

// Reads the private index sizes of a loaded file.
struct GCodeFileInspector
{
    static size_t indexBytes(const GCodeFile &f)
    {
        return f._commandFileVec.capacity() * sizeof(int32_t) + f._commandLengths.capacity() * sizeof(uint8_t);
    }
    static size_t runBytes(const GCodeFile &f)
    {
        return f._commandHeights.capacity() * sizeof(GCodeFile::HeightInfo)
               + f._commandLayers.capacity() * sizeof(GCodeFile::LayerInfo);
    }
};

namespace {

using benchfiles::BLOCK;
using benchfiles::dropFromPageCache;
using benchfiles::median;
using benchfiles::plainCopy;
using benchfiles::processCpuMs;

struct Fixture
{
    std::unique_ptr<QTemporaryDir> dir;
    QString path;      // a local name of the file (printed in place)
    QString mediaPath; // the same file on the stick (copied into the cache)
    qint64 size = 0;
    double memchrBestPass = 0.0; // filled by the first variant
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

void setUp()
{
    Fixture &f = fixture();
    if (f.dir)
        return;
    qInstallMessageHandler(quietMessages);
    f.dir = std::make_unique<QTemporaryDir>();
    // Keep every device path of the load (cache folder, data file) inside
    // the temporary folder.
    setDeviceRoot(f.dir->path());
    applicationPath = f.dir->path() + QStringLiteral("/opt/Kelvo3D");
    setApplicationPath(applicationPath);
    const QByteArray mb = qgetenv("KWQ_BENCH_GCODE_MB");
    QDir().mkpath(devicePath(QStringLiteral("/media/sda1")));
    QDir().mkpath(devicePath(QStringLiteral("/home/root")));
    f.mediaPath = devicePath(QStringLiteral("/media/sda1/bench.gcode"));
    f.path = devicePath(QStringLiteral("/home/root/bench.gcode"));
    benchfiles::generatePrint(f.mediaPath, mb.isEmpty() ? 200 : mb.toLongLong());
    // One file, two names: the local one is indexed in place.
    if (::link(QFile::encodeName(f.mediaPath).constData(), QFile::encodeName(f.path).constData()) != 0)
        qFatal("cannot link %s", qPrintable(f.path));
    f.size = QFileInfo(f.path).size();
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Times the passes of one variant. The machine may be busy with other
// work, so the comparison uses each variant's best pass.
struct PassTimer
{
    double best = 1e30;
    std::chrono::steady_clock::time_point start;
    void begin() { start = std::chrono::steady_clock::now(); }
    void end() { best = std::min(best, seconds(std::chrono::steady_clock::now() - start)); }
};

// Report MB/s of the best pass and its speed relative to the memchr floor.
void report(benchmark::State &state, const PassTimer &timer)
{
    const Fixture &f = fixture();
    state.SetBytesProcessed(state.iterations() * f.size);
    state.counters["best_MB_per_s"] = double(f.size) / 1e6 / timer.best;
    if (f.memchrBestPass > 0.0)
        state.counters["speed_vs_memchr"] = f.memchrBestPass / timer.best;
}

void MemchrNewlines(benchmark::State &state)
{
    setUp();
    Fixture &f = fixture();
    std::vector<char> buf(BLOCK);
    PassTimer timer;
    for (auto _ : state) {
        timer.begin();
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        qint64 lines = 0;
        qint64 got;
        while ((got = file.read(buf.data(), BLOCK)) > 0) {
            const char *p = buf.data();
            const char *end = p + got;
            while ((p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))) != nullptr) {
                ++lines;
                ++p;
            }
        }
        benchmark::DoNotOptimize(lines);
        timer.end();
        state.counters["lines"] = double(lines);
    }
    f.memchrBestPass = timer.best;
    report(state, timer);
}

void Index(benchmark::State &state)
{
    setUp();
    Fixture &f = fixture();
    GCodeFile file;
    PassTimer timer;
    for (auto _ : state) {
        file.Clear();
        timer.begin();
        const bool ok = file.LoadFile(f.path, false, 0);
        timer.end();
        if (!ok) {
            state.SkipWithError("load failed");
            return;
        }
    }
    report(state, timer);
    const double commands = double(file.GetCommandCount());
    state.counters["commands"] = commands;
    state.counters["layers"] = double(file.GetTotalLayers());
    state.counters["index_bytes_per_command"] = double(GCodeFileInspector::indexBytes(file)) / commands;
    state.counters["run_bytes_per_command"] = double(GCodeFileInspector::runBytes(file)) / commands;
}

// The split of the scan: trim, skip blanks and comments, cut at ';' and
// record offset and length of the command.
inline void indexLine(const char *s, const char *e, qint64 offset, std::vector<int32_t> &offsets,
                      std::vector<uint8_t> &lengths)
{
    const char *b = s;
    while (b < e && (*b == ' ' || *b == '\t'))
        ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r' || e[-1] == '\n'))
        --e;
    if (b == e || *b == ';')
        return;
    if (const void *semi = std::memchr(b, ';', size_t(e - b))) {
        e = static_cast<const char *>(semi);
        while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
            --e;
    }
    offsets.push_back(int32_t(offset + (b - s)));
    lengths.push_back(uint8_t(std::min<qint64>(e - b, 255)));
}

void ByteByByteBaseline(benchmark::State &state)
{
    setUp();
    Fixture &f = fixture();
    PassTimer timer;
    for (auto _ : state) {
        timer.begin();
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        std::vector<int32_t> offsets;
        std::vector<uint8_t> lengths;
        QByteArray line;
        qint64 pos = 0;
        char c;
        for (qint64 i = 0; i < f.size && file.getChar(&c); ++i) {
            if (c == '\r' || c == '\n') {
                indexLine(line.constData(), line.constData() + line.size(), pos - line.size(), offsets, lengths);
                line.clear();
            } else {
                line.append(c);
            }
            ++pos;
        }
        benchmark::DoNotOptimize(offsets.data());
        timer.end();
    }
    report(state, timer);
}

void ReadLineBaseline(benchmark::State &state)
{
    setUp();
    Fixture &f = fixture();
    PassTimer timer;
    for (auto _ : state) {
        timer.begin();
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        std::vector<int32_t> offsets;
        std::vector<uint8_t> lengths;
        char buf[4096];
        qint64 pos = 0;
        qint64 n;
        while ((n = file.readLine(buf, sizeof buf)) > 0) {
            indexLine(buf, buf + n, pos, offsets, lengths);
            pos += n;
        }
        benchmark::DoNotOptimize(offsets.data());
        timer.end();
    }
    report(state, timer);
}

void ColdCacheLoad(benchmark::State &state)
{
    setUp();
    Fixture &f = fixture();
    const QString cache = applicationFolder(APP_GCODE_CACHE_DIR);
    const QString plainTarget = cache + QStringLiteral("/plain-copy.gcode");
    const QString cached = cache + QStringLiteral("/current-print.gcode");
    QDir().mkpath(cache);
    std::vector<double> plainMs, loadMs, ratios, plainCpu, loadCpu;
    double resident = 0.0;
    GCodeFile file;
    for (auto _ : state) {
        // The floor, cold.
        resident = std::max(resident, dropFromPageCache(f.mediaPath));
        double cpu0 = processCpuMs();
        auto t0 = std::chrono::steady_clock::now();
        const bool copied = plainCopy(f.mediaPath, plainTarget);
        const double plain = seconds(std::chrono::steady_clock::now() - t0) * 1000.0;
        plainCpu.push_back(processCpuMs() - cpu0);
        dropFromPageCache(plainTarget);
        QFile::remove(plainTarget);

        // The load of a print on the stick, cold and with no cache.
        QFile::remove(cache + QStringLiteral("/current-print.cfg"));
        QFile::remove(cached);
        resident = std::max(resident, dropFromPageCache(f.mediaPath));
        file.Clear();
        cpu0 = processCpuMs();
        t0 = std::chrono::steady_clock::now();
        const bool loaded = file.LoadFile(f.mediaPath, false, 0);
        const double load = seconds(std::chrono::steady_clock::now() - t0) * 1000.0;
        loadCpu.push_back(processCpuMs() - cpu0);
        file.CloseFile();
        dropFromPageCache(cached);
        if (!copied || !loaded) {
            state.SkipWithError("copy or load failed");
            return;
        }
        plainMs.push_back(plain);
        loadMs.push_back(load);
        ratios.push_back(load / plain);
    }
    state.counters["plain_copy_ms"] = median(plainMs);
    state.counters["load_ms"] = median(loadMs);
    state.counters["plain_copy_cpu_ms"] = median(plainCpu);
    state.counters["load_cpu_ms"] = median(loadCpu);
    state.counters["ratio_median"] = median(ratios);
    state.counters["ratio_min"] = benchfiles::lowest(ratios);
    state.counters["ratio_max"] = benchfiles::highest(ratios);
    state.counters["resident_after_drop"] = resident;
    state.counters["commands"] = double(file.GetCommandCount());
}

} // namespace

// MemchrNewlines runs first: the others compare with its time.
BENCHMARK(MemchrNewlines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Index)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ByteByByteBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ReadLineBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ColdCacheLoad)->Unit(benchmark::kMillisecond)->Iterations(7);

BENCHMARK_MAIN();
