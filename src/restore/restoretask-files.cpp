// The restore's deletion rules: names matched in one folder only, hidden
// names never matched, links removed as links and never followed.

#include "restoretask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kwqrestore {

namespace {

// The visible entries of a folder (hidden names are not listed), broken
// links and special files included.
QFileInfoList visibleEntries(const QString &dir)
{
    return QDir(dir).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
}

} // namespace

void RestoreTask::removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
}

void RestoreTask::removeEntriesEndingWith(const QString &dir, const QString &suffix, const QStringList &keep)
{
    for (const QFileInfo &entry : visibleEntries(dir)) {
        const QString name = entry.fileName();
        if (!name.endsWith(suffix) || keep.contains(name))
            continue;
        // Files and links; a folder of that name stays.
        if (entry.isSymLink() || !entry.isDir())
            QFile::remove(entry.filePath());
    }
}

void RestoreTask::emptyDirectory(const QString &dir)
{
    for (const QFileInfo &entry : visibleEntries(dir))
        removeEntry(entry.filePath());
}

} // namespace kwqrestore
