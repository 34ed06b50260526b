// The link's reply tests (linkrepliestest.h): a restart during the stop,
// a terminal that takes part of a line, pauses, status records, commands
// from outside the link, port errors and the reconnect.

#include "linkrepliestest.h"

#include "linkharness.h"

#include "kwqplatform.h"
#include "print/powerlossfile.h"
#include "utility/config.h"

#include <QDir>

using linktest::LocalLink;
using linktest::kTemperatureReport;
using linktest::kWatchdogProbe;

using namespace linkrepliestest;

// The board restarts while the stop sequence goes out. Nothing is released
// by the restart; the watchdog probes the silent board, and its answer
// lets the stop go on. The board, back at line 0, asks for the stop's
// lines from the first after the renumbering, and the stop completes.
void TestLinkReplies::restartDuringStopGoesOnFromTheStopsFirstLine()
{
    LocalLink l;
    QSignalSpy stopped(&l.task, &SerialManagerTask::printStopCompleted);
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(3);
    l.task.StopPrint();
    auto stopLine = [](int n, const char *text) {
        return QByteArray::fromStdString(GCodeUtility::MakePrintCommand(text + std::string(" N") + std::to_string(n), n));
    };
    QCOMPARE(l.ack(), stopLine(0, "M110"));
    QCOMPARE(l.ack(), stopLine(1, "M400"));
    QCOMPARE(l.ack(), stopLine(2, "G91"));
    l.feed("start\necho:Marlin 2.1.2\n");
    QCOMPARE(l.peer.read(), QByteArray());
    l.advance(AckWatchdog::DEFAULT_SILENCE_MS);
    QCOMPARE(l.peer.read(), kWatchdogProbe);
    l.feed(kTemperatureReport);
    QCOMPARE(l.peer.read(), stopLine(3, "G0 F1000 Z20.00"));
    l.feed("Error:Line Number is not Last Line Number+1, Last Line: 0\nResend: 1\nok:3\n");
    QCOMPARE(l.peer.read(), stopLine(1, "M400"));
    QCOMPARE(l.ack(), stopLine(2, "G91"));
    QCOMPARE(l.ack(), stopLine(3, "G0 F1000 Z20.00"));
    QCOMPARE(l.ack(), stopLine(4, "G90"));
    QCOMPARE(stopped.size(), 0);
    l.ack(10);
    QCOMPARE(stopped.size(), 1);
}

void TestLinkReplies::terminalTakesPartOfALine_data()
{
    QTest::addColumn<int>("takes"); // bytes the terminal takes at a time; -1: it fails
    QTest::newRow("the whole line") << 1000;
    QTest::newRow("three bytes") << 3;
    QTest::newRow("nothing") << 0;
    QTest::newRow("an error") << -1;
}

// Lines go straight to the terminal; what it does not take goes through
// the port behind it, so the board gets every line whole and in order.
void TestLinkReplies::terminalTakesPartOfALine()
{
    QFETCH(int, takes);
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    int calls = 0;
    setPlatformTerminalWrite([takes, &calls](int fd, const char *data, qint64 size) -> qint64 {
        ++calls;
        if (takes < 0)
            return -1;
        const qint64 n = std::min<qint64>(takes, size);
        return n > 0 ? qint64(::write(fd, data, size_t(n))) : 0;
    });
    QByteArray written;
    for (int i = 0; i < 5; ++i)
        written += l.ack();
    QCOMPARE(written, l.framed(0) + l.framed(1) + l.framed(2) + l.framed(3) + l.framed(4));
    QVERIFY(calls >= 1);
}

void TestLinkReplies::probeAfterCloseWritesNothing()
{
    LocalLink l;
    l.bringUp();
    l.in.forceStop() = true; // what Close sets
    l.task.singleShotM105();
    QCOMPARE(l.peer.read(), QByteArray());
    l.in.forceStop() = false;
    l.task.singleShotM105();
    QCOMPARE(l.peer.read(), QByteArray("M105\n"));
}

// A print line "M0" reaches the board as "M2000", framed again, and the
// link pauses the print.
void TestLinkReplies::pauseCommandInPrintBecomesBoardPause()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(0, "G1 X1\nM0\nG1 X2\n"));
    QCOMPARE(l.ack(), l.framed(0));
    QCOMPARE(l.ack(), QByteArray::fromStdString(GCodeUtility::MakePrintCommand("M2000", 1)));
    QCOMPARE(l.in.printState().load(), PRINT_PAUSED);
    QCOMPARE(l.pausedByFile.size(), 1);

    QCOMPARE(SerialManagerTask::detectPauseCommand("M105\n"), 0);
    QCOMPARE(SerialManagerTask::detectPauseCommand("M0 S5\n"), 2);
    QCOMPARE(SerialManagerTask::detectPauseCommand(GCodeUtility::MakePrintCommand("M0", 7)), 12);
    QCOMPARE(SerialManagerTask::detectPauseCommand("M01\n"), 0);
    QCOMPARE(SerialManagerTask::detectPauseCommand("M2000\n"), 1);
    QCOMPARE(SerialManagerTask::changeLineCommandContent(GCodeUtility::MakePrintCommand("M0", 7), "M0", "M2000"),
             GCodeUtility::MakePrintCommand("M2000", 7));
    QCOMPARE(SerialManagerTask::changeLineCommandContent("M0\n", "M0", "M2000"), std::string("M0\n"));
}

void TestLinkReplies::pauseAndResumeWhateverTheReadsSplit_data()
{
    QTest::addColumn<int>("piece"); // bytes the board's replies arrive in; 0: a reply with its acknowledgement
    QTest::newRow("a reply and its acknowledgement in one read") << 0;
    QTest::newRow("each line in a read of its own") << -1;
    QTest::newRow("every byte in a read of its own") << 1;
    QTest::newRow("three bytes a read") << 3;
}

// A pause, then a resume, answered as the board does (position reports for
// M114, a temperature answer for M105, "ok:" for the rest), the replies
// split into reads anyhow: the pause completes at the last command's
// acknowledgement after the position report, the resume too, and the
// print goes on with the line after the last one printed.
void TestLinkReplies::pauseAndResumeWhateverTheReadsSplit()
{
    QFETCH(int, piece);
    LocalLink l;
    QSignalSpy paused(&l.task, &SerialManagerTask::printPauseCompleted);
    QSignalSpy resumed(&l.task, &SerialManagerTask::printResumeCompleted);
    l.bringUp();
    QVERIFY(l.startPrint(20));
    QByteArray written = l.ack(3);
    const QByteArray position = "X:12.00 Y:8.00 Z:0.30 E:1.50 Count X:960 Y:640 Z:120\n";
    auto answer = [&](const QByteArray &command) {
        QList<QByteArray> lines;
        if (command.contains("M105"))
            lines << kTemperatureReport;
        else if (command.contains("M114"))
            lines << position << "ok:3\n";
        else
            lines << "ok:3\n";
        if (piece == 0) {
            l.feed(lines.join());
        }
        else if (piece < 0) {
            for (const QByteArray &line : lines)
                l.feed(line);
        }
        else {
            const QByteArray all = lines.join();
            for (int at = 0; at < all.size(); at += piece)
                l.feed(all.mid(at, piece));
        }
        return l.peer.read(1);
    };
    l.task.PausePrint();
    QByteArray last = written.mid(written.lastIndexOf("N2 "));
    for (int i = 0; i < 12 && paused.isEmpty(); ++i)
        last = answer(last);
    QCOMPARE(paused.size(), 1);
    QCOMPARE(paused.at(0).at(1).toInt(), 3);
    QCOMPARE(last, QByteArray()); // nothing more while paused

    l.task.StartPrint(QStringLiteral("unit-hash"), 0, 0); // the resume sequence goes out at once
    last = l.peer.read();
    for (int i = 0; i < 12 && resumed.isEmpty(); ++i)
        last = answer(last);
    QCOMPARE(resumed.size(), 1);
    QCOMPARE(last, l.framed(3)); // the line after the last one printed
}

// A command written before the print was asked for (a firmware query) is
// acknowledged after the start's renumbering was queued: that answer is
// not the renumbering's, so neither the start nor line 0 follow it.
void TestLinkReplies::startNotCompletedByAnEarlierAnswer()
{
    LocalLink l;
    l.bringUp();
    l.task.handleAddCommands({"M115"}, false);
    l.feed("echo:busy: processing\n");
    QCOMPARE(l.peer.read(), QByteArray("M115\n"));
    QVERIFY(l.print.load("G1 X1\nG1 X2\n"));
    l.task.SetPrintSize(l.file.GetCommandCount(), 0);
    l.task.StartPrint(QStringLiteral("unit-hash"), l.file.GetFileSize(), 1700000000);
    l.feed("echo:busy: processing\n"); // a pass: the renumbering is queued
    QCOMPARE(l.peer.read(), QByteArray());
    l.feed("FIRMWARE_NAME:Marlin EXTRUDER_COUNT:2\nok:3\n"); // the query's answer
    QCOMPARE(l.started.size(), 0);
    QCOMPARE(l.peer.read(), QByteArray("N-1 M110 N-1*125\n"));
    QCOMPARE(l.ack(), l.framed(0));
    QCOMPARE(l.started.size(), 1);
    QCOMPARE(l.ack(), l.framed(1));
}

void TestLinkReplies::requestActedOnAtOnce_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("atOnce");      // what goes out without a word from the board (its start)
    QTest::addColumn<QByteArray>("afterAnswer"); // and once the reply owed is in
    QTest::newRow("start") << "up" << "start" << QByteArray("N-1 M110 N-1*125\n") << QByteArray();
    QTest::newRow("a command from the screen") << "up" << "command" << QByteArray("G28\n") << QByteArray();
    QTest::newRow("filament load") << "up" << "load" << QByteArray("T0\n") << QByteArray();
    QTest::newRow("steps per unit") << "up" << "steps" << QByteArray("M92 X81.00") << QByteArray();
    QTest::newRow("auto-tune") << "up" << "autotune" << QByteArray("M303 S210 E0 C8\n") << QByteArray();
    QTest::newRow("resume") << "paused at rest" << "start" << QByteArray("N3 T0 N3*") << QByteArray();
    QTest::newRow("stop while paused") << "paused at rest" << "stop" << QByteArray("N0 M110 N0*") << QByteArray();
    // One command in flight: a request waits for the reply owed.
    QTest::newRow("start while a command is out") << "waiting" << "start" << QByteArray()
                                                  << QByteArray("N-1 M110 N-1*125\n");
    QTest::newRow("stop while printing") << "printing" << "stop" << QByteArray() << QByteArray("N0 M110 N0*");
}

// A request is acted on at once when the board is up and owes the link
// nothing: its first command goes out without waiting for a reply (at rest
// the next one is the temperature poll's, a second or two away).
void TestLinkReplies::requestActedOnAtOnce()
{
    QFETCH(QString, setup);
    QFETCH(QString, request);
    QFETCH(QByteArray, atOnce);
    QFETCH(QByteArray, afterAnswer);
    LocalLink l;
    QVERIFY(setUpState(l, setup));
    if (setup == "up")
        QVERIFY(l.print.load("G1 X1\nG1 X2\n"));
    l.task.SetPrintSize(l.file.GetCommandCount(), 0);
    if (request == "start")
        l.task.StartPrint(QStringLiteral("unit-hash"), 0, 0);
    else if (request == "stop")
        l.task.StopPrint();
    else if (request == "command")
        l.task.handleAddCommands({"G28"}, false);
    else if (request == "load")
        l.task.handleStartLoadUnloadTask(true, 0);
    else if (request == "steps")
        l.task.handleUpdateStepsPerUnit(0, 81.0f, 0, 0, 0);
    else if (request == "autotune")
        l.task.handlePIDAutoTuneStart(0, 210, 8);
    const QByteArray written = l.peer.read();
    QVERIFY2(written.startsWith(atOnce) && written.count('\n') == (atOnce.isEmpty() ? 0 : 1), written.constData());
    if (!afterAnswer.isEmpty()) {
        l.feed("ok:3\n");
        QVERIFY2(l.peer.read().startsWith(afterAnswer), qPrintable(request));
    }
}

void TestLinkReplies::statusRecordAtMostEvery400ms()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(50));
    l.infos.clear();
    l.in.firstUpdate() = true;
    l.ack();
    QCOMPARE(l.infos.size(), 1);
    l.clock.advance(200);
    l.ack();
    l.clock.advance(199);
    l.ack();
    QCOMPARE(l.infos.size(), 1);
    // 400 ms after the last record the next acknowledgement gives one.
    l.clock.advance(1);
    l.ack();
    QCOMPARE(l.infos.size(), 2);
    const SerialRuningInfo info = l.infos.last().at(0).value<SerialRuningInfo>();
    QCOMPARE(info.line_no, 4);
    QCOMPARE(info.total_lines, 50);
    QCOMPARE(info.valueInt[1], 50);
}

void TestLinkReplies::externalCommands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("queued"); // empty: refused
    QTest::newRow("plain") << QByteArray("G28") << QByteArray("G28\n");
    QTest::newRow("with its line end") << QByteArray("G28 X0\n") << QByteArray("G28 X0\n");
    QTest::newRow("carriage return and line feed") << QByteArray("M114\r\n") << QByteArray("M114\n");
    QTest::newRow("two lines in one") << QByteArray("G1 X1\nM112") << QByteArray();
    QTest::newRow("carriage return inside") << QByteArray("M117 a\rN5 M112") << QByteArray();
    QTest::newRow("NUL inside") << QByteArray("M117 a\0b", 8) << QByteArray();
    QTest::newRow("empty") << QByteArray("") << QByteArray();
    QTest::newRow("only a line end") << QByteArray(" \r\n") << QByteArray();
}

// Commands from outside the link never carry a second line.
void TestLinkReplies::externalCommands()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, queued);
    LocalLink l;
    l.task.handleAddCommands({command.toStdString(), "M105"}, true);
    QCOMPARE(l.in.commands().size(), queued.isEmpty() ? 1 : 2);
    if (!queued.isEmpty()) {
        QCOMPARE(QByteArray::fromStdString(l.in.commands().frontElement()->cmd), queued);
        QCOMPARE(l.in.commands().frontElement()->forceSend, true);
        QCOMPARE(l.in.commands().frontElement()->lineNo, CommandInfo::UNNUMBERED_LINE);
    }
    QCOMPARE(QByteArray::fromStdString(l.in.commands().backElement()->cmd), QByteArray("M105\n"));
}

void TestLinkReplies::portErrors_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("reported");
    QTest::newRow("no error") << int(QSerialPort::NoError) << "printing" << false;
    QTest::newRow("refused modem-line request") << int(QSerialPort::UnsupportedOperationError) << "printing" << false;
    QTest::newRow("wait time-out") << int(QSerialPort::TimeoutError) << "printing" << false;
    QTest::newRow("device gone") << int(QSerialPort::ResourceError) << "printing" << true;
    QTest::newRow("device gone after close") << int(QSerialPort::ResourceError) << "closing" << false;
    QTest::newRow("device gone on battery") << int(QSerialPort::ResourceError) << "battery" << true;
}

void TestLinkReplies::portErrors()
{
    QFETCH(int, error);
    QFETCH(QString, situation);
    QFETCH(bool, reported);
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(3);
    if (situation == "closing")
        l.in.forceStop() = true;
    if (situation == "battery")
        l.in.isUseBatteryPower() = true;
    l.task.handleError(QSerialPort::SerialPortError(error));
    QCOMPARE(l.serialErrors.size(), reported ? 1 : 0);
    QCOMPARE(l.task.IsConnected(), !reported);
    if (!reported) {
        QCOMPARE(l.in.printState().load(), PRINT_RUN);
        if (situation == "printing")
            QCOMPARE(l.ack(), l.framed(3)); // the link goes on
        return;
    }
    QCOMPARE(l.in.printState().load(), PRINT_STOP);
    // The port says no more than "Unknown error": the screen is told what happened.
    QCOMPARE(l.serialErrors.at(0).at(1).toString(), QStringLiteral("Board disconnected"));
    const int lossState = l.serialErrors.at(0).at(2).toInt();
    QCOMPARE(lossState, situation == "battery" ? int(LOSS_SAVE_NONE) : int(LOSS_SAVE_OK));
    // The port is no longer listened to.
    l.feed(QByteArray()); // a direct call still works, but readyRead is cut
    QVERIFY(!QObject::disconnect(l.in.serial(), &QSerialPort::readyRead, &l.task, &SerialManagerTask::readData));
}

void TestLinkReplies::reconnectTakesFirstTtyACM()
{
    linktest::Peer first(QStringLiteral("ttyACM1")), second(QStringLiteral("ttyACM2"));
    qputenv("KWQ_SERIAL_PORTS", (QStringLiteral("/dev/null/ttyS0:") + first.link + ":" + second.link).toLocal8Bit());
    LocalLink l;
    l.in.portName() = QStringLiteral("ttyACM9");
    l.task.onReConnectSerialPort(true);
    QCOMPARE(l.in.portName(), first.link);
    QCOMPARE(globalCfg.portName, first.link);
    QVERIFY(l.task.IsConnected());
    // A fresh connection: nothing is written before the board is up.
    l.task.handleAddCommands({"M114"}, false);
    l.feed(QByteArray());
    QCOMPARE(first.read(), QByteArray());
    l.feed("start\n" + kTemperatureReport);
    QCOMPARE(first.read(), QByteArray("M114\n"));
    qunsetenv("KWQ_SERIAL_PORTS");
}

