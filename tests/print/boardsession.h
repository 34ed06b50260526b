#ifndef BOARDSESSION_H
#define BOARDSESSION_H

// One connection of the serial link to the simulated motion board, run on
// the test's own thread: the link's requests then act at once and its
// signals reach the spies directly, so a test can act at an exact point of
// a print. The board sits on a pseudo-terminal reached as ".../ttyACM0".

#include "linkinspector.h"
#include "print/gcodefile.h"
#include "print/serialmanagertask.h"
#include "simboard.h"
#include "testroot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace boardtest {

// Board options for tests about order: no modelled wire or motion time.
inline simboard::Options quickBoard()
{
    simboard::Options o;
    o.turnaroundMs = 0.05;
    o.wireBytesPerSec = 0;
    o.timeScale = 0;
    o.bootDelayMs = 20;
    return o;
}

// Wait until cond holds, processing events; false when the time ran out.
inline bool waitFor(const std::function<bool()> &cond, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(2);
    }
    return true;
}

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

struct Session
{
    simboard::SimBoard board;
    GCodeFile file;
    std::unique_ptr<SerialManagerTask> task;
    std::vector<std::string> lines; // the file's commands, read at load
    QString linkPath = kwqtest::path(QStringLiteral("/dev/ttyACM0"));

    explicit Session(const simboard::Options &o = quickBoard()) : board(o) {}
    ~Session() { end(); }

    // Write a print file under the internal storage and load it.
    bool load(const QByteArray &gcode, bool recover = false, int resumeLine = 0)
    {
        const QString device = QStringLiteral("/home/root/test-print.gcode");
        if (!kwqtest::writeFile(device, gcode))
            return false;
        if (!file.LoadFile(kwqtest::path(device), recover, resumeLine))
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

    // Open the board and the link; configure runs before the port opens.
    bool connect(const std::function<void(SerialManagerTask &)> &configure = {})
    {
        std::string error;
        if (!board.open(&error) || !board.createLink(linkPath.toStdString(), &error)) {
            qWarning() << "board:" << QString::fromStdString(error);
            return false;
        }
        qputenv("KWQ_SERIAL_PORTS", linkPath.toLocal8Bit());
        board.start();
        task.reset(new SerialManagerTask(linkPath, &file, nullptr, nullptr, nullptr, nullptr));
        if (configure)
            configure(*task);
        QSignalSpy connected(task.get(), &SerialManagerTask::serialConnected);
        task->openSerialPort();
        return waitFor([&] { return !connected.isEmpty(); });
    }

    LinkInspector in() { return LinkInspector(*task); }

    void startPrint()
    {
        task->SetPrintSize(file.GetCommandCount(), 0);
        task->StartPrint(QStringLiteral("task-hash"), file.GetFileSize(), 1700000000);
    }

    // Wait until the link has written numbered line n (kind 1, printing).
    bool waitWritten(int n, int ms = 10000)
    {
        return waitFor([&] { return LinkInspector(*task).lastSendLine() >= n; }, ms);
    }

    void end()
    {
        task.reset();
        board.stop();
    }
};

// The power-loss records in the application directory, full paths.
inline QStringList records()
{
    const QDir dir(kwqtest::path(QStringLiteral("/opt/Kelvo3D")));
    QStringList out;
    for (const QString &name : dir.entryList({QStringLiteral("*.powerloss")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

inline void removeRecords()
{
    for (const QString &path : records())
        QFile::remove(path);
}

} // namespace boardtest

#endif // BOARDSESSION_H
