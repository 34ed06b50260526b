#ifndef KWQ_PRINTTREE_H
#define KWQ_PRINTTREE_H

// A print fixture tree under the test's device root, written with the
// system's own writers (PrintDataFile, PowerLossFile, the print-summary
// store, CacheFileInfo), for the Print tab's tests, screen scenes and
// benchmarks:
//
//   /home/root          folders (one nested two deep), G-code files whose
//                       print data snapshots differ in colour, "A.GCODE",
//                       names with spaces, quotes and ";", a firmware file,
//                       a two-dot name, a text file the browser leaves out
//   /media/sdb1         a USB stick with one print file
//   /media/mmcblk2p1    the SD card with one print file
//   applicationPath     power-loss records: two good ones, one with a
//                       negative line (deleted when listed), one unreadable;
//                       the G-code cache; five history records (one whose
//                       file is gone, its print data kept under stat/print)
//
// Header only: include it where the test kit is linked.

#include "global.h"
#include "kwqplatform.h"
#include "print/cachefileinfo.h"
#include "print/powerlossfile.h"
#include "print/printdatafile.h"
#include "print/printlogtypes.h"
#include "testroot.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QString>

namespace printtree {

// ---- Writers ----

// A PNG of one colour; with `noisy`, random pixels so that it does not
// compress (a large snapshot).
inline QByteArray png(const QColor &colour, const QSize &size = QSize(160, 120), bool noisy = false)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    if (noisy) {
        QRandomGenerator random(7);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = 0xff000000u | (random.generate() & 0x00ffffffu);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A slicing profile with the values the details pop-up shows.
inline Profile profile(const QString &category = QStringLiteral("Standard PLA"))
{
    Profile p;
    p.argumentsDouble["layer_height"] = 0.2;
    p.argumentsDouble["wall_shells"] = 3;
    p.argumentsDouble["wall_thickness"] = 1.2;
    p.argumentsDouble["fill_density"] = 15;
    p.argumentsDouble["infill_speed"] = 60;
    p.SetCategoryName(category);
    return p;
}

// A print data file at a host path with a snapshot of one colour.
inline bool writeData(const QString &hostPath, const QColor &colour, bool withProfile = true,
                      const QByteArray &snapshot = QByteArray())
{
    PrintDataFile data;
    data.SetProfile(withProfile ? profile() : Profile());
    const QByteArray image = snapshot.isEmpty() ? png(colour) : snapshot;
    const QByteArray alpha = png(QColor(255, 255, 255), QSize(8, 8));
    data.SetModelSnapshot(image.constData(), image.size(), alpha.constData(), alpha.size());
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    return data.SaveDataFile(hostPath);
}

// A G-code file with the slicer's statistics comments.
inline bool writeGcode(const QString &hostPath, int seconds = 3725, double mm1 = 1500, double mm2 = 0)
{
    QByteArray text = ";Filament Diameter #1: 1.75\n;Filament Diameter #2: 1.75\n"
                      ";Filament Density #1: 1240\n;Filament Density #2: 1240\nG28\nG1 X10 Y10\n";
    text += ";Print Time: " + QByteArray::number(seconds) + "\n";
    text += ";Material#1 Used: " + QByteArray::number(mm1) + "\n";
    text += ";Material#2 Used: " + QByteArray::number(mm2) + "\n";
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    return kwqtest::writeHostFile(hostPath, text);
}

// Set a file's modification time (lists are newest first).
inline void touch(const QString &hostPath, const QDateTime &when)
{
    QFile file(hostPath);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(when, QFileDevice::FileModificationTime);
}

// A power-loss record of a G-code file.
inline PowerLossFile record(const QString &gcodeHostPath, int line, int total, const QString &hash)
{
    PowerLossFile r;
    r.fileName = gcodeHostPath;
    r.printLineNo = line;
    r.printTotalLine = total;
    r.printTime = 1800;
    r.totalTime = 3600;
    r.estimatedTime = 3700;
    r.filamentUsed1InMM = 700;
    r.filamentUsed1InMG = 2100;
    r.estimatedFilament1 = 4.5;
    r.taskHash = hash;
    r.gcodeInitialFileSize = 4321;
    r.printInitialTimeStamp = 1700000000;
    return r;
}

// One history record.
inline PrintLogItem historyItem(const QString &gcodeHostPath, const QString &hash, qint64 stamp, qint64 seconds,
                                float grams1, float grams2 = 0)
{
    PrintLogItem item;
    // The history names the file as the device does.
    item.fileName = deviceDisplayPath(gcodeHostPath);
    item.taskHash = hash;
    item.state = LOGPRINT_PRINT_COMPLETED;
    item.timeStamp = stamp;
    item.totalTime = seconds;
    item.estimatedTime = seconds + 60;
    item.estimatedFilament1 = grams1;
    item.estimatedFilament2 = grams2;
    item.gcodeInitialFileSize = 2 * 1048576;
    return item;
}

// The history store's own file.
inline QString summaryFile()
{
    return printLogDirectory() + QLatin1String(PRINT_SUMMARY_FILE_NAME);
}

// Replace the process-wide history with `items` (tags and data hashes
// beside them) and write its file.
inline void setHistory(const QList<PrintLogItem> &items, const QStringList &tags, const QStringList &dataHashes)
{
    printSummaryServer->clearLocked();
    for (int i = 0; i < items.size(); ++i)
        printSummaryServer->addNewItemLocked(tags.value(i), items.at(i), dataHashes.value(i));
    QDir().mkpath(printLogDirectory());
    printSummaryServer->saveFileLocked(summaryFile());
}

// ---- The tree ----

// Snapshot colours, one per print file, so a preview tells its file.
const QColor CUBE(220, 40, 40);
const QColor UPPER(40, 200, 60);
const QColor SPACED(40, 90, 230);
const QColor ODD(230, 210, 30);
const QColor DOTS(200, 60, 200);
const QColor STICK(60, 220, 220);
const QColor CACHE(250, 140, 20);
const QColor GONE(120, 60, 200);

struct Tree
{
    QString local;       // host paths
    QString folder;      // a folder on internal storage, holding "nested"
    QString nested;      // two deep: folder/nested
    QString cube;        // cube.gcode and cube.data
    QString upper;       // "A.GCODE"
    QString spaced;      // "with space.gcode"
    QString odd;         // "it's \"odd\";name.gcode"
    QString dots;        // "a.b.gcode" and "a.b.data"
    QString firmware;    // "board.firm"
    QString stick;       // /media/sdb1
    QString card;        // /media/mmcblk2p1
    QString goneFile;    // the history's file that no longer exists
    QString goneHash;    // its kept print data: stat/print/<hash>.data
};

// The power-loss records of the tree: two good ones (cube newer than
// A.GCODE), one with a negative line, one unreadable.
inline void writeRecords(const Tree &t)
{
    const QDateTime base = platformNow().addDays(-1);
    const QString dir = applicationPath + QLatin1Char('/');
    record(t.upper, 400, 1000, QStringLiteral("hash-a")).saveFile(dir + QStringLiteral("b.powerloss"));
    touch(dir + QStringLiteral("b.powerloss"), base.addSecs(10));
    record(t.cube, 250, 1000, QStringLiteral("hash-cube")).saveFile(dir + QStringLiteral("a.POWERLOSS"));
    touch(dir + QStringLiteral("a.POWERLOSS"), base.addSecs(20));
    record(t.spaced, -1, 1000, QStringLiteral("hash-neg")).saveFile(dir + QStringLiteral("neg.powerloss"));
    touch(dir + QStringLiteral("neg.powerloss"), base.addSecs(30));
    kwqtest::writeHostFile(dir + QStringLiteral("broken.powerloss"), "not a record");
    touch(dir + QStringLiteral("broken.powerloss"), base.addSecs(40));
}

// The G-code cache holding a copy of `source` with its print data.
inline void writeCache(const QString &source)
{
    const QString cache = applicationFolder(APP_GCODE_CACHE_DIR);
    QDir().mkpath(cache);
    writeGcode(cache + QStringLiteral("/current-print.gcode"));
    writeData(cache + QStringLiteral("/current-print.data"), CACHE);
    const QDateTime base = platformNow().addDays(-1);
    touch(cache + QStringLiteral("/current-print.gcode"), base);
    touch(cache + QStringLiteral("/current-print.data"), base);
    CacheFileInfo info;
    info.parseFromName(source);
    info.hasDataFile = true;
    info.save(cache + QStringLiteral("/current-print.cfg"));
}

// Five history records, oldest first; the second one's file is gone.
inline void writeHistory(const Tree &t)
{
    const qint64 stamp = 1700000000;
    const QList<PrintLogItem> items = {
        historyItem(t.cube, QStringLiteral("task-1"), stamp, 3600, 10.5f),
        historyItem(t.goneFile, QStringLiteral("task-2"), stamp + 100, 7200, 20.25f, 5.0f),
        historyItem(t.upper, QStringLiteral("task-3"), stamp + 200, 1800, 3.5f),
        historyItem(t.spaced, QStringLiteral("task-4"), stamp + 300, 600, 1.0f),
        historyItem(t.odd, QStringLiteral("task-5"), stamp + 400, 90, 0.5f),
    };
    setHistory(items, {QStringLiteral("PLA"), QString(), QStringLiteral("PLA"), QStringLiteral("gift"), QString()},
               {QStringLiteral("d1"), t.goneHash, QStringLiteral("d3"), QStringLiteral("d4"), QStringLiteral("d5")});
    const QString kept = applicationFolder(APP_STAT_DIR) + QStringLiteral("/print/") + t.goneHash + QStringLiteral(".data");
    writeData(kept, GONE);
    touch(kept, platformNow().addDays(-1));
}

// Write the whole tree (again): storage, records, cache and history.
inline Tree makeTree()
{
    Tree t;
    t.local = kwqtest::path(QStringLiteral("/home/root"));
    QDir(t.local).removeRecursively();
    QDir().mkpath(t.local);
    t.folder = t.local + QStringLiteral("/models");
    t.nested = t.folder + QStringLiteral("/nested");
    QDir().mkpath(t.nested + QStringLiteral("/deeper"));
    // Every file is dated from the clock (a screenshot's clock stands
    // still, so its pictures show the same dates every run).
    const QDateTime base = platformNow().addDays(-2);
    writeGcode(t.nested + QStringLiteral("/deeper/part.gcode"));
    touch(t.nested + QStringLiteral("/deeper/part.gcode"), base);
    writeGcode(t.folder + QStringLiteral("/inner.gcode"));
    touch(t.folder + QStringLiteral("/inner.gcode"), base);

    auto printFile = [&](const QString &name, const QString &dataName, const QColor &colour, int minutes) {
        const QString path = t.local + QLatin1Char('/') + name;
        writeGcode(path);
        writeData(t.local + QLatin1Char('/') + dataName, colour);
        touch(path, base.addSecs(60 * minutes));
        touch(t.local + QLatin1Char('/') + dataName, base.addSecs(60 * minutes));
        return path;
    };
    t.cube = printFile(QStringLiteral("cube.gcode"), QStringLiteral("cube.data"), CUBE, 6);
    t.upper = printFile(QStringLiteral("A.GCODE"), QStringLiteral("A.data"), UPPER, 5);
    t.spaced = printFile(QStringLiteral("with space.gcode"), QStringLiteral("with space.data"), SPACED, 4);
    t.odd = printFile(QStringLiteral("it's \"odd\";name.gcode"), QStringLiteral("it's \"odd\";name.data"), ODD, 3);
    t.dots = printFile(QStringLiteral("a.b.gcode"), QStringLiteral("a.b.data"), DOTS, 2);
    t.firmware = t.local + QStringLiteral("/board.firm");
    kwqtest::writeHostFile(t.firmware, ":100000000C94\n");
    touch(t.firmware, base.addSecs(60));
    kwqtest::writeHostFile(t.local + QStringLiteral("/notes.txt"), "left out");
    touch(t.local + QStringLiteral("/notes.txt"), base);

    t.stick = kwqtest::path(QStringLiteral("/media/sdb1"));
    QDir(t.stick).removeRecursively();
    writeGcode(t.stick + QStringLiteral("/stick.gcode"));
    writeData(t.stick + QStringLiteral("/stick.data"), STICK);
    touch(t.stick + QStringLiteral("/stick.gcode"), base);
    touch(t.stick + QStringLiteral("/stick.data"), base);
    t.card = kwqtest::path(QStringLiteral("/media/mmcblk2p1"));
    QDir(t.card).removeRecursively();
    writeGcode(t.card + QStringLiteral("/card.gcode"));
    touch(t.card + QStringLiteral("/card.gcode"), base);

    for (const QString &name : QDir(applicationPath).entryList({QStringLiteral("*")}, QDir::Files))
        if (name.endsWith(QLatin1String("powerloss"), Qt::CaseInsensitive))
            QFile::remove(applicationPath + QLatin1Char('/') + name);
    QDir(applicationFolder(APP_GCODE_CACHE_DIR)).removeRecursively();
    t.goneFile = t.local + QStringLiteral("/gone.gcode");
    t.goneHash = QStringLiteral("5eed");
    writeRecords(t);
    writeHistory(t);
    return t;
}

} // namespace printtree

#endif // KWQ_PRINTTREE_H
