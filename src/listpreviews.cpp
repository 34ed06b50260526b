/*
 * Turns the snapshots of print data files into small images on several threads. The threads share
 * one atomic counter: each takes the next index and fills that slot alone, so the results keep the
 * input order without a lock. The calling thread works too and returns after joining the helpers.
 */
#include "listpreviews.h"

#include "print/printdatafile.h"

#include <QByteArray>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace listpreviews {

QImage decodeOne(const QString &dataFile, const QSize &shown)
{
    PrintDataFile file;
    if (!file.LoadDataFile(dataFile) || file.snapshotSize <= 0)
        return QImage();
    QImage snapshot;
    if (!snapshot.loadFromData(reinterpret_cast<const uchar *>(file.snapshotBuf), file.snapshotSize, "PNG"))
        return QImage();
    return snapshot.scaled(shown, Qt::KeepAspectRatio, Qt::FastTransformation);
}

QList<QImage> decode(const QStringList &dataFiles, const QSize &shown)
{
    const int n = dataFiles.size();
    std::vector<QImage> images(size_t(std::max(n, 0)));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < n; i = next++)
            images[size_t(i)] = decodeOne(dataFiles.at(i), shown);
    };
    // The calling thread counts as one worker: 8 files on 4 cores give 3 helpers. No files give
    // -1, which is why reserve() clamps it.
    const int helpers = std::min(n, std::max(1, QThread::idealThreadCount())) - 1;
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(helpers, 0)));
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    QList<QImage> out;
    out.reserve(n);
    for (QImage &image : images)
        out.append(std::move(image));
    return out;
}

} // namespace listpreviews
