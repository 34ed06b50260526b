#ifndef KWQ_INSTALLTASK_H
#define KWQ_INSTALLTASK_H

// The installer's worker: installs the data payload the package loader
// left. It first walks the whole payload without writing (head, the nine
// program sections' lengths within the file, every archive record), so a
// bad or cut payload changes nothing. It then writes each program as
// "<name>.new" beside the old one, unpacks the time-zone archive, flushes
// the disks and only then renames the nine programs over the old ones; a
// failure removes the ".new" files. Last come the payload's removal and
// the two fixed system changes ("/etc/rc.local" and the power-source
// watcher script).
//
// Files: installtask.cpp (the run and the programs), installtask-archive.cpp
// (the directory archive), installtask-system.cpp (the system changes).

#include "progressframe/progresstask.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kwqinstaller {

class InstallTask : public kwqprogress::ProgressTask
{
    Q_OBJECT

public:
    explicit InstallTask(QObject *parent = nullptr);

    // ---- The run (installtask.cpp) ----
    // Install once; taskResult(true) after a complete installation and when
    // there is no payload, false when the payload is bad or a step failed.
    void processLoop() override;

    // Create one folder level (mode 0755) when it is missing; no report.
    static void createDir(const QString &dirName);
    // createDir of the application directory.
    void preProcess();
    // Read one program section (8-byte length, then the bytes) of the open
    // payload into a new file `targetFileName` (mode 0755, flushed to
    // disk). False, with no file left, on a short section, a failed write
    // or a stop request.
    bool extractExeFile(QFile &packFile, const QString &targetFileName);

    // ---- The directory archive (installtask-archive.cpp) ----
    // Apply the archive at the payload's position to `targetDirName` (no
    // trailing "/"); false at the first bad record, those before it stay.
    bool extractDir(QFile &packFile, const QString &targetDirName);
    // Walk the archive as extractDir would, with its messages, writing
    // nothing: true when every record would apply.
    bool checkDir(QFile &packFile, const QString &targetDirName);

    // ---- System changes (installtask-system.cpp) ----
    // The boot script's first "#!/bin/sh -e" becomes "#!/bin/sh"; the
    // power-source watcher script is installed. Failures are logged only.
    void postProcess();

private:
    friend struct InstallInspector;

    enum class ArchivePass { Check, Apply };
    bool readArchive(QFile &packFile, const QString &targetDirName, ArchivePass pass);
    // Walk the payload from its start without writing; the failure is
    // logged with its message.
    bool checkPayload(QFile &packFile);
    // Write the nine programs as "<name>.new" and the archive; on failure
    // every ".new" file is removed.
    bool writePayload(QFile &packFile);
    // Rename the ".new" programs over the old ones.
    bool replacePrograms();
    void removeNewPrograms();
    void finish(bool result);

    QString programPath(const QString &name) const;
    QStringList newPrograms;
};

} // namespace kwqinstaller

#endif // KWQ_INSTALLTASK_H
