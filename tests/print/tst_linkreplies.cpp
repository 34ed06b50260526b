// The link's reply handling and pass: what each board line (and each way of
// cutting the bytes into reads) does to the link's state, signals, serial
// log and writes; resend requests served from the lines written; the
// acknowledgement watchdog; commands from outside the link.
//
// One test, TestLinkReplies, declared in linkrepliestest.h. This file
// holds the fixture, the reply table, the reports and the test's main;
// acknowledgements, resends, the watchdog and the idle probe are tested in
// tst_linkreplies-resend.cpp, restarts, partial writes, pauses, commands
// from outside and the port in tst_linkreplies-control.cpp.

#include "linkrepliestest.h"

#include "linkharness.h"

#include "kwqplatform.h"
#include "print/powerlossfile.h"
#include "utility/config.h"

#include <QDir>

using linktest::LocalLink;
using linktest::kTemperatureReport;
using linktest::kWatchdogProbe;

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

} // namespace

namespace linkrepliestest {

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
    if (setup == "paused at rest") { // the pause completed; the board owes nothing
        QSignalSpy paused(&l.task, &SerialManagerTask::printPauseCompleted);
        l.task.PausePrint();
        QByteArray out = l.ack(); // line 2's acknowledgement lets the pause sequence out
        for (int i = 0; i < 12 && !out.isEmpty(); ++i) {
            if (out.contains("M105"))
                l.feed(kTemperatureReport);
            else if (out.contains("M114"))
                l.feed("X:12.00 Y:8.00 Z:0.30 E:1.50 Count X:960 Y:640 Z:120\nok:3\n");
            else
                l.feed("ok:3\n");
            out = l.peer.read(1);
        }
        return paused.size() == 1 && out.isEmpty() && l.in.feedBackOK();
    }
    if (setup == "file failed") { // the file cannot give line 3: the end commands go out
        l.file.CloseFile();
        return l.ack() == "M221 T0 S100\n" && l.fileErrors.size() == 1;
    }
    return false;
}

} // namespace linkrepliestest

using namespace linkrepliestest;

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

KWQ_TEST_MAIN(TestLinkReplies)
