// The link's reply tests (linkrepliestest.h): acknowledgements that
// stream the print, resend requests served from the lines written, the
// acknowledgement watchdog and the idle probe.

#include "linkrepliestest.h"

#include "linkharness.h"

#include "kwqplatform.h"
#include "print/powerlossfile.h"
#include "utility/config.h"

#include <QDir>
#include <QTimer>

using linktest::LocalLink;
using linktest::kTemperatureReport;
using linktest::kWatchdogProbe;

using namespace linkrepliestest;

// Each acknowledgement lets exactly the next line out; the start completes
// with the acknowledgement of the renumbering; after the last line a
// numbered line that proves it was carried out, then the end commands, and
// the print is reported complete.
void TestLinkReplies::acknowledgementsStreamThePrint()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(3));
    QCOMPARE(l.started.size(), 0);
    QCOMPARE(l.ack(), l.framed(0));
    QCOMPARE(l.started.size(), 1);
    QCOMPARE(l.peer.read(), QByteArray()); // nothing more until the next answer
    QCOMPARE(l.ack(), l.framed(1));
    QCOMPARE(l.ack(), l.framed(2));
    QCOMPARE(l.in.lastSendOKLine(), 1);
    QCOMPARE(l.ack(), QByteArray::fromStdString(GCodeUtility::MakePrintCommand("M400 N3", 3)));
    QCOMPARE(l.completed.size(), 0);
    QByteArray end = l.ack(6);
    QCOMPARE(end, QByteArray("M221 T0 S100\nM221 T1 S100\nM104 T0 S0\nM104 T1 S0\nM117 Done printing file\n"));
    QCOMPARE(l.completed.size(), 1);
    QCOMPARE(l.completed.at(0).at(0).toBool(), false);
    QCOMPARE(l.completed.at(0).at(2).toInt(), 3);
    QCOMPARE(l.fileErrors.size(), 0);
}

// The board refuses line 2: it goes out again from the lines written, and a
// power-loss record taken before it is acknowledged resumes at line 2.
void TestLinkReplies::resendServedFromLinesWritten()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(3); // 0, 1, 2 out
    l.feed("Error:checksum mismatch, Last Line: 1\nResend: 2\n");
    QCOMPARE(l.peer.read(), QByteArray());
    l.feed("ok:3\n");
    QCOMPARE(l.peer.read(), l.framed(2));
    QCOMPARE(l.in.lastSendOKLine(), 1);
    l.task.handlePrintLossSave();
    QCOMPARE(l.lossDone.size(), 1);
    QCOMPARE(l.lossDone.at(0).at(0).toInt(), int(LOSS_SAVE_OK));
    QCOMPARE(l.lossDone.at(0).at(1).value<PowerLossFile>().printLineNo, 2);
    // The print goes on after the resent line.
    QCOMPARE(l.ack(), l.framed(3));
}

void TestLinkReplies::secondResendBeforeRewriteDoesNotRewindTwice()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(4); // 0..3 out
    l.feed("Error:checksum mismatch, Last Line: 2\nResend: 3\n");
    l.feed("Error:Line Number is not Last Line Number+1, Last Line: 2\nResend: 3\nok:3\n");
    QCOMPARE(l.peer.read(), l.framed(3));
    QCOMPARE(l.ack(), l.framed(4));
    QCOMPARE(l.ack(), l.framed(5));
}

// A resend request whose number did not survive the wire: the refused line
// goes out again.
void TestLinkReplies::resendWithoutUsableNumberSendsRefusedLineAgain()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(3);
    l.feed("Error:checksum mismatch, Last Line: 1\nResend: x\nok:3\n");
    QCOMPARE(l.peer.read(), l.framed(2));
    // The resend line lost altogether: the error line alone is enough.
    l.feed("Error:checksum mismatch, Last Line: 1\nok:3\n");
    QCOMPARE(l.peer.read(), l.framed(2));
    QCOMPARE(l.ack(), l.framed(3));
}

// After a sequence that borrows line numbers, the board asks for its
// renumbering line by the number after the last line it took.
void TestLinkReplies::renumberingLineAskedForByItsSuccessor()
{
    LocalLink l;
    l.bringUp();
    ResendHistory &history = l.in.resendHistory();
    auto line = [](const char *cmd, int n) {
        return CommandInfo(GCodeUtility::MakePrintCommand(cmd, n), n, false, false, 0, CommandInfo::GCODE_COMMAND_TYPE_NORMAL);
    };
    history.remember(line("G1 X1", 118), true);
    history.remember(line("G1 X2", 119), true);
    history.remember(line("M105 N120", 120), false);
    history.remember(line("M400 N121", 121), false);
    history.remember(line("M114 N122", 122), false);
    history.remember(line("G0 F4200 X5 Y5 N123", 123), false);
    history.remember(line("M110 N118", 118), false);
    l.in.lastSendOKLine() = 119;
    l.feed("Error:checksum mismatch, Last Line: 123\nResend: 124\nok:3\n");
    QCOMPARE(l.peer.read(), QByteArray::fromStdString(GCodeUtility::MakePrintCommand("M110 N118", 118)));
    QCOMPARE(l.in.lastSendOKLine(), 119); // the pause sequence is no print line
}

// A board that keeps asking for a line that was never written in this
// print (it lost its count): the print ends as for an unservable resend,
// with the bed heater and the fan off as well.
void TestLinkReplies::resendOutsideTheLinesWrittenTwiceEndsPrint()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(400));
    l.ack(101); // lines 0..100 out
    l.feed("Error:Line Number is not Last Line Number+1, Last Line: 0\nResend: 1\nok:3\n");
    QCOMPARE(l.peer.read(), l.framed(100)); // once: the refused line again
    QCOMPARE(l.fileErrors.size(), 0);
    l.feed("Error:Line Number is not Last Line Number+1, Last Line: 0\nResend: 1\nok:3\n");
    QCOMPARE(l.fileErrors.size(), 1);
    QCOMPARE(l.fileErrors.at(0).at(0).toInt(), 1);
    QCOMPARE(l.fileErrors.at(0).at(1).toInt(), int(LOSS_SAVE_OK));
    QCOMPARE(l.fileErrors.at(0).at(2).value<PowerLossFile>().printLineNo, 100);
    QCOMPARE(l.in.printState().load(), PRINT_STOP);
    const QByteArray stop = l.peer.read() + l.ack(8);
    QCOMPARE(stop,
             QByteArray("M221 T0 S100\nM221 T1 S100\nM104 T0 S0\nM104 T1 S0\nM140 S0\nM107\nM117 Stop printing file\n"));
    QCOMPARE(l.completed.size(), 0); // the file error was the print's one end signal
}

void TestLinkReplies::watchdogProbesAndMakesGoodALostAcknowledgement()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(3); // line 2 out; its acknowledgement gets lost
    // The quiet counts from the last line the board sent; the board answers
    // at once (on the stopped clock), so the first probe goes out early.
    l.advance(AckWatchdog::EARLY_PROBE_MIN_MS - 1);
    QCOMPARE(l.peer.read(), QByteArray());
    l.advance(1);
    QCOMPARE(l.peer.read(), kWatchdogProbe);
    l.feed(kTemperatureReport);
    QCOMPARE(l.peer.read(), l.framed(3)); // the print goes on as if acknowledged
    QCOMPARE(l.in.lastSendOKLine(), 2);

    // A long command: one early probe, and busy reports are no silence:
    // a spell of them three times as long as the time-out brings no more.
    // The acknowledgement, then the probe's answer, let the next line out.
    l.in.setAckSilenceTimeout(400);
    QByteArray probes;
    for (int t = 0; t < 1200; t += 100) {
        l.advance(100);
        l.feed("echo:busy: processing\n");
        probes += l.peer.read(1);
    }
    QCOMPARE(probes, kWatchdogProbe);
    QCOMPARE(l.ack(), QByteArray());
    l.feed(kTemperatureReport);
    QCOMPARE(l.peer.read(), l.framed(4));
}

void TestLinkReplies::watchdogGivesUpOnSilentBoard()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(6); // lines 0..5 out, 5 unanswered
    QByteArray probes;
    for (int i = 0; i < 5; ++i) {
        l.advance(AckWatchdog::DEFAULT_SILENCE_MS);
        probes += l.peer.read(1);
    }
    QCOMPARE(probes, kWatchdogProbe.repeated(4)); // the early one and three more
    QCOMPARE(l.task.GetCurrentState(), PRINT_STOP);
    // Line 5 is in flight: had the board carried it out, its late
    // acknowledgement would move the record. The error is told when that
    // is settled, here one more silence time-out later.
    QCOMPARE(l.serialErrors.size(), 0);
    l.advance(AckWatchdog::DEFAULT_SILENCE_MS - 1);
    QCOMPARE(l.serialErrors.size(), 0);
    l.advance(1);
    QCOMPARE(l.serialErrors.size(), 1);
    QCOMPARE(l.serialErrors.at(0).at(0).toInt(), int(QSerialPort::TimeoutError));
    QCOMPARE(l.serialErrors.at(0).at(2).toInt(), int(LOSS_SAVE_OK));
    QCOMPARE(l.serialErrors.at(0).at(3).value<PowerLossFile>().printLineNo, 5);

    // The link keeps listening, and keeps probing the silent board.
    QCOMPARE(l.peer.read(), kWatchdogProbe);
    l.advance(AckWatchdog::DEFAULT_SILENCE_MS);
    QCOMPARE(l.peer.read(), kWatchdogProbe);
    QCOMPARE(l.serialErrors.size(), 1);
}

// The link's timer runs only while something may be due: the banner, a
// reply owed; at rest it is stopped. While lines flow it is armed once, not
// per line: each line only moves the moment it waits for later.
void TestLinkReplies::linkTimerRunsOnlyWhileSomethingIsDue()
{
    LocalLink l;
    QTimer *timer = l.in.linkTimer();
    QVERIFY(timer->isActive()); // the port is open, the banner awaited
    l.bringUp();
    QVERIFY(!timer->isActive()); // up, nothing owed

    l.task.handleAddCommands({"G28"}, false);
    QCOMPARE(l.peer.read(), QByteArray("G28\n"));
    QVERIFY(timer->isActive()); // the early probe, at most 50 ms away
    QVERIFY(timer->remainingTime() <= AckWatchdog::EARLY_PROBE_MIN_MS);
    l.feed("ok:3\n");
    QVERIFY(!timer->isActive());

    // A print whose board answers in 700 ms: the early probe is due four
    // times that after each write, later with every line.
    QVERIFY(l.startPrint(20));
    l.clock.advance(700);
    QCOMPARE(l.ack(), l.framed(0));
    QVERIFY(timer->isActive());
    const int id = timer->timerId();
    for (int n = 1; n <= 3; ++n) {
        l.clock.advance(700);
        QCOMPARE(l.ack(), l.framed(n));
        QCOMPARE(timer->timerId(), id);
    }
    // Looked at before its moment: nothing is written, the timer stays.
    l.advance(100);
    QCOMPARE(l.peer.read(), QByteArray());
    QVERIFY(timer->isActive());

    // A port no longer listened to owes nothing.
    l.task.handleError(QSerialPort::ResourceError);
    QVERIFY(!timer->isActive());
}

void TestLinkReplies::idleProbe_data()
{
    QTest::addColumn<bool>("printing");
    QTest::addColumn<int>("quietMs"); // since the last temperature report
    QTest::addColumn<bool>("probes");
    QTest::newRow("printing, 3000 ms: the line goes out") << true << 3000 << false;
    QTest::newRow("printing, 3001 ms: a probe first") << true << 3001 << true;
    QTest::newRow("stopped, 1000 ms: the command goes out") << false << 1000 << false;
    QTest::newRow("stopped, 1001 ms: a probe first") << false << 1001 << true;
}

// A board that has not reported its temperatures for a while is asked for
// them before the next command, and the command follows the answer.
void TestLinkReplies::idleProbe()
{
    QFETCH(bool, printing);
    QFETCH(int, quietMs);
    QFETCH(bool, probes);
    LocalLink l;
    l.bringUp();
    QByteArray next;
    if (printing) {
        QVERIFY(l.startPrint(20)); // after a temperature report
        QCOMPARE(l.ack(), l.framed(0));
        next = l.framed(1);
    }
    else {
        QVERIFY(setUpState(l, "waiting"));
        l.task.handleAddCommands({"M114"}, false);
        next = "M114\n";
    }
    l.clock.advance(quietMs);
    const QByteArray first = l.ack();
    QCOMPARE(first, probes ? QByteArray("M105\n") : next);
    if (probes) {
        l.feed(kTemperatureReport);
        QCOMPARE(l.peer.read(), next);
    }
}

