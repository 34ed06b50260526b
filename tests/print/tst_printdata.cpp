// The slicing profile and the print data file: binary forms, scrambling,
// and rejection of damaged files from the network or removable media.
// One test, TestPrintData, declared in printdatatest.h. This file holds
// the fixture (byte helpers and builders) and the test's main; the profile
// is tested in tst_printdata-profile.cpp, the print data file in
// tst_printdata-file.cpp.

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

namespace printdatatest {

// ---- Byte helpers, written from the format description ----

QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

qint32 intAt(const QByteArray &bytes, int offset)
{
    // The offset is not checked: four bytes must exist from it on. It need not be a multiple of
    // four.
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
    // Byte i gets byte i % 8 of the size, low byte first, and the sum wraps at 256. For a size of
    // 300 (0x12C), 0x2C goes to bytes 0, 8, 16 and 24, 0x01 to 1, 9, 17 and 25, and the rest get
    // 0.
    for (int i = 0; i < 32; ++i)
        key[i] = char(quint8(key[i]) + quint8(quint64(size) >> (8 * (i % 8))));
    return key;
}

// XOR undoes itself, so one function both scrambles and unscrambles. The key index is 0 at the
// given start and repeats after 32 bytes; the argument is a copy, so the caller's image stays as
// it was.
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
    // Even places run through the identifier forwards and odd places backwards, so the key begins
    // with bytes 0 and 15 and ends with 15 and 0.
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
    // The first 30 bytes, a 14-byte tag and a 16-byte identifier, are stored plain. The key comes
    // from the length of the file given, so a file that was cut short does not unscramble.
    return xorFrom(file, 30, profileKey(file.size()));
}

QByteArray unscramble(const QByteArray &file)
{
    return xorFrom(file, 32, printDataKey(file.size()));
}

// Scramble a plain image, first making its stored size match its length.
QByteArray scramble(QByteArray plain)
{
    // The size field lies inside the scrambled range, so it must be set before the XOR, and the
    // key must come from the same length.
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
    // The key length leaves out the terminator, and a NUL inside the key is kept because sizes
    // come from the byte arrays. A one-byte value under flag gives 4 + 4 + 1 + 1 + 1 + 1 = 12
    // bytes.
    return int32Bytes(key.size()) + key + QByteArray(1, '\0') + QByteArray(1, type) + value + QByteArray(1, '\0');
}

QByteArray doubleRecord(const QByteArray &key, double value)
{
    QByteArray bytes(8, '\0');
    quint64 bits;
    // The bits are copied into an integer so that the byte order can be set; a numeric conversion
    // would lose the fraction.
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
    // Each character gives two bytes, low byte first, while the length field counts characters: AB
    // is written as 2 and four bytes. The record count is taken as given, so tests can pass a
    // false one.
    for (const QChar ch : name)
        units += char(ch.unicode() & 0xFF), units += char(ch.unicode() >> 8);
    return int32Bytes(count) + int32Bytes(name.size()) + units + QByteArray(1, '\0') + records;
}

Profile sampleProfile()
{
    Profile profile;
    // The contents cover both boolean values, a line break, a text of 3000 characters and a name
    // outside ASCII. SetCategoryName adds a string record, so seven records are written.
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

// A complete file written by SaveDataFile.
QByteArray sampleFile(int materials)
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

Layout layoutOf(const QByteArray &plain)
{
    Layout l;
    // The plain image must hold two materials, otherwise the later offsets are wrong. Position 36
    // follows the 32-byte head and the 4-byte size. Each block starts with its own length, itself
    // included, so adding it gives the next block; the material count has no length and takes 4
    // bytes.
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
    // A failed QCOMPARE returns from this helper only, so the calling test goes on although it is
    // marked as failed. Floats are compared with Qt's small relative tolerance.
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

} // namespace printdatatest

using namespace printdatatest;

void TestPrintData::initTestCase()
{
    // QtTest runs this before the tests, and mkpath also succeeds if the directory exists already.
    QVERIFY(QDir().mkpath(tempPath(QString())));
}

KWQ_TEST_MAIN(TestPrintData)
