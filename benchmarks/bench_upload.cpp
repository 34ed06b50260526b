// Upload throughput over loopback: a desktop client's 256 MB in 64 KiB
// pieces, each answer awaited as desktop clients do, to the built
// KWQFileDaemon (stand-in screen on its link, stand-in sync tool, storage
// in a temporary device root), side by side with a plain socket copy of the
// same bytes by the same client: a minimal receiver that writes each piece
// to a file in the same folder and answers 36 bytes. The ratio of the two
// rates is what the daemon's own work costs.

#include "network/protocol-ui.h"
#include "network/protocol-upload.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

// 256 MiB in 64 KiB pieces is exactly 4096 pieces. The size must stay a multiple of PIECE_BYTES,
// because the benchmarks compare the bytes sent with UPLOAD_BYTES for equality.
constexpr qint64 UPLOAD_BYTES = 256LL * 1024 * 1024;
constexpr int PIECE_BYTES = 64 * 1024;

// ---- Sockets ----

int listenLoopback(quint16 &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 here, so the kernel picks a free one at bind; getsockname then reads it
    // back for the caller. On failure `port` is left as it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), len) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

int connectLoopback(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    // Each frame is followed by a wait for its answer, so without TCP_NODELAY the last partial
    // segment could be held back until earlier data is acknowledged.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

bool sendAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into a false return instead of a SIGPIPE that would end the benchmark.
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

bool recvAll(int fd, char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size_t(size), 0);
        // 0 means the peer closed; inside a frame that is as much a failure as an error.
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// One whole frame; empty when the peer went.
QByteArray recvFrame(int fd)
{
    char head[4];
    if (!recvAll(fd, head, 4))
        return {};
    const qint32 size = qFromLittleEndian<qint32>(head);
    // The length counts the bytes after itself, so the shortest frame accepted is 28 bytes in all,
    // which lets callers read the type at offset 4 unchecked. The upper bound keeps a garbled
    // length from causing a huge allocation.
    if (size < 24 || size > 32 * 1024 * 1024)
        return {};
    // The length prefix stays in the returned frame, so the offsets used by firstValue and
    // plainReceiver count from the prefix.
    QByteArray frame(size + 4, Qt::Uninitialized);
    std::memcpy(frame.data(), head, 4);
    return recvAll(fd, frame.data() + 4, size) ? frame : QByteArray();
}

// The first 4-byte value of a frame without 1- and 2-byte values.
qint32 firstValue(const QByteArray &frame)
{
    // The value follows the 4-byte length and 24 bytes of header. A shorter frame, including the
    // empty one of a failed recvFrame, gives -1.
    return frame.size() >= 32 ? qFromLittleEndian<qint32>(frame.constData() + 28) : -1;
}

// ---- The client ----

// Upload UPLOAD_BYTES as one G-code file; the bytes that were answered OK.
qint64 uploadOnce(int fd, const QString &name)
{
    FileUploadStartCommand startCommand;
    startCommand.fileName = name;
    startCommand.fileSize = UPLOAD_BYTES;
    startCommand.dataSize = 0;
    QByteArray frame;
    startCommand.getBuffer(frame);
    if (!sendAll(fd, frame.constData(), frame.size()) || firstValue(recvFrame(fd)) != START_OK)
        return 0;

    // The piece is encoded once and sent again and again; only its number changes, so the client's
    // own encoding stays out of the per-piece cost.
    UploadFileData piece;
    piece.bufLength = PIECE_BYTES;
    piece.buffer = QByteArray(PIECE_BYTES, 'G');
    piece.getBuffer(frame);
    qint64 sent = 0;
    // Numbers run from 1 to 4096 for a full upload. The byte count ends the loop, not the kind of
    // answer.
    for (qint32 bufId = 1; sent < UPLOAD_BYTES; ++bufId) {
        const qint32 wireId = qToLittleEndian(bufId);
        // Four bytes replace four, so the frame's length and all later offsets stay valid.
        frame.replace(28, int(sizeof wireId), reinterpret_cast<const char *>(&wireId), int(sizeof wireId));
        if (!sendAll(fd, frame.constData(), frame.size()))
            return sent;
        // Only one piece is under way at a time, so the measured rate includes a full round trip
        // per piece.
        const qint32 result = firstValue(recvFrame(fd));
        if (result != UPLOADFILE_OK && result != UPLOADFILE_COMPLETE)
            return sent;
        sent += PIECE_BYTES;
    }
    return sent;
}

// ---- The plain receiver ----

// Takes one client: writes the array of every piece to a file in `folder`
// and answers every piece with a 36-byte frame (a start with its answer).
void plainReceiver(int listener, QString folder)
{
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // Both answers are encoded before the loop, which leaves only receiving, writing and sending
    // per piece.
    UploadFileDataResponse answer;
    answer.uploadRet = UPLOADFILE_OK;
    QByteArray answerFrame;
    answer.getBuffer(answerFrame);
    FileUploadStartResponse accepted;
    accepted.result = START_OK;
    QByteArray acceptedFrame;
    accepted.getBuffer(acceptedFrame);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/plain.gcode"));
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (;;) {
        const QByteArray frame = recvFrame(fd);
        // An empty frame is the normal end: the client has closed its socket.
        if (frame.isEmpty())
            break;
        const qint32 typeID = qFromLittleEndian<qint32>(frame.constData() + 4);
        if (typeID == MessageType::UploadFileData && frame.size() > 40) {
            // The array starts at offset 40, so a frame of 65576 bytes writes 65536. A short write
            // ends the loop and closes the socket, which the client sees as a missing answer.
            const qint64 n = frame.size() - 40;
            if (::write(file, frame.constData() + 40, size_t(n)) != n)
                break;
        }
        const QByteArray &reply = typeID == MessageType::FileUploadStartCommand ? acceptedFrame : answerFrame;
        if (!sendAll(fd, reply.constData(), reply.size()))
            break;
    }
    ::close(file);
    ::close(fd);
}

// ---- The daemon's surroundings ----

// The stand-in screen: takes the link and reads what comes until closed.
class StandInScreen
{
public:
    StandInScreen()
        : listener(listenLoopback(port))
        , reader([this] {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            char sink[4096];
            // `stop` is looked at only between reads; a blocked recv returns when the other end
            // closes.
            while (fd >= 0 && !stop && ::recv(fd, sink, sizeof sink, 0) > 0) {
            }
            if (fd >= 0)
                ::close(fd);
        })
    {
    }
    ~StandInScreen()
    {
        // Shutting down the listener wakes a thread still blocked in accept4, so the join also
        // ends when nobody ever connected. The listener is closed only after the join, as the
        // thread uses it.
        stop = true;
        ::shutdown(listener, SHUT_RDWR);
        reader.join();
        ::close(listener);
    }
    // Must be declared before `listener`, whose initializer fills it in; declared later, its
    // default would reset it to 0.
    quint16 port = 0;

private:
    int listener;
    std::atomic_bool stop{false};
    // Declared last so that the thread starts only once the port, the listener and `stop` are
    // initialized.
    std::thread reader;
};

// The destructor ends the daemon first; the members then go in reverse order, so the screen's
// reader finds its link closed before it is joined, and the root folder is removed last.
struct DaemonRun {
    QTemporaryDir root;
    StandInScreen screen;
    QProcess daemon;
    quint16 uploadPort = 0;

    QString storage() const { return root.path() + QStringLiteral("/home/root"); }

    bool start()
    {
        const QString bin = QCoreApplication::applicationDirPath();
        if (QProcess::execute(bin + QStringLiteral("/devroot"), {root.path()}) != 0)
            return false;
        QDir().mkpath(root.path() + QStringLiteral("/bin"));
        QFile sync(root.path() + QStringLiteral("/bin/sync"));
        if (!sync.open(QIODevice::WriteOnly) || sync.write("#!/bin/sh\nexit 0\n") < 0)
            return false;
        // Closing flushes the script to disk before anything can run it, and a file still open for
        // writing cannot be executed.
        sync.close();
        sync.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The probe socket only finds a free port and is closed at once so that the daemon can
        // bind the same number.
        const int probe = listenLoopback(uploadPort);
        ::close(probe);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KWQ_SYSROOT"), root.path());
        env.insert(QStringLiteral("KWQ_UPLOAD_PORT"), QString::number(uploadPort));
        env.insert(QStringLiteral("KWQ_LOCAL_PORT"), QString::number(screen.port));
        env.insert(QStringLiteral("KWQ_LISTEN_ADDRESS"), QStringLiteral("127.0.0.1"));
        daemon.setProcessEnvironment(env);
        daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon.setStandardOutputFile(QProcess::nullDevice());
        daemon.start(bin + QStringLiteral("/KWQFileDaemon"), QStringList());
        // This tells only that the process runs, not that it listens; connectClient polls for
        // that.
        return daemon.waitForStarted(5000);
    }

    // A client once the daemon listens.
    int connectClient()
    {
        // 250 tries 20 ms apart give the daemon about 5 seconds to open its port.
        for (int i = 0; i < 250; ++i) {
            const int fd = connectLoopback(uploadPort);
            if (fd >= 0)
                return fd;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    ~DaemonRun()
    {
        daemon.terminate();
        if (!daemon.waitForFinished(5000))
            daemon.kill();
        // Waits for the process to be gone after a kill; returns at once if it had already
        // finished.
        daemon.waitForFinished(5000);
    }
};

// ---- Benchmarks ----

void BM_UploadToDaemon(benchmark::State &state)
{
    DaemonRun run;
    if (!run.start()) {
        state.SkipWithError("the daemon did not start");
        return;
    }
    const int fd = run.connectClient();
    if (fd < 0) {
        state.SkipWithError("the daemon does not listen");
        return;
    }
    // Wait for its link: a start is refused until then.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // One daemon and one connection serve all iterations, so their start-up is not timed.
    qint64 total = 0;
    for (auto _ : state) {
        const qint64 sent = uploadOnce(fd, QStringLiteral("bench.gcode"));
        if (sent != UPLOAD_BYTES) {
            state.SkipWithError("the upload did not complete");
            break;
        }
        total += sent;
        // Removing the file is kept out of the timing, and each upload starts without the previous
        // one's file.
        state.PauseTiming();
        QFile::remove(run.storage() + QStringLiteral("/bench.gcode"));
        state.ResumeTiming();
    }
    ::close(fd);
    state.SetBytesProcessed(total);
}

void BM_PlainSocketCopy(benchmark::State &state)
{
    QTemporaryDir folder;
    qint64 total = 0;
    for (auto _ : state) {
        quint16 port = 0;
        const int listener = listenLoopback(port);
        // The socket already listens, so the client can connect before the thread reaches accept4.
        std::thread receiver(plainReceiver, listener, folder.path());
        const int fd = connectLoopback(port);
        const qint64 sent = uploadOnce(fd, QStringLiteral("bench.gcode"));
        ::close(fd);
        // The client socket must be closed before this join, since the receiver leaves its loop
        // only when its peer goes or a write or send fails.
        receiver.join();
        ::close(listener);
        if (sent != UPLOAD_BYTES) {
            state.SkipWithError("the copy did not complete");
            break;
        }
        total += sent;
    }
    state.SetBytesProcessed(total);
}

} // namespace

// Real time is used because much of the work happens in another thread or process and in waiting,
// which the benchmark thread's processor time would miss.
BENCHMARK(BM_PlainSocketCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UploadToDaemon)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    // Needed before the benchmarks run, as DaemonRun finds its programs through
    // applicationDirPath.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
