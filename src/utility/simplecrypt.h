#ifndef SIMPLECRYPT_H
#define SIMPLECRYPT_H

// A small symmetric cipher for the password fields of the configuration
// files. It keeps passwords out of plain sight in the files; it is not
// strong cryptography. Cipher texts carry a version byte, flags, a random
// byte, an integrity check and the (optionally compressed) data, masked by a
// chained XOR with the eight key bytes, and are stored as Base64 text.

#include <QByteArray>
#include <QString>
#include <QVector>

class SimpleCrypt
{
public:
    enum CompressionMode {
        CompressionAuto = 0,   // compress when that makes the data shorter
        CompressionAlways = 1,
        CompressionNever = 2,
    };
    enum IntegrityProtectionMode {
        ProtectionNone = 0,
        ProtectionChecksum = 1, // 16-bit CRC
        ProtectionHash = 2,     // SHA-1
    };
    enum Error {
        ErrorNoError = 0,
        ErrorNoKeySet = 1,
        ErrorUnknownVersion = 2,
        ErrorIntegrityFailed = 3,
    };
    enum CryptoFlag {
        CryptoFlagNone = 0,
        CryptoFlagCompression = 0x01,
        CryptoFlagChecksum = 0x02,
        CryptoFlagHash = 0x04,
    };

    SimpleCrypt();
    explicit SimpleCrypt(quint64 key);

    // Any value, 0 included, counts as a set key.
    void setKey(quint64 key);
    bool hasKey() const { return !m_keyParts.isEmpty(); }

    void setCompressionMode(CompressionMode mode) { m_compressionMode = mode; }
    CompressionMode compressionMode() const { return m_compressionMode; }
    void setIntegrityProtectionMode(IntegrityProtectionMode mode) { m_protectionMode = mode; }
    IntegrityProtectionMode integrityProtectionMode() const { return m_protectionMode; }
    Error lastError() const { return m_lastError; }

    QString encryptToString(const QString &plaintext);
    QString encryptToString(QByteArray plaintext);
    QByteArray encryptToByteArray(const QString &plaintext);
    QByteArray encryptToByteArray(QByteArray plaintext);

    QString decryptToString(const QString &cyphertext);
    QString decryptToString(QByteArray cypher);
    QByteArray decryptToByteArray(const QString &cyphertext);
    QByteArray decryptToByteArray(QByteArray cypher);

private:
    void splitKey();

    quint64 m_key;
    QVector<char> m_keyParts;
    CompressionMode m_compressionMode;
    IntegrityProtectionMode m_protectionMode;
    Error m_lastError;
};

// The 64-bit key of the configuration files' password fields. It is kept in
// the file PASSWORD_KEY_FILE in the application directory's "config" folder
// (owner read and write only), made from the system's cryptographic
// generator the first time any program needs it, and shared by every
// program of the device.
// Creation is serialised between programs by a lock file and the key file
// is written atomically. When the key can be neither read nor created, a
// warning is logged and 0 is returned (passwords then do not round-trip
// with other programs until the file is mended).
quint64 passwordKey();
// Full path of the key file for the current applicationPath.
QString passwordKeyFilePath();
constexpr const char *PASSWORD_KEY_FILE = ".password.key";

#endif // SIMPLECRYPT_H
