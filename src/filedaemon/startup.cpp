// The upload daemon's start-up step: leftovers of interrupted uploads.

#include "filedaemon/startup.h"

#include "kwqplatform.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

#include <sys/stat.h>

int removeInterruptedUploads()
{
    const QDir storage(devicePath(QString::fromLatin1(LOCAL_STORAGE_ROOT)));
    int removed = 0;
    const QStringList names = storage.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1String(".temp")) || name.startsWith(QLatin1Char('.')))
            continue;
        const QString path = storage.filePath(name);
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISDIR(st.st_mode))
            continue;
        if (QFile::remove(path)) {
            ++removed;
            qDebug() << "[KWQFileDaemon] removed an interrupted upload" << name;
        }
    }
    return removed;
}
