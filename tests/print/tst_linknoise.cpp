// The link on a noisy line, the test playing the board on a stepped clock:
// the renumbering before the first line proven before that line counts;
// error replies with damaged words told by what follows them; lines the
// board cannot hold; a board whose banner is not recognised; and what a
// board given up on finds when it answers again.

#include "linkharness.h"

#include "print/powerlossfile.h"

using linktest::LocalLink;
using linktest::kTemperatureReport;
using linktest::kWatchdogProbe;

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

// Bytes of a literal, NULs included.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, int(N - 1));
}

const QByteArray kRenumbering = "N-1 M110 N-1*125\n";

const QByteArray kErrorStop =
    "M221 T0 S100\nM221 T1 S100\nM104 T0 S0\nM104 T1 S0\nM140 S0\nM107\nM117 Stop printing file\n";

// A command whose framed line as line n, without its line end, is exactly
// `length` characters long.
std::string commandOfFramedLength(int n, size_t length)
{
    for (size_t fill = 0; fill < length; ++fill) {
        const std::string cmd = "M117 " + std::string(fill, 'x');
        if (GCodeUtility::MakePrintCommand(cmd, n).size() - 1 == length)
            return cmd;
    }
    return std::string();
}

} // namespace

class TestLinkNoise : public QObject
{
    Q_OBJECT

private slots:
    void init() { linktest::removeRecords(); }
    void renumberingProven_data();
    void renumberingProven();
    void errorReplies_data();
    void errorReplies();
    void linesTheBoardCannotHold_data();
    void linesTheBoardCannotHold();
    void oneLineAskedForAgainAndAgain();
    void boardWithoutRecognisedBanner_data();
    void boardWithoutRecognisedBanner();
    void bannerProbeAnsweredAfterASlowBanner();
    void boardBackAfterTheGiveUp_data();
    void boardBackAfterTheGiveUp();
};

void TestLinkNoise::renumberingProven_data()
{
    // Steps "board>link": what the board does, and what the link writes
    // then. Board: ok (an acknowledgement), unknown (the renumbering taken
    // for an unknown command, and its ok; unknown1 and unknown2 with a bad
    // byte in the echo's first or second word), numbererror (a line-number
    // error naming the board's old count), quiet (the early probe's time
    // passes), temp (a temperature answer), damaged (a damaged line).
    // Link: M110 (the renumbering), Ln (print line n), M105, - (nothing).
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("renumbering taken for an unknown command: sent again")
        << QStringList{"unknown>M110", "ok>L0", "ok>L1"};
    QTest::newRow("renumbering taken for an unknown command, the echo's first word damaged: sent again")
        << QStringList{"unknown1>M110", "ok>L0", "ok>L1"};
    QTest::newRow("renumbering taken for an unknown command, the echo's second word damaged: sent again")
        << QStringList{"unknown2>M110", "ok>L0", "ok>L1"};
    QTest::newRow("renumbering refused with the board's old count: sent again")
        << QStringList{"numbererror>M110", "ok>L0", "ok>L1"};
    // Line 0 may have been carried out: neither the renumbering nor line 0
    // goes out again; the board's check of line 1 tells.
    QTest::newRow("not a word about line 0: the probe stands in for its answer")
        << QStringList{"ok>L0", "quiet>M105", "temp>L1", "ok>L2"};
    QTest::newRow("a damaged line about line 0: the probe stands in for its answer")
        << QStringList{"ok>L0", "damaged>-", "quiet>M105", "temp>L1", "ok>L2"};
    QTest::newRow("not a word about a later line: the probe stands in for its answer")
        << QStringList{"ok>L0", "ok>L1", "quiet>M105", "temp>L2"};
}

void TestLinkNoise::renumberingProven()
{
    QFETCH(QStringList, steps);
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    for (const QString &step : steps) {
        const QString board = step.section('>', 0, 0);
        const QString link = step.section('>', 1);
        if (board == "ok")
            l.feed("ok:3\n");
        else if (board == "unknown")
            l.feed("echo:Unknown command: \"^-1 M110 N-1\"\nok:3\n");
        else if (board == "unknown1")
            l.feed("echo:Unkn\xefwn command: \"^-1 M110 N-1\"\nok:3\n");
        else if (board == "unknown2")
            l.feed("echo:Unknown comm\x01nd: \"^-1 M110 N-1\"\nok:3\n");
        else if (board == "numbererror")
            l.feed("Error:Line Number is not Last Line Number+1, Last Line: 12\nResend: 13\nok:3\n");
        else if (board == "quiet")
            l.advance(AckWatchdog::EARLY_PROBE_MIN_MS);
        else if (board == "temp")
            l.feed(kTemperatureReport);
        else if (board == "damaged")
            l.feed("o\x8f:3\n");
        QByteArray expected;
        if (link == "M110")
            expected = kRenumbering;
        else if (link == "M105")
            expected = kWatchdogProbe;
        else if (link.startsWith('L'))
            expected = l.framed(link.mid(1).toInt());
        QVERIFY2(l.peer.read() == expected, qPrintable(step));
    }
    QCOMPARE(l.fileErrors.size() + l.serialErrors.size() + l.boardErrors.size(), 0);
}

void TestLinkNoise::errorReplies_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks"); // while line 2 is out
    QTest::addColumn<bool>("lineAgain");           // line 2 goes out again
    QTest::addColumn<QString>("boardError");       // its text; empty: none

    using L = QList<QByteArray>;
    QTest::newRow("a NUL in the error: one line, a transmission error")
        << L{bytes("Error:checksum\0mismatch, Last Line: 1\nResend: 2\nok:3\n")} << true << QString();
    QTest::newRow("cut by a line end, the resend after it")
        << L{"Error:checksum\n mismatch, Last Line: 1\nResend: 2\nok:3\n"} << true << QString();
    QTest::newRow("cut by a line end, the resend in a later read")
        << L{"Error:Line Number\n is not Last Line Number+1, Last Line: 1\n", "Resend: 2\nok:3\n"} << true << QString();
    QTest::newRow("the resend request run into its acknowledgement")
        << L{"Error:checksum mismatch, Last Line: 1\nResend: 2ok:3\n"} << true << QString();
    QTest::newRow("words not known, alone: told by what follows") << L{"Error:Heatinx failed\n"} << false << QString();
    QTest::newRow("words not known, then an acknowledgement: a board error")
        << L{"Error:Heatinx failed\n", "ok:3\n"} << false << "Error:Heatinx failedok:3";
    QTest::newRow("a fatal error ends it at once") << L{"Error:MAXTEMP triggered\n"} << false
                                                   << "Error:MAXTEMP triggered";
}

void TestLinkNoise::errorReplies()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, lineAgain);
    QFETCH(QString, boardError);
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(3); // lines 0, 1 and 2 out
    for (const QByteArray &chunk : chunks)
        l.feed(chunk);
    QCOMPARE(l.peer.read(), lineAgain ? l.framed(2) : QByteArray());
    QCOMPARE(l.boardErrors.size(), boardError.isEmpty() ? 0 : 1);
    if (!boardError.isEmpty()) {
        QCOMPARE(l.boardErrors.at(0).at(0).toString(), boardError);
        QCOMPARE(l.task.GetCurrentState(), PRINT_STOP);
        return;
    }
    QCOMPARE(l.task.GetCurrentState(), PRINT_RUN);
    if (lineAgain)
        QCOMPARE(l.ack(), l.framed(3));
}

void TestLinkNoise::linesTheBoardCannotHold_data()
{
    QTest::addColumn<int>("framedLength"); // of line 5, without its line end
    QTest::addColumn<bool>("sent");
    QTest::newRow("95 characters: the board keeps them all") << 95 << true;
    QTest::newRow("96 characters: the print ends before it is sent") << 96 << false;
    QTest::newRow("a 110-character M117") << 119 << false;
}

// A line longer than the board keeps would lose its checksum and be asked
// for for ever: the print ends as a file error at that line instead.
void TestLinkNoise::linesTheBoardCannotHold()
{
    QFETCH(int, framedLength);
    QFETCH(bool, sent);
    const std::string cmd = commandOfFramedLength(5, size_t(framedLength));
    QVERIFY(!cmd.empty());
    QByteArray gcode;
    for (int i = 0; i < 10; ++i)
        gcode += (i == 5 ? QByteArray::fromStdString(cmd) : "G1 X" + QByteArray::number(i)) + "\n";
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(0, gcode));
    QByteArray written = l.ack(5); // lines 0..4
    QCOMPARE(written, l.framed(0) + l.framed(1) + l.framed(2) + l.framed(3) + l.framed(4));
    written = l.ack();
    if (sent) {
        QCOMPARE(written.size(), framedLength + 1);
        QCOMPARE(written, l.framed(5));
        QCOMPARE(l.fileErrors.size(), 0);
        return;
    }
    QCOMPARE(l.fileErrors.size(), 1);
    QCOMPARE(l.fileErrors.at(0).at(0).toInt(), 2);
    QCOMPARE(l.fileErrors.at(0).at(1).toInt(), int(LOSS_SAVE_OK));
    QCOMPARE(l.fileErrors.at(0).at(2).value<PowerLossFile>().printLineNo, 5);
    QCOMPARE(written + l.ack(7), kErrorStop);
    QCOMPARE(l.completed.size(), 0); // the file error was the print's one end signal
}

// A board that cuts a line shorter than the link knows asks for it again
// and again: after RESEND_LIMIT times the print ends as a file error.
void TestLinkNoise::oneLineAskedForAgainAndAgain()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(3); // line 2 out
    const QByteArray refusal = "Error:No Checksum with line number, Last Line: 1\nResend: 2\nok:3\n";
    for (int i = 0; i < ResendHistory::RESEND_LIMIT; ++i) {
        l.feed(refusal);
        QCOMPARE(l.peer.read(), l.framed(2));
    }
    QCOMPARE(l.fileErrors.size(), 0);
    l.feed(refusal);
    QCOMPARE(l.fileErrors.size(), 1);
    QCOMPARE(l.fileErrors.at(0).at(0).toInt(), 1);
    QCOMPARE(l.fileErrors.at(0).at(2).value<PowerLossFile>().printLineNo, 2);
    QCOMPARE(l.peer.read() + l.ack(6), kErrorStop);
}

void TestLinkNoise::boardWithoutRecognisedBanner_data()
{
    QTest::addColumn<QByteArray>("banner");
    QTest::newRow("nothing: no reset on open") << QByteArray();
    QTest::newRow("start damaged") << QByteArray("ctart\necho:Marlin 2.1.2\necho:SD card ok\n");
    QTest::newRow("SD damaged") << QByteArray("start\necho:Marlin 2.1.2\necho:CD card ok\n");
    QTest::newRow("no SD support: no SD line") << QByteArray("start\necho:Marlin 2.1.2\necho:  M301 P22.20\n");
}

// The board is probed a while after the port opened, and again, until it
// answers; a well-formed answer brings the link up with the firmware
// settings, as the "SD" line would.
void TestLinkNoise::boardWithoutRecognisedBanner()
{
    QFETCH(QByteArray, banner);
    LocalLink l;
    l.feed(banner);
    l.advance(2999);
    QCOMPARE(l.peer.read(), QByteArray());
    l.advance(1);
    QCOMPARE(l.peer.read(), QByteArray("M105\n"));
    l.advance(3000);
    QCOMPARE(l.peer.read(), QByteArray("M105\n"));
    QCOMPARE(l.connected.size(), 0);
    l.feed(kTemperatureReport);
    QCOMPARE(l.connected.size(), 1);
    QCOMPARE(l.peer.read(), QByteArray("M115\n")); // the firmware settings begin
    for (int i = 0; i < 10 && !l.ack().isEmpty(); ++i) {
    }
    l.advance(3000);
    QCOMPARE(l.peer.read(), QByteArray()); // up: no more banner probes
}

// A banner slower than the wait for it: the link probes the board while
// the banner still comes, and comes up by the banner's "SD" line. The
// probe's answer, after the banner, is owed to no command written since:
// it lets nothing out while the firmware query is unanswered.
void TestLinkNoise::bannerProbeAnsweredAfterASlowBanner()
{
    LocalLink l;
    l.feed("start\necho:Marlin 2.1.2\n");
    l.advance(3000);
    QCOMPARE(l.peer.read(), QByteArray("M105\n"));
    l.feed("echo:  M92 X80.00 Y80.00 Z400.00 E93.00\necho:SD card ok\n");
    QCOMPARE(l.peer.read(), QByteArray("M115\n"));
    l.task.handleAddCommands({"M114"}, false);
    l.feed(kTemperatureReport); // the probe's answer
    QCOMPARE(l.peer.read(), QByteArray());
    l.feed("FIRMWARE_NAME:Marlin EXTRUDER_COUNT:2\nok:3\n");
    QVERIFY(!l.peer.read().isEmpty()); // the next command, once the query is answered
}

void TestLinkNoise::boardBackAfterTheGiveUp_data()
{
    QTest::addColumn<QByteArray>("boardSays"); // when it answers again
    QTest::addColumn<int>("resumeLine");       // of the stored record
    const QByteArray answers = kTemperatureReport + kTemperatureReport + kTemperatureReport + kTemperatureReport;
    QTest::newRow("the late acknowledgement: the record moves past the line") << "ok:3\n" + answers << 6;
    QTest::newRow("the probes' answers alone: the line counts as carried out") << answers << 6;
    QTest::newRow("the line refused: the record stays")
        << "Error:checksum mismatch, Last Line: 4\nResend: 5\nok:3\n" + answers << 5;
    QTest::newRow("the board restarted: the record stays") << QByteArray("start\n") << 5;
}

// The link gave up on a silent board with line 5 in flight. When the board
// answers again, heaters and fan go off; the record resumes after line 5
// only when the board shows it carried line 5 out; and the serial error,
// told then, carries the record as the file holds it.
void TestLinkNoise::boardBackAfterTheGiveUp()
{
    QFETCH(QByteArray, boardSays);
    QFETCH(int, resumeLine);
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(20));
    l.ack(6); // lines 0..5 out, 5 unanswered
    for (int i = 0; i < 5; ++i)
        l.advance(AckWatchdog::DEFAULT_SILENCE_MS);
    QCOMPARE(l.peer.read(), kWatchdogProbe.repeated(4));
    QCOMPARE(l.serialErrors.size(), 0);
    QCOMPARE(linktest::records().size(), 1);

    // Each command is acknowledged; a temperature probe the link puts in
    // between (the board has not reported for long) is answered and left out.
    l.feed(boardSays);
    QByteArray written;
    QByteArray out = l.peer.read();
    for (int i = 0; i < 12 && !out.isEmpty(); ++i) {
        if (out == "M105\n" || out == kWatchdogProbe) {
            l.feed(kTemperatureReport);
            out = l.peer.read();
            continue;
        }
        written += out;
        out = l.ack();
    }
    QCOMPARE(written, kErrorStop);
    PowerLossFile stored;
    QVERIFY(stored.loadFile(linktest::records().at(0)));
    QCOMPARE(stored.printLineNo, resumeLine);
    QCOMPARE(stored.lossType, int(SERIAL_ERROR));
    QCOMPARE(linktest::records().size(), 1);
    QCOMPARE(l.serialErrors.size(), 1);
    linktest::compareRecords(l.serialErrors.at(0).at(3).value<PowerLossFile>(), stored);
    QCOMPARE(l.completed.size(), 0); // the print ended with the serial error
}

KWQ_TEST_MAIN(TestLinkNoise)
#include "tst_linknoise.moc"
