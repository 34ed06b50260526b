// Filament load, unload and pre-load: on the simulated board the task
// selects the extruder, zeroes it and then extrudes in 0.5 mm steps at its
// feed rate, one step each time the board has worked off the queue, until
// it is stopped; a stop removes every step still queued. A load also runs
// while a print is paused.

#include "linkharness.h"

using linktest::Session;

namespace {

// The filament commands the board carried out: tool, zeroing and steps.
std::vector<std::string> filamentStream(const simboard::SimBoard &board)
{
    std::vector<std::string> out;
    for (const std::string &e : linktest::executedStream(board))
        if (e.rfind("-:T", 0) == 0 || e.rfind("-:G92 E0", 0) == 0 || e.rfind("-:G1 E", 0) == 0)
            out.push_back(e);
    return out;
}

size_t stepsDone(const simboard::SimBoard &board)
{
    size_t n = 0;
    for (const std::string &e : filamentStream(board))
        n += e.rfind("-:G1 E", 0) == 0;
    return n;
}

QStringList queued(SerialManagerTask &t)
{
    QStringList out;
    for (const CommandInfo &c : LinkInspector(t).commands().commandList)
        out << QString::fromStdString(c.cmd);
    return out;
}

} // namespace

class TestLinkFilament : public QObject
{
    Q_OBJECT

private slots:
    void stepsUntilStopped_data();
    void stepsUntilStopped();
    void stopRemovesQueuedSteps();
    void newTaskReplacesRunningOne();
    void loadWhilePrintPaused();
};

void TestLinkFilament::stepsUntilStopped_data()
{
    QTest::addColumn<int>("kind"); // 0 load, 1 unload, 2 pre-load
    QTest::addColumn<int>("extruder");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("feed");

    QTest::newRow("load on extruder 1") << 0 << 1 << 0.5 << "160.0";
    QTest::newRow("unload on extruder 0") << 1 << 0 << -0.5 << "480.0";
    QTest::newRow("pre-load on extruder 0") << 2 << 0 << 0.5 << "160.0";
}

void TestLinkFilament::stepsUntilStopped()
{
    QFETCH(int, kind);
    QFETCH(int, extruder);
    QFETCH(double, step);
    QFETCH(QString, feed);

    Session s;
    QVERIFY(s.connect());
    if (kind == 2)
        s.task->handleStartPreLoadTask(extruder);
    else
        s.task->handleStartLoadUnloadTask(kind == 0, extruder);
    // The request takes effect with the next reply.
    QVERIFY(linktest::waitFor([&] { return stepsDone(s.board) >= 6; }));
    if (kind == 2)
        s.task->handleStopPreLoadTask();
    else
        s.task->handleStopLoadUnloadTask();
    QVERIFY(linktest::waitFor([&] { return !s.in().triggerStopLoadUnloadTask() && !s.in().triggerStopPreLoadTask(); }));
    QVERIFY(!s.in().isLoadTask() && !s.in().isUnloadTask() && !s.in().isPreLoadTask());
    const size_t steps = stepsDone(s.board);
    QTest::qWait(300);
    // At most the step already written when the stop came still runs.
    QVERIFY(stepsDone(s.board) <= steps + 1);

    const std::vector<std::string> done = filamentStream(s.board);
    QVERIFY(done.size() >= 8);
    QCOMPARE(done[0], "-:T" + std::to_string(extruder));
    QCOMPARE(done[1], std::string("-:G92 E0"));
    for (size_t i = 2; i < done.size(); ++i) {
        const QString expected = QStringLiteral("-:G1 E%1 F%2").arg(QString::number(step * double(i - 1), 'f', 1), feed);
        QCOMPARE(QString::fromStdString(done[i]), expected);
    }
    QCOMPARE(s.in().currentTaskExtrusion(), 0.0f);
}

// A stop removes the queued steps and only them; no step follows.
void TestLinkFilament::stopRemovesQueuedSteps()
{
    SerialManagerTask t(QStringLiteral("/dev/ttyACM0"), nullptr, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    t.handleStartLoadUnloadTask(true, 1);
    t.handleAddCommands({"M117 loading"}, false);
    in.runFilamentRequests();
    in.continueFilamentTask();
    QCOMPARE(queued(t), (QStringList{"M117 loading\n", "T1\n", "G92 E0\n", "G1 E0.5 F160.0\n", "G1 E1.0 F160.0\n"}));
    QCOMPARE(in.loadUnloadCommandCount(), 3);
    QCOMPARE(in.currentTaskExtrusion(), 1.0f);

    t.handleStopLoadUnloadTask();
    in.runFilamentRequests();
    QCOMPARE(queued(t), QStringList{"M117 loading\n"});
    QVERIFY(!in.isLoadTask());
    QVERIFY(!in.triggerStopLoadUnloadTask());
    in.continueFilamentTask();
    QCOMPARE(queued(t), QStringList{"M117 loading\n"});

    // A stop while nothing runs only clears its flag.
    t.handleStopPreLoadTask();
    in.runFilamentRequests();
    QVERIFY(!in.triggerStopPreLoadTask());
    QCOMPARE(queued(t), QStringList{"M117 loading\n"});
}

// Starting a pre-load while a load runs ends the load at once.
void TestLinkFilament::newTaskReplacesRunningOne()
{
    SerialManagerTask t(QStringLiteral("/dev/ttyACM0"), nullptr, nullptr, nullptr, nullptr, nullptr);
    LinkInspector in(t);
    t.handleStartLoadUnloadTask(true, 0);
    in.runFilamentRequests();
    QVERIFY(in.isLoadTask());
    in.commands().clear();
    t.handleStartPreLoadTask(1);
    QVERIFY(!in.isLoadTask());
    in.runFilamentRequests();
    QVERIFY(in.isPreLoadTask());
    QCOMPARE(queued(t), (QStringList{"T1\n", "G92 E0\n", "G1 E0.5 F160.0\n"}));
}

// A filament change: the print stays paused while the load's commands go
// out, and goes on after the resume.
void TestLinkFilament::loadWhilePrintPaused()
{
    // The board holds line 12 unanswered until the pause is asked for, so
    // the pause always comes while the print runs, however slowly this
    // thread is scheduled.
    constexpr int kPauseLine = 12;
    simboard::Options o = linktest::quickBoard();
    o.silentAtLine = kPauseLine;
    o.silentMs = -1;
    Session s(o);
    QByteArray gcode = "G28\nM1001\n";
    for (int i = 0; i < 40; ++i)
        gcode += "G1 X" + QByteArray::number(i) + " E" + QByteArray::number(i * 0.1, 'f', 1) + " F1200\n";
    QVERIFY(s.load(gcode));
    QVERIFY(s.connect());
    QSignalSpy paused(s.task.get(), &SerialManagerTask::printPauseCompleted);
    QSignalSpy completed(s.task.get(), &SerialManagerTask::printCompleted);
    s.startPrint();
    QVERIFY(s.waitWritten(kPauseLine));
    s.task->PausePrint();
    // Line 12 written is not line 12 arrived: the board speaks again only
    // once its silence has begun (else the spell would begin after, for
    // good).
    QVERIFY(linktest::waitFor([&] { return s.board.stats().silentSpells == 1; }));
    s.board.setSilent(false);
    QVERIFY(linktest::waitFor([&] { return paused.size() == 1; }));

    s.task->handleStartLoadUnloadTask(true, 0);
    QVERIFY(linktest::waitFor([&] { return stepsDone(s.board) >= 3; }));
    QCOMPARE(s.task->GetCurrentState(), PRINT_PAUSED);
    s.task->handleStopLoadUnloadTask();
    QVERIFY(linktest::waitFor([&] { return !s.in().isLoadTask() && s.in().commands().size() == 0; }));
    const std::vector<std::string> done = filamentStream(s.board);
    QCOMPARE(done[0], std::string("-:T0"));
    QCOMPARE(done[2], std::string("-:G1 E0.5 F160.0"));

    s.task->StartPrint(QString(), 0, 0);
    QVERIFY(linktest::waitFor([&] { return completed.size() == 1; }));
    QCOMPARE(completed.at(0).at(0).toBool(), false);
}

KWQ_TEST_MAIN(TestLinkFilament)
#include "tst_linkfilament.moc"
