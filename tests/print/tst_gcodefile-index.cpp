// The G-code index tests (gcodefiletest.h): offsets, lengths, runs and
// start code from one scan, the reads and lookups the printer link uses,
// and files that cannot be loaded.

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

// ---- Index ----

void TestGCodeFile::index_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QString>("layers");
    QTest::addColumn<QString>("heights");
    QTest::addColumn<int>("startCodeCount");

    QTest::newRow("CR LF lines") << QByteArray("G28\r\nG1 X1 Y2\r\n\r\nM104 S200\r\n")
                                 << QList<int>{0, 5, 17} << QList<int>{3, 8, 9} << "" << "0-2:0" << 0;
    QTest::newRow("indentation, inline comments, blank and comment lines")
        << QByteArray("  \tG1 X5 Y5   ; move\n;comment only\n   \n\t\f\nG1 Z1;x\nM400 ;\n")
        << QList<int>{3, 42, 50} << QList<int>{8, 5, 4} << "" << "0-2:0" << 0;
    QTest::newRow("300-byte command") << QByteArray("G1 X1\n" + longCommand() + "\nG28\n")
                                      << QList<int>{0, 6, 307} << QList<int>{5, 255, 3} << "" << "0-2:0" << 0;
    QTest::newRow("no final newline") << QByteArray("G28\nG1 X1") << QList<int>{0, 4} << QList<int>{3, 5}
                                      << "" << "0-1:0" << 0;
    QTest::newRow("CR only") << QByteArray("G28\rG1 X1\r") << QList<int>{0, 4} << QList<int>{3, 5} << ""
                             << "0-1:0" << 0;

    // Layer markers: ";LAYER:n" and "; layer n, Z = h"; a run ends only
    // when the next marker starts one.
    QTest::newRow(";LAYER: markers, two without a command between")
        << QByteArray(";LAYER:0\nG1 X1\n;LAYER:1\nG1 X2\nG1 X3\n;LAYER:2\n;LAYER:3\nG1 X4\n")
        << QList<int>{9, 24, 30} + QList<int>{54} << QList<int>{5, 5, 5, 5} << "0-0:0;1-2:1;3-3:2;3-3:3"
        << "0-3:0" << 0;
    QTest::newRow("; layer markers with absolute heights")
        << QByteArray("; layer 1, Z = 0.300\nG1 X1\n; layer 2, Z = 0.600\nG1 X2\n; layer end\nG1 X3\n")
        << QList<int>{21, 48, 66} << QList<int>{5, 5, 5} << "0-0:1;1-1:2" << "0-0:0;0-0:0.3;1-2:0.6" << 0;
    QTest::newRow(";HEIGHT: thickness adds up, a bad layer number reads 0")
        << QByteArray(";HEIGHT:0.2\nG1 X1\n;HEIGHT:0.2\nG1 X2\n;HEIGHT:\nG1 X3\n;LAYER:abc\nG1 X4\n")
        << QList<int>{12, 30, 45} + QList<int>{62} << QList<int>{5, 5, 5, 5} << "3-3:0"
        << "0-0:0;0-0:0.2;1-3:0.4" << 0;
    QTest::newRow("marker on an unterminated last line") << QByteArray("G1 X1\n;LAYER:5")
                                                         << QList<int>{0} << QList<int>{5} << "1-1:5" << "0-0:0" << 0;

    // Start-code markers: only the first counts.
    QTest::newRow("M1001 as fifth command")
        << QByteArray("G28\nG29\nM104 S200\nM109 S200\nM1001\nG1 X1\n;total_layers\n")
        << QList<int>{0, 4, 8, 18, 28, 34} << QList<int>{3, 3, 9, 9, 5, 5} << "" << "0-5:0" << 5;
    QTest::newRow(";total_layers after four commands")
        << QByteArray("G28\nG29\nM104 S200\nM109 S200\n;total_layers\nG1 X1\nM1001\n")
        << QList<int>{0, 4, 8, 18, 42, 48} << QList<int>{3, 3, 9, 9, 5, 5} << "" << "0-5:0" << 4;
    QTest::newRow(";Layer count") << QByteArray("G28\n;Layer count\nG1 X1\n") << QList<int>{0, 17}
                                  << QList<int>{3, 5} << "" << "0-1:0" << 1;
    QTest::newRow("marker with trailing text does not count")
        << QByteArray("G28\n;total_layers:5\nG1 X1\n") << QList<int>{0, 20} << QList<int>{3, 5} << ""
        << "0-1:0" << 0;
    QTest::newRow("unterminated final M1001 does not count") << QByteArray("G28\nM1001") << QList<int>{0, 4}
                                                             << QList<int>{3, 5} << "" << "0-1:0" << 0;
}

void TestGCodeFile::index()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, offsets);
    QFETCH(QList<int>, lengths);
    QFETCH(QString, layers);
    QFETCH(QString, heights);
    QFETCH(int, startCodeCount);

    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("index.gcode"), content), false, 0));
    QCOMPARE(toList(Inspect::offsets(f)), offsets);
    QCOMPARE(toList(Inspect::lengths(f)), lengths);
    QCOMPARE(Inspect::layers(f), layers);
    QCOMPARE(Inspect::heights(f), heights);
    QCOMPARE(f.GetStartCodeCount(), startCodeCount);
    QCOMPARE(f.GetCommandCount(), offsets.size());
    QCOMPARE(f.GetTotalLayers(), layers.isEmpty() ? 0 : layers.count(';') + 1);
    QCOMPARE(f.GetFileSize(), qint64(content.size()));
    QVERIFY(f.IsValid());

    // Every command is exactly the bytes at its offset, with no blank and
    // no comment.
    for (int i = 0; i < offsets.size(); ++i) {
        std::string cmd;
        QVERIFY(f.GetRawCommand(cmd, i));
        QCOMPARE(QByteArray::fromStdString(cmd), content.mid(offsets[i], lengths[i]));
        QVERIFY(!cmd.empty() && cmd.find(';') == std::string::npos);
        QVERIFY(cmd.front() != ' ' && cmd.back() != ' ');
    }
}

void TestGCodeFile::indexedReadsAfterTheLastCommand()
{
    // The last command ends the file without a newline: reading it leaves
    // the read position at the end, and every command must still be served.
    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("tail.gcode"), "G28\nG1 X1\nG1 X2"), false, 0));
    std::string cmd;
    const std::string expected[] = {"G28", "G1 X1", "G1 X2"};
    for (int i = 0; i < 3; ++i) {
        // Read the last command, then command i straight away.
        QVERIFY(f.GetRawCommand(cmd, 2));
        QCOMPARE(cmd, expected[2]);
        QVERIFY(f.GetRawCommand(cmd, i));
        QCOMPARE(cmd, expected[i]);
        // Read the last command, then rewind to command i for a resend.
        QVERIFY(f.GetRawCommand(cmd, 2));
        QVERIFY(f.ReSendFilePtr(i));
        QVERIFY(f.GetRawCommand(cmd, i));
        QCOMPARE(cmd, expected[i]);
    }
    // Out of range and closed files still fail.
    QVERIFY(!f.GetRawCommand(cmd, 3));
    QVERIFY(!f.GetRawCommand(cmd, -1));
    QVERIFY(!f.ReSendFilePtr(3));
    QVERIFY(f.CloseFile());
    QVERIFY(!f.CloseFile());
    QVERIFY(!f.GetRawCommand(cmd, 0));
    QVERIFY(!f.ReSendFilePtr(0));
    // The index stays after closing; ResetStartState reopens at 0.
    QVERIFY(f.ResetStartState());
    QVERIFY(f.GetRawCommand(cmd, 2));
    QCOMPARE(cmd, std::string("G1 X2"));
}

// Reads that move a little ahead skip through the file's buffer, others
// seek: whatever the order and distance, across the buffer's bounds and
// mixed with reads from the current position, every command is its own.
void TestGCodeFile::indexedReadsInAnyOrder()
{
    QByteArray content;
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
        const QString cmd = QStringLiteral("G1 X%1 Y%2").arg(i).arg((i * 37) % 1000);
        expected << cmd;
        content += cmd.toLatin1() + (i % 7 == 0 ? " ; note\n;comment line\n" : "\n");
        if (i % 500 == 0)
            content += ";" + QByteArray(5000, 'c') + "\n"; // a gap wider than a skip
    }
    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("order.gcode"), content), false, 0));
    QCOMPARE(f.GetCommandCount(), 3000);
    std::string cmd;
    quint32 seed = 12345;
    int n = 0;
    for (int step = 0; step < 4000; ++step) {
        seed = seed * 1103515245u + 12345u;
        const int pick = int(seed >> 16) % 10;
        if (pick < 6)
            n = std::min(n + 1, 2999);              // the next command
        else if (pick < 8)
            n = std::min(n + 1 + int(seed % 40), 2999); // a little ahead
        else if (pick < 9)
            n = int(seed % 3000);                    // anywhere
        else
            n = std::max(n - 1 - int(seed % 5), 0);  // a little back
        QVERIFY(f.GetRawCommand(cmd, n));
        QCOMPARE(QString::fromStdString(cmd), expected[n]);
        if (step % 97 == 0 && n + 1 < 3000) {
            QVERIFY(f.GetRawCommand(cmd)); // from the current position (it keeps a blank before a comment)
            QCOMPARE(QString::fromStdString(cmd).trimmed(), expected[n + 1]);
        }
    }
}

void TestGCodeFile::longCommandReadsItsFirstBytes()
{
    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("long.gcode"), "G1 X1\n" + longCommand() + "\nG28\n"), false, 0));
    std::string cmd;
    QVERIFY(f.GetRawCommand(cmd, 1));
    QCOMPARE(QByteArray::fromStdString(cmd), longCommand().left(255));
    QCOMPARE(Inspect::maxCommandLength(f), 300);
    QVERIFY(f.GetRawCommand(cmd, 2));
    QCOMPARE(cmd, std::string("G28"));
}

// A command line past the cap is no command: it keeps its number, so the
// lines after it keep theirs, and reading it fails as a bad line does. A
// long comment after a command is not part of it.
void TestGCodeFile::commandLongerThanTheCapIsRefused()
{
    const QByteArray overlong = "G1 X" + QByteArray(5000, '1');
    const QByteArray content = "G28\n" + overlong + "\nG1 X1 ;" + QByteArray(9000, 'c') + "\n;"
                               + QByteArray(9000, 'c') + "\nG1 X2\n" + overlong;
    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("overlong.gcode"), content), false, 0));
    QCOMPARE(f.GetCommandCount(), 5);
    std::string cmd;
    const QList<QByteArray> expected{"G28", QByteArray(), "G1 X1", "G1 X2", QByteArray()};
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i].isEmpty()) {
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[GCodeFile] command %1 is longer than 4096 bytes").arg(i)));
            QVERIFY(!f.GetRawCommand(cmd, i));
        } else {
            QVERIFY(f.GetRawCommand(cmd, i));
            QCOMPARE(QByteArray::fromStdString(cmd), expected[i]);
        }
    }

    // Read line by line, the long line is passed over and fails the read.
    QVERIFY(f.ResetStartState());
    QVERIFY(f.GetRawCommand(cmd));
    QCOMPARE(cmd, std::string("G28"));
    QTest::ignoreMessage(QtDebugMsg, "[GCodeFile] command longer than 4096 bytes passed over");
    QVERIFY(!f.GetRawCommand(cmd));
    QVERIFY(f.GetRawCommand(cmd));
    QCOMPARE(cmd, std::string("G1 X1 "));
}

void TestGCodeFile::sequentialReads()
{
    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("seq.gcode"), ";head\r\n  G28 ; home\r\n\r\nG1 X1\n;end"), false, 0));
    QVERIFY(f.ResetStartState());
    std::string cmd;
    QVERIFY(f.GetRawCommand(cmd));
    QCOMPARE(cmd, std::string("G28 ")); // the blank before the comment stays
    char buf[8];
    int len = 3; // too small for "G1 X1": fails and keeps the line
    QVERIFY(!f.GetRawCommand(buf, len));
    QCOMPARE(len, 0);
    len = int(sizeof buf);
    QVERIFY(f.GetRawCommand(buf, len));
    QCOMPARE(QByteArray(buf, len), QByteArray("G1 X1"));
    QVERIFY(!f.GetRawCommand(cmd)); // only a comment is left
}

void TestGCodeFile::lookups()
{
    // Layers start at commands 2 and 4; heights 0.2 from command 1 on and
    // 0.5 from command 4 on.
    const QByteArray content = "G28\n;HEIGHT:0.2\nG1 X1\n;LAYER:0\nG1 X2\nG1 X3\n;LAYER:1\n;HEIGHT:0.3\nG1 X4\nG1 X5\n";
    GCodeFile f;
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("lookup.gcode"), content), false, 0));
    QCOMPARE(f.GetCommandCount(), 6);
    QCOMPARE(Inspect::layers(f), QStringLiteral("2-3:0;4-4:1"));
    QCOMPARE(Inspect::heights(f), QStringLiteral("0-0:0;1-3:0.2;4-5:0.5"));
    QCOMPARE(float(f.GetTotalHeight()), 0.5f);

    struct Case { int line; int layer; double height; };
    // Forward, then backward, then forward again: the cursor follows.
    const Case cases[] = {
        {0, 0, 0.0}, {1, 0, 0.2}, {2, 1, 0.2}, {3, 1, 0.2}, {4, 2, 0.5},
        {5, 2, 0.5},  // after the last layer marker: the number of runs
        {99, 2, 0.5}, // beyond the last command: clamped to the last one
        {1, 0, 0.2}, {0, 0, 0.0}, {3, 1, 0.2}, {-1, 0, -1.0},
    };
    for (const Case &c : cases) {
        QCOMPARE(f.GetLayer(c.line), c.layer);
        QCOMPARE(float(f.GetHeight(c.line)), float(c.height));
    }

    // The first command at a height other than 0: two runs start at 0 and
    // a fresh cursor reports 0.0 for command 0.
    GCodeFile g;
    QVERIFY(g.LoadFile(writeGCode(QStringLiteral("lifted.gcode"), ";HEIGHT:0.3\nG1 X1\nG1 X2\n"), false, 0));
    QCOMPARE(Inspect::heights(g), QStringLiteral("0-0:0;0-1:0.3"));
    QCOMPARE(g.GetHeight(0), 0.0);
    QCOMPARE(float(g.GetHeight(1)), 0.3f);
    QCOMPARE(g.GetLayer(1), 0); // no layer markers

    // An empty object answers without a file.
    GCodeFile empty;
    QCOMPARE(empty.GetLayer(0), 0);
    QCOMPARE(empty.GetHeight(0), -1.0);
}

void TestGCodeFile::loadFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("only comments and blanks") << QByteArray(";a\n  \n\t;b\r\n") << true;
    QTest::newRow("missing file") << QByteArray() << false;
}

void TestGCodeFile::loadFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QString path = writeGCode(QStringLiteral("fail.gcode"), content);
    if (!exists) {
        QFile::remove(path);
    }
    GCodeFile f;
    QVERIFY(!f.LoadFile(path, false, 0));
    QVERIFY(!f.IsValid());
    std::string cmd;
    QVERIFY(!f.GetRawCommand(cmd, 0));
    QCOMPARE(f.GetTotalLayers(), 0);
    QCOMPARE(f.GetTotalHeight(), 0.0);
}

void TestGCodeFile::fileOf2GiBIsRefused()
{
    // Offsets are 32-bit: a sparse file of 2 GiB is refused before it is
    // read, with a message that names the limit.
    const QString path = writeGCode(QStringLiteral("huge.gcode"), "G28\nG1 X1\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (!file.resize(GCodeFile::MAX_FILE_SIZE))
        KWQ_SKIP_MACHINE("the file system cannot hold a sparse 2 GiB file");
    file.close();
    GCodeFile f;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("file too large to index")));
    QVERIFY(!f.LoadFile(path, false, 0));
    QVERIFY(!f.IsValid());

    // On removable media it is refused before anything is copied.
    const QString usb = kwqtest::path(QStringLiteral("/media/sda1/huge.gcode"));
    QDir().mkpath(QFileInfo(usb).absolutePath());
    QVERIFY(QFile::rename(path, usb));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("file too large to index")));
    QVERIFY(!f.LoadFile(usb, false, 0));
    QVERIFY(!QFile::exists(applicationPath + QStringLiteral("/gcode-cache/current-print.gcode")));
    QVERIFY(!QFile::exists(applicationPath + QStringLiteral("/gcode-cache/current-print.gcode.part")));
    QFile::remove(usb);
}

