// The package's checks and its unpacking into the two output files.

#include "packageloader.h"

#include "kwqplatform.h"
#include "utility/bytecursor.h"
#include "utility/config-io.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace kwqloader {

namespace {

constexpr char PACKAGE_TAG[] = "KELVO - KWQ - PACKAGE";
// The 21 characters of the tag without the array's closing null. The sums below build on it: 21 +
// 16 + 16 = 53 bytes of head, 61 with N and 69 with M.
constexpr qint64 TAG_SIZE = 21;
constexpr unsigned char PACKAGE_GUID[16] = {0xd4, 0x49, 0xd8, 0xfc, 0x14, 0x81, 0x40, 0xdc,
                                            0x8b, 0x05, 0x1b, 0x7a, 0xdb, 0x23, 0xf6, 0x4f};
constexpr qint64 GUID_SIZE = 16;
// Tag, identifier and the four version numbers.
constexpr qint64 HEAD_SIZE = TAG_SIZE + GUID_SIZE + 16;
// The fixed fields up to and including N: the smallest package looked at.
constexpr qint64 MIN_PACKAGE_SIZE = HEAD_SIZE + 8;
// Every fixed field: a package is N + M + FRAME_SIZE bytes.
constexpr qint64 FRAME_SIZE = MIN_PACKAGE_SIZE + 8;
// Copying in pieces keeps memory use the same however large the package is.
constexpr qint64 COPY_CHUNK = 1024;

// Mode 0755, so that the unpacked installer can be run. It is set on the file explicitly and does
// not depend on the umask.
const QFileDevice::Permissions PROGRAM_MODE = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;
const QFileDevice::Permissions DATA_MODE
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The identifier is held as unsigned char because a value such as 0xd4 would be a narrowing error
// in a signed char array; the comparisons take plain char.
const char *guidBytes()
{
    return reinterpret_cast<const char *>(PACKAGE_GUID);
}

// The version of a package, read from the head after tag and identifier.
struct PackageVersion
{
    // The four fields must stay 32 bits wide, as the package stores them.
    qint32 major = 0;
    qint32 minor = 0;
    qint32 build = 0;
    qint32 revision = 0;

    // The && chain reads the numbers in file order and stops at the first one that is cut short.
    bool read(ByteReader &r) { return r.read(major) && r.read(minor) && r.read(build) && r.read(revision); }
    VersionInfo info() const
    {
        VersionInfo v;
        v.major = major;
        v.minor = minor;
        v.build = build;
        v.revision = revision;
        return v;
    }
};

VersionInfo installedVersion()
{
    VersionInfo v;
    v.major = currentMajor;
    v.minor = currentMinor;
    v.build = currentBuild;
    v.revision = currentRevision;
    return v;
}

// Copy `length` bytes of the package from `offset` into a new file at
// `path` with `mode`, flushed to disk. False (and no file) when the package
// runs short or the file cannot be written whole.
bool copyOut(QFile &package, qint64 offset, qint64 length, const QString &path, QFileDevice::Permissions mode)
{
    QFile out(path);
    // The seek comes first, so when it fails the output is not opened at all. The removal also
    // clears a leftover under the same name.
    if (!package.seek(offset) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QFile::remove(path);
        return false;
    }
    bool ok = out.setPermissions(mode);
    qint64 done = 0;
    while (ok && done < length) {
        // A length of 2500 is read as 1024, 1024 and 452 bytes. A short read clears ok and so ends
        // the loop, which otherwise would spin without progress on a package that shrank.
        const QByteArray chunk = package.read(qMin(COPY_CHUNK, length - done));
        if (chunk.size() != qMin(COPY_CHUNK, length - done) || out.write(chunk) != chunk.size())
            ok = false;
        done += chunk.size();
    }
    // flush() must come before fsync(): it hands Qt's buffer to the kernel, and fsync() can write
    // out only what the kernel has. Doing this before the caller renames the file keeps a power
    // cut from leaving a half-written file under the final name.
    ok = ok && out.flush() && ::fsync(out.handle()) == 0 && out.size() == length;
    out.close();
    if (!ok)
        QFile::remove(path);
    return ok;
}

// On POSIX, rename() replaces an existing target in one step, whereas QFile::rename() refuses when
// the target exists.
bool renameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString VersionInfo::toString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(build).arg(revision);
}

bool compareVersion(const VersionInfo &a, const VersionInfo &b)
{
    if (a.major != b.major)
        return a.major < b.major;
    if (a.minor != b.minor)
        return a.minor < b.minor;
    if (a.build != b.build)
        return a.build < b.build;
    return a.revision < b.revision;
}

QString targetInstallerPath()
{
    return devicePath(QString::fromLatin1(INSTALLER_PROGRAM_FILE));
}

QString targetDataPath()
{
    return devicePath(QString::fromLatin1(INSTALLER_DATA_FILE));
}

// A suffix leaves the temporary file in its target's directory, so the later rename stays within
// one file system.
QString temporaryPath(const QString &target)
{
    return target + QStringLiteral(".part");
}

// Looks at the first 53 bytes and the total size only, so a package with wrong lengths can still
// pass here and fail in extractPackFile(). On failure info is left untouched.
bool checkPackFile(QString filename, VersionInfo &info)
{
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "[Loader]" << "package cannot read";
        return false;
    }
    if (file.size() < MIN_PACKAGE_SIZE) {
        qDebug() << "[Loader]" << "file size is too small";
        return false;
    }
    const QByteArray head = file.read(HEAD_SIZE);
    ByteReader r(head);
    if (!r.match(PACKAGE_TAG, TAG_SIZE)) {
        qDebug() << "[Loader]" << (r.ok() ? "package tag mismatch" : "package tag len mismatch");
        return false;
    }
    if (!r.match(guidBytes(), GUID_SIZE)) {
        qDebug() << "[Loader]" << (r.ok() ? "package tag guid mismatch" : "package read error#1");
        return false;
    }
    PackageVersion version;
    if (!version.read(r)) {
        qDebug() << "[Loader]" << "package read error#2";
        return false;
    }
    qDebug() << "[Loader]" << "check package version " << version.major << version.minor << version.build
             << version.revision;
    qDebug() << "[Loader]" << "check current version" << currentMajor << currentMinor << currentBuild
             << currentRevision;
    const VersionInfo found = version.info();
    if (!compareVersion(installedVersion(), found)) {
        qDebug() << "[Loader]" << "check: version mismatch";
        return false;
    }
    info.major = found.major;
    info.minor = found.minor;
    info.build = found.build;
    info.revision = found.revision;
    return true;
}

// Repeats the head checks on the newly opened file, then checks both lengths, copies to temporary
// names and renames. The logged numbers show how far a package got: a log that stops at 7 means N
// was unreadable or below 1.
bool extractPackFile(QString filename)
{
    QFile package(filename);
    if (!package.open(QIODevice::ReadOnly))
        return false;
    qDebug() << "[Loader]" << "1";
    const qint64 size = package.size();
    if (size < MIN_PACKAGE_SIZE)
        return false;

    qDebug() << "[Loader]" << "2";
    const QByteArray head = package.read(MIN_PACKAGE_SIZE);
    ByteReader r(head);
    if (!r.skip(TAG_SIZE)) {
        qDebug() << "[Loader]" << "package tag len mismatch";
        return false;
    }
    qDebug() << "[Loader]" << "3";
    if (head.left(int(TAG_SIZE)) != QByteArray(PACKAGE_TAG, int(TAG_SIZE))) {
        qDebug() << "[Loader]" << "package tag mismatch";
        return false;
    }
    qDebug() << "[Loader]" << "4";
    const char *guid = r.take(GUID_SIZE);
    if (!guid)
        return false;
    qDebug() << "[Loader]" << "5";
    if (QByteArray(guid, int(GUID_SIZE)) != QByteArray(guidBytes(), int(GUID_SIZE))) {
        qDebug() << "[Loader]" << "package tag guid mismatch";
        return false;
    }
    qDebug() << "[Loader]" << "6";
    PackageVersion version;
    if (!version.read(r))
        return false;
    qDebug() << "[Loader]" << "package version " << version.major << version.minor << version.build
             << version.revision;
    qDebug() << "[Loader]" << "current version" << currentMajor << currentMinor << currentBuild << currentRevision;
    if (!compareVersion(installedVersion(), version.info())) {
        qDebug() << "[Loader]" << "version mismatch";
        return false;
    }

    // The lengths, checked against the package's size before any output
    // is opened: a cut or padded package writes nothing.
    qDebug() << "[Loader]" << "7";
    qint64 installerSize = 0;
    if (!r.read(installerSize) || installerSize < 1)
        return false;
    qDebug() << "[Loader]" << "8";
    // Written as a subtraction because adding 69 to a huge N could overflow. size is at least 61,
    // so the right side is at least -8, and a package too small for its frame fails for every N
    // that got this far.
    if (installerSize > size - FRAME_SIZE) {
        qDebug() << "[Loader]" << "file size error" << size << installerSize + FRAME_SIZE;
        return false;
    }
    // M lies behind the installer: with N = 100 it is read at 161 and the payload starts at 169.
    // With M = 50 the package must then be exactly 219 bytes.
    if (!package.seek(MIN_PACKAGE_SIZE + installerSize))
        return false;
    const QByteArray lengthField = package.read(8);
    ByteReader lengthReader(lengthField);
    qint64 dataSize = 0;
    if (!lengthReader.read(dataSize))
        return false;
    // installerSize + FRAME_SIZE <= size here, so the sum cannot overflow
    // for any data length up to the package's size.
    if (dataSize < 0 || dataSize > size || installerSize + dataSize + FRAME_SIZE != size) {
        qDebug() << "[Loader]" << "file size error" << size
                 << (dataSize < 0 || dataSize > size ? dataSize : installerSize + dataSize + FRAME_SIZE);
        return false;
    }

    qDebug() << "[Loader]" << "9";
    const QString installer = targetInstallerPath();
    const QString data = targetDataPath();
    if (!copyOut(package, MIN_PACKAGE_SIZE, installerSize, temporaryPath(installer), PROGRAM_MODE))
        return false;
    // A package with M = 0 writes no payload file. If the payload copy fails, the finished
    // installer copy is removed too, so no temporary file stays behind.
    if (dataSize > 0
        && !copyOut(package, MIN_PACKAGE_SIZE + installerSize + 8, dataSize, temporaryPath(data), DATA_MODE)) {
        QFile::remove(temporaryPath(installer));
        return false;
    }
    package.close();

    // Both outputs are whole: move them into place, the payload first so
    // that an installer never stands beside another package's payload.
    if (dataSize > 0 && !renameOver(temporaryPath(data), data)) {
        QFile::remove(temporaryPath(installer));
        QFile::remove(temporaryPath(data));
        return false;
    }
    // The installer takes its final name last, so its presence means the payload is already in
    // place. If this rename fails, the payload moved just before is taken away again.
    if (!renameOver(temporaryPath(installer), installer)) {
        QFile::remove(temporaryPath(installer));
        QFile::remove(data);
        return false;
    }
    // The new name is an entry in the directory, which fsync() on the file itself does not cover.
    configio::syncDirectory(QFileInfo(installer).absolutePath());
    // Both returns mean success; a package without a payload merely skips the last log line.
    if (dataSize == 0)
        return true;
    qDebug() << "[Loader]" << "load ok";
    return true;
}

} // namespace kwqloader
