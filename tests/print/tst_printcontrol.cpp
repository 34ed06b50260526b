// Print control against the simulated motion board: whole prints with a
// pause and resume, a stop, an emergency stop with its reconnect, a power
// loss followed by a recovery from the written record (with the file's
// recover block and with the link's own), and a print that asks for a
// pause with "M0". For each, the exact commands the board carried out,
// with their line numbers, and the signals; for a recovery, that the print
// goes on at the first line the board had not carried out.
//
// Also, without a board: the numbers of a recovery, the filled recover
// block, the stop's lift, the pause requests that must change nothing, and
// the detection of pause commands.

#include "linkharness.h"

#include "print/powerlossfile.h"

using linktest::Session;

namespace {

// A small print: a start code of 7 commands ending with M1001, four layers
// of 0.3 mm, and the end code; 30 commands. Command 20 ("G1 X30 Y40 E5.0")
// is where the scenarios act.
const char *const kStartCode = "M104 S200\nM140 S60\nG28\nG92 E0\nG1 Z5 F3000\nM109 S200\nM1001\n";
const char *const kLayers =
    ";LAYER:0\n;HEIGHT:0.3\nG1 Z0.3 F1200\nG1 X10 Y10 E0.5 F1800\nG1 X20 Y10 E1.0\nG1 X20 Y20 E1.5\n"
    "G1 X10 Y20 E2.0\nM106 S128\n"
    ";LAYER:1\n;HEIGHT:0.3\nG1 Z0.6 F1200\nG1 X10 Y10 E2.5 F1800\nG1 X20 Y10 E3.0\nG1 X20 Y20 E3.5\n"
    "G1 X10 Y20 E4.0\n"
    ";LAYER:2\n;HEIGHT:0.3\nG1 Z0.9 F1200\nG1 X15 Y15 E4.5 F1500\n@20\nG1 X40 Y40 E5.5\nG1 X40 Y30 E6.0\n"
    ";LAYER:3\n;HEIGHT:0.3\nG1 Z1.2 F1200\nG1 X10 Y10 E6.5 F1800\nG1 X20 Y10 E7.0\nG1 X20 Y20 E7.5\n"
    "M107\nM104 S0\nM140 S0\n";
const char *const kRecoverBlock = ";Recover start:7\n;T{current_extruder}\n;M106 S{current_fan_speed}\n"
                                  ";G92 E{current_extrusion}\n;G1 F4200 X{x} Y{y} Z{z}\n"
                                  ";G1 F{current_extrude_speed}\n;{current_pos_abs}\n;{current_extrude_abs}\n"
                                  ";Recover end\n";
constexpr int kActionLine = 20;
// The nozzle temperature the screen asks a recovery to heat to first.
constexpr int kPreheat = 200;

QByteArray printFile(bool withRecoverBlock, const char *line20 = "G1 X30 Y40 E5.0")
{
    QByteArray text = ";FLAVOR:Marlin\n";
    if (withRecoverBlock)
        text += kRecoverBlock;
    text += kStartCode;
    text += QByteArray(kLayers).replace("@20", line20);
    return text;
}

enum Action { PauseResume, Stop, EmergencyStop, PowerLossRecoverBlock, PowerLossDefaultBlock, PauseInFile };

// The stream a row expects. "file:a-b" stands for the file's commands a to
// b with their own numbers; every other entry is "<line>:<text>" or
// "-:<text>" for an unnumbered command.
std::vector<std::string> expand(const QStringList &spec, const std::vector<std::string> &file)
{
    std::vector<std::string> out;
    for (const QString &item : spec) {
        if (item.startsWith(QLatin1String("file:"))) {
            const QStringList range = item.mid(5).split(QLatin1Char('-'));
            for (int n = range[0].toInt(); n <= range[1].toInt(); ++n)
                out.push_back(linktest::entry(n, file.at(size_t(n))));
        }
        else {
            out.push_back(item.toStdString());
        }
    }
    return out;
}

// The numbered line after the file's last, then the end commands.
const QStringList kEndCommands = {"30:M400 N30",     "-:M221 T0 S100", "-:M221 T1 S100", "-:M104 T0 S0",
                                  "-:M104 T1 S0",    "-:M117 Done printing file"};

// The signals of one connection.
struct Spies
{
    QSignalSpy started, paused, resumed, stopped, completed, fromFile, connected, serialErrors, boardErrors, loss;
    explicit Spies(SerialManagerTask *t)
        : started(t, &SerialManagerTask::printStartCompleted), paused(t, &SerialManagerTask::printPauseCompleted),
          resumed(t, &SerialManagerTask::printResumeCompleted), stopped(t, &SerialManagerTask::printStopCompleted),
          completed(t, &SerialManagerTask::printCompleted),
          fromFile(t, &SerialManagerTask::triggerPauseFromGCodeState),
          connected(t, &SerialManagerTask::serialConnected), serialErrors(t, &SerialManagerTask::serialError),
          boardErrors(t, &SerialManagerTask::boardError), loss(t, &SerialManagerTask::printLossHandleFinished)
    {
    }
};

void compareStreams(const std::vector<std::string> &actual, const std::vector<std::string> &expected)
{
    QVERIFY2(actual == expected, qPrintable(QStringLiteral("board carried out:\n%1\n--- expected:\n%2")
                                                .arg(linktest::join(actual), linktest::join(expected))));
}

void verifyCleanLine(const simboard::SimBoard &board)
{
    const simboard::Stats s = board.stats();
    QCOMPARE(s.lineNumberErrors, 0LL);
    QCOMPARE(s.checksumErrors, 0LL);
    QCOMPARE(s.missingChecksumErrors, 0LL);
    QCOMPARE(s.duplicatesDropped, 0LL);
}

} // namespace

class TestPrintControl : public QObject
{
    Q_OBJECT

private slots:
    void init() { linktest::removeRecords(); }
    void scenario_data();
    void scenario();
    void recoveryNumbers_data();
    void recoveryNumbers();
    void recoverBlockPlaceholders();
    void recoveryHeating_data();
    void recoveryHeating();
    void stopLift_data();
    void stopLift();
    void pauseOnlyWhileRunning();
    void startWhileRunningChangesNothing();
    void startRightAfterAStop();
    void pauseCommandDetection_data();
    void pauseCommandDetection();
    void pauseCommandRewrite();
};

void TestPrintControl::scenario_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("expected");         // the board's stream (of the recovery, for a power loss)
    QTest::addColumn<QStringList>("expectedBeforeLoss"); // the board's stream up to the power loss

    QTest::newRow("pause then resume")
        << int(PauseResume)
        << (QStringList{"-:M115", "-1:M110 N-1", "file:0-20", "21:M105 N21", "22:M400 N22", "23:M114 N23", "24:G0 F4200 X5 Y5 N24",
                        "19:M110 N19", "20:M114 N20", "21:M109 T0 S200 N21", "22:T0 N22", "23:G1 F4200 N23",
                        "24:G1 X30.000 Y40.000 N24", "25:G92 E5.00000 N25", "26:G0 F1500 N26", "19:M110 N19",
                        "20:M114 N20", "file:21-29"}
            + kEndCommands)
        << QStringList();
    QTest::newRow("stop")
        << int(Stop)
        << QStringList{"-:M115", "-1:M110 N-1", "file:0-20", "0:M110 N0", "1:M400 N1", "2:G91 N2", "3:G0 F1000 Z19.10 N3",
                       "4:G90 N4", "5:G92 E0 N5", "6:G0 F4200 X5 Y5 N6", "7:M221 T0 S100 N7", "8:M221 T1 S100 N8",
                       "9:M104 T0 S0 N9", "10:M104 T1 S0 N10", "11:M140 S0 N11", "12:M84 N12",
                       "13:M117 Stop printing file N13"}
        << QStringList();
    QTest::newRow("emergency stop and reconnect")
        << int(EmergencyStop)
        << QStringList{"-:M115", "-1:M110 N-1", "file:0-20", "-:M112", "-:M115", "-:M400", "-:G91", "-:G0 F1000 Z19.10", "-:G90",
                       "-:G28 X0 Y0", "-:G0 F1000 X5 Y5", "-:M221 T0 S100", "-:M221 T1 S100", "-:M104 T0 S0",
                       "-:M104 T1 S0", "-:M140 S0", "-:M84", "-:M117 Stop printing file"}
        << QStringList();
    // The recover block's 7 lines, filled, behind the pre-heat and the
    // print's heaters (the file's last targets before line 20: the record
    // holds none, the board never reported them): lines 7 to 19.
    QTest::newRow("power loss, recovery with the file's block")
        << int(PowerLossRecoverBlock)
        << (QStringList{"-:M115", "6:M110 N6", "7:M104 T0 S200", "8:M109 T0 S200", "9:M140 S60", "10:M104 T0 S200",
                        "11:M190 S60", "12:M109 T0 S200", "13:T0", "14:M106 S128",
                        "15:G92 E4.50000", "16:G1 F4200 X15.000 Y15.000 Z0.900", "17:G1 F1500", "18:G90", "19:M82",
                        "file:20-29"}
            + kEndCommands)
        << QStringList{"-:M115", "-1:M110 N-1", "file:0-19"};
    // The link's own block of 24 commands: lines -4 to 19.
    QTest::newRow("power loss, recovery with the default block")
        << int(PowerLossDefaultBlock)
        << (QStringList{"-:M115", "-5:M110 N-5", "-4:M104 T0 S200", "-3:M109 T0 S200", "-2:M140 S60",
                        "-1:M104 T0 S200", "0:M190 S60", "1:M109 T0 S200", "2:G21", "3:G90",
                        "4:G28 X0 Y0", "5:G92 X0 Y0 Z0.900", "6:M104 S200", "7:M140 S60", "8:G92 E0", "9:M109 S200",
                        "10:M1001", "11:T0", "12:M106 S128", "13:G92 E4.50000", "14:G0 F4200 X15.000 Y15.000 Z0.900",
                        "15:G0 F1200", "16:G1 F1500 E4.50000", "17:G21", "18:G90", "19:M82", "file:20-29"}
            + kEndCommands)
        << QStringList{"-:M115", "-1:M110 N-1", "file:0-19"};
    QTest::newRow("pause asked for by M0 in the file")
        << int(PauseInFile)
        << (QStringList{"-:M115", "-1:M110 N-1", "file:0-19", "20:M2000", "21:M105 N21", "22:M400 N22", "23:M114 N23",
                        "24:G0 F4200 X5 Y5 N24", "19:M110 N19", "20:M114 N20", "21:M109 T0 S200 N21", "22:T0 N22",
                        "23:G1 F4200 N23", "24:G1 X15.000 Y15.000 N24", "25:G92 E4.50000 N25", "26:G0 F1500 N26",
                        "19:M110 N19", "20:M114 N20", "file:21-29"}
            + kEndCommands)
        << QStringList();
}

void TestPrintControl::scenario()
{
    QFETCH(int, action);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, expectedBeforeLoss);

    const bool powerLoss = action == PowerLossRecoverBlock || action == PowerLossDefaultBlock;
    simboard::Options options = linktest::quickBoard();
    if (action == PauseResume || action == Stop || action == EmergencyStop) {
        // The board holds the action line a moment, so that the request
        // reaches the link while that line is in flight.
        options.silentAtLine = kActionLine;
        options.silentMs = 500;
    }
    if (powerLoss) {
        // The board dies as the action line arrives. It has one command
        // slot ("ok:0"), so the record's line is the first line not done.
        options.silentAtLine = kActionLine;
        options.silentMs = -1;
        options.bufferSlots = 1;
    }
    const QByteArray gcode = printFile(action == PowerLossRecoverBlock, action == PauseInFile ? "M0" : "G1 X30 Y40 E5.0");

    Session first(options);
    QVERIFY(first.load(gcode));
    QVERIFY(first.connect([&](SerialManagerTask &t) { LinkInspector(t).useEmergencyStop() = action == EmergencyStop; }));
    Spies spies(first.task.get());
    first.task->PausePrint(); // not printing: nothing may happen
    first.startPrint();

    PowerLossFile record;
    switch (Action(action)) {
    case PauseResume:
        QVERIFY(first.waitWritten(kActionLine));
        first.task->PausePrint();
        QVERIFY(linktest::waitFor([&] { return spies.paused.size() == 1; }));
        QCOMPARE(spies.paused.at(0).at(1).toInt(), kActionLine + 1);
        first.task->PausePrint(); // already paused: nothing may happen
        QVERIFY(first.in().commands().size() == 0);
        first.task->StartPrint(QStringLiteral("task-hash"), 0, 0); // the resume button
        QVERIFY(linktest::waitFor([&] { return spies.completed.size() == 1; }));
        QCOMPARE(spies.resumed.size(), 1);
        QCOMPARE(spies.completed.at(0).at(0).toBool(), false);
        break;
    case Stop:
    case EmergencyStop:
        QVERIFY(first.waitWritten(kActionLine));
        first.task->StopPrint();
        QVERIFY(linktest::waitFor([&] { return spies.stopped.size() == 1; }));
        QCOMPARE(spies.completed.size(), 0);
        QCOMPARE(spies.connected.size(), action == EmergencyStop ? 1 : 0); // the reconnect's
        QVERIFY(first.in().stopReCommands().empty());
        break;
    case PowerLossRecoverBlock:
    case PowerLossDefaultBlock:
        QVERIFY(first.waitWritten(kActionLine));
        first.task->handlePrintLossSave();
        QCOMPARE(spies.loss.size(), 1);
        QCOMPARE(spies.loss.at(0).at(0).toInt(), int(LOSS_SAVE_OK));
        record = spies.loss.at(0).at(1).value<PowerLossFile>();
        QCOMPARE(record.printLineNo, kActionLine);
        QCOMPARE(record.boardBufferSize, 0);
        QCOMPARE(linktest::records().size(), 1);
        QVERIFY(linktest::records().at(0).contains(QLatin1String("/power_")));
        break;
    case PauseInFile:
        QVERIFY(linktest::waitFor([&] { return spies.paused.size() == 1; }));
        QCOMPARE(spies.fromFile.size(), 1);
        QCOMPARE(spies.fromFile.at(0).at(1).toInt(), kActionLine + 1);
        QCOMPARE(first.task->GetCurrentState(), PRINT_PAUSED);
        first.task->StartPrint(QStringLiteral("task-hash"), 0, 0);
        QVERIFY(linktest::waitFor([&] { return spies.completed.size() == 1; }));
        QCOMPARE(spies.resumed.size(), 1);
        break;
    }
    QCOMPARE(spies.started.size(), 1);
    QCOMPARE(spies.serialErrors.size() + spies.boardErrors.size(), 0);
    verifyCleanLine(first.board);

    if (!powerLoss) {
        // A stop is complete once its last command is written; the board
        // carries it out a moment later. Then nothing more may follow.
        const std::vector<std::string> want = expand(expected, first.lines);
        linktest::waitFor([&] { return linktest::executedStream(first.board).size() >= want.size(); });
        QTest::qWait(100);
        compareStreams(linktest::executedStream(first.board), want);
        return;
    }

    // The board before the loss carried out everything before the action
    // line and nothing after it.
    compareStreams(linktest::executedStream(first.board), expand(expectedBeforeLoss, first.lines));
    first.end();

    // The next start: the record is read, the file loaded for a resume at
    // the record's line, and the print recovered on a fresh board.
    PowerLossFile stored;
    QVERIFY(stored.loadFile(linktest::records().at(0)));
    QCOMPARE(stored.printLineNo, record.printLineNo);
    Session second;
    QVERIFY(second.load(gcode, true, stored.printLineNo));
    QVERIFY(second.connect());
    Spies again(second.task.get());
    GCodeFile &f = second.file;
    second.task->SetPrintSize(f.GetCommandCount(), 0);
    second.task->RecoverPrint(stored.taskHash, stored.printLineNo, f.recoverPosX, f.recoverPosY, f.recoverPosZ,
                              stored.printTemperature1, stored.printTemperature2, stored.printBedTemperature,
                              f.currentExtruder, f.fanSpeed, f.currentExtrusion, f.currentExtrudeSpeed,
                              f.currentTravelSpeed, f.isUnitMM, f.isPositionAbsolute, f.isExtrudeAbsolute,
                              stored.printTime, stored.boardBufferSize, stored.gcodeInitialFileSize,
                              stored.printInitialTimeStamp, stored.filamentUsed1InMM, stored.filamentUsed2InMM,
                              stored.filamentUsed1InMG, stored.filamentUsed2InMG, kPreheat);
    QVERIFY(linktest::waitFor([&] { return again.completed.size() == 1; }));
    QCOMPARE(again.started.size(), 1);
    QCOMPARE(again.completed.at(0).at(0).toBool(), false);
    verifyCleanLine(second.board);
    compareStreams(linktest::executedStream(second.board), expand(expected, second.lines));
}

// ---- without a board --------------------------------------------------------

namespace {

// A print file of n moves with a start code of 3 and, optionally, a recover
// block of k lines.
QByteArray numberedPrint(int lines, int blockLines)
{
    QByteArray text;
    if (blockLines > 0) {
        text += ";Recover start:" + QByteArray::number(blockLines) + "\n";
        for (int i = 0; i < blockLines; ++i)
            text += ";G4 P" + QByteArray::number(i) + "\n";
        text += ";Recover end\n";
    }
    text += "G28\nG92 E0\nM1001\n";
    for (int i = 3; i < lines; ++i)
        text += "G1 X" + QByteArray::number(i % 100) + " E" + QByteArray::number(i) + "\n";
    return text;
}

void recover(SerialManagerTask &t, int lineNo, int bufferSize, int preheat, double x = 0, double y = 0, double z = 0,
             int extruder = 0, int fan = 0, double extrusion = 0, double extrudeSpeed = 0, double travelSpeed = 0,
             bool mm = true, bool posAbs = true, bool extAbs = true, const QList<double> &temps = {0, 0, 0})
{
    t.RecoverPrint(QStringLiteral("hash"), lineNo, x, y, z, temps[0], temps[1], temps[2], extruder, fan, extrusion,
                   extrudeSpeed, travelSpeed, mm, posAbs, extAbs, 120, bufferSize, 1000, 1700000000, 1, 2, 3, 4,
                   preheat);
}

QStringList recoverTexts(SerialManagerTask &t)
{
    QStringList out;
    for (const std::string &s : LinkInspector(t).recoverCommands())
        out << QString::fromStdString(s);
    return out;
}

} // namespace

void TestPrintControl::recoveryNumbers_data()
{
    QTest::addColumn<int>("lineNo");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<int>("preheat");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("baseLine");
    QTest::addColumn<bool>("heats");

    // 12 block lines; with heating 14 recovery commands.
    QTest::newRow("buffer lines printed again") << 100 << 4 << 0 << 96 << 84 << false;
    QTest::newRow("near the start: from line 0") << 2 << 4 << 0 << 0 << -12 << false;
    QTest::newRow("pre-heat 29 ignored") << 100 << 0 << 29 << 100 << 88 << false;
    QTest::newRow("pre-heat 30") << 100 << 0 << 30 << 100 << 86 << true;
    QTest::newRow("pre-heat 310") << 100 << 0 << 310 << 100 << 86 << true;
    QTest::newRow("pre-heat 311 ignored") << 100 << 0 << 311 << 100 << 88 << false;
}

void TestPrintControl::recoveryNumbers()
{
    QFETCH(int, lineNo);
    QFETCH(int, bufferSize);
    QFETCH(int, preheat);
    QFETCH(int, startLine);
    QFETCH(int, baseLine);
    QFETCH(bool, heats);

    Session s;
    QVERIFY(s.load(numberedPrint(200, 12)));
    SerialManagerTask t(s.linkPath, &s.file, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    in.printTotalLine() = s.file.GetCommandCount();
    recover(t, lineNo, bufferSize, preheat, 0, 0, 0, 1);
    QCOMPARE(t.GetCurrentState(), PRINT_RUN);
    QCOMPARE(in.printStartLineNo(), startLine);
    QCOMPARE(in.printBaseLineNo(), baseLine);
    QCOMPARE(in.printLineNo(), baseLine - 1);
    QCOMPARE(in.lastSendOKLine(), baseLine - 1);
    QCOMPARE(in.basePrintTime(), qint64(120));
    QCOMPARE(in.printFilamentUsedInMG()[1], 4.0);
    const QStringList block = recoverTexts(t);
    QCOMPARE(block.size(), heats ? 14 : 12);
    if (heats) {
        QCOMPARE(block[0], QStringLiteral("M104 T1 S%1").arg(preheat));
        QCOMPARE(block[1], QStringLiteral("M109 T1 S%1").arg(preheat));
    }
    QCOMPARE(block.last(), QStringLiteral("G4 P11"));

    // The first line fetched is the first recovery command, with its number;
    // the file follows at the start line.
    QVERIFY(in.fetchPrintCommand());
    QCOMPARE(in.commands().frontElement()->lineNo, baseLine);
    QCOMPARE(QByteArray::fromStdString(in.commands().frontElement()->cmd),
             QByteArray::fromStdString(GCodeUtility::MakePrintCommand(block[0].toStdString(), baseLine)));
    while (in.printLineNo() <= startLine)
        QVERIFY(in.fetchPrintCommand());
    QCOMPARE(in.commands().backElement()->lineNo, startLine);
    QCOMPARE(QByteArray::fromStdString(in.commands().backElement()->cmd),
             QByteArray::fromStdString(GCodeUtility::MakePrintCommand(s.lines.at(size_t(startLine)),
                                                                      startLine)));
}

void TestPrintControl::recoverBlockPlaceholders()
{
    Session s;
    QVERIFY(s.load(";Recover start:3\n"
                   ";G1 F{current_travel_speed} X{x} Y{y} Z{z} E{current_extrusion} X{x} ; a comment\n"
                   ";{current_unit} {current_pos_abs} {current_extrude_abs} T{current_extruder}\n"
                   ";M106 S{current_fan_speed} G1 F{current_extrude_speed} {CURRENT_UNIT}\n"
                   ";Recover end\nG28\nM1001\nG1 X1\nG1 X2\n"));
    SerialManagerTask t(s.linkPath, &s.file, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    recover(t, 3, 0, 0, 12.3456, -4, 0.25, 1, 200, 123.456789, 1799.99, 6000.7, false, false, false);
    QCOMPARE(recoverTexts(t), (QStringList{"G1 F6000 X12.346 Y-4.000 Z0.250 E123.45679 X12.346",
                                           "G20 G91 M83 T1", "M106 S200 G1 F1799 {CURRENT_UNIT}"}));

    // A second recovery builds the block afresh from the same file.
    recover(t, 3, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, true, true, true);
    QCOMPARE(recoverTexts(t), (QStringList{"G1 F0 X1.000 Y2.000 Z3.000 E0.00000 X1.000", "G21 G90 M82 T0",
                                           "M106 S0 G1 F0 {CURRENT_UNIT}"}));
}

void TestPrintControl::recoveryHeating_data()
{
    QTest::addColumn<QByteArray>("heaters");  // the file's heater commands before the resume line
    QTest::addColumn<QList<double>>("record"); // the record's targets: nozzle 1, nozzle 2, bed
    QTest::addColumn<int>("preheat");
    QTest::addColumn<QStringList>("front");   // the recovery's first commands, before the block

    const QByteArray file = "M140 S60\nM104 T0 S205\nM104 T1 S215\n";
    QTest::newRow("the record's targets, the file's for the nozzle it holds none for")
        << file << QList<double>{200, 0, 55} << 0
        << QStringList{"M140 S55", "M104 T0 S200", "M104 T1 S215", "M190 S55", "M109 T0 S200", "M109 T1 S215"};
    QTest::newRow("the file's where the record holds none")
        << file << QList<double>{0, 0, 0} << 0
        << QStringList{"M140 S60", "M104 T0 S205", "M104 T1 S215", "M190 S60", "M109 T0 S205", "M109 T1 S215"};
    QTest::newRow("nothing known: no heating") << QByteArray() << QList<double>{0, 0, 0} << 0 << QStringList();
    QTest::newRow("the pre-heat first")
        << QByteArray() << QList<double>{210, 0, 0} << 190
        << QStringList{"M104 T0 S190", "M109 T0 S190", "M104 T0 S210", "M109 T0 S210"};
}

// A recovery heats the bed and every nozzle in use to the targets in force
// at the resume line, and waits for them, before the block moves anything.
void TestPrintControl::recoveryHeating()
{
    QFETCH(QByteArray, heaters);
    QFETCH(QList<double>, record);
    QFETCH(int, preheat);
    QFETCH(QStringList, front);

    Session s;
    QVERIFY(s.load(heaters + "G28\nM1001\nG1 X1 Y1 Z0.3 E1\nG1 X2 E2\nG1 X3 E3\nG1 X4 E4\nG1 X5 E5\n", true, 5));
    SerialManagerTask t(s.linkPath, &s.file, nullptr, nullptr, nullptr, nullptr);
    recover(t, 5, 0, preheat, 1, 1, 0.3, 0, 0, 1, 1800, 6000, true, true, true, record);
    const QStringList block = recoverTexts(t);
    QCOMPARE(block.mid(0, front.size()), front);
    QCOMPARE(block.at(front.size()), QStringLiteral("G21")); // the default block follows
}

void TestPrintControl::stopLift_data()
{
    QTest::addColumn<QByteArray>("gcode");
    QTest::addColumn<int>("lineNo");
    QTest::addColumn<QString>("lift"); // empty: no lift commands

    const QByteArray start = "G28\nM1001\n";
    QTest::newRow("at 25 mm: none") << start + ";HEIGHT:25\nG1 Z25\nG1 X1\n" << 3 << QString();
    QTest::newRow("at 3 mm: 17") << start + ";HEIGHT:3\nG1 Z3\nG1 X1\n" << 3 << QStringLiteral("17.00");
    QTest::newRow("at 19.95 mm: too small") << start + ";HEIGHT:19.95\nG1 Z3\nG1 X1\n" << 3 << QString();
    QTest::newRow("in the start code: none") << start + ";HEIGHT:3\nG1 Z3\nG1 X1\n" << 1 << QString();
    QTest::newRow("before the first line: none") << start + ";HEIGHT:3\nG1 Z3\nG1 X1\n" << -1 << QString();
    QTest::newRow("no print file: 20") << QByteArray() << 3 << QStringLiteral("20.00");
}

void TestPrintControl::stopLift()
{
    QFETCH(QByteArray, gcode);
    QFETCH(int, lineNo);
    QFETCH(QString, lift);

    Session s;
    if (!gcode.isEmpty())
        QVERIFY(s.load(gcode));
    SerialManagerTask t(s.linkPath, &s.file, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    in.printState() = PRINT_RUN;
    in.printLineNo() = lineNo;
    in.commands().push_back(CommandInfo("N3 G1 X1*0\n", 3, false, false, 0, CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
    t.StopPrint();
    in.runPendingRequests();

    QStringList queued;
    for (const CommandInfo &c : in.commands().commandList)
        queued << QString::fromStdString(c.cmd).section(QLatin1Char('*'), 0, 0);
    QStringList expected{"N0 M110 N0", "N1 M400 N1"};
    int n = 2;
    if (!lift.isEmpty()) {
        expected << "N2 G91 N2" << QStringLiteral("N3 G0 F1000 Z%1 N3").arg(lift) << "N4 G90 N4";
        n = 5;
    }
    for (const char *cmd : {"G92 E0", "G0 F4200 X5 Y5", "M221 T0 S100", "M221 T1 S100", "M104 T0 S0", "M104 T1 S0",
                            "M140 S0", "M84", "M117 Stop printing file"}) {
        expected << QStringLiteral("N%1 %2 N%1").arg(n).arg(QLatin1String(cmd));
        ++n;
    }
    QCOMPARE(queued, expected); // the queued print line is gone
    QCOMPARE(in.printLineNo(), 0);
    QVERIFY(!in.triggerStopPrint());
    QVERIFY(!in.isStopCompleted());
}

// A pause while stopped or already paused changes nothing: no park
// sequence, whose borrowed numbers no print would continue from.
void TestPrintControl::pauseOnlyWhileRunning()
{
    SerialManagerTask t(QStringLiteral("/dev/ttyACM0"), nullptr, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    t.PausePrint();
    QCOMPARE(t.GetCurrentState(), PRINT_STOP);
    QVERIFY(!in.triggerPausePrint());

    in.printState() = PRINT_PAUSED;
    in.printLineNo() = 40;
    in.isPauseTempValid1() = true;
    t.PausePrint();
    in.runPendingRequests();
    QCOMPARE(in.commands().size(), 0);
    QVERIFY(in.isPauseTempValid1());
    QVERIFY(!in.triggerPausePrint());

    // While running it pauses, with the park sequence around line p.
    in.printState() = PRINT_RUN;
    in.commands().push_back(CommandInfo("N38 T1 G1 F3000*0\n", 38, false, false, 3000, CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
    in.commands().push_back(CommandInfo("N39 G1 X2*0\n", 39, false, false, 0, CommandInfo::GCODE_COMMAND_TYPE_NORMAL));
    t.PausePrint();
    QCOMPARE(t.GetCurrentState(), PRINT_PAUSED);
    in.runPendingRequests();
    QCOMPARE(in.pauseCommandCount(), 8);
    QCOMPARE(in.beforePauseExtruder(), 1);
    QCOMPARE(in.beforePauseFSpeed(), 3000.0);
    QStringList numbers;
    for (const CommandInfo &c : in.commands().commandList)
        numbers << QString::number(c.lineNo);
    QCOMPARE(numbers, (QStringList{"38", "39", "40", "41", "42", "43", "38", "39"}));
}

void TestPrintControl::startWhileRunningChangesNothing()
{
    SerialManagerTask t(QStringLiteral("/dev/ttyACM0"), nullptr, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    t.StartPrint(QStringLiteral("first"), 10, 20);
    QCOMPARE(t.GetCurrentState(), PRINT_RUN);
    in.triggerStartPrint() = false;
    in.printLineNo() = 33;
    t.StartPrint(QStringLiteral("second"), 30, 40);
    QCOMPARE(in.printLineNo(), 33);
    QCOMPARE(in.currentTaskHash(), QStringLiteral("first"));
    QVERIFY(!in.triggerStartPrint());
    QVERIFY(!in.triggerResumePrint());
}

// A start that reaches the link before its stop is carried out (the board
// still owed the answer to a line, so the stop waits for it) runs once the
// stop has: the stop's lines first, then the whole new print.
void TestPrintControl::startRightAfterAStop()
{
    simboard::Options options = linktest::quickBoard();
    options.silentAtLine = kActionLine;
    options.silentMs = 500;
    Session first(options);
    QVERIFY(first.load(printFile(false)));
    QVERIFY(first.connect());
    Spies spies(first.task.get());
    first.startPrint();
    QVERIFY(first.waitWritten(kActionLine));
    first.task->StopPrint();
    QVERIFY(first.file.ResetStartState());
    first.startPrint();
    QVERIFY2(linktest::waitFor([&] { return spies.completed.size() == 1; }),
             qPrintable(linktest::join(linktest::executedStream(first.board))));
    QCOMPARE(spies.stopped.size(), 1);
    QCOMPARE(spies.started.size(), 2);
    QCOMPARE(spies.completed.at(0).at(0).toBool(), false);
    QCOMPARE(spies.serialErrors.size() + spies.boardErrors.size(), 0);
    verifyCleanLine(first.board);
    // The new print from its first line to its end, after the stop's lines.
    const std::vector<std::string> tail = expand(QStringList{"-1:M110 N-1", "file:0-29"} + kEndCommands, first.lines);
    linktest::waitFor([&] { return linktest::executedStream(first.board).size() >= tail.size() + kActionLine; });
    QTest::qWait(100);
    const std::vector<std::string> done = linktest::executedStream(first.board);
    QVERIFY(done.size() > tail.size());
    compareStreams(std::vector<std::string>(done.end() - long(tail.size()), done.end()), tail);
}

void TestPrintControl::pauseCommandDetection_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("result");

    QTest::newRow("M105") << QByteArray("M105\n") << 0;
    QTest::newRow("unframed M0 S5") << QByteArray("M0 S5\n") << 2;
    QTest::newRow("unframed M0 with its line end") << QByteArray("M0\n") << 2;
    QTest::newRow("framed M0") << QByteArray::fromStdString(GCodeUtility::MakePrintCommand("M0", 7)) << 12;
    QTest::newRow("unframed M2000") << QByteArray("M2000\n") << 1;
    QTest::newRow("framed M2000") << QByteArray::fromStdString(GCodeUtility::MakePrintCommand("M2000", 9)) << 11;
    QTest::newRow("M01 is no pause") << QByteArray("M01\n") << 0;
    QTest::newRow("M0 inside a message") << QByteArray("M117 M00\n") << 0;
}

void TestPrintControl::pauseCommandDetection()
{
    QFETCH(QByteArray, line);
    QFETCH(int, result);
    QCOMPARE(SerialManagerTask::detectPauseCommand(line.toStdString()), result);
}

void TestPrintControl::pauseCommandRewrite()
{
    const std::string framed = GCodeUtility::MakePrintCommand("M0", 7);
    QCOMPARE(QByteArray::fromStdString(SerialManagerTask::changeLineCommandContent(framed, "M0", "M2000")),
             QByteArray::fromStdString(GCodeUtility::MakePrintCommand("M2000", 7)));
    QCOMPARE(QByteArray::fromStdString(SerialManagerTask::changeLineCommandContent("M0\n", "M0", "M2000")),
             QByteArray("M0\n"));
}

KWQ_TEST_MAIN(TestPrintControl)
#include "tst_printcontrol.moc"
