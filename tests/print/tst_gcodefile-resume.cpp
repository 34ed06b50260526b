// The G-code index tests (gcodefiletest.h): the resume state, the start
// code and the recover block.

#include "gcodefiletest.h"

#include "global.h"
#include "print/gcodefile-lines.h"
#include "print/gcodefile.h"
#include "testroot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <limits>

#include <unistd.h>

using namespace gcodefiletest;

// ---- Resume state, start code and recover block ----

void TestGCodeFile::resumeState_data()
{
    QTest::addColumn<QByteArray>("commands");
    QTest::addColumn<int>("resumeLine");
    QTest::addColumn<QList<double>>("position");
    QTest::addColumn<int>("extruder");
    QTest::addColumn<int>("fan");
    QTest::addColumn<double>("extrusion");
    QTest::addColumn<double>("extrudeSpeed");
    QTest::addColumn<double>("travelSpeed");
    QTest::addColumn<QString>("modes"); // unit mm, absolute position, absolute extrusion

    // In these rows the position stays 0, 0, 0 unless the tracked commands name all three of X, Y
    // and Z; a lone X5 does not show up as 5, 0, 0.
    const QList<double> origin{0, 0, 0};
    QTest::newRow("resume line 0 tracks nothing")
        << QByteArray("G1 X10 Y20 Z0.3 F1800 E5\nM106 S255\n") << 0 << origin << 0 << 0 << 0.0 << 3000.0 << 9000.0
        << "111";
    // The E word makes this an extruding move, so F1800 replaces the extrude speed and the travel
    // speed keeps its starting 9000.
    QTest::newRow("extruding move") << QByteArray("G1 X10 Y20 Z0.3 F1800 E5\n") << 1 << QList<double>{10, 20, 0.3}
                                    << 0 << 0 << 5.0 << 1800.0 << 9000.0 << "111";
    // Without an E word the F value goes to the travel speed instead: 6000 replaces 9000 and the
    // extrude speed stays 3000.
    QTest::newRow("travel move, X only: position stays 0")
        << QByteArray("G0 X5 F6000\n") << 1 << origin << 0 << 0 << 0.0 << 3000.0 << 6000.0 << "111";
    // The first command has no E, so its last F, 200, is the travel speed. The second has E, so
    // F300 is the extrude speed, and E2 overrides E1.
    QTest::newRow("last F and E words count") << QByteArray("G1 F100 X1 Y2 Z3 F200\nG1 E1 F300 E2\n") << 2
                                             << QList<double>{1, 2, 3} << 0 << 0 << 2.0 << 300.0 << 200.0 << "111";
    QTest::newRow("fan on, truncated") << QByteArray("M106 S127.9\n") << 1 << origin << 0 << 127 << 0.0 << 3000.0
                                       << 9000.0 << "111";
    QTest::newRow("fan off") << QByteArray("M106 S127.9\nM107\n") << 2 << origin << 0 << 0 << 0.0 << 3000.0
                             << 9000.0 << "111";
    // Numbers of any size from the file become a clamped fan value.
    for (const auto &fan : std::initializer_list<std::pair<const char *, int>>{
             {"4E74", std::numeric_limits<int32_t>::max()}, {"2.5e12", std::numeric_limits<int32_t>::max()},
             {"inf", std::numeric_limits<int32_t>::max()}, {"-2.5e12", std::numeric_limits<int32_t>::min()},
             {"-inf", std::numeric_limits<int32_t>::min()}, {"nan", 0}})
        QTest::newRow(qPrintable(QStringLiteral("fan S%1").arg(QLatin1String(fan.first))))
            << QByteArray("M106 S") + fan.first + "\n" << 1 << origin << 0 << fan.second << 0.0 << 3000.0 << 9000.0
            << "111";
    // The second M106 has a third word, P1, and is passed over: the fan keeps 100 from the first
    // command instead of taking 50.
    QTest::newRow("fan with three words unchanged") << QByteArray("M106 S100\nM106 S50 P1\n") << 2 << origin << 0
                                                    << 100 << 0.0 << 3000.0 << 9000.0 << "111";
    // X, Y, Z and E are taken whatever the command word, but F needs an upper-case move: F100
    // changes neither speed.
    QTest::newRow("lower-case g1 is no move but sets X")
        << QByteArray("g1 X7 Y1 Z2 F100 E4\n") << 1 << QList<double>{7, 1, 2} << 0 << 0 << 4.0 << 3000.0 << 9000.0
        << "111";
    // The T0 inside the M104 also selects the tool, so the extruder goes from 1 back to 0. The
    // final T1 is command 2, the resume line itself, and is not tracked.
    QTest::newRow("tool and heater T words") << QByteArray("T1\nM104 S200 T0\nT1\n") << 2 << origin << 0 << 0 << 0.0
                                             << 3000.0 << 9000.0 << "111";
    QTest::newRow("G92 sets the extrusion") << QByteArray("G1 X1 E9\nG92 E0.5\n") << 2 << origin << 0 << 0 << 0.5
                                            << 3000.0 << 9000.0 << "111";
    // G20 clears the first flag. In the second command G91 is met first and clears the second, and
    // the G90 after it is not looked at. M83 clears the third.
    QTest::newRow("modes, the first mode word ends the command")
        << QByteArray("G20\nG91 G90\nM83\n") << 3 << origin << 0 << 0 << 0.0 << 3000.0 << 9000.0 << "000";
    QTest::newRow("commands from the resume line on are not tracked")
        << QByteArray("G1 X1 Y1 Z1\nG1 X9 Y9 Z9\nG91\n") << 1 << QList<double>{1, 1, 1} << 0 << 0 << 0.0 << 3000.0
        << 9000.0 << "111";
}

void TestGCodeFile::resumeState()
{
    QFETCH(QByteArray, commands);
    QFETCH(int, resumeLine);
    QFETCH(QList<double>, position);
    QFETCH(int, extruder);
    QFETCH(int, fan);
    QFETCH(double, extrusion);
    QFETCH(double, extrudeSpeed);
    QFETCH(double, travelSpeed);
    QFETCH(QString, modes);

    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("resume.gcode"), commands + "M400\n"), true, resumeLine));
    double x, y, z;
    f.GetRecoverPosition(x, y, z);
    QCOMPARE(QList<double>({x, y, z}), position);
    QCOMPARE(f.currentExtruder, extruder);
    QCOMPARE(f.fanSpeed, fan);
    QCOMPARE(f.currentExtrusion, extrusion);
    QCOMPARE(f.currentExtrudeSpeed, extrudeSpeed);
    QCOMPARE(f.currentTravelSpeed, travelSpeed);
    // The flags are joined in the order of the modes column, a set flag as 1 and a cleared one as
    // 0, so one text comparison covers all three.
    const QString got = QString::number(f.isUnitMM) + QString::number(f.isPositionAbsolute)
                        + QString::number(f.isExtrudeAbsolute);
    QCOMPARE(got, modes);
}

// The heater targets the file set last before the resume line.
void TestGCodeFile::resumeTemperatures_data()
{
    QTest::addColumn<QByteArray>("commands");
    QTest::addColumn<int>("resumeLine");
    QTest::addColumn<QList<double>>("targets"); // nozzle 1, nozzle 2, bed

    QTest::newRow("none set") << QByteArray("G1 X1\n") << 1 << QList<double>{0, 0, 0};
    // Setting and waiting commands write the same target, so the later one wins: M109 S205
    // replaces the 200 of M104, while both bed commands give 60.
    QTest::newRow("set and waited for") << QByteArray("M140 S60\nM104 S200\nM190 S60\nM109 S205\n") << 4
                                        << QList<double>{205, 0, 60};
    // A T word on the heater command picks the nozzle directly: 210 goes to nozzle 2. Without one
    // the selected tool counts: 190 goes to nozzle 1 after T0, and 215 replaces 210 after T1.
    QTest::newRow("T word, then the tool selected")
        << QByteArray("M104 T1 S210\nT0\nM109 S190\nT1\nM104 S215\n") << 5 << QList<double>{190, 215, 0};
    // R180 is taken because the M109 has no S word. In the M190 the S comes first, so the bed
    // target is 55 and not 40.
    QTest::newRow("R counts, S before it") << QByteArray("M109 R180\nM190 S55 R40\n") << 2
                                           << QList<double>{180, 0, 55};
    // S0 is a target like any other: it must overwrite the earlier 200 and 60, or a resume would
    // heat what the file had turned off.
    QTest::newRow("switched off") << QByteArray("M104 S200\nM140 S60\nM104 S0\nM140 S0\n") << 4
                                  << QList<double>{0, 0, 0};
    QTest::newRow("from the resume line on not taken") << QByteArray("M104 S200\nM104 S0\nM140 S60\n") << 1
                                                       << QList<double>{200, 0, 0};
    // T2 belongs to neither of the two nozzle slots and must not spill into them. The bare M109
    // carries no value, so nozzle 1 keeps its 200.
    QTest::newRow("no target word, a third tool") << QByteArray("M104 S200\nM104 T2 S240\nM109\n") << 3
                                                  << QList<double>{200, 0, 0};
}

void TestGCodeFile::resumeTemperatures()
{
    QFETCH(QByteArray, commands);
    QFETCH(int, resumeLine);
    QFETCH(QList<double>, targets);

    GCodeFile f;
    // As in resumeState, the M400 provides a command at the resume line, since these rows mostly
    // resume just after their last command.
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("resume.gcode"), commands + "M400\n"), true, resumeLine));
    QCOMPARE(QList<double>({f.recoverNozzleTemp[0], f.recoverNozzleTemp[1], f.recoverBedTemp}), targets);
}

void TestGCodeFile::recoverBlock_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("block");
    QTest::addColumn<bool>("unclosed");

    // The marker announces three templates. Each loses its leading ';', the blanks around it and
    // any trailing comment, while the placeholders in braces stay as text. The ordinary G1 X1 in
    // between neither counts as a template nor ends the block.
    QTest::newRow("three templates")
        << QByteArray("G28\n;Recover start: 3\n;G1 Z{current_pos_abs}\n; M106 S{current_fan_speed} ; fan\n"
                      "G1 X1\n;T{current_extruder}\n;Recover end\nG1 X2\n")
        << QStringList{"G1 Z{current_pos_abs}", "M106 S{current_fan_speed}", "T{current_extruder}"} << false;
    // Three templates are announced but two arrive before the end marker, so the whole block is
    // dropped, without a message.
    QTest::newRow("count not reached") << QByteArray(";Recover start:3\n;G21\n;G90\n;Recover end\nG28\n")
                                       << QStringList() << false;
    // Here the announced count of two is reached, yet without an end marker the block is dropped
    // too, this time with a debug message.
    QTest::newRow("block never closed") << QByteArray(";Recover start:2\n;G21\n;G90\nG28\n") << QStringList() << true;
}

void TestGCodeFile::recoverBlock()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, block);
    QFETCH(bool, unclosed);

    GCodeFile f;
    // The expected message has to be registered before the load that prints it; the test then also
    // fails if the message never comes.
    if (unclosed)
        QTest::ignoreMessage(QtDebugMsg, "[GCodeFile] mismatch recover code tag");
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("block.gcode"), content), false, 0));
    // The leftover entry shows that the getter replaces what the caller's vector holds, even when
    // the block is empty.
    std::vector<std::string> commands{"stale"};
    f.GetRecoverCodeCommand(commands);
    QStringList got;
    for (const auto &c : commands)
        got << QString::fromStdString(c);
    QCOMPARE(got, block);
}

void TestGCodeFile::reloadKeepsRecoverBlock()
{
    // Loading the same object twice without Clear rebuilds the block
    // instead of appending to it.
    const QString path = writeGCode(QStringLiteral("reload.gcode"), ";Recover start:1\n;G21\n;Recover end\nG28\n");
    GCodeFile f;
    QVERIFY(f.LoadFile(path, false, 0));
    QVERIFY(f.LoadFile(path, false, 0));
    std::vector<std::string> commands;
    f.GetRecoverCodeCommand(commands);
    // A second load that appended would give G21 twice here.
    QCOMPARE(commands, std::vector<std::string>{"G21"});
}

void TestGCodeFile::resumeLoadReadsStartCode()
{
    const QByteArray content = ";start\nG28 ; home\n  G29\n\nM104 S200\r\nM109 S200\nM1001\nG1 X1 Y1 Z0.2\nG1 X2\n";
    const QString path = writeGCode(QStringLiteral("start.gcode"), content);
    GCodeFile f;
    QVERIFY(f.LoadFile(path, true, 6));
    // M1001 is command 4 and belongs to the start code itself, so the count is 5: commands 0 to 4.
    QCOMPARE(f.GetStartCodeCount(), 5);
    std::vector<std::string> start;
    f.GetStartCodeCommand(start);
    // The gathered commands come without comments, indentation or the CR of the M104 line, and
    // blank lines add no entry.
    QCOMPARE(start, (std::vector<std::string>{"G28", "G29", "M104 S200", "M109 S200", "M1001"}));
    std::string cmd;
    // Gathering the start code during the load must not disturb later indexed reads: command 6 is
    // still the last line.
    QVERIFY(f.GetRawCommand(cmd, 6));
    QCOMPARE(cmd, std::string("G1 X2"));

    // A plain load gathers no start code.
    GCodeFile g;
    QVERIFY(g.LoadFile(path, false, 6));
    // The vector still holds five commands from the first object, so this also shows that the
    // getter empties it.
    g.GetStartCodeCommand(start);
    QVERIFY(start.empty());
}

void TestGCodeFile::resumeLineBounds()
{
    const QString path = writeGCode(QStringLiteral("bounds.gcode"), "G1 X1 Y1 Z1\nG1 X2\n");
    GCodeFile f;
    // The two commands are numbered 0 and 1, so 1 is the highest resume line that can be loaded.
    QVERIFY(!f.LoadFile(path, true, 2)); // equal to the command count
    f.Clear();
    QVERIFY(f.LoadFile(path, true, -5)); // negative: from the start
    double x, y, z;
    f.GetRecoverPosition(x, y, z);
    // Had -5 let the first move be tracked, the sum would be 3.
    QCOMPARE(x + y + z, 0.0);
}

