// The network daemons' frame in process: the refusal frame, the one-client
// rule with its count freed only when the client's thread is gone, the
// refused connection flushed and closed, and the listener's end closing a
// running client task.

#include "network/protocol.h"
#include "server/daemonframe.h"
#include "serverinspectors.h"
#include "testroot.h"

#include <QEventLoop>
#include <QSemaphore>
#include <QTcpSocket>
#include <QtTest>

#include <utility>

namespace {

// A client task that serves nothing and waits at the test's gate: either
// after its connection (the peer goes or it is closed), so the test decides
// when its thread may go; or first of all, before its event loop runs (as
// a task blocked in a call that does not return), then until it is closed.
class GatedClient : public DaemonTask
{
    Q_OBJECT

public:
    enum Gate { AtEnd, AtStart };

    GatedClient(int descriptor, QSemaphore *gate, std::atomic_int *closes, Gate where = AtEnd)
        : handle(descriptor)
        , gateAt(where)
        , exitGate(gate)
        , closeCount(closes)
    {
    }

public slots:
    void processLoop() override
    {
        QTcpSocket socket;
        socket.setSocketDescriptor(handle);
        if (gateAt == AtStart)
            exitGate->acquire();
        QEventLoop loop;
        if (gateAt == AtEnd)
            connect(&socket, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
        connect(this, &GatedClient::closing, &loop, &QEventLoop::quit);
        if (socket.state() == QAbstractSocket::ConnectedState || gateAt == AtStart)
            loop.exec();
        socket.abort();
        if (gateAt == AtEnd)
            exitGate->acquire();
        emit taskFinished();
    }
    void onClose() override
    {
        ++*closeCount;
        emit closing();
    }

signals:
    void closing();

private:
    const int handle;
    const Gate gateAt;
    QSemaphore *exitGate;
    std::atomic_int *closeCount;
};

class IdleLink : public DaemonTask
{
    Q_OBJECT

public slots:
    void processLoop() override {}
    void onClose() override {}
};

} // namespace

class TestDaemonFrame : public QObject
{
    Q_OBJECT

private slots:
    void refusalFrameBytes();
    void oneClientUntilItsThreadIsGone();
    void listenerEndClosesTheClient();
    void blockedClientGivesUpItsPlace();

private:
    DaemonFrame gatedFrame();
    // Connect to the listener; true when the peer answered with exactly
    // the refusal frame and closed.
    static bool refusedAt(quint16 port);

    QSemaphore gate;
    std::atomic_int closes{0};
};

DaemonFrame TestDaemonFrame::gatedFrame()
{
    DaemonFrame frame;
    frame.version = "0.0.0.1";
    frame.mainTag = "[Test]";
    frame.listenerTag = "[Test Server]";
    frame.makeLink = [] { return new IdleLink; };
    frame.makeClient = [this](int descriptor, DaemonTask *) { return new GatedClient(descriptor, &gate, &closes); };
    return frame;
}

bool TestDaemonFrame::refusedAt(quint16 port)
{
    // The listener runs on this thread: wait by turning its event loop.
    QTcpSocket socket;
    QByteArray got;
    connect(&socket, &QIODevice::readyRead, [&] { got += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    QElapsedTimer timer;
    timer.start();
    bool closed = false;
    while (!closed && timer.elapsed() < 5000) {
        QTest::qWait(20);
        closed = socket.state() == QAbstractSocket::UnconnectedState;
    }
    got += socket.readAll();
    return closed && got == RemoteMessageServer::refusalFrame();
}

void TestDaemonFrame::refusalFrameBytes()
{
    const QByteArray expected = QByteArray::fromHex("1c000000" "10000000" "01" "00" "ffffffffffffffff"
                                                    "0000" "0000" "0100" "0000" "0000" "02000000");
    QCOMPARE(RemoteMessageServer::refusalFrame().toHex(), expected.toHex());
}

void TestDaemonFrame::oneClientUntilItsThreadIsGone()
{
    RemoteMessageServer server(nullptr, gatedFrame());
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();

    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, port);
    QTRY_COMPARE(DaemonFrameInspector::clients(server), 1);

    // While the first client is served, a second is refused; the first
    // connection goes on.
    QVERIFY(refusedAt(port));
    QCOMPARE(first.state(), QAbstractSocket::ConnectedState);

    // The first client leaves, but its task's thread is still there: a
    // client that comes right after is refused.
    first.disconnectFromHost();
    QTest::qWait(200);
    QCOMPARE(DaemonFrameInspector::clients(server), 1);
    QVERIFY(refusedAt(port));

    // Once the thread is gone, the place is free again.
    gate.release();
    QTRY_COMPARE(DaemonFrameInspector::clients(server), 0);
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, port);
    QTRY_COMPARE(DaemonFrameInspector::clients(server), 1);
    QTest::qWait(300);
    QCOMPARE(next.state(), QAbstractSocket::ConnectedState);
    QCOMPARE(next.bytesAvailable(), 0);
    next.disconnectFromHost();
    gate.release();
    QTRY_COMPARE(DaemonFrameInspector::clients(server), 0);
}

void TestDaemonFrame::listenerEndClosesTheClient()
{
    closes = 0;
    QTcpSocket client;
    {
        RemoteMessageServer server(nullptr, gatedFrame());
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QTRY_COMPARE(DaemonFrameInspector::clients(server), 1);
        gate.release();
    }
    QTRY_COMPARE(closes.load(), 1);
    QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
}

// A client task blocked in a call cannot keep the place: once its event
// loop has not run for the silence limit and one check interval, the next
// client is admitted, and the blocked task closes when it wakes.
void TestDaemonFrame::blockedClientGivesUpItsPlace()
{
    qputenv("KWQ_DAEMON_SILENCE_MS", "400");
    qputenv("KWQ_DAEMON_CHECK_MS", "50");
    QSemaphore wake;
    closes = 0;
    DaemonFrame blocking = gatedFrame();
    bool first = true;
    blocking.makeClient = [&](int descriptor, DaemonTask *) -> DaemonTask * {
        if (!std::exchange(first, false))
            return new GatedClient(descriptor, &gate, &closes);
        return new GatedClient(descriptor, &wake, &closes, GatedClient::AtStart);
    };
    RemoteMessageServer server(nullptr, blocking);
    qunsetenv("KWQ_DAEMON_SILENCE_MS");
    qunsetenv("KWQ_DAEMON_CHECK_MS");
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();

    QTcpSocket stuck;
    stuck.connectToHost(QHostAddress::LocalHost, port);
    QTRY_COMPARE(DaemonFrameInspector::clients(server), 1);
    QVERIFY(refusedAt(port));

    // Within the limit and a few checks the place is free again.
    QTRY_COMPARE_WITH_TIMEOUT(DaemonFrameInspector::clients(server), 0, 3000);
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, port);
    QTRY_COMPARE(DaemonFrameInspector::clients(server), 1);
    QTest::qWait(200);
    QCOMPARE(next.state(), QAbstractSocket::ConnectedState);
    QCOMPARE(next.bytesAvailable(), 0);

    // The blocked task wakes, closes and ends; the served client keeps its
    // place.
    wake.release();
    QTRY_COMPARE(closes.load(), 1);
    QTest::qWait(200);
    QCOMPARE(DaemonFrameInspector::clients(server), 1);
    next.disconnectFromHost();
    gate.release();
    QTRY_COMPARE(DaemonFrameInspector::clients(server), 0);
}

KWQ_TEST_MAIN(TestDaemonFrame)
#include "tst_daemonframe.moc"
