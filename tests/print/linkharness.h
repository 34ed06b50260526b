#ifndef LINKHARNESS_H
#define LINKHARNESS_H

// The serial link's test harness: the print file, the board's port on a
// pseudo-terminal reached as ".../dev/ttyACM0", the board options, the
// power-loss records in the application directory, and the three ways the
// tests run the link:
// - LocalLink: on the test's own thread, the test playing the board: it
//   hands the link the board's bytes and reads what the link wrote; the
//   link's clock stands still unless the test steps it;
// - Session: on the test's own thread against the simulated board, so that
//   a test can act at an exact point of a print;
// - Run: on a thread of its own as the main window runs it, against the
//   simulated board, with the signals that end a print.
// All look inside the link through LinkInspector.

#include "linkinspector.h"
#include "print/gcodefile.h"
#include "print/powerlossfile.h"
#include "print/serialmanagertask.h"
#include "simboard.h"
#include "steppedclock.h"
#include "taskrunner.h"
#include "testroot.h"
#include "waitfor.h"

#include "global.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linktest {

using kwqtest::waitFor;

// ---- board options and print files ------------------------------------------

// The simulated board for tests about order: no modelled wire, turnaround
// or motion time; a quick boot.
inline simboard::Options quickBoard()
{
    simboard::Options o;
    o.turnaroundMs = 0.0;
    o.turnaroundJitterMs = 0;
    o.wireBytesPerSec = 0;
    o.timeScale = 0;
    o.bootDelayMs = 20;
    o.seed = 7;
    return o;
}

// A G-code file of n short moves, extruding absolutely, with a feed rate
// on every tenth line.
inline QByteArray makePrint(int lines)
{
    QByteArray text = ";generated test print\n";
    for (int i = 0; i < lines; ++i) {
        text += "G1 X" + QByteArray::number((i * 7) % 200) + "." + QByteArray::number(i % 10) + " Y"
            + QByteArray::number((i * 3) % 200) + " E" + QByteArray::number(i * 0.05, 'f', 3);
        if (i % 10 == 0)
            text += " F" + QByteArray::number(1200 + i % 600);
        text += "\n";
    }
    return text;
}

// A print file written under the internal storage and loaded, with its
// commands as the link reads them.
struct PrintFile
{
    GCodeFile file;
    std::vector<std::string> lines;

    bool load(const QByteArray &gcode, bool recover = false, int resumeLine = 0)
    {
        const QString device = QStringLiteral("/home/root/test-print.gcode");
        if (!kwqtest::writeFile(device, gcode) || !file.LoadFile(kwqtest::path(device), recover, resumeLine))
            return false;
        lines.clear();
        for (int n = 0; n < file.GetCommandCount(); ++n) {
            std::string s;
            if (!file.GetRawCommand(s, n))
                return false;
            lines.push_back(s);
        }
        return file.ResetStartState();
    }

    // Command n as the link frames it.
    QByteArray framed(int n) const
    {
        return QByteArray::fromStdString(GCodeUtility::MakePrintCommand(lines.at(size_t(n)), n));
    }
};

// ---- power-loss records -------------------------------------------------------

// The power-loss records in the application directory, full paths, by name.
inline QStringList records()
{
    const QDir dir(applicationPath);
    QStringList out;
    for (const QString &name : dir.entryList({QStringLiteral("*.powerloss")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

inline QStringList recordNames()
{
    return QDir(applicationPath).entryList({QStringLiteral("*.powerloss")}, QDir::Files, QDir::Name);
}

inline void removeRecords()
{
    for (const QString &path : records())
        QFile::remove(path);
}

// The record carried by the first emission of a spy.
inline PowerLossFile recordOf(const QSignalSpy &spy, int argument)
{
    return spy.at(0).at(argument).value<PowerLossFile>();
}

// Two records hold the same, field by field.
inline void compareRecords(const PowerLossFile &a, const PowerLossFile &b)
{
    QCOMPARE(a.lossType, b.lossType);
    QCOMPARE(a.sourceFileName, b.sourceFileName);
    QCOMPARE(a.fileName, b.fileName);
    QCOMPARE(a.printLineNo, b.printLineNo);
    QCOMPARE(a.printTotalLine, b.printTotalLine);
    QCOMPARE(a.printTime, b.printTime);
    QCOMPARE(a.totalTime, b.totalTime);
    QCOMPARE(a.printHeight, b.printHeight);
    QCOMPARE(a.totalHeight, b.totalHeight);
    QCOMPARE(a.printTemperature1, b.printTemperature1);
    QCOMPARE(a.printTemperature2, b.printTemperature2);
    QCOMPARE(a.printBedTemperature, b.printBedTemperature);
    QCOMPARE(a.boardBufferSize, b.boardBufferSize);
    QCOMPARE(a.gcodeFileSize, b.gcodeFileSize);
    QCOMPARE(a.filamentUsed1InMM, b.filamentUsed1InMM);
    QCOMPARE(a.filamentUsed2InMM, b.filamentUsed2InMM);
    QCOMPARE(a.filamentUsed1InMG, b.filamentUsed1InMG);
    QCOMPARE(a.filamentUsed2InMG, b.filamentUsed2InMG);
    QCOMPARE(a.estimatedTime, b.estimatedTime);
    QCOMPARE(a.estimatedFilament1, b.estimatedFilament1);
    QCOMPARE(a.estimatedFilament2, b.estimatedFilament2);
    QCOMPARE(a.taskHash, b.taskHash);
    QCOMPARE(a.gcodeInitialFileSize, b.gcodeInitialFileSize);
    QCOMPARE(a.printInitialTimeStamp, b.printInitialTimeStamp);
}

// ---- what the simulated board carried out -----------------------------------------

// One executed command as "<line>:<text>", or "-:<text>" without a number.
inline std::string entry(long long line, const std::string &text)
{
    return (line == simboard::kUnnumbered ? std::string("-") : std::to_string(line)) + ":" + text;
}

// What the board carried out, in order. Temperature probes ("M105"
// without a number) come at moments the clock decides and are left out
// unless asked for.
inline std::vector<std::string> executedStream(const simboard::SimBoard &board, bool withProbes = false)
{
    std::vector<std::string> out;
    for (const simboard::Executed &e : board.executed()) {
        if (!withProbes && e.lineNo == simboard::kUnnumbered && e.text == "M105")
            continue;
        out.push_back(entry(e.lineNo, e.text));
    }
    return out;
}

inline QString join(const std::vector<std::string> &list)
{
    QStringList out;
    for (const std::string &s : list)
        out << QString::fromStdString(s);
    return out.join(QLatin1Char('\n'));
}

// A numbered command of the link's own (a pause, resume or stop sequence,
// the line after the file's last): it carries its number as a word too,
// "M400 N57" numbered 57.
inline bool isOperationLine(const simboard::Executed &e)
{
    const std::string tail = " N" + std::to_string(e.lineNo);
    return e.text.size() > tail.size() && e.text.compare(e.text.size() - tail.size(), tail.size(), tail) == 0;
}

// The numbered print lines the board carried out, in order; the link's
// own numbered commands left out.
inline std::vector<simboard::Executed> printLines(const simboard::SimBoard &board)
{
    std::vector<simboard::Executed> out;
    for (const simboard::Executed &e : board.executed())
        if (e.lineNo != simboard::kUnnumbered && e.lineNo >= 0 && !isOperationLine(e))
            out.push_back(e);
    return out;
}

// The board carried out exactly the file's first expectedCount commands,
// in order, each once. A line whose damage the XOR checksum cannot see
// (two flips of one bit position) passes the board's checks with altered
// text; such lines are counted apart.
inline void compareWithFile(const simboard::SimBoard &board, const PrintFile &print, size_t expectedCount,
                            int &blindSpots)
{
    const std::vector<simboard::Executed> done = printLines(board);
    QCOMPARE(done.size(), expectedCount);
    blindSpots = 0;
    for (size_t i = 0; i < done.size(); ++i) {
        QCOMPARE(done[i].lineNo, (long long)i);
        if (done[i].text != print.lines[i]) {
            QVERIFY2(done[i].corrupted, qPrintable(QStringLiteral("line %1: %2 instead of %3")
                                                       .arg(i)
                                                       .arg(QString::fromStdString(done[i].text),
                                                            QString::fromStdString(print.lines[i]))));
            ++blindSpots;
        }
    }
}

// ---- the board's port -----------------------------------------------------------

// The device path of the board's port in the tests.
inline QString boardPort(const QString &name = QStringLiteral("ttyACM0"))
{
    return kwqtest::path(QStringLiteral("/dev/") + name);
}

// Open the simulated board on a pseudo-terminal linked at the board's port,
// offer that port to the link and start the board.
inline bool plugIn(simboard::SimBoard &board, const QString &port = boardPort())
{
    std::string error;
    if (!board.open(&error) || !board.createLink(port.toStdString(), &error)) {
        qWarning() << "board:" << QString::fromStdString(error);
        return false;
    }
    qputenv("KWQ_SERIAL_PORTS", port.toLocal8Bit());
    board.start();
    return true;
}

// The board's end of a pseudo-terminal, held by the test, whose other end
// is linked at the board's port.
class Peer
{
public:
    explicit Peer(const QString &name = QStringLiteral("ttyACM0"))
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        grantpt(master);
        unlockpt(master);
        const char *slave = ptsname(master);
        const int s = ::open(slave, O_RDWR | O_NOCTTY);
        termios t;
        tcgetattr(s, &t);
        cfmakeraw(&t);
        tcsetattr(s, TCSANOW, &t);
        ::close(s);
        link = boardPort(name);
        QDir().mkpath(QFileInfo(link).absolutePath());
        QFile::remove(link);
        QFile::link(QString::fromLocal8Bit(slave), link);
    }
    ~Peer()
    {
        QFile::remove(link);
        ::close(master);
    }
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    // Everything the link wrote, after letting Qt deliver it.
    QByteArray read(int waitMs = 20)
    {
        QByteArray out;
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents();
            char buf[4096];
            ssize_t n;
            while ((n = ::read(master, buf, sizeof buf)) > 0)
                out.append(buf, int(n));
            pollfd p{master, POLLIN, 0};
            ::poll(&p, 1, 2);
        } while (t.elapsed() < waitMs);
        return out;
    }

    int master = -1;
    QString link;
};

// The acknowledgement watchdog's probe (it begins with a line end).
inline const QByteArray kWatchdogProbe = "\nM105\n";

inline const QByteArray kTemperatureReport =
    "ok T:25.00 /0.00 B:25.00 /0.00 T0:25.00 /0.00 T1:25.00 /0.00 @:0 B@:0 F0:100 F1:100 S:0 P:100\n";

// ---- the link on the test's thread, the test playing the board -------------------------

struct LocalLink
{
    SteppedClock clock;
    Peer peer;
    PrintFile print;
    GCodeFile &file = print.file;
    SerialLog log;
    SerialManagerTask task;
    LinkInspector in{task};
    QSignalSpy connected, started, completed, serialErrors, boardErrors, fileErrors, infos, lossDone,
        pausedByFile;

    LocalLink()
        : task(peer.link, &print.file, nullptr, nullptr, nullptr, nullptr),
          connected(&task, &SerialManagerTask::serialConnected),
          started(&task, &SerialManagerTask::printStartCompleted),
          completed(&task, &SerialManagerTask::printCompleted),
          serialErrors(&task, &SerialManagerTask::serialError),
          boardErrors(&task, &SerialManagerTask::boardError),
          fileErrors(&task, &SerialManagerTask::fileError), infos(&task, &SerialManagerTask::infoUpdated),
          lossDone(&task, &SerialManagerTask::printLossHandleFinished),
          pausedByFile(&task, &SerialManagerTask::triggerPauseFromGCodeState)
    {
        log.init();
        task.SetSerialLogger(&log);
        task.openSerialPort();
    }

    void feed(const QByteArray &bytes) { in.handleIncoming(bytes); }

    // Let time pass on the link's clock; the watchdog's timer looks once.
    void advance(int ms)
    {
        clock.advance(ms);
        in.tickWatchdog();
    }

    // The board's banner and its first temperature report: the link is up
    // and may write.
    void bringUp()
    {
        feed("start\n" + kTemperatureReport);
        peer.read(5);
    }

    // Load a print of n lines (or the given text) and start it; the
    // renumbering line has gone out at once and waits for its
    // acknowledgement.
    bool startPrint(int n, const QByteArray &text = QByteArray())
    {
        QByteArray gcode = text;
        if (gcode.isEmpty())
            for (int i = 0; i < n; ++i)
                gcode += "G1 X" + QByteArray::number(i) + " E" + QByteArray::number(i * 0.1, 'f', 1) + "\n";
        if (!print.load(gcode))
            return false;
        task.SetPrintSize(file.GetCommandCount(), 0);
        task.StartPrint(QStringLiteral("unit-hash"), file.GetFileSize(), 1700000000);
        return peer.read() == QByteArray("N-1 M110 N-1*125\n");
    }

    // Acknowledge; returns what the link wrote in answer.
    QByteArray ack(int times = 1)
    {
        QByteArray out;
        for (int i = 0; i < times; ++i) {
            feed("ok:3\n");
            out += peer.read(1);
        }
        return out + peer.read(5);
    }

    QByteArray framed(int n) const { return print.framed(n); }

    QStringList logged()
    {
        QList<SerialLog::SerialLogItem> items;
        log.getLogNonBlocked(items);
        QStringList out;
        for (const auto &i : items)
            out << i.info;
        return out;
    }
};

// ---- the link on the test's thread against the simulated board -------------------------

struct Session
{
    simboard::SimBoard board;
    PrintFile print;
    GCodeFile &file = print.file;
    std::vector<std::string> &lines = print.lines;
    std::unique_ptr<SerialManagerTask> task;
    QString linkPath = boardPort();

    explicit Session(const simboard::Options &o = quickBoard()) : board(o) {}
    ~Session() { end(); }

    bool load(const QByteArray &gcode, bool recover = false, int resumeLine = 0)
    {
        return print.load(gcode, recover, resumeLine);
    }

    // Open the board and the link; configure runs before the port opens.
    bool connect(const std::function<void(SerialManagerTask &)> &configure = {})
    {
        if (!plugIn(board, linkPath))
            return false;
        task.reset(new SerialManagerTask(linkPath, &file, nullptr, nullptr, nullptr, nullptr));
        if (configure)
            configure(*task);
        QSignalSpy connected(task.get(), &SerialManagerTask::serialConnected);
        task->openSerialPort();
        return waitFor([&] { return !connected.isEmpty(); });
    }

    LinkInspector in() { return LinkInspector(*task); }

    // Start the print: the link writes the renumbering at once (or, when a
    // probe is out, as soon as it is answered).
    void startPrint()
    {
        task->SetPrintSize(file.GetCommandCount(), 0);
        task->StartPrint(QStringLiteral("task-hash"), file.GetFileSize(), 1700000000);
    }

    // Wait until the link has written numbered line n (kind 1, printing).
    bool waitWritten(int n, int ms = 10000)
    {
        return waitFor([&] { return in().lastSendLine() >= n; }, ms);
    }

    void end()
    {
        task.reset();
        board.stop();
    }
};

// ---- the link on its own thread against the simulated board -----------------------------

// The length of the whole prints, the silence before the link probes the
// board again (long enough that a board thread starved on a loaded test
// machine is not taken for a silent board), and how long the link waits
// for the banner before it probes.
inline constexpr int kLines = 10000;
inline constexpr int kSilenceMs = 300;
inline constexpr int kBannerWaitMs = 300;

struct Run
{
    simboard::SimBoard board;
    PrintFile print;
    std::vector<std::string> &lines = print.lines;
    std::unique_ptr<TaskRunner<SerialManagerTask>> runner;
    SerialManagerTask *task = nullptr;
    std::unique_ptr<QSignalSpy> connected, started, completed, serialErrors, boardErrors, fileErrors, paused,
        resumed;

    explicit Run(const simboard::Options &o) : board(o) {}
    ~Run() { finish(); }

    // Write and load the print, open the board and start the link with the
    // given silence before it probes the board again, and a short wait for
    // the banner.
    bool begin(const QByteArray &gcode, int silenceTimeoutMs)
    {
        if (!print.load(gcode) || !plugIn(board))
            return false;
        task = new SerialManagerTask(boardPort(), &print.file, nullptr, nullptr, nullptr, nullptr);
        LinkInspector(*task).setAckSilenceTimeout(silenceTimeoutMs);
        LinkInspector(*task).setBannerWait(kBannerWaitMs);
        connected.reset(new QSignalSpy(task, &SerialManagerTask::serialConnected));
        started.reset(new QSignalSpy(task, &SerialManagerTask::printStartCompleted));
        completed.reset(new QSignalSpy(task, &SerialManagerTask::printCompleted));
        serialErrors.reset(new QSignalSpy(task, &SerialManagerTask::serialError));
        boardErrors.reset(new QSignalSpy(task, &SerialManagerTask::boardError));
        fileErrors.reset(new QSignalSpy(task, &SerialManagerTask::fileError));
        paused.reset(new QSignalSpy(task, &SerialManagerTask::printPauseCompleted));
        resumed.reset(new QSignalSpy(task, &SerialManagerTask::printResumeCompleted));
        runner.reset(new TaskRunner<SerialManagerTask>(task));
        runner->start();
        return true;
    }

    bool waitConnected(int ms = 10000)
    {
        return waitFor([&] { return !connected->isEmpty(); }, ms);
    }

    // Start the print (as Session::startPrint).
    void startPrint()
    {
        task->SetPrintSize(print.file.GetCommandCount(), 0);
        task->StartPrint(QStringLiteral("task-hash"), print.file.GetFileSize(), 1700000000);
    }

    int signalsOfTheEnd() const
    {
        return completed->size() + serialErrors->size() + boardErrors->size() + fileErrors->size();
    }

    // Wait for the print to end one way or another.
    bool waitEnd(int ms)
    {
        return waitFor([&] { return signalsOfTheEnd() > 0; }, ms);
    }

    void finish()
    {
        if (runner) {
            runner->closeAndWait();
            runner.reset();
            task = nullptr;
        }
        board.stop();
    }
};

// A whole print was carried out by the board of a Run.
inline void compareWithFile(const Run &run, size_t expectedCount, int &blindSpots)
{
    compareWithFile(run.board, run.print, expectedCount, blindSpots);
}

} // namespace linktest

#endif // LINKHARNESS_H
