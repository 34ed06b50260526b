#ifndef LINKPEER_H
#define LINKPEER_H

// The serial link on the test's own thread, its port a pseudo-terminal
// whose other end the test holds: the test hands the link the board's
// bytes directly (handleIncoming) and reads what the link wrote. The
// link's clock stands still unless the test steps it.

#include "print/gcodefile.h"
#include "linkinspector.h"
#include "print/serialmanagertask.h"
#include "simboard.h"
#include "steppedclock.h"
#include "testroot.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

namespace linktest {

// The board's end of a pseudo-terminal, reached through ".../dev/<name>".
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
        link = kwqtest::path(QStringLiteral("/dev/") + name);
        kwqtest::writeFile(QStringLiteral("/dev/.keep"), QByteArray());
        QFile::remove(link);
        QFile::link(QString::fromLocal8Bit(slave), link);
    }
    ~Peer()
    {
        QFile::remove(link);
        ::close(master);
    }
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

    // What the link wrote, up to and including the first suffix.
    QByteArray readUntil(const QByteArray &suffix, int maxMs)
    {
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.endsWith(suffix) && t.elapsed() < maxMs) {
            QCoreApplication::processEvents();
            char c;
            while (!out.endsWith(suffix) && ::read(master, &c, 1) == 1)
                out.append(c);
            if (!out.endsWith(suffix)) {
                pollfd p{master, POLLIN, 0};
                ::poll(&p, 1, 1);
            }
        }
        return out;
    }

    int master = -1;
    QString link;
};

inline const QByteArray kTemperatureReport =
    "ok T:25.00 /0.00 B:25.00 /0.00 T0:25.00 /0.00 T1:25.00 /0.00 @:0 B@:0 F0:100 F1:100 S:0 P:100\n";

// The link with its port open on a Peer.
struct LocalLink
{
    SteppedClock clock;
    Peer peer;
    GCodeFile file;
    SerialLog log;
    SerialManagerTask task;
    LinkInspector in{task};
    std::vector<std::string> lines;
    QSignalSpy connected, started, completed, serialErrors, boardErrors, fileErrors, infos, lossDone,
        pausedByFile;

    LocalLink()
        : task(peer.link, &file, nullptr, nullptr, nullptr, nullptr),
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
    // renumbering line has gone out and waits for its acknowledgement.
    bool startPrint(int n, const QByteArray &text = QByteArray())
    {
        QByteArray gcode = text;
        if (gcode.isEmpty())
            for (int i = 0; i < n; ++i)
                gcode += "G1 X" + QByteArray::number(i) + " E" + QByteArray::number(i * 0.1, 'f', 1) + "\n";
        const QString path = kwqtest::path(QStringLiteral("/home/root/unit.gcode"));
        kwqtest::writeFile(QStringLiteral("/home/root/unit.gcode"), gcode);
        if (!file.LoadFile(path, false, 0) || !file.ResetStartState())
            return false;
        lines.clear();
        for (int i = 0; i < file.GetCommandCount(); ++i) {
            std::string s;
            file.GetRawCommand(s, i);
            lines.push_back(s);
        }
        file.ResetStartState();
        task.SetPrintSize(file.GetCommandCount(), 0);
        task.StartPrint(QStringLiteral("unit-hash"), file.GetFileSize(), 1700000000);
        feed(kTemperatureReport); // a pass runs: the renumbering goes out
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

    QByteArray framed(int n) const { return QByteArray::fromStdString(GCodeUtility::MakePrintCommand(lines[size_t(n)], n)); }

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

} // namespace linktest

#endif // LINKPEER_H
