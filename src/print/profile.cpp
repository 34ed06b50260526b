// The slicing profile: typed value maps, the profile buffer of the print
// data file, the standalone profile file, the category name and the text
// form.

#include "profile.h"

#include "utility/bytecursor.h"
#include "utility/utility.h"

#include <QFile>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

// These sixteen bytes follow the tag in a standalone file, are compared by LoadData and are handed
// to the key routine by both SaveData and LoadDataRaw. With any byte changed, LoadData rejects
// files written before.
const unsigned char PROFILEGUID[16] = {
    0x19, 0x39, 0x18, 0x4F, 0x85, 0xF7, 0xC4, 0x73,
    0x15, 0x00, 0xF1, 0xD2, 0x21, 0x8C, 0x0F, 0xAA};

namespace {

const char PROFILE_TAG[] = "CTUW - PROFILE";
// Counts the characters without the closing NUL of the literal, since the file stores the tag
// unterminated and the identifier follows at offset 14.
constexpr int PROFILE_TAG_SIZE = 14;
constexpr int PROFILE_GUID_SIZE = 16;
// The standalone file is scrambled from the record count on.
constexpr int PROFILE_SCRAMBLE_START = PROFILE_TAG_SIZE + PROFILE_GUID_SIZE;
constexpr int PROFILE_KEY_SIZE = 32;
// The hexadecimal name is an ordinary entry of argumentsString, so it is counted, sized, written
// and compared like any other text.
const char CATEGORY_HEX_KEY[] = "category_name_hex";

// These values are the type bytes stored in both binary forms, so renumbering them would make
// existing profiles unreadable.
enum RecordType : unsigned char { RECORD_DOUBLE = 1, RECORD_BOOL = 2, RECORD_STRING = 3 };

// Size of each record kind beyond its key (and, for strings, its value).
constexpr int DOUBLE_RECORD_EXTRA = 15;
// Four bytes of key length, the key's terminator, the type byte, the flag and the closing 0: 4 + 1
// + 1 + 1 + 1 = 8.
constexpr int BOOL_RECORD_EXTRA = 8;
// Two int32 lengths, the key's terminator, the type byte and the closing 0: 4 + 4 + 1 + 1 + 1 =
// 11.
constexpr int STRING_RECORD_EXTRA = 11;

// The bytes up to the first NUL, at most len of them.
std::string cutAtNul(const char *p, qint64 len)
{
    const void *nul = len > 0 ? std::memchr(p, 0, size_t(len)) : nullptr;
    const size_t n = nul ? size_t(static_cast<const char *>(nul) - p) : size_t(len);
    return std::string(p, n);
}

// A record's key: its int32 length, its bytes and a terminator.
void writeKey(ByteWriter &out, const std::string &key, RecordType type)
{
    // The length counts the key bytes alone, without the terminator, which is why readRecords
    // skips one extra byte after taking the key.
    out.write<qint32>(qint32(key.size()));
    out.writeBytes(key.data(), qint64(key.size()));
    out.write<quint8>(0);
    out.write<quint8>(type);
}

// The image a writer built, as exactly `size` bytes (zero-padded).
QByteArray sized(ByteWriter &out, int size)
{
    // SaveData indexes the image up to the estimated total, so the length must match that total
    // whatever the writer produced.
    QByteArray image = out.take();
    if (image.size() < size)
        image.append(size - image.size(), '\0');
    image.truncate(size);
    return image;
}

// Returns -1 for a character that is no hexadecimal digit, which hexPair turns into 0 for the
// whole pair.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One or two hexadecimal characters as a byte; anything else counts as 0.
int hexPair(const std::string &s, size_t pos, size_t count)
{
    // "4F" gives 4 * 16 + 15 = 79, a lone "7" gives 7, and "4G" gives 0 rather than 4.
    int value = 0;
    for (size_t i = pos; i < pos + count && i < s.size(); ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0)
            return 0;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

std::string ConvertValueToHexString(unsigned short value)
{
    // The width is four digits even for small values, 0x41 becoming "0041", because
    // applyCategoryHex cuts the text into groups of four.
    static const char digits[] = "0123456789ABCDEF";
    std::string text(4, '0');
    text[0] = digits[(value >> 12) & 0xF];
    text[1] = digits[(value >> 8) & 0xF];
    text[2] = digits[(value >> 4) & 0xF];
    text[3] = digits[value & 0xF];
    return text;
}

Profile::Profile() = default;

Profile *Profile::Clone() const
{
    return new Profile(*this);
}

void Profile::LoadData(const Profile *prof)
{
    // Copying from itself has to stop here, as ClearData would empty the maps before they could be
    // copied.
    if (!prof || prof == this)
        return;
    ClearData();
    profilename = prof->profilename;
    categoryname = prof->categoryname;
    argumentsDouble = prof->argumentsDouble;
    argumentsBoolean = prof->argumentsBoolean;
    argumentsString = prof->argumentsString;
}

// The loaders do not call this: records they read are laid over the entries already in the maps,
// so start with an empty profile if only the loaded values should remain.
void Profile::ClearData()
{
    argumentsDouble.clear();
    argumentsBoolean.clear();
    argumentsString.clear();
}

// The profile name takes no part, and numbers must match exactly, without a tolerance. prof must
// not be null.
bool Profile::CompareProfile(const Profile *prof) const
{
    return categoryname == prof->categoryname
        && argumentsDouble == prof->argumentsDouble
        && argumentsBoolean == prof->argumentsBoolean
        && argumentsString == prof->argumentsString;
}

// Must agree byte for byte with what writeRecords emits, since both buffer sizes are built on it.
// A double under a one-character key counts 1 + 15 = 16.
int Profile::recordBytes() const
{
    qint64 total = 0;
    for (const auto &entry : argumentsDouble)
        total += qint64(entry.first.size()) + DOUBLE_RECORD_EXTRA;
    for (const auto &entry : argumentsBoolean)
        total += qint64(entry.first.size()) + BOOL_RECORD_EXTRA;
    for (const auto &entry : argumentsString)
        total += qint64(entry.first.size()) + qint64(entry.second.size()) + STRING_RECORD_EXTRA;
    return int(total);
}

int Profile::EstimateProfileFileSize(bool stringWithTwo) const
{
    // For the name "AB" this is 4 bytes in the profile buffer and 2 in the standalone file.
    const int nameBytes = stringWithTwo ? 2 * int(categoryname.size()) : int(categoryname.toUtf8().size());
    // The 39 is the standalone file's fixed part: tag 14, identifier 16, record count 4, name
    // length 4 and the name's terminator 1.
    return 39 + nameBytes + recordBytes();
}

int Profile::GetBufferSize() const
{
    // The buffer has no tag or identifier (30 bytes) but adds a length field of 4, hence 26 less.
    // An empty profile takes 39 - 26 = 13 bytes.
    return EstimateProfileFileSize(true) - 26;
}

void Profile::writeRecords(ByteWriter &out) const
{
    // The maps iterate in key order, so equal maps give the same bytes. The reader goes by the
    // type byte and does not depend on doubles coming first.
    for (const auto &entry : argumentsDouble) {
        writeKey(out, entry.first, RECORD_DOUBLE);
        out.write<double>(entry.second);
        out.write<quint8>(0);
    }
    for (const auto &entry : argumentsBoolean) {
        writeKey(out, entry.first, RECORD_BOOL);
        out.writeFlag(entry.second);
        out.write<quint8>(0);
    }
    for (const auto &entry : argumentsString) {
        writeKey(out, entry.first, RECORD_STRING);
        out.write<qint32>(qint32(entry.second.size()));
        out.writeBytes(entry.second.data(), qint64(entry.second.size()));
        out.write<quint8>(0);
    }
}

char *Profile::GetBuffer(int &size) const
{
    size = GetBufferSize();
    ByteWriter out(size);
    // The length comes first and includes its own four bytes; LoadFromBuffer expects a pointer
    // just past it.
    out.write<qint32>(size);
    out.write<qint32>(qint32(argumentsDouble.size() + argumentsBoolean.size() + argumentsString.size()));
    out.write<qint32>(qint32(categoryname.size()));
    for (const QChar ch : categoryname)
        out.write<quint16>(ch.unicode());
    // One zero byte ends the name although its units are two bytes wide; LoadFromBuffer skips
    // exactly one.
    out.write<quint8>(0);
    writeRecords(out);
    return out.toNewArray(size);
}

bool Profile::readRecords(ByteReader &in, qint64 count)
{
    // A count of zero or less reads nothing and succeeds. When a key occurs twice within one map,
    // the later record replaces the earlier.
    for (qint64 i = 0; i < count; ++i) {
        // The key and its terminator must fit.
        qint32 keyLength = 0;
        // Equality is refused too, because the terminator needs a byte of its own: a key of 5
        // needs at least 6 bytes left.
        if (!in.read(keyLength) || keyLength < 0 || keyLength >= in.remaining())
            return false;
        const std::string key = cutAtNul(in.take(keyLength), keyLength);
        in.skip(1);
        quint8 type = 0;
        if (!in.read(type))
            return false;
        switch (type) {
        case RECORD_DOUBLE: {
            // The value and its terminator.
            double value = 0.0;
            if (!in.read(value) || !in.skip(1))
                return false;
            argumentsDouble[key] = value;
            break;
        }
        case RECORD_BOOL: {
            quint8 value = 0;
            if (!in.read(value) || !in.skip(1))
                return false;
            argumentsBoolean[key] = value != 0;
            break;
        }
        case RECORD_STRING: {
            qint32 valueLength = 0;
            // A value that fills the rest exactly passes here and then fails at its terminator,
            // before anything is stored.
            if (!in.read(valueLength) || valueLength < 0 || valueLength > in.remaining())
                return false;
            std::string value = cutAtNul(in.take(valueLength), valueLength);
            if (!in.skip(1))
                return false;
            argumentsString[key] = std::move(value);
            break;
        }
        default:
            // An unknown type: one byte follows, nothing is stored.
            if (!in.skip(1))
                return false;
            break;
        }
    }
    return true;
}

void Profile::applyCategoryHex()
{
    const auto it = argumentsString.find(CATEGORY_HEX_KEY);
    if (it != argumentsString.end()) {
        const std::string &hex = it->second;
        QString name;
        // Each group of four digits is one UTF-16 unit, high byte first, so "00410042" gives "AB".
        // In a shorter last group the missing digits leave the low byte smaller or 0: "41" alone
        // gives the unit 0x4100.
        for (size_t pos = 0; pos < hex.size(); pos += 4) {
            const size_t rest = hex.size() - pos;
            const int high = hexPair(hex, pos, rest < 2 ? rest : 2);
            const int low = rest > 2 ? hexPair(hex, pos + 2, rest < 4 ? rest - 2 : 2) : 0;
            name.append(QChar(ushort((high << 8) | low)));
        }
        // An empty text must not wipe out the name read from the name field.
        if (!name.isEmpty())
            categoryname = name;
    }
    // Runs in either case, so that afterwards the entry exists and is the well-formed copy of the
    // name in use.
    SetCategoryName(categoryname);
}

bool Profile::LoadFromBuffer(const char *buf, int size)
{
    // The record count and the name length take 4 bytes each and are read unchecked below.
    if (!buf || size < 8)
        return false;
    ByteReader in(buf, size);
    const qint32 count = in.read<qint32>();
    const qint32 units = in.read<qint32>();
    // Widened to 64 bits so that a huge length cannot overflow the product. A name of 3 units
    // needs 2 * 3 + 1 = 7 bytes.
    if (units < 0 || 2 * qint64(units) + 1 > in.remaining())
        return false;
    QString name;
    name.reserve(units);
    for (qint32 i = 0; i < units; ++i)
        name.append(QChar(in.read<quint16>()));
    categoryname = name;
    in.skip(1);
    // Every record needs at least four bytes.
    if (in.remaining() < 4 * qint64(count))
        return false;
    if (!readRecords(in, count))
        return false;
    applyCategoryHex();
    return true;
}

void Profile::SaveData(std::string filename) const
{
    const std::string &target = filename.empty() ? profilename : filename;
    const int total = EstimateProfileFileSize(false);
    // An empty name without records already gives 39, so a smaller total means the sum did not fit
    // an int.
    if (total < 39)
        return;
    ByteWriter out(total);
    out.writeBytes(PROFILE_TAG, PROFILE_TAG_SIZE);
    out.writeBytes(reinterpret_cast<const char *>(PROFILEGUID), PROFILE_GUID_SIZE);
    const QByteArray name = categoryname.toUtf8();
    // The count must cover the same three maps that writeRecords walks, or the reader stops early
    // or runs past the last record.
    out.write<qint32>(qint32(argumentsDouble.size() + argumentsBoolean.size() + argumentsString.size()));
    out.write<qint32>(qint32(name.size()));
    out.writeBytes(name);
    out.write<quint8>(0);
    writeRecords(out);
    QByteArray image = sized(out, total);

    unsigned char key[PROFILE_KEY_SIZE];
    // The key is derived with the size of the whole file, and LoadDataRaw passes its buffer size
    // for the same purpose, so the image must reach it at its full, exact length.
    Utility::GetXORKEY(key, PROFILEGUID, total);
    for (int i = PROFILE_SCRAMBLE_START; i < total; ++i)
        image[i] = char(image[i] ^ key[(i - PROFILE_SCRAMBLE_START) % PROFILE_KEY_SIZE]);

    QFile file(QFile::decodeName(target.c_str()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(image);
    file.close();
}

bool Profile::LoadData(std::string name)
{
    // Set before the file is opened, so the new name stays even when loading fails.
    profilename = name;
    QFile file(QFile::decodeName(name.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    // The upper limit is there because LoadDataRaw takes the size as an int.
    if (fileSize <= 33 || fileSize > INT_MAX)
        return false;
    const QByteArray tag = file.read(PROFILE_TAG_SIZE);
    const QByteArray guid = file.read(PROFILE_GUID_SIZE);
    if (tag.size() != PROFILE_TAG_SIZE || guid.size() != PROFILE_GUID_SIZE
        || std::memcmp(tag.constData(), PROFILE_TAG, PROFILE_TAG_SIZE) != 0
        || std::memcmp(guid.constData(), PROFILEGUID, PROFILE_GUID_SIZE) != 0)
        return false;
    // LoadDataRaw counts its offsets from the start of the file, so the tag and identifier just
    // read must be part of the image again.
    if (!file.seek(0))
        return false;
    const QByteArray image = file.readAll();
    file.close();
    if (image.size() < fileSize)
        return false;
    return LoadDataRaw(reinterpret_cast<const unsigned char *>(image.constData()), int(image.size()), true);
}

// Tag and identifier are skipped, not compared; that check is LoadData's. XOR with the same key
// undoes what SaveData did, with byte 30 and byte 62 both using key[0].
bool Profile::LoadDataRaw(const unsigned char *rawBuf, int bufSize, bool isNameFromSettings)
{
    if (!rawBuf || bufSize < 38)
        return false;
    // Unscramble a copy: the caller's image stays as it was.
    std::vector<unsigned char> image(rawBuf, rawBuf + bufSize);
    unsigned char key[PROFILE_KEY_SIZE];
    Utility::GetXORKEY(key, PROFILEGUID, bufSize);
    for (int i = PROFILE_SCRAMBLE_START; i < bufSize; ++i)
        image[size_t(i)] ^= key[(i - PROFILE_SCRAMBLE_START) % PROFILE_KEY_SIZE];

    ByteReader in(reinterpret_cast<const char *>(image.data()), bufSize);
    in.skip(PROFILE_SCRAMBLE_START);
    const qint32 count = in.read<qint32>();
    const qint32 nameBytes = in.read<qint32>();
    // The name and its terminator must fit.
    if (nameBytes < 0 || qint64(nameBytes) + 1 > in.remaining())
        return false;
    // The reader moves on by the full stored length even if a NUL cuts the name short, so the
    // records still start at the right place.
    const std::string name = cutAtNul(in.take(nameBytes), nameBytes);
    categoryname = QString::fromUtf8(name.data(), int(name.size()));
    in.skip(1);
    if (in.remaining() < 4 * qint64(count))
        return false;
    if (!readRecords(in, count))
        return false;
    // Without the flag the name stays as decoded from UTF-8, and a hexadecimal entry among the
    // records is kept as it was read.
    if (isNameFromSettings)
        applyCategoryHex();
    return true;
}

// Assigning categoryname directly would leave the hexadecimal copy stale, and the next load that
// consults the copy would bring the old name back. The entry may be a new record, so sizes
// computed before this call no longer hold.
void Profile::SetCategoryName(QString name)
{
    categoryname = name;
    std::string hex;
    hex.reserve(size_t(name.size()) * 4);
    for (const QChar ch : name)
        hex += ConvertValueToHexString(ch.unicode());
    argumentsString[CATEGORY_HEX_KEY] = hex;
}

QString Profile::GetCategoryName() const
{
    return categoryname;
}

// This name is the path SaveData falls back on. Neither binary form contains it.
void Profile::SetProfileName(std::string name)
{
    profilename = std::move(name);
}

std::string Profile::GetProfileName() const
{
    return profilename;
}

void Profile::APPEND_DOUBLE(std::string &str, std::string tag, int precision)
{
    // Starts from six decimals and only drops zeros, so precision is a minimum, not a rounding:
    // 0.25 with precision 1 stays "0.25", while 2 with precision 2 gives "2.00".
    QString text = QString::number(argumentsDouble[tag], 'f', 6);
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        int decimals = text.size() - dot - 1;
        while (decimals > precision && text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
            --decimals;
        }
        // Reached with a precision above 6, where the text is padded with zeros.
        while (decimals < precision) {
            text.append(QLatin1Char('0'));
            ++decimals;
        }
    }
    str += tag + "=" + text.toStdString() + '\x08';
}

void Profile::APPEND_INT(std::string &str, std::string tag)
{
    // A key inserted by this lookup becomes a real record, which later sizes, comparisons and
    // saves include.
    const double value = argumentsDouble[tag];
    std::string text;
    // Converting a value outside the range of long long, or one that is not finite, is undefined,
    // so those go through QString. The cast drops the fraction: 2.9 gives "2" and -2.9 gives "-2".
    if (std::isfinite(value) && std::fabs(value) < 9.0e18)
        text = std::to_string(static_cast<long long>(value));
    else
        text = QString::number(value, 'f', 0).toStdString();
    str += tag + "=" + text + '\x08';
}

void Profile::APPEND_BOOL(std::string &str, std::string tag)
{
    str += tag + "=" + (argumentsBoolean[tag] ? "True" : "False") + '\x08';
}

void Profile::APPEND_STRING(std::string &str, std::string tag)
{
    str += tag + "=" + argumentsString[tag] + '\x08';
}
