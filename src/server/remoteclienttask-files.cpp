// The file-system requests the remote client task answers itself: the
// interrupted print tasks, listings with print statistics, print data files
// in pieces, delete, new folder, rename, copy and move.
//
// Paths arrive as the device names them. Every one is judged by
// StorageScope before anything is read or changed: listings, data files,
// new folders, copy and move sources and targets must lie in a storage
// root; delete, rename and move sources strictly below one. A refused
// request gets the answer of a failed one and changes nothing. Only
// regular files are opened, and never with a wait: a named pipe on a stick
// is refused as what it is (Utility::OpenRegularFile). Answers carry
// descriptor -1 and the link's state; refresh notices need the link.

#include "server/remoteclienttask.h"

#include "filemanager.h"
#include "kwqplatform.h"
#include "print/cachefileinfo.h"
#include "print/gcodefile.h"
#include "print/powerlossfile.h"
#include "print/printdatafile.h"
#include "server/daemonglobals.h"
#include "server/storagescope.h"
#include "tasks/filecopymovetask.h"
#include "utility/checkednumber.h"
#include "utility/utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

using StorageScope::Depth;

namespace {

const char *const TAG = "[Remote Client]";

const char *outcome(bool ok)
{
    return ok ? "true" : "false";
}

// Delete a folder with everything in it; a link inside is removed, never
// followed. True only when all of it is gone.
bool removeTree(const QString &folder)
{
    bool ok = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            ok = removeTree(entry.absoluteFilePath()) && ok;
        else
            ok = QFile::remove(entry.absoluteFilePath()) && ok;
    }
    return QDir().rmdir(folder) && ok;
}

// The G-code cache's print data file when the request names the data file
// of the G-code file being printed from the cache; empty otherwise.
QString cacheSubstitute(const QString &requestedHost)
{
    const QString description = printCacheDescriptionFile();
    if (description.isEmpty()) {
        if (showDebugMsg)
            qDebug() << TAG << "cache name empty";
        return QString();
    }
    if (showDebugMsg)
        qDebug() << TAG << "find cahce:" << description;
    CacheFileInfo cache;
    if (!cache.LoadFromFile(description)) {
        if (showDebugMsg)
            qDebug() << TAG << "cache load failed";
        return QString();
    }
    if (!cache.hasDataFile) {
        if (showDebugMsg)
            qDebug() << TAG << "cache has no data";
        return QString();
    }
    CacheFileInfo requested;
    requested.parseFromName(Utility::GetNameNoExtension(requestedHost) + QStringLiteral(".gcode"));
    if (requested.fileNameHex != cache.fileNameHex) {
        if (showDebugMsg)
            qDebug() << TAG << "cache not equal";
        return QString();
    }
    return Utility::GetNameNoExtension(description) + QStringLiteral(".data");
}

} // namespace

void RemoteClientTask::sendRefresh(const QString &deviceFolder)
{
    if (!isLinkUp())
        return;
    FileSystemRefresh notice;
    notice.descriptor = stamp();
    notice.currentDir = deviceFolder;
    emit send_refresh_filesystem(notice);
}

// ===========================================================================
// Interrupted print tasks
// ===========================================================================

void RemoteClientTask::answerTempTaskList()
{
    if (showDebugMsg)
        qDebug() << TAG << "temp task get list";
    TempTaskListInfo answer;
    answer.isServerConnected = isLinkUp();
    const QFileInfoList files = QDir(applicationPath).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo &file : files) {
        if (file.suffix().compare(QLatin1String("powerloss"), Qt::CaseInsensitive) != 0)
            continue;
        PowerLossFile record;
        if (!record.loadFile(file.absoluteFilePath()) || record.printLineNo < 0)
            continue;
        PowerLossInfo item;
        // Paths as the device names them (the records hold this machine's).
        item.fileName = deviceDisplayPath(record.fileName);
        item.sourceFileName = deviceDisplayPath(record.sourceFileName);
        item.printLineNo = record.printLineNo;
        item.printTotalLine = record.printTotalLine;
        item.boardBufferSize = record.boardBufferSize;
        item.lossType = record.lossType;
        item.printTime = record.printTime;
        item.totalTime = record.totalTime;
        item.gcodeFileSize = record.gcodeFileSize;
        item.estimatedTime = record.estimatedTime;
        item.gcodeInitialFileSize = record.gcodeInitialFileSize;
        item.printInitialTimeStamp = record.printInitialTimeStamp;
        item.printHeight = record.printHeight;
        item.totalHeight = record.totalHeight;
        item.printTemperature1 = record.printTemperature1;
        item.printTemperature2 = record.printTemperature2;
        item.printBedTemperature = record.printBedTemperature;
        item.filamentUsed1InMM = record.filamentUsed1InMM;
        item.filamentUsed2InMM = record.filamentUsed2InMM;
        item.filamentUsed1InMG = record.filamentUsed1InMG;
        item.filamentUsed2InMG = record.filamentUsed2InMG;
        item.estimatedFilament1 = qint64(record.estimatedFilament1);
        item.estimatedFilament2 = qint64(record.estimatedFilament2);
        answer.addNewTempTask(item);
    }
    const int written = writeRecord(answer);
    if (showDebugMsg)
        qDebug() << TAG << "get temptask list end" << written << isLinkUp();
}

// ===========================================================================
// Listing with print statistics
// ===========================================================================

void RemoteClientTask::answerFileList(const QByteArray &frame)
{
    FileListQueryCommand request;
    const bool ok = request.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load query filelist" << outcome(ok);
    LocalFileListInfo answer;
    answer.valid = ok;
    answer.isServerConnected = isLinkUp();

    // The folder is listed by its canonical path, the one judged. The media
    // folder itself lies outside the storage; with the USB flag it is
    // listed for its sticks, the roots it holds, and nothing else.
    const QString folder = StorageScope::resolve(request.dirName);
    const bool mediaFolder =
        request.isUSBDrive != 0 && !folder.isEmpty()
        && folder == QFileInfo(devicePath(QString::fromLatin1(MEDIA_ROOT))).canonicalFilePath();
    if (ok && (mediaFolder || StorageScope::contains(folder, Depth::RootOrBelow)) && QFileInfo(folder).isDir()) {
        FileManager manager;
        manager.makeRoot(folder, request.isUSBDrive != 0);
        QFileInfoList listing = manager.getFullFileList();
        if (mediaFolder) {
            QFileInfoList sticks;
            for (const QFileInfo &entry : listing)
                if (entry.isDir() && StorageScope::contains(entry.canonicalFilePath(), Depth::RootOrBelow))
                    sticks.append(entry);
            listing = sticks;
        }
        answer.setFileList(listing, request.fileListIndex, request.fileNum);
        for (QString &name : answer.fileNameList)
            name = deviceDisplayPath(name);
        // Statistics for the whole listing, whatever page was asked for.
        // Only plain files inside the storage are opened: a link leading
        // out of it, or a pipe that would block the reader, counts as 0.
        for (const QFileInfo &entry : listing) {
            GCodeStat stat{};
            if (entry.isFile() && StorageScope::contains(entry.canonicalFilePath(), Depth::RootOrBelow)) {
                QFile file;
                if (Utility::OpenRegularFile(file, entry.absoluteFilePath(), QIODevice::ReadOnly))
                    GCodeFile::parseStatFromGCode(file, stat);
            }
            answer.addStatInfo(stat.printTime, stat.filamentUsed1InG, stat.filamentUsed2InG);
        }
    }
    const int written = writeRecord(answer);
    if (showDebugMsg)
        qDebug() << TAG << "get filelist end" << written;
}

// ===========================================================================
// Print data file in pieces
// ===========================================================================

void RemoteClientTask::answerFileData(const QByteArray &frame)
{
    FileDataQueryCommand request;
    const bool ok = request.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load query filedata" << outcome(ok);
    LocalFileData answer;
    answer.valid = ok;
    answer.isServerConnected = isLinkUp();

    auto send = [&] {
        const int written = writeRecord(answer);
        if (showDebugMsg)
            qDebug() << TAG << "get file data end" << written;
    };
    if (!ok) {
        send();
        return;
    }
    answer.taskID = request.taskID;
    // The next piece's number; the last number there is stays the last.
    answer.bufId = saturatingAdd(request.bufId, 1);
    if (request.fileName.isEmpty()) {
        if (showDebugMsg)
            qDebug() << TAG << "file name length is zero";
        send();
        return;
    }

    // A file that exists is served only from inside the storage, by the
    // canonical path judged; one that is missing or unreadable may be stood
    // in for by the print cache's own data file, and by nothing else.
    const QString resolved = StorageScope::resolve(request.fileName);
    QString path;
    if (!resolved.isEmpty() && QFileInfo::exists(resolved)) {
        if (!StorageScope::contains(resolved, Depth::RootOrBelow)) {
            qDebug() << TAG << "file data outside the storage refused" << request.fileName;
            send();
            return;
        }
        path = resolved;
    }
    if (request.fileName.startsWith(QLatin1Char('/')) && !Utility::TestFileReadable(path))
        path = cacheSubstitute(devicePath(request.fileName));

    if (!PrintDataFile::checkValid(path)) {
        if (showDebugMsg)
            qDebug() << TAG << "print data file is invalid";
        send();
        return;
    }
    QFile file;
    if (!Utility::OpenRegularFile(file, path, QIODevice::ReadOnly)) {
        if (showDebugMsg)
            qDebug() << TAG << "print data file cannot read";
        send();
        return;
    }
    answer.fileSize = file.size();
    if (request.fileOffset >= 0 && request.fileOffset < answer.fileSize && file.seek(request.fileOffset)) {
        answer.buffer = file.read(FILE_DATA_PIECE);
        answer.bufLength = answer.buffer.size();
        if (answer.buffer.isEmpty() && showDebugMsg)
            qDebug() << TAG << "File error:" << file.error() << file.errorString();
    }
    send();
}

// ===========================================================================
// Delete
// ===========================================================================

void RemoteClientTask::answerFileDelete(const QByteArray &frame)
{
    FileDeleteQueryCommand request;
    const bool ok = request.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load query filedelete" << outcome(ok);
    FileDeleteQueryResult answer;
    answer.valid = ok;
    answer.isServerConnected = isLinkUp();
    bool anyDeleted = false;
    if (ok) {
        for (const QString &name : request.deleteFileList) {
            // The entry itself is judged and removed: a link is never
            // followed, and a storage root is never deleted.
            const QString entry = StorageScope::resolveEntry(name);
            bool state = false;
            if (StorageScope::contains(entry, Depth::BelowRoot)) {
                const QFileInfo info(entry);
                if (info.isDir() && !info.isSymLink())
                    state = removeTree(entry);
                else if (info.exists() || info.isSymLink())
                    state = QFile::remove(entry);
            } else {
                qDebug() << TAG << "delete outside the storage refused" << name;
            }
            answer.AddState(state);
            anyDeleted = anyDeleted || state;
        }
    }
    const int written = writeRecord(answer);
    if (showDebugMsg)
        qDebug() << TAG << "finish filedelete end" << written;
    if (anyDeleted)
        sendRefresh(request.currentDir);
}

// ===========================================================================
// New folder
// ===========================================================================

void RemoteClientTask::answerDirectoryAdd(const QByteArray &frame)
{
    DirectoryAddQueryCommand request;
    const bool ok = request.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load query directoryadd" << outcome(ok);
    DirectoryAddQueryResult answer;
    answer.valid = ok;
    answer.isServerConnected = isLinkUp();
    if (ok) {
        const QString folder = StorageScope::resolve(request.currentDir);
        if (Utility::IsBareName(request.newDirName) && StorageScope::contains(folder, Depth::RootOrBelow)
            && QFileInfo(folder).isDir()) {
            const QString target = folder + QLatin1Char('/') + request.newDirName;
            const QFileInfo info(target);
            if (info.exists() || info.isSymLink())
                answer.addResult = ADD_DIR_EXIST;
            else
                answer.addResult = QDir().mkdir(target) ? ADD_DIR_OK : ADD_DIR_FAILED;
        } else {
            qDebug() << TAG << "new folder refused" << request.currentDir << request.newDirName;
        }
    }
    const int written = writeRecord(answer);
    if (showDebugMsg)
        qDebug() << TAG << "finish directoryadd end" << written;
    if (answer.addResult == ADD_DIR_OK)
        sendRefresh(request.currentDir);
}

// ===========================================================================
// Rename
// ===========================================================================

void RemoteClientTask::answerFileRename(const QByteArray &frame)
{
    FileRenameQueryCommand request;
    const bool ok = request.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load query file rename" << outcome(ok);
    FileRenameQueryResult answer;
    answer.valid = ok;
    answer.isServerConnected = isLinkUp();
    if (ok && !request.newFileName.isEmpty()) {
        const QString entry = StorageScope::resolveEntry(request.sourceFullName);
        if (Utility::IsBareName(request.newFileName) && StorageScope::contains(entry, Depth::BelowRoot))
            answer.renameResult = FileRenameState(Utility::RenameEntry(entry, request.newFileName));
        else
            qDebug() << TAG << "rename refused" << request.sourceFullName << request.newFileName;
    }
    const int written = writeRecord(answer);
    if (showDebugMsg)
        qDebug() << TAG << "finish file rename end" << written;
    if (answer.renameResult == RENAME_FILE_OK)
        sendRefresh(QFileInfo(request.sourceFullName).absolutePath());
}

// ===========================================================================
// Copy and move
// ===========================================================================

void RemoteClientTask::startCopyMove(const QByteArray &frame)
{
    FileCopyMoveQueryCommand request;
    const bool ok = request.loadBuffer(frame, 0, frame.size());
    if (showDebugMsg)
        qDebug() << TAG << "load query file copymove" << outcome(ok);

    // Every source and the target must lie in the storage, a moved source
    // strictly below a root, and no folder may lead out of it by a link.
    // Each source is judged twice: where it lies (a moved one strictly below
    // a root) and what it reaches (links resolved, a folder's links too).
    // The job works on the canonical paths judged.
    bool allowed = ok && !request.copyMoveSelectedFiles.empty();
    const Depth sourceDepth = request.isFileListCopyMode ? Depth::RootOrBelow : Depth::BelowRoot;
    std::vector<QString> sources;
    for (const QString &name : request.copyMoveSelectedFiles) {
        if (!allowed)
            break;
        const QString reached = StorageScope::resolve(name);
        const QString entry = StorageScope::resolveEntry(name);
        // Only files and folders are carried: a pipe or a device is not
        // (the copy itself opens nothing else either).
        const QFileInfo source(reached);
        allowed = StorageScope::contains(entry, sourceDepth) && StorageScope::contains(reached, Depth::RootOrBelow)
                  && (source.isFile() || (source.isDir() && StorageScope::treeStaysInside(reached)));
        sources.push_back(entry);
    }
    const QString target = StorageScope::resolve(request.targetDir);
    allowed = allowed && StorageScope::contains(target, Depth::RootOrBelow) && QFileInfo(target).isDir();
    if (ok && !request.copyMoveSelectedFiles.empty() && !allowed)
        qDebug() << TAG << "copy or move refused" << request.targetDir;

    if (!allowed) {
        FileCopyMoveQueryResult answer;
        answer.valid = ok;
        answer.isServerConnected = isLinkUp();
        const int written = writeRecord(answer);
        if (showDebugMsg)
            qDebug() << TAG << "finish file copymove failed" << written;
        return;
    }

    auto *job = new FileCopyMoveTask;
    job->SetFileCopyMode(request.isFileListCopyMode);
    job->SetFileList(sources);
    job->SetTargetDir(target);
    ++runningCopyMoveJobs;
    FileCopyMoveTask::start(job, this, &RemoteClientTask::onCopyMoveTaskResult,
                            &RemoteClientTask::onCopyMoveTaskDestroyed, &RemoteClientTask::onCopyMoveThreadDestroyed);
}

bool RemoteClientTask::isBusy() const
{
    // A copy or move still running counts as activity: its client waits
    // for the answer, and its silence starts when the answer is written.
    return runningCopyMoveJobs > 0;
}

void RemoteClientTask::onCopyMoveTaskResult(QString dirName, bool result)
{
    if (runningCopyMoveJobs > 0)
        --runningCopyMoveJobs;
    // The client waited for this answer: its silence starts now.
    markActivity();
    FileCopyMoveQueryResult answer;
    answer.valid = true;
    answer.isServerConnected = isLinkUp();
    answer.copymoveResult = result;
    answer.isFileListCopyMode = false;
    const int written = writeRecord(answer);
    if (showDebugMsg)
        qDebug() << TAG << "finish file copymove end" << written << outcome(result);
    if (result)
        sendRefresh(deviceDisplayPath(dirName));
}

void RemoteClientTask::onCopyMoveTaskDestroyed()
{
    qDebug() << TAG << "copymove task destroy";
}

void RemoteClientTask::onCopyMoveThreadDestroyed()
{
    qDebug() << TAG << "copymove thread destroy";
}
