// The byte cursor: the byte order of every number kind in both directions,
// the bounds that no length can get past, and the sticky error.

#include "testroot.h"
#include "utility/bytecursor.h"

#include <QtTest>

#include <limits>

class TestByteCursor : public QObject
{
    Q_OBJECT

private slots:
    void numbersBothWays();
    void failedReadIsSticky();
    void lengthsNeverPassTheEnd_data();
    void lengthsNeverPassTheEnd();
    void matchTellsMismatchFromShortData();
    void rawArrayIsSizedAndZeroFilled();
};

// One value of each kind, with the bytes it is stored as.
void TestByteCursor::numbersBothWays()
{
    const QByteArray golden = QByteArray::fromHex(
        "fe"                 // qint8 -2
        "3412"               // quint16 0x1234
        "feffffff"           // qint32 -2
        "0807060504030201"   // quint64 0x0102030405060708
        "0000c03f"           // float 1.5
        "000000000000f0bf"   // double -1.0
        "01");               // flag

    ByteWriter out;
    out.write<qint8>(-2);
    out.write<quint16>(0x1234);
    out.write<qint32>(-2);
    out.write<quint64>(Q_UINT64_C(0x0102030405060708));
    out.write<float>(1.5f);
    out.write<double>(-1.0);
    out.writeFlag(true);
    QCOMPARE(out.data().toHex(), golden.toHex());

    ByteReader in(golden);
    QCOMPARE(in.read<qint8>(), qint8(-2));
    QCOMPARE(in.read<quint16>(), quint16(0x1234));
    QCOMPARE(in.read<qint32>(), -2);
    QCOMPARE(in.read<quint64>(), Q_UINT64_C(0x0102030405060708));
    QCOMPARE(in.read<float>(), 1.5f);
    QCOMPARE(in.read<double>(), -1.0);
    QVERIFY(in.readFlag());
    QVERIFY(in.ok());
    QCOMPARE(in.remaining(), qint64(0));
    QCOMPARE(in.position(), qint64(golden.size()));

    // A NaN's bit pattern survives the round trip unchanged.
    const quint64 nanBits = Q_UINT64_C(0x7ff8000000000123);
    ByteWriter nanOut;
    nanOut.write<double>(FrameCodec::bitsDouble(nanBits));
    ByteReader nanIn(nanOut.data());
    QCOMPARE(FrameCodec::doubleBits(nanIn.read<double>()), nanBits);
}

void TestByteCursor::failedReadIsSticky()
{
    const QByteArray six("\x01\x02\x03\x04\x05\x06", 6);
    ByteReader in(six);
    qint16 first = 0;
    QVERIFY(in.read(first));
    QCOMPARE(first, qint16(0x0201));

    // Eight bytes do not fit in the four left: nothing is read...
    qint64 wide = 77;
    QVERIFY(!in.read(wide));
    QCOMPARE(wide, qint64(77));
    QVERIFY(!in.ok());
    QCOMPARE(in.remaining(), qint64(0));
    QCOMPARE(in.position(), qint64(2));
    // ...and the reads after it fail too, although they would fit.
    quint8 small = 9;
    QVERIFY(!in.read(small));
    QCOMPARE(small, quint8(9));
    QCOMPARE(in.read<quint16>(), quint16(0));
    QVERIFY(!in.skip(0));
    QByteArray bytes("kept");
    QVERIFY(!in.readBytes(1, bytes));
    QCOMPARE(bytes, QByteArray("kept"));

    // fail() marks the data as bad in the same way.
    ByteReader checked(six);
    checked.fail();
    QVERIFY(!checked.ok());
    QVERIFY(!checked.read(small));
}

void TestByteCursor::lengthsNeverPassTheEnd_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("fits");
    QTest::newRow("nothing") << qint64(0) << true;
    QTest::newRow("all that is left") << qint64(3) << true;
    QTest::newRow("one more") << qint64(4) << false;
    QTest::newRow("negative") << qint64(-1) << false;
    QTest::newRow("most negative 32-bit") << qint64(std::numeric_limits<qint32>::min()) << false;
    QTest::newRow("largest 32-bit") << qint64(std::numeric_limits<qint32>::max()) << false;
    QTest::newRow("beyond 32 bits") << (qint64(1) << 40) << false;
}

// A length read from hostile data, in every form a reader takes one.
void TestByteCursor::lengthsNeverPassTheEnd()
{
    QFETCH(qint64, length);
    QFETCH(bool, fits);
    const QByteArray data("\x00\x00\x00" "abc", 6);

    ByteReader bytesIn(data);
    bytesIn.skip(3);
    QByteArray bytes("kept");
    QCOMPARE(bytesIn.readBytes(length, bytes), fits);
    QCOMPARE(bytes, fits ? QByteArray("abc").left(int(length)) : QByteArray("kept"));
    QCOMPARE(bytesIn.ok(), fits);

    ByteReader textIn(data);
    textIn.skip(3);
    QString text = QStringLiteral("kept");
    QCOMPARE(textIn.readUtf8(length, text), fits);
    QCOMPARE(text, fits ? QStringLiteral("abc").left(int(length)) : QStringLiteral("kept"));

    ByteReader takeIn(data);
    takeIn.skip(3);
    const char *p = takeIn.take(length);
    QCOMPARE(p != nullptr, fits);
    QCOMPARE(takeIn.position(), qint64(3) + (fits ? length : 0));

    ByteReader skipIn(data);
    skipIn.skip(3);
    QCOMPARE(skipIn.skip(length), fits);
    QCOMPARE(skipIn.remaining(), fits ? 3 - length : 0);

    // No data at all: only a read of nothing fits.
    ByteReader empty(nullptr, 0);
    QCOMPARE(empty.take(length) != nullptr, length == 0);
}

void TestByteCursor::matchTellsMismatchFromShortData()
{
    const QByteArray data("MAGICrest");
    ByteReader in(data);
    QVERIFY(!in.match("MAGIX", 5));
    QVERIFY(in.ok());
    QCOMPARE(in.position(), qint64(0));
    QVERIFY(in.match("MAGIC", 5));
    QCOMPARE(in.position(), qint64(5));
    QVERIFY(!in.match("rest-and-more", 13));
    QVERIFY(!in.ok());
}

void TestByteCursor::rawArrayIsSizedAndZeroFilled()
{
    ByteWriter out;
    out.writeBytes("abc", 3);
    out.writeZeros(1);
    QCOMPARE(out.size(), 4);

    char *longer = out.toNewArray(6);
    QCOMPARE(QByteArray(longer, 6), QByteArray("abc\0\0\0", 6));
    delete[] longer;
    char *shorter = out.toNewArray(2);
    QCOMPARE(QByteArray(shorter, 2), QByteArray("ab"));
    delete[] shorter;

    QCOMPARE(out.take(), QByteArray("abc\0", 4));
    QCOMPARE(out.size(), 0);
}

KWQ_TEST_MAIN(TestByteCursor)
#include "tst_bytecursor.moc"
