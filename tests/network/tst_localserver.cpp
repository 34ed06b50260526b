// The local message service against a real screen object: the programs
// that reach the screen over loopback and where their requests and answers
// go, the byte stream of two interleaved clients, the messages only a local
// program may send (direct against relayed), a server that cannot listen,
// and a peer from outside loopback.

#include "localserverharness.h"
#include "protocoltestutil.h"
#include "screenfixture.h"
#include "cloudinspector.h"
#include "testroot.h"

#include "kwqplatform.h"
#include "utility/config.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

using namespace localtest;
using namespace kwqscreen;
using prototest::FrameBuilder;

struct LocalServerTests {
    // Idle, with the printer link up: print operations are looked at.
    static void makeReady(PaintWidget &s)
    {
        splashOver(s);
    }
    static bool cloudBound(PaintWidget &s) { return CloudInspector(s).isCloudBinded(); }
};
using Screen = LocalServerTests;

namespace {

// The main window's side of the power-loss message.
class MainWindowStandIn : public QObject
{
    Q_OBJECT
public:
    int powerLosses = 0;
public slots:
    void onPowerLossProcess() { ++powerLosses; }
};

const QDateTime kNow(QDate(2024, 5, 10), QTime(12, 0, 0), Qt::UTC);

// The type ID and descriptor of a frame.
QPair<int, qint64> typeAndDescriptor(const QByteArray &frame)
{
    QueryCommand any; // any class reads the header the same way
    any.loadBuffer(frame, 0, frame.size());
    return {BaseProtocol::ParseTypeID(frame, 0, frame.size()), any.descriptor};
}

// A frame cut short inside its byte-array section, its size field fixed
// up so that only the sections disagree.
QByteArray truncatedFrame(QByteArray frame, int cut)
{
    frame.chop(cut);
    prototest::patch<qint32>(frame, 0, qint32(frame.size() - 4));
    return frame;
}

} // namespace

class TestLocalServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void peersReachTheirReceivers();
    void byteStreams_data();
    void byteStreams();
    void privilegedMessages_data();
    void privilegedMessages();
    void uploadStartNames_data();
    void uploadStartNames();
    void portInUseEndsTheTask();
    void peerOutsideLoopbackIsRefused();

private:
    std::unique_ptr<WarningGuard> guard;
};

void TestLocalServer::init()
{
    guard = std::make_unique<WarningGuard>();
    setPlatformClock([] { return kNow; });
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_DATE));
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_HWCLOCK));
}

void TestLocalServer::cleanup()
{
    setPlatformClock(nullptr);
    QCOMPARE(guard->take(), QStringList());
    guard.reset();
}

// Every program that talks to the screen, at once: each request reaches its
// receiver with its connection's serial and the frame's descriptor, and
// each answer goes back to the connection that asked, and to no other.
void TestLocalServer::peersReachTheirReceivers()
{
    ScreenFixture fx;
    PaintWidget &screen = fx.screen();
    Screen::makeReady(screen);
    PrintLogStandIn printLog;
    LocalLink link(&screen, &printLog);
    QVERIFY(link.start());

    Peer remote, uploads, cloud;
    QVERIFY(remote.connectTo(link.port));
    QVERIFY(link.waitClients(1));
    const qintptr remoteSerial = LocalServerInspector::lastSerial(link.task());
    QVERIFY(uploads.connectTo(link.port));
    QVERIFY(cloud.connectTo(link.port));
    QVERIFY(link.waitClients(3));

    // The remote message server relays its client's queries, each stamped
    // with that client's descriptor.
    remote.send(query(QStringLiteral("home.getinfo"), 7001));
    remote.send(query(QStringLiteral("setting.getinfo"), 7002));
    remote.send(query(QStringLiteral("print.getpowerloss"), 7003));
    remote.send(query(QStringLiteral("setting.getcamerainfo"), 7004));
    remote.send(query(QStringLiteral("setting.getcamerastate"), 7005));
    SendGCodeCommand gcode;
    gcode.descriptor = 7006;
    gcode.setCommands({QStringLiteral("G28"), QStringLiteral("M105")});
    remote.send(gcode);
    PrintOperationQueryCommand pause;
    pause.descriptor = 7007;
    pause.operate = PrintOperationQueryCommand::QUERY_PRINTPAUSE;
    remote.send(pause);
    FileSystemRefresh refresh;
    refresh.descriptor = 7008;
    refresh.currentDir = QStringLiteral("/home/root/models");
    remote.send(refresh);
    UploadQueueQueryCommand uploadQuery;
    uploadQuery.descriptor = 7009;
    uploadQuery.queueIndex = 2;
    uploadQuery.querySize = 5;
    remote.send(uploadQuery);
    SummaryTaskListQueryCommand summaryQuery;
    summaryQuery.descriptor = 7010;
    summaryQuery.listIndex = 3;
    remote.send(summaryQuery);
    // The upload daemon's progress.
    UploadQueueData progress;
    progress.taskID = 55;
    progress.sendBytes = 1024;
    uploads.send(progress);
    // Monitor, update checker and time sync: one frame each, then gone.
    for (int i = 0; i < 3; ++i) {
        Peer once;
        QVERIFY(once.connectTo(link.port));
        if (i == 0) {
            once.send(query(QStringLiteral("system.powerloss")));
        } else if (i == 1) {
            UpdateVersionData version;
            version.kwq_major = 1;
            version.kwq_build = 1100;
            once.send(version);
        } else {
            TimeSyncData sync;
            sync.offset_seconds = 3600;
            once.send(sync);
        }
        once.close();
    }
    // The cloud client registers.
    cloud.send(query(QStringLiteral("conn.cloud")));
    QVERIFY(kwqtest::waitFor([&] { return link.counts().cloudClients == 1; }));

    QVERIFY(link.recorder->waitCount(14));
    QHash<QByteArray, Request> seen;
    for (const Request &r : link.recorder->requests)
        seen.insert(r.name, r);
    const QList<QPair<QByteArray, qint64>> relayed = {
        {"request_homeinfo", 7001},       {"request_settinginfo", 7002},    {"request_powerlossinfo", 7003},
        {"request_camerainfo", 7004},     {"request_camerastate", 7005},    {"request_printoperation", 7007},
        {"request_uploadqueueinfo", 7009}, {"request_summarytasklistinfo", 7010},
    };
    for (const auto &r : relayed) {
        QVERIFY2(seen.contains(r.first), r.first.constData());
        QCOMPARE(seen[r.first].serial, remoteSerial);
        QCOMPARE(seen[r.first].remote, r.second);
    }
    QCOMPARE(seen["request_sendgcode"].value.toStringList(), (QStringList{"G28", "M105"}));
    QCOMPARE(seen["request_filesytemrefresh"].value.toString(), QStringLiteral("/home/root/models"));
    QCOMPARE(seen["request_uploadqueuedata"].value.value<UploadQueueData>().taskID, qint64(55));
    QCOMPARE(seen["request_versioninfo"].value.value<UpdateVersionData>().kwq_build, 1100);
    QCOMPARE(seen["request_timesync"].value.toLongLong(), qint64(3600));
    QVERIFY(seen.contains("request_powerlossevent"));
    QCOMPARE(printLog.queries, 1);
    // The time correction reached the clock, by argument list.
    QTRY_COMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_DATE)),
                 (QList<QStringList>{{"-s", "2024-05-10 13:00:00 +0000"}}));
    QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_HWCLOCK)), QList<QStringList>{{"-w"}});

    // The answer the screen's upload area gives, as it would give it (the
    // screen answers both camera queries itself).
    UploadQueueQueryInfo page;
    page.descriptor = seen["request_uploadqueueinfo"].remote;
    emit screen.response_uploadqueueinfo(seen["request_uploadqueueinfo"].serial, page);

    // Home, settings, power loss, both camera queries, print operation,
    // upload queue and task list: all to the remote server, each with its
    // client's descriptor.
    const QSet<QPair<int, qint64>> expected = {{2, 7001},  {9, 7007},  {10, 7002}, {11, 7003},
                                               {32, 7009}, {35, 7010}, {36, 7004}, {36, 7005}};
    auto answers = [&] {
        QSet<QPair<int, qint64>> set;
        for (const QByteArray &f : remote.frames())
            set.insert(typeAndDescriptor(f));
        return set;
    };
    QVERIFY(kwqtest::waitFor([&] { return answers() == expected; }));
    PrintOperationResponse answer;
    for (const QByteArray &f : remote.frames())
        if (BaseProtocol::ParseTypeID(f, 0, f.size()) == MessageType::PrintOperationResponse)
            QVERIFY(answer.loadBuffer(f, 0, f.size()));
    QCOMPARE(answer.operateRet, PrintOperationResponse::OPERATE_IS_STOP); // nothing prints

    // The cloud client gets the bind request and answers it.
    MachineBindCommand bind;
    bind.bindType = BIND_COMMAND_SEND;
    bind.userName = QStringLiteral("maker");
    emit screen.signalBroadcastMachineBindRequest(bind);
    QVERIFY(cloud.waitFrames(1));
    QCOMPARE(cloud.frames().first(), frameOf(bind));
    MachineBindInfo result;
    result.resultType = BIND_RESULT_CLIENT_UNBINDED;
    cloud.send(result);
    QVERIFY(link.recorder->waitCount(15));
    QCOMPARE(link.recorder->requests.last().name, QByteArray("request_machinebindinfo"));
    QCOMPARE(link.recorder->requests.last().value.toStringList(), (QStringList{"7", "true"}));

    // Nothing went astray.
    QTest::qWait(50);
    QCOMPARE(answers(), expected);
    QCOMPARE(uploads.frames().size(), 0);
    QCOMPARE(cloud.frames().size(), 1);
}

// ---- Byte streams of two interleaved clients ----

namespace {

struct Step {
    int client;
    QByteArray bytes;
};
struct Expected {
    int client;
    qint64 remote;
};
struct ByteRow {
    QList<Step> steps;
    QList<Expected> requests;     // in order of emission
    QByteArray replies[2];        // bytes each client receives, in order
    bool closed[2] = {false, false};
    int cloudClients = 0;
};

// A query the screen answers with one camera answer carrying the
// descriptor; the rows count those answers apart from their own replies.
QByteArray ping(qint64 descriptor)
{
    return frameOf(query(QStringLiteral("setting.getcamerastate"), descriptor));
}

QList<Step> interleave(const QByteArray &a, const QByteArray &b, int piece)
{
    QList<Step> steps;
    for (int at = 0; at < qMax(a.size(), b.size()); at += piece) {
        if (at < a.size())
            steps.append({0, a.mid(at, piece)});
        if (at < b.size())
            steps.append({1, b.mid(at, piece)});
    }
    return steps;
}

QList<QPair<QByteArray, ByteRow>> byteRows()
{
    QList<QPair<QByteArray, ByteRow>> rows;
    {
        ByteRow r;
        r.steps = interleave(ping(101), ping(201), 1);
        r.requests = {{0, 101}, {1, 201}};
        rows.append({"one-byte pieces", r});
    }
    {
        ByteRow r;
        r.steps = {{0, ping(101) + ping(102)}, {1, ping(201) + ping(202)}};
        r.requests = {{0, 101}, {0, 102}, {1, 201}, {1, 202}};
        rows.append({"two frames in one read", r});
    }
    {
        ByteRow r;
        const QByteArray a = ping(102), b = ping(202);
        const int half = a.size() / 2;
        r.steps = {{0, ping(101) + a.left(half)}, {1, ping(201) + b.left(half)}, {0, a.mid(half)}, {1, b.mid(half)}};
        r.requests = {{0, 101}, {1, 201}, {0, 102}, {1, 202}};
        rows.append({"a whole frame and half the next", r});
    }
    {
        ByteRow r;
        for (int k = 1; k < ping(0).size(); ++k) {
            const QByteArray a = ping(1000 + k), b = ping(2000 + k);
            r.steps.append({{0, a.left(k)}, {1, b.left(k)}, {0, a.mid(k)}, {1, b.mid(k)}});
            r.requests.append({{0, 1000 + k}, {1, 2000 + k}});
        }
        rows.append({"split at every offset", r});
    }
    {
        ByteRow r;
        HomeInfo answerType;
        answerType.descriptor = 5;
        r.steps = {{0, FrameBuilder(77).header(true, false, 5).i32(1).build() + ping(101)},
                   {1, frameOf(answerType) + ping(201)}};
        r.requests = {{0, 101}, {1, 201}};
        rows.append({"an unknown type and an answer type are dropped", r});
    }
    {
        ByteRow r;
        const QByteArray op = FrameBuilder(8).header(true, false, 4242).u8(1).str("a.gcode").build();
        r.steps = {{0, truncatedFrame(op, 4) + ping(101)}, {1, ping(201)}};
        r.requests = {{0, 101}, {1, 201}};
        r.replies[0] = FrameBuilder(9).header(false, false, 4242).u8(12).build();
        rows.append({"a truncated print operation gets OPERATE_FAILED", r});
    }
    {
        ByteRow r;
        const QByteArray up = FrameBuilder(12).header(true, false, 4343).i64(100).i64(7).str("a.gcode").build();
        r.steps = {{0, truncatedFrame(up, 4) + ping(101)}, {1, ping(201)}};
        r.requests = {{0, 101}, {1, 201}};
        r.replies[0] = FrameBuilder(13).header(false, false, 4343).i32(2).i64(0).i64(0).str("").build();
        rows.append({"a truncated upload start gets START_ERROR", r});
    }
    const QList<QPair<QByteArray, qint32>> badSizes = {
        {"size 0", 0}, {"size -5", -5}, {"size 10", 10}, {"size 23, shorter than a header", 23},
        {"size over the cap", qint32(FrameReader::MaxFrameBytes)},
    };
    for (const auto &bad : badSizes) {
        ByteRow r;
        QByteArray head;
        FrameBuilder::append(head, bad.second);
        FrameBuilder::append(head, qint32(1));
        r.steps = {{1, ping(201).left(10)}, {0, head}, {1, ping(201).mid(10)}};
        r.requests = {{1, 201}};
        r.closed[0] = true;
        rows.append({"a bad " + bad.first + " closes only its own connection", r});
    }
    {
        ByteRow r;
        const QByteArray cloud = frameOf(query(QStringLiteral("conn.cloud")));
        r.steps = {{0, cloud + cloud + ping(101)}};
        r.requests = {{0, 101}};
        r.cloudClients = 1;
        rows.append({"conn.cloud twice registers once", r});
    }
    return rows;
}

} // namespace

void TestLocalServer::byteStreams_data()
{
    QTest::addColumn<int>("row");
    const auto rows = byteRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].first.constData()) << i;
}

void TestLocalServer::byteStreams()
{
    QFETCH(int, row);
    const ByteRow r = byteRows().at(row).second;
    ScreenFixture fx;
    LocalLink link(&fx.screen());
    QVERIFY(link.start());
    Peer peers[2];
    qintptr serials[2];
    for (int i = 0; i < 2; ++i) {
        QVERIFY(peers[i].connectTo(link.port));
        QVERIFY(link.waitClients(i + 1));
        serials[i] = LocalServerInspector::lastSerial(link.task());
    }

    // Each piece is read by itself: the next is written once the server's
    // reader holds what the stream has so far (a reader of the test's own
    // says how much that is).
    FrameReader mirror[2];
    for (const Step &step : r.steps) {
        peers[step.client].sendRaw(step.bytes);
        mirror[step.client].append(step.bytes);
        QByteArray frame;
        int type = 0;
        FrameReader::Status status;
        while ((status = mirror[step.client].readFrame(frame, type)) == FrameReader::FrameReady) {
        }
        const qint64 held = status == FrameReader::OutOfStep ? -1 : mirror[step.client].bufferedBytes();
        QVERIFY(kwqtest::waitFor([&] {
            return LocalServerInspector::bufferedBytes(link.task(), serials[step.client]) == held;
        }));
    }

    QVERIFY(link.recorder->waitCount(r.requests.size()));
    QCOMPARE(link.recorder->requests.size(), r.requests.size());
    for (int i = 0; i < r.requests.size(); ++i) {
        QCOMPARE(link.recorder->requests[i].name, QByteArray("request_camerastate"));
        QCOMPARE(link.recorder->requests[i].serial, serials[r.requests[i].client]);
        QCOMPARE(link.recorder->requests[i].remote, r.requests[i].remote);
    }
    for (int i = 0; i < 2; ++i) {
        // Each ping gets its camera answer, in order, besides the row's reply.
        QList<qint64> pings;
        for (const Expected &e : r.requests)
            if (e.client == i)
                pings.append(e.remote);
        QVERIFY(peers[i].waitFrames(pings.size() + (r.replies[i].isEmpty() ? 0 : 1)));
        QList<qint64> answered;
        QByteArray others;
        for (const QByteArray &f : peers[i].frames()) {
            const QPair<int, qint64> td = typeAndDescriptor(f);
            if (td.first == int(MessageType::CameraInfo))
                answered.append(td.second);
            else
                others += f;
        }
        QCOMPARE(answered, pings);
        QCOMPARE(others, r.replies[i]);
        if (r.closed[i])
            QVERIFY(peers[i].waitClosed());
        else
            QCOMPARE(peers[i].socket.state(), QAbstractSocket::ConnectedState);
    }
    const auto counts = link.counts();
    const int open = (r.closed[0] ? 0 : 1) + (r.closed[1] ? 0 : 1);
    QCOMPARE(counts.clients, open);
    QCOMPARE(counts.readers, open);
    QCOMPARE(counts.cloudClients, r.cloudClients);
}

// ---- Messages only a local program may send ----

namespace {

struct PrivilegedCase {
    QByteArray name;
    std::function<QByteArray(qint64 descriptor)> frame;
};

QList<PrivilegedCase> privilegedCases()
{
    return {
        {"system.powerloss", [](qint64 d) { return frameOf(query(QStringLiteral("system.powerloss"), d)); }},
        {"conn.cloud", [](qint64 d) { return frameOf(query(QStringLiteral("conn.cloud"), d)); }},
        {"update version",
         [](qint64 d) {
             UpdateVersionData v;
             v.kwq_major = 2;
             v.descriptor = d;
             return frameOf(v);
         }},
        {"time sync",
         [](qint64 d) {
             TimeSyncData t;
             t.offset_seconds = -3600;
             t.descriptor = d;
             return frameOf(t);
         }},
        {"machine bind command",
         [](qint64 d) {
             MachineBindCommand c;
             c.bindType = BIND_COMMAND_LOGIN;
             c.descriptor = d;
             return frameOf(c);
         }},
        {"machine bind result",
         [](qint64 d) {
             MachineBindInfo i;
             i.resultType = BIND_RESULT_REG_OK;
             i.descriptor = d;
             return frameOf(i);
         }},
    };
}

} // namespace

void TestLocalServer::privilegedMessages_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("direct");
    const auto cases = privilegedCases();
    for (int i = 0; i < cases.size(); ++i) {
        QTest::newRow((cases[i].name + ", direct").constData()) << i << true;
        QTest::newRow((cases[i].name + ", relayed").constData()) << i << false;
    }
}

// Direct (descriptor -1) each acts; stamped by the remote message server,
// the same frame changes nothing.
void TestLocalServer::privilegedMessages()
{
    QFETCH(int, which);
    QFETCH(bool, direct);
    const PrivilegedCase c = privilegedCases().at(which);
    QFile::remove(CloudConfig::filePath());

    ScreenFixture fx;
    PaintWidget &screen = fx.screen();
    LocalLink link(&screen);
    // The main window's two receivers of the power-loss message.
    MainWindowStandIn mainWindow;
    QVERIFY(QObject::connect(&link.task(), SIGNAL(request_powerlossevent()), &mainWindow,
                             SLOT(onPowerLossProcess()), Qt::QueuedConnection));
    QVERIFY(QObject::connect(&link.task(), SIGNAL(request_powerlossevent()), &screen, SLOT(onPowerLossProcess()),
                             Qt::QueuedConnection));
    QVERIFY(link.start());
    Peer peer;
    QVERIFY(peer.connectTo(link.port));
    peer.sendRaw(c.frame(direct ? LocalServerTask::DIRECT_DESCRIPTOR : 9));
    peer.sendRaw(ping(101)); // when it is answered, the frame before it was handled
    QVERIFY(kwqtest::waitFor([&] { return link.recorder->count("request_camerastate") == 1; }));
    QTest::qWait(20);

    const bool acts = direct && c.name != "machine bind command";
    QCOMPARE(link.recorder->requests.size(), acts && c.name != "conn.cloud" ? 2 : 1);
    QCOMPARE(mainWindow.powerLosses, acts && c.name == "system.powerloss" ? 1 : 0);
    QCOMPARE(link.counts().cloudClients, acts && c.name == "conn.cloud" ? 1 : 0);
    QCOMPARE(link.recorder->count("request_versioninfo"), acts && c.name == "update version" ? 1 : 0);
    const QList<QStringList> dateCalls = kwqtest::toolCalls(QString::fromLatin1(TOOL_DATE));
    if (acts && c.name == "time sync")
        QCOMPARE(dateCalls, (QList<QStringList>{{"-s", "2024-05-10 11:00:00 +0000"}}));
    else
        QCOMPARE(dateCalls, QList<QStringList>());
    const bool bound = acts && c.name == "machine bind result";
    QCOMPARE(Screen::cloudBound(screen), bound);
    QCOMPARE(QFile::exists(CloudConfig::filePath()), bound);
    // A dropped frame leaves the connection as it was.
    QCOMPARE(peer.socket.state(), QAbstractSocket::ConnectedState);
}

// ---- The name of an upload ----

void TestLocalServer::uploadStartNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("handedOn"); // empty: refused here
    QTest::newRow("a bare name") << QStringLiteral("cube.gcode") << QStringLiteral("cube.gcode");
    QTest::newRow("a path") << QStringLiteral("/home/root/models/cube.gcode") << QStringLiteral("cube.gcode");
    QTest::newRow("out through ..") << QStringLiteral("../../etc/cron.d/job") << QStringLiteral("job");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow(".") << QStringLiteral(".") << QString();
    QTest::newRow("..") << QStringLiteral("..") << QString();
    QTest::newRow("ends in ..") << QStringLiteral("models/..") << QString();
    QTest::newRow("a folder") << QStringLiteral("models/") << QString();
}

// Only the last path component of an upload's name is handed on (and the
// screen answers it); a name that is no file name is answered here with
// START_FILE_CREATEERROR, the sizes echoed.
void TestLocalServer::uploadStartNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, handedOn);
    ScreenFixture fx;
    LocalLink link(&fx.screen());
    QVERIFY(link.start());
    Peer peer;
    QVERIFY(peer.connectTo(link.port));
    FileUploadStartCommand start;
    start.descriptor = 4343;
    start.fileName = fileName;
    start.fileSize = 1000;
    start.dataSize = 20;
    peer.send(start);
    peer.sendRaw(ping(101));
    QVERIFY(kwqtest::waitFor([&] { return link.recorder->count("request_camerastate") == 1; }));
    // The ping's camera answer comes after whatever the start got: the
    // refusal here, or the screen's own answer to a name handed on.
    QVERIFY(peer.waitFrames(2));
    QCOMPARE(typeAndDescriptor(peer.frames().last()), (QPair<int, qint64>(MessageType::CameraInfo, 101)));
    const QList<QByteArray> replies = peer.frames().mid(0, peer.frames().size() - 1);
    if (handedOn.isEmpty()) {
        QCOMPARE(link.recorder->count("request_fileuploadstart"), 0);
        QCOMPARE(replies,
                 QList<QByteArray>{FrameBuilder(13).header(true, false, 4343).i32(4).i64(1000).i64(20).str("").build()});
        return;
    }
    const Request r = link.recorder->requests.first();
    QCOMPARE(r.name, QByteArray("request_fileuploadstart"));
    QCOMPARE(r.value.toStringList(), (QStringList{handedOn, "1000", "20"}));
    QCOMPARE(r.remote, qint64(4343));
    QCOMPARE(replies.size(), 1);
    QCOMPARE(typeAndDescriptor(replies.first()), (QPair<int, qint64>(MessageType::FileUploadStartResponse, 4343)));
}

// ---- Listening ----

// Another program holds the port: the task logs it and ends; the screen
// goes on without it.
void TestLocalServer::portInUseEndsTheTask()
{
    ScreenFixture fx;
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    auto task = new LocalServerTask;
    LocalServerInspector::setListen(*task, QHostAddress::LocalHost, holder.serverPort());
    TaskRunner<LocalServerTask> runner(task);
    runner.start();
    QVERIFY(runner.thread.wait(10000));
    QCOMPARE(runner.finished.size(), 1);
}

// A peer in a network namespace of its own reaches the server through a
// virtual link: its address is not loopback, and it is closed at once.
void TestLocalServer::peerOutsideLoopbackIsRefused()
{
    const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    if (ip.isEmpty())
        KWQ_SKIP_MISSING("no ip tool (scripts/setup.sh installs iproute2)");
    const qint64 pid = QCoreApplication::applicationPid();
    const QString ns = QStringLiteral("kwqlocal-%1").arg(pid);
    const QString hostEnd = QStringLiteral("kwlh%1").arg(pid);
    const QString nsEnd = QStringLiteral("kwln%1").arg(pid);
    const QString net = QStringLiteral("10.%1.%2.").arg(100 + pid % 100).arg((pid / 100) % 256);
    auto run = [&](const QStringList &args) { return QProcess::execute(ip, args) == 0; };
    struct Cleanup {
        std::function<void()> f;
        ~Cleanup() { f(); }
    } cleanup{[&] {
        run({"link", "del", hostEnd});
        run({"netns", "del", ns});
    }};
    if (!run({"netns", "add", ns}) || !run({"link", "add", hostEnd, "type", "veth", "peer", "name", nsEnd}) ||
        !run({"link", "set", nsEnd, "netns", ns}) || !run({"addr", "add", net + "1/30", "dev", hostEnd}) ||
        !run({"link", "set", hostEnd, "up"}) ||
        !run({"netns", "exec", ns, ip, "addr", "add", net + "2/30", "dev", nsEnd}) ||
        !run({"netns", "exec", ns, ip, "link", "set", nsEnd, "up"}))
        KWQ_SKIP_MACHINE("network namespaces cannot be made here");

    ScreenFixture fx;
    LocalLink link(&fx.screen(), nullptr, QHostAddress(net + "1"));
    QVERIFY(link.start());

    // The peer: a thread that enters the namespace, connects, sends a query
    // and reads until the server closes.
    const QByteArray hello = ping(101);
    const QByteArray nsPath = QStringLiteral("/run/netns/%1").arg(ns).toLocal8Bit();
    const QByteArray server = (net + "1").toLatin1();
    const quint16 port = link.port;
    int connected = -1;
    ssize_t lastRead = 1;
    int readError = 0;
    std::thread peer([&] {
        const int nsFd = ::open(nsPath.constData(), O_RDONLY);
        if (nsFd < 0 || ::setns(nsFd, CLONE_NEWNET) != 0)
            return;
        ::close(nsFd);
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        ::inet_pton(AF_INET, server.constData(), &to.sin_addr);
        timeval wait {5, 0};
        ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        connected = ::connect(s, reinterpret_cast<sockaddr *>(&to), sizeof to);
        if (connected == 0) {
            ::send(s, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL);
            char buf[64];
            while ((lastRead = ::recv(s, buf, sizeof buf, 0)) > 0) {
            }
            readError = lastRead < 0 ? errno : 0;
        }
        ::close(s);
    });
    peer.join();
    QCOMPARE(connected, 0);
    // Closed by the server (an orderly end or a reset), not timed out.
    QVERIFY2(lastRead == 0 || readError == ECONNRESET, qPrintable(QString::number(readError)));
    QCOMPARE(link.counts().clients, 0);
    QCOMPARE(LocalServerInspector::lastSerial(link.task()), qintptr(0));
    QTest::qWait(20);
    QCOMPARE(link.recorder->requests.size(), 0);
}

KWQ_SCREEN_TEST_MAIN(TestLocalServer)
#include "tst_localserver.moc"
