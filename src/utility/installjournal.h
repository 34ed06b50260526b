#ifndef KWQ_INSTALLJOURNAL_H
#define KWQ_INSTALLJOURNAL_H

// An installation that a power cut, a full card or a failed write cannot
// leave half done. Every file the installation changes is first written
// whole beside its target under its staged name ("<target>.new"); a journal
// in the application directory lists the targets in the order they are
// renamed:
//   - while the journal says "staging", the old system is whole: a run cut
//     there is rolled back (the staged files and the folders the
//     installation made are removed);
//   - once it says "commit", every staged file is whole and on disk: a run
//     cut there is rolled forward (every staged file still there is renamed
//     over its target, then the payload is removed).
// The journal goes last. The package loader finishes a cut installation at
// boot, before it asks the installed user interface its version; the
// installer does so before it installs.
//
// Paths in the journal are device paths; in memory they are host paths.
// Staged files are created without following links, and a rename replaces
// a link that stands at a target, never what it points to.

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace installjournal {

enum class State { Staging, Commit };

struct Journal
{
    State state = State::Staging;
    // Files replaced (host paths), in the order they are renamed.
    QStringList targets;
    // Folders the installation makes (host paths), parents first.
    QStringList folders;
    // The data payload removed once every file is in place (host path;
    // empty for none).
    QString payload;
};

// Host path of the journal of an application directory (host path).
QString journalPath(const QString &applicationDir);
// Where a target's new content is written before the commit.
QString stagedPath(const QString &target);

// Write the journal whole (temporary, flushed, renamed, folder flushed).
bool writeJournal(const QString &applicationDir, const Journal &journal);
enum class ReadResult { None, Ok, Damaged };
ReadResult readJournal(const QString &applicationDir, Journal &journal);
void removeJournal(const QString &applicationDir);

// Open a new file at `path` for writing with exactly `mode`: whatever
// stands there and is not a folder is removed first (a link as a link),
// and the file is created exclusively, never through a link. Returns the
// descriptor, or -1. Staged files are made with it.
int createFile(const QString &path, mode_t mode);

// Rename the staged files still there over their targets, in order (each
// rename a cut point), flush the folders, remove the payload (a cut point)
// and then the journal. False, with the journal kept for the next run,
// when a rename failed; the other renames are still made.
bool commit(const QString &applicationDir, const Journal &journal, const char *tag);
// Remove the staged files and then the folders the installation made,
// newest first (a folder only when it is empty).
void rollBack(const Journal &journal);

// What a run cut short left, finished: a journal still staging is rolled
// back, a committed one rolled forward, each logged behind `tag`. A damaged
// journal is logged and removed; its staged files stay.
enum class Finished { Nothing, RolledBack, RolledForward, Failed };
Finished finishPending(const QString &applicationDir, const char *tag);

} // namespace installjournal

#endif // KWQ_INSTALLJOURNAL_H
