// The print-log task in a temporary application directory: records from the
// screen's signals decoded back from the files, the history switch, the
// task-summary pages, the clear, and a history folder removed under the
// running task.

#include "kwqplatform.h"
#include "printlogfixture.h"
#include "printloginspector.h"
#include "testroot.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

using namespace printlogtest;

namespace {

// A fixed UTC moment that init installs as the platform clock, so the timestamps in the records
// can be compared exactly.
const QDateTime kNow(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);

// One running task with the screen that feeds it. A test writes the files the task is to find
// first and makes this object afterwards, because the constructor already starts the task.
struct Running
{
    // The signals are wired before the thread starts, and the closing flush returns only once the
    // task's event loop is running. A test can therefore look at the results of start-up straight
    // away.
    Running() : runner(new PrintLogProcessTask(false, QStringLiteral("Kelvo3D Plover"), QStringLiteral("SN1"),
                                               QStringLiteral("en")))
    {
        screen.wire(runner.task.get());
        runner.start();
        flush();
    }
    // Wait until the task has handled everything sent so far.
    void flush() { QMetaObject::invokeMethod(runner.task.get(), [] {}, Qt::BlockingQueuedConnection); }
    // The inspector looks into the live task, so call flush first when signals have been sent
    // since the last one.
    PrintLogInspector inspect() { return PrintLogInspector(runner.task.get()); }
    // One page query and its answer.
    SummaryTaskListQueryInfo query(int listIndex, int size, const QString &keyword = QString(),
                                   const QString &changedTaskHash = QString(), const QString &changedTag = QString())
    {
        // The spy has to exist before the request goes out, or the answer could be emitted with
        // nobody recording it.
        QSignalSpy answers(runner.task.get(), &PrintLogProcessTask::response_summarytasklistinfo);
        SummaryTaskListQueryCommand q;
        q.listIndex = listIndex;
        q.querySize = size;
        q.keyword = keyword;
        q.changedTaskHash = changedTaskHash;
        q.changedTag = changedTag;
        // 17 and 99 are plain markers: the answer must bring them back, the first as lastSocket
        // and the second as the info's descriptor.
        emit screen.request_summarytasklistinfo(q, qintptr(17), qint64(99));
        flush();
        // With no answer, takeFirst would run on an empty list. A missing or doubled answer
        // therefore yields a default info and leaves lastSocket as it was, for example 0 instead
        // of the 17 that pages() expects.
        if (answers.count() != 1)
            return SummaryTaskListQueryInfo();
        const QList<QVariant> args = answers.takeFirst();
        lastSocket = args.at(0).value<qintptr>();
        return args.at(1).value<SummaryTaskListQueryInfo>();
    }

    // Declared before the runner and so destroyed after it: the task never outlives the object
    // whose signals it is wired to.
    ScreenSignals screen;
    TaskRunner<PrintLogProcessTask> runner;
    qintptr lastSocket = 0;
};

// The file names of a page's items, in page order.
QStringList pageFiles(const SummaryTaskListQueryInfo &info)
{
    QStringList names;
    for (int i = 0; i < info.getSummaryTaskItemCount(); ++i) {
        // A new item for each entry, so that no file name can carry over from the entry before.
        SummaryTaskListItemInfo item;
        info.getSummaryTaskItem(i, item);
        names << item.fileName;
    }
    return names;
}

// Both ends are included: fileRange(7, 11) gives five names, and fileRange(11, 11) gives one. The
// names must match those summaryRecord makes from the same numbers.
QStringList fileRange(int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QStringLiteral("file-%1.gcode").arg(i);
    return names;
}

// Twelve finished tasks; tasks 2, 5 and 9 carry the tag "red".
std::vector<PrintSummmaryItem> twelveTasks()
{
    std::vector<PrintSummmaryItem> items;
    // The index also sets the figures that the totals below rest on. Task i counts 100 * (i + 1)
    // of print time and estimates of i + 1 and half of that, so task 2 gives 300, 3.0 and 1.5.
    for (int i = 0; i < 12; ++i)
        items.push_back(summaryRecord(QStringLiteral("task%1").arg(i), (i == 2 || i == 5 || i == 9) ? "red" : "", i));
    return items;
}

} // namespace

// Each test builds its own Running, but the log and summary servers, the configuration and the
// factory flag are global. They are shared with the task's thread, so tests flush before they
// look, and take the summary server's lock to read its list or totals.
class TestPrintLogTask : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void startUpMakesFolders();
    void recordsReachTheFiles();
    void recordsNameTheDevicePath();
    void historySwitchOffWritesNothing();
    void pages_data();
    void pages();
    void keywordTotals();
    void tagChangeKeepsToNewestAndRewritesFactoryFile();
    void busySummaryAnswersFromCache();
    void clearRemovesHistoryAndCopies();
    void folderRemovedUnderRunningTask();
};

// Qt Test runs this before every test function and every data row. Tests that change isFactoryMode
// or the dashboard switch do not set them back themselves, so the later ones depend on the state
// prepared here.
void TestPrintLogTask::init()
{
    resetHistory();
    setPlatformClock([] { return kNow; });
}

// Runs once after the last test and replaces the fixed clock with an empty function.
void TestPrintLogTask::cleanupTestCase()
{
    setPlatformClock({});
}

void TestPrintLogTask::startUpMakesFolders()
{
    // The folder must be absent first, otherwise finding it after start-up would prove nothing.
    QVERIFY(!QFileInfo::exists(historyFolder()));
    Running run;
    QVERIFY(QFileInfo(historyFolder()).isDir());
    PrintLogInspector in = run.inspect();
    QCOMPARE(in.logFile(), historyFolder() + "/print_log.dat");
    QCOMPARE(in.summaryFile(), historyFolder() + "/print_summary.dat");
    QCOMPARE(in.cfgFile(), historyFolder() + "/print_log.cfg");
    // Without any history on disk the task begins at offset 0 and with summary index -1.
    QCOMPARE(in.offset(), qint64(0));
    QCOMPARE(in.summaryIndex(), -1);
}

void TestPrintLogTask::recordsReachTheFiles()
{
    Running run;
    emit run.screen.triggerAddPrintStateLite("taskA", "a.gcode", LOGPRINT_CLICK_START, 1234, 1600000001);
    // The last argument sets the figures of the record: 1 gives 101, 201 and 301 for the times.
    // They all differ, so two fields swapped on the way to the file would show.
    run.screen.addEvent("taskA", LOGPRINT_PRINT_PAUSED, 1);
    run.screen.addCompleted("taskA", "hashA", 2);
    // The files are written in the task's thread; reading them before this returns would race with
    // the writing.
    run.flush();

    const std::vector<PrintLogItem> log = readLog(historyFolder() + "/print_log.dat");
    QCOMPARE(int(log.size()), 3);
    const qint64 now = kNow.toSecsSinceEpoch();
    // The short record carries the task's identity only.
    QCOMPARE(log[0].state, qint32(LOGPRINT_CLICK_START));
    QCOMPARE(log[0].fileName, QString("a.gcode"));
    QCOMPARE(log[0].taskHash, QString("taskA"));
    QCOMPARE(log[0].gcodeInitialFileSize, qint64(1234));
    // The start time comes from the sender, while timeStamp below is taken from the platform
    // clock.
    QCOMPARE(log[0].printInitialTimeStamp, qint64(1600000001));
    QCOMPARE(log[0].timeStamp, now);
    // One comparison stands for three fields: as long as none is negative, a sum of 0 means that
    // each is 0. The next two lines use the same shortcut.
    QCOMPARE(log[0].printTime + log[0].totalTime + log[0].estimatedTime, qint64(0));
    QCOMPARE(log[0].filamentUsed1InMM + log[0].estimatedFilament2, 0.0f);
    QCOMPARE(log[0].printLineNo + log[0].printTotalLine, 0);
    // The full record keeps every figure in its place.
    QCOMPARE(log[1].state, qint32(LOGPRINT_PRINT_PAUSED));
    QCOMPARE(log[1].printTime, qint64(101));
    QCOMPARE(log[1].totalTime, qint64(201));
    QCOMPARE(log[1].estimatedTime, qint64(301));
    QCOMPARE(log[1].filamentUsed1InMM, 2.5f);
    QCOMPARE(log[1].filamentUsed2InMM, 3.5f);
    QCOMPARE(log[1].filamentUsed1InMG, 4.5f);
    QCOMPARE(log[1].filamentUsed2InMG, 5.5f);
    QCOMPARE(log[1].estimatedFilament1, 6.5f);
    QCOMPARE(log[1].estimatedFilament2, 7.5f);
    QCOMPARE(log[1].printLineNo, 11);
    QCOMPARE(log[1].printTotalLine, 21);
    QCOMPARE(log[1].gcodeInitialFileSize, qint64(4001));
    QCOMPARE(log[1].printInitialTimeStamp, qint64(1600000001));
    // A completed print: its log record and its summary.
    QCOMPARE(log[2].state, qint32(LOGPRINT_PRINT_COMPLETED));
    const std::vector<PrintSummmaryItem> summary = readSummaries(historyFolder() + "/print_summary.dat");
    QCOMPARE(int(summary.size()), 1);
    QCOMPARE(summary[0].dataHash, QString("hashA"));
    // A new summary starts without a tag; tags are set later through a page query.
    QCOMPARE(summary[0].userTag, QString());
    QCOMPARE(summary[0].taskHash, QString("taskA"));
    QCOMPARE(summary[0].totalTime, qint64(202));
    QCOMPARE(summary[0].timeStamp, now);
    // The totals are kept in memory beside the list. With a single completed print they equal that
    // print's own figures, here 202.
    printSummaryServer->lock();
    QCOMPARE(printSummaryServer->summaryTaskAllPrintTime, qint64(202));
    QCOMPARE(printSummaryServer->summaryTaskAllFilamentUsed1, 7.5f);
    printSummaryServer->unlock();
}

// The screen hands the file it prints by its host path; the records, which
// go to the cloud and to remote clients, name it as the device does.
void TestPrintLogTask::recordsNameTheDevicePath()
{
    Running run;
    const QString device = QStringLiteral("/home/root/x.gcode");
    const QString host = kwqtest::path(device);
    emit run.screen.triggerAddPrintStateLite("taskX", host, LOGPRINT_CLICK_START, 10, 1600000001);
    // The completed signal produces both a log record and a summary, so the path has to be
    // converted for both files. The click-start signal adds only to the log, hence two log records
    // and one summary.
    emit run.screen.triggerAddCompletedState("taskX", host, "hashX", 1, 2, 3, 0, 0, 0, 0, 0, 0, 4, 5, 10,
                                             1600000001);
    run.flush();

    const std::vector<PrintLogItem> log = readLog(historyFolder() + "/print_log.dat");
    QCOMPARE(int(log.size()), 2);
    QCOMPARE(log[0].fileName, device);
    QCOMPARE(log[1].fileName, device);
    const std::vector<PrintSummmaryItem> summary = readSummaries(historyFolder() + "/print_summary.dat");
    QCOMPARE(int(summary.size()), 1);
    QCOMPARE(summary[0].fileName, device);
}

void TestPrintLogTask::historySwitchOffWritesNothing()
{
    // This entry serves twice: its count staying at 1 shows that nothing was appended, and it
    // gives the clear at the end something to remove.
    QVERIFY(writeSummaries(historyFolder() + "/print_summary.dat", {summaryRecord("old", "", 0)}));
    Running run;
    {
        // The switch is turned off after start-up, so the test also shows that a running task
        // obeys the change. The block ends the lock before any signal is sent, leaving the mutex
        // free for the task.
        QMutexLocker lock(&configMutex());
        globalCfg.isEnableDashboard = false;
    }
    emit run.screen.triggerAddPrintStateLite("t", "a.gcode", LOGPRINT_CLICK_START, 1, 2);
    run.screen.addEvent("t", LOGPRINT_PRINT_STOPPED, 1);
    run.screen.addCompleted("t", "h", 2);
    run.flush();
    QVERIFY(!QFileInfo::exists(historyFolder() + "/print_log.dat"));
    QCOMPARE(int(readSummaries(historyFolder() + "/print_summary.dat").size()), 1);
    // The list in memory must stay empty too, not just the file.
    QVERIFY(printLogServer->getLogList()->empty());

    // A clear still removes what exists.
    emit run.screen.triggerClearPrintState();
    run.flush();
    QVERIFY(!QFileInfo::exists(historyFolder() + "/print_summary.dat"));
}

// listIndex and size are what is asked for, answerIndex is the start the answer reports, and files
// are the entries expected from a list of twelve.
void TestPrintLogTask::pages_data()
{
    QTest::addColumn<int>("listIndex");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("answerIndex");
    QTest::addColumn<QStringList>("files");

    // The last page starts at 12 - 5 = 7 and holds entries 7 to 11.
    QTest::newRow("-1 is the last page") << -1 << 5 << 7 << fileRange(7, 11);
    // Only two entries are left from 10 on, so the page is shorter than asked; the start is not
    // moved back to fill it.
    QTest::newRow("from 10") << 10 << 5 << 10 << fileRange(10, 11);
    QTest::newRow("12 is past the end: the last page") << 12 << 5 << 7 << fileRange(7, 11);
    QTest::newRow("the first page") << 0 << 5 << 0 << fileRange(0, 4);
    // 12 - 20 is below zero, so the start is held at 0 and the whole list is returned.
    QTest::newRow("larger than the list") << -1 << 20 << 0 << fileRange(0, 11);
    // An empty page still reports the index that was asked for.
    QTest::newRow("size 0") << 3 << 0 << 3 << QStringList();
    // Sizes at the ends of an int: the page is cut without overflow.
    QTest::newRow("-1 and the largest size") << -1 << INT_MAX << 0 << fileRange(0, 11);
    // 12 - INT_MIN does not fit an int, so the start is held at INT_MAX, which lies past every
    // entry.
    QTest::newRow("-1 and the smallest size") << -1 << INT_MIN << INT_MAX << QStringList();
    // 11 + INT_MAX would not fit either; the page ends with the list and holds just the last
    // entry.
    QTest::newRow("from 11 with the largest size") << 11 << INT_MAX << 11 << fileRange(11, 11);
}

void TestPrintLogTask::pages()
{
    QFETCH(int, listIndex);
    QFETCH(int, size);
    QFETCH(int, answerIndex);
    QFETCH(QStringList, files);

    // The list has to be on disk before the task starts, since it is loaded at start-up.
    QVERIFY(writeSummaries(historyFolder() + "/print_summary.dat", twelveTasks()));
    Running run;
    const SummaryTaskListQueryInfo info = run.query(listIndex, size);
    QCOMPARE(run.lastSocket, qintptr(17));
    QCOMPARE(info.descriptor, qint64(99));
    QCOMPARE(info.listIndex, answerIndex);
    QCOMPARE(info.itemSize, files.size());
    QCOMPARE(pageFiles(info), files);
    QCOMPARE(info.allCount, 12);
    QCOMPARE(info.filteredCount, 12);
    QCOMPARE(info.lockFailed, 0);
    // The request is echoed unchanged beside the resolved values: for -1 and 5, requestListIndex
    // stays -1 while listIndex is 7.
    QCOMPARE(info.requestListIndex, listIndex);
    QCOMPARE(info.requestQuerySize, size);
    // 100 + 200 + ... + 1200, and the estimates 1 + ... + 12 (and half).
    QCOMPARE(info.summaryTaskAllPrintTime, qint64(7800));
    QCOMPARE(info.summaryTaskAllFilamentUsed1, 78.0f);
    QCOMPARE(info.summaryTaskAllFilamentUsed2, 39.0f);
    QCOMPARE(info.summaryTaskAllFilamentUsed, 117.0f);
    // Without a keyword the filter totals stay 0, even though filteredCount is the full 12.
    QCOMPARE(info.summaryTaskFilterPrintTime, qint64(0));
    QCOMPARE(info.summaryTaskFilterFilamentUsed, 0.0f);
}

// With a keyword, paging works on the matching entries alone, and a second set of totals covers
// just those.
void TestPrintLogTask::keywordTotals()
{
    QVERIFY(writeSummaries(historyFolder() + "/print_summary.dat", twelveTasks()));
    Running run;

    SummaryTaskListQueryInfo info = run.query(0, 5, "red");
    QCOMPARE(info.filteredCount, 3);
    QCOMPARE(pageFiles(info), (QStringList{"file-2.gcode", "file-5.gcode", "file-9.gcode"}));
    QCOMPARE(info.summaryTaskFilterPrintTime, qint64(300 + 600 + 1000));
    QCOMPARE(info.summaryTaskFilterFilamentUsed1, 3.0f + 6.0f + 10.0f);
    QCOMPARE(info.summaryTaskFilterFilamentUsed2, 1.5f + 3.0f + 5.0f);
    QCOMPARE(info.summaryTaskFilterFilamentUsed, 28.5f);
    QCOMPARE(info.requestKeyword, QString("red"));
    // The last page of the filtered list.
    info = run.query(-1, 2, "red");
    QCOMPARE(info.listIndex, 1);
    QCOMPARE(pageFiles(info), (QStringList{"file-5.gcode", "file-9.gcode"}));

    // A keyword that matches nothing: no entries, the full totals.
    info = run.query(-1, 5, "blue");
    QCOMPARE(info.filteredCount, 0);
    QCOMPARE(info.itemSize, 0);
    QCOMPARE(info.listIndex, 0);
    QCOMPARE(info.allCount, 12);
    QCOMPARE(info.summaryTaskAllPrintTime, qint64(7800));
    QCOMPARE(info.summaryTaskFilterPrintTime, qint64(0));
}

// A page query can also carry a tag change. When several summaries share the task hash, the one
// furthest on in the list gets the tag.
void TestPrintLogTask::tagChangeKeepsToNewestAndRewritesFactoryFile()
{
    // Set before the task is made, so that its file names are the factory ones from the start.
    isFactoryMode = true;
    std::vector<PrintSummmaryItem> items = twelveTasks();
    items[3].taskHash = "shared";
    items[8].taskHash = "shared";
    QVERIFY(writeSummaries(historyFolder() + "/test_summary.dat", items));
    QVERIFY(writeSummaries(historyFolder() + "/print_summary.dat", {summaryRecord("other", "", 0)}));
    // The bytes are kept so that the end of the test can show the normal summary file was left
    // alone.
    const QByteArray normalBefore = kwqtest::readHostFile(historyFolder() + "/print_summary.dat");

    Running run;
    QCOMPARE(run.inspect().summaryFile(), historyFolder() + "/test_summary.dat");
    QCOMPARE(run.inspect().logFile(), historyFolder() + "/test_log.dat");
    QCOMPARE(run.inspect().cfgFile(), historyFolder() + "/test_log.cfg");
    // The page spans all twelve entries, so entry 8 can be looked up in the same answer that made
    // the change.
    const SummaryTaskListQueryInfo info = run.query(0, 12, QString(), "shared", "green");
    QCOMPARE(info.itemSize, 12);

    const std::vector<PrintSummmaryItem> stored = readSummaries(historyFolder() + "/test_summary.dat");
    QCOMPARE(int(stored.size()), 12);
    QCOMPARE(stored[8].userTag, QString("green"));
    QCOMPARE(stored[3].userTag, QString());
    QCOMPARE(kwqtest::readHostFile(historyFolder() + "/print_summary.dat"), normalBefore);
    // The page answers with the changed list.
    SummaryTaskListItemInfo item;
    QVERIFY(info.getSummaryTaskItem(8, item));
    QCOMPARE(item.userTag, QString("green"));
}

void TestPrintLogTask::busySummaryAnswersFromCache()
{
    QVERIFY(writeSummaries(historyFolder() + "/print_summary.dat", twelveTasks()));
    Running run;
    // A record added after start-up changes the store, not the cache.
    run.screen.addCompleted("late", "h", 40);
    run.flush();

    QSignalSpy answers(run.runner.task.get(), &PrintLogProcessTask::response_summarytasklistinfo);
    SummaryTaskListQueryCommand q;
    q.listIndex = 0;
    q.querySize = 5;
    // The test holds the lock so that the task cannot reach the list. No flush may be called until
    // the unlock: if the task were waiting for this lock, both threads would block each other.
    printSummaryServer->lock();
    emit run.screen.request_summarytasklistinfo(q, qintptr(3), qint64(4));
    // Keeps the lock held long enough for the task to give up on it and fall back to its cached
    // totals.
    QTest::qWait(300);
    printSummaryServer->unlock();
    QTRY_COMPARE(answers.count(), 1);
    const SummaryTaskListQueryInfo info = answers.first().at(1).value<SummaryTaskListQueryInfo>();
    QCOMPARE(info.lockFailed, 1);
    // 12 and not 13: the late record is missing, which proves that the figures come from the
    // cache. Such an answer carries totals but no entries.
    QCOMPARE(info.allCount, 12);
    QCOMPARE(info.summaryTaskAllPrintTime, qint64(7800));
    QCOMPARE(info.summaryTaskAllFilamentUsed, 117.0f);
    QCOMPARE(info.itemSize, 0);
    QCOMPARE(info.filteredCount, 0);
    QCOMPARE(info.getSummaryTaskItemCount(), 0);
    QCOMPARE(info.descriptor, qint64(4));

    // With the list free again the answer is fresh.
    QCOMPARE(run.query(0, 5).allCount, 13);
}

void TestPrintLogTask::clearRemovesHistoryAndCopies()
{
    const QString stat = applicationFolder(APP_STAT_DIR);
    // Each folder gets two ordinary files, a hidden file and a subfolder, to show which of them
    // the clear takes away.
    for (const QString &dir : {stat + "/print", stat + "/video"}) {
        QVERIFY(QDir().mkpath(dir + "/keep-folder"));
        QVERIFY(kwqtest::writeHostFile(dir + "/copy.data", "x"));
        QVERIFY(kwqtest::writeHostFile(dir + "/other.mjpg", "x"));
        QVERIFY(kwqtest::writeHostFile(dir + "/.hidden", "x"));
    }
    Running run;
    run.screen.addCompleted("t", "h", 1);
    run.flush();
    // Written by the test itself, and only after the flush, so that the clear finds a
    // configuration file to remove.
    QVERIFY(kwqtest::writeHostFile(historyFolder() + "/print_log.cfg", "{}"));
    QSignalSpy cleared(run.runner.task.get(), &PrintLogProcessTask::clearLogFinished);

    emit run.screen.triggerClearPrintState();
    run.flush();
    QCOMPARE(cleared.count(), 1);
    for (const char *name : {"/print_log.dat", "/print_summary.dat", "/print_log.cfg"})
        QVERIFY2(!QFileInfo::exists(historyFolder() + name), name);
    for (const QString &dir : {stat + "/print", stat + "/video"}) {
        // Ordinary files go whatever their ending; hidden files and subfolders stay. The Hidden
        // flag is needed for .hidden to be listed at all.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{".hidden", "keep-folder"}));
    }
    QVERIFY(printLogServer->getLogList()->empty());
    // The clear has to empty the store in memory and its totals as well, or old entries would
    // still be answered to queries.
    printSummaryServer->lock();
    QVERIFY(printSummaryServer->getSummaryListPtr()->empty());
    QCOMPARE(printSummaryServer->summaryTaskAllPrintTime, qint64(0));
    printSummaryServer->unlock();
    QCOMPARE(run.query(0, 5).allCount, 0);

    // The next completed print starts new files.
    run.screen.addCompleted("t2", "h2", 2);
    run.flush();
    QCOMPARE(int(readLog(historyFolder() + "/print_log.dat").size()), 1);
    QCOMPARE(readSummaries(historyFolder() + "/print_summary.dat").at(0).taskHash, QString("t2"));
}

void TestPrintLogTask::folderRemovedUnderRunningTask()
{
    Running run;
    run.screen.addEvent("t", LOGPRINT_PRINT_RUNNING, 1);
    run.flush();
    // The flush before this leaves the task idle, so the folder is not removed in the middle of a
    // write. The running record goes with it.
    QVERIFY(QDir(historyFolder()).removeRecursively());

    run.screen.addEvent("t", LOGPRINT_PRINT_PAUSED, 2);
    run.screen.addCompleted("t", "h", 3);
    run.flush();
    // The folder is made again and nothing is lost: the log file holds the
    // two records written after the removal.
    const std::vector<PrintLogItem> log = readLog(historyFolder() + "/print_log.dat");
    QCOMPARE(int(log.size()), 2);
    QCOMPARE(log[0].state, qint32(LOGPRINT_PRINT_PAUSED));
    QCOMPARE(log[1].state, qint32(LOGPRINT_PRINT_COMPLETED));
    QCOMPARE(int(readSummaries(historyFolder() + "/print_summary.dat").size()), 1);
}

KWQ_TEST_MAIN(TestPrintLogTask)
#include "tst_printlogtask.moc"
