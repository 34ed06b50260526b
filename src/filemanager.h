#ifndef FILEMANAGER_H
#define FILEMANAGER_H

// The model behind every file list: rooted at one storage location, it walks
// into folders and back up but never above its root, keeps the current
// folder's entries filtered (print and firmware files, folders) and sorted
// (folders first, newest first), and cuts them into pages for list boxes.
//
// Roots are given as the device names them ("/home/root", "/media/"); they
// pass through the platform seam, so on this machine they lie under the
// device root. Paths handed back are the paths to open on this machine.

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>

class FileManager
{
public:
    FileManager();

    // Root the model at path (isUSB: the USB media folder) and rebuild.
    void makeRoot(QString path, bool isUSB);
    // Rebuild the current folder, keeping the page where possible.
    void refresh();
    // Enter the folder at position index of the current page; a link to a
    // folder outside the root is not entered.
    void cdDir(int index);
    // Go one level up; false (nothing changes) at the root.
    bool upDir();

    // Turn the page, wrapping around at both ends.
    void nextPage();
    void prevPage();

    // Replace list's content with the entries of the current page.
    void getCurrentPageList(QList<QFileInfo> &list) const;
    const QList<QFileInfo> &getFullFileList() const;

    int getPages() const;
    int getCurrentIndex() const;
    int getFileNumInPage() const;
    int getCurrentItemNumInPage() const;

    // The current folder's own name (empty for "/").
    QString getName() const;
    QString getFullPath() const;
    QString getRootPath() const;
    bool isRoot() const;
    bool isUSBStorage() const;
    bool isInternalStorage() const;

    // Page size (at least 1); takes effect at the next rebuild.
    void setFileNumInPage(int num);
    void setFolderView(bool flag);
    // Only print and firmware files; takes effect at the next rebuild.
    void setEnableFilter(bool flag);

private:
    void updateData();
    bool keepEntry(const QFileInfo &info, bool atRoot) const;

    QString rootPath;
    QDir dirInfo;
    int currentPageIndex;
    int totalFiles;
    int totalPages;
    QList<QFileInfo> currentInfoList;
    bool isUSBDrive;
    bool isFolderView;
    int fileNumInOnePage;
    bool enableFilter;
};

#endif // FILEMANAGER_H
