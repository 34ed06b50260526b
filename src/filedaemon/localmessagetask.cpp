// The upload daemon's link: the frames it takes from the screen, the fixed
// status answer, and the start of an upload with the choice of its names.

#include "filedaemon/localmessagetask.h"

#include "filedaemon/uploadfiles.h"

#include "kwqplatform.h"
#include "server/daemonglobals.h"
#include "utility/checkednumber.h"
#include "utility/utility.h"

#include <QFile>
#include <QtDebug>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using uploadfiles::temporaryOf;

namespace {

const char *const TAG = "[FileServerLocal]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

// Whether anything, a dangling link included, stands at a host path.
bool entryExists(const QString &hostPath)
{
    struct stat st;
    return ::lstat(QFile::encodeName(hostPath).constData(), &st) == 0;
}

// Create an empty file at a host path that must not exist yet (a link
// there is not followed); false when it existed or could not be made.
bool createNewFile(const QString &hostPath)
{
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Free KiB of the file system that holds a host path; 0 when unknown.
qint64 freeKiB(const QString &hostPath)
{
    struct statvfs vfs;
    if (::statvfs(QFile::encodeName(hostPath).constData(), &vfs) != 0)
        return 0;
    return qint64((quint64(vfs.f_bavail) * quint64(vfs.f_frsize)) / 1024);
}

QString storagePath(const QString &name)
{
    return QString::fromLatin1(LOCAL_STORAGE_ROOT) + QLatin1Char('/') + name;
}

// The data file beside a target: its last extension replaced by ".data".
QString dataPathOf(const QString &targetPath)
{
    const int slash = targetPath.lastIndexOf(QLatin1Char('/'));
    const int dot = targetPath.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? targetPath.left(dot) : targetPath;
    return stem + QStringLiteral(".data");
}

} // namespace

LocalMessageTask::LocalMessageTask(QObject *parent)
    : LocalLinkTask(parent, TAG)
    , startTime(platformElapsedMs())
    , reportIntervalMs(platformPeriodMs("KWQ_UPLOAD_REPORT_MS", REPORT_INTERVAL_MS))
{
}

LocalMessageTask::~LocalMessageTask() = default;

qint64 LocalMessageTask::nowMs() const
{
    return platformElapsedMs() - startTime;
}

void LocalMessageTask::loopEnded()
{
    uploadItems.clear();
    uploadSpeedItems.clear();
    CleanTaskFileMap(taskGcodeFileMap, -1);
    CleanTaskFileMap(taskDataFileMap, -1);
}

void LocalMessageTask::CleanTaskFileMap(FileMap &map, qint64 taskID)
{
    if (taskID < 0) {
        for (auto &entry : map) {
            if (entry.second->isOpen())
                entry.second->close();
        }
        map.clear();
        return;
    }
    const auto found = map.find(taskID);
    if (found == map.end())
        return;
    if (found->second->isOpen())
        found->second->close();
    map.erase(found);
}

// ===========================================================================
// Frames from the screen and the status query
// ===========================================================================

// Only status records are taken from the screen; they reach the client
// tasks, which keep those that carry their own descriptor.
void LocalMessageTask::handleFrame(const QByteArray &frame, int typeID)
{
    if (typeID != MessageType::HomeInfo)
        return;
    HomeInfo info;
    const bool ok = info.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "local load homeinfo" << outcome(ok);
    if (!ok)
        return;
    info.isServerConnected = isConnected;
    emit response_homeinfo(info);
}

// The screen is never asked: the answer is a zero record with the link's
// state.
void LocalMessageTask::on_send_query_homeinfo(QueryCommand query)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send query homeinfo";
    HomeInfo info = cachedHomeinfo;
    info.descriptor = query.descriptor;
    info.isServerConnected = isConnected;
    emit response_homeinfo(info);
    if (showDebugMsg)
        qDebug() << TAG << "local send query end" << query.descriptor;
}

// ===========================================================================
// Upload start
// ===========================================================================

void LocalMessageTask::on_send_query_fileuploadstart(FileUploadStartCommand query, qint64 threadid)
{
    if (showDebugMsg)
        qDebug() << TAG << "local send fileupload start";
    FileUploadStartResponse response;
    response.result = START_ERROR;
    response.descriptor = query.descriptor;
    response.isServerConnected = isConnected;
    response.fileSize = query.fileSize;
    response.dataSize = query.dataSize;

    if (uploadingNum != 0) {
        response.result = START_BUSY;
    } else if (isConnected) {
        QString targetPath;
        response.result = prepareStart(query, threadid, targetPath);
        response.targetFileName = targetPath;
    }
    emit response_fileuploadstart(response);
    if (showDebugMsg)
        qDebug() << TAG << "local send fileupload start" << response.result;
}

FileUploadStartResult LocalMessageTask::prepareStart(const FileUploadStartCommand &query, qint64 threadid,
                                                     QString &targetPath)
{
    if (query.fileSize < 0 || query.dataSize < 0) {
        qDebug() << TAG << "upload refused: negative size" << query.fileSize << query.dataSize;
        return START_ERROR;
    }
    const QString bareName = query.fileName.mid(query.fileName.lastIndexOf(QLatin1Char('/')) + 1);
    if (!Utility::IsBareName(bareName)) {
        qDebug() << TAG << "upload refused: no file name in" << query.fileName;
        return START_FILE_CREATEERROR;
    }
    // The daemon's own temporaries and records have names of this form;
    // an upload that took one would be cleaned away at the next start.
    if (uploadfiles::isReservedName(bareName)) {
        qDebug() << TAG << "upload refused: the name is of the daemon's own form" << bareName;
        return START_FILE_CREATEERROR;
    }
    // The storage also holds the configuration and the power-loss records:
    // an upload must leave the reserve free.
    const qint64 neededKiB = saturatingAdd(query.fileSize, query.dataSize) / 1024 + STORAGE_RESERVE_KIB;
    const qint64 availableKiB = freeKiB(devicePath(QString::fromLatin1(LOCAL_STORAGE_ROOT)));
    if (neededKiB >= availableKiB) {
        qDebug() << TAG << "upload refused: storage full" << neededKiB << availableKiB;
        return START_DISKFULL;
    }

    // "part.data" would be its own data file: its two halves cannot share
    // one name.
    const QString unnumbered = storagePath(bareName);
    if (query.dataSize > 0 && dataPathOf(unnumbered) == unnumbered) {
        qDebug() << TAG << "upload refused: the file and its data file would share the name" << bareName;
        return START_FILE_CREATEERROR;
    }

    QString candidate;
    QString dataPath;
    if (!chooseTarget(bareName, candidate, targetPath, dataPath)) {
        qDebug() << TAG << "upload refused: no name can be created for" << bareName;
        targetPath.clear();
        return START_FILE_CREATEERROR;
    }

    UploadFileItem item;
    item.uploadState = UPLOAD_PREPARE;
    item.fileName = candidate;
    item.fullPath = targetPath;
    item.dataName = dataPath;
    item.fileSize = query.fileSize;
    item.dataSize = query.dataSize;
    item.threadID = threadid;
    item.taskID = ++totalTaskID;
    UploadSpeedItem speed;
    speed.lastUpdateTimeMSecs = nowMs();
    uploadItems.push_back(item);
    uploadSpeedItems.push_back(speed);
    ++uploadingNum;
    qDebug() << TAG << "upload started" << item.taskID << targetPath << item.fileSize << item.dataSize;
    sendReport(item, 0.0, true);
    return START_OK;
}

// A name is free when neither the target, the data file, either of their
// temporary files nor a commit record of the target exists; both temporary
// files are then created to prove the names can be written, and removed
// again (the pieces make them anew).
bool LocalMessageTask::chooseTarget(const QString &bareName, QString &candidate, QString &targetPath,
                                    QString &dataPath) const
{
    const QString base = Utility::GetNameNoExtension(bareName);
    const QString extension = Utility::GetNameExtension(bareName);
    for (int n = 0; n <= MAX_NAME_TRIES; ++n) {
        candidate = n == 0 ? base + extension : QStringLiteral("%1-").arg(n) + base + extension;
        targetPath = storagePath(candidate);
        dataPath = dataPathOf(targetPath);
        const QString hostTarget = devicePath(targetPath);
        const QString hostData = devicePath(dataPath);
        const bool sameName = hostData == hostTarget; // a G-code file without a data file
        if (entryExists(hostTarget) || entryExists(temporaryOf(hostTarget))
            || entryExists(uploadfiles::commitRecordOf(hostTarget))
            || (!sameName && (entryExists(hostData) || entryExists(temporaryOf(hostData)))))
            continue;
        if (!createNewFile(temporaryOf(hostTarget)))
            continue;
        const bool dataCreated = sameName || createNewFile(temporaryOf(hostData));
        QFile::remove(temporaryOf(hostTarget));
        if (!dataCreated)
            continue;
        if (!sameName)
            QFile::remove(temporaryOf(hostData));
        return true;
    }
    return false;
}
