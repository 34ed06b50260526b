// The power-loss record: the byte layout, the round trip, every possible
// cut of a record, the rejections, the cause taken from the name, and a
// write that runs out of space.

#include "allocationwatch.h"
#include "print/powerlossfile.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

namespace {

// Loading a record looks up the size of the G-code file it names, so this file has to exist for
// the tests that check sizes.
const QString kGCodeDev = QStringLiteral("/home/root/part.gcode");
const QByteArray kGCodeContent = "G28\nG1 X1\n";

// No two numbers in the sample are alike, so two fields swapped in writing or reading cannot
// cancel out unnoticed.
PowerLossFile sampleRecord()
{
    PowerLossFile r;
    r.fileName = kwqtest::path(kGCodeDev);
    r.printLineNo = 1234;
    r.printTotalLine = 56789;
    r.printTime = 3601;
    r.totalTime = 7200;
    r.printHeight = 12.4;
    r.totalHeight = 40.2;
    r.printTemperature1 = 210.5;
    r.printTemperature2 = 0.25;
    r.printBedTemperature = 60;
    r.boardBufferSize = 4;
    r.filamentUsed1InMM = 1500.5;
    r.filamentUsed2InMM = 2.5;
    r.estimatedTime = 7100;
    r.estimatedFilament1 = 14.25;
    r.estimatedFilament2 = 1.5;
    // The accented letters take two bytes each in UTF-8, so the hash has 8 characters but 10
    // bytes. A length stored in characters would fail the layout test.
    r.taskHash = QStringLiteral("hash-\u00e9t\u00e9");
    // Far from the real size of the small G-code file, so the tests can tell the stored value from
    // the current size that replaces it when the field is missing.
    r.gcodeInitialFileSize = 987654321;
    r.printInitialTimeStamp = 1700000000;
    r.filamentUsed1InMG = 4470.125;
    r.filamentUsed2InMG = 7.5;
    return r;
}

QString recordPath(const QString &name)
{
    return kwqtest::path(QStringLiteral("/opt/Kelvo3D/") + name);
}

// End offsets of the stored fields, in file order, for name length n and
// hash length h; a field is stored when the record reaches its end.
struct FieldEnd
{
    const char *field;
    int end;
};

// The name starts at 37: 17 bytes of tag, 16 of identifier and 4 of name length. Counters then
// take 4 bytes, and times, heights, temperatures and amounts take 8. The hash has its own 4-byte
// length at 145 + n, which is why it ends at 149 + n + h. A change to the layout must be made here
// too.
QList<FieldEnd> fieldEnds(int n, int h)
{
    return {
        {"fileName", 37 + n},          {"printLineNo", 41 + n},         {"printTotalLine", 45 + n},
        {"printTime", 53 + n},         {"totalTime", 61 + n},           {"printHeight", 69 + n},
        {"totalHeight", 77 + n},       {"printTemperature1", 85 + n},   {"printTemperature2", 93 + n},
        {"printBedTemperature", 101 + n}, {"boardBufferSize", 105 + n}, {"filamentUsed1InMM", 113 + n},
        {"filamentUsed2InMM", 121 + n}, {"estimatedTime", 129 + n},    {"estimatedFilament1", 137 + n},
        {"estimatedFilament2", 145 + n}, {"taskHash", 149 + n + h},     {"gcodeInitialFileSize", 157 + n + h},
        {"printInitialTimeStamp", 165 + n + h}, {"filamentUsed1InMG", 173 + n + h},
        {"filamentUsed2InMG", 181 + n + h},
    };
}

// A field of a record as text, for comparing one field by name.
QString fieldText(const PowerLossFile &r, const QString &field)
{
    const QMap<QString, QString> all{
        {"fileName", r.fileName},
        {"printLineNo", QString::number(r.printLineNo)},
        {"printTotalLine", QString::number(r.printTotalLine)},
        {"printTime", QString::number(r.printTime)},
        {"totalTime", QString::number(r.totalTime)},
        {"printHeight", QString::number(r.printHeight)},
        {"totalHeight", QString::number(r.totalHeight)},
        {"printTemperature1", QString::number(r.printTemperature1)},
        {"printTemperature2", QString::number(r.printTemperature2)},
        {"printBedTemperature", QString::number(r.printBedTemperature)},
        {"boardBufferSize", QString::number(r.boardBufferSize)},
        {"filamentUsed1InMM", QString::number(r.filamentUsed1InMM)},
        {"filamentUsed2InMM", QString::number(r.filamentUsed2InMM)},
        {"estimatedTime", QString::number(r.estimatedTime)},
        {"estimatedFilament1", QString::number(r.estimatedFilament1)},
        {"estimatedFilament2", QString::number(r.estimatedFilament2)},
        {"taskHash", r.taskHash},
        {"gcodeInitialFileSize", QString::number(r.gcodeInitialFileSize)},
        {"printInitialTimeStamp", QString::number(r.printInitialTimeStamp)},
        {"filamentUsed1InMG", QString::number(r.filamentUsed1InMG)},
        {"filamentUsed2InMG", QString::number(r.filamentUsed2InMG)},
    };
    // A name missing from the map gives an empty text on both sides of a comparison, which would
    // then pass without testing anything. The names here and in fieldEnds must therefore match
    // exactly.
    return all.value(field);
}

// Overwrite a 32-bit little-endian field of a record.
void putInt32(QByteArray &bytes, int offset, qint32 value)
{
    // Four bytes replace four, so the size of the record and all later offsets stay the same.
    char le[4];
    qToLittleEndian(value, le);
    bytes.replace(offset, 4, le, 4);
}

QByteArray savedSample()
{
    // The sample is written by the real save code and read back as raw bytes, so the damaged
    // records below differ from a true one just where a test changes them.
    const QString path = recordPath(QStringLiteral("power_sample.powerloss"));
    if (!sampleRecord().saveFile(path))
        qFatal("cannot save the sample record");
    return kwqtest::readHostFile(path);
}

} // namespace

class TestPowerLossFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutAndRoundTrip();
    void cutRecord_data();
    void cutRecord();
    void rejections_data();
    void rejections();
    void negativeHashLength();
    void lengthsBeyondTheFileAreDamage_data();
    void lengthsBeyondTheFileAreDamage();
    void causeFromName_data();
    void causeFromName();
    void missingGCodeFile();
    void saveIntoMissingFolder();
    void shortWriteIsAFailure();
};

// QtTest calls this once before the other tests and before their data tables are built.
void TestPowerLossFile::initTestCase()
{
    QVERIFY(kwqtest::writeFile(kGCodeDev, kGCodeContent));
}

void TestPowerLossFile::layoutAndRoundTrip()
{
    const PowerLossFile saved = sampleRecord();
    const QByteArray bytes = savedSample();
    const QByteArray name = saved.fileName.toUtf8();
    const QByteArray hash = saved.taskHash.toUtf8();
    // 181 is the size of everything apart from the name and hash texts, both counted in UTF-8
    // bytes.
    QCOMPARE(bytes.size(), 181 + name.size() + hash.size());
    QCOMPARE(bytes.left(17), QByteArray("KELVO - POWERLOSS"));
    QCOMPARE(bytes.mid(17, 16).toHex(), QByteArray("f9ebcd3bb23c40338485d04de1b8bc95"));
    // The name length follows the 17-byte tag and the 16-byte identifier, so it sits at 33, in
    // little-endian order whatever the machine.
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 33), name.size());
    QCOMPARE(bytes.mid(37, name.size()), name);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 37 + name.size()), 1234);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 145 + name.size()), hash.size());
    // The time stamp is an 8-byte number, stored after the hash and the 8-byte initial file size,
    // hence 149 + 8 = 157 past the two texts.
    QCOMPARE(qFromLittleEndian<qint64>(bytes.constData() + 157 + name.size() + hash.size()), qint64(1700000000));

    PowerLossFile loaded;
    const QString path = recordPath(QStringLiteral("power_sample.powerloss"));
    QVERIFY(loaded.loadFile(path));
    // Just the field names are used here, so the lengths given for the offsets do not matter.
    for (const FieldEnd &fe : fieldEnds(0, 0))
        QCOMPARE(fieldText(loaded, fe.field), fieldText(saved, fe.field));
    // These three are not in the record. Loading fills them from the path it was given, from the
    // start of the file's name and from the G-code file on disk.
    QCOMPARE(loaded.sourceFileName, path);
    QCOMPARE(loaded.lossType, int(POWER_LOSS));
    QCOMPARE(loaded.gcodeFileSize, qint64(kGCodeContent.size()));

    // Copies carry every field, the unstored ones included.
    PowerLossFile copy(loaded);
    // The copy constructor and the assignment are both exercised, one after the other, so a field
    // forgotten in either would be lost by the end.
    PowerLossFile assigned;
    assigned = copy;
    QCOMPARE(assigned.sourceFileName, path);
    QCOMPARE(assigned.gcodeFileSize, loaded.gcodeFileSize);
    QCOMPARE(assigned.taskHash, saved.taskHash);
}

void TestPowerLossFile::cutRecord_data()
{
    QTest::addColumn<int>("length");
    const int full = savedSample().size();
    // Both ends are included: the empty file at 0 and the whole record at full size.
    for (int length = 0; length <= full; ++length)
        QTest::newRow(qPrintable(QStringLiteral("%1 bytes").arg(length))) << length;
}

void TestPowerLossFile::cutRecord()
{
    QFETCH(int, length);
    const PowerLossFile saved = sampleRecord();
    const int n = saved.fileName.toUtf8().size();
    const int h = saved.taskHash.toUtf8().size();
    const QString path = recordPath(QStringLiteral("serial_cut.powerloss"));
    // The name starts with "serial", so the test also sees that the cause is still taken from the
    // name when the record is cut.
    QVERIFY(kwqtest::writeHostFile(path, savedSample().left(length)));

    PowerLossFile loaded;
    // Supplies the default values that a field must keep when the record ends before it.
    const PowerLossFile fresh;
    const bool ok = loaded.loadFile(path);
    // The fixed part ends with the board buffer size.
    QCOMPARE(ok, length >= 105 + n);
    // The path is recorded even when loading fails.
    QCOMPARE(loaded.sourceFileName, path);
    if (!ok)
        return;
    QCOMPARE(loaded.lossType, int(SERIAL_ERROR));
    // The stored fields are exactly those the record reaches.
    for (const FieldEnd &fe : fieldEnds(n, h)) {
        // A field counts as stored when the cut falls exactly on its end. One byte less and it
        // must keep its default, with no half-read number.
        const QString expected = length >= fe.end ? fieldText(saved, fe.field) : fieldText(fresh, fe.field);
        if (QLatin1String(fe.field) == QLatin1String("gcodeInitialFileSize") && length < fe.end) {
            // Missing: the G-code file's current size stands in.
            QCOMPARE(loaded.gcodeInitialFileSize, qint64(kGCodeContent.size()));
            continue;
        }
        QCOMPARE(fieldText(loaded, fe.field), expected);
    }
}

void TestPowerLossFile::rejections_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray good = savedSample();
    QByteArray magic = good;
    // Replaces the dash in the tag. The length is unchanged, so the size test passes and the tag
    // is what stops the load.
    magic[6] = 'X';
    QByteArray guid = good;
    // Flips one bit inside the identifier, which covers bytes 17 to 32.
    guid[20] = char(guid[20] ^ 0x01);
    QByteArray nameLength = good;
    // With this length the name would end 63 bytes before the end of the file. The fixed part
    // after the name needs 68, so the record cannot hold both.
    putInt32(nameLength, 33, good.size() - 100);
    QByteArray negativeName = good;
    putInt32(negativeName, 33, -1);
    QByteArray withoutName = good.left(17 + 16);
    withoutName += QByteArray(4, '\0') + QByteArray(64, '\0'); // n = 0, fixed part 68 bytes, no tail

    QTest::newRow("100 bytes") << good.left(100) << "file size error";
    QTest::newRow("magic differs in one character") << magic << "tag mismatch";
    QTest::newRow("other identifier") << guid << "guid mismatch";
    QTest::newRow("name length reaching the file size") << nameLength << "file name len error";
    QTest::newRow("negative name length") << negativeName << "file name read error";
    // With an empty name the bed temperature ends at byte 101 and the board buffer size would end
    // at 105. The bytes run out at that tenth field after the name.
    QTest::newRow("101 bytes pass the size test only") << withoutName.left(101) << "tag #10 read error";
}

void TestPowerLossFile::rejections()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = recordPath(QStringLiteral("power_bad.powerloss"));
    QVERIFY(kwqtest::writeHostFile(path, bytes));
    // The expected message must be announced before the load. QtTest fails the row if it does not
    // come, so each record has to be rejected for its own reason.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[PowerLossFile] ") + message));
    PowerLossFile loaded;
    QVERIFY(!loaded.loadFile(path));
}

namespace {

// A message handler is a plain function and cannot capture anything, so the texts are gathered in
// a variable of the file.
QStringList g_messages;

void collectMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages << text;
}

} // namespace

// A negative task hash length reads no bytes: only the hash is reported
// missing, the two milligram fields after it are read but not stored, and
// the load succeeds.
void TestPowerLossFile::negativeHashLength()
{
    const PowerLossFile saved = sampleRecord();
    const int n = saved.fileName.toUtf8().size();
    QByteArray bytes = savedSample();
    // The hash length follows the second estimated filament amount, which ends at 145 + n.
    putInt32(bytes, 145 + n, -1);
    const QString path = recordPath(QStringLiteral("power_hash.powerloss"));
    QVERIFY(kwqtest::writeHostFile(path, bytes));

    PowerLossFile loaded;
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    const bool ok = loaded.loadFile(path);
    // The old handler goes back before the first check, so that QtTest's own output is not
    // collected in its place.
    qInstallMessageHandler(previous);
    QVERIFY(ok);
    // The full list is compared, which shows that the fields after the hash bring no message of
    // their own.
    QCOMPARE(g_messages, QStringList{QStringLiteral("[PowerLossFile] task hash read error")});
    QCOMPARE(loaded.estimatedFilament2, saved.estimatedFilament2);
    QCOMPARE(loaded.taskHash, QString());
    QCOMPARE(loaded.printInitialTimeStamp, qint64(0));
    QCOMPARE(loaded.filamentUsed1InMG, 0.0);
    QCOMPARE(loaded.filamentUsed2InMG, 0.0);
    // The stored size comes after the hash and is not taken, so the current size of the G-code
    // file is used, as with a record cut before that field.
    QCOMPARE(loaded.gcodeInitialFileSize, qint64(kGCodeContent.size()));
}

// Every counted length is checked against the bytes left before it is read,
// and a file far larger than any record is not read at all: a damaged record
// gives a clear error and never a large allocation (a board with little
// memory would abort).
void TestPowerLossFile::lengthsBeyondTheFileAreDamage_data()
{
    QTest::addColumn<int>("field");     // offset of the length (the hash's from the name's end); -1: none
    QTest::addColumn<qint32>("length"); // the length written there, or the file's size
    QTest::addColumn<bool>("loads");    // the fixed part is whole
    QTest::addColumn<QString>("message");
    // The largest 32-bit number, 2 to the power 30, and a modest 1000, which still goes beyond a
    // record of 203 bytes.
    for (const qint32 length : {qint32(0x7fffffff), qint32(0x40000000), qint32(1000)}) {
        QTest::newRow(qPrintable(QStringLiteral("task hash length %1").arg(length)))
            << 145 << length << true << "task hash read error";
        QTest::newRow(qPrintable(QStringLiteral("name length %1").arg(length)))
            << 33 << length << false << "file name len error";
    }
    QTest::newRow("a file of 2 MiB") << -1 << qint32(2 << 20) << false << "file size error";
}

void TestPowerLossFile::lengthsBeyondTheFileAreDamage()
{
    QFETCH(int, field);
    QFETCH(qint32, length);
    QFETCH(bool, loads);
    QFETCH(QString, message);
    // A 203-byte record: a 9-byte name and a 13-byte hash.
    PowerLossFile small = sampleRecord();
    small.fileName = QStringLiteral("/a.gcode!");
    small.taskHash = QStringLiteral("thirteen-byte");
    const QString path = recordPath(QStringLiteral("power_lengths.powerloss"));
    QVERIFY(small.saveFile(path));
    QByteArray bytes = kwqtest::readHostFile(path);
    // 181 fixed bytes, 9 for the name and 13 for the hash. The offsets used below depend on the
    // 9-byte name.
    QCOMPARE(bytes.size(), 203);
    // A negative field pads the file with zeros up to the wanted size. Otherwise the length is
    // overwritten: the name's at 33, the hash's at 145 + 9 = 154, since its offset is counted from
    // the end of the name.
    if (field < 0)
        bytes.append(QByteArray(length - bytes.size(), '\0'));
    else
        putInt32(bytes, field == 33 ? 33 : field + 9, length);
    QVERIFY(kwqtest::writeHostFile(path, bytes));

    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[PowerLossFile] ") + message));
    PowerLossFile loaded;
    // The watch starts right before the load, so the large buffers this test builds itself are not
    // counted.
    kwqtest::LargestAllocation watch;
    const bool ok = loaded.loadFile(path);
    // 64 KiB leaves ample room for a 203-byte record, yet is far below the 2 MiB file and the two
    // huge lengths.
    QVERIFY2(watch.bytes() < 64 * 1024, qPrintable(QString::number(watch.bytes())));
    QCOMPARE(ok, loads);
    if (loads) {
        // The tail from the hash on is not taken.
        QCOMPARE(loaded.printLineNo, small.printLineNo);
        QVERIFY(loaded.taskHash.isEmpty());
        QCOMPARE(loaded.printInitialTimeStamp, qint64(0));
    }
}

void TestPowerLossFile::causeFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("power") << "power_10_22_33_444.powerloss" << int(POWER_LOSS);
    QTest::newRow("serial") << "serial_10_22_33_444.powerloss" << int(SERIAL_ERROR);
    QTest::newRow("file") << "file_10_22_33_444.powerloss" << int(FILE_ERROR);
    // The match respects case, so a capital S is not taken as "serial" and the result falls back
    // to power loss.
    QTest::newRow("capital S") << "Serial_10_22_33_444.powerloss" << int(POWER_LOSS);
    // The result would be the same with or without a match, as power loss is also what an unknown
    // name gives.
    QTest::newRow("prefix not at the start") << "x_power_1.powerloss" << int(POWER_LOSS);
}

void TestPowerLossFile::causeFromName()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    const QString path = recordPath(name);
    QVERIFY(sampleRecord().saveFile(path));
    PowerLossFile loaded;
    // A value that no cause uses, so the check shows that loading sets the field even when the
    // result is the fallback.
    loaded.lossType = 99;
    QVERIFY(loaded.loadFile(path));
    QCOMPARE(loaded.lossType, type);
}

// A record whose G-code file is gone still loads, with a current size of 0. The initial size is
// stored as 0 as well, so both sizes are expected to be 0.
void TestPowerLossFile::missingGCodeFile()
{
    PowerLossFile r = sampleRecord();
    r.fileName = kwqtest::path(QStringLiteral("/media/sda1/gone.gcode"));
    r.gcodeInitialFileSize = 0;
    const QString path = recordPath(QStringLiteral("file_gone.powerloss"));
    QVERIFY(r.saveFile(path));
    PowerLossFile loaded;
    QVERIFY(loaded.loadFile(path));
    QCOMPARE(loaded.gcodeFileSize, qint64(0));
    QCOMPARE(loaded.gcodeInitialFileSize, qint64(0));
}

void TestPowerLossFile::saveIntoMissingFolder()
{
    const QString path = kwqtest::path(QStringLiteral("/opt/Kelvo3D/no-such-dir/power_1.powerloss"));
    // Earlier saves have already run the sync tool, so the log is emptied to make the counts below
    // belong to this test.
    kwqtest::clearToolCalls(QStringLiteral("/bin/./sync"));
    QVERIFY(!sampleRecord().saveFile(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(kwqtest::toolCalls(QStringLiteral("/bin/./sync")).isEmpty());
    // A successful save ends with a file-system sync.
    QVERIFY(sampleRecord().saveFile(recordPath(QStringLiteral("power_synced.powerloss"))));
    // Exactly one call since the log was emptied, so the failed save above added none.
    QCOMPARE(kwqtest::toolCalls(QStringLiteral("/bin/./sync")).size(), 1);
}

void TestPowerLossFile::shortWriteIsAFailure()
{
    // A file-size limit makes the disk "full" after 64 bytes: the record
    // cannot be written whole, and the save must say so, leaving the old
    // record (or none) exactly as it was.
    const QString path = recordPath(QStringLiteral("power_full.powerloss"));
    // A record left by an earlier run would spoil the first pass, which needs the path to be free.
    QFile::remove(path);
    PowerLossFile older = sampleRecord();
    older.printLineNo = 77;
    // The pass without an old record must come first, because the second pass creates one and
    // leaves it there.
    for (const bool withOld : {false, true}) {
        if (withOld)
            QVERIFY(older.saveFile(path));
        const QByteArray before = kwqtest::readHostFile(path);
        struct rlimit saved;
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        // Going over the file-size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write returns an error that the save can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = saved;
        // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        limited.rlim_cur = 64;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
        kwqtest::clearToolCalls(QStringLiteral("/bin/./sync"));
        const bool ok = sampleRecord().saveFile(path);
        // The limit and the signal are put back before any check, since a failed check leaves the
        // function at once and would keep the limit on for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!ok);
        QVERIFY(kwqtest::toolCalls(QStringLiteral("/bin/./sync")).isEmpty());
        QCOMPARE(QFile::exists(path), withOld);
        QCOMPARE(kwqtest::readHostFile(path), before);
        PowerLossFile loaded;
        // In the second pass the old record must still load in full, and its line number 77 tells
        // it from the new one with 1234.
        QCOMPARE(loaded.loadFile(path), withOld);
        if (withOld)
            QCOMPARE(loaded.printLineNo, 77);
    }
    // Nothing but the record is left in its folder.
    const QStringList left =
        QDir(QFileInfo(path).absolutePath()).entryList({"*power_full*"}, QDir::Files | QDir::Hidden);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up if it carried the record's name.
    QCOMPARE(left, QStringList{"power_full.powerloss"});
}

KWQ_TEST_MAIN(TestPowerLossFile)
#include "tst_powerlossfile.moc"
