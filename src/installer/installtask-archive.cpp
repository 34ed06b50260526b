// The directory archive of the payload: folder and file records under a
// target folder. One reader serves the walk that only checks and plans and
// the pass that stages, so both find the same faults with the same
// messages.
//
// Every path stays inside the target: a name must begin with "/" and hold
// no ".." component and no NUL, and no record writes through a symbolic
// link (a link at a folder on the way fails it as an invalid name). A file
// is written whole to its staged name and put in place by the commit, which
// replaces a link standing at its path and never follows it. A name that is
// another record's staged name is invalid too, so that no record's new
// content overwrites another's.

#include "installtask.h"

#include "kwqplatform.h"
#include "utility/bytecursor.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <sys/types.h>

namespace kwqinstaller {

namespace {

constexpr char FILE_TAG[4] = {0, 0, 0, 1};
constexpr char DIR_TAG[4] = {0, 0, 1, 0};
constexpr mode_t FILE_MODE = 0644;

template <typename T>
bool readNumber(QFile &file, T &value)
{
    const QByteArray field = file.read(qint64(sizeof(T)));
    ByteReader r(field);
    return r.read(value);
}

qint64 remaining(const QFile &file)
{
    return file.size() - file.pos();
}

// The name rule, and no symbolic link on the way to the record's path (nor
// at a folder's own path; a file's may be one, which the commit replaces).
bool validPath(const QString &target, const QString &name, bool isFile)
{
    if (name.isEmpty() || !name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = target;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts.at(i) == QLatin1String(".."))
            return false;
        path += QLatin1Char('/') + parts.at(i);
        if ((i + 1 < parts.size() || !isFile) && QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

QString parentOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Write a record's content to a new file; false (and no file) when it
// cannot be written whole.
bool writeNew(const QString &path, const QByteArray &content)
{
    const int fd = installjournal::createFile(path, FILE_MODE);
    if (fd < 0)
        return false;
    QFile out;
    const bool written = out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)
        && out.write(content) == content.size() && out.flush();
    out.close();
    if (!written)
        QFile::remove(path);
    return written;
}

} // namespace

bool InstallTask::extractDir(QFile &packFile, const QString &targetDirName)
{
    return readArchive(packFile, targetDirName, ArchivePass::Apply, nullptr);
}

bool InstallTask::checkDir(QFile &packFile, const QString &targetDirName, installjournal::Journal *plan)
{
    return readArchive(packFile, targetDirName, ArchivePass::Check, plan);
}

bool InstallTask::readArchive(QFile &packFile, const QString &targetDirName, ArchivePass pass,
                              installjournal::Journal *plan)
{
    const bool apply = pass == ArchivePass::Apply;
    const QString target = QDir::cleanPath(targetDirName);
    // The folders that exist once the records so far are applied; the walk
    // that only checks counts those the records would make.
    QSet<QString> planned{target};
    auto folderThere = [&](const QString &path) { return (!apply && planned.contains(path)) || isFolder(path); };
    // The files the records so far replace, and their staged names.
    QSet<QString> files;
    QSet<QString> staged;
    if (apply)
        createDir(target);

    qint32 count = 0;
    if (!readNumber(packFile, count)) {
        qDebug() << "[Installer]" << "dir first !=4";
        return false;
    }
    if (count <= 0) {
        qDebug() << "[Installer]" << "dir first !=filenum";
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        const QByteArray tag = packFile.read(4);
        if (tag.size() != 4) {
            qDebug() << "[Installer]" << "file #" << i << "dirtag !=4";
            return false;
        }
        const bool isFile = tag == QByteArray(FILE_TAG, 4);
        if (!isFile && tag != QByteArray(DIR_TAG, 4)) {
            qDebug() << "[Installer]" << "wrong dir tag";
            return false;
        }
        const char *kind = isFile ? "file #" : "dir #";
        qint32 nameLength = 0;
        if (!readNumber(packFile, nameLength)) {
            qDebug() << "[Installer]" << kind << i << (isFile ? "filename len !=4" : "dirname len !=4");
            return false;
        }
        if (nameLength <= 0) {
            qDebug() << "[Installer]" << kind << i << (isFile ? "filename len<=0" : "dirname len<=0");
            return false;
        }
        const QByteArray nameBytes = nameLength <= remaining(packFile) ? packFile.read(nameLength) : QByteArray();
        if (nameBytes.size() != nameLength) {
            qDebug() << "[Installer]" << kind << i << (isFile ? "filename !=num" : "dirname !=num");
            return false;
        }
        // Every byte counts, a NUL too (which the name rule then refuses).
        const QString name = QString::fromLatin1(nameBytes.constData(), nameBytes.size());
        const QString path = QDir::cleanPath(target + name);
        const QString stagedName = installjournal::stagedPath(path);
        const bool collides = staged.contains(path) || (isFile ? files.contains(stagedName) : files.contains(path));
        if (!validPath(target, name, isFile) || collides) {
            qDebug() << "[Installer]" << kind << i << (isFile ? "filename invalid" : "dirname invalid");
            return false;
        }

        if (!isFile) {
            if (apply) {
                createDir(path);
            } else if (folderThere(parentOf(path)) && !folderThere(path)) {
                planned.insert(path);
                if (plan)
                    plan->folders << path;
            }
            continue;
        }

        qint64 size = 0;
        if (!readNumber(packFile, size)) {
            qDebug() << "[Installer]" << "file #" << i << "filesize !=8";
            return false;
        }
        if (size < 1) {
            qDebug() << "[Installer]" << "file #" << i << "filesize < 0";
            return false;
        }
        if (size > remaining(packFile)) {
            qDebug() << "[Installer]" << "file #" << i << "file content !=filesize";
            return false;
        }
        if (!folderThere(parentOf(path)) || folderThere(path) || folderThere(stagedName)) {
            qDebug() << "[Installer]" << "file #" << i << "can not open target" << deviceDisplayPath(path);
            return false;
        }
        if (plan && !files.contains(path))
            plan->targets << path;
        files.insert(path);
        staged.insert(stagedName);
        if (!apply) {
            packFile.seek(packFile.pos() + size);
            continue;
        }
        const QByteArray content = packFile.read(size);
        if (content.size() != size) {
            qDebug() << "[Installer]" << "file #" << i << "file content !=filesize";
            return false;
        }
        if (!writeNew(stagedName, content)) {
            qDebug() << "[Installer]" << "file #" << i << "can not write target" << deviceDisplayPath(path);
            return false;
        }
        platformCutPoint(QStringLiteral("staged ") + deviceDisplayPath(path));
    }
    return true;
}

} // namespace kwqinstaller
