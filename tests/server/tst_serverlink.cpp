// The remote message server's tasks in process, with the clocks in the
// test's hands: the link's status cache ages on the monotonic clock only,
// the link answers for the screen while it is down, and the client task's
// silence rule (31 s; a byte every 30 s keeps it; a running copy keeps it,
// and the answer starts its 31 s again).

#include "daemonclientinspector.h"
#include "network/protocol-stream.h"
#include "server/localmessagetask.h"
#include "server/remoteclienttask.h"
#include "serverinspectors.h"
#include "steppedclock.h"
#include "taskrunner.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

QByteArray bytesOf(const BaseProtocol &message)
{
    QByteArray frame;
    message.getBuffer(frame);
    return frame;
}

// A listener that hands out the raw descriptor of each connection.
class DescriptorServer : public QTcpServer
{
public:
    qintptr taken = 0;

protected:
    void incomingConnection(qintptr descriptor) override { taken = descriptor; }
};

} // namespace

class TestServerLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cacheAgesOnTheMonotonicClock();
    void linkDownAnswers_data();
    void linkDownAnswers();
    void silenceDropsAfter31Seconds();
    void aByteEvery30SecondsKeepsTheClient();
    void runningCopyKeepsTheClient();

private:
    // A client task serving `peer`'s connection on a thread of its own.
    struct Session {
        QTcpSocket peer;
        std::unique_ptr<TaskRunner<RemoteClientTask>> runner;
    };
    bool open(Session &session);
    void step(qint64 ms) { clock->advance(ms); }
    // Wait long enough for several silence checks.
    static void checks() { QTest::qWait(250); }

    std::unique_ptr<SteppedClock> clock;
};

void TestServerLink::initTestCase()
{
    clock = std::make_unique<SteppedClock>();
}

void TestServerLink::cleanupTestCase()
{
    clock.reset();
    setPlatformClock(nullptr);
}

void TestServerLink::cacheAgesOnTheMonotonicClock()
{
    LocalMessageTask link;
    QSignalSpy answers(&link, &LocalMessageTask::response_homeinfo);
    QueryCommand poll;
    poll.command = QStringLiteral("home.getinfo");

    // Nothing cached yet: the poll goes to the screen, nothing comes back here.
    poll.descriptor = 5;
    link.on_send_query_homeinfo(poll, false);
    QCOMPARE(answers.count(), 0);

    HomeInfo record;
    record.gcodeName = QStringLiteral("cube.gcode");
    record.descriptor = 5;
    LocalLinkInspector::receive(link, record);
    QCOMPARE(answers.count(), 1);
    const qint64 arrived = clock->now();

    // Within 2000 ms: from the cache, with each poll's own descriptor,
    // whatever the wall clock does.
    const QDateTime now = QDateTime::currentDateTime();
    for (const int hours : {-1, 1}) {
        setPlatformClock([now, hours] { return now.addSecs(hours * 3600); });
        step(900);
        poll.descriptor = 100 + hours;
        link.on_send_query_homeinfo(poll, false);
        QCOMPARE(answers.last().at(0).value<HomeInfo>().descriptor, qint64(100 + hours));
        QCOMPARE(answers.last().at(0).value<HomeInfo>().gcodeName, QStringLiteral("cube.gcode"));
    }
    QCOMPARE(answers.count(), 3);

    // A forced poll always goes to the screen.
    link.on_send_query_homeinfo(poll, true);
    QCOMPARE(answers.count(), 3);

    // The wall clock set back an hour does not keep the record fresh: at
    // 2001 ms on the monotonic clock it is stale.
    setPlatformClock([now] { return now.addSecs(-3600); });
    step(arrived + 2001 - clock->now());
    link.on_send_query_homeinfo(poll, false);
    QCOMPARE(answers.count(), 3);
    setPlatformClock(nullptr);
}

void TestServerLink::linkDownAnswers_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("expected"); // empty: no answer at all
    QTest::addColumn<int>("signalIndex");

    SettingInfo settings;
    settings.descriptor = 77;
    PowerLossInfo powerloss;
    powerloss.descriptor = 77;
    CameraInfo camera;
    camera.descriptor = 77;
    PrintOperationResponse failed;
    failed.descriptor = 77;
    QTest::newRow("settings") << 0 << bytesOf(settings) << 0;
    QTest::newRow("power loss") << 1 << bytesOf(powerloss) << 1;
    QTest::newRow("camera") << 2 << bytesOf(camera) << 2;
    QTest::newRow("camera state") << 3 << bytesOf(camera) << 2;
    QTest::newRow("print operation") << 4 << bytesOf(failed) << 3;
    QTest::newRow("G-code") << 5 << QByteArray() << -1;
    QTest::newRow("refresh") << 6 << QByteArray() << -1;
    QTest::newRow("upload queue") << 7 << QByteArray() << -1;
    QTest::newRow("summary") << 8 << QByteArray() << -1;
}

void TestServerLink::linkDownAnswers()
{
    QFETCH(int, slot);
    QFETCH(QByteArray, expected);
    QFETCH(int, signalIndex);
    LocalMessageTask link;
    QSignalSpy settings(&link, &LocalMessageTask::response_settinginfo);
    QSignalSpy powerloss(&link, &LocalMessageTask::response_powerlossinfo);
    QSignalSpy camera(&link, &LocalMessageTask::response_camerainfo);
    QSignalSpy operation(&link, &LocalMessageTask::response_printoperation);
    QSignalSpy queue(&link, &LocalMessageTask::response_uploadqueueinfo);
    QSignalSpy summary(&link, &LocalMessageTask::response_summarytasklistinfo);
    QSignalSpy *spies[] = {&settings, &powerloss, &camera, &operation};

    QueryCommand query;
    query.descriptor = 77;
    PrintOperationQueryCommand start;
    start.operate = PrintOperationQueryCommand::QUERY_PRINTSTART;
    start.descriptor = 77;
    SendGCodeCommand gcode;
    gcode.commands = {QStringLiteral("G28")};
    gcode.descriptor = 77;
    FileSystemRefresh refresh;
    refresh.descriptor = 77;
    UploadQueueQueryCommand upload;
    upload.descriptor = 77;
    SummaryTaskListQueryCommand list;
    list.descriptor = 77;
    switch (slot) {
    case 0: link.on_send_query_settinginfo(query); break;
    case 1: link.on_send_query_powerlossinfo(query); break;
    case 2: link.on_send_query_camerainfo(query); break;
    case 3: link.on_send_query_camerastate(query); break;
    case 4: link.on_send_query_printoperation(start); break;
    case 5: link.on_send_gcodecommand(gcode); break;
    case 6: link.on_send_refresh_filesystem(refresh); break;
    case 7: link.on_send_query_uploadqueue(upload); break;
    case 8: link.on_send_query_summarytasklist(list); break;
    }

    int total = queue.count() + summary.count();
    for (QSignalSpy *spy : spies)
        total += spy->count();
    if (signalIndex < 0) {
        QCOMPARE(total, 0);
        return;
    }
    QCOMPARE(total, 1);
    QSignalSpy &spy = *spies[signalIndex];
    QCOMPARE(spy.count(), 1);
    QByteArray got;
    switch (signalIndex) {
    case 0: got = bytesOf(spy.at(0).at(0).value<SettingInfo>()); break;
    case 1: got = bytesOf(spy.at(0).at(0).value<PowerLossInfo>()); break;
    case 2: got = bytesOf(spy.at(0).at(0).value<CameraInfo>()); break;
    case 3: got = bytesOf(spy.at(0).at(0).value<PrintOperationResponse>()); break;
    }
    QCOMPARE(got.toHex(), expected.toHex());
}

bool TestServerLink::open(Session &session)
{
    DescriptorServer listener;
    if (!listener.listen(QHostAddress::LocalHost, 0))
        return false;
    session.peer.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    if (!session.peer.waitForConnected(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (listener.taken == 0 && timer.elapsed() < 5000)
        QTest::qWait(10);
    if (listener.taken == 0)
        return false;
    auto *task = new RemoteClientTask(nullptr, int(listener.taken));
    DaemonClientInspector::setCheckInterval(*task, 20);
    session.runner = std::make_unique<TaskRunner<RemoteClientTask>>(task);
    session.runner->start();
    QTest::qWait(100);
    return session.peer.state() == QAbstractSocket::ConnectedState;
}

void TestServerLink::silenceDropsAfter31Seconds()
{
    Session session;
    QVERIFY(open(session));
    step(30999);
    checks();
    QCOMPARE(session.peer.state(), QAbstractSocket::ConnectedState);
    step(1);
    QTRY_COMPARE(session.peer.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(session.runner->thread.wait(5000));
}

void TestServerLink::aByteEvery30SecondsKeepsTheClient()
{
    Session session;
    QVERIFY(open(session));
    // The head of a frame that never completes, one byte at a time.
    const QByteArray head("\x00\x10\x00\x00\x02", 5);
    for (int i = 0; i < head.size(); ++i) {
        step(30000);
        session.peer.write(head.constData() + i, 1);
        QVERIFY(session.peer.waitForBytesWritten(1000));
        checks();
        QCOMPARE(session.peer.state(), QAbstractSocket::ConnectedState);
    }
    step(31000);
    QTRY_COMPARE(session.peer.state(), QAbstractSocket::UnconnectedState);
}

void TestServerLink::runningCopyKeepsTheClient()
{
    // The copy's file-system sync waits until the test lets it go.
    const QString release = kwqtest::path(QStringLiteral("/tmp/release-sync"));
    QFile::remove(release);
    kwqtest::installScript(QStringLiteral("/bin/./sync"),
                           "while [ ! -e '" + release.toUtf8() + "' ]; do sleep 0.02; done\n");
    QVERIFY(kwqtest::writeFile(QStringLiteral("/home/root/silent/cube.gcode"), "G28\n"));
    QDir().mkpath(kwqtest::path(QStringLiteral("/home/root/silent/copies")));

    Session session;
    QVERIFY(open(session));
    FileCopyMoveQueryCommand copy;
    copy.isFileListCopyMode = true;
    copy.targetDir = QStringLiteral("/home/root/silent/copies");
    copy.copyMoveSelectedFiles = {QStringLiteral("/home/root/silent/cube.gcode")};
    session.peer.write(bytesOf(copy));
    QVERIFY(session.peer.waitForBytesWritten(1000));
    checks();

    // Two minutes of silence while the copy runs: the client stays.
    step(120000);
    checks();
    QCOMPARE(session.peer.state(), QAbstractSocket::ConnectedState);

    QFile(release).open(QIODevice::WriteOnly);
    FrameReader reader;
    QByteArray frame;
    auto answered = [&] {
        int typeID = 0;
        reader.append(session.peer.readAll());
        return !frame.isEmpty() || reader.readFrame(frame, typeID) == FrameReader::FrameReady;
    };
    QTRY_VERIFY(answered());
    FileCopyMoveQueryResult answer;
    QVERIFY(answer.loadBuffer(frame, 0, frame.size()));
    QVERIFY(answer.copymoveResult);
    QVERIFY(QFileInfo::exists(kwqtest::path(QStringLiteral("/home/root/silent/copies/cube.gcode"))));

    // The answer starts the 31 s again.
    step(30000);
    checks();
    QCOMPARE(session.peer.state(), QAbstractSocket::ConnectedState);
    step(1000);
    QTRY_COMPARE(session.peer.state(), QAbstractSocket::UnconnectedState);
    kwqtest::installFakeTool(QStringLiteral("/bin/./sync"));
}

KWQ_TEST_MAIN(TestServerLink)
#include "tst_serverlink.moc"
