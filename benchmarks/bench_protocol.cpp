// Message frames: writing and reading a status snapshot and a 200-entry
// directory page, and cutting a 10 MB stream of mixed frames as a socket
// would deliver it. Besides time, each benchmark reports heap allocations
// per frame (counted at malloc), to show that reading allocates per value
// and per array, never per byte.

#include "network/protocol-stream.h"
#include "network/protocol.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

// ---- Allocation counter ----
// The executable's malloc family forwards to the C library's and counts;
// Qt's containers allocate through malloc, so they are counted too.
#ifdef __GLIBC__
extern "C" {
// These are glibc's own entry points, declared by hand so the replacements below can reach the
// real allocator. Calling malloc from inside the replacement would only re-enter it.
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
}
// Relaxed order is enough because only the total is read and no other data is published through
// it.
static std::atomic<long long> g_allocations{0};
extern "C" void *malloc(size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void *calloc(size_t n, size_t m)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, m);
}
// Counts one per call, whether the block moves or grows in place, so a container that grows in
// steps adds one for each step.
extern "C" void *realloc(void *p, size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
// Frees are not counted. The function is still replaced so that the whole family hands blocks to
// and from the same allocator.
extern "C" void free(void *p)
{
    __libc_free(p);
}
static long long allocations()
{
    return g_allocations.load(std::memory_order_relaxed);
}
#else
// Without glibc nothing is counted, so allocs/frame reads 0 there and means "not measured".
static long long allocations()
{
    return 0;
}
#endif

namespace {

HomeInfo typicalHome()
{
    HomeInfo h;
    h.isInitialized = h.isSerialConnected = h.isPrinting = h.isWifiConnected = true;
    h.extruderTemp1 = 209.5f;
    h.targetExtruderTemp1 = 210.0f;
    h.bedTemp = 59.8f;
    h.targetBedTemp = 60.0f;
    h.printProgress = 42.0f;
    h.currentPrintState = 1;
    h.nozzleNum = 2;
    h.currentLayer = 57;
    h.totalLayer = 230;
    h.printTime = 3600;
    h.printEstimatedTime = 8000;
    h.storageAvailableInKBytes = 5000000;
    h.gcodeName = "/home/root/models/bracket_v3_0.2mm_PLA.gcode";
    h.languageStr = "en";
    return h;
}

// Each pass adds one item to every list, so index i describes the same entry in all of them. Every
// tenth entry is a directory, starting at 0: 200 entries give 20.
LocalFileListInfo fileList(int entries)
{
    LocalFileListInfo l;
    for (int i = 0; i < entries; ++i) {
        l.dirTestList.push_back(i % 10 == 0);
        l.fileSizeList.push_back(1000000 + i);
        l.fileNameList.push_back(QString("/home/root/models/part_%1_0.2mm_PLA.gcode").arg(i, 3, 10, QChar('0')));
        l.fileLastModifiedTimeList.push_back("2024-06-11 10:20:30:123+7200");
        l.addStatInfo(3600.0f + i, 12.5f, 0.0f);
    }
    return l;
}

// The first write happens before the counter is read, so what only a first write allocates stays
// out of allocs/frame. It also gives the frame size used for the byte rate.
template <typename Message>
void encodeBench(benchmark::State &state, const Message &message)
{
    QByteArray frame;
    message.getBuffer(frame);
    const long long before = allocations();
    for (auto _ : state) {
        message.getBuffer(frame);
        benchmark::DoNotOptimize(frame.constData());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * frame.size());
    state.counters["allocs/frame"] = double(allocations() - before) / double(state.iterations());
    state.counters["frame bytes"] = frame.size();
}

// One target is loaded again and again, so after the first pass this measures refilling a message
// that already holds values, not building a new one.
template <typename Message>
void decodeBench(benchmark::State &state, const Message &message)
{
    QByteArray frame;
    message.getBuffer(frame);
    Message target;
    const long long before = allocations();
    for (auto _ : state) {
        const bool ok = target.loadBuffer(frame, 0, frame.size());
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * frame.size());
    state.counters["allocs/frame"] = double(allocations() - before) / double(state.iterations());
    state.counters["frame bytes"] = frame.size();
}

void BM_EncodeHomeInfo(benchmark::State &state)
{
    encodeBench(state, typicalHome());
}
void BM_DecodeHomeInfo(benchmark::State &state)
{
    decodeBench(state, typicalHome());
}
void BM_EncodeFileList200(benchmark::State &state)
{
    encodeBench(state, fileList(200));
}
void BM_DecodeFileList200(benchmark::State &state)
{
    decodeBench(state, fileList(200));
}

// About 10 MB of mixed frames: status snapshots, queries, directory pages
// and 4 KiB file chunks.
QByteArray mixedStream()
{
    QByteArray home, query, list, chunk;
    typicalHome().getBuffer(home);
    QueryCommand q;
    q.command = "home.getinfo";
    q.getBuffer(query);
    fileList(20).getBuffer(list);
    LocalFileData c;
    c.buffer = QByteArray(4096, 'g');
    c.bufLength = c.buffer.size();
    c.getBuffer(chunk);
    QByteArray stream;
    stream.reserve(10 * 1000 * 1000 + 10000);
    // The size is tested before a whole round of five frames is added, so the stream ends on a
    // frame boundary and can pass 10,000,000 bytes. The extra reserve is room for that overshoot.
    while (stream.size() < 10 * 1000 * 1000)
        stream += home + query + list + chunk + query;
    return stream;
}

// Cut the stream as it arrives in pieces of `state.range(0)` bytes (0: in
// one block), loading every frame into its class.
void BM_CutStream(benchmark::State &state)
{
    // Static, so the stream is built once for all piece sizes, and before the counter is read.
    static const QByteArray stream = mixedStream();
    const int piece = state.range(0) > 0 ? int(state.range(0)) : stream.size();
    long long frames = 0;
    const long long before = allocations();
    for (auto _ : state) {
        // The reader and messages are new in each iteration, so their first allocations are
        // counted and spread over its frames.
        FrameReader reader;
        HomeInfo home;
        QueryCommand query;
        LocalFileListInfo list;
        LocalFileData chunk;
        QByteArray frame;
        int typeID = 0;
        for (int at = 0; at < stream.size(); at += piece) {
            // A frame may end in a later piece: at 1460 bytes, a 4096-byte chunk needs at least
            // three. The inner loop therefore takes out every complete frame, then goes back for
            // more input. The last piece may be short, as mid() stops at the end.
            reader.append(stream.mid(at, piece));
            while (reader.readFrame(frame, typeID) == FrameReader::FrameReady) {
                ++frames;
                switch (typeID) {
                case MessageType::HomeInfo: home.loadBuffer(frame, 0, frame.size()); break;
                case MessageType::QueryCommand: query.loadBuffer(frame, 0, frame.size()); break;
                case MessageType::LocalFileListInfo: list.loadBuffer(frame, 0, frame.size()); break;
                case MessageType::LocalFileData: chunk.loadBuffer(frame, 0, frame.size()); break;
                default: break;
                }
            }
        }
    }
    state.SetItemsProcessed(frames);
    state.SetBytesProcessed(state.iterations() * stream.size());
    // Divided by frames, not iterations, because one iteration cuts many frames.
    state.counters["allocs/frame"] = double(allocations() - before) / double(frames);
}

} // namespace

BENCHMARK(BM_EncodeHomeInfo);
BENCHMARK(BM_DecodeHomeInfo);
BENCHMARK(BM_EncodeFileList200);
BENCHMARK(BM_DecodeFileList200);
BENCHMARK(BM_CutStream)->Arg(0)->Arg(65536)->Arg(1460)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
