#include "filemanager.h"

#include "kwqplatform.h"

#include <QtGlobal>

namespace {

// Entries read from a folder: folders and files, no "." and "..", no hidden
// entries.
constexpr QDir::Filters kEntryFilter = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;

bool isListedFileSuffix(const QString &suffix)
{
    return suffix.compare(QLatin1String("gcode"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("firm"), Qt::CaseInsensitive) == 0;
}

// True when path is root itself or lies below it (whole components only).
bool isSameOrBelow(const QString &path, const QString &root)
{
    return !path.isEmpty() && !root.isEmpty()
        && (path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')));
}

// True when the folder holds at least one entry that is not hidden.
bool holdsEntries(const QString &path)
{
    return !QDir(path).entryList(kEntryFilter).isEmpty();
}

} // namespace

FileManager::FileManager()
    : currentPageIndex(0)
    , totalFiles(0)
    , totalPages(0)
    , isUSBDrive(false)
    , isFolderView(false)
    , fileNumInOnePage(6)
    , enableFilter(true)
{
}

void FileManager::makeRoot(QString path, bool isUSB)
{
    dirInfo.setPath(devicePath(path));
    rootPath = dirInfo.absolutePath();
    isUSBDrive = isUSB;
    updateData();
}

void FileManager::refresh()
{
    const int page = currentPageIndex;
    updateData();
    if (page < totalPages)
        currentPageIndex = page;
    else
        currentPageIndex = qMax(0, totalPages - 1);
}

void FileManager::cdDir(int index)
{
    const int pos = currentPageIndex * fileNumInOnePage + index;
    if (pos < 0 || pos >= totalFiles)
        return;
    // A file entry, or a folder that really lies outside the storage root
    // (a link on the stick to the system's own folders), leaves the folder as
    // it is; the rebuild still runs.
    const QFileInfo &entry = currentInfoList.at(pos);
    if (isSameOrBelow(entry.canonicalFilePath(), QFileInfo(rootPath).canonicalFilePath()))
        dirInfo.cd(entry.absoluteFilePath());
    updateData();
}

bool FileManager::upDir()
{
    if (isRoot())
        return false;
    // Back to the root when the parent cannot be entered (rootPath is
    // already a host path).
    if (!dirInfo.cdUp())
        dirInfo.setPath(rootPath);
    updateData();
    return true;
}

void FileManager::nextPage()
{
    ++currentPageIndex;
    if (currentPageIndex >= totalPages)
        currentPageIndex = 0;
}

void FileManager::prevPage()
{
    --currentPageIndex;
    if (currentPageIndex < 0)
        currentPageIndex = totalPages > 0 ? totalPages - 1 : 0;
}

void FileManager::getCurrentPageList(QList<QFileInfo> &list) const
{
    list.clear();
    const int first = currentPageIndex * fileNumInOnePage;
    const int end = qMin(totalFiles, first + fileNumInOnePage);
    for (int i = first; i < end; ++i)
        list.append(currentInfoList.at(i));
}

const QList<QFileInfo> &FileManager::getFullFileList() const
{
    return currentInfoList;
}

int FileManager::getPages() const
{
    return totalPages;
}

int FileManager::getCurrentIndex() const
{
    return currentPageIndex;
}

int FileManager::getFileNumInPage() const
{
    return fileNumInOnePage;
}

int FileManager::getCurrentItemNumInPage() const
{
    return qMax(0, qMin(fileNumInOnePage, totalFiles - currentPageIndex * fileNumInOnePage));
}

QString FileManager::getName() const
{
    return dirInfo.dirName();
}

QString FileManager::getFullPath() const
{
    return dirInfo.absolutePath();
}

QString FileManager::getRootPath() const
{
    return rootPath;
}

bool FileManager::isRoot() const
{
    return rootPath == dirInfo.absolutePath();
}

bool FileManager::isUSBStorage() const
{
    return isUSBDrive && deviceDisplayPath(rootPath).startsWith(QLatin1String(MEDIA_ROOT).chopped(1));
}

bool FileManager::isInternalStorage() const
{
    return deviceDisplayPath(rootPath).startsWith(QLatin1String(LOCAL_STORAGE_ROOT));
}

void FileManager::setFileNumInPage(int num)
{
    fileNumInOnePage = qMax(1, num);
}

void FileManager::setFolderView(bool flag)
{
    isFolderView = flag;
}

void FileManager::setEnableFilter(bool flag)
{
    enableFilter = flag;
}

bool FileManager::keepEntry(const QFileInfo &info, bool atRoot) const
{
    if (!info.isDir())
        return !enableFilter || isListedFileSuffix(info.suffix());
    // The USB media folder lists only mounted partitions that hold something.
    if (atRoot && isUSBDrive)
        return info.fileName().startsWith(QLatin1String("sd")) && holdsEntries(info.absoluteFilePath());
    return true;
}

void FileManager::updateData()
{
    const bool atRoot = isRoot();
    dirInfo.refresh();
    const QFileInfoList entries = dirInfo.entryInfoList(kEntryFilter, QDir::Time | QDir::DirsFirst);
    currentInfoList.clear();
    for (const QFileInfo &info : entries) {
        if (keepEntry(info, atRoot))
            currentInfoList.append(info);
    }
    totalFiles = currentInfoList.size();
    currentPageIndex = 0;
    totalPages = (totalFiles + fileNumInOnePage - 1) / fileNumInOnePage;
}
