// The installation run: the walk over the payload that plans it, the new
// files written whole beside the old ones, and the commit that puts them
// in place together.

#include "installtask.h"

#include "installerglobals.h"
#include "kwqplatform.h"
#include "payload.h"
#include "utility/bytecursor.h"
#include "utility/config-io.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

// Declared outside the namespace to match the definition in resources.cpp; inside kwqinstaller it
// would name a different function, and the call would not link.
void initInstallerResources();

namespace kwqinstaller {

namespace {

// Also the distance between two looks at forceStop while a program is copied.
constexpr qint64 COPY_CHUNK = 1024;
constexpr mode_t PROGRAM_MODE = 0755;
// The program the package loader asks its version: renamed last, so that
// even a loader that does not finish a cut installation sees the old
// version until every other file is in place.
const QString VERSIONED_PROGRAM = QStringLiteral("KWQUI");

// Read a section length; false when fewer than 8 bytes arrive.
bool readLength(QFile &file, qint64 &length)
{
    const QByteArray field = file.read(8);
    ByteReader r(field);
    return r.read(length);
}

} // namespace

// lstat looks at the path itself, so a link to a folder gives false, as does a missing path. A
// file can be renamed over a link but not over a real folder, which is why checkPayload refuses
// only the latter.
bool InstallTask::isFolder(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

InstallTask::InstallTask(QObject *parent)
    : ProgressTask(parent)
{
    // Must run before systemChanges opens the watcher script under ":/files"; call_once keeps a
    // second task from registering it again.
    initInstallerResources();
}

QString InstallTask::programPath(const QString &name) const
{
    return applicationFile(APP_ROOT_DIR, name);
}

QString InstallTask::zoneinfoPath() const
{
    return applicationFolder(APP_ZONEINFO_DIR);
}

void InstallTask::createDir(const QString &dirName)
{
    QDir dir(dirName);
    if (dir.exists())
        return;
    // mkdir makes one level and fails when the parent is missing. The mode is set afterwards
    // because the process umask can take bits from the one mkdir applies.
    if (QDir().mkdir(dirName))
        QFile::setPermissions(dirName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

void InstallTask::preProcess()
{
    createDir(applicationPath);
}

bool InstallTask::extractExeFile(QFile &packFile, const QString &targetFileName)
{
    qint64 length = 0;
    if (!readLength(packFile, length) || length < 1)
        return false;
    const int fd = installjournal::createFile(targetFileName, PROGRAM_MODE);
    if (fd < 0)
        return false;
    QFile target;
    // With AutoCloseHandle the QFile owns the descriptor once opened, so target.close() closes it
    // too.
    bool ok = target.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    qint64 done = 0;
    while (ok && done < length) {
        // A stop leaves through the same path as a failed write, so the partial file is removed
        // below.
        if (forceStop) {
            ok = false;
            break;
        }
        // The last piece may be smaller: a length of 2500 is copied as 1024, 1024 and 452 bytes. A
        // read shorter than asked means the section is cut and fails the copy.
        const qint64 want = qMin(COPY_CHUNK, length - done);
        const QByteArray chunk = packFile.read(want);
        if (chunk.size() != want || target.write(chunk) != want)
            ok = false;
        done += chunk.size();
    }
    // Flushed before success is reported, because a full card may only show when Qt's buffered
    // bytes reach the file.
    ok = ok && target.flush() && target.size() == length;
    target.close();
    if (!ok)
        QFile::remove(targetFileName);
    return ok;
}

// Reads only, and fills the plan in the order time-zone files, system scripts, programs, with
// KWQUI at the very end. Every refusal returns before the journal exists, so the caller has
// nothing to undo.
bool InstallTask::checkPayload(QFile &packFile, installjournal::Journal &plan)
{
    int version[4] = {0, 0, 0, 0};
    if (!acceptPayloadHead(readPayloadHead(packFile, version), ShortVersionReport::Logged))
        return false;
    // Every section whole and within the file; no folder where a program
    // or its new file goes.
    QStringList programs;
    for (const QString &name : programNames()) {
        const QString target = programPath(name);
        qint64 length = 0;
        // The length is compared with what remains, not added to the position, so a huge value
        // cannot overflow. In a 100-byte payload the first section's bytes start at 58 (50 of
        // head, 8 of length), so a length of 42 passes and 43 is refused.
        if (!readLength(packFile, length) || length < 1 || length > packFile.size() - packFile.pos()
            || isFolder(target) || isFolder(installjournal::stagedPath(target))) {
            qDebug() << "[Installer]" << "extract" << deviceDisplayPath(target) << "error";
            return false;
        }
        packFile.seek(packFile.pos() + length);
        if (name != VERSIONED_PROGRAM)
            programs << target;
    }
    programs << programPath(VERSIONED_PROGRAM);
    // The time-zone folder and its parent are the installation's own: a
    // link there would carry the archive out of the application directory.
    const QString resources = QFileInfo(zoneinfoPath()).absolutePath();
    // The parent comes first, so plan.folders lists it before its child. The link test precedes
    // exists(), which follows links and would take a dangling one for a missing folder.
    for (const QString &folder : {resources, zoneinfoPath()}) {
        if (QFileInfo(folder).isSymLink()) {
            qDebug() << "[Installer]" << "link in the way" << deviceDisplayPath(folder);
            qDebug() << "[Installer]" << "extract zoneinfo error";
            return false;
        }
        if (!QFileInfo::exists(folder))
            plan.folders << folder;
    }
    if (!checkDir(packFile, zoneinfoPath(), &plan)) {
        qDebug() << "[Installer]" << "extract zoneinfo error";
        return false;
    }
    // Kept in the member so that stageSystemFiles writes the very contents whose targets are
    // planned here, without reading the boot script again.
    plannedSystem = systemChanges();
    for (const SystemFile &file : qAsConst(plannedSystem))
        plan.targets << file.target;
    plan.targets << programs;
    return true;
}

bool InstallTask::stagePayload(QFile &packFile)
{
    int version[4] = {0, 0, 0, 0};
    // checkPayload left the position behind the sections; reading the head again seeks to the
    // start and stops at the first program, at byte 50.
    if (readPayloadHead(packFile, version) != PayloadHead::Ok)
        return false;
    for (const QString &name : programNames()) {
        const QString target = programPath(name);
        if (!extractExeFile(packFile, installjournal::stagedPath(target))) {
            qDebug() << "[Installer]" << "extract" << deviceDisplayPath(target) << "error";
            return false;
        }
        platformCutPoint(QStringLiteral("staged ") + deviceDisplayPath(target));
    }
    // createDir makes a single level, so the parent has to stand before extractDir works on the
    // folder below it.
    createDir(QFileInfo(zoneinfoPath()).absolutePath());
    if (!extractDir(packFile, zoneinfoPath())) {
        qDebug() << "[Installer]" << "extract zoneinfo error";
        return false;
    }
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
    const QString app = applicationPath;
    // Settles a cut run before the payload is opened and the plan made, so both start from the
    // state that run ends in. The application folder was made just before.
    installjournal::finishPending(app, "[Installer]");
    QFile packFile(targetDataPath());
    if (!packFile.open(QIODevice::ReadOnly)) {
        qDebug() << "[Installer]" << "no data file";
        // Without a payload only the two system scripts are brought up to date, and the run still
        // counts as a success.
        postProcess();
        finish(true);
        return;
    }

    installjournal::Journal plan;
    if (!checkPayload(packFile, plan)) {
        finish(false);
        return;
    }
    plan.payload = targetDataPath();
    // Written before the first staged file, so that a cut during staging leaves a record of what
    // to clear away.
    if (!installjournal::writeJournal(app, plan)) {
        qDebug() << "[Installer]" << "install journal not written";
        finish(false);
        return;
    }
    platformCutPoint(QStringLiteral("journal staging"));
    const bool staged = stagePayload(packFile);
    packFile.close();
    if (staged) {
        // Returns no result: a script that cannot be written is logged and does not stop the run
        // here, unlike a program or time-zone file.
        stageSystemFiles();
        // Every new file on disk before the journal says so.
        QStringList written;
        for (const QString &target : qAsConst(plan.targets))
            written << installjournal::stagedPath(target);
        configio::syncFiles(written);
        SetGlobalFileSync();
        qDebug() << "[Installer]" << "updated zoneinfo";
        // Changes only the plan in memory; the step to commit counts once the writeJournal below
        // has put it on disk.
        plan.state = installjournal::State::Commit;
    }
    // After failed staging the first test ends the condition, so no second journal is written and
    // the state is still the one before commit.
    if (!staged || !installjournal::writeJournal(app, plan)) {
        if (staged)
            qDebug() << "[Installer]" << "install journal not written";
        // Files first, journal second: if power fails between the two, the journal still tells the
        // next run what to clean up.
        installjournal::rollBack(plan);
        installjournal::removeJournal(app);
        finish(false);
        return;
    }
    platformCutPoint(QStringLiteral("journal commit"));
    // No rollback from here on, since some targets may already have been replaced; the next run
    // begins with finishPending.
    if (!installjournal::commit(app, plan, "[Installer]")) {
        finish(false);
        return;
    }
    for (const QString &name : programNames())
        qDebug() << "[Installer]" << "updated" << deviceDisplayPath(programPath(name));
    SetGlobalFileSync();
    finish(true);
}

} // namespace kwqinstaller
