// File and directory utilities, the tree listing and the copy, move and
// rename engine behind the file manager.
//
// Copies stream in 4096-byte blocks and are checked by size afterwards; a
// failed copy never leaves its target behind, and a move deletes its source
// only after the copy passed that check. Within one file system a move
// renames instead of copying. Every successful copy or move ends with a
// file-system sync, because the printer loses power without warning.
//
// Symbolic links (a stick formatted ext4 or NTFS can hold them) never lead a
// copy or move out of the storage it was given: a tree copy or move skips
// the links inside the tree and refuses a link as its source, so it neither
// copies nor removes what a link points to; a target that is a link is
// replaced by the new file or folder and never written through. Only
// regular files are read or written (Utility::OpenRegularFile): a named
// pipe or a device, as source or as target, fails the copy at once instead
// of holding it.

#include "utility.h"

#include "config-io.h"

#include "kwqplatform.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSet>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr qint64 kCopyBlockSize = 4096;

// True when the path names an entry, a dangling link included.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// True when both names reach the same file or directory: the same absolute
// path, the same canonical path (links) or the same device and inode (hard
// links, bind mounts).
bool sameEntry(const QString &a, const QString &b)
{
    if (cleanAbsolute(a) == cleanAbsolute(b))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    if (!ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath())
        return true;
    struct stat sa, sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// True when path is dir itself or lies below it (whole components only).
bool isSameOrBelow(const QString &path, const QString &dir)
{
    return path == dir || path.startsWith(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'));
}

bool isGcode(const QFileInfo &info)
{
    return info.suffix().compare(QLatin1String("gcode"), Qt::CaseInsensitive) == 0;
}

// A companion data file goes along when it is there and not a link.
bool carriedCompanion(const QString &companion)
{
    const QFileInfo info(companion);
    return info.exists() && !info.isSymLink();
}

// Rename a plain file within one file system, replacing a plain target or a
// link (the link itself, never what it points to). A link as source is left
// to the copy path, which copies what it points to.
bool renameFile(const QString &src, const QString &dst)
{
    if (QFileInfo(src).isSymLink())
        return false;
    const QFileInfo target(dst);
    if (target.isDir() && !target.isSymLink())
        return false;
    return std::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) == 0;
}

// List one directory level, recursing below; `chain` holds the canonical
// paths of the directories being listed, so a link back up is not followed.
// Without followLinks a link is listed but never entered.
void listTree(const QString &dirName, QList<QFileInfo> &files, QSet<QString> &chain, bool followLinks)
{
    const QString canonical = QFileInfo(dirName).canonicalFilePath();
    if (canonical.isEmpty() || chain.contains(canonical))
        return;
    chain.insert(canonical);
    const QFileInfoList entries = QDir(dirName).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                              QDir::Name | QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        files.append(entry);
        if (entry.isDir() && (followLinks || !entry.isSymLink()))
            listTree(entry.absoluteFilePath(), files, chain, followLinks);
    }
    chain.remove(canonical);
}

// The tree below dirName for a copy or move: links listed, never entered.
QList<QFileInfo> treeToCarry(const QString &dirName)
{
    QList<QFileInfo> files;
    QSet<QString> chain;
    listTree(dirName, files, chain, false);
    return files;
}

// A link is not carried by a tree copy or move; say so.
bool skippedLink(const QFileInfo &entry)
{
    if (!entry.isSymLink())
        return false;
    qDebug() << "[Utility]" << "link not carried" << entry.absoluteFilePath();
    return true;
}

// Make dir a real folder: a link in its place is removed (not what it points
// to), then the folder and its missing parents are made.
bool makeRealDir(const QString &dir)
{
    if (QFileInfo(dir).isSymLink() && !QFile::remove(dir))
        return false;
    return QDir().mkpath(dir);
}

// Target of a listed entry: the source prefix replaced by the destination.
QString mapIntoTarget(const QFileInfo &entry, const QString &srcAbs, const QString &dstAbs)
{
    const QString path = QDir::cleanPath(entry.absoluteFilePath());
    return dstAbs + path.mid(srcAbs.size());
}

// The checks every copy and move starts with: the source exists, and the
// target is not the source itself. Each failure is logged with its text.
bool mayCopyOrMove(const QString &srcName, const QString &dstName, const char *missingText, const char *sameText)
{
    if (!QFileInfo::exists(srcName)) {
        qDebug() << "[Utility]" << missingText << srcName;
        return false;
    }
    if (entryExists(dstName) && sameEntry(srcName, dstName)) {
        qDebug() << "[Utility]" << sameText << srcName;
        return false;
    }
    return true;
}

// Where a plain file given to a directory copy or move goes: into dstName
// when that is a directory, else to dstName itself (a link to a directory
// is a target to replace, not a directory to write into).
QString fileTarget(const QFileInfo &srcInfo, const QString &dstName)
{
    const QFileInfo dst(dstName);
    return dst.isDir() && !dst.isSymLink() ? cleanAbsolute(dstName) + QLatin1Char('/') + srcInfo.fileName()
                                           : dstName;
}

// Delete the now empty directories of a moved tree, deepest first. Entries
// the listing did not carry (hidden ones) keep their folders in place.
bool removeEmptyTree(const QString &dirName)
{
    QDir dir(dirName);
    const QFileInfoList subdirs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &sub : subdirs)
        removeEmptyTree(sub.absoluteFilePath());
    return QDir().rmdir(dirName);
}

} // namespace

void Utility::GetFilesFromDirectory(QString dirName, QList<QFileInfo> &files)
{
    const QFileInfo info(dirName);
    if (!info.exists() || !info.isDir())
        return;
    QSet<QString> chain;
    listTree(dirName, files, chain, true);
}

bool Utility::CopyFile(QString srcName, QString dstName)
{
    if (!mayCopyOrMove(srcName, dstName, "copy file not exist", "copy file is the same"))
        return false;

    // Only regular files are read: a named pipe as the source would hold
    // the copy for good. It is refused before the target is touched.
    QFile src;
    if (!OpenRegularFile(src, srcName, QIODevice::ReadOnly)) {
        qDebug() << "[Utility]" << "copy file: can not read file" << srcName;
        return false;
    }
    // A link in the target's place is replaced, never written through; a
    // pipe or a device there is never written to.
    if (QFileInfo(dstName).isSymLink())
        QFile::remove(dstName);
    QFile dst;
    if (!OpenRegularFile(dst, dstName, QIODevice::WriteOnly)) {
        qDebug() << "[Utility]" << "copy file: can not write file";
        return false;
    }

    bool error = false;
    const qint64 filesize = src.size();
    QByteArray buffer(int(kCopyBlockSize) + 1, '\0');
    qint64 offset = 0;
    while (offset < filesize) {
        const qint64 got = src.read(buffer.data(), kCopyBlockSize);
        if (got <= 0)
            break;
        if (got < kCopyBlockSize && offset + got != filesize) {
            qDebug() << "[Utility]" << "copy file error:" << got;
            error = true;
            break;
        }
        if (dst.write(buffer.constData(), got) != got) {
            qDebug() << "[Utility]" << "copy file: write failed";
            error = true;
            break;
        }
        offset += kCopyBlockSize;
    }
    src.close();
    if (!dst.flush())
        error = true;
    dst.close();

    if (error) {
        qDebug() << "[Utility]" << "copy file: remove target file";
        QFile::remove(dstName);
        return false;
    }

    QFile check(dstName);
    const qint64 written = check.open(QIODevice::ReadOnly) ? check.size() : 0;
    check.close();
    if (written != filesize) {
        qDebug() << "[Utility]" << "copy file: size mismatch, remove target file";
        QFile::remove(dstName);
        return false;
    }
    SetGlobalFileSync();
    return true;
}

bool Utility::MoveFile(QString srcName, QString dstName)
{
    if (!mayCopyOrMove(srcName, dstName, "move file not exist", "move file is the same"))
        return false;
    if (renameFile(srcName, dstName)) {
        SetGlobalFileSync();
        return true;
    }
    if (!CopyFile(srcName, dstName))
        return false;
    QFile::remove(srcName);
    SetGlobalFileSync();
    return true;
}

bool Utility::CopyDirectory(QString srcName, QString dstName)
{
    if (!mayCopyOrMove(srcName, dstName, "copy dir not exist", "copy dir is the same"))
        return false;
    const QFileInfo srcInfo(srcName);
    if (skippedLink(srcInfo))
        return false;

    bool ok = true;
    const QFileInfo dstInfo(dstName);
    if (!srcInfo.isDir()) {
        ok = CopyFile(srcName, fileTarget(srcInfo, dstName));
    } else {
        if (dstInfo.isSymLink())
            QFile::remove(dstName);
        if (!QFileInfo::exists(dstName))
            QDir().mkdir(dstName);
        if (!QFileInfo(dstName).isDir()) {
            ok = false;
        } else {
            const QString srcAbs = cleanAbsolute(srcName);
            const QString dstAbs = cleanAbsolute(dstName);
            for (const QFileInfo &entry : treeToCarry(srcName)) {
                if (skippedLink(entry))
                    continue;
                const QString target = mapIntoTarget(entry, srcAbs, dstAbs);
                if (entry.isDir()) {
                    if (!makeRealDir(target))
                        ok = false;
                } else {
                    QDir().mkpath(QFileInfo(target).absolutePath());
                    if (!CopyFile(entry.absoluteFilePath(), target))
                        ok = false;
                }
            }
        }
    }
    SetGlobalFileSync();
    return ok;
}

bool Utility::MoveDirectory(QString srcName, QString dstName)
{
    if (!mayCopyOrMove(srcName, dstName, "move dir not exist", "move dir is the same"))
        return false;
    const QFileInfo srcInfo(srcName);
    if (skippedLink(srcInfo))
        return false;

    const QFileInfo dstInfo(dstName);
    if (!srcInfo.isDir()) {
        const bool ok = MoveFile(srcName, fileTarget(srcInfo, dstName));
        SetGlobalFileSync();
        return ok;
    }

    // A new target on the same file system takes the whole tree at once.
    if (!entryExists(dstName)
        && std::rename(QFile::encodeName(srcName).constData(), QFile::encodeName(dstName).constData()) == 0) {
        SetGlobalFileSync();
        return true;
    }

    if (dstInfo.isSymLink())
        QFile::remove(dstName);
    if (!QFileInfo::exists(dstName))
        QDir().mkdir(dstName);
    if (!QFileInfo(dstName).isDir())
        return false;

    const QString srcAbs = cleanAbsolute(srcName);
    const QString dstAbs = cleanAbsolute(dstName);
    // Links stay where they are; the folders holding them stay with them.
    for (const QFileInfo &entry : treeToCarry(srcName)) {
        if (skippedLink(entry))
            continue;
        const QString target = mapIntoTarget(entry, srcAbs, dstAbs);
        bool ok;
        if (entry.isDir()) {
            ok = makeRealDir(target);
        } else {
            QDir().mkpath(QFileInfo(target).absolutePath());
            ok = MoveFile(entry.absoluteFilePath(), target);
        }
        if (!ok) {
            SetGlobalFileSync();
            return false;
        }
    }
    removeEmptyTree(srcAbs);
    SetGlobalFileSync();
    return true;
}

bool Utility::CopyMoveFiles(QList<QFileInfo> &copyMoveSelectedFiles, bool isFileListCopyMode, QString selectDirName)
{
    if (copyMoveSelectedFiles.isEmpty()) {
        SetGlobalFileSync();
        return false;
    }
    const QString selectAbs = cleanAbsolute(selectDirName);
    const QString selectCanonical = QFileInfo(selectDirName).canonicalFilePath();

    if (!isFileListCopyMode) {
        for (const QFileInfo &entry : copyMoveSelectedFiles) {
            const QString parent = entry.absolutePath();
            if (parent == selectDirName || cleanAbsolute(parent) == selectAbs
                || (!selectCanonical.isEmpty() && QFileInfo(parent).canonicalFilePath() == selectCanonical)) {
                qDebug() << "[Utility]" << "file move failed: move to the same folder";
                SetGlobalFileSync();
                return false;
            }
            if (entry.isDir()) {
                const QString folder = cleanAbsolute(entry.absoluteFilePath());
                const QString folderCanonical = entry.canonicalFilePath();
                if (isSameOrBelow(selectAbs, folder)
                    || (!folderCanonical.isEmpty() && !selectCanonical.isEmpty()
                        && isSameOrBelow(selectCanonical, folderCanonical))) {
                    qDebug() << "[Utility]" << "file move failed: move to the sub folder";
                    SetGlobalFileSync();
                    return false;
                }
            }
        }
        for (const QFileInfo &entry : copyMoveSelectedFiles) {
            const QString target = selectDirName + QLatin1Char('/') + entry.fileName();
            bool ok;
            if (skippedLink(entry)) {
                ok = false;
            } else if (entry.isDir()) {
                ok = MoveDirectory(entry.absoluteFilePath(), target);
            } else {
                const QString companion = getDataName(entry);
                const bool carry = isGcode(entry) && carriedCompanion(companion);
                ok = MoveFile(entry.absoluteFilePath(), target);
                if (ok && carry)
                    ok = MoveFile(companion, getDataName(target));
            }
            if (!ok) {
                SetGlobalFileSync();
                return false;
            }
        }
        SetGlobalFileSync();
        return true;
    }

    bool allOk = true;
    for (const QFileInfo &entry : copyMoveSelectedFiles) {
        const QString companion = entry.isDir() ? QString() : getDataName(entry);
        const bool carry = !entry.isDir() && isGcode(entry) && carriedCompanion(companion);
        // Never overwrite in copy mode: neither the file nor its companion.
        auto taken = [carry](const QString &path) {
            return entryExists(path) || (carry && entryExists(getDataName(path)));
        };
        QString target = selectDirName + QLatin1Char('/') + entry.fileName();
        for (int n = 1; taken(target); ++n)
            target = selectDirName + QLatin1Char('/') + QStringLiteral("%1-").arg(n) + entry.fileName();

        bool ok;
        if (skippedLink(entry)) {
            ok = false;
        } else if (entry.isDir()) {
            ok = CopyDirectory(entry.absoluteFilePath(), target);
        } else {
            ok = CopyFile(entry.absoluteFilePath(), target);
            if (ok && carry)
                ok = CopyFile(companion, getDataName(target));
        }
        if (!ok)
            allOk = false;
    }
    SetGlobalFileSync();
    return allOk;
}

bool Utility::IsBareName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

Utility::RenameOutcome Utility::RenameEntry(const QString &sourceFullName, const QString &newName)
{
    if (!IsBareName(newName))
        return RENAME_ENTRY_FAILED;
    const QFileInfo source(sourceFullName);
    const QString name = source.fileName();
    const bool isFolder = source.isDir();
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString targetName =
        isFolder ? newName : newName + QLatin1Char('.') + (dot >= 0 ? name.mid(dot + 1) : QString());
    const QString target = source.absolutePath() + QLatin1Char('/') + targetName;
    if (entryExists(target))
        return RENAME_ENTRY_EXIST;
    // QDir::rename does not replace an entry that appears meanwhile.
    if (!entryExists(sourceFullName) || !QDir().rename(source.absoluteFilePath(), target))
        return RENAME_ENTRY_FAILED;
    if (!isFolder && isGcode(source)) {
        const QString oldData = getDataName(source.absoluteFilePath());
        const QString newData = getDataName(target);
        if (entryExists(oldData) && !entryExists(newData) && !QDir().rename(oldData, newData))
            qDebug() << "[Utility]" << "rename: print data file not renamed" << oldData;
    }
    return RENAME_ENTRY_OK;
}
