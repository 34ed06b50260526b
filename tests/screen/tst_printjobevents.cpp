// The screen's print job, error, power-loss and shutdown events: the print
// state a print goes through and the print-log entries it sends with the
// dashboard on and off, the status record's figures, the battery filter,
// the record removal, the board error texts, the save outcomes, and the
// power-off after a saved record.

#include "componentinspector.h"
#include "printtabtest.h"
#include "printtree.h"
#include "screenfixture.h"
#include "advancedinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "printinspector.h"
#include "systeminspector.h"
#include "utilitiesinspector.h"

#include "kwqplatform.h"
#include "testroot.h"
#include "utility/config.h"
#include "utility/utility.h"
#include "waitfor.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;


namespace {

// The print-log signals of a screen, by kind.
struct LogSpies
{
    // A spy records only signals sent after it is built, so where a test declares its LogSpies
    // decides which entries count. Signals of the set-up before that point stay out of the lists.
    explicit LogSpies(PaintWidget &s)
        : full(&s, &PaintWidget::triggerAddPrintState), lite(&s, &PaintWidget::triggerAddPrintStateLite),
          completed(&s, &PaintWidget::triggerAddCompletedState)
    {
    }
    // The states sent so far, full and short entries in order of kind.
    QList<int> fullStates() const
    {
        // Argument 2 of the signal carries the state. It goes into the list as an int, so a test
        // can compare the whole sequence with a plain QList<int> and catch missing, extra and
        // swapped entries at once.
        QList<int> out;
        for (const auto &call : full)
            out << call.at(2).value<PrintLogState>();
        return out;
    }
    // Works like fullStates(), on the short entries, whose state is argument 2 as well.
    QList<int> liteStates() const
    {
        QList<int> out;
        for (const auto &call : lite)
            out << call.at(2).value<PrintLogState>();
        return out;
    }
    // Each kind has its own spy, so order is known only within a kind. Nothing here tells whether
    // a full entry was sent before or after a short one.
    QSignalSpy full, lite, completed;
};

// Only the hash and the line differ between records. The other figures are fixed, and
// lossStateTexts() expects the 1234 of gcodeInitialFileSize back in the log entry, so a change
// here has to be made there too.
PowerLossFile record(const QString &hash, int line)
{
    PowerLossFile f;
    f.taskHash = hash;
    f.fileName = QStringLiteral("/home/root/part.gcode");
    f.printLineNo = line;
    f.printTotalLine = 100;
    f.printTime = 30;
    f.gcodeInitialFileSize = 1234;
    f.printInitialTimeStamp = 1700000000;
    return f;
}

// Reads the folder anew at each call, without its subfolders, so a test can call it before and
// after an event and see what was removed.
QStringList recordFiles()
{
    return QDir(applicationPath).entryList({QStringLiteral("*.powerloss")}, QDir::Files);
}

// Two records show that a removal takes all of them and not just the first; keep.cfg is the
// bystander that has to survive it. A failed QVERIFY in here marks the test as failed but leaves
// only this helper, and the calling test runs on.
void writeRecords()
{
    for (const char *name : {"a.powerloss", "b.powerloss"})
        QVERIFY(kwqtest::writeHostFile(applicationPath + QLatin1Char('/') + QLatin1String(name), "x"));
    QVERIFY(kwqtest::writeHostFile(applicationPath + QStringLiteral("/keep.cfg"), "x"));
}

} // namespace

// Holds the test bodies as static functions. Qt Test doesn't find them here: each one runs through
// a slot of the same name in TestPrintJobEvents, so a new test needs its slot there as well.
struct PrintJobTests {
    // The whole life of a print as the link reports it, with the entries
    // the print-log task gets, dashboard on and off.
    static void printGoesThroughItsStates()
    {
        // Each turn builds its own fixture and inspectors, so the second print doesn't start from
        // the screen state the first one left.
        for (const bool dashboard : {true, false}) {
            ScreenFixture fx;
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            HomeInspector home(s);
            PrintInspector print(s);
            // The configuration is a global that outlives the fixture, so each turn sets the
            // switch itself and the end of the test turns it off for the tests that follow.
            globalCfg.isEnableDashboard = dashboard;
            const printtree::Tree tree = printtree::makeTree();

            // The link lost after the start and Retry tapped: the link's
            // connection ends the wait.
            splashOver(s);
            // The lost link starts the wait timer, and onSerialPortConnected() has to stop it
            // again besides setting the three link flags.
            linkDown(s);
            QVERIFY(frame.waitTimer().isActive());
            s.onSerialPortConnected();
            QVERIFY(frame.isSerialConnected() && frame.isSerialInitialized() && frame.lastSerialState());
            QVERIFY(!frame.waitTimer().isActive());

            // A file printed from the Print tab loads there.
            LogSpies log(s);
            // The log is already being recorded here, because the tap on the print button sends
            // LOGPRINT_CLICK_START, the first short entry expected below.
            PrintTestKit::openStorage(fx, 1);
            PrintTestKit::tapTile(fx, QStringLiteral("cube.gcode"));
            fx.tapComponent(print.buttonPrint());
            QVERIFY(home.isFileLoading());
            // The Print tab stays in front while the file loads; only the successful load report
            // further down switches to tab 0.
            QCOMPARE(frame.currentTab(), 3);
            // Taken while the file is still loading and compared at the end with argument 0 of the
            // pause entry, which shows that the task keeps one hash from load to pause.
            const QString task = home.currentTaskHash();

            // The fraction is there on purpose: 601.9 must become 601, where rounding would give
            // 602. The 3.5 grams come back later as argument 10 of the pause entry.
            GCodeStat stat;
            stat.printTime = 601.9f;
            stat.filamentUsed1InG = 3.5f;
            s.onPrintFileLoad(true, stat, 250);
            QVERIFY(!home.isFileLoading() && home.isPrintLoading());
            QCOMPARE(frame.currentTab(), 0);
            QCOMPARE(home.gcodeName(), QStringLiteral("cube.gcode"));
            QCOMPARE(home.printEstimatedTime(), qint64(601));
            QCOMPARE(home.printTotalLine(), 250);

            // Compared as a difference, so the check holds whatever number the count starts with.
            const int startedBefore = home.totalPrintFiles();
            s.onPrintStartCompleted();
            QVERIFY(home.isPrinting() && !home.isPrintLoading());
            QCOMPARE(home.currentPrintState(), PRINT_RUN);
            QCOMPARE(home.totalPrintFiles(), startedBefore + 1);
            QVERIFY(kwqtest::readHostFile(printStatCfgFileName).contains("\"total_print_files\""));

            // Leaves the screen waiting for an operation to finish. The pause report is what ends
            // this wait, so the flag is checked before and after it.
            QVERIFY(operationAwaited(s));
            QVERIFY(home.isWaitingOperation());
            // The distinct figures make the log entry traceable: 40 returns as its argument 3, 10
            // as argument 12 and the first 1 as argument 6.
            s.onPrintPauseCompleted(40, 10, 250, 1, 2, 3, 4);
            QCOMPARE(home.currentPrintState(), PRINT_PAUSED);
            QVERIFY(!home.isWaitingOperation());

            s.onPrintResumeCompleted();
            QCOMPARE(home.currentPrintState(), PRINT_RUN);

            // Written only now, with the print running again, so that the empty record list after
            // the stop is the work of the stop report.
            writeRecords();
            s.onPrintStopCompleted(50, 20, 250, 1, 2, 3, 4);
            QCOMPARE(home.currentPrintState(), PRINT_STOP);
            QVERIFY(!home.isPrinting());
            QVERIFY(recordFiles().isEmpty());
            QVERIFY(QFile::exists(applicationPath + QStringLiteral("/keep.cfg")));

            // Start and resume are sent with the dashboard off too, beside
            // the tapped start and the client's pause.
            QCOMPARE(log.liteStates(), (QList<int>{LOGPRINT_CLICK_START, LOGPRINT_PRINT_RUNNING, LOGPRINT_REMOTE_PAUSE,
                                                   LOGPRINT_PRINT_RUNNING}));
            // The switch governs the full entries only. With it off the same run yields none of
            // them, while the short list checked above is the same in both turns.
            if (dashboard) {
                QCOMPARE(log.fullStates(),
                         (QList<int>{LOGPRINT_PRINT_PREPARE, LOGPRINT_PRINT_PAUSED, LOGPRINT_PRINT_STOPPED}));
                // Index 1 is the pause, between the prepare entry at 0 and the stop entry at 2, as
                // the sequence just compared proves.
                const QList<QVariant> pause = log.full.at(1);
                QCOMPARE(pause.at(0).toString(), task);
                QCOMPARE(pause.at(3).toLongLong(), qint64(40));
                QCOMPARE(pause.at(6).toFloat(), 1.0f);
                QCOMPARE(pause.at(10).toFloat(), 3.5f);
                QCOMPARE(pause.at(12).toInt(), 10);
            } else {
                QVERIFY(log.full.isEmpty());
            }
        }
        globalCfg.isEnableDashboard = false;
    }

    // A failed load leaves nothing behind: names, times, the wait animation.
    static void failedLoadLeavesNoState()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        globalCfg.isEnableDashboard = true;
        // A client's file loading, the time of an earlier print still shown.
        splashOver(s);
        // The inspector hands out a reference to the screen's own field. Setting 7 first means the
        // 0 checked later must come from the failed load and can't be a value that was there from
        // the start.
        home.printTime() = 7;
        // The request gives a full path, and the shown name is its last part, old.gcode. The
        // running wait timer is the animation the failure has to stop.
        QVERIFY(printRequested(s, QStringLiteral("/home/root/old.gcode")));
        QVERIFY(home.gcodeName() == QLatin1String("old.gcode") && frame.waitTimer().isActive());
        // Built after the request, so the entries of the request itself are left out and
        // LOGPRINT_LOAD_FAILED must be the single short entry.
        LogSpies log(s);
        s.onPrintFileLoad(false, GCodeStat(), 0);
        QVERIFY(!home.isFileLoading() && !home.isPrintLoading());
        QVERIFY(home.gcodeName().isEmpty() && home.gcodeFullName().isEmpty());
        QCOMPARE(home.printTime(), qint64(0));
        QVERIFY(!frame.waitTimer().isActive());
        QCOMPARE(log.liteStates(), QList<int>{LOGPRINT_LOAD_FAILED});
        globalCfg.isEnableDashboard = false;
    }

    // Completion: counted also with an error; only a clean end shows the
    // completion view, removes the records and keeps a print data copy.
    static void completionWithAndWithoutError()
    {
        // Both turns run the same steps up to the completion report, so any difference in the
        // checks after it comes from the error flag alone.
        for (const bool withError : {true, false}) {
            ScreenFixture fx;
            PaintWidget &s = fx.screen();
            HomeInspector home(s);
            globalCfg.isEnableDashboard = true;
            QDir().mkpath(applicationFolder(APP_GCODE_CACHE_DIR));
            splashOver(s);
            QVERIFY(printLoaded(s, QStringLiteral("/home/root/part.gcode")));
            printRunning(s);
            // The 321 is expected back as the estimated time after a clean end, while the
            // completed entry carries the 330 given to onPrintCompleted(). Different numbers keep
            // the two sources apart.
            statusRecord(s, printStatus(50, 5, 10, 321));
            LogSpies log(s);
            writeRecords();
            // This is the source of the copy. After a clean end the same bytes are looked for in
            // the statistics folder, under a name taken from the log entry.
            QVERIFY(kwqtest::writeHostFile(applicationFile(APP_GCODE_CACHE_DIR, QStringLiteral("current-print.data")),
                                           "print data"));
            QDir().mkpath(applicationFolder(APP_STAT_DIR) + QStringLiteral("/print"));
            const int before = home.totalPrintCompletedFiles();
            s.onPrintCompleted(withError, 330, 250, 1, 2, 3, 4);
            // The count goes up by one in both turns, since a print that ended with an error still
            // counts as completed.
            QCOMPARE(home.totalPrintCompletedFiles(), before + 1);
            QCOMPARE(home.currentPrintState(), PRINT_STOP);
            QVERIFY(home.showPrintData() && !home.isPrinting());
            QCOMPARE(home.showPrintCompletedInfo(), !withError);
            // After an error the records stay in place; only a clean end removes them.
            QCOMPARE(recordFiles().isEmpty(), !withError);
            // The new count has to be in the statistics file as well as in memory, again in both
            // turns.
            QVERIFY(kwqtest::readHostFile(printStatCfgFileName)
                        .contains(QByteArray::number(before + 1)));
            if (withError) {
                QVERIFY(log.completed.isEmpty());
                // The remaining checks concern the completed entry and the data copy, which belong
                // to a clean end only.
                continue;
            }
            QCOMPARE(home.printEstimatedTime(), qint64(321));
            QCOMPARE(log.completed.size(), 1);
            // Argument 2 of the completed entry names the copy: the file is that hash with .data
            // added, in the print folder. The entry and the file on disk therefore have to agree.
            const QString dataHash = log.completed.at(0).at(2).toString();
            QCOMPARE(kwqtest::readHostFile(applicationFolder(APP_STAT_DIR) + QStringLiteral("/print/") + dataHash
                                           + QStringLiteral(".data")),
                     QByteArray("print data"));
            QCOMPARE(log.completed.at(0).at(3).toLongLong(), qint64(330));
            QCOMPARE(log.completed.at(0).at(13).toInt(), 250);
        }
        globalCfg.isEnableDashboard = false;
    }

    // The status record's figures; a negative line reads as 0 and the
    // expected total falls back to the estimate only when it still holds.
    static void statusRecordFigures_data()
    {
        // The first five columns are the input and the last three the expected result. Names and
        // types must match those used in statusRecordFigures(), since Qt Test looks the columns up
        // by name.
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("total");
        QTest::addColumn<float>("fan");
        QTest::addColumn<qint64>("estimate");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<int>("lineNo");
        QTest::addColumn<int>("fanSpeed");
        QTest::addColumn<qint64>("totalTime");
        // Line -5 is expected as 0, and a fan value of 255, the top of its scale, as 100 percent.
        QTest::newRow("negative line") << -5 << 100 << 255.0f << qint64(0) << qint64(10) << 0 << 100
                                       << qint64(3600000);
        // With 25 of 100 lines done in 600, the total is 600 * 100 / 25 = 2400. Fan 128 gives 128
        // * 100 / 255 = 50.2, shown as 50.
        QTest::newRow("quarter done") << 25 << 100 << 128.0f << qint64(0) << qint64(600) << 25 << 50
                                      << qint64(2400);
        // The estimate of 1000 is still above the 600 already spent, so it wins over the 2400 that
        // the lines would give.
        QTest::newRow("estimate holds") << 25 << 100 << 0.0f << qint64(1000) << qint64(600) << 25 << 0
                                        << qint64(1000);
        // Here 600 has been spent against an estimate of 500, so the estimate can't be right any
        // more and the total is again worked out from the lines: 2400.
        QTest::newRow("estimate passed") << 25 << 100 << 0.0f << qint64(500) << qint64(600) << 25 << 0
                                         << qint64(2400);
    }
    static void statusRecordFigures()
    {
        // Only the input columns are fetched. The expected ones are read by QTEST, which takes the
        // column name as its second argument.
        QFETCH(int, line);
        QFETCH(int, total);
        QFETCH(float, fan);
        QFETCH(qint64, estimate);
        QFETCH(qint64, time);
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        HomeInspector home(s);
        // Set before the record arrives, because the total time is worked out while
        // onInfoUpdated() handles it.
        home.printEstimatedTime() = estimate;
        home.printHeight() = 3.0f;
        SerialRuningInfo info;
        info.line_no = line;
        info.total_lines = total;
        info.fan_speed = fan;
        info.print_time = time;
        info.nozzle1 = 210.7f;
        info.current_height = -1.0f;
        s.onInfoUpdated(info);
        QTEST(home.printLineNo(), "lineNo");
        QTEST(home.fanSpeed(), "fanSpeed");
        QTEST(home.printTotalTime(), "totalTime");
        // 210.7 is cut to 210, not rounded to 211.
        QCOMPARE(home.extruderTemp1(), 210);
        QCOMPARE(home.printHeight(), 3.0f); // a negative height leaves it
    }

    // A status record repaints only where its figures are shown, and only
    // when a figure shown there changed (tst_statusreadouts: which area).
    static void statusRecordRepaintsWhereShown()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        UtilitiesInspector utilities(s);
        SerialRuningInfo info;
        info.nozzle1 = 200;
        frame.currentTab() = 0;
        QCOMPARE(fx.countRepaints([&] { s.onInfoUpdated(info); }), 1);
        // The same record again changes no shown figure, so no repaint follows.
        QCOMPARE(fx.countRepaints([&] { s.onInfoUpdated(info); }), 0);
        frame.currentTab() = 3;
        // The temperature changes at each step from here on. That way the missing repaint on tab 3
        // is due to the tab and not to an unchanged figure.
        info.nozzle1 = 201;
        QCOMPARE(fx.countRepaints([&] { s.onInfoUpdated(info); }), 0);
        frame.currentTab() = 2;
        // On tab 2 the temperature is checked with the extrude and retract panel open, so the
        // panel has to be set before the record is sent.
        utilities.showExtrudeRetractPanel() = true;
        info.nozzle1 = 202;
        QCOMPARE(fx.countRepaints([&] { s.onInfoUpdated(info); }), 1);
    }

    // A changed voltage is shown after four equal readings in a row; a
    // candidate that changes starts over.
    static void batteryFilter()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        SystemInspector system(s);
        // Keeps the readings free of the offset used on external power, which the last part of
        // this test checks on a second screen.
        system.useBatteryPower() = true;
        QList<float> shown;
        for (float v : {3.90f, 3.80f, 3.80f, 3.80f, 3.80f}) {
            s.onNewBatteryValue(v);
            shown << system.filteredBatteryValue();
        }
        // The first reading, 3.90, is taken at once as there is nothing to filter against. The
        // next three readings of 3.80 only build up the candidate, and the fourth makes it the
        // shown value.
        QCOMPARE(shown, (QList<float>{3.90f, 3.90f, 3.90f, 3.90f, 3.80f}));
        QCOMPARE(system.filteredBatteryRatio(), int(Utility::BatteryVoltageToRatio(3.80f)));
        shown.clear();
        // Each reading differs from the one before, so the candidate starts over every time and
        // never reaches four. The shown value stays at 3.80 although 3.70 came twice.
        for (float v : {3.70f, 3.71f, 3.70f, 3.71f}) {
            s.onNewBatteryValue(v);
            shown << system.filteredBatteryValue();
        }
        QCOMPARE(shown, (QList<float>{3.80f, 3.80f, 3.80f, 3.80f}));
        // On external power the reading is offset.
        ScreenFixture fx2;
        // A new screen takes its first reading at once, so one call is enough: 4.12 - 0.22 = 3.90.
        fx2.screen().onNewBatteryValue(4.12f);
        QCOMPARE(SystemInspector(fx2.screen()).filteredBatteryValue(), 4.12f - 0.22f);
    }

    // A pause from the G-code acts only on a running print.
    static void gcodePauseOnlyWhileRunning()
    {
        for (const PrintState state : {PRINT_PAUSED, PRINT_STOP, PRINT_RUN}) {
            ScreenFixture fx;
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            HomeInspector home(s);
            splashOver(s);
            // For PRINT_STOP nothing is loaded. The other two states both pass through a running
            // print, and the paused one is then reached from there.
            if (state != PRINT_STOP) {
                QVERIFY(printLoaded(s));
                printRunning(s);
            }
            if (state == PRINT_PAUSED)
                printPaused(s);
            s.onPauseFromGCodeState(1, 2, 3, 0, 0, 0, 0);
            QCOMPARE(home.isWaitingOperation(), state == PRINT_RUN);
            QCOMPARE(frame.waitTimer().isActive(), state == PRINT_RUN);
            // A pause that is ignored leaves no trace: no wait, no timer, and the mode still at
            // STOP_PRINT.
            QCOMPARE(home.operationMode(), state == PRINT_RUN ? PAUSE_PRINT : STOP_PRINT);
        }
    }

    // ---- errors ----

    // The board error text: trimmed and one colon removed for the check,
    // shown as received.
    static void boardErrorText_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        // Trimming gives ":heater" and dropping the colon "heater". The title keeps the blanks and
        // the colon of the received text.
        QTest::newRow("word") << QStringLiteral("  :heater  ") << QStringLiteral("heater")
                              << QStringLiteral("Board error:   :heater  ");
        // The trim comes before the colon is removed, so the blank behind the colon stays in the
        // stored text.
        QTest::newRow("colon, blank, word") << QStringLiteral(": heater") << QStringLiteral(" heater")
                                            << QStringLiteral("Board error: : heater");
        QTest::newRow("plain") << QStringLiteral("Heating failed") << QStringLiteral("Heating failed") << QStringLiteral("Board error: Heating failed");
        // Nothing is left once the colon is gone, so the title takes its short form without a
        // text. Blank and empty input end the same way.
        QTest::newRow("colon only") << QStringLiteral(":") << QStringLiteral("") << QStringLiteral("Board error!");
        QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("") << QStringLiteral("Board error!");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("Board error!");
    }
    static void boardErrorText()
    {
        QFETCH(QString, received);
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        SystemInspector system(s);
        // A print has to be running first, or the checks that the error ends it would pass without
        // proving anything.
        QVERIFY(runningPrint(s));
        s.onBoardError(received, LOSS_SAVE_OK, PowerLossFile());
        QTEST(frame.boardErrorStr(), "stored");
        QTEST(system.labelBoardError().getText(), "title");
        // Unlike a file error, a board error also marks the link as not connected and offers the
        // safe mode button.
        QVERIFY(frame.showBoardErrorPanel() && !frame.isSerialConnected() && frame.buttonEnterSafeMode().isVisible());
        QVERIFY(!home.isPrinting());
        QCOMPARE(home.currentPrintState(), PRINT_STOP);
        QVERIFY(system.labelBoardErrDetail().getText().startsWith(QStringLiteral("Dump file save completed.")));
    }

    // The save outcome: its text in the message and a record entry only for
    // a record written (or tried) with the dashboard on.
    static void lossStateTexts_data()
    {
        // The state is a plain int so that the last row can pass 9, which isn't one of the named
        // outcomes and is expected to act like none: no detail text, no entry.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("entry");
        QTest::newRow("none") << int(LOSS_SAVE_NONE) << QStringLiteral("") << false;
        // A failed save still gets its log entry, so the entry doesn't depend on success but on a
        // save having been tried.
        QTest::newRow("failed") << int(LOSS_SAVE_FAILED) << QStringLiteral("Dump file save failed.") << true;
        QTest::newRow("ok") << int(LOSS_SAVE_OK)
                            << QStringLiteral("Dump file save completed.\nPlease go to 'Temp Task' to continue this task.") << true;
        QTest::newRow("yet") << int(LOSS_SAVE_YET) << QStringLiteral("") << false;
        QTest::newRow("no") << int(LOSS_SAVE_NO) << QStringLiteral("") << false;
        QTest::newRow("outside") << 9 << QStringLiteral("") << false;
    }
    static void lossStateTexts()
    {
        QFETCH(int, state);
        QFETCH(bool, entry);
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        SystemInspector system(s);
        globalCfg.isEnableDashboard = true;
        LogSpies log(s);
        // Started by hand so that there is a wait for the error to end; the check that the timer
        // is inactive would otherwise hold from the start.
        frame.waitTimer().start(80, &s);
        s.onSerialError(1, QStringLiteral("Resource error"), state, record(QStringLiteral("lost"), 42));
        QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("Serial error: Resource error."));
        QTEST(ComponentInspector::detailStr(system.messageBox()), "detail");
        QVERIFY(system.messageBox().isVisible() && system.serialRetryPanel().isVisible());
        QCOMPARE(frame.lastSerialErrorStr(), QStringLiteral("Resource error"));
        QVERIFY(!frame.waitTimer().isActive());
        QCOMPARE(log.full.size(), entry ? 1 : 0);
        if (entry) {
            QCOMPARE(log.fullStates(), QList<int>{LOGPRINT_PRINT_PAUSE_WITH_SERIALERROR});
            QCOMPARE(log.full.at(0).at(0).toString(), QStringLiteral("lost"));
            QCOMPARE(log.full.at(0).at(12).toInt(), 42);
            QCOMPARE(log.full.at(0).at(14).toLongLong(), qint64(1234));
        }
        globalCfg.isEnableDashboard = false;
    }

    // A file error ends the print, but leaves the link and the wait alone.
    static void fileErrorTexts()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        HomeInspector home(s);
        SystemInspector system(s);
        QVERIFY(runningPrint(s));
        s.onFileError(FILEERROR_FETCH, LOSS_SAVE_NONE, PowerLossFile());
        QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("File trouble!"));
        QVERIFY(frame.isSerialConnected() && !home.isPrinting());
        // The print has already been ended by the first error. A second one must still replace the
        // message with its own text.
        s.onFileError(FILEERROR_RESEND, LOSS_SAVE_NONE, PowerLossFile());
        QCOMPARE(ComponentInspector::textStr(system.messageBox()), QStringLiteral("File trouble within resending!"));
    }

    // A link or board error cuts a waiting setting change short, the shown
    // values falling back to the configuration's; a board error closes the
    // flashing panel and tells the flasher.
    static void errorsEndWaits()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        PrintInspector print(s);
        AdvancedInspector advanced(s);
        // The configured values differ from the 99 and 1 put on the screen below, so the fall-back
        // shows up in the comparison.
        globalCfg.firmStepX = 80;
        globalCfg.firmPID_P[1] = 22.2f;
        QSignalSpy flasherClose(&s, &PaintWidget::triggrtFirmwareTaskClose);
        advanced.showChangeStepPerUnitLoadingPanel() = true;
        advanced.firmStepX() = 99;
        advanced.showChangePIDLoadingPanel() = true;
        // Selects the entry at index 1, the same index used for the configured and the shown PID
        // value.
        advanced.PIDManualTuneExtruder() = 1;
        advanced.firmPID_ValueP()[1] = 1;
        advanced.showPIDAutoTuneProcessPanel() = true;
        advanced.PIDAutoTuneIsFinished() = false;
        // An update stopped at 40 is expected to close its panel and end at 100, and the flasher
        // gets its close signal exactly once.
        print.showFirmwareUpdatePanel() = true;
        print.firmwareUpdateProgress() = 40;
        s.onBoardError(QStringLiteral("x"), LOSS_SAVE_NONE, PowerLossFile());
        QVERIFY(!advanced.showChangeStepPerUnitLoadingPanel() && !advanced.showChangePIDLoadingPanel());
        QCOMPARE(advanced.firmStepX(), 80.0f);
        QCOMPARE(advanced.firmPID_ValueP()[1], 22.2f);
        QVERIFY(!advanced.showPIDAutoTuneProcessPanel() && advanced.PIDAutoTuneIsFinished());
        QVERIFY(!print.showFirmwareUpdatePanel());
        QCOMPARE(print.firmwareUpdateProgress(), 100);
        QCOMPARE(flasherClose.size(), 1);
    }

    // Power loss: the shutting-down panel, the save outcome, and the
    // power-off after the delay, also for an outcome outside the table.
    static void powerLossPowersOff()
    {
        // A known value other than the expected 6, so that the first turn shows the backlight file
        // being written on the way to power-off.
        QVERIFY(kwqtest::writeFile(QString::fromLatin1(BACKLIGHT_FILE), "2"));
        kwqtest::clearToolCalls(QString::fromLatin1(TOOL_POWEROFF));
        // 7 stands outside the named outcomes. It must be stored as LOSS_SAVE_NONE and still lead
        // to the power-off.
        for (const int state : {int(LOSS_SAVE_OK), 7}) {
            ScreenFixture fx;
            PaintWidget &s = fx.screen();
            FrameInspector frame(s);
            SystemInspector system(s);
            // Shortened to keep the test quick, and set before the save outcome is reported, since
            // the power-off is due this long after it.
            system.powerOffDelayMs() = 50;
            s.onPowerLossProcess();
            QVERIFY(system.showPowerDownPanel() && system.useBatteryPower() && !system.isSystemReboot());
            QCOMPARE(system.powerDownStr(), QStringLiteral("Printer is shutting down"));
            QVERIFY(frame.waitTimer().isActive());
            s.onPrintLossFileFinished(state, record(QStringLiteral("p"), 3));
            QCOMPARE(system.currentLossState(), state == 7 ? LOSS_SAVE_NONE : LOSS_SAVE_OK);
            // Directly after the report the tool must not have been called yet, which shows that
            // the delay is kept. The 5000 below is only the upper limit of the wait.
            QVERIFY(kwqtest::toolCalls(QString::fromLatin1(TOOL_POWEROFF)).isEmpty());
            QVERIFY(kwqtest::waitFor([] { return !kwqtest::toolCalls(QString::fromLatin1(TOOL_POWEROFF)).isEmpty(); },
                                     5000));
            QCOMPARE(kwqtest::readFile(QString::fromLatin1(BACKLIGHT_FILE)).trimmed(), QByteArray("6"));
            // The recorded calls outlast the fixture. Without clearing them the next turn would
            // find this turn's power-off and fail its check for an empty list.
            kwqtest::clearToolCalls(QString::fromLatin1(TOOL_POWEROFF));
        }
    }

    // A record found at start-up is offered; the restart command reboots.
    static void recordOfferAndRestart()
    {
        ScreenFixture fx;
        PaintWidget &s = fx.screen();
        SystemInspector system(s);
        // The record and the number 2 are separate arguments, and the panel has to keep both.
        s.onPowerLossFileExist(record(QStringLiteral("older"), 5), 2);
        QVERIFY(system.showPowerLossPanel());
        QCOMPARE(system.powerFile().taskHash, QStringLiteral("older"));
        QCOMPARE(system.powerLossPanelFileNum(), 2);
        // Emptied first so that the single call counted below belongs to this restart command.
        kwqtest::clearToolCalls(QString::fromLatin1(TOOL_REBOOT));
        s.onOperateRestart();
        QCOMPARE(kwqtest::toolCalls(QString::fromLatin1(TOOL_REBOOT)).size(), 1);
    }
};

using Tests = PrintJobTests;

// Qt Test runs the private slots of this class, and each hands over to the function of the same
// name in PrintJobTests. The tests share one process and its global configuration, which is why
// those that switch the dashboard on turn it off again.
class TestPrintJobEvents : public QObject
{
    Q_OBJECT
private slots:
    void printGoesThroughItsStates() { Tests::printGoesThroughItsStates(); }
    void failedLoadLeavesNoState() { Tests::failedLoadLeavesNoState(); }
    void completionWithAndWithoutError() { Tests::completionWithAndWithoutError(); }
    // Qt Test pairs a slot with the one of the same name plus _data: it fills the table first and
    // then runs the test once per row. Both slots must be here, or the QFETCH calls find no data.
    void statusRecordFigures_data() { Tests::statusRecordFigures_data(); }
    void statusRecordFigures() { Tests::statusRecordFigures(); }
    void statusRecordRepaintsWhereShown() { Tests::statusRecordRepaintsWhereShown(); }
    void batteryFilter() { Tests::batteryFilter(); }
    void gcodePauseOnlyWhileRunning() { Tests::gcodePauseOnlyWhileRunning(); }
    void boardErrorText_data() { Tests::boardErrorText_data(); }
    void boardErrorText() { Tests::boardErrorText(); }
    void lossStateTexts_data() { Tests::lossStateTexts_data(); }
    void lossStateTexts() { Tests::lossStateTexts(); }
    void fileErrorTexts() { Tests::fileErrorTexts(); }
    void errorsEndWaits() { Tests::errorsEndWaits(); }
    void powerLossPowersOff() { Tests::powerLossPowersOff(); }
    void recordOfferAndRestart() { Tests::recordOfferAndRestart(); }
};

// The class is declared in a .cpp file, so its generated meta-object code is included below, after
// the full declaration it needs.
KWQ_SCREEN_TEST_MAIN(TestPrintJobEvents)
#include "tst_printjobevents.moc"
