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

namespace {

// A client task that serves nothing: it holds its connection until the
// peer goes or it is closed, then waits for the test's gate before it ends,
// so the test decides when its thread may go.
class GatedClient : public DaemonTask
{
    Q_OBJECT

public:
    GatedClient(int descriptor, QSemaphore *gate, std::atomic_int *closes)
        : handle(descriptor)
        , exitGate(gate)
        , closeCount(closes)
    {
    }

public slots:
    void processLoop() override
    {
        QTcpSocket socket;
        socket.setSocketDescriptor(handle);
        QEventLoop loop;
        connect(&socket, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
        connect(this, &GatedClient::closing, &loop, &QEventLoop::quit);
        if (socket.state() == QAbstractSocket::ConnectedState)
            loop.exec();
        socket.abort();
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

KWQ_TEST_MAIN(TestDaemonFrame)
#include "tst_daemonframe.moc"
