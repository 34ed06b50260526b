// The slicing profile: typed value maps, the profile buffer of the print
// data file, the standalone profile file, the category name and the text
// form.

#include "profile.h"

#include "utility/utility.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

const unsigned char PROFILEGUID[16] = {
    0x19, 0x39, 0x18, 0x4F, 0x85, 0xF7, 0xC4, 0x73,
    0x15, 0x00, 0xF1, 0xD2, 0x21, 0x8C, 0x0F, 0xAA};

namespace {

const char PROFILE_TAG[] = "CTUW - PROFILE";
constexpr int PROFILE_TAG_SIZE = 14;
constexpr int PROFILE_GUID_SIZE = 16;
// The standalone file is scrambled from the record count on.
constexpr int PROFILE_SCRAMBLE_START = PROFILE_TAG_SIZE + PROFILE_GUID_SIZE;
constexpr int PROFILE_KEY_SIZE = 32;
const char CATEGORY_HEX_KEY[] = "category_name_hex";

enum RecordType : unsigned char { RECORD_DOUBLE = 1, RECORD_BOOL = 2, RECORD_STRING = 3 };

// Size of each record kind beyond its key (and, for strings, its value).
constexpr int DOUBLE_RECORD_EXTRA = 15;
constexpr int BOOL_RECORD_EXTRA = 8;
constexpr int STRING_RECORD_EXTRA = 11;

qint32 readInt32(const unsigned char *p)
{
    return qFromLittleEndian<qint32>(p);
}

char *writeInt32(char *out, qint32 value)
{
    qToLittleEndian<qint32>(value, out);
    return out + 4;
}

char *writeBytes(char *out, const std::string &bytes)
{
    if (!bytes.empty())
        std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// The bytes up to the first NUL, at most len of them.
std::string cutAtNul(const unsigned char *p, qint64 len)
{
    const void *nul = std::memchr(p, 0, size_t(len));
    const size_t n = nul ? size_t(static_cast<const unsigned char *>(nul) - p) : size_t(len);
    return std::string(reinterpret_cast<const char *>(p), n);
}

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
    if (!prof || prof == this)
        return;
    ClearData();
    profilename = prof->profilename;
    categoryname = prof->categoryname;
    argumentsDouble = prof->argumentsDouble;
    argumentsBoolean = prof->argumentsBoolean;
    argumentsString = prof->argumentsString;
}

void Profile::ClearData()
{
    argumentsDouble.clear();
    argumentsBoolean.clear();
    argumentsString.clear();
}

bool Profile::CompareProfile(const Profile *prof) const
{
    return categoryname == prof->categoryname
        && argumentsDouble == prof->argumentsDouble
        && argumentsBoolean == prof->argumentsBoolean
        && argumentsString == prof->argumentsString;
}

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
    const int nameBytes = stringWithTwo ? 2 * int(categoryname.size()) : int(categoryname.toUtf8().size());
    return 39 + nameBytes + recordBytes();
}

int Profile::GetBufferSize() const
{
    return EstimateProfileFileSize(true) - 26;
}

char *Profile::writeRecords(char *out) const
{
    for (const auto &entry : argumentsDouble) {
        out = writeInt32(out, qint32(entry.first.size()));
        out = writeBytes(out, entry.first);
        *out++ = 0;
        *out++ = char(RECORD_DOUBLE);
        quint64 bits;
        std::memcpy(&bits, &entry.second, sizeof bits);
        qToLittleEndian<quint64>(bits, out);
        out += 8;
        *out++ = 0;
    }
    for (const auto &entry : argumentsBoolean) {
        out = writeInt32(out, qint32(entry.first.size()));
        out = writeBytes(out, entry.first);
        *out++ = 0;
        *out++ = char(RECORD_BOOL);
        *out++ = entry.second ? 1 : 0;
        *out++ = 0;
    }
    for (const auto &entry : argumentsString) {
        out = writeInt32(out, qint32(entry.first.size()));
        out = writeBytes(out, entry.first);
        *out++ = 0;
        *out++ = char(RECORD_STRING);
        out = writeInt32(out, qint32(entry.second.size()));
        out = writeBytes(out, entry.second);
        *out++ = 0;
    }
    return out;
}

char *Profile::GetBuffer(int &size) const
{
    size = GetBufferSize();
    char *buffer = new char[size]();
    char *out = writeInt32(buffer, size);
    out = writeInt32(out, qint32(argumentsDouble.size() + argumentsBoolean.size() + argumentsString.size()));
    out = writeInt32(out, qint32(categoryname.size()));
    for (const QChar ch : categoryname) {
        qToLittleEndian<quint16>(ch.unicode(), out);
        out += 2;
    }
    *out++ = 0;
    writeRecords(out);
    return buffer;
}

bool Profile::readRecords(const unsigned char *&p, qint64 &left, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        if (left < 4)
            return false;
        const qint32 keyLength = readInt32(p);
        if (keyLength < 0 || keyLength >= left - 4)
            return false;
        const std::string key = cutAtNul(p + 4, keyLength);
        p += 4 + qint64(keyLength) + 1;
        left -= 4 + qint64(keyLength) + 1;
        if (left < 1)
            return false;
        const unsigned char type = *p++;
        --left;
        switch (type) {
        case RECORD_DOUBLE: {
            // The value and its terminator.
            if (left < 9)
                return false;
            const quint64 bits = qFromLittleEndian<quint64>(p);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            p += 9;
            left -= 9;
            argumentsDouble[key] = value;
            break;
        }
        case RECORD_BOOL:
            if (left < 2)
                return false;
            argumentsBoolean[key] = p[0] != 0;
            p += 2;
            left -= 2;
            break;
        case RECORD_STRING: {
            if (left < 4)
                return false;
            const qint32 valueLength = readInt32(p);
            p += 4;
            left -= 4;
            if (valueLength < 0 || valueLength > left)
                return false;
            std::string value = cutAtNul(p, valueLength);
            p += valueLength;
            left -= valueLength;
            if (left < 1)
                return false;
            ++p;
            --left;
            argumentsString[key] = std::move(value);
            break;
        }
        default:
            // An unknown type: one byte follows, nothing is stored.
            if (left < 1)
                return false;
            ++p;
            --left;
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
        for (size_t pos = 0; pos < hex.size(); pos += 4) {
            const size_t rest = hex.size() - pos;
            const int high = hexPair(hex, pos, rest < 2 ? rest : 2);
            const int low = rest > 2 ? hexPair(hex, pos + 2, rest < 4 ? rest - 2 : 2) : 0;
            name.append(QChar(ushort((high << 8) | low)));
        }
        if (!name.isEmpty())
            categoryname = name;
    }
    SetCategoryName(categoryname);
}

bool Profile::LoadFromBuffer(const char *buf, int size)
{
    if (!buf || size < 8)
        return false;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(buf);
    const qint32 count = readInt32(p);
    const qint32 units = readInt32(p + 4);
    qint64 left = qint64(size) - 8;
    p += 8;
    if (units < 0 || 2 * qint64(units) + 1 > left)
        return false;
    QString name;
    name.reserve(units);
    for (qint32 i = 0; i < units; ++i)
        name.append(QChar(qFromLittleEndian<quint16>(p + 2 * i)));
    categoryname = name;
    p += 2 * qint64(units) + 1;
    left -= 2 * qint64(units) + 1;
    // Every record needs at least four bytes.
    if (left < 4 * qint64(count))
        return false;
    if (!readRecords(p, left, count))
        return false;
    applyCategoryHex();
    return true;
}

void Profile::SaveData(std::string filename) const
{
    const std::string &target = filename.empty() ? profilename : filename;
    const int total = EstimateProfileFileSize(false);
    if (total < 39)
        return;
    std::vector<char> image(size_t(total), 0);
    char *out = image.data();
    std::memcpy(out, PROFILE_TAG, PROFILE_TAG_SIZE);
    out += PROFILE_TAG_SIZE;
    std::memcpy(out, PROFILEGUID, PROFILE_GUID_SIZE);
    out += PROFILE_GUID_SIZE;
    const QByteArray name = categoryname.toUtf8();
    out = writeInt32(out, qint32(argumentsDouble.size() + argumentsBoolean.size() + argumentsString.size()));
    out = writeInt32(out, qint32(name.size()));
    if (!name.isEmpty())
        std::memcpy(out, name.constData(), size_t(name.size()));
    out += name.size();
    *out++ = 0;
    writeRecords(out);

    unsigned char key[PROFILE_KEY_SIZE];
    Utility::GetXORKEY(key, PROFILEGUID, total);
    for (int i = PROFILE_SCRAMBLE_START; i < total; ++i)
        image[size_t(i)] = char(image[size_t(i)] ^ key[(i - PROFILE_SCRAMBLE_START) % PROFILE_KEY_SIZE]);

    QFile file(QFile::decodeName(target.c_str()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(image.data(), total);
    file.close();
}

bool Profile::LoadData(std::string name)
{
    profilename = name;
    QFile file(QFile::decodeName(name.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    if (fileSize <= 33 || fileSize > INT_MAX)
        return false;
    const QByteArray tag = file.read(PROFILE_TAG_SIZE);
    const QByteArray guid = file.read(PROFILE_GUID_SIZE);
    if (tag.size() != PROFILE_TAG_SIZE || guid.size() != PROFILE_GUID_SIZE
        || std::memcmp(tag.constData(), PROFILE_TAG, PROFILE_TAG_SIZE) != 0
        || std::memcmp(guid.constData(), PROFILEGUID, PROFILE_GUID_SIZE) != 0)
        return false;
    if (!file.seek(0))
        return false;
    const QByteArray image = file.readAll();
    file.close();
    if (image.size() < fileSize)
        return false;
    return LoadDataRaw(reinterpret_cast<const unsigned char *>(image.constData()), int(image.size()), true);
}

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

    const unsigned char *p = image.data() + PROFILE_SCRAMBLE_START;
    const qint32 count = readInt32(p);
    const qint32 nameBytes = readInt32(p + 4);
    p += 8;
    if (nameBytes < 0 || 38 + qint64(nameBytes) + 1 > bufSize)
        return false;
    const std::string name = cutAtNul(p, nameBytes);
    categoryname = QString::fromUtf8(name.data(), int(name.size()));
    p += qint64(nameBytes) + 1;
    qint64 left = qint64(bufSize) - 39 - nameBytes;
    if (left < 4 * qint64(count))
        return false;
    if (!readRecords(p, left, count))
        return false;
    if (isNameFromSettings)
        applyCategoryHex();
    return true;
}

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
    QString text = QString::number(argumentsDouble[tag], 'f', 6);
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        int decimals = text.size() - dot - 1;
        while (decimals > precision && text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
            --decimals;
        }
        while (decimals < precision) {
            text.append(QLatin1Char('0'));
            ++decimals;
        }
    }
    str += tag + "=" + text.toStdString() + '\x08';
}

void Profile::APPEND_INT(std::string &str, std::string tag)
{
    const double value = argumentsDouble[tag];
    std::string text;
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
