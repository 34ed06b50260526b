// The G-code index: offsets, lengths, runs and start code from one scan,
// the lookups and reads the printer link uses, the resume state, and the
// slicer statistics with their head and tail windows.
//
// One test, TestGCodeFile, declared in gcodefiletest.h. This file holds
// the fixture, the line splitting and the test's main; the index, its
// lookups and reads are tested in tst_gcodefile-index.cpp, the resume
// state in tst_gcodefile-resume.cpp, the statistics in
// tst_gcodefile-stats.cpp.

#include "gcodefiletest.h"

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

namespace gcodefiletest {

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

} // namespace gcodefiletest

using namespace gcodefiletest;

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

KWQ_TEST_MAIN(TestGCodeFile)
