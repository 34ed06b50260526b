// The relay table end to end: a desktop client talks to the built remote
// message server (KWQServer), which relays to this local message service
// and a real screen object. Each request reaches the screen stamped with
// the server's descriptor for its client, never the client's own value;
// each answer returns to that client; what only a local program may send
// never reaches the screen.

#include "localserverharness.h"
#include "screenfixture.h"
#include "testroot.h"

#include "kwqplatform.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <functional>

using namespace localtest;
using namespace kwqscreen;

struct RelayTests {
    static void makeReady(PaintWidget &s)
    {
        splashOver(s);
    }
};
using Screen = RelayTests;

namespace {

// What a client may write in a frame's descriptor; the server replaces it.
constexpr qint64 CLIENT_DESCRIPTOR = 0x1234;

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

struct RelayRow {
    const char *name;
    std::function<QByteArray()> request;
    QByteArray reaches; // the request signal the screen side gets
    int answerType;     // -1: nothing comes back
};

QList<RelayRow> relayTable()
{
    auto q = [](const char *command) {
        return [command] { return frameOf(query(QString::fromLatin1(command), CLIENT_DESCRIPTOR)); };
    };
    return {
        {"home.getinfo", q("home.getinfo"), "request_homeinfo", MessageType::HomeInfo},
        {"setting.getinfo", q("setting.getinfo"), "request_settinginfo", MessageType::SettingInfo},
        {"print.getpowerloss", q("print.getpowerloss"), "request_powerlossinfo", MessageType::PowerLossInfo},
        {"setting.getcamerainfo", q("setting.getcamerainfo"), "request_camerainfo", MessageType::CameraInfo},
        {"setting.getcamerastate", q("setting.getcamerastate"), "request_camerastate", MessageType::CameraInfo},
        {"G-code",
         [] {
             SendGCodeCommand c;
             c.descriptor = CLIENT_DESCRIPTOR;
             c.setCommands({QStringLiteral("G28"), QStringLiteral("M104 S200")});
             return frameOf(c);
         },
         "request_sendgcode", -1},
        {"print start",
         [] {
             PrintOperationQueryCommand c;
             c.descriptor = CLIENT_DESCRIPTOR;
             c.operate = PrintOperationQueryCommand::QUERY_PRINTSTART;
             c.fileName = QStringLiteral("/home/root/cube.gcode");
             return frameOf(c);
         },
         "request_printoperation", MessageType::PrintOperationResponse},
        {"upload queue",
         [] {
             UploadQueueQueryCommand c;
             c.descriptor = CLIENT_DESCRIPTOR;
             c.querySize = 6;
             return frameOf(c);
         },
         "request_uploadqueueinfo", MessageType::UploadQueueQueryInfo},
        {"print summary",
         [] {
             SummaryTaskListQueryCommand c;
             c.descriptor = CLIENT_DESCRIPTOR;
             c.querySize = 6;
             c.keyword = QStringLiteral("cube");
             return frameOf(c);
         },
         "request_summarytasklistinfo", MessageType::SummaryTaskListQueryInfo},
    };
}

// The header of a frame: type ID, server-connected flag, descriptor.
struct Header {
    int type = 0;
    bool server = false;
    qint64 descriptor = 0;
};
Header headerOf(const QByteArray &frame)
{
    QueryCommand any; // every class reads the header alike
    any.loadBuffer(frame, 0, frame.size());
    return {BaseProtocol::ParseTypeID(frame, 0, frame.size()), any.isServerConnected, any.descriptor};
}

} // namespace

class TestLocalServerRelay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void relayTableThroughTheRemoteServer();

private:
    void startServer(quint16 localPort);
    QProcess server;
    quint16 remotePort = 0;
};

void TestLocalServerRelay::initTestCase()
{
    const QString built = kwqtest::builtProgram(QStringLiteral("KWQServer"));
    QVERIFY2(!built.isEmpty(), "KWQServer is not built");
    // Run from the application directory, which it takes as its own.
    const QString installed = applicationPath + QStringLiteral("/KWQServer");
    QFile::remove(installed);
    QVERIFY(QFile::link(built, installed) || QFile::copy(built, installed));
    kwqtest::writeFile(QStringLiteral("/home/root/cube.gcode"), "; fixture\nG28\n");
}

void TestLocalServerRelay::cleanup()
{
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
}

void TestLocalServerRelay::startServer(quint16 localPort)
{
    remotePort = freePort();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KWQ_SYSROOT"), kwqtest::root());
    env.insert(QStringLiteral("KWQ_LOCAL_PORT"), QString::number(localPort));
    env.insert(QStringLiteral("KWQ_REMOTE_PORT"), QString::number(remotePort));
    env.insert(QStringLiteral("KWQ_LISTEN_ADDRESS"), QStringLiteral("127.0.0.1"));
    server.setProcessEnvironment(env);
    server.setWorkingDirectory(applicationPath);
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(applicationPath + QStringLiteral("/KWQServer"), {QStringLiteral("-showinfo")});
    QVERIFY(server.waitForStarted(5000));
}

void TestLocalServerRelay::relayTableThroughTheRemoteServer()
{
    ScreenFixture fx;
    PaintWidget &screen = fx.screen();
    Screen::makeReady(screen);
    PrintLogStandIn printLog;
    LocalLink link(&screen, &printLog);
    QVERIFY(link.start());
    startServer(link.port);
    // The server's link to the screen is the first connection.
    QVERIFY(link.waitClients(1));
    const qintptr linkSerial = LocalServerInspector::lastSerial(link.task());

    Peer client;
    QVERIFY(kwqtest::waitFor([&] { return client.connectTo(remotePort); }));
    // The rows need the server's link to the screen to count as connected,
    // which may come after the screen saw the connection. The server answers
    // "temptask.getlist" itself, without the screen: with the list once the
    // link is up, with an empty status record before.
    QVERIFY(kwqtest::waitFor([&] {
        const int got = client.frames().size();
        client.send(query(QStringLiteral("temptask.getlist"), CLIENT_DESCRIPTOR));
        if (!client.waitFrames(got + 1))
            return false;
        const Header h = headerOf(client.frames().last());
        return h.type == MessageType::TempTaskListInfo && h.server;
    }));
    QCOMPARE(link.recorder->requests.size(), 0);
    QSignalSpy starts(&screen, &PaintWidget::printStart);
    QSignalSpy commands(&screen, &PaintWidget::sendCommands);

    qint64 stamp = 0;
    int answers = client.frames().size();
    for (const RelayRow &row : relayTable()) {
        const int before = link.recorder->requests.size();
        client.sendRaw(row.request());
        QVERIFY2(link.recorder->waitCount(before + 1), row.name);
        const Request r = link.recorder->requests.at(before);
        QCOMPARE(r.name, row.reaches);
        if (r.serial != -1) {
            QCOMPARE(r.serial, linkSerial);
            // The server's stamp for its client: never the client's value.
            if (stamp == 0)
                stamp = r.remote;
            QCOMPARE(r.remote, stamp);
            QVERIFY(stamp != CLIENT_DESCRIPTOR && stamp != LocalServerTask::DIRECT_DESCRIPTOR);
        }
        // The screen answers the camera queries and the upload queue's page
        // itself.
        if (row.answerType < 0) {
            QTest::qWait(100);
            QCOMPARE(client.frames().size(), answers);
            continue;
        }
        QVERIFY2(client.waitFrames(++answers), row.name);
        const Header h = headerOf(client.frames().last());
        QCOMPARE(h.type, row.answerType);
        QCOMPARE(h.descriptor, stamp);
        QVERIFY(h.server);
    }
    // The real screen answered and acted.
    SettingInfo settings;
    for (const QByteArray &f : client.frames())
        if (headerOf(f).type == MessageType::SettingInfo)
            QVERIFY(settings.loadBuffer(f, 0, f.size()));
    QCOMPARE(settings.printerVersion, QStringLiteral("0.9.2.1026"));
    QCOMPARE(starts.size(), 1);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(printLog.queries, 1);

    // What only a local program may send is never relayed: the screen side
    // sees the answered query after them and nothing else.
    const int before = link.recorder->requests.size();
    for (const char *command : {"system.powerloss", "conn.cloud"})
        client.send(query(QString::fromLatin1(command), CLIENT_DESCRIPTOR));
    UpdateVersionData version;
    TimeSyncData sync;
    sync.offset_seconds = 3600;
    MachineBindCommand bind;
    MachineBindInfo bound;
    bound.resultType = BIND_RESULT_REG_OK;
    for (BaseProtocol *m : std::initializer_list<BaseProtocol *>{&version, &sync, &bind, &bound}) {
        m->descriptor = CLIENT_DESCRIPTOR;
        client.send(*m);
    }
    client.send(query(QStringLiteral("setting.getinfo"), CLIENT_DESCRIPTOR));
    QVERIFY(client.waitFrames(answers + 1));
    QCOMPARE(link.recorder->requests.size(), before + 1);
    QCOMPARE(link.recorder->requests.last().name, QByteArray("request_settinginfo"));
    QCOMPARE(link.counts().cloudClients, 0);
    QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_DATE)).size(), 0);
}

KWQ_SCREEN_TEST_MAIN(TestLocalServerRelay)
#include "tst_localserverrelay.moc"
