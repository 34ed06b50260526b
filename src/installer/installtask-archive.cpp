// The directory archive of the payload: folder and file records under a
// target folder. One reader serves the walk that only checks and the pass
// that writes, so both find the same faults with the same messages.
//
// Every path stays inside the target: a name must begin with "/" and hold
// no ".." component and no NUL, and no record writes through a symbolic
// link (one at its path or at a folder on the way fails it as an invalid
// name; the link and its target stay as they are).

#include "installtask.h"

#include "kwqplatform.h"
#include "utility/bytecursor.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace kwqinstaller {

namespace {

constexpr char FILE_TAG[4] = {0, 0, 0, 1};
constexpr char DIR_TAG[4] = {0, 0, 1, 0};

const QFileDevice::Permissions FILE_MODE
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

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

// The name rule, and no symbolic link along the record's path.
bool validPath(const QString &target, const QString &name)
{
    if (name.isEmpty() || !name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = target;
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return false;
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

QString parentOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

bool InstallTask::extractDir(QFile &packFile, const QString &targetDirName)
{
    return readArchive(packFile, targetDirName, ArchivePass::Apply);
}

bool InstallTask::checkDir(QFile &packFile, const QString &targetDirName)
{
    return readArchive(packFile, targetDirName, ArchivePass::Check);
}

bool InstallTask::readArchive(QFile &packFile, const QString &targetDirName, ArchivePass pass)
{
    const bool apply = pass == ArchivePass::Apply;
    // The folders that exist once the records so far are applied; the walk
    // that only checks counts those the records would make.
    QSet<QString> planned{QDir::cleanPath(targetDirName)};
    auto folderThere = [&](const QString &path) {
        return apply ? QFileInfo(path).isDir() : (planned.contains(path) || QFileInfo(path).isDir());
    };
    if (apply)
        createDir(targetDirName);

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
        if (!validPath(targetDirName, name)) {
            qDebug() << "[Installer]" << kind << i << (isFile ? "filename invalid" : "dirname invalid");
            return false;
        }
        const QString path = QDir::cleanPath(targetDirName + name);

        if (!isFile) {
            if (apply)
                createDir(path);
            else if (folderThere(parentOf(path)))
                planned.insert(path);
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
        if (!apply) {
            if (!folderThere(parentOf(path)) || folderThere(path)) {
                qDebug() << "[Installer]" << "file #" << i << "can not open target" << deviceDisplayPath(path);
                return false;
            }
            packFile.seek(packFile.pos() + size);
            continue;
        }
        const QByteArray content = packFile.read(size);
        if (content.size() != size) {
            qDebug() << "[Installer]" << "file #" << i << "file content !=filesize";
            return false;
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qDebug() << "[Installer]" << "file #" << i << "can not open target" << deviceDisplayPath(path);
            return false;
        }
        out.setPermissions(FILE_MODE);
        const bool written = out.write(content) == size && out.flush();
        out.close();
        if (!written) {
            qDebug() << "[Installer]" << "file #" << i << "can not open target" << deviceDisplayPath(path);
            return false;
        }
    }
    return true;
}

} // namespace kwqinstaller
