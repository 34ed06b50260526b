// The print data tests (printdatatest.h): the slicing profile, its buffer
// and text forms, the standalone profile file and damaged profiles.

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

// ---- Profile ----

void TestPrintData::emptyProfileBuffer()
{
    // A profile with nothing set still writes 13 bytes: the length 13 itself, a record count of 0
    // and a name length of 0, four bytes each, then the one-byte name terminator.
    Profile profile;
    int size = 0;
    std::unique_ptr<char[]> buffer(profile.GetBuffer(size));
    QCOMPARE(size, 13);
    QCOMPARE(QByteArray(buffer.get(), size), QByteArray::fromHex("0d000000" "00000000" "00000000" "00"));

    Profile loaded;
    // LoadFromBuffer takes the bytes after the length field, so the pointer moves by 4 and the
    // size shrinks by 4.
    QVERIFY(loaded.LoadFromBuffer(buffer.get() + 4, size - 4));
    QVERIFY(loaded.argumentsDouble.empty());
    QVERIFY(loaded.argumentsBoolean.empty());
    QCOMPARE(loaded.argumentsString.size(), size_t(1));
    QCOMPARE(loaded.argumentsString.at("category_name_hex"), std::string());

    // The hexadecimal copy is now a string record of its own.
    std::unique_ptr<char[]> again(loaded.GetBuffer(size));
    // The new record costs 4 bytes of key length, 17 key characters, a terminator, a type byte, 4
    // bytes of value length and a closing terminator: 17 + 11, so the buffer grows from 13 to 41
    // bytes.
    QCOMPARE(size, 13 + int(sizeof("category_name_hex") - 1) + 11);
    QCOMPARE(intAt(QByteArray(again.get(), size), 4), 1);
}

// The category name is stored twice, as UTF-16 units at the head of the buffer and as hexadecimal
// digits under category_name_hex. These checks fix which one a load believes and how it reads the
// digits.
void TestPrintData::categoryNameTravelsAsHex()
{
    QCOMPARE(ConvertValueToHexString(0x4E2D), std::string("4E2D"));
    QCOMPARE(ConvertValueToHexString(0x0041), std::string("0041"));

    Profile profile;
    profile.SetCategoryName(QStringLiteral("AB"));
    QCOMPARE(profile.argumentsString["category_name_hex"], std::string("00410042"));
    int size = 0;
    std::unique_ptr<char[]> buffer(profile.GetBuffer(size));

    // Garble the name field ("AB" -> "XY"): the hexadecimal copy wins.
    QByteArray bytes(buffer.get(), size);
    // The name starts at 12, after length, record count and name length of 4 bytes each, and takes
    // two bytes a unit with the low byte first. The replacement is equally long, so no later
    // offset moves.
    QCOMPARE(bytes.mid(12, 4), QByteArray("A\0B\0", 4));
    bytes.replace(12, 4, QByteArray("X\0Y\0", 4));
    Profile loaded;
    QVERIFY(loaded.LoadFromBuffer(bytes.constData() + 4, size - 4));
    QCOMPARE(loaded.GetCategoryName(), QStringLiteral("AB"));

    // A partial last group: "004" is 0x00 high and 0x4 low.
    Profile partial;
    const QByteArray body = profileBody(1, QStringLiteral("zz"), stringRecord("category_name_hex", "00410042004"));
    QVERIFY(partial.LoadFromBuffer(body.constData(), body.size()));
    QCOMPARE(partial.GetCategoryName(), QStringLiteral("AB") + QChar(4));
    QCOMPARE(partial.argumentsString["category_name_hex"], std::string("004100420004"));
}

void TestPrintData::profileBufferRoundTrip()
{
    const Profile profile = sampleProfile();
    int size = 0;
    std::unique_ptr<char[]> buffer(profile.GetBuffer(size));
    QCOMPARE(size, profile.GetBufferSize());
    // The estimate with true exceeds the buffer by 26: the file's 14-byte tag and 16-byte
    // identifier, less the 4-byte length field that the buffer starts with instead.
    QCOMPARE(size, profile.EstimateProfileFileSize(true) - 26);
    QCOMPARE(intAt(QByteArray(buffer.get(), size), 0), size);

    Profile loaded;
    QVERIFY(loaded.LoadFromBuffer(buffer.get() + 4, size - 4));
    QVERIFY(loaded.CompareProfile(&profile));
    // Strings far beyond any fixed-size area survive whole.
    QCOMPARE(loaded.argumentsString.at("long_text").size(), size_t(3000));
}

void TestPrintData::profileRecordRules()
{
    // The last record for a key wins.
    {
        const QByteArray body = profileBody(2, QString(), doubleRecord("speed", 1.0) + doubleRecord("speed", 2.5));
        Profile profile;
        QVERIFY(profile.LoadFromBuffer(body.constData(), body.size()));
        QCOMPARE(profile.argumentsDouble.at("speed"), 2.5);
    }
    // An unknown type is skipped: the next record starts two bytes after
    // the key's terminator.
    {
        // The loader cannot know how long a value of type 7 is, so it passes over a fixed 4 + 3 +
        // 1 + 2 = 10 bytes. The single q fills the byte after the type; a longer value would put
        // the next record out of step.
        const QByteArray unknown = int32Bytes(3) + "odd" + QByteArray(1, '\0') + QByteArray(1, 7) + QByteArray(1, 'q');
        const QByteArray body = profileBody(2, QString(), unknown + doubleRecord("next", 4.0));
        Profile profile;
        QVERIFY(profile.LoadFromBuffer(body.constData(), body.size()));
        QCOMPARE(profile.argumentsDouble.size(), size_t(1));
        QCOMPARE(profile.argumentsDouble.at("next"), 4.0);
        QVERIFY(profile.argumentsString.count("odd") == 0 && profile.argumentsBoolean.count("odd") == 0);
    }
    // Keys and values are cut at their first NUL; any non-zero byte is true.
    {
        // The declared lengths 4 and 6 still decide how far the reader moves. If it moved by the
        // shortened texts ke and va, the flag record behind them would be read from the wrong
        // place.
        const QByteArray body = profileBody(2, QString(),
                                            stringRecord(QByteArray("ke\0y", 4), QByteArray("va\0lue", 6))
                                                + record("flag", 2, QByteArray(1, 5)));
        Profile profile;
        QVERIFY(profile.LoadFromBuffer(body.constData(), body.size()));
        QCOMPARE(profile.argumentsString.at("ke"), std::string("va"));
        QCOMPARE(profile.argumentsBoolean.at("flag"), true);
    }
}

void TestPrintData::damagedProfileBuffers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("keptKeys");

    const QByteArray first = doubleRecord("first", 1.0);
    QTest::newRow("under 8 bytes") << QByteArray(7, '\0') << QStringList();
    QTest::newRow("negative name length") << (int32Bytes(0) + int32Bytes(-1) + QByteArray(8, '\0')) << QStringList();
    // Three units need 6 bytes and a terminator, 7 in all, but only 6 follow the name length.
    QTest::newRow("name past the end") << (int32Bytes(0) + int32Bytes(3) + QByteArray(6, '\0')) << QStringList();
    // The body is 4 + 4 + 1 + 91 = 100 bytes. Even a skipped record with an empty key takes 7
    // bytes, so 1000 of them cannot fit.
    QTest::newRow("1000 records in 100 bytes")
        << profileBody(1000, QString(), QByteArray(91, '\0')) << QStringList();
    QTest::newRow("negative key length") << profileBody(2, QString(), first + int32Bytes(-5) + QByteArray(20, '\0'))
                                         << QStringList{"first"};
    QTest::newRow("key past the end") << profileBody(2, QString(), first + int32Bytes(40) + QByteArray(20, 'k'))
                                      << QStringList{"first"};
    QTest::newRow("length field cut") << profileBody(2, QString(), first + QByteArray(2, '\0'))
                                      << QStringList{"first"};
    // Key length, key, terminator and type take 4 + 6 + 1 + 1 = 12 bytes, so the cut at 15 leaves
    // 3 of the double's 8.
    QTest::newRow("double value cut") << profileBody(2, QString(), first + doubleRecord("second", 2.0).left(15))
                                      << QStringList{"first"};
    QTest::newRow("bool value cut") << profileBody(2, QString(), first + record("flag", 2, QByteArray(1, 1)).left(10))
                                    << QStringList{"first"};
    QTest::newRow("negative string length")
        << profileBody(2, QString(), first + record("s", 3, int32Bytes(-1) + QByteArray(8, 'v'))) << QStringList{"first"};
    // The string's declared length runs one byte past the buffer.
    QByteArray longString = stringRecord("s", "abcd");
    longString.chop(1);
    // Offset 7 is past the key length, the one-letter key, its terminator and the type. The length
    // there becomes 5 while just the four letters are left behind it.
    setIntAt(longString, 4 + 1 + 1 + 1, 5);
    QTest::newRow("string one byte past the end") << profileBody(2, QString(), first + longString) << QStringList{"first"};
    QTest::newRow("string terminator missing")
        << profileBody(2, QString(), first + stringRecord("s", "abcd").chopped(1)) << QStringList{"first"};
}

void TestPrintData::damagedProfileBuffers()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, keptKeys);
    Profile profile;
    // A failed load reports false but keeps the records read before the damage, so a caller must
    // not take a non-empty profile for a good one.
    QVERIFY(!profile.LoadFromBuffer(body.constData(), body.size()));
    QStringList keys;
    for (const auto &entry : profile.argumentsDouble)
        keys << QString::fromStdString(entry.first);
    for (const auto &entry : profile.argumentsBoolean)
        keys << QString::fromStdString(entry.first);
    for (const auto &entry : profile.argumentsString)
        keys << QString::fromStdString(entry.first);
    // Keys are gathered from the doubles, booleans and strings in that order. A completed load of
    // a nameless profile also adds category_name_hex, as emptyProfileBuffer shows; its absence
    // here means that a failed load stops before that step.
    QCOMPARE(keys, keptKeys);
}

void TestPrintData::appendTextForm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QByteArray>("expected");

    // The precision is a least number of decimals, not a limit: 1.5 gains a zero at 2 places,
    // while 0.125 keeps its third digit. Each entry ends with the byte 0x08.
    QTest::newRow("double 1.5, 2 places") << "double" << 1.5 << 2 << QByteArray("k=1.50\x08");
    QTest::newRow("double 1.5, 0 places") << "double" << 1.5 << 0 << QByteArray("k=1.5\x08");
    QTest::newRow("double 2.0, 8 places") << "double" << 2.0 << 8 << QByteArray("k=2.00000000\x08");
    QTest::newRow("double 0.125, 2 places") << "double" << 0.125 << 2 << QByteArray("k=0.125\x08");
    QTest::newRow("int truncates toward zero") << "int" << -2.9 << 0 << QByteArray("k=-2\x08");
    QTest::newRow("int of a small negative") << "int" << -0.5 << 0 << QByteArray("k=0\x08");
    QTest::newRow("bool true") << "bool" << 1.0 << 0 << QByteArray("k=True\x08");
    QTest::newRow("bool false") << "bool" << 0.0 << 0 << QByteArray("k=False\x08");
    QTest::newRow("string") << "string" << 0.0 << 0 << QByteArray("k=PLA+\x08");
}

void TestPrintData::appendTextForm()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QByteArray, expected);

    Profile profile;
    // One key is set in three maps with different contents, so a method that read the wrong map
    // would give another text. APPEND_INT works from the double, as -2.9 gives -2.
    profile.argumentsDouble["k"] = value;
    profile.argumentsBoolean["k"] = value != 0.0;
    profile.argumentsString["k"] = "PLA+";
    std::string text = "pre;";
    if (kind == "double")
        profile.APPEND_DOUBLE(text, "k", precision);
    else if (kind == "int")
        profile.APPEND_INT(text, "k");
    else if (kind == "bool")
        profile.APPEND_BOOL(text, "k");
    else
        profile.APPEND_STRING(text, "k");
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("pre;") + expected);

    // A missing key is inserted first.
    Profile empty;
    std::string missing;
    empty.APPEND_DOUBLE(missing, "absent", 1);
    // The inserted value is 0, and one place gives 0.0. Asking for the text of an unset key
    // therefore changes the profile, and a later comparison sees the new entry.
    QCOMPARE(QByteArray::fromStdString(missing), QByteArray("absent=0.0\x08"));
    QCOMPARE(empty.argumentsDouble.count("absent"), size_t(1));
}

void TestPrintData::compareProfile()
{
    Profile profile = sampleProfile();
    std::unique_ptr<Profile> clone(profile.Clone());
    QVERIFY(profile.CompareProfile(clone.get()));
    clone->SetProfileName("other name");
    QVERIFY(profile.CompareProfile(clone.get()));

    // nextafter gives the very next double above 0.2, so doubles are compared exactly, with no
    // tolerance.
    clone->argumentsDouble["layer_height"] = std::nextafter(0.2, 1.0);
    QVERIFY(!profile.CompareProfile(clone.get()));

    Profile withNan = sampleProfile();
    withNan.argumentsDouble["nan"] = std::numeric_limits<double>::quiet_NaN();
    std::unique_ptr<Profile> nanClone(withNan.Clone());
    // NaN is unequal to itself, so a profile that holds one differs even from its own clone.
    QVERIFY(!withNan.CompareProfile(nanClone.get()));

    Profile copy;
    copy.argumentsDouble["stale"] = 1.0;
    // Loading from another profile replaces the contents, so the stale key is gone. A null source
    // leaves everything as it was.
    copy.LoadData(&profile);
    QVERIFY(copy.CompareProfile(&profile));
    copy.LoadData(nullptr);
    QVERIFY(copy.CompareProfile(&profile));
    copy.SetCategoryName(QStringLiteral("Fine \u4e2e"));
    QVERIFY(!copy.CompareProfile(&profile));
}

void TestPrintData::standaloneProfileFile()
{
    const std::string path = tempPath(QStringLiteral("sample.profile")).toStdString();
    const Profile profile = sampleProfile();
    profile.SaveData(path);
    const QByteArray file = kwqtest::readHostFile(QString::fromStdString(path));
    QCOMPARE(file.size(), profile.EstimateProfileFileSize(false));
    QCOMPARE(file.left(14), QByteArray("CTUW - PROFILE"));
    QCOMPARE(file.mid(14, 16), QByteArray(reinterpret_cast<const char *>(PROFILEGUID), 16));
    const QByteArray plain = unscrambleProfile(file);
    // Two doubles, two booleans and three strings make 7 records; the third string is
    // category_name_hex, which SetCategoryName added.
    QCOMPARE(intAt(plain, 30), 7);
    // The file keeps the name in UTF-8, unlike the buffer's UTF-16, and the length counts bytes:
    // five for the letters and space, three for the last character.
    QCOMPARE(plain.mid(34, 4 + 8 + 1), int32Bytes(8) + QStringLiteral("Fine \u4e2d").toUtf8() + QByteArray(1, '\0'));

    Profile loaded;
    QVERIFY(loaded.LoadData(path));
    QVERIFY(loaded.CompareProfile(&profile));
    QCOMPARE(loaded.GetProfileName(), path);

    // Without a file name it writes to its own profile name.
    loaded.argumentsDouble["extra"] = 1.0;
    loaded.SaveData(std::string());
    Profile again;
    QVERIFY(again.LoadData(path));
    QCOMPARE(again.argumentsDouble.at("extra"), 1.0);

    // The image handed in is not changed.
    QByteArray image = file;
    Profile raw;
    QVERIFY(raw.LoadDataRaw(reinterpret_cast<const unsigned char *>(image.constData()), image.size(), true));
    QCOMPARE(image, file);
    QVERIFY(raw.CompareProfile(&profile));

    // An unopenable target is silently not written.
    profile.SaveData(tempPath(QStringLiteral("no-such-dir/x.profile")).toStdString());
    QVERIFY(!QFile::exists(tempPath(QStringLiteral("no-such-dir/x.profile"))));
}

void TestPrintData::independentProfileFixtureLoads()
{
#ifndef KWQ_PRINTDATA_FIXTURE_DIR
    KWQ_SKIP_MISSING("python3 was not found when the tests were configured");
#else
    const std::string fixture = KWQ_PRINTDATA_FIXTURE_DIR "/fixture.profile";
    Profile profile;
    QVERIFY(profile.LoadData(fixture));
    QCOMPARE(profile.GetCategoryName(), QStringLiteral("Fine \u4e2d PLA"));
    QCOMPARE(profile.argumentsDouble.at("layer_height"), 0.2);
    QCOMPARE(profile.argumentsDouble.at("wall_count"), 3.0);
    QCOMPARE(profile.argumentsBoolean.at("support_enable"), true);
    QCOMPARE(profile.argumentsString.at("start_gcode"), std::string("G28\nG1 Z5"));

    const std::string again = tempPath(QStringLiteral("fixture-again.profile")).toStdString();
    profile.SaveData(again);
    // Saving what was loaded must give the fixture's exact bytes, which ties down record order,
    // name encoding and scrambling at once. Hexadecimal makes a mismatch readable in the test
    // output.
    QCOMPARE(kwqtest::readHostFile(QString::fromStdString(again)).toHex(), kwqtest::readHostFile(QString::fromStdString(fixture)).toHex());
#endif
}

void TestPrintData::damagedProfileFiles_data()
{
    QTest::addColumn<QByteArray>("file");

    const std::string path = tempPath(QStringLiteral("base.profile")).toStdString();
    sampleProfile().SaveData(path);
    const QByteArray good = kwqtest::readHostFile(QString::fromStdString(path));
    const QByteArray plain = unscrambleProfile(good);
    // The key depends on the file size, so an altered image is scrambled again with the key for
    // its own length. The damage then lies under a correct scrambling and reaches the parser's own
    // checks.
    const auto rescramble = [](const QByteArray &image) { return xorFrom(image, 30, profileKey(image.size())); };
    const auto patched = [&](int offset, qint32 value) {
        QByteArray copy = plain;
        setIntAt(copy, offset, value);
        return rescramble(copy);
    };
    QByteArray wrongTag = good;
    wrongTag[0] = 'X';
    QByteArray wrongGuid = good;
    wrongGuid[29] = char(wrongGuid[29] ^ 4);

    QTest::newRow("33 bytes") << good.left(33);
    QTest::newRow("wrong tag") << wrongTag;
    QTest::newRow("wrong identifier") << wrongGuid;
    QTest::newRow("negative name length") << patched(34, -1);
    QTest::newRow("name past the end") << patched(34, plain.size());
    QTest::newRow("too many records") << patched(30, 1000000);
    QTest::newRow("cut inside a record") << rescramble(plain.left(plain.size() - 20));
    // These bytes still carry the key for the old size. One less changes the low size byte, which
    // goes into every fourth key byte, so the record count at 30 and the name length at 34 already
    // come out wrong.
    QTest::newRow("scrambled with the wrong size") << good.left(good.size() - 1);
}

void TestPrintData::damagedProfileFiles()
{
    QFETCH(QByteArray, file);
    const QString path = tempPath(QStringLiteral("damaged.profile"));
    QVERIFY(kwqtest::writeHostFile(path, file));
    Profile profile;
    QVERIFY(!profile.LoadData(path.toStdString()));
}

