/*
 * Recognises an installer payload by its head and holds the program order that the install walk
 * follows. readPayloadHead only classifies the head, while acceptPayloadHead turns that outcome
 * into a log line and a yes or no, so the version probe and the installation share one check. A
 * successful read leaves the file at byte 50, where the program sections begin.
 */
#include "payload.h"

#include "installerglobals.h"
#include "utility/bytecursor.h"

#include <QDebug>

namespace kwqinstaller {

namespace {

constexpr char DATA_TAG[] = "KELVO - KWQ - DATA";
// The characters of DATA_TAG without its closing zero byte; sizeof would give 19.
constexpr qint64 TAG_SIZE = 18;
constexpr unsigned char DATA_GUID[16] = {0x26, 0xaa, 0xea, 0xe5, 0xcd, 0xfc, 0x42, 0x9f,
                                         0xb4, 0x29, 0x65, 0xbf, 0x55, 0x3d, 0x33, 0x46};
constexpr qint64 GUID_SIZE = 16;
constexpr qint64 VERSION_SIZE = 16;

} // namespace

PayloadHead readPayloadHead(QFile &payload, int version[4])
{
    if (payload.size() < PAYLOAD_MIN_SIZE)
        return PayloadHead::TooShort;
    if (!payload.seek(0))
        return PayloadHead::TagShort;
    const QByteArray tag = payload.read(TAG_SIZE);
    ByteReader tagReader(tag);
    // When match fails, ok() tells the two causes apart: still true means enough bytes with other
    // content, false means the field was cut.
    if (!tagReader.match(DATA_TAG, TAG_SIZE))
        return tagReader.ok() ? PayloadHead::TagMismatch : PayloadHead::TagShort;
    const QByteArray guid = payload.read(GUID_SIZE);
    ByteReader guidReader(guid);
    if (!guidReader.match(reinterpret_cast<const char *>(DATA_GUID), GUID_SIZE))
        return guidReader.ok() ? PayloadHead::GuidMismatch : PayloadHead::GuidShort;
    const QByteArray numbers = payload.read(VERSION_SIZE);
    ByteReader r(numbers);
    // Read into locals first, so the caller's version stays untouched when the field is short.
    qint32 v[4] = {0, 0, 0, 0};
    if (!(r.read(v[0]) && r.read(v[1]) && r.read(v[2]) && r.read(v[3])))
        return PayloadHead::VersionShort;
    for (int i = 0; i < 4; ++i)
        version[i] = v[i];
    return PayloadHead::Ok;
}

bool acceptPayloadHead(PayloadHead head, ShortVersionReport shortVersion)
{
    switch (head) {
    case PayloadHead::Ok:
        return true;
    case PayloadHead::TooShort:
        qDebug() << "[Installer]" << "file size error";
        return false;
    case PayloadHead::TagShort:
        qDebug() << "[Installer]" << "tag size error";
        return false;
    case PayloadHead::TagMismatch:
        qDebug() << "[Installer]" << "tag mismatch";
        return false;
    case PayloadHead::GuidShort:
        return false;
    case PayloadHead::GuidMismatch:
        qDebug() << "[Installer]" << "guid mismatch";
        return false;
    case PayloadHead::VersionShort:
        if (shortVersion == ShortVersionReport::Logged)
            qDebug() << "[Installer]" << "header mismatch";
        return false;
    }
    // Reached only by a value outside the enumeration, which is refused as well.
    return false;
}

const QStringList &programNames()
{
    // The sections carry no names, so position alone pairs them with programs: changing this order
    // would write one program's bytes under another's name.
    static const QStringList names = {
        QStringLiteral("KWQUI"),      QStringLiteral("KWQUI_portrait"), QStringLiteral("KWQLoader"),
        QStringLiteral("KWQServer"),  QStringLiteral("KWQFileDaemon"),  QStringLiteral("KWQUpdater"),
        QStringLiteral("KWQMonitor"), QStringLiteral("KWQTimeSync"),    QStringLiteral("KWQRestore"),
    };
    return names;
}

bool fetchDataVersion()
{
    QFile payload(targetDataPath());
    if (!payload.open(QIODevice::ReadOnly))
        return false;
    int v[4] = {0, 0, 0, 0};
    // The globals are set only after the whole head is accepted, so they never hold a partial
    // version.
    if (!acceptPayloadHead(readPayloadHead(payload, v), ShortVersionReport::Silent))
        return false;
    newMajor = v[0];
    newMinor = v[1];
    newBuild = v[2];
    newRevision = v[3];
    return true;
}

} // namespace kwqinstaller
