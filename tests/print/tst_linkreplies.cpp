// The link's reply handling and pass: what each board line (and each way of
// cutting the bytes into reads) does to the link's state, signals, serial
// log and writes; resend requests served from the lines written; the
// acknowledgement watchdog; commands from outside the link.

#include "linkharness.h"

#include "kwqplatform.h"
#include "print/powerlossfile.h"
#include "utility/config.h"

#include <QDir>


using linktest::LocalLink;
using linktest::kTemperatureReport;
using linktest::kWatchdogProbe;

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

// What a row of the reply table looks at after its lines. Values the link
// read from the board come through the inspector; everything else is what
// the link does.
QVariant observe(LocalLink &l, const QString &name)
{
    if (name == "connected") return l.task.IsConnected();
    if (name == "state") return int(l.task.GetCurrentState());
    if (name == "bufferSize") return l.in.boardBufferSize();
    if (name == "extruder") return l.in.currentPrintExtruder();
    if (name == "nozzle1") return double(l.in.runningInfo().nozzle1);
    if (name == "targetNozzle1") return double(l.in.runningInfo().target_nozzle1);
    if (name == "errorText") return l.boardErrors.isEmpty() ? QString() : l.boardErrors.at(0).at(0).toString();
    if (name == "writes") return l.peer.read();
    if (name == "releases") {
        // Does the link write the next command now? (Checked last: it
        // queues one.)
        l.task.handleAddCommands({"M114"}, false);
        l.feed(QByteArray());
        return l.peer.read() == "M114\n";
    }
    qFatal("unknown observation %s", qPrintable(name));
    return QVariant();
}

int signalCount(LocalLink &l, const QString &name)
{
    if (name == "connected") return l.connected.size();
    if (name == "boardError") return l.boardErrors.size();
    if (name == "serialError") return l.serialErrors.size();
    if (name == "fileError") return l.fileErrors.size();
    if (name == "started") return l.started.size();
    qFatal("unknown signal %s", qPrintable(name));
    return 0;
}

// Bring the link to a named state before the row's lines arrive.
bool setUpState(LocalLink &l, const QString &setup)
{
    if (setup == "fresh")
        return true;
    l.bringUp();
    if (setup == "up")
        return true;
    if (setup == "waiting") { // a command is out and unanswered
        l.task.handleAddCommands({"G28"}, false);
        l.feed(QByteArray());
        return l.peer.read() == "G28\n";
    }
    if (setup == "stopping") {
        l.in.feedBackOK() = false;
        l.in.isStopCompleted() = false;
        return true;
    }
    if (!l.startPrint(20))
        return false;
    l.ack(3); // lines 0, 1 and 2 written; 2 is outstanding
    if (setup == "printing")
        return true;
    if (setup == "paused") {
        l.in.printState() = PRINT_PAUSED;
        return true;
    }
    if (setup == "file failed") { // the file cannot give line 3: the end commands go out
        l.file.CloseFile();
        return l.ack() == "M221 T0 S100\n" && l.fileErrors.size() == 1;
    }
    return false;
}

} // namespace

class TestLinkReplies : public QObject
{
    Q_OBJECT

private slots:
    void init() { linktest::removeRecords(); }
    void cleanup() { setPlatformTerminalWrite(nullptr); }
    void replies_data();
    void replies();
    void temperatureReports_data();
    void temperatureReports();
    void positionReportKeepsFirstPausePosition();
    void acknowledgementsStreamThePrint();
    void resendServedFromLinesWritten();
    void secondResendBeforeRewriteDoesNotRewindTwice();
    void resendWithoutUsableNumberSendsRefusedLineAgain();
    void renumberingLineAskedForByItsSuccessor();
    void resendOutsideTheLinesWrittenTwiceEndsPrint();
    void watchdogProbesAndMakesGoodALostAcknowledgement();
    void watchdogGivesUpOnSilentBoard();
    void idleProbe_data();
    void idleProbe();
    void restartDuringStopGoesOnFromTheStopsFirstLine();
    void terminalTakesPartOfALine_data();
    void terminalTakesPartOfALine();
    void probeAfterCloseWritesNothing();
    void pauseCommandInPrintBecomesBoardPause();
    void statusRecordAtMostEvery400ms();
    void externalCommands_data();
    void externalCommands();
    void portErrors_data();
    void portErrors();
    void reconnectTakesFirstTtyACM();
};

void TestLinkReplies::replies_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QVariantMap>("expect");
    QTest::addColumn<QVariantMap>("signalCounts");
    QTest::addColumn<QStringList>("logTail");

    using L = QList<QByteArray>;
    QTest::newRow("lines before the banner are ignored")
        << "fresh" << L{"ok:3\nError:boom\n" + kTemperatureReport}
        << QVariantMap{{"writes", QByteArray()}, {"connected", true}, {"releases", false}}
        << QVariantMap{{"connected", 0}, {"boardError", 0}}
        << QStringList{"ok:3", "Error:boom", QString::fromLatin1(kTemperatureReport).simplified()};
    // The firmware set-up follows; its first command (M115) goes out at once
    // and nothing after it until the board answers.
    QTest::newRow("a line mentioning SD makes the link valid")
        << "fresh" << L{"start\necho:Marlin 2.1.2\necho:SD card ok\n"}
        << QVariantMap{{"writes", QByteArray("M115\n")}, {"releases", false}} << QVariantMap{{"connected", 0}}
        << QStringList{"start", "echo:Marlin 2.1.2", "echo:SD card ok"};
    QTest::newRow("first temperature report connects")
        << "fresh" << L{"start\n" + kTemperatureReport} << QVariantMap{{"releases", true}, {"nozzle1", 25.0}}
        << QVariantMap{{"connected", 1}} << QStringList{};
    QTest::newRow("error at start-up closes the port")
        << "fresh" << L{"start\nError:MAXTEMP triggered\necho:rest of  it\n", "ok:3\n"}
        << QVariantMap{{"connected", false}, {"errorText", "Error:MAXTEMP triggeredecho:rest of it"}}
        << QVariantMap{{"boardError", 1}} << QStringList{"start", "Error:MAXTEMP triggered", "echo:rest of it"};
    QTest::newRow("two lines and half a third")
        << "waiting" << L{"ok:7\nok:5\nok:"} << QVariantMap{{"bufferSize", 5}, {"releases", true}} << QVariantMap{}
        << QStringList{"ok:7", "ok:5"};
    QTest::newRow("the third line completes in the next read")
        << "waiting" << L{"ok:7\nok:5\nok:", "4\n"} << QVariantMap{{"bufferSize", 4}} << QVariantMap{}
        << QStringList{"ok:7", "ok:5", "ok:4"};
    QTest::newRow("a read without new bytes keeps the tail")
        << "waiting" << L{"ok:", "", "9\n"} << QVariantMap{{"bufferSize", 9}, {"releases", true}} << QVariantMap{}
        << QStringList{"ok:9"};
    QTest::newRow("half a line releases nothing")
        << "waiting" << L{"ok:"} << QVariantMap{{"releases", false}} << QVariantMap{} << QStringList{};
    QTest::newRow("carriage return is trimmed")
        << "waiting" << L{"ok:12\r\n"} << QVariantMap{{"bufferSize", 12}, {"releases", true}} << QVariantMap{}
        << QStringList{"ok:12"};
    // A NUL is a damaged byte, not a line end; replies run together where a
    // line end was damaged are cut apart where the next one begins.
    QTest::newRow("a NUL inside a line does not end it")
        << "waiting" << L{QByteArray("T:200.5 E:0\0D:210.0\n", 20)}
        << QVariantMap{{"nozzle1", 200.5}, {"targetNozzle1", 210.0}} << QVariantMap{}
        << QStringList{"T:200.5 E:0 D:210.0"};
    QTest::newRow("acknowledgements run together")
        << "waiting" << L{QByteArray("ok:9\0ok:8", 9), "\n"} << QVariantMap{{"bufferSize", 8}} << QVariantMap{}
        << QStringList{"ok:9", "ok:8"};
    QTest::newRow("an acknowledgement run into the probe's answer")
        << "waiting" << L{"ok:7#" + kTemperatureReport} << QVariantMap{{"bufferSize", 0}, {"releases", true}}
        << QVariantMap{}
        << QStringList{"ok:7#", QString::fromLatin1(kTemperatureReport).simplified()};
    QTest::newRow("bare ok releases nothing")
        << "waiting" << L{"ok\n"} << QVariantMap{{"releases", false}} << QVariantMap{} << QStringList{"ok"};
    QTest::newRow("ok: alone is no acknowledgement")
        << "waiting" << L{"ok:\n"} << QVariantMap{{"releases", false}} << QVariantMap{} << QStringList{};
    QTest::newRow("ok: with no number acknowledges with 0")
        << "waiting" << L{"ok:x\n"} << QVariantMap{{"releases", true}, {"bufferSize", 0}} << QVariantMap{}
        << QStringList{};
    QTest::newRow("wait report releases nothing")
        << "waiting" << L{"T:200.5 E:0 D:210.0\n"}
        << QVariantMap{{"releases", false}, {"nozzle1", 200.5}, {"targetNozzle1", 210.0}} << QVariantMap{}
        << QStringList{};
    QTest::newRow("start while a stop is under way releases nothing")
        << "stopping" << L{"start\n"} << QVariantMap{{"releases", false}, {"connected", true}} << QVariantMap{}
        << QStringList{};
    QTest::newRow("start while idle releases")
        << "waiting" << L{"start\n"} << QVariantMap{{"releases", true}} << QVariantMap{{"serialError", 0}}
        << QStringList{};
    QTest::newRow("active extruder 1, then 2 is refused")
        << "up" << L{"echo:Active Extruder: 1\necho:Active Extruder: 2\n"} << QVariantMap{{"extruder", 1}}
        << QVariantMap{} << QStringList{};

    // Errors while printing.
    QTest::newRow("halt without emergency stop is a board error")
        << "printing" << L{"Error:Printer halted. kill() called!\n"}
        << QVariantMap{{"state", int(PRINT_STOP)}, {"connected", false}} << QVariantMap{{"boardError", 1}}
        << QStringList{};
    QTest::newRow("error text runs into the next line")
        << "printing" << L{"Error:Heating failed\nprinter stopped\n", "more\n"}
        << QVariantMap{{"errorText", "Error:Heating failedprinter stopped"}} << QVariantMap{{"boardError", 1}}
        << QStringList{"Error:Heating failed", "printer stopped"};
    for (const char *text : {"Error:checksum mismatch, Last Line: 1", "Error:Line Number is not Last Line Number+1, Last Line: 1",
                              "Error:No Checksum with line number, Last Line: 1", "Error:No Line Number with checksum, Last Line: 1",
                              "Error:checksum mismatcx, Last Line: 1", "Error:chec\x13sum mismatch, Last Line: 1"})
        QTest::newRow(qPrintable(QStringLiteral("transmission error keeps the link: %1").arg(QString::fromLatin1(text).left(34))))
            << "printing" << L{QByteArray(text) + "\n"}
            << QVariantMap{{"state", int(PRINT_RUN)}, {"connected", true}} << QVariantMap{{"boardError", 0}}
            << QStringList{QString::fromLatin1(text).simplified()};
    QTest::newRow("thermal runaway is a board error")
        << "printing" << L{"Error:Thermal Runaway, system stopped! Heater_ID: 0\n"}
        << QVariantMap{{"state", int(PRINT_STOP)}, {"connected", false}} << QVariantMap{{"boardError", 1}}
        << QStringList{};
    QTest::newRow("restart while printing ends the print")
        << "printing" << L{"start\necho:Marlin 2.1.2\n"} << QVariantMap{{"state", int(PRINT_STOP)}, {"connected", true}}
        << QVariantMap{{"serialError", 1}, {"boardError", 0}} << QStringList{};
    // The board refuses the last print line after the print has ended on
    // a file error: no line of the print goes out again.
    QTest::newRow("resend after the print ended on a file error")
        << "file failed" << L{"Error:checksum mismatch, Last Line: 1\nResend: 2\nok:3\n"}
        << QVariantMap{{"writes", QByteArray("M221 T1 S100\n")}, {"state", int(PRINT_STOP)}}
        << QVariantMap{{"fileError", 1}, {"serialError", 0}} << QStringList{};
    QTest::newRow("restart while paused ends the print")
        << "paused" << L{"start\n"} << QVariantMap{{"state", int(PRINT_STOP)}} << QVariantMap{{"serialError", 1}}
        << QStringList{};
}

void TestLinkReplies::replies()
{
    QFETCH(QString, setup);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QVariantMap, expect);
    QFETCH(QVariantMap, signalCounts);
    QFETCH(QStringList, logTail);

    LocalLink l;
    QVERIFY(setUpState(l, setup));
    const int logBefore = l.logged().size();
    for (const QByteArray &chunk : chunks)
        l.feed(chunk);
    if (!logTail.isEmpty())
        QCOMPARE(l.logged().mid(logBefore), logTail);
    for (auto it = signalCounts.begin(); it != signalCounts.end(); ++it)
        QCOMPARE(signalCount(l, it.key()), it.value().toInt());
    // "writes" reads the terminal and "releases" writes to it: those two
    // go last, in this order.
    QStringList keys = expect.keys();
    for (const char *late : {"writes", "releases"})
        if (keys.removeAll(QLatin1String(late)))
            keys << QLatin1String(late);
    for (const QString &key : keys) {
        const QVariant got = observe(l, key);
        QVERIFY2(got == expect.value(key),
                 qPrintable(key + ": " + got.toString() + " instead of " + expect.value(key).toString()));
    }
}

void TestLinkReplies::temperatureReports_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QVariantMap>("expect");
    // Keys: fields of the status record the screen gets; "releases" as in
    // the reply table.
    QTest::newRow("full report") << QByteArray(kTemperatureReport).replace("T0:25.00 /0.00", "T0:210.50 /215.00")
                                 << QVariantMap{{"nozzle1", 210.5}, {"target_nozzle1", 215.0}, {"fan_speed", 0.0}};
    QTest::newRow("nine parts change nothing")
        << QByteArray("ok T:25.0 /0.0 B:60.0 /60.0 T0:99.0 /99.0 @:0 B@:0\n")
        << QVariantMap{{"nozzle1", 25.0}, {"bed", 25.0}, {"releases", true}};
    QTest::newRow("T0 without a target part")
        << QByteArray("ok T:25.0 /0.0 B:60.0 /60.0 T1:30.0 /0.0 @:0 B@:0 S:128 T0:99.0\n")
        << QVariantMap{{"nozzle1", 99.0}, {"target_nozzle1", 0.0}, {"fan_speed", 128.0}, {"bed", 60.0}};
    QTest::newRow("wait report for extruder 1") << QByteArray("T:180.0 E:1 D:200.0\n")
                                                << QVariantMap{{"nozzle2", 180.0}, {"target_nozzle2", 200.0}};
    QTest::newRow("wait report for an unknown extruder") << QByteArray("T:180.0 E:3 D:200.0\n")
                                                         << QVariantMap{{"nozzle1", 25.0}, {"nozzle2", 25.0}};
    // The board's extruder number may be any size: clamped, it picks no
    // nozzle; not a number counts as 0.
    for (const char *e : {"1e20", "-1e20", "4294967296", "inf"})
        QTest::newRow(qPrintable(QStringLiteral("wait report for extruder %1").arg(QLatin1String(e))))
            << QByteArray("T:180.1 E:") + e + " W:?\n" << QVariantMap{{"nozzle1", 25.0}, {"nozzle2", 25.0}};
    QTest::newRow("wait report for extruder nan") << QByteArray("T:180.1 E:nan W:?\n")
                                                  << QVariantMap{{"nozzle1", 180.1}, {"nozzle2", 25.0}};
    QTest::newRow("wait report with bed pair") << QByteArray("T:180.0 E:0 B:55.0 /60.0 D:200.0\n")
                                               << QVariantMap{{"bed", 55.0}, {"target_bed", 60.0},
                                                              {"nozzle1", 180.0}, {"target_nozzle1", 200.0}};
    QTest::newRow("bed wait report") << QByteArray("T:25.0 E:0 B:55.3 D:60.0\n")
                                     << QVariantMap{{"bed", 55.3}, {"target_bed", 60.0}, {"target_nozzle1", 0.0}};
}

void TestLinkReplies::temperatureReports()
{
    QFETCH(QByteArray, line);
    QFETCH(QVariantMap, expect);
    LocalLink l;
    QVERIFY(setUpState(l, "waiting"));
    l.feed(line);
    const SerialRuningInfo info = l.in.runningInfo();
    const QMap<QString, float> fields{{"nozzle1", info.nozzle1}, {"target_nozzle1", info.target_nozzle1},
                                      {"nozzle2", info.nozzle2}, {"target_nozzle2", info.target_nozzle2},
                                      {"bed", info.bed},         {"target_bed", info.target_bed},
                                      {"fan_speed", info.fan_speed}};
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        if (it.key() == "releases")
            QCOMPARE(observe(l, it.key()), it.value());
        else
            QVERIFY2(qFuzzyCompare(1.0 + fields.value(it.key()), 1.0 + it.value().toFloat()), qPrintable(it.key()));
    }
}

void TestLinkReplies::positionReportKeepsFirstPausePosition()
{
    LocalLink l;
    l.bringUp();
    l.feed("X:10.00 Y:20.00 Z:0.30\n"); // no E: nothing
    QCOMPARE(l.in.isPausePosValid(), false);
    l.feed("X:10.00 Y:20.00 Z:0.30 E:5.00 Count X: 800 Y:1600 Z:120\n");
    QCOMPARE(l.in.pausePosX(), 10.0);
    QCOMPARE(l.in.pausePosE(), 5.0);
    l.in.getResumePosFlag() = false;
    l.feed("X:50.00 Y:60.00 Z:1.00 E:6.00 Count X: 0 Y:0 Z:0\n");
    QCOMPARE(l.in.pausePosX(), 10.0);
    QCOMPARE(l.in.getResumePosFlag(), true);
}

// Each acknowledgement lets exactly the next line out; the start completes
// with the acknowledgement of the renumbering; after the last line the end
// commands follow and the print is reported complete.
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
    QCOMPARE(l.completed.size(), 1);
    QCOMPARE(l.completed.at(0).at(0).toBool(), true);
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
    QCOMPARE(l.serialErrors.size(), 1);
    QCOMPARE(l.serialErrors.at(0).at(0).toInt(), int(QSerialPort::TimeoutError));
    QCOMPARE(l.serialErrors.at(0).at(2).toInt(), int(LOSS_SAVE_OK));
    QCOMPARE(l.serialErrors.at(0).at(3).value<PowerLossFile>().printLineNo, 5);
    QCOMPARE(l.task.GetCurrentState(), PRINT_STOP);

    // The link keeps listening, and keeps probing the silent board.
    l.advance(AckWatchdog::DEFAULT_SILENCE_MS);
    QCOMPARE(l.peer.read(), kWatchdogProbe);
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

KWQ_TEST_MAIN(TestLinkReplies)
#include "tst_linkreplies.moc"
