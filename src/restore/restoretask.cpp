// The restore's steps, in order, with their pauses.

#include "restoretask.h"

#include "config.h"
#include "restoreglobals.h"
#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/rootpassword.h"
#include "utility/utility.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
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
    return applicationFile(APP_ROOT_DIR, QLatin1String(name));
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

bool RestoreTask::renewRootPassword(Config &config)
{
    // Stored before root gets it, so that a cut at any moment leaves root
    // with a password the printer configuration holds (or its old one).
    const QString password = Utility::GetSimpleRandomPassword();
    config.sshPassword = password;
    const bool stored = !password.isEmpty() && config.saveFile();
    const bool set = stored && setRootPassword(password);
    if (!set) {
        // The old password must not stay usable, nor root stay open.
        qDebug() << "[Restore]" << "root password not set, locking it";
        lockRootPassword();
        config.sshPassword.clear();
    }
    pause(restorePauses().stepMs);
    return set;
}

void RestoreTask::step(int number, int pauseMs)
{
    pause(pauseMs);
    platformCutPoint(QStringLiteral("restore step %1").arg(number));
}

void RestoreTask::processLoop()
{
    const RestorePauses pauses = restorePauses();
    bool ok = true;
    qDebug().noquote() << "[Restore]" << "start restore"
                       << QString::number(quintptr(QThread::currentThreadId()), 16);
    step(1, 0);

    QFile::remove(app(FACTORY_RESET_MARKER_NAME));
    step(2, pauses.stepMs);

    qDebug() << "[Restore]" << "reset network";
    if (!resetNetwork()) {
        qDebug() << "[Restore]" << "network files not written";
        ok = false;
    }
    step(3, 0);

    // Loaded before the files go, so that the identity kept is the one the
    // printer had.
    qDebug() << "[Restore]" << "reset settings";
    Config config;
    config.loadFile();
    WifiConfig wifi;
    wifi.loadFile();
    CloudConfig cloud;
    cloud.loadFile();
    step(4, 0);

    const QString configDir = applicationFolder(APP_CONFIG_DIR);
    // The installation's service settings stay; the cipher's key file is
    // hidden and stays too. The printer configuration, which holds the
    // printer's identity, stays until it is replaced whole.
    removeEntriesEndingWith(configDir, QStringLiteral(".cfg"),
                            {QLatin1String(SERVICE_SETTINGS_NAME), QFileInfo(Config::filePath()).fileName()});
    step(5, pauses.stepMs);
    removeEntriesEndingWith(applicationPath, QStringLiteral(".powerloss"));
    step(6, pauses.stepMs);
    removeEntriesEndingWith(applicationPath, QStringLiteral(".cfg"));
    step(7, pauses.stepMs);

    // The factory printer configuration with the identity and root's new
    // password replaces the owner's whole.
    config.reset(true);
    if (!renewRootPassword(config))
        ok = false;
    step(8, 0);

    if (!config.saveFile())
        ok = false;
    if (!wifi.resetFile())
        ok = false;
    if (!cloud.resetFile())
        ok = false;
    step(9, 0);
    step(10, pauses.settleMs);

    qDebug() << "[Restore]" << "reset print statistics";
    step(11, 0);
    for (const char *dir : {APP_GCODE_CACHE_DIR, APP_GCODE_INDEX_DIR, APP_LOGS_DIR, APP_STAT_DIR, APP_TEMP_DIR}) {
        emptyDirectory(app(dir));
        pause(pauses.stepMs);
    }
    step(12, 0);
    qDebug() << "[Restore]" << "reset cloud";
    emptyDirectory(app(APP_CLOUD_STORAGE_DIR));
    step(13, pauses.stepMs);
    qDebug() << "[Restore]" << "reset storage";
    const QString storage = devicePath(QString::fromLatin1(LOCAL_STORAGE_ROOT));
    emptyDirectory(storage);
    // The previous owner's SSH keys go with the rest; other hidden entries
    // (the system's own) stay.
    removeEntry(storage + QStringLiteral("/.ssh"));
    step(14, pauses.stepMs);

    ExecCommand({QString::fromLatin1(TOOL_SYNC)});
    step(15, 0);

    qDebug() << "[Restore]" << (ok ? "restore done" : "restore failed");
    emit taskResult(ok);
    emit taskFinished();
}

} // namespace kwqrestore
