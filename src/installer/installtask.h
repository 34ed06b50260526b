#ifndef KWQ_INSTALLTASK_H
#define KWQ_INSTALLTASK_H

// The installer's worker: installs the data payload the package loader
// left, all at once or not at all (utility/installjournal.h).
//
// 1. It finishes an installation a cut left (rolled back or forward).
// 2. It walks the whole payload without writing (head, the nine program
//    sections' lengths within the file, every archive record, the links
//    on the way) and plans every file it will replace and every folder it
//    will make; a bad or cut payload changes nothing.
// 3. With the plan in the journal ("staging"), it writes each new file
//    whole beside its target: the nine programs, the time-zone files, the
//    boot script's new text and the power-source watcher script. A failed
//    write (a full card) removes all of them again.
// 4. It flushes the disk, marks the journal "commit" and renames every
//    file over its target (the user interface, whose version the loader
//    asks, last), then removes the payload and the journal.
//
// Files: installtask.cpp (the run and the programs), installtask-archive.cpp
// (the directory archive), installtask-system.cpp (the system changes).

#include "progressframe/progresstask.h"
#include "utility/installjournal.h"

#include <QFile>
#include <QList>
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
    // payload into a new file `targetFileName` (mode 0755), never through
    // a link. False, with no file left, on a short section, a failed write
    // or a stop request.
    bool extractExeFile(QFile &packFile, const QString &targetFileName);

    // ---- The directory archive (installtask-archive.cpp) ----
    // Stage the archive at the payload's position for `targetDirName` (no
    // trailing "/"): folders are made, each file is written whole to its
    // staged name. False at the first bad record or failed write.
    bool extractDir(QFile &packFile, const QString &targetDirName);
    // Walk the archive as extractDir would, with its messages, writing
    // nothing: true when every record would apply. The files it would
    // replace and the folders it would make are added to `plan` when given.
    bool checkDir(QFile &packFile, const QString &targetDirName, installjournal::Journal *plan = nullptr);

    // ---- System changes (installtask-system.cpp) ----
    // The boot script's first "#!/bin/sh -e" becomes "#!/bin/sh"; the
    // power-source watcher script is installed. Each file is replaced whole
    // at once; failures are logged only. (Without a payload; with one, the
    // same changes are part of the installation.)
    void postProcess();

private:
    friend struct InstallInspector;

    // A script of the system that the installation replaces (mode 0755).
    struct SystemFile
    {
        QString target;  // host path
        QByteArray content;
        const char *failure; // logged when it cannot be written
    };
    // The changes due, each whole: the boot script only when it needs the
    // change, the watcher script when the resource is there.
    static QList<SystemFile> systemChanges();
    // Stage the planned system files; a file that cannot be written is
    // logged and left out, as without a payload.
    void stageSystemFiles();

    enum class ArchivePass { Check, Apply };
    bool readArchive(QFile &packFile, const QString &targetDirName, ArchivePass pass,
                     installjournal::Journal *plan);
    // Walk the payload from its start without writing and plan the
    // installation; the failure is logged with its message.
    bool checkPayload(QFile &packFile, installjournal::Journal &plan);
    // Write the nine programs and the time-zone files to their staged names.
    bool stagePayload(QFile &packFile);
    void finish(bool result);

    // A folder itself stands at the path (a link to one does not count).
    static bool isFolder(const QString &path);
    QString programPath(const QString &name) const;
    QString zoneinfoPath() const;
    QList<SystemFile> plannedSystem;
};

} // namespace kwqinstaller

#endif // KWQ_INSTALLTASK_H
