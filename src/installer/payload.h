#ifndef KWQ_INSTALLER_PAYLOAD_H
#define KWQ_INSTALLER_PAYLOAD_H

// The installer data payload the package loader leaves in
// "/opt/KWQUI_installer_data", little-endian:
//   0   18  tag "KELVO - KWQ - DATA"
//   18  16  kind identifier DATA_GUID
//   34  16  major, minor, build, revision (signed 32-bit each)
//   50      nine program sections, in the order of programNames(): an
//           8-byte length L (at least 1), then L bytes
//   then    the directory archive of the time-zone data, to the end:
//           a 4-byte count (at least 1), then count records, each a 4-byte
//           kind tag: 00 00 00 01 a file (4-byte name length n >= 1, n
//           bytes of Latin-1 name, 8-byte size s >= 1, s bytes), 00 00 01 00
//           a folder (name length and name). A record's path is the target
//           folder followed by its name, which begins with "/".
// A payload is at least 74 bytes long.

#include <QFile>
#include <QStringList>

namespace kwqinstaller {

constexpr qint64 PAYLOAD_MIN_SIZE = 74;

// How reading the payload's head ended.
enum class PayloadHead {
    Ok,
    TooShort,      // under PAYLOAD_MIN_SIZE bytes
    TagShort,
    TagMismatch,
    GuidShort,
    GuidMismatch,
    VersionShort,
};

// Read the head of an open payload from its start; on Ok the payload is at
// its first program section and `version` holds the four numbers.
PayloadHead readPayloadHead(QFile &payload, int version[4]);

// Whether a short version field is logged when a head is refused: the
// install walk names it, the version probe before the window stays silent.
enum class ShortVersionReport { Logged, Silent };

// True for Ok; otherwise log why the head was refused behind "[Installer]"
// (a short identifier is never named) and return false.
bool acceptPayloadHead(PayloadHead head, ShortVersionReport shortVersion);

// The nine programs, in payload order ("KWQUI" first, "KWQRestore" last).
const QStringList &programNames();

// Read the payload head of targetDataPath into newMajor .. newRevision;
// false (and they unchanged) when it cannot be read or is not a payload.
bool fetchDataVersion();

} // namespace kwqinstaller

#endif // KWQ_INSTALLER_PAYLOAD_H
