// The upload daemon's own files: names, the commit record, putting a pair
// in place and the start-up recovery.

#include "filedaemon/uploadfiles.h"

#include "utility/config-io.h"
#include "utility/utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace uploadfiles {

namespace {

// Puts a finished upload, a G-code file and perhaps a data file, in place as a pair that can be
// completed after an interruption. The halves lie under prefixed temporary names;
// writeCommitRecord notes both final names on disk, and placeCommittedPair renames the halves and
// drops the record last. recoverFolder repeats that at start-up for records it can read, then
// deletes the temporaries that remain. The progress of an upload is kept in the folder's entries
// alone, so the order of the disk steps matters.
const char *const TAG = "[KWQFileDaemon]";

// Largest commit record read back (two names and the keys).
constexpr qint64 MAX_RECORD_BYTES = 16 * 1024;

QString inFolder(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// Whether anything, a dangling link included, stands at a path.
bool entryExists(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isFolder(const QString &path)
{
    struct stat st;
    // lstat does not follow links, so a link to a folder does not count as one and recovery may
    // remove the link itself.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const QByteArray &data)
{
    qint64 done = 0;
    while (done < data.size()) {
        // A write may take fewer bytes than asked: if 60 of 100 are taken, the next call starts at
        // byte 60 with 40 left. A call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The names a record holds; false when it is not a whole record of a pair
// of bare names, the G-code file's being `gcodeName`.
bool readCommitRecord(const QString &path, const QString &gcodeName, QString &dataName)
{
    QFile file;
    // The size is checked before readAll, so an oversized file is not loaded into memory.
    if (!Utility::OpenRegularFile(file, path, QIODevice::ReadOnly) || file.size() > MAX_RECORD_BYTES)
        return false;
    // Text that is not JSON yields an empty object, whose missing keys read as empty strings.
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    const QString gcode = record.value(QStringLiteral("gcode")).toString();
    dataName = record.value(QStringLiteral("data")).toString();
    // The G-code name must match the one in the record's own file name. An empty data name is
    // valid and means there is no data file; a missing key reads as empty too, and isString tells
    // the two apart.
    return gcode == gcodeName && Utility::IsBareName(gcode) && !isReservedName(gcode)
           && (dataName.isEmpty() || (Utility::IsBareName(dataName) && !isReservedName(dataName)))
           && record.value(QStringLiteral("data")).isString();
}

} // namespace

bool isReservedName(const QString &bareName)
{
    return bareName.startsWith(QLatin1String(RESERVED_PREFIX));
}

QString temporaryOf(const QString &path)
{
    const QFileInfo info(path);
    // Only the last part of the path changes: /a/part.gcode becomes /a/ followed by
    // TEMPORARY_PREFIX and part.gcode. Staying in the same folder lets a plain rename put the file
    // in place.
    return info.path() + QLatin1Char('/') + QLatin1String(TEMPORARY_PREFIX) + info.fileName();
}

QString commitRecordOf(const QString &gcodePath)
{
    const QFileInfo info(gcodePath);
    return info.path() + QLatin1Char('/') + QLatin1String(COMMIT_PREFIX) + info.fileName();
}

bool renameNoReplace(const QString &from, const QString &to)
{
    // The kernel checks and renames in one step, so no file can appear at the target in between. A
    // taken name fails with EEXIST, which skips the fallback and returns false with both files
    // untouched.
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE)
        == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the flag: a hard link never replaces either.
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
            ::unlink(QFile::encodeName(from).constData());
            return true;
        }
    }
    qDebug() << TAG << "cannot put the file in place" << to << std::strerror(errno);
    return false;
}

bool flushDescriptor(int fd)
{
    return fd >= 0 && ::fsync(fd) == 0;
}

bool writeCommitRecord(const QString &folder, const QString &gcodeName, const QString &dataName)
{
    const QString path = commitRecordOf(inFolder(folder, gcodeName));
    QJsonObject record;
    record.insert(QStringLiteral("gcode"), gcodeName);
    record.insert(QStringLiteral("data"), dataName);
    const QByteArray text = QJsonDocument(record).toJson(QJsonDocument::Compact);
    // O_EXCL makes a record that already stands there an error instead of overwriting it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        qDebug() << TAG << "cannot write the commit record" << path << std::strerror(errno);
        return false;
    }
    const bool ok = writeAll(fd, text) && flushDescriptor(fd);
    ::close(fd);
    if (!ok) {
        qDebug() << TAG << "cannot write the commit record" << path << std::strerror(errno);
        QFile::remove(path);
        return false;
    }
    // The record's bytes were flushed above; this is for its name in the folder, which should be
    // on disk before a rename relies on it.
    configio::syncDirectory(folder);
    return true;
}

bool placeCommittedPair(const QString &folder, const QString &gcodeName, const QString &dataName)
{
    const QString gcode = inFolder(folder, gcodeName);
    const QString gcodeTemporary = temporaryOf(gcode);
    const QString data = dataName.isEmpty() ? QString() : inFolder(folder, dataName);
    const QString dataTemporary = data.isEmpty() ? QString() : temporaryOf(data);

    // A G-code file whose temporary is gone was placed before an
    // interruption: it is this pair's.
    const bool gcodeWasPlaced = !entryExists(gcodeTemporary);
    // If a power cut came after the first rename, the temporary is gone and the G-code file
    // exists: that counts as done, and the data file is handled next.
    bool ok = gcodeWasPlaced ? entryExists(gcode) : renameNoReplace(gcodeTemporary, gcode);
    // Taken before the data step can turn ok false. When the G-code rename failed because another
    // file holds the name, this stays false and that file is not deleted below.
    const bool gcodeOurs = ok;
    if (ok && !data.isEmpty())
        ok = entryExists(dataTemporary) ? renameNoReplace(dataTemporary, data) : entryExists(data);
    if (!ok) {
        // Half a pair is no upload.
        if (gcodeOurs)
            QFile::remove(gcode);
        QFile::remove(gcodeTemporary);
        if (!dataTemporary.isEmpty())
            QFile::remove(dataTemporary);
    }
    // The folder is synced before the record goes. With the record gone and the renames not yet on
    // disk, the next start could find temporaries without a record and delete them.
    configio::syncDirectory(folder);
    QFile::remove(commitRecordOf(gcode));
    return ok;
}

Recovery recoverFolder(const QString &folder)
{
    Recovery done;
    const QDir dir(folder);
    // Hidden adds names with a leading dot, and System adds dangling links and special files.
    const QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QString commitPrefix = QLatin1String(COMMIT_PREFIX);
    // Records come first, because the second pass deletes temporaries and would take the halves of
    // a committed pair. The list is complete before the loop starts, so entries may be renamed or
    // removed inside it.
    for (const QString &name : dir.entryList(filters)) {
        const QString path = inFolder(folder, name);
        if (!name.startsWith(commitPrefix) || isFolder(path))
            continue;
        const QString gcodeName = name.mid(commitPrefix.size());
        QString dataName;
        // A record that reads but whose pair cannot be placed also counts as undone.
        if (readCommitRecord(path, gcodeName, dataName) && placeCommittedPair(folder, gcodeName, dataName)) {
            ++done.completed;
            qDebug() << TAG << "completed an interrupted upload" << gcodeName << dataName;
        } else {
            // Written only once both halves were whole, a record that does
            // not read was cut by the interruption itself: nothing of its
            // pair was placed yet.
            QFile::remove(path);
            ++done.undone;
            qDebug() << TAG << "undid an interrupted upload" << gcodeName;
        }
    }
    const QString temporaryPrefix = QLatin1String(TEMPORARY_PREFIX);
    // Listed afresh, since the first pass may have renamed or removed temporaries.
    for (const QString &name : dir.entryList(filters)) {
        const QString path = inFolder(folder, name);
        if (!name.startsWith(temporaryPrefix) || isFolder(path))
            continue;
        if (QFile::remove(path)) {
            ++done.removed;
            qDebug() << TAG << "removed an interrupted upload" << name;
        }
    }
    if (done.completed + done.undone + done.removed > 0)
        configio::syncDirectory(folder);
    return done;
}

} // namespace uploadfiles
