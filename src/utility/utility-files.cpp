// File and directory utilities, names and whole files: path names,
// display names of storage locations, and whole-file helpers. The tree
// listing and the copy, move and rename engine behind the file manager are
// in utility-copymove.cpp.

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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLocalRoot = QString::fromLatin1(LOCAL_STORAGE_ROOT);
const QString kSdCardRoot = QString::fromLatin1(SD_CARD_ROOT);

// Position of the last separator, "/" or "\", or -1.
int lastSeparator(const QString &name)
{
    return qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
}

// The display name "USB-%1" of a drive letter.
QString usbName(QChar letter)
{
    return QStringLiteral("USB-%1").arg(letter.unicode() - 'a' + 1);
}

} // namespace

QString Utility::GetFileName(QString fullname)
{
    const int p = lastSeparator(fullname);
    if (p >= 0 && p != fullname.size() - 1)
        return fullname.mid(p + 1);
    return fullname;
}

QString Utility::GetDirName(QString fullname)
{
    const int p = lastSeparator(fullname);
    if (p >= 0 && p != fullname.size() - 1)
        return fullname.left(p);
    return QString();
}

QString Utility::GetNameNoExtension(QString fullname)
{
    const int q = fullname.lastIndexOf(QLatin1Char('.'));
    if (q > 0)
        return fullname.left(q);
    if (q == 0)
        return QString();
    return fullname;
}

QString Utility::GetNameExtension(QString fullname)
{
    const int q = fullname.lastIndexOf(QLatin1Char('.'));
    if (q < 0)
        return QString();
    return fullname.mid(q);
}

QString Utility::getDataName(const QString filename)
{
    const int q = filename.lastIndexOf(QLatin1Char('.'));
    if (q < 0)
        return filename + QStringLiteral(".data");
    return filename.left(q) + QStringLiteral(".data");
}

QString Utility::getDataName(const QFileInfo &info)
{
    return getDataName(info.absoluteFilePath());
}

QString Utility::ChangeSystemName(QString name)
{
    if (name.size() == 4 && name.startsWith(QLatin1String("sd")) && name.at(2) >= QLatin1Char('a')
        && name.at(2) <= QLatin1Char('z') && name.at(3) == QLatin1Char('1'))
        return usbName(name.at(2));
    return name;
}

QString Utility::ChangeSystemDir(QString dirName)
{
    // Paths held by the programs may carry the test or desktop root.
    QString path = deviceDisplayPath(dirName);
    if (path.startsWith(kLocalRoot))
        return path.replace(kLocalRoot, QStringLiteral("Local"));
    if (path.startsWith(kSdCardRoot))
        return path.replace(kSdCardRoot, QStringLiteral("SD Card"));
    // A USB stick: the prefix, one letter and "1" ("/media/sdb1").
    const QLatin1String usb(USB_MEDIA_PREFIX);
    const int letter = usb.size();
    if (path.startsWith(usb) && path.size() >= letter + 2 && path.at(letter) >= QLatin1Char('a')
        && path.at(letter) <= QLatin1Char('z') && path.at(letter + 1) == QLatin1Char('1'))
        return usbName(path.at(letter)) + path.mid(letter + 2);
    return dirName;
}

bool Utility::SaveJsonFile(const QJsonObject &object, QString fileName)
{
    // Written unbuffered through a temporary file: a short write on a full
    // medium is reported, and the old file stays until the new one is whole.
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    if (!configio::writeFileAtomically(fileName, text, false)) {
        qDebug() << "[Utility]" << "save json file: write failed" << fileName;
        return false;
    }
    return true;
}

bool Utility::TestFileReadable(QString filename)
{
    QFile file;
    const bool ok = OpenRegularFile(file, filename, QIODevice::ReadOnly);
    file.close();
    return ok;
}

bool Utility::OpenRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    const bool writing = mode.testFlag(QIODevice::WriteOnly);
    // O_NONBLOCK: the open itself never waits (a pipe without its other
    // end would hold the caller for good); the descriptor is judged, so a
    // name swapped between a check and the open cannot slip through.
    const int flags = (writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        qDebug() << "[Utility]" << "not a regular file, not opened" << path;
        ::close(fd);
        return false;
    }
    // Plain blocking reads and writes from here on, as QFile expects.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, writing ? QIODevice::WriteOnly : QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

qint64 Utility::GetResourceBuffer(QByteArray &buffer, QString resPath)
{
    QFile file(resPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 size = file.size();
    if (size < 1)
        return 0;
    buffer = file.read(size);
    if (buffer.size() != size) {
        buffer.clear();
        return 0;
    }
    return size;
}
