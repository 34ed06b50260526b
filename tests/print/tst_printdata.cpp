// The slicing profile and the print data file: binary forms, scrambling,
// and rejection of damaged files from the network or removable media.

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

namespace {

// ---- Byte helpers, written from the format description ----

QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

qint32 intAt(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

void setIntAt(QByteArray &bytes, int offset, qint32 value)
{
    bytes.replace(offset, 4, int32Bytes(value));
}

// The print data file key: identifier and second half interleaved, then
// the size's eight bytes added to each group of eight.
QByteArray printDataKey(qint64 size)
{
    QByteArray key(32, '\0');
    for (int i = 0; i < 16; ++i) {
        key[2 * i] = char(PRINTDATAGUID[i]);
        key[2 * i + 1] = char(XORPREKEY[i]);
    }
    for (int i = 0; i < 32; ++i)
        key[i] = char(quint8(key[i]) + quint8(quint64(size) >> (8 * (i % 8))));
    return key;
}

QByteArray xorFrom(QByteArray bytes, int start, const QByteArray &key)
{
    for (int i = start; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ key[(i - start) % 32]);
    return bytes;
}

// The standalone profile key: the identifier interleaved with itself
// reversed, then the size's four bytes added in turn.
QByteArray profileKey(int size)
{
    QByteArray key(32, '\0');
    for (int i = 0; i < 16; ++i) {
        key[2 * i] = char(PROFILEGUID[i]);
        key[2 * i + 1] = char(PROFILEGUID[15 - i]);
    }
    for (int j = 0; j < 32; ++j)
        key[j] = char(quint8(key[j]) + quint8(quint32(size) >> (8 * (j % 4))));
    return key;
}

QByteArray unscrambleProfile(const QByteArray &file)
{
    return xorFrom(file, 30, profileKey(file.size()));
}

QByteArray unscramble(const QByteArray &file)
{
    return xorFrom(file, 32, printDataKey(file.size()));
}

// Scramble a plain image, first making its stored size match its length.
QByteArray scramble(QByteArray plain)
{
    setIntAt(plain, 32, plain.size());
    return xorFrom(plain, 32, printDataKey(plain.size()));
}

QString tempPath(const QString &name)
{
    return kwqtest::path(QStringLiteral("/tmp/printdata/") + name);
}

bool loadBytes(PrintDataFile &data, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return data.LoadDataFile(buffer);
}

// ---- Profile buffer builders ----

QByteArray record(const QByteArray &key, char type, const QByteArray &value)
{
    return int32Bytes(key.size()) + key + QByteArray(1, '\0') + QByteArray(1, type) + value + QByteArray(1, '\0');
}

QByteArray doubleRecord(const QByteArray &key, double value)
{
    QByteArray bytes(8, '\0');
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, bytes.data());
    return record(key, 1, bytes);
}

QByteArray stringRecord(const QByteArray &key, const QByteArray &value)
{
    return record(key, 3, int32Bytes(value.size()) + value);
}

// A profile buffer after its length field: N, u, the UTF-16 name, 0, records.
QByteArray profileBody(qint32 count, const QString &name, const QByteArray &records)
{
    QByteArray units;
    for (const QChar ch : name)
        units += char(ch.unicode() & 0xFF), units += char(ch.unicode() >> 8);
    return int32Bytes(count) + int32Bytes(name.size()) + units + QByteArray(1, '\0') + records;
}

Profile sampleProfile()
{
    Profile profile;
    profile.argumentsDouble["layer_height"] = 0.2;
    profile.argumentsDouble["infill"] = 15.0;
    profile.argumentsBoolean["support"] = true;
    profile.argumentsBoolean["raft"] = false;
    profile.argumentsString["start_gcode"] = "G28\nG1 Z5";
    profile.argumentsString[std::string("long_text")] = std::string(3000, 'x');
    profile.SetCategoryName(QStringLiteral("Fine \u4e2d"));
    return profile;
}

PrinterInfo samplePrinter()
{
    PrinterInfo info;
    info.machine_type = "KWQ One";
    info.machine_dim_x = 220.0f;
    info.machine_dim_y = 221.5f;
    info.machine_dim_z = 250.0f;
    info.machine_step_e = 93.0f;
    info.machine_nozzle_diameter = 0.6f;
    info.machine_heat_bed = true;
    info.machine_compensation_x = 99.5f;
    info.machine_compensation_y = 101.25f;
    info.machine_extruder_num = 2;
    info.machine_offset_x2 = 18.0f;
    info.machine_offset_y2 = -1.5f;
    info.machine_filament_1 = 7;
    info.machine_filament_2 = 9;
    info.machine_baudrate = 115200;
    return info;
}

MaterialInfo sampleMaterial(const char *name, float diameter)
{
    MaterialInfo info;
    info.filament_name = name;
    info.filament_diameter = diameter;
    info.filament_density = 1240.0f;
    info.filament_price_cn = 120.0f;
    info.filament_price_us = 25.0f;
    info.filament_price_jp = 3000.0f;
    info.filament_price_kor = 20000.0f;
    info.filament_compensation = 98.0f;
    return info;
}

const QByteArray SNAPSHOT("\x89PNG\r\n\x1a\nsnapshot", 16);
const QByteArray ALPHA("\x89PNG\r\n\x1a\nalpha", 13);

// A complete file written by SaveDataFile.
QByteArray sampleFile(int materials = 2)
{
    PrintDataFile data;
    data.SetProfile(sampleProfile());
    data.SetPrinterInfo(samplePrinter());
    for (int i = 0; i < materials; ++i)
        data.AddMaterialInfo(sampleMaterial(i == 0 ? "PLA White" : "PETG", 1.75f + i));
    data.SetModelSnapshot(SNAPSHOT.constData(), SNAPSHOT.size(), ALPHA.constData(), ALPHA.size());
    const QString path = tempPath(QStringLiteral("sample.data"));
    if (!data.SaveDataFile(path))
        return QByteArray();
    return kwqtest::readHostFile(path);
}

// Offsets of the sections in a plain image.
struct Layout
{
    int profile, printer, count, material0, material1, snapshot, alpha;
};

Layout layoutOf(const QByteArray &plain)
{
    Layout l;
    l.profile = 36;
    l.printer = l.profile + intAt(plain, l.profile);
    l.count = l.printer + intAt(plain, l.printer);
    l.material0 = l.count + 4;
    l.material1 = l.material0 + intAt(plain, l.material0);
    l.snapshot = l.material1 + intAt(plain, l.material1);
    l.alpha = l.snapshot + intAt(plain, l.snapshot);
    return l;
}

void comparePrinter(const PrinterInfo &a, const PrinterInfo &b)
{
    QCOMPARE(a.machine_type, b.machine_type);
    QCOMPARE(a.machine_dim_x, b.machine_dim_x);
    QCOMPARE(a.machine_dim_y, b.machine_dim_y);
    QCOMPARE(a.machine_dim_z, b.machine_dim_z);
    QCOMPARE(a.machine_step_e, b.machine_step_e);
    QCOMPARE(a.machine_nozzle_diameter, b.machine_nozzle_diameter);
    QCOMPARE(a.machine_heat_bed, b.machine_heat_bed);
    QCOMPARE(a.machine_compensation_x, b.machine_compensation_x);
    QCOMPARE(a.machine_compensation_y, b.machine_compensation_y);
    QCOMPARE(a.machine_extruder_num, b.machine_extruder_num);
    QCOMPARE(a.machine_offset_x2, b.machine_offset_x2);
    QCOMPARE(a.machine_offset_y2, b.machine_offset_y2);
    QCOMPARE(a.machine_filament_1, b.machine_filament_1);
    QCOMPARE(a.machine_filament_2, b.machine_filament_2);
    QCOMPARE(a.machine_baudrate, b.machine_baudrate);
}

void compareMaterial(const MaterialInfo &a, const MaterialInfo &b)
{
    QCOMPARE(a.filament_name, b.filament_name);
    QCOMPARE(a.filament_diameter, b.filament_diameter);
    QCOMPARE(a.filament_density, b.filament_density);
    QCOMPARE(a.filament_price_cn, b.filament_price_cn);
    QCOMPARE(a.filament_price_us, b.filament_price_us);
    QCOMPARE(a.filament_price_jp, b.filament_price_jp);
    QCOMPARE(a.filament_price_kor, b.filament_price_kor);
    QCOMPARE(a.filament_compensation, b.filament_compensation);
}

QByteArray bytesOf(const char *buf, int size)
{
    return buf ? QByteArray(buf, size) : QByteArray();
}

} // namespace

class TestPrintData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Profile
    void emptyProfileBuffer();
    void categoryNameTravelsAsHex();
    void profileBufferRoundTrip();
    void profileRecordRules();
    void damagedProfileBuffers_data();
    void damagedProfileBuffers();
    void appendTextForm_data();
    void appendTextForm();
    void compareProfile();
    void standaloneProfileFile();
    void independentProfileFixtureLoads();
    void damagedProfileFiles_data();
    void damagedProfileFiles();

    // Print data file
    void saveAndLoadRoundTrip();
    void independentFixtureLoads();
    void damagedFiles_data();
    void damagedFiles();
    void checkValidMessages_data();
    void checkValidMessages();
    void emptySectionsLoad();
    void failedMaterialStaysInList();
    void reloadHoldsOnlyTheSecondFile();
    void scrambledByteChangesProfileNotHeader();
    void saveWithoutProfileKeepsFile();
    void snapshotNeedsBothImages();
};

void TestPrintData::initTestCase()
{
    QVERIFY(QDir().mkpath(tempPath(QString())));
}

// ---- Profile ----

void TestPrintData::emptyProfileBuffer()
{
    Profile profile;
    int size = 0;
    std::unique_ptr<char[]> buffer(profile.GetBuffer(size));
    QCOMPARE(size, 13);
    QCOMPARE(QByteArray(buffer.get(), size), QByteArray::fromHex("0d000000" "00000000" "00000000" "00"));

    Profile loaded;
    QVERIFY(loaded.LoadFromBuffer(buffer.get() + 4, size - 4));
    QVERIFY(loaded.argumentsDouble.empty());
    QVERIFY(loaded.argumentsBoolean.empty());
    QCOMPARE(loaded.argumentsString.size(), size_t(1));
    QCOMPARE(loaded.argumentsString.at("category_name_hex"), std::string());

    // The hexadecimal copy is now a string record of its own.
    std::unique_ptr<char[]> again(loaded.GetBuffer(size));
    QCOMPARE(size, 13 + int(sizeof("category_name_hex") - 1) + 11);
    QCOMPARE(intAt(QByteArray(again.get(), size), 4), 1);
}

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
    QTest::newRow("name past the end") << (int32Bytes(0) + int32Bytes(3) + QByteArray(6, '\0')) << QStringList();
    QTest::newRow("1000 records in 100 bytes")
        << profileBody(1000, QString(), QByteArray(91, '\0')) << QStringList();
    QTest::newRow("negative key length") << profileBody(2, QString(), first + int32Bytes(-5) + QByteArray(20, '\0'))
                                         << QStringList{"first"};
    QTest::newRow("key past the end") << profileBody(2, QString(), first + int32Bytes(40) + QByteArray(20, 'k'))
                                      << QStringList{"first"};
    QTest::newRow("length field cut") << profileBody(2, QString(), first + QByteArray(2, '\0'))
                                      << QStringList{"first"};
    QTest::newRow("double value cut") << profileBody(2, QString(), first + doubleRecord("second", 2.0).left(15))
                                      << QStringList{"first"};
    QTest::newRow("bool value cut") << profileBody(2, QString(), first + record("flag", 2, QByteArray(1, 1)).left(10))
                                    << QStringList{"first"};
    QTest::newRow("negative string length")
        << profileBody(2, QString(), first + record("s", 3, int32Bytes(-1) + QByteArray(8, 'v'))) << QStringList{"first"};
    // The string's declared length runs one byte past the buffer.
    QByteArray longString = stringRecord("s", "abcd");
    longString.chop(1);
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
    QVERIFY(!profile.LoadFromBuffer(body.constData(), body.size()));
    QStringList keys;
    for (const auto &entry : profile.argumentsDouble)
        keys << QString::fromStdString(entry.first);
    for (const auto &entry : profile.argumentsBoolean)
        keys << QString::fromStdString(entry.first);
    for (const auto &entry : profile.argumentsString)
        keys << QString::fromStdString(entry.first);
    QCOMPARE(keys, keptKeys);
}

void TestPrintData::appendTextForm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QByteArray>("expected");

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

    clone->argumentsDouble["layer_height"] = std::nextafter(0.2, 1.0);
    QVERIFY(!profile.CompareProfile(clone.get()));

    Profile withNan = sampleProfile();
    withNan.argumentsDouble["nan"] = std::numeric_limits<double>::quiet_NaN();
    std::unique_ptr<Profile> nanClone(withNan.Clone());
    QVERIFY(!withNan.CompareProfile(nanClone.get()));

    Profile copy;
    copy.argumentsDouble["stale"] = 1.0;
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
    QCOMPARE(intAt(plain, 30), 7);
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
    QSKIP("python3 was not found when the tests were configured");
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

// ---- Print data file ----

void TestPrintData::saveAndLoadRoundTrip()
{
    const QByteArray file = sampleFile();
    QVERIFY(!file.isEmpty());
    QCOMPARE(file.left(16), QByteArray("CUTW - PRINTDATA"));
    QCOMPARE(file.mid(16, 16), QByteArray(reinterpret_cast<const char *>(PRINTDATAGUID), 16));
    QVERIFY(PrintDataFile::checkValid(tempPath(QStringLiteral("sample.data"))));

    PrintDataFile loaded;
    QVERIFY2(loaded.LoadDataFile(tempPath(QStringLiteral("sample.data"))), qPrintable(loaded.errorString()));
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
        PrintDataFile source;
        QVERIFY(source.LoadDataFile(tempPath(QStringLiteral("sample.data"))));
        copy.Load(source);
    }
    QVERIFY(copy.printProf && copy.printProf->CompareProfile(&profile));
    QCOMPARE(copy.materialInfos.size(), size_t(2));
    QCOMPARE(bytesOf(copy.snapshotBuf, copy.snapshotSize), SNAPSHOT);
    QCOMPARE(bytesOf(copy.snapshotAlphaBuf, copy.snapshotAlphaSize), ALPHA);
}

void TestPrintData::independentFixtureLoads()
{
#ifndef KWQ_PRINTDATA_FIXTURE_DIR
    QSKIP("python3 was not found when the tests were configured");
#else
    const QString fixture = QStringLiteral(KWQ_PRINTDATA_FIXTURE_DIR "/fixture.data");
    QVERIFY(PrintDataFile::checkValid(fixture));
    PrintDataFile data;
    QVERIFY2(data.LoadDataFile(fixture), qPrintable(data.errorString()));

    QVERIFY(data.printProf);
    const Profile &profile = *data.printProf;
    QCOMPARE(profile.GetCategoryName(), QStringLiteral("Fine \u4e2d PLA"));
    QCOMPARE(profile.argumentsDouble.size(), size_t(3));
    QCOMPARE(profile.argumentsDouble.at("layer_height"), 0.2);
    QCOMPARE(profile.argumentsDouble.at("print_speed"), 60.0);
    QCOMPARE(profile.argumentsDouble.at("wall_count"), 3.0);
    QCOMPARE(profile.argumentsBoolean.at("support_enable"), true);
    QCOMPARE(profile.argumentsBoolean.at("raft_enable"), false);
    QCOMPARE(profile.argumentsString.at("start_gcode"), std::string("G28\nG1 Z5"));
    QCOMPARE(profile.argumentsString.at("material_name"), std::string("PLA"));

    PrinterInfo printer = samplePrinter();
    printer.machine_dim_y = 220.0f;
    comparePrinter(data.machineInfo, printer);

    QCOMPARE(data.materialInfos.size(), size_t(2));
    MaterialInfo first = sampleMaterial("PLA White", 1.75f);
    compareMaterial(data.materialInfos[0], first);
    MaterialInfo second;
    second.filament_name = "PETG";
    second.filament_diameter = 2.85f;
    second.filament_density = 1270.0f;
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
    QCOMPARE(kwqtest::readHostFile(again).toHex(), kwqtest::readHostFile(fixture).toHex());
#endif
}

void TestPrintData::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");

    const QByteArray good = sampleFile();
    QVERIFY(!good.isEmpty());
    const QByteArray plain = unscramble(good);
    const Layout l = layoutOf(plain);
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

    QByteArray wrongTag = good;
    wrongTag[3] = 'X';
    QByteArray wrongGuid = good;
    wrongGuid[20] = char(wrongGuid[20] ^ 1);
    QByteArray extraBytes = good + "trailing";

    QTest::newRow("35 bytes") << good.left(35) << "file too short";
    QTest::newRow("empty") << QByteArray() << "file too short";
    QTest::newRow("wrong tag") << wrongTag << "wrong tag";
    QTest::newRow("wrong identifier") << wrongGuid << "wrong format identifier";
    {
        QByteArray low = plain;
        setIntAt(low, 32, plain.size() - 1);
        QTest::newRow("stored size one less") << xorFrom(low, 32, printDataKey(low.size())) << "stored size";
    }
    QTest::newRow("trailing bytes") << extraBytes << "stored size";
    QTest::newRow("header only") << cut(36) << "profile section: length truncated";

    QTest::newRow("profile length 0") << patched(l.profile, 0) << "profile section: negative length";
    QTest::newRow("profile length minimum int") << patched(l.profile, std::numeric_limits<qint32>::min())
                                              << "profile section: negative length";
    QTest::newRow("profile length maximum int") << patched(l.profile, std::numeric_limits<qint32>::max())
                                              << "profile section: length 2147483643 runs past the end";
    QTest::newRow("profile cut") << cut(l.profile + 40) << "profile section: length";
    {
        QByteArray copy = plain;
        setIntAt(copy, l.profile + 4, 1000000);  // record count
        QTest::newRow("profile records past the section") << scramble(copy) << "profile section: malformed";
    }

    QTest::newRow("printer length negative") << patched(l.printer, 3) << "printer section: negative length -1";
    QTest::newRow("printer length past the end") << patched(l.printer, plain.size()) << "printer section: length";
    QTest::newRow("printer cut") << cut(l.printer + 20) << "printer section: length";
    QTest::newRow("printer length field cut") << cut(l.printer + 2) << "printer section: length truncated";
    QTest::newRow("printer name too long") << patched(l.printer + 4, 50) << "printer section: malformed";
    QTest::newRow("printer name negative") << patched(l.printer + 4, -7) << "printer section: malformed";

    QTest::newRow("material count cut") << cut(l.count + 1) << "material count truncated";
    QTest::newRow("material count huge") << patched(l.count, std::numeric_limits<qint32>::max())
                                         << "material section 2:";
    QTest::newRow("material length negative") << patched(l.material1, -100) << "material section 1: negative length";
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
    QTest::newRow("second image past the end") << patched(l.alpha, ALPHA.size() + 5) << "second image: length 14 runs past";
    QTest::newRow("second image cut") << cut(l.alpha + 6) << "second image: length";
    QTest::newRow("second image length field cut") << cut(l.alpha + 2) << "second image: length truncated";
}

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
    QCOMPARE(data.errorString(), QString());
}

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
    QFile::remove(path);
    if (file != "<none>")
        QVERIFY(kwqtest::writeHostFile(path, file));
    if (message.isEmpty()) {
        QVERIFY(PrintDataFile::checkValid(path));
        return;
    }
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[PrintDataFile] ") + message));
    QVERIFY(!PrintDataFile::checkValid(path));
}

void TestPrintData::emptySectionsLoad()
{
    // No materials, an empty snapshot (length field 4); the second image is
    // still read.
    PrintDataFile data;
    data.SetProfile(Profile());
    QVERIFY(data.SaveDataFile(tempPath(QStringLiteral("bare.data"))));
    QByteArray plain = unscramble(kwqtest::readHostFile(tempPath(QStringLiteral("bare.data"))));
    const int count = 36 + intAt(plain, 36) + intAt(plain, 36 + intAt(plain, 36));
    QCOMPARE(intAt(plain, count), 0);
    QCOMPARE(intAt(plain, count + 4), 4);
    // Give the second image three bytes.
    plain.chop(4);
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
    QCOMPARE(data.materialInfos.size(), size_t(2));
    compareMaterial(data.materialInfos[0], sampleMaterial("PLA White", 1.75f));
    // Fields after the name keep their defaults.
    const MaterialInfo defaults;
    QCOMPARE(data.materialInfos[1].filament_diameter, defaults.filament_diameter);
    QCOMPARE(data.materialInfos[1].filament_compensation, defaults.filament_compensation);
    QCOMPARE(defaults.filament_diameter, 2.93f);
}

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
    QVERIFY(PrintDataFile::checkValid(path));
    PrintDataFile data;
    const Profile expected = sampleProfile();
    QVERIFY(!data.LoadDataFile(path) || !data.printProf->CompareProfile(&expected));
}

void TestPrintData::saveWithoutProfileKeepsFile()
{
    const QString path = tempPath(QStringLiteral("keep.data"));
    QVERIFY(kwqtest::writeHostFile(path, "old content"));
    PrintDataFile data;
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

KWQ_TEST_MAIN(TestPrintData)
#include "tst_printdata.moc"
