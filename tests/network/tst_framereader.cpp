// The stream frame reader: frames cut from a byte stream however it is
// split, exactly one frame's bytes removed per frame, and heads that cannot
// start a frame dropped at once.

#include "network/protocol-stream.h"
#include "network/protocol.h"
#include "protocoltestutil.h"
#include "testroot.h"

#include <QtTest>

#include <climits>

using prototest::encode;
using prototest::FrameBuilder;
using prototest::patch;

namespace {

struct Cut
{
    QList<QByteArray> frames;
    QList<int> types;
    bool outOfStep = false;
};

// Read every frame the reader can give now; with `view`, through views
// that are copied before the next call.
void drain(FrameReader &reader, Cut &cut, bool view = false)
{
    QByteArray frame;
    int typeID = 0;
    for (;;) {
        const FrameReader::Status status = view ? reader.readFrameView(frame, typeID) : reader.readFrame(frame, typeID);
        if (status == FrameReader::NeedMoreData)
            return;
        if (status == FrameReader::OutOfStep) {
            cut.outOfStep = true;
            return;
        }
        cut.frames << (view ? QByteArray(frame.constData(), frame.size()) : frame);
        cut.types << typeID;
    }
}

// A stream of mixed frames: known, unknown, undecodable and large ones.
QList<QByteArray> mixedFrames()
{
    HomeInfo home;
    home.gcodeName = "/home/root/part.gcode";
    QueryCommand query;
    query.command = "home.getinfo";
    LocalFileData chunk;
    chunk.buffer = QByteArray(5000, '\0') + "tail";
    chunk.bufLength = chunk.buffer.size();
    QByteArray broken = FrameBuilder(8).u8(1).build();
    patch<quint16>(broken, 22, 40); // claims 4-byte values it does not hold
    return {encode(home), encode(query), FrameBuilder(99).str("unknown type").build(), broken, encode(chunk),
            encode(SendGCodeCommand())};
}

} // namespace

class TestFrameReader : public QObject
{
    Q_OBJECT

private slots:
    void sameFramesAtEverySplitPoint();
    void byteByByte();
    void badHeadsAreDroppedAtOnce_data();
    void badHeadsAreDroppedAtOnce();
    void largestFrameIsAwaited();
    void outOfStepAfterGoodFrames();
};

void TestFrameReader::sameFramesAtEverySplitPoint()
{
    const QList<QByteArray> frames = mixedFrames();
    QByteArray stream;
    for (const QByteArray &f : frames)
        stream += f;
    const QList<int> types = {2, 1, 99, 8, 7, 3};

    for (int split = 0; split <= 2 * stream.size() + 1; ++split) {
        // Every split point, once with copies and once with views.
        const bool view = split > stream.size();
        const int at = view ? split - stream.size() - 1 : split;
        FrameReader reader;
        Cut cut;
        reader.append(stream.left(at));
        drain(reader, cut, view);
        reader.append(stream.mid(at));
        drain(reader, cut, view);
        QVERIFY2(!cut.outOfStep, qPrintable(QString("split %1").arg(split)));
        if (cut.frames != frames || cut.types != types)
            QFAIL(qPrintable(QString("split %1 gave %2 frames").arg(split).arg(cut.frames.size())));
        QCOMPARE(reader.bufferedBytes(), qint64(0));
    }

    // The frames decode as what was sent; the undecodable one still left
    // exactly its own bytes behind it.
    QueryCommand query;
    QVERIFY(query.loadBuffer(frames[1], 0, frames[1].size()));
    QCOMPARE(query.command, QString("home.getinfo"));
    PrintOperationQueryCommand broken;
    QVERIFY(!broken.loadBuffer(frames[3], 0, frames[3].size()));
}

void TestFrameReader::byteByByte()
{
    const QList<QByteArray> frames = mixedFrames();
    QByteArray stream;
    for (const QByteArray &f : frames)
        stream += f;

    FrameReader reader;
    Cut cut;
    for (int i = 0; i < stream.size(); ++i) {
        reader.append(stream.constData() + i, 1);
        drain(reader, cut);
        if (cut.frames.isEmpty())
            QCOMPARE(reader.bufferedBytes(), qint64(i + 1));
    }
    QCOMPARE(cut.frames, frames);
    QVERIFY(!cut.outOfStep);
}

void TestFrameReader::badHeadsAreDroppedAtOnce_data()
{
    QTest::addColumn<qint32>("declared");

    QTest::newRow("0") << qint32(0);
    QTest::newRow("-1") << qint32(-1);
    QTest::newRow("23") << qint32(23);
    QTest::newRow("2^31-1") << qint32(INT_MAX);
    QTest::newRow("-2^31") << qint32(INT_MIN);
    QTest::newRow("one byte over the maximum") << qint32(FrameReader::MaxFrameBytes - 3);
}

// A head that no frame can have is reported as soon as its 4 bytes are
// there: nothing is waited for, the buffer is dropped, and the next bytes
// are read as a fresh head.
void TestFrameReader::badHeadsAreDroppedAtOnce()
{
    QFETCH(qint32, declared);

    QByteArray head(4, '\0');
    patch<qint32>(head, 0, declared);
    FrameReader reader;
    QByteArray frame("untouched");
    int typeID = -7;
    reader.append(head.left(3));
    QCOMPARE(reader.readFrame(frame, typeID), FrameReader::NeedMoreData);
    reader.append(head.mid(3) + QByteArray(40, 'x'));
    QCOMPARE(reader.readFrame(frame, typeID), FrameReader::OutOfStep);
    QCOMPARE(reader.lastDeclaredSize(), declared);
    QCOMPARE(reader.bufferedBytes(), qint64(0));
    QCOMPARE(frame, QByteArray("untouched"));
    QCOMPARE(typeID, -7);
    QCOMPARE(reader.readFrame(frame, typeID), FrameReader::NeedMoreData);

    const QByteArray good = encode(QueryCommand());
    reader.append(good);
    QCOMPARE(reader.readFrame(frame, typeID), FrameReader::FrameReady);
    QCOMPARE(frame, good);
    QCOMPARE(typeID, 1);
}

// A frame of exactly the maximum is a frame: the reader waits for it and
// hands it out whole.
void TestFrameReader::largestFrameIsAwaited()
{
    LocalFileData chunk;
    chunk.buffer = QByteArray(int(FrameReader::MaxFrameBytes) - 56, 'z');
    const QByteArray frame = encode(chunk);
    QCOMPARE(qint64(frame.size()), FrameReader::MaxFrameBytes);

    FrameReader reader;
    QByteArray out;
    int typeID = 0;
    reader.append(frame.left(1000));
    QCOMPARE(reader.readFrame(out, typeID), FrameReader::NeedMoreData);
    reader.append(frame.mid(1000));
    QCOMPARE(reader.readFrame(out, typeID), FrameReader::FrameReady);
    QCOMPARE(out.size(), frame.size());
    QCOMPARE(typeID, 7);
    LocalFileData back;
    QVERIFY(back.loadBuffer(out, 0, out.size()));
    QCOMPARE(back.buffer.size(), chunk.buffer.size());
}

void TestFrameReader::outOfStepAfterGoodFrames()
{
    const QByteArray a = encode(QueryCommand());
    const QByteArray b = encode(HomeInfo());
    QByteArray junk(4, '\0');
    patch<qint32>(junk, 0, 5);

    FrameReader reader;
    reader.append(a + b + junk + a);
    QByteArray frame;
    int typeID = 0;
    QCOMPARE(reader.readFrame(frame, typeID), FrameReader::FrameReady);
    QCOMPARE(frame, a);
    QCOMPARE(reader.readFrame(frame, typeID), FrameReader::FrameReady);
    QCOMPARE(frame, b);
    QCOMPARE(reader.readFrame(frame, typeID), FrameReader::OutOfStep);
    QCOMPARE(reader.bufferedBytes(), qint64(0));
}

KWQ_TEST_MAIN(TestFrameReader)
#include "tst_framereader.moc"
