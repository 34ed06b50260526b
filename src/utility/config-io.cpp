#include "config-io.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QtDebug>

#include <fcntl.h>
#include <unistd.h>

namespace configio {

namespace {

// Flush the folder entry of a renamed file, so the rename itself survives
// a power cut.
void syncDirectory(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &data, bool ownerOnly)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full medium) shows in write's
    // result instead of being lost in the final flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Applies to the temporary file, which becomes the file on commit.
    if ((ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        || file.write(data) != data.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    syncDirectory(QFileInfo(path).absolutePath());
    return true;
}

bool writeOwnerOnlyFile(const QString &path, const QByteArray &data)
{
    return writeFileAtomically(path, data, true);
}

bool writeJsonObject(const QString &path, const QJsonObject &object)
{
    return writeOwnerOnlyFile(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

JsonRead readJsonObject(const QString &path, QJsonObject &object, int &errorCode)
{
    errorCode = 0;
    QFile file(path);
    if (!file.exists())
        return JsonRead::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return JsonRead::CannotOpen;
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    errorCode = int(error.error);
    if (error.error != QJsonParseError::NoError || doc.isNull() || !doc.isObject())
        return JsonRead::Malformed;
    object = doc.object();
    if (object.isEmpty())
        return JsonRead::Empty;
    return JsonRead::Ok;
}

bool readConfigObject(const QString &path, const char *what, QJsonObject &object)
{
    int errorCode = 0;
    switch (readJsonObject(path, object, errorCode)) {
    case JsonRead::Missing:
        return false;
    case JsonRead::CannotOpen:
        qDebug().noquote() << "[Config]" << what << "can not open";
        return false;
    case JsonRead::Malformed:
        qDebug().noquote() << "[Config]" << what << "error" << errorCode;
        return false;
    case JsonRead::Empty:
        qDebug().noquote() << "[Config]" << what << "is empty";
        return false;
    case JsonRead::Ok:
        break;
    }
    return true;
}

} // namespace configio
