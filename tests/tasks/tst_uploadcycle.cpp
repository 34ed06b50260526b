// The print-log task's upload cycle against the stand-in cloud endpoint,
// with the cycle's waits shortened: batches and what moves the position,
// retries, the service's sync answers, the log tag search, a restart, and
// clears at the moments that matter.

#include "cloudpeer.h"
#include "printlogfixture.h"
#include "printloginspector.h"
#include "testroot.h"

#include <QSignalSpy>
#include <utility>
#include <QtTest>

using namespace cloudtest;
using namespace printlogtest;

namespace {

// The cycle's waits in these tests (start, collect, next batch, retry).
PrintLogProcessTask::Timings shortWaits()
{
    // The next-batch and retry waits are set far apart on purpose: tests tell from the gap between
    // two uploads which of them ran, so 300 ms and 1500 ms must stay clearly on either side of the
    // limits checked below.
    PrintLogProcessTask::Timings t;
    t.startSyncDelayMs = 50;
    t.collectDelayMs = 50;
    t.nextBatchDelayMs = 300;
    t.retryDelayMs = 1500;
    return t;
}

// An upper limit, not a delay: the QTRY macros return as soon as their condition holds. It has to
// cover the slowest case, three uploads with two retry waits of 1.5 s between them.
constexpr int kWaitMs = 10000;

// One run of the task with the signals that feed it. The members are destroyed in reverse order,
// so the runner goes before the screen whose signals it is wired to; keep that declaration order.
struct Running
{
    explicit Running(bool uploads = true)
        : runner(new PrintLogProcessTask(uploads, QStringLiteral("Kelvo3D Plover"), QStringLiteral("SN7"),
                                         QStringLiteral("en")))
    {
        // Wired before the start, so no signal emitted by a test can miss the task. The flush then
        // returns once the task's thread has worked off what was queued ahead of it.
        screen.wire(runner.task.get());
        runner.start();
        flush();
    }
    // Posts an empty call and blocks until the task's thread has run it, so calls queued earlier
    // are done by then. Calling it from the task's own thread would deadlock.
    void flush() { QMetaObject::invokeMethod(runner.task.get(), [] {}, Qt::BlockingQueuedConnection); }
    // Read the task's state on its thread.
    template <class F>
    auto read(F f)
    {
        // The result type is deduced from f and must be default constructible and assignable,
        // because the lambda fills the value in by reference. The test gets a copy and holds
        // nothing that the task may change later.
        decltype(f(std::declval<PrintLogInspector &>())) value{};
        PrintLogInspector in(runner.task.get());
        in.onThread([&] { value = f(in); });
        return value;
    }

    ScreenSignals screen;
    TaskRunner<PrintLogProcessTask> runner;
};

QString logPath()
{
    return historyFolder() + "/print_log.dat";
}
QString cfgPath()
{
    return historyFolder() + "/print_log.cfg";
}

// The texts of the records in the print log file, in file order.
QList<QByteArray> logTexts()
{
    // Read from the file at each call, so take the list after the records of interest have been
    // written and before a clear.
    QList<QByteArray> texts;
    for (const PrintLogItem &item : readLog(logPath()))
        texts << textOf(item);
    return texts;
}

QJsonObject readCfg()
{
    // Text that does not parse gives an empty object, so a poll can start before the file is
    // complete. A missing number then reads as 0, not as the -1 that means no summary was
    // uploaded.
    return QJsonDocument::fromJson(kwqtest::readHostFile(cfgPath())).object();
}

// The log (or sum) texts of an upload request, in order.
QList<QByteArray> sent(const QJsonObject &request, const char *prefix)
{
    // The fields are numbered from 1 (log1, log2 and so on) and the first empty one ends the list,
    // so a gap in the numbering would hide whatever follows it.
    QList<QByteArray> texts;
    for (int i = 1;; ++i) {
        const QString value = bodyValue(request, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i));
        if (value.isEmpty())
            return texts;
        texts << value.toLatin1();
    }
}

// The upload requests among the requests (not the sync).
QList<QJsonObject> uploads(const QList<QJsonObject> &requests)
{
    QList<QJsonObject> list;
    for (const QJsonObject &r : requests) {
        if (r.value("page").toString() == "send.php")
            list << r;
    }
    return list;
}

qint64 textBytes(const QList<QByteArray> &texts)
{
    // A record stands in the file as its text between "[" and "]", hence the 2. Texts of 40 and 50
    // bytes take 42 + 52 = 94 bytes, which is the offset just behind them.
    qint64 n = 0;
    for (const QByteArray &t : texts)
        n += t.size() + 2;
    return n;
}

} // namespace

// The tests share one peer, whose request list keeps growing, so each test looks at the requests
// from its own starting count onwards. Each builds its own task and sets the peer's reply before
// triggering the upload.
class TestUploadCycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sevenRecordsGoAsFiveThenTwo();
    void partialAcceptanceSendsTheRestAgain();
    void unconfirmedBatchIsRetried();
    void syncRestartsBothHistories();
    void syncTagSetsTheOffset();
    void tagSearch_data();
    void tagSearch();
    void restoreChecks();
    void restartResumesFromThePositionFile();
    void clearWhileIdleThenRecordIsUploaded();
    void clearDuringRequestKeepsTheFreshPosition();
    void uploadsDisabledWriteNoPosition();

private:
    Authority ca;
    CloudPeer peer;
    int seen = 0; // requests before the test
    // Index 0 is the first request since the count was taken, which in these tests is the sync
    // when uploads are on. The list is built anew at each call and can grow between two calls.
    QList<QJsonObject> fresh() const { return peer.requests().mid(seen); }
};

void TestUploadCycle::initTestCase()
{
    QVERIFY(ca.make());
    QVERIFY(peer.start(ca, "good"));
    // The waits are static and shared by every task, so they are set before the first one is
    // created.
    PrintLogProcessTask::setTimings(shortWaits());
    useCloud(ca, peer.port);
    QVERIFY(warmUpClient());
}

void TestUploadCycle::init()
{
    resetHistory();
    useCloud(ca, peer.port);
    peer.setReply(QJsonObject{{"mode", "accept"}});
    // Counted last, after the reset, so requests left over from the test before stay out of
    // fresh().
    seen = peer.requests().size();
}

void TestUploadCycle::cleanup()
{
    // Qt Test runs this also after a failed check has left the test function early, so a special
    // reply does not outlast its test.
    peer.setReply(QJsonObject{{"mode", "accept"}});
}

// Follows one full cycle: the sync, a batch of five, the remaining two after the next-batch wait,
// then idle with the position saved.
void TestUploadCycle::sevenRecordsGoAsFiveThenTwo()
{
    Running run;
    for (int i = 0; i < 7; ++i)
        run.screen.addEvent("task", LOGPRINT_PRINT_RUNNING, i);
    emit run.screen.triggerStartSendLog();
    // Two requests are the sync and the first batch. The 300 ms before the next batch are the time
    // in which the state in between can be looked at.
    QTRY_COMPARE_WITH_TIMEOUT(fresh().size(), 2, kWaitMs);
    QCOMPARE(fresh().at(0).value("page").toString(), QString("sync.php"));
    const QList<QByteArray> texts = logTexts();
    QCOMPARE(texts.size(), 7);
    QCOMPARE(sent(fresh().at(1), "log"), texts.mid(0, 5));
    // The next two come from the records read back before, not the file.
    QTRY_COMPARE_WITH_TIMEOUT(run.read([](PrintLogInspector &in) { return in.offset(); }), textBytes(texts.mid(0, 5)),
                              kWaitMs);
    QCOMPARE(run.read([](PrintLogInspector &in) { return in.staged(); }), 2);

    QTRY_COMPARE_WITH_TIMEOUT(fresh().size(), 3, kWaitMs);
    QCOMPARE(sent(fresh().at(2), "log"), texts.mid(5, 2));
    QVERIFY(sent(fresh().at(2), "sum").isEmpty());
    // Waiting for idle matters here: the request is already in the peer's list before its answer
    // has moved the position, so the file could still hold the older one.
    QTRY_VERIFY_WITH_TIMEOUT(run.read([](PrintLogInspector &in) { return in.idle(); }), kWaitMs);
    const QJsonObject cfg = readCfg();
    // The offset is stored as text, while the summary index is a number. With seven of seven
    // records accepted the offset equals the file size and the tag is the last record.
    QCOMPARE(cfg.value("log_offset").toString(), QString::number(QFileInfo(logPath()).size()));
    QCOMPARE(cfg.value("log_tag").toString().toLatin1(), texts.at(6));
    QCOMPARE(cfg.value("summary_index").toInt(), -1);
    // Still three requests at idle, so no empty batch was sent after the last record.
    QCOMPARE(fresh().size(), 3);
}

void TestUploadCycle::partialAcceptanceSendsTheRestAgain()
{
    // The answer confirms only the first three log records of a batch, whatever the batch holds.
    peer.setReply(QJsonObject{{"mode", "accept"}, {"log_accept", 3}});
    Running run;
    for (int i = 0; i < 5; ++i)
        run.screen.addEvent("task", LOGPRINT_PRINT_PAUSED, i);
    for (int i = 0; i < 2; ++i)
        run.screen.addCompleted(QStringLiteral("done%1").arg(i), "data", i);
    emit run.screen.triggerStartSendLog();
    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 1, kWaitMs);
    // Switched as soon as the first upload is seen, well inside the next-batch wait, so the second
    // upload is accepted whole.
    peer.setReply(QJsonObject{{"mode", "accept"}});
    const QList<QByteArray> texts = logTexts();
    QCOMPARE(texts.size(), 7); // five events and the two completions
    QCOMPARE(sent(uploads(fresh()).at(0), "log"), texts.mid(0, 5));
    QCOMPARE(sent(uploads(fresh()).at(0), "sum").size(), 2);

    // Three of five: the offset moves past them, the third is the tag, and
    // both summaries are in.
    QTRY_COMPARE_WITH_TIMEOUT(readCfg().value("log_offset").toString(), QString::number(textBytes(texts.mid(0, 3))),
                              kWaitMs);
    QCOMPARE(readCfg().value("log_tag").toString().toLatin1(), texts.at(2));
    // The index is zero-based and names the last uploaded summary: 1 means both of the two.
    QCOMPARE(readCfg().value("summary_index").toInt(), 1);

    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 2, kWaitMs);
    const QList<QJsonObject> sends = uploads(fresh());
    // The second upload holds just the two records left over from the first five. Records six and
    // seven are in the file but wait for a later batch.
    QCOMPARE(sent(sends.at(1), "log"), texts.mid(3, 2));
    QVERIFY(sent(sends.at(1), "sum").isEmpty());
    // Sent again after the next-batch wait, not the retry wait.
    const double gap = sends.at(1).value("time").toDouble() - sends.at(0).value("time").toDouble();
    // The limits enclose the 300 ms wait with room for a slow machine and stay below the 1500 ms
    // of a retry.
    QVERIFY2(gap >= 0.25 && gap < 1.3, qPrintable(QString::number(gap)));
}

void TestUploadCycle::unconfirmedBatchIsRetried()
{
    // The raw body answers the sync as well as the uploads. A failed sync does not hold the
    // uploads back, as the three sends below show.
    peer.setReply(QJsonObject{{"mode", "raw"}, {"body", R"({"code":500})"}});
    QDir().mkpath(historyFolder());
    // Written by hand so that the comparison further down is byte for byte: a rewrite in another
    // layout would show up even if the values were the same.
    const QByteArray cfgBefore = R"({"version":1,"log_offset":"0","summary_index":-1,"log_tag":"","summary_tag":""})";
    QVERIFY(kwqtest::writeHostFile(cfgPath(), cfgBefore));
    Running run;
    run.screen.addEvent("task", LOGPRINT_PRINT_RUNNING, 1);
    run.screen.addEvent("task", LOGPRINT_PRINT_RUNNING, 2);
    emit run.screen.triggerStartSendLog();
    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 3, kWaitMs);
    const QList<QJsonObject> sends = uploads(fresh());
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(sent(sends.at(i), "log"), sent(sends.at(0), "log"));
        const double gap = sends.at(i).value("time").toDouble() - sends.at(i - 1).value("time").toDouble();
        // Just under the 1.5 s retry wait, so a resend after the 300 ms next-batch wait would fail
        // here.
        QVERIFY2(gap >= 1.4, qPrintable(QString::number(gap)));
    }
    QCOMPARE(kwqtest::readHostFile(cfgPath()), cfgBefore);

    // The service is back: the batch goes and the position moves.
    peer.setReply(QJsonObject{{"mode", "accept"}});
    QTRY_COMPARE_WITH_TIMEOUT(readCfg().value("log_offset").toString(), QString::number(QFileInfo(logPath()).size()),
                              kWaitMs);
}

void TestUploadCycle::syncRestartsBothHistories()
{
    std::vector<PrintLogItem> records{logRecord("a", 1), logRecord("b", 2), logRecord("c", 3)};
    QVERIFY(writeLog(logPath(), records));
    std::vector<PrintSummmaryItem> summaries{summaryRecord("a", "", 1), summaryRecord("b", "", 2)};
    QVERIFY(writeSummaries(historyFolder() + "/print_summary.dat", summaries));
    // Everything counts as uploaded.
    QJsonObject cfg{{"version", 1},
                    {"log_offset", QString::number(QFileInfo(logPath()).size())},
                    {"summary_index", 1},
                    {"log_tag", QString::fromLatin1(textOf(records[2]))},
                    {"summary_tag", QString::fromLatin1(textOf(summaries[1]))}};
    QVERIFY(kwqtest::writeHostFile(cfgPath(), QJsonDocument(cfg).toJson()));
    peer.setReply(QJsonObject{{"mode", "accept"}, {"sync", QJsonObject{{"log_result", 2}, {"summary_result", 2}}}});

    Running run;
    // Checked before the trigger: the stored position was really taken over, so the full upload
    // below is the work of the sync answer and not of a failed restore.
    QCOMPARE(run.read([](PrintLogInspector &in) { return in.summaryIndex(); }), 1);
    emit run.screen.triggerStartSendLog();
    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 1, kWaitMs);
    // The sync told the service where the printer stood.
    QCOMPARE(bodyValue(fresh().at(0), "log_tag").toLatin1(), textOf(records[2]));
    QCOMPARE(fresh().at(0).value("body").toObject().value("summary_index").toInt(), 1);
    const QJsonObject send = uploads(fresh()).at(0);
    // Three records fit into one batch of five, so the whole log history and both summaries go in
    // a single upload.
    QCOMPARE(sent(send, "log"), (QList<QByteArray>{textOf(records[0]), textOf(records[1]), textOf(records[2])}));
    QCOMPARE(sent(send, "sum"), (QList<QByteArray>{textOf(summaries[0]), textOf(summaries[1])}));
}

void TestUploadCycle::syncTagSetsTheOffset()
{
    // 19 bytes without a record, the tag's record at 19, then records and
    // filler up to 5000 bytes.
    const PrintLogItem tag = logRecord("tagged", 1);
    QByteArray file(19, '.');
    file += "[" + textOf(tag) + "]";
    for (int i = 2; file.size() < 4000; ++i)
        file += "[" + textOf(logRecord("later", i)) + "]";
    // The loop stops at the first size of 4000 or more, so the filler brings the file to exactly
    // 5000 bytes as long as a record is shorter than 1000.
    file += QByteArray(5000 - file.size(), '-');
    QDir().mkpath(historyFolder());
    QVERIFY(kwqtest::writeHostFile(logPath(), file));
    peer.setReply(QJsonObject{{"mode", "raw"}, {"body", QString(R"({"code":200,"log_result":1,"log_tag":"%1"})")
                                                            .arg(QString::fromLatin1(textOf(tag)))}});

    Running run;
    emit run.screen.triggerStartSendLog();
    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 1, kWaitMs);
    // No upload is confirmed with this reply, so the offset stays where the
    // sync put it, and the tag's record is sent again first.
    QCOMPARE(run.read([](PrintLogInspector &in) { return in.offset(); }), qint64(19));
    QCOMPARE(run.read([](PrintLogInspector &in) { return in.logTag().taskHash; }), QString("tagged"));
    QCOMPARE(sent(uploads(fresh()).at(0), "log").first(), textOf(tag));
}

void TestUploadCycle::tagSearch_data()
{
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("tagAt"); // where the tag's "[" stands; -1: not in the file
    QTest::addColumn<qint64>("offset");

    QTest::newRow("20 bytes into a 5,000-byte file") << 5000 << 19 << qint64(19);
    QTest::newRow("in the first 3,000 bytes of 23,000") << 23000 << 1500 << qint64(1500);
    QTest::newRow("one byte into 23,000") << 23000 << 1 << qint64(1);
    QTest::newRow("across the boundary at 13,000") << 23000 << 12990 << qint64(12990);
    QTest::newRow("in the last block") << 23000 << 22000 << qint64(22000);
    // A tag that is not found gives offset 0, so the log would be sent from its start.
    QTest::newRow("not in the file") << 23000 << -1 << qint64(0);
}

void TestUploadCycle::tagSearch()
{
    QFETCH(int, fileSize);
    QFETCH(int, tagAt);
    QFETCH(qint64, offset);

    const PrintLogItem tag = logRecord("tag", 9);
    const QByteArray record = "[" + textOf(tag) + "]";
    // The record overwrites as many filler bytes as it is long, so the file keeps its size and the
    // tag's distance from both ends is exact.
    QByteArray file(fileSize, '.');
    if (tagAt >= 0)
        file.replace(tagAt, record.size(), record);
    QDir().mkpath(historyFolder());
    QVERIFY(kwqtest::writeHostFile(logPath(), file));

    Running run(false);
    // A value that no row expects, so a search that did not run cannot pass for a result of 0.
    qint64 found = -2;
    PrintLogInspector in(run.runner.task.get());
    in.onThread([&] {
        in.setLogTag(SendListItem{"tag", textOf(tag)});
        found = in.findLogTag();
    });
    QCOMPARE(found, offset);
}

void TestUploadCycle::restoreChecks()
{
    // An offset past the end of a log that does not hold the tag, and a
    // summary index past the end of the list: both start over.
    QVERIFY(writeLog(logPath(), {logRecord("a", 1)}));
    QVERIFY(writeSummaries(historyFolder() + "/print_summary.dat",
                           {summaryRecord("a", "", 1), summaryRecord("b", "", 2), summaryRecord("c", "", 3)}));
    QJsonObject cfg{{"log_offset", "999999"},
                    {"summary_index", 5},
                    {"log_tag", QString::fromLatin1(textOf(logRecord("gone", 7)))},
                    {"summary_tag", "not a record"}};
    QVERIFY(kwqtest::writeHostFile(cfgPath(), QJsonDocument(cfg).toJson()));
    {
        // Uploads are off, so nothing moves the position after the restore. The inner scope ends
        // this run before the files are changed for the next.
        Running run(false);
        QCOMPARE(run.read([](PrintLogInspector &in) { return in.offset(); }), qint64(0));
        QCOMPARE(run.read([](PrintLogInspector &in) { return in.summaryIndex(); }), -1);
        // The tag is kept although the log does not hold it; only the offset falls back to 0. A
        // tag text that is no record is dropped instead.
        QCOMPARE(run.read([](PrintLogInspector &in) { return in.logTag().taskHash; }), QString("gone"));
        QVERIFY(run.read([](PrintLogInspector &in) { return in.summaryTag().buffer; }).isEmpty());
    }
    // A number where the offset's text belongs, and a damaged file.
    printSummaryServer->clearLocked();
    QVERIFY(kwqtest::writeHostFile(cfgPath(), R"({"log_offset": 12, "summary_index": 1})"));
    {
        Running run(false);
        QCOMPARE(run.read([](PrintLogInspector &in) { return in.offset(); }), qint64(0));
        // The fields are judged one by one: the offset of the wrong type becomes 0, while index 1
        // is valid for the three summaries in the file and stays.
        QCOMPARE(run.read([](PrintLogInspector &in) { return in.summaryIndex(); }), 1);
    }
    // The summary list in memory is global and outlives a run, so it is emptied before the next
    // task loads the file.
    printSummaryServer->clearLocked();
    QVERIFY(kwqtest::writeHostFile(cfgPath(), R"({"log_offset": "12", "summary_index": )"));
    {
        Running run(false);
        // The text breaks off after the offset, so it does not parse as a whole and even the
        // readable "12" is not used.
        QCOMPARE(run.read([](PrintLogInspector &in) { return in.offset(); }), qint64(0));
        QCOMPARE(run.read([](PrintLogInspector &in) { return in.summaryIndex(); }), -1);
    }
}

void TestUploadCycle::restartResumesFromThePositionFile()
{
    QList<QByteArray> firstTexts;
    {
        Running run;
        for (int i = 0; i < 3; ++i)
            run.screen.addEvent("task", LOGPRINT_PRINT_RUNNING, i);
        emit run.screen.triggerStartSendLog();
        QTRY_VERIFY_WITH_TIMEOUT(run.read([](PrintLogInspector &in) { return in.idle(); }), kWaitMs);
        firstTexts = logTexts();
    }
    QCOMPARE(uploads(fresh()).size(), 1);
    // A new run: its own records in memory, the files as the last one left them.
    printLogServer->clear();
    printSummaryServer->clearLocked();
    // Moves the starting count, so the second run's sync is again at index 0.
    seen = peer.requests().size();
    Running run;
    QCOMPARE(run.read([](PrintLogInspector &in) { return in.offset(); }), QFileInfo(logPath()).size());
    run.screen.addEvent("task", LOGPRINT_PRINT_STOPPED, 3);
    run.screen.addEvent("task", LOGPRINT_PRINT_STOPPED, 4);
    emit run.screen.triggerStartSendLog();
    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 1, kWaitMs);
    // The sync names the last record accepted in the first run, the third of three, which shows
    // that the tag also came through the file.
    QCOMPARE(bodyValue(fresh().at(0), "log_tag").toLatin1(), firstTexts.at(2));
    QCOMPARE(sent(uploads(fresh()).at(0), "log"), logTexts().mid(3, 2));
}

void TestUploadCycle::clearWhileIdleThenRecordIsUploaded()
{
    Running run;
    run.screen.addEvent("task", LOGPRINT_PRINT_RUNNING, 1);
    emit run.screen.triggerStartSendLog();
    QTRY_VERIFY_WITH_TIMEOUT(run.read([](PrintLogInspector &in) { return in.idle(); }), kWaitMs);
    QCOMPARE(uploads(fresh()).size(), 1);

    // There is no second start signal: the new record alone has to wake the idle task after the
    // clear.
    emit run.screen.triggerClearPrintState();
    run.screen.addCompleted("next", "data", 2);
    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 2, kWaitMs);
    const QJsonObject send = uploads(fresh()).at(1);
    // Compared with the whole file, so the offset must have gone back to 0 with the clear; the old
    // one would have skipped records of the new log.
    QCOMPARE(sent(send, "log"), logTexts());
    QCOMPARE(sent(send, "sum").size(), 1);
}

void TestUploadCycle::clearDuringRequestKeepsTheFreshPosition()
{
    // The upload is answered, accepting everything, only after the clear.
    peer.setReply(QJsonObject{{"mode", "accept"}, {"delay", 1.0}});
    Running run;
    for (int i = 0; i < 3; ++i)
        run.screen.addCompleted(QStringLiteral("old%1").arg(i), "data", i);
    emit run.screen.triggerStartSendLog();
    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 1, kWaitMs);
    QCOMPARE(sent(uploads(fresh()).at(0), "sum").size(), 3);
    emit run.screen.triggerClearPrintState();
    // Makes sure the clear has been handled on the task's thread while the answer is still held
    // back, which is the order this test is about.
    run.flush();
    peer.setReply(QJsonObject{{"mode", "accept"}});
    run.screen.addCompleted("new", "data", 9);

    // The late answer does not count the new history as uploaded: the new
    // summary is the first one sent.
    QTRY_COMPARE_WITH_TIMEOUT(uploads(fresh()).size(), 2, kWaitMs);
    const QJsonObject send = uploads(fresh()).at(1);
    const std::vector<PrintSummmaryItem> summaries = readSummaries(historyFolder() + "/print_summary.dat");
    // The late answer covers three summaries. Applied to the new history it would put the index at
    // 2, past the one summary there is, and that one would be skipped.
    QCOMPARE(int(summaries.size()), 1);
    QCOMPARE(sent(send, "sum"), QList<QByteArray>{textOf(summaries[0])});
    QCOMPARE(sent(send, "log"), logTexts());
    QTRY_COMPARE_WITH_TIMEOUT(readCfg().value("summary_index").toInt(), 0, kWaitMs);
}

void TestUploadCycle::uploadsDisabledWriteNoPosition()
{
    Running run(false);
    run.screen.addEvent("task", LOGPRINT_PRINT_RUNNING, 1);
    emit run.screen.triggerStartSendLog();
    // A fixed wait, as there is no event to wait for. 400 ms cover the start, collect and
    // next-batch waits together (50 + 50 + 300).
    QTest::qWait(400);
    QVERIFY(fresh().isEmpty());
    QVERIFY(!QFileInfo::exists(cfgPath()));
    // With uploads off the task does not reach the idle state, so idle cannot serve as a sign of
    // completion here.
    QVERIFY(!run.read([](PrintLogInspector &in) { return in.idle(); }));
}

KWQ_TEST_MAIN(TestUploadCycle)
#include "tst_uploadcycle.moc"
