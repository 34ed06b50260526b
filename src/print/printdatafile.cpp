/*
 * Reads, writes and checks a print data file held as a plain tag and identifier followed by a
 * scrambled body: the file's own size, a profile, a printer, a counted list of materials and two
 * images. Saving builds the whole image in memory and scrambles it in one pass; loading
 * unscrambles it piece by piece, so both sides must start the key at the stored size and use the
 * same section order. The file size is part of the key, so it must be known before scrambling
 * starts. The object owns its profile and both image buffers, and replaces them by deep copy.
 */
#include "printdatafile.h"

#include "utility/bytecursor.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFile>

#include <climits>
#include <cstring>

// Used twice: written unscrambled behind the tag to identify the format, and taken as the
// even-numbered bytes of the key. Changing it makes existing files fail the identifier test.
const unsigned char PRINTDATAGUID[16] = {
    0x0B, 0x82, 0x6D, 0x18, 0x99, 0xCD, 0xE1, 0xBD,
    0x7B, 0xD7, 0x00, 0xB7, 0x7F, 0x53, 0xBC, 0x0C};

// The odd-numbered bytes of the key. Unlike the identifier it is not written to the file, so
// reader and writer must be built with the same values.
const unsigned char XORPREKEY[16] = {
    0x3F, 0xFC, 0x2A, 0x4E, 0xF4, 0xEA, 0x11, 0x06,
    0xA5, 0x77, 0x22, 0xB5, 0x86, 0xFB, 0x65, 0xF0};

namespace {

const char PRINTDATA_TAG[] = "CUTW - PRINTDATA";
// The array has a 17th byte, the terminator, which is neither written nor compared.
constexpr int TAG_SIZE = 16;
constexpr int GUID_SIZE = 16;
constexpr int HEADER_SIZE = TAG_SIZE + GUID_SIZE;
// Must stay twice the length of each key half and a multiple of eight, because encodeBuffer
// applies the key as whole 64-bit words.
constexpr int KEY_SIZE = 32;
// Tag, identifier and the stored size.
constexpr qint64 MIN_FILE_SIZE = HEADER_SIZE + 4;
// Fixed bytes of the printer section after its name and terminator, and of
// a material section.
constexpr int PRINTER_FIELDS_SIZE = 53;
// Seven floats of four bytes. A field added to writeMaterial and LoadFromBuffer must be counted
// here too, since readName demands exactly this many bytes after the name.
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
    // The additions wrap at 256 without a carry into the next byte. For a size of 1000 (0x3E8),
    // bytes 0, 8, 16 and 24 gain 0xE8, bytes 1, 9, 17 and 25 gain 3, and the rest gain nothing.
    for (int q = 0; q < 4; ++q) {
        for (int j = 0; j < 8; ++j)
            keyBuf[8 * q + j] = static_cast<unsigned char>(keyBuf[8 * q + j] + ((size >> (8 * j)) & 0xFF));
    }
}

// Reads four bytes at p without a length test; both callers have already made sure that four bytes
// arrived.
qint32 int32At(const char *p)
{
    return ByteReader(p, 4).read<qint32>();
}

// The result comes from new[] and belongs to the caller, who must release it with delete[].
// Callers pass a size of at least 1.
char *copyBuffer(const char *data, int size)
{
    char *copy = new char[size];
    std::memcpy(copy, data, size_t(size));
    return copy;
}

// A section's name: its int32 length, its bytes and a terminator.
void writeName(ByteWriter &out, const std::string &name)
{
    out.write<qint32>(qint32(name.size()));
    out.writeBytes(name.data(), qint64(name.size()));
    out.write<quint8>(0);
}

// Read a section's name as LoadFromBuffer expects it: a length below the
// bytes after the length field, the name, then exactly `fieldsSize` bytes
// of fields after its terminator. The name is taken before the size test.
bool readName(ByteReader &in, int size, int fieldsSize, std::string &name)
{
    // Here size is the section without its length field. The default printer name has 11 bytes, so
    // its content is 4 + 11 + 1 + 53 = 69 bytes: 11 is below 65, and 53 bytes remain after the
    // terminator. The range test comes before take(), so a negative or oversized length is never
    // used to fetch bytes.
    const qint32 n = in.read<qint32>();
    if (!in.ok() || n < 0 || n >= size - 4)
        return false;
    name.assign(in.take(n), size_t(n));
    return in.skip(1) && in.remaining() == fieldsSize;
}

// Write one material section (length field included).
void writeMaterial(ByteWriter &out, const MaterialInfo &info)
{
    out.write<qint32>(info.GetBufferSize());
    writeName(out, info.filament_name);
    out.write<float>(info.filament_diameter);
    out.write<float>(info.filament_density);
    out.write<float>(info.filament_price_cn);
    out.write<float>(info.filament_price_us);
    out.write<float>(info.filament_price_jp);
    out.write<float>(info.filament_price_kor);
    out.write<float>(info.filament_compensation);
}

// Reads scrambled blocks in file order with one running key index.
class ScrambledReader
{
public:
    // The device must stand just behind the plain header, where the key index starts at 0. Only a
    // reference and a pointer are kept, so the device and the key must outlive the reader.
    ScrambledReader(QIODevice &device, const unsigned char *key) : m_device(device), m_key(key) {}

    // Read exactly size bytes and unscramble them; false on a short read.
    bool read(qint64 size, QByteArray &out)
    {
        out = m_device.read(size);
        if (out.size() != size)
            return false;
        // The index moves on by the bytes read, so reading in pieces yields the same text as the
        // single pass in SaveDataFile. Skipping or rereading bytes on the device directly would
        // put the key out of step.
        PrintDataFile::encodeBuffer(reinterpret_cast<unsigned char *>(out.data()), int(out.size()), m_keyIdx, m_key);
        return true;
    }

    // Leaves value unchanged when fewer than four bytes are left.
    bool readInt32(qint32 &value)
    {
        QByteArray bytes;
        if (!read(4, bytes))
            return false;
        value = int32At(bytes.constData());
        return true;
    }

    // Read a section behind its length field, which counts its own four
    // bytes; the content may take at most `room` bytes. A length below 4 is
    // a negative content length and is rejected, so that the caller's count
    // of bytes left never grows. Returns why it failed, empty on success.
    QString readSection(const QString &name, qint64 room, QByteArray &content)
    {
        qint32 field = 0;
        if (!readInt32(field))
            return name + QStringLiteral(": length truncated");
        // A field of 4 means an empty section, which is how a missing image is stored. Widening to
        // 64 bits first keeps the subtraction from overflowing for the lowest int32.
        const qint64 size = qint64(field) - 4;
        if (size < 0)
            return name + QStringLiteral(": negative length %1").arg(size);
        // Tested before the read, so a false length does not cause a large allocation. A negative
        // room rejects even an empty section.
        if (size > room)
            return name + QStringLiteral(": length %1 runs past the end (%2 bytes left)").arg(size).arg(room);
        if (!read(size, content))
            return name + QStringLiteral(": truncated");
        return QString();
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

// Expects the section without its leading length field, although GetBuffer writes one;
// LoadDataFile has consumed it by then. On failure the name may already be replaced while the
// numeric fields keep their earlier values.
bool PrinterInfo::LoadFromBuffer(const char *buf, int size)
{
    if (!buf || size < 4)
        return false;
    ByteReader in(buf, size);
    if (!readName(in, size, PRINTER_FIELDS_SIZE, machine_type))
        return false;
    // Fields have no tags, so this order and these widths must match GetBuffer exactly. readName
    // has already confirmed that 53 bytes are left.
    machine_dim_x = in.read<float>();
    machine_dim_y = in.read<float>();
    machine_dim_z = in.read<float>();
    machine_step_e = in.read<float>();
    machine_nozzle_diameter = in.read<float>();
    machine_heat_bed = in.readFlag();
    machine_compensation_x = in.read<float>();
    machine_compensation_y = in.read<float>();
    machine_extruder_num = in.read<qint32>();
    machine_offset_x2 = in.read<float>();
    machine_offset_y2 = in.read<float>();
    machine_filament_1 = in.read<qint32>();
    machine_filament_2 = in.read<qint32>();
    machine_baudrate = in.read<qint32>();
    return in.ok();
}

// Counts the length field as well. The 53 fixed bytes are twelve four-byte values and one flag
// byte, so the default name of 11 bytes gives 11 + 9 + 53 = 73.
int PrinterInfo::GetBufferSize() const
{
    return int(machine_type.size()) + SECTION_OVERHEAD + PRINTER_FIELDS_SIZE;
}

// Returns a complete section, length field included, in a new[] array that the caller must
// delete[].
char *PrinterInfo::GetBuffer(int &size) const
{
    size = GetBufferSize();
    ByteWriter out(size);
    out.write<qint32>(size);
    writeName(out, machine_type);
    out.write<float>(machine_dim_x);
    out.write<float>(machine_dim_y);
    out.write<float>(machine_dim_z);
    out.write<float>(machine_step_e);
    out.write<float>(machine_nozzle_diameter);
    out.writeFlag(machine_heat_bed);
    out.write<float>(machine_compensation_x);
    out.write<float>(machine_compensation_y);
    out.write<qint32>(machine_extruder_num);
    out.write<float>(machine_offset_x2);
    out.write<float>(machine_offset_y2);
    out.write<qint32>(machine_filament_1);
    out.write<qint32>(machine_filament_2);
    out.write<qint32>(machine_baudrate);
    return out.toNewArray(size);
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

// Takes the content behind the length field, as the printer section does, and reads the floats in
// the order writeMaterial wrote them.
bool MaterialInfo::LoadFromBuffer(const char *buf, int size)
{
    if (!buf || size < 4)
        return false;
    ByteReader in(buf, size);
    if (!readName(in, size, MATERIAL_FIELDS_SIZE, filament_name))
        return false;
    filament_diameter = in.read<float>();
    filament_density = in.read<float>();
    filament_price_cn = in.read<float>();
    filament_price_us = in.read<float>();
    filament_price_jp = in.read<float>();
    filament_price_kor = in.read<float>();
    filament_compensation = in.read<float>();
    return in.ok();
}

// This value is both written as the section's length and added to the file's total in
// SaveDataFile, so it must equal what writeMaterial puts out. The default name of 12 bytes gives
// 12 + 9 + 28 = 49.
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

// Makes a deep copy, so the two objects share no buffer afterwards. The error text is not copied.
void PrintDataFile::Load(const PrintDataFile &other)
{
    // Without this test a self-copy would delete the profile and then clone the deleted object.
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

// Pointers and sizes are cleared together, so calling this repeatedly, or from the destructor
// after a failed load, does not free anything twice. The printer values and the error text are
// left as they are.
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

// Stores a clone; the caller keeps ownership of its argument. Cloning before the delete lets the
// argument be the profile held here.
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

// Both images are set or neither: if one pointer is null or one size is below 1, the stored pair
// is dropped and both sizes become 0.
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

// XOR is its own inverse, so the same call scrambles and unscrambles. keyIdx carries the position
// in the key from one call to the next; an empty buffer leaves it unchanged.
void PrintDataFile::encodeBuffer(unsigned char *buf, int len, int &keyIdx, const unsigned char *key)
{
    if (len < 1)
        return;
    // Folds any index into 0 to 31, a negative one included: -1 becomes 31.
    const int first = ((keyIdx % KEY_SIZE) + KEY_SIZE) % KEY_SIZE;
    // The key turned to start at the running index: byte i of buf takes
    // turned[i % KEY_SIZE], so whole 32-byte runs take it word by word.
    unsigned char turned[KEY_SIZE];
    for (int i = 0; i < KEY_SIZE; ++i)
        turned[i] = key[(first + i) % KEY_SIZE];
    constexpr int WORDS = KEY_SIZE / int(sizeof(quint64));
    quint64 words[WORDS];
    std::memcpy(words, turned, sizeof words);
    int i = 0;
    // Copying through memcpy avoids any alignment demand on buf. As key and data are loaded the
    // same way, the result does not depend on byte order.
    for (; len - i >= KEY_SIZE; i += KEY_SIZE) {
        for (int w = 0; w < WORDS; ++w) {
            quint64 v;
            std::memcpy(&v, buf + i + w * 8, 8);
            v ^= words[w];
            std::memcpy(buf + i + w * 8, &v, 8);
        }
    }
    // At this point i is a multiple of 32, so the tail starts again at turned[0]. With keyIdx 4
    // and 53 bytes, one run covers 32 bytes, this loop the other 21, and the index ends at (4 +
    // 53) % 32 = 25.
    for (; i < len; ++i)
        buf[i] ^= turned[i % KEY_SIZE];
    keyIdx = int((qint64(first) + len) % KEY_SIZE);
}

QString PrintDataFile::errorString() const
{
    return m_error;
}

// Returns false so that a failing step can record its reason and leave in one statement.
bool PrintDataFile::fail(const QString &why)
{
    m_error = why;
    return false;
}

// Resets before opening, so a path that cannot be opened also leaves no earlier profile, materials
// or images behind.
bool PrintDataFile::LoadDataFile(QString path)
{
    Reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    return LoadDataFile(file);
}

// Needs a random-access device, because the size must be known before the first scrambled byte is
// read. On failure nothing is rolled back: sections already read stay in the object.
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
    // Also rejects files above INT_MAX bytes, which a 32-bit field cannot match, so the later
    // casts of section sizes to int do not overflow.
    if (qint64(storedSize) != fileSize)
        return fail(QStringLiteral("stored size %1 does not match the file size %2").arg(storedSize).arg(fileSize));

    // Bytes after the profile section's length field.
    qint64 left = fileSize - 40;
    QByteArray data;
    QString why;

    why = reader.readSection(QStringLiteral("profile section"), left, data);
    if (!why.isEmpty())
        return fail(why);
    printProf = new Profile();
    if (!printProf->LoadFromBuffer(data.constData(), int(data.size())))
        return fail(QStringLiteral("profile section: malformed"));
    // Takes off the profile and the printer section's length field. Example: a 185-byte file with
    // 60 profile bytes, 69 printer bytes, no materials and no images starts with 145 left, has 81
    // here, 8 after the printer and the material count, 4 after the snapshot's length field, and
    // so room for 0 bytes in the second image.
    left -= data.size() + 4;

    why = reader.readSection(QStringLiteral("printer section"), left, data);
    if (!why.isEmpty())
        return fail(why);
    if (!machineInfo.LoadFromBuffer(data.constData(), int(data.size())))
        return fail(QStringLiteral("printer section: malformed"));

    // A count of zero or less skips the loop. One that is too large ends in an error once a
    // section no longer fits.
    qint32 materialCount = 0;
    if (!reader.readInt32(materialCount))
        return fail(QStringLiteral("material count truncated"));
    left -= data.size() + 4;

    for (qint32 i = 0; i < materialCount; ++i) {
        const QString name = QStringLiteral("material section %1").arg(i);
        // The 4 is this section's own length field, which is still part of left here and is taken
        // off together with the content below.
        why = reader.readSection(name, left - 4, data);
        if (!why.isEmpty())
            return fail(why);
        MaterialInfo material;
        const bool ok = material.LoadFromBuffer(data.constData(), int(data.size()));
        materialInfos.push_back(material);
        if (!ok)
            return fail(name + QStringLiteral(": malformed"));
        left -= 4 + data.size();
    }

    left -= 4;
    why = reader.readSection(QStringLiteral("snapshot"), left, data);
    if (!why.isEmpty())
        return fail(why);
    // An empty section leaves the pointer null and the size 0, as Reset set them.
    if (!data.isEmpty()) {
        snapshotBuf = copyBuffer(data.constData(), data.size());
        snapshotSize = data.size();
    }

    left -= data.size();
    why = reader.readSection(QStringLiteral("second image"), left - 4, data);
    if (!why.isEmpty())
        return fail(why);
    if (!data.isEmpty()) {
        snapshotAlphaBuf = copyBuffer(data.constData(), data.size());
        snapshotAlphaSize = data.size();
    }
    return true;
}

// Everything is checked and built before the file is opened, since opening truncates it: a missing
// profile or oversized content leaves an existing file untouched.
bool PrintDataFile::SaveDataFile(QString path)
{
    m_error.clear();
    if (!printProf)
        return fail(QStringLiteral("no profile to save"));

    // The 48 bytes are the tag and identifier (32), the stored size, the material count and the
    // two image length fields (4 each). The profile and printer sizes include their own length
    // fields. The sum is 64-bit so that it can exceed INT_MAX and be refused.
    qint64 total = 48 + qint64(printProf->GetBufferSize()) + machineInfo.GetBufferSize()
        + qint64(snapshotSize) + qint64(snapshotAlphaSize);
    for (const MaterialInfo &material : materialInfos)
        total += material.GetBufferSize();
    if (total > INT_MAX)
        return fail(QStringLiteral("content too large for the format: %1 bytes").arg(total));

    // Build the whole image, then scramble it from the stored size on.
    ByteWriter out{int(total)};
    out.writeBytes(PRINTDATA_TAG, TAG_SIZE);
    out.writeBytes(reinterpret_cast<const char *>(PRINTDATAGUID), GUID_SIZE);
    out.write<qint32>(qint32(total));

    int sectionSize = 0;
    char *section = printProf->GetBuffer(sectionSize);
    out.writeBytes(section, sectionSize);
    delete[] section;
    section = machineInfo.GetBuffer(sectionSize);
    out.writeBytes(section, sectionSize);
    delete[] section;

    out.write<qint32>(qint32(materialInfos.size()));
    for (const MaterialInfo &material : materialInfos)
        writeMaterial(out, material);
    out.write<qint32>(snapshotSize + 4);
    out.writeBytes(snapshotBuf, snapshotSize);
    out.write<qint32>(snapshotAlphaSize + 4);
    out.writeBytes(snapshotAlphaBuf, snapshotAlphaSize);
    // The sizes above were added up from the same fields, so the image has
    // exactly `total` bytes; it is cut or zero-padded to that all the same.
    QByteArray image = out.take();
    if (image.size() < total)
        image.append(int(total) - image.size(), '\0');
    // The length must equal total because a reader derives the key from the real file size and
    // compares that with the stored one.
    image.truncate(int(total));

    unsigned char key[KEY_SIZE];
    GetXORKEY(key, PRINTDATAGUID, XORPREKEY, total);
    int keyIdx = 0;
    encodeBuffer(reinterpret_cast<unsigned char *>(image.data()) + HEADER_SIZE, int(total) - HEADER_SIZE, keyIdx, key);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    // The flush hands buffered bytes to the system, so a write error that shows only then is still
    // reported. The error text is fetched before close(), which can clear it.
    if (file.write(image) != total || !file.flush()) {
        const QString why = file.errorString();
        file.close();
        return fail(QStringLiteral("write to %1 failed: %2").arg(path, why));
    }
    file.close();
    return true;
}

// Reads just the first 36 bytes and compares the unscrambled size with the real one. The sections
// are not parsed, so a file that passes can still fail in LoadDataFile. Reasons go to the debug
// log, not to errorString().
bool PrintDataFile::checkValid(QString path)
{
    const auto invalid = [](const char *message) {
        qDebug().noquote() << "[PrintDataFile]" << message;
        return false;
    };
    // A regular file only, opened without waiting: a pipe would hold the
    // caller for good.
    QFile file;
    if (!Utility::OpenRegularFile(file, path, QIODevice::ReadOnly))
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
    // The stored size is the first scrambled field, so its key index is 0, as in saving and
    // loading.
    int keyIdx = 0;
    encodeBuffer(reinterpret_cast<unsigned char *>(sizeField.data()), 4, keyIdx, key);
    if (qint64(int32At(sizeField.constData())) != fileSize)
        return invalid("size is mis");
    return true;
}
