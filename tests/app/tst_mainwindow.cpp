// The main window offscreen with the real printer link on the simulated
// board: its tasks each on a thread of its own, a print from the screen's
// start request to its completion (the board's log equal to the file, the
// print counts, the records removed), pause, resume and stop, the start's
// failures and their order, the records offered at the first connection,
// the loader rules, the board's faults, the power-loss event from a
// loopback client of the local message service and closing mid-print.

#include "componentinspector.h"
#include "linkharness.h"
#include "mainwindowinspector.h"
#include "screenfixture.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "printinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "windowprint.h"

#include "global.h"
#include "kwqplatform.h"
#include "network/protocol.h"
#include "print/printlogtypes.h"
#include "utility/config.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

using kwqapp::PRINT_PATH;
using kwqapp::TestWindow;
using kwqapp::freshApplication;
using kwqapp::requestPrint;
using linktest::waitFor;


struct MainTests {
    static bool fileLoading(PaintWidget &s) { return HomeInspector(s).isFileLoading(); }
    static bool printLoading(PaintWidget &s) { return HomeInspector(s).isPrintLoading(); }
    static bool printing(PaintWidget &s) { return HomeInspector(s).isPrinting(); }
    static PrintState state(PaintWidget &s) { return HomeInspector(s).currentPrintState(); }
    static bool connected(PaintWidget &s) { return FrameInspector(s).isSerialConnected(); }
    static bool waiting(PaintWidget &s) { return HomeInspector(s).isWaitingOperation(); }
    static int started(PaintWidget &s) { return HomeInspector(s).totalPrintFiles(); }
    static int completed(PaintWidget &s) { return HomeInspector(s).totalPrintCompletedFiles(); }
    static bool powerLossPanel(PaintWidget &s) { return SystemInspector(s).showPowerLossPanel(); }
    static PowerLossFile offered(PaintWidget &s) { return SystemInspector(s).powerFile(); }
    static int offeredCount(PaintWidget &s) { return SystemInspector(s).powerLossPanelFileNum(); }
    static MessageBoxPanel &messageBox(PaintWidget &s) { return SystemInspector(s).messageBox(); }
    static bool boardErrorPanel(PaintWidget &s) { return FrameInspector(s).showBoardErrorPanel(); }
    static QString boardErrorTitle(PaintWidget &s) { return SystemInspector(s).labelBoardError().getText(); }
    static bool retryPanel(PaintWidget &s) { return SystemInspector(s).serialRetryPanel().isVisible(); }
    static bool powerDownPanel(PaintWidget &s) { return SystemInspector(s).showPowerDownPanel(); }
    static LossFileSaveState lossState(PaintWidget &s) { return SystemInspector(s).currentLossState(); }
    static bool firmwarePanel(PaintWidget &s) { return PrintInspector(s).showFirmwareUpdatePanel(); }
    static QString resultText(PaintWidget &s) { return ComponentInspector::textStr(SettingsInspector(s).firmUpdateResultBox()); }
    static void openFirmwarePanel(PaintWidget &s) { PrintInspector(s).showFirmwareUpdatePanel() = true; }
};
using Screen = MainTests;

namespace {

// The states the print-log task's history holds for a task, in order.
QList<int> historyStates(const QString &taskHash)
{
    PrintLogManager store;
    store.loadFile(printLogDirectory() + QLatin1String(PRINT_LOG_FILE_NAME));
    QList<int> states;
    for (const PrintLogItem &item : *store.getLogList())
        if (item.taskHash == taskHash)
            states << int(item.state);
    return states;
}

// The messages the window shows and its load results, in one order.
struct StartReports
{
    explicit StartReports(MainWindow &w)
    {
        QObject::connect(&w, &MainWindow::printFileLoad, [this](bool ok, GCodeStat, int lines) {
            events << QStringLiteral("load %1 %2").arg(ok ? "ok" : "failed").arg(lines);
        });
        QObject::connect(&w, &MainWindow::showMessageBox,
                         [this](QString text, QString) { events << QStringLiteral("message ") + text; });
    }
    QStringList events;
};

PowerLossFile recordOf(const QString &hash, int line, int total)
{
    PowerLossFile f;
    f.taskHash = hash;
    f.fileName = kwqtest::path(PRINT_PATH);
    f.printLineNo = line;
    f.printTotalLine = total;
    f.gcodeInitialFileSize = 1000;
    f.printInitialTimeStamp = 1700000000;
    return f;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshApplication(); }

    // Each long-lived task runs its loop on a thread of its own; with the
    // monitor on there is no power-loss watcher; a counters file with some
    // of the keys fills just those.
    void tasksOnTheirThreads()
    {
        QVERIFY(kwqtest::writeHostFile(extruderCfgFileName,
                                       R"({"total_filament_used1_mm": 12.5, "total_print_used2_mg": 7,
                                           "last_filament_used1_mm": 99})"));
        simboard::SimBoard board(linktest::quickBoard());
        QVERIFY(linktest::plugIn(board));
        useMonitorTask = true;
        TestWindow w;
        MainWindowInspector in = w.in();
        QVERIFY(!in.powerWatcher());
        QCOMPARE(in.counter(0, 0), 12.5);
        QCOMPARE(in.counter(3, 1), 7.0);
        QCOMPARE(in.counter(0, 1), 0.0);
        QVERIFY(waitFor([&] { return Screen::connected(w.screen()); }));
        QList<QThread *> threads;
        for (QObject *task : std::initializer_list<QObject *>{in.link(), in.printLog(), in.localServer(),
                                                               in.discovery(), in.system()}) {
            QVERIFY(task);
            QVERIFY(task->thread() != QCoreApplication::instance()->thread());
            QVERIFY(!threads.contains(task->thread()));
            QVERIFY(task->thread()->isRunning());
            threads << task->thread();
        }
        QVERIFY(!networkInterfacePreText.isEmpty() && !networkInterfaceLastText.isEmpty());
        w.end();
        useMonitorTask = false;
    }

    // A print through the screen's start request: the screen's states, the
    // board carrying out exactly the file, the counts, the records gone and
    // the print-log entries.
    void printToCompletion()
    {
        linktest::PrintFile print;
        QVERIFY(print.load(linktest::makePrint(60)));
        simboard::SimBoard board(linktest::quickBoard());
        QVERIFY(linktest::plugIn(board));
        QVERIFY(kwqtest::writeHostFile(applicationPath + QStringLiteral("/old.powerloss"), "x"));
        TestWindow w;
        PaintWidget &s = w.screen();
        QVERIFY(waitFor([&] { return Screen::connected(s); }));
        QStringList states;
        SerialManagerTask *link = w.in().link();
        QObject::connect(w.window.get(), &MainWindow::printFileLoad, [&] {
            states << QStringLiteral("loaded %1 %2").arg(Screen::fileLoading(s)).arg(Screen::printLoading(s));
        });
        QObject::connect(link, &SerialManagerTask::printStartCompleted, w.window.get(), [&] {
            states << QStringLiteral("started %1 %2").arg(Screen::printing(s)).arg(int(Screen::state(s)));
        });
        QObject::connect(link, &SerialManagerTask::printCompleted, w.window.get(), [&] {
            states << QStringLiteral("completed %1 %2").arg(Screen::printing(s)).arg(int(Screen::state(s)));
        });
        const int startedBefore = Screen::started(s);
        requestPrint(w);
        QVERIFY(waitFor([&] { return states.size() == 3; }, 30000));
        QCOMPARE(states.join(QLatin1Char('|')), QStringLiteral("loaded 0 1|started 1 1|completed 0 2"));
        int blind = 0;
        linktest::compareWithFile(board, print, 60, blind);
        QCOMPARE(blind, 0);
        QVERIFY(linktest::records().isEmpty());
        const QJsonObject counts =
            QJsonDocument::fromJson(kwqtest::readHostFile(printStatCfgFileName)).object();
        QCOMPARE(counts.value("total_print_files").toInt(), startedBefore + 1);
        QCOMPARE(counts.value("total_completed_files").toInt(), 1);
        // The print-log task's history holds the print's way there.
        const QList<int> history{LOGPRINT_PRINT_PREPARE, LOGPRINT_PRINT_RUNNING, LOGPRINT_PRINT_COMPLETED};
        QVERIFY(waitFor([&] { return historyStates(QStringLiteral("task-hash")) == history; }));
    }

    // Pause, resume and stop reach the link and come back to the screen.
    void pauseResumeStop()
    {
        linktest::PrintFile print;
        QVERIFY(print.load(linktest::makePrint(4000)));
        simboard::Options slow = linktest::quickBoard();
        slow.turnaroundMs = 1;
        simboard::SimBoard board(slow);
        QVERIFY(linktest::plugIn(board));
        TestWindow w;
        PaintWidget &s = w.screen();
        QVERIFY(waitFor([&] { return Screen::connected(s); }));
        requestPrint(w);
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_RUN; }, 30000));
        emit s.printPause();
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_PAUSED; }, 30000));
        emit s.printResume();
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_RUN; }, 30000));
        emit s.printStop();
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_STOP && !Screen::printing(s); }, 30000));
        QVERIFY(linktest::printLines(board).size() < 4000);
    }

    // The start's failures: the load result always before its message.
    void startFailures()
    {
        simboard::SimBoard board(linktest::quickBoard());
        QVERIFY(linktest::plugIn(board));
        TestWindow w;
        StartReports reports(*w.window);
        QVERIFY(waitFor([&] { return Screen::connected(w.screen()); }));
        emit w.screen().printStart(QStringLiteral("h"), kwqtest::path(QStringLiteral("/home/root/missing.gcode")), true,
                                   0, 0, 0);
        QCOMPARE(reports.events, (QStringList{"load failed 0", "message Print file does not exist!"}));
        QVERIFY(kwqtest::writeFile(PRINT_PATH, "; only comments\n"));
        reports.events.clear();
        requestPrint(w);
        QVERIFY(waitFor([&] { return reports.events.size() == 2; }));
        QCOMPARE(reports.events, (QStringList{"load failed 0", "message Invalid print file!"}));
        QVERIFY(!Screen::fileLoading(w.screen()));
    }

    // No serial port: "Serial port not found!" at start, "Serial port is
    // not open!" after a load; pause, resume and stop do nothing.
    void noSerialPort()
    {
        qputenv("KWQ_SERIAL_PORTS", "");
        QVERIFY(kwqtest::writeFile(PRINT_PATH, linktest::makePrint(10)));
        // The first message comes while the window is being built.
        QTest::ignoreMessage(QtDebugMsg, "[Main] no serial port: Serial port not found!");
        auto w = std::make_unique<TestWindow>();
        MainWindowInspector in = w->in();
        QVERIFY(!in.link());
        StartReports reports(*w->window);
        requestPrint(*w);
        QVERIFY(waitFor([&] { return reports.events.size() == 2; }));
        QCOMPARE(reports.events, (QStringList{"load failed 0", "message Serial port is not open!"}));
        emit w->screen().printPause();
        emit w->screen().printResume();
        emit w->screen().printStop();
        QCOMPARE(reports.events.size(), 2);
        // A flash with no link answers at once, so the panel closes.
        Screen::openFirmwarePanel(w->screen());
        emit w->screen().triggerFirmwareUpdateTask(QStringLiteral("fw.hex"), QStringLiteral("ttyACM0"));
        QVERIFY(!Screen::firmwarePanel(w->screen()));
        QCOMPARE(Screen::resultText(w->screen()), QStringLiteral("Update Failed: Serial port is not open!"));
    }

    // Two records, the newer unreadable: the older is offered, counted 1;
    // a record of line 0 resumed prints from the start with its task.
    void recordsOfferedAtFirstConnection()
    {
        linktest::PrintFile print;
        QVERIFY(print.load(linktest::makePrint(30)));
        const QString older = applicationPath + QStringLiteral("/serial_older.powerloss");
        QVERIFY(recordOf(QStringLiteral("older-task"), 0, 30).saveFile(older));
        {
            QFile f(older);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        QVERIFY(kwqtest::writeHostFile(applicationPath + QStringLiteral("/serial_newer.POWERLOSS"), "damaged"));
        simboard::SimBoard board(linktest::quickBoard());
        QVERIFY(linktest::plugIn(board));
        TestWindow w;
        PaintWidget &s = w.screen();
        QVERIFY(waitFor([&] { return Screen::powerLossPanel(s); }));
        QCOMPARE(Screen::offered(s).taskHash, QStringLiteral("older-task"));
        QCOMPARE(Screen::offeredCount(s), 1);

        QSignalSpy results(w.window.get(), &MainWindow::printFileLoad);
        kwqapp::chooseFile(s, kwqtest::path(PRINT_PATH), Screen::offered(s).taskHash);
        emit s.printRecover(Screen::offered(s), 0);
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_RUN || !results.isEmpty(); }, 30000));
        QVERIFY(results.at(0).at(0).toBool());
        QVERIFY(waitFor([&] { return linktest::printLines(board).size() == 30; }, 30000));
        QCOMPARE(linktest::printLines(board).front().lineNo, 0LL);
        QVERIFY(linktest::records().isEmpty());
        QVERIFY(waitFor([&] { return historyStates(QStringLiteral("older-task")).contains(LOGPRINT_PRINT_RUNNING); }));
    }

    // A start while a load runs is refused; a start right after a failed
    // load gets a fresh loader and exactly one result.
    void oneLoaderPerStart()
    {
        QVERIFY(kwqtest::writeFile(PRINT_PATH, linktest::makePrint(200000)));
        simboard::SimBoard board(linktest::quickBoard());
        QVERIFY(linktest::plugIn(board));
        TestWindow w;
        PaintWidget &s = w.screen();
        QVERIFY(waitFor([&] { return Screen::connected(s); }));
        StartReports reports(*w.window);
        requestPrint(w, QStringLiteral("first"));
        requestPrint(w, QStringLiteral("second"));
        QCOMPARE(reports.events, (QStringList{"load failed 0", "message Printer is busy."}));
        QVERIFY(waitFor([&] { return reports.events.size() == 3; }, 60000));
        QCOMPARE(reports.events.at(2), QStringLiteral("load ok 200000"));
        emit s.printStop();
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_STOP && !Screen::printing(s); }, 30000));

        QVERIFY(kwqtest::writeFile(PRINT_PATH, "; nothing to print\n"));
        reports.events.clear();
        requestPrint(w);
        QVERIFY(waitFor([&] { return reports.events.size() == 2; }));
        QVERIFY(kwqtest::writeFile(PRINT_PATH, linktest::makePrint(20)));
        requestPrint(w, QStringLiteral("again"));
        QVERIFY(waitFor([&] { return Screen::completed(s) >= 1; }, 30000));
        QTest::qWait(100);
        QCOMPARE(reports.events, (QStringList{"load failed 0", "message Invalid print file!", "load ok 20"}));
    }

    // The board's faults reach the screen's panels and texts.
    void boardFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("thermal runaway") << "thermal";
        QTest::newRow("board falls silent") << "silent";
        QTest::newRow("board reset") << "reset";
    }
    void boardFaults()
    {
        QFETCH(QString, fault);
        QVERIFY(kwqtest::writeFile(PRINT_PATH, linktest::makePrint(100)));
        simboard::Options o = linktest::quickBoard();
        if (fault == "thermal")
            o.thermalAtLine = 40;
        else if (fault == "reset")
            o.resetAtLine = 40;
        else {
            o.silentAtLine = 40;
            o.silentMs = -1;
        }
        simboard::SimBoard board(o);
        QVERIFY(linktest::plugIn(board));
        TestWindow w;
        PaintWidget &s = w.screen();
        QVERIFY(waitFor([&] { return Screen::connected(s); }));
        // A silent board is probed and given up after its time-out; a short
        // one keeps the test quick.
        SerialManagerTask *link = w.in().link();
        QVERIFY(QMetaObject::invokeMethod(
            link, [link] { LinkInspector(*link).setAckSilenceTimeout(100); }, Qt::BlockingQueuedConnection));
        requestPrint(w);
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_RUN; }, 30000));
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_STOP; }, 30000));
        QVERIFY(!Screen::printing(s));
        if (fault == "thermal") {
            QVERIFY(waitFor([&] { return Screen::boardErrorPanel(s); }));
            QVERIFY(Screen::boardErrorTitle(s).startsWith(QStringLiteral("Board error")));
        } else {
            QVERIFY(waitFor([&] { return Screen::messageBox(s).isVisible(); }));
            QVERIFY(ComponentInspector::textStr(Screen::messageBox(s)).startsWith(QStringLiteral("Serial error: ")));
            QVERIFY(Screen::retryPanel(s));
        }
        QVERIFY(!linktest::records().isEmpty());
    }

    // A power loss reported by a loopback client of the local message
    // service: the link saves the record, the screen shows the panel, turns
    // the back light off and powers off 2 s later.
    void powerLossEvent()
    {
        QVERIFY(kwqtest::writeFile(PRINT_PATH, linktest::makePrint(4000)));
        QVERIFY(kwqtest::writeFile(QString::fromLatin1(BACKLIGHT_FILE), "1"));
        const QString poweroff = QString::fromLatin1(TOOL_POWEROFF);
        kwqtest::clearToolCalls(poweroff);
        simboard::Options slow = linktest::quickBoard();
        slow.turnaroundMs = 1;
        simboard::SimBoard board(slow);
        QVERIFY(linktest::plugIn(board));
        useMonitorTask = true;
        TestWindow w;
        PaintWidget &s = w.screen();
        QVERIFY(waitFor([&] { return Screen::connected(s); }));
        requestPrint(w);
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_RUN && linktest::printLines(board).size() > 20; },
                        30000));
        QElapsedTimer clock;
        clock.start();
        // The power-loss monitor's message, as it sends it on loopback.
        QTcpSocket monitor;
        QVERIFY(waitFor([&] {
            if (monitor.state() == QAbstractSocket::ConnectedState)
                return true;
            monitor.abort();
            monitor.connectToHost(QHostAddress(QHostAddress::LocalHost), w.localPort);
            return monitor.waitForConnected(200);
        }));
        QueryCommand message;
        message.command = QStringLiteral("system.powerloss");
        message.descriptor = -1;
        QByteArray frame;
        message.getBuffer(frame);
        QCOMPARE(monitor.write(frame), qint64(frame.size()));
        QVERIFY(monitor.waitForBytesWritten(2000));
        QVERIFY(waitFor([&] { return Screen::powerDownPanel(s); }));
        QVERIFY(waitFor([&] { return Screen::lossState(s) != LOSS_SAVE_NONE; }, 10000));
        QCOMPARE(Screen::lossState(s), LOSS_SAVE_OK);
        const qint64 saved = clock.elapsed();
        QVERIFY(linktest::records().size() == 1);
        QVERIFY(waitFor([&] { return !kwqtest::toolCalls(poweroff).isEmpty(); }, 10000));
        QVERIFY2(clock.elapsed() >= saved + 1900, qPrintable(QString::number(clock.elapsed() - saved)));
        // Level 0 (back light off); the device counts the other way, so the file holds 6.
        QCOMPARE(kwqtest::readFile(QString::fromLatin1(BACKLIGHT_FILE)).trimmed(), QByteArray("6"));
        useMonitorTask = false;
    }

    // Closing mid-print ends every task and waits for its thread.
    void closeMidPrint()
    {
        QVERIFY(kwqtest::writeFile(PRINT_PATH, linktest::makePrint(4000)));
        simboard::SimBoard board(linktest::quickBoard());
        QVERIFY(linktest::plugIn(board));
        auto w = std::make_unique<TestWindow>();
        PaintWidget &s = w->screen();
        QVERIFY(waitFor([&] { return Screen::connected(s); }));
        requestPrint(*w);
        QVERIFY(waitFor([&] { return Screen::state(s) == PRINT_RUN; }, 30000));
        const QList<QThread *> threads = w->in().taskThreads();
        QVERIFY(threads.size() >= 5);
        QList<QPointer<QThread>> guarded;
        for (QThread *t : threads)
            guarded << t;
        w->window->close();
        for (const QPointer<QThread> &t : guarded)
            QVERIFY(!t || t->isFinished());
        w->end();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QThread> &t : guarded)
            QVERIFY(!t);
    }
};

KWQ_SCREEN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
