// The built touchscreen program killed at random moments while it completes
// prints: each run starts a print through the local message service, as
// the remote message server relays one, on the simulated board, and is
// killed (SIGKILL) at a moment drawn from a seeded generator around the
// print's start and completion. After every kill the print count file
// parses and neither count has gone back; the first run, killed only
// after its completion, shows that prints really complete here. Each run
// starts the program anew and waits for its splash to end (shortened, with
// the link's first probe), hence only a few runs.

#include "linkharness.h"
#include "programrun.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/protocol-stream.h"
#include "network/protocol.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTest>

using kwqapp::ProgramRun;

namespace {

const QString PRINT_PATH = QStringLiteral("/home/root/killed-print.gcode");
constexpr int PRINT_LINES = 300;
constexpr int KILLED_RUNS = 5;
constexpr quint32 SEED = 20261226;

struct Counts {
    int started = 0;
    int completed = 0;
};

// Read the print count file; false (with the reason) when it does not
// parse or lacks a count. A missing file is no print yet.
bool readCounts(Counts *counts, QString *why)
{
    QFile file(printStatCfgFileName);
    if (!file.exists()) {
        *counts = Counts();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("unreadable");
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        *why = QStringLiteral("does not parse: ") + error.errorString();
        return false;
    }
    const QJsonObject o = document.object();
    const QJsonValue started = o.value(QLatin1String("total_print_files"));
    const QJsonValue completed = o.value(QLatin1String("total_completed_files"));
    if (!started.isDouble() || !completed.isDouble()) {
        *why = QStringLiteral("a count is missing");
        return false;
    }
    counts->started = started.toInt();
    counts->completed = completed.toInt();
    return true;
}

// One run of the program on a fresh simulated board.
class Run
{
public:
    Run() : board(linktest::quickBoard())
    {
        ok = linktest::plugIn(board);
        ui.setEnv(QStringLiteral("KWQ_SERIAL_PORTS"), linktest::boardPort());
        // The splash's bar fills in a second instead of 20; the link probes
        // the board 50 ms after its banner instead of 1 s.
        ui.setEnv(QStringLiteral("KWQ_SCREEN_SPLASH_TICK_MS"), QStringLiteral("10"));
        ui.setEnv(QStringLiteral("KWQ_LINK_IDLE_PROBE_MS"), QStringLiteral("50"));
        ok = ok && ui.start({});
        port = quint16(ui.process.processEnvironment().value(QStringLiteral("KWQ_LOCAL_PORT")).toUInt());
    }

    // Ask for the print until the screen takes it (it answers "not ready"
    // until the board is connected).
    bool startPrint()
    {
        QTcpSocket client;
        FrameReader reader;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && ui.process.state() == QProcess::Running) {
            if (client.state() != QAbstractSocket::ConnectedState) {
                client.abort();
                client.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
                if (!client.waitForConnected(200))
                    continue;
            }
            PrintOperationQueryCommand ask;
            ask.descriptor = -1;
            ask.operate = PrintOperationQueryCommand::QUERY_PRINTSTART;
            ask.fileName = PRINT_PATH;
            QByteArray frame;
            ask.getBuffer(frame);
            client.write(frame);
            client.waitForBytesWritten(1000);
            QElapsedTimer answerClock;
            answerClock.start();
            while (answerClock.elapsed() < 2000 && client.waitForReadyRead(100)) {
                reader.append(client.readAll());
                int type = 0;
                QByteArray answer;
                if (reader.readFrame(answer, type) != FrameReader::FrameReady
                    || type != MessageType::PrintOperationResponse)
                    continue;
                PrintOperationResponse response;
                if (response.loadBuffer(answer, 0, answer.size())
                    && response.operateRet == PrintOperationResponse::OPERATE_OK)
                    return true;
                break;
            }
            QTest::qSleep(100);
        }
        return false;
    }

    void kill() { ui.stop(); }

    simboard::SimBoard board;
    ProgramRun ui;
    quint16 port = 0;
    bool ok = false;
};

} // namespace

class TestKilledPrints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!kwqapp::installProgram(QStringLiteral("KWQUI")).isEmpty(), "KWQUI not built");
        kwqtest::installFakeTool(QString::fromLatin1(TOOL_PIDOF), 1);
        kwqtest::installFakeTool(QString::fromLatin1(PROGRAM_MONITOR));
        QDir(applicationFolder(APP_CONFIG_DIR)).removeRecursively();
        QDir().mkpath(applicationFolder(APP_CONFIG_DIR));
        QVERIFY(kwqtest::writeFile(PRINT_PATH, linktest::makePrint(PRINT_LINES)));
    }

    void countsSurviveKills()
    {
        // The first run completes its print: how long that takes sets the
        // window the later kills are drawn from.
        Counts last;
        QString why;
        qint64 printMs = 0;
        {
            Run run;
            QVERIFY(run.ok);
            QVERIFY(run.startPrint());
            QElapsedTimer clock;
            clock.start();
            QVERIFY(kwqtest::waitFor(
                [&] {
                    Counts now;
                    return readCounts(&now, &why) && now.completed >= 1;
                },
                60000));
            printMs = clock.elapsed();
            run.kill();
            QVERIFY2(readCounts(&last, &why), qPrintable(why));
            QCOMPARE(last.started, 1);
            QCOMPARE(last.completed, 1);
        }

        QRandomGenerator random(SEED);
        for (int i = 0; i < KILLED_RUNS; ++i) {
            // Records a kill leaves would hold the next run's screen.
            for (const QString &f : QDir(applicationPath).entryList({QStringLiteral("*.powerloss")}, QDir::Files))
                QFile::remove(applicationPath + QLatin1Char('/') + f);
            Run run;
            QVERIFY(run.ok);
            QVERIFY(run.startPrint());
            const int delay = int(random.bounded(quint32(printMs * 3 / 2 + 100)));
            QTest::qSleep(delay);
            run.kill();
            Counts now;
            QVERIFY2(readCounts(&now, &why), qPrintable(QStringLiteral("run %1, killed after %2 ms: %3")
                                                             .arg(i)
                                                             .arg(delay)
                                                             .arg(why)));
            QVERIFY2(now.started >= last.started && now.completed >= last.completed,
                     qPrintable(QStringLiteral("run %1, killed after %2 ms: %3/%4 after %5/%6")
                                    .arg(i)
                                    .arg(delay)
                                    .arg(now.started)
                                    .arg(now.completed)
                                    .arg(last.started)
                                    .arg(last.completed)));
            QVERIFY(now.completed <= now.started);
            last = now;
        }
    }
};

KWQ_TEST_MAIN(TestKilledPrints)
#include "tst_killedprints.moc"
