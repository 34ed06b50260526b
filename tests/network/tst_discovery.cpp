// LAN discovery: requests answered byte for byte to the sender, other
// datagrams ignored, every request of a burst answered, and announcements
// to every broadcast address, only while the link is up and never after
// Close. The test runs inside a network namespace of its own when it can
// make one (as root): its fixed ports and broadcasts then stay there, and
// a peer namespace joined by two veth pairs listens for the announcements.
// Elsewhere the request tests use the loopback interface with ports the
// system chooses, and the announcement test is skipped.

#include "global.h"
#include "netns.h"
#include "network/discoveryprintertask.h"
#include "network/networktiming.h"
#include "taskrunner.h"
#include "testroot.h"
#include "types.h"
#include "utility/config.h"

#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

namespace {

constexpr int CLIENT_PORT = 40000;
// How long a client waits for answers beyond those it expects.
constexpr int QUIET_MS = 150;
// Announcement interval under the test's time scale.
constexpr double TIME_SCALE = 0.03;

// Listens on a port, inside a namespace when one is given, on a thread of
// its own, and keeps every datagram with its sender.
class Listener : public QThread
{
public:
    Listener(const kwqtest::NetNamespace *ns, quint16 listenPort)
        : space(ns)
        , port(listenPort)
    {
    }
    ~Listener() override
    {
        stopping = true;
        wait(5000);
    }
    bool waitReady()
    {
        QElapsedTimer clock;
        clock.start();
        while (!ready && clock.elapsed() < 5000)
            QThread::msleep(5);
        return ready && bound;
    }
    QList<QNetworkDatagram> received()
    {
        QMutexLocker lock(&mutex);
        return datagrams;
    }
    int countFrom(const QString &sender)
    {
        int n = 0;
        for (const QNetworkDatagram &d : received())
            n += d.senderAddress().toString() == sender ? 1 : 0;
        return n;
    }

protected:
    void run() override
    {
        if (space && !space->enter()) {
            ready = true;
            return;
        }
        QUdpSocket socket;
        bound = socket.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
        ready = true;
        while (!stopping) {
            if (!socket.waitForReadyRead(20))
                continue;
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                QMutexLocker lock(&mutex);
                datagrams << d;
            }
        }
    }

private:
    const kwqtest::NetNamespace *space;
    quint16 port;
    std::atomic_bool ready{false};
    std::atomic_bool bound{false};
    std::atomic_bool stopping{false};
    QMutex mutex;
    QList<QNetworkDatagram> datagrams;
};

// The discovery task on its own thread, as the main window runs it.
using DiscoveryRun = TaskRunner<DiscoveryPrinterTask>;

std::unique_ptr<DiscoveryRun> startDiscovery()
{
    auto run = std::make_unique<DiscoveryRun>(new DiscoveryPrinterTask);
    run->start();
    return run;
}

quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    return probe.localPort();
}

QByteArray expectedObject(const QByteArray &header)
{
    return "{\n    \"header\": \"" + header + "\",\n    \"printer_name\": \"Lab \\\"K\\\" printer\",\n"
           "    \"printer_type\": \"" + getMachineTypeString(globalCfg.printerType).toUtf8() + "\",\n"
           "    \"serial_number\": \"SN-0042\"\n}\n";
}

} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void requestGetsTheExactAnswer();
    void otherDatagramsGetNothing_data();
    void otherDatagramsGetNothing();
    void everyRequestOfABurstIsAnswered();
    void announcementsFollowTheLinkAndStopAtClose();

private:
    // Send datagrams from a client socket and collect the answers that
    // arrive within ms.
    QList<QNetworkDatagram> ask(const QList<QByteArray> &requests, int expected, int ms = 3000);

    std::unique_ptr<kwqtest::NetNamespace> own;
    std::unique_ptr<kwqtest::NetNamespace> peer;
    bool inNamespace = false;
    // The task that answers the request tests (its link stays down).
    std::unique_ptr<DiscoveryRun> server;
};

void TestDiscovery::initTestCase()
{
    nettiming::setNetworkTimeScale(TIME_SCALE);
    {
        QMutexLocker lock(&configMutex());
        globalCfg.printerName = QStringLiteral("Lab \"K\" printer");
        globalCfg.printerSerialNo = QStringLiteral("SN-0042");
    }
    own = std::make_unique<kwqtest::NetNamespace>(QStringLiteral("d"));
    peer = std::make_unique<kwqtest::NetNamespace>(QStringLiteral("e"));
    if (own->valid() && peer->valid()) {
        // Two wires to the peer, each a subnet with its own broadcast address.
        const QString p = peer->name();
        inNamespace = own->ip({"link", "add", "v0", "type", "veth", "peer", "name", "v0p", "netns", p})
                      && own->ip({"link", "add", "v1", "type", "veth", "peer", "name", "v1p", "netns", p})
                      && own->ip({"addr", "add", "10.81.1.1/24", "brd", "+", "dev", "v0"})
                      && own->ip({"addr", "add", "10.81.2.1/24", "brd", "+", "dev", "v1"})
                      && peer->ip({"addr", "add", "10.81.1.2/24", "brd", "+", "dev", "v0p"})
                      && peer->ip({"addr", "add", "10.81.2.2/24", "brd", "+", "dev", "v1p"})
                      && own->ip({"link", "set", "v0", "up"}) && own->ip({"link", "set", "v1", "up"})
                      && peer->ip({"link", "set", "v0p", "up"}) && peer->ip({"link", "set", "v1p", "up"})
                      && own->enter();
        QVERIFY2(inNamespace, "the test namespaces could not be set up");
    } else {
        qInfo("no network namespaces (not root): requests go over the host's loopback");
        udpServerPort = freePort();
    }
    server = startDiscovery();
    QTRY_VERIFY_WITH_TIMEOUT(!ask({R"({"header":"request.device"})"}, 1, 200).isEmpty(), 5000);
}

void TestDiscovery::cleanupTestCase()
{
    server.reset();
    peer.reset();
    own.reset();
}

QList<QNetworkDatagram> TestDiscovery::ask(const QList<QByteArray> &requests, int expected, int ms)
{
    QUdpSocket client;
    if (!client.bind(QHostAddress::LocalHost, inNamespace ? CLIENT_PORT : 0))
        qWarning("client socket: %s", qPrintable(client.errorString()));
    for (const QByteArray &request : requests)
        client.writeDatagram(request, QHostAddress::LocalHost, quint16(udpServerPort));
    QList<QNetworkDatagram> answers;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && answers.size() < expected + 1) {
        if (client.waitForReadyRead(expected > answers.size() ? 50 : 20)) {
            while (client.hasPendingDatagrams())
                answers << client.receiveDatagram();
        } else if (answers.size() >= expected && clock.elapsed() > QUIET_MS) {
            break; // nothing more for a while
        }
    }
    return answers;
}

void TestDiscovery::requestGetsTheExactAnswer()
{
    const QByteArray request = R"({"header":"request.device","os_type":"macOS","app_type":"slicer","app_id":"4711"})";
    const QList<QNetworkDatagram> answers = ask({request}, 1);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.at(0).data(), expectedObject("response.device"));
    // From a socket of its own, not the listening one.
    QVERIFY(answers.at(0).senderPort() != udpServerPort);
    // Extra members change nothing.
    QCOMPARE(ask({R"({"header":"request.device"})"}, 1).value(0).data(), expectedObject("response.device"));
    // Each answer takes the configuration as it is then.
    {
        QMutexLocker lock(&configMutex());
        globalCfg.printerSerialNo = QStringLiteral("SN-0043");
    }
    QVERIFY(ask({request}, 1).value(0).data().contains("\"serial_number\": \"SN-0043\""));
    QMutexLocker lock(&configMutex());
    globalCfg.printerSerialNo = QStringLiteral("SN-0042");
}

void TestDiscovery::otherDatagramsGetNothing_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("header in another case") << QByteArray(R"({"header":"Request.Device"})");
    QTest::newRow("other header") << QByteArray(R"({"header":"response.device"})");
    QTest::newRow("no header") << QByteArray(R"({"os_type":"linux"})");
    QTest::newRow("header not a string") << QByteArray(R"({"header":1})");
    QTest::newRow("array") << QByteArray(R"(["request.device"])");
    QTest::newRow("not JSON") << QByteArray("request.device");
    QTest::newRow("truncated") << QByteArray(R"({"header":"request.device")");
    QTest::newRow("empty") << QByteArray();
}

void TestDiscovery::otherDatagramsGetNothing()
{
    QFETCH(QByteArray, request);
    QCOMPARE(ask({request}, 0).size(), 0);
    // The task is still there for the next request.
    QCOMPARE(ask({request, R"({"header":"request.device"})"}, 1).size(), 1);
}

void TestDiscovery::everyRequestOfABurstIsAnswered()
{
    const QByteArray request = R"({"header":"request.device"})";
    const QList<QNetworkDatagram> answers = ask({request, request, request, request, request}, 5);
    QCOMPARE(answers.size(), 5);
    for (const QNetworkDatagram &answer : answers)
        QCOMPARE(answer.data(), expectedObject("response.device"));
}

void TestDiscovery::announcementsFollowTheLinkAndStopAtClose()
{
    if (!inNamespace)
        KWQ_SKIP_MACHINE("needs network namespaces (root)");
    const int interval = nettiming::scaledMs(nettiming::DISCOVERY_BROADCAST_INTERVAL_MS);
    Listener listener(peer.get(), quint16(udpSendPort));
    listener.start();
    QVERIFY(listener.waitReady());
    const QString wire1 = QStringLiteral("10.81.1.1"), wire2 = QStringLiteral("10.81.2.1");

    auto run = startDiscovery();
    QTest::qWait(3 * interval);
    QCOMPARE(listener.received().size(), 0); // no link reported

    // One cycle with the link up: one datagram to each broadcast address.
    run->task->SetNetworkStatus(true);
    QTRY_VERIFY_WITH_TIMEOUT(listener.countFrom(wire1) >= 1 && listener.countFrom(wire2) >= 1, 5000);
    run->task->SetNetworkStatus(false);
    QTest::qWait(3 * interval);
    QCOMPARE(listener.countFrom(wire1), 1);
    QCOMPARE(listener.countFrom(wire2), 1);
    QCOMPARE(listener.received().size(), 2);
    QCOMPARE(listener.received().at(0).data(), expectedObject("broadcast.device"));

    // Up again, then closed: nothing after the close.
    run->task->SetNetworkStatus(true);
    QTRY_VERIFY_WITH_TIMEOUT(listener.received().size() >= 4, 5000);
    run->task->Close();
    QVERIFY(run->thread.wait(5000));
    QCOMPARE(run->finished.count(), 1);
    QTest::qWait(100); // what was sent before the end arrives
    const int atClose = listener.received().size();
    QTest::qWait(3 * interval);
    QCOMPARE(listener.received().size(), atClose);
    QCOMPARE(listener.countFrom(wire1), listener.countFrom(wire2));
}

KWQ_TEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"
