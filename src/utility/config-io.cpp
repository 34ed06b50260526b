#include "config-io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QHash>
#include <QSet>
#include <QtDebug>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace configio {

namespace {

// From this many files on one file system, syncFiles flushes the whole
// file system once instead of each file.
constexpr int WHOLE_FILE_SYSTEM_FLUSH_FROM = 32;

} // namespace

void syncDirectory(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void syncParentDirectories(const QStringList &paths)
{
    QSet<QString> done;
    for (const QString &path : paths) {
        const QString dir = QFileInfo(path).absolutePath();
        if (done.contains(dir))
            continue;
        done.insert(dir);
        syncDirectory(dir);
    }
}

void syncFiles(const QStringList &paths)
{
    // The files by the file system they lie on: where there are many, one
    // flush of the whole file system costs less than a flush of each.
    QHash<dev_t, QStringList> byDevice;
    for (const QString &path : paths) {
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
            byDevice[st.st_dev] << path;
    }
    for (const QStringList &files : qAsConst(byDevice)) {
        if (files.size() >= WHOLE_FILE_SYSTEM_FLUSH_FROM) {
            const int fd = ::open(QFile::encodeName(QFileInfo(files.first()).absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) {
                ::syncfs(fd);
                ::close(fd);
            }
            continue;
        }
        // Start writing every file out, then wait for each.
        for (const bool wait : {false, true}) {
            for (const QString &path : files) {
                const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                if (fd < 0)
                    continue;
                if (wait)
                    ::fsync(fd);
                else
                    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                ::close(fd);
            }
        }
        syncParentDirectories(files);
    }
}

namespace {

// A temporary is named "." + the file's name + ".tmp-" + six random
// letters or digits: hidden from file lists, and never the name of a file
// someone keeps beside it (a "printer.cfg.backup" stays).
const QString kTemporaryInfix = QStringLiteral(".tmp-");
constexpr int kTemporarySuffixLength = 6;
// Attempts at a temporary name that is not taken yet.
constexpr int kTemporaryAttempts = 16;
const char kTemporaryAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// True when name is the name of a temporary of the file called target.
bool isTemporaryName(const QString &name, const QString &target)
{
    const QString prefix = QLatin1Char('.') + target + kTemporaryInfix;
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.startsWith(prefix))
        return false;
    for (int i = prefix.size(); i < name.size(); ++i) {
        const ushort c = name.at(i).unicode();
        if (c > 127 || !std::strchr(kTemporaryAlphabet, char(c)))
            return false;
    }
    return true;
}

// Create a new temporary file beside path and lock it, so that cleaners
// leave it alone while it is written. Returns the descriptor (or -1) and
// its name.
int createLockedTemporary(const QString &path, mode_t mode, QByteArray &name)
{
    const QFileInfo target(path);
    const QString prefix = target.absolutePath() + QStringLiteral("/.") + target.fileName() + kTemporaryInfix;
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        QByteArray suffix(kTemporarySuffixLength, '\0');
        for (char &c : suffix)
            c = kTemporaryAlphabet[QRandomGenerator::global()->bounded(int(sizeof kTemporaryAlphabet) - 1)];
        name = QFile::encodeName(prefix) + suffix;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // A cleaner may have taken it between the creation and the lock: it
        // is unlinked then, so make another. Where locks are not supported
        // the write goes on without one.
        ::flock(fd, LOCK_EX);
        struct stat st;
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Write all of data; false on a short write (a full medium) or an error.
bool writeAll(int fd, const QByteArray &data)
{
    return configio::writeAll(fd, data.constData(), data.size());
}

} // namespace

bool writeAll(int fd, const char *data, qint64 size)
{
    qint64 left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

int removeStaleTemporaries(const QString &path)
{
    const QFileInfo target(path);
    const QString name = target.fileName();
    const QDir dir = target.absoluteDir();
    int removed = 0;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (!isTemporaryName(entry, name))
            continue;
        const QByteArray file = QFile::encodeName(dir.filePath(entry));
        const int fd = ::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // Unlocked: no writer holds it any more.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::unlink(file.constData()) == 0) {
            ++removed;
            qDebug().noquote() << "[Config]" << "removed stale temporary" << entry;
        }
        ::close(fd);
    }
    return removed;
}

namespace {

// Write data to a locked temporary beside path with `mode` (set exactly,
// whatever the umask, when `forceMode`), flush it and rename it over path.
bool replaceFile(const QString &path, const QByteArray &data, mode_t mode, bool forceMode)
{
    QByteArray temporary;
    const int fd = createLockedTemporary(path, mode, temporary);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    if (ok && forceMode)
        ok = ::fchmod(fd, mode) == 0;
    // Renamed while the lock is still held, so no cleaner takes it first.
    ok = ok && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    ::close(fd);
    if (ok)
        syncDirectory(QFileInfo(path).absolutePath());
    return ok;
}

} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &data, bool ownerOnly)
{
    removeStaleTemporaries(path);
    // Owner only, or the old file's permissions, or the usual ones.
    mode_t mode = 0666;
    bool keepMode = false;
    struct stat old;
    if (ownerOnly) {
        mode = 0600;
    } else if (::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
        keepMode = true;
    }
    return replaceFile(path, data, mode, keepMode);
}

bool writeFileAtomicallyWithMode(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    removeStaleTemporaries(path);
    // The owner's, group's and others' bits of the permissions.
    mode_t mode = 0;
    const struct
    {
        QFileDevice::Permission flag;
        mode_t bit;
    } bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH},
    };
    for (const auto &b : bits)
        if (permissions.testFlag(b.flag))
            mode |= b.bit;
    return replaceFile(path, data, mode, true);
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
    removeStaleTemporaries(path);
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
