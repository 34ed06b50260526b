#ifndef CONFIG_IO_H
#define CONFIG_IO_H

// File access shared by the configuration objects.

#include <QByteArray>
#include <QFileDevice>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace configio {

// Flush a folder's entries to disk, so that a rename in it survives a
// power cut.
void syncDirectory(const QString &dir);
// Flush these files' data and the entries of the folders that hold them,
// and wait until they are on disk: each file, its writing out started for
// all before the first wait, or, for many files on one file system, that
// whole file system at once. Files that are gone are skipped.
void syncFiles(const QStringList &paths);
// Flush the entries of the folders that hold these paths, each folder once
// (renames in them survive a power cut).
void syncParentDirectories(const QStringList &paths);

// Write all size bytes to a descriptor, again after an interrupted write;
// false on a short write (a full medium) or an error (errno says which).
bool writeAll(int fd, const char *data, qint64 size);

// Replace the file at path by data, atomically (temporary file in the same
// folder, flushed to disk, renamed over the old file, folder flushed). On
// failure the old file stays as it was. With ownerOnly the file is readable
// and writable by its owner only. Stale temporaries of path are removed
// first.
bool writeFileAtomically(const QString &path, const QByteArray &data, bool ownerOnly);
// The same, the new file getting exactly these permissions (a script
// 0755, a system file 0644).
bool writeFileAtomicallyWithMode(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions);

// Remove the temporaries (".<name>.tmp-XXXXXX" beside path) that a writer
// killed before its rename left behind; they may hold secrets. A temporary
// that a running writer holds (it keeps a lock on it) stays. Returns how
// many were removed.
int removeStaleTemporaries(const QString &path);

// Replace the file at path by data, atomically (temporary file in the same
// folder, flushed to disk, renamed over the old file) and readable and
// writable by its owner only. On failure the old file stays as it was.
bool writeOwnerOnlyFile(const QString &path, const QByteArray &data);

// Write a JSON object as indented JSON text with writeOwnerOnlyFile.
bool writeJsonObject(const QString &path, const QJsonObject &object);

enum class JsonRead {
    Ok,
    Missing,      // no such file
    CannotOpen,   // exists but cannot be read
    Malformed,    // parse error, null document or not an object
    Empty,        // the object holds no key
};

// Read a JSON object; errorCode receives the parser's error code.
JsonRead readJsonObject(const QString &path, QJsonObject &object, int &errorCode);

// Read a configuration object, logging why it could not be read under the
// "[Config]" tag with the file's description (for example "printer config").
// A missing file is not logged. True only for an object with keys. Stale
// temporaries of the file are removed first.
bool readConfigObject(const QString &path, const char *what, QJsonObject &object);

} // namespace configio

#endif // CONFIG_IO_H
