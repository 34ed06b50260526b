// The screen's side of remote print operations: the readiness rules and the
// eight operations with their result codes, exactly one answer per
// request, a busy screen after an accepted one, the start of a fixture file
// with its new task identity, and the paths a client may name.

#include "screenfixture.h"
#include "advancedinspector.h"
#include "cloudinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "networkinspector.h"
#include "printinspector.h"
#include "securityinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"
#include "testroot.h"

#include "global.h"
#include "kwqplatform.h"
#include "print/powerlossfile.h"
#include "utility/config.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace kwqscreen;
using Op = PrintOperationQueryCommand::OperationMode;
using Res = PrintOperationResponse::OperationResult;

namespace {

// initTestCase installs this instant as the platform clock, so the start time handed to the main
// window can be compared exactly in startMakesANewTask. Given in UTC, it means the same second
// whatever the time zone of the test machine.
const QDateTime kNow(QDate(2024, 5, 10), QTime(12, 0, 0), Qt::UTC);

// Fixture files (device paths) and the records that name them.
const QString kModel = QStringLiteral("/home/root/models/cube.gcode");
// A G-code file that exists but must be refused: a missing file would be refused too, and the row
// would then prove nothing about the folder. link.gcode points here as well.
const QString kOutside = QStringLiteral("/etc/outside.gcode");

// The canonical path has its links and dots resolved, which is the form the tests expect back from
// the screen. QFileInfo gives an empty string for a file that does not exist, so the file has to
// be written before this is called.
QString host(const QString &devicePathName)
{
    return QFileInfo(devicePath(devicePathName)).canonicalFilePath();
}

void writeGcode(const QString &deviceName)
{
    kwqtest::writeFile(deviceName, "; fixture\nG28\nG1 X10 Y10\n");
}

// A valid record of an interrupted print of gcodeHostPath, saved at hostPath.
bool writeRecord(const QString &hostPath, const QString &gcodeHostPath)
{
    PowerLossFile record;
    record.fileName = gcodeHostPath;
    record.printLineNo = 2;
    record.printTotalLine = 3;
    // This hash differs from the one setRecord uses, task-of-offer, so a recovery shows by its
    // hash whether it took the record from the file or the one held by the screen.
    record.taskHash = QStringLiteral("task-of-record");
    record.gcodeInitialFileSize = 27;
    record.printInitialTimeStamp = 1700000000;
    return record.saveFile(hostPath);
}

QString recordPath(const QString &name)
{
    return applicationPath + QLatin1Char('/') + name;
}

} // namespace

// Helpers without state of their own that reach into the screen through the inspector classes, so
// the test bodies speak of states and answers and not of single fields.
struct RemotePrintTests {
    struct Answer {
        int count = 0;
        // Operation 9 is expected to give this same code on a ready screen, so the result alone
        // cannot tell a refusal from silence. Tests of such codes must check count as well.
        Res result = PrintOperationResponse::OPERATE_FAILED;
    };

    // Ask the screen as the local message service does; every request gets
    // exactly one answer, carrying both descriptors back.
    static Answer ask(PaintWidget &s, Op op, const QString &fileName = QString())
    {
        // The spy must be connected before the request is made. Its size is read right after the
        // call with no event loop in between, so an answer that came later would count as none.
        QSignalSpy spy(&s, &PaintWidget::response_printoperation);
        // A client names the file as the device does.
        s.on_request_printoperation(deviceDisplayPath(fileName), op, 31, 4242);
        Answer a;
        a.count = spy.size();
        if (a.count == 1) {
            a.result = spy.first().at(0).value<Res>();
            // 31 and 4242 differ, so two descriptors sent back in the wrong order show up. The
            // count of -1 then fails the comparison with 1 in the callers that check it.
            if (spy.first().at(1).value<qintptr>() != 31 || spy.first().at(2).toLongLong() != 4242)
                a.count = -1;
        }
        return a;
    }

    // Idle, the printer link up: operations are looked at.
    static void makeReady(PaintWidget &s) { splashOver(s); }
    // A client's print loaded and running as the link reports it, then
    // paused when asked.
    static void makePrinting(PaintWidget &s, PrintState state)
    {
        QVERIFY(printLoaded(s, kModel));
        printRunning(s);
        if (state == PRINT_PAUSED)
            printPaused(s);
    }

    // The readiness rules, in order: what each sets and what it answers.
    // Each row sets its clause by hand and the later rows stack on it,
    // together a state no input reaches.
    struct Rule {
        const char *name;
        std::function<void(PaintWidget &)> set;
        Res result;
    };
    // The position in the list is part of the expectation: a row must win over those after it.
    // With the completion view and the power-loss panel both set, for example, the answer must be
    // OPERATE_SHOWCOMPLETE, because that row comes first. A new rule therefore has to go where the
    // screen tests it, not simply at the end.
    static QList<Rule> readinessRules()
    {
        using R = PrintOperationResponse;
        return {
            {"not initialised", [](PaintWidget &s) { FrameInspector(s).isInitialized() = false; }, R::OPERATE_NOTREADY},
            {"link not initialised", [](PaintWidget &s) { FrameInspector(s).isSerialInitialized() = false; }, R::OPERATE_NOTREADY},
            {"link down", [](PaintWidget &s) { FrameInspector(s).isSerialConnected() = false; }, R::OPERATE_NOTREADY},
            {"pre-loading", [](PaintWidget &s) { FrameInspector(s).isPreLoading() = true; }, R::OPERATE_NOTREADY},
            {"safe mode", [](PaintWidget &s) { FrameInspector(s).isSafeMode() = true; }, R::OPERATE_NOTREADY},
            {"completion view", [](PaintWidget &s) { HomeInspector(s).showPrintCompletedInfo() = true; }, R::OPERATE_SHOWCOMPLETE},
            {"power-loss panel", [](PaintWidget &s) { SystemInspector(s).showPowerLossPanel() = true; }, R::OPERATE_SHOWPOWERLOSS},
            {"power-down panel", [](PaintWidget &s) { SystemInspector(s).showPowerDownPanel() = true; }, R::OPERATE_SHOWPOWERDOWN},
            {"extrude panel", [](PaintWidget &s) { UtilitiesInspector(s).showExtrudeRetractPanel() = true; }, R::OPERATE_SHOWEXTRUDERETRACT},
            {"extrude step", [](PaintWidget &s) { UtilitiesInspector(s).showExtrudeRetractStep() = true; }, R::OPERATE_SHOWEXTRUDERETRACT},
            {"pre-extrude step", [](PaintWidget &s) { UtilitiesInspector(s).showPreExtrudeStep() = true; }, R::OPERATE_SHOWEXTRUDERETRACT},
            {"heating for filament", [](PaintWidget &s) { UtilitiesInspector(s).isWaitForTargetTemp() = true; },
             R::OPERATE_SHOWEXTRUDERETRACT},
            {"calibration", [](PaintWidget &s) { UtilitiesInspector(s).showCalibrationPanel() = true; }, R::OPERATE_SHOWCALIBRATE},
            {"firmware update", [](PaintWidget &s) { PrintInspector(s).showFirmwareUpdatePanel() = true; }, R::OPERATE_BUSY},
            {"loading panel", [](PaintWidget &s) { FrameInspector(s).showLoadingPanel() = true; }, R::OPERATE_BUSY},
            {"file loading", [](PaintWidget &s) { HomeInspector(s).isFileLoading() = true; }, R::OPERATE_BUSY},
            {"print loading", [](PaintWidget &s) { HomeInspector(s).isPrintLoading() = true; }, R::OPERATE_BUSY},
            {"waiting for an operation", [](PaintWidget &s) { HomeInspector(s).isWaitingOperation() = true; }, R::OPERATE_BUSY},
            {"Wi-Fi loading", [](PaintWidget &s) { NetworkInspector(s).isWifiLoading() = true; }, R::OPERATE_BUSY},
            {"clearing statistics", [](PaintWidget &s) { SecurityInspector(s).showClearPrintStatLoadingPanel() = true; }, R::OPERATE_BUSY},
            {"cloud bind", [](PaintWidget &s) { CloudInspector(s).showCloudBindLoadingPanel() = true; }, R::OPERATE_BUSY},
            {"steps per unit", [](PaintWidget &s) { AdvancedInspector(s).showChangeStepPerUnitLoadingPanel() = true; }, R::OPERATE_BUSY},
            {"PID change", [](PaintWidget &s) { AdvancedInspector(s).showChangePIDLoadingPanel() = true; }, R::OPERATE_BUSY},
            {"PID auto-tune start", [](PaintWidget &s) { AdvancedInspector(s).showPIDAutoTuneStartLoadingPanel() = true; },
             R::OPERATE_BUSY},
            {"PID auto-tune", [](PaintWidget &s) { AdvancedInspector(s).showPIDAutoTuneProcessPanel() = true; }, R::OPERATE_BUSY},
        };
    }

    // What an operation changes: equal snapshots mean nothing changed.
    static QString snapshot(PaintWidget &s)
    {
        FrameInspector frame(s);
        HomeInspector home(s);
        SystemInspector system(s);
        // Chained arg calls fill the lowest marker left, so the calls stand in the order of the
        // markers. A further field needs both a marker and a call.
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(home.isFileLoading())
            .arg(home.isWaitingOperation())
            .arg(frame.waitTimer().isActive())
            .arg(frame.currentTab())
            .arg(home.operationMode())
            .arg(home.gcodeFullName())
            .arg(home.currentTaskHash())
            .arg(system.showPowerLossPanel())
            .arg(frame.showSettingPanel());
    }

    static bool fileLoading(PaintWidget &s) { return HomeInspector(s).isFileLoading(); }
    static bool waiting(PaintWidget &s) { return HomeInspector(s).isWaitingOperation(); }
    static int currentTab(PaintWidget &s) { return FrameInspector(s).currentTab(); }
    static QString gcodeName(PaintWidget &s) { return HomeInspector(s).gcodeName(); }
    static QString taskHash(PaintWidget &s) { return HomeInspector(s).currentTaskHash(); }
    static void setTab(PaintWidget &s, int tab, bool settings)
    {
        FrameInspector frame(s);
        frame.currentTab() = tab;
        frame.showSettingPanel() = settings;
    }
    // Fills just the two fields of the record held in memory that the recovery tests look at;
    // nothing is written to disk. Operation 6 recovers from this record, while 7 loads one from
    // the file it is given.
    static void setRecord(PaintWidget &s, const QString &gcodeHostPath)
    {
        SystemInspector system(s);
        system.powerFile().fileName = gcodeHostPath;
        system.powerFile().taskHash = QStringLiteral("task-of-offer");
    }
};
using Remote = RemotePrintTests;

// The fixture files and records are made once in initTestCase and shared, while every test builds
// its own screen, since flags set by hand would carry over. Qt Test runs operations and paths once
// for each row of the function with the same name and _data. The class sits in a source file, so
// its moc output has to be included at the end.
class TestRemotePrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readinessRefusesEveryOperation();
    void operations_data();
    void operations();
    void busyRightAfterAnAcceptedRequest();
    void startMakesANewTask();
    void recoveriesKeepTheRecordsTask();
    void paths_data();
    void paths();
};

// The G-code files come first because host returns an empty string for a missing file, and the
// records would then name nothing. Apart from cube.gcode, the stick and card files and
// good.powerloss, each entry is there to be refused.
void TestRemotePrint::initTestCase()
{
    setPlatformClock([] { return kNow; });
    ethernetHardwareAddress = QStringLiteral("0A1B2C3D4E5F");
    wlanHardwareAddress = QStringLiteral("6A7B8C9D0E1F");
    writeGcode(kModel);
    writeGcode(kOutside);
    writeGcode(QStringLiteral("/media/sda1/stick.gcode"));
    writeGcode(QStringLiteral("/media/mmcblk2p1/card.gcode"));
    writeGcode(QStringLiteral("/media/other/not-a-stick.gcode"));
    // Named like a G-code file, so that the name gives no reason to refuse it and the screen has
    // to notice that it is a directory.
    QDir().mkpath(devicePath(QStringLiteral("/home/root/folder.gcode")));
    QFile::link(devicePath(kOutside), devicePath(QStringLiteral("/home/root/models/link.gcode")));
    QVERIFY(writeRecord(recordPath(QStringLiteral("good.powerloss")), host(kModel)));
    // Place, suffix and content of this record are in order; the file it names lies outside the
    // allowed folders, so the check has to go on after the record is read.
    QVERIFY(writeRecord(recordPath(QStringLiteral("names-outside.powerloss")), host(kOutside)));
    QVERIFY(writeRecord(recordPath(QStringLiteral("wrong.suffix")), host(kModel)));
    QVERIFY(writeRecord(devicePath(QStringLiteral("/home/root/elsewhere.powerloss")), host(kModel)));
    QVERIFY(kwqtest::writeHostFile(recordPath(QStringLiteral("garbage.powerloss")), "not a record"));
    QFile::link(devicePath(QStringLiteral("/home/root/elsewhere.powerloss")),
                recordPath(QStringLiteral("link.powerloss")));
}

void TestRemotePrint::cleanupTestCase()
{
    setPlatformClock(nullptr);
}

// Each readiness rule gives its code for every operation, and changes
// nothing; the rules are tested in order (a later one never hides an
// earlier one).
void TestRemotePrint::readinessRefusesEveryOperation()
{
    const auto rules = Remote::readinessRules();
    // On a ready screen 0 is answered with OPERATE_OK and 9 with OPERATE_FAILED. Here both must
    // get the rule's code, which shows that readiness is decided before the operation is looked
    // at.
    const QList<int> ops = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int i = 0; i < rules.size(); ++i) {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        Remote::makeReady(s);
        // Row 5, the completion view, is set together with rows 6 to 24 and must still answer
        // OPERATE_SHOWCOMPLETE. The last row stands alone, as the loop below has nothing to add to
        // it.
        rules[i].set(s);
        // Every later rule holds as well: the earlier one still answers.
        for (int j = i + 1; j < rules.size(); ++j)
            rules[j].set(s);
        // Taken after the rules are set, since some of them change fields of the snapshot, such as
        // the file loading flag and the power-loss panel.
        const QString before = Remote::snapshot(s);
        for (int op : ops) {
            const auto a = Remote::ask(s, Op(op), host(kModel));
            QVERIFY2(a.count == 1 && a.result == rules[i].result,
                     qPrintable(QStringLiteral("%1, operation %2: %3").arg(rules[i].name).arg(op).arg(a.result)));
        }
        QCOMPARE(Remote::snapshot(s), before);
    }
}

void TestRemotePrint::operations_data()
{
    QTest::addColumn<int>("printing"); // 0 idle, 1 running, 2 paused
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("expected");
    using R = PrintOperationResponse;
    // Rows are the printer states, columns the positions in ops below, not the operation numbers:
    // the last column, index 8, belongs to operation 9. table[2][2] is a pause asked of a paused
    // print and gives OPERATE_IS_PAUSE; table[1][3], a resume of a running one, gives
    // OPERATE_IS_PRINTING.
    const int table[3][9] = {
        // none     start              pause            resume             stop
        // restart            recover            recover named      9
        {R::OPERATE_OK, R::OPERATE_OK, R::OPERATE_IS_STOP, R::OPERATE_IS_STOP, R::OPERATE_IS_STOP, R::OPERATE_OK,
         R::OPERATE_OK, R::OPERATE_OK, R::OPERATE_FAILED},
        {R::OPERATE_OK, R::OPERATE_IS_PRINTING, R::OPERATE_OK, R::OPERATE_IS_PRINTING, R::OPERATE_OK,
         R::OPERATE_IS_PRINTING, R::OPERATE_IS_PRINTING, R::OPERATE_IS_PRINTING, R::OPERATE_FAILED},
        {R::OPERATE_OK, R::OPERATE_IS_PRINTING, R::OPERATE_IS_PAUSE, R::OPERATE_OK, R::OPERATE_OK,
         R::OPERATE_IS_PRINTING, R::OPERATE_IS_PRINTING, R::OPERATE_IS_PRINTING, R::OPERATE_FAILED},
    };
    const char *states[] = {"idle", "running", "paused"};
    const int ops[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 9; ++i)
            QTest::addRow("%s, operation %d", states[p], ops[i]) << p << ops[i] << table[p][i];
}

// The operation table on a ready screen: idle, running, paused.
void TestRemotePrint::operations()
{
    QFETCH(int, printing);
    QFETCH(int, op);
    QFETCH(int, expected);
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    Remote::makeReady(s);
    if (printing)
        Remote::makePrinting(s, printing == 1 ? PRINT_RUN : PRINT_PAUSED);
    Remote::setRecord(s, host(kModel));
    const QString name = op == 7 ? recordPath(QStringLiteral("good.powerloss")) : host(kModel);
    QSignalSpy pause(&s, &PaintWidget::printPause), resume(&s, &PaintWidget::printResume),
        stop(&s, &PaintWidget::printStop), start(&s, &PaintWidget::printStart),
        recover(&s, &PaintWidget::printRecover);
    const QString before = Remote::snapshot(s);
    const auto a = Remote::ask(s, Op(op), name);
    QCOMPARE(a.count, 1);
    QCOMPARE(int(a.result), expected);
    // Operation 0 is answered with OPERATE_OK but asks for nothing, so it is counted with the
    // refusals: no signal and an unchanged snapshot.
    const bool ok = expected == PrintOperationResponse::OPERATE_OK && op != 0;
    // Accepted: handed on once to the main window, and the screen waits;
    // refused (or nothing asked): nothing changes.
    QCOMPARE(pause.size(), ok && op == 2 ? 1 : 0);
    QCOMPARE(resume.size(), ok && op == 3 ? 1 : 0);
    QCOMPARE(stop.size(), ok && op == 4 ? 1 : 0);
    // A restart is handed on by the same signal as a start, and the two recoveries share
    // printRecover. The zero counts on the other signals show that an operation does not set off a
    // second one beside its own.
    QCOMPARE(start.size(), ok && (op == 1 || op == 5) ? 1 : 0);
    QCOMPARE(recover.size(), ok && (op == 6 || op == 7) ? 1 : 0);
    if (ok)
        QVERIFY(Remote::fileLoading(s) || Remote::waiting(s));
    else
        QCOMPARE(Remote::snapshot(s), before);
}

// Requests are handled one at a time: right after an accepted one, the
// next finds the screen busy.
void TestRemotePrint::busyRightAfterAnAcceptedRequest()
{
    for (int first : {1, 2}) {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        Remote::makeReady(s);
        if (first == 2)
            Remote::makePrinting(s, PRINT_RUN);
        QCOMPARE(Remote::ask(s, Op(first), host(kModel)).result, PrintOperationResponse::OPERATE_OK);
        // Operation 0 is answered with OPERATE_OK on a ready screen, idle or printing, so
        // OPERATE_BUSY here comes from the request just accepted. The test processes no events in
        // between that could end the wait.
        for (int op : {0, 1, 2, 4})
            QCOMPARE(Remote::ask(s, Op(op), host(kModel)).result, PrintOperationResponse::OPERATE_BUSY);
    }
}

// A start: back to the Home tab with the loading view, one log entry and
// one start for the main window, both with the new task's identity.
void TestRemotePrint::startMakesANewTask()
{
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    Remote::makeReady(s);
    Remote::setTab(s, 3, true);
    QSignalSpy start(&s, &PaintWidget::printStart);
    QSignalSpy logged(&s, &PaintWidget::triggerAddPrintStateLite);
    // The client names the file as the printer does (a device path).
    QCOMPARE(Remote::ask(s, PrintOperationQueryCommand::QUERY_PRINTSTART, kModel).result,
             PrintOperationResponse::OPERATE_OK);

    QCOMPARE(start.size(), 1);
    const QList<QVariant> args = start.first();
    const QString hash = args.at(0).toString();
    QVERIFY2(hash.startsWith(QStringLiteral("0A1B2C3D4E5F_6A7B8C9D0E1F_")), qPrintable(hash));
    // The prefix is 12 + 1 + 12 + 1 = 26 characters, two addresses of 12 digits each followed by
    // an underscore, and 18 more come after it.
    QCOMPARE(hash.size(), 26 + 18);
    QCOMPARE(args.at(1).toString(), host(kModel));
    QCOMPARE(args.at(2).toBool(), true);
    QCOMPARE(args.at(3).toLongLong(), QFileInfo(host(kModel)).size());
    QCOMPARE(args.at(4).toLongLong(), kNow.toSecsSinceEpoch());
    QCOMPARE(args.at(5).toInt(), 0);
    QCOMPARE(logged.size(), 1);
    // The log entry, the start and the screen must carry one and the same hash; hashes made
    // separately would split one print into two tasks.
    QCOMPARE(logged.first().at(0).toString(), hash);
    QCOMPARE(logged.first().at(2).value<PrintLogState>(), LOGPRINT_REMOTE_START);
    QCOMPARE(Remote::taskHash(s), hash);
    QCOMPARE(Remote::gcodeName(s), QStringLiteral("cube.gcode"));
    QVERIFY(Remote::fileLoading(s));
    QCOMPARE(Remote::currentTab(s), 0);
}

// Both recoveries resume the record's task, with the file that was checked.
void TestRemotePrint::recoveriesKeepTheRecordsTask()
{
    for (int op : {6, 7}) {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        Remote::makeReady(s);
        // Set for operation 7 as well, so that the hash task-of-offer is in the screen and the
        // named record has to win over it.
        Remote::setRecord(s, host(kModel));
        QSignalSpy recover(&s, &PaintWidget::printRecover);
        const QString name = op == 7 ? recordPath(QStringLiteral("good.powerloss")) : host(kModel);
        QCOMPARE(Remote::ask(s, Op(op), name).result, PrintOperationResponse::OPERATE_OK);
        QCOMPARE(recover.size(), 1);
        const PowerLossFile handed = recover.first().at(0).value<PowerLossFile>();
        QCOMPARE(handed.fileName, host(kModel));
        QCOMPARE(handed.taskHash, op == 7 ? QStringLiteral("task-of-record") : QStringLiteral("task-of-offer"));
        // Unlike a start, which makes a new hash, a recovery puts the record's own hash into the
        // screen, so the print goes on as the same task.
        QCOMPARE(Remote::taskHash(s), handed.taskHash);
        QVERIFY(Remote::fileLoading(s));
    }
}

void TestRemotePrint::paths_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("record"); // the offered record's G-code file (recover)
    QTest::addColumn<int>("expected");
    const int ok = PrintOperationResponse::OPERATE_OK;
    const int no = PrintOperationResponse::OPERATE_FILE_NOTEXIST;
    const QString model = devicePath(kModel);
    // G-code files of a start (1) and a restart (5).
    QTest::newRow("start, internal storage") << 1 << kModel << QString() << ok;
    QTest::newRow("start, USB stick") << 1 << QStringLiteral("/media/sda1/stick.gcode") << QString() << ok;
    QTest::newRow("start, SD card") << 1 << QStringLiteral("/media/mmcblk2p1/card.gcode") << QString() << ok;
    QTest::newRow("start, a media folder that is no stick")
        << 1 << QStringLiteral("/media/other/not-a-stick.gcode") << QString() << no;
    // Begins with an allowed folder but leaves it: from models the three steps lead to /home/root,
    // /home and the root, and the path ends at /etc/outside.gcode, which exists. Comparing the
    // start of the raw text would let it through.
    QTest::newRow("start, out through ..") << 1 << QStringLiteral("/home/root/models/../../../etc/outside.gcode")
                                           << QString() << no;
    QTest::newRow("start, a link out of the roots") << 1 << QStringLiteral("/home/root/models/link.gcode")
                                                   << QString() << no;
    QTest::newRow("start, outside the roots") << 1 << kOutside << QString() << no;
    QTest::newRow("start, missing") << 1 << QStringLiteral("/home/root/models/gone.gcode") << QString() << no;
    QTest::newRow("start, a folder") << 1 << QStringLiteral("/home/root/folder.gcode") << QString() << no;
    QTest::newRow("start, blank") << 1 << QStringLiteral("  ") << QString() << no;
    QTest::newRow("start, relative") << 1 << QStringLiteral("models/cube.gcode") << QString() << no;
    QTest::newRow("restart, out through ..") << 5 << QStringLiteral("/home/root/../etc/outside.gcode") << QString()
                                             << no;
    QTest::newRow("restart, a link out") << 5 << QStringLiteral("/home/root/models/link.gcode") << QString() << no;
    // The offered record (6): the request's file and the record's file.
    QTest::newRow("recover, both inside") << 6 << kModel << model << ok;
    QTest::newRow("recover, the record names a file outside") << 6 << kModel << devicePath(kOutside) << no;
    // devicePath is used here and not host, which would resolve the link. The record would then
    // name outside.gcode directly, and this row would repeat the one before it.
    QTest::newRow("recover, the record names a link out")
        << 6 << kModel << devicePath(QStringLiteral("/home/root/models/link.gcode")) << no;
    QTest::newRow("recover, the request names a file outside") << 6 << kOutside << model << no;
    // A named record (7).
    QTest::newRow("named record, in the application directory")
        << 7 << recordPath(QStringLiteral("good.powerloss")) << QString() << ok;
    // The record itself is valid and has the right suffix, so its place is the reason to refuse
    // it.
    QTest::newRow("named record, outside the application directory")
        << 7 << devicePath(QStringLiteral("/home/root/elsewhere.powerloss")) << QString() << no;
    QTest::newRow("named record, a link in the application directory")
        << 7 << recordPath(QStringLiteral("link.powerloss")) << QString() << no;
    QTest::newRow("named record, a wrong suffix") << 7 << recordPath(QStringLiteral("wrong.suffix")) << QString()
                                                  << no;
    QTest::newRow("named record, naming a file outside the roots")
        << 7 << recordPath(QStringLiteral("names-outside.powerloss")) << QString() << no;
    QTest::newRow("named record, not a record") << 7 << recordPath(QStringLiteral("garbage.powerloss")) << QString()
                                                << no;
    // The text starts with the application directory and then climbs two levels; recordPath joins
    // the name on without cleaning it, so the dots reach the screen.
    QTest::newRow("named record, out through ..")
        << 7 << recordPath(QStringLiteral("../../home/root/elsewhere.powerloss")) << QString() << no;
}

// A refused path answers OPERATE_FILE_NOTEXIST and leaves the screen as it
// was: no loading view, no wait animation, nothing handed on.
void TestRemotePrint::paths()
{
    QFETCH(int, op);
    QFETCH(QString, name);
    QFETCH(QString, record);
    QFETCH(int, expected);
    ScreenFixture fx;
    PaintWidget &s = fx.screen();
    Remote::makeReady(s);
    if (!record.isEmpty())
        Remote::setRecord(s, record);
    QSignalSpy start(&s, &PaintWidget::printStart), recover(&s, &PaintWidget::printRecover);
    QSignalSpy logged(&s, &PaintWidget::triggerAddPrintStateLite);
    const QString before = Remote::snapshot(s);
    const auto a = Remote::ask(s, Op(op), name);
    QCOMPARE(a.count, 1);
    QCOMPARE(int(a.result), expected);
    // An accepted row may come through either signal, a start or a recovery, so the sum is tested.
    // Its loading state changes the snapshot, hence the return before the comparison below.
    if (expected == PrintOperationResponse::OPERATE_OK) {
        QCOMPARE(start.size() + recover.size(), 1);
        return;
    }
    QCOMPARE(Remote::snapshot(s), before);
    // The log counts as well: a refused start must leave no entry of a print that did not begin.
    QCOMPARE(start.size() + recover.size() + logged.size(), 0);
}

KWQ_SCREEN_TEST_MAIN(TestRemotePrint)
#include "tst_remoteprint.moc"
