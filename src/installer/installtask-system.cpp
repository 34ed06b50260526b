// The two fixed system changes of an installation: the boot script's shell
// line, and the power-source watcher script, both scripts of mode 0755. With
// a payload they are staged and committed with the programs; without one
// each file is replaced whole on its own. Modes are set directly (no shell).

#include "installtask.h"

#include "kwqplatform.h"
#include "utility/config-io.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kwqinstaller {

namespace {

constexpr const char *WATCHER_RESOURCE = ":/files/batty_test.sh";

const QFileDevice::Permissions SCRIPT_MODE = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;
constexpr mode_t SCRIPT_FILE_MODE = 0755;

} // namespace

QList<InstallTask::SystemFile> InstallTask::systemChanges()
{
    QList<SystemFile> changes;
    // The boot script's first "#!/bin/sh -e" (wherever it stands) loses its
    // "-e", so that one failing line does not end the boot script; the rest
    // of the file stays as it is.
    QFile boot(devicePath(QString::fromLatin1(RC_LOCAL_FILE)));
    if (boot.open(QIODevice::ReadOnly)) {
        QByteArray content = boot.readAll();
        boot.close();
        const QByteArray strict("#!/bin/sh -e");
        const int at = content.indexOf(strict);
        if (at >= 0) {
            content.replace(at, strict.size(), QByteArray("#!/bin/sh"));
            changes.append({boot.fileName(), content, nullptr});
        }
    }
    QFile resource(QString::fromLatin1(WATCHER_RESOURCE));
    if (!resource.open(QIODevice::ReadOnly)) {
        qDebug() << "[Installer]" << "battey test not found in resource";
        return changes;
    }
    const QByteArray script = resource.readAll();
    resource.close();
    if (!script.isEmpty())
        changes.append({devicePath(QString::fromLatin1(POWER_WATCH_SCRIPT)), script, "can not open batty test"});
    return changes;
}

void InstallTask::postProcess()
{
    for (const SystemFile &file : systemChanges()) {
        if (!configio::writeFileAtomicallyWithMode(file.target, file.content, SCRIPT_MODE)) {
            if (file.failure)
                qDebug() << "[Installer]" << file.failure;
            continue;
        }
        SetGlobalFileSync();
    }
}

void InstallTask::stageSystemFiles()
{
    for (const SystemFile &file : qAsConst(plannedSystem)) {
        const QString staged = installjournal::stagedPath(file.target);
        // The folder is not made: without it the file is left out.
        const int fd = QFileInfo(QFileInfo(file.target).absolutePath()).isDir()
            ? installjournal::createFile(staged, SCRIPT_FILE_MODE)
            : -1;
        QFile out;
        const bool written = fd >= 0 && out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)
            && out.write(file.content) == file.content.size() && out.flush();
        out.close();
        if (!written) {
            if (fd >= 0)
                QFile::remove(staged);
            if (file.failure)
                qDebug() << "[Installer]" << file.failure;
            continue;
        }
        platformCutPoint(QStringLiteral("staged ") + deviceDisplayPath(file.target));
    }
}

} // namespace kwqinstaller
