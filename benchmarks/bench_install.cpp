// A realistic installation beside plain unpacking of the same contents, in
// one run and on one disk: the nine programs (35 MB together, the two
// user interface builds 12 MB each) and the time-zone tree (the files of
// the machine's /usr/share/zoneinfo, or 900 generated ones when it has
// none).
//
//   tar -x               GNU tar unpacks an archive of the same files
//   tar -x + flush       the same, then each of the nine programs flushed
//   install              the install task on the payload (in process, under
//                        a device root whose sync tool is a stand-in): the
//                        walk, every file written beside its target and
//                        flushed, the journal, the renames, the folders
//                        flushed
//
// Each iteration runs the three in turn over trees that already hold the
// same files (as an update finds the old ones), each after a flush of what
// the one before left unwritten. The counters give each variant's mean time
// and the ratios install / tar and install / (tar + flush). The work folder
// is KWQ_BENCH_DIR, else a temporary folder of the system's.

#include "installer/installtask.h"
#include "kwqplatform.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Program sizes in bytes, in payload order: 35 MB together.
const QList<QPair<QString, qint64>> PROGRAMS = {
    {"KWQUI", 12000000},        {"KWQUI_portrait", 12000000}, {"KWQLoader", 500000},
    {"KWQServer", 3000000},     {"KWQFileDaemon", 2500000},   {"KWQUpdater", 1200000},
    {"KWQMonitor", 1200000},    {"KWQTimeSync", 1100000},     {"KWQRestore", 1500000},
};
constexpr int GENERATED_ZONES = 900;
constexpr const char *SYSTEM_ZONEINFO = "/usr/share/zoneinfo";

struct Bench
{
    std::unique_ptr<QTemporaryDir> work;
    QString root;          // the device root
    QString payload;       // the payload, linked into place for each install
    QString tarArchive;
    QString tarTarget;
    int zoneFiles = 0;
    qint64 zoneBytes = 0;
    bool ready = false;
};

bool writeRandom(const QString &path, qint64 size, QRandomGenerator &random)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, '\0');
    for (qint64 done = 0; done < size; done += block.size()) {
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (f.write(block.constData(), qMin<qint64>(block.size(), size - done)) < 0)
            return false;
    }
    return true;
}

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The time-zone tree: the machine's files (its links left out), or a
// generated one of the same shape (60 folders, 900 files of 100 bytes to
// 114 KB).
bool makeZones(const QString &dir, QRandomGenerator &random)
{
    const QString system = QString::fromLatin1(SYSTEM_ZONEINFO);
    if (QFileInfo(system).isDir()) {
        QDirIterator it(system, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = dir + from.mid(system.size());
            if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to))
                return false;
        }
        return true;
    }
    for (int i = 0; i < GENERATED_ZONES; ++i) {
        const QString folder = dir + QStringLiteral("/Region%1").arg(i % 60);
        const qint64 size = i % 97 == 0 ? 114350 : 100 + qint64(random.bounded(4000));
        if (!QDir().mkpath(folder) || !writeRandom(folder + QStringLiteral("/Zone%1").arg(i), size, random))
            return false;
    }
    return true;
}

Bench &bench()
{
    static Bench b;
    static bool made = false;
    if (made)
        return b;
    made = true;
    const QByteArray base = qgetenv("KWQ_BENCH_DIR");
    b.work = std::make_unique<QTemporaryDir>(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench-install-XXXXXX")
                                                            : QString::fromLocal8Bit(base) + QStringLiteral("/bench-install-XXXXXX"));
    const QString w = b.work->path();
    QRandomGenerator random(20240611);

    // The contents, as tar's tree: the programs and resources/zoneinfo.
    const QString contents = w + QStringLiteral("/contents");
    const QString zones = contents + QStringLiteral("/resources/zoneinfo");
    if (!QDir().mkpath(QFileInfo(zones).absolutePath()) || !makeZones(zones, random))
        return b;
    for (const auto &p : PROGRAMS)
        if (!writeRandom(contents + QLatin1Char('/') + p.first, p.second, random))
            return b;
    QDirIterator it(zones, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++b.zoneFiles;
        b.zoneBytes += it.fileInfo().size();
    }
    b.tarArchive = w + QStringLiteral("/contents.tar");
    b.tarTarget = w + QStringLiteral("/tar-target");
    b.payload = w + QStringLiteral("/payload");
    if (!run(QStringLiteral("tar"), {QStringLiteral("-cf"), b.tarArchive, QStringLiteral("-C"), contents,
                                      QStringLiteral(".")})
        || !QDir().mkpath(b.tarTarget)
        || !run(QStringLiteral("python3"),
                {QStringLiteral(KWQ_SOURCE_DIR "/tests/support/kwqpack.py"), QStringLiteral("payload"), b.payload,
                 QStringLiteral("--version=1.2.3.4"), QStringLiteral("--programs"), contents,
                 QStringLiteral("--zoneinfo"), zones}))
        return b;

    // The device root: the installed system's folder, the boot script, the
    // watcher script's folder and a stand-in sync tool.
    b.root = w + QStringLiteral("/root");
    setDeviceRoot(b.root);
    QDir().mkpath(devicePath(QString::fromLatin1(DEFAULT_APPLICATION_PATH)));
    QDir().mkpath(QFileInfo(devicePath(QString::fromLatin1(POWER_WATCH_SCRIPT))).absolutePath());
    QDir().mkpath(QFileInfo(devicePath(QString::fromLatin1(RC_LOCAL_FILE))).absolutePath());
    QFile rc(devicePath(QString::fromLatin1(RC_LOCAL_FILE)));
    rc.open(QIODevice::WriteOnly);
    rc.write("#!/bin/sh -e\nexit 0\n");
    rc.close();
    const QString sync = devicePath(QString::fromLatin1(TOOL_SYNC));
    QDir().mkpath(QFileInfo(sync).absolutePath());
    QFile tool(sync);
    tool.open(QIODevice::WriteOnly);
    tool.write("#!/bin/sh\nexit 0\n");
    tool.close();
    tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    b.ready = true;
    return b;
}

// Write out what the variant before left, untimed, so that no variant
// pays for another's data.
void flushWork()
{
    const int fd = ::open(QFile::encodeName(bench().work->path()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

bool untar()
{
    return run(QStringLiteral("tar"), {QStringLiteral("-xf"), bench().tarArchive, QStringLiteral("-C"), bench().tarTarget});
}

void flushPrograms()
{
    for (const auto &p : PROGRAMS) {
        const int fd = ::open(QFile::encodeName(bench().tarTarget + QLatin1Char('/') + p.first).constData(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

// The payload where the loader leaves it (a second name of the one made
// once, which the installation removes).
bool placePayload()
{
    const QString data = devicePath(QString::fromLatin1(INSTALLER_DATA_FILE));
    QFile::remove(data);
    return ::link(QFile::encodeName(bench().payload).constData(), QFile::encodeName(data).constData()) == 0;
}

bool install()
{
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    kwqinstaller::InstallTask task;
    bool result = false;
    QObject::connect(&task, &kwqinstaller::InstallTask::taskResult, [&](bool r) { result = r; });
    task.processLoop();
    qInstallMessageHandler(previous);
    return result;
}

void BM_InstallBesideTar(benchmark::State &state)
{
    Bench &b = bench();
    if (!b.ready) {
        state.SkipWithError("the contents could not be made");
        return;
    }
    // The trees hold the files once before the first measure.
    if (!untar() || !placePayload() || !install()) {
        state.SkipWithError("a first unpacking failed");
        return;
    }
    double tar = 0, tarFlush = 0, installed = 0;
    for (auto _ : state) {
        flushWork();
        auto t = Clock::now();
        const bool plain = untar();
        tar += seconds(t);
        flushWork();
        t = Clock::now();
        const bool flushed = untar();
        flushPrograms();
        tarFlush += seconds(t);
        const bool placed = placePayload();
        flushWork();
        t = Clock::now();
        const bool ok = placed && install();
        const double s = seconds(t);
        installed += s;
        if (!plain || !flushed || !ok) {
            state.SkipWithError("an unpacking failed");
            return;
        }
        state.SetIterationTime(s);
    }
    const double n = double(state.iterations());
    state.counters["tar_ms"] = 1000 * tar / n;
    state.counters["tar_flush_ms"] = 1000 * tarFlush / n;
    state.counters["install_ms"] = 1000 * installed / n;
    state.counters["install/tar"] = installed / tar;
    state.counters["install/tar+flush"] = installed / tarFlush;
    state.counters["zone_files"] = b.zoneFiles;
    state.counters["zone_MB"] = double(b.zoneBytes) / 1e6;
}

} // namespace

BENCHMARK(BM_InstallBesideTar)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
