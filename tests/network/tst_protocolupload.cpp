// The upload piece and its answer: both frames byte for byte against the
// frame table, the reading rules for short and odd value lists, and that
// neither codec corrects a declared length.

#include "network/protocol-upload.h"
#include "protocoltestutil.h"
#include "testroot.h"

#include <QtTest>

using prototest::encode;
using prototest::FrameBuilder;

// The golden rows check what is written; the reading rules load frames into messages with preset
// members, so that a kept value can be seen.
class TestProtocolUpload : public QObject
{
    Q_OBJECT

private slots:
    void goldenFrames_data();
    void goldenFrames();
    void pieceReadingRules_data();
    void pieceReadingRules();
    void responseReadingRules_data();
    void responseReadingRules();
    void declaredLengthTravelsUnchanged();
    void queuedSignalsCarryThem();
};

// Frames written from the frame table, not by the codec under test.
void TestProtocolUpload::goldenFrames_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    UploadFileData piece;
    piece.bufId = 3;
    piece.bufLength = 5;
    // The explicit length is needed because the third byte is zero: a conversion from a plain C
    // string would stop after two bytes.
    piece.buffer = QByteArray("\x01\x02\x00\xff\x7f", 5);
    // All eight bytes of the descriptor differ, so a wrong byte order or a cut to 32 bits changes
    // the frame.
    piece.descriptor = 0x1122334455667788;
    piece.isServerConnected = true;
    QTest::newRow("piece of 5") << encode(piece)
                                << FrameBuilder(14).header(true, true, 0x1122334455667788)
                                       .i32(3).i32(5).raw(QByteArray("\x01\x02\x00\xff\x7f", 5)).build();
    // A piece without data still carries its array, with length zero, so the frame is 40 bytes
    // long and not 36.
    QTest::newRow("empty piece") << encode(UploadFileData()) << FrameBuilder(14).i32(0).i32(0).raw({}).build();

    UploadFileDataResponse answer;
    answer.uploadRet = UPLOADFILE_FILE_BUFIDERROR;
    answer.lastBufID = -7;
    answer.valid = false;
    QTest::newRow("answer") << encode(answer)
                            << FrameBuilder(15).header(false, false, -1).i32(6).i32(-7).build();
    QTest::newRow("new answer") << encode(UploadFileDataResponse())
                                << FrameBuilder(15).i32(UPLOADFILE_ERROR).i32(0).build();
}

void TestProtocolUpload::goldenFrames()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written.toHex(), expected.toHex());
    // Byte 4 is the low byte of the type ID. Values start at byte 28, so a piece has its two
    // integers up to byte 36, the array's length there and the data from byte 40: the piece of 5
    // is 45 bytes long. An answer has two integers and no array and ends at 36.
    if (written.at(4) == 14)
        QCOMPARE(written.size(), 40 + qFromLittleEndian<qint32>(written.constData() + 36));
    else
        QCOMPARE(written.size(), 36);
}

void TestProtocolUpload::pieceReadingRules_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("bufId");
    QTest::addColumn<int>("bufLength");
    QTest::addColumn<QByteArray>("buffer");

    // The target members start as 1, 77 and "keep". The single integer replaces bufId, and the
    // other two stay.
    QTest::newRow("one value sets bufId only") << FrameBuilder(14).i32(9).build() << 9 << 77 << QByteArray("keep");
    QTest::newRow("surplus values ignored")
        << FrameBuilder(14).i32(4).i32(2).i32(99).raw("ab").raw("zz").build() << 4 << 2 << QByteArray("ab");
    // The array is taken although both integers are missing. bufLength stays 77 beside a buffer of
    // 3 bytes: the reader does not derive it from the array.
    QTest::newRow("no values, an array") << FrameBuilder(14).raw("xyz").build() << 1 << 77 << QByteArray("xyz");
}

void TestProtocolUpload::pieceReadingRules()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, bufId);
    QFETCH(int, bufLength);
    QFETCH(QByteArray, buffer);

    UploadFileData piece;
    piece.bufId = 1;
    piece.bufLength = 77;
    piece.buffer = "keep";
    QVERIFY(piece.loadBuffer(frame, 0, frame.size()));
    QCOMPARE(piece.bufId, bufId);
    QCOMPARE(piece.bufLength, bufLength);
    QCOMPARE(piece.buffer, buffer);
}

void TestProtocolUpload::responseReadingRules_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("uploadRet");
    QTest::addColumn<int>("lastBufID");

    // 7 is the last value read as a result of its own; 8 and -1 on either side of the range become
    // UPLOADFILE_ERROR. The load still succeeds and lastBufID is taken from the same frame.
    QTest::newRow("a result") << FrameBuilder(15).i32(7).i32(12).build() << int(UPLOADFILE_FILE_OVERFLOW) << 12;
    QTest::newRow("8 is no result") << FrameBuilder(15).i32(8).i32(12).build() << int(UPLOADFILE_ERROR) << 12;
    QTest::newRow("-1 is no result") << FrameBuilder(15).i32(-1).i32(13).build() << int(UPLOADFILE_ERROR) << 13;
    QTest::newRow("one value") << FrameBuilder(15).i32(2).build() << int(UPLOADFILE_COMPLETE) << 5;
}

void TestProtocolUpload::responseReadingRules()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, uploadRet);
    QFETCH(int, lastBufID);

    UploadFileDataResponse answer;
    // The preset 5 is what the "one value" row expects back, since its frame has no second
    // integer.
    answer.lastBufID = 5;
    QVERIFY(answer.loadBuffer(frame, 0, frame.size()));
    QCOMPARE(int(answer.uploadRet), uploadRet);
    QCOMPARE(answer.lastBufID, lastBufID);
}

// The piece declares 1000 bytes but holds 10. Writing and reading both leave the mismatch as it
// is, so code that uses a piece has to compare bufLength with buffer.size() itself.
void TestProtocolUpload::declaredLengthTravelsUnchanged()
{
    UploadFileData piece;
    piece.bufId = 2;
    piece.bufLength = 1000;
    piece.buffer = QByteArray(10, 'g');
    const QByteArray frame = encode(piece);
    UploadFileData read;
    QVERIFY(read.loadBuffer(frame, 0, frame.size()));
    QCOMPARE(read.bufLength, 1000);
    QCOMPARE(read.buffer.size(), 10);
    // Writing the piece again gives the same bytes, so a piece passed on keeps its declared
    // length.
    QCOMPARE(encode(read), frame);
}

void TestProtocolUpload::queuedSignalsCarryThem()
{
    // A queued connection can copy its arguments only if their types are known to the meta-type
    // system, so the lookup by name must find both.
    QVERIFY(QMetaType::type("UploadFileData") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("UploadFileDataResponse") != QMetaType::UnknownType);
}

KWQ_TEST_MAIN(TestProtocolUpload)
#include "tst_protocolupload.moc"
