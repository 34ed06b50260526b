/*
 * Masks short texts with a 64-bit key, unmasks them again, and keeps that key in a file. The
 * string overloads convert to or from UTF-8 and Base64 and end in the two byte-array functions,
 * which do the real work. Encryption compresses, adds the integrity bytes, puts a random byte in
 * front and masks the result; decryption undoes these steps in reverse, so the two must change
 * together. The compression and protection modes steer encryption only, because decryption goes by
 * the flags in the text. passwordKey stands apart from the class and uses no object state.
 */
#include "simplecrypt.h"

#include "boundeduncompress.h"
#include "config-io.h"
#include "global.h"
#include "kwqplatform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QtDebug>

#include <cstdlib>

namespace {

constexpr char kCipherVersion = 0x03;
constexpr int kCompressionLevel = 9;
// Length of a SHA-1 digest in bytes; decryption splits the stored hash from the payload with it.
constexpr int kHashSize = 20;
constexpr int kKeyLockTimeoutMs = 5000;
// The cipher holds passwords: a compressed text may expand to at most this
// many bytes, and larger plain texts are stored uncompressed.
constexpr int kMaxCompressedPlainSize = 4096;
// Together 0x07. Decryption rejects a text with any bit outside this mask, so a new flag must be
// added here too.
constexpr char kKnownFlags = SimpleCrypt::CryptoFlagCompression | SimpleCrypt::CryptoFlagChecksum
    | SimpleCrypt::CryptoFlagHash;

} // namespace

// The key bytes stay empty here, and that marks the object as having no key; the 0 in m_key does
// not.
SimpleCrypt::SimpleCrypt()
    : m_key(0)
    , m_compressionMode(CompressionAuto)
    , m_protectionMode(ProtectionChecksum)
    , m_lastError(ErrorNoError)
{
    // The random byte only makes equal texts encrypt differently.
    std::srand(uint(platformNow().toMSecsSinceEpoch() & 0xFFFF));
}

SimpleCrypt::SimpleCrypt(quint64 key)
    : SimpleCrypt()
{
    setKey(key);
}

void SimpleCrypt::setKey(quint64 key)
{
    m_key = key;
    splitKey();
}

// Fill the eight key bytes, least significant byte first.
void SimpleCrypt::splitKey()
{
    m_keyParts.clear();
    m_keyParts.resize(8);
    // For the key 0x0102030405060708, part 0 is 0x08 and part 7 is 0x01.
    for (int i = 0; i < 8; ++i)
        m_keyParts[i] = char((m_key >> (8 * i)) & 0xff);
}

QByteArray SimpleCrypt::encryptToByteArray(const QString &plaintext)
{
    return encryptToByteArray(plaintext.toUtf8());
}

QByteArray SimpleCrypt::encryptToByteArray(QByteArray plaintext)
{
    if (m_keyParts.isEmpty()) {
        qWarning("No key set.");
        m_lastError = ErrorNoKeySet;
        return QByteArray();
    }

    QByteArray payload = plaintext;
    char flags = CryptoFlagNone;
    // The reader expands a compressed text only under an integrity check and
    // up to a small size, so only such texts are compressed.
    const bool mayCompress = m_protectionMode != ProtectionNone && payload.size() <= kMaxCompressedPlainSize;
    if (mayCompress && m_compressionMode == CompressionAlways) {
        payload = qCompress(payload, kCompressionLevel);
        flags |= CryptoFlagCompression;
    } else if (mayCompress && m_compressionMode == CompressionAuto) {
        // qCompress adds a four-byte length and the zlib framing, so short texts often grow; on a
        // tie the plain form is kept.
        const QByteArray compressed = qCompress(payload, kCompressionLevel);
        if (compressed.size() < payload.size()) {
            payload = compressed;
            flags |= CryptoFlagCompression;
        }
    }

    QByteArray integrity;
    if (m_protectionMode == ProtectionChecksum) {
        flags |= CryptoFlagChecksum;
        // The check covers the payload as stored, after compression, so decryption can verify it
        // before expanding anything.
        const quint16 sum = qChecksum(payload.constData(), uint(payload.size()));
        integrity.append(char(sum >> 8));
        integrity.append(char(sum & 0xff));
    } else if (m_protectionMode == ProtectionHash) {
        flags |= CryptoFlagHash;
        integrity = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    }

    QByteArray block;
    block.reserve(1 + integrity.size() + payload.size());
    block.append(char(std::rand() & 0xff));
    block.append(integrity);
    block.append(payload);

    char last = 0;
    for (int i = 0; i < block.size(); ++i) {
        // Each output byte feeds the next, so the leading random byte alters all that follow. With
        // key bytes 0x01 and 0x02, the input 0x10 0x20 becomes 0x11, then 0x20 ^ 0x02 ^ 0x11 =
        // 0x33.
        block[i] = char(block.at(i) ^ m_keyParts.at(i % 8) ^ last);
        last = block.at(i);
    }

    QByteArray result;
    result.reserve(2 + block.size());
    // Version and flags stay unmasked, because decryption reads them before it touches the block.
    result.append(kCipherVersion);
    result.append(flags);
    result.append(block);
    m_lastError = ErrorNoError;
    return result;
}

QString SimpleCrypt::encryptToString(const QString &plaintext)
{
    return encryptToString(plaintext.toUtf8());
}

QString SimpleCrypt::encryptToString(QByteArray plaintext)
{
    return QString::fromLatin1(encryptToByteArray(plaintext).toBase64());
}

QString SimpleCrypt::decryptToString(const QString &cyphertext)
{
    return QString::fromUtf8(decryptToByteArray(cyphertext));
}

// Takes the raw cipher bytes, not Base64; Base64 text passed as a byte array fails the version
// check.
QString SimpleCrypt::decryptToString(QByteArray cypher)
{
    return QString::fromUtf8(decryptToByteArray(cypher));
}

QByteArray SimpleCrypt::decryptToByteArray(const QString &cyphertext)
{
    return decryptToByteArray(QByteArray::fromBase64(cyphertext.toLatin1()));
}

QByteArray SimpleCrypt::decryptToByteArray(QByteArray cypher)
{
    if (m_keyParts.isEmpty()) {
        qWarning("No key set.");
        m_lastError = ErrorNoKeySet;
        return QByteArray();
    }
    // Version, flags and random byte are the minimum; exactly three bytes can be an empty text
    // without protection.
    if (cypher.size() < 3)
        return QByteArray();
    if (cypher.at(0) != kCipherVersion) {
        m_lastError = ErrorUnknownVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }

    // Unknown flags, or both checks at once, are not a text this cipher made.
    const char flags = cypher.at(1);
    if ((flags & ~kKnownFlags) != 0 || ((flags & CryptoFlagChecksum) && (flags & CryptoFlagHash))) {
        m_lastError = ErrorUnknownVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }
    QByteArray block = cypher.mid(2);
    char last = 0;
    for (int i = 0; i < block.size(); ++i) {
        // The masked byte is saved before it is overwritten, since the next step needs it: 0x33 ^
        // 0x11 ^ 0x02 gives back 0x20.
        const char masked = block.at(i);
        block[i] = char(masked ^ last ^ m_keyParts.at(i % 8));
        last = masked;
    }
    block.remove(0, 1); // the random byte

    bool intact = true;
    if (flags & CryptoFlagChecksum) {
        if (block.size() < 2) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        // The quint8 casts stop bytes from 0x80 up from being sign-extended: 0xAB and 0xCD give
        // 0xABCD.
        const quint16 stored = quint16((quint8(block.at(0)) << 8) | quint8(block.at(1)));
        block.remove(0, 2);
        intact = stored == qChecksum(block.constData(), uint(block.size()));
    } else if (flags & CryptoFlagHash) {
        if (block.size() < kHashSize) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        const QByteArray stored = block.left(kHashSize);
        block.remove(0, kHashSize);
        intact = stored == QCryptographicHash::hash(block, QCryptographicHash::Sha1);
    }
    if (!intact) {
        m_lastError = ErrorIntegrityFailed;
        return QByteArray();
    }

    if (flags & CryptoFlagCompression) {
        // Without a check, a few changed bytes could declare any size.
        if (!(flags & (CryptoFlagChecksum | CryptoFlagHash))) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        QByteArray plain;
        if (boundedUncompress(block, kMaxCompressedPlainSize, plain) != UncompressResult::Ok) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        block = plain;
    }
    m_lastError = ErrorNoError;
    return block;
}

// ---- The password key setting ----

namespace {

// Read a key file: 16 hexadecimal digits. False when missing or malformed.
bool readKeyFile(const QString &path, quint64 &key, bool &exists)
{
    QFile file(path);
    // Set before opening, so the caller can tell a missing file from one that is present but
    // unusable.
    exists = file.exists();
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.read(64).trimmed();
    if (text.size() != 16)
        return false;
    bool ok = false;
    key = text.toULongLong(&ok, 16);
    return ok;
}

// Write a fresh key atomically, readable and writable by the owner only.
bool writeKeyFile(const QString &path, quint64 key)
{
    // Padding matters because the reader insists on 16 digits: 0xabc is written as
    // 0000000000000abc.
    return configio::writeOwnerOnlyFile(path, QByteArray::number(key, 16).rightJustified(16, '0') + '\n');
}

} // namespace

QString passwordKeyFilePath()
{
    return applicationFile(APP_CONFIG_DIR, QLatin1String(PASSWORD_KEY_FILE));
}

quint64 passwordKey()
{
    const QString path = passwordKeyFilePath();
    quint64 key = 0;
    bool exists = false;
    if (readKeyFile(path, key, exists))
        return key;

    // Missing or malformed: make it under a lock so that programs starting
    // together agree on one key, then look again before creating.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The lock is released when this object goes out of scope, on every return below.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kKeyLockTimeoutMs))
        qWarning("[SimpleCrypt] password key: cannot lock the key file");
    // Another program may have written the key while this one waited for the lock.
    if (readKeyFile(path, key, exists))
        return key;
    if (exists) {
        QFile probe(path);
        // An unreadable file may still hold the key in use, so it is left in place and no new key
        // is made.
        if (!probe.open(QIODevice::ReadOnly)) {
            qWarning("[SimpleCrypt] password key file cannot be read");
            return 0;
        }
        probe.close();
        // Keep the malformed file for inspection instead of losing it.
        const QString aside = path + QStringLiteral(".bad");
        // QFile::rename does not overwrite, so an earlier .bad file has to go first; only the
        // latest one is kept.
        QFile::remove(aside);
        QFile::rename(path, aside);
        qWarning("[SimpleCrypt] password key file was malformed; kept as %s, made a new key",
                 qPrintable(QFileInfo(aside).fileName()));
    }
    key = QRandomGenerator::system()->generate64();
    if (!writeKeyFile(path, key)) {
        qWarning("[SimpleCrypt] password key file cannot be written");
        // The fresh key is dropped, because texts encrypted with an unsaved key could not be read
        // after a restart.
        return 0;
    }
    return key;
}
