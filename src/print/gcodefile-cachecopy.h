#ifndef GCODEFILE_CACHECOPY_H
#define GCODEFILE_CACHECOPY_H

// The cache copy made in the same pass as the scan. A helper thread reads
// the source in large blocks and writes each block to the cache's
// temporary file; the scan takes the blocks in order as they are written,
// so reading the medium, writing the copy and indexing run at the same
// time and the file is read once. A few blocks are in flight at most.
//
// The copy passes only when every byte of the source's size at the start
// was read and written; a short read (the file shrank), a read error (the
// medium went) or a write error (the storage is full) fails it, and the
// scan sees a read error.

#include "gcodefile.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct GCodeFile::CacheCopy
{
    // Blocks of the copy and how many may be in flight.
    static constexpr qint64 BLOCK_SIZE = qint64(1) << 20;
    static constexpr int BLOCKS = 4;

    CacheCopy() = default;
    ~CacheCopy();
    CacheCopy(const CacheCopy &) = delete;
    CacheCopy &operator=(const CacheCopy &) = delete;

    // Open the source (read-only, also for the statistics) and create the
    // temporary target; false, with a log line, when either fails.
    bool open(const QString &sourceName, const QString &targetName);
    // Start copying `size` bytes from the source's start.
    void start(qint64 size);
    // The next block written, at most `want` bytes: its length, or 0 when
    // the copy failed. The block stays valid until the next call.
    qint64 nextBlock(qint64 want, const char *&data);
    // Wait for the copy's end and close the target; true when every byte
    // arrived and the target holds the source's size.
    bool finish();
    // Stop a copy that is no longer wanted and remove the target.
    void abandon();

    QFile source;
    QString targetName;

private:
    // The worker: read, write and hand over every block (source by its
    // descriptor: the scan reads the statistics through `source` meanwhile).
    void copyBlocks(int fd);
    void stopWorker();

    int targetFd = -1;
    qint64 size = 0;
    std::vector<std::unique_ptr<char[]>> buffers;
    std::thread worker;

    // ---- Shared with the worker (under mutex) ----
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<int, qint64>> written; // block index and length, in file order
    std::deque<int> freeBlocks;
    int consumerBlock = -1; // the block the scan holds
    qint64 copied = 0;      // bytes read and written
    bool failed = false;
    bool finished = false;  // the worker has ended
    bool stopping = false;  // the scan wants no more blocks
};

#endif // GCODEFILE_CACHECOPY_H
