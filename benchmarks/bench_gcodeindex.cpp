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
// writes) into the same folder, equally cold. It reports both times and
// the ratio of each pair (median, lowest and highest).
//
// Set KWQ_BENCH_GCODE_MB to change the file size (default 200).

#include "global.h"
#include "kwqplatform.h"
#include "print/gcodefile.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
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

constexpr qint64 BLOCK = 1 << 20;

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

// Write a G-code file of about `megabytes` MB: a start block, then layers
// of perimeter and infill moves with the comments slicers write.
void generate(const QString &path, qint64 megabytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> xy(5.0, 245.0);
    std::uniform_real_distribution<double> de(0.01, 0.09);
    QByteArray chunk;
    chunk.reserve(int(BLOCK) + 4096);
    chunk += ";FLAVOR:Marlin\n;Print Time: 36000\n;Filament Diameter #1: 1.75\n;Filament Density #1: 1240\n"
             "G21\nG90\nM82\nM104 S210\nM140 S60\nG28 ; home all axes\nG29\nM109 S210\nM190 S60\nM1001\n"
             ";total_layers\n";
    const qint64 target = megabytes * 1000 * 1000;
    qint64 written = 0;
    double e = 0.0;
    char line[128];
    for (int layer = 0; written + chunk.size() < target; ++layer) {
        const double z = 0.2 + layer * 0.2;
        chunk += ";LAYER:" + QByteArray::number(layer) + "\n";
        chunk += ";HEIGHT:0.2\n";
        int n = std::snprintf(line, sizeof line, "G0 F9000 X%.3f Y%.3f Z%.2f\n", xy(rng), xy(rng), z);
        chunk.append(line, n);
        chunk += ";TYPE:WALL-OUTER\n";
        for (int i = 0; i < 4000 && written + chunk.size() < target; ++i) {
            if (i == 2000)
                chunk += ";TYPE:FILL\n";
            e += de(rng);
            if (i % 50 == 0)
                n = std::snprintf(line, sizeof line, "G1 F1800 X%.3f Y%.3f E%.5f\n", xy(rng), xy(rng), e);
            else if (i % 17 == 0)
                n = std::snprintf(line, sizeof line, "G0 X%.3f Y%.3f ; travel\n", xy(rng), xy(rng));
            else
                n = std::snprintf(line, sizeof line, "G1 X%.3f Y%.3f E%.5f\n", xy(rng), xy(rng), e);
            chunk.append(line, n);
            if (chunk.size() >= BLOCK) {
                out.write(chunk);
                written += chunk.size();
                chunk.clear();
            }
        }
    }
    chunk += "M104 S0\nM140 S0\nM84\n;Material#1 Used: 123456.7\n";
    out.write(chunk);
    out.close();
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
    generate(f.mediaPath, mb.isEmpty() ? 200 : mb.toLongLong());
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

// Write a file's pages out and drop them from the page cache; the share of
// its pages still resident afterwards.
double dropFromPageCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 1.0;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    struct stat st;
    double resident = 0.0;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        void *map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            const size_t pages = size_t((st.st_size + page - 1) / page);
            std::vector<unsigned char> in(pages);
            if (::mincore(map, size_t(st.st_size), in.data()) == 0)
                resident = double(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }))
                           / double(pages);
            ::munmap(map, size_t(st.st_size));
        }
    }
    ::close(fd);
    return resident;
}

// The floor: read the file in 1 MiB blocks and write each block to target.
bool plainCopy(const QString &from, const QString &to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    std::vector<char> buf(BLOCK);
    while (ok) {
        const ssize_t got = ::read(in, buf.data(), buf.size());
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = ::write(out, buf.data(), size_t(got)) == got;
    }
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void ColdCacheLoad(benchmark::State &state)
{
    setUp();
    Fixture &f = fixture();
    const QString cache = applicationFolder(APP_GCODE_CACHE_DIR);
    const QString plainTarget = cache + QStringLiteral("/plain-copy.gcode");
    const QString cached = cache + QStringLiteral("/current-print.gcode");
    QDir().mkpath(cache);
    std::vector<double> plainMs, loadMs, ratios;
    double resident = 0.0;
    GCodeFile file;
    for (auto _ : state) {
        // The floor, cold.
        resident = std::max(resident, dropFromPageCache(f.mediaPath));
        auto t0 = std::chrono::steady_clock::now();
        const bool copied = plainCopy(f.mediaPath, plainTarget);
        const double plain = seconds(std::chrono::steady_clock::now() - t0) * 1000.0;
        dropFromPageCache(plainTarget);
        QFile::remove(plainTarget);

        // The load of a print on the stick, cold and with no cache.
        QFile::remove(cache + QStringLiteral("/current-print.cfg"));
        QFile::remove(cached);
        resident = std::max(resident, dropFromPageCache(f.mediaPath));
        file.Clear();
        t0 = std::chrono::steady_clock::now();
        const bool loaded = file.LoadFile(f.mediaPath, false, 0);
        const double load = seconds(std::chrono::steady_clock::now() - t0) * 1000.0;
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
    state.counters["ratio_median"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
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
