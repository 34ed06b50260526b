// The G-code index: offsets, lengths, runs and start code from one scan,
// the lookups and reads the printer link uses, the resume state, and the
// slicer statistics with their head and tail windows.

#include "allocationwatch.h"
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

// Reads the private index of a loaded file.
struct GCodeFileInspector
{
    static const std::vector<int32_t> &offsets(const GCodeFile &f) { return f._commandFileVec; }
    static const std::vector<uint8_t> &lengths(const GCodeFile &f) { return f._commandLengths; }
    static int maxCommandLength(const GCodeFile &f) { return f.maxCommandLength; }

    // Runs as "start-end:value" joined by ';'.
    static QString layers(const GCodeFile &f)
    {
        QStringList out;
        for (const auto &r : f._commandLayers)
            out << QStringLiteral("%1-%2:%3").arg(r.startLineNo).arg(r.endLineNo).arg(r.layerNo);
        return out.join(';');
    }
    static QString heights(const GCodeFile &f)
    {
        QStringList out;
        for (const auto &r : f._commandHeights)
            out << QStringLiteral("%1-%2:%3").arg(r.startLineNo).arg(r.endLineNo).arg(double(r.heightValue), 0, 'g', 6);
        return out.join(';');
    }
};

namespace {

using Inspect = GCodeFileInspector;

QString writeGCode(const QString &name, const QByteArray &content)
{
    const QString dev = QStringLiteral("/home/root/") + name;
    if (!kwqtest::writeFile(dev, content))
        qFatal("cannot write %s", qPrintable(dev));
    return kwqtest::path(dev);
}

QList<int> toList(const std::vector<int32_t> &v)
{
    return QList<int>(v.begin(), v.end());
}

QList<int> toList(const std::vector<uint8_t> &v)
{
    return QList<int>(v.begin(), v.end());
}

QByteArray longCommand()
{
    return "M117 " + QByteArray(295, 'A');
}

} // namespace

class TestGCodeFile : public QObject
{
    Q_OBJECT

private slots:
    void lineSplitAcrossBlocks_data();
    void lineSplitAcrossBlocks();
    void enormousLinesAreCut_data();
    void enormousLinesAreCut();
    void enormousLineIndexedInBoundedMemory();
    void index_data();
    void index();
    void indexedReadsAfterTheLastCommand();
    void indexedReadsInAnyOrder();
    void longCommandReadsItsFirstBytes();
    void commandLongerThanTheCapIsRefused();
    void sequentialReads();
    void lookups();
    void loadFailures_data();
    void loadFailures();
    void fileOf2GiBIsRefused();

    void resumeState_data();
    void resumeState();
    void recoverBlock_data();
    void recoverBlock();
    void reloadKeepsRecoverBlock();
    void resumeLoadReadsStartCode();
    void resumeLineBounds();

    void statWindows_data();
    void statWindows();
    void statFailures();
    void toTimeString_data();
    void toTimeString();
    void weights();
};

// ---- Line splitting ----

namespace {

struct Line
{
    qint64 offset; // -1 - offset for the unterminated final line
    QByteArray text;
    int semicolon;
    bool operator==(const Line &o) const { return offset == o.offset && text == o.text && semicolon == o.semicolon; }
};

// Lines of every length around the 16-byte steps, all three terminators,
// a CR LF pair, a 300-byte line and an unterminated last line.
QByteArray splitFixture()
{
    QByteArray data;
    const char *const terms[] = {"\n", "\r\n", "\r"};
    for (int len = 0; len < 40; ++len) {
        QByteArray line(len, char('a' + len % 26));
        if (len % 4 == 1)
            line[len / 2] = ';'; // a first ';' at every position of the 16-byte steps
        if (len % 8 == 5)
            line[len - 1] = ';'; // and a second one
        data += line + terms[len % 3];
    }
    data += QByteArray(300, 'L') + ";x;\n\n;tail";
    return data;
}

// The lines one byte at a time: the reference.
QList<Line> referenceLines(const QByteArray &data)
{
    QList<Line> lines;
    qint64 start = 0;
    for (int i = 0; i < data.size(); ++i) {
        if (data[i] == '\n' || data[i] == '\r') {
            const QByteArray text = data.mid(int(start), int(i - start));
            lines << Line{start, text, int(text.indexOf(';'))};
            start = i + 1;
        }
    }
    if (start < data.size())
        lines << Line{-start - 1, data.mid(int(start)), int(data.mid(int(start)).indexOf(';'))}; // the final line
    return lines;
}

template <bool UseSimd>
QList<Line> splitWith(const QByteArray &data, qint64 blockSize, int stopAfter, gcodelines::ReadResult &result)
{
    QBuffer dev;
    dev.setData(data);
    dev.open(QIODevice::ReadOnly);
    QList<Line> lines;
    result = gcodelines::forEachLine<UseSimd>(
        dev, 0, data.size(),
        [&](const char *p, int len, qint64 off, int semi, qint64 full) {
            if (full != len)
                qFatal("a short line was cut");
            lines << Line{off, QByteArray(p, len), semi};
            return lines.size() != stopAfter;
        },
        [&](const char *p, int len, qint64 off, int semi, qint64) {
            lines << Line{-off - 1, QByteArray(p, len), semi};
        },
        blockSize);
    return lines;
}

} // namespace

void TestGCodeFile::lineSplitAcrossBlocks_data()
{
    QTest::addColumn<qint64>("blockSize");
    for (const qint64 size : {1, 2, 3, 7, 15, 16, 17, 31, 64, 301, 100000})
        QTest::newRow(qPrintable(QStringLiteral("block %1").arg(size))) << size;
}

void TestGCodeFile::lineSplitAcrossBlocks()
{
    QFETCH(qint64, blockSize);
    const QByteArray data = splitFixture();
    const QList<Line> expected = referenceLines(data);
    gcodelines::ReadResult result;
    QVERIFY(splitWith<true>(data, blockSize, -1, result) == expected);
    QCOMPARE(int(result), int(gcodelines::ReadResult::Finished));
    QVERIFY(splitWith<false>(data, blockSize, -1, result) == expected);
    // A callback that stops ends the reading at once.
    QCOMPARE(splitWith<true>(data, blockSize, 5, result).size(), 5);
    QCOMPARE(int(result), int(gcodelines::ReadResult::Stopped));
    QCOMPARE(splitWith<false>(data, blockSize, 5, result).size(), 5);
}

// Of a line longer than the cap only the cap is kept, whatever the blocks;
// the full length still comes with it.
void TestGCodeFile::enormousLinesAreCut_data()
{
    QTest::addColumn<qint64>("blockSize");
    for (const qint64 size : {1, 7, 4096, 4097, 1 << 20})
        QTest::newRow(qPrintable(QStringLiteral("block %1").arg(size))) << size;
}

void TestGCodeFile::enormousLinesAreCut()
{
    QFETCH(qint64, blockSize);
    const int cap = gcodelines::MAX_KEPT_LINE;
    const QByteArray data = "G1 X1\n" + QByteArray(10000, 'A') + ";late\n" + QByteArray(cap, 'C') + "\r"
                            + QByteArray(9000, 'B');
    QBuffer dev;
    dev.setData(data);
    dev.open(QIODevice::ReadOnly);
    QStringList seen;
    auto note = [&](const char *p, int len, qint64 off, int semi, qint64 full) {
        seen << QStringLiteral("%1 %2 %3 %4 %5").arg(off).arg(len).arg(semi).arg(full).arg(QLatin1Char(p[len - 1]));
        return true;
    };
    QCOMPARE(int(gcodelines::forEachLine(dev, 0, data.size(), note, note, blockSize)),
             int(gcodelines::ReadResult::Finished));
    QCOMPARE(seen, (QStringList{"0 5 -1 5 1", QStringLiteral("6 %1 -1 10005 A").arg(cap),
                                QStringLiteral("10012 %1 -1 %1 C").arg(cap),
                                QStringLiteral("%1 %2 -1 9000 B").arg(10013 + cap).arg(cap)}));
}

// A file without a single line end: the index holds one command, made in
// the memory a normal file takes, and reading that command fails.
void TestGCodeFile::enormousLineIndexedInBoundedMemory()
{
    const QString path = writeGCode(QStringLiteral("no-line-end.gcode"), QByteArray(24 << 20, 'G'));
    GCodeFile f;
    {
        kwqtest::LargestAllocation watch;
        QVERIFY(f.LoadFile(path, false, 0));
        QVERIFY2(watch.bytes() <= size_t(gcodelines::READ_BLOCK_SIZE) + 4096,
                 qPrintable(QString::number(watch.bytes())));
    }
    QCOMPARE(f.GetCommandCount(), 1);
    QCOMPARE(toList(Inspect::offsets(f)), QList<int>{0});
    std::string cmd;
    QTest::ignoreMessage(QtDebugMsg, "[GCodeFile] command 0 is longer than 4096 bytes");
    QVERIFY(!f.GetRawCommand(cmd, 0));
    QVERIFY(QFile::remove(path));
}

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
        QSKIP("the file system cannot hold a sparse 2 GiB file");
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

    const QList<double> origin{0, 0, 0};
    QTest::newRow("resume line 0 tracks nothing")
        << QByteArray("G1 X10 Y20 Z0.3 F1800 E5\nM106 S255\n") << 0 << origin << 0 << 0 << 0.0 << 3000.0 << 9000.0
        << "111";
    QTest::newRow("extruding move") << QByteArray("G1 X10 Y20 Z0.3 F1800 E5\n") << 1 << QList<double>{10, 20, 0.3}
                                    << 0 << 0 << 5.0 << 1800.0 << 9000.0 << "111";
    QTest::newRow("travel move, X only: position stays 0")
        << QByteArray("G0 X5 F6000\n") << 1 << origin << 0 << 0 << 0.0 << 3000.0 << 6000.0 << "111";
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
    QTest::newRow("fan with three words unchanged") << QByteArray("M106 S100\nM106 S50 P1\n") << 2 << origin << 0
                                                    << 100 << 0.0 << 3000.0 << 9000.0 << "111";
    QTest::newRow("lower-case g1 is no move but sets X")
        << QByteArray("g1 X7 Y1 Z2 F100 E4\n") << 1 << QList<double>{7, 1, 2} << 0 << 0 << 4.0 << 3000.0 << 9000.0
        << "111";
    QTest::newRow("tool and heater T words") << QByteArray("T1\nM104 S200 T0\nT1\n") << 2 << origin << 0 << 0 << 0.0
                                             << 3000.0 << 9000.0 << "111";
    QTest::newRow("G92 sets the extrusion") << QByteArray("G1 X1 E9\nG92 E0.5\n") << 2 << origin << 0 << 0 << 0.5
                                            << 3000.0 << 9000.0 << "111";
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
    const QString got = QString::number(f.isUnitMM) + QString::number(f.isPositionAbsolute)
                        + QString::number(f.isExtrudeAbsolute);
    QCOMPARE(got, modes);
}

void TestGCodeFile::recoverBlock_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("block");
    QTest::addColumn<bool>("unclosed");

    QTest::newRow("three templates")
        << QByteArray("G28\n;Recover start: 3\n;G1 Z{current_pos_abs}\n; M106 S{current_fan_speed} ; fan\n"
                      "G1 X1\n;T{current_extruder}\n;Recover end\nG1 X2\n")
        << QStringList{"G1 Z{current_pos_abs}", "M106 S{current_fan_speed}", "T{current_extruder}"} << false;
    QTest::newRow("count not reached") << QByteArray(";Recover start:3\n;G21\n;G90\n;Recover end\nG28\n")
                                       << QStringList() << false;
    QTest::newRow("block never closed") << QByteArray(";Recover start:2\n;G21\n;G90\nG28\n") << QStringList() << true;
}

void TestGCodeFile::recoverBlock()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, block);
    QFETCH(bool, unclosed);

    GCodeFile f;
    if (unclosed)
        QTest::ignoreMessage(QtDebugMsg, "[GCodeFile] mismatch recover code tag");
    QVERIFY(f.LoadFile(writeGCode(QStringLiteral("block.gcode"), content), false, 0));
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
    QCOMPARE(commands, std::vector<std::string>{"G21"});
}

void TestGCodeFile::resumeLoadReadsStartCode()
{
    const QByteArray content = ";start\nG28 ; home\n  G29\n\nM104 S200\r\nM109 S200\nM1001\nG1 X1 Y1 Z0.2\nG1 X2\n";
    const QString path = writeGCode(QStringLiteral("start.gcode"), content);
    GCodeFile f;
    QVERIFY(f.LoadFile(path, true, 6));
    QCOMPARE(f.GetStartCodeCount(), 5);
    std::vector<std::string> start;
    f.GetStartCodeCommand(start);
    QCOMPARE(start, (std::vector<std::string>{"G28", "G29", "M104 S200", "M109 S200", "M1001"}));
    std::string cmd;
    QVERIFY(f.GetRawCommand(cmd, 6));
    QCOMPARE(cmd, std::string("G1 X2"));

    // A plain load gathers no start code.
    GCodeFile g;
    QVERIFY(g.LoadFile(path, false, 6));
    g.GetStartCodeCommand(start);
    QVERIFY(start.empty());
}

void TestGCodeFile::resumeLineBounds()
{
    const QString path = writeGCode(QStringLiteral("bounds.gcode"), "G1 X1 Y1 Z1\nG1 X2\n");
    GCodeFile f;
    QVERIFY(!f.LoadFile(path, true, 2)); // equal to the command count
    f.Clear();
    QVERIFY(f.LoadFile(path, true, -5)); // negative: from the start
    double x, y, z;
    f.GetRecoverPosition(x, y, z);
    QCOMPARE(x + y + z, 0.0);
}

// ---- Statistics ----

namespace {

// A file of exactly `size` bytes: filler comment lines with `line` placed
// so that it starts at byte `at`.
QByteArray filledFile(int size, int at, const QByteArray &line)
{
    QByteArray data;
    while (data.size() < at) {
        QByteArray filler = ";" + QByteArray(qMin(60, at - data.size()) - 1, 'x');
        if (filler.size() > 1)
            filler[filler.size() - 1] = '\n';
        else
            filler = "\n";
        data += filler;
    }
    data.truncate(at);
    if (at > 0)
        data[at - 1] = '\n';
    data += line + "\n";
    while (data.size() < size)
        data += "G1 X1\n";
    data.truncate(size);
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
    QTest::newRow("head key cut by the window") << filledFile(20000, 10000 - diameter.size() + 1, diameter)
                                                << "diameter1" << 1.7;
    QTest::newRow("head key starting on the first byte after the window")
        << filledFile(20000, 10000, diameter) << "diameter1" << 0.0;
    QTest::newRow("head key at byte 0") << filledFile(20000, 0, diameter) << "diameter1" << 1.75;

    // Tail window: the last 2000 bytes, read from its first byte.
    const QByteArray printTime = ";Print Time: 3600";
    QTest::newRow("tail key starting on the window's first byte")
        << filledFile(20000, 18000, printTime) << "printTime" << 3600.0;
    QTest::newRow("tail key starting one byte before the window")
        << filledFile(20000, 17999, printTime) << "printTime" << 0.0;
    QByteArray last = filledFile(20000, 0, ";x");
    last.chop(printTime.size());
    last += printTime; // the very last bytes, no newline
    QTest::newRow("tail key on the last bytes, unterminated") << last << "printTime" << 3600.0;
    QByteArray small = filledFile(1500 - printTime.size() - 1, 0, ";x");
    QTest::newRow("1500-byte file read from its first byte")
        << QByteArray(small + printTime + "\n") << "printTime" << 3600.0;
    QTest::newRow("blank between ';' and key") << QByteArray("G28\n; Print Time: 3600\n") << "printTime" << 0.0;

    // Keys and units.
    QTest::newRow("density with a comma key, in kg/m3")
        << QByteArray(";filamentDensity,1.24\nG28\n") << "density2" << 1240.0;
    QTest::newRow("diameter with a comma key fills both")
        << QByteArray(";filamentDiameter,2.85\nG28\n") << "diameter2" << 2.85;
    const double weight2 = GCodeStat::calcWeightInG(1.75, 5000, 1240);
    QTest::newRow("weight for extruder 2 only")
        << QByteArray(";Filament Diameter #2: 1.75\n;Filament Density #2: 1240\nG28\n;Material#2 Used: 5000\n")
        << "weight2" << weight2;
    QTest::newRow("no weight without head values") << QByteArray("G28\n;Material#1 Used: 5000\n") << "weight1" << 0.0;
    QTest::newRow("build time") << QByteArray("G28\n;   Build time: 1 hours 23 minutes\n") << "printTime" << 4980.0;
    QTest::newRow("build time, hours only") << QByteArray("G28\n; Build time: 2 hours\n") << "printTime" << 7200.0;
    QTest::newRow("plastic weight") << QByteArray("G28\n;   Plastic weight: 12.5 g (0.03 lb)\n") << "weight1" << 12.5;
    QTest::newRow("filament length") << QByteArray("G28\n;   Filament length: 4321.5 mm (4.32 m)\n") << "length1"
                                     << 4321.5;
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
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), float(expected));
}

void TestGCodeFile::statFailures()
{
    GCodeStat stat;
    stat.printTime = 5;
    QFile tiny(writeGCode(QStringLiteral("tiny.gcode"), ";Print T:1"));
    QVERIFY(!GCodeFile::parseStatFromGCode(tiny, stat)); // not open
    QVERIFY(tiny.open(QIODevice::ReadOnly));
    QVERIFY(!GCodeFile::parseStatFromGCode(tiny, stat)); // 10 bytes
    QCOMPARE(stat.printTime, 0.0f);

    // A file without keys is fine and gives zeros; a load fills the print
    // time from the statistics.
    QFile plain(writeGCode(QStringLiteral("plain.gcode"), "G28\nG1 X1 Y1\n"));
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
    QTest::newRow("3599") << qint64(3599) << "59 minutes";
    QTest::newRow("3600") << qint64(3600) << "1h 0m";
    QTest::newRow("359999") << qint64(359999) << "99h 59m";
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
    QVERIFY(qAbs(GCodeStat::calcWeightInMG(1.75, 1, 1240) - 2.9825495) < 1e-6);
    float value = 7;
    QVERIFY(!getValueFromPattern(QStringLiteral("Key: 3"), QStringLiteral("Key:"), value)); // at position 0
    QCOMPARE(value, 7.0f);
    QVERIFY(getValueFromPattern(QStringLiteral(";Key: abc"), QStringLiteral("Key:"), value));
    QCOMPARE(value, 0.0f);
}

KWQ_TEST_MAIN(TestGCodeFile)
#include "tst_gcodefile.moc"
