// Firmware settings and the board's reports of them: the commands the
// screen's steps-per-unit, PID and auto-tune requests queue; the first
// set-up on the simulated board with and without values to change; the
// auto-tune dialogue of the board with its signals; and the setting
// echoes, PID, firmware and auto-tune lines read one by one.

#include "linkharness.h"

#include "utility/config.h"

using linktest::Session;

namespace {

// A link that never opened a port: requests only fill its queue.
struct Idle
{
    SerialManagerTask task{QStringLiteral("/dev/ttyACM0"), nullptr, nullptr, nullptr, nullptr, nullptr};
    // The inspector is built from the task, so the task must be declared above it: members are
    // initialised in the order they are declared.
    LinkInspector in{task};
    bool up = false;

    // Copies the command texts in queue order and leaves the queue as it was. A test that wants to
    // see just the commands of a second request must clear the queue in between.
    QStringList queued()
    {
        QStringList out;
        for (const CommandInfo &c : in.commands().commandList)
            out << QString::fromStdString(c.cmd);
        return out;
    }

    // Lines as the board sends them, before the link is up.
    void startup(const QByteArray &lines) { in.handleIncoming("start\n" + lines); }

    // Bring the link up with an early temperature report (no set-up is
    // queued that way), then feed lines.
    void link(const QByteArray &lines)
    {
        // The first call alone sends the start line and the temperature report. Later calls on the
        // same object pass their lines on unchanged, so a test can call this more than once
        // without restarting the link.
        if (!up)
            in.handleIncoming("start\nok T:25.0 /0.0 B:25.0 /0.0 T0:25.0 /0.0 T1:25.0 /0.0 @:0 B@:0\n");
        up = true;
        in.handleIncoming(lines);
    }
};

// Writes the process-wide configuration, which outlives the test that calls this. With firstSetup
// true the link takes the board's values at set-up; with false it compares them with these and
// sends what differs.
void setBoardValuesInConfig(bool firstSetup)
{
    // The simulated board's stored values.
    globalCfg.firstSetupFirmStepsPerUnit = firstSetup;
    // These numbers must stay equal to what the simulated board reports. The row with an equal
    // configuration expects no M92 or M301, and one value off here would make the set-up send a
    // correction.
    globalCfg.firmStepX = 80;
    globalCfg.firmStepY = 80;
    globalCfg.firmStepZ = 400;
    globalCfg.firmStepE = 93;
    for (int e = 0; e < 2; ++e) {
        globalCfg.firstSetupFirmPID[e] = firstSetup;
        globalCfg.firmPID_P[e] = 22.2f;
        globalCfg.firmPID_I[e] = 1.08f;
        globalCfg.firmPID_D[e] = 114.0f;
    }
}

// Turns signal arguments or plain numbers into text with two decimals, so float noise does not
// break a comparison: 22.2f becomes 22.2000007... as a double but reads "22.20" here. The PID
// signal's first argument is the extruder, so callers drop it with mid(1).
QStringList floats(const QList<QVariant> &args)
{
    QStringList out;
    for (const QVariant &v : args)
        out << QString::number(v.toDouble(), 'f', 2);
    return out;
}

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name without the ending, which then runs once for each row.
class TestLinkSettings : public QObject
{
    Q_OBJECT

private slots:
    void stepsPerUnit_data();
    void stepsPerUnit();
    void pid_data();
    void pid();
    void autoTuneRequest();
    void firstSetup_data();
    void firstSetup();
    void autoTuneOnBoard_data();
    void autoTuneOnBoard();
    void autoTuneFailsOnBoard_data();
    void autoTuneFailsOnBoard();
    void settingEchoes_data();
    void settingEchoes();
    void pidReport_data();
    void pidReport();
    void extruderCount_data();
    void extruderCount();
    void autoTuneLines();
    void echoesIgnoredOnceUp();
};

void TestLinkSettings::stepsPerUnit_data()
{
    // Positions 0 to 3 stand for X, Y, Z and E.
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("command"); // empty: nothing queued
    QTest::addColumn<double>("linkValue");

    // The link starts at X 80, Y 80, Z 400.0004, E 93.
    QTest::newRow("X changed") << 0 << 80.5f << "M92 X80.500\n" << 80.5;
    // The request differs from the stored 400.0004 by 0.0004, so no command is queued. The link
    // value is still expected to become exactly 400.0, so the stored number is replaced even when
    // nothing is sent.
    QTest::newRow("Z within 0.001") << 2 << 400.0f << QString() << 400.0;
    QTest::newRow("E changed") << 3 << 95.25f << "M92 E95.250\n" << 95.25;
    // The last value is a filler, as the test compares the link value for positions below 4 alone.
    QTest::newRow("unknown index") << 4 << 1.0f << QString() << 0.0;
}

void TestLinkSettings::stepsPerUnit()
{
    QFETCH(int, index);
    QFETCH(float, value);
    QFETCH(QString, command);
    QFETCH(double, linkValue);

    Idle l;
    l.in.firmStepX() = 80;
    l.in.firmStepY() = 80;
    l.in.firmStepZ() = 400.0004;
    l.in.firmStepE() = 93;
    // The values that are not being changed are passed as 1, far from what the link holds. If the
    // handler looked at more than the position named, an extra Y1.000 or the like would appear in
    // the command or in the carried values.
    l.task.handleUpdateStepsPerUnit(index, index == 0 ? value : 1, index == 1 ? value : 1, index == 2 ? value : 1,
                                    index == 3 ? value : 1);
    // The whole queue is compared, so a second command would fail the row as much as a missing
    // one.
    QCOMPARE(l.queued(), command.isEmpty() ? QStringList() : QStringList{command});
    if (!command.isEmpty()) {
        // A task command carrying the four values now in force.
        const CommandInfo &c = l.in.commands().commandList.front();
        QCOMPARE(c.gcodeType, CommandInfo::GCODE_COMMAND_TYPE_TASK);
        QCOMPARE(c.lineNo, CommandInfo::UNNUMBERED_LINE);
        // The rows that queue a command change X or E, so Y and Z keep their starting values here.
        // A new row that changes Y or Z with a command would need this list extended.
        const std::vector<float> values{index == 0 ? value : 80.0f, 80.0f, 400.0004f, index == 3 ? value : 93.0f};
        QCOMPARE(c.reservedData, values);
    }
    const double now[] = {l.in.firmStepX(), l.in.firmStepY(), l.in.firmStepZ(), l.in.firmStepE()};
    if (index < 4)
        QCOMPARE(now[index], linkValue);
}

void TestLinkSettings::pid_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("extruder");
    QTest::addColumn<QString>("command");
    // The extruder the link remembers as last changed. It is 0 on a fresh link, so 0 in the
    // refused rows means that the request left it alone.
    QTest::addColumn<int>("changedExtruder");

    // Extruder 1 starts at P 10, I 1, D 100; a request gives 22.2, 1.08, 114.
    QTest::newRow("all three") << -1 << 1 << "M301 E1 P22.200 I1.080 D114.000\n" << 1;
    QTest::newRow("I only") << 1 << 1 << "M301 E1 I1.080\n" << 1;
    QTest::newRow("D only") << 2 << 1 << "M301 E1 D114.000\n" << 1;
    // Extruders are counted from 0 and there are two, so 2 is the first number out of range.
    // Nothing may be stored for it either.
    QTest::newRow("extruder 2 refused") << -1 << 2 << QString() << 0;
    QTest::newRow("unknown index") << 3 << 1 << QString() << 0;
}

void TestLinkSettings::pid()
{
    QFETCH(int, index);
    QFETCH(int, extruder);
    QFETCH(QString, command);
    QFETCH(int, changedExtruder);

    Idle l;
    // The starting gains differ from the requested ones in all three places, so each picked gain
    // counts as a change and has to show up in the command.
    l.in.firmPID_ValueP()[1] = 10;
    l.in.firmPID_ValueI()[1] = 1;
    l.in.firmPID_ValueD()[1] = 100;
    l.task.handleUpdatePID(index, extruder, 22.2f, 1.08f, 114.0f);
    QCOMPARE(l.queued(), command.isEmpty() ? QStringList() : QStringList{command});
    // The link keeps this number because a PID report without an "e:" part is stored for that
    // extruder, which the PID report rows below rely on.
    QCOMPARE(l.in.changedPIDExtruder(), changedExtruder);

    // The same request again changes nothing.
    l.in.commands().clear();
    // After the first request the link already holds the requested gains, so the comparison finds
    // no difference and the queue stays empty. For the refused rows it stays empty because the
    // request is turned down again.
    l.task.handleUpdatePID(index, extruder, 22.2f, 1.08f, 114.0f);
    QCOMPARE(l.queued(), QStringList());
}

void TestLinkSettings::autoTuneRequest()
{
    Idle l;
    // The arguments are extruder, target temperature and number of cycles, while the command puts
    // the temperature first: 0, 210, 8 gives S210 E0 C8.
    l.task.handlePIDAutoTuneStart(0, 210, 8);
    QCOMPARE(l.queued(), QStringList{"M303 S210 E0 C8\n"});
}

void TestLinkSettings::firstSetup_data()
{
    // The two flags are independent. With firstSetup and changed both true, the configuration
    // starts out different from the board, which lets the test see it being overwritten.
    QTest::addColumn<bool>("firstSetup");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("pieces"); // how the board writes its replies (simboard::ReplyPieces)

    const int lines = int(simboard::ReplyPieces::Lines);
    const int bytes = int(simboard::ReplyPieces::Bytes);
    // Just the values that differ are sent. X 81 against 80 and E 95.5 against 93 share one M92, P
    // 20 for extruder 0 gives one M301, and I 2 with D 90 for extruder 1 gives another.
    const QStringList sent{"-:M115", "-:M92 X81.000 E95.500", "-:M301 E0 P20.000", "-:M301 E1 I2.000 D90.000"};
    QTest::newRow("board's values taken") << true << true << QStringList{"-:M115"} << lines;
    // M115 goes out in each row, so it is the whole stream when there is nothing to correct.
    QTest::newRow("configuration equal to the board") << false << false << QStringList{"-:M115"} << lines;
    QTest::newRow("configuration sent") << false << true << sent << lines;
    // The banner's echoes and the answers one byte a read.
    QTest::newRow("board's values taken, replies one byte at a time") << true << true << QStringList{"-:M115"}
                                                                      << bytes;
    // A reply cut into single bytes must be put together into the same lines, so the expected
    // commands are those of the line-by-line row.
    QTest::newRow("configuration sent, replies one byte at a time") << false << true << sent << bytes;
}

void TestLinkSettings::firstSetup()
{
    QFETCH(bool, firstSetup);
    QFETCH(bool, changed);
    QFETCH(QStringList, commands);
    QFETCH(int, pieces);

    // The board's values go in first and the changes on top, so every value not named below still
    // equals the board's.
    setBoardValuesInConfig(firstSetup);
    if (changed) {
        globalCfg.firmStepX = 81;
        globalCfg.firmStepE = 95.5f;
        globalCfg.firmPID_P[0] = 20;
        globalCfg.firmPID_I[1] = 2;
        globalCfg.firmPID_D[1] = 90;
    }
    // The file has to be gone before the set-up runs, since its presence afterwards is how the
    // test tells whether the configuration was saved.
    QFile::remove(Config::filePath());

    simboard::Options o = linktest::quickBoard();
    o.replyPieces = simboard::ReplyPieces(pieces);
    Session s(o);
    // The spies are held by pointer because the task does not exist until the session makes it.
    // The callback given to connect creates them in time for the signals of the set-up; spies made
    // after connect returns could miss those.
    std::unique_ptr<QSignalSpy> steps, pids, taskSent;
    QVERIFY(s.connect([&](SerialManagerTask &t) {
        steps.reset(new QSignalSpy(&t, &SerialManagerTask::firmwareStepPerUnitUpdated));
        pids.reset(new QSignalSpy(&t, &SerialManagerTask::firmwarePIDUpdated));
        taskSent.reset(new QSignalSpy(&t, &SerialManagerTask::gcodeCommandTaskSendCompleted));
    }));
    QVERIFY(linktest::waitFor([&] { return s.in().commands().size() == 0 && s.in().feedBackOK(); }));
    // A little more event loop time lets a late signal or an unwanted extra command arrive before
    // the exact counts below are checked.
    QTest::qWait(50);
    std::vector<std::string> expected;
    for (const QString &c : commands)
        expected.push_back(c.toStdString());
    QCOMPARE(linktest::executedStream(s.board), expected);

    // The step values are announced once in all three cases, even when the configuration already
    // matches.
    QCOMPARE(steps->size(), 1);
    const QStringList stepValues = floats(steps->at(0));
    const simboard::Machine m = s.board.machine();
    if (firstSetup) {
        // The board's values are the truth: the configuration takes them.
        QCOMPARE(stepValues, (QStringList{"80.00", "80.00", "400.00", "93.00"}));
        QCOMPARE(globalCfg.firmStepX, 80.0f);
        QCOMPARE(globalCfg.firmPID_P[0], 22.2f);
        QCOMPARE(globalCfg.firmPID_D[1], 114.0f);
        // Taking over the board's values also writes the configuration file, which was removed
        // before the set-up.
        QVERIFY(QFile::exists(Config::filePath()));
        QCOMPARE(taskSent->size(), 0);
    }
    else if (changed) {
        // The configuration's values are sent and now in force.
        QCOMPARE(stepValues, (QStringList{"81.00", "80.00", "400.00", "95.50"}));
        // The board's own state is read here, which proves that the commands were carried out and
        // not just sent. Position 0 is X and 3 is E.
        QCOMPARE(m.steps[0], 81.0);
        QCOMPARE(m.steps[3], 95.5);
        // Three correcting commands go out, yet one signal is expected: the M92 raises it with the
        // four step values, and the two M301 lines do not.
        QCOMPARE(taskSent->size(), 1);
        QCOMPARE(floats(taskSent->at(0)), stepValues);
        QVERIFY(!QFile::exists(Config::filePath()));
    }
    else {
        // With equal values the link neither sends a correction nor writes the file.
        QCOMPARE(taskSent->size(), 0);
        QVERIFY(!QFile::exists(Config::filePath()));
    }
    // One update per extruder from the set-up, and one per PID answer of
    // the board ("ok p:").
    QVERIFY(pids->size() >= 2);
    // The set-up reports extruder 0 and then extruder 1. Reports caused by the board's answers
    // come later, so these two positions are fixed while the total is not.
    QCOMPARE(pids->at(0).at(0).toInt(), 0);
    QCOMPARE(pids->at(1).at(0).toInt(), 1);
    if (!firstSetup && changed) {
        QCOMPARE(floats(pids->at(0)).mid(1), (QStringList{"20.00", "1.08", "114.00"}));
        QCOMPARE(floats(pids->at(1)).mid(1), (QStringList{"22.20", "2.00", "90.00"}));
    }
    // The configuration is shared by the whole program, so it is put back to the board's values.
    // Otherwise the sessions of the tests that follow would send the changed steps and gains
    // during their set-up.
    setBoardValuesInConfig(true);
}

void TestLinkSettings::autoTuneOnBoard_data()
{
    QTest::addColumn<int>("pieces"); // how the board writes its replies (simboard::ReplyPieces)
    QTest::newRow("replies line by line") << int(simboard::ReplyPieces::Lines);
    QTest::newRow("replies one byte at a time") << int(simboard::ReplyPieces::Bytes);
}

void TestLinkSettings::autoTuneOnBoard()
{
    QFETCH(int, pieces);
    simboard::Options o = linktest::quickBoard();
    // The scale turns 20 s of board time into 0.1 s, so the five cycles asked for below take about
    // half a second.
    o.timeScale = 0.005; // a cycle of the tune takes 0.1 s
    o.replyPieces = simboard::ReplyPieces(pieces);
    Session s(o);
    QVERIFY(s.connect());
    // The spies are attached before the request, so no signal of the dialogue can be missed.
    QSignalSpy started(s.task.get(), &SerialManagerTask::firmwarePIDAutoTuneStarted);
    QSignalSpy bias(s.task.get(), &SerialManagerTask::firmwarePIDAutoTuneBiasUpdated);
    QSignalSpy gains(s.task.get(), &SerialManagerTask::firmwarePIDAutoTunePIDValueUpdated);
    QSignalSpy finished(s.task.get(), &SerialManagerTask::firmwarePIDAutoTuneFinished);

    s.task->handlePIDAutoTuneStart(0, 210, 5);
    QVERIFY(linktest::waitFor([&] { return started.size() == 1; }));
    // The flag has to be read while the tune is running, between the start and finish signals; it
    // is checked again for false after the finish.
    QVERIFY(s.in().isPIDAutoTuneStarted());
    QVERIFY(linktest::waitFor([&] { return finished.size() == 1; }));
    QVERIFY(!s.in().isPIDAutoTuneStarted());
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(finished.at(0).at(1).toString(), QString());

    // One oscillation report per cycle; the last one's values.
    QCOMPARE(bias.size(), 5);
    // The four numbers are bias, d, min and max, in the order of the board's line.
    QCOMPARE(floats(bias.last()), (QStringList{"96.00", "88.00", "206.76", "213.55"}));
    QCOMPARE(gains.size(), 1);
    const QStringList g = floats(gains.at(0));
    // Ku = 4 d / (pi (max - min) / 2), Tu, then Kp = 0.6 Ku, Ki = 2 Kp / Tu, Kd = Kp Tu / 8, as printed.
    QCOMPARE(g, (QStringList{"33.00", "20.40", "19.80", "1.94", "50.49"}));

    // The finish restarts the temperature exchange with a direct probe;
    // the board carries it out a moment after the link saw the finish.
    std::vector<std::string> all;
    // Each call fetches the stream again into the vector outside the lambda, so the iterator it
    // returns stays usable after the call. The next call replaces the contents and makes earlier
    // iterators invalid.
    auto tuneAt = [&] {
        all = linktest::executedStream(s.board, true);
        return std::find(all.begin(), all.end(), "-:M303 S210 E0 C5");
    };
    // The tune command must be known to be in the stream before the steps below form tune + 1,
    // which is not allowed on the end iterator.
    QVERIFY(tuneAt() != all.end());
    QVERIFY(linktest::waitFor([&] {
        const auto tune = tuneAt();
        return tune + 1 < all.end();
    }));
    // Looked up afresh, because the iterator found inside the wait was local to it and belongs to
    // its own fetch.
    const auto tune = tuneAt();
    QCOMPARE(*(tune + 1), std::string("-:M105"));
}

void TestLinkSettings::autoTuneFailsOnBoard_data()
{
    QTest::addColumn<int>("extruder");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<QString>("message");

    // Each row has one thing wrong: a temperature out of range on a heater that exists, or a
    // heater that does not exist with an ordinary temperature.
    QTest::newRow("too hot") << 0 << 300 << "PID Autotune failed! Temperature too high";
    QTest::newRow("no such heater") << 3 << 200 << "PID Autotune failed! Bad heater id";
}

void TestLinkSettings::autoTuneFailsOnBoard()
{
    QFETCH(int, extruder);
    QFETCH(int, temperature);
    QFETCH(QString, message);

    Session s;
    QVERIFY(s.connect());
    QSignalSpy started(s.task.get(), &SerialManagerTask::firmwarePIDAutoTuneStarted);
    QSignalSpy finished(s.task.get(), &SerialManagerTask::firmwarePIDAutoTuneFinished);
    s.task->handlePIDAutoTuneStart(extruder, temperature, 5);
    QVERIFY(linktest::waitFor([&] { return finished.size() == 1; }));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(finished.at(0).at(1).toString(), message);
    // The board refuses before it announces a start, so the finish signal must work without one.
    QCOMPARE(started.size(), 0);
    QVERIFY(!s.in().isPIDAutoTuneStarted());
}

void TestLinkSettings::settingEchoes_data()
{
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QString>("steps");        // X Y Z E after the echo
    QTest::addColumn<QString>("acceleration"); // emitted values, empty: none
    QTest::addColumn<QString>("jerk");         // emitted values, empty: none
    QTest::addColumn<QString>("pid");          // P I D of both extruders

    // The starting values that the test stores in the link, used by the rows whose echo must leave
    // them alone.
    const QString steps0 = "80.00 80.00 400.00 93.00";
    const QString pid0 = "10.00 1.00 100.00 10.00 1.00 100.00";
    QTest::newRow("steps") << QByteArray("echo:  M92 X80.50 Y81.00 Z402.00 E95.00") << "80.50 81.00 402.00 95.00"
                           << QString() << QString() << pid0;
    // A value missing from the echo keeps what was stored, as Y and E do here. Z1 is present but
    // not above 1, so Z stays at 400 while X from the same line is taken.
    QTest::newRow("steps: Z of 1 or less kept") << QByteArray("echo:M92 X82 Z1") << "82.00 80.00 400.00 93.00"
                                                << QString() << QString() << pid0;
    QTest::newRow("steps: command alone") << QByteArray("echo:M92") << steps0 << QString() << QString() << pid0;
    QTest::newRow("acceleration") << QByteArray("echo:  M201 X3000 Y3000 Z80 E5000") << steps0
                                  << "3000.00 3000.00 80.00 5000.00" << QString() << pid0;
    // Two values out of four are too few, so no signal is sent at all, not even one with the two
    // that were given.
    QTest::newRow("acceleration: two values not read") << QByteArray("echo:M201 X3000 Y3000") << steps0 << QString()
                                                       << QString() << pid0;
    // The signal has three numbers: X, Z and E. When the echo gives no Z or E, they go out as 0.40
    // and 5.00.
    QTest::newRow("jerk: X only") << QByteArray("echo:M205 X8") << steps0 << QString() << "8.00 0.40 5.00" << pid0;
    // Z0.30 is passed over and 0.40 goes out instead, while X and E from the same line are taken.
    // Y10.00 has no place in the signal.
    QTest::newRow("jerk: small Z never taken")
        << QByteArray("echo:  M205 B20000.00 S0.00 T0.00 X10.00 Y10.00 Z0.30 E4.50") << steps0 << QString()
        << "10.00 0.40 4.50" << pid0;
    // The echo names no extruder, so the same gains go to both.
    QTest::newRow("pid: both extruders") << QByteArray("echo:  M301 P22.20 I1.08 D114.00") << steps0 << QString()
                                         << QString() << "22.20 1.08 114.00 22.20 1.08 114.00";
    QTest::newRow("pid: not a number") << QByteArray("echo:M301 Pabc I2 D3") << steps0 << QString() << QString()
                                       << "10.00 2.00 3.00 10.00 2.00 3.00";
}

void TestLinkSettings::settingEchoes()
{
    QFETCH(QByteArray, echo);
    QFETCH(QString, steps);
    QFETCH(QString, acceleration);
    QFETCH(QString, jerk);
    QFETCH(QString, pid);

    Idle l;
    l.in.firmStepX() = 80;
    l.in.firmStepY() = 80;
    l.in.firmStepZ() = 400;
    l.in.firmStepE() = 93;
    for (int e = 0; e < 2; ++e) {
        l.in.firmPID_ValueP()[e] = 10;
        l.in.firmPID_ValueI()[e] = 1;
        l.in.firmPID_ValueD()[e] = 100;
    }
    QSignalSpy acc(&l.task, &SerialManagerTask::firmwareAccelerationUpdated);
    QSignalSpy jrk(&l.task, &SerialManagerTask::firmwareJerkUpdated);
    QSignalSpy stepSignals(&l.task, &SerialManagerTask::firmwareStepPerUnitUpdated);
    QSignalSpy pidSignals(&l.task, &SerialManagerTask::firmwarePIDUpdated);
    // The echo follows the start line directly and no temperature report comes, so the link is
    // still in its start-up phase. That is the condition for echoes to count.
    l.startup(echo + "\n");

    LinkInspector in(l.task);
    QCOMPARE(floats({in.firmStepX(), in.firmStepY(), in.firmStepZ(), in.firmStepE()}).join(' '), steps);
    QCOMPARE(acc.isEmpty() ? QString() : floats(acc.at(0)).join(' '), acceleration);
    QCOMPARE(jrk.isEmpty() ? QString() : floats(jrk.at(0)).join(' '), jerk);
    QCOMPARE(floats({in.firmPID_ValueP()[0], in.firmPID_ValueI()[0], in.firmPID_ValueD()[0], in.firmPID_ValueP()[1],
                     in.firmPID_ValueI()[1], in.firmPID_ValueD()[1]})
                 .join(' '),
             pid);
    // Step and PID echoes change the stored values silently. Both sizes are zero or more, so a sum
    // of 0 means that neither signal was sent.
    QCOMPARE(stepSignals.size() + pidSignals.size(), 0);
}

void TestLinkSettings::pidReport_data()
{
    QTest::addColumn<int>("changedExtruder");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("index"); // -1: nothing emitted
    QTest::addColumn<QString>("values");

    // The report begins with "ok p:"; an "e:" part sets the extruder of
    // the parts after it.
    QTest::newRow("no e: the changed extruder 1") << 1 << QByteArray("ok p:20.5 i:1.5 d:90") << 1
                                                  << "20.50 1.50 90.00";
    QTest::newRow("no e: the changed extruder 0") << 0 << QByteArray("ok p:20.5 i:1.5 d:90") << 0
                                                  << "20.50 1.50 90.00";
    QTest::newRow("e:1 stores at 1") << 0 << QByteArray("ok p:0 e:1 i:1.5 d:90") << 1 << "10.00 1.50 90.00";
    QTest::newRow("e:0 keeps the changed extruder") << 1 << QByteArray("ok p:0 e:0 i:1.5 d:90") << 1
                                                    << "10.00 1.50 90.00";
    // A number out of range selects extruder 0 even when extruder 1 was the one changed, unlike
    // "e:0", which leaves the choice as it was.
    QTest::newRow("e:5 counts as 0") << 1 << QByteArray("ok p:0 e:5 i:1.5 d:90") << 0 << "10.00 1.50 90.00";
    QTest::newRow("zero gains kept") << 0 << QByteArray("ok p:0 i:0 d:0 e:1") << -1 << QString();
    QTest::newRow("too few parts") << 0 << QByteArray("ok p:20.5 i:1.5") << -1 << QString();
    // The 20.5 is read before the extruder switches, so it does not reach extruder 1, whose P is
    // reported as its old 10.
    QTest::newRow("e: after p: affects what follows") << 0 << QByteArray("ok p:20.5 e:1 i:1.5 d:90") << 1
                                                      << "10.00 1.50 90.00";
}

void TestLinkSettings::pidReport()
{
    QFETCH(int, changedExtruder);
    QFETCH(QByteArray, report);
    QFETCH(int, index);
    QFETCH(QString, values);

    Idle l;
    // Both extruders start with the same gains, so any number in the signal other than 10, 1 or
    // 100 came from the report.
    for (int e = 0; e < 2; ++e) {
        l.in.firmPID_ValueP()[e] = 10;
        l.in.firmPID_ValueI()[e] = 1;
        l.in.firmPID_ValueD()[e] = 100;
    }
    QSignalSpy spy(&l.task, &SerialManagerTask::firmwarePIDUpdated);
    // An empty feed just brings the link up. That has to happen before the report is read, and the
    // changed extruder is set afterwards.
    l.link(QByteArray());
    l.in.changedPIDExtruder() = changedExtruder;
    l.in.handleIncoming(report + "\n");
    if (index < 0) {
        QCOMPARE(spy.size(), 0);
        return;
    }
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), index);
    QCOMPARE(floats(spy.at(0)).mid(1).join(' '), values);
}

void TestLinkSettings::extruderCount_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("count"); // 0: nothing emitted

    // The count must end at the next space here, and at the end of the line in the row below.
    QTest::newRow("two, in the middle")
        << QByteArray("FIRMWARE_NAME:Marlin 2.1.2 PROTOCOL_VERSION:1.0 EXTRUDER_COUNT:2 UUID:cede") << 2;
    QTest::newRow("one, last field") << QByteArray("FIRMWARE_NAME:Marlin 2.1.2 EXTRUDER_COUNT:1") << 1;
    QTest::newRow("three ignored") << QByteArray("FIRMWARE_NAME:Marlin EXTRUDER_COUNT:3") << 0;
    QTest::newRow("not a number") << QByteArray("FIRMWARE_NAME:Marlin EXTRUDER_COUNT:x") << 0;
}

void TestLinkSettings::extruderCount()
{
    QFETCH(QByteArray, report);
    QFETCH(int, count);

    Idle l;
    QSignalSpy spy(&l.task, &SerialManagerTask::firmwareExtruderCount);
    l.link(report + "\n");
    // A report with a count that is not accepted sends no signal, rather than one carrying 0.
    QCOMPARE(spy.size(), count ? 1 : 0);
    if (count)
        QCOMPARE(spy.at(0).at(0).toInt(), count);
}

// The dialogue read line by line: what each line stores and emits.
void TestLinkSettings::autoTuneLines()
{
    Idle l;
    QSignalSpy started(&l.task, &SerialManagerTask::firmwarePIDAutoTuneStarted);
    QSignalSpy bias(&l.task, &SerialManagerTask::firmwarePIDAutoTuneBiasUpdated);
    QSignalSpy gains(&l.task, &SerialManagerTask::firmwarePIDAutoTunePIDValueUpdated);
    QSignalSpy finished(&l.task, &SerialManagerTask::firmwarePIDAutoTuneFinished);
    QSignalSpy invalid(&l.task, &SerialManagerTask::invalidExtruderFounded);

    // A finish without a start emits, and writes no probe (there is no port
    // here; the flag is what decides).
    l.link("PID Autotune finished!\n");
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);

    // The link is already up from the call above, so lines can be fed to it directly from here on.
    l.in.handleIncoming("PID Autotune start\n");
    QCOMPARE(started.size(), 1);
    QVERIFY(l.in.isPIDAutoTuneStarted());

    l.in.handleIncoming("bias: 92 d: 92 min: 196.56 max: 203.75\n");
    QCOMPARE(bias.size(), 1);
    QCOMPARE(floats(bias.at(0)), (QStringList{"92.00", "92.00", "196.56", "203.75"}));
    l.in.handleIncoming("bias: 80 d:\n");       // "d:" is the last part: only the bias
    // The numbers that the line did not give keep their values from the report before, and the
    // signal still carries all four.
    QCOMPARE(floats(bias.at(1)), (QStringList{"80.00", "92.00", "196.56", "203.75"}));
    l.in.handleIncoming("bias:\n");             // nothing read: nothing emitted
    QCOMPARE(bias.size(), 2);

    // Three lines in one read are each stored, but nothing is announced yet: the signal waits for
    // Kd, the last line of the group.
    l.in.handleIncoming("Ku: 32.53 Tu: 25.70\nKp: 19.52\nKi: 1.52\n");
    QCOMPARE(gains.size(), 0);
    l.in.handleIncoming("Kd:\n");               // no value: nothing emitted
    QCOMPARE(gains.size(), 0);
    l.in.handleIncoming("Kd: 62.70\n");
    QCOMPARE(gains.size(), 1);
    // The signal collects numbers from four lines, in the order Ku, Tu, Kp, Ki, Kd.
    QCOMPARE(floats(gains.at(0)), (QStringList{"32.53", "25.70", "19.52", "1.52", "62.70"}));

    l.in.handleIncoming("echo:Invalid extruder 3\n");
    QCOMPARE(invalid.size(), 1);

    l.in.handleIncoming("  PID Autotune failed! timeout  \n");
    QVERIFY(!l.in.isPIDAutoTuneStarted());
    QCOMPARE(finished.size(), 2);
    QCOMPARE(finished.at(1).at(0).toBool(), false);
    // The message is the board's line without the spaces around it, so it can be shown as it is.
    QCOMPARE(finished.at(1).at(1).toString(), QStringLiteral("PID Autotune failed! timeout"));
}

// Setting echoes count only while the board starts up.
void TestLinkSettings::echoesIgnoredOnceUp()
{
    Idle l;
    l.in.firmStepX() = 80;
    l.link("echo:  M92 X90 Y90 Z90 E90\n");
    // The echo would have made this 90. The same kind of line is accepted in the start-up tests,
    // so the difference comes from the link being up.
    QCOMPARE(l.in.firmStepX(), 80.0);
}

KWQ_TEST_MAIN(TestLinkSettings)
#include "tst_linksettings.moc"
