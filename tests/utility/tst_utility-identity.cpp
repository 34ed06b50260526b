// The utility tests (utilitytest.h): identities, encodings, compressed
// buffers, numbers from outside, time texts and the small generators.

#include "utilitytest.h"

#include "allocationwatch.h"
#include "global.h"
#include "kwqplatform.h"
#include "testroot.h"
#include "utility/boundeduncompress.h"
#include "utility/checkednumber.h"
#include "utility/utility.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSet>
#include <QTimeZone>
#include <QtTest>

#include <csignal>
#include <limits>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace utilitytest;

// ---- Identity, encoding and time ----

void TestUtility::hexStrings()
{
    // The overload sets the width at two digits per byte of the type, so the casts matter: ushort
    // gives 4 digits, int 8 and qint64 16, zero-padded and in upper case.
    QCOMPARE(Utility::ConvertValueToHexString(ushort(0)), QStringLiteral("0000"));
    QCOMPARE(Utility::ConvertValueToHexString(ushort(0x00AB)), QStringLiteral("00AB"));
    QCOMPARE(Utility::ConvertValueToHexString(int(26)), QStringLiteral("0000001A"));
    // Negative values show their two's complement bits, not a minus sign: -2 as a 32-bit int is
    // FFFFFFFE.
    QCOMPARE(Utility::ConvertValueToHexString(int(-2)), QStringLiteral("FFFFFFFE"));
    QCOMPARE(Utility::ConvertValueToHexString(qint64(-1)), QString(16, QLatin1Char('F')));
    QCOMPARE(Utility::ConvertValueToHexString(qint64(0x123456789AB)), QStringLiteral("00000123456789AB"));
    // Taken in the value's own zone, without conversion.
    const QDateTime t(QDate(2018, 3, 5), QTime(14, 7, 9, 250), Qt::OffsetFromUTC, 8 * 3600);
    // Seven fields of 8 digits, from year to millisecond: 2018 is 7E2, hour 14 is E and 250 ms is
    // FA. Conversion to UTC would turn hour 14 at +8 into 6 and fail here.
    QCOMPARE(Utility::ConvertValueToHexString(t),
             QStringLiteral("000007E2" "00000003" "00000005" "0000000E" "00000007" "00000009" "000000FA"));
}

// The text is CFG0 and CFG1 joined to 16 digits, a dash, then CFG1 again; the number is the value
// of those 16 digits. A missing file counts as a zero word.
void TestUtility::fuseIdentity_data()
{
    QTest::addColumn<QByteArray>("cfg0"); // "-" for a missing file
    QTest::addColumn<QByteArray>("cfg1");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("number");

    QTest::newRow("both words") << QByteArray("0x12345678\n") << QByteArray("0x9abcdef0\n")
                                << "123456789abcdef0-9abcdef0" << Q_UINT64_C(0x123456789ABCDEF0);
    // A short word is padded on the left to 8 digits, so 0x1 in CFG0 becomes 00000001 and lands in
    // the upper half of the number: 0x100000000.
    QTest::newRow("short word, no CFG1") << QByteArray("0x1\n") << QByteArray("-") << "0000000100000000-00000000"
                                         << Q_UINT64_C(0x100000000);
    QTest::newRow("no fuses") << QByteArray("-") << QByteArray("-") << "0000000000000000-00000000" << quint64(0);
    QTest::newRow("upper case kept") << QByteArray("0xABCDEF01") << QByteArray("0x00000002")
                                     << "ABCDEF0100000002-00000002" << Q_UINT64_C(0xABCDEF0100000002);
    // Nine digits of CFG0 and eight of CFG1 make 17, so the last one is dropped: 12345678900000001
    // becomes 1234567890000000. The part after the dash still shows the whole CFG1 word.
    QTest::newRow("long word cut at 16") << QByteArray("0x123456789") << QByteArray("0x1")
                                         << "1234567890000000-00000001" << Q_UINT64_C(0x1234567890000000);
}

void TestUtility::fuseIdentity()
{
    QFETCH(QByteArray, cfg0);
    QFETCH(QByteArray, cfg1);
    QFETCH(QString, text);
    QFETCH(quint64, number);
    const QString f0 = QStringLiteral("/sys/fsl_otp/HW_OCOTP_CFG0");
    const QString f1 = QStringLiteral("/sys/fsl_otp/HW_OCOTP_CFG1");
    // Both files go first, because init() does not touch them and a row with "-" would otherwise
    // read the words of the row before it.
    QFile::remove(kwqtest::path(f0));
    QFile::remove(kwqtest::path(f1));
    if (cfg0 != "-")
        kwqtest::writeFile(f0, cfg0);
    if (cfg1 != "-")
        kwqtest::writeFile(f1, cfg1);
    // A start value other than 0 shows that the "no fuses" row really writes 0 to the result.
    quint64 result = 42;
    QCOMPARE(Utility::GetOCOTPValue(result), text);
    QCOMPARE(result, number);
}

// The id is lower-case hex of the clock and then the sign: 7e2 03 05 0e 07 09 0fa is 2018-03-05
// 14:07:09.250, with three digits for the year and the milliseconds and two for the rest.
void TestUtility::uniqueAndTaskIds_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<QString>("id");
    // The sign is taken modulo 255, not 256: 300 leaves 45, which is 2d. This is also why 255
    // gives 00.
    QTest::newRow("sign 300") << 300 << "7e203050e07090fa2d";
    QTest::newRow("sign 0") << 0 << "7e203050e07090fa00";
    QTest::newRow("sign 255 wraps") << 255 << "7e203050e07090fa00";
    QTest::newRow("negative sign") << -5 << "7e203050e07090fa-5";
    // The remainder keeps its sign, so -300 gives -45, written -2d. The minus makes this id one
    // character longer than the others.
    QTest::newRow("negative sign, two digits") << -300 << "7e203050e07090fa-2d";
}

void TestUtility::uniqueAndTaskIds()
{
    QFETCH(int, sign);
    QFETCH(QString, id);
    // With the clock fixed, the separate calls below yield the same id and can be compared with
    // one expected text.
    setPlatformClock([] { return QDateTime(QDate(2018, 3, 5), QTime(14, 7, 9, 250)); });
    QCOMPARE(Utility::GenerateUniqueID(sign), id);
    QCOMPARE(Utility::GenerateTaskID(sign, "00:1a:2b:3c:4d:5e", "aa:bb:cc:dd:ee:ff"),
             "00:1a:2b:3c:4d:5e_aa:bb:cc:dd:ee:ff_" + id);
    // Empty addresses keep their separators, so the task id still has three fields.
    QCOMPARE(Utility::GenerateTaskID(sign, QString(), QString()), "__" + id);
    // Year 4096 and more wrap into three digits.
    setPlatformClock([] { return QDateTime(QDate(4097, 12, 31), QTime(23, 59, 59, 999)); });
    // Year 4097 modulo 4096 is 1, hence 001; then 0c 1f 17 3b 3b for 31 December 23:59:59, 3e7 for
    // 999 ms and 01 for the sign.
    QCOMPARE(Utility::GenerateUniqueID(1), QStringLiteral("0010c1f173b3b3e701"));
}

void TestUtility::timeStampIsUtc()
{
    // 14:07:09 at one hour east of UTC is 13:07:09 UTC. Reading the local fields as UTC would give
    // a stamp 3600 too high.
    setPlatformClock([] { return QDateTime(QDate(2018, 3, 5), QTime(14, 7, 9), Qt::OffsetFromUTC, 3600); });
    QCOMPARE(Utility::GetCurrentTimeStamp(), qint64(1520255229));
    // Milliseconds are cut off, not rounded: 1.999 seconds after the epoch is still 1.
    setPlatformClock([] { return QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1, 999), Qt::UTC); });
    QCOMPARE(Utility::GetCurrentTimeStamp(), qint64(1));
}

void TestUtility::base64CompressedBuffers()
{
    // Even an empty record gives a complete text: the brackets enclose the base64 form of what
    // qCompress returns for no data.
    QByteArray out;
    Utility::GetBase64CompressedBuffer(QByteArray(), out, true);
    QCOMPARE(out, '[' + qCompress(QByteArray()).toBase64(QByteArray::Base64UrlEncoding) + ']');

    // URL-safe alphabet, padding kept, and back again with or without brackets.
    const QByteArray record = bytes(3000) + QByteArray(500, 'r');
    for (bool quote : {false, true}) {
        // The same out serves both rounds, so the call must replace earlier content; appending
        // would fail the comparison below.
        Utility::GetBase64CompressedBuffer(record, out, quote);
        QVERIFY(!out.contains('+') && !out.contains('/'));
        QCOMPARE(out, (quote ? "[" : "") + qCompress(record).toBase64(QByteArray::Base64UrlEncoding)
                          + (quote ? "]" : ""));
        QByteArray back("stale");
        Utility::ParseFromBase64CompressedBuffer(out, back);
        QCOMPARE(back, record);
    }
    // The stale content shows that a failed parse clears the output instead of leaving the caller
    // with an old record.
    QByteArray back("stale");
    Utility::ParseFromBase64CompressedBuffer("!!not base64 of anything!!", back);
    QVERIFY(back.isEmpty());
}

// Compressed buffers from files and peers: the declared size is never an
// allocation, and only a stream of exactly that size is accepted.
void TestUtility::boundedUncompress_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("plain");
    // A column of its own is needed because the cap differs: with cap 2999 the 3000-byte record is
    // refused, while the decoder of records still returns it.
    QTest::addColumn<QByteArray>("decoded"); // by the 16 MiB decoder of records

    const QByteArray record = bytes(3000);
    // Overwrites the four-byte big-endian size that qCompress puts before the zlib stream; 3001
    // becomes 00 00 0B B9. The array is passed by value, so only the returned copy carries the
    // false size.
    auto withHeader = [](QByteArray data, quint32 size) {
        for (int i = 0; i < 4; ++i)
            data[i] = char(size >> (24 - 8 * i));
        return data;
    };
    const int ok = int(UncompressResult::Ok);
    const int damaged = int(UncompressResult::Damaged);
    const int tooLarge = int(UncompressResult::TooLarge);
    const QByteArray none;
    QTest::newRow("qCompress output") << qCompress(record) << 4096 << ok << record << record;
    // The cap is inclusive: 3000 bytes pass at cap 3000, and the row with 2999 is refused.
    QTest::newRow("exactly the cap") << qCompress(record) << 3000 << ok << record << record;
    QTest::newRow("empty input") << qCompress(QByteArray()) << 16 << ok << none << none;
    QTest::newRow("one byte over the cap") << qCompress(record) << 2999 << tooLarge << none << record;
    // A 9-byte history record that declares 548 MB.
    QTest::newRow("9 bytes declaring 548 MB") << QByteArray("\x20\xAA\xAA\xAA\x78\x9C\x03\x00\x00", 9)
                                              << 4096 << tooLarge << none << none;
    // A stream that goes on past what its header says (a zip bomb).
    QTest::newRow("stream longer than declared")
        << withHeader(qCompress(QByteArray(8 << 20, '\0')), 100) << 4096 << damaged << none << none;
    // One byte too few is enough to refuse: the stream yields 3000 bytes and the header says 3001.
    QTest::newRow("stream shorter than declared")
        << withHeader(qCompress(record), 3001) << 4096 << damaged << none << none;
    // The 40 bytes are the 4-byte header, which still declares 3000, and the first 36 bytes of the
    // stream.
    QTest::newRow("stream cut short") << qCompress(record).left(40) << 4096 << damaged << none << none;
    // The header declares 5 bytes and "hello" follows uncompressed, so the size looks right but
    // the stream does not decode. The length 9 is given because the literal starts with a zero
    // byte.
    QTest::newRow("not a zlib stream") << QByteArray("\0\0\0\x05hello", 9) << 16 << damaged << none << none;
    // Three bytes cannot hold the four-byte size, which is reported apart from a damaged stream.
    QTest::newRow("no size header") << QByteArray("\0\0\0", 3) << 16 << int(UncompressResult::Truncated)
                                    << none << none;
}

void TestUtility::boundedUncompress()
{
    QFETCH(QByteArray, data);
    QFETCH(int, cap);
    QFETCH(int, result);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, decoded);

    // Old content in the output must be gone after a refusal too: the failing rows expect an empty
    // plain.
    QByteArray out("stale");
    {
        // The block limits this watch to the direct call. An allocation of the declared 548 MB, or
        // of the 8 MiB that the overlong stream unpacks to, would break the 128 KiB bound.
        kwqtest::LargestAllocation watch;
        QCOMPARE(int(::boundedUncompress(data, cap, out)), result);
        QVERIFY2(watch.bytes() < 128 * 1024, qPrintable(QString::number(watch.bytes())));
    }
    QCOMPARE(out, plain);
    QVERIFY(QByteArray(uncompressResultText(UncompressResult(result))).size() > 1);

    // The decoder of the stores and messages takes the same route.
    const QByteArray text = data.toBase64(QByteArray::Base64UrlEncoding);
    QByteArray back("stale");
    kwqtest::LargestAllocation watch;
    Utility::ParseFromBase64CompressedBuffer(text, back);
    // The allowance grows with the base64 text, since decoding it takes memory in proportion to
    // its length. The text itself is built before the watch starts.
    QVERIFY2(watch.bytes() < 128 * 1024 + 2 * size_t(text.size()), qPrintable(QString::number(watch.bytes())));
    QCOMPARE(back, decoded);
}

// Every double from a file or the board that becomes an integer goes
// through one conversion: toward zero, clamped, NaN as 0.
void TestUtility::outsideNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("as32");
    QTest::addColumn<qint64>("as64");

    // The 32-bit bounds are widened to qint64 so that both expected columns have one type and
    // QCOMPARE accepts them.
    const qint64 max32 = std::numeric_limits<qint32>::max();
    const qint64 min32 = std::numeric_limits<qint32>::min();
    const qint64 max64 = std::numeric_limits<qint64>::max();
    const qint64 min64 = std::numeric_limits<qint64>::min();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 0.0 << qint64(0) << qint64(0);
    QTest::newRow("fractions toward zero") << 127.9 << qint64(127) << qint64(127);
    QTest::newRow("negative fraction") << -127.9 << qint64(-127) << qint64(-127);
    // The fraction is dropped before the bound matters: 2147483647.5 becomes 2147483647, the
    // largest qint32.
    QTest::newRow("just below 2^31") << 2147483647.5 << max32 << qint64(2147483647);
    QTest::newRow("2^31") << 2147483648.0 << max32 << qint64(2147483648LL);
    QTest::newRow("-2^31") << -2147483648.0 << min32 << qint64(-2147483648LL);
    QTest::newRow("just past -2^31") << -2147483648.5 << min32 << qint64(-2147483648LL);
    QTest::newRow("2.5e12") << 2.5e12 << max32 << qint64(2500000000000LL);
    QTest::newRow("-2.5e12") << -2.5e12 << min32 << qint64(-2500000000000LL);
    QTest::newRow("1e20") << 1e20 << max32 << max64;
    // 2^63 is one more than the largest qint64, but that maximum itself rounds to 2^63 as a
    // double. A check that only asks whether the value is greater than the converted maximum would
    // let this row through to an overflowing cast.
    QTest::newRow("2^63") << 9223372036854775808.0 << max32 << max64;
    // The lower bound has no such gap: -2^63 is exact as a double and equals the smallest qint64.
    QTest::newRow("-2^63") << -9223372036854775808.0 << min32 << min64;
    QTest::newRow("4e74") << 4e74 << max32 << max64;
    QTest::newRow("-4e74") << -4e74 << min32 << min64;
    QTest::newRow("inf") << inf << max32 << max64;
    QTest::newRow("-inf") << -inf << min32 << min64;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << qint64(0);
}

void TestUtility::outsideNumbers()
{
    QFETCH(double, value);
    QFETCH(qint64, as32);
    QFETCH(qint64, as64);
    QCOMPARE(qint64(clampToInteger<qint32>(value)), as32);
    QCOMPARE(clampToInteger<qint64>(value), as64);
    // The byte result needs no column, as it follows from the 64-bit one: 127.9 gives 127, -127.9
    // gives 0 and 4e74 gives 255.
    QCOMPARE(clampToInteger<quint8>(value), quint8(qBound<qint64>(0, as64, 255)));

    // Totals of such values stop at the bounds.
    const qint64 max64 = std::numeric_limits<qint64>::max();
    QCOMPARE(saturatingAdd<qint64>(max64 - 1, 5), max64);
    // -max64 is one above the minimum, so adding -5 would pass it and has to stop there.
    QCOMPARE(saturatingAdd<qint64>(-max64, -5), std::numeric_limits<qint64>::min());
    QCOMPARE(saturatingAdd<qint64>(as64, 0), as64);
    // The expected value is computed in qint64, where as32 - 1 cannot overflow. A row at the
    // 32-bit minimum stays there; the zero row gives -1.
    QCOMPARE(saturatingAdd<qint32>(qint32(as32), qint32(-1)), qint32(as32 == std::numeric_limits<qint32>::min() ? as32 : as32 - 1));
}

// The keyword is the last part of the zone name and the region the first, with underscores turned
// into spaces; the shown text joins them as "keyword, region".
void TestUtility::timeZoneShowStrings_data()
{
    QTest::addColumn<QString>("tz");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("region");
    QTest::newRow("two parts") << "America/New_York" << "New York, America" << "New York" << "America";
    QTest::newRow("middle dropped") << "America/Argentina/Buenos_Aires" << "Buenos Aires, America"
                                    << "Buenos Aires" << "America";
    // A name without a region gives empty texts for the shown string and both parts.
    QTest::newRow("one part") << "UTC" << "" << "" << "";
    QTest::newRow("sign kept") << "Etc/GMT+8" << "GMT+8, Etc" << "GMT+8" << "Etc";
    QTest::newRow("empty parts dropped") << "/Asia//Shanghai/" << "Shanghai, Asia" << "Shanghai" << "Asia";
}

void TestUtility::timeZoneShowStrings()
{
    QFETCH(QString, tz);
    QFETCH(QString, shown);
    QFETCH(QString, keyword);
    QFETCH(QString, region);
    QCOMPARE(Utility::ConvertToTimeZoneShowString(tz), shown);
    // The stale values show that the one-part row clears both outputs instead of leaving them as
    // they were.
    QString k = QStringLiteral("stale"), r = QStringLiteral("stale");
    QCOMPARE(Utility::ConvertToTimeZoneShowString(tz, k, r), shown);
    QCOMPARE(k, keyword);
    QCOMPARE(r, region);
}

void TestUtility::randomPassword()
{
    // Independent of the clock: a frozen clock still gives varied passwords.
    setPlatformClock([] { return QDateTime(QDate(2018, 3, 5), QTime(14, 7, 9)); });
    // Six lower-case hex digits, anchored at both ends, so a longer or shorter password fails too.
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{6}$"));
    QSet<QString> seen;
    for (int i = 0; i < 64; ++i) {
        const QString pw = Utility::GetSimpleRandomPassword();
        QVERIFY2(form.match(pw).hasMatch(), qPrintable(pw));
        seen.insert(pw);
    }
    // Up to three repeats among the 64 are tolerated. With 16^6, about 16.8 million, possible
    // values even one repeat is very unlikely, while a generator seeded from the frozen clock
    // could repeat one password throughout.
    QVERIFY(seen.size() > 60);
}

// The value is rounded to three decimals, then trailing zeros after the point are dropped, and the
// point too if nothing follows it.
void TestUtility::zeroTail_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.0") << 1.0 << "1";
    QTest::newRow("2.5") << 2.5 << "2.5";
    QTest::newRow("2.05") << 2.05 << "2.05";
    QTest::newRow("10.0") << 10.0 << "10";
    // 1.2996 rounds to 1.300 first, and only then do the zeros go; stripping before rounding would
    // leave them in.
    QTest::newRow("1.2996") << 1.2996 << "1.3";
    QTest::newRow("0.0") << 0.0 << "0";
    QTest::newRow("99.999") << 99.999 << "99.999";
    QTest::newRow("3.10") << 3.10 << "3.1";
    // Rounding carries into the whole part, giving 100.000. The zeros before the point must
    // survive the stripping.
    QTest::newRow("just below a whole number") << 99.9996 << "100";
    QTest::newRow("negative") << -0.25 << "-0.25";
    // This rounds to zero from below, and the minus sign must not survive as "-0".
    QTest::newRow("tiny negative") << -0.0001 << "0";
    QTest::newRow("beyond int range") << 5e12 << "5000000000000";
}

void TestUtility::zeroTail()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Utility::GetStringWithoutZeroTail(value), text);
}

void TestUtility::indicators()
{
    // The ratio is a percentage, 0 up to 3.0 V and 100 from 4.0 V; 3.5 V, halfway between, gives
    // 50.
    const QList<QPair<float, float>> ratio = {{2.5f, 0}, {3.0f, 0}, {3.5f, 50}, {4.0f, 100}, {4.2f, 100}};
    for (const auto &r : ratio)
        QCOMPARE(Utility::BatteryVoltageToRatio(r.first), r.second);
    QCOMPARE(Utility::GetBatteryVoltage(3.9f, true), 3.9f);
    // Without the flag 0.22 V is taken off, so 3.9 V reads as 3.68 V.
    QCOMPARE(Utility::GetBatteryVoltage(3.9f, false), 3.9f - 0.22f);

    // A limit belongs to the weaker level: -49.9 gives 4 but -50 gives 3, and likewise at -60 and
    // -70. Even -95 still shows 1.
    const QList<QPair<double, int>> wifi = {{-30, 4}, {-49.9, 4}, {-50, 3}, {-59, 3}, {-60, 2},
                                            {-69.9, 2}, {-70, 1}, {-95, 1}};
    for (const auto &w : wifi)
        QCOMPARE(Utility::GetWifiSignalIndicator(w.first), w.second);
}

void TestUtility::jogCommands_data()
{
    QTest::addColumn<char>("axis");
    QTest::addColumn<float>("dis");
    QTest::addColumn<float>("speed");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("x") << 'X' << 10.0f << 3000.0f << QByteArray("G1 X10.0 F3000.0\n");
    QTest::newRow("z negative") << 'Z' << -0.1f << 600.0f << QByteArray("G1 Z-0.1 F600.0\n");
    // Both numbers are rounded to one decimal, 1.26 to 1.3 and 100.04 to 100.0. The newline is
    // part of the command.
    QTest::newRow("e rounded") << 'E' << 1.26f << 100.04f << QByteArray("G1 E1.3 F100.0\n");
}

void TestUtility::jogCommands()
{
    QFETCH(char, axis);
    QFETCH(float, dis);
    QFETCH(float, speed);
    QFETCH(QByteArray, line);
    QCOMPARE(Utility::GenerateJogCommand(axis, dis, speed), line);
}

// Even key bytes take the guid from the front and odd ones from the back; to each is added one of
// the four size bytes, lowest first, modulo 256.
void TestUtility::xorKey()
{
    unsigned char guid[16];
    for (int i = 0; i < 16; ++i)
        guid[i] = (unsigned char)(0xF0 + i);
    unsigned char key[32];
    Utility::GetXORKEY(key, guid, 0x01020304);
    // The bytes of 0x01020304 from lowest to highest, written out so that the expected key does
    // not depend on the byte order of the machine.
    const unsigned char sizeBytes[4] = {0x04, 0x03, 0x02, 0x01};
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(int(key[2 * i]), (guid[i] + sizeBytes[(2 * i) % 4]) & 0xff);
        QCOMPARE(int(key[2 * i + 1]), (guid[15 - i] + sizeBytes[(2 * i + 1) % 4]) & 0xff);
    }
    QCOMPARE(int(key[0]), 0xF4);
    // This byte tells addition from XOR, which would give 0xFC; for key[0] both give 0xF4.
    QCOMPARE(int(key[1]), 0x02); // 0xFF + 0x03 wraps
    Utility::GetXORKEY(key, guid, -1);
    // A size of -1 makes the size bytes 0xFF, and 0xF0 + 0xFF is 0x1EF, cut to 0xEF.
    QCOMPARE(int(key[0]), 0xEF);
}

void TestUtility::macAddress()
{
    // The loopback interface exists but has a zero address, which is returned as such; an empty
    // string is kept for names that cannot be looked up.
    QCOMPARE(Utility::GetMACAddress("lo"), QStringLiteral("00:00:00:00:00:00"));
    QVERIFY(Utility::GetMACAddress("kwqnosuch0").isEmpty());
    // Linux interface names hold at most 15 characters and a terminating zero, so this one must be
    // refused, not cut to fit.
    QVERIFY(Utility::GetMACAddress("a-name-longer-than-15").isEmpty());
    QVERIFY(Utility::GetMACAddress(nullptr).isEmpty());
}

