// The G-code index tests (gcodefiletest.h): the slicer statistics with
// their head and tail windows, time texts and weights.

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

// ---- Statistics ----

namespace {

// A file of exactly `size` bytes: filler comment lines with `line` placed
// so that it starts at byte `at`.
QByteArray filledFile(int size, int at, const QByteArray &line)
{
    // The size must leave room for `at` bytes plus the line and its newline, since the final
    // truncate would otherwise cut the line under test.
    QByteArray data;
    // Filler goes in as 60-byte lines, the last one shortened to land exactly on `at`. For 9973
    // that is 166 full lines, 9960 bytes, and one of 13. A single missing byte becomes a bare
    // newline.
    while (data.size() < at) {
        QByteArray filler = ";" + QByteArray(qMin(60, at - data.size()) - 1, 'x');
        if (filler.size() > 1)
            filler[filler.size() - 1] = '\n';
        else
            filler = "\n";
        data += filler;
    }
    data.truncate(at);
    // The byte before the line has to be a newline, or the line would run on from a filler
    // comment.
    if (at > 0)
        data[at - 1] = '\n';
    data += line + "\n";
    while (data.size() < size)
        data += "G1 X1\n";
    data.truncate(size);
    // The cut can fall inside a command; overwriting the last byte ends the file with a newline
    // and keeps its exact size.
    if (!data.endsWith('\n'))
        data[size - 1] = '\n';
    return data;
}

} // namespace

void TestGCodeFile::statWindows_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");

    const QByteArray diameter = ";Filament Diameter #1: 1.75";
    // Head window: the first 10000 bytes; a line it cuts is still tested.
    QTest::newRow("head key ending on the window's last byte")
        << filledFile(20000, 10000 - diameter.size(), diameter) << "diameter1" << 1.75;
    // The 27-byte line starts at byte 9974, so its final 5 is byte 10000, just outside the window,
    // and the value reads 1.7.
    QTest::newRow("head key cut by the window") << filledFile(20000, 10000 - diameter.size() + 1, diameter)
                                                << "diameter1" << 1.7;
    // Byte 10000 is past the head window and well before the tail window at 18000, so the key is
    // not found.
    QTest::newRow("head key starting on the first byte after the window")
        << filledFile(20000, 10000, diameter) << "diameter1" << 0.0;
    QTest::newRow("head key at byte 0") << filledFile(20000, 0, diameter) << "diameter1" << 1.75;

    // Tail window: the last 2000 bytes, read from its first byte.
    const QByteArray printTime = ";Print Time: 3600";
    QTest::newRow("tail key starting on the window's first byte")
        << filledFile(20000, 18000, printTime) << "printTime" << 3600.0;
    // The ';' is at byte 17999 and the window opens on the P after it, so the key does not count.
    QTest::newRow("tail key starting one byte before the window")
        << filledFile(20000, 17999, printTime) << "printTime" << 0.0;
    QByteArray last = filledFile(20000, 0, ";x");
    // The 17 bytes removed are the shortened last line, 5 bytes, and two 6-byte commands. The key
    // therefore starts on a line of its own and the file keeps 20000 bytes.
    last.chop(printTime.size());
    last += printTime; // the very last bytes, no newline
    QTest::newRow("tail key on the last bytes, unterminated") << last << "printTime" << 3600.0;
    // The file is shorter than the 2000-byte tail window, so the tail read has to start at byte 0.
    // The filler takes 1482 bytes, the key 17 and its newline 1.
    QByteArray small = filledFile(1500 - printTime.size() - 1, 0, ";x");
    QTest::newRow("1500-byte file read from its first byte")
        << QByteArray(small + printTime + "\n") << "printTime" << 3600.0;
    // This key must follow the ';' directly, unlike the build time rows below, which are read with
    // blanks in between.
    QTest::newRow("blank between ';' and key") << QByteArray("G28\n; Print Time: 3600\n") << "printTime" << 0.0;

    // Keys and units.
    QTest::newRow("density with a comma key, in kg/m3")
        << QByteArray(";filamentDensity,1.24\nG28\n") << "density2" << 1240.0;
    QTest::newRow("diameter with a comma key fills both")
        << QByteArray(";filamentDiameter,2.85\nG28\n") << "diameter2" << 2.85;
    // The expected weight comes from the same function, so the row checks that length, diameter
    // and density of extruder 2 are brought together; weights() checks the formula.
    const double weight2 = GCodeStat::calcWeightInG(1.75, 5000, 1240);
    QTest::newRow("weight for extruder 2 only")
        << QByteArray(";Filament Diameter #2: 1.75\n;Filament Density #2: 1240\nG28\n;Material#2 Used: 5000\n")
        << "weight2" << weight2;
    // A used length alone gives no weight: diameter and density must come from the head.
    QTest::newRow("no weight without head values") << QByteArray("G28\n;Material#1 Used: 5000\n") << "weight1" << 0.0;
    // 1 hour is 3600 seconds and 23 minutes are 1380, together 4980.
    QTest::newRow("build time") << QByteArray("G28\n;   Build time: 1 hours 23 minutes\n") << "printTime" << 4980.0;
    QTest::newRow("build time, hours only") << QByteArray("G28\n; Build time: 2 hours\n") << "printTime" << 7200.0;
    QTest::newRow("plastic weight") << QByteArray("G28\n;   Plastic weight: 12.5 g (0.03 lb)\n") << "weight1" << 12.5;
    QTest::newRow("filament length") << QByteArray("G28\n;   Filament length: 4321.5 mm (4.32 m)\n") << "length1"
                                     << 4321.5;
    // Without the "mm" after the number the length is not taken and stays 0.
    QTest::newRow("filament length without unit") << QByteArray("G28\n;   Filament length: 4321.5\n") << "length1"
                                                  << 0.0;
}

void TestGCodeFile::statWindows()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, field);
    QFETCH(double, expected);

    QFile file(writeGCode(QStringLiteral("stat.gcode"), content));
    QVERIFY(file.open(QIODevice::ReadOnly));
    GCodeStat stat;
    QVERIFY(GCodeFile::parseStatFromGCode(file, stat));
    const QMap<QString, float> fields{
        {"printTime", stat.printTime},         {"diameter1", stat.filamentDiameter1},
        {"diameter2", stat.filamentDiameter2}, {"density2", stat.filamentDensity2},
        {"weight1", stat.filamentUsed1InG},    {"weight2", stat.filamentUsed2InG},
        {"length1", stat.filamentUsed1InMM},
    };
    // QMap::value() gives 0 for an unknown name, which would let a misspelt field pass in the rows
    // that expect 0.
    QVERIFY(fields.contains(field));
    // The statistics are floats, so the expected double is narrowed first; 1.7 as a double would
    // not equal 1.7 as a float.
    QCOMPARE(fields.value(field), float(expected));
}

void TestGCodeFile::statFailures()
{
    GCodeStat stat;
    // A value left from before must not survive a failed parse, as the check for 0 below shows.
    stat.printTime = 5;
    QFile tiny(writeGCode(QStringLiteral("tiny.gcode"), ";Print T:1"));
    QVERIFY(!GCodeFile::parseStatFromGCode(tiny, stat)); // not open
    QVERIFY(tiny.open(QIODevice::ReadOnly));
    QVERIFY(!GCodeFile::parseStatFromGCode(tiny, stat)); // 10 bytes
    QCOMPARE(stat.printTime, 0.0f);

    // A file without keys is fine and gives zeros; a load fills the print
    // time from the statistics.
    QFile plain(writeGCode(QStringLiteral("plain.gcode"), "G28\nG1 X1 Y1\n"));
    // At 13 bytes this file is long enough to be parsed, unlike the 10-byte one above.
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QVERIFY(GCodeFile::parseStatFromGCode(plain, stat));
    QCOMPARE(stat.filamentDiameter1, 0.0f);

    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("timed.gcode"), "G28\nG1 X1\n;Print Time: 120\n"), false, 0));
    QCOMPARE(f.GetPrintTime(), 120.0);
    QCOMPARE(f.getFileStat()->printTime, 120.0f);
}

void TestGCodeFile::toTimeString_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 seconds";
    QTest::newRow("59") << qint64(59) << "59 seconds";
    QTest::newRow("60") << qint64(60) << "1 minutes";
    // Leftover seconds are dropped, not rounded: 59 minutes and 59 seconds read as 59 minutes.
    QTest::newRow("3599") << qint64(3599) << "59 minutes";
    QTest::newRow("3600") << qint64(3600) << "1h 0m";
    QTest::newRow("359999") << qint64(359999) << "99h 59m";
    // Days appear from 100 hours on: 360000 seconds are 4 days and 4 hours, while one second less
    // still reads in hours.
    QTest::newRow("360000") << qint64(360000) << "4d 4h 0m";
}

void TestGCodeFile::toTimeString()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(GCodeStat::toTimeString(seconds), text);
}

void TestGCodeFile::weights()
{
    // 1 m of 1.75 mm filament at 1240 kg/m3 weighs about 2.98 g.
    QVERIFY(qAbs(GCodeStat::calcWeightInG(1.75, 1000, 1240) - 2.9825495) < 1e-6);
    // This variant takes the length in metres, so 1 here gives the same weight as 1000 above.
    QVERIFY(qAbs(GCodeStat::calcWeightInMG(1.75, 1, 1240) - 2.9825495) < 1e-6);
    float value = 7;
    QVERIFY(!getValueFromPattern(QStringLiteral("Key: 3"), QStringLiteral("Key:"), value)); // at position 0
    QCOMPARE(value, 7.0f);
    // A key without a number after it still counts as found: the call returns true and sets the
    // value to 0, where the failed call above left 7 untouched.
    QVERIFY(getValueFromPattern(QStringLiteral(";Key: abc"), QStringLiteral("Key:"), value));
    QCOMPARE(value, 0.0f);
}

