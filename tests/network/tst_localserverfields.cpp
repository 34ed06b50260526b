// The local message service and a real screen object against frames whose
// numbers sit at the edges of their width: every 1-, 2-, 4- and 8-byte
// value of every message class, alone, all at once and side by side with
// its neighbour (an index beside a size), sent as a local program would.
// The service takes every frame and the screen answers afterwards; under
// the sanitizer build any overflow they cause stops the run. The pages and
// sizes that once wrapped are checked by their answers too.

#include "localserverharness.h"
#include "printinspector.h"
#include "protocoltestutil.h"
#include "screenfixture.h"
#include "settingsinspector.h"
#include "testroot.h"

#include <QTest>

#include <climits>
#include <cstring>

using namespace localtest;
using namespace kwqscreen;

// The screen started as on the device, with `freeKiB` free on the storage.
struct Screen {
    static void makeReady(PaintWidget &s, qint64 freeKiB)
    {
        splashOver(s);
        SettingsInspector(s).storageAvailableInKBytes() = freeKiB;
    }
    static int uploads(PaintWidget &s) { return int(PrintInspector(s).uploadFiles().size()); }
};

namespace {

// Where each width's values lie in a frame, from its header's counts.
struct Layout {
    int count[4] = {0, 0, 0, 0}; // 1-, 2-, 4- and 8-byte values
    int offset[4] = {0, 0, 0, 0};
};

Layout layoutOf(const QByteArray &frame)
{
    Layout l;
    int at = BaseProtocol::HeaderBytes;
    static const int widths[4] = {1, 2, 4, 8};
    for (int w = 0; w < 4; ++w) {
        quint16 n = 0;
        std::memcpy(&n, frame.constData() + 18 + 2 * w, 2);
        l.count[w] = n;
        l.offset[w] = at;
        at += n * widths[w];
    }
    return l;
}

// The edges of each width, as raw bits: integers at both ends and around
// zero, the index that overflowed beside a page size, and for the widths a
// float or double travels in, infinities and NaN.
const QList<quint64> &edges(int width)
{
    static const QList<quint64> one{0, 1, 0x7f, 0x80, 0xff};
    static const QList<quint64> two{0, 1, 0x7fff, 0x8000, 0xffff};
    static const QList<quint64> four{0, 1, 0xffffffffu, 0x7fffffffu, 0x80000000u, 2147483000u, 0x7f800000u,
                                     0x7fc00000u};
    static const QList<quint64> eight{0,
                                      1,
                                      ~quint64(0),
                                      quint64(LLONG_MAX),
                                      quint64(LLONG_MIN),
                                      quint64(6900000000000000000LL),
                                      0x7ff0000000000000ULL,
                                      0x7ff8000000000000ULL};
    switch (width) {
    case 1: return one;
    case 2: return two;
    case 4: return four;
    default: return eight;
    }
}

// Neighbours set together: an index with its size, two sizes with their
// sum.
const QList<QPair<quint64, quint64>> &pairs(int width)
{
    static const QList<QPair<quint64, quint64>> four{
        {2147483000u, 1000u}, {0xffffffffu, 0x80000000u}, {0x80000000u, 0xffffffffu}, {0x7fffffffu, 0x7fffffffu},
        {1u, 0x80000000u}};
    static const QList<QPair<quint64, quint64>> eight{{quint64(6900000000000000000LL), quint64(6900000000000000000LL)},
                                                      {quint64(LLONG_MAX), 1},
                                                      {quint64(LLONG_MIN), ~quint64(0)}};
    static const QList<QPair<quint64, quint64>> none;
    return width == 4 ? four : width == 8 ? eight : none;
}

void setValue(QByteArray &frame, const Layout &l, int w, int index, quint64 bits)
{
    static const int widths[4] = {1, 2, 4, 8};
    std::memcpy(frame.data() + l.offset[w] + index * widths[w], &bits, size_t(widths[w]));
}

// A frame of every class, filled where a class holds items, sent directly
// (descriptor -1) so that the messages only a local program may send act.
QList<QByteArray> seedFrames()
{
    QList<QByteArray> seeds;
    for (int id : prototest::builtTypeIDs())
        seeds << prototest::encode(*prototest::makeMessage(id));
    UploadQueueQueryInfo queue;
    queue.addNewUploadQueueItem(UploadQueueItemInfo());
    seeds << prototest::encode(queue);
    SummaryTaskListQueryInfo summary;
    summary.addNewSummaryTaskItem(SummaryTaskListItemInfo());
    seeds << prototest::encode(summary);
    TempTaskListInfo temp;
    temp.addNewTempTask(PowerLossInfo());
    seeds << prototest::encode(temp);
    CameraInfo camera;
    camera.addNewCameraPath(QStringLiteral("/dev/video0"));
    seeds << prototest::encode(camera);
    return seeds;
}

// Each seed with one value at each edge, all values at each edge, and each
// value and its neighbour at each pair.
QList<QByteArray> edgeFrames(const QByteArray &seed)
{
    QList<QByteArray> frames;
    const Layout l = layoutOf(seed);
    for (int w = 0; w < 4; ++w) {
        const int width = 1 << w;
        for (quint64 bits : edges(width)) {
            QByteArray all = seed;
            for (int i = 0; i < l.count[w]; ++i) {
                QByteArray one = seed;
                setValue(one, l, w, i, bits);
                frames << one;
                setValue(all, l, w, i, bits);
            }
            if (l.count[w] > 1)
                frames << all;
        }
        for (const auto &pair : pairs(width)) {
            for (int i = 0; i + 1 < l.count[w]; ++i) {
                QByteArray both = seed;
                setValue(both, l, w, i, pair.first);
                setValue(both, l, w, i + 1, pair.second);
                frames << both;
            }
        }
    }
    return frames;
}

int typeOf(const QByteArray &frame)
{
    return BaseProtocol::ParseTypeID(frame, 0, frame.size());
}

// Send a request and read the next frame as its answer (as constructed
// when none came).
template <class Answer>
Answer ask(Peer &peer, const BaseProtocol &request)
{
    const int before = peer.frames().size();
    peer.send(request);
    Answer answer;
    if (peer.waitFrames(before + 1))
        answer.loadBuffer(peer.frames().at(before), 0, peer.frames().at(before).size());
    return answer;
}

} // namespace

class TestLocalServerFields : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyFieldAtItsEdges();
    void pagesAndSizesAtTheLimits();

private:
    std::unique_ptr<WarningGuard> guard;
};

void TestLocalServerFields::init()
{
    guard = std::make_unique<WarningGuard>();
}

void TestLocalServerFields::cleanup()
{
    QCOMPARE(guard->take(), QStringList());
    guard.reset();
}

void TestLocalServerFields::everyFieldAtItsEdges()
{
    ScreenFixture fx;
    Screen::makeReady(fx.screen(), 1024 * 1024);
    PrintLogStandIn printLog;
    LocalLink link(&fx.screen(), &printLog);
    QVERIFY(link.start());
    Peer peer;
    QVERIFY(peer.connectTo(link.port));
    // One upload in the queue, so that its pages are cut from a list.
    UploadQueueData report;
    report.taskID = 1;
    report.uploadState = UPLOAD_RUN;
    report.fileSize = 100;
    report.sendBytes = 10;
    report.fileName = QStringLiteral("/home/root/a.gcode");
    peer.send(report);
    QTRY_COMPARE(Screen::uploads(fx.screen()), 1);

    int sent = 0;
    int settings = 0;
    for (const QByteArray &seed : seedFrames()) {
        const QList<QByteArray> frames = edgeFrames(seed);
        QByteArray batch;
        for (const QByteArray &frame : frames)
            batch += frame;
        peer.sendRaw(batch);
        sent += frames.size();
        // The service took every frame (the connection stays) and the
        // screen still answers.
        peer.send(query(QStringLiteral("setting.getinfo")));
        ++settings;
        QVERIFY2(kwqtest::waitFor(
                     [&] {
                         int answers = 0;
                         for (const QByteArray &f : peer.frames())
                             answers += typeOf(f) == MessageType::SettingInfo ? 1 : 0;
                         return answers == settings;
                     },
                     10000),
                 qPrintable(QStringLiteral("no answer after the frames of type %1").arg(typeOf(seed))));
        QCOMPARE(peer.socket.state(), QAbstractSocket::ConnectedState);
    }
    QCOMPARE(link.counts().clients, 1);
    qInfo("%d frames", sent);
}

// The answers to the frames that once wrapped: an upload start whose sizes
// add up past 64 bits needs more than the storage has, and a page at the
// last index there is holds the newest upload only.
void TestLocalServerFields::pagesAndSizesAtTheLimits()
{
    ScreenFixture fx;
    Screen::makeReady(fx.screen(), 1024 * 1024);
    LocalLink link(&fx.screen());
    QVERIFY(link.start());
    Peer peer;
    QVERIFY(peer.connectTo(link.port));
    UploadQueueData report;
    report.taskID = 1;
    report.fileSize = 100;
    report.fileName = QStringLiteral("/home/root/a.gcode");
    peer.send(report);
    QTRY_COMPARE(Screen::uploads(fx.screen()), 1);

    auto start = [&](qint64 fileSize, qint64 dataSize) {
        FileUploadStartCommand command;
        command.fileName = QStringLiteral("big.gcode");
        command.fileSize = fileSize;
        command.dataSize = dataSize;
        return ask<FileUploadStartResponse>(peer, command).result;
    };
    QCOMPARE(start(1000, 1000), START_OK);
    QCOMPARE(start(6900000000000000000LL, 6900000000000000000LL), START_DISKFULL);
    QCOMPARE(start(LLONG_MAX, LLONG_MAX), START_DISKFULL);

    auto page = [&](qint32 index, qint32 size) {
        UploadQueueQueryCommand q;
        q.queueIndex = index;
        q.querySize = size;
        return ask<UploadQueueQueryInfo>(peer, q);
    };
    const UploadQueueQueryInfo last = page(2147483000, 1000);
    QCOMPARE(last.totalSize, 1);
    QCOMPARE(last.queueIndex, 2147483000);
    QCOMPARE(last.getUploadQueueItemCount(), 1); // the newest only
    const UploadQueueQueryInfo backwards = page(-1, INT_MIN);
    QCOMPARE(backwards.totalSize, 1);
    QCOMPARE(backwards.getUploadQueueItemCount(), 1);
    const UploadQueueQueryInfo whole = page(0, INT_MAX);
    QCOMPARE(whole.getUploadQueueItemCount(), 2); // the newest, then the page
}

KWQ_SCREEN_TEST_MAIN(TestLocalServerFields)
#include "tst_localserverfields.moc"
