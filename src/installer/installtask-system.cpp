// The two fixed system changes after an installation: the boot script's
// shell line, and the power-source watcher script. Both files are replaced
// whole through a temporary file, with their modes set directly (no shell).

#include "installtask.h"

#include "kwqplatform.h"
#include "utility/config-io.h"

#include <QDebug>
#include <QFile>

namespace kwqinstaller {

namespace {

constexpr const char *WATCHER_RESOURCE = ":/files/batty_test.sh";

const QFileDevice::Permissions SCRIPT_MODE = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;

// The boot script's first "#!/bin/sh -e" (wherever it stands) loses its
// "-e", so that one failing line does not end the boot script; the rest
// of the file stays as it is.
void relaxBootScript()
{
    const QString path = devicePath(QString::fromLatin1(RC_LOCAL_FILE));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray content = file.readAll();
    file.close();
    const QByteArray strict("#!/bin/sh -e");
    const int at = content.indexOf(strict);
    if (at < 0)
        return;
    content.replace(at, strict.size(), QByteArray("#!/bin/sh"));
    if (configio::writeFileAtomicallyWithMode(path, content, SCRIPT_MODE))
        SetGlobalFileSync();
}

void installWatcherScript()
{
    QFile resource(QString::fromLatin1(WATCHER_RESOURCE));
    if (!resource.open(QIODevice::ReadOnly)) {
        qDebug() << "[Installer]" << "battey test not found in resource";
        return;
    }
    const QByteArray script = resource.readAll();
    resource.close();
    if (script.isEmpty())
        return;
    if (!configio::writeFileAtomicallyWithMode(devicePath(QString::fromLatin1(POWER_WATCH_SCRIPT)), script,
                                               SCRIPT_MODE)) {
        qDebug() << "[Installer]" << "can not open batty test";
        return;
    }
    SetGlobalFileSync();
}

} // namespace

void InstallTask::postProcess()
{
    relaxBootScript();
    installWatcherScript();
}

} // namespace kwqinstaller
