#ifndef FILEDAEMON_UPLOADFILES_H
#define FILEDAEMON_UPLOADFILES_H

// The upload daemon's own files in the storage and how a finished upload is
// put in place, whole or not at all, across kills and power cuts.
//
// While an upload runs, its two halves are written to temporaries named
// TEMPORARY_PREFIX + the file's name (".kwq-upload.part.gcode",
// ".kwq-upload.part.data"): hidden, and of a form no upload may take, since
// a start whose name begins with RESERVED_PREFIX is refused. Only such
// names are ever cleaned, so a finished upload named "kept.gcode.temp" is a
// file like any other.
//
// At the end both temporaries are flushed, then a commit record
// (COMMIT_PREFIX + the G-code file's name, naming both halves) is written
// and flushed with the folder: from then on the pair counts as uploaded.
// Both are renamed into place (never replacing anything), the folder is
// flushed again and the record removed. A kill or power cut anywhere leaves
// either no record (the temporaries are removed at the next start) or a
// record, which the next start completes: a G-code file never stands
// without the data file uploaded with it.
//
// Names here are bare names (one entry of the folder); folders and the
// paths built from them are host paths.

#include <QString>

namespace uploadfiles {

// The beginning of every name the daemon keeps for itself.
constexpr const char *RESERVED_PREFIX = ".kwq-";
constexpr const char *TEMPORARY_PREFIX = ".kwq-upload.";
constexpr const char *COMMIT_PREFIX = ".kwq-commit.";

// Whether an upload may not take this name (it is of the daemon's form).
bool isReservedName(const QString &bareName);
// The temporary beside a file (a path): same folder, TEMPORARY_PREFIX and
// the file's name.
QString temporaryOf(const QString &path);
// The commit record of a G-code file (a path).
QString commitRecordOf(const QString &gcodePath);

// Rename without ever replacing what stands at the new name.
bool renameNoReplace(const QString &from, const QString &to);
// Flush an open file's data to the storage; false when it failed.
bool flushDescriptor(int fd);

// Write and flush the commit record of the pair in `folder` (the folder is
// flushed too); dataName is empty for an upload without a data file.
// False when it could not be written whole.
bool writeCommitRecord(const QString &folder, const QString &gcodeName, const QString &dataName);

// Put the committed pair in place: each half still in its temporary is
// renamed to its name (a half already there was placed before an
// interruption). When a half cannot be placed, nothing of the pair stays:
// the temporaries go, and so does a G-code file this pair placed. The
// folder is flushed and the record removed. True when both are in place.
bool placeCommittedPair(const QString &folder, const QString &gcodeName, const QString &dataName);

// The start-up step: every commit record in `folder` is completed
// (placeCommittedPair), a record that cannot be read undoes its pair, and
// every other temporary of the daemon is removed. Hidden files of others,
// folders and files of any other name stay.
struct Recovery {
    int completed = 0; // pairs put in place
    int undone = 0;    // pairs removed
    int removed = 0;   // temporaries of interrupted uploads removed
};
Recovery recoverFolder(const QString &folder);

} // namespace uploadfiles

#endif // FILEDAEMON_UPLOADFILES_H
