// Power cuts while records are saved: a child process saves the power-loss
// record, or rewrites a whole history store, in a loop; the parent kills it
// at random moments (fixed seed) and each time loads the file, which must
// be the old one or a new one, never neither. The same with the child under
// a file-size limit (a full disk), where every save fails: the old file must
// stay whole.

#include "global.h"
#include "print/powerlossfile.h"
#include "print/printlogtypes.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <random>

#include <signal.h>
#include <sys/resource.h>

namespace {

constexpr int kKills = 24;
// Under a file-size limit every save fails alike: fewer kills show it.
constexpr int kFullDiskKills = 12;
constexpr int kStoreRecords = 300;
constexpr quint32 kSeed = 20240517;
// The child is killed this long (at most) after its first save.
constexpr int kMaxDelayMs = 25;

// The record of save number n: every field follows n, so that a record
// mixed from two saves shows.
PowerLossFile recordOf(int n)
{
    PowerLossFile r;
    r.fileName = QStringLiteral("/media/sda1/part-%1.gcode").arg(n);
    r.printLineNo = n;
    r.printTotalLine = 100000 + n;
    r.printTime = 3600 + n;
    r.totalTime = 7200 + n;
    r.printHeight = 0.5 * n;
    r.boardBufferSize = 4;
    r.estimatedTime = 9000 + n;
    r.taskHash = QStringLiteral("task-%1").arg(n);
    r.gcodeInitialFileSize = 1000000 + n;
    r.printInitialTimeStamp = 1700000000 + n;
    r.filamentUsed2InMG = n;
    return r;
}

// True when r is exactly the record of some save n.
bool isWholeRecord(const PowerLossFile &r)
{
    const PowerLossFile expected = recordOf(r.printLineNo);
    return r.fileName == expected.fileName && r.printTotalLine == expected.printTotalLine
        && r.printTime == expected.printTime && r.totalTime == expected.totalTime
        && r.printHeight == expected.printHeight && r.estimatedTime == expected.estimatedTime
        && r.taskHash == expected.taskHash && r.gcodeInitialFileSize == expected.gcodeInitialFileSize
        && r.printInitialTimeStamp == expected.printInitialTimeStamp
        && r.filamentUsed2InMG == expected.filamentUsed2InMG;
}

// A store of kStoreRecords summaries, all tagged with generation n.
void fillStore(PrintSummaryManager &store, int n)
{
    store.clearLocked();
    for (int i = 0; i < kStoreRecords; ++i) {
        PrintLogItem item;
        item.fileName = QStringLiteral("model-%1.gcode").arg(i);
        item.totalTime = i;
        store.addNewItemLocked(QStringLiteral("generation %1").arg(n), item, QStringLiteral("hash"));
    }
}

// The generation of a whole store file, or -1 when it is not whole.
int storeGeneration(const QString &path)
{
    PrintSummaryManager store;
    if (!store.loadFileLocked(path) || store.printSummmaryList.size() != size_t(kStoreRecords))
        return -1;
    const QString tag = store.printSummmaryList.front().userTag;
    for (const PrintSummmaryItem &item : store.printSummmaryList)
        if (item.userTag != tag)
            return -1;
    bool ok = false;
    const int n = tag.mid(QStringLiteral("generation ").size()).toInt(&ok);
    return ok ? n : -1;
}

// ---- The child: save in a loop until killed ----

int saveLoop(const QString &what, const QString &path, qint64 sizeLimit)
{
    if (sizeLimit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(sizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    PrintSummaryManager store;
    for (int n = 1;; ++n) {
        if (what == QLatin1String("record")) {
            recordOf(n).saveFile(path);
        } else {
            fillStore(store, n);
            store.saveFileLocked(path);
        }
        // The parent starts its clock once one save is through.
        if (n == 1) {
            std::fputs("saved\n", stdout);
            std::fflush(stdout);
        }
    }
}

} // namespace

class TestSaveKills : public QObject
{
    Q_OBJECT

private slots:
    void killedSaves_data();
    void killedSaves();

private:
    // Start the child, kill it at a random moment, and return whether the
    // child got through its first save.
    bool killOnce(const QStringList &args, std::mt19937 &rng);
};

bool TestSaveKills::killOnce(const QStringList &args, std::mt19937 &rng)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForStarted(10000))
        return false;
    // A child under a file-size limit never gets a save through: it is
    // killed at a random moment after its start instead.
    const bool waitForSave = !args.contains(QStringLiteral("--limit"));
    if (waitForSave && !child.waitForReadyRead(20000)) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    QThread::usleep(std::uniform_int_distribution<int>(0, kMaxDelayMs * 1000)(rng));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(10000);
    return true;
}

void TestSaveKills::killedSaves_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<qint64>("sizeLimit");
    QTest::newRow("power-loss record") << "record" << qint64(0);
    QTest::newRow("history store rewrite") << "store" << qint64(0);
    QTest::newRow("power-loss record, full disk") << "record" << qint64(64);
    QTest::newRow("history store rewrite, full disk") << "store" << qint64(4096);
}

void TestSaveKills::killedSaves()
{
    QFETCH(QString, what);
    QFETCH(qint64, sizeLimit);
    const bool record = what == QLatin1String("record");
    const QString dir = applicationPath + (record ? QStringLiteral("/kills-record") : QStringLiteral("/logs/print"));
    QDir(dir).removeRecursively();
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + (record ? QStringLiteral("/power_kill.powerloss") : QStringLiteral("/print_summary.dat"));

    // The old file, there before the first kill.
    PrintSummaryManager store;
    if (record) {
        QVERIFY(recordOf(0).saveFile(path));
    } else {
        fillStore(store, 0);
        QVERIFY(store.saveFileLocked(path));
    }

    QStringList args{QStringLiteral("--save-loop"), what, path};
    if (sizeLimit > 0)
        args << QStringLiteral("--limit") << QString::number(sizeLimit);
    std::mt19937 rng(kSeed);
    int newer = 0;
    const int kills = sizeLimit > 0 ? kFullDiskKills : kKills;
    for (int kill = 0; kill < kills; ++kill) {
        QVERIFY2(killOnce(args, rng), "the saving child did not start");
        int n = -1;
        if (record) {
            PowerLossFile loaded;
            QVERIFY2(loaded.loadFile(path), qPrintable(QStringLiteral("kill %1: no record").arg(kill)));
            QVERIFY2(isWholeRecord(loaded), qPrintable(QStringLiteral("kill %1: a mixed record").arg(kill)));
            n = loaded.printLineNo;
        } else {
            n = storeGeneration(path);
            QVERIFY2(n >= 0, qPrintable(QStringLiteral("kill %1: the store is not whole").arg(kill)));
        }
        if (sizeLimit > 0)
            QCOMPARE(n, 0); // no save ever fits: the old file stays
        newer += n > 0 ? 1 : 0;
    }
    if (sizeLimit == 0)
        QVERIFY(newer > 0);

    // Temporaries of the killed saves are removed by the next save.
    if (record)
        QVERIFY(recordOf(0).saveFile(path));
    else
        QVERIFY(store.saveFileLocked(path));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

int main(int argc, char *argv[])
{
    if (argc >= 4 && qstrcmp(argv[1], "--save-loop") == 0) {
        // The child: it works under the parent's device root.
        QCoreApplication app(argc, argv);
        const qint64 limit = argc >= 6 && qstrcmp(argv[4], "--limit") == 0 ? QByteArray(argv[5]).toLongLong() : 0;
        return saveLoop(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), limit);
    }
    if (!kwqtest::setUp(argv[0]))
        return 2;
    QCoreApplication app(argc, argv);
    TestSaveKills tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return kwqtest::runResult(QTest::qExec(&tc, argc, argv));
}

#include "tst_savekills.moc"
