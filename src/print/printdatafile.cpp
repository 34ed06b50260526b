#include "printdatafile.h"

#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <climits>
#include <cstring>

const unsigned char PRINTDATAGUID[16] = {
    0x0B, 0x82, 0x6D, 0x18, 0x99, 0xCD, 0xE1, 0xBD,
    0x7B, 0xD7, 0x00, 0xB7, 0x7F, 0x53, 0xBC, 0x0C};

const unsigned char XORPREKEY[16] = {
    0x3F, 0xFC, 0x2A, 0x4E, 0xF4, 0xEA, 0x11, 0x06,
    0xA5, 0x77, 0x22, 0xB5, 0x86, 0xFB, 0x65, 0xF0};

namespace {

const char PRINTDATA_TAG[] = "CUTW - PRINTDATA";
constexpr int TAG_SIZE = 16;
constexpr int GUID_SIZE = 16;
constexpr int HEADER_SIZE = TAG_SIZE + GUID_SIZE;
constexpr int KEY_SIZE = 32;
// Tag, identifier and the stored size.
constexpr qint64 MIN_FILE_SIZE = HEADER_SIZE + 4;
// Fixed bytes of the printer section after its name and terminator, and of
// a material section.
constexpr int PRINTER_FIELDS_SIZE = 53;
constexpr int MATERIAL_FIELDS_SIZE = 28;
// Length field, name length field and the name's terminator.
constexpr int SECTION_OVERHEAD = 9;

// Build the 32-byte key from the format identifier, the second key half and
// the file size: the two halves interleaved, then the size's eight bytes
// added to every group of eight.
void GetXORKEY(unsigned char *keyBuf, const unsigned char *GUIDARR, const unsigned char *prekey, qint64 filesize)
{
    for (int i = 0; i < 16; ++i) {
        keyBuf[2 * i] = GUIDARR[i];
        keyBuf[2 * i + 1] = prekey[i];
    }
    const quint64 size = quint64(filesize);
    for (int q = 0; q < 4; ++q) {
        for (int j = 0; j < 8; ++j)
            keyBuf[8 * q + j] = static_cast<unsigned char>(keyBuf[8 * q + j] + ((size >> (8 * j)) & 0xFF));
    }
}

qint32 int32At(const char *p)
{
    return qFromLittleEndian<qint32>(p);
}

float floatAt(const char *p)
{
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

char *putInt32(char *out, qint32 value)
{
    qToLittleEndian<qint32>(value, out);
    return out + 4;
}

char *putFloat(char *out, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint32>(bits, out);
    return out + 4;
}

char *putBytes(char *out, const char *data, qint64 size)
{
    if (size > 0)
        std::memcpy(out, data, size_t(size));
    return out + size;
}

char *copyBuffer(const char *data, int size)
{
    char *copy = new char[size];
    std::memcpy(copy, data, size_t(size));
    return copy;
}

// Write one material section (length field included) at out.
char *putMaterial(char *out, const MaterialInfo &info)
{
    const qint32 n = qint32(info.filament_name.size());
    out = putInt32(out, info.GetBufferSize());
    out = putInt32(out, n);
    out = putBytes(out, info.filament_name.data(), n);
    *out++ = 0;
    out = putFloat(out, info.filament_diameter);
    out = putFloat(out, info.filament_density);
    out = putFloat(out, info.filament_price_cn);
    out = putFloat(out, info.filament_price_us);
    out = putFloat(out, info.filament_price_jp);
    out = putFloat(out, info.filament_price_kor);
    out = putFloat(out, info.filament_compensation);
    return out;
}

// Reads scrambled blocks in file order with one running key index.
class ScrambledReader
{
public:
    ScrambledReader(QIODevice &device, const unsigned char *key) : m_device(device), m_key(key) {}

    // Read exactly size bytes and unscramble them; false on a short read.
    bool read(qint64 size, QByteArray &out)
    {
        out = m_device.read(size);
        if (out.size() != size)
            return false;
        PrintDataFile::encodeBuffer(reinterpret_cast<unsigned char *>(out.data()), int(out.size()), m_keyIdx, m_key);
        return true;
    }

    bool readInt32(qint32 &value)
    {
        QByteArray bytes;
        if (!read(4, bytes))
            return false;
        value = int32At(bytes.constData());
        return true;
    }

private:
    QIODevice &m_device;
    const unsigned char *m_key;
    int m_keyIdx = 0;
};

} // namespace

PrinterInfo::PrinterInfo()
    : machine_type("new printer"),
      machine_dim_x(305.0f),
      machine_dim_y(205.0f),
      machine_dim_z(175.0f),
      machine_step_e(0.0f),
      machine_nozzle_diameter(0.4f),
      machine_heat_bed(false),
      machine_compensation_x(100.0f),
      machine_compensation_y(100.0f),
      machine_extruder_num(1),
      machine_offset_x2(25.0f),
      machine_offset_y2(0.0f),
      machine_filament_1(0),
      machine_filament_2(0),
      machine_baudrate(250000)
{
}

bool PrinterInfo::LoadFromBuffer(const char *buf, int size)
{
    if (!buf || size < 4)
        return false;
    const qint32 n = int32At(buf);
    if (n < 0 || n >= size - 4)
        return false;
    machine_type.assign(buf + 4, size_t(n));
    if (size - 4 - n - 1 != PRINTER_FIELDS_SIZE)
        return false;
    const char *p = buf + 5 + n;
    machine_dim_x = floatAt(p);
    machine_dim_y = floatAt(p + 4);
    machine_dim_z = floatAt(p + 8);
    machine_step_e = floatAt(p + 12);
    machine_nozzle_diameter = floatAt(p + 16);
    machine_heat_bed = p[20] != 0;
    machine_compensation_x = floatAt(p + 21);
    machine_compensation_y = floatAt(p + 25);
    machine_extruder_num = int32At(p + 29);
    machine_offset_x2 = floatAt(p + 33);
    machine_offset_y2 = floatAt(p + 37);
    machine_filament_1 = int32At(p + 41);
    machine_filament_2 = int32At(p + 45);
    machine_baudrate = int32At(p + 49);
    return true;
}

int PrinterInfo::GetBufferSize() const
{
    return int(machine_type.size()) + SECTION_OVERHEAD + PRINTER_FIELDS_SIZE;
}

char *PrinterInfo::GetBuffer(int &size) const
{
    size = GetBufferSize();
    char *buffer = new char[size]();
    const qint32 n = qint32(machine_type.size());
    char *out = putInt32(buffer, size);
    out = putInt32(out, n);
    out = putBytes(out, machine_type.data(), n);
    *out++ = 0;
    out = putFloat(out, machine_dim_x);
    out = putFloat(out, machine_dim_y);
    out = putFloat(out, machine_dim_z);
    out = putFloat(out, machine_step_e);
    out = putFloat(out, machine_nozzle_diameter);
    *out++ = machine_heat_bed ? 1 : 0;
    out = putFloat(out, machine_compensation_x);
    out = putFloat(out, machine_compensation_y);
    out = putInt32(out, machine_extruder_num);
    out = putFloat(out, machine_offset_x2);
    out = putFloat(out, machine_offset_y2);
    out = putInt32(out, machine_filament_1);
    out = putInt32(out, machine_filament_2);
    putInt32(out, machine_baudrate);
    return buffer;
}

MaterialInfo::MaterialInfo()
    : filament_name("new filament"),
      filament_diameter(2.93f),
      filament_density(1300.0f),
      filament_price_cn(150.0f),
      filament_price_us(30.0f),
      filament_price_jp(4500.0f),
      filament_price_kor(27000.0f),
      filament_compensation(100.0f)
{
}

bool MaterialInfo::LoadFromBuffer(const char *buf, int size)
{
    if (!buf || size < 4)
        return false;
    const qint32 n = int32At(buf);
    if (n < 0 || n >= size - 4)
        return false;
    filament_name.assign(buf + 4, size_t(n));
    if (size - 4 - n - 1 != MATERIAL_FIELDS_SIZE)
        return false;
    const char *p = buf + 5 + n;
    filament_diameter = floatAt(p);
    filament_density = floatAt(p + 4);
    filament_price_cn = floatAt(p + 8);
    filament_price_us = floatAt(p + 12);
    filament_price_jp = floatAt(p + 16);
    filament_price_kor = floatAt(p + 20);
    filament_compensation = floatAt(p + 24);
    return true;
}

int MaterialInfo::GetBufferSize() const
{
    return int(filament_name.size()) + SECTION_OVERHEAD + MATERIAL_FIELDS_SIZE;
}

PrintDataFile::PrintDataFile()
    : printProf(nullptr),
      snapshotBuf(nullptr),
      snapshotSize(0),
      snapshotAlphaBuf(nullptr),
      snapshotAlphaSize(0)
{
}

PrintDataFile::~PrintDataFile()
{
    Reset();
}

void PrintDataFile::Load(const PrintDataFile &other)
{
    if (&other == this)
        return;
    delete printProf;
    printProf = other.printProf ? other.printProf->Clone() : nullptr;
    machineInfo = other.machineInfo;
    materialInfos = other.materialInfos;

    delete[] snapshotBuf;
    snapshotBuf = nullptr;
    snapshotSize = 0;
    if (other.snapshotBuf && other.snapshotSize >= 1) {
        snapshotBuf = copyBuffer(other.snapshotBuf, other.snapshotSize);
        snapshotSize = other.snapshotSize;
    }
    delete[] snapshotAlphaBuf;
    snapshotAlphaBuf = nullptr;
    snapshotAlphaSize = 0;
    if (other.snapshotAlphaBuf && other.snapshotAlphaSize >= 1) {
        snapshotAlphaBuf = copyBuffer(other.snapshotAlphaBuf, other.snapshotAlphaSize);
        snapshotAlphaSize = other.snapshotAlphaSize;
    }
}

void PrintDataFile::Reset()
{
    delete printProf;
    printProf = nullptr;
    delete[] snapshotBuf;
    snapshotBuf = nullptr;
    snapshotSize = 0;
    delete[] snapshotAlphaBuf;
    snapshotAlphaBuf = nullptr;
    snapshotAlphaSize = 0;
    materialInfos.clear();
}

void PrintDataFile::SetProfile(const Profile &profile)
{
    Profile *copy = profile.Clone();
    delete printProf;
    printProf = copy;
}

void PrintDataFile::SetPrinterInfo(const PrinterInfo &info)
{
    machineInfo = info;
}

void PrintDataFile::SetModelSnapshot(const char *snapshot, int size, const char *alpha, int alphaSize)
{
    // Copy first: the arguments may point into the buffers being replaced.
    char *newSnapshot = nullptr;
    char *newAlpha = nullptr;
    const bool complete = snapshot && alpha && size > 0 && alphaSize > 0;
    if (complete) {
        newSnapshot = copyBuffer(snapshot, size);
        newAlpha = copyBuffer(alpha, alphaSize);
    }
    delete[] snapshotBuf;
    delete[] snapshotAlphaBuf;
    snapshotBuf = newSnapshot;
    snapshotSize = complete ? size : 0;
    snapshotAlphaBuf = newAlpha;
    snapshotAlphaSize = complete ? alphaSize : 0;
}

void PrintDataFile::AddMaterialInfo(const MaterialInfo &info)
{
    materialInfos.push_back(info);
}

void PrintDataFile::encodeBuffer(unsigned char *buf, int len, int &keyIdx, const unsigned char *key)
{
    for (int i = 0; i < len; ++i) {
        buf[i] ^= key[keyIdx];
        keyIdx = (keyIdx + 1) % KEY_SIZE;
    }
}

QString PrintDataFile::errorString() const
{
    return m_error;
}

bool PrintDataFile::fail(const QString &why)
{
    m_error = why;
    return false;
}

bool PrintDataFile::LoadDataFile(QString path)
{
    Reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    return LoadDataFile(file);
}

bool PrintDataFile::LoadDataFile(QIODevice &device)
{
    Reset();
    m_error.clear();
    if (!device.isReadable() || device.isSequential() || !device.seek(0))
        return fail(QStringLiteral("device is not readable from its start"));
    const qint64 fileSize = device.size();
    if (fileSize < MIN_FILE_SIZE)
        return fail(QStringLiteral("file too short: %1 bytes").arg(fileSize));

    const QByteArray header = device.read(HEADER_SIZE);
    if (header.size() != HEADER_SIZE)
        return fail(QStringLiteral("header truncated"));
    if (std::memcmp(header.constData(), PRINTDATA_TAG, TAG_SIZE) != 0)
        return fail(QStringLiteral("wrong tag"));
    if (std::memcmp(header.constData() + TAG_SIZE, PRINTDATAGUID, GUID_SIZE) != 0)
        return fail(QStringLiteral("wrong format identifier"));

    unsigned char key[KEY_SIZE];
    GetXORKEY(key, PRINTDATAGUID, XORPREKEY, fileSize);
    ScrambledReader reader(device, key);

    qint32 storedSize = 0;
    if (!reader.readInt32(storedSize))
        return fail(QStringLiteral("stored size truncated"));
    if (qint64(storedSize) != fileSize)
        return fail(QStringLiteral("stored size %1 does not match the file size %2").arg(storedSize).arg(fileSize));

    // Bytes after the profile section's length field.
    qint64 left = fileSize - 40;
    QByteArray data;
    qint32 field = 0;

    // Every section length counts its own four bytes; a value below 4 is a
    // negative content length and is rejected, so that "left" never grows.
    if (!reader.readInt32(field))
        return fail(QStringLiteral("profile section: length truncated"));
    const qint64 profileSize = qint64(field) - 4;
    if (profileSize < 0)
        return fail(QStringLiteral("profile section: negative length %1").arg(profileSize));
    if (profileSize > left)
        return fail(QStringLiteral("profile section: length %1 runs past the end (%2 bytes left)").arg(profileSize).arg(left));
    if (!reader.read(profileSize, data))
        return fail(QStringLiteral("profile section: truncated"));
    printProf = new Profile();
    if (!printProf->LoadFromBuffer(data.constData(), int(data.size())))
        return fail(QStringLiteral("profile section: malformed"));

    left -= profileSize + 4;
    if (!reader.readInt32(field))
        return fail(QStringLiteral("printer section: length truncated"));
    const qint64 printerSize = qint64(field) - 4;
    if (printerSize < 0)
        return fail(QStringLiteral("printer section: negative length %1").arg(printerSize));
    if (printerSize > left)
        return fail(QStringLiteral("printer section: length %1 runs past the end (%2 bytes left)").arg(printerSize).arg(left));
    if (!reader.read(printerSize, data))
        return fail(QStringLiteral("printer section: truncated"));
    if (!machineInfo.LoadFromBuffer(data.constData(), int(data.size())))
        return fail(QStringLiteral("printer section: malformed"));

    qint32 materialCount = 0;
    if (!reader.readInt32(materialCount))
        return fail(QStringLiteral("material count truncated"));
    left -= printerSize + 4;

    for (qint32 i = 0; i < materialCount; ++i) {
        if (!reader.readInt32(field))
            return fail(QStringLiteral("material section %1: length truncated").arg(i));
        const qint64 materialSize = qint64(field) - 4;
        if (materialSize < 0)
            return fail(QStringLiteral("material section %1: negative length %2").arg(i).arg(materialSize));
        if (materialSize > left - 4)
            return fail(QStringLiteral("material section %1: length %2 runs past the end (%3 bytes left)").arg(i).arg(materialSize).arg(left - 4));
        if (!reader.read(materialSize, data))
            return fail(QStringLiteral("material section %1: truncated").arg(i));
        MaterialInfo material;
        const bool ok = material.LoadFromBuffer(data.constData(), int(data.size()));
        materialInfos.push_back(material);
        if (!ok)
            return fail(QStringLiteral("material section %1: malformed").arg(i));
        left -= 4 + materialSize;
    }

    if (!reader.readInt32(field))
        return fail(QStringLiteral("snapshot: length truncated"));
    const qint64 imageSize = qint64(field) - 4;
    left -= 4;
    if (imageSize < 0)
        return fail(QStringLiteral("snapshot: negative length %1").arg(imageSize));
    if (imageSize > left)
        return fail(QStringLiteral("snapshot: length %1 runs past the end (%2 bytes left)").arg(imageSize).arg(left));
    if (imageSize > 0) {
        if (!reader.read(imageSize, data))
            return fail(QStringLiteral("snapshot: truncated"));
        snapshotBuf = copyBuffer(data.constData(), int(imageSize));
        snapshotSize = int(imageSize);
    }

    left -= imageSize;
    if (!reader.readInt32(field))
        return fail(QStringLiteral("second image: length truncated"));
    const qint64 alphaSize = qint64(field) - 4;
    if (alphaSize < 0)
        return fail(QStringLiteral("second image: negative length %1").arg(alphaSize));
    if (alphaSize > left - 4)
        return fail(QStringLiteral("second image: length %1 runs past the end (%2 bytes left)").arg(alphaSize).arg(left - 4));
    if (alphaSize > 0) {
        if (!reader.read(alphaSize, data))
            return fail(QStringLiteral("second image: truncated"));
        snapshotAlphaBuf = copyBuffer(data.constData(), int(alphaSize));
        snapshotAlphaSize = int(alphaSize);
    }
    return true;
}

bool PrintDataFile::SaveDataFile(QString path)
{
    m_error.clear();
    if (!printProf)
        return fail(QStringLiteral("no profile to save"));

    qint64 total = 48 + qint64(printProf->GetBufferSize()) + machineInfo.GetBufferSize()
        + qint64(snapshotSize) + qint64(snapshotAlphaSize);
    for (const MaterialInfo &material : materialInfos)
        total += material.GetBufferSize();
    if (total > INT_MAX)
        return fail(QStringLiteral("content too large for the format: %1 bytes").arg(total));

    // Build the whole image, then scramble it from the stored size on.
    std::vector<char> image(size_t(total), 0);
    char *out = image.data();
    out = putBytes(out, PRINTDATA_TAG, TAG_SIZE);
    out = putBytes(out, reinterpret_cast<const char *>(PRINTDATAGUID), GUID_SIZE);
    out = putInt32(out, qint32(total));

    int sectionSize = 0;
    char *section = printProf->GetBuffer(sectionSize);
    out = putBytes(out, section, sectionSize);
    delete[] section;
    section = machineInfo.GetBuffer(sectionSize);
    out = putBytes(out, section, sectionSize);
    delete[] section;

    out = putInt32(out, qint32(materialInfos.size()));
    for (const MaterialInfo &material : materialInfos)
        out = putMaterial(out, material);
    out = putInt32(out, snapshotSize + 4);
    out = putBytes(out, snapshotBuf, snapshotSize);
    out = putInt32(out, snapshotAlphaSize + 4);
    putBytes(out, snapshotAlphaBuf, snapshotAlphaSize);

    unsigned char key[KEY_SIZE];
    GetXORKEY(key, PRINTDATAGUID, XORPREKEY, total);
    int keyIdx = 0;
    encodeBuffer(reinterpret_cast<unsigned char *>(image.data()) + HEADER_SIZE, int(total) - HEADER_SIZE, keyIdx, key);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    if (file.write(image.data(), total) != total || !file.flush()) {
        const QString why = file.errorString();
        file.close();
        return fail(QStringLiteral("write to %1 failed: %2").arg(path, why));
    }
    file.close();
    return true;
}

bool PrintDataFile::checkValid(QString path)
{
    const auto invalid = [](const char *message) {
        qDebug().noquote() << "[PrintDataFile]" << message;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return invalid("can not open");
    const qint64 fileSize = file.size();
    if (fileSize < MIN_FILE_SIZE)
        return invalid("file size is invalid");
    const QByteArray tag = file.read(TAG_SIZE);
    if (tag.size() != TAG_SIZE || std::memcmp(tag.constData(), PRINTDATA_TAG, TAG_SIZE) != 0)
        return invalid("tag is mis");
    const QByteArray guid = file.read(GUID_SIZE);
    if (guid.size() != GUID_SIZE || std::memcmp(guid.constData(), PRINTDATAGUID, GUID_SIZE) != 0)
        return invalid("guid is mis");
    QByteArray sizeField = file.read(4);
    if (sizeField.size() != 4)
        return invalid("read error");
    unsigned char key[KEY_SIZE];
    GetXORKEY(key, PRINTDATAGUID, XORPREKEY, fileSize);
    int keyIdx = 0;
    encodeBuffer(reinterpret_cast<unsigned char *>(sizeField.data()), 4, keyIdx, key);
    if (qint64(int32At(sizeField.constData())) != fileSize)
        return invalid("size is mis");
    return true;
}
