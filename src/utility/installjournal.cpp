/*
 * Makes a multi-file installation restartable by keeping its progress in a JSON journal, so that a
 * later run can finish or undo it. After a cut, finishPending reads the journal and lets its state
 * choose between rollBack and commit. Both work from what is still on disk, so either can itself
 * be cut and run again. The journal is the only record of what remains, which is why it is removed
 * after the work it describes.
 */
#include "installjournal.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config-io.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installjournal {

namespace {

// These texts outlive the process: with another suffix the staged files of a journal already on
// disk would not be found, and with other state texts that journal would read as damaged.
constexpr const char *STAGED_SUFFIX = ".new";
constexpr const char *STATE_STAGING = "staging";
constexpr const char *STATE_COMMIT = "commit";

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The kind of entry at a path, links not followed.
enum class Entry { None, File, Folder, Other };

// lstat describes a link itself, so a link to a regular file gives Other, and commit refuses to
// rename it.
Entry entryAt(const QString &path)
{
    struct stat st;
    if (::lstat(encoded(path).constData(), &st) != 0)
        return Entry::None;
    if (S_ISREG(st.st_mode))
        return Entry::File;
    if (S_ISDIR(st.st_mode))
        return Entry::Folder;
    return Entry::Other;
}

QJsonArray devicePaths(const QStringList &hostPaths)
{
    QJsonArray out;
    for (const QString &p : hostPaths)
        out.append(deviceDisplayPath(p));
    return out;
}

// Absolute device paths mapped to host paths; false for anything else.
bool hostPaths(const QJsonValue &value, QStringList &out)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue &v : value.toArray()) {
        const QString p = v.toString();
        // On false, out may already hold the entries before the bad one; readJournal passes lists
        // of a local journal, so its caller never sees them.
        if (!v.isString() || !p.startsWith(QLatin1Char('/')))
            return false;
        out << devicePath(p);
    }
    return true;
}

} // namespace

QString journalPath(const QString &applicationDir)
{
    return applicationDir + QLatin1Char('/') + QLatin1String(INSTALL_JOURNAL_NAME);
}

QString stagedPath(const QString &target)
{
    return target + QLatin1String(STAGED_SUFFIX);
}

bool writeJournal(const QString &applicationDir, const Journal &journal)
{
    QJsonObject o;
    o.insert(QStringLiteral("state"),
             QLatin1String(journal.state == State::Commit ? STATE_COMMIT : STATE_STAGING));
    o.insert(QStringLiteral("targets"), devicePaths(journal.targets));
    o.insert(QStringLiteral("folders"), devicePaths(journal.folders));
    // An empty payload is left out because readJournal takes an absent key as no payload, but
    // refuses a text without a leading slash.
    if (!journal.payload.isEmpty())
        o.insert(QStringLiteral("payload"), deviceDisplayPath(journal.payload));
    return configio::writeFileAtomically(journalPath(applicationDir),
                                         QJsonDocument(o).toJson(QJsonDocument::Indented), false);
}

ReadResult readJournal(const QString &applicationDir, Journal &journal)
{
    QJsonObject o;
    int errorCode = 0;
    switch (configio::readJsonObject(journalPath(applicationDir), o, errorCode)) {
    case configio::JsonRead::Missing:
        return ReadResult::None;
    case configio::JsonRead::Ok:
        break;
    default:
        return ReadResult::Damaged;
    }
    Journal j;
    const QString state = o.value(QLatin1String("state")).toString();
    // Only commit needs an assignment, since a new Journal starts as Staging; an unknown or
    // missing state counts as damaged.
    if (state == QLatin1String(STATE_COMMIT))
        j.state = State::Commit;
    else if (state != QLatin1String(STATE_STAGING))
        return ReadResult::Damaged;
    if (!hostPaths(o.value(QLatin1String("targets")), j.targets)
        || !hostPaths(o.value(QLatin1String("folders")), j.folders))
        return ReadResult::Damaged;
    const QJsonValue payload = o.value(QLatin1String("payload"));
    if (!payload.isUndefined()) {
        if (!payload.isString() || !payload.toString().startsWith(QLatin1Char('/')))
            return ReadResult::Damaged;
        j.payload = devicePath(payload.toString());
    }
    // Assigned after the last check, so the caller's journal is unchanged unless the result is Ok.
    journal = j;
    return ReadResult::Ok;
}

void removeJournal(const QString &applicationDir)
{
    QFile::remove(journalPath(applicationDir));
    // Flushing the folder makes the removal itself last through a power cut.
    configio::syncDirectory(applicationDir);
}

int createFile(const QString &path, mode_t mode)
{
    const QByteArray name = encoded(path);
    const Entry there = entryAt(path);
    // unlink does not remove a folder, so one standing here is a failure.
    if (there == Entry::Folder)
        return -1;
    if (there != Entry::None && ::unlink(name.constData()) != 0)
        return -1;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // The mode exactly, whatever the process's mask.
    if (fd >= 0 && ::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlink(name.constData());
        // The new file is taken away again, so a failure here leaves nothing under the staged
        // name.
        return -1;
    }
    return fd;
}

bool commit(const QString &applicationDir, const Journal &journal, const char *tag)
{
    bool ok = true;
    // With targets A, B and C and a cut after A was renamed, the next run finds no staged file for
    // A, skips it, and renames B and C.
    for (const QString &target : journal.targets) {
        const QString staged = stagedPath(target);
        const Entry there = entryAt(staged);
        // Gone: renamed by the run that was cut. Anything but a file was
        // not written by the installation and is not put in place.
        if (there == Entry::None)
            continue;
        if (there != Entry::File
            || std::rename(encoded(staged).constData(), encoded(target).constData()) != 0) {
            qDebug() << tag << "cannot put in place" << deviceDisplayPath(target);
            // The loop goes on, but the function returns before the journal is removed, so the
            // next run retries just the targets whose staged files remain.
            ok = false;
            continue;
        }
        platformCutPoint(QStringLiteral("renamed ") + deviceDisplayPath(target));
    }
    // The renames must be on disk before the payload and the journal go; otherwise a power cut
    // could bring back old files with no record left to finish from.
    configio::syncParentDirectories(journal.targets);
    if (!ok)
        return false;
    // The payload goes while the journal still names it, so a cut between the two removals is
    // repaired by the next run, where removing a missing payload does no harm.
    if (!journal.payload.isEmpty()) {
        QFile::remove(journal.payload);
        configio::syncDirectory(QFileInfo(journal.payload).absolutePath());
        platformCutPoint(QStringLiteral("payload removed"));
    }
    removeJournal(applicationDir);
    platformCutPoint(QStringLiteral("journal removed"));
    return true;
}

void rollBack(const Journal &journal)
{
    for (const QString &target : journal.targets) {
        const QString staged = stagedPath(target);
        if (entryAt(staged) != Entry::Folder)
            QFile::remove(staged);
    }
    // Parents are listed first, so walking backwards empties a parent of its subfolders before its
    // own turn: for /a and /a/b, /a/b goes first. rmdir fails on a folder that still has content,
    // which therefore stays.
    for (auto it = journal.folders.crbegin(); it != journal.folders.crend(); ++it)
        QDir().rmdir(*it);
}

Finished finishPending(const QString &applicationDir, const char *tag)
{
    Journal journal;
    switch (readJournal(applicationDir, journal)) {
    case ReadResult::None:
        return Finished::Nothing;
    case ReadResult::Damaged:
        qDebug() << tag << "install journal damaged, removed";
        removeJournal(applicationDir);
        return Finished::Failed;
    case ReadResult::Ok:
        break;
    }
    // Rolling back comes before removing the journal, so a cut in between repeats the rollback at
    // the next run.
    if (journal.state == State::Staging) {
        rollBack(journal);
        removeJournal(applicationDir);
        qDebug() << tag << "rolled back a cut installation";
        return Finished::RolledBack;
    }
    if (!commit(applicationDir, journal, tag)) {
        qDebug() << tag << "cut installation not finished";
        return Finished::Failed;
    }
    qDebug() << tag << "finished a cut installation";
    return Finished::RolledForward;
}

} // namespace installjournal
