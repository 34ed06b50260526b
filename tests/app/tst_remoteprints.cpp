// A print paused, resumed and stopped by a desktop client, end to end: the
// client speaks the message protocol to the built remote message server on
// loopback, the server relays to the main window's local message service,
// and the window's link streams to the simulated board at the settings of
// the README's main command (the modelled wire, turnaround and boot), its
// replies whole or cut into small pieces. The client starts a print, asks
// for a pause while the board holds a line (a second request meanwhile is
// answered busy), and the pause completes: the board's execution log shows
// the park and no print line after it, the server reports the print
// paused, and a G-code line the client sends while paused is carried out.
// The resume and the stop are then answered OPERATE_OK and carried out:
// every line of the file at most once and in order, the stop sequence once,
// the heaters off, and the server reports the print stopped.

#include "programrun.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "windowprint.h"

#include "network/protocol-stream.h"
#include "network/protocol.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kwqapp::TestWindow;
using kwqtest::waitFor;

namespace {

using Result = PrintOperationResponse::OperationResult;
using Operation = PrintOperationQueryCommand::OperationMode;

// The line the board holds until the test lets it go: the pause is asked
// for while the print is surely under way.
constexpr int HELD_LINE = 20;
// Long slow moves after the held line: the rest of the print lasts some
// seconds of wall time, so that the stop after the resume always finds it
// running, however loaded the machine.
constexpr int SLOW_MOVES = 300;
// The server's status cache, shortened from the device's 2 s.
constexpr int STATUS_CACHE_MS = 100;
constexpr int WAIT_MS = 60000;

const QString REMOTE_LINE = QStringLiteral("M117 Note from the desktop");

// The board of the README's main command, its moves and heating 200 times
// faster than real time, its replies cut as the row says.
simboard::Options board(simboard::ReplyPieces pieces)
{
    simboard::Options o;
    o.timeScale = 0.005;
    o.bootDelayMs = 500.0;
    o.replyPieces = pieces;
    o.silentAtLine = HELD_LINE;
    return o;
}

// A start code that heats and homes, quick moves up to past the held
// line, then slow long moves (each some 80 ms of wall time), the end code.
QByteArray printFile()
{
    QByteArray text = ";FLAVOR:Marlin\nM140 S60\nM104 S200\nM190 S60\nM109 S200\nG28\nG92 E0\nG1 Z0.3 F3000\n";
    double e = 0;
    for (int i = 0; i < HELD_LINE + 4; ++i) {
        e += 0.2;
        text += "G1 X" + QByteArray::number(20 + (i * 7) % 30) + " Y" + QByteArray::number(20 + (i * 3) % 30)
            + " E" + QByteArray::number(e, 'f', 2) + (i == 0 ? " F1800\n" : "\n");
    }
    for (int i = 0; i < SLOW_MOVES; ++i) {
        e += 2.0;
        text += "G1 X" + QByteArray(i % 2 ? "20" : "180") + " Y" + QByteArray::number(20 + i % 50) + " E"
            + QByteArray::number(e, 'f', 1) + (i == 0 ? " F600\n" : "\n");
    }
    return text + "M107\nM104 S0\nM140 S0\nM84\n";
}

QList<long long> printLineNumbers(const simboard::SimBoard &b)
{
    QList<long long> out;
    for (const simboard::Executed &e : linktest::printLines(b))
        out << e.lineNo;
    return out;
}

QStringList carriedOut(const simboard::SimBoard &b)
{
    QStringList out;
    for (const std::string &e : linktest::executedStream(b))
        out << QString::fromStdString(e);
    return out;
}

int count(const QStringList &list, const QString &part)
{
    return int(std::count_if(list.begin(), list.end(), [&](const QString &e) { return e.contains(part); }));
}

// Where the window starts the remote message server from, detached and
// with the test's environment, when it is made. Nothing may be there then:
// such a server would outlive the test and listen on the device's port.
QString serverInApplication()
{
    return applicationPath + QStringLiteral("/KWQServer");
}

// The built remote message server, run from the root's application
// directory with its local link pointed at the window's service, its
// client port on a port free now and its status cache short. Made after
// the window; it leaves the application directory as it found it.
struct Server {
    explicit Server(quint16 localPort) : run(QStringLiteral("KWQServer"))
    {
        port = quint16(kwqapp::freeTcpPort().toUInt());
        run.setEnv(QStringLiteral("KWQ_LOCAL_PORT"), QString::number(localPort));
        run.setEnv(QStringLiteral("KWQ_REMOTE_PORT"), QString::number(port));
        run.setEnv(QStringLiteral("KWQ_LISTEN_ADDRESS"), QStringLiteral("127.0.0.1"));
        run.setEnv(QStringLiteral("KWQ_SERVER_STATUS_CACHE_MS"), QString::number(STATUS_CACHE_MS));
    }
    ~Server()
    {
        run.stop();
        QFile::remove(serverInApplication());
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;
    bool start() { return run.start({QStringLiteral("-showinfo")}) && run.waitForOutput("client is connected"); }

    kwqapp::ProgramRun run;
    quint16 port = 0;
};

// A desktop client: frames out, whole frames of a wanted type back, the
// window's event loop running while it waits.
class DesktopClient
{
public:
    bool connectTo(quint16 port)
    {
        // The server listens once its local link is up: try again until
        // then.
        return waitFor(
            [&] {
                if (socket.state() == QAbstractSocket::ConnectedState)
                    return true;
                socket.abort();
                socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
                return waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 500);
            },
            20000);
    }

    void send(const BaseProtocol &message)
    {
        QByteArray frame;
        message.getBuffer(frame);
        socket.write(frame);
        socket.flush();
    }

    // The next frame of `type` (others are passed over); false when none
    // comes in time or the server closed the connection.
    bool next(int type, QByteArray *frame, int ms = 20000)
    {
        return waitFor(
            [&] {
                reader.append(socket.readAll());
                int got = 0;
                while (reader.readFrame(*frame, got) == FrameReader::FrameReady)
                    if (got == type)
                        return true;
                return socket.state() != QAbstractSocket::ConnectedState;
            },
            ms)
               && socket.state() == QAbstractSocket::ConnectedState;
    }

    // The answer to a print operation; OPERATE_FAILED standing for no
    // answer at all.
    Result operate(Operation operation, const QString &fileName = QString())
    {
        PrintOperationQueryCommand ask;
        ask.descriptor = -1;
        ask.operate = operation;
        ask.fileName = fileName;
        send(ask);
        QByteArray frame;
        PrintOperationResponse answer;
        if (!next(MessageType::PrintOperationResponse, &frame) || !answer.loadBuffer(frame, 0, frame.size()))
            return PrintOperationResponse::OPERATE_FAILED;
        return answer.operateRet;
    }

    // The status the server reports.
    bool status(HomeInfo *info)
    {
        QueryCommand ask;
        ask.descriptor = -1;
        ask.command = QStringLiteral("home.getinfo");
        send(ask);
        QByteArray frame;
        return next(MessageType::HomeInfo, &frame) && info->loadBuffer(frame, 0, frame.size());
    }

    // Poll the status until `wanted` holds of it (the server's cache may
    // answer with an older record a moment longer).
    bool statusBecomes(const std::function<bool(const HomeInfo &)> &wanted, int ms = WAIT_MS)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            HomeInfo info;
            if (!status(&info))
                return false;
            if (wanted(info))
                return true;
            QTest::qWait(STATUS_CACHE_MS / 2);
        }
        return false;
    }

    void sendGcode(const QString &line)
    {
        SendGCodeCommand command;
        command.descriptor = -1;
        command.setCommands({line});
        send(command);
    }

private:
    QTcpSocket socket;
    FrameReader reader;
};

bool paused(const HomeInfo &i)
{
    return i.isPrinting && i.currentPrintState == PRINT_PAUSED && !i.isWaitingOperation;
}
bool running(const HomeInfo &i)
{
    return i.isPrinting && i.currentPrintState == PRINT_RUN && !i.isWaitingOperation;
}
bool stopped(const HomeInfo &i)
{
    return !i.isPrinting && !i.isWaitingOperation;
}

} // namespace

class TestRemotePrints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (kwqtest::builtProgram(QStringLiteral("KWQServer")).isEmpty())
            KWQ_SKIP_MISSING("KWQServer is not built (the build makes it before this test)");
    }

    void pauseResumeStop_data()
    {
        QTest::addColumn<int>("pieces");
        QTest::newRow("replies as whole lines") << int(simboard::ReplyPieces::Lines);
        QTest::newRow("replies in random pieces") << int(simboard::ReplyPieces::Random);
        QTest::newRow("replies a byte at a time") << int(simboard::ReplyPieces::Bytes);
    }
    void pauseResumeStop()
    {
        QFETCH(int, pieces);
        kwqapp::freshApplication();
        linktest::PrintFile print;
        QVERIFY(print.load(printFile()));
        const int total = int(print.lines.size());
        simboard::SimBoard b(board(simboard::ReplyPieces(pieces)));
        QVERIFY(linktest::plugIn(b));
        QFile::remove(serverInApplication());
        TestWindow w;
        FrameInspector frame(w.screen());
        QVERIFY(waitFor([&] { return frame.isSerialConnected(); }, 30000));
        frame.endSplash();
        HomeInspector home(w.screen());

        // The window has made its own attempt to start the server (none was
        // installed then); this one is the test's.
        Server server(w.localPort);
        QVERIFY2(server.start(), server.run.output.right(3000).constData());
        DesktopClient client;
        QVERIFY(client.connectTo(server.port));

        // The start; the screen says "not ready" until its start-up ends.
        Result started = PrintOperationResponse::OPERATE_NOTREADY;
        QVERIFY(waitFor(
            [&] {
                started = client.operate(PrintOperationQueryCommand::QUERY_PRINTSTART, kwqapp::PRINT_PATH);
                return started != PrintOperationResponse::OPERATE_NOTREADY;
            },
            30000));
        QCOMPARE(started, PrintOperationResponse::OPERATE_OK);
        QVERIFY(waitFor([&] { return printLineNumbers(b).size() == HELD_LINE; }, WAIT_MS));

        // The pause is taken at once and completes once the board goes on;
        // meanwhile another operation is answered busy and changes nothing.
        QCOMPARE(client.operate(PrintOperationQueryCommand::QUERY_PRINTPAUSE), PrintOperationResponse::OPERATE_OK);
        QVERIFY(home.isWaitingOperation());
        QCOMPARE(client.operate(PrintOperationQueryCommand::QUERY_PRINTRESUME), PrintOperationResponse::OPERATE_BUSY);
        b.setSilent(false);
        QVERIFY(client.statusBecomes(paused));
        QCOMPARE(home.currentPrintState(), PRINT_PAUSED);
        QVERIFY(!home.isWaitingOperation());
        QVERIFY(waitFor([&] { return count(carriedOut(b), QStringLiteral("G0 F4200 X5 Y5 N")) == 1; }, WAIT_MS));
        const int pausedAt = printLineNumbers(b).size();
        QVERIFY(pausedAt >= HELD_LINE && pausedAt < total);

        // A G-code line from the client while paused is carried out; no
        // print line follows it.
        client.sendGcode(REMOTE_LINE);
        QVERIFY(waitFor([&] { return carriedOut(b).contains(QStringLiteral("-:") + REMOTE_LINE); }, WAIT_MS));
        QTest::qWait(200);
        QCOMPARE(printLineNumbers(b).size(), pausedAt);
        QVERIFY(client.statusBecomes(paused, 1000));

        // The resume: the way back, then the print goes on.
        QCOMPARE(client.operate(PrintOperationQueryCommand::QUERY_PRINTRESUME), PrintOperationResponse::OPERATE_OK);
        QVERIFY(client.statusBecomes(running));
        QCOMPARE(home.currentPrintState(), PRINT_RUN);
        QVERIFY(waitFor([&] { return printLineNumbers(b).size() > pausedAt; }, WAIT_MS));
        QCOMPARE(count(carriedOut(b), QStringLiteral("G1 F4200 N")), 1);

        // The stop, while the slow moves still run.
        QCOMPARE(client.operate(PrintOperationQueryCommand::QUERY_PRINTSTOP), PrintOperationResponse::OPERATE_OK);
        QVERIFY(client.statusBecomes(stopped));
        QCOMPARE(home.currentPrintState(), PRINT_STOP);
        QVERIFY(waitFor([&] { return count(carriedOut(b), QStringLiteral("M117 Stop printing file")) == 1; }, WAIT_MS));
        const QList<long long> lines = printLineNumbers(b);
        QVERIFY(lines.size() > pausedAt && lines.size() < total);
        QList<long long> inOrder;
        for (long long n = 0; n < lines.size(); ++n)
            inOrder << n;
        QCOMPARE(lines, inOrder);
        for (const simboard::Executed &e : linktest::printLines(b))
            QCOMPARE(QString::fromStdString(e.text), QString::fromStdString(print.lines.at(size_t(e.lineNo))));
        const QStringList done = carriedOut(b);
        QCOMPARE(count(done, QStringLiteral("G0 F4200 X5 Y5 N")), 2); // the pause's park, the stop's
        QCOMPARE(count(done, QStringLiteral(":M110 N0")), 1);
        QCOMPARE(count(done, REMOTE_LINE), 1);
        const simboard::Machine m = b.machine();
        QCOMPARE(m.target[0] + m.target[1] + m.target[2], 0.0);
        QCOMPARE(home.totalPrintCompletedFiles(), 0);
        // A resume after the stop is refused as such.
        QCOMPARE(client.operate(PrintOperationQueryCommand::QUERY_PRINTRESUME), PrintOperationResponse::OPERATE_IS_STOP);
    }
};

KWQ_SCREEN_TEST_MAIN(TestRemotePrints)
#include "tst_remoteprints.moc"
