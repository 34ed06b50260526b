// The link's value types: line framing, the command queue, the serial log
// and the print timer.

#include "print/gcodefile.h"
#include "kwqplatform.h"
#include "print/printtimer.h"
#include "print/serialmanagertask.h"
#include "steppedclock.h"
#include "testroot.h"

#include <QThread>
#include <QtTest>

#include <atomic>

// Feeds known input to command framing, the command queue, the serial log and the print timer, and
// compares texts, counts and stamps with values worked out by hand or by small local helpers. The
// tests share no objects: each builds its own queue, log or timer. What they do share is the
// platform clock, which some replace with a lambda so that time moves only when the test moves it;
// cleanup puts it back after each test. The lock test runs against real time instead, with a
// second thread as the writer.
class TestCommandList : public QObject
{
    Q_OBJECT

private slots:
    void framing_data();
    void framing();
    void framingOfLongCommandKeepsItWhole();
    void queueKeepsOrderAndTaskCount();
    void queueEdgesOnEmptyAndOutOfRange();
    void printCommandDetection();
    void logKeepsNewestWithOneStamp();
    void logSplitsAndSimplifies();
    void logStamps_data();
    void logStamps();
    void logReaderGivesUpWhileWriterHoldsLock();
    void timerLeavesPausedSpansOut();
    // QtTest calls this after each test function and data row, also when a check failed. Two of
    // the clocks installed below capture a local variable by reference, so one left in place would
    // let the next test read a destroyed object.
    void cleanup() { setPlatformClock(nullptr); }

};

namespace {

CommandInfo cmd(const char *text, int line = CommandInfo::UNNUMBERED_LINE, bool loadUnload = false,
                CommandInfo::GCodeCommandType type = CommandInfo::GCODE_COMMAND_TYPE_NORMAL)
{
    return CommandInfo(text, line, false, loadUnload, 0.0f, type);
}

QStringList texts(const CommandList &list)
{
    QStringList out;
    for (const CommandInfo &c : list.commandList)
        out << QString::fromStdString(c.cmd);
    return out;
}

// Works out the checksum apart from the tested code. The cast keeps a byte of 0x80 or more from
// being sign-extended into a negative int, which would set bits above the low eight.
int xorOf(const std::string &s)
{
    int x = 0;
    for (char c : s)
        x ^= static_cast<unsigned char>(c);
    return x;
}

} // namespace

void TestCommandList::framing_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("framed");
    // The checksum covers the line number and the space too: over "N7 M105" the XOR runs 78, 121,
    // 89, 20, 37, 21, 32.
    QTest::newRow("temperature") << QByteArray("M105") << 7 << QByteArray("N7 M105*32\n");
    // Both "N-1" parts, the two spaces and the two 1s of M110 cancel out, which leaves 'M' (77)
    // XOR '0' (48) = 125.
    QTest::newRow("negative line, sign in checksum") << QByteArray("M110 N-1") << -1
                                                     << QByteArray("N-1 M110 N-1*125\n");
    QTest::newRow("move") << QByteArray("G1 X10 F3000") << 5 << QByteArray("N5 G1 X10 F3000*49\n");
    QTest::newRow("empty gives empty") << QByteArray() << 3 << QByteArray();
    QTest::newRow("large line number") << QByteArray("G1 X1") << 2147483647
                                       << QByteArray("N2147483647 G1 X1*") + QByteArray::number(xorOf("N2147483647 G1 X1")) + "\n";
}

void TestCommandList::framing()
{
    QFETCH(QByteArray, command);
    QFETCH(int, line);
    QFETCH(QByteArray, framed);
    QCOMPARE(QByteArray::fromStdString(GCodeUtility::MakePrintCommand(command.toStdString(), line)), framed);
}

// The 300 equal letters cancel in the XOR, so a checksum alone would not show an even number of
// them missing; comparing the whole text does.
void TestCommandList::framingOfLongCommandKeepsItWhole()
{
    const std::string longCmd = "M117 " + std::string(300, 'x');
    const std::string framed = GCodeUtility::MakePrintCommand(longCmd, 12);
    const std::string text = "N12 " + longCmd;
    QCOMPARE(framed, text + "*" + std::to_string(xorOf(text)) + "\n");
}

// The TASK count is kept beside the list, so each way of adding or removing has to update it. Here
// it goes from 2 after the pushes to 1, back to 2 with the appended list, then 1 and 0.
void TestCommandList::queueKeepsOrderAndTaskCount()
{
    CommandList q;
    q.push_back(cmd("N1 G1 X1*1\n", 1));
    q.push_back(cmd("T0\n", CommandInfo::UNNUMBERED_LINE, true));
    q.push_back(cmd("M92 X80\n", CommandInfo::UNNUMBERED_LINE, false, CommandInfo::GCODE_COMMAND_TYPE_TASK));
    q.push_back(cmd("G1 E0.5 F160.0\n", CommandInfo::UNNUMBERED_LINE, true, CommandInfo::GCODE_COMMAND_TYPE_TASK));
    q.push_back(cmd("N2 G1 X2*2\n", 2));
    QCOMPARE(q.taskCommandCount, 2);

    // Takes out both marked commands, T0 and G1 E0.5, from the middle of the queue. The second is
    // a TASK as well, hence the count of 1.
    q.removeLoadUnloadCommand();
    QCOMPARE(texts(q), QStringList({"N1 G1 X1*1\n", "M92 X80\n", "N2 G1 X2*2\n"}));
    QCOMPARE(q.taskCommandCount, 1);

    CommandList more;
    more.addCommands(std::vector<CommandInfo>{cmd("M105\n"), cmd("M92 E93\n", CommandInfo::UNNUMBERED_LINE, false,
                                                                 CommandInfo::GCODE_COMMAND_TYPE_TASK)});
    q.addCommands(more);
    QCOMPARE(q.size(), 5);
    QCOMPARE(q.taskCommandCount, 2);
    QCOMPARE(q.backElement()->cmd, std::string("M92 E93\n"));

    q.removeFront();
    q.removeFront(); // the TASK command
    QCOMPARE(q.taskCommandCount, 1);
    QCOMPARE(q.frontElement()->cmd, std::string("N2 G1 X2*2\n"));
    q.clear();
    QCOMPARE(q.size(), 0);
    QCOMPARE(q.taskCommandCount, 0);
}

// Callers can probe an index and test for null: with one element, 0 is valid while 1 and -1 give
// nullptr. Removing from an empty queue must not drive the TASK count below zero.
void TestCommandList::queueEdgesOnEmptyAndOutOfRange()
{
    CommandList q;
    q.removeFront();
    QCOMPARE(q.size(), 0);
    QCOMPARE(q.taskCommandCount, 0);
    QVERIFY(q.frontElement() == nullptr);
    QVERIFY(q.getElement(0) == nullptr);
    q.push_back(cmd("M105\n"));
    QVERIFY(q.getElement(0) != nullptr);
    QVERIFY(q.getElement(1) == nullptr);
    QVERIFY(q.getElement(-1) == nullptr);
}

// Unnumbered commands leave the answer false, even G28. The third command carries a line number
// both in its text and in its line field, and turns it true.
void TestCommandList::printCommandDetection()
{
    CommandList q;
    q.push_back(cmd("M105\n"));
    q.push_back(cmd("G28 X0 Y0\n"));
    QVERIFY(!q.isExistPrintCommand());
    q.push_back(cmd("N4 M400 N4*12\n", 4));
    QVERIFY(q.isExistPrintCommand());
}

void TestCommandList::logKeepsNewestWithOneStamp()
{
    SerialLog log(1000);
    log.init();
    QStringList lines;
    for (int i = 0; i < 1200; ++i)
        lines << QStringLiteral("ok:%1").arg(i);
    // With room for 1000 entries, the oldest 200 of these 1200 drop out, which leaves ok:200 to
    // ok:1199.
    log.add(lines);
    QList<SerialLog::SerialLogItem> out;
    QVERIFY(log.getLogNonBlocked(out));
    QCOMPARE(out.size(), 1000);
    QCOMPARE(out.first().info, QStringLiteral("ok:200"));
    QCOMPARE(out.last().info, QStringLiteral("ok:1199"));
    for (const auto &item : out)
        QCOMPARE(item.time, out.first().time);

    // One more line pushes out exactly one. The list passed in still holds the first read's 1000
    // items, so the unchanged size also shows that a read replaces the list and does not append.
    log.add({QStringLiteral("ok:next")});
    QVERIFY(log.getLogNonBlocked(out));
    QCOMPARE(out.size(), 1000);
    QCOMPARE(out.first().info, QStringLiteral("ok:201"));
}

void TestCommandList::logSplitsAndSimplifies()
{
    setPlatformClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9, 123)); });
    SerialLog log;
    log.init();
    QVERIFY(log.logStartTimeStr.startsWith(QStringLiteral("2024-03-05T14:05:09.123")));
    // The blank line yields no entry, so this call adds two. The null string in the next call is
    // dropped and the empty list adds nothing: three entries in all before the batch below.
    log.addMultiple(QStringLiteral("Error:Thermal  Runaway\n\nsecond\tline  \n"));
    log.add({QString(), QStringLiteral("  T:20.0 /0.0  ")});
    log.add({});
    // Lines already simple are kept as they are; white space of any kind
    // anywhere else is simplified.
    const QStringList more = {"ok:3", "a b c", "a\tb", "a\rb", "x ", " x", "a \tb", QString::fromLatin1("a\xa0" "b"),
                              QString::fromLatin1("a\xa0"), "x", " "};
    log.add(more);
    QList<SerialLog::SerialLogItem> out;
    QVERIFY(log.getLogNonBlocked(out));
    QCOMPARE(out.size(), 3 + more.size());
    QCOMPARE(out[0].info, QStringLiteral("Error:Thermal Runaway"));
    QCOMPARE(out[1].info, QStringLiteral("second line"));
    QCOMPARE(out[2].info, QStringLiteral("T:20.0 /0.0"));
    // Pairs by index with the batch above. Its last line, a single space, simplifies to an empty
    // text but still takes an entry, unlike the null string.
    const QStringList simple = {"ok:3", "a b c", "a b", "a b", "x", "x", "a b", "a b", "a", "x", ""};
    for (int i = 0; i < more.size(); ++i)
        QCOMPARE(out[3 + i].info, simple[i]);
    QVERIFY(out[0].time.startsWith(QStringLiteral("2024-03-05T14:05:09.123")));
}

void TestCommandList::logStamps_data()
{
    QTest::addColumn<QList<int>>("stepsMs");       // monotonic time before each line
    QTest::addColumn<QList<int>>("wallStepsMs");   // wall-clock time before each line
    QTest::addColumn<QStringList>("stamps");       // the stamps' time of day

    QTest::newRow("one stamp per read")
        << QList<int>{0} << QList<int>{0} << QStringList{"14:05:09.123"};
    // 123 + 3 + 300 + 576 = 1002 ms, so the last stamp carries over into 14:05:10.002.
    QTest::newRow("milliseconds within the second, then the next second")
        << QList<int>{0, 3, 300, 576} << QList<int>{0, 3, 300, 576}
        << QStringList{"14:05:09.123", "14:05:09.126", "14:05:09.426", "14:05:10.002"};
    // The wall clock is set while the stamps are in one second: the next
    // second shows it.
    QTest::newRow("the wall clock set")
        << QList<int>{0, 500, 500} << QList<int>{0, 60000, 500}
        << QStringList{"14:05:09.123", "14:05:09.623", "14:06:09.623"};
}

// The stamps follow the wall clock to the millisecond, while the wall
// clock itself is read once a second.
void TestCommandList::logStamps()
{
    QFETCH(QList<int>, stepsMs);
    QFETCH(QList<int>, wallStepsMs);
    QFETCH(QStringList, stamps);
    SteppedClock mono;
    QDateTime wall(QDate(2024, 3, 5), QTime(14, 5, 9, 123));
    setPlatformClock([&wall] { return wall; });
    SerialLog log;
    // In the last row the second line comes 500 ms after the first and is stamped 14:05:09.623,
    // although the wall clock already stands at 14:06:09.123. The third comes a full second after
    // the first, so the clock is read again and gives 14:06:09.623.
    for (int i = 0; i < stepsMs.size(); ++i) {
        mono.advance(stepsMs[i]);
        wall = wall.addMSecs(wallStepsMs[i]);
        log.add({QStringLiteral("ok:%1").arg(i)});
    }
    QList<SerialLog::SerialLogItem> out;
    QVERIFY(log.getLogNonBlocked(out));
    QStringList got;
    for (const auto &item : out) {
        // Rebuilds the stamp from its first 23 characters, the part up to the milliseconds, so
        // whatever the log's format puts after them has to match too.
        QCOMPARE(item.time, QDateTime::fromString(item.time.left(23), QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"))
                                .toString(QLatin1String(SERIAL_LOG_TIME_FORMAT)));
        got << item.time.mid(11, 12);
    }
    QCOMPARE(got, stamps);
}

void TestCommandList::logReaderGivesUpWhileWriterHoldsLock()
{
    SerialLog log;
    log.add({QStringLiteral("ok:1")});
    std::atomic<bool> locked{false}, release{false};
    // The lock is held until the reader has given up, however slow the
    // machine.
    QThread *writer = QThread::create([&] {
        log.logMutex.lock();
        locked = true;
        while (!release)
            QThread::msleep(5);
        log.logMutex.unlock();
    });
    writer->start();
    while (!locked)
        QThread::yieldCurrentThread();
    QList<SerialLog::SerialLogItem> out{{QStringLiteral("t"), QStringLiteral("kept")}};
    QElapsedTimer waited;
    waited.start();
    const bool got = log.getLogNonBlocked(out);
    const qint64 ms = waited.elapsed();
    // The writer is released and joined before the first check: a failing QVERIFY returns at once,
    // and the thread would go on using locals that no longer exist.
    release = true;
    writer->wait();
    QVERIFY(!got);
    // Only a lower bound, since a slow machine can lengthen the wait but not shorten it.
    QVERIFY(ms >= 450);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].info, QStringLiteral("kept"));
    delete writer;
    QVERIFY(log.getLogNonBlocked(out));
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].info, QStringLiteral("ok:1"));
}

// Running spans add up: 10 s before the pause and 10 s after it give 20, while the 5 s pause and
// the 30 s after stop do not count. A start after stop begins again at zero.
void TestCommandList::timerLeavesPausedSpansOut()
{
    QDateTime now(QDate(2024, 1, 1), QTime(12, 0, 0));
    setPlatformClock([&now] { return now; });
    PrintTimer timer;
    QCOMPARE(timer.getCurrentTime(), 0);
    timer.start();
    now = now.addSecs(10);
    QCOMPARE(timer.getCurrentTime(), 10);
    timer.pause();
    now = now.addSecs(5);
    QCOMPARE(timer.getCurrentTime(), 10);
    timer.pause(); // a second pause changes nothing
    timer.resume();
    timer.resume(); // nor a second resume
    now = now.addSecs(10);
    QCOMPARE(timer.getCurrentTime(), 20);
    timer.stop();
    now = now.addSecs(30);
    QCOMPARE(timer.getCurrentTime(), 20);
    timer.start();
    now = now.addSecs(3);
    QCOMPARE(timer.getCurrentTime(), 3);
    timer.reset();
    QCOMPARE(timer.getCurrentTime(), 0);
}

KWQ_TEST_MAIN(TestCommandList)
#include "tst_commandlist.moc"
