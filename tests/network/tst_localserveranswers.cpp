// The local message service's answers: keyed by connection serials (a late
// answer never reaches a later client with the same socket descriptor),
// the status cache on the monotonic clock, the broadcasts to cloud clients,
// and the wiring to a real screen object and the print-log task.

#include "localserverharness.h"
#include "protocoltestutil.h"
#include "screenfixture.h"
#include "steppedclock.h"
#include "testroot.h"

#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

using namespace localtest;
using namespace kwqscreen;

namespace {

// A peer on a bare socket, for the case where the kernel's descriptors are
// what matters: shutting down its sending side ends the connection for the
// server while its own descriptor stays taken.
class RawPeer
{
public:
    ~RawPeer()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Take a descriptor now, connect later.
    void open()
    {
        if (fd < 0)
            fd = ::socket(AF_INET, SOCK_STREAM, 0);
    }
    bool connectTo(quint16 port)
    {
        open();
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
    }
    bool send(const BaseProtocol &message)
    {
        const QByteArray frame = frameOf(message);
        return ::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) == frame.size();
    }
    void endSending() { ::shutdown(fd, SHUT_WR); }
    // Bytes that have arrived so far (does not block).
    QByteArray received()
    {
        pollfd p {fd, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            char buf[4096];
            const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0)
                break;
            bytes.append(buf, int(n));
        }
        return bytes;
    }

    int fd = -1;
    QByteArray bytes;
};

qint64 descriptorOf(const QByteArray &frame)
{
    QueryCommand any; // every class reads the header alike
    any.loadBuffer(frame, 0, frame.size());
    return any.descriptor;
}

} // namespace

class TestLocalServerAnswers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lateAnswerNeverReachesANewClient();
    void statusCacheServesWithin2000ms();
    void everyQueryGoesOnBeforeTheFirstAnswer();
    void answerForAGoneClientRefreshesTheCache();
    void wallClockDoesNotMoveTheCache();
    void broadcastsReachCloudClientsOnly();
    void printOperationAnswerBytes();

private:
    std::unique_ptr<WarningGuard> guard;
};

void TestLocalServerAnswers::init()
{
    guard = std::make_unique<WarningGuard>();
}

void TestLocalServerAnswers::cleanup()
{
    QCOMPARE(guard->take(), QStringList());
    guard.reset();
}

// Client A asks for the settings while the GUI thread is held; A goes, B
// comes and is given A's socket descriptor; then the GUI thread answers A.
// B receives nothing of it: its first frame is the answer to its own query.
void TestLocalServerAnswers::lateAnswerNeverReachesANewClient()
{
    ScreenFixture fx;
    LocalLink link(&fx.screen());
    std::atomic_int settingQueries{0};
    std::atomic<qintptr> serialA{-1};
    QObject::connect(&link.task(), &LocalServerTask::request_settinginfo, &link.task(),
                     [&](qintptr serial, qint64) {
                         serialA = serial;
                         ++settingQueries;
                     },
                     Qt::DirectConnection);
    QVERIFY(link.start());

    // From here until the release nothing runs the test's event loop: the
    // screen lives on this thread, so it cannot answer.
    RawPeer a;
    QVERIFY(a.connectTo(link.port));
    QVERIFY(holdUntil([&] { return link.counts().clients == 1; }));
    const QList<qintptr> socketsA = LocalServerInspector::socketDescriptors(link.task());
    QVERIFY(a.send(query(QStringLiteral("setting.getinfo"), 111)));
    QVERIFY(holdUntil([&] { return settingQueries == 1; }));
    // B's own descriptor is taken first, so that the server's next one is
    // the one A's connection leaves free.
    RawPeer b;
    b.open();
    a.endSending();
    QVERIFY(holdUntil([&] { return link.counts().clients == 0; }));
    QVERIFY(holdUntil([&] { return ::fcntl(int(socketsA.first()), F_GETFD) == -1; }));

    QVERIFY(b.connectTo(link.port));
    QVERIFY(holdUntil([&] { return link.counts().clients == 1; }));
    QCOMPARE(LocalServerInspector::socketDescriptors(link.task()), socketsA);

    // The release: the screen answers A, then B asks.
    QVERIFY(link.recorder->waitCount(1));
    QCOMPARE(link.recorder->requests.first().serial, qintptr(serialA));
    QTest::qWait(20);
    QVERIFY(b.send(query(QStringLiteral("setting.getinfo"), 222)));
    QVERIFY(kwqtest::waitFor([&] { return b.received().size() >= 4; }));
    QTest::qWait(20);
    QByteArray got = b.received();
    FrameReader reader;
    reader.append(got);
    QByteArray frame;
    int type = 0;
    QCOMPARE(reader.readFrame(frame, type), FrameReader::FrameReady);
    QCOMPARE(type, int(MessageType::SettingInfo));
    QCOMPARE(descriptorOf(frame), qint64(222));
    QCOMPARE(reader.readFrame(frame, type), FrameReader::NeedMoreData);
    QCOMPARE(reader.bufferedBytes(), qint64(0));
}

// A second "home.getinfo" within 2000 ms of the screen's answer is
// answered from the cache with its own descriptor; after that the screen
// is asked again.
void TestLocalServerAnswers::statusCacheServesWithin2000ms()
{
    SteppedClock clock;
    ScreenFixture fx;
    LocalLink link(&fx.screen());
    QVERIFY(link.start());
    Peer peer;
    QVERIFY(peer.connectTo(link.port));

    peer.send(query(QStringLiteral("home.getinfo"), 1));
    QVERIFY(peer.waitFrames(1));
    clock.advance(LocalServerTask::STATUS_CACHE_MS);
    peer.send(query(QStringLiteral("home.getinfo"), 2));
    QVERIFY(peer.waitFrames(2));
    QCOMPARE(link.recorder->count("request_homeinfo"), 1);
    QCOMPARE(descriptorOf(peer.frames()[1]), qint64(2));
    // Apart from its descriptor the cached answer is the screen's.
    HomeInfo first, cached;
    QVERIFY(first.loadBuffer(peer.frames()[0], 0, peer.frames()[0].size()));
    QVERIFY(cached.loadBuffer(peer.frames()[1], 0, peer.frames()[1].size()));
    cached.descriptor = first.descriptor;
    QCOMPARE(frameOf(cached), peer.frames()[0]);

    clock.advance(1);
    peer.send(query(QStringLiteral("home.getinfo"), 3));
    QVERIFY(peer.waitFrames(3));
    QCOMPARE(link.recorder->count("request_homeinfo"), 2);
    QCOMPARE(descriptorOf(peer.frames()[2]), qint64(3));
}

void TestLocalServerAnswers::everyQueryGoesOnBeforeTheFirstAnswer()
{
    SteppedClock clock;
    ScreenFixture fx;
    LocalLink link(&fx.screen());
    QVERIFY(link.start());
    Peer peer;
    QVERIFY(peer.connectTo(link.port));
    peer.sendRaw(frameOf(query(QStringLiteral("home.getinfo"), 1)) + frameOf(query(QStringLiteral("home.getinfo"), 2)));
    QVERIFY(peer.waitFrames(2));
    QCOMPARE(link.recorder->count("request_homeinfo"), 2);
    QCOMPARE(descriptorOf(peer.frames()[0]), qint64(1));
    QCOMPARE(descriptorOf(peer.frames()[1]), qint64(2));
}

// The screen's answer arrives after its client has gone: dropped, but the
// cache is fresh for the next client.
void TestLocalServerAnswers::answerForAGoneClientRefreshesTheCache()
{
    SteppedClock clock;
    ScreenFixture fx;
    LocalLink link(&fx.screen());
    std::atomic_int statusQueries{0};
    QObject::connect(&link.task(), &LocalServerTask::request_homeinfo, &link.task(),
                     [&](qintptr, qint64) { ++statusQueries; }, Qt::DirectConnection);
    QVERIFY(link.start());

    {
        RawPeer gone;
        QVERIFY(gone.connectTo(link.port));
        QVERIFY(gone.send(query(QStringLiteral("home.getinfo"), 1)));
        QVERIFY(holdUntil([&] { return statusQueries == 1; }));
    }
    QVERIFY(holdUntil([&] { return link.counts().clients == 0; }));
    QVERIFY(link.recorder->waitCount(1)); // the screen answers now
    QTest::qWait(20);

    Peer next;
    QVERIFY(next.connectTo(link.port));
    next.send(query(QStringLiteral("home.getinfo"), 5));
    QVERIFY(next.waitFrames(1));
    QCOMPARE(descriptorOf(next.frames()[0]), qint64(5));
    QCOMPARE(link.recorder->count("request_homeinfo"), 1);
}

// The cache's age is monotonic time: the wall clock set back an hour does
// not keep a stale status, set forward it does not end a fresh one.
void TestLocalServerAnswers::wallClockDoesNotMoveTheCache()
{
    SteppedClock clock;
    const QDateTime start(QDate(2024, 5, 10), QTime(12, 0, 0), Qt::UTC);
    QDateTime wall = start;
    setPlatformClock([&] { return wall; });
    ScreenFixture fx;
    LocalLink link(&fx.screen());
    QVERIFY(link.start());
    Peer peer;
    QVERIFY(peer.connectTo(link.port));

    peer.send(query(QStringLiteral("home.getinfo"), 1));
    QVERIFY(peer.waitFrames(1));
    wall = start.addSecs(3600);
    clock.advance(100);
    peer.send(query(QStringLiteral("home.getinfo"), 2));
    QVERIFY(peer.waitFrames(2));
    QCOMPARE(link.recorder->count("request_homeinfo"), 1);

    wall = start.addSecs(-3600);
    clock.advance(LocalServerTask::STATUS_CACHE_MS);
    peer.send(query(QStringLiteral("home.getinfo"), 3));
    QVERIFY(peer.waitFrames(3));
    QCOMPARE(link.recorder->count("request_homeinfo"), 2);
    setPlatformClock(nullptr);
}

// Each registered cloud client receives each broadcast as one whole frame;
// other clients receive none; a cloud client that left is no longer sent to.
void TestLocalServerAnswers::broadcastsReachCloudClientsOnly()
{
    ScreenFixture fx;
    PaintWidget &screen = fx.screen();
    LocalLink link(&screen);
    QVERIFY(link.start());
    Peer cloud1, cloud2, plain;
    for (Peer *p : {&cloud1, &cloud2, &plain})
        QVERIFY(p->connectTo(link.port));
    cloud1.send(query(QStringLiteral("conn.cloud")));
    cloud2.send(query(QStringLiteral("conn.cloud")));
    QVERIFY(kwqtest::waitFor([&] { return link.counts().cloudClients == 2; }));

    MachineBindCommand bind;
    bind.bindType = BIND_COMMAND_LOGIN;
    bind.userName = QStringLiteral("maker");
    bind.password = QStringLiteral("secret");
    emit screen.signalBroadcastMachineBindRequest(bind);
    TouchUISelectionInfo selection;
    selection.selectionType = UISELECTION_COMPLETE_DONE;
    selection.fileName = QStringLiteral("a.gcode");
    emit screen.signalBroadcastUISelectionInfo(selection);
    for (Peer *p : {&cloud1, &cloud2}) {
        QVERIFY(p->waitFrames(2));
        QCOMPARE(p->frames()[0], frameOf(bind));
        QCOMPARE(p->frames()[1], frameOf(selection));
    }

    cloud2.close();
    QVERIFY(kwqtest::waitFor([&] { return link.counts().cloudClients == 1; }));
    QCOMPARE(link.counts().clients, 2);
    emit screen.signalBroadcastMachineBindRequest(bind);
    QVERIFY(cloud1.waitFrames(3));
    QTest::qWait(20);
    QCOMPARE(cloud1.frames().size(), 3);
    QCOMPARE(cloud2.frames().size(), 2);
    QCOMPARE(plain.frames().size(), 0);
}

// The answer to a print operation: a type-9 frame whose one 1-byte value is
// the result, with the remote descriptor given; nothing for a gone serial.
void TestLocalServerAnswers::printOperationAnswerBytes()
{
    ScreenFixture fx;
    PaintWidget &screen = fx.screen();
    LocalLink link(&screen);
    QVERIFY(link.start());
    Peer peer;
    QVERIFY(peer.connectTo(link.port));
    QVERIFY(link.waitClients(1));
    const qintptr serial = LocalServerInspector::lastSerial(link.task());
    emit screen.response_printoperation(PrintOperationResponse::OPERATE_BUSY, serial + 1, 77);
    emit screen.response_printoperation(PrintOperationResponse::OPERATE_BUSY, serial, 77);
    QVERIFY(peer.waitFrames(1));
    QTest::qWait(20);
    QCOMPARE(peer.frames(), (QList<QByteArray>{prototest::FrameBuilder(9).header(true, false, 77).u8(7).build()}));
}

KWQ_SCREEN_TEST_MAIN(TestLocalServerAnswers)
#include "tst_localserveranswers.moc"
