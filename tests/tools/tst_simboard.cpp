// The simulated motion board answers like the firmware it stands in for:
// the banner on open, the line-number and checksum rules with their resend
// answers, the silent drop of repeated lines, renumbering, and the fault
// switches that the link's tests rely on (chosen bytes either way, the line
// limit, a board that does not reset when the port opens).

#include "simboard.h"
#include "steppedclock.h"
#include "testroot.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace simboard;
using namespace std::string_literals;

namespace {

// The host side of the terminal, opened raw like a serial port.
class Host
{
public:
    explicit Host(const std::string &path)
    {
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            termios t;
            tcgetattr(fd, &t);
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
    }
    ~Host()
    {
        if (fd >= 0)
            ::close(fd);
    }
    void send(const std::string &bytes) { QVERIFY(::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size())); }
    // Read until the text ends with `until` or the time is up.
    std::string read(int ms, const std::string &until = std::string())
    {
        std::string out;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 5);
            char buf[512];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                out.append(buf, size_t(n));
            if (!until.empty() && out.size() >= until.size()
                && out.compare(out.size() - until.size(), until.size(), until) == 0)
                break;
        }
        return out;
    }
    int fd = -1;
};

std::string framed(long long n, const std::string &cmd)
{
    const std::string text = "N" + std::to_string(n) + " " + cmd;
    return text + "*" + std::to_string(checksum(text)) + "\n";
}

Options quickOptions()
{
    Options o;
    o.turnaroundMs = 0.2;
    o.wireBytesPerSec = 0;
    o.bootDelayMs = 0;
    return o;
}

} // namespace

class TestSimBoard : public QObject
{
    Q_OBJECT

private slots:
    void answersLikeTheFirmware_data();
    void answersLikeTheFirmware();
    void bannerOnEveryOpen();
    void reopenWhileBusyResets();
    void faultSwitches_data();
    void faultSwitches();
    void noResetOnOpen();
    void wireRateIsModelled();
    void followsTheProcessClock();
};

void TestSimBoard::answersLikeTheFirmware_data()
{
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("reply"); // of the last line sent; empty = no answer
    QTest::addColumn<QStringList>("executed");

    const QString m110 = QString::fromStdString(framed(-1, "M110 N-1"));
    QTest::newRow("temperature answer is the acknowledgement")
        << QStringList{"M105\n"}
        << "ok T:25.00 /0.00 B:25.00 /0.00 T0:25.00 /0.00 T1:25.00 /0.00 @:0 B@:0 F0:100 F1:100 S:0 P:100\n"
        << QStringList{"- M105"};
    QTest::newRow("numbered lines in sequence")
        << QStringList{m110, QString::fromStdString(framed(0, "G1 X10"))} << "ok:3\n"
        << QStringList{"-1 M110 N-1", "0 G1 X10"};
    QTest::newRow("gap in the numbers")
        << QStringList{QString::fromStdString(framed(2, "G1 X10"))}
        << "Error:Line Number is not Last Line Number+1, Last Line: 0\nResend: 1\nok:3\n" << QStringList{};
    QTest::newRow("checksum mismatch")
        << QStringList{"N1 G1 X10*0\n"} << "Error:checksum mismatch, Last Line: 0\nResend: 1\nok:3\n"
        << QStringList{};
    QTest::newRow("missing checksum")
        << QStringList{"N1 G1 X10\n"} << "Error:No Checksum with line number, Last Line: 0\nResend: 1\nok:3\n"
        << QStringList{};
    QTest::newRow("repeat of the last line is dropped silently")
        << QStringList{m110, QString::fromStdString(framed(0, "G1 X1")), QString::fromStdString(framed(0, "G1 X1"))}
        << "" << QStringList{"-1 M110 N-1", "0 G1 X1"};
    QTest::newRow("line before the last is dropped silently")
        << QStringList{QString::fromStdString(framed(1, "G1 X1")), QString::fromStdString(framed(0, "G1 X1"))}
        << "" << QStringList{"1 G1 X1"};
    QTest::newRow("renumbering takes the second number")
        << QStringList{QString::fromStdString(framed(101, "M110 N100")), QString::fromStdString(framed(101, "G1 X5"))}
        << "ok:3\n" << QStringList{"101 M110 N100", "101 G1 X5"};
    QTest::newRow("damaged renumbering after power-on is dropped")
        << QStringList{"N-1 M1 0 N-1*125\n"} << "" << QStringList{};
}

void TestSimBoard::answersLikeTheFirmware()
{
    QFETCH(QStringList, sent);
    QFETCH(QString, reply);
    QFETCH(QStringList, executed);

    SimBoard board(quickOptions());
    QVERIFY(board.open());
    board.start();
    Host host(board.devicePath());
    QVERIFY(host.fd >= 0);
    QVERIFY(host.read(2000, "echo:SD card ok\n").find("start\n") == 0);
    std::string last;
    for (int i = 0; i < sent.size(); ++i) {
        host.send(sent[i].toStdString());
        const bool final = i + 1 == sent.size();
        // An answer ends with its acknowledgement; a dropped line gets none.
        last = host.read(final && reply.isEmpty() ? 100 : 300, final ? reply.toStdString() : "ok:3\n");
    }
    QCOMPARE(QString::fromStdString(last), reply);

    QStringList got;
    for (const Executed &e : board.executed())
        got << (e.lineNo == kUnnumbered ? QStringLiteral("-") : QString::number(e.lineNo)) + " "
                   + QString::fromStdString(e.text);
    QCOMPARE(got, executed);
    board.stop();
}

void TestSimBoard::bannerOnEveryOpen()
{
    SimBoard board(quickOptions());
    QVERIFY(board.open());
    board.start();
    {
        Host host(board.devicePath());
        const std::string banner = host.read(2000, "echo:SD card ok\n");
        QVERIFY(banner.find("start\n") == 0);
        QVERIFY(banner.find("echo:Marlin ") != std::string::npos);
        QVERIFY(banner.find("echo:  M92 X80.00") != std::string::npos);
        host.send(framed(-1, "M110 N-1"));
        QCOMPARE(host.read(1000, "ok:3\n"), std::string("ok:3\n"));
    }
    Host again(board.devicePath());
    QVERIFY(again.read(2000, "echo:SD card ok\n").find("start\n") == 0);
    // The reset set the line counter back to 0.
    again.send(framed(5, "G1 X1"));
    const std::string answer = again.read(1000, "ok:3\n");
    QVERIFY2(answer.find("Last Line: 0\nResend: 1\n") != std::string::npos, answer.c_str());
    QCOMPARE(board.stats().opens, 2);
    board.stop();
}

// A host that closes and reopens the port while the board's loop is busy
// (a loaded machine, or the link's reconnect after an emergency stop) still
// resets the board and gets the banner.
void TestSimBoard::reopenWhileBusyResets()
{
    SimBoard board(quickOptions());
    std::atomic<bool> busy{false}, release{false};
    board.setHandler("M400", [&](SimBoard &, Machine &, const Command &, Reply &r) {
        busy = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        r.ack();
    });
    QVERIFY(board.open());
    board.start();
    std::unique_ptr<Host> host(new Host(board.devicePath()));
    QVERIFY(host->read(2000, "echo:SD card ok\n").find("start\n") == 0);
    host->send("M400\n");
    QVERIFY(QTest::qWaitFor([&] { return busy.load(); }, 2000));
    host.reset(); // closed and at once opened again
    host.reset(new Host(board.devicePath()));
    release = true;
    const std::string banner = host->read(2000, "echo:SD card ok\n");
    QVERIFY2(banner.find("start\n") != std::string::npos, banner.c_str());
    QCOMPARE(board.stats().opens, 2);
    QCOMPARE(board.stats().resets, 2LL);
    board.stop();
}

void TestSimBoard::faultSwitches_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("expected"); // the answer to line 1
    QTest::newRow("reset") << "reset" << "start\n";
    QTest::newRow("thermal") << "thermal" << "Error:Thermal Runaway, system stopped! Heater_ID: 0\nError:Printer halted. kill() called!\n";
    QTest::newRow("dropped acknowledgement") << "dropack" << "";
    QTest::newRow("corrupted line") << "corrupt" << "Error:checksum mismatch, Last Line: 0\nResend: 1\nok:3\n";
    QTest::newRow("corrupted acknowledgement") << "corruptreply" << "oo:3\n";
    QTest::newRow("silent spell") << "silent" << "ok:3\n";
    QTest::newRow("a byte of the line becomes a line end")
        << "line-end-in" << "Error:No Checksum with line number, Last Line: 0\nResend: 1\nok:3\n";
    QTest::newRow("a byte of the error reply becomes a NUL")
        << "nul-out" << QString::fromStdString("Error:checksum\0mismatch, Last Line: 0\nResend: 1\nok:3\n"s);
    QTest::newRow("the line end of the resend request damaged")
        << "glued-out" << "Error:checksum mismatch, Last Line: 0\nResend: 1Xok:3\n";
    QTest::newRow("a line longer than the limit is cut")
        << "limit" << "Error:No Checksum with line number, Last Line: 0\nResend: 1\nok:3\n";
}

void TestSimBoard::faultSwitches()
{
    QFETCH(QString, fault);
    QFETCH(QString, expected);
    Options o = quickOptions();
    if (fault == "reset") o.resetAtLine = 1;
    if (fault == "thermal") o.thermalAtLine = 1;
    if (fault == "dropack") o.dropAckLines = {1};
    if (fault == "corrupt") o.corruptLines = {1};
    if (fault == "corruptreply") o.corruptReplyLines = {1};
    if (fault == "silent") { o.silentAtLine = 1; o.silentMs = 300; }
    if (fault == "line-end-in") o.lineFaults = {{1, 2, '\n'}}; // "N1" and "G1 X2*.."
    if (fault == "nul-out" || fault == "glued-out") o.corruptLines = {1};
    if (fault == "nul-out") o.replyFaults = {{"Error:checksum", 14, '\0'}};
    if (fault == "glued-out") o.replyFaults = {{"Resend:", 99, 'X'}};
    std::string lineOne = "G1 X2";
    if (fault == "limit") {
        o.lineLimit = 19;
        lineOne = "G1 X2 Y3 Z4 E5.5"; // framed, its checksum is past the limit
    }
    SimBoard board(o);
    QVERIFY(board.open());
    board.start();
    Host host(board.devicePath());
    host.read(2000, "echo:SD card ok\n");
    host.send(framed(-1, "M110 N-1") + "");
    QCOMPARE(host.read(1000, "ok:3\n"), std::string("ok:3\n"));
    host.send(framed(0, "G1 X1"));
    QCOMPARE(host.read(1000, "ok:3\n"), std::string("ok:3\n"));
    QElapsedTimer waited;
    waited.start();
    host.send(framed(1, lineOne));
    const std::string got = host.read(expected.isEmpty() ? 150 : 2000,
                                      expected.isEmpty() ? std::string() : expected.toStdString());
    if (fault == "reset")
        QVERIFY(got.find("start\n") == 0);
    else
        QCOMPARE(QString::fromStdString(got), expected);
    if (fault == "silent")
        QVERIFY(waited.elapsed() >= 250);
    const bool lineOneExecuted = fault == "dropack" || fault == "corruptreply" || fault == "silent";
    QCOMPARE(board.executed().size(), size_t(lineOneExecuted ? 3 : 2));
    board.stop();
}

// A board that does not reset when the port opens says nothing, and
// answers at once.
void TestSimBoard::noResetOnOpen()
{
    Options o = quickOptions();
    o.resetOnOpen = false;
    SimBoard board(o);
    QVERIFY(board.open());
    board.start();
    Host host(board.devicePath());
    QCOMPARE(host.read(200), std::string());
    host.send(framed(1, "G1 X1")); // its counter is still 0
    QCOMPARE(host.read(1000, "ok:3\n"), std::string("ok:3\n"));
    QCOMPARE(board.stats().resets, 0LL);
    board.stop();
}

void TestSimBoard::wireRateIsModelled()
{
    Options o = quickOptions();
    o.wireBytesPerSec = 2304; // a tenth of the real rate, so the delay is easy to see
    o.turnaroundMs = 1;
    SimBoard board(o);
    QVERIFY(board.open());
    board.start();
    Host host(board.devicePath());
    host.read(5000, "echo:SD card ok\n");
    const std::string line = framed(-1, "M110 N-1"); // 17 bytes in, 5 bytes out
    QElapsedTimer t;
    t.start();
    host.send(line);
    QCOMPARE(host.read(2000, "ok:3\n"), std::string("ok:3\n"));
    const double expectedMs = (17 + 5) * 1000.0 / 2304 + 1;
    QVERIFY2(t.elapsed() >= expectedMs * 0.9, qPrintable(QString::number(t.elapsed())));
    QVERIFY2(t.elapsed() < expectedMs + 40, qPrintable(QString::number(t.elapsed())));
    board.stop();
}

// In a test's process the board keeps the seam's monotonic clock: while
// the test holds it, a nozzle heats no degree and an answer waits on the
// wire; a step moves both on at once.
void TestSimBoard::followsTheProcessClock()
{
    SteppedClock clock;
    Options o = quickOptions();
    o.turnaroundMs = 0;
    o.timeScale = 1.0; // 3 degrees a second
    SimBoard board(o);
    QVERIFY(board.open());
    board.start();
    Host host(board.devicePath());
    QVERIFY(host.read(2000, "echo:SD card ok\n").find("start\n") == 0);
    host.send("M104 S215\n");
    QVERIFY(host.read(1000, "\n").find("ok") == 0);
    host.send("M105\n");
    QVERIFY(host.read(1000, "\n").find("ok T:25.00 /215.00") == 0);
    clock.advance(30000);
    host.send("M105\n");
    QVERIFY(host.read(1000, "\n").find("ok T:115.00 /215.00") == 0);
    clock.advance(40000);
    host.send("M105\n");
    QVERIFY(host.read(1000, "\n").find("ok T:215.00 /215.00") == 0);
    board.stop();

    // 2304 bytes a second: 17 bytes in and 5 out take some 10 ms.
    o.wireBytesPerSec = 2304;
    SimBoard wired(o);
    QVERIFY(wired.open());
    wired.start();
    Host host2(wired.devicePath());
    QVERIFY(wired.waitForOpen(2000));
    QCOMPARE(host2.read(300), std::string()); // the banner waits on the wire too
    clock.advance(2000);
    QVERIFY(host2.read(2000, "echo:SD card ok\n").find("start\n") == 0);
    host2.send(framed(-1, "M110 N-1"));
    QCOMPARE(host2.read(300), std::string());
    clock.advance(20);
    QCOMPARE(host2.read(1000, "ok:3\n"), std::string("ok:3\n"));
    wired.stop();
}

KWQ_TEST_MAIN(TestSimBoard)
#include "tst_simboard.moc"
