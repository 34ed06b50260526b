#ifndef LINKFIXTURE_H
#define LINKFIXTURE_H

// A print streamed by the serial link to the simulated motion board: the
// G-code file, the board on a pseudo-terminal reached as ".../ttyACM0",
// the link on a thread of its own as the main window wires it, and the
// signals it emitted.

#include "linkinspector.h"
#include "print/gcodefile.h"
#include "print/powerlossfile.h"
#include "print/serialmanagertask.h"
#include "simboard.h"
#include "testroot.h"

#include <QDir>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace linktest {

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

struct Run
{
    simboard::SimBoard board;
    GCodeFile file;
    QThread thread;
    SerialManagerTask *task = nullptr;
    std::unique_ptr<QSignalSpy> connected, started, completed, serialErrors, boardErrors, fileErrors;
    std::vector<std::string> lines; // the file's commands

    explicit Run(const simboard::Options &o) : board(o) {}

    // Write and load the print, open the board and start the link.
    bool begin(const QByteArray &gcode, int silenceTimeoutMs)
    {
        const QString path = kwqtest::path(QStringLiteral("/home/root/test-print.gcode"));
        if (!kwqtest::writeFile(QStringLiteral("/home/root/test-print.gcode"), gcode))
            return false;
        if (!file.LoadFile(path, false, 0) || !file.ResetStartState())
            return false;
        for (int i = 0; i < file.GetCommandCount(); ++i) {
            std::string s;
            if (!file.GetRawCommand(s, i))
                return false;
            lines.push_back(s);
        }
        file.ResetStartState();

        std::string error;
        if (!board.open(&error))
            return false;
        const QString link = kwqtest::path(QStringLiteral("/dev/ttyACM0"));
        if (!board.createLink(link.toStdString(), &error))
            return false;
        qputenv("KWQ_SERIAL_PORTS", link.toLocal8Bit());
        board.start();

        task = new SerialManagerTask(link, &file, nullptr, nullptr, nullptr, nullptr);
        LinkInspector(*task).setAckSilenceTimeout(silenceTimeoutMs);
        task->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, task, &SerialManagerTask::processLoop);
        QObject::connect(task, &SerialManagerTask::taskFinished, &thread, &QThread::quit);
        connected.reset(new QSignalSpy(task, &SerialManagerTask::serialConnected));
        started.reset(new QSignalSpy(task, &SerialManagerTask::printStartCompleted));
        completed.reset(new QSignalSpy(task, &SerialManagerTask::printCompleted));
        serialErrors.reset(new QSignalSpy(task, &SerialManagerTask::serialError));
        boardErrors.reset(new QSignalSpy(task, &SerialManagerTask::boardError));
        fileErrors.reset(new QSignalSpy(task, &SerialManagerTask::fileError));
        thread.start();
        return true;
    }

    bool waitConnected(int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (connected->isEmpty() && t.elapsed() < ms)
            QTest::qWait(10);
        return !connected->isEmpty();
    }

    void startPrint()
    {
        task->SetPrintSize(file.GetCommandCount(), 0);
        task->StartPrint(QStringLiteral("task-hash"), file.GetFileSize(), 1700000000);
    }

    int signalsOfTheEnd() const
    {
        return completed->size() + serialErrors->size() + boardErrors->size() + fileErrors->size();
    }

    // Wait for the print to end one way or another.
    bool waitEnd(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (signalsOfTheEnd() == 0 && t.elapsed() < ms)
            QTest::qWait(20);
        return signalsOfTheEnd() > 0;
    }

    void finish()
    {
        if (task) {
            task->Close();
            thread.wait(10000);
            delete task;
            task = nullptr;
        }
        board.stop();
    }

    ~Run() { finish(); }

    // The numbered print lines the board carried out, in order.
    std::vector<simboard::Executed> printLines() const
    {
        std::vector<simboard::Executed> out;
        for (const simboard::Executed &e : board.executed())
            if (e.lineNo != simboard::kUnnumbered && e.lineNo >= 0)
                out.push_back(e);
        return out;
    }
};

// The power-loss records in the application directory.
inline QStringList records()
{
    return QDir(kwqtest::path(QStringLiteral("/opt/Kelvo3D")))
        .entryList({QStringLiteral("*.powerloss")}, QDir::Files, QDir::Name);
}

inline void removeRecords()
{
    for (const QString &name : records())
        QFile::remove(kwqtest::path(QStringLiteral("/opt/Kelvo3D/")) + name);
}

inline constexpr int kLines = 10000;
// Silence before the link probes the board: long enough that a board thread
// starved on a loaded test machine is not taken for a silent board.
inline constexpr int kSilenceMs = 300;

inline simboard::Options boardOptions()
{
    simboard::Options o;
    o.turnaroundMs = 0.0;
    o.turnaroundJitterMs = 0;
    o.wireBytesPerSec = 0; // no wire delay: the test is about order, not speed
    o.bootDelayMs = 20;
    o.seed = 7;
    return o;
}

// The board carried out exactly the file's commands, in order, each once.
// A line whose damage the XOR checksum cannot see (two flips of one bit
// position) passes the board's checks with altered text; such lines are
// counted apart.
inline void compareWithFile(const Run &run, size_t expectedCount, int &blindSpots)
{
    const std::vector<simboard::Executed> done = run.printLines();
    QCOMPARE(done.size(), expectedCount);
    blindSpots = 0;
    for (size_t i = 0; i < done.size(); ++i) {
        QCOMPARE(done[i].lineNo, (long long)i);
        if (done[i].text != run.lines[i]) {
            QVERIFY2(done[i].corrupted, qPrintable(QStringLiteral("line %1: %2 instead of %3")
                                                       .arg(i)
                                                       .arg(QString::fromStdString(done[i].text),
                                                            QString::fromStdString(run.lines[i]))));
            ++blindSpots;
        }
    }
}

inline PowerLossFile recordOf(const QSignalSpy &spy, int argument)
{
    return spy.at(0).at(argument).value<PowerLossFile>();
}


} // namespace linktest

#endif // LINKFIXTURE_H
