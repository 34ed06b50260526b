// The installation run: the walk over the payload, the programs written
// beside the old ones and renamed over them when everything is whole.

#include "installtask.h"

#include "global.h"
#include "kwqplatform.h"
#include "payload.h"
#include "utility/bytecursor.h"
#include "utility/config-io.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

void initInstallerResources();

namespace kwqinstaller {

namespace {

constexpr qint64 COPY_CHUNK = 1024;

const QFileDevice::Permissions PROGRAM_MODE = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;

QString newName(const QString &target)
{
    return target + QStringLiteral(".new");
}

// Read a section length; false when fewer than 8 bytes arrive.
bool readLength(QFile &file, qint64 &length)
{
    const QByteArray field = file.read(8);
    ByteReader r(field);
    return r.read(length);
}

} // namespace

InstallTask::InstallTask(QObject *parent)
    : ProgressTask(parent)
{
    initInstallerResources();
}

QString InstallTask::programPath(const QString &name) const
{
    return QStringLiteral("%1/%2").arg(applicationDirName(), name);
}

void InstallTask::createDir(const QString &dirName)
{
    QDir dir(dirName);
    if (dir.exists())
        return;
    if (QDir().mkdir(dirName))
        QFile::setPermissions(dirName, PROGRAM_MODE);
}

void InstallTask::preProcess()
{
    createDir(applicationDirName());
}

bool InstallTask::extractExeFile(QFile &packFile, const QString &targetFileName)
{
    qint64 length = 0;
    if (!readLength(packFile, length) || length < 1)
        return false;
    QFile target(targetFileName);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = target.setPermissions(PROGRAM_MODE);
    qint64 done = 0;
    while (ok && done < length) {
        if (forceStop) {
            ok = false;
            break;
        }
        const qint64 want = qMin(COPY_CHUNK, length - done);
        const QByteArray chunk = packFile.read(want);
        if (chunk.size() != want || target.write(chunk) != want)
            ok = false;
        done += chunk.size();
    }
    ok = ok && target.flush() && ::fsync(target.handle()) == 0 && target.size() == length;
    target.close();
    if (!ok)
        QFile::remove(targetFileName);
    return ok;
}

bool InstallTask::checkPayload(QFile &packFile)
{
    int version[4] = {0, 0, 0, 0};
    if (!acceptPayloadHead(readPayloadHead(packFile, version), ShortVersionReport::Logged))
        return false;
    // Every section whole, within the file, and no program a folder.
    for (const QString &name : programNames()) {
        const QString target = programPath(name);
        qint64 length = 0;
        if (!readLength(packFile, length) || length < 1 || length > packFile.size() - packFile.pos()
            || QFileInfo(target).isDir()) {
            qDebug() << "[Installer]" << "extract" << deviceDisplayPath(target) << "error";
            return false;
        }
        packFile.seek(packFile.pos() + length);
    }
    if (!checkDir(packFile, applicationDirName() + QLatin1Char('/') + QLatin1String(APP_ZONEINFO_DIR))) {
        qDebug() << "[Installer]" << "extract zoneinfo error";
        return false;
    }
    return true;
}

void InstallTask::removeNewPrograms()
{
    for (const QString &path : qAsConst(newPrograms))
        QFile::remove(path);
    newPrograms.clear();
}

bool InstallTask::writePayload(QFile &packFile)
{
    int version[4] = {0, 0, 0, 0};
    if (readPayloadHead(packFile, version) != PayloadHead::Ok)
        return false;
    for (const QString &name : programNames()) {
        const QString target = programPath(name);
        if (!extractExeFile(packFile, newName(target))) {
            qDebug() << "[Installer]" << "extract" << deviceDisplayPath(target) << "error";
            removeNewPrograms();
            return false;
        }
        newPrograms << newName(target);
    }
    createDir(applicationDirName() + QStringLiteral("/resources"));
    if (!extractDir(packFile, applicationDirName() + QLatin1Char('/') + QLatin1String(APP_ZONEINFO_DIR))) {
        qDebug() << "[Installer]" << "extract zoneinfo error";
        removeNewPrograms();
        return false;
    }
    SetGlobalFileSync();
    qDebug() << "[Installer]" << "updated zoneinfo";
    return true;
}

bool InstallTask::replacePrograms()
{
    for (const QString &name : programNames()) {
        const QString target = programPath(name);
        // rename(2) replaces the old program in one step, also while it runs.
        if (std::rename(QFile::encodeName(newName(target)).constData(), QFile::encodeName(target).constData()) != 0) {
            qDebug() << "[Installer]" << "extract" << deviceDisplayPath(target) << "error";
            removeNewPrograms();
            return false;
        }
        newPrograms.removeAll(newName(target));
        qDebug() << "[Installer]" << "updated" << deviceDisplayPath(target);
    }
    configio::syncDirectory(applicationDirName());
    SetGlobalFileSync();
    return true;
}

void InstallTask::finish(bool result)
{
    emit taskResult(result);
    emit taskFinished();
}

void InstallTask::processLoop()
{
    qDebug() << "[Installer]" << "start install" << QThread::currentThreadId();
    preProcess();
    QFile packFile(targetDataPath());
    if (!packFile.open(QIODevice::ReadOnly)) {
        qDebug() << "[Installer]" << "no data file";
        postProcess();
        finish(true);
        return;
    }
    if (!checkPayload(packFile) || !writePayload(packFile) || !replacePrograms()) {
        packFile.close();
        finish(false);
        return;
    }
    packFile.close();
    QFile::remove(targetDataPath());
    postProcess();
    finish(true);
}

} // namespace kwqinstaller
