// Filament accounting and the counters file, the G-code word readers, the
// print-line feed, and the power-loss records the link writes.

#include "linkharness.h"

#include "global.h"
#include "kwqplatform.h"
#include "print/powerlossfile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <limits>

using linktest::LocalLink;

namespace {

// Mass of 1 mm of 1.75 mm filament of 1240 kg/m^3, in milligrams.
constexpr double kDefaultMgPerMm = 2.9825495255018097;

} // namespace

// Most tests build a SerialManagerTask without a port, set its private state through
// LinkInspector, call one step and compare the counters, queued commands or record it leaves. The
// tests that need a whole conversation use LocalLink instead, where the test plays the board and
// acknowledges line by line. The print is described by printLineNo (next line to feed),
// lastSendOKLine (last one acknowledged) and printTotalLine, so a test that sets one of them by
// hand has to keep the others consistent with it.
class TestLinkAccounting : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. Several tests look at the
    // first record name or compare the full list of names, so a record left by an earlier row
    // would break them.
    void init() { linktest::removeRecords(); }
    // Runs after a failed test too. powerLossRecords installs a clock that refers to a local
    // variable of the test, and that clock must not outlive the function.
    void cleanup() { setPlatformClock(nullptr); }
    void filament_data();
    void filament();
    void massInMilligramsEverywhere();
    void filamentParametersPerExtruder();
    void counterFileOfFreshStart();
    void wordReaders_data();
    void wordReaders();
    void byteReaderReadsNumbersAsText();
    void feedResendsRecoversAndEnds();
    void feedFailureStopsWithBedOff();
    void commandLongerThanTheCapEndsThePrint();
    void powerLossRecords_data();
    void powerLossRecords();
    void recordDuringRecoveryBlockNeverWalksBack();
    void powerLossAfterPortErrorKeepsEarlierOutcome();
};

// The codes column is what calcFilamentUsedStat returns for each line: 1 a move with E, 2 a move
// without E, 3 G92 with E, 4 G92 without E, 5 G91, 6 G90, 7 M83, 8 M82 and 0 for other lines. The
// stamp is the E position that the next absolute move is measured from.
void TestLinkAccounting::filament_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("extruder");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<double>("printMM");   // of the extruder
    QTest::addColumn<double>("totalMM");
    QTest::addColumn<double>("stamp");

    // The first move adds 2.5 - 0 and the second 4.0 - 2.5, so the sum equals the last E value.
    QTest::newRow("absolute moves") << QStringList{"G1 X10 E2.5\n", "G1 X20 E4.0\n"} << true << 0
                                    << QList<int>{1, 1} << 4.0 << 4.0 << 4.0;
    // G92 sets the stamp back to 0 without touching the counters: 4 before it and 1 after it give
    // 5 used, while the stamp ends at 1.
    QTest::newRow("reset of E") << QStringList{"G1 E4.0\n", "G92 E0\n", "G1 E1\n"} << true << 0
                                << QList<int>{1, 3, 1} << 5.0 << 5.0 << 1.0;
    QTest::newRow("retraction counts negative") << QStringList{"G1 E4.0\n", "G1 E3.0\n"} << true << 0
                                                << QList<int>{1, 1} << 3.0 << 3.0 << 3.0;
    QTest::newRow("relative extrusion moves the stamp forward")
        << QStringList{"M83\n", "G1 E0.4\n", "G1 E0.4\n", "G1 E0.4\n"} << true << 0 << QList<int>{7, 1, 1, 1} << 1.2
        << 1.2 << 1.2;
    // The relative move takes the stamp to 1, so the absolute E5 adds 4 and not 5. A stamp left
    // behind during relative mode would count that first millimetre twice.
    QTest::newRow("relative, then absolute again")
        << QStringList{"G91\n", "G1 E1\n", "G90\n", "G1 E5\n"} << true << 0 << QList<int>{5, 1, 6, 1} << 5.0 << 5.0 << 5.0;
    QTest::newRow("M82 after M83") << QStringList{"M83\n", "G1 E2\n", "M82\n", "G1 E3\n"} << true << 0
                                   << QList<int>{7, 1, 8, 1} << 3.0 << 3.0 << 3.0;
    QTest::newRow("move without E") << QStringList{"G0 X5\n", "G92 X0\n"} << true << 0 << QList<int>{2, 4} << 0.0
                                    << 0.0 << 0.0;
    // Outside a print the filament still counts toward the lifetime total and moves the stamp, but
    // the print counters stay at 0.
    QTest::newRow("stopped: totals only") << QStringList{"G1 E2\n"} << false << 0 << QList<int>{1} << 0.0 << 2.0 << 2.0;
    QTest::newRow("second extruder") << QStringList{"G1 E2\n"} << true << 1 << QList<int>{1} << 2.0 << 2.0 << 2.0;
    // The line number and checksum that MakePrintCommand puts around the command must not disturb
    // the reading of E.
    QTest::newRow("framed line") << QStringList{QString::fromStdString(GCodeUtility::MakePrintCommand("G1 E2.5", 7))}
                                 << true << 0 << QList<int>{1} << 2.5 << 2.5 << 2.5;
    // The words are searched for in the whole line, so the message text of M117 counts as a 5 mm
    // move. M105 matches nothing and returns 0.
    QTest::newRow("words found anywhere") << QStringList{"M117 G1 E5\n", "M105\n"} << true << 0 << QList<int>{1, 0}
                                          << 5.0 << 5.0 << 5.0;
}

void TestLinkAccounting::filament()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, running);
    QFETCH(int, extruder);
    QFETCH(QList<int>, codes);
    QFETCH(double, printMM);
    QFETCH(double, totalMM);
    QFETCH(double, stamp);

    // With null pointers for the four counter arrays the counters start at zero, so the totals
    // below are exactly what the lines of the row add.
    SerialManagerTask t(QString(), nullptr, nullptr, nullptr, nullptr, nullptr);

    LinkInspector in(t);
    in.printState() = running ? PRINT_RUN : PRINT_STOP;
    in.currentPrintExtruder() = extruder;
    QList<int> got;
    for (const QString &line : lines)
        got << in.calcFilamentUsedStat(line.toStdString());
    QCOMPARE(got, codes);
    const int x = extruder;
    QCOMPARE(in.printFilamentUsedInMM()[x], printMM);
    QCOMPARE(in.totalPrintFilamentUsedInMM()[x], printMM);
    QCOMPARE(in.totalFilamentUsedInMM()[x], totalMM);
    QCOMPARE(in.currentFilamentStampInMM()[x], stamp);
    // No filament parameters were set, so this also pins the default factor: 1.75 mm at 1240
    // kg/m^3 for both extruders.
    QVERIFY(qAbs(in.totalFilamentUsedInMG()[x] - totalMM * kDefaultMgPerMm) < 1e-9);
    QVERIFY(qAbs(in.printFilamentUsedInMG()[x] - printMM * kDefaultMgPerMm) < 1e-9);
    // With two extruders, 1 - x is the other one, which must stay untouched.
    QCOMPARE(in.totalFilamentUsedInMM()[1 - x], 0.0);
}

// One unit for mass: milligrams in the counters, the status record, the
// counters file and a power-loss record.
void TestLinkAccounting::massInMilligramsEverywhere()
{
    // Earlier totals as they would be handed in at start, index 0 being the first extruder. The
    // run adds 1000 mm, or 2982.55 mg. The lifetime totals therefore end at 1100 mm and 3982.55
    // mg, and the print totals at 1050 mm and 3482.55 mg.
    double mm[2] = {100, 0}, printMm[2] = {50, 0}, mg[2] = {1000, 0}, printMg[2] = {500, 0};
    SerialManagerTask t(QString(), nullptr, mm, printMm, mg, printMg);
    LinkInspector in(t);
    in.setFilamentParameters(1.75, 1.75, 1240, 1240); // the slicer's density unit, kg/m^3
    QVERIFY(qAbs(in.filamentFactor1InMG() - kDefaultMgPerMm) < 1e-12);
    in.printState() = PRINT_RUN;
    in.calcFilamentUsedStat("G1 E1000\n");
    const SerialRuningInfo info = in.runningInfo();
    // The status record holds floats, hence the wide tolerance. Its mass fields include the
    // starting totals, while the length field checked below does not.
    QVERIFY(qAbs(info.total_filament_used_mg1 - float(1000 + 2982.5495255)) < 0.01f);
    QVERIFY(qAbs(info.total_filament_print_used_mg1 - float(500 + 2982.5495255)) < 0.01f);
    QCOMPARE(info.total_filament_used_mm1, 1000.0f); // this run only
    in.saveExtruderCfg();
    const QJsonObject o = QJsonDocument::fromJson(kwqtest::readHostFile(extruderCfgFileName)).object();
    QVERIFY(qAbs(o.value("last_task_print_used1_mg").toDouble() - 2982.5495255) < 1e-6);
    QVERIFY(qAbs(o.value("total_filament_used1_mg").toDouble() - 3982.5495255) < 1e-6);
    QCOMPARE(o.value("total_filament_used1_mm").toDouble(), 1100.0);
    QCOMPARE(o.value("total_print_used1_mm").toDouble(), 1050.0);
    QCOMPARE(o.value("last_filament_used1_mm").toDouble(), 1000.0);
    PowerLossFile record;
    in.printTotalLine() = 10;
    // The record carries the usage of this print alone: neither the 1000 mg nor the 500 mg handed
    // in at the start appears in it.
    in.dumpToPowerLossFile(record, 1);
    QVERIFY(qAbs(record.filamentUsed1InMG - 2982.5495255) < 1e-6);
    QCOMPARE(record.filamentUsed1InMM, 1000.0);
}

// The arguments are both diameters, then both densities. A value that makes no sense leaves the
// parameters of that extruder as they were.
void TestLinkAccounting::filamentParametersPerExtruder()
{
    SerialManagerTask t(QString(), nullptr, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    const double before1 = in.filamentFactor1InMG();
    in.setFilamentParameters(0, 2.85, 0, 1250);
    QCOMPARE(in.filamentFactor1InMG(), before1);
    QCOMPARE(in.filamentDiameter1(), 1.75);
    // Cross-section in mm^2 times density in kg/m^3, divided by 1000, gives mg per mm: 6.379 mm^2
    // at 1250 kg/m^3 is about 7.974 mg.
    QVERIFY(qAbs(in.filamentFactor2InMG() - 1250 * M_PI * 1.425 * 1.425 / 1000) < 1e-12);
    in.setFilamentParameters(1.75, 0.0005, 1240, 1240); // a diameter of nothing changes nothing
    QCOMPARE(in.filamentDiameter2(), 2.85);
}

void TestLinkAccounting::counterFileOfFreshStart()
{
    SerialManagerTask t(QString(), nullptr, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    // The mass test saves under the same name, so the old file goes before the new one is written
    // and read back.
    QFile::remove(extruderCfgFileName);
    in.saveExtruderCfg();
    const QJsonObject o = QJsonDocument::fromJson(kwqtest::readHostFile(extruderCfgFileName)).object();
    // Five kinds for two extruders in two units make 20 keys, and the version is the 21st. A new
    // counter in the file has to be added to the loops below as well.
    QCOMPARE(o.size(), 21);
    QCOMPARE(o.value("version").toInt(), 1);
    for (const char *kind : {"total_filament_used", "total_print_used", "last_filament_used", "last_print_used",
                             "last_task_print_used"})
        for (const char *n : {"1", "2"})
            for (const char *unit : {"_mm", "_mg"}) {
                const QString key = QString::fromLatin1(kind) + n + unit;
                // Checked separately because a missing key also reads as 0.0 and would pass the
                // comparison that follows.
                QVERIFY2(o.contains(key), qPrintable(key));
                QCOMPARE(o.value(key).toDouble(), 0.0);
            }
}

// A value has to follow its letter directly and ends at a space, a line end or the checksum star.
// The float reader gives 0.0 for a missing or unreadable value, which looks the same as a real
// zero; the integer reader gives -1 there.
void TestLinkAccounting::wordReaders_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<char>("letter");
    QTest::addColumn<double>("flt");
    QTest::addColumn<int>("integer");
    QTest::newRow("checksum cut off") << "N7 G1 E2.5*99" << 'E' << 2.5 << -1;
    QTest::newRow("absent letter") << "G1 X10" << 'E' << 0.0 << -1;
    QTest::newRow("space after the letter") << "G1 E 5" << 'E' << 0.0 << -1;
    QTest::newRow("line end of a queued command") << "G1 E2.5\n" << 'E' << 2.5 << -1;
    QTest::newRow("not a number") << "G1 Ex" << 'E' << 0.0 << -1;
    QTest::newRow("tool 0") << "T0" << 'T' << 0.0 << 0;
    // A bare T reads as tool 0, whereas a T followed by something other than a digit is refused
    // with -1.
    QTest::newRow("tool with nothing after it") << "T" << 'T' << 0.0 << 0;
    QTest::newRow("tool not a digit") << "TX" << 'T' << 0.0 << -1;
    QTest::newRow("queued tool change") << "T1\n" << 'T' << 1.0 << 1;
    QTest::newRow("feed rate") << "G1 X1 F3000 E2" << 'F' << 3000.0 << 3000;
}

// Each reader has a QString and a std::string overload, and both must give the same answer for
// every row.
void TestLinkAccounting::wordReaders()
{
    QFETCH(QString, line);
    QFETCH(char, letter);
    QFETCH(double, flt);
    QFETCH(int, integer);
    QCOMPARE(SerialManagerTask::getValueFromGCode_FLT(line, letter), flt);
    QCOMPARE(SerialManagerTask::getValueFromGCode_FLT(line.toStdString(), letter), flt);
    QCOMPARE(SerialManagerTask::getValueFromGCode_INT(line, letter), integer);
    QCOMPARE(SerialManagerTask::getValueFromGCode_INT(line.toStdString(), letter), integer);
}

// The byte reader of a print line reads plain decimals itself: every value
// must come out bit for bit as the text reader (Qt's) reads it, the
// rounding of long fractions and the forms it hands on included.
void TestLinkAccounting::byteReaderReadsNumbersAsText()
{
    // Besides plain decimals the list holds malformed numbers, for which the two readers must also
    // agree, and values at the limit of a double: 9007199254740993 is 2^53 + 1, which a double
    // cannot hold and has to round.
    QStringList values = {"0",   "-0",  "1.",  ".5",  "-.5", "007.50", "0.1", "2.675", "1e3",  "+3",
                          "1.2.3", "-",   ".",   "--1", "3-",  "9007199254740993", "9007199254740992",
                          "123456789012345678901", "0.00000000000000000000001", "0.0000000000000000000001",
                          "1234.56789012345678", "179769313486231570000000000000000000000000000000.5"};
    // Extrusion and feed values as slicers write them, with up to 17 digits.
    quint64 seed = 88172645463325252ull;
    for (int i = 0; i < 4000; ++i) {
        // The shifts and xors start from a fixed seed, so every run tries the same 4000 values and
        // a failure can be repeated.
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const int digits = 1 + int(seed % 17);
        const int point = int((seed >> 8) % quint64(digits + 1));
        QString v = QString::number(seed >> 11).left(digits);
        v.insert(point, QLatin1Char('.'));
        values << ((seed >> 40) & 1 ? QLatin1Char('-') + v : v);
    }
    for (const QString &v : values) {
        const QString line = QStringLiteral("N12 G1 X1 E") + v + QStringLiteral("*71\n");
        const double text = SerialManagerTask::getValueFromGCode_FLT(line, 'E');
        const double bytes = SerialManagerTask::getValueFromGCode_FLT(line.toStdString(), 'E');
        // Compared as bytes because == takes 0.0 and -0.0 for equal and QCOMPARE allows a small
        // difference. The message prints 17 significant digits, enough to tell any two doubles
        // apart.
        QVERIFY2(std::memcmp(&text, &bytes, sizeof text) == 0,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(v).arg(bytes, 0, 'g', 17).arg(text, 0, 'g', 17)));
    }
}

namespace {

// Returns the waiting commands in order and empties the queue, so each comparison in a test sees
// only what was queued since the last call.
std::vector<std::string> queued(SerialManagerTask &t)
{
    LinkInspector in(t);
    std::vector<std::string> out;
    for (const CommandInfo &c : in.commands().commandList)
        out.push_back(c.cmd);
    in.commands().clear();
    return out;
}

bool loadPrint(GCodeFile &file, int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "G1 X" + QByteArray::number(i) + (i % 5 == 0 ? " F1500" : "") + "\n";
    kwqtest::writeFile("/home/root/feed.gcode", text);
    return file.LoadFile(kwqtest::path("/home/root/feed.gcode"), false, 0) && file.ResetStartState();
}

std::string framed(const char *cmd, int n)
{
    return GCodeUtility::MakePrintCommand(cmd, n);
}

} // namespace

void TestLinkAccounting::feedResendsRecoversAndEnds()
{
    GCodeFile file;
    QVERIFY(loadPrint(file, 120));
    SerialManagerTask t(QString(), &file, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    in.printTotalLine() = 120;
    in.printState() = PRINT_RUN;

    // First line.
    QVERIFY(in.fetchPrintCommand());
    QCOMPARE(in.printLineNo(), 1);
    QCOMPARE(in.commands().frontElement()->fSpeed, 1500.0f);
    QCOMPARE(queued(t), std::vector<std::string>{framed("G1 X0 F1500", 0)});

    // A resend of 5 while 8 is next: 5, 6, 7, then 8.
    in.printLineNo() = 8;
    in.resendNo() = 5;
    for (int i = 0; i < 4; ++i)
        QVERIFY(in.fetchPrintCommand());
    QCOMPARE(queued(t), (std::vector<std::string>{framed("G1 X5 F1500", 5), framed("G1 X6", 6), framed("G1 X7", 7),
                                                 framed("G1 X8", 8)}));
    QCOMPARE(in.printLineNo(), 9);

    // A recovery print: 90..99 from the recovery block, 100 on from the file.
    in.recoverCommands().clear();
    for (int i = 0; i < 10; ++i)
        in.recoverCommands().push_back("G1 Z" + std::to_string(i));
    in.printBaseLineNo() = 90;
    in.printStartLineNo() = 100;
    in.printLineNo() = in.resendNo() = 89;
    for (int i = 0; i < 12; ++i)
        QVERIFY(in.fetchPrintCommand());
    const std::vector<std::string> recovery = queued(t);
    QCOMPARE(recovery.front(), framed("G1 Z0", 90));
    QCOMPARE(recovery[9], framed("G1 Z9", 99));
    QCOMPARE(recovery[10], framed("G1 X100 F1500", 100));
    QCOMPARE(recovery[11], framed("G1 X101", 101));

    // The end: a numbered line after the last, which the board takes only
    // in sequence; once it is acknowledged, the end commands once, then
    // nothing.
    in.printLineNo() = 120;
    QVERIFY(in.fetchPrintCommand());
    // Copied before queued() clears the list, since noteWritten needs this very command further
    // down.
    const CommandInfo proof = *in.commands().frontElement();
    QCOMPARE(queued(t), std::vector<std::string>{framed("M400 N120", 120)});
    QCOMPARE(in.printState().load(), PRINT_RUN);
    QVERIFY(in.fetchPrintCommand()); // an acknowledgement of an earlier line
    QCOMPARE(in.commands().size(), 0);
    in.noteWritten(proof);           // the numbered line went out
    QVERIFY(in.fetchPrintCommand());
    // The end commands go out without number or checksum. They reset the flow and turn off both
    // nozzles but, unlike the stop after a file error, send nothing for the bed or the fan.
    QCOMPARE(queued(t), (std::vector<std::string>{"M221 T0 S100\n", "M221 T1 S100\n", "M104 T0 S0\n", "M104 T1 S0\n",
                                                 "M117 Done printing file\n"}));
    QCOMPARE(in.printState().load(), PRINT_STOP);
    QCOMPARE(in.isFinishCompleted(), false);
    QVERIFY(!file.ReSendFilePtr(0)); // closed
    QVERIFY(in.fetchPrintCommand());
    QCOMPARE(in.commands().size(), 0);
}

// The file fails to give line 42: a record, a file error, and a stop that
// turns the bed heater and the fan off too.
void TestLinkAccounting::feedFailureStopsWithBedOff()
{
    GCodeFile file;
    QVERIFY(loadPrint(file, 100));
    SerialManagerTask t(QString(), &file, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    QSignalSpy fileErrors(&t, &SerialManagerTask::fileError);
    in.printTotalLine() = 100;
    in.printState() = PRINT_RUN;
    in.printLineNo() = 42;
    in.lastSendLine() = in.lastSendOKLine() = 41;
    // Closing the file behind the link's back makes the next read fail.
    file.CloseFile();
    QVERIFY(!in.fetchPrintCommand());
    QCOMPARE(fileErrors.size(), 1);
    QCOMPARE(fileErrors.at(0).at(0).toInt(), 2);
    QCOMPARE(fileErrors.at(0).at(1).toInt(), int(LOSS_SAVE_OK));
    QCOMPARE(fileErrors.at(0).at(2).value<PowerLossFile>().printLineNo, 42);
    QCOMPARE(in.printState().load(), PRINT_STOP);
    QVERIFY(in.isFinishCompleted()); // the file error is the print's one end signal
    QCOMPARE(queued(t), (std::vector<std::string>{"M221 T0 S100\n", "M221 T1 S100\n", "M104 T0 S0\n", "M104 T1 S0\n",
                                                 "M140 S0\n", "M107\n", "M117 Stop printing file\n"}));
    QVERIFY(linktest::recordNames().first().startsWith("file_"));
}

// A line of the file far longer than any command (a file without line
// ends, a binary file) is refused as a bad line is: nothing of it reaches
// the board, and the print ends on a file error at that line.
void TestLinkAccounting::commandLongerThanTheCapEndsThePrint()
{
    QByteArray gcode;
    for (int i = 0; i < 10; ++i)
        gcode += i == 5 ? "G1 X" + QByteArray(GCodeFile::MAX_COMMAND_LINE + 100, '1') + "\n"
                        : "G1 X" + QByteArray::number(i) + "\n";
    LocalLink l;
    l.bringUp();
    // Loaded and started as the main window does (the harness's own loader
    // reads every command, which this file does not allow).
    const QString device = QStringLiteral("/home/root/overlong.gcode");
    QVERIFY(kwqtest::writeFile(device, gcode));
    QVERIFY(l.file.LoadFile(kwqtest::path(device), false, 0));
    QCOMPARE(l.file.GetCommandCount(), 10);
    QVERIFY(l.file.ResetStartState());
    l.task.SetPrintSize(l.file.GetCommandCount(), 0);
    l.task.StartPrint(QStringLiteral("unit-hash"), l.file.GetFileSize(), 1700000000);
    l.feed(linktest::kTemperatureReport);
    // The checksum is the xor of all bytes before the star. Here every character but M and 0
    // occurs in pairs and cancels out, leaving 77 xor 48 = 125. Setting the board's number to -1
    // makes 0 the next one it expects.
    QCOMPARE(l.peer.read(), QByteArray("N-1 M110 N-1*125\n"));
    QByteArray written;
    // Stops at the first file error; the limit of 20 keeps the test from hanging if none comes.
    for (int i = 0; i < 20 && l.fileErrors.isEmpty(); ++i)
        written += l.ack();
    QCOMPARE(l.fileErrors.size(), 1);
    QCOMPARE(l.fileErrors.at(0).at(2).value<PowerLossFile>().printLineNo, 5);
    QVERIFY(written.contains("N4 G1 X4*"));
    QVERIFY(!written.contains("N5 "));
    QCOMPARE(l.in.printState().load(), PRINT_STOP);
    l.ack(8); // the stop commands
    QCOMPARE(l.completed.size(), 0); // the file error is the print's one end signal
}

// A line of -1 stands in rows that expect no record and is never compared. A total time of -1
// means the row does not check it.
void TestLinkAccounting::powerLossRecords_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("line");
    QTest::addColumn<qint64>("totalTime");
    QTest::newRow("not printing") << "stopped" << int(LOSS_SAVE_NO) << -1 << qint64(0);
    QTest::newRow("during the start code") << "start-code" << int(LOSS_SAVE_OK) << 0 << qint64(-1);
    // Without an estimate the total is projected from progress: 3600 s for 50 of 100 lines gives
    // 7200 s.
    QTest::newRow("half way after an hour, no estimate") << "half-way" << int(LOSS_SAVE_OK) << 50 << qint64(7200);
    // The file's own estimate, of any size, is taken clamped.
    QTest::newRow("half way, the file estimates 1e30 s") << "huge-estimate" << int(LOSS_SAVE_OK) << 50
                                                         << std::numeric_limits<qint64>::max();
    QTest::newRow("after the last line was fetched") << "end" << int(LOSS_SAVE_NONE) << -1 << qint64(0);
}

void TestLinkAccounting::powerLossRecords()
{
    QFETCH(QString, situation);
    QFETCH(int, state);
    QFETCH(int, line);
    QFETCH(qint64, totalTime);

    QDateTime now(QDate(2024, 5, 6), QTime(14, 5, 9, 123));
    // The clock reads now by reference, so adding to it later moves the link's time without
    // waiting.
    setPlatformClock([&now] { return now; });
    LocalLink l;
    l.bringUp();
    if (situation != "stopped") {
        QByteArray start;
        if (situation == "start-code")
            start = "G28\nM190 S60\nM109 S210\nM1001\n";
        if (situation == "huge-estimate")
            start = ";Print Time: 1e30\n";
        QByteArray rest;
        for (int i = 0; i < 100; ++i)
            rest += "G1 X" + QByteArray::number(i) + "\n";
        QVERIFY(l.startPrint(0, start + rest));
        const int acks = situation == "start-code" ? 3 : situation == "end" || situation == "stopped" ? 0 : 51;
        l.ack(acks);
        // One hour of printing: the record must show 3600 s, and its file name the hour 15 and not
        // 14.
        now = now.addSecs(3600);
        if (situation == "end") {
            // All lines are fetched but the last few are not yet acknowledged. Even so there is
            // nothing left to resume, and no record is written.
            l.in.printLineNo() = l.in.printTotalLine();
            l.in.lastSendOKLine() = l.in.printTotalLine() - 3;
        }
    }
    l.task.handlePrintLossSave();
    QCOMPARE(l.lossDone.size(), 1);
    QCOMPARE(l.lossDone.at(0).at(0).toInt(), state);
    const PowerLossFile record = l.lossDone.at(0).at(1).value<PowerLossFile>();
    if (state != int(LOSS_SAVE_OK)) {
        QVERIFY(linktest::records().isEmpty());
        return;
    }
    QCOMPARE(record.printLineNo, line);
    if (totalTime >= 0)
        QCOMPARE(record.totalTime, totalTime);
    QCOMPARE(record.printTime, qint64(3600));
    QCOMPARE(record.taskHash, QStringLiteral("unit-hash"));
    QCOMPARE(linktest::recordNames(), QStringList{"power_15_05_09_123.powerloss"}); // the time of the loss
}

// Power fails again while the recovery block of a resumed print runs: the
// record resumes where the first one did, with nothing in the board's
// buffer to go back for.
void TestLinkAccounting::recordDuringRecoveryBlockNeverWalksBack()
{
    GCodeFile file;
    QVERIFY(loadPrint(file, 200));
    SerialManagerTask t(QString(), &file, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    in.printTotalLine() = 200;
    in.printState() = PRINT_RUN;
    in.printStartLineNo() = 96; // resumed at 100 with 4 lines in the board's buffer
    in.printBaseLineNo() = 84;  // behind a recovery block of 12 commands
    // The block covers numbers 84 to 95. The usual rule, one past the last acknowledged line,
    // would give 91, which is a command of the block and not a line of the file, so the record is
    // held at 96.
    in.lastSendOKLine() = 90;
    in.printLineNo() = 92;
    in.boardBufferSize() = 3;
    PowerLossFile record;
    QCOMPARE(in.processPowerLoss(POWER_LOSS, record), LOSS_SAVE_OK);
    QCOMPARE(record.printLineNo, 96);
    QCOMPARE(record.boardBufferSize, 0);

    // Now the usual rule applies: 120 + 1 = 121, and the buffer size of 3 is kept for the resume
    // to go back by.
    in.lastSendOKLine() = 120; // past the block: the usual record
    in.printLineNo() = 122;
    QCOMPARE(in.processPowerLoss(POWER_LOSS, record), LOSS_SAVE_OK);
    QCOMPARE(record.printLineNo, 121);
    QCOMPARE(record.boardBufferSize, 3);
}

// The port error stops the print and saves its record. A power loss right after it finds a stopped
// print, which alone would report LOSS_SAVE_NO, but it has to repeat the earlier LOSS_SAVE_OK
// because a record does exist.
void TestLinkAccounting::powerLossAfterPortErrorKeepsEarlierOutcome()
{
    LocalLink l;
    l.bringUp();
    QVERIFY(l.startPrint(30));
    l.ack(5);
    l.task.handleError(QSerialPort::ResourceError);
    QCOMPARE(l.serialErrors.size(), 1);
    QCOMPARE(l.serialErrors.at(0).at(2).toInt(), int(LOSS_SAVE_OK));
    l.task.handlePrintLossSave(); // the print is already stopped
    QCOMPARE(l.lossDone.at(0).at(0).toInt(), int(LOSS_SAVE_OK));
}

KWQ_TEST_MAIN(TestLinkAccounting)
#include "tst_linkaccounting.moc"
