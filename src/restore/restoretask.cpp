// The restore's steps, in order, with their pauses.

#include "restoretask.h"

#include "config.h"
#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/rootpassword.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFile>
#include <QThread>

#include <mutex>

namespace kwqrestore {

namespace {

std::mutex &pausesMutex()
{
    static std::mutex m;
    return m;
}

RestorePauses &pausesStorage()
{
    static RestorePauses pauses;
    return pauses;
}

QString app(const char *name)
{
    return applicationDirName() + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

RestorePauses restorePauses()
{
    std::lock_guard<std::mutex> lock(pausesMutex());
    return pausesStorage();
}

void setRestorePauses(const RestorePauses &pauses)
{
    std::lock_guard<std::mutex> lock(pausesMutex());
    pausesStorage() = pauses;
}

RestoreTask::RestoreTask(QObject *parent)
    : ProgressTask(parent)
{
}

void RestoreTask::pause(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

int RestoreTask::ExecCommand(const QStringList &cmd)
{
    const int status = cmd.isEmpty() ? -1 : platformRunProcess(cmd.first(), cmd.mid(1));
    pause(restorePauses().stepMs);
    return status;
}

QString RestoreTask::renewRootPassword()
{
    const QString password = Utility::GetSimpleRandomPassword();
    const bool set = setRootPassword(password);
    if (!set) {
        // The old password must not stay usable, nor root stay open.
        qDebug() << "[Restore]" << "root password not set, locking it";
        lockRootPassword();
    }
    pause(restorePauses().stepMs);
    return set ? password : QString();
}

void RestoreTask::processLoop()
{
    const RestorePauses pauses = restorePauses();
    bool ok = true;
    qDebug().noquote() << "[Restore]" << "start restore"
                       << QString::number(quintptr(QThread::currentThreadId()), 16);

    QFile::remove(app(FACTORY_RESET_MARKER_NAME));
    pause(pauses.stepMs);

    qDebug() << "[Restore]" << "reset network";
    if (!resetNetwork()) {
        qDebug() << "[Restore]" << "network files not written";
        ok = false;
    }

    // Loaded before the files go, so that the identity kept is the one the
    // printer had.
    qDebug() << "[Restore]" << "reset settings";
    Config config;
    config.loadFile();
    WifiConfig wifi;
    wifi.loadFile();
    CloudConfig cloud;
    cloud.loadFile();

    const QString configDir = applicationDirName() + QStringLiteral("/config");
    // The installation's service settings stay; the cipher's key file is
    // hidden and stays too.
    removeEntriesEndingWith(configDir, QStringLiteral(".cfg"), {QStringLiteral("services.cfg")});
    pause(pauses.stepMs);
    removeEntriesEndingWith(applicationDirName(), QStringLiteral(".powerloss"));
    pause(pauses.stepMs);
    removeEntriesEndingWith(applicationDirName(), QStringLiteral(".cfg"));
    pause(pauses.stepMs);

    const QString password = renewRootPassword();
    if (password.isEmpty())
        ok = false;

    config.reset(true);
    config.sshPassword = password;
    if (!config.saveFile())
        ok = false;
    if (!wifi.resetFile())
        ok = false;
    if (!cloud.resetFile())
        ok = false;
    pause(pauses.settleMs);

    qDebug() << "[Restore]" << "reset print statistics";
    for (const char *dir : {APP_GCODE_CACHE_DIR, APP_GCODE_INDEX_DIR, APP_LOGS_DIR, APP_STAT_DIR, APP_TEMP_DIR}) {
        emptyDirectory(app(dir));
        pause(pauses.stepMs);
    }
    qDebug() << "[Restore]" << "reset cloud";
    emptyDirectory(app(APP_CLOUD_STORAGE_DIR));
    pause(pauses.stepMs);
    qDebug() << "[Restore]" << "reset storage";
    const QString storage = devicePath(QString::fromLatin1(LOCAL_STORAGE_ROOT));
    emptyDirectory(storage);
    // The previous owner's SSH keys go with the rest; other hidden entries
    // (the system's own) stay.
    removeEntry(storage + QStringLiteral("/.ssh"));
    pause(pauses.stepMs);

    ExecCommand({QString::fromLatin1(TOOL_SYNC)});

    qDebug() << "[Restore]" << (ok ? "restore done" : "restore failed");
    emit taskResult(ok);
    emit taskFinished();
}

} // namespace kwqrestore
