// The upload daemon's client task in process, under a stepped clock: a
// client silent for 31 s is dropped at the next check and its link is told,
// and bytes of any kind, even bytes that never form a frame, restart the
// silence.

#include "../server/daemonclientinspector.h"
#include "filedaemon/remoteclienttask.h"
#include "steppedclock.h"
#include "taskrunner.h"
#include "testroot.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Keeps the descriptor of the connection it accepts, as the listener does.
class DescriptorServer : public QTcpServer
{
public:
    qintptr accepted = -1;

protected:
    void incomingConnection(qintptr descriptor) override { accepted = descriptor; }
};

} // namespace

class TestUploadClient : public QObject
{
    Q_OBJECT

private slots:
    void silentClientIsDropped();
};

void TestUploadClient::silentClientIsDropped()
{
    SteppedClock clock;
    DescriptorServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QTRY_VERIFY(server.accepted > 0);

    TaskRunner<RemoteClientTask> runner(new RemoteClientTask(nullptr, int(server.accepted)));
    DaemonClientInspector::setCheckInterval(*runner.task, 20);
    QSignalSpy gone(runner.task.get(), &RemoteClientTask::socketDisconnected);
    runner.start();
    QTest::qWait(100);

    clock.advance(30999);
    QTest::qWait(150);
    QCOMPARE(gone.size(), 0);
    peer.write("\x05"); // the start of a size field, never completed
    QVERIFY(peer.waitForBytesWritten(1000));
    QTest::qWait(150);
    clock.advance(30999);
    QTest::qWait(150);
    QCOMPARE(gone.size(), 0);

    clock.advance(1);
    QTRY_VERIFY(gone.size() >= 1);
    QTRY_COMPARE(peer.state(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(runner.finished.size(), 1);
}

KWQ_TEST_MAIN(TestUploadClient)
#include "tst_uploadclient.moc"
