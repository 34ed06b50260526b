// The print data tests (printdatatest.h): the print data file, its round
// trip, the independent fixture, damaged files and what a load keeps.

#include "printdatatest.h"

#include "print/printdatafile.h"
#include "print/profile.h"
#include "testroot.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace printdatatest;

// ---- Print data file ----

void TestPrintData::saveAndLoadRoundTrip()
{
    // This call has to come first, because the checks below open sample.data by name and nothing
    // else in this test writes it.
    const QByteArray file = sampleFile();
    QVERIFY(!file.isEmpty());
    // The tag and the identifier fill the first 32 bytes and are compared on the file as stored,
    // so they have to stay unscrambled.
    QCOMPARE(file.left(16), QByteArray("CUTW - PRINTDATA"));
    QCOMPARE(file.mid(16, 16), QByteArray(reinterpret_cast<const char *>(PRINTDATAGUID), 16));
    QVERIFY(PrintDataFile::checkValid(tempPath(QStringLiteral("sample.data"))));

    PrintDataFile loaded;
    QVERIFY2(loaded.LoadDataFile(tempPath(QStringLiteral("sample.data"))), qPrintable(loaded.errorString()));
    // QVERIFY returns from the test when it fails, so a missing profile ends the test here instead
    // of being dereferenced two lines later.
    QVERIFY(loaded.printProf);
    const Profile profile = sampleProfile();
    QVERIFY(loaded.printProf->CompareProfile(&profile));
    comparePrinter(loaded.machineInfo, samplePrinter());
    QCOMPARE(loaded.materialInfos.size(), size_t(2));
    compareMaterial(loaded.materialInfos[0], sampleMaterial("PLA White", 1.75f));
    compareMaterial(loaded.materialInfos[1], sampleMaterial("PETG", 2.75f));
    QCOMPARE(bytesOf(loaded.snapshotBuf, loaded.snapshotSize), SNAPSHOT);
    QCOMPARE(bytesOf(loaded.snapshotAlphaBuf, loaded.snapshotAlphaSize), ALPHA);

    // A deep copy outlives its source.
    PrintDataFile copy;
    {
        // The inner block destroys source before copy is read. Had Load only taken over the
        // pointers to the profile and the images, the checks after the block would read freed
        // memory.
        PrintDataFile source;
        QVERIFY(source.LoadDataFile(tempPath(QStringLiteral("sample.data"))));
        copy.Load(source);
    }
    QVERIFY(copy.printProf && copy.printProf->CompareProfile(&profile));
    QCOMPARE(copy.materialInfos.size(), size_t(2));
    QCOMPARE(bytesOf(copy.snapshotBuf, copy.snapshotSize), SNAPSHOT);
    QCOMPARE(bytesOf(copy.snapshotAlphaBuf, copy.snapshotAlphaSize), ALPHA);
}

// The round trip can't notice a mistake that reader and writer share, since the two would cancel
// out. Here the expected values are spelled out by hand and the input comes from a separate
// encoder, so the reader is measured against the format and then the writer against the same
// bytes.
void TestPrintData::independentFixtureLoads()
{
#ifndef KWQ_PRINTDATA_FIXTURE_DIR
    KWQ_SKIP_MISSING("python3 was not found when the tests were configured");
#else
    const QString fixture = QStringLiteral(KWQ_PRINTDATA_FIXTURE_DIR "/fixture.data");
    QVERIFY(PrintDataFile::checkValid(fixture));
    PrintDataFile data;
    QVERIFY2(data.LoadDataFile(fixture), qPrintable(data.errorString()));

    QVERIFY(data.printProf);
    const Profile &profile = *data.printProf;
    QCOMPARE(profile.GetCategoryName(), QStringLiteral("Fine \u4e2d PLA"));
    QCOMPARE(profile.argumentsDouble.size(), size_t(3));
    // QCOMPARE compares doubles with a small tolerance, so these lines would accept a rounding
    // error. The byte comparison at the end of the test is the exact one.
    QCOMPARE(profile.argumentsDouble.at("layer_height"), 0.2);
    QCOMPARE(profile.argumentsDouble.at("print_speed"), 60.0);
    QCOMPARE(profile.argumentsDouble.at("wall_count"), 3.0);
    QCOMPARE(profile.argumentsBoolean.at("support_enable"), true);
    QCOMPARE(profile.argumentsBoolean.at("raft_enable"), false);
    QCOMPARE(profile.argumentsString.at("start_gcode"), std::string("G28\nG1 Z5"));
    QCOMPARE(profile.argumentsString.at("material_name"), std::string("PLA"));

    PrinterInfo printer = samplePrinter();
    // The fixture's printer matches the sample printer except for this dimension. Changing
    // samplePrinter therefore also changes what the fixture has to contain.
    printer.machine_dim_y = 220.0f;
    comparePrinter(data.machineInfo, printer);

    QCOMPARE(data.materialInfos.size(), size_t(2));
    MaterialInfo first = sampleMaterial("PLA White", 1.75f);
    compareMaterial(data.materialInfos[0], first);
    MaterialInfo second;
    second.filament_name = "PETG";
    second.filament_diameter = 2.85f;
    second.filament_density = 1270.0f;
    // The four prices all differ, so a loader that mixed up two of the price fields would fail
    // here.
    second.filament_price_cn = 160.0f;
    second.filament_price_us = 32.0f;
    second.filament_price_jp = 4200.0f;
    second.filament_price_kor = 31000.0f;
    second.filament_compensation = 102.0f;
    compareMaterial(data.materialInfos[1], second);
    QCOMPARE(bytesOf(data.snapshotBuf, data.snapshotSize), QByteArray("\x89PNG\r\n\x1a\nsnapshot-bytes"));
    QCOMPARE(bytesOf(data.snapshotAlphaBuf, data.snapshotAlphaSize), QByteArray("\x89PNG\r\n\x1a\nalpha"));

    // The writer produces the very same bytes as the independent encoder.
    const QString again = tempPath(QStringLiteral("fixture-again.data"));
    QVERIFY(data.SaveDataFile(again));
    // Equal bytes need the same order of records and fields as well as the same values. The hex
    // form keeps a mismatch readable, because the files are binary.
    QCOMPARE(kwqtest::readHostFile(again).toHex(), kwqtest::readHostFile(fixture).toHex());
#endif
}

// Each row carries one kind of damage and a part of the error text expected for it. The text
// matters as much as the failure: it shows that the load stopped at the intended check and not at
// an earlier one.
void TestPrintData::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");

    const QByteArray good = sampleFile();
    QVERIFY(!good.isEmpty());
    const QByteArray plain = unscramble(good);
    const Layout l = layoutOf(plain);
    // A section's length field counts its own four bytes, so the last section's offset plus its
    // length has to land exactly on the end of the file. If it doesn't, the offsets used for the
    // rows below are wrong.
    QCOMPARE(l.alpha + intAt(plain, l.alpha), plain.size());

    // A plain image with one int32 replaced, scrambled again.
    const auto patched = [&](int offset, qint32 value) {
        QByteArray copy = plain;
        setIntAt(copy, offset, value);
        return scramble(copy);
    };
    // The image cut at an offset, with its stored size made to match, so
    // that the section checks are reached.
    const auto cut = [&](int length) { return scramble(plain.left(length)); };

    // These edits go straight into the scrambled file, because the first 32 bytes are stored in
    // plain form.
    QByteArray wrongTag = good;
    wrongTag[3] = 'X';
    QByteArray wrongGuid = good;
    wrongGuid[20] = char(wrongGuid[20] ^ 1);
    QByteArray extraBytes = good + "trailing";

    // The fixed header takes 36 bytes: 32 for tag and identifier and 4 for the stored size. 35 is
    // the longest input that is still too short, and the row "header only" below is the shortest
    // that gets past this check.
    QTest::newRow("35 bytes") << good.left(35) << "file too short";
    QTest::newRow("empty") << QByteArray() << "file too short";
    QTest::newRow("wrong tag") << wrongTag << "wrong tag";
    QTest::newRow("wrong identifier") << wrongGuid << "wrong format identifier";
    {
        // scramble() can't be used here, since it would make the stored size match again. The
        // bytes from offset 32 on are scrambled directly, with the key for the real size, so the
        // field decodes to one less than the file holds.
        QByteArray low = plain;
        setIntAt(low, 32, plain.size() - 1);
        QTest::newRow("stored size one less") << xorFrom(low, 32, printDataKey(low.size())) << "stored size";
    }
    QTest::newRow("trailing bytes") << extraBytes << "stored size";
    QTest::newRow("header only") << cut(36) << "profile section: length truncated";

    // The loader takes the field's own 4 bytes off the stored length before checking it. A stored
    // 0 thus gives -4, and the smallest valid value is 4, which means an empty section.
    QTest::newRow("profile length 0") << patched(l.profile, 0) << "profile section: negative length";
    // In 32-bit arithmetic the minimum less 4 would wrap round to 2147483644 and look like a huge
    // positive length. It still has to be reported as negative.
    QTest::newRow("profile length minimum int") << patched(l.profile, std::numeric_limits<qint32>::min())
                                              << "profile section: negative length";
    QTest::newRow("profile length maximum int") << patched(l.profile, std::numeric_limits<qint32>::max())
                                              << "profile section: length 2147483643 runs past the end";
    // The length field is whole, but only 36 bytes follow it, fewer than it promises.
    QTest::newRow("profile cut") << cut(l.profile + 40) << "profile section: length";
    {
        QByteArray copy = plain;
        // The section length stays correct, so the length check passes and the failure has to come
        // from reading the records inside the section.
        setIntAt(copy, l.profile + 4, 1000000);  // record count
        QTest::newRow("profile records past the section") << scramble(copy) << "profile section: malformed";
    }

    // A stored 3 less the field's own 4 bytes gives the -1 in the message.
    QTest::newRow("printer length negative") << patched(l.printer, 3) << "printer section: negative length -1";
    // The whole file's size is too much for any section, since the header and the profile section
    // already lie before this one.
    QTest::newRow("printer length past the end") << patched(l.printer, plain.size()) << "printer section: length";
    QTest::newRow("printer cut") << cut(l.printer + 20) << "printer section: length";
    QTest::newRow("printer length field cut") << cut(l.printer + 2) << "printer section: length truncated";
    // Only the name's length inside the section is changed. The section's own length still fits
    // the file, so the error is "malformed" and not a length error.
    QTest::newRow("printer name too long") << patched(l.printer + 4, 50) << "printer section: malformed";
    QTest::newRow("printer name negative") << patched(l.printer + 4, -7) << "printer section: malformed";

    QTest::newRow("material count cut") << cut(l.count + 1) << "material count truncated";
    // Both real materials load first. The loader then takes the bytes of the snapshot section for
    // a third material and has to stop there, whatever the count says.
    QTest::newRow("material count huge") << patched(l.count, std::numeric_limits<qint32>::max())
                                         << "material section 2:";
    QTest::newRow("material length negative") << patched(l.material1, -100) << "material section 1: negative length";
    // 0x40000000 is 1073741824, and less the 4 bytes of the field it gives the 1073741820 in the
    // message.
    QTest::newRow("material length past the end") << patched(l.material0, 0x40000000)
                                                  << "material section 0: length 1073741820 runs past the end";
    QTest::newRow("material cut") << cut(l.material1 + 12) << "material section 1: length";

    QTest::newRow("snapshot length 2") << patched(l.snapshot, 2) << "snapshot: negative length -2";
    QTest::newRow("snapshot length minimum int") << patched(l.snapshot, std::numeric_limits<qint32>::min())
                                               << "snapshot: negative length";
    QTest::newRow("snapshot length past the end") << patched(l.snapshot, 1000) << "snapshot: length 996 runs past";
    QTest::newRow("snapshot cut") << cut(l.snapshot + 8) << "snapshot: length";
    QTest::newRow("snapshot length field cut") << cut(l.snapshot + 3) << "snapshot: length truncated";

    QTest::newRow("second image length 0") << patched(l.alpha, 0) << "second image: negative length -4";
    // The right stored value is the image size plus 4. One more than that asks for 14 bytes where
    // 13 are left, so this tests the limit exactly.
    QTest::newRow("second image past the end") << patched(l.alpha, ALPHA.size() + 5) << "second image: length 14 runs past";
    QTest::newRow("second image cut") << cut(l.alpha + 6) << "second image: length";
    QTest::newRow("second image length field cut") << cut(l.alpha + 2) << "second image: length truncated";
}

// Every damaged input is loaded twice into the same object, first from memory and then from a
// file, and a good file follows. State left behind by a failed load would therefore show up in the
// next one.
void TestPrintData::damagedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);

    PrintDataFile data;
    QVERIFY(!loadBytes(data, file));
    QVERIFY2(data.errorString().contains(error), qPrintable(data.errorString()));
    // An image size is 0 exactly when there is no image.
    QCOMPARE(data.snapshotSize == 0, data.snapshotBuf == nullptr);
    QCOMPARE(data.snapshotAlphaSize == 0, data.snapshotAlphaBuf == nullptr);

    // The same through a file, and the file is left as it was.
    const QString path = tempPath(QStringLiteral("damaged.data"));
    QVERIFY(kwqtest::writeHostFile(path, file));
    QVERIFY(!data.LoadDataFile(path));
    QVERIFY(data.errorString().contains(error));
    QCOMPARE(kwqtest::readHostFile(path), file);

    // The object is usable again afterwards.
    QVERIFY(loadBytes(data, sampleFile()));
    // A successful load has to clear the error text of the failed ones before it.
    QCOMPARE(data.errorString(), QString());
}

// checkValid reports its reason only as a debug message, so the rows hold message texts, and an
// empty text marks the file that has to pass.
void TestPrintData::checkValidMessages_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    const QByteArray good = sampleFile();
    QByteArray wrongTag = good;
    wrongTag[0] = 'c';
    QByteArray wrongGuid = good;
    wrongGuid[31] = char(wrongGuid[31] ^ 0x80);
    QByteArray low = unscramble(good);
    setIntAt(low, 32, low.size() - 1);

    QTest::newRow("missing") << QByteArray("<none>") << "can not open";
    QTest::newRow("35 bytes") << good.left(35) << "file size is invalid";
    QTest::newRow("wrong tag") << wrongTag << "tag is mis";
    QTest::newRow("wrong identifier") << wrongGuid << "guid is mis";
    QTest::newRow("stored size one less") << xorFrom(low, 32, printDataKey(low.size())) << "size is mis";
    QTest::newRow("trailing bytes") << (good + "x") << "size is mis";
    QTest::newRow("valid") << good << QString();
}

void TestPrintData::checkValidMessages()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);

    const QString path = tempPath(QStringLiteral("check.data"));
    // The rows share one path, so a file left by an earlier row would make the "missing" row find
    // something to open.
    QFile::remove(path);
    if (file != "<none>")
        QVERIFY(kwqtest::writeHostFile(path, file));
    if (message.isEmpty()) {
        QVERIFY(PrintDataFile::checkValid(path));
        return;
    }
    // The expected message has to be announced before the call. It is matched as a whole, so the
    // row's text must be complete and not just a part of it, and the test fails if the message
    // never appears.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[PrintDataFile] ") + message));
    QVERIFY(!PrintDataFile::checkValid(path));
}

void TestPrintData::emptySectionsLoad()
{
    // No materials, an empty snapshot (length field 4); the second image is
    // still read.
    PrintDataFile data;
    // Saving is refused without a profile, so a blank one is set even though this test is about
    // the other sections.
    data.SetProfile(Profile());
    QVERIFY(data.SaveDataFile(tempPath(QStringLiteral("bare.data"))));
    QByteArray plain = unscramble(kwqtest::readHostFile(tempPath(QStringLiteral("bare.data"))));
    // The material count follows the 36-byte header, the profile section and the printer section.
    // Both lengths include their own field, so adding them to 36 gives the offset directly.
    const int count = 36 + intAt(plain, 36) + intAt(plain, 36 + intAt(plain, 36));
    QCOMPARE(intAt(plain, count), 0);
    QCOMPARE(intAt(plain, count + 4), 4);
    // Give the second image three bytes.
    plain.chop(4);
    // The empty second image was nothing but its 4-byte length field, which has just been removed.
    // The new length 7 is that field plus the three bytes of "png". The file grows by three bytes,
    // and scramble() brings the stored size into line.
    plain += int32Bytes(7) + "png";

    PrintDataFile loaded;
    QVERIFY2(loadBytes(loaded, scramble(plain)), qPrintable(loaded.errorString()));
    QVERIFY(loaded.materialInfos.empty());
    QCOMPARE(loaded.snapshotSize, 0);
    QVERIFY(!loaded.snapshotBuf);
    QCOMPARE(bytesOf(loaded.snapshotAlphaBuf, loaded.snapshotAlphaSize), QByteArray("png"));
}

void TestPrintData::failedMaterialStaysInList()
{
    QByteArray plain = unscramble(sampleFile());
    const Layout l = layoutOf(plain);
    // The second material's name length no longer fits its section.
    setIntAt(plain, l.material1 + 4, intAt(plain, l.material1 + 4) + 1);
    PrintDataFile data;
    QVERIFY(!loadBytes(data, scramble(plain)));
    QVERIFY(data.errorString().contains("material section 1: malformed"));
    // The entry that failed is counted too, so after a failed load the size of the list doesn't
    // tell how many materials were read completely. The return value has to be checked first.
    QCOMPARE(data.materialInfos.size(), size_t(2));
    compareMaterial(data.materialInfos[0], sampleMaterial("PLA White", 1.75f));
    // Fields after the name keep their defaults.
    const MaterialInfo defaults;
    QCOMPARE(data.materialInfos[1].filament_diameter, defaults.filament_diameter);
    QCOMPARE(data.materialInfos[1].filament_compensation, defaults.filament_compensation);
    // The sample file stores 2.75 for this material. The default has to differ from that, or the
    // checks above couldn't tell an untouched field from one that was read.
    QCOMPARE(defaults.filament_diameter, 2.93f);
}

// The second file has fewer materials, another profile key and no images. Anything that a load
// failed to reset would remain visible from the first file.
void TestPrintData::reloadHoldsOnlyTheSecondFile()
{
    PrintDataFile second;
    Profile other;
    other.argumentsDouble["only_here"] = 1.0;
    second.SetProfile(other);
    second.AddMaterialInfo(sampleMaterial("ABS", 1.75f));
    QVERIFY(second.SaveDataFile(tempPath(QStringLiteral("second.data"))));

    PrintDataFile data;
    QVERIFY(loadBytes(data, sampleFile()));
    QCOMPARE(data.materialInfos.size(), size_t(2));
    QVERIFY(data.LoadDataFile(tempPath(QStringLiteral("second.data"))));
    // Appending to the old list instead of replacing it would give three materials here.
    QCOMPARE(data.materialInfos.size(), size_t(1));
    QCOMPARE(data.materialInfos[0].filament_name, std::string("ABS"));
    QVERIFY(data.printProf->argumentsDouble.count("only_here") == 1);
    QVERIFY(data.printProf->argumentsDouble.count("layer_height") == 0);
    QCOMPARE(data.snapshotSize, 0);
    QCOMPARE(data.snapshotAlphaSize, 0);
}

void TestPrintData::scrambledByteChangesProfileNotHeader()
{
    QByteArray file = sampleFile();
    const Layout l = layoutOf(unscramble(file));
    // Flip a byte inside the first record's key.
    file[l.profile + 12 + 2 * 6 + 1 + 4 + 1] = char(file[l.profile + 12 + 2 * 6 + 1 + 4 + 1] ^ 0x20);
    const QString path = tempPath(QStringLiteral("flipped.data"));
    QVERIFY(kwqtest::writeHostFile(path, file));
    // The damage lies behind the 36-byte header and the file size is unchanged, so checkValid
    // still accepts the file. Its result says nothing about the contents of the sections.
    QVERIFY(PrintDataFile::checkValid(path));
    PrintDataFile data;
    const Profile expected = sampleProfile();
    // Either outcome will do: the load fails, or it succeeds with a different profile. The profile
    // is only dereferenced when the load succeeded.
    QVERIFY(!data.LoadDataFile(path) || !data.printProf->CompareProfile(&expected));
}

void TestPrintData::saveWithoutProfileKeepsFile()
{
    const QString path = tempPath(QStringLiteral("keep.data"));
    QVERIFY(kwqtest::writeHostFile(path, "old content"));
    PrintDataFile data;
    // The missing profile has to be noticed before the target is opened for writing, or the old
    // content would already be lost when the save fails.
    QVERIFY(!data.SaveDataFile(path));
    QVERIFY(data.errorString().contains("no profile"));
    QCOMPARE(kwqtest::readHostFile(path), QByteArray("old content"));
}

void TestPrintData::snapshotNeedsBothImages()
{
    PrintDataFile data;
    data.SetModelSnapshot("abc", 3, "de", 2);
    QCOMPARE(bytesOf(data.snapshotBuf, data.snapshotSize), QByteArray("abc"));
    // Replacing the images from their own buffers is safe.
    data.SetModelSnapshot(data.snapshotAlphaBuf, data.snapshotAlphaSize, data.snapshotBuf, data.snapshotSize);
    QCOMPARE(bytesOf(data.snapshotBuf, data.snapshotSize), QByteArray("de"));
    QCOMPARE(bytesOf(data.snapshotAlphaBuf, data.snapshotAlphaSize), QByteArray("abc"));
    // Missing or negative sizes leave both images empty.
    data.SetModelSnapshot("abc", 3, nullptr, 2);
    QVERIFY(!data.snapshotBuf && data.snapshotSize == 0 && !data.snapshotAlphaBuf && data.snapshotAlphaSize == 0);
    data.SetModelSnapshot("abc", -3, "de", 2);
    QVERIFY(!data.snapshotBuf && data.snapshotSize == 0 && !data.snapshotAlphaBuf && data.snapshotAlphaSize == 0);
}


// The scrambling gives the bytes of the format's byte-by-byte rule for any
// length, starting key index and buffer alignment, and one call over a
// buffer equals calls over its pieces with the running index carried on.
void TestPrintData::scramblingAnyLengthAndStart()
{
    const QByteArray key = printDataKey(1234567);
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    // The buffer must be at least as long as the largest length below, 1037. The pattern repeats
    // only every 256 bytes, so data taken from a wrong position nearby gives a different result.
    QByteArray plain(1100, '\0');
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char((i * 131 + 7) & 0xFF);
    // The lengths lie on and around multiples of 8, 32 and 64, where code that works on larger
    // blocks has to hand over to single bytes. Length 0 must change neither the buffer nor the
    // index.
    for (const int length : {0, 1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 95, 1000, 1037}) {
        for (const int first : {0, 1, 7, 8, 31}) {
            for (const int align : {0, 1, 3, 7}) {
                // The bytes before the aligned start are filled with 'z', so that a write in front
                // of the buffer is noticed.
                QByteArray room(length + align, 'z');
                std::memcpy(room.data() + align, plain.constData(), size_t(length));
                int index = first;
                PrintDataFile::encodeBuffer(reinterpret_cast<unsigned char *>(room.data() + align), length, index,
                                            keyBytes);
                QByteArray expected = plain.left(length);
                // This is the rule itself, one byte at a time. With length 9 and key index 31, the
                // bytes meet key bytes 31, 0, 1 and so on up to 7, and the index has to end at (31
                // + 9) % 32 = 8.
                for (int i = 0; i < length; ++i)
                    expected[i] = char(expected[i] ^ key[(first + i) % 32]);
                const QString where = QStringLiteral("length %1, key index %2, offset %3").arg(length).arg(first).arg(align);
                QVERIFY2(room.mid(align) == expected, qPrintable(where));
                QVERIFY2(room.left(align) == QByteArray(align, 'z'), qPrintable(where));
                QVERIFY2(index == (first + length) % 32, qPrintable(where));
            }
        }
    }
    // Pieces of odd lengths with the index carried on.
    QByteArray whole = plain;
    int wholeIndex = 5;
    PrintDataFile::encodeBuffer(reinterpret_cast<unsigned char *>(whole.data()), whole.size(), wholeIndex, keyBytes);
    QByteArray pieces = plain;
    int index = 5;
    int at = 0;
    // The pieces add up to 1100, the whole buffer. The index runs through 5, 8, 9, 17, 18, 6 and 7
    // at their starts and ends at 17, the same as for the single call.
    for (const int piece : {3, 1, 40, 33, 500, 1, 522}) {
        PrintDataFile::encodeBuffer(reinterpret_cast<unsigned char *>(pieces.data() + at), piece, index, keyBytes);
        at += piece;
    }
    QCOMPARE(at, plain.size());
    QCOMPARE(pieces, whole);
    QCOMPARE(index, wholeIndex);
}
