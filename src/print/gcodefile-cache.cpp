// The G-code cache: a file on removable media is copied into the
// application directory before it is printed, so the print never reads the
// medium and can be resumed after the medium is gone.
//
// The cache must survive a power cut at any moment. The copies go to a
// temporary name, are flushed and then renamed into place, and the
// description that claims them is written last; before a cache is reused,
// the copy's size is checked against the size its description records.
//
// The G-code copy is made in the same pass as the scan (CacheCopy): the
// source is read once, in large blocks, and a helper thread writes each
// block while the scan indexes the one before.

#include "gcodefile.h"
#include "gcodefile-cachecopy.h"

#include "cachefileinfo.h"
#include "global.h"
#include "kwqplatform.h"
#include "utility/config-io.h"
#include "utility/utility.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const CACHE_TEMP_SUFFIX = ".part";

const char *boolText(bool value)
{
    return value ? "true" : "false";
}

// Replace dst by tmp in one step (rename(2) replaces an existing target).
bool replaceFile(const QString &tmp, const QString &dst)
{
    return std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(dst).constData()) == 0;
}

// Copy src to dst through a temporary name; the copy is size-checked and
// synced by CopyFile before it takes dst's place.
bool copyIntoPlace(const QString &src, const QString &dst)
{
    const QString tmp = dst + QLatin1String(CACHE_TEMP_SUFFIX);
    QFile::remove(tmp);
    if (!Utility::CopyFile(src, tmp))
        return false;
    if (!replaceFile(tmp, dst)) {
        qDebug() << "[GCodeFile]" << "cache rename failed" << dst;
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// Write the description through a temporary name and flush it.
bool saveDescription(CacheFileInfo &info, const QString &cfgname)
{
    const QString tmp = cfgname + QLatin1String(CACHE_TEMP_SUFFIX);
    QFile::remove(tmp);
    if (!info.save(tmp) || !replaceFile(tmp, cfgname)) {
        QFile::remove(tmp);
        return false;
    }
    SetGlobalFileSync();
    return true;
}

// The cache copy is whole: its size equals the size key of its description.
bool cacheCopyComplete(const CacheFileInfo &info, const QString &cachename)
{
    bool ok = false;
    const qint64 expected = qint64(info.fileSizeHex.toULongLong(&ok, 16));
    const QFileInfo copy(cachename);
    return ok && copy.exists() && copy.size() == expected;
}

} // namespace

GCodeFile::CacheUse GCodeFile::PrepareCacheFile(QString name, QString &cachename, QString &dataname,
                                                QString &cfgname, CacheFileInfo &source)
{
    qDebug() << "[GCodeFile]" << "prepare gcode cache";
    const QString folder = applicationFolder(APP_GCODE_CACHE_DIR);
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    const QString base = QDir(folder).exists() ? folder : applicationPath;
    cachename = base + QLatin1Char('/') + QLatin1String(PRINT_CACHE_GCODE_NAME);
    dataname = base + QLatin1Char('/') + QLatin1String(PRINT_CACHE_DATA_NAME);
    cfgname = base + QLatin1Char('/') + QLatin1String(PRINT_CACHE_DESCRIPTION_NAME);

    if (!name.startsWith(devicePath(QString::fromLatin1(MEDIA_ROOT)))) {
        qDebug() << "[GCodeFile]" << "use local file";
        return CacheUse::Source;
    }

    source.parseFromName(name);
    bool sourceValid = false;
    {
        QFile file(name);
        sourceValid = file.exists() && file.open(QIODevice::ReadOnly) && file.size() >= 1;
    }
    qDebug() << "[GCodeFile]" << "prepare cache, filevalid" << boolText(sourceValid);

    CacheFileInfo cached;
    bool copy = true;
    if (cached.LoadFromFile(cfgname)) {
        if (cached.equalTo(source)) {
            copy = false;
        } else {
            qDebug() << "[GCodeFile]" << "cache file not same";
            // A source that is gone is stood in for by its cache.
            copy = sourceValid || cached.fileNameHex != source.fileNameHex;
        }
        if (!copy && !cacheCopyComplete(cached, cachename)) {
            qDebug() << "[GCodeFile]" << "cache copy incomplete, size" << QFileInfo(cachename).size()
                     << "size key" << cached.fileSizeHex;
            copy = true;
        }
    } else {
        qDebug() << "[GCodeFile]" << "cache file can not be loaded";
    }
    qDebug() << "[GCodeFile]" << "prepare to copy cache" << boolText(copy);

    if (!copy) {
        qDebug() << "[GCodeFile]" << "cache exist, use directly";
        return CacheUse::Cache;
    }
    return CacheUse::Copy;
}

GCodeFile::CopyLoad GCodeFile::loadCopyingToCache(const QString &name, const CacheFileInfo &source,
                                                  const QString &cachename, const QString &dataname,
                                                  const QString &cfgname)
{
    // Drop the old description first: until the new one is written, no
    // description claims a copy that may be incomplete.
    QFile::remove(cfgname);
    const QString tmp = cachename + QLatin1String(CACHE_TEMP_SUFFIX);
    QFile::remove(tmp);

    CacheCopy copy;
    if (!copy.open(name, tmp))
        return CopyLoad::CopyFailed;
    const qint64 size = copy.source.size();
    copy.start(size);
    const bool scanned = scanFile(copy.source, &copy);
    if (!copy.finish()) {
        copy.abandon();
        qDebug() << "[GCodeFile]" << "cache update result" << boolText(false) << boolText(false) << boolText(false);
        return CopyLoad::CopyFailed;
    }
    copy.source.close();

    SetGlobalFileSync();
    const bool gcodeCopied = replaceFile(tmp, cachename);
    if (!gcodeCopied) {
        qDebug() << "[GCodeFile]" << "cache rename failed" << cachename;
        QFile::remove(tmp);
    }
    const bool dataCopied =
        gcodeCopied && source.hasDataFile && copyIntoPlace(Utility::getDataName(name), dataname);
    if (!dataCopied)
        QFile::remove(dataname); // an older data file belongs to another print
    CacheFileInfo description = source;
    const bool described = gcodeCopied && saveDescription(description, cfgname);
    qDebug() << "[GCodeFile]" << "cache update result" << boolText(gcodeCopied) << boolText(dataCopied)
             << boolText(described);
    if (!described)
        return CopyLoad::CopyFailed;

    qDebug() << "[GCodeFile]" << "about to use cache:" << cachename;
    codeFile.setFileName(cachename);
    if (!codeFile.open(QIODevice::ReadOnly)) {
        qDebug() << "[GCodeFile]" << "can not open cache file";
        return CopyLoad::CopyFailed;
    }
    // The data file was copied (or found missing) with the cache just now.
    if (!scanned) {
        codeFile.close();
        return CopyLoad::Failed;
    }
    return finishLoad() ? CopyLoad::Loaded : CopyLoad::Failed;
}

// ---- The copy made while scanning ----

GCodeFile::CacheCopy::~CacheCopy()
{
    stopWorker();
    if (targetFd >= 0)
        ::close(targetFd);
}

bool GCodeFile::CacheCopy::open(const QString &sourceName, const QString &target)
{
    source.setFileName(sourceName);
    if (!source.open(QIODevice::ReadOnly)) {
        qDebug() << "[GCodeFile]" << "cache copy: can not read" << sourceName;
        return false;
    }
    targetName = target;
    targetFd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (targetFd < 0) {
        qDebug() << "[GCodeFile]" << "cache copy: can not write" << target << std::strerror(errno);
        return false;
    }
    return true;
}

void GCodeFile::CacheCopy::start(qint64 bytes)
{
    size = bytes;
    // The medium reads ahead of the copy.
    ::posix_fadvise(source.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
    for (int i = 0; i < BLOCKS; ++i) {
        buffers.emplace_back(new char[size_t(BLOCK_SIZE)]);
        freeBlocks.push_back(i);
    }
    const int sourceFd = source.handle();
    worker = std::thread([this, sourceFd] { copyBlocks(sourceFd); });
}

namespace {

// Read up to n bytes at offset; fewer only at the end of the file. -1 on an
// error.
qint64 readFully(int fd, char *buf, qint64 n, qint64 offset)
{
    qint64 done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, buf + done, size_t(n - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace

void GCodeFile::CacheCopy::copyBlocks(int fd)
{
    qint64 offset = 0;
    while (offset < size) {
        int block = -1;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [this] { return stopping || !freeBlocks.empty(); });
            if (stopping)
                break;
            block = freeBlocks.front();
            freeBlocks.pop_front();
        }
        const qint64 want = std::min(BLOCK_SIZE, size - offset);
        const qint64 got = readFully(fd, buffers[size_t(block)].get(), want, offset);
        const char *why = nullptr;
        int error = 0;
        if (got != want) {
            why = got < 0 ? "read failed" : "source ended before its size";
            error = got < 0 ? errno : 0;
        } else if (!configio::writeAll(targetFd, buffers[size_t(block)].get(), got)) {
            why = "write failed";
            error = errno;
        }
        std::lock_guard<std::mutex> lock(mutex);
        if (why) {
            qDebug() << "[GCodeFile]" << "cache copy error:" << why << "at" << offset
                     << (error ? std::strerror(error) : "");
            failed = true;
            break;
        }
        offset += got;
        copied = offset;
        written.emplace_back(block, got);
        changed.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    changed.notify_all();
}

qint64 GCodeFile::CacheCopy::nextBlock(qint64 want, const char *&data)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (consumerBlock >= 0) {
        freeBlocks.push_back(consumerBlock);
        consumerBlock = -1;
        changed.notify_all();
    }
    changed.wait(lock, [this] { return !written.empty() || failed || finished; });
    if (written.empty() || written.front().second > want)
        return 0;
    consumerBlock = written.front().first;
    const qint64 length = written.front().second;
    written.pop_front();
    data = buffers[size_t(consumerBlock)].get();
    return length;
}

void GCodeFile::CacheCopy::stopWorker()
{
    if (!worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        changed.notify_all();
    }
    worker.join();
}

bool GCodeFile::CacheCopy::finish()
{
    // A scan that ended early (an empty file) leaves the rest to copy.
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (consumerBlock >= 0) {
                freeBlocks.push_back(consumerBlock);
                consumerBlock = -1;
            }
            while (!written.empty()) {
                freeBlocks.push_back(written.front().first);
                written.pop_front();
            }
            changed.notify_all();
            if (finished || failed)
                break;
            changed.wait(lock);
        }
    }
    if (worker.joinable())
        worker.join();
    bool ok = !failed && copied == size;
    if (::close(targetFd) != 0)
        ok = false;
    targetFd = -1;
    struct stat st;
    if (ok && (::stat(QFile::encodeName(targetName).constData(), &st) != 0 || qint64(st.st_size) != size)) {
        qDebug() << "[GCodeFile]" << "cache copy: size mismatch";
        ok = false;
    }
    return ok;
}

void GCodeFile::CacheCopy::abandon()
{
    stopWorker();
    if (targetFd >= 0) {
        ::close(targetFd);
        targetFd = -1;
    }
    source.close();
    QFile::remove(targetName);
}
