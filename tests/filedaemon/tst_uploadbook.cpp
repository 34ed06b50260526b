// The upload daemon's bookkeeping at slot level: the link task runs on its
// thread against the stand-in screen, under a stepped clock, and the test
// calls its slots as a client task would and reads the answers, the reports
// the screen got and the files in the storage.

#include "filedaemon/localmessagetask.h"
#include "filedaemon/startup.h"
#include "kwqplatform.h"
#include "standinui.h"
#include "steppedclock.h"
#include "taskrunner.h"
#include "testroot.h"
#include "uploadinspector.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Rig's helpers send as this client unless told otherwise; 8 and 9 serve as the other clients
// where a test needs one.
const qint64 CLIENT = 7;  // the client task's threadID
// Copied into the requests so that a test can check that the answer carries the same value back.
const qint64 STAMP = 4242; // its requests' descriptor

// Gives the name as the daemon knows it. kwqtest::writeFile() and readFile() take this form, while
// direct Qt file calls need it passed through devicePath() first. An empty name gives the storage
// folder itself.
QString storage(const QString &name)
{
    return QStringLiteral("/home/root/") + name;
}

bool exists(const QString &deviceName)
{
    return QFileInfo::exists(devicePath(storage(deviceName)));
}

// Names in the storage, hidden ones included.
QStringList storageNames()
{
    // Hidden entries must be listed because the daemon's temporaries and commit records start with
    // a dot; without them a leftover would go unnoticed. The order by name lets tests compare the
    // whole list with a sorted one.
    return QDir(devicePath(storage(QString()))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                          QDir::Name);
}

// One decoded upload report. Rig::reports() fills it by position, so the field order here must
// match the initialiser there; the neighbouring qint64 fields would swap without a compile error.
struct Report {
    qint32 state;
    qint64 taskID, fileSize, dataSize, sendBytes;
    double speed;
    QString fileName, dataName;
};

// A link task on its thread, connected to a stand-in screen, its clock
// still until the test steps it (so no report falls due by itself).
class Rig
{
public:
    explicit Rig(bool screenUp = true)
    {
        if (screenUp && ui.listen())
            qputenv("KWQ_LOCAL_PORT", QByteArray::number(ui.port()));
        else
            qputenv("KWQ_LOCAL_PORT", QByteArray::number(kwqtest::StandInUi::closedPort()));
        runner.start();
    }
    // Keeps one test's port from reaching the next. This body runs before the members are
    // destroyed, so the link task still exists at this point.
    ~Rig() { qunsetenv("KWQ_LOCAL_PORT"); }

    LocalMessageTask &link() { return *runner.task; }

    // Runs the slot on the link's thread and blocks until it returns, which is why the lambda may
    // hold references to locals. The spy records directly in the emitting thread, so an answer
    // given within the slot is already there afterwards. Unless there is exactly one answer, a
    // default-constructed response is returned, and the caller's comparisons have to catch that.
    // Calling this from the link's own thread would deadlock.
    FileUploadStartResponse start(const QString &name, qint64 fileSize, qint64 dataSize, qint64 client = CLIENT)
    {
        FileUploadStartCommand command;
        command.fileName = name;
        command.fileSize = fileSize;
        command.dataSize = dataSize;
        command.descriptor = STAMP;
        QSignalSpy spy(&link(), &LocalMessageTask::response_fileuploadstart);
        QMetaObject::invokeMethod(
            &link(), [&] { link().on_send_query_fileuploadstart(command, client); }, Qt::BlockingQueuedConnection);
        return spy.size() == 1 ? spy.at(0).at(0).value<FileUploadStartResponse>() : FileUploadStartResponse();
    }

    // Works like start(), for one numbered piece. Any negative declared length means "use the real
    // size of bytes", so a piece that truly declares a negative length can't be sent this way;
    // declaredLengthRules() builds its own for that.
    UploadFileDataResponse piece(int bufId, const QByteArray &bytes, int declared = -1, qint64 client = CLIENT)
    {
        UploadFileData data;
        data.bufId = bufId;
        data.bufLength = declared < 0 ? bytes.size() : declared;
        data.buffer = bytes;
        data.descriptor = STAMP;
        QSignalSpy spy(&link(), &LocalMessageTask::response_fileuploadstate);
        QMetaObject::invokeMethod(
            &link(), [&] { link().on_send_query_fileuploadstate(data, client); }, Qt::BlockingQueuedConnection);
        return spy.size() == 1 ? spy.at(0).at(0).value<UploadFileDataResponse>() : UploadFileDataResponse();
    }

    // Returns only once the slot has finished, so a test may look at the storage and the counters
    // right after it.
    void vanish(qint64 client = CLIENT)
    {
        QMetaObject::invokeMethod(
            &link(), [&] { link().onRemoteClientDisconnected(client); }, Qt::BlockingQueuedConnection);
    }

    template <class F>
    auto onLink(F f)
    {
        decltype(f()) out{};
        QMetaObject::invokeMethod(&link(), [&] { out = f(); }, Qt::BlockingQueuedConnection);
        return out;
    }

    // Decodes everything the screen has received so far, afresh on each call, so indexes count
    // from the Rig's first report: 0 is the one sent by the start. Frames of other types, and
    // those that don't decode, are skipped, so a malformed report shows up as one too few.
    QList<Report> reports()
    {
        QList<Report> out;
        for (const kwqtest::ReceivedFrame &f : ui.frames()) {
            if (f.typeID != MessageType::UploadQueueData)
                continue;
            UploadQueueData d;
            if (!d.loadBuffer(f.bytes, 0, f.bytes.size()))
                continue;
            out.append({d.uploadState, d.taskID, d.fileSize, d.dataSize, d.sendBytes, d.speed, d.fileName,
                        d.dataName});
        }
        return out;
    }
    // Let the stand-in take what was written, then the reports.
    QList<Report> reportsAfterSettling(int expected)
    {
        (void)QTest::qWaitFor([&] { return reports().size() >= expected; }, 5000);
        // The wait before this ends as soon as enough reports are in, and at once when none are
        // expected. These extra milliseconds give a surplus report time to arrive, so that a size
        // comparison can also fail for too many.
        QTest::qWait(20);
        return reports();
    }

    // The order of these members matters. The clock and the screen are built before the task and,
    // as destruction runs in reverse, outlive it; the task thus never runs without the stepped
    // clock or loses its screen first.
    SteppedClock clock;
    kwqtest::StandInUi ui;
    TaskRunner<LocalMessageTask> runner{new LocalMessageTask};
};

} // namespace

// Qt Test calls init() before every test function and every data row, so each one starts with an
// empty storage, and the tests that need a link task build a Rig of their own. No test relies on
// what another left.
class TestUploadBook : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void naming_data();
    void naming();
    void busyAndLinkDown();
    void pieceTable_data();
    void pieceTable();
    void outOfOrderFirstPieceEndsTheUpload();
    void noDataFileWithoutData();
    void declaredLengthRules_data();
    void declaredLengthRules();
    void fileAppearingAtTheTargetIsNeverReplaced_data();
    void fileAppearingAtTheTargetIsNeverReplaced();
    void speedAndReportThrottle();
    void vanishedClientAbandonsItsUpload();
    void statusQueryAnswersZeros();
    void startupRecovery_data();
    void startupRecovery();
};

void TestUploadBook::init()
{
    // Drops the sync calls recorded so far; pieceTable() expects exactly one and would otherwise
    // count those of earlier rows.
    kwqtest::clearToolCalls(QString::fromLatin1(TOOL_SYNC));
    QDir storageDir(devicePath(storage(QString())));
    // The loop walks over a list taken beforehand, so removing entries doesn't disturb it. Folders
    // need their own call because QDir::remove() deletes only files, and the start-up rows do
    // create folders.
    for (const QString &name : storageNames())
        QFileInfo(storageDir.filePath(name)).isDir() ? QDir(storageDir.filePath(name)).removeRecursively()
                                                     : storageDir.remove(name);
}

// ---- The start: names, sizes, refusals ----

void TestUploadBook::naming_data()
{
    QTest::addColumn<QStringList>("present"); // files in the storage before the start
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("target"); // the answer's name, empty when refused

    // 2^60 for each part, so their sum is 2^61 and still fits in a qint64. The refusal therefore
    // tests the free space and not an overflow of the addition.
    const qint64 huge = qint64(1) << 60;
    QTest::newRow("free") << QStringList{} << "part.gcode" << qint64(10) << qint64(5) << int(START_OK)
                          << "/home/root/part.gcode";
    QTest::newRow("taken once") << QStringList{"part.gcode"} << "part.gcode" << qint64(10) << qint64(5)
                                << int(START_OK) << "/home/root/1-part.gcode";
    QTest::newRow("taken twice") << QStringList{"part.gcode", "1-part.gcode"} << "part.gcode" << qint64(10)
                                 << qint64(5) << int(START_OK) << "/home/root/2-part.gcode";
    // The G-code name is free here, but its partner part.data is taken. Both files share one stem,
    // so the pair moves on together to 1-part.
    QTest::newRow("unrelated data file") << QStringList{"part.data"} << "part.gcode" << qint64(10) << qint64(5)
                                         << int(START_OK) << "/home/root/1-part.gcode";
    // A hidden temporary or commit record also reserves its name: the new upload takes the next
    // number instead of writing into the remains of another.
    QTest::newRow("leftover temporary") << QStringList{".kwq-upload.part.gcode"} << "part.gcode" << qint64(10)
                                        << qint64(5) << int(START_OK) << "/home/root/1-part.gcode";
    QTest::newRow("commit record") << QStringList{".kwq-commit.part.gcode"} << "part.gcode" << qint64(10)
                                   << qint64(5) << int(START_OK) << "/home/root/1-part.gcode";
    QTest::newRow("named like a temporary") << QStringList{} << "kept.gcode.temp" << qint64(10) << qint64(5)
                                            << int(START_OK) << "/home/root/kept.gcode.temp";
    // A name with the daemon's own prefix is refused outright, whereas the .temp ending in the row
    // above is an ordinary name. Start-up recovery removes files by this prefix, so an upload that
    // was allowed to carry it could be lost at the next start.
    QTest::newRow("the daemon's own form") << QStringList{} << ".kwq-upload.part.gcode" << qint64(10) << qint64(5)
                                           << int(START_FILE_CREATEERROR) << "";
    QTest::newRow("directories dropped") << QStringList{} << "../x/part.gcode" << qint64(10) << qint64(5)
                                         << int(START_OK) << "/home/root/part.gcode";
    QTest::newRow("no extension") << QStringList{} << "model" << qint64(1) << qint64(1) << int(START_OK)
                                  << "/home/root/model";
    // Only what follows the last slash counts as the name, and here that is nothing. The two rows
    // after this cover the names that would mean a folder.
    QTest::newRow("empty name") << QStringList{} << "dir/" << qint64(10) << qint64(5)
                                << int(START_FILE_CREATEERROR) << "";
    QTest::newRow("dot") << QStringList{} << "." << qint64(10) << qint64(5) << int(START_FILE_CREATEERROR) << "";
    QTest::newRow("dot dot") << QStringList{} << "a/.." << qint64(10) << qint64(5) << int(START_FILE_CREATEERROR)
                             << "";
    // With data to come, x.data would need a data file also called x.data, so both parts would go
    // to one file. The next row has a data size of 0 and no second file, and the same name is
    // accepted.
    QTest::newRow("its own data file") << QStringList{} << "x.data" << qint64(10) << qint64(5)
                                       << int(START_FILE_CREATEERROR) << "";
    QTest::newRow("data name without data") << QStringList{} << "x.data" << qint64(10) << qint64(0)
                                            << int(START_OK) << "/home/root/x.data";
    QTest::newRow("negative file size") << QStringList{} << "part.gcode" << qint64(-1) << qint64(5)
                                        << int(START_ERROR) << "";
    QTest::newRow("negative data size") << QStringList{} << "part.gcode" << qint64(1) << qint64(-5)
                                        << int(START_ERROR) << "";
    QTest::newRow("beyond the storage") << QStringList{} << "part.gcode" << huge << huge << int(START_DISKFULL)
                                        << "";
}

void TestUploadBook::naming()
{
    QFETCH(QStringList, present);
    QFETCH(QString, name);
    QFETCH(qint64, fileSize);
    QFETCH(qint64, dataSize);
    QFETCH(int, result);
    QFETCH(QString, target);

    for (const QString &file : present)
        QVERIFY(kwqtest::writeFile(storage(file), "old"));
    Rig rig;
    // The connection comes up on the other thread, so this polls for it. A start made before then
    // would be answered with START_ERROR, as busyAndLinkDown() shows for a link that is down.
    QTRY_VERIFY(rig.link().IsServerConnected());
    const FileUploadStartResponse answer = rig.start(name, fileSize, dataSize);

    QCOMPARE(int(answer.result), result);
    QCOMPARE(answer.targetFileName, target);
    QCOMPARE(answer.descriptor, STAMP);
    QVERIFY(answer.isServerConnected);
    // Sizes are echoed as they were sent, in refusals too: the row with -1 expects -1 back.
    QCOMPARE(answer.fileSize, fileSize);
    QCOMPARE(answer.dataSize, dataSize);
    // A start creates nothing, and what was there stays as it was.
    QStringList expected = present;
    // storageNames() returns its list in name order, while the rows list their files in any order.
    expected.sort();
    QCOMPARE(storageNames(), expected);
    for (const QString &file : present)
        QCOMPARE(kwqtest::readFile(storage(file)), QByteArray("old"));

    // A refused start must send no report at all; an accepted one sends a single report, since the
    // clock stands still.
    const QList<Report> reports = rig.reportsAfterSettling(result == START_OK ? 1 : 0);
    QCOMPARE(reports.size(), result == START_OK ? 1 : 0);
    QCOMPARE(UploadLinkInspector::uploadingNum(rig.link()), result == START_OK ? 1 : 0);
    if (result == START_OK) {
        QCOMPARE(reports[0].state, qint32(UPLOAD_PREPARE));
        // Each Rig has a new link task, so its first upload has number 1.
        QCOMPARE(reports[0].taskID, qint64(1));
        QCOMPARE(reports[0].fileName, target);
        // "/home/root/" is 11 characters long and its last slash has index 10, so a dot beyond 10
        // lies in the file name. For /home/root/part.gcode the dot is at 15, and the stem gives
        // /home/root/part.data. "model" has no dot, lastIndexOf() gives -1, and .data is added to
        // the whole name. The report names a data file even when the data size is 0.
        const int dot = target.lastIndexOf('.');
        QCOMPARE(reports[0].dataName, (dot > 10 ? target.left(dot) : target) + ".data");
        QCOMPARE(reports[0].sendBytes, qint64(0));
    }
}

void TestUploadBook::busyAndLinkDown()
{
    {
        Rig rig;
        QTRY_VERIFY(rig.link().IsServerConnected());
        QCOMPARE(rig.start("a.gcode", 10, 0).result, START_OK);
        // Only one upload runs at a time, whoever asks. The second client is refused, and the
        // first one's upload must come through it unharmed.
        QCOMPARE(rig.start("b.gcode", 10, 0, 8).result, START_BUSY);
        // The running upload goes on.
        QCOMPARE(rig.piece(1, QByteArray(10, 'a')).uploadRet, UPLOADFILE_COMPLETE);
        QCOMPARE(kwqtest::readFile(storage("a.gcode")), QByteArray(10, 'a'));
        QVERIFY(!exists("b.gcode"));
    }
    {
        // There is no wait for a connection here, as none can come about. The start must be
        // refused without leaving a record or a temporary behind.
        Rig rig(false);
        const FileUploadStartResponse answer = rig.start("c.gcode", 10, 0);
        QCOMPARE(answer.result, START_ERROR);
        QVERIFY(!answer.isServerConnected);
        QVERIFY(answer.targetFileName.isEmpty());
        QCOMPARE(UploadLinkInspector::records(rig.link()), 0);
        QVERIFY(!exists(".kwq-upload.c.gcode"));
    }
}

// ---- Pieces ----

void TestUploadBook::pieceTable_data()
{
    // Every row runs against an upload of 100 G-code bytes followed by 50 data bytes. A piece may
    // end exactly at the boundary between them but must not cross it.
    QTest::addColumn<QList<int>>("pieces");     // lengths, one per piece
    QTest::addColumn<QList<int>>("results");    // the answers
    QTest::addColumn<qint64>("gcodeBytes");     // of the finished files; -1: none
    QTest::addColumn<qint64>("dataBytes");

    QTest::newRow("first piece overflows the G-code part")
        << QList<int>{120} << QList<int>{UPLOADFILE_FILE_OVERFLOW} << qint64(-1) << qint64(-1);
    QTest::newRow("100 then 50") << QList<int>{100, 50} << QList<int>{UPLOADFILE_OK, UPLOADFILE_COMPLETE}
                                 << qint64(100) << qint64(50);
    QTest::newRow("in small pieces") << QList<int>{60, 40, 25, 25}
                                     << QList<int>{UPLOADFILE_OK, UPLOADFILE_OK, UPLOADFILE_OK, UPLOADFILE_COMPLETE}
                                     << qint64(100) << qint64(50);
    // 90 + 20 = 110 is well under the total of 150, yet the second piece crosses the boundary at
    // 100. A piece is never divided between the two files, so this counts as an overflow.
    QTest::newRow("spanning both files") << QList<int>{90, 20} << QList<int>{UPLOADFILE_OK, UPLOADFILE_FILE_OVERFLOW}
                                         << qint64(-1) << qint64(-1);
    // The data part has room for 50 bytes, so 51 is one too many.
    QTest::newRow("past the end") << QList<int>{100, 51} << QList<int>{UPLOADFILE_OK, UPLOADFILE_FILE_OVERFLOW}
                                  << qint64(-1) << qint64(-1);
}

void TestUploadBook::pieceTable()
{
    QFETCH(QList<int>, pieces);
    QFETCH(QList<int>, results);
    QFETCH(qint64, gcodeBytes);
    QFETCH(qint64, dataBytes);

    Rig rig;
    QTRY_VERIFY(rig.link().IsServerConnected());
    QCOMPARE(rig.start("part.gcode", 100, 50).result, START_OK);
    QByteArray sent;
    // Piece numbers start at 1. Each piece is filled with a letter of its own, so bytes that land
    // in the wrong file or order show up in the content check.
    for (int i = 0; i < pieces.size(); ++i) {
        const QByteArray bytes(pieces[i], char('a' + i));
        sent += bytes;
        const UploadFileDataResponse answer = rig.piece(i + 1, bytes);
        QCOMPARE(int(answer.uploadRet), results[i]);
        // The piece's number comes back in failures as well as in successes.
        QCOMPARE(answer.lastBufID, i + 1);
        QCOMPARE(answer.descriptor, STAMP);
    }
    if (gcodeBytes < 0) {
        // A failed upload leaves neither finished files nor temporaries, including what earlier
        // pieces had already written.
        QCOMPARE(storageNames(), QStringList());
        const QList<Report> reports = rig.reportsAfterSettling(2);
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.last().state, qint32(UPLOAD_ERROR));
    } else {
        // The inner parentheses are needed because the preprocessor would split the braced list at
        // its comma into separate macro arguments.
        QCOMPARE(storageNames(), (QStringList{"part.data", "part.gcode"}));
        QCOMPARE(kwqtest::readFile(storage("part.gcode")), sent.left(int(gcodeBytes)));
        QCOMPARE(kwqtest::readFile(storage("part.data")), sent.mid(int(gcodeBytes), int(dataBytes)));
        const QList<Report> reports = rig.reportsAfterSettling(2);
        // One report from the start and one from the end, even with four pieces: the clock hasn't
        // moved, so no running report fell due between them.
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.last().state, qint32(UPLOAD_COMPLETED));
        QCOMPARE(reports.last().sendBytes, qint64(150));
        // The names are sent only with the first report; later ones leave them empty.
        QVERIFY(reports.last().fileName.isEmpty());
        // One sync at the end, none per piece.
        QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_SYNC)).size(), 1);
    }
    // The end of an upload, good or bad, must release everything: the running count, the record
    // and the open files.
    QCOMPARE(UploadLinkInspector::uploadingNum(rig.link()), 0);
    QCOMPARE(UploadLinkInspector::records(rig.link()), 0);
    QCOMPARE(UploadLinkInspector::openFiles(rig.link()), 0);
    // An ended upload takes no more pieces.
    QCOMPARE(rig.piece(pieces.size() + 1, "x").uploadRet, UPLOADFILE_ERROR);
}

void TestUploadBook::outOfOrderFirstPieceEndsTheUpload()
{
    Rig rig;
    QTRY_VERIFY(rig.link().IsServerConnected());
    QCOMPARE(rig.start("part.gcode", 100, 50).result, START_OK);
    // The first piece must be number 1. A gap can't be filled later, so number 2 ends the upload
    // at once, and its 10 bytes aren't counted as sent.
    const UploadFileDataResponse answer = rig.piece(2, QByteArray(10, 'x'));
    QCOMPARE(answer.uploadRet, UPLOADFILE_FILE_BUFIDERROR);
    QCOMPARE(answer.lastBufID, 2);
    const QList<Report> reports = rig.reportsAfterSettling(2);
    QCOMPARE(reports[1].state, qint32(UPLOAD_ERROR));
    QCOMPARE(reports[1].sendBytes, qint64(0));
    QCOMPARE(storageNames(), QStringList());
    // Shows that the failed upload no longer holds the only place, or this would answer
    // START_BUSY.
    QCOMPARE(rig.start("part.gcode", 100, 50).result, START_OK);
}

void TestUploadBook::noDataFileWithoutData()
{
    Rig rig;
    QTRY_VERIFY(rig.link().IsServerConnected());
    // With a data size of 0 the upload is complete as soon as the G-code part is full, here at 20
    // + 10 = 30 bytes, and no empty part.data is made.
    QCOMPARE(rig.start("part.gcode", 30, 0).result, START_OK);
    QCOMPARE(rig.piece(1, QByteArray(20, 'g')).uploadRet, UPLOADFILE_OK);
    QCOMPARE(rig.piece(2, QByteArray(10, 'h')).uploadRet, UPLOADFILE_COMPLETE);
    QCOMPARE(storageNames(), QStringList{"part.gcode"});
}

// The count written is checked against the declared length; a negative
// declared length cannot be a piece.
void TestUploadBook::declaredLengthRules_data()
{
    QTest::addColumn<int>("declared");
    QTest::addColumn<int>("result");
    // The piece really holds 10 bytes. Both 15 and 5 would fit into the 30 of the upload, so it is
    // the mismatch with the written count that fails, not the size.
    QTest::newRow("more than sent") << 15 << int(UPLOADFILE_FILE_WRITEERROR);
    QTest::newRow("less than sent") << 5 << int(UPLOADFILE_FILE_WRITEERROR);
    QTest::newRow("negative") << -5 << int(UPLOADFILE_FILE_OVERFLOW);
}

void TestUploadBook::declaredLengthRules()
{
    QFETCH(int, declared);
    QFETCH(int, result);
    Rig rig;
    QTRY_VERIFY(rig.link().IsServerConnected());
    QCOMPARE(rig.start("part.gcode", 30, 0).result, START_OK);
    // Built by hand because Rig::piece() would turn -5 into the real length.
    const UploadFileData piece = [&] {
        UploadFileData d;
        d.bufId = 1;
        d.bufLength = declared;
        d.buffer = QByteArray(10, 'g');
        return d;
    }();
    QSignalSpy spy(&rig.link(), &LocalMessageTask::response_fileuploadstate);
    QMetaObject::invokeMethod(
        &rig.link(), [&] { rig.link().on_send_query_fileuploadstate(piece, CLIENT); }, Qt::BlockingQueuedConnection);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(int(spy.at(0).at(0).value<UploadFileDataResponse>().uploadRet), result);
    QCOMPARE(storageNames(), QStringList());
    QCOMPARE(UploadLinkInspector::uploadingNum(rig.link()), 0);
}

// A file of the target or data name that appears during the upload is
// never replaced: the upload fails whole, and nothing of it stays.
void TestUploadBook::fileAppearingAtTheTargetIsNeverReplaced_data()
{
    QTest::addColumn<QString>("intruder");
    QTest::newRow("target") << "part.gcode";
    QTest::newRow("data file") << "part.data";
}

void TestUploadBook::fileAppearingAtTheTargetIsNeverReplaced()
{
    QFETCH(QString, intruder);
    Rig rig;
    QTRY_VERIFY(rig.link().IsServerConnected());
    QCOMPARE(rig.start("part.gcode", 100, 50).result, START_OK);
    // Fills the G-code part exactly. Both names were free when the start chose them; the other
    // file appears only after that.
    QCOMPARE(rig.piece(1, QByteArray(100, 'g')).uploadRet, UPLOADFILE_OK);
    QVERIFY(kwqtest::writeFile(storage(intruder), "someone else's"));
    // These 50 bytes would complete the upload, and that is when the files take their final names.
    // Finding one of the names taken turns the completion into a write error.
    QCOMPARE(rig.piece(2, QByteArray(50, 'd')).uploadRet, UPLOADFILE_FILE_WRITEERROR);

    // Only the other file is left. In the "data file" row this also means that part.gcode, whose
    // own name was free, doesn't stay behind without its partner.
    QCOMPARE(storageNames(), QStringList{intruder});
    QCOMPARE(kwqtest::readFile(storage(intruder)), QByteArray("someone else's"));
    const QList<Report> reports = rig.reportsAfterSettling(2);
    QCOMPARE(reports.last().state, qint32(UPLOAD_ERROR));
    QCOMPARE(UploadLinkInspector::uploadingNum(rig.link()), 0);
}

// ---- Reports ----

void TestUploadBook::speedAndReportThrottle()
{
    Rig rig;
    SteppedClock &clock = rig.clock;
    QTRY_VERIFY(rig.link().IsServerConnected());
    QCOMPARE(rig.start("part.gcode", 20000, 0).result, START_OK);

    // 5000 bytes in 2000 ms, then 999 bytes in 1000 ms.
    clock.advance(2000);
    QCOMPARE(rig.piece(1, QByteArray(5000, 'a')).uploadRet, UPLOADFILE_OK);
    clock.advance(1000);
    QCOMPARE(rig.piece(2, QByteArray(999, 'b')).uploadRet, UPLOADFILE_OK);
    // The start's report at 0 ms, then one for each piece at 2000 and 3000 ms. A gap of exactly
    // 1000 ms is enough for a report to be due.
    QList<Report> reports = rig.reportsAfterSettling(3);
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports[1].state, qint32(UPLOAD_RUN));
    QCOMPARE(reports[1].sendBytes, qint64(5000));
    // Speeds are in units of 1024 bytes a second: 5000 bytes in 2 s are 2500 B/s, and 2500 / 1024
    // = 2.44140625.
    QCOMPARE(reports[1].speed, 2.44140625); // 2500 B/s
    // Measured over the last interval alone. An average over the whole upload would give 5999
    // bytes in 3 s, about twice as much.
    QCOMPARE(reports[2].speed, 999.0 / 1024);
    QVERIFY(reports[1].fileName.isEmpty() && reports[1].dataName.isEmpty());

    // A piece every 200 ms: one report a second, and always the last.
    int bufId = 3;
    qint64 sent = 5999;
    // Runs 14 times and takes sent from 5999 to 19999, always stopping short of the full size so
    // that the completing piece is left for after the loop. That one then holds a single byte and
    // is sent at 6000 ms.
    while (sent + 1000 < 20000) {
        clock.advance(200);
        QCOMPARE(rig.piece(bufId++, QByteArray(1000, 'c')).uploadRet, UPLOADFILE_OK);
        sent += 1000;
    }
    clock.advance(200);
    QCOMPARE(rig.piece(bufId, QByteArray(int(20000 - sent), 'd')).uploadRet, UPLOADFILE_COMPLETE);
    // 14 pieces from 3200 to 5800 ms: reports at 4000 and 5000, then the last.
    reports = rig.reportsAfterSettling(3 + 2 + 1);
    QCOMPARE(reports.size(), 3 + 2 + 1);
    QCOMPARE(reports.last().state, qint32(UPLOAD_COMPLETED));
    QCOMPARE(reports.last().sendBytes, qint64(20000));
    // Skips the three reports already checked and the final one, which leaves those at 4000 and
    // 5000 ms.
    for (int i = 3; i < reports.size() - 1; ++i)
        QCOMPARE(reports[i].state, qint32(UPLOAD_RUN));
}

void TestUploadBook::vanishedClientAbandonsItsUpload()
{
    Rig rig;
    QTRY_VERIFY(rig.link().IsServerConnected());
    QCOMPARE(rig.start("part.gcode", 100, 50).result, START_OK);
    QCOMPARE(rig.piece(1, QByteArray(100, 'g')).uploadRet, UPLOADFILE_OK);
    // The data part is only partly filled, so the client goes away with both files begun and 100 +
    // 20 = 120 bytes sent.
    QCOMPARE(rig.piece(2, QByteArray(20, 'd')).uploadRet, UPLOADFILE_OK);
    rig.vanish(8); // another client task: nothing of this upload changes
    QCOMPARE(UploadLinkInspector::uploadingNum(rig.link()), 1);
    rig.vanish();
    rig.vanish(); // told twice: nothing left to abandon

    QCOMPARE(storageNames(), QStringList());
    const QList<Report> reports = rig.reportsAfterSettling(2);
    // Index 1 follows the start's report directly, since the still clock let no running report
    // through. It tells how far the upload got, with a speed of 0.
    QCOMPARE(reports[1].state, qint32(UPLOAD_ERROR));
    QCOMPARE(reports[1].sendBytes, qint64(120));
    QCOMPARE(reports[1].speed, 0.0);
    QCOMPARE(UploadLinkInspector::uploadingNum(rig.link()), 0);
    QCOMPARE(UploadLinkInspector::openFiles(rig.link()), 0);
    // Another client can use the same name straight away, so the abandoned upload no longer blocks
    // a start.
    QCOMPARE(rig.start("part.gcode", 100, 50, 9).result, START_OK);
}

void TestUploadBook::statusQueryAnswersZeros()
{
    Rig rig;
    QTRY_VERIFY(rig.link().IsServerConnected());
    QueryCommand query;
    query.command = "home.getinfo";
    query.descriptor = STAMP;
    QSignalSpy spy(&rig.link(), &LocalMessageTask::response_homeinfo);
    QMetaObject::invokeMethod(
        &rig.link(), [&] { rig.link().on_send_query_homeinfo(query); }, Qt::BlockingQueuedConnection);
    QCOMPARE(spy.size(), 1);
    const HomeInfo info = spy.at(0).at(0).value<HomeInfo>();
    // Comparing the serialised forms covers every field that goes into the buffer without naming
    // each one; the expected one differs from a default HomeInfo only in the descriptor and the
    // connection flag. Hex keeps a failure readable.
    QByteArray got;
    info.getBuffer(got);
    HomeInfo expected;
    expected.descriptor = STAMP;
    expected.isServerConnected = true;
    QByteArray want;
    expected.getBuffer(want);
    QCOMPARE(got.toHex(), want.toHex());
    // Nothing reached the screen.
    QTest::qWait(50);
    // Counts frames of any type, not just upload reports, so a status query passed on to the
    // screen would be noticed.
    QCOMPARE(rig.ui.frames().size(), 0);
}

// ---- Start-up ----

// What a kill or a power cut leaves, at each step of an upload's end, and
// what the next start makes of it: a committed pair is completed, anything
// else of the daemon's removed, and files of every other name stay.
void TestUploadBook::startupRecovery_data()
{
    QTest::addColumn<QStringList>("present"); // "name=content"; a trailing "/" makes a folder
    QTest::addColumn<QStringList>("after");   // "name=content", sorted
    QTest::addColumn<QList<int>>("counts");   // completed, undone, removed

    // The record's file name carries the G-code name, and its content names both final files.
    // Recovery needs the two to agree, as the row "record of another name" shows.
    const QString record = QStringLiteral(".kwq-commit.x.gcode={\"gcode\":\"x.gcode\",\"data\":\"x.data\"}");
    // A .temp ending doesn't make a file the daemon's. The folder does carry the upload prefix but
    // stays too, because only files of that form are removed.
    QTest::newRow("others' files stay")
        << QStringList{"a.temp=1", ".b.temp=2", "c.temp/", "kept.gcode.temp=3", ".kwq-upload.dir/"}
        << QStringList{".b.temp=2", ".kwq-upload.dir/", "a.temp=1", "c.temp/", "kept.gcode.temp=3"}
        << QList<int>{0, 0, 0};
    // Without a record the upload was never committed, so even two whole pieces are thrown away,
    // and each counts as removed.
    QTest::newRow("pieces, no record") << QStringList{".kwq-upload.x.gcode=G", ".kwq-upload.x.data=D"}
                                       << QStringList{} << QList<int>{0, 0, 2};
    // The record marks the pair as finished, so recovery does the outstanding renames. Neither the
    // renamed pieces nor the used-up record count as removed.
    QTest::newRow("committed, nothing placed")
        << QStringList{record, ".kwq-upload.x.gcode=G", ".kwq-upload.x.data=D"}
        << QStringList{"x.data=D", "x.gcode=G"} << QList<int>{1, 0, 0};
    QTest::newRow("killed between the renames") << QStringList{record, "x.gcode=G", ".kwq-upload.x.data=D"}
                                                << QStringList{"x.data=D", "x.gcode=G"} << QList<int>{1, 0, 0};
    // Nothing is left to rename and only the record goes, but this still counts as a completed
    // upload.
    QTest::newRow("both placed, record left") << QStringList{record, "x.gcode=G", "x.data=D"}
                                              << QStringList{"x.data=D", "x.gcode=G"} << QList<int>{1, 0, 0};
    QTest::newRow("committed without data")
        << QStringList{".kwq-commit.x.gcode={\"gcode\":\"x.gcode\",\"data\":\"\"}", ".kwq-upload.x.gcode=G"}
        << QStringList{"x.gcode=G"} << QList<int>{1, 0, 0};
    // An unreadable record can't tell which files belong to it. It is undone itself, and the two
    // pieces are then removed as strays, which gives the counts 0, 1, 2.
    QTest::newRow("record cut short")
        << QStringList{".kwq-commit.x.gcode={\"gco", ".kwq-upload.x.gcode=G", ".kwq-upload.x.data=D"}
        << QStringList{} << QList<int>{0, 1, 2};
    // The record is filed under y.gcode but speaks of x.gcode, so it is dropped without touching
    // the x.gcode that is there.
    QTest::newRow("record of another name")
        << QStringList{".kwq-commit.y.gcode={\"gcode\":\"x.gcode\",\"data\":\"x.data\"}", "x.gcode=mine"}
        << QStringList{"x.gcode=mine"} << QList<int>{0, 1, 0};
    // The pair can't be placed whole, so neither half is: the other file keeps its content and no
    // x.gcode appears. The pieces go with their undone record and, unlike those after a cut-short
    // record, aren't counted as removed.
    QTest::newRow("data name taken meanwhile")
        << QStringList{record, ".kwq-upload.x.gcode=G", ".kwq-upload.x.data=D", "x.data=theirs"}
        << QStringList{"x.data=theirs"} << QList<int>{0, 1, 0};
}

void TestUploadBook::startupRecovery()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, counts);
    for (const QString &entry : present) {
        if (entry.endsWith('/')) {
            QVERIFY(QDir().mkpath(devicePath(storage(entry.chopped(1)))));
            continue;
        }
        // Splits at the first equals sign, so the content may hold more of them but a name may
        // not.
        const int eq = entry.indexOf('=');
        QVERIFY(kwqtest::writeFile(storage(entry.left(eq)), entry.mid(eq + 1).toUtf8()));
    }
    // Called directly, with no Rig: recovery works on the storage alone and needs neither the link
    // task nor the screen.
    const uploadfiles::Recovery done = recoverInterruptedUploads();
    QCOMPARE((QList<int>{done.completed, done.undone, done.removed}), counts);
    QStringList found;
    // Writes what is found in the same form as the table, a folder as its name with a slash, so
    // one comparison checks names, contents and kinds together.
    for (const QString &name : storageNames()) {
        const QString path = devicePath(storage(name));
        found << (QFileInfo(path).isDir() ? name + '/' : name + '=' + QString::fromUtf8(kwqtest::readFile(storage(name))));
    }
    QCOMPARE(found, after);
}

KWQ_TEST_MAIN(TestUploadBook)
#include "tst_uploadbook.moc"
