// The copy and move job: one outcome per job, reported with its target
// folder, on a thread of its own; G-code files take their print data file;
// copies never overwrite; moves into their own folder or below move nothing.

#include "tasks/filecopymovetask.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>

#include <vector>

// Each case builds a small tree under base, hands jobs to FileCopyMoveTask::start and compares
// both the collected reports and what is left on disk. The slots only record: onResult keeps
// target and outcome in order of arrival, and the two counters tell when a job and its thread have
// been destroyed. init() clears that shared state, so a case starts from zero, while several jobs
// inside one case add up.
class TestFileCopyMoveTask : public QObject
{
    Q_OBJECT

public slots:
    void onResult(QString dirName, bool result) { results.append({dirName, result}); }
    void onJobDestroyed() { ++jobsGone; }
    void onThreadDestroyed() { ++threadsGone; }

private slots:
    void init();
    void emptyListReportsFalseOnce();
    void moveIntoItselfMovesNothing_data();
    void moveIntoItselfMovesNothing();
    void gcodeTakesItsDataFileAndCopiesNeverOverwrite();
    void twoJobsReportTheirOwn();
    void jobOutlivingItsCreatorsThreadIsDeleted();

private:
    // Start one job and wait until it and its thread are gone.
    void run(bool copy, const std::vector<QString> &paths, const QString &target, int expectedJobs = 1);
    QString make(const QString &relative, const QByteArray &content = "x");

    // Absolute path of the case's folder inside the test root; targets and expected results are
    // built from it.
    QString base;
    QList<QPair<QString, bool>> results;
    int jobsGone = 0;
    int threadsGone = 0;
};

void TestFileCopyMoveTask::init()
{
    base = kwqtest::path(QStringLiteral("/home/root/copymove"));
    // init() runs before each test function and each data row. Files left by an earlier row would
    // change the names that copies get and the folder listings.
    QDir(base).removeRecursively();
    QDir().mkpath(base);
    results.clear();
    jobsGone = threadsGone = 0;
}

QString TestFileCopyMoveTask::make(const QString &relative, const QByteArray &content)
{
    const QString path = base + '/' + relative;
    // QFile::open() creates a file but no folders, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

void TestFileCopyMoveTask::run(bool copy, const std::vector<QString> &paths, const QString &target,
                               int expectedJobs)
{
    auto *job = new FileCopyMoveTask;
    job->SetFileCopyMode(copy);
    job->SetFileList(paths);
    job->SetTargetDir(target);
    // The test keeps no ownership of the job after this call and never deletes it. Its end is seen
    // only through the two destroyed slots.
    FileCopyMoveTask::start(job, this, &TestFileCopyMoveTask::onResult, &TestFileCopyMoveTask::onJobDestroyed,
                            &TestFileCopyMoveTask::onThreadDestroyed);
    // The counters run on since init(), so expectedJobs is the total so far, not the number
    // started by this call. QTRY_COMPARE keeps the event loop running, which lets queued reports
    // arrive. On failure it leaves only run(), and the calling test goes on.
    QTRY_COMPARE(threadsGone, expectedJobs);
    QTRY_COMPARE(jobsGone, expectedJobs);
}

void TestFileCopyMoveTask::emptyListReportsFalseOnce()
{
    run(true, {}, base);
    // A second report could still be under way when the job is gone. The pause lets it arrive, and
    // comparing the whole list would then show it.
    QTest::qWait(100);
    QCOMPARE(results, (QList<QPair<QString, bool>>{{base, false}}));
}

void TestFileCopyMoveTask::moveIntoItselfMovesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("its own folder") << "box";
    QTest::newRow("the moved folder itself") << "box/inner";
    QTest::newRow("below the moved folder") << "box/inner/deeper";
}

void TestFileCopyMoveTask::moveIntoItselfMovesNothing()
{
    // With target "box" both entries already lie in the target. With "box/inner" only the folder
    // is impossible to move and the loose file could go, yet it must stay too.
    QFETCH(QString, target);
    make("box/inner/deeper/part.gcode");
    const QString file = make("box/loose.gcode");
    // The folder and a file beside it: one refused entry stops both.
    run(false, {file, base + "/box/inner"}, base + '/' + target);
    QCOMPARE(results, (QList<QPair<QString, bool>>{{base + '/' + target, false}}));
    QVERIFY(QFileInfo::exists(base + "/box/loose.gcode"));
    QVERIFY(QFileInfo::exists(base + "/box/inner/deeper/part.gcode"));
}

void TestFileCopyMoveTask::gcodeTakesItsDataFileAndCopiesNeverOverwrite()
{
    const QString gcode = make("src/cube.gcode", "G");
    // The data file shares the base name: cube.gcode brings cube.data. Only the G-code file is
    // listed in the job.
    make("src/cube.data", "D");
    QDir().mkpath(base + "/dst");
    run(true, {gcode}, base + "/dst");
    // The same copy again, now with both names taken in dst. The total is 2 because the first job
    // is already counted.
    run(true, {gcode}, base + "/dst", 2);
    QCOMPARE(results, (QList<QPair<QString, bool>>{{base + "/dst", true}, {base + "/dst", true}}));
    // Both files of the second copy get the prefix "1-", so the G-code and its data file still
    // match by base name. Sorting by name puts the digit before the letters.
    QCOMPARE(QDir(base + "/dst").entryList(QDir::Files, QDir::Name),
             (QStringList{"1-cube.data", "1-cube.gcode", "cube.data", "cube.gcode"}));

    // A move takes the data file along and leaves nothing behind.
    const QString other = make("src/other.GCODE", "O");
    // The suffix is upper case here, so the data file must be found whatever the case of ".gcode".
    make("src/other.data", "OD");
    run(false, {other}, base + "/dst", 3);
    QCOMPARE(results.last(), qMakePair(base + "/dst", true));
    QVERIFY(QFileInfo::exists(base + "/dst/other.GCODE"));
    QVERIFY(QFileInfo::exists(base + "/dst/other.data"));
    // The cube pair was only copied and remains in src, while the other pair is gone.
    QCOMPARE(QDir(base + "/src").entryList(QDir::Files, QDir::Name), (QStringList{"cube.data", "cube.gcode"}));
}

void TestFileCopyMoveTask::twoJobsReportTheirOwn()
{
    const QString good = make("a/cube.gcode");
    QDir().mkpath(base + "/copies");
    const QString stays = make("b/part.gcode");
    auto *copyJob = new FileCopyMoveTask;
    copyJob->SetFileCopyMode(true);
    copyJob->SetFileList(std::vector<QString>{good});
    copyJob->SetTargetDir(base + "/copies");
    auto *moveJob = new FileCopyMoveTask;
    // No copy mode is set on this job, so it runs in the default mode. Its target is the folder
    // the file is already in, which is the refused case.
    moveJob->SetFileList(std::vector<QString>{stays});
    moveJob->SetTargetDir(base + "/b");
    FileCopyMoveTask::start(copyJob, this, &TestFileCopyMoveTask::onResult, &TestFileCopyMoveTask::onJobDestroyed,
                            &TestFileCopyMoveTask::onThreadDestroyed);
    FileCopyMoveTask::start(moveJob, this, &TestFileCopyMoveTask::onResult, &TestFileCopyMoveTask::onJobDestroyed,
                            &TestFileCopyMoveTask::onThreadDestroyed);
    QTRY_COMPARE(threadsGone, 2);
    QTRY_COMPARE(jobsGone, 2);
    QCOMPARE(results.size(), 2);
    // The two jobs run on threads of their own and may finish in either order, so the reports are
    // looked up rather than compared as a list.
    QVERIFY(results.contains(qMakePair(base + "/copies", true)));
    QVERIFY(results.contains(qMakePair(base + "/b", false)));
    QVERIFY(QFileInfo::exists(base + "/copies/cube.gcode"));
}

void TestFileCopyMoveTask::jobOutlivingItsCreatorsThreadIsDeleted()
{
    // The job's file-system sync waits until the test lets it go.
    const QString release = kwqtest::path(QStringLiteral("/tmp/release-copy-sync"));
    // A release file left by an earlier run would end the script's loop at once, and the job might
    // finish before its creator's thread does.
    QFile::remove(release);
    kwqtest::installScript(QStringLiteral("/bin/./sync"),
                           "while [ ! -e '" + release.toUtf8() + "' ]; do sleep 0.02; done\n");

    // The creator lives on a thread that ends while its job still runs,
    // as a remote client's task does when its client leaves.
    QThread creatorThread;
    // The creator has no parent, because moveToThread() refuses an object that has one.
    auto *creator = new TestFileCopyMoveTask;
    creator->moveToThread(&creatorThread);
    creatorThread.start();
    QPointer<QThread> jobThread;
    // The blocking call runs the lambda on creatorThread and returns after it, so capturing the
    // local jobThread by reference is valid and the job is created on the creator's thread.
    QMetaObject::invokeMethod(
        creator,
        [creator, &jobThread] {
            auto *job = new FileCopyMoveTask;
            FileCopyMoveTask::start(job, creator, &TestFileCopyMoveTask::onResult,
                                    &TestFileCopyMoveTask::onJobDestroyed, &TestFileCopyMoveTask::onThreadDestroyed);
            jobThread = job->thread();
        },
        Qt::BlockingQueuedConnection);
    // The job's thread must still be there at this point, otherwise the case would not test a job
    // that outlives its creator's thread.
    QVERIFY(jobThread);
    creatorThread.quit();
    QVERIFY(creatorThread.wait(5000));
    // The creator belongs to creatorThread, so it is deleted only after wait() has shown that this
    // thread ended.
    delete creator;

    // Opening for writing creates the empty file the script looks for, and the temporary closes it
    // at the end of the statement.
    QFile(release).open(QIODevice::WriteOnly);
    // QPointer turns null when its object is destroyed, so this proves that the thread object was
    // deleted with no event loop left on the creator's side.
    QTRY_VERIFY(jobThread.isNull());
    kwqtest::installFakeTool(QStringLiteral("/bin/./sync"));
}

KWQ_TEST_MAIN(TestFileCopyMoveTask)
#include "tst_filecopymovetask.moc"
