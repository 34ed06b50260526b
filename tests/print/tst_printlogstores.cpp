// The print-log and print-summary stores: loading damaged files, appending
// without losing records, the summary totals and the summary lock.

#include "kwqplatform.h"
#include "print/printlogtypes.h"
#include "testroot.h"
#include "utility/utility.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace {

// Every file of these tests goes through here, so it lands under the test root. An empty name
// gives the directory itself, which initTestCase creates.
QString storePath(const QString &name)
{
    return kwqtest::path(QStringLiteral("/tmp/stores/") + name);
}

// Nearly every value follows n, so a record names itself after a reload: n = 2 gives
// "file-2.gcode", a total time of 200, a print time of 14 and filament estimates of 3.0 and 0.5.
// The time stamp is not set here.
PrintLogItem logItem(int n)
{
    PrintLogItem item;
    item.state = LOGPRINT_PRINT_COMPLETED;
    item.fileName = QStringLiteral("file-%1.gcode").arg(n);
    item.taskHash = QStringLiteral("task-%1").arg(n);
    item.totalTime = 100 * n;
    item.estimatedFilament1 = 1.5f * n;
    item.estimatedFilament2 = 0.25f * n;
    item.printTime = 7 * n;
    item.filamentUsed1InMM = 1000.0f;
    return item;
}

// Encodes one record into the text a store writes for it, so that tests can compare whole files
// byte for byte and build damaged ones. The item is passed by value, which leaves the caller's
// record alone.
template <typename Item>
QByteArray recordText(Item item)
{
    QByteArray record;
    item.getFileBuffer(record);
    QByteArray text;
    Utility::GetBase64CompressedBuffer(record, text, true);
    return text;
}

// Reducing a list to its names lets one comparison check the count, the order and the identity of
// the records.
QStringList fileNames(const std::vector<PrintLogItem> &list)
{
    QStringList names;
    for (const PrintLogItem &item : list)
        names << item.fileName;
    return names;
}

// Add a log record the way the print-log task does.
void addLog(PrintLogManager &store, int n)
{
    // The item only supplies the values; the store builds its own record and stamps it with the
    // platform clock. Byte comparisons must therefore encode *store.getItem(i) and not logItem(n).
    const PrintLogItem item = logItem(n);
    store.addNewItem(item.taskHash, item.fileName, LOGPRINT_PRINT_COMPLETED, item.printTime, item.totalTime, 0,
                     item.filamentUsed1InMM, 0, 0, 0, item.estimatedFilament1, item.estimatedFilament2, 0, 0, 0, 0);
}

// Limits how large this process may make any file, for the scope.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, so each use keeps its scope down to the one save that
    // has to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going over the limit raises SIGXFSZ, which by default ends the process. It has to be
        // ignored before the limit drops, so that the write fails with an error the store can
        // report.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. Lowering the hard one could not be undone without
        // privileges, and the destructor must be able to restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // QVERIFY and QCOMPARE return from the test on failure, so restoring in the destructor keeps a
    // failed check from leaving the later tests under the limit.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved;
    void (*m_oldHandler)(int);
};

// UTC keeps the expected time stamps independent of the time zone of the machine.
const QDateTime FIXED_NOW(QDate(2024, 5, 17), QTime(10, 30, 15), Qt::UTC);

} // namespace

// Qt Test calls initTestCase first and then the other slots in their order of declaration. The
// slots build their own stores and share only the directory and the fixed clock.
class TestPrintLogStores : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void processWideStoresStartEmpty();
    void emptyOrMissingFileLoadsNothing();
    void damagedFileLoadsExactlyTheGoodRecords();
    void overlongRecordIsDropped();
    void appendsWriteExactlyTheNewRecords();
    void failedAppendIsRetriedWithoutLoss();
    void failedSaveDoesNotMarkRecordsWritten();
    void rewriteOnAFullDiskKeepsTheOldStore();
    void summaryTotalsSaturate();
    void failedLoadForgetsTheSavedPosition();
    void summaryTotalsAndEdits();
    void summaryStoreSkipsLogRecords();
    void trylockGivesUpWhileHeld();
};

void TestPrintLogStores::initTestCase()
{
    QVERIFY(QDir().mkpath(storePath(QString())));
    // With the clock fixed, the time stamp that addNewItem sets can be checked exactly.
    setPlatformClock([] { return FIXED_NOW; });
}

void TestPrintLogStores::processWideStoresStartEmpty()
{
    QVERIFY(printLogServer);
    QVERIFY(printSummaryServer);
    // lastSaveIndex is the list index of the last record known to be in the file; -1 means none
    // is.
    QCOMPARE(printLogServer->lastSaveIndex, -1);
    QVERIFY(printLogServer->getLogList()->empty());
    QCOMPARE(printSummaryServer->lastSaveIndex, -1);
    QCOMPARE(printSummaryServer->getAllPrintTime(), qint64(0));
    QCOMPARE(printLogDirectory(), kwqtest::path(QStringLiteral("/opt/Kelvo3D/logs/print/")));
}

void TestPrintLogStores::emptyOrMissingFileLoadsNothing()
{
    QVERIFY(kwqtest::writeHostFile(storePath("empty.dat"), QByteArray()));
    PrintLogManager store;
    // The list holds a record before the load, so finding it empty afterwards proves that even a
    // failed load drops the old contents.
    addLog(store, 1);
    QVERIFY(!store.loadFile(storePath("empty.dat")));
    QVERIFY(store.getLogList()->empty());
    QVERIFY(!store.loadFile(storePath("missing.dat")));
    QVERIFY(store.getLogList()->empty());
    // An index outside the list gives a null pointer, both past the end and below zero.
    QVERIFY(!store.getItem(0));
    QVERIFY(!store.getItem(-1));
}

void TestPrintLogStores::damagedFileLoadsExactlyTheGoodRecords()
{
    // Record 4 follows the cut half of record 3 with nothing in between, so the loader must drop
    // the half without swallowing the good record behind it.
    const QByteArray cutShort = recordText(logItem(3));
    const QByteArray tail = recordText(logItem(6));
    QByteArray file = "garbage before the first bracket ]] ";
    file += recordText(logItem(1));
    file += "[not base64 at all!]";
    file += recordText(PrintSummmaryItem());                 // a foreign record type
    file += recordText(logItem(2));
    file += "[]";                                            // decodes to nothing
    file += cutShort.left(cutShort.size() / 2);               // cut by a power cut
    file += recordText(logItem(4));
    file += "stray] bytes";
    file += recordText(logItem(5));
    file += tail.left(tail.size() - 1);                      // truncated tail
    const QStringList expected{"file-1.gcode", "file-2.gcode", "file-4.gcode", "file-5.gcode"};

    QVERIFY(kwqtest::writeHostFile(storePath("damaged.dat"), file));
    PrintLogManager store;
    QVERIFY(store.loadFile(storePath("damaged.dat")));
    QCOMPARE(fileNames(store.printLogList), expected);
    // Four records survive, at indexes 0 to 3, and all count as saved. Index 2 is record 4 because
    // record 3 was dropped, hence the total time of 400 below.
    QCOMPARE(store.lastSaveIndex, 3);
    QCOMPARE(store.getItem(2)->totalTime, qint64(400));
    // Loading does not repair the file: the damaged bytes stay as they were.
    QCOMPARE(kwqtest::readHostFile(storePath("damaged.dat")), file);

    // The same from memory.
    PrintLogManager fromMemory;
    // A QByteArray is taken as the contents, while the QString passed above is a path.
    QVERIFY(fromMemory.loadFile(file));
    QCOMPARE(fileNames(fromMemory.printLogList), expected);
    QCOMPARE(fromMemory.lastSaveIndex, 3);
}

void TestPrintLogStores::overlongRecordIsDropped()
{
    // An opening bracket and 50001 letters, with no closing bracket at all.
    const QByteArray overlong = "[" + QByteArray(50001, 'A');
    QVERIFY(kwqtest::writeHostFile(storePath("overlong.dat"), overlong));
    PrintLogManager store;
    // The load succeeds although no record comes out of it, unlike the load of an empty file,
    // which returns false.
    QVERIFY(store.loadFile(storePath("overlong.dat")));
    QVERIFY(store.printLogList.empty());

    // A good record after it still loads.
    QVERIFY(kwqtest::writeHostFile(storePath("overlong.dat"), overlong + recordText(logItem(9))));
    QVERIFY(store.loadFile(storePath("overlong.dat")));
    QCOMPARE(fileNames(store.printLogList), QStringList{"file-9.gcode"});
}

void TestPrintLogStores::appendsWriteExactlyTheNewRecords()
{
    const QString path = storePath("append.dat");
    const QByteArray old = recordText(logItem(1));
    QVERIFY(kwqtest::writeHostFile(path, old));

    PrintLogManager store;
    QVERIFY(store.loadFile(path));
    QCOMPARE(store.lastSaveIndex, 0);
    // Nothing new: nothing written.
    QVERIFY(!store.appendSaveFile(path));
    // A false return from an append can also mean that there was nothing to write, so it is not
    // proof of an error.
    QCOMPARE(kwqtest::readHostFile(path), old);

    addLog(store, 2);
    addLog(store, 3);
    // Index 1 is the first added record, since index 0 came from the file.
    QCOMPARE(store.getItem(1)->timeStamp, FIXED_NOW.toSecsSinceEpoch());
    QVERIFY(store.appendSaveFile(path));
    QCOMPARE(store.lastSaveIndex, 2);
    QCOMPARE(kwqtest::readHostFile(path), old + recordText(*store.getItem(1)) + recordText(*store.getItem(2)));

    PrintLogManager reread;
    QVERIFY(reread.loadFile(path));
    QCOMPARE(fileNames(reread.printLogList), (QStringList{"file-1.gcode", "file-2.gcode", "file-3.gcode"}));

    // A whole-file save rewrites the same bytes.
    QVERIFY(store.saveFile(storePath("rewritten.dat")));
    // This also shows that record 1, which was read from the file, encodes to the same bytes
    // again.
    QCOMPARE(kwqtest::readHostFile(storePath("rewritten.dat")), kwqtest::readHostFile(path));
    store.clear();
    QCOMPARE(store.lastSaveIndex, -1);
    QVERIFY(store.printLogList.empty());
}

void TestPrintLogStores::failedAppendIsRetriedWithoutLoss()
{
    const QString path = storePath("full.dat");
    // An append adds to whatever is there, so a file left by an earlier run would spoil the
    // comparison.
    QFile::remove(path);
    PrintLogManager store;
    for (int n = 1; n <= 3; ++n)
        addLog(store, n);
    const QByteArray first = recordText(*store.getItem(0));
    const QByteArray second = recordText(*store.getItem(1));
    {
        // Room for the first record and half of the second.
        FileSizeLimit limit(rlim_t(first.size() + second.size() / 2));
        QVERIFY(!store.appendSaveFile(path));
    }
    // Record 1 went out whole and counts as saved, while the cut record 2 does not. The next
    // append therefore starts at index 1 and repeats nothing.
    QCOMPARE(store.lastSaveIndex, 0);
    // Only the start is compared, because part of record 2 may follow. The reload below shows that
    // such a fragment costs no record.
    QVERIFY(kwqtest::readHostFile(path).startsWith(first));

    // With room again, the next append writes what was missing.
    QVERIFY(store.appendSaveFile(path));
    QCOMPARE(store.lastSaveIndex, 2);
    PrintLogManager reread;
    QVERIFY(reread.loadFile(path));
    QCOMPARE(fileNames(reread.printLogList), (QStringList{"file-1.gcode", "file-2.gcode", "file-3.gcode"}));
}

// A whole-file rewrite that does not fit (a full disk) leaves the old file
// as it was, and marks nothing of the list as written.
void TestPrintLogStores::failedSaveDoesNotMarkRecordsWritten()
{
    const QString path = storePath("save-full.dat");
    QFile::remove(path);
    PrintLogManager store;
    for (int n = 1; n <= 3; ++n)
        addLog(store, n);
    const QByteArray first = recordText(*store.getItem(0));
    {
        // Record 1 alone would fit, so a save that wrote straight into the target would leave a
        // file behind or mark that record as written.
        FileSizeLimit limit(rlim_t(first.size() + 5));
        QVERIFY(!store.saveFile(path));
    }
    // Unlike an append, a whole-file save counts completely or not at all.
    QCOMPARE(store.lastSaveIndex, -1);
    QVERIFY(!QFile::exists(path));
    QVERIFY(store.appendSaveFile(path));
    PrintLogManager reread;
    QVERIFY(reread.loadFile(path));
    QCOMPARE(fileNames(reread.printLogList), (QStringList{"file-1.gcode", "file-2.gcode", "file-3.gcode"}));

    // The same for the summary store, over an older file of one record.
    PrintSummaryManager summaries;
    summaries.addNewItemLocked(QStringLiteral("old"), logItem(1), QStringLiteral("hash"));
    const QString summaryPath = storePath("summary-full.dat");
    QVERIFY(summaries.saveFileLocked(summaryPath));
    const QByteArray old = kwqtest::readHostFile(summaryPath);
    for (int n = 2; n <= 3; ++n)
        summaries.addNewItemLocked(QStringLiteral("tag"), logItem(n), QStringLiteral("hash"));
    {
        // The old one-record file would fit, but the new one with three records does not.
        FileSizeLimit limit(rlim_t(old.size() + 5));
        QVERIFY(!summaries.saveFileLocked(summaryPath));
    }
    QCOMPARE(kwqtest::readHostFile(summaryPath), old);
    // The position still describes the old file, so the append adds just records 2 and 3. At -1 it
    // would write the old record twice, and at 2 it would write nothing.
    QCOMPARE(summaries.lastSaveIndex, 0);
    QVERIFY(summaries.appendSaveFileLocked(summaryPath));
    PrintSummaryManager rereadSummaries;
    QVERIFY(rereadSummaries.loadFileLocked(summaryPath));
    QCOMPARE(rereadSummaries.printSummmaryList.size(), size_t(3));
}

// Rewriting a whole store of 300 records on a disk with room for less:
// every record of the old file survives, none of the new one is half there.
void TestPrintLogStores::rewriteOnAFullDiskKeepsTheOldStore()
{
    const QString path = storePath("rewrite-300.dat");
    PrintSummaryManager summaries;
    for (int n = 1; n <= 300; ++n)
        summaries.addNewItemLocked(QStringLiteral("old tag"), logItem(n), QStringLiteral("hash"));
    QVERIFY(summaries.saveFileLocked(path));
    const QByteArray old = kwqtest::readHostFile(path);
    for (int i = 0; i < 300; ++i)
        summaries.editItemLocked(i, QStringLiteral("a longer new tag"));
    // The limits run from no byte at all to one byte less than the old file. The longer tags are
    // there to make the new contents differ from the old and need more room.
    for (const rlim_t room : {rlim_t(0), rlim_t(4096), rlim_t(old.size() - 1)}) {
        FileSizeLimit limit(room);
        QVERIFY(!summaries.saveFileLocked(path));
    }
    QCOMPARE(kwqtest::readHostFile(path), old);
    // The last index of 300 records, left by the first save; the three failed ones did not move
    // it.
    QCOMPARE(summaries.lastSaveIndex, 299);

    PrintLogManager log;
    for (int n = 1; n <= 300; ++n)
        addLog(log, n);
    const QString logPath = storePath("rewrite-log-300.dat");
    QVERIFY(log.saveFile(logPath));
    const QByteArray oldLog = kwqtest::readHostFile(logPath);
    // The change makes the new contents differ from the old, so a file that was overwritten after
    // all would show.
    log.getItem(0)->fileName = QStringLiteral("renamed.gcode");
    {
        FileSizeLimit limit(rlim_t(oldLog.size() / 2));
        QVERIFY(!log.saveFile(logPath));
    }
    QCOMPARE(kwqtest::readHostFile(logPath), oldLog);
    // Hidden files are listed too, so a temporary left by a failed save would show up. The hyphen
    // in the pattern leaves out "rewritten.dat" from the append test.
    const QStringList left =
        QDir(QFileInfo(logPath).absolutePath()).entryList({"*rewrite-*"}, QDir::Files | QDir::Hidden);
    QCOMPARE(left, (QStringList{"rewrite-300.dat", "rewrite-log-300.dat"}));
}

// Totals of print times read from a file stop at the 64-bit bounds.
void TestPrintLogStores::summaryTotalsSaturate()
{
    const qint64 max = std::numeric_limits<qint64>::max();
    PrintSummaryManager summaries;
    for (int n = 1; n <= 3; ++n) {
        PrintLogItem item = logItem(n);
        // This is 2^62, so two records add up to 2^63, one more than the maximum. The sum must
        // stop at the second record and stay there with the third.
        item.totalTime = max / 2 + 1;
        summaries.addNewItemLocked(QString(), item, QString());
    }
    QCOMPARE(summaries.getAllPrintTime(), max);
    const QString path = storePath("huge-times.dat");
    QVERIFY(summaries.saveFileLocked(path));
    PrintSummaryManager reread;
    QVERIFY(reread.loadFileLocked(path));
    QCOMPARE(reread.printSummmaryList.size(), size_t(3));
    // The loader adds up the totals again from the records, so it needs the same bound as adding
    // an item.
    QCOMPARE(reread.getAllPrintTime(), max);

    PrintSummaryManager negative;
    for (int n = 1; n <= 3; ++n) {
        PrintLogItem item = logItem(n);
        // This is -2^62 - 1, so two records already fall 2 below the minimum.
        item.totalTime = std::numeric_limits<qint64>::min() / 2 - 1;
        negative.addNewItemLocked(QString(), item, QString());
    }
    QCOMPARE(negative.getAllPrintTime(), std::numeric_limits<qint64>::min());
}

void TestPrintLogStores::failedLoadForgetsTheSavedPosition()
{
    const QString path = storePath("position.dat");
    QFile::remove(path);
    PrintLogManager store;
    addLog(store, 1);
    addLog(store, 2);
    QVERIFY(store.appendSaveFile(path));
    QCOMPARE(store.lastSaveIndex, 1);

    // The list is emptied by a load that cannot open its file; a record
    // added afterwards must still reach the file.
    QVERIFY(!store.loadFile(storePath("no-such.dat")));
    // If the position stayed at 1, the new record at index 0 would count as saved already and
    // would never be written.
    QCOMPARE(store.lastSaveIndex, -1);
    addLog(store, 3);
    const QByteArray before = kwqtest::readHostFile(path);
    QVERIFY(store.appendSaveFile(path));
    // The new record lands behind the two old ones, which are still in the file though no longer
    // in the list.
    QCOMPARE(kwqtest::readHostFile(path), before + recordText(*store.getItem(0)));

    PrintSummaryManager summaries;
    summaries.addNewItemLocked(QString(), logItem(1), QString());
    QVERIFY(summaries.appendSaveFileLocked(storePath("position-summary.dat")));
    QVERIFY(!summaries.loadFileLocked(storePath("no-such.dat")));
    QCOMPARE(summaries.lastSaveIndex, -1);
    summaries.addNewItemLocked(QString(), logItem(2), QString());
    QVERIFY(summaries.appendSaveFileLocked(storePath("position-summary.dat")));
    QVERIFY(summaries.loadFileLocked(storePath("position-summary.dat")));
    // One record comes from the append before the failed load and one from the append after it.
    QCOMPARE(summaries.printSummmaryList.size(), size_t(2));
}

void TestPrintLogStores::summaryTotalsAndEdits()
{
    const QString path = storePath("summary.dat");
    QFile::remove(path);
    PrintSummaryManager store;
    store.addNewItemLocked(QStringLiteral("first"), logItem(1), QStringLiteral("dh1"));
    store.addNewItemLocked(QStringLiteral("second"), logItem(2), QStringLiteral("dh2"));
    // The total adds up totalTime, 100 + 200, and not printTime. The filament sums are 1.5 + 3.0
    // for index 0 and 0.25 + 0.5 for index 1.
    QCOMPARE(store.getAllPrintTime(), qint64(300));
    QCOMPARE(store.getAllFilamentUsed(0), 4.5f);
    QCOMPARE(store.getAllFilamentUsed(1), 0.75f);

    // With two records the valid indexes are 0 and 1, and an edit outside them is ignored.
    store.editItemLocked(-1, QStringLiteral("x"));
    store.editItemLocked(2, QStringLiteral("x"));
    QCOMPARE(store.printSummmaryList[0].userTag, QStringLiteral("first"));
    QCOMPARE(store.printSummmaryList[1].userTag, QStringLiteral("second"));
    store.editItemLocked(1, QStringLiteral("renamed"));
    QCOMPARE(store.printSummmaryList[1].userTag, QStringLiteral("renamed"));
    QCOMPARE(store.getAllPrintTime(), qint64(300));

    QVERIFY(store.appendSaveFileLocked(path));
    QCOMPARE(store.lastSaveIndex, 1);
    // Everything is saved by now, so a second append has nothing to write and returns false.
    QVERIFY(!store.appendSaveFileLocked(path));

    PrintSummaryManager reread;
    QVERIFY(reread.loadFileLocked(path));
    QCOMPARE(reread.lastSaveIndex, 1);
    QCOMPARE(reread.getAllPrintTime(), qint64(300));
    QCOMPARE(reread.getAllFilamentUsed(0), 4.5f);
    const std::vector<PrintSummmaryItem> &list = *reread.getSummaryListPtr();
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list[1].userTag, QStringLiteral("renamed"));
    QCOMPARE(list[1].dataHash, QStringLiteral("dh2"));
    QCOMPARE(list[1].taskHash, QStringLiteral("task-2"));
    QCOMPARE(list[1].printTime, qint64(14));

    // A whole-file save under a lock the caller holds.
    reread.lock();
    // The NoLocked calls leave the locking to the caller. Holding the lock across both keeps the
    // edit and the save together for other threads that take it.
    reread.editItemNoLocked(0, QStringLiteral("edited"));
    QVERIFY(reread.saveFileNoLocked(path));
    reread.unlock();
    PrintSummaryManager third;
    QVERIFY(third.loadFileLocked(path));
    QCOMPARE(third.printSummmaryList[0].userTag, QStringLiteral("edited"));

    // Clearing resets the saved position and the running totals along with the list; stale totals
    // would be added to the next records.
    third.clearLocked();
    QCOMPARE(third.lastSaveIndex, -1);
    QCOMPARE(third.getAllPrintTime(), qint64(0));
    QCOMPARE(third.getAllFilamentUsed(0), 0.0f);
    QVERIFY(third.printSummmaryList.empty());
}

void TestPrintLogStores::summaryStoreSkipsLogRecords()
{
    PrintSummmaryItem summary;
    summary.setLogItem(logItem(4));
    QVERIFY(kwqtest::writeHostFile(storePath("mixed-summary.dat"), recordText(logItem(1)) + recordText(summary)));
    PrintSummaryManager store;
    QVERIFY(store.loadFileLocked(storePath("mixed-summary.dat")));
    QCOMPARE(store.printSummmaryList.size(), size_t(1));
    QCOMPARE(store.printSummmaryList[0].fileName, QStringLiteral("file-4.gcode"));
    // Only the 400 of record 4 counts; the skipped log record would have added 100.
    QCOMPARE(store.getAllPrintTime(), qint64(400));
}

void TestPrintLogStores::trylockGivesUpWhileHeld()
{
    PrintSummaryManager store;
    store.lock();
    // It starts as true, so the check below cannot pass unless the thread really ran and was
    // refused.
    bool got = true;
    qint64 waited = 0;
    // The attempt comes from a second thread because the case of interest is a lock held by
    // another thread. The locals captured by reference are read only after wait() has returned.
    QThread *reader = QThread::create([&] {
        QElapsedTimer timer;
        timer.start();
        got = store.trylock(200);
        waited = timer.elapsed();
        if (got)
            store.unlock();
    });
    reader->start();
    QVERIFY(reader->wait(5000));
    delete reader;
    // Released before the checks, so a failed one does not leave the function with the lock still
    // held.
    store.unlock();
    QVERIFY(!got);
    // The lower bound allows 10 ms of timer tolerance below the 200 ms asked for, and the upper
    // one leaves room for a busy machine.
    QVERIFY2(waited >= 190 && waited < 2000, qPrintable(QString::number(waited)));

    // Free again: another thread gets it at once.
    reader = QThread::create([&] {
        // The variable is false from the first round, so only a successful attempt here can make
        // the last check pass.
        got = store.trylock(200);
        if (got)
            store.unlock();
    });
    reader->start();
    QVERIFY(reader->wait(5000));
    delete reader;
    QVERIFY(got);
}

KWQ_TEST_MAIN(TestPrintLogStores)
#include "tst_printlogstores.moc"
