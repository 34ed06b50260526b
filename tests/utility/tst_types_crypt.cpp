// Printer models, version values, the password cipher and its key setting.

#include "allocationwatch.h"
#include "global.h"
#include "utility/simplecrypt.h"
#include "testroot.h"
#include "types.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QtTest>

#include <sys/stat.h>

#include <thread>
#include <vector>

namespace {

// An independent implementation of the cipher text format, written from
// the format description with the Python standard library only.
//   decode <key hex> <base64>                  -> plain text (UTF-8) or an error
//   encode <key hex> <random byte> <flags> <plain text> -> base64
const char kPythonCodec[] = R"PY(
import base64, hashlib, sys, zlib

def crc16_x25(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc ^ 0xFFFF

def key_bytes(key):
    return [(key >> (8 * j)) & 0xFF for j in range(8)]

def qcompress(data):
    return len(data).to_bytes(4, "big") + zlib.compress(data, 9)

def decode(key, text):
    raw = base64.b64decode(text)
    if raw[0] != 3:
        return "ERROR version"
    flags, masked = raw[1], raw[2:]
    k = key_bytes(key)
    prev, block = 0, bytearray()
    for i, c in enumerate(masked):
        block.append(c ^ k[i % 8] ^ prev)
        prev = c
    block = bytes(block[1:])
    if flags & 2:
        stored, block = int.from_bytes(block[:2], "big"), block[2:]
        if stored != crc16_x25(block):
            return "ERROR checksum"
    elif flags & 4:
        stored, block = block[:20], block[20:]
        if stored != hashlib.sha1(block).digest():
            return "ERROR hash"
    if flags & 1:
        if int.from_bytes(block[:4], "big") != 0 and len(block) > 4:
            block = zlib.decompress(block[4:])
        else:
            block = b""
    return "OK " + block.decode("utf-8")

def encode(key, rnd, flags, plain):
    payload = plain.encode("utf-8")
    if flags & 1:
        payload = qcompress(payload)
    if flags & 2:
        integrity = crc16_x25(payload).to_bytes(2, "big")
    elif flags & 4:
        integrity = hashlib.sha1(payload).digest()
    else:
        integrity = b""
    block = bytes([rnd]) + integrity + payload
    k = key_bytes(key)
    prev, out = 0, bytearray()
    for i, b in enumerate(block):
        prev = b ^ k[i % 8] ^ prev
        out.append(prev)
    return base64.b64encode(bytes([3, flags]) + bytes(out)).decode("ascii")

mode = sys.argv[1]
key = int(sys.argv[2], 16)
if mode == "decode":
    sys.stdout.buffer.write(decode(key, sys.argv[3]).encode("utf-8"))
else:
    sys.stdout.write(encode(key, int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]))
)PY";

// Both sides of the cipher tests use this key. The Python codec takes its bytes from the lowest
// upwards and repeats them every eight bytes; each output byte is the plain byte XORed with its
// key byte and with the previous output byte.
constexpr quint64 kKey = Q_UINT64_C(0x0c2ad4a4acb9f023);

// Run the Python codec; returns its standard output, or a null array with
// the reason on failure.
QByteArray runPythonCodec(const QStringList &args, QString *error)
{
    // The script is written on first use and shared by the later calls, which find it in the test
    // root.
    const QString script = kwqtest::root() + QStringLiteral("/codec.py");
    if (!QFile::exists(script)) {
        // The file object ends with this block, which closes and flushes the script before python3
        // is started on it.
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly) || f.write(kPythonCodec) < 0) {
            *error = QStringLiteral("cannot write the codec script");
            return QByteArray();
        }
    }
    QProcess p;
    // The arguments go to the process as a list with no shell between, so texts with spaces or
    // non-ASCII letters arrive as one argument each.
    p.start(QStringLiteral("python3"), QStringList{script} + args);
    // A start that takes over 10 seconds, a run over 20 seconds and a non-zero exit code all count
    // as failure. An exception in the script ends it with a non-zero code, and its trace goes into
    // the error text.
    if (!p.waitForStarted(10000) || !p.waitForFinished(20000) || p.exitCode() != 0) {
        *error = QStringLiteral("python3 failed: ") + QString::fromUtf8(p.readAllStandardError());
        return QByteArray();
    }
    // A successful run never prints nothing: decode starts with OK or ERROR, and encode gives at
    // least the version and flags in base64. Callers can therefore take a null result as failure.
    return p.readAllStandardOutput();
}

QString keyHex(quint64 key)
{
    // Gives hexadecimal digits without a prefix or leading zeros, which the script's int(..., 16)
    // accepts.
    return QString::number(key, 16);
}

} // namespace

// The cipher tests create their own SimpleCrypt objects and share nothing but kKey and the codec
// script. The passwordKey tests all work on one key file, so each of them first removes or
// rewrites it to set its own starting point.
class TestTypesCrypt : public QObject
{
    Q_OBJECT

private slots:
    void machineTypeNames();
    void machineTypeParsingIsExact_data();
    void machineTypeParsingIsExact();
    void versionParsing_data();
    void versionParsing();
    void versionCompare_data();
    void versionCompare();

    void cipherRoundTrip_data();
    void cipherRoundTrip();
    void cipherEmptyTextForm();
    void cipherSameTextDiffers();
    void cipherMatchesIndependentCodec_data();
    void cipherMatchesIndependentCodec();
    void cipherFlippedByteFailsIntegrity_data();
    void cipherFlippedByteFailsIntegrity();
    void cipherRejectsWrongVersion();
    void cipherShortInputKeepsLastError();
    void cipherRefusesUncheckedSizes_data();
    void cipherRefusesUncheckedSizes();
    void cipherCompressesOnlyWhatItCanRead();
    void cipherWithoutKey();
    void cipherWrongKeyGivesEmptyPassword();

    void passwordKeyCreatedOnceAndPrivate();
    void passwordKeyKeepsProvisionedValue();
    void passwordKeyConcurrentFirstUseAgrees();
    void passwordKeyMalformedFileKeptAside();
};

void TestTypesCrypt::machineTypeNames()
{
    const QList<QPair<GlobalPrinterType, QString>> table = {
        {KELVO3D_UNKNOWN, "Kelvo3D Unknown"},     {KELVO3D_Heron, "Tessaly Heron"},
        {KELVO3D_HeronXL, "Tessaly HeronXL"},     {KELVO3D_Petrel, "Tessaly Petrel"},
        {KELVO3D_Gannet, "Tessaly Gannet"},       {KELVO3D_Plover, "Kelvo3D Plover"},
        {KELVO3D_PloverMini, "Kelvo3D PloverMini"}, {KELVO3D_Finch, "Kelvo3D Finch"},
        {KELVO3D_FinchMax, "Kelvo3D FinchMax"},
    };
    for (const auto &row : table) {
        QCOMPARE(getMachineTypeString(row.first), row.second);
        // The unknown type is left out of the way back, because its name is not a parsable model.
        // The parsing test below covers it together with other unrecognised texts.
        if (row.first != KELVO3D_UNKNOWN)
            QCOMPARE(parseMachineTypeFromString(row.second), row.first);
    }
    // Values that have no name of their own, here 9 and -1, must fall back to the unknown name and
    // not index past a table.
    QCOMPARE(getMachineTypeString(GlobalPrinterType(9)), QStringLiteral("Kelvo3D Unknown"));
    QCOMPARE(getMachineTypeString(GlobalPrinterType(-1)), QStringLiteral("Kelvo3D Unknown"));
}

void TestTypesCrypt::machineTypeParsingIsExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("other case") << "kelvo3d finch";
    QTest::newRow("trailing space") << "Kelvo3D Finch ";
    QTest::newRow("leading space") << " Tessaly Heron";
    // KELVO3D_UNKNOWN is also the result for a failed parse, so a caller cannot tell this text
    // from any other unrecognised one.
    QTest::newRow("unknown name") << "Kelvo3D Unknown";
    QTest::newRow("empty") << "";
}

void TestTypesCrypt::machineTypeParsingIsExact()
{
    QFETCH(QString, text);
    QCOMPARE(parseMachineTypeFromString(text), KELVO3D_UNKNOWN);
}

void TestTypesCrypt::versionParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("valid");

    QTest::newRow("four parts") << "0.9.2.1026" << QList<int>{0, 9, 2, 1026} << "0.9.2.1026" << true;
    // Empty parts are removed before the numbers are assigned, so the 2 moves up to the minor
    // place. It does not stay third with a 0 before it.
    QTest::newRow("empty part dropped") << "1..2" << QList<int>{1, 2, 0, 0} << "1.2.0.0" << true;
    QTest::newRow("fifth part ignored") << "1.2.3.4.5" << QList<int>{1, 2, 3, 4} << "1.2.3.4" << true;
    // A part that is not a number keeps its place as 0, unlike an empty part, so the 3 stays in
    // the revision place.
    QTest::newRow("non-number is zero") << "1.x.3" << QList<int>{1, 0, 3, 0} << "1.0.3.0" << true;
    QTest::newRow("empty text") << "" << QList<int>{0, 0, 0, 0} << "0.0.0.0" << false;
    // The negative number is kept and printed as it was read; only isValid() reports it.
    QTest::newRow("negative major") << "-1.2.3.4" << QList<int>{-1, 2, 3, 4} << "-1.2.3.4" << false;
    // Together with the empty text this marks the limit of validity: all zeros is invalid, but a
    // single non-zero build number is enough.
    QTest::newRow("only build") << "0.0.0.1" << QList<int>{0, 0, 0, 1} << "0.0.0.1" << true;
}

void TestTypesCrypt::versionParsing()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, printed);
    QFETCH(bool, valid);

    const VersionType v = VersionType::parseFromString(text);
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    QCOMPARE((QList<int>{v.major, v.minor, v.revision, v.build}), numbers);
    QVERIFY(v.releaseNote.isEmpty());
    QCOMPARE(v.toString(), printed);
    QCOMPARE(v.isValid(), valid);
}

void TestTypesCrypt::versionCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    // Compared as text, "1.10" would sort before "1.9". Compared as numbers, 10 is greater than 9
    // and the result is 1.
    QTest::newRow("numbers not text") << "1.10.0.0" << "1.9.9.9" << 1;
    QTest::newRow("older build") << "2.0.0.1" << "2.0.0.2" << -1;
    QTest::newRow("major wins") << "3.0.0.0" << "2.99.99.99" << 1;
    QTest::newRow("equal") << "1.2.3.4" << "1.2.3.4" << 0;
}

void TestTypesCrypt::versionCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    VersionType va = VersionType::parseFromString(a);
    VersionType vb = VersionType::parseFromString(b);
    // Only one side gets a note, so the row with equal numbers also shows that the note has no
    // part in the comparison.
    va.releaseNote = QStringLiteral("note a");
    QCOMPARE(va.compare(vb), expected);
    // Swapping the operands must turn the sign around. The results are exactly -1, 0 and 1, not
    // just negative or positive.
    QCOMPARE(vb.compare(va), -expected);
}

void TestTypesCrypt::cipherRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("protection");
    // The expected second byte of the cipher text: 0x01 for compressed, 0x02 for checksum and 0x04
    // for hash. Always compressing with a hash thus gives 1 + 4 = 5.
    QTest::addColumn<int>("flags");

    // Eight letters repeated 40 times make 320 highly repetitive characters, which the automatic
    // mode is expected to compress. The short password in the row below stays as it is.
    const QString longText = QString(QStringLiteral("abcdefgh")).repeated(40);
    QTest::newRow("short password, defaults") << "s3cret!" << int(SimpleCrypt::CompressionAuto)
                                              << int(SimpleCrypt::ProtectionChecksum) << 0x02;
    QTest::newRow("long repetitive text compressed") << longText << int(SimpleCrypt::CompressionAuto)
                                                     << int(SimpleCrypt::ProtectionChecksum) << 0x03;
    QTest::newRow("utf-8 text") << QStringLiteral("密码-Пароль-é") << int(SimpleCrypt::CompressionAuto)
                                << int(SimpleCrypt::ProtectionChecksum) << 0x02;
    QTest::newRow("always compress, hash") << "pw" << int(SimpleCrypt::CompressionAlways)
                                           << int(SimpleCrypt::ProtectionHash) << 0x05;
    QTest::newRow("never compress, no protection") << longText << int(SimpleCrypt::CompressionNever)
                                                   << int(SimpleCrypt::ProtectionNone) << 0x00;
    QTest::newRow("empty, always compress") << "" << int(SimpleCrypt::CompressionAlways)
                                            << int(SimpleCrypt::ProtectionChecksum) << 0x03;
}

void TestTypesCrypt::cipherRoundTrip()
{
    QFETCH(QString, plain);
    QFETCH(int, compression);
    QFETCH(int, protection);
    QFETCH(int, flags);

    SimpleCrypt crypt(kKey);
    crypt.setCompressionMode(SimpleCrypt::CompressionMode(compression));
    crypt.setIntegrityProtectionMode(SimpleCrypt::IntegrityProtectionMode(protection));
    const QString cipher = crypt.encryptToString(plain);
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
    // The first two bytes, version and flags, are stored unmasked, so they can be read straight
    // from the decoded base64.
    const QByteArray raw = QByteArray::fromBase64(cipher.toLatin1());
    QCOMPARE(int(raw.at(0)), 3);
    QCOMPARE(int(raw.at(1)), flags);
    // The plain text must not show through. Only texts long enough that a
    // chance match in the random-looking output is out of the question.
    if (plain.size() >= 6) {
        QVERIFY(!cipher.contains(plain));
        QVERIFY(!raw.contains(plain.toUtf8()));
    }

    // The reader keeps its default modes whatever the writer used. A correct result shows that
    // decryption follows the flags in the cipher text and not the settings of the object.
    SimpleCrypt reader(kKey);
    QCOMPARE(reader.decryptToString(cipher), plain);
    QCOMPARE(reader.lastError(), SimpleCrypt::ErrorNoError);
    QCOMPARE(reader.decryptToByteArray(raw), plain.toUtf8());
}

void TestTypesCrypt::cipherEmptyTextForm()
{
    SimpleCrypt crypt(kKey);
    const QString cipher = crypt.encryptToString(QString());
    // The five bytes are version, flags, the random byte and a two-byte checksum, with no payload.
    // Base64 turns them into 8 characters with a single '=' at the end, because 5 leaves a
    // remainder of 2 when divided by 3.
    QCOMPARE(QByteArray::fromBase64(cipher.toLatin1()).size(), 5);
    QCOMPARE(cipher.size(), 8);
    QVERIFY(cipher.endsWith(QLatin1Char('=')) && !cipher.endsWith(QLatin1String("==")));
    QCOMPARE(crypt.decryptToString(cipher), QString());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
}

void TestTypesCrypt::cipherSameTextDiffers()
{
    SimpleCrypt crypt(kKey);
    QSet<QString> seen;
    // One random byte stands at the head of the masked block, and each masked byte feeds into the
    // next, so a different start changes the rest of the text. One byte has only 256 values, so
    // repeats among 16 texts are possible and the test asks only for more than one distinct
    // result.
    for (int i = 0; i < 16; ++i) {
        const QString c = crypt.encryptToString(QStringLiteral("same text"));
        QCOMPARE(crypt.decryptToString(c), QStringLiteral("same text"));
        seen.insert(c);
    }
    QVERIFY(seen.size() > 1);
}

void TestTypesCrypt::cipherMatchesIndependentCodec_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("protection");
    QTest::newRow("checksum") << "printer-pass" << int(SimpleCrypt::CompressionAuto)
                              << int(SimpleCrypt::ProtectionChecksum);
    // Ten characters repeated 20 times give 200, enough repetition to take the compressed path
    // through both implementations.
    QTest::newRow("compressed") << QString(QStringLiteral("lock-0000-")).repeated(20)
                                << int(SimpleCrypt::CompressionAuto) << int(SimpleCrypt::ProtectionChecksum);
    QTest::newRow("hash, utf-8") << QStringLiteral("mot de passe é") << int(SimpleCrypt::CompressionNever)
                                 << int(SimpleCrypt::ProtectionHash);
}

void TestTypesCrypt::cipherMatchesIndependentCodec()
{
    QFETCH(QString, plain);
    QFETCH(int, compression);
    QFETCH(int, protection);

    SimpleCrypt crypt(kKey);
    crypt.setCompressionMode(SimpleCrypt::CompressionMode(compression));
    crypt.setIntegrityProtectionMode(SimpleCrypt::IntegrityProtectionMode(protection));
    const QString cipher = crypt.encryptToString(plain);
    QString error;
    const QByteArray decoded = runPythonCodec({QStringLiteral("decode"), keyHex(kKey), cipher}, &error);
    QVERIFY2(!decoded.isNull(), qPrintable(error));
    // The codec puts "OK " before the text, or an ERROR word when version, checksum or hash do not
    // match, so a failed check shows up in the comparison.
    QCOMPARE(QString::fromUtf8(decoded), QStringLiteral("OK ") + plain);

    // And the other way: a cipher text made by the independent encoder.
    const int flags = QByteArray::fromBase64(cipher.toLatin1()).at(1);
    // The encoder is given the flags the module chose, so both directions cover the same
    // combination. 171 is the random byte; a fixed value makes this cipher text the same on each
    // run.
    const QByteArray foreign = runPythonCodec(
        {QStringLiteral("encode"), keyHex(kKey), QStringLiteral("171"), QString::number(flags), plain}, &error);
    QVERIFY2(!foreign.isNull(), qPrintable(error));
    SimpleCrypt reader(kKey);
    QCOMPARE(reader.decryptToString(QString::fromLatin1(foreign)), plain);
    QCOMPARE(reader.lastError(), SimpleCrypt::ErrorNoError);
}

void TestTypesCrypt::cipherFlippedByteFailsIntegrity_data()
{
    QTest::addColumn<int>("protection");
    // With a checksum the byte form is version 0, flags 1, random byte 2, sum 3 to 4 and payload
    // from 5. With a hash the digest takes 3 to 22 and the payload starts at 23, so offset 10
    // falls inside the digest.
    QTest::addColumn<int>("offset"); // into the byte form; negative counts from the end
    QTest::newRow("checksum, payload start") << int(SimpleCrypt::ProtectionChecksum) << 5;
    QTest::newRow("checksum, last byte") << int(SimpleCrypt::ProtectionChecksum) << -1;
    QTest::newRow("checksum, stored sum") << int(SimpleCrypt::ProtectionChecksum) << 3;
    QTest::newRow("hash, payload") << int(SimpleCrypt::ProtectionHash) << -2;
    QTest::newRow("hash, stored digest") << int(SimpleCrypt::ProtectionHash) << 10;
}

void TestTypesCrypt::cipherFlippedByteFailsIntegrity()
{
    QFETCH(int, protection);
    QFETCH(int, offset);
    SimpleCrypt crypt(kKey);
    crypt.setIntegrityProtectionMode(SimpleCrypt::IntegrityProtectionMode(protection));
    QByteArray raw = crypt.encryptToByteArray(QStringLiteral("a password of some length"));
    // The text has 25 bytes. Stored uncompressed behind a hash it makes 23 + 25 = 48 bytes in all,
    // so offset -2 means index 46, the last payload byte but one.
    const int at = offset < 0 ? raw.size() + offset : offset;
    // Unmasking XORs each byte with the masked byte before it, so one changed byte damages two
    // plain bytes: its own and the next. At the very end only one is damaged, which the check has
    // to notice as well.
    raw[at] = char(raw.at(at) ^ 0x20);
    QCOMPARE(crypt.decryptToByteArray(raw), QByteArray());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorIntegrityFailed);
    // The string form goes through base64 first and must end in the same error as the byte form.
    QCOMPARE(crypt.decryptToString(QString::fromLatin1(raw.toBase64())), QString());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorIntegrityFailed);
}

void TestTypesCrypt::cipherRejectsWrongVersion()
{
    SimpleCrypt crypt(kKey);
    QByteArray raw = crypt.encryptToByteArray(QStringLiteral("pw"));
    // The accepted version is 3. The values tried are its two neighbours and zero.
    for (char version : {char(0x02), char(0x04), char(0x00)}) {
        raw[0] = version;
        // One call covers one message, so it has to be repeated for each round. QtTest fails the
        // test if the announced warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
        QCOMPARE(crypt.decryptToString(QString::fromLatin1(raw.toBase64())), QString());
        QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorUnknownVersion);
    }
    // A plain password stored by hand is not mistaken for a cipher text.
    QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    // The text happens to consist of base64 characters and does decode, but its first byte becomes
    // 0xA6 instead of the version 3, so it is refused there.
    QCOMPARE(crypt.decryptToString(QStringLiteral("plainpassword")), QString());
}

void TestTypesCrypt::cipherShortInputKeepsLastError()
{
    SimpleCrypt crypt(kKey);
    QByteArray raw = crypt.encryptToByteArray(QStringLiteral("pw"));
    // Damaging the last byte provokes a known error first. Without it the later checks could not
    // tell "left alone" from "reset".
    raw[raw.size() - 1] = char(raw.at(raw.size() - 1) ^ 1);
    QVERIFY(crypt.decryptToByteArray(raw).isEmpty());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorIntegrityFailed);
    // Inputs of 0, 1 and 2 bytes end before the masked block begins. They give an empty result and
    // leave lastError() as it was, so a caller cannot use lastError() alone to recognise such
    // input.
    for (const QByteArray &shortInput : {QByteArray(), QByteArray("\x03"), QByteArray("\x03\x02")}) {
        QVERIFY(crypt.decryptToByteArray(shortInput).isEmpty());
        QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorIntegrityFailed);
    }
    // Masked block of one byte with the checksum flag: nothing to check.
    QVERIFY(crypt.decryptToByteArray(QByteArray("\x03\x02\x55", 3)).isEmpty());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorIntegrityFailed);
}

// A cipher text whose flags byte (not covered by any check) was changed, or
// whose compressed payload declares a size: refused without allocating by it.
void TestTypesCrypt::cipherRefusesUncheckedSizes_data()
{
    QTest::addColumn<QByteArray>("payload");    // stored as it is, uncompressed
    QTest::addColumn<int>("protection");
    QTest::addColumn<int>("flags");             // written over the stored flags
    QTest::addColumn<int>("error");

    const int unknown = int(SimpleCrypt::ErrorUnknownVersion);
    const int integrity = int(SimpleCrypt::ErrorIntegrityFailed);
    // Eight bytes in all: version, flags, random byte and five payload bytes
    // whose first four declare 548 MB.
    const QByteArray hugeHeader("\x20\xAA\xAA\xAA\x00", 5);
    // The flags are changed to say "compressed" while no check is present. The declared size then
    // has nothing to vouch for it, and the reader must report an integrity failure.
    QTest::newRow("8-byte text, compressed without a check")
        << hugeHeader << int(SimpleCrypt::ProtectionNone) << 0x01 << integrity;
    // Here the compressed data is genuine and its checksum is right; 5000 bytes is simply more
    // than the reader agrees to expand.
    QTest::newRow("checked, declares more than a password holds")
        << qCompress(QByteArray(5000, 'a')) << int(SimpleCrypt::ProtectionChecksum) << 0x03 << integrity;
    QTest::newRow("checked, declares 548 MB")
        << hugeHeader << int(SimpleCrypt::ProtectionChecksum) << 0x03 << integrity;
    // 0x0A is the checksum flag 0x02 plus 0x08, a bit with no meaning in this format. It is
    // reported as an unknown version and not as a damaged text.
    QTest::newRow("unknown flag") << QByteArray("pw") << int(SimpleCrypt::ProtectionChecksum) << 0x0A << unknown;
    QTest::newRow("checksum and hash at once")
        << QByteArray("pw") << int(SimpleCrypt::ProtectionChecksum) << 0x06 << unknown;
}

void TestTypesCrypt::cipherRefusesUncheckedSizes()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, protection);
    QFETCH(int, flags);
    QFETCH(int, error);

    SimpleCrypt crypt(kKey);
    // Without compression the payload bytes are stored exactly as given, so the crafted size
    // header is what the reader finds once the flags claim compression.
    crypt.setCompressionMode(SimpleCrypt::CompressionNever);
    crypt.setIntegrityProtectionMode(SimpleCrypt::IntegrityProtectionMode(protection));
    QByteArray raw = crypt.encryptToByteArray(payload);
    // The flags byte is neither masked nor included in the checksum. Changing it leaves the stored
    // sum correct, so the checked rows get past the checksum and must be refused because of their
    // size.
    raw[1] = char(flags);
    // Only the unknown-version rows print this warning. Announcing it for the integrity rows would
    // make them fail for a message that never comes.
    if (error == int(SimpleCrypt::ErrorUnknownVersion))
        QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    // The watch starts after the encryption, so that memory used to build the cipher text does not
    // count.
    kwqtest::LargestAllocation watch;
    QCOMPARE(crypt.decryptToString(QString::fromLatin1(raw.toBase64())), QString());
    // 64 KiB leaves room for the small buffers of normal decoding but is far below the declared
    // 548 MB.
    QVERIFY2(watch.bytes() < 64 * 1024, qPrintable(QString::number(watch.bytes())));
    QCOMPARE(int(crypt.lastError()), error);
}

// What the writer compresses, the reader can expand: only under a check and
// only up to the reader's bound; anything else is stored as it is.
void TestTypesCrypt::cipherCompressesOnlyWhatItCanRead()
{
    // 6000 bytes compress very well but lie above the reader's bound. The writer must leave them
    // uncompressed even in the mode that always compresses.
    const QByteArray big(6000, 'z');
    const struct
    {
        QByteArray plain;
        SimpleCrypt::CompressionMode compression;
        SimpleCrypt::IntegrityProtectionMode protection;
        // The expected flags byte. Bit 0x01 appears only in the last case, where a check is
        // present and the 400 bytes are within the bound; the same 400 bytes without protection
        // stay uncompressed.
        int flags;
    } cases[] = {
        {big, SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionChecksum, 0x02},
        {big, SimpleCrypt::CompressionAuto, SimpleCrypt::ProtectionHash, 0x04},
        {QByteArray(400, 'z'), SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionNone, 0x00},
        {QByteArray(400, 'z'), SimpleCrypt::CompressionAuto, SimpleCrypt::ProtectionChecksum, 0x03},
    };
    for (const auto &c : cases) {
        SimpleCrypt crypt(kKey);
        crypt.setCompressionMode(c.compression);
        crypt.setIntegrityProtectionMode(c.protection);
        const QByteArray raw = crypt.encryptToByteArray(c.plain);
        QCOMPARE(int(raw.at(1)), c.flags);
        // The round trip matters as much as the flags, because a text the writer compressed but
        // the reader refused would be a lost password.
        QCOMPARE(crypt.decryptToByteArray(raw), c.plain);
        QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
    }
}

void TestTypesCrypt::cipherWithoutKey()
{
    SimpleCrypt crypt;
    QVERIFY(!crypt.hasKey());
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    // Without a key both directions return an empty string, print the warning and set
    // ErrorNoKeySet. The warning has to be announced again before the second call.
    QVERIFY(crypt.encryptToString(QStringLiteral("pw")).isEmpty());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoKeySet);
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    QVERIFY(crypt.decryptToString(QStringLiteral("AwIAAAA=")).isEmpty());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoKeySet);

    // A key of 0 counts as set.
    crypt.setKey(0);
    QCOMPARE(crypt.decryptToString(crypt.encryptToString(QStringLiteral("pw"))), QStringLiteral("pw"));
}

void TestTypesCrypt::cipherWrongKeyGivesEmptyPassword()
{
    // A fixed cipher text from the independent encoder (random byte 7).
    QString error;
    // The last arguments are random byte 7, flags 2 for a checksum without compression, and the
    // plain text. With these fixed, the wrong-key case below gives the same outcome on each run.
    const QByteArray fixture = runPythonCodec(
        {QStringLiteral("encode"), keyHex(kKey), QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("hunter2")},
        &error);
    QVERIFY2(!fixture.isNull(), qPrintable(error));
    SimpleCrypt right(kKey);
    QCOMPARE(right.decryptToString(QString::fromLatin1(fixture)), QStringLiteral("hunter2"));
    // The other key differs in the lowest bit of its second byte only. That byte masks block
    // positions 1 and 9, which here hold the first checksum byte and the last character. "hunter2"
    // would come out as "hunter3" with a changed sum, and the two do not match.
    SimpleCrypt wrong(kKey ^ Q_UINT64_C(0x100));
    QCOMPARE(wrong.decryptToString(QString::fromLatin1(fixture)), QString());
    QCOMPARE(wrong.lastError(), SimpleCrypt::ErrorIntegrityFailed);
}

void TestTypesCrypt::passwordKeyCreatedOnceAndPrivate()
{
    const QString path = passwordKeyFilePath();
    QCOMPARE(path, applicationPath + QStringLiteral("/config/.password.key"));
    // With the file gone the next call has to create it; otherwise a key left by an earlier run
    // would be read.
    QFile::remove(path);
    const quint64 first = passwordKey();
    QVERIFY(QFile::exists(path));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for anyone else.
    QCOMPARE(int(st.st_mode & 0777), 0600);
    QCOMPARE(passwordKey(), first);
    // The file holds the key as 16 hexadecimal digits with leading zeros, so a key of 0xff is
    // stored as 00000000000000ff. Whitespace around it is not part of the comparison.
    QCOMPARE(kwqtest::readFile(QStringLiteral("/opt/Kelvo3D/config/.password.key")).trimmed(),
             QByteArray::number(first, 16).rightJustified(16, '0'));

    // Passwords written by one program read back in another through the file.
    SimpleCrypt writer(passwordKey());
    SimpleCrypt reader(passwordKey());
    QCOMPARE(reader.decryptToString(writer.encryptToString(QStringLiteral("ssh"))), QStringLiteral("ssh"));
}

void TestTypesCrypt::passwordKeyKeepsProvisionedValue()
{
    // An existing well-formed file is taken as it is. The trailing newline must be accepted, and
    // the key must not be replaced by a new one.
    QVERIFY(kwqtest::writeFile(QStringLiteral("/opt/Kelvo3D/config/.password.key"), "00000000000000ff\n"));
    QCOMPARE(passwordKey(), quint64(0xff));
}

void TestTypesCrypt::passwordKeyConcurrentFirstUseAgrees()
{
    // Removing the file makes the eight threads compete to create it. All of them must return the
    // one key that ends up stored, or passwords encrypted with a losing key could not be read
    // later.
    QFile::remove(passwordKeyFilePath());
    // The vector has its full size before the threads start, so it never reallocates and each
    // thread writes only its own element.
    std::vector<quint64> keys(8, 0);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < keys.size(); ++i)
        workers.emplace_back([&keys, i] { keys[i] = passwordKey(); });
    // All threads are joined before the results are read, so the plain elements need no further
    // locking.
    for (std::thread &t : workers)
        t.join();
    for (quint64 k : keys)
        QCOMPARE(k, keys.front());
    // A later call reads the stored key, so this compares what the threads returned with what is
    // in the file.
    QCOMPARE(passwordKey(), keys.front());
}

void TestTypesCrypt::passwordKeyMalformedFileKeptAside()
{
    const QString dev = QStringLiteral("/opt/Kelvo3D/config/.password.key");
    QVERIFY(kwqtest::writeFile(dev, "not a key"));
    // The pattern matches anywhere in the message, so the rest of the wording may change as long
    // as "malformed" stays in it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("malformed"));
    const quint64 key = passwordKey();
    // The unreadable content is moved to a file with .bad added to the name, unchanged, so a
    // damaged key can still be inspected or recovered by hand.
    QCOMPARE(kwqtest::readFile(dev + QStringLiteral(".bad")), QByteArray("not a key"));
    // The replacement must have been saved: a second call gives the same key and no further
    // warning is announced for it.
    QCOMPARE(passwordKey(), key);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(passwordKeyFilePath()).constData(), &st), 0);
    // The new file needs the same owner-only permissions as one made on first use, whatever mode
    // the malformed file had.
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

KWQ_TEST_MAIN(TestTypesCrypt)
#include "tst_types_crypt.moc"
