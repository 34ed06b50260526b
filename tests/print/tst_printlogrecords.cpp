// The compact record codec and the print-log and print-summary records.

#include "basetype.h"
#include "print/printlogtypes.h"
#include "testroot.h"

#include <QtEndian>
#include <QtTest>

namespace {

// A record class with two 4-byte values and two strings, to drive the codec.
class TwoValues : public BaseCompactType
{
public:
    TwoValues() { typeID = 77; }
    void FillArrays(std::vector<uint8> &, std::vector<uint16> &, std::vector<uint32> &data4,
                    std::vector<uint64> &, std::vector<QByteArray> &dataArray) override
    {
        // The unnamed vectors stay empty, so the header counts are 0, 0, 2, 0 and 2. The strings
        // are turned into bytes first, since the codec stores arrays of bytes.
        data4 = {a, b};
        QByteArray first, second;
        FillArray(first, s1);
        FillArray(second, s2);
        dataArray = {first, second};
    }
    void FillVariables(const std::vector<uint8> &, const std::vector<uint16> &, const std::vector<uint32> &data4,
                       const std::vector<uint64> &, const std::vector<QByteArray> &dataArray) override
    {
        // Each count is checked because a valid record may carry fewer values than the class has
        // fields; a field with no value keeps what it held.
        if (data4.size() > 0)
            a = data4[0];
        if (data4.size() > 1)
            b = data4[1];
        if (dataArray.size() > 0)
            s1 = FillQString(dataArray[0]);
        if (dataArray.size() > 1)
            s2 = FillQString(dataArray[1]);
    }
    quint32 a = 0, b = 0;
    QString s1, s2;
};

QByteArray le32(qint32 v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(v, bytes.data());
    return bytes;
}

QByteArray le16(quint16 v)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(v, bytes.data());
    return bytes;
}

// Header with the given size field, type and counts, then the body.
QByteArray rawRecord(qint32 bufferSize, qint32 type, quint16 n1, quint16 n2, quint16 n4, quint16 n8, quint16 nArrays,
                     const QByteArray &body)
{
    // The header is 4 + 4 + 5 * 2 = 18 bytes. Size and counts are written as given, even when they
    // contradict the body, which the damaged rows need.
    return le32(bufferSize) + le32(type) + le16(n1) + le16(n2) + le16(n4) + le16(n8) + le16(nArrays) + body;
}

// A record whose size field matches its body.
QByteArray wellSized(qint32 type, quint16 n4, quint16 nArrays, const QByteArray &body)
{
    // The size field leaves out its own 4 bytes: 14 is the type (4) plus the five counts (10).
    return rawRecord(14 + body.size(), type, 0, 0, n4, 0, nArrays, body);
}

PrintLogItem filledLogItem()
{
    PrintLogItem item;
    item.state = LOGPRINT_PRINT_COMPLETED;
    item.filamentUsed1InMM = 1.5f;
    item.filamentUsed2InMM = -2.0f;
    item.estimatedFilament1 = 100.25f;
    item.estimatedFilament2 = 0.0f;
    item.printLineNo = 1234;
    item.printTotalLine = 5678;
    item.filamentUsed1InMG = 3.5f;
    item.filamentUsed2InMG = 0.125f;
    item.timeStamp = 1700000000;
    item.printTime = 3600;
    item.totalTime = 4000;
    item.estimatedTime = 3900;
    item.gcodeInitialFileSize = 123456789012LL;
    item.printInitialTimeStamp = 1699990000;
    item.fileName = QStringLiteral("ab\u4e2d");
    item.taskHash = QStringLiteral("T1");
    return item;
}

void compareFigures(const PrintLogItem &a, const PrintLogItem &b)
{
    // The limits 9 and 6 match the counts in the log record's header. A mismatch leaves this
    // helper only; the calling test goes on, marked as failed.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(a.value4bits[i], b.value4bits[i]);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(a.value8bits[i], b.value8bits[i]);
}

} // namespace

class TestPrintLogRecords : public QObject
{
    Q_OBJECT

private slots:
    void emptyRecordIs18Bytes();
    // QtTest calls the _data slot first and then the slot of the same name once for each row.
    void codecReads_data();
    void codecReads();
    void failedReadKeepsFieldsButTakesType();
    void stringsAreUtf16LowByteFirst();
    void logItemGoldenBytes();
    void summaryItemLayout();
    void loadFileBufferChecksType();
    void shortRecordKeepsLaterFields();
    void summaryFromLogItem();
};

void TestPrintLogRecords::emptyRecordIs18Bytes()
{
    BaseCompactType record;
    record.typeID = 42;
    QByteArray buffer("old content");
    // The old text must be replaced, not added to. The base class puts in no values, so the record
    // is the 18-byte header alone, with a size field of 14.
    record.getBuffer(buffer);
    QCOMPARE(buffer, rawRecord(14, 42, 0, 0, 0, 0, 0, QByteArray()));
    QCOMPARE(BaseCompactType::ParseTypeID(buffer, 0, buffer.size()), 42);

    BaseCompactType loaded;
    QVERIFY(loaded.loadBuffer(buffer, 0, buffer.size()));
    QCOMPARE(loaded.typeID, 42);
}

void TestPrintLogRecords::codecReads_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("len");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("parsedType"); // also the type a load takes over
    QTest::addColumn<quint32>("firstValue");

    const QByteArray values = le32(5) + le32(6);
    // Each array is a 4-byte length in bytes followed by its data. The body is 8 + 6 + 8 = 22
    // bytes, so the size field is 36 and the record 40.
    const QByteArray arrays = le32(2) + QByteArray("x\0", 2) + le32(4) + QByteArray("y\0z\0", 4);
    const QByteArray good = wellSized(77, 2, 2, values + arrays);
    const int bad = BaseCompactType::INVALID_TYPE_ID;

    QTest::newRow("whole record") << good << 0 << good.size() << true << 77 << 5u;
    // A length of -1 asks for everything from the start position on, while the next row's 0 is
    // refused.
    QTest::newRow("len below 1 reads to the end") << good << 0 << -1 << true << 77 << 5u;
    QTest::newRow("len 0 fails at once") << good << 0 << 0 << false << bad << 0u;
    // The size field plus its own 4 bytes must equal the given length, and 40 is not 41. This
    // check comes before the type is taken, so the type is not taken over either.
    QTest::newRow("one byte longer than the record") << (good + "!") << 0 << good.size() + 1 << false << bad << 0u;
    QTest::newRow("record after a prefix") << (QByteArray("abc") + good) << 3 << good.size() << true << 77 << 5u;
    QTest::newRow("negative start counts as 0") << good << -5 << good.size() << true << 77 << 5u;
    QTest::newRow("start past the end") << good << good.size() << 1 << false << bad << 0u;
    QTest::newRow("three bytes") << QByteArray("\x0e\0\0", 3) << 0 << 3 << false << bad << 0u;
    // The size field agrees with the length, 13 + 4 = 17, so it is refused because the rest of the
    // header alone needs 14.
    QTest::newRow("size field 13") << rawRecord(13, 77, 0, 0, 0, 0, 0, QByteArray()).left(17) << 0 << 17 << false << bad << 0u;
    QTest::newRow("size field 14, no values") << rawRecord(14, 77, 0, 0, 0, 0, 0, QByteArray()) << 0 << 18 << true << 77 << 0u;
    QTest::newRow("negative size field") << rawRecord(-4, 77, 0, 0, 0, 0, 0, QByteArray()) << 0 << 18 << false << bad << 0u;
    // The sizes agree, so the type is taken, but two values need 8 bytes and only 4 are there. The
    // first value stays 0 although its bytes exist.
    QTest::newRow("values need more than the record")
        << rawRecord(14 + 4, 77, 0, 0, 2, 0, 0, le32(1)) << 0 << 22 << false << 77 << 0u;
    // These counts ask for 65535 * (1 + 2 + 4 + 8) = 983025 bytes from a body of 4.
    QTest::newRow("huge value counts")
        << rawRecord(14 + 4, 77, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, le32(1)) << 0 << 22 << false << 77 << 0u;
    // Both values are readable here, yet the expected first value is 0: a record's fields are
    // filled only after everything has been read.
    QTest::newRow("second array one byte too long")
        << wellSized(77, 2, 2, values + le32(2) + QByteArray("x\0", 2) + le32(5) + QByteArray("y\0z\0", 4)) << 0 << -1
        << false << 77 << 0u;
    QTest::newRow("negative array length")
        << wellSized(77, 2, 1, values + le32(-1) + QByteArray(8, 'q')) << 0 << -1 << false << 77 << 0u;
    QTest::newRow("array count without bytes") << wellSized(77, 2, 3, values + QByteArray(3, '\0')) << 0 << -1 << false
                                               << 77 << 0u;
    // wellSized counts the 8 trailing bytes in the size field, so the sizes agree; with an array
    // count of 0 nothing reads them.
    QTest::newRow("no arrays, trailing bytes ignored") << wellSized(77, 2, 0, values + "trailing") << 0 << -1 << true
                                                       << 77 << 5u;
}

void TestPrintLogRecords::codecReads()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, start);
    QFETCH(int, len);
    QFETCH(bool, ok);
    QFETCH(int, parsedType);
    QFETCH(quint32, firstValue);

    if (len >= 1)
        QCOMPARE(BaseCompactType::ParseTypeID(buffer, start, len), parsedType);
    TwoValues record;
    // Starting from 0 shows whether the load put a type in, as the constructor's 77 would hide it.
    record.typeID = 0;
    QCOMPARE(record.loadBuffer(buffer, start, len), ok);
    QCOMPARE(record.a, firstValue);
    // The type is taken over once the size field has been accepted.
    QCOMPARE(record.typeID, parsedType == BaseCompactType::INVALID_TYPE_ID ? 0 : parsedType);
}

void TestPrintLogRecords::failedReadKeepsFieldsButTakesType()
{
    // The first array is filled, the second stays empty, and the record's
    // fields are not touched.
    std::vector<uint8> d1;
    std::vector<uint16> d2;
    std::vector<uint32> d4;
    std::vector<uint64> d8;
    std::vector<QByteArray> arrays;
    // The values and the first array are sound; the second array claims 5 bytes and has 4.
    const QByteArray buffer = wellSized(99, 2, 2, le32(5) + le32(6) + le32(2) + QByteArray("x\0", 2) + le32(5) + "abcd");
    TwoValues record;
    record.a = 11;
    record.s1 = QStringLiteral("keep");
    // base_loadBuffer fills the vectors it is given and can leave them partly filled on failure,
    // so they are of use only when it returns true.
    QVERIFY(!record.base_loadBuffer(d1, d2, d4, d8, arrays, buffer, 0, -1));
    QCOMPARE(arrays.size(), size_t(2));
    QCOMPARE(arrays[0], QByteArray("x\0", 2));
    QVERIFY(arrays[1].isEmpty());
    QCOMPARE(record.typeID, 99);

    QVERIFY(!record.loadBuffer(buffer, 0, -1));
    QCOMPARE(record.a, 11u);
    QCOMPARE(record.s1, QStringLiteral("keep"));
}

void TestPrintLogRecords::stringsAreUtf16LowByteFirst()
{
    QByteArray bytes;
    BaseCompactType::FillArray(bytes, QStringLiteral("A\u4e2d"));
    QCOMPARE(bytes, QByteArray("A\0\x2d\x4e", 4));
    QCOMPARE(BaseCompactType::FillQString(bytes), QStringLiteral("A\u4e2d"));
    // An odd last byte is a character with high byte 0.
    QCOMPARE(BaseCompactType::FillQString(QByteArray("A\0B", 3)), QStringLiteral("AB"));
    // The last byte must be taken as unsigned. Where char is signed, 0xff would otherwise be
    // extended to 0xffff.
    QCOMPARE(BaseCompactType::FillQString(QByteArray("A\0\xff", 3)), QString(QStringLiteral("A") + QChar(0xff)));

    // An empty string is an array of length 0 and reads back empty.
    TwoValues record;
    record.s1 = QStringLiteral("x");
    QByteArray buffer;
    record.getBuffer(buffer);
    // The sum is 18 for the header, 8 for the two values, 4 + 2 for x and 4 for the empty string's
    // length.
    QCOMPARE(buffer.size(), 18 + 8 + 4 + 2 + 4);
    TwoValues loaded;
    // An array of length 0 clears the field, whereas an array that is not in the record leaves the
    // field as it was.
    loaded.s2 = QStringLiteral("was set");
    QVERIFY(loaded.loadBuffer(buffer, 0, -1));
    QCOMPARE(loaded.s1, QStringLiteral("x"));
    QCOMPARE(loaded.s2, QString());
}

void TestPrintLogRecords::logItemGoldenBytes()
{
    PrintLogItem empty;
    QByteArray buffer;
    empty.getBuffer(buffer);
    QCOMPARE(buffer.size(), 110);
    // Header (size 106, type 10001, counts 0 0 9 6 2), 84 zero value bytes,
    // two empty arrays.
    QCOMPARE(buffer.toHex(), (QByteArray::fromHex("6a000000" "11270000" "0000" "0000" "0900" "0600" "0200")
                              + QByteArray(36 + 48, '\0') + QByteArray(8, '\0'))
                                 .toHex());
    PrintLogItem emptyBack;
    emptyBack.state = 5;
    QVERIFY(emptyBack.loadFileBuffer(buffer, 0));
    compareFigures(emptyBack, empty);
    QCOMPARE(emptyBack.fileName, QString());

    PrintLogItem item = filledLogItem();
    QByteArray filled("stale");
    item.getFileBuffer(filled);
    // The strings take 6 and 4 bytes, so the size field rises from 106 to 116, 0x74, and the
    // buffer to 120. The fixed bytes guard the stored format: a field order changed in both writer
    // and reader would still pass a round trip.
    QCOMPARE(filled.toHex(), QByteArray("740000001127000000000000090006000200170000000000c03f000000c00080"
                                        "c84200000000d20400002e160000000060400000003e00f1536500000000100e"
                                        "000000000000a00f0000000000003c0f000000000000141a99be1c000000f0c9"
                                        "53650000000006000000610062002d4e0400000054003100"));
    PrintLogItem back;
    QVERIFY(back.loadFileBuffer(filled, 0));
    compareFigures(back, item);
    QCOMPARE(back.state, qint32(LOGPRINT_PRINT_COMPLETED));
    QCOMPARE(back.filamentUsed2InMM, -2.0f);
    QCOMPARE(back.gcodeInitialFileSize, 123456789012LL);
    QCOMPARE(back.fileName, item.fileName);
    QCOMPARE(back.taskHash, item.taskHash);
}

void TestPrintLogRecords::summaryItemLayout()
{
    PrintSummmaryItem item;
    item.fileName = QStringLiteral("a");
    QByteArray buffer;
    item.getFileBuffer(buffer);
    // Header and figures take 18 + 36 + 48 bytes, the four array lengths 16 and the one-letter
    // name 2, which gives 120; the size field is 4 less.
    QCOMPARE(buffer.size(), 120);
    QCOMPARE(qFromLittleEndian<qint32>(buffer.constData()), 116);
    QCOMPARE(qFromLittleEndian<qint32>(buffer.constData() + 4), PRINT_SUMMARY_ITEM_TYPE_ID);
    QCOMPARE(qFromLittleEndian<quint16>(buffer.constData() + 16), quint16(4));

    item.userTag = QStringLiteral("tag");
    item.dataHash = QStringLiteral("dh");
    item.taskHash = QStringLiteral("th");
    item.totalTime = 77;
    item.getFileBuffer(buffer);
    PrintSummmaryItem back;
    QVERIFY(back.loadFileBuffer(buffer, 0));
    QCOMPARE(back.fileName, item.fileName);
    QCOMPARE(back.userTag, item.userTag);
    QCOMPARE(back.dataHash, item.dataHash);
    QCOMPARE(back.taskHash, item.taskHash);
    QCOMPARE(back.totalTime, qint64(77));
}

void TestPrintLogRecords::loadFileBufferChecksType()
{
    PrintSummmaryItem summary;
    summary.fileName = QStringLiteral("summary");
    QByteArray buffer;
    summary.getFileBuffer(buffer);

    PrintLogItem item = filledLogItem();
    // Unlike loadBuffer, which takes over the type it finds, loadFileBuffer refuses a foreign type
    // and leaves the item's own type and file name alone.
    QVERIFY(!item.loadFileBuffer(buffer, 0));
    QCOMPARE(item.typeID, PRINT_LOG_ITEM_TYPE_ID);
    QCOMPARE(item.fileName, filledLogItem().fileName);

    PrintLogItem log;
    log.getFileBuffer(buffer);
    QVERIFY(!summary.loadFileBuffer(buffer, 0));
    QCOMPARE(summary.fileName, QStringLiteral("summary"));
}

void TestPrintLogRecords::shortRecordKeepsLaterFields()
{
    // A log record carrying only eight 4-byte values and no arrays.
    QByteArray body;
    // The values 1 to 8 fill the 4-byte figures in order, so state gets 1 and printTotalLine, the
    // seventh, gets 7. The ninth, filamentUsed2InMG, is not supplied and keeps 0.125, and the time
    // stamp and file name stay too.
    for (int i = 0; i < 8; ++i)
        body += le32(i + 1);
    const QByteArray buffer = wellSized(PRINT_LOG_ITEM_TYPE_ID, 8, 0, body);
    PrintLogItem item = filledLogItem();
    QVERIFY(item.loadFileBuffer(buffer, 0));
    QCOMPARE(item.state, 1);
    QCOMPARE(item.printTotalLine, 7);
    QCOMPARE(item.filamentUsed2InMG, 0.125f);
    QCOMPARE(item.timeStamp, qint64(1700000000));
    QCOMPARE(item.fileName, filledLogItem().fileName);
}

void TestPrintLogRecords::summaryFromLogItem()
{
    const PrintLogItem item = filledLogItem();
    PrintSummmaryItem summary;
    summary.userTag = QStringLiteral("mine");
    summary.dataHash = QStringLiteral("hash");
    // setLogItem must bring over the figures, file name and task hash and leave the tag and data
    // hash. Those two are set first so that an overwrite would show.
    summary.setLogItem(item);
    QByteArray buffer;
    summary.getBuffer(buffer);

    PrintSummmaryItem back;
    QVERIFY(back.loadFileBuffer(buffer, 0));
    for (int i = 0; i < 9; ++i)
        QCOMPARE(back.value4bits[i], item.value4bits[i]);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(back.value8bits[i], item.value8bits[i]);
    QCOMPARE(back.fileName, item.fileName);
    QCOMPARE(back.taskHash, item.taskHash);
    QCOMPARE(back.userTag, QStringLiteral("mine"));
    QCOMPARE(back.dataHash, QStringLiteral("hash"));
}

KWQ_TEST_MAIN(TestPrintLogRecords)
#include "tst_printlogrecords.moc"
